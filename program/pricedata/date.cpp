/*
 * Packs a date into 16 bits and converts it from and to text, local time and archives. Set, Parse
 * and SetTime each treat unusable input in their own way, but all of them write through Store, and
 * zero bits are the null date. Stepping by day or month uses a simpler leap-year rule than Set and
 * Parse. SetToday and NextDay read the calendar's published today, so that must be set first.
 */
#include "date.h"

#include "archive.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

// The rows are indexed by the value of MonthNames, so their order must follow that enum.
constexpr const char* kMonthNames[3][12] = {
    {"JAN", "FEB", "MRT", "APR", "MEI", "JUN", "JUL", "AUG", "SEP", "OKT", "NOV", "DEC"},
    {"JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"},
    {"JANUARI", "FEBRUARI", "MAART", "APRIL", "MEI", "JUNI", "JULI", "AUGUSTUS", "SEPTEMBER", "OKTOBER",
     "NOVEMBER", "DECEMBER"},
};

bool IsGregorianLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

bool IsThirtyDayMonth(int month)
{
    return month == 4 || month == 6 || month == 9 || month == 11;
}

// Month length for day and month stepping, which takes every fourth year as a
// leap year (right for 1996-2099). Months outside 1-12 count 31 days.
int SteppingMonthLength(int month, int year)
{
    if (month == 2)
        return year % 4 == 0 ? 29 : 28;
    return IsThirtyDayMonth(month) ? 30 : 31;
}

// Differs from the stepping length in 2100, where February has 28 days here and 29 there. Parse
// therefore turns 21000229 into 1 March 2100.
int GregorianMonthLength(int month, int year)
{
    if (month == 2)
        return IsGregorianLeapYear(year) ? 29 : 28;
    return IsThirtyDayMonth(month) ? 30 : 31;
}

// The decimal number in text[start, start + length): digits only, the first
// other character ends it.
int ReadDigits(const char* text, int start, int length)
{
    // A field without digits gives 0, which the range test in Parse refuses for year, month and
    // day alike.
    int value = 0;
    for (int i = start; i < start + length && text[i] >= '0' && text[i] <= '9'; ++i)
        value = value * 10 + (text[i] - '0');
    return value;
}

void AppendNumber(std::string& out, const char* format, int value)
{
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, format, value);
    out += buffer;
}

// The text must not be at its end: the terminating zero would match itself and the loop would run
// on past it.
const char* SkipRun(const char* p)
{
    const char c = *p;
    while (*p == c)
        ++p;
    return p;
}

} // namespace

const char* MonthName(MonthNames set, int month)
{
    if (month < 1 || month > 12)
        return "";
    return kMonthNames[static_cast<int>(set)][month - 1];
}

// Year minus 1990 fills bits 0 to 6, the month bits 7 to 10 and the day bits 11 to 15. 2003-05-01
// becomes 13 + 640 + 2048 = 2701. Nothing is masked, so callers must pass values that fit.
void ZDate::Store(int year, int month, int day)
{
    m_bits = static_cast<std::uint16_t>((year - 1990) | (month << 7) | (day << 11));
}

ZDate& ZDate::SetToday()
{
    *this = ZCalendar::Today();
    return *this;
}

ZDate& ZDate::Set(int year, int month, int day, bool normalise)
{
    // Years past the field's range would wrap around into the 1990s.
    if (year < kFirstYear || year > kLastYear || month < 1 || month > 12) {
        m_bits = 0;
        return *this;
    }
    // A day out of range becomes the first, whereas a bad year or month gives the null date.
    if (day < 1 || day > 31)
        day = 1;
    Store(year, month, day);
    // Without normalising, a day such as 29 February 2035 stays as given; the table builder uses
    // such a date as its end.
    if (!normalise)
        return *this;

    if (year == kFirstYear && month <= 2) {
        Store(kFirstYear, 3, 1);
    } else if (day < 29) {
        // exists in every month
    } else if (month == 2) {
        // 2003-02-30 becomes 1 March, but 2004-02-30 becomes 29 February. Parse instead carries
        // the surplus days over, giving 2 March and 1 March.
        if (!IsGregorianLeapYear(year))
            Store(year, 3, 1);
        else if (day > 29)
            Store(year, 2, 29);
    } else if (IsThirtyDayMonth(month) && day == 31) {
        Store(year, month + 1, 1);
    }
    return *this;
}

std::optional<ZDate> ZDate::ParseExact(const std::string& text)
{
    if (text.size() != 8 || text.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    ZDate date;
    date.Parse(text.c_str());
    // Parse moves days that do not exist, so only a date that formats back to the same text is
    // accepted: 20030431 comes back as 20030501 and is refused.
    if (date.IsNull() || date.Format() != text)
        return std::nullopt;
    return date;
}

ZDate& ZDate::Parse(const char* text)
{
    m_bits = 0;
    if (!text)
        return *this;
    // The ninth zero ends the digits, and a shorter text leaves zeros behind it, so ReadDigits
    // stops in time.
    char digits[9] = {};
    for (int i = 0; i < 8 && text[i]; ++i)
        digits[i] = text[i];

    const int year = ReadDigits(digits, 0, 4);
    int month = ReadDigits(digits, 4, 2);
    int day = ReadDigits(digits, 6, 2);
    if (year < kFirstYear || year > 2100 || month < 1 || month > 12 || day < 1 || day > 31)
        return *this;

    if (year == kFirstYear && month <= 2) {
        Store(kFirstYear, 3, 1);
        return *this;
    }
    const int length = GregorianMonthLength(month, year);
    if (day > length) {  // at most into the next month: day <= 31 and December has 31
        day -= length;
        ++month;
    }
    Store(year, month, day);
    return *this;
}

ZDate& ZDate::SetTime(std::time_t t)
{
    std::tm local{};
    if (!localtime_r(&t, &local)) {
        // Only times far beyond any calendar fail to convert.
        if (t < 0)
            Store(kFirstYear, 3, 1);
        else
            Store(kLastYear, 12, 31);
        return *this;
    }
    const int year = local.tm_year + 1900;
    if (year < kFirstYear)
        Store(kFirstYear, 3, 1);
    else if (year > kLastYear)
        Store(kLastYear, 12, 31);
    else
        Store(year, local.tm_mon + 1, local.tm_mday);
    // January and February 1996 pass the year test above and are moved up to the first day here.
    if (IsBeforeFirstDay())
        Store(kFirstYear, 3, 1);
    return *this;
}

// Gives eight digits for any bits, since the year field covers 1990 to 2117; the null date reads
// 19900000.
std::string ZDate::Format() const
{
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%d%02d%02d", Year(), Month(), Day());
    return buffer;
}

bool IsDateText(const std::string& text)
{
    ZDate date;
    date.Parse(text.c_str());
    return !date.IsNull() && date.Format() == text;
}

// A run of one letter yields one item. For 2003-05-01, "dd-mm-jjjj" gives 01-05-2003 and "d M jj"
// gives 1 MEI 03, or 1 MAY 03 when english is 1. Other characters are copied.
std::string ZDate::FormatPattern(const char* pattern, int english) const
{
    std::string out;
    if (!pattern)
        return out;
    for (const char* p = pattern; *p;) {
        switch (*p) {
        case 'M':
            out += MonthName(english == 1 ? MonthNames::EnglishShort : MonthNames::DutchShort, Month());
            p = SkipRun(p);
            break;
        case 'd':
            AppendNumber(out, p[1] == 'd' ? "%02d" : "%d", Day());
            p = SkipRun(p);
            break;
        case 'j':
            if (std::strncmp(p, "jjjj", 4) == 0)
                AppendNumber(out, "%04d", Year());
            else
                AppendNumber(out, "%02d", Year() % 100);
            p = SkipRun(p);
            break;
        case 'm':
            AppendNumber(out, p[1] == 'm' ? "%02d" : "%d", Month());
            p = SkipRun(p);
            break;
        default:
            out += *p++;
        }
    }
    return out;
}

std::time_t ZDate::GetTime() const
{
    std::tm local{};
    local.tm_year = Year() - 1900;
    local.tm_mon = Month() - 1;
    local.tm_mday = Day();
    // Noon stays clear of clock changes around midnight, and -1 below lets mktime decide on summer
    // time.
    local.tm_hour = 12;
    local.tm_isdst = -1;
    return std::mktime(&local);
}

// Returns 1 and leaves the date alone when it cannot step back, else 0.
int ZDate::PrevDay()
{
    // Stopping at the first day also keeps the year field from wrapping below 1990.
    if (Day() == 0 || Month() == 0 || !(FromBits(kFirstDayBits) < *this))
        return 1;
    int year = Year();
    int month = Month();
    int day = Day() - 1;
    if (day == 0) {
        if (--month == 0) {
            month = 12;
            --year;
        }
        // Month and year are already those stepped into: from 2004-03-01 this gives 29.
        day = SteppingMonthLength(month, year);
    }
    Store(year, month, day);
    return 0;
}

int ZDate::NextDay()
{
    if (Day() == 0 || Month() == 0 || (m_bits & 0x7f) == 0 || *this == ZCalendar::Today())
        return 1;
    const ZDate before = *this;
    AddDay();
    // AddDay leaves the last date of the year range unchanged, which counts as a stop too.
    return *this == before ? 1 : 0;
}

void ZDate::AddDay()
{
    int year = Year();
    int month = Month();
    int day = Day() + 1;
    if (day > SteppingMonthLength(month, year)) {
        day = 1;
        if (++month > 12) {
            month = 1;
            ++year;
        }
    }
    // 2118 would need an eighth bit in the year field, so 2117-12-31 stays as it is.
    if (year <= kLastYear)
        Store(year, month, day);
}

void ZDate::PrevMonth()
{
    int year = Year();
    int month = Month();
    if (month < 1 || month > 12 || Day() == 0)
        return;
    if (--month == 0) {
        month = 12;
        if (--year < 1990)
            return;
    }
    // The day is cut to the shorter month, so 2003-03-31 becomes 2003-02-28, and NextMonth then
    // gives 28 March, not the 31st.
    Store(year, month, std::min(Day(), SteppingMonthLength(month, year)));
}

void ZDate::NextMonth()
{
    int year = Year();
    int month = Month();
    if (month < 1 || month > 12 || Day() == 0)
        return;
    if (++month > 12) {
        month = 1;
        if (++year > kLastYear)
            return;
    }
    Store(year, month, std::min(Day(), SteppingMonthLength(month, year)));
}

// The bits are taken as stored, without a check of the fields; the day number table has an entry
// for every pattern.
ZDate ReadDate(Archive& ar)
{
    return ZDate::FromBits(ar.readUInt16());
}

void WriteDate(Archive& ar, ZDate date)
{
    ar.writeUInt16(date.Bits());
}
