// Daily valuation: closing a day, catching up to a date, rebuilding from a
// transaction list, and the value queries.
#include "portfolio.h"

#include "message_text.h"
#include "progress_level.h"
#include "quorin_doc.h"
#include "quorin_doc_host.h"
#include "replay.h"
#include "saturating.h"

#include <algorithm>
#include <climits>
#include <cstdint>


const ZOptionSeries* FindOptionSeries(const ZStock* stock, bool isCall, ZDate expiry, int strike)
{
    const ZList<ZOptionSeries>* list = isCall ? stock->calls.get() : stock->puts.get();
    if (!list)
        return nullptr;
    const ZOptionSeries key(expiry, strike);
    return list->Find(&key);
}

ZPortfolio::ZPortfolio(const ZPortfolio& other)
    : ZPortfolio(other.document)
{
    errors = other.errors;
    ZListIter<ZTransaction> it(other.transactions.get());
    for (const ZTransaction* t = it.First(); t; t = it.Next())
        transactions->Add(new ZTransaction(*t));
    Rebuild(nullptr, ZCalendar::Today());
    stamp = other.stamp;
}

void ZPortfolio::ResetSeries()
{
    ForgetValuation();
    // Every value goes: a rebuilt engine must not show a day of its old contents.
    for (std::unique_ptr<ZDaySeries>* series : {&cash, &invested, &positionValue, &positionCost, &realised, &margin})
        *series = std::make_unique<ZDaySeries>();
    m_written.Forget();
}

void ZPortfolio::ForgetValuation()
{
    firstDate = ZDate();
    lastDate = ZDate();
    m_last = {};
    computedUntil = ZDate();
    ForgetClosedDay();
    m_deferredRuns.Clear();
    m_deferredRealised.clear();
    ForgetValued();
    m_lastFound = nullptr;
}

bool ZPortfolio::ClearWrittenDays(unsigned firstDay, unsigned lastDay)
{
    if (lastDay < firstDay)
        return false;
    const std::size_t count = std::size_t(lastDay - firstDay) + 1;
    for (const ZDaySeries* series : {cash.get(), invested.get(), positionValue.get(), positionCost.get(),
                                     realised.get(), margin.get()})
        if (series->GetFirstDay() != firstDay || std::size_t(series->GetDayCount()) != count)
            return false;
    // A write outside the window would have moved it: what was written lies inside.
    for (const ZWrittenDays::Span& span : m_written.Spans()) {
        const unsigned from = std::max(span.firstDay, firstDay);
        const unsigned to = std::min(span.lastDay, lastDay);
        if (from > to)
            continue;
        // A back-test's spans are mostly single trade days: not worth a fill call each.
        for (ZDaySeries* series : {cash.get(), invested.get(), positionValue.get(), positionCost.get(), margin.get()}) {
            std::int32_t* const values = series->ValuesFrom(from);
            if (from == to)
                *values = ZDaySeries::kNoValue;
            else
                std::fill(values, values + (to - from + 1), ZDaySeries::kNoValue);
        }
    }
    for (const unsigned day : m_written.RealisedDays())
        realised->SetValue(day, ZDaySeries::kNoValue);
    return true;
}

void ZPortfolio::Restart(unsigned firstDay, unsigned lastDay)
{
    transactions = NewList();
    positions = NewList();
    ForgetValuation();
    // A back-test run again over its period empties only the days the run before wrote.
    if (!ClearWrittenDays(firstDay, lastDay))
        for (ZDaySeries* series : {cash.get(), invested.get(), positionValue.get(), positionCost.get(),
                                   realised.get(), margin.get()})
            series->OpenWindow(firstDay, lastDay);
    m_written.Forget();
    stamp = 0;
    errors = nullptr;
    m_notLoaded = 0;
}

ZStock* ZPortfolio::FindStockReported(const std::string& name)
{
    // A back-test trades one stock over and over, and its document does not change while it runs.
    if (m_deferShareRuns && m_lastFound && m_lastFound->name == name)
        return m_lastFound;
    ZStock* stock = document ? document->FindStock(name) : nullptr;
    m_lastFound = stock;
    if (!stock)
        ReportError("%s", MessageText(res_ids::IDS_EN_PF_STOCK_MISSING, {name}).c_str());
    return stock;
}

int ZPortfolio::OptionPriceOf(ZStock* stock, const ZTransaction& position, ZDate date)
{
    const ZOptionSeries* series = FindOptionSeries(stock, position.isCall != 0, position.expiry, position.strike);
    short age = 0;
    if (series)
        return document->OptionPrice(stock, series, date, position.isCall, &age);
    const ZOptionSeries key(position.expiry, position.strike);
    return document->OptionPrice(stock, &key, date, position.isCall, &age);
}


void ZPortfolio::ValuePositions()
{
    // A back-test's price document does not change while it runs: the stocks
    // looked up stand until the positions change.
    const bool held = m_deferShareRuns || m_holdLookups;
    if (held && m_valued.IsCurrent(revision))
        return;
    // A change of positions mostly leaves the others where they were: while
    // held, the stock found for a position's place before serves again when
    // it is the one named.
    m_previousStocks.clear();
    if (held && m_valued.IsKnown())
        for (const ZValuedPositions::Position& valued : m_valued.Positions())
            m_previousStocks.push_back(valued.stock);
    m_valued.Begin(revision);
    ZListIter<ZTransaction> it(positions.get());
    std::size_t place = 0;
    for (const ZTransaction* p = it.First(); p; p = it.Next(), ++place) {
        ZStock* before = place < m_previousStocks.size() ? m_previousStocks[place] : nullptr;
        m_valued.Add(p, before && before->name == p->stock ? before : FindStockReported(p->stock));
    }
}

void ZPortfolio::CloseValuedDay(unsigned day, ZDate date)
{
    std::int64_t value = 0;
    std::int64_t cost = 0;
    for (const ZValuedPositions::Position& valued : m_valued.Positions()) {
        if (!valued.stock)
            continue;
        const ZTransaction* p = valued.position;
        if (p->action == kBuyStock) {
            cost = AddSaturated(cost, p->ShareValue(p->price));
            const std::int32_t close = valued.stock->prices->GetValueAtOrBefore(day);
            if (close > 0)
                value = AddSaturated(value, p->ShareValue(close));
        } else if (p->action == kOpenBuy || p->action == kOpenSell) {
            const std::int64_t contracts = p->action == kOpenBuy ? p->amount : -std::int64_t(p->amount);
            cost = AddSaturated(cost, MulSaturated(contracts * 100, p->price));
            value = AddSaturated(value, MulSaturated(contracts * 100, OptionPriceOf(valued.stock, *p, date)));
        }
    }
    WriteDeferredRunsCovering(day, day);
    m_written.Note(day, day);
    positionValue->SetValue(day, ClampCents(value));
    positionCost->SetValue(day, ClampCents(cost));
    cash->SetValue(day, m_last.cash);
    invested->SetValue(day, m_last.invested);
    // Without an option position there is no margin to compute.
    margin->SetValue(day, m_valued.HoldsOptions() ? CalculateMargin(date) : 0);
}

bool ZPortfolio::CloseShareDays(unsigned firstDay, unsigned lastDay)
{
    if (m_valued.HoldsOptions() || lastDate.IsNull())
        return false;
    for (const ZValuedPositions::HeldShares& held : m_valued.Shares())
        if (!held.closes->Covers(firstDay, lastDay))
            return false;
    const std::span<const std::uint8_t> trading = ZCalendar::TradingDayFlags();
    if (lastDay >= trading.size())
        return false;

    // What does not change from day to day: the cost, the cash and the
    // invested capital of the last transaction.
    ZShareRun run;
    run.firstDay = firstDay;
    run.lastDay = lastDay;
    run.cost = m_valued.SharesCost();
    run.cash = m_last.cash;
    run.invested = m_last.invested;

    // What a back-test holds: nothing, or one position of whole shares whose value is a product.
    const std::vector<ZValuedPositions::HeldShares>& heldShares = m_valued.Shares();
    const bool nothingHeld = heldShares.empty();
    const bool wholeShares = heldShares.size() == 1 && heldShares[0].position->fraction == 0 &&
                             heldShares[0].position->amount >= 0 && heldShares[0].position->amount <= kMaxShares;
    if (nothingHeld || wholeShares) {
        if (wholeShares) {
            run.closes = heldShares[0].closes;
            run.shares = heldShares[0].position->amount;
        }
        if (m_deferShareRuns) {
            m_deferredRuns.Add(run);
        } else {
            m_written.Note(firstDay, lastDay);
            run.WriteTo(*positionValue, *positionCost, *cash, *invested, *margin);
        }
        return true;
    }
    for (ZDaySeries* series : {positionValue.get(), positionCost.get(), cash.get(), invested.get(), margin.get()})
        if (!series->Covers(firstDay, lastDay))
            return false;
    WriteDeferredRunsCovering(firstDay, lastDay);
    m_written.Note(firstDay, lastDay);
    std::int32_t* const values = positionValue->ValuesFrom(firstDay);
    std::int32_t* const costs = positionCost->ValuesFrom(firstDay);
    std::int32_t* const cashes = cash->ValuesFrom(firstDay);
    std::int32_t* const investeds = invested->ValuesFrom(firstDay);
    std::int32_t* const margins = margin->ValuesFrom(firstDay);
    const std::uint8_t* const isTrading = trading.data() + firstDay;
    const std::size_t count = lastDay - firstDay + 1;
    for (std::size_t at = 0; at < count; ++at) {
        if (!isTrading[at])
            continue;
        std::int64_t value = 0;
        for (const ZValuedPositions::HeldShares& held : m_valued.Shares()) {
            const unsigned day = firstDay + static_cast<unsigned>(at);
            const std::int32_t close = *held.closes->ValuesFrom(day);
            const std::int32_t price = close >= 0 ? close : held.closes->GetValueAtOrBefore(day);
            if (price > 0)
                value = AddSaturated(value, held.position->ShareValue(price));
        }
        values[at] = ClampCents(value);
        costs[at] = run.cost;
        cashes[at] = run.cash;
        investeds[at] = run.invested;
        margins[at] = 0;
    }
    return true;
}

int ZPortfolio::ValueOf(const ZDaySeries& series, ZDate date) const
{
    if (date.Day() == 0)
        return 0;
    const unsigned day = date.GetDayNumber();
    // The newest run holds a trading day it covers: a trade reads the day it
    // was just closed on. Runs do not hold the realised result.
    const bool runHolds = !m_deferredRuns.Empty() && m_deferredRuns.Newest().Covers(day) &&
                          ZCalendar::IsTradingDayNumber(day) && &series != realised.get();
    if (&series == realised.get() && !m_deferredRealised.empty())
        WriteDeferredRealised();
    int value = ZDaySeries::kNoValue;
    if (!runHolds) {
        WriteDeferredRunsCovering(day, day);
        value = series.GetValue(day);
    } else if (const ZShareRun& run = m_deferredRuns.Newest(); &series == positionValue.get()) {
        value = run.ValueOn(day);
    } else {
        value = &series == positionCost.get() ? run.cost
              : &series == cash.get()         ? run.cash
              : &series == invested.get()     ? run.invested
                                              : 0;  // the margin
    }
    return value == ZDaySeries::kNoValue ? 0 : value;
}

void ZPortfolio::WriteDeferredRuns() const
{
    // In order: a later run holds the days it shares with an earlier one.
    for (const ZShareRun& run : m_deferredRuns.Runs()) {
        m_written.Note(run.firstDay, run.lastDay);
        run.WriteTo(*positionValue, *positionCost, *cash, *invested, *margin);
    }
    m_deferredRuns.Clear();
    WriteDeferredRealised();
}

void ZPortfolio::WriteDeferredRealised() const
{
    for (const RealisedOnDay& entry : m_deferredRealised) {
        m_written.NoteRealised(entry.day);
        realised->SetValue(entry.day, entry.value);
    }
    m_deferredRealised.clear();
}

void ZPortfolio::CloseDay(ZDate date)
{
    CloseDay(date.GetDayNumber(), date);
}

void ZPortfolio::CloseDay(unsigned day, ZDate date)
{
    ValuePositions();
    // A back-test's trading day closes as a run of one day when it can.
    if (!m_deferShareRuns || !ZCalendar::IsTradingDayNumber(day) || !CloseShareDays(day, day))
        CloseValuedDay(day, date);
    NoteClosed(date);
}

void ZPortfolio::NoteClosed(ZDate date)
{
    computedUntil = date;
    m_closedDate = date;
    m_closedRevision = revision;
}

bool ZPortfolio::IsClosedUnchanged(ZDate date) const
{
    // Without an option position the close depends on the transactions
    // alone (its margin is 0), so the same revision closes the day alike.
    return computedUntil == date && m_closedDate == date && m_closedRevision == revision &&
           !m_valued.HoldsOptions();
}

void ZPortfolio::CalculateUntil(ZDate until)
{
    const ZDate from = computedUntil.IsNull() ? firstDate : computedUntil;
    if (from.IsNull() || until < from)
        return;
    // Day numbers from here on, one table lookup per day; like a step of the
    // date, the walk goes no further than today.
    const unsigned untilDay = until.GetDayNumber();
    const unsigned today = ZCalendar::TodayNumber();
    // The days before until; the positions are looked up once, when a trading day is among them.
    const unsigned runEnd = std::min(untilDay, today + 1);
    unsigned firstTrading = from.GetDayNumber();
    // A back-test's closed day stands as it is: its prices do not change.
    if (m_deferShareRuns && IsClosedUnchanged(from))
        ++firstTrading;
    while (firstTrading < runEnd && !ZCalendar::IsTradingDayNumber(firstTrading))
        ++firstTrading;
    const bool closesUntil = until.IsTradingDay(untilDay);
    // A back-test closes the days before until and until itself as one run.
    if (m_deferShareRuns && closesUntil && runEnd == untilDay && firstTrading <= untilDay) {
        ValuePositions();
        if (CloseShareDays(firstTrading, untilDay)) {
            NoteClosed(until);
            return;
        }
    }
    if (firstTrading < runEnd) {
        ValuePositions();
        if (CloseShareDays(firstTrading, runEnd - 1)) {
            unsigned lastTrading = runEnd - 1;
            while (!ZCalendar::IsTradingDayNumber(lastTrading))
                --lastTrading;
            computedUntil = *ZCalendar::GetDate(static_cast<int>(lastTrading));
        } else {
            for (unsigned day = firstTrading; day < runEnd; ++day) {
                if (!ZCalendar::IsTradingDayNumber(day))
                    continue;
                const ZDate date = *ZCalendar::GetDate(static_cast<int>(day));
                CloseValuedDay(day, date);
                computedUntil = date;
            }
        }
    }
    if (closesUntil)
        CloseDay(untilDay, until);
}

int ZPortfolio::Rebuild(const TransactionList* source, ZDate until)
{
    if (!source)
        until = ZCalendar::Today();
    ZMarginBlockHold hold(document);
    // The price document does not change while the transactions are replayed:
    // the stocks of the positions are looked up once per change of them, not every day.
    const ZHeldStockLookups lookups(*this);
    const std::unique_ptr<TransactionList> own = std::move(transactions);
    const TransactionList* replayed = source ? source : own.get();
    ClearContents();

    QuorinDocHost& host = GetQuorinDocHost();
    ZReplay replay(*this);
    const std::size_t count = static_cast<std::size_t>(TransactionList::CountOf(replayed));
    {
        ZProgressLevel progress(host, "Controle");
        std::size_t step = 0;
        ZListIter<ZTransaction> it(replayed);
        for (const ZTransaction* t = it.First(); t; t = it.Next()) {
            if (until < t->date)
                continue;
            progress.Step(++step, count);
            replay.Feed(*t);
        }
    }
    if (replay.HasPending()) {
        const ZProgressLevel progress(host, "Controle deel 2");
        replay.Finish();
    }
    return replay.FirstError();
}

int ZPortfolio::GetMaxCommitted(ZDate date) const
{
    ZDate d = firstDate;
    if (d.IsNull())
        return 0;
    std::int64_t most = 0;
    while (!(date < d)) {
        most = std::max(most, std::int64_t(GetPositionCost(d)) + GetMargin(d));
        if (d.NextDay() != 0)
            break;
    }
    return ClampCents(most);
}

double ZPortfolio::GetDividendPerShare(ZDate date, const char* stockName) const
{
    double perShare = 0;
    double shares = 0;
    ZListIter<ZTransaction> it(transactions.get());
    for (const ZTransaction* t = it.First(); t; t = it.Next()) {
        if (date < t->date || t->stock != stockName)
            continue;
        const double quantity = t->amount + double(t->fraction) / ZTransaction::kFractionUnit;
        switch (t->action) {
        case kBuyStock:
            perShare *= shares;
            shares += quantity;
            perShare = shares > 0 ? perShare / shares : 0;
            break;
        case kSellStock:
            shares -= quantity;
            if (shares < 0.000001)
                perShare = 0;
            break;
        case kDividend:
            if (shares > 0)
                perShare += (t->price / 100.0) / shares;
            break;
        default: break;
        }
    }
    return perShare;
}
