/*
 * Runs script commands on a real module document and checks return codes, the selected node,
 * posted commands, messages and written files. The fixture gives the document a recording window,
 * because without a window the commands return an error. Each test then builds its own nodes in
 * the fresh tree. For advice the data goes from a saved portfolio file and a scripted strategy to
 * a text file in the data folder, which is read back.
 */
#include "module_test_support.h"

#include "portfolio.h"
#include "portfolio_storage.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>

namespace {

using namespace module_testing;
namespace props = module_props;

// Keeps posted commands without carrying them out, so no optimiser opens that the next script call
// would close instead of doing its work.
class RecordingWindow : public ZModuleWindow {
public:
    void Activate() override { ++activations; }
    void PostCommand(unsigned command) override { commands.push_back(command); }
    int activations = 0;
    std::vector<unsigned> commands;
};

class ModuleScript : public ModuleTest {
protected:
    void SetUp() override
    {
        // The base step registers the price document and the settings, so it has to run before a
        // document is made.
        ModuleTest::SetUp();
        doc = NewDoc();
        doc->SetWindow(&window);
    }
    std::unique_ptr<ZModuleDoc> doc;
    RecordingWindow window;
};

TEST_F(ModuleScript, OptSelectsTheNodeOfItsPathAndStartsTheOptimisation)
{
    ZModule* a = Add<ZSubModule>(doc->Root(), "A");
    ZModule* b = Add<ZSubModule>(a, "B");
    // The rows share one document, so each must set the selection anew. The last path ends at B
    // whether or not the split yields an empty name after the final separator.
    const struct {
        const char* path;
        const ZModule* selected;
    } cases[] = {
        {"", doc->Root()},
        {"Hoofdmodule|A|B", b},
        {"root|A|X", a},  // the root's own name is not compared
        {"root|X|B", doc->Root()},
        {"root|A|B|", b},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // Cleared for each row so that only its own command is compared; the activations keep
        // adding up, to 5 for five rows.
        window.commands.clear();
        EXPECT_EQ(doc->RunScriptCommand(1, c.path), 0);
        EXPECT_EQ(doc->GetCurrentModule(), c.selected);
        EXPECT_EQ(window.commands, std::vector<unsigned>{ZModuleDoc::kOptimise});
    }
    EXPECT_EQ(window.activations, 5);
    // An unknown kind is accepted with a window and refused without one, which shows that the
    // window is checked before the kind.
    EXPECT_EQ(doc->RunScriptCommand(4, ""), 0);

    doc->SetWindow(nullptr);
    EXPECT_EQ(doc->RunScriptCommand(4, ""), -1) << "no module window";
}

TEST_F(ModuleScript, AdvWritesTheHeaderAndThePortfoliosAdviceIntoTheDataFolder)
{
    portfolio_testing::AddDailyStock(prices, "KPN", MakeDate(2026, 1, 1), MakeDate(2026, 12, 17),
                                     [](ZDate) { return 2000; });
    // A day inside the price range above; the strategy's script below is keyed to the same day's
    // number.
    GetQuorinDocHost().SetWorkingDate(MakeDate(2026, 12, 16));
    const auto pfPath = dataDir / "pf1.pfd";
    {
        // The command loads the portfolio by its path, so this object is needed only until the
        // file is saved.
        ZPortfolio empty(&prices);
        empty.AddTransaction(new ZTransaction(MakeDate(2026, 6, 1), kDeposit, 1000000));
        ASSERT_TRUE(ZPortfolioFile(empty).Save(pfPath.string(), ZPortfolioFile::Backup::None));
    }
    Add<ZStratModule>(Child(doc->Root(), kStratContainerModule), "S");
    ZModule* sub = Add<ZSubModule>(doc->Root(), "sub");
    auto* stock = Add<ZStockModule>(sub, "KPN");
    stock->SetProperty(props::kStock, "KPN");
    stock->SetProperty(props::kSchema, "S");
    stock->SetProperty(props::kValue, "100");
    stock->SetProperty(props::kStrategy,
                       ScriptedDescriptor('A', std::to_string(MakeDate(2026, 12, 16).GetDayNumber()) + "=6;p=30,10,210,10,0"));
    doc->ResetParameters(*stock);
    ZModule* pf = Add<ZPfModule>(Child(doc->Root(), kPfContainerModule), "Portefeuille1");
    pf->SetProperty(props::kFile, pfPath.string());
    pf->SetProperty(props::kAdvice, "Alles\n,0,CF");

    // The node is called "Portefeuille1": the lower-case argument tests the lookup ignoring case,
    // and the header must keep the argument's spelling.
    ASSERT_EQ(doc->RunScriptCommand(2, "portefeuille1,advies.txt"), 0) << ::testing::PrintToString(messages.texts());
    std::ifstream in(dataDir / "advies.txt");
    std::stringstream text;
    text << in.rdbuf();
    const std::string written = text.str();
    EXPECT_TRUE(std::regex_search(written, std::regex("^Quorin advies voor portefeuille1,advies.txt op "
                                                      "[0-9]{2}:[0-9]{2}:[0-9]{2}\n")))
        << written;
    // The newline before the date proves that the advice starts a line of its own below the
    // header.
    EXPECT_NE(written.find("\n20261216: KPN "), std::string::npos) << written;
    EXPECT_NE(written.find("BuyStock"), std::string::npos) << written;
    EXPECT_EQ(written.back(), '\n');
}

TEST_F(ModuleScript, AdvFailuresReturnAnError)
{
    EXPECT_EQ(doc->RunScriptCommand(2, "zonder komma"), -1);
    EXPECT_EQ(doc->RunScriptCommand(2, ""), -1);
    EXPECT_EQ(doc->RunScriptCommand(2, "Onbekend,a.txt"), -1);
    // Comparing the whole list also proves that each failure shows exactly one message.
    EXPECT_EQ(messages.texts(), (std::vector<std::string>{
                                    "Geen bestandsnaam voor het advies opgegeven in scriptcommando /ADV",
                                    "Geen bestandsnaam voor het advies opgegeven in scriptcommando /ADV",
                                    "De module bevat geen portefeuille Onbekend.",
                                }));
    EXPECT_FALSE(std::filesystem::exists(dataDir / "a.txt"));

    // A file that cannot be written is named and nothing is left half-written.
    ZModule* pf = Add<ZPfModule>(Child(doc->Root(), kPfContainerModule), "P");
    const auto pfPath = dataDir / "p.pfd";
    {
        ZPortfolio empty(&prices);
        ASSERT_TRUE(ZPortfolioFile(empty).Save(pfPath.string(), ZPortfolioFile::Backup::None));
    }
    pf->SetProperty(props::kFile, pfPath.string());
    pf->SetProperty(props::kAdvice, "Alles\n,0,CF");
    // Drops the three earlier messages, so the size check below counts only the failed write.
    messages.clear();
    // The portfolio loads, so the command gets as far as saving, where the folder "geen/map" does
    // not exist.
    EXPECT_EQ(doc->RunScriptCommand(2, "P,geen/map/a.txt"), -1);
    ASSERT_EQ(messages.texts().size(), 1u);
    EXPECT_NE(messages.texts()[0].find((dataDir / "geen/map/a.txt").string()), std::string::npos);
}

}  // namespace
