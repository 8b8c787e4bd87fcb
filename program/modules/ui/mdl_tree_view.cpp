/*
 * Mirrors the document's module tree in a QTreeWidget and turns mouse and keyboard input into
 * selection, menus and drags. Each item carries a plain pointer to its node and m_items maps the
 * node back to its item, so both directions hold only until the next rebuild. A selection change
 * is written to the document, which then updates the other views. The event filter drives a drag
 * through BeginDrag, DragTo and EndDrag, which share the source, the target and the mode.
 */
#include "mdl_tree_view.h"

#include "mdl_tree_rules.h"
#include "module_doc.h"
#include "module_menus.h"
#include "resource_module.h"

#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Pixels from the viewport's top or bottom edge within which a drag scrolls. In a viewport 300
// pixels high, y below 5 scrolls up and y above 295 scrolls down.
constexpr int kScrollMargin = 5;

QIcon IconOf(const ZModule& node, bool isRoot)
{
    QStyle* style = QApplication::style();
    // The root is told by the flag, not by its type: kMainModule has no case below and would get
    // an empty icon.
    if (isRoot)
        return style->standardIcon(QStyle::SP_ComputerIcon);
    switch (node.Type()) {
    case kSubModule: return style->standardIcon(QStyle::SP_DirIcon);
    case kStratContainerModule: return style->standardIcon(QStyle::SP_FileDialogDetailedView);
    case kStratModule: return style->standardIcon(QStyle::SP_FileDialogContentsView);
    case kStockModule: return style->standardIcon(QStyle::SP_FileIcon);
    case kPfContainerModule: return style->standardIcon(QStyle::SP_DirOpenIcon);
    case kPfModule: return style->standardIcon(QStyle::SP_DriveHDIcon);
    default: return {};
    }
}

unsigned MenuOf(int type)
{
    switch (type) {
    case kMainModule: return res_ids::IDR_MDL_MAIN;
    case kSubModule: return res_ids::IDR_MDL_SUB;
    case kStratContainerModule: return res_ids::IDR_MDL_SCHEMAS;
    case kStratModule: return res_ids::IDR_MDL_SCHEMA;
    case kStockModule: return res_ids::IDR_MDL_STOCK;
    case kPfContainerModule: return res_ids::IDR_MDL_PF_CONTAINER;
    case kPfModule: return res_ids::IDR_MDL_PF;
    // Zero stands for no menu; ShowNodeMenu then skips the resource lookup.
    default: return 0;
    }
}

QString ToQt(const std::string& text)
{
    return QString::fromStdString(text);
}

}  // namespace

ZMdlTreeView::ZMdlTreeView(QWidget* parent) : CView(parent), m_tree(new QTreeWidget(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_tree);
    m_tree->setObjectName("mdl_tree");
    m_tree->setHeaderHidden(true);
    m_tree->setColumnCount(1);
    m_tree->setRootIsDecorated(true);
    m_tree->setSelectionMode(QAbstractItemView::SingleSelection);
    // Two filters are needed: the viewport receives the mouse events, while the tree widget is
    // where the context menu event is caught.
    m_tree->viewport()->installEventFilter(this);
    m_tree->installEventFilter(this);
    setFocusProxy(m_tree);
    connect(m_tree, &QTreeWidget::itemSelectionChanged, this, &ZMdlTreeView::onSelectionChanged);
}

ZModuleDoc* ZMdlTreeView::doc() const
{
    // Null when there is no document or it is of another class, so callers test the result.
    return dynamic_cast<ZModuleDoc*>(GetDocument());
}

void ZMdlTreeView::OnInitialUpdate()
{
    CView::OnInitialUpdate();
    // A window that opens shows the whole module in its panes.
    ZModuleDoc* document = doc();
    if (document && document->Root() && !document->GetSelectedModule())
        document->SelectModule(document->Root());
}

void ZMdlTreeView::OnUpdate(DocumentView* sender, long hint, void*)
{
    // A null sender rebuilds the whole tree. Another view as sender only refreshes the current
    // item's text, so nodes added, removed or moved show up here only after an update without a
    // sender.
    if (sender == this || hint == 1)
        return;
    if (sender) {
        if (QTreeWidgetItem* item = m_tree->currentItem())
            if (const ZModule* node = NodeOf(item))
                item->setText(0, ToQt(node->Name()));
        return;
    }
    rebuild();
}

void ZMdlTreeView::rebuild()
{
    ZModuleDoc* document = doc();
    // Clearing the tree and restoring the current item both change the selection. The flag makes
    // onSelectionChanged ignore that; otherwise a half-built tree would overwrite the document's
    // selected node, which is read further down to restore the selection.
    m_rebuilding = true;
    m_tree->setUpdatesEnabled(false);
    // clear() deletes the items, so the pointers kept to them must go first.
    m_highlighted = nullptr;
    m_pressItem = nullptr;
    m_tree->clear();
    m_items.clear();
    if (document && document->Root()) {
        const ZModule& root = *document->Root();
        auto* rootItem = new QTreeWidgetItem(m_tree, {ToQt(root.Name())});
        rootItem->setIcon(0, IconOf(root, true));
        rootItem->setData(0, Qt::UserRole, QVariant::fromValue(reinterpret_cast<quintptr>(&root)));
        m_items[&root] = rootItem;
        addChildren(rootItem, root);
        rootItem->setExpanded(true);
        if (QTreeWidgetItem* selected = ItemOf(document->GetSelectedModule())) {
            m_tree->setCurrentItem(selected);
            m_tree->scrollToItem(selected);
        }
    }
    m_tree->setUpdatesEnabled(true);
    m_rebuilding = false;
}

void ZMdlTreeView::addChildren(QTreeWidgetItem* parentItem, const ZModule& parent)
{
    for (const auto& child : parent.GetChildren()) {
        auto* item = new QTreeWidgetItem(parentItem, {ToQt(child->Name())});
        item->setIcon(0, IconOf(*child, false));
        item->setData(0, Qt::UserRole, QVariant::fromValue(reinterpret_cast<quintptr>(child.get())));
        // Entered for each node at every level, so ItemOf also finds nodes whose branch is
        // collapsed.
        m_items[child.get()] = item;
        addChildren(item, *child);
    }
}

QTreeWidgetItem* ZMdlTreeView::ItemOf(const ZModule* node) const
{
    const auto found = m_items.find(node);
    // A null or unknown node gives null; rebuild relies on this when the document has no selected
    // node.
    return found == m_items.end() ? nullptr : found->second;
}

ZModule* ZMdlTreeView::NodeOf(const QTreeWidgetItem* item) const
{
    return item ? reinterpret_cast<ZModule*>(item->data(0, Qt::UserRole).value<quintptr>()) : nullptr;
}

ZModule* ZMdlTreeView::GetSelectedModule() const
{
    return NodeOf(m_tree->currentItem());
}

void ZMdlTreeView::SelectModule(ZModule* node)
{
    // A node without an item leaves the selection alone. Otherwise the change runs through
    // onSelectionChanged and so reaches the document too.
    if (QTreeWidgetItem* item = ItemOf(node))
        m_tree->setCurrentItem(item);
}

void ZMdlTreeView::onSelectionChanged()
{
    ZModuleDoc* document = doc();
    if (m_rebuilding || !document)
        return;
    // Both settings are made before the views are told, so that they refresh from the new state.
    // Passing this view as the sender makes its own OnUpdate return at once.
    document->SetSelectedModule(GetSelectedModule());
    document->SetCurrentModule(nullptr);
    document->UpdateAllViews(this, 0);
}

bool ZMdlTreeView::ShowNodeMenu(QTreeWidgetItem* item, QPoint globalPos)
{
    const ZModule* node = NodeOf(item);
    if (!node)
        return false;
    // Selecting first makes the document's selected node the one the menu was opened for.
    m_tree->setCurrentItem(item);
    const unsigned menuId = MenuOf(node->Type());
    const std::optional<MenuNode> menu = menuId && GetResourceModule() ? GetResourceModule()->LoadMenu(menuId)
                                                                       : std::nullopt;
    // The popup is the first child of the loaded menu. The result stays true even if no menu was
    // found, since it only reports that the item has a node.
    if (menu && !menu->children.empty())
        TrackPopupMenu(menu->children.front(), globalPos);
    return true;
}

bool ZMdlTreeView::BeginDrag(QTreeWidgetItem* item, DragMode mode)
{
    ZModule* node = NodeOf(item);
    if (!CanDragModule(node) || mode == kNoDrag)
        return false;
    m_dragSource = node;
    m_dropTarget = nullptr;
    m_dragMode = mode;
    // With the mouse grabbed, moves and the release arrive here even outside the viewport. EndDrag
    // gives the grab back, so each successful BeginDrag needs one.
    m_tree->viewport()->grabMouse(Qt::DragMoveCursor);
    return true;
}

void ZMdlTreeView::DragTo(QPoint viewportPos)
{
    if (m_dragMode == kNoDrag)
        return;
    QTreeWidgetItem* under = m_tree->itemAt(viewportPos);
    // Over blank space the target and its highlight stay as the last item left them; over an item
    // that may not take the drop both are cleared.
    if (under) {
        ZModule* node = NodeOf(under);
        const ZModuleDoc* document = doc();
        const bool allowed = document && CanDropModule(*document, m_dragSource, node);
        m_dropTarget = allowed ? node : nullptr;
        setDropHighlight(allowed ? under : nullptr);
    }
    autoScroll(viewportPos, under);
}

void ZMdlTreeView::autoScroll(QPoint viewportPos, QTreeWidgetItem* under)
{
    // Scrolling goes one visible item per mouse move and needs an item under the pointer to find
    // its neighbour.
    if (!under)
        return;
    if (viewportPos.y() < kScrollMargin) {
        if (QTreeWidgetItem* above = m_tree->itemAbove(under))
            m_tree->scrollToItem(above);
    } else if (viewportPos.y() > m_tree->viewport()->height() - kScrollMargin) {
        if (QTreeWidgetItem* below = m_tree->itemBelow(under))
            m_tree->scrollToItem(below);
    }
}

void ZMdlTreeView::setDropHighlight(QTreeWidgetItem* item)
{
    if (m_highlighted == item)
        return;
    if (m_highlighted) {
        // Empty brushes hand the item back to the view's normal colours.
        m_highlighted->setBackground(0, QBrush());
        m_highlighted->setForeground(0, QBrush());
    }
    m_highlighted = item;
    if (item) {
        item->setBackground(0, palette().brush(QPalette::Highlight));
        item->setForeground(0, palette().brush(QPalette::HighlightedText));
    }
}

void ZMdlTreeView::EndDrag(QPoint globalPos)
{
    if (m_dragMode == kNoDrag)
        return;
    m_tree->viewport()->releaseMouse();
    // The drag's state is copied and reset before anything is pasted or a menu opens, so events
    // handled meanwhile find no drag in progress. The highlight goes now as well, while its item
    // still exists: a paste can lead to a rebuild.
    const DragMode mode = m_dragMode;
    ZModule* source = m_dragSource;
    ZModule* target = m_dropTarget;
    m_dragMode = kNoDrag;
    m_dragSource = m_dropTarget = nullptr;
    setDropHighlight(nullptr);
    ZModuleDoc* document = doc();
    if (!document || !source)
        return;
    // Looked up before the paste, because a move would give the source another parent.
    ZModule* parent = document->FindParent(source);
    if (target && target != source) {
        document->SetPasteSource(source, target);
        if (mode == kLeftDrag) {
            document->Paste(false);
        } else if (GetResourceModule()) {
            if (const std::optional<MenuNode> menu = GetResourceModule()->LoadMenu(res_ids::IDR_MDL_DRAG);
                menu && !menu->children.empty())
                TrackPopupMenu(menu->children.front(), globalPos);
        }
    }
    // Also reached when there was no valid target: the selection goes to the source's former
    // parent, or to the source itself if it had none.
    SelectModule(parent ? parent : source);
}

bool ZMdlTreeView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_tree && event->type() == QEvent::ContextMenu) {
        // The keyboard's menu key; the mouse's menu opens on the button's release.
        auto* menuEvent = static_cast<QContextMenuEvent*>(event);
        if (menuEvent->reason() == QContextMenuEvent::Keyboard) {
            QTreeWidgetItem* item = m_tree->currentItem();
            // A key press has no pointer position, so the menu opens at the middle of the current
            // item.
            if (item)
                ShowNodeMenu(item, m_tree->viewport()->mapToGlobal(m_tree->visualItemRect(item).center()));
        }
        // Context menu events from the mouse are swallowed too, or a right click could bring up a
        // second menu besides the one shown on release.
        return true;
    }
    if (watched != m_tree->viewport())
        return CView::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        m_pressButton = mouse->button();
        m_pressPos = mouse->position().toPoint();
        m_pressItem = m_tree->itemAt(m_pressPos);
        if (m_pressButton == Qt::RightButton) {
            if (m_pressItem)
                m_tree->setCurrentItem(m_pressItem);
            // The tree does not see right presses, which is why the item was made current by hand.
            // Left presses go on to the tree's normal handling.
            return true;
        }
        break;
    }
    case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const QPoint pos = mouse->position().toPoint();
        if (m_dragMode != kNoDrag) {
            DragTo(pos);
            return true;
        }
        // A drag starts once the pointer has moved far enough, counted as horizontal plus vertical
        // distance. With a start distance of 10, a move by 6 and 3 is still a click, while 6 and 4
        // starts a drag. BeginDrag comes last because it changes state; if it refuses the node,
        // the move goes on as an ordinary one.
        if (m_pressItem && m_pressButton != Qt::NoButton &&
            (pos - m_pressPos).manhattanLength() >= QApplication::startDragDistance() &&
            BeginDrag(m_pressItem, m_pressButton == Qt::RightButton ? kRightDrag : kLeftDrag)) {
            DragTo(pos);
            return true;
        }
        break;
    }
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const Qt::MouseButton pressed = m_pressButton;
        QTreeWidgetItem* pressedItem = m_pressItem;
        // Cleared before EndDrag or a menu runs, so that a later move cannot start a drag from
        // this press.
        m_pressButton = Qt::NoButton;
        m_pressItem = nullptr;
        if (m_dragMode != kNoDrag) {
            EndDrag(mouse->globalPosition().toPoint());
            return true;
        }
        if (pressed == Qt::RightButton) {
            // The menu opens only if the button is released over the item it was pressed on.
            if (pressedItem && pressedItem == m_tree->itemAt(mouse->position().toPoint()))
                ShowNodeMenu(pressedItem, mouse->globalPosition().toPoint());
            return true;
        }
        break;
    }
    default:
        break;
    }
    return CView::eventFilter(watched, event);
}
