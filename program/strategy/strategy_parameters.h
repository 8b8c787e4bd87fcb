#pragma once
// The parameter tables of a strategy: its four money parameters, owned here,
// and the plug-in's own table, which the plug-in owns. Optimiser rows, the
// automatic-optimisation file and the totals file number them as one list:
// the money parameters first, then the strategy parameters.
#include "sy_plugin.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

class ZStrategyParameters {
public:
    ZStrategyParameters();

    std::int16_t StrategyCount() const { return m_strategyCount; }
    ZStratParam* Strategy() const { return m_strategy; }
    std::int16_t MoneyCount() const { return m_moneyCount; }
    ZStratParam* Money() { return m_money.data(); }
    const ZStratParam* Money() const { return m_money.data(); }

    // The plug-in's table (null: none); a strategy without money management drops the money parameters.
    void AdoptStrategyTable(ZStratParam* params, std::int16_t count);
    void DropMoney() { m_moneyCount = 0; }

    // The money parameter of that name, else the strategy parameter of that
    // name; unknown names are ignored.
    void Set(const char* name, int value);

    // Parameter i of the one list.
    int Count() const { return m_moneyCount + m_strategyCount; }
    ZStratParam& At(int index);
    bool IsMoney(int index) const { return index < m_moneyCount; }

    // Calls visit(parameter, i) for every parameter of the one list.
    template <class Visit>
    void ForEach(Visit visit)
    {
        for (int i = 0; i < m_moneyCount; ++i)
            visit(m_money[std::size_t(i)], std::size_t(i));
        for (int i = 0; i < m_strategyCount; ++i)
            visit(m_strategy[i], std::size_t(m_moneyCount + i));
    }

    // The values of the one list, as a result row holds them after its value.
    void GetValues(std::span<std::int32_t> values)
    {
        ForEach([values](const ZStratParam& p, std::size_t i) { values[i] = p.value; });
    }
    void SetValues(std::span<const std::int32_t> values)
    {
        ForEach([values](ZStratParam& p, std::size_t i) { p.value = values[i]; });
    }

    // Empty when every parameter can be optimised, else what is wrong with the first that cannot.
    std::string Check() const;
    // Empty when the optimiser can draw from the parameter, else what is wrong with it.
    static std::string Check(const ZStratParam& param);

private:
    std::int16_t m_strategyCount = 0;
    ZStratParam* m_strategy = nullptr;
    std::int16_t m_moneyCount;
    std::array<ZStratParam, 4> m_money;
};
