#pragma once
// Shared by the component's tests: a fixed time zone, local times, files.
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace quoteserv_test {

// Every test runs in one time zone with summer time, so dates are the same
// on every machine.
inline void FixTimeZone()
{
    setenv("TZ", "Europe/Amsterdam", 1);
    tzset();
}

// A time given by its local (or UTC) parts.
inline std::time_t MakeTime(bool utc, int year, int month, int day, int hour, int minute)
{
    std::tm parts{};
    parts.tm_year = year - 1900;
    parts.tm_mon = month - 1;
    parts.tm_mday = day;
    parts.tm_hour = hour;
    parts.tm_min = minute;
    parts.tm_isdst = -1;
    return utc ? timegm(&parts) : std::mktime(&parts);
}

inline std::time_t LocalTime(int year, int month, int day, int hour, int minute = 0)
{
    return MakeTime(false, year, month, day, hour, minute);
}

inline std::time_t UtcTime(int year, int month, int day, int hour, int minute = 0)
{
    return MakeTime(true, year, month, day, hour, minute);
}

inline std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline std::string WriteFile(const std::filesystem::path& path, const std::string& bytes)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
    return path.string();
}

} // namespace quoteserv_test
