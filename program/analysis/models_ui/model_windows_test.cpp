// The model windows offscreen on a small price document: their portfolio
// windows, the overview, one window of a kind per document, and their end
// with the document.
#include "dogs_dow_dialog.h"
#include "flex_grid.h"
#include "model_windows.h"
#include "money_gen_dialogs.h"
#include "one_shot_scheduler.h"
#include "portfolio_fixture.h"
#include "price_doc_commands.h"
#include "program_resources.h"
#include "strategy_window_host.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

namespace {

using pricedata_testing::MakeDate;

// Drives the model windows against a small in-memory price document and checks what reaches the
// user. This host records each portfolio instead of showing it, the capture collects message
// texts, and the manual scheduler runs timer steps on request. SetUp installs the host and fills
// the document; the tests then open windows through the same functions as the commands and call
// their handlers directly. TearDown closes the document and lets the queued removal run before the
// earlier host comes back.
class PortfolioHost : public ZStrategyWindowHost {
public:
    bool CanShowPortfolio() const override { return true; }
    void ShowPortfolio(CQuorinDoc*, const ZPortfolio& portfolio, const std::string& title) override
    {
        // Only the title and the transaction count are kept, so nothing here depends on the
        // portfolio after the call.
        shown.emplace_back(title, ZPortfolio::TransactionList::CountOf(portfolio.transactions.get()));
    }
    std::vector<std::pair<std::string, int>> shown;  // title, transactions
};

class ModelWindows : public ::testing::Test {
protected:
    void SetUp() override
    {
        pricedata_testing::InitTestCalendar();
        LanguageResources().UseDutch();
        // The earlier host is remembered so that TearDown can put it back for other tests.
        previous = SetStrategyWindowHost(&host);
        // 28 * 12 + 4 makes 340 entries, each holding 19.
        doc.expirationDays.assign(std::size_t((2024 - 1996) * 12 + 4), 19);
        for (const char* name : {"ALFA", "BETA"}) {
            // The price is 2000 plus the day of the month, so it runs from 2001 to at most 2031
            // and starts again each month.
            ZStock* stock = portfolio_testing::AddDailyStock(doc, name, MakeDate(2023, 6, 1), MakeDate(2024, 4, 19),
                                                             [](ZDate d) { return 2000 + d.Day(); });
            stock->hasOptions = 1;
        }
        // ZONDER keeps its default option flag and a flat price of 1500. It should be missing from
        // the option models' stock lists but remain available to Dogs of the Dow.
        portfolio_testing::AddDailyStock(doc, "ZONDER", MakeDate(2023, 6, 1), MakeDate(2024, 4, 19),
                                         [](ZDate) { return 1500; });
    }
    void TearDown() override
    {
        // A test that closes the document itself sets closed, so that it is not closed a second
        // time here.
        if (!closed)
            doc.OnCloseDocument();
        // The registry drops its entry from a zero-delay timer. Running the events here destroys
        // the windows while the scheduler, host and document members still exist.
        QApplication::processEvents();
        SetStrategyWindowHost(previous);
    }
    template <class W>
    static QPushButton* ButtonOf(W& window, unsigned id)
    {
        return window.template findChild<QPushButton*>(QStringLiteral("ctl_%1").arg(id));
    }
    // Runs the Dogs of the Dow command, choosing names in the chooser.
    ZDogsDow* OpenDogs(const std::vector<QString>& names, std::vector<QString>* preset = nullptr)
    {
        // OpenDogsOfDow blocks in the modal chooser, so the driver has to be in place before the
        // call; its callback makes the selection and accepts the dialog.
        ZDialogDriver driver([&](ZDialog& dialog) {
            auto* list = dialog.findChild<QListWidget*>("ctl_1000");
            ASSERT_TRUE(list);
            for (int row = 0; row < list->count(); ++row) {
                // The row's state is read before it is overwritten below, so preset receives what
                // the chooser opened with and not what this test selects.
                if (preset && list->item(row)->isSelected())
                    preset->push_back(list->item(row)->text());
                const QString text = list->item(row)->text();
                // Rows outside names are cleared explicitly; otherwise the previous choice would
                // remain part of the new one.
                list->item(row)->setSelected(std::find(names.begin(), names.end(), text) != names.end());
            }
            dialog.accept();
        });
        return OpenDogsOfDow(&doc, nullptr);
    }

    MessageCapture capture{1};
    ZManualScheduler scheduler;  // outlives the windows, which close in TearDown
    PortfolioHost host;
    ZStrategyWindowHost* previous = nullptr;
    CQuorinDocUi doc;
    bool closed = false;
};

// Each window gets OK twice, first without a stock and then with the first one. Two windows
// therefore give two messages and two portfolios, in the order Money Generator, straddle.
TEST_F(ModelWindows, ShowOpensAPortfolioWindowWithTheModelsTitle)
{
    ZMoneyGen* moneyGen = OpenMoneyGenerator(&doc, nullptr);
    ZStraddle* straddle = OpenStraddle(&doc, nullptr);
    for (ZOptionModelDialog* window : {static_cast<ZOptionModelDialog*>(moneyGen),
                                       static_cast<ZOptionModelDialog*>(straddle)}) {
        auto* stocks = window->findChildren<QComboBox*>().front();
        EXPECT_EQ(stocks->count(), 2) << "only the option stocks";
        window->OnOK();
        stocks->setCurrentIndex(0);
        window->OnOK();
    }
    EXPECT_EQ(capture.texts(), (std::vector<std::string>{"Selecteer eerst een fonds.", "Selecteer eerst een fonds."}));
    ASSERT_EQ(host.shown.size(), 2u);
    EXPECT_EQ(host.shown[0].first, "Money Generator");
    EXPECT_EQ(host.shown[1].first, "Straddle");
    EXPECT_GT(host.shown[0].second, 1) << "the deposit and written options";
    EXPECT_GT(host.shown[1].second, 1);
}

TEST_F(ModelWindows, StrikeStepZeroIsRefusedWithItsMessage)
{
    // The step is zeroed before the window opens, and row 0 of the stock list is expected to be
    // ALFA.
    doc.FindStock("ALFA")->strikeStep = 0;
    ZStraddle* window = OpenStraddle(&doc, nullptr);
    window->findChild<QComboBox*>("ctl_1666")->setCurrentIndex(0);
    window->OnOK();
    ASSERT_EQ(capture.texts().size(), 1u);
    EXPECT_NE(capture.texts()[0].find("ALFA"), std::string::npos);
    EXPECT_NE(capture.texts()[0].find("optie-increment van 0"), std::string::npos);
    EXPECT_TRUE(host.shown.empty());
}

TEST_F(ModelWindows, OverviewFillsThreeRowsPerOptionStockAndPicksARow)
{
    ZMoneyGen* window = OpenMoneyGenerator(&doc, nullptr);
    window->UseScheduler(&scheduler);
    window->OnOverview();
    EXPECT_TRUE(window->IsOverviewRunning());
    EXPECT_EQ(ButtonOf(*window, ZMoneyGen::kOverview)->text(), "&Stop");
    // The overview must finish by itself within 100 steps, since nothing here presses Stop.
    scheduler.RunAll(100);
    EXPECT_FALSE(window->IsOverviewRunning());
    CvsFlexGrid* grid = window->Grid();
    // One heading row plus two option stocks times three periods makes 7.
    ASSERT_EQ(grid->GetRows(), 7);
    std::vector<std::pair<std::string, std::string>> rows;
    for (int r = 1; r < grid->GetRows(); ++r)
        rows.emplace_back(grid->GetTextMatrix(r, 0), grid->GetTextMatrix(r, 1));
    EXPECT_EQ(rows, (std::vector<std::pair<std::string, std::string>>{
                        {"ALFA", "3"}, {"ALFA", "6"}, {"ALFA", "9"}, {"BETA", "3"}, {"BETA", "6"}, {"BETA", "9"}}));
    EXPECT_EQ(grid->GetTextMatrix(0, 5), "Gelijkm.");
    // Rows 1 to 3 belong to ALFA and 4 to 6 to BETA, so row 5 is BETA with period 6.
    window->OnPickRow(5);
    EXPECT_EQ(window->findChild<QComboBox*>("ctl_1661")->currentText(), "BETA");
    EXPECT_EQ(window->GetPeriod(), 6);
}

TEST_F(ModelWindows, TextsFollowTheLanguage)
{
    ZStraddle* straddle = OpenStraddle(&doc, nullptr);
    ZDogsDow* dogs = OpenDogs({"ALFA"});
    ASSERT_TRUE(dogs);
    EXPECT_EQ(ButtonOf(*straddle, ZStraddle::kOverview)->text(), "&Overzicht");
    EXPECT_EQ(ButtonOf(*dogs, ZDogsDow::kOptimise)->text(), "Op&timaliseren");
    LanguageResources languages;
    ASSERT_TRUE(languages.UseEnglish()) << languages.LastError();
    // The language change arrives as a posted event, and no event loop is running, so it is
    // delivered by hand before the texts are read.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    EXPECT_EQ(ButtonOf(*straddle, ZStraddle::kOverview)->text(), "&Overview");
    EXPECT_EQ(straddle->Grid()->GetTextMatrix(0, 0), "Stock");
    EXPECT_EQ(ButtonOf(*dogs, ZDogsDow::kOptimise)->text(), "Op&timise");
    EXPECT_EQ(dogs->findChild<QComboBox*>("ctl_1408")->itemText(0), "Monday");
    // Switching back shows that an open window can change language more than once.
    languages.UseDutch();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    EXPECT_EQ(ButtonOf(*straddle, ZStraddle::kOverview)->text(), "&Overzicht");
}

TEST_F(ModelWindows, SecondCommandOfAKindReplacesTheFirstWindow)
{
    QPointer<ZMoneyGen> first = OpenMoneyGenerator(&doc, nullptr);
    QPointer<ZStraddle> straddle = OpenStraddle(&doc, nullptr);
    QPointer<ZMoneyGen> second = OpenMoneyGenerator(&doc, nullptr);
    // The first window is already gone without any event processing, because the open function
    // destroys it directly.
    EXPECT_FALSE(first);
    ASSERT_TRUE(second);
    EXPECT_TRUE(straddle) << "another kind stays";
    EXPECT_EQ(FindMoneyGenerator(&doc), second.data());
}

TEST_F(ModelWindows, ClosingThePriceDocumentClosesAllThree)
{
    QPointer<ZMoneyGen> moneyGen = OpenMoneyGenerator(&doc, nullptr);
    QPointer<ZStraddle> straddle = OpenStraddle(&doc, nullptr);
    QPointer<ZDogsDow> dogs = OpenDogs({"ALFA"});
    ASSERT_TRUE(moneyGen && straddle && dogs);
    moneyGen->UseScheduler(&scheduler);
    // The overview is left with a step pending, so that closing has something to cancel.
    moneyGen->OnOverview();
    doc.OnCloseDocument();
    closed = true;
    // Closing only hides the window at first; the object still exists here and may be asked for
    // its visibility. The events processed below destroy it.
    EXPECT_FALSE(moneyGen->isVisible());
    EXPECT_FALSE(scheduler.HasPending());
    QApplication::processEvents();
    EXPECT_FALSE(moneyGen);
    EXPECT_FALSE(straddle);
    EXPECT_FALSE(dogs);
}

TEST_F(ModelWindows, DogsOfDowChooserStartsFromTheLastChoice)
{
    std::vector<QString> preset;
    ZDogsDow* first = OpenDogs({"ALFA", "ZONDER"}, &preset);
    ASSERT_TRUE(first);
    // The first chooser opens with nothing selected. As preset is only appended to, this also
    // ensures that the later comparison sees the second chooser's rows alone.
    EXPECT_TRUE(preset.empty());
    EXPECT_EQ(first->Model().GetNameCount(), 2);
    ZDogsDow* second = OpenDogs({"BETA"}, &preset);
    ASSERT_TRUE(second);
    EXPECT_EQ(preset, (std::vector<QString>{"ALFA", "ZONDER"}));
    EXPECT_EQ(DogsOfDowSelection(&doc), (std::vector<std::string>{"BETA"}));
}

TEST_F(ModelWindows, DogsOfDowOkChecksThenOpensItsPortfolio)
{
    ZDogsDow* window = OpenDogs({"ALFA", "BETA", "ZONDER"});
    ASSERT_TRUE(window);
    auto* start = window->findChild<QLineEdit*>("ctl_1414");
    start->setText("4");
    window->OnOK();
    EXPECT_EQ(capture.texts(), (std::vector<std::string>{"Startkapitaal is te klein."}));
    EXPECT_TRUE(host.shown.empty());
    start->setText("10000");
    window->findChild<QLineEdit*>("ctl_1415")->setText("101");
    window->OnOK();
    EXPECT_EQ(capture.texts().back(), "Minimum verschil moet tussen 0 en 100 liggen.");
    // 100 is the upper bound itself and must be accepted, where 101 was refused.
    window->findChild<QLineEdit*>("ctl_1415")->setText("100");
    window->findChild<QRadioButton*>("ctl_1404")->setChecked(true);
    window->OnOK();
    // Exactly one portfolio after three OKs shows that the refused attempts opened nothing.
    ASSERT_EQ(host.shown.size(), 1u);
    EXPECT_EQ(host.shown[0].first, "Dogs of Dow");
    EXPECT_GT(host.shown[0].second, 1);
}

TEST_F(ModelWindows, DogsOfDowOptimiserStepsAndPlacesItsBest)
{
    ZDogsDow* window = OpenDogs({"ALFA", "BETA", "ZONDER"});
    ASSERT_TRUE(window);
    window->UseScheduler(&scheduler);
    // A fixed seed makes the optimiser's random points the same on every run; it is set before the
    // optimiser starts.
    window->UseSeed(11);
    window->OnOptimise();
    window->OnStartOptimisation();
    EXPECT_TRUE(window->IsOptimising());
    scheduler.RunAll(30);
    // The same handler starts and stops the run, so this second call ends it after 30 steps and
    // leaves no step pending.
    window->OnStartOptimisation();
    EXPECT_FALSE(scheduler.HasPending());
    EXPECT_EQ(window->findChild<QLabel*>("ctl_1427")->text(), "30");
    ASSERT_TRUE(ButtonOf(*window, ZDogsDow::kPlaceBest)->isEnabled());
    window->OnPlaceBest();
    const ZDogsDowSettings settings = window->ReadSettings();
    EXPECT_EQ(settings.period, ZDogsDowSettings::kDays);
    EXPECT_EQ(settings.value, window->Optimiser().Best()->point.days);
    // The optimiser counts ranks from 0 and the controls from 1: a best point with first 0 is
    // placed as 1.
    EXPECT_EQ(settings.first, window->Optimiser().Best()->point.first + 1);
}

}  // namespace
