// The Strings page of the Preferences dialog: the values of the host's string
// table (the words written into generated books), one field per name, bound
// to the table itself so that OK stores them and Cancel does not.
#pragma once

#include <wx/panel.h>

class ebPreferencesHost;
class wxStringTablePanel;

enum { ID_STRINGPAGE_TABLE = 13017 };

class ebApplicationSettingsStringPage : public wxPanel {
public:
    // The page works with the host, which is not owned and must outlive it.
    ebApplicationSettingsStringPage(ebPreferencesHost& host, wxWindow* parent, wxWindowID id,
                                    const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                                    long style = wxNO_BORDER | wxTAB_TRAVERSAL);
    void CreateControls();

    static bool ShowToolTips();

    wxStringTablePanel* m_stringTablePanel;

private:
    void Init();
    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style);

    ebPreferencesHost& m_host;

    wxDECLARE_CLASS(ebApplicationSettingsStringPage);
};
