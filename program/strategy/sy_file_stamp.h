#pragma once
// What tells one state of a plug-in file from another: a file rewritten or
// replaced has another stamp. Plug-in libraries and their version texts are
// kept by path for as long as their file keeps its stamp.
#include <sys/types.h>

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>

struct SyFileStamp {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    std::int64_t modifiedNs = 0;

    bool operator==(const SyFileStamp&) const = default;
    // The stamp of the file now; nothing when it cannot be examined.
    static std::optional<SyFileStamp> Of(const std::string& path);
};

// What was worked out from plug-in files, by path, for as long as each file
// keeps the stamp it had; shared by every thread.
template <typename Value>
class SyKeptByStamp {
public:
    // The value kept for the file in the state it has now. One of an earlier
    // state is let go, so that what it holds can go when its last user ends.
    std::optional<Value> Find(const std::string& path, const SyFileStamp& stamp)
    {
        const std::lock_guard lock(m_mutex);
        const auto found = m_byPath.find(path);
        if (found == m_byPath.end())
            return std::nullopt;
        if (found->second.stamp == stamp)
            return found->second.value;
        m_byPath.erase(found);
        return std::nullopt;
    }
    void Keep(const std::string& path, const SyFileStamp& stamp, Value value)
    {
        const std::lock_guard lock(m_mutex);
        m_byPath.insert_or_assign(path, Kept{stamp, std::move(value)});
    }

private:
    struct Kept {
        SyFileStamp stamp;
        Value value;
    };
    std::mutex m_mutex;
    std::map<std::string, Kept> m_byPath;
};
