#pragma once
// ZComDownload: the requests of one download object. Each Download or Get
// runs on a worker thread of its own with its own copy of the request; what
// the workers share with the object (the road to its sinks and the abort
// flag) lives until the last of them ends, so the object may go at any time:
// its release aborts the transfers without waiting for them.
#include "com_module.h"
#include "notice_channel.h"

#include <functional>
#include <memory>
#include <string>

class ZComDownload {
public:
    ZComDownload(ZConnectable* owner, ZComModule* module);
    ~ZComDownload();
    ZComDownload(const ZComDownload&) = delete;
    ZComDownload& operator=(const ZComDownload&) = delete;

    // IDownload::Download.
    void Start(HWND notify, std::string url, std::string file);
    // IHttp::Get.
    void StartHttp(HWND notify, std::string url, std::string file);
    // Sticky: this and every later transfer of the object ends with E_ABORT.
    void Abort() { m_channel->Abort(); }

    ZNoticeChannel& Channel() { return *m_channel; }

    // Runs work on a worker thread of its own with the object's channel.
    void StartWorker(std::function<void(ZNoticeChannel&)> work);

private:
    std::shared_ptr<ZNoticeChannel> m_channel;
    ZComModule* m_module;
};
