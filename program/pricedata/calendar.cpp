#include "date.h"

#include "calendar_tables.h"
#include "clock.h"
#include "named_event.h"
#include "rollover_thread.h"

#include <algorithm>
#include <atomic>
#include <mutex>

namespace {

// Today's date in the low 16 bits and its day number above them: one value,
// so that a reader never sees the date of one day with the number of another.
// Back-tests on every thread read it at each trade: a cache line of its own,
// so that no variable written beside it makes them all miss.
struct alignas(64) PublishedToday {
    std::atomic<std::uint32_t> value{0};
};
PublishedToday g_today;
std::atomic<ZClock*> g_clock{nullptr};

std::mutex g_rolloverMutex;
std::unique_ptr<ZRolloverThread> g_rollover;

// 0 = Sunday. Sakamoto's method; a day past the month's end counts on into the
// next month, as the local-time conversion would normalise it.
int Weekday(int year, int month, int day)
{
    static constexpr int kMonthOffsets[12] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    if (month < 3)
        --year;
    return (year + year / 4 - year / 100 + year / 400 + kMonthOffsets[month - 1] + day) % 7;
}

// Monday to Friday, except 1 January and 25 December.
bool IsWorkdayOn(int month, int day, int weekday)
{
    if ((month == 1 && day == 1) || (month == 12 && day == 25))
        return false;
    return weekday >= 1 && weekday <= 5;
}

} // namespace

void ZCalendar::Init()
{
    const ZDate today = ZDate().SetTime(Clock().Now());
    if (s_tables.dayDates.empty())
        BuildTables(today);
    PublishToday(today);
}

void ZCalendar::BuildTables(ZDate today)
{
    calendar_tables::Days days;
    calendar_tables::Build(today, days, s_dayNumbers);
    Tables tables;
    tables.dayDates = std::move(days.dates);
    tables.tradingDays = std::move(days.trading);
    s_tables = std::move(tables);
}

void calendar_tables::Build(ZDate today, Days& days, DayNumbers& numbers)
{
    const int endYear = today.Year() + 7;
    const ZDate end = endYear <= ZDate::kLastYear ? ZDate().Set(endYear, today.Month(), today.Day(), false)
                                                  : ZDate().Set(ZDate::kLastYear, 12, 31, false);
    const int years = end.Year() - (ZDate::kFirstYear - 1);

    // The day number of the first of each month from January 1996 on, as far
    // as the days reach; January and February 1996 come before day 0 and
    // hold no days.
    std::vector<std::uint16_t> monthStarts{0, 0};
    monthStarts.reserve(years * 12 + 1);
    days.dates.clear();
    days.trading.clear();
    days.dates.reserve(years * 366);
    days.trading.reserve(years * 366);
    std::uint16_t number = 0;
    int month = 0;
    int weekday = 0;
    // Before the 28th the next day is in the same month: one step of the day field.
    const auto stepDay = [](ZDate& date) {
        if (date.Day() < 28)
            date = ZDate::FromBits(static_cast<std::uint16_t>(date.Bits() + (1 << 11)));
        else
            date.AddDay();
    };
    for (ZDate date = ZDate().Set(ZDate::kFirstYear, 3, 1, false); date < end; stepDay(date), ++number) {
        if (date.Month() != month) {
            // Within a month the weekday steps on by one a day.
            month = date.Month();
            monthStarts.push_back(number);
            weekday = Weekday(date.Year(), month, date.Day());
        } else {
            weekday = weekday == 6 ? 0 : weekday + 1;
        }
        days.dates.push_back(date);
        days.trading.push_back(IsWorkdayOn(month, date.Day(), weekday) ? 1 : 0);
    }

    // Each year field and month field is a run of 32 sort keys, one per day field.
    const std::uint16_t lastDay = number - 1;
    const auto walkedMonths = static_cast<int>(monthStarts.size());
    const auto fillMonth = [&](std::uint16_t* run, int year, int monthOfYear) {
        const int index = (year - ZDate::kFirstYear) * 12 + monthOfYear - 1;
        if (index >= walkedMonths) {
            std::fill(run + 1, run + 32, lastDay);
            return;
        }
        const unsigned start = monthStarts[index];
        // The last month walked may end early: its later days take the last day.
        const unsigned length = index + 1 < walkedMonths ? monthStarts[index + 1] - start : 31;
        for (unsigned day = 1; day < 32; ++day)
            run[day] = static_cast<std::uint16_t>(std::min(start + std::min(day - 1, length), unsigned(lastDay)));
    };
    for (unsigned yearField = 0; yearField < 128; ++yearField) {
        const int year = 1990 + static_cast<int>(yearField);
        for (unsigned monthField = 0; monthField < 16; ++monthField) {
            std::uint16_t* run = &numbers[yearField << 9 | monthField << 5];
            run[0] = 0;
            if (monthField == 0 || year < ZDate::kFirstYear)
                std::fill(run + 1, run + 32, std::uint16_t(0));
            else if (monthField > 12)  // 31 December of the year, filled just before
                std::fill(run + 1, run + 32, run[-(int(monthField) - 12) * 32 + 31]);
            else
                fillMonth(run, year, static_cast<int>(monthField));
        }
    }
}

bool ZCalendar::IsWorkday(const ZDate* date)
{
    if (!date || date->Year() < ZDate::kFirstYear || date->Month() < 1 || date->Month() > 12 || date->Day() == 0)
        return false;
    return IsWorkdayOn(date->Month(), date->Day(), Weekday(date->Year(), date->Month(), date->Day()));
}

const ZDate* ZCalendar::GetDate(int dayNumber)
{
    static const ZDate kNullDate;
    const auto& dates = s_tables.dayDates;
    if (dates.empty())
        return &kNullDate;
    return &dates[std::clamp<std::size_t>(std::max(dayNumber, 0), 0, dates.size() - 1)];
}

void ZCalendar::StartRollover(bool start)
{
    if (!start)
        return;
    std::lock_guard lock(g_rolloverMutex);
    if (g_rollover)
        return;
    auto event = ZNamedEvent::CreateFirstFree(ZNamedEvent::DefaultFolder(), "ymd");
    if (!event)
        return;
    g_rollover = std::make_unique<ZRolloverThread>(Clock(), std::move(event), &ZCalendar::PublishToday);
}

void ZCalendar::StopRollover()
{
    std::lock_guard lock(g_rolloverMutex);
    g_rollover.reset();
}

std::string ZCalendar::RolloverEventName()
{
    std::lock_guard lock(g_rolloverMutex);
    return g_rollover ? g_rollover->EventName() : std::string();
}

ZDate ZCalendar::Today()
{
    return ZDate::FromBits(static_cast<std::uint16_t>(g_today.value.load(std::memory_order_acquire)));
}

unsigned ZCalendar::TodayNumber()
{
    return g_today.value.load(std::memory_order_acquire) >> 16;
}

void ZCalendar::PublishToday(ZDate today)
{
    g_today.value.store(today.Bits() | std::uint32_t(today.GetDayNumber()) << 16, std::memory_order_release);
}

int ZCalendar::DayCount()
{
    return static_cast<int>(s_tables.dayDates.size());
}

void ZCalendar::UseClock(ZClock& clock)
{
    g_clock.store(&clock);
}

ZClock& ZCalendar::Clock()
{
    ZClock* clock = g_clock.load();
    return clock ? *clock : ZSystemClock::Instance();
}
