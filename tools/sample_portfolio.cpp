/*
 * Fills a portfolio engine with a fixed series of transactions whose dates are all reckoned back
 * from the end date. Run lists them; Cash, Shares and Option turn each into a ZTransaction with
 * its price and costs, and Add passes it to the engine. Prices come from the document's own closes
 * and option quotes, so the stocks named in Run must exist there. Amounts of money are in cents. A
 * refused transaction is counted and the run goes on, so the result tells how many were lost.
 */
#include "sample_portfolio.h"

#include "option_series.h"
#include "portfolio.h"
#include "quorin_doc.h"

#include <cstdlib>
#include <string>

namespace sample_portfolio {
namespace {

class Builder {
public:
    Builder(CQuorinDoc& doc, ZDate end, ZPortfolio& engine) : m_doc(doc), m_engine(engine), m_end(end) {}

    int Run();

private:
    // The first trading day on or after the date that lies months before the end.
    ZDate MonthsBack(int months, int day) const
    {
        int year = m_end.Year();
        int month = m_end.Month() - months;
        // With an end in March 2024 and 48 months, month starts at -45; four rounds bring it to 3
        // and the year to 2020.
        while (month < 1) {
            month += 12;
            --year;
        }
        ZDate date = ZDate().Set(year, month, day, true);
        // The loop also stops when NextDay returns anything but 0, so it cannot run on past a
        // failed step.
        while (!date.IsTradingDay() && date.NextDay() == 0) {
        }
        return date;
    }
    // A positive number gives a month after the end, a negative one a month before it, and 0 the
    // end's own month; at most one of the loops runs.
    ZDate ExpiryMonth(int monthsFromEnd) const
    {
        ZDate month = ZDate().Set(m_end.Year(), m_end.Month(), 1, false);
        for (int i = 0; i < monthsFromEnd; ++i)
            month.NextMonth();
        for (int i = 0; i > monthsFromEnd; --i)
            month.PrevMonth();
        return month;
    }
    ZDate ExpiryDay(ZDate month) const { return *ZCalendar::GetDate(int(m_doc.GetExpiryDayNumber(month))); }
    // The move to a trading day goes forward again, so the result can lie nearer to date than the
    // number of days asked for.
    ZDate DaysBefore(ZDate date, int days) const
    {
        for (int i = 0; i < days; ++i)
            date.PrevDay();
        while (!date.IsTradingDay() && date.NextDay() == 0) {
        }
        return date;
    }

    int Close(const std::string& name, ZDate date) const
    {
        ZDate at = date;
        return m_doc.FindStock(name)->prices->GetValueAtOrBefore(at);
    }
    // The series of the month whose strike lies nearest the close on date.
    const ZOptionSeries* NearestSeries(const std::string& name, bool isCall, ZDate month, ZDate date) const
    {
        const ZStock* stock = m_doc.FindStock(name);
        const int close = Close(name, date);
        const ZOptionSeries* best = nullptr;
        ZListIter<ZOptionSeries> it((isCall ? stock->calls : stock->puts).get());
        // The strict comparison keeps the first series found on a tie: at a close of 2300, strikes
        // 2200 and 2400 are equally near and the one earlier in the list wins. Without a series
        // for the month the result is null.
        for (const ZOptionSeries* s = it.First(); s; s = it.Next())
            if (s->expiry == month && (!best || std::abs(s->strike - close) < std::abs(best->strike - close)))
                best = s;
        return best;
    }
    int QuoteOf(const ZOptionSeries& series, ZDate date) const
    {
        ZDate at = date;
        return series.prices.GetValueAtOrBefore(at);
    }

    void Cash(ZDate date, int action, int cents, const std::string& stock = {})
    {
        auto* t = new ZTransaction(date, action, cents);
        t->stock = stock;  // a dividend names the stock that paid it
        Add(t);
    }
    // The sample prices carry no fee schemas: a broker's fee of 7.50 plus 0.1 %.
    void Shares(ZDate date, int action, int amount, const std::string& name)
    {
        auto* t = new ZTransaction(date, action, amount, m_doc.FindStock(name), 0, ZDate(), 0, Close(name, date));
        // For 300 shares at 2500 cents: 750000 / 1000 = 750, plus 750 makes 1500 cents, or 15.00.
        // The product is taken in 64 bits so that a large order cannot overflow an int; the
        // division drops fractions of a cent.
        t->costs = 750 + static_cast<int>(std::int64_t(t->amount) * t->price / 1000);
        Add(t);
    }
    // Opens a position in the series nearest the money; returns the series.
    const ZOptionSeries* Open(ZDate date, int action, int amount, const std::string& name, bool isCall, ZDate month)
    {
        const ZOptionSeries* series = NearestSeries(name, isCall, month, date);
        if (!series)
            return nullptr;
        Option(date, action, amount, name, isCall, *series);
        return series;
    }
    void Option(ZDate date, int action, int amount, const std::string& name, bool isCall, const ZOptionSeries& series)
    {
        // An expired option is booked at price 0 and without costs, whatever the last quote was.
        const int price = action == kExpiration ? 0 : QuoteOf(series, date);
        auto* t = new ZTransaction(date, action, amount, m_doc.FindStock(name), isCall, series.expiry, series.strike,
                                   price);
        // Five contracts cost 500 + 750 = 1250 cents.
        t->costs = action == kExpiration ? 0 : 500 + 150 * amount;  // and 1.50 a contract for options
        Add(t);
    }
    void Add(ZTransaction* t)
    {
        if (m_engine.AddTransaction(t) != 0)
            ++m_refused;
    }

    CQuorinDoc& m_doc;
    ZPortfolio& m_engine;
    ZDate m_end;
    int m_refused = 0;
};

int Builder::Run()
{
    const std::string first = "ALDERHAVEN";
    const std::string second = "BRUGWERF";
    const std::string third = "CORVELDT";

    // The deposit of 150,000.00 is added before the first purchase. Their days, the 3rd and the
    // 4th, can move to the same trading day over a weekend, but the deposit never falls later.
    Cash(MonthsBack(48, 3), kDeposit, 15000000);
    Shares(MonthsBack(48, 4), kBuyStock, 300, first);
    Shares(MonthsBack(46, 1), kBuyStock, 200, second);
    Cash(MonthsBack(42, 2), kDeposit, 5000000);
    Shares(MonthsBack(36, 1), kSellStock, 100, first);  // part of the position
    // At this point 200 of the 300 shares are left, so 24000 cents comes to 1.20 a share.
    Cash(MonthsBack(31, 15), kDividend, 24000, first);
    Shares(MonthsBack(30, 1), kBuyStock, 100, third);
    Shares(MonthsBack(20, 3), kSellStock, 200, second);  // the whole position
    Cash(MonthsBack(18, 1), kInterest, 3150);
    Cash(MonthsBack(17, 1), kCosts, 1995);
    Cash(MonthsBack(7, 1), kDividend, 18500, third);
    Cash(MonthsBack(6, 1), kWithdrawal, 500000);

    // Calls bought and left to expire; puts written and bought back; calls still open.
    const ZDate expiring = ExpiryMonth(-3);
    // The closing transaction reuses the series that Open chose. A new search on the later date
    // could find another strike, because the close has moved, and would then not match the open
    // position. When no series was found, the closing transaction is skipped as well.
    if (const ZOptionSeries* calls = Open(DaysBefore(ExpiryDay(expiring), 60), kOpenBuy, 5, first, true, expiring))
        Option(ExpiryDay(expiring), kExpiration, 5, first, true, *calls);
    const ZDate closing = ExpiryMonth(-1);
    if (const ZOptionSeries* puts = Open(DaysBefore(ExpiryDay(closing), 70), kOpenSell, 3, first, false, closing))
        Option(DaysBefore(ExpiryDay(closing), 12), kCloseBuy, 3, first, false, *puts);
    // The series expires in the month after the end and nothing closes it, so this position stays
    // open.
    Open(MonthsBack(1, 2), kOpenBuy, 4, first, true, ExpiryMonth(1));
    return m_refused;
}

}  // namespace

int Build(CQuorinDoc& doc, ZDate end, ZPortfolio& engine)
{
    return Builder(doc, end, engine).Run();
}

}  // namespace sample_portfolio
