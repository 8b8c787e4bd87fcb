#pragma once
// ZCnstrPfView: the positions pane of the construction window: the open
// positions of the construction in a grid, and a context menu with the
// graph view's three position commands (add, delete, load a portfolio).
#include "view.h"

class CvsFlexGrid;
class ZCnstrView;

class ZCnstrPfView : public CView {
    Q_OBJECT
public:
    static constexpr int kGridId = 1432;

    explicit ZCnstrPfView(QWidget* parent = nullptr);

    void SetGraphView(ZCnstrView* graph) { m_graph = graph; }
    void OnUpdate(DocumentView* sender, long hint, void* hintObject) override;
    CvsFlexGrid* Grid() const { return m_grid; }

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void setHeader();
    void refill();

    CvsFlexGrid* m_grid;
    ZCnstrView* m_graph = nullptr;
};
