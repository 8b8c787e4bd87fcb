/*
 * Lets a view run commands with or without a main frame around it. Inside one, the view is first
 * made the active view of its child frame and the command is then handed to the main frame;
 * standing alone, the view asks for the command's state and routes it from itself. When a command
 * reaches the view, its own handlers come before its document's. Popup menus use these same paths
 * to enable and to run their items.
 */
#include "view.h"

#include "mdi_child.h"
#include "mdi_frame.h"
#include "menu_builder.h"
#include "win_app.h"

#include <QAction>
#include <QMdiArea>
#include <QMenu>

CView::CView(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
}

CView::~CView() = default;

CMDIChildWnd* CView::GetParentFrame() const
{
    for (QWidget* w = parentWidget(); w; w = w->parentWidget()) {
        if (auto* frame = qobject_cast<CMDIChildWnd*>(w))
            return frame;
    }
    return nullptr;
}

void CView::OnInitialUpdate()
{
    OnUpdate(nullptr, 0, nullptr);
}

void CView::OnUpdate(DocumentView*, long, void*)
{
    update();
}

void CView::OnDocumentClosed()
{
    if (CMDIChildWnd* frame = GetParentFrame())
        frame->DestroyFrame();
}

void CView::OnDocumentTitleChanged()
{
    if (CMDIChildWnd* frame = GetParentFrame())
        frame->OnUpdateFrameTitle();
}

bool CView::OnCmdMsg(unsigned id, CmdMsg kind, CCmdUI* ui)
{
    if (CCmdTarget::OnCmdMsg(id, kind, ui))
        return true;
    CDocument* doc = GetDocument();
    return doc && doc->OnCmdMsg(id, kind, ui);
}

bool CView::ExecuteCommand(unsigned id)
{
    if (CMDIFrameWnd* main = activateForCommand())
        return main->ExecuteCommand(id);
    // Outside a main frame a disabled command is not run and gives false.
    return QueryCommandUI(id).IsEnabled() && RouteCommand(*this, id);
}

CCmdUI CView::QueryCommandUI(unsigned id)
{
    CMDIChildWnd* frame = GetParentFrame();
    if (CMDIFrameWnd* main = frame ? frame->GetMDIFrame() : nullptr) {
        // Makes this the frame's active view but, unlike ExecuteCommand, does not switch the MDI
        // area to that frame: asking for a state is not giving a command.
        frame->SetActiveView(this);
        return main->QueryCommandUI(id, frame);
    }
    CCmdUI ui(id);
    RouteUpdateUI(*this, ui);
    return ui;
}

QMenu* CView::TrackPopupMenu(const MenuNode& popup, const QPoint& globalPos)
{
    // The user opened the view's menu: its window comes forward.
    activateForCommand();
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    BuildMenu(*menu, popup);
    for (QAction* action : menu->findChildren<QAction*>()) {
        const unsigned id = CommandIdOf(action);
        // Items without a command id keep their state and get no handler.
        if (id == 0)
            continue;
        ApplyCommandUI(*action, QueryCommandUI(id));
        connect(action, &QAction::triggered, this, [this, id] { ExecuteCommand(id); });
    }
    // popup does not wait for a choice, so the menu is still open when it is returned and lives
    // until it closes.
    menu->popup(globalPos);
    return menu;
}

CMDIFrameWnd* CView::activateForCommand()
{
    CMDIChildWnd* frame = GetParentFrame();
    CMDIFrameWnd* main = frame ? frame->GetMDIFrame() : nullptr;
    if (!main)
        return nullptr;
    frame->SetActiveView(this);
    if (main->MDIGetActive() != frame)
        main->GetMDIClient()->setActiveSubWindow(frame);
    return main;
}

QWidget* DocumentWindow(CDocument& document)
{
    for (DocumentView* view : document.GetViews())
        if (auto* widget = dynamic_cast<QWidget*>(view))
            return widget->window();
    CWinApp* app = AfxGetApp();
    return app ? app->GetMainWnd() : nullptr;
}
