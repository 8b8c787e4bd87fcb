// The engine's headers first: Qt's keyword macros would clash with them.
#include "current_strategy.h"

#include "app_test_support.h"

#include "main_frame.h"
#include "message_box.h"
#include "price_doc_commands.h"
#include "program_templates.h"
#include "quorin_doc.h"
#include "sample_prices.h"
#include "sel_strategy_dialog.h"
#include "strategy_optimize_dialog.h"
#include "strategy_window.h"

#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <filesystem>

using namespace app_testing;
namespace fs = std::filesystem;

namespace {

// Searches by type among the top-level widgets. A window that was closed but not yet destroyed is
// hidden and does not count, so the test can ask again after reopening; null when none is visible.
ZStrategyDlg* shownStrategyWindow()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* window = dynamic_cast<ZStrategyDlg*>(widget); window && window->isVisible())
            return window;
    }
    return nullptr;
}

// Follows one strategy through its life: chosen in a dialog, used by a window, kept for a while
// after closing, taken up again by a second window and gone with the application.
TEST(StrategyCommand, OpensTheChoiceThenTheWindowFromWhichTheOptimisationOpens)
{
    FreshProfile();
    SetToday(2026, 12, 17);
    const fs::path plugins = quorin::testing::makeTempDir("strategies");
    // The directory holds this one plugin, so the choice list below must have exactly one entry.
    fs::create_symlink(quorin::testing::binDir() / "plugins" / "ma_crossover.sy", plugins / "ma_crossover.sy");
    WriteProfileString("Strategy", "Loc", plugins.c_str());
    MessageCapture messages;
    {
        // The inner block destroys the application before the last checks, while the message
        // capture outside it can still be read.
        CQuorinApp app(ProgramTemplates());
        ASSERT_TRUE(app.InitInstance("quorin /DATA=\"" + (quorin::testing::sampleData()).string() +
                                     "\" /QRD=sample.qrd /STOCK=" + sample_prices::kStartStock));
        auto* prices = dynamic_cast<CQuorinDocUi*>(app.FirstPriceDocument());
        ASSERT_NE(prices, nullptr);
        CCmdUI ui(CQuorinDocUi::kStrategy);
        RouteUpdateUI(*prices, ui);
        EXPECT_TRUE(ui.IsEnabled());

        std::vector<std::string> dialogs;
        // Each dialog's caption is recorded in order of appearance; only the strategy choice is
        // filled in and accepted here.
        ZDialogDriver driver([&dialogs](ZDialog& dialog) {
            dialogs.push_back(dialog.CaptionText().toStdString());
            if (!dynamic_cast<ZSelStrategy*>(&dialog))
                return;
            // A failed ASSERT in this lambda leaves the lambda only, not the test.
            auto* list = dialog.findChild<QListWidget*>("ctl_1000");
            ASSERT_EQ(list->count(), 1);
            list->setCurrentRow(0);
            dialog.findChild<QRadioButton*>("ctl_1333")->click();
            dialog.findChild<QComboBox*>("ctl_1334")->setCurrentIndex(0);
            dialog.accept();
        });
        EXPECT_TRUE(RouteCommand(*prices, CQuorinDocUi::kStrategy));
        ZStrategyDlg* window = shownStrategyWindow();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(&window->Strategy(), CurrentStrategy());
        EXPECT_EQ(window->findChild<QComboBox*>("ctl_1092")->count(), prices->GetStockCount());

        // The test calls the change handler itself after setting the stock, before the click that
        // needs it.
        auto* stocks = window->findChild<QComboBox*>("ctl_1092");
        stocks->setCurrentIndex(stocks->findText(sample_prices::kStartStock));
        window->OnStockChanged();
        window->findChild<QPushButton*>("ctl_1100")->click();
        // Without a totals file the stock's stored parameters cannot load: its overview opens, once.
        EXPECT_EQ(dialogs, (std::vector<std::string>{"Selecteer strategie", "Overzicht alle fondsen",
                                                     "Strategie optimalisatie"}));
        EXPECT_EQ(window->findChild<QComboBox*>("ctl_1092")->currentText(), sample_prices::kStartStock);

        // Closing only starts the timer; the strategy must still exist at this point.
        window->close();
        EXPECT_TRUE(app.MainFrame()->IsTimerActive(CMainFrame::kTimerDeleteStrategy));
        EXPECT_NE(CurrentStrategy(), nullptr) << "the strategy goes when the timer fires";

        // Opened again before the timer fired: the new window stays.
        EXPECT_TRUE(RouteCommand(*prices, CQuorinDocUi::kStrategy));
        // Reopening has to stop the pending timer, or it would delete the strategy the new window
        // refers to.
        EXPECT_FALSE(app.MainFrame()->IsTimerActive(CMainFrame::kTimerDeleteStrategy));
        window = shownStrategyWindow();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(&window->Strategy(), CurrentStrategy());
        // This time the strategy is left to the end of the application, checked after the block.
        window->close();
    }
    EXPECT_EQ(CurrentStrategy(), nullptr) << "and with the application at the latest";
    // One message for the whole run: the second opening must not report the missing totals file
    // again.
    ASSERT_EQ(messages.texts().size(), 1u);
    EXPECT_NE(messages.texts()[0].find(".tot bestaat niet."), std::string::npos) << messages.texts()[0];
    ZCalendar::StopRollover();
}

}  // namespace
