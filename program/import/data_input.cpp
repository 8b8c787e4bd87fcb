#include "data_input.h"

#include "quorin_doc.h"
#include "quorin_doc_host.h"
#include "text_format.h"

#include <cctype>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <strings.h>

namespace {

const ZDate kFirstDate = ZDate().Set(1996, 3, 1, false);

bool SameIgnoringCase(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && strcasecmp(a.c_str(), b.c_str()) == 0;
}

std::string Upper(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// Cents of a number text, rounded half up; -1 when they do not fit in an int.
long long Cents(double value)
{
    const double cents = std::floor(value * 100.0 + 0.5);
    return cents > INT_MAX ? -1 : static_cast<long long>(cents);
}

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

int DaysInMonth(int year, int month)
{
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month == 2 && ((year % 4 == 0 && year % 100 != 0) || year % 400 == 0))
        return 29;
    return days[month - 1];
}

// What a date text may say by its pattern: a year (two candidates for two
// digits), a month and a day.
struct DateReading {
    int year4 = -1;
    int year2 = -1;
    int month = -1;
    int day = -1;
};

std::size_t RunLength(const std::string& pattern, std::size_t at)
{
    std::size_t end = at;
    while (end < pattern.size() && pattern[end] == pattern[at])
        ++end;
    return end - at;
}

bool ReadDigits(const std::string& text, std::size_t& pos, int count, int* value)
{
    if (pos + count > text.size())
        return false;
    int v = 0;
    for (int i = 0; i < count; ++i) {
        const char c = text[pos + i];
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return false;
        v = v * 10 + (c - '0');
    }
    pos += count;
    *value = v;
    return true;
}

// Reads text by pattern with backtracking over the one- or two-digit forms of
// "d" and "m". Letters of months compare without regard to case; the caller
// checks the result by writing the date back.
bool MatchPattern(const std::string& pattern, std::size_t pp, const std::string& text, std::size_t tp,
                  DateReading reading, DateReading* out)
{
    if (pp == pattern.size()) {
        if (tp != text.size())
            return false;
        *out = reading;
        return true;
    }
    const char c = pattern[pp];
    const std::size_t run = RunLength(pattern, pp);
    int value = 0;
    switch (c) {
    case 'M': {
        if (tp + 3 > text.size())
            return false;
        const std::string abbreviation = Upper(text.substr(tp, 3));
        for (int month = 1; month <= 12; ++month)
            if (abbreviation == MonthName(MonthNames::DutchShort, month)) {
                reading.month = month;
                return MatchPattern(pattern, pp + run, text, tp + 3, reading, out);
            }
        return false;
    }
    case 'j':
        if (run >= 4) {
            if (!ReadDigits(text, tp, 4, &value))
                return false;
            reading.year4 = value;
        } else {
            if (!ReadDigits(text, tp, 2, &value))
                return false;
            reading.year2 = value;
        }
        return MatchPattern(pattern, pp + run, text, tp, reading, out);
    case 'd':
    case 'm': {
        int& field = c == 'd' ? reading.day : reading.month;
        if (run >= 2) {
            if (!ReadDigits(text, tp, 2, &value))
                return false;
            field = value;
            return MatchPattern(pattern, pp + run, text, tp, reading, out);
        }
        // "%d": no leading zero; two digits first, then one.
        for (int digits = 2; digits >= 1; --digits) {
            std::size_t at = tp;
            if (ReadDigits(text, at, digits, &value) && !(digits == 2 && text[tp] == '0')) {
                field = value;
                if (MatchPattern(pattern, pp + 1, text, at, reading, out))
                    return true;
            }
        }
        return false;
    }
    default:
        if (tp >= text.size() || std::toupper(static_cast<unsigned char>(text[tp])) !=
                                     std::toupper(static_cast<unsigned char>(c)))
            return false;
        return MatchPattern(pattern, pp + 1, text, tp + 1, reading, out);
    }
}

bool IsValidDay(int year, int month, int day)
{
    return year >= 1990 && year <= ZDate::kLastYear && month >= 1 && month <= 12 && day >= 1 &&
           day <= DaysInMonth(year, month);
}

}  // namespace

const char* DataResultText(int code)
{
    switch (code) {
    case kNoDate:
        return "Kan datum niet herkennen";
    case kBadPrice:
        return "Ongeldige koers";
    case kNoStockInfo:
        return "Geen informatie om fonds te bepalen";
    case kNoOptionType:
        return "Kan optie-type (Call of Put) niet bepalen";
    case kNoExpiry:
        return "Kan optie expiratiedatum niet bepalen";
    case kNoStrike:
        return "Kan optie uitoefenprijs niet bepalen";
    default:
        return "";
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
    const auto slash = base.find_last_of("/\\");
    if (slash != std::string::npos)
        base.erase(0, slash + 1);
    else if (const auto colon = base.find(':'); colon != std::string::npos)
        base.erase(0, colon + 1);
    if (const auto dot = base.rfind('.'); dot != std::string::npos)
        base.erase(dot);

    if (m_document) {
        ZListIter<ZStock> it(m_document->stocks.get());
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
    if (m_fileDate.IsNull() && base.size() >= 2) {
        const int century = std::atoi(base.substr(0, 2).c_str()) < 90 ? 20 : 19;
        m_fileDate.Parse((std::to_string(century) + base).c_str());
    }
}

void ZDataInput::ReadFormat(const std::string& format)
{
    const std::string copy = format.substr(0, 199);
    const char* p = copy.c_str();
    if (m_htmlMode) {
        m_dateInHeader = true;
        m_hasOptions = true;
        m_separator = '|';
        ReadOptionTail(p);
        return;
    }
    if (*p != '#')
        return;
    ++p;
    if (!ReadHashed(p, &m_name))
        return;
    if (!*p)
        return;
    m_separator = *p++;
    if (m_separator == '0' && *p == 'x' && p[1] && p[2]) {
        m_separator = static_cast<char>(HexDigit(p[1]) * 16 + HexDigit(p[2]));
        p += 3;
    }
    m_stockColumn = ReadNumber(p);
    if (!*p)
        return;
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
    m_strikeUnit = *p++ - '0';
    if (m_strikeUnit < 0 || m_strikeUnit > 2)
        m_strikeUnit = 0;
    if (*p != '#')
        return;
    ++p;
    if (!ReadHashed(p, &m_optionPattern))
        return;
    m_volumeColumn = ReadNumber(p);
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
                if (start < line.size())
                    m_fields.emplace_back(line.substr(start));
                break;
            }
            m_fields.emplace_back(line.substr(start, end - start));
            start = end + 1;
        }
        return;
    }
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

std::string ZDataInput::FormatDate(ZDate date, int english) const
{
    return date.FormatPattern(m_dateFormat.c_str(), english);
}

ZDate ZDataInput::FindDateByScan(const std::string& text)
{
    ZDate& last = LastDate();
    if (!last.IsNull()) {
        for (int i = 0; i < 4; ++i) {
            if (FormatDate(last, 0) == text)
                return last;
            last.AddDay();
        }
    }
    ZDate day = ZCalendar::Today();
    if (m_scannedToday != day.GetDayNumber() || m_scannedFormat != m_dateFormat) {
        m_scannedDays.clear();
        m_scannedToday = day.GetDayNumber();
        m_scannedFormat = m_dateFormat;
        for (;;) {
            m_scannedDays.emplace(FormatDate(day, 0), day);
            if (day.PrevDay() != 0)
                break;
        }
    }
    // Dates before 1 March 1996 are recognised and then refused.
    const auto found = m_scannedDays.find(Upper(text));
    return found == m_scannedDays.end() ? ZDate() : found->second;
}

ZDate ZDataInput::FindDate(const std::string& text)
{
    const bool hasYear = m_dateFormat.find('j') != std::string::npos;
    const bool hasMonth = m_dateFormat.find_first_of("mM") != std::string::npos;
    const bool hasDay = m_dateFormat.find('d') != std::string::npos;
    if (!hasYear || !hasMonth || !hasDay)
        return FindDateByScan(text);

    DateReading reading;
    std::vector<ZDate> candidates;
    if (MatchPattern(m_dateFormat, 0, text, 0, DateReading{}, &reading) && reading.month > 0 && reading.day > 0) {
        auto add = [&](int year) {
            if (IsValidDay(year, reading.month, reading.day))
                candidates.push_back(ZDate().Set(year, reading.month, reading.day, false));
        };
        if (reading.year4 >= 0) {
            add(reading.year4);
        } else {
            add(2000 + reading.year2);
            add(1900 + reading.year2);
        }
    }
    // The order of the original search: the last record's date and the three
    // days after it as written; then the latest day up to today, the text
    // taken in capitals; earlier dates are refused.
    ZDate& last = LastDate();
    if (!last.IsNull()) {
        ZDate window = last;
        for (int i = 0; i < 3; ++i)
            window.AddDay();
        for (const ZDate& candidate : candidates)
            if (!(candidate < last) && !(window < candidate) && FormatDate(candidate, 0) == text)
                return candidate;
        window.AddDay();
        last = window;  // a miss of the fast path moves it on, as the scan does
    }
    const ZDate today = ZCalendar::Today();
    const std::string upper = Upper(text);
    ZDate best;
    for (const ZDate& candidate : candidates)
        if (!(candidate < kFirstDate) && !(today < candidate) && (best.IsNull() || best < candidate) &&
            FormatDate(candidate, 0) == upper)
            best = candidate;
    return best;
}

ZStock* ZDataInput::AskStock()
{
    if (m_fileStock)
        return m_fileStock;
    return m_askStock ? m_askStock(m_fileName) : nullptr;
}

bool ZDataInput::FindGroupField(std::size_t element, const std::string** field, std::size_t* groupStart) const
{
    const std::size_t open = m_optionPattern.rfind('(', element);
    if (open == std::string::npos)
        return false;
    const std::size_t close = m_optionPattern.find(')', open);
    if (close == std::string::npos || close > element)
        return false;
    const int column = std::atoi(m_optionPattern.c_str() + open + 1);
    if (column < 1 || column > static_cast<int>(m_fields.size()))
        return false;
    *field = &m_fields[column - 1];
    *groupStart = close + 1;
    return true;
}

bool ZDataInput::WalkTo(char element, const std::string& abbreviation, bool forType, ElementPlace* place) const
{
    const std::size_t at = m_optionPattern.find(element);
    if (at == std::string::npos)
        return false;
    const std::string* field = nullptr;
    std::size_t p = 0;
    if (!FindGroupField(at, &field, &p))
        return false;
    const std::string& pattern = m_optionPattern;
    std::size_t pos = 0;
    auto skipBlanks = [field, &pos] {
        while (pos < field->size() && (*field)[pos] == ' ')
            ++pos;
    };
    while (p < at) {
        const char c = pattern[p];
        if (std::strchr("jmdM", c) && c == pattern[p + 1])
            skipBlanks();
        if (c == 'f') {
            pos += abbreviation.size();
            ++p;
        } else if (pattern.compare(p, 4, "jjjj") == 0) {
            pos += 4, p += 4;
        } else if (pattern.compare(p, 2, "jj") == 0 || pattern.compare(p, 2, "mm") == 0 ||
                   pattern.compare(p, 2, "dd") == 0) {
            pos += 2, p += 2;
        } else if (pattern.compare(p, 2, "MM") == 0) {
            pos += 3, p += 2;
        } else if (c == 's' && forType) {
            while (pos < field->size() && (std::isdigit(static_cast<unsigned char>((*field)[pos])) ||
                                           (*field)[pos] == ',' || (*field)[pos] == '.'))
                ++pos;
            ++p;
        } else if (c == 't' && !forType) {
            ++pos, ++p;
        } else {
            if (pos >= field->size() || (*field)[pos] != c)
                return false;
            ++pos, ++p;
        }
    }
    place->field = field;
    place->offset = pos;
    return true;
}

int ZDataInput::ReadOptionType(const std::string& abbreviation) const
{
    ElementPlace place;
    if (!WalkTo('t', abbreviation, true, &place) || place.offset >= place.field->size())
        return -1;
    switch ((*place.field)[place.offset]) {
    case 'C':
    case 'c':
        return 1;
    case 'P':
    case 'p':
        return 0;
    case 'F':
    case 'f':
        return -2;
    default:
        return -1;
    }
}

bool ZDataInput::ReadExpiry(const std::string& abbreviation, ZDate* expiry) const
{
    const std::string& pattern = m_optionPattern;
    const std::size_t first = pattern.find_first_of("dmMj");
    if (first == std::string::npos)
        return false;
    const std::string* field = nullptr;
    std::size_t p = 0;
    if (!FindGroupField(first, &field, &p))
        return false;
    const std::string& text = *field;
    std::size_t pos = 0;
    for (; p < first; ++p) {
        if (pattern[p] == 'f') {
            pos += abbreviation.size();
        } else if (pattern[p] == 't') {
            ++pos;
        } else {
            if (pos >= text.size() || text[pos] != pattern[p])
                return false;
            ++pos;
        }
    }
    int year = 0;
    int month = 0;
    while (p < pattern.size() && (year == 0 || month == 0)) {
        int value = 0;
        // A blank in the text before a date element that the pattern does not show is passed over.
        if (std::strchr("jmdM", pattern[p]) && p + 1 < pattern.size() && pattern[p + 1] == pattern[p])
            while (pos < text.size() && text[pos] == ' ')
                ++pos;
        if (pattern.compare(p, 4, "jjjj") == 0) {
            if (!ReadDigits(text, pos, 4, &value) || value < 1996)
                return false;
            year = value, p += 4;
        } else if (pattern.compare(p, 2, "jj") == 0) {
            if (!ReadDigits(text, pos, 2, &value))
                return false;
            year = value >= 96 ? 1900 + value : 2000 + value, p += 2;
        } else if (pattern.compare(p, 2, "mm") == 0) {
            if (!ReadDigits(text, pos, 2, &value) || value < 1 || value > 12)
                return false;
            month = value, p += 2;
        } else if (pattern.compare(p, 2, "MM") == 0) {
            const std::string head = pos < text.size() ? Upper(text.substr(pos, 10)) : std::string();
            int found = 0;
            for (int m = 1; m <= 12 && !found; ++m)
                if (head.starts_with(MonthName(MonthNames::DutchFull, m)))
                    found = m, pos += std::strlen(MonthName(MonthNames::DutchFull, m));
            const std::string three = head.substr(0, 3);
            for (int m = 1; m <= 12 && !found && three.size() == 3; ++m)
                if (three == MonthName(MonthNames::DutchShort, m))
                    found = m, pos += 3;
            for (int m = 1; m <= 12 && !found && three.size() == 3; ++m)
                if (three == MonthName(MonthNames::EnglishShort, m))
                    found = m, pos += 3;
            if (!found)
                return false;
            month = found, p += 2;
        } else if (pattern.compare(p, 2, "dd") == 0) {
            pos += 2, p += 2;
        } else {
            if (pos >= text.size() || text[pos] != pattern[p])
                return false;
            ++pos, ++p;
        }
    }
    if (year == 0 || month == 0)
        return false;
    expiry->Set(year, month, 1, false);
    return !expiry->IsNull();
}

int ZDataInput::ReadStrike(const std::string& abbreviation) const
{
    ElementPlace place;
    if (!WalkTo('s', abbreviation, false, &place) || place.offset > place.field->size())
        return 0;
    double value = ParseNumber(place.field->substr(place.offset));
    value *= m_strikeUnit == 1 ? 10 : m_strikeUnit == 2 ? 100 : 1;
    const double rounded = std::floor(value + 0.5);
    return rounded > INT_MAX ? 0 : static_cast<int>(rounded);
}

int ZDataInput::ReadPatternValue(const std::string& abbreviation) const
{
    ElementPlace place;
    if (!WalkTo('v', abbreviation, false, &place) || place.offset > place.field->size())
        return 0;
    const long long cents = Cents(ParseNumber(place.field->substr(place.offset)));
    return cents < 0 ? 0 : static_cast<int>(cents);
}

ZStock* ZDataInput::FindPatternStock(const ZList<ZStock>* stocks) const
{
    const std::string& pattern = m_optionPattern;
    const std::size_t at = pattern.find('f');
    if (at == std::string::npos)
        return nullptr;
    const std::string* field = nullptr;
    std::size_t groupStart = 0;
    if (!FindGroupField(at, &field, &groupStart))
        return nullptr;
    const std::size_t offset = at - groupStart;
    if (offset > field->size())
        return nullptr;
    const char next = at + 1 < pattern.size() ? pattern[at + 1] : '\0';
    ZListIter<ZStock> it(stocks);
    for (ZStock* stock = it.First(); stock; stock = it.Next()) {
        if (!stock->autoImport)
            continue;
        for (const std::string& abbreviation : stock->abbreviations) {
            if (abbreviation.empty() || field->compare(offset, abbreviation.size(), abbreviation) != 0 ||
                offset + abbreviation.size() > field->size())
                continue;
            const std::size_t after = offset + abbreviation.size();
            const char following = after < field->size() ? (*field)[after] : '\0';
            bool fits;
            if (next == '\0' || next == '(')
                fits = following == '\0';
            else if (next == 't')
                fits = following == 'C' || following == 'P';
            else
                fits = following == next;
            if (fits)
                return stock;
        }
    }
    return nullptr;
}

ZStock* ZDataInput::FindColumnStock(const ZList<ZStock>* stocks, const std::string& field) const
{
    ZListIter<ZStock> it(stocks);
    for (ZStock* stock = it.First(); stock; stock = it.Next()) {
        if (!stock->autoImport)
            continue;
        if (m_byAbbreviation) {
            for (const std::string& abbreviation : stock->abbreviations)
                if (abbreviation == field)
                    return stock;
        } else {
            if (stock->name == field)
                return stock;
            for (const std::string& name : stock->importNames)
                if (name == field)
                    return stock;
        }
    }
    return nullptr;
}

int ZDataInput::ParseDate(ZDate* out)
{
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
    option->reset();
    SplitFields(line);
    if (m_fields.empty())
        return kRecord;
    const int fieldCount = static_cast<int>(m_fields.size());

    ZStock* rowStock = nullptr;
    if (m_hasOptions) {
        rowStock = FindPatternStock(stocks);
        if (m_htmlMode && !rowStock && m_optionPattern.find('f') == std::string::npos) {
            if (!*current)
                *current = AskStock();
            rowStock = *current;
        }
    }
    const bool optionRow = m_hasOptions && (rowStock || m_underlyingColumn > 0);

    if (m_stockColumn == 0 && !m_hasOptions) {
        if (!*current)
            *current = AskStock();
        if (!*current)
            return kNoStockInfo;
        rowStock = *current;
    }
    if (!rowStock && m_stockColumn == 0)
        return kNoStock;
    if (!rowStock && fieldCount >= m_stockColumn)
        rowStock = FindColumnStock(stocks, m_fields[m_stockColumn - 1]);

    ZStock* const ownStock = rowStock;
    ZStock* fallback = rowStock;
    const bool underlyingInFields = m_underlyingColumn > 0 && m_underlyingColumn <= fieldCount;
    const double underlying = underlyingInFields ? ParseNumber(m_fields[m_underlyingColumn - 1]) : 0.0;
    if (!rowStock && underlyingInFields) {
        rowStock = *current;
        if (!(underlying > 0))
            fallback = *current;
    }
    if (!rowStock)
        return kNoStock;
    *current = rowStock;

    if (!m_dateInHeader && ParseDate(date) != kRecord) {
        *current = fallback;
        return kNoDate;
    }
    if (!m_dateInHeader && *date < kFirstDate) {
        *current = fallback;
        return kNoDate;
    }

    int code = kRecord;
    long long cents = 0;
    if (m_htmlMode && optionRow) {
        if (rowStock->abbreviations.empty())
            cents = ReadPatternValue({});
        for (const std::string& abbreviation : rowStock->abbreviations)
            cents = std::max<long long>(cents, ReadPatternValue(abbreviation));
    } else if (m_priceColumn > 0 && m_priceColumn <= fieldCount) {
        cents = Cents(ParseNumber(m_fields[m_priceColumn - 1]));
    }
    *price = static_cast<int>(std::max<long long>(cents, 0));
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
        if (!m_htmlMode && type < 0)
            code = kNoOptionType;
        ZDate expiry;
        bool haveExpiry = false;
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
