/*
 * Carries the application from start to shutdown and answers questions other subsystems ask it.
 * The constructor publishes the object and builds the hosts; InitInstance then needs the settings,
 * the component runtime and the main frame in that order before any document opens. Files come
 * first from the settings, then from the command line's switches. The data folder decides how
 * relative names resolve and which strategies are found, so it is taken from the switches early.
 * Language changes pass through one routine that also stores the choice.
 */
#include "quorin_app.h"

#include "app_doc_host.h"
#include "app_script_host.h"
#include "app_strategy_host.h"
#include "com_runtime.h"
#include "file_utils.h"
#include "help_show_dialog.h"
#include "intro_dialog.h"
#include "log_file.h"
#include "main_frame.h"
#include "message_box.h"
#include "profile.h"
#include "program_resources.h"
#include "quorin_doc.h"
#include "registry_helpers.h"
#include "resource_ids.h"
#include "strings_new_user.h"
#include "strategy_catalog.h"
#include "working_date.h"

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QTimer>

#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>

namespace {

// Set by the constructor and cleared by the destructor, so it is null outside the life of the
// application object.
CQuorinApp* g_quorinApp = nullptr;

// The templates in the order of registration; GetOpenDocuments lists documents in this order.
constexpr unsigned kTemplateOrder[] = {
    res_ids::IDR_PORTFOLIOTYPE, res_ids::IDR_QUORINTYPE, res_ids::IDR_COMPARETYPE,
    res_ids::IDR_CONSTRUCTIONTYPE, res_ids::IDR_MODULETYPE, res_ids::IDR_SECTORTYPE,
};

// Ties a menu command to a file that is looked up in ProgramFolder().
struct HelpBook {
    unsigned command;
    const char* file;
};
// This table drives the command mapping, the check for an installed book and the opening of it, so
// a new row is enough to add a book.
constexpr HelpBook kHelpBooks[] = {
    {32922, "SnelStart.hlp"}, {32923, "Adviezen.hlp"},     {32949, "Sectoren.hlp"},
    {32924, "Instellingen.hlp"}, {32925, "Koersbeheer.hlp"}, {32971, "Portefeuille.chm"},
};

}  // namespace

CQuorinApp* GetQuorinApp()
{
    return g_quorinApp;
}

CQuorinApp::CQuorinApp(TemplateCatalog templates) : ZWinApp("Quorin"), m_templateParts(std::move(templates))
{
    // From here on GetQuorinApp() finds this object, although the hosts below are not built yet.
    g_quorinApp = this;
    m_docHost = std::make_unique<ZAppDocHost>(*this);
    m_strategyHost = std::make_unique<ZAppStrategyHost>(*this);
    ZCalendar::Init();
    ZCalendar::StartRollover(true);
    workingDate.SetToday();
    m_languageResources.UseDutch();
    // Each handler keeps its own copy of the command number and looks the book up in the table
    // when it runs.
    for (const HelpBook& book : kHelpBooks) {
        MapCommand(book.command, [this, id = book.command] { onHelpBook(id); });
        // Until HelpMissingTold() is true a book stays enabled even when its file is absent; after
        // that, only installed books are enabled.
        MapUpdateUI(book.command,
                    [this, id = book.command](CCmdUI* ui) { ui->Enable(!HelpMissingTold() || helpBookInstalled(id)); });
    }
}

CQuorinApp::~CQuorinApp()
{
    // The order matters: the script host goes first because it works on the documents and the
    // frame, the documents close while the frame and their host still exist, and the main window
    // pointer is cleared before the frame it points to is destroyed.
    m_scriptHost.reset();
    CloseAllDocuments();
    SetMainWnd(nullptr);
    m_mainFrame.reset();
    m_docHost.reset();
    // The thread ends with the application, before the clock it waits on goes.
    ZCalendar::StopRollover();
    // Another application object may have registered itself since; its pointer is left alone.
    if (g_quorinApp == this)
        g_quorinApp = nullptr;
}

bool CQuorinApp::InitInstance(const std::string& commandLine)
{
    SetRegistryKey("Vendrel");
    SetProfileName("Quorin");
    // MruCount is read as text, and atoi turns text that is not a number into 0.
    LoadStdProfileSettings(std::atoi(GetProfileString("General", "MruCount", "4").c_str()));
    registerTemplates();
    // A failure here ends the start before a main frame exists; ExitCode() then gives -1.
    if (InitCom() != 0) {
        m_exitCode = -1;
        return false;
    }
    RegisterBundledServers(ProgramFolder());

    // The program's own icon on the main window, the document windows and their dialogs.
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/quorin/quorin.png")));
    m_mainFrame = std::make_unique<CMainFrame>(*this);
    SetMainWnd(m_mainFrame.get());
    // A box raised before the main window shows would end up behind it, unseen.
    DeferredAlerts startupAlerts;
    m_mainFrame->SetDefaultMenu(GetResourceModule()->LoadMenu(res_ids::IDR_MAINFRAME));
    m_mainFrame->OnUpdateFrameMenu();
    // The language the user chose last time; Dutch the first time.
    if (GetProfileInt("General", "Language", kDutch) == kEnglish) {
        // Called for its effects, not for the menu it returns: it records the mode, stores the
        // choice and switches the frame.
        GetLanguageMenu(kEnglish, res_ids::IDR_MAINFRAME);
        // No window is open yet to follow the switch: the ones opened below
        // start in English, and a late broadcast would only bring them forward.
        m_mainFrame->KillTimer(CMainFrame::kTimerBroadcast);
    } else {
        // The resources and m_languageMode are already Dutch from construction, so only the
        // components and Qt's own texts still have to follow.
        followLanguage(kDutch);
    }
    m_mainFrame->OnUpdateFrameTitle();
    m_mainFrame->DragAcceptFiles(true);

    // The constructor set the date to today; it moves back here when today is not a trading day.
    m_mainFrame->SetWorkingDate(TradingDayAtOrBefore(workingDate), true);

    const std::vector<std::string> arguments = SplitCommandLine(commandLine);
    const std::vector<CommandLineSwitch> switches = ParseSwitches(arguments);
    // These two switches are read ahead of the rest because the catalogue built below depends on
    // both. When the data directory is named more than once, the last one counts.
    for (const CommandLineSwitch& option : switches) {
        if (option.kind == CommandLineSwitch::Kind::DataDirectory)
            m_runDataDirectory = option.files.front();
        if (option.kind == CommandLineSwitch::Kind::NoPlugins)
            m_loadPlugins = false;
    }
    m_strategyCatalog = ZStrategyCatalog::ForStartUp(DataDirectory(), m_loadPlugins);

    // Each file the start opens moves up the recent-file list; it is stored once.
    const RecentFileWritesHeld recentFilesStoredOnce(*this);
    // Each also activates its window: the menu bar is built once, for the last.
    std::optional<CMDIFrameWnd::MenuUpdatesHeld> menuBuiltOnce(std::in_place, *m_mainFrame);

    bool openPlainArgument = false;
    // State 0 opens the last used file, 1 the file named on the command line, 2 a fixed file from
    // the settings; another value opens nothing.
    if (GetProfileInt("General", "Autoload", 0) != 0) {
        switch (GetProfileInt("General", "State", 0)) {
        case 0:
            OpenDocumentFile(GetProfileString("General", "LastUsed", ""));
            break;
        case 1:
            // Only noted here: the argument is opened after enterDataDirectory, so that a relative
            // name resolves against the data folder.
            openPlainArgument = true;
            break;
        case 2:
            OpenDocumentFile(GetProfileString("General", "Filename", ""));
            break;
        default:
            break;
        }
    }
    enterDataDirectory();
    // The first element is the program itself, so a plain argument needs at least two.
    if (openPlainArgument && arguments.size() >= 2)
        OpenDocumentFile(arguments[1]);
    // Must follow the opening of the files above: selectStock does nothing without a price
    // document.
    if (const std::string stock = GetProfileString("General", "StartStock", ""); !stock.empty())
        selectStock(stock);
    openSettingsFiles("Depot");
    openSettingsFiles("Module");

    // 1 is minimised and 2 maximised; any other value, including the default 3, shows the window
    // normally.
    switch (GetProfileInt("LocSize", "M_type", 3)) {
    case 1:
        m_mainFrame->showMinimized();
        break;
    case 2:
        m_mainFrame->showMaximized();
        break;
    default:
        m_mainFrame->show();
        break;
    }
    // The zero timer leaves each box to the event loop, so this loop does not stop at the first
    // one. The frame is the timer's context: if it is destroyed first, the box is dropped.
    for (const DeferredAlerts::Kept& kept : startupAlerts.Release()) {
        QTimer::singleShot(0, m_mainFrame.get(),
                           [kept] { ShowMessageBox(MessageBoxKind::Alert, kept.caption, kept.text); });
    }
    runSwitches(switches);
    // Ends the hold before the introduction can open, rather than when this method returns.
    menuBuiltOnce.reset();
    // An unattended run does not wait for the introduction.
    if (GetProfileInt("Settings", "SuppressIntro", 0) == 0 && FirstPriceDocument() && !IsScriptRunning())
        showIntro();
    return true;
}

// The members array runs parallel to kTemplateOrder, so a change to one needs the same change at
// the same position in the other. The price template has no member, hence the nullptr;
// PriceTemplate() finds it by its resource id.
void CQuorinApp::registerTemplates()
{
    CDocTemplate** members[] = {&portfolioTemplate, nullptr, &compareTemplate, &constructionTemplate, &moduleTemplate,
                                &sectorTemplate};
    for (std::size_t i = 0; i < std::size(kTemplateOrder); ++i) {
        const auto parts = m_templateParts.find(kTemplateOrder[i]);
        if (parts == m_templateParts.end())
            continue;
        // The application owns the template; the members receive plain pointers that must not be
        // deleted.
        CDocTemplate* docTemplate = AddDocTemplate(std::make_unique<CMultiDocTemplate>(
            kTemplateOrder[i], parts->second.makeDocument, parts->second.makeFrame, parts->second.makeView));
        if (members[i])
            *members[i] = docTemplate;
    }
}

// Opens the section's file only when its Autoload is non-zero and a file name is set.
void CQuorinApp::openSettingsFiles(const char* section)
{
    const std::string file = GetProfileString(section, "Filename", "");
    if (GetProfileInt(section, "Autoload", 0) != 0 && !file.empty())
        OpenDocumentFile(file);
}

// A missing folder does not stop the start: it is logged and reported, and the document folder
// stays as it was.
void CQuorinApp::enterDataDirectory()
{
    // Relative names resolve against the data folder; the process's working
    // directory stays as it was, so no result depends on it.
    const std::string folder = DataDirectory();
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) {
        // A path that exists but is not a folder leaves error clear; the log then gives the text
        // of ENOENT.
        Log("Data folder %s: %s", folder.c_str(), (error ? error.message() : std::strerror(ENOENT)).c_str());
        Alert("%s", FormatResourceMessage(LoadResString(res_ids::IDS_DATA_FOLDER_MISSING), {folder}).c_str());
        return;
    }
    SetDocumentFolder(folder);
}

// Switches take effect in command-line order, so a stock is selected in a price file that an
// earlier switch opened.
void CQuorinApp::runSwitches(const std::vector<CommandLineSwitch>& switches)
{
    using Kind = CommandLineSwitch::Kind;
    for (const CommandLineSwitch& option : switches) {
        switch (option.kind) {
        case Kind::Idle:
            // 19 is the lowest scheduling priority, and the 0 before it means this process. It is
            // not raised again here.
            setpriority(PRIO_PROCESS, 0, 19);
            break;
        case Kind::OpenFiles:
            for (const std::string& file : option.files)
                OpenDocumentFile(file);
            break;
        case Kind::Script:
            // This only starts the script. Its lines run later on the frame's timer, so the
            // switches after this one are carried out first.
            LoadScript(option.files.front());
            break;
        case Kind::SelectStock:
            selectStock(option.files.front());
            break;
        case Kind::DataDirectory:
        case Kind::NoPlugins:
            break;  // taken before the data directory was entered
        }
    }
}

// Without a main frame there is no timer to run lines on, so the call is ignored. The host is made
// at the first script and reused for later ones.
void CQuorinApp::LoadScript(const std::string& path)
{
    if (!m_mainFrame)
        return;
    if (!m_scriptHost)
        m_scriptHost = std::make_unique<ZAppScriptHost>(*this);
    m_scriptHost->LoadScript(path);
}

bool CQuorinApp::IsScriptRunning() const
{
    return m_scriptHost && m_scriptHost->IsRunning();
}

void CQuorinApp::showIntro()
{
    // The introduction points to price updates and the quick-start book; while
    // neither is there, it has nothing to offer.
    const auto available = [this](unsigned command) {
        // The file itself is checked, because the command's update handler also reports an absent
        // book as enabled until HelpMissingTold() is true.
        if (command == ZDlgIntro::kQuickStartCommand)
            return helpBookInstalled(command);
        return m_mainFrame->QueryCommandUI(command).IsEnabled();
    };
    if (!available(ZDlgIntro::kUpdatePricesCommand) && !available(ZDlgIntro::kQuickStartCommand))
        return;
    ZDlgIntro intro(m_mainFrame.get(), available);
    intro.DoModal();
    // The chosen command runs once start-up has finished.
    if (const unsigned command = intro.ChosenCommand())
        QTimer::singleShot(0, m_mainFrame.get(), [frame = m_mainFrame.get(), command] { frame->ExecuteCommand(command); });
}

// The command line's folder wins over the stored setting, and the home folder serves when no
// setting can be read. Whether the folder exists is not checked here.
std::string CQuorinApp::DataDirectory() const
{
    if (m_runDataDirectory)
        return *m_runDataDirectory;
    std::string folder;
    if (RegReadString("Quorin", "Data", "Directory", &folder) != 0)
        folder = QDir::homePath().toStdString();
    return folder;
}

// A changed strategy folder replaces the catalogue and destroys the old one, so callers should ask
// again rather than keep the pointer. It is null before InitInstance has built it, and without
// plugins the folder is not compared.
ZStrategyCatalog* CQuorinApp::StrategyCatalog()
{
    if (m_strategyCatalog && m_loadPlugins && StrategyDirectory(DataDirectory()) != m_strategyCatalog->Directory())
        m_strategyCatalog = ZStrategyCatalog::ForStartUp(DataDirectory(), m_loadPlugins);
    return m_strategyCatalog.get();
}

// With folder /home/data, sample.qrd gives /home/data/sample.qrd; an empty name gives the folder
// with its closing slash, which GetDirectory(0) relies on.
std::string CQuorinApp::GetDataPath(const std::string& name) const
{
    std::string folder = DataDirectory();
    if (!folder.ends_with('/'))
        folder += '/';
    return folder + name;
}

std::string CQuorinApp::GetGraphFont() const
{
    return GetProfileString("Graph", "Font", "");
}

std::string CQuorinApp::GetDirectory(int index)
{
    std::string folder;
    if (index == 0)
        folder = GetDataPath("");
    else if (index == 1)
        folder = StrategyDirectory(DataDirectory()).string();
    if (!folder.ends_with('/'))
        folder += '/';
    return folder;
}

// While suppressRecentFiles is non-zero, opened files leave the list untouched.
void CQuorinApp::AddToRecentFileList(const std::string& path)
{
    if (suppressRecentFiles == 0)
        ZWinApp::AddToRecentFileList(path);
}

CDocTemplate* CQuorinApp::PriceTemplate() const
{
    for (CDocTemplate* docTemplate : GetDocTemplates()) {
        if (docTemplate->GetResourceID() == res_ids::IDR_QUORINTYPE)
            return docTemplate;
    }
    return nullptr;
}

CQuorinDoc* CQuorinApp::FirstPriceDocument() const
{
    const CDocTemplate* prices = PriceTemplate();
    const std::vector<CDocument*> documents = prices ? prices->GetDocuments() : std::vector<CDocument*>();
    // Null as well when the first document is not a CQuorinDoc.
    return documents.empty() ? nullptr : dynamic_cast<CQuorinDoc*>(documents.front());
}

// Without a price document this does nothing. A name that FindStock does not know still reaches
// SelectStock, since null differs from the current stock.
void CQuorinApp::selectStock(const std::string& name)
{
    CQuorinDoc* prices = FirstPriceDocument();
    // The file may have opened on that very stock, the one last used in it:
    // its window already shows it.
    if (prices && (!prices->currentStock || prices->FindStock(name) != prices->currentStock))
        prices->SelectStock(name);
}

// Joins the names of the first open price document with a bar, as in AAA|BBB; empty when no such
// document is open.
std::string CQuorinApp::priceStockNames() const
{
    const auto documents = GetOpenDocuments("CQuorinDoc");
    const auto* prices = documents->GetSize() > 0 ? static_cast<const CQuorinDoc*>(documents->GetAt(0)) : nullptr;
    std::string names;
    if (!prices)
        return names;
    ZListIter<ZStock> stocks(prices->stocks.get());
    for (const ZStock* stock = stocks.First(); stock; stock = stocks.Next()) {
        if (!names.empty())
            names += '|';
        names += stock->name;
    }
    return names;
}

// Mode 0 keeps the current language. Before the main frame exists a mode is only remembered, not
// stored in the profile, and the menu comes straight from the resource module, or is nullopt
// without one.
std::optional<MenuNode> CQuorinApp::GetLanguageMenu(int mode, unsigned menuId)
{
    if (mode != 0)
        m_languageMode = mode;
    if (!m_mainFrame)
        return GetResourceModule() ? GetResourceModule()->LoadMenu(menuId) : std::nullopt;
    if (mode == kDutch || mode == kEnglish)
        followLanguage(mode);
    return m_mainFrame->SwitchLanguage(m_languageMode, menuId);
}

// Any mode but English is treated as Dutch, so callers pass just those two. When Qt's Dutch texts
// are not installed UseDutch returns false; that is ignored and the switch goes on.
void CQuorinApp::followLanguage(int mode)
{
    // The choice is the user's: the next start begins in it.
    WriteProfileInt("General", "Language", mode);
    SetComponentLanguage(mode == kEnglish ? kLanguageEnglish : kLanguageDutch);
    if (mode == kEnglish)
        m_qtTranslations.UseEnglish();
    else
        m_qtTranslations.UseDutch();
}

void CQuorinApp::ShowHelpText(const std::string& text, int helpId)
{
    ZHelpShow(text, helpId, m_mainFrame.get()).DoModal();
}

// An unknown id gives false, and so does a file system error, because the error_code overload does
// not throw.
bool CQuorinApp::helpBookInstalled(unsigned id) const
{
    std::error_code error;
    for (const HelpBook& book : kHelpBooks) {
        if (book.command == id)
            return std::filesystem::is_regular_file(ProgramFolder() / book.file, error);
    }
    return false;
}

// Passes the path on without checking the file, since the menu can offer a book that is not
// installed.
void CQuorinApp::onHelpBook(unsigned id)
{
    for (const HelpBook& book : kHelpBooks) {
        if (book.command == id)
            OpenHelpFile((ProgramFolder() / book.file).string());
    }
}
