/*
 * Replaces closed early positions by cash bookings and merges early cash bookings into one.
 * FoldTrades looks for an opening trade, lets PositionFold walk the later trades of the same
 * stock, and gathers the trades of closed positions, which leave the engine together at the end of
 * the pass. A closing trade that is too large is the exception: it is replaced in the engine
 * during the walk. FoldAllTrades repeats the pass until it folds nothing, and FoldCash works
 * separately on the cash bookings.
 */
#include "portfolio_folding.h"

#include "portfolio.h"
#include "quorin_doc.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

bool IsCashBooking(int action)
{
    // Relies on the cash actions being numbered without a gap from kDeposit to kCosts; an action
    // placed between them would count as cash.
    return action >= kDeposit && action <= kCosts;
}

bool IsTrade(int action)
{
    return action != kDividend && !IsCashBooking(action) && action != kNoAction;
}

// An open quantity of shares: units and fraction (1e-8 units).
struct Quantity {
    std::int64_t amount = 0;
    std::int64_t fraction = 0;

    void Add(const ZTransaction& t)
    {
        amount += t.amount;
        fraction += t.fraction;
        // Carries whole units out of the fraction: 0.6 and 0.7 add up to 130000000, which becomes
        // one unit and 30000000.
        amount += fraction / ZTransaction::kFractionUnit;
        fraction %= ZTransaction::kFractionUnit;
    }
    void Subtract(const ZTransaction& t)
    {
        amount -= t.amount;
        fraction -= t.fraction;
        // Borrows a unit while the fraction is negative: 5.2 less 2.5 gives 3 and -30000000, then
        // 2 and 70000000. Compare needs the fraction kept below one unit, as it looks at whole
        // units first.
        while (fraction < 0) {
            fraction += ZTransaction::kFractionUnit;
            --amount;
        }
    }
    // -1 t is smaller, 0 equal, 1 larger.
    int Compare(const ZTransaction& t) const
    {
        if (t.amount != amount)
            return t.amount < amount ? -1 : 1;
        if (t.fraction != fraction)
            return t.fraction < fraction ? -1 : 1;
        return 0;
    }
};

// The walk of one position from its opening trade t.
class PositionFold {
public:
    PositionFold(ZPortfolio& engine, const ZTransaction& t, ZDate cutoff) : m_engine(engine), m_open(t), m_cutoff(cutoff)
    {
        m_quantity.amount = t.amount;
        m_quantity.fraction = t.fraction;
    }

    // Fills folded with t and the trades that belong to its position, and
    // used with their places in later. True when the position closes.
    bool Walk(const std::vector<ZTransaction>& later, std::vector<ZTransaction>& folded, std::vector<std::size_t>& used)
    {
        folded.push_back(m_open);
        for (std::size_t i = 0; i < later.size(); ++i) {
            // Step returns only whether the position closed, so the growth of folded is what shows
            // that a trade was taken into it.
            const std::size_t before = folded.size();
            const bool closed = Step(later[i], folded);
            if (folded.size() != before)
                used.push_back(i);
            if (closed)
                return true;
        }
        return false;
    }

private:
    // True once the position is closed.
    bool Step(const ZTransaction& x, std::vector<ZTransaction>& folded)
    {
        switch (m_open.action) {
        case kBuyStock:
            // A purchase on or after the cutoff neither joins nor ends the position. With 10
            // bought before it, 5 after it and then 12 sold, the sale closes the 10 and has an
            // excess of 2.
            if (x.action == kBuyStock && x.date < m_cutoff) {
                m_quantity.Add(x);
                folded.push_back(x);
                return false;
            }
            // Sales have no date limit, so a position opened early may close long after the
            // cutoff.
            if (x.action == kSellStock)
                return Close(x, folded);
            return false;
        case kOpenBuy:
        case kOpenSell: {
            // The later trades were picked by stock name alone, so shares and other series of the
            // same stock arrive here too and must be passed over.
            if (!x.SameSeries(m_open))
                return false;
            const int closing = m_open.action == kOpenBuy ? kCloseSell : kCloseBuy;
            if (x.action == m_open.action && x.date < m_cutoff) {
                m_quantity.amount += x.amount;
                folded.push_back(x);
                return false;
            }
            // An expiration ends the position whatever quantity it carries, so it is never
            // compared or split.
            if (x.action == kExpiration) {
                folded.push_back(x);
                return true;
            }
            if (x.action == closing)
                return Close(x, folded);
            return false;
        }
        default:
            return true;  // folded alone
        }
    }

    bool Close(const ZTransaction& x, std::vector<ZTransaction>& folded)
    {
        // With 10 open, a sale of 4 is taken in and leaves 6; a further sale of 6 compares equal
        // and closes the position, while one of 8 goes to Split.
        const int order = m_quantity.Compare(x);
        if (order <= 0) {
            folded.push_back(x);
            m_quantity.Subtract(x);
            return order == 0;
        }
        // x is not added to folded: Split takes it out of the engine itself, and folding it as
        // well would book its cash twice.
        Split(x);
        return true;
    }

    // x closes more than is open: the excess stays as a trade of its own,
    // the closed part becomes cash on x's date.
    void Split(const ZTransaction& x)
    {
        const ZStock* stock = m_engine.document ? m_engine.document->FindStock(x.stock) : nullptr;
        // Selling 12.2 with 10.5 open gives 2 and a fraction of -30000000; the borrow below turns
        // that into 1.7. Only share sales carry a fraction here.
        std::int64_t amount = std::int64_t(x.amount) - m_quantity.amount;
        std::int64_t fraction = x.action == kSellStock ? std::int64_t(x.fraction) - m_quantity.fraction : 0;
        if (fraction < 0) {
            fraction += ZTransaction::kFractionUnit;
            --amount;
        }
        auto excess = std::make_unique<ZTransaction>(x.date, x.action, int(amount), int(fraction), stock, x.isCall,
                                                     x.expiry, x.strike, x.price);
        if (!stock)
            excess->costs = 0;
        std::int64_t value = 0;
        int kind = kDeposit;
        // The closed part bears the costs of x that the excess does not keep. Selling 15 at 1200
        // with 10 open, costs of 50 on x and 20 on the excess, yields 12000 + 20 - 50 = 11970 as a
        // Deposit.
        if (x.action == kSellStock) {
            value = m_quantity.amount * x.price + FractionCents(x.price, std::int32_t(m_quantity.fraction)) + excess->costs
                  - x.costs;
        } else if (x.action == kCloseSell) {
            value = m_quantity.amount * 100 * x.price + excess->costs - x.costs;
        } else {
            value = m_quantity.amount * 100 * x.price + x.costs - excess->costs;
            kind = kWithdrawal;
        }
        // Bookings carry a positive sum, so a negative one changes sides: proceeds of 3 with costs
        // of 10 become a Withdrawal of 7.
        if (value < 0) {
            value = -value;
            kind = kind == kDeposit ? kWithdrawal : kDeposit;
        }
        // x is a copy from the snapshot, not the engine's own record, so its address means nothing
        // in the engine's list. The excess is given up here, so value, which reads its costs, has
        // to be worked out before.
        m_engine.ReplaceTransaction(&x, excess.release());
        if (value != 0)
            m_engine.AddTransaction(new ZTransaction(x.date, kind, ClampCents(value)));
    }

    ZPortfolio& m_engine;
    ZTransaction m_open;
    ZDate m_cutoff;
    Quantity m_quantity;
};

std::vector<ZTransaction> Snapshot(const ZPortfolio& engine)
{
    std::vector<ZTransaction> copy;
    ZListIter<ZTransaction> it(engine.transactions.get());
    for (const ZTransaction* t = it.First(); t; t = it.Next())
        copy.push_back(*t);
    return copy;
}

// Walks the list in the same order as Snapshot, so as long as the list does not change between the
// two calls, entry i here is the original of copy i there.
std::vector<const ZTransaction*> Records(const ZPortfolio& engine)
{
    std::vector<const ZTransaction*> records;
    ZListIter<ZTransaction> it(engine.transactions.get());
    for (const ZTransaction* t = it.First(); t; t = it.Next())
        records.push_back(t);
    return records;
}

}  // namespace

int FoldTrades(ZPortfolio& engine, ZDate cutoff)
{
    // Stocks with a position closed in this pass. Their folded trades stay in the engine until the
    // pass ends, so without this list the search would find the same opening trade again.
    std::vector<std::string> handled;
    std::vector<ZTransaction> folded;
    // The trades of positions still held: they stay as they are, so the
    // positions, their cost and today's totals are the same after a fold.
    std::vector<const ZTransaction*> held;
    // Compares addresses, not contents, so two identical trades on one day stay distinct.
    const auto isHeld = [&held](const ZTransaction* t) { return std::find(held.begin(), held.end(), t) != held.end(); };
    for (;;) {
        // The list changes when a closing trade is split: look afresh each time.
        const std::vector<ZTransaction> all = Snapshot(engine);
        const std::vector<const ZTransaction*> records = Records(engine);
        std::size_t start = all.size();
        for (std::size_t i = 0; i < all.size() && start == all.size(); ++i) {
            const ZTransaction& t = all[i];
            // The cutoff day itself still counts for an opening trade, unlike for the purchases
            // that add to it.
            if (!(cutoff < t.date) && IsTrade(t.action) && !isHeld(records[i])
                && std::find(handled.begin(), handled.end(), t.stock) == handled.end())
                start = i;
        }
        if (start == all.size())
            break;
        std::vector<ZTransaction> later;
        std::vector<std::size_t> laterPlaces;
        for (std::size_t i = start + 1; i < all.size(); ++i) {
            if (all[i].stock == all[start].stock) {
                later.push_back(all[i]);
                // Keeps the place in the full list, since the walk reports places within later.
                laterPlaces.push_back(i);
            }
        }
        std::vector<ZTransaction> position;
        std::vector<std::size_t> used;
        if (PositionFold(engine, all[start], cutoff).Walk(later, position, used)) {
            handled.push_back(all[start].stock);
            folded.insert(folded.end(), position.begin(), position.end());
        } else {
            // The stock is not marked as handled, so the next round can still try a later opening
            // trade of it. Each round thus adds a stock or a held trade, and the search comes to
            // an end.
            held.push_back(records[start]);
            for (std::size_t place : used)
                held.push_back(records[laterPlaces[place]]);
        }
    }
    if (folded.empty())
        return 0;
    ZPortfolio::TransactionList list;
    list.SetInsertMode(kInsertBack);
    for (const ZTransaction& t : folded)
        list.Add(new ZTransaction(t));
    // With true each removed trade leaves its cash effect on its own date: a purchase of 10 at
    // 1000 becomes a Withdrawal of 10000.
    engine.RemoveTransactions(&list, true);
    return int(folded.size());
}

int FoldAllTrades(ZPortfolio& engine, ZDate cutoff)
{
    int total = 0;
    // Every pass removes at least the trades it folds, so the list bounds the passes.
    for (int passes = ZPortfolio::TransactionList::CountOf(engine.transactions.get()); passes >= 0; --passes) {
        // A stock bought and sold out twice needs two passes, since each pass closes one position
        // per stock; a third returns 0 and ends the loop.
        const int folded = FoldTrades(engine, cutoff);
        if (folded == 0)
            break;
        total += folded;
    }
    return total;
}

void FoldCash(ZPortfolio& engine)
{
    const std::vector<ZTransaction> all = Snapshot(engine);
    ZDate foldDate;
    // Dividends count as other transactions here, so they too can set the date.
    for (const ZTransaction& t : all)
        if (!IsCashBooking(t.action) && (foldDate.IsNull() || t.date < foldDate))
            foldDate = t.date;
    if (foldDate.IsNull())
        foldDate = ZCalendar::Today();

    std::int64_t sum = 0;
    ZPortfolio::TransactionList folded;
    folded.SetInsertMode(kInsertBack);
    for (const ZTransaction& t : all) {
        if (!IsCashBooking(t.action) || foldDate < t.date)
            continue;
        // A deposit of 1000, interest of 20, costs of 50 and a withdrawal of 300 sum to 670. The
        // sum is kept in 64 bits and clamped only when it is booked.
        sum += t.action == kDeposit || t.action == kInterest ? std::int64_t(t.price) : -std::int64_t(t.price);
        folded.Add(new ZTransaction(t));
    }
    if (folded.GetCount() == 0)
        return;
    // A single booking that already is what the fold would write stays as it is.
    if (folded.GetCount() == 1) {
        ZListIter<ZTransaction> it(&folded);
        const ZTransaction* only = it.First();
        if (only->date == foldDate
            && ((only->action == kDeposit && sum > 0) || (only->action == kWithdrawal && sum < 0)))
            return;
    }
    if (sum != 0)
        engine.transactions->Add(new ZTransaction(foldDate, sum > 0 ? kDeposit : kWithdrawal, ClampCents(sum > 0 ? sum : -sum)));
    // Removed with false, because the new booking already holds their sum; cash left in their
    // place would count it twice.
    engine.RemoveTransactions(&folded, false);
}
