// Damaged copies of a valid price file: every truncation and thousands of
// random bit flips must load without a crash or an outsized allocation, and
// whatever loads must save again.
#include "quorin_doc.h"

#include "message_box.h"
#include "price_file_fixture.h"
#include "test_calendar.h"

#include <gtest/gtest.h>

#include <random>

using pricedata_testing::MakeDate;

namespace {

// Builds a small undamaged file with something in each section its version has, so that damage can
// hit every kind of count, string and date.
std::vector<std::uint8_t> ValidFile(int version)
{
    price_fixture::FileWriter w(version, 99);
    if (version >= 5)
        w.Header({19, 16, 15, 19}, {"AEX", "KPN"});
    if (version >= 8)
        w.Tariffs({ZTariff("Bank"), ZTariff("Zuinig")}, "Bank");
    if (version >= 9)
        w.Categories({"Index", "Telecom"});
    for (const char* name : {"AEX", "KPN"}) {
        price_fixture::Stock s;
        s.name = name;
        // Twenty closes per stock, 1001 to 1020, give the price series a real length; before
        // version 8 they are not written.
        for (int day = 1; day <= 20; ++day)
            s.prices.push_back({MakeDate(2004, 3, day), 1000 + day});
        s.dividends = {{MakeDate(2004, 4, 20), 55}, {MakeDate(2004, 10, 1), 60}};
        s.calls = {{MakeDate(2004, 6, 1), 2400, {{MakeDate(2004, 3, 5), 95}, {MakeDate(2004, 3, 8), 97}}}};
        s.puts = {{MakeDate(2004, 6, 1), 2000, {{MakeDate(2004, 3, 8), 40}}}};
        // The empty second name is stored from version 10 on and dropped before that.
        s.importNames = {name, ""};
        s.abbreviations = {"X"};
        s.tariffName = "Bank";
        w.Record(s);
    }
    return w.Bytes();
}

// Damage may leave the document without a stock list, and then there is nothing to save.
void LoadAndSave(const std::vector<std::uint8_t>& bytes)
{
    CQuorinDoc doc;
    price_fixture::Load(doc, bytes);
    if (doc.stocks)
        price_fixture::Save(doc);
}

} // namespace

TEST(PriceFileFuzz, TruncatedAndBitFlippedCopiesNeverCrashTheReader)
{
    pricedata_testing::InitTestCalendar();
    // Catches the damage messages that the loads put up.
    MessageCapture capture;
    // A fixed seed repeats the same damage on every run, so a failure can be reproduced.
    std::mt19937 random(20261217);
    // Version 4 has no header section, 7 has a header but no prices, 9 adds tariffs and categories
    // with single names, and 11 has the counted name lists and the margin.
    for (int version : {4, 7, 9, 11}) {
        const std::vector<std::uint8_t> valid = ValidFile(version);
        // Runs from the empty file to one byte short of the whole.
        for (std::size_t length = 0; length < valid.size(); ++length)
            LoadAndSave(std::vector<std::uint8_t>(valid.begin(), valid.begin() + static_cast<long>(length)));

        std::uniform_int_distribution<std::size_t> position(0, valid.size() - 1);
        std::uniform_int_distribution<int> bit(0, 7);
        std::uniform_int_distribution<int> flips(1, 4);
        for (int variant = 0; variant < 1000; ++variant) {
            std::vector<std::uint8_t> damaged = valid;
            // One to four flips per copy. Two flips may hit the same bit and undo each other,
            // which merely makes that copy less damaged.
            for (int n = flips(random); n > 0; --n)
                damaged[position(random)] ^= static_cast<std::uint8_t>(1u << bit(random));
            LoadAndSave(damaged);
        }
    }
    // Reaching this point is the result; what the damaged copies load as is not compared.
    SUCCEED();
}
