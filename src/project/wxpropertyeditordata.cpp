// Default answers of a property source.
#include "project/wxpropertyeditordata.h"

#include <wx/settings.h>

// Answers the control's questions from the owned list, with every row enabled by default. A
// concrete source must supply ApplyProperty and overrides the others where its answers differ.
wxIMPLEMENT_ABSTRACT_CLASS(wxPropertyEditorData, wxEvtHandler);

wxPropertyEditorData::~wxPropertyEditorData() { m_properties.Clear(); }

rkProperty* wxPropertyEditorData::GetProperty(int index) { return m_properties.GetNth(index); }

bool wxPropertyEditorData::CanEditProperty(rkProperty*) { return true; }

bool wxPropertyEditorData::CanEditPropertyDetails(rkProperty* property)
{
    // A null property has no details editor. The comparison minds case, so only the exact text
    // "choice" turns the editor off.
    return property && property->m_editorType != wxT("choice");
}

wxString wxPropertyEditorData::GetDefaultProperty() { return wxEmptyString; }

int wxPropertyEditorData::GetCount() const { return int(m_properties.GetCount()); }

bool wxPropertyEditorData::EnumerateAllImages(wxArrayString&) { return false; }

void wxPropertyEditorData::Modify() {}

rkProperty* wxPropertyEditorData::FindProperty(const wxString& name) { return m_properties.FindProperty(name); }

wxColour wxPropertyEditorData::GetPropertyColour(const wxString&)
{
    return wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW);
}

wxString wxPropertyEditorData::GetFolder()
{
    return wxString();
}
