#pragma once
// ZDlgTestmode: tries one address of the list by hand. Either download
// method fetches it into "testmode.txt" in the user's folder while the
// notices show; the result shows as text or as a page rendered without
// scripts or outside resources. Only web addresses are opened.
#include "com_ptr.h"
#include "dialog.h"

#include <string>

class QListWidget;
struct IBrowser;
struct IDownload;

namespace quoteserv {

class ZSinkDialog;

class ZDlgTestmode final : public ZDialog {
public:
    explicit ZDlgTestmode(ZSinkDialog& host);

    void OnLaunchBrowser();
    void OnDownload(int method);
    void OnShowText();
    void OnShowHtml();

    static std::string ResultPath();
    // http and https only.
    static bool IsWebAddress(const std::string& url);

protected:
    bool event(QEvent* event) override;

private:
    // The selected address when it may be opened; empty (the user has been
    // told why) otherwise.
    std::string SelectedAddress();
    bool CreateDownloader();
    void ShowResult(bool asHtml);

    ZSinkDialog& m_host;
    QListWidget* m_urls = nullptr;
    QListWidget* m_messages = nullptr;
    ZComPtr<IUnknown> m_object;
    ZComPtr<IDownload> m_download;
    ZComPtr<IBrowser> m_browser;
};

} // namespace quoteserv
