/*
 * Runs HTTP and HTTPS transfers through libcurl and takes URLs apart. Run sets up one Context on
 * its stack and gives it to every callback; through it they reach the sink, the status texts, the
 * stop flag and the result. Fetch is Run with a sink that gathers the body in a string. The
 * callbacks run inside curl_easy_perform on the caller's thread, so a slow sink holds up the
 * transfer.
 */
#include "http_transfer.h"

#include "download_notice.h"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <netinet/in.h>
#include <strings.h>
#include <sys/socket.h>

#include <cstdlib>
#include <memory>
#include <mutex>

namespace {

// Borrows everything from Run and its transfer object, so it must not outlive that call. stop may
// be null and the functions behind progress and status may be empty, but sink is called unchecked.
struct Context {
    const ZHttpTransfer::DataSink* sink;
    const ZHttpTransfer::Progress* progress;
    const std::atomic<bool>* stop;
    const ZHttpTransfer::StatusText* status;
    CURL* curl;
    ZTransferResult* result;

    void Tell(const std::string& text)
    {
        if (*status)
            (*status)(text);
    }

    // Once the result is marked aborted it stays so, even if the flag is cleared later.
    bool Stopped()
    {
        if (stop && stop->load())
            result->aborted = true;
        return result->aborted;
    }
};

// -1 when the length is unknown, which includes answers that announce none.
std::int64_t AnnouncedLength(CURL* curl)
{
    curl_off_t length = -1;
    if (curl_easy_getinfo(curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) != CURLE_OK)
        return -1;
    return length;
}

// curl takes any return value other than bytes as a failure. Returning bytes for an error answer
// lets it run to its normal end, so that Run can still report the status.
std::size_t OnData(char* data, std::size_t size, std::size_t count, void* user)
{
    auto& context = *static_cast<Context*>(user);
    const std::size_t bytes = size * count;
    long status = 0;
    curl_easy_getinfo(context.curl, CURLINFO_RESPONSE_CODE, &status);
    // The body of an error answer is no download: it is not handed on.
    if (status >= 400)
        return bytes;
    if (!(*context.sink)(data, bytes)) {
        // Marks the sink's refusal as an abort, since curl itself reports just a write error.
        context.result->aborted = true;
        return CURL_WRITEFUNC_ERROR;
    }
    context.result->bytes += bytes;
    if (*context.progress)
        (*context.progress)(context.result->bytes, AnnouncedLength(context.curl));
    // Asked after the chunk is handed on and counted, so the byte count matches what the sink took
    // even on a stop.
    return context.Stopped() ? CURL_WRITEFUNC_ERROR : bytes;
}

std::string AddressText(const sockaddr* address)
{
    // Large enough for both families; the zeros make the result empty for any other.
    char text[INET6_ADDRSTRLEN] = {};
    if (address->sa_family == AF_INET)
        inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(address)->sin_addr, text, sizeof text);
    else if (address->sa_family == AF_INET6)
        inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6*>(address)->sin6_addr, text, sizeof text);
    return text;
}

// Opens the socket in curl's place, which is where the resolved address becomes known. It can run
// several times in one transfer, as for a redirect to another host or a second address. A failed
// socket() gives -1, which curl takes as CURL_SOCKET_BAD.
curl_socket_t OnOpenSocket(void* user, curlsocktype, curl_sockaddr* address)
{
    auto& context = *static_cast<Context*>(user);
    const std::string ip = AddressText(&address->addr);
    context.Tell("Resolved name to " + ip);
    context.Tell("Connecting to " + ip);
    return ::socket(address->family, address->socktype | SOCK_CLOEXEC, address->protocol);
}

// Runs when the connection stands but before the request is sent; another return value would end
// the transfer.
int OnConnected(void* user, char* primaryIp, char*, int, int)
{
    static_cast<Context*>(user)->Tell(std::string("Connected to ") + primaryIp);
    return CURL_PREREQFUNC_OK;
}

// Gets one header line at a time, with its line end and without a closing zero, hence the length
// check before strncasecmp. From "Location: /new\r\n" the target "/new" remains.
std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* user)
{
    auto& context = *static_cast<Context*>(user);
    const std::string_view line(data, size * count);
    long status = 0;
    curl_easy_getinfo(context.curl, CURLINFO_RESPONSE_CODE, &status);
    if (status >= 300 && status < 400 && line.size() > 9 && strncasecmp(line.data(), "location:", 9) == 0) {
        std::string_view target = line.substr(9);
        while (!target.empty() && (target.front() == ' ' || target.front() == '\t'))
            target.remove_prefix(1);
        while (!target.empty() && (target.back() == '\r' || target.back() == '\n'))
            target.remove_suffix(1);
        context.Tell("Redirecting to " + NoticeUrl(target));
    }
    return size * count;
}

// curl calls this even while no data flows, so a stop also takes effect during a stalled transfer.
// Nonzero ends the transfer.
int OnIdle(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    return static_cast<Context*>(user)->Stopped() ? 1 : 0;
}

} // namespace

void InitHttpTransfers()
{
    // Threads that arrive during the first call wait until curl's global setup is done.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

ZHttpTransfer::ZHttpTransfer(std::string url, std::string verb) : m_url(std::move(url)), m_verb(std::move(verb)) {}

ZTransferResult ZHttpTransfer::Run(const DataSink& sink, const Progress& progress) const
{
    InitHttpTransfers();
    ZTransferResult result;
    const std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
    if (!curl) {
        result.curlCode = CURLE_FAILED_INIT;
        result.error = "libcurl cannot start";
        return result;
    }
    char errors[CURL_ERROR_SIZE] = {};
    Context context{&sink, &progress, m_stop, &m_status, curl.get(), &result};
    // A stop set beforehand ends the run here, marked aborted, before any network use.
    if (context.Stopped())
        return result;
    CURL* c = curl.get();
    curl_easy_setopt(c, CURLOPT_URL, m_url.c_str());
    // curl copies string options, so the temporary may end with this statement.
    curl_easy_setopt(c, CURLOPT_USERAGENT, std::string(kUserAgent).c_str());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    // Applies to redirect targets, so one that leads to another scheme, such as ftp, fails the
    // transfer.
    curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(c, CURLOPT_MAXREDIRS, 10L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    // Keeps curl from using signals for its timeouts, which would be unfit for a program with
    // several threads.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, 30L);
    // A server that sends nothing for a minute has gone.
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, 60L);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errors);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &OnData);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &context);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, &OnIdle);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, &context);
    // Progress calls are off by default; without this line OnIdle would never run.
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(c, CURLOPT_OPENSOCKETFUNCTION, &OnOpenSocket);
    curl_easy_setopt(c, CURLOPT_OPENSOCKETDATA, &context);
    curl_easy_setopt(c, CURLOPT_PREREQFUNCTION, &OnConnected);
    curl_easy_setopt(c, CURLOPT_PREREQDATA, &context);
    curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, &OnHeader);
    curl_easy_setopt(c, CURLOPT_HEADERDATA, &context);
    // Always from the server, never from a cache on the way.
    curl_slist* headers = curl_slist_append(nullptr, "Cache-Control: no-cache");
    headers = curl_slist_append(headers, "Pragma: no-cache");
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers);
    // HEAD needs NOBODY: with just the verb replaced, curl would wait for a body that does not
    // come. GET is curl's default.
    if (m_verb == "HEAD")
        curl_easy_setopt(c, CURLOPT_NOBODY, 1L);
    else if (m_verb != "GET")
        curl_easy_setopt(c, CURLOPT_CUSTOMREQUEST, m_verb.c_str());

    // This parse serves the status text alone; when it fails, the transfer still starts and
    // reports its own error.
    char* host = nullptr;
    CURLU* parsed = curl_url();
    if (parsed && curl_url_set(parsed, CURLUPART_URL, m_url.c_str(), 0) == CURLUE_OK &&
        curl_url_get(parsed, CURLUPART_HOST, &host, 0) == CURLUE_OK) {
        context.Tell(std::string("Resolving name: ") + host);
        curl_free(host);
    }
    curl_url_cleanup(parsed);
    const CURLcode code = curl_easy_perform(c);
    // curl keeps a pointer to the list and no copy, so it is freed only after the transfer.
    curl_slist_free_all(headers);
    result.curlCode = code;
    // Read after a failure too, as an answer may have arrived before it. After redirects this is
    // the last answer's status.
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &result.status);
    result.length = AnnouncedLength(c);
    char* ip = nullptr;
    // The address text belongs to the curl handle, so it is copied before the handle is cleaned
    // up.
    if (curl_easy_getinfo(c, CURLINFO_PRIMARY_IP, &ip) == CURLE_OK && ip)
        result.primaryIp = ip;
    // The buffer has the more exact text, but curl does not fill it for every error.
    if (code != CURLE_OK)
        result.error = errors[0] ? errors : curl_easy_strerror(code);
    return result;
}

// After a broken transfer body holds the part that came; after an error answer it is empty,
// because OnData hands none of it on.
ZTransferResult ZHttpTransfer::Fetch(std::string* body, const Progress& progress) const
{
    body->clear();
    return Run(
        [body](const char* data, std::size_t size) {
            body->append(data, size);
            return true;
        },
        progress);
}

std::string WithScheme(std::string_view url)
{
    if (url.find("://") != std::string_view::npos)
        return std::string(url);
    return "http://" + std::string(url);
}

// Empty when the URL cannot be parsed, and *port is then left as it was. "[::1]" comes back as
// "::1".
std::string UrlHost(std::string_view url, int* port)
{
    const std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> parsed(curl_url(), &curl_url_cleanup);
    const std::string full = WithScheme(url);
    if (!parsed || curl_url_set(parsed.get(), CURLUPART_URL, full.c_str(), 0) != CURLUE_OK)
        return {};
    std::string host;
    char* part = nullptr;
    if (curl_url_get(parsed.get(), CURLUPART_HOST, &part, 0) == CURLUE_OK) {
        host = part;
        curl_free(part);
    }
    // With CURLU_DEFAULT_PORT a URL that names no port gives its scheme's, such as 80 for http.
    if (port && curl_url_get(parsed.get(), CURLUPART_PORT, &part, CURLU_DEFAULT_PORT) == CURLUE_OK) {
        *port = std::atoi(part);
        curl_free(part);
    }
    // An IPv6 address comes in brackets.
    if (host.size() > 2 && host.front() == '[' && host.back() == ']')
        host = host.substr(1, host.size() - 2);
    return host;
}
