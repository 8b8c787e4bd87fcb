#pragma once
// The texts in which the internet component reports a download to its host:
//   "Download complete|" URL           the transfer ended without error
//   "Download failed [%08lX] (%s)|" URL  it failed: the code and its message
//   "Download failed [%08lX]|" URL      the same without a message
//   "Download failed|" URL             the browser could not write the page file
//   "Download failed"                  the browser could not load the page
// and progress texts: URL " (%ld / %ld)" or URL " (%ld)" for IDownload,
// "%ld of %ld read" or "%ld read" for IHttp and IControl. Every notice names
// the URL of its own request, as NoticeUrl gives it.
#include <string>
#include <string_view>

inline constexpr std::string_view kDownloadComplete = "Download complete";
inline constexpr std::string_view kDownloadFailed = "Download failed";

// url as notices and the log show it: a password in its user part is left
// out ("http://user:secret@host/" becomes "http://user@host/").
inline std::string NoticeUrl(std::string_view url)
{
    const std::size_t scheme = url.find("://");
    const std::size_t start = scheme == std::string_view::npos ? 0 : scheme + 3;
    const std::size_t end = url.find_first_of("/?#", start);
    const std::string_view authority = url.substr(start, end == std::string_view::npos ? url.npos : end - start);
    const std::size_t at = authority.rfind('@');
    if (at == std::string_view::npos)
        return std::string(url);
    const std::size_t colon = authority.find(':');
    if (colon == std::string_view::npos || colon > at)
        return std::string(url);
    std::string out(url.substr(0, start + colon));
    out += url.substr(start + at);
    return out;
}
