/*
 * Ties the application together: it registers itself as the global application and document host,
 * maps the file commands, and owns the document templates and the recent file list. Paths from the
 * open dialog and the recent list both go through OpenDocumentFile, which lets the templates
 * decide who opens a file. Changes to the recent list are saved through one function, which a
 * RecentFileWritesHeld object can put off until it ends.
 */
#include "win_app.h"

#include "doc_template.h"
#include "file_dialogs.h"
#include "framework_strings.h"
#include "mdi_child.h"
#include "mdi_frame.h"
#include "message_prompt.h"
#include "profile.h"
#include "registry.h"
#include "view.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QMdiArea>

#include <filesystem>

namespace {

CWinApp* g_app = nullptr;

// "\"/data/AEX.qrd\"" -> "/data/AEX.qrd"
std::string unquoted(const std::string& path)
{
    std::string name = path;
    if (!name.empty() && name.front() == '"')
        name.erase(0, 1);
    // Cuts from the last remaining quote on, so anything after a closing quote goes too; a path
    // without quotes comes back unchanged.
    if (const std::size_t quote = name.rfind('"'); quote != std::string::npos)
        name.erase(quote);
    return name;
}

// Brings forward the first view whose frame sits in an MDI area; without such a view nothing
// happens.
void activateWindowOf(CDocument* doc)
{
    for (DocumentView* attached : doc->GetViews()) {
        auto* view = dynamic_cast<CView*>(attached);
        CMDIChildWnd* frame = view ? view->GetParentFrame() : nullptr;
        if (frame && frame->mdiArea()) {
            frame->mdiArea()->setActiveSubWindow(frame);
            return;
        }
    }
}

// Adds the template's file type as description and pattern, when it has one.
void appendFilter(const CDocTemplate& docTemplate, std::vector<std::string>& filters)
{
    const std::string ext = docTemplate.GetDocString(CDocTemplate::filterExt);
    if (ext.empty())
        return;
    filters.push_back(docTemplate.GetDocString(CDocTemplate::filterName));
    filters.push_back("*" + ext);
}

}  // namespace

CWinApp* AfxGetApp()
{
    return g_app;
}

// The recent list starts with size 0 so that the pointer is valid before LoadStdProfileSettings
// replaces it with a list of the wanted size.
CWinApp::CWinApp(std::string appName) : m_appName(std::move(appName)), m_recentFiles(std::make_unique<CRecentFileList>(0))
{
    g_app = this;
    SetDocumentHost(this);
    QApplication::setApplicationName(QString::fromStdString(m_appName));

    using namespace command_ids;
    MapCommand(ID_FILE_NEW, [this] { OnFileNew(); });
    MapCommand(ID_FILE_OPEN, [this] { OnFileOpen(); });
    MapCommand(ID_APP_EXIT, [this] { OnAppExit(); });
    MapCommandRange(ID_FILE_MRU_FIRST, ID_FILE_MRU_LAST, [this](unsigned id) { openRecentFile(id); });
    MapUpdateUIRange(ID_FILE_MRU_FIRST, ID_FILE_MRU_LAST, [this](CCmdUI* ui) {
        // The offset from the first id is the entry's index: with three entries the first three
        // ids are enabled and the fourth is not.
        ui->Enable(ui->GetID() - ID_FILE_MRU_FIRST < m_recentFiles->GetEntries().size());
    });
}

// Templates go from the last added to the first while g_app and the document host are still in
// place, so code that runs as they go can still reach both.
CWinApp::~CWinApp()
{
    // Documents go before the application that hosts them.
    while (!m_templates.empty())
        m_templates.pop_back();
    // Clears the registrations that still point here and leaves alone one that another object has
    // taken over since.
    if (GetDocumentHost() == this)
        SetDocumentHost(nullptr);
    if (g_app == this)
        g_app = nullptr;
}

CDocTemplate* CWinApp::AddDocTemplate(std::unique_ptr<CDocTemplate> docTemplate)
{
    m_templates.push_back(std::move(docTemplate));
    return m_templates.back().get();
}

std::vector<CDocTemplate*> CWinApp::GetDocTemplates() const
{
    std::vector<CDocTemplate*> templates;
    for (const auto& docTemplate : m_templates)
        templates.push_back(docTemplate.get());
    return templates;
}

CDocument* CWinApp::OpenDocumentFile(const std::string& path)
{
    std::string name = unquoted(path);
    if (name.empty())
        return nullptr;
    if (!m_documentFolder.empty() && std::filesystem::path(name).is_relative())
        name = (std::filesystem::path(m_documentFolder) / name).string();
    // The first matching template is kept, but the search goes on, because a later template may
    // already have the document open; that document then comes forward instead of being opened
    // twice.
    CDocTemplate* chosen = nullptr;
    for (const auto& docTemplate : m_templates) {
        CDocument* open = nullptr;
        const CDocTemplate::Match match = docTemplate->MatchDocType(name, open);
        if (match == CDocTemplate::Match::AlreadyOpen) {
            activateWindowOf(open);
            return open;
        }
        if (match == CDocTemplate::Match::Yes && !chosen)
            chosen = docTemplate.get();
    }
    if (!chosen) {
        ReportError(FormatResourceMessage(
            LoadResString(framework_strings::kUnknownFileType), {name}));
        return nullptr;
    }
    return chosen->OpenDocumentFile(name);
}

void CWinApp::LoadStdProfileSettings(int recentFileCount)
{
    m_recentFiles = std::make_unique<CRecentFileList>(recentFileCount);
    m_recentFiles->ReadList([this](const std::string& entry) {
        return GetProfileString(CRecentFileList::kSection, entry.c_str(), "");
    });
}

void CWinApp::AddToRecentFileList(const std::string& path)
{
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(path, ec);
    // Entries are stored absolute and normalised, so /data/x/../a.qrd becomes /data/a.qrd; if no
    // absolute path can be formed, the path is kept as given.
    m_recentFiles->Add(ec ? path : absolute.lexically_normal().string());
    writeRecentFileList();
    if (m_mainWnd)
        m_mainWnd->OnUpdateFrameMenu();
}

bool CWinApp::SaveAllModified()
{
    // Stops at the first refusal; templates asked earlier may have saved their documents by then.
    for (const auto& docTemplate : m_templates) {
        if (!docTemplate->SaveAllModified())
            return false;
    }
    return true;
}

void CWinApp::CloseAllDocuments()
{
    for (const auto& docTemplate : m_templates)
        docTemplate->CloseAllDocuments();
}

SaveAnswer CWinApp::AskToSave(const std::string& question)
{
    return AskSaveQuestion(question);
}

std::string CWinApp::PromptSavePath(CDocument& doc)
{
    const CDocTemplate* docTemplate = doc.GetDocTemplate();
    const std::string ext = docTemplate ? docTemplate->GetDocString(CDocTemplate::filterExt) : std::string();
    // Suggests the document's present path; one without a path gets its title in the document
    // folder, or in the current directory when no folder is set.
    std::filesystem::path suggested = doc.GetPathName().empty()
        ? std::filesystem::path(m_documentFolder.empty() ? QDir::currentPath().toStdString() : m_documentFolder) /
              doc.GetTitle()
        : std::filesystem::path(doc.GetPathName());
    if (!ext.empty() && !suggested.has_extension())
        suggested += ext;
    std::vector<std::string> filters;
    if (docTemplate)
        appendFilter(*docTemplate, filters);
    filters.push_back(LoadResString(framework_strings::kAllFilesFilter));
    filters.push_back("*");

    const auto dialog = MakeFileDialog(LoadResString(framework_strings::kSaveAsTitle),
                                       &filters, suggested.parent_path().string(), false);
    dialog->setOption(QFileDialog::DontConfirmOverwrite, false);
    dialog->selectFile(QString::fromStdString(suggested.filename().string()));
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        return {};
    std::filesystem::path result = dialog->selectedFiles().front().toStdString();
    if (!ext.empty() && !result.has_extension())
        result += ext;
    return result.string();
}

void CWinApp::ReportError(const std::string& message)
{
    ReportFrameworkError(message);
}

void CWinApp::OnFileNew()
{
    // Templates without a name for new files are not offered, and a single choice is taken without
    // asking.
    std::vector<CDocTemplate*> choices;
    for (const auto& docTemplate : m_templates) {
        if (!docTemplate->GetDocString(CDocTemplate::fileNewName).empty())
            choices.push_back(docTemplate.get());
    }
    if (choices.empty())
        return;
    CDocTemplate* chosen = choices.size() == 1 ? choices.front() : ChooseNewDocTemplate(choices);
    if (chosen)
        chosen->OpenDocumentFile({});
}

CDocTemplate* CWinApp::ChooseNewDocTemplate(const std::vector<CDocTemplate*>& choices)
{
    QStringList names;
    for (const CDocTemplate* docTemplate : choices)
        names << QString::fromStdString(docTemplate->GetDocString(CDocTemplate::fileNewName));
    const QString title = QString::fromStdString(LoadResString(framework_strings::kNewTitle));
    bool ok = false;
    const QString picked = QInputDialog::getItem(m_mainWnd, title, title, names, 0, false, &ok);
    // names runs parallel to choices, so the index found leads back to the template; ok is false
    // when the dialog was cancelled.
    const qsizetype index = names.indexOf(picked);
    return ok && index >= 0 ? choices[static_cast<std::size_t>(index)] : nullptr;
}

void CWinApp::OnFileOpen()
{
    std::vector<std::string> filters;
    for (const auto& docTemplate : m_templates)
        appendFilter(*docTemplate, filters);
    filters.push_back(LoadResString(framework_strings::kAllFilesFilter));
    filters.push_back("*");
    const std::string path = ChooseFile(LoadResString(framework_strings::kOpenTitle),
                                        &filters, QDir::currentPath().toStdString(), true);
    if (!path.empty())
        OpenDocumentFile(path);
}

void CWinApp::OnAppExit()
{
    // Closes the main window rather than quitting outright, so that its close handling runs and
    // can still refuse.
    if (m_mainWnd)
        m_mainWnd->close();
}

void CWinApp::openRecentFile(unsigned id)
{
    const std::size_t index = id - command_ids::ID_FILE_MRU_FIRST;
    if (index >= m_recentFiles->GetEntries().size())
        return;
    // A copy, because a reference into the list might not survive a change made to the list during
    // the open.
    const std::string path = m_recentFiles->GetEntries()[index];
    if (!OpenDocumentFile(path)) {
        // A file that no longer opens leaves the list.
        m_recentFiles->Remove(index);
        writeRecentFileList();
        if (m_mainWnd)
            m_mainWnd->OnUpdateFrameMenu();
    }
}

CWinApp::RecentFileWritesHeld::RecentFileWritesHeld(CWinApp& app) : m_app(app)
{
    // Holds are counted, so they may nest; the application is kept by reference and must outlive
    // each hold.
    ++m_app.m_recentWritesHeld;
}

CWinApp::RecentFileWritesHeld::~RecentFileWritesHeld()
{
    // The last hold to end writes the list once, and not at all when no write was asked for in the
    // meantime.
    if (--m_app.m_recentWritesHeld == 0 && m_app.m_recentListUnwritten)
        m_app.writeRecentFileList();
}

void CWinApp::writeRecentFileList()
{
    // Under a hold the request is just remembered: three files added during one hold lead to a
    // single write, with the list as it stands at the end.
    if (m_recentWritesHeld > 0) {
        m_recentListUnwritten = true;
        return;
    }
    m_recentListUnwritten = false;
    // One write of the settings file for the whole list.
    RegistryBatch batch;
    m_recentFiles->WriteList([this](const std::string& entry, const std::string& value) {
        WriteProfileString(CRecentFileList::kSection, entry.c_str(), value.c_str());
    });
}
