#include "sy_probe.h"

#include "busy_thread.h"
#include "file_utils.h"
#include "log_file.h"
#include "message_box.h"
#include "message_text.h"
#include "profile.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace {

constexpr const char* kProbedSection = "StrategyProbe";
constexpr int kDefaultProbeSeconds = 10;
// Before the identity of a file that failed its probe.
constexpr const char* kFailedMark = "failed:";

// The settings entry of a plug-in file: a stable hash of its path, since
// paths may hold characters that entry names cannot.
std::string entryFor(const std::filesystem::path& plugin)
{
    std::uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : plugin.string())
        hash = (hash ^ c) * 1099511628211ull;
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

// What tells a changed file from the one that passed.
std::string identityOf(const struct stat& st)
{
    return std::to_string(st.st_size) + ":" + std::to_string(st.st_mtim.tv_sec) + "."
        + std::to_string(st.st_mtim.tv_nsec) + ":" + std::to_string(st.st_ino);
}

std::string outcomeText(int status)
{
    if (WIFSIGNALED(status))
        return MessageText(res_ids::IDS_EN_PROBE_SIGNAL, {std::to_string(WTERMSIG(status)), ::strsignal(WTERMSIG(status))});
    return MessageText(res_ids::IDS_EN_PROBE_EXIT_CODE, {std::to_string(WEXITSTATUS(status))});
}

} // namespace

SyProbeResult ProbePluginInChild(const std::filesystem::path& plugin, std::chrono::milliseconds timeout)
{
    std::string helper = PathInModuleDir(kSyProbeProgram);
    if (::access(helper.c_str(), X_OK) != 0)
        return {SyProbeResult::NotRun, helper + ": " + std::strerror(errno)};
    std::string argument = plugin.string();
    char* argv[] = {helper.data(), argument.data(), nullptr};

    // The child's own messages go nowhere: the program tells the user.
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    ::posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    ::posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = -1;
    const int spawned = ::posix_spawn(&child, helper.c_str(), &actions, nullptr, argv, environ);
    ::posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return {SyProbeResult::NotRun, helper + ": " + std::strerror(spawned)};

    const auto deadline = std::chrono::steady_clock::now() + timeout;
    int status = 0;
    for (;;) {
        const pid_t done = ::waitpid(child, &status, WNOHANG);
        if (done == child)
            break;
        if (done < 0 && errno != EINTR)
            return {SyProbeResult::NotRun, std::strerror(errno)};
        if (std::chrono::steady_clock::now() >= deadline) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            return {SyProbeResult::Hung, {}};
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0)
        return {SyProbeResult::Passed, {}};
    return {SyProbeResult::Crashed, outcomeText(status)};
}

bool AdmitPlugin(const std::filesystem::path& plugin)
{
    struct stat st;
    if (::stat(plugin.c_str(), &st) != 0)
        return true; // gone: the catalogue passes it over itself
    const std::string entry = entryFor(plugin);
    const std::string identity = identityOf(st);
    const std::string remembered = GetProfileString(kProbedSection, entry.c_str(), "");
    if (remembered == identity)
        return true;
    // Told once when it failed; left out quietly until the file changes.
    if (remembered == kFailedMark + identity) {
        Log("%s", MessageText(res_ids::IDS_EN_PROBE_SKIPPED, {plugin.string()}).c_str());
        return false;
    }

    const int seconds = std::max(1, GetProfileInt("Strategy", "ProbeSeconds", kDefaultProbeSeconds));
    // Off the GUI thread: a plug-in that hangs costs the wait, not a frozen window.
    SyProbeResult result;
    RunWhileBusy([&] { result = ProbePluginInChild(plugin, std::chrono::seconds(seconds)); });
    switch (result.outcome) {
    case SyProbeResult::Passed:
        WriteProfileString(kProbedSection, entry.c_str(), identity.c_str());
        return true;
    case SyProbeResult::NotRun:
        // Nothing to protect with: the plug-in loads as it always did.
        Log("%s", MessageText(res_ids::IDS_EN_PROBE_NOT_RUN, {plugin.string(), result.detail}).c_str());
        return true;
    case SyProbeResult::Crashed:
        WriteProfileString(kProbedSection, entry.c_str(), (kFailedMark + identity).c_str());
        Alert("%s", MessageText(res_ids::IDS_EN_PROBE_CRASHED, {plugin.string(), result.detail}).c_str());
        return false;
    case SyProbeResult::Hung:
        WriteProfileString(kProbedSection, entry.c_str(), (kFailedMark + identity).c_str());
        Alert("%s", MessageText(res_ids::IDS_EN_PROBE_HUNG, {plugin.string(), std::to_string(seconds)}).c_str());
        return false;
    }
    return false;
}
