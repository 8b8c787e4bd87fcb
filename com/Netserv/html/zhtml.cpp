/*
 * Splits an HTML page into a flat list of tokens whose texts are views into page copies owned by
 * the object. Parse walks the page: text up to the next '<' goes to AddText, and a '<' goes to
 * ParseTag, which asks TagCode for the tag and hands it to the matching parse method. Those
 * methods return the place to go on from, or npos to end. Several of them give up on an unfinished
 * tag by adding no token and returning a place just inside it, so that its remains are read as
 * text.
 */
#include "zhtml.h"

#include "log_file.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <fstream>
#include <iterator>

namespace {

constexpr std::size_t npos = std::string_view::npos;

// A row ties a tag's opening name to its code; closing forms have no row, as TagCode derives them.
// A new tag needs a row here and also a place in TagCode, which finds names through the codes
// listed there.
struct TagName {
    std::string_view name;
    int code;
};

// Every named tag, in the order in which names sharing a first letter are tried.
constexpr TagName kTagNames[] = {
    {"A", HtmlA}, {"ADDRESS", HtmlAddress}, {"AREA", HtmlArea},
    {"B", HtmlB}, {"BASE", HtmlBase}, {"BIG", HtmlBig}, {"BLOCKQUOTE", HtmlBlockquote}, {"BODY", HtmlBody},
    {"BR", HtmlBr},
    {"CAPTION", HtmlCaption}, {"CENTER", HtmlCenter},
    {"DD", HtmlDd}, {"DIV", HtmlDiv}, {"DL", HtmlDl},
    {"EMBED", HtmlEmbed}, {"EM", HtmlEm},
    {"FONT", HtmlFont}, {"FORM", HtmlForm}, {"FRAMESET", HtmlFrameset}, {"FRAME", HtmlFrame},
    {"H1", HtmlH1}, {"H2", HtmlH2}, {"H3", HtmlH3}, {"H4", HtmlH4}, {"H5", HtmlH5}, {"H6", HtmlH6},
    {"HEAD", HtmlHead}, {"HR", HtmlHr}, {"HTML", HtmlHtml}, {"HTTP", HtmlHttp},
    {"I", HtmlI}, {"IFRAME", HtmlIframe}, {"IMG", HtmlImg}, {"INPUT", HtmlInput},
    {"LI", HtmlLi}, {"LINK", HtmlLink}, {"LMPEGS", HtmlLmpegs},
    {"MAP", HtmlMap}, {"MARQUEE", HtmlMarquee}, {"META", HtmlMeta},
    {"NOFRAMES", HtmlNoframes}, {"NOSCRIPT", HtmlNoscript},
    {"OBJECT", HtmlObject}, {"OL", HtmlOl}, {"OPTION", HtmlOption},
    {"P", HtmlP}, {"PARAM", HtmlParam}, {"PRE", HtmlPre},
    {"RECIPS", HtmlRecips},
    {"SCRIPT", HtmlScript}, {"SELECT", HtmlSelect}, {"SHL_PREV_PAGEREF", HtmlShlPrevPageref},
    {"SHL_PREV_SUBPAGEREF", HtmlShlPrevSubpageref}, {"SMALL", HtmlSmall}, {"SPAN", HtmlSpan},
    {"STRONG", HtmlStrong}, {"STYLE", HtmlStyle},
    {"TABLE", HtmlTable}, {"TBODY", HtmlTbody}, {"TD", HtmlTd}, {"TEXTAREA", HtmlTextarea}, {"TH", HtmlTh},
    {"TITLE", HtmlTitle}, {"TR", HtmlTr}, {"TT", HtmlTt},
    {"U", HtmlU}, {"UL", HtmlUl},
};

// Tags whose closing form is an unknown tag.
constexpr std::array<int, 13> kNoClosingForm{HtmlArea, HtmlBase, HtmlComment, HtmlDeclaration, HtmlFrame, HtmlHr,
                                             HtmlHttp, HtmlImg, HtmlInput, HtmlLink, HtmlMeta, HtmlParam, HtmlRecips};

// Tags whose token keeps the text between name and '>'. The size has to equal the number of codes,
// since spare places would be filled with zero and match code 0.
constexpr std::array<int, 32> kAttributeTags{
    HtmlArea, HtmlBody, HtmlDeclaration, HtmlDiv, HtmlEmbed, HtmlFont, HtmlForm, HtmlFrame,
    HtmlFrameset, HtmlIframe, HtmlImg, HtmlInput, HtmlLink, HtmlMap, HtmlMarquee, HtmlMeta,
    HtmlNoscript, HtmlOption, HtmlP, HtmlParam, HtmlPre, HtmlSelect, HtmlShlPrevPageref, HtmlShlPrevSubpageref,
    HtmlSpan, HtmlStyle, HtmlTable, HtmlTbody, HtmlTd, HtmlTextarea, HtmlTh, HtmlTr};

template <typename Array>
bool Contains(const Array& array, int code)
{
    return std::find(array.begin(), array.end(), code) != array.end();
}

// The names by code, for the codes of named tags.
constexpr std::array<std::string_view, HtmlUl + 1> kNamesByCode = [] {
    // Codes without a row keep an empty name. HtmlUl must stay the highest code in the table: a
    // higher one would index past the array and fail to compile.
    std::array<std::string_view, HtmlUl + 1> names{};
    for (const TagName& tag : kTagNames)
        names[tag.code] = tag.name;
    return names;
}();

// No range check: code must lie between 0 and HtmlUl.
std::string_view TagNameOf(int code) { return kNamesByCode[code]; }

// A declaration has no row in the table; its name counts as the '!' alone, so the token of a
// DOCTYPE tag has a text that starts with "DOCTYPE".
std::size_t NameLength(int code) { return code == HtmlDeclaration ? 1 : TagNameOf(code).size(); }

// A NUL is what TagCode passes when there is no second character, so it never counts as a member.
bool IsOneOf(char c, std::string_view set) { return c != '\0' && set.find(c) != npos; }

// Changes a to z alone, whatever the locale, and leaves bytes of other alphabets as they are.
char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// The first of codes whose name starts upper.
int PrefixCode(std::string_view upper, std::initializer_list<int> codes)
{
    // Names match as prefixes, so of two names that begin alike the longer must be listed first:
    // with EM ahead of EMBED, an EMBED tag would be taken for EM. Each code listed needs a name in
    // the table, because an empty name is a prefix of everything.
    for (int code : codes) {
        const std::string_view name = TagNameOf(code);
        if (upper.starts_with(name))
            return code;
    }
    return HtmlUnknown;
}

// The first place of needle in text at or after from, ignoring case; npos when none.
std::size_t FindNoCase(std::string_view text, std::string_view needle, std::size_t from)
{
    // A start beyond the end is pulled back to the end, where the search finds nothing.
    const auto it = std::search(text.begin() + static_cast<std::ptrdiff_t>(std::min(from, text.size())), text.end(),
                                needle.begin(), needle.end(), [](char a, char b) {
                                    return Upper(a) ==
                                           Upper(b);
                                });
    return it == text.end() ? npos : static_cast<std::size_t>(it - text.begin());
}

// The first of the "lower" or "UPPER" spellings (exactly these two) at or
// after from that ends before limit; npos when none. Only [from, limit) is read.
std::size_t FindEither(std::string_view text, std::string_view lower, std::string_view upper, std::size_t from,
                       std::size_t limit)
{
    const std::size_t end = std::min(limit, text.size());
    if (from >= end)
        return npos;
    // Cutting the text at the limit makes a match that would run across it too short to compare
    // equal.
    const std::string_view range = text.substr(0, end);
    const char first[] = {lower.front(), upper.front()};
    const std::string_view firsts(first, 2);
    // Jumps between places where either first character stands and compares in full there. Both
    // spellings must have the same length, as the piece compared is measured by lower.
    for (std::size_t at = range.find_first_of(firsts, from); at != npos; at = range.find_first_of(firsts, at + 1)) {
        const std::string_view here = range.substr(at, lower.size());
        if (here == lower || here == upper)
            return at;
    }
    return npos;
}

std::string_view TrimRight(std::string_view text)
{
    // Removes blanks alone; tabs and line breaks at the end stay.
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return text;
}

} // namespace

// The default handler for unknown tags writes them to the log. The length is passed along because
// a view has no terminating NUL.
ZHtml::ZHtml() : m_unknownTag([](std::string_view tag) {
    Log("HTML: unknown tag: %.*s", static_cast<int>(tag.size()), tag.data());
})
{
}

ZHtml::~ZHtml() = default;

int ZHtml::TagCode(std::string_view name)
{
    // As long as the longest name, SHL_PREV_SUBPAGEREF with 19 characters; a smaller buffer would
    // cut that name and it would never match. A longer name in the table needs a larger buffer.
    char buffer[19];
    const std::size_t length = std::min<std::size_t>(name.size(), sizeof buffer);
    for (std::size_t i = 0; i < length; ++i)
        buffer[i] = Upper(name[i]);
    const std::string_view upper(buffer, length);
    if (upper.empty())
        return HtmlUnknown;
    const char second = upper.size() > 1 ? upper[1] : '\0';
    switch (upper[0]) {
    case '!':
        return upper.starts_with("!--") ? HtmlComment : HtmlDeclaration;
    case '-':
        return HtmlComment;
    case '/': {
        // A closing tag's code is that of its opening tag plus 1, an order the codes must keep.
        // The recursion gets name and not the buffer, so the slash does not cost one of the 19
        // characters.
        const int code = TagCode(name.substr(1));
        return code != HtmlUnknown && !Contains(kNoClosingForm, code) ? code + 1 : HtmlUnknown;
    }
    case 'A':
        // One-letter names are recognised by the character behind them, since as a prefix A would
        // also take ADDRESS and AREA. The characters accepted differ from letter to letter.
        return IsOneOf(second, " >\n\r") ? HtmlA : PrefixCode(upper, {HtmlAddress, HtmlArea});
    case 'B':
        return IsOneOf(second, "> ") ? HtmlB : PrefixCode(upper, {HtmlBase, HtmlBig, HtmlBlockquote, HtmlBody, HtmlBr});
    case 'H':
        // Headings lie two codes apart because a closing code follows each one: H3 gives HtmlH1 +
        // 4.
        if (second >= '1' && second <= '6')
            return HtmlH1 + 2 * (second - '1');
        return PrefixCode(upper, {HtmlHead, HtmlHr, HtmlHtml, HtmlHttp});
    case 'I':
        return second == '>' ? HtmlI : PrefixCode(upper, {HtmlIframe, HtmlImg, HtmlInput});
    case 'L':
        // LI needs a delimiter behind it, as LINK begins with the same letters.
        if (second == 'I' && upper.size() > 2 && IsOneOf(upper[2], "> "))
            return HtmlLi;
        return PrefixCode(upper, {HtmlLink, HtmlLmpegs});
    case 'P':
        return IsOneOf(second, " >\n\r") ? HtmlP : PrefixCode(upper, {HtmlParam, HtmlPre});
    case 'U':
        return IsOneOf(second, "> ") ? HtmlU : PrefixCode(upper, {HtmlUl});
    case 'C':
        return PrefixCode(upper, {HtmlCaption, HtmlCenter});
    case 'D':
        return PrefixCode(upper, {HtmlDd, HtmlDiv, HtmlDl});
    case 'E':
        return PrefixCode(upper, {HtmlEmbed, HtmlEm});
    case 'F':
        return PrefixCode(upper, {HtmlFont, HtmlForm, HtmlFrameset, HtmlFrame});
    case 'M':
        return PrefixCode(upper, {HtmlMap, HtmlMarquee, HtmlMeta});
    case 'N':
        return PrefixCode(upper, {HtmlNoframes, HtmlNoscript});
    case 'O':
        return PrefixCode(upper, {HtmlObject, HtmlOl, HtmlOption});
    case 'R':
        return PrefixCode(upper, {HtmlRecips});
    case 'S':
        return PrefixCode(upper, {HtmlScript, HtmlSelect, HtmlShlPrevPageref, HtmlShlPrevSubpageref, HtmlSmall,
                                  HtmlSpan, HtmlStrong, HtmlStyle});
    case 'T':
        return PrefixCode(upper, {HtmlTable, HtmlTbody, HtmlTd, HtmlTextarea, HtmlTh, HtmlTitle, HtmlTr, HtmlTt});
    default:
        return HtmlUnknown;
    }
}

std::string ZHtml::CleanText(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Tabs and line breaks vanish without a blank in their place, so two words parted by a
        // line break alone are joined.
        if (c == '\t' || c == '\n' || c == '\r')
            continue;
        // Only the lower-case spelling with its semicolon counts. Adding 5 here and 1 in the loop
        // passes its six characters.
        if (c == '&' && text.substr(i, 6) == "&nbsp;") {
            out += ' ';
            i += 5;
            continue;
        }
        out += c;
    }
    return out;
}

// Returns 0 once the file has been parsed, and 1 for a null path or a file that cannot be opened.
int ZHtml::LoadFile(const char* path)
{
    if (!path)
        return 1;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return 1;
    Parse(std::string{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()});
    return 0;
}

ZHtmlToken& ZHtml::NewToken(int code)
{
    // The reference is good until the next token is added, as growth of the list may move its
    // elements.
    ZHtmlToken& token = m_tokens.emplace_back();
    token.code = code;
    return token;
}

void ZHtml::AddText(std::string_view run)
{
    // Unless line breaks are kept, those at the start of a run are dropped, and a run of nothing
    // else gives no token. Breaks inside or at the end stay.
    if (!m_keepLineBreaks) {
        const std::size_t start = run.find_first_not_of("\r\n");
        run = start == npos ? std::string_view() : run.substr(start);
    }
    if (!run.empty())
        NewToken(HtmlText).text = run;
}

void ZHtml::Parse(std::string text)
{
    // Each page lives in its own allocation and is kept, so the views in earlier tokens stay valid
    // when m_pages grows. Another Parse adds its tokens behind the existing ones.
    m_pages.push_back(std::make_unique<const std::string>(std::move(text)));
    const std::string_view page = *m_pages.back();
    // A NUL ends the text, as it ends a C string.
    m_text = page.substr(0, page.find('\0'));
    // About one token per tag and one per text run between tags.
    const auto tags = static_cast<std::size_t>(std::count(m_text.begin(), m_text.end(), '<'));
    // An estimate, not a limit: 10 tags reserve 10 + 5 + 1 = 16 further places, and the list grows
    // beyond that if needed.
    m_tokens.reserve(m_tokens.size() + tags + tags / 2 + 1);
    std::size_t pos = 0;
    while (pos != npos && pos < m_text.size()) {
        if (m_text[pos] != '<') {
            const std::size_t next = m_text.find('<', pos);
            AddText(m_text.substr(pos, next == npos ? npos : next - pos));
            pos = next;
        } else {
            // The place returned lies beyond pos or is npos, which is what guarantees that the
            // loop ends.
            pos = ParseTag(pos);
        }
    }
    // The view is needed during the parse alone; the tokens refer to the stored page directly.
    m_text = {};
}

std::size_t ZHtml::ParseTag(std::size_t at)
{
    const std::size_t p = at + 1;
    const int code = TagCode(m_text.substr(p));
    if (code == HtmlUnknown) {
        // The '<' is dropped and what follows is read as text.
        if (m_unknownTag)
            m_unknownTag(m_text.substr(p, 50));
        return p;
    }
    // The special forms are taken out before the plain case below, which keeps the code and drops
    // whatever stands before the '>'. Without a '>' the plain tag still gets its token, and the
    // parse ends there.
    if (code == HtmlComment)
        return ParseComment(at);
    if (code == HtmlTitle || code == HtmlScript)
        return ParseEnclosed(p, code);
    if (code == HtmlBase)
        return ParseBase(p);
    if (code == HtmlA)
        return ParseLink(p);
    if (Contains(kAttributeTags, code))
        return ParseAttributeTag(p, code);
    NewToken(code);
    const std::size_t close = m_text.find('>', p);
    return close == npos ? npos : close + 1;
}

std::size_t ZHtml::ParseAttributeTag(std::size_t p, int code)
{
    // Starts right behind the name, so the blank before the first attribute belongs to the text: a
    // TD tag with align=left gives " align=left".
    const std::size_t start = std::min(p + NameLength(code), m_text.size());
    const std::size_t close = m_text.find('>', start);
    if (close == npos)
        return start;
    NewToken(code).text = m_text.substr(start, close - start);
    return close + 1;
}

std::size_t ZHtml::ParseComment(std::size_t at)
{
    // Passes the four characters that open a comment. If the end mark is missing, what follows
    // them is read as ordinary text.
    const std::size_t start = std::min(at + 4, m_text.size());
    const std::size_t end = m_text.find("-->", start);
    if (end == npos)
        return start;
    NewToken(HtmlComment).text = m_text.substr(start, end - start);
    return end + 3;
}

std::size_t ZHtml::ParseEnclosed(std::size_t p, int code)
{
    // The extra 1 passes the character behind the name. For a tag without attributes that is the
    // '>', and the text is the pure content; with attributes, the text begins with them.
    const std::size_t start = std::min(p + NameLength(code) + 1, m_text.size());
    const std::size_t end = FindNoCase(m_text, code == HtmlTitle ? "</TITLE>" : "</SCRIPT>", start);
    if (end == npos)
        return start;
    ZHtmlToken& token = NewToken(code);
    token.text = m_text.substr(start, end - start);
    if (code == HtmlScript) {
        std::string_view rest = token.text;
        // Splits the script into its non-empty lines. A break at position 0 marks an empty line
        // and adds nothing, so CR LF does not yield a blank line between two others.
        while (!rest.empty()) {
            const std::size_t brk = rest.find_first_of("\r\n");
            if (brk != 0)
                token.lines.push_back(rest.substr(0, brk));
            rest = brk == npos ? std::string_view() : rest.substr(brk + 1);
        }
    }
    // Resumes at the closing tag, not behind it, so that tag gets a token of its own.
    return end;
}

std::size_t ZHtml::ParseBase(std::size_t p)
{
    const std::size_t close = m_text.find('>', p);
    if (close == npos)
        return p;
    // Passes the four letters of BASE, but never beyond the '>'.
    const std::size_t start = std::min(p + 4, close);
    std::size_t end = close;
    std::string_view href;
    const std::size_t h = FindEither(m_text, "href=", "HREF=", p, close);
    if (h != npos) {
        std::size_t v = h + 5;
        std::size_t valueEnd = npos;
        if (v < m_text.size() && m_text[v] == '"') {
            ++v;
            valueEnd = m_text.find('"', v);
        } else {
            valueEnd = m_text.find_first_of(" >", v);
        }
        if (valueEnd == npos)
            return p;
        href = m_text.substr(v, valueEnd - v);
        // The token's text ends with the href value, so for href="x/" it is the part from behind
        // the name up to the slash, without the closing quote.
        end = valueEnd;
    }
    ZHtmlToken& token = NewToken(HtmlBase);
    token.text = m_text.substr(start, end > start ? end - start : 0);
    token.href = href;
    // Looks for the '>' from the end of the value, so one inside a quoted value does not end the
    // tag.
    const std::size_t resume = m_text.find('>', end);
    return resume == npos ? npos : resume + 1;
}

std::size_t ZHtml::ParseLink(std::size_t p)
{
    // Passes the A and the character behind it. The give-up paths below return this place without
    // adding a token.
    const std::size_t s = std::min(p + 2, m_text.size());
    const std::size_t close = FindEither(m_text, "</a>", "</A>", s, npos);
    if (close == npos)
        return s;
    // The href belongs to this start tag only: one that lies in a later tag
    // before the closing tag is the next link's.
    const std::size_t firstClose = m_text.find('>', s);
    const std::size_t tagEnd = std::min(firstClose, close);
    const std::size_t h = FindEither(m_text, "href=", "HREF=", s, tagEnd);
    std::string_view before, href, after;
    std::size_t textStart = npos;
    if (h == npos) {
        // A link without an href, such as a named anchor, is still a token, but with href, before
        // and after empty.
        if (firstClose == npos || firstClose >= close)
            return s;
        textStart = firstClose + 1;
    } else {
        // For attributes class=k href="p.htm" target=t and link text Go, before is "class=k", href
        // is "p.htm", after is " target=t" and text is "Go".
        before = TrimRight(m_text.substr(s, h - s));
        std::size_t v = h + 5;
        std::size_t valueEnd;
        std::size_t startTagEnd;
        if (v < close && m_text[v] == '"') {
            ++v;
            valueEnd = m_text.find('"', v);
            // A value that runs as far as the closing tag has lost its quote, so the link is given
            // up.
            if (valueEnd == npos || valueEnd >= close)
                return s;
            startTagEnd = m_text.find('>', valueEnd + 1);
        } else {
            valueEnd = m_text.find_first_of(" >", v);
            if (valueEnd == npos || valueEnd >= close)
                return s;
            // An unquoted value may be ended by the '>' itself, which is then also the end of the
            // start tag.
            startTagEnd = m_text[valueEnd] == '>' ? valueEnd : m_text.find('>', valueEnd);
        }
        if (startTagEnd == npos || startTagEnd >= close)
            return s;
        href = m_text.substr(v, valueEnd - v);
        // Leaves out the closing quote; after an unquoted value, the blank that ended it stays in
        // the text.
        const std::size_t afterStart = m_text[valueEnd] == '"' ? valueEnd + 1 : valueEnd;
        after = m_text.substr(afterStart, startTagEnd > afterStart ? startTagEnd - afterStart : 0);
        textStart = startTagEnd + 1;
    }
    const std::string_view linkText = m_text.substr(textStart, close - textStart);
    ZHtmlToken& token = NewToken(HtmlA);
    token.href = href;
    token.before = before;
    token.after = after;
    // Another tag beginning with A lies inside the link text. The token then gets no text and
    // parsing goes on right behind the start tag, so the inner tag is read by itself: with link x
    // around "one" and an unclosed link y around "two", x has no text, "one" is a text token and y
    // has the text "two".
    if (linkText.find("<a") != npos || linkText.find("<A") != npos)
        return textStart;
    token.text = linkText;
    // Passes the four characters of the closing tag, which therefore gets no token of its own.
    return close + 4;
}
