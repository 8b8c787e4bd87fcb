/*
 * Lists collected transactions in a grid, with the portfolio's name in front of each.
 * AddTransaction only stores entries; the grid is filled from them when the dialog is shown, so an
 * entry added later stays invisible until the next show. The only button is cancel, as there is
 * nothing to confirm.
 */
#include "show_trans_dialog.h"

#include "flex_grid.h"
#include "quorin_doc_host.h"
#include "strings_portfolio_dialogs.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr unsigned kDateControl = 1433;
constexpr unsigned kGridControl = 1434;
// The header texts are read as kFirstHeader + column, so labels 2 to 7 must stay consecutive and
// in column order.
enum Label : unsigned { kHeading = 1, kFirstHeader = 2 };
constexpr int kColumns = 6;

}  // namespace

ZShowTrans::ZShowTrans(QWidget* owner)
    : ZDialog(res_ids::IDD_SHOWTRANS, owner), m_grid(Control(new CvsFlexGrid, kGridControl)),
      m_date(Control(new QLabel, kDateControl))
{
    m_grid->SetCols(kColumns);
    m_grid->SetRows(1);
    m_grid->SetFixedRows(1);
    m_grid->SetFixedCols(0);
    m_grid->SetSelectionMode(CvsFlexGrid::flexSelectionByRow);

    auto* heading = new QHBoxLayout;
    heading->addWidget(new QLabel(LabelText(kHeading)));
    heading->addWidget(m_date);
    heading->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(heading);
    layout->addWidget(m_grid, 1);
    layout->addWidget(ButtonRow({kCancelControl}));
    resize(640, 360);
}

void ZShowTrans::AddTransaction(const std::string& portfolioName, const ZTransaction& transaction)
{
    m_entries.push_back({portfolioName, transaction});
}

void ZShowTrans::showEvent(QShowEvent* event)
{
    // Runs at every show. The grid is sized and written anew from m_entries, so showing the dialog
    // again does not double the rows.
    fillGrid();
    ZDialog::showEvent(event);
}

void ZShowTrans::fillGrid()
{
    m_date->setText(QString::fromStdString(GetQuorinDocHost().GetWorkingDate().Format()));
    // Holds back repainting while the cells are written; the matching call with true must follow.
    m_grid->SetRedraw(false);
    for (int col = 0; col < kColumns; ++col)
        m_grid->SetTextMatrix(0, col, LabelText(kFirstHeader + col).toStdString());
    m_grid->SetRows(static_cast<int>(m_entries.size()) + 1);
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        const int row = static_cast<int>(i) + 1;
        // Cell 0 is skipped because column 0 holds the portfolio name. The row must therefore have
        // at least six cells.
        const std::vector<std::string> cells = m_entries[i].transaction.GetShownGridRow();
        m_grid->SetTextMatrix(row, 0, m_entries[i].portfolio);
        for (int col = 1; col < kColumns; ++col)
            m_grid->SetTextMatrix(row, col, cells[static_cast<std::size_t>(col)]);
    }
    m_grid->AutoSize(0, kColumns - 1);
    m_grid->SetRedraw(true);
    for (int col = 0; col < kColumns; ++col)
        m_grid->SetColAlignment(col, col >= 3 ? CvsFlexGrid::flexAlignRightCenter : CvsFlexGrid::flexAlignLeftCenter);
}
