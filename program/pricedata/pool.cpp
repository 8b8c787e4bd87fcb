/*
 * Connects the containers' allocator hook to the process-wide pool.
 */
#include "pool.h"

#include "zlist.h"

bool ZPool::InstallForContainers()
{
    static_assert(kListPoolType == ZPoolList && kListIterPoolType == ZPoolListIter);
    // Static storage keeps the address passed below valid after the return.
    static constexpr ZContainerAllocator kAllocator{
        [](int type, std::size_t size) { return Alloc(type, size); },
        [](int, void* block, std::size_t size) { Free(block, size); },
    };
    return SetContainerAllocator(&kAllocator);
}
