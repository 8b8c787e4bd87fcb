#pragma once
// The component's settings under HKEY_CURRENT_USER\Software\Vendrel\Quotefetch\Settings
// and the files of the user's own that it keeps beside them. Every reader
// reads afresh at its point of use.
#include <string>

namespace quoteserv {

inline constexpr char kSettingsApp[] = "Quotefetch";
inline constexpr char kSettingsSection[] = "Settings";

// A number stored as REG_DWORD, or as the decimal text the settings page
// writes for a value that did not exist before; fallback otherwise.
int ReadSettingInt(const char* name, int fallback);
std::string ReadSettingString(const char* name, const std::string& fallback);

// The Result folder when none is set: the user's home folder.
std::string DefaultResultFolder();
// The Result setting, ending in '/'.
std::string ResultFolder();

// The folder of the user's own files ("quotefetch.txt", its scripts,
// "quotefetch.ini", "testmode.txt"), created on first use, ending in '/'.
std::string UserFolder();
// "quotefetch.txt" in the user's folder. A list beside the program (and the
// scripts it names) is copied there once, when the user has none yet.
std::string UrlListPath();

// Takes the settings over from an older "quotefetch.ini" once per user:
// while FirstRun is not 0 and the file exists, FirstRun becomes 0 and every
// value of its section Settings is stored, with the defaults for keys it
// lacks. Failures are not reported.
void MigrateIniSettings(const std::string& iniPath);
// Where that file is looked for: the user's folder, else beside the program.
std::string LegacyIniPath();

} // namespace quoteserv
