/*
 * Stores settings as registry values under a path built from two program-wide names. Each call
 * builds the path afresh and opens its section, so a change of names takes effect at the next
 * call. Reads open without creating and fall back to the caller's default, while writes create a
 * missing section. The mutex covers only the names, not the registry calls.
 */
#include "profile.h"

#include "registry.h"
#include "registry_key.h"

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <vector>

namespace {

// The names a program sets at start-up. Made on first use: a component
// library may read its settings before this file's dynamic initialisers ran.
struct ProfileNames {
    std::string registryKey = "Vendrel";
    std::string profileName = "Quorin";
};

constinit std::mutex g_mutex;

ProfileNames& profileNames()
{
    static ProfileNames names;
    return names;
}

std::string sectionPath(const char* section)
{
    // ProfileKeyPath locks g_mutex, so no caller may hold it here.
    return ProfileKeyPath() + "\\" + (section ? section : "");
}

ZRegistryKey openSection(const char* section, bool create)
{
    const std::string path = sectionPath(section);
    return create ? ZRegistryKey::Create(HKEY_CURRENT_USER, path) : ZRegistryKey::Open(HKEY_CURRENT_USER, path);
}

bool readValue(const char* section, const char* entry, DWORD& type, std::vector<BYTE>& data)
{
    // A section that cannot be opened gives a null key, whose Value returns false, so a missing
    // section and a missing entry look alike to the callers.
    return openSection(section, false).Value(entry, type, data);
}

bool isText(DWORD type)
{
    return type == REG_SZ || type == REG_EXPAND_SZ;
}

std::string textOf(const std::vector<BYTE>& data)
{
    std::string text(data.begin(), data.end());
    // WriteProfileString stores the closing NUL with the text, and this cuts it off again. In data
    // without a NUL, find gives npos and substr keeps everything.
    return text.substr(0, text.find('\0'));
}

} // namespace

void SetRegistryKey(const char* registryKey)
{
    std::lock_guard lock(g_mutex);
    profileNames().registryKey = registryKey ? registryKey : "";
}

void SetProfileName(const char* profileName)
{
    std::lock_guard lock(g_mutex);
    profileNames().profileName = profileName ? profileName : "";
}

std::string ProfileKeyPath()
{
    std::lock_guard lock(g_mutex);
    const ProfileNames& names = profileNames();
    return "Software\\" + names.registryKey + "\\" + names.profileName;
}

int GetProfileInt(const char* section, const char* entry, int defaultValue)
{
    DWORD type = 0;
    std::vector<BYTE> data;
    if (!entry || !readValue(section, entry, type, data))
        return defaultValue;
    // The size check protects the copy into the fixed-size variable below; a REG_DWORD of another
    // length reads as the default.
    if (type == REG_DWORD && data.size() == sizeof(DWORD)) {
        DWORD value = 0;
        std::copy(data.begin(), data.end(), reinterpret_cast<BYTE*>(&value));
        return static_cast<int>(value);
    }
    // Text without a leading number gives atoi's 0, not defaultValue; "12 items" gives 12.
    if (isText(type))
        return std::atoi(textOf(data).c_str());
    return defaultValue;
}

std::string GetProfileString(const char* section, const char* entry, const char* defaultValue)
{
    const std::string fallback = defaultValue ? defaultValue : "";
    DWORD type = 0;
    std::vector<BYTE> data;
    if (!entry || !readValue(section, entry, type, data))
        return fallback;
    if (isText(type))
        return textOf(data);
    if (type == REG_DWORD && data.size() == sizeof(DWORD)) {
        DWORD value = 0;
        std::copy(data.begin(), data.end(), reinterpret_cast<BYTE*>(&value));
        // The signed cast makes a stored -7 read as "-7" and not as 4294967289.
        return std::to_string(static_cast<int>(value));
    }
    return fallback;
}

BOOL WriteProfileInt(const char* section, const char* entry, int value)
{
    if (!entry)
        return FALSE;
    const ZRegistryKey key = openSection(section, true);
    if (!key)
        return FALSE;
    const DWORD stored = static_cast<DWORD>(value);
    return RegSetValueEx(key.get(), entry, REG_DWORD, reinterpret_cast<const BYTE*>(&stored), sizeof stored) == ERROR_SUCCESS;
}

BOOL WriteProfileString(const char* section, const char* entry, const char* value)
{
    if (!entry) {
        // Deletes by path from the hive, so the section is not created first; one that is missing
        // already counts as deleted.
        const LONG result = RegDeleteTree(HKEY_CURRENT_USER, sectionPath(section).c_str());
        return result == ERROR_SUCCESS || result == ERROR_FILE_NOT_FOUND;
    }
    const ZRegistryKey key = openSection(section, true);
    if (!key)
        return FALSE;
    if (!value) {
        const LONG result = RegDeleteValue(key.get(), entry);
        return result == ERROR_SUCCESS || result == ERROR_FILE_NOT_FOUND;
    }
    const std::string text(value);
    // The length includes the NUL: "abc" is stored as 4 bytes.
    return RegSetValueEx(key.get(), entry, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                         static_cast<DWORD>(text.size() + 1)) == ERROR_SUCCESS;
}
