#pragma once
// ZHtml: turns an HTML page into a flat list of tokens: text runs, tags with
// their codes, and the few tags whose content or attributes it keeps (links,
// base, comments, scripts, titles and attribute-bearing tags). It builds no
// tree and decodes no entities; CleanText strips layout characters. The
// internet component reads tables with it and the quote download component
// page texts; each links this library.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// Token codes: a closing tag has its opening tag's code plus 1.
enum ZHtmlTag : int {
    HtmlUnknown = 0,
    HtmlA = 1, HtmlAddress = 3, HtmlArea = 5, HtmlB = 6, HtmlBase = 8, HtmlBig = 9, HtmlBlockquote = 11,
    HtmlBody = 13, HtmlBr = 15, HtmlCaption = 17, HtmlCenter = 19, HtmlComment = 21, HtmlDeclaration = 22,
    HtmlDiv = 23, HtmlDd = 25, HtmlDl = 27, HtmlEm = 29, HtmlEmbed = 31, HtmlFont = 33, HtmlForm = 35,
    HtmlFrame = 37, HtmlFrameset = 38, HtmlH1 = 40, HtmlH2 = 42, HtmlH3 = 44, HtmlH4 = 46, HtmlH5 = 48,
    HtmlH6 = 50, HtmlHead = 52, HtmlHr = 54, HtmlHtml = 55, HtmlHttp = 57, HtmlI = 58, HtmlIframe = 60,
    HtmlImg = 62, HtmlInput = 63, HtmlLi = 64, HtmlLink = 66, HtmlLmpegs = 67, HtmlMap = 69, HtmlMarquee = 71,
    HtmlMeta = 73, HtmlNoframes = 74, HtmlNoscript = 76, HtmlObject = 78, HtmlOl = 80, HtmlOption = 82,
    HtmlP = 84, HtmlParam = 86, HtmlPre = 87, HtmlRecips = 89, HtmlScript = 90, HtmlSelect = 92,
    HtmlShlPrevPageref = 94, HtmlShlPrevSubpageref = 96, HtmlSmall = 98, HtmlSpan = 100, HtmlStrong = 102,
    HtmlStyle = 104, HtmlTable = 106, HtmlTbody = 108, HtmlTd = 110, HtmlText = 112, HtmlTextarea = 113,
    HtmlTh = 115, HtmlTitle = 117, HtmlTr = 119, HtmlTt = 121, HtmlU = 123, HtmlUl = 125,
};

// The texts of a token are views into the page text that its ZHtml keeps.
struct ZHtmlToken {
    int code = HtmlUnknown;
    // A text token's text; an A token's link text; the attribute text of an
    // attribute-bearing tag; a comment's, TITLE's or SCRIPT's content.
    std::string_view text;
    std::string_view href;   // of an A or BASE token
    std::string_view before; // A: the attributes before "href=", trailing spaces removed
    std::string_view after;  // A: the attributes after the href value
    std::vector<std::string_view> lines; // SCRIPT: its non-empty lines
};

class ZHtml {
public:
    // Told the first 50 characters after '<' of each unknown tag. The default
    // writes them to the components' log.
    using UnknownTagHandler = std::function<void(std::string_view tag)>;

    ZHtml();
    virtual ~ZHtml();
    ZHtml(const ZHtml&) = delete;
    ZHtml& operator=(const ZHtml&) = delete;

    // Appends the tokens of the file's text; 1 when the file cannot be read, else 0.
    int LoadFile(const char* path);
    // Appends the tokens of text, which the tokens then point into.
    void Parse(std::string text);
    // Keep CR and LF at the start of text runs (off: they are dropped).
    void SetKeepLineBreaks(int flag) { m_keepLineBreaks = flag; }
    void SetUnknownTagHandler(UnknownTagHandler handler) { m_unknownTag = std::move(handler); }

    int Count() const { return static_cast<int>(m_tokens.size()); }
    const ZHtmlToken& Token(int index) const { return m_tokens[index]; }
    const std::vector<ZHtmlToken>& Tokens() const { return m_tokens; }

    // text without TAB, LF and CR, each "&nbsp;" one space; nothing else decoded.
    static std::string CleanText(std::string_view text);
    // The code of the tag whose name starts name (the text after '<'); 0 when unknown.
    static int TagCode(std::string_view name);

private:
    // Each returns where parsing goes on; npos ends it.
    std::size_t ParseTag(std::size_t at);
    std::size_t ParseAttributeTag(std::size_t p, int code);
    std::size_t ParseComment(std::size_t at);
    std::size_t ParseEnclosed(std::size_t p, int code);
    std::size_t ParseBase(std::size_t p);
    std::size_t ParseLink(std::size_t p);
    void AddText(std::string_view run);
    ZHtmlToken& NewToken(int code);

    std::string_view m_text; // the text being parsed
    // The parsed texts, each in a place of its own that never moves.
    std::vector<std::unique_ptr<const std::string>> m_pages;
    std::vector<ZHtmlToken> m_tokens;
    int m_keepLineBreaks = 0;
    UnknownTagHandler m_unknownTag;
};
