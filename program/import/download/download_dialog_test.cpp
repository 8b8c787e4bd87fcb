// The dialog over the run: its buttons, the import of the quote download's
// folder without any question, and the log button.
#include "dlg_download_values.h"

#include "connection_aux_text.h"
#include "data_input.h"
#include "download_test_support.h"
#include "import_test_support.h"
#include "message_box.h"
#include "profile.h"
#include "program_resources.h"

#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

using namespace download_testing;
using namespace import_testing;

namespace {

// QDesktopServices hands a URL to a slot it finds by name, so the recorder must be a QObject with
// the Q_OBJECT macro. A class declared in a .cpp file also needs the moc include at the file's
// end.
class UrlRecorder : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void open(const QUrl& url) { opened.append(url); }
};

// Each test gets a fresh document, data folder and scheduler. The dialog points into these
// members, so a test keeps it in a local variable, which goes before the fixture does.
class DownloadDialog : public ::testing::Test {
protected:
    static void SetUpTestSuite() { RegisterComponents(); }

    void SetUp() override
    {
        pricedata_testing::InitTestCalendar();
        LanguageResources().UseDutch();
        // LastDate hands out a reference to state that outlives a test, so it is reset here to
        // keep one test's date from reaching the next.
        ZDataInput::LastDate() = ZDate();
        WriteProfileInt("AutoInput", "All", 1);
        WriteProfileInt("AutoInput", "Teletekst", 0);
        std::filesystem::copy_file(Fixture("import.ini"), data.Path("import.ini"));
        polderbank = AddTestStock(doc, {"Polderbank", {"POLB"}, {}});
        AddTestStock(doc, {"Dijkwerk", {"DIJK"}, {}});
        AddTestStock(doc, {"Molenaar NV", {"MOL"}, {}});
        // This close lies on the very day the dialog takes for today. The run then finds m_latest
        // equal to m_target and goes from kBegin straight to kQuotes, without asking the server
        // for an archive.
        polderbank->SetPriceAt(MakeDate(2026, 3, 11), 1300);
        ::unsetenv("QUOTEFETCH_STAND_IN_RUNS");
    }

    std::unique_ptr<ZDlgDownloadValues> Dialog(std::string server = "https://prices.example.com")
    {
        // The fixed day and the manual scheduler take the clock out of the run: no step happens
        // until a test calls RunAll.
        auto dialog = std::make_unique<ZDlgDownloadValues>(
            &doc,
            ZDlgDownloadValues::Options{.dataFolder = data.Path(),
                                        .serverSetting = std::move(server),
                                        .scheduler = &scheduler,
                                        .today = [] { return MakeDate(2026, 3, 11); }},
            nullptr);
        dialog->show();
        return dialog;
    }

    static QPushButton* Button(ZDlgDownloadValues& dialog, unsigned id)
    {
        // Controls are found by object name, "ctl_" and the resource id, so 1312 gives "ctl_1312".
        // An id without a button gives null, which the callers do not expect.
        return dialog.findChild<QPushButton*>(QStringLiteral("ctl_%1").arg(id));
    }
    static QStringList Lines(ZDlgDownloadValues& dialog)
    {
        QStringList lines;
        auto* list = dialog.findChild<QListWidget*>("ctl_1878");
        for (int i = 0; i < list->count(); ++i)
            lines << list->item(i)->text();
        return lines;
    }

    TestDocHost host;
    TempFolder data;
    CQuorinDoc doc;
    ZStock* polderbank = nullptr;
    ZManualScheduler scheduler;
};

// The quote download's folder is imported unattended; the import's log is
// offered behind the blinking button and opens with the desktop's handler.
TEST_F(DownloadDialog, ImportsTheQuoteFolderAndOffersItsLog)
{
    // The old log has to exist first, or the check below that opening the dialog removes it would
    // prove nothing.
    data.Write("quorinlog.txt", "van een eerdere run\n");
    TempFolder quotes;
    quotes.Write("koersen.csv", ReadFile(Fixture("lang.csv")));
    ::setenv("QUOTEFETCH_STAND_IN_RESULT", quotes.Path().c_str(), 1);
    MessageCapture messages(1);

    auto dialog = Dialog();
    EXPECT_FALSE(std::filesystem::exists(data.Path("quorinlog.txt"))) << "a new run's log starts empty";
    QPushButton* log = Button(*dialog, 1311);
    EXPECT_TRUE(log->isHidden());
    Button(*dialog, 1312)->click();
    // The click has only scheduled kBegin by now; the button changes before any step has run.
    EXPECT_EQ(Button(*dialog, 1312)->text(), "&Stop");
    scheduler.RunAll(20);

    // The whole list is compared, so a line about a probe or an archive would fail the test too.
    EXPECT_EQ(Lines(*dialog), (QStringList{"Meest recente datum in koersbestand: 20260311", "Start QuoteFetch",
                                           QString::fromStdString("Koersen gedownload in " + quotes.Path()),
                                           "Koersen zijn bijgewerkt"}));
    // These closes lie in 2004, far from the one SetUp stored, so they can only come from the
    // imported file.
    EXPECT_EQ(polderbank->prices->GetValueAt(MakeDate(2004, 3, 5)), 1250);
    EXPECT_EQ(doc.FindStock("Dijkwerk")->prices->GetValueAt(MakeDate(2004, 3, 5)), 305);
    EXPECT_NE(ReadFile(data.Path("quorinlog.txt")).find("Molenaar NV"), std::string::npos)
        << ReadFile(data.Path("quorinlog.txt"));
    EXPECT_TRUE(messages.messages().empty()) << "the import asked nothing";
    EXPECT_STREQ(std::getenv("QUOTEFETCH_STAND_IN_RUNS"), "1");

    ASSERT_FALSE(log->isHidden());
    const QColor first = log->palette().color(QPalette::Button);
    EXPECT_TRUE(first == Qt::red || first == Qt::green || first == Qt::blue);
    // The blinking runs on real time, not on the manual scheduler, so the test waits with the
    // event loop running until the colour has changed.
    QTest::qWait(1100);
    EXPECT_NE(log->palette().color(QPalette::Button), first);

    UrlRecorder desktop;
    // The handler catches file URLs inside the test, so no desktop program starts. It is unset
    // before the recorder goes out of scope.
    QDesktopServices::setUrlHandler("file", &desktop, "open");
    log->click();
    QDesktopServices::unsetUrlHandler("file");
    EXPECT_EQ(desktop.opened, QList<QUrl>{QUrl::fromLocalFile(QString::fromStdString(data.Path("quorinlog.txt")))});

    // After a run the button still reads Stop: a press says so and offers Start again.
    Button(*dialog, 1312)->click();
    // The click schedules kInterrupted, and its line appears only once that step has run.
    scheduler.RunAll(5);
    EXPECT_EQ(Lines(*dialog).back(), "Onderbroken");
    EXPECT_EQ(Button(*dialog, 1312)->text(), "&Start");
}

TEST_F(DownloadDialog, WithoutAServerItSaysWhichSettingToFill)
{
    auto dialog = Dialog("");
    Button(*dialog, 1312)->click();
    EXPECT_EQ(Button(*dialog, 1312)->text(), "&Start");
    // An assertion that ends the test, because front() on an empty list is undefined.
    ASSERT_EQ(Lines(*dialog).size(), 1);
    EXPECT_TRUE(Lines(*dialog).front().contains("Adres van de koersenserver"));
    // Start returned false before it reached Continue, so no step waits.
    EXPECT_FALSE(scheduler.HasPending());
}

// Progress texts of the internet component show in the status line only.
TEST_F(DownloadDialog, NoticesShowInTheStatusLine)
{
    auto dialog = Dialog();
    // The event queue takes ownership of the event, which must therefore come from new. The text
    // holds neither closing phrase, so Notice shows it and schedules nothing.
    QCoreApplication::postEvent(dialog.get(), new ZAuxTextEvent("http://127.0.0.1/o20260311.zip (10 / 20)"));
    QCoreApplication::processEvents();
    EXPECT_EQ(dialog->findChild<QLabel*>("ctl_1879")->text(), "http://127.0.0.1/o20260311.zip (10 / 20)");
    EXPECT_TRUE(Lines(*dialog).isEmpty());
    EXPECT_FALSE(scheduler.HasPending());
}

}  // namespace

#include "download_dialog_test.moc"
