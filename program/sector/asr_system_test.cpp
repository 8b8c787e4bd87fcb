// The sector-rotation system record: defaults, assignment, ids and its stored form.
#include "asr_system.h"

#include "archive.h"
#include "record_guid.h"

#include <gtest/gtest.h>

namespace {

// Fills the three parallel lists to the same length, as a stored system needs. Weights run from 1,
// so a count of 2 gives Key0-A with 1 and Key1-A with 2.
ZAsrSystem WithPairs(int count)
{
    ZAsrSystem system;
    for (int i = 0; i < count; ++i) {
        system.keys.push_back("Key" + std::to_string(i) + "-A");
        system.schemaNames.push_back("Schema");
        system.weights.push_back(i + 1);
    }
    return system;
}

// Takes a non-const reference because the same Serialize both stores and loads.
std::vector<std::uint8_t> Stored(ZAsrSystem& system)
{
    Archive ar;
    system.Serialize(ar);
    return ar.bytes();
}

} // namespace

TEST(AsrSystem, StartsAsANewManualSystem)
{
    const ZAsrSystem system;
    EXPECT_EQ(system.name, "Nieuw systeem");
    EXPECT_EQ(system.group, "Algemeen");
    EXPECT_EQ(system.threshold, 0.8);
    EXPECT_EQ(system.selection, kBestChi);
    EXPECT_EQ(system.automatic, 0);
    EXPECT_TRUE(system.portfolioFile.empty());
    // Two systems built with the same defaults still differ in id.
    EXPECT_FALSE(system.id == ZAsrSystem().id);
}

// Going from five pairs to three shows that assignment replaces the lists instead of merging them.
TEST(AsrSystem, AssignmentTakesTheSettingsAndKeepsTheTargetsIdAndPortfolios)
{
    ZAsrSystem target = WithPairs(5);
    const GUID targetId = target.id;
    const ZAsrSystem source = WithPairs(3);
    target = source;
    EXPECT_EQ(target.keys, source.keys);
    EXPECT_EQ(target.weights, source.weights);
    EXPECT_EQ(target.schemaNames.size(), 3u);
    EXPECT_TRUE(target.id == targetId);

    target = target;  // self-assignment changes nothing
    EXPECT_EQ(target.keys.size(), 3u);

    // A copy is another system and gets a new id, whereas a move carries the id along.
    const ZAsrSystem copy(source);
    EXPECT_FALSE(copy.id == source.id);
    EXPECT_FALSE(copy.result);

    ZAsrSystem moved(std::move(target));
    EXPECT_TRUE(moved.id == targetId) << "a system keeps its id when it changes place";
}

// Runs without pairs and with two. The name of 300 characters is too long for a one-byte length,
// so the longer prefix is tested as well; 300 is 0x012C, stored low byte first.
TEST(AsrSystem, RoundTripsByteForByte)
{
    for (int pairs : {0, 2}) {
        ZAsrSystem system = WithPairs(pairs);
        system.name = std::string(300, 'n');
        system.selection = kHighestRelative;
        system.threshold = 0.65;
        system.automatic = 1;
        system.portfolioFile = "sector.pfd";
        const std::vector<std::uint8_t> bytes = Stored(system);

        // id, then the name's prefix: 0xFF and the uint16 300.
        ASSERT_GT(bytes.size(), 19u);
        EXPECT_EQ(bytes[16], 0xFF);
        EXPECT_EQ(bytes[17], 0x2C);
        EXPECT_EQ(bytes[18], 0x01);

        Archive in(bytes);
        ZAsrSystem read;
        read.Serialize(in);
        // Loading must use up exactly the bytes that storing wrote. Storing the loaded system
        // again then compares the fields that have no check of their own.
        EXPECT_TRUE(in.atEnd());
        EXPECT_TRUE(read.id == system.id);
        EXPECT_EQ(read.weights.size(), static_cast<std::size_t>(pairs));
        EXPECT_EQ(Stored(read), bytes);
    }
}

// Two kinds of damage: lists of unequal length, here two keys against one schema name, and data
// that stops three bytes early.
TEST(AsrSystem, RefusesDamageAndKeepsWhatItHad)
{
    ZAsrSystem system = WithPairs(2);
    std::vector<std::uint8_t> mismatched;
    {
        ZAsrSystem bad = WithPairs(2);
        bad.schemaNames.pop_back();
        mismatched = Stored(bad);
    }
    std::vector<std::uint8_t> truncated = Stored(system);
    truncated.resize(truncated.size() - 3);

    for (const auto& bytes : {mismatched, truncated}) {
        // The target has one pair and the damaged data two, so a load that changed the target
        // before it failed would show in the id or the key count.
        ZAsrSystem target = WithPairs(1);
        const GUID id = target.id;
        Archive in(bytes);
        EXPECT_THROW(target.Serialize(in), ArchiveException);
        EXPECT_TRUE(target.id == id);
        EXPECT_EQ(target.keys.size(), 1u);
    }
}

// The long form is the 0xFFFF marker in two bytes, a four-byte count and then the strings. An
// empty string takes one length byte, so 65535 of them make 65541 bytes.
TEST(FrameworkStringList, CountsBeyond0xFFFEUseTheLongForm)
{
    const std::vector<std::string> list(0xFFFF, "");
    Archive out;
    WriteFrameworkStringList(out, list);
    ASSERT_EQ(out.bytes().size(), 2u + 4u + list.size());
    EXPECT_EQ(out.bytes()[0], 0xFF);
    EXPECT_EQ(out.bytes()[1], 0xFF);
    Archive in(out.bytes());
    EXPECT_EQ(ReadFrameworkStringList(in).size(), list.size());

    // The count says 16 strings but the data holds just one, so reading must end in an exception.
    Archive pastTheEnd(std::vector<std::uint8_t>{0x10, 0x00, 0x01, 'a'});
    EXPECT_THROW(ReadFrameworkStringList(pastTheEnd), ArchiveException);
}
