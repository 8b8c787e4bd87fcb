// The download object as its callers reach it: registered, created through
// the runtime, and talking to a real HTTP(S) server on 127.0.0.1.
#include "com_advise.h"
#include "com_ptr.h"
#include "com_runtime.h"
#include "download_notice.h"
#include "log_file.h"
#include "netserv_interfaces.h"
#include "netserv_test_peers.h"
#include "registry.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <thread>

using namespace netserv_test;
namespace fs = std::filesystem;

namespace {

class DownloadObject : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        std::string error;
        ASSERT_EQ(RegisterServerLibrary(NETSERV_LIBRARY, &error), S_OK) << error;
        s_http = new PythonPeer("http_peer.py");
        s_https = new PythonPeer("http_peer.py", {"--tls", TestDataPath("selfsigned_cert.pem"),
                                                  TestDataPath("selfsigned_key.pem")});
    }
    static void TearDownTestSuite()
    {
        delete s_http;
        delete s_https;
    }

    void SetUp() override
    {
        ASSERT_TRUE(s_http->started()) << s_http->error();
        ASSERT_EQ(CoCreateInstance(CLSID_ComDownload, nullptr, CLSCTX_INPROC_SERVER, IID_IDownload,
                                   m_download.putVoid()),
                  S_OK);
        ASSERT_EQ(m_advise.Advise(m_download.get(), IID_IAuxSink, m_sink.get()), S_OK);
        m_folder = quorin::testing::makeTempDir("net");
    }
    void TearDown() override
    {
        m_advise.Unadvise();
        m_download.reset();
    }

    std::string target(const std::string& name = "page.bin") const { return (m_folder / name).string(); }

    template <typename Interface>
    ZComPtr<Interface> as(REFIID iid)
    {
        ZComPtr<Interface> iface;
        EXPECT_EQ(m_download->QueryInterface(iid, iface.putVoid()), S_OK);
        return iface;
    }

    static PythonPeer* s_http;
    static PythonPeer* s_https;
    ZComPtr<RecordingSink> m_sink = RecordingSink::New();
    ZComPtr<IDownload> m_download;
    ZAdvise m_advise;
    fs::path m_folder;
};

PythonPeer* DownloadObject::s_http = nullptr;
PythonPeer* DownloadObject::s_https = nullptr;

std::string ClassesRootDefault(const std::string& key)
{
    HKEY handle = nullptr;
    if (RegOpenKeyEx(HKEY_CLASSES_ROOT, key.c_str(), 0, KEY_READ, &handle) != ERROR_SUCCESS)
        return "<missing>";
    char value[300] = {};
    DWORD size = sizeof value;
    const LONG rc = RegQueryValueEx(handle, nullptr, nullptr, reinterpret_cast<BYTE*>(value), &size);
    RegCloseKey(handle);
    return rc == ERROR_SUCCESS ? std::string(value) : "<no value>";
}

void WriteText(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

} // namespace

TEST_F(DownloadObject, AnswersItsInterfacesAndAConnectionPoint)
{
    for (const IID& iid : {IID_IBrowser, IID_IHttp, IID_IControl, IID_IConnectionPointContainer}) {
        ZComPtr<IUnknown> iface;
        EXPECT_EQ(m_download->QueryInterface(iid, iface.putVoid()), S_OK);
    }
    ZComPtr<IUnknown> none;
    EXPECT_EQ(m_download->QueryInterface(IID_IFcb, none.putVoid()), E_NOINTERFACE);
}

TEST_F(DownloadObject, DownloadReportsProgressAndCompletesWithItsUrl)
{
    const std::string url = s_http->url("/big");
    ASSERT_EQ(m_download->Download(nullptr, url.c_str(), target().c_str()), S_OK);
    EXPECT_EQ(m_sink->WaitForFinal(), "Download complete|" + url);
    EXPECT_EQ(ReadFile(target()).size(), 256u * 800u);
    const auto texts = m_sink->Texts();
    ASSERT_GE(texts.size(), 2u);
    EXPECT_EQ(texts[texts.size() - 2], url + " (204800 / 204800)");
}

TEST_F(DownloadObject, FailuresGiveTheCodeAndMessageAndKeepThePreviousFile)
{
    struct Case {
        const char* path;
        const char* notice;
    };
    const Case cases[] = {
        {"/404", "Download failed [800C0006] (The server answered with HTTP status 404.\r\n)|"},
        {"/500", "Download failed [800C0008] (The server answered with HTTP status 500.\r\n)|"},
        {"/short", "Download failed [800C0008] (The connection ended before the whole answer arrived.\r\n)|"},
    };
    for (const Case& c : cases) {
        ZComPtr<IDownload> download;
        ASSERT_EQ(CoCreateInstance(CLSID_ComDownload, nullptr, CLSCTX_INPROC_SERVER, IID_IDownload,
                                   download.putVoid()),
                  S_OK);
        auto sink = RecordingSink::New();
        ZAdvise advise;
        ASSERT_EQ(advise.Advise(download.get(), IID_IAuxSink, sink.get()), S_OK);
        WriteText(target(), "previous");
        const std::string url = s_http->url(c.path);
        ASSERT_EQ(download->Download(nullptr, url.c_str(), target().c_str()), S_OK);
        EXPECT_EQ(sink->WaitForFinal(), c.notice + url) << c.path;
        EXPECT_EQ(ReadFile(target()), "previous") << c.path;
    }
}

TEST_F(DownloadObject, FollowsARedirect)
{
    const std::string url = s_http->url("/redirect");
    ASSERT_EQ(m_download->Download(nullptr, url.c_str(), target().c_str()), S_OK);
    EXPECT_EQ(m_sink->WaitForFinal(), "Download complete|" + url);
    EXPECT_EQ(ReadFile(target()), "first line\r\nsecond line\r\n");

    auto control = as<IControl>(IID_IControl);
    ASSERT_EQ(control->Open(nullptr), S_OK);
    ASSERT_EQ(control->Connect(url), S_OK);
    ASSERT_EQ(control->Request("GET"), S_OK);
    const auto texts = m_sink->Texts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Redirecting to /ok.txt"), texts.end());
}

TEST_F(DownloadObject, EachRequestOfAnObjectEndsWithItsOwnNotice)
{
    const std::string big = s_http->url("/big");
    const std::string small = s_http->url("/ok.txt");
    ASSERT_EQ(m_download->Download(nullptr, big.c_str(), target("big.bin").c_str()), S_OK);
    ASSERT_EQ(m_download->Download(nullptr, small.c_str(), target("small.bin").c_str()), S_OK);
    for (int i = 0; i < 2000 && m_sink->Finals() < 2; ++i)
        std::this_thread::sleep_for(10ms);
    std::vector<std::string> finals;
    for (const auto& text : m_sink->Texts())
        if (IsFinal(text))
            finals.push_back(text);
    std::sort(finals.begin(), finals.end());
    EXPECT_EQ(finals, (std::vector<std::string>{"Download complete|" + big, "Download complete|" + small}));
    EXPECT_EQ(ReadFile(target("big.bin")).size(), 204800u);
    EXPECT_EQ(ReadFile(target("small.bin")), "first line\r\nsecond line\r\n");
}

TEST_F(DownloadObject, AbortEndsTheTransferAndStaysSet)
{
    const std::string url = s_http->url("/slow");
    ASSERT_EQ(m_download->Download(nullptr, url.c_str(), target().c_str()), S_OK);
    for (int i = 0; i < 200 && m_sink->Texts().empty(); ++i)
        std::this_thread::sleep_for(10ms);
    ASSERT_EQ(m_download->Abort(), S_OK);
    EXPECT_EQ(m_sink->WaitForFinal(), "Download failed [80004004] (Operation aborted\r\n)|" + url);
    EXPECT_FALSE(fs::exists(target()));

    auto later = RecordingSink::New();
    ASSERT_EQ(m_advise.Advise(m_download.get(), IID_IAuxSink, later.get()), S_OK);
    const std::string ok = s_http->url("/ok.txt");
    ASSERT_EQ(m_download->Download(nullptr, ok.c_str(), target().c_str()), S_OK);
    EXPECT_EQ(later->WaitForFinal(), "Download failed [80004004] (Operation aborted\r\n)|" + ok);
}

TEST_F(DownloadObject, ReleasingDuringATransferEndsItQuietly)
{
    const std::string url = s_http->url("/slow");
    ASSERT_EQ(m_download->Download(nullptr, url.c_str(), target().c_str()), S_OK);
    std::this_thread::sleep_for(100ms);
    const auto before = std::chrono::steady_clock::now();
    m_advise.Unadvise();
    m_download.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - before, 100ms);
    std::this_thread::sleep_for(1500ms);
    EXPECT_EQ(m_sink->Finals(), 0);
    EXPECT_FALSE(fs::exists(target()));
}

TEST_F(DownloadObject, SelfSignedCertificateIsRefused)
{
    ASSERT_TRUE(s_https->started()) << s_https->error();
    const std::string url = s_https->url("/ok.txt", "https");
    ASSERT_EQ(m_download->Download(nullptr, url.c_str(), target().c_str()), S_OK);
    EXPECT_EQ(m_sink->WaitForFinal(),
              "Download failed [800C000E] (The server's security certificate cannot be trusted.\r\n)|" + url);
}

TEST_F(DownloadObject, APasswordInTheUrlNeverShows)
{
    const std::string url = "http://quorin:geheim@127.0.0.1:" + std::to_string(s_http->port()) + "/404";
    ASSERT_EQ(m_download->Download(nullptr, url.c_str(), target().c_str()), S_OK);
    const std::string notice = m_sink->WaitForFinal();
    EXPECT_TRUE(notice.ends_with("|http://quorin@127.0.0.1:" + std::to_string(s_http->port()) + "/404")) << notice;
    for (const auto& text : m_sink->Texts())
        EXPECT_EQ(text.find("geheim"), std::string::npos) << text;
    const std::string log = ReadFile(LogFilePath());
    EXPECT_NE(log.find("quorin@127.0.0.1"), std::string::npos);
    EXPECT_EQ(log.find("geheim"), std::string::npos);
}

TEST_F(DownloadObject, DownloadToTextReadsLineEndsAsLf)
{
    std::string text = "stale";
    EXPECT_EQ(m_download->DownloadToText(s_http->url("/ok.txt").c_str(), &text, 2000), S_OK);
    EXPECT_EQ(text, "first line\nsecond line\n");
    EXPECT_EQ(m_download->DownloadToText(s_http->url("/404").c_str(), &text, 2000), E_FAIL);
    EXPECT_EQ(text, "");
}

TEST_F(DownloadObject, HttpGetPostsReadCountsAndCompletes)
{
    auto http = as<IHttp>(IID_IHttp);
    const std::string url = s_http->url("/nolength");
    ASSERT_EQ(http->Get(nullptr, url.c_str(), target().c_str()), S_OK);
    EXPECT_EQ(m_sink->WaitForFinal(), "Download complete|" + url);
    const auto texts = m_sink->Texts();
    const std::vector<std::string> start(texts.begin(), texts.begin() + 5);
    EXPECT_EQ(start, (std::vector<std::string>{"Retrieving the file", "Resolving name: 127.0.0.1",
                                               "Resolved name to 127.0.0.1", "Connecting to 127.0.0.1",
                                               "Connected to 127.0.0.1"}));
    EXPECT_EQ(texts[texts.size() - 2], "5000 read");
    EXPECT_EQ(ReadFile(target()), std::string(5000, 'x'));
}

TEST_F(DownloadObject, HttpGetWithoutSchemeAndAfterFailedRead)
{
    auto http = as<IHttp>(IID_IHttp);
    const std::string bare = "127.0.0.1:" + std::to_string(s_http->port()) + "/ok.txt";
    ASSERT_EQ(http->Get(nullptr, bare.c_str(), target().c_str()), S_OK);
    EXPECT_EQ(m_sink->WaitForFinal(), "Download complete|http://" + bare);

    auto sink = RecordingSink::New();
    ASSERT_EQ(m_advise.Advise(m_download.get(), IID_IAuxSink, sink.get()), S_OK);
    WriteText(target("short.bin"), "previous");
    const std::string url = s_http->url("/short");
    ASSERT_EQ(http->Get(nullptr, url.c_str(), target("short.bin").c_str()), S_OK);
    EXPECT_TRUE(sink->WaitForFinal().starts_with("Download failed [800C0008]"));
    EXPECT_EQ(ReadFile(target("short.bin")), "previous");
}

TEST_F(DownloadObject, ControlSessionReadsTablesAndRefusesASecondRequest)
{
    auto control = as<IControl>(IID_IControl);
    EXPECT_EQ(control->Connect("x"), E_FAIL);
    ASSERT_EQ(control->Open(nullptr), S_OK);
    const std::string bare = "127.0.0.1:" + std::to_string(s_http->port()) + "/table.html";
    ASSERT_EQ(control->Connect(bare), S_OK);
    ASSERT_EQ(control->Request("GET"), S_OK);
    EXPECT_EQ(m_sink->WaitForFinal(), "Download complete|" + bare);
    EXPECT_EQ(control->Request("GET"), E_FAIL);

    int count = 0;
    ASSERT_EQ(control->ExtractTables(&count), S_OK);
    EXPECT_EQ(count, 2);
    const std::vector<std::string>* cells = nullptr;
    ASSERT_EQ(control->GetRow(0, 0, &cells), S_OK);
    EXPECT_EQ(*cells, (std::vector<std::string>{"a", "b", "Koers"}));
    ASSERT_EQ(control->GetRow(0, 1, &cells), S_OK);
    EXPECT_EQ(*cells, (std::vector<std::string>{"after"}));
    ASSERT_EQ(control->GetRow(1, 0, &cells), S_OK);
    EXPECT_EQ(*cells, (std::vector<std::string>{"inner"}));
    EXPECT_EQ(control->GetRow(2, 0, &cells), E_FAIL);
    EXPECT_EQ(cells, nullptr);
    ASSERT_EQ(control->ExtractTables(&count), S_OK);
    EXPECT_EQ(count, 4);
}

TEST_F(DownloadObject, ControlErrorAnswersFailAndKeepThePage)
{
    auto control = as<IControl>(IID_IControl);
    ASSERT_EQ(control->Open(nullptr), S_OK);
    ASSERT_EQ(control->Connect(s_http->url("/number")), S_OK);
    ASSERT_EQ(control->Request("GET"), S_OK);
    for (const char* path : {"/401", "/500"}) {
        ASSERT_EQ(control->Connect(s_http->url(path)), S_OK);
        EXPECT_EQ(control->Request("GET"), E_FAIL) << path;
        double value = 0;
        ASSERT_EQ(control->GetValue(&value), S_OK);
        EXPECT_EQ(value, 12.5) << path;
    }
    const auto texts = m_sink->Texts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Access denied"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(),
                        "Download failed [800C0008] (The server answered with HTTP status 500.\r\n)|" +
                            s_http->url("/500")),
              texts.end());
}

TEST_F(DownloadObject, ControlSendsTheUserAgentAndSavesThePage)
{
    auto control = as<IControl>(IID_IControl);
    ASSERT_EQ(control->Open(nullptr), S_OK);
    ASSERT_EQ(control->Connect(s_http->url("/agent")), S_OK);
    ASSERT_EQ(control->Request("GET"), S_OK);
    ASSERT_EQ(control->Save(target("agent.txt")), S_OK);
    EXPECT_EQ(ReadFile(target("agent.txt")), "Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.1)");
    ASSERT_EQ(control->Load(target("missing.txt")), E_FAIL);
    ASSERT_EQ(control->Load(target("agent.txt")), S_OK);
    double value = -1;
    ASSERT_EQ(control->GetValue(&value), S_OK);
    EXPECT_EQ(value, 0);
}

TEST(NetservServer, RegistersItsThreeClassesAndTheirInterfacesOnly)
{
    std::string error;
    ASSERT_EQ(RegisterServerLibrary(NETSERV_LIBRARY, &error), S_OK) << error;
    struct Case {
        const CLSID& clsid;
        const char* progId;
        const IID& iid;
        bool container;
    };
    const Case cases[] = {
        {CLSID_ComDownload, kComDownloadProgId, IID_IDownload, true},
        {CLSID_ComMultifile, kComMultifileProgId, IID_IFcb, false},
        {CLSID_ComSmtp, kComSmtpProgId, IID_ISmtp, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ClassesRootDefault(std::string(c.progId) + "\\CLSID"), GuidText(c.clsid)) << c.progId;
        EXPECT_EQ(ClassesRootDefault(std::string(c.progId) + ".1\\CLSID"), GuidText(c.clsid)) << c.progId;
        ZComPtr<IUnknown> object;
        ASSERT_EQ(CoCreateInstance(c.clsid, nullptr, CLSCTX_INPROC_SERVER, c.iid, object.putVoid()), S_OK);
        ZComPtr<IUnknown> container;
        EXPECT_EQ(object->QueryInterface(IID_IConnectionPointContainer, container.putVoid()),
                  c.container ? S_OK : E_NOINTERFACE)
            << c.progId;
        ZComPtr<IUnknown> aggregated;
        EXPECT_EQ(CoCreateInstance(c.clsid, object.get(), CLSCTX_INPROC_SERVER, c.iid, aggregated.putVoid()),
                  CLASS_E_NOAGGREGATION);
    }
}
