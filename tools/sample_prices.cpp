/*
 * Fills a price document with a reproducible market. Build takes the trading days from the
 * calendar, gives each stock a seeded random walk of closes, reads the dividends off the stored
 * closes, and then values the option series from closes and dividends. That order matters: each
 * step reads what the one before it stored. The index comes last, because its level is summed from
 * the unrounded walks of all the stocks. Prices are whole cents once stored, but the walks
 * themselves stay in floating point.
 */
#include "sample_prices.h"

#include "quorin_doc.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <random>

namespace sample_prices {
namespace {

// The order of the rows is part of the data: Build adds the row number to kSeed, so inserting or
// moving a row changes the walk of each stock that shifts.
struct StockSpec {
    const char* name;
    int startCents;
    double drift;       // per year
    double volatility;  // per year
    int dividendPercent;  // of the close, paid each May; 0 for none
    bool options;
};

// Fictitious companies; the first one after the index is the start stock.
constexpr std::array<StockSpec, 20> kStocks{{
    {"ALDERHAVEN", 2150, 0.07, 0.28, 3, true},   {"BRUGWERF", 1780, 0.05, 0.32, 4, false},
    {"CORVELDT", 4420, 0.09, 0.35, 2, true},     {"DELTAMARE", 960, 0.03, 0.40, 0, false},
    {"EEMSTAAL", 3310, 0.04, 0.30, 5, false},    {"FLORIJNBANK", 2890, 0.08, 0.27, 4, true},
    {"GOUDVELD", 1240, 0.10, 0.45, 0, false},    {"HAVIKSBERG", 5670, 0.06, 0.22, 3, false},
    {"IJSSELGAS", 2030, 0.05, 0.20, 6, false},   {"JOLINGA", 780, 0.12, 0.50, 0, false},
    {"KAMPERDUIN", 3650, 0.06, 0.26, 2, true},   {"LINDEHOF", 1490, 0.04, 0.29, 3, false},
    {"MAASTRANSPORT", 2270, 0.07, 0.31, 4, false}, {"NOORDKAPER", 4080, 0.05, 0.33, 2, false},
    {"OOSTERWOLD", 1120, 0.08, 0.38, 0, false},  {"PELIKAAN", 2560, 0.06, 0.24, 3, true},
    {"RIETVELDER", 3190, 0.05, 0.28, 4, false},  {"STERKWATER", 1860, 0.09, 0.36, 1, false},
    {"TULPENHOF", 2740, 0.04, 0.21, 5, false},   {"VALKENIER", 1330, 0.07, 0.34, 2, false},
}};
constexpr double kIndexVolatility = 0.20;
constexpr int kIndexStartCents = 40000;
constexpr std::uint32_t kSeed = 19960301;
constexpr int kOptionMonthsBack = 12;
constexpr int kOptionMonthsAhead = 6;
// Counted in day numbers, which include weekends and holidays, so fewer than 92 quotes result.
constexpr int kQuotedDaysBeforeExpiry = 92;

// Standard normal numbers from the generator's own words, so every standard
// library gives the same sequence.
class Normal {
public:
    explicit Normal(std::uint32_t seed) : m_engine(seed) {}
    // The cosine form of the Box-Muller transform. Each call takes two words from the engine, in
    // separate statements, so that the order of the draws is fixed.
    double operator()()
    {
        // Adding 1 keeps u1 above zero, where the logarithm would be infinite. The largest word,
        // 4294967295, gives 4294967296 / 4294967297, still below 1, so the square root never gets
        // a negative argument.
        const double u1 = (static_cast<double>(m_engine()) + 1.0) / 4294967297.0;
        const double u2 = static_cast<double>(m_engine()) / 4294967296.0;
        return std::sqrt(-2.0 * std::log(u1)) * std::cos(2.0 * M_PI * u2);
    }

private:
    std::mt19937 m_engine;
};

// Day numbers start at 0, and the end date itself is included when it is a trading day. The
// positions in this list are also the positions in the vectors of closes.
std::vector<unsigned> tradingDays(ZDate end)
{
    std::vector<unsigned> days;
    const unsigned last = end.GetDayNumber();
    for (unsigned day = 0; day <= last; ++day) {
        if (ZCalendar::GetDate(static_cast<int>(day))->IsTradingDay())
            days.push_back(day);
    }
    return days;
}

ZStock* makeStock(const std::string& name, bool options)
{
    ZStock* stock = NewStock(name);
    // Every sample stock takes part in imports of files that name it; with no
    // teletext page it is an "import fonds", as the teletext load types need a page.
    stock->importNames = {name};
    stock->abbreviations = {name.substr(0, 4)};
    stock->autoImport = 1;
    stock->hasOptions = options ? 1 : 0;
    stock->loadType = kLoadImport;
    return stock;
}

// A random walk of closes over the trading days.
std::vector<double> walk(const std::vector<unsigned>& days, double start, double drift, double volatility,
                         std::uint32_t seed)
{
    Normal normal(seed);
    const double dt = 1.0 / 252.0;
    std::vector<double> closes;
    closes.reserve(days.size());
    double price = start;
    for (std::size_t i = 0; i < days.size(); ++i) {
        // The first day keeps the start price and draws no number. After that the price follows a
        // geometric Brownian motion; taking off half the squared volatility makes the expected
        // price grow at the drift. For ALDERHAVEN the exponent's yearly part is 0.07 - 0.28 * 0.28
        // / 2 = 0.0308.
        if (i > 0)
            price *= std::exp((drift - volatility * volatility / 2) * dt + volatility * std::sqrt(dt) * normal());
        closes.push_back(price);
    }
    return closes;
}

// Rounding happens only here, so rounding errors do not build up along the walk. Both vectors must
// have the same length.
void storeCloses(ZStock& stock, const std::vector<unsigned>& days, const std::vector<double>& closes)
{
    for (std::size_t i = 0; i < days.size(); ++i)
        stock.SetPrice(days[i], static_cast<int>(std::lround(closes[i])));
}

// A dividend on the first trading day of every May.
void addDividends(ZStock& stock, int percent)
{
    if (percent == 0)
        return;
    int lastYear = 0;
    // Reads the stored closes, so storeCloses must have run for this stock.
    for (unsigned day = stock.prices->GetFirstDay(); day <= stock.prices->GetLastDay(); ++day) {
        const ZDate date = *ZCalendar::GetDate(static_cast<int>(day));
        const std::int32_t close = stock.prices->GetValue(day);
        // A day without a close is passed over, and lastYear then blocks the rest of that May.
        if (date.Month() == 5 && date.Year() != lastYear && close > 0) {
            // Integer division cuts off the fraction: a close of 2150 at 3 percent gives 6450 /
            // 100 = 64.
            stock.dividends->Add(date, close * percent / 100);
            lastYear = date.Year();
        }
    }
}

// Third Friday of every month from 1996 to two years past the end.
std::vector<std::int16_t> expirationDays(ZDate end)
{
    // One entry a month, January of the first year first. No year or month is stored with it, so
    // an entry's position is all that tells its month.
    std::vector<std::int16_t> table;
    for (int year = ZDate::kFirstYear; year <= end.Year() + 2; ++year) {
        for (int month = 1; month <= 12; ++month) {
            int fridays = 0;
            // A third Friday falls on the 15th to the 21st, so 21 days are enough and no month is
            // left out. March 1996 began on a Friday, which gives 1, 8 and 15.
            for (int day = 1; day <= 21; ++day) {
                std::tm local{};
                local.tm_year = year - 1900;
                local.tm_mon = month - 1;
                local.tm_mday = day;
                // mktime fills in tm_wday. Starting from noon, an hour's shift for summer time
                // cannot move the date to another day.
                local.tm_hour = 12;
                std::mktime(&local);
                if (local.tm_wday == 5 && ++fridays == 3) {
                    table.push_back(static_cast<std::int16_t>(day));
                    break;
                }
            }
        }
    }
    return table;
}

// The distance between strikes in cents: 2150 gives 100, 5670 gives 250 and 40000 gives 1000. The
// bounds 5000 and 20000 themselves already take the larger step.
int strikeStep(int cents)
{
    return cents >= 20000 ? 1000 : cents >= 5000 ? 250 : 100;
}

// Monthly series around the close at the start of their quotes, each quoted
// on the trading days of its last three months up to the end date.
void addOptions(CQuorinDoc& doc, ZStock& stock, double volatility, ZDate end)
{
    ZDate month = ZDate().Set(end.Year(), end.Month(), 1, false);
    for (int i = 0; i < kOptionMonthsBack; ++i)
        month.PrevMonth();
    // Nineteen months: twelve before the end month, the end month and six after it. NextMonth
    // stands in the loop header so that the continue below still moves on to the next month.
    for (int i = 0; i <= kOptionMonthsBack + kOptionMonthsAhead; ++i, month.NextMonth()) {
        const unsigned expiryDay = doc.GetExpiryDayNumber(month);
        // The day numbers are unsigned, so a plain subtraction would wrap round for an expiry in
        // the first 92 days.
        const unsigned firstDay = expiryDay > kQuotedDaysBeforeExpiry ? expiryDay - kQuotedDaysBeforeExpiry : 0;
        ZDate firstDate = *ZCalendar::GetDate(static_cast<int>(firstDay));
        const std::int32_t reference = stock.prices->GetValueAtOrAfter(firstDate);
        // No series without a close to centre the strikes on, nor for months whose quotes would
        // start after the end date.
        if (reference <= 0 || end.GetDayNumber() < firstDay)
            continue;
        const int step = strikeStep(reference);
        // Rounds to the nearest strike, halves upwards: 2150 with step 100 gives 2200 / 100 * 100
        // = 2200, and the five strikes run from 2000 to 2400.
        const int atTheMoney = (reference + step / 2) / step * step;
        for (int k = -2; k <= 2; ++k) {
            for (short isCall : {short(1), short(0)}) {
                auto* series = new ZOptionSeries(month, atTheMoney + k * step);
                // The expiry day itself gets no quote.
                for (unsigned day = firstDay; day < expiryDay && day <= end.GetDayNumber(); ++day) {
                    const std::int32_t close = stock.prices->GetValue(day);
                    if (close <= 0)
                        continue;
                    const int value = doc.OptionValue(close, series, *ZCalendar::GetDate(static_cast<int>(day)),
                                                      volatility, isCall, stock.dividends.get());
                    // A value of zero is not stored, so such a day stays without a quote.
                    if (value > 0)
                        series->SetPrice(day, value);
                }
                (isCall ? stock.calls : stock.puts)->Add(series);
            }
        }
    }
}

}  // namespace

std::vector<std::string> StockNames()
{
    std::vector<std::string> names{kIndexName};
    for (const StockSpec& spec : kStocks)
        names.emplace_back(spec.name);
    return names;
}

// A name that is not in the table gets the index volatility, whether or not it is the index.
double Volatility(const std::string& stockName)
{
    for (const StockSpec& spec : kStocks) {
        if (stockName == spec.name)
            return spec.volatility;
    }
    return kIndexVolatility;
}

void Build(CQuorinDoc& doc, ZDate end)
{
    const std::vector<unsigned> days = tradingDays(end);
    doc.expirationDays = expirationDays(end);
    doc.navigationOrder = StockNames();
    auto* tariff = new ZTariff("Standaard");
    doc.tariffs->Add(tariff);
    doc.defaultTariff = tariff;
    doc.categories[0] = "Index";
    doc.categories[1] = "Optiefondsen";

    std::vector<double> indexLevel(days.size(), 0.0);
    for (std::size_t s = 0; s < kStocks.size(); ++s) {
        const StockSpec& spec = kStocks[s];
        // A seed per stock keeps the walks independent: other figures in one row leave the other
        // stocks' closes as they were.
        const std::vector<double> closes =
            walk(days, spec.startCents, spec.drift, spec.volatility, kSeed + static_cast<std::uint32_t>(s));
        // Dividing by the start price gives a stock of 780 cents the same weight as one of 5670.
        // On the first day the twenty stocks sum to 20, which the scaling below turns into 40000.
        for (std::size_t i = 0; i < days.size(); ++i)
            indexLevel[i] += closes[i] / spec.startCents;
        ZStock* stock = makeStock(spec.name, spec.options);
        stock->categoryMask = spec.options ? 2 : 0;
        storeCloses(*stock, days, closes);
        addDividends(*stock, spec.dividendPercent);
        doc.AddStock(stock);
        if (spec.options)
            addOptions(doc, *stock, spec.volatility, end);
    }

    // The index: the average of the stocks' growth, from 400.00.
    for (double& level : indexLevel)
        level *= static_cast<double>(kIndexStartCents) / static_cast<double>(kStocks.size());
    // Made after the loop because it needs all the walks, although StockNames lists it first. It
    // gets no dividends.
    ZStock* index = makeStock(kIndexName, true);
    index->categoryMask = 1;
    storeCloses(*index, days, indexLevel);
    doc.AddStock(index);
    addOptions(doc, *index, kIndexVolatility, end);
}

}  // namespace sample_prices
