// The MP3 page of the Preferences dialog.
#include "speechgui/ebapplicationsettingsmp3page.h"

#include "preferences/ebpreferencelinks.h"
#include "preferences/ebpreferenceshost.h"
#include "preferences/ebsettings.h"
#include "speechgui/ebapplicationsettingsspeechpage.h"
#include "widgets/gvhelpers.h"
#include "widgets/pnexcerptfield.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/hyperlink.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valgen.h>

// Builds a preferences page whose controls edit the MP3 fields of the settings object that the
// host hands out. The constructor makes the controls and binds the check box and the program field
// to their settings through validators. Values move only when TransferDataToWindow or
// TransferDataFromWindow runs. The bit rate has no validator, so those two methods convert it by
// hand between the stored number and the text of the selected entry. The Browse button changes the
// program field alone, and the setting follows with the next transfer from the window.
wxIMPLEMENT_CLASS(ebApplicationSettingsMP3Page, wxPanel);

wxBEGIN_EVENT_TABLE(ebApplicationSettingsMP3Page, wxPanel)
    EVT_BUTTON(ID_MP3PAGE_BROWSE_PROGRAM, ebApplicationSettingsMP3Page::OnApplicationPreferencesBrowseLameProgramLocationClick)
wxEND_EVENT_TABLE()

ebApplicationSettingsMP3Page::ebApplicationSettingsMP3Page(ebPreferencesHost& host, wxWindow* parent, wxWindowID id,
                                                           const wxPoint& pos, const wxSize& size, long style)
    : m_host(host)
{
    // Init has to come first: it clears the control pointers that Create then fills through
    // CreateControls.
    Init();
    Create(parent, id, pos, size, style);
}

void ebApplicationSettingsMP3Page::Init()
{
    m_lameProgramCtrl = nullptr;
    m_bitRateChoice = nullptr;
}

bool ebApplicationSettingsMP3Page::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                          long style)
{
    // The panel was default-constructed, so its window exists only from here on. The controls need
    // it as their parent, hence CreateControls afterwards.
    wxPanel::Create(parent, id, pos, size, style, wxT("panel"));
    CreateControls();
    // Sizes the page to its contents, once all controls are in the sizer.
    if (GetSizer())
        GetSizer()->Fit(this);
    return true;
}

// Creates the controls in the order they appear, which is also their tab order. Called once, from
// Create, and it relies on m_host being set already.
void ebApplicationSettingsMP3Page::CreateControls()
{
    ebSettings& settings = m_host.GetSettings();
    const bool tips = ShowToolTips();
    auto* box = ebCreateSettingsPageColumn(
        this, _("MP3 settings"),
        _("Configure optional MP3 generation settings here. Pimbrel can convert the WAV files that eSpeak creates "
          "into MP3 files using the LAME converter. If you don't use LAME, you can convert the WAV files using a "
          "different program.\n\nPlease note that MP3 encoding is patented and you should be aware of licensing "
          "issues before using LAME."));
    box->Add(new wxHyperlinkCtrl(this, ID_MP3PAGE_LINK, _("Get LAME"), ebLINK_LAME), 0, wxLEFT | wxRIGHT | wxBOTTOM,
             5);
    box->Add(5, 5, 0, wxALIGN_CENTER_HORIZONTAL);

    auto* generate = new wxCheckBox(this, ID_MP3PAGE_GENERATE, _("&Generate MP3"));
    ebSetHelpAndToolTip(generate, _("Check to generate MP3 files."), tips);
    box->Add(generate, 0, wxALL, 5);
    box->Add(5, 5, 0, wxALIGN_CENTER_HORIZONTAL);

    box->Add(new wxStaticText(this, wxID_STATIC, _("&LAME program location:")), 0, wxLEFT | wxRIGHT | wxTOP, 5);
    // The text field has proportion 1 and takes the spare width of the row, while Browse keeps its
    // own size.
    auto* programRow = new wxBoxSizer(wxHORIZONTAL);
    box->Add(programRow, 0, wxEXPAND | wxALL, 5);
    m_lameProgramCtrl = new wxTextCtrl(this, ID_MP3PAGE_PROGRAM, wxEmptyString);
    ebSetHelpAndToolTip(m_lameProgramCtrl, _("The LAME full executable path."), tips);
    programRow->Add(m_lameProgramCtrl, 1, wxALIGN_CENTER_VERTICAL | wxLEFT | wxTOP | wxBOTTOM, 5);
    auto* browse = new wxButton(this, ID_MP3PAGE_BROWSE_PROGRAM, _("Browse"));
    ebSetHelpAndToolTip(browse, _("Click to browse for the LAME executable."), tips);
    programRow->Add(browse, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    box->Add(5, 5, 0, wxALIGN_CENTER_HORIZONTAL);

    box->Add(new wxStaticText(this, wxID_STATIC, _("&Bit rate:")), 0, wxLEFT | wxRIGHT | wxTOP, 5);
    auto* rateRow = new wxBoxSizer(wxHORIZONTAL);
    box->Add(rateRow, 0, wxEXPAND | wxALL, 5);
    // The entries are plain numbers because both transfer methods work on the entry text. The unit
    // is a separate label beside the list.
    wxArrayString rates;
    for (const wxString& rate : {_("16"), _("24"), _("48"), _("96"), _("128"), _("144"), _("160"), _("192"),
                                 _("240"), _("256")})
        rates.Add(rate);
    m_bitRateChoice = new wxChoice(this, ID_MP3PAGE_BIT_RATE, wxDefaultPosition, wxSize(100, -1), rates);
    // Starts with an entry selected, so a stored rate that matches no entry still leaves the list
    // with a value.
    m_bitRateChoice->SetSelection(0);
    ebSetHelpAndToolTip(m_bitRateChoice, _("Choose larger numebrs for for higher quality."), tips);
    rateRow->Add(m_bitRateChoice, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    rateRow->Add(new wxStaticText(this, wxID_STATIC, _("kbps")), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT | wxTOP | wxBOTTOM,
                 5);

    auto* hintRow = new wxBoxSizer(wxHORIZONTAL);
    box->Add(hintRow, 0, wxEXPAND | wxRIGHT, 5);
    hintRow->Add(20, 5, 0, wxALIGN_CENTER_VERTICAL);
    auto* hint = new wxStaticText(this, wxID_STATIC,
                                  _("128kbps is the default bit rate, but you can reduce it to 48kbps without significant "
                                    "loss of quality and your files will be smaller."));
    // Breaks the hint at 350 pixels, as one long line would otherwise widen the page when it is
    // fitted to its contents.
    hint->Wrap(350);
    hintRow->Add(hint, 0, wxALIGN_CENTER_VERTICAL);

    // The validators keep the addresses of these settings, so the settings object must stay in
    // place for as long as the page is used. The controls stay unfilled until the first
    // TransferDataToWindow.
    generate->SetValidator(wxGenericValidator(&settings.m_generateMP3));
    m_lameProgramCtrl->SetValidator(pnExcerptValidator(&settings.m_lameCommandLocation));
}

bool ebApplicationSettingsMP3Page::TransferDataToWindow()
{
    wxPanel::TransferDataToWindow();
    // Looks for the whole entry text, so a stored 128 selects the entry "128", at position 4.
    const int found = m_bitRateChoice->FindString(wxString::Format(wxT("%d"), m_host.GetSettings().m_mp3BitRate),
                                                  true);
    if (found != wxNOT_FOUND)
        m_bitRateChoice->SetSelection(found);
    return true;
}

bool ebApplicationSettingsMP3Page::TransferDataFromWindow()
{
    wxPanel::TransferDataFromWindow();
    long rate = 0;
    const wxString text = m_bitRateChoice->GetStringSelection();
    wxString digits;
    // Takes the leading digits only and stops at the first other character. "128" gives 128, and
    // an empty selection gives no digits and so 0.
    for (const wxUniChar c : text) {
        if (c < '0' || c > '9')
            break;
        digits += c;
    }
    if (digits.empty() || !digits.ToLong(&rate))
        rate = 0;
    m_host.GetSettings().m_mp3BitRate = static_cast<int>(rate);
    return true;
}

void ebApplicationSettingsMP3Page::OnApplicationPreferencesBrowseLameProgramLocationClick(wxCommandEvent&)
{
    // Starts the chooser from the whole path, since the field may show only an excerpt of it. An
    // empty result means the chooser was cancelled, and the field then stays as it is.
    const wxString program =
        ebApplicationSettingsSpeechPage::ChooseProgram(wxGetTopLevelParent(this),
                                                       pnExcerptedField::WholeText(m_lameProgramCtrl));
    if (!program.empty())
        pnExcerptedField::Replace(m_lameProgramCtrl, program);
}

bool ebApplicationSettingsMP3Page::ShowToolTips()
{
    return gvToolTipsShown();
}
