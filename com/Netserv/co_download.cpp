/*
 * Puts four COM interfaces on one download object. Init makes the shared request and the sink's
 * connection point, and must run before the methods that rely on m_request; FindInterface hands
 * out the member that implements each interface. IDownload and IHttp start work on the request,
 * IBrowser makes its window host on first use, and IControl works on a session that Open must
 * create first.
 */
#include "co_download.h"

#include "boundary_guard.h"
#include "browser_dialog.h"
#include "download_worker.h"
#include "log_file.h"

#include <QApplication>
#include <QThread>

namespace {

bool Empty(const char* text) { return !text || !*text; }

} // namespace

CoDownload::CoDownload(IUnknown* outer, ZComModule* module)
    : ZConnectable(outer, module),
      m_download(this, ControllingUnknown()),
      m_browserInterface(this, ControllingUnknown()),
      m_http(this, ControllingUnknown()),
      m_control(this, ControllingUnknown())
{
}

// Defined here, where browser_dialog.h makes ZBrowserHost complete: the header only declares it,
// and unique_ptr needs the whole type to delete it.
CoDownload::~CoDownload() = default;

HRESULT CoDownload::Init()
{
    // A repeated Init keeps the existing request, and with it the channel that an open session was
    // given.
    if (!m_request)
        m_request = std::make_unique<ZComDownload>(this, Module());
    return AddConnectionPoint(IID_IAuxSink);
}

IUnknown* CoDownload::FindInterface(REFIID iid)
{
    if (iid == IID_IDownload)
        return &m_download;
    if (iid == IID_IBrowser)
        return &m_browserInterface;
    if (iid == IID_IHttp)
        return &m_http;
    if (iid == IID_IControl)
        return &m_control;
    return ZConnectable::FindInterface(iid);
}

HRESULT CoDownload::ZImpIDownload::Download(HWND notify, const char* url, const char* file)
{
    return GuardedCall("IDownload::Download", [&]() -> HRESULT {
        if (Empty(url) || Empty(file))
            return E_INVALIDARG;
        m_owner->m_request->Start(notify, url, file);
        return S_OK;
    });
}

HRESULT CoDownload::ZImpIDownload::Abort()
{
    return GuardedCall("IDownload::Abort", [&]() -> HRESULT {
        m_owner->m_request->Abort();
        return S_OK;
    });
}

HRESULT CoDownload::ZImpIDownload::DownloadToText(const char* url, std::string* text, int timeoutMs)
{
    return GuardedCall("IDownload::DownloadToText", [&]() -> HRESULT {
        if (!text)
            return E_POINTER;
        // Cleared before the URL check, so a refused URL leaves the caller with an empty text, not
        // an old one.
        text->clear();
        if (Empty(url))
            return E_INVALIDARG;
        // The :: picks the free function; without it the name would find this method. The
        // channel's abort flag goes along with the timeout.
        return ::DownloadToText(url, text, timeoutMs, m_owner->m_request->Channel().AbortFlag());
    });
}

HRESULT CoDownload::ZImpIBrowser::Navigate(HWND notify, const char* url, const char* file, int hidden)
{
    return GuardedCall("IBrowser::Navigate", [&]() -> HRESULT {
        if (Empty(url) || !file)
            return E_INVALIDARG;
        // The window lives on the GUI thread, as its timers and events need.
        if (!qApp || QThread::currentThread() != qApp->thread()) {
            Log("IBrowser::Navigate called outside the GUI thread");
            return E_FAIL;
        }
        // Made on the first accepted call and then kept, so that a later hidden request can find
        // the window again.
        if (!m_owner->m_browser)
            m_owner->m_browser = std::make_unique<ZBrowserHost>(*m_owner->m_request);
        m_owner->m_browser->Navigate(notify, url, file, hidden != 0);
        return S_OK;
    });
}

HRESULT CoDownload::ZImpIHttp::Get(HWND notify, const char* url, const char* file)
{
    return GuardedCall("IHttp::Get", [&]() -> HRESULT {
        // Unlike Download, this lets an empty URL through and refuses only a null one.
        if (!url || Empty(file))
            return E_INVALIDARG;
        m_owner->m_request->StartHttp(notify, url, file);
        return S_OK;
    });
}

template <typename Call>
HRESULT CoDownload::ZImpIControl::WithSession(const char* where, Call&& call)
{
    return GuardedCall(where, [&]() -> HRESULT {
        // There is no session before the first Open, so the other IControl calls then return
        // E_FAIL without looking at their arguments.
        if (!m_session)
            return E_FAIL;
        return call(*m_session);
    });
}

HRESULT CoDownload::ZImpIControl::Open(HWND notify)
{
    return GuardedCall("IControl::Open", [&]() -> HRESULT {
        // The new session is complete before the old one is destroyed. Opening again drops the old
        // tables, and row pointers given out by GetRow go with them.
        m_session = std::make_unique<ZHttpSession>(m_owner->m_request->Channel(), notify);
        return S_OK;
    });
}

HRESULT CoDownload::ZImpIControl::Connect(const std::string& url)
{
    return WithSession("IControl::Connect", [&](ZHttpSession& session) -> HRESULT {
        if (url.empty())
            return E_INVALIDARG;
        return session.Connect(url) ? S_OK : E_FAIL;
    });
}

HRESULT CoDownload::ZImpIControl::Request(const std::string& verb)
{
    return WithSession("IControl::Request", [&](ZHttpSession& session) -> HRESULT {
        if (verb.empty())
            return E_INVALIDARG;
        return session.Request(verb) ? S_OK : E_FAIL;
    });
}

HRESULT CoDownload::ZImpIControl::Save(const std::string& file)
{
    return WithSession("IControl::Save", [&](ZHttpSession& session) -> HRESULT {
        if (file.empty())
            return E_INVALIDARG;
        return session.Save(file) ? S_OK : E_FAIL;
    });
}

HRESULT CoDownload::ZImpIControl::Load(const std::string& file)
{
    return WithSession("IControl::Load", [&](ZHttpSession& session) -> HRESULT {
        if (file.empty())
            return E_INVALIDARG;
        return session.Load(file) ? S_OK : E_FAIL;
    });
}

HRESULT CoDownload::ZImpIControl::ExtractTables(int* count)
{
    return WithSession("IControl::ExtractTables", [&](ZHttpSession& session) -> HRESULT {
        if (!count)
            return E_INVALIDARG;
        *count = session.ExtractTables();
        return S_OK;
    });
}

HRESULT CoDownload::ZImpIControl::GetRowCount(int table, int* rows)
{
    return WithSession("IControl::GetRowCount", [&](ZHttpSession& session) -> HRESULT {
        if (!rows)
            return E_INVALIDARG;
        const auto& tables = session.Tables();
        // Valid indexes run from 0 to size - 1: with two tables, 0 and 1 pass, while 2 and -1 give
        // E_FAIL and leave rows as it was.
        if (table < 0 || table >= static_cast<int>(tables.size()))
            return E_FAIL;
        *rows = static_cast<int>(tables[table].rows.size());
        return S_OK;
    });
}

HRESULT CoDownload::ZImpIControl::GetRow(int table, int row, const std::vector<std::string>** cells)
{
    return WithSession("IControl::GetRow", [&](ZHttpSession& session) -> HRESULT {
        // Past this check cells is set to null, so a bad index cannot leave an old pointer behind.
        // On success it points at the session's own row, not a copy: the caller must not free it,
        // and it lasts only as long as that table data.
        if (!cells)
            return E_INVALIDARG;
        *cells = nullptr;
        const auto& tables = session.Tables();
        if (table < 0 || table >= static_cast<int>(tables.size()))
            return E_FAIL;
        const auto& rows = tables[table].rows;
        if (row < 0 || row >= static_cast<int>(rows.size()))
            return E_FAIL;
        *cells = &rows[row];
        return S_OK;
    });
}

HRESULT CoDownload::ZImpIControl::GetValue(double* value)
{
    return WithSession("IControl::GetValue", [&](ZHttpSession& session) -> HRESULT {
        if (!value)
            return E_INVALIDARG;
        *value = session.Value();
        return S_OK;
    });
}
