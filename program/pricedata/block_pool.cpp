#include "block_pool.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <new>
#include <utility>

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

int BlocksPerChunkOf(int type)
{
    return type >= 0 && type < ZBlockPool::kTypeCount ? kBlocksPerChunk[type] : kOtherBlocksPerChunk;
}

std::atomic<std::uint64_t> g_nextPoolId{1};

// Set once this thread has handed its shards back as it ends.
thread_local bool t_shardsHandedBack = false;

} // namespace

constinit thread_local std::uint64_t ZBlockPool::t_lastPool = 0;
constinit thread_local ZBlockPool::Shard* ZBlockPool::t_lastShard = nullptr;

// Chunks are one allocation each: this header, then the blocks.
struct alignas(kAlignment) ZBlockPool::Chunk {
    Chunk* next;
};

ZBlockPool::SizeClass::SizeClass(std::size_t blockSize, int perChunk)
    : size(blockSize), stride(StrideOf(blockSize)), blocksPerChunk(perChunk)
{
}

// Every shard of a pool; the lock guards only handing shards out and back.
struct ZBlockPool::Shards {
    std::mutex mutex;
    std::vector<std::unique_ptr<Shard>> all;  // in the order they were made
    std::vector<Shard*> idle;                 // handed back; has room for all of them

    Shard& Take()
    {
        const std::lock_guard lock(mutex);
        if (!idle.empty()) {
            Shard* shard = idle.back();
            idle.pop_back();
            return *shard;
        }
        all.reserve(all.size() + 1);
        idle.reserve(all.size() + 1);
        all.push_back(std::make_unique<Shard>());
        return *all.back();
    }

    void GiveBack(Shard& shard) noexcept
    {
        const std::lock_guard lock(mutex);
        idle.push_back(&shard);
    }

    ~Shards()
    {
        for (const std::unique_ptr<Shard>& shard : all) {
            SizeClass* sizeClass = shard->classes.load(std::memory_order_relaxed);
            while (sizeClass) {
                while (Chunk* chunk = sizeClass->chunkList) {
                    sizeClass->chunkList = chunk->next;
                    std::free(chunk);
                }
                delete std::exchange(sizeClass, sizeClass->next.load(std::memory_order_relaxed));
            }
        }
    }
};

// The shards this thread holds, one per pool it has used; they go back to
// their pools when the thread ends.
struct ZBlockPool::ThreadShards {
    struct Held {
        std::uint64_t pool;
        std::weak_ptr<Shards> shards;
        Shard* shard;
    };
    std::vector<Held> held;

    ~ThreadShards()
    {
        t_shardsHandedBack = true;
        t_lastPool = 0;
        t_lastShard = nullptr;
        for (Held& each : held) {
            if (const std::shared_ptr<Shards> shards = each.shards.lock())
                shards->GiveBack(*each.shard);
        }
    }
};

// A shard taken for one call and given back after it, for a thread that ends.
class ZBlockPool::BorrowedShard {
public:
    explicit BorrowedShard(Shards& shards) : m_shards(shards), m_shard(shards.Take()) {}
    ~BorrowedShard() { m_shards.GiveBack(m_shard); }
    BorrowedShard(const BorrowedShard&) = delete;
    BorrowedShard& operator=(const BorrowedShard&) = delete;
    Shard& Get() { return m_shard; }

private:
    Shards& m_shards;
    Shard& m_shard;
};

ZBlockPool::ZBlockPool()
    : m_id(g_nextPoolId.fetch_add(1, std::memory_order_relaxed)), m_shards(std::make_shared<Shards>())
{
}

ZBlockPool::~ZBlockPool() = default;

// The shard this thread holds in this pool, taken on its first use; null once
// the thread, ending, has handed its shards back.
ZBlockPool::Shard* ZBlockPool::HeldShard()
{
    if (t_shardsHandedBack)
        return nullptr;
    thread_local ThreadShards mine;
    Shard* shard = nullptr;
    for (const ThreadShards::Held& each : mine.held) {
        if (each.pool == m_id) {
            shard = each.shard;
            break;
        }
    }
    if (!shard) {
        std::erase_if(mine.held, [](const ThreadShards::Held& each) { return each.shards.expired(); });
        mine.held.reserve(mine.held.size() + 1);
        shard = &m_shards->Take();
        mine.held.push_back({m_id, m_shards, shard});
    }
    t_lastPool = m_id;
    t_lastShard = shard;
    return shard;
}

ZBlockPool::SizeClass* ZBlockPool::FindClass(Shard& shard, std::size_t size)
{
    if (shard.recent && shard.recent->size == size)
        return shard.recent;
    SizeClass* sizeClass = shard.classes.load(std::memory_order_relaxed);
    while (sizeClass && sizeClass->size != size)
        sizeClass = sizeClass->next.load(std::memory_order_relaxed);
    if (sizeClass)
        shard.recent = sizeClass;
    return sizeClass;
}

// Appended: the classes keep the order in which they were created.
void ZBlockPool::AppendClass(Shard& shard, SizeClass* sizeClass)
{
    std::atomic<SizeClass*>* link = &shard.classes;
    while (SizeClass* next = link->load(std::memory_order_relaxed))
        link = &next->next;
    link->store(sizeClass, std::memory_order_release);
}

// Off the hot path: another pool or shard than this thread used last, another
// size, or an empty free list.
void* ZBlockPool::AllocSlow(int type, std::size_t size)
{
    if (t_lastPool != m_id)
        return AllocOnOtherShard(type, size);
    return AllocFrom(*t_lastShard, type, size);
}

void ZBlockPool::FreeSlow(void* block, std::size_t size) noexcept
{
    if (t_lastPool != m_id)
        return FreeOnOtherShard(block, size);
    FreeTo(*t_lastShard, block, size);
}

void* ZBlockPool::AllocOnOtherShard(int type, std::size_t size)
{
    if (Shard* shard = HeldShard())
        return AllocFrom(*shard, type, size);
    BorrowedShard borrowed(*m_shards);
    return AllocFrom(borrowed.Get(), type, size);
}

void ZBlockPool::FreeOnOtherShard(void* block, std::size_t size) noexcept
{
    try {
        if (Shard* shard = HeldShard())
            return FreeTo(*shard, block, size);
        BorrowedShard borrowed(*m_shards);
        FreeTo(borrowed.Get(), block, size);
    } catch (const std::bad_alloc&) {
        // No shard to be had: the block stays unused until the pool goes.
    }
}

void* ZBlockPool::AllocFrom(Shard& shard, int type, std::size_t size)
{
    SizeClass* sizeClass = FindClass(shard, size);
    if (!sizeClass) {
        auto created = std::make_unique<SizeClass>(size, BlocksPerChunkOf(type));
        if (!AddChunk(*created))
            throw std::bad_alloc();
        sizeClass = created.release();
        AppendClass(shard, sizeClass);
        shard.recent = sizeClass;
    }
    if (sizeClass->freeHead)
        return Pop(*sizeClass);
    if (sizeClass->untouched == sizeClass->untouchedEnd) {
        // A class that came with a released block has no chunk size yet.
        if (sizeClass->blocksPerChunk.load(std::memory_order_relaxed) == 0)
            sizeClass->blocksPerChunk.store(BlocksPerChunkOf(type), std::memory_order_relaxed);
        if (!AddChunk(*sizeClass))
            throw std::bad_alloc();
    }
    return TakeUntouched(*sizeClass);
}

void ZBlockPool::FreeTo(Shard& shard, void* block, std::size_t size) noexcept
{
    SizeClass* sizeClass = FindClass(shard, size);
    if (!sizeClass) {
        // A block of another thread's shard: this shard gains the class, without chunks of its own.
        sizeClass = new (std::nothrow) SizeClass(size, 0);
        if (!sizeClass)
            return;  // the block stays unused until the pool goes
        AppendClass(shard, sizeClass);
    }
    Push(*sizeClass, block);
}

bool ZBlockPool::AddChunk(SizeClass& sizeClass)
{
    const int blocksPerChunk = sizeClass.blocksPerChunk.load(std::memory_order_relaxed);
    const std::size_t count = static_cast<std::size_t>(blocksPerChunk);
    if (sizeClass.stride > (SIZE_MAX - sizeof(Chunk)) / count)
        return false;
    void* memory = std::malloc(sizeof(Chunk) + sizeClass.stride * count);
    if (!memory)
        return false;
    auto* chunk = new (memory) Chunk{sizeClass.chunkList};
    sizeClass.chunkList = chunk;
    AddTo(sizeClass.chunks, 1);

    // Nothing of the chunk is written before its blocks are handed out: its
    // pages cost nothing until they are used.
    sizeClass.untouched = reinterpret_cast<unsigned char*>(chunk + 1);
    sizeClass.untouchedEnd = sizeClass.untouched + sizeClass.stride * count;
    AddTo(sizeClass.freeCount, blocksPerChunk);
    return true;
}

std::vector<ZBlockPool::SizeClassInfo> ZBlockPool::SizeClasses() const
{
    std::vector<SizeClassInfo> infos;
    const std::lock_guard lock(m_shards->mutex);
    for (const std::unique_ptr<Shard>& shard : m_shards->all) {
        for (const SizeClass* sizeClass = shard->classes.load(std::memory_order_acquire); sizeClass;
             sizeClass = sizeClass->next.load(std::memory_order_acquire)) {
            const SizeClassInfo info{sizeClass->size, sizeClass->blocksPerChunk.load(std::memory_order_relaxed),
                                     sizeClass->chunks.load(std::memory_order_relaxed),
                                     sizeClass->freeCount.load(std::memory_order_relaxed)};
            const auto same = std::find_if(infos.begin(), infos.end(),
                                           [&info](const SizeClassInfo& known) { return known.size == info.size; });
            if (same == infos.end()) {
                infos.push_back(info);
                continue;
            }
            if (same->blocksPerChunk == 0)
                same->blocksPerChunk = info.blocksPerChunk;
            same->chunks += info.chunks;
            same->freeCount += info.freeCount;
        }
    }
    return infos;
}
