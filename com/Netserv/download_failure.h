#pragma once
// What a failed download tells its host: a code in the form the callers know
// from the platform's downloads, and the message for it.
#include "com_types.h"
#include "http_transfer.h"

#include <string>

inline constexpr HRESULT INET_E_INVALID_URL = static_cast<HRESULT>(0x800C0002);
inline constexpr HRESULT INET_E_CANNOT_CONNECT = static_cast<HRESULT>(0x800C0004);
inline constexpr HRESULT INET_E_RESOURCE_NOT_FOUND = static_cast<HRESULT>(0x800C0005);
inline constexpr HRESULT INET_E_OBJECT_NOT_FOUND = static_cast<HRESULT>(0x800C0006);
inline constexpr HRESULT INET_E_DOWNLOAD_FAILURE = static_cast<HRESULT>(0x800C0008);
inline constexpr HRESULT INET_E_AUTHENTICATION_REQUIRED = static_cast<HRESULT>(0x800C0009);
inline constexpr HRESULT INET_E_CONNECTION_TIMEOUT = static_cast<HRESULT>(0x800C000B);
inline constexpr HRESULT INET_E_SECURITY_PROBLEM = static_cast<HRESULT>(0x800C000E);
inline constexpr HRESULT STG_E_CANTSAVE = static_cast<HRESULT>(0x80030103);

struct ZDownloadFailure {
    HRESULT code = S_OK;
    // The message, ending in CR LF as the system's messages do; may be empty.
    std::string message;
};

// Why result is no success (code S_OK when it is one).
ZDownloadFailure DescribeTransfer(const ZTransferResult& result);
// The failure of a target file that cannot be written; reason in the system's words.
ZDownloadFailure FileFailure(const std::string& reason);

// "Download complete|" url, with the password left out of url.
std::string CompleteNotice(const std::string& url);
// "Download failed [%08lX] (%s)|" url, or without " (%s)" when the failure has no message.
std::string FailedNotice(const ZDownloadFailure& failure, const std::string& url);
