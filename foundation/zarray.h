#pragma once
// ZArray<T>: a growable array that grows on demand by a fixed number of spare
// elements. Storage holds capacity value-initialised elements (zero for
// numbers and pointers, default-constructed for class types); growth moves the
// elements into new storage.
#include <algorithm>
#include <climits>
#include <stdexcept>
#include <utility>

template <class T>
class ZArray {
public:
    ZArray() = default;
    ~ZArray() { delete[] m_data; }
    ZArray(const ZArray&) = delete;
    ZArray& operator=(const ZArray&) = delete;

    int GetSize() const { return m_size; }
    int GetCapacity() const { return m_capacity; }
    int GetGrowBy() const { return m_growBy; }
    // Spare elements added on each growth; at least 1.
    void SetGrowBy(int growBy) { m_growBy = std::max(growBy, 1); }

    // Element i, growing on demand: i < 0 is taken as 0; i >= capacity makes
    // new storage of i + growBy elements; i >= size makes the size i + 1.
    T& ElementAt(int i)
    {
        if (i < 0)
            i = 0;
        if (i >= m_capacity) {
            if (i > INT_MAX - m_growBy)
                throw std::length_error("ZArray too large");
            Reallocate(i + m_growBy, m_capacity);
        }
        if (i >= m_size)
            m_size = i + 1;
        return m_data[i];
    }

    // Appends value and returns its index.
    int Add(T value)
    {
        const int slot = m_size;
        ElementAt(slot) = std::move(value);
        return slot;
    }

    // Element i, or a zero element when i is outside 0..size-1.
    T GetAt(int i) const { return i >= 0 && i < m_size ? m_data[i] : T{}; }

    // Removes element i (0 <= i < size; any other i is ignored). The freed last
    // slot is cleared when more than one element was in use; the capacity stays.
    void RemoveAt(int i)
    {
        if (i < 0 || i >= m_size)
            return;
        std::move(m_data + i + 1, m_data + m_size, m_data + i);
        if (m_size > 1)
            m_data[m_size - 1] = T{};
        --m_size;
    }

    // n equal to capacity: nothing. Smaller: capacity = n and the size is cut
    // to n (the storage itself stays). Larger: new storage of n elements.
    void SetCapacity(int n)
    {
        n = std::max(n, 0);
        if (n == m_capacity)
            return;
        if (n < m_capacity) {
            m_capacity = n;
            m_size = std::min(m_size, n);
            return;
        }
        Reallocate(n, m_size);
    }

    void RemoveAll()
    {
        delete[] m_data;
        m_data = nullptr;
        m_size = 0;
        m_capacity = 0;
    }

private:
    void Reallocate(int capacity, int keep)
    {
        T* data = new T[capacity]();
        std::move(m_data, m_data + keep, data);
        delete[] m_data;
        m_data = data;
        m_capacity = capacity;
    }

    T* m_data = nullptr;
    int m_size = 0;
    int m_growBy = 1;
    int m_capacity = 0;
};
