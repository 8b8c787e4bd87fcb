/*
 * Writes stock records in the layouts of several file versions and checks what ZStock reads from
 * them. The StockRecord tests fill a fixture, pass it to ReadBack with a version and compare the
 * fields: stored ones must match, while ones the version lacks must hold defaults or, in old
 * versions, values that go with the stock's name. The last test needs no record and checks only
 * the order of names.
 */
#include "stock.h"

#include "price_file_fixture.h"
#include "test_calendar.h"

#include <gtest/gtest.h>

#include <memory>

using pricedata_testing::MakeDate;

namespace {

class StockRecord : public ::testing::Test {
protected:
    void SetUp() override { pricedata_testing::InitTestCalendar(); }

    // A record written in the layout of version, read back by ZStock.
    static std::unique_ptr<ZStock> ReadBack(int version, const price_fixture::Stock& fixture)
    {
        price_fixture::FileWriter writer(version);
        writer.Record(fixture);
        Archive in(writer.Bytes());
        ReadFileHeader(in);
        // From version 7 on, one more integer stands between the file header and the record; it is
        // skipped so that Serialize starts at the record itself.
        if (version > 6)
            in.readInt32();
        auto stock = std::make_unique<ZStock>();
        stock->Serialize(in, static_cast<short>(version));
        // Bytes left over would mean that the reader and the written layout disagree, even if the
        // fields happen to look right.
        EXPECT_TRUE(in.atEnd());
        return stock;
    }

    static price_fixture::Stock Sample()
    {
        price_fixture::Stock s;
        s.name = "AHOLD";
        s.prices = {{MakeDate(2004, 3, 5), 2150}, {MakeDate(2004, 3, 8), 2175}};
        s.dividends = {{MakeDate(2004, 4, 20), 55}};
        // The June series is put before the April one on purpose, so that a test can see the
        // reader sort them.
        s.calls = {{MakeDate(2004, 6, 1), 2400, {{MakeDate(2004, 3, 5), 95}}},
                   {MakeDate(2004, 4, 1), 2000, {}}};
        s.puts = {{MakeDate(2004, 4, 1), 2000, {{MakeDate(2004, 3, 8), 40}}}};
        // The empty name in the middle must survive in the current version, in its place.
        s.importNames = {"AHOLD KON", "", "AH"};
        s.abbreviations = {"AH"};
        s.autoImport = 1;
        s.hasOptions = 1;
        s.teletextPage = 576;
        s.loadType = 3;
        s.tariffName = "Bank";
        s.categoryMask = 0x5;
        s.marginPercent = 30;
        return s;
    }
};

} // namespace

TEST_F(StockRecord, CurrentVersionRoundTrip)
{
    const auto stock = ReadBack(11, Sample());
    EXPECT_EQ(stock->name, "AHOLD");
    EXPECT_EQ(stock->prices->GetValueAt(MakeDate(2004, 3, 8)), 2175);
    EXPECT_EQ(stock->dividends->Find(MakeDate(2004, 4, 20)), 55);
    ASSERT_EQ(stock->calls->GetCount(), 2);
    ZListIter<ZOptionSeries> calls(stock->calls.get());
    EXPECT_EQ(calls.First()->strike, 2000);  // sorted on reading
    EXPECT_EQ(calls.Next()->prices.GetValueAt(MakeDate(2004, 3, 5)), 95);
    EXPECT_EQ(stock->importNames, (std::vector<std::string>{"AHOLD KON", "", "AH"}));
    EXPECT_EQ(stock->abbreviations, std::vector<std::string>{"AH"});
    EXPECT_EQ(stock->loadType, 3);
    EXPECT_EQ(stock->firstTerms[2], 3);
    EXPECT_EQ(stock->secondTerms[0], 4);
    EXPECT_EQ(stock->strikeStep, 500);
    EXPECT_EQ(stock->GetTariffName(), "Bank");
    EXPECT_EQ(stock->categoryMask, 5);
    EXPECT_EQ(stock->marginPercent, 30);

    // Stores the stock, reads that back and stores it again. Equal bytes show that what Serialize
    // writes, it also reads without loss or change.
    Archive first;
    stock->Serialize(first, 11);
    Archive in(first.bytes());
    ZStock again;
    again.Serialize(in, 11);
    Archive second;
    again.Serialize(second, 11);
    EXPECT_EQ(first.bytes(), second.bytes());
}

TEST_F(StockRecord, OlderVersionsKeepTheDefaultsOfWhatTheyLack)
{
    // Version 10 does not carry the margin: the sample's 30 is lost and the default of 50 stays.
    EXPECT_EQ(ReadBack(10, Sample())->marginPercent, 50);

    price_fixture::Stock v7 = Sample();
    v7.importNames = {"AHOLD KON"};
    // In this layout an empty abbreviation means none: the list comes back empty, not with one
    // empty string in it.
    v7.abbreviations = {""};
    const auto stock = ReadBack(7, v7);
    // No prices come back, though the fixture has two, while the dividend and both calls do.
    EXPECT_TRUE(stock->prices->IsEmpty());
    EXPECT_EQ(stock->dividends->GetCount(), 1);
    EXPECT_EQ(stock->calls->GetCount(), 2);
    EXPECT_EQ(stock->importNames, std::vector<std::string>{"AHOLD KON"});
    EXPECT_TRUE(stock->abbreviations.empty());
    EXPECT_EQ(stock->startMonth, 2);
    EXPECT_EQ(stock->tariffName, "");
    EXPECT_EQ(stock->categoryMask, 0);

    // Version 5 gives other terms than version 7: start month 1 instead of 2, and a strike step of
    // 250 where version 11 gave 500.
    const auto v5 = ReadBack(5, Sample());
    EXPECT_EQ(v5->startMonth, 1);
    EXPECT_EQ(v5->secondTerms[1], 6);
    EXPECT_EQ(v5->strikeStep, 250);
}

TEST_F(StockRecord, OldVersionsTakeTheLegacyTable)
{
    price_fixture::Stock aex;
    aex.name = "AEX";
    aex.dividends = {{MakeDate(1997, 5, 1), 10}};
    // The fixture sets just a name and a dividend, so the import name, flags and page checked
    // below come from the table entry for AEX.
    auto stock = ReadBack(3, aex);
    EXPECT_EQ(stock->importNames, std::vector<std::string>{"AEX-index"});
    EXPECT_EQ(stock->abbreviations, std::vector<std::string>{"AEX"});
    EXPECT_EQ(stock->autoImport, 1);
    EXPECT_EQ(stock->hasOptions, 1);
    EXPECT_EQ(stock->teletextPage, 577);
    EXPECT_EQ(stock->loadType, 3);
    EXPECT_EQ(stock->dividends->GetCount(), 1);

    // The table is matched by exact case: aex gets no entry.
    aex.name = "aex";
    stock = ReadBack(3, aex);
    EXPECT_TRUE(stock->importNames.empty());
    EXPECT_EQ(stock->hasOptions, 0);

    price_fixture::Stock gist;
    // An entry may have an abbreviation and no import name.
    gist.name = "GISTBROCADES";
    gist.dividends = {{MakeDate(1997, 5, 1), 10}};
    stock = ReadBack(1, gist);  // version 1: no dividends stored
    EXPECT_TRUE(stock->importNames.empty());
    EXPECT_EQ(stock->abbreviations, std::vector<std::string>{"GIS"});
    EXPECT_EQ(stock->hasOptions, 1);
    EXPECT_EQ(stock->dividends->GetCount(), 0);
}

TEST_F(StockRecord, OddValuesAreTakenAsTheyCome)
{
    price_fixture::Stock s = Sample();
    // A load type of 9 is not kept but read as 0.
    s.loadType = 9;
    // Two series with the same expiry and strike are both kept; reading does not merge duplicates.
    s.calls = {{MakeDate(2004, 6, 1), 2400, {}}, {MakeDate(2004, 6, 1), 2400, {}}};
    const auto stock = ReadBack(11, s);
    EXPECT_EQ(stock->loadType, 0);
    EXPECT_EQ(stock->calls->GetCount(), 2);
}

TEST(Stock, OrderIsByteWise)
{
    // AEX comes before AHOLD because E is below H, and both come before aex because capitals have
    // lower byte values than small letters.
    const ZStock aex("AEX"), ahold("AHOLD"), lower("aex");
    EXPECT_TRUE(aex.IsLess(&ahold));
    EXPECT_TRUE(ahold.IsLess(&lower));
    EXPECT_FALSE(aex.Differs(&aex));
    EXPECT_TRUE(aex.Differs(&lower));
}
