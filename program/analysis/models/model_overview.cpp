/*
 * Runs one option model over a list of stock names, one stock and period per call, and turns a
 * finished run into a row of figures. Start fills the list and resets the cursor; Step advances
 * it, runs the shared model and has RowOf read the engine that run left behind.
 */
#include "model_overview.h"

#include "option_model.h"
#include "quorin_doc.h"
#include "stock.h"

void ZModelOverview::Start()
{
    m_stocks.clear();
    m_next = 0;
    m_period = 0;
    m_done = 0;
    if (!m_document)
        return;
    ZListIter<ZStock> it(m_document->stocks.get());
    for (const ZStock* stock = it.First(); stock; stock = it.Next())
        if (stock->hasOptions != 0 && ZSimulatedSeriesList::CanSimulate(*stock))
            m_stocks.push_back(stock->name);
}

std::optional<ZOverviewRow> ZModelOverview::Step(std::int64_t startCents)
{
    while (m_next < m_stocks.size()) {
        const std::string& name = m_stocks[m_next];
        const int period = kPeriods[m_period];
        // The cursor moves before the run, so a vanished stock or a refused run still counts as
        // done and the loop goes on to the next pair.
        if (++m_period == 3) {
            m_period = 0;
            ++m_next;
        }
        ++m_done;
        // The document may have lost the stock since the start.
        ZStock* stock = m_document->FindStock(name);
        if (stock && m_model.Run(*stock, period, startCents))
            return RowOf(m_model, name, period);
    }
    return std::nullopt;
}

ZOverviewRow ZModelOverview::RowOf(const ZOptionModel& model, const std::string& stock, int period)
{
    ZOverviewRow row;
    row.stock = stock;
    row.period = period;
    ZPortfolio* engine = model.Engine();
    const ZStock* found = engine && engine->document ? engine->document->FindStock(stock) : nullptr;
    if (!found)
        return row;
    ZDate date = ZCalendar::Today();
    // Called for its effect on date, which moves back to the day of the last close; the figures
    // below are taken on that day.
    found->prices->GetValueAtOrBefore(date);
    engine->CalculateUntil(date);
    row.valueCents = std::int64_t(engine->GetCash(date)) + engine->GetPositionValue(date);
    row.performance = engine->Evaluate(date, kPerformance, 0);
    row.returnRisk = engine->Evaluate(date, kReturnRisk, 0);
    row.evenness = engine->Evaluate(date, kEvenness, 0);
    return row;
}
