#include "strategy.h"

#include <utility>

namespace {
ZStratParam moneyParam(const char* name)
{
    return ZStratParam{50, 10, 200, 5, 1, name};
}
} // namespace

ZStrategy::ZStrategy(ZStrategyDocument* document)
    : m_document(document),
      m_moneyParamCount(static_cast<std::int16_t>(4)),
      m_moneyParams{moneyParam("L Profit"), moneyParam("S Profit"),
                    moneyParam("L Stop loss"), moneyParam("S Stop loss")}
{
}

void ZStrategy::SetPeriod(std::string stockName, ZDate start, ZDate end)
{
    m_stockName = std::move(stockName);
    m_start = start;
    m_end = end;
}
