// The portfolio window's refresh without widgets on a ten-year portfolio of
// about 500 transactions in ten stocks and their options: the copy as of the
// working date, the current positions, the history replay and the value
// chart; and the two measure charts, which once cost the square of the days.
// Then a working-date step on 10,000 transactions over twenty years, grids
// included. Each reports its CPU time as a share of its target ("of_target"
// below 1 is in time); the grid steps also as a multiple of the engine work
// they show ("vs_engine").
#include "chartserv_interfaces.h"
#include "clock.h"
#include "pf_current_model.h"
#include "pf_doc.h"
#include "pf_history_model.h"
#include "portfolio.h"
#include "quorin_doc.h"
#include "quorin_doc_host.h"

#include "pf_grid_view.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <random>

namespace {

constexpr int kStocks = 10;
constexpr int kOptionStocks = 2;
constexpr double kRefreshTargetSeconds = 0.050;
constexpr double kDateStepTargetSeconds = 0.050;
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
    Fixture(int years, int count)
    {
        static ZManualClock clock(Date(2026, 12, 17).GetTime());
        ZCalendar::UseClock(clock);
        ZCalendar::Init();
        doc.marginSettings.block = false;
        const ZDate first = Date(2026 - years, 12, 1);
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
        Fill(first, count);
        pf.SetPortfolio(&doc, engine.get());
        GetQuorinDocHost().SetWorkingDate(workingDate);
    }

    // Purchases and sales of the ten stocks, options opened and closed again,
    // and some cash movements, spread evenly over the trading days.
    void Fill(ZDate first, int wanted)
    {
        std::mt19937 random(23);
        engine->AddTransaction(new ZTransaction(first, kDeposit, 500000000));
        int tradingDays = 0;
        for (ZDate d = first; d < end; d.AddDay())
            tradingDays += d.IsTradingDay() ? 1 : 0;
        const int daysApart = std::max(1, tradingDays / wanted);
        const int perDay = std::max(1, (wanted + tradingDays - 1) / tradingDays);
        ZDate d = first;
        int count = 0;
        while (count < wanted && d < end) {
            for (int step = 0; step < daysApart;)
                if (d.AddDay(), d.IsTradingDay())
                    ++step;
            for (int onDay = 0; onDay < perDay && count < wanted; ++onDay) {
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
    static Fixture fixture(10, 580);
    return fixture;
}

Fixture& Large()
{
    static Fixture fixture(20, 10000);
    return fixture;
}

std::string Word(const char* key)
{
    return key;
}

// CPU time, so that other work on a busy machine does not count.
double CpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

template <class Work>
double Timed(benchmark::State& state, const Fixture& f, double targetSeconds, Work work)
{
    double seconds = 0;
    for (auto _ : state) {
        const double start = CpuSeconds();
        work();
        seconds += CpuSeconds() - start;
    }
    const double perStep = seconds / double(state.iterations());
    state.counters["of_target"] = perStep / targetSeconds;
    state.counters["transactions"] = f.transactions;
    return perStep;
}

// What the three views of one refresh do, after a change of the portfolio.
void BM_RefreshWithoutWidgets(benchmark::State& state)
{
    Fixture& f = Shared();
    NullChart chart;
    Timed(state, f, kRefreshTargetSeconds, [&] {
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
    Timed(state, f, kMeasureChartTargetSeconds, [&] { asOf->DrawGraph(&chart, int(state.range(0)), ZDate()); });
    benchmark::DoNotOptimize(chart.sum);
}
BENCHMARK(BM_MeasureChart)->Arg(kGraphPerformance)->Arg(kGraphEvenness)->Unit(benchmark::kMillisecond);

// A portfolio grid without a window around it.
class GridView : public ZPfGridView {
public:
    GridView() : ZPfGridView(1, 0, 0, 1, nullptr) {}
    using ZPfGridView::ShowRows;
};

ZPfHistoryModel LargeHistory()
{
    Fixture& f = Large();
    return BuildHistoryModel(*f.pf.GetPortfolioAt(f.workingDate), ZDate(), Word);
}

// The engine's part of a working-date step on the large portfolio: the copy
// as of the date, the positions and the history replay; the best of three.
double EngineStepSeconds()
{
    static const double seconds = [] {
        Fixture& f = Large();
        double best = 1e9;
        for (int run = 0; run < 3; ++run) {
            const double start = CpuSeconds();
            ++f.pf.Engine()->revision;
            const ZPfCurrentModel current = BuildCurrentModel(*f.pf.GetPortfolioAt(f.workingDate), f.workingDate, Word);
            const ZPfHistoryModel history = LargeHistory();
            benchmark::DoNotOptimize(current.rows.size() + history.rows.size());
            best = std::min(best, CpuSeconds() - start);
        }
        return best;
    }();
    return seconds;
}

// The engine's part of a working-date step alone, against the step's target.
void BM_EngineStep10000(benchmark::State& state)
{
    Fixture& f = Large();
    Timed(state, f, kDateStepTargetSeconds, [&] {
        ++f.pf.Engine()->revision;
        const ZPfCurrentModel current = BuildCurrentModel(*f.pf.GetPortfolioAt(f.workingDate), f.workingDate, Word);
        const ZPfHistoryModel history = LargeHistory();
        benchmark::DoNotOptimize(current.rows.size() + history.rows.size());
    });
}
BENCHMARK(BM_EngineStep10000)->Unit(benchmark::kMillisecond);

// The history grid filled with every row of the large portfolio, as a
// working-date step or chart rebuild does.
void BM_HistoryGridFill10000(benchmark::State& state)
{
    Fixture& f = Large();
    const ZPfHistoryModel model = LargeHistory();
    GridView view;
    view.resize(900, 500);
    view.show();
    const double seconds = Timed(state, f, kDateStepTargetSeconds, [&] { view.ShowRows(model.headers, model.rows, 3); });
    state.counters["vs_engine"] = seconds / EngineStepSeconds();
    state.counters["engine_ms"] = EngineStepSeconds() * 1000;
    state.counters["rows"] = double(model.rows.size());
}
BENCHMARK(BM_HistoryGridFill10000)->Unit(benchmark::kMillisecond);

// A whole working-date step on the large portfolio: the engine's models and
// both grids filled.
void BM_WorkingDateStep10000(benchmark::State& state)
{
    Fixture& f = Large();
    GridView history;
    GridView positions;
    const double seconds = Timed(state, f, kDateStepTargetSeconds, [&] {
        ++f.pf.Engine()->revision;
        ZPfCurrentModel current = BuildCurrentModel(*f.pf.GetPortfolioAt(f.workingDate), f.workingDate, Word);
        ZPfHistoryModel model = LargeHistory();
        positions.ShowRows(current.headers, std::move(current.rows), 1);
        history.ShowRows(model.headers, std::move(model.rows), 3);
    });
    state.counters["vs_engine"] = seconds / EngineStepSeconds();
    state.counters["engine_ms"] = EngineStepSeconds() * 1000;
}
BENCHMARK(BM_WorkingDateStep10000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
