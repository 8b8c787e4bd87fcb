#pragma once
// The registry of the program and its components: a tree of keys holding typed
// values, in two hives (HKEY_CURRENT_USER for settings, HKEY_CLASSES_ROOT for
// component registration). Key and value names compare case-insensitively and
// keep the case they were created with; '\' separates the levels of a path.
//
// Each hive is an INI file, $XDG_CONFIG_HOME/Vendrel/<hive>.ini. A handle only
// names a key: every call looks at the file, does one thing and writes it back
// when it changed, so two processes see each other's writes. Between calls a
// thread keeps the file as it last read it, and reads it again once the file
// on disk or a write of this process has changed it. The calls keep the shape and result codes of the
// Windows registry functions so that code written against them reads the same.
#include "win_types.h"

#include <filesystem>
#include <string>
#include <vector>

struct RegistryKeyHandle;
using HKEY = RegistryKeyHandle*;
using REGSAM = DWORD;

inline HKEY const HKEY_CLASSES_ROOT = reinterpret_cast<HKEY>(std::uintptr_t{0x80000000});
inline HKEY const HKEY_CURRENT_USER = reinterpret_cast<HKEY>(std::uintptr_t{0x80000001});

// Result codes.
inline constexpr LONG ERROR_SUCCESS = 0;
inline constexpr LONG ERROR_FILE_NOT_FOUND = 2;
inline constexpr LONG ERROR_ACCESS_DENIED = 5;
inline constexpr LONG ERROR_INVALID_HANDLE = 6;
inline constexpr LONG ERROR_INVALID_PARAMETER = 87;
inline constexpr LONG ERROR_MORE_DATA = 234;
inline constexpr LONG ERROR_NO_MORE_ITEMS = 259;
inline constexpr LONG ERROR_CANTWRITE = 1013;

// Value types.
inline constexpr DWORD REG_NONE = 0;
inline constexpr DWORD REG_SZ = 1;
inline constexpr DWORD REG_EXPAND_SZ = 2;
inline constexpr DWORD REG_BINARY = 3;
inline constexpr DWORD REG_DWORD = 4;
inline constexpr DWORD REG_MULTI_SZ = 7;

// Access rights: a key opened without write rights refuses changes.
inline constexpr REGSAM KEY_QUERY_VALUE = 0x0001;
inline constexpr REGSAM KEY_SET_VALUE = 0x0002;
inline constexpr REGSAM KEY_CREATE_SUB_KEY = 0x0004;
inline constexpr REGSAM KEY_ENUMERATE_SUB_KEYS = 0x0008;
inline constexpr REGSAM KEY_READ = 0x20019;
inline constexpr REGSAM KEY_WRITE = 0x20006;
inline constexpr REGSAM KEY_ALL_ACCESS = 0xF003F;

inline constexpr DWORD REG_OPTION_NON_VOLATILE = 0;
inline constexpr DWORD REG_CREATED_NEW_KEY = 1;
inline constexpr DWORD REG_OPENED_EXISTING_KEY = 2;

// Opens an existing key below key (subKey null or empty: the key itself).
LONG RegOpenKeyEx(HKEY key, const char* subKey, DWORD options, REGSAM access, HKEY* result);
// Opens the key, creating it and every missing level; disposition may be null.
LONG RegCreateKeyEx(HKEY key, const char* subKey, DWORD options, REGSAM access, HKEY* result,
                    DWORD* disposition);
LONG RegCloseKey(HKEY key);

// valueName null or "" is the key's default value. With data null only the
// type and size are returned; a buffer smaller than the value gives
// ERROR_MORE_DATA with *dataSize set to the size needed.
LONG RegQueryValueEx(HKEY key, const char* valueName, DWORD* type, BYTE* data, DWORD* dataSize);
LONG RegSetValueEx(HKEY key, const char* valueName, DWORD type, const BYTE* data, DWORD dataSize);
LONG RegDeleteValue(HKEY key, const char* valueName);

// Enumeration in name order. nameSize: in, the buffer's size in characters
// with its NUL; out, the name's length without it.
LONG RegEnumKeyEx(HKEY key, DWORD index, char* name, DWORD* nameSize);
LONG RegEnumValue(HKEY key, DWORD index, char* name, DWORD* nameSize, DWORD* type, BYTE* data,
                  DWORD* dataSize);
// All subkey names at once, in RegEnumKeyEx's order: one read of the hive,
// where enumerating by index reads it again for every name.
LONG RegEnumKeyNames(HKEY key, std::vector<std::string>& names);

// Deletes a key that has no subkeys (ERROR_ACCESS_DENIED otherwise).
LONG RegDeleteKey(HKEY key, const char* subKey);
// Deletes subKey with everything below it; subKey null: empties the key itself.
LONG RegDeleteTree(HKEY key, const char* subKey);

// Groups many calls into one read and one write of each hive file: while a
// batch lives on this thread, the calls share the hive files as read at their
// first use, and the changes are written back when the outermost batch ends
// (or at Commit). Other processes see them only then; a failed write shows at
// that point, not in the result of the call that made it.
class RegistryBatch {
public:
    RegistryBatch();
    ~RegistryBatch();
    RegistryBatch(const RegistryBatch&) = delete;
    RegistryBatch& operator=(const RegistryBatch&) = delete;

    // Writes the changes made so far; false when a hive file could not be written.
    bool Commit();
};

// The folder that holds the hive files: $XDG_CONFIG_HOME/Vendrel.
std::filesystem::path RegistryFolder();
