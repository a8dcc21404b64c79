// A modal dialog that edits a text property over several lines.
#pragma once

#include <wx/dialog.h>

class wxMultiLineTextEditor : public wxDialog {
public:
    wxMultiLineTextEditor(wxWindow* parent, int id, const wxString& caption, const wxString& prompt,
                          const wxString& value, const wxPoint& pos = wxDefaultPosition,
                          const wxSize& size = wxDefaultSize,
                          long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    ~wxMultiLineTextEditor() override = default;

    // The prompt above a multi-line text field bound to m_value, and OK/Cancel.
    bool AddControls(wxWindow* parent, const wxString& prompt);

    // The text being edited; read it after the dialog ended with wxID_OK.  A
    // text too long to edit is shown in part and stays whole unless replaced.
    wxString m_value;

private:
    wxDECLARE_EVENT_TABLE();
};
