#pragma once
// ZModuleFrame: the window of a module document, four panes in nested
// splitters: the tree above the properties on the left, the information
// above the graph on the right. It opens where the LocSize D_ settings say,
// with the pane sizes of LocSize M_*, and never stores either.
#include "frame_placement.h"
#include "mdi_child.h"
#include "module_doc.h"

class QSplitter;
class ZMdlTreeView;

class ZModuleFrame : public CMDIChildWnd, private ZModuleWindow {
    Q_OBJECT
public:
    ZModuleFrame();
    ~ZModuleFrame() override;

    bool OnCreateClient(CCreateContext& context) override;
    void InitialUpdateFrame(CDocument* doc, bool makeVisible) override;

    QSplitter* MainSplitter() const { return m_main; }
    QSplitter* LeftSplitter() const { return m_left; }
    QSplitter* RightSplitter() const { return m_right; }
    ZMdlTreeView* TreeView() const { return m_tree; }

private:
    void Activate() override;
    void PostCommand(unsigned command) override;

    QSplitter* m_main = nullptr;
    QSplitter* m_left = nullptr;
    QSplitter* m_right = nullptr;
    ZMdlTreeView* m_tree = nullptr;
    DocumentRef<ZModuleDoc> m_doc;
    ZFramePlacement m_placement;
};
