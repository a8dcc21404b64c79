// The Helpers page of the Preferences dialog.
#include "preferences/ebapplicationsettingshelperspage.h"

#include "foundation/quenlarkfileutilities.h"
#include "preferences/ebpreferencelinks.h"
#include "preferences/ebpreferenceshost.h"
#include "preferences/ebsettings.h"
#include "widgets/gvhelpers.h"
#include "widgets/pnexcerptfield.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dirdlg.h>
#include <wx/hyperlink.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valgen.h>

// This macro gives the class its wxWidgets run-time type information without dynamic creation,
// which suits a page that can only be built with a host.
wxIMPLEMENT_CLASS(ebApplicationSettingsHelpersPage, wxPanel);

// The table is static, so the button is found by its id alone. The id given to the Browse button
// in CreateControls must stay the one named here, or a click reaches no handler.
wxBEGIN_EVENT_TABLE(ebApplicationSettingsHelpersPage, wxPanel)
    EVT_BUTTON(ID_HELPERSPAGE_CALIBRE_BROWSE, ebApplicationSettingsHelpersPage::OnApplicationPreferencesCalibreFolderBrowseClick)
wxEND_EVENT_TABLE()

ebApplicationSettingsHelpersPage::ebApplicationSettingsHelpersPage(ebPreferencesHost& host, wxWindow* parent,
                                                                   wxWindowID id, const wxPoint& pos,
                                                                   const wxSize& size, long style)
    : m_host(host)
{
    // Init has to come before Create. Create builds the controls and stores the folder field's
    // address, which a later Init would set back to null.
    Init();
    Create(parent, id, pos, size, style);
}

// Gives the field pointer a defined value for the time before CreateControls has run.
void ebApplicationSettingsHelpersPage::Init()
{
    m_calibreFolderCtrl = nullptr;
}

bool ebApplicationSettingsHelpersPage::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                              const wxSize& size, long style)
{
    // The base class was default-constructed, so the window itself comes into being here. It must
    // exist before CreateControls makes children of it.
    wxPanel::Create(parent, id, pos, size, style, wxT("panel"));
    CreateControls();
    // The sizer is set while the controls are built, so fitting can only follow that. It shrinks
    // or grows the page to the smallest size that holds them all.
    if (GetSizer())
        GetSizer()->Fit(this);
    return true;
}

// Builds four sections from top to bottom, one per helper, each with a label, a field and a
// download link, then ties the fields to the settings. The controls belong to the page as its
// children and the sizers to the page's own sizer, so nothing here is deleted by hand.
void ebApplicationSettingsHelpersPage::CreateControls()
{
    // The validators set below keep addresses of members of this object, so the host must go on
    // returning the same settings object for as long as the page exists.
    ebSettings& settings = m_host.GetSettings();
    // Read once for the whole page: a later change of the tool tip option does not alter the
    // controls already made.
    const bool tips = ShowToolTips();
    auto* box = ebCreateSettingsPageColumn(this, _("Helper applications"),
                                           _("Specify optional third-party helper applications here."));
    box->Add(5, 10);

    // The ampersand marks the keyboard mnemonic. A static text cannot take the focus, so on
    // Windows the key moves to the next control in creation order, which is why each label is made
    // just before its field.
    box->Add(new wxStaticText(this, wxID_STATIC, _("&Epub Checker Command:")), 0, wxLEFT | wxRIGHT | wxTOP, 5);
    auto* check = new wxTextCtrl(this, ID_HELPERSPAGE_EPUBCHECK, wxEmptyString);
    ebSetHelpAndToolTip(check, _("For example, java -jar c:\\\\apps\\epubcheck\\epubcheck-1.0.1.jar"), tips);
    box->Add(check, 0, wxEXPAND | wxALL, 5);
    box->Add(new wxHyperlinkCtrl(this, ID_HELPERSPAGE_EPUBCHECK_LINK, _("Get Epub Checker"), ebLINK_EPUBCHECK), 0,
             wxLEFT | wxRIGHT | wxBOTTOM, 5);
    box->Add(5, 10);

    box->Add(new wxStaticText(this, wxID_STATIC, _("&Preflight Epub Checker Command:")), 0,
             wxLEFT | wxRIGHT | wxTOP, 5);
    // A row for the field and its check box. The field has proportion 1 and the box 0, so when the
    // page widens the field takes all the extra width and the box keeps its size.
    auto* preflightRow = new wxBoxSizer(wxHORIZONTAL);
    box->Add(preflightRow, 0, wxEXPAND);
    auto* preflight = new wxTextCtrl(this, ID_HELPERSPAGE_EPUBCHECK, wxEmptyString);
    ebSetHelpAndToolTip(preflight, _("Command for checking further epub constraints such as empty content."), tips);
    preflightRow->Add(preflight, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    auto* usePreflight = new wxCheckBox(this, ID_HELPERSPAGE_USE_PREFLIGHT, _("&Use preflight checking"));
    ebSetHelpAndToolTip(usePreflight, _("Check to warn about potential epub problems."), tips);
    preflightRow->Add(usePreflight, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    box->Add(new wxHyperlinkCtrl(this, ID_HELPERSPAGE_PREFLIGHT_LINK, _("Get Preflight Epub Checker"),
                                 ebLINK_EPUBCHECK),
             0, wxLEFT | wxRIGHT | wxBOTTOM, 5);
    box->Add(5, 10);

    box->Add(new wxStaticText(this, wxID_STATIC, _("&MobiPocket compiler (mobigen):")), 0,
             wxLEFT | wxRIGHT | wxTOP, 5);
    auto* mobigen = new wxTextCtrl(this, ID_HELPERSPAGE_MOBIGEN, wxEmptyString);
    ebSetHelpAndToolTip(mobigen, _("Specify the location of the mobigen compiler."), tips);
    box->Add(mobigen, 0, wxEXPAND | wxALL, 5);
    box->Add(new wxHyperlinkCtrl(this, ID_HELPERSPAGE_MOBIGEN_LINK, _("Get mobigen"), ebLINK_MOBIGEN), 0,
             wxLEFT | wxRIGHT | wxBOTTOM, 5);
    box->Add(5, 10);

    box->Add(new wxStaticText(this, wxID_STATIC, _("&Calibre folder (containing conversion utilities):")), 0,
             wxLEFT | wxRIGHT | wxTOP, 5);
    auto* calibreRow = new wxBoxSizer(wxHORIZONTAL);
    box->Add(calibreRow, 0, wxEXPAND);
    // This field is kept in a member, unlike the others, because the Browse handler reads and
    // fills it after this method has returned.
    m_calibreFolderCtrl = new wxTextCtrl(this, ID_HELPERSPAGE_CALIBRE_FOLDER, wxEmptyString);
    ebSetHelpAndToolTip(m_calibreFolderCtrl, _("Specify the optional folder for Calibre."), tips);
    calibreRow->Add(m_calibreFolderCtrl, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    auto* browse = new wxButton(this, ID_HELPERSPAGE_CALIBRE_BROWSE, _("&Browse..."));
    ebSetHelpAndToolTip(browse, _("Click to browse for the Calibre location."), tips);
    calibreRow->Add(browse, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    box->Add(new wxHyperlinkCtrl(this, ID_HELPERSPAGE_CALIBRE_LINK, _("Get Calibre"), ebLINK_CALIBRE), 0,
             wxLEFT | wxRIGHT | wxBOTTOM, 5);

    // SetValidator stores a clone, so these temporaries may go at once. The fields were made empty
    // and show the stored values only after TransferDataToWindow. The settings are written only by
    // TransferDataFromWindow, so without a validator a field would neither show nor save anything.
    check->SetValidator(pnExcerptValidator(&settings.m_epubCheckCommand));
    preflight->SetValidator(pnExcerptValidator(&settings.m_epubPreflightCheckCommand));
    // For a check box wxGenericValidator works through a pointer to bool, so this setting must
    // keep that type.
    usePreflight->SetValidator(wxGenericValidator(&settings.m_useEpubPreflightCheck));
    mobigen->SetValidator(pnExcerptValidator(&settings.m_mobigenCommand));
    m_calibreFolderCtrl->SetValidator(pnExcerptValidator(&settings.m_calibreDir));
}

// The chooser starts from what the field holds now, not from the stored setting, so a folder typed
// but not yet confirmed with OK counts. The field is read and replaced through pnExcerptedField,
// in keeping with the excerpt validator attached to it.
void ebApplicationSettingsHelpersPage::OnApplicationPreferencesCalibreFolderBrowseClick(wxCommandEvent&)
{
    // The top-level window is the parent, so the whole Preferences dialog is blocked while the
    // chooser is open, not just this page.
    wxDirDialog dialog(wxGetTopLevelParent(this), _("Select the Calibre directory"),
                       pnChooserStart(pnExcerptedField::WholeText(m_calibreFolderCtrl), wxString()),
                       wxDD_DEFAULT_STYLE);
    // Any other result, such as Cancel, leaves the field's text as it was.
    if (dialog.ShowModal() == wxID_OK)
        pnExcerptedField::Replace(m_calibreFolderCtrl, dialog.GetPath());
}

bool ebApplicationSettingsHelpersPage::ShowToolTips()
{
    return gvToolTipsShown();
}
