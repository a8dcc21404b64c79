// An ordered array that owns heap copies of its elements, in the manner of the
// toolkit's object arrays, but with removals past the end ignored.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

template <class T>
class pnOwningArray {
public:
    pnOwningArray() = default;
    pnOwningArray(const pnOwningArray& other) { Append(other); }
    pnOwningArray& operator=(const pnOwningArray& other)
    {
        if (this != &other) {
            Clear();
            Append(other);
        }
        return *this;
    }

    // Appends count copies of the item.
    void Add(const T& item, size_t count = 1)
    {
        for (size_t i = 0; i < count; ++i)
            m_items.push_back(std::make_unique<T>(item));
    }
    // Inserts count copies at the index (clamped to the end).
    void Insert(const T& item, size_t index, size_t count = 1)
    {
        if (index > m_items.size())
            index = m_items.size();
        for (size_t i = 0; i < count; ++i)
            m_items.insert(m_items.begin() + index + i, std::make_unique<T>(item));
    }
    // Deletes up to count elements from the index on; an index at or past the
    // end does nothing.
    void RemoveAt(size_t index, size_t count = 1)
    {
        if (index >= m_items.size())
            return;
        const size_t last = index + count > m_items.size() ? m_items.size() : index + count;
        m_items.erase(m_items.begin() + index, m_items.begin() + last);
    }
    // Position of this very element (by identity), or -1.
    int Index(const T& item, bool fromEnd = false) const
    {
        const int n = static_cast<int>(m_items.size());
        for (int k = 0; k < n; ++k) {
            const int i = fromEnd ? n - 1 - k : k;
            if (m_items[i].get() == &item)
                return i;
        }
        return -1;
    }
    void Clear() { m_items.clear(); }
    void Empty() { Clear(); }

    size_t GetCount() const { return m_items.size(); }
    bool IsEmpty() const { return m_items.empty(); }
    T& Item(size_t index) const { return *m_items[index]; }
    T& operator[](size_t index) const { return *m_items[index]; }

private:
    void Append(const pnOwningArray& other)
    {
        for (const auto& item : other.m_items)
            m_items.push_back(std::make_unique<T>(*item));
    }

    std::vector<std::unique_ptr<T>> m_items;
};
