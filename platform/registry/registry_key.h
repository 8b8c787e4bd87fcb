#pragma once
// ZRegistryKey: one open registry key, closed when it goes. Every caller
// that opens a key holds it in one of these.
//
//   const ZRegistryKey key = ZRegistryKey::Open(HKEY_CURRENT_USER, "Software\\Vendrel\\Quorin");
//   if (key)
//       RegQueryValueEx(key.get(), "Directory", &type, data, &size);
#include "registry.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

class ZRegistryKey {
public:
    ZRegistryKey() = default;
    // Takes over a key the caller opened.
    explicit ZRegistryKey(HKEY key) noexcept : m_key(key), m_result(key ? ERROR_SUCCESS : ERROR_INVALID_HANDLE) {}
    ZRegistryKey(ZRegistryKey&& other) noexcept
        : m_key(std::exchange(other.m_key, nullptr)), m_result(other.m_result)
    {
    }
    ZRegistryKey& operator=(ZRegistryKey&& other) noexcept
    {
        if (this != &other) {
            close();
            m_key = std::exchange(other.m_key, nullptr);
            m_result = other.m_result;
        }
        return *this;
    }
    ZRegistryKey(const ZRegistryKey&) = delete;
    ZRegistryKey& operator=(const ZRegistryKey&) = delete;
    ~ZRegistryKey() { close(); }

    // An existing key below parent.
    static ZRegistryKey Open(HKEY parent, const std::string& path, REGSAM access = KEY_READ);
    // The key, made with every missing level.
    static ZRegistryKey Create(HKEY parent, const std::string& path, REGSAM access = KEY_ALL_ACCESS);
    // Opened for writing, or made when it cannot be opened.
    static ZRegistryKey OpenForWriting(HKEY parent, const std::string& path);

    HKEY get() const { return m_key; }
    explicit operator bool() const { return m_key != nullptr; }
    // The registry's answer to the open or create.
    LONG result() const { return m_result; }

    // The whole value name (null: the default value) with its type; false
    // when the key is not open or the value is missing.
    bool Value(const char* name, DWORD& type, std::vector<BYTE>& data) const;
    // The REG_SZ value name (null: the default value) up to its first NUL;
    // nothing when it is missing or of another type.
    std::optional<std::string> Text(const char* name) const;
    // The names of the subkeys, in enumeration order; none when the key is not open.
    std::vector<std::string> SubkeyNames() const;

private:
    void close() noexcept
    {
        if (m_key)
            RegCloseKey(std::exchange(m_key, nullptr));
    }

    HKEY m_key = nullptr;
    LONG m_result = ERROR_FILE_NOT_FOUND;
};
