// The property view under the mouse and its context menu: selecting and
// ticking rows, colour picking, and the commands on sectors, schemas and
// systems.
#include "asr_prop_view.h"

// Before any Qt header: the strategy records have a member named "signals".
#include "sector_doc.h"

#include "asr_grid_outline.h"
#include "asr_system_dialog.h"
#include "flex_grid.h"
#include "message_box.h"
#include "one_shot_scheduler.h"
#include "quorin_doc.h"
#include "quorin_doc_host.h"
#include "resource_module.h"
#include "sector_text.h"
#include "sel_color.h"
#include "sel_stock.h"
#include "sy_binding.h"

#include <QContextMenuEvent>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>

#include <chrono>

using namespace std::chrono_literals;
using namespace res_ids;
using asr_outline::NodeAbove;
using asr_outline::NodeBelow;

namespace {

constexpr int kTickColumn = 1;
// How long a right press may hold back the next selection event.
constexpr auto kSwallowTime = 1000ms;

MenuNode Item(unsigned id, std::string text = {})
{
    MenuNode item;
    item.id = id;
    item.text = text.empty() ? SectorWindowText(id) : std::move(text);
    return item;
}

// A node without id, text or children stands for a separating line.
MenuNode Separator()
{
    return MenuNode{};
}

}  // namespace

// ---- selection and ticks ---------------------------------------------------------------------

void ZAsrPropView::SetSelection(int kind, const std::string& sector, const std::string& group)
{
    // The kinds are 0 for the top row, 1 a sector, 2 a strategy group within a sector, 3 the
    // systems root and 4 a system group; names that do not apply are empty. All three fields are
    // set before the views are told, so that they see one consistent selection.
    m_doc->selectionKind = kind;
    m_doc->selectedSector = sector;
    m_doc->selectedGroup = group;
    m_doc->UpdateAllViews(this, kHintSelection);
}

void ZAsrPropView::OnGridSelect(int row, int col)
{
    // Set by a right press. It swallows one selection event, so that opening a menu or the colour
    // picker neither changes the selection nor toggles a tick.
    if (m_swallowSelect) {
        m_swallowSelect = false;
        return;
    }
    if (!m_doc || row < 0)
        return;
    const ZAsrRowKind kind = RowKind(row);
    const std::string name = m_grid->GetTextMatrix(row, 0);
    if (row == 0) {
        SetSelection(0, "", "");
    } else if (kind == ZAsrRowKind::SystemsRoot) {
        SetSelection(3, "", "");
    } else if (kind == ZAsrRowKind::SectorNode) {
        SetSelection(1, name, "");
    } else if (kind == ZAsrRowKind::SystemGroupNode) {
        SetSelection(4, "", name);
    } else if (kind == ZAsrRowKind::StrategyGroupNode) {
        // A group name does not tell which sector it belongs to, so the sector is found by
        // climbing to the level 1 node above. Row 0 is the top row, hence the test for a row above
        // 0.
        const int sector = NodeAbove(*m_grid, row, 1);
        if (sector > 0 && RowKind(sector) == ZAsrRowKind::SectorNode)
            SetSelection(2, m_grid->GetTextMatrix(sector, 0), name);
    }
    // Other rows, such as strategy entries and stocks, get past the chain above without changing
    // the document's selection, but can still react to the column pressed.
    if (row == 0)
        return;
    // A strategy graph takes the place of a system or portfolio graph, so those two go first.
    if (col == 0 && kind == ZAsrRowKind::StrategyEntry) {
        RemoveGraph(ZAsrRowKind::SystemGraphRow);
        RemoveGraph(ZAsrRowKind::PortfolioGraphRow);
        ShowRowStrategyGraph(row);
    } else if (col == kTickColumn) {
        switch (kind) {
        case ZAsrRowKind::SectorColourRow:
        case ZAsrRowKind::SectorStockRow:
            ToggleTick(row);
            break;
        case ZAsrRowKind::SystemGraphRow:
        case ZAsrRowKind::PortfolioGraphRow: {
            // Read before the removals, because they clear the tick. A press on a ticked row
            // therefore just removes its graph, and a press on an unticked row replaces whatever
            // was shown.
            const bool wasTicked = m_grid->GetCellChecked(row, kTickColumn);
            OnRemoveSystemGraph();
            OnRemovePortfolioGraph();
            OnRemoveStrategyGraph();
            if (!wasTicked)
                ShowGraphRow(row, kind == ZAsrRowKind::SystemGraphRow ? 1 : 0);
            break;
        }
        default:
            break;
        }
    }
}

void ZAsrPropView::ToggleTick(int row)
{
    const bool tick = !m_grid->GetCellChecked(row, kTickColumn);
    m_grid->SetCellChecked(row, kTickColumn, tick);
    // A colour row stands directly under its sector, so the sector's name is in the row above; a
    // stock row carries its own name in column 2. With the colour row at 8, the name comes from
    // row 7.
    if (RowKind(row) == ZAsrRowKind::SectorColourRow) {
        if (ZSector* sector = m_doc->FindSector(m_grid->GetTextMatrix(row - 1, 0)))
            sector->SetSelected(tick ? 1 : 0);
    } else if (ZSectorStock* stock = m_doc->FindSectorStock(m_grid->GetTextMatrix(row, 2))) {
        stock->SetSelected(tick ? 1 : 0);
    }
    // Sector and stock lines do not share the chart with the three other graphs, so these are
    // taken away before the new marks are calculated.
    OnRemoveStrategyGraph();
    OnRemoveSystemGraph();
    OnRemovePortfolioGraph();
    m_doc->Recalculate();
}

void ZAsrPropView::ShowGraphRow(int row, int kind)
{
    // Climbs twice, from the graph row to its system at level 2 and from there to the group at
    // level 1. Both names are needed to show the graph; when either is missing nothing happens.
    const int system = NodeAbove(*m_grid, row, 2);
    const int group = system > 0 ? NodeAbove(*m_grid, system, 1) : 0;
    if (system > 0 && group > 0)
        ShowSystemGraph(m_grid->GetTextMatrix(group, 0), m_grid->GetTextMatrix(system, 0), kind, 1);
}

void ZAsrPropView::OnGridDoublePress(int row)
{
    if (m_grid->IsNode(row))
        m_grid->SetNodeExpanded(row, !m_grid->IsNodeExpanded(row));
}

// ---- the right button ------------------------------------------------------------------------

void ZAsrPropView::OnGridMouseDown(int row, int col, const QPoint& globalPos)
{
    // The timer drops the flag after a second when no selection event followed. Without it, a much
    // later left press would be swallowed.
    m_swallowSelect = true;
    m_scheduler->Schedule(kSwallowTimer, kSwallowTime, [this] { m_swallowSelect = false; });
    // Zero means that no colour is being chosen, which works because row 0 has no colour. It also
    // clears what an earlier press left behind.
    m_colourRow = 0;
    if (!m_doc || row < 0)
        return;
    if (row > 0 && col == kTickColumn) {
        const bool sectorAbove = m_grid->GetCellFont(row - 1, 0).bold() &&
                                 m_doc->FindSector(m_grid->GetTextMatrix(row - 1, 0)) != nullptr;
        if (sectorAbove && RowKind(row) == ZAsrRowKind::SectorColourRow) {
            // Remembers the row that holds the name, not the row pressed: a press on colour row 8
            // stores 7 with kind 0. A stock row stores itself with kind 2. OnColourPicked reads
            // the name back from that row.
            m_colourRow = row - 1;
            m_colourKind = 0;
        } else if (RowKind(row) == ZAsrRowKind::SectorStockRow &&
                   m_doc->FindSectorStock(m_grid->GetTextMatrix(row, 2))) {
            m_colourRow = row;
            m_colourKind = 2;
        }
    }
    if (m_colourRow > 0) {
        m_grid->Select(row, 0);
        m_picker = std::make_unique<ZSelColor>(this);
        // Queued, as the popup tells while it closes.
        connect(m_picker.get(), &ZSelColor::Picked, this,
                [this](bool chosen, COLORREF colour) { OnColourPicked(chosen, colour); }, Qt::QueuedConnection);
        m_picker->ShowAt(globalPos);
        return;
    }
    TrackPopupMenu(ContextMenu(row), globalPos);
}

// Builds the menu for a row and also notes that row in the members the commands read later, such
// as m_strategyRow, m_groupRow and m_systemRow. It must therefore run for the pressed row right
// before the menu appears; a command acts on the row noted last.
MenuNode ZAsrPropView::ContextMenu(int row)
{
    MenuNode menu;
    menu.isPopup = true;
    auto& items = menu.children;
    items.push_back(Item(ID_ASR_CLEAR_GRAPHS));
    // A removal item appears just for a graph that is on show, here and in the two tests below.
    if (m_doc && m_doc->graphStrategy)
        items.push_back(Item(ID_ASR_REMOVE_STRATEGY_GRAPH));
    if (m_doc && m_doc->systemGraph)
        items.push_back(Item(ID_ASR_REMOVE_SYSTEM_GRAPH));
    if (m_doc && m_doc->portfolioGraph)
        items.push_back(Item(ID_ASR_REMOVE_PORTFOLIO_GRAPH));
    items.push_back(Item(ID_ASR_FIND_STOCK));
    items.push_back(Item(ID_ASR_STRATEGIES));
    items.push_back(Item(ID_ASR_ADVICE));
    const auto strategyItems = [&] {
        items.push_back(Item(ID_ASR_OPTIMIZE));
        items.push_back(Item(ID_ASR_RECALCULATE_VALUES));
    };
    switch (RowKind(row)) {
    case ZAsrRowKind::StrategyEntry:
    case ZAsrRowKind::StrategiesNode:
    case ZAsrRowKind::SectorsRoot:
    case ZAsrRowKind::StrategyGroupNode:
        m_strategyRow = row;
        strategyItems();
        break;
    case ZAsrRowKind::SectorNode: {
        // Looks for the strategies node of this sector. From a sector at row 5, a strategies node
        // at 12 gives m_strategyRow 12; if another sector comes first at row 9, or the grid ends,
        // this sector has none and the strategy items are left out.
        int next = row + 1;
        while (next < m_grid->GetRows() && RowKind(next) != ZAsrRowKind::StrategiesNode &&
               RowKind(next) != ZAsrRowKind::SectorNode)
            ++next;
        if (next < m_grid->GetRows() && RowKind(next) == ZAsrRowKind::StrategiesNode) {
            m_strategyRow = next;
            strategyItems();
        }
        break;
    }
    case ZAsrRowKind::SchemasRoot:
        items.push_back(Separator());
        items.push_back(Item(ID_ASR_ADD_SCHEMA));
        break;
    case ZAsrRowKind::SystemsRoot:
    case ZAsrRowKind::SystemGroupNode:
        // The same row serves two commands: adding or pasting reads the group, missing values
        // reads its own row.
        m_missingValuesRow = m_groupRow = row;
        items.push_back(Separator());
        items.push_back(Item(ID_ASR_ADD_SYSTEM));
        items.push_back(Item(ID_ASR_MISSING_VALUES));
        // Pasting is offered while a moved or copied system is waiting for its new group.
        if (m_pendingMode != PendingSystem::None) {
            items.push_back(Separator());
            items.push_back(Item(ID_ASR_PASTE_SYSTEM));
        }
        break;
    case ZAsrRowKind::SystemNode:
        m_missingValuesRow = m_systemRow = row;
        // A zero in the list stands for a separator.
        for (unsigned id : {0u, ID_ASR_SHOW_COMPUTED, ID_ASR_SHOW_UNDERLYING, ID_ASR_MISSING_VALUES, 0u,
                            ID_ASR_EDIT_SYSTEM, ID_ASR_DELETE_SYSTEM, 0u, ID_ASR_MOVE_SYSTEM, ID_ASR_COPY_SYSTEM})
            items.push_back(id ? Item(id) : Separator());
        break;
    default:
        break;
    }
    // A schema is recognised by its place, a level 1 node under the schemas root, and not by its
    // own row kind. The delete item shows its name, so the user sees which schema will go.
    if (row > 0 && m_grid->IsNode(row) && m_grid->GetRowLevel(row) == 1) {
        const int root = NodeAbove(*m_grid, row, 0);
        if (RowKind(root) == ZAsrRowKind::SchemasRoot) {
            m_schemaRow = row;
            items.push_back(Separator());
            items.push_back(Item(ID_ASR_DELETE_SCHEMA, SectorWindowText(ID_ASR_DELETE_SCHEMA, {m_grid->GetTextMatrix(row, 0)})));
        }
    }
    return menu;
}

void ZAsrPropView::OnColourPicked(bool chosen, COLORREF colour)
{
    if (chosen && m_colourRow > 0 && m_doc) {
        // Kind 2 looks up a stock by column 2, otherwise a sector by column 0. When the name is no
        // longer in the document no colour is set.
        if (m_colourKind == 2) {
            if (ZSectorStock* stock = m_doc->FindSectorStock(m_grid->GetTextMatrix(m_colourRow, 2)))
                stock->colour = colour;
        } else if (ZSector* sector = m_doc->FindSector(m_grid->GetTextMatrix(m_colourRow, 0))) {
            sector->colour = colour;
        }
        m_doc->Recalculate();
    }
    // Also done when nothing was chosen. Because the signal is queued, the picker has finished
    // emitting by now and can be destroyed here.
    m_picker.reset();
}

bool ZAsrPropView::eventFilter(QObject* watched, QEvent* event)
{
    // Mouse presses reach the viewport, keys reach the grid itself, so the two are watched
    // separately. The right press goes on to the base class after the menu, while Space is
    // consumed so that the grid does not handle it as well.
    if (watched == m_grid->viewport() && event->type() == QEvent::MouseButtonPress) {
        auto* press = static_cast<QMouseEvent*>(event);
        if (press->button() == Qt::RightButton) {
            const QPoint at = press->position().toPoint();
            // Beside or below the cells these give -1; OnGridMouseDown stops on a negative row.
            const int row = m_grid->rowAt(at.y());
            const int col = m_grid->columnAt(at.x());
            OnGridMouseDown(row, col, press->globalPosition().toPoint());
        }
    } else if (watched == m_grid && event->type() == QEvent::KeyPress &&
               static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space) {
        // Space does on the current cell what a press does.
        OnGridSelect(m_grid->GetRow(), m_grid->GetCol());
        return true;
    }
    return CView::eventFilter(watched, event);
}

// Requests from the mouse are ignored, since eventFilter has already opened a menu or the picker
// on the press and a second one would follow.
void ZAsrPropView::contextMenuEvent(QContextMenuEvent* event)
{
    // The menu key: the menu of the current row, below it.
    if (event->reason() != QContextMenuEvent::Keyboard)
        return;
    // Without a current row the grid gives a negative number; the menu of the top row is shown
    // then.
    const int row = std::max(0, m_grid->GetRow());
    const QRect cell = m_grid->visualItemRect(m_grid->item(row, 0));
    TrackPopupMenu(ContextMenu(row), m_grid->viewport()->mapToGlobal(cell.bottomLeft()));
}

// ---- graphs ----------------------------------------------------------------------------------

void ZAsrPropView::OnClearGraphs()
{
    // Clears the marks in the document, those of the sectors and of their stocks, and recalculates
    // once at the end instead of after each change.
    for (const auto& sector : m_doc->sectors) {
        sector->SetSelected(0);
        for (const auto& member : sector->members)
            member->SetSelected(0);
    }
    m_doc->Recalculate();
}

void ZAsrPropView::OnRemoveStrategyGraph()
{
    // Callers use this without first asking whether a graph is on show; without one, no view is
    // disturbed.
    if (!m_doc || !m_doc->graphStrategy)
        return;
    m_doc->graphStrategy.reset();
    m_doc->graphGroup.clear();
    m_doc->graphName.clear();
    m_doc->UpdateAllViews(nullptr, kHintGraphRemoved);
}

void ZAsrPropView::OnRemoveSystemGraph()
{
    RemoveGraph(ZAsrRowKind::SystemGraphRow);
}

void ZAsrPropView::OnRemovePortfolioGraph()
{
    RemoveGraph(ZAsrRowKind::PortfolioGraphRow);
}

void ZAsrPropView::RemoveGraph(ZAsrRowKind graphRow)
{
    if (!m_doc)
        return;
    // A reference to the document's own pointer, so that setting shown to null below clears the
    // right field. The portfolio itself is not deleted here.
    ZPortfolio*& shown = graphRow == ZAsrRowKind::SystemGraphRow ? m_doc->systemGraph : m_doc->portfolioGraph;
    if (!shown)
        return;
    // Only one graph row is ever ticked.
    for (int row = 0; row < m_grid->GetRows(); ++row)
        if ((RowKind(row) == ZAsrRowKind::SystemGraphRow || RowKind(row) == ZAsrRowKind::PortfolioGraphRow) &&
            m_grid->GetCellChecked(row, kTickColumn)) {
            m_grid->SetCellChecked(row, kTickColumn, false);
            break;
        }
    shown = nullptr;
    m_doc->UpdateAllViews(nullptr, kHintGraphRemoved);
}

// ---- schemas ---------------------------------------------------------------------------------

void ZAsrPropView::OnFindStock(const std::string& stock)
{
    // When several sectors hold the stock, the first in document order is taken.
    ZSector* found = nullptr;
    for (const auto& sector : m_doc->sectors)
        if (!found && sector->FindStock(stock))
            found = sector.get();
    if (!found) {
        Alert("%s", SectorWindowText(IDS_ASRW_STOCK_NOT_FOUND, {stock}).c_str());
        return;
    }
    // Walks down the outline from sector to stocks node to stock, opening each level on the way.
    // If a node is missing, the grid stays opened as far as it got.
    m_grid->OpenOutlineTo(1);
    const int sectorRow = NodeBelow(*m_grid, 0, 1, found->name);
    if (sectorRow < 0)
        return;
    m_grid->SetNodeExpanded(sectorRow, true);
    const int stocks = NodeBelow(*m_grid, sectorRow, 2, SectorWindowText(IDS_ASRW_STOCKS));
    if (stocks < 0)
        return;
    m_grid->SetNodeExpanded(stocks, true);
    // Starts below the stocks node of the sector found, so an equal name higher up in the grid is
    // not hit. The row is scrolled to the top and not selected.
    for (int row = stocks + 1; row < m_grid->GetRows(); ++row)
        if (m_grid->GetTextMatrix(row, 2) == stock) {
            m_grid->SetTopRow(row);
            return;
        }
}

void ZAsrPropView::OnAddSchema()
{
    ZStratSchema schema;
    schema.name = NewSchemaName(*m_doc);
    schema.maxTransaction = 1000.0;
    schema.initialDeposit = 10000;
    schema.period = 200;
    schema.consistency = 1;
    schema.evaluation = 0;
    m_doc->AddSchema(schema);
}

void ZAsrPropView::OnDeleteSchema()
{
    // The grid row says nothing about the place in the schema list, so the schema is looked up by
    // name. The loop returns right after deleting, as later indexes have shifted.
    const std::string name = m_grid->GetTextMatrix(m_schemaRow, 0);
    if (!AskYesNo("%s", SectorWindowText(IDS_ASRW_ASK_DELETE_SCHEMA, {name}).c_str()))
        return;
    for (std::size_t i = 0; i < m_doc->schemas.size(); ++i)
        if (m_doc->schemas[i].name == name) {
            m_doc->DeleteSchema(static_cast<int>(i));
            return;
        }
    Alert("%s", SectorWindowText(IDS_ASRW_SCHEMA_NOT_FOUND).c_str());
}

// ---- systems ---------------------------------------------------------------------------------

void ZAsrPropView::RememberSystem(PendingSystem mode)
{
    // Keeps the id and not the pointer, since the systems lie in one array and adding or deleting
    // can move them before the paste. On a row without a system, an earlier pending system is
    // kept.
    if (const ZAsrSystem* system = SystemOfRow(m_systemRow)) {
        m_pendingSystem = system->id;
        m_pendingMode = mode;
    }
}

void ZAsrPropView::OnPasteSystem()
{
    const PendingSystem mode = m_pendingMode;
    // Cleared before anything else, so one move or copy can be pasted once, and a system deleted
    // in the meantime does not leave the paste item in the menu.
    m_pendingMode = PendingSystem::None;
    ZAsrSystem* system = m_doc->FindSystem(m_pendingSystem);
    if (!system || mode == PendingSystem::None)
        return;
    const std::string group = m_grid->GetTextMatrix(m_groupRow, 0);
    // A move changes the group of the system in place, so its id stays and no system is added; a
    // copy goes in as an additional one.
    if (mode == PendingSystem::Move) {
        system->group = group;
        m_doc->Recalculate();
        return;
    }
    ZAsrSystem copy(*system);  // a new id, the settings of the source
    copy.group = group;
    m_doc->AddSystem(copy);
}

void ZAsrPropView::OnDeleteSystem()
{
    const ZAsrSystem* system = SystemOfRow(m_systemRow);
    if (!system)
        return;
    if (!AskYesNo("%s", SectorWindowText(IDS_ASRW_ASK_DELETE_SYSTEM, {system->name}).c_str()))
        return;
    // The list index follows from the address, so the pointer must point into m_doc->systems: the
    // third system gives 2.
    m_doc->DeleteSystem(static_cast<int>(system - m_doc->systems.data()));
}

void ZAsrPropView::OnAddSystem()
{
    // Null in place of a system asks for a new one; OnEditSystem passes the existing system. If
    // Prepare answers false the dialog is not opened and nothing is added.
    ZDlgAsrSystem dialog(*m_doc, nullptr, GetQuorinDocHost().GetWorkingDate(), this);
    if (dialog.Prepare() && dialog.DoModal() == IDOK)
        m_doc->AddSystem(dialog.Result());
}

void ZAsrPropView::OnEditSystem()
{
    ZAsrSystem* system = SystemOfRow(m_systemRow);
    if (!system) {
        Alert("%s", SectorWindowText(IDS_ASRW_NO_SYSTEM).c_str());
        return;
    }
    ZDlgAsrSystem dialog(*m_doc, system, GetQuorinDocHost().GetWorkingDate(), this);
    // The system is overwritten on OK alone, so a cancelled dialog leaves its settings and the
    // computed results as they are.
    if (dialog.Prepare() && dialog.DoModal() == IDOK) {
        *system = dialog.Result();  // the system keeps its id
        m_doc->Recalculate();
    }
}

// Ties the menu ids of ContextMenu to the handlers. The commands take no row; those that need one
// read the member ContextMenu set.
void ZAsrPropView::MapCommands()
{
    MapCommand(ID_ASR_CLEAR_GRAPHS, [this] { OnClearGraphs(); });
    MapCommand(ID_ASR_FIND_STOCK, [this] {
        // Without sectors no stock can be found, so the chooser is not opened. A cancelled or
        // empty choice is dropped below.
        if (!m_doc || m_doc->sectors.empty())
            return;
        std::string name;
        ZSelStock chooser(m_doc->PriceDocument(), &name, this);
        if (chooser.DoModal() == IDOK && !name.empty())
            OnFindStock(name);
    });
    MapCommand(ID_ASR_ADD_SCHEMA, [this] { OnAddSchema(); });
    MapCommand(ID_ASR_DELETE_SCHEMA, [this] { OnDeleteSchema(); });
    MapCommand(ID_ASR_REMOVE_STRATEGY_GRAPH, [this] { OnRemoveStrategyGraph(); });
    MapCommand(ID_ASR_REMOVE_SYSTEM_GRAPH, [this] { OnRemoveSystemGraph(); });
    MapCommand(ID_ASR_REMOVE_PORTFOLIO_GRAPH, [this] { OnRemovePortfolioGraph(); });
    MapCommand(ID_ASR_MOVE_SYSTEM, [this] { OnMoveSystem(); });
    MapCommand(ID_ASR_COPY_SYSTEM, [this] { OnCopySystem(); });
    MapCommand(ID_ASR_PASTE_SYSTEM, [this] { OnPasteSystem(); });
    MapCommand(ID_ASR_DELETE_SYSTEM, [this] { OnDeleteSystem(); });
    MapCommand(ID_ASR_ADD_SYSTEM, [this] { OnAddSystem(); });
    MapCommand(ID_ASR_EDIT_SYSTEM, [this] { OnEditSystem(); });
    MapCommand(ID_ASR_OPTIMIZE, [this] { OnOptimize(); });
    MapCommand(ID_ASR_RECALCULATE_VALUES, [this] { OnRecalculateValues(); });
    MapCommand(ID_ASR_ADVICE, [this] { OnAdvice(); });
    MapCommand(ID_ASR_SHOW_COMPUTED, [this] { OnShowComputedPortfolio(); });
    MapCommand(ID_ASR_SHOW_UNDERLYING, [this] { OnShowUnderlyingPortfolio(); });
    MapCommand(ID_ASR_MISSING_VALUES, [this] { OnMissingValues(); });
    MapCommand(ID_ASR_STRATEGIES, [this] {
        ZSectorUiHost* host = GetSectorUiHost();
        // The host can be absent, and then the command does nothing. The document is recalculated
        // when EditStrategies answers true.
        if (m_doc && host && host->EditStrategies(*m_doc))
            m_doc->Recalculate();
    });
}
