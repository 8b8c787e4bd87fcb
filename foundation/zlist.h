#pragma once
// ZList<T>: a singly linked list that owns its items and keeps them in one of
// four insertion orders; ZListIter<T>: a separate cursor over such a list.
//
// Item contract (T):
//   bool IsLess(const T* other) const;  // this item orders strictly before other
//   bool Differs(const T* key) const;   // this item does not match key (Find, Remove)
// An item matches itself: a key that is one of the list's own items is
// recognised by its address, without a call to Differs.
// The list deletes its items with `delete`, so a polymorphic item goes through
// its virtual destructor and an item with its own class-level operator delete
// (for instance one that lives in a block pool) goes back there.
//
// The nodes always come from the ordinary heap, but a released node is not
// handed back at once: each thread keeps up to kSpareNodeLimit of them for its
// next new node, of any list, so that a list emptied and refilled in a loop
// (a back-test run again and again) pays no malloc and free per node. A
// thread's spare nodes go back to the heap when the thread ends; a node
// released after that goes back at once. Under AddressSanitizer no node is
// kept, so that a node used after its release is still caught.
// The spare nodes are reached through a thread-local variable: in an
// executable the linker makes that a fixed offset from the thread pointer; in
// a shared library it is a call to the TLS resolver, still cheaper than malloc.
//
// The list and iterator objects themselves, when created with new, come from
// the container allocator (SetContainerAllocator), which the program points at
// its block pool at start-up and which is the ordinary heap until then.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>

// Pool type indices under which list and iterator objects are allocated.
inline constexpr int kListIterPoolType = 5;
inline constexpr int kListPoolType = 6;

struct ZContainerAllocator {
    // Returns a block of size bytes for the pool type, or null when none is left.
    void* (*allocate)(int poolType, std::size_t size);
    void (*release)(int poolType, void* block, std::size_t size);
};

// Routes the allocation of list and iterator objects to allocator (null: the
// ordinary heap). Install it once at start-up: it is refused (false) while any
// list or iterator made with new is still alive, since such an object must go
// back where it came from.
bool SetContainerAllocator(const ZContainerAllocator* allocator);

namespace zlist_detail {
void* allocate(int poolType, std::size_t size);
void release(int poolType, void* block, std::size_t size) noexcept;

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kKeepsSpareNodes = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kKeepsSpareNodes = false;
#else
inline constexpr bool kKeepsSpareNodes = true;
#endif
#else
inline constexpr bool kKeepsSpareNodes = true;
#endif

// Every list's node is an item pointer and a link, whatever the item type.
inline constexpr std::size_t kNodeSize = 2 * sizeof(void*);
inline constexpr int kSpareNodeLimit = 4096;

// This thread's spare nodes, linked through their first word. Constant-
// initialised, so that code inlined anywhere reads it directly.
struct SpareNodes {
    void* head;
    // How many more it may keep: 0 until the thread first releases a node
    // (which arranges the hand-back at thread end), when full, and once ended.
    int room;
};
extern constinit thread_local SpareNodes t_spareNodes;

// Releases a node that the fast path could not keep.
void releaseNodeSlow(void* node) noexcept;
// How many spare nodes this thread holds.
int spareNodeCount() noexcept;

inline void* allocateNode()
{
    if constexpr (kKeepsSpareNodes) {
        SpareNodes& spare = t_spareNodes;
        if (void* node = spare.head) {
            std::memcpy(&spare.head, node, sizeof spare.head);
            ++spare.room;
            // Nodes are taken one at a time with other work between them,
            // which pushes the spare ones out of the cache: fetch the next now.
            __builtin_prefetch(spare.head, 1);
            return node;
        }
    }
    return ::operator new(kNodeSize);
}

inline void releaseNode(void* node) noexcept
{
    if constexpr (kKeepsSpareNodes) {
        SpareNodes& spare = t_spareNodes;
        if (spare.room > 0) {
            std::memcpy(node, &spare.head, sizeof spare.head);
            spare.head = node;
            --spare.room;
            return;
        }
        releaseNodeSlow(node);
    } else {
        ::operator delete(node);
    }
}
} // namespace zlist_detail

template <class T>
class ZListIter;

enum ZListInsertMode { kInsertFront = 0, kInsertBack = 1, kInsertAscending = 2, kInsertDescending = 3 };

template <class T>
class ZList {
public:
    ZList() = default;
    ~ZList()
    {
        Node* node = m_head;
        while (node) {
            Node* next = node->next;
            delete node->item;
            delete node;
            node = next;
        }
    }
    ZList(const ZList&) = delete;
    ZList& operator=(const ZList&) = delete;

    static void* operator new(std::size_t size) { return zlist_detail::allocate(kListPoolType, size); }
    static void operator delete(void* block, std::size_t size) noexcept
    {
        zlist_detail::release(kListPoolType, block, size);
    }

    // 0 front, 1 back, 2 ascending, 3 descending; any other value acts as 2.
    void SetInsertMode(int mode) { m_insertMode = static_cast<std::int16_t>(mode); }
    int GetInsertMode() const { return m_insertMode; }

    int GetCount() const { return m_count; }
    // The count of a list that may not exist yet: 0 for null.
    static int CountOf(const ZList* list) { return list ? list->m_count : 0; }

    // Takes ownership of item. No check for duplicates; in the sorted modes the
    // item must not be null. Equal keys: a new item goes before the existing
    // ones in ascending order and after them in descending order.
    void Add(T* item)
    {
        const int mode = effectiveMode();
        const bool sorted = m_count == 0 || m_orderedBy == mode;
        m_orderedBy = static_cast<std::int8_t>(sorted ? mode : kUnordered);
        // In a sorted list the walk passes every node before one it passes,
        // so it may start after such a node: the tail for items added in
        // order, or the node the last item went after, for items that sort
        // between it and the tail (a day's items added in another order).
        const auto passes = [mode, item](const Node* node) {
            return mode == kInsertDescending ? !node->item->IsLess(item) : node->item->IsLess(item);
        };
        Node* previous = nullptr;  // the node the item goes after; none: the head
        switch (mode) {
        case kInsertFront:
            break;
        case kInsertBack:
            previous = m_tail;
            break;
        default:
            if (sorted && m_tail && passes(m_tail))
                previous = m_tail;
            else if (sorted && m_lastPrevious && passes(m_lastPrevious))
                previous = m_lastPrevious;
            for (Node* next = previous ? previous->next : m_head; next && passes(next); next = next->next)
                previous = next;
            break;
        }
        Node** link = previous ? &previous->next : &m_head;
        *link = new Node{item, *link};
        if (!(*link)->next)
            m_tail = *link;
        m_lastPrevious = previous;
        ++m_count;
    }

    // The first item from the head that matches key, or null. Null items
    // (possible in the front and back modes) match nothing.
    T* Find(const T* key) const
    {
        for (Node* node = m_head; node; node = node->next)
            if (matches(node->item, key))
                return node->item;
        return nullptr;
    }

    // Unlinks and deletes the first item that matches key; nothing when none does.
    void Remove(const T* key)
    {
        Node* previous = nullptr;
        for (Node** link = &m_head; *link; previous = *link, link = &(*link)->next) {
            Node* node = *link;
            if (matches(node->item, key)) {
                *link = node->next;
                if (m_tail == node)
                    m_tail = previous;
                if (m_lastPrevious == node)
                    m_lastPrevious = nullptr;
                delete node->item;
                delete node;
                --m_count;
                return;
            }
        }
    }

    // Unlinks this very item (found by address, not by key) and hands its
    // ownership back to the caller; false when the list does not hold it.
    // An item whose key changes leaves the sorted order: detach it, change
    // it, then Add it again.
    bool Detach(const T* item)
    {
        Node* previous = nullptr;
        for (Node** link = &m_head; *link; previous = *link, link = &(*link)->next) {
            Node* node = *link;
            if (node->item == item) {
                *link = node->next;
                if (m_tail == node)
                    m_tail = previous;
                if (m_lastPrevious == node)
                    m_lastPrevious = nullptr;
                delete node;
                --m_count;
                return true;
            }
        }
        return false;
    }

private:
    friend class ZListIter<T>;
    struct Node {
        T* item;
        Node* next;

        static void* operator new(std::size_t) { return zlist_detail::allocateNode(); }
        static void operator delete(void* node) noexcept { zlist_detail::releaseNode(node); }
    };
    static_assert(sizeof(Node) == zlist_detail::kNodeSize && alignof(Node) <= alignof(std::max_align_t));

    static constexpr int kUnordered = -1;

    static bool matches(const T* item, const T* key) { return item && (item == key || !item->Differs(key)); }

    int effectiveMode() const
    {
        const int mode = m_insertMode;
        return mode >= kInsertFront && mode <= kInsertDescending ? mode : int{kInsertAscending};
    }

    Node* m_head = nullptr;
    // Kept so that adding at the back, or in order, does not walk the list.
    Node* m_tail = nullptr;
    // The node the last item was added after (none: the head, or removed since).
    Node* m_lastPrevious = nullptr;
    int m_count = 0;
    std::int16_t m_insertMode = kInsertAscending;  // small, as the one below: a list stays four words
    // The sorted mode every item was added in, or kUnordered once modes mixed:
    // the shortcuts past the head are only sound while the list is in that order.
    std::int8_t m_orderedBy = kInsertAscending;
};

// A cursor for one walk: First(), then Next() until null. It must not outlive
// a change of the list: First() returns to the node that was the head when the
// iterator was made.
template <class T>
class ZListIter {
public:
    explicit ZListIter(const ZList<T>* list) : m_first(list ? list->m_head : nullptr), m_current(m_first) {}

    static void* operator new(std::size_t size) { return zlist_detail::allocate(kListIterPoolType, size); }
    static void operator delete(void* block, std::size_t size) noexcept
    {
        zlist_detail::release(kListIterPoolType, block, size);
    }

    T* First()
    {
        m_current = m_first;
        return m_current ? m_current->item : nullptr;
    }

    // The item after the one last handed out (a fresh iterator stands on the
    // first node, so its Next() gives the second item); null at the end and on
    // every call after that.
    T* Next()
    {
        if (!m_current)
            return nullptr;
        m_current = m_current->next;
        return m_current ? m_current->item : nullptr;
    }

private:
    using Node = typename ZList<T>::Node;
    Node* m_first;
    Node* m_current;
};
