#pragma once
// The work of one download request, run on its own worker thread.
#include "download_failure.h"
#include "http_transfer.h"
#include "notice_channel.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

// Transfers url into a new file put in place only when the whole answer
// came; a failure with code S_OK means success.
ZDownloadFailure TransferToFile(const std::string& url, const std::string& file, const std::atomic<bool>* stop,
                                const ZHttpTransfer::Progress& progress, ZTransferResult* result,
                                const ZHttpTransfer::StatusText& status = {});
// The progress text of a download: url " (%ld / %ld)", or url " (%ld)" without a total.
std::string DownloadProgressText(const std::string& url, std::uint64_t bytes, std::int64_t total);

// IDownload::Download: url into file, with progress texts and one final
// notice. The file is replaced only by a whole, successful transfer.
void RunDownload(ZNoticeChannel& channel, HWND notify, const std::string& url, const std::string& file);

// What an HTTP GET reports as it goes: to the host's sinks for IHttp::Get,
// into the job for a multi-file job.
class ZHttpRequestEvents {
public:
    virtual void Text(const std::string& text) = 0;
    virtual void StatusCode(long status) = 0;
    virtual void Progress(std::uint64_t read, std::int64_t total) = 0;

protected:
    ~ZHttpRequestEvents() = default;
};

// One GET of url (given "http://" when it names no scheme) into file. True
// when the answer was written whole; every outcome is told through events,
// the last text being "Download complete|" or "Download failed ...|" with the URL.
bool RunHttpRequest(const std::string& url, const std::string& file, const std::atomic<bool>* stop,
                    ZHttpRequestEvents& events);

// IDownload::DownloadToText: url into *text after the reachability check of
// its host (Netserv\Settings\ReachabilityHost, else the URL's own host).
HRESULT DownloadToText(const std::string& url, std::string* text, int timeoutMs, const std::atomic<bool>* stop);

// The "text mode" reading of a page: CR LF becomes LF; a NUL or Ctrl-Z byte ends it.
std::string TextModeContent(const std::string& bytes);
