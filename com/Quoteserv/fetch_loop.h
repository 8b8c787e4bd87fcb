#pragma once
// The fetch: every page of the list, one at a time, into the output folder,
// driven by four one-shot timers and by the download notices of each page.
// Scripts of the list run first; pages that fail, time out or come in
// incomplete may be fetched again in further passes.
#include "quote_clock.h"
#include "url_list.h"

#include <QObject>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace quoteserv {

// What the fetch shows and asks through its window.
class ZFetchView {
public:
    virtual ~ZFetchView() = default;
    virtual void AddMessage(const std::string& text) = 0;
    virtual void SetStatus(const std::string& text) = 0;
    virtual void SetProgressRange(int count) = 0;
    virtual void StepProgress() = 0;
    virtual void SetProgress(int position) = 0;
    // The incomplete-downloads question; true: fetch them again.
    virtual bool AskRedownload(const std::vector<ZUrlEntry>& failed, bool limitPassed) = 0;
    // The fetch closes the window (with OK).
    virtual void EndDialog() = 0;
    // The dial-up check after the last pass.
    virtual void DialupCheck() = 0;
    // The output folder of the fetch that starts.
    virtual void SetResult(const std::string& folder) = 0;
};

// How pages are requested; notices go to the window given.
class ZPageFetcher {
public:
    virtual ~ZPageFetcher() = default;
    virtual void Request(QObject* notify, const ZUrlEntry& page) = 0;
    // Stops every download still running; later requests work again.
    virtual void Abort() = 0;
};

class ZFetchLoop {
public:
    using QueueScript = std::function<void(const std::string& path, const std::string& outputFolder)>;

    ZFetchLoop(ZFetchView& view, ZPageFetcher& fetcher, ZQuoteClock& clock, QueueScript queueScript);
    ~ZFetchLoop();
    ZFetchLoop(const ZFetchLoop&) = delete;
    ZFetchLoop& operator=(const ZFetchLoop&) = delete;

    // Starts a fetch of the list at listPath into base (and its dated
    // subfolders); a fetch still running is abandoned.
    void Start(const std::string& listPath, const std::string& base, bool autoStart);
    // A script that Start queued has ended.
    void ScriptEnded();
    // A notice that no page of the walk waits for.
    void OtherNotice(const std::string& text);

    bool Walking() const { return m_index >= 0; }
    int ScriptsPending() const { return m_scriptsPending; }
    const std::vector<ZUrlEntry>& Pages() const { return m_pages; }
    const std::vector<ZUrlEntry>& Failed() const { return m_failed; }

private:
    enum Timer { kComplete = 1, kStartPage = 2, kPageTimeout = 3, kAdvance = 4 };
    class PageChannel;

    void SetTimer(Timer timer, int ms);
    void KillTimer(Timer timer);
    void StartPage();
    void PageNotice(const std::string& text);
    void PageComplete();
    void PageTimeout();
    void Advance();
    void EndOfPass();
    bool AskRedownload();
    void BeginPass();
    void ClosePage();
    ZUrlEntry& Current() { return m_pages[static_cast<std::size_t>(m_index)]; }

    ZFetchView& m_view;
    ZPageFetcher& m_fetcher;
    ZQuoteClock& m_clock;
    QueueScript m_queueScript;

    std::vector<ZUrlEntry> m_pages;
    std::vector<ZUrlEntry> m_failed;
    int m_index = -1; // the walk; -1 when no pass runs
    std::unique_ptr<PageChannel> m_channel;
    int m_scriptsPending = 0;
    bool m_autoStart = false;
    int m_verbose = 0;
    int m_timeout = 20;
    int m_maxretry = 20;
    int m_passCount = 0;
};

} // namespace quoteserv
