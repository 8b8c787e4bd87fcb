#include "strategy_test_support.h"
#include "sy_binding.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <tuple>
#include <utility>
#include <vector>

namespace {

// Closes that fall for 60 days and then rise for 60, one every day.
ZDaySeries valley()
{
    ZDaySeries closes;
    for (unsigned day = 0; day < 120; ++day)
        closes.SetValue(day, day < 60 ? 5000 - 20 * static_cast<int>(day) : 3800 + 20 * static_cast<int>(day - 60));
    return closes;
}

std::vector<std::int32_t> signalDays(ZSy& strategy, std::vector<std::int32_t>* codes = nullptr)
{
    std::vector<std::int32_t> days, found;
    strategy.GetSignals(0, 119, days, codes ? *codes : found);
    return days;
}

TEST(MovingAverageExample, BuysWhenTheShortAverageCrossesUpwards)
{
    FakeDocument document;
    document.stocks["KPN"] = valley();
    for (const auto& [spec, expected] : {std::pair{"Aandelen", ZSIGNAL_BUY_STOCK},
                                         std::pair{"Opties", ZSIGNAL_GO_LONG}}) {
        SCOPED_TRACE(spec);
        MessageCapture alerts;
        ZSy strategy(&document, examplePlugin("ma_crossover").string() + "|S|" + spec);
        ASSERT_TRUE(strategy.IsBound());
        strategy.SetPeriod("KPN", dateOf(0), dateOf(119));
        std::vector<std::int32_t> codes;
        const std::vector<std::int32_t> days = signalDays(strategy, &codes);
        ASSERT_EQ(days.size(), 1u);
        EXPECT_EQ(codes[0], expected);
        EXPECT_GT(days[0], 60);
        EXPECT_EQ(strategy.GetSignal(dateOf(days[0])), expected);
        EXPECT_EQ(strategy.GetSignal(dateOf(days[0] + 1)), ZSIGNAL_NOTHING);
        EXPECT_NE(strategy.GetInformation().find("boven"), std::string::npos);
        EXPECT_TRUE(alerts.texts().empty());
    }
}

TEST(MovingAverageExample, ParametersWrittenByTheHostChangeTheSignals)
{
    FakeDocument document;
    document.stocks["KPN"] = valley();
    ZSy strategy(&document, examplePlugin("ma_crossover").string() + "|A|Aandelen");
    strategy.SetPeriod("KPN", dateOf(0), dateOf(119));
    ASSERT_EQ(strategy.StrategyParamCount(), 2);
    const std::int32_t slow = signalDays(strategy).at(0);
    strategy.StrategyParams()[0].value = 3;
    strategy.StrategyParams()[1].value = 10;
    const std::int32_t fast = signalDays(strategy).at(0);
    EXPECT_LT(fast, slow);
}

// The crossings as the example found them before: averages in doubles from
// sums over the whole history, every day from the first.
std::vector<std::int32_t> referenceCrossings(const std::vector<std::int32_t>& closes, int shortLength, int longLength,
                                             std::int32_t startDay, std::int32_t endDay)
{
    std::vector<long long> sums{0};
    for (std::int32_t close : closes)
        sums.push_back(sums.back() + close);
    const auto average = [&](int index, int length) {
        return static_cast<double>(sums[std::size_t(index) + 1] - sums[std::size_t(index - length + 1)]) / length;
    };
    std::vector<std::int32_t> days;
    for (int i = longLength; i < int(closes.size()); ++i) {
        const double before = average(i - 1, shortLength) - average(i - 1, longLength);
        const double now = average(i, shortLength) - average(i, longLength);
        if (i >= startDay && i <= endDay && ((before <= 0 && now > 0) || (before >= 0 && now < 0)))
            days.push_back(i);
    }
    return days;
}

TEST(MovingAverageExample, IntegerCrossingsOverThePeriodMatchTheAveragesOfTheWholeHistory)
{
    // A random walk with a close on every day, so that index and day number agree.
    std::vector<std::int32_t> closes;
    ZDaySeries series;
    std::uint32_t seed = 99;
    int close = 5000;
    for (unsigned day = 0; day < 3000; ++day) {
        seed = seed * 1664525u + 1013904223u;
        close = std::max(1, close + static_cast<int>(seed >> 24) % 41 - 20);
        closes.push_back(close);
        series.SetValue(day, close);
    }
    FakeDocument document;
    document.stocks["KPN"] = series;
    ZSy strategy(&document, examplePlugin("ma_crossover").string() + "|A|Aandelen");
    for (const auto& [shortLength, longLength] : {std::pair{10, 40}, std::pair{2, 5}, std::pair{7, 8}, std::pair{50, 200}})
        for (const auto& [startDay, endDay] : {std::pair{0, 2999}, std::pair{1200, 2500}, std::pair{2990, 2999}}) {
            SCOPED_TRACE(testing::Message() << shortLength << "/" << longLength << " " << startDay << ".." << endDay);
            strategy.StrategyParams()[0].value = shortLength;
            strategy.StrategyParams()[1].value = longLength;
            strategy.SetPeriod("KPN", dateOf(0), dateOf(2999));
            std::vector<std::int32_t> days, codes;
            strategy.GetSignals(startDay, endDay, days, codes);
            const std::vector<std::int32_t> expected =
                referenceCrossings(closes, shortLength, longLength, startDay, endDay);
            EXPECT_EQ(days, std::vector<std::int32_t>(expected.begin(),
                                                      expected.begin() + std::min<std::size_t>(expected.size(), 1000)));
            for (std::size_t i = 0; i < days.size() && i < 5; ++i)
                EXPECT_EQ(strategy.GetSignal(dateOf(days[i])), codes[i]);
        }
}

TEST(BreakoutExample, SignalsEachTurnOfTheBreakoutDirection)
{
    FakeDocument document;
    document.stocks["KPN"] = valley();
    for (const auto& [letter, down, up] : {std::tuple{'A', ZSIGNAL_SELL_STOCK, ZSIGNAL_BUY_STOCK},
                                           std::tuple{'O', ZSIGNAL_GO_SHORT, ZSIGNAL_GO_LONG}}) {
        SCOPED_TRACE(letter);
        MessageCapture alerts;
        ZSy strategy(&document, examplePlugin("breakout").string() + "|" + letter + "|");
        ASSERT_TRUE(strategy.IsBound());
        EXPECT_EQ(strategy.GetName(), std::string("Uitbraak-") + letter);
        strategy.SetPeriod("KPN", dateOf(0), dateOf(119));
        std::vector<std::int32_t> codes;
        const std::vector<std::int32_t> days = signalDays(strategy, &codes);
        // Down from the first full low window, up once the rise beats the highest of 20 days.
        EXPECT_EQ(days, (std::vector<std::int32_t>{10, 71}));
        EXPECT_EQ(codes, (std::vector<std::int32_t>{down, up}));
        EXPECT_EQ(strategy.GetSignal(dateOf(71)), up);
        EXPECT_EQ(strategy.GetSignal(dateOf(72)), ZSIGNAL_NOTHING);
        EXPECT_NE(strategy.GetInformation().find("omhoog op dag 71"), std::string::npos);
        EXPECT_TRUE(alerts.texts().empty());
    }
}

} // namespace
