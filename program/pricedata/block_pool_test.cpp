#include "block_pool.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <thread>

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
        std::memset(blocks[i], static_cast<int>(i & 0xff), 16);
    }
    for (std::size_t i = 0; i < blocks.size(); ++i)
        ASSERT_EQ(static_cast<unsigned char*>(blocks[i])[15], i & 0xff) << i;
}

TEST(ZBlockPool, ChunkSizePerType)
{
    const std::pair<int, int> cases[] = {
        {ZPoolTransaction, 1000}, {ZPoolPortfolio, 1000}, {ZPoolOptionSeries, 25000},
        {ZPoolStock, 500},        {ZPoolList, 25000},     {3, 100}, {42, 100},
    };
    for (const auto& [type, blocksPerChunk] : cases) {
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

    pool.Free(ZPoolOptionSeries, option);
    EXPECT_EQ(pool.Alloc(ZPoolList, 32), option);
    pool.Free(ZPoolList, list);
    pool.Free(ZPoolOptionSeries, other);
    EXPECT_EQ(pool.Alloc(ZPoolOptionSeries, 32), other);
    EXPECT_EQ(pool.Alloc(ZPoolOptionSeries, 32), list);
}

TEST(ZBlockPool, ReleasesThatCannotBePlacedAreIgnored)
{
    ZBlockPool pool;
    void* block = pool.Alloc(ZPoolStock, 64);
    const int freeCount = pool.SizeClasses()[0].freeCount;

    pool.Free(ZPoolStock, nullptr);
    pool.Free(ZPoolTransaction, block);  // never allocated: no size recorded
    pool.Free(-1, block);
    pool.Free(99, block);
    EXPECT_EQ(pool.SizeClasses()[0].freeCount, freeCount);

    pool.Free(ZPoolStock, block);
    EXPECT_EQ(pool.SizeClasses()[0].freeCount, freeCount + 1);
}

TEST(ZBlockPool, TinyRequestsComeFromTheHeap)
{
    ZBlockPool pool;
    void* tiny = pool.Alloc(ZPoolTransaction, 2);
    ASSERT_TRUE(tiny);
    EXPECT_TRUE(pool.SizeClasses().empty());
    pool.Free(ZPoolTransaction, tiny);  // no class of that size: the pool leaves it alone
    std::free(tiny);

    EXPECT_EQ(pool.Alloc(ZPoolTransaction, -8), nullptr);

    void* small = pool.Alloc(ZPoolTransaction, 4);  // still holds the free-list link
    ASSERT_TRUE(small);
    EXPECT_EQ(pool.SizeClasses().size(), 1u);
    pool.Free(ZPoolTransaction, small);
    EXPECT_EQ(pool.Alloc(ZPoolTransaction, 4), small);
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
                    block[0] = t;
                    block[1] = i;
                    mine.push_back(block);
                }
                for (int i = 0; i < 100; ++i) {
                    if (mine[i][0] != t || mine[i][1] != i)
                        ++corrupt;
                    pool.Free(ZPoolListIter, mine[i]);
                }
                mine.clear();
            }
        });
    }
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(corrupt, 0);
    EXPECT_EQ(pool.SizeClasses()[0].freeCount, 100000);
}

} // namespace
