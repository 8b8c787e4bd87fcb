#pragma once
// ZFcbJob: one download job of IFcb (its number is its key in the job
// list). The caller's thread starts, stops and queries it while its worker
// thread fills in its progress; the texts are guarded, the counts atomic.
// The worker holds the job until it ends, so a job may be let go while it runs.
#include "com_module.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <string>

class ZFcbJob : public std::enable_shared_from_this<ZFcbJob> {
public:
    ZFcbJob(std::string url, std::string file, short method)
        : m_url(std::move(url)), m_file(std::move(file)), m_method(method)
    {
    }

    bool Running() const { return m_running; }
    // Asks a running job to end (at its next progress report); stays set.
    void Stop()
    {
        if (m_running)
            m_stop = true;
    }
    // Starts the worker thread; false when it cannot be started. The
    // module's library stays loaded while it runs.
    bool Start(ZComModule* module);

    struct Snapshot {
        std::string status, error;
        int read = 0, total = 0, statusCode = 0;
        short result = 0;
    };
    Snapshot Query() const;

    // What the worker reports.
    void SetStatus(const std::string& text);
    void SetError(const std::string& text);
    void SetProgress(std::uint64_t read, std::int64_t total);
    void SetStatusCode(long code) { m_statusCode = static_cast<int>(code); }
    void SetResult(short result) { m_result = result; }

private:
    void Run();
    void RunDownload();
    void RunBrowser();
    void RunHttp();
    // 1 when the bytes read match the announced total, else -2.
    short CompletionResult() const;

    const std::string m_url;
    const std::string m_file;
    const short m_method;

    mutable std::mutex m_mutex;
    std::string m_status;
    std::string m_error;
    std::atomic<int> m_read{0};
    std::atomic<int> m_total{0};
    std::atomic<int> m_statusCode{0};
    std::atomic<short> m_result{0};
    std::atomic<bool> m_running{false};
    std::atomic<bool> m_stop{false};
};

// The next job number: one counter for the whole component, from 1.
int NextJobNumber();
