/*
 * Ties a strategy to a price document and sets the stock, period and evaluation settings it works
 * with. A small adapter shows the document to the plug-in side, while two callbacks clear the
 * strategy's pointers when the document closes or the selected stock is removed. SetStock derives
 * the period from the evaluation's number of days, so those settings must be in place before a
 * stock is chosen.
 */
#include "strategy.h"

#include "portfolio.h"
#include "quorin_doc.h"
#include "strategy_schema.h"

#include <utility>

namespace {

// The price document as the plug-in binding sees it.
class PriceDocumentSource : public ZStrategyDocument {
public:
    explicit PriceDocumentSource(CQuorinDoc& document) : m_document(document) {}

    const ZDaySeries* FindCloses(const std::string& stockName) const override
    {
        const ZStock* stock = m_document.FindStock(stockName);
        return stock ? stock->prices.get() : nullptr;
    }
    std::vector<std::string> GetStockNames() const override
    {
        std::vector<std::string> names;
        ZListIter<ZStock> it(m_document.stocks.get());
        for (const ZStock* stock = it.First(); stock; stock = it.Next())
            names.push_back(stock->name);
        return names;
    }
    unsigned long PriceRevision() const override { return m_document.PriceRevision(); }

private:
    CQuorinDoc& m_document;
};

} // namespace

ZStrategy::ZStrategy(ZStrategyDocument* document)
    : m_document(document)
{
}

// The cast selects the other constructor; a bare nullptr would fit both pointer types.
ZStrategy::ZStrategy(CQuorinDoc* priceDoc)
    : ZStrategy(static_cast<ZStrategyDocument*>(nullptr))
{
    m_priceDoc = priceDoc;
    if (priceDoc) {
        m_ownedSource = std::make_unique<PriceDocumentSource>(*priceDoc);
        m_document = m_ownedSource.get();
        priceDoc->ResetStockCaches();
        m_priceDoc.SetOnClosing([this] {
            m_stock = nullptr;
            m_backtest.ForgetPortfolio();
            // Cleared before the adapter it may point to is destroyed.
            m_document = nullptr;
            m_ownedSource.reset();
        });
        // The strategy window is modeless: its stock can be deleted while it shows it.
        m_stockListener = priceDoc->AddStockListener([this](const ZStock& removed) {
            if (&removed != m_stock)
                return;
            m_stock = nullptr;
            m_backtest.ForgetPortfolio();
        });
    }
}

ZStrategy::~ZStrategy()
{
    // The listener captures this, so it must not outlive the strategy.
    if (m_priceDoc)
        m_priceDoc->RemoveStockListener(m_stockListener);
}

void ZStrategy::SetPeriod(std::string stockName, ZDate start, ZDate end)
{
    m_stockName = std::move(stockName);
    m_start = start;
    m_end = end;
}

int ZStrategy::SelectStock(const char* name, ZDate end)
{
    ZStock* stock = m_priceDoc && name ? m_priceDoc->FindStock(name) : nullptr;
    if (!stock)
        return 1;
    SetStock(stock, end);
    return 0;
}

void ZStrategy::SetStock(ZStock* stock, ZDate end)
{
    if (end.IsNull())
        end = ZCalendar::Today();
    m_stock = stock;
    // Called for its effect on end, which it moves to a priced day; the value is not needed.
    stock->prices->GetValueAtOrBefore(end);

    // Limited to day 0: an end at day 100 with 250 days would otherwise give -150.
    const int startDay = std::max(0, int(end.GetDayNumber()) - m_evaluation.days);
    ZDate start = *ZCalendar::GetDate(startDay);
    // With no price at or before the start, the search begins again from the same day and goes
    // forward.
    if (stock->prices->GetValueAtOrBefore(start) < 0) {
        start = *ZCalendar::GetDate(startDay);
        stock->prices->GetValueAtOrAfter(start);
    }
    m_strikeStep = stock->strikeStep;
    SetPeriod(stock->name, start, end);
}

// The order matters: SetStock reads the engine's number of days, so the evaluation goes first, and
// it overwrites the strike step, so that is copied last.
void ZStrategy::MirrorInto(ZStrategy& engine) const
{
    engine.m_evaluation = m_evaluation;
    if (m_stock)
        engine.SetStock(m_stock, m_end);
    engine.m_strikeStep = m_strikeStep;
}

void ZStrategy::ApplySchema(const ZStratSchema* schema)
{
    SetEvaluation(schema->evaluation, schema->maxTransaction, schema->initialDeposit, schema->period,
                  schema->consistency);
}
