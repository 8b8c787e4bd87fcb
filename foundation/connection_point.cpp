/*
 * Keeps the sinks advised for one outgoing interface and hands out snapshots of them for firing.
 * Advise puts a sink into a slot under a fresh cookie, Unadvise empties that slot, and
 * EnumConnections copies the occupied slots into an enumerator with references of its own, so
 * sinks can be called without holding the point's lock. A slot with cookie 0 is free. The point
 * and both enumerators start at zero references and delete themselves when the last one is
 * released, so they must live on the heap.
 */
#include "connection_point.h"

#include "connection_connectable.h"

#include <algorithm>
#include <new>

namespace {

// Hands out a new enumerator through its QueryInterface, which takes the one
// reference the caller owns.
template <typename Enumerator, typename Interface>
HRESULT handOut(Enumerator* created, REFIID iid, Interface** out)
{
    // A failed nothrow allocation arrives here as null.
    if (!created)
        return E_OUTOFMEMORY;
    return created->QueryInterface(iid, reinterpret_cast<void**>(out));
}

} // namespace

CoConnectionPoint::CoConnectionPoint(ZConnectable* owner) : m_owner(owner) {}

CoConnectionPoint::~CoConnectionPoint()
{
    // Slots that were never used or were given back hold a null sink.
    for (auto& slot : m_slots) {
        if (slot.pUnk)
            slot.pUnk->Release();
    }
}

// Runs before the point is handed out: m_iid is read elsewhere without the lock, and assign would
// discard occupied slots without releasing their sinks.
void CoConnectionPoint::Init(REFIID iid)
{
    std::lock_guard lock(m_mutex);
    m_iid = iid;
    m_slots.assign(1, CONNECTDATA{nullptr, 0});
}

// Only the way back to the container is cut; sinks stay connected until they are unadvised or the
// point itself goes.
void CoConnectionPoint::DetachOwner()
{
    m_owner = nullptr;
}

HRESULT CoConnectionPoint::QueryInterface(REFIID iid, void** object)
{
    if (!object)
        return E_POINTER;
    *object = nullptr;
    if (iid != IID_IUnknown && iid != IID_IConnectionPoint)
        return E_NOINTERFACE;
    *object = static_cast<IConnectionPoint*>(this);
    AddRef();
    return S_OK;
}

ULONG CoConnectionPoint::AddRef()
{
    return ++m_refs;
}

ULONG CoConnectionPoint::Release()
{
    // The result is kept in a local because members must not be touched after the delete.
    const ULONG left = --m_refs;
    if (left == 0)
        delete this;
    return left;
}

HRESULT CoConnectionPoint::GetConnectionInterface(IID* iid)
{
    if (!iid)
        return E_POINTER;
    *iid = m_iid;
    return S_OK;
}

HRESULT CoConnectionPoint::GetConnectionPointContainer(IConnectionPointContainer** container)
{
    if (!container)
        return E_POINTER;
    *container = nullptr;
    ZConnectable* owner = m_owner;
    if (!owner)
        return E_UNEXPECTED;
    return owner->ZConnectable::QueryInterface(IID_IConnectionPointContainer, reinterpret_cast<void**>(container));
}

HRESULT CoConnectionPoint::Advise(IUnknown* sink, DWORD* cookie)
{
    if (!cookie)
        return E_POINTER;
    *cookie = 0;
    if (!sink)
        return E_POINTER;
    // The sink is queried before the lock is taken, because this runs the sink's own code, which
    // may call back into the point. The reference it returns passes to the slot.
    IUnknown* outgoing = nullptr;
    const HRESULT hr = sink->QueryInterface(m_iid, reinterpret_cast<void**>(&outgoing));
    // Only a missing interface becomes CONNECT_E_CANNOTCONNECT; other failures reach the caller
    // unchanged.
    if (hr == E_NOINTERFACE)
        return CONNECT_E_CANNOTCONNECT;
    if (FAILED(hr))
        return hr;
    std::lock_guard lock(m_mutex);
    // The first free slot is taken before the array grows. After cookies 1447 and 1448, unadvising
    // 1447 frees slot 0, and the next sink goes there with cookie 1449.
    auto free = std::find_if(m_slots.begin(), m_slots.end(), [](const CONNECTDATA& slot) { return slot.dwCookie == 0; });
    if (free == m_slots.end())
        free = m_slots.insert(m_slots.end(), CONNECTDATA{nullptr, 0});
    free->pUnk = outgoing;
    free->dwCookie = m_nextCookie++;
    *cookie = free->dwCookie;
    return S_OK;
}

HRESULT CoConnectionPoint::Unadvise(DWORD cookie)
{
    // Declared outside the locked block so that the slot's reference is dropped only after the
    // mutex is free.
    ZComPtr<IUnknown> sink;
    {
        std::lock_guard lock(m_mutex);
        // Cookie 0 marks free slots, so without the test for it Unadvise(0) would match one and
        // report success.
        auto slot = std::find_if(m_slots.begin(), m_slots.end(),
                                 [cookie](const CONNECTDATA& s) { return cookie != 0 && s.dwCookie == cookie; });
        if (slot == m_slots.end())
            return E_INVALIDARG;
        sink = ZComPtr<IUnknown>::Adopt(slot->pUnk);
        *slot = CONNECTDATA{nullptr, 0};
    }
    // Released outside the lock: the sink may call back into this point.
    return S_OK;
}

HRESULT CoConnectionPoint::EnumConnections(IEnumConnections** connections)
{
    if (!connections)
        return E_POINTER;
    *connections = nullptr;
    std::vector<CONNECTDATA> live;
    {
        // References are added under the lock; otherwise an Unadvise on another thread could
        // release a sink between reading its slot and counting it.
        std::lock_guard lock(m_mutex);
        for (const auto& slot : m_slots) {
            if (slot.dwCookie != 0) {
                slot.pUnk->AddRef();
                live.push_back(slot);
            }
        }
    }
    if (live.empty())
        return OLE_E_NOCONNECTION;
    return handOut(new (std::nothrow) CoEnumConnections(this, std::move(live), 0), IID_IEnumConnections, connections);
}

std::size_t CoConnectionPoint::SlotCount() const
{
    std::lock_guard lock(m_mutex);
    return m_slots.size();
}

CoEnumConnections::CoEnumConnections(IConnectionPoint* point, std::vector<CONNECTDATA> items, std::size_t position)
    : m_point(point), m_items(std::move(items)), m_position(position)
{
}

CoEnumConnections::~CoEnumConnections()
{
    for (auto& item : m_items)
        item.pUnk->Release();
}

HRESULT CoEnumConnections::QueryInterface(REFIID iid, void** object)
{
    if (!object)
        return E_POINTER;
    *object = nullptr;
    if (iid != IID_IUnknown && iid != IID_IEnumConnections)
        return E_NOINTERFACE;
    *object = static_cast<IEnumConnections*>(this);
    AddRef();
    return S_OK;
}

ULONG CoEnumConnections::AddRef()
{
    return ++m_refs;
}

ULONG CoEnumConnections::Release()
{
    const ULONG left = --m_refs;
    if (left == 0)
        delete this;
    return left;
}

HRESULT CoEnumConnections::Next(ULONG count, CONNECTDATA* items, ULONG* fetched)
{
    if (m_items.empty())
        return S_FALSE;
    if (!items)
        return E_POINTER;
    // Once the end is reached the result is S_FALSE and fetched is left as it was.
    if (m_position >= m_items.size())
        return S_FALSE;
    if (!fetched && count != 1)
        return E_POINTER;
    ULONG copied = 0;
    // Handing out fewer items than asked still gives S_OK: with three items and one already read,
    // a request for five yields two. The caller must release each sink it receives.
    while (copied < count && m_position < m_items.size()) {
        items[copied] = m_items[m_position++];
        items[copied].pUnk->AddRef();
        ++copied;
    }
    if (fetched)
        *fetched = copied;
    return S_OK;
}

HRESULT CoEnumConnections::Skip(ULONG count)
{
    // A skip past the end moves nothing. From the start of three items, Skip(4) fails and stays at
    // 0, while Skip(3) succeeds and leaves nothing to read.
    if (m_position + count > m_items.size())
        return S_FALSE;
    m_position += count;
    return S_OK;
}

HRESULT CoEnumConnections::Reset()
{
    m_position = 0;
    return S_OK;
}

HRESULT CoEnumConnections::Clone(IEnumConnections** copy)
{
    if (!copy)
        return E_POINTER;
    *copy = nullptr;
    // The clone's destructor releases every item, so it needs one more reference on each; they are
    // taken back if the allocation fails.
    for (auto& item : m_items)
        item.pUnk->AddRef();
    auto* clone = new (std::nothrow) CoEnumConnections(m_point.get(), m_items, m_position);
    if (!clone) {
        for (auto& item : m_items)
            item.pUnk->Release();
    }
    return handOut(clone, IID_IEnumConnections, copy);
}

CoEnumConnectionPoints::CoEnumConnectionPoints(IConnectionPointContainer* container, IConnectionPoint* point,
                                               std::size_t position)
    : m_container(container), m_point(point), m_position(position)
{
}

CoEnumConnectionPoints::~CoEnumConnectionPoints() = default;

HRESULT CoEnumConnectionPoints::QueryInterface(REFIID iid, void** object)
{
    if (!object)
        return E_POINTER;
    *object = nullptr;
    if (iid != IID_IUnknown && iid != IID_IEnumConnectionPoints)
        return E_NOINTERFACE;
    *object = static_cast<IEnumConnectionPoints*>(this);
    AddRef();
    return S_OK;
}

ULONG CoEnumConnectionPoints::AddRef()
{
    return ++m_refs;
}

ULONG CoEnumConnectionPoints::Release()
{
    const ULONG left = --m_refs;
    if (left == 0)
        delete this;
    return left;
}

HRESULT CoEnumConnectionPoints::Next(ULONG count, IConnectionPoint** items, ULONG* fetched)
{
    if (!items)
        return E_POINTER;
    if (m_position >= Count())
        return S_FALSE;
    if (!fetched && count != 1)
        return E_POINTER;
    // fetched cannot be null here, because a null one with any count but 1 was turned away above.
    if (count == 0) {
        *fetched = 0;
        return S_OK;
    }
    // There is at most one point, so position 1 is the end whatever count was asked for.
    m_point.CopyTo(&items[0]);
    m_position = 1;
    if (fetched)
        *fetched = 1;
    return S_OK;
}

HRESULT CoEnumConnectionPoints::Skip(ULONG count)
{
    // With one point, Skip(1) from the start succeeds and Skip(2) fails without moving.
    if (m_position + count > Count())
        return S_FALSE;
    m_position += count;
    return S_OK;
}

HRESULT CoEnumConnectionPoints::Reset()
{
    m_position = 0;
    return S_OK;
}

HRESULT CoEnumConnectionPoints::Clone(IEnumConnectionPoints** copy)
{
    if (!copy)
        return E_POINTER;
    *copy = nullptr;
    // The clone starts at the current position, so one made at the end yields nothing until Reset.
    return handOut(new (std::nothrow) CoEnumConnectionPoints(m_container.get(), m_point.get(), m_position),
                   IID_IEnumConnectionPoints, copy);
}
