/*
 * Builds a document together with its MDI child window from the factories given to the
 * constructors. Opening runs in a fixed order: create the document, attach a frame, load or
 * initialise the content, then run the frame's initial update. A failure after the document exists
 * closes it and returns null, so callers get either a complete pair or nothing.
 */
#include "multi_doc_template.h"

#include "document.h"
#include "framework_strings.h"
#include "mdi_child.h"
#include "mdi_frame.h"
#include "view.h"
#include "win_app.h"

#include <QApplication>
#include <QCursor>

CMultiDocTemplate::CMultiDocTemplate(unsigned resourceId, DocumentFactory makeDocument, FrameFactory makeFrame,
                                     ViewFactory makeView)
    : CDocTemplate(resourceId, std::move(makeDocument)), m_makeFrame(std::move(makeFrame)),
      m_makeView(std::move(makeView))
{
}

CMultiDocTemplate::CMultiDocTemplate(unsigned resourceId, std::string docString, DocumentFactory makeDocument,
                                     FrameFactory makeFrame, ViewFactory makeView)
    : CDocTemplate(resourceId, std::move(docString), std::move(makeDocument)), m_makeFrame(std::move(makeFrame)),
      m_makeView(std::move(makeView))
{
}

CDocument* CMultiDocTemplate::OpenDocumentFile(const std::string& path, bool makeVisible)
{
    CDocument* doc = CreateNewDocument();
    if (!doc)
        return nullptr;
    CMDIChildWnd* frame = CreateNewFrame(doc);
    if (!frame) {
        // The message names the path, or the template's document name when a new document was
        // asked for.
        if (DocumentHost* host = GetDocumentHost())
            host->ReportError(FormatResourceMessage(
                LoadResString(framework_strings::kFailedToCreate),
                {path.empty() ? GetDocString(docName) : path}));
        doc->OnCloseDocument();
        return nullptr;
    }

    if (path.empty()) {
        // Set before OnNewDocument, so that a title the document chooses there replaces this one.
        doc->SetTitle(NextUntitledTitle());
        if (!doc->OnNewDocument()) {
            doc->OnCloseDocument();
            return nullptr;
        }
    } else {
        // Qt stacks override cursors, so this needs exactly one restore, made before the result is
        // tested so that failure restores it too.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const bool opened = doc->OnOpenDocument(path);
        QApplication::restoreOverrideCursor();
        if (!opened) {
            doc->OnCloseDocument();  // closes the new window too
            return nullptr;
        }
        // A document class may have set its own path and title while opening.
        if (doc->GetPathName().empty())
            doc->SetPathName(path);
    }
    // Runs only once the content is in place, so the first update works on a loaded document.
    frame->InitialUpdateFrame(doc, makeVisible);
    return doc;
}

CMDIChildWnd* CMultiDocTemplate::CreateNewFrame(CDocument* doc)
{
    CWinApp* app = AfxGetApp();
    CMDIFrameWnd* main = app ? app->GetMainWnd() : nullptr;
    // Checked before the factory runs, so no frame is left over when there is no main window to
    // hold it.
    if (!main || !m_makeFrame)
        return nullptr;
    CMDIChildWnd* frame = m_makeFrame();
    if (!frame)
        return nullptr;
    frame->m_docTemplate = this;
    CCreateContext context;
    context.m_pCurrentDoc = doc;
    context.m_pNewDocTemplate = this;
    context.m_newView = m_makeView;
    main->AddChildFrame(frame);
    // The document stays alive when a half-made window takes its views away.
    const bool autoDelete = doc->GetAutoDelete();
    doc->SetAutoDelete(false);
    const bool created = frame->OnCreateClient(context);
    if (!created)
        delete frame;
    // Restored only after a failed frame has been deleted; earlier, losing its last view could
    // take the caller's document with it.
    doc->SetAutoDelete(autoDelete);
    return created ? frame : nullptr;
}
