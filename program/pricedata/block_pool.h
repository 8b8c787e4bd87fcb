#pragma once
// A fixed-size block allocator for the program's most numerous records. Blocks
// come from free lists, one per block size, that are filled a large chunk at a
// time; memory is never handed back while the pool lives, and a released block
// is the next one handed out for its size.
#include <cstddef>
#include <mutex>
#include <vector>

// Type index of each pooled record; it picks the chunk size of the record's
// size class and remembers the size that its blocks are released to.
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

    // A block of size bytes; null when memory is exhausted. Requests below 4
    // bytes come from the ordinary heap.
    void* Alloc(int type, int size);
    // Returns a block to the class of the size last allocated under type;
    // nothing for a null block or a type without such a size.
    void Free(int type, void* block);

    // The size classes in the order they were created.
    std::vector<SizeClassInfo> SizeClasses() const;

private:
    struct Chunk;
    struct SizeClass;

    void* AllocBlock(int type, std::size_t size);
    void FreeBlock(int type, void* block);
    bool AddChunk(SizeClass& sizeClass);

    mutable std::mutex m_mutex;
    std::size_t m_lastSize[kTypeCount] = {};
    SizeClass* m_classes = nullptr;
};
