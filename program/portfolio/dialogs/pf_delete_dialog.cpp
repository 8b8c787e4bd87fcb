/*
 * Fills a grid with the engine's transactions and hands copies of the selected ones back to the
 * engine for removal. Grid rows and m_rows grow together while the grid is filled, so data row n
 * stands for m_rows[n - 1] below the header in row 0, and accept() relies on that to get from a
 * selected row to its transaction. Messages from the removal are collected in a local list and
 * shown once the engine is done.
 */
#include "pf_delete_dialog.h"

#include "flex_grid.h"
#include "pf_doc.h"
#include "pf_doc_host.h"
#include "portfolio.h"
#include "quorin_doc.h"
#include "strings_portfolio_dialogs.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QVBoxLayout>

namespace {

constexpr unsigned kGridControl = 1509;
constexpr unsigned kConsolidateControl = 1510;
constexpr unsigned kFirstHeaderLabel = 1;  // six column headers
constexpr unsigned kConsolidateLabel = 7;
constexpr int kColumns = 6;
constexpr int kStockColumn = 1;
constexpr int kCostsColumn = 5;

}  // namespace

ZPfDelete::ZPfDelete(CPfDoc* document, QWidget* owner)
    : ZPfDelete(document->PriceDocument(), document->Engine(), true, owner)
{
}

ZPfDelete::ZPfDelete(CQuorinDoc* priceDocument, ZPortfolio* portfolio, QWidget* owner)
    : ZPfDelete(priceDocument, portfolio, false, owner)
{
}

ZPfDelete::ZPfDelete(CQuorinDoc* priceDocument, ZPortfolio* portfolio, bool hasDocument, QWidget* owner)
    : ZDialog(res_ids::IDD_PFDELETE, owner), m_engine(portfolio), m_hasDocument(hasDocument)
{
    if (priceDocument)
        priceDocument->ResetStockCaches();
    m_grid = Control(new CvsFlexGrid, kGridControl);
    m_grid->SetCols(kColumns);
    m_grid->SetRows(1);
    m_grid->SetFixedRows(1);
    m_grid->SetFixedCols(0);
    m_grid->SetSelectionMode(CvsFlexGrid::flexSelectionListBox);
    for (int col = 0; col < kColumns; ++col)
        m_grid->SetTextMatrix(0, col, LabelText(kFirstHeaderLabel + col).toStdString());
    for (int col = 3; col < kColumns; ++col)
        m_grid->SetColAlignment(col, CvsFlexGrid::flexAlignRightCenter);
    m_consolidate = Control(new QCheckBox(LabelText(kConsolidateLabel)), kConsolidateControl);
    m_consolidate->setEnabled(m_hasDocument);
    fillGrid();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_grid, 1);
    layout->addWidget(m_consolidate);
    layout->addWidget(ButtonRow({kOkControl, kCancelControl}));
    resize(640, 420);
}

void ZPfDelete::fillGrid()
{
    ZListIter<ZTransaction> it(m_engine ? m_engine->transactions.get() : nullptr);
    for (const ZTransaction* t = it.First(); t; t = it.Next()) {
        std::vector<std::string> cells = t->GetShownGridRow();
        // Skipped before the grid row is added, so grid and m_rows stay in step. An empty stock
        // cell marks a cash transaction.
        if (!m_hasDocument && cells[kStockColumn].empty())
            continue;
        if (cells[kCostsColumn] == "0.00")
            cells[kCostsColumn].clear();
        const int row = m_grid->GetRows();
        m_grid->SetRows(row + 1);
        for (int col = 0; col < kColumns; ++col)
            m_grid->SetTextMatrix(row, col, cells[static_cast<std::size_t>(col)]);
        m_rows.push_back(t);
    }
    m_grid->AutoSize(0, kColumns - 1);
}

void ZPfDelete::accept()
{
    std::vector<const ZTransaction*> selected;
    for (int row : m_grid->GetSelectedRows()) {
        // Drops the header row and any row without an entry in m_rows; row 1 gives m_rows[0].
        if (row >= 1 && row <= static_cast<int>(m_rows.size()))
            selected.push_back(m_rows[static_cast<std::size_t>(row - 1)]);
    }
    if (selected.empty())
        return;
    // The engine removes the first transaction equal to each copy, so of two
    // identical transactions the first goes whichever row was selected.
    ZPortfolio::TransactionList remove;
    remove.SetInsertMode(kInsertAscending);
    for (const ZTransaction* t : selected)
        remove.Add(new ZTransaction(*t));
    std::vector<std::string> messages;
    // The engine writes its messages through a pointer, which is put back before the local vector
    // goes out of scope; otherwise it would be left dangling.
    std::vector<std::string>* previous = m_engine->errors;
    m_engine->errors = &messages;
    m_engine->RemoveTransactions(&remove, m_consolidate->isChecked());
    m_engine->errors = previous;
    if (!messages.empty())
        GetPfDocHost().ShowErrors(messages);
    // Closes after messages too: the pointers in m_rows may refer to transactions that the engine
    // has just removed.
    ZDialog::accept();
}
