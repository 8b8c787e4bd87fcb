#pragma once
// The Black & Scholes value of a European option in currency units, with the
// program's fixed risk-free rate and the normal distribution of NormalTable.
// Dividends are taken off the underlying by the caller.

namespace black_scholes {

inline constexpr double kRiskFreeRate = 0.04;  // per year, continuously compounded
inline constexpr double kDaysPerYear = 365.0;

// underlying and strike in currency units, years to expiry > 0, volatility per
// year (0.2 = 20%). A put follows from the call by put-call parity. The value
// is never below 0; a volatility of 0 gives the discounted intrinsic value.
double Value(double underlying, double strike, double years, double volatility, bool isCall);

// The present value factor of an amount due in the given years.
double Discount(double years);

// An option's terms that do not depend on the volatility, worked out once for
// a search that values the option at many volatilities. ValueAt(v) equals
// Value(underlying, strike, years, v, isCall) to the bit.
class OptionTerms {
public:
    OptionTerms(double underlying, double strike, double years, bool isCall);
    double ValueAt(double volatility) const;

private:
    double m_underlying;
    double m_strike;
    double m_years;
    double m_rootT;
    double m_logMoneyness;
    double m_discount;
    bool m_isCall;
};

} // namespace black_scholes
