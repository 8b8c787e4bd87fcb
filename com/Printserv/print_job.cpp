#include "print_job.h"

#include "message_box.h"
#include "module_path.h"
#include "print_texts.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

bool ZPrintJob::Add(std::unique_ptr<ZPrintItem> item)
{
    for (auto& place : m_items) {
        if (!place) {
            place = std::move(item);
            return true;
        }
    }
    return false;
}

ZPrintItem* ZPrintJob::Item(int place) const
{
    return place >= 0 && place < kItemPlaces ? m_items[static_cast<std::size_t>(place)].get() : nullptr;
}

int ZPrintJob::ItemCount() const
{
    int count = 0;
    while (count < kItemPlaces && m_items[static_cast<std::size_t>(count)])
        ++count;
    return count;
}

// Desktop help viewers open a file, not a context within it.
void ShowPrintHelp([[maybe_unused]] int contextId)
{
    std::string path = LibraryPathOfAddress(reinterpret_cast<const void*>(&ShowPrintHelp)).string();
    if (path.size() >= 3)
        path.replace(path.size() - 3, 3, "hlp");
    const QString file = QString::fromStdString(path);
    if (!QFileInfo::exists(file) || !QDesktopServices::openUrl(QUrl::fromLocalFile(file)))
        Alert("%s", printserv::printText(printserv::IdsHelpMissing).arg(file).toUtf8().constData());
}
