/*
 * Checks advising, enumerating and firing on a real connectable object, using sinks that record
 * what they receive. The fixture creates the object through its class factory and reaches the
 * point by way of the container, as a host would. Every test begins with a new object, so its
 * first cookie is 1447 and its first text goes into the first buffer. Afterwards the fixture
 * releases what it still holds and checks that neither the object nor a reference to a sink is
 * left.
 */
#include "com_test_objects.h"
#include "connection_point.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// One connectable test object, created through its factory, with its point.
class ConnectionPointTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        IClassFactory* factory = nullptr;
        ASSERT_EQ(ZComGetClassObject(kTestClasses, m_module, CLSID_TestThing, IID_IClassFactory,
                                     reinterpret_cast<void**>(&factory)),
                  S_OK);
        // Three references are held from here on: the object, its container and its point.
        // TearDown gives them back.
        ASSERT_EQ(factory->CreateInstance(nullptr, IID_IUnknown, reinterpret_cast<void**>(&m_object)), S_OK);
        factory->Release();
        ASSERT_EQ(m_object->QueryInterface(IID_IConnectionPointContainer, reinterpret_cast<void**>(&m_container)), S_OK);
        ASSERT_EQ(m_container->FindConnectionPoint(IID_IAuxSink, &m_point), S_OK);
    }

    void TearDown() override
    {
        // A test that releases one of these itself must set the member to null, or it would be
        // released twice.
        for (IUnknown* held : {static_cast<IUnknown*>(m_point), static_cast<IUnknown*>(m_container), m_object}) {
            if (held)
                held->Release();
        }
        EXPECT_EQ(m_module.objectCount(), 0);
        // Each sink should be back at a count of 1. Connections a test leaves open do not upset
        // this, since the point releases its sinks when it is destroyed.
        for (auto& sink : m_sinks)
            EXPECT_EQ(sink->refs, 1u) << "a sink reference was left behind";
    }

    // The fixture owns the sink; the returned pointer stays valid as the vector grows, because
    // only the unique_ptr moves.
    RecordingSink* newSink(const std::string& tag = "sink")
    {
        m_sinks.push_back(std::make_unique<RecordingSink>(tag));
        return m_sinks.back().get();
    }

    // A refused sink fails the test but does not stop it, and the cookie returned is then 0.
    DWORD advise(IUnknown* sink)
    {
        DWORD cookie = 0;
        EXPECT_EQ(m_point->Advise(sink, &cookie), S_OK);
        return cookie;
    }

    CoTestThing* thing() { return static_cast<CoTestThing*>(m_object); }
    // SlotCount is not part of IConnectionPoint, hence the downcast; the container hands out a
    // CoConnectionPoint.
    std::size_t slots() { return static_cast<CoConnectionPoint*>(m_point)->SlotCount(); }

    ZComModule m_module;
    IUnknown* m_object = nullptr;
    IConnectionPointContainer* m_container = nullptr;
    IConnectionPoint* m_point = nullptr;
    std::vector<std::unique_ptr<RecordingSink>> m_sinks;
};

TEST_F(ConnectionPointTest, CookiesStartAt1447AndFreedSlotsAreReused)
{
    EXPECT_EQ(slots(), 1u);
    EXPECT_EQ(advise(newSink()), 1447u);
    EXPECT_EQ(slots(), 1u); // the slot Init made
    EXPECT_EQ(advise(newSink()), 1448u);
    EXPECT_EQ(slots(), 2u);
    EXPECT_EQ(m_point->Unadvise(1447), S_OK);
    EXPECT_EQ(advise(newSink()), 1449u); // slot 0 again, a new cookie
    EXPECT_EQ(slots(), 2u);

    EXPECT_EQ(m_point->Unadvise(0), E_INVALIDARG);
    // 1447 was given back and its slot now carries 1449, so a stale cookie must not disconnect the
    // newcomer.
    EXPECT_EQ(m_point->Unadvise(1447), E_INVALIDARG);
    EXPECT_EQ(m_point->Unadvise(9999), E_INVALIDARG);
    EXPECT_EQ(m_point->Unadvise(1448), S_OK);
    EXPECT_EQ(m_point->Unadvise(1449), S_OK);
}

TEST_F(ConnectionPointTest, OnlySinksOfTheOutgoingInterfaceConnect)
{
    MuteSink mute;
    // Starting at 5 shows that a refused Advise sets the cookie to 0 itself.
    DWORD cookie = 5;
    EXPECT_EQ(m_point->Advise(&mute, &cookie), CONNECT_E_CANNOTCONNECT);
    EXPECT_EQ(cookie, 0u);

    IID iid{};
    EXPECT_EQ(m_point->GetConnectionInterface(&iid), S_OK);
    EXPECT_EQ(iid, IID_IAuxSink);
    EXPECT_EQ(m_point->GetConnectionInterface(nullptr), E_POINTER);

    // The point is found for its own interface only; it leads back to the container.
    IConnectionPoint* other = reinterpret_cast<IConnectionPoint*>(1);
    EXPECT_EQ(m_container->FindConnectionPoint(IID_ITestThing, &other), CONNECT_E_NOCONNECTION);
    EXPECT_EQ(other, nullptr);
    IConnectionPointContainer* container = nullptr;
    EXPECT_EQ(m_point->GetConnectionPointContainer(&container), S_OK);
    EXPECT_EQ(container, m_container);
    container->Release();
}

TEST_F(ConnectionPointTest, EnumeratingConnections)
{
    // The made-up pointer must come back as null when there is nothing to enumerate.
    IEnumConnections* connections = reinterpret_cast<IEnumConnections*>(1);
    EXPECT_EQ(m_point->EnumConnections(&connections), OLE_E_NOCONNECTION);
    EXPECT_EQ(connections, nullptr);

    RecordingSink* sinks[3] = {newSink("a"), newSink("b"), newSink("c")};
    for (auto* sink : sinks)
        advise(sink);
    ASSERT_EQ(m_point->EnumConnections(&connections), S_OK);
    CONNECTDATA items[5] = {};
    ULONG fetched = 0;

    EXPECT_EQ(connections->Skip(4), S_FALSE); // beyond the end: position stays
    EXPECT_EQ(connections->Next(1, items, nullptr), S_OK);
    EXPECT_EQ(items[0].dwCookie, 1447u);
    // Every item fetched carries its own reference, which the test has to release for the count in
    // TearDown to match.
    items[0].pUnk->Release();
    // This refusal must not advance the position: the next call still finds the second and third
    // sinks.
    EXPECT_EQ(connections->Next(2, items, nullptr), E_POINTER); // more than one needs a count
    EXPECT_EQ(connections->Next(5, items, &fetched), S_OK);     // fewer than asked is still S_OK
    EXPECT_EQ(fetched, 2u);
    EXPECT_EQ(items[1].dwCookie, 1449u);
    items[0].pUnk->Release();
    items[1].pUnk->Release();
    EXPECT_EQ(connections->Next(1, items, &fetched), S_FALSE);
    // The position is at the end here, yet a null array is reported first.
    EXPECT_EQ(connections->Next(1, nullptr, &fetched), E_POINTER);

    connections->Reset();
    EXPECT_EQ(connections->Skip(3), S_OK); // exactly to the end
    EXPECT_EQ(connections->Next(1, items, &fetched), S_FALSE);
    connections->Reset();
    // The clone is taken at position 1, so it should deliver the second and third sinks even after
    // the original enumerator is released.
    EXPECT_EQ(connections->Skip(1), S_OK);
    IEnumConnections* clone = nullptr;
    ASSERT_EQ(connections->Clone(&clone), S_OK);
    connections->Release();
    EXPECT_EQ(m_point->Unadvise(1448), S_OK); // the clone keeps its own copy
    EXPECT_EQ(clone->Next(5, items, &fetched), S_OK);
    EXPECT_EQ(fetched, 2u);
    // Sink b has just been unadvised from the point but is still delivered, because the clone
    // holds a reference to it.
    EXPECT_EQ(items[0].pUnk, static_cast<IUnknown*>(sinks[1]));
    items[0].pUnk->Release();
    items[1].pUnk->Release();
    clone->Release();
    m_point->Unadvise(1447);
    m_point->Unadvise(1449);
}

TEST_F(ConnectionPointTest, EnumeratingTheOneConnectionPoint)
{
    IEnumConnectionPoints* points = nullptr;
    ASSERT_EQ(m_container->EnumConnectionPoints(&points), S_OK);
    IConnectionPoint* items[2] = {};
    // The 9 is a marker: it shows whether a call wrote the count or left it alone.
    ULONG fetched = 9;
    EXPECT_EQ(points->Skip(0), S_OK);
    EXPECT_EQ(points->Next(0, items, &fetched), S_OK);
    EXPECT_EQ(fetched, 0u);
    EXPECT_EQ(points->Next(2, items, nullptr), E_POINTER);
    // Two are asked for and one is delivered, still with S_OK.
    EXPECT_EQ(points->Next(2, items, &fetched), S_OK);
    EXPECT_EQ(fetched, 1u);
    EXPECT_EQ(items[0], m_point);
    items[0]->Release();
    fetched = 9;
    EXPECT_EQ(points->Next(1, items, &fetched), S_FALSE);
    EXPECT_EQ(fetched, 9u); // untouched

    points->Reset();
    EXPECT_EQ(points->Skip(2), S_FALSE);
    EXPECT_EQ(points->Skip(1), S_OK);
    IEnumConnectionPoints* clone = nullptr;
    ASSERT_EQ(points->Clone(&clone), S_OK);
    points->Release();
    // The original was released after its Skip(1), so this also shows that the clone lives on its
    // own references.
    EXPECT_EQ(clone->Next(1, items, nullptr), S_FALSE); // the clone took over the position
    clone->Reset();
    EXPECT_EQ(clone->Next(1, items, nullptr), S_OK);
    items[0]->Release();
    clone->Release();
}

TEST_F(ConnectionPointTest, FiringReachesEverySink)
{
    RecordingSink* first = newSink("first");
    RecordingSink* second = newSink("second");
    MuteSink mute;
    thing()->FireHelp(0, 720005); // nobody connected: nothing happens
    EXPECT_EQ(thing()->FireStatusText(0, nullptr, "lost"), OLE_E_NOCONNECTION);

    advise(first);
    advise(second);
    thing()->FireHelp(0, 720005);
    // Mode 1 is ignored by FireHelp, which is why 720006 is missing from the recorded helps below.
    thing()->FireHelp(1, 720006);
    // Mode 0 of FireRequest ends up in ShowHelp, so 720007 is recorded next to 720005.
    thing()->FireRequest(0, 720007, 0, nullptr, 0);
    char buffer[32] = {};
    thing()->FireRequest(1, 12, ZInfoList, buffer, sizeof buffer);
    EXPECT_STREQ(buffer, "second:4:12"); // the last sink that writes wins
    // Mode 2 reaches no sink, so the null buffer is never written to.
    thing()->FireRequest(2, 12, ZInfoList, nullptr, 0);
    EXPECT_EQ(first->helps, (std::vector<int>{720005, 720007}));
    EXPECT_EQ(second->helps, first->helps);

    EXPECT_EQ(thing()->FireStatusText(0, nullptr, "Bezig"), S_OK);
    EXPECT_EQ(thing()->FireProgressText(0, nullptr, "10%"), S_OK);
    EXPECT_EQ(first->statuses, std::vector<std::string>{"Bezig"});
    EXPECT_EQ(second->progresses, std::vector<std::string>{"10%"});

    IUnknown* sink = nullptr;
    IAuxSink* found = nullptr;
    // Sinks are tried in slot order, so the one advised first is found. Both outputs carry a
    // reference to release.
    ASSERT_EQ(thing()->FindSink(IID_IAuxSink, &sink, reinterpret_cast<void**>(&found)), S_OK);
    EXPECT_EQ(found, first);
    found->Release();
    sink->Release();
    // Neither sink answers this interface, so the code from the last one tried comes back.
    EXPECT_EQ(thing()->FindSink(IID_ITestThing, &sink, reinterpret_cast<void**>(&found)), E_NOINTERFACE);
    EXPECT_EQ(sink, nullptr);
    m_point->Unadvise(1447);
    m_point->Unadvise(1448);
}

TEST_F(ConnectionPointTest, TextsGoThroughARingOf25Buffers)
{
    RecordingSink* sink = newSink();
    advise(sink);
    // Firing i uses buffer i % 25: numbers 0 to 24 each get their own, and number 25 returns to
    // buffer 0.
    for (int i = 0; i < 26; ++i)
        thing()->FireStatusText(0, nullptr, std::to_string(i).c_str());
    ASSERT_EQ(sink->pointers.size(), 26u);
    EXPECT_EQ(sink->pointers[25], sink->pointers[0]);
    EXPECT_NE(sink->pointers[24], sink->pointers[0]);

    // With 998 filler bytes the two-byte character sits at offsets 998 and 999. Only 999 bytes fit
    // before the NUL, so the character is dropped whole and 998 bytes remain.
    const std::string longText(998, 'x');
    thing()->FireStatusText(0, nullptr, (longText + "\xc3\xa9" + "tail").c_str()); // 'é' would straddle the cut
    EXPECT_EQ(sink->statuses.back(), longText);
    // A one-byte character at offset 998 does fit, and the cut falls just before the tail.
    thing()->FireStatusText(0, nullptr, (longText + "a" + "tail").c_str());
    EXPECT_EQ(sink->statuses.back(), longText + "a"); // 999 bytes with the NUL in 1000
    // A null text still reaches the sinks, as an empty string.
    thing()->FireStatusText(0, nullptr, nullptr);
    EXPECT_EQ(sink->statuses.back(), "");
    m_point->Unadvise(1447);
}

TEST_F(ConnectionPointTest, APointOutlivingItsObjectAnswersNoMore)
{
    RecordingSink* sink = newSink();
    advise(sink);
    // The test now holds the point twice, so it survives when the object lets go of its own
    // reference.
    m_point->AddRef();
    IConnectionPoint* point = m_point;
    m_container->Release();
    m_object->Release();
    // Null tells TearDown that these were already released.
    m_container = nullptr;
    m_object = nullptr;
    // The object is gone although its point lives on, so the point does not keep its owner alive.
    EXPECT_EQ(m_module.objectCount(), 0);
    IConnectionPointContainer* container = nullptr;
    EXPECT_EQ(point->GetConnectionPointContainer(&container), E_UNEXPECTED);
    point->Release();
    // One reference is the sink's own starting count, the other belongs to the slot in the point.
    EXPECT_EQ(sink->refs, 2u); // still connected to the remaining reference
    m_point->Release();
    m_point = nullptr;
    EXPECT_EQ(sink->refs, 1u); // the point's last release let the sink go
}

} // namespace
