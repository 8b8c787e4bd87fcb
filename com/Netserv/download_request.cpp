/*
 * Runs download requests on detached threads. Start and StartHttp move the request into a closure,
 * and StartWorker runs it with a shared hold on the channel, so the thread never refers to the
 * ZComDownload itself. The module lock is taken before the thread exists and given back once: by
 * the thread at its end, or by the caller when no thread started.
 */
#include "download_request.h"

#include "boundary_guard.h"
#include "download_worker.h"
#include "http_transfer.h"

#include <thread>

namespace {

// IHttp::Get's texts go to the host's sinks.
class SinkEvents final : public ZHttpRequestEvents {
public:
    SinkEvents(ZNoticeChannel& channel, HWND notify) : m_channel(channel), m_notify(notify) {}
    void Text(const std::string& text) override { m_channel.Progress(m_notify, text); }
    void StatusCode(long) override {}
    void Progress(std::uint64_t, std::int64_t) override {}

private:
    // A plain reference is enough, since the worker thread holds the channel until its work has
    // returned.
    ZNoticeChannel& m_channel;
    HWND m_notify;
};

} // namespace

ZComDownload::ZComDownload(ZConnectable* owner, ZComModule* module)
    : m_channel(std::make_shared<ZNoticeChannel>(owner)), m_module(module)
{
    InitHttpTransfers();
}

ZComDownload::~ZComDownload() { m_channel->Detach(); }

void ZComDownload::Start(HWND notify, std::string url, std::string file)
{
    StartWorker([notify, url = std::move(url), file = std::move(file)](ZNoticeChannel& channel) {
        RunDownload(channel, notify, url, file);
    });
}

void ZComDownload::StartHttp(HWND notify, std::string url, std::string file)
{
    StartWorker([notify, url = std::move(url), file = std::move(file)](ZNoticeChannel& channel) {
        SinkEvents events(channel, notify);
        RunHttpRequest(url, file, channel.AbortFlag(), events);
    });
}

void ZComDownload::StartWorker(std::function<void(ZNoticeChannel&)> work)
{
    // The library stays loaded while a worker runs its code.
    m_module->Lock();
    try {
        std::thread([channel = m_channel, module = m_module, work = std::move(work)] {
            GuardedCall("download worker", [&] {
                work(*channel);
                return S_OK;
            });
            // Stands behind the guarded call instead of inside the work, so work that returns
            // early still gives the lock back.
            module->Unlock();
        }).detach();
    } catch (...) {
        // No thread took over the lock, so it is released here before the caller sees the
        // exception.
        m_module->Unlock();
        throw;
    }
}
