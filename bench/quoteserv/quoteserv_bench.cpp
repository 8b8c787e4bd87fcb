// The quote download's hot path: the text version of a 2 MB page of quotes
// (read, tokenized, cleaned, written safely beside it and the page removed),
// target 50 ms. Reported as a ratio to reading the same bytes from disk
// ("x_raw_read") and to the target ("x_target").
#include "page_text.h"
#include "url_list.h"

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

// Rows are added until the size reaches kPageBytes, so the finished page runs slightly past it.
// Nothing is random, so each call builds the same bytes; row 1000, for example, links to
// /fonds/1000 and reads "Fonds 0" and "Pagina 100".
std::string MakePage()
{
    std::string page = "<html><head><title>Koersen</title></head><body><table>\r\n";
    for (int row = 0; page.size() < kPageBytes; ++row)
        page += "<tr><td><a href=\"/fonds/" + std::to_string(row) + "\">Fonds " + std::to_string(row % 50) +
                "</a></td><td align=\"right\"><b>12.50</b></td><td>&nbsp;+0.25</td><td>Pagina " +
                std::to_string(row % 900) + "</td></tr>\r\n";
    return page + "</table></body></html>\r\n";
}

// Takes the fastest of 20 full reads, so that one slowed by other work does not raise the floor
// and flatter the ratio.
double RawReadSeconds(const fs::path& path)
{
    double best = 1e9;
    for (int i = 0; i < 20; ++i) {
        const auto start = std::chrono::steady_clock::now();
        std::ifstream in(path, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        benchmark::DoNotOptimize(bytes.data());
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return best;
}

void BM_ConvertPage(benchmark::State& state)
{
    // The process id keeps runs going on side by side out of each other's folder.
    const fs::path folder = fs::temp_directory_path() / ("quorin-quoteserv-bench-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const fs::path page = folder / "koersen.htm";
    const std::string bytes = MakePage();
    // The unnamed stream closes at the end of the statement, so the bytes are flushed before
    // RawReadSeconds opens the file.
    std::ofstream(page, std::ios::binary) << bytes;
    const double floorSeconds = RawReadSeconds(page);
    double total = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // A conversion takes the page away, so each iteration needs a new one, written while the
        // timer is paused.
        std::ofstream(page, std::ios::binary) << bytes;
        quoteserv::ZUrlEntry entry;
        entry.targetPath = page.string();
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        std::string error;
        benchmark::DoNotOptimize(quoteserv::ConvertPage(entry, &error));
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    const double mean = total / static_cast<double>(state.iterations());
    state.counters["x_raw_read"] = mean / floorSeconds;
    // A mean of 0.030 s gives 0.6; above 1 misses the target.
    state.counters["x_target"] = mean / 0.050;
    std::error_code ec;
    // With an error code, a failed clean-up does not throw.
    fs::remove_all(folder, ec);
}
BENCHMARK(BM_ConvertPage)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
