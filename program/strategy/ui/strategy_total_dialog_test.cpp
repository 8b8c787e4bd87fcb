// The engine's headers first: Qt's keyword macros would clash with them.
#include "overview_test_support.h"

#include "multi_sel_dialog.h"
#include "strategy_overviews.h"
#include "strategy_total_dialog.h"
#include "totals.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QListWidget>
#include <QMenu>

namespace {

using Cells = std::vector<std::string>;

// The strategy of these tests has no money parameters and two strategy parameters, so parameter
// columns are 3 and 4.
class TotalsOverview : public OverviewTest {
protected:
    // The alerts are cleared before the dialog is built, because its constructor loads the file
    // and may already raise one. Tests then see the load's alerts as well.
    std::unique_ptr<ZStrategyTotal> Open()
    {
        alerts.clear();
        return std::make_unique<ZStrategyTotal>(*strategy, nullptr);
    }
};

// Loading must neither raise an alert nor mark the grid as modified, or each close would ask to
// save.
TEST_F(TotalsOverview, FixtureFillsTheGridUnderTheParameterNames)
{
    UseFixture("Gemiddelden aandelen-A.tot");
    const auto window = Open();
    const CvsFlexGrid& grid = *window->Grid();
    EXPECT_EQ(window->windowTitle(), "Overzicht alle fondsen");
    // Three stored rows and the header make four. This is an assertion because the checks below
    // read rows 1 to 3.
    ASSERT_EQ(grid.GetRows(), 4);
    EXPECT_EQ(RowTexts(grid, 0), (Cells{"Fonds", "Datum", "Waarde", "Kort gemiddelde", "Lang gemiddelde"}));
    EXPECT_EQ(RowTexts(grid, 1), (Cells{"alfa", "20251103", "120", "10", "40"}));
    EXPECT_EQ(RowTexts(grid, 2), (Cells{"Bravo", "20260115", "-7", "12", "55"}));
    EXPECT_EQ(RowTexts(grid, 3), (Cells{"charlie", "20251201", "0", "3", "30"}));
    EXPECT_TRUE(alerts.texts().empty());
    EXPECT_FALSE(window->IsModified());
    QStringList commands;
    for (QAction* action : window->ContextMenu()->actions())
        commands << action->text();
    EXPECT_EQ(commands, (QStringList{"&Bewaar", "&Toevoegen", "&Verwijderen", "&Parameters"}));
}

// No fixture is copied, so the file does not exist when the dialog loads.
TEST_F(TotalsOverview, WithoutAFileItExplainsHowToMakeOne)
{
    const auto window = Open();
    ASSERT_EQ(alerts.texts().size(), 1u);
    // rfind with position 0 can match only at the start, so this compares the beginning of the
    // message and leaves its explanation free.
    EXPECT_EQ(alerts.texts()[0].rfind(DataFile("Gemiddelden aandelen-A.tot").string() + " bestaat niet.", 0), 0u)
        << alerts.texts()[0];
    // Only the header is left, yet the columns are complete: 3 fixed and 2 parameters. They come
    // from the strategy and not from the file.
    EXPECT_EQ(window->Grid()->GetRows(), 1);
    EXPECT_EQ(window->Grid()->GetCols(), 5);
}

TEST_F(TotalsOverview, CellChecks)
{
    UseFixture("Gemiddelden aandelen-A.tot");
    const auto window = Open();
    // Numbers have one accepted spelling: leading zeros, a leading space, a minus zero, a fraction
    // and an empty text are refused. 2147483648 is one more than a 32-bit integer holds. 20260230
    // has eight digits but names no day, and 2026227 has only seven digits. Stock names are case
    // sensitive.
    struct Case {
        int col;
        const char* text;
        const char* refusal;  // null: accepted
    } const cases[] = {
        {3, "007", "Ongeldige waarde"}, {3, "-5", nullptr},          {2, "0", nullptr},
        {2, " 5", "Ongeldige waarde"},  {2, "1.5", "Ongeldige waarde"}, {4, "-0", "Ongeldige waarde"},
        {4, "2147483648", "Ongeldige waarde"}, {4, "", "Ongeldige waarde"},
        {1, "20260230", "Ongeldige datum"}, {1, "20260227", nullptr}, {1, "2026227", "Ongeldige datum"},
        {0, "Onbekend", "Fonds is onbekend"}, {0, "delta", "Fonds is onbekend"}, {0, "Delta", nullptr},
    };
    for (const Case& c : cases) {
        // Clearing for each case lets the comparison below demand exactly one alert for a refusal
        // and none for an accepted text.
        alerts.clear();
        EXPECT_EQ(window->ValidateCell(1, c.col, c.text), c.refusal == nullptr) << c.col << " " << c.text;
        EXPECT_EQ(alerts.texts(), c.refusal ? Cells{c.refusal} : Cells{}) << c.col << " " << c.text;
    }
}

// The exact list of two alerts also proves that neither command went on to its yes/no question.
TEST_F(TotalsOverview, RowCommandsWithoutASelectedRowSayWhatToSelect)
{
    UseFixture("Gemiddelden aandelen-A.tot");
    const auto window = Open();
    window->Grid()->clearSelection();
    window->DeleteRows();
    window->ApplyParameters();
    EXPECT_EQ(alerts.texts(), (Cells{"Selecteer eerst de fondsen die verwijderd moeten worden",
                                     "Selecteer eerst de fondsen waarvan de parameters gewijzigd moeten worden"}));
    EXPECT_EQ(window->Grid()->GetRows(), 4);
    EXPECT_FALSE(window->IsModified());
}

// Follows one change through the whole chain: delete in the grid, save, then read the file back
// through ZTotals.
TEST_F(TotalsOverview, DeleteRemovesTheSelectedRowsAndSavingWritesTheRestThroughTheTotals)
{
    const auto path = UseFixture("Gemiddelden aandelen-A.tot");
    const auto window = Open();
    window->Grid()->Select(2, 0);
    window->DeleteRows();
    // Yes/no questions are recorded among the alerts. The support code answers yes here, as the
    // removed row shows.
    EXPECT_EQ(alerts.texts(), Cells{"Wilt u de geselecteerde fondsen verwijderen?"});
    ASSERT_EQ(window->Grid()->GetRows(), 3);
    EXPECT_TRUE(window->IsModified());
    // With Bravo gone, charlie has moved up from row 3 to row 2. Column 3 is its first strategy
    // parameter, which was 3.
    window->Grid()->SetTextMatrix(2, 3, "-5");
    EXPECT_TRUE(window->Save());
    EXPECT_FALSE(window->IsModified());
    // The backup must hold the bytes from before the save, so it is compared with the untouched
    // fixture.
    EXPECT_EQ(readBytes(path.string() + ".backup"),
              readBytes(std::filesystem::path(OVERVIEW_TESTDATA_DIR) / "Gemiddelden aandelen-A.tot"));

    // The counts must match those the file was written with: no money values and two strategy
    // values per row.
    const ZTotals saved(path.string(), 0, 2, &doc);
    ASSERT_EQ(saved.GetCount(), 2);
    EXPECT_EQ(saved.Row(0).stockName, "alfa");
    EXPECT_EQ(saved.Row(0).date, MakeDate(2025, 11, 3));
    EXPECT_EQ(saved.Row(0).result, 120);
    EXPECT_EQ(saved.Row(1).stockName, "charlie");
    EXPECT_EQ(saved.Row(1).strategyValues, (std::vector<std::int32_t>{-5, 30}));
}

// The name check comes before the backup in Save, so a refusal must leave no backup behind and the
// file byte for byte the same.
TEST_F(TotalsOverview, ARowWithoutANameIsRefusedWithItsRowNamedAndTheFileStays)
{
    const auto path = UseFixture("Gemiddelden aandelen-A.tot");
    const std::string before = readBytes(path);
    const auto window = Open();
    window->Grid()->SetTextMatrix(2, 0, "");
    EXPECT_FALSE(window->Save());
    ASSERT_EQ(alerts.texts().size(), 1u);
    EXPECT_EQ(alerts.texts()[0].rfind("Regel 2 heeft geen fondsnaam.", 0), 0u) << alerts.texts()[0];
    EXPECT_EQ(readBytes(path), before);
    EXPECT_FALSE(std::filesystem::exists(path.string() + ".backup"));
}

TEST_F(TotalsOverview, AFailedWriteSaysSoAndKeepsTheChange)
{
    // A folder where the file should be: neither the backup nor the file can be written.
    std::filesystem::create_directory(DataFile("Gemiddelden aandelen-A.tot"));
    const auto window = Open();
    // The failed load left only the header, so one data row is made by hand. It needs a name, or
    // Save would stop before it reaches the backup.
    window->Grid()->SetRows(2);
    window->Grid()->SetTextMatrix(1, 0, "alfa");
    window->Grid()->SetTextMatrix(1, 1, "20260101");
    {
        // The driver has to exist before the modal dialog opens, since it is what closes it.
        ZDialogDriver driver([](ZDialog& dialog) { dialog.reject(); });
        window->AddStocks();  // nothing chosen: only marks the grid changed
    }
    // Drops the alert of the failed load, so only those of Save are compared.
    alerts.clear();
    EXPECT_FALSE(window->Save());
    // The failed backup asks whether to go on. The answer is yes, so the write is tried and fails
    // too.
    EXPECT_EQ(alerts.texts(), (Cells{"Maken backup mislukt.\nToch doorgaan?",
                                     "Kan niet schrijven naar " + DataFile("Gemiddelden aandelen-A.tot").string()}));
    EXPECT_TRUE(window->IsModified());
}

TEST_F(TotalsOverview, ClosingAModifiedGridAsksAndSaves)
{
    const auto path = UseFixture("Gemiddelden aandelen-A.tot");
    const auto window = Open();
    // This value disappears with the row deleted below; it is the deletion that marks the grid as
    // modified.
    window->Grid()->SetTextMatrix(1, 2, "99");
    window->Grid()->Select(1, 0);
    window->DeleteRows();
    alerts.clear();
    window->reject();
    // The question is answered yes, so reject saves before closing. Three stored rows less the
    // deleted one leave two in the file.
    EXPECT_EQ(alerts.texts(), Cells{"Wilt u de veranderingen bewaren?"});
    EXPECT_EQ(ZTotals(path.string(), 0, 2, &doc).GetCount(), 2);
}

TEST_F(TotalsOverview, ParametersWriteTheStrategyValuesIntoTheSelectedRows)
{
    UseFixture("Gemiddelden aandelen-A.tot");
    const auto window = Open();
    // The value is set on the strategy beforehand. The driver only accepts the dialog, so 85 must
    // reach the grid from the strategy.
    strategy->SetParameter("Lang gemiddelde", 85);
    CvsFlexGrid& grid = *window->Grid();
    // The model counts data rows from 0, so grid rows 1 and 3 are indexes 0 and 2. The Select flag
    // adds to the selection, which keeps the first row selected when the second is added.
    for (int row : {1, 3})
        grid.selectionModel()->select(grid.model()->index(row - 1, 0),
                                      QItemSelectionModel::Select | QItemSelectionModel::Rows);
    ZDialogDriver driver([](ZDialog& dialog) { dialog.accept(); });
    window->ApplyParameters();
    EXPECT_EQ(driver.Runs(), 1);
    EXPECT_EQ(RowTexts(*window->Grid(), 1)[4], "85");
    // Row 2 was not selected and must keep its stored value.
    EXPECT_EQ(RowTexts(*window->Grid(), 2)[4], "55");
    EXPECT_EQ(RowTexts(*window->Grid(), 3)[4], "85");
    EXPECT_TRUE(window->IsModified());
}

TEST_F(TotalsOverview, TextsSwitchLanguageWhileOpen)
{
    UseFixture("Gemiddelden aandelen-A.tot");
    const auto window = Open();
    LanguageResources languages;
    ASSERT_TRUE(languages.UseEnglish()) << languages.LastError();
    // Delivers the pending language events to their receivers at once, without running the event
    // loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    EXPECT_EQ(window->windowTitle(), "Overview of all stocks");
    EXPECT_EQ(RowTexts(*window->Grid(), 0)[0], "Stock");
    EXPECT_EQ(window->ContextMenu()->actions()[0]->text(), "&Save");
    window->Grid()->Select(1, 0);
    window->Grid()->clearSelection();
    window->DeleteRows();
    // Message texts are looked up at the moment of the alert, so they follow the language without
    // SetTexts.
    EXPECT_EQ(alerts.texts(), Cells{"First select the stocks to delete"});
    languages.UseDutch();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    EXPECT_EQ(RowTexts(*window->Grid(), 0)[0], "Fonds");
}

// Closing the document first leaves the strategy without prices. Each of the three overviews must
// then report the same help text once and open no dialog.
TEST_F(TotalsOverview, WithoutItsPriceDocumentAnOverviewDoesNotStart)
{
    doc.OnCloseDocument();
    ZDialogDriver driver([](ZDialog& dialog) { dialog.reject(); });
    ShowStrategyTotals(*strategy, nullptr);
    ShowStrategyAuto(*strategy, nullptr);
    ShowStrategyFuture(*strategy, nullptr);
    EXPECT_EQ(driver.Runs(), 0);
    const std::pair<std::string, int> notStarted{"Dialogbox start niet.", 700010};
    EXPECT_EQ(windowHost.helpTexts, (std::vector<std::pair<std::string, int>>(3, notStarted)));
}

// ---- the stock selection

TEST_F(TotalsOverview, MultiSelListsTheMissingStocksAndAddsTheChosenWithTheStartRow)
{
    UseFixture("Gemiddelden aandelen-A.tot");
    const auto window = Open();
    ZDialogDriver driver([](ZDialog& dialog) {
        auto* list = dialog.findChild<QListWidget*>("ctl_1335");
        // A failed assertion returns from this lambda only, which keeps the lines below from using
        // a null list.
        ASSERT_NE(list, nullptr);
        QStringList shown;
        for (int i = 0; i < list->count(); ++i)
            shown << list->item(i)->text();
        EXPECT_EQ(shown, QStringList{"Delta"}) << "alfa, Bravo and charlie are listed already";
        list->item(0)->setSelected(true);
        // Leaving the dialog with a stock selected is what raises the question about adding it.
        // The yes answer puts Delta in row 4, after the three loaded rows.
        dialog.reject();
    });
    window->AddStocks();
    EXPECT_EQ(alerts.texts(), Cells{"Wilt u de geselecteerde fondsen in het overzicht plaatsen?"});
    ASSERT_EQ(window->Grid()->GetRows(), 5);
    EXPECT_EQ(RowTexts(*window->Grid(), 4), (Cells{"Delta", "19960301", "1", "1", "1"}));
    EXPECT_TRUE(window->IsModified());
}

TEST_F(TotalsOverview, RecentStocksArePricedWithinFiveDaysOfTheWorkingDate)
{
    // Today is Thursday 2026-12-17: six days back is the Friday before, four days back the Sunday.
    AddStock("Zes dagen", MakeDate(2026, 11, 2), MakeDate(2026, 12, 11), [](ZDate) { return 1000; });
    AddStock("Maandag", MakeDate(2026, 11, 2), MakeDate(2026, 12, 14), [](ZDate) { return 1000; });
    // The only stock here that is given options, which separates the two selections below.
    doc.FindStock("Maandag")->hasOptions = 1;
    // No totals file is copied, so the grid is empty and no stock is left out of the list for
    // being present already.
    const auto window = Open();
    ZMultiSel selection(window->Grid(), &doc, nullptr);
    const auto selected = [&selection] {
        QStringList names;
        for (QListWidgetItem* item : selection.List()->selectedItems())
            names << item->text();
        // Sorting makes the comparison independent of the list's order. It is case sensitive, so
        // capitals come before alfa and charlie.
        names.sort();
        return names;
    };
    // Maandag's last price is three days back and is selected; that of Zes dagen is six days back
    // and is not.
    selection.SelectRecent(false);
    EXPECT_EQ(selected(), (QStringList{"Bravo", "Delta", "Maandag", "alfa", "charlie"}));
    // The second call must replace the first selection, not add to it.
    selection.SelectRecent(true);
    EXPECT_EQ(selected(), QStringList{"Maandag"});
}

}  // namespace
