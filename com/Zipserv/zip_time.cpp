#include "zip_time.h"

namespace {
constexpr std::time_t kSecondsPerDay = 86400;
constexpr std::time_t kLastDay2037 = 2145830400; // 2037-12-31 00:00:00 UTC

std::time_t timeOfDay(std::time_t t)
{
    const std::time_t rest = t % kSecondsPerDay;
    return rest < 0 ? rest + kSecondsPerDay : rest;
}
} // namespace

std::uint32_t dosDateTimeFromTime(std::time_t t)
{
    std::tm local{};
    if (!localtime_r(&t, &local) || local.tm_year < 80)
        return (1u << 5 | 1u) << 16; // 1980-01-01 00:00
    if (local.tm_year > 207)
        return ((127u << 9 | 12u << 5 | 31u) << 16) | (23u << 11 | 59u << 5 | 29u);
    const auto date = static_cast<std::uint32_t>((local.tm_year - 80) << 9 | (local.tm_mon + 1) << 5 | local.tm_mday);
    const auto time = static_cast<std::uint32_t>(local.tm_hour << 11 | local.tm_min << 5 | local.tm_sec / 2);
    return date << 16 | time;
}

std::time_t timeFromDosDateTime(std::uint32_t dosDateTime)
{
    const std::uint32_t date = dosDateTime >> 16;
    const std::uint32_t time = dosDateTime & 0xFFFF;
    std::tm local{};
    local.tm_year = static_cast<int>(date >> 9) + 80;
    local.tm_mon = static_cast<int>((date >> 5) & 0x0F) - 1;
    local.tm_mday = static_cast<int>(date & 0x1F);
    local.tm_hour = static_cast<int>(time >> 11);
    local.tm_min = static_cast<int>((time >> 5) & 0x3F);
    local.tm_sec = static_cast<int>(time & 0x1F) * 2;
    local.tm_isdst = -1; // let the zone rules decide, as the writer's clock did
    return std::mktime(&local);
}

std::int32_t unixTimeForArchive(std::time_t t)
{
    if (t < 0)
        return static_cast<std::int32_t>(timeOfDay(t));
    if (t >= kLastDay2037 + kSecondsPerDay)
        return static_cast<std::int32_t>(kLastDay2037 + timeOfDay(t));
    return static_cast<std::int32_t>(t);
}
