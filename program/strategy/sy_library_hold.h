#pragma once
// SyLibraryHold: while one lives on a thread, the plug-in libraries that this
// thread's SyLibrary objects unload stay mapped until the hold ends. Work that
// binds one strategy after another (a sector run computing the signals of
// many entries) then maps and relocates each library once instead of once per
// strategy; a plug-in still gets SyInit and SyExit for every binding.
#include <vector>

class SyLibraryHold {
public:
    SyLibraryHold();
    ~SyLibraryHold();
    SyLibraryHold(const SyLibraryHold&) = delete;
    SyLibraryHold& operator=(const SyLibraryHold&) = delete;

    // Takes over an unloaded library's handle when a hold lives on this
    // thread; false when none does.
    static bool Keep(void* handle);

private:
    std::vector<void*> m_handles;
    SyLibraryHold* m_outer;
};
