#pragma once
// One writer per file. A lock file beside an open document tells other
// instances of the program who holds it and since when; a lock left behind by
// a process that no longer runs on this host is stale and taken over. The
// file's stamp as the holder last saw it tells whether someone else wrote the
// file since, so that a save does not silently wipe out their change.
#include <ctime>
#include <string>

class FileClaim {
public:
    struct Holder {
        long pid = 0;
        std::string host;
        std::string since;  // local time, "yyyy-mm-dd hh:mm"
    };
    enum class Result { Claimed, HeldByOther };

    FileClaim() = default;
    FileClaim(const FileClaim&) = delete;
    FileClaim& operator=(const FileClaim&) = delete;
    ~FileClaim() { Release(); }

    // Releases any earlier claim and takes the lock of path; when another live
    // holder has it, *holder says who and the file is watched without a lock.
    // A folder that takes no lock file (read-only media), or a lock of this
    // same process, claims nothing and counts as claimed: the stamp still
    // guards the save.
    Result Claim(const std::string& path, Holder* holder);
    // Removes the lock file when it is still this claim's own.
    void Release();

    const std::string& path() const { return m_path; }
    bool HoldsLock() const { return m_locked; }
    // Notes the file as it is now: after reading or writing it.
    void RememberStamp();
    // Whether the file was replaced, resized or touched since RememberStamp.
    bool ChangedOnDisk() const;

    static std::string LockPathOf(const std::string& path) { return path + ".lock"; }

private:
    struct Stamp {
        bool exists = false;
        unsigned long long inode = 0, size = 0;
        long long seconds = 0, nanoseconds = 0;
        bool operator==(const Stamp&) const = default;
    };
    static Stamp StampOf(const std::string& path);

    std::string m_path;
    std::string m_lockText;  // what this claim wrote, to recognise its own lock
    bool m_locked = false;
    Stamp m_stamp;
};
