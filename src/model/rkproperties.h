// An ordered list of properties that owns them and finds them by name.
#pragma once

#include "model/rkproperty.h"

#include <wx/hashmap.h>
#include <wx/list.h>

#include <cstddef>
#include <iterator>
#include <memory>
#include <unordered_map>

class rkProperties : public wxObject {
public:
    // Walks the list in order, yielding the properties: a whole walk costs
    // one step per property, where GetNth walks from the start every time.
    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = rkProperty*;
        using difference_type = std::ptrdiff_t;
        using pointer = rkProperty* const*;
        using reference = rkProperty*;

        const_iterator() = default;
        explicit const_iterator(wxList::compatibility_iterator node) : m_node(node) {}
        rkProperty* operator*() const { return static_cast<rkProperty*>(m_node->GetData()); }
        const_iterator& operator++()
        {
            m_node = m_node->GetNext();
            return *this;
        }
        const_iterator operator++(int)
        {
            const_iterator before = *this;
            ++*this;
            return before;
        }
        bool operator==(const const_iterator& other) const { return m_node == other.m_node; }
        bool operator!=(const const_iterator& other) const { return m_node != other.m_node; }

    private:
        wxList::compatibility_iterator m_node;
    };

    rkProperties();
    // A copy holds copies of the properties (see Copy for what is copied).
    rkProperties(const rkProperties& other);
    rkProperties& operator=(const rkProperties& other);
    ~rkProperties();

    // Takes ownership.  A property of the same name is unlinked; the new one
    // takes over its value, goes after insertAfter (when that names a
    // property with a successor) or last, and the old one is deleted.
    rkProperty* AddProperty(rkProperty* property, const wxString& insertAfter = wxEmptyString);

    rkProperty* FindProperty(const wxString& name) const;
    rkProperty* FindPropertyByDisplayName(const wxString& label) const;
    // Appends an empty "string" property when the name is missing.
    rkProperty* FindOrCreateProperty(const wxString& name);

    // Defaults when missing: an unnamed empty "string" variant, "", 0, 0.0, false.
    wxVariant FindPropertyValue(const wxString& name) const;
    wxString FindPropertyValueString(const wxString& name) const;
    long FindPropertyValueLong(const wxString& name) const;
    double FindPropertyValueDouble(const wxString& name) const;
    bool FindPropertyValueBool(const wxString& name) const;

    // Store a value, creating the property when missing; the property keeps its name.
    void SetProperty(const wxString& name, const wxVariant& value);
    void SetProperty(const wxString& name, bool value);
    void SetProperty(const wxString& name, double value);
    void SetProperty(const wxString& name, long value);
    void SetProperty(const wxString& name, const wxString& value);
    // Without these, a literal text or an int would pick the bool overload.
    void SetProperty(const wxString& name, const char* value) { SetProperty(name, wxString(value)); }
    void SetProperty(const wxString& name, const wchar_t* value) { SetProperty(name, wxString(value)); }
    void SetProperty(const wxString& name, int value) { SetProperty(name, static_cast<long>(value)); }

    // Null when the index is negative or not below the count.  It steps from
    // the nearest of the list's ends and the property it gave last, so a walk
    // by index costs one step per property.
    rkProperty* GetNth(int index) const;
    size_t GetCount() const { return m_properties.GetCount(); }
    // Walks the properties in order; the walk stays valid while the list is
    // not changed.
    const_iterator begin() const { return const_iterator(m_properties.GetFirst()); }
    const_iterator end() const { return const_iterator(); }
    // Whether the property is one of this list's.
    bool Contains(const rkProperty* property) const;

    // Gives a listed property another name, keeping its place and value; a
    // property of that name already listed is deleted, and one not listed is
    // left as it is.  Renaming through the property's value (its SetName, or
    // a variant of another name assigned) renames it too, but keeps any
    // other property of the name: the list then holds two, and finds the
    // first.
    void RenameProperty(rkProperty* property, const wxString& name);

    // Unlinks without deleting; the caller owns the property again.
    bool RemoveProperty(rkProperty* property);
    // Unlinks when listed, and deletes in any case.
    void DeleteProperty(rkProperty* property);
    void DeleteProperty(unsigned long index);
    void DeleteProperty(const wxString& name);
    void DeleteProperty(int index) { if (index >= 0) DeleteProperty(static_cast<unsigned long>(index)); }
    void DeleteProperty(const char* name) { DeleteProperty(wxString(name)); }
    void DeleteProperty(const wchar_t* name) { DeleteProperty(wxString(name)); }

    void Clear();
    void RemoveHiddenProperties();

    // Adds copies of the other's properties through AddProperty, without
    // emptying this list first; version ranges and categories are not copied.
    void Copy(const rkProperties& other);

    // Same count and, pairwise, equal values and metadata; names, version
    // ranges and categories are not compared.
    bool operator==(const rkProperties& other) const;
    bool operator!=(const rkProperties& other) const { return !(*this == other); }

    long CombineStyles(const wxString& styleGroup, const wxString& version) const;
    wxString CombineStylesString(const wxString& styleGroup, const wxString& version) const;

private:
    friend class rkPropertyValue;

    // Ordered rkProperty pointers, owned by this object (the list itself does
    // not delete its items).  Only the operations above link and unlink
    // them, which keeps the index below in step.
    wxList m_properties;

    // Finds properties by name and list nodes by property in constant time,
    // so that reading or copying a list of many properties stays linear.
    // Built on first use once the list is longer than kIndexedFrom (a short
    // list is walked) and kept in step by every operation that changes the
    // list, and by the properties' values when they are renamed.
    struct Index {
        // The first property of each name.
        std::unordered_map<wxString, rkProperty*, wxStringHash, wxStringEqual> byName;
        std::unordered_map<const rkProperty*, wxList::compatibility_iterator> nodes;
        // Some name is held by more than one property.
        bool duplicates = false;
        // The node GetNth gave last and its position, while the list is
        // unchanged (null otherwise).
        wxList::compatibility_iterator cursor;
        size_t cursorAt = 0;
    };

    enum { kIndexedFrom = 16 };
    // The index, built afresh when a change left it out of step; null for a
    // short list.
    Index* Indexed() const;
    void Rebuild() const;
    // The node at a position below the count.
    wxList::compatibility_iterator NodeAt(size_t position) const;
    // The node of a listed property, or null.
    wxList::compatibility_iterator NodeOf(const rkProperty* property) const;
    // Links the property after the node (at the end when the node is null or
    // last) and indexes it.
    void Link(rkProperty* property, wxList::compatibility_iterator after);
    // Unlinks a listed property without deleting it.
    void Unlink(rkProperty* property);
    // The value of a listed property was given a new name (old is its last).
    void Renamed(const rkPropertyValue* value, const wxString& old);

    // Made for a long list only.
    mutable std::unique_ptr<Index> m_index;
    mutable bool m_indexed = false;

    wxDECLARE_CLASS(rkProperties);
};
