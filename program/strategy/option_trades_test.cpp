#include "engine_test_support.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// A stock standing at 20.00 with its April 2001 calls at strikes 15.00 to
// 25.00 (the strike step 2.50 around the close), quoted as each test says.
class OptionTrades : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        stock = AddStock("ASML", MakeDate(2000, 1, 3), MakeDate(2001, 6, 29), [](ZDate) { return 2000; });
        for (int strike = 1500; strike <= 2500; strike += 250)
            stock->calls->Add(new ZOptionSeries(kApril, strike));
    }

    ZOptionSeries* Call(int strike)
    {
        const ZOptionSeries key(kApril, strike);
        return stock->calls->Find(&key);
    }

    std::vector<std::string> Run(char letter, int signal, ZDate end)
    {
        auto strategy = Scripted(letter, Signal(kSignalDay, signal));
        strategy->SetEvaluation(0, 500.0, 2500, 60, 1);
        strategy->SetStock(stock, end);
        strategy->RunBacktest(0);
        EXPECT_EQ(strategy->OptionModel().GetCount(), 0) << "emptied after the run";
        return Texts(*strategy->Portfolio());
    }

    static constexpr ZDate kApril = ZDate::FromBits((2001 - 1990) | 4 << 7 | 1 << 11);
    const ZDate kSignalDay = MakeDate(2001, 3, 5);
    ZStock* stock = nullptr;
};

TEST_F(OptionTrades, BuysTheAffordableCandidateNearestTheClose)
{
    struct Case {
        char letter;
        std::map<int, int> quotes;  // strike -> price on the signal day
        std::string bought;         // empty: nothing
    };
    const std::map<int, int> ladder{{1500, 600}, {1750, 400}, {2000, 300}, {2250, 150}, {2500, 60}};
    std::map<int, int> dearAtTheMoney = ladder;
    dearAtTheMoney[2000] = 910;  // x 1.1 = 10.01: no candidate
    const Case cases[] = {
        {'O', ladder, "20010305 OpenBuy 1 @330 c0"},
        {'O', dearAtTheMoney, "20010305 OpenBuy 1 @440 c0"},  // 17.50 before the equally near 22.50
        {'O', {{1500, 45}, {1750, 45}, {2000, 45}, {2250, 45}, {2500, 45}}, ""},  // 0.495 is too cheap
        {'A', ladder, ""},  // a share strategy has no option model
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.letter + std::string(" ") + c.bought);
        for (const auto& [strike, price] : c.quotes)
            Call(strike)->SetPriceAt(kSignalDay, price);
        const std::vector<std::string> texts = Run(c.letter, ZSIGNAL_GO_LONG, MakeDate(2001, 3, 30));
        ASSERT_GE(texts.size(), 1u);
        EXPECT_EQ(texts[0], "20010129 Deposit 0 @250000 c0");
        EXPECT_EQ(texts.size() > 1 ? texts[1] : "", c.bought);
        EXPECT_LE(texts.size(), 2u);
    }
}

TEST_F(OptionTrades, WrittenCallExpiresOrIsBoughtBackOnTheExpiryDay)
{
    struct Case {
        int tableDay;  // April 2001 in the expiry-day table; -1: the table ends before it
        ZDate quoteDay;
        int quote;
        std::string closing;
    };
    const Case cases[] = {
        {-1, MakeDate(2001, 4, 16), 5, "20010416 Expiration 0 @0 c0"},  // 5 x 1.1 = 5
        {-1, MakeDate(2001, 4, 16), 6, "20010416 CloseBuy 1 @6 c0"},    // 6 x 1.1 = 6
        {0, MakeDate(2001, 4, 16), 6, "20010416 CloseBuy 1 @6 c0"},     // a damaged entry: the 15th
        {18, MakeDate(2001, 4, 18), 6, "20010418 CloseBuy 1 @6 c0"},    // the writer waits until then
    };
    Call(2000)->SetPriceAt(kSignalDay, 300);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.closing);
        doc.expirationDays.clear();
        if (c.tableDay >= 0)
            doc.expirationDays.assign((2001 - 1996) * 12 + 4, std::int16_t(c.tableDay));
        Call(2000)->SetPriceAt(c.quoteDay, c.quote);
        const std::vector<std::string> texts = Run('W', ZSIGNAL_GO_SHORT, MakeDate(2001, 4, 27));
        ASSERT_EQ(texts.size(), 3u);
        EXPECT_EQ(texts[1], "20010305 OpenSell 1 @270 c0");  // 3.00 x 0.9
        EXPECT_EQ(texts[2], c.closing);
    }
}

TEST_F(OptionTrades, BoughtCallIsSoldInItsMonthBeforeTheExpiryDay)
{
    Call(2000)->SetPriceAt(kSignalDay, 300);
    doc.expirationDays.assign((2001 - 1996) * 12 + 4, 20);
    // The first priced day of April, at 0.9 of its price.
    Call(2000)->SetPriceAt(MakeDate(2001, 4, 2), 200);
    const std::vector<std::string> texts = Run('O', ZSIGNAL_GO_LONG, MakeDate(2001, 4, 27));
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[2], "20010402 CloseSell 1 @180 c0");
}

TEST_F(OptionTrades, ModelListsQuarterlySeriesAroundTheClose)
{
    auto strategy = Scripted('O', "");
    strategy->SetEvaluation(0, 500.0, 2500, 60, 1);
    strategy->SetStock(stock, MakeDate(2001, 3, 30));
    // 20 January: the second terms 3 and 6 fall in the cycle starting in January.
    strategy->UpdateOptionSeries(MakeDate(2001, 1, 20));
    const ZDatedSeries& model = strategy->OptionModel();
    ASSERT_EQ(model.GetCount(), 10);
    EXPECT_EQ(model.GetDate(0), kApril);
    EXPECT_EQ(model.GetValue(0), 1500);
    EXPECT_EQ(model.GetValue(4), 2500);
    EXPECT_EQ(model.GetDate(5), MakeDate(2001, 7, 1));
    // On the 15th a month's expired pairs go.
    strategy->UpdateOptionSeries(MakeDate(2001, 4, 15));
    EXPECT_EQ(model.GetDate(0), MakeDate(2001, 7, 1));
}

} // namespace
