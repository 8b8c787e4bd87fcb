#pragma once
// ZOptimizeWorkers: the optimiser's steps of one round on worker threads,
// one engine per thread. The strategy itself draws the candidates and keeps
// the result table; the engines only evaluate. Candidate i is drawn from a
// random source seeded by the run's seed and i alone, on the table as it is
// once candidates 0 .. i - kWindow are merged, with the candidates in hand
// counting as tried, and results are merged in candidate order. So the same
// seed gives the same table on one thread as on eight, and no thread waits
// for the others while kWindow candidates are in hand.
//
// One worker at a time merges and draws, outside the lock that hands out
// candidates and takes results, so that the others never queue behind the
// optimiser's search.
//
// While a round runs, the strategy and its table belong to the workers; the
// owner reads the round's progress through Collect and touches the strategy
// again once Collect reports the round over or StopRound returned.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <thread>
#include <vector>

class ZStrategy;

class ZOptimizeWorkers {
public:
    // Candidates drawn ahead of the merge: enough to keep every thread busy.
    static constexpr int kWindow = 64;

    // threads: at least one. roundOver is called on a worker thread when a
    // round ends by itself; it must only hand the news to the owner's thread.
    ZOptimizeWorkers(ZStrategy& strategy, int threads, std::function<void()> roundOver = {});
    ~ZOptimizeWorkers();
    ZOptimizeWorkers(const ZOptimizeWorkers&) = delete;
    ZOptimizeWorkers& operator=(const ZOptimizeWorkers&) = delete;

    // The run's seed; candidate numbers start again at 0.
    void SetSeed(std::uint64_t seed);
    // Starts a round on the strategy's result table (the table as it is).
    // lines: Collect hands out each step's line. False, nothing started, when
    // a parameter cannot be drawn (the user is told) or no engine can be made.
    bool StartRound(bool lines);
    // Ends the round after the candidates in hand, within one evaluation per
    // thread; the candidates in hand are not merged. Returns when the workers are idle.
    void StopRound();
    bool IsRoundRunning() const;

    // Between rounds: values each row again (its value, then every
    // parameter's) on the engines side by side, as a candidate is valued.
    // False, nothing valued, when no engine can be made.
    bool ValueRows(std::span<std::vector<std::int32_t>> rows);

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
    using Lock = std::unique_lock<std::mutex>;

    // The strategy's side of a round: draws and merges in candidate order.
    // One thread at a time uses it: the owner between rounds, the merging
    // worker during one.
    class Sequence {
    public:
        Sequence(ZStrategy& strategy, int width);

        void SetSeed(std::uint64_t seed);
        // Takes the strategy's random source and fills the window.
        void Begin();
        // Hands the random source back and releases the candidates in hand.
        void End();
        // Merges the next candidate in order with its value. False when the
        // table was full: the candidate is passed over. The draws that fill
        // the window again must follow before the next merge.
        bool MergeNext(int value);
        // Candidate Drawn(), if the window has room, the optimiser a
        // candidate and the table room for it.
        bool DrawNext();
        long Drawn() const { return m_drawn; }
        long Merged() const { return m_merged; }
        std::span<std::int32_t> Slot(long candidate);
        // Row 0 of the table; empty while it has no row.
        void CopyBest(std::vector<std::int32_t>& best) const;

    private:
        int DrawRandom();

        ZStrategy& m_strategy;
        const int m_width;
        std::vector<std::int32_t> m_candidates;  // kWindow slots of m_width values
        std::uint64_t m_seed = 0;
        std::uint64_t m_nextCandidate = 0;  // over the whole run
        std::minstd_rand m_random;
        std::function<int()> m_ownerRandom;
        bool m_noCandidateLeft = false;
        long m_drawn = 0;    // of the round
        long m_merged = 0;
        long m_retryAt = 0;  // after a failed draw: no other before this many are merged
    };

    // Every engine made and given the strategy's settings.
    bool PrepareEngines();
    void Work(int index);
    void WorkOnRound(ZStrategy& engine, Lock& lock);
    void ValueClaimedRows(ZStrategy& engine, Lock& lock);
    // Merges the evaluated candidates that are next in order, each followed
    // by the draws that fill the window again, with the lock let go while the
    // strategy works, until none is ready.
    void MergeReady(Lock& lock);
    // Makes the sequence's draws and merges known to the other threads.
    void Publish();
    bool RoundIsOver() const;
    // news: tell the owner (a round that ended by itself).
    void FinishRound(Lock& lock, bool news);
    void WaitUntilIdle(Lock& lock);

    // One engine's slot, on a cache line of its own so that threads do not
    // write to each other's lines.
    struct alignas(64) Engine {
        std::unique_ptr<ZStrategy> strategy;
    };

    ZStrategy& m_strategy;
    const int m_threads;
    std::function<void()> m_roundOverNews;
    std::vector<Engine> m_engines;
    Sequence m_sequence;
    std::optional<std::string> m_mergedLine;  // the merging worker's, until published

    mutable std::mutex m_mutex;
    std::condition_variable m_changed;  // the owner's and the idle workers' signal
    std::condition_variable m_work;     // candidates to evaluate, or the round's end
    // All below under m_mutex. A slot's candidate values, value and line are
    // read without it by the thread that the lock handed them to: nobody
    // writes them again until the candidate is merged.
    bool m_wantLines = false;
    bool m_stop = false;
    bool m_merging = false;  // a worker has the sequence
    long m_drawn = 0;        // as the sequence last made known
    long m_merged = 0;
    long m_claimed = 0;  // handed to a thread
    int m_inFlight = 0;
    std::vector<int> m_values;
    std::vector<std::string> m_lines;
    std::vector<char> m_done;
    std::vector<std::int32_t> m_best;
    std::span<std::vector<std::int32_t>> m_rows;  // to value between rounds
    std::size_t m_rowsClaimed = 0;
    long m_round = 0;  // counts started rounds: the workers' start signal
    int m_idle = 0;    // workers waiting for a round or rows to value
    bool m_quit = false;
    bool m_running = false;
    Report m_report;

    std::vector<std::thread> m_workers;
};
