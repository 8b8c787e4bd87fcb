#pragma once
// Pages fetched through the internet component's download object: method 1
// as a background download, method 2 through its hidden browser. The
// object's notices reach the windows named in the requests through sink.
#include "com_advise.h"
#include "com_ptr.h"
#include "fetch_loop.h"

struct IBrowser;
struct IDownload;

namespace quoteserv {

class ZNetservFetcher final : public ZPageFetcher {
public:
    explicit ZNetservFetcher(IUnknown* sink) : m_sink(sink) {}

    // Creates the download object (the user sees why when it cannot be).
    bool Create();
    void Request(QObject* notify, const ZUrlEntry& page) override;
    // An aborted object stays aborted: a new one takes its place.
    void Abort() override;

private:
    IUnknown* m_sink;
    ZComPtr<IUnknown> m_object;
    ZComPtr<IDownload> m_download;
    ZComPtr<IBrowser> m_browser;
    ZAdvise m_advise;
};

} // namespace quoteserv
