#pragma once
// The road from a download object's worker threads to its host's sinks. The
// object and every worker it starts share one channel; the object detaches
// it when it goes, after which late texts of its workers are dropped. The
// channel also carries the object's abort flag, which never clears.
#include "connection_connectable.h"

#include <atomic>
#include <mutex>
#include <string>

class ZNoticeChannel {
public:
    explicit ZNoticeChannel(ZConnectable* owner) : m_owner(owner) {}
    ZNoticeChannel(const ZNoticeChannel&) = delete;
    ZNoticeChannel& operator=(const ZNoticeChannel&) = delete;

    // IAuxSink::PostProgress (PostStatus) of every sink of the owner, while it lives.
    void Progress(HWND window, const std::string& text);
    void Status(HWND window, const std::string& text);

    // Called by the owner as it goes.
    void Detach();

    void Abort() { m_aborted = true; }
    const std::atomic<bool>* AbortFlag() const { return &m_aborted; }

private:
    std::mutex m_mutex;
    ZConnectable* m_owner;
    std::atomic<bool> m_aborted{false};
};
