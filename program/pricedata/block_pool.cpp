#include "block_pool.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

constexpr int kBlocksPerChunk[ZBlockPool::kTypeCount] = {1000, 1000, 25000, 100, 500, 100000, 25000};
constexpr int kOtherBlocksPerChunk = 100;
constexpr std::size_t kSmallestBlock = 4;

// Blocks are spaced so that each holds the free-list link and is aligned like
// the ordinary heap's memory.
constexpr std::size_t kAlignment = alignof(std::max_align_t);

std::size_t StrideOf(std::size_t size)
{
    const std::size_t atLeast = size < sizeof(void*) ? sizeof(void*) : size;
    return (atLeast + kAlignment - 1) / kAlignment * kAlignment;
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
    while (SizeClass* sizeClass = m_classes) {
        m_classes = sizeClass->next;
        while (Chunk* chunk = sizeClass->chunkList) {
            sizeClass->chunkList = chunk->next;
            std::free(chunk);
        }
        delete sizeClass;
    }
}

void* ZBlockPool::Alloc(int type, int size)
{
    if (size < 0)
        return nullptr;
    std::lock_guard lock(m_mutex);
    if (IsKnownType(type))
        m_lastSize[type] = static_cast<std::size_t>(size);
    return AllocBlock(type, static_cast<std::size_t>(size));
}

void ZBlockPool::Free(int type, void* block)
{
    if (!block)
        return;
    std::lock_guard lock(m_mutex);
    FreeBlock(type, block);
}

void* ZBlockPool::AllocBlock(int type, std::size_t size)
{
    SizeClass** link = &m_classes;
    while (*link && (*link)->size != size)
        link = &(*link)->next;

    if (!*link) {
        if (size < kSmallestBlock)
            return std::malloc(size);
        auto* created = new (std::nothrow) SizeClass{size, StrideOf(size),
                                                     IsKnownType(type) ? kBlocksPerChunk[type] : kOtherBlocksPerChunk};
        if (!created)
            return nullptr;
        if (!AddChunk(*created)) {
            delete created;
            return nullptr;
        }
        *link = created;
    }

    SizeClass& sizeClass = **link;
    if (sizeClass.freeCount == 0 && !AddChunk(sizeClass))
        return nullptr;
    void* block = sizeClass.freeHead;
    sizeClass.freeHead = NextOf(block);
    --sizeClass.freeCount;
    return block;
}

void ZBlockPool::FreeBlock(int type, void* block)
{
    if (!IsKnownType(type))
        return;
    SizeClass* sizeClass = m_classes;
    while (sizeClass && sizeClass->size != m_lastSize[type])
        sizeClass = sizeClass->next;
    if (!sizeClass)
        return;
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
    std::lock_guard lock(m_mutex);
    std::vector<SizeClassInfo> infos;
    for (const SizeClass* sizeClass = m_classes; sizeClass; sizeClass = sizeClass->next)
        infos.push_back({sizeClass->size, sizeClass->blocksPerChunk, sizeClass->chunks, sizeClass->freeCount});
    return infos;
}
