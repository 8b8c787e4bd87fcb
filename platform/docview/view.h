#pragma once
// The view base: a widget that shows one document and takes part in command
// routing (the view first, then its document).
#include "document.h"

#include <QWidget>

class CMDIChildWnd;
class CMDIFrameWnd;
class QMenu;

class CView : public QWidget, public DocumentView, public CCmdTarget {
    Q_OBJECT
public:
    explicit CView(QWidget* parent = nullptr);
    ~CView() override;

    // The MDI child frame this view sits in, or null.
    CMDIChildWnd* GetParentFrame() const;

    // Called once the frame is complete and before it shows; by default an update without hint.
    virtual void OnInitialUpdate();

    void OnUpdate(DocumentView* sender, long hint, void* hintObject) override;
    void OnDocumentClosed() override;
    void OnDocumentTitleChanged() override;

    bool OnCmdMsg(unsigned id, CmdMsg kind, CCmdUI* ui) override;

    // A command given in this view (its context menu): its frame becomes the
    // active one and the command takes the main frame's route from this view.
    bool ExecuteCommand(unsigned id);
    CCmdUI QueryCommandUI(unsigned id);
    // Shows popup at globalPos with its items enabled by the route; the
    // chosen command runs through ExecuteCommand. The menu deletes itself.
    QMenu* TrackPopupMenu(const MenuNode& popup, const QPoint& globalPos);

private:
    // The main frame, after this view has been made the active one; null outside a main frame.
    CMDIFrameWnd* activateForCommand();
};

// The window a dialog about document belongs to: that of its first view,
// else the application's main window (null without either).
QWidget* DocumentWindow(CDocument& document);
