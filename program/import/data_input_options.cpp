// Reading option rows: the option pattern's type, expiry, strike and stock.
#include "data_input.h"

#include "data_input_support.h"
#include "quorin_doc.h"
#include "text_format.h"

#include <cstring>

using namespace data_input;

// Finds the field and the pattern group that the element at this index belongs to. A group opens
// with a column number in brackets, so the last '(' before the element decides. For "(1)f tMMjj s"
// and the 't' at index 5 this gives column 1, thus m_fields[0], and groupStart 3, just after the
// ')'.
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

// Walks pattern and field side by side from the start of the group up to the first place of
// element. With "(1)f tMMjj s", abbreviation "ABC" and the field "ABC C MRT04 30,00" the offset is
// 4 for 't' and 12 for 's'. Elements of fixed width move on without a look at the text, so the
// offset can lie past the end of the field; callers compare it with the field size before they
// read.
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
        // A doubled date letter may have more blanks before it in the text than in the pattern,
        // such as the one between "C" and "MRT04". Index p + 1 stays inside the pattern because p
        // is below at.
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

// Gives 1 for 'C', 0 for 'P' and -2 for 'F', capital or small; -1 covers another character, a
// failed walk and a field that ends before the type.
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

// Sets expiry to the first day of the month read: "MRT04" under "MMjj" gives 1 March 2004. Unlike
// WalkTo it checks digits and month names on the way, and it leaves expiry alone until both year
// and month are known.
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
    // Zero can mean "not read yet" because no accepted year or month is 0. The loop ends once both
    // are known, so a strike behind them is not looked at.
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
            // Two digits from 96 up fall in the 1900s, the others in the 2000s: 96 gives 1996, 04
            // gives 2004.
            year = value >= 96 ? 1900 + value : 2000 + value, p += 2;
        } else if (pattern.compare(p, 2, "mm") == 0) {
            if (!ReadDigits(text, pos, 2, &value) || value < 1 || value > 12)
                return false;
            month = value, p += 2;
        } else if (pattern.compare(p, 2, "MM") == 0) {
            // The check on pos keeps substr from throwing past the end. Full names are tried
            // first: with "APR" taken from "APRIL04", the year would be sought at "IL".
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

// Scales the number by m_strikeUnit: "30,00" gives 3000 with unit 2, 300 with unit 1 and 30
// otherwise. The result is 0 when the walk fails or the number exceeds INT_MAX.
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

// Reads the price in cents, so "1,25" gives 125. Cents answers -1 on overflow, which becomes 0
// here, the same as for a pattern without 'v'.
int ZDataInput::ReadPatternValue(const std::string& abbreviation) const
{
    ElementPlace place;
    if (!WalkTo('v', abbreviation, false, &place) || place.offset > place.field->size())
        return 0;
    const long long cents = Cents(ParseNumber(place.field->substr(place.offset)));
    return cents < 0 ? 0 : static_cast<int>(cents);
}

// Runs before the abbreviation is known, so it cannot use WalkTo: each pattern character between
// the group start and 'f' counts as one field character. The first importable stock with a fitting
// abbreviation wins.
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
            // The character behind the abbreviation must fit too, or "ABC" would also match a
            // field that begins with "ABCD". At the end of a group the field must end there as
            // well.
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

// Compares the whole field exactly, so "abc" does not find "ABC". Depending on m_byAbbreviation it
// looks at the abbreviations or at the names, not at both.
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
