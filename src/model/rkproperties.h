// An ordered list of properties that owns them and finds them by name.
#pragma once

#include "model/rkproperty.h"

#include <wx/list.h>

class rkProperties : public wxObject {
public:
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

    // Null when the index is negative or not below the count.
    rkProperty* GetNth(int index) const;
    size_t GetCount() const { return m_properties.GetCount(); }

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

    // Ordered rkProperty pointers, owned by this object (the list itself does
    // not delete its items).
    wxList m_properties;

private:
    wxDECLARE_CLASS(rkProperties);
};
