#pragma once
// One HTTP(S) transfer through libcurl: the answer's body goes to a sink as it
// arrives, progress to a callback that may stop it. TLS peers are verified;
// only http and https are spoken, also after a redirect. Every request sends
// the component's user agent. Blocking: run it on a worker thread.
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

struct ZTransferResult {
    int curlCode = 0;          // CURLcode; 0 when the transfer itself went through
    long status = 0;           // the HTTP status, 0 when none came
    std::int64_t length = -1;  // the length the server announced, -1 when it announced none
    std::uint64_t bytes = 0;   // the body bytes received
    bool aborted = false;      // stopped by the progress callback or the sink
    std::string error;         // libcurl's words on a failure
    std::string primaryIp;     // the address connected to

    bool TransferOk() const { return curlCode == 0 && !aborted; }
    bool StatusOk() const { return status < 400; }
    bool Ok() const { return TransferOk() && StatusOk(); }
    bool AccessDenied() const { return status == 401 || status == 407; }
};

class ZHttpTransfer {
public:
    // Takes the body's bytes; false stops the transfer (a failed write).
    using DataSink = std::function<bool(const char* data, std::size_t size)>;
    // Told the bytes so far and the announced length (-1: none) after each block.
    using Progress = std::function<void(std::uint64_t bytes, std::int64_t length)>;

    static constexpr std::string_view kUserAgent = "Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.1)";

    explicit ZHttpTransfer(std::string url, std::string verb = "GET");

    // Told "Resolving name: %s", "Resolved name to %s", "Connecting to %s",
    // "Connected to %s" and "Redirecting to %s" as the transfer gets there.
    using StatusText = std::function<void(const std::string& text)>;
    void SetStatusText(StatusText status) { m_status = std::move(status); }

    // The transfer ends as aborted soon after *stop turns true (checked after
    // each block and about once a second while nothing arrives).
    void SetStop(const std::atomic<bool>* stop) { m_stop = stop; }

    ZTransferResult Run(const DataSink& sink, const Progress& progress) const;

    // The whole body into memory; progress as for Run.
    ZTransferResult Fetch(std::string* body, const Progress& progress = {}) const;

private:
    std::string m_url;
    std::string m_verb;
    const std::atomic<bool>* m_stop = nullptr;
    StatusText m_status;
};

// libcurl's global set-up, once per process; called before the first worker starts.
void InitHttpTransfers();

// url with "http://" in front when it names no scheme.
std::string WithScheme(std::string_view url);
// The host part of url ("" when it has none); *port gets its port (the
// scheme's default when none is written).
std::string UrlHost(std::string_view url, int* port = nullptr);
