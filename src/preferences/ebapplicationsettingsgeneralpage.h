// The General page of the Preferences dialog: tool tips, reloading the last
// project, the welcome dialog, the portable-mode request, verbosity, the
// template folder, the editor font and the interface language, all bound to
// the host's settings.
#pragma once

#include <wx/panel.h>

class ebPreferencesHost;
class pnFontSelectorControl;
class wxChoice;
class wxStaticText;

enum {
    ID_GENERALPAGE_TOOLTIPS = 13003,
    ID_GENERALPAGE_LOAD_LAST = 13004,
    ID_GENERALPAGE_TEMPLATE_FOLDER = 13006,
    ID_GENERALPAGE_PORTABLE = 13008,
    ID_GENERALPAGE_VERBOSITY = 13011,
    ID_GENERALPAGE_LANGUAGE = 13018,
    ID_GENERALPAGE_TRANSLATE_LINK = 13019,
    ID_GENERALPAGE_EDITOR_FONT = 16033,
    ID_GENERALPAGE_WELCOME = 22502
};

class ebApplicationSettingsGeneralPage : public wxPanel {
public:
    // The page works with the host, which is not owned and must outlive it.
    ebApplicationSettingsGeneralPage(ebPreferencesHost& host, wxWindow* parent, wxWindowID id,
                                     const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                                     long style = wxNO_BORDER | wxTAB_TRAVERSAL);
    void CreateControls();

    // The plain transfer, the portable-mode request read from the host; a
    // stored language that is not offered leaves the language choice without
    // a selection.  Always true.
    bool TransferDataToWindow() override;
    // The plain transfer, the portable-mode request handed to the host, then
    // the restart message when the language changed.  A language choice left
    // without a selection keeps the stored language.  Always true.
    bool TransferDataFromWindow() override;

    static bool ShowToolTips();

    wxStaticText* m_portableModeLabel;
    pnFontSelectorControl* m_editorFontCtrl;
    wxChoice* m_languageChoice;

private:
    void Init();
    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style);

    ebPreferencesHost& m_host;
    // The portable-mode box's value, between the host and the box.
    bool m_portableModeRequest = false;

    wxDECLARE_CLASS(ebApplicationSettingsGeneralPage);
};
