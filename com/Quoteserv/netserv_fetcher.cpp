/*
 * Sends page requests to one download object, held through three interface pointers that are
 * filled and cleared together. Create builds the object and connects the sink, Request picks the
 * interface by the page's method, and Abort stops the object and runs Create again. The sink is a
 * plain pointer and must outlive the fetcher.
 */
#include "netserv_fetcher.h"

#include "create_component.h"
#include "message_box.h"
#include "netserv_interfaces.h"
#include "quote_texts.h"

namespace quoteserv {

bool ZNetservFetcher::Create()
{
    // Create also serves as the rebuild after an abort, so the old connection is cut before the
    // old object is let go.
    m_advise.Unadvise();
    m_download = {};
    m_browser = {};
    m_object = {};
    IUnknown* unknown = nullptr;
    IBrowser* browser = nullptr;
    if (FAILED(CreateComponent(CLSID_ComDownload, IID_IBrowser, &unknown, reinterpret_cast<void**>(&browser)))) {
        Alert("%s", QuoteText(IdsNoBrowser).c_str());
        return false;
    }
    m_object = ZComPtr<IUnknown>::Adopt(unknown);
    m_browser = ZComPtr<IBrowser>::Adopt(browser);
    IDownload* download = nullptr;
    if (FAILED(unknown->QueryInterface(IID_IDownload, reinterpret_cast<void**>(&download)))) {
        // Without IDownload the object is given up entirely, so Request finds null pointers and
        // sends nothing.
        m_browser = {};
        m_object = {};
        Alert("%s", QuoteText(IdsNoDownload).c_str());
        return false;
    }
    m_download = ZComPtr<IDownload>::Adopt(download);
    m_advise.Advise(m_object.get(), IID_IAuxSink, m_sink);
    return true;
}

void ZNetservFetcher::Request(QObject* notify, const ZUrlEntry& page)
{
    if (page.method == kMethodDownload && m_download)
        m_download->Download(notify, page.url.c_str(), page.targetPath.c_str());
    else if (page.method == kMethodBrowser && m_browser)
        m_browser->Navigate(notify, page.url.c_str(), page.targetPath.c_str(), 1);
}

void ZNetservFetcher::Abort()
{
    if (m_download)
        m_download->Abort();
    // The result is not passed on. If it fails, the user has seen the alert and later requests do
    // nothing until a Create succeeds.
    Create();
}

} // namespace quoteserv
