#pragma once
// The application base: the document templates, opening files by type, the
// recent-file list, the end of the command route, and the user side of
// documents (save questions, file names, error messages).
#include "command_ids.h"
#include "document.h"
#include "recent_file_list.h"

#include <memory>
#include <string>
#include <vector>

class CDocTemplate;
class CMDIFrameWnd;

class CWinApp : public CCmdTarget, public DocumentHost {
public:
    explicit CWinApp(std::string appName);
    ~CWinApp() override;

    const std::string& GetAppName() const { return m_appName; }
    CMDIFrameWnd* GetMainWnd() const { return m_mainWnd; }
    void SetMainWnd(CMDIFrameWnd* frame) { m_mainWnd = frame; }

    // The folder that relative document names and an untitled document's
    // save dialog start from (the data folder), so nothing depends on the
    // process's working directory; empty: the working directory.
    void SetDocumentFolder(std::string folder) { m_documentFolder = std::move(folder); }
    const std::string& GetDocumentFolder() const { return m_documentFolder; }

    CDocTemplate* AddDocTemplate(std::unique_ptr<CDocTemplate> docTemplate);
    std::vector<CDocTemplate*> GetDocTemplates() const;

    // Opens path with the template of its extension, or brings its window
    // forward when it is open already. One leading double quote is ignored and
    // the name ends before its last double quote, so quoted names open.
    virtual CDocument* OpenDocumentFile(const std::string& path);

    // Reads the recent-file list of count entries from the profile
    // (section "Recent File List", entries File1..FileN).
    void LoadStdProfileSettings(int recentFileCount);
    CRecentFileList* GetRecentFileList() const { return m_recentFiles.get(); }
    void AddToRecentFileList(const std::string& path) override;

    // While one lives, the recent-file list is written once, as it stands when
    // the last one ends: opening several files (as a start does) then costs
    // one settings write, or none when the list ends as it was stored.
    class RecentFileWritesHeld {
    public:
        explicit RecentFileWritesHeld(CWinApp& app);
        ~RecentFileWritesHeld();
        RecentFileWritesHeld(const RecentFileWritesHeld&) = delete;
        RecentFileWritesHeld& operator=(const RecentFileWritesHeld&) = delete;

    private:
        CWinApp& m_app;
    };

    bool SaveAllModified();
    void CloseAllDocuments();

    SaveAnswer AskToSave(const std::string& question) override;
    std::string PromptSavePath(CDocument& doc) override;
    void ReportError(const std::string& message) override;

protected:
    virtual void OnFileNew();
    virtual void OnFileOpen();
    virtual void OnAppExit();
    // The template for File New when several offer a new-document name; null cancels.
    virtual CDocTemplate* ChooseNewDocTemplate(const std::vector<CDocTemplate*>& choices);

private:
    void openRecentFile(unsigned id);
    void writeRecentFileList();

    std::string m_appName;
    std::string m_documentFolder;
    CMDIFrameWnd* m_mainWnd = nullptr;
    std::vector<std::unique_ptr<CDocTemplate>> m_templates;
    std::unique_ptr<CRecentFileList> m_recentFiles;
    int m_recentWritesHeld = 0;
    bool m_recentListUnwritten = false;
};

// The one application object, or null before it exists.
CWinApp* AfxGetApp();
