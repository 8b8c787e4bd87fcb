#pragma once
// One pass of the statistics over the listed stocks on a worker thread. The
// worker writes row r, then publishes r + 1 rows done with a release store;
// the GUI thread reads Done() with an acquire load and reads a row only once
// it counts as done. Nothing may change the stocks until the pass has ended.
#include "stat_table.h"

#include <atomic>
#include <thread>
#include <vector>

class ZStatPass {
public:
    // Starts the worker at once over stocks, in that order.
    ZStatPass(std::vector<const ZStock*> stocks, const ZStatReferenceDays& days);
    // Stops the worker and waits for it.
    ~ZStatPass();
    ZStatPass(const ZStatPass&) = delete;
    ZStatPass& operator=(const ZStatPass&) = delete;

    int Total() const { return static_cast<int>(m_stocks.size()); }
    // The rows written so far.
    int Done() const { return m_done.load(std::memory_order_acquire); }
    // Asks the worker to end after its current row.
    void Stop() { m_stop.store(true, std::memory_order_relaxed); }
    // Waits for the worker; afterwards every row it wrote may be read.
    void Wait();
    // Row n; only for n < Done().
    const ZStatRow& Row(int n) const { return m_rows[static_cast<std::size_t>(n)]; }

private:
    void Run();

    const std::vector<const ZStock*> m_stocks;
    const ZStatReferenceDays m_days;
    std::vector<ZStatRow> m_rows;
    std::atomic<int> m_done = 0;
    std::atomic<bool> m_stop = false;
    std::thread m_worker;
};
