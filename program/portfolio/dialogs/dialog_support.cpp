/*
 * Works on drop-down lists with their signals blocked while the items or the selection change. A
 * caller whose other fields depend on the new selection must therefore run its own handler
 * afterwards. No selection is index -1 in a box and an empty string in CurrentText.
 */
#include "dialog_support.h"

#include "document.h"
#include "mdi_frame.h"
#include "view.h"
#include "win_app.h"

#include <QComboBox>
#include <QSignalBlocker>

#include <algorithm>

namespace dialog_support {

void SetItems(QComboBox* box, std::vector<std::string> items, bool sorted)
{
    const QSignalBlocker blocker(box);
    if (sorted)
        std::sort(items.begin(), items.end());
    box->clear();
    for (const std::string& item : items)
        box->addItem(QString::fromStdString(item));
    // Qt selects the first item added to an empty box, so the selection is taken away again.
    box->setCurrentIndex(-1);
}

void SelectText(QComboBox* box, const std::string& text)
{
    SelectIndex(box, box->findText(QString::fromStdString(text), Qt::MatchExactly | Qt::MatchCaseSensitive));
}

void SelectIndex(QComboBox* box, int index)
{
    const QSignalBlocker blocker(box);
    // An index past the end selects none, so callers can ask for item 0 of an empty list without
    // checking first.
    box->setCurrentIndex(index < box->count() ? index : -1);
}

std::string CurrentText(const QComboBox* box)
{
    return box->currentIndex() < 0 ? std::string() : box->currentText().toStdString();
}

void AddOnce(std::vector<std::string>& items, const std::string& item)
{
    // Keeps the order in which the items first appeared.
    if (std::find(items.begin(), items.end(), item) == items.end())
        items.push_back(item);
}

QWidget* OwnerOf(CDocument& document)
{
    return DocumentWindow(document);
}

QWidget* MainWindow()
{
    CWinApp* app = AfxGetApp();
    return app ? app->GetMainWnd() : nullptr;
}

}  // namespace dialog_support
