// The back-test run: the day-by-day replay of the plug-in's signals into the
// portfolio engine; the share trades and dividends.
#include "backtest_run.h"

#include "portfolio.h"
#include "quorin_doc.h"
#include "sy_plugin.h"
#include "trade_size.h"

#include <algorithm>
#include <climits>
#include <cmath>

ZBacktestRun::ZBacktestRun() = default;
ZBacktestRun::~ZBacktestRun() = default;

void ZBacktestRun::ForgetPortfolio()
{
    m_portfolio.reset();
    m_setup.stock = nullptr;
    m_setup.document = nullptr;
}

bool ZBacktestRun::IsFull(const std::vector<std::int32_t>& days, const std::vector<std::int32_t>& codes)
{
    return std::min(days.size(), codes.size()) >= std::size_t(kSignalCapacity);
}

void ZBacktestRun::Run(const ZBacktestSetup& setup, const SignalSource& fetchSignals)
{
    m_setup = setup;
    const ZDate start = setup.start;
    // One engine serves every back-test of the strategy, its day series
    // opened over the whole period at once: a long back-test neither grows
    // them step by step nor allocates them again for the next run.
    if (!m_portfolio || m_portfolio->document != setup.document) {
        m_portfolio = std::make_unique<ZPortfolio>(setup.document);
        m_portfolio->DeferShareRuns();
    }
    const unsigned endDay = setup.end.GetDayNumber();
    m_portfolio->Restart(start.GetDayNumber(), endDay);
    m_portfolio->AddTransaction(new ZTransaction(start, kDeposit, setup.deposit));

    if (!setup.stockOnly) {
        m_optionModel.RemoveAll();
        ZDate d = ZDate().Set(start.Year() - 1, start.Month(), start.Day(), false);
        if (d.Day() == start.Day())  // not for a 29 February
            for (; d < start; d.AddDay())
                UpdateOptionSeries(d, setup.stock, setup.strikeStep);
    }

    const unsigned startDay = start.GetDayNumber();
    fetchSignals(static_cast<std::int32_t>(startDay), static_cast<std::int32_t>(endDay), m_signalDays, m_signalCodes);
    m_signalListFull = IsFull(m_signalDays, m_signalCodes);
    // The walk goes by day number and stops at today, as a step of the date would.
    const unsigned lastDay = std::min(endDay, ZCalendar::TodayNumber());
    const bool pastToday = ZCalendar::Today() < start;
    const unsigned walkEnd = pastToday ? endDay : lastDay;
    if (setup.stockOnly && !HasDividends(*setup.stock))
        ReplaySignalDays(startDay, walkEnd);
    else
        ReplayEveryDay(startDay, walkEnd);

    if (!setup.stockOnly)
        m_optionModel.RemoveAll();
}

std::int32_t ZBacktestRun::CloseOn(ZDate d) const
{
    return m_setup.stock->prices->GetValueAt(d);
}

bool ZBacktestRun::HasDividends(const ZStock& stock)
{
    return stock.dividends && stock.dividends->GetCount() > 0;
}

void ZBacktestRun::ReplaySignalDays(unsigned startDay, unsigned endDay)
{
    // Without options or dividends only a signal can change the portfolio:
    // the days between signals cost nothing.
    // A signal counts when it is later than every signal before it in the list.
    const ZDaySeries& closes = *m_setup.stock->prices;
    const std::size_t count = std::min(m_signalDays.size(), m_signalCodes.size());
    std::int32_t latest = INT32_MIN;
    for (std::size_t i = 0; i < count; ++i) {
        const std::int32_t day = m_signalDays[i];
        const bool later = day > latest;
        latest = std::max(latest, day);
        if (!later || day < std::int32_t(startDay))
            continue;
        if (day > std::int32_t(endDay))
            break;
        if (closes.GetValue(unsigned(day)) >= 0)
            CarryOut(m_signalCodes[i], *ZCalendar::GetDate(day));
    }
}

void ZBacktestRun::ReplayEveryDay(unsigned startDay, unsigned endDay)
{
    const ZDaySeries& closes = *m_setup.stock->prices;
    const std::size_t signalCount = std::min(m_signalDays.size(), m_signalCodes.size());
    std::size_t cursor = 0;
    for (unsigned day = startDay; day <= endDay; ++day) {
        const ZDate d = *ZCalendar::GetDate(static_cast<int>(day));
        if (!m_setup.stockOnly)
            UpdateOptionSeries(d, m_setup.stock, m_setup.strikeStep);
        if (closes.GetValue(day) < 0)
            continue;
        BookDividends(d);
        if (!m_setup.stockOnly)
            HandleExpiries(d);
        while (cursor < signalCount && m_signalDays[cursor] < std::int32_t(day))
            ++cursor;
        if (cursor < signalCount && m_signalDays[cursor] == std::int32_t(day))
            CarryOut(m_signalCodes[cursor], d);
    }
}

void ZBacktestRun::CarryOut(std::int32_t code, ZDate d)
{
    switch (code) {
    case ZSIGNAL_STOP_SHORT: CloseOptions(d, kShort); break;
    case ZSIGNAL_STOP_LONG: CloseOptions(d, kLong); break;
    case ZSIGNAL_GO_LONG:
        CloseOptions(d, kShort);
        OpenOptions(d, kLong);
        break;
    case ZSIGNAL_GO_SHORT:
        CloseOptions(d, kLong);
        OpenOptions(d, kShort);
        break;
    case ZSIGNAL_STOP_ALL:
        CloseOptions(d, kLong);
        CloseOptions(d, kShort);
        break;
    case ZSIGNAL_BUY_STOCK: BuyStock(d); break;
    case ZSIGNAL_SELL_STOCK: SellStock(d); break;
    default: break;
    }
}

void ZBacktestRun::BuyStock(ZDate d)
{
    const std::int32_t close = CloseOn(d);
    if (close <= 0)
        return;
    m_portfolio->CalculateUntil(d);
    // In 64 bits: a large maximum or a low price must not wrap into a
    // negative or small quantity that then passes the capital test.
    const std::int64_t shares = TradeUnits(m_setup.maxTransaction * 100, close, ZPortfolio::kMaxShares);
    if (shares == 0)
        return;
    if (std::int64_t(m_portfolio->GetInvested(d)) > m_portfolio->GetPositionValue(d) + shares * close)
        m_portfolio->AddTransaction(new ZTransaction(d, kBuyStock, static_cast<int>(shares), m_setup.stock, 0, ZDate(), 0,
                                                     close));
}

void ZBacktestRun::SellStock(ZDate d)
{
    for (bool restart = true; restart;) {
        restart = false;
        ZListIter<ZTransaction> it(m_portfolio->positions.get());
        for (const ZTransaction* p = it.First(); p; p = it.Next()) {
            if (p->action != kBuyStock)
                continue;
            ZStock* stock = p->stock == m_setup.stock->name ? m_setup.stock : m_setup.document->FindStock(p->stock);
            const std::int32_t close = stock ? stock->prices->GetValueAt(d) : -1;
            if (close <= 0)
                continue;
            auto* sale = new ZTransaction(d, kSellStock, p->amount, p->fraction, stock, 0, ZDate(), 0, close);
            if (m_portfolio->AddTransaction(sale) == 0) {
                restart = true;
                break;
            }
        }
    }
}

void ZBacktestRun::BookDividends(ZDate d)
{
    const ZDatedSeries* dividends = m_setup.stock->dividends.get();
    if (!dividends || dividends->GetCount() == 0)
        return;
    // Collected first: adding changes the position list being walked.
    std::vector<ZTransaction*> collected;
    ZListIter<ZTransaction> it(m_portfolio->positions.get());
    for (const ZTransaction* p = it.First(); p; p = it.Next()) {
        if (p->action != kBuyStock)
            continue;
        const ZStock* stock = p->stock == m_setup.stock->name ? m_setup.stock : m_setup.document->FindStock(p->stock);
        const std::int32_t perShare = stock && stock->dividends ? stock->dividends->Find(d) : -1;
        if (perShare < 0)
            continue;
        const double quantity = p->amount + double(p->fraction) / ZTransaction::kFractionUnit;
        auto* dividend = new ZTransaction(d, kDividend, ClampCents(std::llround(perShare * quantity)));
        dividend->stock = p->stock;
        collected.push_back(dividend);
    }
    for (ZTransaction* dividend : collected)
        m_portfolio->AddTransaction(dividend);
}
