/*
 * Shows the construction's positions in a grid that is emptied and refilled from the portfolio,
 * and passes three menu commands on to the graph view. Nothing here changes a position: the graph
 * view edits the portfolio and then sends an update back, which ends in refill. Without a graph
 * view or a portfolio the grid shows just its header.
 */
#include "cnstr_pf_view.h"

#include "cnstr_view.h"
#include "construction_text.h"
#include "flex_grid.h"
#include "portfolio.h"
#include "resource_module.h"
#include "strings_construction.h"

#include <QContextMenuEvent>
#include <QEvent>
#include <QHeaderView>
#include <QVBoxLayout>

namespace {

constexpr int kColumns = 6;
constexpr int kFirstNumberColumn = 3;  // "Aantal", "Koers", "Kosten"

}  // namespace

ZCnstrPfView::ZCnstrPfView(QWidget* parent) : CView(parent), m_grid(new CvsFlexGrid)
{
    m_grid->setObjectName(QStringLiteral("ctl_%1").arg(kGridId));
    m_grid->SetSelectionMode(CvsFlexGrid::flexSelectionByRow);
    m_grid->setContextMenuPolicy(Qt::NoContextMenu);  // the view's menu
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_grid);
    MapCommand(ZCnstrView::kAddCommand, [this] {
        if (m_graph)
            m_graph->AddPosition();
    });
    MapCommand(ZCnstrView::kDeleteCommand, [this] {
        if (m_graph)
            m_graph->DeletePosition();
    });
    MapCommand(ZCnstrView::kPortfolioCommand, [this] {
        if (m_graph)
            m_graph->LoadPortfolio();
    });
    setHeader();
}

void ZCnstrPfView::setHeader()
{
    m_grid->SetCols(kColumns);
    // Going back to one row drops the positions of the previous fill. The refill relies on this,
    // as it appends below the last row.
    m_grid->SetRows(1);
    m_grid->SetFixedRows(1);
    m_grid->SetFixedCols(0);
    // The label ids count from 1, so column 0 takes label 1 and column 5 label 6.
    for (int col = 0; col < kColumns; ++col)
        m_grid->SetTextMatrix(0, col,
                              ConstructionText(DialogLabelId(res_ids::IDD_CNSTR_POSITIONS, unsigned(col) + 1)));
}

void ZCnstrPfView::OnUpdate(DocumentView* sender, long hint, void* hintObject)
{
    CView::OnUpdate(sender, hint, hintObject);
    // During a rebuild the portfolio may be half reduced, so a broadcast is not followed by a
    // refill. The graph view sends its own update once the reduction is done.
    if (sender == this || (m_graph && m_graph->IsRebuilding()))
        return;
    refill();
}

void ZCnstrPfView::refill()
{
    setHeader();
    const ZPortfolio* portfolio = m_graph && m_graph->Construction() ? m_graph->Construction()->Portfolio() : nullptr;
    m_grid->SetRedraw(false);
    if (portfolio) {
        ZListIter<ZTransaction> it(portfolio->positions.get());
        for (const ZTransaction* position = it.First(); position; position = it.Next()) {
            // Deposits stand in the same list as the positions but get no row.
            if (position->action == kDeposit)
                continue;
            // The row count includes the header, so it is also the index of the new row: with just
            // the header it is 1, and the first position lands in row 1.
            const int row = m_grid->GetRows();
            m_grid->SetRows(row + 1);
            const std::vector<std::string> texts = position->GetShownGridRow();
            for (int col = 0; col < kColumns && col < int(texts.size()); ++col)
                m_grid->SetTextMatrix(row, col, texts[static_cast<std::size_t>(col)]);
        }
    }
    // With no positions the selection falls back on the header row, as there is no row 1 to
    // select.
    m_grid->Select(m_grid->GetRows() > 1 ? 1 : 0, 0);
    m_grid->AutoSize(0, kColumns - 1);
    for (int col = 0; col < kColumns; ++col)
        m_grid->SetColAlignment(col, col >= kFirstNumberColumn ? CvsFlexGrid::flexAlignRightCenter
                                                                : CvsFlexGrid::flexAlignLeftCenter);
    m_grid->SetRedraw(true);
    m_grid->scrollToBottom();
}

void ZCnstrPfView::contextMenuEvent(QContextMenuEvent* event)
{
    // The row under the mouse becomes the current one; the commands act on the whole construction.
    const QPoint inGrid = m_grid->viewport()->mapFrom(this, event->pos());
    // rowAt() gives -1 where there is no row, and the current row then stays. Its count leaves out
    // the header, hence the added fixed rows: the first position is 0 here and 1 for Select.
    const int row = m_grid->rowAt(inGrid.y());
    if (row >= 0)
        m_grid->Select(row + m_grid->GetFixedRows(), 0);
    const std::optional<MenuNode> menu = GetResourceModule()->LoadMenu(res_ids::IDR_CNSTRPF);
    if (menu && !menu->children.empty())
        TrackPopupMenu(menu->children.front(), event->globalPos());
}

void ZCnstrPfView::changeEvent(QEvent* event)
{
    // The refill also sets the header again, so both the column titles and the position texts are
    // fetched anew.
    if (event->type() == QEvent::LanguageChange)
        refill();
    CView::changeEvent(event);
}
