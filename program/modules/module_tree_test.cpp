/*
 * Checks the module tree in memory, its binary file form and the naming of strategies. The tree
 * tests build nodes and compare their order; the file tests take the bytes of a document or write
 * records by hand with Bytes16, then read them back. They call Serialize directly where the
 * content or an exception matters, and OnOpenDocument where messages, renamed stocks or the
 * modified flag matter. Property names and layouts are largely spelled out as literals, so
 * changing a stored name or the record layout makes a test fail.
 */
#include "module_test_support.h"

#include "advice_lines.h"

#include <gtest/gtest.h>

namespace {

using namespace module_testing;
namespace props = module_props;

std::vector<std::string> PropertyNames(const ZModule& node)
{
    std::vector<std::string> names;
    for (const ZModuleProperty& property : node.Properties())
        names.push_back(property.name);
    return names;
}

// Puts the type code before the name, as in "2:A", so one comparison covers both sort keys.
std::vector<std::string> ChildNames(const ZModule& node)
{
    std::vector<std::string> names;
    for (const auto& child : node.GetChildren())
        names.push_back(std::to_string(child->Type()) + ":" + child->Name());
    return names;
}

class ModuleTree : public ModuleTest {};

TEST_F(ModuleTree, NodesStartWithTheirPropertiesInNameOrder)
{
    const ZStockModule stock;
    // The constructor adds these in another order, starting with the name, so the list shows that
    // insertion sorts them.
    EXPECT_EQ(PropertyNames(stock),
              (std::vector<std::string>{"Datum", "Fonds", "Naam", "Strategie", "Strategieschema", "Waarde"}));
    EXPECT_EQ(stock.advice, ZStockModule::kNoAdvice);
    EXPECT_EQ(PropertyNames(ZStratModule()), (std::vector<std::string>{"Beginstorting", "Consistentie", "Evaluatie",
                                                                       "Max. transactie", "Naam", "Periode"}));
    EXPECT_EQ(PropertyNames(ZPfModule()),
              (std::vector<std::string>{"Advies", "Bestand", "CombiSignaal", "Naam", "Type"}));
    EXPECT_EQ(ZPfModule().GetPropertyChoices("Type"), "Advies|Automatisch");
    EXPECT_EQ(ZPfModule().GetPropertyChoices("Bestand"), "...");
    // A stock module does not override the choices, so even a property flagged kChosen gets the
    // empty base answer.
    EXPECT_EQ(ZStockModule().GetPropertyChoices("Fonds"), "");
}

TEST_F(ModuleTree, ChildrenSortByTypeThenName)
{
    ZMainModule root("R");
    Add<ZSubModule>(&root, "B");
    Add<ZStockModule>(&root, "A");
    Add<ZSubModule>(&root, "A");
    // The root brings its two containers along, which is why types 3 and 6 appear among the added
    // nodes. "A" of type 5 stays behind "B" of type 2 because type counts first.
    EXPECT_EQ(ChildNames(root), (std::vector<std::string>{"2:A", "2:B", "3:Strategieschema's", "5:A", "6:Portefeuilles"}));
    // A new node goes before the equal ones already there.
    ZSubModule* second = Add<ZSubModule>(&root, "A");
    EXPECT_EQ(root.GetChildren()[0].get(), second);
}

TEST_F(ModuleTree, EmptyPropertiesAreInheritedFromTheNearestAncestor)
{
    auto doc = NewDoc();
    ZModule* root = doc->Root();
    ZSubModule* outer = Add<ZSubModule>(root, "outer");
    ZSubModule* inner = Add<ZSubModule>(outer, "inner");
    ZStockModule* stock = Add<ZStockModule>(inner, "s");
    // The stock module has this property itself, but with an empty value, and no ancestor has one
    // yet.
    EXPECT_EQ(doc->GetEffectiveProperty(stock, props::kStock), "");
    // The root starts without this property, so SetProperty would do nothing here.
    root->SetOrAddProperty(props::kStock, "Y", kUserAdded);
    EXPECT_EQ(doc->GetEffectiveProperty(stock, props::kStock), "Y");
    inner->SetOrAddProperty(props::kStock, "X", kUserAdded);
    // The nearer value on inner hides the "Y" on the root.
    EXPECT_EQ(doc->GetEffectiveProperty(stock, props::kStock), "X");
    // Three steps: root to outer, outer to inner, inner to stock. The next line asks about a node
    // that lies above the start and gets 0.
    EXPECT_EQ(doc->GetDepth(root, stock), 3);
    EXPECT_EQ(doc->GetDepth(inner, outer), 0);
    EXPECT_EQ(doc->FindParent(stock), inner);
    EXPECT_EQ(doc->FindParent(root), nullptr);

    // Found through the parent's strategy.
    inner->SetOrAddProperty(props::kStrategy, "S-A", kUserAdded);
    stock->SetProperty(props::kSchema, "schema");
    // All three keys match on effective values: "X" and "S-A" come from inner, "schema" from the
    // stock module itself. "Y" finds nothing, since inner hides it.
    EXPECT_EQ(doc->FindStockModules("X", "S-A", "schema"), ZModuleMatches{stock});
    EXPECT_TRUE(doc->FindStockModules("Y", "S-A", "schema").empty());
}

TEST_F(ModuleTree, ChooseLatestModulePrefersParametersThenDateThenValue)
{
    struct Module {
        bool parameters;
        const char* date;
        const char* value;
    };
    struct Case {
        std::vector<Module> modules;
        int chosen;
    };
    // In order: parameters beat a later date; on equal dates the value 7 beats 1; a full tie keeps
    // the first; a later date beats the higher value 9; and parameters again win, now from the
    // first place.
    const Case cases[] = {
        {{{false, "20050101", "1"}, {true, "20040101", "1"}}, 1},
        {{{true, "20050101", "1"}, {true, "20050101", "7"}}, 1},
        {{{true, "20050101", "7"}, {true, "20050101", "7"}}, 0},
        {{{true, "20050102", "1"}, {true, "20050101", "9"}}, 0},
        {{{true, "20050101", "1"}, {false, "20060101", "9"}}, 0},
    };
    for (const Case& c : cases) {
        // The matches are raw pointers. They stay valid while owned grows, because only the
        // unique_ptrs move and not the modules.
        std::vector<std::unique_ptr<ZStockModule>> owned;
        std::vector<ZStockModule*> matches;
        for (const Module& m : c.modules) {
            auto& module = owned.emplace_back(std::make_unique<ZStockModule>());
            module->SetProperty(props::kDate, m.date);
            module->SetProperty(props::kValue, m.value);
            if (m.parameters)
                module->AddParameter("P", 1);
            matches.push_back(module.get());
        }
        EXPECT_EQ(ChooseLatestModule(matches), matches[static_cast<std::size_t>(c.chosen)]);
    }
    EXPECT_EQ(ChooseLatestModule({}), nullptr);
}

TEST_F(ModuleTree, CopiesKeepOnlyTheChildTypesTheirKindHolds)
{
    ZSubModule sub;
    ZStockModule* stock = Add<ZStockModule>(&sub, "s");
    stock->AddParameter("P", 3);
    stock->advice = 3;
    // A submodule copies only submodules and stock modules, so this type 7 child has to be absent
    // from the copy.
    Add<ZPfModule>(&sub, "not copied");
    const std::unique_ptr<ZModule> copy = sub.Clone();
    // Fatal on failure, because the next line indexes the first child and casts it to a stock
    // module.
    ASSERT_EQ(copy->GetChildren().size(), 1u);
    const auto& copied = static_cast<const ZStockModule&>(*copy->GetChildren()[0]);
    EXPECT_EQ(copied.Parameters()[0].value, 3);
    EXPECT_EQ(copied.advice, 3);
    // The main module keeps the base Clone, which gives null.
    EXPECT_EQ(ZMainModule("r").Clone(), nullptr);
}

// ---- the file ----------------------------------------------------------------------

class Bytes16 {
public:
    // Low byte first: 2 becomes 02 00. Values above 65535 would lose their upper bits.
    Bytes16& u16(int v)
    {
        bytes.push_back(static_cast<std::uint8_t>(v & 0xff));
        bytes.push_back(static_cast<std::uint8_t>((v >> 8) & 0xff));
        return *this;
    }
    Bytes16& i32(std::int32_t v)
    {
        // The cast to unsigned makes the shift work on the plain bit pattern, so -1 becomes four
        // ff bytes.
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<std::uint8_t>((static_cast<std::uint32_t>(v) >> (8 * i)) & 0xff));
        return *this;
    }
    Bytes16& text(const std::string& t)
    {
        // The length counts the closing zero: "R" is written as 02 00 52 00 and an empty text as
        // 01 00 00.
        u16(static_cast<int>(t.size() + 1));
        bytes.insert(bytes.end(), t.begin(), t.end());
        bytes.push_back(0);
        return *this;
    }
    Bytes16& property(const std::string& name, const std::string& value, int flag)
    {
        return text(name).text(value).i32(flag);
    }
    std::vector<std::uint8_t> bytes;
};

TEST_F(ModuleTree, NewDocumentIsWrittenAsTheFormatDescribes)
{
    // After the leading 16-bit number comes the root without a type code: property count,
    // properties, child count. Each child puts its type in front of the same fields, so the last
    // i32(0) of both containers says that they have no children.
    const std::vector<std::uint8_t> expected = Bytes16()
                                                   .u16(2)
                                                   .i32(1).property("Naam", "Hoofdmodule", -1)
                                                   .i32(2)
                                                   .i32(3).i32(1).property("Naam", "Strategieschema's", 0).i32(0)
                                                   .i32(6).i32(1).property("Naam", "Portefeuilles", -1).i32(0)
                                                   .bytes;
    EXPECT_EQ(Bytes(*NewDoc()), expected);
}

TEST_F(ModuleTree, RoundTripKeepsNodesPropertiesFlagsAndParameters)
{
    auto doc = NewDoc();
    ZModule* root = doc->Root();
    root->SetProperty(props::kName, "Mijn module");
    ZSubModule* sub = Add<ZSubModule>(root, "sub");
    sub->SetOrAddProperty(props::kPortfolioLabel, "label", kUserAdded);
    ZStockModule* stock = Add<ZStockModule>(sub, "s");
    stock->SetProperty(props::kStock, "");
    stock->SetProperty(props::kValue, "1234");
    stock->AddParameter("P1", 30);
    // Added after "P1" but sorted before it, so the reread list has to start with "L Profit".
    stock->AddParameter("L Profit", -5);
    ZModule* schema = Add<ZStratModule>(Child(root, kStratContainerModule), "schema");
    // The flag is none of the ZPropertyFlag values, so the byte comparison would show a reader
    // that maps flags to the known ones.
    schema->SetOrAddProperty("Eigen", "x", 12345);
    ZModule* nested = Add<ZPfContainerModule>(Child(root, kPfContainerModule), "nested");
    Add<ZPfModule>(nested, "pf")->SetProperty(props::kType, "Automatisch");

    const std::vector<std::uint8_t> bytes = Bytes(*doc);
    auto copy = NewDoc();
    Archive in(bytes);
    copy->Serialize(in);
    // Writing the copy again compares the whole tree at once. The checks below look at single
    // values, since something left out on every write would pass here.
    EXPECT_EQ(Bytes(*copy), bytes);
    EXPECT_EQ(copy->Root()->Name(), "Mijn module");
    // The cast holds because FindFirstStockModule returns only nodes of the stock type.
    const auto* readStock = static_cast<const ZStockModule*>(copy->Root()->FindFirstStockModule());
    ASSERT_NE(readStock, nullptr);
    ASSERT_EQ(readStock->Parameters().size(), 2u);
    EXPECT_EQ(readStock->Parameters()[0].name, "L Profit");
    EXPECT_EQ(readStock->Parameters()[0].value, -5);
    EXPECT_EQ(readStock->advice, ZStockModule::kNoAdvice);
}

TEST_F(ModuleTree, PortfolioFilesInsideTheDataFolderAreStoredRelative)
{
    struct Case {
        const char* folder;
        const char* path;
        const char* stored;
    };
    // The second row has a folder ending in a slash. In the third, "/d/database" begins with the
    // text "/d/data" but is another folder, so the path stays absolute. An empty path stays empty
    // instead of turning into the folder.
    const Case cases[] = {
        {"/d/data", "/d/data/pf/a.pfd", "pf/a.pfd"},
        {"/d/data/", "/d/data/pf/a.pfd", "pf/a.pfd"},
        {"/d/data", "/d/database/a.pfd", "/d/database/a.pfd"},
        {"/d/data", "/e/a.pfd", "/e/a.pfd"},
        {"/d/data", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.folder) + " " + c.path);
        EXPECT_EQ(module_file::StoredFileName(c.path, c.folder), c.stored);
        // Each row is also read back, so storing and loading have to undo each other for the same
        // folder.
        EXPECT_EQ(module_file::LoadedFileName(c.stored, c.folder), c.path);
    }
    // Files written on Windows store '\' and drive letters.
    EXPECT_EQ(module_file::LoadedFileName("pf\\a.pfd", "/d/data"), "/d/data/pf/a.pfd");
    // A drive letter marks a full path, so the data folder is not put in front and the backslash
    // stays.
    EXPECT_EQ(module_file::LoadedFileName("E:\\a.pfd", "/d/data"), "E:\\a.pfd");
}

// A root holding one child record, written by hand.
std::vector<std::uint8_t> FileWithChild(const Bytes16& child)
{
    // The root gets one property and a child count of 1; the bytes of the child, starting with its
    // type, follow directly.
    Bytes16 file;
    file.u16(2).i32(1).property("Naam", "R", -1).i32(1);
    file.bytes.insert(file.bytes.end(), child.bytes.begin(), child.bytes.end());
    return file.bytes;
}

TEST_F(ModuleTree, OlderFilesGainTheMoneyParametersAndMissingProperties)
{
    auto doc = NewDoc();
    const std::vector<std::uint8_t> oldStock =
        FileWithChild(Bytes16().i32(5).i32(1).property("Naam", "s", -1).i32(2).text("C Invest").i32(9).text("P").i32(42).i32(0));
    Archive in(oldStock);
    doc->Serialize(in);
    auto* stock = static_cast<ZStockModule*>(doc->Root()->FindFirstStockModule());
    ASSERT_NE(stock, nullptr);
    std::vector<std::string> parameters;
    for (const ZModuleParam& p : stock->Parameters())
        parameters.push_back(p.name + "=" + std::to_string(p.value));
    // "C Invest" is gone, "P" keeps its 42, and the four profit and stop loss parameters arrive
    // with 50, all in name order.
    EXPECT_EQ(parameters,
              (std::vector<std::string>{"L Profit=50", "L Stop loss=50", "P=42", "S Profit=50", "S Stop loss=50"}));

    const std::vector<std::uint8_t> oldPortfolio =
        FileWithChild(Bytes16().i32(7).i32(1).property("Naam", "pf", -1).i32(0));
    Archive pf(oldPortfolio);
    // The same document is read into again, which replaces its tree. The root in these bytes has
    // one child, so index 0 is the portfolio.
    doc->Serialize(pf);
    const ZModule* portfolio = doc->Root()->GetChildren().at(0).get();
    ASSERT_NE(portfolio->FindProperty("Advies"), nullptr);
    // The record held only a name. The missing property arrives with the flag a new portfolio
    // gives it and an empty value.
    EXPECT_EQ(portfolio->FindProperty("CombiSignaal")->flag, kChosen);
    EXPECT_EQ(portfolio->GetProperty("CombiSignaal"), "");

    const std::vector<std::uint8_t> oldSchema =
        FileWithChild(Bytes16().i32(4).i32(1).property("Naam", "sc", -1).i32(0));
    Archive sc(oldSchema);
    doc->Serialize(sc);
    const ZModuleProperty* consistency = doc->Root()->GetChildren().at(0)->FindProperty("Consistentie");
    ASSERT_NE(consistency, nullptr);
    // Value and flag are the ones a newly created schema starts with.
    EXPECT_EQ(consistency->value, "1");
    EXPECT_EQ(consistency->flag, kFreeText);
}

TEST_F(ModuleTree, RenamedStockOpensRenamedAndModified)
{
    // The prices know the stock only under its new name; the file below still uses the old one.
    portfolio_testing::AddDailyStock(prices, "Nieuw NV", MakeDate(2026, 1, 1), MakeDate(2026, 12, 16),
                                     [](ZDate) { return 1000; });
    prices.AddRename("Oud NV", "Nieuw NV", false);
    const std::vector<std::uint8_t> file = FileWithChild(
        Bytes16().i32(5).i32(2).property("Fonds", "Oud NV", 1).property("Naam", "s", -1).i32(0).i32(0));
    const auto path = dataDir / "renamed.mdl";
    WriteFileBytes(path, file);
    ZModuleDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(path.string()));
    EXPECT_EQ(doc.Root()->FindFirstStockModule()->GetProperty("Fonds"), "Nieuw NV");
    // The tree now differs from the file on disk, so the document has to count as changed.
    EXPECT_TRUE(doc.IsModified());

    // A stock the prices lack, kept when the user answers No.
    const std::vector<std::uint8_t> unknown = FileWithChild(
        Bytes16().i32(5).i32(2).property("Fonds", "Weg NV", 1).property("Naam", "s", -1).i32(0).i32(0));
    WriteFileBytes(path, unknown);
    messages.setAnswer(0);
    ZModuleDoc kept;
    ASSERT_TRUE(kept.OnOpenDocument(path.string()));
    EXPECT_EQ(kept.Root()->FindFirstStockModule()->GetProperty("Fonds"), "Weg NV");
    // The answer left the name as stored, so there is nothing to save.
    EXPECT_FALSE(kept.IsModified());
}

TEST_F(ModuleTree, DamagedFilesFailWithAMessageNamingTheFile)
{
    RecordingDocumentHost documents;
    const std::vector<std::uint8_t> good = Bytes(*NewDoc());
    std::vector<std::uint8_t> countPastEnd = good;
    // Bytes 0 and 1 are the leading 16-bit number, so index 2 is the low byte of the count. It
    // turns 1 into 127 while only one property follows.
    countPastEnd[2] = 0x7f;  // the root's property count
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        const char* says;
    };
    const Case cases[] = {
        {"unknown.mdl", FileWithChild(Bytes16().i32(9).i32(0).i32(0)), "onbekende soort (9)"},
        {"count.mdl", countPastEnd, "beschadigd"},
        {"truncated.mdl", std::vector<std::uint8_t>(good.begin(), good.end() - 3), "beschadigd"},
        {"empty.mdl", {}, "beschadigd"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The host is shared by all cases, so without this the count of one error would hold only
        // for the first.
        documents.errors.clear();
        const auto path = dataDir / c.name;
        WriteFileBytes(path, c.bytes);
        // A new document for each case, so the null root below cannot be left over from an earlier
        // one.
        ZModuleDoc doc;
        EXPECT_FALSE(doc.OnOpenDocument(path.string()));
        EXPECT_EQ(doc.Root(), nullptr) << "nothing half-read is kept";
        ASSERT_EQ(documents.errors.size(), 1u);
        EXPECT_NE(documents.errors[0].find(path.string()), std::string::npos) << documents.errors[0];
        EXPECT_NE(documents.errors[0].find(c.says), std::string::npos) << documents.errors[0];
    }
}

TEST_F(ModuleTree, DeepNestingIsRefused)
{
    Bytes16 file;
    file.u16(2);
    // Each round adds one level, which takes the chain past the limit by two.
    const int depth = module_file::kMaxDepth + 2;
    for (int i = 0; i < depth; ++i) {
        file.i32(0).i32(1);  // no properties, one child
        file.i32(kSubModule);
    }
    // Closes the innermost node, so the bytes form a complete tree and the depth is the only
    // reason to refuse it.
    file.i32(0).i32(0);
    Archive in(file.bytes);
    auto doc = NewDoc();
    // Serialize lets the exception through to the caller, unlike OnOpenDocument, which answers
    // damaged files with false and a message.
    EXPECT_THROW(doc->Serialize(in), ArchiveException);
}

}  // namespace

namespace {

using namespace module_testing;

class StrategyNames : public ModuleTest {};

TEST_F(StrategyNames, DescriptorsFollowTheStrategyFolderAndKeysStayKeysWithoutOne)
{
    // A descriptor stored with an old folder reads as the plug-in's key.
    const std::string oldDescriptor = "C:\\Oud\\Strategieen\\sy_test_scripted.sy|A|p=1,0,9,1,0";
    auto doc = NewDoc();
    auto* stock = static_cast<ZStockModule*>(doc->Root()->AddChild(std::make_unique<ZStockModule>()));
    stock->SetProperty(module_props::kStrategy, oldDescriptor);
    // These bytes are read twice, first with a strategy folder set and then without one, so both
    // results start from the same file.
    const std::vector<std::uint8_t> stored = Bytes(*doc);

    auto reread = NewDoc();
    Archive in(stored);
    reread->Serialize(in);
    const ZModule* read = reread->Root()->FindFirstStockModule();
    EXPECT_EQ(read->GetProperty(module_props::kStrategy), "Script-A");
    // Written again inside the current strategy folder.
    const std::vector<std::uint8_t> again = Bytes(*reread);
    // Built from the whole range, so the zero bytes between the fields do not end the text before
    // the search.
    const std::string text(again.begin(), again.end());
    EXPECT_NE(text.find(std::string(SY_TEST_PLUGIN_DIR) + "/sy_test_scripted.sy|A|p=1,0,9,1,0"), std::string::npos);
    EXPECT_TRUE(messages.texts().empty());

    // Without a strategy folder nothing is loaded from a stored path: the
    // descriptor stays as it is, keys stay keys, and the user is told once.
    WriteProfileString("Strategy", "Loc", "");
    auto noFolder = NewDoc();
    Archive in2(stored);
    noFolder->Serialize(in2);
    EXPECT_EQ(noFolder->Root()->FindFirstStockModule()->GetProperty(module_props::kStrategy), oldDescriptor);
    // The list was empty before this read, so the single entry comes from it.
    EXPECT_EQ(messages.texts().size(), 1u);
    // Without a folder both directions give an empty text: a descriptor finds no key and a key
    // finds no descriptor.
    EXPECT_EQ(noFolder->ResolveStrategy(oldDescriptor), "");
    EXPECT_EQ(noFolder->NameToDescriptor("Script-A"), "");
}

}  // namespace
