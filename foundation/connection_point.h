#pragma once
// The connection point of a connectable component object and the two
// standard enumerators. A connection point serves one outgoing interface; its
// cookies run from 1447 upwards and are never reused, while freed slots are.
#include "com_interfaces.h"
#include "com_ptr.h"

#include <atomic>
#include <mutex>
#include <vector>

class ZConnectable;

class CoConnectionPoint final : public IConnectionPoint {
public:
    static constexpr DWORD kFirstCookie = 1447;

    explicit CoConnectionPoint(ZConnectable* owner);
    CoConnectionPoint(const CoConnectionPoint&) = delete;
    CoConnectionPoint& operator=(const CoConnectionPoint&) = delete;

    // Stores the outgoing interface and makes the first, free slot.
    void Init(REFIID iid);
    // The owner is gone: the point answers no more container queries.
    void DetachOwner();

    HRESULT QueryInterface(REFIID iid, void** object) override;
    ULONG AddRef() override;
    ULONG Release() override;

    HRESULT GetConnectionInterface(IID* iid) override;
    HRESULT GetConnectionPointContainer(IConnectionPointContainer** container) override;
    HRESULT Advise(IUnknown* sink, DWORD* cookie) override;
    HRESULT Unadvise(DWORD cookie) override;
    HRESULT EnumConnections(IEnumConnections** connections) override;

    // The slot array's size: it grows by one slot at a time and never shrinks.
    std::size_t SlotCount() const;

private:
    ~CoConnectionPoint();

    std::atomic<ULONG> m_refs{0};
    std::atomic<ZConnectable*> m_owner;
    IID m_iid{};
    mutable std::mutex m_mutex;
    DWORD m_nextCookie = kFirstCookie;
    std::vector<CONNECTDATA> m_slots;
};

// Enumerates a copy of the live connections taken when it was made; every
// sink in the copy holds a reference until the enumerator goes.
class CoEnumConnections final : public IEnumConnections {
public:
    CoEnumConnections(IConnectionPoint* point, std::vector<CONNECTDATA> items, std::size_t position);
    CoEnumConnections(const CoEnumConnections&) = delete;
    CoEnumConnections& operator=(const CoEnumConnections&) = delete;

    HRESULT QueryInterface(REFIID iid, void** object) override;
    ULONG AddRef() override;
    ULONG Release() override;

    HRESULT Next(ULONG count, CONNECTDATA* items, ULONG* fetched) override;
    HRESULT Skip(ULONG count) override;
    HRESULT Reset() override;
    HRESULT Clone(IEnumConnections** copy) override;

private:
    ~CoEnumConnections();

    std::atomic<ULONG> m_refs{0};
    ZComPtr<IConnectionPoint> m_point;
    std::vector<CONNECTDATA> m_items;
    std::size_t m_position;
};

// Enumerates the one connection point of a connectable object (none when it
// has not made one).
class CoEnumConnectionPoints final : public IEnumConnectionPoints {
public:
    CoEnumConnectionPoints(IConnectionPointContainer* container, IConnectionPoint* point, std::size_t position);
    CoEnumConnectionPoints(const CoEnumConnectionPoints&) = delete;
    CoEnumConnectionPoints& operator=(const CoEnumConnectionPoints&) = delete;

    HRESULT QueryInterface(REFIID iid, void** object) override;
    ULONG AddRef() override;
    ULONG Release() override;

    HRESULT Next(ULONG count, IConnectionPoint** items, ULONG* fetched) override;
    HRESULT Skip(ULONG count) override;
    HRESULT Reset() override;
    HRESULT Clone(IEnumConnectionPoints** copy) override;

private:
    ~CoEnumConnectionPoints();
    std::size_t Count() const { return m_point ? 1 : 0; }

    std::atomic<ULONG> m_refs{0};
    ZComPtr<IConnectionPointContainer> m_container;
    ZComPtr<IConnectionPoint> m_point;
    std::size_t m_position;
};
