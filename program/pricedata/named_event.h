#pragma once
// An event with a name that other running instances of the program see. The
// name is held as an exclusive lock on a file of that name in a per-user
// folder; the system drops the lock when the process ends, even by a crash, so
// a name is taken exactly while its owner runs.
#include "event.h"

#include <filesystem>
#include <memory>
#include <string>

class ZNamedEvent {
public:
    ~ZNamedEvent();
    ZNamedEvent(const ZNamedEvent&) = delete;
    ZNamedEvent& operator=(const ZNamedEvent&) = delete;

    // Claims the first of prefix0, prefix1, ... that no running instance holds.
    // Null when the folder cannot be used.
    static std::unique_ptr<ZNamedEvent> CreateFirstFree(const std::filesystem::path& folder, const std::string& prefix);

    // $XDG_RUNTIME_DIR/quorin, or a private folder under /tmp without it.
    static std::filesystem::path DefaultFolder();

    const std::string& Name() const { return m_name; }
    ZEvent& Event() { return m_event; }

private:
    ZNamedEvent(std::string name, int lockFd);

    std::string m_name;
    int m_lockFd;
    ZEvent m_event;
};
