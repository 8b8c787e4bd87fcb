#pragma once
// A file written under a temporary name beside its target and renamed over it
// only when complete, so a failed or interrupted write never leaves a half file
// in place of the old one. Without commit() the temporary file is removed.
#include "unique_fd.h"

#include <cstddef>
#include <cstdint>
#include <string>

class ReplacingFile {
public:
    // Creates the temporary file for target, a path relative to folder dirFd
    // (AT_FDCWD: the current folder); check isOpen(). The target's folder is
    // held open, so a later change of the current folder does not matter.
    ReplacingFile(int dirFd, const std::string& target);
    ~ReplacingFile();
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    bool isOpen() const { return m_fd.valid(); }
    int fd() const { return m_fd.get(); }

    // Writes all bytes at the end, or at a given offset; false on any failure.
    bool write(const void* data, std::size_t size);
    bool writeAt(std::uint64_t offset, const void* data, std::size_t size);
    bool truncate(std::uint64_t size);

    // Closes and renames the file over the target, after flushing it to disk
    // when asked; false (and the temporary file removed) when any of that fails.
    enum class Sync { ToDisk, None };
    bool commit(Sync sync);

private:
    void discard();

    UniqueFd m_folder;
    std::string m_leaf;
    std::string m_tempName;
    UniqueFd m_fd;
};
