#include "block_pool.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

namespace {

constexpr int kBlocksPerChunk[ZBlockPool::kTypeCount] = {1000, 1000, 25000, 100, 500, 100000, 25000};
constexpr int kOtherBlocksPerChunk = 100;

// Blocks are spaced so that each holds the free-list link and is aligned like
// the ordinary heap's memory.
constexpr std::size_t kAlignment = alignof(std::max_align_t);

std::size_t StrideOf(std::size_t size)
{
    const std::size_t atLeast = size < sizeof(void*) ? sizeof(void*) : size;
    return (atLeast + kAlignment - 1) / kAlignment * kAlignment;
}

std::size_t ClassSizeOf(std::size_t size)
{
    return std::max(size, ZBlockPool::kSmallestBlock);
}

void* NextOf(void* block)
{
    void* next;
    std::memcpy(&next, block, sizeof next);
    return next;
}

void SetNext(void* block, void* next)
{
    std::memcpy(block, &next, sizeof next);
}

bool IsKnownType(int type)
{
    return type >= 0 && type < ZBlockPool::kTypeCount;
}

// Each thread's shard, handed out in turn as threads first use a pool.
int ThreadShardIndex()
{
    static std::atomic<int> next{0};
    thread_local const int index = next.fetch_add(1, std::memory_order_relaxed) % ZBlockPool::kShardCount;
    return index;
}

} // namespace

// Chunks are one allocation each: this header, then the blocks.
struct alignas(kAlignment) ZBlockPool::Chunk {
    Chunk* next;
};

struct ZBlockPool::SizeClass {
    std::size_t size;
    std::size_t stride;
    int blocksPerChunk;
    int chunks = 0;
    int freeCount = 0;
    void* freeHead = nullptr;
    Chunk* chunkList = nullptr;
    SizeClass* next = nullptr;
};

ZBlockPool::~ZBlockPool()
{
    for (Shard& shard : m_shards) {
        while (SizeClass* sizeClass = shard.classes) {
            shard.classes = sizeClass->next;
            while (Chunk* chunk = sizeClass->chunkList) {
                sizeClass->chunkList = chunk->next;
                std::free(chunk);
            }
            delete sizeClass;
        }
    }
}

ZBlockPool::Shard& ZBlockPool::ThreadShard()
{
    return m_shards[ThreadShardIndex()];
}

ZBlockPool::SizeClass* ZBlockPool::FindClass(Shard& shard, std::size_t size)
{
    if (shard.recent && shard.recent->size == size)
        return shard.recent;
    SizeClass* sizeClass = shard.classes;
    while (sizeClass && sizeClass->size != size)
        sizeClass = sizeClass->next;
    if (sizeClass)
        shard.recent = sizeClass;
    return sizeClass;
}

void* ZBlockPool::Alloc(int type, std::size_t size)
{
    size = ClassSizeOf(size);
    Shard& shard = ThreadShard();
    const std::lock_guard lock(shard.mutex);
    SizeClass* sizeClass = FindClass(shard, size);
    if (!sizeClass) {
        auto created = std::make_unique<SizeClass>(
            SizeClass{size, StrideOf(size), IsKnownType(type) ? kBlocksPerChunk[type] : kOtherBlocksPerChunk});
        if (!AddChunk(*created))
            throw std::bad_alloc();
        // Appended: the classes keep the order in which they were created.
        SizeClass** link = &shard.classes;
        while (*link)
            link = &(*link)->next;
        sizeClass = *link = created.release();
    }
    if (sizeClass->blocksPerChunk == 0)
        sizeClass->blocksPerChunk = IsKnownType(type) ? kBlocksPerChunk[type] : kOtherBlocksPerChunk;
    if (sizeClass->freeCount == 0 && !AddChunk(*sizeClass))
        throw std::bad_alloc();
    void* block = sizeClass->freeHead;
    sizeClass->freeHead = NextOf(block);
    --sizeClass->freeCount;
    return block;
}

void ZBlockPool::Free(void* block, std::size_t size) noexcept
{
    if (!block)
        return;
    size = ClassSizeOf(size);
    Shard& shard = ThreadShard();
    const std::lock_guard lock(shard.mutex);
    SizeClass* sizeClass = FindClass(shard, size);
    if (!sizeClass) {
        // A block of another thread's shard: this shard gains the class, without chunks of its own.
        sizeClass = new (std::nothrow) SizeClass{size, StrideOf(size), 0};
        if (!sizeClass)
            return;  // the block stays unused until the pool goes
        SizeClass** link = &shard.classes;
        while (*link)
            link = &(*link)->next;
        *link = sizeClass;
    }
    SetNext(block, sizeClass->freeHead);
    sizeClass->freeHead = block;
    ++sizeClass->freeCount;
}

bool ZBlockPool::AddChunk(SizeClass& sizeClass)
{
    const std::size_t count = static_cast<std::size_t>(sizeClass.blocksPerChunk);
    if (sizeClass.stride > (SIZE_MAX - sizeof(Chunk)) / count)
        return false;
    void* memory = std::malloc(sizeof(Chunk) + sizeClass.stride * count);
    if (!memory)
        return false;
    auto* chunk = new (memory) Chunk{sizeClass.chunkList};
    sizeClass.chunkList = chunk;
    ++sizeClass.chunks;

    // Link the blocks in address order, the last one onto the old free list.
    auto* first = reinterpret_cast<unsigned char*>(chunk + 1);
    for (std::size_t i = 0; i < count; ++i)
        SetNext(first + i * sizeClass.stride, i + 1 < count ? first + (i + 1) * sizeClass.stride : sizeClass.freeHead);
    sizeClass.freeHead = first;
    sizeClass.freeCount += sizeClass.blocksPerChunk;
    return true;
}

std::vector<ZBlockPool::SizeClassInfo> ZBlockPool::SizeClasses() const
{
    std::vector<SizeClassInfo> infos;
    for (const Shard& shard : m_shards) {
        const std::lock_guard lock(shard.mutex);
        for (const SizeClass* sizeClass = shard.classes; sizeClass; sizeClass = sizeClass->next) {
            const auto same = std::find_if(infos.begin(), infos.end(),
                                           [sizeClass](const SizeClassInfo& info) { return info.size == sizeClass->size; });
            if (same == infos.end()) {
                infos.push_back({sizeClass->size, sizeClass->blocksPerChunk, sizeClass->chunks, sizeClass->freeCount});
                continue;
            }
            if (same->blocksPerChunk == 0)
                same->blocksPerChunk = sizeClass->blocksPerChunk;
            same->chunks += sizeClass->chunks;
            same->freeCount += sizeClass->freeCount;
        }
    }
    return infos;
}
