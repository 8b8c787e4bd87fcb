/*
 * Checks how strategy schemas and strategy infos are stored, copied and turned into signals. The
 * layout tests build the expected bytes by hand, read them into a record and write it back, so a
 * change in field order or width shows up as a byte difference. Other tests cover damaged input,
 * the classification taken from a key, and the day window of a signal series. The fixture tests at
 * the end need a price document and a scripted plug-in: they compute signals over a schema's
 * period and build a sector stock from index closes.
 */
#include "archive.h"
#include "persistence_test_support.h"
#include "strat_records.h"
#include "strategy_schema.h"

#include <gtest/gtest.h>

namespace {

constexpr GUID kGuid = MakeGuid("00112233-4455-6677-8899-aabbccddeeff");
constexpr GUID kSchemaGuid = MakeGuid("01020304-0506-0708-090a-0b0c0d0e0f10");

// Appends sixteen consecutive byte values as a GUID, so first = 0x10 gives 0x10 to 0x1F. Returning
// b lets the caller chain the fields that follow.
Bytes& Guid(Bytes& b, std::uint8_t first)
{
    for (int i = 0; i < 16; ++i)
        b.raw({std::uint8_t(first + i)});
    return b;
}

// Takes a non-const reference because Serialize serves both directions: it writes to a
// default-constructed Archive and reads from one built on bytes. Tests holding a const record
// therefore copy it first.
std::string Written(auto& record)
{
    Archive out;
    record.Serialize(out);
    return std::string(out.bytes().begin(), out.bytes().end());
}

template <typename Record>
Record ReadBack(const std::string& bytes)
{
    Archive in(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    Record record;
    record.Serialize(in);
    // Leftover bytes would mean that the record reads fewer fields than the layout holds.
    EXPECT_TRUE(in.atEnd());
    return record;
}

TEST(StratRecords, SchemaLayoutRoundTrips)
{
    Bytes schema;
    // The 3 is the length of "Std". The eight bytes are a little-endian double,
    // 0x407F400000000000: exponent 8 and fraction 1.953125, and 256 * 1.953125 = 500.
    Guid(schema, 0x10).raw({3}).text("Std").raw({0, 0, 0, 0, 0, 0x40, 0x7F, 0x40});  // 500.0
    schema.i32(2500).i32(100).i32(3).i32(1);
    const ZStratSchema read = ReadBack<ZStratSchema>(schema.str());
    EXPECT_EQ(read.name, "Std");
    EXPECT_DOUBLE_EQ(read.maxTransaction, 500.0);
    EXPECT_EQ(read.consistency, 3);
    EXPECT_EQ(read.evaluation, 1);
    ZStratSchema copy = read;
    EXPECT_EQ(Written(copy), schema.str());

    EXPECT_NE(ZStratSchema().guid, ZStratSchema().guid) << "each schema gets its own GUID";
}

TEST(StratRecords, InfoLayoutRoundTripsWithAndWithoutParameters)
{
    Bytes two;
    Guid(two, 0x20).raw({4}).text("Bank").raw({0}).i32(20010629).counted("Script-O");
    // After the second GUID and one number comes the parameter count, then each name directly
    // followed by its value. The record splits these pairs into two parallel vectors.
    Guid(two, 0x40).i32(1234).i32(2).counted("P1").i32(7).counted("L Profit").i32(-3);
    Bytes none;
    Guid(none, 0x20).raw({1}).text("x").raw({2}).text("yz").i32(20000101).raw({0x01, 0x00, 0x00});  // empty key
    Guid(none, 0x40).i32(-1).i32(0);

    const ZStratInfo withTwo = ReadBack<ZStratInfo>(two.str());
    EXPECT_EQ(withTwo.name, "Bank");
    EXPECT_EQ(withTwo.key, "Script-O");
    EXPECT_EQ(withTwo.date, 20010629);
    EXPECT_EQ(withTwo.paramNames, (std::vector<std::string>{"P1", "L Profit"}));
    EXPECT_EQ(withTwo.paramValues, (std::vector<std::int32_t>{7, -3}));
    ZStratInfo copy = withTwo;
    EXPECT_EQ(Written(copy), two.str());

    ZStratInfo empty = ReadBack<ZStratInfo>(none.str());
    EXPECT_TRUE(empty.paramNames.empty());
    EXPECT_EQ(Written(empty), none.str());

    ZStratInfo fresh;
    fresh.guid = kGuid;
    fresh.schemaGuid = kSchemaGuid;
    const std::string freshBytes = Written(fresh);
    // Skips the 16 GUID bytes and compares the next nine: two zero lengths, the date as 0x01312D65
    // (20000101) with its low byte first, and three key bytes. The explicit length 9 is needed
    // because the literal contains zero bytes.
    EXPECT_EQ(freshBytes.substr(16, 2 + 4 + 3), std::string("\0\0\x65\x2d\x31\x01\x01\x00\x00", 9))
        << "empty names, 20000101, the empty key";
}

TEST(StratRecords, DamagedInfoThrowsAndLeavesTheRecord)
{
    Bytes full;
    Guid(full, 0x20).raw({4}).text("Bank").raw({0}).i32(20010629).counted("Script-O");
    Guid(full, 0x40).i32(1234).i32(1).counted("P1").i32(7);
    Bytes hugeCount;
    Guid(hugeCount, 0x20).raw({0, 0}).i32(20010629).counted("K");
    Guid(hugeCount, 0x40).i32(1).i32(0x7FFFFFFF).counted("P1").i32(7);
    // Three kinds of damage: the last byte missing, a cut inside the key (which starts at 16 + 5 +
    // 1 + 4 = 26, so 30 bytes end within it), and a parameter count far beyond the single pair
    // that follows.
    const std::string damaged[] = {full.str().substr(0, full.size() - 1), full.str().substr(0, 30), hugeCount.str()};
    for (const std::string& bytes : damaged) {
        ZStratInfo record;
        // Values set beforehand show that a failed read changes nothing, although in the first
        // case everything but the last byte was readable.
        record.name = "kept";
        record.paramNames = {"A"};
        record.paramValues = {1};
        Archive in(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
        EXPECT_THROW(record.Serialize(in), ArchiveException) << bytes.size();
        EXPECT_EQ(record.name, "kept");
        EXPECT_EQ(record.paramNames.size(), 1u);
    }
}

TEST(StratRecords, CopyLeavesTheSignalsBehindAndKeyGivesTheClassification)
{
    ZStratInfo info;
    info.key = "Script-P";
    info.paramNames = {"P1"};
    info.paramValues = {3};
    info.signals = std::make_unique<ZSignalSeries>();
    info.signals->Set(10, 3);
    info.currentSignal = 3;
    const ZStratInfo copy(info);
    EXPECT_EQ(copy.guid, info.guid);
    EXPECT_EQ(copy.paramValues, info.paramValues);
    EXPECT_EQ(copy.signals, nullptr);
    EXPECT_EQ(copy.currentSignal, ZStratInfo::kNoSignal);

    // Each pair holds the expected IsWriting and IsStockOnly. The key's last letter decides: W and
    // P are writing, A and S are stock only, F, O and an empty key are neither.
    const std::pair<const char*, std::pair<bool, bool>> cases[] = {
        {"x-A", {false, true}}, {"x-S", {false, true}}, {"x-F", {false, false}},
        {"x-O", {false, false}}, {"x-W", {true, false}}, {"x-P", {true, false}}, {"", {false, false}},
    };
    for (const auto& [key, expected] : cases) {
        ZStratInfo record;
        record.key = key;
        EXPECT_EQ(record.IsWriting(), expected.first) << key;
        EXPECT_EQ(record.IsStockOnly(), expected.second) << key;
    }
}

TEST(StratRecords, SignalSeriesGrowsItsWindowByAHundredDays)
{
    ZSignalSeries series;
    EXPECT_EQ(series.Get(5), 0);
    // The first Set opens a window of 100 days on both sides, cut off at day 0: 50 - 100 becomes
    // 0, and 50 + 100 gives 150.
    series.Set(50, 1);
    EXPECT_EQ(series.FirstDay(), 0);
    EXPECT_EQ(series.LastDay(), 150);
    series.Set(400, 2);
    EXPECT_EQ(series.LastDay(), 500);
    EXPECT_EQ(series.Get(50), 1);
    EXPECT_EQ(series.Get(400), 2);
    // Day 300 lies in the part added by growing and day 501 lies beyond the window; both read as
    // 0, the same as no signal.
    EXPECT_EQ(series.Get(300), 0);
    EXPECT_EQ(series.Get(501), 0);

    ZSignalSeries late;
    late.Set(1000, 4);
    // The window starts at 900 here, so day 850 extends it downwards to 750. The code stored for
    // day 1000 must still be found under its own day afterwards.
    late.Set(850, 5);
    EXPECT_EQ(late.FirstDay(), 750);
    EXPECT_EQ(late.Get(1000), 4);
    EXPECT_EQ(late.Get(850), 5);
    late.Set(-3, 6);
    EXPECT_EQ(late.FirstDay(), 750) << "negative days are ignored";
}

// Supplies one schema and counts the lookups, so that a test can prove none took place. The
// returned pointer refers to the member, so it is valid only as long as the Owner.
class Owner : public ZStratInfoOwner {
public:
    explicit Owner(CQuorinDoc* doc) : m_doc(doc) {}
    CQuorinDoc* PriceDocument() override { return m_doc; }
    const ZStratSchema* FindSchema(const GUID& guid) override
    {
        ++asked;
        return guid == schema.guid ? &schema : nullptr;
    }
    ZStratSchema schema;
    int asked = 0;

private:
    CQuorinDoc* m_doc;
};

class SectorRecords : public PersistenceTest {};

TEST_F(SectorRecords, ComputeSignalsRunsTheStoredStrategyOverTheSchemaPeriod)
{
    const std::int32_t today = todayNumber();
    auto stock = std::make_unique<ZStock>("Sector Bank");
    for (std::int32_t day = today - 60; day <= today; ++day)
        if (dateOf(day).IsTradingDay())
            stock->SetPrice(static_cast<unsigned>(day), 1500);
    // Moves back to a trading day, because only trading days were given a price above.
    std::int32_t signalDay = today - 10;
    while (!dateOf(signalDay).IsTradingDay())
        --signalDay;
    // The script lists day=code pairs. The second pair, 200 days back, lies outside the 30-day
    // period set below and must not reach the signals.
    const std::string script = std::to_string(signalDay) + "=3;" + std::to_string(today - 200) + "=4";
    host.descriptors["Script-O"] = testPlugin("sy_test_scripted").string() + "|O|" + script;

    Owner owner(&doc);
    owner.schema.period = 30;
    ZStratInfo info;
    info.key = "Script-O";
    info.schemaGuid = owner.schema.guid;
    info.value = 0;
    // Zero and negative values both count as no value: the record gets an empty series, and
    // neither the plug-in host nor the owner is asked for anything.
    for (const int none : {0, -1}) {
        info.value = none;
        info.ComputeSignals(stock.get(), owner);
        ASSERT_NE(info.signals, nullptr);
        EXPECT_TRUE(info.signals->IsEmpty());
    }
    EXPECT_EQ(host.descriptorsAsked, 0) << "no strategy is bound for a record without value";
    EXPECT_EQ(owner.asked, 0);

    info.value = 120;
    info.ComputeSignals(stock.get(), owner);
    ASSERT_NE(info.signals, nullptr);
    EXPECT_EQ(info.signals->Get(signalDay), 3);
    // The period begins at today - 30, and the series keeps its usual margin of 100 days before
    // the first day stored.
    EXPECT_EQ(info.signals->FirstDay(), today - 30 - 100);
    EXPECT_EQ(info.signals->Get(today - 200), 0) << "outside the schema's period";
    // The test never adds this stock to the document, so finding it shows that ComputeSignals put
    // one there under that name.
    EXPECT_NE(doc.FindStock("Sector Bank"), nullptr) << "plug-ins find the stock by name";

    const ZSignalSeries* before = info.signals.get();
    info.key = "Unknown-O";
    info.ComputeSignals(stock.get(), owner);
    EXPECT_EQ(info.signals.get(), before) << "a key without strategy keeps the signals";
}

TEST_F(SectorRecords, SectorStockGetsIndexClosesAndAQuarterlyCallForOptionStrategies)
{
    const ZDate day = MakeDate(1999, 2, 10);
    const unsigned dayNumber = day.GetDayNumber();
    ZDaySeries index;
    index.SetValue(dayNumber, 2345);
    index.SetValue(dayNumber + 1, 2410);

    ZStock* member = AddStock("ING", MakeDate(1999, 1, 4), MakeDate(1999, 3, 1), [](ZDate) { return 5000; });
    member->hasOptions = 1;
    auto* quoted = new ZOptionSeries(MakeDate(1999, 4, 1), 5000);
    quoted->SetPrice(dayNumber, 250);
    member->calls->Add(quoted);
    AddStock("Unoptioned", MakeDate(1999, 1, 4), MakeDate(1999, 3, 1), [](ZDate) { return 100; });
    // The caches are dropped once prices and quotes are in place, so the volatility is worked out
    // from the data just added.
    doc.ResetStockCaches();
    const double volatility = member->GetImpliedVolatility(dayNumber);
    ASSERT_GT(volatility, 0);

    ZStratInfo info;
    info.key = "Script-A";
    // Of the three members one has options, one has none and one is not in the document. The last
    // must be tolerated, and a key ending in A gets no calls at all.
    const auto shares = info.BuildSectorStock("Bank", index, {"ING", "Unoptioned", "Absent"}, &doc);
    EXPECT_EQ(shares->name, "Bank");
    EXPECT_EQ(shares->prices->GetValue(dayNumber), 2345);
    EXPECT_EQ(ZList<ZOptionSeries>::CountOf(shares->calls.get()), 0);

    info.key = "Script-O";
    const auto options = info.BuildSectorStock("Bank", index, {"ING", "Unoptioned", "Absent"}, &doc);
    // Serves only as a search key: the series is found by its month and strike.
    const ZOptionSeries key(MakeDate(1999, 7, 1), 3000);
    const ZOptionSeries* call = options->calls->Find(&key);
    ASSERT_NE(call, nullptr);
    // The expected price uses the volatility of ING alone, so members without options or missing
    // from the document must not affect it.
    const int expected = doc.OptionValue(2345, &key, day, volatility, 1, nullptr);
    EXPECT_GT(expected, 0);
    EXPECT_EQ(call->prices.GetValue(dayNumber), expected);
}

} // namespace
