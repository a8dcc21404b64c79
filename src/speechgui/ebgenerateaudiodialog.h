// The generate-audio dialog: the book's sections by title, all ticked, before
// Create Audio Files starts; a button opens the Preferences dialog at its
// Speech page.  After OK, m_selections says which items stayed ticked.
#pragma once

#include "widgets/wxscrollingdialog.h"

#include <wx/arrstr.h>
#include <wx/dynarray.h>

class ebPreferencesHost;
class ebPreferencesPageProvider;
class wxCheckListBox;

enum {
    ID_GENERATEAUDIODIALOG = 22800,
    ID_GENERATEAUDIO_FILES = 22801,
    ID_GENERATEAUDIO_SETTINGS = 22802
};

const long ebGENERATE_AUDIO_DIALOG_STYLE = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL;

class ebGenerateAudioDialog : public wxScrollingDialog {
public:
    // The settings button opens the preferences of the host with the
    // provider's pages (the provider may be null).  Neither is owned; both
    // must outlive the dialog.
    ebGenerateAudioDialog(ebPreferencesHost& preferences, ebPreferencesPageProvider* pages,
                          const wxArrayString& titles, wxWindow* parent, wxWindowID id = ID_GENERATEAUDIODIALOG,
                          const wxString& caption = _("Generate Audio Files"), const wxPoint& pos = wxDefaultPosition,
                          const wxSize& size = wxSize(400, 300), long style = ebGENERATE_AUDIO_DIALOG_STYLE);
    void CreateControls();

    // Records the ticks (1 ticked, 0 not, item by item) and ends with OK.
    void OnOkClick(wxCommandEvent& event);
    // The Preferences dialog, at its Speech page.
    void OnGenerateAudioSettingsClick(wxCommandEvent& event);
    void OnHelpClick(wxCommandEvent& event);

    static bool ShowToolTips();

    wxCheckListBox* m_fileList;
    wxArrayString m_titles;
    wxArrayInt m_selections;

private:
    void Init();
    bool Create(const wxArrayString& titles, wxWindow* parent, wxWindowID id, const wxString& caption,
                const wxPoint& pos, const wxSize& size, long style);

    ebPreferencesHost& m_preferences;
    ebPreferencesPageProvider* m_pages;

    wxDECLARE_CLASS(ebGenerateAudioDialog);
    wxDECLARE_EVENT_TABLE();
};
