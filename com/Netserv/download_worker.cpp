/*
 * Carries out downloads on the calling thread, into a file or into a string. TransferToFile is the
 * shared core for files: it opens a safe-save target, streams the answer into it and commits after
 * success. RunDownload and RunHttpRequest wrap it with their own progress texts and final notice.
 * DownloadToText probes the host first and then fetches into memory.
 */
#include "download_worker.h"

#include "download_failure.h"
#include "download_notice.h"
#include "http_transfer.h"
#include "log_file.h"
#include "reachability.h"
#include "registry_helpers.h"
#include "safe_save.h"

#include <cinttypes>
#include <cstdio>

std::string DownloadProgressText(const std::string& url, std::uint64_t bytes, std::int64_t total)
{
    // Two 20-digit numbers with the punctuation need 46 characters and a terminator, so 64 is
    // enough.
    char counts[64];
    if (total > 0)
        std::snprintf(counts, sizeof counts, " (%" PRIu64 " / %" PRId64 ")", bytes, total);
    else
        std::snprintf(counts, sizeof counts, " (%" PRIu64 ")", bytes);
    std::string text = NoticeUrl(url) + counts;
    // The counts stand at the end and are cut first: a URL of 490 characters with " (100 / 200)"
    // makes 502, and the last three characters go.
    if (text.size() > 499)
        text.resize(499);
    return text;
}

namespace {

std::string ReadText(std::uint64_t bytes, std::int64_t total)
{
    char text[64];
    // Zero counts as a known total here, giving "0 of 0 read", whereas DownloadProgressText treats
    // it as unknown.
    if (total >= 0)
        std::snprintf(text, sizeof text, "%" PRIu64 " of %" PRId64 " read", bytes, total);
    else
        std::snprintf(text, sizeof text, "%" PRIu64 " read", bytes);
    return text;
}

// Logs the message up to its first CR, which keeps the entry on one line; a message without a CR
// is taken whole. The transfer's own error text follows when there is one.
void LogFailure(const char* what, const std::string& url, const ZDownloadFailure& failure,
                const ZTransferResult& result)
{
    Log("%s %s failed [%08X]: %s%s%s", what, NoticeUrl(url).c_str(), static_cast<unsigned>(failure.code),
        failure.message.substr(0, failure.message.find('\r')).c_str(), result.error.empty() ? "" : " - ",
        result.error.c_str());
}

} // namespace

ZDownloadFailure TransferToFile(const std::string& url, const std::string& file, const std::atomic<bool>* stop,
                                const ZHttpTransfer::Progress& progress, ZTransferResult* result,
                                const ZHttpTransfer::StatusText& status)
{
    SafeSaveFile target{std::filesystem::path(file)};
    // Returns before *result is written, so callers pass in a freshly constructed result and may
    // read it afterwards.
    if (!target.isOpen())
        return FileFailure(target.error());
    ZHttpTransfer transfer(url);
    transfer.SetStop(stop);
    transfer.SetStatusText(status);
    *result = transfer.Run([&target](const char* data, std::size_t size) { return target.write(data, size); },
                           progress);
    ZDownloadFailure failure = DescribeTransfer(*result);
    // The commit puts the new file in place, so it is tried after a successful transfer alone. If
    // it fails, the file error becomes the outcome although the transfer went well.
    if (failure.code == S_OK && !target.commit())
        failure = FileFailure(target.error());
    return failure;
}

void RunDownload(ZNoticeChannel& channel, HWND notify, const std::string& url, const std::string& file)
{
    ZTransferResult result;
    const ZDownloadFailure failure = TransferToFile(
        url, file, channel.AbortFlag(),
        [&](std::uint64_t bytes, std::int64_t total) { channel.Progress(notify, DownloadProgressText(url, bytes, total)); },
        &result);
    if (failure.code == S_OK) {
        channel.Progress(notify, CompleteNotice(url));
        return;
    }
    LogFailure("Download of", url, failure, result);
    channel.Progress(notify, FailedNotice(failure, url));
}

bool RunHttpRequest(const std::string& givenUrl, const std::string& file, const std::atomic<bool>* stop,
                    ZHttpRequestEvents& events)
{
    // Both URL checks end the request before TransferToFile runs, so a bad URL leaves the target
    // file untouched.
    if (givenUrl.empty()) {
        events.Text("Download failed: url is empty");
        return false;
    }
    // The host check, the transfer and the notices all use the completed URL, not the one given.
    const std::string url = WithScheme(givenUrl);
    if (UrlHost(url).empty()) {
        events.Text("Download failed: invalid url");
        return false;
    }
    events.Text("Retrieving the file");
    ZTransferResult result;
    const ZDownloadFailure failure = TransferToFile(
        url, file, stop,
        [&](std::uint64_t bytes, std::int64_t total) {
            events.Progress(bytes, total);
            events.Text(ReadText(bytes, total));
        },
        &result, [&events](const std::string& text) { events.Text(text); });
    // A status of zero means that no HTTP status arrived, so none is reported.
    if (result.status)
        events.StatusCode(result.status);
    if (failure.code == S_OK) {
        events.Text(CompleteNotice(url));
        return true;
    }
    LogFailure("HTTP request of", url, failure, result);
    // An additional text ahead of the final notice: one for a denial, the other for a transfer
    // that broke off after some bytes had come.
    if (result.AccessDenied())
        events.Text("Access denied");
    else if (result.curlCode != 0 && result.bytes > 0)
        events.Text("Failed in call to InternetReadFile");
    events.Text(FailedNotice(failure, url));
    return false;
}

std::string TextModeContent(const std::string& bytes)
{
    std::string text;
    text.reserve(bytes.size());
    // For example, "a", CR, LF, "b", Ctrl-Z, "c" becomes "a", LF, "b".
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c == '\0' || c == '\x1A')
            break;
        // Skips the CR alone; the LF is added on the next turn. A CR that no LF follows is kept,
        // also as the last byte.
        if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
            continue;
        text += c;
    }
    return text;
}

HRESULT DownloadToText(const std::string& url, std::string* text, int timeoutMs, const std::atomic<bool>* stop)
{
    // Cleared first, so the caller finds an empty text after either failure. Both failures return
    // E_FAIL, and the difference between them is told in the log.
    text->clear();
    int port = 0;
    std::string host = UrlHost(url, &port);
    std::string configured;
    // The setting replaces just the host to probe. The port stays as UrlHost left it, and the
    // download itself still goes to the given URL.
    if (RegReadString("Netserv", "Settings", "ReachabilityHost", &configured) == 0 && !configured.empty())
        host = configured;
    if (!ProbeHost(host, port, timeoutMs)) {
        Log("Download of %s: %s cannot be reached", NoticeUrl(url).c_str(), host.c_str());
        return E_FAIL;
    }
    std::string body;
    ZHttpTransfer transfer(url);
    transfer.SetStop(stop);
    const ZTransferResult result = transfer.Fetch(&body);
    const ZDownloadFailure failure = DescribeTransfer(result);
    if (failure.code != S_OK) {
        LogFailure("Download of", url, failure, result);
        return E_FAIL;
    }
    *text = TextModeContent(body);
    return S_OK;
}
