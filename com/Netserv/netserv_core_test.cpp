// The pieces under the download object: URLs in notices, text reading,
// numbers, the reachability check and the echo request.
#include "download_notice.h"
#include "download_worker.h"
#include "html_tables.h"
#include "http_session.h"
#include "http_transfer.h"
#include "netserv_test_peers.h"
#include "reachability.h"

#include <gtest/gtest.h>

using namespace netserv_test;

TEST(NoticeUrl, LeavesThePasswordOut)
{
    const std::pair<const char*, const char*> cases[] = {
        {"http://user:secret@host/x?a=b@c", "http://user@host/x?a=b@c"},
        {"https://user@host/", "https://user@host/"},
        {"http://host:8080/path", "http://host:8080/path"},
        {"ftp://a:b:c@host", "ftp://a@host"},
        {"user:pw@host/p", "user@host/p"},
        {"http://host/p@q:r", "http://host/p@q:r"},
    };
    for (const auto& [url, shown] : cases)
        EXPECT_EQ(NoticeUrl(url), shown) << url;
}

TEST(TextModeContent, JoinsLineEndsAndStopsAtEndMarks)
{
    EXPECT_EQ(TextModeContent("a\r\nb\rc\n"), "a\nb\rc\n");
    EXPECT_EQ(TextModeContent(std::string("ab\0cd", 5)), "ab");
    EXPECT_EQ(TextModeContent("ab\x1A" "cd"), "ab");
}

TEST(LeadingNumber, ReadsTheSameInEveryLocale)
{
    const std::pair<const char*, double> cases[] = {
        {"12.5", 12.5}, {"  12.5 EUR", 12.5}, {"-3", -3}, {"+4.25", 4.25}, {"1,5", 1}, {"EUR 12", 0}, {"", 0},
    };
    for (const auto& [text, value] : cases)
        EXPECT_EQ(LeadingNumber(text), value) << text;
}

TEST(UrlParts, HostPortAndScheme)
{
    int port = 0;
    EXPECT_EQ(UrlHost("http://user:pw@example.org:8080/x", &port), "example.org");
    EXPECT_EQ(port, 8080);
    EXPECT_EQ(UrlHost("example.org/x", &port), "example.org");
    EXPECT_EQ(port, 80);
    EXPECT_EQ(UrlHost("https://[::1]/", &port), "::1");
    EXPECT_EQ(port, 443);
    EXPECT_EQ(WithScheme("a/b"), "http://a/b");
    EXPECT_EQ(WithScheme("https://a/b"), "https://a/b");
}

TEST(EchoRequest, ChecksumMakesTheSumAllOnes)
{
    unsigned char packet[48];
    BuildEchoRequest(packet, 0x12345678);
    EXPECT_EQ(packet[0], 8);
    EXPECT_EQ(packet[4], 1);
    EXPECT_EQ(packet[12], 0x78);
    EXPECT_EQ(packet[16], 32);
    EXPECT_EQ(packet[47], 63);
    std::uint32_t sum = 0;
    for (int i = 0; i < 48; i += 2)
        sum += packet[i] | (packet[i + 1] << 8);
    sum = (sum >> 16) + (sum & 0xFFFF);
    EXPECT_EQ(sum, 0xFFFFu);
}

TEST(Reachability, LocalHostAnswersAndAClosedPortCounts)
{
    EXPECT_TRUE(IsHostReachable("127.0.0.1", 9, 2000));
    EXPECT_FALSE(IsHostReachable("", 80, 100));
}

TEST(DownloadToText, AnUnreachableHostFailsWithoutARequest)
{
    PythonPeer http("http_peer.py");
    ASSERT_TRUE(http.started()) << http.error();
    std::string probed;
    SetReachabilityProbe([&](const std::string& host, int port, int) {
        probed = host + ":" + std::to_string(port);
        return false;
    });
    std::string text = "stale";
    EXPECT_EQ(DownloadToText(http.url("/ok.txt"), &text, 100, nullptr), E_FAIL);
    SetReachabilityProbe({});
    EXPECT_EQ(text, "");
    EXPECT_EQ(probed, "127.0.0.1:" + std::to_string(http.port()));
    std::string seen;
    ASSERT_TRUE(ZHttpTransfer(http.url("/seen")).Fetch(&seen).Ok());
    EXPECT_EQ(seen, "");
}

TEST(HtmlTables, CellsOfPagesAsTablesOfCases)
{
    using Rows = std::vector<std::vector<std::string>>;
    struct Case {
        const char* page;
        std::vector<Rows> tables;
    };
    const Case cases[] = {
        {"<table><tr><td>a<b>b</b></td></tr></table>", {{{"a", "b"}}}},
        {"<table><tr><td>x<table><tr><td>in</td></tr></table></td><td>after</td></tr></table>",
         {{{"x", "after"}}, {{"in"}}}},
        {"<table><tr><td><select><option>A<option SELECTED>B</select></td></tr></table>", {{{"B"}}}},
        {"<table><tr><td><select><option>A<option selected>B</select></td></tr></table>", {{{}}}},
        // A blank run is a cell of its own: scripts count cells by position.
        {"<table><tr><td><a href=\"q.htm\">Koers&nbsp;X</a>\t</td><th>head</th></tr></table>", {{{"Koers X", ""}}}},
        {"<td>outside</td><table>text before a row<tr><td>1</td></tr></table>", {{{"1"}}}},
    };
    for (const Case& c : cases) {
        ZHtml html;
        html.Parse(c.page);
        std::vector<ZTable> tables;
        ExtractTables(html, &tables);
        std::vector<Rows> got;
        for (const ZTable& table : tables)
            got.push_back(table.rows);
        EXPECT_EQ(got, c.tables) << c.page;
    }
}
