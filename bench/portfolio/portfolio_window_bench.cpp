// The portfolio window's refresh without widgets on a ten-year portfolio of
// about 500 transactions in ten stocks and their options: the copy as of the
// working date, the current positions, the history replay and the value
// chart; and the two measure charts, which once cost the square of the days.
// Each reports its time as a share of its target ("of_target" below 1 is in time).
#include "chartserv_interfaces.h"
#include "clock.h"
#include "pf_current_model.h"
#include "pf_doc.h"
#include "pf_history_model.h"
#include "portfolio.h"
#include "quorin_doc.h"
#include "quorin_doc_host.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <random>

namespace {

constexpr int kStocks = 10;
constexpr int kOptionStocks = 2;
constexpr double kRefreshTargetSeconds = 0.050;
constexpr double kMeasureChartTargetSeconds = 1.0;

ZDate Date(int year, int month, int day)
{
    return ZDate().Set(year, month, day, false);
}

// A chart that takes the points and keeps nothing.
class NullChart : public IChartservChart {
public:
    HRESULT QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
    ULONG AddRef() override { return 1; }
    ULONG Release() override { return 1; }
    HRESULT Create(QWidget*, UINT, int, int, const char*, QWidget**) override { return S_OK; }
    HRESULT AddPoint(const char*, double, double y, int) override { return Take(y); }
    HRESULT AddBasePoint(double, double y) override { return Take(y); }
    HRESULT AddBar(double, double, double, double, COLORREF, int) override { return S_OK; }
    HRESULT Clear() override { return S_OK; }
    HRESULT SetOptions(BOOL, BOOL, BOOL, BOOL) override { return S_OK; }
    HRESULT SetFont(const std::string&) override { return S_OK; }
    HRESULT SetAxisTitle(int, const char*, int) override { return S_OK; }
    HRESULT SetAxisDates(int, BOOL) override { return S_OK; }
    HRESULT SetAxisColors(int, COLORREF, COLORREF) override { return S_OK; }
    HRESULT SetSeriesColor(const char*, COLORREF, int) override { return S_OK; }
    HRESULT InsertMenuItem(UINT, std::uintptr_t, const char*) override { return S_OK; }
    HRESULT RemoveMenuItem(int) override { return S_OK; }
    HRESULT SetPaneCount(int) override { return S_OK; }
    HRESULT SaveBitmap(const char*, int*, int*, BOOL) override { return S_OK; }
    HRESULT SetBackColor(COLORREF, int) override { return S_OK; }

    double sum = 0;

private:
    HRESULT Take(double y)
    {
        sum += y;
        return S_OK;
    }
};

struct Fixture {
    Fixture()
    {
        static ZManualClock clock(Date(2026, 12, 17).GetTime());
        ZCalendar::UseClock(clock);
        ZCalendar::Init();
        doc.marginSettings.block = false;
        const ZDate first = Date(2016, 12, 1);
        for (int s = 0; s < kStocks; ++s) {
            ZStock* stock = NewStock("Fonds " + std::to_string(s));
            for (ZDate d = first; !(end < d); d.AddDay())
                if (d.IsTradingDay())
                    stock->SetPriceAt(d, 2000 + (d.GetDayNumber() * (s + 3)) % 700);
            if (s < kOptionStocks)
                for (int k = 0; k < 5; ++k)
                    for (auto* list : {stock->calls.get(), stock->puts.get()}) {
                        auto* series = new ZOptionSeries(expiry, 1800 + 100 * k);
                        for (ZDate d = first; !(end < d); d.AddDay())
                            if (d.IsTradingDay())
                                series->SetPriceAt(d, 50 + (d.GetDayNumber() + k) % 200);
                        list->Add(series);
                    }
            doc.AddStock(stock);
        }
        Fill(first);
        pf.SetPortfolio(&doc, engine.get());
        GetQuorinDocHost().SetWorkingDate(workingDate);
    }

    // About 500 transactions over ten years: purchases and sales of the ten
    // stocks, options opened and closed again, and some cash movements.
    void Fill(ZDate first)
    {
        std::mt19937 random(23);
        engine->AddTransaction(new ZTransaction(first, kDeposit, 500000000));
        ZDate d = first;
        int count = 0;
        while (count < 580 && d < end) {
            for (int step = 0; step < 5; ++step)
                d.AddDay();
            if (!d.IsTradingDay())
                continue;
            const std::string stock = "Fonds " + std::to_string(count % kStocks);
            ZTransaction* t = new ZTransaction;
            t->date = d;
            t->stock = stock;
            t->price = 2000;
            t->costs = 750;
            switch (count % 6) {
            case 0:
            case 1:
                t->action = kBuyStock;
                t->amount = 20 + int(random() % 40);
                break;
            case 2:
                t->action = kSellStock;  // part of the purchase before
                t->stock = "Fonds " + std::to_string((count - 1) % kStocks);
                t->amount = 10;
                break;
            case 3:
            case 4:
                t->action = count % 6 == 3 ? kOpenBuy : kCloseSell;
                t->stock = "Fonds " + std::to_string(count / 6 % kOptionStocks);
                t->amount = 1;
                t->isCall = 1;
                t->expiry = expiry;
                t->strike = 1800 + 100 * int((count / 6) % 5);
                t->price = 100;
                break;
            default:
                delete t;
                t = new ZTransaction(d, count % 12 == 5 ? kDividend : kInterest, 1000);
                t->stock = stock;
                break;
            }
            engine->AddTransaction(t);
            ++count;
        }
        transactions = ZPortfolio::TransactionList::CountOf(engine->transactions.get());
    }

    CQuorinDoc doc;
    const ZDate expiry = Date(2030, 6, 1);
    const ZDate end = Date(2026, 12, 16);
    const ZDate workingDate = Date(2026, 12, 15);
    std::unique_ptr<ZPortfolio> engine = std::make_unique<ZPortfolio>(&doc);
    CPfDoc pf;
    int transactions = 0;
};

Fixture& Shared()
{
    static Fixture fixture;
    return fixture;
}

std::string Word(const char* key)
{
    return key;
}

template <class Work>
void Timed(benchmark::State& state, double targetSeconds, Work work)
{
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        work();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["of_target"] = seconds / double(state.iterations()) / targetSeconds;
    state.counters["transactions"] = Shared().transactions;
}

// What the three views of one refresh do, after a change of the portfolio.
void BM_RefreshWithoutWidgets(benchmark::State& state)
{
    Fixture& f = Shared();
    NullChart chart;
    Timed(state, kRefreshTargetSeconds, [&] {
        ++f.pf.Engine()->revision;  // a change: the copy is rebuilt
        ZPortfolio* asOf = f.pf.GetPortfolioAt(f.workingDate);
        const ZPfCurrentModel current = BuildCurrentModel(*asOf, f.workingDate, Word);
        const ZPfHistoryModel history = BuildHistoryModel(*f.pf.GetPortfolioAt(f.workingDate), ZDate(), Word);
        f.pf.GetPortfolioAt(f.workingDate)->DrawGraph(&chart, kGraphValue, ZDate());
        benchmark::DoNotOptimize(current.rows.size() + history.rows.size());
    });
    benchmark::DoNotOptimize(chart.sum);
}
BENCHMARK(BM_RefreshWithoutWidgets)->Unit(benchmark::kMillisecond);

void BM_MeasureChart(benchmark::State& state)
{
    Fixture& f = Shared();
    ZPortfolio* asOf = f.pf.GetPortfolioAt(f.workingDate);
    NullChart chart;
    Timed(state, kMeasureChartTargetSeconds, [&] { asOf->DrawGraph(&chart, int(state.range(0)), ZDate()); });
    benchmark::DoNotOptimize(chart.sum);
}
BENCHMARK(BM_MeasureChart)->Arg(kGraphPerformance)->Arg(kGraphEvenness)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
