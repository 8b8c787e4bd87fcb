/*
 * Finds the plug-in files of the strategy directory and keeps one entry for each strategy they
 * offer. Scan lists the files, and AddEntries reads each one's version information, asks the gate
 * and only then binds the plug-in to learn its name. An entry is spread over four parallel vectors
 * that share an index, which FindDescriptor uses to turn a strategy key back into a descriptor.
 * ListStrategies gives a similar list from the version information alone, without binding
 * anything.
 */
#include "strategy_catalog.h"

#include "message_box.h"
#include "message_text.h"
#include "profile.h"
#include "sy_binding.h"
#include "sy_probe.h"
#include "sy_version_info.h"

#include <algorithm>
#include <cctype>
#include <system_error>

namespace {

bool hasStrategyExtension(const std::filesystem::path& file)
{
    std::string extension = file.extension().string();
    // Lower-casing makes ".SY" match too. The unsigned char parameter matters because tolower is
    // undefined for negative values.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".sy";
}

// The name without its two-character suffix.
std::string withoutSuffix(const std::string& name)
{
    // "Bank-O" gives "Bank"; a name of two characters or fewer gives an empty string.
    return name.size() > 2 ? name.substr(0, name.size() - 2) : std::string();
}

} // namespace

std::vector<std::filesystem::path> FindStrategyFiles(const std::filesystem::path& directory)
{
    std::vector<std::filesystem::path> files;
    if (directory.empty())
        return files;
    std::error_code error;
    // With an error code the iteration does not throw: a directory that cannot be opened gives no
    // files, and a failed step ends the list with those found so far.
    for (std::filesystem::directory_iterator it(directory, error), end; !error && it != end;
         it.increment(error)) {
        if (it->is_regular_file(error) && hasStrategyExtension(it->path()))
            files.push_back(it->path());
    }
    // Directory order is unspecified. Sorting fixes the order of entries, and with it which one
    // wins when display names are equal.
    std::sort(files.begin(), files.end());
    return files;
}

std::filesystem::path StrategyDirectory(const std::filesystem::path& dataDirectory, std::string* refusal)
{
    const std::filesystem::path setting = GetProfileString("Strategy", "Loc", "");
    if (setting.empty() || setting.is_absolute())
        return setting;
    // Plug-ins are code: a relative folder would load whatever lies in the
    // folder the program happened to start in.
    if (dataDirectory.is_absolute())
        return (dataDirectory / setting).lexically_normal();
    if (refusal)
        *refusal = MessageText(res_ids::IDS_SY_NO_FULL_PATH, {setting.string(), dataDirectory.string()});
    return {};
}

std::unique_ptr<ZStrategyCatalog> ZStrategyCatalog::ForStartUp(const std::filesystem::path& dataDirectory,
                                                                bool loadPlugins)
{
    if (!loadPlugins) {
        // The empty path makes the constructor's Scan stop before it looks for files. Scan also
        // sets its own notice, so the one for this case must be assigned afterwards.
        auto catalog = std::make_unique<ZStrategyCatalog>(std::filesystem::path());
        catalog->m_notice = MessageText(res_ids::IDS_SY_STARTED_WITHOUT_PLUGINS);
        return catalog;
    }
    std::string refusal;
    const std::filesystem::path directory = StrategyDirectory(dataDirectory, &refusal);
    auto catalog = std::make_unique<ZStrategyCatalog>(directory, &AdmitPlugin);
    if (!refusal.empty()) {
        Alert("%s", refusal.c_str());
        // A refusal comes with an empty directory, for which Scan has already noted that no folder
        // is set; this replaces it with the actual reason.
        catalog->m_notice = refusal;
    }
    return catalog;
}

ZStrategyCatalog::ZStrategyCatalog(std::filesystem::path directory, PluginGate gate)
    : m_directory(std::move(directory)), m_gate(std::move(gate))
{
    Scan();
}

void ZStrategyCatalog::Scan()
{
    // The four vectors are cleared together, since an index must mean the same entry in all of
    // them.
    m_paths.clear();
    m_displayNames.clear();
    m_internalNames.clear();
    m_specifications.clear();
    m_notice.clear();
    if (m_directory.empty()) {
        m_notice = MessageText(res_ids::IDS_SY_NO_FOLDER_SET);
        return;
    }
    std::error_code error;
    if (!std::filesystem::is_directory(m_directory, error)) {
        m_notice = MessageText(res_ids::IDS_SY_FOLDER_MISSING, {m_directory.string()});
        return;
    }
    for (const std::filesystem::path& file : FindStrategyFiles(m_directory))
        AddEntries(file);
}

void ZStrategyCatalog::AddEntries(const std::filesystem::path& file)
{
    const SyVersionRead version = ReadSyVersionInfo(file);
    if (version.status != SyVersionRead::Ok)
        return;
    const std::string* internalName = version.info.Find("InternalName");
    if (!internalName)
        return;
    // Must stay ahead of the ZSy below, which binds the plug-in. Files without an internal name
    // have already dropped out, so the gate is not asked about them.
    if (m_gate && !m_gate(file))
        return;

    const std::string path = file.string();
    std::vector<std::string> specifications;
    const int count = version.info.SpecCount();
    // A count of 0 or 1 gives a single entry with an empty specification. With more, a number that
    // has no text still gets an entry, also with an empty one.
    if (count > 1) {
        for (int i = 0; i < count; ++i) {
            const std::string* spec = version.info.Spec(i);
            specifications.push_back(spec ? *spec : std::string());
        }
    } else {
        specifications.emplace_back();
    }

    for (const std::string& specification : specifications) {
        // The letter A only completes the descriptor for this trial binding. The stored display
        // name loses its suffix, and FindDescriptor inserts the letter of the key it is given.
        ZSy strategy(nullptr, path + "|A|" + specification);
        // A file that does not bind has said why; it offers no strategy.
        if (!strategy.IsBound())
            continue;
        m_paths.push_back(path);
        m_displayNames.push_back(withoutSuffix(strategy.GetName()));
        m_internalNames.push_back(*internalName);
        m_specifications.push_back(specification);
    }
}

// For the key "Bank-O", an entry named "Bank" with path "p.sy" and specification "x" gives
// "p.sy|O|x". The first entry with that name is taken.
std::string ZStrategyCatalog::FindDescriptor(const std::string& key) const
{
    if (key.empty())
        return {};
    const std::string name = withoutSuffix(key);
    const auto it = std::find(m_displayNames.begin(), m_displayNames.end(), name);
    if (it == m_displayNames.end())
        return {};
    const std::size_t index = static_cast<std::size_t>(it - m_displayNames.begin());
    return m_paths[index] + '|' + key.back() + '|' + m_specifications[index];
}

std::vector<std::string> ListStrategies(const std::filesystem::path& directory, bool withSpecs)
{
    std::vector<std::string> out;
    for (const std::filesystem::path& file : FindStrategyFiles(directory)) {
        const SyVersionRead version = ReadSyVersionInfo(file);
        const std::string* internalName =
            version.status == SyVersionRead::Ok ? version.info.Find("InternalName") : nullptr;
        if (!internalName)
            continue;
        if (!withSpecs) {
            out.push_back(*internalName);
            continue;
        }
        const std::string path = file.string();
        // Stays false when there are no specifications or none has text; the file is then listed
        // once by its internal name and path. Unlike AddEntries, a single specification is listed
        // with its text.
        bool anySpec = false;
        for (int i = 0, n = version.info.SpecCount(); i < n; ++i) {
            if (const std::string* spec = version.info.Spec(i)) {
                out.push_back(*internalName + ", " + *spec + '|' + path);
                anySpec = true;
            }
        }
        if (!anySpec)
            out.push_back(*internalName + '|' + path);
    }
    return out;
}
