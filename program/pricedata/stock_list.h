#pragma once
// ZStockList: a price document's list of stocks, in name order, with an index
// from name to stock. Anyone may read the list; it changes only through this
// class, so the index hears of every change. The index is rebuilt by the
// first lookup after a change. Lookups may run on many threads at once (the
// optimisation's back-tests read the document from worker threads), but never
// while the list changes.
//
// A listed stock must not be renamed behind the list's back: its owner
// detaches it, renames it and adds it again (CQuorinDoc::RenameStock).
#include "stock.h"
#include "zlist.h"

#include <atomic>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

class ZStockList {
public:
    ZStockList();
    ~ZStockList();
    ZStockList(const ZStockList&) = delete;
    ZStockList& operator=(const ZStockList&) = delete;

    // Null until the first stock is added or a file is read.
    const ZList<ZStock>* get() const { return m_list.get(); }
    const ZList<ZStock>* operator->() const { return m_list.get(); }
    explicit operator bool() const { return m_list != nullptr; }
    friend bool operator==(const ZStockList& list, std::nullptr_t) { return !list; }

    // The first stock in list order whose name equals name byte for byte;
    // null when none does.
    ZStock* Find(const std::string& name) const;

    // Deletes every stock and the list itself.
    void reset();

private:
    friend class CQuorinDoc;

    // An empty list in place of the old one (a file is about to be read).
    void Renew();
    // Takes ownership; in name order, creating the list when there is none.
    void Add(ZStock* stock);
    // Deletes the first stock that matches stock (by address or name).
    void Remove(const ZStock* stock);
    // Unlinks this very stock and hands it back; false when it is not listed.
    bool Detach(const ZStock* stock);

    void Changed() { m_indexed.store(false, std::memory_order_relaxed); }
    void BuildIndex() const;

    std::unique_ptr<ZList<ZStock>> m_list;
    // Keys view the listed stocks' own names, which cannot change while indexed.
    mutable std::unordered_map<std::string_view, ZStock*> m_index;
    mutable std::atomic<bool> m_indexed{false};
    mutable std::mutex m_indexBuild;
};
