/*
 * Runs a download job on its own thread and keeps what callers can ask about it. Start launches
 * Run, which picks one of three methods; each reports through the setters and stores the result
 * last. Query copies that state from another thread. The texts share one mutex, while counts,
 * result and flags are atomics.
 */
#include "fcb_job.h"

#include "boundary_guard.h"
#include "browser_page.h"
#include "download_worker.h"
#include "download_notice.h"
#include "netserv_interfaces.h"
#include "safe_save.h"

#include <climits>
#include <thread>

namespace {

// Atomic because objects on different threads draw from it; the post-increment hands out 1, then
// 2.
std::atomic<int> g_nextJob{1};

// Jobs report their counts as int, so 3000000000 bytes are shown as 2147483647.
int Clamp(std::uint64_t value) { return value > INT_MAX ? INT_MAX : static_cast<int>(value); }

// The job's texts and counts of an HTTP GET.
class JobEvents final : public ZHttpRequestEvents {
public:
    explicit JobEvents(ZFcbJob& job) : m_job(job) {}
    void Text(const std::string& text) override { m_job.SetStatus(text); }
    void StatusCode(long status) override { m_job.SetStatusCode(status); }
    void Progress(std::uint64_t read, std::int64_t total) override { m_job.SetProgress(read, total); }

private:
    ZFcbJob& m_job;
};

std::string FailureText(const ZDownloadFailure& failure)
{
    // An empty URL leaves the notice ending in its bar. Cutting at the last bar, not the first,
    // keeps a bar that is part of the message.
    const std::string notice = FailedNotice(failure, "");
    return notice.substr(0, notice.rfind('|'));
}

} // namespace

int NextJobNumber() { return g_nextJob++; }

bool ZFcbJob::Start(ZComModule* module)
{
    // Set before the thread exists: set later, it could overwrite the false of a job that had
    // already ended. The job must be owned by a shared_ptr, as shared_from_this requires, and the
    // caller checks that it is not already running.
    m_running = true;
    module->Lock();
    try {
        std::thread([job = shared_from_this(), module] {
            GuardedCall("download job", [&] {
                job->Run();
                return S_OK;
            });
            // Cleared after Run has returned, so a job that no longer runs has its final texts and
            // result in place.
            job->m_running = false;
            module->Unlock();
        }).detach();
        return true;
    } catch (const std::system_error&) {
        module->Unlock();
        m_running = false;
        return false;
    }
}

ZFcbJob::Snapshot ZFcbJob::Query() const
{
    Snapshot snapshot;
    {
        // Guards the two texts alone. The counts are read one by one afterwards, so a snapshot of
        // a running job may mix values from different moments.
        const std::lock_guard lock(m_mutex);
        snapshot.status = m_status;
        snapshot.error = m_error;
    }
    snapshot.read = m_read;
    snapshot.total = m_total;
    snapshot.statusCode = m_statusCode;
    snapshot.result = m_result;
    return snapshot;
}

void ZFcbJob::SetStatus(const std::string& text)
{
    const std::lock_guard lock(m_mutex);
    m_status = text;
}

void ZFcbJob::SetError(const std::string& text)
{
    const std::lock_guard lock(m_mutex);
    m_error = text;
}

void ZFcbJob::SetProgress(std::uint64_t read, std::int64_t total)
{
    m_read = Clamp(read);
    // A missing or zero total is stored as 0.
    m_total = total > 0 ? Clamp(static_cast<std::uint64_t>(total)) : 0;
}

// With 25 bytes read, a total of 25 means complete; an answer without a length leaves the total at
// 0 and counts as incomplete.
short ZFcbJob::CompletionResult() const { return m_read == m_total ? ZFcbComplete : ZFcbIncomplete; }

void ZFcbJob::Run()
{
    switch (m_method) {
    case 1:
        RunDownload();
        break;
    case 2:
        RunBrowser();
        break;
    case 3:
        RunHttp();
        break;
    default:
        break;
    }
}

void ZFcbJob::RunDownload()
{
    ZTransferResult result;
    const ZDownloadFailure failure = TransferToFile(
        m_url, m_file, &m_stop,
        [this](std::uint64_t bytes, std::int64_t total) {
            SetProgress(bytes, total);
            SetStatus(DownloadProgressText(m_url, bytes, total));
        },
        &result);
    if (result.status)
        SetStatusCode(result.status);
    if (failure.code != S_OK) {
        // Error before result: a caller that polls for a nonzero result can then read the text
        // that explains it.
        SetError(FailureText(failure));
        SetResult(ZFcbFailed);
        return;
    }
    SetResult(CompletionResult());
}

// Fetches the page into memory and saves a rewritten text of it. The result is therefore complete
// once the save succeeds, without comparing read bytes to the total.
void ZFcbJob::RunBrowser()
{
    SetStatus(NoticeUrl(m_url));
    std::string page;
    ZHttpTransfer transfer(m_url);
    transfer.SetStop(&m_stop);
    const ZTransferResult result =
        transfer.Fetch(&page, [this](std::uint64_t bytes, std::int64_t total) { SetProgress(bytes, total); });
    if (result.status)
        SetStatusCode(result.status);
    const ZDownloadFailure failure = DescribeTransfer(result);
    if (failure.code != S_OK) {
        SetError(FailureText(failure));
        SetResult(ZFcbFailed);
        return;
    }
    // Set before the save, so a job whose file cannot be written shows this status together with
    // an error.
    SetStatus("Done");
    const std::string text = SavedPageText(page);
    const SafeSaveResult saved =
        SaveFileSafely(m_file, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
    if (!saved) {
        SetError(saved.error);
        SetResult(ZFcbFailed);
        return;
    }
    SetResult(ZFcbComplete);
}

void ZFcbJob::RunHttp()
{
    JobEvents events(*this);
    if (!RunHttpRequest(m_url, m_file, &m_stop, events)) {
        // The last text told by RunHttpRequest is its failure text, so the status doubles as the
        // error. Unlike FailureText it may still carry the bar and the URL.
        SetError(Query().status);
        SetResult(ZFcbFailed);
        return;
    }
    SetResult(CompletionResult());
}
