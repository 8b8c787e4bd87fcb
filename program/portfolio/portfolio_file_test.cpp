/*
 * Checks that a portfolio survives being written and read in each stored layout, and that damaged,
 * foreign or partly loaded files are handled without losing data. Free helpers lay out headers and
 * records byte by byte, so a mistake in the engine's own writing cannot hide itself in the
 * expected bytes. Tests feed those bytes either straight into the engine through an in-memory
 * archive or through a real file in a temporary folder and ZPortfolioFile. The fixture gives the
 * tests one priced stock, "A", and collects the engine's error texts, while message boxes end up
 * in the capture of the base fixture.
 */
#include "archive.h"
#include "english_resources.h"
#include "portfolio_fixture.h"
#include "portfolio_storage.h"
#include "profile.h"
#include "quorin_doc_host.h"
#include "stock_chooser.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <fstream>
#include <random>

#include <sys/stat.h>

using namespace portfolio_testing;

namespace {

// Writers of the stored layouts by hand, independent of the record's own code.
void PutName(Archive& out, const char* text)
{
    // The field is zeroed and at most 19 characters are copied, so the stored name has a
    // terminator and zero padding. Longer names are cut off.
    char field[20] = {};
    std::strncpy(field, text, sizeof field - 1);
    out.write(field, sizeof field);
}

// A version 3 record takes 50 bytes, of which each date takes 2. Only version 3 stores the
// fraction; for an older version the argument is dropped and the record is 46 bytes. Prices and
// costs are in cents.
void PutRecord(Archive& out, short version, ZDate date, int action, int amount, const char* stock, int price,
               int costs = 0, int fraction = 0)
{
    WriteDate(out, date);
    out.writeInt32(action);
    out.writeInt32(amount);
    if (version == 3)
        out.writeInt32(fraction);
    PutName(out, stock);
    out.writeInt16(0);
    WriteDate(out, ZDate());
    out.writeInt32(0);
    out.writeInt32(price);
    out.writeInt32(costs);
}

// Serves versions 1 and up, since a version 0 file has no magic number. Version 1 has no stamp, so
// its header is 10 bytes against 14 for versions 2 and 3.
void PutHeader(Archive& out, short version, int count, int stamp = 4711)
{
    out.writeInt32(0x00314159);
    out.writeInt16(version);
    if (version > 1)
        out.writeInt32(stamp);
    out.writeInt32(count);
}

// A file of a deposit and a purchase of 10 "A" at 50.00 on 2001-05-07 and 2001-05-08.
std::vector<std::uint8_t> HandmadeFile(short version)
{
    // Version 0 starts directly with the record count, holds day numbers in place of packed dates,
    // has a second name field and stores money as doubles in whole units. The 1000.0 and 7.5 here
    // are the 100000 and 750 cents of the later versions, so every version describes the same
    // portfolio.
    Archive out;
    if (version == 0) {
        out.writeInt32(2);
        for (int i = 0; i < 2; ++i) {
            out.writeUInt16(static_cast<std::uint16_t>(11449 + i));  // days since 1970: 2001-05-07, -08
            out.writeInt32(i == 0 ? kDeposit : kBuyStock);
            out.writeInt32(i == 0 ? 0 : 10);
            PutName(out, i == 0 ? "" : "A");
            PutName(out, "");
            out.writeDouble(i == 0 ? 1000.0 : 50.0);
            out.writeDouble(i == 0 ? 0.0 : 7.5);
        }
        return out.bytes();
    }
    PutHeader(out, version, 2);
    PutRecord(out, version, MakeDate(2001, 5, 7), kDeposit, 0, "", 100000);
    PutRecord(out, version, MakeDate(2001, 5, 8), kBuyStock, 10, "A", 5000, 750);
    return out.bytes();
}

class FileTest : public PortfolioTest {
protected:
    void SetUp() override
    {
        // The base call sets up the test calendar, which AddFlatStock needs to tell trading days,
        // so it has to come first.
        PortfolioTest::SetUp();
        AddFlatStock("A", 5000);
        engine.errors = &errors;
    }
    // An archive built from bytes makes Serialize read, while the empty one in Saved makes it
    // write. The result is the count that the engine returns, which the tests compare with the
    // number of replaced stocks.
    int Load(std::vector<std::uint8_t> bytes, bool silent = true)
    {
        Archive in(std::move(bytes));
        return engine.Serialize(in, silent);
    }
    std::vector<std::uint8_t> Saved()
    {
        Archive out;
        engine.Serialize(out, true);
        return out.bytes();
    }
    std::string WriteFile(const std::vector<std::uint8_t>& bytes, const char* name = "p.pfd")
    {
        const std::string path = (folder / name).string();
        // The stream is a temporary, so it is flushed and closed at the end of this statement and
        // the file is complete before the path is returned.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        return path;
    }
    static std::vector<std::uint8_t> ReadFile(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    std::vector<std::string> errors;
    std::filesystem::path folder = quorin::testing::makeTempDir("pfd");
};

// Progress that asks to stop at one step.
class StoppingHost : public QuorinDocHost {
public:
    explicit StoppingHost(std::size_t stopAt) : m_stopAt(stopAt) {}
    void BeginProgress(const std::string& text) override { titles.push_back(text); }
    // Asks to stop at exactly one position. With 40, the records at positions 0 to 39 have been
    // loaded by then.
    bool StepProgress(std::size_t position, std::size_t) override { return position == m_stopAt; }
    std::vector<std::string> titles;

private:
    std::size_t m_stopAt;
};

} // namespace

TEST_F(FileTest, SavedFileStartsWithMagicVersionStampAndCount)
{
    engine.AddTransaction(Cash(MakeDate(2001, 5, 7), kDeposit, 100000));
    engine.stamp = 0x01020304;
    const std::vector<std::uint8_t> bytes = Saved();
    // Four bytes of magic, two of version, four of stamp and four of count make 14, each number
    // with its low byte first. The stamp 0x01020304 therefore shows up as 4, 3, 2, 1, which would
    // expose a swapped byte order.
    const std::vector<std::uint8_t> header(bytes.begin(), bytes.begin() + 14);
    EXPECT_EQ(header, (std::vector<std::uint8_t>{0x59, 0x41, 0x31, 0x00, 0x03, 0x00, 4, 3, 2, 1, 1, 0, 0, 0}));
    EXPECT_EQ(bytes.size(), 14u + 50u);
}

TEST_F(FileTest, EveryVersionLoadsAndSavesAsVersionThree)
{
    // All four loads go into the same engine, so a count of 2 each time also shows that a load
    // replaces the earlier transactions instead of adding to them.
    for (short version : {0, 1, 2, 3}) {
        SCOPED_TRACE(version);
        EXPECT_EQ(Load(HandmadeFile(version)), 0);
        EXPECT_EQ(engine.transactions->GetCount(), 2);
        // The deposit of 100000 less 10 shares at 5000 and 750 costs leaves 49250 cents.
        EXPECT_EQ(engine.GetCash(MakeDate(2001, 5, 8)), 100000 - 50000 - 750);
        EXPECT_EQ(engine.firstDate, MakeDate(2001, 5, 7));
        // Versions 0 and 1 store no stamp and must leave it at 0.
        EXPECT_EQ(engine.stamp, version > 1 ? 4711 : 0);
        const std::vector<std::uint8_t> saved = Saved();
        EXPECT_EQ(saved.size(), 14u + 2 * 50u);
        EXPECT_EQ(saved[4], 3);
        // Only version 3 input can come back byte for byte, because saving rewrites older layouts.
        if (version == 3) {
            EXPECT_EQ(saved, HandmadeFile(3));
        }
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(FileTest, NewerVersionIsRefusedWithAMessage)
{
    engine.AddTransaction(Cash(MakeDate(2001, 5, 7), kDeposit, 100000));
    Archive v4;
    PutHeader(v4, 4, 1);
    // The record itself has the version 3 layout, so only the version number in the header can
    // cause the refusal.
    PutRecord(v4, 3, MakeDate(2001, 5, 7), kDeposit, 0, "", 100000);
    try {
        Load(v4.bytes());
        FAIL() << "a version-4 file loaded";
    } catch (const ArchiveException& e) {
        EXPECT_EQ(e.cause(), ArchiveException::BadFormat);
        EXPECT_STREQ(e.what(), "Dit portefeuillebestand heeft versie 4; dit programma leest tot en met versie 3.");
    }
    // The deposit added before the load is gone as well: a refused file leaves an empty portfolio,
    // not the previous one.
    EXPECT_EQ(engine.transactions->GetCount(), 0);
}

TEST_F(FileTest, SaleStoredBeforeItsPurchaseOfTheSameDayLoads)
{
    Archive out;
    PutHeader(out, 3, 3);
    PutRecord(out, 3, MakeDate(2001, 5, 7), kDeposit, 0, "", 100000);
    // When this sale is read there are no shares yet, so it must wait until the purchase of the
    // same day is in.
    PutRecord(out, 3, MakeDate(2001, 5, 8), kSellStock, 5, "A", 5000);
    PutRecord(out, 3, MakeDate(2001, 5, 8), kBuyStock, 10, "A", 5000);
    EXPECT_EQ(Load(out.bytes()), 0);
    EXPECT_EQ(engine.transactions->GetCount(), 3);
    EXPECT_TRUE(errors.empty());

    // The same with a later record: the sale goes in at the next date.
    PutRecord(out, 3, MakeDate(2001, 5, 9), kDeposit, 0, "", 100);
    std::vector<std::uint8_t> bytes = out.bytes();
    // The count sits at offset 10, after magic, version and stamp. Its low byte is raised to 4 to
    // take in the appended record.
    bytes[10] = 4;
    EXPECT_EQ(Load(bytes), 0);
    EXPECT_EQ(engine.transactions->GetCount(), 4);
    EXPECT_TRUE(errors.empty());
}

TEST_F(FileTest, RecordThatNeverFitsIsReportedAndLeftOut)
{
    Archive out;
    PutHeader(out, 3, 2);
    // The purchase comes a day before the only deposit, so trying it again later in its own day
    // cannot pay for it. The load still returns 0; the loss shows only in the error texts and in
    // the count of 1.
    PutRecord(out, 3, MakeDate(2001, 5, 7), kBuyStock, 10, "A", 5000);
    PutRecord(out, 3, MakeDate(2001, 5, 8), kDeposit, 0, "", 100000);
    EXPECT_EQ(Load(out.bytes()), 0);
    EXPECT_EQ(engine.transactions->GetCount(), 1);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0].rfind("Fout bij toevoegen 20010507: A", 0), 0u) << errors[0];
}

TEST_F(FileTest, StoppedLoadIsPartialAndAsksBeforeItReplacesItsFile)
{
    Archive out;
    PutHeader(out, 3, 100);
    for (int i = 0; i < 100; ++i)
        PutRecord(out, 3, MakeDate(2001, 5, 7), kDeposit, 0, "", 100 + i);
    const std::string path = WriteFile(out.bytes());

    // The local host is installed globally, so the previous one must be put back before this scope
    // ends or the global pointer would dangle.
    StoppingHost host(40);
    QuorinDocHost* previous = SetQuorinDocHost(&host);
    ZPortfolioFile file(engine);
    EXPECT_EQ(file.Load(path, false), 0);
    SetQuorinDocHost(previous);
    EXPECT_EQ(host.titles.front(), "Portefeuille Laden");
    EXPECT_EQ(engine.transactions->GetCount(), 40);
    EXPECT_EQ(capture.texts().back(), "Waarschuwing\nLaatste 60 transacties niet geladen");
    EXPECT_TRUE(engine.IsPartial());

    // With answer 0 the user declines: the save must return false and leave all 100 records on
    // disk. The answer stays 0 for the save to another file, which can therefore succeed only if
    // no question depends on it.
    capture.setAnswer(0);
    EXPECT_FALSE(file.Save(path));
    EXPECT_EQ(ReadFile(path), out.bytes());
    EXPECT_TRUE(file.Save((folder / "elders.pfd").string()));  // another file: no question
    capture.setAnswer(1);
    EXPECT_TRUE(file.Save(path));
    // The confirmed save writes just the 40 loaded records, so the file shrinks from 5014 to 2014
    // bytes.
    EXPECT_EQ(ReadFile(path).size(), 14u + 40u * 50u);
    capture.clear();
    EXPECT_TRUE(file.Save(path));  // the file is whole again: no more question
    EXPECT_TRUE(capture.texts().empty());
}

TEST_F(FileTest, UnknownStockTakesTheChosenNameAndReportsTheReplacement)
{
    Archive out;
    PutHeader(out, 3, 2);
    PutRecord(out, 3, MakeDate(2001, 5, 7), kDeposit, 0, "", 100000);
    PutRecord(out, 3, MakeDate(2001, 5, 8), kBuyStock, 10, "Oud", 5000);
    // Stands in for the dialog that asks for a stock, and picks "A" for the name "Oud" that the
    // document lacks.
    const StockChooser previous = SetStockChooser([](CQuorinDoc*) { return std::string("A"); });
    EXPECT_EQ(Load(out.bytes()), 1);
    SetStockChooser(previous);
    std::string renamed;
    // The choice is also kept in the document as a rename, besides being applied to the loaded
    // transaction.
    EXPECT_TRUE(doc.FindRename("Oud", &renamed));
    EXPECT_EQ(renamed, "A");
    ASSERT_EQ(engine.positions->GetCount(), 1);
    EXPECT_EQ(ZListIter<ZTransaction>(engine.positions.get()).First()->stock, "A");
}

TEST_F(FileTest, SaveKeepsABackupAsTheSettingSays)
{
    // Three arbitrary bytes are enough: the backup is expected to hold the old content as it was,
    // whether or not it is a portfolio.
    const std::string path = WriteFile({1, 2, 3});
    engine.AddTransaction(Cash(MakeDate(2001, 5, 7), kDeposit, 100000));
    ZPortfolioFile file(engine);
    WriteProfileInt("Data", "PFDbackup", 1);
    ASSERT_TRUE(file.Save(path));
    EXPECT_EQ(ReadFile(path + ".backup"), (std::vector<std::uint8_t>{1, 2, 3}));
    EXPECT_EQ(ReadFile(path), Saved());

    // The backup of the first save has to go, or the check below would find it and fail.
    std::filesystem::remove(path + ".backup");
    WriteProfileInt("Data", "PFDbackup", 0);
    ASSERT_TRUE(file.Save(path));
    EXPECT_FALSE(std::filesystem::exists(path + ".backup"));
    // The setting lives in the profile, outside this fixture, so the 0 would otherwise outlast
    // this test.
    WriteProfileInt("Data", "PFDbackup", 1);

    // A folder that does not exist: a message and nothing written.
    EXPECT_FALSE(file.Save((folder / "weg" / "p.pfd").string()));
    EXPECT_EQ(capture.texts().back().rfind("Kan de portefeuille niet opslaan in ", 0), 0u);
}

TEST_F(FileTest, MessagesFollowTheLanguage)
{
    const quorin::testing::EnglishResources english;
    ASSERT_TRUE(english.Loaded());
    engine.AddTransaction(Cash(MakeDate(2001, 5, 7), kDeposit, 100000));
    ZPortfolioFile file(engine);
    const std::string missing = (folder / "weg" / "p.pfd").string();
    EXPECT_FALSE(file.Save(missing));
    // The path must be followed by a line break, so the message has to go on with at least one
    // more line.
    EXPECT_EQ(capture.texts().back().rfind("Cannot save the portfolio in " + missing + "\n", 0), 0u);
}

TEST_F(FileTest, WhatIsNoPortfolioFileIsRefusedBeforeItIsRead)
{
    // Opening a pipe for reading blocks until a writer appears, so a reader that opened it before
    // checking the kind of file would hang here instead of failing.
    ASSERT_EQ(::mkfifo((folder / "pipe.pfd").c_str(), 0600), 0);
    std::filesystem::create_directory(folder / "folder.pfd");
    std::ofstream(folder / "huge.pfd") << "not a portfolio";
    // Growing the file fills it with zeros up to 2 GiB. The shift is done in uintmax_t because 2
    // << 30 does not fit an int. Taken as a version 0 count, "not " would mean some 544 million
    // records of 66 bytes, far more than the file can hold.
    std::filesystem::resize_file(folder / "huge.pfd", std::uintmax_t(2) << 30);
    // Zeros read as an old file with no records: the rest is more than nothing can explain.
    std::ofstream(folder / "zeros.pfd").close();
    std::filesystem::resize_file(folder / "zeros.pfd", std::uintmax_t(2) << 30);
    const std::pair<const char*, ArchiveException::Cause> cases[] = {
        {"pipe.pfd", ArchiveException::NotAFile},
        {"folder.pfd", ArchiveException::NotAFile},
        {"huge.pfd", ArchiveException::WrongType},
        {"zeros.pfd", ArchiveException::Oversized},
    };
    ZPortfolioFile file(engine);
    for (const auto& [name, cause] : cases) {
        try {
            file.Load((folder / name).string(), true);
            // Adds a failure without leaving the loop, so the remaining cases still run.
            ADD_FAILURE() << name << " was read";
        } catch (const ArchiveException& error) {
            EXPECT_EQ(error.cause(), cause) << name;
        }
    }
    // The oldest files start with their record count, which must fit the file.
    EXPECT_EQ(file.Load(WriteFile(HandmadeFile(0), "old.pfd"), true), 0);
    EXPECT_EQ(engine.transactions->GetCount(), 2);
}

// Passes when no input crashes, hangs or throws anything but ArchiveException; what gets loaded is
// not checked.
TEST_F(FileTest, DamagedFilesNeverCrashTheReader)
{
    Archive out;
    PutHeader(out, 3, 24);
    const char* names[] = {"A", "", "Onbekend"};
    // Mixes actions 0 to 11, empty and unknown stock names, zero amounts and dates that jump back
    // after every fifth record, so that the damage starts from varied records.
    for (int i = 0; i < 24; ++i)
        PutRecord(out, 3, MakeDate(2001, 5, 7 + i % 5), i % 12, i % 7, names[i % 3], 100 * i, i, i * 1000);
    const std::vector<std::uint8_t> valid = out.bytes();
    const auto tryLoad = [&](std::vector<std::uint8_t> bytes) {
        errors.clear();
        try {
            Load(std::move(bytes));
        } catch (const ArchiveException&) {
        }
        // Runs whatever was loaded through the calculation too, since a damaged value may pass the
        // reader and only cause trouble in the arithmetic.
        engine.CalculateUntil(MakeDate(2001, 6, 30));
        engine.Evaluate(MakeDate(2001, 6, 30), kReturnRisk, 1);
    };
    // The valid file is 14 + 24 * 50 = 1214 bytes, so these cuts fall inside the header as well as
    // at many places within records.
    for (std::size_t length = 0; length < valid.size(); length += 3)
        tryLoad(std::vector<std::uint8_t>(valid.begin(), valid.begin() + std::ptrdiff_t(length)));
    // The fixed seed repeats the same damage on each run, so a failure can be reproduced.
    std::mt19937 random(99);
    for (int round = 0; round < 1000; ++round) {
        std::vector<std::uint8_t> bytes = valid;
        for (int flips = 1 + int(random() % 8); flips > 0; --flips)
            bytes[random() % bytes.size()] = static_cast<std::uint8_t>(random());
        if (round % 2)
            bytes[4] = static_cast<std::uint8_t>(round % 3);  // the older layouts over the same bytes
        tryLoad(std::move(bytes));
    }
    // The older layouts keep any amount that a cash or expiry record holds.
    Archive extreme;
    PutHeader(extreme, 2, 3);
    PutRecord(extreme, 2, MakeDate(2001, 5, 7), kDeposit, INT32_MAX, "", INT32_MAX);
    PutRecord(extreme, 2, MakeDate(2001, 5, 8), kExpiration, INT32_MAX, "A", INT32_MAX, INT32_MAX);
    PutRecord(extreme, 2, MakeDate(2001, 5, 9), kBuyStock, INT32_MAX, "A", INT32_MAX, INT32_MAX);
    tryLoad(extreme.bytes());
    // A share count that is valid for shares but would leave 64 bits as contracts of 100.
    Archive manyShares;
    PutHeader(manyShares, 3, 2);
    PutRecord(manyShares, 3, MakeDate(2001, 5, 7), kDeposit, 0, "", INT32_MAX);
    // 600000000 shares at INT32_MAX cents come to about 1.3e18, which fits in 64 bits (9.2e18).
    // Multiplied by 100 as contracts it would be about 1.3e20, which does not.
    PutRecord(manyShares, 3, MakeDate(2001, 5, 8), kBuyStock, 600000000, "A", INT32_MAX);
    tryLoad(manyShares.bytes());
    // Versions 0-2 read the same bytes in their own layouts.
    for (std::uint8_t version : {0, 1, 2}) {
        std::vector<std::uint8_t> bytes = valid;
        bytes[4] = version;
        tryLoad(bytes);
        bytes[0] = 0x20;  // no magic: a version-0 count
        tryLoad(bytes);
    }
    SUCCEED();
}
