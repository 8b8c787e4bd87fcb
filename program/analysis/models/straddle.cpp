/*
 * Runs the written straddle from one roll date to the next. OnRollDate settles expired options and
 * then writes a call and a put; AfterRollDate records the portfolio's value as the base, and
 * BetweenRollDates measures each later day's loss against it and calls StopOut when it is too
 * large. Trades are booked through Book, whose result of 0 means success and decides how
 * WriteOption and Exercise go on.
 */
#include "straddle.h"

#include "quorin_doc.h"
#include "stock.h"

#include <algorithm>

namespace {

constexpr int kSharesPerContract = 100;

ZTransaction* ShareTrade(ZDate date, int action, int shares, const ZStock* stock, int price)
{
    return new ZTransaction(date, action, shares, stock, 0, ZDate(), 0, price);
}

}  // namespace

// The engine must have been calculated up to date first, as both callers do. The sum is formed in
// 64 bits.
std::int64_t ZStraddleModel::ValueOn(ZDate date) const
{
    return std::int64_t(m_engine->GetCash(date)) + m_engine->GetPositionValue(date);
}

int ZStraddleModel::WriteOption(int price, bool isCall)
{
    // With price 2000 one contract needs 500000 cents, so cash of 1200000 gives 2 contracts. The
    // price must not be 0.
    std::int64_t contracts = CashOn(m_roll) / (std::int64_t(price) * kCashPerContract);
    contracts = std::min<std::int64_t>(contracts, ZPortfolio::kMaxContracts);
    if (contracts <= 0)
        return 0;
    const std::unique_ptr<ZOptionSeries> series = SelectSeries(price, isCall);
    if (!series)
        return 0;
    const int premium = SellPrice(OptionPriceOf(*series, m_roll, isCall));
    const int result = Book(new ZTransaction(m_roll, kOpenSell, int(contracts), m_stock, isCall ? 1 : 0,
                                             series->expiry, series->strike, premium));
    return result == 0 ? int(contracts) : 0;
}

void ZStraddleModel::SettleExpiry(ZDate date, int price)
{
    // The option is always closed by an expiration entry first; the comparisons are strict, so a
    // strike equal to the price causes no share trades. A call at 2000 with the price at 2300 buys
    // at 2300 and sells at 2000; a put at 2500 buys at 2500 and sells at 2300.
    for (const ZTransaction& p : ExpiredWrittenOptions()) {
        Book(new ZTransaction(date, kExpiration, p.amount, m_stock, p.isCall, p.expiry, p.strike, 0));
        if (p.isCall && p.strike < price)
            Exercise(date, p, price, p.strike);
        else if (!p.isCall && p.strike > price)
            Exercise(date, p, p.strike, price);
    }
}

void ZStraddleModel::Exercise(ZDate date, const ZTransaction& option, int buyPrice, int sellPrice)
{
    const int shares = static_cast<int>(
        std::min<std::int64_t>(std::int64_t(option.amount) * kSharesPerContract, ZPortfolio::kMaxShares));
    // Kept as a pattern, because each attempt to book it needs a new copy.
    const ZTransaction buy(date, kBuyStock, shares, m_stock, 0, ZDate(), 0, buyPrice);
    if (Book(new ZTransaction(buy)) == 0) {
        Book(ShareTrade(date, kSellStock, shares, m_stock, sellPrice));
        return;
    }
    // The shortfall: share value 230000 plus costs 1000 less cash 200000 gives a deposit of 31000.
    // A result of 0 or less means that cash was not the obstacle, so a deposit would not help.
    const std::int64_t deposit = buy.ShareValue(buy.price) + buy.costs - CashOn(date);
    if (deposit <= 0 || deposit > INT32_MAX)
        return;
    const ZTransaction bridge(date, kDeposit, int(deposit));
    const ZTransaction sell(date, kSellStock, shares, m_stock, 0, ZDate(), 0, sellPrice);
    Book(new ZTransaction(bridge));
    const bool bought = Book(new ZTransaction(buy)) == 0;
    const bool sold = bought && Book(new ZTransaction(sell)) == 0;
    ZDate nextDay = date;
    nextDay.AddDay();
    // The withdrawal can be refused when the loss on the exercise has used up the cash.
    if (Book(new ZTransaction(nextDay, kWithdrawal, int(deposit))) == 0)
        return;
    // The deposit goes with its withdrawal: left alone it would count as profit.
    ZPortfolio::TransactionList undo;
    // The list names just the entries that were really booked. The expiration entry from
    // SettleExpiry is not among them and stays.
    undo.Add(new ZTransaction(bridge));
    if (bought)
        undo.Add(new ZTransaction(buy));
    if (sold)
        undo.Add(new ZTransaction(sell));
    m_engine->RemoveTransactions(&undo, false);
    m_unfinanced.push_back(ZUnfinancedExercise{date, option.GetOptionCode()});
}

void ZStraddleModel::OnRollDate(int price)
{
    // Settling comes first, so that the new contracts are sized by the cash left after the
    // exercises.
    SettleExpiry(m_roll, price);
    WriteOption(price, true);
    WriteOption(price, false);
}

void ZStraddleModel::AfterRollDate()
{
    m_engine->CalculateUntil(m_roll);
    m_base = ValueOn(m_roll);
}

void ZStraddleModel::BetweenRollDates(ZDate previousRoll)
{
    if (m_stopLoss <= 0)
        return;
    const ZDate today = ZCalendar::Today();
    ZDate watch = previousRoll;
    watch.AddDay();
    for (; watch < m_roll && !(today < watch); watch.AddDay()) {
        m_engine->CalculateUntil(watch);
        const int close = m_stock->prices->GetValueAt(watch);
        if (close <= 0)
            continue;
        // With base 1000000 and stop 50000, a value of 950000 still holds and 949999 triggers. The
        // return that follows allows one stop-out per interval.
        if (ValueOn(watch) < m_base - m_stopLoss) {
            StopOut(watch);
            return;
        }
    }
}

void ZStraddleModel::StopOut(ZDate date)
{
    // Copied first, so that no closing trade is booked while the iterator is walking the engine's
    // positions.
    std::vector<ZTransaction> options;
    ZListIter<ZTransaction> it(m_engine->positions.get());
    for (const ZTransaction* p = it.First(); p; p = it.Next())
        if (p->action == kOpenSell || p->action == kOpenBuy)
            options.push_back(*p);
    for (const ZTransaction& p : options) {
        // The series is identified by the first day of its month, whatever day the position's
        // expiry carries.
        const ZOptionSeries series(ZDate().Set(p.expiry.Year(), p.expiry.Month(), 1, false), p.strike);
        const int price = OptionPriceOf(series, date, p.isCall != 0);
        const bool written = p.action == kOpenSell;
        Book(new ZTransaction(date, written ? kCloseBuy : kCloseSell, p.amount, m_stock, p.isCall, p.expiry,
                              p.strike, written ? BuyPrice(price) : SellPrice(price)));
    }
    m_lastStopOut = date;
}
