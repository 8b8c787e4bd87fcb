/*
 * Keeps named comparison strings in one settings section, with a separate entry listing their
 * names. Saving and deleting read the list, change it and write it back whole, so the list and the
 * entries stay in step.
 */
#include "compare_store.h"

#include "profile.h"
#include "text_format.h"

#include <algorithm>

namespace {

constexpr const char* kSection = "CompView";
constexpr const char* kList = "List";

void WriteNames(const std::vector<std::string>& names)
{
    std::string joined;
    for (const std::string& name : names)
        joined += (joined.empty() ? "" : "|") + name;
    WriteProfileString(kSection, kList, joined.c_str());
}

}  // namespace

std::vector<std::string> ConfigurationNames()
{
    const std::string list = GetProfileString(kSection, kList, "");
    std::vector<std::string> names;
    SplitString(list, &names, '|');
    // Empty parts are dropped, so "A||B" gives A and B, and an empty list gives no names.
    names.erase(std::remove(names.begin(), names.end(), std::string()), names.end());
    return names;
}

std::string ConfigurationValue(const std::string& name)
{
    return GetProfileString(kSection, name.c_str(), "");
}

void WriteConfigurationValue(const std::string& name, const std::string& text)
{
    WriteProfileString(kSection, name.c_str(), text.c_str());
}

void SaveNamedConfiguration(const std::string& name, const std::string& text)
{
    std::vector<std::string> names = ConfigurationNames();
    // A known name keeps its place in the list and only its text is replaced.
    if (std::find(names.begin(), names.end(), name) == names.end())
        names.push_back(name);
    WriteNames(names);
    WriteConfigurationValue(name, text);
}

void DeleteNamedConfiguration(const std::string& name)
{
    WriteProfileString(kSection, name.c_str(), nullptr);
    std::vector<std::string> names = ConfigurationNames();
    // A name that is not listed leaves the others unchanged.
    names.erase(std::remove(names.begin(), names.end(), name), names.end());
    WriteNames(names);
}
