// An ordered array that owns heap copies of its elements, with the interface
// of the toolkit's object arrays (Add and Insert store copies, RemoveAt and
// Clear delete, Index looks for the very same object), except that a removal
// past the end does nothing instead of asserting.  Elements stay where they
// are while others come and go, so a reference to one stays valid until it
// is removed.
#pragma once

#include <cstddef>
#include <iterator>
#include <memory>
#include <vector>

template <class T>
class pnOwningArray {
    using Storage = std::vector<std::unique_ptr<T>>;

public:
    // Iteration yields pointers to the elements, as with the toolkit's arrays.
    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T*;
        using difference_type = std::ptrdiff_t;
        using pointer = T* const*;
        using reference = T*;

        const_iterator() = default;
        explicit const_iterator(typename Storage::const_iterator at) : m_at(at) {}
        T* operator*() const { return m_at->get(); }
        const_iterator& operator++()
        {
            ++m_at;
            return *this;
        }
        const_iterator operator++(int)
        {
            const_iterator before = *this;
            ++m_at;
            return before;
        }
        bool operator==(const const_iterator& other) const { return m_at == other.m_at; }
        bool operator!=(const const_iterator& other) const { return m_at != other.m_at; }

    private:
        typename Storage::const_iterator m_at;
    };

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
    // Moving hands the elements over as they are, without copies.
    pnOwningArray(pnOwningArray&& other) noexcept = default;
    pnOwningArray& operator=(pnOwningArray&& other) noexcept = default;

    size_t GetCount() const { return m_items.size(); }
    bool IsEmpty() const { return m_items.empty(); }
    // The index must be below the count, as with the toolkit's arrays.
    T& Item(size_t index) const { return *m_items[index]; }
    T& operator[](size_t index) const { return *m_items[index]; }
    // The array must not be empty.
    T& Last() const { return *m_items.back(); }

    const_iterator begin() const { return const_iterator(m_items.begin()); }
    const_iterator end() const { return const_iterator(m_items.end()); }

    // Appends count separate copies of the item.  The list grows
    // geometrically, so appending one item at a time stays linear.
    void Add(const T& item, size_t count = 1)
    {
        for (size_t i = 0; i < count; ++i)
            m_items.push_back(std::make_unique<T>(item));
    }
    // Appends the item itself; the array takes it over.
    void Add(std::unique_ptr<T> item) { m_items.push_back(std::move(item)); }
    // Inserts count copies before the index (an index past the end appends).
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
        const size_t last = count > m_items.size() - index ? m_items.size() : index + count;
        m_items.erase(m_items.begin() + index, m_items.begin() + last);
    }
    void Clear() { m_items.clear(); }
    void Empty() { Clear(); }

    // Position of this very element (not an equal one), or -1.
    int Index(const T& item, bool fromEnd = false) const
    {
        const size_t count = m_items.size();
        for (size_t k = 0; k < count; ++k) {
            const size_t at = fromEnd ? count - 1 - k : k;
            if (m_items[at].get() == &item)
                return static_cast<int>(at);
        }
        return -1;
    }

private:
    void Append(const pnOwningArray& other)
    {
        m_items.reserve(m_items.size() + other.m_items.size());
        for (const auto& item : other.m_items)
            m_items.push_back(std::make_unique<T>(*item));
    }

    Storage m_items;
};
