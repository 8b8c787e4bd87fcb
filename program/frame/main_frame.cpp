/*
 * Builds the main window's bars, maps its commands and keeps the working date, language and
 * statistics shown in step with the application object. A change of date or language updates the
 * frame at once, but reaches the documents' views through the broadcast timer, so that quick
 * changes lead to one update. Timer tasks are put off while long work runs. The constructor's
 * order matters: the bars must exist before their texts are set and before commands capture
 * pointers to them.
 */
#include "main_frame.h"

#include "busy_work.h"
#include "com_advise.h"
#include "com_ptr.h"
#include "conf_wiz.h"
#include "create_component.h"
#include "current_strategy.h"
#include "date_bar.h"
#include "date_input_dialog.h"
#include "dialog.h"
#include "document.h"
#include "interfaces/settings.h"
#include "language_texts.h"
#include "mdi_child.h"
#include "menu_builder.h"
#include "profile.h"
#include "program_resources.h"
#include "quorin_app.h"
#include "quorin_doc.h"
#include "resource_ids.h"
#include "settings_pages.h"
#include "stat_bar.h"
#include "strings_new_user.h"
#include "style_icon_engine.h"
#include "working_date.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QLabel>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>

#include <algorithm>
#include <filesystem>
#include <utility>

namespace {

constexpr unsigned kReadyString = 57345;

// Ties a menu command to a language and to the menu resource to load in it. The table has a row
// for each of the five menus in both languages.
struct LanguageCommand {
    unsigned command;
    int mode;
    unsigned menu;
};

constexpr LanguageCommand kLanguageCommands[] = {
    {res_ids::ID_ENGLISH_MAIN, kEnglish, res_ids::IDR_MAINFRAME},
    {res_ids::ID_ENGLISH_PRICE, kEnglish, res_ids::IDR_QUORINTYPE},
    {res_ids::ID_ENGLISH_PORTFOLIO, kEnglish, res_ids::IDR_PORTFOLIOTYPE},
    {res_ids::ID_ENGLISH_MODULE, kEnglish, res_ids::IDR_MODULETYPE},
    {res_ids::ID_ENGLISH_SECTOR, kEnglish, res_ids::IDR_SECTORTYPE},
    {res_ids::ID_DUTCH_MAIN, kDutch, res_ids::IDR_MAINFRAME},
    {res_ids::ID_DUTCH_PRICE, kDutch, res_ids::IDR_QUORINTYPE},
    {res_ids::ID_DUTCH_PORTFOLIO, kDutch, res_ids::IDR_PORTFOLIOTYPE},
    {res_ids::ID_DUTCH_MODULE, kDutch, res_ids::IDR_MODULETYPE},
    {res_ids::ID_DUTCH_SECTOR, kDutch, res_ids::IDR_SECTORTYPE},
};

// The application's help file beside the program.
std::string helpFilePath()
{
    // Only the extension changes: a program at /opt/quorin gives /opt/quorin.hlp.
    std::filesystem::path help = ZWinApp::ProgramPath();
    help.replace_extension(".hlp");
    return help.string();
}

}  // namespace

CMainFrame::CMainFrame(CQuorinApp& app) : m_app(app)
{
    setObjectName(QStringLiteral("frame_%1").arg(res_ids::IDR_MAINFRAME));
    // The start sets the menu, may switch its language and opens documents
    // before the frame shows: one build, for what shows first.
    HoldMenuUntilShown();
    // Timer ids start at 1 and the array at 0, so id 1 uses element 0; SetTimer, KillTimer and
    // IsTimerActive subtract the 1 again. Single shot means that a task which has to run again
    // must be restarted.
    for (std::size_t i = 0; i < m_timers.size(); ++i) {
        QTimer& timer = m_timers[i];
        timer.setSingleShot(true);
        const auto id = static_cast<TimerId>(i + 1);
        connect(&timer, &QTimer::timeout, this, [this, id] { onTimer(id); });
    }
    m_dateTextTimer.setSingleShot(true);
    // The date is read when the timer fires, not when it starts, so the latest of several changes
    // is shown.
    connect(&m_dateTextTimer, &QTimer::timeout, this, [this] {
        m_dateBar->SetDateText(QString::fromStdString(m_app.workingDate.Format()));
    });
    placeFromProfile();
    createToolBar();
    createStatusBar();
    // Needs the script pane that createStatusBar() has just made.
    SetScriptText({});
    m_dateBar = new CDateBar(*this);
    addToolBar(Qt::TopToolBarArea, m_dateBar);
    m_dateBar->SetDateText(QString::fromStdString(m_app.workingDate.Format()));
    // The statistics bar takes its texts as it is made.
    m_statBar = new ZStatBar(*this);
    retranslateFrameBars();
    mapCommands();
    // The statistics bar shows the stock of the active window, and nothing without one.
    connect(GetMDIClient(), &QMdiArea::subWindowActivated, this, [this] { ShowActiveStatistics(); });
}

void CMainFrame::placeFromProfile()
{
    // Only a stored type of 0 restores the saved position and size. The default of 3, like other
    // values, takes nine tenths of the free screen area: 1920 by 1040 gives 1728 by 936.
    if (GetProfileInt("LocSize", "M_type", 3) == 0) {
        setGeometry(GetProfileInt("LocSize", "M_left", 10), GetProfileInt("LocSize", "M_top", 10),
                    GetProfileInt("LocSize", "M_width", 500), GetProfileInt("LocSize", "M_height", 400));
    } else if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        resize(screen->availableGeometry().size() * 9 / 10);
    }
}

void CMainFrame::createToolBar()
{
    auto* toolBar = new QToolBar(this);
    toolBar->setObjectName(QStringLiteral("bar_%1").arg(res_ids::IDR_MAINFRAME));
    toolBar->setIconSize(kBarIconSize);
    // An id of 0 stands for a separator; the icon in that row is not used.
    const std::pair<unsigned, QStyle::StandardPixmap> buttons[] = {
        {command_ids::ID_FILE_NEW, QStyle::SP_FileIcon},
        {command_ids::ID_FILE_OPEN, QStyle::SP_DialogOpenButton},
        {command_ids::ID_FILE_SAVE, QStyle::SP_DialogSaveButton},
        {0, QStyle::SP_CustomBase},
        {command_ids::ID_APP_ABOUT, QStyle::SP_MessageBoxInformation},
        {command_ids::ID_CONTEXT_HELP, QStyle::SP_DialogHelpButton},
    };
    for (const auto& [id, icon] : buttons) {
        if (id == 0) {
            toolBar->addSeparator();
            continue;
        }
        QAction* action = toolBar->addAction(LazyStandardIcon(icon), QString());
        BindCommandAction(action, id);
    }
    addToolBar(Qt::TopToolBarArea, toolBar);
    SetMainToolBar(toolBar);
    m_toolBar = toolBar;
}

void CMainFrame::retranslateBars()
{
    retranslateFrameBars();
    m_statBar->Retranslate();
}

void CMainFrame::retranslateFrameBars()
{
    m_toolBar->setWindowTitle(QString::fromStdString(LoadResString(res_ids::IDS_TOOLBAR_TITLE)));
    m_dateBar->setWindowTitle(QString::fromStdString(LoadResString(res_ids::IDS_DATEBAR_TITLE)));
    for (QToolBar* bar : {m_toolBar, static_cast<QToolBar*>(m_dateBar)}) {
        for (QAction* action : bar->actions()) {
            // Actions without a command, for which the id is 0, keep their texts.
            if (const unsigned id = CommandIdOf(action))
                ApplyCommandTexts(*action, id);
        }
    }
    const QString dateTexts = QString::fromStdString(LoadResString(ID_WORKING_DATE));
    // The tool tip is the part after the line break. Without one, indexOf() gives -1, so the text
    // is taken from position 0, which is all of it.
    m_dateBar->SetDateToolTip(dateTexts.mid(dateTexts.indexOf('\n') + 1));
    statusBar()->showMessage(QString::fromStdString(LoadResString(kReadyString)));
}

void CMainFrame::createStatusBar()
{
    QStatusBar* bar = statusBar();
    m_scriptPane = new QLabel(bar);
    m_scriptPane->setObjectName(QStringLiteral("pane_%1").arg(res_ids::ID_SCRIPT_PANE));
    // Reserves the width of the resource text, so that shorter script texts do not make the pane
    // shrink.
    m_scriptPane->setMinimumWidth(
        m_scriptPane->fontMetrics().horizontalAdvance(QString::fromStdString(LoadResString(res_ids::ID_SCRIPT_PANE))));
    bar->addPermanentWidget(m_scriptPane);
}

void CMainFrame::mapCommands()
{
    // The sign picks the direction, and 0 asks the user for a date.
    MapCommand(ID_PREVIOUS_DAY, [this] { StepWorkingDate(-1); });
    MapCommand(ID_NEXT_DAY, [this] { StepWorkingDate(1); });
    MapCommand(ID_WORKING_DATE, [this] { StepWorkingDate(0); });
    MapCommand(ID_SETTINGS, [this] { onSettings(); });
    MapCommand(ID_CONFIG_WIZARD, [this] { onConfigWizard(); });

    // The lambdas copy the bar pointer, since the parameter is gone when a command runs. The check
    // mark is read from the bar itself, so it is also right after the bar was hidden in another
    // way.
    const auto mapToggle = [this](unsigned id, QToolBar* bar) {
        MapCommand(id, [bar] { bar->setVisible(!bar->isVisible()); });
        MapUpdateUI(id, [bar](CCmdUI* ui) { ui->SetCheck(bar->isVisible() ? 1 : 0); });
    };
    mapToggle(ID_TOGGLE_DATEBAR, m_dateBar);
    mapToggle(ID_TOGGLE_STATBAR, m_statBar);

    // Each handler holds its own copy of the table row.
    for (const LanguageCommand& language : kLanguageCommands)
        MapCommand(language.command, [this, language] { m_app.GetLanguageMenu(language.mode, language.menu); });

    MapCommand(ID_WINDOW_CASCADE, [this] { cascadeWindows(); });

    for (unsigned id : {command_ids::ID_HELP_INDEX, command_ids::ID_HELP, command_ids::ID_CONTEXT_HELP,
                        command_ids::ID_DEFAULT_HELP}) {
        // The four help commands all open help at context 0, and are greyed once HelpMissingTold()
        // is true.
        MapCommand(id, [this] { m_app.ShowHelp(0); });
        MapUpdateUI(id, [](CCmdUI* ui) { ui->Enable(!ZWinApp::HelpMissingTold()); });
    }
}

void CMainFrame::ShowSettings()
{
    ZComPtr<IUnknown> object;
    ZComPtr<ISettings> settings;
    // If the component cannot be created, no dialog appears and the caller simply carries on.
    if (FAILED(CreateComponent(CLSID_Prefserv, IID_ISettings, object.put(), settings.putVoid())))
        return;
    // The component asks the program for its lists through the sink.
    const ZAdvise sink = m_app.AdviseSink(object.get());
    // The pages are declared before the dialog opens, while the sink is alive; it lasts until this
    // method returns and is destroyed before the object it serves. The frame is cast to QWidget
    // first, so that the number can be turned back into a QWidget pointer whatever the frame's
    // other bases are.
    DeclareSettingsPages(*settings.get(),
                         SettingsContext{.helpFile = helpFilePath(),
                                         .baseFolder = QDir::homePath().toStdString(),
                                         .mainWindow = reinterpret_cast<std::intptr_t>(static_cast<QWidget*>(this)),
                                         .languageText = LanguageText,
                                         .fontHeight = fontMetrics().height()});
    settings->ShowDialog();
}

void CMainFrame::onSettings()
{
    // ShowSettings() reports no result, so everything below runs even when the user cancelled.
    ShowSettings();
    const auto prices = m_app.GetOpenDocuments("CQuorinDoc");
    // The static cast relies on the class name passed to GetOpenDocuments(). Price documents are
    // notified first; the views of the open documents then follow with the settings hint.
    for (int i = 0; i < prices->GetSize(); ++i)
        static_cast<CQuorinDoc*>(prices->GetAt(i))->NotifyChanged(nullptr, true);
    constexpr long kHintSettingsChanged = 2;
    const auto documents = m_app.GetOpenDocuments(nullptr);
    for (int i = 0; i < documents->GetSize(); ++i)
        documents->GetAt(i)->UpdateAllViews(nullptr, kHintSettingsChanged);
}

void CMainFrame::onConfigWizard()
{
    ZConfWizHost host{
        .changeDataDirectory = [this](const std::string& folder) { return m_app.ChangeDataDirectory(folder); },
        .enterDataFolder = [this](const std::string& folder) { m_app.SetDocumentFolder(folder); },
        // The settings dialog opens once the wizard has closed.
        .showSettings = [this] { QTimer::singleShot(0, this, [this] { ExecuteCommand(ID_SETTINGS); }); },
        .programFolder = ProgramFolder(),
        .helpFile = helpFilePath(),
        .dataFolderInUse = m_app.DataDirectory(),
    };
    // The host is moved into the wizard and must not be used after this line.
    ZConfWiz wizard(std::move(host), this);
    wizard.DoModal();
}

void CMainFrame::cascadeWindows()
{
    // Each window keeps at least two thirds of the workspace, so its list and
    // chart stay readable; the title bars step down and to the right.
    const QList<QMdiSubWindow*> windows = GetMDIClient()->subWindowList();
    const QSize area = GetMDIClient()->viewport()->size();
    const int step = style()->pixelMetric(QStyle::PM_TitleBarHeight) + 4;
    const auto steps = static_cast<int>(windows.size()) - 1;
    // With an area of 1200 by 900, a step of 28 and 4 windows, the size is 1116 by 816, leaving 84
    // for three steps. With 20 windows the two-thirds floor applies: 800 by 600.
    const QSize size(std::max(area.width() * 2 / 3, area.width() - steps * step),
                     std::max(area.height() * 2 / 3, area.height() - steps * step));
    // Counts the positions that fit before the cascade starts again at the top left. For 20
    // windows in the example, 300 / 28 + 1 gives 11, so the twelfth window is back at offset 0.
    // The lower limit of 1 keeps the modulo below valid.
    const int room = std::max(1, std::min(area.width() - size.width(), area.height() - size.height()) / step + 1);
    for (int i = 0; i < windows.size(); ++i) {
        QMdiSubWindow* window = windows[i];
        // A maximised or minimised window is restored first, so that the new geometry applies to
        // its normal state.
        window->showNormal();
        const int offset = (i % room) * step;
        window->setGeometry(QRect(QPoint(offset, offset), size));
        window->raise();
    }
    // The loop leaves the last window on top, so the active one is raised once more.
    if (QMdiSubWindow* active = GetMDIClient()->activeSubWindow())
        active->raise();
}

void CMainFrame::SetWorkingDate(const ZDate& date, bool silent)
{
    // Compared before the assignment below, which would make the two equal.
    const bool changed = !(m_app.workingDate == date);
    m_app.workingDate = date;
    showWorkingDate();
    if (!changed)
        return;
    // Each change restarts the wait: stepping quickly through five days updates the views once,
    // after the last step. A silent change also cancels a broadcast that was still pending, and
    // starts none.
    KillTimer(kTimerBroadcast);
    if (!silent)
        SetTimer(kTimerBroadcast, kDateChangeDelayMs);
}

void CMainFrame::showWorkingDate()
{
    // An import moves the date on every line: painting each would cost more
    // than the import itself.
    constexpr int kBusyRefreshMs = 250;
    if (!BusyWork::Active()) {
        // Outside long work the text is written at once, and a delayed refresh has nothing left to
        // do.
        m_dateTextTimer.stop();
        // While busy, a running timer is not restarted; otherwise a steady stream of dates would
        // keep pushing the refresh back. The text thus changes at most about four times a second.
        m_dateBar->SetDateText(QString::fromStdString(m_app.workingDate.Format()));
    } else if (!m_dateTextTimer.isActive()) {
        m_dateTextTimer.start(kBusyRefreshMs);
    }
}

void CMainFrame::StepWorkingDate(int direction)
{
    // A copy, so that the dialog edits this one and Cancel leaves the working date alone.
    ZDate date = m_app.workingDate;
    if (direction < 0) {
        SetWorkingDate(PreviousTradingDay(date), false);
    } else if (direction > 0) {
        SetWorkingDate(NextTradingDay(date), false);
    } else {
        const std::string caption = LoadResString(res_ids::IDS_WORKING_DATE);
        ZDateInput dialog(caption.c_str(), &date, true, this);
        // DoModal() returns 0 for OK and 1 for Cancel.
        if (dialog.DoModal() == 0)
            SetWorkingDate(date, false);
    }
}

void CMainFrame::UpdateStatBar(const std::string& stockName, const ZDaySeries* closes)
{
    // A null series means there is nothing to show, so the name is dropped too.
    if (!closes) {
        ClearStatBar();
        return;
    }
    m_statBar->SetTexts(ComputeStatTexts(stockName, *closes, ZCalendar::Today(), m_statBar->Labels()));
}

void CMainFrame::ShowActiveStatistics()
{
    const CMDIChildWnd* child = MDIGetActive();
    // Each link may be missing: no window, a document of another kind, no current stock, or a
    // stock without prices. All of these lead to an empty bar.
    const auto* prices = child ? dynamic_cast<const CQuorinDoc*>(child->GetActiveDocument()) : nullptr;
    const ZStock* stock = prices ? prices->currentStock : nullptr;
    if (stock && stock->prices)
        UpdateStatBar(stock->name, stock->prices.get());
    else
        ClearStatBar();
}

void CMainFrame::ClearStatBar()
{
    m_statBar->SetTexts({});
}

void CMainFrame::SetScriptText(const std::string& text)
{
    m_scriptPane->setText(QString::fromStdString(text));
}

// Switches the resources when a language is given and returns the requested menu in the language
// then in use. With kKeepLanguage it only loads the menu and leaves the frame untouched. The
// result is empty when there is no resource module.
std::optional<MenuNode> CMainFrame::SwitchLanguage(int mode, unsigned menuId)
{
    if (mode == kDutch) {
        m_app.Resources().UseDutch();
    } else if (mode == kEnglish) {
        m_app.Resources().UseEnglish();
    }
    const ResourceModule* resources = GetResourceModule();
    // Loaded after the switch, so it is in the new language; it doubles as the result when the
    // main menu was asked for.
    std::optional<MenuNode> mainMenu = resources ? resources->LoadMenu(res_ids::IDR_MAINFRAME) : std::nullopt;
    std::optional<MenuNode> result =
        menuId == res_ids::IDR_MAINFRAME || !resources ? mainMenu : resources->LoadMenu(menuId);
    if (mode != kKeepLanguage) {
        // The default menu is replaced before the frame menu is rebuilt, so that the rebuild does
        // not pick up the old language.
        SetDefaultMenu(mainMenu);
        // The active window's menu comes from the resources that are now current.
        OnUpdateFrameMenu();
        retranslateBars();
        ShowActiveStatistics();
        // Shares the date's timer, so a date change and a language switch close together reach the
        // views in one update.
        SetTimer(kTimerBroadcast, kLanguageChangeDelayMs);
    }
    return result;
}

void CMainFrame::SetTimer(TimerId id, int milliseconds)
{
    // Starting a running timer begins its wait anew. An id outside the array makes at() throw.
    m_timers.at(static_cast<std::size_t>(id - 1)).start(milliseconds);
}

void CMainFrame::KillTimer(TimerId id)
{
    m_timers.at(static_cast<std::size_t>(id - 1)).stop();
}

bool CMainFrame::IsTimerActive(TimerId id) const
{
    return m_timers.at(static_cast<std::size_t>(id - 1)).isActive();
}

void CMainFrame::onTimer(TimerId id)
{
    // Long work keeps its data: the timer's task waits until it has ended. A
    // script line also waits for an open modal dialog, which may be editing
    // the document the line would import into or save; not for one the
    // script ends itself (the optimisation its /OPT started).
    const QWidget* modal = QApplication::activeModalWidget();
    if (BusyWork::Active() || (id == kTimerScriptLine && modal && !ZDialog::ScriptEndsIt(modal))) {
        constexpr int kRetryMs = 200;
        // The timer has already fired and will not repeat, so it is started again; the task is
        // tried every 200 ms until nothing blocks it.
        SetTimer(id, kRetryMs);
        return;
    }
    switch (id) {
    case kTimerDeleteStrategy:
        DeleteCurrentStrategy();
        break;
    case kTimerScriptLine:
        // The step may be unset, and calling an empty std::function would throw.
        if (m_scriptStep)
            m_scriptStep();
        break;
    case kTimerBroadcast: {
        // The list is fetched when the timer fires, so it holds the documents open now rather than
        // those open when the change was made.
        const auto documents = m_app.GetOpenDocuments(nullptr);
        for (int i = 0; i < documents->GetSize(); ++i)
            documents->GetAt(i)->UpdateAllViews(nullptr, kHintDateOrLanguage);
        break;
    }
    }
}
