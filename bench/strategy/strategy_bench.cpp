// The back-test and the optimiser, the program's hottest path: one back-test
// with its evaluation under each criterion, and optimisation steps per second
// on one thread and with one engine per thread on several, with the example
// moving-average plug-in on 10,000 days of one stock. Beside them the same
// strategy as a plain loop over the closes, the floor the engine is held to,
// and, when numpy is installed, as a vectorised numpy script, the peer.
#include "callbacks.h"
#include "clock.h"
#include "multi_optimize_run.h"
#include "one_shot_scheduler.h"
#include "optimize_run.h"
#include "pool.h"
#include "quorin_doc.h"
#include "strat_records.h"
#include "strategy_host.h"
#include "strategy_schema.h"
#include "sy_binding.h"

#include <benchmark/benchmark.h>

#include <barrier>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <span>
#include <random>
#include <string>
#include <thread>
#include <vector>

using namespace std::chrono_literals;

namespace {

constexpr int kFirstDay = 1000;
constexpr int kDays = 10000;
constexpr int kShort = 10;  // the example's default averages
constexpr int kLong = 40;

void InitCalendar()
{
    static ZManualClock clock(ZDate().Set(2026, 12, 17, false).GetTime());
    ZCalendar::UseClock(clock);
    ZCalendar::Init();
}

// A random walk of closes on the trading days of 10,000 calendar days.
struct Market {
    Market()
    {
        InitCalendar();
        ZStock* stock = NewStock("KPN");
        std::uint32_t seed = 12345;
        int close = 5000;
        for (int day = kFirstDay; day < kFirstDay + kDays; ++day) {
            const ZDate date = *ZCalendar::GetDate(day);
            if (!date.IsTradingDay())
                continue;
            seed = seed * 1664525u + 1013904223u;
            close = std::max(100, close + static_cast<int>(seed >> 24) % 101 - 50);
            stock->SetPrice(static_cast<unsigned>(day), close);
            closes.push_back(close);
        }
        doc.AddStock(stock);
    }
    ZDate End() const { return *ZCalendar::GetDate(kFirstDay + kDays - 1); }

    CQuorinDoc doc;
    std::vector<std::int32_t> closes;
};

Market& TheMarket()
{
    static Market market;
    return market;
}

std::unique_ptr<ZSy> MovingAverage(int days, int criterion = 0)
{
    Market& market = TheMarket();
    auto strategy = std::make_unique<ZSy>(&market.doc, SY_EXAMPLE_PLUGIN_DIR "/ma_crossover.sy|A|Aandelen");
    strategy->SetEvaluation(criterion, 500.0, 2500, days, 1);
    strategy->SelectStock("KPN", market.End());
    // Each engine draws from its own generator: std::rand would tie threads together.
    strategy->SetRandomSource([random = std::minstd_rand(1)]() mutable { return int(random() % 32768); });
    return strategy;
}

// The same strategy by hand over the last `count` closes: the crossing of
// the averages buys or sells 500.00 worth at the close. Returns the cash.
// It walks only the given days and the long average's window before them.
std::int64_t PlainLoop(const std::vector<std::int32_t>& closes, std::size_t count)
{
    const std::size_t first = closes.size() - count;
    const std::size_t start = first > kLong ? first - kLong - 1 : 0;
    std::int64_t shortSum = 0, longSum = 0, cash = 250000, shares = 0;
    int previous = 0;
    for (std::size_t i = start; i < closes.size(); ++i) {
        shortSum += closes[i] - (i >= start + kShort ? closes[i - kShort] : 0);
        longSum += closes[i] - (i >= start + kLong ? closes[i - kLong] : 0);
        if (i < start + kLong)
            continue;
        const std::int64_t difference = shortSum * kLong - longSum * kShort;
        const int side = difference > 0 ? 1 : (difference < 0 ? -1 : 0);
        if (i >= first && side != previous && side != 0) {
            if (side > 0 && shares == 0) {
                shares = 50000 / closes[i];
                cash -= shares * closes[i];
            } else if (side < 0) {
                cash += shares * closes[i];
                shares = 0;
            }
        }
        previous = side;
    }
    return cash;
}

double PlainLoopSeconds(std::size_t count)
{
    const std::vector<std::int32_t>& closes = TheMarket().closes;
    constexpr int kRepeats = 2000;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kRepeats; ++i)
        benchmark::DoNotOptimize(PlainLoop(closes, count));
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / kRepeats;
}

// The period's priced days, for the plain loop over the same stretch.
std::size_t PricedDays(const ZStrategy& strategy)
{
    std::size_t count = 0;
    const ZDaySeries& prices = *TheMarket().doc.FindStock("KPN")->prices;
    for (unsigned day = strategy.StartDate().GetDayNumber(); day <= strategy.EndDate().GetDayNumber(); ++day)
        count += prices.GetValue(day) >= 0;
    return count;
}

// The numpy peer's microseconds for one run over the last `count` closes;
// nothing when python3 with numpy is not there.
std::optional<double> NumpyPeerMicroseconds(std::size_t count)
{
    static std::map<std::size_t, std::optional<double>> peers;
    if (const auto known = peers.find(count); known != peers.end())
        return known->second;
    std::optional<double>& measured = peers[count];
    const std::filesystem::path closesFile = std::filesystem::temp_directory_path() / "quorin_bench_closes.txt";
    {
        std::ofstream out(closesFile);
        for (std::int32_t close : TheMarket().closes)
            out << close << '\n';
    }
    // The Debian package installs numpy for the system's python3.
    for (const char* python : {"/usr/bin/python3", "python3"}) {
        const std::string command = std::string(python) + " " NUMPY_PEER_SCRIPT " " + closesFile.string() + " " +
                                    std::to_string(count) + " 2>/dev/null";
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe)
            continue;
        double microseconds = 0;
        long long cash = 0;
        const bool read = std::fscanf(pipe, "%lf %lld", &microseconds, &cash) == 2;
        if (pclose(pipe) == 0 && read) {
            if (cash != PlainLoop(TheMarket().closes, count))
                std::fprintf(stderr, "numpy peer: cash %lld differs from the plain loop's\n", cash);
            measured = microseconds;
            break;
        }
    }
    std::filesystem::remove(closesFile);
    if (!measured)
        std::fprintf(stderr, "numpy peer: python3 with numpy not found, no peer line\n");
    return measured;
}

// Args: calendar days, evaluation criterion.
void BM_BacktestWithEvaluation(benchmark::State& state)
{
    auto strategy = MovingAverage(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
        benchmark::DoNotOptimize(strategy->Evaluate());
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / double(state.iterations());
    const std::size_t days = PricedDays(*strategy);
    state.counters["vs_plain_loop"] = seconds / PlainLoopSeconds(days);
    if (const std::optional<double> peer = NumpyPeerMicroseconds(days))
        state.counters["numpy_peer_us"] = *peer;
}
BENCHMARK(BM_BacktestWithEvaluation)
    ->ArgNames({"days", "criterion"})
    ->Args({100, 0})
    ->Args({kDays, 0})
    ->Args({kDays, 1})
    ->Args({kDays, 2})
    ->Unit(benchmark::kMicrosecond);

void BM_OptimizeStep(benchmark::State& state)
{
    auto strategy = MovingAverage(static_cast<int>(state.range(0)));
    strategy->AttachResultTable();
    for (auto _ : state) {
        if (strategy->OptimizeStep(nullptr) != 0) {
            state.PauseTiming();
            strategy->AttachResultTable();
            state.ResumeTiming();
        }
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_OptimizeStep)->Arg(100)->Arg(kDays)->Unit(benchmark::kMicrosecond);

// One round of the engines, one per thread, each stepping for the round's time.
struct ThreadRound {
    double stepsPerSecond = 0;  // summed over the threads, each over its own time
    double steps = 0;           // summed over the threads
    double cpuSeconds = 0;      // summed over the threads

    ThreadRound& operator+=(const ThreadRound& other)
    {
        stepsPerSecond += other.stepsPerSecond;
        steps += other.steps;
        cpuSeconds += other.cpuSeconds;
        return *this;
    }
};

// The machine's load over the last minute: figures from a busy machine say so.
double LoadAverage()
{
    double load[1] = {0};
    return getloadavg(load, 1) == 1 ? load[0] : -1;
}

double ThreadCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// One thread per engine for the whole benchmark, as engines running side by
// side keep theirs. Each round starts them together and each steps until the
// round's time is up, as the optimisation dialog's workers step until a round
// has no candidates left: a thread that the machine slows for a while then
// costs its own steps only, not a wait of all the others at a common end.
class EngineThreads {
public:
    EngineThreads(std::vector<std::unique_ptr<ZSy>>& strategies, std::chrono::milliseconds round)
        : m_round(round),
          m_results(strategies.size()),
          m_start(std::ptrdiff_t(strategies.size()) + 1),
          m_end(std::ptrdiff_t(strategies.size()) + 1)
    {
        for (std::size_t i = 0; i < strategies.size(); ++i)
            m_threads.emplace_back([this, &strategy = *strategies[i], &result = m_results[i]] { Work(strategy, result); });
    }
    ~EngineThreads()
    {
        m_stop = true;  // seen after the start barrier
        m_start.arrive_and_wait();
        for (std::thread& thread : m_threads)
            thread.join();
    }
    EngineThreads(const EngineThreads&) = delete;
    EngineThreads& operator=(const EngineThreads&) = delete;

    ThreadRound Run()
    {
        m_start.arrive_and_wait();
        m_end.arrive_and_wait();
        ThreadRound round;
        for (const ThreadRound& result : m_results)
            round += result;
        return round;
    }

private:
    void Work(ZSy& strategy, ThreadRound& result)
    {
        for (;;) {
            m_start.arrive_and_wait();
            if (m_stop)
                return;
            const double firstCpu = ThreadCpuSeconds();
            const auto first = std::chrono::steady_clock::now();
            const auto end = first + m_round;
            long steps = 0;
            auto now = first;
            while (now < end) {
                if (strategy.OptimizeStep(nullptr) != 0)
                    strategy.AttachResultTable();
                ++steps;
                now = std::chrono::steady_clock::now();
            }
            result.steps = double(steps);
            result.stepsPerSecond = double(steps) / std::chrono::duration<double>(now - first).count();
            result.cpuSeconds = ThreadCpuSeconds() - firstCpu;
            m_end.arrive_and_wait();
        }
    }

    const std::chrono::milliseconds m_round;
    std::vector<ThreadRound> m_results;
    std::barrier<> m_start;
    std::barrier<> m_end;
    bool m_stop = false;
    std::vector<std::thread> m_threads;
};

// Engines on separate threads share nothing but the price document and the
// block pool. vs_one_thread is the total rate over that of one engine alone,
// run just before each round so that both see the same load on the machine;
// cpu_vs_one_thread is the CPU time a step takes among the threads over what
// it takes alone: 1 when the engines do not slow each other down, whatever
// else runs on the machine. The same engines over a fifth of the period give
// short_vs_one_thread and short_cpu_vs_one_thread: when both periods scale
// alike, what holds the ratio back is the machine, not the days an engine walks.
void BM_OptimizeThreads(benchmark::State& state)
{
    constexpr std::chrono::milliseconds kRound{60};
    constexpr int kShortPeriod = 2000;
    // The strategies are made one after another: binding a plug-in is not the hot path.
    const auto engines = [](std::int64_t count, int days) {
        std::vector<std::unique_ptr<ZSy>> strategies;
        for (std::int64_t i = 0; i < count; ++i) {
            strategies.push_back(MovingAverage(days));
            strategies.back()->AttachResultTable();
        }
        return strategies;
    };
    std::vector<std::unique_ptr<ZSy>> strategies = engines(state.range(0), kDays);
    std::vector<std::unique_ptr<ZSy>> alone = engines(1, kDays);
    std::vector<std::unique_ptr<ZSy>> shortStrategies = engines(state.range(0), kShortPeriod);
    std::vector<std::unique_ptr<ZSy>> shortAlone = engines(1, kShortPeriod);
    EngineThreads together(strategies, kRound);
    EngineThreads single(alone, kRound);
    EngineThreads shortTogether(shortStrategies, kRound);
    EngineThreads shortSingle(shortAlone, kRound);

    ThreadRound all, oneThread, shortAll, shortOneThread;
    for (auto _ : state) {
        state.PauseTiming();
        oneThread += single.Run();
        state.ResumeTiming();
        all += together.Run();
        state.PauseTiming();
        shortOneThread += shortSingle.Run();
        shortAll += shortTogether.Run();
        state.ResumeTiming();
    }
    const auto cpuPerStep = [](const ThreadRound& round) { return round.cpuSeconds / round.steps; };
    state.SetItemsProcessed(std::int64_t(all.steps));
    state.counters["steps_per_s"] = all.stepsPerSecond / double(state.iterations());
    state.counters["vs_one_thread"] = all.stepsPerSecond / oneThread.stepsPerSecond;
    state.counters["cpu_vs_one_thread"] = cpuPerStep(all) / cpuPerStep(oneThread);
    state.counters["short_vs_one_thread"] = shortAll.stepsPerSecond / shortOneThread.stepsPerSecond;
    state.counters["short_cpu_vs_one_thread"] = cpuPerStep(shortAll) / cpuPerStep(shortOneThread);
    state.counters["load_avg"] = LoadAverage();
}
// 4 beside 8: on a machine busy with other work, 8 threads compete with it for
// the cores, and 4 show more plainly what the engines cost each other.
BENCHMARK(BM_OptimizeThreads)->ArgName("threads")->Arg(1)->Arg(4)->Arg(8)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_PlainLoop(benchmark::State& state)
{
    const std::vector<std::int32_t>& closes = TheMarket().closes;
    const std::size_t count = std::min(closes.size(), static_cast<std::size_t>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(PlainLoop(closes, count));
}
BENCHMARK(BM_PlainLoop)->Arg(70)->Arg(kDays)->Unit(benchmark::kMicrosecond);

// ---- the optimisation dialogs' drivers: evaluations per second against the bare step

// strategy.aut and the totals in a folder of their own; every run starts with a deposit.
class BenchHost : public ZStrategyHost {
public:
    BenchHost() : m_dir(std::filesystem::temp_directory_path() / "quorin-strategy-bench")
    {
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir);
        m_previous = SetStrategyHost(this);
    }
    ~BenchHost() override
    {
        SetStrategyHost(m_previous);
        std::filesystem::remove_all(m_dir);
    }
    std::string GetDataPath(const std::string& name) override { return (m_dir / name).string(); }
    std::optional<ZDepositAnswer> AskDeposit(int strikeStep, double, int) override
    {
        return ZDepositAnswer{2500, strikeStep};
    }

private:
    std::filesystem::path m_dir;
    ZStrategyHost* m_previous = nullptr;
};

// The example's averages over wide ranges: the rounds run full (1000 steps)
// and the steps, not the rounds' bookkeeping, take the time, as with a real
// strategy of several parameters.
void Widen(ZStrategy& strategy)
{
    ZStratParam* params = strategy.StrategyParams();
    params[0].upper = 400;
    params[1] = ZStratParam{40, 5, 2000, 1, 0, params[1].name};
}

// A job of the multi-optimisation runs with its deposit set; its bare step
// must too, or the two would value different back-tests.
double ProcessCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// Steps per second and CPU seconds per step: on a busy machine the second says more.
struct StepRate {
    double perSecond = 0;
    double cpuPerStep = 0;
};

// rounds: a fresh table every `round` steps.
StepRate BareSteps(int steps, bool withJobDeposit = false, int round = StrategyResultTable::kRows)
{
    auto strategy = MovingAverage(kDays);
    Widen(*strategy);
    if (withJobDeposit)
        strategy->SetDeposit(strategy->AmountStart() * 100);
    strategy->AttachResultTable();
    const double cpu = ThreadCpuSeconds();
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < steps; ++i)
        if ((i > 0 && i % round == 0) || strategy->OptimizeStep(nullptr) != 0)
            strategy->ResultTable()->SetRowsInUse(0);
    return {steps / std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
            (ThreadCpuSeconds() - cpu) / steps};
}

// Keeps the lines of the steps the run merged: the candidates it evaluated.
class RecordingOptimizeView : public ZOptimizeView {
public:
    void ShowRunning(bool) override {}
    void ShowStock(const std::string&) override {}
    void ClearLines() override {}
    void AddLine(const std::string& line) override { m_lines.push_back(line); }
    void AddLines(const std::vector<std::string>& lines) override
    {
        m_lines.insert(m_lines.end(), lines.begin(), lines.end());
    }
    void SelectLine(const std::string&) override {}
    void ShowProgress(long, long) override {}
    void ShowAlreadyOptimised() override {}
    void ShowFinished(int, long) override { ++m_finished; }
    void ShowReady() override {}

    const std::vector<std::string>& Lines() const { return m_lines; }
    int Finished() const { return m_finished; }

private:
    std::vector<std::string> m_lines;
    int m_finished = 0;
};

// A step's line: its value, then every parameter.
std::vector<std::int32_t> RowOf(const std::string& line)
{
    std::vector<std::int32_t> row;
    const char* text = line.c_str();
    char* end = nullptr;
    for (long value = std::strtol(text, &end, 10); end != text; value = std::strtol(text, &end, 10)) {
        row.push_back(static_cast<std::int32_t>(value));
        text = end;
    }
    return row;
}

// The bare engine on one thread evaluating the very candidates of `lines`,
// back to back: the floor for a run that evaluated them. A back-test's cost
// depends on its parameters, so only the same candidates make a fair floor.
StepRate ReplaySteps(const std::vector<std::string>& lines, int deposit)
{
    auto strategy = MovingAverage(kDays);
    Widen(*strategy);
    strategy->SetDeposit(deposit);
    std::vector<std::vector<std::int32_t>> rows;
    rows.reserve(lines.size());
    for (const std::string& line : lines)
        rows.push_back(RowOf(line));
    long differing = 0;
    const double cpu = ThreadCpuSeconds();
    const auto start = std::chrono::steady_clock::now();
    for (const std::vector<std::int32_t>& row : rows) {
        strategy->SetParameterValues(std::span(row).subspan(1));
        strategy->PrepareParameters();
        differing += strategy->Evaluate() != row[0];
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (differing > 0)
        std::fprintf(stderr, "replay: %ld of %zu candidates valued otherwise than in the run\n", differing,
                     rows.size());
    const auto steps = static_cast<double>(rows.size());
    return {steps / seconds, (ThreadCpuSeconds() - cpu) / steps};
}

// The bare engines evaluating the candidates of `lines` on `threads` threads,
// one engine each, every thread taking every threads-th candidate: the floor
// for a run on that many workers, with the engines' own scaling in it.
double ParallelReplayRate(const std::vector<std::string>& lines, int deposit, int threads)
{
    std::vector<std::vector<std::int32_t>> rows;
    rows.reserve(lines.size());
    for (const std::string& line : lines)
        rows.push_back(RowOf(line));
    std::vector<std::unique_ptr<ZSy>> engines;
    for (int i = 0; i < threads; ++i) {
        engines.push_back(MovingAverage(kDays));
        Widen(*engines.back());
        engines.back()->SetDeposit(deposit);
    }
    std::barrier<> start(threads + 1);
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t)
        workers.emplace_back([&, t] {
            ZSy& engine = *engines[static_cast<std::size_t>(t)];
            start.arrive_and_wait();
            for (std::size_t i = static_cast<std::size_t>(t); i < rows.size(); i += static_cast<std::size_t>(threads)) {
                engine.SetParameterValues(std::span(rows[i]).subspan(1));
                engine.PrepareParameters();
                benchmark::DoNotOptimize(engine.Evaluate());
            }
        });
    start.arrive_and_wait();
    const auto begin = std::chrono::steady_clock::now();
    for (std::thread& worker : workers)
        worker.join();
    return double(rows.size()) / std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
}

// The workers' news that a round is over, as the dialog's event loop takes it.
class RoundOverSignal {
public:
    void Notify()
    {
        {
            std::lock_guard lock(m_mutex);
            m_over = true;
        }
        m_changed.notify_one();
    }
    void Wait(std::chrono::milliseconds timeout)
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait_for(lock, timeout, [this] { return m_over; });
        m_over = false;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_over = false;
};

// Runs the scheduler's ticks as the dialog's event loop would: each when
// its time comes, or at once when the workers report a round's end. Without
// workers the ticks run back to back.
template <class Done>
void DriveTicks(ZManualScheduler& scheduler, RoundOverSignal& roundOver, bool workers, Done done)
{
    while (!done() && scheduler.HasPending()) {
        if (workers)
            roundOver.Wait(*scheduler.NextDue() - scheduler.Now());
        scheduler.RunNext();
    }
}

// The optimisation dialog's run on `threads` workers (0: its ticks on the
// owner's thread, back to back): whole runs of the stock, each from an empty
// strategy.aut and totals file, so that every round end a real run meets is
// in the time: strategy.aut written and read, the kept rows valued again,
// the next round's start and the totals row at the end. The engines are made
// before the clock starts, as a dialog that is open makes them once. Each
// run's seed is fixed, so every thread count evaluates the same candidates.
// vs_engine_one_thread is the run's rate over the bare engine evaluating
// those candidates on one thread (cpu_vs_engine the same for CPU per step);
// vs_dialog_one_thread is over the run on one worker; vs_engine_own_search
// over the bare engine's own steps, whose candidates, and so their cost,
// differ; vs_engine_same_threads over as many bare engines on as many threads
// evaluating the run's candidates, measured right after it: what the run
// itself costs, apart from how the engines scale on the machine.
void BM_OptimizeDialogRun(benchmark::State& state)
{
    constexpr int kRuns = 4;
    constexpr int kDeposit = 2500;  // BenchHost's answer
    constexpr std::time_t kFirstSeed = 1'800'000'000;
    const int threads = static_cast<int>(state.range(0));
    BenchHost host;
    struct DialogRate {
        StepRate rate;
        std::vector<std::string> lines;
    };
    const auto runRate = [&host](int workers) {
        auto strategy = MovingAverage(kDays);
        Widen(*strategy);
        RecordingOptimizeView view;
        ZManualScheduler scheduler;
        ZManualClock clock(kFirstSeed);
        RoundOverSignal roundOver;
        ZOptimizeRun::Options options;
        options.threads = workers;
        options.roundOver = [&roundOver] { roundOver.Notify(); };
        // Without threads the run draws from the strategy's own source: seed it the same way.
        options.seed = [](ZStrategy& s, std::time_t seed) {
            s.SetRandomSource([random = std::minstd_rand(static_cast<std::uint_fast32_t>(seed))]() mutable {
                return int(random() % 32768);
            });
        };
        ZOptimizeRun run(*strategy, view, scheduler, clock, std::move(options));
        const auto startFresh = [&](std::time_t seed) {
            std::filesystem::remove(host.GetDataPath("strategy.aut"));
            std::filesystem::remove(strategy->TotalsPath());
            clock.SetNow(seed);
            run.StartStop();
        };
        // Makes the engines: the first 100 steps of a run.
        startFresh(kFirstSeed - 1);
        DriveTicks(scheduler, roundOver, workers > 0, [&] { return run.StepCount() >= 100; });
        run.Stop();
        const std::size_t firstLine = view.Lines().size();
        const long before = run.StepCount();
        const double cpu = ProcessCpuSeconds();
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kRuns; ++i) {
            startFresh(kFirstSeed + i);
            DriveTicks(scheduler, roundOver, workers > 0, [&] { return !run.IsRunning(); });
        }
        const double steps = double(run.StepCount() - before);
        DialogRate result;
        result.rate = {steps / std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
                       (ProcessCpuSeconds() - cpu) / steps};
        result.lines.assign(view.Lines().begin() + static_cast<std::ptrdiff_t>(firstLine), view.Lines().end());
        if (view.Finished() != kRuns)
            std::fprintf(stderr, "dialog run: %d of %d runs finished\n", view.Finished(), kRuns);
        return result;
    };
    StepRate own, floor;
    DialogRate one, run;
    double sameThreads = 0;
    for (auto _ : state) {
        own = BareSteps(8000);
        one = threads > 1 ? runRate(1) : DialogRate{};
        run = runRate(threads);
        if (threads > 1)
            sameThreads = ParallelReplayRate(run.lines, kDeposit * 100, threads);
        floor = ReplaySteps(run.lines, kDeposit * 100);
    }
    state.counters["steps_per_s"] = run.rate.perSecond;
    state.counters["vs_engine_one_thread"] = run.rate.perSecond / floor.perSecond;
    // CPU a step takes, whatever else the machine runs: 1 when the run adds nothing to the engine's step.
    state.counters["cpu_vs_engine"] = run.rate.cpuPerStep / floor.cpuPerStep;
    state.counters["vs_engine_own_search"] = run.rate.perSecond / own.perSecond;
    if (threads > 1) {
        state.counters["vs_dialog_one_thread"] = run.rate.perSecond / one.rate.perSecond;
        state.counters["vs_engine_same_threads"] = run.rate.perSecond / sameThreads;
    }
    state.counters["load_avg"] = LoadAverage();
}
BENCHMARK(BM_OptimizeDialogRun)
    ->ArgName("threads")
    ->Arg(0)
    ->Arg(1)
    ->Arg(4)
    ->Arg(8)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

class SilentMultiView : public ZMultiOptimizeView {
public:
    void ShowJob(int, int) override {}
    void ShowJobNames(const std::string&, const std::string&, const std::string&) override {}
    void ShowRunStart(std::time_t) override {}
    void ShowJobStart(std::time_t) override {}
    void ShowRunStats(long, double, long) override {}
    void ShowJobStats(long, double, long) override {}
    void ShowRound(int, int) override {}
    void NextFrame() override {}
    void ShowStopped() override {}
    void Finish() override {}
};

// Two jobs on the one stock, each evaluating the bare step's period: the
// schema's default of 100 days would make a step too short to compare.
class TwoJobs : public ZCBOptimize {
public:
    TwoJobs() { m_schema.period = kDays; }
    CQuorinDoc* GetDocument() override { return &TheMarket().doc; }
    std::string GetStrategy() override { return SY_EXAMPLE_PLUGIN_DIR "/ma_crossover.sy|A|Aandelen"; }
    int GetCount() override { return 2; }
    ZStock* GetStock() override { return TheMarket().doc.FindStock("KPN"); }
    ZStratInfo* GetStratInfo() override { return &m_info; }
    ZStratSchema* GetSchema() override { return &m_schema; }
    void Next() override {}
    bool StoreResult() override { return true; }

private:
    ZStratInfo m_info;
    ZStratSchema m_schema;
};

// The multi-optimisation dialog's run on `threads` workers (0: its ticks
// back to back), against the bare step with the job's deposit.
void BM_OptimizeMultiRun(benchmark::State& state)
{
    const int threads = static_cast<int>(state.range(0));
    const long evaluations = 2000L * std::max(1, threads);
    BenchHost host;
    const double bare = BareSteps(2000, true).perSecond;
    double rate = 0;
    for (auto _ : state) {
        std::filesystem::remove(host.GetDataPath("strategy.aut"));
        TwoJobs jobs;
        SilentMultiView view;
        ZManualScheduler scheduler;
        ZMultiOptimizeRun::Options options;
        options.bind = [](CQuorinDoc*, const std::string&) -> std::unique_ptr<ZStrategy> {
            auto strategy = MovingAverage(kDays);
            Widen(*strategy);
            strategy->SetDeposit(strategy->AmountStart() * 100);
            return strategy;
        };
        RoundOverSignal roundOver;
        options.threads = threads;
        options.roundOver = [&roundOver] { roundOver.Notify(); };
        ZMultiOptimizeRun run(jobs, view, scheduler, ZSystemClock::Instance(), std::move(options));
        const auto start = std::chrono::steady_clock::now();
        run.Start();
        DriveTicks(scheduler, roundOver, threads > 0, [&] { return run.Evaluations() >= evaluations; });
        rate = run.Evaluations() / std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        run.Stop();
    }
    state.counters["evaluations_per_s"] = rate;
    state.counters["vs_engine_one_thread"] = rate / bare;
    state.counters["load_avg"] = LoadAverage();
}
BENCHMARK(BM_OptimizeMultiRun)
    ->ArgName("threads")
    ->Arg(0)
    ->Arg(8)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // As in the program: the list and iterator objects come from the block pool.
    ZPool::InstallForContainers();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
