/*
 * Brings a document's prices up to date as a state machine: Continue sets the next state and
 * schedules the timer, Step runs it through Act, and after a fetch Notice turns the component's
 * closing text into the state that follows. A run probes for the newest day on the server, then
 * fetches, unpacks and merges one archive at a time, choosing anew from m_latest after each. A
 * state that neither continues nor transfers ends the run. Timer and notices share m_state and
 * m_transferring without a lock, so both must come on one thread.
 */
#include "price_download.h"

#include "create_component.h"
#include "iquotefetch.h"
#include "izipfile.h"
#include "log_file.h"
#include "message_text.h"
#include "netserv_interfaces.h"
#include "quorin_doc.h"
#include "strings_price_download.h"

#include <QUrl>

#include <cstdio>
#include <filesystem>

namespace fs = std::filesystem;
using namespace res_ids;
using namespace std::chrono_literals;

namespace {

// Counted in calendar days, not trading days: a run on 2026-03-11 probes no day before 2026-01-10.
constexpr int kProbeDays = 60;

bool IsLoopback(const QString& host)
{
    return host == QLatin1String("localhost") || host.startsWith(QLatin1String("127.")) || host == QLatin1String("::1");
}

std::string Printed(const char* format, int a, int b = 0)
{
    // snprintf cuts off what does not fit. A format that uses only a leaves b unread: "%04d" with
    // 2025 gives "2025".
    char text[32];
    std::snprintf(text, sizeof text, format, a, b);
    return text;
}

bool HoldsFiles(const std::string& folder)
{
    std::error_code error;
    // is_empty returns false when it fails, which alone would read as a folder with files, so the
    // error is tested after it. A subfolder counts as content too.
    return !folder.empty() && fs::is_directory(folder, error) && !fs::is_empty(folder, error) && !error;
}

}  // namespace

std::optional<std::string> DownloadServerBase(const std::string& setting)
{
    const QUrl url(QString::fromStdString(setting).trimmed(), QUrl::StrictMode);
    // Fetch appends a path to the base, and after a query or fragment that path would no longer be
    // part of the address's path.
    if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty() || url.hasQuery() || url.hasFragment())
        return std::nullopt;
    const bool allowed = url.scheme() == QLatin1String("https") ||
                         (url.scheme() == QLatin1String("http") && IsLoopback(url.host()));
    if (!allowed)
        return std::nullopt;
    std::string base = url.toString(QUrl::StripTrailingSlash).toStdString();
    while (!base.empty() && base.back() == '/')
        base.pop_back();
    return base;
}

ZPriceDownload::ZPriceDownload(CQuorinDoc& document, ZPriceDownloadSite& site, ZOneShotScheduler& scheduler,
                               Setup setup)
    : m_document(document), m_site(site), m_scheduler(scheduler), m_setup(std::move(setup))
{
}

ZPriceDownload::~ZPriceDownload()
{
    // The timer's callback holds this object's address, so it must not fire after the object is
    // gone.
    m_scheduler.Cancel(kStepTimer);
    if (m_download && m_transferring)
        m_download->Abort();
}

ZDate ZPriceDownload::LatestDateInFile(const CQuorinDoc& document, const ZDate& today)
{
    ZDate latest = ZDate().Set(ZDate::kFirstYear, 3, 1, false);
    ZListIter<ZStock> it(document.stocks.get());
    for (ZStock* stock = it.First(); stock; stock = it.Next()) {
        // GetValueAtOrBefore moves day back to the close it finds, so every stock starts again
        // from today.
        ZDate day = today;
        if (stock->prices->GetValueAtOrBefore(day) > 0 && latest < day)
            latest = day;
    }
    return latest;
}

void ZPriceDownload::Log(unsigned id, std::initializer_list<std::string_view> args)
{
    m_site.Log(MessageTextFrom(program_strings::kPriceDownloadStrings, id, args));
}

bool ZPriceDownload::Start()
{
    const std::string setting = m_setup.serverSetting;
    if (setting.empty()) {
        Log(IDS_DL_NO_SERVER);
        return false;
    }
    const std::optional<std::string> base = DownloadServerBase(setting);
    if (!base) {
        Log(IDS_DL_BAD_SERVER, {setting});
        return false;
    }
    m_server = *base;
    m_target = Today();
    // Goes back to the last trading day, as no closes can be expected for a later one. With
    // weekends closed, a run on Sunday 2026-03-15 aims at Friday 2026-03-13.
    while (!m_target.IsTradingDay() && m_target.PrevDay() == 0) {
    }
    Continue(kBegin);
    return true;
}

// m_transferring stays as it is, so during a transfer the folder is kept until the component's
// closing notice arrives. That notice leads to kIdle, whose step removes the folder.
void ZPriceDownload::Stop()
{
    if (m_download)
        m_download->Abort();
    Continue(kInterrupted);
}

void ZPriceDownload::Continue(State next)
{
    m_state = next;
    m_continues = true;
    m_scheduler.Schedule(kStepTimer, 10ms, [this] { Step(); });
}

void ZPriceDownload::Notice(const std::string& text)
{
    m_site.ShowStatus(text);
    const bool complete = text.find(kDownloadComplete) != std::string::npos;
    // Only a closing phrase moves the run on; progress texts end at the status line. A text with
    // both phrases counts as complete.
    const bool failed = !complete && text.find(kDownloadFailed) != std::string::npos;
    if (!complete && !failed)
        return;
    m_transferring = false;
    switch (m_state) {
    case kProbe: return Continue(complete ? kProbeFound : kProbeMissing);
    case kFetchDaily: return Continue(complete ? kMergeDaily : kDailyMissing);
    case kFetchMonthly: return Continue(complete ? kMergeMonthly : kMonthlyMissing);
    case kFetchYearly: return Continue(complete ? kMergeYearly : kYearlyMissing);
    case kInterrupted:
    case kIdle: return Continue(kIdle);
    // A closing notice in a state that waits for no transfer means the run and the component are
    // out of step, so the run ends.
    default: return Continue(kWentWrong);
    }
}

void ZPriceDownload::Step()
{
    // Cleared before Act, so that afterwards it tells whether this very step scheduled another.
    m_continues = false;
    Act();
    // The run stopped here: nothing of it stays on the disk.
    if (!m_continues && !m_transferring)
        m_folder.reset();
}

void ZPriceDownload::Act()
{
    switch (m_state) {
    case kFinished: return Finish();
    case kWentWrong: return Log(IDS_DL_WENT_WRONG);
    case kBegin: return Begin();
    case kCreateObjects:
        if (CreateObjects())
            Continue(kProbe);
        return;
    case kProbe: return Probe();
    case kProbeFound: return ProbeFound();
    case kProbeMissing: return ProbeMissing();
    case kFetchDaily: return FetchDaily();
    case kFetchMonthly: return FetchPeriod(false);
    case kFetchYearly: return FetchPeriod(true);
    case kMergeYearly:
    case kMergeMonthly:
    case kMergeDaily: return MergeArchive();
    // A missing archive falls back to the next smaller period, from year to month to day. Without
    // the daily archive nothing is left to try and the run ends.
    case kYearlyMissing:
        Log(IDS_DL_NOT_AVAILABLE);
        return Continue(kFetchMonthly);
    case kMonthlyMissing:
        Log(IDS_DL_NOT_AVAILABLE);
        return Continue(kFetchDaily);
    case kDailyMissing: return Log(IDS_DL_NOT_AVAILABLE);
    case kQuotes: return FetchQuotes();
    case kInterrupted: return Log(IDS_DL_INTERRUPTED);
    case kIdle: return;
    }
}

void ZPriceDownload::Begin()
{
    m_latest = LatestDateInFile(m_document, Today());
    Log(IDS_DL_LATEST_IN_FILE, {m_latest.Format()});
    Continue(m_latest == m_target ? kQuotes : kCreateObjects);
}

bool ZPriceDownload::CreateObjects()
{
    // Each run has objects and a folder of its own; those of an earlier run go first.
    m_sinkConnection.Unadvise();
    // The sink is disconnected before the download object it was connected to is released.
    m_download.reset();
    m_downloadObject.reset();
    m_zip.reset();
    m_zipObject.reset();
    m_folder.reset();
    if (FAILED(CreateComponent(CLSID_Zipserv, IID_IZipfile, m_zipObject.put(), m_zip.putVoid()))) {
        Log(IDS_DL_NO_ZIP);
        return false;
    }
    if (FAILED(CreateComponent(CLSID_ComDownload, IID_IDownload, m_downloadObject.put(), m_download.putVoid()))) {
        Log(IDS_DL_NO_DOWNLOAD);
        return false;
    }
    m_sinkConnection = m_site.AdviseSink(m_downloadObject.get());
    m_folder = std::make_unique<ZDownloadFolder>();
    if (m_folder->Path().empty()) {
        Log(IDS_DL_NO_TEMP);
        return false;
    }
    m_siteDate = Today();
    return true;
}

void ZPriceDownload::Fetch(const std::string& name, const std::string& urlPath)
{
    m_archiveName = name;
    const std::string url = m_server + urlPath + name;
    // Set before the call, so that Step sees an open transfer and keeps the folder the archive is
    // written to.
    m_transferring = true;
    m_download->Download(m_setup.notify, url.c_str(), m_folder->File(name).c_str());
}

std::string ZPriceDownload::DailyName() const
{
    // For 11 March 2026 this gives "o20260311.zip".
    return "o" + m_siteDate.Format() + ".zip";
}

void ZPriceDownload::Probe()
{
    Fetch(DailyName(), "/quorin/download/daily/");
    m_site.Log(m_siteDate.Format());
}

ZDate ZPriceDownload::NextTradingDay() const
{
    ZDate day = m_latest;
    do {
        if (day.NextDay() != 0)
            break;  // today: nothing lies beyond
    } while (!day.IsTradingDay());
    return day;
}

void ZPriceDownload::ProbeFound()
{
    // The probe only tells that the site has this day; its archive is not used.
    std::error_code error;
    // Also reached after each merge, when this file may not exist; the error code keeps that from
    // throwing.
    fs::remove(m_folder->File(DailyName()), error);
    const ZDate next = NextTradingDay();
    Log(IDS_DL_LATEST_ON_SITE, {m_siteDate.Format()});
    // Picks the largest period that is over. With a target of 2026-03-11 and prices up to
    // 2025-06-30, the next day lies in 2025, so the yearly archive comes first. Prices up to
    // 2026-01-15 give the monthly one, and a next day in March the daily one. If the next day lies
    // past the site's newest, the archives have nothing to add.
    if (next.GetDayNumber() > m_siteDate.GetDayNumber())
        Continue(kQuotes);
    else if (next.Year() < m_target.Year())
        Continue(kFetchYearly);
    else if (next.Month() < m_target.Month())
        Continue(kFetchMonthly);
    else
        Continue(kFetchDaily);
}

void ZPriceDownload::ProbeMissing()
{
    // Steps back to the previous trading day, since other days would cost a request for nothing.
    do {
        if (m_siteDate.PrevDay() != 0)
            break;
    } while (!m_siteDate.IsTradingDay());
    if (static_cast<int>(Today().GetDayNumber()) - static_cast<int>(m_siteDate.GetDayNumber()) <= kProbeDays)
        Continue(kProbe);
    else
        Log(IDS_DL_NO_RECENT);
}

void ZPriceDownload::FetchDaily()
{
    Fetch(DailyName(), "/quorin/download/daily/");
    Log(IDS_DL_DAILY, {m_siteDate.Format()});
}

void ZPriceDownload::FetchPeriod(bool yearly)
{
    const ZDate next = NextTradingDay();
    // The period is that of the first day still lacking, not of the target: a next day of
    // 2026-01-16 gives "ko2026.zip" for a year and "ko202601.zip" for a month.
    const std::string period = yearly ? Printed("%04d", next.Year()) : Printed("%04d%02d", next.Year(), next.Month());
    Fetch("ko" + period + ".zip", "/quorin/download/");
    Log(IDS_DL_PERIOD, {period});
}

void ZPriceDownload::MergeArchive()
{
    const std::string archive = m_folder->File(m_archiveName);
    const ZUnpacked unpacked = UnpackPriceArchive(*m_zip.get(), archive, m_folder->Path());
    std::error_code error;
    // The archive goes whatever the unpacking gave, and the unpacked file goes after the merge, so
    // a long run does not pile up files.
    fs::remove(archive, error);
    switch (unpacked.result) {
    case ZUnpackResult::CannotOpen: return Log(IDS_DL_CANNOT_OPEN);
    case ZUnpackResult::TooLarge:
        // Shifting by 20 turns the limit from bytes into MB: 64 << 20 is reported as 64.
        return Log(IDS_DL_TOO_LARGE, {m_archiveName, std::to_string(kMaxPriceArchiveBytes >> 20)});
    case ZUnpackResult::UnexpectedEntry:
        ::Log("price download: %s holds entry \"%s\"", m_archiveName.c_str(), unpacked.entryName.c_str());
        return Log(IDS_DL_UNEXPECTED_ENTRY, {m_archiveName, unpacked.expectedName, unpacked.entryName});
    case ZUnpackResult::ExtractFailed: return Log(IDS_DL_BAD_ARCHIVE);
    case ZUnpackResult::Unpacked: break;
    }
    const bool merged = Merge(unpacked, m_archiveName);
    fs::remove(unpacked.file, error);
    if (!merged)
        return;
    if (m_latest == m_target)
        Continue(kFinished);
    else
        Continue(kProbeFound);
}

bool ZPriceDownload::Merge(const ZUnpacked& unpacked, const std::string& archiveName)
{
    // Kept to see whether the merge moved the latest day forward. If it did not, and the target is
    // not reached, the run stops here.
    const ZDate before = m_latest;
    if (m_document.MergePriceFile(unpacked.file) != CQuorinDoc::kMerged) {
        Log(IDS_DL_MERGE_FAILED);
        return false;
    }
    m_latest = LatestDateInFile(m_document, Today());
    Log(IDS_DL_LATEST_IN_FILE, {m_latest.Format()});
    // The same archive would be chosen again, and again.
    if (m_latest != m_target && !(before < m_latest)) {
        Log(IDS_DL_NOT_NEWER, {archiveName});
        return false;
    }
    return true;
}

bool ZPriceDownload::EnsureQuoteFetch()
{
    // Created once and kept across runs, unlike the other components, and shared by the settings
    // button and the fetch.
    if (m_quote)
        return true;
    if (SUCCEEDED(CreateComponent(CLSID_Quoteserv, IID_IQuotefetch, m_quoteObject.put(), m_quote.putVoid())))
        return true;
    Log(IDS_DL_NO_QUOTEFETCH);
    return false;
}

void ZPriceDownload::FetchQuotes()
{
    Log(IDS_DL_START_QUOTEFETCH);
    if (!EnsureQuoteFetch())
        return;
    m_quote->Run(1);
    std::string folder;
    m_quote->GetResult(&folder);
    Log(IDS_DL_QUOTES_IN, {folder});
    // An empty folder would turn the import into one that asks the user.
    if (HoldsFiles(folder))
        m_site.RunImport(folder);
    else
        Log(IDS_DL_NO_QUOTES);
    // Finding no quotes does not fail the run: the archives already merged stay in the document.
    Continue(kFinished);
}

void ZPriceDownload::OpenQuoteSettings()
{
    if (EnsureQuoteFetch())
        m_quote->Run(0);
}

void ZPriceDownload::Finish()
{
    std::error_code error;
    // The form with an error code does not throw; a folder that cannot be read counts as having no
    // log.
    const bool logWritten = fs::exists(fs::path(m_setup.dataFolder) / "quorinlog.txt", error);
    m_site.RunFinished(logWritten);
    Log(IDS_DL_UP_TO_DATE);
}
