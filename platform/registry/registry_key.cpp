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
    return key ? std::move(key) : Create(parent, path);
}

std::optional<std::string> ZRegistryKey::Text(const char* name) const
{
    DWORD type = REG_NONE;
    DWORD size = 0;
    if (!m_key || RegQueryValueEx(m_key, name, &type, nullptr, &size) != ERROR_SUCCESS || type != REG_SZ)
        return std::nullopt;
    std::vector<BYTE> data(size);
    if (size > 0 && RegQueryValueEx(m_key, name, &type, data.data(), &size) != ERROR_SUCCESS)
        return std::nullopt;
    const char* text = reinterpret_cast<const char*>(data.data());
    return std::string(text, strnlen(text, size));
}

std::vector<std::string> ZRegistryKey::SubkeyNames() const
{
    std::vector<std::string> names;
    if (!m_key || RegEnumKeyNames(m_key, names) != ERROR_SUCCESS)
        names.clear();
    return names;
}
