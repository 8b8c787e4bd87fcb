// Sectors and their members: colours, relative series, the index, the two
// correlation measures and the option candidates.
#include "sector.h"

#include "sector_test_support.h"

#include <deque>
#include <functional>

using namespace sector_testing;

namespace {

// Installs fixed draws for RandomColour while it lives.
class FixedDraws {
public:
    // The draw function captures this, so the object must stay where it is while installed. It
    // must also be given at least as many draws as the test takes, because front() on an empty
    // deque is undefined.
    explicit FixedDraws(std::deque<unsigned> draws) : m_draws(std::move(draws))
    {
        SetColourDraw([this] {
            const unsigned next = m_draws.front();
            m_draws.pop_front();
            return next;
        });
    }
    // Passing an empty function uninstalls the lambda before the deque it reads is destroyed.
    ~FixedDraws() { SetColourDraw({}); }

private:
    std::deque<unsigned> m_draws;
};

// Puts the values on consecutive day numbers from firstDay on; a value of -1 marks a day without
// one.
ZDaySeries SeriesOf(unsigned firstDay, const std::vector<int>& values)
{
    ZDaySeries series;
    for (std::size_t i = 0; i < values.size(); ++i)
        series.SetValue(firstDay + static_cast<unsigned>(i), values[i]);
    return series;
}

} // namespace

TEST(RandomColour, DrawsRedGreenBlueInThatOrderAndNeverBlack)
{
    struct Case {
        std::deque<unsigned> draws;
        COLORREF colour;
    };
    // A COLORREF holds red in the lowest byte. Each draw is taken mod 4 and scaled by 0x55, so {1,
    // 2, 3} gives red 0x55, green 0xAA and blue 0xFF, together 0xFFAA55. Three zeros would be
    // black and become 0x010101 instead.
    const Case cases[] = {
        {{0, 0, 0}, 0x010101},
        {{4, 8, 12}, 0x010101},  // mod 4
        {{1, 2, 3}, 0xFFAA55},
        {{3, 0, 0}, 0x0000FF},
        {{0, 0, 1}, 0x550000},
    };
    for (const Case& c : cases) {
        FixedDraws draws(c.draws);
        EXPECT_EQ(RandomColour(), c.colour);
    }
}

TEST(RandomColour, OnlyTheFirstSelectionInTheDefaultColourDrawsOne)
{
    // The first three draws make 0x555555. The other three would make 0xAAAAAA, so a second draw
    // on reselection would show up as a changed colour rather than run the deque dry.
    FixedDraws draws({1, 1, 1, 2, 2, 2});
    ZSector sector("S");
    sector.SetSelected(1);
    EXPECT_EQ(sector.colour, 0x555555u);
    sector.SetSelected(0);
    sector.SetSelected(1);
    EXPECT_EQ(sector.colour, 0x555555u) << "only the default colour is replaced";

    ZSectorStock member("A");
    member.colour = 0x123456;
    member.SetSelected(1);
    EXPECT_EQ(member.colour, 0x123456u) << "a colour the user chose stays";
}

TEST(Correlation, MeasuresOverTheDaysBothSeriesHaveAValue)
{
    const ZDaySeries rising = SeriesOf(100, {100, 110, 120, 130, 140});
    const ZDaySeries falling = SeriesOf(100, {140, 130, 120, 110, 100});
    // Days 100, 102 and 104 remain in common with rising, with equal values of 100, 120 and 140,
    // hence a correlation of 1.
    const ZDaySeries withGaps = SeriesOf(100, {100, -1, 120, -1, 140});
    // Starts on day 104, the last day of rising, so exactly one day is shared; both measures must
    // then give 0 instead of dividing by a zero spread.
    const ZDaySeries oneCommonDay = SeriesOf(104, {500, 600});
    const ZDaySeries empty;

    EXPECT_NEAR(StandardChi(rising, rising), 1.0, 1e-12);
    EXPECT_NEAR(SurfaceChi(rising, rising), 1.0, 1e-12);
    EXPECT_NEAR(StandardChi(rising, withGaps), 1.0, 1e-12) << "gaps do not count";
    EXPECT_NEAR(StandardChi(rising, falling), -1.0, 1e-12);
    EXPECT_EQ(SurfaceChi(rising, falling), 0.0) << "clamped at 0";
    EXPECT_EQ(StandardChi(rising, oneCommonDay), 0.0);
    EXPECT_EQ(SurfaceChi(rising, oneCommonDay), 0.0);
    EXPECT_EQ(StandardChi(rising, empty), 0.0);
    EXPECT_EQ(SurfaceChi(SeriesOf(100, {5, 5, 5}), SeriesOf(100, {5, 5, 5})), 0.0) << "no spread";
}

class SectorIndexTest : public SectorDocTest {};

TEST_F(SectorIndexTest, OneMemberIsItsOwnIndexWithCorrelationOneUnderBothMethods)
{
    AddStock("A", [](unsigned day) { return 1000 + int(day % 7) * 20; });
    ZSector& sector = AddSector("S", {"A"});
    for (int method : {kStandardChi, kSurfaceChi}) {
        doc.correlationMethod = method;
        sector.ComputeIndex(doc);
        const ZSectorStock& member = *sector.members.front();
        ASSERT_TRUE(member.relative);
        // Compares all day numbers of the window, not only trading days, so the index must also
        // have its gaps where the member has them.
        for (unsigned day = Today() - 999; day <= Today(); ++day)
            ASSERT_EQ(sector.index->GetValue(day), member.relative->GetValue(day)) << day;
        EXPECT_EQ(sector.index->GetValue(Today() - 1000), -1) << "the window is the document's 1000 days";
        EXPECT_NEAR(member.correlation, 1.0, 1e-9);
        EXPECT_NEAR(sector.GetMeanCorrelation(), 1.0, 1e-9);
    }
}

TEST_F(SectorIndexTest, RelativeSeriesHaveAMeanOf10000AndTheIndexAveragesThem)
{
    AddFlatStock("A", 500);
    // Closes alternate between 1000 and 3000 around a mean of 2000. Scaled to a mean of 10000 they
    // become 5000 and 15000, and averaged with the flat 10000 of A the index is 7500 or 12500.
    AddStock("B", [](unsigned day) { return day % 2 ? 1000 : 3000; });
    ZSector& sector = AddSector("S", {"A", "B"});
    sector.ComputeIndex(doc);
    const ZSectorStock& a = *sector.FindStock("A");
    const ZSectorStock& b = *sector.FindStock("B");
    EXPECT_EQ(a.relative->GetValue(Today()), 10000);
    // Counts the days compared, because the loop would also pass if B had no value on any of them.
    int checked = 0;
    for (unsigned day = Today() - 10; day <= Today(); ++day)
        if (const int bValue = b.relative->GetValue(day); bValue >= 0) {
            EXPECT_EQ(sector.index->GetValue(day), (10000 + bValue) / 2);
            EXPECT_EQ(bValue, day % 2 ? 5000 : 15000);
            ++checked;
        }
    EXPECT_GT(checked, 0);
}

TEST_F(SectorIndexTest, AMemberWithoutAStockLeavesTheIndexEmpty)
{
    AddFlatStock("A", 500);
    // A has closes throughout, so the empty index comes from the one member that has no stock.
    ZSector& sector = AddSector("S", {"A", "Gone"});
    sector.ComputeIndex(doc);
    ASSERT_TRUE(sector.index);
    EXPECT_TRUE(sector.index->IsEmpty());
    EXPECT_FALSE(sector.FindStock("Gone")->relative);
}

class OptionCandidateTest : public SectorDocTest {
protected:
    // One first term of one month and no second term, so on the 20th only the following month gets
    // candidates. The stock must have its closes before the upkeep runs, which AddFlatStock sees
    // to.
    ZSectorStock& MemberWithOptions(int close)
    {
        ZStock* stock = AddFlatStock("A", close);
        stock->hasOptions = 1;
        stock->strikeStep = 250;
        stock->firstTerms[0] = 1;
        stock->firstTerms[1] = 0;
        stock->secondTerms[0] = 0;
        return *AddSector("S", {"A"}).members.front();
    }
    // An option stock whose closes wander by up to half a strike step a day,
    // with a gap of eight days without closes.
    ZStock* WanderingStock(int step)
    {
        // A fixed seed with wrapping unsigned arithmetic gives the same closes in each run, so a
        // failure can be repeated.
        std::uint32_t seed = 99;
        int close = 3000;
        ZStock* stock = AddStock("A", [&](unsigned) {
            seed = seed * 1664525u + 1013904223u;
            // The top byte mod 241, less 120, lies between -120 and 120 and is scaled by step /
            // 250: up to 240 a day for a step of 500, up to 24 for a step of 50. The floor of 500
            // keeps the closes positive.
            close = std::max(500, close + (int(seed >> 24) % 241 - 120) * step / 250);
            return close;
        });
        // The upkeep looks back five days at most, so from the fifth day of this gap on it finds
        // no close.
        for (unsigned day = Today() - 400; day < Today() - 392; ++day)
            stock->SetPrice(day, -1);  // a gap that stops the upkeep for some days
        stock->hasOptions = 1;
        stock->strikeStep = static_cast<std::int16_t>(step);
        stock->firstTerms[0] = 1;
        stock->firstTerms[1] = 0;
        stock->secondTerms[0] = 3;
        stock->secondTerms[1] = 6;
        stock->startMonth = 1;
        return stock;
    }
    // A member without a list gives the same empty result as one with an empty list; a test that
    // needs the difference must look at optionCandidates itself.
    std::vector<std::pair<ZDate, int>> Candidates(const ZSectorStock& member)
    {
        std::vector<std::pair<ZDate, int>> list;
        const ZDatedSeries candidates = member.optionCandidates ? member.optionCandidates->List() : ZDatedSeries();
        for (int i = 0; i < candidates.GetCount(); ++i)
            list.emplace_back(candidates.GetDate(unsigned(i)), candidates.GetValue(unsigned(i)));
        return list;
    }
};

TEST_F(OptionCandidateTest, OnThe20thTheFirstTermGetsFiveStrikesAroundTheClose)
{
    ZSectorStock& member = MemberWithOptions(1234);
    member.UpdateOptionCandidates(doc, MakeDate(2026, 11, 20).GetDayNumber());
    const ZDate december = MakeDate(2026, 12, 1);
    // 1234 / 250 * 250 rounds down to 1000, and two steps of 250 on either side give 500 to 1500.
    // Half the step would be 125, but the near-month step is not taken below 250.
    const std::vector<std::pair<ZDate, int>> expected{
        {december, 500}, {december, 750}, {december, 1000}, {december, 1250}, {december, 1500}};
    EXPECT_EQ(Candidates(member), expected);
}

TEST_F(OptionCandidateTest, OnThe15thTheCurrentMonthIsDroppedAndAFiveDayGapStops)
{
    ZSectorStock& member = MemberWithOptions(1234);
    member.UpdateOptionCandidates(doc, MakeDate(2026, 10, 20).GetDayNumber());  // November
    member.UpdateOptionCandidates(doc, MakeDate(2026, 11, 20).GetDayNumber());  // December
    ASSERT_EQ(Candidates(member).size(), 10u);
    // Expiries are dated on the first of their month, so by 15 December those of 1 December
    // already lie before the day and go. New expiries come only on the 20th.
    member.UpdateOptionCandidates(doc, MakeDate(2026, 12, 15).GetDayNumber());
    for (const auto& [expiry, strike] : Candidates(member))
        EXPECT_EQ(expiry, MakeDate(2027, 1, 1)) << "December is dropped, none added: " << strike;

    ZStock* stock = prices.FindStock("A");
    // Clears the closes of 16 to 20 August, the whole stretch the upkeep looks back over.
    for (int back = 0; back <= 4; ++back)
        stock->SetPriceAt(ZDate(*ZCalendar::GetDate(int(MakeDate(2026, 8, 20).GetDayNumber()) - back)), -1);
    // Starts from no list, so that candidates left from the steps above cannot count. The upkeep
    // must still create one, even though it stays empty.
    member.optionCandidates.reset();
    member.UpdateOptionCandidates(doc, MakeDate(2026, 8, 20).GetDayNumber());
    ASSERT_TRUE(member.optionCandidates);
    EXPECT_EQ(member.optionCandidates->List().GetCount(), 0) << "no close within five days";
}

namespace {

// The upkeep as the rules read, with no shortcuts: the reference the member's
// upkeep must match day after day.
void ReferenceUpkeep(ZDatedSeries& list, const ZStock& stock, unsigned day)
{
    const ZDate d = *ZCalendar::GetDate(int(day));
    // Gives the first of the month k months on, carrying into the next year: November with k = 2
    // makes months 12, which is January of the following year.
    auto monthLater = [&d](int k) {
        const int months = d.Month() - 1 + k;
        return ZDate().Set(d.Year() + months / 12, months % 12 + 1, 1, false);
    };
    // Adds the base strike and two on either side, leaving out those that are not positive: base
    // 250 with step 250 gives only 250, 500 and 750.
    auto add = [&list](ZDate expiry, int base, int step) {
        for (int i = -2; i <= 2; ++i)
            if (base + i * step > 0)
                list.Add(expiry, base + i * step);
    };
    // Comes before the search for a close, so expired candidates are dropped even on a day where
    // the upkeep then stops for want of one.
    if (d.Day() == 15)
        list.RemoveBefore(d);
    int close = -1;
    // Takes the latest close among the day itself and the four before it.
    for (unsigned back = 0; back <= 4 && close < 0; ++back)
        close = stock.prices->GetValue(day - back);
    if (close < 0)
        return;
    const int s = stock.strikeStep;
    const int base = close / s * s;
    const bool half = stock.firstTerms[0] != 0 && stock.firstTerms[1] == 0;
    // The near-month grid uses half the step but at least 250: a step of 500 gives 250, 250 stays
    // 250, and 50 is raised to 250. Each grid rounds the close down by its own step, so a close of
    // 1800 with step 500 has base 1500 but base2 1750.
    const int s2 = half ? std::max(s / 2, 250) : s;
    const int base2 = half ? base / s2 * s2 : base;
    if (d.Day() == 20) {
        for (const std::int16_t t : stock.firstTerms)
            if (t != 0)
                add(monthLater(t), base2, s2);
        // A second term counts only if its target month falls in the three-month cycle. With
        // startMonth 1 these are January, April, July and October, so a term of 3 is added in
        // October for January but not in November.
        for (const std::int16_t t : stock.secondTerms)
            if (t != 0 && (d.Month() + t - 1) % 3 + 1 == stock.startMonth)
                add(monthLater(t), base, s);
    }
    // Each day the expiries already listed get strikes around the current close, while earlier
    // strikes stay; a moving price therefore widens the list. This month and the next use the
    // near-month grid.
    for (int j = 0; j <= 12; ++j)
        if (list.Find(monthLater(j)) >= 0)
            add(monthLater(j), j <= 1 && half ? base2 : base, j <= 1 && half ? s2 : s);
}

} // namespace

// The candidates equal the reference list, entry by entry.
::testing::AssertionResult SameCandidates(const ZSectorStock& member, const ZDatedSeries& reference)
{
    if (!member.optionCandidates)
        return ::testing::AssertionFailure() << "no candidate list";
    const ZDatedSeries list = member.optionCandidates->List();
    // Equal counts come first, because the loop below indexes both lists by the reference's count.
    if (list.GetCount() != reference.GetCount())
        return ::testing::AssertionFailure() << list.GetCount() << " candidates, expected " << reference.GetCount();
    for (int i = 0; i < reference.GetCount(); ++i)
        if (list.GetDate(unsigned(i)) != reference.GetDate(unsigned(i)) ||
            list.GetValue(unsigned(i)) != reference.GetValue(unsigned(i)))
            return ::testing::AssertionFailure() << "candidate " << i << " differs";
    return ::testing::AssertionSuccess();
}

TEST_F(OptionCandidateTest, TheUpkeepMatchesTheRulesDayByDayAndOverRangesRunAfterRun)
{
    // Near-month half steps equal to the step, half of it, and raised above it.
    for (const int step : {250, 500, 50}) {
        SCOPED_TRACE(step);
        // Each step needs its own stock A and sector S, so both lists are emptied before new
        // pointers are taken.
        prices.stocks.reset();
        doc.sectors.clear();
        ZStock* stock = WanderingStock(step);
        ZSectorStock& member = *AddSector("S", {"A"}).members.front();
        ZDatedSeries reference;
        int most = 0;
        for (unsigned day = Today() - 800; day <= Today(); ++day) {
            member.UpdateOptionCandidates(stock, day);
            ReferenceUpkeep(reference, *stock, day);
            ASSERT_TRUE(SameCandidates(member, reference)) << ZCalendar::GetDate(int(day))->Format();
            most = std::max(most, reference.GetCount());
        }
        EXPECT_GT(most, 20) << "the prices moved the strikes around";

        // A second run starts earlier again, over ranges of days as the engine asks for them.
        unsigned length = 1;
        // Both lists keep what the first run left, so the upkeep has to cope with a day earlier
        // than its last one. The length of 1 to 40 days follows from first alone, which makes the
        // ranges uneven yet repeatable; the loop advances by the length set in its body.
        for (unsigned first = Today() - 700; first <= Today(); first += length) {
            length = 1 + (first * 7919u) % 40;
            // The last range is cut off at today, the last day that has closes.
            const unsigned last = std::min(Today(), first + length - 1);
            member.UpdateOptionCandidates(stock, first, last);
            for (unsigned day = first; day <= last; ++day)
                ReferenceUpkeep(reference, *stock, day);
            ASSERT_TRUE(SameCandidates(member, reference)) << ZCalendar::GetDate(int(last))->Format();
        }
    }
}

TEST_F(OptionCandidateTest, RepeatedRangesFollowChangedClosesAndSettings)
{
    ZStock* stock = WanderingStock(250);
    ZSectorStock& member = *AddSector("S", {"A"}).members.front();
    // Carries over from run to run and is not cleared, just as the member keeps its own list.
    ZDatedSeries reference;
    // Runs as the engine makes them: a preparation range, then the simulated days.
    const unsigned start = Today() - 250;
    // The member gets two adjoining ranges, 300 days up to start - 1 and then start to today. The
    // reference walks the same days singly, so any shortcut taken over a range must end in the
    // same list.
    auto run = [&] {
        member.UpdateOptionCandidates(stock, start - 300, start - 1);
        member.UpdateOptionCandidates(stock, start, Today());
        for (unsigned day = start - 300; day <= Today(); ++day)
            ReferenceUpkeep(reference, *stock, day);
        return SameCandidates(member, reference);
    };
    // The order matters, as each change stays in force for the runs after it. The changes touch
    // only the stock and nothing tells the member, so the upkeep has to notice them itself, also
    // right after a run that merely repeated the one before.
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        // The candidates settle in the second run: the third repeats it.
        {"first run", [] {}},
        {"second run", [] {}},
        {"third run", [] {}},
        {"a close of the preparation jumps", [&] { stock->SetPrice(start - 100, 9000); }},
        {"a close of the simulated days drops", [&] { stock->SetPrice(Today() - 20, 700); }},
        {"the strike step doubles", [&] { stock->strikeStep = 500; }},
        {"the option cycle moves", [&] { stock->startMonth = 2; }},
    };
    for (const auto& [what, change] : changes) {
        change();
        EXPECT_TRUE(run()) << what;
    }
}
