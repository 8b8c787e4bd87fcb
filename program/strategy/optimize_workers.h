#pragma once
// ZOptimizeWorkers: the optimiser's steps of one round on worker threads,
// one engine per thread. The strategy itself draws the candidates and keeps
// the result table; the engines only evaluate. Candidates go out in batches
// of a fixed size: a batch is drawn from the table as the previous batches
// left it, candidate i from a random source seeded by the run's seed and i
// alone, and the values are merged in candidate order. So the same seed
// gives the same table on one thread as on eight.
//
// While a round runs, the strategy and its table belong to the workers; the
// owner reads the round's progress through Collect and touches the strategy
// again once Collect reports the round over or StopRound returned.
#include <atomic>
#include <barrier>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

class ZStrategy;

class ZOptimizeWorkers {
public:
    static constexpr int kBatch = 64;

    // threads: at least one. roundOver is called on a worker thread when a
    // round ends by itself; it must only hand the news to the owner's thread.
    ZOptimizeWorkers(ZStrategy& strategy, int threads, std::function<void()> roundOver = {});
    ~ZOptimizeWorkers();
    ZOptimizeWorkers(const ZOptimizeWorkers&) = delete;
    ZOptimizeWorkers& operator=(const ZOptimizeWorkers&) = delete;

    int Threads() const { return m_threads; }
    // The run's seed; candidate numbers start again at 0.
    void SetSeed(std::uint64_t seed);
    // Starts a round on the strategy's result table (the table as it is).
    // lines: Collect hands out each step's line. False, nothing started, when
    // a parameter cannot be drawn (the user is told) or no engine can be made.
    bool StartRound(bool lines);
    // Ends the round after the candidates in hand, within one evaluation per
    // thread; the batch in hand is not merged. Returns when the workers are idle.
    void StopRound();
    bool IsRoundRunning() const;

    struct Report {
        long steps = 0;                  // evaluated since the last Collect
        std::vector<std::string> lines;  // of those steps, in candidate order, when asked for
        std::vector<std::int32_t> best;  // row 0 of the table; empty while it has no row
        bool over = false;               // the round ended: the strategy is the owner's again
    };
    Report Collect();
    // Waits until the round is over or the time has passed; true when over.
    bool WaitForRoundOver(std::chrono::milliseconds timeout);

private:
    void Work(int index);
    // The barrier's step between batches, on one worker: merges the batch
    // just evaluated and draws the next, or ends the round.
    void Advance() noexcept;
    void Merge();
    // False when the optimiser has no candidate left.
    bool Draw();
    // news: tell the owner (a round that ended by itself).
    void FinishRound(bool news);
    void WaitUntilIdle(std::unique_lock<std::mutex>& lock);
    int DrawRandom();

    struct Completion {
        ZOptimizeWorkers* workers;
        void operator()() noexcept { workers->Advance(); }
    };
    // One engine's slot, on a cache line of its own so that threads do not
    // write to each other's lines.
    struct alignas(64) Engine {
        std::unique_ptr<ZStrategy> strategy;
    };

    ZStrategy& m_strategy;
    const int m_threads;
    const int m_width;
    std::function<void()> m_roundOverNews;
    std::vector<Engine> m_engines;

    // Owned by the round's thread of the moment (barrier-ordered).
    std::uint64_t m_seed = 0;
    std::uint64_t m_nextCandidate = 0;
    std::minstd_rand m_random;
    std::function<int()> m_ownerRandom;
    bool m_wantLines = false;
    bool m_noCandidateLeft = false;
    int m_batchCount = 0;
    std::vector<std::int32_t> m_candidates;  // kBatch rows of m_width values
    std::vector<std::int32_t> m_values;

    alignas(64) std::atomic<int> m_nextInBatch{0};
    alignas(64) std::atomic<bool> m_stop{false};
    std::atomic<bool> m_roundDone{true};

    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    long m_round = 0;  // counts started rounds: the workers' start signal
    int m_idle = 0;    // workers waiting for a round
    bool m_quit = false;
    bool m_running = false;
    Report m_report;

    std::barrier<Completion> m_barrier;
    std::vector<std::thread> m_workers;
};
