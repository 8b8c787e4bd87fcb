#pragma once
// A ZSyData block together with the memory it points at. The block keeps its
// address for its whole life, since plug-ins hold on to it.
#include "day_series.h"
#include "sy_plugin.h"

#include <string>
#include <string_view>
#include <vector>

class SyDataBlock {
public:
    SyDataBlock(char classification, std::string specification);
    SyDataBlock(const SyDataBlock&) = delete;
    SyDataBlock& operator=(const SyDataBlock&) = delete;

    ZSyData* data() { return &m_block; }
    const ZSyData& block() const { return m_block; }

    // Makes room for at least `entries` days up front.
    void Reserve(std::size_t entries);
    // Replaces the days and prices by every priced day of the series (none
    // for null); the arrays grow to the series as needed.
    void SetCloses(const ZDaySeries* closes);
    // Stores at most 19 bytes of the name, never splitting a UTF-8 character.
    void SetStockName(std::string_view name);
    // The index of a day number, or count when the day has no price.
    std::int32_t IndexOf(std::int32_t dayNumber) const;

private:
    void pointAtArrays();

    ZSyData m_block{};
    std::vector<std::int32_t> m_dayNumbers;
    std::vector<std::int32_t> m_prices;
    std::string m_specification;
};
