/*
 * Owns the documents made from one template and answers questions about them from a
 * newline-separated document string. CreateNewDocument stores what the factory makes and sets its
 * back pointer; RemoveDocument undoes both, and CDocument::OnCloseDocument uses it to end its own
 * life. MatchDocType looks for the path among the open documents before it compares the extension.
 */
#include "doc_template.h"

#include "document.h"
#include "framework_strings.h"
#include "resource_module.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace {

bool equalsIgnoringCase(std::string_view a, std::string_view b)
{
    // The casts matter: std::tolower is undefined for negative values, which a plain char can
    // hold.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// Documents opened from different spellings of one path are the same file.
std::string normalPath(const std::string& path)
{
    std::error_code ec;
    // Works for a file that does not exist yet, as only the existing part of the path is resolved;
    // on an error the path is compared as it was given.
    const auto absolute = std::filesystem::weakly_canonical(path, ec);
    return ec ? path : absolute.string();
}

}  // namespace

CDocTemplate::CDocTemplate(unsigned resourceId, DocumentFactory makeDocument)
    : CDocTemplate(resourceId, LoadResString(resourceId), std::move(makeDocument))
{
    // The string loaded above stays as the fallback for when the resource later comes back empty.
    m_followsLanguage = true;
}

CDocTemplate::CDocTemplate(unsigned resourceId, std::string docString, DocumentFactory makeDocument)
    : m_resourceId(resourceId), m_docString(std::move(docString)), m_makeDocument(std::move(makeDocument))
{
}

CDocTemplate::~CDocTemplate()
{
    // Documents go first: their views may still hold pointers to them.
    while (!m_documents.empty())
        m_documents.pop_back();
}

std::string CDocTemplate::GetDocString(DocStringIndex index) const
{
    // A template of the resources speaks the current language: a new
    // document, a filter or a window title is named in it.
    std::string current = m_followsLanguage ? LoadResString(m_resourceId) : std::string();
    const std::string& text = current.empty() ? m_docString : current;
    std::size_t start = 0;
    // Steps over index fields: for "A\nB\nC" and index 1, start moves to 2 and the result is "B".
    // Too few fields give an empty string.
    for (int field = 0; field < index; ++field) {
        const std::size_t newline = text.find('\n', start);
        if (newline == std::string::npos)
            return {};
        start = newline + 1;
    }
    const std::size_t end = text.find('\n', start);
    return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

std::vector<CDocument*> CDocTemplate::GetDocuments() const
{
    std::vector<CDocument*> docs;
    docs.reserve(m_documents.size());
    for (const auto& doc : m_documents)
        docs.push_back(doc.get());
    return docs;
}

CDocument* CDocTemplate::CreateNewDocument()
{
    std::unique_ptr<CDocument> doc = m_makeDocument();
    if (!doc)
        return nullptr;
    doc->m_docTemplate = this;
    m_documents.push_back(std::move(doc));
    // The address stays good when the vector grows, since only the owning pointers move.
    return m_documents.back().get();
}

std::unique_ptr<CDocument> CDocTemplate::RemoveDocument(CDocument* doc)
{
    const auto it = std::find_if(m_documents.begin(), m_documents.end(),
                                 [doc](const auto& owned) { return owned.get() == doc; });
    if (it == m_documents.end())
        return nullptr;
    // Taken out before the erase, which would otherwise destroy the document.
    std::unique_ptr<CDocument> released = std::move(*it);
    m_documents.erase(it);
    released->m_docTemplate = nullptr;
    return released;
}

CDocTemplate::Match CDocTemplate::MatchDocType(const std::string& path, CDocument*& open) const
{
    open = nullptr;
    const std::string wanted = normalPath(path);
    for (const auto& doc : m_documents) {
        // Untitled documents have no path and are skipped. A hit here counts whatever the file's
        // extension is.
        if (!doc->GetPathName().empty() && normalPath(doc->GetPathName()) == wanted) {
            open = doc.get();
            return Match::AlreadyOpen;
        }
    }
    const std::string ext = GetDocString(filterExt);
    const std::string pathExt = std::filesystem::path(path).extension().string();
    return !ext.empty() && equalsIgnoringCase(ext, pathExt) ? Match::Yes : Match::No;
}

std::string CDocTemplate::NextUntitledTitle()
{
    std::string base = GetDocString(docName);
    if (base.empty())
        base = LoadResString(framework_strings::kUntitled);
    // Raised before use and not lowered on a close, so the numbers start at 1 and are not given
    // out twice.
    return base + std::to_string(++m_untitledCount);
}

bool CDocTemplate::SaveAllModified()
{
    for (CDocument* doc : GetDocuments()) {
        if (!doc->SaveModified())
            return false;
    }
    return true;
}

void CDocTemplate::CloseAllDocuments()
{
    // Closing one document may close others (bound documents), so take the
    // first remaining one each time.
    while (!m_documents.empty()) {
        CDocument* doc = m_documents.front().get();
        doc->OnCloseDocument();
        // Guards against an endless loop when an override of OnCloseDocument leaves the document
        // in the list. Only the address is compared, because doc may already be destroyed.
        if (!m_documents.empty() && m_documents.front().get() == doc)
            RemoveDocument(doc);
    }
}
