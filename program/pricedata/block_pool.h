#pragma once
// A fixed-size block allocator for the program's most numerous records. Blocks
// come from free lists, one per block size, that are filled a large chunk at a
// time; memory is never handed back while the pool lives, and a released block
// is the next one handed out for its size on the same thread.
//
// The free lists live in shards, each under its own lock, and every thread
// keeps to one shard: engines running side by side on separate threads do not
// queue on one lock. A block may be released on any thread; it then joins the
// releasing thread's free list of its size.
#include <cstddef>
#include <mutex>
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

class ZBlockPool {
public:
    static constexpr int kTypeCount = 7;
    static constexpr int kShardCount = 16;
    // Requests below this size share its class: every block holds the free-list link.
    static constexpr std::size_t kSmallestBlock = 4;

    struct SizeClassInfo {
        std::size_t size;
        int blocksPerChunk;
        int chunks;
        int freeCount;
    };

    ZBlockPool() = default;
    ~ZBlockPool();  // frees every chunk
    ZBlockPool(const ZBlockPool&) = delete;
    ZBlockPool& operator=(const ZBlockPool&) = delete;

    // A block of size bytes; throws std::bad_alloc when memory is exhausted.
    void* Alloc(int type, std::size_t size);
    // Returns a block to the class of its size, which must be the size it was
    // allocated with; nothing for a null block.
    void Free(void* block, std::size_t size) noexcept;

    // The size classes in the order they were created, summed over the shards.
    std::vector<SizeClassInfo> SizeClasses() const;

private:
    struct Chunk;
    struct SizeClass;
    struct alignas(64) Shard {
        mutable std::mutex mutex;
        SizeClass* classes = nullptr;
        // The class used last: a run of one record type finds it at once.
        SizeClass* recent = nullptr;
    };

    Shard& ThreadShard();
    static SizeClass* FindClass(Shard& shard, std::size_t size);
    static bool AddChunk(SizeClass& sizeClass);

    Shard m_shards[kShardCount];
};
