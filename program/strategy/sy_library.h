#pragma once
// A loaded strategy plug-in library and its entry points, bound in the
// order of their ordinals.
#include "sy_plugin.h"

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

    bool IsLoaded() const { return m_handle != nullptr; }
    const SyFunctions& functions() const { return m_functions; }

private:
    void* m_handle = nullptr;
    SyFunctions m_functions;
};
