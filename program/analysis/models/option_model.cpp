/*
 * Walks a stock from expiry to expiry and calls a model's hooks on the way. Run sets up a new
 * engine with the start deposit; RunModel then moves m_roll along the document's expiry table,
 * brings the engine up to that date and lets the model settle and write. SelectSeries and
 * ExpiredWrittenOptions work from m_roll, so it must stand on the intended date before they are
 * called, and they need the stock and engine that Run sets.
 */
#include "option_model.h"

#include "quorin_doc.h"
#include "stock.h"

#include <cstdlib>

namespace {

// A listed strike replaces the simulated one when the two lie this close.
constexpr double kListedStrikeRatio = 1.1;

// Numbers months in one unbroken sequence, so comparisons hold across a year end: December 2023
// gives 24287 and January 2024 gives 24288.
int MonthIndex(ZDate date)
{
    return date.Year() * 12 + date.Month() - 1;
}

ZDate FirstOfMonth(ZDate date)
{
    return ZDate().Set(date.Year(), date.Month(), 1, false);
}

}  // namespace

ZOptionModel::ZOptionModel(CQuorinDoc* document) : m_document(document) {}

ZOptionModel::~ZOptionModel() = default;

ZDate ZOptionModel::FindStartDate(const ZStock& stock)
{
    if (!stock.prices || stock.prices->IsEmpty())
        return *ZCalendar::GetDate(0);
    ZDate first = *ZCalendar::GetDate(int(stock.prices->GetFirstDay()));
    // The window may open before the first close.
    ZDate close = first;
    // The search moves close to the day it finds; a negative value means there was no close, and
    // then the window's first day is used.
    return stock.prices->GetValueAtOrAfter(close) >= 0 ? close : first;
}

bool ZOptionModel::Run(ZStock& stock, int period, std::int64_t startCents)
{
    if (!ZSimulatedSeriesList::CanSimulate(stock))
        return false;
    m_stock = &stock;
    m_period = period;
    m_engineErrors.clear();
    if (m_document)
        m_document->ResetStockCaches();
    if (!m_series.IsBuiltFor(stock))
        m_series.Build(stock);
    m_engine = std::make_unique<ZPortfolio>(m_document);
    m_engine->errors = &m_engineErrors;
    m_start = FindStartDate(stock);
    m_engine->AddTransaction(new ZTransaction(m_start, kDeposit, ClampCents(startCents)));
    StartRun();
    RunModel();
    m_engine->errors = nullptr;
    return true;
}

void ZOptionModel::RunModel()
{
    const ZDate today = ZCalendar::Today();
    m_roll = m_start;
    // The first roll lies one expiry ahead, two for the longer periods.
    if (!NextExpiry() || (m_period > 3 && !NextExpiry()))
        return;
    while (!(today < m_roll)) {
        m_engine->CalculateUntil(m_roll);
        ZDate closeDate = m_roll;
        const int price = m_stock->prices->GetValueAtOrAfter(closeDate);
        // The price search moves closeDate forward when the roll date has no close, so equality
        // tells that the roll date itself has one.
        if (closeDate == m_roll && price > 0) {
            OnRollDate(price);
        } else if (price > 0 && !(today < closeDate)) {
            // Options of a roll date without a close settle at the next close.
            m_engine->CalculateUntil(closeDate);
            SettleExpiry(closeDate, price);
        }
        AfterRollDate();
        const ZDate previous = m_roll;
        m_roll.AddDay();
        // Steps one, two or three expiries for periods 3, 6 and 9, so the next roll date falls in
        // the month in which the options just written expire.
        if (!NextExpiry() || (m_period > 3 && !NextExpiry()) || (m_period > 6 && !NextExpiry()))
            return;
        BetweenRollDates(previous);
    }
}

bool ZOptionModel::NextExpiry()
{
    if (!m_document || !m_stock)
        return false;
    const std::vector<std::int16_t>& days = m_document->expirationDays;
    const int s = m_stock->startMonth;
    // Entries before the roll date's month cannot lie after it.
    const int from = std::max(0, (m_roll.Year() - ZDate::kFirstYear) * 12 + m_roll.Month() - 1);
    for (std::size_t i = std::size_t(from); i < days.size(); ++i) {
        const int month = int(i % 12) + 1;
        // A startMonth of 1 accepts months 1, 4, 7 and 10.
        if (month != s && month != s + 3 && month != s + 6 && month != s + 9)
            continue;
        const ZDate expiry = ZDate().Set(ZDate::kFirstYear + int(i / 12), month, days[i], false);
        if (m_roll < expiry) {
            m_roll = expiry;
            return true;
        }
    }
    // The roll date keeps its place here, but in a chained call an earlier step may already have
    // moved it.
    return false;
}

std::unique_ptr<ZOptionSeries> ZOptionModel::SelectSeries(int price, bool isCall) const
{
    ZDate target = m_roll;
    for (int i = 0; i < m_period; ++i)
        target.NextMonth();
    // From 19 January with period 3 the target becomes 1 April; simulated and listed series are
    // matched on that first day of the month.
    target = FirstOfMonth(target);
    int strike = m_series.NearestStrike(target, m_roll.GetDayNumber(), price);
    if (strike == 0)
        return nullptr;
    const ZList<ZOptionSeries>* listed = isCall ? m_stock->calls.get() : m_stock->puts.get();
    ZListIter<ZOptionSeries> it(listed);
    const ZOptionSeries* nearest = nullptr;
    for (const ZOptionSeries* s = it.First(); s; s = it.Next()) {
        if (!(s->expiry == target))
            continue;
        // The strict comparison keeps the first series in the list on a tie.
        if (!nearest || std::llabs(std::int64_t(s->strike) - strike) < std::llabs(std::int64_t(nearest->strike) - strike))
            nearest = s;
    }
    if (nearest && nearest->strike != strike && nearest->strike > 0) {
        // With strike 2000, a listed 2150 gives 1.075 and is taken, while 2250 gives 1.125 and is
        // not.
        const double ratio = double(std::max(nearest->strike, strike)) / double(std::min(nearest->strike, strike));
        if (ratio < kListedStrikeRatio)
            strike = nearest->strike;
    }
    return std::make_unique<ZOptionSeries>(target, strike);
}

const ZOptionSeries* ZOptionModel::PricedSeries(const ZOptionSeries& series, bool isCall) const
{
    const ZOptionSeries* listed = FindOptionSeries(m_stock, isCall, series.expiry, series.strike);
    return listed ? listed : &series;
}

int ZOptionModel::OptionPriceOf(const ZOptionSeries& series, ZDate date, bool isCall) const
{
    short age = 0;
    return m_document->OptionPrice(m_stock, PricedSeries(series, isCall), date, isCall ? 1 : 0, &age);
}

std::vector<ZTransaction> ZOptionModel::ExpiredWrittenOptions() const
{
    std::vector<ZTransaction> expired;
    const int rollMonth = MonthIndex(m_roll);
    ZListIter<ZTransaction> it(m_engine->positions.get());
    for (const ZTransaction* p = it.First(); p; p = it.Next())
        if (p->action == kOpenSell && MonthIndex(p->expiry) <= rollMonth)
            expired.push_back(*p);
    return expired;
}
