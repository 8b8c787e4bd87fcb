// The price import's hot paths: a 10,000-line delimited file through the
// record parser and the import run into a price document (dates ascending
// and descending), the HTML table reader on a 1 MB page, the HTML method of
// the import run on a 1 MB page of 2,000 rows (target 50 ms) and the four
// tests of the file analysis on a 10 MB text file (target 100 ms). Each
// reports its time as a ratio to reading the same bytes from disk
// ("x_raw_read"); the two with a target also report "x_target".
#include "clock.h"
#include "data_input.h"
#include "file_analysis.h"
#include "html_table_reader.h"
#include "import_ini.h"
#include "import_run.h"
#include "quorin_doc.h"
#include "text_encoding.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// 20 stocks times 500 days give the 10,000 lines; DelimitedFile divides kLines by kStocks, so keep
// it a whole multiple.
constexpr int kStocks = 20;
constexpr int kLines = 10000;

// Fixes today at 17 December 2026, so trading days do not depend on when the bench runs. The clock
// is static because the calendar goes on using it after this returns.
void InitCalendar()
{
    static ZManualClock clock(ZDate().Set(2026, 12, 17, false).GetTime());
    ZCalendar::UseClock(clock);
    ZCalendar::Init();
}

// The files and the documents both take their names from here, which is how a row finds its stock.
std::string StockName(int i)
{
    return "Fonds " + std::to_string(i);
}

fs::path Folder()
{
    // Made once per run, removed when the program ends.
    struct Scratch {
        fs::path path;
        ~Scratch()
        {
            // The error_code overload keeps a failed removal from throwing out of a destructor.
            std::error_code ec;
            fs::remove_all(path, ec);
        }
    };
    static const Scratch scratch{[] {
        // The process id keeps two benches running at once out of each other's folder.
        fs::path path = fs::temp_directory_path() / ("quorin-import-bench-" + std::to_string(::getpid()));
        fs::create_directories(path);
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before an ImportIni reads it. The section names Koersen and Pagina are the ones passed
        // to ImportRun::Start below.
        std::ofstream(path / "import.ini") << "[Koersen]\nRecognizeBy=Extension\nExtension=csv\nMethod=Spreadsheet\n"
                                              "History=1\nFormat=#Wizard#0x3B1L2N#dd-mm-jjjj#3N\nOrderDependent=0\n"
                                              "[Pagina]\nRecognizeBy=Extension\nExtension=htm\nMethod=HTML\n"
                                              "Scol=1\nSlong=1\nDcol=3\nVcol=2\nDFormat=dd-mm-jjjj\n";
        return path;
    }()};
    return scratch.path;
}

// 500 trading days of 20 stocks, CRLF, decimal commas.
fs::path DelimitedFile(bool descending)
{
    // The file is written on first use and found again on later calls, since the benchmark library
    // may call a benchmark function several times.
    const fs::path path = Folder() / (descending ? "aflopend.csv" : "oplopend.csv");
    if (fs::exists(path))
        return path;
    std::vector<ZDate> days;
    // The loop ends on the number of days collected, not on a date, so skipped non-trading days do
    // not shorten the file. IsTradingDay relies on the calendar, so InitCalendar has to run first.
    for (ZDate day = ZDate().Set(2020, 1, 2, false); int(days.size()) < kLines / kStocks; day.AddDay())
        if (day.IsTradingDay())
            days.push_back(day);
    if (descending)
        std::reverse(days.begin(), days.end());
    std::string text;
    for (std::size_t d = 0; d < days.size(); ++d)
        for (int s = 0; s < kStocks; ++s) {
            char line[96];
            // The stock sets the whole units and the day the cents: stock 3 on day index 107 gets
            // 13,07. With 20 stocks and two digits of cents, a line stays well within the 96
            // bytes.
            std::snprintf(line, sizeof line, "%s;%s;%d,%02d\r\n", StockName(s).c_str(),
                          days[d].FormatPattern("dd-mm-jjjj", 0).c_str(), 10 + s, int(d % 100));
            text += line;
        }
    // Binary mode writes the CR LF pairs exactly as built.
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

fs::path HtmlPage()
{
    const fs::path path = Folder() / "koersen.htm";
    if (fs::exists(path))
        return path;
    std::string page = "<html><head><title>Slotkoersen</title></head><body><table>\r\n";
    // Rows are added until the text reaches 1 MiB, so the size is fixed and the row count follows
    // from it.
    for (int row = 0; page.size() < 1024 * 1024; ++row)
        page += "<tr><td><a href=\"/f/" + std::to_string(row) + "\">" + StockName(row % kStocks) +
                "</a></td><td align=\"right\"><b>12,50</b></td><td>&nbsp;</td><td>05-03-2004</td></tr>\r\n";
    page += "</table></body></html>\r\n";
    std::ofstream(path, std::ios::binary) << page;
    return path;
}

// The floor: the file's bytes read from disk, seconds.
double RawReadSeconds(const fs::path& path)
{
    // The fastest of 20 reads is kept, so one slow read cannot raise the floor and flatter the
    // ratios. The start value only has to exceed any real time.
    double best = 1e9;
    for (int i = 0; i < 20; ++i) {
        const auto start = std::chrono::steady_clock::now();
        std::string bytes;
        ReadWholeFile(path.string(), &bytes);
        benchmark::DoNotOptimize(bytes.data());
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return best;
}

// Both times are in seconds and the total covers all iterations: 0.030 s over 10 iterations is 3
// ms, and against a floor of 0.0005 s that gives 6.
void ReportRatio(benchmark::State& state, double floorSeconds, double totalSeconds)
{
    const double perIteration = totalSeconds / double(state.iterations());
    state.counters["ms"] = perIteration * 1e3;
    state.counters["x_raw_read"] = perIteration / floorSeconds;
}

void ImportDelimited(benchmark::State& state, bool descending)
{
    InitCalendar();
    const fs::path file = DelimitedFile(descending);
    const ImportIni ini((Folder() / "import.ini").string());
    const double floorSeconds = RawReadSeconds(file);
    double total = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // A new document for each iteration, so every line is stored afresh. It is destroyed after
        // the total has been taken, so its teardown counts in the library's own time but not in
        // the reported ms.
        CQuorinDoc doc;
        for (int s = 0; s < kStocks; ++s) {
            ZStock* stock = NewStock(StockName(s));
            stock->autoImport = 1;
            doc.AddStock(stock);
        }
        // This date lives outside the document and would carry over from the previous iteration,
        // so it is cleared by hand.
        ZDataInput::LastDate() = ZDate();
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        // Declared after doc, so the run is destroyed before the document it points to.
        ImportRun run(&doc, ini, nullptr);
        run.Start({{file.string(), "Koersen"}}, {}, false);
        run.RunToEnd();
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // An import that dropped lines would look fast, so a wrong count turns the result into an
        // error.
        if (run.StoredCount() != kLines)
            state.SkipWithError("not every line was imported");
    }
    ReportRatio(state, floorSeconds, total);
}

void BM_ImportDelimitedAscending(benchmark::State& state)
{
    ImportDelimited(state, false);
}
BENCHMARK(BM_ImportDelimitedAscending)->Unit(benchmark::kMillisecond);

void BM_ImportDelimitedDescending(benchmark::State& state)
{
    ImportDelimited(state, true);
}
BENCHMARK(BM_ImportDelimitedDescending)->Unit(benchmark::kMillisecond);

// Building the reader and asking for the row count of table 0 are timed together; destroying the
// reader falls outside the total.
void BM_HtmlTableReader(benchmark::State& state)
{
    const fs::path page = HtmlPage();
    const double floorSeconds = RawReadSeconds(page);
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const ZHtmlTableReader reader(page.string());
        benchmark::DoNotOptimize(reader.GetRowCount(0));
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    ReportRatio(state, floorSeconds, total);
}
BENCHMARK(BM_HtmlTableReader)->Unit(benchmark::kMillisecond);

// 2,000 stock rows of about 500 bytes: 1 MB.
constexpr int kHtmlRows = 2000;

// One row for each of the 2,000 stock names, so the number of stored prices can be checked against
// kHtmlRows.
fs::path HtmlPriceRows()
{
    const fs::path path = Folder() / "rijen.htm";
    if (fs::exists(path))
        return path;
    std::string page = "<html><head><title>Slotkoersen</title></head><body><table>\r\n";
    // Padding in a class attribute brings each row to about 500 bytes without adding any cell
    // text.
    const std::string style(400, 'x');
    // Prices run from 10,50 to 99,50 and then repeat: row 95 gets 15,50.
    for (int row = 0; row < kHtmlRows; ++row)
        page += "<tr class=\"" + style + "\"><td>" + StockName(row) + "</td><td align=\"right\">" +
                std::to_string(10 + row % 90) + ",50</td><td>17-12-2026</td></tr>\r\n";
    page += "</table></body></html>\r\n";
    std::ofstream(path, std::ios::binary) << page;
    return path;
}

void BM_ImportHtml(benchmark::State& state)
{
    InitCalendar();
    const fs::path file = HtmlPriceRows();
    const ImportIni ini((Folder() / "import.ini").string());
    const double floorSeconds = RawReadSeconds(file);
    double total = 0;
    for (auto _ : state) {
        state.PauseTiming();
        CQuorinDoc doc;
        // As many stocks as rows, so the time includes finding each name among 2,000, where the
        // delimited test has only 20.
        for (int s = 0; s < kHtmlRows; ++s) {
            ZStock* stock = NewStock(StockName(s));
            stock->autoImport = 1;
            stock->importNames = {StockName(s)};
            doc.AddStock(stock);
        }
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        ImportRun run(&doc, ini, nullptr);
        run.Start({{file.string(), "Pagina"}}, {}, false);
        run.RunToEnd();
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (run.StoredCount() != kHtmlRows)
            state.SkipWithError("not every row was imported");
    }
    ReportRatio(state, floorSeconds, total);
    // Seconds per iteration over the target, so 25 ms gives 0.5 and anything above 1 is too slow.
    state.counters["x_target"] = total / double(state.iterations()) / 0.050;
}
BENCHMARK(BM_ImportHtml)->Unit(benchmark::kMillisecond);

// 10 MB of semicolon-separated price lines.
fs::path AnalysisFile()
{
    const fs::path path = Folder() / "analyse.csv";
    if (fs::exists(path))
        return path;
    std::string text = "Fonds;Datum;Slot\r\n";
    // The size ends the loop, so the file passes 10 MiB by less than one line. Row 25 reads Fonds
    // 5;17-12-2026;35,50.
    for (int row = 0; text.size() < 10 * 1024 * 1024; ++row)
        text += StockName(row % kStocks) + ";17-12-2026;" + std::to_string(10 + row % 90) + ",50\r\n";
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

// Each of the four tests gets the path and is timed in one total, while the floor is a single read
// of the file. A ratio of 4 therefore equals reading the whole file four times.
void BM_FileAnalysis(benchmark::State& state)
{
    const std::string file = AnalysisFile().string();
    const double floorSeconds = RawReadSeconds(file);
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(IsBinaryFile(file));
        benchmark::DoNotOptimize(DetectSeparator(file));
        benchmark::DoNotOptimize(IsHtmlFile(file));
        benchmark::DoNotOptimize(CountColumns(file));
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    ReportRatio(state, floorSeconds, total);
    state.counters["x_target"] = total / double(state.iterations()) / 0.100;
}
BENCHMARK(BM_FileAnalysis)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
