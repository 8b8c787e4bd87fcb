#include "mdi_frame.h"

#include "busy_input_gate.h"
#include "busy_work.h"
#include "command_states.h"
#include "document.h"
#include "framework_strings.h"
#include "mdi_child.h"
#include "menu_builder.h"
#include "multi_doc_template.h"
#include "recent_file_list.h"
#include "win_app.h"

#include <utility>

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QShowEvent>
#include <QUrl>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QWindow>

namespace {
constexpr unsigned kMaxListedWindows = 9;
constexpr const char* kWindowListProperty = "windowList";
}  // namespace

CMDIFrameWnd::CMDIFrameWnd(QWidget* parent) : QMainWindow(parent), m_mdiArea(new QMdiArea(this))
{
    setCentralWidget(m_mdiArea);
    connect(m_mdiArea, &QMdiArea::subWindowActivated, this, &CMDIFrameWnd::onSubWindowActivated);

    MapCommand(ID_WINDOW_NEW, [this] { openNewWindow(); });
    MapUpdateUI(ID_WINDOW_NEW, [this](CCmdUI* ui) { ui->Enable(MDIGetActive() != nullptr); });
    MapCommand(ID_WINDOW_CASCADE, [this] { m_mdiArea->cascadeSubWindows(); });
    MapCommand(ID_WINDOW_TILE_HORZ, [this] { m_mdiArea->tileSubWindows(); });
    MapCommand(ID_WINDOW_ARRANGE, [this] { arrangeMinimisedWindows(); });
    for (unsigned id : {ID_WINDOW_CASCADE, ID_WINDOW_TILE_HORZ, ID_WINDOW_ARRANGE})
        MapUpdateUI(id, [this](CCmdUI* ui) { ui->Enable(!m_mdiArea->subWindowList().isEmpty()); });
    MapCommandRange(ID_FIRST_MDICHILD, ID_FIRST_MDICHILD + kMaxListedWindows - 1,
                    [this](unsigned id) { activateListedWindow(static_cast<qsizetype>(id - ID_FIRST_MDICHILD)); });

    MapCommand(ID_VIEW_TOOLBAR, [this] {
        if (m_mainToolBar)
            m_mainToolBar->setVisible(!m_mainToolBar->isVisible());
    });
    MapUpdateUI(ID_VIEW_TOOLBAR, [this](CCmdUI* ui) {
        ui->Enable(m_mainToolBar != nullptr);
        ui->SetCheck(m_mainToolBar && m_mainToolBar->isVisible() ? 1 : 0);
    });
    MapCommand(ID_VIEW_STATUS_BAR, [this] { statusBar()->setVisible(!statusBar()->isVisible()); });
    MapUpdateUI(ID_VIEW_STATUS_BAR, [this](CCmdUI* ui) { ui->SetCheck(statusBar()->isVisible() ? 1 : 0); });

    // Tool buttons and menu shortcuts follow the enabling rules whenever
    // something they depend on changes; menus also refresh as they open.
    m_statesListener = AddCommandStatesListener([this] { scheduleCommandUIUpdate(); });
    m_focusConnection = connect(qApp, &QApplication::focusChanged, this, [this] { scheduleCommandUIUpdate(); });

    // While long work runs nothing of the window takes input; its progress
    // window stays usable, and so do the questions the work asks.
    BusyInputGate::Install();
    m_busyListener = BusyWork::AddListener([this](bool busy) { followBusyWork(busy); });
}

void CMDIFrameWnd::followBusyWork(bool busy)
{
    // Until the frame is on the screen it shows nothing and takes no input:
    // the work before (the documents the start opens) need not walk every
    // child and command at its start and end. It catches up as it appears.
    const QWindow* window = windowHandle();
    if (!isVisible() || !window || !window->isExposed()) {
        m_busyStateOwed = true;
        scheduleCommandUIUpdate();
        return;
    }
    m_busyStateOwed = false;
    setEnabled(!busy);
    UpdateCommandUI();
}

void CMDIFrameWnd::showEvent(QShowEvent* event)
{
    if (QWindow* window = windowHandle(); window && window != m_watchedWindow) {
        window->installEventFilter(this);
        m_watchedWindow = window;
    }
    if (std::exchange(m_menuHeldUntilShown, false))
        releaseMenuUpdates();
    QMainWindow::showEvent(event);
}

bool CMDIFrameWnd::eventFilter(QObject* watched, QEvent* event)
{
    // Before the window paints as it appears.
    if (event->type() == QEvent::Expose && watched == windowHandle() && windowHandle()->isExposed() &&
        std::exchange(m_busyStateOwed, false)) {
        setEnabled(!BusyWork::Active());
    }
    return QMainWindow::eventFilter(watched, event);
}

void CMDIFrameWnd::scheduleCommandUIUpdate()
{
    // Many changes in one go cost one walk, after the events have settled.
    if (m_commandUIUpdatePending)
        return;
    m_commandUIUpdatePending = true;
    QTimer::singleShot(0, this, [this] {
        m_commandUIUpdatePending = false;
        UpdateCommandUI();
    });
}

CMDIFrameWnd::~CMDIFrameWnd()
{
    BusyWork::RemoveListener(m_busyListener);
    if (m_watchedWindow)
        m_watchedWindow->removeEventFilter(this);
    RemoveCommandStatesListener(m_statesListener);
    disconnect(m_focusConnection);
    // The windows die with the frame; they must not rebuild its menu then.
    m_mdiArea->disconnect(this);
    // Closed windows have left the area's list but wait for their deferred delete.
    for (QMdiSubWindow* window : m_mdiArea->findChildren<QMdiSubWindow*>())
        window->disconnect(this);
    // Bound actions in the bars die after this frame's members: they must not
    // report back to the list that is gone by then.
    for (QAction* action : m_boundActions)
        action->disconnect(this);
    // A frame destroyed without being closed first lets go of the documents,
    // so no document outlives the windows of its views.
    if (CWinApp* app = AfxGetApp(); app && app->GetMainWnd() == this) {
        app->CloseAllDocuments();
        app->SetMainWnd(nullptr);
    }
}

CMDIChildWnd* CMDIFrameWnd::MDIGetActive() const
{
    // currentSubWindow, unlike activeSubWindow, stays set while a dialog has the focus.
    return qobject_cast<CMDIChildWnd*>(m_mdiArea->currentSubWindow());
}

void CMDIFrameWnd::AddChildFrame(CMDIChildWnd* child)
{
    m_mdiArea->addSubWindow(child);
    // With the last document window gone the frame's own menu returns.
    connect(child, &QObject::destroyed, this, [this] {
        if (!MDIGetActive()) {
            m_lastActive = nullptr;
            OnUpdateFrameMenu();
            OnUpdateFrameTitle();
        }
    });
}

void CMDIFrameWnd::SetDefaultMenu(std::optional<MenuNode> menu)
{
    m_defaultMenu = std::move(menu);
}

CMDIFrameWnd::MenuUpdatesHeld::MenuUpdatesHeld(CMDIFrameWnd& frame) : m_frame(frame)
{
    ++m_frame.m_menuUpdatesHeld;
}

CMDIFrameWnd::MenuUpdatesHeld::~MenuUpdatesHeld()
{
    m_frame.releaseMenuUpdates();
}

void CMDIFrameWnd::HoldMenuUntilShown()
{
    if (isVisible() || m_menuHeldUntilShown)
        return;
    m_menuHeldUntilShown = true;
    ++m_menuUpdatesHeld;
}

void CMDIFrameWnd::releaseMenuUpdates()
{
    if (--m_menuUpdatesHeld == 0 && m_menuUpdateWaiting) {
        m_menuUpdateWaiting = false;
        OnUpdateFrameMenu();
    }
}

void CMDIFrameWnd::OnUpdateFrameMenu()
{
    if (m_menuUpdatesHeld > 0) {
        m_menuUpdateWaiting = true;
        return;
    }
    // Setting a bar hides the old one, which can move the focus, activate
    // another window and ask for its menu from inside: that request runs once
    // this bar is in place, so no bar is left behind the one shown.
    if (m_updatingMenu) {
        m_menuUpdateAgain = true;
        return;
    }
    m_updatingMenu = true;
    do {
        m_menuUpdateAgain = false;
        replaceMenuBar();
    } while (m_menuUpdateAgain);
    m_updatingMenu = false;
}

void CMDIFrameWnd::replaceMenuBar()
{
    std::optional<MenuNode> menu;
    if (CMDIChildWnd* child = MDIGetActive()) {
        if (CDocument* doc = child->GetActiveDocument())
            menu = doc->GetDefaultMenu();
        if (!menu && child->GetDocTemplate() && GetResourceModule())
            menu = GetResourceModule()->LoadMenu(child->GetDocTemplate()->GetResourceID());
    }
    if (!menu)
        menu = m_defaultMenu;

    auto* bar = new QMenuBar(this);
    if (menu)
        BuildMenuBar(*bar, *menu, [this](QMenu& target, const MenuNode& item) { return expandMenuItem(target, item); });
    for (QAction* action : bar->findChildren<QAction*>()) {
        if (CommandIdOf(action) != 0)
            connect(action, &QAction::triggered, this, [this, action] { ExecuteCommand(CommandIdOf(action)); });
    }
    for (QMenu* popup : bar->findChildren<QMenu*>()) {
        const QList<QAction*> items = popup->actions();
        const bool holdsWindowCommands =
            std::any_of(items.begin(), items.end(), [](QAction* a) { return CommandIdOf(a) == ID_WINDOW_CASCADE; });
        connect(popup, &QMenu::aboutToShow, this, [this, popup, holdsWindowCommands] {
            if (holdsWindowCommands)
                addWindowList(*popup);
            UpdateMenuCommandUI(*popup);
        });
    }
    setMenuBar(bar);  // the old bar is deleted later, so a command from it may switch menus
}

void CMDIFrameWnd::OnUpdateFrameTitle()
{
    QString title = QApplication::applicationName();
    if (CMDIChildWnd* child = MDIGetActive()) {
        if (CDocument* doc = child->GetActiveDocument())
            title += " - " + QString::fromStdString(doc->GetTitle());
    }
    setWindowTitle(title);
}

void CMDIFrameWnd::BindCommandAction(QAction* action, unsigned id)
{
    action->setProperty("commandId", id);
    connect(action, &QAction::triggered, this, [this, id] { ExecuteCommand(id); });
    connect(action, &QObject::destroyed, this, [this, action] { m_boundActions.removeOne(action); });
    m_boundActions.append(action);
}

bool CMDIFrameWnd::ExecuteCommand(unsigned id)
{
    if (!QueryCommandUI(id).IsEnabled())
        return false;
    const bool handled = RouteCommand(*this, id);
    NotifyCommandStatesChanged();
    return handled;
}

CCmdUI CMDIFrameWnd::QueryCommandUI(unsigned id)
{
    CCmdUI ui(id);
    RouteUpdateUI(*this, ui);
    if (BusyWork::Active())
        ui.Enable(false);
    return ui;
}

CCmdUI CMDIFrameWnd::QueryCommandUI(unsigned id, CMDIChildWnd* child)
{
    CMDIChildWnd* const previous = std::exchange(m_routingChild, child);
    const CCmdUI ui = QueryCommandUI(id);
    m_routingChild = previous;
    return ui;
}

void CMDIFrameWnd::UpdateMenuCommandUI(QMenu& menu)
{
    for (QAction* action : menu.actions()) {
        if (CommandIdOf(action) != 0)
            applyCommandUI(*action);
    }
}

void CMDIFrameWnd::UpdateCommandUI()
{
    if (QMenuBar* bar = qobject_cast<QMenuBar*>(menuWidget())) {
        for (QAction* action : bar->findChildren<QAction*>()) {
            if (CommandIdOf(action) != 0)
                applyCommandUI(*action);
        }
    }
    for (QAction* action : m_boundActions)
        applyCommandUI(*action);
}

bool CMDIFrameWnd::OnCmdMsg(unsigned id, CmdMsg kind, CCmdUI* ui)
{
    CMDIChildWnd* child = m_routingChild ? m_routingChild : MDIGetActive();
    if (child && child->OnCmdMsg(id, kind, ui))
        return true;
    if (CCmdTarget::OnCmdMsg(id, kind, ui))
        return true;
    CWinApp* app = AfxGetApp();
    return app && app->OnCmdMsg(id, kind, ui);
}

void CMDIFrameWnd::closeEvent(QCloseEvent* event)
{
    // The documents stay while long work reads or writes them.
    if (BusyWork::Active()) {
        event->ignore();
        return;
    }
    if (CWinApp* app = AfxGetApp()) {
        if (!app->SaveAllModified()) {
            event->ignore();
            return;
        }
        app->CloseAllDocuments();
    }
    event->accept();
}

void CMDIFrameWnd::dragEnterEvent(QDragEnterEvent* event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    if (std::any_of(urls.begin(), urls.end(), [](const QUrl& url) { return url.isLocalFile(); }))
        event->acceptProposedAction();
}

void CMDIFrameWnd::dropEvent(QDropEvent* event)
{
    CWinApp* app = AfxGetApp();
    if (!app || BusyWork::Active())
        return;
    for (const QUrl& url : event->mimeData()->urls()) {
        if (url.isLocalFile())
            app->OpenDocumentFile(url.toLocalFile().toStdString());
    }
    event->acceptProposedAction();
}

void CMDIFrameWnd::applyCommandUI(QAction& action)
{
    // Items that stand for something absent (an empty recent-file list) stay as made.
    if (action.property("placeholder").toBool())
        return;
    ApplyCommandUI(action, QueryCommandUI(CommandIdOf(&action)));
}

bool CMDIFrameWnd::expandMenuItem(QMenu& menu, const MenuNode& item)
{
    if (item.id != CRecentFileList::kFirstCommand)
        return false;
    CWinApp* app = AfxGetApp();
    const CRecentFileList* recent = app ? app->GetRecentFileList() : nullptr;
    if (!recent || recent->GetEntries().empty()) {
        QAction* placeholder = MakeCommandAction(menu, item.id, item.text);
        placeholder->setEnabled(false);
        placeholder->setProperty("placeholder", true);
        menu.addAction(placeholder);
        return true;
    }
    const std::string here = QDir::currentPath().toStdString();
    const QString status = QString::fromStdString(
        LoadResString(framework_strings::kRecentFileStatus));
    for (std::size_t i = 0; i < recent->GetEntries().size(); ++i) {
        QAction* entry = MakeCommandAction(menu, CRecentFileList::kFirstCommand + static_cast<unsigned>(i),
                                           recent->GetMenuText(i, here));
        entry->setStatusTip(status);
        menu.addAction(entry);
    }
    return true;
}

void CMDIFrameWnd::AddToolWindow(QWidget& window)
{
    // Transient for the frame rather than its child: the window manager keeps
    // it above the frame, while its owner still decides when it goes.
    window.winId();
    if (QWindow* handle = window.windowHandle()) {
        winId();
        handle->setTransientParent(windowHandle());
    }
    if (!m_toolWindows.contains(&window))
        m_toolWindows.append(&window);
}

QList<QWidget*> CMDIFrameWnd::shownToolWindows() const
{
    QList<QWidget*> shown;
    for (const QPointer<QWidget>& window : m_toolWindows) {
        if (window && window->isVisible())
            shown.append(window);
    }
    return shown;
}

void CMDIFrameWnd::activateListedWindow(qsizetype index)
{
    const QList<QMdiSubWindow*> documents = m_mdiArea->subWindowList();
    if (index < documents.size()) {
        m_mdiArea->setActiveSubWindow(documents[index]);
        return;
    }
    const QList<QWidget*> tools = shownToolWindows();
    index -= documents.size();
    if (index >= tools.size())
        return;
    QWidget* tool = tools[index];
    if (tool->isMinimized())
        tool->showNormal();
    tool->raise();
    tool->activateWindow();
}

void CMDIFrameWnd::addWindowList(QMenu& menu)
{
    for (QAction* action : menu.actions()) {
        if (action->property(kWindowListProperty).toBool()) {
            menu.removeAction(action);
            action->deleteLater();
        }
    }
    const QList<QMdiSubWindow*> documents = m_mdiArea->subWindowList();
    QList<QWidget*> windows(documents.begin(), documents.end());
    windows.append(shownToolWindows());
    if (windows.isEmpty())
        return;
    menu.addSeparator()->setProperty(kWindowListProperty, true);
    const QWidget* current = m_mdiArea->currentSubWindow();
    for (qsizetype i = 0; i < windows.size() && i < static_cast<qsizetype>(kMaxListedWindows); ++i) {
        const unsigned id = ID_FIRST_MDICHILD + static_cast<unsigned>(i);
        QAction* action = MakeCommandAction(menu, id, "&" + std::to_string(i + 1) + " " + windows[i]->windowTitle().toStdString());
        action->setProperty(kWindowListProperty, true);
        action->setCheckable(true);
        action->setChecked(windows[i] == current);
        connect(action, &QAction::triggered, this, [this, id] { ExecuteCommand(id); });
        menu.addAction(action);
    }
}

void CMDIFrameWnd::arrangeMinimisedWindows()
{
    int x = 0;
    for (QMdiSubWindow* window : m_mdiArea->subWindowList()) {
        if (!window->isMinimized())
            continue;
        const QSize size = window->size();
        window->move(x, m_mdiArea->viewport()->height() - size.height());
        x += size.width();
    }
}

void CMDIFrameWnd::openNewWindow()
{
    CMDIChildWnd* child = MDIGetActive();
    CDocument* doc = child ? child->GetActiveDocument() : nullptr;
    if (!doc || !child->GetDocTemplate())
        return;
    if (CMDIChildWnd* frame = child->GetDocTemplate()->CreateNewFrame(doc))
        frame->InitialUpdateFrame(doc, true);
}

void CMDIFrameWnd::onSubWindowActivated(QMdiSubWindow* window)
{
    // Deactivation (window null) keeps the menu: the application lost the focus.
    auto* child = qobject_cast<CMDIChildWnd*>(window);
    if (!window && !m_mdiArea->subWindowList().isEmpty())
        return;
    if (child == m_lastActive && menuWidget())
        return;
    m_lastActive = child;
    OnUpdateFrameMenu();
    OnUpdateFrameTitle();
    scheduleCommandUIUpdate();
}
