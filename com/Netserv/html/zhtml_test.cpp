// The tokenizer's golden tokens, as tables of cases.
#include "zhtml.h"

#include "log_file.h"
#include "message_box.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

// Holds copies of a token's code, text and href, so the values outlive the ZHtml whose page text
// the token's views point into. A case without a link can leave href out.
struct Golden {
    int code;
    std::string text;
    std::string href = {};
};

// Parses page with a fresh ZHtml and returns copies, because html and the page text it keeps end
// with this function. The before, after and lines members are not carried over; a test of those
// has to look at the ZHtml itself.
std::vector<Golden> Tokens(std::string_view page, std::vector<std::string>* unknown = nullptr, int keep = 0)
{
    ZHtml html;
    html.SetKeepLineBreaks(keep);
    // Set even when unknown is null: it takes the place of the default handler, so these cases
    // write no unknown tags to the log.
    html.SetUnknownTagHandler([unknown](std::string_view tag) {
        if (unknown)
            unknown->emplace_back(tag);
    });
    html.Parse(std::string(page));
    std::vector<Golden> out;
    for (const ZHtmlToken& token : html.Tokens())
        out.push_back({token.code, std::string(token.text), std::string(token.href)});
    return out;
}

// Stands in Golden's own namespace so that argument-dependent lookup finds it when EXPECT_EQ
// compares whole vectors.
bool operator==(const Golden& a, const Golden& b) { return a.code == b.code && a.text == b.text && a.href == b.href; }

// gtest finds this by its name and shows the tokens of a failing case with it.
void PrintTo(const Golden& g, std::ostream* out) { *out << "{" << g.code << ", \"" << g.text << "\", \"" << g.href << "\"}"; }

} // namespace

TEST(ZHtml, GoldenTokens)
{
    struct Case {
        const char* page;
        std::vector<Golden> tokens;
    };
    // Tokens must match in number and order too. The bare codes follow the closing rule: 43 is
    // HtmlH2 + 1, and 16 is HtmlBr + 1, which has no name in the enum. Link and TITLE texts sit in
    // the tag's own token, and </a> yields no token. The last two cases pin unfinished input: a
    // tag without '>' or a TITLE without its end leaves just the text after the name or tag.
    const Case cases[] = {
        {"plain text only", {{HtmlText, "plain text only"}}},
        {"\r\nline", {{HtmlText, "line"}}},
        {"\r\n\r\n", {}},
        {"<B>x</B>", {{HtmlB, ""}, {HtmlText, "x"}, {HtmlB + 1, ""}}},
        {"<b class=k>y</b>", {{HtmlB, ""}, {HtmlText, "y"}, {HtmlB + 1, ""}}},
        {"<H2>t</H2>", {{HtmlH2, ""}, {HtmlText, "t"}, {43, ""}}},
        {"</BR>", {{16, ""}}},
        {"<TITLE>Koersen</TITLE>", {{117, "Koersen"}, {118, ""}}},
        {"<a href=\"q.htm\">Koers</a>", {{HtmlA, "Koers", "q.htm"}}},
        {"<a href=q.htm>Koers</a>", {{HtmlA, "Koers", "q.htm"}}},
        {"<a name=\"x\"><a href=\"y\">z</a>", {{HtmlA, "", ""}, {HtmlA, "z", "y"}}},
        {"<td align=right>5</td>", {{HtmlTd, " align=right"}, {HtmlText, "5"}, {HtmlTd + 1, ""}}},
        {"<!-- note -->x", {{HtmlComment, " note "}, {HtmlText, "x"}}},
        {"<!DOCTYPE html>", {{HtmlDeclaration, "DOCTYPE html"}}},
        {"<BASE href=\"http://h/\">", {{HtmlBase, " href=\"http://h/", "http://h/"}}},
        {"<option SELECTED>k", {{HtmlOption, " SELECTED"}, {HtmlText, "k"}}},
        {"<table x", {{HtmlText, " x"}}},
        {"<TITLE>open", {{HtmlText, "open"}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Tokens(c.page), c.tokens) << c.page;
}

TEST(ZHtml, UnknownTagsAreToldAndReadOnAsText)
{
    const std::pair<const char*, const char*> cases[] = {
        {"<I class=x>i", "I class=x>i"},
        {"</IMG>", "/IMG>"},
        {"</HR>", "/HR>"},
        {"<sup>2</sup>", "sup>2</sup>"},
    };
    for (const auto& [page, told] : cases) {
        std::vector<std::string> unknown;
        Tokens(page, &unknown);
        ASSERT_FALSE(unknown.empty()) << page;
        // Compares the first report only, since reading on as text can meet further unknown tags,
        // such as a closing one.
        EXPECT_EQ(unknown.front(), told) << page;
    }
    std::vector<std::string> unknown;
    EXPECT_EQ(Tokens("<xx>", &unknown), (std::vector<Golden>{{HtmlText, "xx>"}}));
}

TEST(ZHtml, KeepsLineBreaksWhenAsked)
{
    EXPECT_EQ(Tokens("\r\nline", nullptr, 1), (std::vector<Golden>{{HtmlText, "\r\nline"}}));
}

TEST(ZHtml, ScriptKeepsItsNonEmptyLines)
{
    ZHtml html;
    html.Parse("<SCRIPT>\r\nfirst();\r\n\r\nsecond();\r\n</SCRIPT>");
    // An ASSERT, because Token() indexes without a range check. The script's content lies in the
    // SCRIPT token, so there are two tokens and no text token between them.
    ASSERT_EQ(html.Count(), 2);
    EXPECT_EQ(html.Token(0).code, HtmlScript);
    EXPECT_EQ(html.Token(0).lines, (std::vector<std::string_view>{"first();", "second();"}));
    EXPECT_EQ(html.Token(1).code, HtmlScript + 1);
}

TEST(ZHtml, TagCodesByPrefix)
{
    // A name needs only to start with a tag's name, so TDX is TD, but the longer tag has to win:
    // FRAMESET over FRAME, EMBED over EM, PRE over P. A slash adds 1, as in 106 + 1 = 107 for
    // /TABLE>. FRAME has no closing code, 37 + 1 being FRAMESET's, so /FRAME> gives 0.
    const std::pair<const char*, int> cases[] = {
        {"TDX", HtmlTd},  {"SPANISH", HtmlSpan}, {"FRAMESET>", HtmlFrameset}, {"FRAME>", HtmlFrame},
        {"EMBED", HtmlEmbed}, {"EM>", HtmlEm}, {"LI>", HtmlLi}, {"LINK", HtmlLink}, {"P\n", HtmlP},
        {"PRE>", HtmlPre}, {"/TABLE>", HtmlTable + 1}, {"/FRAME>", 0}, {"/FRAMESET>", 39}, {"U>", HtmlU},
        {"UL>", HtmlUl}, {"!--", HtmlComment}, {"-x", HtmlComment}, {"ZZ", 0}, {"", 0},
    };
    for (const auto& [name, code] : cases)
        EXPECT_EQ(ZHtml::TagCode(name), code) << name;
}

TEST(ZHtml, CleanTextDropsLayoutCharactersOnly)
{
    EXPECT_EQ(ZHtml::CleanText("a&nbsp;b\t&amp;\r\n"), "a b&amp;");
    // Without its semicolon the entity is not matched and stays as it is.
    EXPECT_EQ(ZHtml::CleanText("&nbsp"), "&nbsp");
}

TEST(ZHtml, LoadFileAppendsAndTellsAMissingFile)
{
    ZHtml html;
    EXPECT_EQ(html.LoadFile("/nonexistent/page.html"), 1);
    const auto path = std::filesystem::temp_directory_path() / "zhtml_test_page.html";
    // The temporary stream closes at the end of this statement, so the text is written out before
    // LoadFile opens the file.
    std::ofstream(path) << "<B>x";
    EXPECT_EQ(html.LoadFile(path.c_str()), 0);
    EXPECT_EQ(html.LoadFile(path.c_str()), 0);
    // "<B>x" gives two tokens, so 4 shows that the second load kept those of the first.
    EXPECT_EQ(html.Count(), 4);
    std::filesystem::remove(path);
}

TEST(ZHtml, AnUnknownTagGoesToTheLogAndAsksNothing)
{
    MessageCapture boxes;
    // No handler is set, unlike in Tokens(), so the default one runs.
    ZHtml html;
    html.Parse("<blink>Koers</blink>");
    EXPECT_TRUE(boxes.messages().empty());
    std::ifstream log(LogFilePath());
    const std::string text{std::istreambuf_iterator<char>(log), std::istreambuf_iterator<char>()};
    // Searches instead of comparing, as the log may hold other entries too.
    EXPECT_NE(text.find("HTML: unknown tag: blink>Koers</blink>"), std::string::npos) << text;
}
