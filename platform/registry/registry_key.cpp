/*
 * Wraps registry handles in ZRegistryKey objects. Open and Create make one attempt and keep its
 * result code in m_result, leaving m_key null on failure, and the reading methods test m_key
 * first, so a failed key simply yields no values or names.
 */
#include "registry_key.h"

#include <cstring>
#include <vector>

ZRegistryKey ZRegistryKey::Open(HKEY parent, const std::string& path, REGSAM access)
{
    ZRegistryKey key;
    key.m_result = RegOpenKeyEx(parent, path.c_str(), 0, access, &key.m_key);
    if (key.m_result != ERROR_SUCCESS)
        key.m_key = nullptr;
    return key;
}

ZRegistryKey ZRegistryKey::Create(HKEY parent, const std::string& path, REGSAM access)
{
    ZRegistryKey key;
    key.m_result = RegCreateKeyEx(parent, path.c_str(), REG_OPTION_NON_VOLATILE, access, &key.m_key, nullptr);
    if (key.m_result != ERROR_SUCCESS)
        key.m_key = nullptr;
    return key;
}

ZRegistryKey ZRegistryKey::OpenForWriting(HKEY parent, const std::string& path)
{
    ZRegistryKey key = Open(parent, path, KEY_WRITE);
    // Any failure to open leads to Create, not only a missing key. The std::move is needed because
    // an operand of ?: is not moved implicitly.
    return key ? std::move(key) : Create(parent, path);
}

bool ZRegistryKey::Value(const char* name, DWORD& type, std::vector<BYTE>& data) const
{
    if (!m_key)
        return false;
    // Most values fit the first read; a longer one is read again whole.
    constexpr DWORD kFirstReadSize = 256;
    data.resize(kFirstReadSize);
    DWORD size = kFirstReadSize;
    LONG result = RegQueryValueEx(m_key, name, &type, data.data(), &size);
    if (result == ERROR_MORE_DATA) {
        // The failed read has set size to the length needed. If the value grows again before the
        // second read, that one fails too and Value returns false.
        data.resize(size);
        result = RegQueryValueEx(m_key, name, &type, data.data(), &size);
    }
    if (result != ERROR_SUCCESS)
        return false;
    // Cuts the buffer to the bytes really stored, so a REG_DWORD arrives with size 4, which
    // callers check.
    data.resize(size);
    return true;
}

std::optional<std::string> ZRegistryKey::Text(const char* name) const
{
    DWORD type = REG_NONE;
    std::vector<BYTE> data;
    if (!Value(name, type, data) || type != REG_SZ)
        return std::nullopt;
    const char* text = reinterpret_cast<const char*>(data.data());
    // strnlen stops at the end of the data, so text stored without a NUL is not read past its end.
    return std::string(text, strnlen(text, data.size()));
}

std::vector<std::string> ZRegistryKey::SubkeyNames() const
{
    std::vector<std::string> names;
    if (!m_key || RegEnumKeyNames(m_key, names) != ERROR_SUCCESS)
        names.clear();
    return names;
}
