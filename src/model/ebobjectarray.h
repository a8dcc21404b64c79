// Owning, ordered array of heap copies, with the interface of the toolkit's
// object arrays (Add/Insert store copies, RemoveAt/Clear delete, Index looks
// for the very same object).  Unlike the toolkit's own, an out-of-range
// RemoveAt does nothing instead of asserting.
#pragma once

#include <cstddef>
#include <vector>

template <class T>
class ebObjectArray {
public:
    typedef T value_type;

    ebObjectArray() = default;
    ebObjectArray(const ebObjectArray& other) { DoCopy(other); }
    ebObjectArray& operator=(const ebObjectArray& other)
    {
        if (this != &other) {
            DoEmpty();
            DoCopy(other);
        }
        return *this;
    }
    ~ebObjectArray() { DoEmpty(); }

    size_t GetCount() const { return m_items.size(); }
    size_t Count() const { return m_items.size(); }
    size_t size() const { return m_items.size(); }
    bool IsEmpty() const { return m_items.empty(); }

    // Index must be below the count, as with the toolkit's arrays.
    T& Item(size_t index) const { return *m_items[index]; }
    T& operator[](size_t index) const { return *m_items[index]; }
    T& Last() const { return *m_items.back(); }

    // Iteration yields the item pointers, as with the toolkit's arrays.
    typedef typename std::vector<T*>::const_iterator const_iterator;
    const_iterator begin() const { return m_items.begin(); }
    const_iterator end() const { return m_items.end(); }

    // Appends n separate copies of the item. The list grows geometrically,
    // so appending one item at a time stays linear.
    void Add(const T& item, size_t n = 1)
    {
        for (size_t i = 0; i < n; ++i)
            m_items.push_back(new T(item));
    }
    // Takes ownership of an item made with new.
    void Add(T* item)
    {
        if (item)
            m_items.push_back(item);
    }

    // Inserts n copies before the index (an index past the end appends).
    void Insert(const T& item, size_t index, size_t n = 1)
    {
        if (index > m_items.size())
            index = m_items.size();
        for (size_t i = 0; i < n; ++i)
            m_items.insert(m_items.begin() + index + i, new T(item));
    }
    void Insert(T* item, size_t index)
    {
        if (!item)
            return;
        if (index > m_items.size())
            index = m_items.size();
        m_items.insert(m_items.begin() + index, item);
    }

    // Deletes n items from the index on; nothing when the index is at or
    // past the end, and never past the last item.
    void RemoveAt(size_t index, size_t n = 1)
    {
        if (index >= m_items.size())
            return;
        if (n > m_items.size() - index)
            n = m_items.size() - index;
        for (size_t i = 0; i < n; ++i)
            delete m_items[index + i];
        m_items.erase(m_items.begin() + index, m_items.begin() + index + n);
    }

    // Unlinks the item at the index and hands it to the caller (null past the end).
    T* Detach(size_t index)
    {
        if (index >= m_items.size())
            return nullptr;
        T* item = m_items[index];
        m_items.erase(m_items.begin() + index);
        return item;
    }

    void Clear()
    {
        DoEmpty();
    }
    void Empty() { DoEmpty(); }

    // Position of this very object (not an equal one), or -1.
    int Index(const T& item, bool fromEnd = false) const
    {
        const size_t count = m_items.size();
        for (size_t i = 0; i < count; ++i) {
            const size_t at = fromEnd ? count - 1 - i : i;
            if (m_items[at] == &item)
                return static_cast<int>(at);
        }
        return -1;
    }

protected:
    void DoEmpty()
    {
        for (T* item : m_items)
            delete item;
        m_items.clear();
    }
    void DoCopy(const ebObjectArray& other)
    {
        m_items.reserve(m_items.size() + other.m_items.size());
        for (const T* item : other.m_items)
            m_items.push_back(new T(*item));
    }

private:
    std::vector<T*> m_items;
};
