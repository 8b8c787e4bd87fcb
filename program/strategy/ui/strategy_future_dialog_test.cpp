// The engine's headers first: Qt's keyword macros would clash with them.
#include "overview_test_support.h"

#include "message_text.h"
#include "strategy_future_dialog.h"
#include "totals.h"

#include <gtest/gtest.h>

namespace {

using Cells = std::vector<std::string>;

// Fixture that writes the totals file the window reads, so each expected cell follows from a value
// stored here.
class FutureOverview : public OverviewTest {
protected:
    // The strategy passed in gives both parameter counts and the path, so the file has the layout
    // that a window on the same strategy reads back.
    void WriteTotals(ZSy& on, const std::vector<std::string>& stocks)
    {
        // The counts size the value lists of each new row, which is why the money loop below can
        // run on size().
        ZTotals totals(on.MoneyParamCount(), on.StrategyParamCount());
        for (const std::string& stock : stocks) {
            ZTotalsRow& row = totals.Row(totals.AddRow());
            row.stockName = stock;
            row.date = MakeDate(2026, 3, 2);
            row.result = 77;
            // Each money value differs, 10, 11, 12 and 13 for four parameters, so a swapped column
            // would show.
            for (std::size_t i = 0; i < row.moneyValues.size(); ++i)
                row.moneyValues[i] = 10 + int(i);
            // The second value, 30, is the one the tests look for in the information text and in
            // the strategy's parameters.
            row.strategyValues = {7, 30};
        }
        // A failed ASSERT here ends only this helper; the calling test runs on with whatever file
        // there is.
        ASSERT_EQ(totals.Write(on.TotalsPath()), ZTotals::kWritten);
    }
};

TEST_F(FutureOverview, RowsShowTheStoredRowThePlugInsTextAndTheLastPrice)
{
    // A constant price of 1234 cents must come out as 12.34, while "Leeg" gets no prices and must
    // show -0.01.
    AddStock("Vast", MakeDate(2026, 11, 2), pricedata_testing::FixedToday(), [](ZDate) { return 1234; });
    doc.AddStock(NewStock("Leeg"));
    WriteTotals(*strategy, {"Vast", "Leeg"});
    // The window goes through other stocks while it opens, so a known one is selected first to see
    // that it comes back.
    ASSERT_EQ(strategy->SelectStock("alfa", ZDate()), 0);
    alerts.clear();
    ZStrategyFuture window(*strategy, nullptr);
    const CvsFlexGrid& grid = *window.Grid();
    EXPECT_TRUE(alerts.texts().empty());
    EXPECT_EQ(window.windowTitle(), "Toekomst");
    ASSERT_EQ(grid.GetRows(), 3);
    EXPECT_EQ(RowTexts(grid, 0), (Cells{"Datum", "Informatie", "Waarde", "Koers", "Fonds"}));
    const Cells vast = RowTexts(grid, 1);
    EXPECT_EQ(vast[0], "20260302");
    EXPECT_NE(vast[1].find("Gemiddelde van 30 dagen"), std::string::npos) << vast[1];
    EXPECT_EQ((Cells{vast[2], vast[3], vast[4]}), (Cells{"77", "12.34", "Vast"}));
    EXPECT_EQ(RowTexts(grid, 2)[3], "-0.01") << "no price";
    EXPECT_EQ(strategy->StockName(), "alfa") << "back on its stock";
    // Only the stock is put back: the parameters loaded for the last row stay in the strategy.
    EXPECT_EQ(strategy->StrategyParams()[1].value, 30) << "with the parameters of the last row";
}

TEST_F(FutureOverview, MoneyParametersComeAfterTheDate)
{
    // This plug-in has money parameters, which adds four columns and moves the information text
    // from column 1 to column 5.
    ZSy withMoney(&doc, Descriptor('S'));
    ASSERT_EQ(withMoney.MoneyParamCount(), 4);
    WriteTotals(withMoney, {"Bravo"});
    ZStrategyFuture window(withMoney, nullptr);
    EXPECT_EQ(RowTexts(*window.Grid(), 0), (Cells{"Datum", "L Profit", "S Profit", "L Stop loss", "S Stop loss",
                                                  "Informatie", "Waarde", "Koers", "Fonds"}));
    const Cells row = RowTexts(*window.Grid(), 1);
    // Columns 1 to 4 hold the money values, so 1 is the first (10) and 4 the last (13); the name
    // closes the row at 8.
    EXPECT_EQ((Cells{row[1], row[4], row[8]}), (Cells{"10", "13", "Bravo"}));
}

TEST_F(FutureOverview, WithoutATotalsFileItsOverviewOpensAndWithoutThePrintComponentPrintingSaysSo)
{
    // No totals are written in this test, so the grid keeps just its heading row and the host is
    // asked for the totals overview.
    ZStrategyFuture window(*strategy, nullptr);
    EXPECT_EQ(host.totalsShown, 1);
    EXPECT_EQ(window.Grid()->GetRows(), 1);
    alerts.clear();
    window.Print();
    ASSERT_EQ(alerts.texts().size(), 1u);
    EXPECT_EQ(alerts.texts()[0], MessageText(res_ids::IDS_PRINT_UNAVAILABLE));
}

TEST_F(FutureOverview, PrintsTheGridUnderTheHeader)
{
    WriteTotals(*strategy, {"Bravo", "charlie"});
    ZStrategyFuture window(*strategy, nullptr);
    alerts.clear();
    const QString printed =
        PrintToPdf([&window] { window.Print(); }, quorin::testing::makeTempDir("future") / "future.pdf");
    EXPECT_TRUE(alerts.texts().empty());
    for (const char* expected : {"Toekomst (20261217): Gemiddelden aandelen-A", "Informatie", "Bravo", "charlie",
                                 "20260302"})
        EXPECT_TRUE(printed.contains(expected)) << expected << "\n" << printed.toStdString();
}

}  // namespace
