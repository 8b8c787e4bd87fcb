#pragma once
// Shared fixtures of the strategy tests: a price document in memory, the
// Alerts shown meanwhile, and the plug-ins built for the tests.
#include "message_box.h"
#include "strategy_document.h"
#include "test_calendar.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

class FakeDocument : public ZStrategyDocument {
public:
    std::map<std::string, ZDaySeries> stocks;  // in name order, like the stock list
    mutable int closesCalls = 0;
    unsigned long revision = 0;  // a test that changes stocks moves it on

    const ZDaySeries* FindCloses(const std::string& name) const override
    {
        ++closesCalls;
        auto it = stocks.find(name);
        return it == stocks.end() ? nullptr : &it->second;
    }
    std::vector<std::string> GetStockNames() const override
    {
        std::vector<std::string> names;
        for (const auto& [name, closes] : stocks)
            names.push_back(name);
        return names;
    }
    unsigned long PriceRevision() const override { return revision; }
};

// A close of 1000 + day on every day from first to last except days 5 and 6 of each week.
inline ZDaySeries weekdayCloses(std::int32_t first, std::int32_t last)
{
    ZDaySeries closes;
    for (std::int32_t day = first; day <= last; ++day)
        if (day % 7 != 5 && day % 7 != 6)
            closes.SetValue(static_cast<unsigned>(day), 1000 + day);
    return closes;
}

inline std::int32_t priceCount(const ZDaySeries& closes)
{
    std::int32_t count = 0;
    for (unsigned day = closes.GetFirstDay(); !closes.IsEmpty() && day <= closes.GetLastDay(); ++day)
        count += closes.GetValue(day) >= 0;
    return count;
}

inline ZDate dateOf(std::int32_t dayNumber)
{
    return *ZCalendar::GetDate(dayNumber);
}

inline std::int32_t todayNumber()
{
    return ZCalendar::Today().GetDayNumber();
}

// Every test works on the calendar of a fixed today.
class CalendarEnvironment : public ::testing::Environment {
public:
    void SetUp() override { pricedata_testing::InitTestCalendar(); }
};


inline std::filesystem::path testPlugin(const std::string& name)
{
    return std::filesystem::path(SY_TEST_PLUGIN_DIR) / (name + ".sy");
}

inline std::filesystem::path examplePlugin(const std::string& name)
{
    return std::filesystem::path(SY_EXAMPLE_PLUGIN_DIR) / (name + ".sy");
}

inline std::string readBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeBytes(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// A copy of a file with the first occurrence of `from` replaced by `to` (same length).
inline std::filesystem::path patchedCopy(const std::filesystem::path& source,
                                         const std::filesystem::path& target,
                                         const std::string& from, const std::string& to)
{
    std::string bytes = readBytes(source);
    const std::size_t at = bytes.find(from);
    if (at != std::string::npos)
        bytes.replace(at, from.size(), to);
    writeBytes(target, bytes);
    return target;
}
