#pragma once
// Calendar dates packed into 16 bits, and the process-wide trading-day calendar
// that turns a date into its day number (days since 1996-03-01) and back.
#include <array>
#include <cstdint>
#include <ctime>
#include <optional>
#include <span>
#include <string>
#include <vector>

class Archive;
class ZClock;

// A calendar date in 16 bits: year - 1990 in bits 0-6, month in bits 7-10, day
// in bits 11-15. All zero is the null date. Files store exactly these bits.
class ZDate {
public:
    static constexpr int kFirstYear = 1996;  // 1996-03-01 is day number 0
    static constexpr int kLastYear = 2117;   // the largest year the field holds

    ZDate() = default;  // the null date
    static constexpr ZDate FromBits(std::uint16_t bits) { return ZDate(bits); }
    constexpr std::uint16_t Bits() const { return m_bits; }

    constexpr int Year() const { return 1990 + (m_bits & 0x7f); }
    constexpr int Month() const { return (m_bits >> 7) & 0xf; }
    constexpr int Day() const { return m_bits >> 11; }
    constexpr bool IsNull() const { return m_bits == 0; }

    ZDate& SetToday();
    // Invalid years and months give the null date; a day of 0 or above 31 becomes 1.
    // With normalise, a day past the month's end moves into the next month.
    ZDate& Set(int year, int month, int day, bool normalise);
    // From the text "yyyymmdd"; the null date when it is not one.
    ZDate& Parse(const char* text);
    // The date text names exactly, as typed by a user: eight digits of a day
    // the calendar has ("20020231" names none, where Parse moves on to March).
    static std::optional<ZDate> ParseExact(const std::string& text);
    // The local date of a time value, kept inside 1996-03-01 .. 2117-12-31.
    ZDate& SetTime(std::time_t t);

    constexpr bool operator==(const ZDate&) const = default;
    constexpr bool operator<(const ZDate& other) const { return SortKey() < other.SortKey(); }
    // Year offset, month and day from high to low bits: the calendar's order,
    // also for fields out of range, in a few shifts of the stored bits. Each
    // of the 65536 bit patterns has its own key below 65536.
    constexpr unsigned SortKey() const
    {
        return (unsigned(m_bits & 0x7f) << 9) | ((unsigned(m_bits) >> 2) & 0x1e0) | (unsigned(m_bits) >> 11);
    }

    // Day number through the calendar's tables: 0 for the null date and dates
    // before 1996-03-01, the calendar's last day for dates after it. Any 16 bits,
    // however damaged, stay inside the tables.
    std::uint16_t GetDayNumber() const;

    std::string Format() const;  // "yyyymmdd"
    // "MMM" month abbreviation, "dd"/"d" day, "jjjj"/"jj" year, "mm"/"m" month.
    std::string FormatPattern(const char* pattern, int english) const;
    std::time_t GetTime() const;  // 12:00:00 local time of the date

    // One calendar day back; 1 without moving at 1996-03-01 (or earlier).
    int PrevDay();
    // One calendar day forward; 1 without moving at today or on a date with a zero field.
    int NextDay();
    void AddDay();  // one day forward, past today
    void PrevMonth();
    void NextMonth();

    // From the calendar's table; dates it does not hold follow the same rule.
    bool IsTradingDay() const { return IsTradingDay(GetDayNumber()); }
    // The same, with the date's day number already at hand.
    bool IsTradingDay(std::uint16_t dayNumber) const;

private:
    explicit constexpr ZDate(std::uint16_t bits) : m_bits(bits) {}
    void Store(int year, int month, int day);
    static constexpr std::uint16_t kFirstDayBits = (kFirstYear - 1990) | 3 << 7 | 1 << 11;  // 1996-03-01
    constexpr bool IsBeforeFirstDay() const { return *this < FromBits(kFirstDayBits); }

    std::uint16_t m_bits = 0;
};

// Whether text is a date exactly as Format writes it ("yyyymmdd"): one that
// Parse gives back unchanged, and not the null date.
bool IsDateText(const std::string& text);

ZDate ReadDate(Archive& ar);
void WriteDate(Archive& ar, ZDate date);

// Month names, indexed by month 1-12; "" for any other month.
enum class MonthNames { DutchShort, EnglishShort, DutchFull };
const char* MonthName(MonthNames set, int month);

// The process-wide calendar: today, and the tables of every day from 1996-03-01
// up to the day before today's date seven years on. The tables are built once
// and never change, so readers need no lock; today is one atomic value that the
// rollover thread replaces after midnight.
class ZCalendar {
public:
    static constexpr int kSlotsPerYear = 12 * 31;

    // Sets today from the clock; builds the tables on the first call.
    static void Init();
    // Monday to Friday, except 1 January and 25 December.
    static bool IsWorkday(const ZDate* date);
    // Date of a day number, clamped to the calendar's days.
    static const ZDate* GetDate(int dayNumber);
    // With start, claims the first free event name "ymd0", "ymd1", ... (one per
    // running instance) and starts the thread that moves today on after midnight.
    static void StartRollover(bool start);
    // Signals the rollover event and waits for the thread to end.
    static void StopRollover();
    // The event name the rollover thread holds, "" when it does not run.
    static std::string RolloverEventName();

    static ZDate Today();
    // Today().GetDayNumber(), without the lookup.
    static unsigned TodayNumber();
    // Whether a day number of the tables is a trading day: the hot loops'
    // test, walking day numbers instead of dates. False past the tables.
    static bool IsTradingDayNumber(unsigned dayNumber)
    {
        return dayNumber < s_tables.tradingDays.size() && s_tables.tradingDays[dayNumber] != 0;
    }
    // 1 for each trading day number of the tables, 0 for the others.
    static std::span<const std::uint8_t> TradingDayFlags() { return s_tables.tradingDays; }
    // The date of each day number of the tables.
    static std::span<const ZDate> Dates() { return s_tables.dayDates; }
    static int DayCount();  // days in the tables
    // Whether date is a day of the tables: not null, not a date that does not
    // exist, not before the first or after the last day. The loaders' test.
    static bool HoldsDate(ZDate date);
    // The clock behind today and the rollover; set it before Init. The caller
    // keeps it alive while the calendar uses it.
    static void UseClock(ZClock& clock);
    static ZClock& Clock();

private:
    friend class ZDate;
    // Read by back-tests on every thread for every day: a cache line of its
    // own, so that no variable written beside it makes them all miss.
    struct alignas(64) Tables {
        std::vector<ZDate> dayDates;            // date of each day number
        std::vector<std::uint8_t> tradingDays;  // 1 for a trading day
    };
    static void BuildTables(ZDate today);
    static void PublishToday(ZDate today);

    static inline Tables s_tables;
    // The day number of every date, valid or damaged, at its sort key: one
    // load answers GetDayNumber. All 0 until the tables are built.
    static inline std::array<std::uint16_t, 1 << 16> s_dayNumbers{};
};

inline std::uint16_t ZDate::GetDayNumber() const
{
    return ZCalendar::s_dayNumbers[SortKey()];
}

inline bool ZCalendar::HoldsDate(ZDate date)
{
    const std::uint16_t number = date.GetDayNumber();
    return !date.IsNull() && number < s_tables.dayDates.size() && s_tables.dayDates[number] == date;
}

inline bool ZDate::IsTradingDay(std::uint16_t number) const
{
    if (Day() == 0 || Month() == 0 || IsBeforeFirstDay() || ZCalendar::s_tables.tradingDays.empty())
        return false;
    // A date the tables do not hold (past the last day, or one that does not
    // exist) gets the rule itself rather than the day it was clamped to.
    if (ZCalendar::s_tables.dayDates[number] != *this)
        return ZCalendar::IsWorkday(this);
    return ZCalendar::s_tables.tradingDays[number] != 0;
}
