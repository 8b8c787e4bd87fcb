/*
 * Tests the advice rules from the bottom up: the threshold codes and text parsing need no
 * document, the line list runs on a small document built by the fixture, and DecideAdvice gets
 * hand-made lines against a portfolio with two share positions. UpdateSignals, ComputeAdviceLines
 * and ComputeAdviceTexts are not called here; the tests set the advice or the combined signal
 * themselves.
 */
#include "module_test_support.h"

#include "advice_lines.h"
#include "portfolio.h"

#include <gtest/gtest.h>

namespace {

using namespace module_testing;
namespace props = module_props;

// Tries values on and beside the boundaries. Shares go long from 150 itself, while 50 is already
// neutral; options must exceed 125, so 125 stays long even with a net opening. The b column
// matters only beyond the outer option thresholds.
TEST(AdviceRules, ThresholdsAreInclusiveExactlyWhereTheRulesSay)
{
    struct Case {
        ZLineBucket bucket;
        double p;
        int b;
        int code;
    };
    const ZLineBucket shares = ZLineBucket::Shares;
    const ZLineBucket options = ZLineBucket::Options;
    const Case cases[] = {
        {shares, 150, 0, kGoLong},   {shares, 149.9, 0, kStayLong}, {shares, 100, 0, kStayLong},
        {shares, 50, 0, kNeutral},   {options, 300, 1, kGoLong},    {options, 300, 0, kStayLong},
        {options, 125, 1, kStayLong}, {options, 100, 0, kStayLong}, {options, 50, 0, kNeutral},
        {options, 0, 0, kNeutral},   {options, -50, 0, kNeutral},   {options, -100, 0, kStayShort},
        {options, -125, -1, kStayShort}, {options, -300, -1, kGoShort}, {options, -300, 0, kStayShort},
        {ZLineBucket::OptionWriting, 100.0 * 27 / 11, 0, kStayLong},  // ratio V: 245.45 without a net opening
    };
    const ZSignalThresholds defaults;
    for (const Case& c : cases)
        EXPECT_EQ(CombinedCode(c.bucket, c.p, c.b, defaults), c.code) << c.p << " " << c.b;
}

TEST(AdviceRules, MethodAndThresholdTexts)
{
    const auto method = ZAdviceMethod::Parse("Naam\nlabel,0,CV");
    ASSERT_TRUE(method);
    EXPECT_EQ(method->label, "label");
    EXPECT_EQ(method->minimum, 1) << "a minimum of 0 counts as 1";
    EXPECT_EQ(method->selection, 'C');
    EXPECT_EQ(method->ratio, 'V');
    // The texts fail on different checks: no line feed (the first two), too few fields, an unknown
    // selection, an unknown ratio, and a third field of one character.
    for (const char* invalid : {"", "no line feed", "n\nlabel,5", "n\nlabel,5,XF", "n\nlabel,5,AX", "n\nl,5,A"})
        EXPECT_FALSE(ZAdviceMethod::Parse(invalid)) << invalid;

    // The seventh number has no place and is dropped.
    EXPECT_EQ(ZSignalThresholds::Parse("Eigen\n1,2,-3,4,5,6,7").values, (std::array<int, 6>{1, 2, -3, 4, 5, 6}));
    // Missing thresholds take their defaults instead of being read past the list.
    EXPECT_EQ(ZSignalThresholds::Parse("Kort\n100,40").values, (std::array<int, 6>{100, 40, 125, 50, -125, -50}));
    // Neither this text nor the next has a line feed, so parsing ends before any number is read.
    EXPECT_EQ(ZSignalThresholds::Parse("").values, ZSignalThresholds::kDefaults);
    EXPECT_EQ(ZSignalThresholds::Parse("geen regel").values, ZSignalThresholds::kDefaults);
}

class AdviceLines : public ModuleTest {
protected:
    // Builds a line as UpdateSignals would leave it, with advice and value filled in, so Combine
    // can be tested without stock modules.
    ZMdlInfoLine Line(const std::string& stock, char letter, int advice, int value = 1)
    {
        ZMdlInfoLine line;
        line.stock = stock;
        // The key carries the marker between bars that BucketOf looks for, and the serial number
        // keeps keys distinct. Keys sort as text, so s10 stands before s9; this matters only in a
        // case whose expected codes differ.
        line.strategy = std::string("s") + std::to_string(serial++) + ".sy|" + letter + "|";
        line.schema = "S";
        line.advice = advice;
        line.value = value;
        return line;
    }
    std::vector<int> Codes(const ZAdviceLines& lines)
    {
        std::vector<int> codes;
        for (const ZMdlInfoLine& line : lines.Lines())
            codes.push_back(line.combinedSignal);
        return codes;
    }
    int serial = 0;
};

TEST_F(AdviceLines, BucketsCombineSeparatelyAndUncomputedLinesStayOut)
{
    auto doc = NewDoc();
    struct Case {
        std::vector<ZMdlInfoLine> lines;
        bool fixed;
        std::vector<int> codes;
    };
    // Expected codes follow the order of the sorted list. In the first case the mean is 1.5, so p
    // is 150 and both lines go long; in the second p is 50, which is not above the threshold, so
    // both are neutral. In the last case the weights 5 and -5 cancel out although the sum is 30,
    // and there is no signal.
    const std::vector<Case> cases = {
        {{Line("A", 'A', 3), Line("A", 'A', 0)}, true, {kGoLong, kGoLong}},
        {{Line("A", 'A', 1), Line("A", 'A', 0)}, true, {kNeutral, kNeutral}},
        // A share line and an option line of one stock: each its own bucket.
        {{Line("A", 'A', 1), Line("A", 'O', -3)}, true, {kStayLong, kGoShort}},
        // A line whose advice could not be computed (100) is no "go long".
        {{Line("A", 'A', ZStockModule::kNoAdvice)}, true, {kNoCombinedSignal}},
        {{Line("A", 'A', ZStockModule::kNoAdvice), Line("A", 'A', 1)}, true, {kStayLong, kStayLong}},
        {{Line("A", 'O', 3, 10), Line("A", 'O', -3, 1)}, false, {kStayLong, kStayLong}},
        // Value weights that add up to nothing give no signal.
        {{Line("A", 'O', 3, 0), Line("A", 'O', -3, 0)}, false, {kNoCombinedSignal, kNoCombinedSignal}},
        {{Line("A", 'W', 3, 5), Line("A", 'W', -3, -5)}, false, {kNoCombinedSignal, kNoCombinedSignal}},
    };
    for (const Case& c : cases) {
        ZAdviceLines lines(*doc);
        for (const ZMdlInfoLine& line : c.lines)
            lines.Add(line);
        // The empty threshold text selects the defaults.
        EXPECT_TRUE(lines.Combine(c.fixed, ""));
        EXPECT_EQ(Codes(lines), c.codes);
    }
}

TEST_F(AdviceLines, CollectionFollowsTheLabelAndTheMinimumAndDiruduvKeepsTheBest)
{
    auto doc = NewDoc();
    ZModule* labelled = Add<ZSubModule>(doc->Root(), "labelled");
    labelled->SetOrAddProperty(props::kPortfolioLabel, "L", kUserAdded);
    ZModule* other = Add<ZSubModule>(doc->Root(), "other");
    // The value is what Collect holds against the minimum and KeepBest compares; stock and schema
    // are the same for all, so the modules compete with each other.
    const auto module = [&](ZModule* parent, const char* strategy, const char* value) {
        auto* m = Add<ZStockModule>(parent, strategy);
        m->SetProperty(props::kStock, "KPN");
        m->SetProperty(props::kSchema, "S");
        m->SetProperty(props::kStrategy, strategy);
        m->SetProperty(props::kValue, value);
        m->AddParameter("P", 1);
    };
    // Added before a-A on purpose of the sort: the lists below expect a-A first.
    module(labelled, "b-A", "20");
    module(labelled, "a-A", "20");
    module(labelled, "c-A", "0");  // below the minimum
    module(other, "d-A", "90");
    module(other, "d-A", "90");  // a duplicate line

    const auto strategies = [](const ZAdviceLines& lines) {
        std::vector<std::string> keys;
        for (const ZMdlInfoLine& line : lines.Lines())
            keys.push_back(line.strategy);
        return keys;
    };
    ZAdviceLines byLabel(*doc);
    // Only the subtree with label L takes part, so d-A is missing despite its higher value.
    byLabel.Collect(*doc->Root(), "L", 1);
    EXPECT_EQ(strategies(byLabel), (std::vector<std::string>{"a-A", "b-A"}));
    byLabel.KeepBest();
    EXPECT_EQ(strategies(byLabel), (std::vector<std::string>{"a-A"})) << "equal values keep the key that sorts first";

    ZAdviceLines all(*doc);
    // The empty label takes in both subtrees, and d-A comes in twice until RemoveDuplicates.
    all.Collect(*doc->Root(), "", 1);
    all.RemoveDuplicates();
    EXPECT_EQ(strategies(all), (std::vector<std::string>{"a-A", "b-A", "d-A"}));
    // First b-A loses the tie with a-A, then a-A with 20 loses to d-A with 90.
    all.KeepBest();
    EXPECT_EQ(strategies(all), (std::vector<std::string>{"d-A"}));

    ZAdviceLines none(*doc);
    none.Collect(*doc->Root(), "nobody", 1);
    EXPECT_TRUE(none.Lines().empty());
}

TEST_F(AdviceLines, PositionsWithoutSupportCloseAndGoSignalsOpen)
{
    ZStock* kpn = portfolio_testing::AddDailyStock(prices, "KPN", MakeDate(2026, 1, 1), MakeDate(2026, 12, 17),
                                                   [](ZDate) { return 2000; });
    ZStock* asml = portfolio_testing::AddDailyStock(prices, "ASML", MakeDate(2026, 1, 1), MakeDate(2026, 12, 17),
                                                    [](ZDate) { return 5000; });
    ZPortfolio portfolio(&prices);
    portfolio.AddTransaction(new ZTransaction(MakeDate(2026, 6, 1), kDeposit, 10000000));
    portfolio.AddTransaction(new ZTransaction(MakeDate(2026, 6, 2), kBuyStock, 10, kpn, 0, ZDate(), 0, 2000));
    portfolio.AddTransaction(new ZTransaction(MakeDate(2026, 6, 2), kBuyStock, 10, asml, 0, ZDate(), 0, 5000));
    // The date has no influence here, because expiry is checked for option positions only.
    const ZDate d = MakeDate(2026, 12, 16);

    struct Case {
        int kpnSignal;
        std::vector<std::string> closed;
    };
    const Case cases[] = {
        {kStayLong, {"ASML"}},          // ASML has no line
        {kNeutral, {"ASML", "KPN"}},    // a share position ends at 3 to 5
        {kNoCombinedSignal, {"ASML", "KPN"}},
    };
    for (const Case& c : cases) {
        ZMdlInfoLine line;
        line.stock = "KPN";
        line.strategy = "x-A";
        line.combinedSignal = c.kpnSignal;
        line.adviceText = "20261216: KPN  BuyStock";
        // The twin differs only in its strategy, so KPN is ended by two lines and must still be
        // listed once.
        ZMdlInfoLine twin = line;
        twin.strategy = "y-A";
        const ZAdviceDecisions decisions = DecideAdvice({line, twin}, portfolio, d);
        std::vector<std::string> closed;
        for (const ZTransaction* position : decisions.toClose)
            closed.push_back(position->stock);
        // Sorted so that the comparison does not depend on the order in which positions are
        // closed.
        std::sort(closed.begin(), closed.end());
        EXPECT_EQ(closed, c.closed);
        EXPECT_TRUE(decisions.toOpen.empty()) << "only go long and go short open";
    }
    // The lines above had a text but no go signal; this one has both, which is what opening
    // requires.
    ZMdlInfoLine go;
    go.stock = "KPN";
    go.strategy = "x-A";
    go.combinedSignal = kGoLong;
    go.adviceText = "20261216: KPN  BuyStock";
    ZMdlInfoLine same = go;
    same.strategy = "y-A";
    EXPECT_EQ(DecideAdvice({go, same}, portfolio, d).toOpen, std::vector<std::string>{go.adviceText})
        << "equal texts are advised once";
}

}  // namespace
