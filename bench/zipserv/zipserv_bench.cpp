// Creating and extracting an archive of about 50 MB of generated text and
// binary files, against Info-ZIP "zip -q -8" and "unzip -o -q" on the same
// data in the same run. Prints the ratios at the end; the aim is at most 1.2.
#include "zip_reader.h"
#include "zip_writer.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Owns a temporary directory tree shared by the four benchmarks. The constructor fills it and the
// destructor deletes it, together with any output the benchmarks left under root.
struct Workspace {
    fs::path root;
    fs::path data;
    std::vector<std::string> files; // relative to data
    std::int64_t dataBytes = 0;
    fs::path referenceArchive;      // written by Info-ZIP, extracted by both

    // Generates the files before running zip, because zip packs whatever is on disk at that
    // moment. The reference archive sits beside the data directory, not in it, so "zip -r ."
    // cannot pick up its own output.
    Workspace()
    {
        // mkdtemp replaces the six X characters in place and creates the directory, so it needs
        // this writable string and not a constant.
        std::string pattern = (fs::temp_directory_path() / "zipserv-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            std::abort();
        root = pattern;
        data = root / "data";
        generate();
        referenceArchive = root / "reference.zip";
        shell("cd '" + data.string() + "' && zip -q -8 -r '" + referenceArchive.string() + "' .");
    }
    ~Workspace() { fs::remove_all(root); }

    // Stops the whole program on a non-zero status, since a ratio against a failed command would
    // mean nothing. The single quotes added by the callers keep paths with spaces in one piece.
    static void shell(const std::string& command)
    {
        if (std::system(command.c_str()) != 0) {
            std::fprintf(stderr, "failed: %s\n", command.c_str());
            std::abort();
        }
    }

    // Creates the parent directories first, because ofstream does not. The stream is a temporary,
    // so the file is flushed and closed by the end of that statement, before zip or a benchmark
    // reads it.
    void add(const std::string& name, const std::string& bytes)
    {
        fs::create_directories((data / name).parent_path());
        std::ofstream(data / name, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        files.push_back(name);
        dataBytes += static_cast<std::int64_t>(bytes.size());
    }

    // Price lines, incompressible noise, and slowly changing binary series.
    void generate()
    {
        // The fixed seed gives one build the same data on each run. All loops draw from this one
        // generator, so changing one loop also changes the data made by those after it.
        std::mt19937 random(17);
        // 24 texts of 1 MB, 8 noise files and 8 series of 1.5 MB each, and 100 small files of 20
        // kB add up to 24 + 12 + 12 + 2 = 50 MB.
        for (int f = 0; f < 24; ++f) {
            std::string text;
            int price = 10000;
            while (text.size() < 1'000'000) {
                // A step from -100 to 100: a remainder of 0 gives -100 and 200 gives 100. The cast
                // comes before the subtraction because the generator returns an unsigned type,
                // which would wrap below zero.
                price += static_cast<int>(random() % 201) - 100;
                text += "2026" + std::to_string(1000 + random() % 1231) + ";FONDS" + std::to_string(random() % 300)
                      + ";" + std::to_string(price / 100) + "," + std::to_string(price % 100) + ";"
                      + std::to_string(random() % 100000) + "\r\n";
            }
            add("koersen/k" + std::to_string(f) + ".txt", text);
        }
        for (int f = 0; f < 8; ++f) {
            std::string noise(1'500'000, '\0');
            for (char& c : noise)
                c = static_cast<char>(random());
            add("bin/noise" + std::to_string(f) + ".dat", noise);
        }
        for (int f = 0; f < 8; ++f) {
            std::string series;
            std::int32_t value = 500000;
            // Each pass adds 4 bytes, so the loop ends after 375,000 values. A step lies between
            // -32 and 31, so mostly the low bytes change while the high ones repeat.
            while (series.size() < 1'500'000) {
                value += static_cast<std::int32_t>(random() % 64) - 32;
                series.append(reinterpret_cast<const char*>(&value), sizeof value);
            }
            add("bin/series" + std::to_string(f) + ".qrd", series);
        }
        // Many small files make the cost per file, such as opening it and writing its header,
        // count for more than the compression.
        for (int f = 0; f < 100; ++f) {
            std::string small;
            while (small.size() < 20'000)
                small += "regel " + std::to_string(random() % 1000) + " van bestand " + std::to_string(f) + "\n";
            add("klein/s" + std::to_string(f) + ".txt", small);
        }
    }
};

// Built on the first call, which each benchmark makes before its timed loop, so generating the
// data is not measured. The static object is destroyed at normal program exit.
Workspace& workspace()
{
    static Workspace w;
    return w;
}

// The keys are the names passed to timed(). printRatio() looks them up by the same text, so a name
// must be changed in both places.
std::map<std::string, double> g_seconds; // mean seconds per benchmark

template <class Work>
void timed(benchmark::State& state, const std::string& name, Work work, const std::function<void()>& prepare)
{
    double total = 0;
    for (auto _ : state) {
        prepare();
        const auto start = std::chrono::steady_clock::now();
        work();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
        total += seconds;
    }
    g_seconds[name] = total / static_cast<double>(state.iterations());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * workspace().dataBytes);
}

void BM_CreateOurs(benchmark::State& state)
{
    Workspace& w = workspace();
    const fs::path archive = w.root / "ours.zip";
    timed(
        state, "create ours",
        [&] {
            // The writer lives inside the timed lambda, so its opening, closing and destruction
            // are all measured, just as the zip command is timed as a whole.
            std::unique_ptr<ZZipWriter> writer;
            if (ZZipWriter::Create(archive.c_str(), writer) != ZipOk)
                std::abort();
            for (const std::string& name : w.files)
                if (writer->AddFile(name, (w.data / name).c_str()) != ZipOk)
                    std::abort();
            if (writer->Close() != ZipOk)
                std::abort();
        },
        [&] { fs::remove(archive); });
}

// The measured time includes starting the shell and zip. The old archive is removed first because
// zip would otherwise update it instead of creating a new one.
void BM_CreateInfoZip(benchmark::State& state)
{
    Workspace& w = workspace();
    const fs::path archive = w.root / "infozip.zip";
    timed(
        state, "create zip -q -8",
        [&] { Workspace::shell("cd '" + w.data.string() + "' && zip -q -8 -r '" + archive.string() + "' ."); },
        [&] { fs::remove(archive); });
}

void BM_ExtractOurs(benchmark::State& state)
{
    Workspace& w = workspace();
    const fs::path out = w.root / "out-ours";
    timed(
        state, "extract ours",
        [&] {
            // ExtractToFile gets no target path, so the working directory is moved to the output
            // directory. It must be restored afterwards: the next prepare step deletes that
            // directory, and current_path() would then fail.
            const fs::path previous = fs::current_path();
            fs::current_path(out);
            std::unique_ptr<ZZipReader> reader;
            if (ZZipReader::Open(w.referenceArchive.c_str(), reader) != ZipOk)
                std::abort();
            // Info-ZIP's -r also stores entries for directories, so the count is higher than the
            // number of generated files, and those entries must return ZipOk too.
            for (int i = 0; i < reader->GetCount(); ++i)
                if (reader->ExtractToFile(i, nullptr) != ZipOk)
                    std::abort();
            fs::current_path(previous);
        },
        [&] {
            fs::remove_all(out);
            fs::create_directories(out);
        });
}

void BM_ExtractInfoZip(benchmark::State& state)
{
    Workspace& w = workspace();
    const fs::path out = w.root / "out-unzip";
    timed(
        state, "extract unzip -o -q",
        [&] { Workspace::shell("unzip -o -q '" + w.referenceArchive.string() + "' -d '" + out.string() + "'"); },
        [&] {
            fs::remove_all(out);
            fs::create_directories(out);
        });
}

// UseManualTime makes the library report the seconds set in timed(). The fixed iteration counts
// also fix how many runs go into each stored mean.
BENCHMARK(BM_CreateOurs)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_CreateInfoZip)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ExtractOurs)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ExtractInfoZip)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// Prints nothing unless both benchmarks ran, as a filter on the command line may skip one. For
// example, 3.3 seconds against 3.0 prints 1.10.
void printRatio(const char* what, const std::string& ours, const std::string& theirs)
{
    if (g_seconds.count(ours) && g_seconds.count(theirs))
        std::printf("%s: %.2f times %s (aim: at most 1.20)\n", what, g_seconds[ours] / g_seconds[theirs],
                    theirs.c_str());
}

} // namespace

// A hand-written main, because the ratios can only be printed after all benchmarks have filled
// g_seconds. Initialize removes the options it knows from argv, and anything left over ends the
// program with 1. The ratios do not affect the exit code.
int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    printRatio("creation", "create ours", "create zip -q -8");
    printRatio("extraction", "extract ours", "extract unzip -o -q");
    return 0;
}
