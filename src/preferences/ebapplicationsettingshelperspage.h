// The Helpers page of the Preferences dialog: the outside programs the
// program runs (the EPUB checkers, the Mobipocket compiler) and the folder of
// the Calibre conversion tools, bound to the host's settings.
#pragma once

#include <wx/panel.h>

class ebPreferencesHost;
class wxTextCtrl;

enum {
    ID_HELPERSPAGE_EPUBCHECK = 13005,
    ID_HELPERSPAGE_MOBIGEN = 13010,
    ID_HELPERSPAGE_USE_PREFLIGHT = 13012,
    ID_HELPERSPAGE_CALIBRE_FOLDER = 13013,
    ID_HELPERSPAGE_CALIBRE_BROWSE = 13014,
    ID_HELPERSPAGE_EPUBCHECK_LINK = 13041,
    ID_HELPERSPAGE_PREFLIGHT_LINK = 13042,
    ID_HELPERSPAGE_MOBIGEN_LINK = 13043,
    ID_HELPERSPAGE_CALIBRE_LINK = 13044
};

class ebApplicationSettingsHelpersPage : public wxPanel {
public:
    // The page works with the host, which is not owned and must outlive it.
    ebApplicationSettingsHelpersPage(ebPreferencesHost& host, wxWindow* parent, wxWindowID id,
                                     const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                                     long style = wxNO_BORDER | wxTAB_TRAVERSAL);
    void CreateControls();

    // Chooses the Calibre folder into the field; the setting changes only
    // with the dialog's OK.
    void OnApplicationPreferencesCalibreFolderBrowseClick(wxCommandEvent& event);

    static bool ShowToolTips();

    wxTextCtrl* m_calibreFolderCtrl;

private:
    void Init();
    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style);

    ebPreferencesHost& m_host;

    wxDECLARE_CLASS(ebApplicationSettingsHelpersPage);
    wxDECLARE_EVENT_TABLE();
};
