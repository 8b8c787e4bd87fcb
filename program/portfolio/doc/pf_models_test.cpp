/*
 * Tests the models behind the portfolio window: the current positions with their totals and
 * summary lines, and the history with its results, order and cuts. Each test puts transactions
 * into the fixture's engine, builds a model from it and compares the cell texts with worked
 * amounts. Most use engine.AddTransaction; the tests of same-day order add to the transaction list
 * directly, so that a sale can stand before its purchase. Both models read the settings, so these
 * are cleared before every test.
 */
#include "message_box.h"
#include "pf_current_model.h"
#include "pf_history_model.h"
#include "portfolio_fixture.h"
#include "profile.h"

#include <gtest/gtest.h>

using namespace portfolio_testing;

namespace {

// Returns the key itself, which is already a Dutch word, so the expected headers need no language
// file.
std::string Dutch(const char* key)
{
    return key;
}

// Reduces a row to its texts, so that one comparison covers all columns and a failure prints the
// whole row.
std::vector<std::string> Texts(const ZPfRow& row)
{
    std::vector<std::string> texts;
    for (const ZPfCell& cell : row.cells)
        texts.push_back(cell.text);
    return texts;
}

// Short names keep a row of expected colours on one line, a letter per column.
constexpr ZResultColour B = ZResultColour::Black;
constexpr ZResultColour G = ZResultColour::Green;
constexpr ZResultColour R = ZResultColour::Red;

std::vector<ZResultColour> Colours(const ZPfRow& row)
{
    std::vector<ZResultColour> colours;
    for (const ZPfCell& cell : row.cells)
        colours.push_back(cell.colour);
    return colours;
}

class Models : public PortfolioTest {
protected:
    void SetUp() override
    {
        PortfolioTest::SetUp();
        // Gainshow, DivCorr and the period settings change what the models show; a value left by
        // an earlier test would alter the golden rows.
        for (const char* section : {"Depot", "PfPeriod"})
            WriteProfileString(section, nullptr, nullptr);
        // The current prices are 10.00 for KPN and 2.50 for FREE, and these stay the same on every
        // date the tests use.
        AddFlatStock("KPN", 1000);
        AddFlatStock("FREE", 250);
    }
    const ZDate D = MakeDate(2002, 6, 3);  // a Monday
};

// 1000.00 deposited; 10 KPN bought at 8.00 with 5.00 costs; 4 FREE for nothing.
TEST_F(Models, CurrentPositionsGolden)
{
    engine.AddTransaction(Cash(MakeDate(2002, 1, 2), kDeposit, 100000));
    engine.AddTransaction(Trade(MakeDate(2002, 1, 3), kBuyStock, 10, "KPN", 800, 500));
    engine.AddTransaction(Trade(MakeDate(2002, 1, 4), kBuyStock, 4, "FREE", 0));
    // These two settings give the period a fixed start date, which the checks of periodStart and
    // periodText at the end depend on.
    WriteProfileInt("PfPeriod", "Absolute", 1);
    WriteProfileString("PfPeriod", "Date", "20011231");  // before the first transaction

    const ZPfCurrentModel model = BuildCurrentModel(engine, D, Dutch);
    EXPECT_EQ(model.headers, (std::vector<std::string>{"Fonds", "Actie", "Aantal", "Open", "Huidig", "Totaal",
                                                        "Resultaat", "%", "Effectief", "%", "Weging"}));
    ASSERT_EQ(model.rows.size(), 2u);
    // Value 100.00 against 80.00 paid and 5.00 costs; weight 100 of 110.
    EXPECT_EQ(Texts(model.rows[0]), (std::vector<std::string>{"KPN", "BuyStock", "10", "8.00", "10.00", "100.00",
                                                               "20.00", "25.00%", "15.00", "17.65%", "90.9%"}));
    EXPECT_EQ(Colours(model.rows[0]), (std::vector<ZResultColour>{B, B, B, B, B, B, G, G, G, G, B}));
    EXPECT_EQ(model.rows[0].transaction.stock, "KPN");
    // Nothing paid: the percentages have no base.
    EXPECT_EQ(Texts(model.rows[1]), (std::vector<std::string>{"FREE", "BuyStock", "4", "0.00", "2.50", "10.00",
                                                               "10.00", "max.", "10.00", "max.", "9.1%"}));
    EXPECT_TRUE(model.messages.empty());

    // Cash is 1000.00 less 80.00 for the shares and 5.00 costs. The result is the 30.00 unrealised
    // less those costs, so it equals the total of 1025.00 less the 1000.00 deposited.
    EXPECT_DOUBLE_EQ(model.totals.cash, 915.0);
    EXPECT_DOUBLE_EQ(model.totals.stockValue, 110.0);
    EXPECT_DOUBLE_EQ(model.totals.invested, 1000.0);
    EXPECT_DOUBLE_EQ(model.totals.result, 25.0);
    EXPECT_DOUBLE_EQ(model.totals.unrealised, 30.0);  // 110.00 worth, 80.00 paid
    EXPECT_EQ(model.summary[0], "Liquide: 915.00  Fondswaarde: 110.00  Totaal: 1025.00");
    // The test does not fix this amount, only that it is above zero; the expected percentage is
    // then computed from it. The conversion to int below expects a whole amount.
    const double maxCommitted = model.totals.maxCommitted;
    ASSERT_GT(maxCommitted, 0);
    char pair[80];
    std::snprintf(pair, sizeof pair, " (2.50%%, %1.2f%%)", 25 * 100 / maxCommitted);
    EXPECT_EQ(model.summary[1],
              "Geïnvesteerd: 1000.00  MaxBelegd: " + std::to_string(int(maxCommitted)) + ".00  Resultaat: 25.00" + pair);
    // Only the start of the line is compared, up to the point where percentages over maxCommitted
    // follow.
    EXPECT_EQ(model.summary[2].substr(0, 40), "Gerealiseerd: 0.00 (0.00%, 0.00%)  Onger");
    EXPECT_EQ(model.summary[3].substr(0, 13), "Performance: ");

    // The start before the first transaction shows as that transaction's day.
    EXPECT_EQ(model.periodStart, "20020102");
    // Reads as the value at the start, the value now, and between brackets the gain with its
    // percentage: 25.00 over 1000.00.
    EXPECT_EQ(model.periodText, "1000.00 --> 1025.00 (25.00, 2.50%)");
}

TEST_F(Models, CurrentPositionsOfAnEmptyPortfolio)
{
    const ZPfCurrentModel model = BuildCurrentModel(engine, D, Dutch);
    EXPECT_TRUE(model.rows.empty());
    EXPECT_EQ(model.summary[0], "Liquide: 0.00  Fondswaarde: 0.00  Totaal: 0.00");
    // With nothing invested or committed the result stands without brackets, while the period text
    // below shows "*" for the percentage it cannot compute.
    EXPECT_EQ(model.summary[1], "Geïnvesteerd: 0.00  MaxBelegd: 0.00  Resultaat: 0.00");
    EXPECT_EQ(model.periodText, "0.00 --> 0.00 (0.00, *)");
}

TEST_F(Models, OptionPricesShowTheirAge)
{
    ZStock* kpn = doc.FindStock("KPN");
    const ZDate expiry = MakeDate(2002, 12, 1);
    auto* quoted = new ZOptionSeries(expiry, 1000);
    quoted->SetPriceAt(MakeDate(2002, 5, 29), 150);  // five days before D
    doc.useOptionPrevValue = 10;
    // This series gets no price at all, so its row must mark the price with "*" instead of an age
    // in days.
    auto* modelled = new ZOptionSeries(expiry, 1200);
    kpn->calls.reset(new ZList<ZOptionSeries>);
    kpn->calls->Add(quoted);
    kpn->calls->Add(modelled);
    engine.AddTransaction(Cash(MakeDate(2002, 1, 2), kDeposit, 100000));
    engine.AddTransaction(OptionTrade(MakeDate(2002, 5, 29), kOpenBuy, 1, "KPN", true, expiry, 1000, 150));
    engine.AddTransaction(OptionTrade(MakeDate(2002, 5, 29), kOpenSell, 1, "KPN", true, expiry, 1200, 40));

    const ZPfCurrentModel model = BuildCurrentModel(engine, D, Dutch);
    ASSERT_EQ(model.rows.size(), 2u);
    // Finds a row by its strike, so the test does not depend on the order of the two positions.
    const auto row = [&model](int strike) {
        for (const ZPfRow& r : model.rows)
            if (r.transaction.strike == strike)
                return Texts(r);
        return std::vector<std::string>{};
    };
    EXPECT_EQ(row(1000)[0], "KPN          cDEC2002-10.00 ");
    // The price 1.50 takes the first four characters; what follows is its age, from 29 May to 3
    // June.
    EXPECT_EQ(row(1000)[4].substr(4), " (5)") << row(1000)[4];
    EXPECT_EQ(row(1200)[1], "OpenSell");
    // The length of this price is not fixed, so the mark is read from the end of the text.
    EXPECT_EQ(row(1200)[4].substr(row(1200)[4].size() - 4), " (*)") << row(1200)[4];
}

TEST_F(Models, UnknownStockLeavesAnEmptyRowAndAMessage)
{
    engine.AddTransaction(Cash(MakeDate(2002, 1, 2), kDeposit, 100000));
    engine.AddTransaction(Trade(MakeDate(2002, 1, 3), kBuyStock, 10, "KPN", 800));
    // The stock goes only after the purchase is in, which leaves a position whose stock can no
    // longer be found.
    doc.RemoveStocks({"KPN"});
    const ZPfCurrentModel model = BuildCurrentModel(engine, D, Dutch);
    ASSERT_EQ(model.rows.size(), 1u);
    // The row stays in the model with empty cells, so rows and positions still match in number;
    // the message tells the user which stock is meant.
    for (const ZPfCell& cell : model.rows[0].cells)
        EXPECT_EQ(cell.text, "");
    EXPECT_EQ(model.messages, std::vector<std::string>{"Onbekend fonds in huidige portefeuille\nKPN"});
}

// Deposit, a purchase in two lots, a partial and a closing sale, a dividend,
// costs, and a long call that expires.
TEST_F(Models, HistoryGolden)
{
    ZStock* kpn = doc.FindStock("KPN");
    const ZDate expiry = MakeDate(2002, 3, 1);
    // The series has to be in the stock's list of calls for the option trades below, with the same
    // expiry and strike.
    kpn->calls.reset(new ZList<ZOptionSeries>);
    kpn->calls->Add(new ZOptionSeries(expiry, 1000));
    engine.AddTransaction(Cash(MakeDate(2002, 1, 2), kDeposit, 100000));
    engine.AddTransaction(Trade(MakeDate(2002, 1, 3), kBuyStock, 10, "KPN", 800, 500));
    engine.AddTransaction(OptionTrade(MakeDate(2002, 1, 3), kOpenBuy, 2, "KPN", true, expiry, 1000, 30, 300));
    // Sells 4 of the 10, so its 2.00 costs do not show in this row but move on to the sale that
    // closes the position.
    engine.AddTransaction(Trade(MakeDate(2002, 2, 1), kSellStock, 4, "KPN", 900, 200));
    engine.AddTransaction(Cash(MakeDate(2002, 2, 4), kDividend, 1200));
    engine.AddTransaction(Cash(MakeDate(2002, 2, 5), kCosts, 250));
    engine.AddTransaction(OptionTrade(MakeDate(2002, 3, 15), kExpiration, 2, "KPN", true, expiry, 1000, 0, 100));
    engine.AddTransaction(Trade(MakeDate(2002, 4, 2), kSellStock, 6, "KPN", 1100, 300));

    // A null start selects the whole history. Gainshow was cleared in SetUp and defaults to on,
    // hence the ten columns.
    const ZPfHistoryModel model = BuildHistoryModel(engine, ZDate(), Dutch);
    EXPECT_EQ(model.headers.size(), 10u);
    EXPECT_TRUE(model.errors.empty()) << model.errors.front();
    const std::vector<std::vector<std::string>> expected = {
        {"20020102", "", "Deposit", "", "1000.00", "0.00", "", "", "", ""},
        {"20020103", "KPN", "BuyStock", "10", "8.00", "5.00", "", "", "", ""},
        {"20020103", "KPN|cMRT2002-10.00 ", "OpenBuy", "2", "0.30", "3.00", "", "", "", ""},
        // Partial sale: 4 x (9.00 - 8.00), no costs counted.
        {"20020201", "KPN", "SellStock", "4", "9.00", "2.00", "4.00", "12.50%", "4.00", "12.50%"},
        {"20020204", "", "Dividend", "", "12.00", "0.00", "12.00", "", "12.00", ""},
        {"20020205", "", "Costs", "", "2.50", "0.00", "-2.50", "", "-2.50", ""},
        // The long calls lose 60.00 paid, 3.00 opening and 1.00 expiry costs.
        {"20020315", "KPN|cMRT2002-10.00 ", "Expiration", "2", "0.00", "1.00", "-60.00", "-100.00%", "-64.00",
         "-101.59%"},
        // The closing sale: 6 x (11.00 - 8.00) less its 3.00, the lot's 5.00 and
        // the 2.00 of the partial sale that the position carries.
        {"20020402", "KPN", "SellStock", "6", "11.00", "3.00", "18.00", "37.50%", "8.00", "14.55%"},
    };
    ASSERT_EQ(model.rows.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(Texts(model.rows[i]), expected[i]) << "row " << i;
    // Rows 4, 5 and 6 are the dividend, the costs and the expiry. Columns 6, 8 and 9 are the gross
    // amount, the net amount and the net percentage. The expiry loses more than 100% net, because
    // its own 1.00 comes on top of the 63.00 paid: 64 / 63.
    EXPECT_EQ(Colours(model.rows[5])[6], R);
    EXPECT_EQ(Colours(model.rows[4])[8], G);
    EXPECT_EQ(Colours(model.rows[6])[9], R);
    EXPECT_EQ(model.rows[6].transaction.action, kExpiration);
}

TEST_F(Models, SameDaySaleWaitsForItsPurchase)
{
    const ZDate day = MakeDate(2002, 1, 3);
    // Adding to the list directly leaves the engine's own positions unchanged; the builder reads
    // only the list and replays it itself.
    ZPortfolio::TransactionList& list = *engine.transactions;
    list.Add(Cash(MakeDate(2002, 1, 2), kDeposit, 100000));
    // Amount 5 sorts the sale before the purchase of 10 on the same day.
    list.Add(Trade(day, kSellStock, 5, "KPN", 900));
    list.Add(Trade(day, kBuyStock, 10, "KPN", 800));
    // The first transaction of a later day: reaching it makes the replay force in the sale that
    // was waiting, by now with its purchase in place.
    list.Add(Cash(MakeDate(2002, 1, 7), kInterest, 100));
    // Makes sure that the list took all four before the rows are counted.
    ASSERT_EQ(ZPortfolio::TransactionList::CountOf(&list), 4);

    const ZPfHistoryModel model = BuildHistoryModel(engine, ZDate(), Dutch);
    ASSERT_EQ(model.rows.size(), 4u);
    // Sorted by date, then SellStock (rank 2) before BuyStock (rank 3).
    EXPECT_EQ(Texts(model.rows[1])[2], "SellStock");
    // 5 x (9.00 - 8.00). Without the wait the sale would find no position and this cell would be
    // empty.
    EXPECT_EQ(Texts(model.rows[1])[6], "5.00") << "computed against the purchase of its day";
    EXPECT_TRUE(model.errors.empty());
}

TEST_F(Models, SameDaySaleOfMoreThanWasHeldWaitsForItsPurchase)
{
    const ZDate day = MakeDate(2002, 1, 3);
    ZPortfolio::TransactionList& list = *engine.transactions;
    list.Add(Cash(MakeDate(2002, 1, 1), kDeposit, 1000000));
    // These 54 give the sale a position to find, so it has to wait for lack of shares and not for
    // lack of a position.
    list.Add(Trade(MakeDate(2002, 1, 2), kBuyStock, 54, "KPN", 800));
    // The sale of 71 sorts before the purchase of 89 and needs part of it.
    list.Add(Trade(day, kSellStock, 71, "KPN", 900));
    // Nothing with a later date follows, so the waiting sale is handled after the loop over the
    // list has ended. By then 54 + 89 = 143 shares are held.
    list.Add(Trade(day, kBuyStock, 89, "KPN", 800));

    const ZPfHistoryModel model = BuildHistoryModel(engine, ZDate(), Dutch);
    ASSERT_EQ(model.rows.size(), 4u);
    EXPECT_TRUE(model.errors.empty()) << model.errors.front();
    // Within the day the sale's row comes before the purchase's, although it was replayed after
    // it.
    EXPECT_EQ(Texts(model.rows[2])[2], "SellStock");
    EXPECT_EQ(Texts(model.rows[2])[6], "71.00") << "71 sold at 9.00 bought at 8.00";
}

TEST_F(Models, HistoryWithoutResultsAndFromAPeriodStart)
{
    engine.AddTransaction(Cash(MakeDate(2002, 1, 2), kDeposit, 100000));
    engine.AddTransaction(Trade(MakeDate(2002, 1, 3), kBuyStock, 10, "KPN", 800));
    engine.AddTransaction(Trade(MakeDate(2002, 2, 1), kSellStock, 10, "KPN", 900));

    // The setting is read anew by each build, so it can be switched between the two models of this
    // test.
    WriteProfileInt("Depot", "Gainshow", 0);
    const ZPfHistoryModel plain = BuildHistoryModel(engine, ZDate(), Dutch);
    EXPECT_EQ(plain.headers.size(), 6u);
    ASSERT_EQ(plain.rows.size(), 3u);
    EXPECT_EQ(plain.rows[2].cells.size(), 6u);

    // The purchase lies before the start: the period starts from the
    // position held then, so the sale has its result and nothing is wrong.
    WriteProfileInt("Depot", "Gainshow", 1);
    // The replay still passes through the deposit and the purchase but gives them no row.
    const ZPfHistoryModel cut = BuildHistoryModel(engine, MakeDate(2002, 1, 10), Dutch);
    ASSERT_EQ(cut.rows.size(), 1u);
    EXPECT_EQ(Texts(cut.rows[0])[2], "SellStock");
    // 10 x (9.00 - 8.00), computed from a purchase that the period itself does not show.
    EXPECT_EQ(Texts(cut.rows[0])[6], "10.00");
    EXPECT_TRUE(cut.errors.empty()) << cut.errors.front();
}

// The whole history, cut to a period and a date, against a replay of the
// portfolio as it stood on that date: a working-date step only cuts anew.
TEST_F(Models, DatedHistoryCutIsTheHistoryAsOfTheDate)
{
    ZStock* kpn = doc.FindStock("KPN");
    const ZDate expiry = MakeDate(2002, 3, 1);
    kpn->calls.reset(new ZList<ZOptionSeries>);
    kpn->calls->Add(new ZOptionSeries(expiry, 1000));
    // Added directly, because the list must contain a sale ahead of its purchase and a stock the
    // document does not know.
    ZPortfolio::TransactionList& list = *engine.transactions;
    list.Add(Cash(MakeDate(2002, 1, 2), kDeposit, 100000));
    list.Add(Trade(MakeDate(2002, 1, 3), kBuyStock, 10, "KPN", 800, 500));
    list.Add(OptionTrade(MakeDate(2002, 1, 3), kOpenBuy, 2, "KPN", true, expiry, 1000, 30, 300));
    // A sale sorted before the purchase of its day that it needs.
    list.Add(Trade(MakeDate(2002, 2, 1), kSellStock, 12, "KPN", 900, 200));
    list.Add(Trade(MakeDate(2002, 2, 1), kBuyStock, 20, "KPN", 850));
    list.Add(Cash(MakeDate(2002, 2, 4), kDividend, 1200));
    // A stock the price file lacks: the replay reports it from this day on.
    list.Add(Trade(MakeDate(2002, 2, 6), kBuyStock, 5, "GONE", 100));
    list.Add(OptionTrade(MakeDate(2002, 3, 15), kExpiration, 2, "KPN", true, expiry, 1000, 0, 100));
    list.Add(Trade(MakeDate(2002, 4, 2), kSellStock, 18, "KPN", 1100, 300));

    const ZPfDatedHistory whole = BuildDatedHistory(engine, Dutch);
    // The purchase of the unknown stock also keeps its row; only the error list tells that it
    // failed.
    ASSERT_EQ(whole.model.rows.size(), 9u);
    ASSERT_FALSE(whole.model.errors.empty());
    // The dates lie at the edges: the day of the first transaction, the day of the waiting sale,
    // the days before and of the unknown stock, and periods that start later. The last period
    // begins after every transaction, so it has no rows but must still report the error of 6
    // February.
    const struct {
        ZDate periodStart;
        ZDate asOf;
    } cases[] = {
        {ZDate(), MakeDate(2002, 1, 2)},           {ZDate(), MakeDate(2002, 2, 1)},
        {ZDate(), MakeDate(2002, 2, 5)},           {ZDate(), MakeDate(2002, 2, 6)},
        {MakeDate(2002, 1, 10), MakeDate(2002, 3, 15)}, {MakeDate(2002, 2, 2), MakeDate(2002, 6, 3)},
        {MakeDate(2002, 5, 1), MakeDate(2002, 6, 3)},
    };
    for (const auto& [periodStart, asOf] : cases) {
        // A fresh engine on the same prices, filled with the transactions up to asOf, gives the
        // history the slow way as the measure for the cut.
        ZPortfolio asItStood(&doc);
        std::vector<std::string> rebuildMessages;
        // Collects the messages of the rebuild apart, so they do not mix with the errors that the
        // history itself reports.
        asItStood.errors = &rebuildMessages;
        asItStood.Rebuild(engine.transactions.get(), asOf);
        const ZPfHistoryModel expected = BuildHistoryModel(asItStood, periodStart, Dutch);
        const ZPfHistoryModel cut = CutHistory(whole, periodStart, asOf);
        const std::string at = "from " + periodStart.Format() + " as of " + asOf.Format();
        EXPECT_EQ(cut.headers, expected.headers) << at;
        // The lines must match in text and order, which shows that each error was given the right
        // date.
        EXPECT_EQ(cut.errors, expected.errors) << at;
        ASSERT_EQ(cut.rows.size(), expected.rows.size()) << at;
        for (std::size_t i = 0; i < cut.rows.size(); ++i) {
            EXPECT_EQ(cut.rows[i].cells, expected.rows[i].cells) << at << ", row " << i;
            // The cells show only part of a transaction; this compares the transaction behind the
            // row as well.
            EXPECT_EQ(cut.rows[i].transaction.GetText(), expected.rows[i].transaction.GetText()) << at << ", row " << i;
        }
    }
    // Without a start and an end the cut must return the history whole.
    EXPECT_EQ(CutHistory(whole, ZDate(), ZDate()).rows.size(), 9u) << "no date: every row";
}

TEST_F(Models, HistoryOrderAndAsOfDate)
{
    // Only three cells are filled, the ones the comparison reads: date, stock and action word. The
    // transactions stay empty, since the comparison works on texts.
    ZPfRow a{{{"20020103"}, {"B"}, {"BuyStock"}}, {}};
    ZPfRow b{{{"20020103"}, {"A"}, {"SellStock"}}, {}};
    ZPfRow c{{{"20020102"}, {"Z"}, {"OpenBuy"}}, {}};
    EXPECT_EQ(CompareHistoryRows(b, a), -1);
    // The earlier date wins, although OpenBuy ranks after SellStock and Z comes after A.
    EXPECT_EQ(CompareHistoryRows(c, b), -1);
    EXPECT_EQ(CompareHistoryRows(a, a), 0);
    // An unknown word ranks after every known action.
    EXPECT_EQ(HistoryActionRank("Nonsense"), 10);

    const ZDate today = MakeDate(2002, 6, 12);  // a Wednesday
    EXPECT_EQ(HistoryAsOfDate(MakeDate(2002, 6, 7), today), MakeDate(2002, 6, 9)) << "Friday gives the Sunday";
    // The next day, Thursday, is a trading day, so the date goes one step forward and back again.
    EXPECT_EQ(HistoryAsOfDate(MakeDate(2002, 6, 5), today), MakeDate(2002, 6, 5));
    // A working date after today is returned as it is, even though this one is a Saturday.
    EXPECT_EQ(HistoryAsOfDate(MakeDate(2002, 6, 15), today), MakeDate(2002, 6, 15));
    // The walk stops at today, a Sunday, and does not go on to the Monday.
    EXPECT_EQ(HistoryAsOfDate(MakeDate(2002, 6, 8), MakeDate(2002, 6, 9)), MakeDate(2002, 6, 9));
}

}  // namespace
