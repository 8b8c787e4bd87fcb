/*
 * Computes the statistics rows one by one on a worker thread, which looks for a stop request
 * before each stock.
 */
#include "stat_pass.h"

ZStatPass::ZStatPass(std::vector<const ZStock*> stocks, const ZStatReferenceDays& days)
    : m_stocks(std::move(stocks)), m_days(days), m_rows(m_stocks.size())
{
    // Started in the body, when the members that Run() uses have all been constructed.
    m_worker = std::thread([this] { Run(); });
}

ZStatPass::~ZStatPass()
{
    Stop();
    Wait();
}

void ZStatPass::Wait()
{
    if (m_worker.joinable())
        m_worker.join();
}

void ZStatPass::Run()
{
    for (std::size_t n = 0; n < m_stocks.size(); ++n) {
        if (m_stop.load(std::memory_order_relaxed))
            return;
        m_rows[n] = ComputeStatRow(*m_stocks[n], m_days);
        m_done.store(static_cast<int>(n + 1), std::memory_order_release);
    }
}
