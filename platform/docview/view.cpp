#include "view.h"

#include "mdi_child.h"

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
