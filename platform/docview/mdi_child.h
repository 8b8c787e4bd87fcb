#pragma once
// An MDI child frame: the window around the views of one document inside
// the main frame. Commands reach its active view (and so the document)
// before the frame itself.
#include "cmd_target.h"

#include <QMdiSubWindow>
#include <QPointer>

#include <functional>
#include <optional>

class CDocument;
class CMDIFrameWnd;
class CMultiDocTemplate;
class CView;
class QMdiArea;

struct CCreateContext {
    CDocument* m_pCurrentDoc = nullptr;
    CMultiDocTemplate* m_pNewDocTemplate = nullptr;
    std::function<CView*()> m_newView;  // makes the template's view
};

class CMDIChildWnd : public QMdiSubWindow, public CCmdTarget {
    Q_OBJECT
public:
    CMDIChildWnd();
    ~CMDIChildWnd() override;

    // Builds the client area: one view of the template's kind by default;
    // frames with splitters override it. False fails the window.
    virtual bool OnCreateClient(CCreateContext& context);
    // Makes a view (the template's kind, or makeView's), attaches it to the
    // context's document and returns it; the caller puts it in its widget tree.
    CView* CreateView(CCreateContext& context);
    CView* CreateView(CCreateContext& context, const std::function<CView*()>& makeView);

    CView* GetActiveView() const;
    void SetActiveView(CView* view);
    CDocument* GetActiveDocument() const;
    CMDIFrameWnd* GetMDIFrame() const;
    CMultiDocTemplate* GetDocTemplate() const { return m_docTemplate; }

    // Sends the initial update to every view, places and shows the frame.
    // Frames that open minimised or maximised override it.
    virtual void InitialUpdateFrame(CDocument* doc, bool makeVisible);
    // Position and size inside the main frame's client area, for frames that
    // keep their placement; set before the frame is first shown.
    void SetInitialGeometry(const QRect& geometry) { m_initialGeometry = geometry; }
    // The caption: the document's title, or the template's window name when
    // the frame does not add the document title. Set from the initial update on.
    virtual void OnUpdateFrameTitle();
    void SetAddToTitle(bool add) { m_addToTitle = add; }

    // Closes and deletes the window without asking anything.
    void DestroyFrame();

    bool OnCmdMsg(unsigned id, CmdMsg kind, CCmdUI* ui) override;

protected:
    // The size a new window opens at without a stored placement.
    virtual QSize DefaultSize(const QMdiArea& area) const;
    void closeEvent(QCloseEvent* event) override;

private:
    friend class CMultiDocTemplate;
    void onFocusChanged(QWidget* now);
    bool isLastFrameOf(CDocument* doc) const;

    QPointer<CView> m_activeView;
    QMetaObject::Connection m_focusConnection;
    std::optional<QRect> m_initialGeometry;
    CMultiDocTemplate* m_docTemplate = nullptr;
    bool m_addToTitle = true;
    bool m_initiallyUpdated = false;
    bool m_destroying = false;
};
