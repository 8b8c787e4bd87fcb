/*
 * Declares a COM object that answers for its interfaces through nested member objects rather than
 * by inheriting them. The parts reach the shared request and browser through m_owner, and each is
 * built with the controlling unknown, so that under aggregation callers see the outer object's
 * identity.
 */
#pragma once
// The download object (class "Vendrel.ComDownload"): background downloads
// (IDownload), the browser (IBrowser), HTTP GET (IHttp) and the step-by-step
// HTTP session with its tables (IControl); its texts go to the host through
// the IAuxSink connection point.
#include "connection_connectable.h"
#include "download_request.h"
#include "http_session.h"
#include "netserv_interfaces.h"

#include <memory>

class ZBrowserHost;

class CoDownload final : public ZConnectable {
public:
    CoDownload(IUnknown* outer, ZComModule* module);

    HRESULT Init() override;

private:
    // Private, so outside code can neither delete the object nor place it on the stack; its
    // lifetime follows the COM reference count.
    ~CoDownload() override;

    IUnknown* FindInterface(REFIID iid) override;

    class ZImpIDownload : public ZImpInterface<IDownload> {
    public:
        ZImpIDownload(CoDownload* owner, IUnknown* controlling) : ZImpInterface(controlling), m_owner(owner) {}
        HRESULT Download(HWND notify, const char* url, const char* file) override;
        HRESULT Abort() override;
        HRESULT DownloadToText(const char* url, std::string* text, int timeoutMs) override;

    private:
        // Not owned and not counted: the part is itself a member of the object it points to, so
        // the pointer is good for as long as the part exists.
        CoDownload* m_owner;
    };

    class ZImpIBrowser : public ZImpInterface<IBrowser> {
    public:
        ZImpIBrowser(CoDownload* owner, IUnknown* controlling) : ZImpInterface(controlling), m_owner(owner) {}
        HRESULT Navigate(HWND notify, const char* url, const char* file, int hidden) override;

    private:
        CoDownload* m_owner;
    };

    class ZImpIHttp : public ZImpInterface<IHttp> {
    public:
        ZImpIHttp(CoDownload* owner, IUnknown* controlling) : ZImpInterface(controlling), m_owner(owner) {}
        HRESULT Get(HWND notify, const char* url, const char* file) override;

    private:
        CoDownload* m_owner;
    };

    class ZImpIControl : public ZImpInterface<IControl> {
    public:
        ZImpIControl(CoDownload* owner, IUnknown* controlling) : ZImpInterface(controlling), m_owner(owner) {}
        HRESULT Open(HWND notify) override;
        HRESULT Connect(const std::string& url) override;
        HRESULT Request(const std::string& verb) override;
        HRESULT Save(const std::string& file) override;
        HRESULT Load(const std::string& file) override;
        HRESULT ExtractTables(int* count) override;
        HRESULT GetRowCount(int table, int* rows) override;
        HRESULT GetRow(int table, int row, const std::vector<std::string>** cells) override;
        HRESULT GetValue(double* value) override;

    private:
        // call(session), or E_FAIL without a session.
        template <typename Call>
        HRESULT WithSession(const char* where, Call&& call);

        CoDownload* m_owner;
        // Kept in this part, so all IControl callers of one object share one session; empty until
        // Open.
        std::unique_ptr<ZHttpSession> m_session;
    };

    // Declared ahead of its users because members are destroyed in reverse: m_control, whose
    // session was given this request's channel, goes first, then m_browser, then the request.
    std::unique_ptr<ZComDownload> m_request;
    // Closed before the request it reports through.
    std::unique_ptr<ZBrowserHost> m_browser;
    ZImpIDownload m_download;
    ZImpIBrowser m_browserInterface;
    ZImpIHttp m_http;
    ZImpIControl m_control;
};
