/*
 * Offers the document's stocks that the grid does not list yet and adds the selected ones as new
 * rows on closing. The two recent buttons and the chooser only change the selection in the list;
 * the grid is written in reject(), after the user agrees. The list holds names and no stock
 * pointers, so SelectRecent looks each stock up again. When the document closes, the base class's
 * reject is called directly, which skips both the question and the rows.
 */
#include "multi_sel_dialog.h"

#include "flex_grid.h"
#include "message_box.h"
#include "quorin_doc.h"
#include "quorin_doc_host.h"
#include "sel_stock.h"
#include "stock.h"
#include "strings_strategy_overviews.h"
#include "zlist.h"

#include <QGridLayout>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>

#include <algorithm>
#include <set>

namespace {

// The date and value a newly added row starts with: the first day of the calendar and 1.
constexpr const char* kNewRowDate = "19960301";
constexpr const char* kNewRowValue = "1";
// The working date and the four calendar days before it.
constexpr int kRecentDays = 5;

}  // namespace

bool HasRecentPrice(const ZStock& stock, ZDate workingDate)
{
    if (!stock.prices)
        return false;
    ZDate day = workingDate;
    for (int i = 0; i < kRecentDays; ++i) {
        // A value of 0 counts as a price; only negative values are passed over.
        if (stock.prices->GetValueAt(day) >= 0)
            return true;
        // A non-zero answer ends the search before the five days are used up.
        if (day.PrevDay() != 0)
            break;
    }
    return false;
}

bool IsRecentStock(const ZStock* stock, bool optionsOnly, ZDate workingDate)
{
    // The null test comes first, so the result of a failed lookup can be passed in directly.
    return stock && (!optionsOnly || stock->hasOptions) && HasRecentPrice(*stock, workingDate);
}

ZMultiSel::ZMultiSel(CvsFlexGrid* grid, CQuorinDoc* document, QWidget* owner)
    : ZDialog(res_ids::IDD_MULTISEL, owner), m_grid(grid), m_document(document)
{
    m_list = Control(new QListWidget, kList);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setSortingEnabled(true);
    std::set<std::string> listed;
    // Column 0 holds the stock names; collecting them first keeps a stock from being offered a
    // second time.
    for (int row = 0; row < m_grid->GetRows(); ++row)
        listed.insert(m_grid->GetTextMatrix(row, 0));
    if (document) {
        ZListIter<ZStock> it(document->stocks.get());
        for (const ZStock* stock = it.First(); stock; stock = it.Next())
            if (!listed.count(stock->name))
                m_list->addItem(QString::fromStdString(stock->name));
    }

    auto* recentOptions = Button(kRecentOptions);
    connect(recentOptions, &QPushButton::clicked, this, [this] { SelectRecent(true); });
    auto* recent = Button(kRecent);
    connect(recent, &QPushButton::clicked, this, [this] { SelectRecent(false); });
    auto* chooser = Control(new QToolButton, kChooser);
    chooser->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    chooser->setToolTip(LabelText(1));
    connect(chooser, &QToolButton::clicked, this, [this] { ChooseStocks(); });
    // Qt makes push buttons in a dialog auto-default, so Enter could press one of these and
    // replace the selection.
    for (QPushButton* button : {recentOptions, recent})
        button->setAutoDefault(false);

    auto* layout = new QGridLayout(this);
    layout->addWidget(m_list, 0, 0, 1, 2);
    layout->addWidget(recentOptions, 1, 0);
    layout->addWidget(recent, 2, 0);
    layout->addWidget(chooser, 1, 1, 2, 1, Qt::AlignCenter);
    setWindowTitle(CaptionText());
    resize(300, 420);

    // The document goes: the dialog ends without adding anything.
    m_document.SetOnClosing([this] { ZDialog::reject(); });
}

void ZMultiSel::SelectRecent(bool optionsOnly)
{
    // Fetched once, so that all items are judged by the same day.
    const ZDate workingDate = GetQuorinDocHost().GetWorkingDate();
    for (int i = 0; i < m_list->count(); ++i) {
        QListWidgetItem* item = m_list->item(i);
        const ZStock* stock = m_document ? m_document->FindStock(item->text().toStdString()) : nullptr;
        // Also deselects what does not qualify, so a click replaces the earlier selection and does
        // not add to it.
        item->setSelected(IsRecentStock(stock, optionsOnly, workingDate));
    }
}

void ZMultiSel::ChooseStocks()
{
    if (!m_document)
        return;
    // The list goes to the chooser as the present selection and comes back as the chosen one. Any
    // ending other than OK leaves the selection here as it was.
    std::vector<std::string> names = SelectedNames();
    ZSelStock chooser(m_document.get(), &names, this);
    if (chooser.DoModal() != IDOK)
        return;
    const std::set<std::string> chosen(names.begin(), names.end());
    // A chosen stock that is already in the grid has no item in this list and is passed over.
    for (int i = 0; i < m_list->count(); ++i)
        m_list->item(i)->setSelected(chosen.count(m_list->item(i)->text().toStdString()) != 0);
}

std::vector<std::string> ZMultiSel::SelectedNames() const
{
    std::vector<std::string> names;
    for (int i = 0; i < m_list->count(); ++i)
        if (m_list->item(i)->isSelected())
            names.push_back(m_list->item(i)->text().toStdString());
    return names;
}

void ZMultiSel::AddRows(const std::vector<std::string>& names)
{
    for (const std::string& name : names) {
        // The old row count is the index of the new row: with 3 rows the new one is 3. The grid
        // has to grow before its cells are set.
        const int row = m_grid->GetRows();
        m_grid->SetRows(row + 1);
        m_grid->SetTextMatrix(row, 0, name);
        m_grid->SetTextMatrix(row, 1, kNewRowDate);
        for (int col = 2; col < m_grid->GetCols(); ++col)
            m_grid->SetTextMatrix(row, col, kNewRowValue);
    }
}

void ZMultiSel::reject()
{
    // Qt also sends Escape and the window's close button here, so these ways out ask about the
    // selection too.
    const std::vector<std::string> names = SelectedNames();
    if (!names.empty() && AskYesNo("%s", LabelText(2).toStdString().c_str()))
        AddRows(names);
    // Reached whatever the answer: a no closes the dialog as well, without adding rows.
    ZDialog::reject();
}
