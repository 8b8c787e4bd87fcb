/*
 * Checks the per-thread store of spare list nodes: released nodes are reused by lists of any item
 * type, their number is bounded, they stay with the releasing thread, and they are given back when
 * it ends. Each test runs on new threads, because the store is thread-local and the counts are
 * exact only from an empty start. Expected counts go through kept, so the tests also hold in
 * builds that keep no nodes.
 */
#include "zlist.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <thread>
#include <vector>

namespace {

using zlist_detail::kKeepsSpareNodes;
using zlist_detail::kSpareNodeLimit;
using zlist_detail::spareNodeCount;

struct Number {
    explicit Number(int value) : value(value) {}
    bool IsLess(const Number* other) const { return value < other->value; }
    bool Differs(const Number* other) const { return value != other->value; }
    int value;
};

// Another item type: its lists share the spare nodes with lists of Number.
struct Word {
    explicit Word(char letter) : letter(letter) {}
    bool IsLess(const Word* other) const { return letter < other->letter; }
    bool Differs(const Word* other) const { return letter != other->letter; }
    char letter;
};

// Adds from count down to 1. In the default ascending order each item goes before the head, so no
// walk is needed and the list reads 1 to count.
void fill(ZList<Number>& list, int count)
{
    for (int i = count; i > 0; --i)
        list.Add(new Number(i));
}

std::vector<int> values(const ZList<Number>& list)
{
    std::vector<int> out;
    ZListIter<Number> it(&list);
    for (const Number* item = it.First(); item; item = it.Next())
        out.push_back(item->value);
    return out;
}

// The spare nodes expected after count releases on a fresh thread: 5000 gives 4096, and 0 when
// nodes are not kept.
int kept(int count)
{
    return kKeepsSpareNodes ? std::min(count, kSpareNodeLimit) : 0;
}

// Runs body on a thread of its own, which starts with no spare nodes.
template <class Body>
void onNewThread(Body body)
{
    // Joining also waits for the thread's thread_local destructors, so what they write can be read
    // afterwards.
    std::thread(body).join();
}

} // namespace

TEST(ZListNodes, ReleasedNodesServeTheThreadsNextNodesOfAnyList)
{
    onNewThread([] {
        EXPECT_EQ(spareNodeCount(), 0);
        {
            ZList<Number> list;
            fill(list, 300);
            const Number key(7);
            list.Remove(&key);
            // This first release takes the slow path, which opens the room for spare nodes and
            // then stores this one.
            EXPECT_EQ(spareNodeCount(), kept(1));
        }
        EXPECT_EQ(spareNodeCount(), kept(300));

        ZList<Word> words;
        for (char letter = 'z'; letter >= 'a'; --letter)
            words.Add(new Word(letter));
        // The 26 words take their nodes from the 300 released by the other list, leaving 274.
        EXPECT_EQ(spareNodeCount(), kept(300) - kept(26));

        // Refilled from spare nodes, the list links and orders as before.
        ZList<Number> again;
        fill(again, 200);
        std::vector<int> expected(200);
        for (int i = 0; i < 200; ++i)
            expected[std::size_t(i)] = i + 1;
        EXPECT_EQ(values(again), expected);
        ZListIter<Word> it(&words);
        EXPECT_EQ(it.First()->letter, 'a');
    });
}

TEST(ZListNodes, AThreadKeepsABoundedNumber)
{
    onNewThread([] {
        {
            ZList<Number> list;
            // The last 50 releases find no room left and go to the heap.
            fill(list, kSpareNodeLimit + 50);
        }
        EXPECT_EQ(spareNodeCount(), kept(kSpareNodeLimit));
    });
}

TEST(ZListNodes, AListDestroyedOnAnotherThreadLeavesItsNodesThere)
{
    auto list = std::make_unique<ZList<Number>>();
    onNewThread([&list] {
        fill(*list, 100);
        EXPECT_EQ(spareNodeCount(), 0);
    });
    // The first thread has been joined, so the list is used by one thread at a time. Its nodes
    // came from the heap there but become spare nodes here, where they are released.
    onNewThread([&list] {
        list.reset();
        EXPECT_EQ(spareNodeCount(), kept(100));
        ZList<Number> reused;
        fill(reused, 100);
        EXPECT_EQ(spareNodeCount(), 0);
        EXPECT_EQ(values(reused).back(), 100);
    });
}

namespace {
// Made before its thread releases its first node, so destroyed after the
// thread has handed its spare nodes back.
struct DestroyedAfterTheHandBack {
    // Thread-local objects are destroyed in reverse order of construction. The owner of the spare
    // nodes is built at the first release, later than this object, so it has already run.
    ~DestroyedAfterTheHandBack()
    {
        *countAtEnd = spareNodeCount();
        list.reset();  // its nodes go straight back to the heap
        {
            ZList<Number> late;
            fill(late, 3);
            *lateValues = values(late);
        }
        *countAfterRelease = spareNodeCount();
    }
    std::unique_ptr<ZList<Number>> list;
    // The results go through pointers to the test's variables, because this object is gone when
    // the thread has been joined. They must be set before the thread ends.
    int* countAtEnd = nullptr;
    int* countAfterRelease = nullptr;
    std::vector<int>* lateValues = nullptr;
};
} // namespace

TEST(ZListNodes, AnEndingThreadHandsItsSpareNodesBack)
{
    // Starting at -1 shows a destructor that never ran, which a start at 0 would hide.
    int countAtEnd = -1;
    int countAfterRelease = -1;
    int countBeforeEnd = -1;
    std::vector<int> lateValues;
    onNewThread([&] {
        thread_local DestroyedAfterTheHandBack holder;
        holder.countAtEnd = &countAtEnd;
        holder.countAfterRelease = &countAfterRelease;
        holder.lateValues = &lateValues;
        holder.list = std::make_unique<ZList<Number>>();
        // These 20 nodes stay in use until the holder is destroyed, so they are not in the count
        // of 50 taken below.
        fill(*holder.list, 20);
        {
            // Destroying this list makes the thread's first release, which must come after the
            // holder is built.
            ZList<Number> released;
            fill(released, 50);
        }
        countBeforeEnd = spareNodeCount();
    });
    EXPECT_EQ(countBeforeEnd, kept(50));
    EXPECT_EQ(countAtEnd, 0);
    EXPECT_EQ(countAfterRelease, 0);
    EXPECT_EQ(lateValues, (std::vector<int>{1, 2, 3}));
}
