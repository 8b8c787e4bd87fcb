// The portfolio engine on the road of every back-test and optimisation:
// the daily valuation over 10,000 days and the measures that rank the result,
// against a plain loop over the same days as the anchor.
#include "clock.h"
#include "measures.h"
#include "portfolio.h"
#include "quorin_doc.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {

constexpr int kDays = 10000;

// Needs the calendar to be set up. Each benchmark that uses it builds a Market first, whose
// constructor does that.
ZDate Day(int number)
{
    return *ZCalendar::GetDate(number);
}

void InitCalendar()
{
    // Static because the calendar keeps working with it after this function returns. The fixed
    // date keeps the result independent of the day on which the benchmark runs.
    static ZManualClock clock(ZDate().Set(2026, 12, 17, false).GetTime());
    ZCalendar::UseClock(clock);
    ZCalendar::Init();
}

// A price document of `stocks` stocks with a close on every trading day and,
// on the first two, five calls and five puts each quoted every day.
struct Market {
    explicit Market(int stocks)
    {
        InitCalendar();
        doc.marginSettings.block = false;
        for (int s = 0; s < stocks; ++s) {
            ZStock* stock = NewStock("Fonds " + std::to_string(s));
            stock->marginPercent = 20;
            // Ten days more than kDays, so that the valuation on Day(kDays) itself still has a
            // price. The closes run from 2000 to 2699 and wrap: stock 0 has 2003 on day 1, 2699 on
            // day 233 and 2002 on day 234.
            for (int d = 0; d < kDays + 10; ++d)
                stock->SetPrice(unsigned(d), 2000 + (d * (s + 3)) % 700);
            if (s < 2) {
                for (int k = 0; k < 5; ++k)
                    for (auto* list : {stock->calls.get(), stock->puts.get()}) {
                        // Strikes 1800 to 2200 in steps of 100. Fill draws its strikes from the
                        // same five values and takes its expiry from this market, so a change here
                        // must be made there too.
                        auto* series = new ZOptionSeries(expiry, 1800 + 100 * k);
                        for (int d = 0; d < kDays + 10; ++d)
                            series->SetPrice(unsigned(d), 50 + (d + k) % 200);
                        list->Add(series);
                    }
            }
            doc.AddStock(stock);
        }
    }
    CQuorinDoc doc;
    const ZDate expiry = ZDate().Set(2030, 6, 1, false);
};

// Sets only what stock and option trades share; for an option the caller still has to fill in
// isCall, expiry and strike. The caller receives a raw pointer and passes it on to AddTransaction.
ZTransaction* Trade(int day, int action, int amount, const std::string& stock, int price)
{
    auto* t = new ZTransaction;
    t->date = Day(day);
    t->action = action;
    t->amount = amount;
    t->stock = stock;
    t->price = price;
    t->costs = 500;
    return t;
}

// 200 transactions in the first 400 days: buys and sales of 10 stocks and
// opening trades in the 20 option series.
void Fill(ZPortfolio& engine, const Market& market)
{
    // The fixed seed gives the valuation and the measure benchmarks the same portfolio.
    std::mt19937 random(5);
    // The deposit is the first of the 200 transactions, and the loop adds 199. The amount still
    // fits a 32-bit int, whose limit is 2147483647.
    engine.AddTransaction(new ZTransaction(Day(0), kDeposit, 2000000000));
    for (int i = 1; i < 200; ++i) {
        // Every second day, from 2 to 398, so the transactions are added in date order.
        const int day = 2 * i;
        const std::string stock = "Fonds " + std::to_string(i % 10);
        if (i % 4 == 3) {
            ZTransaction* t = Trade(day, random() % 2 ? kOpenBuy : kOpenSell, 1 + int(random() % 5),
                                    "Fonds " + std::to_string(i % 2), 100);
            t->isCall = random() % 2;
            t->expiry = market.expiry;
            t->strike = 1800 + 100 * int(random() % 5);
            engine.AddTransaction(t);
        } else {
            engine.AddTransaction(Trade(day, i % 4 == 2 ? kSellStock : kBuyStock, 10 + int(random() % 50), stock, 2000));
        }
    }
}

void Recompute(benchmark::State& state, ZPortfolio& engine)
{
    const ZDate until = Day(kDays);
    for (auto _ : state) {
        // Moves the mark back to the last transaction before each pass. Otherwise only the first
        // pass would have the days up to until to compute, and the later ones would time next to
        // nothing.
        engine.computedUntil = engine.lastDate;
        engine.CalculateUntil(until);
        benchmark::DoNotOptimize(engine.GetCash(until));
    }
    state.counters["days"] = kDays;
}

void BM_PlainLoopOverDays(benchmark::State& state)
{
    Market market(1);
    const ZDaySeries& closes = *market.doc.FindStock("Fonds 0")->prices;
    for (auto _ : state) {
        // Must be 64 bits wide: with closes averaging about 2348 the sum of 10,000 days times 100
        // is about 2.35 billion, more than a 32-bit int holds.
        std::int64_t value = 0;
        for (unsigned d = 0; d < kDays; ++d)
            value += closes.GetValue(d) * 100;
        benchmark::DoNotOptimize(value);
    }
}
BENCHMARK(BM_PlainLoopOverDays)->Unit(benchmark::kMicrosecond);

void BM_CalculateUntil_OneStock(benchmark::State& state)
{
    Market market(1);
    ZPortfolio engine(&market.doc);
    // Deposit and purchase both fall on day 0, so the timed days hold one unchanged position of
    // 100 shares, the same multiple as in the plain loop.
    engine.AddTransaction(new ZTransaction(Day(0), kDeposit, 100000000));
    engine.AddTransaction(Trade(0, kBuyStock, 100, "Fonds 0", 2000));
    Recompute(state, engine);
}
BENCHMARK(BM_CalculateUntil_OneStock)->Unit(benchmark::kMicrosecond);

void BM_CalculateUntil_TenStocksTwentySeries(benchmark::State& state)
{
    Market market(10);
    ZPortfolio engine(&market.doc);
    Fill(engine, market);
    state.counters["transactions"] = engine.transactions->GetCount();
    state.counters["positions"] = engine.positions->GetCount();
    Recompute(state, engine);
}
BENCHMARK(BM_CalculateUntil_TenStocksTwentySeries)->Unit(benchmark::kMillisecond);

void BM_Evaluate(benchmark::State& state)
{
    Market market(10);
    ZPortfolio engine(&market.doc);
    Fill(engine, market);
    const ZDate until = Day(kDays);
    // Done once outside the loop, so that only the evaluation of the computed days is timed. The
    // criterion comes from the Arg values of the registration.
    engine.CalculateUntil(until);
    for (auto _ : state)
        benchmark::DoNotOptimize(engine.Evaluate(until, int(state.range(0)), 1));
}
BENCHMARK(BM_Evaluate)->Arg(kPerformance)->Arg(kReturnRisk)->Arg(kEvenness)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
