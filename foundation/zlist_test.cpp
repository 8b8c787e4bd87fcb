/*
 * Checks an owning list of item pointers: where each insert mode puts an item, what finding,
 * removing and detaching do, how its iterator walks, and where list objects get their memory.
 * Items carry a tag beside their key, and tags() turns a list into a vector of those tags, so a
 * plain comparison shows the order even among equal keys. A static count of live items shows
 * whether the list deleted what it owned. The last two tests install a counting allocator for the
 * process and must take it out again, which succeeds once no pooled object lives.
 */
#include "zlist.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

// An item with a key and a tag that tells equal keys apart.
struct Item {
    // This constructor raises alive and each destruction lowers it, so the tests pass items by
    // pointer and do not copy them.
    Item(int key, std::string tag = {}) : key(key), tag(std::move(tag)) { ++alive; }
    ~Item() { --alive; }
    // Both comparisons look at the key alone. Two items with key 5 are thus equal to the list,
    // whatever their tags, and the tag reveals which one went first.
    bool IsLess(const Item* other) const { return key < other->key; }
    bool Differs(const Item* other) const { return key != other->key; }
    int key;
    std::string tag;
    static int alive;
};
// Tests note this count at their start and compare against that value, so they do not depend on it
// being zero.
int Item::alive = 0;

// The walk stops at the first null pointer the iterator gives, so an empty list yields an empty
// vector. The tags are copied, so the result outlives the list.
std::vector<std::string> tags(const ZList<Item>& list)
{
    std::vector<std::string> out;
    ZListIter<Item> it(&list);
    for (Item* item = it.First(); item; item = it.Next())
        out.push_back(item->tag);
    return out;
}

// The three keys 5, 3, 5 are enough to tell the modes apart: the 3 shows whether the list sorts
// and in which direction, 5a and 5b show on which side of its equals a new item lands. The list
// deletes its items on return, after the tags have been copied.
std::vector<std::string> addInMode(int mode)
{
    ZList<Item> list;
    list.SetInsertMode(mode);
    list.Add(new Item(5, "5a"));
    list.Add(new Item(3, "3"));
    list.Add(new Item(5, "5b"));
    return tags(list);
}

using Tags = std::vector<std::string>;

} // namespace

// On an empty list Next must give null as well as First, since there is no head to step from.
TEST(ZList, NewListIsEmptyAndAscending)
{
    ZList<Item> list;
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(list.GetInsertMode(), kInsertAscending);
    ZListIter<Item> it(&list);
    EXPECT_EQ(it.First(), nullptr);
    EXPECT_EQ(it.Next(), nullptr);
}

// An empty list has no neighbour to compare with or link to, so this covers the branch that sets
// the head, for the known modes and for the unknown 7.
TEST(ZList, FirstItemBecomesHeadInEveryMode)
{
    for (int mode : {0, 1, 2, 3, 7}) {
        ZList<Item> list;
        list.SetInsertMode(mode);
        auto* item = new Item(1, "only");
        list.Add(item);
        EXPECT_EQ(list.GetCount(), 1);
        ZListIter<Item> it(&list);
        EXPECT_EQ(it.First(), item) << "mode " << mode;
        EXPECT_EQ(it.Next(), nullptr);
    }
}

TEST(ZList, InsertModes)
{
    EXPECT_EQ(addInMode(kInsertFront), (Tags{"5b", "3", "5a"}));
    EXPECT_EQ(addInMode(kInsertBack), (Tags{"5a", "3", "5b"}));
    // An equal key goes before the existing ones ascending, after them descending.
    EXPECT_EQ(addInMode(kInsertAscending), (Tags{"3", "5b", "5a"}));
    EXPECT_EQ(addInMode(kInsertDescending), (Tags{"5a", "5b", "3"}));
}

// One value above the known modes and one below zero, so that neither end of the range slips into
// another branch.
TEST(ZList, UnknownModeActsAsAscending)
{
    EXPECT_EQ(addInMode(7), addInMode(kInsertAscending));
    EXPECT_EQ(addInMode(-1), addInMode(kInsertAscending));
}

// Each key from 9 down to 0 lands at the head, in the middle or at the tail as the list grows. For
// example 8 goes between 1 and 9, and 0 comes last and becomes the new head.
TEST(ZList, SortedInsertKeepsOrderOverManyItems)
{
    ZList<Item> list;
    for (int key : {9, 1, 8, 2, 7, 3, 6, 4, 5, 0})
        list.Add(new Item(key, std::to_string(key)));
    EXPECT_EQ(tags(list), (Tags{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}));

    // Descending: 3 goes before 1, then 2 passes 3 and stops at 1, which gives 3, 2, 1.
    ZList<Item> down;
    down.SetInsertMode(kInsertDescending);
    for (int key : {1, 3, 2})
        down.Add(new Item(key, std::to_string(key)));
    EXPECT_EQ(tags(down), (Tags{"3", "2", "1"}));
}

// Adds, removals and detaches in a pseudo-random order, with many equal keys,
// against the rule walked out on a vector: whatever shortcut the list takes,
// each item lands where a walk from the head puts it.
TEST(ZList, SortedAddsLandWhereAWalkFromTheHeadPutsThem)
{
    for (const int mode : {kInsertAscending, kInsertDescending}) {
        ZList<Item> list;
        list.SetInsertMode(mode);
        std::vector<std::pair<int, std::string>> model;
        // Both modes start from the same fixed seed, so a failure comes back on each run.
        unsigned random = 12345;
        // The unsigned product wraps round, which is well defined. The upper bits are used because
        // the low bits of such a generator repeat in short cycles.
        const auto next = [&random](unsigned range) {
            random = random * 1103515245u + 12345u;
            return (random >> 16) % range;
        };
        for (int step = 0; step < 2000; ++step) {
            // Twelve keys over 2000 steps make equal keys common. The key is drawn before the
            // choice to remove, so a removing step uses up a number too.
            const int key = static_cast<int>(next(12));
            // About one step in five removes an item; while the model is empty the step adds
            // instead.
            if (next(5) == 0 && !model.empty()) {
                // Remove takes the first item of that key; Detach this very item.
                const std::size_t at = next(static_cast<unsigned>(model.size()));
                // The probe lives on the stack and is not in the list, so it matches by key alone.
                // The search below cannot fail, since the key was taken from an entry of the
                // model.
                const Item probe(model[at].first);
                const auto first = std::find_if(model.begin(), model.end(),
                                                [&](const auto& entry) { return entry.first == probe.key; });
                list.Remove(&probe);
                model.erase(first);
                continue;
            }
            const std::string tag = std::to_string(step);
            list.Add(new Item(key, tag));
            // The rule written out: ascending passes the entries smaller than key, descending
            // those larger or equal. With 3, 5, 5 an ascending 5 stops at the first 5 and goes
            // before it; with 5, 5, 3 a descending 5 passes both and goes before the 3.
            auto place = model.begin();
            while (place != model.end() && (mode == kInsertAscending ? place->first < key : place->first >= key))
                ++place;
            model.insert(place, {key, tag});
        }
        Tags expected;
        for (const auto& entry : model)
            expected.push_back(entry.second);
        EXPECT_EQ(tags(list), expected) << "mode " << mode;
    }
}

// Guards what a list may remember about its tail and its order. Removing the tail, changing the
// mode and appending out of order would each leave such knowledge stale, and the next add would
// then land in the wrong place.
TEST(ZList, AddingAfterRemovalsAndModeChangesKeepsTheWalkOrder)
{
    ZList<Item> list;
    for (int key : {1, 2, 3})
        list.Add(new Item(key, std::to_string(key)));
    const Item three(3);
    list.Remove(&three);  // the tail goes
    list.Add(new Item(4, "4"));
    list.SetInsertMode(kInsertBack);
    list.Add(new Item(0, "0b"));
    EXPECT_EQ(tags(list), (Tags{"1", "2", "4", "0b"}));

    // The list is no longer ascending, so an ascending add walks from the head.
    list.SetInsertMode(kInsertAscending);
    // The walk passes 1 and 2 and stops at 4. Comparing 3 with the tail alone, whose key is 0,
    // would wrongly append it.
    list.Add(new Item(3, "3"));
    EXPECT_EQ(tags(list), (Tags{"1", "2", "3", "4", "0b"}));

    const Item zero(0);
    const Item four(4);
    // Both removals take the tail, first 0 and then 4, so the append that follows has to link
    // behind 3.
    list.Remove(&zero);
    list.Remove(&four);
    list.SetInsertMode(kInsertBack);
    list.Add(new Item(9, "9"));
    EXPECT_EQ(tags(list), (Tags{"1", "2", "3", "9"}));
}

// CountOf takes the list as an argument, so a caller can ask for the count without testing the
// pointer first.
TEST(ZList, CountOfNullListIsZero)
{
    const ZList<Item>* none = nullptr;
    EXPECT_EQ(ZList<Item>::CountOf(none), 0);
    ZList<Item> list;
    list.Add(new Item(1));
    EXPECT_EQ(ZList<Item>::CountOf(&list), 1);
}

TEST(ZList, IteratorOverNullListGivesNothing)
{
    ZListIter<Item> it(nullptr);
    EXPECT_EQ(it.First(), nullptr);
    EXPECT_EQ(it.Next(), nullptr);
}

// A new iterator already stands on the head, so a loop that begins with Next instead of First
// would miss the first item.
TEST(ZList, FreshIteratorNextGivesSecondItem)
{
    ZList<Item> list;
    list.SetInsertMode(kInsertBack);
    list.Add(new Item(1, "a"));
    list.Add(new Item(2, "b"));
    list.Add(new Item(3, "c"));
    ZListIter<Item> it(&list);
    EXPECT_EQ(it.Next()->tag, "b");
}

// Reaching the end must be a lasting state: more calls to Next neither wrap round nor step past
// it, and First alone brings the iterator back.
TEST(ZList, NextAfterEndStaysNullAndFirstStartsOver)
{
    ZList<Item> list;
    list.Add(new Item(1, "a"));
    list.Add(new Item(2, "b"));
    ZListIter<Item> it(&list);
    EXPECT_EQ(it.First()->tag, "a");
    EXPECT_EQ(it.Next()->tag, "b");
    EXPECT_EQ(it.Next(), nullptr);
    EXPECT_EQ(it.Next(), nullptr);
    EXPECT_EQ(it.Next(), nullptr);
    EXPECT_EQ(it.First()->tag, "a");
    EXPECT_EQ(it.Next()->tag, "b");
}

// The keys are separate objects, so a match can come from Differs alone. Of the two items with key
// 4 the one nearest the head is found.
TEST(ZList, FindUsesDiffers)
{
    ZList<Item> list;
    list.SetInsertMode(kInsertBack);
    list.Add(new Item(4, "first"));
    list.Add(new Item(4, "second"));
    list.Add(new Item(6, "six"));
    const Item key4(4), key6(6), key9(9);
    EXPECT_EQ(list.Find(&key4)->tag, "first");
    EXPECT_EQ(list.Find(&key6)->tag, "six");
    EXPECT_EQ(list.Find(&key9), nullptr);
}

TEST(ZList, RemoveTakesOnlyTheFirstMatchAndDeletesIt)
{
    const int before = Item::alive;
    {
        ZList<Item> list;
        list.SetInsertMode(kInsertBack);
        list.Add(new Item(4, "first"));
        list.Add(new Item(5, "five"));
        list.Add(new Item(4, "second"));
        const Item key4(4);
        list.Remove(&key4);
        EXPECT_EQ(list.GetCount(), 2);
        EXPECT_EQ(tags(list), (Tags{"five", "second"}));
        // Three items and key4 made four live objects; the removal deleted one, which leaves three
        // above the starting count.
        EXPECT_EQ(Item::alive, before + 3) << "removed item deleted (key still alive)";

        // A key without a match must leave both the count and the order as they were.
        const Item key9(9);
        list.Remove(&key9);
        EXPECT_EQ(list.GetCount(), 2);
        EXPECT_EQ(tags(list), (Tags{"five", "second"}));

        const Item key5(5);
        list.Remove(&key5);
        list.Remove(&key4);
        EXPECT_EQ(list.GetCount(), 0);
        ZListIter<Item> it(&list);
        EXPECT_EQ(it.First(), nullptr);
    }
    EXPECT_EQ(Item::alive, before);
}

namespace {
// Counts the comparisons that Find and Remove make.
struct Counted {
    explicit Counted(int key) : key(key) {}
    bool IsLess(const Counted* other) const { return key < other->key; }
    // The counter is raised before the answer is known, so a match costs one comparison just as a
    // mismatch does.
    bool Differs(const Counted* other) const
    {
        ++comparisons;
        return key != other->key;
    }
    int key;
    static inline int comparisons = 0;
};
} // namespace

// Find tests the address of an item before it calls Differs, while still walking from the head.
// Being a member of the list therefore saves a comparison but does not let an item overtake an
// equal one before it.
TEST(ZList, AnItemOfTheListMatchesItselfWithoutAComparison)
{
    ZList<Counted> list;
    list.SetInsertMode(kInsertBack);
    auto* one = new Counted(1);
    auto* two = new Counted(2);
    auto* twin = new Counted(2);
    list.Add(one);
    list.Add(two);
    list.Add(twin);

    Counted::comparisons = 0;
    EXPECT_EQ(list.Find(one), one);
    EXPECT_EQ(Counted::comparisons, 0);
    // Two comparisons: twin against one differs, twin against two is equal and ends the walk.
    EXPECT_EQ(list.Find(twin), two) << "an equal item before it still comes first";
    EXPECT_EQ(Counted::comparisons, 2);

    list.Remove(twin);  // the first match goes: two
    EXPECT_EQ(list.Find(twin), twin);
    // Set back to zero because the Find just before compared twin with one.
    Counted::comparisons = 0;
    list.Remove(one);
    EXPECT_EQ(Counted::comparisons, 0);
    EXPECT_EQ(list.GetCount(), 1);
    ZListIter<Counted> it(&list);
    EXPECT_EQ(it.First(), twin);
}

// Detach hands the item back to the caller, who must then delete it or add it again. A second
// Detach of the same item finds nothing and returns false.
TEST(ZList, DetachUnlinksByAddressAndKeepsTheItem)
{
    const int before = Item::alive;
    ZList<Item> list;
    list.Add(new Item(1, "one"));
    Item* twin = new Item(2, "two");
    list.Add(new Item(2, "other two"));
    list.Add(twin);
    list.Add(new Item(3, "three"));
    // The twin of an equal key, not the first match, is the one taken out.
    ASSERT_TRUE(list.Detach(twin));
    EXPECT_FALSE(list.Detach(twin));
    EXPECT_EQ(list.GetCount(), 3);
    EXPECT_EQ(Item::alive, before + 4);
    // A changed key goes back in its new place, also at the tail.
    twin->key = 9;
    list.Add(twin);
    list.Add(new Item(4, "four"));
    EXPECT_EQ(tags(list), (Tags{"one", "other two", "three", "four", "two"}));
    // The temporary key lives until the end of this statement. That is long enough, because Find
    // returns the item in the list and not the key.
    Item* three = list.Find(std::make_unique<Item>(3).get());
    ASSERT_TRUE(list.Detach(twin));
    ASSERT_TRUE(list.Detach(three));
    // Key 9 was the tail and is gone, so 5 has to land behind 4.
    list.Add(new Item(5, "five"));
    EXPECT_EQ(tags(list), (Tags{"one", "other two", "four", "five"}));
    // The list no longer owns these two, so its destructor will not delete them.
    delete twin;
    delete three;
}

// A null entry counts as an item for GetCount, but searching and deleting must pass over it. The
// live count is two items and one key, three in all.
TEST(ZList, DestructorDeletesItemsAndSkipsNull)
{
    const int before = Item::alive;
    {
        ZList<Item> list;
        list.SetInsertMode(kInsertBack);
        list.Add(new Item(1));
        list.Add(nullptr);
        list.Add(new Item(2));
        EXPECT_EQ(list.GetCount(), 3);
        const Item key2(2);
        EXPECT_EQ(list.Find(&key2)->key, 2) << "a null item matches nothing";
        EXPECT_EQ(Item::alive, before + 3);
    }
    EXPECT_EQ(Item::alive, before);
}

namespace {
// The list knows its items as Base, so the comparisons belong here and the destructor must be
// virtual for a derived item to be destroyed in full.
struct Base {
    virtual ~Base() = default;
    bool IsLess(const Base* other) const { return key < other->key; }
    bool Differs(const Base* other) const { return key != other->key; }
    int key = 0;
};
// The flag is written during destruction, so it has to outlive the list that owns the item.
struct Derived : Base {
    explicit Derived(bool* destroyed) : destroyed(destroyed) {}
    ~Derived() override { *destroyed = true; }
    bool* destroyed;
};
} // namespace

TEST(ZList, PolymorphicItemsGoThroughVirtualDestructor)
{
    bool destroyed = false;
    {
        ZList<Base> list;
        list.Add(new Derived(&destroyed));
    }
    EXPECT_TRUE(destroyed);
}

namespace {
// Forwards to the ordinary heap and counts calls per pool type. The totals are not reset between
// tests, and a type not seen before starts at zero. The maps have no lock, so threads must use the
// pool one at a time.
struct CountingPool {
    static inline std::map<int, int> allocated;
    static inline std::map<int, int> released;
    static void* allocate(int type, std::size_t size)
    {
        ++allocated[type];
        return ::operator new(size);
    }
    static void release(int type, void* block, std::size_t)
    {
        ++released[type];
        ::operator delete(block);
    }
};
// Handed over by address, so it has static lifetime and outlasts the objects made from it.
const ZContainerAllocator kCountingPool = {&CountingPool::allocate, &CountingPool::release};
} // namespace

TEST(ZList, ListsAndIteratorsMadeWithNewComeFromTheContainerAllocator)
{
    ASSERT_TRUE(SetContainerAllocator(&kCountingPool));
    auto* list = new ZList<Item>;
    list->Add(new Item(1));
    auto* it = new ZListIter<Item>(list);
    EXPECT_EQ(it->First()->key, 1);

    // Changing the allocator now would send the later deletes to a different release function than
    // the allocation came from.
    EXPECT_FALSE(SetContainerAllocator(nullptr)) << "refused while objects from the pool live";
    delete it;
    delete list;
    EXPECT_EQ(CountingPool::allocated[kListPoolType], 1);
    EXPECT_EQ(CountingPool::allocated[kListIterPoolType], 1);
    EXPECT_EQ(CountingPool::released[kListPoolType], 1);
    EXPECT_EQ(CountingPool::released[kListIterPoolType], 1);
    EXPECT_TRUE(SetContainerAllocator(nullptr));

    // Back on the ordinary heap.
    auto plain = std::make_unique<ZList<Item>>();
    EXPECT_EQ(CountingPool::allocated[kListPoolType], 1);
}

TEST(ZList, ListsMadeOnOneThreadAndDroppedOnAnotherStillCountAsGone)
{
    // Threads count their lists apart: the count must still come back to none
    // when each list goes on another thread than the one that made it.
    ASSERT_TRUE(SetContainerAllocator(&kCountingPool));
    std::vector<std::unique_ptr<ZList<Item>>> lists(3);
    // Each thread is joined before the next starts, so the three lists come from three threads
    // without two of them touching the pool at once.
    for (auto& list : lists)
        std::thread([&list] { list.reset(new ZList<Item>); }).join();
    EXPECT_FALSE(SetContainerAllocator(nullptr)) << "refused while lists from another thread live";
    // One list goes on a new thread, one on the main thread and the last on another thread. With
    // one still alive the change is refused; after the last it succeeds.
    std::thread([&lists] { lists.pop_back(); }).join();
    lists.pop_back();
    EXPECT_FALSE(SetContainerAllocator(nullptr));
    std::thread([&lists] { lists.clear(); }).join();
    EXPECT_TRUE(SetContainerAllocator(nullptr));
}
