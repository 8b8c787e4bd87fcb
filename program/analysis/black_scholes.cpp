#include "black_scholes.h"

#include "normal_table.h"

#include <algorithm>
#include <cmath>

namespace black_scholes {

double Discount(double years)
{
    return std::exp(-kRiskFreeRate * years);
}

double Value(double underlying, double strike, double years, double volatility, bool isCall)
{
    return OptionTerms(underlying, strike, years, isCall).ValueAt(volatility);
}

OptionTerms::OptionTerms(double underlying, double strike, double years, bool isCall)
    : m_underlying(underlying),
      m_strike(strike),
      m_years(years),
      m_rootT(std::sqrt(years)),
      m_logMoneyness(std::log(underlying / strike)),
      m_discount(Discount(years)),
      m_isCall(isCall)
{
}

double OptionTerms::ValueAt(double volatility) const
{
    const NormalTable& normal = NormalTable::Shared();
    const double drift = m_years * (0.5 * volatility * volatility + kRiskFreeRate);
    const double d1 = (m_logMoneyness + drift) / (m_rootT * volatility);
    const double d2 = d1 - m_rootT * volatility;
    const double call = normal.Cumulative(d1) * m_underlying - m_discount * (normal.Cumulative(d2) * m_strike);
    // The tabled distribution is a little off in the far tails, where parity
    // would give a deep out-of-the-money option a value below nothing.
    const double value = m_isCall ? call : m_discount * m_strike - m_underlying + call;
    return std::max(0.0, value);
}

} // namespace black_scholes
