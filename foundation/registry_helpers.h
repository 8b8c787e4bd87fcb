#pragma once
// The components' settings in HKEY_CURRENT_USER\Software\Vendrel\<app>\<section>.
// Every function opens the key, does one thing and closes it again; the small
// result codes (0 success) let callers fall back to their defaults.
#include "win_types.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// 0 read; 1 key missing; 2 an argument null or size 0; 3 value missing or
// larger than the buffer; 4 not REG_BINARY (its bytes may be in the buffer).
int RegReadBinary(const char* app, const char* section, const char* name, void* buffer, DWORD size);
// 0 done; 1 app, section or name null, or size 0; 2 the key cannot be opened
// or created, or the value cannot be stored. Null data deletes the value.
int RegWriteBinary(const char* app, const char* section, const char* name, const void* data, DWORD size);

// The names in enumeration order; null when the key is missing or holds none.
std::unique_ptr<std::vector<std::string>> RegEnumValueNames(const char* app, const char* section);
std::unique_ptr<std::vector<std::string>> RegEnumSubkeys(const char* app, const char* section);

// 0 written; 1 the key can neither be opened nor created; 2 the write failed.
int RegWriteInt(const char* app, const char* section, const char* name, std::int32_t value);
// 0 read; 1 key missing; 3 value missing or longer than 4 bytes; 2 not
// REG_DWORD (its bytes are in *out all the same).
int RegReadInt(const char* app, const char* section, const char* name, std::int32_t* out);

// Stored as REG_SZ with its NUL. Codes as RegWriteInt.
int RegWriteString(const std::string& app, const std::string& section, const std::string& name,
                   const std::string& text);
// 0 read; 1 key missing; 3 value missing or unreadable; 2 not REG_SZ (its
// bytes are still assigned to *out as text).
int RegReadString(const std::string& app, const std::string& section, const std::string& name, std::string* out);
