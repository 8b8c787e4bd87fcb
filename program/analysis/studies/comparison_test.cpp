/*
 * Checks the compare window's state by giving fixture stocks a handful of closes, placing them in
 * a ZComparison and comparing the outcome with values worked out by hand. The chart tests set
 * slots, dates and mode first and then call Series, whose lines they look up by name. The
 * configuration tests write a comparison to text and read it into a ZCompareConfiguration, which
 * carries stock names rather than pointers. The numbers are small enough to recompute when a rule
 * changes.
 */
#include "comparison.h"

#include "studies_fixture.h"

#include <gtest/gtest.h>

using studies_testing::DayOf;
using studies_testing::MakeDate;

namespace {

// Unqualified Add and Stocks in the tests come from the base fixture and deal with the stocks on
// hand, while comparison.Add fills a slot of the object under test.
class Comparison : public studies_testing::StudiesTest {
protected:
    // Finds a line by name, so the tests do not depend on its position in the chart. The pointer
    // refers into chart, which must outlive it; null means that no such line was drawn.
    const ZCompareLine* Line(const ZCompareChart& chart, const std::string& name)
    {
        for (const ZCompareLine& line : chart.lines)
            if (line.name == name)
                return &line;
        return nullptr;
    }
};

}  // namespace

// One month before 31 March 2026 is 31 February, expected as 1 March and not 3 March, so surplus
// days are not carried on; 29 February 2023 becomes 1 March too. A start before 1 March 1996 is
// held at that day: two years before 2 June 1997 would be June 1995. A negative count, which would
// point forward in time, is expected to give that same first day.
TEST_F(Comparison, APeriodStartsThatFarBackButNotBefore1996)
{
    const struct {
        int count;
        int unit;
        ZDate day;
        ZDate start;
    } cases[] = {
        {3, kPeriodDays, MakeDate(2026, 12, 17), MakeDate(2026, 12, 14)},
        {1, kPeriodWeeks, MakeDate(2026, 12, 17), MakeDate(2026, 12, 10)},  // a week is seven days
        {1, kPeriodMonths, MakeDate(2026, 3, 31), MakeDate(2026, 3, 1)},    // 31 February normalised
        {2, kPeriodMonths, MakeDate(2026, 5, 15), MakeDate(2026, 3, 15)},
        {1, kPeriodYears, MakeDate(2024, 2, 29), MakeDate(2023, 3, 1)},
        {2, kPeriodYears, MakeDate(1997, 6, 2), MakeDate(1996, 3, 1)},
        {5, kPeriodMonths, MakeDate(1996, 5, 1), MakeDate(1996, 3, 1)},
        {-1, kPeriodDays, MakeDate(2026, 12, 17), MakeDate(1996, 3, 1)},
        {-1, kPeriodYears, MakeDate(2026, 12, 17), MakeDate(1996, 3, 1)},
        {9999, kPeriodDays, MakeDate(1996, 4, 1), MakeDate(1996, 3, 1)},
    };
    for (const auto& c : cases) {
        ZComparison comparison;
        comparison.periodCount = c.count;
        comparison.periodUnit = c.unit;
        EXPECT_EQ(comparison.PeriodStart(c.day.GetDayNumber()), c.start.GetDayNumber())
            << c.count << " of unit " << c.unit << " before " << c.day.Format();
    }
}

// Early is indexed on 200, so its 300 becomes 300 / 200 * 100 = 150. Late has no close at or
// before the 100% date and is indexed on its 50, so 100 becomes 200.
TEST_F(Comparison, PriceModeIndexesEachStockToHundredOnTheHundredPercentDate)
{
    ZStock* early = Add("Early");
    early->SetPriceAt(MakeDate(2026, 3, 2), 200);
    early->SetPriceAt(MakeDate(2026, 3, 4), 300);
    ZStock* late = Add("Late");
    late->SetPriceAt(MakeDate(2026, 3, 5), 50);
    late->SetPriceAt(MakeDate(2026, 3, 6), 100);
    ZComparison comparison;
    comparison.Add(early, 0x0000FF);
    comparison.Add(late, 0xFF0000);
    comparison.begin = MakeDate(2026, 3, 1);
    comparison.end = MakeDate(2026, 3, 10);
    comparison.date100 = MakeDate(2026, 3, 3);  // no price: Early takes 2 March's, Late its first later one
    const ZCompareChart chart = comparison.Series();
    const double x100 = DayOf(2026, 3, 3);
    EXPECT_EQ(chart.base, (std::vector<std::pair<double, double>>{{x100, 90}, {x100, 110}}));
    ASSERT_NE(Line(chart, "Stock0"), nullptr);
    EXPECT_EQ(Line(chart, "Stock0")->points,
              (std::vector<std::pair<double, double>>{{DayOf(2026, 3, 2), 100}, {DayOf(2026, 3, 4), 150}}));
    EXPECT_EQ(Line(chart, "Stock1")->points,
              (std::vector<std::pair<double, double>>{{DayOf(2026, 3, 5), 100}, {DayOf(2026, 3, 6), 200}}));
    EXPECT_EQ(Line(chart, "Stock1")->colour, 0xFF0000u);
    ASSERT_NE(Line(chart, "Line100"), nullptr);
    // Line100 runs from the first to the last drawn close of the two stocks, 2 to 6 March, not
    // over the whole range of 1 to 10 March.
    EXPECT_EQ(Line(chart, "Line100")->points.front().first, DayOf(2026, 3, 2));
    EXPECT_EQ(Line(chart, "Line100")->points.back().first, DayOf(2026, 3, 6));

    // With an empty range a stock's line is still present but has no points, whereas Line100 is
    // missing altogether; code that reads the chart has to cope with both.
    comparison.end = comparison.begin;
    const ZCompareChart empty = comparison.Series();
    EXPECT_EQ(empty.base.size(), 2u) << "begin = end draws only the vertical line";
    EXPECT_TRUE(Line(empty, "Stock0")->points.empty());
    EXPECT_EQ(Line(empty, "Line100"), nullptr);
}

TEST_F(Comparison, PercentModeComparesWithTheCloseOnePeriodBefore)
{
    ZStock* stock = Add("Alfa");
    // The close rises by 10 a day from 1000, so 8 January stands at 1070 and its change on 1
    // January is 70 * 100 / 1000 = 7 percent.
    for (unsigned day = DayOf(2026, 1, 1); day <= DayOf(2026, 2, 28); ++day)
        stock->SetPrice(day, 1000 + int(day - DayOf(2026, 1, 1)) * 10);
    ZComparison comparison;
    comparison.Add(stock, 1);
    comparison.periodCount = 1;
    comparison.periodUnit = kPeriodWeeks;
    comparison.begin = MakeDate(2026, 1, 1);
    comparison.end = MakeDate(2026, 2, 28);
    const ZCompareChart chart = comparison.Series();
    const auto& points = Line(chart, "Stock0")->points;
    ASSERT_FALSE(points.empty());
    EXPECT_EQ(points.front().first, DayOf(2026, 1, 8)) << "the first day with a close a week before";
    EXPECT_DOUBLE_EQ(points.front().second, 70 * 100.0 / 1000);
    // Percent mode marks no 100% date, and its reference line is Line0 at 0 percent instead of
    // Line100.
    EXPECT_EQ(chart.base.size(), 0u);
    ASSERT_NE(Line(chart, "Line0"), nullptr);
    EXPECT_EQ(Line(chart, "Line0")->points.back(), (std::pair<double, double>(DayOf(2026, 2, 28), 0)));
}

TEST_F(Comparison, TheFiveBestTakeTheFirstSlotsInTheirOrder)
{
    const int changes[] = {10, 30, 20, 30};
    const char* names[] = {"A", "B", "C", "D"};
    for (int n = 0; n < 4; ++n) {
        ZStock* stock = Add(names[n]);
        // 16 December 2025 is exactly one year before the end, so each change is measured from 100
        // and equals its percentage. The later close, one day before the end, is recent enough to
        // count.
        stock->SetPriceAt(MakeDate(2025, 12, 16), 100);
        stock->SetPriceAt(MakeDate(2026, 12, 15), 100 + changes[n]);
    }
    Add("Stale")->SetPriceAt(MakeDate(2026, 12, 10), 500);  // more than five days before the end
    ZComparison comparison;
    comparison.periodCount = 1;
    comparison.periodUnit = kPeriodYears;
    // Slot 7 is filled beforehand to show that the selection empties slots it does not rank. Slot
    // 4 ends up empty as well, because only four stocks qualify.
    comparison.entries[7] = {Stocks()[0], 5};
    comparison.SelectBest5(Stocks(), MakeDate(2026, 1, 2), MakeDate(2026, 12, 16));
    const std::vector<std::string> expected{"B", "D", "C", "A"};  // equal changes: the first met ahead
    for (int k = 0; k < 4; ++k) {
        ASSERT_NE(comparison.entries[k].stock, nullptr) << k;
        EXPECT_EQ(comparison.entries[k].stock->name, expected[k]);
    }
    EXPECT_EQ(comparison.entries[1].colour, 0x00FFFFu);
    EXPECT_EQ(comparison.entries[4].stock, nullptr);
    EXPECT_EQ(comparison.entries[7].stock, nullptr);
}

TEST_F(Comparison, ConfigurationsReadBackWhatWasWritten)
{
    const ZDate working = MakeDate(2026, 12, 16);
    ZStock* alfa = Add("Alfa");
    ZStock* beta = Add("Beta");
    ZStock* comma = Add("Groot, Klein \"NV\"");
    ZComparison comparison;
    comparison.begin = MakeDate(2005, 1, 3);
    comparison.end = working;
    comparison.date100 = MakeDate(2005, 1, 3);
    comparison.entries[0] = {alfa, 255};
    // Slot 1 stays empty and leaves no trace in the text, so Beta reads back as the second stock
    // of the list, not the third.
    comparison.entries[2] = {beta, 16711680};
    EXPECT_EQ(ConfigurationText(comparison, working), "20050103,*,20050103,0,3,Alfa,255,Beta,16711680")
        << "a string without quoted names is as before";
    // The comma would split this name in two, so it is quoted, and the quotes inside it are
    // doubled.
    comparison.entries[3] = {comma, 7};
    const std::string text = ConfigurationText(comparison, working);
    EXPECT_EQ(text, "20050103,*,20050103,0,3,Alfa,255,Beta,16711680,\"Groot, Klein \"\"NV\"\"\",7");

    ZCompareConfiguration read;
    // Reading with a working date one day later tells a stored "*" apart from a stored date.
    ASSERT_TRUE(ParseConfiguration(text, MakeDate(2026, 12, 17), &read));
    EXPECT_EQ(read.end.Format(), "20261217") << "a saved \"*\" follows the working date";
    EXPECT_EQ(read.begin.Format(), "20050103");
    EXPECT_EQ(read.stocks, (std::vector<std::pair<std::string, ZColour>>{
                               {"Alfa", 255}, {"Beta", 16711680}, {"Groot, Klein \"NV\"", 7}}));
}

TEST_F(Comparison, DamagedConfigurationsReadWhatTheyCan)
{
    const ZDate working = MakeDate(2026, 12, 17);
    ZCompareConfiguration read;
    EXPECT_FALSE(ParseConfiguration("", working, &read));
    EXPECT_FALSE(ParseConfiguration("20050103,*", working, &read));
    // A period count that is not a number rejects the whole text, whereas the malformed begin date
    // in the next case only yields a null date.
    EXPECT_FALSE(ParseConfiguration("20050103,*,*,x,3", working, &read));
    ASSERT_TRUE(ParseConfiguration("2005,*,*,1,2,Alfa,red,Beta,9,Gamma", working, &read));
    EXPECT_TRUE(read.begin.IsNull());
    EXPECT_EQ(read.periodCount, 1);
    EXPECT_EQ(read.stocks, (std::vector<std::pair<std::string, ZColour>>{{"", 0}, {"Beta", 9}}))
        << "a malformed pair keeps its slot empty, a name without colour ends the list";

    // The 150 pairs make 2,939 characters, so the limit of 100 is met in the middle of a long
    // text. The struct still holds the two pairs of the previous case, so a size of exactly 100
    // also shows that reading replaces the old list.
    std::string many = "*,*,*,0,3";
    for (int n = 0; n < 150; ++n)
        many += ",Stock number " + std::to_string(n) + "," + std::to_string(n);
    ASSERT_GT(many.size(), 999u);
    ASSERT_TRUE(ParseConfiguration(many, working, &read));
    ASSERT_EQ(read.stocks.size(), 100u);
    EXPECT_EQ(read.stocks.back().first, "Stock number 99");
}

TEST_F(Comparison, ConfigurationNamesKeepClearOfTheStoresOwn)
{
    // "Lists" passes because the whole name is compared, not its beginning.
    const std::pair<const char*, ZConfigurationName> cases[] = {
        {"Banken", ZConfigurationName::kNameOk},   {"", ZConfigurationName::kEmpty},
        {"a|b", ZConfigurationName::kHasBar},      {"List", ZConfigurationName::kReserved},
        {"LIST", ZConfigurationName::kReserved},   {"lastused", ZConfigurationName::kReserved},
        {"LastUsed", ZConfigurationName::kReserved}, {"Lists", ZConfigurationName::kNameOk},
    };
    for (const auto& [name, expected] : cases)
        EXPECT_EQ(CheckConfigurationName(name), expected) << name;
}
