#include "pool.h"

#include "zlist.h"

void* ZPool::Alloc(int type, std::size_t size)
{
    return Process().Alloc(type, size);
}

void ZPool::Free(void* block, std::size_t size) noexcept
{
    Process().Free(block, size);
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
        [](int type, std::size_t size) { return Alloc(type, size); },
        [](int, void* block, std::size_t size) { Free(block, size); },
    };
    return SetContainerAllocator(&kAllocator);
}
