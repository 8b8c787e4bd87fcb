// The sector window's panes, driven offscreen on a document without a frame.
#include "sector_test_support.h"

#include "advice_dialog.h"
#include "advice_passes.h"
#include "callbacks.h"
#include "option_series.h"
#include "pf_doc.h"
#include "portfolio_storage.h"
#include "test_support.h"
#include "asr_grid_outline.h"
#include "asr_info_view.h"
#include "asr_key_figures.h"
#include "asr_outline.h"
#include "asr_prop_view.h"
#include "export_format.h"
#include "flex_grid.h"
#include "one_shot_scheduler.h"
#include "program_resources.h"
#include "sel_color.h"
#include "sector_advice.h"
#include "portfolio.h"
#include "sector_optimize.h"
#include "strategy_window_host.h"
#include "strings_sector_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>

#include <filesystem>
#include <fstream>

using namespace sector_testing;

namespace {

// Puts a property view on the document without a frame. A manual scheduler stands in for the
// view's timers, so each test decides when they fire, and the helpers address grid rows by their
// text because row numbers shift with every schema or system added.
class SectorWindowTest : public SectorDocTest {
protected:
    void SetUp() override
    {
        SectorDocTest::SetUp();
        SetResourceModule(&BuiltInResources());
        auto scheduler = std::make_unique<ZManualScheduler>();
        // The raw pointer is taken before the move, as the view owns the scheduler from then on.
        timers = scheduler.get();
        view.SetScheduler(std::move(scheduler));
        doc.AddView(&view);
        view.OnInitialUpdate();
    }
    // The document must drop the view before the fixture destroys it, or it would keep a pointer
    // to a dead view.
    void TearDown() override { doc.RemoveView(&view); }

    CvsFlexGrid& grid() { return *view.Grid(); }

    // The rows' column-0 names, or labels for leaves, as the outline lists them.
    std::vector<std::string> names()
    {
        std::vector<std::string> all;
        for (int row = 0; row < grid().GetRows(); ++row)
            all.push_back(grid().IsNode(row) ? grid().GetTextMatrix(row, 0) : grid().GetTextMatrix(row, 2));
        return all;
    }
    // Returns the first row at or after from whose column 0 or column 2 holds the name. A miss
    // fails the test and gives -1. Passing a parent's row as from finds a property of that parent
    // when the same label occurs under several nodes.
    int rowNamed(const std::string& name, int from = 0)
    {
        for (int row = from; row < grid().GetRows(); ++row)
            if (grid().GetTextMatrix(row, 0) == name || grid().GetTextMatrix(row, 2) == name)
                return row;
        ADD_FAILURE() << name;
        return -1;
    }
    // Returns the element stored in the document, not the local one, so fields set through it
    // count. The tests finish with the reference before adding another schema, since growing the
    // container may move its elements.
    ZStratSchema& addSchema(const std::string& name)
    {
        ZStratSchema schema;
        schema.name = name;
        doc.schemas.push_back(schema);
        return doc.schemas.back();
    }
    // Like addSchema, returns the stored element. The grid learns of it at the next Rebuild, which
    // the tests call themselves.
    ZAsrSystem& addSystem(const std::string& group, const std::string& name)
    {
        ZAsrSystem system;
        system.group = group;
        system.name = name;
        doc.systems.push_back(system);
        return doc.systems.back();
    }
    // Types text into the cell the way the grid's editor hands it over.
    bool edit(int row, int col, const std::string& text)
    {
        // Both checks come before the cell is written: the first judges the cell, the second the
        // text for that kind of row. When either refuses, AfterEdit is not reached and the
        // document keeps its value.
        if (!view.BeforeEdit(row, col))
            return false;
        std::string typed = text;
        if (!AcceptsEdit(view.RowKind(row), typed))
            return false;
        grid().SetTextMatrix(row, col, typed);
        view.AfterEdit(row, col);
        return true;
    }

    // Not owned: valid for as long as the view keeps the scheduler it was given.
    ZManualScheduler* timers = nullptr;
    ZAsrPropView view;
};

// The full list of names is compared, so a stray child row under one of the three branches would
// fail the test as well.
TEST_F(SectorWindowTest, ANewDocumentShowsTheThreeBranchesOnly)
{
    view.Rebuild();
    EXPECT_EQ(names(), (std::vector<std::string>{"Sectoren", "Strategieschema's", "Systemen"}));
    EXPECT_EQ(view.RowKind(0), ZAsrRowKind::SectorsRoot);
}

TEST_F(SectorWindowTest, TheWindowLetsGoOfItsDocumentWhenItCloses)
{
    // A closed document is deleted before its window: the window must not reach it again.
    doc.OnCloseDocument();
    EXPECT_EQ(view.Document(), nullptr);
    // Rebuild has to cope with a null document here; the call itself is the check.
    view.Rebuild();
}

TEST_F(SectorWindowTest, SchemasAreListedInByteOrderWithTheirProperties)
{
    addSchema("a");
    addSchema("B");
    view.Rebuild();
    const int b = rowNamed("B");
    // In byte order "B" (0x42) comes before "a" (0x61). An order that ignores case would turn them
    // round, and so would the order in which they were added.
    EXPECT_LT(b, rowNamed("a"));
    // Properties follow directly below their schema's node, with the label in column 2 and the
    // value in column 3. So b + 1 is the first property and b + 6 the sixth.
    EXPECT_EQ(grid().GetTextMatrix(b + 1, 2), "Beginstorting");
    EXPECT_EQ(grid().GetTextMatrix(b + 6, 2), "Periode");
    EXPECT_EQ(view.RowKind(b + 3), ZAsrRowKind::EditChoice);
    EXPECT_EQ(grid().GetTextMatrix(b + 3, 3), "Performance");
}

TEST_F(SectorWindowTest, PeriodTakesOnlyAWholeNumberWrittenAsItself)
{
    addSchema("S").period = 100;
    view.Rebuild();
    const int period = rowNamed("Periode");
    // Most of these would parse as a number but would not print back the same: "007" becomes 7 and
    // "-0" becomes 0. The others are empty, carry a letter, or exceed what a 32-bit integer holds
    // (99999999999 against 2147483647).
    for (const char* refused : {"007", " 7", "7 ", "+7", "", "-0", "7a", "99999999999"})
        EXPECT_FALSE(edit(period, 3, refused)) << refused;
    // None of the refused texts may have reached the schema, so the period is still the one set at
    // the start.
    EXPECT_EQ(doc.schemas[0].period, 100);
    EXPECT_TRUE(edit(rowNamed("Periode"), 3, "-7"));
    EXPECT_EQ(doc.schemas[0].period, -7);
    EXPECT_FALSE(view.BeforeEdit(rowNamed("Periode"), 2));  // only the value column
    EXPECT_FALSE(view.BeforeEdit(rowNamed("S"), 0));        // a schema's node
}

TEST_F(SectorWindowTest, RenamingASchemaToATakenNameNumbersIt)
{
    addSchema("S");
    addSchema("T");
    view.Rebuild();
    const auto rename = [&](const std::string& from, const std::string& to) {
        // The search for "Naam" starts at the schema's own node, so it finds that schema's name
        // row and not the one of a schema listed earlier.
        EXPECT_TRUE(edit(rowNamed("Naam", rowNamed(from)), 3, to));
    };
    // A schema's own present name counts as taken too, so entering "S" again yields "S (1)".
    rename("S", "S");
    EXPECT_EQ(doc.schemas[0].name, "S (1)");
    // "T" belongs to the second schema, so the first free number is 1.
    rename("S (1)", "T");
    EXPECT_EQ(doc.schemas[0].name, "T (1)");
    addSchema("U");
    view.Rebuild();
    // Now both "T" and "T (1)" are in use, which makes the third schema "T (2)".
    rename("U", "T");
    EXPECT_EQ(doc.schemas[2].name, "T (2)");
    // The renamed schema's node opens once the timer runs after the rebuild.
    ASSERT_TRUE(timers->IsPending(ZAsrPropView::kExpandSchemaTimer));
    timers->RunAll(5);
    EXPECT_TRUE(grid().IsNodeExpanded(rowNamed("T (2)")));
}

// Expansion is carried over a rebuild by walking down from the top. "G" and "one" lie under open
// parents and stay open. "S" was open as well, but its parent was closed at the time of the
// rebuild, so it comes back closed although the parent itself opens again.
TEST_F(SectorWindowTest, ExpandedNodesSurviveARebuildOnlyUnderExpandedParents)
{
    addSchema("S");
    addSystem("G", "one");
    view.Rebuild();
    grid().SetNodeExpanded(rowNamed("G"), true);
    grid().SetNodeExpanded(rowNamed("one"), true);
    grid().SetNodeExpanded(rowNamed("S"), true);
    grid().SetNodeExpanded(rowNamed("Strategieschema's"), false);  // S stays expanded under it
    view.Rebuild();
    EXPECT_TRUE(grid().IsNodeExpanded(rowNamed("G")));
    EXPECT_TRUE(grid().IsNodeExpanded(rowNamed("one")));
    EXPECT_FALSE(grid().IsNodeExpanded(rowNamed("S")));
    EXPECT_TRUE(grid().IsNodeExpanded(rowNamed("Strategieschema's")));  // level 0 always opens
}

// The group is a text held by each system, so renaming it means changing every system with that
// text. "H" sits between the two "G" systems to show that members need not be neighbours and that
// others are left alone.
TEST_F(SectorWindowTest, RenamingASystemGroupRenamesEverySystemOfIt)
{
    addSystem("G", "one");
    addSystem("H", "other");
    addSystem("G", "two");
    view.Rebuild();
    const int group = rowNamed("G");
    EXPECT_TRUE(view.BeforeEdit(group, 0));
    // A name with a leading space is refused, and the group keeps its name for the edit that
    // follows.
    EXPECT_FALSE(edit(group, 0, " K"));
    EXPECT_TRUE(edit(group, 0, "K"));
    EXPECT_EQ(doc.systems[0].group, "K");
    EXPECT_EQ(doc.systems[1].group, "H");
    EXPECT_EQ(doc.systems[2].group, "K");
}

TEST_F(SectorWindowTest, ASelectionWithinASecondOfARightPressIsIgnored)
{
    addSystem("G", "one");
    view.Rebuild();
    const int systems = rowNamed("Systemen");
    view.OnGridMouseDown(-1, 0, QPoint());  // outside the rows: no menu
    view.OnGridSelect(systems, 0);
    // The timer started by the press has not run, so the selection must not reach the document and
    // the kind keeps its initial 0.
    EXPECT_EQ(doc.selectionKind, 0);
    view.OnGridMouseDown(-1, 0, QPoint());
    timers->RunAll(5);  // the second has passed
    view.OnGridSelect(systems, 0);
    // Kind 3 stands for the systems branch itself; a group below it gives kind 4 together with the
    // group's name.
    EXPECT_EQ(doc.selectionKind, 3);
    view.OnGridSelect(rowNamed("G"), 0);
    EXPECT_EQ(doc.selectionKind, 4);
    EXPECT_EQ(doc.selectedGroup, "G");
}

// The menu is compared by command id, in order. Rows checked in full begin with the same four ids,
// and what follows depends on the kind of row.
TEST_F(SectorWindowTest, TheContextMenuOffersTheCommandsOfTheRow)
{
    addSchema("S");
    addSystem("G", "one");
    view.Rebuild();
    const auto ids = [&](int row) {
        std::vector<unsigned> all;
        for (const MenuNode& item : view.ContextMenu(row).children)
            all.push_back(item.id);
        return all;
    };
    const std::vector<unsigned> common{32932, 32934, 10138, 10153};
    EXPECT_EQ(ids(0), (std::vector<unsigned>{32932, 32934, 10138, 10153, 10140, 10151}));
    EXPECT_EQ(ids(rowNamed("Strategieschema's")), (std::vector<unsigned>{32932, 32934, 10138, 10153, 0, 10136}));
    const MenuNode schema = view.ContextMenu(rowNamed("S"));
    EXPECT_EQ(schema.children.back().id, 10137u);
    // The delete command carries the schema's name in its text, so the menu has to be built for
    // the row and not taken from a fixed resource alone.
    EXPECT_EQ(schema.children.back().text, "Verwijder S");
    EXPECT_EQ(ids(rowNamed("one")), (std::vector<unsigned>{32932, 32934, 10138, 10153, 0, 10147, 10150, 10152, 0,
                                                            10142, 10143, 0, 10144, 10145}));
    // Acts on the row of the latest ContextMenu call, here "one". With that move pending, the menu
    // of "Systemen" ends with 10146.
    view.OnMoveSystem();
    EXPECT_EQ(ids(rowNamed("Systemen")).back(), 10146u);
}

TEST_F(SectorWindowTest, AMovedSystemIsFoundByItselfAfterOthersCameAndWent)
{
    addSystem("G", "one");
    addSystem("G", "two");
    view.Rebuild();
    // Asking for the menu also tells the view which row the next command is about, so each command
    // in these tests is preceded by it.
    view.ContextMenu(rowNamed("two"));
    view.OnMoveSystem();
    // One system is added and one deleted between the move and the paste, so a position remembered
    // at the move cannot be relied on to find "two".
    doc.AddSystem(ZAsrSystem());
    doc.DeleteSystem(0);
    view.ContextMenu(rowNamed("Systemen"));
    view.OnPasteSystem();
    // Pasting on the branch itself gives the system the group "Systemen", as there is no group row
    // to take a name from.
    const ZAsrSystem* moved = doc.FindSystemByName("Systemen", "two");
    ASSERT_TRUE(moved);
    // Two systems at the start, one added and one deleted leave two; the move must neither add a
    // copy nor lose the original.
    EXPECT_EQ(doc.systems.size(), 2u);
    // The pending move is used up.
    view.ContextMenu(rowNamed("Systemen"));
    // A second paste has nothing left to move, and the system must still be where the first one
    // put it.
    view.OnPasteSystem();
    EXPECT_TRUE(doc.FindSystemByName("Systemen", "two"));
}

TEST_F(SectorWindowTest, EditingASystemChangesItInPlaceAndKeepsItsId)
{
    // The id is copied out, because the reference returned by addSchema is not meant to be kept.
    const GUID schema = addSchema("Kort").guid;
    ZStratInfo entry;
    entry.key = "Trend-A";
    entry.schemaGuid = schema;
    AddSector("Alpha", {}).AddStratInfo(entry);
    ZAsrSystem& system = addSystem("G", "S");
    system.portfolioFile = (quorin::testing::makeTempDir("asr-edit") / "s.pfd").string();
    const GUID id = system.id;
    view.Rebuild();
    view.ContextMenu(rowNamed("S"));
    // The driver has to exist before the command starts: the dialog opens and is answered inside
    // OnEditSystem, which returns only after it has closed.
    const ZDialogDriver driver([](ZDialog& dialog) {
        dialog.findChild<QLineEdit*>("ctl_1798")->setText("T");
        dialog.accept();
    });
    view.OnEditSystem();
    ASSERT_EQ(doc.systems.size(), 1u);
    EXPECT_EQ(doc.systems[0].name, "T");
    // One system with the same id shows that the edit changed the existing record; deleting it and
    // adding a new one would give another id.
    EXPECT_TRUE(doc.systems[0].id == id);
    EXPECT_NE(rowNamed("T"), -1);  // the grid shows the new name
}

// Unlike a move, a copy leaves the original in "G" and adds a third system. It takes the group of
// the row it is pasted on, gets an id of its own and keeps the settings, shown here by the
// threshold.
TEST_F(SectorWindowTest, ACopiedSystemIsANewSystemInTheTargetGroup)
{
    addSystem("G", "one").threshold = 0.5;
    addSystem("H", "other");
    view.Rebuild();
    view.ContextMenu(rowNamed("one"));
    view.OnCopySystem();
    view.ContextMenu(rowNamed("H"));
    view.OnPasteSystem();
    ASSERT_EQ(doc.systems.size(), 3u);
    const ZAsrSystem* copy = doc.FindSystemByName("H", "one");
    ASSERT_TRUE(copy);
    EXPECT_NE(copy->id, doc.systems[0].id);
    EXPECT_DOUBLE_EQ(copy->threshold, 0.5);
}

// The first schema takes the plain name, and the second finds it in use and gets " (1)". The
// second is also checked for the default values, so a numbered schema starts out with the same
// kind of contents.
TEST_F(SectorWindowTest, NewSchemasTakeTheFirstFreeName)
{
    view.OnAddSchema();
    view.OnAddSchema();
    ASSERT_EQ(doc.schemas.size(), 2u);
    EXPECT_EQ(doc.schemas[0].name, "Nieuw strategieschema");
    EXPECT_EQ(doc.schemas[1].name, "Nieuw strategieschema (1)");
    EXPECT_EQ(doc.schemas[1].initialDeposit, 10000);
    EXPECT_DOUBLE_EQ(doc.schemas[1].maxTransaction, 1000.0);
}

// The text names a sector, optionally followed by a comma and a group. An empty text is accepted
// and gives 0, while an unknown sector, or an unknown group in a known sector, gives -1.
TEST_F(SectorWindowTest, TheScriptsOptimiseEntryFindsSectorsAndRefusesOthers)
{
    AddFlatStock("A", 1000);
    AddSector("Bank", {"A"});
    view.Rebuild();
    EXPECT_EQ(view.RunScriptOptimize(""), 0);
    EXPECT_EQ(view.RunScriptOptimize("Bank"), 0);
    EXPECT_EQ(view.RunScriptOptimize("Elsewhere"), -1);
    EXPECT_EQ(view.RunScriptOptimize("Bank,NoGroup"), -1);
}

TEST_F(SectorWindowTest, BatchOptimisationTakesOlderEntriesOldestAndLowestFirst)
{
    AddFlatStock("A", 1000);
    AddFlatStock("B", 2000);
    ZSector& bank = AddSector("Bank", {"A", "B"});
    doc.ComputeAllIndexes();
    const std::int32_t cutOff = SectorCutOff(doc, "Bank");
    // Dates are plain integers here. A cut-off of this size keeps cutOff - 2 far from 0, the date
    // that marks an entry never optimised, so the entries below cannot be mistaken for one.
    ASSERT_GT(cutOff, 20000000);
    const auto entry = [&](const std::string& name, std::int32_t date, std::int32_t value) {
        ZStratInfo info;
        info.name = name;
        info.secondName = "G";
        info.key = "SA";
        info.date = date;
        info.value = value;
        bank.AddStratInfo(info);
    };
    // Batch order is by date first and by value second. "older" leads with cutOff - 2 although its
    // value 10 is the highest, then "lower" (3) precedes "higher" (5) on the same date. "atCutOff"
    // is not older than the cut-off and "never" has date 0, so both stay out.
    entry("atCutOff", cutOff, 1);
    entry("higher", cutOff - 1, 5);
    entry("lower", cutOff - 1, 3);
    entry("never", 0, 0);
    entry("older", cutOff - 2, 10);
    view.Rebuild();
    // Hides the fixture's names(): this one lists the entries that optimising from the given row
    // would take, in the order they would run.
    const auto names = [&](int row) {
        std::vector<std::string> all;
        for (int r : view.OptimizeGridRows(row))
            all.push_back(grid().GetTextMatrix(r, 0));
        return all;
    };
    const std::vector<std::string> batch{"older", "lower", "higher"};
    // The strategies node, the group and the sectors root all lead to the same entries, so the
    // batch must not depend on the level it is started from.
    EXPECT_EQ(names(rowNamed("Strategieën")), batch);
    EXPECT_EQ(names(rowNamed("G")), batch);
    EXPECT_EQ(names(0), batch);
    EXPECT_EQ(names(rowNamed("never")), (std::vector<std::string>{"never"}));  // one entry goes whatever its date

    // "Herberekening" takes every optimised entry, also at the cut-off, in grid order.
    const std::vector<std::string> all{"atCutOff", "higher", "lower", "older"};
    // Grid order here is by name, so it differs from the batch order above. "never" is left out
    // because it has no result to recalculate.
    for (int row : {rowNamed("Strategieën"), rowNamed("G"), 0}) {
        std::vector<std::string> recalculated;
        for (int r : view.RecalculateGridRows(row))
            recalculated.push_back(grid().GetTextMatrix(r, 0));
        EXPECT_EQ(recalculated, all) << row;
    }
}

// Records the portfolio windows the commands open.
class RecordingWindowHost : public ZStrategyWindowHost {
public:
    // Installing returns the host that was there before, which the destructor puts back so that
    // later tests do not call a dead object.
    RecordingWindowHost() : m_previous(SetStrategyWindowHost(this)) {}
    ~RecordingWindowHost() override { SetStrategyWindowHost(m_previous); }
    bool CanShowPortfolio() const override { return true; }
    void ShowPortfolio(CQuorinDoc*, const ZPortfolio& portfolio, const std::string& title) override
    {
        titles.push_back(title);
        // The count is read during the call, since the portfolio comes by reference and is not
        // kept. A portfolio without a transaction list counts as 0.
        transactions.push_back(portfolio.transactions ? portfolio.transactions->GetCount() : 0);
    }
    std::vector<std::string> titles;
    std::vector<int> transactions;

private:
    ZStrategyWindowHost* m_previous;
};

TEST_F(SectorWindowTest, TheComputedPortfolioOpensAfreshAndTheGraphLetsGoOfTheOldOne)
{
    RecordingWindowHost windows;
    const GUID schema = addSchema("S").guid;
    addSystem("G", "Rotatie").schemaId = schema;
    view.Rebuild();
    const int systemRow = rowNamed("Rotatie");

    // Picks the system for all the commands below; the later calls rely on the view still
    // remembering it.
    view.ContextMenu(systemRow);
    // Drops messages from the setup, so the comparison sees just those of the command.
    capture.clear();
    view.OnShowComputedPortfolio();  // no sectors yet
    EXPECT_EQ(capture.texts(), (std::vector<std::string>{"Er zijn geen sectoren."}));
    EXPECT_TRUE(windows.titles.empty());

    AddFlatStock("A", 1000);
    AddSector("Bank", {"A"});
    doc.ComputeAllIndexes();
    view.ShowSystemGraph("G", "Rotatie", 1, 1);
    // Without a graph that is really on, the check for null after the run would prove nothing.
    ASSERT_NE(doc.systemGraph, nullptr);
    // The row below the system's node carries the check box in column 1 that belongs to this
    // graph.
    ASSERT_TRUE(grid().GetCellChecked(systemRow + 1, 1));
    capture.clear();
    view.OnShowComputedPortfolio();
    EXPECT_TRUE(capture.texts().empty()) << capture.texts().front();
    // The run replaced the portfolio the graph drew: the graph is off, not left pointing at it.
    EXPECT_EQ(doc.systemGraph, nullptr);
    EXPECT_FALSE(grid().GetCellChecked(systemRow + 1, 1));
    EXPECT_EQ(windows.titles, (std::vector<std::string>{"G - Rotatie"}));
    EXPECT_GE(windows.transactions.at(0), 1);  // at least the schema's deposit

    // The row is still remembered but its system is gone, so the command must report that instead
    // of using a stale record.
    doc.systems.clear();
    view.OnShowComputedPortfolio();
    EXPECT_EQ(capture.texts(), (std::vector<std::string>{"Kan systeem niet vinden."}));
}

// A row stands for all systems below it. A bare file name is resolved through AsrPortfolioPath
// while an absolute path stays as it is. "b" and "c" name the same file, so "Systemen" lists it
// once; a system without a file, or a row outside the systems, gives an empty list.
TEST_F(SectorWindowTest, MissingValuesTakeThePortfolioFilesOfTheSystemsBelowTheRow)
{
    addSystem("G", "a").portfolioFile = "a.pfd";
    addSystem("G", "b").portfolioFile = "/data/b.pfd";
    addSystem("G", "none");
    addSystem("H", "c").portfolioFile = "/data/b.pfd";
    view.Rebuild();
    const std::string a = AsrPortfolioPath("a.pfd");
    const struct {
        int row;
        std::vector<std::string> files;
    } cases[] = {
        {rowNamed("Systemen"), {a, "/data/b.pfd"}},
        {rowNamed("H"), {"/data/b.pfd"}},
        {rowNamed("a"), {a}},
        {rowNamed("none"), {}},
        {0, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(view.MissingValuesFiles(c.row), c.files) << c.row;
}

TEST_F(SectorWindowTest, InformationCommandsOnOneRowNeedExactlyOneSelected)
{
    AddFlatStock("A", 1000);
    ZSector& bank = AddSector("Bank", {"A"});
    for (const char* name : {"e1", "e2"}) {
        ZStratInfo info;
        info.name = name;
        info.secondName = "G";
        info.key = std::string("K") + name;
        bank.AddStratInfo(info);
    }
    ZAsrInfoView info;
    // A second view on the same document: it receives the updates sent below and must be removed
    // again before it goes out of scope.
    doc.AddView(&info);
    info.OnInitialUpdate();
    view.Rebuild();
    doc.UpdateAllViews(nullptr, kHintSectorChanged);
    CvsFlexGrid& rows = *info.Grid();
    // One header row and the two entries.
    ASSERT_EQ(rows.GetRows(), 3);
    const auto enabled = [&](unsigned id) { return info.QueryCommandUI(id).IsEnabled(); };

    rows.selectAll();
    // Signals can be shown for several rows together, whereas properties and portfolio ask for a
    // single one, so selecting all disables those two.
    EXPECT_TRUE(enabled(res_ids::ID_ASR_INFO_SIGNALS));
    EXPECT_FALSE(enabled(res_ids::ID_ASR_INFO_PROPERTIES));
    EXPECT_FALSE(enabled(res_ids::ID_ASR_INFO_PORTFOLIO));
    EXPECT_FALSE(enabled(res_ids::ID_ASR_INFO_KEY_FIGURES));  // a system-mode command

    // Row 2 is the second entry, "e2", as row 0 is the header.
    rows.Select(2, 0);
    EXPECT_TRUE(enabled(res_ids::ID_ASR_INFO_PROPERTIES));
    EXPECT_TRUE(enabled(res_ids::ID_ASR_INFO_PORTFOLIO));
    // "Eigenschappen" opens the property grid down to the row's entry.
    const int entry = rowNamed("e2");
    // The entry's parents are still closed, so a shown row afterwards can only come from the
    // command.
    EXPECT_FALSE(grid().IsRowShown(entry));
    info.OnProperties();
    EXPECT_TRUE(grid().IsRowShown(entry));
    doc.RemoveView(&info);
}

TEST_F(SectorWindowTest, TheScriptsAdviceEntryNeedsGroupSystemAndFile)
{
    // The system has no portfolio file, so even the well-formed request at the end has nothing to
    // advise on.
    addSystem("G", "S");
    view.Rebuild();
    // The form is group|system,file. The first four lack a part; the last two are complete but
    // name a system or a group that does not exist.
    for (const char* malformed : {"", "G", "G|S", "G|S,", "G|T,advice.txt", "H|S,advice.txt"})
        EXPECT_EQ(view.RunScriptAdvice(malformed), -1) << malformed;
    EXPECT_EQ(view.RunScriptAdvice("G|S,advice.txt"), 0);  // no portfolio file: nothing written
    EXPECT_FALSE(std::filesystem::exists("advice.txt"));
}

TEST(AdvicePasses, RowsShowOptionsAmountsAndTheFileItsHeader)
{
    ZTransaction call;
    call.stock = "KPN";
    call.action = kOpenBuy;
    call.isCall = 1;
    call.expiry.Set(2004, 3, 19, false);
    call.strike = 2500;
    // The stock is padded to 13 characters, then come c for a call, the Dutch month and year, and
    // the strike in hundredths padded to six: 2500 becomes "25.00 ".
    EXPECT_EQ(ZAdvicePasses::FondsText(call), "KPN          cMRT2004-25.00 ");
    ZTransaction shares;
    shares.stock = "KPN";
    shares.action = kBuyStock;
    shares.amount = 10;
    EXPECT_EQ(ZAdvicePasses::FondsText(shares), "KPN");
    EXPECT_EQ(ZAdvicePasses::AmountText(shares), "10");
    shares.fraction = 50000000;
    // The fraction counts in hundred-millionths of a share, so 50000000 adds 0.5 to the whole
    // amount of 10.
    EXPECT_EQ(ZAdvicePasses::AmountText(shares), "10.5");

    std::tm at{};
    // Single digits show that hour, minute and second are each padded to two places.
    at.tm_hour = 9;
    at.tm_min = 5;
    at.tm_sec = 7;
    EXPECT_EQ(ZAdvicePasses::AdviceFileText("a.pfd", at, {{"KPN", "BuyStock", "10", "1.00", "0.50"}}),
              "Quorin advies voor a.pfd op 09:05:07\n\nFonds, Actie, Aantal, Koers, Kosten\n"
              "KPN, BuyStock, 10, 1.00, 0.50\n");
}

// A deposit on the working date leaves the portfolio free, and adding a stock purchase on that
// same date blocks it. The check therefore looks at the kind of transaction as well as its date.
TEST_F(SectorWindowTest, AdviceIsBlockedByTradesOnTheWorkingDateNotByCash)
{
    const ZDate working = MakeDate(2026, 12, 17);
    ZPortfolio portfolio(&prices);
    portfolio.AddTransaction(new ZTransaction(working, kDeposit, 1000000));
    EXPECT_FALSE(ZAdvicePasses::IsBlocked(portfolio, working));
    AddFlatStock("A", 1000);
    portfolio.AddTransaction(new ZTransaction(working, kBuyStock, 1, prices.FindStock("A"), 0, ZDate(), 0, 1000));
    EXPECT_TRUE(ZAdvicePasses::IsBlocked(portfolio, working));
}

TEST_F(SectorWindowTest, ApplyingAdviceTouchesOnlyPortfolioFiles)
{
    addSystem("G", "S").portfolioFile = "/tmp/not-a-portfolio.txt";
    doc.systems[0].automatic = 1;
    ZCBSectorAdvice provider(doc, 0);
    ZAdvicePasses passes(provider, MakeDate(2026, 12, 17), {});
    // Picks the rows whose system has automatic set to 1, here the only one.
    const std::vector<int> rows = passes.RowsOfMode(1);
    const ZAdvicePasses::Check check = passes.CheckRows(rows);
    EXPECT_EQ(check.refused, (std::vector<std::string>{"/tmp/not-a-portfolio.txt"}));
    // Apply gets the same rows but honours the check: the refused file yields no result.
    EXPECT_TRUE(passes.Apply(rows, check).empty());
}

TEST_F(SectorWindowTest, TheAdviceDialogRefusesAPortfolioThatTradedOnTheWorkingDate)
{
    const ZDate working = MakeDate(2026, 12, 17);
    AddFlatStock("A", 1000);
    const auto folder = quorin::testing::makeTempDir("advice-dialog");
    // Writes a portfolio that always holds a deposit on the working date. A stock purchase comes
    // on top only for kBuyStock, so the two files differ in exactly the transaction that should
    // block.
    const auto write = [&](const std::string& name, int action) {
        ZPortfolio portfolio(&prices);
        portfolio.AddTransaction(new ZTransaction(working, kDeposit, 1000000));
        if (action == kBuyStock)
            portfolio.AddTransaction(new ZTransaction(working, kBuyStock, 1, prices.FindStock("A"), 0, ZDate(), 0, 1000));
        const std::string path = (folder / name).string();
        EXPECT_TRUE(ZPortfolioFile(portfolio).Save(path, ZPortfolioFile::Backup::None));
        return path;
    };
    const GUID schema = addSchema("S").guid;
    addSystem("G", "traded").portfolioFile = write("traded.pfd", kBuyStock);
    addSystem("G", "deposited").portfolioFile = write("deposited.pfd", kDeposit);
    // Done after both systems are stored, so the references point at the final elements.
    for (ZAsrSystem& system : doc.systems)
        system.schemaId = schema;
    ZCBSectorAdvice provider(doc, 0);
    capture.clear();
    ZAdvice dialog(provider, working, {}, nullptr);  // opens on the first portfolio by name: deposited
    EXPECT_TRUE(capture.texts().empty()) << capture.texts().front();
    // Index 1 is "traded", as the list is by name and not in the order the systems were added. The
    // message must come from this change, because opening on "deposited" gave none.
    dialog.findChild<QComboBox*>("ctl_1828")->setCurrentIndex(1);
    ASSERT_EQ(capture.texts().size(), 1u) << capture.texts().back();
    EXPECT_EQ(capture.texts()[0], "Deze portefeuille bevat al transacties met de huidige werkdatum");
    EXPECT_EQ(dialog.AdviceGrid()->GetRows(), 1);  // the header alone
}

// Rows of portfolio files, each advised to sell what the advice holds.
class FixedAdvice : public ZCBAdvice {
public:
    // The files set the number of rows; sell and opens are public so that a test can fill them in
    // before the advice is asked for.
    FixedAdvice(CQuorinDoc* prices, std::vector<std::string> files) : m_prices(prices), m_files(std::move(files)) {}
    CQuorinDoc* GetDocument() override { return m_prices; }
    int GetCount() override { return static_cast<int>(m_files.size()); }
    void Reset() override { m_cursor = 0; }
    void Next() override { ++m_cursor; }
    int GetCursor() override { return m_cursor; }
    void SetCursor(int row) override { m_cursor = row; }
    int IsAutomatic() override { return 1; }
    // Reads the row under the cursor; at() throws if the cursor has been moved past the last file.
    std::string GetPortfolioFile() override { return m_files.at(static_cast<std::size_t>(m_cursor)); }
    void ComputeAdvice(ZList<ZTransaction>* closeList, ZList<ZTransaction>* openList, ZPortfolio*) override
    {
        // Each call hands out new copies, so every row has transactions of its own and the models
        // here can be used again.
        closeList->Add(new ZTransaction(sell));
        for (const ZTransaction& t : opens)
            openList->Add(new ZTransaction(t));
    }

    ZTransaction sell;
    std::vector<ZTransaction> opens;

private:
    CQuorinDoc* m_prices;
    std::vector<std::string> m_files;
    int m_cursor = 0;
};

// Binary mode keeps line ends as they are, so equal strings mean equal files. A file that cannot
// be opened gives an empty string.
std::string FileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Counts the transactions with this action; the comparison adds 1 for a match and 0 otherwise.
int CountOf(const ZPortfolio& portfolio, int action)
{
    int count = 0;
    ZListIter<ZTransaction> it(portfolio.transactions.get());
    for (const ZTransaction* t = it.First(); t; t = it.Next())
        count += t->action == action;
    return count;
}

TEST_F(SectorWindowTest, ExecutedAdviceGoesIntoAnOpenWindowUnsavedAndIntoAClosedFileWithItsBackup)
{
    const ZDate working = ZCalendar::Today();
    const ZStock* a = AddFlatStock("A", 1000);
    const auto folder = quorin::testing::makeTempDir("advice-execute");
    std::vector<std::string> files;
    for (const char* name : {"closed.pfd", "open.pfd"}) {
        ZPortfolio portfolio(&prices);
        portfolio.AddTransaction(new ZTransaction(MakeDate(2026, 11, 2), kDeposit, 1000000));
        // Both portfolios hold ten shares, which is exactly what the advised sale below closes.
        // The dates lie before those of later transactions in this test.
        portfolio.AddTransaction(new ZTransaction(MakeDate(2026, 11, 16), kBuyStock, 10, a, 0, ZDate(), 0, 1000));
        files.push_back((folder / name).string());
        ASSERT_TRUE(ZPortfolioFile(portfolio).Save(files.back(), ZPortfolioFile::Backup::None));
    }
    CPfDoc open;
    ASSERT_TRUE(open.OnOpenDocument(files[1]));
    open.SetPathName(files[1]);
    // This interest exists in the open window alone. If executing reloaded the file, it would be
    // lost.
    open.Engine()->AddTransaction(new ZTransaction(MakeDate(2026, 12, 1), kInterest, 500));  // not saved yet
    open.SetModifiedFlag(true);
    // Kept for its address, to tell later whether the window still uses the same portfolio object.
    const ZPortfolio* engine = open.Engine();
    // Taken after the unsaved change, as the reference for what is on disk before the advice is
    // executed.
    const std::string openBytes = FileBytes(files[1]);

    FixedAdvice provider(&prices, files);
    provider.sell = ZTransaction(working, kSellStock, 10, a, 0, ZDate(), 0, 1000);
    capture.clear();
    // The list names the open documents, by which the dialog can tell a file shown in a window
    // from one that is closed.
    ZAdvice dialog(provider, working, {&open}, nullptr);  // no "Advies" rows: it opens on "Automatisch"
    CvsFlexGrid& overview = *dialog.OverviewGrid();
    // A header and one position: "A" is the only stock held.
    ASSERT_EQ(overview.GetRows(), 2);
    EXPECT_EQ(overview.GetTextMatrix(1, 0), "A");
    EXPECT_EQ(overview.GetCellForeColor(1, 0), QColor(255, 0, 0)) << "the advice sells this position";
    EXPECT_FALSE(dialog.findChild<QLabel*>("ctl_1832")->text().isEmpty());

    dialog.OnExecute();
    EXPECT_EQ(open.Engine(), engine) << "the window keeps its document";
    EXPECT_TRUE(open.IsModified());
    EXPECT_EQ(CountOf(*open.Engine(), kSellStock), 1);
    EXPECT_EQ(CountOf(*open.Engine(), kInterest), 1) << "the unsaved change stays";
    EXPECT_EQ(FileBytes(files[1]), openBytes) << "the open file waits for its window's save";
    ZPortfolio closed(&prices);
    // Read back from disk, as a closed portfolio has no window to hold the change.
    ZPortfolioFile(closed).Load(files[0], true);
    EXPECT_EQ(CountOf(closed, kSellStock), 1);
    EXPECT_TRUE(std::filesystem::exists(files[0] + ".backup"));
}

TEST_F(SectorWindowTest, TheCheckListsEachUnpricedOptionOnceAndNotesABlockedPortfolio)
{
    const ZDate working = ZCalendar::Today();
    ZStock* a = AddFlatStock("A", 1000);
    const auto priced = new ZOptionSeries(MakeDate(2027, 3, 19), 1000);
    // A price on the working date is what makes this call count as priced; the series with strike
    // 1100 is never added.
    priced->SetPriceAt(working, 120);
    a->calls->Add(priced);
    const auto folder = quorin::testing::makeTempDir("advice-check");
    std::vector<std::string> files;
    for (const char* name : {"free.pfd", "traded.pfd"}) {
        ZPortfolio portfolio(&prices);
        portfolio.AddTransaction(new ZTransaction(MakeDate(2026, 11, 2), kDeposit, 1000000));
        // A put held without a price today.
        portfolio.AddTransaction(new ZTransaction(MakeDate(2026, 11, 16), kOpenBuy, 1, a, 0, MakeDate(2027, 3, 19), 900, 50));
        // Only the second file trades on the working date, which makes row 1 the blocked one.
        if (std::string(name) == "traded.pfd")
            portfolio.AddTransaction(new ZTransaction(working, kBuyStock, 1, a, 0, ZDate(), 0, 1000));
        files.push_back((folder / name).string());
        ASSERT_TRUE(ZPortfolioFile(portfolio).Save(files.back(), ZPortfolioFile::Backup::None));
    }
    FixedAdvice provider(&prices, files);
    provider.sell = ZTransaction(working, kSellStock, 1, a, 0, ZDate(), 0, 1000);
    provider.opens = {ZTransaction(working, kOpenBuy, 1, a, 1, MakeDate(2027, 3, 19), 1000, 120),   // priced
                      ZTransaction(working, kOpenSell, 1, a, 1, MakeDate(2027, 3, 19), 1100, 80)};  // not
    ZAdvicePasses passes(provider, working, {});
    // A blocked portfolio sets anyBlocked but does not stop the check, so the remaining rows are
    // still examined.
    const ZAdvicePasses::Check check = passes.CheckRows({0, 1});
    EXPECT_FALSE(check.stopped);
    EXPECT_TRUE(check.anyBlocked);
    std::vector<std::string> missing;
    ZListIter<ZTransaction> it(check.missingPrices.get());
    for (const ZTransaction* t = it.First(); t; t = it.Next())
        missing.push_back(ZAdvicePasses::FondsText(*t));
    // Both portfolios hold the put with strike 900, yet it appears once. The advised call with
    // strike 1000 has a price and is absent, while the one with strike 1100 has none and is
    // listed.
    EXPECT_EQ(missing, (std::vector<std::string>{"A            pMRT2027-9.00  ", "A            cMRT2027-11.00 "}));
    EXPECT_EQ(ZList<ZTransaction>::CountOf(check.advice[1].close.get()), 0) << "no advice for a portfolio that traded today";

    // Only the free portfolio changes; the traded one stays as it was.
    const std::string tradedBytes = FileBytes(files[1]);
    const std::vector<ZPortfolioRewrite> results = passes.Apply({0, 1}, check);
    // There is one result for each row, in the order given, also for the portfolio that is left
    // alone.
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0].outcome, ZPortfolioRewrite::Outcome::Written);
    EXPECT_EQ(results[1].outcome, ZPortfolioRewrite::Outcome::Unchanged);
    EXPECT_EQ(FileBytes(files[1]), tradedBytes);
}

TEST_F(SectorWindowTest, KeyFiguresOfAPortfolioWithNothingInvestedStayDefined)
{
    // No transactions at all, so both the value and the amount invested are zero.
    ZPortfolio empty(&prices);
    const ZAsrKeyFigures figures = ComputeKeyFigures(empty, MakeDate(2026, 12, 17), 5);
    EXPECT_EQ(figures.value, "0.00");
    EXPECT_EQ(figures.returnPct, "");       // no division by nothing invested
    EXPECT_EQ(figures.dayReturn, "100.00");  // a start value of 0 counts as doubling
}

TEST_F(SectorWindowTest, GridAndInformationSwitchLanguageWhileOpen)
{
    AddFlatStock("A", 1000);
    AddSector("Bank", {"A"});
    addSystem("G", "S");
    ZAsrInfoView info;
    doc.AddView(&info);
    info.OnInitialUpdate();
    view.Rebuild();
    // Kind 3 is the systems branch; the hint makes the information view follow it into system
    // mode, whose texts are checked below.
    doc.selectionKind = 3;
    doc.UpdateAllViews(nullptr, kHintSelection);
    ASSERT_EQ(info.GetMode(), ZAsrInfoView::kSystemMode);
    LanguageResources languages;
    ASSERT_TRUE(languages.UseEnglish()) << languages.LastError();
    // The language change arrives as posted events. No event loop runs in the test, so they are
    // delivered by hand before the texts are read.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    EXPECT_EQ(grid().GetTextMatrix(0, 0), "Sectors");
    EXPECT_EQ(info.Grid()->GetTextMatrix(0, 1), "Name");
    EXPECT_EQ(info.Grid()->GetTextMatrix(1, 3), "Computed");
    EXPECT_EQ(info.findChild<QCheckBox*>("ctl_1823")->text(), "&Follow selection");
    // Switching back tests the return trip and also leaves Dutch in place for the tests that
    // compare Dutch texts.
    languages.UseDutch();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    EXPECT_EQ(grid().GetTextMatrix(0, 0), "Sectoren");
    EXPECT_EQ(info.Grid()->GetTextMatrix(1, 3), "Berekend");
    doc.RemoveView(&info);
}

TEST(SelColor, SwatchesRunThroughThePaletteAndOnePressTellsOnce)
{
    // The corners and single steps pin down the palette. A COLORREF keeps red in its low byte and
    // blue in its third, so one column to the right adds blue and two rows down gives red. The
    // first swatch is 0x010101 and not pure black.
    EXPECT_EQ(ZSelColor::SwatchColour(0, 0), 0x010101u);
    EXPECT_EQ(ZSelColor::SwatchColour(0, 1), 0x550000u);
    EXPECT_EQ(ZSelColor::SwatchColour(2, 0), 0x000055u);
    EXPECT_EQ(ZSelColor::SwatchColour(7, 7), 0xFFFFFFu);
    // Near the edge the corner is pulled back to leave 140 pixels: 1920 - 140 = 1780 and 1080 -
    // 140 = 940. A point with enough room stays where it is.
    EXPECT_EQ(ZSelColor::PlaceOnScreen({1900, 1000}, {1920, 1080}), QPoint(1780, 940));
    EXPECT_EQ(ZSelColor::PlaceOnScreen({10, 20}, {1920, 1080}), QPoint(10, 20));

    ZSelColor picker(nullptr);
    QSignalSpy picked(&picker, &ZSelColor::Picked);
    picker.ShowAt({10, 10});
    picker.OnGridSelect(0, 1);
    // Closing after a choice must not tell a second time, so the count stays at 1.
    picker.close();
    ASSERT_EQ(picked.count(), 1);
    EXPECT_TRUE(picked[0][0].toBool());
    EXPECT_EQ(picked[0][1].value<COLORREF>(), 0x550000u);

    ZSelColor dismissed(nullptr);
    QSignalSpy nothing(&dismissed, &ZSelColor::Picked);
    dismissed.ShowAt({10, 10});
    dismissed.close();
    // Closing without a choice does tell, once, with false as its first argument, so a listener
    // learns that the picker is gone.
    ASSERT_EQ(nothing.count(), 1);
    EXPECT_FALSE(nothing[0][0].toBool());
}

TEST(AsrInfoExport, NumbersTakeTheDecimalSignAndTheHeaderComesFirst)
{
    ZExportFormat format;
    format.fieldSeparator = ';';
    format.decimalChar = ',';
    // The decimal sign changes in "12.50" alone, and the semicolon keeps the comma in "12,50" from
    // reading as a new field. Every row, the last one too, ends with a line break.
    EXPECT_EQ(ZAsrInfoView::ExportText({{"Type", "Waarde"}, {"G", "12.50"}}, format), "Type;Waarde\nG;12,50\n");
}

}  // namespace
