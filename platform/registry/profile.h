#pragma once
// The application's profile: its settings under
// HKEY_CURRENT_USER\Software\<registry key>\<profile name>\<section>\<entry>,
// integers as REG_DWORD and texts as REG_SZ. The application sets the registry
// key ("Vendrel") and its profile name ("Quorin") at start-up; until then these
// are the defaults. Every subsystem of the program reads its settings here.
#include "win_types.h"

#include <string>

void SetRegistryKey(const char* registryKey);
void SetProfileName(const char* profileName);
// Software\<registry key>\<profile name>
std::string ProfileKeyPath();

// A REG_DWORD value, or a text value's leading decimal number; else defaultValue.
int GetProfileInt(const char* section, const char* entry, int defaultValue);
// A text value (a REG_DWORD reads as its decimal text); else defaultValue.
std::string GetProfileString(const char* section, const char* entry, const char* defaultValue = "");
// Both return TRUE when the value was written.
BOOL WriteProfileInt(const char* section, const char* entry, int value);
// A null entry deletes the whole section, a null value deletes the entry.
BOOL WriteProfileString(const char* section, const char* entry, const char* value);
