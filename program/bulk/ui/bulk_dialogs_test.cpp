/*
 * Drives the bulk rewrite dialogs without a user: tests build a dialog over a small document, fill
 * in controls found by their numeric id, and call Next, accept or Validate directly. They then
 * check the enabled state of the buttons, the exact Dutch texts, and what became of the document.
 * Messages are captured instead of shown, so a test can compare them in order. The data directory
 * source and the installed commands are shared by the whole process, and the tests that set them
 * clear them again.
 */
#include "bulk_commands.h"
#include "bulk_ui.h"
#include "consolidate_dialog.h"
#include "del_stock_wizard.h"
#include "del_values_dialog.h"
#include "merge_dialog.h"
#include "message_box.h"
#include "pf_doc.h"
#include "pf_doc_test_support.h"
#include "price_doc_commands.h"
#include "program_resources.h"
#include "split_wizard.h"
#include "strings_bulk_rewrites.h"
#include "test_calendar.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>

#include <fstream>

using pricedata_testing::MakeDate;
namespace fs = std::filesystem;

namespace {

// Holds three stocks with a close of 3001 on the day before 1 June 2001 and 1500 on that day, so a
// split on 1 June has one price to change and one to leave. KPN alone is flagged as having
// options.
class BulkDialogs : public ::testing::Test {
protected:
    void SetUp() override
    {
        pricedata_testing::InitTestCalendar();
        // The dialogs load their texts from the resource module, so it is set before a test builds
        // one.
        SetResourceModule(&BuiltInResources());
        for (const char* name : {"AEX", "KPN", "Shell"}) {
            ZStock* stock = NewStock(name);
            stock->SetPriceAt(MakeDate(2001, 5, 31), 3001);
            stock->SetPriceAt(MakeDate(2001, 6, 1), 1500);
            doc.AddStock(stock);
        }
        doc.FindStock("KPN")->hasOptions = 1;
    }

    template <class W>
    static W* Find(QWidget& parent, unsigned id)
    {
        // The search goes through all descendants and needs both the object name and the widget
        // class to match. A miss fails the test with the id and returns null.
        W* widget = parent.findChild<W*>(QStringLiteral("ctl_%1").arg(id));
        EXPECT_TRUE(widget) << id;
        return widget;
    }
    template <class W>
    static W* OnPage(QWidget& wizard, unsigned page, unsigned id)
    {
        QWidget* pageWidget = wizard.findChild<QWidget*>(QStringLiteral("page_%1").arg(page));
        EXPECT_TRUE(pageWidget) << page;
        return pageWidget ? Find<W>(*pageWidget, id) : nullptr;
    }
    static bool NextEnabled(QWidget& wizard) { return Find<QPushButton>(wizard, ZBulkWizard::kNextControl)->isEnabled(); }
    // The text has to be in the list, because first() may not be called on an empty result. Items
    // selected earlier stay selected in a list that allows several.
    static void Select(QListWidget* list, const QString& text)
    {
        list->findItems(text, Qt::MatchExactly).first()->setSelected(true);
    }

    MessageCapture messages{1};
    CQuorinDocUi doc;
};

TEST_F(BulkDialogs, SplitWizardNeedsAStockADateAndAFactorAboveOneTenth)
{
    ZSplitWiz wizard(&doc, nullptr);
    EXPECT_FALSE(NextEnabled(wizard));
    Find<QComboBox>(wizard, ZSplitWiz::kStock)->setCurrentText("KPN");
    auto* date = Find<QLineEdit>(wizard, ZSplitWiz::kDate);
    auto* factor = Find<QLineEdit>(wizard, ZSplitWiz::kFactor);
    date->setText("20010601");
    // The bound itself is refused: 0.1 is not enough. Text that is no number and an empty field
    // count as incomplete as well.
    for (const char* refused : {"0.1", "0.05", "abc", ""}) {
        factor->setText(refused);
        EXPECT_FALSE(NextEnabled(wizard)) << refused;
    }
    factor->setText("2");
    EXPECT_TRUE(NextEnabled(wizard));
    // 30 February has the right number of digits but does not exist, so the page must check the
    // calendar and not just the length.
    date->setText("20010230");
    EXPECT_FALSE(NextEnabled(wizard));
    date->setText("20010601");

    wizard.Next();
    EXPECT_TRUE(NextEnabled(wizard));  // the price file is checked
    // With the portfolios left unticked too, there is nothing to rewrite, and the wizard may not
    // go on.
    Find<QCheckBox>(wizard, ZSplitWiz::kPriceFile)->setChecked(false);
    EXPECT_FALSE(NextEnabled(wizard));
    Find<QCheckBox>(wizard, ZSplitWiz::kPriceFile)->setChecked(true);
    wizard.Next();
    EXPECT_EQ(Find<QLabel>(wizard, ZSplitWiz::kSummary)->text(), "KPN wordt gesplitst op 20010601 met factor 2");
    EXPECT_EQ(Find<QLabel>(wizard, ZSplitWiz::kWhat)->text(), "Het koersbestand wordt gesplitst.");

    // Accepting carries out the split: 3001 / 2 is 1500.5 and rounds to 1501. The close on the
    // split date and the other stock keep their values.
    wizard.accept();
    EXPECT_EQ(wizard.ModalResult(), IDOK);
    EXPECT_EQ(doc.FindStock("KPN")->prices->GetValueAt(MakeDate(2001, 5, 31)), 1501);
    EXPECT_EQ(doc.FindStock("KPN")->prices->GetValueAt(MakeDate(2001, 6, 1)), 1500);
    EXPECT_EQ(doc.FindStock("AEX")->prices->GetValueAt(MakeDate(2001, 5, 31)), 3001);
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(BulkDialogs, DeleteStocksWizardRemovesFromThePriceFileOnly)
{
    ZDelStockWiz wizard(&doc, nullptr);
    EXPECT_FALSE(NextEnabled(wizard));
    auto* stocks = OnPage<QListWidget>(wizard, res_ids::IDD_DSSTART, ZDelStockWiz::kStocks);
    Select(stocks, "AEX");
    Select(stocks, "Shell");
    EXPECT_TRUE(NextEnabled(wizard));
    wizard.Next();
    // The wizard is never shown, so isVisible() would be false for any control. isVisibleTo()
    // tells whether this one would appear with the wizard, and it must not while the portfolios
    // are unticked.
    EXPECT_FALSE(OnPage<QCheckBox>(wizard, res_ids::IDD_DSCHOICE, ZDelStockWiz::kConsolidate)->isVisibleTo(&wizard));
    wizard.Next();
    EXPECT_EQ(OnPage<QLabel>(wizard, res_ids::IDD_DSFINISH, ZDelStockWiz::kWhat)->text(),
              "Deze fondsen verwijderen uit het koersbestand.");
    wizard.accept();
    EXPECT_EQ(messages.texts(), (std::vector<std::string>{"Er zijn 2 fondsen verwijderd."}));
    // Three stocks minus the two selected leaves KPN.
    EXPECT_EQ(doc.GetStockCount(), 1);
    EXPECT_NE(doc.FindStock("KPN"), nullptr);
}

TEST_F(BulkDialogs, WithoutADataDirectoryThePortfolioListStaysEmptyAndSaysSo)
{
    bulk_ui::SetDataDirectorySource([] { return std::string(); });
    ZSplitWiz wizard(&doc, nullptr);
    // Goes straight to the choice page, without completing the start page first.
    wizard.ShowPage(1);
    // Ticking the box is what fills the list, so the message about the missing folder comes at
    // this moment and not when the wizard is built.
    Find<QCheckBox>(wizard, ZSplitWiz::kPortfolios)->setChecked(true);
    EXPECT_EQ(Find<QListWidget>(wizard, ZSplitWiz::kFileList)->count(), 0);
    ASSERT_EQ(messages.texts().size(), 1u);
    EXPECT_NE(messages.texts()[0].find("geen gegevensmap"), std::string::npos);

    const fs::path data = quorin::testing::makeTempDir("wizard");
    std::ofstream(data / "a.pfd") << "x";
    bulk_ui::SetDataDirectorySource([data] { return data.string(); });
    // A new wizard is needed: the list in the first one counts as filled even though it found no
    // folder, and would not scan again.
    ZSplitWiz again(&doc, nullptr);
    again.ShowPage(1);
    // With the price file out of the way, Next depends on the portfolio list alone: ticking the
    // box is not enough until a file is selected.
    Find<QCheckBox>(again, ZSplitWiz::kPriceFile)->setChecked(false);
    Find<QCheckBox>(again, ZSplitWiz::kPortfolios)->setChecked(true);
    auto* files = Find<QListWidget>(again, ZSplitWiz::kFileList);
    ASSERT_EQ(files->count(), 1);
    EXPECT_FALSE(NextEnabled(again));
    files->item(0)->setSelected(true);
    EXPECT_TRUE(NextEnabled(again));
    // The source outlives this test, so it is emptied to keep the temporary folder from reaching
    // later ones.
    bulk_ui::SetDataDirectorySource({});
}

TEST_F(BulkDialogs, DeleteValuesChecksItsInputInOrder)
{
    ZDelValues dialog(&doc, nullptr);
    auto* stocks = Find<QListWidget>(dialog, ZDelValues::kStocks);
    auto* start = Find<QLineEdit>(dialog, ZDelValues::kStart);
    auto* options = Find<QCheckBox>(dialog, ZDelValues::kOptionPrices);
    // Call and put cannot be chosen until option prices are ticked; a later step ticks them.
    EXPECT_FALSE(Find<QCheckBox>(dialog, ZDelValues::kCalls)->isEnabled());
    struct Step {
        std::function<void()> change;
        const char* message;
    };
    // The steps build on each other: each one repairs what the previous message complained about
    // and leaves the next mistake in place. Their order is therefore the order of the checks in
    // Validate, and moving a step breaks those after it. In the last one both years are 1997, so
    // month index 1 against index 0 puts the start after the end.
    const std::vector<Step> steps{
        {[] {}, "Geen fonds geselecteerd"},
        {[&] { Select(stocks, "KPN"); start->setText("20010231"); }, "Startdatum niet correct"},
        {[&] {
             start->setText("20010501");
             Find<QLineEdit>(dialog, ZDelValues::kEnd)->setText("2001050");
         },
         "Einddatum niet correct"},
        {[&] {
             Find<QLineEdit>(dialog, ZDelValues::kEnd)->setText("20010502");
             Find<QCheckBox>(dialog, ZDelValues::kStockPrices)->setChecked(false);
         },
         "Selecteer fondskoers of optiekoers of beiden."},
        {[&] { options->setChecked(true); }, "Selecteer Call of Put of beiden."},
        {[&] { Find<QCheckBox>(dialog, ZDelValues::kPuts)->setChecked(true); },
         "Fout in start/einde jaar van expiratie."},
        {[&] {
             Find<QLineEdit>(dialog, ZDelValues::kFirstYear)->setText("1997");
             Find<QLineEdit>(dialog, ZDelValues::kLastYear)->setText("1997");
         },
         "Geef startmaand expiratie aan."},
        {[&] {
             Find<QComboBox>(dialog, ZDelValues::kFirstMonth)->setCurrentIndex(1);
             Find<QComboBox>(dialog, ZDelValues::kLastMonth)->setCurrentIndex(0);
         },
         "Startdatum expiratie moet voor einddatum liggen."},
    };
    ZDeleteValuesRequest request;
    for (const Step& step : steps) {
        // Cleared for each step, so the comparison below also proves that one mistake gives
        // exactly one message.
        messages.clear();
        step.change();
        EXPECT_FALSE(dialog.Validate(&request)) << step.message;
        EXPECT_EQ(messages.texts(), (std::vector<std::string>{step.message}));
    }
    // Widens the expiry and strike bounds to take in all options, which also repairs the reversed
    // months of the last step.
    dialog.OnAllOptions();
    messages.clear();
    ASSERT_TRUE(dialog.Validate(&request));
    EXPECT_EQ(request.stocks, (std::vector<std::string>{"KPN"}));
    EXPECT_EQ(request.firstExpiry, MakeDate(1996, 1, 1));
    // The upper bound moves with the current date: with a today in 2025 it is 1 December 2030.
    EXPECT_EQ(request.lastExpiry, MakeDate(ZCalendar::Today().Year() + 5, 12, 1));
    EXPECT_EQ(request.lastStrike, 99999900);
}

TEST_F(BulkDialogs, MergeDialogShowsAndCorrectsTheLinks)
{
    CQuorinDocUi second;
    second.AddStock(NewStock("kpn"));
    second.AddStock(NewStock("Unilever"));
    ZMerge dialog(&doc, &second, nullptr);
    EXPECT_EQ(Find<QLineEdit>(dialog, ZMerge::kDeviation)->text(), "0.05");
    auto* grid = Find<QTableWidget>(dialog, ZMerge::kGrid);
    // Three stocks of the first document plus Unilever, which has no partner there. The lower-case
    // kpn gets no row of its own, because it is linked to KPN despite the difference in case.
    ASSERT_EQ(grid->rowCount(), 4);
    EXPECT_EQ(grid->item(1, 4)->text(), "kpn");
    EXPECT_EQ(grid->item(3, 4)->text(), "Unilever");

    dialog.OnCellActivated(1, 0);  // the question is answered Yes
    ASSERT_EQ(messages.texts().size(), 1u);
    EXPECT_EQ(messages.texts()[0], "Wilt u de koppeling tussen\nKPN\nen\nkpn\nverwijderen?");
    // Breaking the link gives kpn a row at the end and leaves the KPN row without a partner.
    EXPECT_EQ(grid->rowCount(), 5);
    EXPECT_EQ(grid->item(1, 4)->text(), "");
    EXPECT_EQ(grid->item(4, 4)->text(), "kpn");

    dialog.accept();
    EXPECT_EQ(dialog.ModalResult(), IDOK);
    EXPECT_NE(doc.FindStock("kpn"), nullptr);
    EXPECT_NE(doc.FindStock("Unilever"), nullptr);
    // Three stocks plus two added ones: KPN and kpn now stand side by side, where a kept link
    // would have given four.
    EXPECT_EQ(doc.GetStockCount(), 5);
}

TEST_F(BulkDialogs, ConsolidationRefusesAnEmptyPortfolioAndABadDate)
{
    pf_doc_testing::TestPfHost host;
    host.priceDocuments = {&doc};
    CPfDoc portfolio;
    ASSERT_TRUE(portfolio.OnNewDocument());
    int runs = 0;
    {
        // Counts the dialogs that come up. The zero below shows that the empty portfolio is turned
        // away before a dialog is opened.
        ZDialogDriver driver([&runs](ZDialog&) { ++runs; });
        EXPECT_FALSE(RunConsolidation(portfolio, nullptr));
    }
    EXPECT_EQ(runs, 0);

    portfolio.Engine()->AddTransaction(new ZTransaction(MakeDate(2001, 1, 2), kDeposit, 100000));
    portfolio.Engine()->AddTransaction(new ZTransaction(MakeDate(2001, 2, 1), kBuyStock, 10, doc.FindStock("KPN"), 0, {}, 0, 3001));
    ZPfConsolidate dialog(&portfolio, nullptr);
    EXPECT_EQ(Find<QLineEdit>(dialog, ZPfConsolidate::kDate)->text(), "20251217");
    // Dashes are not accepted in a date. The refused accept leaves the dialog usable, so the same
    // one is corrected and accepted further down.
    Find<QLineEdit>(dialog, ZPfConsolidate::kDate)->setText("2001-06-01");
    dialog.accept();
    EXPECT_EQ(messages.texts(), (std::vector<std::string>{"Ongeldige datum"}));
    EXPECT_NE(dialog.ModalResult(), IDOK);

    Find<QLineEdit>(dialog, ZPfConsolidate::kDate)->setText("20010601");
    dialog.accept();
    EXPECT_EQ(dialog.ModalResult(), IDOK);
    // The purchase is still held and stays; the deposit before it folds onto its date.
    EXPECT_EQ(ZPortfolio::TransactionList::CountOf(portfolio.Engine()->transactions.get()), 2);
}

TEST_F(BulkDialogs, InstallingEnablesTheCommands)
{
    // Asks for the state in the way a menu does, through the command routing, rather than looking
    // at the registered handlers.
    const auto enabled = [this](unsigned command) {
        CCmdUI ui(command);
        RouteUpdateUI(doc, ui);
        return ui.IsEnabled();
    };
    EXPECT_FALSE(enabled(CQuorinDocUi::kSplits));
    // The folder need not exist: a command is enabled because a function was given, and installing
    // does not call it.
    InstallBulkRewriteCommands([] { return std::string("/nonexistent"); });
    for (unsigned command : {CQuorinDocUi::kSplits, CQuorinDocUi::kMerge, CQuorinDocUi::kDeleteStocks,
                             CQuorinDocUi::kDeletePrices, CQuorinDocUi::kDeleteOptions})
        EXPECT_TRUE(enabled(command)) << command;
    // Checks the removal and also leaves no handlers behind for other tests.
    InstallBulkRewriteCommands({});
    EXPECT_FALSE(enabled(CQuorinDocUi::kSplits));
}

TEST_F(BulkDialogs, ARunReportsFilesItCouldNotReadAndTheEnginesMessages)
{
    pf_doc_testing::TestPfHost host;
    // The detail text "too short" goes to the log only, so the message expected below names just
    // the file.
    ZPortfolioRewrite unreadable{"/data/kapot.pfd", ZPortfolioRewrite::Outcome::NotRead, {}, "too short"};
    ZPortfolioRewrite refused{"/data/b.pfd", ZPortfolioRewrite::Outcome::Refused, {"Fout bij toevoegen"}, {}};
    ZPortfolioRewrite written{"/data/c.pfd", ZPortfolioRewrite::Outcome::Written, {}, {}};
    bulk_ui::ReportRewrites({unreadable, refused, written});
    EXPECT_EQ(messages.texts(), (std::vector<std::string>{"Kan /data/kapot.pfd niet openen"}));
    // The engine's messages reach the host as one list, with the path ahead of its messages. The
    // written file has none and is not mentioned.
    EXPECT_EQ(host.shownErrors, (std::vector<std::string>{"/data/b.pfd", "Fout bij toevoegen"}));
}

}  // namespace
