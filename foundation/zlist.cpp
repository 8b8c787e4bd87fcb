#include "zlist.h"

#include <atomic>
#include <cstring>
#include <new>
#include <utility>

namespace {

// Read on every allocation, written once at start-up: a cache line of its own,
// so that no count written beside it makes every reader miss.
struct alignas(64) InstalledAllocator {
    std::atomic<const ZContainerAllocator*> allocator{nullptr};
};
InstalledAllocator g_installed;

// The lists and iterators alive, counted in slots that threads take in turn:
// engines on many threads make and drop lists all the time, and one shared
// count would be a cache line they all keep taking from each other. A
// release may count down in another slot than the allocation counted up in;
// only the sum means anything.
struct alignas(64) LiveSlot {
    std::atomic<long> count{0};
};
constexpr unsigned kLiveSlots = 16;
LiveSlot g_live[kLiveSlots];
std::atomic<unsigned> g_nextLiveSlot{0};
constinit thread_local LiveSlot* t_liveSlot = nullptr;

std::atomic<long>& liveCount()
{
    if (!t_liveSlot) [[unlikely]]
        t_liveSlot = &g_live[g_nextLiveSlot.fetch_add(1, std::memory_order_relaxed) % kLiveSlots];
    return t_liveSlot->count;
}

long liveTotal()
{
    long total = 0;
    for (const LiveSlot& slot : g_live)
        total += slot.count.load();
    return total;
}

} // namespace

bool SetContainerAllocator(const ZContainerAllocator* allocator)
{
    if (liveTotal() != 0)
        return false;
    g_installed.allocator.store(allocator);
    return true;
}

namespace zlist_detail {

void* allocate(int poolType, std::size_t size)
{
    const ZContainerAllocator* allocator = g_installed.allocator.load(std::memory_order_acquire);
    void* block = allocator ? allocator->allocate(poolType, size) : ::operator new(size);
    if (!block)
        throw std::bad_alloc();
    liveCount().fetch_add(1, std::memory_order_relaxed);
    return block;
}

void release(int poolType, void* block, std::size_t size) noexcept
{
    if (!block)
        return;
    liveCount().fetch_sub(1, std::memory_order_relaxed);
    if (const ZContainerAllocator* allocator = g_installed.allocator.load(std::memory_order_acquire))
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
