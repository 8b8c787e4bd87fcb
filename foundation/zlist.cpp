#include "zlist.h"

#include <atomic>
#include <new>

namespace {
std::atomic<const ZContainerAllocator*> g_allocator{nullptr};
std::atomic<long> g_live{0};
} // namespace

bool SetContainerAllocator(const ZContainerAllocator* allocator)
{
    if (g_live.load() != 0)
        return false;
    g_allocator.store(allocator);
    return true;
}

namespace zlist_detail {

void* allocate(int poolType, std::size_t size)
{
    const ZContainerAllocator* allocator = g_allocator.load(std::memory_order_acquire);
    void* block = allocator ? allocator->allocate(poolType, size) : ::operator new(size);
    if (!block)
        throw std::bad_alloc();
    g_live.fetch_add(1, std::memory_order_relaxed);
    return block;
}

void release(int poolType, void* block, std::size_t size) noexcept
{
    if (!block)
        return;
    g_live.fetch_sub(1, std::memory_order_relaxed);
    if (const ZContainerAllocator* allocator = g_allocator.load(std::memory_order_acquire))
        allocator->release(poolType, block, size);
    else
        ::operator delete(block);
}

} // namespace zlist_detail
