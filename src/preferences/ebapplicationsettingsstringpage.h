// The Strings page of the Preferences dialog: the values of the host's string
// table (the words written into generated books), one field per name, bound
// to the table itself so that OK stores them and Cancel does not.
#pragma once

#include <wx/panel.h>

class wxStringTablePanel;

enum { ID_STRINGPAGE_TABLE = 13017 };

class ebApplicationSettingsStringPage : public wxPanel {
public:
    ebApplicationSettingsStringPage() { Init(); }
    ebApplicationSettingsStringPage(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                                    const wxSize& size = wxDefaultSize, long style = wxNO_BORDER | wxTAB_TRAVERSAL);

    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxNO_BORDER | wxTAB_TRAVERSAL);
    void Init();
    void CreateControls();

    static bool ShowToolTips();

    wxStringTablePanel* m_stringTablePanel;

private:
    wxDECLARE_DYNAMIC_CLASS(ebApplicationSettingsStringPage);
};
