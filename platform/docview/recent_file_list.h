#pragma once
// The recent-file list: most recent first, each path once, at most the
// configured number of entries, kept in the profile as File1..FileN.
#include <functional>
#include <string>
#include <vector>

class CRecentFileList {
public:
    static constexpr int kMaxSize = 16;
    static constexpr unsigned kFirstCommand = 57616;  // commands 57616..57631 open the entries
    static constexpr const char* kSection = "Recent File List";

    using ReadEntry = std::function<std::string(const std::string& entry)>;
    using WriteEntry = std::function<void(const std::string& entry, const std::string& value)>;

    // The size is taken into 0..kMaxSize; 0 keeps no list.
    explicit CRecentFileList(int size);

    int GetSize() const { return m_size; }
    const std::vector<std::string>& GetEntries() const { return m_entries; }

    void Add(const std::string& path);
    void Remove(std::size_t index);

    void ReadList(const ReadEntry& read);
    // Writes every slot, so entries that fell off the list are cleared.
    void WriteList(const WriteEntry& write) const;

    // The menu text of entry index: "&1 name", the file name alone when the
    // file lies in currentFolder, else the path shortened to about 40 characters.
    std::string GetMenuText(std::size_t index, const std::string& currentFolder) const;

private:
    int m_size;
    std::vector<std::string> m_entries;
};
