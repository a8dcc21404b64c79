// One named, typed value with what an editor needs to show it (label, editor
// type, choices, category, style grouping, version range).
#pragma once

#include <wx/object.h>
#include <wx/variant.h>
#include <wx/arrstr.h>

class rkProperties;

// A property's value: a variant whose own name is the property's name.  The
// list holding the property hears of every new name given through this
// member (SetName, or a variant of another name assigned to it), so that it
// finds the property under that name at once, however long it is.  A plain
// wxVariant reference to the member bypasses this: code that renames through
// one must give the old name back.
class rkPropertyValue : public wxVariant {
public:
    using wxVariant::wxVariant;
    rkPropertyValue() = default;
    // A copy belongs to no list.
    rkPropertyValue(const rkPropertyValue& other) : wxVariant(other) {}
    rkPropertyValue(const wxVariant& other) : wxVariant(other) {}
    ~rkPropertyValue() override = default;

    // Take the other's value and name; the list, if any, stays.
    rkPropertyValue& operator=(const rkPropertyValue& other)
    {
        Assign(other);
        return *this;
    }
    rkPropertyValue& operator=(const wxVariant& other)
    {
        Assign(other);
        return *this;
    }
    // Every other kind of value keeps the name.
    template <class T>
    rkPropertyValue& operator=(const T& value)
    {
        wxVariant::operator=(value);
        return *this;
    }

    void SetName(const wxString& name);

private:
    friend class rkProperties;
    void Assign(const wxVariant& other);
    // The list the property is linked into; null when none.
    rkProperties* m_list = nullptr;
};

class rkProperty : public wxObject {
public:
    // A "string" value holding the text, named with the name; everything else
    // empty, style value 0, shown.
    rkProperty(const wxString& name = wxEmptyString, const wxString& value = wxEmptyString);

    // The property's name is its value variant's name.
    const wxString& GetName() const { return m_value.GetName(); }

    // True for an empty version or "<Any>", else when the version lies within
    // the (inclusive, optional) minimum and maximum.
    bool IsApplicableToVersion(const wxString& version) const;

    rkPropertyValue m_value;
    wxString m_displayName;     // empty: the name is shown
    wxString m_editorType;      // "string", "editablechoice", "choice", ...; empty: plain row
    wxString m_styleGroup;
    wxString m_exclusiveGroup;
    int m_styleValue;           // flag bits added to the style group's word when true
    wxArrayString m_choices;
    wxString m_minVersion;      // empty: no lower bound
    wxString m_maxVersion;      // empty: no upper bound
    wxString m_category;
    bool m_shown;

private:
    wxDECLARE_CLASS(rkProperty);
};
