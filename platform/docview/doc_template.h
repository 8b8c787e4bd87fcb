#pragma once
// The widget-free half of a document template: its document string, the
// documents it owns and which files it accepts. The GUI template adds the
// frames and views (CMultiDocTemplate).
#include "cmd_target.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CDocument;

class CDocTemplate : public CCmdTarget {
public:
    // The fields of the "\n"-separated document string, in order.
    enum DocStringIndex {
        windowTitle,      // caption of a single window (empty for MDI documents)
        docName,          // base of a new document's title
        fileNewName,      // the name in the File New choice; empty hides the template there
        filterName,       // "Quorin Files (*.qrd)"
        filterExt,        // ".qrd"
        regFileTypeId,    // "Quorin.Document"
        regFileTypeName,  // "Quorin Document"
    };
    enum class Match { No, AlreadyOpen, Yes };
    using DocumentFactory = std::function<std::unique_ptr<CDocument>()>;

    // The document string is the string resource resourceId of the current module.
    CDocTemplate(unsigned resourceId, DocumentFactory makeDocument);
    CDocTemplate(unsigned resourceId, std::string docString, DocumentFactory makeDocument);
    ~CDocTemplate() override;

    unsigned GetResourceID() const { return m_resourceId; }
    std::string GetDocString(DocStringIndex index) const;

    std::vector<CDocument*> GetDocuments() const;
    // Makes an empty document owned by this template (not yet initialised).
    CDocument* CreateNewDocument();
    // Hands back ownership of doc, which no longer belongs to this template.
    std::unique_ptr<CDocument> RemoveDocument(CDocument* doc);

    // Yes when path has this template's extension (any letter case);
    // AlreadyOpen with open set when one of its documents has that path.
    Match MatchDocType(const std::string& path, CDocument*& open) const;

    // Opens path (or a new document when path is empty) in a new window.
    virtual CDocument* OpenDocumentFile(const std::string& path, bool makeVisible = true) = 0;
    // A title for a new document: the document name and a running number.
    std::string NextUntitledTitle();

    // Asks about every modified document; false when the user cancelled.
    bool SaveAllModified();
    void CloseAllDocuments();

private:
    unsigned m_resourceId;
    std::string m_docString;
    bool m_followsLanguage = false;  // the document string is read anew from the resources
    DocumentFactory m_makeDocument;
    std::vector<std::unique_ptr<CDocument>> m_documents;
    int m_untitledCount = 0;
};
