/*
 * Runs a scripted strategy against real strategy.aut files in the test's data directory and
 * compares them byte for byte. The fixture supplies two stocks, a strategy ready to store results
 * and a builder for the start of a file. The tests go from reading and refusing single files to
 * whole series of rounds that shrink the kept rows to one, and end with a write that fails.
 */
#include "persistence_test_support.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <tuple>

namespace {

// Strategy "Script-A" on KPN: no money parameters; P1 step 5 (10 ... 200)
// and P2 a Fibonacci parameter (multiples of 10, 10 ... 210).
class AutoState : public PersistenceTest {
protected:
    void SetUp() override
    {
        PersistenceTest::SetUp();
        // Two stocks are needed so that a file can belong to the right strategy but the wrong
        // stock.
        AddStock("KPN", MakeDate(2000, 6, 1), MakeDate(2001, 6, 29), [](ZDate d) { return 1000 + d.Day(); });
        AddStock("ASML", MakeDate(2000, 6, 1), MakeDate(2001, 6, 29), [](ZDate) { return 2000; });
    }

    // Each call gives a new strategy with the bounds and values of its script, so nothing an
    // earlier read put into the parameters carries over.
    std::unique_ptr<ZSy> Ready(const std::string& script = "p=50,10,200,5,0;p=30,10,210,-10,0")
    {
        auto strategy = Scripted('A', script);
        strategy->SetEvaluation(0, 500.0, 1000, 60, 1);
        strategy->SelectStock("KPN", MakeDate(2001, 6, 29));
        // NextAutoState returns nothing without a result table, and WriteAutoState would then fail
        // with 1.
        strategy->AttachResultTable();
        return strategy;
    }

    // The file's head for Script-A on a stock, with the plug-in's own bounds.
    static Bytes Head(const std::string& stock, std::int16_t round)
    {
        Bytes b;
        // The four bounds are those of the default script, so Head fits only a strategy with these
        // two parameters; a script with one parameter would find the file damaged by its size.
        b.counted("Script-A").counted(stock).i16(round).i32(10).i32(200).i32(10).i32(210);
        return b;
    }

    void WriteAut(const Bytes& bytes) { writeBytes(DataFile("strategy.aut"), bytes.str()); }
    std::string Aut() const { return readBytes(DataFile("strategy.aut")); }
};

TEST_F(AutoState, FirstWriteStartsRoundOneThatTheReaderContinues)
{
    auto strategy = Ready();
    // The row takes the current parameter values along, which is why the file below ends in 7, 50,
    // 30.
    strategy->StoreResultRow(7);  // P1 50, P2 30
    ASSERT_EQ(strategy->WriteAutoState(), 0);
    EXPECT_EQ(Aut(), Head("KPN", 1).i16(1).i32(7).i32(50).i32(30).str());

    short round = -1;
    short rowsLeft = -1;
    EXPECT_EQ(strategy->ReadAutoState(&round, &rowsLeft), 0);
    EXPECT_EQ(round, 1);
    EXPECT_EQ(rowsLeft, 1) << "before round 5 rowsLeft is the round";
    // Both outputs are optional, and reading again gives the same answer because a usable file is
    // left in place.
    EXPECT_EQ(strategy->ReadAutoState(nullptr, nullptr), 0);
}

TEST_F(AutoState, FiveKeptRowsNarrowStepBoundsAndKeepFibonacciBounds)
{
    Bytes file = Head("KPN", 5).i16(5);
    // P1 runs 40, 45, 50, 55, 60 and P2 alternates between 80 and 20. With a positive step P2
    // would be narrowed too, so its unchanged bounds show that the step of -10 is skipped.
    for (int i = 0; i < 5; ++i)
        file.i32(100 + i).i32(40 + 5 * i).i32(i % 2 ? 20 : 80);
    WriteAut(file);
    auto strategy = Ready();
    short round = 0;
    short rowsLeft = 0;
    EXPECT_EQ(strategy->ReadAutoState(&round, &rowsLeft), 0);
    EXPECT_EQ(round, 5);
    EXPECT_EQ(rowsLeft, 5);
    const ZStratParam* p = strategy->StrategyParams();
    EXPECT_EQ(p[0].lower, 15);  // 40 - 5 x 5
    EXPECT_EQ(p[0].upper, 85);  // 60 + 5 x 5
    EXPECT_EQ(p[1].lower, 10);
    EXPECT_EQ(p[1].upper, 210);
}

TEST_F(AutoState, FileOfAnotherStrategyOrStockIsDeleted)
{
    // One valid row for all three files, so that only the names decide: another stock, another
    // strategy, and no strategy name.
    const Bytes rows = Bytes().i16(1).i32(7).i32(50).i32(30);
    const Bytes others[] = {
        Bytes().counted("Script-A").counted("ASML").i16(1).i32(10).i32(200).i32(10).i32(210).text(rows.str()),
        Bytes().counted("Other-A").counted("KPN").i16(1).i32(10).i32(200).i32(10).i32(210).text(rows.str()),
        Bytes().counted("").counted("KPN").i16(1).i32(10).i32(200).i32(10).i32(210).text(rows.str()),
    };
    for (const Bytes& other : others) {
        WriteAut(other);
        auto strategy = Ready();
        EXPECT_EQ(strategy->ReadAutoState(nullptr, nullptr), -1);
        EXPECT_FALSE(std::filesystem::exists(DataFile("strategy.aut")));
    }
    auto strategy = Ready();
    // The loop's last read removed the file, so this -1 comes from a missing file.
    EXPECT_EQ(strategy->ReadAutoState(nullptr, nullptr), -1) << "no file";
}

TEST_F(AutoState, DamagedFileIsNoUsableFileAndTheWriterStartsAgain)
{
    const Bytes good = Head("KPN", 5).i16(1).i32(7).i32(50).i32(30);
    const std::string goodBytes = good.str();
    // Its size matches its count of nine, so only the limit of five rows refuses it.
    Bytes nineRows = Head("KPN", 9).i16(9);
    for (int i = 0; i < 9; ++i)
        nineRows.i32(i).i32(50).i32(30);
    // After the nine rows come a negative count, three rows in round 2, no rows in round 6, a last
    // row cut short, a file cut to 14 bytes, one byte too many, and a file of two bytes.
    const std::string damaged[] = {
        nineRows.str(),
        Head("KPN", 5).i16(-1).str(),
        Head("KPN", 2).i16(3).i32(1).i32(50).i32(30).i32(2).i32(55).i32(30).i32(3).i32(60).i32(30).str(),
        Head("KPN", 6).i16(0).str(),
        goodBytes.substr(0, goodBytes.size() - 3),
        goodBytes.substr(0, 14),
        goodBytes + "x",
        std::string("\x7f\x00", 2),
    };
    for (const std::string& bytes : damaged) {
        writeBytes(DataFile("strategy.aut"), bytes);
        auto strategy = Ready();
        EXPECT_EQ(strategy->ReadAutoState(nullptr, nullptr), -1) << bytes.size();
        EXPECT_EQ(strategy->StrategyParams()[0].lower, 10) << "nothing taken from a damaged file";
        // A damaged file stays on disk, unlike one of another owner; the writer then overwrites it
        // with a first round.
        EXPECT_TRUE(std::filesystem::exists(DataFile("strategy.aut")));

        strategy->StoreResultRow(7);
        ASSERT_EQ(strategy->WriteAutoState(), 0);
        // Round 1 with one row shows that neither the round nor the rows of the damaged file were
        // carried on.
        EXPECT_EQ(Aut(), Head("KPN", 1).i16(1).i32(7).i32(50).i32(30).str());
    }
}

TEST_F(AutoState, RoundBestReplacesTheWorstKeptRowOrTheWorstIsDropped)
{
    auto probe = Ready();
    const int value = probe->Evaluate();  // every parameter set evaluates alike on this strategy

    struct Case {
        int best;
        std::vector<int> keptP1;  // P1 of the rows left, in order
    };
    // The three kept rows tie after valuing, so the first, P1 40, counts as the worst. A best
    // equal to them drops it and leaves 45 and 50; a best one higher takes its place, giving 70,
    // 45, 50 in that order.
    const Case cases[] = {{value, {45, 50}}, {value + 1, {70, 45, 50}}};
    for (const Case& c : cases) {
        // The stored 9s are only placeholders: the writer values the rows again before it compares
        // them.
        WriteAut(Head("KPN", 5).i16(3).i32(9).i32(40).i32(30).i32(9).i32(45).i32(30).i32(9).i32(50).i32(30));
        auto strategy = Ready();
        // Set before the row is stored, so that the new row can be told apart by its P1 of 70.
        strategy->StrategyParams()[0].value = 70;
        strategy->StoreResultRow(c.best);
        ASSERT_EQ(strategy->WriteAutoState(), 0);

        Bytes expected = Head("KPN", 6).i16(static_cast<std::int16_t>(c.keptP1.size()));
        // Kept rows must carry the fresh value instead of 9, while the replacing row keeps the
        // evaluation it was stored with.
        for (const int p1 : c.keptP1)
            expected.i32(p1 == 70 ? c.best : value).i32(p1).i32(30);
        EXPECT_EQ(Aut(), expected.str()) << c.best;
    }
}

TEST_F(AutoState, RoundsConvergeToOneRowWhoseValueAndParametersTheReaderGives)
{
    const std::string script = Signal(MakeDate(2001, 5, 2), 6) + Signal(MakeDate(2001, 5, 29), 7) + "p=50,10,200,5,0";
    auto strategy = Ready(script);
    const int value = strategy->Evaluate();
    // A value of 0 would end the rounds with -1 and leave nothing to converge to.
    ASSERT_GT(value, 0);

    int result = 0;
    short round = 0;
    short rowsLeft = 0;
    // The limit of 20 only keeps a series that does not converge from running on; nine rounds are
    // expected.
    for (int rounds = 0; rounds < 20; ++rounds) {
        result = strategy->ReadAutoState(&round, &rowsLeft);
        if (result > 0)
            break;  // -1 only before the first round: there is no file yet
        // Empties the table, so that its first row comes from this round and not from an earlier
        // one.
        strategy->ResultTable()->SetRowsInUse(0);
        for (int step = 0; step < 5 && strategy->OptimizeStep(nullptr) == 0; ++step) {}
        ASSERT_EQ(strategy->WriteAutoState(), 0);
    }
    EXPECT_EQ(result, value);
    // No later best beats the lowest kept row here, so the rows go 5, 4, 3, 2, 1 from round 5 to
    // round 9.
    EXPECT_EQ(round, 9) << "five rounds to keep five rows, four to drop four";
    EXPECT_EQ(rowsLeft, 1);
    const std::string file = Aut();
    std::int32_t keptP1 = 0;
    // With one parameter and one row left, the last four bytes of the file are that row's P1.
    std::memcpy(&keptP1, file.data() + file.size() - 4, 4);
    EXPECT_EQ(strategy->StrategyParams()[0].value, keptP1);
}

TEST_F(AutoState, NextContentsReadAsTheFileTheyBecome)
{
    // The decision on the next round comes before the save: at every round
    // end it must be what the saved file gives.
    const std::string script = Signal(MakeDate(2001, 5, 2), 6) + Signal(MakeDate(2001, 5, 29), 7) + "p=50,10,200,5,0";
    auto strategy = Ready(script);
    // The fixed seed makes the optimiser's draws the same in each run; the values lie in 0 ...
    // 32767.
    strategy->SetRandomSource([random = std::minstd_rand(3)]() mutable { return int(random() % 32768); });
    int fromDisk = 0;
    // A result of 0 asks for another round, so the loop ends on a value or on -1, and the check
    // after it tells the two apart.
    for (int rounds = 0; rounds < 20 && fromDisk == 0; ++rounds) {
        strategy->ResultTable()->SetRowsInUse(0);
        for (int step = 0; step < 5 && strategy->OptimizeStep(nullptr) == 0; ++step) {}
        // A missing file counts as empty text here, which lets the first round use the same
        // comparison.
        const std::string before = std::filesystem::exists(DataFile("strategy.aut")) ? Aut() : "";
        const std::vector<std::uint8_t> next = strategy->NextAutoState();
        ASSERT_FALSE(next.empty());
        EXPECT_EQ(std::filesystem::exists(DataFile("strategy.aut")) ? Aut() : "", before) << "nothing written yet";
        short round = 0, rowsLeft = 0;
        const int inMemory = strategy->ReadAutoState(next, &round, &rowsLeft);
        // A copy, because the read from disk below writes into the same parameters.
        const ZStratParam taken = strategy->StrategyParams()[0];

        ASSERT_TRUE(strategy->SaveAutoState(next));
        EXPECT_EQ(Aut(), std::string(next.begin(), next.end()));
        short diskRound = 0, diskRowsLeft = 0;
        fromDisk = strategy->ReadAutoState(&diskRound, &diskRowsLeft);
        // Result, round, rows left, and P1's value and bounds must agree, or a decision made
        // before the save would differ from the one after a restart.
        EXPECT_EQ(inMemory, fromDisk) << rounds;
        EXPECT_EQ(std::tie(round, rowsLeft), std::tie(diskRound, diskRowsLeft)) << rounds;
        const ZStratParam& read = strategy->StrategyParams()[0];
        EXPECT_EQ(std::tie(taken.value, taken.lower, taken.upper), std::tie(read.value, read.lower, read.upper));
    }
    EXPECT_GT(fromDisk, 0) << "converged";

    // Contents of another stock take nothing and leave the file alone.
    auto other = Ready();
    other->SelectStock("ASML", MakeDate(2001, 6, 29));
    const std::string file = Aut();
    // Reading the same contents through the file would delete it for this stock; from memory it
    // must survive.
    EXPECT_EQ(other->ReadAutoState(std::span(reinterpret_cast<const std::uint8_t*>(file.data()), file.size()),
                                   nullptr, nullptr),
              -1);
    EXPECT_EQ(other->StrategyParams()[0].lower, 10);
    EXPECT_EQ(Aut(), file);
}

TEST_F(AutoState, RoundsThatKeepOnlyNothingAreOver)
{
    // One kept row worth 0 after the keeping rounds: finished with nothing,
    // never another round; before them the round goes on.
    const std::pair<std::int16_t, int> cases[] = {{4, 0}, {6, -1}, {4754, -1}};
    for (const auto& [round, expected] : cases) {
        WriteAut(Head("KPN", round).i16(1).i32(0).i32(50).i32(30));
        EXPECT_EQ(Ready()->ReadAutoState(nullptr, nullptr), expected) << round;
    }
}

TEST_F(AutoState, FailedWriteIsToldAndKeepsTheOldFile)
{
    auto strategy = Ready();
    strategy->StoreResultRow(7);
    ASSERT_EQ(strategy->WriteAutoState(), 0);
    const std::string before = Aut();

    const std::filesystem::path dataDir = host.dir;
    // In a directory that does not exist the old file is not found either, so the strategy starts
    // a new first round and fails only at the save.
    host.dir = dataDir / "missing";
    // Earlier alerts are dropped, so that the count of one below belongs to the failed write.
    alerts.clear();
    EXPECT_EQ(strategy->WriteAutoState(), 1);
    ASSERT_EQ(alerts.texts().size(), 1u);
    EXPECT_EQ(alerts.texts()[0], "Probleem bij schrijven naar " + (host.dir / "strategy.aut").string());
    host.dir = dataDir;
    // Back in the real directory the earlier file must be unchanged, byte for byte.
    EXPECT_EQ(Aut(), before);

    strategy->DeleteAutoState();
    EXPECT_FALSE(std::filesystem::exists(DataFile("strategy.aut")));
}

} // namespace
