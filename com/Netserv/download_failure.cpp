/*
 * Turns the outcome of a transfer into a code with a message, and that pair into the one-line
 * notices a host gets. An abort outranks a curl error, and a curl error outranks the HTTP status.
 * The notice functions then append the URL behind a bar.
 */
#include "download_failure.h"

#include "download_notice.h"

#include <curl/curl.h>

#include <cstdio>

namespace {

std::string HttpStatusMessage(long status)
{
    // The fixed text takes 40 characters and a 64-bit long at most 20, so 80 leaves room for the
    // terminator.
    char text[80];
    std::snprintf(text, sizeof text, "The server answered with HTTP status %ld.\r\n", status);
    return text;
}

} // namespace

ZDownloadFailure DescribeTransfer(const ZTransferResult& result)
{
    // Tested first, so that a curl code which the stop may have left behind does not choose the
    // message.
    if (result.aborted)
        return {E_ABORT, "Operation aborted\r\n"};
    switch (result.curlCode) {
    case CURLE_OK:
        break;
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT:
        return {INET_E_INVALID_URL, "The URL is invalid.\r\n"};
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
        return {INET_E_RESOURCE_NOT_FOUND, "The server name cannot be found.\r\n"};
    case CURLE_COULDNT_CONNECT:
        return {INET_E_CANNOT_CONNECT, "The connection to the server cannot be made.\r\n"};
    case CURLE_OPERATION_TIMEDOUT:
        return {INET_E_CONNECTION_TIMEOUT, "The connection to the server has timed out.\r\n"};
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
        return {INET_E_SECURITY_PROBLEM, "The server's security certificate cannot be trusted.\r\n"};
    case CURLE_WRITE_ERROR:
        return {STG_E_CANTSAVE, "The downloaded data cannot be written to the file.\r\n"};
    case CURLE_PARTIAL_FILE:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING:
        return {INET_E_DOWNLOAD_FAILURE, "The connection ended before the whole answer arrived.\r\n"};
    default:
        // curl's own texts carry no full stop or line end; both are added to match the messages
        // above.
        return {INET_E_DOWNLOAD_FAILURE, std::string(curl_easy_strerror(static_cast<CURLcode>(result.curlCode))) + ".\r\n"};
    }
    // Asked before the general test for 400 and up, which would otherwise swallow a denial.
    if (result.AccessDenied())
        return {INET_E_AUTHENTICATION_REQUIRED, HttpStatusMessage(result.status)};
    if (result.status == 404 || result.status == 410)
        return {INET_E_OBJECT_NOT_FOUND, HttpStatusMessage(result.status)};
    if (result.status >= 400)
        return {INET_E_DOWNLOAD_FAILURE, HttpStatusMessage(result.status)};
    // The default failure holds S_OK and an empty message, which is how callers recognise success.
    return {};
}

ZDownloadFailure FileFailure(const std::string& reason)
{
    return {STG_E_CANTSAVE, reason + "\r\n"};
}

std::string CompleteNotice(const std::string& url)
{
    return std::string(kDownloadComplete) + "|" + NoticeUrl(url);
}

std::string FailedNotice(const ZDownloadFailure& failure, const std::string& url)
{
    char head[48];
    // The step through 32 bits stops sign extension: with a 64-bit long, 800C0006 would otherwise
    // print as FFFFFFFF800C0006.
    std::snprintf(head, sizeof head, "%s [%08lX]", std::string(kDownloadFailed).c_str(),
                  static_cast<unsigned long>(static_cast<std::uint32_t>(failure.code)));
    std::string text = head;
    // The message keeps its CR LF, so the line end stands before the closing parenthesis.
    if (!failure.message.empty())
        text += " (" + failure.message + ")";
    return text + "|" + NoticeUrl(url);
}
