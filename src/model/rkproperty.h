// One named, typed value with what an editor needs to show it (label, editor
// type, choices, category, style grouping, version range).
#pragma once

#include <wx/object.h>
#include <wx/variant.h>
#include <wx/arrstr.h>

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

    wxVariant m_value;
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
