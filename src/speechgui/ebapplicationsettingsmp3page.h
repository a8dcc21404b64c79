// The MP3 page of the Preferences dialog: whether audio files are also made
// as MP3 files, the LAME program and the bit rate, bound to the settings.
// Nothing here reaches an encoder: Create Audio Files reads the settings.
#pragma once

#include <wx/panel.h>

class ebPreferencesHost;
class wxChoice;
class wxTextCtrl;

enum {
    ID_MP3PAGE_PROGRAM = 13025,
    ID_MP3PAGE_BROWSE_PROGRAM = 13026,
    ID_MP3PAGE_GENERATE = 13036,
    ID_MP3PAGE_LINK = 13038,
    ID_MP3PAGE_BIT_RATE = 13039
};

class ebApplicationSettingsMP3Page : public wxPanel {
public:
    // The page works with the host, which is not owned and must outlive it.
    ebApplicationSettingsMP3Page(ebPreferencesHost& host, wxWindow* parent, wxWindowID id,
                                 const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                                 long style = wxNO_BORDER | wxTAB_TRAVERSAL);
    void CreateControls();

    // The plain transfer, then the entry of the stored bit rate selected (a
    // rate not offered leaves the selection alone).  True.
    bool TransferDataToWindow() override;
    // The plain transfer, then the selected entry's number stored as the bit
    // rate (0 when nothing is selected).  True.
    bool TransferDataFromWindow() override;

    static bool ShowToolTips();

    void OnApplicationPreferencesBrowseLameProgramLocationClick(wxCommandEvent& event);

    wxTextCtrl* m_lameProgramCtrl;
    wxChoice* m_bitRateChoice;

private:
    void Init();
    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style);

    ebPreferencesHost& m_host;

    wxDECLARE_CLASS(ebApplicationSettingsMP3Page);
    wxDECLARE_EVENT_TABLE();
};
