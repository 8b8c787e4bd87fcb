/*
 * Shows the current module's properties, followed by a stock module's parameters, in a two-column
 * grid and writes edits back to the module. m_rows ties each grid row to an index in one of those
 * two lists; rebuild fills it and has to run again whenever properties are added or removed. An
 * edit passes through onBeforeEdit, onValidateEdit and onAfterEdit. Cut and paste skip the first
 * two, so they ask acceptsTypedValue and then call onAfterEdit themselves. Stored edits end in
 * changed, which marks the document modified and updates the other views.
 */
#include "mdl_prop_view.h"

#include "flex_grid.h"
#include "mdl_prop_rules.h"
#include "message_box.h"
#include "module_doc.h"
#include "module_menus.h"
#include "module_window_text.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QEvent>
#include <QVBoxLayout>

namespace {

// Extra room for the value column; at 1440 twips to the inch this is about 0.14 inch.
constexpr int kValueWidening = 200;  // twips
const char* const kNewPropertyName = "Nieuw";

}  // namespace

ZMdlPropView::ZMdlPropView(QWidget* parent) : CView(parent), m_grid(new CvsFlexGrid(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_grid);
    m_grid->setObjectName("ctl_1341");
    m_grid->SetCols(2);
    m_grid->SetFixedRows(1);
    m_grid->SetRows(1);
    m_grid->SetEditable(true);
    m_grid->UseChoiceLists();
    m_grid->SetEditValidator([this](int row, int col, std::string& text) { return onValidateEdit(row, col, text); });
    // Focus given to the pane goes on to the grid, so keys reach the cells.
    setFocusProxy(m_grid);
    setHeaders();
    connect(m_grid, &CvsFlexGrid::BeforeEdit, this, &ZMdlPropView::onBeforeEdit);
    connect(m_grid, &CvsFlexGrid::CellEdited, this, &ZMdlPropView::onAfterEdit);
    connect(m_grid, &CvsFlexGrid::CellButtonClick, this, &ZMdlPropView::onCellButton);

    MapCommand(kAddProperty, [this] { onAddProperty(); });
    MapCommand(kDeleteProperty, [this] { onDeleteProperty(); });
    MapCommand(kCut, [this] { onCut(); });
    MapCommand(kCopy, [this] { onCopy(); });
    MapCommand(kPaste, [this] { onPaste(); });
    MapUpdateUI(kDeleteProperty, [this](CCmdUI* ui) {
        const Row* row = rowAt(m_grid->GetRow());
        ui->Enable(row && !row->parameter && node() && IsRemovableProperty(*node(), row->index));
    });
    // Only the clipboard is tested here; onPaste itself checks the row and whether its value takes
    // the text.
    MapUpdateUI(kPaste, [](CCmdUI* ui) { ui->Enable(!QApplication::clipboard()->text().isEmpty()); });
    for (unsigned command : {kAddProperty, kCut, kCopy})
        MapUpdateUI(command, [this](CCmdUI* ui) { ui->Enable(node() != nullptr); });
}

// Null when there is no document or it is of another type, so callers test the result.
ZModuleDoc* ZMdlPropView::doc() const
{
    return dynamic_cast<ZModuleDoc*>(GetDocument());
}

ZModule* ZMdlPropView::node() const
{
    ZModuleDoc* document = doc();
    return document ? document->GetCurrentModule() : nullptr;
}

// Grid row 1 is m_rows[0]; the header row and rows out of range give null. The pointer goes stale
// at the next rebuild, which clears m_rows.
const ZMdlPropView::Row* ZMdlPropView::rowAt(int gridRow) const
{
    const int index = gridRow - 1;
    return index >= 0 && index < static_cast<int>(m_rows.size()) ? &m_rows[static_cast<std::size_t>(index)] : nullptr;
}

void ZMdlPropView::setHeaders()
{
    m_grid->SetTextMatrix(0, 0, ModuleWindowText(res_ids::IDS_MDW_PROPERTY));
    m_grid->SetTextMatrix(0, 1, ModuleWindowText(res_ids::IDS_MDW_VALUE));
}

void ZMdlPropView::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        setHeaders();
    CView::changeEvent(event);
}

void ZMdlPropView::OnInitialUpdate()
{
    setHeaders();
    CView::OnInitialUpdate();
}

void ZMdlPropView::OnUpdate(DocumentView* sender, long hint, void*)
{
    // The pane's own changes are skipped because its grid was already brought up to date before
    // the other views were told.
    if (sender == this || hint == 1)
        return;
    rebuild();
}

void ZMdlPropView::rebuild()
{
    m_rows.clear();
    const ZModule* current = node();
    if (current) {
        // Properties come before parameters, and each kind counts its index from 0, so an index
        // means nothing without the row's parameter flag.
        for (std::size_t i = 0; i < current->Properties().size(); ++i)
            m_rows.push_back({current->Properties()[i].name, false, i});
        if (current->IsStockModule()) {
            const auto& parameters = static_cast<const ZStockModule*>(current)->Parameters();
            for (std::size_t i = 0; i < parameters.size(); ++i)
                m_rows.push_back({parameters[i].name, true, i});
        }
    }
    m_grid->SetRedraw(false);
    // Going down to the header first discards the old rows. The loop below sets no colour for a
    // property's name, so a parameter's colour could otherwise stay behind.
    m_grid->SetRows(1);
    m_grid->SetRows(static_cast<int>(m_rows.size()) + 1);
    for (int r = 1; r <= static_cast<int>(m_rows.size()); ++r) {
        const Row& row = m_rows[static_cast<std::size_t>(r - 1)];
        m_grid->SetTextMatrix(r, 0, row.name);
        if (row.parameter) {
            m_grid->SetCellForeColor(r, 0, kParameterColour);
            // The cast holds because parameter rows are made only for a stock module.
            const auto& parameter = static_cast<const ZStockModule*>(current)->Parameters()[row.index];
            m_grid->SetTextMatrix(r, 1, std::to_string(parameter.value));
        } else {
            showValue(r);
        }
    }
    fitColumns();
    m_grid->SetRedraw(true);
}

void ZMdlPropView::fitColumns()
{
    // The fit comes first and sets the width anew, so the widening does not add up over repeated
    // rebuilds.
    m_grid->AutoSize(0, 1);
    m_grid->SetColWidthTwips(1, m_grid->GetColWidthTwips(1) + kValueWidening);
}

void ZMdlPropView::showValue(int gridRow)
{
    const Row* row = rowAt(gridRow);
    const ZModuleDoc* document = doc();
    const ZModule* current = node();
    if (!row || row->parameter || !document || !current)
        return;
    const ZShownValue shown = ShownPropertyValue(*document, *current, row->name);
    m_grid->SetTextMatrix(gridRow, 1, shown.text);
    // Black is set explicitly because a cell that showed an inherited value turns from red to
    // black once the node gets a value of its own.
    m_grid->SetCellForeColor(gridRow, 1, shown.inherited ? QColor(Qt::red) : QColor(Qt::black));
}

// With rebuildGrid true, Row pointers taken earlier are invalid after this call. The view passes
// itself as sender so that OnUpdate can leave its own change out.
void ZMdlPropView::changed(bool rebuildGrid)
{
    if (rebuildGrid)
        rebuild();
    if (ZModuleDoc* document = doc()) {
        document->SetModifiedFlag(true);
        document->UpdateAllViews(this, 0);
    }
}

// Returning without CancelEdit lets the edit go ahead, as plain text or with the list set here.
// Parameter values are left open at this point and tested in onValidateEdit.
void ZMdlPropView::onBeforeEdit(int gridRow, int col)
{
    const Row* row = rowAt(gridRow);
    const ZModule* current = node();
    if (!row || !current) {
        m_grid->CancelEdit();
        return;
    }
    if (col == 1) {
        if (row->parameter)
            return;
        const ZModuleProperty& property = current->Properties()[row->index];
        if (property.flag == kReadOnly) {
            m_grid->CancelEdit();
        } else if (property.flag == kChosen) {
            const std::string choices = current->GetPropertyChoices(property.name);
            if (choices.empty())
                m_grid->CancelEdit();
            else
                m_grid->SetComboList(choices);
        }
        return;
    }
    // The parameter test must come first: a parameter's index does not count properties and could
    // run past the end of Properties().
    if (row->parameter || current->Properties()[row->index].flag != kUserAdded) {
        m_grid->CancelEdit();
        return;
    }
    std::vector<std::string> shown;
    for (const Row& each : m_rows)
        shown.push_back(each.name);
    m_grid->SetComboList(NameChoices(*current, shown));
}

bool ZMdlPropView::onValidateEdit(int gridRow, int col, std::string& text) const
{
    const Row* row = rowAt(gridRow);
    const ZModule* current = node();
    if (!row || !current)
        return false;
    if (col == 0)
        return !text.empty();
    return AcceptsValue(*current, row->name, row->parameter, text);
}

// Repeats the read-only and choice-list limits of onBeforeEdit for text that reaches a cell
// without an editor, then applies the same value rules as a normal edit.
bool ZMdlPropView::acceptsTypedValue(const Row& row, const std::string& text) const
{
    const ZModule* current = node();
    if (!current)
        return false;
    if (!row.parameter) {
        const ZModuleProperty& property = current->Properties()[row.index];
        if (property.flag == kReadOnly)
            return false;
        if (property.flag == kChosen) {
            // Only what the cell's list offers; an editor's value never comes from the clipboard.
            const std::string choices = current->GetPropertyChoices(property.name);
            if (choices.empty() || choices == CvsFlexGrid::kEditButtonList)
                return false;
            // A list that starts with a bar also takes free text. Otherwise the bars on both sides
            // force a whole entry to match: for "Buy|Sell", "Sell" is found in "|Buy|Sell|" but
            // "Sel" is not. An empty text, as from a cut, is looked up as "||" and refused there
            // too.
            if (choices.front() != '|' && ("|" + choices + "|").find("|" + text + "|") == std::string::npos)
                return false;
        }
    }
    return AcceptsValue(*current, row.name, row.parameter, text);
}

// Reads the new text from the grid, so the cell has to hold it before this is called.
void ZMdlPropView::onAfterEdit(int gridRow, int col)
{
    const Row* row = rowAt(gridRow);
    ZModuleDoc* document = doc();
    ZModule* current = node();
    if (!row || !document || !current || !document->Root())
        return;
    if (col == 0) {
        // The index can be taken as a property index because onBeforeEdit refuses to edit a
        // parameter's name.
        RenameProperty(*current, row->index, m_grid->GetTextMatrix(gridRow, 0), m_grid->GetTextMatrix(gridRow, 1));
        // The grid is still closing the name's editor: rebuild it afterwards.
        QMetaObject::invokeMethod(this, [this] { changed(true); }, Qt::QueuedConnection);
        return;
    }
    bool stored = false;
    const std::string text =
        ApplyValue(*document->Root(), *current, row->name, m_grid->GetTextMatrix(gridRow, 1), &stored);
    if (!stored)
        return;
    // A property is read back through showValue, since an emptied value may now show an ancestor's
    // and a portfolio name may have been numbered to make it unique.
    if (row->parameter)
        m_grid->SetTextMatrix(gridRow, 1, text);
    else
        showValue(gridRow);
    // Only a value changed, so the rows and their indexes still hold and no rebuild is needed.
    changed(false);
}

void ZMdlPropView::onCellButton(int gridRow, int)
{
    const Row* row = rowAt(gridRow);
    ZModuleDoc* document = doc();
    ZModule* current = node();
    if (row && document && current && document->EditProperty(current, row->name))
        changed(true);
}

void ZMdlPropView::contextMenuEvent(QContextMenuEvent* event)
{
    // indexAt expects viewport coordinates. The clicked cell becomes current before the menu opens
    // because the commands work on the grid's current row; a click outside the cells leaves the
    // current row as it was.
    const QPoint inGrid = m_grid->viewport()->mapFromGlobal(event->globalPos());
    const QModelIndex index = m_grid->indexAt(inGrid);
    if (index.isValid())
        m_grid->setCurrentIndex(index);
    ShowContextMenu(event->globalPos());
}

void ZMdlPropView::ShowContextMenu(QPoint globalPos)
{
    if (!node()) {
        m_grid->SetRows(1);
        return;
    }
    if (!GetResourceModule())
        return;
    // The menu's first child is the popup that is shown; without a menu or children nothing opens.
    if (const std::optional<MenuNode> menu = GetResourceModule()->LoadMenu(res_ids::IDR_MDL_PROPERTIES);
        menu && !menu->children.empty())
        TrackPopupMenu(menu->children.front(), globalPos);
}

void ZMdlPropView::onAddProperty()
{
    if (ZModule* current = node()) {
        // The user-added flag is what later lets this row be renamed and deleted.
        current->InsertProperty(kNewPropertyName, "", kUserAdded);
        changed(true);
    }
}

void ZMdlPropView::onDeleteProperty()
{
    const int gridRow = m_grid->GetRow();
    const Row* row = rowAt(gridRow);
    ZModule* current = node();
    // The refusals run from general to specific, each with its own message: header row or no node,
    // then a parameter, then a property that may not be removed.
    if (gridRow < 1 || !current) {
        Alert("%s", ModuleWindowText(res_ids::IDS_MDW_NO_HEADER_DELETE).c_str());
        return;
    }
    if (!row || row->parameter) {
        Alert("%s", ModuleWindowText(res_ids::IDS_MDW_NO_PROPERTY, {m_grid->GetTextMatrix(gridRow, 0)}).c_str());
        return;
    }
    const std::string name = row->name;
    if (!IsRemovableProperty(*current, row->index)) {
        Alert("%s", ModuleWindowText(res_ids::IDS_MDW_SYSTEM_PROPERTY, {name}).c_str());
        return;
    }
    // Copied before the question is asked, because a rebuild while it is open would leave row
    // pointing into a cleared list.
    const std::size_t index = row->index;
    if (!AskYesNo("%s", ModuleWindowText(res_ids::IDS_MDW_ASK_DELETE_PROPERTY, {name}).c_str()))
        return;
    current->RemovePropertyAt(index);
    changed(true);
}

// Takes the value as shown, whichever column is current, so an inherited value is copied too.
// False after the message tells onCut to stop.
bool ZMdlPropView::onCopy()
{
    const int gridRow = m_grid->GetRow();
    const std::string text = gridRow >= 1 ? m_grid->GetTextMatrix(gridRow, 1) : std::string();
    if (text.empty()) {
        Alert("%s", ModuleWindowText(res_ids::IDS_MDW_NOTHING_TO_COPY).c_str());
        return false;
    }
    QApplication::clipboard()->setText(QString::fromStdString(text));
    return true;
}

void ZMdlPropView::onCut()
{
    const int gridRow = m_grid->GetRow();
    const Row* row = rowAt(gridRow);
    // The copy is made first, so a value that may not be emptied, such as a read-only one or a
    // parameter, still reaches the clipboard but stays in place.
    if (!onCopy() || !row || !acceptsTypedValue(*row, ""))
        return;
    m_grid->SetTextMatrix(gridRow, 1, "");
    onAfterEdit(gridRow, 1);
}

void ZMdlPropView::onPaste()
{
    const int gridRow = m_grid->GetRow();
    const Row* row = rowAt(gridRow);
    const std::string text = QApplication::clipboard()->text().toStdString();
    if (text.empty()) {
        Alert("%s", ModuleWindowText(res_ids::IDS_MDW_NO_CLIPBOARD_TEXT).c_str());
        return;
    }
    if (!row)
        return;
    if (!acceptsTypedValue(*row, text)) {
        Alert("%s", ModuleWindowText(res_ids::IDS_MDW_BAD_PASTE, {text, row->name}).c_str());
        return;
    }
    // The cell is filled first because onAfterEdit takes the text from the grid. The value column
    // is the target even when the name cell is current.
    m_grid->SetTextMatrix(gridRow, 1, text);
    onAfterEdit(gridRow, 1);
}
