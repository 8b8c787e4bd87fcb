/*
 * Holds what the bulk dialogs have in common: loading and formatting texts, reporting on a run
 * over portfolio files, and lists of stocks and files to select from. The data directory comes
 * from a function kept for the whole process and called when a folder is needed. The file list
 * widget scans that folder on request, once, and passes its selection changes on as its own
 * signal.
 */
#include "bulk_ui.h"

#include "create_component.h"
#include "log_file.h"
#include "message_box.h"
#include "pf_doc.h"
#include "pf_doc_host.h"
#include "pfd_scan.h"
#include "quorin_doc.h"
#include "resource_module.h"
#include "sel_stock.h"
#include "strings_bulk_rewrites.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdarg>
#include <cstdio>

using res_ids::IDD_SPFINISH;

namespace bulk_ui {

namespace {

// A local static is built on first use, so the source can be set or read at any moment, even
// during start-up.
std::function<std::string()>& DataDirectorySource()
{
    static std::function<std::string()> source;
    return source;
}

}  // namespace

std::string StdText(unsigned id)
{
    return LoadResString(id);
}

std::string Format(unsigned id, ...)
{
    const std::string format = LoadResString(id);
    va_list args;
    va_start(args, id);
    // The first vsnprintf call uses up its argument list, so measuring works on a copy and the
    // original is left for the real formatting.
    va_list measure;
    va_copy(measure, args);
    const int length = std::vsnprintf(nullptr, 0, format.c_str(), measure);
    va_end(measure);
    // A negative length means a formatting error and gives an empty text. Otherwise, for a result
    // of 3 characters, the string gets size 3 and the call below may write 4 bytes, the last being
    // the terminator the string already has room for.
    std::string text(static_cast<std::size_t>(length > 0 ? length : 0), '\0');
    std::vsnprintf(text.data(), text.size() + 1, format.c_str(), args);
    va_end(args);
    return text;
}

int Ask(const std::string& caption, const std::string& text)
{
    // The text goes in as an argument, so a percent sign in it is not taken for a format.
    return AskYesNoAlways(caption, "%s", text.c_str());
}

void SetDataDirectorySource(std::function<std::string()> source)
{
    DataDirectorySource() = std::move(source);
}

std::string DataDirectory()
{
    return DataDirectorySource() ? DataDirectorySource()() : std::string();
}

void ReportRewrites(const std::vector<ZPortfolioRewrite>& results)
{
    std::vector<std::string> messages;
    for (const ZPortfolioRewrite& result : results) {
        // Files that could not be read are announced one by one during the loop, while the
        // engine's messages are collected and shown together at the end.
        if (result.outcome == ZPortfolioRewrite::Outcome::NotRead) {
            Log("%s: %s", result.path.c_str(), result.detail.c_str());
            Alert("%s", Format(DialogLabelId(IDD_SPFINISH, 51), result.path.c_str()).c_str());
        }
        if (result.outcome == ZPortfolioRewrite::Outcome::ChangedInWindow)
            Alert("%s", Format(DialogLabelId(IDD_SPFINISH, 53), result.path.c_str()).c_str());
        // This does not depend on the outcome: a file that was written but produced messages is
        // listed too.
        if (!result.messages.empty()) {
            messages.push_back(result.path);
            messages.insert(messages.end(), result.messages.begin(), result.messages.end());
        }
    }
    if (!messages.empty())
        GetPfDocHost().ShowErrors(messages);
}

void FillStockList(QListWidget* list, CQuorinDoc* document)
{
    list->setSortingEnabled(true);
    list->setSelectionMode(QAbstractItemView::MultiSelection);
    ZListIter<ZStock> it(document->stocks.get());
    for (const ZStock* stock = it.First(); stock; stock = it.Next())
        list->addItem(QString::fromStdString(stock->name));
}

bool ChooseStocks(QListWidget* list, CQuorinDoc* document, QWidget* owner)
{
    std::vector<std::string> names;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->isSelected())
            names.push_back(list->item(i)->text().toStdString());
    // names goes in as the current selection and comes back as the user's choice. After a cancel
    // the list has not been touched.
    ZSelStock chooser(document, &names, owner);
    if (chooser.DoModal() != IDOK)
        return false;
    for (int i = 0; i < list->count(); ++i) {
        const std::string name = list->item(i)->text().toStdString();
        // Sets or clears each item, so stocks the user dropped in the chooser lose their selection
        // here.
        list->item(i)->setSelected(std::find(names.begin(), names.end(), name) != names.end());
    }
    return true;
}

void InvertSelection(QListWidget* list)
{
    for (int i = 0; i < list->count(); ++i)
        list->item(i)->setSelected(!list->item(i)->isSelected());
}

}  // namespace bulk_ui

ZPortfolioFileList::ZPortfolioFileList(unsigned listId, unsigned invertId, QWidget* parent) : QWidget(parent)
{
    m_list = new QListWidget;
    // The control id becomes part of the object name, by which a control can be found again.
    m_list->setObjectName(QStringLiteral("ctl_%1").arg(listId));
    m_list->setSortingEnabled(true);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_invert = new QPushButton;
    m_invert->setObjectName(QStringLiteral("ctl_%1").arg(invertId));
    connect(m_invert, &QPushButton::clicked, this, &ZPortfolioFileList::InvertSelection);
    connect(m_list, &QListWidget::itemSelectionChanged, this, &ZPortfolioFileList::selectionChanged);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_invert);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_list);
    layout->addLayout(buttons);
}

void ZPortfolioFileList::SetInvertText(const QString& text)
{
    m_invert->setText(text);
}

void ZPortfolioFileList::FillOnce()
{
    if (m_filled)
        return;
    // Set before the folder is looked up, so the message about a missing one appears once per
    // list. A folder set later is not picked up by this list.
    m_filled = true;
    const std::string folder = bulk_ui::DataDirectory();
    if (folder.empty()) {
        Alert("%s", bulk_ui::StdText(DialogLabelId(IDD_SPFINISH, 52)).c_str());
        return;
    }
    for (const std::string& path : ScanPortfolioFiles(folder))
        m_list->addItem(QString::fromStdString(path));
}

std::vector<std::string> ZPortfolioFileList::SelectedFiles() const
{
    std::vector<std::string> files;
    // The item text is the path as the scan gave it, so it can be handed to the rewrite as it is.
    for (int i = 0; i < m_list->count(); ++i)
        if (m_list->item(i)->isSelected())
            files.push_back(m_list->item(i)->text().toStdString());
    return files;
}

void ZPortfolioFileList::InvertSelection()
{
    bulk_ui::InvertSelection(m_list);
}
