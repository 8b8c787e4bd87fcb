/*
 * Shows a sector document as an outline in a grid and writes edits made there back into it.
 * Rebuild turns the rows of BuildSectorOutline into grid rows, and ShowRow stores a row's kind,
 * system index and schema field in the grid, where RowKind, SystemOfRow and AfterEdit read them
 * back. An edit is allowed by BeforeEdit, stored by AfterEdit and followed by the document's
 * Recalculate. Strategies are found by name and outline level: sector 1, strategies 2, group 3,
 * entry 4. m_doc is set in OnInitialUpdate and null again after OnDocumentClosed; grid row numbers
 * hold only until the next rebuild.
 */
#include "asr_prop_view.h"

// Before any Qt header: the strategy records have a member named "signals".
#include "sector_doc.h"

#include "asr_grid_outline.h"
#include "flex_grid.h"
#include "mdi_child.h"
#include "mdi_frame.h"
#include "one_shot_scheduler.h"
#include "quorin_doc.h"
#include "sector_text.h"
#include "sel_color.h"
#include "text_format.h"

#include <QContextMenuEvent>
#include <QMdiArea>
#include <QCursor>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QVBoxLayout>

#include <chrono>
#include <cstdlib>

using namespace std::chrono_literals;
using asr_outline::NodeAbove;
using asr_outline::NodeBelow;

namespace {

constexpr int kColumns = ZAsrRow::kColumns;
constexpr int kNameColumnTwips = 500;
constexpr int kTickColumnTwips = 300;
constexpr int kFitWidth = 2000;
constexpr int kTickColumn = 1;

QColor QtColour(COLORREF colour)
{
    // Red is the lowest byte and blue the third: 0x00804020 gives red 32, green 64, blue 128. The
    // top byte is ignored.
    return QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                  static_cast<int>((colour >> 16) & 0xFF));
}

}  // namespace

ZAsrPropView::ZAsrPropView(QWidget* parent)
    : CView(parent), m_grid(new CvsFlexGrid), m_scheduler(std::make_unique<ZQtScheduler>())
{
    setObjectName(QStringLiteral("dlg_%1").arg(res_ids::IDD_ASR_PROPERTIES));
    m_grid->setObjectName(QStringLiteral("ctl_%1").arg(res_ids::IDC_ASR_GRID));
    m_grid->SetCols(kColumns);
    m_grid->UseChoiceLists();
    m_grid->SetEditable(true);
    m_grid->setContextMenuPolicy(Qt::NoContextMenu);  // the view's own menu
    // Qt sends mouse events to the viewport and key events to the grid itself, so the filter has
    // to sit on both.
    m_grid->viewport()->installEventFilter(this);
    m_grid->installEventFilter(this);
    m_grid->SetEditValidator([this](int row, int, std::string& text) { return AcceptsEdit(RowKind(row), text); });
    connect(m_grid, &CvsFlexGrid::BeforeEdit, this, [this](int row, int col) {
        if (!BeforeEdit(row, col))
            m_grid->CancelEdit();
    });
    connect(m_grid, &CvsFlexGrid::CellEdited, this, [this](int row, int col) { AfterEdit(row, col); });
    connect(m_grid, &QTableWidget::cellPressed, this, [this](int row, int col) { OnGridSelect(row, col); });
    connect(m_grid, &CvsFlexGrid::CellDoubleClicked, this, [this](int row, int) { OnGridDoublePress(row); });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_grid);
    setMinimumSize(1, 1);
    MapCommands();
}

ZAsrPropView::~ZAsrPropView()
{
    if (m_doc)
        m_doc->SetWindow(nullptr);
}

void ZAsrPropView::SetScheduler(std::unique_ptr<ZOneShotScheduler> scheduler)
{
    m_scheduler = std::move(scheduler);
}

ZAsrRowKind ZAsrPropView::RowKind(int row) const
{
    // This is the grid's own number for the row, stored by ShowRow, and not the method GetRowValue
    // of this class, which reads a labelled cell.
    return static_cast<ZAsrRowKind>(m_grid->GetRowValue(row));
}

void ZAsrPropView::OnInitialUpdate()
{
    // Set before the base call, since Rebuild returns at once while m_doc is null. A document of
    // another class leaves it null.
    m_doc = dynamic_cast<ZSectorDoc*>(GetDocument());
    if (m_doc)
        m_doc->SetWindow(this);
    CView::OnInitialUpdate();
}

void ZAsrPropView::OnDocumentClosed()
{
    // The document is deleted once closed; the window goes later.
    m_doc = nullptr;
    CView::OnDocumentClosed();
}

void ZAsrPropView::changeEvent(QEvent* event)
{
    // The outline's fixed names and labels are read at every rebuild.
    if (event->type() == QEvent::LanguageChange && m_doc)
        Rebuild();
    CView::changeEvent(event);
}

void ZAsrPropView::OnUpdate(DocumentView*, long hint, void*)
{
    // These hints concern graphs or the selection. Skipping them matters, as a rebuild selects
    // cell 0, 0 and would lose the row the user is on.
    if (hint == kHintSelection || hint == kHintStrategyGraph || hint == kHintGraphRemoved)
        return;
    Rebuild();
}

// ---- the outline ---------------------------------------------------------------------------

void ZAsrPropView::Rebuild()
{
    if (!m_doc)
        return;
    if (CQuorinDoc* prices = m_doc->PriceDocument())
        prices->ResetStockCaches();
    // Scroll position and open nodes are saved before FillRows empties the grid. The nodes are
    // opened again before the top row is set, because the saved position was taken with them open.
    const int topRow = m_grid->GetTopRow();
    m_expandedPaths = asr_outline::ExpandedPaths(*m_grid);
    m_grid->SetRedraw(false);
    FillRows(BuildSectorOutline(*m_doc));
    // Fitted on a wide grid, so the pane's width does not cut the fit short.
    const int paneWidth = m_grid->width();
    m_grid->resize(kFitWidth, m_grid->height());
    m_grid->AutoSize(0, kColumns - 1);
    m_grid->SetColWidthTwips(0, std::max(m_grid->GetColWidthTwips(0), kNameColumnTwips));
    m_grid->SetColWidthTwips(1, kTickColumnTwips);
    asr_outline::RestoreExpandedPaths(*m_grid, m_expandedPaths);
    m_grid->Select(0, 0);
    m_grid->SetRedraw(true);
    m_grid->SetTopRow(topRow);
    m_grid->resize(paneWidth, m_grid->height());
}

void ZAsrPropView::FillRows(const std::vector<ZAsrRow>& rows)
{
    // Emptied first because ShowRow writes only what a row has: a colour, tick or node mark of the
    // old row could otherwise remain.
    m_grid->SetRows(0);
    m_grid->SetRows(static_cast<int>(rows.size()));
    for (int row = 0; row < static_cast<int>(rows.size()); ++row)
        ShowRow(row, rows[static_cast<std::size_t>(row)]);
}

void ZAsrPropView::ShowRow(int row, const ZAsrRow& content)
{
    for (int col = 0; col < kColumns; ++col)
        if (!content.texts[static_cast<std::size_t>(col)].empty())
            m_grid->SetTextMatrix(row, col, content.texts[static_cast<std::size_t>(col)]);
    m_grid->SetRowValue(row, static_cast<long>(content.kind));
    if (content.level != ZAsrRow::kLeaf) {
        m_grid->SetRowLevel(row, content.level);
        m_grid->SetIsNode(row, true);
    }
    if (content.bold) {
        QFont font = m_grid->GetCellFont(row, 0);
        font.setBold(true);
        m_grid->SetCellFont(row, 0, font);
    }
    if (content.labelColour)
        m_grid->SetCellForeColor(row, 2, QtColour(*content.labelColour));
    if (content.swatch)
        m_grid->SetCellBackColor(row, kTickColumn, QtColour(*content.swatch));
    if (content.tick)
        m_grid->SetCellChecked(row, kTickColumn, *content.tick);
    // The position in the document's systems, which SystemOfRow reads back. The field number in
    // column 2 serves AfterEdit the same way.
    if (content.systemIndex >= 0)
        m_grid->SetCellValue(row, 0, content.systemIndex);
    if (content.field != ZSchemaField::None)
        m_grid->SetCellValue(row, 2, static_cast<long>(content.field));
}

// Looks for the label in column 2 of the leaf rows directly below and reads the number in column
// 3. The search ends at the next node, so another entry's value is not picked up. A missing label
// and a text that is no number both give 0. The label must be in the language the outline was
// built in.
int ZAsrPropView::GetRowValue(int row, const std::string& label) const
{
    for (int r = row + 1; r < m_grid->GetRows() && !m_grid->IsNode(r); ++r)
        if (m_grid->GetTextMatrix(r, 2) == label)
            return std::atoi(m_grid->GetTextMatrix(r, 3).c_str());
    return 0;
}

void ZAsrPropView::RevealStrategy(const std::string& sector, const std::string& group, const std::string& name)
{
    // Folds the outline to level 1, then opens one level at a time. If a name is missing, the
    // nodes opened so far stay open and no entry is scrolled to the top.
    m_grid->OpenOutlineTo(1);
    int row = -1;
    for (int r = 1; r < m_grid->GetRows() && row < 0; ++r)
        if (m_grid->IsNode(r) && m_grid->GetTextMatrix(r, 0) == sector)
            row = r;
    if (row < 0)
        return;
    m_grid->SetNodeExpanded(row, true);
    const int strategies = NodeBelow(*m_grid, row, 2, SectorWindowText(res_ids::IDS_ASRW_STRATEGIES));
    if (strategies < 0)
        return;
    m_grid->SetNodeExpanded(strategies, true);
    const int groupRow = NodeBelow(*m_grid, strategies, 3, group);
    if (groupRow < 0)
        return;
    m_grid->SetNodeExpanded(groupRow, true);
    const int entry = NodeBelow(*m_grid, groupRow, 4, name);
    if (entry < 0)
        return;
    m_grid->SetNodeExpanded(entry, true);
    m_grid->SetTopRow(entry);
}

int ZAsrPropView::FindGraphedStrategyRow() const
{
    if (!m_doc || !m_doc->graphStrategy || !m_doc->sectorStock)
        return -1;
    const std::string sector = m_doc->sectorStock->GetName();
    for (int r = 1; r < m_grid->GetRows(); ++r) {
        if (!m_grid->IsNode(r) || m_grid->GetRowLevel(r) != 1 || m_grid->GetTextMatrix(r, 0) != sector)
            continue;
        const int strategies = NodeBelow(*m_grid, r, 2, SectorWindowText(res_ids::IDS_ASRW_STRATEGIES));
        // Goes down by level: strategies 2, group 3, entry 4. Only the first matching level 1 node
        // is tried, and a missing step gives -1.
        const int group = strategies < 0 ? -1 : NodeBelow(*m_grid, strategies, 3, m_doc->graphGroup);
        return group < 0 ? -1 : NodeBelow(*m_grid, group, 4, m_doc->graphName);
    }
    return -1;
}

void ZAsrPropView::ShowRowStrategyGraph(int row)
{
    const int group = NodeAbove(*m_grid, row, 3);
    const int sector = group > 0 ? NodeAbove(*m_grid, group, 1) : 0;
    if (sector > 0)
        m_doc->ShowStrategyGraph(m_grid->GetTextMatrix(sector, 0), m_grid->GetTextMatrix(group, 0),
                                 m_grid->GetTextMatrix(row, 0), 1);
}

// ---- in-place editing --------------------------------------------------------------------

bool ZAsrPropView::BeforeEdit(int row, int col)
{
    const ZAsrRowKind kind = RowKind(row);
    if (!IsEditableCell(kind, m_grid->IsNode(row) ? m_grid->GetRowLevel(row) : ZAsrRow::kLeaf, col))
        return false;
    // Set on each permitted edit: the empty list clears the choices an earlier evaluation cell
    // left behind.
    m_grid->SetComboList(kind == ZAsrRowKind::EditChoice ? EvaluationChoices() : std::string());
    return true;
}

// Stores the new cell text in the document, choosing the target by the row's kind. A number that
// cannot be parsed, or a target that is not found, returns before Recalculate, so the document
// stays as it was.
void ZAsrPropView::AfterEdit(int row, int col)
{
    if (!m_doc)
        return;
    const std::string text = m_grid->GetTextMatrix(row, col);
    // The nearest node above: the schema or the strategy entry the row belongs to.
    int ownerNode = 0;
    for (int r = row - 1; r >= 0; --r)
        if (m_grid->IsNode(r)) {
            ownerNode = r;
            break;
        }
    const std::string ownerName = m_grid->GetTextMatrix(ownerNode, 0);
    // Null when no schema has the owner's name, which only the three schema cases check; parameter
    // and group rows do without it.
    auto* schema = const_cast<ZStratSchema*>(m_doc->FindSchemaByName(ownerName));
    bool refreshGraph = false;
    switch (RowKind(row)) {
    case ZAsrRowKind::EditChoice:
        if (!schema)
            return;
        schema->evaluation = EvaluationOfName(text);
        break;
    case ZAsrRowKind::EditNumber: {
        const std::optional<std::int32_t> value = ParseWholeNumber(text);
        if (!schema || !value)
            return;
        switch (static_cast<ZSchemaField>(m_grid->GetCellValue(row, 2))) {
        case ZSchemaField::InitialDeposit: schema->initialDeposit = *value; break;
        case ZSchemaField::Consistency: schema->consistency = *value; break;
        case ZSchemaField::MaxTransaction: schema->maxTransaction = *value; break;
        case ZSchemaField::Period: schema->period = *value; break;
        case ZSchemaField::None: return;
        }
        refreshGraph = true;
        break;
    }
    case ZAsrRowKind::EditName:
        if (!schema)
            return;
        // The name FreeSchemaName returns is kept, rather than the typed text, for
        // ExpandRenamedSchema to look up. The 100 ms delay puts that after the Recalculate below.
        m_renamedSchema = FreeSchemaName(*m_doc, text);
        schema->name = m_renamedSchema;
        m_scheduler->Schedule(kExpandSchemaTimer, 100ms, [this] { ExpandRenamedSchema(); });
        break;
    case ZAsrRowKind::EditParameter: {
        const std::optional<std::int32_t> value = ParseWholeNumber(text);
        const int group = NodeAbove(*m_grid, ownerNode, 3);
        const int sectorRow = group > 0 ? NodeAbove(*m_grid, group, 1) : 0;
        ZSector* sector = sectorRow > 0 ? m_doc->FindSector(m_grid->GetTextMatrix(sectorRow, 0)) : nullptr;
        ZStratInfo* entry = sector ? sector->FindStratInfo(m_grid->GetTextMatrix(group, 0), ownerName) : nullptr;
        if (!entry || !value)
            return;
        const std::string parameter = m_grid->GetTextMatrix(row, 2);
        bool found = false;
        // Names and values are matched by position, bounded by the shorter list: with two names
        // and one value, the second name counts as not found.
        for (std::size_t i = 0; i < entry->paramNames.size() && i < entry->paramValues.size() && !found; ++i)
            if (entry->paramNames[i] == parameter) {
                entry->paramValues[i] = *value;
                found = true;
            }
        if (!found)
            return;
        refreshGraph = true;
        break;
    }
    case ZAsrRowKind::SystemGroupNode: {
        const ZAsrSystem* first =
            row + 1 < m_grid->GetRows() && RowKind(row + 1) == ZAsrRowKind::SystemNode ? SystemOfRow(row + 1) : nullptr;
        if (!first)
            return;
        // The cell already holds the new name, so the old one is taken from the first system
        // below, whose record is still unchanged. All systems with that group name move together.
        const std::string oldGroup = first->group;
        for (ZAsrSystem& system : m_doc->systems)
            if (system.group == oldGroup)
                system.group = m_grid->GetTextMatrix(row, 0);
        break;
    }
    default:
        return;
    }
    m_doc->Recalculate();
    if (refreshGraph && m_doc->graphStrategy) {
        // Searched for only now, since rows may have moved during Recalculate.
        const int graphed = FindGraphedStrategyRow();
        if (graphed > 0)
            ShowRowStrategyGraph(graphed);
    }
}

void ZAsrPropView::ExpandRenamedSchema()
{
    const int schemas = [this] {
        for (int r = 0; r < m_grid->GetRows(); ++r)
            if (RowKind(r) == ZAsrRowKind::SchemasRoot)
                return r;
        return -1;
    }();
    const int row = schemas < 0 ? -1 : NodeBelow(*m_grid, schemas, 1, m_renamedSchema);
    if (row >= 0)
        m_grid->SetNodeExpanded(row, true);
}

ZAsrSystem* ZAsrPropView::SystemOfRow(int row) const
{
    if (!m_doc || row <= 0 || RowKind(row) != ZAsrRowKind::SystemNode)
        return nullptr;
    // Checked against the current number of systems, as the grid may be older than the list. The
    // pointer goes into that list and is good only until systems are added or removed.
    const long index = m_grid->GetCellValue(row, 0);
    return index >= 0 && index < static_cast<long>(m_doc->systems.size()) ? &m_doc->systems[static_cast<std::size_t>(index)]
                                                                           : nullptr;
}

bool ZAsrPropView::Activate()
{
    CMDIChildWnd* frame = GetParentFrame();
    CMDIFrameWnd* main = frame ? frame->GetMDIFrame() : nullptr;
    // A view outside an MDI frame cannot be brought forward; false reports that.
    if (!main)
        return false;
    frame->SetActiveView(this);
    main->GetMDIClient()->setActiveSubWindow(frame);
    return true;
}
