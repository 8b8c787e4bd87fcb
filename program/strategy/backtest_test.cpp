/*
 * Drives strategies with scripted signals through stock selection, back-test and evaluation, and
 * compares the period, transactions, cash and measure with figures worked out by hand. The usual
 * order is to script the signals, set the evaluation settings, choose a stock and end date, and
 * then call RunBacktest or Evaluate; a run without a stock returns at once. Settings are in whole
 * currency units, while prices, transactions, deposit and cash are in cents. The closing tests
 * take the document or the stock away from a strategy that already holds a portfolio.
 */
#include "engine_test_support.h"
#include "strategy_host.h"
#include "strategy_schema.h"

#include <gtest/gtest.h>

namespace {

// Scripted share trades on a stock that stands at 12.34 until 15 January
// 2001, rises 10 cents each trading day up to 14.64 on 15 February, and then
// stands at 15.00; a dividend of 0.50 on 1 February.
class GoldenBacktest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        stock = AddStock("KPN", MakeDate(2000, 6, 1), MakeDate(2001, 6, 29), [](ZDate d) {
            if (d < MakeDate(2001, 1, 16))
                return 1234;
            if (MakeDate(2001, 2, 15) < d)
                return 1500;
            // Only trading days from 16 January up to and including d count. 22 January is the
            // fifth rise, 1234 + 50 = 1284, and 15 February the twenty-third, 1234 + 230 = 1464.
            int rises = 0;
            for (ZDate day = MakeDate(2001, 1, 16); !(d < day); day.AddDay())
                rises += day.IsTradingDay();
            return 1234 + 10 * rises;
        });
        // In cents per share. The entry also makes HasDividends true, so back-tests on this stock
        // walk through ReplayEveryDay instead of jumping from signal to signal.
        stock->dividends->Add(MakeDate(2001, 2, 1), 50);
    }
    ZStock* stock = nullptr;
};

TEST_F(GoldenBacktest, ReplaysSignalsIntoTransactionsCashAndEvaluation)
{
    // On 22 January 50000 / 1284 gives 38 more shares, and 51360 + 48792 = 100152 exceeds the
    // 100000 invested, so BuyStock adds nothing. The Saturday signal is not postponed either: the
    // replay skips a day without a price before it looks at signals, and on the next priced day
    // the cursor moves past it.
    const std::string script = Signal(MakeDate(2001, 1, 15), ZSIGNAL_BUY_STOCK) +
                               // the invested capital does not cover 40 x 12.84 + 38 x 12.84
                               Signal(MakeDate(2001, 1, 22), ZSIGNAL_BUY_STOCK) +
                               // a Saturday: no price, not carried out
                               Signal(MakeDate(2001, 1, 27), ZSIGNAL_BUY_STOCK) +
                               Signal(MakeDate(2001, 2, 15), ZSIGNAL_SELL_STOCK);
    auto strategy = Scripted('A', script);
    // A maximum transaction of 500.00, a starting amount of 1000, a period of 87 days and a single
    // run. Counting 87 days back from 30 March gives 2 January.
    strategy->SetEvaluation(0, 500.0, 1000, 87, 1);
    ASSERT_EQ(strategy->SelectStock("KPN", MakeDate(2001, 3, 30)), 0);
    EXPECT_EQ(strategy->StartDate(), MakeDate(2001, 1, 2));
    EXPECT_EQ(strategy->Evaluate(), 112);  // profit 112.00, never falling: 11200 x 1 x 1 / 100

    const ZPortfolio* portfolio = strategy->Portfolio();
    ASSERT_NE(portfolio, nullptr);
    EXPECT_EQ(Texts(*portfolio), (std::vector<std::string>{
                                     "20010102 Deposit 0 @100000 c0",
                                     "20010115 BuyStock 40 @1234 c0",  // 500.00 / 12.34 = 40.5
                                     "20010201 Dividend 0 @2000 c0",   // 40 x 0.50
                                     "20010215 SellStock 40 @1464 c0",
                                 }));
    const ZDate end = MakeDate(2001, 3, 30);
    // The sum is 111200, which is the deposit plus the profit of 11200. Invested capital stays at
    // the deposit: neither the dividend nor the sale raises the limit that BuyStock tests against.
    EXPECT_EQ(strategy->Portfolio()->GetCash(end), 100000 - 49360 + 2000 + 58560);
    EXPECT_EQ(strategy->Portfolio()->GetInvested(end), 100000);
    EXPECT_TRUE(alerts.texts().empty());
}

TEST_F(GoldenBacktest, PeriodSnapsToPricedDays)
{
    auto strategy = Scripted('A', "");
    strategy->SetEvaluation(0, 500.0, 1000, 100, 1);
    // Sunday 1 April: the end moves back to Friday 30 March, 100 days after 20 December.
    strategy->SelectStock("KPN", MakeDate(2001, 4, 1));
    EXPECT_EQ(strategy->EndDate(), MakeDate(2001, 3, 30));
    EXPECT_EQ(strategy->StartDate(), MakeDate(2000, 12, 20));
    // Monday 2 April: 100 days earlier is Saturday 23 December, which moves back to Friday 22 December.
    strategy->SelectStock("KPN", MakeDate(2001, 4, 2));
    EXPECT_EQ(strategy->StartDate(), MakeDate(2000, 12, 22));
    // An unknown name returns 1 and must leave the earlier selection in place.
    EXPECT_EQ(strategy->SelectStock("Onbekend", MakeDate(2001, 1, 1)), 1);
    EXPECT_EQ(strategy->StockName(), "KPN");
}

TEST_F(GoldenBacktest, QuantityFromTheMaximumTransactionIn64Bits)
{
    struct Case {
        double maxTransaction;
        int close;
        int expected;  // 0: nothing bought
    };
    // The capital is 100000000 cents in each case. The third case buys 40000000 shares at 1 cent,
    // which fits; the last has 1 cent to spend on a share of 1234, so the quantity is zero and
    // BuyStock returns before the capital test.
    const Case cases[] = {
        {500.0, 1234, 40},
        {1e12, 1234, 0},       // far beyond the capital: no wrapped quantity slips through
        {400000.0, 1, 40000000},  // in 16 bits this wrapped to 23040
        {0.01, 1234, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.maxTransaction);
        ZStock* cheap = AddStock("C" + std::to_string(c.close) + std::to_string(int(c.maxTransaction) % 1000),
                                 MakeDate(2001, 1, 1), MakeDate(2001, 3, 30), [&](ZDate) { return c.close; });
        auto strategy = Scripted('A', Signal(MakeDate(2001, 2, 1), ZSIGNAL_BUY_STOCK));
        strategy->SetEvaluation(0, c.maxTransaction, 1000000, 60, 1);
        strategy->SetStock(cheap, MakeDate(2001, 3, 30));
        strategy->RunBacktest(0);
        // A refused purchase leaves no position, so First returns null and the amount counts as 0.
        ZListIter<ZTransaction> it(strategy->Portfolio()->positions.get());
        const ZTransaction* position = it.First();
        EXPECT_EQ(position ? position->amount : 0, c.expected);
    }
}

// Answers the deposit question as a user would, or cancels it.
class DepositHost : public ZStrategyHost {
public:
    std::optional<ZDepositAnswer> AskDeposit(int strikeStep, double, int amountStart) override
    {
        ++asked;
        askedStrikeStep = strikeStep;
        if (cancel)
            return std::nullopt;
        // The amount goes back in whole units; EnsureDeposit multiplies it by 100, so the 250000
        // expected below comes from a default starting amount of 2500.
        return ZDepositAnswer{amountStart, 500};
    }
    bool cancel = false;
    int asked = 0;
    int askedStrikeStep = -1;
};

TEST_F(GoldenBacktest, DepositQuestionGivesTheDepositAndCancelKeepsThePortfolio)
{
    DepositHost host;
    ZStrategyHost* previous = SetStrategyHost(&host);
    auto strategy = Scripted('S', "");
    strategy->SelectStock("KPN", MakeDate(2001, 3, 30));
    ASSERT_EQ(strategy->Deposit(), 0);
    strategy->RunBacktest(0);
    EXPECT_EQ(host.asked, 1);
    EXPECT_EQ(host.askedStrikeStep, 0) << "a share strategy has no strike step";
    EXPECT_EQ(strategy->Deposit(), 250000);
    const ZPortfolio* first = strategy->Portfolio();
    ASSERT_NE(first, nullptr);

    // A zero deposit makes EnsureDeposit ask again. On a cancel RunBacktest returns before it
    // touches the engine, so the earlier portfolio stays and the deposit remains 0.
    strategy->SetDeposit(0);
    host.cancel = true;
    strategy->RunBacktest(0);
    EXPECT_EQ(strategy->Portfolio(), first);
    EXPECT_EQ(strategy->Deposit(), 0);
    SetStrategyHost(previous);
}

TEST_F(GoldenBacktest, SchemaSetsTheFiveSettingsAndTheDeposit)
{
    auto strategy = Scripted('A', "");
    ZStratSchema schema;
    schema.maxTransaction = 750.5;
    schema.initialDeposit = 4000;
    schema.period = 200;
    schema.consistency = 3;
    schema.evaluation = 2;
    strategy->ApplySchema(&schema);
    EXPECT_EQ(strategy->MaxTransaction(), 750.5);
    EXPECT_EQ(strategy->AmountStart(), 4000);
    EXPECT_EQ(strategy->Days(), 200);
    EXPECT_EQ(strategy->Consistency(), 3);
    EXPECT_EQ(strategy->EvaluationCriterion(), 2);
    // The schema's initial deposit fills both the starting amount and, times 100, the deposit
    // itself, so a run after it does not ask the deposit question.
    EXPECT_EQ(strategy->Deposit(), 400000);
}

TEST_F(GoldenBacktest, ConsistencyAveragesShiftedRuns)
{
    auto strategy = Scripted('A', Signal(MakeDate(2001, 1, 15), ZSIGNAL_BUY_STOCK));
    strategy->SetEvaluation(0, 500.0, 1000, 100, 1);
    // Ends 26, 27 and 29 June (a Friday): one and two days of rising profit apart.
    const auto measureAt = [&](ZDate end) {
        strategy->SelectStock("KPN", end);
        strategy->RunBacktest(0);
        return strategy->GetMeasure();
    };
    // Reference measures, each from one plain run with consistency 1, to set against the averages
    // that Evaluate makes below.
    const int c = measureAt(MakeDate(2001, 6, 26));
    const int d = measureAt(MakeDate(2001, 6, 27));
    const int e = measureAt(MakeDate(2001, 6, 29));

    strategy->SetEvaluation(0, 500.0, 1000, 100, 3);
    strategy->SelectStock("KPN", MakeDate(2001, 6, 29));
    // The weights are 1, 2 and 3 sixths, heaviest for the latest end. Each term is divided as an
    // integer on its own, so the expected value must be too: three measures of 5 would give 0 + 1
    // + 2 = 3, not 5.
    EXPECT_EQ(strategy->Evaluate(), c / 6 + d / 3 + e / 2);
    // The shifted runs must not leave their own period or result behind: afterwards the strategy
    // stands on the chosen end date with that run's measure.
    EXPECT_EQ(strategy->EndDate(), MakeDate(2001, 6, 29));
    EXPECT_EQ(strategy->GetMeasure(), e);

    strategy->SetEvaluation(0, 500.0, 1000, 100, 2);
    strategy->SelectStock("KPN", MakeDate(2001, 6, 27));
    EXPECT_EQ(strategy->Evaluate(), (c + d) / 2);
}

} // namespace

TEST_F(GoldenBacktest, ClosingThePriceDocumentLeavesNoPointerIntoIt)
{
    auto strategy = Scripted('A', Signal(MakeDate(2001, 1, 15), ZSIGNAL_BUY_STOCK));
    strategy->SetEvaluation(0, 500.0, 1000, 87, 1);
    ASSERT_EQ(strategy->SelectStock("KPN", MakeDate(2001, 3, 30)), 0);
    strategy->Evaluate();
    ASSERT_NE(strategy->Portfolio(), nullptr);
    // A portfolio that belongs to no strategy, to show that closing the document clears the
    // pointer in it as well.
    ZPortfolio bound(&doc);

    doc.OnCloseDocument();
    EXPECT_EQ(strategy->PriceDocument(), nullptr);
    EXPECT_EQ(strategy->Stock(), nullptr);
    EXPECT_EQ(strategy->Portfolio(), nullptr) << "its transactions pointed at the document's stocks";
    EXPECT_EQ(bound.document, nullptr);
    EXPECT_NE(strategy->SelectStock("KPN", MakeDate(2001, 3, 30)), 0) << "fails cleanly";
}

TEST_F(GoldenBacktest, DeletingTheShownStockLeavesNoPointerToIt)
{
    AddStock("ASML", MakeDate(2000, 6, 1), MakeDate(2001, 6, 29), [](ZDate) { return 2000; });
    auto strategy = Scripted('A', Signal(MakeDate(2001, 1, 15), ZSIGNAL_BUY_STOCK));
    strategy->SetEvaluation(0, 500.0, 1000, 87, 1);
    ASSERT_EQ(strategy->SelectStock("KPN", MakeDate(2001, 3, 30)), 0);
    // Fills the portfolio with transactions on KPN first, so that the deletion has something to
    // release.
    strategy->Evaluate();
    MessageCapture messages;

    doc.RemoveStocks({"ASML"});
    EXPECT_EQ(strategy->Stock(), stock) << "another stock's deletion changes nothing";
    doc.RemoveStocks({"KPN"});
    EXPECT_EQ(strategy->Stock(), nullptr);
    EXPECT_EQ(strategy->Portfolio(), nullptr) << "its transactions pointed at the stock";
    // RunBacktest returns on the null stock before it creates an engine, so the portfolio stays
    // null.
    strategy->RunBacktest(0);  // "Bereken": nothing to read
    EXPECT_EQ(strategy->Portfolio(), nullptr);
    EXPECT_NE(strategy->SelectStock("KPN", MakeDate(2001, 3, 30)), 0);
}

