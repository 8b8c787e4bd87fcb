#include "module_test_support.h"

#include "advice_lines.h"
#include "clock.h"
#include "module_optimize.h"
#include "multi_optimize_run.h"
#include "one_shot_scheduler.h"
#include "portfolio.h"
#include "strategy_host.h"
#include "sy_binding.h"

#include <gtest/gtest.h>

namespace {

using namespace module_testing;
namespace props = module_props;

// Prepares a price document and a tree with schema "S" and an empty submodule, to which tests add
// their stock modules. The base set-up must run first, because it supplies the prices used here.
class ModuleCalculation : public ModuleTest {
protected:
    void SetUp() override
    {
        ModuleTest::SetUp();
        // The price is flat, so advice depends on which trades the script makes and not on how the
        // market moved.
        stock = portfolio_testing::AddDailyStock(prices, "KPN", MakeDate(2026, 1, 1), MakeDate(2026, 12, 17),
                                                 [](ZDate) { return 2000; });
        // Puts of every month ahead, quoted every day, so back-tests can buy them.
        for (int month = 1; month <= 6; ++month)
            for (int strike = 1500; strike <= 2500; strike += 250) {
                // Six months with strikes 1500, 1750, 2000, 2250 and 2500 make thirty series. Each
                // is handed to the stock's list and not deleted here.
                auto* put = new ZOptionSeries(MakeDate(2027, month, 1), strike);
                // Written as "not past the end", so 17 December itself is quoted too.
                for (ZDate d = MakeDate(2026, 1, 1); !(MakeDate(2026, 12, 17) < d); d.AddDay())
                    if (d.IsTradingDay())
                        put->SetPriceAt(d, 300);
                stock->puts->Add(put);
            }
        // One day before the last price, which leaves a priced day for the test that moves the
        // date forward.
        GetQuorinDocHost().SetWorkingDate(kWorking);
        doc = NewDoc();
        // Modules name this schema; without it ApplySchema would stop them with a message.
        ZModule* schema = Add<ZStratModule>(Child(doc->Root(), kStratContainerModule), "S");
        schema->SetProperty(props::kPeriod, "200");
        sub = Add<ZSubModule>(doc->Root(), "sub");
    }

    // Makes one script entry, a day number and an action code, to be put in front of the "p="
    // part. In the cases below code 6 buys the stock, 7 sells it and 4 buys a put.
    static std::string Day(ZDate d, int code) { return std::to_string(d.GetDayNumber()) + "=" + std::to_string(code) + ";"; }

    ZStockModule* StockModule(ZModule* parent, const std::string& name, const std::string& descriptor)
    {
        auto* module = Add<ZStockModule>(parent, name);
        module->SetProperty(props::kStock, "KPN");
        module->SetProperty(props::kSchema, "S");
        module->SetProperty(props::kStrategy, descriptor);
        // Comes after the strategy is set, since the parameters are derived from it. A module
        // without parameters would be refused by CreateStrategy.
        doc->ResetParameters(*module);
        return module;
    }

    const ZDate kWorking = MakeDate(2026, 12, 16);
    const ZDate kEarlier = MakeDate(2026, 11, 2);
    ZStock* stock = nullptr;
    std::unique_ptr<ZModuleDoc> doc;
    // Owned by the tree in doc; the pointer is for convenience.
    ZModule* sub = nullptr;
};

// Counts the steps of the progress window.
class CountingHost : public ZStrategyHost {
public:
    // Installs itself on construction and puts the previous host back on destruction, so a test
    // that returns early does not leave it behind.
    CountingHost() : m_previous(SetStrategyHost(this)) {}
    ~CountingHost() override { SetStrategyHost(m_previous); }
    bool StepProgress(std::size_t position, std::size_t length) override
    {
        steps.push_back(std::to_string(position) + "/" + std::to_string(length));
        // Answering false lets the run go on to its end.
        return false;
    }
    std::vector<std::string> steps;

private:
    ZStrategyHost* m_previous;
};

TEST_F(ModuleCalculation, AdviceFollowsTheFirstOpenPositionAndTheWorkingDaysTrade)
{
    const std::string param = "p=30,10,210,10,0";
    struct Case {
        char letter;
        std::string script;
        int advice;
        bool text;
    };
    // In the fifth case the held put gives -1 and its purchase on the working day triples that to
    // -3. In the sixth the stock comes first and gives 1, and the put bought today makes it 3. In
    // the last the sale leaves no open position, so the advice is 0.
    const Case cases[] = {
        {'A', param, 0, false},
        {'A', Day(kEarlier, 6) + param, 1, false},
        {'A', Day(kWorking, 6) + param, 3, true},
        {'O', Day(MakeDate(2026, 12, 1), 4) + param, -1, false},  // a held put
        {'O', Day(kWorking, 4) + param, -3, true},                // bought today
        {'O', Day(kEarlier, 6) + Day(kWorking, 4) + param, 3, true},  // long stock first, a put today
        {'A', Day(kEarlier, 6) + Day(kWorking, 7) + param, 0, false}, // sold today: no position
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        ZStockModule* module = StockModule(sub, c.script, ScriptedDescriptor(c.letter, c.script));
        // A known text shows that the advice text is replaced only when a trade of the working day
        // is found.
        module->adviceText = "before";
        doc->ComputeAdvice(*module);
        EXPECT_EQ(module->advice, c.advice);
        if (c.text)
            EXPECT_NE(module->adviceText.find("20261216: KPN"), std::string::npos) << module->adviceText;
        else
            EXPECT_EQ(module->adviceText, "before");
    }
    EXPECT_TRUE(messages.texts().empty());
}

TEST_F(ModuleCalculation, AdviceIsKeptUntilTheTreesDateChanges)
{
    const std::string script = Day(kWorking, 4) + "p=30,10,210,10,0";
    ZStockModule* module = StockModule(sub, "m", ScriptedDescriptor('O', script));
    // The tree gets a date first, so that the later SetDate is a real change of date.
    doc->Root()->SetDate(kWorking);
    doc->ComputeAdvice(*module);
    EXPECT_EQ(module->advice, -3);
    // The next day would no longer see the day's purchase, but the advice holds
    // until the tree's date moves on.
    const ZDate next = MakeDate(2026, 12, 17);
    GetQuorinDocHost().SetWorkingDate(next);
    // This call returns at once on the stored advice, so the new working date has no effect yet.
    doc->ComputeAdvice(*module);
    EXPECT_EQ(module->advice, -3);
    doc->PriceDocumentChanged();
    EXPECT_EQ(module->advice, ZStockModule::kNoAdvice) << "a change of the prices resets the advice";
    // Computed again so that there is an advice for the change of date to clear.
    doc->ComputeAdvice(*module);
    doc->Root()->SetDate(next);
    EXPECT_EQ(module->advice, ZStockModule::kNoAdvice);
    doc->ComputeAdvice(*module);
    // The put bought on the 16th is still held on the 17th but is no longer a trade of the working
    // day, so the factor 3 falls away.
    EXPECT_EQ(module->advice, -1);
}

TEST_F(ModuleCalculation, MissingPiecesLeaveTheAdviceUncomputedWithAMessage)
{
    struct Case {
        const char* stock;
        const char* schema;
        bool parameters;
        const char* message;
    };
    // Each case breaks one piece and leaves the others intact, so the message can be traced to
    // that piece.
    const Case cases[] = {
        {"KPN", "Onbekend", true, "Kan Strategieschema Onbekend niet vinden"},
        {"Weg", "S", true, "Kan Weg niet vinden"},
        {"KPN", "S", false, "Er zijn geen parameters"},
    };
    for (const Case& c : cases) {
        messages.clear();
        ZStockModule* module = StockModule(sub, c.message, ScriptedDescriptor('A', "p=30,10,210,10,0"));
        // The module is first made complete, so its parameters exist before the stock and schema
        // are replaced.
        module->SetProperty(props::kStock, c.stock);
        module->SetProperty(props::kSchema, c.schema);
        if (!c.parameters)
            module->ClearParameters();
        doc->ComputeAdvice(*module);
        EXPECT_EQ(module->advice, ZStockModule::kNoAdvice);
        // Comparing the whole list also proves that no second message follows the first.
        EXPECT_EQ(messages.texts(), std::vector<std::string>{c.message});
    }
}

TEST_F(ModuleCalculation, RecalculationRunsOncePerStockStrategyAndSchema)
{
    CountingHost progress;
    const std::string descriptor = ScriptedDescriptor('A', Day(kEarlier, 6) + "p=30,10,210,10,0");
    ZStockModule* first = StockModule(sub, "a", descriptor);
    ZModule* other = Add<ZSubModule>(doc->Root(), "other");
    ZStockModule* second = StockModule(other, "b", descriptor);
    // The date serves as a witness: a recalculation may change the value but not the day of the
    // last optimisation.
    first->SetProperty(props::kDate, "20261101");
    doc->Recalculate(doc->Root());
    // The first step is reported before any work, as 0 of 2. The result is then written to both
    // modules, so the second module starts at 2 of 2 and is skipped.
    EXPECT_EQ(progress.steps, (std::vector<std::string>{"0/2", "2/2"})) << "the second was done with the first";
    EXPECT_FALSE(first->GetProperty(props::kValue).empty());
    EXPECT_EQ(first->GetProperty(props::kValue), second->GetProperty(props::kValue));
    EXPECT_EQ(first->GetProperty(props::kDate), "20261101");
    EXPECT_EQ(first->Parameters().size(), second->Parameters().size());
    EXPECT_TRUE(doc->IsModified());
}

TEST_F(ModuleCalculation, OptimisationTakesStaleModulesOlderAndWeakerFirst)
{
    const std::string descriptor = ScriptedDescriptor('A', "p=30,10,210,10,0");
    struct Row {
        const char* name;
        const char* date;
        const char* value;
    };
    // The keys are value + 50 * (date - 20000000). They come to 13,055,700 for day1-high and
    // 13,055,600 for day2-low, so a result lower by 150 outweighs one day. Then follow nov30 with
    // 13,056,600 and dec1 with 13,060,150. The current row has the lowest value but is left out,
    // since its date is not before the last price.
    const Row rows[] = {
        {"day1-high", "20261110", "200"}, {"day2-low", "20261111", "50"},   // one day: lower result first
        {"nov30", "20261130", "100"},     {"dec1", "20261201", "100"},      // a month boundary: older first
        {"never", "", "900"},             {"current", "20261217", "0"},     // optimised on the last price day
    };
    for (const Row& row : rows) {
        ZStockModule* module = StockModule(sub, row.name, descriptor);
        module->SetProperty(props::kDate, row.date);
        module->SetProperty(props::kValue, row.value);
    }
    std::vector<std::string> order;
    for (const ZStockModule* module : doc->CollectOptimisable(doc->Root()))
        order.push_back(module->Name());
    EXPECT_EQ(order, (std::vector<std::string>{"never", "day2-low", "day1-high", "nov30", "dec1"}));
}

// The multi-optimisation dialog: it stores a better result for every row,
// and asks the script about its document meanwhile.
struct OptimiserLog {
    // The log lives in the test, because Optimise destroys the optimiser before it returns and the
    // results are read after that.
    std::vector<std::string> descriptors;
    std::vector<bool> stored;
    int busyAnswer = 0;
    bool closed = false;
};

class FakeOptimiser : public ZModuleOptimiser {
public:
    FakeOptimiser(ZModuleDoc& doc, OptimiserLog& log) : m_doc(doc), m_log(log) {}
    // A failed ASSERT leaves just this function, not the test, so the checks after Optimise still
    // run.
    void Run(ZCBOptimize& jobs) override
    {
        for (int i = 0; i < jobs.GetCount() && !m_log.closed; ++i, jobs.Next()) {
            m_log.descriptors.push_back(jobs.GetStrategy());
            ZStratInfo* info = jobs.GetStratInfo();
            ASSERT_NE(jobs.GetSchema(), nullptr);
            ASSERT_NE(jobs.GetStock(), nullptr);
            info->date = 20261217;
            info->value = 777;
            // The number of values is kept and each becomes 42, so the result still fits the
            // strategy's parameters.
            info->paramValues.assign(info->paramValues.size(), 42);
            m_log.stored.push_back(jobs.StoreResult());
            // Asked in the middle of the run on purpose: the document answers that it is busy and
            // calls Close, which ends the loop after this row.
            m_log.busyAnswer = m_doc.RunScriptCommand(4, "");
        }
    }
    void Close() override { m_log.closed = true; }

private:
    ZModuleDoc& m_doc;
    OptimiserLog& m_log;
};

TEST_F(ModuleCalculation, OptimisationStoresResultsAndClosesWhenTheScriptAsks)
{
    OptimiserLog log;
    // The factory holds the log by reference, so it is cleared right after the run.
    ZModuleDoc::SetOptimiserFactory([&](ZModuleDoc& d) { return std::make_unique<FakeOptimiser>(d, log); });
    const auto path = dataDir / "opt.mdl";
    // Saving first gives the document a file. The modules are added later, so the file can match
    // the document at the end only if storing the result wrote it again.
    ASSERT_TRUE(doc->DoSave(path.string()));
    ZStockModule* first = StockModule(sub, "a", ScriptedDescriptor('A', "p=30,10,210,10,0"));
    StockModule(sub, "b", ScriptedDescriptor('A', "p=30,10,210,10,0"));
    doc->Optimise(sub);
    ZModuleDoc::SetOptimiserFactory({});
    EXPECT_EQ(log.busyAnswer, 1) << "a running optimisation makes the script wait";
    EXPECT_TRUE(log.closed);
    // There were two rows, but the close request came during the first, so one result was stored.
    EXPECT_EQ(log.stored, std::vector<bool>{true}) << "closed after the first row";
    ASSERT_EQ(log.descriptors.size(), 1u);
    EXPECT_EQ(log.descriptors[0], ScriptedDescriptor('A', "p=30,10,210,10,0"));
    EXPECT_FALSE(doc->IsOptimising());
    EXPECT_EQ(first->GetProperty(props::kValue), "777");
    EXPECT_EQ(first->GetProperty(props::kDate), "20261217");
    EXPECT_EQ(first->FindParameter("P1")->value, 42);
    EXPECT_FALSE(doc->IsModified()) << "each result is saved at once";
    EXPECT_EQ(ReadFileBytes(path), Bytes(*doc));
}

TEST_F(ModuleCalculation, ATotalsRowReachesTheModulesOfItsStockAndStrategy)
{
    // No plug-in needs to know this key, because ApplyTotalsRow compares it as text.
    sub->SetOrAddProperty(props::kStrategy, "Key-A", kUserAdded);
    auto* match = Add<ZStockModule>(sub, "match");
    match->SetProperty(props::kStock, "KPN");
    // This parameter must be gone afterwards, which the count of two below proves.
    match->AddParameter("old", 1);
    auto* otherStock = Add<ZStockModule>(sub, "other");
    otherStock->SetProperty(props::kStock, "ASML");
    // The module below takes its stock from here and its strategy from the submodule above, so it
    // matches without a value of its own.
    ZModule* nested = Add<ZSubModule>(sub, "nested");
    nested->SetOrAddProperty(props::kStock, "KPN", kUserAdded);
    auto* inherited = Add<ZStockModule>(nested, "inherited");

    doc->ApplyTotalsRow("KPN", "Key-A", {{"P1", 12}, {"P2", 34}}, MakeDate(2026, 12, 1), 555, doc->Root(), "", "");
    for (const ZStockModule* module : {match, inherited}) {
        EXPECT_EQ(module->GetProperty(props::kDate), "20261201");
        EXPECT_EQ(module->GetProperty(props::kValue), "555");
        ASSERT_EQ(module->Parameters().size(), 2u);
        EXPECT_EQ(module->Parameters()[1].value, 34);
    }
    EXPECT_EQ(otherStock->GetProperty(props::kValue), "");
}

TEST_F(ModuleCalculation, ACopiedModuleTakesTheParametersItsNewPlaceLacks)
{
    // The three places differ in their parameters: one here, two in the wider one, and one with
    // another default in the last.
    sub->SetOrAddProperty(props::kStrategy, ScriptedDescriptor('A', "p=30,10,210,10,0"), kUserAdded);
    ZModule* wider = Add<ZSubModule>(doc->Root(), "wider");
    wider->SetOrAddProperty(props::kStrategy, ScriptedDescriptor('A', "p=30,10,210,10,0;p=5,1,9,1,0"), kUserAdded);
    ZModule* same = Add<ZSubModule>(doc->Root(), "same");
    same->SetOrAddProperty(props::kStrategy, ScriptedDescriptor('A', "p=40,10,210,10,0"), kUserAdded);
    auto* module = Add<ZStockModule>(sub, "m");
    doc->ResetParameters(*module);
    // A value that no script contains tells a kept parameter from a rebuilt one.
    module->FindParameter("P1")->value = 99;

    doc->SetPasteSource(module, same);
    doc->Paste(false);
    const auto* kept = static_cast<const ZStockModule*>(same->FindFirstStockModule());
    EXPECT_EQ(kept->Parameters().size(), 1u);
    // The default of 40 at the new place does not count; the name P1 is present, so 99 survives.
    EXPECT_EQ(kept->Parameters()[0].value, 99) << "nothing missing: the values stay";

    doc->SetPasteSource(module, wider);
    doc->Paste(false);
    const auto* rebuilt = static_cast<const ZStockModule*>(wider->FindFirstStockModule());
    ASSERT_EQ(rebuilt->Parameters().size(), 2u);
    // The second parameter was missing, so the whole set is made anew and 99 gives way to the
    // default of 30.
    EXPECT_EQ(rebuilt->Parameters()[0].value, 30) << "rebuilt from the strategy";
}

// Ignores the display calls, counts normal endings and lets a test act at the start of a given
// round through an optional hook.
class QuietView : public ZMultiOptimizeView {
public:
    void ShowJob(int, int) override {}
    void ShowJobNames(const std::string&, const std::string&, const std::string&) override {}
    void ShowRunStart(std::time_t) override {}
    void ShowJobStart(std::time_t) override {}
    void ShowRunStats(long, double, long) override {}
    void ShowJobStats(long, double, long) override {}
    void ShowRound(int round, int) override
    {
        if (onRound)
            onRound(round);
    }
    void NextFrame() override {}
    void ShowStopped() override {}
    void Finish() override { ++finished; }
    std::function<void(int)> onRound;
    int finished = 0;
};

// The multi-optimisation run that the dialog drives, here on a manual timer.
class ManualOptimiser : public ZModuleOptimiser {
public:
    explicit ManualOptimiser(QuietView& view) : m_view(view) {}
    // Run must not return before the work is over, so it drives the scheduler itself until nothing
    // is left to run or a close was asked for.
    void Run(ZCBOptimize& jobs) override
    {
        ZMultiOptimizeRun::Options options;
        options.slice = std::chrono::milliseconds(0);
        ZMultiOptimizeRun run(jobs, m_view, m_scheduler, m_clock, std::move(options));
        run.Start();
        // A close asked for during a tick is handled after it, as a posted WM_CLOSE is.
        while (!m_closeAsked && m_scheduler.RunNext()) {
        }
        run.Stop();
    }
    // Sets a flag and leaves the run alone, because the call can come from inside one of its own
    // ticks.
    void Close() override { m_closeAsked = true; }

private:
    QuietView& m_view;
    ZManualScheduler m_scheduler;
    ZManualClock m_clock{1'000'000'000};
    bool m_closeAsked = false;
};

TEST_F(ModuleCalculation, TheMultiOptimisationRunStoresIntoTheModuleAndStopsForTheScript)
{
    QuietView view;
    // The view is captured by reference, so the factory must be cleared while the view still
    // exists.
    ZModuleDoc::SetOptimiserFactory([&](ZModuleDoc&) { return std::make_unique<ManualOptimiser>(view); });
    const auto path = dataDir / "run.mdl";
    ASSERT_TRUE(doc->DoSave(path.string()));
    // One trade: the stock is bought on 1 September and sold on 2 November.
    const std::string trading = Day(MakeDate(2026, 9, 1), 6) + Day(MakeDate(2026, 11, 2), 7) + "p=50,10,60,5,0";
    // A price that moves from day to day gives the trade a result; the flat price of the other
    // stock would bring no gain.
    portfolio_testing::AddDailyStock(prices, "ASML", MakeDate(2026, 1, 1), MakeDate(2026, 12, 17),
                                     [](ZDate d) { return 1000 + int(d.GetDayNumber() % 1000); });
    ZStockModule* module = StockModule(sub, "a", ScriptedDescriptor('A', trading));
    module->SetProperty(props::kStock, "ASML");
    doc->Optimise(sub);
    EXPECT_EQ(view.finished, 1);
    EXPECT_EQ(module->GetProperty(props::kDate), "20261217") << "the stock's last price day";
    EXPECT_GT(std::stol(module->GetProperty(props::kValue)), 0);
    EXPECT_EQ(ReadFileBytes(path), Bytes(*doc));

    // Optimised up to the last price: nothing left to do.
    view.finished = 0;
    // The module's date now equals the last price day, so the list of rows is empty and Optimise
    // returns without making an optimiser.
    doc->Optimise(sub);
    EXPECT_EQ(view.finished, 0);

    // A script line during the next run closes it; the result stays as it was.
    module->SetProperty(props::kDate, "20261101");
    int busy = 0;
    // The command arrives during round 2, so the run is stopped after that tick; the view never
    // sees Finish and the date stays.
    view.onRound = [&](int round) {
        if (round == 2)
            busy = doc->RunScriptCommand(4, "");
    };
    doc->Optimise(sub);
    ZModuleDoc::SetOptimiserFactory({});
    EXPECT_EQ(busy, 1);
    EXPECT_EQ(view.finished, 0);
    EXPECT_EQ(module->GetProperty(props::kDate), "20261101");
}

}  // namespace
