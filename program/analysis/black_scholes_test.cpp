/*
 * Compares the tabled Black & Scholes value with a closed form worked out here from std::erfc. A
 * grid of prices, strikes, terms and volatilities covers the ordinary range. Two further tests
 * take the edges: no volatility at all, and options so far out of the money that the table's error
 * could outweigh their value.
 */
#include "black_scholes.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

double ExactN(double x)
{
    // N(x) written through erfc, which stays accurate far into the left tail; x = 0 gives 0.5.
    return 0.5 * std::erfc(-x / std::sqrt(2.0));
}

double ExactValue(double s, double k, double t, double sigma, bool isCall)
{
    // The rate is written out, so a change of kRiskFreeRate shows up as a failure.
    const double d1 = (std::log(s / k) + t * (0.5 * sigma * sigma + 0.04)) / (sigma * std::sqrt(t));
    const double d2 = d1 - sigma * std::sqrt(t);
    const double call = s * ExactN(d1) - k * std::exp(-0.04 * t) * ExactN(d2);
    return isCall ? call : call + k * std::exp(-0.04 * t) - s;
}

} // namespace

TEST(BlackScholes, MatchesTheClosedFormWithinACent)
{
    for (double s : {5.0, 24.0, 60.0, 100.0, 180.0})
        for (double moneyness : {0.7, 0.9, 1.0, 1.1, 1.4})
            for (double t : {1.0 / 365, 0.1, 0.5, 1.0, 2.5})
                for (double sigma : {0.05, 0.2, 0.45, 0.9})
                    for (bool isCall : {true, false}) {
                        const double k = s * moneyness;
                        EXPECT_NEAR(black_scholes::Value(s, k, t, sigma, isCall), ExactValue(s, k, t, sigma, isCall),
                                    0.01)
                            << s << ' ' << k << ' ' << t << ' ' << sigma << ' ' << isCall;
                    }
}

TEST(BlackScholes, ZeroVolatilityGivesTheDiscountedIntrinsicValue)
{
    // With no volatility d1 and d2 become infinite, so the table must give exactly 0 or 1 there.
    // The first call is worth 100 - 89.11 = 10.89.
    const double t = 91.0 / 365;
    EXPECT_NEAR(black_scholes::Value(100, 90, t, 0.0, true), 100 - 90 * std::exp(-0.04 * t), 1e-12);
    EXPECT_NEAR(black_scholes::Value(100, 90, t, 0.0, false), 0.0, 1e-12);
    EXPECT_NEAR(black_scholes::Value(90, 100, t, 0.0, true), 0.0, 1e-12);
}

TEST(BlackScholes, DeepOutOfTheMoneyOptionsAreWorthNothingRatherThanLess)
{
    // Parity with the tabled distribution gave -3.5 cents for the first.
    EXPECT_GE(black_scholes::Value(1550.29, 232.544, 0.8, 0.5785, false), 0.0);
    for (double s : {20.0, 100.0, 500.0, 1500.0})
        for (double moneyness : {0.1, 0.15, 0.2, 0.4})
            for (double t : {1.0 / 365, 0.1, 0.8, 1.5})
                for (double sigma : {0.05, 0.2, 0.6}) {
                    EXPECT_GE(black_scholes::Value(s, s * moneyness, t, sigma, false), 0.0) << s << ' ' << moneyness;
                    // Price and strike change places, which puts the call as far out of the money
                    // as the put above.
                    EXPECT_GE(black_scholes::Value(s * moneyness, s, t, sigma, true), 0.0) << s << ' ' << moneyness;
                }
}
