/*
 * Pins down how ZArray's size and capacity move as elements are added, addressed, removed or cut,
 * mostly with exact numbers. Elements are int, pointers, strings and a small record, so both
 * zeroing and moving of class types are covered. Reading with GetAt leaves the array as it is,
 * while ElementAt may extend it, and several tests depend on that difference.
 */
#include "zarray.h"

#include <gtest/gtest.h>

#include <string>

TEST(ZArray, NewArray)
{
    ZArray<int> a;
    EXPECT_EQ(a.GetSize(), 0);
    EXPECT_EQ(a.GetCapacity(), 0);
    EXPECT_EQ(a.GetGrowBy(), 1);
}

TEST(ZArray, AddGrowsOneAtATimeByDefault)
{
    ZArray<int> a;
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(a.Add(i * 10), i);
        // Index i equals the capacity at each call, so the new storage has i + 1 elements.
        EXPECT_EQ(a.GetCapacity(), i + 1);
    }
    EXPECT_EQ(a.GetSize(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(a.GetAt(i), i * 10);
}

TEST(ZArray, GrowByAddsSpareElements)
{
    ZArray<int> a;
    a.SetGrowBy(10);
    a.Add(1);
    EXPECT_EQ(a.GetCapacity(), 10);
    // Nine more elements fill slots 1 to 9 without growth; the next one has index 10 and gets
    // storage of 10 + 10.
    for (int i = 0; i < 9; ++i)
        a.Add(i);
    EXPECT_EQ(a.GetCapacity(), 10);
    a.Add(99);
    EXPECT_EQ(a.GetCapacity(), 20);
    // With 0 spare elements, storage made for index i would hold i elements and have no slot i.
    a.SetGrowBy(0);
    EXPECT_EQ(a.GetGrowBy(), 1) << "at least one spare element, so growth always makes room";
}

TEST(ZArray, ElementAtNegativeAddressesFirst)
{
    ZArray<int> a;
    a.ElementAt(-5) = 7;
    EXPECT_EQ(a.GetSize(), 1);
    EXPECT_EQ(a.GetAt(0), 7);
}

TEST(ZArray, ElementAtBeyondCapacityGrows)
{
    ZArray<int> a;
    // One call sets both numbers: capacity is 10 + 1 and size is 10 + 1, with slots 0 to 9 in use
    // though nothing was written to them.
    a.ElementAt(10) = 3;
    EXPECT_EQ(a.GetCapacity(), 11);
    EXPECT_EQ(a.GetSize(), 11);
    EXPECT_EQ(a.GetAt(10), 3);
    EXPECT_EQ(a.GetAt(4), 0) << "slots made by growth are zero";
}

TEST(ZArray, GetAtOutsideGivesZeroAndChangesNothing)
{
    ZArray<int*> p;
    int x = 1;
    p.Add(&x);
    EXPECT_EQ(p.GetAt(1), nullptr);
    EXPECT_EQ(p.GetAt(-1), nullptr);
    EXPECT_EQ(p.GetSize(), 1);
    EXPECT_EQ(p.GetCapacity(), 1);

    ZArray<std::string> s;
    s.Add("a");
    // The index is one past the last element, the nearest one that counts as outside.
    EXPECT_EQ(s.GetAt(s.GetSize()), "");
    EXPECT_EQ(s.GetSize(), 1);
}

TEST(ZArray, RemoveAtMovesDownAndClearsLastSlot)
{
    ZArray<int> a;
    for (int v : {1, 2, 3, 4})
        a.Add(v);
    a.RemoveAt(1);
    EXPECT_EQ(a.GetSize(), 3);
    EXPECT_EQ(a.GetAt(0), 1);
    EXPECT_EQ(a.GetAt(1), 3);
    EXPECT_EQ(a.GetAt(2), 4);
    EXPECT_EQ(a.GetCapacity(), 4);
    // GetAt(3) would give 0 whatever the slot holds, since 3 is outside the size. ElementAt brings
    // the slot back into use and shows its real content.
    EXPECT_EQ(a.ElementAt(3), 0) << "freed slot cleared";
}

TEST(ZArray, RemoveAtOnlyElementKeepsSlot)
{
    ZArray<int> a;
    a.Add(42);
    // With a single element in use RemoveAt skips the clearing, so the old 42 reappears once the
    // slot is addressed again.
    a.RemoveAt(0);
    EXPECT_EQ(a.GetSize(), 0);
    EXPECT_EQ(a.GetCapacity(), 1);
    EXPECT_EQ(a.ElementAt(0), 42) << "the only slot is not cleared";
}

TEST(ZArray, RemoveAtOutsideIsIgnored)
{
    ZArray<int> a;
    a.Add(1);
    a.Add(2);
    a.RemoveAt(2);
    a.RemoveAt(-1);
    EXPECT_EQ(a.GetSize(), 2);
    EXPECT_EQ(a.GetAt(1), 2);
}

TEST(ZArray, SetCapacitySmallerCutsSizeAndNextAddReallocates)
{
    ZArray<int> a;
    for (int v : {1, 2, 3, 4, 5})
        a.Add(v);
    // The storage still has five slots, but growth is judged by the capacity, so adding at index 2
    // makes new storage of 2 + 1 elements.
    a.SetCapacity(2);
    EXPECT_EQ(a.GetSize(), 2);
    EXPECT_EQ(a.GetCapacity(), 2);
    a.Add(9);
    EXPECT_EQ(a.GetCapacity(), 3);
    EXPECT_EQ(a.GetSize(), 3);
    EXPECT_EQ(a.GetAt(0), 1);
    EXPECT_EQ(a.GetAt(1), 2);
    EXPECT_EQ(a.GetAt(2), 9);
}

TEST(ZArray, SetCapacityLargerKeepsElements)
{
    ZArray<std::string> a;
    a.Add("x");
    a.Add("y");
    a.SetCapacity(100);
    EXPECT_EQ(a.GetCapacity(), 100);
    EXPECT_EQ(a.GetSize(), 2);
    EXPECT_EQ(a.GetAt(1), "y");
    for (int i = 0; i < 98; ++i)
        a.Add("z");
    EXPECT_EQ(a.GetCapacity(), 100) << "no reallocation within the reserved capacity";
    // A request equal to the capacity returns early and leaves size and elements alone.
    a.SetCapacity(100);
    EXPECT_EQ(a.GetSize(), 100);
}

TEST(ZArray, RemoveAllThenAddKeepsGrowBy)
{
    ZArray<std::string> a;
    a.SetGrowBy(4);
    a.Add("a");
    a.RemoveAll();
    EXPECT_EQ(a.GetSize(), 0);
    EXPECT_EQ(a.GetCapacity(), 0);
    EXPECT_EQ(a.GetGrowBy(), 4);
    a.Add("b");
    EXPECT_EQ(a.GetCapacity(), 4);
    EXPECT_EQ(a.GetAt(0), "b");
}

TEST(ZArray, ClassElementsSurviveGrowth)
{
    ZArray<std::string> a;
    // Every Add reallocates here, so the first string is moved 49 times and must arrive whole.
    for (int i = 0; i < 50; ++i)
        a.Add(std::string(40, static_cast<char>('a' + i % 26)));
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(a.GetAt(i), std::string(40, static_cast<char>('a' + i % 26)));
}

TEST(ZArray, AddOfOwnElementSurvivesReallocation)
{
    ZArray<std::string> a;
    a.Add(std::string(100, 'q'));
    // Add takes its value by copy, made before the old storage is deleted. A reference parameter
    // would point into freed memory by the time it is assigned.
    a.Add(a.ElementAt(0));
    EXPECT_EQ(a.GetAt(1), std::string(100, 'q'));
}

namespace {
struct Record {
    int id = 0;
    double value = 0;
};
} // namespace

TEST(ZArray, RecordsAreValueInitialised)
{
    ZArray<Record> a;
    a.ElementAt(3).id = 4;
    EXPECT_EQ(a.GetAt(0).id, 0);
    EXPECT_EQ(a.GetAt(0).value, 0);
    EXPECT_EQ(a.GetAt(3).id, 4);
    // Index 7 lies outside the size of 4, so this is a fresh Record and not a stored one.
    EXPECT_EQ(a.GetAt(7).id, 0);
}
