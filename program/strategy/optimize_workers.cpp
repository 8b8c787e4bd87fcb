#include "optimize_workers.h"

#include "message_box.h"
#include "strategy.h"

#include <algorithm>

namespace {

// splitmix64: neighbouring candidate numbers give unrelated seeds.
std::uint64_t Mix(std::uint64_t x)
{
    x += 0x9e3779b97f4a7c15ull;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
    return x ^ (x >> 31);
}

}  // namespace

ZOptimizeWorkers::ZOptimizeWorkers(ZStrategy& strategy, int threads, std::function<void()> roundOver)
    : m_strategy(strategy),
      m_threads(std::max(1, threads)),
      m_width(strategy.ParamCount()),
      m_roundOverNews(std::move(roundOver)),
      m_engines(static_cast<std::size_t>(m_threads)),
      m_candidates(static_cast<std::size_t>(kBatch * std::max(1, m_width))),
      m_values(kBatch),
      m_barrier(m_threads, Completion{this})
{
    for (int i = 0; i < m_threads; ++i)
        m_workers.emplace_back([this, i] { Work(i); });
}

ZOptimizeWorkers::~ZOptimizeWorkers()
{
    StopRound();
    {
        std::lock_guard lock(m_mutex);
        m_quit = true;
    }
    m_changed.notify_all();
    for (std::thread& worker : m_workers)
        worker.join();
}

void ZOptimizeWorkers::SetSeed(std::uint64_t seed)
{
    std::unique_lock lock(m_mutex);
    WaitUntilIdle(lock);
    m_seed = seed;
    m_nextCandidate = 0;
}

void ZOptimizeWorkers::WaitUntilIdle(std::unique_lock<std::mutex>& lock)
{
    m_changed.wait(lock, [this] { return m_idle == m_threads; });
}

bool ZOptimizeWorkers::StartRound(bool lines)
{
    {
        std::unique_lock lock(m_mutex);
        WaitUntilIdle(lock);
    }
    if (const std::string problem = m_strategy.CheckParameters(); !problem.empty()) {
        Alert("%s", problem.c_str());
        return false;
    }
    if (!m_strategy.ResultTable())
        m_strategy.AttachResultTable();
    for (Engine& engine : m_engines) {
        if (!engine.strategy)
            engine.strategy = m_strategy.NewEngine();
        if (!engine.strategy)
            return false;
        m_strategy.MirrorInto(*engine.strategy);
    }
    m_wantLines = lines;
    m_noCandidateLeft = false;
    m_batchCount = 0;
    m_nextInBatch.store(0);
    m_stop.store(false);
    m_roundDone.store(false);
    m_ownerRandom = m_strategy.SetRandomSource([this] { return DrawRandom(); });
    {
        std::lock_guard lock(m_mutex);
        m_report = {};
        m_running = true;
        ++m_round;
    }
    m_changed.notify_all();
    return true;
}

void ZOptimizeWorkers::StopRound()
{
    m_stop.store(true);
    std::unique_lock lock(m_mutex);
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
    m_report = {};
    m_report.best = report.best;
    report.over = !m_running;
    return report;
}

bool ZOptimizeWorkers::WaitForRoundOver(std::chrono::milliseconds timeout)
{
    std::unique_lock lock(m_mutex);
    return m_changed.wait_for(lock, timeout, [this] { return !m_running; });
}

void ZOptimizeWorkers::Work(int index)
{
    long seen = 0;
    std::unique_lock lock(m_mutex);
    for (;;) {
        ++m_idle;
        m_changed.notify_all();
        m_changed.wait(lock, [&] { return m_quit || m_round != seen; });
        --m_idle;
        if (m_quit)
            return;
        seen = m_round;
        lock.unlock();
        ZStrategy& engine = *m_engines[static_cast<std::size_t>(index)].strategy;
        const auto width = static_cast<std::size_t>(m_width);
        while (!m_roundDone.load(std::memory_order_acquire)) {
            for (int k = 0; !m_stop.load(std::memory_order_relaxed) &&
                            (k = m_nextInBatch.fetch_add(1, std::memory_order_relaxed)) < m_batchCount;) {
                engine.SetParameterValues(std::span(m_candidates).subspan(static_cast<std::size_t>(k) * width, width));
                engine.PrepareParameters();
                m_values[static_cast<std::size_t>(k)] = engine.Evaluate();
            }
            m_barrier.arrive_and_wait();
        }
        lock.lock();
    }
}

void ZOptimizeWorkers::Advance() noexcept
{
    try {
        if (m_stop.load()) {
            FinishRound(false);
            return;
        }
        Merge();
        if (m_noCandidateLeft || m_strategy.ResultTable()->IsFull() || !Draw()) {
            FinishRound(true);
            return;
        }
    } catch (...) {
        // Out of memory amid a round: the round ends with what the table holds.
        FinishRound(true);
        return;
    }
    m_nextInBatch.store(0, std::memory_order_relaxed);
}

void ZOptimizeWorkers::Merge()
{
    StrategyResultTable& table = *m_strategy.ResultTable();
    const auto width = static_cast<std::size_t>(m_width);
    std::vector<std::string> lines;
    for (int k = 0; k < m_batchCount && !table.IsFull(); ++k) {
        m_strategy.SetParameterValues(std::span(m_candidates).subspan(static_cast<std::size_t>(k) * width, width));
        // Two candidates of one batch may be the same: the second adds nothing.
        if (m_strategy.IsTried())
            continue;
        const int value = m_values[static_cast<std::size_t>(k)];
        if (m_wantLines)
            lines.push_back(m_strategy.StepLine(value));
        m_strategy.StoreResultRow(value);
    }
    std::lock_guard lock(m_mutex);
    m_report.steps += m_batchCount;
    m_report.lines.insert(m_report.lines.end(), std::make_move_iterator(lines.begin()),
                          std::make_move_iterator(lines.end()));
    if (table.RowsInUse() > 0) {
        const std::span<const std::int32_t> best = table.Row(0);
        m_report.best.assign(best.begin(), best.end());
    }
}

bool ZOptimizeWorkers::Draw()
{
    const StrategyResultTable& table = *m_strategy.ResultTable();
    const int room = std::min(kBatch, StrategyResultTable::kRows - table.RowsInUse());
    const auto width = static_cast<std::size_t>(m_width);
    m_batchCount = 0;
    while (m_batchCount < room) {
        m_random.seed(static_cast<std::uint_fast32_t>(Mix(m_seed ^ Mix(m_nextCandidate++)) % 2147483646u + 1u));
        if (m_strategy.NextCandidate() == 1) {
            m_noCandidateLeft = true;
            break;
        }
        m_strategy.GetParameterValues(
            std::span(m_candidates).subspan(static_cast<std::size_t>(m_batchCount) * width, width));
        ++m_batchCount;
    }
    return m_batchCount > 0;
}

int ZOptimizeWorkers::DrawRandom()
{
    return static_cast<int>(m_random() % 32768);
}

void ZOptimizeWorkers::FinishRound(bool news)
{
    m_strategy.SetRandomSource(std::move(m_ownerRandom));
    m_roundDone.store(true, std::memory_order_release);
    {
        std::lock_guard lock(m_mutex);
        m_running = false;
    }
    m_changed.notify_all();
    if (news && m_roundOverNews)
        m_roundOverNews();
}
