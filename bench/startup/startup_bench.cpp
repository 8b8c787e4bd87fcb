// Start-up as a user meets it: from launching the program to its first paint,
// measured beside a bare Qt window (bare_window, a QMainWindow with a text
// edit) launched the same way in the same run. Each round launches both, one
// after the other, offscreen and with their own throwaway settings; a
// preloaded probe reports the first paint of the watched window, so neither
// program carries any code for the measurement. Counters: the median times of
// both ("bare_ms", "program_ms"), their ratio ("vs_bare") and that ratio as a
// share of the 2x target ("of_target" below 1 is in time); the same for the
// CPU time each process used until then ("bare_cpu_ms", "program_cpu_ms",
// "cpu_vs_bare"), which a busy machine disturbs less than the clock.
//
//   samples: the sample data opened as `./setup.sh run` opens it, timed to
//            the first paint of the price window;
//   empty:   the program without a document, timed to the main window.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr double kTargetRatio = 2.0;
constexpr int kRounds = 15;
constexpr int kPaintTimeoutMs = 30'000;

std::int64_t MonotonicNanoseconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return std::int64_t{now.tv_sec} * 1'000'000'000 + now.tv_nsec;
}

// One program to launch and the class of the window whose paint ends its start.
struct Launch {
    std::vector<std::string> arguments;
    std::string watchedClass;
};

// A folder with its own settings and a copy of the sample data, so that no
// run reads the user's settings or changes the source tree's samples.
class Sandbox {
public:
    Sandbox()
    {
        std::string pattern = (fs::temp_directory_path() / "startup_bench_XXXXXX").string();
        m_root = mkdtemp(pattern.data());
        fs::create_directories(m_root / "config");
        fs::copy(SAMPLES_DIR, DataFolder(), fs::copy_options::recursive);
    }
    ~Sandbox()
    {
        std::error_code ignored;
        fs::remove_all(m_root, ignored);
    }
    Sandbox(const Sandbox&) = delete;
    Sandbox& operator=(const Sandbox&) = delete;

    fs::path DataFolder() const { return m_root / "samples"; }

    // The environment of a launch: this one with the sandbox's home, the
    // offscreen platform and the probe.
    std::vector<std::string> Environment(const std::string& watchedClass, int probeFd) const
    {
        std::vector<std::string> variables;
        for (char** entry = environ; *entry; ++entry) {
            const std::string variable = *entry;
            const std::string name = variable.substr(0, variable.find('='));
            if (name != "HOME" && name != "XDG_CONFIG_HOME" && name != "QT_QPA_PLATFORM" && name != "LD_PRELOAD" &&
                !name.starts_with("STARTUP_PROBE_"))
                variables.push_back(variable);
        }
        variables.push_back("HOME=" + m_root.string());
        variables.push_back("XDG_CONFIG_HOME=" + (m_root / "config").string());
        variables.push_back("QT_QPA_PLATFORM=offscreen");
        variables.push_back(std::string("LD_PRELOAD=") + STARTUP_PROBE_LIBRARY);
        variables.push_back("STARTUP_PROBE_CLASS=" + watchedClass);
        variables.push_back("STARTUP_PROBE_FD=" + std::to_string(probeFd));
        return variables;
    }

private:
    fs::path m_root;
};

std::vector<char*> PointersTo(std::vector<std::string>& strings)
{
    std::vector<char*> pointers;
    for (std::string& text : strings)
        pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

struct StartTimes {
    double seconds;     // from launch
    double cpuSeconds;  // used by the process
};

// From launch to the first paint of the watched window; nothing when the
// program ended or hung before it painted.
std::optional<StartTimes> TimesToFirstPaint(const Launch& launch, const Sandbox& sandbox)
{
    int probePipe[2];
    if (pipe2(probePipe, O_CLOEXEC) != 0)
        return std::nullopt;
    // Only the launched program inherits the writing end.
    const int inheritedFd = fcntl(probePipe[1], F_DUPFD, 10);
    close(probePipe[1]);

    std::vector<std::string> arguments = launch.arguments;
    std::vector<std::string> environment = sandbox.Environment(launch.watchedClass, inheritedFd);
    std::vector<char*> argv = PointersTo(arguments);
    std::vector<char*> envp = PointersTo(environment);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);

    const std::int64_t started = MonotonicNanoseconds();
    pid_t child = 0;
    const int spawned = posix_spawn(&child, argv.front(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(inheritedFd);
    std::optional<StartTimes> times;
    if (spawned == 0) {
        pollfd readable{probePipe[0], POLLIN, 0};
        char line[64] = {};
        if (poll(&readable, 1, kPaintTimeoutMs) == 1 && read(probePipe[0], line, sizeof line - 1) > 0) {
            char* cpu = nullptr;
            const long long painted = std::strtoll(line, &cpu, 10);
            times = StartTimes{static_cast<double>(painted - started) * 1e-9,
                               static_cast<double>(std::strtoll(cpu, nullptr, 10)) * 1e-9};
        }
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
    }
    close(probePipe[0]);
    return times;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

enum StartKind : std::int64_t { kSamples, kEmpty };

void BM_StartupToFirstPaint(benchmark::State& state)
{
    const Sandbox sandbox;
    const std::string data = "/DATA=" + sandbox.DataFolder().string();
    const Launch bare{{BARE_WINDOW_PROGRAM}, "QMainWindow"};
    const Launch program = state.range(0) == kSamples
                               ? Launch{{QUORIN_PROGRAM, data, "/QRD=sample.qrd", "/STOCK=ALDERHAVEN", "/PFD=sample.pfd"},
                                        "CQuorinView"}
                               : Launch{{QUORIN_PROGRAM, data}, "CMainFrame"};
    state.SetLabel(state.range(0) == kSamples ? "samples" : "empty");

    // The first start registers the components and writes the first
    // settings, which a user meets once; the rounds time the starts after it.
    if (!TimesToFirstPaint(bare, sandbox) || !TimesToFirstPaint(program, sandbox)) {
        state.SkipWithError("a program did not paint its window");
        return;
    }
    std::vector<double> bareTimes, programTimes, bareCpu, programCpu;
    for (auto _ : state) {
        const std::optional<StartTimes> bareStart = TimesToFirstPaint(bare, sandbox);
        const std::optional<StartTimes> programStart = TimesToFirstPaint(program, sandbox);
        if (!bareStart || !programStart) {
            state.SkipWithError("a program did not paint its window");
            return;
        }
        bareTimes.push_back(bareStart->seconds);
        programTimes.push_back(programStart->seconds);
        bareCpu.push_back(bareStart->cpuSeconds);
        programCpu.push_back(programStart->cpuSeconds);
        state.SetIterationTime(programStart->seconds);
    }
    const double ratio = Median(programTimes) / Median(bareTimes);
    state.counters["bare_ms"] = Median(bareTimes) * 1e3;
    state.counters["program_ms"] = Median(programTimes) * 1e3;
    state.counters["vs_bare"] = ratio;
    state.counters["of_target"] = ratio / kTargetRatio;
    state.counters["bare_cpu_ms"] = Median(bareCpu) * 1e3;
    state.counters["program_cpu_ms"] = Median(programCpu) * 1e3;
    state.counters["cpu_vs_bare"] = Median(programCpu) / Median(bareCpu);
}

BENCHMARK(BM_StartupToFirstPaint)
    ->Arg(kSamples)
    ->Arg(kEmpty)
    ->Iterations(kRounds)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
