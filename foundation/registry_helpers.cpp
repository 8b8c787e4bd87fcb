#include "registry_helpers.h"

#include "registry.h"

#include <cstring>

namespace {

std::string keyPath(const std::string& app, const std::string& section)
{
    return "Software\\Vendrel\\" + app + "\\" + section;
}

// One open key for the length of one helper call.
class ScopedKey {
public:
    ~ScopedKey()
    {
        if (m_key)
            RegCloseKey(m_key);
    }
    ScopedKey() = default;
    ScopedKey(const ScopedKey&) = delete;
    ScopedKey& operator=(const ScopedKey&) = delete;

    bool openForReading(const std::string& path)
    {
        return RegOpenKeyEx(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &m_key) == ERROR_SUCCESS;
    }
    bool create(const std::string& path)
    {
        return RegCreateKeyEx(HKEY_CURRENT_USER, path.c_str(), REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, &m_key,
                              nullptr) == ERROR_SUCCESS;
    }
    // Writers open the key for writing first and create it when that fails.
    bool openForWriting(const std::string& path)
    {
        return RegOpenKeyEx(HKEY_CURRENT_USER, path.c_str(), 0, KEY_WRITE, &m_key) == ERROR_SUCCESS || create(path);
    }
    HKEY get() const { return m_key; }

private:
    HKEY m_key = nullptr;
};

std::unique_ptr<std::vector<std::string>> enumerate(const char* app, const char* section, bool subkeys)
{
    if (!app || !section)
        return nullptr;
    ScopedKey key;
    if (!key.openForReading(keyPath(app, section)))
        return nullptr;
    auto names = std::make_unique<std::vector<std::string>>();
    char name[512];
    for (DWORD index = 0;; ++index) {
        DWORD size = sizeof name;
        const LONG result = subkeys ? RegEnumKeyEx(key.get(), index, name, &size)
                                    : RegEnumValue(key.get(), index, name, &size, nullptr, nullptr, nullptr);
        if (result != ERROR_SUCCESS)
            break;
        names->emplace_back(name, size);
    }
    return names->empty() ? nullptr : std::move(names);
}

int writeValue(const std::string& path, const std::string& name, DWORD type, const void* data, DWORD size)
{
    ScopedKey key;
    if (!key.openForWriting(path))
        return 1;
    return RegSetValueEx(key.get(), name.c_str(), type, static_cast<const BYTE*>(data), size) == ERROR_SUCCESS ? 0 : 2;
}

} // namespace

int RegReadBinary(const char* app, const char* section, const char* name, void* buffer, DWORD size)
{
    if (!app || !section || !name || !buffer || size == 0)
        return 2;
    ScopedKey key;
    if (!key.openForReading(keyPath(app, section)))
        return 1;
    DWORD type = 0;
    if (RegQueryValueEx(key.get(), name, &type, static_cast<BYTE*>(buffer), &size) != ERROR_SUCCESS)
        return 3;
    return type == REG_BINARY ? 0 : 4;
}

int RegWriteBinary(const char* app, const char* section, const char* name, const void* data, DWORD size)
{
    if (!app || !section || !name || size == 0)
        return 1;
    ScopedKey key;
    if (!key.create(keyPath(app, section)))
        return 2;
    if (!data) {
        const LONG result = RegDeleteValue(key.get(), name);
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
    ScopedKey key;
    if (!key.openForReading(keyPath(app, section)))
        return 1;
    DWORD type = 0;
    DWORD size = sizeof *out;
    if (RegQueryValueEx(key.get(), name, &type, reinterpret_cast<BYTE*>(out), &size) != ERROR_SUCCESS)
        return 3;
    return type == REG_DWORD ? 0 : 2;
}

int RegWriteString(const std::string& app, const std::string& section, const std::string& name, const std::string& text)
{
    return writeValue(keyPath(app, section), name, REG_SZ, text.c_str(), static_cast<DWORD>(text.size() + 1));
}

int RegReadString(const std::string& app, const std::string& section, const std::string& name, std::string* out)
{
    ScopedKey key;
    if (!key.openForReading(keyPath(app, section)))
        return 1;
    DWORD type = 0;
    DWORD size = 0;
    const LONG sized = RegQueryValueEx(key.get(), name.c_str(), &type, nullptr, &size);
    if (sized != ERROR_SUCCESS && sized != ERROR_MORE_DATA)
        return 3;
    std::vector<BYTE> storage(size + 1, 0);
    if (RegQueryValueEx(key.get(), name.c_str(), &type, storage.data(), &size) != ERROR_SUCCESS)
        return 3;
    storage[size] = 0;
    if (out)
        *out = reinterpret_cast<const char*>(storage.data());
    return type == REG_SZ ? 0 : 2;
}
