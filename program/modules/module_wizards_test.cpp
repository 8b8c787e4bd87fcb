// What the module wizards and the transfer between modules and totals files
// do to the tree and the files, without their pages.
#include "module_portfolio_link.h"
#include "module_test_support.h"
#include "module_totals_transfer.h"
#include "module_wizard_build.h"
#include "portfolio.h"
#include "portfolio_storage.h"
#include "strategy_catalog.h"
#include "sy_binding.h"
#include "totals.h"
#include "transaction.h"
#include "zlist.h"

#include <algorithm>
#include <filesystem>
#include <optional>

using namespace module_testing;
namespace fs = std::filesystem;
namespace props = module_props;

namespace {

const std::string kScriptA = ScriptedDescriptor('A', "p=30,10,210,10,0");
const std::string kScriptS = ScriptedDescriptor('S', "p=30,10,210,10,0");
// The keys equal the names the scripted strategies give themselves, so a sub-module's name and its
// converted strategy property can be compared directly.
const std::vector<ZStrategyEntry> kTwoStrategies{{kScriptA, "Script-A"}, {kScriptS, "Script-S"}};

// Gives each test a new document and five stocks with a flat price of 1000 through November 2026.
// The trees are built by hand, and root points into doc, so it is valid only while doc lives.
class ModuleWizards : public ModuleTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first; the stocks and the document below build on what it
        // prepares.
        ModuleTest::SetUp();
        for (const char* name : {"KPN", "ING", "ASML", "DSM", "AKZO"})
            portfolio_testing::AddDailyStock(prices, name, MakeDate(2026, 11, 2), MakeDate(2026, 11, 30),
                                             [](ZDate) { return 1000; });
        doc = NewDoc();
        root = doc->Root();
    }

    ZModule* AddSchema(const std::string& name) { return Add<ZStratModule>(Child(root, kStratContainerModule), name); }

    // Keeps the order of the children, so the expected lists in the tests also pin down the order
    // in the tree.
    static std::vector<std::string> Names(const ZModule& parent)
    {
        std::vector<std::string> names;
        for (const auto& child : parent.GetChildren())
            names.push_back(child->Name());
        return names;
    }

    static int CountNodes(ZModule& node)
    {
        int count = 0;
        ForEachNode(node, [&](ZModule&) { ++count; });
        return count;
    }

    std::unique_ptr<ZModuleDoc> doc;
    ZMainModule* root = nullptr;
};

// ---- module wizard ----------------------------------------------------------------

TEST_F(ModuleWizards, ByStrategyBuildsOneBranchPerStrategyAndARerunAddsNothing)
{
    AddSchema("Basis");
    ZModule* target = Add<ZSubModule>(root, "Doel");
    // A descriptor already in the tree also becomes a key.
    ZModule* older = Add<ZStockModule>(Add<ZSubModule>(root, "Ouder"), "oud");
    older->SetProperty(props::kStrategy, kScriptA);
    // KPN is chosen before ING, yet the tests expect ING first: children stand in name order, not
    // in the order of the choice.
    const ZModuleWizardChoice choice{kByStrategy, "Basis", kTwoStrategies, {"KPN", "ING"}};
    BuildModuleWizardTree(*doc, *target, choice);

    EXPECT_EQ(target->GetProperty(props::kSchema), "Basis");
    EXPECT_EQ(target->FindProperty(props::kSchema)->flag, kChosen);
    ASSERT_EQ(Names(*target), (std::vector<std::string>{"Script-A", "Script-S"}));
    for (const auto& sub : target->GetChildren()) {
        SCOPED_TRACE(sub->Name());
        EXPECT_EQ(sub->Type(), kSubModule);
        // The builder stored the descriptor here; equality with the name shows that the final
        // conversion has run.
        EXPECT_EQ(sub->GetProperty(props::kStrategy), sub->Name());
        ASSERT_EQ(Names(*sub), (std::vector<std::string>{"ING", "KPN"}));
        // Bound again from the original descriptor, as the tree holds just the key by now, to
        // learn how many parameters a stock module should have.
        ZSy strategy(nullptr, sub->Name() == "Script-A" ? kScriptA : kScriptS);
        for (const auto& stock : sub->GetChildren()) {
            EXPECT_EQ(stock->GetProperty(props::kStock), stock->Name());
            EXPECT_EQ(stock->GetProperty(props::kStrategy), "") << "inherited from the sub-module";
            const auto& parameters = static_cast<const ZStockModule&>(*stock).Parameters();
            EXPECT_EQ(parameters.size(), std::size_t(strategy.MoneyParamCount() + strategy.StrategyParamCount()));
            EXPECT_TRUE(std::any_of(parameters.begin(), parameters.end(),
                                    [](const ZModuleParam& p) { return p.name == "P1" && p.value == 30; }));
        }
    }
    // This node lies outside the target, so it changes only because the conversion starts at the
    // root.
    EXPECT_EQ(older->GetProperty(props::kStrategy), "Script-A");

    // Counted from the root, so a stray node added outside the target would show up as well.
    const int nodes = CountNodes(*root);
    BuildModuleWizardTree(*doc, *target, choice);
    EXPECT_EQ(CountNodes(*root), nodes);
}

// The mirror image of the by-strategy tree: the stock sits on the sub-module with the flag
// kUserAdded, and each stock module below carries its own strategy.
TEST_F(ModuleWizards, ByStockBuildsOneBranchPerStockWithItsStrategies)
{
    ZModule* target = Add<ZSubModule>(root, "Doel");
    const ZModuleWizardChoice choice{kByStock, "Basis", kTwoStrategies, {"KPN", "ING"}};
    BuildModuleWizardTree(*doc, *target, choice);

    ASSERT_EQ(Names(*target), (std::vector<std::string>{"ING", "KPN"}));
    for (const auto& sub : target->GetChildren()) {
        EXPECT_EQ(sub->GetProperty(props::kStock), sub->Name());
        EXPECT_EQ(sub->FindProperty(props::kStock)->flag, kUserAdded);
        ASSERT_EQ(Names(*sub), (std::vector<std::string>{"Script-A", "Script-S"}));
        // Each stock module was given a descriptor, which the final conversion replaced by the key
        // that is also its name.
        for (const auto& stock : sub->GetChildren())
            EXPECT_EQ(stock->GetProperty(props::kStrategy), stock->Name());
    }
    const int nodes = CountNodes(*root);
    BuildModuleWizardTree(*doc, *target, choice);
    EXPECT_EQ(CountNodes(*root), nodes);
}

// The choice names no strategies here. The stock modules get their parameters through the strategy
// set on the target, which is why it must be there before the build.
TEST_F(ModuleWizards, StocksOnlyPutsTheStocksUnderTheTargetWithItsStrategy)
{
    ZModule* target = Add<ZSubModule>(root, "Doel");
    target->SetOrAddProperty(props::kStrategy, kScriptA, kChosen);
    // KPN is listed twice but gets one node: the second time it is found by name and skipped.
    BuildModuleWizardTree(*doc, *target, {kStocksOnly, "Basis", {}, {"KPN", "ING", "KPN"}});
    ASSERT_EQ(Names(*target), (std::vector<std::string>{"ING", "KPN"}));
    const auto& stock = static_cast<const ZStockModule&>(*target->GetChildren().front());
    EXPECT_EQ(stock.GetProperty(props::kStock), "ING");
    // One parameter of 30 is what strategy A has, so the values came from the target's strategy
    // although the stock module itself was given none.
    ASSERT_EQ(stock.Parameters().size(), 1u);
    EXPECT_EQ(stock.Parameters().front().value, 30);
}

TEST_F(ModuleWizards, StrategyEntriesSplitAtTheFirstParenthesis)
{
    // Text joins the parts as they are, so a parenthesis inside the descriptor stays in the
    // result.
    const ZStrategyEntry entry{"/p/x.sy|A|a (b)", "Name-A"};
    EXPECT_EQ(entry.Text(), "/p/x.sy|A|a (b) (Name-A)");
    // This descriptor holds no " (" of its own, so the first one found is the separator before the
    // key.
    const auto parsed = ZStrategyEntry::Parse("/p/x.sy|A| (Name-A)");
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->descriptor, "/p/x.sy|A|");
    EXPECT_EQ(parsed->key, "Name-A");
    // Without " (" there is no key to split off, and the caller gets an empty optional rather than
    // an entry with an empty key.
    EXPECT_FALSE(ZStrategyEntry::Parse("/p/x.sy|A|"));
}

// ---- transfer between modules and totals files -----------------------------------

class TotalsTransfer : public ModuleWizards {
protected:
    void SetUp() override
    {
        // Builds the stocks and the document first; then dataDir exists for the catalogue folder.
        ModuleWizards::SetUp();
        const fs::path folder = dataDir / "catalogue";
        fs::create_directories(folder);
        // A link in a folder of its own keeps the catalogue to this single plug-in. The
        // descriptors use the path of the link, so they match what the catalogue finds there.
        fs::create_symlink(fs::path(SY_TEST_PLUGIN_DIR) / "sy_test_scripted.sy", folder / "sy_test_scripted.sy");
        catalogue = std::make_unique<ZStrategyCatalog>(folder);
        ASSERT_EQ(catalogue->Count(), 1u);
        path = (folder / "sy_test_scripted.sy").string();
    }

    // Makes a new transfer object for each call, so the result reflects the tree and the files as
    // they are at that moment.
    std::vector<ZModTotEntry> Collect(ZModTotDirection direction)
    {
        return ZModuleTotalsTransfer(*doc).CollectEntries(direction, catalogue.get());
    }

    // For letter A this gives the key "Script-A" and a descriptor that ends in "|A|", the form in
    // which collected entries are expected.
    ZModTotEntry Entry(const std::string& schema, char letter) const
    {
        return {schema, "Scripted", std::string("Script-") + letter, path + '|' + letter + '|'};
    }

    // A sub-module of root for one schema and strategy with a stock module per stock.
    ZModule* AddBranch(const std::string& name, const std::string& schema, char letter,
                       const std::vector<std::string>& stocks)
    {
        ZModule* sub = Add<ZSubModule>(root, name);
        sub->SetOrAddProperty(props::kSchema, schema, kChosen);
        // Schema and strategy go on the sub-module before any stock is added, because the stock
        // modules take both from it when their parameters are reset.
        sub->SetOrAddProperty(props::kStrategy, Entry(schema, letter).descriptor, kChosen);
        // From here the sub-module holds the key instead of the descriptor, as in a tree the
        // wizard has finished, so the resets below start from that name.
        doc->DescriptorsToNames(*sub);
        for (const std::string& stock : stocks) {
            auto* module = Add<ZStockModule>(sub, stock);
            module->SetProperty(props::kStock, stock);
            // Needs the module attached to sub and its stock set, hence last in the loop.
            doc->ResetParameters(*module);
        }
        return sub;
    }

    // The totals file is named after the strategy key alone. Two schemas with the same strategy
    // therefore share one file.
    std::string TotPath(const std::string& key) const { return (dataDir / (key + ".tot")).string(); }

    std::unique_ptr<ZStrategyCatalog> catalogue;
    std::string path;
};

// Three branches give two entries: the third has no known stock. An entry stands for a schema
// together with a strategy variant.
TEST_F(TotalsTransfer, EntriesListTheVariantsEachSchemaUsesAndTheFilterTestsTheKeysLetter)
{
    AddSchema("Basis");
    AddSchema("X-S-variant");
    AddBranch("b1", "Basis", 'A', {"KPN"});
    AddBranch("b2", "X-S-variant", 'A', {"ING"});
    AddBranch("b3", "Basis", 'S', {"Onbekend"});  // no such stock: not listed

    const auto entries = Collect(kModuleToTotals);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].Text(), "Basis@Scripted (Script-A)@" + path + "|A|");
    EXPECT_EQ(entries[1].schema, "X-S-variant");
    // The same tree gives nothing in this direction, because an entry also needs an existing
    // totals file to read from.
    EXPECT_TRUE(Collect(kTotalsToModule).empty()) << "no totals file yet";

    // Both entries have the key "Script-A", so the first flag alone decides: with it set both
    // pass, without it neither does.
    const struct {
        ZClassFilter filter;
        int passing;
    } cases[] = {
        {{true, true, true, true, true, true}, 2},
        {{false, false, false, false, false, false}, 0},
        {{false, true, false, false, false, false}, 0},  // "-S" in the schema name does not count
        {{true, false, false, false, false, false}, 2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(std::count_if(entries.begin(), entries.end(),
                                [&](const ZModTotEntry& e) { return PassesClassFilter(e, c.filter); }),
                  c.passing);
}

// Both schemas would write to the Script-A file, where a stock can't stand for two of them. KPN
// and ING are in both branches, DSM in one.
TEST_F(TotalsTransfer, ModuleToTotalsRefusesAStockSharedByTwoSchemas)
{
    AddSchema("Basis");
    AddSchema("Extra");
    AddBranch("b1", "Basis", 'A', {"KPN", "ING"});
    AddBranch("b2", "Extra", 'A', {"KPN", "ING", "DSM"});
    const auto outcome = ZModuleTotalsTransfer(*doc).ModuleToTotals({Entry("Basis", 'A'), Entry("Extra", 'A')});
    // The refusal covers the whole file: DSM has no conflict, but it isn't written either.
    EXPECT_EQ(outcome.written, 0);
    const std::string twice = ", Strategie Script-A komt met meer dan 1 strategieschema voor";
    EXPECT_EQ(host.shownErrors, (std::vector<std::string>{"Fonds ING" + twice, "Fonds KPN" + twice}));
    EXPECT_FALSE(fs::exists(TotPath("Script-A")));
    // The closing count is shown even when nothing was written.
    EXPECT_EQ(messages.texts().back(), "Aantal TOT-bestanden getransporteerd: 0");
}

TEST_F(TotalsTransfer, ModuleToTotalsReplacesTheFileKeepingABackup)
{
    AddSchema("Basis");
    ZSy strategy(nullptr, Entry("Basis", 'S').descriptor);
    // Guards the indexes 0 and 1 into the money values further down.
    ASSERT_EQ(strategy.MoneyParamCount(), 4);
    // The old file has five rows and the branch below two stocks, so a count of two afterwards
    // proves that the file was replaced and not merged.
    ZTotals old(strategy.MoneyParamCount(), strategy.StrategyParamCount());
    for (const char* name : {"KPN", "ING", "ASML", "DSM", "AKZO"})
        old.Row(old.AddRow()).stockName = name;
    ASSERT_EQ(old.Write(TotPath("Script-S")), ZTotals::kWritten);
    // Read before the transfer, to compare with the backup byte for byte.
    const auto oldBytes = ReadFileBytes(TotPath("Script-S"));

    ZModule* branch = AddBranch("b1", "Basis", 'S', {"KPN", "ING"});
    // Children stand in name order, so KPN is the last one; the assertion below confirms it before
    // the node is changed.
    auto& kpn = static_cast<ZStockModule&>(*branch->GetChildren().back());
    ASSERT_EQ(kpn.Name(), "KPN");
    kpn.SetProperty(props::kDate, "20261201");
    kpn.SetProperty(props::kValue, "555");
    // KPN loses its first money parameter and has the others raised by one. That way a value taken
    // from the module can be told from one filled in by the strategy.
    const std::string dropped = strategy.MoneyParams()[0].name;
    const std::int32_t ownValue = strategy.MoneyParams()[0].value;
    std::vector<ZModuleParam> kept;
    for (const ZModuleParam& p : kpn.Parameters())
        if (p.name != dropped)
            kept.push_back({p.name, p.value + 1});
    // The list is emptied only after the loop has copied what must stay, since kept is built from
    // it.
    kpn.ClearParameters();
    for (const ZModuleParam& p : kept)
        kpn.AddParameter(p.name, p.value);

    const auto outcome = ZModuleTotalsTransfer(*doc).ModuleToTotals({Entry("Basis", 'S')});
    EXPECT_EQ(outcome.written, 1);
    EXPECT_EQ(ReadFileBytes(TotPath("Script-S") + ".backup"), oldBytes);
    const ZTotals now(TotPath("Script-S"), strategy.MoneyParamCount(), strategy.StrategyParamCount(), &prices);
    ASSERT_EQ(now.GetCount(), 2);
    const int row = now.FindRow("KPN");
    // A missing row must stop the test here, because the result is used as an index below.
    ASSERT_GE(row, 0);
    EXPECT_EQ(now.Row(row).date, MakeDate(2026, 12, 1));
    EXPECT_EQ(now.Row(row).result, 555);
    EXPECT_EQ(now.Row(row).moneyValues[0], ownValue) << "a parameter the module lacks keeps the strategy's value";
    EXPECT_EQ(now.Row(row).moneyValues[1], strategy.MoneyParams()[1].value + 1);
    // ING was never given a date, and that comes out as a null date rather than as some default
    // day.
    EXPECT_TRUE(now.Row(now.FindRow("ING")).date.IsNull());
    EXPECT_EQ(messages.texts().back(), "Aantal TOT-bestanden getransporteerd: 1");
}

TEST_F(TotalsTransfer, AFileThatCannotBeWrittenIsReportedAndNotCounted)
{
    AddSchema("Basis");
    AddBranch("b1", "Basis", 'A', {"KPN"});
    AddBranch("b2", "Basis", 'S', {"ING"});
    // A folder at this path makes both the backup and the write fail, without relying on file
    // permissions.
    fs::create_directories(TotPath("Script-S"));  // a folder where the file should go
    messages.setAnswer(1);                         // go on without the backup
    const auto outcome = ZModuleTotalsTransfer(*doc).ModuleToTotals({Entry("Basis", 'A'), Entry("Basis", 'S')});
    // One strategy is counted on each side: the failure of Script-S doesn't undo the file of
    // Script-A.
    EXPECT_EQ(outcome.written, 1);
    EXPECT_EQ(outcome.failed, 1);
    const auto texts = messages.texts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Probleem bij schrijven van " + TotPath("Script-S")), texts.end());
    // The second line of the message appears when a write failed; the tests without failures
    // expect the first line alone.
    EXPECT_EQ(texts.back(), "Aantal TOT-bestanden getransporteerd: 1\nAantal TOT-bestanden niet geschreven: 1");
    EXPECT_TRUE(fs::is_regular_file(TotPath("Script-A")));
}

// Only the Basis entry is chosen, yet the module under Extra is updated as well: the file belongs
// to the strategy, and its rows are matched on stock.
TEST_F(TotalsTransfer, TotalsToModuleUpdatesEveryModuleOfTheStockAndStrategy)
{
    AddSchema("Basis");
    AddSchema("Extra");
    ZModule* first = AddBranch("b1", "Basis", 'S', {"KPN"});
    ZModule* second = AddBranch("b2", "Extra", 'S', {"KPN", "ING"});
    // Four money parameters and no strategy parameters, the shape of strategy S, so that the file
    // can be read back for it.
    ZTotals totals(4, 0);
    ZTotalsRow& row = totals.Row(totals.AddRow());
    row.stockName = "KPN";
    row.date = MakeDate(2026, 11, 20);
    row.result = 777;
    row.moneyValues = {11, 12, 13, 14};
    ASSERT_EQ(totals.Write(TotPath("Script-S")), ZTotals::kWritten);

    // Both schemas are offered now that the file exists.
    ASSERT_EQ(Collect(kTotalsToModule).size(), 2u);
    const auto outcome = ZModuleTotalsTransfer(*doc).TotalsToModule({Entry("Basis", 'S')});
    // Counts files, not modules: one file was read although two KPN modules changed.
    EXPECT_EQ(outcome.written, 1);
    for (ZModule* branch : {first, second}) {
        auto& kpn = static_cast<ZStockModule&>(*branch->GetChildren().back());
        ASSERT_EQ(kpn.Name(), "KPN");
        EXPECT_EQ(kpn.GetProperty(props::kDate), "20261120");
        EXPECT_EQ(kpn.GetProperty(props::kValue), "777");
        ASSERT_EQ(kpn.Parameters().size(), 4u);
        // The four values are distinct and add up to 50. Comparing the sum leaves the order of the
        // parameters in the module open.
        int sum = 0;
        for (const ZModuleParam& p : kpn.Parameters())
            sum += p.value;
        EXPECT_EQ(sum, 11 + 12 + 13 + 14);
    }
    EXPECT_EQ(second->GetChildren().front()->GetProperty(props::kValue), "") << "ING has no row";
    EXPECT_EQ(messages.texts().back(), "Aantal TOT-bestanden getransporteerd: 1");
}

// ---- module-portfolio link --------------------------------------------------------

TEST_F(ModuleWizards, StartCapitalIsReadWithEitherSeparatorIntoCents)
{
    // The dot groups thousands and the comma starts the cents, so "10.000,50" is 1000050. Zero and
    // negative amounts give nothing, just like text that is no number. The last amount exceeds
    // 2147483647, the most a 32-bit value can hold.
    const struct {
        const char* text;
        std::optional<std::int32_t> cents;
    } cases[] = {
        {"0", std::nullopt},           {"", std::nullopt},        {"abc", std::nullopt},
        {"-5", std::nullopt},          {"10.000,50", 1000050},    {"10000", 1000000},
        {"99999999999", std::nullopt},  // beyond what a transaction holds
    };
    for (const auto& c : cases)
        EXPECT_EQ(StartCapitalCents(c.text), c.cents) << c.text;
}

TEST_F(ModuleWizards, PortfolioFileNamesAndNodeNames)
{
    // A bare name goes into the data folder and gets the extension; a path with a folder stays
    // there and has its extension replaced.
    EXPECT_EQ(NewPortfolioPath("abc"), (dataDir / "abc.pfd").string());
    EXPECT_EQ(NewPortfolioPath("/elders/abc.txt"), "/elders/abc.pfd");
    // Case doesn't matter but the dot does: "pfd" alone is a name without an extension.
    for (const auto& [path, ok] : {std::pair{"a.pfd", true}, {"A.PFD", true}, {"a.Pfd", true}, {"a.pf", false},
                                   {"pfd", false}, {"", false}})
        EXPECT_EQ(HasPortfolioExtension(path), ok) << path;

    ZModule* container = Child(root, kPfContainerModule);
    EXPECT_EQ(UniquePortfolioNodeName(*container, "D:\\data\\depot.pfd"), "depot");
    // With "depot" and "depot (2)" both taken, the next free number is 3.
    Add<ZPfModule>(container, "depot");
    Add<ZPfModule>(container, "depot (2)");
    // Backslash, slash and a bare drive prefix must all end the folder part, so stored paths give
    // the same name on each platform.
    for (const char* file : {"D:\\data\\depot.pfd", "depot.pfd", "/home/u/depot.pfd", "C:depot.pfd"})
        EXPECT_EQ(UniquePortfolioNodeName(*container, file), "depot (3)") << file;
}

TEST_F(ModuleWizards, ALogicalNameIsTheTargetsOwnOrUnusedBySubModules)
{
    ZModule* target = Add<ZSubModule>(root, "Doel");
    // Without a label of its own the target offers its node name; once the label is set, that
    // takes precedence.
    EXPECT_EQ(InitialLogicalName(*target), "Doel");
    target->SetOrAddProperty(props::kPortfolioLabel, "Mijn", kReadOnly);
    EXPECT_EQ(InitialLogicalName(*target), "Mijn");
    // Placed two levels deep in another branch, so the check has to search the whole tree and not
    // just the target's neighbours.
    ZModule* other = Add<ZSubModule>(Add<ZSubModule>(root, "Ander"), "Dieper");
    other->SetOrAddProperty(props::kPortfolioLabel, "Bezet", kReadOnly);
    Add<ZStockModule>(target, "s")->SetOrAddProperty(props::kPortfolioLabel, "Onder fonds", kReadOnly);
    const struct {
        const char* name;
        bool valid;
    } cases[] = {{"Mijn", true}, {"Bezet", false}, {"", false}, {"Nieuw", true}, {"Onder fonds", true}};
    // "Mijn" passes because it is the target's own label, and "Onder fonds" because a stock module
    // holds it, not a sub-module. "Bezet" belongs to another sub-module and is refused.
    for (const auto& c : cases)
        EXPECT_EQ(IsLogicalNameValid(*doc, *target, c.name), c.valid) << c.name;
    EXPECT_EQ(ModulePath(*doc, *other), "Hoofdmodule --> Ander --> Dieper");
}

TEST_F(ModuleWizards, LinkingANewPortfolioMakesItsFileAndNode)
{
    ZModule* target = Add<ZSubModule>(root, "Doel");
    const std::string file = NewPortfolioPath("depot");
    // A start capital asks for a new file, here with 10000.50 in cents. The last value decides the
    // type of the node: true gives "Advies", false "Automatisch".
    ASSERT_TRUE(LinkPortfolio(*doc, *target, {file, 1000050, "Advies1", true}));
    EXPECT_TRUE(doc->IsModified());

    ZPortfolio portfolio(&prices);
    // Loaded into a separate portfolio, so the checks concern what reached the disk.
    ZPortfolioFile(portfolio).Load(file, true);
    ZListIter<ZTransaction> it(portfolio.transactions.get());
    const ZTransaction* deposit = it.First();
    ASSERT_NE(deposit, nullptr);
    EXPECT_EQ(deposit->action, kDeposit);
    EXPECT_EQ(deposit->price, 1000050);
    EXPECT_EQ(deposit->date, doc->WorkingDate());
    // The deposit is the single transaction in the new file.
    EXPECT_EQ(it.Next(), nullptr);

    EXPECT_EQ(target->FindProperty(props::kPortfolioLabel)->flag, kReadOnly);
    const ZModule* container = Child(root, kPfContainerModule);
    ASSERT_EQ(container->GetChildren().size(), 1u);
    const ZModule& node = *container->GetChildren().front();
    EXPECT_EQ(node.Name(), "depot");
    EXPECT_EQ(node.GetProperty(props::kAdvice), "Advies1\nAdvies1,0,AF");
    EXPECT_EQ(node.GetProperty(props::kFile), file);
    EXPECT_EQ(node.GetProperty(props::kCombinedSignal), "Standaard\n150,50,125,50,-125,-50");
    EXPECT_EQ(node.GetProperty(props::kType), "Advies");

    // Again with the same file, now existing: a second node.
    ASSERT_TRUE(LinkPortfolio(*doc, *target, {file, std::nullopt, "Advies1", false}));
    EXPECT_EQ(Names(*container), (std::vector<std::string>{"depot", "depot (2)"}));
    EXPECT_EQ(container->GetChildren().back()->GetProperty(props::kType), "Automatisch");
}

TEST_F(ModuleWizards, LinkingNeverReplacesAnExistingFileAndChangesNothingWhenItFails)
{
    ZModule* target = Add<ZSubModule>(root, "Doel");
    const std::string file = NewPortfolioPath("depot");
    WriteFileBytes(file, {1, 2, 3});
    // The capital asks for a new file where one already stands, so the link must fail before it
    // touches file, label or tree.
    EXPECT_FALSE(LinkPortfolio(*doc, *target, {file, 100, "Naam", true}));
    EXPECT_EQ(ReadFileBytes(file), (std::vector<std::uint8_t>{1, 2, 3}));
    EXPECT_EQ(messages.texts(), (std::vector<std::string>{"Kan " + file + " niet aanmaken",
                                                          "Kan geen nieuwe portefeuille aanmaken"}));
    EXPECT_EQ(target->FindProperty(props::kPortfolioLabel), nullptr);
    EXPECT_TRUE(Child(root, kPfContainerModule)->GetChildren().empty());

    messages.clear();
    // With the container gone there is no place for the node. The call below passes no capital, so
    // creating a file can't be the reason for its failure.
    root->DetachChild(Child(root, kPfContainerModule));
    EXPECT_FALSE(LinkPortfolio(*doc, *target, {file, std::nullopt, "Naam", true}));
    EXPECT_EQ(messages.texts(), std::vector<std::string>{"Kan module Portefeuilles niet vinden"});
    // The label is still absent, so the container is looked up before the target is changed.
    EXPECT_EQ(target->FindProperty(props::kPortfolioLabel), nullptr);
}

}  // namespace
