/*
 * Runs the download dialog and joins the parts of a fetch. Initialise builds them in order: page
 * fetcher, fetch loop, script thread. OnFetch hands the list and the folder to the loop, which
 * reports back through the private ZFetchView methods and has scripts queued on the thread; the
 * thread in turn tells the loop when a run has ended. Texts that arrive as ZAuxTextEvent go to the
 * loop as well. Loop and thread reach each other through this object's members, so both must exist
 * before a fetch starts.
 */
#include "main_dialog.h"

#include "about_dialog.h"
#include "blanks_dialog.h"
#include "com_runtime.h"
#include "connection_aux_text.h"
#include "list_editors.h"
#include "message_box.h"
#include "netserv_fetcher.h"
#include "netserv_interfaces.h"
#include "quote_settings.h"
#include "quote_texts.h"
#include "script_thread.h"
#include "settings_page.h"
#include "test_mode_dialog.h"
#include "text_format.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace quoteserv {
namespace {

QString Text(unsigned id)
{
    return QString::fromStdString(QuoteText(id));
}

} // namespace

// Gives an empty clock its default but leaves an empty fetcher to Initialise, where a failure can
// be returned. Until then m_loop and m_scripts are null. The string behind result stays the
// caller's and must outlive the dialog, since SetResult writes through the pointer.
ZMain::ZMain(int autoStart, std::string* result, Services services)
    : ZSinkDialog(DlgMain, nullptr), m_autoStart(autoStart), m_result(result), m_services(std::move(services))
{
    if (!m_services.clock)
        m_services.clock = std::make_unique<ZSystemClock>();
    BuildControls();
    m_folder = ResultFolder();
    ShowFolder();
}

ZMain::~ZMain()
{
    // The thread first: its last texts may still be on their way here.
    m_scripts.reset();
    // The loop holds references to the fetcher and the clock in m_services, so it must go while
    // that member is still alive.
    m_loop.reset();
}

void ZMain::BuildControls()
{
    setWindowIcon(QIcon::fromTheme(QStringLiteral("emblem-downloads")));
    auto* grid = new QGridLayout(this);
    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(new QLabel(LabelText(1)));
    m_folderLabel = Control(new QLabel, 7000);
    m_folderLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    folderRow->addWidget(m_folderLabel, 1);
    grid->addLayout(folderRow, 0, 0);

    m_messages = Control(new QListWidget, 7006);
    m_messages->setMinimumSize(460, 220);
    grid->addWidget(m_messages, 1, 0);
    m_progress = Control(new QProgressBar, 7004);
    // A provisional range; SetProgressRange replaces it when the loop knows its count.
    m_progress->setRange(0, 10);
    m_progress->setValue(0);
    grid->addWidget(m_progress, 2, 0);
    m_status = Control(new QLabel, 7005);
    m_status->setMinimumWidth(460);
    grid->addWidget(m_status, 3, 0);

    auto* buttons = new QVBoxLayout;
    QPushButton* fetch = Button(7001);
    fetch->setDefault(true);
    connect(fetch, &QPushButton::clicked, this, &ZMain::OnFetch);
    connect(Button(7002), &QPushButton::clicked, this, &ZMain::OnFiles);
    connect(Button(7003), &QPushButton::clicked, this, &ZMain::OnSettings);
    connect(Button(7007), &QPushButton::clicked, this, &ZMain::OnScripts);
    // The buttons are looked up by object name, such as ctl_7001, so an id listed here must have
    // been made by Button above. The order of this list is their order on screen.
    for (unsigned id : {7001u, 7002u, 7003u, 7007u})
        buttons->addWidget(findChild<QPushButton*>(QStringLiteral("ctl_%1").arg(id)));

    // What the window menu of the original dialog held.
    auto* more = Control(new QToolButton, 7008);
    more->setText(Text(IdsMoreMenu));
    more->setToolTip(Text(IdsMoreTip));
    more->setPopupMode(QToolButton::InstantPopup);
    more->setToolButtonStyle(Qt::ToolButtonTextOnly);
    auto* menu = new QMenu(more);
    menu->addAction(Text(IdsTestModeMenu), this, &ZMain::OnTestMode);
    menu->addSeparator();
    menu->addAction(Text(IdsAboutMenu), this, &ZMain::OnAbout);
    more->setMenu(menu);
    more->setFocusPolicy(Qt::StrongFocus);
    buttons->addWidget(more);
    buttons->addStretch(1);
    QPushButton* close = Button(kCancelControl);
    connect(close, &QPushButton::clicked, this, &ZDialog::reject);
    buttons->addWidget(close);
    // Column 1 spans all four rows, so the buttons stand beside the folder, messages, progress and
    // status.
    grid->addLayout(buttons, 0, 1, 4, 1);
}

void ZMain::ShowFolder()
{
    m_folderLabel->setText(QString::fromStdString(m_folder));
}

// Makes the download object that a script run works with and connects its notices to this dialog's
// sink. Returns null when the object cannot be created. Initialise gives this method to the script
// thread unless the services bring a makeSession of their own.
std::unique_ptr<ZScriptSession> ZMain::MakeSession()
{
    auto session = std::make_unique<ZScriptSession>();
    IControl* control = nullptr;
    if (FAILED(CoCreateInstance(CLSID_ComDownload, nullptr, CLSCTX_INPROC_SERVER, IID_IControl,
                                reinterpret_cast<void**>(&control))))
        return nullptr;
    // Adopt takes over the reference that CoCreateInstance handed out, so no Release is needed
    // here.
    session->control = ZComPtr<IControl>::Adopt(control);
    session->object = ZComPtr<IUnknown>(control);
    session->advise.Advise(control, IID_IAuxSink, Sink());
    return session;
}

// A false return leaves m_loop and m_scripts null, and OnFetch and event() check m_loop for that
// reason.
bool ZMain::Initialise()
{
    if (!m_services.fetcher) {
        auto fetcher = std::make_unique<ZNetservFetcher>(Sink());
        if (!fetcher->Create())
            return false;
        // Stored only after Create has succeeded, so a failed attempt leaves the member empty and
        // a further call tries again.
        m_services.fetcher = std::move(fetcher);
    }
    m_loop = std::make_unique<ZFetchLoop>(static_cast<ZFetchView&>(*this), *m_services.fetcher, *m_services.clock,
                                          [this](const std::string& path, const std::string& folder) {
                                              // m_scripts is looked up when a script is queued,
                                              // not when the lambda is made, so the loop can be
                                              // built before the thread.
                                              m_scripts->Queue(path, folder);
                                          });
    ZScriptThread::Host host;
    host.makeSession = m_services.makeSession ? m_services.makeSession : [this] { return MakeSession(); };
    host.window = this;
    // The thread gets a plain pointer to the clock. It stays valid because the destructor ends the
    // thread before m_services is destroyed.
    ZQuoteClock* clock = m_services.clock.get();
    host.now = [clock] { return clock->Now(); };
    host.addMessage = [this](const std::string& text) { AddMessage(text); };
    host.runEnded = [this](const std::string&) { m_loop->ScriptEnded(); };
    host.sessionFailed = [] { Alert("%s", QuoteText(IdsNoControl).c_str()); };
    m_scripts = std::make_unique<ZScriptThread>(std::move(host));

    if (m_autoStart || ReadSettingInt("Start", 0) != 0)
        QMetaObject::invokeMethod(this, &ZMain::OnFetch, Qt::QueuedConnection);
    return true;
}

int ZMain::Run()
{
    if (!Initialise())
        return IDCANCEL;
    return DoModal();
}

// Takes the posted texts out of the normal event handling. They count as handled even without a
// loop, in which case the text is dropped.
bool ZMain::event(QEvent* event)
{
    if (event->type() == ZAuxTextEvent::Type()) {
        if (m_loop)
            m_loop->OtherNotice(static_cast<ZAuxTextEvent*>(event)->text());
        return true;
    }
    return ZSinkDialog::event(event);
}

// Ignores the id and reads the setting at each call, where a fetch uses the copy in m_folder.
std::string ZMain::GetDirectory(int) const
{
    return ResultFolder();
}

void ZMain::OnFetch()
{
    if (!m_loop)
        return;
    // The last argument reflects the constructor's flag alone: a fetch queued because of the Start
    // setting passes false.
    m_loop->Start(UrlListPath(), m_folder, m_autoStart != 0);
}

void ZMain::OnFiles()
{
    ZDlgFiles editor(UrlListPath(), this);
    editor.DoModal();
}

void ZMain::OnScripts()
{
    ZDlgScripts editor(UrlListPath(), this);
    editor.DoModal();
}

void ZMain::OnSettings()
{
    ShowSettingsPage();
    // The page may have changed the Result setting, so the copy that the next fetch uses is read
    // again.
    m_folder = ResultFolder();
    ShowFolder();
}

void ZMain::OnAbout()
{
    ZAbout about(this);
    about.DoModal();
}

void ZMain::OnTestMode()
{
    ZDlgTestmode testMode(*this);
    testMode.DoModal();
}

void ZMain::OnDialupCheck()
{
    // There are no dial-up connections to hang up here.
    Alert(QuoteText(IdsConnections).c_str(), 0);
    // The dialog closes itself after an automatic start or when Stop is set, otherwise it stays
    // open. The call is qualified because ZMain's own EndDialog, which takes no argument, hides
    // the base version.
    if (m_autoStart || ReadSettingInt("Stop", 0) != 0)
        ZDialog::EndDialog(IDOK);
}

void ZMain::AddMessage(const std::string& text)
{
    m_messages->addItem(QString::fromStdString(text));
    // Selecting the newest row keeps it in view: after the fifth message the current row is 4.
    m_messages->setCurrentRow(m_messages->count() - 1);
}

void ZMain::SetStatus(const std::string& text)
{
    m_status->setText(QString::fromStdString(text));
}

void ZMain::SetProgressRange(int count)
{
    m_progress->setRange(0, count);
}

void ZMain::StepProgress()
{
    // Stops at the maximum: with a range of 10, a step from 9 gives 10 and a further step stays at
    // 10.
    m_progress->setValue(std::min(m_progress->value() + 1, m_progress->maximum()));
}

void ZMain::SetProgress(int position)
{
    m_progress->setValue(position);
}

// Blocks in a modal dialog that shares the fetch's clock. Anything but IDOK, such as closing the
// window, means no new download.
bool ZMain::AskRedownload(const std::vector<ZUrlEntry>& failed, bool limitPassed)
{
    ZDlgBlanks blanks(failed, limitPassed, *m_services.clock, this);
    return blanks.DoModal() == IDOK;
}

void ZMain::EndDialog()
{
    ZDialog::EndDialog(IDOK);
}

void ZMain::DialupCheck()
{
    // Queued, so the loop's call returns before the alert opens and before the dialog may close.
    QMetaObject::invokeMethod(this, &ZMain::OnDialupCheck, Qt::QueuedConnection);
}

void ZMain::SetResult(const std::string& folder)
{
    if (m_result)
        *m_result = folder;
}

} // namespace quoteserv
