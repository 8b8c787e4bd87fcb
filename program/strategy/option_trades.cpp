// The option side of the back-test: the model of listed option series, and
// opening, closing and expiring option positions.
#include "backtest_run.h"

#include "portfolio.h"
#include "quorin_doc.h"
#include "trade_size.h"

#include <cmath>
#include <cstdlib>

namespace {

constexpr int kPairsEachSide = 2;  // strikes -2 .. +2 around the base

ZDate firstOfMonth(ZDate d, int monthsLater)
{
    // Months count from 0 here so that the division carries the year: November 2000 plus 3 is 13,
    // giving 1 February 2001.
    const int months = d.Month() - 1 + monthsLater;
    return ZDate().Set(d.Year() + months / 12, months % 12 + 1, 1, false);
}

bool sameMonth(ZDate a, ZDate b)
{
    return a.Year() == b.Year() && a.Month() == b.Month();
}

// A day of the expiry-day table, or the 15th for a month it does not hold
// or an entry that is no day of a month.
int expiryDayOf(const CQuorinDoc& document, ZDate d)
{
    const int day = document.GetExpirationDay(d.Year(), d.Month());
    return day >= 1 && day <= 31 ? day : CQuorinDoc::kDefaultExpirationDay;
}

} // namespace

bool ZBacktestRun::IsCallFor(Direction direction) const
{
    // A buyer takes calls for long and puts for short; a writer does the reverse, as a sold call
    // gains when the price falls.
    return m_setup.optionWriting ? direction == kShort : direction == kLong;
}

int ZBacktestRun::OptionPriceOf(ZDate d, bool isCall, ZDate expiry, int strike)
{
    short age = 0;
    if (const ZOptionSeries* listed = FindOptionSeries(m_setup.stock, isCall, expiry, strike))
        return m_setup.document->OptionPrice(m_setup.stock, listed, d, isCall, &age);
    // An unlisted series is priced through a temporary that holds just its expiry and strike.
    const ZOptionSeries bare(expiry, strike);
    return m_setup.document->OptionPrice(m_setup.stock, &bare, d, isCall, &age);
}

void ZBacktestRun::AddModelPairs(ZDate expiry, int base, int interval)
{
    for (int j = -kPairsEachSide; j <= kPairsEachSide; ++j)
        if (const int strike = base + j * interval; strike > 0)
            m_optionModel.Add(expiry, strike);
}

void ZBacktestRun::UpdateOptionSeries(ZDate d, const ZStock* stock, int strikeStep)
{
    const int step = strikeStep;
    // A step of zero would divide by zero in the remainder below.
    if (!stock || step <= 0)
        return;
    // Expiries are stored as the first of their month, so on 15 April the April pairs go as well.
    if (d.Day() == 15)
        m_optionModel.RemoveBefore(d);

    // Dates before the calendar's first day have no day number of their own.
    const unsigned dayNumber = d.GetDayNumber();
    if (*ZCalendar::GetDate(dayNumber) != d)
        return;
    std::int32_t price = -1;
    // Looks back four days at most for a price, a negative value meaning none. The test against
    // dayNumber keeps the unsigned subtraction from wrapping.
    for (unsigned back = 0; back <= 4 && back <= dayNumber && price < 0; ++back)
        price = stock->prices->GetValue(dayNumber - back);
    if (price < 0)
        return;
    const int base = price - price % step;
    const bool nearCycle = stock->firstTerms[0] != 0 && stock->firstTerms[1] == 0;
    // With exactly one first term the near months use half the step, but at least 250: step 1000
    // gives 500, step 250 stays 250.
    const int interval = nearCycle ? std::max(step / 2, 250) : step;
    // Rounded down again because the interval need not divide the base: step 100 and price 2130
    // give base 2100, interval 250 and near base 2000.
    const int nearBase = nearCycle ? base - base % interval : base;

    if (d.Day() == 20) {
        for (const std::int16_t term : stock->firstTerms) {
            if (term == 0)
                break;
            AddModelPairs(firstOfMonth(d, term), nearBase, interval);
        }
        for (const std::int16_t term : stock->secondTerms) {
            if (term == 0)
                break;
            // Keeps the months of the stock's quarterly cycle: January with term 3 gives (1 + 3 -
            // 1) % 3 = 0, which matches start month 1.
            if ((d.Month() + term - 1) % 3 == stock->startMonth - 1)
                AddModelPairs(firstOfMonth(d, term), base, step);
        }
    }
    for (int k = 0; k <= 12; ++k) {
        const ZDate expiry = firstOfMonth(d, k);
        // Only expiries already in the model gain strikes around the new price; new expiries enter
        // on the 20th.
        if (m_optionModel.Find(expiry) < 0)
            continue;
        if (k <= 1)
            AddModelPairs(expiry, nearBase, interval);
        else
            AddModelPairs(expiry, base, step);
    }
}

void ZBacktestRun::OpenOptions(ZDate d, Direction direction)
{
    // A tenth is lost on each trade: a buyer pays 1.1 times the price and a writer receives 0.9
    // times.
    const double factor = m_setup.optionWriting ? 0.9 : 1.1;
    const std::int32_t close = CloseOn(d);
    if (close < 0)
        return;
    const bool isCall = IsCallFor(direction);

    bool found = false;
    ZDate expiry;
    int strike = 0;
    double price = 0;
    // From the 15th the search skips next month and starts two months ahead.
    for (int later = d.Day() >= 15 ? 2 : 1; later <= 4 && !found; ++later) {
        const ZDate month = firstOfMonth(d, later);
        bool listed = false;
        for (int i = 0; i < m_optionModel.GetCount(); ++i) {
            if (m_optionModel.GetDate(unsigned(i)) != month)
                continue;
            listed = true;
            const int candidate = m_optionModel.GetValue(unsigned(i));
            const double value = OptionPriceOf(d, isCall, month, candidate) * factor;
            // The limit applies after the factor: 910 becomes 1001 and is passed over.
            if (value >= 1000)
                continue;
            // Strictly nearer, so of two strikes at equal distance the one earlier in the model
            // wins.
            if (!found || std::abs(candidate - close) < std::abs(strike - close)) {
                found = true;
                expiry = month;
                strike = candidate;
                price = value;
            }
        }
        // The first month with pairs in the model ends the search, even if all of them were too
        // dear.
        if (listed)
            break;
    }
    if (!found || price <= 50)
        return;

    m_portfolio->CalculateUntil(d);
    const std::int64_t contracts = TradeUnits(m_setup.maxTransaction, price, ZPortfolio::kMaxContracts);
    // The capital test compares the premium in cents per share, as stored
    // portfolios and results were computed that way.
    const double cost = contracts * price;
    if (contracts == 0 || cost >= m_setup.maxTransaction)
        return;
    // Invested capital must exceed the value of the open positions plus this premium.
    if (double(m_portfolio->GetInvested(d)) <= double(m_portfolio->GetPositionValue(d)) + cost)
        return;
    m_portfolio->AddTransaction(new ZTransaction(d, m_setup.optionWriting ? kOpenSell : kOpenBuy, static_cast<int>(contracts),
                                                 m_setup.stock, isCall, expiry, strike, static_cast<int>(price)));
}

void ZBacktestRun::CloseOptions(ZDate d, Direction direction)
{
    const double factor = m_setup.optionWriting ? 1.1 : 0.9;
    const bool isCall = IsCallFor(direction);
    const int action = m_setup.optionWriting ? kCloseBuy : kCloseSell;
    // The walk starts again after every accepted close; a refused one is passed over.
    for (bool restart = true; restart;) {
        restart = false;
        ZListIter<ZTransaction> it(m_portfolio->positions.get());
        for (const ZTransaction* p = it.First(); p; p = it.Next()) {
            if ((p->action != kOpenBuy && p->action != kOpenSell) || (p->isCall != 0) != isCall)
                continue;
            // The cast drops the fraction after the factor is applied, so 6 * 1.1 is booked as 6.
            const int price = static_cast<int>(OptionPriceOf(d, isCall, p->expiry, p->strike) * factor);
            if (m_portfolio->AddTransaction(
                    new ZTransaction(d, action, p->amount, m_setup.stock, isCall, p->expiry, p->strike, price)) == 0) {
                // AddTransaction returns 0 on acceptance. The walk is left at once because the
                // positions it runs over may have changed, so p must not be used after this. The
                // loop ends because a closed position is no longer met.
                restart = true;
                break;
            }
        }
    }
}

void ZBacktestRun::HandleExpiries(ZDate d)
{
    const int expiryDay = expiryDayOf(*m_setup.document, d);
    // Five days of grace let an expiry day without trading be handled later: 15 April 2001 is a
    // Sunday, and the position goes on the 16th.
    if (d.Day() > expiryDay + 5)
        return;
    const bool expiring = d.Day() >= expiryDay;
    if (!expiring && m_setup.optionWriting)
        return;  // written options wait for their expiry day
    for (bool restart = true; restart;) {
        restart = false;
        ZListIter<ZTransaction> it(m_portfolio->positions.get());
        for (const ZTransaction* p = it.First(); p; p = it.Next()) {
            if ((p->action != kOpenBuy && p->action != kOpenSell) || !sameMonth(p->expiry, d))
                continue;
            int action = kExpiration;
            int price = 0;
            // Written options returned above, so before the expiry day only bought ones get here,
            // and they are sold at 0.9 of their price.
            if (!expiring) {
                action = kCloseSell;
                price = static_cast<int>(OptionPriceOf(d, p->isCall != 0, p->expiry, p->strike) * 0.9);
            } else if (p->action == kOpenSell) {
                const int value = static_cast<int>(OptionPriceOf(d, p->isCall != 0, p->expiry, p->strike) * 1.1);
                // Tested after the cut to whole cents: a price of 5 gives 5 and expires at 0,
                // while 6 gives 6 and is bought back.
                if (value > 5) {
                    action = kCloseBuy;
                    price = value;
                }
            }
            if (m_portfolio->AddTransaction(new ZTransaction(d, action, p->amount, m_setup.stock, p->isCall, p->expiry,
                                                             p->strike, price)) == 0) {
                restart = true;
                break;
            }
        }
    }
}
