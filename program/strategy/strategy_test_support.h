#pragma once
// Shared fixtures of the strategy tests: a price document in memory, the
// Alerts shown meanwhile, and the plug-ins built for the tests.
#include "strategy_alert.h"
#include "strategy_document.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

class FakeDocument : public ZStrategyDocument {
public:
    std::map<std::string, std::vector<ZSyClose>> stocks;  // in name order, like the stock list
    std::int32_t today = 3000;
    mutable int closesCalls = 0;

    bool GetCloses(const std::string& name, std::vector<ZSyClose>& out) const override
    {
        ++closesCalls;
        auto it = stocks.find(name);
        if (it == stocks.end())
            return false;
        out = it->second;
        return true;
    }
    std::vector<std::string> GetStockNames() const override
    {
        std::vector<std::string> names;
        for (const auto& [name, closes] : stocks)
            names.push_back(name);
        return names;
    }
    std::int32_t TodayDayNumber() const override { return today; }
};

// A close of 1000 + day on every day from first to last that is not a weekend-like gap.
inline std::vector<ZSyClose> weekdayCloses(std::int32_t first, std::int32_t last)
{
    std::vector<ZSyClose> closes;
    for (std::int32_t day = first; day <= last; ++day)
        if (day % 7 != 5 && day % 7 != 6)
            closes.push_back({day, 1000 + day});
    return closes;
}

class AlertCapture {
public:
    AlertCapture()
        : m_previous(SetStrategyAlertHandler([this](const std::string& text) { texts.push_back(text); }))
    {
    }
    ~AlertCapture() { SetStrategyAlertHandler(m_previous); }
    AlertCapture(const AlertCapture&) = delete;
    AlertCapture& operator=(const AlertCapture&) = delete;

    std::vector<std::string> texts;

private:
    StrategyAlertHandler m_previous;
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
