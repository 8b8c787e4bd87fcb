/*
 * Presents the money parameters and the plug-in's table as one numbered list, and checks whether
 * each can be drawn from. The plug-in's table is only pointed to, so it has to outlive its use
 * here.
 */
#include "strategy_parameters.h"

#include "message_text.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

ZStratParam moneyParam(const char* name)
{
    return ZStratParam{50, 10, 200, 5, 1, name};
}

} // namespace

ZStrategyParameters::ZStrategyParameters()
    : m_moneyCount(static_cast<std::int16_t>(4)),
      m_money{moneyParam("L Profit"), moneyParam("S Profit"), moneyParam("L Stop loss"), moneyParam("S Stop loss")}
{
}

void ZStrategyParameters::AdoptStrategyTable(ZStratParam* params, std::int16_t count)
{
    // A null table or a negative count becomes 0, so the loops never touch a missing table.
    m_strategyCount = params ? std::max<std::int16_t>(count, 0) : 0;
    m_strategy = params;
}

void ZStrategyParameters::Set(const char* name, int value)
{
    // Money parameters are searched first and the search ends at the first match, so a strategy
    // parameter with the same name is not reached.
    for (int i = 0; i < m_moneyCount; ++i)
        if (std::strcmp(m_money[static_cast<std::size_t>(i)].name, name) == 0) {
            m_money[static_cast<std::size_t>(i)].value = value;
            return;
        }
    for (int i = 0; i < m_strategyCount; ++i)
        if (m_strategy[i].name && std::strcmp(m_strategy[i].name, name) == 0) {
            m_strategy[i].value = value;
            return;
        }
}

ZStratParam& ZStrategyParameters::At(int index)
{
    // With four money parameters, index 5 is entry 1 of the plug-in's table; after DropMoney it is
    // entry 5. The index is not checked, so it must lie from 0 to Count() - 1.
    return index < m_moneyCount ? m_money[static_cast<std::size_t>(index)] : m_strategy[index - m_moneyCount];
}

std::string ZStrategyParameters::Check(const ZStratParam& p)
{
    const char* name = p.name ? p.name : "";
    if (p.step == 0)
        return MessageText(res_ids::IDS_EN_PARAM_ZERO_STEP, {name});
    // Equal bounds pass. The step is tested first, so a parameter with both faults reports its
    // step.
    if (p.lower > p.upper)
        return MessageText(res_ids::IDS_EN_PARAM_BOUNDS_CROSSED,
                           {name, std::to_string(p.lower), std::to_string(p.upper)});
    return {};
}

std::string ZStrategyParameters::Check() const
{
    for (int i = 0; i < m_moneyCount; ++i)
        if (std::string text = Check(m_money[static_cast<std::size_t>(i)]); !text.empty())
            return text;
    for (int i = 0; i < m_strategyCount; ++i)
        if (std::string text = Check(m_strategy[i]); !text.empty())
            return text;
    return {};
}
