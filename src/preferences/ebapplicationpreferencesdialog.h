// The Preferences dialog: the application-wide settings in six pages
// (General, Viewers, Helpers, Strings, and the Speech and MP3 pages that the
// page provider adds).  The pages bind their controls to the settings, string
// table and portable-mode request of the host the dialog is handed, and the
// Viewers page edits a copy of its commands: OK transfers every page, Cancel
// transfers nothing.
#pragma once

#include "widgets/wxscrollingpropertysheetdialog.h"

#include <wx/intl.h>

class ebApplicationSettingsGeneralPage;
class ebApplicationSettingsHelpersPage;
class ebPreferencesHost;
class ebPreferencesPageProvider;

enum {
    ID_APPLICATIONPREFERENCESDIALOG = 13000,
    ID_APPLICATIONSETTINGSGENERALPAGE = 13001,
    ID_APPLICATIONSETTINGSVIEWERSPAGE = 13002,
    ID_APPLICATIONSETTINGSHELPERSPAGE = 13009,
    ID_APPLICATIONSETTINGSSTRINGPAGE = 13016,
    ID_APPLICATIONSETTINGSSPEECHPAGE = 13020,
    ID_APPLICATIONSETTINGSMP3PAGE = 13037
};

// The style both callers give the dialog.
const long ebPREFERENCES_DIALOG_STYLE = wxCAPTION | wxCLOSE_BOX | wxSYSTEM_MENU | wxRESIZE_BORDER;

class ebApplicationPreferencesDialog : public wxScrollingPropertySheetDialog {
public:
    // The pages work with the host; the provider (may be null) adds the
    // pages of higher libraries.  Neither is owned; both must outlive the
    // dialog.
    ebApplicationPreferencesDialog(ebPreferencesHost& host, ebPreferencesPageProvider* pages, wxWindow* parent,
                                   wxWindowID id = ID_APPLICATIONPREFERENCESDIALOG,
                                   const wxString& caption = _("Preferences"),
                                   const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                                   long style = ebPREFERENCES_DIALOG_STYLE);

    // The General, Viewers, Helpers and Strings pages, then the provider's.
    void CreateControls();

    // Brings forward the first page whose tab label is exactly the label
    // (translated labels: callers pass a translated one); nothing happens
    // when no page has it.
    void SetSelection(const wxString& label);

    // Transfers every page; on success the main window takes the editor
    // font and the dialog ends with OK, otherwise it stays open.
    void OnOK(wxCommandEvent& event);
    // Help topic of the preferences, in the help window (no parent).
    void OnHelp(wxCommandEvent& event);

    static bool ShowToolTips();

    ebApplicationSettingsGeneralPage* m_generalPage;
    ebApplicationSettingsHelpersPage* m_helpersPage;

private:
    void Init();
    bool Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos, const wxSize& size,
                long style);

    ebPreferencesHost& m_host;
    ebPreferencesPageProvider* m_pages;

    wxDECLARE_CLASS(ebApplicationPreferencesDialog);
    wxDECLARE_EVENT_TABLE();
};
