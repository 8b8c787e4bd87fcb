/*
 * Splits a line into fields and reads stock, date, price and option series from them, reporting a
 * result code. The constructor first takes a default stock and date from the file name and then
 * the column layout from the format string. ParseLine fills m_fields before anything else, since
 * the columns and the pattern readers refer to them. It then settles the stock, the date and the
 * price, and only for option rows the type, expiry and strike. The caller carries the current
 * stock from line to line, while LastDate is shared by all objects.
 */
#include "data_input.h"

#include "data_input_support.h"
#include "message_text.h"

#include "quorin_doc.h"
#include "quorin_doc_host.h"
#include "text_format.h"

#include <cctype>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <strings.h>

using namespace data_input;

namespace {

bool SameIgnoringCase(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && strcasecmp(a.c_str(), b.c_str()) == 0;
}

// Stops adding digits once the value reaches 100000 but still skips the rest, so the int cannot
// overflow: "1234567" gives 123456 with p behind the 7. Without a digit it returns 0 and p stays.
int ReadNumber(const char*& p)
{
    int value = 0;
    while (std::isdigit(static_cast<unsigned char>(*p)) && value < 100000)
        value = value * 10 + (*p++ - '0');
    while (std::isdigit(static_cast<unsigned char>(*p)))
        ++p;
    return value;
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    // Any other character counts as 0, so a malformed separator code is not rejected.
    return 0;
}

// Copies the text up to the next '#' into out and moves p past that '#'; false when there is none.
bool ReadHashed(const char*& p, std::string* out)
{
    const char* end = std::strchr(p, '#');
    if (!end)
        return false;
    out->assign(p, end);
    p = end + 1;
    return true;
}

}  // namespace

std::string DataResultText(int code)
{
    switch (code) {
    case kNoDate:
        return MessageText(res_ids::IDS_EN_LINE_NO_DATE);
    case kBadPrice:
        return MessageText(res_ids::IDS_EN_LINE_BAD_PRICE);
    case kNoStockInfo:
        return MessageText(res_ids::IDS_EN_LINE_NO_STOCK);
    case kNoOptionType:
        return MessageText(res_ids::IDS_EN_LINE_NO_OPTION_TYPE);
    case kNoExpiry:
        return MessageText(res_ids::IDS_EN_LINE_NO_EXPIRY);
    case kNoStrike:
        return MessageText(res_ids::IDS_EN_LINE_NO_STRIKE);
    // Besides kRecord, the codes kNoStock, kZeroPrice and kNoStrikeWithUnderlying end here.
    default:
        return {};
    }
}

ZDate& ZDataInput::LastDate()
{
    static ZDate lastDate;
    return lastDate;
}

ZDataInput::ZDataInput(CQuorinDoc* document, const std::string& fileName, const std::string& format, int htmlMode,
                       StockQuestion askStock)
    : m_document(document), m_fileName(fileName), m_askStock(std::move(askStock)), m_htmlMode(htmlMode != 0)
{
    ReadFileName(fileName);
    ReadFormat(format);
}

void ZDataInput::ReadFileName(const std::string& fileName)
{
    std::string base = fileName;
    // The colon matters only without a slash: "C:abc.txt" becomes "abc", as does "C:\dir\abc.txt".
    const auto slash = base.find_last_of("/\\");
    if (slash != std::string::npos)
        base.erase(0, slash + 1);
    else if (const auto colon = base.find(':'); colon != std::string::npos)
        base.erase(0, colon + 1);
    if (const auto dot = base.rfind('.'); dot != std::string::npos)
        base.erase(dot);

    if (m_document) {
        ZListIter<ZStock> it(m_document->stocks.get());
        // The first matching stock in list order wins. Within one stock the import names go before
        // the abbreviations, but an earlier stock's abbreviation beats a later stock's import
        // name.
        for (ZStock* stock = it.First(); stock && !m_fileStock; stock = it.Next()) {
            if (!stock->autoImport)
                continue;
            for (const std::string& name : stock->importNames)
                if (SameIgnoringCase(name, base))
                    m_fileStock = stock;
            for (const std::string& abbreviation : stock->abbreviations)
                if (!m_fileStock && SameIgnoringCase(abbreviation, base))
                    m_fileStock = stock;
        }
    }

    m_fileDate.Parse(base.c_str());
    // A name that is no date as it stands is tried with a century in front: "260115" as
    // "20260115", "950103" as "19950103". First digits below 90 mean 20, the others 19.
    if (m_fileDate.IsNull() && base.size() >= 2) {
        const int century = std::atoi(base.substr(0, 2).c_str()) < 90 ? 20 : 19;
        m_fileDate.Parse((std::to_string(century) + base).c_str());
    }
}

void ZDataInput::ReadFormat(const std::string& format)
{
    const std::string copy = format.substr(0, 199);
    const char* p = copy.c_str();
    // The '|' must match the one ParseCells joins with. With the date in the header, ParseLine
    // leaves the caller's date alone.
    if (m_htmlMode) {
        m_dateInHeader = true;
        m_hasOptions = true;
        m_separator = '|';
        ReadOptionTail(p);
        return;
    }
    // Each early return keeps what was read so far and leaves the other settings at their
    // defaults. "#Koers#;1K2N#...#3N" gives separator ';', stock column 1 by abbreviation, date
    // column 2 on the line itself, price column 3 and no options.
    if (*p != '#')
        return;
    ++p;
    if (!ReadHashed(p, &m_name))
        return;
    if (!*p)
        return;
    m_separator = *p++;
    // The '0' is already consumed, so p stands on the 'x': "0x09" gives 0 * 16 + 9, a tab. Without
    // two characters after the 'x', the separator is the '0' itself.
    if (m_separator == '0' && *p == 'x' && p[1] && p[2]) {
        m_separator = static_cast<char>(HexDigit(p[1]) * 16 + HexDigit(p[2]));
        p += 3;
    }
    m_stockColumn = ReadNumber(p);
    if (!*p)
        return;
    // Any letter but 'K' counts as no abbreviation; the 'J' flags below work the same way.
    m_byAbbreviation = *p++ == 'K';
    m_dateColumn = ReadNumber(p);
    if (!*p)
        return;
    m_dateInHeader = *p++ == 'J';
    if (*p != '#')
        return;
    ++p;
    if (!ReadHashed(p, &m_dateFormat))
        return;
    m_priceColumn = ReadNumber(p);
    if (!*p)
        return;
    m_hasOptions = *p++ == 'J';
    if (m_hasOptions)
        ReadOptionTail(p);
}

void ZDataInput::ReadOptionTail(const char* p)
{
    if (!*p)
        return;
    // A character outside '0' to '2' is consumed as well and means unit 0.
    m_strikeUnit = *p++ - '0';
    if (m_strikeUnit < 0 || m_strikeUnit > 2)
        m_strikeUnit = 0;
    if (*p != '#')
        return;
    ++p;
    if (!ReadHashed(p, &m_optionPattern))
        return;
    m_volumeColumn = ReadNumber(p);
    // Without this second '#' the underlying column keeps its default of -1, which ParseLine
    // treats like 0: none.
    if (*p == '#') {
        ++p;
        m_underlyingColumn = ReadNumber(p);
    }
}

void ZDataInput::SplitFields(std::string_view line)
{
    m_fields.clear();
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
        line.remove_suffix(1);
    // A blank line gives one empty field, so the list is not empty after a split.
    if (line.empty()) {
        m_fields.emplace_back();
        return;
    }
    if (m_separator) {
        std::size_t start = 0;
        while (start <= line.size()) {
            if (start < line.size() && line[start] == '"') {
                // A quoted field keeps its separators; "" stands for one quote.
                std::string field;
                // With ';' as separator, the line a;"b;""c""";d gives the fields a, b;"c" and d. A
                // quote that is not closed takes the rest of the line.
                std::size_t p = start + 1;
                while (p < line.size()) {
                    if (line[p] == '"') {
                        if (p + 1 < line.size() && line[p + 1] == '"') {
                            field += '"';
                            p += 2;
                            continue;
                        }
                        ++p;
                        break;
                    }
                    field += line[p++];
                }
                // Text between the closing quote and the next separator is kept: "ab"cd becomes
                // abcd.
                const std::size_t end = line.find(m_separator, p);
                if (end != std::string_view::npos)
                    field.append(line.substr(p, end - p));
                else
                    field.append(line.substr(p));
                m_fields.push_back(std::move(field));
                if (end == std::string_view::npos)
                    break;
                start = end + 1;
                continue;
            }
            const std::size_t end = line.find(m_separator, start);
            if (end == std::string_view::npos) {
                // A separator at the very end adds no empty field: "a;b;" has two fields, "a;;b"
                // has three.
                if (start < line.size())
                    m_fields.emplace_back(line.substr(start));
                break;
            }
            m_fields.emplace_back(line.substr(start, end - start));
            start = end + 1;
        }
        return;
    }
    // Without a separator a run of spaces divides once, but a leading space still makes an empty
    // first field.
    std::size_t start = 0;
    while (start < line.size()) {
        std::size_t end = line.find(' ', start);
        if (end == std::string_view::npos)
            end = line.size();
        m_fields.emplace_back(line.substr(start, end - start));
        start = line.find_first_not_of(' ', end);
        if (start == std::string_view::npos)
            break;
    }
}

// ParseLine calls this only while it has no current stock, so an answer holds for the following
// lines, whereas a null answer leads to the question again on the next one.
ZStock* ZDataInput::AskStock()
{
    if (m_fileStock)
        return m_fileStock;
    return m_askStock ? m_askStock(m_fileName) : nullptr;
}

int ZDataInput::ParseDate(ZDate* out)
{
    // Without a date column all lines get the file's date or else the working date, and LastDate
    // stays as it is.
    if (m_dateColumn == 0) {
        *out = m_fileDate.IsNull() ? GetQuorinDocHost().GetWorkingDate() : m_fileDate;
        return kRecord;
    }
    // Too few fields for the date column: no date.
    if (m_dateColumn > static_cast<int>(m_fields.size()))
        return kNoDate;
    const ZDate found = FindDate(m_fields[m_dateColumn - 1]);
    if (found.IsNull())
        return kNoDate;
    // FindDate starts from this date when it reads the next text, so only a date that was found
    // may be stored.
    LastDate() = found;
    *out = found;
    return kRecord;
}

int ZDataInput::ParseCells(const std::vector<std::string>& cells, const ZList<ZStock>* stocks, ZStock** current,
                           int* optionType, std::unique_ptr<ZOptionSeries>* option, ZDate* date, int* price,
                           int* volume)
{
    std::string line;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i)
            line += '|';
        line += cells[i];
    }
    return ParseLine(line, stocks, current, optionType, option, date, price, volume);
}

int ZDataInput::ParseLine(std::string_view line, const ZList<ZStock>* stocks, ZStock** current, int* optionType,
                          std::unique_ptr<ZOptionSeries>* option, ZDate* date, int* price, int* volume)
{
    // Cleared first, so that an early return cannot leave the previous line's series with the
    // caller.
    option->reset();
    m_dateTooEarly = false;
    SplitFields(line);
    if (m_fields.empty())
        return kRecord;
    const int fieldCount = static_cast<int>(m_fields.size());

    ZStock* rowStock = nullptr;
    if (m_hasOptions) {
        rowStock = FindPatternStock(stocks);
        // A pattern without an 'f' lets an HTML row go without a stock of its own: it uses the
        // carried stock or asks.
        if (m_htmlMode && !rowStock && m_optionPattern.find('f') == std::string::npos) {
            if (!*current)
                *current = AskStock();
            rowStock = *current;
        }
    }
    // Decided before the stock column is searched: a row whose stock is found only there is an
    // option row only if there is an underlying column.
    const bool optionRow = m_hasOptions && (rowStock || m_underlyingColumn > 0);

    if (m_stockColumn == 0 && !m_hasOptions) {
        if (!*current)
            *current = AskStock();
        if (!*current)
            return kNoStockInfo;
        rowStock = *current;
    }
    // From here on the stock column is at least 1 wherever it is used, so the index below cannot
    // go negative.
    if (!rowStock && m_stockColumn == 0)
        return kNoStock;
    if (!rowStock && fieldCount >= m_stockColumn)
        rowStock = FindColumnStock(stocks, m_fields[m_stockColumn - 1]);

    // ownStock is what this row itself names, rowStock may also be the carried one, and fallback
    // is what current becomes when the row fails. With a positive underlying but no stock of its
    // own, a failing row leaves current null.
    ZStock* const ownStock = rowStock;
    ZStock* fallback = rowStock;
    const bool underlyingInFields = m_underlyingColumn > 0 && m_underlyingColumn <= fieldCount;
    const double underlying = underlyingInFields ? ParseNumber(m_fields[m_underlyingColumn - 1]) : 0.0;
    if (!rowStock && underlyingInFields) {
        rowStock = *current;
        if (!(underlying > 0))
            fallback = *current;
    }
    // Returns before current is written, so an unrecognised line does not lose the carried stock.
    if (!rowStock)
        return kNoStock;
    *current = rowStock;

    if (!m_dateInHeader && ParseDate(date) != kRecord) {
        *current = fallback;
        return kNoDate;
    }
    // This also catches a date from the file name, which ParseDate hands on without a range check.
    if (!m_dateInHeader && *date < kFirstDate) {
        m_dateTooEarly = true;
        *current = fallback;
        return kNoDate;
    }

    int code = kRecord;
    long long cents = 0;
    if (m_htmlMode && optionRow) {
        if (rowStock->abbreviations.empty())
            cents = ReadPatternValue({});
        // The largest reading over all abbreviations wins. As cents starts at 0, a negative
        // reading is treated like no price.
        for (const std::string& abbreviation : rowStock->abbreviations)
            cents = std::max<long long>(cents, ReadPatternValue(abbreviation));
    } else if (m_priceColumn > 0 && m_priceColumn <= fieldCount) {
        cents = Cents(ParseNumber(m_fields[m_priceColumn - 1]));
    }
    *price = static_cast<int>(std::max<long long>(cents, 0));
    // A missing price column leaves cents at 0 and so gives kZeroPrice; a negative price is
    // reported as bad, and the caller gets 0 in both cases.
    if (cents < 0)
        code = kBadPrice;
    else if (cents == 0)
        code = kZeroPrice;

    if (optionRow && code == kRecord) {
        std::vector<std::string> abbreviations = rowStock->abbreviations;
        if (abbreviations.empty())
            abbreviations.emplace_back();
        int type = -1;
        for (const std::string& abbreviation : abbreviations)
            if ((type = ReadOptionType(abbreviation)) >= 0)
                break;
        *optionType = type;
        // An HTML row may lack a type: it goes on with -1 in optionType.
        if (!m_htmlMode && type < 0)
            code = kNoOptionType;
        ZDate expiry;
        bool haveExpiry = false;
        // The first abbreviation that gives an expiry ends the search. Once code is set, this loop
        // and the next read nothing, so the first failure is the one reported.
        for (const std::string& abbreviation : abbreviations)
            if (code == kRecord && (haveExpiry = ReadExpiry(abbreviation, &expiry)))
                break;
        if (code == kRecord && !haveExpiry)
            code = kNoExpiry;
        int strike = 0;
        for (const std::string& abbreviation : abbreviations)
            if (code == kRecord && (strike = ReadStrike(abbreviation)) != 0)
                break;
        if (code == kRecord && strike == 0)
            code = m_underlyingColumn > 0 ? kNoStrikeWithUnderlying : kNoStrike;
        if (code == kRecord) {
            *option = std::make_unique<ZOptionSeries>(expiry, strike);
            *volume = m_volumeColumn > 0 && m_volumeColumn <= fieldCount
                          ? std::atoi(m_fields[m_volumeColumn - 1].c_str())
                          : 0;
        }
    }
    // Any other code, a zero price included, can still become a record below if the row names its
    // own stock and has a positive underlying.
    if (code == kRecord)
        return kRecord;
    if (m_underlyingColumn > 0 && underlyingInFields && ownStock && underlying > 0) {
        // The stock's own line in an option file: its price is the underlying's.
        option->reset();
        const long long own = Cents(underlying);
        *price = static_cast<int>(std::max<long long>(own, 0));
        return own > 0 ? kRecord : kBadPrice;
    }
    *current = fallback;
    return code;
}
