/*
 * Takes a document through loading, saving and closing. OnOpenDocument claims the file before
 * reading it, DoSave picks a target, has OnSaveDocument write it and then updates claim and path,
 * and OnCloseDocument detaches the views and lets the template give the object up. Views and
 * documents point at each other, and whichever goes first clears the link. Questions and error
 * messages go through one global host, which may be null.
 */
#include "document.h"

#include "archive.h"
#include "command_ids.h"
#include "command_states.h"
#include "doc_template.h"
#include "framework_strings.h"
#include "resource_module.h"

#include <algorithm>
#include <mutex>
#include <filesystem>

namespace {
DocumentHost* g_host = nullptr;
}

void SetDocumentHost(DocumentHost* host)
{
    g_host = host;
}

DocumentHost* GetDocumentHost()
{
    return g_host;
}

DocumentView::~DocumentView()
{
    // When this was the last view, the call may close and destroy the document.
    if (m_document)
        m_document->RemoveView(this);
}

CDocument::CDocument()
{
    MapCommand(command_ids::ID_FILE_SAVE, [this] { DoFileSave(); });
    // The empty path makes DoSave ask for a name.
    MapCommand(command_ids::ID_FILE_SAVE_AS, [this] { DoSave({}); });
    MapCommand(command_ids::ID_FILE_CLOSE, [this] {
        if (SaveModified())
            OnCloseDocument();
    });
}

CDocument::~CDocument()
{
    // For a document destroyed without OnCloseDocument. The derived part of the object is already
    // gone here, so listeners must not rely on it.
    tellClosing();
    for (DocumentView* view : m_views)
        view->m_document = nullptr;
}

void CDocument::SetTitle(const std::string& title)
{
    m_title = title;
    const std::vector<DocumentView*> views = m_views;
    for (DocumentView* view : views)
        view->OnDocumentTitleChanged();
}

void CDocument::SetPathName(const std::string& path, bool addToRecentFiles)
{
    m_pathName = path;
    SetTitle(std::filesystem::path(path).filename().string());
    if (addToRecentFiles && g_host)
        g_host->AddToRecentFileList(path);
}

void CDocument::SetModifiedFlag(bool modified)
{
    m_modified = modified;
    NotifyCommandStatesChanged();
}

void CDocument::AddView(DocumentView* view)
{
    if (view->m_document == this)
        return;
    // A view has one document at most; leaving the old one may close that document if this was its
    // last view.
    if (view->m_document)
        view->m_document->RemoveView(view);
    m_views.push_back(view);
    view->m_document = this;
    OnChangedViewList();
}

void CDocument::RemoveView(DocumentView* view)
{
    const auto it = std::find(m_views.begin(), m_views.end(), view);
    if (it == m_views.end())
        return;
    m_views.erase(it);
    // Cleared before OnChangedViewList, which may destroy this document; nothing after that call
    // may touch a member.
    view->m_document = nullptr;
    OnChangedViewList();
}

void CDocument::UpdateAllViews(DocumentView* sender, long hint, void* hintObject)
{
    // A view may open or close windows while it updates; walk a snapshot and
    // skip the views that have left in the meantime.
    const std::vector<DocumentView*> views = m_views;
    for (DocumentView* view : views) {
        // Compares pointers only, so a view destroyed in the meantime is not dereferenced.
        if (view != sender && std::find(m_views.begin(), m_views.end(), view) != m_views.end())
            view->OnUpdate(sender, hint, hintObject);
    }
    NotifyCommandStatesChanged();
}

bool CDocument::OnNewDocument()
{
    DeleteContents();
    m_pathName.clear();
    SetModifiedFlag(false);
    return true;
}

// Leaves the path name to the caller. Every failure after the claim ends with an empty, unmodified
// document and the claim released.
bool CDocument::OnOpenDocument(const std::string& path)
{
    if (!ClaimFile(path))
        return false;
    try {
        Archive ar = Archive::fromFile(path, OpenFileType());
        DeleteContents();
        SetModifiedFlag(true);  // stays set when loading fails half-way
        Serialize(ar);
    } catch (const std::exception& error) {
        ReportSaveLoadException(path, error, false);
        DeleteContents();
        SetModifiedFlag(false);
        ReleaseFile();
        return false;
    }
    SetModifiedFlag(false);
    return true;
}

bool CDocument::ClaimFile(const std::string& path)
{
    m_readOnly = false;
    FileClaim::Holder holder;
    if (m_claim.Claim(path, &holder) == FileClaim::Result::Claimed)
        return true;
    // Without an application (command-line tools) there is nobody to ask: read-only it is.
    if (g_host) {
        const std::string question = FormatResourceMessage(
            LoadResString(framework_strings::kFileInUse), {path, std::to_string(holder.pid), holder.host, holder.since});
        // No and Cancel both count as declining.
        if (g_host->AskQuestion(question) != SaveAnswer::Yes) {
            m_claim.Release();
            return false;
        }
    }
    m_readOnly = true;
    return true;
}

void CDocument::ReleaseFile()
{
    m_claim.Release();
    m_readOnly = false;
}

bool CDocument::OnSaveDocument(const std::string& path)
{
    try {
        // Serialize runs before the path comes into play, so an exception thrown there leaves the
        // file on disk as it was. The modified flag is cleared only after the write has succeeded.
        Archive ar;
        Serialize(ar);
        ar.saveToFile(path, SaveOptions());
    } catch (const std::exception& error) {
        ReportSaveLoadException(path, error, true);
        return false;
    }
    SetModifiedFlag(false);
    return true;
}

namespace {

// Back-tests on worker threads each register their portfolio with the one price document.
std::mutex& ClosingListenersMutex()
{
    // One mutex guards the listener lists of all documents.
    static std::mutex mutex;
    return mutex;
}

}  // namespace

void CDocument::AddClosingListener(DocumentClosingListener* listener)
{
    const std::lock_guard lock(ClosingListenersMutex());
    // A second registration is ignored, so a single removal is enough.
    if (std::find(m_closingListeners.begin(), m_closingListeners.end(), listener) == m_closingListeners.end())
        m_closingListeners.push_back(listener);
}

void CDocument::RemoveClosingListener(DocumentClosingListener* listener)
{
    const std::lock_guard lock(ClosingListenersMutex());
    std::erase(m_closingListeners, listener);
}

void CDocument::tellClosing()
{
    // One at a time from the live list: a listener may let others go.
    for (;;) {
        DocumentClosingListener* listener = nullptr;
        {
            // The lock ends before the callback: the mutex is not recursive, and a listener may
            // add or remove listeners itself. Being taken off the list first, it is told once.
            const std::lock_guard lock(ClosingListenersMutex());
            if (m_closingListeners.empty())
                return;
            listener = m_closingListeners.front();
            m_closingListeners.erase(m_closingListeners.begin());
        }
        listener->OnDocumentClosing(*this);
    }
}

void CDocument::OnCloseDocument()
{
    tellClosing();
    NotifyCommandStatesChanged();
    // Keeps OnChangedViewList from starting a second close while the views shut their windows.
    m_closing = true;
    const std::vector<DocumentView*> views = std::move(m_views);
    m_views.clear();
    // All links are cut before the first view is told, so a view that deletes itself in the
    // callback has no document left to leave.
    for (DocumentView* view : views)
        view->m_document = nullptr;
    for (DocumentView* view : views)
        view->OnDocumentClosed();
    DeleteContents();
    ReleaseFile();
    if (m_docTemplate) {
        // Destroys this document at the end of the scope.
        std::unique_ptr<CDocument> self = m_docTemplate->RemoveDocument(this);
        return;
    }
    // Reached only without a template; such a document lives on and can be loaded again.
    m_closing = false;
}

void CDocument::Serialize(Archive&) {}

bool CDocument::SaveModified()
{
    if (!IsModified())
        return true;
    if (!g_host)
        return true;
    std::string name = m_pathName.empty() ? m_title : m_pathName;
    if (name.empty())
        name = LoadResString(framework_strings::kUntitled);
    const std::string question = FormatResourceMessage(
        LoadResString(framework_strings::kAskToSave), {name});
    // True lets the caller go on: after No the changes stay unsaved and the flag stays set, while
    // a failed save or a cancelled file prompt gives false.
    switch (g_host->AskToSave(question)) {
    case SaveAnswer::Yes:
        return DoFileSave();
    case SaveAnswer::No:
        return true;
    case SaveAnswer::Cancel:
        break;
    }
    return false;
}

bool CDocument::DoFileSave()
{
    return DoSave(m_pathName);
}

bool CDocument::DoSave(const std::string& path, bool replace)
{
    std::string target = path;
    // The checks for read-only and for changes on disk concern only the file this document has
    // claimed.
    const bool ownFile = !target.empty() && target == m_claim.path();
    if (ownFile && m_readOnly) {
        target.clear();  // another instance writes this file
    } else if (ownFile && m_claim.ChangedOnDisk()) {
        // Yes overwrites the changed file, No leads to the prompt for another name and Cancel
        // stops. Without a host the answer is Cancel, so the other change is not overwritten
        // unasked.
        const SaveAnswer answer = g_host
            ? g_host->AskQuestion(FormatResourceMessage(LoadResString(framework_strings::kChangedOnDisk), {target}))
            : SaveAnswer::Cancel;
        if (answer == SaveAnswer::Cancel)
            return false;
        if (answer == SaveAnswer::No)
            target.clear();
    }
    // Empty for a save-as, a document without a path, a read-only file or the answer No above.
    if (target.empty()) {
        if (!g_host)
            return false;
        target = g_host->PromptSavePath(*this);
        if (target.empty())
            return false;
    }
    if (!OnSaveDocument(target))
        return false;
    if (target == m_claim.path()) {
        // Takes the file as just written for the new reference, so that the next save does not
        // mistake it for a foreign change.
        m_claim.RememberStamp();
    } else if (replace) {
        FileClaim::Holder holder;
        // The claim moves to the new file. If another instance holds that one, the document
        // becomes read-only although this save went through.
        m_readOnly = m_claim.Claim(target, &holder) == FileClaim::Result::HeldByOther;
    }
    if (replace && target != m_pathName)
        SetPathName(target);
    return true;
}

void CDocument::OnChangedViewList()
{
    // Closes only when no close is under way, auto-delete is on and a template owns the document;
    // the object may be gone when this returns.
    if (m_views.empty() && !m_closing && m_autoDelete && m_docTemplate)
        OnCloseDocument();
}

void CDocument::ReportSaveLoadException(const std::string& path, const std::exception& error, bool saving)
{
    if (!g_host)
        return;
    const std::string pattern = saving
        ? LoadResString(framework_strings::kFailedToSave)
        : LoadResString(framework_strings::kFailedToOpen);
    // A file that is no file, or of another kind, gets the reason in the user's words.
    std::string cause = error.what();
    // Causes not listed here keep the exception's own text.
    if (const auto* archiveError = dynamic_cast<const ArchiveException*>(&error)) {
        if (archiveError->cause() == ArchiveException::NotAFile)
            cause = LoadResString(framework_strings::kNotAFile);
        else if (archiveError->cause() == ArchiveException::WrongType)
            cause = LoadResString(framework_strings::kWrongFileType);
        else if (archiveError->cause() == ArchiveException::Oversized)
            cause = LoadResString(framework_strings::kOversizedFile);
    }
    g_host->ReportError(FormatResourceMessage(pattern, {path, cause}));
}
