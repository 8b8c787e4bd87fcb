/*
 * Checks that the Dutch and English resources match in shape, ids and keys, and that a switch of
 * language reaches lookups, language texts and the menu bar of a frame. The helpers walk MenuNode
 * trees recursively, and the tests built on LanguageTest start in Dutch and switch through its
 * languages member. The current module is shared by the whole process, so the fixture sets it
 * before a test and clears it afterwards. English.so has to lie in the test program's folder for
 * the tests that switch.
 */
#include "language_texts.h"
#include "message_text.h"
#include "mdi_frame.h"
#include "multi_doc_template.h"
#include "program_resources.h"
#include "program_strings.h"
#include "recent_file_list.h"
#include "resource_ids.h"
#include "view.h"
#include "win_app.h"

#include "test_support.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMenu>
#include <QMenuBar>

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <unistd.h>

namespace {

// Takes only the direct children, in menu order, and leaves the '&' in the text, so expected
// titles are written with it.
std::vector<std::string> topLevelTitles(const MenuNode& menu)
{
    std::vector<std::string> titles;
    for (const MenuNode& item : menu.children)
        titles.push_back(item.text);
    return titles;
}

// Collects the commands at every depth. A popup adds its contents but not its own id, and
// separators add nothing. The multiset keeps duplicates, so a count of exactly 1 fails both for a
// missing command and for one listed twice.
void collectIds(const MenuNode& node, std::multiset<unsigned>& ids)
{
    for (const MenuNode& item : node.children) {
        if (item.isPopup)
            collectIds(item, ids);
        else if (!item.isSeparator())
            ids.insert(item.id);
    }
}

// The same menu in both languages: same shape, same commands but the language switch.
void expectSameShape(const MenuNode& dutch, const MenuNode& english)
{
    // ASSERT leaves the function when the sizes differ, which keeps the loop from indexing past
    // the shorter English list. It ends only this call; the caller goes on with its next item.
    ASSERT_EQ(dutch.children.size(), english.children.size()) << dutch.text;
    for (std::size_t i = 0; i < dutch.children.size(); ++i) {
        const MenuNode& d = dutch.children[i];
        const MenuNode& e = english.children[i];
        EXPECT_EQ(d.isPopup, e.isPopup) << d.text;
        EXPECT_EQ(d.isSeparator(), e.isSeparator()) << d.text;
        // The language switch is the one item whose text and id must differ. Each Dutch command
        // lies 5 below its English counterpart: 32967 in the main menu becomes 32962, and 32966 in
        // the price menu becomes 32961.
        if (d.text == "&English") {
            EXPECT_EQ(e.text, "&Nederlands");
            EXPECT_EQ(e.id, d.id - 5) << "the Dutch counterpart of " << d.id;
        } else {
            EXPECT_EQ(d.id, e.id) << d.text << " / " << e.text;
        }
        // A plain command has no children, so the call compares two empty lists and the recursion
        // ends there.
        expectSameShape(d, e);
    }
}

// GoogleTest makes a new fixture for every test, so languages starts without a loaded English
// module each time.
class LanguageTest : public ::testing::Test {
protected:
    void SetUp() override { languages.UseDutch(); }
    // TearDown runs before the fixture's members are destroyed. Clearing the current module here
    // keeps it from pointing at the English module once languages has deleted that.
    void TearDown() override { SetResourceModule(nullptr); }
    LanguageResources languages;  // the English module lies beside the test program
};

// The menus that carry a language switch, one per window type. The context menus are not in this
// list.
const unsigned kMenus[] = {res_ids::IDR_MAINFRAME, res_ids::IDR_QUORINTYPE, res_ids::IDR_PORTFOLIOTYPE,
                           res_ids::IDR_MODULETYPE, res_ids::IDR_SECTORTYPE};

// The mnemonic of a menu text ("&&" is a plain ampersand), or 0 when it has none or more than one.
QChar mnemonicOf(const std::string& text)
{
    // The part after a tab is the shortcut text and holds no mnemonic, so only the part before it
    // is searched.
    const QString shown = QString::fromStdString(text).section('\t', 0, 0);
    QChar found;
    int count = 0;
    // The loop stops one short of the end because it looks at the next character too; a final '&'
    // has no letter to mark and is not counted.
    for (qsizetype i = 0; i + 1 < shown.size(); ++i) {
        if (shown[i] != '&')
            continue;
        if (shown[i + 1] != '&') {
            // Lower case makes "&K" and "&k" the same key, as they are to the user.
            found = shown[i + 1].toLower();
            ++count;
        }
        // Steps over the character after the '&', so the second half of "&&" is not taken for a
        // new mark. In "A && &B" the pair is skipped and only b is counted.
        ++i;
    }
    return count == 1 ? found : QChar();
}

// Every item of popup and of its submenus reachable by a mnemonic of its own.
void expectOwnMnemonics(const MenuNode& popup, const std::string& where)
{
    // Mnemonics need to differ only within one popup, so each call starts with an empty map and a
    // submenu may use its parent's letters again.
    std::map<QChar, std::string> taken;
    for (const MenuNode& item : popup.children) {
        // The recent-file placeholder makes way for numbered entries.
        if (item.isSeparator() || item.id == CRecentFileList::kFirstCommand)
            continue;
        const QChar key = mnemonicOf(item.text);
        EXPECT_FALSE(key.isNull()) << where << ": " << item.text;
        if (!key.isNull()) {
            // emplace leaves an existing entry alone, so on a clash the iterator still gives the
            // item that took the letter first, and the message can name both.
            const auto [clash, fresh] = taken.emplace(key, item.text);
            EXPECT_TRUE(fresh) << where << ": " << item.text << " and " << clash->second;
        }
        if (item.isPopup)
            expectOwnMnemonics(item, where + " > " + item.text);
    }
}

}  // namespace

TEST_F(LanguageTest, BuiltInMenusCarryTheWindowsCommands)
{
    // The node is copied, so main does not depend on what LoadMenu returned once this statement is
    // over.
    const MenuNode main = *BuiltInResources().LoadMenu(res_ids::IDR_MAINFRAME);
    EXPECT_EQ(topLevelTitles(main), (std::vector<std::string>{"&Bestand", "&Toon", "&Help"}));

    std::multiset<unsigned> price;
    collectIds(*BuiltInResources().LoadMenu(res_ids::IDR_QUORINTYPE), price);
    // These ids are written as numbers, so a command that is renumbered in the menu definitions
    // fails here instead of changing along with the test.
    for (unsigned id : {32773u, 32772u, 32844u, 32819u, 32778u, 32876u, 32879u, 32878u, 32821u, 32896u, 32919u,
                        32843u, 32774u, 32775u, 32776u, 32777u, 32886u, 32953u, 349u,   32822u, 32951u, 32884u,
                        32827u, 32888u, 32816u, 32817u, 32834u, 57604u, 32781u, 32782u, 32783u, 32835u, 32826u,
                        32899u, 32914u, 32917u, 32915u, 32966u, 57616u, 57665u})
        EXPECT_EQ(price.count(id), 1u) << id;

    // Each window type's menu offers the switch to English with its own command.
    const std::pair<unsigned, unsigned> switches[] = {{res_ids::IDR_MAINFRAME, 32967}, {res_ids::IDR_QUORINTYPE, 32966},
                                                      {res_ids::IDR_PORTFOLIOTYPE, 32969}, {res_ids::IDR_MODULETYPE, 32968},
                                                      {res_ids::IDR_SECTORTYPE, 32970}};
    // The numbers equal ID_ENGLISH_MAIN to ID_ENGLISH_SECTOR in resource_ids.h. Each window type
    // has its own command, so the right one must stand in the right menu.
    for (const auto& [menu, command] : switches) {
        std::multiset<unsigned> ids;
        collectIds(*BuiltInResources().LoadMenu(menu), ids);
        EXPECT_EQ(ids.count(command), 1u) << menu;
    }
}

TEST_F(LanguageTest, EveryMenuItemHasAMnemonicOfItsOwnInBothLanguages)
{
    for (bool english : {false, true}) {
        // UseDutch returns nothing, so the comma expression supplies the true that the condition
        // needs; only the English switch can fail here.
        ASSERT_TRUE(english ? languages.UseEnglish() : (languages.UseDutch(), true)) << languages.LastError();
        for (unsigned id : kMenus)
            expectOwnMnemonics(*GetResourceModule()->LoadMenu(id), (english ? "English " : "Dutch ") + std::to_string(id));
    }
}

TEST_F(LanguageTest, EnglishModuleMatchesTheBuiltInResources)
{
    ASSERT_TRUE(languages.UseEnglish()) << languages.LastError();
    const ResourceModule* english = GetResourceModule();
    // Without this check the test could compare the built-in resources with themselves and pass
    // whatever English.so holds.
    ASSERT_NE(english, &BuiltInResources());
    for (unsigned id : kMenus) {
        SCOPED_TRACE(id);
        expectSameShape(*BuiltInResources().LoadMenu(id), *english->LoadMenu(id));
    }
    // These are the document strings of the templates, the script pane text and, as 61441, the
    // question whether to save changes. Only their presence is checked here, because the texts
    // differ by language.
    for (unsigned id : {10129u, 10131u, 10135u, 10220u, 10223u, 10224u, 32808u, 61441u}) {
        EXPECT_NE(BuiltInResources().FindString(id), nullptr) << id;
        EXPECT_NE(english->FindString(id), nullptr) << id;
    }
    const auto dutchTexts = LanguageTexts::Parse(*BuiltInResources().FindCustom("REDIST", "\"LANGUAGETEXTS\""));
    const auto englishTexts = LanguageTexts::Parse(*english->FindCustom("REDIST", "\"LANGUAGETEXTS\""));
    ASSERT_EQ(dutchTexts.size(), 20u);
    // Equal sizes are asserted because the loop below indexes both tables by the same number.
    ASSERT_EQ(englishTexts.size(), dutchTexts.size());
    // Keys are compared position by position, so both languages must list them in the same order
    // as well. The values are left out, since they are what differs.
    for (std::size_t i = 0; i < dutchTexts.size(); ++i)
        EXPECT_EQ(dutchTexts[i].first, englishTexts[i].first);
}

TEST_F(LanguageTest, SwitchReplacesMenusAndLanguageTexts)
{
    LanguageTexts texts;
    // No Load call comes before this: a new LanguageTexts already answers from the current module,
    // which SetUp made Dutch.
    EXPECT_EQ(texts.Get("MaxBelegd"), "Max. belegd");
    EXPECT_EQ(texts.Get("Geïnvesteerd"), "Geïnvesteerd");
    // A key that is not found comes back in square brackets, which makes a missing text visible on
    // screen instead of leaving it blank.
    EXPECT_EQ(texts.Get("winst"), "[winst]") << "keys are case-sensitive";
    // The first six characters are the first field of the document string, "Koers", with its line
    // break.
    EXPECT_EQ(LoadResString(10129).substr(0, 6), "Koers\n");

    ASSERT_TRUE(languages.UseEnglish());
    const ResourceModule* english = GetResourceModule();
    // Load reads the texts of the module that is current now, so the test calls it after each
    // switch before it checks values.
    texts.Load();
    EXPECT_EQ(texts.Get("MaxBelegd"), "Max. invested");
    EXPECT_EQ(texts.Get("Winst"), "Profit");
    EXPECT_EQ(texts.Get("Onbekend"), "[Onbekend]");
    EXPECT_EQ(topLevelTitles(*GetResourceModule()->LoadMenu(res_ids::IDR_MAINFRAME)),
              (std::vector<std::string>{"&File", "&View", "&Help"}));
    EXPECT_EQ(LoadResString(61441), "Save changes to %1?");

    languages.UseDutch();
    texts.Load();
    EXPECT_EQ(texts.Get("Winst"), "Winst");
    ASSERT_TRUE(languages.UseEnglish());
    // An equal pointer shows that going back to Dutch did not release the English module and that
    // the second switch used the same object.
    EXPECT_EQ(GetResourceModule(), english) << "the module is loaded once";
}

TEST_F(LanguageTest, TransactionKindsShowInTheCurrentLanguage)
{
    struct Kind {
        const char* stored;
        const char* dutch;
        const char* english;
    };
    // By code: the order of the stored words in portfolio files.
    const Kind kinds[] = {
        {"BuyStock", "Aankoop aandelen", "Buy shares"},  {"SellStock", "Verkoop aandelen", "Sell shares"},
        {"OpenBuy", "Openen koop", "Open buy"},          {"OpenSell", "Openen verkoop", "Open sell"},
        {"CloseBuy", "Sluiten koop", "Close buy"},       {"CloseSell", "Sluiten verkoop", "Close sell"},
        {"Expiration", "Expiratie", "Expiration"},       {"Dividend", "Dividend", "Dividend"},
        {"Deposit", "Storting", "Deposit"},              {"Withdrawal", "Opname", "Withdrawal"},
        {"Interest", "Rente", "Interest"},               {"Costs", "Kosten", "Costs"},
    };
    // The loop below indexes kActionWords by the positions of kinds, so a different length has to
    // stop the test here.
    ASSERT_EQ(std::size(program_strings::kActionWords), std::size(kinds));
    for (bool english : {false, true}) {
        ASSERT_TRUE(english ? languages.UseEnglish() : (languages.UseDutch(), true)) << languages.LastError();
        for (int code = 0; code < static_cast<int>(std::size(kinds)); ++code) {
            const Kind& kind = kinds[code];
            // The stored word is checked in both rounds because it must not follow the language:
            // it is what portfolio files contain, while ActionText gives the words for the screen.
            EXPECT_STREQ(program_strings::kActionWords[code].stored, kind.stored);
            EXPECT_EQ(ActionText(code), english ? kind.english : kind.dutch) << kind.stored;
        }
    }
    // The twelve kinds have codes 0 to 11, from BuyStock to Costs, so -1 and 12 are the first
    // codes outside the range on either side. Both give an empty text.
    EXPECT_EQ(ActionText(-1), "");
    EXPECT_EQ(ActionText(12), "") << "no text for the list's end marker";
}

TEST_F(LanguageTest, MissingEnglishModuleKeepsDutch)
{
    // A second LanguageResources, pointed at a temporary folder without an English.so, makes the
    // load fail and leaves the fixture's own object alone.
    LanguageResources nowhere(quorin::testing::makeTempDir("nolang"));
    EXPECT_FALSE(nowhere.UseEnglish());
    EXPECT_FALSE(nowhere.LastError().empty());
    EXPECT_EQ(GetResourceModule(), &BuiltInResources());
    EXPECT_FALSE(nowhere.IsEnglishLoaded());
}

TEST_F(LanguageTest, ModulesLoadOnlyByFullPath)
{
    // Even with the module in the current folder a bare name is refused.
    const auto previous = std::filesystem::current_path();
    // The current folder belongs to the whole process and has to be put back for later tests. The
    // checks in between are EXPECT, not ASSERT, so a failure still reaches the line that restores
    // it.
    std::filesystem::current_path(ProgramFolder());
    std::string error;
    EXPECT_EQ(ResourceModule::Load(LanguageResources::kEnglishModuleFile, error), nullptr);
    EXPECT_NE(error.find("absolute"), std::string::npos);
    std::filesystem::current_path(previous);
    // The same file loads when its full path is given, so the refusal above was about the form of
    // the path and not about the module.
    EXPECT_NE(ResourceModule::Load(ProgramFolder() / LanguageResources::kEnglishModuleFile, error), nullptr);
}

// The program's tables are kept in id order and searched by halves; a table
// in any other order (a component's) is searched line by line. Both find
// every text by its id and nothing for an id they lack.
TEST_F(LanguageTest, StringsAreFoundByIdInOrderedAndUnorderedTables)
{
    ASSERT_TRUE(languages.UseEnglish()) << languages.LastError();
    const ResourceModule* english = GetResourceModule();
    for (const BilingualString& string : program_strings::kStrings) {
        // Every entry must return its own text, so two entries with the same id and different
        // texts would fail here.
        ASSERT_STREQ(BuiltInResources().FindString(string.id), string.dutch) << string.id;
        ASSERT_STREQ(english->FindString(string.id), string.english) << string.id;
    }
    // Ids that no entry has, one at each end of the range, must end the search without a result.
    // 4,000,000,000 still fits a 32-bit unsigned number.
    EXPECT_EQ(BuiltInResources().FindString(0), nullptr);
    EXPECT_EQ(english->FindString(4'000'000'000u), nullptr);

    // The ids 30, 10, 20, 5 are in neither rising nor falling order, so a search by halves would
    // miss some of them. The lookup of 15 below falls between two ids that do exist.
    const StringResource unordered[] = {{30, "dertig"}, {10, "tien"}, {20, "twintig"}, {5, "vijf"}};
    const ResourceTable table{kResourceTableVersion, unordered, std::size(unordered), nullptr, 0, nullptr, 0};
    const ResourceModule component("component", table);
    for (const StringResource& string : unordered)
        EXPECT_STREQ(component.FindString(string.id), string.text) << string.id;
    EXPECT_EQ(component.FindString(15), nullptr);
}

TEST(LanguageTexts, ParsesCrLfLines)
{
    struct Case {
        std::string data;
        LanguageTexts::Table expected;
    };
    // A line is split at its first '=', so "b=x=y" gives key b with value "x=y". Key and value may
    // each be empty. In the case with the bare LF the only CR LF stands at the end, so everything
    // before it is one line with key a.
    const Case cases[] = {
        {"a=1\r\nb=x=y\r\n", {{"a", "1"}, {"b", "x=y"}}},
        {"a=1\r\nb=2", {{"a", "1"}}},                 // a last line without CR LF is not read
        {"a=1\r\nnone\r\nc=3\r\n", {{"a", "1"}}},     // a line without '=' ends the table
        {"a=1\nb=2\r\n", {{"a", "1\nb=2"}}},          // a bare LF does not end a line
        {"=empty key\r\nv=\r\n", {{"", "empty key"}, {"v", ""}}},
        {"", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LanguageTexts::Parse(c.data), c.expected) << c.data;
}

namespace {
// The least a document needs for this test: a class name. It exists only so that the price
// template has something to create.
class PlainDoc : public CDocument {
public:
    const char* GetRuntimeClassName() const override { return "PlainDoc"; }
};
}  // namespace

TEST_F(LanguageTest, FrameMenusFollowTheCurrentLanguage)
{
    CWinApp app("Quorin");
    CMDIFrameWnd frame;
    app.SetMainWnd(&frame);
    // AddDocTemplate takes over the template and returns a pointer to it, so price only refers to
    // it and is valid as long as app keeps it. The cast gives back the derived type that was
    // passed in.
    auto* price = static_cast<CMultiDocTemplate*>(app.AddDocTemplate(std::make_unique<CMultiDocTemplate>(
        res_ids::IDR_QUORINTYPE, [] { return std::make_unique<PlainDoc>(); }, [] { return new CMDIChildWnd; },
        [] { return new CView; })));
    EXPECT_EQ(price->GetDocString(CDocTemplate::filterExt), ".qrd");
    // The frame is given its default menu explicitly, and OnUpdateFrameMenu then puts the menu
    // that applies into the bar: the default one here, as no document window is open yet.
    frame.SetDefaultMenu(GetResourceModule()->LoadMenu(res_ids::IDR_MAINFRAME));
    frame.OnUpdateFrameMenu();
    // Reads the menu bar anew on every call, because its actions are replaced when the menu
    // changes; a list kept from earlier would show the old titles.
    auto titles = [&] {
        std::vector<std::string> out;
        for (QAction* action : frame.menuBar()->actions())
            out.push_back(action->text().toStdString());
        return out;
    };
    EXPECT_EQ(titles().front(), "&Bestand");

    // An empty path opens a new document rather than a file. Its window becomes the active one, so
    // the bar changes from the main menu to the price menu.
    ASSERT_NE(price->OpenDocumentFile({}), nullptr);
    EXPECT_EQ(titles()[1], "&Fondsen");

    ASSERT_TRUE(languages.UseEnglish());
    // The default menu still set is the Dutch one loaded before the switch, so the frame needs the
    // English one before its menu is updated.
    frame.SetDefaultMenu(GetResourceModule()->LoadMenu(res_ids::IDR_MAINFRAME));
    frame.OnUpdateFrameMenu();
    EXPECT_EQ(titles()[1], "&Stocks") << "the active price window shows the English price menu at once";

    app.CloseAllDocuments();
    // Qt deletes objects passed to deleteLater only when the event loop runs, and this test runs
    // none. Delivering the deferred deletions by hand lets closed windows really go before the bar
    // is read again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // With the last document closed the bar falls back to the default menu, which is by now the
    // English one.
    EXPECT_EQ(titles(), (std::vector<std::string>{"&File", "&View", "&Help"}));
}
