// Dogs of the Dow and its optimiser on small price documents with the clock fixed.
#include "dogs_dow_optimiser.h"
#include "portfolio_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using pricedata_testing::MakeDate;

class DogsDowTest : public ::testing::Test {
protected:
    void SetUp() override { pricedata_testing::InitTestCalendar(); }

    // A stock at 1000 up to the end of 2023 and at close from 2024 on.
    ZStock* AddStock(const std::string& name, int close)
    {
        // The single jump on 1 January 2024 makes the rise over a window across it close / 1000,
        // such as 1.1 for 1100; over other windows the ratio is 1.
        return portfolio_testing::AddDailyStock(doc, name, MakeDate(2023, 6, 1), MakeDate(2024, 12, 31),
                                                [close](ZDate d) { return d < MakeDate(2024, 1, 1) ? 1000 : close; });
    }
    std::vector<std::string> RankedNames(ZDogsDowModel& model)
    {
        // Run comes first because it resolves the names into stocks. The ranking it leaves is then
        // replaced by that of a window across the jump.
        model.Run(ZDogsDowSettings{});
        model.RankStocks(MakeDate(2023, 12, 29), MakeDate(2024, 1, 3));
        std::vector<std::string> names;
        for (const ZDogsDowModel::Ranked& r : model.Ranking())
            names.push_back(r.stock->name);
        return names;
    }

    MessageCapture capture{1};
    CQuorinDoc doc;
};

// The ratios are 1.2 for B and 1.1 for C and A. C comes before A because the model is given C
// first, although the document got A first. ONBEKEND is not in the document and drops out when the
// names are resolved.
TEST_F(DogsDowTest, RankingByRiseKeepsTheChoiceOrderForEqualRises)
{
    AddStock("A", 1100);
    AddStock("B", 1200);
    AddStock("C", 1100);
    AddStock("NUL", 0);  // a close of 0 is neither ranked nor bought
    ZDogsDowModel model(&doc, {"C", "NUL", "A", "ONBEKEND", "B"});
    EXPECT_EQ(RankedNames(model), (std::vector<std::string>{"B", "C", "A"}));
}

TEST_F(DogsDowTest, RankRangeSlidesDownToTheLastRankedStock)
{
    std::vector<std::string> names;
    for (int i = 0; i < 6; ++i) {
        names.push_back(std::string(1, char('A' + i)));
        AddStock(names.back(), 2000 - 100 * i);  // A rises most
    }
    ZDogsDowModel model(&doc, names);
    ZDogsDowSettings settings;
    // Ranks 4 to 8 are 3 to 7 counted from 0. With six stocks the end moves to 5 and the start to
    // 1, so A, the best, is not bought.
    settings.first = 4;
    settings.last = 8;
    model.Run(settings);
    const ZDate date = MakeDate(2024, 1, 3);
    model.RankStocks(MakeDate(2023, 12, 29), date);
    model.BuildBuyList(date);
    std::vector<std::string> bought;
    for (const ZTransaction& t : model.BuyList())
        bought.push_back(t.stock);
    // The buy list is in transaction order, not rank order, so the names are sorted before the
    // comparison.
    std::sort(bought.begin(), bought.end());
    EXPECT_EQ(bought, (std::vector<std::string>{"B", "C", "D", "E", "F"}));
}

TEST_F(DogsDowTest, PositionIsTradedOnlyBeyondTheMinimumDifference)
{
    struct Case {
        int held, target, minPercent;
        bool traded;
    };
    // 100 to 89 is a difference of 11% and passes the 10, and so does 100 to 111 in the other
    // direction. Equal amounts return before the percentage is tested, which is why even -5 gives
    // no trade.
    const Case cases[] = {
        {100, 90, 10, false},  // exactly Min % is kept
        {100, 89, 10, true},   {100, 111, 10, true}, {100, 100, 0, false},
        {100, 100, -5, false},  // never a trade of 0 shares
    };
    for (const Case& c : cases)
        EXPECT_EQ(ZDogsDowModel::NeedsTrade(c.held, c.target, c.minPercent), c.traded)
            << c.held << " -> " << c.target << " at " << c.minPercent << "%";
}

TEST_F(DogsDowTest, SelectionDates)
{
    struct Case {
        const char* what;
        int period, weekday, value;
        ZDate from, next;
    };
    // The second row starts from the shifted date of the first and shows that the shift doesn't
    // carry over. In the quarter row December plus 3 is month 15, so March of the next year.
    const Case cases[] = {
        {"a Saturday 3rd selects Monday the 5th", ZDogsDowSettings::kMonth, 0, 3, MakeDate(2024, 7, 3),
         MakeDate(2024, 8, 5)},
        {"and the next month the 3rd again", ZDogsDowSettings::kMonth, 0, 3, MakeDate(2024, 8, 5),
         MakeDate(2024, 9, 3)},
        {"a Monday with weekday Monday moves a full week", ZDogsDowSettings::kWeek, 0, 1, MakeDate(2024, 9, 2),
         MakeDate(2024, 9, 9)},
        {"a quarter in December goes into the next year", ZDogsDowSettings::kQuarter, 0, 10,
         MakeDate(2024, 12, 10), MakeDate(2025, 3, 10)},
        {"days count calendar days", ZDogsDowSettings::kDays, 0, 10, MakeDate(2024, 9, 2), MakeDate(2024, 9, 12)},
    };
    ZDogsDowModel model(&doc, {});
    for (const Case& c : cases) {
        ZDogsDowSettings settings;
        settings.period = c.period;
        settings.weekday = c.weekday;
        settings.value = c.value;
        // Run is what stores the settings in the model. It also leaves no optimiser point behind,
        // so the period of the settings decides the next date.
        model.Run(settings);
        EXPECT_EQ(model.NextSelectionDate(c.from), c.next) << c.what;
    }
}

TEST_F(DogsDowTest, SettingsChecks)
{
    struct Case {
        const char* what;
        void (*change)(ZDogsDowSettings&);
        ZDogsDowRefusal refusal;
    };
    // Each row changes the defaults just enough to break one rule or touch its limit, so the order
    // of the checks plays no part. The default last is 5, which puts first 6 above it. Periods 1
    // and 4 are kMonth and kDays.
    const Case cases[] = {
        {"defaults", [](ZDogsDowSettings&) {}, ZDogsDowRefusal::kNone},
        {"start 4", [](ZDogsDowSettings& s) { s.start = 4; }, ZDogsDowRefusal::kStartTooSmall},
        {"start 5", [](ZDogsDowSettings& s) { s.start = 5; }, ZDogsDowRefusal::kNone},
        {"min 100", [](ZDogsDowSettings& s) { s.minPercent = 100; }, ZDogsDowRefusal::kNone},
        {"min 101", [](ZDogsDowSettings& s) { s.minPercent = 101; }, ZDogsDowRefusal::kMinOutOfRange},
        {"min -5", [](ZDogsDowSettings& s) { s.minPercent = -5; }, ZDogsDowRefusal::kMinOutOfRange},
        {"first 0", [](ZDogsDowSettings& s) { s.first = 0; }, ZDogsDowRefusal::kFirstBelowOne},
        {"first after last", [](ZDogsDowSettings& s) { s.first = 6; }, ZDogsDowRefusal::kFirstAfterLast},
        {"day 29", [](ZDogsDowSettings& s) { s.period = 1, s.value = 29; }, ZDogsDowRefusal::kDayOfMonth},
        {"days 0", [](ZDogsDowSettings& s) { s.period = 4, s.value = 0; }, ZDogsDowRefusal::kDays},
    };
    for (const Case& c : cases) {
        ZDogsDowSettings settings;
        c.change(settings);
        EXPECT_EQ(CheckSettings(settings), c.refusal) << c.what;
    }
}

TEST_F(DogsDowTest, MonthlyRunBuysTheBestRanks)
{
    AddStock("A", 1100);
    AddStock("B", 1300);
    AddStock("C", 1200);
    ZDogsDowModel model(&doc, {"A", "B", "C"});
    ZDogsDowSettings settings;
    settings.period = ZDogsDowSettings::kMonth;
    settings.first = 1;
    settings.last = 2;
    settings.start = 10000;
    model.Run(settings);
    // The first selection of 2024 (the 1st is no trading day) sells A,
    // bought while all were equal, and buys C beside B.
    std::vector<std::pair<int, std::string>> trades;
    ZListIter<ZTransaction> it(model.Engine()->transactions.get());
    for (const ZTransaction* t = it.First(); t; t = it.Next())
        if (t->date == MakeDate(2024, 1, 2) && t->amount > 0)
            trades.emplace_back(t->action, t->stock);
    std::sort(trades.begin(), trades.end());
    // B is missing because its difference stays within the default 10%: without trading costs, 475
    // shares held against a target of 434 is 8.6%. The expected order relies on kBuyStock being
    // less than kSellStock.
    EXPECT_EQ(trades, (std::vector<std::pair<int, std::string>>{{kBuyStock, "C"}, {kSellStock, "A"}}));
    EXPECT_GT(model.Evaluate(ZDogsDowModel::kProfit), 0);
}

std::vector<ZDogsDowPoint> OptimiserPoints(ZDogsDowOptimiser& optimiser, std::uint32_t seed, int steps,
                                           const ZDogsDowSettings& settings)
{
    std::vector<ZDogsDowPoint> points;
    optimiser.Start(seed, 0);
    for (int i = 0; i < steps; ++i) {
        // Read before Step, which runs this point and then puts the next one in its place.
        points.push_back(optimiser.Current());
        optimiser.Step(settings, ZDogsDowModel::kProfit, 0);
    }
    return points;
}

TEST_F(DogsDowTest, SeededOptimiserRepeatsItsPointsAndItsBest)
{
    AddStock("A", 1100);
    AddStock("B", 900);
    AddStock("C", 1300);
    ZDogsDowModel model(&doc, {"A", "B", "C"});
    ZDogsDowOptimiser optimiser(model);
    ZDogsDowSettings settings;
    settings.start = 10000;
    const std::vector<ZDogsDowPoint> first = OptimiserPoints(optimiser, 42, 40, settings);
    // Copied, since the second Start resets the optimiser's best.
    const ZDogsDowOptimiser::Result best = *optimiser.Best();
    const std::vector<ZDogsDowPoint> second = OptimiserPoints(optimiser, 42, 40, settings);
    EXPECT_EQ(first, second);
    EXPECT_EQ(optimiser.Best()->point, best.point);
    EXPECT_EQ(optimiser.Best()->value, best.value);
    for (const ZDogsDowPoint& p : first) {
        EXPECT_GE(p.days, 5);
        EXPECT_LE(p.days, 299);
        EXPECT_LE(p.first, p.last);
        EXPECT_LT(p.last, 3);
    }
}

TEST_F(DogsDowTest, OptimiserStoresOnlyTheEvaluatedPoints)
{
    // 500 names, most unknown: a cube of every point would hold 75 million cells.
    AddStock("A", 1100);
    // The optimiser counts names, not known stocks, so its ranks go up to 499. With a single
    // ranked stock, BuildBuyList slides a range beyond it down to A.
    std::vector<std::string> names{"A"};
    for (int i = 1; i < 500; ++i)
        names.push_back("X" + std::to_string(i));
    ZDogsDowModel model(&doc, names);
    ZDogsDowOptimiser optimiser(model);
    ASSERT_TRUE(optimiser.Start(7, 0));
    for (int i = 0; i < 20; ++i)
        optimiser.Step(ZDogsDowSettings{}, ZDogsDowModel::kProfit, 0);
    EXPECT_EQ(optimiser.StepCount(), 20);
    EXPECT_GE(optimiser.EvaluatedCount(), 1u);
    // Fewer than 20 are possible, as a point that is run again overwrites its own result.
    EXPECT_LE(optimiser.EvaluatedCount(), 20u);
}

TEST_F(DogsDowTest, MinimumStocksWiderThanTheNamesCoversThemAll)
{
    AddStock("A", 1100);
    AddStock("B", 900);
    ZDogsDowModel model(&doc, {"A", "B"});
    ZDogsDowOptimiser optimiser(model);
    // Widen makes a range 5 long, pulls its end back to 1 and raises the start from -3 to 0. Each
    // point then covers both names and only the days vary.
    optimiser.Start(3, 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(optimiser.Current().first, 0);
        EXPECT_EQ(optimiser.Current().last, 1);
        optimiser.Step(ZDogsDowSettings{}, ZDogsDowModel::kProfit, 5);
    }
}

TEST_F(DogsDowTest, StableMaximumNeedsPositiveNeighboursAndANonZeroCentre)
{
    struct Case {
        const char* what;
        int closeA, closeB;
        bool stableFound;
    };
    // A profit of 0 passes the test for negative neighbours, so in the flat row it is the score,
    // which has to exceed 0, that turns the centre down.
    const Case cases[] = {
        {"flat prices: every point earns 0, no centre is stable", 1000, 1000, false},
        {"rising prices: a stable maximum turns up", 1500, 1300, true},
    };
    for (const Case& c : cases) {
        // A document per row keeps the A and B of one row apart from those of the other.
        CQuorinDoc prices;
        for (const auto& [name, close] : {std::pair{"A", c.closeA}, std::pair{"B", c.closeB}})
            portfolio_testing::AddDailyStock(prices, name, MakeDate(2020, 1, 1), MakeDate(2024, 12, 31),
                                             [close = close](ZDate d) { return d < MakeDate(2023, 1, 1) ? 1000 : close; });
        ZDogsDowModel model(&prices, {"A", "B"});
        ZDogsDowOptimiser optimiser(model);
        optimiser.Start(5, 0);
        ZDogsDowSettings settings;
        settings.start = 100000;
        // Stops at the first stable maximum; the flat row is expected to use up all 300 steps.
        for (int i = 0; i < 300 && !optimiser.Stable(); ++i)
            optimiser.Step(settings, ZDogsDowModel::kProfit, 0);
        EXPECT_EQ(optimiser.Stable().has_value(), c.stableFound) << c.what;
        if (optimiser.Stable()) {
            EXPECT_GT(optimiser.Stable()->value, 0);
            // The lowest value starts at the centre's own and can only fall from there, so the
            // stability is at most 100.
            EXPECT_LE(optimiser.Stable()->stability, 100.0);
        }
    }
}

TEST_F(DogsDowTest, OptimiserWithoutNamesDoesNotStart)
{
    ZDogsDowModel model(&doc, {});
    ZDogsDowOptimiser optimiser(model);
    // Start returns on a name count of 0 before it draws a point, where a rank modulo 0 would be
    // undefined.
    EXPECT_FALSE(optimiser.Start(1, 0));
}

}  // namespace
