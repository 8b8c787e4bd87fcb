/*
 * Builds the window of a module document: it creates the four views, nests them in splitters and
 * registers itself as the document's window. Through that registration the document can raise the
 * window or have a command run in the tree view. OnCreateClient sets up the panes and the document
 * link, InitialUpdateFrame then gives the tree the focus and places the window, and the destructor
 * undoes the link.
 */
#include "module_frame.h"

#include "mdl_graph_view.h"
#include "mdl_info_view.h"
#include "mdl_prop_view.h"
#include "mdl_tree_view.h"
#include "profile.h"

#include <QMdiArea>
#include <QPointer>
#include <QSplitter>
#include <QTimer>

namespace {

constexpr const char* kSection = "LocSize";
constexpr int kMinimumColumn = 50;
constexpr int kRightColumn = 200;

QSplitter* NewSplitter(Qt::Orientation orientation, const char* name)
{
    auto* splitter = new QSplitter(orientation);
    splitter->setObjectName(name);
    splitter->setChildrenCollapsible(false);
    return splitter;
}

}  // namespace

ZModuleFrame::ZModuleFrame() : m_placement("D_")
{
    if (m_placement.Geometry())
        SetInitialGeometry(*m_placement.Geometry());
}

ZModuleFrame::~ZModuleFrame()
{
    // Only a link that still points here is cleared, so another window registered since then keeps
    // its own.
    if (m_doc && m_doc->Window() == this)
        m_doc->SetWindow(nullptr);
}

bool ZModuleFrame::OnCreateClient(CCreateContext& context)
{
    // A stored width of 20 opens as 50, the same minimum the columns get below.
    const int structWidth = std::max(kMinimumColumn, GetProfileInt(kSection, "M_structWidth", 275));
    const int leftHeight = GetProfileInt(kSection, "M_leftHeight", 150);
    const int rightHeight = GetProfileInt(kSection, "M_rightHeight", 200);

    // The tree is the document's first view: the script and the commands find it there.
    auto* tree = static_cast<ZMdlTreeView*>(CreateView(context, [] { return new ZMdlTreeView; }));
    // Each view is created only if the one before it succeeded, so testing the last covers all
    // four, and deleting those that stayed null does nothing.
    CView* properties = tree ? CreateView(context, [] { return new ZMdlPropView; }) : nullptr;
    CView* information = properties ? CreateView(context, [] { return new ZMdlInfoView; }) : nullptr;
    CView* graph = information ? CreateView(context, [] { return new ZMdlGraphView; }) : nullptr;
    if (!graph) {
        delete information;
        delete properties;
        delete tree;
        return false;
    }
    m_tree = tree;
    m_main = NewSplitter(Qt::Horizontal, "ctl_59648");  // the framework's first pane
    m_left = NewSplitter(Qt::Vertical, "mdl_left");
    m_right = NewSplitter(Qt::Vertical, "mdl_right");
    m_left->addWidget(tree);
    m_left->addWidget(properties);
    // Only the lower pane stretches: it takes the height gained when the window grows while the
    // upper one keeps its size. The right column and the main splitter work the same way.
    m_left->setStretchFactor(1, 1);
    m_left->setSizes({leftHeight, 1});
    m_right->addWidget(information);
    m_right->addWidget(graph);
    m_right->setStretchFactor(1, 1);
    m_right->setSizes({rightHeight, 1});
    m_left->setMinimumWidth(kMinimumColumn);
    m_right->setMinimumWidth(kMinimumColumn);
    m_main->addWidget(m_left);
    m_main->addWidget(m_right);
    m_main->setStretchFactor(1, 1);
    m_main->setSizes({structWidth, kRightColumn});
    setWidget(m_main);
    SetActiveView(tree);
    m_doc = dynamic_cast<ZModuleDoc*>(context.m_pCurrentDoc);
    if (m_doc)
        m_doc->SetWindow(this);
    return true;
}

void ZModuleFrame::InitialUpdateFrame(CDocument* doc, bool makeVisible)
{
    CMDIChildWnd::InitialUpdateFrame(doc, makeVisible);
    if (m_tree)
        m_tree->setFocus();
    m_placement.ShowPlaced(this);
}

void ZModuleFrame::Activate()
{
    if (QMdiArea* area = mdiArea())
        area->setActiveSubWindow(this);
}

void ZModuleFrame::PostCommand(unsigned command)
{
    // After the script's current step: the command may run a modal dialog.
    QPointer<ZMdlTreeView> tree = m_tree;
    // The frame as context drops the call if the window is destroyed first; the guarded pointer
    // covers a tree view deleted before its frame.
    QTimer::singleShot(0, this, [tree, command] {
        if (tree)
            tree->ExecuteCommand(command);
    });
}
