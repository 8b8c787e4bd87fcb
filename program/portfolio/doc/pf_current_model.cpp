/*
 * Values a portfolio's open positions on one date and formats the result as grid rows, totals,
 * summary lines and a period comparison. A builder made for a single call reads positions and cash
 * from the engine and prices from its price document, and collects everything in one model. The
 * steps share running sums, so their order matters: the weights need the total first, the totals
 * need the filled rows, and the summary needs the totals. Prices and amounts are mostly held in
 * cents and divided by 100 for display.
 */
#include "pf_current_model.h"

#include "message_text.h"
#include "option_series.h"
#include "period_setting.h"
#include "portfolio.h"
#include "profile.h"
#include "quorin_doc.h"
#include "text_format.h"

#include <cmath>

namespace {

// Held as a double so that dividing a fraction by it keeps the decimals.
constexpr double kFractionUnit = ZTransaction::kFractionUnit;

double Quantity(const ZTransaction& t)
{
    return t.amount + t.fraction / kFractionUnit;
}

// Bought options count as a possession (1), written ones as a debt (-1). Callers pass only opening
// option positions, since every other action would also give -1.
int OptionSign(const ZTransaction& position)
{
    return position.action == kOpenBuy ? 1 : -1;
}

// Values the positions of one update.
class CurrentBuilder {
public:
    // The engine must have a price document, as it is dereferenced here. Engine and text are kept
    // by reference and must outlive the builder. The dividend setting is read once, so all rows of
    // one update follow the same choice.
    CurrentBuilder(ZPortfolio& engine, ZDate date, const ZLanguageLookup& text)
        : m_engine(engine), m_doc(*engine.document), m_date(date), m_text(text),
          m_dividendCorrection(GetProfileInt("Depot", "DivCorr", 0) != 0)
    {
    }

    ZPfCurrentModel Build();

private:
    // A price of -1 means that no quote was found.
    struct OptionQuote {
        int price = -1;
        short age = 0;
    };

    double TotalForWeights();
    std::int32_t CloseOf(const ZStock& stock) const;
    OptionQuote QuoteOf(ZStock* stock, const ZTransaction& position) const;
    void FillShareRow(const ZTransaction& position, ZPfRow& row, double totalHundreds);
    void FillOptionRow(const ZTransaction& position, ZPfRow& row, double totalHundreds);
    void FillResults(ZPfRow& row, double value, double dividend, double opening, double entry, double exitCosts,
                     double totalHundreds);
    void Totals();
    void Summary();
    void Period();
    std::string Pair(double amount) const;

    ZPortfolio& m_engine;
    CQuorinDoc& m_doc;
    ZDate m_date;
    const ZLanguageLookup& m_text;
    bool m_dividendCorrection;
    // Sum of the valued rows in cents, with written options counted negative. The row methods add
    // to it and Totals turns it into the stock value.
    double m_positionCents = 0;
    // Deposits in cents, summed by Totals and read by Pair as the base of its first percentage.
    // Until Totals has run it is 0, and Pair would leave that percentage out.
    double m_deposits = 0;
    ZPfCurrentModel m_model;
};

// Gives -1 for a stock without prices; callers treat any negative close as no value. The lookup
// gets a copy of the date, so m_date cannot be changed by it.
std::int32_t CurrentBuilder::CloseOf(const ZStock& stock) const
{
    if (!stock.prices)
        return -1;
    ZDate date = m_date;
    return stock.prices->GetValueAtOrBefore(date);
}

CurrentBuilder::OptionQuote CurrentBuilder::QuoteOf(ZStock* stock, const ZTransaction& position) const
{
    OptionQuote quote;
    const ZOptionSeries* series = FindOptionSeries(stock, position.isCall != 0, position.expiry, position.strike);
    if (series)
        quote.price = m_doc.OptionPrice(stock, series, m_date, position.isCall, &quote.age);
    return quote;
}

// Adds up the size of all positions as the base for the weight column. Written options count as
// positive here, matching the absolute value used for a row's weight. Positions without a stock or
// price are skipped, so they do not distort the weights of the others.
double CurrentBuilder::TotalForWeights()
{
    double cents = 0;
    ZListIter<ZTransaction> it(m_engine.positions.get());
    for (const ZTransaction* p = it.First(); p; p = it.Next()) {
        ZStock* stock = m_doc.FindStock(p->stock);
        if (!stock)
            continue;
        if (p->action == kBuyStock) {
            const std::int32_t close = CloseOf(*stock);
            if (close >= 0)
                cents += double(p->ShareValue(close));
        } else if (p->action == kOpenBuy || p->action == kOpenSell) {
            const OptionQuote quote = QuoteOf(stock, *p);
            if (quote.price >= 0)
                cents += double(quote.price) * 100 * p->amount;
        }
    }
    // Cents divided by 10000 give hundreds of whole units, so dividing a row's value by the result
    // yields a percentage at once: 500000 cents become 50, and a row worth 1000.00 weighs 1000 /
    // 50 = 20.0%.
    return cents / 10000;
}

ZPfCurrentModel CurrentBuilder::Build()
{
    using namespace res_ids;
    m_model.headers = {MessageText(IDS_PFW_STOCK),   MessageText(IDS_PFW_ACTION), MessageText(IDS_PFW_QUANTITY),
                       MessageText(IDS_PFW_OPENING), MessageText(IDS_PFW_CURRENT), m_text("Totaal"),
                       m_text("Resultaat"),          "%",                          MessageText(IDS_PFW_NET),
                       "%",                          MessageText(IDS_PFW_WEIGHT)};
    // The engine is calculated up to the date before anything reads its positions, and the weight
    // base is known before the first row is filled.
    m_engine.CalculateUntil(m_date);
    const double totalHundreds = TotalForWeights();
    ZListIter<ZTransaction> it(m_engine.positions.get());
    int index = 0;
    for (const ZTransaction* p = it.First(); p; p = it.Next(), ++index) {
        // The row is added before it is valued, so a position that fails still has its line, with
        // empty cells and its transaction. The reference stays good because no other row is added
        // while this one is filled.
        ZPfRow& row = m_model.rows.emplace_back();
        row.cells.resize(ZPfCurrentModel::kColumns);
        row.transaction = *p;
        if (p->action == kBuyStock)
            FillShareRow(*p, row, totalHundreds);
        else if (p->action == kOpenBuy || p->action == kOpenSell)
            FillOptionRow(*p, row, totalHundreds);
        else
            m_model.messages.push_back(FormatString("Unknown action (%d: %s) in PfCurrent::OnUpdate (count=%d)",
                                                    p->action, ZTransaction::GetActionName(p->action), index));
    }
    Totals();
    Summary();
    Period();
    // A member is not moved by a plain return, hence the explicit move. It empties the builder's
    // model, so Build can run only once per builder.
    return std::move(m_model);
}

// Values one share position. A missing stock or close adds a message and returns before any cell
// or the running sum is touched. Otherwise the close times the quantity, fractions included, gives
// the value: 1250 cents times 10.5 shares is 131.25.
void CurrentBuilder::FillShareRow(const ZTransaction& position, ZPfRow& row, double totalHundreds)
{
    ZStock* stock = m_doc.FindStock(position.stock);
    if (!stock) {
        m_model.messages.push_back(MessageText(res_ids::IDS_PFW_UNKNOWN_STOCK, {position.stock}));
        return;
    }
    const std::int32_t close = CloseOf(*stock);
    if (close < 0) {
        m_model.messages.push_back(MessageText(res_ids::IDS_PFW_NO_VALUE, {position.stock}));
        return;
    }
    const double quantity = Quantity(position);
    const double value = close * quantity / 100;
    const double opening = position.price * quantity / 100;
    const double dividend =
        m_dividendCorrection ? m_engine.GetDividendPerShare(m_date, position.stock.c_str()) * quantity : 0;
    // An imagined sale of the whole position at the close. It is not added to the engine; only its
    // costs are used, as the exit costs in the net result.
    const ZTransaction sale(m_date, kSellStock, position.amount, position.fraction, stock, 0, ZDate(), 0, close);

    auto& cells = row.cells;
    cells[0].text = position.stock;
    cells[1].text = "BuyStock";
    cells[2].text = FormatString("%1ld", long(position.amount)) + position.FractionDigits();
    cells[3].text = FormatString("%1.2f", position.price / 100.0);
    cells[4].text = FormatString("%1.2f", close / 100.0);
    cells[5].text = FormatString("%1.2f", value);
    FillResults(row, value, dividend, opening, opening + position.costs / 100.0, sale.costs / 100.0, totalHundreds);
    m_positionCents += double(position.ShareValue(close));
}

// Values one option position, with 100 shares to a contract. The sign makes a written option a
// negative value: 2 contracts written at 150 cents and now at 90 have opening -300 and value -180,
// so the gross result is -180 + 300 = 120.
void CurrentBuilder::FillOptionRow(const ZTransaction& position, ZPfRow& row, double totalHundreds)
{
    ZStock* stock = m_doc.FindStock(position.stock);
    if (!stock) {
        m_model.messages.push_back(MessageText(res_ids::IDS_PFW_UNKNOWN_STOCK, {position.stock}));
        return;
    }
    // Looked up here as well as in QuoteOf, because QuoteOf answers an unknown series with just a
    // price of -1, while the user should see which series is meant.
    if (!FindOptionSeries(stock, position.isCall != 0, position.expiry, position.strike)) {
        const std::string series =
            FormatString("%s %c%s%8.2f", position.stock.c_str(), position.isCall ? 'c' : 'p',
                         MonthName(MonthNames::DutchShort, position.expiry.Month()), position.strike / 100.0);
        m_model.messages.push_back(MessageText(res_ids::IDS_PFW_UNKNOWN_OPTION, {series}));
        return;
    }
    const OptionQuote quote = QuoteOf(stock, position);
    const int sign = OptionSign(position);
    const double value = double(sign) * position.amount * 100 * quote.price / 100;
    const double opening = double(sign) * position.amount * 100 * position.price / 100;
    // A bought option is closed by selling and a written one by buying. As with shares, the
    // closing transaction only supplies the exit costs.
    const int closeAction = position.action == kOpenBuy ? kCloseSell : kCloseBuy;
    const ZTransaction closing(m_date, closeAction, position.amount, stock, position.isCall, position.expiry,
                               position.strike, quote.price);

    auto& cells = row.cells;
    cells[0].text = FormatString("%-12s %c%s%04d-%-6.2f", position.stock.c_str(), position.isCall ? 'c' : 'p',
                                 MonthName(MonthNames::DutchShort, position.expiry.Month()), position.expiry.Year(),
                                 position.strike / 100.0);
    cells[1].text = ZTransaction::GetActionName(position.action);
    cells[2].text = FormatString("%1ld", long(position.amount));
    cells[3].text = FormatString("%1.2f", position.price / 100.0);
    cells[4].text = FormatString("%1.2f", quote.price / 100.0);
    // The mark after the price tells about the quote's age: a star for a negative age, the number
    // for a positive one, nothing for 0.
    if (quote.age < 0)
        cells[4].text += " (*)";
    else if (quote.age > 0)
        cells[4].text += FormatString(" (%d)", quote.age);
    cells[5].text = FormatString("%1.2f", value);
    FillResults(row, value, 0, opening, opening + position.costs / 100.0, closing.costs / 100.0, totalHundreds);
    m_positionCents += double(sign) * position.amount * 100 * quote.price;
}

// Fills the result and weight columns for both kinds of position. Gross compares the value plus
// dividend with the opening amount; net also takes off the costs of entering and leaving. With
// value 1100, opening 1000 and costs of 5 and 6, gross is 100 and net is 1100 - 1005 - 6 = 89, the
// latter set against 1005.
void CurrentBuilder::FillResults(ZPfRow& row, double value, double dividend, double opening, double entry,
                                 double exitCosts, double totalHundreds)
{
    auto& cells = row.cells;
    const double gross = value + dividend - opening;
    cells[6].text = FormatString("%1.2f", gross);
    cells[7].text = PercentText(gross, opening);
    const ZResultColour grossColour = ColourOf(value + dividend - opening);
    cells[6].colour = cells[7].colour = grossColour;
    const double net = value + dividend - entry - exitCosts;
    cells[8].text = FormatString("%1.2f", net);
    cells[9].text = PercentText(net, entry);
    cells[8].colour = cells[9].colour = ColourOf(net);
    // With no base to divide by, the weight stays blank.
    if (totalHundreds != 0)
        cells[10].text = FormatString("%1.1f%%", std::fabs(value) / totalHundreds);
}

// Must run once, after all rows, since it uses their sum and adds to m_deposits. Cash, commitment,
// realised result and position cost are taken at the engine's last date, margin and the three
// measures at the valuation date.
void CurrentBuilder::Totals()
{
    ZPfCurrentTotals& t = m_model.totals;
    const ZDate last = m_engine.lastDate;
    double withdrawals = 0;
    ZListIter<ZTransaction> it(m_engine.transactions.get());
    for (const ZTransaction* tr = it.First(); tr; tr = it.Next()) {
        if (tr->action == kDeposit)
            m_deposits += tr->price;
        else if (tr->action == kWithdrawal)
            withdrawals += tr->price;
    }
    t.cash = m_engine.GetCash(last) / 100.0;
    t.stockValue = m_positionCents / 100;
    t.total = t.cash + t.stockValue;
    // Money taken out counts as earned and money put in does not: with 10000 deposited, 2000
    // withdrawn and a total of 9000, the result is 9000 + 2000 - 10000 = 1000.
    t.result = t.total + (withdrawals - m_deposits) / 100;
    t.invested = m_deposits / 100;
    t.maxCommitted = m_engine.GetMaxCommitted(last) / 100.0;
    t.realised = m_engine.GetRealised(last) / 100.0;
    t.unrealised = t.stockValue - m_engine.GetPositionCost(last) / 100.0;
    t.margin = m_engine.GetMargin(m_date) / 100.0;
    t.performance = m_engine.Evaluate(m_date, kPerformance, 0);
    t.returnRisk = m_engine.Evaluate(m_date, kReturnRisk, 0);
    t.evenness = m_engine.Evaluate(m_date, kEvenness, 0);
}

std::string CurrentBuilder::Pair(double amount) const
{
    const double maxCommitted = m_model.totals.maxCommitted;
    if (m_deposits != 0 && maxCommitted > 0)
        return FormatString(" (%1.2f%%, %1.2f%%)", amount * 10000 / m_deposits, amount * 100 / maxCommitted);
    if (m_deposits != 0)
        return FormatString(" (%1.2f%%, *)", amount * 10000 / m_deposits);
    if (maxCommitted > 0)
        return FormatString(" (*, %1.2f%%)", amount * 100 / maxCommitted);
    return {};
}

// Only formats what Totals has stored, so it must run after it. The margin is shown only when
// there is one.
void CurrentBuilder::Summary()
{
    const ZPfCurrentTotals& t = m_model.totals;
    auto& lines = m_model.summary;
    lines[0] = FormatString("%s: %1.2f", m_text("Liquide").c_str(), t.cash) +
               FormatString("  %s: %1.2f", m_text("Fondswaarde").c_str(), t.stockValue) +
               FormatString("  %s: %1.2f", m_text("Totaal").c_str(), t.total);
    if (t.margin != 0)
        lines[0] += FormatString("  Margin: %1.2f", t.margin);
    lines[1] = FormatString("%s: %1.2f", m_text("Geïnvesteerd").c_str(), t.invested) +
               FormatString("  %s: %1.2f", m_text("MaxBelegd").c_str(), t.maxCommitted) +
               FormatString("  %s: %1.2f", m_text("Resultaat").c_str(), t.result) + Pair(t.result);
    lines[2] = FormatString("%s: %1.2f", m_text("Gerealiseerd").c_str(), t.realised) + Pair(t.realised) +
               FormatString("  %s: %1.2f", m_text("Ongerealiseerd").c_str(), t.unrealised) + Pair(t.unrealised);
    lines[3] = MessageText(res_ids::IDS_PFW_MEASURES,
                           {FormatString("%ld", long(t.performance)), FormatString("%1.3f", t.returnRisk / 1000.0),
                            FormatString("%ld", long(t.evenness))});
}

// A date moved back to a trading day, or forward when there is none before.
ZDate TradingDayNear(const std::string& text)
{
    ZDate date = ZDate().Parse(text.c_str());
    // The step itself sits in the condition: PrevDay moves the date and a nonzero result ends the
    // walk.
    while (!date.IsTradingDay() && date.PrevDay() == 0) {
    }
    if (date.IsTradingDay())
        return date;
    // The walk back has moved the date, so the search forward starts again from the original text.
    date.Parse(text.c_str());
    while (!date.IsTradingDay() && date.NextDay() == 0) {
    }
    return date;
}

void CurrentBuilder::Period()
{
    ZDate start = TradingDayNear(CurrentPeriodStartText(m_date));
    // The period cannot begin before the portfolio does.
    if (start < m_engine.firstDate)
        start = m_engine.firstDate;
    m_model.periodStart = start.Format();
    const ZDate end = TradingDayNear(m_date.Format());
    // Positions and cash together, in cents. The conversion to double comes before the addition,
    // so the sum is not limited by the integer range.
    const double startValue = (double(m_engine.GetPositionValue(start)) + m_engine.GetCash(start)) / 100;
    const double endValue = (double(m_engine.GetPositionValue(end)) + m_engine.GetCash(end)) / 100;
    // A start value of about zero gives no usable percentage, so a star takes its place. From
    // 1000.00 to 1100.00 the text ends in (100.00, 10.00%).
    if (startValue > 0.01)
        m_model.periodText = FormatString("%1.2f --> %1.2f (%1.2f, %1.2f%%)", startValue, endValue,
                                          endValue - startValue, (endValue - startValue) * 100 / startValue);
    else
        m_model.periodText =
            FormatString("%1.2f --> %1.2f (%1.2f, *)", startValue, endValue, endValue - startValue);
}

}  // namespace

ZPfCurrentModel BuildCurrentModel(ZPortfolio& engine, ZDate workingDate, const ZLanguageLookup& text)
{
    return CurrentBuilder(engine, workingDate, text).Build();
}

// A fixed date is returned as stored, without parsing it. A section without values means one day
// back.
std::string CurrentPeriodStartText(ZDate workingDate)
{
    const ZPeriodSetting setting = ZPeriodSetting::Read("PfPeriod", 1, "dagen");
    if (setting.absolute)
        return setting.date;
    return setting.RelativeStart(workingDate).Format();
}
