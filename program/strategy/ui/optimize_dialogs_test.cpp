// The engine's headers first: Qt's keyword macros would clash with them.
#include "persistence_test_support.h"
#include "strat_records.h"
#include "strategy_schema.h"

#include "callbacks.h"
#include "clock.h"
#include "one_shot_scheduler.h"
#include "optimize_multi_dialog.h"
#include "program_resources.h"
#include "strategy_optimize_dialog.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace {

// Answers the deposit question at once with fixed values, so a run in these tests does not wait
// for input.
class DepositHost : public PersistenceHost {
public:
    using PersistenceHost::PersistenceHost;
    std::optional<ZDepositAnswer> AskDeposit(int, double, int) override { return ZDepositAnswer{1000, 0}; }
};

// Fixture with one stock and a manual scheduler: scheduled steps run when a test calls RunNext or
// RunAll, so it can look at the dialog between two steps.
class OptimizeDialogs : public PersistenceTest {
protected:
    void SetUp() override
    {
        PersistenceTest::SetUp();
        SetStrategyHost(&depositHost);
        quorin::testing::freshSettings();
        // The tests compare window titles and status texts literally in Dutch.
        LanguageResources().UseDutch();
        // The price is 1000 plus the day of the month: it climbs from 1001 on the 1st to 1031 on
        // the 31st and falls back when a new month starts.
        kpn = AddStock("KPN", MakeDate(2000, 6, 1), MakeDate(2001, 6, 29), [](ZDate d) { return 1000 + d.Day(); });
    }

    // Builds plug-in path, classification letter and parameters, followed by the scripted signals.
    // The buy on 1 May 2001 meets a price of 1001 and the sell on 31 May one of 1031, so the trade
    // gains.
    std::string Descriptor(const std::string& params = "p=50,10,60,5,0") const
    {
        return testPlugin("sy_test_scripted").string() + "|A|" + params + ";" +
               Signal(MakeDate(2001, 5, 1), ZSIGNAL_BUY_STOCK) + Signal(MakeDate(2001, 5, 31), ZSIGNAL_SELL_STOCK);
    }

    DepositHost depositHost{host.dir};
    ZManualScheduler scheduler;
    ZManualClock clock{1'000'000'000};
    ZStock* kpn = nullptr;
};

// Follows the start button through a whole run: the first click turns it into a stop button, one
// step by hand shows the elapsed time, and running the rest turns it back into a start button.
TEST_F(OptimizeDialogs, StartRunsStepsIntoTheListUntilFinished)
{
    ZSy strategy(&doc, Descriptor("p=50,10,2000,5,0"));
    strategy.SetEvaluation(0, 500.0, 1000, 60, 1);
    strategy.SelectStock("KPN", MakeDate(2001, 6, 29));
    ZStrategyOptimize dialog(strategy, nullptr, &scheduler, &clock);
    auto* start = dialog.findChild<QPushButton*>("ctl_1130");
    auto* status = dialog.findChild<QLabel*>("ctl_1131");
    auto* list = dialog.findChild<QListWidget*>("ctl_1133");
    EXPECT_EQ(status->text(), "Druk op start of Automatisch");
    EXPECT_EQ(dialog.findChild<QLabel*>("ctl_1132")->text(), " Waarde      P1 ");

    start->click();
    EXPECT_EQ(start->text(), "&Stop");
    EXPECT_EQ(dialog.findChild<QLabel*>("ctl_1156")->text(), "KPN");
    scheduler.RunNext();
    EXPECT_TRUE(status->text().startsWith("0:00:00   ")) << status->text().toStdString();
    EXPECT_GT(dialog.Run().StepCount(), 0);

    scheduler.RunAll(100000);
    EXPECT_EQ(start->text(), "&Start");
    EXPECT_TRUE(status->text().startsWith("Optimalisatie gereed: ")) << status->text().toStdString();
    EXPECT_GT(list->count(), 0) << "the last round's lines stay";
    ASSERT_TRUE(list->currentItem()) << "the best line is selected";
    // The selected line must end with column 1 of the first row in the strategy's result table,
    // which ties the list to the table.
    EXPECT_TRUE(list->currentItem()->text().endsWith(QString::number(strategy.ResultTable()->Row(0)[1])));

    // Another click after the end reports that the optimisation is ready and must leave nothing
    // scheduled.
    start->click();
    EXPECT_EQ(status->text(), "Optimalisatie gereed");
    EXPECT_FALSE(scheduler.HasPending());
}

// One job after another over the rows it holds.
class OneRowProvider : public ZCBOptimize {
public:
    OneRowProvider(CQuorinDoc& doc, std::string descriptor, ZStock* stock, int count)
        : m_doc(doc), m_descriptor(std::move(descriptor)), m_stock(stock), m_count(count)
    {
    }
    CQuorinDoc* GetDocument() override { return &m_doc; }
    std::string GetStrategy() override { return m_descriptor; }
    int GetCount() override { return m_count; }
    ZStock* GetStock() override { return m_stock; }
    ZStratInfo* GetStratInfo() override { return &info; }
    ZStratSchema* GetSchema() override { return &schema; }
    // Nothing to move to: each job gets the same stock and strategy, and the count alone sets how
    // many jobs there are.
    void Next() override {}
    bool StoreResult() override
    {
        // Counted so that a test can check how many results the run handed over.
        ++stored;
        return true;
    }
    ZStratInfo info;
    ZStratSchema schema;
    int stored = 0;

private:
    CQuorinDoc& m_doc;
    std::string m_descriptor;
    ZStock* m_stock;
    int m_count;
};

TEST_F(OptimizeDialogs, MultiOptimisationShowsTheJobAndEndsWithTheReadyNotice)
{
    OneRowProvider jobs(doc, Descriptor(), kpn, 1);
    jobs.schema.name = "Kort";
    ZOptimizeMulti dialog(jobs, nullptr, &scheduler, &clock);
    QString roundSeen;
    QStringList titles;
    // Called for each dialog shown. The first is the run's own dialog, where the steps are driven
    // by hand; the other is the ready notice, which is accepted at once so that Execute can
    // return.
    ZDialogDriver driver([&](ZDialog& shown) {
        titles << shown.windowTitle();
        if (&shown != &dialog) {
            shown.accept();
            return;
        }
        EXPECT_EQ(dialog.findChild<QLabel*>("ctl_1803")->text(), "1/1");
        EXPECT_EQ(dialog.findChild<QLabel*>("ctl_1788")->text(), "KPN");
        EXPECT_EQ(dialog.findChild<QLabel*>("ctl_1790")->text(), "Kort");
        scheduler.RunNext();
        // Read between the first step and the rest, because later rounds overwrite this label.
        roundSeen = dialog.findChild<QLabel*>("ctl_1795")->text();
        scheduler.RunAll(100000);
    });
    EXPECT_EQ(dialog.Execute(), ZOptimizeMulti::kAllDone);
    EXPECT_EQ(roundSeen, "1/10");
    EXPECT_EQ(jobs.stored, 1);
    EXPECT_EQ(titles, (QStringList{"Optimaliseren", "Optimalisatie"}));
}

// With a count of zero the run finishes inside Start, so Execute skips its own modal loop and the
// notice is the one title recorded.
TEST_F(OptimizeDialogs, MultiOptimisationWithoutJobsShowsOnlyTheNotice)
{
    OneRowProvider jobs(doc, Descriptor(), kpn, 0);
    ZOptimizeMulti dialog(jobs, nullptr, &scheduler, &clock);
    QStringList titles;
    ZDialogDriver driver([&](ZDialog& shown) {
        titles << shown.windowTitle();
        shown.accept();
    });
    EXPECT_EQ(dialog.Execute(), ZOptimizeMulti::kAllDone);
    EXPECT_EQ(titles, QStringList{"Optimalisatie"});
}

}  // namespace
