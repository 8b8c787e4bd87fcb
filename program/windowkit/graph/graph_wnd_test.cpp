/*
 * Checks the chart hosts in two groups. The label tests call FormatLabel directly on hosts without
 * a chart, needing only the calendar. The hosting tests create charts inside a view and follow
 * failure, command posting and destruction; those that need the real component register its
 * library first.
 */
#include "graph_wnd.h"

#include "com_runtime.h"
#include "date.h"
#include "message_box.h"
#include "test_support.h"
#include "view.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>

namespace {

constexpr int kHorizontal = 0;
constexpr int kVertical = 1;

class GraphLabels : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ZCalendar::Init(); }
};

TEST_F(GraphLabels, MainChartShowsTwoDecimalsAndDayNumbersAsDates)
{
    ZGraphMain chart;
    EXPECT_EQ(chart.FormatLabel(0, kVertical, 12.345), "12.35");
    // 3.4 rounds to day 3, and day 0 of the calendar is 1 March 1996, so the label is 4 March.
    EXPECT_EQ(chart.FormatLabel(0, kHorizontal, 3.4), "19960304");
    EXPECT_EQ(chart.FormatLabel(0, kHorizontal, -0.4), "19960301");
    // -3 becomes -2 after rounding, still before day 0; 1e9 fits an int but lies past the last
    // day.
    EXPECT_EQ(chart.FormatLabel(0, kHorizontal, -3), " ");
    EXPECT_EQ(chart.FormatLabel(0, kHorizontal, 1e9), " ");
    chart.dateAxis = 0;
    EXPECT_EQ(chart.FormatLabel(0, kHorizontal, 3.4), "3.40");
}

TEST_F(GraphLabels, CountChartAndBaseHost)
{
    ZGraphCount count;
    EXPECT_EQ(count.FormatLabel(0, kHorizontal, 2.5), "3");
    EXPECT_EQ(count.FormatLabel(0, kVertical, 2.5), "2.50");

    ZGraphWnd plain;
    // 3.25 is exact in binary, so printf meets a true tie and rounds to the even digit.
    EXPECT_EQ(plain.FormatLabel(0, kVertical, 3.25), "  3.2");
    EXPECT_EQ(plain.FormatLabel(0, kHorizontal, 38353.0), "01Jan");  // 2005-01-01
}

// A view that records the commands routed to it.
class CommandView : public CView {
public:
    CommandView()
    {
        MapCommand(32773, [this] { commands.push_back(32773); });
    }
    std::vector<unsigned> commands;
};

class GraphHost : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ZCalendar::Init(); }
    // Called by the tests that need the component rather than in SetUpTestSuite, because one test
    // needs the class to be unregistered.
    static void registerChart()
    {
        std::string error;
        ASSERT_EQ(RegisterServerLibrary(quorin::testing::binDir() / "libChartserv.so", &error), S_OK) << error;
    }
};

TEST_F(GraphHost, WithoutTheComponentTheHostHasNoChart)
{
    MessageCapture messages;
    CommandView view;
    ZGraphMain chart;
    EXPECT_TRUE(FAILED(chart.Create(&view, ZGraphWnd::kChartId, ZGraphWnd::CurrentLanguage(), 1)));
    EXPECT_EQ(chart.Chart(), nullptr);
    EXPECT_EQ(chart.ChartWindow(), nullptr);
    ASSERT_FALSE(messages.texts().empty());
    EXPECT_NE(messages.texts().front().find("Class is not registered"), std::string::npos);
}

TEST_F(GraphHost, ChartLivesInTheOwnerAndPostsItsCommandsThere)
{
    registerChart();
    CommandView view;
    auto chart = std::make_unique<ZGraphMain>();
    ASSERT_EQ(chart->Create(&view, ZGraphWnd::kChartId, ZGraphWnd::CurrentLanguage(), 1), S_OK);
    ASSERT_NE(chart->Chart(), nullptr);
    // A QPointer turns null when the window is deleted, which the last check relies on.
    QPointer<QWidget> window = chart->ChartWindow();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->parentWidget(), &view);

    chart->OnChartCommand(32773);
    EXPECT_TRUE(view.commands.empty());  // posted, not called
    QApplication::processEvents();
    EXPECT_EQ(view.commands, std::vector<unsigned>{32773});

    chart.reset();
    QApplication::processEvents();
    EXPECT_FALSE(window);
}

TEST_F(GraphHost, SecondCreateAfterAFailedOneStillWorks)
{
    registerChart();
    CommandView view;
    ZGraphMain chart;
    // The class is registered here, so it is the chart that refuses, over its 0 panes. The failed
    // attempt must leave nothing that blocks the next one.
    EXPECT_TRUE(FAILED(chart.Create(&view, ZGraphWnd::kChartId, ZGraphWnd::CurrentLanguage(), 0)));
    EXPECT_EQ(chart.Chart(), nullptr);
    EXPECT_EQ(chart.Create(&view, ZGraphWnd::kChartId, ZGraphWnd::CurrentLanguage(), 1), S_OK);
    EXPECT_NE(chart.Chart(), nullptr);
}

}  // namespace
