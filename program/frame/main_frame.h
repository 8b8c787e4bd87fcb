#pragma once
// CMainFrame: the program's main window. Besides the menu, toolbar and status
// bar it carries the date bar, which shows and steps the working date, and
// the statistics bar of the current stock. It owns the program's one-shot
// timers: deleting the closed strategy window's strategy, the next line of
// the batch script, and the delayed notice (hint 101) that the working date
// or the language changed.
#include "date.h"
#include "mdi_frame.h"
#include "stat_figures.h"

#include <QSize>
#include <QTimer>

#include <array>
#include <functional>
#include <optional>

class CDateBar;
class CQuorinApp;
class QLabel;
class ZStatBar;

class CMainFrame : public CMDIFrameWnd {
    Q_OBJECT
public:
    // Commands of the frame.
    static constexpr unsigned ID_PREVIOUS_DAY = 61191;
    static constexpr unsigned ID_NEXT_DAY = 61192;
    static constexpr unsigned ID_WORKING_DATE = 61195;
    static constexpr unsigned ID_SETTINGS = 32810;
    static constexpr unsigned ID_TOGGLE_DATEBAR = 32825;
    static constexpr unsigned ID_TOGGLE_STATBAR = 32838;
    static constexpr unsigned ID_CONFIG_WIZARD = 32837;

    enum TimerId { kTimerDeleteStrategy = 1, kTimerScriptLine = 2, kTimerBroadcast = 3 };
    static constexpr int kDateChangeDelayMs = 500;
    static constexpr int kLanguageChangeDelayMs = 1;
    static constexpr long kHintDateOrLanguage = 101;
    // The toolbar and the date bar: the program's bar buttons are 16 px.
    static constexpr QSize kBarIconSize{16, 16};

    explicit CMainFrame(CQuorinApp& app);

    // Shows date in the date bar and makes it the working date; unless
    // silent, every document hears of it once the changes have settled.
    void SetWorkingDate(const ZDate& date, bool silent);
    // < 0 the previous trading day, 0 the working-date dialog, > 0 the next.
    void StepWorkingDate(int direction);

    // The statistics bar for a stock (null: empty panes).
    void UpdateStatBar(const std::string& stockName, const ZDaySeries* closes);
    void ClearStatBar();
    // The statistics of the active window's stock; empty panes without one.
    void ShowActiveStatistics();
    void SetScriptText(const std::string& text);

    // The settings dialog of the settings component, over the program's
    // settings pages; nothing when the component cannot be created.
    void ShowSettings();

    // Switches the resources (modes 2, 3) and returns menu menuId in the
    // current language; the menu bar shows it unless mode is 1.
    std::optional<MenuNode> SwitchLanguage(int mode, unsigned menuId);

    // One-shot timers: starting a running one restarts it.
    void SetTimer(TimerId id, int milliseconds);
    void KillTimer(TimerId id);
    bool IsTimerActive(TimerId id) const;
    // What timer 2 runs: the batch script's next line.
    void SetScriptStep(std::function<void()> step) { m_scriptStep = std::move(step); }

    CDateBar* DateBar() const { return m_dateBar; }
    ZStatBar* StatBar() const { return m_statBar; }

private:
    void createToolBar();
    void createStatusBar();
    // Bar titles, tool tips and status texts from the current resources.
    void retranslateBars();
    // The same without the statistics bar.
    void retranslateFrameBars();
    void cascadeWindows();
    void mapCommands();
    void onTimer(TimerId id);
    void onSettings();
    void onConfigWizard();
    void placeFromProfile();
    // The date bar follows the working date; during long work a few times a second.
    void showWorkingDate();

    CQuorinApp& m_app;
    QToolBar* m_toolBar = nullptr;
    CDateBar* m_dateBar = nullptr;
    ZStatBar* m_statBar = nullptr;
    QLabel* m_scriptPane = nullptr;
    std::array<QTimer, 3> m_timers;
    QTimer m_dateTextTimer;
    std::function<void()> m_scriptStep;
};
