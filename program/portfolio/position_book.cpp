/*
 * Applies transactions to the list of open positions and adds the profit or loss of each closing
 * to the caller's total. Apply picks the handler by action; the handler finds the matching
 * position, then adds, replaces or removes a record. Buying more averages the price. Costs gather
 * on the position and reach the result only when it closes completely or expires.
 */
#include "position_book.h"

#include "portfolio.h"

namespace {

// Whole units plus fraction of a record, as a double.
double Quantity(const ZTransaction& t)
{
    return t.amount + double(t.fraction) / ZTransaction::kFractionUnit;
}

}  // namespace

// The action is that of the position sought, not of t: a share sale looks for kBuyStock. Shares
// match on stock name alone, options also on their series.
ZTransaction* ZPositionBook::FindPosition(int action, const ZTransaction& t) const
{
    ZListIter<ZTransaction> it(&m_positions);
    for (ZTransaction* p = it.First(); p; p = it.Next()) {
        if (p->action != action || p->stock != t.stock)
            continue;
        if (action == kBuyStock || p->SameSeries(t))
            return p;
    }
    return nullptr;
}

// Callers pass a changed copy, finished before the old record leaves the list, and do not use old
// afterwards.
void ZPositionBook::ReplacePosition(ZTransaction* old, const ZTransaction& replacement)
{
    m_positions.Remove(old);
    m_positions.Add(new ZTransaction(replacement));
}

// Returns 0 or an error code; a refused transaction leaves positions and result as they were. The
// result is added to, so the caller sets its starting value.
int ZPositionBook::Apply(const ZTransaction& t, std::int64_t* realisedResult)
{
    switch (t.action) {
    case kBuyStock: return BuyShares(t);
    case kSellStock: return SellShares(t, realisedResult);
    case kOpenBuy:
    case kOpenSell: return OpenOptions(t);
    case kCloseBuy:
    case kCloseSell: return CloseOptions(t, realisedResult);
    case kExpiration: ExpireOptions(t, realisedResult); return 0;
    default: return 0;
    }
}

int ZPositionBook::BuyShares(const ZTransaction& t)
{
    ZTransaction* held = FindPosition(kBuyStock, t);
    if (!held) {
        m_positions.Add(new ZTransaction(t));
        return 0;
    }
    ZTransaction merged = *held;
    // Fractions that together pass a whole unit carry into the amount: a half plus three quarters
    // gives one share more and a quarter left.
    std::int64_t fraction = std::int64_t(held->fraction) + t.fraction;
    const std::int64_t amount = std::int64_t(held->amount) + t.amount + fraction / ZTransaction::kFractionUnit;
    if (amount > ZPortfolio::kMaxShares)
        return kInvalidQuantity;
    const double value = double(std::int64_t(t.amount) * t.price + std::int64_t(held->amount) * held->price) +
                         double(t.price) * t.fraction / ZTransaction::kFractionUnit +
                         double(held->price) * held->fraction / ZTransaction::kFractionUnit;
    // The average weighted by quantity, rounded to the nearest cent: 1 share at 100 and 2 at 101
    // give 302 / 3, stored as 101.
    merged.price = ClampCents(static_cast<std::int64_t>(value / (Quantity(t) + Quantity(*held)) + 0.5));
    merged.date = t.date;
    merged.amount = static_cast<std::int32_t>(amount);
    merged.fraction = static_cast<std::int32_t>(fraction % ZTransaction::kFractionUnit);
    merged.costs = ClampCents(std::int64_t(held->costs) + t.costs);
    ReplacePosition(held, merged);
    return 0;
}

int ZPositionBook::SellShares(const ZTransaction& t, std::int64_t* realisedResult)
{
    ZTransaction* held = FindPosition(kBuyStock, t);
    if (!held)
        return kNotHeld;
    // Fractions count only when the whole amounts are equal.
    if (held->amount < t.amount || (held->amount == t.amount && held->fraction < t.fraction))
        return kNotEnoughHeld;
    const std::int64_t proceeds = t.ShareValue(t.price);
    if (held->amount == t.amount && held->fraction == t.fraction) {
        *realisedResult += proceeds - t.costs - (held->ShareValue(held->price) + held->costs);
        m_positions.Remove(held);
        return 0;
    }
    // The cost basis of the shares sold is their true quantity at the average price.
    *realisedResult += proceeds - t.ShareValue(held->price);
    // Costs of a partial sale stay with the rest. Of 10 shares at 500 with costs 20, selling 4 at
    // 600 with costs 5 realises 400 and leaves 6 with costs 25.
    ZTransaction rest = *held;
    rest.date = t.date;
    rest.amount = held->amount - t.amount;
    rest.fraction = held->fraction - t.fraction;
    // Borrows one whole share: 5.25 less 2.5 gives 3 and minus a quarter, which becomes 2 and
    // three quarters.
    if (rest.fraction < 0) {
        rest.amount -= 1;
        rest.fraction += ZTransaction::kFractionUnit;
    }
    rest.costs = ClampCents(std::int64_t(held->costs) + t.costs);
    ReplacePosition(held, rest);
    return 0;
}

int ZPositionBook::OpenOptions(const ZTransaction& t)
{
    // Bought and written contracts of one series remain separate positions, since the action is
    // part of the match.
    ZTransaction* held = FindPosition(t.action, t);
    if (!held) {
        m_positions.Add(new ZTransaction(t));
        return 0;
    }
    const std::int64_t contracts = std::int64_t(held->amount) + t.amount;
    if (contracts > ZPortfolio::kMaxContracts)
        return kInvalidQuantity;
    ZTransaction merged = *held;
    const double value = double(std::int64_t(t.amount) * t.price + std::int64_t(held->amount) * held->price);
    merged.date = t.date;
    merged.amount = static_cast<std::int32_t>(contracts);
    merged.price = ClampCents(static_cast<std::int64_t>(value / double(contracts) + 0.5));
    merged.costs = ClampCents(std::int64_t(held->costs) + t.costs);
    ReplacePosition(held, merged);
    return 0;
}

int ZPositionBook::CloseOptions(const ZTransaction& t, std::int64_t* realisedResult)
{
    // A closing buy ends a written position, a closing sell a bought one.
    const bool closesShort = t.action == kCloseBuy;
    ZTransaction* held = FindPosition(closesShort ? kOpenSell : kOpenBuy, t);
    if (!held)
        return kNotHeld;
    if (held->amount < t.amount)
        return kNotEnoughHeld;
    const std::int64_t heldValue = std::int64_t(held->amount) * held->price * 100;
    const std::int64_t tradeValue = std::int64_t(t.amount) * t.price * 100;
    if (held->amount == t.amount) {
        *realisedResult += closesShort ? heldValue - held->costs - (tradeValue + t.costs)
                                       : tradeValue - t.costs - (heldValue + held->costs);
        m_positions.Remove(held);
        return 0;
    }
    // A written position gains when the price falls: closing 1 contract written at 300 for 100
    // realises 200 * 100 = 20000.
    const std::int64_t gainPerUnit = closesShort ? std::int64_t(held->price) - t.price : std::int64_t(t.price) - held->price;
    *realisedResult += std::int64_t(t.amount) * gainPerUnit * 100;
    ZTransaction rest = *held;
    rest.date = t.date;
    rest.amount = held->amount - t.amount;
    rest.costs = ClampCents(std::int64_t(held->costs) + t.costs);
    ReplacePosition(held, rest);
    return 0;
}

void ZPositionBook::ExpireOptions(const ZTransaction& t, std::int64_t* realisedResult)
{
    for (int action : {kOpenBuy, kOpenSell}) {
        // Removing the match is what ends this loop. The whole position goes, whatever amount t
        // names: bought options lose premium and costs, written ones keep the premium less costs.
        while (ZTransaction* held = FindPosition(action, t)) {
            const std::int64_t premium = std::int64_t(held->amount) * held->price * 100;
            *realisedResult += action == kOpenBuy ? -(premium + held->costs) : premium - held->costs;
            m_positions.Remove(held);
        }
    }
}
