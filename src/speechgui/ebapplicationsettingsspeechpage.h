// The Speech page of the Preferences dialog: the eSpeak program, its voices
// folder, the voice and variant, speed, volume and pitch, and a test text,
// bound to the settings.  Taking the page's data also sets the program's
// speech wrapper; Test, Edit Custom Pronunciations and Reset store the
// page's values at once.
#pragma once

#include <wx/arrstr.h>
#include <wx/dynarray.h>
#include <wx/panel.h>

class ebPreferencesHost;
class ebSettings;
class ebSpeechHost;
class wxComboBox;
class wxEspeak;
class wxSpinCtrl;
class wxTextCtrl;

enum {
    ID_SPEECHPAGE_PROGRAM = 13021,
    ID_SPEECHPAGE_BROWSE_PROGRAM = 13022,
    ID_SPEECHPAGE_VOICES_FOLDER = 13023,
    ID_SPEECHPAGE_BROWSE_VOICES = 13024,
    ID_SPEECHPAGE_VOICE = 13027,
    ID_SPEECHPAGE_VARIANT = 13028,
    ID_SPEECHPAGE_SPEED = 13029,
    ID_SPEECHPAGE_PITCH = 13030,
    ID_SPEECHPAGE_RESET = 13031,
    ID_SPEECHPAGE_VOLUME = 13032,
    ID_SPEECHPAGE_TEST_TEXT = 13033,
    ID_SPEECHPAGE_TEST = 13034,
    ID_SPEECHPAGE_PRONUNCIATIONS = 13035,
    ID_SPEECHPAGE_LINK = 13040
};

class ebApplicationSettingsSpeechPage : public wxPanel {
public:
    // The page binds the preferences host's settings and speaks through the
    // speech host.  Neither is owned; both must outlive the page.
    ebApplicationSettingsSpeechPage(ebPreferencesHost& preferences, ebSpeechHost& speech, wxWindow* parent,
                                    wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                                    const wxSize& size = wxDefaultSize, long style = wxNO_BORDER | wxTAB_TRAVERSAL);
    void CreateControls();

    // The plain transfer, then the stored variant selected (a number not in
    // the table leaves the selection alone).  True.
    bool TransferDataToWindow() override;
    // The plain transfer, the selected variant stored, then the speech
    // settings copied into the program's speech wrapper.  True.
    bool TransferDataFromWindow() override;

    static bool ShowToolTips();

    // Whether a folder's voices fill the voice list: its last path component
    // is exactly "voices".
    static bool IsVoicesFolder(const wxString& folder);
    // The voices folder to try for a chosen program: the classic
    // "../espeak-data/voices" beside its folder when that exists, else the
    // folder the program itself reports (eSpeak NG keeps its data apart from
    // its program).  Empty when neither exists.
    static wxString FindVoicesFolder(const wxString& program);
    // The wildcard of the program chooser: every file, also those without a
    // dot in their name.
    static wxString GetProgramWildcard();
    // Asks for a program with the file chooser over the parent, starting at
    // the folder and name of the current value; empty when cancelled.
    static wxString ChooseProgram(wxWindow* parent, const wxString& current);
    // Gives the speech wrapper the settings' program, voice and variant, and
    // their speed, volume and pitch in eSpeak's units.
    static void ApplySettings(const ebSettings& settings, wxEspeak& speech);

    void OnApplicationPreferencesBrowseEspeakProgramLocationClick(wxCommandEvent& event);
    void OnApplicationPreferencesBrowseEspeakDataFolderClick(wxCommandEvent& event);
    void OnApplicationPreferencesTestSpeechClick(wxCommandEvent& event);
    void OnApplicationPreferencesEditPronunciationsClick(wxCommandEvent& event);
    void OnApplicationPreferencesResetSpeechSettingsClick(wxCommandEvent& event);

    wxTextCtrl* m_espeakProgramCtrl;
    wxTextCtrl* m_voicesFolderCtrl;
    wxComboBox* m_voiceCtrl;
    wxComboBox* m_variantCtrl;
    wxSpinCtrl* m_speedCtrl;
    wxSpinCtrl* m_volumeCtrl;
    wxSpinCtrl* m_pitchCtrl;
    wxTextCtrl* m_testTextCtrl;
    wxArrayInt m_variantNumbers;
    wxArrayInt m_variantPositions;

private:
    void Init();
    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style);
    // Replaces the voice list by the folder's voices, keeping the typed voice.
    void FillVoices(const wxString& folder, bool keepText);
    ebSettings& Settings();

    ebPreferencesHost& m_preferences;
    ebSpeechHost& m_speech;

    wxDECLARE_CLASS(ebApplicationSettingsSpeechPage);
    wxDECLARE_EVENT_TABLE();
};
