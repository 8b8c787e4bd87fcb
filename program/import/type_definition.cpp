/*
 * Turns a sample price file into proposals for importing such files, and a finished definition
 * into the ordered keys of an ini section. Delimited text goes through ReadDelimitedSample, which
 * cuts the file into rows, then ProposeDelimited, which judges columns by cell contents and header
 * names; DelimitedKeys later writes the chosen definition with the DelimitedFormat string inside
 * it. HTML pages take a parallel path, from ProposeHtmlTable over HtmlTableRows and
 * ProposeStockColumn to HtmlKeys. Column numbers are 1-based and 0 means none, so code that reads
 * a cell by its number checks the row's length and subtracts one. The functions share no state.
 */
#include "type_definition.h"

#include "file_analysis.h"
#include "html_table_reader.h"
#include "text_encoding.h"
#include "text_format.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <strings.h>

namespace {

bool IsLetter(char c)
{
    const auto u = static_cast<unsigned char>(c);
    // Letters with accents arrive as UTF-8 lead bytes.
    return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || u >= 0xC0;
}

// An empty text passes, so callers that need a number check for an empty cell or a minimum length
// themselves.
bool OnlyOf(const std::string& text, const char* allowed)
{
    return std::all_of(text.begin(), text.end(), [allowed](char c) {
        // strchr also finds the zero that ends allowed; without the test for it a zero byte in the
        // cell would count as an allowed mark.
        return (c >= '0' && c <= '9') || (c != 0 && std::strchr(allowed, c));
    });
}

// n separators give n + 1 cells, empty ones included, so column numbers stay the same in lines
// with blank fields: "ABC;;12,5" puts the price in column 3.
std::vector<std::string> SplitAt(std::string_view line, char separator)
{
    std::vector<std::string> cells;
    std::size_t start = 0;
    for (std::size_t at; (at = line.find(separator, start)) != std::string_view::npos; start = at + 1)
        cells.emplace_back(line.substr(start, at - start));
    // The rest after the last separator is a cell too, even when it is empty: "12,50;" gives
    // "12,50" and "".
    cells.emplace_back(line.substr(start));
    return cells;
}

// Fields between runs of spaces: a leading space gives an empty first field,
// trailing spaces add none.
std::vector<std::string> SplitAtSpaces(std::string_view line)
{
    std::vector<std::string> cells;
    std::size_t at = 0;
    // The empty first field stands for a column left blank in this line. A line of spaces only
    // ends up with that one field, an empty line with none.
    if (!line.empty() && line.front() == ' ') {
        cells.emplace_back();
        at = line.find_first_not_of(' ');
    }
    while (at != std::string_view::npos && at < line.size()) {
        const std::size_t end = line.find(' ', at);
        cells.emplace_back(line.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at));
        // Jumps over the whole run of spaces. When only trailing spaces are left this gives npos,
        // which ends the loop without adding a field.
        at = end == std::string_view::npos ? end : line.find_first_not_of(' ', end);
    }
    return cells;
}

// A separator of 0 stands for columns laid out with spaces. Header and data lines both pass
// through here, so their column numbers agree.
std::vector<std::string> CutLine(std::string_view line, char separator)
{
    return separator ? SplitAt(line, separator) : SplitAtSpaces(line);
}

// A cell without the blanks and the one pair of quotes around it.
std::string_view Bare(std::string_view cell)
{
    // The result is a view into the caller's text and may not outlive it.
    const std::size_t first = cell.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    cell = cell.substr(first, cell.find_last_not_of(' ') - first + 1);
    // The size test keeps a lone quote from serving as both the opening and the closing one.
    // Blanks inside the quotes stay.
    if (cell.size() >= 2 && cell.front() == '"' && cell.back() == '"')
        cell = cell.substr(1, cell.size() - 2);
    return cell;
}

// A number or a date as price files write them: digits with their marks and separators.
bool IsNumberOrDate(const std::string& cell)
{
    const std::string_view bare = Bare(cell);
    // At least one digit is required, so a cell holding just "-" is neither a number nor a date,
    // while "2024-03-01 17:30" passes.
    return std::any_of(bare.begin(), bare.end(), [](char c) { return c >= '0' && c <= '9'; }) &&
           std::all_of(bare.begin(), bare.end(),
                       [](char c) { return (c >= '0' && c <= '9') || (c != 0 && std::strchr(".,-+/: ", c)); });
}

// A line of words above a line of numbers or dates names the columns.
bool NamesColumns(const std::vector<std::string>& first, const std::vector<std::string>& second)
{
    // The three tests in turn: the first line says something, none of its cells is a number or
    // date, and the second line has at least one that is. Two lines of words fail the last test,
    // and the first then stays data.
    return std::any_of(first.begin(), first.end(), [](const std::string& cell) { return !Bare(cell).empty(); }) &&
           std::none_of(first.begin(), first.end(), IsNumberOrDate) &&
           std::any_of(second.begin(), second.end(), IsNumberOrDate);
}

// The 1-based column whose header cell is one of names (any case), 0 when none is.
int NamedColumn(const std::vector<std::string>& header, std::initializer_list<const char*> names)
{
    // The leftmost matching header cell wins; the order of names plays no part.
    for (std::size_t i = 0; i < header.size(); ++i) {
        const std::string bare(Bare(header[i]));
        for (const char* name : names)
            if (strcasecmp(bare.c_str(), name) == 0)
                return int(i) + 1;
    }
    return 0;
}

// Looks at length and characters only, not at whether the day exists. Digits without marks pass as
// well, so 20240301 is a date cell; "2004" is too short.
bool IsDateCell(const std::string& cell)
{
    return cell.size() >= 6 && OnlyOf(cell, "-/");
}

// The decimal mark of the file's numbers as the numbers themselves tell it:
// the later of two different marks in one number, a mark written twice
// groups thousands, one mark before other than three digits is decimal.
// 0 when nothing tells.
char DecimalMark(const CellRows& rows)
{
    // Each number that tells something casts one vote for the mark it shows to be decimal, so a
    // few odd cells cannot overrule the rest of the file.
    int dot = 0;
    int comma = 0;
    for (const auto& row : rows)
        for (const std::string& cell : row) {
            // Words and dates with '-' or '/' drop out here. An empty cell needs its own test
            // because OnlyOf accepts it.
            if (cell.empty() || !OnlyOf(cell, ".,"))
                continue;
            const std::size_t lastDot = cell.rfind('.');
            const std::size_t lastComma = cell.rfind(',');
            if (lastDot != std::string::npos && lastComma != std::string::npos) {
                // In "1.234,56" the comma comes last, so the comma gets the vote; "1,234.56" votes
                // for the dot.
                ++(lastDot > lastComma ? dot : comma);
                continue;
            }
            // At most one mark occurs from here on. A missing one is npos, the largest value, so
            // the minimum is the position of the mark that is there.
            const std::size_t last = std::min(lastDot, lastComma);
            if (last == std::string::npos)
                continue;
            const bool isDot = cell[last] == '.';
            // A mark written twice votes for the other one: the dots in "1.234.567" group
            // thousands, so the decimal mark must be the comma.
            if (cell.find(cell[last]) != last)
                ++(isDot ? comma : dot);
            else if (cell.size() - last - 1 != 3)
                ++(isDot ? dot : comma);
        }
    // Equal counts, no votes at all among them, give 0.
    return dot > comma ? '.' : comma > dot ? ',' : 0;
}

// A number cell read with the file's decimal mark; without one as any number is read.
double ReadNumber(std::string cell, char decimal)
{
    if (decimal) {
        const char group = decimal == '.' ? ',' : '.';
        // The grouping marks must go before the decimal mark becomes a dot; in the other order a
        // decimal comma turned into a dot would be erased with them. With a decimal comma
        // "1.234,56" becomes "1234,56" and then "1234.56".
        cell.erase(std::remove(cell.begin(), cell.end(), group), cell.end());
        std::replace(cell.begin(), cell.end(), decimal, '.');
    }
    return ParseNumber(cell);
}

// More than one date in the date column: prices of several days, a history.
bool HoldsSeveralDates(const CellRows& rows, int column)
{
    // Points into rows, so no date is copied. The column must be 1 or higher; the caller checks
    // that before it calls.
    const std::string* first = nullptr;
    for (const auto& row : rows) {
        if (std::size_t(column) > row.size() || !IsDateCell(row[std::size_t(column) - 1]))
            continue;
        const std::string& date = row[std::size_t(column) - 1];
        // Dates are compared as text, so one day written in two ways counts as two dates.
        if (!first)
            first = &date;
        else if (date != *first)
            return true;
    }
    return false;
}

std::string FileName(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A pattern guessed from one sample puts the month first when the first two
// numbers could each be day or month. A later date of the column whose first
// number can only be a day settles it the other way.
std::string SettleDayMonth(std::string pattern, const CellRows& rows, int column)
{
    // Only a pattern with the month in front can be in doubt here; any other one, the empty one
    // included, comes back unchanged.
    if (pattern.empty() || pattern.front() != 'm')
        return pattern;
    const char separator = pattern[pattern.find_first_not_of('m')];
    // For "mm/dd/jjjj" the separators stand at 2 and 5 and a 'j' follows the second. A pattern
    // without that shape is left alone.
    const auto first = pattern.find(separator);
    const auto second = pattern.find(separator, first + 1);
    if (second == std::string::npos || pattern[second + 1] != 'j')
        return pattern;
    for (const auto& row : rows) {
        if (std::size_t(column) > row.size())
            continue;
        // atoi stops at the first character that is no digit, so "25/03/2004" gives 25.
        const int number = std::atoi(row[std::size_t(column) - 1].c_str());
        // 13 to 31 can be a day but not a month; the upper limit keeps out dates that start with a
        // year. The two leading parts then change places and the tail stays, so "mm/dd/jjjj"
        // becomes "dd/mm/jjjj".
        if (number > 12 && number <= 31)
            return pattern.substr(first + 1, second - first - 1) + separator + pattern.substr(0, first) +
                   pattern.substr(second);
    }
    return pattern;
}

}  // namespace

DelimitedSample ReadDelimitedSample(const std::string& path, char separator,
                                    const std::function<bool(std::uintmax_t, std::uintmax_t)>& progress)
{
    DelimitedSample sample;
    std::string bytes;
    if (!ReadWholeFile(path, &bytes))
        return sample;
    sample.opened = true;
    // The size counts the bytes as read from disk, while progress below gets positions and a total
    // in the decoded text.
    sample.size = bytes.size();
    // The lines are views into this string, so it has to live until the last row has been cut.
    const std::string text = DecodeImportText(bytes);
    std::vector<std::size_t> offsets;
    const std::vector<std::string_view> lines = SplitLines(text, &offsets);

    std::size_t first = 0;
    if (lines.size() >= 2) {
        std::vector<std::string> headerCells = CutLine(lines[0], separator);
        // Without a separator there is nothing to count, and only the words of the line can make
        // it a header.
        const bool otherCount = separator && std::count(lines[0].begin(), lines[0].end(), separator) !=
                                                 std::count(lines[1].begin(), lines[1].end(), separator);
        const bool names = NamesColumns(headerCells, CutLine(lines[1], separator));
        if (otherCount || names) {
            sample.hasHeader = true;
            sample.header = std::string(lines[0]);
            sample.headerCells = std::move(headerCells);
            // When the separator counts differ the line may be a title that holds the date, so it
            // is not taken as column names even if it consists of words. ProposeDelimited relies
            // on this for headerDate.
            sample.headerNamesColumns = names && !otherCount;
            first = 1;
        }
    }
    for (std::size_t i = first; i < lines.size(); ++i) {
        // Asked before the line is cut, so a stop leaves the rows gathered so far. The header line
        // is not reported.
        if (progress && !progress(offsets[i], text.size()))
            break;
        const std::string_view line = lines[i];
        // A line without the separator, or without any field, gets no row.
        if (separator && line.find(separator) == std::string_view::npos)
            continue;
        std::vector<std::string> cells = CutLine(line, separator);
        if (cells.empty())
            continue;
        // Must come before the row is moved away, since cells holds nothing dependable afterwards.
        sample.columns = std::max(sample.columns, static_cast<int>(cells.size()));
        sample.rows.push_back(std::move(cells));
    }
    return sample;
}

DelimitedProposal ProposeDelimited(const DelimitedSample& sample)
{
    DelimitedProposal proposal;
    // Columns named as an adjusted close or a volume hold no price.
    const int adjusted = NamedColumn(sample.headerCells, {"adj close", "adj. close"});
    const int volume = NamedColumn(sample.headerCells, {"volume"});
    if (!sample.rows.empty()) {
        // The mark is taken from all rows, although the columns are judged on the first row alone:
        // one cell there may not tell.
        const char decimal = DecimalMark(sample.rows);
        const auto& row = sample.rows.front();
        std::size_t longest = 0;
        for (std::size_t i = 0; i < row.size(); ++i) {
            const std::string& cell = row[i];
            const int column = int(i) + 1;
            // Strictly longer, so of two equally long cells the left one stays.
            if (!cell.empty() && IsLetter(cell.front()) && cell.size() > longest) {
                longest = cell.size();
                proposal.stockColumn = column;
            }
            // The first date column is kept, while the price below keeps moving to the last cell
            // that fits.
            if (!proposal.dateColumn && IsDateCell(cell))
                proposal.dateColumn = column;
            if (!cell.empty() && OnlyOf(cell, ".,") && column != adjusted && column != volume) {
                const double value = ReadNumber(cell, decimal);
                // The limit keeps volumes and dates without marks out. In "12,30;12,50;15000" the
                // second cell is the last one below 2000 and becomes the price.
                if (value != 0 && value < 2000)
                    proposal.priceColumn = column;
            }
        }
    }
    // Stands after the loop so that a named closing price overrules the guess from the numbers.
    if (const int close = NamedColumn(sample.headerCells, {"close", "slot", "slotkoers"}))
        proposal.priceColumn = close;
    // Rows may differ in length, so a row or column that is not there reads as an empty cell.
    const auto cellAt = [&](std::size_t row, int column) -> std::string {
        if (column <= 0 || row >= sample.rows.size() || std::size_t(column) > sample.rows[row].size())
            return {};
        return sample.rows[row][std::size_t(column) - 1];
    };
    if (proposal.stockColumn) {
        // One cell of more than four bytes in the stock column is enough to take the column for
        // names instead of abbreviations.
        for (std::size_t r = 0; r < sample.rows.size() && !proposal.stockNames; ++r)
            proposal.stockNames = cellAt(r, proposal.stockColumn).size() > 4;
        // The same stock on the first two lines means that the lines run through the days of one
        // stock.
        proposal.history = sample.rows.size() >= 2 && cellAt(0, proposal.stockColumn) == cellAt(1, proposal.stockColumn);
    }
    // An option file holds one day; a large file of many days is a history.
    const bool severalDates = proposal.dateColumn && HoldsSeveralDates(sample.rows, proposal.dateColumn);
    proposal.history = proposal.history || severalDates;
    proposal.options = sample.size > 100000 && !severalDates;
    if (proposal.dateColumn) {
        // The second line serves as the sample when there is one; SettleDayMonth then looks
        // through all rows.
        const std::string dateSample = cellAt(sample.rows.size() >= 2 ? 1 : 0, proposal.dateColumn);
        proposal.datePattern = SettleDayMonth(GuessDateFormat(dateSample), sample.rows, proposal.dateColumn);
    }
    // A header made of column names cannot supply the date, so only another kind of header line is
    // proposed for it.
    proposal.headerDate = !proposal.dateColumn && sample.hasHeader && !sample.headerNamesColumns;
    return proposal;
}

std::string DelimitedFormat(const DelimitedDefinition& d)
{
    // The longest head is 37 characters: 10 fixed ones, two hex digits, two numbers of at most 11
    // and three marks.
    char head[64];
    std::snprintf(head, sizeof head, "#Wizard#0x%02X%d%c%d%c#", unsigned(d.separator), d.stockColumn,
                  d.stockNames ? 'L' : 'K', d.dateColumn, d.headerDate ? 'J' : 'N');
    // The part from the strike unit on is written for option files only, so the letter after the
    // price column tells whether more follows.
    std::string format = head + d.datePattern + "#" + std::to_string(d.priceColumn) + (d.options ? "J" : "N");
    if (d.options)
        format += std::to_string(d.strikeUnit) + "#" + d.optionPattern + "#" + std::to_string(d.volumeColumn) + "#" +
                  std::to_string(d.underlyingColumn);
    return format;
}

ImportIni::KeyValues DelimitedKeys(const DelimitedDefinition& definition, const std::string& filePath, bool history,
                                   bool orderDependent)
{
    const std::string name = FileName(filePath);
    // Searched in the name without its folder, since a dot in a folder name would otherwise give
    // an extension. The last dot counts here; FileBaseName cuts at the first.
    const auto dot = name.rfind('.');
    return {{"RecognizeBy", "Extension"},
            {"Extension", dot == std::string::npos ? std::string() : name.substr(dot + 1)},
            {"Method", "Spreadsheet"},
            {"History", history ? "1" : "0"},
            {"Format", DelimitedFormat(definition)},
            {"OrderDependent", orderDependent ? "1" : "0"}};
}

int ProposeHtmlTable(const ZHtmlTableReader& page)
{
    int best = -1;
    std::size_t bestCells = 0;
    for (int table = 0; table < page.GetTableCount(); ++table) {
        std::size_t cells = 0;
        for (int row = 0; row < page.GetRowCount(table); ++row)
            cells += page.GetRow(table, row)->size();
        // The test for a negative best lets the first table in even when it has no cells; after
        // that only a larger count replaces it.
        if (best < 0 || cells > bestCells) {
            best = table;
            bestCells = cells;
        }
    }
    return best;
}

CellRows HtmlTableRows(const ZHtmlTableReader& page, int table)
{
    CellRows rows;
    // The reader numbers the rows from the end.
    for (int row = page.GetRowCount(table) - 1; row >= 0; --row)
        rows.push_back(*page.GetRow(table, row));
    return rows;
}

int ProposeStockColumn(const std::vector<std::string>& row)
{
    int column = 0;
    std::size_t longest = 0;
    // Uses the same rule as ProposeDelimited: the length is in bytes and the left cell wins on
    // equal length.
    for (std::size_t i = 0; i < row.size(); ++i)
        if (!row[i].empty() && IsLetter(row[i].front()) && row[i].size() > longest) {
            longest = row[i].size();
            column = int(i) + 1;
        }
    return column;
}

std::string FileBaseName(const std::string& path)
{
    const std::string name = FileName(path);
    // Without a dot find gives npos and substr keeps the whole name.
    return name.substr(0, name.find('.'));
}

ImportIni::KeyValues HtmlKeys(const HtmlDefinition& d, const std::string& filePath, const std::string& title)
{
    // FilenameTitle sets both flags, so that rule writes both keys, the file name first.
    const bool byName = d.recognition == HtmlRecognition::Filename || d.recognition == HtmlRecognition::FilenameTitle;
    const bool byTitle = d.recognition == HtmlRecognition::Title || d.recognition == HtmlRecognition::FilenameTitle;
    const char* rule = d.recognition == HtmlRecognition::Filename ? "Filename"
                       : d.recognition == HtmlRecognition::Title  ? "Title"
                                                                  : "FilenameTitle";
    ImportIni::KeyValues keys{{"RecognizeBy", rule}};
    if (byName)
        keys.emplace_back("Filename", FileBaseName(filePath));
    if (byTitle)
        keys.emplace_back("Title", title);
    const auto number = [](int n) { return std::to_string(n); };
    // Every key is written even when unused. A volume column without its option pattern becomes 0,
    // and a date pattern without a date column becomes empty, so leftovers of an earlier choice do
    // not reach the section.
    keys.insert(keys.end(), {{"Method", "HTML"},
                             {"Scol", number(d.stockColumn)},
                             {"Slong", d.stockNames ? "1" : "0"},
                             {"Dcol", number(d.dateColumn)},
                             {"Vcol", number(d.priceColumn)},
                             {"OCFormat", d.callPattern},
                             {"OCcol", number(d.callPattern.empty() ? 0 : d.callVolumeColumn)},
                             {"OPFormat", d.putPattern},
                             {"OPcol", number(d.putPattern.empty() ? 0 : d.putVolumeColumn)},
                             {"DFormat", d.dateColumn ? d.datePattern : std::string()}});
    return keys;
}
