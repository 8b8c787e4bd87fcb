/*
 * Gives a test run its own throwaway home folder and hands out paths inside it. isolateUserFolders
 * must run first: it sets g_home, on which the temporary folders and the sample copy are built,
 * and points the user folder variables into it. When the process exits normally, a static object
 * removes the whole tree.
 */
#include "test_support.h"

#include <atomic>
#include <clocale>
#include <cstdlib>
#include <stdexcept>
#include <system_error>

namespace quorin::testing {
namespace {
std::filesystem::path g_home;

// Declared after g_home and so destroyed before it: the path still exists when the destructor
// reads it.
struct HomeRemover {
    ~HomeRemover()
    {
        // The variable keeps the folder by merely being set, even to an empty value.
        if (!g_home.empty() && !std::getenv("QUORIN_KEEP_TEST_HOME")) {
            // With an error code a failed removal is ignored; an exception leaving a destructor
            // would end the process.
            std::error_code ec;
            std::filesystem::remove_all(g_home, ec);
        }
    }
} g_remover;

std::filesystem::path envPath(const char* name, const char* fallback)
{
    const char* value = std::getenv(name);
    return value && *value ? std::filesystem::path(value) : std::filesystem::path(fallback);
}
} // namespace

void isolateUserFolders()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "quorin-test-XXXXXX").string();
    // mkdtemp replaces the six X characters in place, so pattern afterwards holds the real folder
    // name.
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create the test home folder");
    g_home = pattern;
    std::filesystem::create_directories(g_home / "config");
    setenv("HOME", g_home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (g_home / "config").c_str(), 1);
    setenv("XDG_DATA_HOME", (g_home / "data").c_str(), 1);
    setenv("XDG_CACHE_HOME", (g_home / "cache").c_str(), 1);
    // Private temporary files (print bitmaps, lock files) of tests running in
    // parallel must not meet in one shared runtime folder.
    const std::filesystem::path runtime = g_home / "runtime";
    std::filesystem::create_directories(runtime);
    // The XDG rules want the runtime folder open to its owner alone, mode 0700, whatever the umask
    // gave it.
    std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
}

void freshSettings()
{
    setenv("XDG_CONFIG_HOME", makeTempDir("config").c_str(), 1);
}

std::filesystem::path testHome()
{
    return g_home;
}

std::filesystem::path makeTempDir(const std::string& prefix)
{
    static std::atomic<int> counter{0};
    // One counter serves all prefixes, so a run may give "config-1" and then "t-2", and no name
    // comes twice.
    auto dir = g_home / (prefix + "-" + std::to_string(++counter));
    std::filesystem::create_directories(dir);
    return dir;
}

std::filesystem::path sourceDir()
{
    return envPath("QUORIN_SOURCE_DIR", QUORIN_SOURCE_DIR);
}

std::filesystem::path sampleData()
{
    static const std::filesystem::path copy = [] {
        const std::filesystem::path folder = g_home / "samples";
        std::filesystem::copy(sourceDir() / "samples", folder, std::filesystem::copy_options::recursive);
        return folder;
    }();
    return copy;
}

std::filesystem::path binDir()
{
    return envPath("QUORIN_BIN_DIR", QUORIN_BIN_DIR);
}

// A null locale only asks for the current one. The name is copied, because a later setlocale call
// may overwrite the C library's string.
CommaDecimalLocale::CommaDecimalLocale() : m_previous(std::setlocale(LC_NUMERIC, nullptr))
{
    for (const char* name : {"nl_NL.UTF-8", "de_DE.UTF-8"})
        if (std::setlocale(LC_NUMERIC, name)) {
            m_available = true;
            return;
        }
}

CommaDecimalLocale::~CommaDecimalLocale()
{
    std::setlocale(LC_NUMERIC, m_previous.c_str());
}

} // namespace quorin::testing
