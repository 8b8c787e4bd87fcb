/*
 * Keeps recently used paths in a vector, newest first, and moves them to and from storage through
 * callbacks that the caller supplies, so the list itself does not know where its entries are
 * stored. The size fixed at construction bounds both the list and the slots read or written. Menu
 * texts are made on demand from the stored paths.
 */
#include "recent_file_list.h"

#include <algorithm>
#include <filesystem>

namespace {
constexpr std::size_t kMenuPathLength = 40;

// Slots count from 0 but names from 1: slot 0 is "File1".
std::string entryName(int slot)
{
    return "File" + std::to_string(slot + 1);
}

// "/home/an/very/long/folder/AEX.qrd" -> "/home/.../folder/AEX.qrd"
std::string shortenPath(const std::string& path)
{
    if (path.size() <= kMenuPathLength)
        return path;
    const std::filesystem::path p(path);
    const std::string tail = (p.parent_path().filename() / p.filename()).string();
    // A 49-character path such as "/home/an/very/long/folder/name/for/prices/AEX.qrd" becomes
    // "/.../prices/AEX.qrd". A relative path has no root and starts with the dots.
    const std::string root = p.has_root_path() ? p.root_path().string() : std::string();
    return root + ".../" + tail;
}
}  // namespace

CRecentFileList::CRecentFileList(int size) : m_size(std::clamp(size, 0, kMaxSize)) {}

void CRecentFileList::Add(const std::string& path)
{
    if (m_size == 0 || path.empty())
        return;
    // Removing the path first makes a repeated Add move it to the front instead of listing it
    // twice.
    std::erase(m_entries, path);
    m_entries.insert(m_entries.begin(), path);
    if (m_entries.size() > static_cast<std::size_t>(m_size))
        m_entries.resize(static_cast<std::size_t>(m_size));
}

void CRecentFileList::Remove(std::size_t index)
{
    if (index < m_entries.size())
        m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(index));
}

void CRecentFileList::ReadList(const ReadEntry& read)
{
    m_entries.clear();
    for (int slot = 0; slot < m_size; ++slot) {
        std::string path = read(entryName(slot));
        // Empty slots are skipped and a repeat keeps its first place, so gaps close up.
        if (!path.empty() && std::find(m_entries.begin(), m_entries.end(), path) == m_entries.end())
            m_entries.push_back(std::move(path));
    }
}

void CRecentFileList::WriteList(const WriteEntry& write) const
{
    for (int slot = 0; slot < m_size; ++slot) {
        const auto index = static_cast<std::size_t>(slot);
        write(entryName(slot), index < m_entries.size() ? m_entries[index] : std::string());
    }
}

std::string CRecentFileList::GetMenuText(std::size_t index, const std::string& currentFolder) const
{
    if (index >= m_entries.size())
        return {};
    const std::filesystem::path path(m_entries[index]);
    // The folders are compared as written, without consulting the disk.
    const std::string shown = !currentFolder.empty() && path.parent_path() == std::filesystem::path(currentFolder)
        ? path.filename().string()
        : shortenPath(m_entries[index]);
    // "&&" so an ampersand in a file name is not taken for a mnemonic.
    std::string escaped;
    for (char c : shown) {
        escaped += c;
        if (c == '&')
            escaped += '&';
    }
    return "&" + std::to_string(index + 1) + " " + escaped;
}
