// A property source: an event handler that owns a property list and tells the
// property editor control which properties may be edited, which have a
// details editor, what colour a row gets and what happens after a change.
#pragma once

#include "model/rkproperties.h"

#include <wx/colour.h>
#include <wx/event.h>

class wxPropertyEditorData : public wxEvtHandler {
public:
    wxPropertyEditorData() = default;
    // Deletes the properties of the list.
    ~wxPropertyEditorData() override;

    // Called after the control stored a new value in the property; oldValue is
    // the value before.  edited is false for an exclusive-group partner that
    // the control switched off.  The result is ignored.
    virtual bool ApplyProperty(rkProperty* property, const wxVariant& oldValue, bool edited) = 0;
    virtual rkProperty* GetProperty(int index);
    // False shows the row disabled.
    virtual bool CanEditProperty(rkProperty* property);
    // True unless the editor type is "choice".
    virtual bool CanEditPropertyDetails(rkProperty* property);
    // Name of the property EditDefaultProperty opens; empty for none.
    virtual wxString GetDefaultProperty();
    virtual int GetCount() const;
    // Appends the names offered by "image" rows; the default adds none and
    // returns false.
    virtual bool EnumerateAllImages(wxArrayString& names);
    // Called once after every applied edit.
    virtual void Modify();
    virtual rkProperty* FindProperty(const wxString& name);
    // The system window colour.
    virtual wxColour GetPropertyColour(const wxString& name);
    // The folder a relative path of a "filename" or "path" row is read
    // against, and where its chooser starts when the row's own path cannot
    // be handed to the toolkit (the project's folder); empty for none, and
    // the chooser then starts in the user's documents folder.
    virtual wxString GetFolder();

    rkProperties m_properties;

private:
    wxDECLARE_ABSTRACT_CLASS(wxPropertyEditorData);
};
