/*
 * Runs batch scripts through a complete application, without a user. Each test builds a temporary
 * data folder, starts the program with a script switch and then pumps Qt's event loop, since
 * script lines run on a timer and nothing happens without it. The results are checked partly while
 * the application lives and partly on the files it leaves behind.
 */
#include "app_test_support.h"

#include "log_file.h"
#include "main_frame.h"
#include "message_box.h"
#include "program_templates.h"
#include "quorin_doc.h"

#include <QDialog>
#include <QStatusBar>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace app_testing;
namespace fs = std::filesystem;

namespace {

// Binary mode writes the line ends exactly as given. The temporary stream closes at the end of the
// statement, so the file is complete before the program reads it.
void write(const fs::path& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

// The program started on a copy of the sample data with a batch script that
// imports, saves, sleeps and starts a program, as an unattended nightly run.
TEST(ScriptRun, UnattendedRunImportsSavesAndStartsAProgram)
{
    FreshProfile();
    SetToday(2026, 12, 17);  // the last day of the sample prices
    const fs::path source = quorin::testing::sourceDir();
    const fs::path data = quorin::testing::makeTempDir("script-data");
    fs::copy_file(source / "samples" / "sample.qrd", data / "sample.qrd");
    fs::copy_file(source / "program" / "import" / "fixtures" / "import.ini", data / "import.ini");
    // The numbers use a decimal comma; the closing price 77,77 is the value looked for at the end.
    write(data / "koersen.csv", "Fonds;Datum;Open;Hoog;Laag;Slot;Volume\r\n"
                                "\"ALDERHAVEN\";17-12-2026;77,00;78,00;76,50;77,77;1.000\r\n");
    // The first import names a price file that is not open, so it must fail without stopping the
    // lines after it. The second is in lower case, and the marker's name holds a space to test the
    // quoting.
    write(data / "run.txt", "# nightly run\n"
                            "\n"
                            "/IMPORT=elders,koersen.csv\n"
                            "/import=sample,koersen.csv\n"
                            "/SAVE=sample\n"
                            "/RELSLEEP=00:00:01\n"
                            "/EXECUTE=touch \"marker file.txt\"");
    MessageCapture messages;

    {
        CQuorinApp app(ProgramTemplates());
        // sample.qrd and run.txt are relative names, found through the folder given with /DATA.
        ASSERT_TRUE(app.InitInstance("quorin /DATA=\"" + data.string() + "\" /QRD=sample.qrd /SCRIPT=run.txt"));
        ASSERT_NE(app.FirstPriceDocument(), nullptr);
        // The sample's stocks are not marked for automatic entry; this one is.
        app.FirstPriceDocument()->FindStock("ALDERHAVEN")->autoImport = 1;
        // Start-up returns at once: the script runs on the timer, one line a second.
        EXPECT_TRUE(app.IsScriptRunning());
        EXPECT_TRUE(app.MainFrame()->IsTimerActive(CMainFrame::kTimerScriptLine));

        QElapsedTimer clock;
        clock.start();
        // The limit of twenty seconds makes a stuck script fail the next check instead of hanging
        // the test.
        while (app.IsScriptRunning() && clock.elapsed() < 20000)
            QApplication::processEvents(QEventLoop::AllEvents, 50);
        EXPECT_FALSE(app.IsScriptRunning());
        // The import changed the document, so an unmodified state shows that the save came after
        // it.
        EXPECT_FALSE(app.FirstPriceDocument()->IsModified());
        // The started program runs beside this one, and its file may appear after the script has
        // ended.
        ProcessEventsUntil([&] { return fs::exists(data / "marker file.txt"); });
    }

    // front() needs a non-empty list; gtest evaluates the streamed text only when the check fails,
    // and then there is one.
    EXPECT_TRUE(messages.texts().empty()) << "no message box waits: " << messages.texts().front() << " of " << messages.texts().size();
    EXPECT_TRUE(fs::exists(data / "marker file.txt"));
    EXPECT_TRUE(fs::exists(data / "sample.qrd.backup"));
    // The backup must hold the file as it was before the save, byte for byte.
    EXPECT_EQ(FileContents(data / "sample.qrd.backup"), FileContents(source / "samples" / "sample.qrd"));

    const std::string log = FileContents(LogFilePath());
    EXPECT_NE(log.find("/IMPORT=elders,koersen.csv\": Bij de verwerking van het scriptcommando "
                       "/IMPORT=elders,koersen.csv is het koersbestand elders niet gevonden."),
              std::string::npos)
        << log;

    // A new document reads the file from disk, so the check does not lean on the application's
    // copy in memory.
    CQuorinDoc saved;
    ASSERT_TRUE(saved.OnOpenDocument((data / "sample.qrd").string()));
    const ZStock* stock = saved.FindStock("ALDERHAVEN");
    ASSERT_NE(stock, nullptr);
    // Prices are held in hundredths: 77,77 becomes 7777.
    EXPECT_EQ(stock->prices->GetValueAt(pricedata_testing::MakeDate(2026, 12, 17)), 7777);
    ZCalendar::StopRollover();
}

// A script line waits while a modal dialog is open: the dialog may be editing
// the document the line saves.
TEST(ScriptRun, ALineWaitsForAnOpenModalDialog)
{
    FreshProfile();
    SetToday(2026, 12, 17);
    const fs::path source = quorin::testing::sourceDir();
    const fs::path data = quorin::testing::makeTempDir("script-modal");
    fs::copy_file(source / "samples" / "sample.qrd", data / "sample.qrd");
    write(data / "run.txt", "/SAVE=sample\n");
    MessageCapture messages;
    {
        CQuorinApp app(ProgramTemplates());
        ASSERT_TRUE(app.InitInstance("quorin /DATA=\"" + data.string() + "\" /QRD=sample.qrd /SCRIPT=run.txt"));
        QDialog editing(app.MainFrame());
        editing.setWindowModality(Qt::ApplicationModal);
        editing.show();
        // At one line a second, 2.5 seconds is long enough for the script's single line to have
        // run if the dialog did not hold it.
        ProcessEventsFor(2500);
        EXPECT_TRUE(app.IsScriptRunning()) << "the line waits for the dialog";
        // Saving creates the backup, so its absence shows that the line has not run.
        EXPECT_FALSE(fs::exists(data / "sample.qrd.backup"));
        editing.close();
        ProcessEventsUntil([&] { return !app.IsScriptRunning(); });
        EXPECT_FALSE(app.IsScriptRunning());
    }
    EXPECT_TRUE(fs::exists(data / "sample.qrd.backup")) << "saved once the dialog closed";
    ZCalendar::StopRollover();
}

} // namespace
