#include "zlist.h"

#include <atomic>
#include <cstring>
#include <new>
#include <utility>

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

constinit thread_local SpareNodes t_spareNodes{nullptr, 0};

namespace {

// Set once this thread, ending, has handed its spare nodes back.
constinit thread_local bool t_spareNodesHandedBack = false;

void* nextOf(void* node)
{
    void* next;
    std::memcpy(&next, node, sizeof next);
    return next;
}

// Hands this thread's spare nodes back to the heap when the thread ends.
struct SpareNodesOwner {
    ~SpareNodesOwner()
    {
        t_spareNodesHandedBack = true;
        void* node = t_spareNodes.head;
        t_spareNodes = {nullptr, 0};
        while (node)
            ::operator delete(std::exchange(node, nextOf(node)));
    }
};

} // namespace

void releaseNodeSlow(void* node) noexcept
{
    // Room 0 with no spare node: this thread's first release. Room 0 with spare nodes: full.
    if (!t_spareNodes.head && !t_spareNodesHandedBack) {
        thread_local SpareNodesOwner owner;
        t_spareNodes.room = kSpareNodeLimit;
        releaseNode(node);
        return;
    }
    ::operator delete(node);
}

int spareNodeCount() noexcept
{
    int count = 0;
    for (void* node = t_spareNodes.head; node; node = nextOf(node))
        ++count;
    return count;
}

} // namespace zlist_detail
