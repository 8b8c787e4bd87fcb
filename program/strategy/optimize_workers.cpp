/*
 * Evaluates the candidates of an optimiser round on worker threads. StartRound fills the window
 * with drawn candidates and wakes the workers; a worker claims one under the lock, evaluates it
 * without the lock and files the value in the candidate's slot. If nobody is merging, it then
 * merges the results that are next in order and draws replacements, waking others for them. When
 * nothing is left, the round is finished and the strategy handed back. m_changed signals idleness,
 * starts and ends; m_work signals new candidates or the round's end. SetSeed, StartRound and
 * ValueRows first wait until the workers are idle.
 */
#include "optimize_workers.h"

#include "message_box.h"
#include "result_table.h"
#include "strategy.h"

#include <algorithm>

namespace {

// splitmix64: neighbouring candidate numbers give unrelated seeds.
std::uint64_t Mix(std::uint64_t x)
{
    // Unsigned arithmetic wraps modulo 2^64 and each step can be undone, so two different numbers
    // never mix to the same one.
    x += 0x9e3779b97f4a7c15ull;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
    return x ^ (x >> 31);
}

static_assert(ZOptimizeWorkers::kWindow <= StrategyResultTable::kMaxReserved);

std::size_t SlotIndex(long candidate)
{
    // Candidates 0 and 64 share slot 0, which works because 64 is drawn only after 0 is merged.
    return static_cast<std::size_t>(candidate % ZOptimizeWorkers::kWindow);
}

}  // namespace

// ---- the strategy's side: draws and merges in candidate order

ZOptimizeWorkers::Sequence::Sequence(ZStrategy& strategy, int width)
    : m_strategy(strategy), m_width(width), m_candidates(static_cast<std::size_t>(kWindow * std::max(1, width)))
{
}

void ZOptimizeWorkers::Sequence::SetSeed(std::uint64_t seed)
{
    m_seed = seed;
    // Begin leaves this count alone, so a later round of the same run goes on to new numbers
    // instead of repeating the first round's draws.
    m_nextCandidate = 0;
}

void ZOptimizeWorkers::Sequence::Begin()
{
    m_noCandidateLeft = false;
    m_drawn = m_merged = m_retryAt = 0;
    m_ownerRandom = m_strategy.SetRandomSource([this] { return DrawRandom(); });
    while (DrawNext()) {}
}

void ZOptimizeWorkers::Sequence::End()
{
    // Candidates drawn but not merged are still reserved and would count as tried in the next
    // round.
    m_strategy.ResultTable()->ReleaseAll();
    m_strategy.SetRandomSource(std::move(m_ownerRandom));
}

std::span<std::int32_t> ZOptimizeWorkers::Sequence::Slot(long candidate)
{
    const auto width = static_cast<std::size_t>(m_width);
    return std::span(m_candidates).subspan(SlotIndex(candidate) * width, width);
}

void ZOptimizeWorkers::Sequence::CopyBest(std::vector<std::int32_t>& best) const
{
    const StrategyResultTable& table = *m_strategy.ResultTable();
    const std::span<const std::int32_t> row =
        table.RowsInUse() > 0 ? table.Row(0) : std::span<const std::int32_t>();
    best.assign(row.begin(), row.end());
}

bool ZOptimizeWorkers::Sequence::MergeNext(int value)
{
    StrategyResultTable& table = *m_strategy.ResultTable();
    const long candidate = m_merged++;
    if (table.IsFull())
        return false;
    table.Release(Slot(candidate));
    // Later draws have left other values in the strategy, so the candidate's own are put back
    // before its row is stored.
    m_strategy.SetParameterValues(Slot(candidate));
    m_strategy.StoreResultRow(value);
    // A new best row opens new neighbours to draw.
    if (std::ranges::equal(table.Row(0).subspan(1), Slot(candidate)))
        m_retryAt = 0;
    return true;
}

bool ZOptimizeWorkers::Sequence::DrawNext()
{
    StrategyResultTable& table = *m_strategy.ResultTable();
    // No more in hand than the window holds and the table can still take.
    const long inHand = m_drawn - m_merged;
    // Rows and candidates in hand are added up so that those in hand still find room: with ten
    // rows free, at most ten are in hand.
    if (inHand >= kWindow || m_noCandidateLeft || table.RowsInUse() + inHand >= StrategyResultTable::kRows)
        return false;
    if (inHand > 0 && m_merged < m_retryAt)
        return false;
    // A seed per candidate number makes a draw independent of how many random numbers earlier
    // draws used. The range 1 to 2147483646 leaves out 0, which the generator would replace by 1.
    // A failed draw uses up a number too, so a retry searches along other random values.
    m_random.seed(static_cast<std::uint_fast32_t>(Mix(m_seed ^ Mix(m_nextCandidate++)) % 2147483646u + 1u));
    if (m_strategy.NextCandidate() == 1) {
        // The candidates in hand may still open new ones. A failed draw costs
        // the optimiser's every attempt: try again once the best row changed
        // or half the window is merged.
        m_noCandidateLeft = inHand == 0;
        // A failure with 40 merged means no new try before 72 are, unless MergeNext sets this back
        // to 0 or nothing is left in hand.
        m_retryAt = m_merged + kWindow / 2;
        return false;
    }
    // Reserved, so that no candidate is drawn twice while in hand.
    m_strategy.GetParameterValues(Slot(m_drawn));
    table.Reserve(Slot(m_drawn));
    ++m_drawn;
    return true;
}

int ZOptimizeWorkers::Sequence::DrawRandom()
{
    return static_cast<int>(m_random() % 32768);
}

// ---- the workers

ZOptimizeWorkers::ZOptimizeWorkers(ZStrategy& strategy, int threads, std::function<void()> roundOver)
    : m_strategy(strategy),
      m_threads(std::max(1, threads)),
      m_roundOverNews(std::move(roundOver)),
      m_engines(static_cast<std::size_t>(m_threads)),
      m_sequence(strategy, strategy.ParamCount()),
      m_values(kWindow),
      m_lines(kWindow),
      m_done(kWindow)
{
    for (int i = 0; i < m_threads; ++i)
        m_workers.emplace_back([this, i] { Work(i); });
}

ZOptimizeWorkers::~ZOptimizeWorkers()
{
    StopRound();
    {
        std::lock_guard lock(m_mutex);
        // Set under the lock, or a worker between its check and its wait could miss the signal and
        // join would never return.
        m_quit = true;
    }
    m_changed.notify_all();
    for (std::thread& worker : m_workers)
        worker.join();
}

void ZOptimizeWorkers::SetSeed(std::uint64_t seed)
{
    Lock lock(m_mutex);
    WaitUntilIdle(lock);
    m_sequence.SetSeed(seed);
}

void ZOptimizeWorkers::WaitUntilIdle(Lock& lock)
{
    // When a round is over, workers can still be on their way back to Work, so both conditions are
    // needed before the strategy is touched.
    m_changed.wait(lock, [this] { return m_idle == m_threads && !m_running; });
}

bool ZOptimizeWorkers::StartRound(bool lines)
{
    Lock lock(m_mutex);
    WaitUntilIdle(lock);
    if (const std::string problem = m_strategy.CheckParameters(); !problem.empty()) {
        Alert("%s", problem.c_str());
        return false;
    }
    if (!m_strategy.ResultTable())
        m_strategy.AttachResultTable();
    if (!PrepareEngines())
        return false;
    m_wantLines = lines;
    m_stop = false;
    m_claimed = 0;
    m_inFlight = 0;
    // A stopped round can leave results that were never merged; their marks would pass for results
    // of the new candidates in those slots.
    std::ranges::fill(m_done, 0);
    m_sequence.Begin();
    m_drawn = m_sequence.Drawn();
    m_merged = m_sequence.Merged();
    m_sequence.CopyBest(m_best);
    m_report = {};
    m_running = true;
    ++m_round;
    // If nothing could be drawn, no worker would come to finish the round. It ends here without
    // the callback, and the caller learns it from Collect, although StartRound returns true.
    if (RoundIsOver())
        FinishRound(lock, false);
    m_changed.notify_all();
    return true;
}

bool ZOptimizeWorkers::PrepareEngines()
{
    for (Engine& engine : m_engines) {
        if (!engine.strategy)
            engine.strategy = m_strategy.NewEngine();
        if (!engine.strategy)
            return false;
        m_strategy.MirrorInto(*engine.strategy);
    }
    return true;
}

bool ZOptimizeWorkers::ValueRows(std::span<std::vector<std::int32_t>> rows)
{
    Lock lock(m_mutex);
    WaitUntilIdle(lock);
    if (!PrepareEngines())
        return false;
    m_rows = rows;
    m_rowsClaimed = 0;
    m_changed.notify_all();
    // A claimed row may still be under evaluation, so the idle count has to confirm that its value
    // is written.
    m_changed.wait(lock, [this] { return m_rowsClaimed == m_rows.size() && m_idle == m_threads; });
    m_rows = {};
    return true;
}

void ZOptimizeWorkers::StopRound()
{
    Lock lock(m_mutex);
    m_stop = true;
    m_work.notify_all();
    // With no evaluation in flight and nobody merging, the workers just wait, so the round must be
    // finished here.
    if (RoundIsOver())
        FinishRound(lock, false);
    WaitUntilIdle(lock);
}

bool ZOptimizeWorkers::IsRoundRunning() const
{
    std::lock_guard lock(m_mutex);
    return m_running;
}

ZOptimizeWorkers::Report ZOptimizeWorkers::Collect()
{
    std::lock_guard lock(m_mutex);
    Report report = std::move(m_report);
    // Moving leaves the step count as it was; without the reset it would be reported again.
    m_report = {};
    report.best = m_best;
    report.over = !m_running;
    return report;
}

bool ZOptimizeWorkers::WaitForRoundOver(std::chrono::milliseconds timeout)
{
    Lock lock(m_mutex);
    return m_changed.wait_for(lock, timeout, [this] { return !m_running; });
}

void ZOptimizeWorkers::Work(int index)
{
    long seen = 0;
    Lock lock(m_mutex);
    for (;;) {
        ++m_idle;
        m_changed.notify_all();
        m_changed.wait(lock, [&] { return m_quit || m_round != seen || m_rowsClaimed < m_rows.size(); });
        --m_idle;
        if (m_quit)
            return;
        ZStrategy& engine = *m_engines[static_cast<std::size_t>(index)].strategy;
        if (m_round == seen) {
            ValueClaimedRows(engine, lock);
            continue;
        }
        seen = m_round;
        WorkOnRound(engine, lock);
    }
}

void ZOptimizeWorkers::ValueClaimedRows(ZStrategy& engine, Lock& lock)
{
    while (m_rowsClaimed < m_rows.size()) {
        std::vector<std::int32_t>& row = m_rows[m_rowsClaimed++];
        lock.unlock();
        engine.SetParameterValues(std::span(row).subspan(1));
        engine.PrepareParameters();
        row[0] = engine.Evaluate();
        lock.lock();
    }
}

void ZOptimizeWorkers::WorkOnRound(ZStrategy& engine, Lock& lock)
{
    while (m_running) {
        if (m_stop || m_claimed == m_drawn) {
            m_work.wait(lock);
            continue;
        }
        const long candidate = m_claimed++;
        ++m_inFlight;
        lock.unlock();
        const std::span<const std::int32_t> parameters = m_sequence.Slot(candidate);
        engine.SetParameterValues(parameters);
        engine.PrepareParameters();
        const int value = engine.Evaluate();
        // Formatted here, so that neither the lock nor the merge waits for it.
        std::string line = m_wantLines ? ZStrategyOptimizer::StepLine(value, parameters) : std::string();
        lock.lock();
        const std::size_t slot = SlotIndex(candidate);
        m_values[slot] = value;
        m_lines[slot] = std::move(line);
        m_done[slot] = 1;
        --m_inFlight;
        ++m_report.steps;
        // A worker that is already merging checks m_done again under the lock before it leaves, so
        // it picks this result up.
        if (!m_merging)
            MergeReady(lock);
        if (RoundIsOver())
            FinishRound(lock, !m_stop);
    }
}

void ZOptimizeWorkers::MergeReady(Lock& lock)
{
    m_merging = true;
    // Each merge and each draw is made known at once: a draw can take as long
    // as an evaluation, and the others should not wait for a batch of them.
    const auto withoutLock = [&](auto work) {
        lock.unlock();
        bool done = false;
        try {
            work();
            done = true;
        } catch (...) {
        }
        lock.lock();
        // Out of memory amid a round: it ends with what the table holds.
        m_stop = m_stop || !done;
    };
    while (!m_stop && m_merged < m_drawn && m_done[SlotIndex(m_merged)]) {
        const std::size_t slot = SlotIndex(m_merged);
        // Cleared before the draws below, which may put the candidate 64 further on into the same
        // slot.
        m_done[slot] = 0;
        withoutLock([&] {
            if (m_sequence.MergeNext(m_values[slot]) && m_wantLines)
                m_mergedLine = std::move(m_lines[slot]);
        });
        Publish();
        bool drawn = true;
        while (drawn && !m_stop) {
            withoutLock([&] { drawn = m_sequence.DrawNext(); });
            Publish();
        }
    }
    m_merging = false;
}

void ZOptimizeWorkers::Publish()
{
    if (m_mergedLine)
        m_report.lines.push_back(std::move(*m_mergedLine));
    m_mergedLine.reset();
    m_sequence.CopyBest(m_best);
    const long drawn = m_sequence.Drawn() - m_drawn;
    m_merged = m_sequence.Merged();
    m_drawn = m_sequence.Drawn();
    // The merging thread may go on merging: wake a thread for each new candidate.
    for (long woken = 0; woken < drawn; ++woken)
        m_work.notify_one();
}

bool ZOptimizeWorkers::RoundIsOver() const
{
    if (!m_running || m_merging)
        return false;
    if (m_stop)
        return m_inFlight == 0;
    // MergeReady draws after each merge, so equal counts mean that the last draw gave no
    // candidate.
    return m_merged == m_drawn;
}

void ZOptimizeWorkers::FinishRound(Lock& lock, bool news)
{
    m_sequence.End();
    m_running = false;
    m_work.notify_all();
    m_changed.notify_all();
    if (news && m_roundOverNews) {
        lock.unlock();
        // This worker is not idle until the callback returns, so a callback that called StartRound
        // or StopRound would wait for itself.
        m_roundOverNews();
        lock.lock();
    }
}
