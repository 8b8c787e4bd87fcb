/*
 * Runs the application with price files and checks the price window, the bars of the main frame,
 * saving, closing, refused and damaged files, and the analysis windows. A test builds a
 * CQuorinApp, starts it with a command line and then opens files either through that line, through
 * OpenDocumentFile or through the file dialog. Tests that write to a price file or its stored
 * state work on a copy in a temporary folder. Modal dialogs block the caller, so whatever answers
 * them is set up before the command that opens them.
 */
#include "app_test_support.h"

#include "date_bar.h"
#include "dialog.h"
#include "main_frame.h"
#include "message_box.h"
#include "modal_test_helper.h"
#include "quorin_view.h"
#include "price_doc_commands.h"
#include "program_templates.h"
#include "quorin_doc.h"
#include "sample_prices.h"
#include "stat_bar.h"

#include <QFileDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTableWidget>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <chrono>

#include <filesystem>
#include <fstream>
#include <iterator>

#include <sys/stat.h>

using namespace app_testing;
namespace fs = std::filesystem;

namespace {

// Empty parts are skipped, so a newline at the end of the view's text adds no extra line to the
// comparison with PriceListLines.
std::vector<std::string> shownLines(const CQuorinView& view)
{
    std::vector<std::string> lines;
    for (const QString& line : view.GetShownText().split('\n', Qt::SkipEmptyParts))
        lines.push_back(line.toStdString());
    return lines;
}

// Like the message capture, the helpers serve all tests here; messages outlives the app that each
// test creates in its body.
class PriceWindow : public SampleDataTest {
protected:
    // A copy of the sample data that a test may change.
    static fs::path sampleCopy()
    {
        const fs::path folder = quorin::testing::makeTempDir("samples");
        fs::copy_file(samples() / "sample.qrd", folder / "sample.qrd");
        return folder;
    }

    static std::string contents(const fs::path& path)
    {
        // Binary mode keeps the bytes as they are, which the comparison with the backup and the
        // cuts at fixed offsets rely on.
        std::ifstream file(path, std::ios::binary);
        // The empty braces make the end-of-stream iterator. A file that cannot be opened gives an
        // empty string, not an error.
        return {std::istreambuf_iterator<char>(file), {}};
    }

    // Call this before the command that opens the dialog: that command returns only after the
    // dialog has closed, so the answer must already be waiting.
    static void chooseInFileDialog(const fs::path& path)
    {
        whenModal([path](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            ASSERT_NE(dialog, nullptr);
            dialog->selectFile(QString::fromStdString(path.string()));
            // QFileDialog declares accept() protected while it is public in QDialog. The call is
            // virtual, so the file dialog's own version still runs.
            static_cast<QDialog*>(dialog)->accept();
        });
    }

    MessageCapture messages;
};

}  // namespace

TEST_F(PriceWindow, SampleDataOpensWithTheStartStockInTheBars)
{
    CQuorinApp app(ProgramTemplates());
    // The file letters do not restrict the type: the extension makes it a price file.
    ASSERT_TRUE(app.InitInstance("quorin /DATA=\"" + samples().string() + "\" /PFD=sample.qrd /STOCK=" +
                                 sample_prices::kStartStock));
    EXPECT_TRUE(messages.texts().empty()) << messages.texts().front();
    CQuorinDoc* prices = app.FirstPriceDocument();
    ASSERT_NE(prices, nullptr);
    EXPECT_EQ(prices->GetTitle(), "sample (ALDERHAVEN)");
    EXPECT_EQ(prices->GetStockCount(), 21);
    EXPECT_TRUE(app.MainFrame()->isVisible());
    EXPECT_EQ(app.MainFrame()->DateBar()->DateText(), "20261217");

    const ZStatBar& bar = *app.MainFrame()->StatBar();
    EXPECT_TRUE(bar.isVisible());
    EXPECT_EQ(bar.PaneText(0), "ALDERHAVEN");
    for (int pane = 1; pane < 10; ++pane)
        EXPECT_FALSE(bar.PaneText(pane).isEmpty()) << pane;
    EXPECT_TRUE(bar.PaneText(9).startsWith("Dag:"));

    // The price window lists the start stock's closes, and follows a change of stock.
    auto* view = dynamic_cast<CQuorinView*>(prices->GetViews().front());
    ASSERT_NE(view, nullptr);
    // Trimming drops the newline at the end, so that last() is the latest price line and not an
    // empty string.
    const QString lastLine = view->GetShownText().trimmed().split('\n').last();
    EXPECT_TRUE(lastLine.startsWith("20261217: ")) << lastLine.toStdString();
    EXPECT_EQ(shownLines(*view), PriceListLines(*prices));

    prices->SelectStock("BRUGWERF");
    EXPECT_EQ(prices->GetTitle(), "sample (BRUGWERF)");
    EXPECT_EQ(bar.PaneText(0), "BRUGWERF");
    EXPECT_EQ(shownLines(*view), PriceListLines(*prices));

    char names[64];
    app.GetInfo(ZInfoList, 706, names, sizeof names);
    // "ALDERHAVEN|" is 11 characters and "BRUGWERF|" is 9, together 20. Only the first two names
    // are compared, so the check does not depend on how much of the list fits in the buffer.
    EXPECT_EQ(std::string(names).substr(0, 20), "ALDERHAVEN|BRUGWERF|");
}

TEST_F(PriceWindow, StartStockWinsOverTheStockLastUsedInTheFile)
{
    const std::string file = (sampleCopy() / "sample.qrd").string();
    {
        // The inner block ends this app before the next one starts, so the later runs can know of
        // BRUGWERF only through what was stored.
        CQuorinApp app(ProgramTemplates());
        ASSERT_TRUE(app.InitInstance("quorin /QRD=\"" + file + "\""));
        app.FirstPriceDocument()->SelectStock("BRUGWERF");
    }
    // The first round asks for the stock that was used last, the second for a different one; only
    // the second shows that the command line wins.
    for (const std::string& stock : {std::string("BRUGWERF"), std::string(sample_prices::kStartStock)}) {
        CQuorinApp app(ProgramTemplates());
        ASSERT_TRUE(app.InitInstance("quorin /QRD=\"" + file + "\" /STOCK=" + stock));
        CQuorinDoc* prices = app.FirstPriceDocument();
        ASSERT_NE(prices, nullptr);
        EXPECT_EQ(prices->GetTitle(), "sample (" + stock + ")");
        EXPECT_EQ(app.MainFrame()->StatBar()->PaneText(0).toStdString(), stock);
        auto* view = dynamic_cast<CQuorinView*>(prices->GetViews().front());
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(shownLines(*view), PriceListLines(*prices));
    }
}

TEST_F(PriceWindow, SavingKeepsTheOldFileAsBackupAndClosingAsks)
{
    const fs::path folder = sampleCopy();
    // Read before anything is saved, as the yardstick for the backup and for the size of the new
    // file.
    const std::string original = contents(folder / "sample.qrd");
    CQuorinApp app(ProgramTemplates());
    ASSERT_TRUE(app.InitInstance("quorin /QRD=\"" + (folder / "sample.qrd").string() + "\""));
    CQuorinDoc* prices = app.FirstPriceDocument();
    ASSERT_NE(prices, nullptr);

    std::list<std::string> gone{"VALKENIER"};
    prices->RemoveStocks(gone);
    EXPECT_TRUE(prices->IsModified());
    ASSERT_TRUE(app.MainFrame()->ExecuteCommand(command_ids::ID_FILE_SAVE));
    EXPECT_FALSE(prices->IsModified());
    // The backup must equal the old file byte for byte, while the saved file is smaller because
    // one stock is gone.
    EXPECT_EQ(contents(folder / "sample.qrd.backup"), original);
    EXPECT_LT(contents(folder / "sample.qrd").size(), original.size());

    // The save cleared the modified flag, so a second change is needed to make closing ask.
    prices->RemoveStocks(std::list<std::string>{"TULPENHOF"});
    {
        // Answers the question with No: the document closes, and the file on disk must still
        // contain the stock that was removed in memory.
        MessageCapture questions(kAnswerNo);
        ASSERT_TRUE(app.MainFrame()->ExecuteCommand(command_ids::ID_FILE_CLOSE));
        ASSERT_EQ(questions.messages().size(), 1u);
        EXPECT_EQ(questions.messages()[0].kind, MessageBoxKind::YesNoCancel);
    }
    EXPECT_EQ(app.FirstPriceDocument(), nullptr);
    EXPECT_NE(contents(folder / "sample.qrd").find("TULPENHOF"), std::string::npos) << "not saved";
}

TEST_F(PriceWindow, WhatIsNoPriceFileIsRefusedAtTheDoorAndTheProgramStarts)
{
    const fs::path folder = quorin::testing::makeTempDir("hostile");
    // Opening a pipe for reading normally waits until something opens it for writing, so a program
    // that opened it just to look would hang this test. The kind of file has to be found out
    // first.
    ASSERT_EQ(::mkfifo((folder / "pipe.qrd").c_str(), 0600), 0);
    fs::create_directory(folder / "folder.qrd");
    std::ofstream(folder / "huge.qrd") << "not a price file";
    // Grows the file to 2147483648 bytes, one more than a signed 32-bit number holds; the cast
    // keeps the shift from overflowing an int. The message expected below is about the kind of
    // file, not its size.
    fs::resize_file(folder / "huge.qrd", std::uintmax_t(2) << 30);

    CQuorinApp app(ProgramTemplates());
    // One /QRD switch carries three names with commas between them, and each name is reported by
    // itself.
    ASSERT_TRUE(app.InitInstance("quorin /QRD=" + (folder / "pipe.qrd").string() + "," +
                                 (folder / "folder.qrd").string() + "," + (folder / "huge.qrd").string()));
    EXPECT_EQ(app.FirstPriceDocument(), nullptr);
    // Stops the test on any other count, because the loop below indexes three messages. They are
    // expected in the order of the command line.
    ASSERT_EQ(messages.texts().size(), 3u);
    const std::pair<const char*, const char*> expected[] = {
        {"pipe.qrd", "geen gewoon bestand"}, {"folder.qrd", "geen gewoon bestand"}, {"huge.qrd", "ander soort"}};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_NE(messages.texts()[i].find((folder / expected[i].first).string()), std::string::npos) << i;
        EXPECT_NE(messages.texts()[i].find(expected[i].second), std::string::npos) << messages.texts()[i];
    }
    EXPECT_TRUE(app.MainFrame()->isVisible());
}

TEST_F(PriceWindow, FileOpenReportsDamagedAndUnknownFilesAndGoesOn)
{
    const fs::path folder = quorin::testing::makeTempDir("damaged");
    // The first 5000 bytes keep the start of a real price file, so it is recognised as one and
    // breaks off later.
    std::string damaged = contents(samples() / "sample.qrd").substr(0, 5000);
    // The extension is in capitals here, so this also shows that the type is found regardless of
    // case.
    std::ofstream(folder / "damaged.QRD", std::ios::binary) << damaged;
    std::ofstream(folder / "notes.txt") << "no prices";

    CQuorinApp app(ProgramTemplates());
    ASSERT_TRUE(app.InitInstance("quorin"));
    EXPECT_TRUE(app.MainFrame()->QueryCommandUI(command_ids::ID_FILE_OPEN).IsEnabled());

    chooseInFileDialog(folder / "damaged.QRD");
    ASSERT_TRUE(app.MainFrame()->ExecuteCommand(command_ids::ID_FILE_OPEN));
    ASSERT_FALSE(messages.texts().empty());
    EXPECT_NE(messages.texts().front().find("beschadigd"), std::string::npos) << messages.texts().front();
    // A damaged file still gives a document, marked as partial; compare the unknown type below,
    // which gives just a message.
    CQuorinDoc* partial = app.FirstPriceDocument();
    ASSERT_NE(partial, nullptr) << "what could be read is shown";
    EXPECT_TRUE(partial->IsPartial());

    // Clears the damage report, so that the next comparison sees only what the second file causes.
    messages.clear();
    chooseInFileDialog(folder / "notes.txt");
    ASSERT_TRUE(app.MainFrame()->ExecuteCommand(command_ids::ID_FILE_OPEN));
    EXPECT_EQ(messages.texts(), std::vector<std::string>{"Onbekend bestandstype\n\nBekende bestandstypen zijn:\n  QRD\n  "
                                                         "PFD\n  MDL\n  ASR"});
    EXPECT_TRUE(app.MainFrame()->isVisible());
}

TEST_F(PriceWindow, ClosingTheMainWindowDuringALoadWaitsForTheLoad)
{
    const fs::path folder = sampleCopy();
    CQuorinApp app(ProgramTemplates());
    ASSERT_TRUE(app.InitInstance("quorin"));
    // A load long enough for the progress window, which lets events run while
    // the file is read: the user closes the main window, and a timer of the
    // frame fires.
    auto now = std::chrono::steady_clock::time_point();
    // Each reading of the clock moves it on by one second, so a load of a few milliseconds seems
    // long: after five readings five seconds have passed. The lambda holds now by reference, so
    // now must live as long as the load.
    app.SetProgressClock([&now] { return now += std::chrono::seconds(1); });
    int closeTries = 0;
    // Starts as true, so the expectation below fails if the timer never ran.
    bool closed = true;
    // A timer of 0 fires as soon as events are processed. The test processes none itself before
    // its checks, so one close attempt proves that the load did.
    QTimer::singleShot(0, app.MainFrame(), [&] {
        ++closeTries;
        closed = app.MainFrame()->close();
    });
    CDocument* doc = app.OpenDocumentFile((folder / "sample.qrd").string());
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(closeTries, 1) << "the load let events run";
    EXPECT_FALSE(closed) << "the window stays while the load runs";
    // The refused close must not have cost the load anything: the document is registered and its
    // stocks are there.
    EXPECT_EQ(app.FirstPriceDocument(), doc);
    EXPECT_GT(app.FirstPriceDocument()->stocks->GetCount(), 0);
    EXPECT_TRUE(app.MainFrame()->isEnabled()) << "commands return after the load";
}

TEST_F(PriceWindow, RelativeNamesOpenFromTheDataFolderAndTheWorkingDirectoryStays)
{
    const fs::path folder = sampleCopy();
    // The data folder comes from the stored settings this time, since the command line has no
    // /DATA. It is written before the app starts.
    WriteProfileString("Data", "Directory", folder.c_str());
    const fs::path before = fs::current_path();
    CQuorinApp app(ProgramTemplates());
    ASSERT_TRUE(app.InitInstance("quorin"));
    EXPECT_EQ(fs::current_path(), before) << "results never depend on the working directory";
    CDocument* doc = app.OpenDocumentFile("sample.qrd");
    ASSERT_NE(doc, nullptr);
    // The full path shows that the bare name was joined to the data folder and not to the working
    // directory.
    EXPECT_EQ(fs::path(doc->GetPathName()), folder / "sample.qrd");
}

TEST_F(PriceWindow, AnOpenedFileShowsTheStockLastUsedInItElseItsFirst)
{
    const fs::path folder = sampleCopy();
    const std::string path = (folder / "sample.qrd").string();
    CQuorinApp app(ProgramTemplates());
    ASSERT_TRUE(app.InitInstance("quorin"));
    auto* prices = dynamic_cast<CQuorinDoc*>(app.OpenDocumentFile(path));
    ASSERT_NE(prices, nullptr);
    ASSERT_NE(prices->currentStock, nullptr);
    // Nothing was selected in this copy before, so the first stock of the file is shown.
    EXPECT_EQ(prices->currentStock->name, "ALDERHAVEN");
    EXPECT_EQ(app.MainFrame()->StatBar()->PaneText(0), "ALDERHAVEN");
    auto* view = dynamic_cast<CQuorinView*>(prices->GetViews().front());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(shownLines(*view), PriceListLines(*prices));
    // The window carries the document's name and the program's own icon.
    ASSERT_NE(app.MainFrame()->MDIGetActive(), nullptr);
    EXPECT_EQ(app.MainFrame()->MDIGetActive()->windowTitle(), "sample (ALDERHAVEN)");
    EXPECT_FALSE(QApplication::windowIcon().isNull());
    // QIcon has no comparison operator; equal cache keys mean that both icons share the same data.
    EXPECT_EQ(app.MainFrame()->MDIGetActive()->windowIcon().cacheKey(), QApplication::windowIcon().cacheKey());

    prices->SelectStock("BRUGWERF");
    EXPECT_EQ(app.MainFrame()->MDIGetActive()->windowTitle(), "sample (BRUGWERF)");
    prices->OnCloseDocument();
    // The file is opened again in the same run, so the stock must have been remembered by the time
    // the document closed. The old pointer is replaced because its document is gone.
    prices = dynamic_cast<CQuorinDoc*>(app.OpenDocumentFile(path));
    ASSERT_NE(prices, nullptr);
    ASSERT_NE(prices->currentStock, nullptr);
    EXPECT_EQ(prices->currentStock->name, "BRUGWERF");
    EXPECT_TRUE(messages.texts().empty());
}

TEST_F(PriceWindow, AFileThatIsNoReadablePriceFileLeavesNoWindowAndNoRecentEntry)
{
    const fs::path folder = quorin::testing::makeTempDir("newer");
    std::string newer = contents(samples() / "sample.qrd").substr(0, 5);
    // The first five bytes of a real file stay, followed by 99 as four bytes, lowest first. The
    // length 4 is given because a plain literal would end at its first zero byte and yield one
    // character. The zeros behind it leave the reader something to read after the version.
    newer += std::string("\x63\0\0\0", 4) + std::string(64, '\0');  // version 99
    std::ofstream(folder / "newer.qrd", std::ios::binary) << newer;
    std::string damaged = contents(samples() / "sample.qrd").substr(0, 5000);
    std::ofstream(folder / "damaged.qrd", std::ios::binary) << damaged;

    CQuorinApp app(ProgramTemplates());
    ASSERT_TRUE(app.InitInstance("quorin"));
    EXPECT_EQ(app.OpenDocumentFile((folder / "newer.qrd").string()), nullptr);
    // Gives a frame that was closed or marked for deletion the time to disappear before the
    // windows are checked.
    ProcessEventsFor(50);
    EXPECT_EQ(app.MainFrame()->MDIGetActive(), nullptr);
    EXPECT_EQ(app.FirstPriceDocument(), nullptr);
    ASSERT_NE(app.GetRecentFileList(), nullptr);
    EXPECT_TRUE(app.GetRecentFileList()->GetEntries().empty());
    ASSERT_EQ(messages.texts().size(), 1u);
    EXPECT_EQ(messages.texts()[0], (folder / "newer.qrd").string() + " is geen koersbestand dat Quorin kan lezen.");

    // Damage names the file in the user's words; the reader's detail goes to the log.
    messages.clear();
    // Unlike the file with the unknown version, the damaged one does open, with a message.
    EXPECT_NE(app.OpenDocumentFile((folder / "damaged.qrd").string()), nullptr);
    ASSERT_FALSE(messages.texts().empty());
    const std::string text = messages.texts().front();
    EXPECT_NE(text.find((folder / "damaged.qrd").string()), std::string::npos) << text;
    EXPECT_EQ(text.find("does not fit"), std::string::npos) << text;
    EXPECT_EQ(text.find("day series"), std::string::npos) << text;
}

TEST_F(PriceWindow, TheAnalyseMenuOpensTheAnalysisWindowsOnTheSampleData)
{
    CQuorinApp app(ProgramTemplates());
    ASSERT_TRUE(app.InitInstance("quorin /DATA=\"" + samples().string() + "\" /QRD=sample.qrd"));
    // The analysis commands belong to CQuorinDocUi, so the price document must be of that type.
    auto* prices = dynamic_cast<CQuorinDocUi*>(app.FirstPriceDocument());
    ASSERT_NE(prices, nullptr);
    std::vector<std::string> opened;
    {
        // The driver has to exist while the commands run, since they open modal dialogs. It notes
        // each title, and the number of rows where the grid is found.
        ZDialogDriver driver([&opened](ZDialog& dialog) {
            opened.push_back(dialog.windowTitle().toStdString());
            if (auto* grid = dialog.findChild<QTableWidget*>("ctl_1292"))
                opened.push_back(std::to_string(grid->rowCount()) + " rows");
        });
        for (unsigned command : {CQuorinDocUi::kBlackScholes, CQuorinDocUi::kCorrelation, CQuorinDocUi::kStatistics})
            EXPECT_TRUE(RouteCommand(*prices, command)) << command;
    }
    // Three commands give four entries: only the statistics dialog has the grid, and its 21 rows
    // match the 21 stocks of the sample.
    EXPECT_EQ(opened, (std::vector<std::string>{"Black & Scholes berekening", "Correlatie", "Statistiek", "21 rows"}));

    const auto windows = [&app] { return app.MainFrame()->GetMDIClient()->subWindowList().size(); };
    const auto before = windows();
    EXPECT_TRUE(RouteCommand(*prices, CQuorinDocUi::kCompare));
    // Stops here if no window was added, because back() below would then be a different window.
    ASSERT_EQ(windows(), before + 1);
    EXPECT_EQ(app.MainFrame()->GetMDIClient()->subWindowList().back()->windowTitle(), "Vergelijk");
    prices->OnCloseDocument();
    // Windows released with deleteLater go only when their deferred deletes are delivered. This
    // delivers them at once for all receivers, so the count below is exact.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(windows(), 0) << "the compare window goes with its document";
    EXPECT_TRUE(messages.texts().empty()) << messages.texts().front();
}
