// The download dialog and its fetch, driven with a clock of the test's own,
// against a real HTTP server and the real internet component.
#include "blanks_dialog.h"
#include "com_runtime.h"
#include "connection_aux_text.h"
#include "interfaces/aux_sink.h"
#include "list_editors.h"
#include "main_dialog.h"
#include "message_box.h"
#include "netserv_interfaces.h"
#include "quote_settings.h"
#include "quoteserv_test_peers.h"
#include "quoteserv_test_support.h"
#include "registry_helpers.h"
#include "interfaces/settings.h"
#include "script_thread.h"
#include "settings_page.h"
#include "test_mode_dialog.h"
#include "test_support.h"

#include <QApplication>
#include <QCheckBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

using namespace quoteserv;
using namespace quoteserv_test;
using quorin::testing::makeTempDir;
namespace fs = std::filesystem;

namespace {

// Pages requested by the fetch; the test sends their notices.
class ScriptedFetcher final : public ZPageFetcher {
public:
    // Nothing is downloaded. The request is only written down, so a page stays open until the test
    // sends a notice or lets the time run out.
    void Request(QObject* notify, const ZUrlEntry& page) override { requests.push_back({notify, page.url}); }
    void Abort() override { ++aborts; }

    struct Sent {
        QObject* notify;
        std::string url;
    };
    std::vector<Sent> requests;
    int aborts = 0;
};

// The text is posted and not delivered at once, so the events are processed here and the window
// has seen it on return. A final notice has the form result|URL; a progress notice is free text.
void Notice(QObject* window, const std::string& text)
{
    PostAuxText(window, text.c_str());
    QCoreApplication::processEvents();
}

std::vector<std::string> Lines(const QListWidget* list)
{
    std::vector<std::string> lines;
    for (int i = 0; i < list->count(); ++i)
        lines.push_back(list->item(i)->text().toStdString());
    return lines;
}

// Opens the real dialog with a clock that stands still. Tests pass a ScriptedFetcher to decide the
// outcome of each page themselves, or null to use the internet component.
class QuoteDialog : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        std::string error;
        // Needed for the dialogs made with a null fetcher, which download through the Netserv
        // library.
        ASSERT_EQ(RegisterServerLibrary(NETSERV_LIBRARY, &error), S_OK) << error;
    }

    void SetUp() override
    {
        FixTimeZone();
        // Settings are stored outside the fixture, so every value the tests rely on is written
        // again here and a test that changes one does not affect the next.
        RegWriteString(kSettingsApp, kSettingsSection, "Result", m_out.string());
        for (const char* name : {"Stop", "AutoDisconnect", "Start", "Verbose"})
            RegWriteInt(kSettingsApp, kSettingsSection, name, 0);
        RegWriteInt(kSettingsApp, kSettingsSection, "DateArchive", 1);
        RegWriteInt(kSettingsApp, kSettingsSection, "Timeout", 20);
        RegWriteInt(kSettingsApp, kSettingsSection, "Maxretry", 20);
        RegWriteInt(kSettingsApp, kSettingsSection, "Retry", 20);
    }

    void WriteList(const std::string& text) { WriteFile(UrlListPath(), text); }

    // A dialog on the test's clock; fetcher null: the internet component.
    std::unique_ptr<ZMain> MakeDialog(std::unique_ptr<ZPageFetcher> fetcher, bool autoStart = false)
    {
        ZMain::Services services;
        auto clock = std::make_unique<FakeClock>(m_now);
        // The dialog owns the clock; this pointer is for the test only. It is valid as long as the
        // dialog lives and always points to the clock of the dialog made last.
        m_clock = clock.get();
        services.clock = std::move(clock);
        services.fetcher = std::move(fetcher);
        auto dialog = std::make_unique<ZMain>(autoStart ? 1 : 0, &m_result, std::move(services));
        EXPECT_TRUE(dialog->Initialise());
        dialog->show();
        return dialog;
    }

    // Lets real work arrive and the test's time run, 10 ms a step, until done.
    template <typename Done>
    bool Drive(Done done, int seconds = 10)
    {
        // The limit is in real time, so a dialog that hangs cannot block the test. Each round
        // sleeps 2 ms but moves the test's clock 10 ms, so that clock runs up to five times as
        // fast as the real one.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end)
                return false;
            QCoreApplication::processEvents();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            m_clock->Advance(10);
        }
        return true;
    }

    fs::path m_out = makeTempDir("out");
    // A weekday after six, so the dated folder is that of the day itself: 2010/1004/0407.
    std::time_t m_now = LocalTime(2010, 4, 7, 10); // a Wednesday
    FakeClock* m_clock = nullptr;
    std::string m_result;
};

} // namespace

TEST_F(QuoteDialog, ThreePagesLandInTheDatedFolderLowerUrlFirst)
{
    const fs::path site = makeTempDir("site");
    for (const char* name : {"a.htm", "b.htm", "c.htm"})
        WriteFile(site / name, std::string("<html>") + name + "</html>");
    HttpServer server(site.string());
    ASSERT_TRUE(server.Started());
    WriteList("[URL1]\nURL=" + server.Url("c.htm") + "\n[URL2]\nURL=" + server.Url("a.htm") + "\n[URL3]\nURL=" +
              server.Url("b.htm") + "\n");

    // Real transfers take real time, however fast the test's clock runs.
    RegWriteInt(kSettingsApp, kSettingsSection, "Timeout", 3600);
    // At five times real speed the 60 seconds allowed below can be 300 on the test's clock. That
    // is well past the usual timeout of 20, but far below 3600.
    auto dialog = MakeDialog(nullptr);
    // Closes the dialog of incomplete downloads should it open, as nobody is there to answer it.
    ZDialogDriver noRetry([](ZDialog& blanks) { blanks.reject(); });
    dialog->OnFetch();
    const fs::path folder = m_out / "2010/1004/0407";
    // The result folder is known as soon as the fetch starts, before the first page has arrived.
    EXPECT_EQ(m_result, folder.string() + "/");
    ASSERT_TRUE(Drive([&] { return !dialog->Loop().Walking(); }, 60))
        << testing::PrintToString(Lines(dialog->Messages()));
    const auto lines = Lines(dialog->Messages());
    // The list names c, a, b, but the pages are fetched one at a time in URL order, each with its
    // own line and its outcome, and the closing line comes last.
    EXPECT_EQ(lines, (std::vector<std::string>{server.Url("a.htm"), "Opgehaald", server.Url("b.htm"), "Opgehaald",
                                               server.Url("c.htm"), "Opgehaald", "Alle bestanden zijn verwerkt."}));
    for (const char* name : {"a.htm", "b.htm", "c.htm"})
        EXPECT_EQ(ReadFile(folder / name), std::string("<html>") + name + "</html>");
}

TEST_F(QuoteDialog, NoticesKeepAPageAliveUntilTheTimeout)
{
    WriteList("[URL1]\nURL=http://h/a.htm\n[URL2]\nURL=http://h/b.htm\n");
    auto fetcher = std::make_unique<ScriptedFetcher>();
    ScriptedFetcher* requests = fetcher.get();
    auto dialog = MakeDialog(std::move(fetcher));
    dialog->OnFetch();
    // Requests come from a timer and not straight from OnFetch, so the clock has to move before
    // the first one shows up.
    m_clock->Advance(10);
    ASSERT_EQ(requests->requests.size(), 1u);
    QObject* first = requests->requests[0].notify;
    // Each notice comes 15 seconds after the last one and starts the 20 seconds again, so the page
    // is still open after 45.
    for (int i = 0; i < 3; ++i) {
        m_clock->Advance(15000);
        Notice(first, "http://h/a.htm (100)");
    }
    EXPECT_EQ(requests->requests.size(), 1u) << "45 s, but never 20 s without news";
    // 19.99 seconds after the last notice the page is still waiting; 30 ms more make 20.02, which
    // is past the limit, and the next page is requested.
    m_clock->Advance(19990);
    EXPECT_EQ(Lines(dialog->Messages()).back(), "http://h/a.htm");
    m_clock->Advance(30);
    ASSERT_EQ(requests->requests.size(), 2u);
    EXPECT_EQ(Lines(dialog->Messages()), (std::vector<std::string>{"http://h/a.htm", "Timeout", "http://h/b.htm"}));
    EXPECT_EQ(requests->aborts, 1) << "the timed-out download is stopped";

    // The late notice of the first page does not complete the second.
    Notice(first, "Download complete|http://h/a.htm");
    m_clock->Advance(200);
    EXPECT_EQ(Lines(dialog->Messages()).back(), "http://h/b.htm");
    Notice(requests->requests[1].notify, "Download complete|http://h/b.htm");
    MessageCapture boxes;
    // Has to exist before the clock moves, because the dialog it rejects opens inside Advance and
    // would wait there for a user.
    ZDialogDriver driver([](ZDialog& blanks) { blanks.reject(); });
    m_clock->Advance(200);
    EXPECT_EQ(Lines(dialog->Messages()).back(), "Alle bestanden zijn verwerkt.");
    EXPECT_EQ(driver.Runs(), 1) << "the timed-out page is offered again";
    // Rejecting the dialog does not clear the failures: the page that timed out is still listed.
    ASSERT_EQ(dialog->Loop().Failed().size(), 1u);
    EXPECT_EQ(dialog->Loop().Failed()[0].url, "http://h/a.htm");
}

TEST_F(QuoteDialog, MaxretryZeroPassesTheLimitAtOnce)
{
    WriteList("[URL1]\nURL=http://h/a.htm\n");
    RegWriteInt(kSettingsApp, kSettingsSection, "Maxretry", 0);
    // With a limit of 0 the first failure already passes it. What happens then depends on Stop: at
    // 1 the dialog closes, at 0 it still asks, but without counting down.
    for (int stop : {1, 0}) {
        RegWriteInt(kSettingsApp, kSettingsSection, "Stop", stop);
        auto fetcher = std::make_unique<ScriptedFetcher>();
        ScriptedFetcher* requests = fetcher.get();
        auto dialog = MakeDialog(std::move(fetcher));
        // Starts at true, so that the false expected below can only come from the button itself.
        bool countdown = true;
        ZDialogDriver driver([&](ZDialog& blanks) {
            countdown = blanks.findChild<QPushButton*>(QStringLiteral("ctl_7027"))->isEnabled();
            blanks.reject();
        });
        dialog->OnFetch();
        m_clock->Advance(10);
        Notice(requests->requests.at(0).notify, "Download failed [80004005] (x)|http://h/a.htm");
        m_clock->Advance(20);
        if (stop) {
            EXPECT_EQ(driver.Runs(), 0);
            // Ends with IDOK although the page failed, so the caller cannot tell from this value
            // that all pages arrived.
            EXPECT_EQ(dialog->ModalResult(), IDOK) << "closes without asking";
        } else {
            EXPECT_EQ(driver.Runs(), 1);
            EXPECT_FALSE(countdown) << "no countdown once the limit is passed";
        }
    }
}

TEST_F(QuoteDialog, EveryScriptRunsBeforeTheFirstPage)
{
    // The scripts are put beside the list file, because their names in the list are relative to
    // its folder.
    const fs::path scripts = fs::path(UrlListPath()).parent_path();
    WriteFile(scripts / "one.qs", "Message one\n");
    WriteFile(scripts / "two.qs", "Message two\n");
    WriteList("[URL1]\nURL=http://h/a.htm\n[script1]\nsource=one.qs\n[script2]\nsource=two.qs\n"
              "[script3]\nsource=absent.qs\n");
    auto fetcher = std::make_unique<ScriptedFetcher>();
    ScriptedFetcher* requests = fetcher.get();
    auto dialog = MakeDialog(std::move(fetcher));
    dialog->OnFetch();
    // The first request marks the moment at which all three scripts are over, so the lines can be
    // compared right after it. The scripts need real time, hence Drive and not a single Advance.
    ASSERT_TRUE(Drive([&] { return !requests->requests.empty(); }, 60));
    const auto lines = Lines(dialog->Messages());
    const std::string folder = scripts.string() + "/";
    // A script shows its own message, then the line that it is done. One that cannot be opened
    // shows the reason but gets the closing line too, and does not hold up the pages.
    EXPECT_EQ(lines, (std::vector<std::string>{"one", "Script " + folder + "one.qs uitgevoerd.", "two",
                                               "Script " + folder + "two.qs uitgevoerd.",
                                               "Kan " + folder + "absent.qs niet openen",
                                               "Script " + folder + "absent.qs uitgevoerd.", "http://h/a.htm"}));
}

TEST_F(QuoteDialog, SinkAnswersQuestions)
{
    auto dialog = MakeDialog(std::make_unique<ScriptedFetcher>());
    IAuxSink* sink = dialog->Sink();
    // Filled in advance, so that it shows whether a call wrote to the buffer.
    char buffer[100] = "untouched";
    sink->GetInfo(0, 9999, buffer, sizeof buffer);
    EXPECT_STREQ(buffer, "Text 9999 unknown");
    sink->GetInfo(0, 7021, buffer, 4);
    // Four bytes hold three characters and the closing zero.
    EXPECT_STREQ(buffer, "Opg") << "cut to the caller's buffer";
    sink->GetInfo(2, 5, buffer, sizeof buffer);
    // Kind 2 gives the output folder. Before a fetch that is the plain folder from the settings,
    // although DateArchive is on.
    EXPECT_EQ(std::string(buffer), m_out.string() + "/");
    std::int32_t number = -1;
    // Kinds 1 and 3 write a 32-bit number into the buffer and not text, so the caller has to pass
    // at least four bytes. Starting at -1 shows that the 0 was really written.
    sink->GetInfo(1, 0, reinterpret_cast<char*>(&number), 4);
    EXPECT_EQ(number, 0);
    sink->GetInfo(3, 0, reinterpret_cast<char*>(&number), 4);
    EXPECT_EQ(number, 20070101);
    std::strcpy(buffer, "kept");
    // Kinds 4 and 7 have no answer and must leave the caller's buffer untouched.
    sink->GetInfo(4, 1, buffer, sizeof buffer);
    sink->GetInfo(7, 1, buffer, sizeof buffer);
    EXPECT_STREQ(buffer, "kept");
    void* other = nullptr;
    EXPECT_EQ(sink->QueryInterface(IID_IConnectionPointContainer, &other), E_NOINTERFACE);
}

TEST_F(QuoteDialog, RetryCountdownEndsTheBlanksDialog)
{
    RegWriteInt(kSettingsApp, kSettingsSection, "Retry", 3);
    // One line of tabs, one of spaces and one with accented letters in UTF-8 that ends in CR LF;
    // the preview treats each of them differently.
    const fs::path text = WriteFile(m_out / "p.txt", "\t\t\n   \n\xc3\xa9t\xc3\xa9\r\n");
    std::vector<ZUrlEntry> failed{{"http://h/b", "", text.string(), 0, 2}, {"http://h/a", "", "", 1, 1}};
    FakeClock clock(m_now);
    ZDlgBlanks blanks(failed, false, clock, nullptr);
    blanks.show();
    // A Retry of 3 lasts four seconds: at 3999 ms the dialog is still there, and at 4000 it closes
    // with IDOK, the same answer as the button to download again.
    clock.Advance(3999);
    EXPECT_TRUE(blanks.isVisible());
    clock.Advance(1);
    EXPECT_FALSE(blanks.isVisible());
    EXPECT_EQ(blanks.ModalResult(), IDOK);

    auto* urls = blanks.findChild<QListWidget*>(QStringLiteral("ctl_7025"));
    auto* preview = blanks.findChild<QListWidget*>(QStringLiteral("ctl_7026"));
    // Sorted by URL, not in the order of the failures, so a row cannot be used as an index into
    // failed.
    ASSERT_EQ(Lines(urls), (std::vector<std::string>{"http://h/a", "http://h/b"}));
    urls->setCurrentRow(0);
    // This entry has no text path, so the preview shows the message instead of an empty list.
    EXPECT_EQ(Lines(preview), (std::vector<std::string>{"Bestand is niet gedownload."}));
    urls->setCurrentRow(1);
    // The line of tabs is left out, the line of spaces is kept, and the CR is cut off.
    EXPECT_EQ(Lines(preview), (std::vector<std::string>{"   ", "\xc3\xa9t\xc3\xa9"}));
}

TEST_F(QuoteDialog, PageEditorKeepsHtmlNoAndRenumbersEdits)
{
    WriteList("[URL1]\nURL=http://h/one\nHTML=no\n[URL4]\nURL=http://h/four\n[URL2]\nURL=http://h/two\n");
    ZDlgFiles editor(UrlListPath(), nullptr);
    auto* pages = editor.findChild<QListWidget*>(QStringLiteral("ctl_7017"));
    auto* url = editor.findChild<QPlainTextEdit*>(QStringLiteral("ctl_7018"));
    url->setPlainText(QStringLiteral("http://h/five"));
    editor.OnAdd();
    // The highest number in the file is 4, so the new page gets 5, although 3 is free.
    EXPECT_EQ(editor.List().urls.back().number, 5u);
    // Walks over pages with HTML on to the one with HTML off, so the box has to follow the
    // selection and not keep the value of the row before.
    pages->setCurrentRow(0); // http://h/five, sorted first
    pages->setCurrentRow(1); // http://h/four
    pages->setCurrentRow(2); // http://h/one
    EXPECT_FALSE(editor.findChild<QCheckBox*>(QStringLiteral("ctl_7020"))->isChecked());
    // Takes the place of the message box, so that the question OnModify asks is answered without a
    // user.
    MessageCapture yes(1);
    editor.OnModify();
    // A change takes the page out of its place and adds it at the end under a new number, here 5 +
    // 1 = 6. The HTML setting goes along with it.
    EXPECT_EQ(editor.List().urls.back().url, "http://h/one");
    EXPECT_EQ(editor.List().urls.back().number, 6u);
    EXPECT_EQ(editor.List().urls.back().html, 0);
    // The file is written on accept, so it is read only after this.
    editor.accept();
    const std::string text = ReadFile(UrlListPath());
    EXPECT_NE(text.find("[URL6]\nURL=http://h/one\nHTML=No\nDownloadMethod=2\n"), std::string::npos) << text;
}

TEST_F(QuoteDialog, TestModeOpensWebAddressesOnly)
{
    struct Case {
        const char* url;
        bool web;
    } cases[] = {{"http://127.0.0.1/a.htm", true}, {"HTTPS://h/x", true}, {"file:///etc/passwd", false},
                 {"javascript:alert(1)", false}, {"/tmp/page.htm", false}, {"http:///nohost", false}};
    for (const Case& c : cases)
        EXPECT_EQ(ZDlgTestmode::IsWebAddress(c.url), c.web) << c.url;

    WriteList("[URL1]\nURL=file:///etc/passwd\n[Other]\nURL=http://h/x\n[URL2]\nHTML=Yes\n");
    auto dialog = MakeDialog(std::make_unique<ScriptedFetcher>());
    ZDlgTestmode testMode(*dialog);
    auto* urls = testMode.findChild<QListWidget*>(QStringLiteral("ctl_7010"));
    // Test mode shows the URL of any section that has one, even [Other], in contrast to the fetch,
    // and skips [URL2], which has none.
    ASSERT_EQ(Lines(urls), (std::vector<std::string>{"file:///etc/passwd", "http://h/x"}));
    urls->setCurrentRow(0);
    MessageCapture boxes;
    testMode.OnDownload(1);
    testMode.OnLaunchBrowser();
    // One message from each call: both the download and the browser refuse the address, and the
    // message names it.
    ASSERT_EQ(boxes.texts().size(), 2u);
    EXPECT_NE(boxes.texts()[0].find("file:///etc/passwd"), std::string::npos) << boxes.texts()[0];
    EXPECT_EQ(ZDlgTestmode::ResultPath(), UserFolder() + "testmode.txt");
}

namespace {

// Writes each call down as one line.
class RecordingSettings final : public ISettings {
public:
    HRESULT QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
    ULONG AddRef() override { return 1; }
    ULONG Release() override { return 1; }
    HRESULT ShowDialog() override { return Note("ShowDialog"); }
    HRESULT SetSizes(int a, int b, int c) override { return Note("SetSizes " + Join({a, b, c})); }
    HRESULT SetHelpFile(const char* path) override { return Note(std::string("SetHelpFile ") + path); }
    HRESULT SetRoot(const char* root) override { return Note(std::string("SetRoot ") + root); }
    HRESULT AddItem(const char* value, const char* page, int kind, int id, const char* tip, int share) override
    {
        return Note(std::string("AddItem ") + value + "|" + page + "|" + Join({kind, id}) + "|" + tip + "|" +
                    std::to_string(share));
    }
    HRESULT SetLabel(int id, const char* text) override { return Note("SetLabel " + Join({id}) + " " + text); }
    // The default text is left out of the line, as it may differ from one machine to the next.
    // Other calls also leave out values that the test does not compare.
    HRESULT SetDefaultText(int id, const char*) override { return Note("SetDefaultText " + Join({id})); }
    HRESULT SetDefaultInt(int id, int value) override { return Note("SetDefaultInt " + Join({id, value})); }
    HRESULT AddDependency(int, int, int, int) override { return Note("AddDependency"); }
    HRESULT SetItemLink(int, const char*, std::intptr_t) override { return Note("SetItemLink"); }
    HRESULT SetItemOption(int id, const char* name, int value) override
    {
        return Note("SetItemOption " + Join({id}) + " " + name + " " + std::to_string(value));
    }
    HRESULT SetItemString(int id, const char* name, const char*) override
    {
        return Note("SetItemString " + Join({id}) + " " + name);
    }
    HRESULT SetHelpId(int id, int context) override { return Note("SetHelpId " + Join({id, context})); }
    HRESULT AddDefaultButtonPage(const char* page) override { return Note(std::string("AddDefaultButtonPage ") + page); }

    std::vector<std::string> calls;

private:
    // Reports success each time, so the declaration runs through to its last call.
    HRESULT Note(std::string call)
    {
        calls.push_back(std::move(call));
        return S_OK;
    }
    static std::string Join(std::initializer_list<int> numbers)
    {
        std::string text;
        for (int n : numbers)
            text += (text.empty() ? "" : ",") + std::to_string(n);
        return text;
    }
};

} // namespace

TEST(QuoteSettingsPage, DeclaresNineItemsInIdOrder)
{
    RecordingSettings settings;
    DeclareSettingsPage(&settings);
    const auto& calls = settings.calls;
    // The checks below read the first three calls by index, so a shorter list has to stop the test
    // here.
    ASSERT_GE(calls.size(), 3u);
    EXPECT_EQ(calls[0], "SetRoot HKCU|Software|Vendrel|Quotefetch");
    EXPECT_EQ(calls[1], "SetSizes 100,250,270");
    // The two numbers are the kind and the id, so this is item 1, of kind 3. Its tip is also the
    // tip of the page.
    EXPECT_EQ(calls[2], "AddItem Settings|Result|Instellingen|3,1|Algemene instellingen|1");
    EXPECT_EQ(calls.back(), "AddDefaultButtonPage Instellingen");
    std::vector<std::string> items;
    for (const std::string& call : calls)
        if (call.rfind("AddItem ", 0) == 0 || call.rfind("SetLabel 7", 0) == 0 || call.rfind("SetDefaultInt", 0) == 0)
            items.push_back(call);
    // Nine items, the one label that starts with 7, and eight whole-number defaults make 18. A new
    // item changes this sum.
    EXPECT_EQ(items.size(), 9u + 1u + 8u);
    EXPECT_NE(std::find(calls.begin(), calls.end(), "AddItem Settings|Maxretry|Instellingen|4,9||1"), calls.end());
    EXPECT_NE(std::find(calls.begin(), calls.end(), "SetLabel 7 Timeout:"), calls.end());
    EXPECT_NE(std::find(calls.begin(), calls.end(), "SetDefaultInt 4,1"), calls.end());
    EXPECT_NE(std::find(calls.begin(), calls.end(), "SetItemOption 1 map 1"), calls.end());
    EXPECT_NE(std::find(calls.begin(), calls.end(), "SetHelpId 1,100000"), calls.end());
}

TEST_F(QuoteDialog, DisconnectCountsDownTenSecondsUnlessCancelled)
{
    FakeClock clock(m_now);
    int hangUps = 0;
    ZDialupConnection connection{"Provider", "modem", [&] { ++hangUps; }};
    {
        ZDlgDisconnect dialog(&connection, clock, nullptr);
        // Run waits inside the dialog, so the clock is moved from the driver, which acts once the
        // dialog is shown.
        ZDialogDriver driver([&](ZDialog&) {
            // After 9 seconds one is left and the line is still up; the tenth drops it, and the
            // dialog ends with IDOK.
            clock.Advance(9000);
            EXPECT_EQ(dialog.SecondsLeft(), 1);
            EXPECT_EQ(hangUps, 0);
            clock.Advance(1000);
        });
        EXPECT_EQ(dialog.Run(), IDOK);
        EXPECT_EQ(hangUps, 1);
    }
    {
        ZDlgDisconnect dialog(&connection, clock, nullptr);
        ZDialogDriver driver([&](ZDialog& shown) {
            clock.Advance(6000);
            shown.reject();
            // Ten more seconds after cancelling would be enough for the 4 that were left, so a
            // timer that was still running would show up as a second hang-up.
            clock.Advance(10000);
        });
        EXPECT_EQ(dialog.Run(), IDCANCEL);
        EXPECT_EQ(hangUps, 1) << "cancelled at 4: the connection stays up";
    }
    MessageCapture boxes;
    ZDlgDisconnect none(nullptr, clock, nullptr);
    // Without a connection Run shows the message and returns IDCANCEL at once, with no countdown.
    EXPECT_EQ(none.Run(), IDCANCEL);
    EXPECT_EQ(boxes.texts(), (std::vector<std::string>{"Kan soort verbinding niet vaststellen."}));
}
