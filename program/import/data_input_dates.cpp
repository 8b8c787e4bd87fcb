// Reading and writing the dates of price lines by their date pattern.
#include "data_input.h"

#include "data_input_support.h"
#include "text_format.h"

#include <cctype>

using namespace data_input;

namespace {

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
        const auto ymd = [](int year, int month, int day) { return (year * 100 + month) * 100 + day; };
        const int firstDay = ymd(kFirstDate.Year(), kFirstDate.Month(), kFirstDate.Day());
        auto add = [&](int year) {
            if (!IsValidDay(year, reading.month, reading.day))
                return;
            // A date all the same, refused as too early; ZDate may not even hold it.
            if (ymd(year, reading.month, reading.day) < firstDay)
                m_dateTooEarly = true;
            else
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
    if (!best.IsNull())
        m_dateTooEarly = false;
    return best;
}
