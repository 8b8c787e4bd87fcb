#pragma once
// The process-wide block pool, and the class-level allocation that puts a
// record type into it.
#include "block_pool.h"

#include <cstddef>

class ZPool {
public:
    // Throws std::bad_alloc when memory is exhausted. Inline, like the pool's
    // own common case: a record's new and delete are a few instructions.
    static void* Alloc(int type, std::size_t size) { return Process().Alloc(type, size); }
    // size is the size the block was allocated with.
    static void Free(void* block, std::size_t size) noexcept { Process().Free(block, size); }
    static ZBlockPool& Process()
    {
        // Never destroyed: pooled records may still be released while the process exits.
        static ZBlockPool* const pool = new ZBlockPool;
        return *pool;
    }
    // Routes the foundation's list and iterator objects to the pool (their
    // types 6 and 5). Called once at start-up, before any list is made with
    // new; false when lists made elsewhere are still alive.
    static bool InstallForContainers();
};

// Base of a record that lives in the pool under Type. A block goes back to
// the class of the size it was made with, so the pooled classes are final:
// a deleted record always has the size of its own class.
template <ZPoolType Type>
class ZPooled {
public:
    static void* operator new(std::size_t size) { return ZPool::Alloc(Type, size); }
    static void operator delete(void* block, std::size_t size) noexcept { ZPool::Free(block, size); }
};
