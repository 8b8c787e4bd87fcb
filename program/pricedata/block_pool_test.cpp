/*
 * Drives the block pool through single-threaded, exhausted, multi-threaded and thread-ending use,
 * and checks what it hands out. The tests compare block addresses, which show the
 * last-released-first order of a free list, and the counts from SizeClasses. There freeCount
 * includes blocks never handed out, so a chunk of 1000 with 3 in use shows 997. Tests with threads
 * join them before reading the counts, which are exact only while no other thread uses the pool.
 * Blocks still out at the end of a test with its own pool go with that pool's chunks.
 */
#include "block_pool.h"
#include "pool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <thread>
#include <vector>

namespace {

TEST(ZBlockPool, ChunksOfTheTypesSizeClass)
{
    ZBlockPool pool;
    std::vector<void*> blocks;
    blocks.push_back(pool.Alloc(ZPoolListIter, 16));
    auto classes = pool.SizeClasses();
    ASSERT_EQ(classes.size(), 1u);
    EXPECT_EQ(classes[0].size, 16u);
    EXPECT_EQ(classes[0].blocksPerChunk, 100000);
    EXPECT_EQ(classes[0].chunks, 1);
    EXPECT_EQ(classes[0].freeCount, 99999);

    // Starts at 1 because one block is already out: the 99999 taken here use up the first chunk
    // without asking for a second.
    for (int i = 1; i < 100000; ++i)
        blocks.push_back(pool.Alloc(ZPoolListIter, 16));
    EXPECT_EQ(pool.SizeClasses()[0].chunks, 1);
    EXPECT_EQ(pool.SizeClasses()[0].freeCount, 0);

    blocks.push_back(pool.Alloc(ZPoolListIter, 16));
    EXPECT_EQ(pool.SizeClasses()[0].chunks, 2);
    EXPECT_EQ(pool.SizeClasses()[0].freeCount, 99999);

    // Distinct, aligned blocks that do not overlap.
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        ASSERT_EQ(reinterpret_cast<std::uintptr_t>(blocks[i]) % alignof(std::max_align_t), 0u);
        // Every block is filled before any is read back, so an overlap would show as a wrong last
        // byte: blocks next to each other carry different values.
        std::memset(blocks[i], static_cast<int>(i & 0xff), 16);
    }
    for (std::size_t i = 0; i < blocks.size(); ++i)
        ASSERT_EQ(static_cast<unsigned char*>(blocks[i])[15], i & 0xff) << i;
}

TEST(ZBlockPool, ChunkSizePerType)
{
    // Type 3 has its own table entry of 100; 42 lies outside the table and gets the fallback,
    // which is also 100.
    const std::pair<int, int> cases[] = {
        {ZPoolTransaction, 1000}, {ZPoolPortfolio, 1000}, {ZPoolOptionSeries, 25000},
        {ZPoolStock, 500},        {ZPoolList, 25000},     {3, 100}, {42, 100},
    };
    for (const auto& [type, blocksPerChunk] : cases) {
        // A new pool for each case: all of them use size 40, and a class keeps the chunk size of
        // the type that created it.
        ZBlockPool pool;
        ASSERT_TRUE(pool.Alloc(type, 40));
        EXPECT_EQ(pool.SizeClasses().at(0).blocksPerChunk, blocksPerChunk) << type;
    }
}

TEST(ZBlockPool, ReleasedBlockIsTheNextOneOfItsSize)
{
    ZBlockPool pool;
    void* option = pool.Alloc(ZPoolOptionSeries, 32);
    void* other = pool.Alloc(ZPoolOptionSeries, 32);
    void* list = pool.Alloc(ZPoolList, 32);
    EXPECT_EQ(pool.SizeClasses().size(), 1u);  // one class shared by both types

    pool.Free(option, 32);
    EXPECT_EQ(pool.Alloc(ZPoolList, 32), option);
    // Released in the order list, other, so they come back as other, list, whatever type asks.
    pool.Free(list, 32);
    pool.Free(other, 32);
    EXPECT_EQ(pool.Alloc(ZPoolOptionSeries, 32), other);
    EXPECT_EQ(pool.Alloc(ZPoolOptionSeries, 32), list);
    pool.Free(nullptr, 32);  // nothing
    // Three blocks of 25000 are out: each release was matched by an allocation, and the null one
    // must not count.
    EXPECT_EQ(pool.SizeClasses()[0].freeCount, 24997);
}

#if defined(__SANITIZE_ADDRESS__)
TEST(ZBlockPoolDeathTest, AReleasedBlockUsedAgainIsReported)
{
    // This style runs the test again from its start in the child process instead of continuing
    // after a bare fork.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const std::size_t size : {std::size_t(2), std::size_t(40), std::size_t(200)}) {
        ZBlockPool pool;
        // Volatile keeps the compiler from dropping the write that has to trigger the report.
        auto* block = static_cast<volatile unsigned char*>(pool.Alloc(ZPoolStock, size));
        block[size - 1] = 1;
        pool.Free(const_cast<unsigned char*>(block), size);
        EXPECT_DEATH(block[size - 1] = 2, "use-after-poison") << size;
        auto* again = static_cast<unsigned char*>(pool.Alloc(ZPoolStock, size));
        ASSERT_EQ(again, block);
        again[size - 1] = 3;  // handed out again: usable
    }
}
#endif

TEST(ZBlockPool, TinyRequestsShareTheSmallestClass)
{
    ZBlockPool pool;
    void* tiny = pool.Alloc(ZPoolTransaction, 2);
    void* empty = pool.Alloc(ZPoolTransaction, 0);
    ASSERT_NE(tiny, empty);
    ASSERT_EQ(pool.SizeClasses().size(), 1u);
    EXPECT_EQ(pool.SizeClasses()[0].size, ZBlockPool::kSmallestBlock);
    pool.Free(tiny, 2);
    pool.Free(empty, 0);
    // Sizes 0, 1, 2 and 4 all map to the 4-byte class, so the block released last, empty, comes
    // first.
    EXPECT_EQ(pool.Alloc(ZPoolTransaction, 4), empty);
    EXPECT_EQ(pool.Alloc(ZPoolTransaction, 1), tiny);
}

TEST(ZBlockPool, ExhaustionThrowsInsteadOfReturningNull)
{
    ZBlockPool pool;
    // The size alone fits, but times 100000 blocks it would overflow, so AddChunk refuses before
    // it calls malloc.
    EXPECT_THROW(pool.Alloc(ZPoolListIter, SIZE_MAX / 1000), std::bad_alloc);
    EXPECT_THROW(pool.Alloc(ZPoolListIter, SIZE_MAX / 1000), std::bad_alloc);  // no half-made class left behind
    // A new class joins the shard only after its first chunk succeeded.
    EXPECT_TRUE(pool.SizeClasses().empty());
}

// Two record classes of different sizes under one pool type, the way a
// record type with a larger variant would share it.
struct SmallRecord final : ZPooled<ZPoolTransaction> {
    unsigned char bytes[16];
};
struct LargeRecord final : ZPooled<ZPoolTransaction> {
    unsigned char bytes[48];
};
struct TinyRecord final : ZPooled<ZPoolTransaction> {
    unsigned char byte;
};
static_assert(sizeof(SmallRecord) != sizeof(LargeRecord));

TEST(ZPooled, TwoSizesUnderOneTypeKeepTheirOwnBlocks)
{
    auto* first = new SmallRecord;
    auto* neighbour = new SmallRecord;
    std::memset(neighbour->bytes, 0x5a, sizeof neighbour->bytes);
    auto* large = new LargeRecord;
    delete first;  // a small block, released after a large one was made

    // Classes are found by size, not type; on one shared list this 48-byte fill could run on into
    // neighbour.
    auto* reused = new LargeRecord;  // must not be handed the small block
    std::memset(reused->bytes, 0xa5, sizeof reused->bytes);
    for (unsigned char byte : neighbour->bytes)
        ASSERT_EQ(byte, 0x5a);

    auto* again = new SmallRecord;
    EXPECT_EQ(static_cast<void*>(again), static_cast<void*>(first));  // back in its own class
    delete again;
    delete reused;
    delete large;
    delete neighbour;

    // Records under the smallest block size are released too.
    auto* tiny = new TinyRecord;
    void* const tinyBlock = tiny;
    delete tiny;
    auto* tinyAgain = new TinyRecord;
    EXPECT_EQ(static_cast<void*>(tinyAgain), tinyBlock);
    delete tinyAgain;
}

TEST(ZBlockPool, ThreadsShareThePool)
{
    ZBlockPool pool;
    std::vector<std::thread> threads;
    std::atomic<int> corrupt{0};
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&pool, &corrupt, t] {
            std::vector<int*> mine;
            for (int round = 0; round < 200; ++round) {
                for (int i = 0; i < 100; ++i) {
                    auto* block = static_cast<int*>(pool.Alloc(ZPoolListIter, 16));
                    // The thread and index mark the block: if it were handed out twice, a later
                    // owner would overwrite them.
                    block[0] = t;
                    block[1] = i;
                    mine.push_back(block);
                }
                // Checking starts once all 100 blocks of the round are marked, so a duplicate
                // within the round shows too.
                for (int i = 0; i < 100; ++i) {
                    if (mine[i][0] != t || mine[i][1] != i)
                        ++corrupt;
                    pool.Free(mine[i], 16);
                }
                mine.clear();
            }
        });
    }
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(corrupt, 0);
    const ZBlockPool::SizeClassInfo info = pool.SizeClasses().at(0);
    // Derived from chunks because their number varies: threads that overlap hold separate shards
    // with a chunk each, while one starting after another has ended may take over its shard.
    EXPECT_EQ(info.freeCount, info.chunks * 100000);  // every block back
}

TEST(ZBlockPool, BlocksReleasedOnAnotherThreadServeThatThread)
{
    ZBlockPool pool;
    std::vector<void*> blocks;
    std::thread([&] {
        for (int i = 0; i < 300; ++i) {
            blocks.push_back(pool.Alloc(ZPoolTransaction, 40));
            std::memset(blocks.back(), 0x11, 40);
        }
    }).join();

    // The first thread has ended, so its shard is idle and this thread takes it with its first
    // Free, class and chunk included.
    std::thread([&] {
        for (void* block : blocks)
            pool.Free(block, 40);
        // The blocks released here are this thread's to hand out, the last one first.
        for (auto block = blocks.rbegin(); block != blocks.rend(); ++block)
            EXPECT_EQ(pool.Alloc(ZPoolTransaction, 40), *block);
        for (void* block : blocks)
            pool.Free(block, 40);
    }).join();

    const std::vector<ZBlockPool::SizeClassInfo> classes = pool.SizeClasses();
    ASSERT_EQ(classes.size(), 1u);
    EXPECT_EQ(classes[0].blocksPerChunk, 1000);
    EXPECT_EQ(classes[0].chunks, 1);
    // The 300 blocks on the free list plus the 700 never handed out.
    EXPECT_EQ(classes[0].freeCount, 1000);
}

TEST(ZBlockPool, AnEndedThreadsShardServesTheNextThread)
{
    ZBlockPool pool;
    void* released = nullptr;
    std::thread([&] {
        released = pool.Alloc(ZPoolListIter, 16);
        pool.Free(released, 16);
    }).join();
    void* reused = nullptr;
    // The join above matters: while the first thread still held its shard, this one would get a
    // new shard with a chunk of its own.
    std::thread([&] { reused = pool.Alloc(ZPoolListIter, 16); }).join();
    EXPECT_EQ(reused, released);
    EXPECT_EQ(pool.SizeClasses().at(0).chunks, 1);
}

// Releases its block when its thread ends, after the thread has handed its
// shards back: it was made before the thread first used the pool.
struct ReleasedAtThreadEnd {
    ~ReleasedAtThreadEnd()
    {
        if (block)
            pool->Free(block, 16);
    }
    ZBlockPool* pool = nullptr;
    void* block = nullptr;
};

TEST(ZBlockPool, BlocksReleasedAsAThreadEndsGoBack)
{
    ZBlockPool pool;
    std::thread([&pool] {
        // Thread-locals are destroyed in reverse order of construction, so this one must exist
        // before the first Alloc. Its Free then finds the shards handed back and goes through a
        // borrowed one.
        thread_local ReleasedAtThreadEnd late;
        late.pool = &pool;
        late.block = pool.Alloc(ZPoolListIter, 16);
        void* during = pool.Alloc(ZPoolListIter, 16);
        pool.Free(during, 16);
    }).join();
    const ZBlockPool::SizeClassInfo info = pool.SizeClasses().at(0);
    // Were the late block lost, the count would be 99999 for the one chunk.
    EXPECT_EQ(info.freeCount, info.chunks * 100000);
}

} // namespace
