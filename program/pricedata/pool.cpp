#include "pool.h"

#include "zlist.h"

void* ZPool::Alloc(int type, int size)
{
    return Process().Alloc(type, size);
}

void ZPool::Free(int type, void* block)
{
    Process().Free(type, block);
}

ZBlockPool& ZPool::Process()
{
    // Never destroyed: pooled records may still be released while the process exits.
    static ZBlockPool* const pool = new ZBlockPool;
    return *pool;
}

bool ZPool::InstallForContainers()
{
    static_assert(kListPoolType == ZPoolList && kListIterPoolType == ZPoolListIter);
    static constexpr ZContainerAllocator kAllocator{
        [](int type, std::size_t size) { return Alloc(type, static_cast<int>(size)); },
        [](int type, void* block, std::size_t) { Free(type, block); },
    };
    return SetContainerAllocator(&kAllocator);
}
