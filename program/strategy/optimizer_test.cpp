/*
 * Checks the parameter search and its result table. The fixture builds a strategy from a letter
 * and a parameter script, attaches an empty table and can replace the random source with a fixed
 * list of draws, so that a test can predict each value by hand. Tests that step from the best row
 * store a row first, because StepParameter reloads the parameters from row 0. The two table tests
 * at the end need no strategy: they compare the table's lookup with a plain list of the same
 * combinations.
 */
#include "engine_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <random>
#include <set>

namespace {

class Optimizer : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        AddStock("KPN", MakeDate(2000, 6, 1), MakeDate(2001, 6, 29), [](ZDate d) { return 1000 + d.Day(); });
    }

    // The optimiser draws these values in order.
    void Script(ZStrategy& strategy, std::deque<int> values)
    {
        // Kept in the fixture because the lambda reads it through this on later draws; a second
        // call replaces what is left.
        m_values = std::move(values);
        strategy.SetRandomSource([this] {
            EXPECT_FALSE(m_values.empty()) << "more draws than scripted";
            // The failed expectation does not stop the test, so 0 is returned here instead of
            // reading the front of an empty deque.
            if (m_values.empty())
                return 0;
            const int value = m_values.front();
            m_values.pop_front();
            return value;
        });
    }

    std::unique_ptr<ZSy> Ready(char letter, const std::string& script)
    {
        auto strategy = Scripted(letter, script);
        strategy->SetEvaluation(0, 500.0, 1000, 60, 1);
        strategy->SelectStock("KPN", MakeDate(2001, 6, 29));
        // Attached here so that tests can store rows or read ResultTable() before the first
        // OptimizeStep.
        strategy->AttachResultTable();
        return strategy;
    }

private:
    std::deque<int> m_values;
};

TEST_F(Optimizer, StrategyWithoutParametersEndsAfterOneRow)
{
    auto strategy = Ready('A', "");
    std::string line;
    EXPECT_EQ(strategy->OptimizeStep(&line), 0);
    EXPECT_EQ(line, "     0");
    // The empty combination is already stored, so all twenty attempts of mode 0 find it tried and
    // the run ends.
    EXPECT_EQ(strategy->OptimizeStep(&line), 1);
    EXPECT_EQ(strategy->ResultTable()->RowsInUse(), 1);
}

TEST_F(Optimizer, StepLinePrintsEvaluationThenMoneyThenStrategyValues)
{
    auto strategy = Ready('S', "p=7,1,9,1,0");
    Script(*strategy, {0, 0, 0, 0, 0, 0});  // mode 0; every parameter at its lower bound
    std::string line;
    EXPECT_EQ(strategy->OptimizeStep(&line), 0);
    EXPECT_EQ(line, "     0      10      10      10      10       1");
    // Column 0 is the evaluation and columns 1 to 4 are the money values, which puts the strategy
    // parameter in column 5.
    EXPECT_EQ(strategy->ResultTable()->Row(0)[5], 1);
}

TEST_F(Optimizer, AdditiveStepMovesOneWayForAllTries)
{
    // Money parameter 0: value 50, bounds 10 to 200, step 5.
    struct Case {
        std::deque<int> draws;  // direction, then the multiple of each try
        int expected;
    };
    // An odd first draw goes up and an even one down; the second gives draw % 5 + 1 steps. So {1,
    // 2} is 50 + 3 * 5 = 65 and {2, 4} is 50 - 5 * 5 = 25.
    const Case cases[] = {{{1, 2}, 65}, {{3, 4}, 75}, {{0, 0}, 45}, {{2, 4}, 25}};
    for (const Case& c : cases) {
        auto strategy = Ready('S', "");
        strategy->StoreResultRow(0);  // every value 50
        Script(*strategy, c.draws);
        EXPECT_EQ(strategy->StepParameter(&strategy->MoneyParams()[0]), 1);
        EXPECT_EQ(strategy->MoneyParams()[0].value, c.expected);
    }
}

TEST_F(Optimizer, FibonacciStepMovesOverTheFactors)
{
    struct Case {
        int start;
        std::deque<int> draws;
        int expected;
    };
    // Step -10 makes 30 the factor 3 at index 2. Draws {1, 1} go up two places to factor 8, which
    // is 80, and {0, 1} go down two places to factor 1, which is 10.
    const Case cases[] = {
        {30, {1, 0}, 50}, {30, {1, 1}, 80}, {30, {0, 0}, 20}, {30, {0, 1}, 10},
        // 35 is no multiple of a factor: index 0 is used, and clamped downwards.
        {35, {1, 0}, 20}, {35, {1, 1}, 30}, {35, {0, 1}, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        auto strategy = Ready('A', "p=" + std::to_string(c.start) + ",10,210,-10,0");
        // The start value must be in row 0, as StepParameter loads it from there before moving.
        strategy->StoreResultRow(0);
        Script(*strategy, c.draws);
        EXPECT_EQ(strategy->StepParameter(&strategy->StrategyParams()[0]), 1);
        EXPECT_EQ(strategy->StrategyParams()[0].value, c.expected);
    }
}

TEST_F(Optimizer, StepOutsideTheBoundsIsALostTry)
{
    auto strategy = Ready('A', "p=200,10,210,5,0");
    strategy->StoreResultRow(0);
    // Up by 25 passes 210 and is lost; the next try goes up by 5.
    Script(*strategy, {1, 4, 0});
    // Three draws are enough because the direction is drawn once, and the second try counts from
    // 200 again, not from 225.
    EXPECT_EQ(strategy->StepParameter(&strategy->StrategyParams()[0]), 1);
    EXPECT_EQ(strategy->StrategyParams()[0].value, 205);
}

TEST_F(Optimizer, BestRowIsRowZeroWithTiesDecidedByTheParameters)
{
    struct Case {
        int lowestBest;
        int expectedBest;
    };
    for (const Case c : {Case{1, 20}, Case{0, 30}}) {
        // The fields are value, lower bound, upper bound, step and the lowestBest flag. Both tied
        // rows have 5 in the second parameter, so the first one decides.
        auto strategy = Ready('A', "p=30,10,210,-10," + std::to_string(c.lowestBest) + ";p=5,1,9,1,0");
        strategy->StoreResultRow(100);
        strategy->StrategyParams()[0].value = 20;
        strategy->StoreResultRow(100);
        // A repeated combination is still appended: StoreResultRow does not look for duplicates,
        // which is why four rows are expected below.
        strategy->StoreResultRow(90);
        EXPECT_EQ(strategy->ResultTable()->Row(0)[1], c.expectedBest);
        EXPECT_EQ(strategy->ResultTable()->Row(0)[0], 100);
        strategy->StoreResultRow(101);
        EXPECT_EQ(strategy->ResultTable()->Row(0)[0], 101);
        EXPECT_EQ(strategy->ResultTable()->RowsInUse(), 4);
    }
}

TEST_F(Optimizer, TableHoldsAThousandRows)
{
    auto strategy = Ready('A', "p=0,0,5000,1,0");
    for (int i = 0; i < StrategyResultTable::kRows; ++i) {
        strategy->StrategyParams()[0].value = i;
        // Evaluations run from 0 to 6, so the best row must show 6 at the end, while the 1000
        // offered to the full table must leave no trace.
        ASSERT_EQ(strategy->StoreResultRow(i % 7), 0);
    }
    strategy->StrategyParams()[0].value = 4000;
    EXPECT_EQ(strategy->StoreResultRow(1000), 1);
    EXPECT_EQ(strategy->ResultTable()->RowsInUse(), 1000);
    EXPECT_EQ(strategy->ResultTable()->Row(0)[0], 6);
    // 4000 was refused by the full table and so counts as untried, unlike 999 from the last stored
    // row.
    EXPECT_EQ(strategy->IsTried(), 0);
    strategy->StrategyParams()[0].value = 999;
    EXPECT_EQ(strategy->IsTried(), 1);
    // A full table ends the run.
    EXPECT_EQ(strategy->OptimizeStep(nullptr), 1);
}

TEST_F(Optimizer, ParameterThatCannotBeDrawnIsReportedBeforeTheRun)
{
    // The first script has step 0, the second a lower bound of 10 above its upper bound of 1. The
    // valid parameter in front makes the faulty one the second, which the alert must name.
    for (const char* script : {"p=5,1,10,0,0", "p=5,10,1,1,0"}) {
        SCOPED_TRACE(script);
        auto strategy = Ready('A', std::string("p=3,1,9,1,0;") + script);
        alerts.clear();
        EXPECT_EQ(strategy->OptimizeStep(nullptr), 1);
        ASSERT_EQ(alerts.texts().size(), 1u);
        EXPECT_NE(alerts.texts()[0].find("\"P2\""), std::string::npos) << alerts.texts()[0];
        EXPECT_EQ(strategy->ResultTable()->RowsInUse(), 0);
    }
}

TEST_F(Optimizer, RunStoresOnlyDistinctCombinationsOnTheGrid)
{
    // Values 1..3 by 1 and 10, 20, 30 (the multiples 50 and beyond are lowered to 30):
    // nine combinations, after which every candidate is tried.
    const std::set<int> firsts{1, 2, 3}, seconds{10, 20, 30};
    for (unsigned seed : {1u, 7u, 42u}) {
        SCOPED_TRACE(seed);
        auto strategy = Ready('A', "p=1,1,3,1,0;p=10,10,30,-10,1");
        // This test keeps the default source, which is std::rand, so srand fixes the sequence.
        // That sequence differs between C libraries, so the step count is checked against limits.
        std::srand(seed);
        int steps = 0;
        while (strategy->OptimizeStep(nullptr) == 0)
            ++steps;
        EXPECT_GE(steps, 1);
        EXPECT_LE(steps, 9);
        std::set<std::pair<int, int>> seen;
        for (int row = 0; row < strategy->ResultTable()->RowsInUse(); ++row) {
            const auto values = strategy->ResultTable()->Row(row);
            EXPECT_TRUE(firsts.count(values[1]) && seconds.count(values[2])) << values[1] << " " << values[2];
            seen.emplace(values[1], values[2]);
        }
        // Each successful step stored one row, so equal counts mean that no combination was stored
        // twice.
        EXPECT_EQ(int(seen.size()), steps);
    }
}

// The index beside the rows answers as a scan of the rows in use and the
// reserved candidates would, through appends (duplicates too), swaps with the
// best row, reservations, releases and resets.
TEST(StrategyResultTableIndex, AgreesWithAScanOfTheRowsInUseAndTheReserved)
{
    StrategyResultTable table(3);
    std::mt19937 random(5);
    std::vector<std::vector<std::int32_t>> reserved;
    const auto draw = [&](std::span<std::int32_t> values) {
        for (std::int32_t& value : values)
            value = std::int32_t(random() % 4) - 1;  // few values: many repeats
    };
    const auto scanned = [&] {
        const std::span<std::int32_t> candidate = table.Candidate();
        // subspan(1) leaves out the evaluation, which plays no part in whether a combination was
        // tried.
        for (int row = 0; row < table.RowsInUse(); ++row)
            if (std::ranges::equal(table.Row(row).subspan(1), candidate))
                return true;
        return std::ranges::any_of(reserved, [&](const auto& values) { return std::ranges::equal(values, candidate); });
    };
    for (int change = 0; change < 5000; ++change) {
        draw(table.Candidate());
        ASSERT_EQ(table.Tried(), scanned()) << "change " << change;
        const unsigned kind = random() % 100;
        if (kind == 0) {
            // The new count may be anything from 0 to the present one. The model drops its
            // reservations too, so the table is expected to forget them on this call.
            table.SetRowsInUse(int(random() % unsigned(table.RowsInUse() + 1)));
            reserved.clear();
        } else if (kind < 8 && reserved.size() < 20) {
            table.Reserve(table.Candidate());
            reserved.emplace_back(table.Candidate().begin(), table.Candidate().end());
        } else if (kind < 16 && !reserved.empty()) {
            // With 20 reservations held, a draw meant to reserve falls through to this branch and
            // releases one instead.
            const auto released = reserved.begin() + std::ptrdiff_t(random() % reserved.size());
            table.Release(*released);
            reserved.erase(released);
        } else if (!table.IsFull()) {
            const int row = table.AppendCandidate(change);
            // Checked before the swap below, which moves the new row to index 0.
            ASSERT_TRUE(std::ranges::equal(table.Row(row).subspan(1), table.Candidate()));
            ASSERT_EQ(table.Row(row)[0], change);
            if (kind < 30)
                table.SwapRows(row, 0);
        }
    }
}

// A full reserved index, a candidate reserved twice among them: releases in
// any order leave every other reserved candidate found and no released one.
TEST(StrategyResultTableIndex, ReleasesFromAFullReservedIndexKeepTheRestFound)
{
    constexpr std::int32_t kValues = 24;
    StrategyResultTable table(2);
    std::mt19937 random(7);
    std::vector<std::vector<std::int32_t>> reserved;
    for (int i = 0; i < StrategyResultTable::kMaxReserved; ++i) {
        reserved.push_back({std::int32_t(random() % kValues), std::int32_t(random() % kValues)});
        // No row is ever appended here, so Tried() can answer from the reserved candidates alone.
        table.Reserve(reserved.back());
    }
    std::ranges::shuffle(reserved, random);
    while (!reserved.empty()) {
        table.Release(reserved.back());
        reserved.pop_back();
        for (std::int32_t a = 0; a < kValues; ++a)
            for (std::int32_t b = 0; b < kValues; ++b) {
                table.Candidate()[0] = a;
                table.Candidate()[1] = b;
                // A combination reserved twice must still be found after one release, and the list
                // models this by keeping its second copy.
                const bool held = std::ranges::find(reserved, std::vector{a, b}) != reserved.end();
                ASSERT_EQ(table.Tried(), held) << a << ' ' << b << " with " << reserved.size() << " reserved";
            }
    }
}

} // namespace
