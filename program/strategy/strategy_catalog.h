#pragma once
// The catalogue of the strategies that the plug-in files of the strategy
// directory offer: one entry per specification, in the order of discovery,
// and the way back from a strategy key (display name plus a two-character
// suffix ending in the classification letter) to a descriptor.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class ZStrategyCatalog {
public:
    // Decides before a plug-in file is loaded whether it may be; it tells the
    // user why not itself.
    using PluginGate = std::function<bool(const std::filesystem::path& file)>;

    // The application's catalogue, built once at start-up: the strategy
    // directory of the settings (a relative one inside dataDirectory), each
    // plug-in new or changed since the last start tried in a child process
    // first. Without loadPlugins (the start switch that keeps plug-ins out)
    // nothing is loaded at all.
    static std::unique_ptr<ZStrategyCatalog> ForStartUp(const std::filesystem::path& dataDirectory,
                                                        bool loadPlugins);
    // Scans the directory at once; an empty path means that no strategy
    // directory is set, and then nothing is scanned. A gate, when given,
    // passes every file before it is loaded.
    explicit ZStrategyCatalog(std::filesystem::path directory, PluginGate gate = {});

    // Lists the directory's strategies afresh.
    void Scan();
    // The descriptor of the entry that a strategy key names, or "" when none does.
    std::string FindDescriptor(const std::string& key) const;

    // The folder scanned; empty when none is set.
    const std::filesystem::path& Directory() const { return m_directory; }
    std::size_t Count() const { return m_paths.size(); }
    const std::vector<std::string>& Paths() const { return m_paths; }
    const std::vector<std::string>& DisplayNames() const { return m_displayNames; }
    const std::vector<std::string>& InternalNames() const { return m_internalNames; }
    const std::vector<std::string>& Specifications() const { return m_specifications; }

    // Why the catalogue could not look for plug-ins, for the user; empty
    // when the directory was scanned.
    const std::string& Notice() const { return m_notice; }

private:
    void AddEntries(const std::filesystem::path& file);

    std::filesystem::path m_directory;
    PluginGate m_gate;
    std::vector<std::string> m_paths;
    std::vector<std::string> m_displayNames;
    std::vector<std::string> m_internalNames;
    std::vector<std::string> m_specifications;
    std::string m_notice;
};

// The strategy directory setting (Strategy\Loc), a relative one taken inside
// dataDirectory, never the current folder; empty when none is set, or when a
// relative one cannot be placed because dataDirectory is not absolute (then
// refusal says why).
std::filesystem::path StrategyDirectory(const std::filesystem::path& dataDirectory, std::string* refusal = nullptr);

// The "*.sy" files of a directory, sorted by name; none for an empty path.
std::vector<std::filesystem::path> FindStrategyFiles(const std::filesystem::path& directory);

// A light listing of the same files without loading them: per file its
// InternalName, or with withSpecs one "<InternalName>, <spec>|<path>" per
// specification it has ("<InternalName>|<path>" when it has none).
std::vector<std::string> ListStrategies(const std::filesystem::path& directory, bool withSpecs);
