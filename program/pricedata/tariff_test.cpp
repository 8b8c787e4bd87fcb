/*
 * Checks the fee table with hand-worked amounts and the stored form of a schema. The fee tests
 * register schemas, in most cases the default values under the name Bank, and compare what
 * Calculate returns for share and option trades, for non-trades and for unknown names. The last
 * test writes a schema to an archive and reads it back.
 */
#include "tariff.h"

#include "archive.h"
#include "counted_string.h"
#include "message_box.h"

#include <gtest/gtest.h>

namespace {

// The one schema lands in slot 0, which is also the initial default, so "" and "Bank" give the
// same fees.
ZFeeTable TableWithDefault()
{
    ZFeeTable table;
    table.Register(ZTariff("Bank"));
    return table;
}

} // namespace

TEST(FeeTable, ShareTradesByTier)
{
    ZFeeTable table = TableWithDefault();
    // 100 shares at 50.00 make 5000; 0.25% of that is 12.50, plus the fixed 10.00.
    EXPECT_DOUBLE_EQ(table.Calculate("", kFeeBuyStock, 100, 0, 50.00), 22.50);
    EXPECT_DOUBLE_EQ(table.Calculate("Bank", kFeeSellStock, 1000, 0, 300.0), 300000 * 0.0025 + 10);

    ZTariff tiers("Tiers");
    tiers.shareLimit1 = 10000;
    tiers.shareLimit2 = 50000;
    tiers.shareRate1 = 50;
    tiers.shareRate2 = 30;
    tiers.shareRate3 = 10;
    table.Register(tiers);
    EXPECT_NEAR(table.Calculate("Tiers", kFeeBuyStock, 600, 0, 100.0), 50 + 120 + 10 + 10.00, 1e-9);

    // Registering Tiers again replaces its slot. The fee would be 0.005 + 10.00, so the minimum of
    // 500.00 applies.
    tiers.shareMinimum = 50000;  // 500.00
    table.Register(tiers);
    EXPECT_DOUBLE_EQ(table.Calculate("Tiers", kFeeBuyStock, 1, 0, 1.0), 500.0);
}

TEST(FeeTable, OptionTradesByPremiumAndDirection)
{
    ZFeeTable table = TableWithDefault();
    // 0.95 is under the threshold of 1.00, so the low opening fee applies: 10 * 4.75 + 3.75. The
    // next trade, at exactly 1.00, takes the high one.
    EXPECT_DOUBLE_EQ(table.Calculate("", kFeeOpenBuy, 10, 0, 0.95), 51.25);
    EXPECT_DOUBLE_EQ(table.Calculate("", kFeeOpenSell, 10, 0, 1.00), 10 * 6.00 + 3.75);
    EXPECT_DOUBLE_EQ(table.Calculate("", kFeeCloseBuy, 10, 0, 0.95), 10 * 3.25 + 3.75);
    EXPECT_DOUBLE_EQ(table.Calculate("", kFeeCloseSell, 10, 0, 1.50), 10 * 3.75 + 3.75);
    // A fraction of a contract buys nothing but the fixed amount; of a share it is charged.
    EXPECT_DOUBLE_EQ(table.Calculate("", kFeeOpenBuy, 0, 0.5, 2.0), 3.75);
    EXPECT_DOUBLE_EQ(table.Calculate("", kFeeBuyStock, 0, 0.5, 50.0), 25 * 0.0025 + 10);
}

TEST(FeeTable, NothingIsChargedForNonTradesAndUnknownSchemas)
{
    ZFeeTable table = TableWithDefault();
    EXPECT_EQ(table.Calculate("", 7, 100, 0, 50.0), 0);  // dividend
    EXPECT_EQ(table.Calculate("", kFeeBuyStock, 0, 0, 50.0), 0);
    EXPECT_EQ(table.Calculate("", kFeeBuyStock, 10, 0, 0), 0);
    EXPECT_EQ(ZFeeTable().Calculate("", kFeeBuyStock, 10, 0, 5.0), 0);  // empty table
    EXPECT_EQ(table.Calculate("Elsewhere", kFeeBuyStock, 100, 0, 50.0), 0);
}

TEST(FeeTable, DefaultSlotByName)
{
    ZFeeTable table;
    table.Register(ZTariff("A"));
    ZTariff cheap("B");
    // Without the fixed amount B charges 12.50 where A would charge 22.50, so the fee shows which
    // schema was used.
    cheap.shareFixed = 0;
    table.Register(cheap);
    table.SetDefault("B");
    EXPECT_EQ(table.DefaultSlot(), 1);
    EXPECT_DOUBLE_EQ(table.Calculate("", kFeeBuyStock, 100, 0, 50.0), 12.50);
    // An unknown name does not keep B as the default but goes back to slot 0.
    table.SetDefault("missing");
    EXPECT_EQ(table.DefaultSlot(), 0);
}

TEST(FeeTable, FullTableRefusesTheTwentyFirstNameOnce)
{
    MessageCapture capture;
    ZFeeTable table;
    // S0 to S19 fill the 20 slots and S20 raises the message; the two calls after the loop must
    // not raise another.
    for (int i = 0; i < 21; ++i)
        table.Register(ZTariff("S" + std::to_string(i)));
    table.Register(ZTariff("S3"));  // an existing name still overwrites its slot
    table.Register(ZTariff(""));    // an empty name is ignored
    EXPECT_EQ(capture.texts(), std::vector<std::string>{"Maximum aantal tariefschema's bereikt."});
    EXPECT_EQ(table.Calculate("S20", kFeeBuyStock, 100, 0, 50.0), 0);  // did not fit: no fee
}

TEST(Tariff, StoredFormOfTheDefaultSchema)
{
    ZTariff schema("Std");
    Archive out;
    schema.Serialize(out, 11);
    Archive in(out.bytes());
    std::string name;
    ASSERT_EQ(ReadCountedString(in, &name), 0);
    EXPECT_EQ(name, "Std");
    std::vector<std::int32_t> values;
    while (!in.atEnd())
        values.push_back(in.readInt32());
    // The 0 and 1000 before the 25 are the share minimum and fixed amount, which are stored ahead
    // of the three rates.
    EXPECT_EQ(values, (std::vector<std::int32_t>{100, 375, 325, 600, 475, 0, 375, 250000, 0, 0, 0, 1000, 25, 0, 0}));

    Archive again(out.bytes());
    ZTariff read;
    // Reads as version 8 what was written as version 11, since the layout does not depend on the
    // version.
    read.Serialize(again, 8);
    EXPECT_EQ(read, schema);
}
