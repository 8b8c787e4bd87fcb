/*
 * Owns the stocks in an ordered list and answers lookups by name from a hash map built over it. A
 * change to the list only clears a flag; the next Find rebuilds the whole map under a mutex, and
 * later lookups read it without a lock. Until that rebuild the map may point to deleted stocks, so
 * a method that changes m_list has to call Changed.
 */
#include "stock_list.h"

ZStockList::ZStockList() = default;
ZStockList::~ZStockList() = default;

ZStock* ZStockList::Find(const std::string& name) const
{
    // The acquire pairs with the release in BuildIndex: a thread that sees the flag set also sees
    // the finished map.
    if (!m_indexed.load(std::memory_order_acquire))
        BuildIndex();
    const auto at = m_index.find(name);
    return at == m_index.end() ? nullptr : at->second;
}

void ZStockList::BuildIndex() const
{
    const std::lock_guard lock(m_indexBuild);
    if (m_indexed.load(std::memory_order_relaxed))
        return;  // another reader built it while this one waited
    m_index.clear();
    m_index.reserve(static_cast<std::size_t>(ZList<ZStock>::CountOf(m_list.get())));
    ZListIter<ZStock> it(m_list.get());
    // try_emplace keeps the first of equal names, as a walk of the list finds it.
    for (ZStock* stock = it.First(); stock; stock = it.Next())
        m_index.try_emplace(stock->name, stock);
    m_indexed.store(true, std::memory_order_release);
}

void ZStockList::reset()
{
    m_list.reset();
    Changed();
}

void ZStockList::Renew()
{
    m_list = std::make_unique<ZList<ZStock>>();
    Changed();
}

void ZStockList::Add(ZStock* stock)
{
    if (!m_list)
        m_list = std::make_unique<ZList<ZStock>>();
    m_list->Add(stock);
    Changed();
}

void ZStockList::Remove(const ZStock* stock)
{
    if (!m_list)
        return;
    m_list->Remove(stock);
    Changed();
}

bool ZStockList::Detach(const ZStock* stock)
{
    if (!m_list || !m_list->Detach(stock))
        return false;
    Changed();
    return true;
}
