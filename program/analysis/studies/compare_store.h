#pragma once
// The stored comparisons: the CompView section of the settings holds the
// named configuration strings, "List" with their names joined by '|', and
// "LastUsed", the state of the compare window closed last.
#include <string>
#include <vector>

inline constexpr const char* kLastUsedConfiguration = "LastUsed";

// The saved names in the order of saving.
std::vector<std::string> ConfigurationNames();
// The stored string of name; empty when there is none.
std::string ConfigurationValue(const std::string& name);
// Writes text under name without touching the list ("LastUsed").
void WriteConfigurationValue(const std::string& name, const std::string& text);
// Writes text under name and lists the name when it is new. The caller has
// checked the name (CheckConfigurationName).
void SaveNamedConfiguration(const std::string& name, const std::string& text);
// Removes the named configuration and its place in the list.
void DeleteNamedConfiguration(const std::string& name);
