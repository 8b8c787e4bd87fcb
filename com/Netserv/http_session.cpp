/*
 * Takes a page from a URL or a file and reads tables or a number from it. Connect only records the
 * URL; Request uses that up, fetches into a local body and replaces the page text on success
 * alone. Save, ExtractTables and Value work on whatever text is held. Progress and outcome go to
 * the notice channel as status texts.
 */
#include "http_session.h"

#include "download_failure.h"
#include "download_notice.h"
#include "http_transfer.h"
#include "log_file.h"
#include "safe_save.h"

#include <charconv>
#include <cinttypes>
#include <cstdio>
#include <fstream>
#include <iterator>

bool ZHttpSession::Connect(const std::string& url)
{
    const std::string full = WithScheme(url);
    // Checked before any member changes, so a refused URL leaves an earlier connection usable.
    if (UrlHost(full).empty())
        return false;
    m_url = url;
    m_fullUrl = full;
    m_connected = true;
    return true;
}

bool ZHttpSession::Request(const std::string& verb)
{
    if (!m_connected)
        return false;
    m_connected = false;
    // The old tables go even when the request then fails and the old page text stays.
    m_tables.clear();
    std::string body;
    ZHttpTransfer transfer(m_fullUrl, verb);
    transfer.SetStop(m_channel.AbortFlag());
    transfer.SetStatusText([this](const std::string& text) { Post(text); });
    const ZTransferResult result = transfer.Fetch(&body, [this](std::uint64_t bytes, std::int64_t total) {
        char text[64];
        // A negative total means that the length is unknown; otherwise the text is like "512 of
        // 2048 read".
        if (total >= 0)
            std::snprintf(text, sizeof text, "%" PRIu64 " of %" PRId64 " read", bytes, total);
        else
            std::snprintf(text, sizeof text, "%" PRIu64 " read", bytes);
        Post(text);
    });
    const ZDownloadFailure failure = DescribeTransfer(result);
    if (failure.code != S_OK) {
        Log("Request %s of %s failed [%08X]: %s", verb.c_str(), NoticeUrl(m_url).c_str(),
            static_cast<unsigned>(failure.code), result.error.c_str());
        if (result.AccessDenied())
            Post("Access denied");
        Post(FailedNotice(failure, m_url));
        return false;
    }
    m_page = std::move(body);
    Post(CompleteNotice(m_url));
    return true;
}

bool ZHttpSession::Save(const std::string& file) const
{
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(m_page.data());
    const SafeSaveResult saved = SaveFileSafely(file, {bytes, m_page.size()});
    if (!saved)
        Log("Page text not saved: %s", saved.error.c_str());
    return saved.ok;
}

bool ZHttpSession::Load(const std::string& file)
{
    m_page.clear();
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return false;
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // The text ends at the first NUL; without one, find gives npos and substr takes everything.
    m_page = bytes.substr(0, bytes.find('\0'));
    return true;
}

int ZHttpSession::ExtractTables()
{
    // The tokens are views into html's copy of the page, but the cells are strings of their own
    // and outlive it.
    ZHtml html;
    html.Parse(m_page);
    ::ExtractTables(html, &m_tables);
    return static_cast<int>(m_tables.size());
}

double ZHttpSession::Value() const { return LeadingNumber(m_page); }

double LeadingNumber(const std::string& text)
{
    std::size_t start = text.find_first_not_of(" \t\r\n");
    if (start == std::string::npos)
        return 0;
    // from_chars accepts a minus sign but no plus.
    if (text[start] == '+')
        ++start;
    double value = 0;
    const auto [end, error] = std::from_chars(text.data() + start, text.data() + text.size(), value,
                                              std::chars_format::general);
    // What follows the number is ignored, so "12.5 x" gives 12.5; a number out of double's range
    // gives 0.
    return error == std::errc() ? value : 0;
}
