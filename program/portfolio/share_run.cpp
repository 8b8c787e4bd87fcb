#include "share_run.h"

namespace {

// The trading days of a run get the value; the others keep theirs. Written
// for the vectoriser: a run of a back-test is thousands of days long.
void FillTradingDays(std::int32_t* __restrict out, const std::uint8_t* __restrict trading, std::size_t count,
                     std::int32_t value)
{
    for (std::size_t at = 0; at < count; ++at)
        out[at] = trading[at] ? value : out[at];
}

// The value of `amount` whole shares on each trading day with a close, held
// to 32 bits of cents, 0 on one without; true when a trading day lacks a
// close, which the caller then values at the close before it.
bool FillShareValues(std::int32_t* __restrict values, const std::int32_t* __restrict closes,
                     const std::uint8_t* __restrict trading, std::size_t count, std::int64_t amount)
{
    // In doubles, which the vectoriser multiplies: a product within 32 bits
    // is exact, and one beyond rounds to no less than the bound it is held to.
    const double shares = double(amount);
    std::uint8_t missing = 0;
    for (std::size_t at = 0; at < count; ++at) {
        const std::int32_t close = closes[at];
        const double product = std::min(shares * close, double(INT32_MAX));
        const std::int32_t value = close > 0 ? std::int32_t(product) : 0;
        values[at] = trading[at] ? value : values[at];
        missing |= std::uint8_t(trading[at] & std::uint8_t(close < 0));
    }
    return missing != 0;
}

} // namespace

void ZShareRun::WriteTo(ZDaySeries& values, ZDaySeries& costs, ZDaySeries& cashes, ZDaySeries& investeds,
                        ZDaySeries& margins) const
{
    const std::uint8_t* const trading = ZCalendar::TradingDayFlags().data() + firstDay;
    const std::size_t count = lastDay - firstDay + 1;
    if (!values.Covers(firstDay, lastDay) || !costs.Covers(firstDay, lastDay) || !cashes.Covers(firstDay, lastDay) ||
        !investeds.Covers(firstDay, lastDay) || !margins.Covers(firstDay, lastDay)) {
        // Outside the windows the series were opened over: day by day, the windows growing.
        for (unsigned day = firstDay; day <= lastDay; ++day) {
            if (!trading[day - firstDay])
                continue;
            values.SetValue(day, ValueOn(day));
            costs.SetValue(day, cost);
            cashes.SetValue(day, cash);
            investeds.SetValue(day, invested);
            margins.SetValue(day, 0);
        }
        return;
    }
    std::int32_t* const dayValues = values.ValuesFrom(firstDay);
    if (!closes) {
        FillTradingDays(dayValues, trading, count, 0);
    } else if (FillShareValues(dayValues, closes->ValuesFrom(firstDay), trading, count, shares)) {
        for (std::size_t at = 0; at < count; ++at)
            if (trading[at] && closes->GetValue(firstDay + unsigned(at)) < 0)
                dayValues[at] = ValueOn(firstDay + unsigned(at));
    }
    FillTradingDays(costs.ValuesFrom(firstDay), trading, count, cost);
    FillTradingDays(cashes.ValuesFrom(firstDay), trading, count, cash);
    FillTradingDays(investeds.ValuesFrom(firstDay), trading, count, invested);
    FillTradingDays(margins.ValuesFrom(firstDay), trading, count, 0);
}

bool ZDeferredRuns::AnyCoversSlow(unsigned firstDay, unsigned lastDay) const
{
    // The runs follow one another, so only those ending on or after firstDay
    // can cover a day; the days asked are mostly past all but the last few.
    for (auto run = m_runs.rbegin(); run != m_runs.rend() && run->lastDay >= firstDay; ++run)
        if (run->firstDay <= lastDay)
            return true;
    return false;
}

void ZDeferredRuns::Add(const ZShareRun& run)
{
    if (!m_runs.empty()) {
        ZShareRun& last = m_runs.back();
        if (run.firstDay <= last.lastDay + 1 && last.firstDay <= run.firstDay && last.HoldsAs(run)) {
            last.lastDay = std::max(last.lastDay, run.lastDay);
            return;
        }
    }
    m_runs.push_back(run);
}

bool ZDeferredRuns::GiveUpDay(unsigned day)
{
    while (!m_runs.empty() && m_runs.back().lastDay >= day) {
        ZShareRun& last = m_runs.back();
        // A transaction inside a run: rare, as a back-test trades in date order.
        if (last.lastDay > day)
            return false;
        if (last.firstDay == day)
            m_runs.pop_back();
        else
            last.lastDay = day - 1;
    }
    return true;
}
