/*
 * Changes the stored prices of stocks in place, in three separate operations. A split divides the
 * values before a date and re-keys option series to their new strikes; the option cleanup trims
 * series and drops the emptied ones; the deletion walks a date range and asks per price. In the
 * deletion one ValueDeletion object spans all stocks of the request, so Always yes and Stop carry
 * over from one stock to the next.
 */
#include "price_rewrites.h"

#include "interfaces/auxserv.h"
#include "progress_level.h"
#include "quorin_doc.h"
#include "quorin_doc_host.h"
#include "resource_module.h"
#include "strings_bulk_rewrites.h"
#include "stock.h"

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

// Adding 0.5 before the cut to int rounds halves up for amounts from zero on: 1001 by 2 gives
// 500.5 and so 501, while 1000 by 3 gives 333.
int Divided(int cents, double factor)
{
    return static_cast<int>(cents / factor + 0.5);
}

// A value of zero counts as a price here and a negative one as none. A price on the split day
// itself does not count.
bool HasPriceBefore(const ZOptionSeries& series, unsigned splitDay)
{
    if (series.prices.IsEmpty())
        return false;
    for (unsigned day = series.prices.GetFirstDay(); day < splitDay && day <= series.prices.GetLastDay(); ++day)
        if (series.prices.GetValue(day) >= 0)
            return true;
    return false;
}

// Takes every day of from, also those after a split, and leaves days of into that from has no
// price for as they are.
void DividePrices(const ZDaySeries& from, ZDaySeries& into, double factor)
{
    if (from.IsEmpty())
        return;
    for (unsigned day = from.GetFirstDay(); day <= from.GetLastDay(); ++day)
        if (const int price = from.GetValue(day); price >= 0)
            into.SetValue(day, Divided(price, factor));
}

// A series of the list with that key that the split neither converted nor added.
ZOptionSeries* FindUnconverted(ZList<ZOptionSeries>& list, const ZOptionSeries& key,
                               const std::vector<ZOptionSeries*>& converted)
{
    ZListIter<ZOptionSeries> it(&list);
    for (ZOptionSeries* series = it.First(); series; series = it.Next())
        if (series->IsEqual(&key) && std::find(converted.begin(), converted.end(), series) == converted.end())
            return series;
    return nullptr;
}

void SplitOptionList(ZList<ZOptionSeries>* list, unsigned splitDay, double factor)
{
    if (!list)
        return;
    // Which series convert is decided on the list as it was before the split.
    std::vector<ZOptionSeries*> converted;
    // Series with prices only from the split day on are taken to be in the new terms already and
    // stay out of converted.
    ZListIter<ZOptionSeries> it(list);
    for (ZOptionSeries* series = it.First(); series; series = it.Next())
        if (HasPriceBefore(*series, splitDay))
            converted.push_back(series);

    std::vector<std::unique_ptr<ZOptionSeries>> moved;
    std::vector<ZOptionSeries*> inPlace;
    for (ZOptionSeries* series : converted) {
        const int strike = Divided(series->strike, factor);
        // Happens with a factor of 1 or when rounding gives the old strike back, as 1 by 1.2 does.
        // The key is unchanged, so only the prices are replaced and the series keeps its place in
        // the list.
        if (strike == series->strike) {
            ZDaySeries divided;
            DividePrices(series->prices, divided, factor);
            series->prices = divided;
            inPlace.push_back(series);
            continue;
        }
        auto replacement = std::make_unique<ZOptionSeries>(series->expiry, strike);
        DividePrices(series->prices, replacement->prices, factor);
        moved.push_back(std::move(replacement));
    }
    // Every old series goes before a new one comes in, so that a removal by
    // expiry and strike never meets a series this split added.
    for (ZOptionSeries* series : converted)
        if (std::find(inPlace.begin(), inPlace.end(), series) == inPlace.end()) {
            // A separate key holds its own copy of expiry and strike, so the removal does not
            // search with the very element it takes out.
            const ZOptionSeries key(series->expiry, series->strike);
            list->Remove(&key);
        }
    for (auto& replacement : moved) {
        // With factor 2 a converted 2000 series becomes 1000. If an unconverted 1000 series of the
        // same expiry exists, the prices are folded into it, and the converted price wins on a day
        // both have.
        if (ZOptionSeries* existing = FindUnconverted(*list, *replacement, converted)) {
            // A factor of 1.0 makes this a plain copy, since whole cents come back unchanged.
            DividePrices(replacement->prices, existing->prices, 1.0);
            continue;
        }
        // Recorded before it is released into the list, so that a later replacement is not folded
        // into it: 999 and 1000 by 2 both round to 500.
        converted.push_back(replacement.get());
        list->Add(replacement.release());
    }
}

}  // namespace

// Closes are compared by day number and dividends by date, both strictly before the split. With
// factor 2 an earlier close of 5001 becomes 2501. Calls and puts are converted apart, so equal
// strikes in the two lists do not meet.
void SplitStockPrices(ZStock& stock, ZDate splitDate, double factor)
{
    const unsigned splitDay = splitDate.GetDayNumber();
    if (stock.prices && !stock.prices->IsEmpty()) {
        for (unsigned day = stock.prices->GetFirstDay(); day < splitDay && day <= stock.prices->GetLastDay(); ++day)
            if (const int price = stock.prices->GetValue(day); price >= 0)
                stock.prices->SetValue(day, Divided(price, factor));
    }
    if (stock.dividends) {
        for (int i = 0; i < stock.dividends->GetCount(); ++i) {
            const ZDate date = stock.dividends->GetDate(unsigned(i));
            if (date < splitDate)
                stock.dividends->SetAt(unsigned(i), date, Divided(stock.dividends->GetValue(unsigned(i)), factor));
        }
    }
    SplitOptionList(stock.calls.get(), splitDay, factor);
    SplitOptionList(stock.puts.get(), splitDay, factor);
}

void DeleteOptionsBefore(ZStock& stock, ZDate date)
{
    for (ZList<ZOptionSeries>* list : {stock.puts.get(), stock.calls.get()}) {
        if (!list)
            continue;
        // Collects keys first and removes them after the walk, so that the list does not change
        // under its iterator. A series that was already empty goes too.
        std::vector<ZOptionSeries> empty;
        ZListIter<ZOptionSeries> it(list);
        for (ZOptionSeries* series = it.First(); series; series = it.Next()) {
            series->prices.RemoveBefore(date);
            if (series->prices.GetDayCount() == 0)
                empty.emplace_back(series->expiry, series->strike);
        }
        for (const ZOptionSeries& key : empty)
            list->Remove(&key);
    }
}

namespace {

// The answers of one deletion run.
class ValueDeletion {
public:
    ValueDeletion(const ZDeleteValuesRequest& request, const ZValueAsk& ask) : m_request(request), m_ask(ask) {}

    // Walks start..end of series; false when the run was stopped.
    void Walk(ZDaySeries& series, ZValueQuestion question)
    {
        // Goes by calendar date with both ends included; a start after the end deletes nothing.
        for (ZDate date = m_request.start; !(m_request.end < date) && !m_stopped; date.AddDay()) {
            // Days without a positive value are passed over without a question and are not
            // counted.
            if (series.GetValueAt(date) <= 0)
                continue;
            int answer = ZAskYes;
            if (!m_always) {
                question.date = date;
                answer = m_ask(question);
                // Holds for the rest of the run, including other series and later stocks.
                if (answer == ZAskAlwaysYes)
                    m_always = true;
            }
            if (m_always || answer == ZAskYes) {
                series.SetValueAt(date, ZDaySeries::kNoValue);
                ++m_deleted;
            }
            // Both answers leave this series, but only Stop sets m_stopped. After Always no the
            // next series is asked about again.
            if (!m_always && (answer == ZAskStop || answer == ZAskAlwaysNo)) {
                m_stopped = answer == ZAskStop;
                return;
            }
            // A date at the calendar's end cannot move on.
            if (date.Year() == ZDate::kLastYear && date.Month() == 12 && date.Day() == 31)
                return;
        }
    }

    void WalkOptions(ZStock& stock, ZList<ZOptionSeries>* list, bool isCall)
    {
        if (!list)
            return;
        QuorinDocHost& host = GetQuorinDocHost();
        const std::string format = LoadResString(DialogLabelId(res_ids::IDD_DELVALUES, 64));
        char title[256];
        // The resource text has to take two strings, the option type and then the stock name. A
        // long title is cut to fit the buffer.
        std::snprintf(title, sizeof title, format.c_str(), isCall ? "Call" : "Put", stock.name.c_str());
        const ZProgressLevel progress(host, title);
        const std::size_t total = std::size_t(list->GetCount());
        std::size_t done = 0;
        ZListIter<ZOptionSeries> it(list);
        for (ZOptionSeries* series = it.First(); series && !m_stopped; series = it.Next()) {
            // Counted before the expiry and strike filter, so the progress reaches the total even
            // when series are skipped.
            if (host.StepProgress(++done, total)) {
                m_stopped = true;
                break;
            }
            if (series->expiry < m_request.firstExpiry || m_request.lastExpiry < series->expiry
                || series->strike < m_request.firstStrike || series->strike > m_request.lastStrike)
                continue;
            Walk(series->prices, {&stock, {}, isCall, series->expiry, series->strike, true});
        }
    }

    bool Stopped() const { return m_stopped; }
    void Stop() { m_stopped = true; }
    int Deleted() const { return m_deleted; }

private:
    const ZDeleteValuesRequest& m_request;
    const ZValueAsk& m_ask;
    bool m_always = false;
    bool m_stopped = false;
    int m_deleted = 0;
};

}  // namespace

int DeleteValues(CQuorinDoc& document, const ZDeleteValuesRequest& request, const ZValueAsk& ask)
{
    ValueDeletion run(request, ask);
    QuorinDocHost& host = GetQuorinDocHost();
    const ZProgressLevel progress(host, LoadResString(DialogLabelId(res_ids::IDD_DELVALUES, 63)));
    std::size_t done = 0;
    for (const std::string& name : request.stocks) {
        if (run.Stopped())
            break;
        // A cancel here goes through Stop, like a Stop answer. Prices deleted before it stay
        // deleted and are in the returned count.
        if (host.StepProgress(++done, request.stocks.size())) {
            run.Stop();
            break;
        }
        ZStock* stock = document.FindStock(name);
        if (!stock)
            continue;
        if (request.stockPrices && stock->prices)
            run.Walk(*stock->prices, {stock, {}, false, {}, 0, false});
        // Option lists are walked only for stocks marked as having options, and a stop among the
        // closes or the puts skips what is left of the stock.
        if (request.optionPrices && !run.Stopped() && stock->hasOptions) {
            if (request.puts)
                run.WalkOptions(*stock, stock->puts.get(), false);
            if (request.calls && !run.Stopped())
                run.WalkOptions(*stock, stock->calls.get(), true);
        }
    }
    return run.Deleted();
}
