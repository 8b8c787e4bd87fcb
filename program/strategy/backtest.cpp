// The back-test: the deposit, the option model, and the day-by-day replay of
// the plug-in's signals into a new portfolio engine; the share trades and
// dividends.
#include "strategy.h"

#include "log_file.h"
#include "portfolio.h"
#include "quorin_doc.h"
#include "strategy_host.h"
#include "trade_size.h"

#include <algorithm>
#include <climits>

namespace {

// The wait cursor for the length of a scope, when asked for.
class WaitCursor {
public:
    explicit WaitCursor(bool show) : m_show(show)
    {
        if (m_show)
            GetStrategyHost().BeginWaitCursor();
    }
    ~WaitCursor()
    {
        if (m_show)
            GetStrategyHost().EndWaitCursor();
    }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    bool m_show;
};

} // namespace

std::int32_t ZStrategy::CloseOn(ZDate d) const
{
    return m_stock->prices->GetValueAt(d);
}

bool ZStrategy::EnsureDeposit()
{
    if (m_evaluation.deposit != 0)
        return true;
    const std::optional<ZDepositAnswer> answer =
        GetStrategyHost().AskDeposit(m_stockOnly ? 0 : m_strikeStep, m_evaluation.maxTransaction, m_evaluation.amountStart);
    if (!answer || answer->deposit <= 0)
        return false;
    m_strikeStep = answer->strikeStep;
    m_evaluation.deposit = answer->deposit * 100;
    return true;
}

void ZStrategy::RunBacktest(int showWaitCursor)
{
    if (!m_priceDoc || !m_stock || !EnsureDeposit())
        return;
    const WaitCursor wait(showWaitCursor != 0);

    // One engine serves every back-test of the strategy, its day series
    // opened over the whole period at once: a long back-test neither grows
    // them step by step nor allocates them again for the next run.
    if (!m_portfolio || m_portfolio->document != m_priceDoc) {
        m_portfolio = std::make_unique<ZPortfolio>(m_priceDoc);
        m_portfolio->DeferShareRuns();
    }
    const unsigned endDay = m_end.GetDayNumber();
    m_portfolio->Restart(m_start.GetDayNumber(), endDay);
    m_portfolio->AddTransaction(new ZTransaction(m_start, kDeposit, m_evaluation.deposit));

    if (!m_stockOnly) {
        m_optionModel.RemoveAll();
        ZDate d = ZDate().Set(m_start.Year() - 1, m_start.Month(), m_start.Day(), false);
        if (d.Day() == m_start.Day())  // not for a 29 February
            for (; d < m_start; d.AddDay())
                UpdateOptionSeries(d);
    }

    const unsigned startDay = m_start.GetDayNumber();
    GetSignals(static_cast<std::int32_t>(startDay), static_cast<std::int32_t>(endDay), m_signalDays, m_signalCodes);
    ReportFullSignalList();
    // The walk goes by day number and stops at today, as a step of the date would.
    const unsigned lastDay = std::min(endDay, ZCalendar::TodayNumber());
    const bool pastToday = ZCalendar::Today() < m_start;
    const unsigned walkEnd = pastToday ? endDay : lastDay;
    if (m_stockOnly && !HasDividends(*m_stock))
        ReplaySignalDays(startDay, walkEnd);
    else
        ReplayEveryDay(startDay, walkEnd);

    if (!m_stockOnly)
        m_optionModel.RemoveAll();
}

void ZStrategy::ReportFullSignalList()
{
    m_signalListFull = std::min(m_signalDays.size(), m_signalCodes.size()) >= std::size_t(kSignalCapacity);
    if (!m_signalListFull || m_fullListLogged)
        return;
    // Once per strategy: an optimisation would repeat it thousands of times.
    m_fullListLogged = true;
    const ZDate lastSignal = *ZCalendar::GetDate(m_signalDays.back());
    Log("Strategie %s: signaallijst vol (%d signalen), signalen na %s zijn weggelaten.", GetName().c_str(),
        kSignalCapacity, lastSignal.Format().c_str());
}

bool ZStrategy::HasDividends(const ZStock& stock)
{
    return stock.dividends && stock.dividends->GetCount() > 0;
}

void ZStrategy::ReplaySignalDays(unsigned startDay, unsigned endDay)
{
    // Without options or dividends only a signal can change the portfolio:
    // the days between signals cost nothing.
    // A signal counts when it is later than every signal before it in the list.
    const ZDaySeries& closes = *m_stock->prices;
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

void ZStrategy::ReplayEveryDay(unsigned startDay, unsigned endDay)
{
    const ZDaySeries& closes = *m_stock->prices;
    const std::size_t signalCount = std::min(m_signalDays.size(), m_signalCodes.size());
    std::size_t cursor = 0;
    for (unsigned day = startDay; day <= endDay; ++day) {
        const ZDate d = *ZCalendar::GetDate(static_cast<int>(day));
        if (!m_stockOnly)
            UpdateOptionSeries(d);
        if (closes.GetValue(day) < 0)
            continue;
        BookDividends(d);
        if (!m_stockOnly)
            HandleExpiries(d);
        while (cursor < signalCount && m_signalDays[cursor] < std::int32_t(day))
            ++cursor;
        if (cursor < signalCount && m_signalDays[cursor] == std::int32_t(day))
            CarryOut(m_signalCodes[cursor], d);
    }
}

void ZStrategy::CarryOut(std::int32_t code, ZDate d)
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

void ZStrategy::BuyStock(ZDate d)
{
    const std::int32_t close = CloseOn(d);
    if (close <= 0)
        return;
    m_portfolio->CalculateUntil(d);
    // In 64 bits: a large maximum or a low price must not wrap into a
    // negative or small quantity that then passes the capital test.
    const std::int64_t shares = TradeUnits(m_evaluation.maxTransaction * 100, close, ZPortfolio::kMaxShares);
    if (shares == 0)
        return;
    if (std::int64_t(m_portfolio->GetInvested(d)) > m_portfolio->GetPositionValue(d) + shares * close)
        m_portfolio->AddTransaction(new ZTransaction(d, kBuyStock, static_cast<int>(shares), m_stock, 0, ZDate(), 0,
                                                     close));
}

void ZStrategy::SellStock(ZDate d)
{
    for (bool restart = true; restart;) {
        restart = false;
        ZListIter<ZTransaction> it(m_portfolio->positions.get());
        for (const ZTransaction* p = it.First(); p; p = it.Next()) {
            if (p->action != kBuyStock)
                continue;
            ZStock* stock = p->stock == m_stock->name ? m_stock : m_priceDoc->FindStock(p->stock);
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

void ZStrategy::BookDividends(ZDate d)
{
    const ZDatedSeries* dividends = m_stock->dividends.get();
    if (!dividends || dividends->GetCount() == 0)
        return;
    // Collected first: adding changes the position list being walked.
    std::vector<ZTransaction*> collected;
    ZListIter<ZTransaction> it(m_portfolio->positions.get());
    for (const ZTransaction* p = it.First(); p; p = it.Next()) {
        if (p->action != kBuyStock)
            continue;
        const ZStock* stock = p->stock == m_stock->name ? m_stock : m_priceDoc->FindStock(p->stock);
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
