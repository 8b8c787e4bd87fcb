/*
 * Packs the priced days of a series into two parallel arrays and lends them to a ZSyData block.
 * The block holds bare pointers into the vectors, so growth goes through Reserve, which renews
 * them. SetCloses stores days in ascending order, which the binary search in IndexOf needs.
 */
#include "sy_data_block.h"

#include <algorithm>
#include <cstring>
#include <utility>

SyDataBlock::SyDataBlock(char classification, std::string specification)
    : m_specification(std::move(specification))
{
    m_block.classification = classification;
    m_block.specification = m_specification.c_str();
}

void SyDataBlock::Reserve(std::size_t entries)
{
    if (entries > m_dayNumbers.size()) {
        m_dayNumbers.resize(entries);
        m_prices.resize(entries);
        pointAtArrays();
    }
}

void SyDataBlock::SetCloses(const ZDaySeries* closes)
{
    std::int32_t count = 0;
    if (closes && !closes->IsEmpty()) {
        Reserve(static_cast<std::size_t>(closes->GetDayCount()));
        for (unsigned day = closes->GetFirstDay(); day <= closes->GetLastDay(); ++day) {
            const std::int32_t close = closes->GetValue(day);
            // A negative close means no price: closes 10, -1, 12 on days 5 to 7 leave days 5 and 7
            // and a count of 2.
            if (close < 0)
                continue;
            m_dayNumbers[static_cast<std::size_t>(count)] = static_cast<std::int32_t>(day);
            m_prices[static_cast<std::size_t>(count)] = close;
            ++count;
        }
    }
    m_block.count = count;
}

void SyDataBlock::SetStockName(std::string_view name)
{
    constexpr std::size_t room = sizeof m_block.stockName - 1;
    std::size_t length = std::min(name.size(), room);
    // Back off from a cut inside a multi-byte character.
    if (length < name.size())
        while (length > 0 && (static_cast<unsigned char>(name[length]) & 0xC0) == 0x80)
            --length;
    // The zeroed tail ends the text and clears what a longer earlier name left.
    std::memset(m_block.stockName, 0, sizeof m_block.stockName);
    std::memcpy(m_block.stockName, name.data(), length);
}

std::int32_t SyDataBlock::IndexOf(std::int32_t dayNumber) const
{
    const auto begin = m_dayNumbers.begin();
    // The search stops at count, since a shorter series leaves older days behind it in the vector.
    const auto end = begin + m_block.count;
    const auto it = std::lower_bound(begin, end, dayNumber);
    return it != end && *it == dayNumber ? static_cast<std::int32_t>(it - begin) : m_block.count;
}

void SyDataBlock::pointAtArrays()
{
    m_block.dayNumbers = m_dayNumbers.data();
    m_block.prices = m_prices.data();
}
