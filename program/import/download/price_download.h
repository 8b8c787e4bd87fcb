#pragma once
// ZPriceDownload: the run behind the price download dialog, without any
// widget. It brings a price document up to date from the download server's
// yearly, monthly and daily archives and then imports what the quote
// download component fetched. It is a state machine stepped by one one-shot
// timer (id 1, 10 ms) and by the internet component's notices, so a test
// steps it with a manual scheduler and feeds it notices by hand.
#include "com_advise.h"
#include "com_ptr.h"
#include "date.h"
#include "download_archive.h"
#include "interfaces/aux_sink.h"
#include "one_shot_scheduler.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

class CQuorinDoc;
struct IDownload;
struct IQuotefetch;
struct IZipfile;

// What the run needs of its window.
class ZPriceDownloadSite {
public:
    virtual ~ZPriceDownloadSite() = default;
    // Appends a line to the run's log.
    virtual void Log(const std::string& line) = 0;
    // The last text of the internet component.
    virtual void ShowStatus(const std::string& text) = 0;
    // Connects the program's sink to a download object just created.
    virtual ZAdvise AdviseSink(IUnknown* component) = 0;
    // Imports the files of folder into the document without asking anything.
    virtual void RunImport(const std::string& folder) = 0;
    // The run ended well; logWritten when the import left its log file.
    virtual void RunFinished(bool logWritten) = 0;
};

// The server's base address as the setting holds it: https, or plain http
// to this machine only. The address without a trailing '/', or nothing.
std::optional<std::string> DownloadServerBase(const std::string& setting);

class ZPriceDownload {
public:
    enum State : int {
        kFinished = 0,
        kWentWrong = 1,
        kBegin = 2,
        kCreateObjects = 3,
        kProbe = 4,
        kProbeFound = 5,
        kProbeMissing = 6,
        kFetchDaily = 7,
        kFetchMonthly = 8,
        kFetchYearly = 9,
        kMergeYearly = 10,
        kYearlyMissing = 11,
        kMergeMonthly = 12,
        kMonthlyMissing = 13,
        kMergeDaily = 14,
        kDailyMissing = 15,
        kQuotes = 16,
        kInterrupted = 17,
        kIdle = 18,
    };
    static constexpr int kStepTimer = 1;

    struct Setup {
        std::string dataFolder;
        std::string serverSetting;  // Data\DownloadServer
        HWND notify = nullptr;      // the window the internet component posts its notices to
        std::function<ZDate()> today = [] { return ZCalendar::Today(); };
    };

    ZPriceDownload(CQuorinDoc& document, ZPriceDownloadSite& site, ZOneShotScheduler& scheduler, Setup setup);
    // A transfer still running is aborted: its late notice reaches no one.
    ~ZPriceDownload();
    ZPriceDownload(const ZPriceDownload&) = delete;
    ZPriceDownload& operator=(const ZPriceDownload&) = delete;

    // "Start": false (and a log line naming the setting) when the server's
    // address is missing or not allowed; nothing is fetched then.
    bool Start();
    // "Stop": aborts the transfer.
    void Stop();
    // A text of the internet component.
    void Notice(const std::string& text);
    // "QuoteFetch": the quote download's own dialog, without fetching.
    void OpenQuoteSettings();

    State GetState() const { return m_state; }
    // A transfer was started and its final notice has not come yet.
    bool IsTransferring() const { return m_transferring; }
    const ZDate& TargetDate() const { return m_target; }

    // The latest day, up to today, on which any stock has a close; 1996-03-01 when none has.
    static ZDate LatestDateInFile(const CQuorinDoc& document, const ZDate& today);

private:
    void Step();
    void Act();
    void Continue(State next);
    void Log(unsigned id, std::initializer_list<std::string_view> args = {});

    void Begin();
    bool CreateObjects();
    void Fetch(const std::string& name, const std::string& urlPath);
    std::string DailyName() const;
    void Probe();
    void ProbeFound();
    void ProbeMissing();
    void FetchDaily();
    void FetchPeriod(bool yearly);
    void MergeArchive();
    bool Merge(const ZUnpacked& unpacked, const std::string& archiveName);
    void FetchQuotes();
    bool EnsureQuoteFetch();
    void Finish();

    ZDate NextTradingDay() const;
    ZDate Today() const { return m_setup.today(); }

    CQuorinDoc& m_document;
    ZPriceDownloadSite& m_site;
    ZOneShotScheduler& m_scheduler;
    Setup m_setup;
    std::string m_server;

    State m_state = kFinished;
    ZDate m_latest;
    ZDate m_target;
    ZDate m_siteDate;
    std::string m_archiveName;
    bool m_transferring = false;
    bool m_continues = false;  // the last step scheduled the next

    std::unique_ptr<ZDownloadFolder> m_folder;
    ZComPtr<IUnknown> m_downloadObject;
    ZComPtr<IDownload> m_download;
    ZAdvise m_sinkConnection;
    ZComPtr<IUnknown> m_zipObject;
    ZComPtr<IZipfile> m_zip;
    ZComPtr<IUnknown> m_quoteObject;
    ZComPtr<IQuotefetch> m_quote;
};
