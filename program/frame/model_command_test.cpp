// The price window's model commands in the running application on the
// sample data: each opens its window, whose result opens as a titled
// portfolio window, and the windows close with their price document.
#include "app_test_support.h"

#include "dogs_dow_dialog.h"
#include "message_box.h"
#include "model_windows.h"
#include "money_gen_dialogs.h"
#include "pf_doc.h"
#include "price_doc_commands.h"
#include "program_templates.h"
#include "sample_prices.h"

#include <QComboBox>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace app_testing;

namespace {

// Gives the title and transaction count of each open portfolio document, in the order in which the
// template lists them. The test compares titles by index, so it relies on that order being the
// order of opening. Documents of another class are passed over, not counted.
std::vector<std::pair<std::string, int>> PortfolioWindows(CQuorinApp& app)
{
    std::vector<std::pair<std::string, int>> windows;
    for (CDocument* document : app.portfolioTemplate->GetDocuments())
        if (auto* portfolio = dynamic_cast<CPfDoc*>(document))
            windows.emplace_back(portfolio->GetTitle(),
                                 ZPortfolio::TransactionList::CountOf(portfolio->Engine()->transactions.get()));
    return windows;
}

TEST(ModelCommands, OpenTheirWindowsWhoseResultsOpenAsPortfolioWindows)
{
    FreshProfile();
    // The day is pinned before the application starts, so that the models work from the same date
    // whenever the test runs.
    SetToday(2026, 12, 17);
    MessageCapture messages;
    {
        // The application lives in a block of its own inside the life of messages, so the check at
        // the end also covers messages raised while it shuts down.
        CQuorinApp app(ProgramTemplates());
        ASSERT_TRUE(app.InitInstance("quorin /DATA=\"" + (quorin::testing::sampleData()).string() +
                                     "\" /QRD=sample.qrd /STOCK=" + sample_prices::kStartStock));
        auto* prices = dynamic_cast<CQuorinDocUi*>(app.FirstPriceDocument());
        ASSERT_NE(prices, nullptr);
        for (unsigned command : {CQuorinDocUi::kMoneyGenerator, CQuorinDocUi::kStraddle, CQuorinDocUi::kDogsOfDow}) {
            CCmdUI ui(command);
            RouteUpdateUI(*prices, ui);
            EXPECT_TRUE(ui.IsEnabled()) << command;
        }

        EXPECT_TRUE(RouteCommand(*prices, CQuorinDocUi::kMoneyGenerator));
        EXPECT_TRUE(RouteCommand(*prices, CQuorinDocUi::kStraddle));
        // The driver has to be in place before the command below is routed, because it answers the
        // chooser which that command opens: it selects every row and accepts.
        ZDialogDriver driver([](ZDialog& chooser) {
            auto* list = chooser.findChild<QListWidget*>("ctl_1000");
            for (int row = 0; row < list->count(); ++row)
                list->item(row)->setSelected(true);
            chooser.accept();
        });
        EXPECT_TRUE(RouteCommand(*prices, CQuorinDocUi::kDogsOfDow));
        // A QPointer turns null when its window is destroyed, so the checks after the price
        // document closes tell a destroyed window from one that is merely hidden.
        QPointer<ZMoneyGen> moneyGen = FindMoneyGenerator(prices);
        QPointer<ZStraddle> straddle = FindStraddle(prices);
        QPointer<ZDogsDow> dogs = FindDogsOfDow(prices);
        ASSERT_TRUE(moneyGen && straddle && dogs);
        EXPECT_TRUE(moneyGen->isVisible() && straddle->isVisible() && dogs->isVisible());

        // The clicks run in the order Money Generator, Straddle and then Dogs of Dow, which is the
        // order of the titles expected below.
        for (ZOptionModelDialog* window : {static_cast<ZOptionModelDialog*>(moneyGen.data()),
                                           static_cast<ZOptionModelDialog*>(straddle.data())}) {
            auto* stocks = window->findChildren<QComboBox*>().front();
            stocks->setCurrentIndex(stocks->findText(sample_prices::kStartStock));
            window->findChild<QPushButton*>("ctl_1")->click();
        }
        dogs->findChild<QPushButton*>("ctl_1")->click();
        const auto windows = PortfolioWindows(app);
        // This has to be an ASSERT: with fewer than three windows the indexing below would read
        // past the end.
        ASSERT_EQ(windows.size(), 3u);
        EXPECT_EQ(windows[0].first, "Money Generator");
        EXPECT_EQ(windows[1].first, "Straddle");
        EXPECT_EQ(windows[2].first, "Dogs of Dow");
        for (const auto& [title, transactions] : windows)
            EXPECT_GT(transactions, 1) << title;

        prices->OnCloseDocument();
        QApplication::processEvents();
        EXPECT_FALSE(moneyGen);
        EXPECT_FALSE(straddle);
        EXPECT_FALSE(dogs);
    }
    // The streamed front() is evaluated only when the check fails, and then the list holds at
    // least one text.
    EXPECT_TRUE(messages.texts().empty()) << messages.texts().front();
    ZCalendar::StopRollover();
}

}  // namespace
