// The Speech page of the Preferences dialog.
#include "speechgui/ebapplicationsettingsspeechpage.h"

#include "foundation/quenlarkfileutilities.h"
#include "preferences/ebpreferencelinks.h"
#include "preferences/ebpreferenceshost.h"
#include "preferences/ebsettings.h"
#include "speechgui/ebcustompronunciationdialog.h"
#include "speechgui/ebspeechhost.h"
#include "speech/wxespeak.h"
#include "widgets/gvhelpers.h"
#include "widgets/pnexcerptfield.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/dirdlg.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/hyperlink.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valgen.h>

#include <algorithm>

// Builds a preferences page for the eSpeak program, voices folder, voice, variant, speed, volume,
// pitch and test text, and carries the values on to the live speech object. Validators bind the
// controls to the settings, except for the variant, which is translated between list position and
// eSpeak number by two parallel arrays. TransferDataFromWindow stores the controls in the settings
// and then calls ApplySettings, so the speech object follows the page. The test, pronunciation and
// reset buttons begin with that same transfer, so they work on what the page shows. The browse
// buttons change the fields and, when a voices folder is found, refill the voice list.
wxIMPLEMENT_CLASS(ebApplicationSettingsSpeechPage, wxPanel);

// Only the buttons have handlers. Changes in the fields and lists are picked up when
// TransferDataFromWindow reads them.
wxBEGIN_EVENT_TABLE(ebApplicationSettingsSpeechPage, wxPanel)
    EVT_BUTTON(ID_SPEECHPAGE_BROWSE_PROGRAM, ebApplicationSettingsSpeechPage::OnApplicationPreferencesBrowseEspeakProgramLocationClick)
    EVT_BUTTON(ID_SPEECHPAGE_BROWSE_VOICES, ebApplicationSettingsSpeechPage::OnApplicationPreferencesBrowseEspeakDataFolderClick)
    EVT_BUTTON(ID_SPEECHPAGE_TEST, ebApplicationSettingsSpeechPage::OnApplicationPreferencesTestSpeechClick)
    EVT_BUTTON(ID_SPEECHPAGE_PRONUNCIATIONS, ebApplicationSettingsSpeechPage::OnApplicationPreferencesEditPronunciationsClick)
    EVT_BUTTON(ID_SPEECHPAGE_RESET, ebApplicationSettingsSpeechPage::OnApplicationPreferencesResetSpeechSettingsClick)
wxEND_EVENT_TABLE()

namespace {

// The variant entries with the eSpeak variant number each stands for.
struct Variant {
    // Kept untranslated: wxTRANSLATE only marks the text for the catalogue, because this table is
    // set up before a locale can be chosen. CreateControls translates it.
    const char* label;
    int number;
};
// The list shows the entries in this order, and the numbers have gaps, so position and number
// differ from "Female 1" on: it is at position 7 but stands for 10, and "Croak" at position 12
// stands for 21. New entries can go anywhere, as the lookup arrays are built from this table.
const Variant kVariants[] = {{wxTRANSLATE("None"), 0},      {wxTRANSLATE("Male 1"), 1},
                             {wxTRANSLATE("Male 2"), 2},    {wxTRANSLATE("Male 3"), 3},
                             {wxTRANSLATE("Male 4"), 4},    {wxTRANSLATE("Male 5"), 5},
                             {wxTRANSLATE("Male 6"), 6},    {wxTRANSLATE("Female 1"), 10},
                             {wxTRANSLATE("Female 2"), 11}, {wxTRANSLATE("Female 3"), 12},
                             {wxTRANSLATE("Female 4"), 13}, {wxTRANSLATE("Whisper"), 20},
                             {wxTRANSLATE("Croak"), 21}};

// One row of speed, volume or pitch: label, stretch, spin control, "%".
wxSpinCtrl* AddPercentRow(wxWindow* parent, wxSizer* grid, const wxString& label, int id, int minimum,
                          const wxString& help, bool tips)
{
    // The whole row is one cell of the grid, so label, control and percent sign stay together.
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    grid->Add(row, 0, wxEXPAND | wxALIGN_CENTER_VERTICAL);
    row->Add(new wxStaticText(parent, wxID_STATIC, label), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    // This stretching space takes the spare width and pushes the spin control to the right, which
    // lines up the controls of one column whatever the length of their labels.
    row->Add(5, 5, 1, wxALIGN_CENTER_VERTICAL);
    // The control keeps its value between minimum and 100 and starts at 50, until the validator
    // set by CreateControls puts in the stored value.
    auto* spin = new wxSpinCtrl(parent, id, wxT("50"), wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS, minimum,
                                100, 50);
    // GTK puts both arrows beside the number: 70 pixels would cut them off.
    spin->SetMinSize(wxSize(std::max(70, spin->GetSizeFromTextSize(spin->GetTextExtent(wxT("100"))).x), -1));
    ebSetHelpAndToolTip(spin, help, tips);
    row->Add(spin, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    row->Add(new wxStaticText(parent, wxID_STATIC, _("%")), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT | wxTOP | wxBOTTOM,
             2);
    row->Add(20, 5, 0, wxALIGN_CENTER_VERTICAL);
    return spin;
}

// A label above a growing field with its Browse button.
wxTextCtrl* AddPathRow(wxWindow* parent, wxSizer* box, const wxString& label, int fieldId, int buttonId,
                       const wxString& fieldHelp, const wxString& buttonHelp, bool tips)
{
    // The label is created just before its field, and the button just after it, so that the tab
    // order follows the layout.
    box->Add(new wxStaticText(parent, wxID_STATIC, label), 0, wxLEFT | wxRIGHT | wxTOP, 5);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    box->Add(row, 0, wxEXPAND | wxALL, 5);
    auto* field = new wxTextCtrl(parent, fieldId, wxEmptyString);
    ebSetHelpAndToolTip(field, fieldHelp, tips);
    row->Add(field, 1, wxALIGN_CENTER_VERTICAL | wxLEFT | wxTOP | wxBOTTOM, 5);
    auto* button = new wxButton(parent, buttonId, _("Browse"));
    ebSetHelpAndToolTip(button, buttonHelp, tips);
    row->Add(button, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    return field;
}

} // namespace

ebApplicationSettingsSpeechPage::ebApplicationSettingsSpeechPage(ebPreferencesHost& preferences, ebSpeechHost& speech,
                                                                 wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                                                 const wxSize& size, long style)
    : m_preferences(preferences), m_speech(speech)
{
    // Init clears the pointers before Create fills them. Both hosts are already set by the
    // initializer list, which CreateControls depends on.
    Init();
    Create(parent, id, pos, size, style);
}

void ebApplicationSettingsSpeechPage::Init()
{
    m_espeakProgramCtrl = nullptr;
    m_voicesFolderCtrl = nullptr;
    m_voiceCtrl = nullptr;
    m_variantCtrl = nullptr;
    m_speedCtrl = nullptr;
    m_volumeCtrl = nullptr;
    m_pitchCtrl = nullptr;
    m_testTextCtrl = nullptr;
}

ebSettings& ebApplicationSettingsSpeechPage::Settings()
{
    return m_preferences.GetSettings();
}

bool ebApplicationSettingsSpeechPage::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                             const wxSize& size, long style)
{
    // Creates the window of the default-constructed panel. It must exist before CreateControls
    // uses it as the parent of the controls.
    wxPanel::Create(parent, id, pos, size, style, wxT("panel"));
    CreateControls();
    if (GetSizer())
        GetSizer()->Fit(this);
    return true;
}

// Builds the layout, then attaches the validators, then fills the variant arrays and, if possible,
// the voice list. Called once, from Create.
void ebApplicationSettingsSpeechPage::CreateControls()
{
    ebSettings& settings = Settings();
    const bool tips = ShowToolTips();
    auto* box = ebCreateSettingsPageColumn(this, _("Text to speech settings"),
                                           _("Configure eSpeak here, for creating audio files from ebooks."));
    box->Add(new wxHyperlinkCtrl(this, ID_SPEECHPAGE_LINK, _("Get eSpeak"), ebLINK_ESPEAK), 0,
             wxLEFT | wxRIGHT | wxBOTTOM, 5);
    box->Add(5, 5, 0, wxALIGN_CENTER_HORIZONTAL);

    m_espeakProgramCtrl = AddPathRow(this, box, _("eSpeak &program location:"), ID_SPEECHPAGE_PROGRAM,
                                     ID_SPEECHPAGE_BROWSE_PROGRAM, _("The full executable path for eSpeak."),
                                     _("Click to browse for the eSpeak executable."), tips);
    box->Add(5, 5, 0, wxALIGN_CENTER_HORIZONTAL);
    m_voicesFolderCtrl =
        AddPathRow(this, box, _("eSpeak voices &folder:"), ID_SPEECHPAGE_VOICES_FOLDER, ID_SPEECHPAGE_BROWSE_VOICES,
                   _("The eSpeak voices folder, so Pimbrel can enumerate available voices."),
                   _("Click to browse for the eSpeak voices folder."), tips);
    box->Add(5, 5, 0, wxALIGN_CENTER_HORIZONTAL);
    box->Add(5, 5, 0, wxALIGN_CENTER_HORIZONTAL);

    // Two columns with as many rows as needed, filled from left to right: voice and variant, then
    // speed and volume, then pitch alone. Both columns grow equally with the page.
    auto* grid = new wxFlexGridSizer(0, 2, 0, 0);
    grid->AddGrowableCol(0);
    grid->AddGrowableCol(1);
    box->Add(grid, 0, wxEXPAND | wxALL, 5);

    auto* voiceColumn = new wxBoxSizer(wxVERTICAL);
    grid->Add(voiceColumn, 0, wxEXPAND | wxALL, 5);
    voiceColumn->Add(new wxStaticText(this, wxID_STATIC, _("eSpeak &voice:")), 0, wxLEFT | wxRIGHT | wxTOP, 5);
    // Not read-only, so a voice can be typed even when the list is empty because no voices folder
    // is known.
    m_voiceCtrl = new wxComboBox(this, ID_SPEECHPAGE_VOICE, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0,
                                 nullptr, wxCB_DROPDOWN);
    ebSetHelpAndToolTip(m_voiceCtrl, _("The eSpeak voice to use, such as en or en-rp."), tips);
    voiceColumn->Add(m_voiceCtrl, 0, wxEXPAND | wxALL, 5);

    auto* variantColumn = new wxBoxSizer(wxVERTICAL);
    grid->Add(variantColumn, 0, wxEXPAND | wxALL, 5);
    variantColumn->Add(new wxStaticText(this, wxID_STATIC, _("Voice variant:")), 0, wxLEFT | wxRIGHT | wxTOP, 5);
    // Added in table order and shown unsorted, so that a list position is also an index into
    // kVariants. The arrays filled at the end of this method rely on it.
    wxArrayString variants;
    for (const Variant& variant : kVariants)
        variants.Add(wxGetTranslation(variant.label));
    m_variantCtrl = new wxComboBox(this, ID_SPEECHPAGE_VARIANT, variants[0], wxDefaultPosition, wxDefaultSize,
                                   variants, wxCB_DROPDOWN | wxCB_READONLY);
    m_variantCtrl->SetSelection(0);
    ebSetHelpAndToolTip(m_variantCtrl, _("The voice variant."), tips);
    variantColumn->Add(m_variantCtrl, 0, wxEXPAND | wxALL, 5);

    m_speedCtrl = AddPercentRow(this, grid, _("&Speed:"), ID_SPEECHPAGE_SPEED, 0, _("The voice speed."), tips);
    m_volumeCtrl = AddPercentRow(this, grid, _("V&olume:"), ID_SPEECHPAGE_VOLUME, 0, _("The voice volume."), tips);
    // Pitch is the one row whose range starts at -1 rather than 0.
    m_pitchCtrl = AddPercentRow(this, grid, _("&Pitch:"), ID_SPEECHPAGE_PITCH, -1, _("The voice pitch."), tips);

    box->Add(new wxStaticText(this, wxID_STATIC, _("Test &text:")), 0, wxLEFT | wxRIGHT | wxTOP, 5);
    auto* testRow = new wxBoxSizer(wxHORIZONTAL);
    box->Add(testRow, 0, wxEXPAND | wxALL, 5);
    auto* testColumn = new wxBoxSizer(wxVERTICAL);
    testRow->Add(testColumn, 1, wxEXPAND | wxALL, 5);
    m_testTextCtrl = new wxTextCtrl(this, ID_SPEECHPAGE_TEST_TEXT, wxEmptyString, wxDefaultPosition, wxSize(-1, 50),
                                    wxTE_MULTILINE);
    ebSetHelpAndToolTip(m_testTextCtrl, _("Type test text here."), tips);
    testColumn->Add(m_testTextCtrl, 1, wxEXPAND | wxALL, 5);
    auto* buttons = new wxBoxSizer(wxVERTICAL);
    testRow->Add(buttons, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    auto* test = new wxButton(this, ID_SPEECHPAGE_TEST, _("Test Te&xt to Speech"));
    ebSetHelpAndToolTip(test, _("Click to test eSpeak."), tips);
    buttons->Add(test, 0, wxEXPAND | wxALL, 5);
    auto* pronunciations = new wxButton(this, ID_SPEECHPAGE_PRONUNCIATIONS, _("Edit &Custom Pronunciations"));
    ebSetHelpAndToolTip(pronunciations, _("Click to define replacements for difficult words."), tips);
    buttons->Add(pronunciations, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 5);
    auto* reset = new wxButton(this, ID_SPEECHPAGE_RESET, _("&Reset Speech Settings"));
    ebSetHelpAndToolTip(reset, _("Click to reset eSpeak settings to the defaults."), tips);
    buttons->Add(reset, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 5);

    // The validators keep the addresses of the settings, which must therefore stay in place while
    // the page is used. Nothing is copied until a transfer runs. The variant list is left out
    // because its position is not the number to be stored.
    m_espeakProgramCtrl->SetValidator(pnExcerptValidator(&settings.m_speechCommandLocation));
    m_voicesFolderCtrl->SetValidator(pnExcerptValidator(&settings.m_speechDataLocation));
    m_voiceCtrl->SetValidator(pnExcerptValidator(&settings.m_speechVoice));
    m_speedCtrl->SetValidator(wxGenericValidator(&settings.m_speechSpeed));
    m_volumeCtrl->SetValidator(wxGenericValidator(&settings.m_speechVolume));
    m_pitchCtrl->SetValidator(wxGenericValidator(&settings.m_speechPitch));
    m_testTextCtrl->SetValidator(wxGenericValidator(&settings.m_speechTestText));

    // Entries at the same index belong together: the eSpeak number in one array, the list position
    // in the other. Searching one and reading the other converts in either direction.
    for (size_t i = 0; i < WXSIZEOF(kVariants); ++i) {
        m_variantNumbers.Add(kVariants[i].number);
        m_variantPositions.Add(static_cast<int>(i));
    }

    // The voice field is still empty here and gets its text with the first TransferDataToWindow,
    // so there is no text to keep.
    if (IsVoicesFolder(settings.m_speechDataLocation))
        FillVoices(settings.m_speechDataLocation, false);
}

// Tests the name only, not whether the folder exists: "/usr/share/espeak-data/voices" passes,
// "/usr/share/espeak-data" does not. The comparison is case-sensitive.
bool ebApplicationSettingsSpeechPage::IsVoicesFolder(const wxString& folder)
{
    if (folder.empty())
        return false;
    // The text after the last separator: empty for a path ending in one.
    return folder.AfterLast(wxT('/')) == wxT("voices");
}

// Tries a place relative to the program first and asks the program itself only when that folder
// does not exist. Gives an empty string when neither leads to an existing folder.
wxString ebApplicationSettingsSpeechPage::FindVoicesFolder(const wxString& program)
{
    // The empty file name makes "voices" part of the directory, so GetPath keeps it. For
    // "/usr/bin/espeak" the path is "/usr/bin/../espeak-data/voices", which Normalize turns into
    // "/usr/espeak-data/voices".
    wxFileName candidate(wxFileName(program).GetPath() + wxT("/../espeak-data/voices"), wxEmptyString);
    candidate.Normalize(wxPATH_NORM_ENV_VARS | wxPATH_NORM_DOTS | wxPATH_NORM_TILDE | wxPATH_NORM_ABSOLUTE
                        | wxPATH_NORM_LONG | wxPATH_NORM_SHORTCUT);
    wxString folder = candidate.GetPath();
    if (wxDirExists(folder))
        return folder;
    // eSpeak NG names its data folder on its "Data at:" line.
    folder = wxEspeak::GetVoicesFolder(program);
    if (!folder.empty() && wxDirExists(folder))
        return folder;
    return wxString();
}

wxString ebApplicationSettingsSpeechPage::GetProgramWildcard()
{
    return wxT("*");
}

// Shared with the MP3 page, which uses it to pick the LAME program. Gives the chosen path, or an
// empty string when the dialog is cancelled, which callers take as "change nothing".
wxString ebApplicationSettingsSpeechPage::ChooseProgram(wxWindow* parent, const wxString& current)
{
    wxString folder, name;
    // Splits the current path into the folder the dialog opens in and the name it proposes.
    pnFileChooserStart(current, wxString(), folder, name);
    wxFileDialog dialog(parent, _("Choose a command"), folder, name, GetProgramWildcard(), wxFD_OPEN);
    return dialog.ShowModal() == wxID_OK ? dialog.GetPath() : wxString();
}

// Replaces the entries of the voice list with the voices found in the folder. With keepText the
// voice in the field survives the refill; without it the field is left empty for a later transfer
// to fill.
void ebApplicationSettingsSpeechPage::FillVoices(const wxString& folder, bool keepText)
{
    // The text, and whether it is an excerpt, must be read before Clear, which empties the text
    // field of the combo box along with its list.
    const wxString text = m_voiceCtrl->GetValue();
    // A voice shown in part is shown so again, and kept whole.
    const bool part = pnExcerptedField::IsExcerpt(m_voiceCtrl);
    const wxString whole = pnExcerptedField::WholeText(m_voiceCtrl);
    m_voiceCtrl->Clear();
    m_voiceCtrl->Append(wxEspeak::GetAvailableVoices(folder));
    if (!keepText)
        return;
    if (part)
        pnExcerptedField::Show(m_voiceCtrl, whole);
    else
        m_voiceCtrl->SetValue(text);
}

bool ebApplicationSettingsSpeechPage::TransferDataToWindow()
{
    wxPanel::TransferDataToWindow();
    // Finds the stored number and selects the position at the same index: 11 is at index 8, which
    // is "Female 2". A number that is not in the table leaves the selection unchanged.
    const int found = m_variantNumbers.Index(Settings().m_speechVoiceVariant);
    if (found != wxNOT_FOUND)
        m_variantCtrl->SetSelection(m_variantPositions[size_t(found)]);
    return true;
}

// Stores the page in the settings and brings the speech object into line with them. The button
// handlers also call it, so the settings can change while the dialog is still open.
bool ebApplicationSettingsSpeechPage::TransferDataFromWindow()
{
    wxPanel::TransferDataFromWindow();
    ebSettings& settings = Settings();
    // The reverse lookup, from position to number: position 7 stores 10. With nothing selected,
    // the stored variant is kept.
    const int selection = m_variantCtrl->GetSelection();
    if (selection != wxNOT_FOUND) {
        const int found = m_variantPositions.Index(selection);
        if (found != wxNOT_FOUND)
            settings.m_speechVoiceVariant = m_variantNumbers[size_t(found)];
    }
    // Comes last, since it reads the settings that the validators and the variant lookup have just
    // written.
    ApplySettings(settings, m_speech.GetSpeech());
    return true;
}

// Works on its arguments alone, without touching the controls. Program, voice and variant are
// copied as they are, while speed, volume and pitch are percentages in the settings and go through
// the wxEspeak conversions first.
void ebApplicationSettingsSpeechPage::ApplySettings(const ebSettings& settings, wxEspeak& speech)
{
    speech.m_program = settings.m_speechCommandLocation;
    speech.m_voice = settings.m_speechVoice;
    speech.m_variant = settings.m_speechVoiceVariant;
    speech.m_speed = wxEspeak::GetSpeedFromPercent(settings.m_speechSpeed);
    speech.m_amplitude = wxEspeak::GetVolumeFromPercent(settings.m_speechVolume);
    speech.m_pitch = wxEspeak::GetPitchFromPercent(settings.m_speechPitch);
}

void ebApplicationSettingsSpeechPage::OnApplicationPreferencesBrowseEspeakProgramLocationClick(wxCommandEvent&)
{
    // The chooser needs the whole path, as the field may hold only an excerpt of it.
    const wxString program =
        ChooseProgram(wxGetTopLevelParent(this), pnExcerptedField::WholeText(m_espeakProgramCtrl));
    if (program.empty())
        return;
    pnExcerptedField::Replace(m_espeakProgramCtrl, program);
    // A voices folder that is already entered is respected. Only an empty field is filled from the
    // location of the new program.
    if (!pnExcerptedField::WholeText(m_voicesFolderCtrl).empty())
        return;
    const wxString voices = FindVoicesFolder(program);
    if (!voices.empty()) {
        pnExcerptedField::Replace(m_voicesFolderCtrl, voices);
        // Keeps the voice in the field, which may have been typed and not yet stored.
        FillVoices(voices, true);
    }
}

void ebApplicationSettingsSpeechPage::OnApplicationPreferencesBrowseEspeakDataFolderClick(wxCommandEvent&)
{
    wxDirDialog dialog(wxGetTopLevelParent(this), _("Select the eSpeak voices folder"),
                       pnChooserStart(pnExcerptedField::WholeText(m_voicesFolderCtrl), wxString()),
                       wxDD_DEFAULT_STYLE);
    if (dialog.ShowModal() != wxID_OK)
        return;
    const wxString folder = dialog.GetPath();
    // The chosen folder goes into the field whatever its name, but the voice list is refilled only
    // for a folder named "voices". Otherwise the list keeps its former entries.
    pnExcerptedField::Replace(m_voicesFolderCtrl, folder);
    if (IsVoicesFolder(folder))
        FillVoices(folder, true);
}

void ebApplicationSettingsSpeechPage::OnApplicationPreferencesTestSpeechClick(wxCommandEvent&)
{
    // Brings the settings and the speech object up to date first, so that the test is spoken with
    // the values on the page, not those last stored.
    TransferDataFromWindow();
    m_speech.GetSpeech().Speak(m_testTextCtrl->GetValue(), 0);
}

void ebApplicationSettingsSpeechPage::OnApplicationPreferencesEditPronunciationsClick(wxCommandEvent&)
{
    TransferDataFromWindow();
    // The dialog gets a pointer to the speech host's own table, not a copy made here.
    ebCustomPronunciationDialog dialog(m_speech, &m_speech.GetPronunciationTable(), wxGetTopLevelParent(this),
                                       ID_CUSTOMPRONUNCIATIONDIALOG, _("Custom Pronunciations"), wxDefaultPosition,
                                       wxSize(400, 300), ebPRONUNCIATION_DIALOG_STYLE);
    dialog.ShowModal();
    // Saves once the dialog has closed, whichever way it was closed, as the result of ShowModal is
    // not consulted.
    m_speech.SavePronunciationTable();
}

void ebApplicationSettingsSpeechPage::OnApplicationPreferencesResetSpeechSettingsClick(wxCommandEvent&)
{
    // Stores the page first because the transfer at the end rewrites every bound control from the
    // settings. Without this step, program and folder paths entered but not yet stored would be
    // lost, although the reset is not meant to touch them.
    TransferDataFromWindow();
    ebSettings& settings = Settings();
    settings.m_speechVoice = wxT("en-rp");
    settings.m_speechTestText = wxT("Testing the text to speech settings.");
    settings.m_speechVoiceVariant = 0;
    // Speed, volume and pitch are percentages, as the spin controls show them. ApplySettings
    // converts them later.
    settings.m_speechSpeed = 30;
    settings.m_speechVolume = 50;
    settings.m_speechPitch = 50;
    // The word gap has no control on this page, so it is reset in the settings only.
    settings.m_speechWordGap = -1;
    // Shows the new values. The speech object receives them with the next TransferDataFromWindow,
    // such as the one the test button starts with.
    TransferDataToWindow();
}

// CreateControls asks once and hands the answer to each help text it sets.
bool ebApplicationSettingsSpeechPage::ShowToolTips()
{
    return gvToolTipsShown();
}
