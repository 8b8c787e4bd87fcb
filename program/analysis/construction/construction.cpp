/*
 * Keeps a construction, its stock and its scenarios in step with the document. CheckStock binds
 * the state to the document's current stock and loads its price, and a change of stock or its
 * removal discards the construction. SetScenario turns a target into slopes per day, from which
 * GetPriceAt and GetVolatilityAt read any date on the date axis. Those slopes are worked out from
 * the price and base date of that moment, so after either changes the scenarios must be set again.
 */
#include "construction.h"

#include "portfolio.h"
#include "quorin_doc.h"
#include "stock.h"

#include <algorithm>
#include <cassert>

namespace {

// The first open position, or null.
const ZTransaction* FirstPosition(const ZPortfolio* portfolio)
{
    if (!portfolio)
        return nullptr;
    ZListIter<ZTransaction> it(portfolio->positions.get());
    return it.First();
}

bool IsOptionPosition(const ZTransaction& position)
{
    return position.action == kOpenBuy || position.action == kOpenSell;
}

ZDate Today()
{
    return ZCalendar::Today();
}

}  // namespace

ZDate ExpiryDayOf(const CQuorinDoc& document, ZDate expiry)
{
    // Only the year and month of expiry count; its day is replaced by the one from the document's
    // table.
    const int year = expiry.Year();
    const int month = expiry.Month();
    return ZDate().Set(year, month, document.GetExpirationDay(year, month), false);
}

ZConstruction::ZConstruction(CQuorinDoc* document) : m_document(document), m_baseDate(Today())
{
    m_valuationDates.fill(Today());
    if (!m_document)
        return;
    m_document.SetOnClosing([this] { ForgetStock(); });
    // The callback captures this, so the destructor has to remove it while the document still
    // exists. Removal of any other stock leaves the construction alone.
    m_stockListener = m_document->AddStockListener([this](const ZStock& removed) {
        if (&removed == m_stock)
            ForgetStock();
    });
}

void ZConstruction::ForgetStock()
{
    // The pointer is cleared because the stock is about to go or has gone; the cost and the
    // scenarios keep their values.
    m_stock = nullptr;
    m_currentPrice = 0;
    Discard();
}

ZConstruction::~ZConstruction()
{
    if (m_document)
        m_document->RemoveStockListener(m_stockListener);
}

std::size_t ZConstruction::Index(int scenario)
{
    assert(scenario >= 0 && scenario < kScenarioCount);
    // Where asserts are compiled out, a wrong number is clamped to an existing scenario: -1
    // becomes 0 and 7 becomes 4.
    return static_cast<std::size_t>(std::clamp(scenario, 0, kScenarioCount - 1));
}

int ZConstruction::DaysBetween(ZDate from, ZDate to)
{
    return int(to.GetDayNumber()) - int(from.GetDayNumber());
}

ZStock* ZConstruction::CheckStock()
{
    ZStock* current = m_document ? m_document->currentStock : nullptr;
    const ZTransaction* first = FirstPosition(m_portfolio.get());
    // Only a construction with a position in the current stock, compared by name, is kept, and its
    // price is then not reloaded. Without positions each call reloads the price and discards the
    // construction.
    if (m_stock && first && current && first->stock == current->name)
        return m_stock;
    m_stock = current;
    m_currentPrice = 0;
    if (m_stock) {
        ZDate day = Today();
        // A negative result means no price was found and becomes 0.
        m_currentPrice = std::max(0, m_stock->prices->GetValueAtOrBefore(day));
    }
    Discard();
    return m_stock;
}

void ZConstruction::UpdateCost()
{
    if (!m_portfolio)
        return;
    m_baseDate = Today();
    // Called for its effect on the argument: the date moves back to the day of the close that was
    // found.
    if (m_stock)
        m_stock->prices->GetValueAtOrBefore(m_baseDate);
    SetCostFromCash(m_baseDate);
}

void ZConstruction::SetCostFromCash(ZDate date)
{
    if (!m_portfolio)
        return;
    m_portfolio->CalculateUntil(date);
    // Money paid out makes the cost negative: cash of 999,725,000 cents gives -275,000.
    m_cost = m_portfolio->GetCash(date) - kDepositCents;
}

ZPortfolio& ZConstruction::StartNew(ZDate depositDate)
{
    m_portfolio = std::make_unique<ZPortfolio>(m_document);
    m_portfolio->AddTransaction(new ZTransaction(depositDate, kDeposit, kDepositCents));
    // The reference holds until the construction is next replaced or discarded.
    return *m_portfolio;
}

void ZConstruction::Replace(std::unique_ptr<ZPortfolio> portfolio)
{
    m_portfolio = std::move(portfolio);
}

void ZConstruction::Discard()
{
    m_portfolio.reset();
}

bool ZConstruction::SetAxisMode(int mode)
{
    if (mode == m_axis)
        return false;
    m_axis = mode;
    return true;
}

void ZConstruction::SetValuationDate(int scenario, ZDate date)
{
    if (m_axis == kPriceAxis)
        m_valuationDates[Index(scenario)] = date;
}

ZDate ZConstruction::GetEndDate() const
{
    const ZDate today = Today();
    ZDate end = today;
    if (!m_portfolio) {
        end.NextMonth();
        return end;
    }
    ZListIter<ZTransaction> it(m_portfolio->positions.get());
    for (const ZTransaction* position = it.First(); position; position = it.Next()) {
        if (!IsOptionPosition(*position) || !m_document)
            continue;
        const ZDate expiryDay = ExpiryDayOf(*m_document, position->expiry);
        if (end < expiryDay)
            end = expiryDay;
    }
    // No option expires after today; one that expires today counts as none. With the last expiry
    // tomorrow, the other branch makes today the end.
    if (end == today) {
        for (int i = 0; i < 3; ++i)
            end.NextMonth();
    } else {
        end.PrevDay();
    }
    return end;
}

int ZConstruction::GetPriceAt(int scenario, ZDate date) const
{
    const ZDate today = Today();
    const std::size_t i = Index(scenario);
    if (m_axis == kDateAxis) {
        // Past the target date the path stays level at the value reached there.
        const ZDate until = date < m_scenarios[i].priceDate ? date : m_scenarios[i].priceDate;
        // Adding 0.5 before the cast rounds a positive price to the nearest cent. From 2500 at 5
        // cents a day, ten days on gives 2550.
        return static_cast<int>(m_currentPrice + DaysBetween(today, until) * m_priceSlopes[i] + 0.5);
    }
    int price = m_currentPrice;
    const ZDatedSeries* dividends = m_stock ? m_stock->dividends.get() : nullptr;
    for (int k = 0; dividends && k < dividends->GetCount(); ++k) {
        const ZDate paid = dividends->GetDate(static_cast<unsigned>(k));
        // On the price axis the price drops by each dividend dated after today, up to and
        // including date: 2630 with a dividend of 50 becomes 2580.
        if (today < paid && !(date < paid))
            price -= dividends->GetValue(static_cast<unsigned>(k));
    }
    return price;
}

double ZConstruction::TodayVolatility() const
{
    return m_stock ? m_stock->GetImpliedVolatility(Today().GetDayNumber()) : 0.0;
}

double ZConstruction::GetVolatilityAt(int scenario, ZDate date) const
{
    // On the price axis this value holds for every date.
    double volatility = TodayVolatility();
    if (m_axis == kDateAxis) {
        const std::size_t i = Index(scenario);
        const ZDate until = date < m_scenarios[i].volatilityDate ? date : m_scenarios[i].volatilityDate;
        volatility += DaysBetween(Today(), until) * m_volatilitySlopes[i];
    }
    return volatility;
}

void ZConstruction::SetScenario(int scenario, int price, ZDate* priceDate, double volatility, ZDate* volatilityDate)
{
    const std::size_t i = Index(scenario);
    ZDate next = m_baseDate;
    next.AddDay();
    ZScenario& target = m_scenarios[i];
    if (price != 0) {
        ZDate later = next;
        later.AddDay();
        // With a base date of the 10th, next is the 11th, and a target on the 11th or earlier
        // moves to the 12th.
        if (!(next < *priceDate))
            *priceDate = later;
        if (!(next < *volatilityDate))
            *volatilityDate = later;
        target = ZScenario{price, *priceDate, volatility, *volatilityDate};
    } else {
        target = ZScenario{GetPriceAt(scenario, next), next, GetVolatilityAt(scenario, next), next};
    }
    const int priceDays = DaysBetween(m_baseDate, target.priceDate);
    // A move from 2500 to 2600 over 20 days is 5 cents a day. The zero check avoids a division by
    // zero.
    m_priceSlopes[i] = priceDays == 0 ? 0.0 : double(target.price - m_currentPrice) / priceDays;
    const int volatilityDays = DaysBetween(m_baseDate, target.volatilityDate);
    m_volatilitySlopes[i] = volatilityDays == 0 ? 0.0 : (target.volatility - TodayVolatility()) / volatilityDays;
}

ZPriceRange ZConstruction::GetPriceRange() const
{
    if (!m_portfolio)
        return {0, 100};
    // The factors also turn cents into currency units: a price of 2630 gives 18.41 to 34.19, and a
    // strike of 3000 then raises the top to 39.
    ZPriceRange range{0.007 * m_currentPrice, 0.013 * m_currentPrice};
    ZListIter<ZTransaction> it(m_portfolio->positions.get());
    for (const ZTransaction* position = it.First(); position; position = it.Next()) {
        if (!IsOptionPosition(*position))
            continue;
        range.low = std::min(range.low, 0.7 * position->strike / 100);
        range.high = std::max(range.high, 1.3 * position->strike / 100);
    }
    return range;
}
