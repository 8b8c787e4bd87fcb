/*
 * Simulates a rotation over a group of stocks: on each selection date it ranks them, turns part of
 * the capital into target holdings and trades towards those. Run resolves the names, creates the
 * engine, deposits the start capital and then loops over the dates. The steps hand their results
 * on through m_ranking and m_buyList, so ranking, buy list and rebalancing must keep that order.
 * Evaluate reads the engine that the last Run left behind.
 */
#include "dogs_dow.h"

#include "quorin_doc.h"
#include "stock.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace {

constexpr int kLastDayOfMonth = 28;
constexpr int kMinimumStart = 5;
constexpr int kMaximumMinPercent = 100;
constexpr int kCloseLookBack = 4;
constexpr double kInvestedShare = 0.95;

// Monday 0 .. Sunday 6.
int WeekdayOf(ZDate date)
{
    using namespace std::chrono;
    const sys_days days{year{date.Year()} / month{unsigned(date.Month())} / day{unsigned(date.Day())}};
    // c_encoding counts from Sunday 0, so adding 6 modulo 7 turns Monday 1 into 0 and Sunday 0
    // into 6.
    return int((weekday{days}.c_encoding() + 6) % 7);
}

ZDate MonthsLater(ZDate date, int months, int dayOfMonth)
{
    int month = date.Month() + months;
    int year = date.Year();
    while (month > 12) {
        month -= 12;
        ++year;
    }
    return ZDate().Set(year, month, dayOfMonth, false);
}

}  // namespace

// Returns the first rule broken, in the order of the checks. The last rank has no upper limit here
// because BuildBuyList fits the range to the stocks that were ranked.
ZDogsDowRefusal CheckSettings(const ZDogsDowSettings& s)
{
    const bool monthly = s.period == ZDogsDowSettings::kMonth || s.period == ZDogsDowSettings::kQuarter ||
                         s.period == ZDogsDowSettings::kYear;
    if (monthly && (s.value < 1 || s.value > kLastDayOfMonth))
        return ZDogsDowRefusal::kDayOfMonth;
    if (s.period == ZDogsDowSettings::kDays && s.value < 1)
        return ZDogsDowRefusal::kDays;
    if (s.first > s.last)
        return ZDogsDowRefusal::kFirstAfterLast;
    if (s.first < 1)
        return ZDogsDowRefusal::kFirstBelowOne;
    if (s.start < kMinimumStart)
        return ZDogsDowRefusal::kStartTooSmall;
    // A negative minimum would trade positions that already match their target.
    if (s.minPercent < 0 || s.minPercent > kMaximumMinPercent)
        return ZDogsDowRefusal::kMinOutOfRange;
    return ZDogsDowRefusal::kNone;
}

ZDogsDowModel::ZDogsDowModel(CQuorinDoc* document, std::vector<std::string> names)
    : m_document(document), m_names(std::move(names))
{
}

void ZDogsDowModel::ResolveStocks()
{
    m_stocks.clear();
    for (const std::string& name : m_names)
        if (ZStock* stock = m_document ? m_document->FindStock(name) : nullptr)
            m_stocks.push_back(stock);
}

ZStock* ZDogsDowModel::StockNamed(const std::string& name) const
{
    for (ZStock* stock : m_stocks)
        if (stock->name == name)
            return stock;
    return nullptr;
}

ZDate ZDogsDowModel::FindStartDate() const
{
    unsigned first = UINT_MAX;
    for (const ZStock* stock : m_stocks) {
        const bool empty = !stock->prices || stock->prices->IsEmpty();
        first = std::min(first, empty ? 0u : stock->prices->GetFirstDay());
    }
    return *ZCalendar::GetDate(first == UINT_MAX ? 0 : int(first));
}

// Returns a date strictly after current, or the 0xffff date, so the loop in Run moves forward each
// round. A point of the optimiser overrides the period of the settings.
ZDate ZDogsDowModel::NextSelectionDate(ZDate current) const
{
    ZDate next = current;
    if (m_point) {
        for (int i = 0; i < m_point->days; ++i)
            next.AddDay();
    } else {
        switch (m_settings.period) {
        case ZDogsDowSettings::kWeek:
            next.AddDay();
            for (int i = 0; i < 6 && WeekdayOf(next) != m_settings.weekday; ++i)
                next.AddDay();
            break;
        // The day comes from the settings, not from current: when a Saturday the 3rd has moved the
        // selection to the 5th, the next month aims for the 3rd again.
        case ZDogsDowSettings::kMonth: next = MonthsLater(current, 1, m_settings.value); break;
        case ZDogsDowSettings::kQuarter: next = MonthsLater(current, 3, m_settings.value); break;
        case ZDogsDowSettings::kYear: next = MonthsLater(current, 12, m_settings.value); break;
        default:
            for (int i = 0; i < std::max(1, m_settings.value); ++i)
                next.AddDay();
            break;
        }
    }
    while (!next.IsTradingDay() && next.NextDay() == 0) {
    }
    // A date that could not move (the calendar's end) ends the run.
    return current < next ? next : ZDate::FromBits(0xffff);
}

void ZDogsDowModel::RankStocks(ZDate previous, ZDate current)
{
    m_ranking.clear();
    for (ZStock* stock : m_stocks) {
        ZDate before = previous;
        const int p0 = stock->prices->GetValueAtOrBefore(before);
        if (p0 <= 0)
            continue;
        int p1 = -1;
        const unsigned day = current.GetDayNumber();
        // Tries current and up to four days before it. The test against day keeps the unsigned
        // subtraction from wrapping below day 0. A close of 0 ends the search, and the stock is
        // then skipped.
        for (int back = 0; back <= kCloseLookBack && p1 < 0 && unsigned(back) <= day; ++back)
            p1 = stock->prices->GetValue(day - unsigned(back));
        if (p1 <= 0)
            continue;
        const double ratio = double(p1) / double(p0);
        // The strict comparison puts a stock behind those with an equal ratio: a new 1.1 goes
        // after 1.2 and 1.1, so equal rises keep the order of m_stocks.
        const auto at = std::find_if(m_ranking.begin(), m_ranking.end(),
                                     [ratio](const Ranked& r) { return r.ratio < ratio; });
        m_ranking.insert(at, Ranked{stock, ratio});
    }
}

void ZDogsDowModel::BuildBuyList(ZDate current)
{
    m_buyList.clear();
    const double capital = double(m_engine->GetCash(current)) + m_engine->GetPositionValue(current);
    const std::int64_t budget = static_cast<std::int64_t>(capital * kInvestedShare);
    int lo = m_point ? m_point->first : m_settings.first - 1;
    int hi = m_point ? m_point->last : m_settings.last - 1;
    const int count = static_cast<int>(m_ranking.size());
    // A range past the last ranked stock slides down with its width kept, but not below 0: with
    // six stocks, 3 to 7 becomes 1 to 5. An empty ranking makes hi -1 and k 0, so nothing is
    // bought.
    if (hi >= count) {
        const int width = hi - lo;
        hi = count - 1;
        lo = std::max(0, hi - width);
    }
    lo = std::max(lo, 0);
    const int k = hi - lo + 1;
    if (k <= 0 || budget <= 0)
        return;
    // Capital of 1,000,000 cents gives a budget of 950,000, and two ranks get 475,000 each, which
    // buys 395 shares at 1200. A rank that buys nothing doesn't pass its part on to the others.
    const std::int64_t per = budget / k;
    for (int rank = lo; rank <= hi; ++rank) {
        ZStock* stock = m_ranking[std::size_t(rank)].stock;
        ZDate at = current;
        const int price = stock->prices->GetValueAtOrBefore(at);
        if (price <= 0)
            continue;
        const std::int64_t quantity = std::min<std::int64_t>(per / price, ZPortfolio::kMaxShares);
        if (quantity == 0)
            continue;
        m_buyList.emplace_back(current, kBuyStock, int(quantity), stock, 0, ZDate(), 0, price);
    }
    std::stable_sort(m_buyList.begin(), m_buyList.end(),
                     [](const ZTransaction& a, const ZTransaction& b) { return a.IsLess(&b); });
}

// A held stock missing from the buy list is sold whole; one on the list is traded for the
// difference only. A stock outside the group is left alone.
bool ZDogsDowModel::AdjustPosition(const ZTransaction& position, ZDate current)
{
    ZStock* stock = StockNamed(position.stock);
    if (!stock)
        return false;
    const auto target = std::find_if(m_buyList.begin(), m_buyList.end(),
                                     [&](const ZTransaction& t) { return t.stock == position.stock; });
    int action = kSellStock;
    std::int64_t shares = position.amount;
    if (target != m_buyList.end()) {
        if (!NeedsTrade(position.amount, target->amount, m_settings.minPercent))
            return false;
        const std::int64_t diff = std::int64_t(position.amount) - target->amount;
        action = diff > 0 ? kSellStock : kBuyStock;
        shares = std::llabs(diff);
    }
    ZDate at = current;
    const int price = stock->prices->GetValueAtOrBefore(at);
    if (price <= 0 || shares <= 0)
        return false;
    return m_engine->AddTransaction(new ZTransaction(current, action, int(shares), stock, 0, ZDate(), 0, price)) == 0;
}

// The percentage is of the held amount, not of the target: 200 to 150 is 25%, 150 to 200 is 33.3%.
// The early return also prevents a division by 0.
bool ZDogsDowModel::NeedsTrade(int held, int target, int minPercent)
{
    const std::int64_t diff = std::int64_t(held) - target;
    if (diff == 0 || held <= 0)
        return false;
    return std::fabs(double(diff)) / held * 100.0 > minPercent;
}

// Adjusts the existing positions first, then buys the listed stocks that aren't held yet. After a
// refused trade the walk goes on to the next position instead of trying again.
void ZDogsDowModel::Rebalance(ZDate current)
{
    // An accepted trade changes the positions: the walk starts again.
    for (bool traded = true; traded;) {
        traded = false;
        ZListIter<ZTransaction> it(m_engine->positions.get());
        for (const ZTransaction* p = it.First(); p; p = it.Next()) {
            if (p->action != kBuyStock)
                continue;
            // Copied, because a trade in AdjustPosition changes the list p points into.
            const ZTransaction position = *p;
            if (AdjustPosition(position, current)) {
                traded = true;
                break;
            }
        }
    }
    for (const ZTransaction& buy : m_buyList) {
        bool held = false;
        ZListIter<ZTransaction> it(m_engine->positions.get());
        for (const ZTransaction* p = it.First(); p && !held; p = it.Next())
            held = p->action == kBuyStock && p->stock == buy.stock;
        if (!held)
            m_engine->AddTransaction(new ZTransaction(buy));
    }
}

void ZDogsDowModel::Run(const ZDogsDowSettings& settings, const ZDogsDowPoint* point)
{
    m_settings = settings;
    m_point = point;
    ResolveStocks();
    m_engine = std::make_unique<ZPortfolio>(m_document);
    std::vector<std::string> errors;
    m_engine->errors = &errors;
    const ZDate start = FindStartDate();
    m_engine->AddTransaction(new ZTransaction(start, kDeposit, ClampCents(std::int64_t(settings.start) * 100)));
    const ZDate today = ZCalendar::Today();
    ZDate current = NextSelectionDate(start);
    ZDate previous = start;
    // A selection on today itself still counts; the 0xffff date ends the loop.
    while (!(today < current)) {
        m_engine->CalculateUntil(current);
        RankStocks(previous, current);
        BuildBuyList(current);
        Rebalance(current);
        previous = current;
        current = NextSelectionDate(current);
    }
    // errors is a local vector and the point belongs to the caller, so neither pointer may outlive
    // this call. With m_point cleared, a later NextSelectionDate follows the settings.
    m_engine->errors = nullptr;
    m_point = nullptr;
}

int ZDogsDowModel::Evaluate(int criterion)
{
    if (!m_engine)
        return 0;
    ZDate date = ZCalendar::Today();
    while (!date.IsTradingDay() && date.PrevDay() == 0) {
    }
    m_engine->CalculateUntil(date);
    switch (criterion) {
    case kProfit:
        // For a start of 10000 the deposit is 1,000,000 cents, so cash of 50,000 and positions
        // worth 1,100,000 make a profit of 150,000.
        return ClampCents(std::int64_t(m_engine->GetCash(date)) + m_engine->GetPositionValue(date) -
                          std::int64_t(m_settings.start) * 100);
    case kPerformance:
    case kReturnRisk:
    // The engine gets these criteria counted from 0: 1 to 3 become 0 to 2.
    case kEvenness: return m_engine->Evaluate(date, criterion - 1, 1);
    default: return 0;
    }
}
