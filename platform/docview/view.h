#pragma once
// The view base: a widget that shows one document and takes part in command
// routing (the view first, then its document).
#include "document.h"

#include <QWidget>

class CMDIChildWnd;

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
};
