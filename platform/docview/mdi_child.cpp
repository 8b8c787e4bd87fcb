#include "mdi_child.h"

#include "busy_work.h"
#include "document.h"
#include "mdi_frame.h"
#include "multi_doc_template.h"
#include "view.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMdiArea>
#include <QStyle>

#include <set>

namespace {

// Showing a window posts layout requests to it and its widgets, which post
// further ones as they are handled; the event loop would only get to them
// after the caption is set. Those of other windows stay merged in the loop.
void settlePostedLayouts(QWidget& window)
{
    QList<QWidget*> widgets = window.findChildren<QWidget*>();
    widgets.prepend(&window);
    constexpr int kRounds = 3;
    for (int round = 0; round < kRounds; ++round) {
        // Inner widgets first: theirs post to the widgets around them.
        for (auto widget = widgets.crbegin(); widget != widgets.crend(); ++widget)
            QCoreApplication::sendPostedEvents(*widget, QEvent::LayoutRequest);
    }
}

}  // namespace

CMDIChildWnd::CMDIChildWnd()
{
    setAttribute(Qt::WA_DeleteOnClose);
    m_focusConnection =
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { onFocusChanged(now); });
}

CMDIChildWnd::~CMDIChildWnd()
{
    // Focus moves while the widgets below go; this frame is no longer one then.
    disconnect(m_focusConnection);
}

bool CMDIChildWnd::OnCreateClient(CCreateContext& context)
{
    CView* view = CreateView(context);
    if (!view)
        return false;
    setWidget(view);
    SetActiveView(view);
    return true;
}

CView* CMDIChildWnd::CreateView(CCreateContext& context)
{
    return CreateView(context, context.m_newView);
}

CView* CMDIChildWnd::CreateView(CCreateContext& context, const std::function<CView*()>& makeView)
{
    if (!makeView)
        return nullptr;
    CView* view = makeView();
    if (view && context.m_pCurrentDoc)
        context.m_pCurrentDoc->AddView(view);
    return view;
}

CView* CMDIChildWnd::GetActiveView() const
{
    return m_activeView;
}

void CMDIChildWnd::SetActiveView(CView* view)
{
    m_activeView = view;
}

CDocument* CMDIChildWnd::GetActiveDocument() const
{
    if (m_activeView)
        return m_activeView->GetDocument();
    // A frame whose active view is gone still belongs to the document of its other views.
    for (CView* view : findChildren<CView*>()) {
        if (view->GetDocument())
            return view->GetDocument();
    }
    return nullptr;
}

CMDIFrameWnd* CMDIChildWnd::GetMDIFrame() const
{
    QMdiArea* area = mdiArea();
    return area ? qobject_cast<CMDIFrameWnd*>(area->window()) : nullptr;
}

void CMDIChildWnd::InitialUpdateFrame(CDocument* doc, bool makeVisible)
{
    for (CView* view : findChildren<CView*>()) {
        if (view->GetDocument() == doc)
            view->OnInitialUpdate();
    }
    if (m_initialGeometry) {
        setGeometry(*m_initialGeometry);
    } else if (QMdiArea* area = mdiArea()) {
        resize(DefaultSize(*area));
        // Each new window a step further down and right, as cascaded windows.
        constexpr int kCascadeSteps = 8;
        const int step = style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this);
        const auto index = static_cast<int>(area->subWindowList().size() - 1) % kCascadeSteps;
        move(index * step, index * step);
    }
    if (makeVisible) {
        show();
        if (QMdiArea* area = mdiArea())
            area->setActiveSubWindow(this);
        if (m_activeView)
            m_activeView->setFocus();
        settlePostedLayouts(*this);
    }
    // The caption comes last: the title bar lays its text out again on every
    // geometry update, and showing the window brings several.
    m_initiallyUpdated = true;
    OnUpdateFrameTitle();
}

QSize CMDIChildWnd::DefaultSize(const QMdiArea& area) const
{
    // Two thirds of the main window, whose client area may not be laid out yet.
    return area.window()->size() * 2 / 3;
}

void CMDIChildWnd::OnUpdateFrameTitle()
{
    // Opening a document may rename it several times; the window takes the
    // name it has at the initial update.
    if (!m_initiallyUpdated)
        return;
    CDocument* doc = GetActiveDocument();
    std::string caption;
    if (m_addToTitle && doc) {
        caption = doc->GetTitle();
    } else if (m_docTemplate) {
        caption = m_docTemplate->GetDocString(CDocTemplate::windowTitle);
        if (caption.empty())
            caption = m_docTemplate->GetDocString(CDocTemplate::docName);
    }
    setWindowTitle(QString::fromStdString(caption));
    if (CMDIFrameWnd* main = GetMDIFrame())
        main->OnUpdateFrameTitle();
}

void CMDIChildWnd::DestroyFrame()
{
    if (m_destroying)
        return;
    m_destroying = true;
    close();
}

bool CMDIChildWnd::OnCmdMsg(unsigned id, CmdMsg kind, CCmdUI* ui)
{
    if (m_activeView && m_activeView->OnCmdMsg(id, kind, ui))
        return true;
    if (!m_activeView) {
        if (CDocument* doc = GetActiveDocument(); doc && doc->OnCmdMsg(id, kind, ui))
            return true;
    }
    return CCmdTarget::OnCmdMsg(id, kind, ui);
}

void CMDIChildWnd::closeEvent(QCloseEvent* event)
{
    if (m_destroying) {
        QMdiSubWindow::closeEvent(event);  // leaves the area's list and stops being its active window
        return;
    }
    // The document stays while long work reads or writes it.
    if (BusyWork::Active()) {
        event->ignore();
        return;
    }
    CDocument* doc = GetActiveDocument();
    if (doc && isLastFrameOf(doc)) {
        if (!doc->SaveModified()) {
            event->ignore();
            return;
        }
        m_destroying = true;
        doc->OnCloseDocument();  // detaches the views of every frame of the document
    }
    m_destroying = true;
    // The window is deleted later; its views leave their documents now.
    for (CView* view : findChildren<CView*>()) {
        if (CDocument* viewDoc = view->GetDocument())
            viewDoc->RemoveView(view);
    }
    QMdiSubWindow::closeEvent(event);
}

void CMDIChildWnd::onFocusChanged(QWidget* now)
{
    for (QWidget* w = now; w && w != this; w = w->parentWidget()) {
        if (auto* view = qobject_cast<CView*>(w); view && view->GetParentFrame() == this) {
            SetActiveView(view);
            return;
        }
    }
}

bool CMDIChildWnd::isLastFrameOf(CDocument* doc) const
{
    std::set<const CMDIChildWnd*> frames;
    for (DocumentView* attached : doc->GetViews()) {
        if (auto* view = dynamic_cast<CView*>(attached))
            frames.insert(view->GetParentFrame());
    }
    frames.erase(this);
    return frames.empty();
}
