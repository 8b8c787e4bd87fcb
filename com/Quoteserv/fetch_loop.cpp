/*
 * Walks the page list step by step on clock timers: StartPage requests a page and sets the
 * timeout, a notice or the timeout ends the page, and Advance moves m_index on until EndOfPass. A
 * finished page hands over through a short timer instead of calling the next step. Failed pages
 * gather in m_failed, which becomes the page list of another pass if the view agrees. Outside a
 * pass m_index is -1, and the timer steps use this to leave early.
 */
#include "fetch_loop.h"

#include "connection_aux_text.h"
#include "download_notice.h"
#include "output_folder.h"
#include "page_text.h"
#include "quote_settings.h"
#include "quote_texts.h"
#include "text_format.h"

#include <QEvent>

namespace quoteserv {

// The window that the notices of one page request go to. It is closed when
// the page ends, so a late notice of a page that timed out never reaches the
// next one.
class ZFetchLoop::PageChannel : public QObject {
public:
    explicit PageChannel(std::function<void(const std::string&)> deliver) : m_deliver(std::move(deliver))
    {
        AcceptAuxText(this);
    }
    void Close() { m_deliver = nullptr; }

protected:
    bool event(QEvent* event) override
    {
        // Text notices are consumed here even after Close, when there is no receiver left; other
        // events get the normal QObject handling.
        if (event->type() != ZAuxTextEvent::Type())
            return QObject::event(event);
        if (m_deliver)
            m_deliver(static_cast<ZAuxTextEvent*>(event)->text());
        return true;
    }

private:
    std::function<void(const std::string&)> m_deliver;
};

ZFetchLoop::ZFetchLoop(ZFetchView& view, ZPageFetcher& fetcher, ZQuoteClock& clock, QueueScript queueScript)
    : m_view(view), m_fetcher(fetcher), m_clock(clock), m_queueScript(std::move(queueScript))
{
}

// Timer callbacks and the page channel both hold a pointer to this object, so all of them must be
// cut off before it goes.
ZFetchLoop::~ZFetchLoop()
{
    for (Timer timer : {kComplete, kStartPage, kPageTimeout, kAdvance})
        KillTimer(timer);
    ClosePage();
}

void ZFetchLoop::SetTimer(Timer timer, int ms)
{
    m_clock.SetTimer(timer, ms, [this, timer] {
        switch (timer) {
        case kComplete: return PageComplete();
        case kStartPage: return StartPage();
        case kPageTimeout: return PageTimeout();
        case kAdvance: return Advance();
        }
    });
}

void ZFetchLoop::KillTimer(Timer timer)
{
    m_clock.KillTimer(timer);
}

void ZFetchLoop::Start(const std::string& listPath, const std::string& base, bool autoStart)
{
    m_autoStart = autoStart;
    m_verbose = ReadSettingInt("Verbose", 0);
    m_timeout = ReadSettingInt("Timeout", 20);
    m_maxretry = ReadSettingInt("Maxretry", 20);
    const std::string uniqueFile = ReadSettingString("UniqueFile", "");
    m_passCount = 0;

    // One time value serves both the dated folder and the unique file names, so a fetch started
    // around midnight can't mix two dates.
    const std::time_t now = m_clock.Now();
    const std::string outputFolder = BuildOutputFolder(base, ReadSettingInt("DateArchive", 1) != 0, now);
    m_view.SetResult(outputFolder);

    // The old page and timers are shut down before m_pages is replaced, so no step of an abandoned
    // fetch can act on the new list.
    ClosePage();
    for (Timer timer : {kComplete, kStartPage, kPageTimeout, kAdvance})
        KillTimer(timer);
    ZFetchList list = ReadFetchList(listPath, outputFolder);
    for (const std::string& problem : list.problems)
        m_view.AddMessage(problem);
    for (ZUrlEntry& page : list.pages)
        page.targetPath = MakeUniqueName(page.targetPath, uniqueFile, now);
    m_pages = std::move(list.pages);
    m_failed.clear();
    for (const std::string& script : list.scripts) {
        // Counted before it is queued, so that a script ending within the call is still matched by
        // ScriptEnded.
        ++m_scriptsPending;
        m_queueScript(script, outputFolder);
    }
    BeginPass();
}

void ZFetchLoop::BeginPass()
{
    m_view.SetProgressRange(static_cast<int>(m_pages.size()));
    m_index = 0;
    SetTimer(kStartPage, 10);
}

void ZFetchLoop::ScriptEnded()
{
    if (m_scriptsPending > 0)
        --m_scriptsPending;
}

void ZFetchLoop::StartPage()
{
    KillTimer(kStartPage);
    if (m_scriptsPending > 0) {
        SetTimer(kStartPage, 1000); // pages wait for the scripts
        return;
    }
    if (!Walking())
        return;
    m_view.StepProgress();
    // Only an empty list gets here, since Advance starts a page only while m_index is inside the
    // list. Advance then goes straight to EndOfPass.
    if (static_cast<std::size_t>(m_index) >= m_pages.size()) {
        SetTimer(kAdvance, 10);
        return;
    }
    const ZUrlEntry& page = Current();
    m_view.AddMessage(page.url);
    m_channel = std::make_unique<PageChannel>([this](const std::string& text) { PageNotice(text); });
    m_fetcher.Request(m_channel.get(), page);
    SetTimer(kPageTimeout, m_timeout * 1000);
}

// Each notice restarts the timeout, so it limits the silence between notices and not the whole
// download: with Timeout at 20, a page may run for minutes if a notice comes at least every 20
// seconds. The completion text may stand anywhere in the notice, but the failure text must begin
// it.
void ZFetchLoop::PageNotice(const std::string& text)
{
    KillTimer(kPageTimeout);
    if (m_verbose)
        m_view.SetStatus(text);
    SetTimer(kPageTimeout, m_timeout * 1000);
    if (text.find(kDownloadComplete) != std::string::npos) {
        ClosePage();
        KillTimer(kPageTimeout);
        SetTimer(kComplete, 100);
    } else if (text.rfind(kDownloadFailed, 0) == 0) {
        ClosePage();
        m_view.AddMessage(text);
        m_failed.push_back(Current());
        SetTimer(kAdvance, 10);
    }
}

void ZFetchLoop::OtherNotice(const std::string& text)
{
    if (!Walking() || m_verbose)
        m_view.SetStatus(text);
}

void ZFetchLoop::PageComplete()
{
    KillTimer(kComplete);
    KillTimer(kPageTimeout);
    if (m_scriptsPending > 0 || !Walking())
        return;
    ZUrlEntry& page = Current();
    // Pages marked html skip the conversion. A conversion problem doesn't stop the walk: the page
    // is noted in m_failed and the next one follows.
    if (!page.html) {
        std::string error;
        switch (ConvertPage(page, &error)) {
        case ZConvertResult::Done:
            break;
        case ZConvertResult::PageMissing:
            m_view.AddMessage(QuoteText(IdsPageMissing));
            m_failed.push_back(page);
            break;
        case ZConvertResult::NotWritten:
            m_view.AddMessage(FormatString(QuoteText(IdsCannotWriteOutput).c_str(), page.textPath.c_str(),
                                           error.c_str()));
            m_failed.push_back(page);
            break;
        case ZConvertResult::Incomplete:
            m_failed.push_back(page);
            break;
        }
    }
    m_view.AddMessage(QuoteText(IdsFetched));
    SetTimer(kAdvance, 10);
}

void ZFetchLoop::PageTimeout()
{
    KillTimer(kPageTimeout);
    if (!Walking() || static_cast<std::size_t>(m_index) >= m_pages.size())
        return;
    m_view.AddMessage(QuoteText(IdsTimeout));
    // The channel is closed before Abort, so a notice caused by aborting can't reach PageNotice
    // and enter the same page in m_failed twice.
    ClosePage();
    m_fetcher.Abort();
    m_failed.push_back(Current());
    SetTimer(kAdvance, 10);
}

// With three pages, m_index goes from 0 to 1 and 2, starting a page each time, and at 3 the pass
// ends. The timeout is killed here because a failure notice leaves it running.
void ZFetchLoop::Advance()
{
    KillTimer(kAdvance);
    KillTimer(kPageTimeout);
    if (!Walking())
        return;
    if (static_cast<std::size_t>(m_index) < m_pages.size())
        ++m_index;
    if (static_cast<std::size_t>(m_index) < m_pages.size())
        SetTimer(kStartPage, 10);
    else
        EndOfPass();
}

void ZFetchLoop::EndOfPass()
{
    // The walk ends before the view is asked anything, so Walking() is already false while a
    // question is open. Another pass takes precedence over disconnecting, and disconnecting over
    // closing the window.
    m_index = -1;
    m_view.AddMessage(QuoteText(IdsAllProcessed));
    m_view.SetProgress(static_cast<int>(m_pages.size()));
    const bool autoDisconnect = ReadSettingInt("AutoDisconnect", 0) != 0;
    const bool stop = ReadSettingInt("Stop", 0) != 0;
    if (!m_failed.empty() && AskRedownload()) {
        m_pages = std::move(m_failed);
        // A moved-from vector has no guaranteed content, so it is cleared before the next pass
        // adds to it.
        m_failed.clear();
        BeginPass();
    } else if (autoDisconnect) {
        KillTimer(kComplete);
        KillTimer(kStartPage);
        m_view.DialupCheck();
    } else if (stop || m_autoStart) {
        m_view.EndDialog();
    }
}

bool ZFetchLoop::AskRedownload()
{
    ++m_passCount;
    // With Maxretry at 20, the first 20 questions are within the limit and the 21st is past it.
    // The unsigned comparison turns a negative Maxretry into a huge number, so -1 means
    // practically no limit.
    const bool limitPassed = static_cast<unsigned>(m_passCount) > static_cast<unsigned>(m_maxretry);
    if (limitPassed && ReadSettingInt("Stop", 0) != 0) {
        m_view.EndDialog();
        return false;
    }
    return m_view.AskRedownload(m_failed, limitPassed);
}

void ZFetchLoop::ClosePage()
{
    if (!m_channel)
        return;
    // Closing can happen inside the channel's own event handler, so the object is left for the
    // event loop to delete instead of being destroyed here.
    m_channel->Close();
    m_channel.release()->deleteLater();
}

} // namespace quoteserv
