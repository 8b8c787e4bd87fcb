#pragma once
// The process-wide block pool, and the class-level allocation that puts a
// record type into it.
#include "block_pool.h"

#include <cstddef>

class ZPool {
public:
    static void* Alloc(int type, int size);
    static void Free(int type, void* block);
    static ZBlockPool& Process();
    // Routes the foundation's list and iterator objects to the pool (their
    // types 6 and 5). Called once at start-up, before any list is made with
    // new; false when lists made elsewhere are still alive.
    static bool InstallForContainers();
};

// Base of a record that lives in the pool under Type. The allocation function
// does not throw, so a new record is null when the pool is exhausted.
template <ZPoolType Type>
class ZPooled {
public:
    static void* operator new(std::size_t size) noexcept { return ZPool::Alloc(Type, static_cast<int>(size)); }
    static void operator delete(void* block) noexcept { ZPool::Free(Type, block); }
};
