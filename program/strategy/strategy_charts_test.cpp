/*
 * Runs scripted strategies on one made-up stock and checks what they draw on a recording chart.
 * The signal chart is compared point by point; the consistency chart is drawn with a host that
 * answers the deposit question and can ask to stop. That host is installed globally, so the
 * previous one has to be put back before the test ends.
 */
#include "engine_test_support.h"
#include "recording_chart.h"
#include "strategy_host.h"

#include <gtest/gtest.h>

namespace {

using quorin::testing::RecordingChart;

class Charts : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // The price in cents follows from the day of the month, so expected values can be worked
        // out by hand: 5 March gives 1050, or 10.50.
        AddStock("KPN", MakeDate(2001, 1, 1), MakeDate(2001, 3, 30), [](ZDate d) { return 1000 + 10 * d.Day(); });
    }
};

TEST_F(Charts, SignalChartMarksEachSignalDayInItsColour)
{
    auto strategy = Scripted('A', Signal(MakeDate(2001, 3, 5), ZSIGNAL_BUY_STOCK) +
                                      Signal(MakeDate(2001, 3, 12), ZSIGNAL_GO_SHORT));
    // The 30 sets the length of the period in days: 30 March less 30 is 28 February, the first
    // point below.
    strategy->SetEvaluation(0, 500.0, 1000, 30, 1);
    strategy->SelectStock("KPN", MakeDate(2001, 3, 30));
    RecordingChart chart;
    strategy->DrawSignalChart(&chart);
    EXPECT_EQ(chart.titles[0], "Datum");
    EXPECT_EQ(chart.titles[1], "Waarde");
    EXPECT_EQ(chart.base.size(), 23u);  // 28 February and the 22 trading days of March
    ASSERT_EQ(chart.points.size(), 2u);
    const auto& mark = chart.points.at("20010305");
    ASSERT_EQ(mark.size(), 2u);
    EXPECT_DOUBLE_EQ(mark[0].second, 10.5 * 0.98);
    EXPECT_DOUBLE_EQ(mark[1].second, 10.5 * 1.02);
    EXPECT_EQ(chart.colours.at("20010305"), 0x00ff00u);
    EXPECT_EQ(chart.colours.at("20010312"), 0x0000ffu);  // red
}

// Counts the progress steps and stops after a number of them.
class StoppingHost : public ZStrategyHost {
public:
    std::optional<ZDepositAnswer> AskDeposit(int, double, int) override
    {
        ++asked;
        return ZDepositAnswer{1000, 250};
    }
    // Steps are counted from 1, so the initial stopAfter of 0 is never met and the run goes on to
    // its end.
    bool StepProgress(std::size_t, std::size_t) override { return ++steps == stopAfter; }
    int asked = 0;
    int steps = 0;
    int stopAfter = 0;
};

TEST_F(Charts, ConsistencyChartHasAPointPerEndDateAndStopsOnRequest)
{
    StoppingHost host;
    ZStrategyHost* previous = SetStrategyHost(&host);
    auto strategy = Scripted('A', Signal(MakeDate(2001, 3, 1), ZSIGNAL_BUY_STOCK));
    strategy->SetEvaluation(0, 500.0, 1000, 10, 1);
    strategy->SelectStock("KPN", MakeDate(2001, 3, 30));
    RecordingChart chart;
    strategy->DrawConsistencyChart(&chart);
    EXPECT_EQ(host.asked, 1) << "the first run asks for the deposit";
    EXPECT_EQ(host.steps, 10);  // 20 March to 30 March
    // Every calendar day from 20 to 30 March gives a point, the weekend of 24 and 25 March
    // included.
    EXPECT_EQ(chart.base.size(), 11u);
    EXPECT_EQ(chart.base.front().first, MakeDate(2001, 3, 20).GetDayNumber());
    EXPECT_EQ(strategy->EndDate(), MakeDate(2001, 3, 30));

    // The step count runs on from 10, so the stop comes at the third step of the second drawing.
    // Three dates have been evaluated by then, and the first drawing's points are gone.
    host.stopAfter = host.steps + 3;
    strategy->DrawConsistencyChart(&chart);
    EXPECT_EQ(chart.base.size(), 3u);
    EXPECT_EQ(strategy->EndDate(), MakeDate(2001, 3, 30));
    // The host is a local object; left installed, it would be a dangling pointer.
    SetStrategyHost(previous);
}

} // namespace
