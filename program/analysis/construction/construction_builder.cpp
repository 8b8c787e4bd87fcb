/*
 * Turns a construction's name into transactions on the current stock. BuildConstruction first
 * checks the stock and looks up the legs, then works out expiries and strikes, and only after that
 * replaces the old construction. Each leg is priced and booked into the new portfolio, and the
 * cost is read from its cash at the end. The stock must already be bound, which CheckStock of the
 * construction does.
 */
#include "construction_builder.h"

#include "construction.h"
#include "construction_legs.h"
#include "construction_text.h"
#include "message_box.h"
#include "portfolio.h"
#include "quorin_doc.h"
#include "stock.h"
#include "strings_construction.h"

#include <string>

namespace {

// Inclusive: a close exactly this many days old still passes.
constexpr int kMaxCloseAgeDays = 10;

bool IsQuarterMonth(int month)
{
    return month == 1 || month == 4 || month == 7 || month == 10;
}

ZDate FirstDayOf(ZDate month)
{
    return ZDate().Set(month.Year(), month.Month(), 1, false);
}

// The checks of a stock before options are built on it; a message and false when refused.
bool MayBuildOn(const ZStock& stock, std::string_view name, ZDate today)
{
    // Shares alone need no options, strike step or recent close, so this test has to come first.
    if (name == kSharesOnly)
        return true;
    if (stock.hasOptions == 0) {
        Alert("%s", ConstructionText(res_ids::IDS_CN_SELECT_OPTION_STOCK).c_str());
        return false;
    }
    // Passed as the latest day allowed and moved back to the day of the close found, which the age
    // check then reads.
    ZDate lastClose = today;
    if (stock.prices->GetValueAtOrBefore(lastClose) < 0 ||
        int(lastClose.GetDayNumber()) < int(today.GetDayNumber()) - kMaxCloseAgeDays) {
        Alert("%s", ConstructionText(res_ids::IDS_CN_SELECT_RECENT_STOCK).c_str());
        return false;
    }
    // Rounding to a strike needs a step: a stock without one is refused
    // rather than dividing by zero.
    if (name != kPortfolioEntry && stock.strikeStep <= 0) {
        Alert("%s", ConstructionText(res_ids::IDS_CN_NO_STRIKE_STEP, {stock.name}).c_str());
        return false;
    }
    return true;
}

// "call 2.50" for a leg left out.
std::string LegText(const ZConstructionLeg& leg, int strike)
{
    // The sign is printed apart from the digits: -50 has a whole part of 0, which would lose it.
    // The result is "-0.50".
    const int whole = std::abs(strike) / 100;
    const int cents = std::abs(strike) % 100;
    char amount[32];
    std::snprintf(amount, sizeof amount, "%s%d.%02d", strike < 0 ? "-" : "", whole, cents);
    return std::string(leg.isCall ? "call " : "put ") + amount;
}

}  // namespace

ZDate FirstExpiry(ZDate today)
{
    // Three months on, then forward to a quarter month: 15 August passes November and ends at 1
    // January.
    ZDate month = today;
    for (int i = 0; i < 3; ++i)
        month.NextMonth();
    while (!IsQuarterMonth(month.Month()))
        month.NextMonth();
    return FirstDayOf(month);
}

int AtTheMoneyStrike(int underlying, int step)
{
    // Integer division rounds down, so step must be above 0. For 2630 with step 250 that is 2500;
    // 2750 is 120 away against 130, so it wins. At 2625 both are 125 away and the strict
    // comparison keeps 2500.
    int strike = underlying / step * step;
    if (strike + step - underlying < underlying - strike)
        strike += step;
    return strike;
}

ZBuildOutcome BuildConstruction(ZConstruction& construction, std::string_view name)
{
    const ZDate today = ZCalendar::Today();
    ZStock* stock = construction.Stock();
    if (!stock) {
        Alert("%s", ConstructionText(res_ids::IDS_CN_SELECT_STOCK_FIRST).c_str());
        return ZBuildOutcome::Refused;
    }
    if (!MayBuildOn(*stock, name, today))
        return ZBuildOutcome::Refused;
    if (name == kPortfolioEntry)
        return ZBuildOutcome::ByHand;
    // Looked up before StartNew, so that an unknown name leaves the existing construction in
    // place.
    const std::optional<std::vector<ZConstructionLeg>> legs = ConstructionLegs(name);
    if (!legs)
        return ZBuildOutcome::UnknownName;

    ZBuildPlan plan{};
    plan.nearExpiry = FirstExpiry(today);
    plan.farExpiry = plan.nearExpiry;
    for (int i = 0; i < 3; ++i)
        plan.farExpiry.NextMonth();
    plan.underlying = construction.GetPriceAt(0, today);
    plan.strikeStep = stock->strikeStep;
    // A step of 0 gets this far only for shares alone, whose legs use no strike; the check keeps
    // it out of the division.
    plan.atTheMoney = plan.strikeStep > 0 ? AtTheMoneyStrike(plan.underlying, plan.strikeStep) : 0;
    const double volatility = stock->GetImpliedVolatility(today.GetDayNumber());
    CQuorinDoc* document = construction.Document();

    // From here on the old construction is gone, and no later step refuses.
    ZPortfolio& portfolio = construction.StartNew(today);
    std::string skipped;
    for (const ZConstructionLeg& leg : *legs) {
        if (leg.kind == ZLegKind::Shares) {
            portfolio.AddTransaction(
                new ZTransaction(today, kBuyStock, leg.amount, 0, stock, 0, ZDate(), 0, construction.CurrentPrice()));
            continue;
        }
        // strikeSteps is signed: from 2750 with step 250, one step up is 3000 and one down is
        // 2500.
        const int strike = plan.atTheMoney + leg.strikeSteps * plan.strikeStep;
        // Near a price of 0 the lower strikes would be 0 or less: no option has them.
        if (strike <= 0) {
            skipped += (skipped.empty() ? "" : ", ") + LegText(leg, strike);
            continue;
        }
        const ZDate expiry = leg.farExpiry ? plan.farExpiry : plan.nearExpiry;
        const ZOptionSeries series(expiry, strike);
        // All option legs share one price and today's implied volatility; only expiry, strike and
        // type differ.
        const int price = document->OptionValue(plan.underlying, &series, today, volatility, leg.isCall ? 1 : 0,
                                                stock->dividends.get());
        portfolio.AddTransaction(new ZTransaction(today, leg.kind == ZLegKind::Buy ? kOpenBuy : kOpenSell,
                                                  leg.amount, 0, stock, leg.isCall ? 1 : 0, expiry, strike, price));
    }
    // Has to follow the last leg, as the cost is taken from the cash after every booking up to
    // today.
    construction.SetCostFromCash(today);
    // A construction with legs left out still counts as built; the message names them.
    if (!skipped.empty())
        Alert("%s", ConstructionText(res_ids::IDS_CN_LEGS_SKIPPED, {skipped}).c_str());
    return ZBuildOutcome::Built;
}
