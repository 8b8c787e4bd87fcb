/*
 * Drives the import wizard through its pages and buttons, and the unattended import through its
 * functions and the script command, on files in a temporary folder. The fixture supplies a
 * document with three stocks and the example import.ini. The path to import and the last file type
 * pass through the profile, so tests write them before they build a wizard. Attended tests click
 * Next and pump the wizard's stepper, which runs timed work at once. The results are read from
 * prices, grids, settings, captured messages and quorinlog.txt.
 */
#include "imp_wiz.h"

#include "import_dialogs.h"

#include "dialog.h"
#include "english_resources.h"
#include "flex_grid.h"
#include "import_test_support.h"
#include "iw_pages.h"
#include "message_box.h"
#include "profile.h"
#include "run_import.h"
#include "unattended_import.h"

#include <QApplication>
#include <QEventLoop>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <functional>
#include <random>

using namespace import_testing;

namespace {

class ImportWizard : public ::testing::Test {
protected:
    void SetUp() override
    {
        pricedata_testing::InitTestCalendar();
        // LastDate gives access to state outside the fixture, so a date set by an earlier test is
        // cleared here.
        ZDataInput::LastDate() = ZDate();
        // With All off and Teletekst on, the folder page selects only teletext files at first.
        // FolderPagePreselectsTeletextByDefault relies on this pair; BackStopsTheRun turns it
        // round.
        WriteProfileInt("AutoInput", "All", 0);
        WriteProfileInt("AutoInput", "Teletekst", 1);
        // This has to be in place before a wizard is built, because the constructor offers to
        // create a basic import.ini when the folder has none.
        std::filesystem::copy_file(Fixture("import.ini"), data.Path("import.ini"));
        polderbank = AddTestStock(doc, {"Polderbank", {"POLB"}, {}});
        AddTestStock(doc, {"Dijkwerk", {"DIJK"}, {}});
        AddTestStock(doc, {"Molenaar NV", {"MOL"}, {}});
    }

    // Write the Import settings before calling this: the start page already shows the stored path
    // when the wizard comes back. The wizard works on doc, so it must be destroyed before the
    // fixture is, which a local variable in the test ensures.
    std::unique_ptr<ZImpWiz> Wizard(const char* script = nullptr)
    {
        auto wizard = std::make_unique<ZImpWiz>(&doc, nullptr, script, nullptr, data.Path());
        wizard->show();
        return wizard;
    }

    // Looks a button up by object name, so the tests do not depend on the language of its text.
    // Back is ctl_12323, Next ctl_12324, Finish ctl_12325 and Cancel ctl_2.
    static QPushButton* Button(ZImpWiz& wizard, const char* name)
    {
        return wizard.findChild<QPushButton*>(name);
    }
    // A click on a disabled button does nothing in Qt, so a page that refuses Next shows up as an
    // unchanged active index.
    static void Next(ZImpWiz& wizard) { Button(wizard, "ctl_12324")->click(); }

    // Answers the next modal dialog with the button of that name once it shows.
    static void AnswerModal(const char* button)
    {
        // Call this before the step that opens the dialog, since that step does not return until
        // the dialog closes. The zero timer waits in the queue and fires inside the dialog's own
        // event loop. A failed ASSERT_NE leaves only this lambda, not the test.
        QTimer::singleShot(0, [button] {
            QWidget* dialog = QApplication::activeModalWidget();
            ASSERT_NE(dialog, nullptr);
            dialog->findChild<QPushButton*>(button)->click();
        });
    }

    // Members are destroyed in reverse order, so host and the folder exist before doc is built and
    // are still there when it goes.
    TestDocHost host;
    TempFolder data;
    CQuorinDoc doc;
    ZStock* polderbank = nullptr;
};

}  // namespace

// Walks the whole attended road for one file: start, file, stock list, import and Finish, with one
// price that is already taken.
TEST_F(ImportWizard, AttendedFileRoadWithConflictAnswer)
{
    const std::string file = data.Write("koersen/vandaag.csv", ReadFile(Fixture("lang.csv")));
    WriteProfileString("Import", "File", file.c_str());
    // Prices are kept in hundredths: the file's 12.50 for this day becomes 1250. The 1111 differs
    // from it, so the import meets a conflict it has to ask about.
    polderbank->SetPriceAt(MakeDate(2004, 3, 5), 1111);
    MessageCapture capture(1);

    auto wizard = Wizard();
    EXPECT_EQ(wizard->GetActiveIndex(), ZImpWiz::kStart);
    EXPECT_EQ(wizard->StartPage()->Path(), file);
    EXPECT_TRUE(Button(*wizard, "ctl_12324")->isEnabled());
    Next(*wizard);
    ASSERT_EQ(wizard->GetActiveIndex(), ZImpWiz::kFile);
    EXPECT_EQ(wizard->FilePage()->Type(), "Beursdata");
    Next(*wizard);
    wizard->Stepper().Pump();
    ASSERT_EQ(wizard->GetActiveIndex(), ZImpWiz::kNoload);
    // Selected means taking part in the import; a stock is left out by deselecting it, as
    // BackStopsTheRun does.
    EXPECT_EQ(wizard->NoloadPage()->Stocks()->selectedItems().size(), 3);
    Next(*wizard);
    ASSERT_EQ(wizard->GetActiveIndex(), ZImpWiz::kImport);
    EXPECT_FALSE(Button(*wizard, "ctl_2")->isEnabled()) << "no Cancel while importing";

    // The answer is queued before Pump, because Pump is held up inside the conflict dialog until
    // someone clicks.
    AnswerModal("ctl_1217");  // "Overschrijf altijd"
    wizard->Stepper().Pump();
    EXPECT_EQ(polderbank->prices->GetValueAt(MakeDate(2004, 3, 5)), 1250);
    CvsFlexGrid* stocks = wizard->ImportPage()->StockGrid();
    // One heading row and three stocks. The rows go by name, not by the order of SetUp, so
    // Dijkwerk is row 1, Molenaar NV row 2 and Polderbank row 3.
    ASSERT_EQ(stocks->GetRows(), 4);
    EXPECT_EQ(stocks->GetTextMatrix(1, 0), "Dijkwerk");
    EXPECT_EQ(stocks->GetCellFloodPercent(1, 0), 100);
    EXPECT_EQ(stocks->GetCellFloodPercent(2, 0), -1) << "Molenaar NV got no price";
    EXPECT_EQ(wizard->ImportPage()->FileGrid()->GetCellFloodPercent(1, 0), 100);
    ASSERT_TRUE(Button(*wizard, "ctl_12325")->isVisible());

    // The prices are stored by now, but a completed run marks the document as modified only when
    // Finish is clicked.
    EXPECT_FALSE(doc.IsModified());
    Button(*wizard, "ctl_12325")->click();
    EXPECT_EQ(wizard->result(), ID_WIZFINISH);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(GetProfileString("Import", "File", ""), file);
    // The test did not write this setting itself: the wizard stores the type that the file page
    // showed.
    EXPECT_EQ(GetProfileString("Import", "iwFileType", ""), "Beursdata");
}

// An own file of one stock, whose type reads no stock: the user names the
// stock, which is not marked for automatic import, and lets the wizard mark it.
TEST_F(ImportWizard, OwnFileGoesToTheStockTheUserNames)
{
    // The last argument leaves the stock unmarked, so the autoImport of 1 checked below is the
    // wizard's work.
    ZStock* sleeping = AddTestStock(doc, {"Slapend", {"SLAAP"}, {}, false});
    std::filesystem::remove(data.Path("import.ini"));
    // Eigen is now the only type, so the csv file has a single match and the file page needs no
    // choice from the user.
    data.Write("import.ini", "[Eigen]\nRecognizeBy=Extension\nExtension=csv\nMethod=Spreadsheet\nHistory=1\n"
                             "Format=#Wizard#0x3B0L1N#jjjj-mm-dd#2N\nOrderDependent=0\n");
    const std::string file = data.Write("eigen.csv", "Date;Close\n2004-03-01;10.50\n2004-03-02;10.60\n");
    WriteProfileString("Import", "File", file.c_str());
    MessageCapture capture(1);  // yes: choose the stock, and mark it
    // The driver has to exist before the wizard opens the stock chooser, and stay alive until the
    // run is over. It picks the stock by its exact name, so the order of the list does not matter.
    const ZDialogDriver chooser([](ZDialog& dialog) {
        auto* list = dialog.findChild<QListWidget*>("ctl_1000");
        ASSERT_NE(list, nullptr);
        const QList<QListWidgetItem*> found = list->findItems("Slapend", Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        list->setCurrentItem(found.front());
        dialog.accept();
    });

    auto wizard = Wizard();
    Next(*wizard);
    Next(*wizard);
    wizard->Stepper().Pump();
    ASSERT_EQ(wizard->GetActiveIndex(), ZImpWiz::kNoload);
    Next(*wizard);
    wizard->Stepper().Pump();

    EXPECT_EQ(sleeping->prices->GetValueAt(MakeDate(2004, 3, 2)), 1060);
    EXPECT_EQ(sleeping->autoImport, 1);
    CvsFlexGrid* stocks = wizard->ImportPage()->StockGrid();
    // The heading, the three stocks of SetUp and Slapend make 5 rows, so the new stock is in row
    // 4.
    ASSERT_EQ(stocks->GetRows(), 5) << "the named stock joins the list";
    EXPECT_EQ(stocks->GetTextMatrix(4, 0), "Slapend");
    EXPECT_EQ(stocks->GetCellFloodPercent(4, 0), 100);
    const std::vector<std::string> said = capture.texts();
    // Counts the question instead of just looking for it: the file has two price lines, and asking
    // once per line would give 2.
    EXPECT_EQ(std::count_if(said.begin(), said.end(),
                            [](const std::string& text) {
                                return text.find("Slapend moet gemarkeerd zijn voor automatisch invoeren") !=
                                       std::string::npos;
                            }),
              1);
}

// Breaks off a folder import halfway. No step of the run may do anything after Back, and the stock
// list must remember which stock was excluded.
TEST_F(ImportWizard, BackStopsTheRun)
{
    data.Write("koersen/a.csv", ReadFile(Fixture("lang.csv")));
    data.Write("koersen/b.tab", ReadFile(Fixture("slot.tab")));
    WriteProfileString("Import", "File", data.Path("koersen").c_str());
    // Neither file in the folder is teletext, so SetUp's settings are turned round to have them
    // selected.
    WriteProfileInt("AutoInput", "All", 1);
    WriteProfileInt("AutoInput", "Teletekst", 0);
    MessageCapture capture(1);
    auto wizard = Wizard();
    Next(*wizard);
    ASSERT_EQ(wizard->GetActiveIndex(), ZImpWiz::kFolder);
    // The heading, a.csv and b.tab make 3 rows; the second column holds the type, here that of
    // b.tab.
    EXPECT_EQ(wizard->FolderPage()->Grid()->GetRows(), 3);
    EXPECT_EQ(wizard->FolderPage()->Grid()->GetTextMatrix(2, 1), "Tabkoersen");
    Next(*wizard);
    ASSERT_EQ(wizard->GetActiveIndex(), ZImpWiz::kNoload);
    // Excluded once, excluded again after Back and forward.
    wizard->NoloadPage()->Stocks()->findItems("Dijkwerk", Qt::MatchExactly).front()->setSelected(false);
    Next(*wizard);
    // The event loop does not run between these lines, so the limit of three steps decides how far
    // the import gets, whatever the delays of the timers.
    wizard->Stepper().Pump(3);  // the first file opened and partly read
    EXPECT_TRUE(wizard->ImportPage()->IsRunning());
    Button(*wizard, "ctl_12323")->click();
    EXPECT_FALSE(wizard->ImportPage()->IsRunning());
    EXPECT_EQ(wizard->GetActiveIndex(), ZImpWiz::kStart);
    // Pumps without a small limit on purpose: a step that Back had left pending would run here and
    // could store the price checked next.
    wizard->Stepper().Pump();
    EXPECT_EQ(polderbank->prices->GetValueAt(MakeDate(2004, 3, 5)), -1) << "nothing more after Back";
    EXPECT_TRUE(doc.IsModified());

    // Back returned to the start page, so two clicks lead over the folder page to the stock list
    // again.
    Next(*wizard);
    Next(*wizard);
    EXPECT_FALSE(wizard->NoloadPage()->Stocks()->findItems("Dijkwerk", Qt::MatchExactly).front()->isSelected());
}

// The rows go by file name: a.csv is 1, onbekend.dat is 2 and tt.txt is 3. With the settings of
// SetUp only row 3 starts out selected.
TEST_F(ImportWizard, FolderPagePreselectsTeletextByDefault)
{
    data.Write("koersen/tt.txt", "NOS Teletekst 520\n");
    data.Write("koersen/a.csv", ReadFile(Fixture("lang.csv")));
    data.Write("koersen/onbekend.dat", "x");
    WriteProfileString("Import", "File", data.Path("koersen").c_str());
    auto wizard = Wizard();
    Next(*wizard);
    CvsFlexGrid* grid = wizard->FolderPage()->Grid();
    ASSERT_EQ(grid->GetRows(), 4);
    EXPECT_EQ(grid->GetSelectedRows(), (std::vector<int>{3}));
    EXPECT_EQ(grid->GetTextMatrix(2, 1), "Onbekend");
    // This button selects the files of a known type, so row 2, which is Onbekend, stays out.
    wizard->findChild<QPushButton*>("ctl_1313")->click();
    EXPECT_EQ(grid->GetSelectedRows(), (std::vector<int>{1, 3}));
}

TEST_F(ImportWizard, MissingImportIniOffersTheBasicFile)
{
    std::filesystem::remove(data.Path("import.ini"));
    MessageCapture capture(1);
    // Built directly and not shown, because the offer is made in the constructor: the file is
    // there before any page is used.
    ZImpWiz wizard(&doc, nullptr, nullptr, nullptr, data.Path());
    EXPECT_EQ(ReadFile(data.Path("import.ini")), ImportIni::kBasicFile);
    EXPECT_EQ(wizard.Ini().SectionNames(), (std::vector<std::string>{"Teletekst"}));
    ASSERT_EQ(capture.messages().size(), 1u);
}

TEST_F(ImportWizard, ScriptImportsAskNothing)
{
    // The document's script command reaches the import through this hook of the host. The lambda
    // ties it to the test's own folder, where import.ini and the log are.
    host.runImport = [this](CQuorinDoc* document, const std::string& path) {
        RunUnattendedImport(document, path, data.Path());
    };
    const std::string file = data.Write("script/beursdata.csv", ReadFile(Fixture("beursdata.csv")));
    data.Write("script/slot.tab", ReadFile(Fixture("slot.tab")));
    data.Write("script/onbekend.dat", "x");
    // Gives the log an earlier line, so the check on its beginning proves that a run appends and
    // does not start the log afresh.
    data.Write("quorinlog.txt", "eerder\n");
    MessageCapture capture(1);

    doc.RunScriptCommand(3, file.c_str());
    EXPECT_EQ(polderbank->prices->GetValueAt(MakeDate(2004, 3, 5)), 1250);
    EXPECT_TRUE(doc.IsModified());
    std::string log = ReadFile(data.Path("quorinlog.txt"));
    EXPECT_TRUE(log.starts_with("eerder\n"));
    EXPECT_NE(log.find("Geen koersen gevonden voor Molenaar NV\n"), std::string::npos);

    // Cleared so that the next check of IsModified speaks for the folder run alone.
    doc.SetModifiedFlag(false);
    doc.RunScriptCommand(3, data.Path("script").c_str());
    // On its own beursdata.csv gave 1250, so 1255 comes from slot.tab and has replaced a stored
    // price without a question.
    EXPECT_EQ(polderbank->prices->GetValueAt(MakeDate(2004, 3, 5)), 1255) << "the recent files, overwriting";
    EXPECT_TRUE(doc.IsModified());

    // A file of no known type goes through the run and is logged.
    doc.RunScriptCommand(3, data.Path("script/onbekend.dat").c_str());
    log = ReadFile(data.Path("quorinlog.txt"));
    EXPECT_NE(log.find("onbekend.dat is onbekend"), std::string::npos);
    EXPECT_TRUE(capture.messages().empty());
}

TEST_F(ImportWizard, UnattendedRelativeNamesAreFilesOfTheDataFolder)
{
    data.Write("beursdata.csv", ReadFile(Fixture("beursdata.csv")));
    data.Write("vandaag/beursdata.csv", ReadFile(Fixture("beursdata.csv")));
    MessageCapture capture(1);
    // Three kinds of relative name: a file, a file in a subfolder and a folder.
    for (const char* name : {"beursdata.csv", "vandaag/beursdata.csv", "vandaag"}) {
        // Wipes the price first; otherwise the 1250 of the previous round would pass the check
        // even if this round imported nothing.
        polderbank->SetPriceAt(MakeDate(2004, 3, 5), ZDaySeries::kNoValue);
        RunUnattendedImport(&doc, name, data.Path());
        EXPECT_EQ(polderbank->prices->GetValueAt(MakeDate(2004, 3, 5)), 1250) << name;
        // The setting receives the full path, not the relative name that was passed in.
        EXPECT_EQ(GetProfileString("Import", "File", ""), data.Path(name)) << name;
    }
    EXPECT_TRUE(capture.messages().empty());
}

// Runs 40 imports from inside an event loop, while stray timers look for a visible wizard at odd
// moments. Files of a known and an unknown type take turns, 20 runs each.
TEST_F(ImportWizard, UnattendedImportsNeverWaitOnAPageWhateverTheEventLoopDoes)
{
    data.Write("beursdata.csv", ReadFile(Fixture("beursdata.csv")));
    data.Write("onbekend.dat", "x");
    MessageCapture capture(1);
    // The fixed seed gives the same row of delays in each run of the test.
    std::mt19937 random(40);
    QEventLoop loop;
    int runs = 0;
    bool pageShown = false;
    // The flag is never reset, so one sighting of a visible wizard is enough to fail the test at
    // the end.
    const auto lookForPages = [&pageShown] {
        for (QWidget* window : QApplication::topLevelWidgets())
            pageShown = pageShown || (qobject_cast<ZImpWiz*>(window) && window->isVisible());
    };
    // Each run schedules the next by a timer instead of a plain loop, so that the event loop gets
    // a turn in between. It is a std::function because the lambda has to name itself. It captures
    // by reference, so the locals above must outlive loop.exec().
    std::function<void()> nextRun = [&] {
        if (runs == 40) {
            loop.quit();
            return;
        }
        // Timers that fire early, late and in between, as a busy desktop makes them.
        for (int i = 0; i < 3; ++i)
            QTimer::singleShot(int(random() % 5), lookForPages);
        // Counting starts at 0: run 0 takes onbekend.dat, run 1 beursdata.csv, and so on.
        const bool known = runs % 2 == 1;
        polderbank->SetPriceAt(MakeDate(2004, 3, 5), ZDaySeries::kNoValue);
        RunUnattendedImport(&doc, known ? "beursdata.csv" : "onbekend.dat", data.Path());
        if (known) {
            EXPECT_EQ(polderbank->prices->GetValueAt(MakeDate(2004, 3, 5)), 1250) << "run " << runs;
        }
        ++runs;
        QTimer::singleShot(int(random() % 3), nextRun);
    };
    QTimer::singleShot(0, nextRun);
    // Ends the test after 60 seconds if the chain of runs stalls while the loop still turns;
    // without it loop.exec() would not return. Because loop is the context object, the timer is
    // dropped with it and cannot fire during a later test.
    QTimer::singleShot(60000, &loop, [&loop] {
        ADD_FAILURE() << "an unattended import waited";
        loop.quit();
    });
    loop.exec();
    EXPECT_EQ(runs, 40);
    EXPECT_FALSE(pageShown);
    EXPECT_TRUE(capture.messages().empty());
    EXPECT_NE(ReadFile(data.Path("quorinlog.txt")).find("onbekend.dat is onbekend"), std::string::npos);
}

TEST_F(ImportWizard, AttendedFileOfSeveralTypesWaitsForTheUsersChoice)
{
    std::filesystem::remove(data.Path("import.ini"));
    data.Write("import.ini", "[Amerikaans]\nRecognizeBy=Extension\nExtension=csv\nMethod=Spreadsheet\nHistory=0\n"
                             "Format=#Wizard#0x3B1L2N#mm/dd/jjjj#3N\nOrderDependent=0\n\n"
                             "[Europees]\nRecognizeBy=Extension\nExtension=csv\nMethod=Spreadsheet\nHistory=0\n"
                             "Format=#Wizard#0x3B1L2N#dd/mm/jjjj#3N\nOrderDependent=0\n");
    WriteProfileString("Import", "File", data.Write("koers.csv", "Polderbank;03/05/2004;12,50\n").c_str());
    // Clears the remembered type, so that nothing but the user's click can settle the choice.
    WriteProfileString("Import", "iwFileType", "");
    auto wizard = Wizard();
    Next(*wizard);
    ASSERT_EQ(wizard->GetActiveIndex(), ZImpWiz::kFile);
    EXPECT_EQ(wizard->FilePage()->Type(), kUnknownType) << "no type taken before the user picks one";
    auto* types = wizard->findChild<QListWidget*>("ctl_1838");
    ASSERT_NE(types, nullptr);
    // Both types recognise a file by the extension csv, so both are offered.
    ASSERT_EQ(types->count(), 2);
    types->setCurrentItem(types->findItems("Europees", Qt::MatchExactly).front());
    EXPECT_EQ(wizard->FilePage()->Type(), "Europees");
}

TEST_F(ImportWizard, UnattendedFileOfSeveralTypesOrMissingImportsNothingAndSaysWhy)
{
    // One file, two types that read its dates the other way round.
    std::filesystem::remove(data.Path("import.ini"));
    data.Write("import.ini", "[Amerikaans]\nRecognizeBy=Extension\nExtension=csv\nMethod=Spreadsheet\nHistory=0\n"
                             "Format=#Wizard#0x3B1L2N#mm/dd/jjjj#3N\nOrderDependent=0\n\n"
                             "[Europees]\nRecognizeBy=Extension\nExtension=csv\nMethod=Spreadsheet\nHistory=0\n"
                             "Format=#Wizard#0x3B1L2N#dd/mm/jjjj#3N\nOrderDependent=0\n");
    // With mm/dd this line is for 5 March 2004, with dd/mm for 3 May 2004. Both days are checked
    // after the first run, so a guess either way would show.
    data.Write("koers.csv", "Polderbank;03/05/2004;12,50\n");
    WriteProfileString("Import", "File", data.Path("koers.csv").c_str());
    MessageCapture capture(1);

    RunUnattendedImport(&doc, "koers.csv", data.Path());
    EXPECT_EQ(polderbank->prices->GetValueAt(MakeDate(2004, 3, 5)), ZDaySeries::kNoValue);
    EXPECT_EQ(polderbank->prices->GetValueAt(MakeDate(2004, 5, 3)), ZDaySeries::kNoValue);
    std::string log = ReadFile(data.Path("quorinlog.txt"));
    EXPECT_NE(log.find("koers.csv: meerdere importtypen passen (Amerikaans, Europees)"), std::string::npos) << log;
    // Neither does the type the wizard offered last, which may have been for another file.
    WriteProfileString("Import", "iwFileType", "Amerikaans");
    RunUnattendedImport(&doc, "koers.csv", data.Path());
    EXPECT_EQ(polderbank->prices->GetValueAt(MakeDate(2004, 5, 3)), ZDaySeries::kNoValue);
    // Emptied again so that the remembered type plays no part in the run that follows.
    WriteProfileString("Import", "iwFileType", "");

    RunUnattendedImport(&doc, "weg.csv", data.Path());
    log = ReadFile(data.Path("quorinlog.txt"));
    EXPECT_NE(log.find(data.Path("weg.csv") + " kan niet worden gelezen"), std::string::npos) << log;
    // A missing file is reported by name, not as a lack of files. The log grows with each run, so
    // this check covers all three.
    EXPECT_EQ(log.find("Geen bestanden om te importeren"), std::string::npos) << log;
    // A run that finds its file stores the path, as the test with relative names shows; one that
    // does not leaves the setting alone.
    EXPECT_EQ(GetProfileString("Import", "File", ""), data.Path("koers.csv")) << "the remembered path stays";
    EXPECT_TRUE(capture.messages().empty());
}

TEST_F(ImportWizard, UnattendedImportShowsProgressAndStopsWhenAsked)
{
    // Records the progress calls and can ask for a stop. It is not passed to the import, so
    // building it is what puts it in use in place of the fixture's host.
    struct StoppingHost : TestDocHost {
        void BeginProgress(const std::string& text) override { opened.push_back(text); }
        bool StepProgress(std::size_t position, std::size_t length) override
        {
            EXPECT_LE(position, length);
            // Returning true asks the import to stop. The count goes up before it is compared, so
            // stopAtStep 1 stops at the first call and 0 never matches.
            return ++steps == stopAtStep;
        }
        void EndProgress() override { ++closed; }
        std::vector<std::string> opened;
        int steps = 0;
        int stopAtStep = 0;
        int closed = 0;
    };
    std::vector<ZDate> days;
    std::string lines;
    // The condition counts the days kept, not the days passed, so the file gets 5000 lines however
    // many days are skipped. Each line has its own date, so a full run stores as many prices as
    // there are lines.
    for (ZDate day = MakeDate(1996, 3, 1); days.size() < 5000; day.AddDay()) {
        if (day.IsTradingDay()) {
            days.push_back(day);
            lines += "Polderbank;" + day.FormatPattern("dd-mm-jjjj", 0) + ";12,50\n";
        }
    }
    const int written = int(days.size());
    data.Write("lang.his", lines);
    data.Write("import.ini", ReadFile(Fixture("import.ini")));
    MessageCapture capture(1);
    for (const int stopAt : {0, 1}) {
        SCOPED_TRACE(stopAt);
        StoppingHost progress;
        progress.stopAtStep = stopAt;
        int stored = 0;
        const std::vector<std::string> log = ImportUnattended(&doc, "lang.his", data.Path(), &stored);
        EXPECT_EQ(progress.opened, (std::vector<std::string>{"Koersen importeren"}));
        // The progress has to be closed exactly once in both rounds, also when the import was
        // stopped.
        EXPECT_EQ(progress.closed, 1);
        const bool stopped = std::find(log.begin(), log.end(),
                                       "Het importeren is gestopt; de koersen tot dan zijn ingevoerd") != log.end();
        EXPECT_EQ(stopped, stopAt != 0);
        if (stopAt == 0) {
            EXPECT_GT(progress.steps, 2) << "several steps, so the windows see the progress";
            EXPECT_EQ(stored, written);
        } else {
            EXPECT_LT(stored, written) << "nothing more after Stop";
        }
        // Removes the stored prices, so that the second round starts with the same empty days as
        // the first.
        for (const ZDate& day : days)
            polderbank->SetPriceAt(day, ZDaySeries::kNoValue);
    }
}

// The dialog works on the caller's list: accepting with a choice cuts it down to that one type,
// and without a choice it warns and leaves the list as it was.
TEST(ImportDialogs, SelectTypeKeepsTheChosenOne)
{
    std::vector<std::string> types = {"Beursdata", "Csv"};
    MessageCapture capture;
    ZSelectType dialog("/koersen/dag.csv", &types);
    dialog.List()->clearSelection();
    dialog.List()->setCurrentItem(nullptr);
    dialog.accept();
    EXPECT_EQ(capture.texts(), (std::vector<std::string>{"Selecteer eerst een type"}));
    EXPECT_EQ(types.size(), 2u);
    // Rows count from 0, so row 1 is Csv.
    dialog.List()->setCurrentRow(1);
    dialog.accept();
    EXPECT_EQ(types, (std::vector<std::string>{"Csv"}));
}

TEST(ImportDialogs, ImportQuestionStoresItsAnswers)
{
    // The starting values differ from the answers given below, so the zeros at the end must have
    // been stored by accept.
    WriteProfileInt("Import", "StockOnly", 1);
    WriteProfileInt("Import", "Series", 5);
    ZImportQ dialog;
    auto* withOptions = dialog.findChild<QRadioButton*>("ctl_1483");
    auto* allSeries = dialog.findChild<QRadioButton*>("ctl_1485");
    EXPECT_FALSE(allSeries->isEnabled()) << "series only with options";
    EXPECT_TRUE(dialog.findChild<QRadioButton*>("ctl_1487")->isChecked());
    withOptions->setChecked(true);
    EXPECT_TRUE(allSeries->isEnabled());
    allSeries->setChecked(true);
    dialog.findChild<QCheckBox*>("ctl_1484")->setChecked(false);
    dialog.accept();
    // The default of -1 tells a setting that was never stored from a stored 0.
    EXPECT_EQ(GetProfileInt("Import", "StockOnly", -1), 0);
    EXPECT_EQ(GetProfileInt("Import", "Series", -1), 0);
    EXPECT_EQ(GetProfileInt("Import", "Volume", -1), 0);
}

TEST_F(ImportWizard, PagesAndDialogsFollowTheLanguage)
{
    // Comes before the wizard and the dialogs are built, so that they pick up their texts in
    // English.
    const quorin::testing::EnglishResources english;
    ASSERT_TRUE(english.Loaded());
    data.Write("koersen/a.csv", ReadFile(Fixture("lang.csv")));
    data.Write("koersen/proza.txt", "een twee drie\n");
    WriteProfileString("Import", "File", data.Path("koersen").c_str());
    MessageCapture capture(1);
    auto wizard = Wizard();
    EXPECT_EQ(Button(*wizard, "ctl_12323")->text(), "< &Back");
    EXPECT_EQ(Button(*wizard, "ctl_12324")->text(), "&Next >");
    // Collects the texts of all labels, so that a failure can print what the page did show.
    QStringList labels;
    for (const QLabel* label : wizard->StartPage()->findChildren<QLabel*>())
        labels << label->text();
    EXPECT_TRUE(labels.contains("Select the folder or the file that holds the data:"))
        << labels.join('|').toStdString();
    Next(*wizard);
    ASSERT_EQ(wizard->GetActiveIndex(), ZImpWiz::kFolder);
    const CvsFlexGrid* files = wizard->FolderPage()->Grid();
    EXPECT_EQ(files->GetTextMatrix(0, 0), "File");
    ASSERT_EQ(files->GetRows(), 3);
    EXPECT_EQ(files->GetTextMatrix(2, 1), "Unknown");

    ZImportQ question;
    EXPECT_EQ(question.windowTitle(), "Import prices");
    EXPECT_EQ(question.findChild<QRadioButton*>("ctl_1482")->text(), "Share prices &only");
    ZAskCurrent conflict("Polderbank", nullptr, -1, 12.5);
    EXPECT_EQ(conflict.windowTitle(), "Conflict with the current value");
    EXPECT_EQ(conflict.findChild<QPushButton*>("ctl_1219")->text(), "Do &NOT overwrite");

    std::vector<std::string> types = {"Beursdata", "Csv"};
    // Drops earlier messages, so that the check below sees only what this dialog says.
    capture.clear();
    ZSelectType choice("/koersen/dag.csv", &types);
    choice.List()->setCurrentItem(nullptr);
    choice.accept();
    EXPECT_EQ(capture.texts(), (std::vector<std::string>{"Select a type first"}));
}
