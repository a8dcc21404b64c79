// The General page of the Preferences dialog.
#include "preferences/ebapplicationsettingsgeneralpage.h"

#include "preferences/ebpreferencelinks.h"
#include "preferences/ebpreferenceshost.h"
#include "preferences/ebsettings.h"
#include "widgets/gvhelpers.h"
#include "widgets/pnexcerptfield.h"
#include "widgets/pnfontselectorcontrol.h"
#include "widgets/wxuicustomization.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/hyperlink.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valgen.h>

// Lays out a panel of general settings and ties its controls to the host's settings through
// validators, which carry the values in both directions. The constructor builds the controls; the
// values move when the two transfer methods are called. Portable mode takes a detour: its check
// box works on a member of the page, which is filled from the host before loading and handed back
// as a request after saving. The display language is treated specially too, so that a stored
// language missing from the list survives a visit to the dialog.
wxIMPLEMENT_CLASS(ebApplicationSettingsGeneralPage, wxPanel);

ebApplicationSettingsGeneralPage::ebApplicationSettingsGeneralPage(ebPreferencesHost& host, wxWindow* parent,
                                                                   wxWindowID id, const wxPoint& pos,
                                                                   const wxSize& size, long style)
    : m_host(host)
{
    // Clears the control pointers before Create assigns them in CreateControls; the other order
    // would lose them.
    Init();
    Create(parent, id, pos, size, style);
}

void ebApplicationSettingsGeneralPage::Init()
{
    m_portableModeLabel = nullptr;
    m_editorFontCtrl = nullptr;
    m_languageChoice = nullptr;
}

bool ebApplicationSettingsGeneralPage::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                              const wxSize& size, long style)
{
    SetExtraStyle(GetExtraStyle() | wxWS_EX_VALIDATE_RECURSIVELY);
    wxPanel::Create(parent, id, pos, size, style, wxT("panel"));
    CreateControls();
    if (GetSizer())
        GetSizer()->Fit(this);
    return true;
}

void ebApplicationSettingsGeneralPage::CreateControls()
{
    ebSettings& settings = m_host.GetSettings();
    const bool tips = ShowToolTips();
    auto* box = ebCreateSettingsPageColumn(this, _("General preferences"), _("Specify miscellaneous settings here."));
    box->Add(5, 5, 0, wxALIGN_CENTER_HORIZONTAL);

    auto* toolTips = new wxCheckBox(this, ID_GENERALPAGE_TOOLTIPS, _("&Use tooltips"));
    ebSetHelpAndToolTip(toolTips, _("Check to use tooltips in all controls."), tips);
    box->Add(toolTips, 0, wxALL, 5);
    auto* loadLast = new wxCheckBox(this, ID_GENERALPAGE_LOAD_LAST, _("&Load last file"));
    ebSetHelpAndToolTip(loadLast, _("Check to load the last file opened when starting."), tips);
    box->Add(loadLast, 0, wxALL, 5);
    auto* welcome = new wxCheckBox(this, ID_GENERALPAGE_WELCOME, _("&Show welcome dialog on startup"));
    box->Add(welcome, 0, wxALL, 5);

    auto* portableRow = new wxBoxSizer(wxHORIZONTAL);
    box->Add(portableRow, 0, wxEXPAND);
    auto* portable = new wxCheckBox(this, ID_GENERALPAGE_PORTABLE, _("&Portable mode"));
    ebSetHelpAndToolTip(portable, _("Check to add a startup file forcing data files to be local."), tips);
    portableRow->Add(portable, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxTOP | wxBOTTOM, 5);
    m_portableModeLabel = new wxStaticText(this, wxID_STATIC, wxEmptyString);
    portableRow->Add(m_portableModeLabel, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    auto* verbosityRow = new wxFlexGridSizer(0, 2, 0, 0);
    box->Add(verbosityRow, 0, wxEXPAND);
    // On Windows the mnemonic in a static text moves the focus to the next control in creation
    // order, so the label is created right before its field.
    verbosityRow->Add(new wxStaticText(this, wxID_STATIC, _("&Verbosity:")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    wxArrayString levels;
    levels.Add(_("Errors only"));
    levels.Add(_("Errors and warnings"));
    levels.Add(_("Verbose"));
    auto* verbosity = new wxChoice(this, ID_GENERALPAGE_VERBOSITY, wxDefaultPosition, wxDefaultSize, levels);
    verbosity->SetSelection(1);
    ebSetHelpAndToolTip(verbosity, _("Sets the amount of output when converting."), tips);
    verbosityRow->Add(verbosity, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    box->Add(5, 5, 0, wxALIGN_CENTER_HORIZONTAL);

    box->Add(new wxStaticText(this, wxID_STATIC, _("&Template folder:")), 0, wxLEFT | wxRIGHT | wxTOP, 5);
    auto* templates = new wxTextCtrl(this, ID_GENERALPAGE_TEMPLATE_FOLDER, wxEmptyString);
    ebSetHelpAndToolTip(templates, _("The current location of cover design templates."), tips);
    box->Add(templates, 0, wxEXPAND | wxALL, 5);
    box->Add(5, 5, 0, wxALIGN_CENTER_HORIZONTAL);

    box->Add(new wxStaticText(this, wxID_STATIC, _("Editor &font:")), 0, wxLEFT | wxRIGHT | wxTOP, 5);
    m_editorFontCtrl = new pnFontSelectorControl(this, ID_GENERALPAGE_EDITOR_FONT, wxDefaultPosition, wxSize(100, 35));
    ebSetHelpAndToolTip(m_editorFontCtrl, _("Click to change the text font."), tips);
    box->Add(m_editorFontCtrl, 0, wxEXPAND | wxALL, 5);

    auto* languageRow = new wxBoxSizer(wxHORIZONTAL);
    box->Add(languageRow, 0, wxEXPAND);
    languageRow->Add(new wxStaticText(this, wxID_STATIC, _("&Display language:")), 0,
                     wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_languageChoice = new wxChoice(this, ID_GENERALPAGE_LANGUAGE, wxDefaultPosition, wxSize(170, -1));
    ebSetHelpAndToolTip(m_languageChoice, _("Change the display language."), tips);
    languageRow->Add(m_languageChoice, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    // The program has no web site of its own: the link opens the user guide's
    // page on making a translation instead of a browser.
    auto* link = new wxHyperlinkCtrl(this, ID_GENERALPAGE_TRANSLATE_LINK, _("Contribute a translation"),
                                     wxT("help:translations"));
    // The handler does not skip the event; an unhandled or skipped one would make the control open
    // its address in a browser.
    link->Bind(wxEVT_HYPERLINK, [](wxHyperlinkEvent&) {
        wxUICustomization::ShowHelpTopic(ebHELP_TRANSLATIONS, nullptr);
    });
    languageRow->Add(link, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    // SetValidator stores a clone, but a generic validator's clone keeps the address given here,
    // so the host's settings must outlive the page. Nothing is written before a transfer, which is
    // why Cancel leaves these settings as they were.
    toolTips->SetValidator(wxGenericValidator(&settings.m_showToolTips));
    loadLast->SetValidator(wxGenericValidator(&settings.m_loadLastDocument));
    welcome->SetValidator(wxGenericValidator(&settings.m_showWelcomeDialog));
    portable->SetValidator(wxGenericValidator(&m_portableModeRequest));
    verbosity->SetValidator(wxGenericValidator(&settings.m_verbosity));
    templates->SetValidator(pnExcerptValidator(&settings.m_templateDir));
    m_editorFontCtrl->SetValidator(pnFontSelectorValidator(&settings.m_editorFont));
    // Bound to a string, so the setting holds the entry's text and not its index.
    m_languageChoice->SetValidator(wxGenericValidator(&settings.m_displayLanguage));

    // The entries must be in place before the first transfer, which looks the stored text up among
    // them.
    m_languageChoice->Append(m_host.GetLanguageNames());
    // The text appears when portable mode is requested but not yet running, and also when it is
    // running but no longer requested. It is set only here, so ticking the box does not change it.
    if (m_host.IsPortableModeRequested() != m_host.IsRunningPortable())
        m_portableModeLabel->SetLabel(_("(requested)"));
}

bool ebApplicationSettingsGeneralPage::TransferDataToWindow()
{
    // Must precede the panel's transfer, as the portable check box is loaded from this member.
    m_portableModeRequest = m_host.IsPortableModeRequested();
    wxPanel::TransferDataToWindow();
    // The toolkit's choice keeps whatever it showed when the stored language
    // is not among the entries; no selection says plainly that none applies.
    const wxString& language = m_host.GetSettings().m_displayLanguage;
    // Case matters in this search but not in the toolkit's own: a stored "german" would select an
    // entry "German", and this clears it again. TransferDataFromWindow then finds no selection and
    // keeps "german".
    if (m_languageChoice && m_languageChoice->FindString(language, true) == wxNOT_FOUND)
        m_languageChoice->SetSelection(wxNOT_FOUND);
    return true;
}

bool ebApplicationSettingsGeneralPage::TransferDataFromWindow()
{
    ebSettings& settings = m_host.GetSettings();
    // A copy, not a reference: the transfer overwrites the setting in place, and with nothing
    // selected it writes an empty string.
    const wxString previous = settings.m_displayLanguage;
    wxPanel::TransferDataFromWindow();
    // Only after the transfer does the member hold the state of the check box.
    m_host.RequestPortableMode(m_portableModeRequest);
    // A language that is not offered (its catalogue was removed, or the
    // configuration was edited by hand) is kept rather than lost.
    if (m_languageChoice && m_languageChoice->GetSelection() == wxNOT_FOUND)
        settings.m_displayLanguage = previous;
    // Tested after the restore above, so a language that was kept brings no message.
    if (settings.m_displayLanguage != previous) {
        wxMessageBox(_("The application will need to be restarted to reflect the new language choice."),
                     settings.m_longAppName, wxOK | wxICON_INFORMATION, wxGetTopLevelParent(this));
    }
    return true;
}

bool ebApplicationSettingsGeneralPage::ShowToolTips()
{
    return gvToolTipsShown();
}
