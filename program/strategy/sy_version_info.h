#pragma once
// Version information of a strategy plug-in file: the "Key=Value" text that
// the plug-in keeps in its ".sy_version" section. It is read from the file
// as data, so a catalogue scan never runs code of a file it then skips.
#include <filesystem>
#include <map>
#include <optional>
#include <string>

struct SyVersionInfo {
    // Major number of FileVersion; empty when the file states no valid FileVersion.
    std::optional<int> fileVersionMajor;
    std::map<std::string, std::string> strings;

    // The value of a key, or null when absent.
    const std::string* Find(const std::string& key) const;
    // NrSpecs as a number: 0 when absent or not a decimal number.
    int SpecCount() const;
    const std::string* Spec(int index) const { return Find("Spec" + std::to_string(index)); }
};

struct SyVersionRead {
    enum Status {
        Ok,
        NoInfo,     // the file cannot be read or holds no version section
        Unreadable  // the section is there but malformed
    };
    Status status = NoInfo;
    std::string systemText;  // why NoInfo, for the user
    SyVersionInfo info;
};

// Reads the version section of an ELF64 little-endian shared library.
SyVersionRead ReadSyVersionInfo(const std::filesystem::path& path);
