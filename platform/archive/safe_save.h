#pragma once
// The one road by which the program writes a file. The new contents go to a
// temporary file beside the target (beside the real file when the target is a
// symbolic link), which is flushed to disk and renamed over the target; then
// the folder is flushed, so a crash or kill at any moment leaves the old or
// the new file whole. The ".backup" copy, when asked for, is the previous
// file kept by a hard link (or a synced copy where links cannot be made),
// renamed into place, so it too is always whole. Temporary files left by
// killed saves are removed before the next save beside them.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>

struct SafeSaveOptions {
    // Keep the file being replaced as "<target>.backup". A failing backup
    // does not stop the save; SafeSaveFile::backupProblem() says why.
    bool backup = false;
    // Save through a symbolic link to the file it names; false replaces the
    // link itself (extracting archives, where a planted link must not lead out).
    bool followLinks = true;
};

class SafeSaveFile {
public:
    // Prepares a save of target: resolves links, removes stale temporary files
    // of earlier saves beside it and creates the temporary file. Check
    // isOpen(); error() says why not.
    explicit SafeSaveFile(const std::filesystem::path& target, SafeSaveOptions options = {});
    // The same for a target relative to folder descriptor dirFd (AT_FDCWD:
    // the current folder); the target's folder is held open from here on.
    SafeSaveFile(int dirFd, const std::string& target, SafeSaveOptions options = {});
    ~SafeSaveFile();
    SafeSaveFile(const SafeSaveFile&) = delete;
    SafeSaveFile& operator=(const SafeSaveFile&) = delete;

    bool isOpen() const { return m_fd >= 0; }
    // The temporary file's descriptor, for writers that need it (times, modes).
    int fd() const { return m_fd; }

    // Writes all bytes at the end or at an offset; false (with error()) on failure.
    bool write(const void* data, std::size_t size);
    bool writeAt(std::uint64_t offset, const void* data, std::size_t size);
    bool truncate(std::uint64_t size);

    // Flushes the file, makes the backup, renames the file over the target and
    // flushes the folder. False (with error(), the temporary file removed and
    // the old target untouched) when the file cannot be put in place.
    bool commit();

    // Why the save failed, in the user's words with the system's reason.
    const std::string& error() const { return m_error; }
    // Why no backup was made although one was asked for; empty otherwise.
    const std::string& backupProblem() const { return m_backupProblem; }
    // The file that is (or would be) written: the target with links resolved.
    const std::string& resolvedTarget() const { return m_resolved; }

private:
    void open(int dirFd, const std::string& target);
    bool fail(const std::string& what, int error);
    void makeBackup();
    void discard();

    SafeSaveOptions m_options;
    int m_folder = -1;
    int m_fd = -1;
    std::string m_leaf;
    std::string m_tempName;
    std::string m_resolved;
    std::string m_error;
    std::string m_backupProblem;
};

struct SafeSaveResult {
    bool ok = false;
    std::string error;          // why the save failed
    std::string backupProblem;  // why no backup was made, when one was asked for
    explicit operator bool() const { return ok; }
};

// Saves bytes to target along the whole road in one call.
SafeSaveResult SaveFileSafely(const std::filesystem::path& target, std::span<const std::uint8_t> bytes,
                              SafeSaveOptions options = {});

// Watches every flush to disk that saves make (what: "file", "backup" or
// "folder"; path: the file or folder flushed). For tests; an empty function
// removes the observer.
using SafeSaveSyncObserver = std::function<void(const char* what, const std::string& path)>;
void SetSafeSaveSyncObserver(SafeSaveSyncObserver observer);

// The process's file mode creation mask, read without changing it (setting
// and restoring it would race with other threads creating files).
unsigned CurrentUmask();

// True for a name that a save of a file with name leaf uses for its
// temporary files (the data file and the backup being made).
bool IsSafeSaveTempName(const std::string& name, const std::string& leaf);
