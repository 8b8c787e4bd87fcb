#pragma once
// CQuorinApp: the program's one application object. Its start-up road
// registers the document templates, starts the component runtime, makes the
// main frame, sets the working date, builds the strategy catalogue and opens
// the files that the settings and the command line name. It answers the
// program-wide questions (data directory, version, folders, lists) and owns
// the language switch and the help books.
#include "command_line.h"
#include "date.h"
#include "multi_doc_template.h"
#include "program_resources.h"
#include "qt_translations.h"
#include "win_app_host.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CMainFrame;
class CQuorinDoc;
class ZAppDocHost;
class ZAppScriptHost;
class ZAppStrategyHost;
class ZStrategyCatalog;

// What makes one document template: the document, its frame and its view.
// Each document type's subsystem supplies its own; a template whose parts
// are not supplied is not registered, so its files are not offered.
struct TemplateParts {
    CDocTemplate::DocumentFactory makeDocument;
    CMultiDocTemplate::FrameFactory makeFrame;
    CMultiDocTemplate::ViewFactory makeView;
};
using TemplateCatalog = std::map<unsigned, TemplateParts>;

// The language modes of the resources.
enum ZLanguage { kKeepLanguage = 1, kDutch = 2, kEnglish = 3 };

class CQuorinApp : public ZWinApp {
public:
    static constexpr int kVersion = 65;
    static constexpr int kVersionDate = 20070701;

    explicit CQuorinApp(TemplateCatalog templates = {});
    ~CQuorinApp() override;

    // The start-up road; commandLine is the program's whole command line,
    // its first argument the program itself. False ends the program with
    // ExitCode().
    bool InitInstance(const std::string& commandLine);
    int ExitCode() const { return m_exitCode; }

    CMainFrame* MainFrame() const { return m_mainFrame.get(); }

    // The path of name in the data directory.
    std::string GetDataPath(const std::string& name) const;
    // The data directory of this run: Data\Directory, or the folder the
    // command line named for this run only.
    std::string DataDirectory() const;
    std::string GetGraphFont() const;
    // Moves the Data\Directory setting, offering to copy the old folder's
    // files; false (with a message) when the copy failed or was refused.
    bool ChangeDataDirectory(const std::string& newDirectory);
    // 0 when the user declines to close the named open portfolios, else 1.
    int ClosePortfolios(const std::vector<std::string>& paths);

    void AddToRecentFileList(const std::string& path) override;

    // Reads the batch script at path (relative: in the data folder) and runs
    // it one line a second on the main frame's script timer.
    void LoadScript(const std::string& path);
    bool IsScriptRunning() const;

    // The first open price document, or null.
    CQuorinDoc* FirstPriceDocument() const;
    // The price-series template (10129), or null when it is not registered.
    CDocTemplate* PriceTemplate() const;

    // Language: the menu menuId in the current language; mode 2 or 3 switches first.
    std::optional<MenuNode> GetLanguageMenu(int mode, unsigned menuId);
    int LanguageMode() const { return m_languageMode; }
    LanguageResources& Resources() { return m_languageResources; }
    // A text with a Help button for the help file at helpId.
    void ShowHelpText(const std::string& text, int helpId);

    // Members other subsystems read and write directly.
    CDocTemplate* portfolioTemplate = nullptr;
    CDocTemplate* compareTemplate = nullptr;
    CDocTemplate* constructionTemplate = nullptr;
    CDocTemplate* moduleTemplate = nullptr;
    CDocTemplate* sectorTemplate = nullptr;
    ZDate workingDate;
    int suppressRecentFiles = 0;

    // The catalogue of the strategy folder set now: a folder set since the
    // last look (settings, configuration wizard) is scanned afresh.
    ZStrategyCatalog* StrategyCatalog();

protected:
    int GetVersion() override { return kVersion; }
    std::string GetDirectory(int index) override;
    int GetVersionDate() override { return kVersionDate; }
    void GetInfoList(int code, char* buffer, int size) override;
    void OnFileOpen() override;

private:
    void registerTemplates();
    void openSettingsFiles(const char* section);
    void enterDataDirectory();
    void runSwitches(const std::vector<CommandLineSwitch>& switches);
    void selectStock(const std::string& name);
    void showIntro();
    // Qt's texts, the components and the profile follow a switch to mode.
    void followLanguage(int mode);
    void onHelpBook(unsigned id);
    bool helpBookInstalled(unsigned id) const;

    std::string priceStockNames() const;

    TemplateCatalog m_templateParts;
    std::unique_ptr<ZAppDocHost> m_docHost;
    std::unique_ptr<ZAppStrategyHost> m_strategyHost;
    std::unique_ptr<CMainFrame> m_mainFrame;
    std::unique_ptr<ZStrategyCatalog> m_strategyCatalog;
    std::unique_ptr<ZAppScriptHost> m_scriptHost;
    LanguageResources m_languageResources;
    ZQtTranslations m_qtTranslations;
    int m_languageMode = kDutch;
    std::optional<std::string> m_runDataDirectory;
    bool m_loadPlugins = true;
    int m_exitCode = 0;
};

// The application object, or null before it exists.
CQuorinApp* GetQuorinApp();
