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
    const NormalTable& normal = NormalTable::Shared();
    const double rootT = std::sqrt(years);
    const double drift = years * (0.5 * volatility * volatility + kRiskFreeRate);
    const double d1 = (std::log(underlying / strike) + drift) / (rootT * volatility);
    const double d2 = d1 - rootT * volatility;
    const double discount = Discount(years);
    const double call = normal.Cumulative(d1) * underlying - discount * (normal.Cumulative(d2) * strike);
    // The tabled distribution is a little off in the far tails, where parity
    // would give a deep out-of-the-money option a value below nothing.
    const double value = isCall ? call : discount * strike - underlying + call;
    return std::max(0.0, value);
}

} // namespace black_scholes
