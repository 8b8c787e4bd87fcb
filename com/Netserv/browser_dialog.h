#pragma once
// ZDlgBrowser: the browser window of IBrowser. It fetches the page on a
// worker thread and shows it in a QTextBrowser, which runs no scripts and
// loads nothing further (no images, no style sheets, no frames). Its status
// texts follow a browser's: the URL while the page loads, then "Done"; half
// a second after "Done" it saves the page as "<HTML>\n" + the root
// element's HTML + "\n</HTML>" and posts "Download complete|" + the URL.
#include <QDialog>
#include <QTextBrowser>
#include <QTimer>

#include <memory>
#include <string>

class ZComDownload;
struct ZBrowserFetch;

// A QTextBrowser that never loads a resource.
class ZOfflineTextBrowser final : public QTextBrowser {
    Q_OBJECT
public:
    using QTextBrowser::QTextBrowser;
    QVariant loadResource(int type, const QUrl& name) override;
};

class ZDlgBrowser final : public QDialog {
    Q_OBJECT
public:
    // Page states: 0 navigation started; 1 loading (a status text named the
    // URL); 2 loaded, save pending; 3 loading again after that.
    enum PageState { Started = 0, Loading = 1, Loaded = 2, Reloading = 3 };

    ZDlgBrowser(ZComDownload& request, bool hidden);
    ~ZDlgBrowser() override;

    void Navigate(const std::string& url, const std::string& file, QObject* notify);

    bool Hidden() const { return m_hidden; }

    // A status text of the page, as the browser control reports them.
    void OnStatusText(const std::string& text);

private:
    void StartNavigation();
    void OnFetched(bool ok, const std::string& page);
    void SavePage();

    ZComDownload& m_request;
    ZOfflineTextBrowser* m_view;
    QTimer m_navigateTimer;
    QTimer m_saveTimer;
    bool m_hidden;
    PageState m_state = Started;
    std::string m_url;
    std::string m_file;
    QObject* m_notify = nullptr; // the host window the texts go to
    std::string m_page;
    std::shared_ptr<ZBrowserFetch> m_fetch;
};

// The browser window of one download object: a visible request always gets
// a new window, a hidden one reuses whatever window exists.
class ZBrowserHost {
public:
    explicit ZBrowserHost(ZComDownload& request) : m_request(request) {}
    ~ZBrowserHost();
    ZBrowserHost(const ZBrowserHost&) = delete;
    ZBrowserHost& operator=(const ZBrowserHost&) = delete;

    void Navigate(QObject* notify, const std::string& url, const std::string& file, bool hidden);

private:
    ZComDownload& m_request;
    std::unique_ptr<ZDlgBrowser> m_dialog;
};
