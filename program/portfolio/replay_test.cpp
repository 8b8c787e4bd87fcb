// Replaying the same valid transactions in date order and in a shuffled
// order must give the same portfolio.
#include "portfolio_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

using namespace portfolio_testing;

namespace {

const ZDate kExpiry = MakeDate(2000, 6, 1);

class ReplayTest : public PortfolioTest {
protected:
    void SetUp() override
    {
        PortfolioTest::SetUp();
        for (const char* name : {"A", "B", "C"}) {
            // A gives 1000 + 650 plus 0 to 672, so 1650 to 2322; B and C lie 10 and 20 higher. The
            // strike of 1500 is thus below every price, and 2000 is within the range.
            ZStock* stock = AddStock(name, MakeDate(1996, 12, 1), MakeDate(2000, 6, 30), [name](ZDate d) {
                return 1000 + name[0] * 10 + int(d.GetDayNumber() % 97) * 7;
            });
            stock->marginPercent = 20;
            stock->calls.reset(new ZList<ZOptionSeries>);
            stock->puts.reset(new ZList<ZOptionSeries>);
            for (int strike : {1500, 2000}) {
                for (ZList<ZOptionSeries>* list : {stock->calls.get(), stock->puts.get()}) {
                    auto* series = new ZOptionSeries(kExpiry, strike);
                    // Prices run from 50 to 140 on trading days, with none on the expiry day
                    // itself.
                    for (ZDate d = MakeDate(1996, 12, 1); d < kExpiry; d.AddDay())
                        if (d.IsTradingDay())
                            series->SetPriceAt(d, 50 + int(d.GetDayNumber() % 31) * 3);
                    list->Add(series);
                }
            }
        }
    }

    // Candidates on distinct days, kept when an engine fed in date order takes them.
    std::vector<ZTransaction> ValidSequence(int count)
    {
        std::mt19937 random(20011);
        const auto pick = [&random](int n) { return static_cast<int>(random() % unsigned(n)); };
        const char* const names[] = {"A", "B", "C"};
        // The judge sees the candidates in date order, so the in-order engine of the test must
        // accept every record kept here.
        ZPortfolio judge(&doc);
        std::vector<ZTransaction> kept;
        ZDate day = MakeDate(1997, 1, 2);
        judge.AddTransaction(Cash(day, kDeposit, 5000000));
        kept.emplace_back(day, kDeposit, 5000000);
        while (int(kept.size()) < count) {
            // The date moves on by at least one day each time, refused candidates included, so no
            // two kept records share a date and the order within a day cannot matter.
            for (int step = 1 + pick(3); step > 0; --step)
                day.AddDay();
            const std::string stock = names[pick(3)];
            // Of 100 rolls, 16 are cash movements, 4 dividends, 25 purchases, 25 sales and 30
            // option trades. kOpenBuy + pick(4) covers codes 2 to 5, both ways to open and both to
            // close. About a third of the share trades carry a fraction, which stays below
            // kFractionUnit.
            const int roll = pick(100);
            ZTransaction t;
            if (roll < 5)
                t = ZTransaction(day, kDeposit, 10000 + pick(500000));
            else if (roll < 10)
                t = ZTransaction(day, kWithdrawal, 10000 + pick(300000));
            else if (roll < 14)
                t = ZTransaction(day, kInterest, pick(5000) - 1000);
            else if (roll < 16)
                t = ZTransaction(day, kCosts, 1 + pick(2000));
            else if (roll < 20)
                t = *std::unique_ptr<ZTransaction>(Trade(day, kDividend, 0, stock, 100 + pick(5000), pick(300)));
            else if (roll < 45)
                t = *std::unique_ptr<ZTransaction>(
                    Trade(day, kBuyStock, 1 + pick(200), stock, 1000 + pick(2000), pick(2000), pick(3) ? 0 : pick(99999999)));
            else if (roll < 70)
                t = *std::unique_ptr<ZTransaction>(
                    Trade(day, kSellStock, 1 + pick(100), stock, 1000 + pick(2000), pick(2000), pick(3) ? 0 : pick(99999999)));
            else
                t = *std::unique_ptr<ZTransaction>(OptionTrade(day, kOpenBuy + pick(4), 1 + pick(5), stock, pick(2) != 0,
                                                               kExpiry, pick(2) ? 1500 : 2000, 20 + pick(300), pick(1000)));
            // A refused candidate still uses up its days and its random draws; only accepted ones
            // bring the loop nearer its end.
            if (judge.AddTransaction(new ZTransaction(t)) == 0)
                kept.push_back(t);
        }
        return kept;
    }

    // A failing ASSERT in here ends this function only, not the test that called it, and needs the
    // void return.
    static void ExpectSame(ZPortfolio& expected, ZPortfolio& actual, ZDate until)
    {
        expected.CalculateUntil(until);
        actual.CalculateUntil(until);
        // The counts must agree before the walk, which ends on p alone and would otherwise hand a
        // null q to IsEqual.
        ASSERT_EQ(expected.positions->GetCount(), actual.positions->GetCount());
        ZListIter<ZTransaction> e(expected.positions.get()), a(actual.positions.get());
        for (const ZTransaction *p = e.First(), *q = a.First(); p; p = e.Next(), q = a.Next())
            EXPECT_TRUE(p->IsEqual(q)) << p->GetText() << "\n" << q->GetText();
        // Runs up to and including until, and over days without trading too.
        for (ZDate d = expected.firstDate; !(until < d); d.AddDay()) {
            ASSERT_EQ(expected.GetCash(d), actual.GetCash(d)) << d.Format();
            ASSERT_EQ(expected.GetInvested(d), actual.GetInvested(d)) << d.Format();
            ASSERT_EQ(expected.GetPositionValue(d), actual.GetPositionValue(d)) << d.Format();
            ASSERT_EQ(expected.GetPositionCost(d), actual.GetPositionCost(d)) << d.Format();
            ASSERT_EQ(expected.GetRealised(d), actual.GetRealised(d)) << d.Format();
            ASSERT_EQ(expected.GetMargin(d), actual.GetMargin(d)) << d.Format();
        }
    }
};

} // namespace

TEST_F(ReplayTest, ShuffledInsertionGivesTheSamePortfolioAsDateOrder)
{
    const std::vector<ZTransaction> sequence = ValidSequence(300);
    ZPortfolio inOrder(&doc);
    for (const ZTransaction& t : sequence)
        ASSERT_EQ(inOrder.AddTransaction(new ZTransaction(t)), 0) << t.GetText();
    // Three stocks allow at most three share positions, so a count above three means that at least
    // one option position is open as well.
    EXPECT_GT(inOrder.positions->GetCount(), 3);

    // Declared before the portfolio that gets a pointer to it, so it is destroyed after it.
    std::vector<std::string> errors;  // transactions that lose their footing while the past fills in
    ZPortfolio shuffled(&doc);
    shuffled.errors = &errors;
    std::vector<ZTransaction> order = sequence;
    std::shuffle(order.begin(), order.end(), std::mt19937(7));
    // What the engine does not hold (refused, or dropped by an insertion
    // before it) is offered again until everything is in.
    const auto missing = [&] {
        // Walks sequence, so the retry rounds run in date order; only the first round is shuffled.
        std::vector<ZTransaction> absent;
        for (const ZTransaction& t : sequence)
            if (!shuffled.transactions->Find(&t))
                absent.push_back(t);
        return absent;
    };
    // The cap ends the loop if the rounds stop making progress.
    for (int round = 0; round < 50 && !order.empty(); ++round) {
        for (const ZTransaction& t : order)
            shuffled.AddTransaction(new ZTransaction(t));
        order = missing();
    }
    ASSERT_TRUE(order.empty()) << order.size() << " transactions never got in";
    // Without a single reported error the shuffle would have upset nothing, and the comparison
    // would prove little.
    EXPECT_FALSE(errors.empty());
    // 31 July lies past the expiry of 1 June, so days after the options' end are compared as well.
    ExpectSame(inOrder, shuffled, MakeDate(2000, 7, 31));

    // A rebuild of a portfolio's own list changes nothing either.
    EXPECT_EQ(shuffled.Rebuild(nullptr, ZDate()), 0);
    ExpectSame(inOrder, shuffled, MakeDate(2000, 7, 31));
}
