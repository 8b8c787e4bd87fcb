/*
 * Steps a random search through its rounds on a one-shot timer, with a state that goes from idle
 * to running to over. StartStop and StartAutomatic pick the stock and deposit and lead through
 * BeginRun to BeginRound, which arms the timer; RunTick then takes steps itself or collects those
 * of the workers until the round is over. EndRun asks the strategy for the next contents of
 * strategy.aut, and these decide between another round and the stock's end. ReadAutoState steers
 * this: 0 means rounds remain, a positive value is the final result and a negative one ends
 * without a find. The strategy's result table is shared by these steps and emptied before each
 * round.
 */
#include "optimize_run.h"

#include "clock.h"
#include "message_text.h"
#include "one_shot_scheduler.h"
#include "optimize_workers.h"
#include "strategy.h"
#include "strategy_host.h"

#include <algorithm>
#include <cstdio>

namespace {

// A result row's line, as its step showed it.
std::string LineOf(std::span<const std::int32_t> row)
{
    // The row holds the value first and the parameters after it. The text must equal the step's
    // own line, because SelectLine finds it by comparison.
    return ZStrategyOptimizer::StepLine(row[0], row.subspan(1));
}

}  // namespace

ZOptimizeRun::ZOptimizeRun(ZStrategy& strategy, ZOptimizeView& view, ZOneShotScheduler& scheduler,
                           const ZClock& clock, Options options)
    : m_strategy(strategy), m_view(view), m_scheduler(scheduler), m_clock(clock), m_options(std::move(options)),
      m_runStart(clock.Now()), m_stockStart(m_runStart), m_dialogStart(m_runStart)
{
    if (!m_strategy.ResultTable())
        m_strategy.AttachResultTable();
    m_strategy.ResultTable()->SetRowsInUse(0);
    // Without threads m_workers stays null, and that null is what the other methods test to choose
    // between stepping on the timer and collecting.
    if (m_options.threads > 0)
        m_workers = std::make_unique<ZOptimizeWorkers>(m_strategy, m_options.threads, m_options.roundOver);
}

ZOptimizeRun::~ZOptimizeRun()
{
    // The scheduled callback holds this object's pointer, so it must be cancelled before the
    // object goes.
    m_scheduler.Cancel(kTimer);
    m_workers.reset();
}

std::string ZOptimizeRun::Header() const
{
    char value[16];
    // Eight columns: a blank, the word cut or padded to six, a blank. Each parameter below takes
    // eight as well, seven right-aligned and a blank, with money parameters first.
    std::snprintf(value, sizeof value, " %-6.6s ", MessageText(res_ids::IDS_WORD_VALUE).c_str());
    std::string header = value;
    auto add = [&header](const ZStratParam& p) {
        char text[16];
        std::snprintf(text, sizeof text, "%7.7s ", p.name ? p.name : "");
        header += text;
    };
    for (int i = 0; i < m_strategy.MoneyParamCount(); ++i)
        add(m_strategy.MoneyParams()[i]);
    for (int i = 0; i < m_strategy.StrategyParamCount(); ++i)
        add(m_strategy.StrategyParams()[i]);
    return header;
}

void ZOptimizeRun::StartStop()
{
    // A round that is over but whose end has not yet been handled counts as running too, so the
    // button stops it.
    if (m_state != kIdle) {
        Stop();
        return;
    }
    m_automatic = false;
    if (m_strategy.ReadAutoState(nullptr, nullptr) > 0) {
        m_view.ShowAlreadyOptimised();
        return;
    }
    const int interval = m_strategy.IsStockOnly() ? 0 : m_strategy.StrikeStep();
    const auto answer =
        GetStrategyHost().AskDeposit(interval, m_strategy.MaxTransaction(), m_strategy.AmountStart());
    // A cancelled question and a deposit of zero or less are treated alike: nothing starts and the
    // stock shown is cleared.
    if (!answer || answer->deposit <= 0) {
        m_view.ShowStock({});
        return;
    }
    m_view.ShowStock(m_strategy.StockName());
    // The answer is in whole units and the strategy takes hundredths: 5000 becomes 500000.
    // StartAutomatic converts the same way.
    m_strategy.SetDeposit(answer->deposit * 100);
    BeginRun();
}

// Leaves strategy.aut alone, so a later start can continue its rounds. With the state idle, a
// RunTick call that still arrives from a worker's notice does nothing.
void ZOptimizeRun::Stop()
{
    m_scheduler.Cancel(kTimer);
    if (m_workers)
        m_workers->StopRound();
    m_automatic = false;
    m_state = kIdle;
    m_view.ShowStock({});
    m_view.ShowRunning(false);
}

void ZOptimizeRun::StartAutomatic()
{
    m_automatic = true;
    m_view.ShowRunning(true);
    // When no stock is left, ChooseNextStock has already told the view; here only the running
    // state is undone.
    if (ChooseNextStock() != 0) {
        m_automatic = false;
        m_state = kIdle;
        m_view.ShowRunning(false);
        return;
    }
    m_view.ShowStock(m_strategy.StockName());
    m_strategy.SetDeposit(m_strategy.AmountStart() * 100);
    BeginRun();
}

void ZOptimizeRun::BeginRun()
{
    m_view.ShowRunning(true);
    m_stockStart = m_clock.Now();
    m_runStart = m_stockStart;
    // Seeding happens once per stock, not per round. The strategy and the workers both get the
    // same start time.
    if (m_options.seed)
        m_options.seed(m_strategy, m_runStart);
    if (m_workers)
        m_workers->SetSeed(static_cast<std::uint64_t>(m_runStart));
    BeginRound();
}

void ZOptimizeRun::BeginRound()
{
    m_strategy.ResultTable()->SetRowsInUse(0);
    m_view.ClearLines();
    // Restarts the time limit for this round, while m_stockStart keeps running over all rounds of
    // the stock.
    m_runStart = m_clock.Now();
    m_state = kRunning;
    // A round whose parameters cannot be drawn ends at once, as its first step would.
    if (m_workers && !m_workers->StartRound(true))
        m_state = kRunOver;
    Arm();
}

void ZOptimizeRun::Arm()
{
    // The slow delay applies only while workers are computing. A round that is already over takes
    // the short one, so its end is handled soon.
    m_scheduler.Schedule(kTimer, m_workers && m_state == kRunning ? kProgressDelay : kTickDelay,
                         [this] { RunTick(); });
}

long ZOptimizeRun::Elapsed() const
{
    return static_cast<long>(m_clock.Now() - m_runStart);
}

void ZOptimizeRun::TakeStep()
{
    std::string line;
    // The step is taken before the table is checked, so the step that fills the last row still
    // counts and shows its line.
    if (m_strategy.OptimizeStep(&line) != 0 || m_strategy.ResultTable()->IsFull())
        m_state = kRunOver;
    if (!line.empty())
        m_view.AddLine(line);
    ++m_stepCount;
    // The limit itself is still allowed: at 1800 seconds the round goes on, at 1801 it ends.
    if (m_state == kRunning && Elapsed() > kRunLimitSeconds)
        m_state = kRunOver;
}

void ZOptimizeRun::TakeSlice()
{
    const auto sliceEnd = std::chrono::steady_clock::now() + m_options.slice;
    // The test comes after the step, so even a zero slice takes one step per tick and the round
    // moves on.
    do
        TakeStep();
    while (m_state == kRunning && std::chrono::steady_clock::now() < sliceEnd);
    if (m_strategy.ResultTable()->RowsInUse() > 0)
        m_view.SelectLine(LineOf(m_strategy.ResultTable()->Row(0)));
}

void ZOptimizeRun::CollectWorkerSteps()
{
    // Past the limit the workers are told to stop first and then collected, so the steps they made
    // are still counted and shown. The state changes only when the report says the round is over.
    if (Elapsed() > kRunLimitSeconds)
        m_workers->StopRound();
    ZOptimizeWorkers::Report report = m_workers->Collect();
    m_stepCount += report.steps;
    if (!report.lines.empty())
        m_view.AddLines(report.lines);
    if (!report.best.empty())
        m_view.SelectLine(LineOf(report.best));
    if (report.over)
        m_state = kRunOver;
}

void ZOptimizeRun::RunTick()
{
    if (m_state == kRunning && m_workers)
        CollectWorkerSteps();
    else if (m_state == kRunning)
        TakeSlice();
    else if (m_state != kRunOver)
        return;
    // Shown before EndRun, so the last steps are included in the count.
    m_view.ShowProgress(static_cast<long>(m_clock.Now() - m_stockStart), m_stepCount);
    if (m_state == kRunning)
        Arm();
    else
        EndRun();
}

void ZOptimizeRun::EndRun()
{
    // Stays empty without workers, which leaves the strategy to value the rows itself.
    ZStrategy::AutoRowValuer onWorkers;
    if (m_workers)
        onWorkers = [this](std::span<std::vector<std::int32_t>> rows) { return m_workers->ValueRows(rows); };
    // The new contents exist only in memory at this point; the file changes in SaveAutoState.
    const std::vector<std::uint8_t> next = m_strategy.NextAutoState(onWorkers);
    // A round that left no row is no result: store nothing.
    if (next.empty()) {
        Stop();
        return;
    }
    // Another round: the workers start on it while the file is written.
    if (m_strategy.ReadAutoState(next, nullptr, nullptr) == 0) {
        // If the write then fails, SaveAutoState stops the round just begun.
        BeginRound();
        SaveAutoState(next);
        return;
    }
    if (!SaveAutoState(next))
        return;
    // Read back from the disk: a file that reads as another's is removed there.
    const int e = m_strategy.ReadAutoState(nullptr, nullptr);
    m_state = kIdle;
    const int value = std::max(e, 0);  // rounds that found nothing end at 0
    // A negative total would mark the stock as still to be done, and ChooseNextStock would choose
    // it again.
    m_strategy.StoreInTotals(value);
    if (m_automatic) {
        StartAutomatic();
        return;
    }
    m_view.ShowFinished(value, static_cast<long>(m_clock.Now() - m_dialogStart));
    m_view.ShowRunning(false);
}

bool ZOptimizeRun::SaveAutoState(std::span<const std::uint8_t> contents)
{
    if (m_strategy.SaveAutoState(contents))
        return true;
    // Stopped before the message, whose event loop must not meet a running round.
    Stop();
    m_strategy.TellAutoStateNotWritten();
    return false;
}

int ZOptimizeRun::ChooseNextStock()
{
    // An unfinished strategy.aut takes precedence: its rounds go on with the stock already
    // selected.
    if (m_strategy.ReadAutoState(nullptr, nullptr) == 0)
        return 0;
    const ZStrategyDocument* document = m_strategy.Document();
    const std::vector<std::string> names = document ? document->GetStockNames() : std::vector<std::string>{};

    std::string chosen;
    bool totalsExist = true;
    // First pass: the first stock whose total loads with a negative result is taken. A 2 from
    // LoadFromTotals ends the search and also rules out the second pass.
    for (const std::string& name : names) {
        m_strategy.SelectStock(name.c_str(), ZDate());
        ZDate date;
        int result = 0;
        const int found = m_strategy.LoadFromTotals(1, &date, &result);
        if (found == 2) {
            totalsExist = false;
            break;
        }
        if (found == 0 && result < 0) {
            chosen = name;
            break;
        }
    }
    if (chosen.empty() && totalsExist) {
        // Second pass: among stocks with prices newer than their total, the one with the oldest
        // total is taken. A total of 29 June with a last close of 29 June is passed over; with a
        // close of 2 July it qualifies. On equal dates the earlier name in the list stays.
        ZDate earliest;
        for (const std::string& name : names) {
            m_strategy.SelectStock(name.c_str(), ZDate());
            ZDate date;
            int result = 0;
            if (m_strategy.LoadFromTotals(1, &date, &result) != 0 || date.IsNull())
                continue;
            // The document cannot be null here, since without one the list of names is empty.
            const ZDaySeries* closes = document->FindCloses(name);
            if (!closes || closes->IsEmpty() ||
                closes->GetLastDay() <= static_cast<unsigned>(date.GetDayNumber()))
                continue;
            if (chosen.empty() || date < earliest) {
                chosen = name;
                earliest = date;
            }
        }
    }
    if (chosen.empty()) {
        m_view.ShowReady();
        return 1;
    }
    // The loops leave the last stock they looked at selected, so the chosen one is selected and
    // loaded again. Its stored result then becomes the row of the emptied table from which
    // strategy.aut is written.
    m_strategy.SelectStock(chosen.c_str(), ZDate());
    m_strategy.LoadFromTotals(1, nullptr, nullptr);
    m_strategy.ResultTable()->SetRowsInUse(0);
    m_strategy.StoreResultRow(1);
    m_strategy.WriteAutoState();
    return 0;
}
