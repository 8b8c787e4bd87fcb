// Reading and writing the dates of price lines by their date pattern.
#include "data_input.h"

#include "data_input_support.h"
#include "text_format.h"

#include <algorithm>
#include <cctype>
#include <vector>

using namespace data_input;

namespace {

int DaysInMonth(int year, int month)
{
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month == 2 && ((year % 4 == 0 && year % 100 != 0) || year % 400 == 0))
        return 29;
    return days[month - 1];
}

std::size_t RunLength(const std::string& pattern, std::size_t at)
{
    std::size_t end = at;
    while (end < pattern.size() && pattern[end] == pattern[at])
        ++end;
    return end - at;
}

// Every reading of text by pattern: the one- and two-digit forms of "d" and
// "m" are both tried. Letters of months compare without regard to case; the
// caller checks a reading by writing its date back.
void MatchPattern(const std::string& pattern, std::size_t pp, const std::string& text, std::size_t tp,
                  DateReading reading, std::vector<DateReading>* out)
{
    if (pp == pattern.size()) {
        if (tp == text.size())
            out->push_back(reading);
        return;
    }
    const char c = pattern[pp];
    const std::size_t run = RunLength(pattern, pp);
    int value = 0;
    switch (c) {
    case 'M': {
        if (tp + 3 > text.size())
            return;
        const std::string abbreviation = Upper(text.substr(tp, 3));
        for (int month = 1; month <= 12; ++month)
            if (abbreviation == MonthName(MonthNames::DutchShort, month)) {
                reading.month = month;
                MatchPattern(pattern, pp + run, text, tp + 3, reading, out);
                return;
            }
        return;
    }
    case 'j': {
        const bool fourDigits = run >= 4;
        if (!ReadDigits(text, tp, fourDigits ? 4 : 2, &value))
            return;
        (fourDigits ? reading.year4 : reading.year2) = value;
        MatchPattern(pattern, pp + run, text, tp, reading, out);
        return;
    }
    case 'd':
    case 'm': {
        int& field = c == 'd' ? reading.day : reading.month;
        if (run >= 2) {
            if (!ReadDigits(text, tp, 2, &value))
                return;
            field = value;
            MatchPattern(pattern, pp + run, text, tp, reading, out);
            return;
        }
        // "%d": no leading zero.
        for (int digits = 2; digits >= 1; --digits) {
            std::size_t at = tp;
            if (ReadDigits(text, at, digits, &value) && !(digits == 2 && text[tp] == '0')) {
                field = value;
                MatchPattern(pattern, pp + 1, text, at, reading, out);
            }
        }
        return;
    }
    default:
        if (tp < text.size() &&
            std::toupper(static_cast<unsigned char>(text[tp])) == std::toupper(static_cast<unsigned char>(c)))
            MatchPattern(pattern, pp + 1, text, tp + 1, reading, out);
    }
}

bool Fits(const DateReading& r, ZDate date)
{
    return (r.year4 < 0 || r.year4 == date.Year()) && (r.year2 < 0 || r.year2 == date.Year() % 100) &&
           (r.month < 0 || r.month == date.Month()) && (r.day < 0 || r.day == date.Day());
}

// The latest day from the first import day up to last that the reading
// fits; what the pattern leaves out may be anything. Null when none fits.
ZDate LatestFitting(const DateReading& r, ZDate last)
{
    const int lastYear = r.year4 >= 0 ? std::min(r.year4, last.Year()) : last.Year();
    const int firstYear = r.year4 >= 0 ? r.year4 : kFirstDate.Year();
    for (int year = lastYear; year >= firstYear; --year) {
        if (r.year2 >= 0 && year % 100 != r.year2)
            continue;
        const bool lastMonths = year == last.Year();
        for (int month = r.month >= 0 ? r.month : lastMonths ? last.Month() : 12;
             month >= (r.month >= 0 ? r.month : 1); --month) {
            if (month < 1 || month > 12 || (lastMonths && month > last.Month()))
                break;
            int day = r.day >= 0 ? r.day : DaysInMonth(year, month);
            if (r.day < 0 && lastMonths && month == last.Month())
                day = std::min(day, last.Day());
            if (day < 1 || day > DaysInMonth(year, month))
                continue;
            const ZDate date = ZDate().Set(year, month, day, false);
            if (date < kFirstDate || last < date)
                continue;
            return date;
        }
    }
    return {};
}

// Whether the reading names a whole date before the first import day: such a
// line has a date, one the import refuses.
bool NamesAnEarlierDay(const DateReading& r)
{
    if (r.month < 1 || r.month > 12 || r.day < 1 || (r.year4 < 0 && r.year2 < 0))
        return false;
    const auto before = [&r](int year) {
        return year >= 1900 && r.day <= DaysInMonth(year, r.month) &&
               (year * 100 + r.month) * 100 + r.day <
                   (kFirstDate.Year() * 100 + kFirstDate.Month()) * 100 + kFirstDate.Day();
    };
    if (r.year4 >= 0)
        return before(r.year4);
    return before(1900 + r.year2) || before(2000 + r.year2);
}

}  // namespace

std::string ZDataInput::FormatDate(ZDate date, int english) const
{
    return date.FormatPattern(m_dateFormat.c_str(), english);
}

ZDate ZDataInput::FindDate(const std::string& text)
{
    m_readings.clear();
    MatchPattern(m_dateFormat, 0, text, 0, DateReading{}, &m_readings);
    const auto fits = [this](ZDate date) {
        return std::any_of(m_readings.begin(), m_readings.end(),
                           [date](const DateReading& reading) { return Fits(reading, date); });
    };
    // The order of the original search: the last record's date and the three
    // days after it as written, a miss moving it on; then the latest day up
    // to today written as the text in capitals. What the pattern leaves out
    // is found from the fields read, not by writing every day.
    ZDate& last = LastDate();
    if (!last.IsNull()) {
        for (int i = 0; i < 4; ++i) {
            if (fits(last) && FormatDate(last, 0) == text)
                return last;
            last.AddDay();
        }
    }
    const ZDate today = ZCalendar::Today();
    const std::string upper = Upper(text);
    ZDate best;
    for (const DateReading& reading : m_readings) {
        const ZDate found = LatestFitting(reading, today);
        if (!found.IsNull() && (best.IsNull() || best < found) && FormatDate(found, 0) == upper)
            best = found;
    }
    if (best.IsNull())
        m_dateTooEarly = std::any_of(m_readings.begin(), m_readings.end(), NamesAnEarlierDay);
    return best;
}
