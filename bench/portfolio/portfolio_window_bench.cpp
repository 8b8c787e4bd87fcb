// The portfolio window's refresh without widgets on a ten-year portfolio of
// about 500 transactions in ten stocks and their options: the copy as of the
// working date, the current positions, the history replay and the value
// chart; and the two measure charts, which once cost the square of the days.
// Then the window's work on 10,000 transactions over twenty years: a
// working-date step, a refresh after a change of the transactions and a
// chart-kind change through the document with both grid views attached,
// opening the file, and the print preview's first page.
// Each reports its CPU time as a share of its target ("of_target" below 1 is
// in time) and as a multiple of the engine work it shows ("vs_engine").
#include "chartserv_interfaces.h"
#include "clock.h"
#include "pf_current_model.h"
#include "pf_doc.h"
#include "pf_history_model.h"
#include "portfolio.h"
#include "quorin_doc.h"
#include "quorin_doc_host.h"
#include "working_date.h"

#include "cvs_printer.h"
#include "pf_current_view.h"
#include "pf_doc_host.h"
#include "pf_graph_view.h"
#include "pf_grid_view.h"
#include "pf_history_view.h"
#include "portfolio_storage.h"
#include "print_item.h"
#include "print_layout.h"

#include <QApplication>
#include <QTemporaryDir>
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
constexpr double kChartKindTargetSeconds = 0.050;
// Above a start without a portfolio.
constexpr double kOpenTargetSeconds = 0.200;
constexpr double kPreviewTargetSeconds = 0.300;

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

// The step's time as a multiple of the engine work it shows.
void AgainstEngine(benchmark::State& state, double seconds, double engineSeconds)
{
    state.counters["vs_engine"] = seconds / engineSeconds;
    state.counters["engine_ms"] = engineSeconds * 1000;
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
// working-date step does; the rows are the view's own, as the model hands them over.
void BM_HistoryGridFill10000(benchmark::State& state)
{
    Fixture& f = Large();
    const ZPfHistoryModel model = LargeHistory();
    GridView view;
    view.resize(900, 500);
    view.show();
    double seconds = 0;
    for (auto _ : state) {
        std::vector<ZPfRow> rows = model.rows;
        const double start = CpuSeconds();
        view.ShowRows(model.headers, std::move(rows), 3, kHistoryActionColumn);
        seconds += CpuSeconds() - start;
    }
    const double perStep = seconds / double(state.iterations());
    state.counters["of_target"] = perStep / kDateStepTargetSeconds;
    AgainstEngine(state, perStep, EngineStepSeconds());
    state.counters["rows"] = double(model.rows.size());
    state.counters["transactions"] = f.transactions;
}
BENCHMARK(BM_HistoryGridFill10000)->Unit(benchmark::kMillisecond);

// The price document of the fixture as the one open price file.
class BenchHost : public PfDocHost {
public:
    explicit BenchHost(CQuorinDoc& prices) : m_prices(prices), m_previous(SetPfDocHost(this)) {}
    ~BenchHost() override { SetPfDocHost(m_previous); }
    std::vector<CQuorinDoc*> OpenPriceDocuments() override { return {&m_prices}; }

private:
    CQuorinDoc& m_prices;
    PfDocHost* m_previous;
};

// The window's two grid views on a portfolio document of the price
// document, shown.
struct WindowViews {
    WindowViews(CPfDoc& doc, CQuorinDoc& prices) : host(prices), doc(doc)
    {
        doc.SetAutoDelete(false);
        for (CView* view : {static_cast<CView*>(&current), static_cast<CView*>(&history)}) {
            doc.AddView(view);
            view->resize(900, 400);
            view->show();
        }
    }
    ~WindowViews()
    {
        doc.RemoveView(&current);
        doc.RemoveView(&history);
    }
    const BenchHost host;
    CPfDoc& doc;
    ZPfCurrent current;
    ZPfHistory history;
};

// The chart of the window's kind, drawn as its view draws it.
void DrawChart(CPfDoc& doc, NullChart& chart, ZDate workingDate)
{
    doc.GetPortfolioAt(workingDate)->DrawGraph(&chart, doc.GraphKind(), doc.GetPeriodStart());
}

// A whole working-date step on the large portfolio, as the main frame
// broadcasts it: the date moves one trading day, over the day of the last
// transactions and back, and the document tells its views of the new date;
// they build their models and fill both grids, and the chart is drawn.
void BM_WorkingDateStep10000(benchmark::State& state)
{
    Fixture& f = Large();
    WindowViews views(f.pf, f.doc);
    NullChart chart;
    const ZDate lastTransactions = f.pf.Engine()->lastDate;
    const ZDate dates[2] = {PreviousTradingDay(lastTransactions), lastTransactions};
    f.pf.UpdateAllViews(nullptr, 0);  // the window as it was opened
    std::size_t step = 0;
    const double seconds = Timed(state, f, kDateStepTargetSeconds, [&] {
        const ZDate date = dates[++step % 2];
        GetQuorinDocHost().SetWorkingDate(date);
        f.pf.UpdateAllViews(nullptr, ZPfGraphView::kHintDateOrLanguage);
        DrawChart(f.pf, chart, date);
    });
    GetQuorinDocHost().SetWorkingDate(f.workingDate);
    AgainstEngine(state, seconds, EngineStepSeconds());
    benchmark::DoNotOptimize(chart.sum);
}
BENCHMARK(BM_WorkingDateStep10000)->Unit(benchmark::kMillisecond);

// The views after a change of the transactions: everything is replayed
// anew, the copy as of the working date and the whole history.
void BM_RefreshAfterChange10000(benchmark::State& state)
{
    Fixture& f = Large();
    WindowViews views(f.pf, f.doc);
    NullChart chart;
    const double seconds = Timed(state, f, kDateStepTargetSeconds, [&] {
        ++f.pf.Engine()->revision;
        f.pf.UpdateAllViews(nullptr, 0);
        DrawChart(f.pf, chart, f.workingDate);
    });
    AgainstEngine(state, seconds, EngineStepSeconds());
    benchmark::DoNotOptimize(chart.sum);
}
BENCHMARK(BM_RefreshAfterChange10000)->Unit(benchmark::kMillisecond);

// A change of the chart's kind: the grids keep their rows, the chart is drawn anew.
void BM_ChartKindChange10000(benchmark::State& state)
{
    Fixture& f = Large();
    WindowViews views(f.pf, f.doc);
    NullChart chart;
    f.pf.UpdateAllViews(nullptr, 0);
    double engineSeconds = 0;
    int kind = 0;
    const double seconds = Timed(state, f, kChartKindTargetSeconds, [&] {
        kind = kind == kGraphValue ? kGraphProfit : kGraphValue;
        f.pf.SetGraphKind(kind);
        const double start = CpuSeconds();
        DrawChart(f.pf, chart, f.workingDate);
        engineSeconds += CpuSeconds() - start;
    });
    AgainstEngine(state, seconds, engineSeconds / double(state.iterations()));
    benchmark::DoNotOptimize(chart.sum);
}
BENCHMARK(BM_ChartKindChange10000)->Unit(benchmark::kMillisecond);

// The large portfolio as a file.
const std::string& LargeFile()
{
    static QTemporaryDir folder;
    static const std::string path = [] {
        const std::string file = folder.filePath("groot.pfd").toStdString();
        Large().pf.OnSaveDocument(file);
        return file;
    }();
    return path;
}

// Opening the file in a window: the document reads it, both grids fill and
// the chart is drawn; against the engine reading the file alone.
void BM_OpenPortfolio10000(benchmark::State& state)
{
    Fixture& f = Large();
    const std::string& path = LargeFile();
    double engineSeconds = 1e9;
    for (int run = 0; run < 3; ++run) {
        ZPortfolio engine(&f.doc);
        ZPortfolioFile file(engine);
        const double start = CpuSeconds();
        file.Load(path, false);
        engineSeconds = std::min(engineSeconds, CpuSeconds() - start);
    }
    NullChart chart;
    const double seconds = Timed(state, f, kOpenTargetSeconds, [&] {
        CPfDoc doc;
        WindowViews views(doc, f.doc);
        doc.OnOpenDocument(path);
        doc.UpdateAllViews(nullptr, 0);
        DrawChart(doc, chart, f.workingDate);
    });
    AgainstEngine(state, seconds, engineSeconds);
    benchmark::DoNotOptimize(chart.sum);
}
BENCHMARK(BM_OpenPortfolio10000)->Unit(benchmark::kMillisecond);

// The print preview of the history grid: composed into pages, the first
// page shown; against composing alone.
void BM_PreviewFirstPage10000(benchmark::State& state)
{
    Fixture& f = Large();
    WindowViews views(f.pf, f.doc);
    f.pf.UpdateAllViews(nullptr, 0);
    ZPrintLayout layout;
    layout.SetNames("QuorinBench", "Portefeuille");
    const std::unique_ptr<ZPrintItem> item = ZPrintItem::Grid(views.history.Grid());
    double composeSeconds = 1e9;
    for (int run = 0; run < 3; ++run) {
        ZPrintDocument document;
        const double start = CpuSeconds();
        document.Start(ZPageSetup{}, "|Portefeuille|", "|1|");
        item->Render(document, layout, 0);
        document.End();
        composeSeconds = std::min(composeSeconds, CpuSeconds() - start);
    }
    CvsPrinter preview;
    preview.resize(800, 900);
    preview.show();
    int pages = 0;
    const double seconds = Timed(state, f, kPreviewTargetSeconds, [&] {
        preview.StartDoc();
        item->Render(preview.Document(), layout, 0);
        preview.EndDoc();
        preview.grab();
        pages = preview.PageCount();
    });
    state.counters["vs_compose"] = seconds / composeSeconds;
    state.counters["compose_ms"] = composeSeconds * 1000;
    state.counters["pages"] = pages;
}
BENCHMARK(BM_PreviewFirstPage10000)->Unit(benchmark::kMillisecond);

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
