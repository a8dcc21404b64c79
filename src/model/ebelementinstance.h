// One occurrence of a metadata element: its attributes, of which "Value" is
// the text and every other one an XML attribute in the package.  Also
// declares ebElementInstanceArray.
#pragma once

#include "foundation/pnowningarray.h"
#include "model/rkproperties.h"

class ebElementInstance {
public:
    ebElementInstance() = default;
    // Built empty, then filled with Copy.
    ebElementInstance(const ebElementInstance& other) { Copy(other); }
    ebElementInstance& operator=(const ebElementInstance& other)
    {
        if (this != &other)
            Copy(other);
        return *this;
    }

    void Init() {}
    // Replaces the attributes by copies of the other's.
    void Copy(const ebElementInstance& other);

    // The first attribute's value with exactly this name, or null.
    wxVariant* FindAttribute(const wxString& name) const;
    // A copy of it; a null variant (empty text) when missing.
    wxVariant GetAttributeValue(const wxString& name) const;
    // Sets the text, appending the attribute when missing; a non-empty
    // choice list replaces the attribute's choices.
    void SetAttributeValue(const wxString& name, const wxString& value,
                           const wxArrayString& choices = wxArrayString());
    // Appends an empty attribute when missing.
    wxVariant* FindOrCreateAttribute(const wxString& name);
    // Deletes the attribute at the index (nothing past the end); always true.
    bool RemoveAttribute(unsigned long index);

    // Same count and equal values position by position (names not compared).
    bool operator==(const ebElementInstance& other) const;
    bool operator!=(const ebElementInstance& other) const { return !(*this == other); }

    rkProperties m_attributes;
};

typedef pnOwningArray<ebElementInstance> ebElementInstanceArray;
