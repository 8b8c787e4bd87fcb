#pragma once
// ZComModule: the server state of one component library. It counts the live
// factories and objects and the outstanding LockServer(TRUE) calls; the
// library may be unloaded only when both counts are zero.
#include "com_resources.h"
#include "module_path.h"
#include "win_types.h"

#include <atomic>
#include <filesystem>

class ZComModule {
public:
    void Lock() { ++m_lockCount; }
    void Unlock() { --m_lockCount; }
    void AddObject() { ++m_objectCount; }
    void ReleaseObject() { --m_objectCount; }
    // True when no object is alive and no lock is held.
    bool CanUnload() const { return m_objectCount == 0 && m_lockCount == 0; }

    LONG objectCount() const { return m_objectCount; }

    // The library's file: the module record is one of its own objects.
    std::filesystem::path LibraryPath() const { return LibraryPathOfAddress(this); }

    // The library's built-in resources; set by its application object when
    // the library loads.
    HINSTANCE instance = nullptr;

private:
    std::atomic<LONG> m_objectCount{0};
    std::atomic<LONG> m_lockCount{0};
};
