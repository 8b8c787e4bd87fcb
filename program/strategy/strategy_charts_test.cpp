#include "chartserv_interfaces.h"
#include "engine_test_support.h"
#include "strategy_host.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// Keeps what the engine draws.
class RecordingChart : public IChartservChart {
public:
    HRESULT QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
    ULONG AddRef() override { return 1; }
    ULONG Release() override { return 1; }
    HRESULT Create(QWidget*, UINT, int, int, const char*, QWidget**) override { return S_OK; }
    HRESULT AddPoint(const char* series, double x, double y, int) override
    {
        points[series].emplace_back(x, y);
        return S_OK;
    }
    HRESULT AddBasePoint(double x, double y) override
    {
        base.emplace_back(x, y);
        return S_OK;
    }
    HRESULT AddBar(double, double, double, double, COLORREF, int) override { return S_OK; }
    HRESULT Clear() override
    {
        ++clears;
        base.clear();
        points.clear();
        return S_OK;
    }
    HRESULT SetOptions(BOOL, BOOL, BOOL, BOOL) override { return S_OK; }
    HRESULT SetFont(const std::string&) override { return S_OK; }
    HRESULT SetAxisTitle(int axis, const char* title, int) override
    {
        titles[axis] = title;
        return S_OK;
    }
    HRESULT SetAxisDates(int, BOOL) override { return S_OK; }
    HRESULT SetAxisColors(int, COLORREF, COLORREF) override { return S_OK; }
    HRESULT SetSeriesColor(const char* series, COLORREF colour, int) override
    {
        colours[series] = colour;
        return S_OK;
    }
    HRESULT InsertMenuItem(UINT, std::uintptr_t, const char*) override { return S_OK; }
    HRESULT RemoveMenuItem(int) override { return S_OK; }
    HRESULT SetPaneCount(int) override { return S_OK; }
    HRESULT SaveBitmap(const char*, int*, int*, BOOL) override { return S_OK; }
    HRESULT SetBackColor(COLORREF, int) override { return S_OK; }

    int clears = 0;
    std::vector<std::pair<double, double>> base;
    std::map<std::string, std::vector<std::pair<double, double>>> points;
    std::map<std::string, COLORREF> colours;
    std::map<int, std::string> titles;
};

class Charts : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        AddStock("KPN", MakeDate(2001, 1, 1), MakeDate(2001, 3, 30), [](ZDate d) { return 1000 + 10 * d.Day(); });
    }
};

TEST_F(Charts, SignalChartMarksEachSignalDayInItsColour)
{
    auto strategy = Scripted('A', Signal(MakeDate(2001, 3, 5), ZSIGNAL_BUY_STOCK) +
                                      Signal(MakeDate(2001, 3, 12), ZSIGNAL_GO_SHORT));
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
    EXPECT_EQ(chart.base.size(), 11u);
    EXPECT_EQ(chart.base.front().first, MakeDate(2001, 3, 20).GetDayNumber());
    EXPECT_EQ(strategy->EndDate(), MakeDate(2001, 3, 30));

    host.stopAfter = host.steps + 3;
    strategy->DrawConsistencyChart(&chart);
    EXPECT_EQ(chart.base.size(), 3u);
    EXPECT_EQ(strategy->EndDate(), MakeDate(2001, 3, 30));
    SetStrategyHost(previous);
}

} // namespace
