#pragma once
// A document template for MDI windows: it makes the document, the child
// frame and the view of one document type, and opens files into them.
#include "doc_template.h"

#include <functional>
#include <memory>

class CDocument;
class CMDIChildWnd;
class CView;

class CMultiDocTemplate : public CDocTemplate {
public:
    using FrameFactory = std::function<CMDIChildWnd*()>;
    using ViewFactory = std::function<CView*()>;

    CMultiDocTemplate(unsigned resourceId, DocumentFactory makeDocument, FrameFactory makeFrame, ViewFactory makeView);
    CMultiDocTemplate(unsigned resourceId, std::string docString, DocumentFactory makeDocument, FrameFactory makeFrame,
                      ViewFactory makeView);

    // Opens path, or makes a new document when path is empty, in a new window
    // of the application's main frame. Null when the document or its window fails.
    CDocument* OpenDocumentFile(const std::string& path, bool makeVisible = true) override;
    // A further window on doc (not shown yet); null when it cannot be made.
    CMDIChildWnd* CreateNewFrame(CDocument* doc);

private:
    FrameFactory m_makeFrame;
    ViewFactory m_makeView;
};
