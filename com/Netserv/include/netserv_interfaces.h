#pragma once
// The internet component's interfaces, as its callers see them.
//
// "Vendrel.ComDownload" (CLSID_ComDownload) offers IDownload, IBrowser, IHttp
// and IControl and a connection point for IAuxSink; its downloads report to
// the host through IAuxSink::PostProgress (IControl through PostStatus) with
// the window the caller passed, in the texts of download_notice.h (included
// here).
// "Vendrel.ComMultifile" (CLSID_ComMultifile) offers IFcb, numbered download
// jobs that the caller polls. "Vendrel.ComSmtp" (CLSID_ComSmtp) offers ISmtp.
// Strings are UTF-8.
#include "com_interfaces.h"
#include "download_notice.h"
#include "interfaces/aux_sink.h"

#include <string>
#include <vector>

inline constexpr CLSID CLSID_ComDownload = MakeGuid("5f0e7a31-2c4d-4b8e-9a61-0d3c2b1e4f01");
inline constexpr CLSID CLSID_ComMultifile = MakeGuid("5f0e7a32-2c4d-4b8e-9a61-0d3c2b1e4f01");
inline constexpr CLSID CLSID_ComSmtp = MakeGuid("5f0e7a33-2c4d-4b8e-9a61-0d3c2b1e4f01");
inline constexpr IID IID_IDownload = MakeGuid("5f0e7a41-2c4d-4b8e-9a61-0d3c2b1e4f01");
inline constexpr IID IID_IBrowser = MakeGuid("5f0e7a42-2c4d-4b8e-9a61-0d3c2b1e4f01");
inline constexpr IID IID_IHttp = MakeGuid("5f0e7a43-2c4d-4b8e-9a61-0d3c2b1e4f01");
inline constexpr IID IID_IControl = MakeGuid("5f0e7a44-2c4d-4b8e-9a61-0d3c2b1e4f01");
inline constexpr IID IID_IFcb = MakeGuid("5f0e7a45-2c4d-4b8e-9a61-0d3c2b1e4f01");
inline constexpr IID IID_ISmtp = MakeGuid("5f0e7a46-2c4d-4b8e-9a61-0d3c2b1e4f01");

inline constexpr char kComDownloadProgId[] = "Vendrel.ComDownload";
inline constexpr char kComMultifileProgId[] = "Vendrel.ComMultifile";
inline constexpr char kComSmtpProgId[] = "Vendrel.ComSmtp";

// The component's own result codes.
inline constexpr HRESULT NETSERV_E_NOJOB = static_cast<HRESULT>(0x800F0001);
inline constexpr HRESULT NETSERV_E_JOBTHREAD = static_cast<HRESULT>(0x800F0002);
inline constexpr HRESULT NETSERV_E_JOBRUNNING = static_cast<HRESULT>(0x800F0003);
inline constexpr HRESULT NETSERV_E_JOBBUSY = static_cast<HRESULT>(0x800F0004);
inline constexpr HRESULT NETSERV_E_SOCKET = static_cast<HRESULT>(0x800F0101);
inline constexpr HRESULT NETSERV_E_SOCKETSTART = static_cast<HRESULT>(0x800F0102);
inline constexpr HRESULT NETSERV_E_HOSTNOTFOUND = static_cast<HRESULT>(0x800F0103);
inline constexpr HRESULT NETSERV_E_CONNECT = static_cast<HRESULT>(0x800F0104);
inline constexpr HRESULT NETSERV_E_NOGREETING = static_cast<HRESULT>(0x800F0105);
inline constexpr HRESULT NETSERV_E_HELOSEND = static_cast<HRESULT>(0x800F0106);
inline constexpr HRESULT NETSERV_E_HELOREPLY = static_cast<HRESULT>(0x800F0107);
inline constexpr HRESULT NETSERV_E_NOTCONNECTED = static_cast<HRESULT>(0x800F0108);
inline constexpr HRESULT NETSERV_E_NOSENDER = static_cast<HRESULT>(0x800F0109);
inline constexpr HRESULT NETSERV_E_NORECIPIENT = static_cast<HRESULT>(0x800F010A);

struct IDownload : IUnknown {
    // Fetches url into file on a worker thread and returns at once; progress
    // texts and one final notice go to notify. The file is replaced only when
    // the whole transfer succeeded.
    virtual HRESULT Download(HWND notify, const char* url, const char* file) = 0;
    // Ends every running and later download of this object with E_ABORT; an
    // object once aborted stays aborted.
    virtual HRESULT Abort() = 0;
    // Fetches url into *text (CR LF read as LF) while the caller waits, after
    // checking that the host is reachable within timeoutMs; E_FAIL otherwise.
    virtual HRESULT DownloadToText(const char* url, std::string* text, int timeoutMs) = 0;

protected:
    ~IDownload() = default;
};

struct IBrowser : IUnknown {
    // Loads url in the browser window (kept off-screen when hidden) and saves
    // the page as "<HTML>\n" + its HTML + "\n</HTML>" to file; notices to notify.
    virtual HRESULT Navigate(HWND notify, const char* url, const char* file, int hidden) = 0;

protected:
    ~IBrowser() = default;
};

struct IHttp : IUnknown {
    // Fetches url (with "http://" put in front when it has no scheme) into
    // file on a worker thread; texts to notify.
    virtual HRESULT Get(HWND notify, const char* url, const char* file) = 0;

protected:
    ~IHttp() = default;
};

struct IControl : IUnknown {
    // A new session; texts go to notify through IAuxSink::PostStatus.
    virtual HRESULT Open(HWND notify) = 0;
    virtual HRESULT Connect(const std::string& url) = 0;
    // Sends the request with verb and reads the page text; one Request per
    // Connect. E_FAIL also when the server answers with an error status (the
    // previous page text stays).
    virtual HRESULT Request(const std::string& verb) = 0;
    virtual HRESULT Save(const std::string& file) = 0;
    virtual HRESULT Load(const std::string& file) = 0;
    // Appends the page's HTML tables to the session's list; *count the list's size.
    virtual HRESULT ExtractTables(int* count) = 0;
    virtual HRESULT GetRowCount(int table, int* rows) = 0;
    // *cells: the row's cell texts, owned by the session (valid until the
    // next Request, Open or the object's end).
    virtual HRESULT GetRow(int table, int row, const std::vector<std::string>** cells) = 0;
    // The page text read as a decimal number with '.' as decimal point (0 when
    // it does not begin with one).
    virtual HRESULT GetValue(double* value) = 0;

protected:
    ~IControl() = default;
};

// Job results of IFcb::Query.
enum ZFcbResult : short {
    ZFcbNotFinished = 0,
    ZFcbComplete = 1,
    ZFcbFailed = -1,
    ZFcbIncomplete = -2, // the bytes read differ from the length the server announced
};

struct IFcb : IUnknown {
    // method 1 plain download, 2 browser (saved as the browser saves), 3 HTTP GET.
    virtual HRESULT Create(int* job, const char* url, const char* file, short method) = 0;
    virtual HRESULT Remove(int job) = 0;
    virtual HRESULT Start(int job) = 0;
    virtual HRESULT Stop(int job) = 0;
    // Copies the job's state to each pointer that is not null.
    virtual HRESULT Query(int job, std::string* status, std::string* error, int* read, int* total, int* statusCode,
                          short* result) = 0;

protected:
    ~IFcb() = default;
};

// Recipient kinds of ISmtp::AddRecipient.
enum ZSmtpRecipientKind { ZSmtpTo = 0, ZSmtpCc = 1, ZSmtpBcc = 2 };

struct ISmtp : IUnknown {
    virtual HRESULT Connect(const char* server, int port) = 0;
    // Addresses, subject and attachment names holding CR, LF or NUL are
    // refused with E_INVALIDARG.
    virtual HRESULT SetFrom(const char* address) = 0;
    virtual HRESULT SetReplyTo(const char* address) = 0;
    virtual HRESULT AddRecipient(const char* address, int kind) = 0;
    virtual HRESULT SetSubject(const char* subject) = 0;
    // Reads the file at once; E_FAIL when it cannot be read.
    virtual HRESULT AddAttachment(const char* path) = 0;
    virtual HRESULT Send(const char* body) = 0;
    virtual HRESULT Reset() = 0;

protected:
    ~ISmtp() = default;
};
