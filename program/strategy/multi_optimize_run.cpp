/*
 * Works through a provider's jobs in turn and optimises the strategy of each over a series of
 * rounds, driven by one-shot timers. StartJob binds the strategy and schedules RoundTick.
 * TakeRound decides from m_result, m_round and m_rowsLeft what the round needs, and StepTick
 * collects from worker threads or evaluates in short slices. RoundEvaluated builds and saves the
 * next state, then goes on to another round or to FinishJob, which writes the parameters back and
 * moves to the next job. The timer callbacks capture this, so Stop must cancel them before the
 * object goes.
 */
#include "multi_optimize_run.h"

#include "callbacks.h"
#include "clock.h"
#include "message_box.h"
#include "message_text.h"
#include "one_shot_scheduler.h"
#include "optimize_workers.h"
#include "quorin_doc.h"
#include "stock.h"
#include "strat_records.h"
#include "strategy_schema.h"
#include "sy_binding.h"

#include <algorithm>

using namespace std::chrono_literals;

namespace {

std::unique_ptr<ZStrategy> bindPlugin(CQuorinDoc* document, const std::string& descriptor)
{
    auto strategy = std::make_unique<ZSy>(document, descriptor);
    if (!strategy->IsBound())
        return nullptr;
    return strategy;
}

double rate(long evaluations, std::chrono::seconds elapsed)
{
    // Gives 0 during the first second, when there is nothing to divide by.
    return elapsed.count() > 0 ? double(evaluations) / double(elapsed.count()) : 0.0;
}

} // namespace

ZMultiOptimizeRun::ZMultiOptimizeRun(ZCBOptimize& jobs, ZMultiOptimizeView& view, ZOneShotScheduler& scheduler,
                                     const ZClock& clock, Options options)
    : m_jobs(jobs), m_view(view), m_scheduler(scheduler), m_clock(clock), m_options(std::move(options))
{
    if (!m_options.bind)
        m_options.bind = bindPlugin;
}

ZMultiOptimizeRun::~ZMultiOptimizeRun()
{
    Stop();
    ReleaseJob();
}

void ZMultiOptimizeRun::Start()
{
    m_jobCount = m_jobs.GetCount();
    m_jobIndex = 0;
    if (m_jobCount <= 0) {
        m_view.Finish();
        return;
    }
    StartJob();
}

// Ends the activity but keeps the strategy and its workers, since FinishJob still reads the
// parameters afterwards. ReleaseJob lets them go.
void ZMultiOptimizeRun::Stop()
{
    for (const int timer : {kRoundTimer, kStepTimer, kStatsTimer})
        m_scheduler.Cancel(timer);
    if (m_workers)
        m_workers->StopRound();
    m_evaluating = false;
}

std::chrono::seconds ZMultiOptimizeRun::Since(std::time_t start) const
{
    // A clock that was set back gives 0, not a negative time.
    return std::chrono::seconds(std::max<std::time_t>(0, m_clock.Now() - start));
}

void ZMultiOptimizeRun::StartJob()
{
    const std::string descriptor = m_jobs.GetStrategy();
    ZStock* stock = m_jobs.GetStock();
    m_document = m_jobs.GetDocument();
    if (descriptor.empty() || !stock || !m_document)
        return SkipJob(stock ? stock->name : std::string("-"));
    // A stock the document does not hold is the provider's own: plug-ins find it by name once registered.
    if (m_document->FindStock(stock->name) != stock) {
        // Ownership passes to this run here: ReleaseJob takes the stock out of the document and
        // deletes it. A stock the document already holds stays the document's.
        m_temporaryStock.reset(stock);
        m_document->AddDerivedStock(stock);
    }
    m_strategy = m_options.bind(m_document, descriptor);
    if (!m_strategy)
        return SkipJob(stock->name);
    const ZStratSchema* schema = m_jobs.GetSchema();
    m_view.ShowJobNames(stock->name, m_strategy->GetName(), schema ? schema->name : std::string());
    if (schema)
        m_strategy->ApplySchema(schema);
    // Nobody is asked: every evaluation starts with the schema's deposit.
    m_strategy->SetDeposit(m_strategy->AmountStart() * 100);
    m_strategy->SelectStock(stock->name.c_str(), ZDate());
    const ZDate last = m_strategy->EndDate();
    // Packs the date into one number: 15 March 2024 becomes 20240315.
    m_lastPriceDate = last.Year() * 10000 + last.Month() * 100 + last.Day();
    m_strategy->AttachResultTable();
    m_jobStart = m_clock.Now();
    // The workers are made from the strategy after its schema, deposit, stock and result table are
    // in place. With 0 threads m_workers stays null and the rounds run in slices on this thread.
    if (m_options.threads > 0) {
        m_workers = std::make_unique<ZOptimizeWorkers>(*m_strategy, m_options.threads, m_options.roundOver);
        m_workers->SetSeed(static_cast<std::uint64_t>(m_jobStart));
    }

    m_jobEvaluations = 0;
    m_jobRounds = 0;
    m_view.ShowJobStart(m_jobStart);
    m_view.ShowJobStats(0, 0.0, -1);
    if (m_jobIndex == 0) {
        m_runStart = m_jobStart;
        m_view.ShowRunStart(m_runStart);
        m_view.ShowRunStats(0, 0.0, -1);
    }
    m_view.ShowJob(m_jobIndex + 1, m_jobCount);
    // With -1 the first CountRound of a job has no finished round to add up.
    m_roundShown = -1;
    m_scheduler.Schedule(kRoundTimer, 20ms, [this] { RoundTick(); });
    m_scheduler.Schedule(kStatsTimer, 5000ms, [this] { StatsTick(); });
}

// Called when the round number changes: adds the finished round to the totals and estimates the
// time left, counting ten rounds for each job still to come. With three jobs, the first entering
// round 4 after 3 rounds in 60 seconds, 2 * 10 + 6 = 26 rounds remain, or 26 * 60 / 3 = 520
// seconds.
void ZMultiOptimizeRun::CountRound(int round, short rowsLeft)
{
    if (m_roundShown >= 0 && m_roundEvaluations > 0) {
        m_runEvaluations += m_roundEvaluations;
        ++m_jobRounds;
        ++m_runRounds;
        const std::chrono::seconds elapsed = Since(m_runStart);
        long remaining = -1;
        if (m_runRounds > 1) {
            const int left = m_result < 0 ? 10 : round > 5 ? rowsLeft - 1 : 10 - round;
            const long rounds = long(m_jobCount - (m_jobIndex + 1)) * 10 + left;
            remaining = rounds * long(elapsed.count()) / m_runRounds;
        }
        m_view.ShowRunStats(m_runEvaluations, rate(m_runEvaluations, elapsed), remaining);
    }
    m_roundEvaluations = 0;
    m_roundShown = round;
}

bool ZMultiOptimizeRun::WriteAutoState()
{
    if (m_strategy->WriteAutoState() == 0)
        return true;
    // The strategy told the user; a round that was not recorded is no result to store.
    Stop();
    m_view.ShowStopped();
    return false;
}

bool ZMultiOptimizeRun::SaveAutoState(std::span<const std::uint8_t> contents)
{
    if (m_strategy->SaveAutoState(contents))
        return true;
    // Stopped before the message, whose event loop must not meet a running round.
    Stop();
    m_strategy->TellAutoStateNotWritten();
    m_view.ShowStopped();
    return false;
}

void ZMultiOptimizeRun::RoundTick()
{
    m_result = m_strategy->ReadAutoState(&m_round, &m_rowsLeft);
    TakeRound();
}

bool ZMultiOptimizeRun::IsPlainRound() const
{
    return m_result == 0 && m_round != 3 && !(m_round > 5 && m_rowsLeft == 1);
}

// Acts on the state last read. A negative m_result starts at round 1, 0 means a round is to be
// done, and a positive one is the final value. Round 3 and a single row left after round 5 are
// handled without evaluations, and the state is then read again.
void ZMultiOptimizeRun::TakeRound()
{
    if (m_round != m_roundShown)
        CountRound(m_round, m_rowsLeft);

    if (m_result >= 0 && m_round == 3) {
        // The parameters stored before compete among the kept rows.
        if (const ZStratInfo* info = m_jobs.GetStratInfo()) {
            for (std::size_t i = 0; i < info->paramNames.size() && i < info->paramValues.size(); ++i)
                m_strategy->SetParameter(info->paramNames[i].c_str(), info->paramValues[i]);
        }
        // Emptied first, so that rows of the round before do not get into the state written below.
        m_strategy->ResultTable()->SetRowsInUse(0);
        m_strategy->StoreResultRow(1);
        if (WriteAutoState())
            m_scheduler.Schedule(kRoundTimer, 100ms, [this] { RoundTick(); });
        return;
    }
    if (m_result >= 0 && m_round > 5 && m_rowsLeft == 1) {
        m_strategy->DeleteAutoState();
        m_scheduler.Schedule(kRoundTimer, 100ms, [this] { RoundTick(); });
        return;
    }
    int round = m_round;
    int rowsLeft = m_rowsLeft;
    if (m_result < 0) {
        round = 1;
        rowsLeft = 10;
    } else if (round <= 5) {
        // Up to round 5 this makes the total shown 10: round 4 gives 4 + 7 - 1. Later rounds use
        // the rows left, so round 7 with 3 rows shows 9.
        rowsLeft = 11 - round;
    }
    m_view.ShowRound(round, round + rowsLeft - 1);
    if (m_result > 0) {
        FinishJob();
        return;
    }
    m_strategy->ResultTable()->SetRowsInUse(0);
    StartEvaluations();
}

void ZMultiOptimizeRun::StartEvaluations()
{
    m_evaluating = true;
    // Parameters that cannot be drawn end the round at once, as its first evaluation would.
    if (m_workers && !m_workers->StartRound(false)) {
        m_evaluating = false;
        RoundEvaluated();
        return;
    }
    // With workers the tick merely collects their progress, so 100 ms will do. Without them it
    // does the evaluating, and 1 ms lets the event loop run between slices.
    m_scheduler.Schedule(kStepTimer, m_workers ? 100ms : 1ms, [this] { StepTick(); });
}

void ZMultiOptimizeRun::StepTick()
{
    // Stop clears the flag, so a tick that still arrives does nothing.
    if (!m_evaluating)
        return;
    if (!m_workers)
        return EvaluateSlice();
    const ZOptimizeWorkers::Report report = m_workers->Collect();
    m_jobEvaluations += report.steps;
    m_roundEvaluations += report.steps;
    m_view.NextFrame();
    if (!report.over) {
        m_scheduler.Schedule(kStepTimer, 100ms, [this] { StepTick(); });
        return;
    }
    m_evaluating = false;
    RoundEvaluated();
}

void ZMultiOptimizeRun::EvaluateSlice()
{
    const auto sliceEnd = std::chrono::steady_clock::now() + m_options.slice;
    bool roundOver = false;
    // The time is checked after a step, so each slice makes at least one evaluation however short
    // it is.
    do {
        m_view.NextFrame();
        ++m_jobEvaluations;
        ++m_roundEvaluations;
        roundOver = m_strategy->OptimizeStep(nullptr) == 1 || m_strategy->ResultTable()->IsFull();
    } while (!roundOver && std::chrono::steady_clock::now() < sliceEnd);
    if (!roundOver) {
        m_scheduler.Schedule(kStepTimer, 1ms, [this] { StepTick(); });
        return;
    }
    m_evaluating = false;
    RoundEvaluated();
}

void ZMultiOptimizeRun::RoundEvaluated()
{
    ZStrategy::AutoRowValuer onWorkers;
    // Without workers the function stays empty, and NextAutoState is called with no valuer.
    if (m_workers)
        onWorkers = [this](std::span<std::vector<std::int32_t>> rows) { return m_workers->ValueRows(rows); };
    const std::vector<std::uint8_t> next = m_strategy->NextAutoState(onWorkers);
    // A round that left no row is not recorded: no result to store.
    if (next.empty()) {
        Stop();
        m_view.ShowStopped();
        return;
    }
    m_result = m_strategy->ReadAutoState(next, &m_round, &m_rowsLeft);
    // A plain round follows: it starts on the workers while the file is written.
    if (IsPlainRound()) {
        // TakeRound comes before the save and may already have work running; if the save fails,
        // SaveAutoState stops it again.
        TakeRound();
        SaveAutoState(next);
        return;
    }
    if (!SaveAutoState(next))
        return;
    // Read back from the disk: a file that reads as another's is removed there.
    m_result = m_strategy->ReadAutoState(nullptr, nullptr);
    if (m_result != 0)
        FinishJob();
    else
        m_scheduler.Schedule(kRoundTimer, 1ms, [this] { RoundTick(); });
}

void ZMultiOptimizeRun::StatsTick()
{
    const std::chrono::seconds jobElapsed = Since(m_jobStart);
    // Time per round so far times the rows left: round 4 with 6 rows after 120 seconds gives 180.
    // In round 1 there is too little to go by, and -1 is passed.
    const long remaining = m_round > 1 ? long(m_rowsLeft) * long(jobElapsed.count()) / m_round : -1;
    m_view.ShowJobStats(m_jobEvaluations, rate(m_jobEvaluations, jobElapsed), remaining);
    const long runEvaluations = m_runEvaluations + m_roundEvaluations;
    // Includes the round still running, which CountRound has not added yet. The run's own estimate
    // is made there, so -1 goes here.
    m_view.ShowRunStats(runEvaluations, rate(runEvaluations, Since(m_runStart)), -1);
    m_scheduler.Schedule(kStatsTimer, 5000ms, [this] { StatsTick(); });
}

void ZMultiOptimizeRun::FinishJob()
{
    Stop();
    if (ZStratInfo* info = m_jobs.GetStratInfo()) {
        auto update = [info](const ZStratParam& p) {
            // Parameters are matched by name, not position; one the stored record does not name is
            // left out. The index check covers a value list shorter than the name list.
            const auto it = std::find(info->paramNames.begin(), info->paramNames.end(), p.name ? p.name : "");
            const auto index = static_cast<std::size_t>(it - info->paramNames.begin());
            if (it != info->paramNames.end() && index < info->paramValues.size())
                info->paramValues[index] = p.value;
        };
        for (int i = 0; i < m_strategy->StrategyParamCount(); ++i)
            update(m_strategy->StrategyParams()[i]);
        for (int i = 0; i < m_strategy->MoneyParamCount(); ++i)
            update(m_strategy->MoneyParams()[i]);
        info->value = m_result;
        info->date = m_lastPriceDate;
        m_jobs.StoreResult();
    }
    NextJob();
}

void ZMultiOptimizeRun::SkipJob(const std::string& stockName)
{
    Alert("%s", MessageText(res_ids::IDS_SY_ROW_NOT_STARTED, {std::to_string(m_jobIndex + 1), stockName}).c_str());
    NextJob();
}

// The provider moves on before the finished job is released, and StartJob then reads the new row.
// After the last job the release comes before Finish, so the temporary stock has left the document
// by then.
void ZMultiOptimizeRun::NextJob()
{
    ++m_jobIndex;
    if (m_jobIndex >= m_jobCount) {
        m_view.ShowJob(m_jobIndex, m_jobCount);
        ReleaseJob();
        m_view.Finish();
        return;
    }
    m_jobs.Next();
    ReleaseJob();
    StartJob();
}

// The order matters: the workers were made from the strategy, and the strategy works on the stock,
// so each goes before what it depends on. The stock leaves the document before it is deleted, or
// the document would keep a dangling pointer. With nothing held this does nothing, so it can be
// called again.
void ZMultiOptimizeRun::ReleaseJob()
{
    m_workers.reset();
    m_strategy.reset();
    if (m_temporaryStock && m_document)
        m_document->RemoveDerivedStock(m_temporaryStock.get());
    m_temporaryStock.reset();
}
