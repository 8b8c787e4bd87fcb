/*
 * Reads the component's settings from the registry and finds the user's own files. Readers go to
 * the registry at each call and fall back to a default given by the caller. UrlListPath fills the
 * user's folder from the program's folder when there is no list yet, and MigrateIniSettings copies
 * an old ini file into the registry, after which the ini values are no longer consulted.
 */
#include "quote_settings.h"

#include "file_utils.h"
#include "import_ini.h"
#include "registry.h"
#include "registry_helpers.h"

#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <strings.h>

namespace fs = std::filesystem;

namespace quoteserv {
namespace {

constexpr char kListName[] = "quotefetch.txt";
constexpr char kIniName[] = "quotefetch.ini";

// A decimal number with optional blanks around it, as a text value holds it.
bool ParseNumber(const std::string& text, int* out)
{
    const auto first = text.find_first_not_of(" \t");
    const auto last = text.find_last_not_of(" \t");
    if (first == std::string::npos)
        return false;
    const char* begin = text.data() + first;
    const char* end = text.data() + last + 1;
    const auto [ptr, ec] = std::from_chars(begin, end, *out);
    return ec == std::errc() && ptr == end;
}

// Empty when the path of the running program cannot be resolved; callers test for that.
fs::path ProgramFolder()
{
    std::error_code ec;
    const fs::path exe = fs::canonical("/proc/self/exe", ec);
    return ec ? fs::path() : exe.parent_path();
}

std::string WithSlash(std::string folder)
{
    if (folder.empty() || folder.back() != '/')
        folder += '/';
    return folder;
}

// The leading number of an ini value as the profile functions read it.
int IniInt(const ImportIni& ini, const char* key, int fallback)
{
    const std::string text = ini.ReadKey(kSettingsSection, key);
    if (text.empty())
        return fallback;
    return static_cast<int>(std::strtol(text.c_str(), nullptr, 10));
}

// Tells a key that is present but empty from one that is missing, which the text from ReadKey
// alone does not show. Case is ignored.
bool HasKey(const ImportIni& ini, const char* key)
{
    for (const std::string& name : ini.KeyNames(kSettingsSection))
        if (strcasecmp(name.c_str(), key) == 0)
            return true;
    return false;
}

} // namespace

int ReadSettingInt(const char* name, int fallback)
{
    std::int32_t value = 0;
    if (RegReadInt(kSettingsApp, kSettingsSection, name, &value) == 0)
        return value;
    std::string text;
    int number = 0;
    if (RegReadString(kSettingsApp, kSettingsSection, name, &text) == 0 && ParseNumber(text, &number))
        return number;
    return fallback;
}

// A stored empty text is returned as it is; fallback is for a value that cannot be read.
std::string ReadSettingString(const char* name, const std::string& fallback)
{
    std::string text;
    if (RegReadString(kSettingsApp, kSettingsSection, name, &text) == 0)
        return text;
    return fallback;
}

std::string DefaultResultFolder()
{
    const char* home = std::getenv("HOME");
    // With HOME unset or empty, the system's temporary folder takes its place.
    return WithSlash(home && *home ? home : fs::temp_directory_path().string());
}

std::string ResultFolder()
{
    return WithSlash(ReadSettingString("Result", DefaultResultFolder()));
}

std::string UserFolder()
{
    const fs::path folder = RegistryFolder() / kSettingsApp;
    std::error_code ec;
    fs::create_directories(folder, ec);
    return WithSlash(folder.string());
}

// Returns the path in the user's folder even when no list exists there or beside the program, so
// callers must cope with a missing file.
std::string UrlListPath()
{
    const std::string folder = UserFolder();
    const fs::path list = fs::path(folder) / kListName;
    std::error_code ec;
    if (fs::exists(list, ec))
        return list.string();
    const fs::path program = ProgramFolder();
    if (program.empty() || !fs::exists(program / kListName, ec))
        return list.string();
    FileCopy((program / kListName).string(), list.string());
    ImportIni ini(list.string());
    for (const std::string& section : ini.SectionNames()) {
        if (strncasecmp(section.c_str(), "script", 6) != 0)
            continue;
        // Only the file name of source is used: scripts/day.txt is looked for as day.txt directly
        // beside the program and copied under that name. A script the user already has is not
        // overwritten.
        const fs::path source = fs::path(ini.ReadKey(section, "source")).filename();
        if (!source.empty() && !fs::exists(fs::path(folder) / source, ec))
            FileCopy((program / source).string(), (fs::path(folder) / source).string());
    }
    return list.string();
}

std::string LegacyIniPath()
{
    const fs::path own = fs::path(UserFolder()) / kIniName;
    std::error_code ec;
    if (fs::exists(own, ec))
        return own.string();
    const fs::path program = ProgramFolder();
    // The path returned need not exist; MigrateIniSettings checks for the file itself.
    return program.empty() ? own.string() : (program / kIniName).string();
}

void MigrateIniSettings(const std::string& iniPath)
{
    std::int32_t firstRun = 1;
    // A value that cannot be read counts as a first run, whatever the failed call left in the
    // variable.
    if (RegReadInt(kSettingsApp, kSettingsSection, "FirstRun", &firstRun) != 0)
        firstRun = 1;
    std::error_code ec;
    // With no file FirstRun is left alone, so an ini file that turns up later is still taken over.
    if (firstRun == 0 || !fs::is_regular_file(iniPath, ec))
        return;
    // Set first, so that the takeover happens once even when a later write fails.
    RegWriteInt(kSettingsApp, kSettingsSection, "FirstRun", 0);

    ImportIni ini(iniPath);
    ini.Load();
    const auto writeInt = [&](const char* key, int fallback) {
        RegWriteInt(kSettingsApp, kSettingsSection, key, IniInt(ini, key, fallback));
    };
    const auto writeText = [&](const char* key, const std::string& fallback) {
        // HasKey lets an empty value in the file win over the default, so an empty Result is
        // stored as empty and not as the default folder.
        RegWriteString(kSettingsApp, kSettingsSection, key, HasKey(ini, key) ? ini.ReadKey(kSettingsSection, key)
                                                                             : fallback);
    };
    writeInt("AutoDisconnect", 0);
    writeInt("DateArchive", 1);
    writeInt("Maxretry", 20);
    writeText("Result", DefaultResultFolder());
    writeInt("Retry", 20);
    writeInt("Start", 0);
    writeInt("Stop", 0);
    writeInt("Timeout", 20);
    writeText("UniqueFile", "");
    writeInt("Verbose", 1);
}

} // namespace quoteserv
