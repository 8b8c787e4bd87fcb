#pragma once
// A fixed-size block allocator for the program's most numerous records. Blocks
// come from large chunks, one size of block per chunk: a released block joins
// the free list of its size, and a new one comes from that list, else from the
// rest of the newest chunk that was never handed out, in address order; a
// chunk's memory is touched only as its blocks are used. Memory is never handed
// back while the pool lives, and a released block is the next one handed out
// for its size on the same thread.
//
// The free lists live in shards, and every thread that uses the pool holds a
// shard of its own: allocating and releasing take no lock and write no memory
// that another thread writes, so engines on separate threads do not slow each
// other down. A thread's shard goes back to the pool, free lists and all, when
// the thread ends, for the next new thread to take. A block may be released on
// any thread; it then joins the releasing thread's free list of its size.
//
// Allocating and releasing are inline for their common case, a block of the
// size this thread used last in this pool with one on its free list or in its
// newest chunk: a dozen instructions with no call. Everything else goes out of line.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

// Under AddressSanitizer a block on a free list is poisoned, so that a record
// used after its release is reported as it would be with new and delete.
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define QUORIN_POOL_POISON(block, size) ASAN_POISON_MEMORY_REGION(block, size)
#define QUORIN_POOL_UNPOISON(block, size) ASAN_UNPOISON_MEMORY_REGION(block, size)
#else
#define QUORIN_POOL_POISON(block, size) ((void)(block), (void)(size))
#define QUORIN_POOL_UNPOISON(block, size) ((void)(block), (void)(size))
#endif

// Type index of each pooled record; it picks the chunk size of the record's
// size class.
enum ZPoolType : int {
    ZPoolTransaction = 0,
    ZPoolPortfolio = 1,
    ZPoolOptionSeries = 2,
    ZPoolStock = 4,
    ZPoolListIter = 5,
    ZPoolList = 6,
};

// Aligned to a cache line: what shares the pool's line is read, never written.
class alignas(64) ZBlockPool {
public:
    static constexpr int kTypeCount = 7;
    // Requests below this size share its class: every block holds the free-list link.
    static constexpr std::size_t kSmallestBlock = 4;

    struct SizeClassInfo {
        std::size_t size;
        int blocksPerChunk;
        int chunks;
        int freeCount;
    };

    ZBlockPool();
    ~ZBlockPool();  // frees every chunk
    ZBlockPool(const ZBlockPool&) = delete;
    ZBlockPool& operator=(const ZBlockPool&) = delete;

    // A block of size bytes; throws std::bad_alloc when memory is exhausted.
    inline void* Alloc(int type, std::size_t size);
    // Returns a block to the class of its size, which must be the size it was
    // allocated with; nothing for a null block.
    inline void Free(void* block, std::size_t size) noexcept;

    // The size classes in the order they were created, summed over the shards.
    // Exact while no other thread allocates or releases.
    std::vector<SizeClassInfo> SizeClasses() const;

private:
    struct Chunk;
    struct Shards;
    struct ThreadShards;
    class BorrowedShard;

    // The free list of one block size in one shard. Classes and shards each
    // fill whole cache lines of their own: no two threads write one line.
    struct alignas(64) SizeClass {
        SizeClass(std::size_t blockSize, int perChunk);

        const std::size_t size;
        const std::size_t stride;
        // The counts are atomic only so that SizeClasses can read them from another thread.
        std::atomic<int> blocksPerChunk;
        std::atomic<int> chunks{0};
        std::atomic<int> freeCount{0};
        void* freeHead = nullptr;
        // The blocks of the newest chunk never handed out: [untouched, untouchedEnd).
        unsigned char* untouched = nullptr;
        unsigned char* untouchedEnd = nullptr;
        Chunk* chunkList = nullptr;
        std::atomic<SizeClass*> next{nullptr};
    };

    struct alignas(64) Shard {
        // In the order they were created.
        std::atomic<SizeClass*> classes{nullptr};
        // The class used last: a run of one record type finds it at once.
        SizeClass* recent = nullptr;
    };

    static std::size_t ClassSizeOf(std::size_t size) { return size < kSmallestBlock ? kSmallestBlock : size; }
    // The class of size in this thread's shard when it is the one used last, else null.
    SizeClass* RecentClass(std::size_t size) const
    {
        if (t_lastPool != m_id) [[unlikely]]
            return nullptr;
        SizeClass* sizeClass = t_lastShard->recent;
        return sizeClass && sizeClass->size == size ? sizeClass : nullptr;
    }
    void* AllocSlow(int type, std::size_t size);
    void FreeSlow(void* block, std::size_t size) noexcept;

    Shard* HeldShard();
    static SizeClass* FindClass(Shard& shard, std::size_t size);
    static void AppendClass(Shard& shard, SizeClass* sizeClass);
    void* AllocOnOtherShard(int type, std::size_t size);
    void FreeOnOtherShard(void* block, std::size_t size) noexcept;
    static void* AllocFrom(Shard& shard, int type, std::size_t size);
    static void FreeTo(Shard& shard, void* block, std::size_t size) noexcept;
    static inline void* Pop(SizeClass& sizeClass);
    static inline void* TakeUntouched(SizeClass& sizeClass);
    static inline void Push(SizeClass& sizeClass, void* block);
    // Only a shard's own thread writes its counts: a plain read and store, no locked instruction.
    static void AddTo(std::atomic<int>& count, int amount)
    {
        count.store(count.load(std::memory_order_relaxed) + amount, std::memory_order_relaxed);
    }
    static bool AddChunk(SizeClass& sizeClass);

    // The shard this thread used last and the pool it belongs to: the hot
    // path's one look-up. Pool ids are never reused, so a stale pair never matches.
    // Constant-initialised, so that code inlined elsewhere reads them directly
    // instead of through a thread-local initialisation wrapper.
    static constinit thread_local std::uint64_t t_lastPool;
    static constinit thread_local Shard* t_lastShard;

    const std::uint64_t m_id;
    // Shared with the threads that hold one of its shards, so that a thread
    // ending after the pool finds it gone instead of touching freed memory.
    const std::shared_ptr<Shards> m_shards;
};

inline void* ZBlockPool::Pop(SizeClass& sizeClass)
{
    void* block = sizeClass.freeHead;
    QUORIN_POOL_UNPOISON(block, sizeClass.stride);
    void* next;
    std::memcpy(&next, block, sizeof next);
    sizeClass.freeHead = next;
    // Records come one at a time with other work between them, which pushes
    // the free list out of the cache: fetch the next block for writing now.
    __builtin_prefetch(next, 1);
    AddTo(sizeClass.freeCount, -1);
    return block;
}

inline void* ZBlockPool::TakeUntouched(SizeClass& sizeClass)
{
    void* block = sizeClass.untouched;
    sizeClass.untouched += sizeClass.stride;
    AddTo(sizeClass.freeCount, -1);
    return block;
}

inline void ZBlockPool::Push(SizeClass& sizeClass, void* block)
{
    std::memcpy(block, &sizeClass.freeHead, sizeof sizeClass.freeHead);
    sizeClass.freeHead = block;
    QUORIN_POOL_POISON(block, sizeClass.stride);
    AddTo(sizeClass.freeCount, 1);
}

inline void* ZBlockPool::Alloc(int type, std::size_t size)
{
    size = ClassSizeOf(size);
    SizeClass* sizeClass = RecentClass(size);
    if (!sizeClass) [[unlikely]]
        return AllocSlow(type, size);
    if (sizeClass->freeHead) [[likely]]
        return Pop(*sizeClass);
    if (sizeClass->untouched != sizeClass->untouchedEnd)
        return TakeUntouched(*sizeClass);
    return AllocSlow(type, size);
}

inline void ZBlockPool::Free(void* block, std::size_t size) noexcept
{
    if (!block)
        return;
    size = ClassSizeOf(size);
    SizeClass* sizeClass = RecentClass(size);
    if (!sizeClass) [[unlikely]]
        return FreeSlow(block, size);
    Push(*sizeClass, block);
}
