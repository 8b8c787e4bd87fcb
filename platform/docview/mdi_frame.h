#pragma once
// The main MDI frame: the menu bar of the active document window (or its own
// default menu), the routing of every command (active child frame with its
// view and document, then this frame, then the application) and the
// enabling of menu items and tool buttons before they show.
#include "cmd_target.h"
#include "mdi_child.h"
#include "resource_module.h"

#include <QMainWindow>
#include <QPointer>

#include <optional>

class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QToolBar;
class QWindow;

class CMDIFrameWnd : public QMainWindow, public CCmdTarget {
    Q_OBJECT
public:
    // Commands the frame handles itself.
    static constexpr unsigned ID_WINDOW_NEW = 57648;
    static constexpr unsigned ID_WINDOW_ARRANGE = 57649;
    static constexpr unsigned ID_WINDOW_CASCADE = 57650;
    static constexpr unsigned ID_WINDOW_TILE_HORZ = 57651;
    static constexpr unsigned ID_VIEW_TOOLBAR = 59392;
    static constexpr unsigned ID_VIEW_STATUS_BAR = 59393;
    // The document windows listed at the end of the window menu.
    static constexpr unsigned ID_FIRST_MDICHILD = 65280;

    explicit CMDIFrameWnd(QWidget* parent = nullptr);
    ~CMDIFrameWnd() override;

    QMdiArea* GetMDIClient() const { return m_mdiArea; }
    CMDIChildWnd* MDIGetActive() const;
    void AddChildFrame(CMDIChildWnd* child);

    // The menu shown while no document window is active.
    void SetDefaultMenu(std::optional<MenuNode> menu);
    const std::optional<MenuNode>& GetDefaultMenu() const { return m_defaultMenu; }
    // Rebuilds the menu bar for the active window from the current resources.
    void OnUpdateFrameMenu();
    // While one lives, rebuilds of the menu bar wait; the last to end makes
    // the one rebuild asked for meanwhile. Opening several files in a row,
    // each activating its window and joining the recent files, builds the bar once.
    class MenuUpdatesHeld {
    public:
        explicit MenuUpdatesHeld(CMDIFrameWnd& frame);
        ~MenuUpdatesHeld();
        MenuUpdatesHeld(const MenuUpdatesHeld&) = delete;
        MenuUpdatesHeld& operator=(const MenuUpdatesHeld&) = delete;

    private:
        CMDIFrameWnd& m_frame;
    };
    // Rebuilds of the menu bar wait until the frame first shows; for a frame
    // whose menu changes several times before (language, opened documents).
    void HoldMenuUntilShown();
    // "<application> - <active document>".
    void OnUpdateFrameTitle();

    // A top-level window of the program (not a document window) that stays
    // above this frame and is listed in the window menu after the documents
    // while it is shown. The frame does not own it.
    void AddToolWindow(QWidget& window);

    // The toolbar that the toolbar command shows and hides.
    void SetMainToolBar(QToolBar* toolBar) { m_mainToolBar = toolBar; }
    // Lets an action made elsewhere (a tool button) run command id through this frame.
    void BindCommandAction(QAction* action, unsigned id);

    // Runs a command through the routing when its enabling allows it; false when not run.
    bool ExecuteCommand(unsigned id);
    // The enabling, check and text of the command, as the route decides.
    CCmdUI QueryCommandUI(unsigned id);
    // The same as if child were the active window, which stays as it is: a
    // view asking for its own commands never brings its window forward.
    CCmdUI QueryCommandUI(unsigned id, CMDIChildWnd* child);
    // Refreshes the actions of a menu, or of the menu bar and bound actions.
    void UpdateMenuCommandUI(QMenu& menu);
    void UpdateCommandUI();

    bool OnCmdMsg(unsigned id, CmdMsg kind, CCmdUI* ui) override;

    // Files dropped on the frame open like File Open.
    void DragAcceptFiles(bool accept = true) { setAcceptDrops(accept); }

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void applyCommandUI(QAction& action);
    bool expandMenuItem(QMenu& menu, const MenuNode& item);
    void replaceMenuBar();
    void releaseMenuUpdates();
    void followBusyWork(bool busy);
    void addWindowList(QMenu& menu);
    void arrangeMinimisedWindows();
    QList<QWidget*> shownToolWindows() const;
    void activateListedWindow(qsizetype index);
    void openNewWindow();
    void onSubWindowActivated(QMdiSubWindow* window);
    void scheduleCommandUIUpdate();

    QMdiArea* m_mdiArea;
    std::optional<MenuNode> m_defaultMenu;
    QToolBar* m_mainToolBar = nullptr;
    QList<QAction*> m_boundActions;
    QList<QPointer<QWidget>> m_toolWindows;
    QPointer<CMDIChildWnd> m_lastActive;
    CMDIChildWnd* m_routingChild = nullptr;  // while a view asks for its commands
    int m_busyListener = 0;
    int m_statesListener = 0;
    bool m_commandUIUpdatePending = false;
    bool m_updatingMenu = false;
    bool m_menuUpdateAgain = false;
    int m_menuUpdatesHeld = 0;
    bool m_menuUpdateWaiting = false;
    bool m_menuHeldUntilShown = false;
    bool m_busyStateOwed = false;  // the enabling follows the busy scope once the window is exposed
    QPointer<QWindow> m_watchedWindow;  // its exposure settles an owed enabling
    QMetaObject::Connection m_focusConnection;
};
