// The option series that lack a price, from transactions and portfolio files.
#include "missing_prices.h"

#include "option_series.h"
#include "portfolio_fixture.h"
#include "portfolio_storage.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

using portfolio_testing::MakeDate;
using portfolio_testing::OptionTrade;

// Two stocks cover the cases: ABC has a priced 20.00 call and an unpriced 22.00 call, while XYZ is
// given no option series at all.
class MissingPrices : public portfolio_testing::PortfolioTest {
protected:
    void SetUp() override
    {
        PortfolioTest::SetUp();
        ZStock* abc = AddFlatStock("ABC", 2000);
        abc->calls = std::make_unique<ZList<ZOptionSeries>>();
        auto* priced = new ZOptionSeries(kExpiry, 2000);
        priced->SetPriceAt(kDay, 150);
        abc->calls->Add(priced);
        abc->calls->Add(new ZOptionSeries(kExpiry, 2200));
        AddFlatStock("XYZ", 1000);
    }

    // Each call starts with no rows, but the problems of all of them gather in the fixture's
    // reports, marked "stock " or "file ".
    ZMissingPrices Missing()
    {
        return ZMissingPrices(&doc, kDay, [this](ZMissingPrices::Problem problem, const std::string& subject) {
            reports.push_back((problem == ZMissingPrices::Problem::UnknownStock ? "stock " : "file ") + subject);
        });
    }

    // A portfolio file with open option positions in these series.
    std::string PortfolioFile(const std::string& name, const std::vector<std::pair<std::string, int>>& series)
    {
        ZPortfolio engine(&doc);
        // The deposit comes a day before the trades, so the purchases have cash behind them.
        engine.AddTransaction(new ZTransaction(MakeDate(2001, 1, 2), kDeposit, 10000000));
        // Strikes are in cents, so 900 is the series shown as "9.00"; all series made here are
        // calls.
        for (const auto& [stock, strike] : series)
            engine.AddTransaction(OptionTrade(MakeDate(2001, 1, 3), kOpenBuy, 1, stock, true, kExpiry, strike, 100));
        const std::string path = (dir / name).string();
        EXPECT_TRUE(ZPortfolioFile(engine).Save(path, ZPortfolioFile::Backup::None));
        return path;
    }

    // Joins stock and option, so that a whole list can be compared in one go.
    static std::vector<std::string> Texts(const ZMissingPrices& missing)
    {
        std::vector<std::string> rows;
        for (const ZMissingPrice& row : missing.Rows())
            rows.push_back(row.stock + " " + row.option);
        return rows;
    }

    // Member initialisers run before SetUp, which already uses both dates.
    const ZDate kExpiry = MakeDate(2003, 1, 1);
    const ZDate kDay = MakeDate(2002, 6, 3);
    std::filesystem::path dir = quorin::testing::makeTempDir();
    std::vector<std::string> reports;
};

TEST_F(MissingPrices, TypedPricesGoInStepsOfFiveCents)
{
    struct Case {
        const char* typed;
        bool accepted;
        const char* shown;
    };
    // Covers both sides of the five cent step, a comma as decimal sign, and the difference between
    // zero, which is refused, and nothing typed, which is accepted.
    const Case cases[] = {{"1.23", false, ""}, {"1.25", true, "1.25"}, {"1.2", true, "1.20"}, {"1,25", true, "1.25"},
                          {"0", false, ""},    {"", true, ""},         {"abc", false, ""},   {"3", true, "3.00"}};
    for (const Case& c : cases) {
        std::string text = c.typed;
        EXPECT_EQ(ZMissingPrices::AcceptPriceText(text), c.accepted) << c.typed;
        if (c.accepted) {
            EXPECT_EQ(text, c.shown) << c.typed;
        }
    }
}

TEST_F(MissingPrices, PortfolioFilesListEachUnpricedSeriesOnce)
{
    // The two files share the XYZ 9.00 series, and ABC 24.00 is a strike the stock does not have,
    // so absent series are covered as well as unpriced ones.
    const std::string first = PortfolioFile("a.pfd", {{"ABC", 2000}, {"ABC", 2200}, {"XYZ", 900}});
    const std::string second = PortfolioFile("b.pfd", {{"XYZ", 900}, {"ABC", 2400}});
    std::ofstream(dir / "bad.pfd") << "not a portfolio";
    ZMissingPrices missing = Missing();
    int asked = 0;
    // The unreadable file stands in the middle, so the rows from the last file show that reading
    // went on after it.
    missing.AddPortfolioFiles({second, (dir / "bad.pfd").string(), first}, [&asked](std::size_t, std::size_t) {
        ++asked;
        return false;
    });
    missing.Sort();
    // The priced ABC 20.00 series is not listed; the XYZ series held twice is listed once.
    EXPECT_EQ(Texts(missing), (std::vector<std::string>{"ABC cJAN2003-22.00", "ABC cJAN2003-24.00",
                                                         "XYZ cJAN2003-9.00"}));
    EXPECT_EQ(reports, std::vector<std::string>{"file " + (dir / "bad.pfd").string()});
    // The callback is asked once for each file, the unreadable one included.
    EXPECT_EQ(asked, 3);

    ZMissingPrices stopped = Missing();
    // Asked with 0 it lets the first file through, and asked with 1 it stops before the second. Of
    // the three series in the first file ABC 20.00 is priced, which leaves two rows.
    stopped.AddPortfolioFiles({first, second}, [](std::size_t done, std::size_t) { return done == 1; });
    EXPECT_EQ(stopped.Rows().size(), 2u);  // only the first file was read
}

TEST_F(MissingPrices, WritingCreatesAMissingSeries)
{
    std::unique_ptr<ZTransaction> gone(OptionTrade(kDay, kOpenBuy, 1, "Gone", true, kExpiry, 2000, 100));
    // A written put on XYZ: the stock exists, but it has no such series yet.
    std::unique_ptr<ZTransaction> absent(OptionTrade(kDay, kOpenSell, 1, "XYZ", false, kExpiry, 950, 100));
    ZMissingPrices missing = Missing();
    missing.AddIfMissing(*gone);
    missing.AddIfMissing(*absent);
    EXPECT_EQ(reports, std::vector<std::string>{"stock Gone"});
    ASSERT_EQ(Texts(missing), std::vector<std::string>{"XYZ pJAN2003-9.50"});

    // Writing has to create the put series before it can hold the 125 cents.
    ASSERT_TRUE(missing.WritePrice(missing.Rows().front(), 125));
    const ZStock* xyz = doc.FindStock("XYZ");
    const ZOptionSeries* series = FindOptionSeries(xyz->puts.get(), kExpiry, 950);
    ASSERT_NE(series, nullptr);
    EXPECT_EQ(series->prices.GetValueAt(kDay), 125);
    // An unknown stock makes the write fail although the option text itself is valid.
    EXPECT_FALSE(missing.WritePrice({"Gone", "cJAN2003-20.00"}, 100));

    // A new list shows that the price went into the document and not just into the old rows.
    ZMissingPrices again = Missing();
    again.AddIfMissing(*absent);  // priced now
    EXPECT_TRUE(again.Rows().empty());
}

TEST_F(MissingPrices, OptionTextsReadBack)
{
    bool isCall = false;
    ZDate expiry;
    int strike = 0;
    // The month is the Dutch abbreviation, and the expiry reads back as the first day of that
    // month.
    ASSERT_TRUE(ZMissingPrices::ParseOptionText("cOKT2004-125.50", &isCall, &expiry, &strike));
    EXPECT_TRUE(isCall);
    EXPECT_EQ(expiry, MakeDate(2004, 10, 1));
    EXPECT_EQ(strike, 12550);
    // A wrong type letter and an unknown month are each refused.
    EXPECT_FALSE(ZMissingPrices::ParseOptionText("xJAN2004-1.00", &isCall, &expiry, &strike));
    EXPECT_FALSE(ZMissingPrices::ParseOptionText("cXYZ2004-1.00", &isCall, &expiry, &strike));
}

}  // namespace
