#pragma once
// What tells one state of a plug-in file from another: a file rewritten or
// replaced has another stamp. Plug-in libraries and their version texts are
// kept by path for as long as their file keeps its stamp.
#include <sys/types.h>

#include <cstdint>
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
