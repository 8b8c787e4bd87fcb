/*
 * Decides what is settled and written on a roll date, driven by a small state machine. After the
 * first roll date, OnRollDate settles what has expired, then looks at the engine's positions to
 * pick puts, calls or both for the next period. The positions are the shared state: settling
 * changes them, and WriteOptions sizes its contracts from them.
 */
#include "money_generator.h"

#include "quorin_doc.h"
#include "stock.h"

#include <algorithm>

namespace {
constexpr int kSharesPerContract = 100;
}

int ZMoneyGenModel::GetSharesHeld() const
{
    ZListIter<ZTransaction> it(m_engine->positions.get());
    for (const ZTransaction* p = it.First(); p; p = it.Next())
        if (p->action == kBuyStock)
            return p->amount;
    return 0;
}

bool ZMoneyGenModel::HasOpenPositions() const
{
    return ZPortfolio::TransactionList::CountOf(m_engine->positions.get()) > 0;
}

int ZMoneyGenModel::WriteOptions(int price, bool isCall)
{
    const int shares = GetSharesHeld();
    std::int64_t contracts = shares / kSharesPerContract;
    // A holding below 100 shares gives 0 contracts and writes nothing; the cash counts only at 0
    // shares. With 1,000,000 cents and price 2000 that is 1,000,000 / 420,000 = 2 contracts.
    if (shares == 0)
        contracts = CashOn(m_roll) / (std::int64_t(price) * kCashPerContract);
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

void ZMoneyGenModel::SettleExpiry(ZDate date, int price)
{
    // Works on copies, since Book may change the engine's positions during the loop.
    for (const ZTransaction& p : ExpiredWrittenOptions()) {
        Book(new ZTransaction(date, kExpiration, p.amount, m_stock, p.isCall, p.expiry, p.strike, 0));
        const int shares = static_cast<int>(std::min<std::int64_t>(std::int64_t(p.amount) * kSharesPerContract,
                                                                   ZPortfolio::kMaxShares));
        // Called away, or delivered; at the money nothing happens.
        if (p.isCall && p.strike < price)
            Book(new ZTransaction(date, kSellStock, shares, m_stock, 0, ZDate(), 0, p.strike));
        else if (!p.isCall && p.strike > price)
            Book(new ZTransaction(date, kBuyStock, shares, m_stock, 0, ZDate(), 0, p.strike));
    }
}

void ZMoneyGenModel::OnRollDate(int price)
{
    auto callsThenPuts = [&] {
        WriteOptions(price, true);
        WriteOptions(price, false);
    };
    switch (m_state) {
    case kWritePuts:
        WriteOptions(price, false);
        m_state = kAfterPuts;
        return;
    case kAfterPuts:
        SettleExpiry(m_roll, price);
        if (HasOpenPositions()) {
            callsThenPuts();
            m_state = kHoldingShares;
        } else {
            // The puts expired without delivery, so the state stays and puts are written again.
            WriteOptions(price, false);
        }
        return;
    case kHoldingShares: {
        // Taken before settling, because delivered puts or called shares show up as a difference
        // from this number.
        const int held = GetSharesHeld();
        SettleExpiry(m_roll, price);
        if (!HasOpenPositions()) {
            WriteOptions(price, false);
            m_state = kAfterPuts;
        } else if (GetSharesHeld() == held) {
            callsThenPuts();
        } else {
            // The holding changed but did not vanish, so puts stop until no position is left.
            WriteOptions(price, true);
            m_state = kCallsOnly;
        }
        return;
    }
    case kCallsOnly:
        SettleExpiry(m_roll, price);
        if (HasOpenPositions()) {
            WriteOptions(price, true);
        } else {
            WriteOptions(price, false);
            m_state = kAfterPuts;
        }
        return;
    }
}
