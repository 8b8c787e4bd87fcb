// The margin requirement of the open option positions.
#include "portfolio.h"

#include "quorin_doc.h"
#include "saturating.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

using Legs = std::vector<ZMarginLeg>;

// Per contract of a short leg, before the surcharge. Held to a billion
// currency units, far above any real requirement, so that no count of
// contracts can overflow it.
std::int64_t BaseRequirement(const ZMarginLeg& leg, const ZStockMargin& record)
{
    // In cents. The clamp has two sides because a strike far out of the money can make the result
    // negative.
    constexpr double kLimit = 1e11;
    const std::int64_t inTheMoney = leg.isCall ? 2 * std::int64_t(record.underlying) - leg.strike
                                               : 2 * std::int64_t(leg.strike) - record.underlying;
    // For a call at 200 with strike 5000, underlying 5200 and 20 percent: 2 * 5200 - 5000 = 5400,
    // of which 20 percent is 1080, plus 200 is 1280 per share. A contract of 100 shares then needs
    // 128000.
    const double perShare = leg.price + double(inTheMoney) * record.marginPercent / 100.0;
    return TruncSaturated(std::clamp(std::trunc(perShare * 100 + 0.5), -kLimit, kLimit));
}

// Adds extra percent and rounds to the nearest cent: 128000 with an extra of 10 becomes 140800.
std::int64_t Surcharged(std::int64_t requirement, int extra)
{
    return TruncSaturated(std::trunc((extra + 100.0) * double(requirement) / 100.0 + 0.5));
}

// The short leg of the kind with the latest expiry; among equal expiries the
// highest strike (calls) or the lowest (puts); the first one on ties.
ZMarginLeg* LatestShort(Legs& legs, bool calls)
{
    // The result points into the vector, so it holds only as long as no leg is added. Legs brought
    // to 0 contracts stay in the list and are skipped here.
    ZMarginLeg* best = nullptr;
    for (ZMarginLeg& leg : legs) {
        if (leg.contracts >= 0 || (leg.isCall != 0) != calls)
            continue;
        if (!best || best->expiry < leg.expiry ||
            (best->expiry == leg.expiry && (calls ? leg.strike > best->strike : leg.strike < best->strike)))
            best = &leg;
    }
    return best;
}

// The smaller count cancels out of both legs.
void Offset(ZMarginLeg& shortLeg, ZMarginLeg& longLeg)
{
    // Expects a negative short count and a positive long one. Counts of -5 and 3 become -2 and 0;
    // -3 and 5 become 0 and 2. At least one leg always ends at 0, which keeps the loop in
    // ComputeStockMargin finite.
    if (-std::int64_t(shortLeg.contracts) > longLeg.contracts) {
        shortLeg.contracts += longLeg.contracts;
        longLeg.contracts = 0;
    } else {
        longLeg.contracts += shortLeg.contracts;
        shortLeg.contracts = 0;
    }
}

// Each contract takes 100 shares. With 250 shares and 3 short calls, 300 are needed: two contracts
// are covered, one stays short and the odd 50 shares are dropped. With 1 short call it is fully
// covered and 150 shares remain for the next.
bool CoverCallsByShares(Legs& legs, std::int32_t& shares)
{
    ZMarginLeg* call = LatestShort(legs, true);
    // Fewer than 100 shares cover nothing. Returning true here would repeat the loop without any
    // change.
    if (!call || shares < 100)
        return false;
    const std::int64_t needed = 100 * -std::int64_t(call->contracts);
    if (shares < needed) {
        call->contracts += shares / 100;
        shares = 0;
    } else {
        // The cast loses nothing, because needed is at most shares in this branch.
        shares -= static_cast<std::int32_t>(needed);
        call->contracts = 0;
    }
    return true;
}

// A long put covers a short one of the same expiry if its strike is at least as high, since it
// then pays out no less. The lowest such strike is taken, which keeps higher ones for other puts:
// for a short 50 with longs at 48, 52 and 55 it picks 52.
bool CoverPutByLongPut(Legs& legs)
{
    ZMarginLeg* put = LatestShort(legs, false);
    if (!put)
        return false;
    ZMarginLeg* cover = nullptr;
    for (ZMarginLeg& leg : legs)
        if (&leg != put && !leg.isCall && leg.contracts > 0 && leg.expiry == put->expiry &&
            leg.strike >= put->strike && (!cover || leg.strike < cover->strike))
            cover = &leg;
    if (!cover)
        return false;
    Offset(*put, *cover);
    return true;
}

bool CoverCallByLongCall(Legs& legs, ZMarginLeg& call)
{
    ZMarginLeg* cover = nullptr;
    for (ZMarginLeg& leg : legs)
        if (&leg != &call && leg.isCall && leg.contracts > 0 && leg.expiry == call.expiry &&
            (!cover || leg.strike > cover->strike))
            cover = &leg;
    if (!cover)
        return false;
    Offset(call, *cover);
    return true;
}

// Pairs the call with the short put of the same expiry whose strike is nearest, and charges only
// the higher of the two requirements for each pair. With 3 calls at 128000 and 2 puts at 110000 it
// charges 2 * 128000 and leaves one call short.
bool ChargeStraddle(Legs& legs, ZMarginLeg& call, ZStockMargin& record, int extra)
{
    ZMarginLeg* put = nullptr;
    for (ZMarginLeg& leg : legs)
        if (!leg.isCall && leg.contracts < 0 && leg.expiry == call.expiry &&
            (!put || std::abs(std::int64_t(leg.strike) - call.strike) < std::abs(std::int64_t(put->strike) - call.strike)))
            put = &leg;
    if (!put)
        return false;
    const std::int64_t higher = std::max(Surcharged(BaseRequirement(call, record), extra),
                                         Surcharged(BaseRequirement(*put, record), extra));
    const std::int32_t n = std::min(-call.contracts, -put->contracts);
    record.margin = AddSaturated(record.margin, MulSaturated(n, higher));
    // Charged contracts leave both legs, so the final loop of ComputeStockMargin does not charge
    // them again.
    call.contracts += n;
    put->contracts += n;
    return true;
}

} // namespace

// Uses up the legs and shares of the record while adding to its margin, so a caller that needs the
// holdings afterwards must copy them first.
void ZPortfolio::ComputeStockMargin(ZStockMargin* record) const
{
    const ZMarginSettings settings = document ? document->marginSettings : ZMarginSettings{};
    Legs& legs = record->legs;
    // After each success the loop starts over, because the latest short leg may now be another
    // one. The order matters: shares and long options cover without cost, so they go before the
    // straddle, which adds margin.
    for (;;) {
        if (std::none_of(legs.begin(), legs.end(), [](const ZMarginLeg& leg) { return leg.contracts < 0; }))
            return;
        if (CoverCallsByShares(legs, record->shares))
            continue;
        if (settings.longCover && CoverPutByLongPut(legs))
            continue;
        if (settings.longCover || settings.straddle) {
            if (ZMarginLeg* call = LatestShort(legs, true)) {
                if (settings.longCover && CoverCallByLongCall(legs, *call))
                    continue;
                if (settings.straddle && ChargeStraddle(legs, *call, *record, settings.extra))
                    continue;
            }
        }
        break;
    }
    // Whatever is still short was neither covered nor paired and pays its full requirement. The
    // surcharge is taken over the whole leg and rounded once, whereas a straddle rounds it per
    // contract.
    for (ZMarginLeg& leg : legs) {
        if (leg.contracts >= 0)
            continue;
        const std::int64_t requirement = MulSaturated(-std::int64_t(leg.contracts), BaseRequirement(leg, *record));
        record->margin = AddSaturated(record->margin, Surcharged(requirement, settings.extra));
        leg.contracts = 0;
    }
}

void ZPortfolio::BuildStockMargin(ZStock* stock, ZDate date, ZStockMargin* record)
{
    // CalculateMargin reuses one record for all stocks, so the legs and margin of the previous
    // stock must go first.
    record->Reset();
    ZDate closeDate = date;
    record->underlying = stock->prices->GetValueAtOrBefore(closeDate);
    record->marginPercent = stock->marginPercent;
    ZListIter<ZTransaction> it(positions.get());
    for (const ZTransaction* p = it.First(); p; p = it.Next()) {
        if (p->stock != stock->name)
            continue;
        if (p->action == kBuyStock) {
            record->shares = p->amount;
        } else if (p->action == kOpenBuy || p->action == kOpenSell) {
            // Long legs get a positive count and short legs a negative one, which all the covering
            // steps rely on.
            record->legs.push_back({p->action == kOpenBuy ? p->amount : -p->amount, p->strike,
                                    OptionPriceOf(stock, *p, date), p->isCall != 0, p->expiry});
        }
    }
}

int ZPortfolio::CalculateMargin(ZDate date)
{
    // Most days hold no option position at all: nothing to compute.
    bool anyOption = false;
    ZListIter<ZTransaction> it(positions.get());
    for (const ZTransaction* p = it.First(); p && !anyOption; p = it.Next())
        anyOption = p->action == kOpenBuy || p->action == kOpenSell;
    if (!anyOption)
        return 0;

    // Only stocks with option positions can require margin; the valuation
    // already reports a stock that the document lacks.
    m_marginNames.clear();
    // Each name is taken once, because BuildStockMargin collects all series of a stock and a
    // second pass would count its margin double. The pointers refer to strings inside the
    // positions, so the positions must not change while the list is in use.
    for (const ZTransaction* p = it.First(); p; p = it.Next())
        if ((p->action == kOpenBuy || p->action == kOpenSell) && std::none_of(m_marginNames.begin(), m_marginNames.end(),
                         [p](const std::string* name) { return *name == p->stock; }))
            m_marginNames.push_back(&p->stock);

    std::int64_t total = 0;
    for (const std::string* name : m_marginNames) {
        // An unknown stock is reported and left out; the others still count.
        ZStock* stock = FindStockReported(*name);
        if (!stock)
            continue;
        BuildStockMargin(stock, date, &m_marginRecord);
        ComputeStockMargin(&m_marginRecord);
        total = AddSaturated(total, m_marginRecord.margin);
    }
    // The minimum is added once to a total that is not 0, not once per stock: 256000 with a
    // minimum of 50000 gives 306000.
    if (total != 0 && document)
        total = AddSaturated(total, document->marginSettings.min);
    return ClampCents(total);
}

// Computes the stock's margin with and without the transaction and returns the difference,
// negative when margin is released. The positions must not yet include the transaction. The
// minimum that CalculateMargin adds is not part of the result.
int ZPortfolio::GetMarginChange(const ZTransaction* t)
{
    if (t->action >= kDividend || t->action < kBuyStock)
        return 0;
    // Shares alone require no margin: a share trade changes the margin only
    // where the stock has option positions for the shares to cover. Without
    // them its stock need not be looked up (a missing one is reported when
    // the day's positions are valued).
    if (t->action == kBuyStock || t->action == kSellStock) {
        bool options = false;
        ZListIter<ZTransaction> it(positions.get());
        for (const ZTransaction* p = it.First(); p && !options; p = it.Next())
            options = (p->action == kOpenBuy || p->action == kOpenSell) && p->stock == t->stock;
        if (!options)
            return 0;
    }
    ZStock* stock = FindStockReported(t->stock);
    if (!stock)
        return 0;
    ZStockMargin record;
    BuildStockMargin(stock, t->date, &record);
    // Copied before the computation, which would otherwise leave the second one without legs and
    // shares.
    ZStockMargin after = record;
    ComputeStockMargin(&record);
    const std::int64_t before = record.margin;
    // These actions add shares or raise a contract count, so they have nothing to release when no
    // margin was needed.
    if (before == 0 && (t->action == kBuyStock || t->action == kOpenBuy || t->action == kCloseBuy))
        return 0;

    // The legs belong to one stock already, so expiry, strike and kind are enough to identify a
    // series.
    const auto sameSeries = [t](const ZMarginLeg& leg) {
        return leg.expiry == t->expiry && leg.strike == t->strike && (leg.isCall != 0) == (t->isCall != 0);
    };
    const auto leg = std::find_if(after.legs.begin(), after.legs.end(), sameSeries);
    switch (t->action) {
    case kBuyStock: after.shares = ClampCents(std::int64_t(after.shares) + t->amount); break;
    case kSellStock: after.shares = ClampCents(std::int64_t(after.shares) - t->amount); break;
    case kOpenBuy:
    case kOpenSell: {
        // Opening more of a held series changes its count; a new series gets its own leg, priced
        // on the transaction's date.
        const std::int32_t change = t->action == kOpenBuy ? t->amount : -t->amount;
        if (leg != after.legs.end())
            leg->contracts = ClampCents(std::int64_t(leg->contracts) + change);
        else
            after.legs.push_back({change, t->strike, OptionPriceOf(stock, *t, t->date), t->isCall != 0, t->expiry});
        break;
    }
    // Buying back raises a short count towards 0, for example from -5 to -3 for 2 contracts; the
    // closing sale below lowers a long count likewise. Without a matching leg nothing changes.
    case kCloseBuy:
        if (leg != after.legs.end())
            leg->contracts = ClampCents(std::int64_t(leg->contracts) + t->amount);
        break;
    case kCloseSell:
        if (leg != after.legs.end())
            leg->contracts = ClampCents(std::int64_t(leg->contracts) - t->amount);
        break;
    // Clears the whole series, whatever amount the transaction holds.
    case kExpiration:
        if (leg != after.legs.end())
            leg->contracts = 0;
        break;
    }
    ComputeStockMargin(&after);
    return ClampCents(SubSaturated(after.margin, before));
}
