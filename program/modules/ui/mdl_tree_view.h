#pragma once
// ZMdlTreeView: the module tree pane, the document's first view. One item
// per node with its type's icon, a context menu per node type, and drags:
// a left-button drop copies the node, a right-button drop asks whether to
// move or copy it.
#include "view.h"

#include <QPoint>

#include <unordered_map>

class QTreeWidget;
class QTreeWidgetItem;
class ZModule;
class ZModuleDoc;

class ZMdlTreeView : public CView {
    Q_OBJECT
public:
    enum DragMode { kNoDrag = 0, kLeftDrag = 1, kRightDrag = 2 };

    explicit ZMdlTreeView(QWidget* parent = nullptr);

    void OnInitialUpdate() override;
    void OnUpdate(DocumentView* sender, long hint, void* hintObject) override;

    QTreeWidget* Tree() const { return m_tree; }
    ZModule* GetSelectedModule() const;
    void SelectModule(ZModule* node);
    QTreeWidgetItem* ItemOf(const ZModule* node) const;
    ZModule* NodeOf(const QTreeWidgetItem* item) const;

    // The steps of a drag, as the mouse drives them (tests call them too).
    bool BeginDrag(QTreeWidgetItem* item, DragMode mode);
    void DragTo(QPoint viewportPos);
    void EndDrag(QPoint globalPos);
    DragMode Dragging() const { return m_dragMode; }
    ZModule* DropTarget() const { return m_dropTarget; }

    // The node menu of item's node at globalPos; false for no item.
    bool ShowNodeMenu(QTreeWidgetItem* item, QPoint globalPos);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ZModuleDoc* doc() const;
    void rebuild();
    void addChildren(QTreeWidgetItem* parentItem, const ZModule& parent);
    void onSelectionChanged();
    void setDropHighlight(QTreeWidgetItem* item);
    void autoScroll(QPoint viewportPos, QTreeWidgetItem* under);

    QTreeWidget* m_tree;
    std::unordered_map<const ZModule*, QTreeWidgetItem*> m_items;
    bool m_rebuilding = false;
    // Mouse press that may become a drag.
    Qt::MouseButton m_pressButton = Qt::NoButton;
    QPoint m_pressPos;
    QTreeWidgetItem* m_pressItem = nullptr;
    DragMode m_dragMode = kNoDrag;
    ZModule* m_dragSource = nullptr;
    ZModule* m_dropTarget = nullptr;
    QTreeWidgetItem* m_highlighted = nullptr;
};
