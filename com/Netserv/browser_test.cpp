// The browser window of IBrowser, driven offscreen against the local server.
#include "com_advise.h"
#include "com_ptr.h"
#include "com_runtime.h"
#include "http_transfer.h"
#include "netserv_interfaces.h"
#include "netserv_test_peers.h"
#include "test_support.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QTextBrowser>

#include <gtest/gtest.h>

using namespace netserv_test;
namespace fs = std::filesystem;

namespace {

// Each test gets a fresh browser object, sink and folder, while the library registration and the
// HTTP peer are shared by the suite. The tests must run the event loop on the thread that calls
// Navigate, since the window's timers and posted results are delivered there.
class BrowserObject : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        std::string error;
        ASSERT_EQ(RegisterServerLibrary(NETSERV_LIBRARY, &error), S_OK) << error;
        s_http = new PythonPeer("http_peer.py");
    }
    static void TearDownTestSuite() { delete s_http; }

    void SetUp() override
    {
        ASSERT_TRUE(s_http->started()) << s_http->error();
        ASSERT_EQ(CoCreateInstance(CLSID_ComDownload, nullptr, CLSCTX_INPROC_SERVER, IID_IBrowser,
                                   m_browser.putVoid()),
                  S_OK);
        ASSERT_EQ(m_advise.Advise(m_browser.get(), IID_IAuxSink, m_sink.get()), S_OK);
        m_folder = quorin::testing::makeTempDir("browser");
    }
    void TearDown() override
    {
        // The sink is detached before the browser is released; the last pass then handles events
        // that are still queued.
        m_advise.Unadvise();
        m_browser.reset();
        QApplication::processEvents();
    }

    // Runs the event loop until the sink has count final notices; the last of them.
    std::string WaitForFinals(int count)
    {
        // The count covers the whole test, not one call: the sink keeps earlier notices, so a
        // second navigation waits for 2. After 20 seconds the wait ends, and the result is the
        // last final notice so far, or an empty string.
        QElapsedTimer timer;
        timer.start();
        while (m_sink->Finals() < count && timer.elapsed() < 20000)
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        std::string last;
        for (const auto& text : m_sink->Texts())
            if (IsFinal(text))
                last = text;
        return last;
    }

    static std::vector<QDialog*> Windows()
    {
        std::vector<QDialog*> out;
        // The window is found by the object name its constructor sets, which is also what the cast
        // to QDialog rests on. topLevelWidgets includes windows that are not shown, so hidden
        // requests are counted too.
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget->objectName() == "dlg_1002")
                out.push_back(static_cast<QDialog*>(widget));
        return out;
    }

    std::string target(const std::string& name = "page.html") const { return (m_folder / name).string(); }

    static PythonPeer* s_http;
    ZComPtr<RecordingSink> m_sink = RecordingSink::New();
    ZComPtr<IBrowser> m_browser;
    ZAdvise m_advise;
    fs::path m_folder;
};

PythonPeer* BrowserObject::s_http = nullptr;

} // namespace

TEST_F(BrowserObject, ShowsAPageWithoutRunningOrLoadingAnythingAndSavesIt)
{
    const std::string url = s_http->url("/script.html");
    ASSERT_EQ(m_browser->Navigate(nullptr, url.c_str(), target().c_str(), 0), S_OK);
    EXPECT_EQ(WaitForFinals(1), "Download complete|" + url);
    EXPECT_EQ(m_sink->Texts().front(), url);
    EXPECT_EQ(m_sink->Texts()[1], "Done");
    // The file comes from the fetched text, not from the view, so the script and the image tag are
    // still in it; %s and %d must come through unformatted.
    EXPECT_EQ(ReadFile(target()),
              "<HTML>\n<head><title>Script</title><script>document.title='ran'; "
              "window.location='http://127.0.0.1:1/';</script></head><body><p>Zichtbare tekst %s %d"
              "<img src=\"/pixel.png\"></p></body>\n</HTML>");

    const auto windows = Windows();
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_TRUE(windows[0]->isVisible());
    const auto* view = windows[0]->findChild<QTextBrowser*>("ctl_1008");
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->toPlainText().contains("Zichtbare tekst %s %d"));
    EXPECT_FALSE(view->toPlainText().contains("document.title"));
    std::string seen;
    // The peer's answer at /seen must not name the image, which would show that the view had
    // requested it.
    ASSERT_TRUE(ZHttpTransfer(s_http->url("/seen")).Fetch(&seen).Ok());
    EXPECT_EQ(seen.find("/pixel.png"), std::string::npos) << seen;
}

TEST_F(BrowserObject, HiddenRequestsReuseTheWindowAndVisibleOnesReplaceIt)
{
    const std::string url = s_http->url("/table.html");
    ASSERT_EQ(m_browser->Navigate(nullptr, url.c_str(), target("a.html").c_str(), 1), S_OK);
    EXPECT_EQ(WaitForFinals(1), "Download complete|" + url);
    ASSERT_EQ(Windows().size(), 1u);
    // Good only until the next Navigate, which destroys the window behind this pointer.
    QDialog* hidden = Windows()[0];
    EXPECT_FALSE(hidden->isVisible());
    EXPECT_TRUE(ReadFile(target("a.html")).starts_with("<HTML>\n<head><title>Koersen</title>"));

    ASSERT_EQ(m_browser->Navigate(nullptr, url.c_str(), target("b.html").c_str(), 0), S_OK);
    EXPECT_EQ(WaitForFinals(2), "Download complete|" + url);
    // One window again, not two: the visible request destroyed the hidden one before making its
    // own.
    ASSERT_EQ(Windows().size(), 1u);
    QDialog* visible = Windows()[0];
    EXPECT_TRUE(visible->isVisible());

    ASSERT_EQ(m_browser->Navigate(nullptr, url.c_str(), target("c.html").c_str(), 1), S_OK);
    EXPECT_EQ(WaitForFinals(3), "Download complete|" + url);
    ASSERT_EQ(Windows().size(), 1u);
    // A hidden request neither replaces nor hides a visible window that already exists.
    EXPECT_EQ(Windows()[0], visible);
    EXPECT_TRUE(fs::exists(target("c.html")));
}

TEST_F(BrowserObject, FailuresAreTold)
{
    const std::string missing = s_http->url("/404");
    ASSERT_EQ(m_browser->Navigate(nullptr, missing.c_str(), target().c_str(), 1), S_OK);
    // A failed fetch is reported without the URL, and nothing is saved.
    EXPECT_EQ(WaitForFinals(1), "Download failed");

    const std::string url = s_http->url("/ok.txt");
    // Here the fetch succeeds and the save fails, as the parent folders do not exist; this notice
    // carries the URL.
    const std::string nowhere = (m_folder / "no" / "such" / "page.html").string();
    ASSERT_EQ(m_browser->Navigate(nullptr, url.c_str(), nowhere.c_str(), 1), S_OK);
    EXPECT_EQ(WaitForFinals(2), "Download failed|" + url);
}
