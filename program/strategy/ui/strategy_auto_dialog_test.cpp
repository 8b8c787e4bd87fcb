// The engine's headers first: Qt's keyword macros would clash with them.
#include "overview_test_support.h"

#include "auto_file.h"
#include "strategy_auto_dialog.h"
#include "totals.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QMenu>

namespace {

using Cells = std::vector<std::string>;

// Opens the window on a chosen stock and reads strategy.aut back independently of the window, so
// that tests can compare what was really written.
class AutoOverview : public OverviewTest {
protected:
    std::unique_ptr<ZStrategyAuto> Open(const char* stock)
    {
        // The stock must be selected before the window exists, because the constructor already
        // compares it with the file. The alerts are cleared in between, so what a test sees comes
        // from the window alone.
        EXPECT_EQ(strategy->SelectStock(stock, ZDate()), 0);
        alerts.clear();
        return std::make_unique<ZStrategyAuto>(*strategy, nullptr);
    }
    AutoState Reread() const
    {
        AutoState state;
        // The 2 is the number of parameters: this strategy has no money parameters, so its grids
        // have three columns, the result and two values.
        EXPECT_EQ(ReadAutoFile(DataFile("strategy.aut").string(), "Gemiddelden aandelen-A", "alfa", 2, &state),
                  AutoFile::Usable);
        return state;
    }
};

TEST_F(AutoOverview, FixtureFillsTheBoundsAndTheKeptRows)
{
    UseFixture("strategy.aut");
    const auto window = Open("alfa");
    const CvsFlexGrid& grid = *window->Grid();
    EXPECT_TRUE(alerts.texts().empty());
    EXPECT_EQ(window->windowTitle(),
              "Overzicht voortgang automatische optimalisatie   Gemiddelden aandelen-A   alfa   Ronde 5");
    // An ASSERT, as the row comparisons below make no sense on a grid of another size.
    ASSERT_EQ(grid.GetRows(), ZStrategyAuto::kRowCount);
    EXPECT_EQ(RowTexts(grid, 0), (Cells{"Waarde", "Kort gemiddelde", "Lang gemiddelde"}));
    EXPECT_EQ(RowTexts(grid, 1), (Cells{"Minimum", "2", "5"}));
    EXPECT_EQ(RowTexts(grid, 2), (Cells{"Maximum", "50", "200"}));
    // Row 3 separates the bounds from the results and stays blank; row 6 is the first result row
    // the fixture does not fill.
    EXPECT_EQ(RowTexts(grid, 3), (Cells{"", "", ""}));
    EXPECT_EQ(RowTexts(grid, 4), (Cells{"130", "12", "45"}));
    EXPECT_EQ(RowTexts(grid, 5), (Cells{"110", "8", "60"}));
    EXPECT_EQ(RowTexts(grid, 6), (Cells{"", "", ""}));
}

// Three ways to be refused: an intact file for another stock, a file short of its last three
// bytes, and no file at all. Each must give one message, an empty grid and a Save that touches
// nothing on disk.
TEST_F(AutoOverview, RefusedFilesShowTheReasonAnEmptyGridAndAreNeverWritten)
{
    const auto path = UseFixture("strategy.aut");
    const std::string fixture = readBytes(path);
    struct Case {
        const char* stock;
        std::string bytes;  // empty: no file
        std::string message;
    } const cases[] = {
        {"Bravo", fixture, "Bestand betreft alfa, maar dit is niet de selectie in de dialog box"},
        {"alfa", fixture.substr(0, fixture.size() - 3), path.string() + " is beschadigd en wordt niet getoond."},
        {"alfa", "", path.string() + " kan niet worden geopend"},
    };
    for (const Case& c : cases) {
        // Removes what the previous case left, so that the case without bytes really starts
        // without a file.
        std::filesystem::remove(path);
        if (!c.bytes.empty())
            writeBytes(path, c.bytes);
        const auto window = Open(c.stock);
        EXPECT_EQ(alerts.texts(), Cells{c.message});
        EXPECT_EQ(window->Grid()->GetCols(), 0) << c.message;
        alerts.clear();
        EXPECT_FALSE(window->Save());
        EXPECT_EQ(alerts.texts(), Cells{"Er zijn geen berekeningen!!"});
        // A missing file reads as an empty string here, equal to the empty bytes of its case, so
        // one comparison also proves that Save did not create the file.
        EXPECT_EQ(std::filesystem::exists(path) ? readBytes(path) : std::string(), c.bytes) << c.message;
        // Save must give up before it reaches the backup step.
        EXPECT_FALSE(std::filesystem::exists(path.string() + ".backup"));
    }
}

TEST_F(AutoOverview, SaveKeepsTheRowsUpToTheFirstEmptyOneAndRaisesTheRoundToThem)
{
    const auto path = UseFixture("strategy.aut");
    {
        const auto window = Open("alfa");
        // Leaves row 6 empty on purpose: rows 7 and 8 lie beyond the gap and must not be saved.
        for (int row : {7, 8})
            for (int col = 0; col < 3; ++col)
                window->Grid()->SetTextMatrix(row, col, "9");
        // Row 1, column 2 is the lower bound of the second parameter, which is the third number in
        // the saved bounds.
        window->Grid()->SetTextMatrix(1, 2, "-5");
        EXPECT_TRUE(window->Save());
        const AutoState state = Reread();
        // Two kept rows do not lower round 5.
        EXPECT_EQ(state.round, 5);
        EXPECT_EQ(state.bounds, (std::vector<std::int32_t>{2, 50, -5, 200}));
        EXPECT_EQ(state.rows, (std::vector<std::vector<std::int32_t>>{{130, 12, 45}, {110, 8, 60}}));
        EXPECT_TRUE(std::filesystem::exists(path.string() + ".backup"));
    }
    // The opposite case: a file at round 1 with one result. Filling rows 5 and 6 makes three
    // results without a gap, so the round must rise to 3, in the file as well as in the title.
    AutoState roundOne;
    roundOne.round = 1;
    roundOne.bounds = {2, 50, 5, 200};
    roundOne.rows = {{100, 10, 40}};
    const auto bytes = EncodeAutoFile("Gemiddelden aandelen-A", "alfa", roundOne);
    writeBytes(path, std::string(bytes.begin(), bytes.end()));
    const auto window = Open("alfa");
    for (int row : {5, 6})
        for (int col = 0; col < 3; ++col)
            window->Grid()->SetTextMatrix(row, col, std::to_string(row));
    EXPECT_TRUE(window->Save());
    const AutoState state = Reread();
    EXPECT_EQ(state.round, 3);
    EXPECT_EQ(state.rows.size(), 3u);
    EXPECT_NE(window->windowTitle().indexOf("Ronde 3"), -1);
}

TEST_F(AutoOverview, CellsAndTheRowMenu)
{
    UseFixture("strategy.aut");
    const auto window = Open("alfa");
    EXPECT_TRUE(window->ValidateCell(4, 0, "-12"));
    EXPECT_TRUE(window->ValidateCell(1, 1, "3"));
    // Refusals because of the place must not alert, which the check on the empty alert list below
    // confirms.
    EXPECT_FALSE(window->ValidateCell(1, 0, "3")) << "the row titles stay";
    EXPECT_FALSE(window->ValidateCell(3, 1, "3")) << "the unused row stays empty";
    EXPECT_TRUE(alerts.texts().empty());
    // A leading zero is not accepted as a whole number, and this refusal does give a message.
    EXPECT_FALSE(window->ValidateCell(5, 2, "08"));
    EXPECT_EQ(alerts.texts(), Cells{"Ongeldige waarde"});

    // Collects the texts of the enabled actions, in menu order, so that one comparison covers both
    // which commands are on and their order.
    const auto enabled = [&window] {
        QStringList on;
        for (QAction* action : window->ContextMenu()->actions())
            if (action->isEnabled())
                on << action->text();
        return on;
    };
    window->Grid()->Select(2, 1);
    window->UpdateMenu();
    EXPECT_EQ(enabled(), QStringList{"&Bewaar"});
    window->Grid()->Select(4, 1);
    window->UpdateMenu();
    EXPECT_EQ(enabled(), (QStringList{"&Bewaar", "&Van Totaal", "&Naar Totaal", "&Leegmaken"}));

    // Row 4 is still the current row from the menu check above.
    window->ClearRow();
    EXPECT_EQ(RowTexts(*window->Grid(), 4), (Cells{"", "", ""}));
    EXPECT_TRUE(window->IsModified());
    window->Grid()->Select(2, 1);
    alerts.clear();
    window->ClearRow();
    EXPECT_EQ(alerts.texts(), Cells{"Alleen de data-rijen kunnen leeggemaakt worden"});
}

TEST_F(AutoOverview, RowsComeFromAndGoToTheTotalsFile)
{
    UseFixture("strategy.aut");
    const auto totalsPath = UseFixture("Gemiddelden aandelen-A.tot");
    const auto window = Open("alfa");
    // Row 6 is the first empty result row, so the values found there can only come from the totals
    // file.
    window->Grid()->Select(6, 0);
    window->FromTotals();
    EXPECT_EQ(RowTexts(*window->Grid(), 6), (Cells{"120", "10", "40"}));
    EXPECT_TRUE(alerts.texts().empty());

    // Sends the fixture's row 130, 12, 45 the other way. The file is then read afresh through
    // ZTotals rather than through the strategy. The stock already had a totals row, as FromTotals
    // has just used it, so storing must replace that row and not add one.
    window->Grid()->Select(4, 0);
    window->ToTotals();
    const ZTotals totals(totalsPath.string(), 0, 2, &doc);
    ASSERT_EQ(totals.FindRow("alfa"), 0);
    EXPECT_EQ(totals.Row(0).result, 130);
    EXPECT_EQ(totals.Row(0).strategyValues, (std::vector<std::int32_t>{12, 45}));
    EXPECT_EQ(totals.GetCount(), 3);
}

// At seven pixels per character the 120 characters of the title need 840 pixels, more than the
// window's initial 740, so the width can only pass if the title was taken into account.
TEST_F(AutoOverview, ALongTitleWidensTheWindow)
{
    const std::string stock(36, 'x');  // with the caption, the strategy and the round: 120 characters
    AddStock(stock, MakeDate(2026, 6, 1), pricedata_testing::FixedToday(), [](ZDate) { return 1000; });
    AutoState state;
    state.round = 5;
    state.bounds = {2, 50, 5, 200};
    state.rows = {{100, 10, 40}};
    const auto bytes = EncodeAutoFile("Gemiddelden aandelen-A", stock, state);
    writeBytes(DataFile("strategy.aut"), std::string(bytes.begin(), bytes.end()));
    const auto window = Open(stock.c_str());
    // The expected width rests on this length, so the test stops here if the title differs.
    ASSERT_EQ(window->windowTitle().size(), 120);
    QElapsedTimer waited;
    waited.start();
    // The sizing waits for a 20 ms timer that fires only while events are processed; 200 ms leaves
    // a wide margin.
    while (waited.elapsed() < 200)
        QApplication::processEvents();
    EXPECT_GE(window->width(), 840);
    EXPECT_TRUE(window->isVisible());
}

}  // namespace
