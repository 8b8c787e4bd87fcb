/*
 * Scans a page once from front to back and collects the cell texts of its tables. The constructor
 * brings the bytes to UTF-8 and hands them to Parse, as FromText does with a text in memory. Parse
 * gathers text in one buffer, asks ClassifyTag what each '<' begins, and passes the buffer through
 * CleanText when a cell or title ends. All texts go into one string, to which tables and rows
 * refer by position and length. GetRowCount and GetRow turn the file order round when they are
 * asked.
 */
#include "html_table_reader.h"

#include "message_text.h"
#include "progress_level.h"
#include "quorin_doc_host.h"
#include "text_encoding.h"

#include <cctype>
#include <strings.h>

namespace {

// The order carries meaning: a closing tag must directly follow its opening tag, because
// ClosingCode adds 1. The numbers themselves are checked by the tests, so kUnused has to keep its
// place.
enum Tag {
    kTable = 1, kTableEnd, kTd, kTdEnd, kTr, kTrEnd, kA, kAEnd, kHead, kHeadEnd, kTitle, kTitleEnd, kBody,
    kBodyEnd, kComment, kImg, kMap, kMapEnd, kArea, kHtml, kUnused, kMeta, kFont, kFontEnd, kP, kPEnd, kB, kBEnd,
    kBr, kNobr, kNobrEnd, kCenter, kCenterEnd, kTh, kThEnd, kDiv, kDivEnd, kInput, kSmall, kSmallEnd, kSpan, kSpanEnd,
};

// Compares the start only and ignores case, as the text runs on to the end of the page. The length
// test comes first so that nothing is read past the end of the view.
bool BeginsWith(std::string_view text, std::string_view name)
{
    return text.size() >= name.size() && strncasecmp(text.data(), name.data(), name.size()) == 0;
}

// Tags without a closing code give 0, so "/br>" is unknown. kHtml stands for both its start and
// its end.
int ClosingCode(int open)
{
    switch (open) {
    case kTable: case kTd: case kTr: case kA: case kHead: case kTitle: case kBody: case kMap: case kFont: case kP:
    case kB: case kNobr: case kCenter: case kTh: case kDiv: case kSmall: case kSpan:
        return open + 1;
    case kHtml:
        return kHtml;
    default:
        return 0;
    }
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

void Trim(std::string& text)
{
    std::size_t last = text.size();
    while (last > 0 && IsBlank(text[last - 1]))
        --last;
    text.resize(last);
    std::size_t first = 0;
    while (first < text.size() && IsBlank(text[first]))
        ++first;
    text.erase(0, first);
}

}  // namespace

// Decides on the first one or two letters and compares a whole name only where the code asks for
// it. Hence "pre>" gives kP and "thead>" gives kTh.
int ZHtmlTableReader::ClassifyTag(std::string_view t)
{
    if (t.empty())
        return 0;
    if (t[0] == '!')
        return t.substr(1).starts_with("--") ? kComment : 0;
    // Classifies the name behind the slash first: "/td>" gives kTd, 3, and so kTdEnd, 4.
    if (t[0] == '/')
        return ClosingCode(ClassifyTag(t.substr(1)));
    const char first = static_cast<char>(std::toupper(static_cast<unsigned char>(t[0])));
    const char second = t.size() > 1 ? static_cast<char>(std::toupper(static_cast<unsigned char>(t[1]))) : '\0';
    switch (first) {
    case 'A':
        // The next character must end the name, or every tag with an A would count as a link.
        // Parse has turned line ends into spaces, so a name at the end of a line passes too.
        if (second == ' ' || second == '>')
            return kA;
        return second == 'R' && BeginsWith(t, "AREA") ? kArea : 0;
    case 'B':
        if (second == ' ' || second == '>')
            return kB;
        if (second == 'O')
            return BeginsWith(t, "BODY") ? kBody : 0;
        return second == 'R' ? kBr : 0;
    case 'C':
        return BeginsWith(t, "CENTER") ? kCenter : 0;
    case 'D':
        return BeginsWith(t, "DIV") ? kDiv : 0;
    case 'F':
        return BeginsWith(t, "FONT") ? kFont : 0;
    case 'H':
        return BeginsWith(t, "HEAD") ? kHead : BeginsWith(t, "HTML") ? kHtml : 0;
    case 'I':
        if (second == 'M')
            return BeginsWith(t, "IMG") ? kImg : 0;
        return second == 'N' && BeginsWith(t, "INPUT") ? kInput : 0;
    case 'M':
        if (second == 'A')
            return BeginsWith(t, "MAP") ? kMap : 0;
        return second == 'E' && BeginsWith(t, "META") ? kMeta : 0;
    case 'N':
        return BeginsWith(t, "NOBR") ? kNobr : 0;
    case 'P':
        return kP;
    case 'S':
        return BeginsWith(t, "SPAN") ? kSpan : BeginsWith(t, "SMALL") ? kSmall : 0;
    case 'T':
        switch (second) {
        case 'A':
            return BeginsWith(t, "TABLE") ? kTable : 0;
        case 'D':
            return kTd;
        case 'H':
            return kTh;
        case 'I':
            return BeginsWith(t, "TITLE") ? kTitle : 0;
        case 'R':
            return kTr;
        default:
            return 0;
        }
    default:
        return 0;
    }
}

std::string ZHtmlTableReader::CleanText(std::string text)
{
    // Text without blanks at its ends and without '&' is returned as it came.
    if (text.empty() || (!IsBlank(text.front()) && !IsBlank(text.back()) && text.find('&') == std::string::npos))
        return text;
    Trim(text);
    bool hadNbsp = false;
    std::size_t search = 0;
    for (;;) {
        const std::size_t amp = text.find('&', search);
        if (amp == std::string::npos)
            break;
        std::size_t length;
        // The semicolon is optional here, and the entity leaves no space behind: "1&nbsp;234"
        // becomes "1234".
        if (text.compare(amp, 5, "&nbsp") == 0) {
            length = amp + 5 < text.size() && text[amp + 5] == ';' ? 6 : 5;
            hadNbsp = true;
        } else {
            const std::size_t semicolon = text.find(';', amp);
            if (semicolon == std::string::npos)
                break;
            // With more than nine characters between '&' and ';' it is taken for plain text and
            // stays; the search goes on behind the '&'.
            if (semicolon - amp >= 11) {
                search = amp + 1;
                continue;
            }
            length = semicolon - amp + 1;
        }
        text.erase(amp, length);
        search = amp;
    }
    Trim(text);
    // The dot keeps such a cell from being empty. Parse drops empty cells, which would move the
    // later cells of the row one place forward.
    if (text.empty() && hadNbsp)
        return std::string(1, '.');
    return text;
}

ZHtmlTableReader::ZHtmlTableReader(const std::string& path)
{
    std::string bytes;
    if (!ReadWholeFile(path, &bytes))
        return;
    // The byte order mark goes first, so that it cannot end up in the text.
    if (bytes.starts_with("\xEF\xBB\xBF"))
        bytes.erase(0, 3);
    if (!IsUtf8(bytes))
        bytes = DecodeImportText(bytes);
    Parse(bytes);
}

ZHtmlTableReader ZHtmlTableReader::FromText(std::string text)
{
    ZHtmlTableReader reader;
    reader.Parse(text);
    return reader;
}

void ZHtmlTableReader::Parse(std::string& text)
{
    // One character for one, so that no cell text holds a line break.
    for (char& c : text)
        if (c == '\n' || c == '\r')
            c = ' ';
    // Only these two spellings count; a page with just "<Html" is left unread.
    if (text.find("<html") == std::string::npos && text.find("<HTML") == std::string::npos)
        return;
    m_isHtml = 1;

    QuorinDocHost& host = GetQuorinDocHost();
    const ZProgressLevel progress(host, MessageText(res_ids::IDS_EN_READING_HTML));
    std::vector<int> open;  // enclosing tables
    int current = -1;
    std::string cell;
    std::size_t p = 0;
    // About a hredth of the page; the 1 keeps the step above zero for a text under 100 bytes.
    const std::size_t progressStep = text.size() / 100 + 1;
    std::size_t reported = 0;
    for (;;) {
        if (p >= reported + progressStep) {
            reported = p;
            // A nonzero answer stops the scan, but the tables found so far stay and are still
            // tidied below.
            if (host.StepProgress(p, text.size()))
                break;
        }
        const std::size_t lt = text.find('<', p);
        if (lt == std::string::npos)
            break;
        // Text before any tag joins the buffer, so a cell split by font or bold tags comes out
        // whole.
        cell.append(text, p, lt - p);
        const int code = ClassifyTag(std::string_view(text).substr(lt + 1));
        // Only the '<' of an unknown tag is dropped; the rest is read as text, so "<u>text</u>"
        // becomes "u>text/u>".
        if (code == 0) {
            p = lt + 1;
            continue;
        }
        switch (code) {
        case kTable:
            // The enclosing table waits on the stack until the inner one ends. Indexes are kept,
            // not pointers, because m_tables may move its elements when it grows.
            if (current >= 0)
                open.push_back(current);
            cell.clear();
            current = static_cast<int>(m_tables.size());
            m_tables.emplace_back();
            break;
        case kTableEnd:
            if (open.empty()) {
                current = -1;
            } else {
                current = open.back();
                open.pop_back();
            }
            break;
        case kTd:
        case kTitle:
        case kTh:
            cell.clear();
            break;
        case kTdEnd:
        case kThEnd:
            // A cell counts at its end tag only, and only inside a row; one left open is lost when
            // the next cell clears the buffer.
            if (current >= 0 && !m_tables[current].rows.empty()) {
                const std::string clean = CleanText(cell);
                if (!clean.empty()) {
                    Table& table = m_tables[current];
                    // The position is the length of m_cells before the text is added, so this must
                    // come before the append.
                    table.cells.push_back({static_cast<std::uint32_t>(m_cells.size()),
                                           static_cast<std::uint32_t>(clean.size())});
                    m_cells += clean;
                    ++table.rows.back().count;
                }
            }
            break;
        case kTr:
        // Both the start and the end of a row open a new one, so cells after a "</tr>" without a
        // new "<tr>" still find a row.
        case kTrEnd:
            cell.clear();
            if (current >= 0) {
                Table& table = m_tables[current];
                // The row before stays only when it got cells.
                if (!table.rows.empty() && table.rows.back().count == 0)
                    table.rows.pop_back();
                table.rows.push_back({static_cast<std::uint32_t>(table.cells.size()), 0});
            }
            break;
        case kTitleEnd: {
            std::string clean = CleanText(cell);
            if (!clean.empty())
                m_title = std::move(clean);
            break;
        }
        // A picture counts as a dot, so that a cell with nothing else keeps its place in the row.
        case kImg:
            cell += '.';
            break;
        default:
            break;
        }
        // The tag ends at the first '>', also in a comment: what follows "<!-- x >" is text again.
        const std::size_t gt = text.find('>', lt);
        if (gt == std::string::npos)
            break;
        p = gt + 1;
    }
    // The last "</tr>" of a table leaves an empty row behind. Removing rows is harmless to the
    // others, as they point into the cells and not at each other.
    for (Table& table : m_tables)
        std::erase_if(table.rows, [](const Span& row) { return row.count == 0; });
}

int ZHtmlTableReader::GetRowCount(int table) const
{
    if (table < 0 || table >= GetTableCount())
        return 0;
    return static_cast<int>(m_tables[m_tables.size() - 1 - table].rows.size());
}

std::optional<ZHtmlTableReader::Row> ZHtmlTableReader::GetRow(int table, int row) const
{
    // GetRowCount gives 0 for a table that does not exist, so this one test covers both numbers
    // and guards the subtractions below.
    if (row < 0 || row >= GetRowCount(table))
        return std::nullopt;
    const Table& t = m_tables[m_tables.size() - 1 - table];
    const Span& span = t.rows[t.rows.size() - 1 - row];
    Row cells;
    cells.reserve(span.count);
    for (std::uint32_t i = span.first; i < span.first + span.count; ++i)
        cells.emplace_back(m_cells, t.cells[i].first, t.cells[i].count);
    return cells;
}
