/*
 * Binds a descriptor on first use or for another price document, notes its parameter values at
 * that moment and writes them back at each Get. Callers share the object: the next Get for that
 * descriptor resets their parameter changes, and a rebind or Clear destroys it, leaving earlier
 * pointers invalid.
 */
#include "strategy_pool.h"

#include "sy_binding.h"

// Defined here because the header only declares ZSy, and destroying its unique_ptr needs the full
// type.
ZStrategyPool::ZStrategyPool() = default;
ZStrategyPool::~ZStrategyPool() = default;

ZSy* ZStrategyPool::Get(CQuorinDoc* prices, const std::string& descriptor)
{
    // An unknown descriptor gets an empty entry, whose null strategy leads to the binding below.
    Bound& bound = m_bound[descriptor];
    // A strategy whose price document went is bound afresh.
    if (!bound.strategy || bound.prices != prices || bound.strategy->PriceDocument() != prices) {
        bound = Bound{std::make_unique<ZSy>(prices, descriptor), prices, {}, {}};
        for (int i = 0; i < bound.strategy->MoneyParamCount(); ++i)
            bound.moneyDefaults.push_back(bound.strategy->MoneyParams()[i].value);
        for (int i = 0; i < bound.strategy->StrategyParamCount(); ++i)
            bound.strategyDefaults.push_back(bound.strategy->StrategyParams()[i].value);
    }
    ZSy* strategy = bound.strategy.get();
    if (!strategy->IsBound())
        return nullptr;
    for (std::size_t i = 0; i < bound.moneyDefaults.size(); ++i)
        strategy->MoneyParams()[i].value = bound.moneyDefaults[i];
    for (std::size_t i = 0; i < bound.strategyDefaults.size(); ++i)
        strategy->StrategyParams()[i].value = bound.strategyDefaults[i];
    return strategy;
}

void ZStrategyPool::Clear()
{
    m_bound.clear();
}
