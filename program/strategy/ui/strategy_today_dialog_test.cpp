// The engine's headers first: Qt's keyword macros would clash with them.
#include "overview_test_support.h"

#include "current_strategy.h"
#include "one_shot_scheduler.h"
#include "pf_doc_test_support.h"
#include "quorin_doc_host.h"
#include "strategy_today_dialog.h"
#include "strategy_window.h"
#include "totals.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QEventLoop>

namespace {

using Cells = std::vector<std::string>;
using portfolio_testing::Cash;
using portfolio_testing::Trade;

// The list is open to the tests, so a portfolio can be taken away between two steps of the window.
class PortfolioWindowHost : public RecordingWindowHost {
public:
    std::vector<CPfDoc*> OpenPortfolios() override { return portfolios; }
    std::vector<CPfDoc*> portfolios;
};

// A rising stock that pays a dividend on the working date (the day before
// today), a falling one, a strategy that buys twice (on Thursdays) and sells
// on the working date, and two open portfolios.
class TodayOverview : public OverviewTest {
protected:
    void SetUp() override
    {
        OverviewTest::SetUp();
        // The host is shared by the whole program, so the former one is kept and put back in
        // TearDown.
        m_previousHost = SetStrategyWindowHost(&portfolioHost);
        pfHost.priceDocuments = {&doc};
        const ZDate first = MakeDate(2026, 1, 5);
        // Days since the first price, which makes the prices straight lines: ten days on,
        // "Stijger" stands at 1050 and "Daler" at 8950.
        const auto days = [first](ZDate d) { return int(d.GetDayNumber()) - int(first.GetDayNumber()); };
        // The dividend falls on the day of the scripted sale, so that day has two transactions to
        // join.
        AddStock("Stijger", first, FixedToday(), [days](ZDate d) { return 1000 + 5 * days(d); })
            ->dividends->Add(WorkingDate(), 50);
        AddStock("Daler", first, FixedToday(), [days](ZDate d) { return 9000 - 5 * days(d); });
        GetQuorinDocHost().SetWorkingDate(WorkingDate());
        const int today = todayNumber();
        // Each entry is a day number and a signal: 6 buys and 7 sells. The 63 and 42 days back are
        // whole weeks, so both purchases fall on today's weekday.
        const std::string script = std::to_string(today - 63) + "=6;" + std::to_string(today - 42) + "=6;" +
                                   std::to_string(WorkingDate().GetDayNumber()) + "=7";
        scripted = Scripted('A', script);
    }
    void TearDown() override
    {
        // The working date belongs to a shared host as well, so it is cleared for the tests that
        // follow.
        GetQuorinDocHost().SetWorkingDate(ZDate());
        scripted.reset();
        SetStrategyWindowHost(m_previousHost);
        OverviewTest::TearDown();
    }

    static ZDate FixedToday() { return pricedata_testing::FixedToday(); }
    // One day before the last price, so the window must use the working date and not simply the
    // latest day.
    static ZDate WorkingDate() { return MakeDate(2026, 12, 16); }

    void WriteTotals(const std::vector<std::string>& stocks)
    {
        ZTotals totals(0, 0);
        for (const std::string& stock : stocks)
            totals.Row(totals.AddRow()).stockName = stock;
        ASSERT_EQ(totals.Write(scripted->TotalsPath()), ZTotals::kWritten);
    }

    // The host keeps a bare pointer while the caller gets the ownership, so the result must be
    // held for as long as the window may ask for open portfolios.
    std::unique_ptr<CPfDoc> OpenPortfolio(const std::string& title, const std::vector<std::string>& held)
    {
        auto pf = std::make_unique<CPfDoc>();
        EXPECT_TRUE(pf->OnNewDocument());
        // The cash is deposited a day before the purchases, so the portfolio has money when they
        // are added.
        EXPECT_EQ(pf->Engine()->AddTransaction(Cash(MakeDate(2026, 6, 1), kDeposit, 10000000)), 0);
        for (const std::string& stock : held)
            EXPECT_EQ(pf->Engine()->AddTransaction(Trade(MakeDate(2026, 6, 2), kBuyStock, 10, stock, 1500)), 0) << stock;
        pf->SetTitle(title);
        portfolioHost.portfolios.push_back(pf.get());
        return pf;
    }

    // Alerts are cleared before the window is built, so those raised while it loads are still
    // counted. With the manual scheduler no step runs until the test asks for it.
    std::unique_ptr<ZStrategyToday> Open()
    {
        alerts.clear();
        return std::make_unique<ZStrategyToday>(*scripted, nullptr, &scheduler);
    }

    // The heading is the first cell, so row n of the grid is element n.
    static Cells Column(const CvsFlexGrid& grid, int col)
    {
        Cells cells;
        for (int row = 0; row < grid.GetRows(); ++row)
            cells.push_back(grid.GetTextMatrix(row, col));
        return cells;
    }

    PortfolioWindowHost portfolioHost;
    pf_doc_testing::TestPfHost pfHost;
    // Lives in the fixture because a window cancels its timers when destroyed; the windows are
    // locals of the tests and go first.
    ZManualScheduler scheduler;
    std::unique_ptr<ZSy> scripted;

private:
    ZStrategyWindowHost* m_previousHost = nullptr;
};

TEST_F(TodayOverview, AdvicePerStockTradesOfTheDayAndPositionsToClose)
{
    WriteTotals({"Stijger", "Daler"});
    // "Mijn" holds both stocks of the totals file; "Ander" holds one that is not in it, so its
    // column can get no mark.
    const auto mine = OpenPortfolio("Mijn", {"Daler", "Stijger"});
    const auto other = OpenPortfolio("Ander", {"alfa"});
    const auto window = Open();
    EXPECT_TRUE(alerts.texts().empty());
    const CvsFlexGrid& grid = *window->Grid();
    EXPECT_EQ(RowTexts(grid, 0), (Cells{"Fonds", "Waarde", "Nr", "Advies", "Portefeuille", "Mijn", "Ander"}));
    EXPECT_FALSE(window->isVisible()) << "shown once placed";

    // The steps fall at 10 ms (placement), 20 and 120 ms (the rows) and 220 ms (finish).
    EXPECT_EQ(scheduler.RunAll(100), 4) << "placement, two rows, the last step";
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(scheduler.Now().count(), 20 + 2 * 100) << "the first row after 20 ms, then every 100 ms";
    ASSERT_TRUE(window->IsFinished());
    EXPECT_EQ(window->windowTitle(), "Vandaag  20261216");
    // Sorted by Nr; the column of "Ander" held no advice and went.
    EXPECT_EQ(RowTexts(grid, 0), (Cells{"Fonds", "Waarde", "Nr", "Advies", "Portefeuille", "Mijn"}));
    EXPECT_EQ(Column(grid, 0), (Cells{"Fonds", "Stijger", "Daler"}));
    // Both get class 2 for different reasons: "Stijger" has the sell signal, "Daler" a value of 0
    // or less.
    EXPECT_EQ(Column(grid, 2), (Cells{"Nr", "2", "2"}));
    EXPECT_EQ(Column(grid, 3), (Cells{"Advies", "stop long positie", "stop alle posities"}));
    EXPECT_GT(std::stoi(grid.GetTextMatrix(1, 1)), 0);
    EXPECT_LE(std::stoi(grid.GetTextMatrix(2, 1)), 0);
    const std::string trades = grid.GetTextMatrix(1, 4);
    // rfind from position 0 finds only a match at the very start, so the text must begin with the
    // working date.
    EXPECT_EQ(trades.rfind("20261216", 0), 0u) << trades;
    EXPECT_NE(trades.find(" + 20261216"), std::string::npos) << "the dividend and the sale of the day: " << trades;
    EXPECT_EQ(grid.GetTextMatrix(2, 4), "") << "no trades shown for a value of 0 or less";
    // The share of "Stijger" is closed by the sell signal, that of "Daler" by its value.
    EXPECT_EQ(Column(grid, 5), (Cells{"Mijn", "Sluit positie", "Sluit positie"}));
}

TEST_F(TodayOverview, PrintsTheGridUnderTheHeader)
{
    WriteTotals({"Daler", "Stijger"});
    const auto window = Open();
    scheduler.RunAll(10);
    const QString printed =
        PrintToPdf([&window] { window->Print(); }, quorin::testing::makeTempDir("today") / "today.pdf");
    EXPECT_TRUE(alerts.texts().empty());
    for (const char* expected : {"Vandaag (20261216): Script-A", "Advies", "Daler", "Stijger", "stop alle posities"})
        EXPECT_TRUE(printed.contains(expected)) << expected << "\n" << printed.toStdString();
}

TEST_F(TodayOverview, StopStillSortsTitlesAndDropsEmptyColumns)
{
    WriteTotals({"Daler", "Stijger", "alfa"});
    const auto window = Open();
    ASSERT_TRUE(scheduler.RunNext());  // placement
    ASSERT_TRUE(scheduler.RunNext());  // Daler
    // One of three rows is done; the step still pending then finishes instead of computing
    // "Stijger".
    window->Stop();
    scheduler.RunAll(10);
    ASSERT_TRUE(window->IsFinished());
    const CvsFlexGrid& grid = *window->Grid();
    EXPECT_EQ(window->windowTitle(), "Vandaag  20261216");
    // No portfolio is open and "Daler" shows no trades, so the columns from "Portefeuille" on are
    // gone.
    EXPECT_EQ(RowTexts(grid, 0), (Cells{"Fonds", "Waarde", "Nr", "Advies"}));
    // An empty class counts as 0 and sorts before the 2 of "Daler"; the two empty rows keep their
    // order.
    EXPECT_EQ(Column(grid, 0), (Cells{"Fonds", "Stijger", "alfa", "Daler"})) << "the empty Nr of the rows not computed first";
}

TEST_F(TodayOverview, AnEmptyTotalsFileEndsWithoutColumnsAndNoFileOpensTheTotalsOverview)
{
    WriteTotals({});
    auto window = Open();
    // With only the heading row the first row step finishes at once, and no column has text below
    // its heading.
    scheduler.RunAll(10);
    EXPECT_TRUE(window->IsFinished());
    EXPECT_EQ(window->Grid()->GetCols(), 0);

    std::filesystem::remove(scripted->TotalsPath());
    window = Open();
    EXPECT_EQ(host.totalsShown, 1);
    EXPECT_FALSE(scheduler.HasPending()) << "an empty and still window";
}

TEST_F(TodayOverview, APortfolioClosedWhileItRunsIsPassedOver)
{
    WriteTotals({"Daler", "Stijger"});
    auto mine = OpenPortfolio("Mijn", {"Daler", "Stijger"});
    const auto window = Open();
    // The placement and the row of "Daler" run here, so its mark is in the grid before the
    // portfolio goes.
    scheduler.RunNext();
    scheduler.RunNext();
    // Taken off the open list before the document is destroyed, as a closing portfolio would be.
    portfolioHost.portfolios.clear();
    mine->OnCloseDocument();
    mine.reset();
    scheduler.RunAll(10);
    ASSERT_TRUE(window->IsFinished());
    // The five fixed columns plus "Mijn", which stays because of the mark in the row of "Daler".
    EXPECT_EQ(window->Grid()->GetCols(), 6) << "Daler's advice came before the close";
}

TEST_F(TodayOverview, TheStrategyWindowKeepsItsStockAndParameters)
{
    WriteTotals({"Daler", "Stijger"});
    // This test goes through the real strategy window, whose stock and end date are compared
    // before and after the run.
    ZStrategyDlg* strategyWindow = OpenStrategyWindow(&doc, scripted->Descriptor(), nullptr);
    ASSERT_TRUE(strategyWindow);
    ZStrategy& shown = strategyWindow->Strategy();
    ASSERT_EQ(shown.SelectStock("alfa", MakeDate(2026, 10, 1)), 0);
    const ZDate end = shown.EndDate();
    // Enabled by hand, because click() does nothing on a disabled button.
    ButtonOf(*strategyWindow, ZStrategyDlg::kToday)->setEnabled(true);
    ButtonOf(*strategyWindow, ZStrategyDlg::kToday)->click();
    ZStrategyToday* today = strategyWindow->TodayWindow();
    ASSERT_TRUE(today);
    // No manual scheduler here: the rows run on Qt's timers, so events must be processed until the
    // window is finished.
    while (!today->IsFinished())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    EXPECT_EQ(shown.StockName(), "alfa");
    EXPECT_EQ(shown.EndDate(), end);
    // Shows that a row was really computed, without which the unchanged strategy would prove
    // nothing.
    EXPECT_NE(today->Grid()->GetTextMatrix(1, 1), "");
    strategyWindow->ShowToday();
    EXPECT_NE(strategyWindow->TodayWindow(), today) << "a second one replaces the first";
    DeleteCurrentStrategy();
}

}  // namespace
