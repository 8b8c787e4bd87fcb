// The measures that rank a portfolio: "Performance", "Rendement/Risico" and
// "Gelijkmatigheid".
#include "measure_walk.h"
#include "portfolio.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// The evaluated days by day number: the trading days after first up to
// until, and, like a step of the date, none past today when first is not.
// False when there are none.
bool EvaluatedDays(ZDate first, ZDate until, unsigned* from, unsigned* last)
{
    if (first.Day() == 0 || first.Month() == 0)
        return false;
    const ZDate today = ZCalendar::Today();
    const unsigned firstDay = first.GetDayNumber();
    // A date before the calendar's first day steps onto day 0.
    *from = *ZCalendar::GetDate(static_cast<int>(firstDay)) == first ? firstDay + 1 : 0;
    *last = until.GetDayNumber();
    if (!(today < first))
        *last = std::min(*last, unsigned(today.GetDayNumber()));
    const std::size_t dayCount = ZCalendar::TradingDayFlags().size();
    if (dayCount == 0)
        return false;
    *last = std::min(*last, unsigned(dayCount - 1));
    return *from <= *last;
}

// The values of a series by day number, 0 for none; its window is read
// straight, held in registers over a walk.
class DayValues {
public:
    explicit DayValues(const ZDaySeries& series)
        : m_values(series.IsEmpty() ? nullptr : series.ValuesFrom(series.GetFirstDay())),
          m_firstDay(series.GetFirstDay()), m_count(static_cast<unsigned>(series.GetDayCount()))
    {
    }
    int operator()(unsigned day) const
    {
        const unsigned offset = day - m_firstDay;
        const int value = offset < m_count ? m_values[offset] : ZDaySeries::kNoValue;
        return value == ZDaySeries::kNoValue ? 0 : value;
    }

private:
    const std::int32_t* m_values;
    unsigned m_firstDay;
    unsigned m_count;
};

// What the measures read of a day: the value of the positions, the cash and
// the invested capital.
struct DayTotals {
    std::int64_t value;
    std::int64_t cash;
    std::int64_t invested;
};

// Visits the trading days from..last in order with their totals: a stretch
// that a deferred share run holds straight from the run's closes, the other
// days from the day series; a run without shares, whose totals stand still,
// at once through visitFlat(firstDay, lastDay, totals). Stops when a visit
// returns false.
template <class Visit, class VisitFlat>
void ForEachValuedDay(unsigned from, unsigned last, const ZDaySeries& values, const ZDaySeries& cash,
                      const ZDaySeries& invested, const std::vector<ZShareRun>& runs, Visit visit,
                      VisitFlat visitFlat)
{
    const std::uint8_t* const trading = ZCalendar::TradingDayFlags().data();
    const DayValues valueOn(values), cashOn(cash), investedOn(invested);
    auto run = runs.begin();
    for (unsigned day = from; day <= last;) {
        while (run != runs.end() && run->lastDay < day)
            ++run;
        // A later run that starts on the day holds it.
        while (run != runs.end() && run + 1 != runs.end() && run[1].firstDay <= day)
            ++run;
        const bool inRun = run != runs.end() && run->firstDay <= day;
        const unsigned nextRun = inRun ? (run + 1 != runs.end() ? run[1].firstDay : UINT_MAX)
                                       : (run != runs.end() ? run->firstDay : UINT_MAX);
        const unsigned end = std::min({last, inRun ? run->lastDay : UINT_MAX, nextRun - 1});
        if (!inRun) {
            for (; day <= end; ++day)
                if (trading[day] && !visit(day, DayTotals{valueOn(day), cashOn(day), investedOn(day)}))
                    return;
        } else if (!run->closes) {
            if (!visitFlat(day, end, DayTotals{0, run->cash, run->invested}))
                return;
            day = end + 1;
        } else {
            for (; day <= end; ++day)
                if (trading[day] && !visit(day, DayTotals{run->ValueOn(day), run->cash, run->invested}))
                    return;
        }
    }
}

} // namespace

int ZPortfolio::Evaluate(ZDate until, int criterion, short stopOnLoss)
{
    if (criterion < kPerformance || criterion > kEvenness)
        return 0;
    if (computedUntil < until)
        CalculateUntil(until);
    if (firstDate.IsNull())
        return 0;
    unsigned from = 0, last = 0;
    if (!EvaluatedDays(firstDate, until, &from, &last))
        return 0;
    const std::span<const std::uint8_t> trading = ZCalendar::TradingDayFlags();
    const auto forEachDay = [&](auto visit, auto visitFlat) {
        ForEachValuedDay(from, last, *positionValue, *cash, *invested, m_deferredRuns.Runs(), visit, visitFlat);
    };

    if (criterion == kPerformance) {
        ZPerformanceWalk walk;
        std::int64_t best = 0;
        bool stopped = false;
        // Stopped when the profit falls more than half the invested capital below its best.
        const auto stops = [&](const DayTotals& totals, std::int64_t profit) {
            best = std::max(best, profit);
            stopped = profit < best - totals.invested / 2;
            return stopped;
        };
        forEachDay(
            [&](unsigned, const DayTotals& totals) {
                const std::int64_t p = totals.value + totals.cash - totals.invested;
                if (stopOnLoss && stops(totals, p))
                    return false;
                walk.Add(p);
                return true;
            },
            [&](unsigned firstDay, unsigned lastDay, const DayTotals& totals) {
                // The same profit every day: the first day decides the stop.
                const std::int64_t p = totals.cash - totals.invested;
                if (stopOnLoss && TradingDaysBetween(firstDay, lastDay, trading) > 0 && stops(totals, p))
                    return false;
                walk.AddRun(p, firstDay, lastDay, trading);
                return true;
            });
        return stopped ? -999 : walk.Value();
    }

    if (criterion == kReturnRisk) {
        ZReturnRiskWalk walk(m_drawdowns);
        forEachDay(
            [&](unsigned, const DayTotals& totals) {
                walk.Add(totals.cash + totals.value, totals.invested);
                return true;
            },
            [&](unsigned firstDay, unsigned lastDay, const DayTotals& totals) {
                walk.AddRun(totals.cash, totals.invested, firstDay, lastDay, trading);
                return true;
            });
        return walk.Value();
    }

    ZEvennessWalk walk;
    forEachDay(
        [&](unsigned day, const DayTotals& totals) {
            walk.Add(day, totals.value + totals.cash - totals.invested);
            return true;
        },
        [&](unsigned firstDay, unsigned lastDay, const DayTotals& totals) {
            walk.AddRun(totals.cash - totals.invested, firstDay, lastDay, trading);
            return true;
        });
    return walk.Value();
}
