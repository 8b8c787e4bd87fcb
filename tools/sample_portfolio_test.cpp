/*
 * Tests the sample portfolio against one price document, built once for the suite and shared by
 * both tests. Each test fills an engine of its own from that document, so neither sees the other's
 * transactions. The first compares the serialized engine byte for byte with the committed file;
 * the second walks the transactions and open positions and then has the results calculated.
 */
#include "sample_portfolio.h"
#include "sample_prices.h"

#include "archive.h"
#include "portfolio.h"
#include "quorin_doc.h"
#include "quorin_doc_host.h"
#include "test_calendar.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>

namespace {

class SamplePortfolio : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The calendar has to be ready first, because building the prices asks it which days are
        // trading days.
        pricedata_testing::InitTestCalendar();
        end.Parse(SAMPLE_END);
        doc = new CQuorinDoc;
        sample_prices::Build(*doc, end);
    }
    static void TearDownTestSuite()
    {
        delete doc;
        doc = nullptr;
    }

    static ZDate end;
    static CQuorinDoc* doc;
};

ZDate SamplePortfolio::end;
CQuorinDoc* SamplePortfolio::doc = nullptr;

TEST_F(SamplePortfolio, TheCommittedFileIsWhatTheGeneratorWrites)
{
    ZPortfolio engine(doc);
    ASSERT_EQ(sample_portfolio::Build(*doc, end, engine), 0) << "no transaction refused";
    Archive ar;
    engine.Serialize(ar, true);
    std::ifstream file(quorin::testing::sourceDir() / "samples" / "sample.pfd", std::ios::binary);
    ASSERT_TRUE(file) << "samples/sample.pfd";
    // An istreambuf_iterator delivers raw characters; a formatted istream_iterator would skip
    // white-space bytes.
    const std::vector<std::uint8_t> committed{std::istreambuf_iterator<char>(file), {}};
    EXPECT_TRUE(committed == ar.bytes()) << "rebuild it with: cmake --build build --target samples";
}

// Every kind of transaction is there, and something is still open at the end.
TEST_F(SamplePortfolio, ShowsEveryColumnAndCurve)
{
    ZPortfolio engine(doc);
    ASSERT_EQ(sample_portfolio::Build(*doc, end, engine), 0);
    std::set<int> actions;
    ZListIter<ZTransaction> it(engine.transactions.get());
    for (const ZTransaction* t = it.First(); t; t = it.Next())
        actions.insert(t->action);
    for (int action : {kBuyStock, kSellStock, kOpenBuy, kOpenSell, kCloseBuy, kExpiration, kDividend, kDeposit,
                       kWithdrawal, kInterest, kCosts})
        EXPECT_TRUE(actions.contains(action)) << ZTransaction::GetActionName(action);

    std::set<int> open;
    ZListIter<ZTransaction> positions(engine.positions.get());
    for (const ZTransaction* p = positions.First(); p; p = positions.Next())
        open.insert(p->action);
    // A set holds each action once, so this pins down which kinds of position stay open, not how
    // many there are.
    EXPECT_EQ(open, (std::set<int>{kBuyStock, kOpenBuy}));

    engine.CalculateUntil(end);
    EXPECT_GT(engine.GetPositionValue(end), 0);
    EXPECT_NE(engine.GetRealised(engine.lastDate), 0) << "the sales realised a result";
    EXPECT_LT(engine.lastDate, end);
}

}  // namespace
