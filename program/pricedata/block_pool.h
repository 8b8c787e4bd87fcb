#pragma once
// A fixed-size block allocator for the program's most numerous records. Blocks
// come from free lists, one per block size, that are filled a large chunk at a
// time; memory is never handed back while the pool lives, and a released block
// is the next one handed out for its size on the same thread.
//
// The free lists live in shards, and every thread that uses the pool holds a
// shard of its own: allocating and releasing take no lock and write no memory
// that another thread writes, so engines on separate threads do not slow each
// other down. A thread's shard goes back to the pool, free lists and all, when
// the thread ends, for the next new thread to take. A block may be released on
// any thread; it then joins the releasing thread's free list of its size.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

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
    void* Alloc(int type, std::size_t size);
    // Returns a block to the class of its size, which must be the size it was
    // allocated with; nothing for a null block.
    void Free(void* block, std::size_t size) noexcept;

    // The size classes in the order they were created, summed over the shards.
    // Exact while no other thread allocates or releases.
    std::vector<SizeClassInfo> SizeClasses() const;

private:
    struct Chunk;
    struct SizeClass;
    struct Shard;
    struct Shards;
    struct ThreadShards;
    class BorrowedShard;

    Shard* HeldShard();
    static SizeClass* FindClass(Shard& shard, std::size_t size);
    static void AppendClass(Shard& shard, SizeClass* sizeClass);
    void* AllocOnOtherShard(int type, std::size_t size);
    void FreeOnOtherShard(void* block, std::size_t size) noexcept;
    static void* AllocFrom(Shard& shard, int type, std::size_t size);
    static void FreeTo(Shard& shard, void* block, std::size_t size) noexcept;
    static void* Pop(SizeClass& sizeClass);
    static void Push(SizeClass& sizeClass, void* block);
    static bool AddChunk(SizeClass& sizeClass);

    // The shard this thread used last and the pool it belongs to: the hot
    // path's one look-up. Pool ids are never reused, so a stale pair never matches.
    static thread_local std::uint64_t t_lastPool;
    static thread_local Shard* t_lastShard;

    const std::uint64_t m_id;
    // Shared with the threads that hold one of its shards, so that a thread
    // ending after the pool finds it gone instead of touching freed memory.
    const std::shared_ptr<Shards> m_shards;
};
