/*
 * Shows stocks and their margin percentages as text in a two-column grid and writes changed
 * percentages back on OK. ParsePercent is the one rule for a valid entry, used both while a cell
 * is edited and when the rows are stored. The stock name in column 0 is the link back to the
 * document, so that column must not be editable.
 */
#include "margin_dialog.h"

#include "flex_grid.h"
#include "message_box.h"
#include "quorin_doc.h"
#include "resource_ids.h"

#include <QDialogButtonBox>
#include <QVBoxLayout>

#include <charconv>

namespace {

constexpr unsigned kGridControl = 1707;
constexpr unsigned kRecentDays = 10;  // a close this many days old still counts as trading
constexpr unsigned kRefusedLabel = 50;

}  // namespace

ZDlgMargin::ZDlgMargin(CQuorinDoc* document, QWidget* owner)
    : ZDialog(res_ids::IDD_MARGIN, owner), m_document(document)
{
    m_grid = Control(new CvsFlexGrid, kGridControl);
    m_grid->SetCols(2);
    m_grid->SetRows(1);
    m_grid->SetFixedRows(1);
    m_grid->SetFixedCols(0);
    m_grid->SetTextMatrix(0, 0, LabelText(1).toStdString());
    m_grid->SetTextMatrix(0, 1, LabelText(2).toStdString());
    m_grid->SetEditable(true);
    // Column 0 gives false without a message, which keeps the names fixed; column 1 gives true for
    // a valid percentage and otherwise reports the refusal.
    m_grid->SetEditValidator([this](int row, int col, std::string& text) {
        int percent = 0;
        if (col != 1 || ParsePercent(text, &percent))
            return col == 1;
        refuse(m_grid->GetTextMatrix(row, 0));
        return false;
    });
    fillGrid();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_grid);
    layout->addWidget(ButtonRow({kOkControl, kCancelControl}));
    resize(360, 320);
}

void ZDlgMargin::fillGrid()
{
    const unsigned today = ZCalendar::Today().GetDayNumber();
    ZListIter<ZStock> it(m_document->stocks.get());
    for (ZStock* stock = it.First(); stock; stock = it.Next()) {
        if (!stock->hasOptions || !stock->prices)
            continue;
        ZDate last = ZCalendar::Today();
        // The lookup moves last back to the day of the price it finds, so it must be evaluated
        // first. With today as day 1000, a close on day 990 is listed and one on day 989 is not.
        if (stock->prices->GetValueAtOrBefore(last) < 0 || last.GetDayNumber() + kRecentDays < today)
            continue;
        const int row = m_grid->GetRows();
        m_grid->SetRows(row + 1);
        m_grid->SetTextMatrix(row, 0, stock->name);
        m_grid->SetTextMatrix(row, 1, std::to_string(stock->marginPercent));
    }
    m_grid->AutoSize(0, 1);
}

bool ZDlgMargin::ParsePercent(const std::string& text, int* percent)
{
    const auto first = text.find_first_not_of(' ');
    const auto last = text.find_last_not_of(' ');
    if (first == std::string::npos)
        return false;
    int value = 0;
    const char* begin = text.data() + first;
    const char* end = text.data() + last + 1;
    // from_chars stops at the first character that is not part of a whole number, so "25.9" ends
    // at the point and fails the ptr != end test. *percent is written on success only.
    const auto [ptr, error] = std::from_chars(begin, end, value);
    if (error != std::errc() || ptr != end || value < 1 || value > 100)
        return false;
    *percent = value;
    return true;
}

void ZDlgMargin::refuse(const std::string& stockName)
{
    Alert("%s", LabelText(kRefusedLabel).arg(QString::fromStdString(stockName)).toStdString().c_str());
}

void ZDlgMargin::accept()
{
    bool changed = false;
    for (int row = 1; row < m_grid->GetRows(); ++row) {
        const std::string name = m_grid->GetTextMatrix(row, 0);
        ZStock* stock = m_document->FindStock(name);
        if (!stock)
            continue;
        int percent = 0;
        // A refused row goes back to the stock's own value and the loop continues, so the other
        // rows are still stored and the dialog closes.
        if (!ParsePercent(m_grid->GetTextMatrix(row, 1), &percent)) {
            refuse(name);
            m_grid->SetTextMatrix(row, 1, std::to_string(stock->marginPercent));
            continue;
        }
        if (percent != stock->marginPercent) {
            stock->marginPercent = percent;
            changed = true;
        }
    }
    if (changed)
        m_document->NotifyChanged(nullptr, false);
    ZDialog::accept();
}
