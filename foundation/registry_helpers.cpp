/*
 * Reads, writes and lists settings below one fixed path in the current user's registry, turning
 * each outcome into a small code or a null list. Every call checks its pointers, builds the path
 * with keyPath and works through a key object local to that call, so no state is kept between
 * calls. Integer and string writes share writeValue, and both listings share enumerate; binary
 * writes go their own way because they can also delete.
 */
#include "registry_helpers.h"

#include "registry.h"
#include "registry_key.h"

#include <cstring>

namespace {

std::string keyPath(const std::string& app, const std::string& section)
{
    // A section may itself contain backslashes, which address deeper keys.
    return "Software\\Vendrel\\" + app + "\\" + section;
}

std::unique_ptr<std::vector<std::string>> enumerate(const char* app, const char* section, bool subkeys)
{
    if (!app || !section)
        return nullptr;
    const ZRegistryKey key = ZRegistryKey::Open(HKEY_CURRENT_USER, keyPath(app, section));
    if (!key)
        return nullptr;
    auto names = std::make_unique<std::vector<std::string>>();
    char name[512];
    for (DWORD index = 0;; ++index) {
        // Set anew in each round, because the call replaces the capacity with the length of the
        // name it found.
        DWORD size = sizeof name;
        const LONG result = subkeys ? RegEnumKeyEx(key.get(), index, name, &size)
                                    : RegEnumValue(key.get(), index, name, &size, nullptr, nullptr, nullptr);
        if (result != ERROR_SUCCESS)
            break;
        names->emplace_back(name, size);
    }
    // A key without names gives null just as a missing key does, so a list that is returned has at
    // least one name.
    return names->empty() ? nullptr : std::move(names);
}

int writeValue(const std::string& path, const std::string& name, DWORD type, const void* data, DWORD size)
{
    const ZRegistryKey key = ZRegistryKey::OpenForWriting(HKEY_CURRENT_USER, path);
    if (!key)
        return 1;
    return RegSetValueEx(key.get(), name.c_str(), type, static_cast<const BYTE*>(data), size) == ERROR_SUCCESS ? 0 : 2;
}

} // namespace

int RegReadBinary(const char* app, const char* section, const char* name, void* buffer, DWORD size)
{
    if (!app || !section || !name || !buffer || size == 0)
        return 2;
    const ZRegistryKey key = ZRegistryKey::Open(HKEY_CURRENT_USER, keyPath(app, section));
    if (!key)
        return 1;
    DWORD type = 0;
    // size goes in as the buffer's capacity, so a longer value fails with 3. The type is checked
    // afterwards, when the bytes are already copied.
    if (RegQueryValueEx(key.get(), name, &type, static_cast<BYTE*>(buffer), &size) != ERROR_SUCCESS)
        return 3;
    return type == REG_BINARY ? 0 : 4;
}

int RegWriteBinary(const char* app, const char* section, const char* name, const void* data, DWORD size)
{
    // Null data is let through because it asks for deletion, but size must be nonzero even then.
    if (!app || !section || !name || size == 0)
        return 1;
    const ZRegistryKey key = ZRegistryKey::Create(HKEY_CURRENT_USER, keyPath(app, section));
    if (!key)
        return 2;
    if (!data) {
        const LONG result = RegDeleteValue(key.get(), name);
        // Deleting a value that is not there counts as success.
        return result == ERROR_SUCCESS || result == ERROR_FILE_NOT_FOUND ? 0 : 2;
    }
    return RegSetValueEx(key.get(), name, REG_BINARY, static_cast<const BYTE*>(data), size) == ERROR_SUCCESS ? 0 : 2;
}

std::unique_ptr<std::vector<std::string>> RegEnumValueNames(const char* app, const char* section)
{
    return enumerate(app, section, false);
}

std::unique_ptr<std::vector<std::string>> RegEnumSubkeys(const char* app, const char* section)
{
    return enumerate(app, section, true);
}

int RegWriteInt(const char* app, const char* section, const char* name, std::int32_t value)
{
    if (!app || !section || !name)
        return 1;
    return writeValue(keyPath(app, section), name, REG_DWORD, &value, sizeof value);
}

int RegReadInt(const char* app, const char* section, const char* name, std::int32_t* out)
{
    if (!app || !section || !name || !out)
        return 3;
    const ZRegistryKey key = ZRegistryKey::Open(HKEY_CURRENT_USER, keyPath(app, section));
    if (!key)
        return 1;
    DWORD type = 0;
    // A value shorter than four bytes passes this limit and overwrites only the first bytes of
    // *out.
    DWORD size = sizeof *out;
    if (RegQueryValueEx(key.get(), name, &type, reinterpret_cast<BYTE*>(out), &size) != ERROR_SUCCESS)
        return 3;
    return type == REG_DWORD ? 0 : 2;
}

int RegWriteString(const std::string& app, const std::string& section, const std::string& name, const std::string& text)
{
    // The extra byte stores the NUL, so an empty text takes one byte.
    return writeValue(keyPath(app, section), name, REG_SZ, text.c_str(), static_cast<DWORD>(text.size() + 1));
}

int RegReadString(const std::string& app, const std::string& section, const std::string& name, std::string* out)
{
    const ZRegistryKey key = ZRegistryKey::Open(HKEY_CURRENT_USER, keyPath(app, section));
    if (!key)
        return 1;
    DWORD type = 0;
    DWORD size = 0;
    // With no buffer the call reports just the size needed.
    const LONG sized = RegQueryValueEx(key.get(), name.c_str(), &type, nullptr, &size);
    if (sized != ERROR_SUCCESS && sized != ERROR_MORE_DATA)
        return 3;
    // One byte more than the value needs leaves room for a NUL when the stored text has none:
    // "abc" stored as 3 bytes gets 4, and storage[3] ends it.
    std::vector<BYTE> storage(size + 1, 0);
    if (RegQueryValueEx(key.get(), name.c_str(), &type, storage.data(), &size) != ERROR_SUCCESS)
        return 3;
    storage[size] = 0;
    // The text ends at its first NUL. A null out is allowed for a caller that wants only the code.
    if (out)
        *out = reinterpret_cast<const char*>(storage.data());
    return type == REG_SZ ? 0 : 2;
}
