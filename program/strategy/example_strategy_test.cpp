/*
 * Tests two example plug-ins, a moving-average crossover and a breakout, through ZSy on made-up
 * closes held in a FakeDocument. One series is a plain valley whose turns can be worked out by
 * hand; the others are random walks from fixed seeds, the same on every run. Expected signals come
 * from known days, from a separate calculation with running sums, or from the plug-in's own
 * single-day call, which the walk over a whole period has to match. Each test sets a period before
 * it asks for signals.
 */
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
    // The closes run from 5000 on day 0 to 3820 on day 59, reach the bottom of 3800 on day 60 and
    // end at 4980 on day 119.
    ZDaySeries closes;
    for (unsigned day = 0; day < 120; ++day)
        closes.SetValue(day, day < 60 ? 5000 - 20 * static_cast<int>(day) : 3800 + 20 * static_cast<int>(day - 60));
    return closes;
}

std::vector<std::int32_t> signalDays(ZSy& strategy, std::vector<std::int32_t>* codes = nullptr)
{
    // The codes go into a local list when the caller does not ask for them.
    std::vector<std::int32_t> days, found;
    strategy.GetSignals(0, 119, days, codes ? *codes : found);
    return days;
}

TEST(MovingAverageExample, BuysWhenTheShortAverageCrossesUpwards)
{
    FakeDocument document;
    document.stocks["KPN"] = valley();
    // The same crossing is expected under both specifications; just the code differs, a share
    // purchase for one and a long option position for the other.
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
        // The averages trail the closes, so they can cross upwards only after the turn on day 60.
        EXPECT_GT(days[0], 60);
        EXPECT_EQ(strategy.GetSignal(dateOf(days[0])), expected);
        // A crossing is a signal on its own day and not on the days after it, although the short
        // average stays above.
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
    // Written straight into the plug-in's parameter array, without binding again or setting the
    // period anew; the next GetSignals has to pick the values up. Averages over 3 and 10 days
    // follow the turn sooner than the defaults, hence the earlier first signal.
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
    // sums[k] is the total of the first k closes, so an average needs one subtraction. For index 4
    // and length 3 it takes sums[5] - sums[2], which leaves closes 2, 3 and 4.
    std::vector<long long> sums{0};
    for (std::int32_t close : closes)
        sums.push_back(sums.back() + close);
    const auto average = [&](int index, int length) {
        return static_cast<double>(sums[std::size_t(index) + 1] - sums[std::size_t(index - length + 1)]) / length;
    };
    std::vector<std::int32_t> days;
    // The average of the day before needs longLength closes up to i - 1, so i = longLength is the
    // first index that has them.
    for (int i = longLength; i < int(closes.size()); ++i) {
        const double before = average(i - 1, shortLength) - average(i - 1, longLength);
        const double now = average(i, shortLength) - average(i, longLength);
        // Averages that were equal the day before count for either side, so a move away from
        // equality is a crossing too. Equality today is not.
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
        // The top byte, 0 to 255, taken modulo 41 and less 20 gives a step from -20 to 20. The
        // lower bound of 1 keeps the close positive.
        close = std::max(1, close + static_cast<int>(seed >> 24) % 41 - 20);
        closes.push_back(close);
        series.SetValue(day, close);
    }
    FakeDocument document;
    document.stocks["KPN"] = series;
    ZSy strategy(&document, examplePlugin("ma_crossover").string() + "|A|Aandelen");
    // The pairs include neighbouring lengths, 7 and 8, and the periods include one of just the
    // last ten days, for which the averages need closes from before the period.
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
            // The plug-in's list ends at 1000 signals, so the expected days are cut to their first
            // 1000.
            EXPECT_EQ(days, std::vector<std::int32_t>(expected.begin(),
                                                      expected.begin() + std::min<std::size_t>(expected.size(), 1000)));
            for (std::size_t i = 0; i < days.size() && i < 5; ++i)
                EXPECT_EQ(strategy.GetSignal(dateOf(days[i])), codes[i]);
        }
}

// A random walk over `days` calendar days with a close on about four days
// in five, so that day numbers and indices part.
ZDaySeries randomCloses(std::uint32_t seed, unsigned days)
{
    ZDaySeries closes;
    int close = 5000;
    for (unsigned day = 0; day < days; ++day) {
        seed = seed * 1664525u + 1013904223u;
        // The seed has already moved on, so a day without a close does not hold up the sequence.
        if ((seed >> 8) % 5 == 0)
            continue;
        close = std::max(1, close + static_cast<int>(seed >> 24) % 61 - 30);
        closes.SetValue(day, close);
    }
    return closes;
}

// The period's signals asked day by day, as the host's single-day call sees
// them, as many as the list holds; returns how many there are.
std::size_t expectSignalsAsDayByDay(ZSy& strategy, std::int32_t startDay, std::int32_t endDay)
{
    std::vector<std::int32_t> expectedDays, expectedCodes;
    for (std::int32_t day = startDay; day <= endDay; ++day)
        if (const std::int32_t code = strategy.GetSignal(dateOf(day)); code != ZSIGNAL_NOTHING) {
            expectedDays.push_back(day);
            expectedCodes.push_back(code);
        }
    // The single-day calls know no limit, so their signals are cut to what the list can hold
    // before the two are compared.
    const std::size_t listed = std::min<std::size_t>(expectedDays.size(), ZStrategy::kSignalCapacity);
    expectedDays.resize(listed);
    expectedCodes.resize(listed);
    std::vector<std::int32_t> days, codes;
    strategy.GetSignals(startDay, endDay, days, codes);
    EXPECT_EQ(days, expectedDays);
    EXPECT_EQ(codes, expectedCodes);
    return expectedDays.size();
}

// The period's walk and the single-day call agree for random closes,
// parameters (the degenerate ones included) and periods, and on a full list.
TEST(ExampleSignals, PeriodWalkMatchesTheSingleDayCall)
{
    struct Case {
        const char* plugin;
        const char* descriptor;
        unsigned days;
    };
    for (const Case& example : {Case{"ma_crossover", "|A|Aandelen", 6000}, Case{"ma_crossover", "|O|Opties", 6000},
                                Case{"breakout", "|A|", 2000}, Case{"breakout", "|O|", 2000}}) {
        FakeDocument document;
        document.stocks["KPN"] = randomCloses(7, example.days);
        ZSy strategy(&document, examplePlugin(example.plugin).string() + example.descriptor);
        ASSERT_TRUE(strategy.IsBound());
        std::uint32_t seed = 2026;
        const auto next = [&seed](int below) {
            seed = seed * 1664525u + 1013904223u;
            // Gives 0 to below - 1. The lowest eight bits are dropped because the low bits of such
            // a generator repeat after a short cycle.
            return static_cast<int>((seed >> 8) % static_cast<std::uint32_t>(below));
        };
        const int last = static_cast<int>(example.days) - 1;
        std::size_t signals = 0;
        for (int round = 0; round < 40; ++round) {
            // From -1 up, so that lengths below 1 and a long one not above the short one come up.
            const int first = next(3) - 1;
            // Round 0 fixes the lengths at 1 and 2 over the whole series. In later rounds first is
            // -1, 0 or 1, so the first parameter runs from -1 to 30 and the second from -1 to 60.
            strategy.StrategyParams()[0].value = round == 0 ? 1 : first + next(30);
            strategy.StrategyParams()[1].value = round == 0 ? 2 : first + next(60);
            // Every third round starts on day 0, where there is no earlier history to draw on.
            const int startDay = round % 3 == 0 ? 0 : next(last);
            // Added to the start and capped at the last day, so the end never comes before the
            // start.
            const int endDay = round == 0 ? last : std::min(last, startDay + next(last));
            SCOPED_TRACE(testing::Message() << example.plugin << example.descriptor << " "
                                            << strategy.StrategyParams()[0].value << "/"
                                            << strategy.StrategyParams()[1].value << " " << startDay << ".."
                                            << endDay);
            strategy.SetPeriod("KPN", dateOf(0), dateOf(last));
            signals += expectSignalsAsDayByDay(strategy, startDay, endDay);
            // Short periods, on which the walk's start counts most.
            for (int period = 0; period < 20; ++period) {
                const int shortStart = next(last);
                signals += expectSignalsAsDayByDay(strategy, shortStart, std::min(last, shortStart + 20));
            }
        }
        // Two empty lists would agree as well, so the test also asks for a fair number of signals.
        EXPECT_GT(signals, 20u) << example.plugin << example.descriptor;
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
        // On day 70 the close of 4000 only equals that of day 50, the highest of the 20 days
        // before. On day 71 the close is 4020 and the highest of days 51 to 70 is 4000, so the
        // direction turns up there.
        const std::vector<std::int32_t> days = signalDays(strategy, &codes);
        // Down from the first full low window, up once the rise beats the highest of 20 days.
        EXPECT_EQ(days, (std::vector<std::int32_t>{10, 71}));
        EXPECT_EQ(codes, (std::vector<std::int32_t>{down, up}));
        EXPECT_EQ(strategy.GetSignal(dateOf(71)), up);
        // Day 72 closes higher still, at 4040, but the direction is already up, so there is no
        // second signal.
        EXPECT_EQ(strategy.GetSignal(dateOf(72)), ZSIGNAL_NOTHING);
        EXPECT_NE(strategy.GetInformation().find("omhoog op dag 71"), std::string::npos);
        EXPECT_TRUE(alerts.texts().empty());
    }
}

} // namespace
