// The sector document's dialogs, driven offscreen without a modal loop.
#include "sector_test_support.h"

#include "asr_auto_dialog.h"
#include "asr_manual_dialog.h"
#include "asr_parameters_dialog.h"
#include "asr_stocks_dialog.h"
#include "asr_strat_rows.h"
#include "asr_strats_dialog.h"
#include "asr_system.h"
#include "asr_system_dialog.h"
#include "flex_grid.h"
#include "portfolio.h"
#include "portfolio_storage.h"
#include "profile.h"
#include "com_runtime.h"
#include "program_resources.h"
#include "test_support.h"
#include "recording_chart.h"
#include "strategy_catalog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>

#include <cmath>

using namespace sector_testing;

namespace {

// Finds a control by the object name "ctl_" plus its id. An unknown id, or one that belongs to
// another widget type, fails the test with the id in the message and gives null.
template <class Widget>
Widget* control(QWidget& dialog, unsigned id)
{
    auto* widget = dialog.findChild<Widget*>(QStringLiteral("ctl_%1").arg(id));
    EXPECT_TRUE(widget) << id;
    return widget;
}

QStringList texts(const QListWidget* list)
{
    QStringList all;
    for (int row = 0; row < list->count(); ++row)
        all << list->item(row)->text();
    return all;
}

// Sets the selection of each row, so rows selected earlier and not wanted now are deselected.
// Texts must match exactly.
void selectTexts(QListWidget* list, const QStringList& wanted)
{
    for (int row = 0; row < list->count(); ++row)
        list->item(row)->setSelected(wanted.contains(list->item(row)->text()));
}

class SectorDialogTest : public SectorDocTest {
protected:
    // The dialogs take their texts from the built-in resources, and the chart server library has
    // to be registered before a dialog asks for a chart. A failed registration stops the test here
    // with the library's error.
    void SetUp() override
    {
        SectorDocTest::SetUp();
        SetResourceModule(&BuiltInResources());
        std::string error;
        ASSERT_EQ(RegisterServerLibrary(quorin::testing::binDir() / "libChartserv.so", &error), S_OK) << error;
    }
    void TearDown() override { SetResourceModule(nullptr); }
    // Makes a repeatable price series: a sine of 500 around 2000, plus a remainder from 0 to 12
    // times wobble. Stocks with the same period move together. For period 30 and wobble 1, day 1
    // gives 2000 + 16 + 3 = 2019, since 7920 % 13 is 3.
    void AddWave(const std::string& name, double period, int wobble)
    {
        AddStock(name, [=](unsigned day) {
            return 2000 + int(500 * std::sin(day / period)) + int((day * 7919u + unsigned(wobble)) % 13) * wobble;
        });
    }
    // Sectors Alpha (A, B) with one strategy entry and Beta (C); D in no sector.
    void Divide()
    {
        AddWave("A", 30, 1);
        AddWave("B", 30, 2);
        AddWave("C", 7, 3);
        AddWave("D", 11, 4);
        ZStratSchema schema;
        schema.name = "Kort";
        doc.schemas.push_back(schema);
        ZStratInfo entry;
        entry.secondName = "G";
        entry.name = "N";
        entry.key = "Trend-A";
        // The entry refers to its schema by guid, and the copy pushed into the document has the
        // same one.
        entry.schemaGuid = schema.guid;
        AddSector("Alpha", {"A", "B"}).AddStratInfo(entry);
        AddSector("Beta", {"C"});
        // The stock list is separate from the sectors: D is listed here but belongs to neither
        // sector, so the dialogs have a stock left over to work with.
        doc.stockNames = {"A", "B", "C", "D"};
    }
};

} // namespace

TEST_F(SectorDialogTest, ParametersTakeTheLeadingNumberAndRefuseFewerThanOneDay)
{
    // Leading blanks are skipped and reading stops at the first character that is no digit. A
    // minus sign is no digit, so "-5" gives 0, just like text without a number.
    const std::pair<const char*, int> cases[] = {{"250 dagen", 250}, {" 42", 42}, {"abc", 0}, {"", 0}, {"-5", 0}};
    for (const auto& [text, number] : cases)
        EXPECT_EQ(ZAsrParameters::LeadingNumber(text), number) << text;

    ZAsrParameters dialog(doc, nullptr);
    auto* method = control<QComboBox>(dialog, 1780);
    EXPECT_EQ(method->itemText(0), "Oppervlakte Chi") << "sorted";
    EXPECT_EQ(method->currentData().toInt(), kSurfaceChi);
    // Zero days is refused with a message: the document keeps its 1000 days and the dialog is not
    // accepted.
    control<QLineEdit>(dialog, 1761)->setText("0");
    dialog.accept();
    EXPECT_EQ(capture.texts(), std::vector<std::string>{"Het aantal dagen moet minstens 1 zijn."});
    EXPECT_EQ(doc.numberOfDays, 1000);
    EXPECT_NE(dialog.result(), QDialog::Accepted);

    control<QLineEdit>(dialog, 1761)->setText("250 dagen");
    // The methods are sorted by their text, so the item is looked up by its data and not by a
    // fixed position.
    method->setCurrentIndex(method->findData(kStandardChi));
    dialog.accept();
    EXPECT_EQ(doc.numberOfDays, 250);
    EXPECT_EQ(doc.correlationMethod, kStandardChi);
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(SectorDialogTest, StocksDialogKeepsTheDivisionWhenNothingChanged)
{
    Divide();
    {
        ZAsrXStock dialog(doc, nullptr);
        EXPECT_EQ(texts(control<QListWidget>(dialog, 1746)), (QStringList{"A", "B", "C", "D"}));
        EXPECT_TRUE(texts(control<QListWidget>(dialog, 1747)).isEmpty());
        dialog.AddStock("a");  // already there in other letters
        EXPECT_EQ(control<QListWidget>(dialog, 1746)->count(), 4);
        dialog.accept();
    }
    // OK without a real change must not rebuild the division: both sectors and Alpha's strategy
    // entry are still there.
    ASSERT_EQ(doc.sectors.size(), 2u);
    EXPECT_EQ(doc.FindSector("Alpha")->entries.size(), 1u);

    {
        ZAsrXStock dialog(doc, nullptr);
        selectTexts(control<QListWidget>(dialog, 1746), {"D"});
        dialog.RemoveSelected();
        EXPECT_EQ(texts(control<QListWidget>(dialog, 1747)), QStringList{"D"});
        dialog.accept();
    }
    // Taking D out changes the stock list, so the old division is replaced by one sector with the
    // remaining stocks. Alpha shares two of them (A and B) and Beta one (C), so the entry comes
    // from Alpha.
    ASSERT_EQ(doc.sectors.size(), 1u);
    EXPECT_EQ(doc.sectors[0]->name, "Niet ingedeeld");
    EXPECT_EQ(doc.sectors[0]->StockNames(), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(doc.sectors[0]->entries.size(), 1u) << "the entries of the sector that shares most stocks";

    {
        ZAsrXStock dialog(doc, nullptr);
        // Without stocks there is nothing to divide anew, so the sector from the previous step
        // remains while the stock list becomes empty.
        dialog.RemoveAll();
        dialog.accept();
    }
    EXPECT_TRUE(doc.stockNames.empty());
    EXPECT_EQ(doc.sectors.size(), 1u) << "an empty choice leaves the sectors";
}

TEST_F(SectorDialogTest, ManualClassificationShowsCorrelationsAndCollectsTheRest)
{
    Divide();
    ZAsrManual dialog(doc, nullptr);
    auto* sectors = control<QComboBox>(dialog, 1750);
    auto* shown = control<QListWidget>(dialog, 1751);
    auto* rest = control<QListWidget>(dialog, 1752);
    EXPECT_EQ(sectors->currentText(), "Alpha");
    EXPECT_EQ(texts(rest), QStringList{"D"});
    // Alpha is the current sector. Its stocks are listed with their correlation in brackets, which
    // is why the check looks at the start of the text.
    ASSERT_EQ(shown->count(), 2);
    EXPECT_TRUE(shown->item(0)->text().startsWith("A (0.")) << shown->item(0)->text().toStdString();

    std::string next = "alpha";
    // Stands in for the question to the user. It holds next by reference, so changing next changes
    // the following answer, and returning true means the name was confirmed.
    dialog.askName = [&next](std::string* name) {
        *name = next;
        return true;
    };
    dialog.OnNewSector();
    EXPECT_EQ(sectors->count(), 2) << "an existing name in other letters is only selected";

    // Alpha deliberately gets the name that leftover stocks receive on OK, to force a clash of
    // names further on.
    next = "Niet ingedeeld";
    dialog.OnRenameSector();
    EXPECT_EQ(sectors->currentText(), "Niet ingedeeld");
    selectTexts(rest, {"D"});
    dialog.OnMoveIn();
    EXPECT_EQ(shown->count(), 3);
    // The item is selected by its whole shown text, because that text holds more than the stock's
    // name. D was added last and stands in row 2.
    selectTexts(shown, {shown->item(2)->text()});
    dialog.OnMoveOut();
    EXPECT_EQ(texts(rest), QStringList{"D"});

    dialog.accept();
    std::vector<std::string> names;
    for (const auto& sector : doc.sectors)
        names.push_back(sector->name + "=" + std::to_string(sector->members.size()));
    // Renamed Alpha keeps A and B. D is left over, and as the usual name for the rest is taken,
    // its sector gets " (1)" added.
    EXPECT_EQ(names, (std::vector<std::string>{"Beta=1", "Niet ingedeeld=2", "Niet ingedeeld (1)=1"}));
    EXPECT_EQ(doc.FindSector("Niet ingedeeld")->entries.size(), 1u) << "renamed Alpha keeps its strategy entry";
}

TEST_F(SectorDialogTest, DeletingASectorMovesItsStocksToTheRest)
{
    Divide();
    ZAsrManual dialog(doc, nullptr);
    // Deletes the selected sector, Alpha. A and B join D in the rest list in alphabetical order,
    // and Beta becomes the selected sector.
    dialog.OnDeleteSector();
    EXPECT_EQ(texts(control<QListWidget>(dialog, 1752)), (QStringList{"A", "B", "D"}));
    EXPECT_EQ(control<QComboBox>(dialog, 1750)->currentText(), "Beta");
    dialog.accept();
    ASSERT_TRUE(doc.FindSector("Niet ingedeeld"));
    // On OK the rest becomes a sector of its own, so the three stocks stay in the document.
    EXPECT_EQ(doc.FindSector("Niet ingedeeld")->StockNames(), (std::vector<std::string>{"A", "B", "D"}));
}

TEST_F(SectorDialogTest, AutomaticClassificationAppliesOnlyAComputedStep)
{
    {
        // Two stocks are one short of the minimum, so Prepare refuses with a message. Divide
        // raises the number to four for the rest of the test.
        doc.stockNames = {"A", "B"};
        ZDlgAsrAuto dialog(doc, nullptr);
        EXPECT_FALSE(dialog.Prepare());
        EXPECT_EQ(capture.texts(), std::vector<std::string>{"Er moeten minimaal 3 fondsen zijn."});
    }
    Divide();
    quorin::testing::RecordingChart chart;
    ZDlgAsrAuto dialog(doc, nullptr);
    // The recording chart goes in before Prepare and keeps the drawn points, so the test can count
    // the computed steps.
    dialog.UseChart(&chart);
    ASSERT_TRUE(dialog.Prepare());
    auto* ok = control<QPushButton>(dialog, 1);
    // OK stays disabled until OnCalculate has produced a step to apply.
    EXPECT_FALSE(ok->isEnabled());
    EXPECT_EQ(control<QSpinBox>(dialog, 1767)->value(), 0);

    dialog.OnCalculate();
    EXPECT_EQ(control<QSpinBox>(dialog, 1767)->value(), 3);
    EXPECT_TRUE(ok->isEnabled());
    // 4 * 3 / 4 is step 3, which at most 3 stocks a sector never reach: the
    // last computed step is shown, and the chart has a point per computed step.
    const std::size_t computed = chart.points["Chi"].size();
    // Of four possible steps at least two and at most three are computed. Steps count from 0, so
    // with three points the last one shown is step 2.
    ASSERT_GE(computed, 2u);
    EXPECT_LT(computed, 4u);
    EXPECT_EQ(control<QSpinBox>(dialog, 1772)->value(), int(computed) - 1);

    // In step 0 the first pair, A and B, has been joined, while C and D still stand alone.
    control<QSpinBox>(dialog, 1772)->setValue(0);
    EXPECT_EQ(control<QLabel>(dialog, 1775)->text(), "1");
    EXPECT_EQ(texts(control<QListWidget>(dialog, 1778)), (QStringList{"C", "D"})) << "the stocks alone";
    // 4 is out of range in this step and the box ends at 0, the first group. The list then changes
    // from the single stocks to that group.
    control<QSpinBox>(dialog, 1779)->setValue(4);
    EXPECT_EQ(control<QSpinBox>(dialog, 1779)->value(), 0);
    EXPECT_EQ(texts(control<QListWidget>(dialog, 1778)), (QStringList{"A", "B"}));

    // The group of A and B takes Alpha's name and entry. C and D, which stand alone in step 0, end
    // up together in a sector named Beta, after the old sector of C.
    dialog.accept();
    ASSERT_EQ(doc.sectors.size(), 2u);
    EXPECT_EQ(doc.sectors[0]->name, "Alpha") << "named after the document's sector of A and B";
    EXPECT_EQ(doc.sectors[0]->entries.size(), 1u);
    EXPECT_EQ(doc.sectors[1]->name, "Beta");
    EXPECT_EQ(doc.sectors[1]->StockNames(), (std::vector<std::string>{"C", "D"}));
}

TEST(AsrAutoChart, PanesFollowTheCheckedMeasures)
{
    quorin::testing::RecordingChart chart;
    // The third step keeps its default values. DrawSteps adds no point for it, so each checked
    // measure has two points.
    std::vector<ZAsrClassifier::Step> steps(3);
    steps[0] = {0.9, 1, 2, 2};
    steps[1] = {0.5, 1, 1, 3};
    // The first and third measures are checked. Because the second takes no pane, pane 1 carries
    // the third measure's title.
    const ZDlgAsrAuto::ChartChoice choice{true, false, true, false};
    ZDlgAsrAuto::SetUpPanes(chart, choice, {"Stap", "Chi", "Aantal", "Niet ingedeeld", "Grootste"});
    EXPECT_EQ(chart.titles[1], "Niet ingedeeld");
    ZDlgAsrAuto::DrawSteps(chart, choice, steps);
    EXPECT_EQ(chart.points["Chi"], (quorin::testing::RecordingChart::Points{{0, 0.9}, {1, 0.5}}));
    EXPECT_EQ(chart.points["SS"], (quorin::testing::RecordingChart::Points{{0, 2}, {1, 1}}));
    EXPECT_TRUE(chart.points["SC"].empty());
}

TEST_F(SectorDialogTest, StrategyRowsNameRepeatsAndRebuildTheEntries)
{
    // With the last two flags set, the first chooses between P and S; with both cleared, it
    // chooses between F and A.
    EXPECT_EQ(SectorStrategyKey("Trend", true, true, true), "Trend-P");
    EXPECT_EQ(SectorStrategyKey("Trend", false, true, true), "Trend-S");
    EXPECT_EQ(SectorStrategyKey("Trend", false, false, false), "Trend-A");
    EXPECT_EQ(SectorStrategyKey("Trend", true, false, false), "Trend-F");

    Divide();
    // Remembered to tell an entry that was left alone from one rebuilt with the same contents.
    const GUID kept = doc.FindSector("Alpha")->entries[0]->guid;
    ZAsrStratRows rows(doc);
    ASSERT_EQ(rows.Current().size(), 1u);
    // Adds the same combination three times. The new list starts with Alpha's existing row, so
    // Beta's rows are "N" at 1, "N (1)" at 2 and "N (2)" at 3.
    for (int i = 0; i < 3; ++i)
        rows.Add({"Beta"}, "G", "N", "Trend-F", "Kort");
    ASSERT_EQ(rows.New().size(), 4u);
    EXPECT_EQ(rows.New()[2].name, "N (1)");
    EXPECT_EQ(rows.New()[3].name, "N (2)");
    rows.Remove({rows.New()[3]});

    // Supplies the parameters without binding a real strategy; names and values belong together by
    // position. Row 3 was removed before this, so Beta gets two entries.
    rows.Apply(doc, [](const std::string&, std::vector<std::string>* names, std::vector<int>* values) {
        *names = {"Kort"};
        *values = {5};
        return true;
    });
    EXPECT_TRUE(doc.FindSector("Alpha")->entries[0]->guid == kept) << "an unchanged entry stays as it was";
    ASSERT_EQ(doc.FindSector("Beta")->entries.size(), 2u);
    const ZStratInfo& added = *doc.FindSector("Beta")->entries[0];
    EXPECT_EQ(added.date, 20030101);
    EXPECT_EQ(added.value, 0);
    EXPECT_EQ(added.paramValues, std::vector<std::int32_t>{5});
    // The row names its schema "Kort"; Apply turns that name into the guid of the document's
    // schema.
    EXPECT_TRUE(added.schemaGuid == doc.schemas[0].guid);
}

TEST_F(SectorDialogTest, StrategiesDialogNeedsASchemaAndChangesOnlyTheNewRows)
{
    // The empty path gives a catalogue without a plug-in folder, which is enough here because the
    // test never adds a strategy.
    const ZStrategyCatalog catalog{std::filesystem::path()};
    {
        ZAsrStrats dialog(doc, catalog, nullptr);
        EXPECT_FALSE(dialog.Prepare());
        EXPECT_EQ(capture.texts(), std::vector<std::string>{"Vul eerst minstens 1 strategieschema in"});
    }
    capture.clear();
    Divide();
    ZAsrStrats dialog(doc, catalog, nullptr);
    ASSERT_TRUE(dialog.Prepare());
    // The dialog opens on the current list, which is read-only: removing gives a message and
    // changes nothing.
    dialog.OnRemove();
    EXPECT_EQ(capture.texts(), std::vector<std::string>{"U kunt alleen de nieuwe indeling aanpassen."});
    capture.clear();
    selectTexts(control<QListWidget>(dialog, 1786), {"Alpha"});
    EXPECT_EQ(control<QTableWidget>(dialog, 1821)->rowCount(), 1);
    // OnAdd checks the group name before it adds a row, so the new list still equals the current
    // one and OK leaves Alpha's entry in place.
    control<QComboBox>(dialog, 1815)->setEditText("");
    dialog.OnAdd();
    EXPECT_EQ(capture.texts(), std::vector<std::string>{"Vul een groepsnaam in."});
    dialog.accept();
    EXPECT_EQ(doc.FindSector("Alpha")->entries.size(), 1u);
}

namespace {

class SystemDialogTest : public SectorDialogTest {
protected:
    void SetUp() override
    {
        SectorDialogTest::SetUp();
        data = quorin::testing::makeTempDir("asr-system-dialog");
        // Points the data folder setting at the temporary folder, so that portfolio files are
        // created there and short names can be checked against it.
        WriteProfileString("Data", "Directory", data.string().c_str());
        Divide();
    }
    void TearDown() override
    {
        quorin::testing::freshSettings();
        SectorDialogTest::TearDown();
    }

    // A fixed working date keeps the deposit in a new portfolio independent of the day the test
    // runs.
    const ZDate working = MakeDate(2026, 12, 17);
    std::filesystem::path data;
};

} // namespace

TEST_F(SystemDialogTest, ANewSystemNamesItsPortfolioInFullAndTheFileHoldsTheStartCapital)
{
    ZDlgAsrSystem dialog(doc, nullptr, working, nullptr);
    ASSERT_TRUE(dialog.Prepare());
    EXPECT_EQ(control<QComboBox>(dialog, 1799)->currentText(), "Algemeen");
    control<QLineEdit>(dialog, 1798)->setText("Rotatie");
    auto* file = control<QLineEdit>(dialog, 1803);
    file->setText(QString::fromStdString(data.string() + "/rotatie"));
    // A file inside the data folder is shown without that folder. The extension is not added until
    // OK.
    EXPECT_EQ(file->text(), "rotatie");
    auto* weights = control<CvsFlexGrid>(dialog, 1806);
    // One heading row and one strategy: Trend-A, the key of the single entry that Divide makes.
    ASSERT_EQ(weights->GetRows(), 2);
    EXPECT_EQ(weights->GetTextMatrix(1, 0), "Trend-A");
    dialog.OnToggleWeight(1);
    EXPECT_EQ(weights->GetTextMatrix(1, 2), "1");
    dialog.accept();
    // accept is called without a modal loop, so success is read from ModalResult. On failure the
    // first message shown explains why.
    ASSERT_EQ(dialog.ModalResult(), IDOK) << (capture.texts().empty() ? "" : capture.texts().front());

    const ZAsrSystem& system = dialog.Result();
    const std::string path = (data / "rotatie.pfd").string();
    // The short name from the field is stored as a full path with the extension.
    EXPECT_EQ(system.portfolioFile, path);
    EXPECT_EQ(system.keys, std::vector<std::string>{"Trend-A"});
    EXPECT_TRUE(system.schemaId == doc.schemas[0].guid);
    ZPortfolio created(&prices);
    ZPortfolioFile(created).Load(path, true);
    ASSERT_EQ(ZPortfolio::TransactionList::CountOf(created.transactions.get()), 1);
    // The new file holds a single transaction, the deposit. Its price is in cents: 1000000 is a
    // start capital of 10000.
    EXPECT_EQ(ZListIter<ZTransaction>(created.transactions.get()).First()->price, 1000000);

    // Opened again on the system, the file defines the start capital.
    ZDlgAsrSystem again(doc, &system, working, nullptr);
    EXPECT_EQ(control<QLineEdit>(again, 1803)->text(), "rotatie.pfd");
    EXPECT_EQ(control<QLineEdit>(again, 1804)->text(), "10000");
    EXPECT_FALSE(control<QLineEdit>(again, 1804)->isEnabled());
    EXPECT_EQ(control<CvsFlexGrid>(again, 1806)->GetTextMatrix(1, 2), "1");
}

TEST_F(SystemDialogTest, ThePortfolioOfAFolderThatCannotBeWrittenKeepsTheDialogOpen)
{
    ZDlgAsrSystem dialog(doc, nullptr, working, nullptr);
    control<QLineEdit>(dialog, 1798)->setText("Rotatie");
    control<QLineEdit>(dialog, 1804)->setText("12,5x");
    // The folder "geen-map" does not exist, so saving a portfolio in it must fail.
    control<QLineEdit>(dialog, 1803)->setText(QString::fromStdString((data / "geen-map" / "r").string()));
    capture.clear();
    dialog.accept();
    // The capital is checked before the file is touched, so the first OK reports the number and
    // says nothing about the folder.
    EXPECT_EQ(capture.texts(), std::vector<std::string>{"12,5x is geen geldig getal."});
    control<QLineEdit>(dialog, 1804)->setText("12,5");
    capture.clear();
    dialog.accept();
    // With the number corrected, the save fails and gives one message, which names the full path
    // including the added extension.
    ASSERT_EQ(capture.texts().size(), 1u);
    EXPECT_NE(capture.texts()[0].find((data / "geen-map" / "r.pfd").string()), std::string::npos) << capture.texts()[0];
    EXPECT_EQ(dialog.ModalResult(), IDCANCEL);
    // The missing folder is not created along the way.
    EXPECT_FALSE(std::filesystem::exists(data / "geen-map"));
}
