/*
 * Drives ZModuleDoc through the calls a window would make and checks the tree, the selected
 * module, the modified flag and the messages that result. The fixture's host supplies the price
 * documents, while messages records the texts and gives the answer to questions. Editors and
 * dialogs are registered through static setters of ZModuleDoc, so they outlast a single document
 * and have to be taken away again before the objects they use disappear. The last test feeds
 * damaged files to the reader.
 */
#include "module_test_support.h"

#include "doc_template.h"
#include "english_resources.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using namespace module_testing;
namespace props = module_props;

class ModuleDocument : public ModuleTest {};

// A node without a parent gives an empty name, so a lost node shows up as a failed comparison
// instead of a null dereference.
std::string FindParentName(const ZModuleDoc& doc, const ZModule* node)
{
    const ZModule* parent = doc.FindParent(node);
    return parent ? parent->Name() : std::string();
}

TEST_F(ModuleDocument, BindsToTheOnePriceDocumentOrFails)
{
    host.priceDocuments.clear();
    ZModuleDoc none;
    EXPECT_FALSE(none.OnNewDocument());
    EXPECT_EQ(messages.texts(), std::vector<std::string>{"Laad eerst koersen"});

    messages.clear();
    CQuorinDoc second;
    // With two candidates the host has to ask. A chosen value of -1 stands for a cancelled choice,
    // which fails without a message; 1 is the index of second in this list.
    host.priceDocuments = {&prices, &second};
    host.chosen = -1;
    ZModuleDoc cancelled;
    EXPECT_FALSE(cancelled.OnNewDocument());
    EXPECT_EQ(host.chooserShown, 1);
    EXPECT_TRUE(messages.texts().empty());

    host.chosen = 1;
    ZModuleDoc chosen;
    ASSERT_TRUE(chosen.OnNewDocument());
    EXPECT_EQ(chosen.PriceDocument(), &second);
    EXPECT_EQ(chosen.Root()->Name(), "Hoofdmodule");
}

TEST_F(ModuleDocument, MessagesFollowTheLanguage)
{
    auto doc = NewDoc();
    // The document exists before the language changes, so the expected question is English around
    // a node name that is still Portefeuilles.
    const quorin::testing::EnglishResources english;
    doc->DeleteNode(Child(doc->Root(), kPfContainerModule));
    EXPECT_EQ(messages.texts(), (std::vector<std::string>{"Are you sure you want to delete Portefeuilles?",
                                                          "This module may not be deleted."}));
}

TEST_F(ModuleDocument, TopLevelContainersCannotBeDeletedNestedOnesCan)
{
    auto doc = NewDoc();
    ZModule* root = doc->Root();
    ZModule* portfolios = Child(root, kPfContainerModule);
    ZModule* schemas = Child(root, kStratContainerModule);
    // Each refused deletion leaves two messages, first the question and then the refusal: the ban
    // is applied only after the user has confirmed.
    doc->DeleteNode(portfolios);
    doc->DeleteNode(schemas);
    EXPECT_EQ(root->GetChildren().size(), 2u);
    EXPECT_EQ(messages.texts(), (std::vector<std::string>{
                                    "Weet u zeker dat u Portefeuilles wilt verwijderen?",
                                    "Deze module mag niet verwijderd worden.",
                                    "Weet u zeker dat u Strategieschema's wilt verwijderen?",
                                    "Deze module mag niet verwijderd worden.",
                                }));
    // The same type one level deeper can be deleted, so the ban depends on the place in the tree
    // and not on the type.
    ZModule* nested = Add<ZPfContainerModule>(portfolios, "nested");
    doc->DeleteNode(nested);
    EXPECT_TRUE(portfolios->GetChildren().empty());
    EXPECT_EQ(doc->GetSelectedModule(), portfolios) << "the parent without children is selected";
    EXPECT_TRUE(doc->IsModified());

    doc->DeleteNode(root);
    EXPECT_EQ(doc->Root(), root) << "the root is never deleted";
}

TEST_F(ModuleDocument, DeletingSelectsTheFirstRemainingSiblingAndNoIsNo)
{
    auto doc = NewDoc();
    ZModule* sub = Add<ZSubModule>(doc->Root(), "sub");
    ZModule* a = Add<ZStockModule>(sub, "a");
    ZModule* b = Add<ZStockModule>(sub, "b");
    // Answer 0 means no and must leave both children in place; answer 1 means yes. With a gone, b
    // is the only sibling left to select.
    messages.setAnswer(0);
    doc->DeleteNode(a);
    EXPECT_EQ(sub->GetChildren().size(), 2u);
    messages.setAnswer(1);
    doc->DeleteNode(a);
    EXPECT_EQ(doc->GetSelectedModule(), b);
}

TEST_F(ModuleDocument, MoveRemovesThatVeryNodeAndCopyKeepsIt)
{
    auto doc = NewDoc();
    ZModule* from = Add<ZSubModule>(doc->Root(), "from");
    ZModule* to = Add<ZSubModule>(doc->Root(), "to");
    // Both nodes share type, name and parent, so a move that looked its source up by name could
    // remove the wrong one. Only the pointer comparison below can tell them apart.
    ZModule* moved = Add<ZStockModule>(from, "same");
    ZModule* sibling = Add<ZStockModule>(from, "same");
    ASSERT_NE(moved, sibling);

    doc->SetPasteSource(moved, to);
    // True moves the source out of its old parent; false, used further down, copies it and leaves
    // the source where it was.
    doc->Paste(true);
    ASSERT_EQ(from->GetChildren().size(), 1u);
    EXPECT_EQ(from->GetChildren()[0].get(), sibling);
    EXPECT_EQ(to->GetChildren().size(), 1u);
    EXPECT_EQ(doc->GetSelectedModule(), to);

    doc->SetPasteSource(sibling, to);
    doc->Paste(false);
    EXPECT_EQ(from->GetChildren().size(), 1u);
    EXPECT_EQ(to->GetChildren().size(), 2u);

    // A sub-module may go to the root; nothing goes into its own subtree.
    doc->SetPasteSource(to, doc->Root());
    doc->Paste(false);
    // Five children: the two containers a new document starts with, then from, to and the copy of
    // to.
    EXPECT_EQ(doc->Root()->GetChildren().size(), 5u);
    // The remaining child of from is sibling. Moving from into it would cut the whole branch loose
    // from the root, so the paste must do nothing and from keeps its parent.
    doc->SetPasteSource(from, from->GetChildren()[0].get());
    doc->Paste(true);
    EXPECT_EQ(FindParentName(*doc, from), "Hoofdmodule");
}

TEST_F(ModuleDocument, SaveKeepsTheOldFileAsBackupWhenAsked)
{
    auto doc = NewDoc();
    const auto path = dataDir / "m.mdl";
    // Three bytes that are no module file: they must come back unchanged in the backup, so the old
    // file is kept byte for byte without being interpreted.
    WriteFileBytes(path, {1, 2, 3});
    ASSERT_TRUE(doc->DoSave(path.string()));
    EXPECT_EQ(ReadFileBytes(path.string() + ".backup"), (std::vector<std::uint8_t>{1, 2, 3}));
    EXPECT_EQ(ReadFileBytes(path), Bytes(*doc));

    // A document whose open failed has no tree: the file on disk stays.
    doc->DeleteContents();
    messages.clear();
    EXPECT_FALSE(doc->DoSave(path.string()));
    EXPECT_EQ(messages.texts(), std::vector<std::string>{"Er zijn geen gegevens om op te slaan"});
    // The file still holds the earlier successful save; a refused save must not have emptied it
    // first.
    EXPECT_FALSE(ReadFileBytes(path).empty());
    doc = NewDoc();

    WriteProfileInt("Data", "MDLbackup", 0);
    // The backup of the first save has to go, otherwise the check below would find that one and
    // say nothing about the setting.
    std::filesystem::remove(path.string() + ".backup");
    ASSERT_TRUE(doc->DoSave(path.string()));
    EXPECT_FALSE(std::filesystem::exists(path.string() + ".backup"));
}

// Stands in for the editing windows and answers from its public fields, which a test changes
// between calls. The constructor registers the object and the destructor withdraws it, because
// ZModuleDoc would otherwise keep a pointer to a destroyed local object.
class FakeEditors : public ZModuleEditors {
public:
    FakeEditors() { ZModuleDoc::SetEditors(this); }
    ~FakeEditors() override { ZModuleDoc::SetEditors(nullptr); }
    std::string ChooseStock(CQuorinDoc*) override { return stock; }
    std::string ChooseStrategy() override { return descriptor; }
    std::string ChoosePortfolioFile(const std::string& title, const std::string&, const std::string&) override
    {
        titles.push_back(title);
        return file;
    }
    // Accepts with the scripted text whatever the old text was, so noticing that nothing changed
    // is left to the document.
    bool EditAdviceMethod(ZModuleDoc&, std::string* text) override
    {
        *text = method;
        return true;
    }
    // Behaves like a cancelled window, so the property must be reported as unchanged.
    bool EditCombinedSignal(ZModuleDoc&, std::string*) override { return false; }

    std::string stock, descriptor, file, method;
    std::vector<std::string> titles;
};

TEST_F(ModuleDocument, PropertyEditorsChangeOnlyWhatTheUserChose)
{
    portfolio_testing::AddDailyStock(prices, "KPN", MakeDate(2026, 1, 1), MakeDate(2026, 12, 16), [](ZDate) { return 900; });
    auto doc = NewDoc();
    auto* stock = Add<ZStockModule>(Add<ZSubModule>(doc->Root(), "sub"), "s");
    EXPECT_EQ(doc->EditProperty(stock, "Fonds"), 0) << "no editors yet: nothing changes";

    FakeEditors editors;
    // Only KPN was added to the prices, so this name cannot be found and must not end up in the
    // property.
    editors.stock = "Onbekend";
    EXPECT_EQ(doc->EditProperty(stock, "Fonds"), 0);
    editors.stock = "KPN";
    EXPECT_EQ(doc->EditProperty(stock, "Fonds"), 1);
    EXPECT_EQ(stock->GetProperty("Fonds"), "KPN");

    // The editor hands back a descriptor, but the property keeps just the name Script-A, and the
    // module gains the parameter P1.
    editors.descriptor = ScriptedDescriptor('A', "p=30,10,210,10,0");
    EXPECT_EQ(doc->EditProperty(stock, "Strategie"), 1);
    EXPECT_EQ(stock->GetProperty("Strategie"), "Script-A");
    ASSERT_NE(stock->FindParameter("P1"), nullptr);
    // A value set by hand marks the parameter: if choosing the same strategy rebuilt the list, 77
    // would be lost.
    stock->FindParameter("P1")->value = 77;
    EXPECT_EQ(doc->EditProperty(stock, "Strategie"), 1) << "the same strategy again";
    EXPECT_EQ(stock->FindParameter("P1")->value, 77) << "keeps the parameters";

    // An empty descriptor asks to clear the strategy, which needs a confirmation. Answer 0 keeps
    // the name; answer 1 clears it together with its parameters.
    editors.descriptor.clear();
    messages.setAnswer(0);
    EXPECT_EQ(doc->EditProperty(stock, "Strategie"), 0);
    EXPECT_EQ(stock->GetProperty("Strategie"), "Script-A");
    messages.setAnswer(1);
    EXPECT_EQ(doc->EditProperty(stock, "Strategie"), 1);
    EXPECT_EQ(stock->GetProperty("Strategie"), "");
    EXPECT_TRUE(stock->Parameters().empty());

    auto* pf = Add<ZPfModule>(Child(doc->Root(), kPfContainerModule), "pf");
    // The chosen extension is replaced, so a.txt is stored as a.pfd. The property in the tree
    // holds the full path.
    editors.file = (dataDir / "a.txt").string();
    EXPECT_EQ(doc->EditProperty(pf, "Bestand"), 1);
    EXPECT_EQ(pf->GetProperty("Bestand"), (dataDir / "a.pfd").string());
    EXPECT_EQ(editors.titles, std::vector<std::string>{"Selecteer portefeuille"});
    editors.method = "M\n,0,AF";
    EXPECT_EQ(doc->EditProperty(pf, "Advies"), 1);
    EXPECT_EQ(doc->EditProperty(pf, "Advies"), 0) << "the same text is no change";
    EXPECT_EQ(doc->EditProperty(pf, "CombiSignaal"), 0);
}

// Sends the update request through the document's command routing and reads the answer from the
// CCmdUI. The command itself is not run.
bool Enabled(ZModuleDoc& doc, unsigned command)
{
    CCmdUI ui(command);
    doc.OnCmdMsg(command, CmdMsg::UpdateUI, &ui);
    return ui.IsEnabled();
}

TEST_F(ModuleDocument, CommandsWithoutTheirWindowPartStayDisabled)
{
    auto doc = NewDoc();
    ZModule* sub = Add<ZSubModule>(doc->Root(), "sub");
    // The selected module decides which additions are possible, so it has to be set before asking.
    doc->SetSelectedModule(sub);
    EXPECT_TRUE(Enabled(*doc, ZModuleDoc::kAddStock));
    EXPECT_FALSE(Enabled(*doc, ZModuleDoc::kAddSchema)) << "schemas go into the schema container";
    for (unsigned command : {ZModuleDoc::kModuleWizard, ZModuleDoc::kAdvice, ZModuleDoc::kMissingValues,
                             ZModuleDoc::kOptimise})
        EXPECT_FALSE(Enabled(*doc, command)) << command;

    int runs = 0;
    // The callback counts its runs in a local variable by reference, while the registration is
    // static. It must therefore be withdrawn before this test returns.
    ZModuleDoc::SetModuleDocDialog(ZModuleDoc::kModuleWizard, [&](ZModuleDoc&, ZModule* node) {
        ++runs;
        return node != nullptr;
    });
    EXPECT_TRUE(Enabled(*doc, ZModuleDoc::kModuleWizard));
    RouteCommand(*doc, ZModuleDoc::kModuleWizard);
    // A registered dialog enables the command, but running it without a schema gives one message
    // and never reaches the callback.
    EXPECT_EQ(runs, 0) << "no schemas yet";
    EXPECT_EQ(messages.texts().size(), 1u);
    Add<ZStratModule>(Child(doc->Root(), kStratContainerModule), "S");
    RouteCommand(*doc, ZModuleDoc::kModuleWizard);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(doc->IsModified());
    // An empty function withdraws the dialog, which disables the command again and keeps the
    // reference to runs from outliving it.
    ZModuleDoc::SetModuleDocDialog(ZModuleDoc::kModuleWizard, {});
    EXPECT_FALSE(Enabled(*doc, ZModuleDoc::kModuleWizard));
}

// The application's template for module documents, without windows.
class ModuleTemplate : public CDocTemplate {
public:
    ModuleTemplate() : CDocTemplate(1, "\nModule\nModule\n\n.mdl\n\n", [] { return std::make_unique<ZModuleDoc>(); }) {}
    CDocument* OpenDocumentFile(const std::string&, bool) override { return nullptr; }
};

TEST_F(ModuleDocument, ClosingThePriceDocumentClosesTheModule)
{
    RecordingDocumentHost documents;
    // Held by a pointer so that the price document can be destroyed straight after closing, while
    // the template still exists to be inspected.
    auto owned = std::make_unique<CQuorinDoc>();
    host.priceDocuments = {owned.get()};
    ModuleTemplate modules;
    auto* doc = static_cast<ZModuleDoc*>(modules.CreateNewDocument());
    ASSERT_TRUE(doc->OnNewDocument());
    doc->SetModifiedFlag(true);
    // Only the price document is closed here; the module must go with it. From this line on doc
    // may no longer be used, which is why the checks look at the template's list.
    owned->OnCloseDocument();
    owned.reset();
    EXPECT_TRUE(modules.GetDocuments().empty());
    EXPECT_EQ(documents.questions.size(), 1u) << "a modified module asks to save first";

    // A module that goes first leaves nothing behind in the price document.
    CQuorinDoc stays;
    host.priceDocuments = {&stays};
    auto* early = static_cast<ZModuleDoc*>(modules.CreateNewDocument());
    ASSERT_TRUE(early->OnNewDocument());
    early->OnCloseDocument();
    stays.OnCloseDocument();
}

TEST_F(ModuleDocument, DamagedCopiesOfAModuleFileNeverCrashTheReader)
{
    // The tree mixes a sub-module, a stock module with a parameter, a schema and a portfolio, so
    // that damage can land in property, parameter and child records alike.
    auto doc = NewDoc();
    ZModule* sub = Add<ZSubModule>(doc->Root(), "sub");
    auto* stock = Add<ZStockModule>(sub, "s");
    stock->AddParameter("P1", 5);
    Add<ZStratModule>(Child(doc->Root(), kStratContainerModule), "schema");
    Add<ZPfModule>(Child(doc->Root(), kPfContainerModule), "pf")->SetProperty(props::kFile, (dataDir / "a.pfd").string());
    const std::vector<std::uint8_t> valid = Bytes(*doc);
    messages.setAnswer(0);

    // The fixed seed yields the same damaged files on each run, so a failure can be repeated.
    std::mt19937 random(20261217);
    // Two outcomes are accepted: an ArchiveException, or a tree sound enough to be written out
    // again. Another type of exception escapes and fails the test.
    const auto load = [&](const std::vector<std::uint8_t>& bytes) {
        auto copy = NewDoc();
        Archive in(bytes);
        try {
            copy->Serialize(in);
            Bytes(*copy);
        } catch (const ArchiveException&) {
        }
    };
    // Tries each shorter beginning of the valid file, from no bytes at all up to one byte short of
    // the end.
    for (std::size_t size = 0; size < valid.size(); ++size)
        load(std::vector<std::uint8_t>(valid.begin(), valid.begin() + static_cast<std::ptrdiff_t>(size)));
    for (int round = 0; round < 3000; ++round) {
        std::vector<std::uint8_t> bytes = valid;
        // One to four single-bit flips. Two may hit the same bit and cancel out, so a round can
        // also load an undamaged file; success is therefore not treated as an error.
        const int flips = 1 + static_cast<int>(random() % 4);
        for (int i = 0; i < flips; ++i)
            bytes[random() % bytes.size()] ^= static_cast<std::uint8_t>(1u << (random() % 8));
        load(bytes);
    }
}

}  // namespace
