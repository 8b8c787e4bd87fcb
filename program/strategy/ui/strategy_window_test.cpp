// The engine's headers first: Qt's keyword macros would clash with them.
#include "persistence_test_support.h"

#include "com_runtime.h"
#include "current_strategy.h"
#include "graph_wnd.h"
#include "message_text.h"
#include "profile.h"
#include "program_resources.h"
#include "sel_strategy_dialog.h"
#include "strategy_catalog.h"
#include "strategy_window.h"
#include "strategy_today_dialog.h"
#include "strategy_window_host.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

#include <cmath>

namespace {

// Counts the calls and does nothing else, so a closed window's strategy lives on until the test
// itself calls DeleteCurrentStrategy.
class WindowHost : public ZStrategyWindowHost {
public:
    void ScheduleStrategyDelete() override { ++deletesScheduled; }
    bool CanShowPortfolio() const override { return true; }
    void ShowPortfolio(CQuorinDoc*, const ZPortfolio&, const std::string& title) override
    {
        ++portfoliosShown;
        lastPortfolioTitle = title;
    }
    // Keeps the text with its help id, where the default host would show a message and drop the
    // id.
    void ShowHelpText(const std::string& text, int helpId) override { helpTexts.emplace_back(text, helpId); }

    int deletesScheduled = 0;
    int portfoliosShown = 0;
    std::string lastPortfolioTitle;
    std::vector<std::pair<std::string, int>> helpTexts;
};

// Answers the deposit question without a dialog: always 5000, with the strike step handed back as
// it came. The count lets a test see whether the question was asked again.
class AskingHost : public PersistenceHost {
public:
    using PersistenceHost::PersistenceHost;
    std::optional<ZDepositAnswer> AskDeposit(int strikeStep, double, int) override
    {
        ++depositsAsked;
        return ZDepositAnswer{5000, strikeStep};
    }
    int depositsAsked = 0;
};

// Finds a button by its object name, "ctl_" and the id, so 1094 looks for ctl_1094. It reports a
// missing one with EXPECT because ASSERT cannot be used in a function that returns a value.
QPushButton* button(QWidget& window, unsigned id)
{
    auto* found = window.findChild<QPushButton*>(QStringLiteral("ctl_%1").arg(id));
    EXPECT_NE(found, nullptr) << id;
    return found;
}

// Four stocks over the last year and a half, with waves the example strategy trades on.
class StrategyWindow : public PersistenceTest {
protected:
    void SetUp() override
    {
        PersistenceTest::SetUp();
        quorin::testing::freshSettings();
        // The tests compare Dutch texts, so the language must be fixed before a window is opened.
        LanguageResources().UseDutch();
        SetStrategyHost(&askingHost);
        // The former host is kept for TearDown, because windowHost dies with the fixture and must
        // not stay installed.
        m_previousWindowHost = SetStrategyWindowHost(&windowHost);
        std::string error;
        // The window's chart comes from this component; without it Chart() may be null and the
        // chart tests have nothing to work on.
        ASSERT_EQ(RegisterServerLibrary(quorin::testing::binDir() / "libChartserv.so", &error), S_OK) << error;
        int wave = 0;
        // Out of order and in mixed case, so that the list's sorting shows: by character code
        // Bravo and Delta would come before alfa.
        for (const char* name : {"Delta", "alfa", "Bravo", "charlie"}) {
            ++wave;
            // The wave number slows the sine per stock: Delta divides the day number by 7, alfa by
            // 8, Bravo by 9 and charlie by 10. Prices stay between 1600 and 2400, and a full wave
            // takes about 44 days for Delta and 63 for charlie.
            AddStock(name, MakeDate(2025, 6, 2), pricedata_testing::FixedToday(), [wave](ZDate d) {
                return 2000 + int(400 * std::sin(d.GetDayNumber() / (6.0 + wave)));
            });
        }
    }
    void TearDown() override
    {
        // The strategy and its window go first, while the document and both hosts they work with
        // still exist.
        DeleteCurrentStrategy();
        SetStrategyWindowHost(m_previousWindowHost);
        PersistenceTest::TearDown();
    }

    // The plug-in's path, a class letter and a specification, separated by bars.
    static std::string Descriptor() { return examplePlugin("ma_crossover").string() + "|A|Aandelen"; }

    // The window belongs to the current strategy, so a second call destroys the window the first
    // one returned. The null check here does not stop the test; callers assert on the pointer
    // before using it.
    ZStrategyDlg* Open()
    {
        ZStrategyDlg* window = OpenStrategyWindow(&doc, Descriptor(), nullptr);
        EXPECT_NE(window, nullptr);
        return window;
    }

    // Stores the current parameters of a strategy as the stock's totals row.
    void StoreRow(const char* stock)
    {
        // A strategy of its own, apart from the program's current one, so a row can be stored
        // before any window is open.
        ZSy strategy(&doc, Descriptor());
        ASSERT_EQ(strategy.SelectStock(stock, ZDate()), 0);
        ASSERT_EQ(strategy.StoreInTotals(7), 0);
    }

    // Uses the folder of the base fixture's host, which exists by the time this member is built.
    AskingHost askingHost{host.dir};
    WindowHost windowHost;

private:
    ZStrategyWindowHost* m_previousWindowHost = nullptr;
};

TEST_F(StrategyWindow, OpensWithTheSortedStocksAndOnlyTheUnboundButtons)
{
    ZStrategyDlg* window = Open();
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(CurrentStrategy(), &window->Strategy());
    EXPECT_EQ(window->windowTitle().toStdString(), window->Strategy().GetName());
    auto* stocks = window->findChild<QComboBox*>("ctl_1092");
    ASSERT_TRUE(stocks);
    QStringList names;
    for (int i = 0; i < stocks->count(); ++i)
        names << stocks->itemText(i);
    // Sorted without regard to case.
    EXPECT_EQ(names, (QStringList{"alfa", "Bravo", "charlie", "Delta"}));
    // No stock is chosen on opening, which is why the buttons that need one are off below.
    EXPECT_EQ(stocks->currentIndex(), -1);
    // Stepping, recalculating and choosing a strategy work without a stock.
    for (unsigned id : {1144u, 1143u, 1104u, 1600u})
        EXPECT_TRUE(button(*window, id)->isEnabled()) << id;
    for (unsigned id : {1093u, 1094u, 1095u, 1096u, 1097u, 1099u, 1100u, 1283u, 1098u, 1101u, 1102u})
        EXPECT_FALSE(button(*window, id)->isEnabled()) << id;
    EXPECT_NE(window->Chart(), nullptr);
    EXPECT_GE(window->width(), ZStrategyDlg::kSnapWidth) << "opened narrower, widened at once";
}

TEST_F(StrategyWindow, NextSkipsStocksWithoutTotalsRowsAndStopsOnTheLastTried)
{
    // Only charlie gets a row, so the steps below show both a stop on a stored stock and a stop at
    // either end of the list.
    StoreRow("charlie");
    ZStrategyDlg* window = Open();
    ASSERT_TRUE(window);
    auto* stocks = window->findChild<QComboBox*>("ctl_1092");

    // From no selection the step tries alfa and Bravo, finds no row for them and stops on charlie.
    button(*window, ZStrategyDlg::kNext)->click();
    EXPECT_EQ(stocks->currentText(), "charlie") << "alfa and Bravo have no row";
    EXPECT_EQ(window->Strategy().StockName(), "charlie");
    EXPECT_TRUE(button(*window, ZStrategyDlg::kBacktest)->isEnabled());

    button(*window, ZStrategyDlg::kNext)->click();
    // Delta has no row either, but it is the last one tried and so stays selected.
    EXPECT_EQ(stocks->currentText(), "Delta") << "the end of the list, having tried Delta";
    button(*window, ZStrategyDlg::kNext)->click();
    EXPECT_EQ(stocks->currentText(), "Delta") << "nothing after the last";

    button(*window, ZStrategyDlg::kPrevious)->click();
    EXPECT_EQ(stocks->currentText(), "charlie");
    button(*window, ZStrategyDlg::kPrevious)->click();
    // Going back, Bravo is passed over and alfa stays because nothing comes before it.
    EXPECT_EQ(stocks->currentText(), "alfa") << "back to the first, having tried it";
    button(*window, ZStrategyDlg::kPrevious)->click();
    EXPECT_EQ(stocks->currentText(), "alfa");
}

TEST_F(StrategyWindow, NextWithoutATotalsFileShowsItsOverviewOnceAndStops)
{
    ZStrategyDlg* window = Open();
    ASSERT_TRUE(window);
    button(*window, ZStrategyDlg::kNext)->click();
    // One overview for the whole step: the missing file ends the search at the first stock, so it
    // is not reported again for Bravo, charlie and Delta.
    EXPECT_EQ(askingHost.totalsShown, 1);
    EXPECT_EQ(window->findChild<QComboBox*>("ctl_1092")->currentText(), "alfa");
    EXPECT_TRUE(button(*window, ZStrategyDlg::kTotals)->isEnabled());
}

TEST_F(StrategyWindow, TheOverviewButtonsOpenTheirWindowsOnceAStockIsChosen)
{
    StoreRow("alfa");
    ZStrategyDlg* window = Open();
    ASSERT_TRUE(window);
    auto* stocks = window->findChild<QComboBox*>("ctl_1092");
    stocks->setCurrentIndex(0);
    // Called by hand here and in the other tests: Qt does not report an index set by the program
    // as a user's choice, so setCurrentIndex alone is not relied on to load the stock.
    window->OnStockChanged();
    std::vector<unsigned> opened;
    // Notes each dialog's template and closes it at once; a modal dialog left open would keep
    // click() from returning.
    ZDialogDriver driver([&opened](ZDialog& dialog) {
        opened.push_back(dialog.TemplateId());
        dialog.reject();
    });
    for (unsigned id : {ZStrategyDlg::kTotals, ZStrategyDlg::kAuto, ZStrategyDlg::kFuture, ZStrategyDlg::kToday}) {
        ASSERT_TRUE(button(*window, id)->isEnabled()) << id;
        button(*window, id)->click();
    }
    // Four clicks give three templates, in click order. The today window does not come through the
    // driver; it stays open and is reached through TodayWindow().
    EXPECT_EQ(opened, (std::vector<unsigned>{169, 175, 171}));
    ASSERT_NE(window->TodayWindow(), nullptr);
    EXPECT_EQ(window->TodayWindow()->TemplateId(), 204u);
}

TEST_F(StrategyWindow, BacktestAsksTheDepositEveryTimeAndShowsTheMeasure)
{
    ZStrategyDlg* window = Open();
    ASSERT_TRUE(window);
    auto* stocks = window->findChild<QComboBox*>("ctl_1092");
    stocks->setCurrentIndex(stocks->findText("Bravo"));
    window->OnStockChanged();

    // The expected measure comes from a second strategy on the same stock and descriptor, so the
    // test holds no fixed figure that a change in the prices would upset.
    ZSy direct(&doc, Descriptor());
    ASSERT_EQ(direct.SelectStock("Bravo", ZDate()), 0);
    direct.RunBacktest(0);
    const int expected = direct.Evaluate();
    // Choosing the stock and the direct run may have left traces; from here both counts start at
    // nothing and must follow the number of clicks.
    askingHost.depositsAsked = 0;
    alerts.clear();

    for (int run = 1; run <= 2; ++run) {
        button(*window, ZStrategyDlg::kBacktest)->click();
        EXPECT_EQ(askingHost.depositsAsked, run);
        // The alerts pile up over the two runs, so the second run must add exactly one.
        ASSERT_EQ(alerts.texts().size(), std::size_t(run));
        // With fresh settings the criterion is Performance, and its name opens the message.
        EXPECT_EQ(alerts.texts().back(), "Performance is " + std::to_string(expected));
    }
    EXPECT_TRUE(button(*window, ZStrategyDlg::kPortfolio)->isEnabled());
    button(*window, ZStrategyDlg::kPortfolio)->click();
    EXPECT_EQ(windowHost.portfoliosShown, 1);
    EXPECT_EQ(windowHost.lastPortfolioTitle, "Strategie-Bravo");

    stocks->setCurrentIndex(stocks->findText("alfa"));
    window->OnStockChanged();
    // The result shown by the portfolio button belongs to Bravo, so choosing alfa must switch the
    // button off again.
    EXPECT_FALSE(button(*window, ZStrategyDlg::kPortfolio)->isEnabled()) << "a new stock has no back-test yet";
}

TEST_F(StrategyWindow, CriterionTextAndSizeRules)
{
    const std::pair<int, QString> cases[] = {
        {0, "Performance"}, {1, "Rendement/Risico"}, {2, "Gelijkmatigheid"}, {3, "Static"}};
    for (const auto& [criterion, text] : cases) {
        // Written before the window opens; each round replaces the previous round's window, so
        // every setting is read by a new one.
        WriteProfileInt("Strategy", "Evaluation", criterion);
        ZStrategyDlg* window = Open();
        ASSERT_TRUE(window);
        EXPECT_EQ(window->findChild<QLabel*>("ctl_1233")->text(), text) << criterion;
    }

    ZStrategyDlg* window = Open();
    ASSERT_TRUE(window);
    // 400 is below the minimum width of 485 and snaps to 500; the height of 350 is above its
    // minimum of 230.
    window->resize(400, 350);
    EXPECT_EQ(window->width(), ZStrategyDlg::kSnapWidth);
    // Now only the height is too small: 600 must stay as it is, while 150 has to grow to at least
    // 230.
    window->resize(600, 150);
    EXPECT_EQ(window->width(), 600);
    EXPECT_GE(window->height(), ZStrategyDlg::kMinimumHeight);
}

TEST_F(StrategyWindow, TextsSwitchLanguageWhileOpen)
{
    // Criterion 1 has a different name in each language, so a label that was not retranslated
    // would show.
    WriteProfileInt("Strategy", "Evaluation", 1);
    ZStrategyDlg* window = Open();
    ASSERT_TRUE(window);
    auto* backtest = window->findChild<QPushButton*>("ctl_1094");
    auto* criterion = window->findChild<QLabel*>("ctl_1233");
    EXPECT_EQ(backtest->text(), "&Bereken");
    LanguageResources languages;
    ASSERT_TRUE(languages.UseEnglish()) << languages.LastError();
    // Qt posts the language change to the widgets, and no event loop runs here. The null receiver
    // delivers those events to all objects, and only events of this type.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    EXPECT_EQ(backtest->text(), "&Calculate");
    EXPECT_EQ(criterion->text(), "Return/Risk");
    EXPECT_EQ(window->findChild<QComboBox*>("ctl_1092")->toolTip(), "Stock");
    EXPECT_EQ(window->findChild<QPushButton*>("ctl_1143")->toolTip(), "Next stock with stored parameters");
    // The same window must also follow the switch back, not just the first change.
    languages.UseDutch();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    EXPECT_EQ(backtest->text(), "&Bereken");
    EXPECT_EQ(criterion->text(), "Rendement/Risico");
}

TEST_F(StrategyWindow, ClosingHidesItAndItGoesWithItsStrategy)
{
    // A QPointer turns null when its window is destroyed, which tells a hidden window from a
    // deleted one.
    QPointer<ZStrategyDlg> first = Open();
    ASSERT_TRUE(first);
    first->close();
    EXPECT_FALSE(first->isVisible());
    EXPECT_EQ(windowHost.deletesScheduled, 1);
    ASSERT_TRUE(first) << "the strategy and its window go when the timer fires";
    // Does by hand what the host was asked to schedule; the window goes along with the strategy.
    DeleteCurrentStrategy();
    EXPECT_FALSE(first);

    QPointer<ZStrategyDlg> second = Open();
    QPointer<ZStrategyDlg> third = Open();
    EXPECT_FALSE(second) << "a new strategy replaces the old one with its window";
    ASSERT_TRUE(third);
    // Closes the document under an open window; TearDown deletes the strategy only after that.
    doc.OnCloseDocument();
}

TEST_F(StrategyWindow, ClosingThePriceDocumentClosesTheWindow)
{
    QPointer<ZStrategyDlg> window = Open();
    ASSERT_TRUE(window);
    doc.OnCloseDocument();
    // The window is hidden but not yet destroyed, since the test's host only counts the request.
    // That is why it can still be asked for its visibility.
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(windowHost.deletesScheduled, 1);
}

TEST_F(StrategyWindow, DeletingTheShownStockLeavesAWindowThatSaysSo)
{
    ZStrategyDlg* window = Open();
    ASSERT_TRUE(window);
    auto* stocks = window->findChild<QComboBox*>("ctl_1092");
    stocks->setCurrentIndex(stocks->findText("Bravo"));
    window->OnStockChanged();
    // Has Bravo's chart drawn before the deletion, so the chart too has used the stock that is
    // about to go.
    button(*window, ZStrategyDlg::kSignalChart)->click();

    // alfa stands before Bravo, so Bravo moves from index 1 to 0; the selection has to follow the
    // stock and not the index.
    doc.RemoveStocks({"alfa"});
    EXPECT_EQ(stocks->currentText(), "Bravo") << "another stock's deletion only leaves the list";
    EXPECT_EQ(stocks->findText("alfa"), -1);
    EXPECT_TRUE(window->Notice().isEmpty());

    doc.RemoveStocks({"Bravo"});
    EXPECT_EQ(stocks->findText("Bravo"), -1);
    // No neighbour is selected in its place: the user has to choose, as the notice says.
    EXPECT_EQ(stocks->currentIndex(), -1);
    EXPECT_EQ(window->Notice(), "Het fonds Bravo is uit het koersbestand verwijderd. Kies een ander fonds.");
    for (unsigned id : {ZStrategyDlg::kBacktest, ZStrategyDlg::kSignalChart, ZStrategyDlg::kConsistency,
                        ZStrategyDlg::kOptimize, ZStrategyDlg::kToday})
        EXPECT_FALSE(button(*window, id)->isEnabled()) << id;
    // What stays enabled reads no deleted stock.
    ZDialogDriver closeOverviews([](ZDialog& dialog) { dialog.reject(); });
    // Called directly because click() does nothing on a disabled button; the back-test must also
    // cope when there is no stock.
    window->Backtest();
    button(*window, ZStrategyDlg::kRecalculate)->click();
    // With nothing selected the step starts at the top of the list, which now holds only charlie
    // and Delta. Choosing a stock clears the notice.
    button(*window, ZStrategyDlg::kNext)->click();
    EXPECT_TRUE(window->Notice().isEmpty()) << "the next stock is chosen";
    EXPECT_NE(window->Strategy().Stock(), nullptr);
}

TEST_F(StrategyWindow, ChartMenuPrintGoesToThePrintComponent)
{
    ZStrategyDlg* window = Open();
    ASSERT_TRUE(window);
    ASSERT_TRUE(window->Chart());
    alerts.clear();
    // Another command than printing, which must bring no message; the single alert counted at the
    // end covers this call too.
    window->Chart()->OnChartCommand(32773);
    window->Chart()->OnChartCommand(ZStrategyDlg::kPrintCommand);
    EXPECT_TRUE(alerts.texts().empty()) << "posted, as a menu command";
    // The print command runs only when the event loop gets to it, so the message appears here and
    // not during the call above.
    QApplication::processEvents();
    // The chart's picture was saved; the print component is not registered here.
    ASSERT_EQ(alerts.texts().size(), 1u);
    EXPECT_EQ(alerts.texts()[0], MessageText(res_ids::IDS_PRINT_UNAVAILABLE));
}

TEST_F(StrategyWindow, PluginThatDoesNotBindOpensNothing)
{
    // Binding fails on a file that does not exist. The caller gets null, no current strategy is
    // left behind, and the user has been told by a message.
    EXPECT_EQ(OpenStrategyWindow(&doc, (host.dir / "missing.sy").string() + "|A|", nullptr), nullptr);
    EXPECT_EQ(CurrentStrategy(), nullptr);
    EXPECT_FALSE(alerts.texts().empty());
}

// ---- the strategy choice

class StrategyChoice : public ::testing::Test {
protected:
    void SetUp() override
    {
        quorin::testing::freshSettings();
        LanguageResources().UseDutch();
        m_previousHost = SetStrategyWindowHost(&windowHost);
        // A folder of its own with links to three plug-ins, so the catalogue holds these and
        // nothing else.
        dir = quorin::testing::makeTempDir("strategy-choice");
        for (const auto& plugin : {testPlugin("sy_test_valid"), testPlugin("sy_test_specs"), examplePlugin("breakout")})
            std::filesystem::create_symlink(plugin, dir / plugin.filename());
    }
    void TearDown() override { SetStrategyWindowHost(m_previousHost); }

    // Runs the dialog and lets act choose; the descriptor, empty after Cancel.
    std::string Choose(const ZStrategyCatalog* catalog, const std::function<void(ZSelStrategy&)>& act)
    {
        // A start value the dialog would not produce, so that an empty result proves the dialog
        // cleared it.
        std::string result = "untouched";
        ZSelStrategy dialog(&result, catalog, nullptr);
        // The driver hands over a plain ZDialog; act gets the object itself, so it can reach the
        // controls of the strategy choice.
        ZDialogDriver driver([&](ZDialog&) { act(dialog); });
        dialog.DoModal();
        return result;
    }

    static void Pick(ZSelStrategy& dialog, const char* name)
    {
        auto* list = dialog.findChild<QListWidget*>("ctl_1000");
        // The name must match exactly one entry. The assertion leaves only this helper, so the
        // calling test runs on after a failure.
        const auto found = list->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << name;
        list->setCurrentItem(found.front());
    }

    MessageCapture alerts{1};
    WindowHost windowHost;
    std::filesystem::path dir;

private:
    ZStrategyWindowHost* m_previousHost = nullptr;
};

TEST_F(StrategyChoice, DescriptorsAndTheStoredChoice)
{
    const ZStrategyCatalog catalog(dir);
    struct Case {
        const char* plugin;
        const char* radio;  // ctl of Opties or Aandelen
        bool writing;
        bool system;
        int spec;  // index into the sorted specifications, -1 none
        // Only the end of the descriptor is compared, as the path before it lies in a temporary
        // folder.
        std::string tail;
        int classification;
    };
    // Opties gives P for writing with system, W for writing alone, O for system alone and F for
    // neither; Aandelen gives S with system and A without. The last number is the stored
    // classification of each letter, so writing with system ends in |P| and stores 5. The
    // specifications sort as Kort, Lang, Middel, hence the indexes 0, 1 and 2.
    const Case cases[] = {
        {"TestSpecs", "ctl_1331", true, true, 0, "|P|Kort", 5},
        {"TestSpecs", "ctl_1331", true, false, 1, "|W|Lang", 4},
        {"TestSpecs", "ctl_1331", false, true, 2, "|O|Middel", 0},
        {"Uitbraak", "ctl_1333", false, false, -1, "|A|", 2},
        {"Uitbraak", "ctl_1333", false, true, -1, "|S|", 3},
        {"TestValid", "ctl_1331", false, false, 0, "|F|Enkel", 1},
    };
    // Settings carry over from one case to the next, so each case sets the radio button and both
    // check boxes, also where they should be off.
    for (const Case& c : cases) {
        const std::string descriptor = Choose(&catalog, [&](ZSelStrategy& dialog) {
            Pick(dialog, c.plugin);
            dialog.findChild<QRadioButton*>(c.radio)->click();
            dialog.findChild<QCheckBox*>("ctl_1335")->setChecked(c.writing);
            dialog.findChild<QCheckBox*>("ctl_1550")->setChecked(c.system);
            auto* specs = dialog.findChild<QComboBox*>("ctl_1334");
            // The specification list is usable only for a plug-in that has specifications.
            EXPECT_EQ(specs->isEnabled(), c.spec >= 0) << c.plugin;
            if (c.spec >= 0) {
                EXPECT_GE(specs->currentIndex(), 0) << "a specification stands until another is picked";
                EXPECT_TRUE(dialog.findChild<QPushButton*>("ctl_1")->isEnabled()) << c.plugin;
            }
            if (c.spec >= 0)
                specs->setCurrentIndex(c.spec);
            EXPECT_TRUE(dialog.findChild<QPushButton*>("ctl_1")->isEnabled()) << c.plugin;
            dialog.accept();
        });
        EXPECT_TRUE(descriptor.ends_with(c.tail)) << descriptor << " " << c.tail;
        EXPECT_EQ(GetProfileInt("SelStrategy", "Classification", -1), c.classification) << c.tail;
        EXPECT_EQ(GetProfileString("SelStrategy", "Strategy", ""), c.plugin);
    }
    EXPECT_EQ(GetProfileString("SelStrategy", "Specification", ""), "Enkel") << "an empty one keeps the last";

    // The stored choice comes back.
    Choose(&catalog, [](ZSelStrategy& dialog) {
        // Reopening shows the last case of the table: TestValid under Opties, without system, with
        // Enkel.
        EXPECT_EQ(dialog.findChild<QListWidget*>("ctl_1000")->currentItem()->text(), "TestValid");
        EXPECT_TRUE(dialog.findChild<QRadioButton*>("ctl_1331")->isChecked());
        EXPECT_FALSE(dialog.findChild<QCheckBox*>("ctl_1550")->isChecked());
        EXPECT_EQ(dialog.findChild<QComboBox*>("ctl_1334")->currentText(), "Enkel");
        EXPECT_TRUE(dialog.findChild<QPushButton*>("ctl_1")->isEnabled());
    });
}

TEST_F(StrategyChoice, ARememberedStrategyOrADoubleClickIsReadyWithoutAnotherClick)
{
    const ZStrategyCatalog catalog(dir);
    // The stored specification is another plug-in's: the first one stands.
    WriteProfileString("SelStrategy", "Strategy", "TestSpecs");
    WriteProfileInt("SelStrategy", "Classification", 2);
    // TestSpecs knows Kort, Lang and Middel but not Enkel, so the choice falls back to index 0,
    // Kort.
    WriteProfileString("SelStrategy", "Specification", "Enkel");
    Choose(&catalog, [](ZSelStrategy& dialog) {
        EXPECT_EQ(dialog.findChild<QComboBox*>("ctl_1334")->currentIndex(), 0);
        EXPECT_TRUE(dialog.findChild<QPushButton*>("ctl_1")->isEnabled());
        dialog.reject();
    });
    const std::string descriptor = Choose(&catalog, [](ZSelStrategy& dialog) {
        auto* list = dialog.findChild<QListWidget*>("ctl_1000");
        QListWidgetItem* item = list->findItems("TestSpecs", Qt::MatchExactly).front();
        list->setCurrentItem(item);
        // Emitted by hand in place of a mouse double-click. It must accept the dialog without a
        // click on OK.
        emit list->itemDoubleClicked(item);
    });
    // Neither the class nor the specification was touched: A comes from stored classification 2,
    // which the rejected dialog before left alone, and Kort is the first specification.
    EXPECT_TRUE(descriptor.ends_with("|A|Kort")) << descriptor;
}

TEST_F(StrategyChoice, CancelReturnsNothingAndWritesNothing)
{
    const ZStrategyCatalog catalog(dir);
    const std::string descriptor = Choose(&catalog, [](ZSelStrategy& dialog) {
        Pick(dialog, "Uitbraak");
        dialog.findChild<QRadioButton*>("ctl_1333")->click();
        dialog.reject();
    });
    // Empty and not "untouched": Cancel clears the result.
    EXPECT_EQ(descriptor, "");
    // The settings are fresh, so getting the given defaults back means nothing was stored.
    EXPECT_EQ(GetProfileString("SelStrategy", "Strategy", "none"), "none");
    EXPECT_EQ(GetProfileInt("SelStrategy", "Classification", -1), -1);
    EXPECT_TRUE(windowHost.helpTexts.empty());
}

TEST_F(StrategyChoice, WithoutStrategiesTheNoticeAndHelpShowAndOkStaysOff)
{
    // Braces, because with round brackets this line would declare a function instead of a
    // catalogue.
    const ZStrategyCatalog unset{std::filesystem::path()};
    const ZStrategyCatalog empty(quorin::testing::makeTempDir("strategy-none"));
    for (const ZStrategyCatalog* catalog : {&unset, &empty}) {
        // Each round must show its own single notice, so the one from the round before is dropped.
        windowHost.helpTexts.clear();
        Choose(catalog, [](ZSelStrategy& dialog) {
            EXPECT_EQ(dialog.findChild<QListWidget*>("ctl_1000")->count(), 0);
            // Choosing a class alone must not enable OK while no strategy is selected.
            dialog.findChild<QRadioButton*>("ctl_1333")->click();
            EXPECT_FALSE(dialog.findChild<QPushButton*>("ctl_1")->isEnabled());
        });
        ASSERT_EQ(windowHost.helpTexts.size(), 1u);
        EXPECT_EQ(windowHost.helpTexts[0].second, 700006);
        EXPECT_FALSE(windowHost.helpTexts[0].first.empty());
    }
    // After the loop the list holds the notice for the empty folder, the second catalogue; for the
    // unset folder only a non-empty text is asked.
    EXPECT_EQ(windowHost.helpTexts[0].first, "Er staan geen strategieën in de strategiemap.");
}

}  // namespace
