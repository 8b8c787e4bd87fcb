// The whole unattended import as the program runs a script's /IMPORT=: the
// application started offscreen on a copy of the sample data, its main frame
// showing the working date, and a delimited history file of 20 sample stocks
// over every trading day from 1 March 1996 (about 160,000 lines, a header
// line, ';', ISO dates) imported into the price document. The peer is
// pandas.read_csv(file, sep=";", parse_dates=["Date"]) on the same file, run
// by Debian's python3 in the same run; "x_pandas" is the import's time over
// the peer's (target: at most 3). Without pandas the bench says the peer is
// missing instead of giving a ratio.
#include "message_box.h"
#include "profile.h"
#include "program_templates.h"
#include "quorin_app.h"
#include "quorin_doc.h"
#include "clock.h"

#include <QApplication>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kStocks = 20;
constexpr double kTargetRatio = 3.0;

// A folder of this run, removed when the program ends.
struct Scratch {
    fs::path path;
    Scratch()
    {
        path = fs::temp_directory_path() / ("quorin-import-road-" + std::to_string(::getpid()));
        fs::create_directories(path / "config");
        fs::create_directories(path / "data");
    }
    ~Scratch()
    {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

// The history file; prices move by `shift` cents so that every run stores every line.
void WriteHistory(const fs::path& path, const std::vector<std::string>& stocks, int shift)
{
    std::ofstream out(path, std::ios::binary);
    out << "Date;Stock;Close\n";
    char line[160];
    for (std::size_t s = 0; s < stocks.size(); ++s) {
        int cents = 1000 + int(s) * 250 + shift;
        for (ZDate day = ZDate().Set(1996, 3, 1, false); !(ZCalendar::Today() < day); day.AddDay()) {
            if (!day.IsTradingDay())
                continue;
            cents += (day.GetDayNumber() * 7 + int(s)) % 5 - 2;
            if (cents < 100)
                cents = 100;
            std::snprintf(line, sizeof line, "%04d-%02d-%02d;%s;%d.%02d\n", day.Year(), day.Month(), day.Day(),
                          stocks[s].c_str(), cents / 100, cents % 100);
            out << line;
        }
    }
}

// Seconds of the best of three pandas.read_csv runs; nothing when pandas cannot be imported.
std::optional<double> PandasSeconds(const fs::path& file)
{
    const std::string command =
        "/usr/bin/python3 -c 'import sys, time\n"
        "import pandas\n"
        "best = None\n"
        "for _ in range(3):\n"
        "    start = time.perf_counter()\n"
        "    frame = pandas.read_csv(sys.argv[1], sep=\";\", parse_dates=[\"Date\"])\n"
        "    took = time.perf_counter() - start\n"
        "    best = took if best is None else min(best, took)\n"
        "print(len(frame), best)' '" +
        file.string() + "' 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return std::nullopt;
    long rows = 0;
    double seconds = 0;
    const bool read = std::fscanf(pipe, "%ld %lf", &rows, &seconds) == 2;
    pclose(pipe);
    if (!read || rows <= 0)
        return std::nullopt;
    return seconds;
}

struct Road {
    Scratch scratch;
    std::unique_ptr<CQuorinApp> app;
    CQuorinDoc* document = nullptr;
    fs::path files[2];
    long lines = 0;
    std::optional<double> pandas;
};

Road& TheRoad()
{
    static Road* road = [] {
        auto* r = new Road;
        const fs::path data = r->scratch.path / "data";
        fs::copy_file(fs::path(QUORIN_SAMPLES_DIR) / "sample.qrd", data / "sample.qrd");
        std::ofstream(data / "import.ini") << "[Historie]\nRecognizeBy=Extension\nExtension=csv\nMethod=Spreadsheet\n"
                                              "History=1\nFormat=#Wizard#0x3B2L1N#jjjj-mm-dd#3N\nOrderDependent=0\n";
        SetRegistryKey("Vendrel");
        SetProfileName("Quorin");
        WriteProfileInt("Settings", "SuppressIntro", 1);
        WriteProfileString("Data", "Directory", data.string().c_str());
        r->app = std::make_unique<CQuorinApp>(ProgramTemplates());
        if (!r->app->InitInstance("quorin /DATA=\"" + data.string() + "\" /QRD=sample.qrd"))
            return r;
        r->document = r->app->FirstPriceDocument();
        if (!r->document)
            return r;
        std::vector<std::string> names;
        ZListIter<ZStock> it(r->document->stocks.get());
        for (ZStock* stock = it.First(); stock && int(names.size()) < kStocks; stock = it.Next()) {
            stock->autoImport = 1;
            names.push_back(stock->name);
        }
        for (int i = 0; i < 2; ++i) {
            r->files[i] = data / ("historie" + std::to_string(i) + ".csv");
            WriteHistory(r->files[i], names, i);
        }
        std::ifstream in(r->files[0]);
        for (std::string line; std::getline(in, line);)
            ++r->lines;
        r->pandas = PandasSeconds(r->files[0]);
        return r;
    }();
    return *road;
}

void BM_UnattendedHistoryImport(benchmark::State& state)
{
    Road& road = TheRoad();
    if (!road.document) {
        state.SkipWithError("the application did not start on the sample data");
        return;
    }
    MessageCapture unexpected;
    double seconds = 0;
    int run = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        road.document->RunScriptCommand(3, road.files[run++ % 2].c_str());
        QApplication::processEvents();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    if (!unexpected.messages().empty()) {
        state.SkipWithError(("a message box came up: " + unexpected.messages().front().text).c_str());
        return;
    }
    const double perImport = seconds / double(state.iterations());
    state.counters["lines"] = double(road.lines);
    state.counters["import_s"] = perImport;
    if (road.pandas) {
        state.counters["pandas_s"] = *road.pandas;
        state.counters["x_pandas"] = perImport / *road.pandas;
        state.counters["x_target"] = perImport / *road.pandas / kTargetRatio;
    } else {
        state.SetLabel("peer missing: /usr/bin/python3 cannot import pandas (Debian python3-pandas)");
    }
}
BENCHMARK(BM_UnattendedHistoryImport)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv)
{
    // The user's own settings and screen stay out of it.
    static Scratch settings;
    setenv("HOME", settings.path.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (settings.path / "config").c_str(), 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication qt(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
