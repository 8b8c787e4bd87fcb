/*
 * Turns a navigation request into a page shown in a window and saved to a file. Navigate arms a 10
 * ms timer; StartNavigation then fetches on a worker, which posts the result to OnFetched on the
 * window's thread. The status texts move m_state and start the 500 ms timer that runs SavePage.
 * Worker and window share state only through ZBrowserFetch.
 */
#include "browser_dialog.h"

#include "browser_page.h"
#include "download_failure.h"
#include "download_notice.h"
#include "download_request.h"
#include "http_transfer.h"
#include "log_file.h"
#include "safe_save.h"

#include <QPointer>
#include <QVBoxLayout>

#include <mutex>

// What a page's worker shares with its window: the window forgets it when
// it goes or navigates again, and the worker then drops its answer.
struct ZBrowserFetch {
    std::mutex mutex;
    QPointer<ZDlgBrowser> window;
    std::atomic<bool> stop{false};

    void Forget()
    {
        // The flag goes up before the lock is taken, so a running transfer can see it even while
        // the mutex is held.
        stop = true;
        const std::lock_guard lock(mutex);
        window = nullptr;
    }
};

QVariant ZOfflineTextBrowser::loadResource(int, const QUrl&) { return {}; }

ZDlgBrowser::ZDlgBrowser(ZComDownload& request, bool hidden)
    : m_request(request), m_view(new ZOfflineTextBrowser(this)), m_hidden(hidden)
{
    setWindowTitle(QStringLiteral("Browser"));
    setObjectName(QStringLiteral("dlg_1002"));
    m_view->setObjectName(QStringLiteral("ctl_1008"));
    // With both switches off a clicked link leads nowhere: neither the view nor an outside browser
    // follows it.
    m_view->setOpenLinks(false);
    m_view->setOpenExternalLinks(false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    resize(672, 548);
    m_navigateTimer.setSingleShot(true);
    m_saveTimer.setSingleShot(true);
    connect(&m_navigateTimer, &QTimer::timeout, this, &ZDlgBrowser::StartNavigation);
    connect(&m_saveTimer, &QTimer::timeout, this, &ZDlgBrowser::SavePage);
    if (m_hidden) {
        // Off-screen and never shown: a hidden request only wants the file.
        setGeometry(8000, 0, 1, 1);
        hide();
    }
}

ZDlgBrowser::~ZDlgBrowser()
{
    if (m_fetch)
        m_fetch->Forget();
}

void ZDlgBrowser::Navigate(const std::string& url, const std::string& file, QObject* notify)
{
    m_url = url;
    m_file = file;
    m_notify = notify;
    m_state = Started;
    // m_file already names the new target, so a save still pending for the previous page would
    // write that page under the new name.
    m_saveTimer.stop();
    m_navigateTimer.start(10);
}

void ZDlgBrowser::StartNavigation()
{
    if (m_fetch)
        m_fetch->Forget();
    m_fetch = std::make_shared<ZBrowserFetch>();
    m_fetch->window = this;
    OnStatusText(m_url);
    // The worker gets its own copy of the URL and a share of the fetch, so it does not touch the
    // window while the page loads.
    m_request.StartWorker([fetch = m_fetch, url = m_url](ZNoticeChannel&) {
        std::string page;
        ZHttpTransfer transfer(url);
        transfer.SetStop(&fetch->stop);
        const ZTransferResult result = transfer.Fetch(&page);
        const ZDownloadFailure failure = DescribeTransfer(result);
        if (failure.code != S_OK)
            Log("Browser: %s failed [%08X]: %s", NoticeUrl(url).c_str(), static_cast<unsigned>(failure.code),
                result.error.c_str());
        // Held until the call is posted: Forget, run by the window's destructor, has to wait for
        // it, so the window cannot go between the check and invokeMethod.
        const std::lock_guard lock(fetch->mutex);
        if (!fetch->window)
            return;
        QPointer<ZDlgBrowser> window = fetch->window;
        QMetaObject::invokeMethod(
            window.data(),
            [window, ok = failure.code == S_OK, page = std::move(page)] {
                if (window)
                    window->OnFetched(ok, page);
            },
            Qt::QueuedConnection);
    });
}

void ZDlgBrowser::OnFetched(bool ok, const std::string& page)
{
    if (!ok) {
        m_request.Channel().Progress(m_notify, std::string(kDownloadFailed));
        m_state = Started;
        return;
    }
    m_page = page;
    m_view->setHtml(QString::fromUtf8(page.data(), static_cast<qsizetype>(page.size())));
    OnStatusText("Done");
}

void ZDlgBrowser::OnStatusText(const std::string& text)
{
    // A first load goes from Started to Loading at the URL and to Loaded at "Done", which starts
    // the timer. A URL after that gives Reloading, where the next "Done" restarts the 500 ms.
    // "Done" in Started saves nothing.
    if (text == "Done" || text == "Gereed") {
        if (m_state == Loading)
            m_state = Loaded;
        if (m_state == Loaded || m_state == Reloading)
            m_saveTimer.start(500);
    } else if (m_state != Reloading && text.find(m_url) != std::string::npos) {
        m_state = m_state == Loaded ? Reloading : Loading;
    }
    m_request.Channel().Progress(m_notify, text == m_url ? NoticeUrl(text) : text);
}

void ZDlgBrowser::SavePage()
{
    if (m_page.empty())
        return;
    const std::string text = SavedPageText(m_page);
    const SafeSaveResult saved =
        SaveFileSafely(m_file, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
    if (!saved) {
        Log("Browser: page not saved: %s", saved.error.c_str());
        m_request.Channel().Progress(m_notify, std::string(kDownloadFailed) + "|" + NoticeUrl(m_url));
        return;
    }
    m_request.Channel().Progress(m_notify, CompleteNotice(m_url));
}

ZBrowserHost::~ZBrowserHost() = default;

void ZBrowserHost::Navigate(QObject* notify, const std::string& url, const std::string& file, bool hidden)
{
    // Destroying the old window also forgets its fetch and cancels a pending save.
    if (m_dialog && !hidden)
        m_dialog.reset();
    if (!m_dialog)
        m_dialog = std::make_unique<ZDlgBrowser>(m_request, hidden);
    // This asks the window, not the request: a hidden request that reuses a visible window leaves
    // it shown.
    if (!m_dialog->Hidden())
        m_dialog->show();
    m_dialog->Navigate(url, file, notify);
}
