/*
 * Checks the statistics as plain data, then the worker that computes them. Most tests use the
 * reference days of Thursday 17 December 2026 and compare cell texts, so rounding and empty cells
 * are covered too. The last test compares the rows of a finished pass with ComputeStatRow called
 * directly, and then stops a much longer pass early.
 */
#include "stat_pass.h"
#include "stat_table.h"

#include "export_format.h"
#include "studies_fixture.h"

#include <gtest/gtest.h>

#include <vector>

using studies_testing::MakeDate;

namespace {

class StatTable : public studies_testing::StudiesTest {
protected:
    // Working date Thursday 2026-12-17.
    ZStatReferenceDays Days() const { return ZStatReferenceDays::From(MakeDate(2026, 12, 17)); }
};

}  // namespace

TEST_F(StatTable, ReferenceDaysAreTradingDaysBeforeTheWorkingDate)
{
    const ZStatReferenceDays days = Days();
    EXPECT_EQ(days.week.Format(), "20261210");
    EXPECT_EQ(days.previous.Format(), "20261216");
    EXPECT_EQ(days.month.Format(), "20261117");
    EXPECT_EQ(days.year.Format(), "20251217");
    EXPECT_EQ(days.yearEnd.Format(), "20251231");
    const ZStatReferenceDays monday = ZStatReferenceDays::From(MakeDate(2026, 12, 14));
    EXPECT_EQ(monday.previous.Format(), "20261211") << "back over the weekend";
    const ZStatReferenceDays endOfMarch = ZStatReferenceDays::From(MakeDate(2026, 3, 31));
    // The calendar month back gives Saturday 28 February, which then moves to the Friday.
    EXPECT_EQ(endOfMarch.month.Format(), "20260227") << "31 March less a month is the end of February";

    const auto headers = StatHeaderRows(days);
    EXPECT_EQ(headers[0][0], "hoog 2025");
    EXPECT_EQ(headers[0][4], "hoog 2026");
    EXPECT_EQ(headers[1][8], "2025");
    EXPECT_EQ(headers[1][10], "10-12");
    EXPECT_EQ(headers[1][12], "17-12");
    EXPECT_EQ(headers[0][17], "verschil in %");
}

TEST_F(StatTable, ARowHoldsHighsLowsClosesAndChanges)
{
    ZStock* stock = Add("Alfa");
    // The closes hold a high of 1500 and a low of 800 twice each in 2025, so the expected dates
    // show that the earliest day wins. The 0 on 16 December must not become the low of 2026.
    const struct {
        ZDate date;
        int cents;
    } closes[] = {
        {MakeDate(2025, 2, 3), 900},   {MakeDate(2025, 5, 6), 1500}, {MakeDate(2025, 6, 2), 1500},
        {MakeDate(2025, 8, 1), 800},   {MakeDate(2025, 9, 1), 800},  {MakeDate(2025, 12, 17), 1000},
        {MakeDate(2025, 12, 31), 1250}, {MakeDate(2026, 1, 5), 1300}, {MakeDate(2026, 11, 17), 1100},
        {MakeDate(2026, 12, 10), 1000}, {MakeDate(2026, 12, 16), 0},  {MakeDate(2026, 12, 17), 1200},
    };
    for (const auto& close : closes)
        stock->SetPriceAt(close.date, close.cents);
    const ZStatRow row = ComputeStatRow(*stock, Days());
    // The changes compare 12.00 with 10.00 a year ago (20.0), 12.50 at year end (-4.0), 11.00 a
    // month ago (9.1) and 10.00 a week ago (20.0). The last cell is empty because the close before
    // the working date is 0, which column 11 still shows as 0.00.
    const ZStatRow expected = {"15.00", "20250506", "8.00",  "20250801", "13.00", "20260105",
                               "10.00", "20261210", "12.50", "Alfa",     "10.00", "0.00",
                               "12.00", "20.0",     "-4.0",  "9.1",      "20.0",  ""};
    for (int col = 0; col < kStatColumns; ++col)
        EXPECT_EQ(row[col], expected[col]) << "column " << col;
}

TEST_F(StatTable, MissingValuesLeaveTheirCellsEmpty)
{
    ZStock* stock = Add("Beta");
    stock->SetPriceAt(MakeDate(2026, 12, 17), 500);
    stock->SetPriceAt(MakeDate(2025, 12, 31), 0);  // a reference of 0 divides nothing
    const ZStatRow row = ComputeStatRow(*stock, Days());
    for (int col : {0, 1, 2, 3, 10, 11, 13, 14, 15, 16, 17})
        EXPECT_EQ(row[col], "") << "column " << col;
    // The year-end close of 0 is printed, while the change against it in column 14 stays empty.
    EXPECT_EQ(row[8], "0.00");
    EXPECT_EQ(row[12], "5.00");
}

TEST_F(StatTable, TheMaskShowsColumnsAndTheExportWritesOnlyThose)
{
    EXPECT_TRUE(IsStatColumnShown(0, kStatNameColumn));
    for (int col = 0; col < kStatColumns; ++col)
        EXPECT_EQ(IsStatColumnShown(0, col), col == kStatNameColumn) << col;
    // Bit 6 belongs to column 0 and to no other, so its date in column 1 stays hidden.
    EXPECT_TRUE(IsStatColumnShown(1 << 6, 0));
    EXPECT_FALSE(IsStatColumnShown(1 << 6, 1));
    EXPECT_TRUE(IsStatColumnShown(-1, 17));

    const auto headers = StatHeaderRows(Days());
    ZStatRow data;
    data[kStatNameColumn] = "Alfa";
    data[13] = "20.5";
    ZExportFormat format;
    format.fieldSeparator = ';';
    format.decimalChar = ',';
    const std::vector<ZStatRow> rows{headers[0], headers[1], data};
    // The blank line is the second header row, whose name cell is empty.
    EXPECT_EQ(StatExportText(rows, 0, MakeDate(2026, 12, 16), format),
              "Vendrel: Quorin statistieken van 20261216\nfonds\n\nAlfa\n");
    // Bit 4 shows column 13, the change over a year. Its 20.5 is written with the format's decimal
    // comma, as 20,5.
    const int yearAndName = 1 << 4;
    EXPECT_EQ(StatExportText(rows, yearAndName, MakeDate(2026, 12, 16), format),
              "Vendrel: Quorin statistieken van 20261216\nfonds;verschil in %\n;jaar\nAlfa;20,5\n");
}

TEST_F(StatTable, TheReportDateIsTheLatestRecentClose)
{
    Add("Alfa")->SetPriceAt(MakeDate(2026, 12, 14), 100);
    Add("Beta")->SetPriceAt(MakeDate(2026, 12, 15), 100);
    // The newest day has a close of 0, which does not count, so Beta's 15 December is the answer.
    Add("Gamma")->SetPriceAt(MakeDate(2026, 12, 17), 0);
    EXPECT_EQ(StatReportDate(Stocks(), MakeDate(2026, 12, 17)).Format(), "20261215");
    // The search from 30 December reaches back to the 24th, past all these closes, so the working
    // date itself comes back.
    EXPECT_EQ(StatReportDate(Stocks(), MakeDate(2026, 12, 30)).Format(), "20261230") << "nothing recent";
}

TEST_F(StatTable, APassWritesEveryRowAndStopsWhenAsked)
{
    for (int n = 0; n < 200; ++n) {
        ZStock* stock = Add("S" + std::to_string(1000 + n));
        for (unsigned day = MakeDate(2025, 1, 2).GetDayNumber(); day <= MakeDate(2026, 12, 17).GetDayNumber(); ++day)
            stock->SetPrice(day, 1000 + int(day % 50) + n);
    }
    {
        ZStatPass pass(Stocks(), Days());
        // Spinning on Done() also shows that the count reaches the total without Wait() being
        // called first.
        while (pass.Done() < pass.Total()) {
        }
        pass.Wait();
        for (int n = 0; n < pass.Total(); ++n)
            EXPECT_EQ(pass.Row(n), ComputeStatRow(*Stocks()[n], Days()));
    }
    // Long enough that the worker cannot be through before it is asked to stop.
    const std::vector<const ZStock*> stocks = Stocks();
    // 200 stocks repeated 200 times make 40000 rows. The repeats are the same pointers, which
    // works because the pass only reads the stocks.
    std::vector<const ZStock*> many;
    for (int round = 0; round < 200; ++round)
        many.insert(many.end(), stocks.begin(), stocks.end());
    ZStatPass stopped(many, Days());
    stopped.Stop();
    stopped.Wait();
    EXPECT_LT(stopped.Done(), stopped.Total());
}
