// The internet component's hot path: a 2 MB page of quotes tokenized and its
// tables extracted, as IControl::ExtractTables does (target 50 ms). The time
// is reported as a ratio to reading the same bytes from disk ("x_raw_read")
// and to the target ("x_target").
#include "html_tables.h"
#include "zhtml.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kPageBytes = 2 * 1024 * 1024;

// Quote rows in a nested table, with links, bold prices, entities and a
// chosen option per row, written once per run and removed at its end.
const fs::path& Page()
{
    struct Scratch {
        fs::path path;
        ~Scratch()
        {
            std::error_code ec;
            fs::remove(path, ec);
        }
    };
    static const Scratch scratch{[] {
        fs::path path = fs::temp_directory_path() / ("quorin-netserv-bench-" + std::to_string(::getpid()) + ".htm");
        std::string page = "<html><head><title>Koersen</title><script>\r\nvar x = 1;\r\n</script></head><body>"
                           "<table><tr><td><table>\r\n";
        for (int row = 0; page.size() < kPageBytes; ++row)
            page += "<tr><td><a href=\"/fonds/" + std::to_string(row) + "\">Fonds " + std::to_string(row % 50) +
                    "</a></td><td align=\"right\"><b>12.50</b></td><td>&nbsp;+0.25</td><td><select><option>A"
                    "<option SELECTED>B</select></td><td>05-03-2004</td></tr>\r\n";
        page += "</table></td></tr></table></body></html>\r\n";
        std::ofstream(path, std::ios::binary) << page;
        return path;
    }()};
    return scratch.path;
}

std::string ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The floor: the file's bytes read from disk, seconds.
double RawReadSeconds(const fs::path& path)
{
    double best = 1e9;
    for (int i = 0; i < 20; ++i) {
        const auto start = std::chrono::steady_clock::now();
        const std::string bytes = ReadAll(path);
        benchmark::DoNotOptimize(bytes.data());
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return best;
}

void BM_ExtractTables(benchmark::State& state)
{
    const fs::path& page = Page();
    const double floorSeconds = RawReadSeconds(page);
    double total = 0;
    std::size_t rows = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        ZHtml html;
        html.LoadFile(page.c_str());
        std::vector<ZTable> tables;
        ExtractTables(html, &tables);
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        rows = tables.size() == 2 ? tables[1].rows.size() : 0;
        benchmark::DoNotOptimize(tables.data());
    }
    if (rows == 0)
        state.SkipWithError("the quote table was not found");
    const double perIteration = total / double(state.iterations());
    state.counters["ms"] = perIteration * 1e3;
    state.counters["x_raw_read"] = perIteration / floorSeconds;
    state.counters["x_target"] = perIteration / 0.050;
    state.counters["rows"] = double(rows);
}
BENCHMARK(BM_ExtractTables)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
