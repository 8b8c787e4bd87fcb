#pragma once
// ZHttpSession: the HTTP session behind IControl, driven step by step from
// the caller's thread: connect to a URL, send one request, keep the page
// text, save or load it, and read its HTML tables.
#include "html_tables.h"
#include "notice_channel.h"

#include <string>
#include <vector>

class ZHttpSession {
public:
    ZHttpSession(ZNoticeChannel& channel, HWND notify) : m_channel(channel), m_notify(notify) {}

    // Remembers url for the next Request; false when it names no host.
    bool Connect(const std::string& url);
    // Sends the request and reads the answer into the page text. False when
    // nothing is connected, the request fails or the server answers with an
    // error (the page text then stays as it was). A next Request needs a new Connect.
    bool Request(const std::string& verb);
    bool Save(const std::string& file) const;
    // False (page text empty) when the file cannot be read.
    bool Load(const std::string& file);
    // Appends the page's tables to the table list; its size.
    int ExtractTables();
    const std::vector<ZTable>& Tables() const { return m_tables; }
    // The page text read as a decimal number ('.' as decimal point); 0 when
    // it does not begin with one.
    double Value() const;

private:
    void Post(const std::string& text) { m_channel.Status(m_notify, text); }

    ZNoticeChannel& m_channel;
    HWND m_notify;
    std::string m_url;     // as the caller gave it
    std::string m_fullUrl; // with a scheme
    bool m_connected = false;
    std::string m_page;
    std::vector<ZTable> m_tables;
};

// The decimal number at the start of text (after blanks), read the same in
// every locale; 0 when there is none.
double LeadingNumber(const std::string& text);
