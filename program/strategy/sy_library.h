#pragma once
// A loaded strategy plug-in library and its entry points, bound in the
// order of their ordinals.
//
// A library stays mapped for the life of the process once loaded: engines
// bind strategy after strategy (a sector run, an optimisation), and mapping
// and relocating a library costs far more than a run of its strategy. A
// plug-in still gets SyInit and SyExit for every binding. A file that
// changed since (size, time or file) is mapped anew once the bindings of
// the old one have ended.
#include "sy_plugin.h"

#include <memory>
#include <string>

struct SyFunctions {
    SyInitFn init = nullptr;              // ordinal 1
    SyExitFn exit = nullptr;              // 2
    SySignalFn signal = nullptr;          // 3
    SySignalsFn signals = nullptr;        // 88
    SyDrawChartFn drawChart = nullptr;    // 99
    SyInformationFn information = nullptr;// 5
    SyPrepareFn prepare = nullptr;        // 6
    SyNameFn name = nullptr;              // 7
    SyReservedFn reserved = nullptr;      // 8, optional
};

class SyLibrary {
public:
    SyLibrary() = default;
    ~SyLibrary();
    SyLibrary(const SyLibrary&) = delete;
    SyLibrary& operator=(const SyLibrary&) = delete;

    // Loads the library and binds its functions. Returns the message for the
    // user on failure (and keeps nothing bound), an empty text on success.
    std::string Load(const std::string& path);

    bool IsLoaded() const { return m_mapped != nullptr; }
    const SyFunctions& functions() const;

    // A library mapped from one file; unmapped when its last user goes.
    struct Mapped;

private:
    std::shared_ptr<const Mapped> m_mapped;
};
