/*
 * Checks the application object from outside: its start, working date, languages, command line,
 * data folder, recent files and help. A test typically writes profile settings, builds a
 * CQuorinApp, runs InitInstance and then looks at the main frame, the documents or the captured
 * messages. The fixture first supplies a fresh profile and a fixed clock, and settings that steer
 * the start have to be written before InitInstance. Tests that need documents pass HintTemplates,
 * whose views record the hints they receive, so broadcasts can be counted once events have been
 * processed.
 */
#include "app_test_support.h"

#include "busy_work.h"
#include "date_bar.h"
#include "language_texts.h"
#include "main_frame.h"
#include "message_box.h"
#include "profile.h"
#include "resource_ids.h"
#include "stat_bar.h"

#include <QLabel>
#include <QMenu>
#include <QMenuBar>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

using namespace app_testing;
using pricedata_testing::MakeDate;
namespace fs = std::filesystem;

namespace {

// Puts each test on the same Thursday with its own profile, so that dates and settings in the
// expectations can be written as constants.
class QuorinApp : public ::testing::Test {
protected:
    void SetUp() override
    {
        FreshProfile();
        SetToday(2026, 12, 17);  // a Thursday
    }
    void TearDown() override
    {
        // The rollover thread waits on the tests' clock, which goes before it at exit.
        ZCalendar::StopRollover();
        // A test may have moved the clock, as the Saturday test does, so it is set back to the
        // usual day.
        SetToday(2026, 12, 17);
    }

    QString firstMenuTitle(CQuorinApp& app)
    {
        // The search takes direct children only, so submenus do not count. A menu bar without
        // menus gives an empty string, because front() needs a non-empty list.
        const QList<QMenu*> menus = app.MainFrame()->menuBar()->findChildren<QMenu*>(Qt::FindDirectChildrenOnly);
        return menus.isEmpty() ? QString() : menus.front()->title();
    }

    // As a member of the fixture it exists before the test body builds its application, so
    // messages shown during the start are captured too.
    MessageCapture messages;
};

}  // namespace

TEST_F(QuorinApp, StartsOnASaturdayWithFridayAsWorkingDate)
{
    // 12 December 2026 lies five days before the fixture's Thursday and is a Saturday, so the
    // working date must step back one day to the 11th. The clock moves before the application is
    // built, since the start derives its date from it.
    SetToday(2026, 12, 12);
    CQuorinApp app;
    ASSERT_TRUE(app.InitInstance("quorin"));
    EXPECT_EQ(app.workingDate.Format(), "20261211");
    EXPECT_EQ(app.MainFrame()->DateBar()->DateText(), "20261211");
    EXPECT_FALSE(app.MainFrame()->IsTimerActive(CMainFrame::kTimerBroadcast)) << "the start sets it silently";
    EXPECT_TRUE(app.MainFrame()->isVisible());
    EXPECT_TRUE(messages.texts().empty());
}

TEST_F(QuorinApp, QuickDateChangesBroadcastOneHint)
{
    CQuorinApp app(HintTemplates(res_ids::IDR_PORTFOLIOTYPE));
    ASSERT_TRUE(app.InitInstance("quorin"));
    CDocument* doc = app.portfolioTemplate->OpenDocumentFile({});
    HintView* view = FirstView(doc);
    ASSERT_NE(view, nullptr);
    // Opening the document may already have sent hints; clearing them leaves only those caused by
    // the date changes.
    view->hints.clear();

    CMainFrame& frame = *app.MainFrame();
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(frame.ExecuteCommand(CMainFrame::ID_PREVIOUS_DAY));
    // Three steps back from Thursday the 17th pass the 16th and 15th and end on Monday the 14th,
    // without crossing a weekend.
    EXPECT_EQ(app.workingDate.Format(), "20261214");
    EXPECT_EQ(frame.DateBar()->DateText(), "20261214");
    // The date has changed already, but no events have been processed since, so the broadcast
    // timer cannot have fired yet.
    EXPECT_TRUE(view->hints.empty());
    ProcessEventsUntil([view] { return !view->hints.empty(); });
    // The extra 100 ms give a second broadcast time to show up. Three changes must end in a single
    // hint, so comparing the whole vector also checks the count.
    ProcessEventsFor(100);
    EXPECT_EQ(view->hints, std::vector<long>{CMainFrame::kHintDateOrLanguage});

    // Tomorrow from today changes nothing and says nothing.
    frame.SetWorkingDate(MakeDate(2026, 12, 17), true);
    // The SetWorkingDate call above must not start a broadcast either, or the timer check after
    // this command would fail.
    EXPECT_TRUE(frame.ExecuteCommand(CMainFrame::ID_NEXT_DAY));
    EXPECT_FALSE(frame.IsTimerActive(CMainFrame::kTimerBroadcast));
}

TEST_F(QuorinApp, DuringLongWorkTheDateBarShowsTheDateAFewTimesASecond)
{
    CQuorinApp app;
    ASSERT_TRUE(app.InitInstance("quorin"));
    CMainFrame& frame = *app.MainFrame();
    {
        // The program counts as busy while this object lives, and the closing brace ends that. The
        // loop inside makes 28 × 12 = 336 changes; its days stop at 28 so that February has them
        // too, and its years stay within 2000 to 2019.
        const BusyWork import;
        // As an import moves the date on every line.
        for (int day = 1; day <= 28; ++day)
            for (int month = 1; month <= 12; ++month)
                frame.SetWorkingDate(MakeDate(2000 + day % 20, month, day), true);
        // This last date differs from the loop's dates, so the check after the block can tell that
        // the bar caught up with the final change and not with an earlier one.
        frame.SetWorkingDate(MakeDate(2025, 6, 30), true);
        EXPECT_EQ(frame.DateBar()->DateText(), "20261217") << "not repainted for every line";
    }
    // The bar catches up through the event loop. The wait gives up after about two seconds, and
    // the expectation that follows then reports the date still shown.
    ProcessEventsUntil([&] { return frame.DateBar()->DateText() == "20250630"; });
    EXPECT_EQ(frame.DateBar()->DateText(), "20250630");
    frame.SetWorkingDate(MakeDate(2025, 7, 1), true);
    EXPECT_EQ(frame.DateBar()->DateText(), "20250701") << "at once when the program is idle";
}

TEST_F(QuorinApp, LanguageSwitchReplacesMenusAndTexts)
{
    CQuorinApp app(HintTemplates(res_ids::IDR_PORTFOLIOTYPE));
    ASSERT_TRUE(app.InitInstance("quorin"));
    EXPECT_EQ(firstMenuTitle(app), "&Bestand");
    EXPECT_EQ(LanguageText("MaxBelegd"), "Max. belegd");
    EXPECT_EQ(LanguageText("maxbelegd"), "[maxbelegd]") << "keys are case-sensitive";

    ASSERT_TRUE(app.MainFrame()->ExecuteCommand(res_ids::ID_ENGLISH_MAIN)) << messages.texts().size();
    EXPECT_EQ(firstMenuTitle(app), "&File");
    EXPECT_EQ(LanguageText("MaxBelegd"), "Max. invested");
    // A key without a text comes back in square brackets in English just as in Dutch, which makes
    // a missing text visible on screen.
    EXPECT_EQ(LanguageText("Onbekend"), "[Onbekend]");
    EXPECT_EQ(LoadResString(53001), "Investing with a plan") << "the about box's lines come from the program";

    // A document window opened now shows its menu in English; hint 101 follows the switch.
    CDocument* doc = app.portfolioTemplate->OpenDocumentFile({});
    HintView* view = FirstView(doc);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(firstMenuTitle(app), "&File");
    const QList<QMenu*> menus = app.MainFrame()->menuBar()->findChildren<QMenu*>(Qt::FindDirectChildrenOnly);
    // The assertion is fatal because the next line reads menus[1], which needs at least two menus.
    ASSERT_GT(menus.size(), 1);
    EXPECT_EQ(menus[1]->title(), "&Portfolio");

    view->hints.clear();
    // This uses another command id than the first switch and runs while a document window is open;
    // menus, language texts and resource strings must all change back together.
    ASSERT_TRUE(app.MainFrame()->ExecuteCommand(res_ids::ID_DUTCH_PORTFOLIO));
    EXPECT_EQ(firstMenuTitle(app), "&Bestand");
    EXPECT_EQ(LanguageText("MaxBelegd"), "Max. belegd");
    EXPECT_EQ(LoadResString(53000), "Quorin");
    EXPECT_EQ(LoadResString(53001), "Beleggen met een plan");
    ProcessEventsUntil([view] { return !view->hints.empty(); });
    // A short further wait lets a second hint arrive, if there is one, before the count is
    // checked.
    ProcessEventsFor(20);
    EXPECT_EQ(view->hints, std::vector<long>{CMainFrame::kHintDateOrLanguage});
}

TEST_F(QuorinApp, StartingInEnglishLeavesNoLanguageBroadcastPending)
{
    // A broadcast after the files of the command line opened would bring the
    // first window back in front of the last one opened.
    WriteProfileInt("General", "Language", kEnglish);
    // The language is in the profile before the start, so the English menu below comes from the
    // stored setting and not from a switch command.
    CQuorinApp app;
    ASSERT_TRUE(app.InitInstance("quorin"));
    EXPECT_EQ(firstMenuTitle(app), "&File");
    EXPECT_FALSE(app.MainFrame()->IsTimerActive(CMainFrame::kTimerBroadcast));
}

TEST_F(QuorinApp, FileSwitchesOpenByExtensionInOrder)
{
    const auto folder = quorin::testing::makeTempDir("switches");
    // One letter is enough as content: HintDoc reads nothing from the file, so only the name and
    // extension matter.
    for (const char* name : {"a.pfd", "b.pfd", "c.qrd"})
        std::ofstream(folder / name) << "x";
    CQuorinApp app(HintTemplates(res_ids::IDR_PORTFOLIOTYPE));
    const std::string line = "quorin /idle_not_applied /pfd=" + (folder / "b.pfd").string() + "," +
                             (folder / "a.pfd").string() + " /QRD=" + (folder / "c.qrd").string();
    // The idle switch is cut out here: the first seven characters are "quorin " and the rest
    // starts at " /pfd", giving "quorin  /pfd=..." with two spaces. The command line therefore
    // also has to cope with a double space.
    ASSERT_TRUE(app.InitInstance(line.substr(0, 7) + line.substr(line.find(" /pfd"))));
    const std::vector<CDocument*> docs = app.portfolioTemplate->GetDocuments();
    ASSERT_EQ(docs.size(), 2u);
    // The switch names b before a, so this order shows that files open as listed and are not
    // sorted by name.
    EXPECT_EQ(std::filesystem::path(docs[0]->GetPathName()).filename(), "b.pfd");
    EXPECT_EQ(std::filesystem::path(docs[1]->GetPathName()).filename(), "a.pfd");
    // The switch in capitals must be recognised as well: c.qrd is tried, and the single message
    // comes from that attempt.
    ASSERT_EQ(messages.texts().size(), 1u) << "no template takes a price file here";
}

TEST_F(QuorinApp, PlainArgumentOpensWithAutoloadState1)
{
    const auto folder = quorin::testing::makeTempDir("plain");
    std::ofstream(folder / "plain name.pfd") << "x";
    // With Autoload on, State chooses the file: 1 opens the one named on the command line, while
    // 0, in the next test, opens the one stored under LastUsed.
    WriteProfileInt("General", "Autoload", 1);
    WriteProfileInt("General", "State", 1);
    CQuorinApp app(HintTemplates(res_ids::IDR_PORTFOLIOTYPE));
    // The quotes keep the space inside one argument. If the name were split there, the title check
    // below would fail.
    ASSERT_TRUE(app.InitInstance("quorin \"" + (folder / "plain name.pfd").string() + "\""));
    ASSERT_EQ(app.portfolioTemplate->GetDocuments().size(), 1u);
    EXPECT_EQ(app.portfolioTemplate->GetDocuments().front()->GetTitle(), "plain name.pfd");
}

TEST_F(QuorinApp, AutoloadState0OpensTheLastUsedFileInsteadOfThePlainArgument)
{
    const auto folder = quorin::testing::makeTempDir("lastused");
    std::ofstream(folder / "plain.pfd") << "x";
    std::ofstream(folder / "last.pfd") << "x";
    WriteProfileInt("General", "Autoload", 1);
    WriteProfileInt("General", "State", 0);
    // Both files exist, so the title shows which one was chosen and not merely which one could be
    // opened.
    WriteProfileString("General", "LastUsed", (folder / "last.pfd").c_str());
    CQuorinApp app(HintTemplates(res_ids::IDR_PORTFOLIOTYPE));
    ASSERT_TRUE(app.InitInstance("quorin " + (folder / "plain.pfd").string()));
    ASSERT_EQ(app.portfolioTemplate->GetDocuments().size(), 1u);
    EXPECT_EQ(app.portfolioTemplate->GetDocuments().front()->GetTitle(), "last.pfd");
}

TEST_F(QuorinApp, DataPathsDirectoriesAndImportTypes)
{
    CQuorinApp app;
    ASSERT_TRUE(app.InitInstance("quorin"));
    const auto data = quorin::testing::makeTempDir("folder");
    WriteProfileString("Data", "Directory", data.c_str());
    EXPECT_EQ(app.GetDataPath("x.qrd"), data.string() + "/x.qrd");
    WriteProfileString("Data", "Directory", (data.string() + "/").c_str());
    // The folder is stored once without and once with a closing slash, and the path must contain
    // exactly one slash in both cases.
    EXPECT_EQ(app.GetDataPath("x.qrd"), data.string() + "/x.qrd");

    char buffer[64];
    app.GetInfo(ZInfoDirectory, 1, buffer, sizeof buffer);
    EXPECT_STREQ(buffer, "/") << "no strategy folder";

    // The buffer still holds "/" from the call before, so an empty result shows that it was really
    // overwritten.
    app.GetInfo(ZInfoList, 615, buffer, sizeof buffer);
    EXPECT_STREQ(buffer, "") << "no import.ini";
    // Only section names belong in the list, in file order. The spaces around [Banken], the blank
    // line and the key lines must leave no trace in it.
    std::ofstream(data / "import.ini") << "[Teletext]\nMethod=1\n\n [Banken] \nx=1\n[Csv]\n";
    // Twelve bytes leave room for eleven characters and the NUL: "Teletext" takes 8, the bar 1 and
    // "Ba" the last 2.
    app.GetInfo(ZInfoList, 615, buffer, 12);
    EXPECT_STREQ(buffer, "Teletext|Ba") << "cut to the buffer";
    app.GetInfo(ZInfoList, 615, buffer, sizeof buffer);
    EXPECT_STREQ(buffer, "Teletext|Banken|Csv");
}

TEST_F(QuorinApp, ChangingTheDataDirectoryRefusesAFailedCopy)
{
    CQuorinApp app;
    const auto old = quorin::testing::makeTempDir("old");
    std::ofstream(old / "prices.qrd") << "prices";
    WriteProfileString("Data", "Directory", old.c_str());

    messages.setAnswer(1);
    // The new folder would lie inside the old one, where a recursive copy could run into its own
    // output. The change must be refused before that, which the check for a nested "inside" folder
    // confirms.
    EXPECT_FALSE(app.ChangeDataDirectory((old / "inside").string()));
    EXPECT_EQ(GetProfileString("Data", "Directory", ""), old.string()) << "the setting stays";
    ASSERT_EQ(messages.texts().size(), 2u);
    EXPECT_NE(messages.texts()[1].find("ligt in de oude map"), std::string::npos) << messages.texts()[1];
    EXPECT_FALSE(std::filesystem::exists(old / "inside" / "inside"));

    messages.clear();
    // The added "/." spells the same folder differently, so comparing the two paths as plain text
    // would not be enough.
    EXPECT_TRUE(app.ChangeDataDirectory(old.string() + "/."));
    EXPECT_TRUE(messages.texts().empty()) << "the same folder asks nothing";

    const auto target = quorin::testing::makeTempDir("new");
    // This target lies outside the old folder, so the files are copied and the setting follows.
    EXPECT_TRUE(app.ChangeDataDirectory(target.string()));
    EXPECT_EQ(GetProfileString("Data", "Directory", ""), target.string());
    EXPECT_TRUE(std::filesystem::exists(target / "prices.qrd"));
}

TEST_F(QuorinApp, ClosePortfoliosAsksOnlyAboutNamedOpenOnes)
{
    CQuorinApp app(HintTemplates(res_ids::IDR_PORTFOLIOTYPE));
    ASSERT_TRUE(app.InitInstance("quorin"));
    // No document is open, so the given name matches nothing: the call reports 1 without asking a
    // question.
    EXPECT_EQ(app.ClosePortfolios({"/x.pfd"}), 1);
    EXPECT_TRUE(messages.texts().empty());
}

TEST_F(QuorinApp, StoredPlacementOfTheMainWindowAndTheStatisticsBar)
{
    WriteProfileInt("LocSize", "M_type", 0);
    WriteProfileInt("General", "StatBar", 0);
    CQuorinApp app;
    ASSERT_TRUE(app.InitInstance("quorin"));
    CMainFrame& frame = *app.MainFrame();
    EXPECT_EQ(frame.geometry().size(), QSize(500, 400));
    EXPECT_FALSE(frame.StatBar()->isVisible());
    // The bar's place is checked while it is still hidden, because its docking area is known
    // regardless of visibility.
    EXPECT_EQ(frame.toolBarArea(frame.StatBar()), Qt::BottomToolBarArea);
    EXPECT_EQ(frame.QueryCommandUI(CMainFrame::ID_TOGGLE_STATBAR).GetCheck(), 0);
    // The check mark has to follow the bar: 0 while hidden by the stored setting, 1 once this
    // command has shown it.
    ASSERT_TRUE(frame.ExecuteCommand(CMainFrame::ID_TOGGLE_STATBAR));
    EXPECT_TRUE(frame.StatBar()->isVisible());
    EXPECT_EQ(frame.QueryCommandUI(CMainFrame::ID_TOGGLE_STATBAR).GetCheck(), 1);
}

TEST_F(QuorinApp, StatisticsPanesAreWideEnoughForTheirWidestText)
{
    CQuorinApp app;
    ASSERT_TRUE(app.InitInstance("quorin"));
    ZStatBar& bar = *app.MainFrame()->StatBar();
    // Least widths in pixels for panes 0 to 9. Pane 0 gets no sample text below, so its least
    // width normally decides.
    constexpr int kLeast[] = {135, 97, 97, 97, 97, 70, 70, 70, 70, 70};
    // The normal font leaves most panes at their least width; a large one makes every text decide.
    for (const int points : {0, 24}) {
        // Zero keeps the font as it is. After a font change Retranslate has to run, so that the
        // widths are worked out again.
        if (points > 0) {
            QFont large = bar.font();
            large.setPointSize(points);
            bar.setFont(large);
            bar.Retranslate();
        }
        for (int i = 0; i < 10; ++i) {
            const auto* pane = bar.findChild<QLabel*>(QStringLiteral("pane_%1").arg(i));
            ASSERT_NE(pane, nullptr);
            QString widest;
            // Panes 1 to 4 hold a date with a price, pane 5 a price alone, and panes 6 to 9 a
            // label with a percentage. Labels() is indexed from 0, so pane 6 takes label 0 and
            // pane 9 label 3.
            if (i >= 1 && i <= 4)
                widest = QStringLiteral("20261231:99999.99");
            else if (i == 5)
                widest = QStringLiteral("99999.99");
            else if (i >= 6)
                widest = QString::fromStdString(bar.Labels()[i - 6]) + QStringLiteral("-100.0%");
            // Text width, the frame on both sides and 8 pixels of room. A text of 120 pixels in a
            // frame of 1 needs 120 + 2 + 8 = 130, which beats a least width of 97; a text of 60
            // needs 70, and the 97 stays.
            const int needed = pane->fontMetrics().horizontalAdvance(widest) + 2 * pane->frameWidth() + 8;
            EXPECT_EQ(pane->minimumWidth(), std::max(kLeast[i], needed)) << points << " pt, pane " << i;
            // Equal limits mean a fixed width, so a pane does not move its neighbours when its
            // text changes.
            EXPECT_EQ(pane->maximumWidth(), pane->minimumWidth()) << points << " pt, pane " << i;
        }
    }
}

TEST_F(QuorinApp, MissingHelpSaysOnceThatHelpIsNotInstalled)
{
    CQuorinApp app;
    ASSERT_TRUE(app.InitInstance("quorin"));
    // Each help entry: the help books, help topics, the toolbar's help button.
    const unsigned entries[] = {32922u, 32923u, 32949u, 32924u, 32925u, 32971u, command_ids::ID_HELP_INDEX,
                                command_ids::ID_CONTEXT_HELP};
    ASSERT_TRUE(app.MainFrame()->ExecuteCommand(entries[0]));
    EXPECT_EQ(messages.texts(),
              std::vector<std::string>{"De hulpteksten zijn bij deze versie van Quorin niet geïnstalleerd."});
    // The first entry is tried again along with the others, since the one message must silence and
    // disable them all, whichever entry caused it. Clearing inside the loop ties a failure to a
    // single command.
    for (unsigned command : entries) {
        messages.clear();
        EXPECT_FALSE(app.MainFrame()->QueryCommandUI(command).IsEnabled()) << command;
        app.MainFrame()->ExecuteCommand(command);
        EXPECT_TRUE(messages.texts().empty()) << command << ": said once per run";
    }
}

TEST_F(QuorinApp, RecentFilesCanBeSuppressedWhileOtherPartsOpenFiles)
{
    const auto folder = quorin::testing::makeTempDir("recent");
    std::ofstream(folder / "quiet.pfd") << "x";
    std::ofstream(folder / "listed.pfd") << "x";
    WriteProfileString("General", "MruCount", "2");
    CQuorinApp app(HintTemplates(res_ids::IDR_PORTFOLIOTYPE));
    ASSERT_TRUE(app.InitInstance("quorin"));
    // Nothing has been opened yet, so GetSize gives the room in the list, taken from MruCount; the
    // files really listed are counted through GetEntries below.
    EXPECT_EQ(app.GetRecentFileList()->GetSize(), 2);

    // A value other than zero keeps opened files off the list, and it stays in force until it is
    // set back to 0.
    app.suppressRecentFiles = 1;
    ASSERT_NE(app.OpenDocumentFile((folder / "quiet.pfd").string()), nullptr);
    app.suppressRecentFiles = 0;
    ASSERT_NE(app.OpenDocumentFile((folder / "listed.pfd").string()), nullptr);
    ASSERT_EQ(app.GetRecentFileList()->GetEntries().size(), 1u);
    EXPECT_EQ(fs::path(app.GetRecentFileList()->GetEntries().front()).filename(), "listed.pfd");

    // Documents are selected by their runtime class name. Both files count here, including the one
    // kept off the recent list.
    const auto documents = app.GetOpenDocuments("HintDoc");
    EXPECT_EQ(documents->GetSize(), 2);
    EXPECT_EQ(app.GetOpenDocuments("CPfDoc")->GetSize(), 0) << "an empty list, not null";
}
