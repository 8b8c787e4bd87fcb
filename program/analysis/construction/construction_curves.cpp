/*
 * Turns a construction into lines of points, one for each shown scenario, plus the x span that the
 * points cover together. ComputeCurves empties the result, prepares one ZPositionValuer from the
 * portfolio and hands both to the sampler for the current axis mode. On the price axis a scenario
 * keeps its date while the price varies; on the date axis price and volatility follow the
 * scenario's path. Results are whole cents until they are divided by 100 for a point.
 */
#include "construction_curves.h"

#include "portfolio.h"
#include "quorin_doc.h"
#include "stock.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kPriceAxisSteps = 1000;
constexpr double kSmallestPriceStep = 0.1;

// The cast cuts toward zero, so adding a half rounds to the nearest cent only for amounts of zero
// or more: 1840.5 becomes 1841.
std::int64_t Rounded(double cents)
{
    return static_cast<std::int64_t>(cents + 0.5);
}

void Widen(ZConstructionCurves& curves, double x)
{
    // The first point sets both ends, otherwise the initial zeros would stretch the span to 0.
    if (!curves.hasPoints) {
        curves.hasPoints = true;
        curves.xmin = curves.xmax = x;
        return;
    }
    curves.xmin = std::min(curves.xmin, x);
    curves.xmax = std::max(curves.xmax, x);
}

void PriceAxisCurves(const ZConstruction& construction, const ZPositionValuer& valuer, ZConstructionCurves& curves)
{
    const ZPriceRange range = construction.GetPriceRange();
    const double step = std::max((range.high - range.low) / kPriceAxisSteps, kSmallestPriceStep);
    // Counted, not summed, so that the last point is not lost to rounding.
    const int count = static_cast<int>(std::floor((range.high - range.low) / step + 1e-9)) + 1;
    const double volatility = construction.TodayVolatility();
    for (int i = 0; i < ZConstruction::kScenarioCount; ++i) {
        if (!construction.IsShown(i))
            continue;
        const ZDate date = construction.ValuationDate(i);
        std::vector<ZCurvePoint>& line = curves.lines[static_cast<std::size_t>(i)];
        line.reserve(static_cast<std::size_t>(count));
        for (int k = 0; k < count; ++k) {
            const double x = range.low + k * step;
            // Options need a whole cent, shares do not: at x = 100.1234 the shares are valued at
            // 10012.34 cents and the options at 10012.
            const double cents = 100 * x;
            const std::int64_t value = valuer.Value(cents, static_cast<int>(Rounded(cents)), date, volatility);
            line.push_back({x, value / 100.0});
            Widen(curves, x);
        }
    }
}

void DateAxisCurves(const ZConstruction& construction, const ZPositionValuer& valuer, ZConstructionCurves& curves)
{
    const ZDate start = ZCalendar::Today();
    const ZDate end = construction.GetEndDate();
    for (int i = 0; i < ZConstruction::kScenarioCount; ++i) {
        if (!construction.IsShown(i))
            continue;
        std::vector<ZCurvePoint>& line = curves.lines[static_cast<std::size_t>(i)];
        // The end date itself gets no point, and a line stays empty when the end is not after
        // today.
        for (ZDate d = start; d < end; d.AddDay()) {
            const int price = construction.GetPriceAt(i, d);
            const double volatility = construction.GetVolatilityAt(i, d);
            const double x = d.GetDayNumber();
            line.push_back({x, valuer.Value(price, price, d, volatility) / 100.0});
            Widen(curves, x);
        }
    }
}

}  // namespace

// Copies what it needs of the positions but keeps plain pointers to the document and the
// dividends, so it must not outlive those two.
ZPositionValuer::ZPositionValuer(const ZConstruction& construction)
    : m_document(construction.Document()),
      m_dividends(construction.Stock() ? construction.Stock()->dividends.get() : nullptr),
      m_cost(construction.Cost())
{
    const ZPortfolio* portfolio = construction.Portfolio();
    if (!portfolio)
        return;
    ZListIter<ZTransaction> it(portfolio->positions.get());
    for (const ZTransaction* position = it.First(); position; position = it.Next()) {
        // Other actions add nothing. Options are left out without a document, because Value prices
        // them through it.
        if (position->action == kBuyStock) {
            m_shares.push_back({position->amount, position->fraction});
        } else if ((position->action == kOpenBuy || position->action == kOpenSell) && m_document) {
            m_options.push_back({ZOptionSeries(position->expiry, position->strike), position->isCall,
                                 position->action == kOpenBuy ? 1 : -1, std::int64_t(position->amount) * 100});
        }
    }
}

std::int64_t ZPositionValuer::Value(double shareCents, int optionCents, const ZDate& date, double volatility) const
{
    // The cost is negative after a purchase: 5 shares bought at 1000 start at -5000 less fees, so
    // at 1100 the result is 500 less fees.
    std::int64_t value = m_cost;
    for (const Shares& shares : m_shares)
        value += Rounded(shares.amount * shareCents) +
                 (shares.fraction ? Rounded(shareCents * shares.fraction / ZTransaction::kFractionUnit) : 0);
    for (const Option& option : m_options)
        value += option.sign * option.units *
                 m_document->OptionValue(optionCents, &option.series, date, volatility, option.isCall, m_dividends);
    return value;
}

void ComputeCurves(const ZConstruction& construction, ZConstructionCurves& curves)
{
    // Emptied before the portfolio is checked, so that a construction without one does not keep
    // its previous curves.
    for (std::vector<ZCurvePoint>& line : curves.lines)
        line.clear();
    curves.hasPoints = false;
    curves.xmin = curves.xmax = 0;
    if (!construction.Portfolio())
        return;
    const ZPositionValuer valuer(construction);
    if (construction.AxisMode() == ZConstruction::kPriceAxis)
        PriceAxisCurves(construction, valuer, curves);
    else
        DateAxisCurves(construction, valuer, curves);
}
