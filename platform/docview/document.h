#pragma once
// The document base: the data of one open file, with no window. Views attach
// to it through the small DocumentView interface; the application attaches
// through DocumentHost for the few things a document needs from the user
// (save question, file name, error messages, the recent-file list).
#include "archive.h"
#include "cmd_target.h"
#include "file_claim.h"
#include "resource_module.h"

#include <optional>
#include <string>
#include <vector>

class Archive;
class CDocument;
class CDocTemplate;

// What a document knows of a view: it can be told about changes and that its
// document is going away. The GUI view base implements it.
class DocumentView {
public:
    DocumentView() = default;
    DocumentView(const DocumentView&) = delete;
    DocumentView& operator=(const DocumentView&) = delete;
    virtual ~DocumentView();

    // sender is the view that caused the change (it is not told), hint and
    // hintObject say what changed; their meaning belongs to the document class.
    virtual void OnUpdate(DocumentView* sender, long hint, void* hintObject) = 0;
    // The document closes: the view is already detached and should close its window.
    virtual void OnDocumentClosed() {}
    // The document's title changed (window captions show it).
    virtual void OnDocumentTitleChanged() {}

    CDocument* GetDocument() const { return m_document; }

private:
    friend class CDocument;
    CDocument* m_document = nullptr;
};

// Whoever keeps a pointer to a document that it does not own (a portfolio to
// its prices, a strategy to its document) subscribes to hear that the
// document closes, and lets the pointer go then. DocumentRef does it for a
// plain pointer.
class DocumentClosingListener {
public:
    // Once, as the document starts to close (or is destroyed unclosed); the
    // listener is already unsubscribed.
    virtual void OnDocumentClosing(CDocument& doc) = 0;

protected:
    ~DocumentClosingListener() = default;
};

enum class SaveAnswer { Yes, No, Cancel };

// The application side of documents; installed once by the application.
class DocumentHost {
public:
    virtual ~DocumentHost() = default;
    virtual void AddToRecentFileList(const std::string& path) = 0;
    virtual SaveAnswer AskToSave(const std::string& question) = 0;
    // The path to save doc under, or empty when the user cancelled.
    virtual std::string PromptSavePath(CDocument& doc) = 0;
    virtual void ReportError(const std::string& message) = 0;
    // A question with the answers yes, no and cancel.
    virtual SaveAnswer AskQuestion(const std::string& question) { return AskToSave(question); }
};

void SetDocumentHost(DocumentHost* host);
DocumentHost* GetDocumentHost();

class CDocument : public CCmdTarget {
public:
    CDocument();
    ~CDocument() override;

    // The class name that callers look documents up by ("CQuorinDoc", ...).
    virtual const char* GetRuntimeClassName() const = 0;

    const std::string& GetTitle() const { return m_title; }
    virtual void SetTitle(const std::string& title);
    const std::string& GetPathName() const { return m_pathName; }
    // Sets the path and the title (the file name); adds it to the recent files.
    virtual void SetPathName(const std::string& path, bool addToRecentFiles = true);

    bool IsModified() const { return m_modified; }
    virtual void SetModifiedFlag(bool modified = true);

    void AddClosingListener(DocumentClosingListener* listener);
    void RemoveClosingListener(DocumentClosingListener* listener);

    void AddView(DocumentView* view);
    void RemoveView(DocumentView* view);
    const std::vector<DocumentView*>& GetViews() const { return m_views; }
    // Tells every attached view except sender.
    void UpdateAllViews(DocumentView* sender, long hint = 0, void* hintObject = nullptr);

    CDocTemplate* GetDocTemplate() const { return m_docTemplate; }
    // While off, losing the last view does not close the document (a window
    // for it is being made or replaced).
    void SetAutoDelete(bool autoDelete) { m_autoDelete = autoDelete; }
    bool GetAutoDelete() const { return m_autoDelete; }
    // The menu bar shown while a window of this document is active; none
    // means the template's menu from the current resource module.
    virtual std::optional<MenuNode> GetDefaultMenu() { return std::nullopt; }

    virtual bool OnNewDocument();
    virtual bool OnOpenDocument(const std::string& path);
    virtual bool OnSaveDocument(const std::string& path);
    // Detaches and closes the views, empties the document and, when a template
    // owns it, destroys it: the object must not be used afterwards.
    virtual void OnCloseDocument();
    virtual void DeleteContents() {}
    // One routine for both directions: ar.IsLoading() tells which.
    virtual void Serialize(Archive& ar);
    // How a save of this document goes along the safe-save road (with a backup or not).
    virtual SafeSaveOptions SaveOptions() const { return {}; }
    // What the first bytes of a file must be for this document to read it.
    virtual FileTypeCheck OpenFileType() const { return {}; }

    // Asks whether to save a modified document; false when the user cancelled
    // or the save failed, so the caller must not close it. Without a host
    // (no application, as in command-line tools) nothing is asked: true.
    virtual bool SaveModified();
    // Saves under the current path, asking for one when there is none.
    bool DoFileSave();
    // Whether the file is held by another instance and this document was
    // opened read-only: a save goes under another name.
    bool IsReadOnly() const { return m_readOnly; }
    // Saves under path, or under a path the user chooses when it is empty;
    // replace makes the path the document's own.
    virtual bool DoSave(const std::string& path, bool replace = true);

protected:
    // Called after a view came or went; a template-owned document closes with its last view.
    virtual void OnChangedViewList();
    virtual void ReportSaveLoadException(const std::string& path, const std::exception& error, bool saving);
    // Takes the file as this document's to write before it is read: asks to
    // open read-only when another instance holds it. False when the user
    // declined; then nothing is claimed.
    bool ClaimFile(const std::string& path);
    // Lets the claimed file go (a failed open, a closed document).
    void ReleaseFile();

private:
    friend class CDocTemplate;
    void tellClosing();

    std::string m_title;
    std::string m_pathName;
    bool m_modified = false;
    bool m_closing = false;
    bool m_autoDelete = true;
    bool m_readOnly = false;
    FileClaim m_claim;
    std::vector<DocumentView*> m_views;
    std::vector<DocumentClosingListener*> m_closingListeners;
    CDocTemplate* m_docTemplate = nullptr;
};
