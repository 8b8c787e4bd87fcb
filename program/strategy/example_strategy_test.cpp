#include "strategy_test_support.h"
#include "sy_binding.h"

#include <gtest/gtest.h>

#include <tuple>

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
