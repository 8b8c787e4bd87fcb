/*
 * Tests the binding of strategies to plug-in files, using small plug-ins built for the purpose and
 * a price document in memory. The test plug-ins report what they saw as text of the form
 * key=value;key=value, which the fields helper turns into a map, so a test can compare the
 * plug-in's view with the strategy's block. Alerts are captured in memory and compared literally.
 * The other tests cover library mapping, descriptor parsing, the data block's stock name and the
 * current strategy.
 */
#include "classification.h"
#include "current_strategy.h"
#include "descriptor.h"
#include "strategy_test_support.h"
#include "sy_binding.h"
#include "sy_data_block.h"
#include "sy_library.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <cstring>
#include <dlfcn.h>
#include <filesystem>
#include <memory>
#include <stdexcept>

namespace {

// The variable exists only to make the registration run during static initialization, before any
// test. GoogleTest takes ownership of the environment.
const auto* const calendar = ::testing::AddGlobalTestEnvironment(new CalendarEnvironment);

// Splits at semicolons and then at the first equals sign, so a value may itself contain one. Items
// without an equals sign are dropped, and a repeated key keeps its last value.
std::map<std::string, std::string> fields(const std::string& information)
{
    std::map<std::string, std::string> result;
    std::size_t pos = 0;
    // The position may equal the size: after a closing semicolon one empty item is read and
    // dropped. The next position is size + 1, which ends the loop.
    while (pos <= information.size()) {
        std::size_t end = information.find(';', pos);
        if (end == std::string::npos)
            end = information.size();
        const std::string item = information.substr(pos, end - pos);
        const std::size_t eq = item.find('=');
        if (eq != std::string::npos)
            result[item.substr(0, eq)] = item.substr(eq + 1);
        pos = end + 1;
    }
    return result;
}

// By default the plug-in is bound with letter A and an empty specification.
std::string descriptor(const std::filesystem::path& plugin, const std::string& rest = "|A|")
{
    return plugin.string() + rest;
}

// The plug-in is given as a function of the temporary directory, so that a case can build a
// patched copy there when its turn comes. The expected alert depends on the resulting path.
struct BindCase {
    std::string name;
    std::function<std::filesystem::path(const std::filesystem::path& dir)> plugin;
    bool bound;
    std::function<std::string(const std::string& path)> alert;  // empty: none expected
};

TEST(SyBinding, VersionLibraryAndOrdinalChecks)
{
    const auto dir = quorin::testing::makeTempDir("bind");
    const auto valid = testPlugin("sy_test_valid");
    // Adapts a ready-made plug-in to the table: the directory argument is ignored.
    const auto same = [](const std::filesystem::path& p) { return [p](auto&) { return p; }; };
    // The patches keep the length, so nothing else in the file moves. Strings with a zero byte are
    // built with an explicit length, because a plain literal would end at the zero: the text, its
    // newline and the zero make 13 bytes, and the replacement has 13 too.
    const std::vector<BindCase> cases = {
        {"v7 accepted", same(valid), true, {}},
        {"v6 refused", same(testPlugin("sy_test_v6")), false,
         [](const std::string& p) { return "U gebruikt een verouderde versie van " + p + ".\nDeze zal niet correct werken."; }},
        {"no ordinal 8 binds", same(testPlugin("sy_test_no8")), true, {}},
        {"written in C", same(testPlugin("sy_test_c")), true, {}},
        {"no ordinal 99 refused", same(testPlugin("sy_test_no99")), false,
         [](const std::string& p) { return "Probleem in functie 99 van " + p + ":\nde plug-in mist de functie " SY_NAME_DRAW_CHART "."; }},
        {"no InternalName", same(testPlugin("sy_test_unnamed")), false,
         [](const std::string&) { return "Cannot find InternalName"; }},
        {"no FileVersion",
         [&](auto& d) { return patchedCopy(valid, d / "noversion.sy", "FileVersion=", "FileVersiom="); }, false,
         [](const std::string&) { return "Cannot find Root-version-block"; }},
        {"unterminated version text",
         [&](auto& d) { return patchedCopy(valid, d / "open.sy", std::string("Spec0=Enkel\n\0", 13), "Spec0=Enkel\nX"); },
         false, [](const std::string&) { return "Cannot get fileversioninfo"; }},
        {"not loadable",
         [&](auto& d) { return patchedCopy(valid, d / "object.sy", std::string("\x03\x00\x3e\x00", 4), std::string("\x01\x00\x3e\x00", 4)); },
         false, [](const std::string& p) { return "Laden van " + p + " mislukt."; }},
    };
    for (const BindCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path plugin = c.plugin(dir);
        // The capture must exist before the strategy, because the alerts come from its
        // constructor.
        MessageCapture alerts;
        ZSy strategy(nullptr, descriptor(plugin));
        EXPECT_EQ(strategy.IsBound(), c.bound);
        if (c.alert) {
            // Exactly one alert is expected, as binding stops at its first failure. The assertion
            // also guards the index on the next line.
            ASSERT_EQ(alerts.texts().size(), 1u);
            EXPECT_EQ(alerts.texts()[0], c.alert(plugin.string()));
        } else {
            EXPECT_TRUE(alerts.texts().empty());
        }
    }
}

TEST(SyBinding, FileWithoutVersionInformationNamesPathAndReason)
{
    const auto dir = quorin::testing::makeTempDir("noinfo");
    writeBytes(dir / "text.sy", "not a library");
    // Three ways to have no version information: a plug-in built without it, a file that is no
    // library, and no file at all.
    for (const auto& plugin : {testPlugin("sy_test_unversioned"), dir / "text.sy", dir / "missing.sy"}) {
        MessageCapture alerts;
        ZSy strategy(nullptr, descriptor(plugin));
        EXPECT_FALSE(strategy.IsBound());
        ASSERT_EQ(alerts.texts().size(), 1u);
        // A search from the end limited to position 0 tests for a prefix. The system's own text
        // follows the blank line and is shown on failure but not compared.
        EXPECT_EQ(alerts.texts()[0].rfind("Cannot get infosize of " + plugin.string() + "\n\n", 0), 0u)
            << alerts.texts()[0];
    }
}

TEST(SyBinding, UnboundStrategyNeverCallsThePlugin)
{
    MessageCapture alerts;
    FakeDocument document;
    document.stocks["KPN"] = weekdayCloses(0, 50);
    // This plug-in lacks a required function, so it gets past the version check and fails while
    // the library is loaded.
    ZSy strategy(&document, descriptor(testPlugin("sy_test_no99")));
    strategy.SetPeriod("KPN", dateOf(0), dateOf(50));
    // One element in each list shows that GetSignals empties them even when it calls nothing.
    std::vector<std::int32_t> days{1}, codes{1};
    strategy.GetSignals(0, 50, days, codes);
    EXPECT_EQ(strategy.GetName(), "");
    EXPECT_EQ(strategy.GetSignal(dateOf(3)), ZSIGNAL_NOTHING);
    EXPECT_TRUE(days.empty() && codes.empty());
    EXPECT_EQ(strategy.DrawChart(nullptr), 0);
    EXPECT_EQ(strategy.GetInformation(), "");
    // There is no result to compare; the call only has to return normally.
    strategy.PrepareParameters();
}

// Whether the library at path is mapped in the process now.
bool IsMapped(const std::string& path)
{
    // RTLD_NOLOAD gives a handle only when the library is already mapped. That handle counts as a
    // reference and must be closed, or the check itself would keep the library in the process.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (handle)
        dlclose(handle);
    return handle != nullptr;
}

// The offset of the plug-in's SyInit in its file: tells the files apart.
std::ptrdiff_t InitOffset(const SyLibrary& library)
{
    // The distance from the library's load address to the function does not depend on where the
    // library was mapped. Two mappings of the same file therefore agree, while different plug-ins
    // are told apart as long as their functions lie at different offsets. Returns -1 when the
    // address can't be resolved.
    Dl_info info{};
    if (!dladdr(reinterpret_cast<void*>(library.functions().init), &info))
        return -1;
    return static_cast<const char*>(info.dli_saddr) - static_cast<const char*>(info.dli_fbase);
}

TEST(SyLibrary, StaysMappedAfterItsBindingsUntilItsFileChanges)
{
    // A plug-in in C: with no unique C++ library symbols, it leaves the
    // process when its last reference goes.
    namespace fs = std::filesystem;
    const fs::path path = quorin::testing::makeTempDir("sy") / "plugin.sy";
    fs::copy_file(testPlugin("sy_test_c"), path);
    // The copy has a path of its own, so no earlier test can have mapped it.
    ASSERT_FALSE(IsMapped(path.string()));
    SyInitFn firstInit = nullptr;
    // Each round loads the library and drops its binding at the end. The first round's address is
    // the reference; the same address in later rounds shows that the library was not mapped
    // elsewhere.
    for (int binding = 0; binding < 3; ++binding) {
        SyLibrary library;
        ASSERT_EQ(library.Load(path), "");
        firstInit = binding == 0 ? library.functions().init : firstInit;
        EXPECT_EQ(library.functions().init, firstInit) << "mapped once";
    }
    EXPECT_TRUE(IsMapped(path.string())) << "kept after the last binding";

    // Another plug-in put in the file's place, while a binding of the old one lives.
    auto old = std::make_unique<SyLibrary>();
    ASSERT_EQ(old->Load(path), "");
    SyLibrary other;
    // Loaded from its own path as the reference for the plug-in that is about to replace the file.
    ASSERT_EQ(other.Load(testPlugin("sy_test_valid")), "");
    // The new file is copied beside the old one and renamed over it. Copying directly onto the
    // path would write into the file that is still mapped; the rename leaves the old contents
    // intact for the living binding.
    fs::copy_file(testPlugin("sy_test_valid"), path.string() + ".new");
    fs::rename(path.string() + ".new", path);
    {
        SyLibrary during;
        // The path now names the new file, but the old binding still lives, so a load by this path
        // shares the old library.
        ASSERT_EQ(during.Load(path), "");
        EXPECT_EQ(InitOffset(during), InitOffset(*old)) << "the old file's library is still mapped";
    }
    // The inner binding ended with its block, so this drops the last one on the old file and the
    // next load can take the new file.
    old.reset();
    SyLibrary after;
    ASSERT_EQ(after.Load(path), "");
    EXPECT_EQ(InitOffset(after), InitOffset(other)) << "the new file once the old one's bindings ended";
}

// Only the first two bars separate, so a specification may contain bars itself. With no bar at all
// the letter is A, but an empty letter after a bar gives a zero character.
TEST(SyDescriptor, SplitsPathLetterAndSpecification)
{
    struct Case {
        std::string text, path;
        char letter;
        std::string spec;
    };
    const Case cases[] = {
        {"/s/a.sy|O|", "/s/a.sy", 'O', ""},
        {"/s/a.sy|P|Lang|x", "/s/a.sy", 'P', "Lang|x"},
        {"/s/a.sy|S", "/s/a.sy", 'S', ""},
        {"/s/a.sy", "/s/a.sy", 'A', ""},
        {"/s/a.sy|", "/s/a.sy", '\0', ""},
    };
    for (const Case& c : cases) {
        const ZStrategyDescriptor parsed = ZStrategyDescriptor::Parse(c.text);
        EXPECT_EQ(parsed.path, c.path) << c.text;
        EXPECT_EQ(parsed.letter, c.letter) << c.text;
        EXPECT_EQ(parsed.specification, c.spec) << c.text;
    }
}

TEST(SyBinding, ClassificationSetsFlagsAndMoneyParameters)
{
    struct Case {
        char letter;
        bool stockOnly, writing;
        int money;
    };
    // A and S are for stocks only, W and P write options, and S, O and P keep the four money
    // parameters. Each combination of flags thus occurs once with and once without money
    // parameters.
    const Case cases[] = {{'A', true, false, 0}, {'S', true, false, 4}, {'F', false, false, 0},
                          {'O', false, false, 4}, {'W', false, true, 0}, {'P', false, true, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(1, c.letter));
        MessageCapture alerts;
        ZSy strategy(nullptr, descriptor(testPlugin("sy_test_valid"), std::string("|") + c.letter + "|"));
        ASSERT_TRUE(strategy.IsBound());
        EXPECT_EQ(strategy.IsStockOnly(), c.stockOnly);
        EXPECT_EQ(strategy.IsOptionWriting(), c.writing);
        EXPECT_EQ(strategy.MoneyParamCount(), c.money);
        EXPECT_EQ(strategy.GetName(), std::string("Test-") + c.letter);
        // The plug-in's own report shows that the counts reached it through the block, not just
        // the strategy's accessors.
        const auto info = fields(strategy.GetInformation());
        EXPECT_EQ(info.at("class"), std::string(1, c.letter));
        EXPECT_EQ(info.at("money"), std::to_string(c.money));
        EXPECT_EQ(info.at("params"), "2");
        EXPECT_EQ(info.at("spec"), "");
        EXPECT_TRUE(alerts.texts().empty());
    }
    MessageCapture alerts;
    // The file itself is valid, so only the unknown letter can cause the refusal.
    ZSy unknown(nullptr, descriptor(testPlugin("sy_test_valid"), "|X|"));
    EXPECT_FALSE(unknown.IsBound());
    EXPECT_EQ(alerts.texts(), std::vector<std::string>{"Unknown Classification"});
}

TEST(SyBinding, ParameterTablesReachTheBlock)
{
    // No document is needed: the parameter tables are in place as soon as binding succeeds.
    ZSy strategy(nullptr, descriptor(testPlugin("sy_test_valid"), "|O|Lang"));
    ASSERT_TRUE(strategy.IsBound());
    const ZSyData& block = strategy.Block();
    ASSERT_EQ(block.strategyParamCount, 2);
    EXPECT_STREQ(block.strategyParams[1].name, "Drempel");
    EXPECT_EQ(block.strategyParams[1].step, -1);
    ASSERT_EQ(block.moneyParamCount, 4);
    const char* names[] = {"L Profit", "S Profit", "L Stop loss", "S Stop loss"};
    for (int i = 0; i < 4; ++i) {
        const ZStratParam& p = block.moneyParams[i];
        EXPECT_STREQ(p.name, names[i]);
        // The five numbers are compared as one list, so a failure prints them all.
        EXPECT_EQ((std::vector<int>{p.value, p.lower, p.upper, p.step, p.lowestBest}),
                  (std::vector<int>{50, 10, 200, 5, 1}));
    }
    EXPECT_STREQ(block.specification, "Lang");
    // The name contains both the specification and the letter, which shows that the plug-in can
    // read them from the block.
    EXPECT_EQ(strategy.GetName(), "Test Lang-O");
}

// The document is a fixture member and so outlives the strategies made in the test bodies, which
// keep a pointer to it. The long name exceeds the 19 bytes that the block holds.
class SyBlockTest : public ::testing::Test {
protected:
    FakeDocument document;
    MessageCapture alerts;
    const std::string longName = "ABCDEFGHIJKLMNOPQRSTUVWXY";  // 25 characters
};

TEST_F(SyBlockTest, RefreshFillsTheCurrentStockOnlyWhenStockOrPeriodChanged)
{
    document.stocks[longName] = weekdayCloses(10, 200);
    document.stocks["KPN"] = weekdayCloses(100, 120);
    ZSy strategy(&document, descriptor(testPlugin("sy_test_valid")));
    // Sets a recognizable number of days, to be found again in the plug-in's report.
    strategy.SetDays(77);
    strategy.SetPeriod(longName, dateOf(50), dateOf(150));

    auto info = fields(strategy.GetInformation());
    EXPECT_EQ(info.at("stock"), longName.substr(0, 19));
    EXPECT_EQ(info.at("count"), std::to_string(priceCount(document.stocks[longName])));
    EXPECT_EQ(info.at("first"), "10:1010");
    EXPECT_EQ(info.at("last"), "200:1200");
    EXPECT_EQ(info.at("start"), std::to_string(strategy.Block().startIndex));
    // Days 50 and 150 both have a price (remainders 1 and 3 after division by 7), so the indices
    // lead to exactly those days.
    EXPECT_EQ(strategy.Block().dayNumbers[strategy.Block().startIndex], 50);
    EXPECT_EQ(strategy.Block().dayNumbers[strategy.Block().endIndex], 150);
    EXPECT_EQ(info.at("days"), "77");

    // The document counts its price lookups. Each refill makes one, so an unchanged count means
    // that the block was reused.
    const int calls = document.closesCalls;
    strategy.GetInformation();
    strategy.GetSignal(dateOf(60));
    EXPECT_EQ(document.closesCalls, calls) << "unchanged stock and period refill nothing";

    strategy.SetPeriod(longName, dateOf(50), dateOf(160));
    strategy.GetInformation();
    // Only the end date differs, yet that is enough for one refill, and no more than one.
    EXPECT_EQ(document.closesCalls, calls + 1);
    strategy.SetPeriod("KPN", dateOf(50), dateOf(160));
    info = fields(strategy.GetInformation());
    EXPECT_EQ(info.at("stock"), "KPN");
    EXPECT_EQ(info.at("first"), "100:1100");
}

// Prices imported or corrected while a strategy is open reach its plug-in:
// a change of the document's prices fills the block again.
TEST_F(SyBlockTest, ChangedPricesFillTheBlockAgain)
{
    document.stocks["KPN"] = weekdayCloses(100, 120);
    ZSy strategy(&document, descriptor(testPlugin("sy_test_valid")));
    strategy.SetPeriod("KPN", dateOf(100), dateOf(120));
    EXPECT_EQ(fields(strategy.GetInformation()).at("last"), "120:1120");

    document.stocks["KPN"].SetValue(120, 777);
    // The fake document does not notice changed prices by itself. Without a new revision the cache
    // key would still match and the plug-in would keep seeing 1120.
    ++document.revision;
    EXPECT_EQ(fields(strategy.GetInformation()).at("last"), "120:777");
}

TEST_F(SyBlockTest, PeriodDaysWithoutPriceFallBack)
{
    document.stocks["KPN"] = weekdayCloses(10, 40);  // days 12, 13, 19, 20, 26, 27, 33, 34 are gaps
    ZSy strategy(&document, descriptor(testPlugin("sy_test_valid")));
    struct Case {
        std::int32_t start, end;
        std::int32_t startIndex, endIndex;
    };
    // Day 40 has no price either, as 40 % 7 is 5. Of the 31 days 9 are gaps, which leaves 22
    // prices and a last index of 21.
    const std::int32_t last = priceCount(document.stocks["KPN"]) - 1;
    // In the last case day 11 is the second price, hence index 1, while day 40 falls back to the
    // last entry.
    const Case cases[] = {
        {12, 20, 0, last},   // neither day priced
        {10, 10, 0, 0},      // the period ends on the first priced day
        {11, 40, 1, last},
    };
    for (const Case& c : cases) {
        strategy.SetPeriod("KPN", dateOf(c.start), dateOf(c.end));
        strategy.RefreshData();
        EXPECT_EQ(strategy.Block().startIndex, c.startIndex) << c.start << ".." << c.end;
        EXPECT_EQ(strategy.Block().endIndex, c.endIndex) << c.start << ".." << c.end;
    }
}

TEST_F(SyBlockTest, PricesAfterTodayFitTheBlock)
{
    // This lies far beyond the ten days after today for which binding reserves room, so the block
    // has to take a longer series.
    const std::int32_t last = todayNumber() + 400;
    ZDaySeries& closes = document.stocks["FUT"] = weekdayCloses(0, last);
    // Gives the last day a price whatever its place in the week, so that the expected last entry
    // is known.
    closes.SetValue(static_cast<unsigned>(last), 7);
    ZSy strategy(&document, descriptor(testPlugin("sy_test_valid")));
    strategy.SetPeriod("FUT", dateOf(0), dateOf(todayNumber()));
    const auto info = fields(strategy.GetInformation());
    EXPECT_EQ(info.at("count"), std::to_string(priceCount(closes)));
    EXPECT_EQ(info.at("last"), std::to_string(last) + ":7");
}

TEST_F(SyBlockTest, SignalsAndOtherOperationsReachThePlugin)
{
    document.stocks["KPN"] = weekdayCloses(0, 300);
    ZSy strategy(&document, descriptor(testPlugin("sy_test_valid")));
    strategy.SetPeriod("KPN", dateOf(0), dateOf(300));

    EXPECT_EQ(strategy.GetSignal(dateOf(14)), ZSIGNAL_BUY_STOCK);
    // The plug-in reports the index it was last called with; looked up in the block, it must lead
    // back to day 14.
    EXPECT_EQ(strategy.Block().dayNumbers[std::stoi(fields(strategy.GetInformation()).at("lastIndex"))], 14);
    EXPECT_EQ(strategy.GetSignal(dateOf(15)), ZSIGNAL_SELL_STOCK);
    EXPECT_EQ(strategy.GetSignal(dateOf(12)), ZSIGNAL_NOTHING);  // no price that day
    // For day 12 the plug-in received an index equal to the count, one past the last entry.
    EXPECT_EQ(fields(strategy.GetInformation()).at("lastIndex"), std::to_string(strategy.Block().count));

    std::vector<std::int32_t> days, codes;
    strategy.GetSignals(50, 100, days, codes);
    // Stops here on an empty list, since front() and back() below need at least one element.
    ASSERT_FALSE(days.empty());
    ASSERT_EQ(days.size(), codes.size());
    EXPECT_TRUE(std::is_sorted(days.begin(), days.end()));
    EXPECT_GE(days.front(), 50);
    EXPECT_LE(days.back(), 100);
    EXPECT_EQ(codes.front(), ZSIGNAL_BUY_STOCK);

    // The plug-in's answer is 1, which differs from the 0 of an unbound strategy and so shows that
    // the call arrived.
    EXPECT_EQ(strategy.DrawChart(nullptr), 1);
    strategy.PrepareParameters();
    // Called twice because the plug-in counts the calls; each must be passed on.
    strategy.PrepareParameters();
    EXPECT_EQ(fields(strategy.GetInformation()).at("prepared"), "2");
}

TEST_F(SyBlockTest, SignalListClaimingMoreThanItsRoomIsCutBack)
{
    document.stocks["KPN"] = weekdayCloses(0, 300);
    ZSy strategy(&document, descriptor(testPlugin("sy_test_valid"), "|A|Te veel"));
    strategy.SetPeriod("KPN", dateOf(0), dateOf(300));
    std::vector<std::int32_t> days, codes;
    strategy.GetSignals(0, 300, days, codes);
    // The specification makes the test plug-in claim more signals than it has room for. Both lists
    // must end at exactly the capacity.
    EXPECT_EQ(days.size(), static_cast<std::size_t>(ZSy::kSignalCapacity));
    EXPECT_EQ(codes.size(), days.size());
}

TEST(SyDataBlock, StockNameKeepsAtMostNineteenBytesOfWholeCharacters)
{
    SyDataBlock block('A', "");
    // The two bytes of the first letter plus 17 more letters make 19. In the last case 18 letters
    // are followed by a two-byte character; a cut at 19 would split it, so 18 bytes remain. The
    // literals are split after the escapes because the letters A to F would otherwise be read as
    // hex digits.
    const std::pair<std::string, std::string> cases[] = {
        {"ABCDEFGHIJKLMNOPQRSTUVWXY", "ABCDEFGHIJKLMNOPQRS"},
        {"KPN", "KPN"},
        {"\xC3\x84" "ABCDEFGHIJKLMNOPQRS", "\xC3\x84" "ABCDEFGHIJKLMNOPQ"},  // byte 20 starts a character
        {"ABCDEFGHIJKLMNOPQR\xC3\xA9", "ABCDEFGHIJKLMNOPQR"},                 // a cut inside é backs off
    };
    for (const auto& [name, expected] : cases) {
        // One block is used for all the names, so a short name after a long one must not show the
        // remains of the long one.
        block.SetStockName(name);
        EXPECT_EQ(std::string(block.block().stockName), expected);
        EXPECT_LE(std::strlen(block.block().stockName), 19u);
    }
}

// Sets up three kinds of stock: one with prices past today, one whose prices ended before today,
// and one without prices.
class QuorinInfoTest : public SyBlockTest {
protected:
    void SetUp() override
    {
        const std::int32_t today = todayNumber();
        document.stocks[longName] = weekdayCloses(0, today + 50);
        // Today and the last day get a price even when they fall in a gap, so the expected indices
        // do not depend on the day of the week.
        document.stocks[longName].SetValue(static_cast<unsigned>(today), 1);
        document.stocks[longName].SetValue(static_cast<unsigned>(today + 50), 1);
        document.stocks["KPN"] = weekdayCloses(today - 100, today - 60);
        document.stocks["AEX"] = {};
        ZSy::SetApplication(&application);
    }
    // The application pointer is shared by all strategies and points to a member of this fixture,
    // so it is cleared before that member goes.
    void TearDown() override { ZSy::SetApplication(nullptr); }

    int application = 0;
};

TEST_F(QuorinInfoTest, StockBlocksAreHandedOutOncePerName)
{
    // The specification names the stocks whose blocks this test plug-in asks for.
    ZSy strategy(&document, descriptor(testPlugin("sy_test_info"), "|A|" + longName + ",KPN"));
    ASSERT_TRUE(strategy.IsBound());
    const auto first = fields(strategy.GetInformation());
    char app[32];
    std::snprintf(app, sizeof app, "%p", static_cast<void*>(&application));
    EXPECT_EQ(first.at("app"), app);
    // Two requests for one name must give one address, and another name must give another.
    EXPECT_EQ(first.at("a1"), first.at("a2"));
    EXPECT_NE(first.at("a1"), "null");
    EXPECT_NE(first.at("b"), "null");
    EXPECT_NE(first.at("b"), first.at("a1"));
    EXPECT_EQ(first.at("none"), "null");
    // The long name comes first because B sorts before E in its second letter.
    EXPECT_EQ(first.at("names"), longName + ",AEX,KPN");

    // name/count/start/end/classification/specification/days/params
    // name/count/start/end/classification/specification/days/params; the
    // end is today, or the last entry when today has no price.
    const ZDaySeries& closes = document.stocks[longName];
    // Today has a price, so its index equals the number of prices before today.
    const std::int32_t todayIndex = priceCount(weekdayCloses(0, todayNumber() - 1));
    EXPECT_EQ(first.at("first"), longName.substr(0, 19) + "/" + std::to_string(priceCount(closes)) + "/0/" +
                                     std::to_string(todayIndex) + "/0/000/0/0");
    // The prices of this stock end 60 days or more before today, so the end index falls back to
    // the last entry.
    const std::int32_t kpn = priceCount(document.stocks["KPN"]);
    EXPECT_EQ(first.at("second"), "KPN/" + std::to_string(kpn) + "/0/" + std::to_string(kpn - 1) + "/0/000/0/0");
    EXPECT_EQ(first.at("a1days"), "0.." + std::to_string(todayNumber() + 50));

    const auto again = fields(strategy.GetInformation());
    // A second round of requests returns the same addresses, so a plug-in may keep them.
    EXPECT_EQ(again.at("a1"), first.at("a1"));
    EXPECT_EQ(again.at("b"), first.at("b"));
}

TEST_F(QuorinInfoTest, AHandedOutBlockFollowsChangedPricesAtItsAddress)
{
    ZSy strategy(&document, descriptor(testPlugin("sy_test_info"), "|A|KPN,AEX"));
    ASSERT_TRUE(strategy.IsBound());
    ZSyData* block = strategy.StockBlock("KPN");
    ASSERT_NE(block, nullptr);
    // The last entry and its day are noted now, so that the same price can be changed in the
    // document and found again in the block.
    const std::int32_t last = block->count - 1;
    const auto day = static_cast<unsigned>(block->dayNumbers[last]);
    EXPECT_EQ(strategy.StockBlock("KPN"), block);

    document.stocks["KPN"].SetValue(day, 4321);
    // The document already holds 4321, but the revision is unchanged, so the block keeps the old
    // price of 1000 plus the day number.
    EXPECT_EQ(strategy.StockBlock("KPN")->prices[last], std::int32_t(1000 + day)) << "same revision: kept";
    ++document.revision;
    EXPECT_EQ(strategy.StockBlock("KPN"), block);
    // Read through the pointer obtained at the start, which shows that the block was filled in
    // place.
    EXPECT_EQ(block->prices[last], 4321);

    document.stocks.erase("KPN");
    ++document.revision;
    EXPECT_EQ(strategy.StockBlock("KPN"), nullptr);
    // The strategy still owns the block after the stock is deleted, so the old pointer can be read
    // and shows no entries.
    EXPECT_EQ(block->count, 0) << "a deleted stock's block holds no prices";
}

TEST_F(QuorinInfoTest, UnknownStocksAndMissingDocumentGiveNothing)
{
    // An unknown name gives null, whereas a known stock without prices gives a real block with a
    // count of zero and both indices 0.
    ZSy unknown(&document, descriptor(testPlugin("sy_test_info"), "|A|Onbekend,AEX"));
    auto info = fields(unknown.GetInformation());
    EXPECT_EQ(info.at("a1"), "null");
    EXPECT_EQ(info.at("second"), "AEX/0/0/0/0/000/0/0");  // a stock without prices

    // Without a document all three requests give null, but the plug-in still runs and reports.
    ZSy orphan(nullptr, descriptor(testPlugin("sy_test_info"), "|A|KPN,AEX"));
    info = fields(orphan.GetInformation());
    EXPECT_EQ(info.at("a1"), "null");
    EXPECT_EQ(info.at("b"), "null");
    EXPECT_EQ(info.at("names"), "null");
}

TEST_F(QuorinInfoTest, UnknownCommandIsReported)
{
    ZSy strategy(&document, descriptor(testPlugin("sy_test_info"), "|A|KPN,AEX"));
    // This plug-in sends its unknown command from its prepare function. Comparing the complete
    // list of alerts also shows that binding raised none.
    strategy.PrepareParameters();
    EXPECT_EQ(alerts.texts(), std::vector<std::string>{"Unknown command for QuorinInfo: 42"});
}

TEST_F(QuorinInfoTest, AnExceptionWhileAnsweringBecomesAnErrorCode)
{
    // Only the name list throws; the prices come from the ordinary fake document, so the other
    // requests can still succeed.
    class LostNames final : public FakeDocument {
    public:
        std::vector<std::string> GetStockNames() const override { throw std::runtime_error("list lost"); }
    } lost;
    lost.stocks = document.stocks;
    ZSy strategy(&lost, descriptor(testPlugin("sy_test_info"), "|A|KPN,AEX"));
    const auto info = fields(strategy.GetInformation());
    // The exception comes before the output pointer is written, so the plug-in's own null remains
    // and its report can show it.
    EXPECT_EQ(info.at("names"), "null") << "the plug-in carried on with an error code";
    EXPECT_NE(info.at("b"), "null") << "its other calls were answered";
}

TEST(CurrentStrategy, DeleteClearsTheWindowStrategy)
{
    // The strategy is handed over, and the returned pointer serves only to check that it is now
    // the current one. It is not used after the next replacement, which takes the place of that
    // strategy.
    ZStrategy* kept = ReplaceCurrentStrategy(
        std::make_unique<ZSy>(nullptr, descriptor(testPlugin("sy_test_valid"))));
    EXPECT_EQ(CurrentStrategy(), kept);
    ReplaceCurrentStrategy(std::make_unique<ZSy>(nullptr, descriptor(testPlugin("sy_test_valid"))));
    EXPECT_NE(CurrentStrategy(), nullptr);
    DeleteCurrentStrategy();
    EXPECT_EQ(CurrentStrategy(), nullptr);
    // Deleting when there is no current strategy must do no harm.
    DeleteCurrentStrategy();
    EXPECT_EQ(CurrentStrategy(), nullptr);
}

} // namespace
