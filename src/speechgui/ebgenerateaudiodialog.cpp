// The generate-audio dialog.
#include "speechgui/ebgenerateaudiodialog.h"

#include "foundation/pntextutilities.h"
#include "preferences/ebapplicationpreferencesdialog.h"
#include "preferences/ebpreferenceshost.h"
#include "speechgui/ebspeechhost.h"
#include "widgets/gvhelpers.h"
#include "widgets/pnwindowvariant.h"
#include "widgets/wxuicustomization.h"

#include <wx/button.h>
#include <wx/checklst.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

// Turns a list of titles into a list of ticks with the same length and order. Construction runs
// through Create to CreateControls, which adds one ticked row for each title; OK reads the rows
// back into m_selections, to be matched with the titles by index. The dialog makes no audio itself
// and only collects the choice. Opening the preferences from here touches neither the titles nor
// the ticks.
wxIMPLEMENT_CLASS(ebGenerateAudioDialog, wxScrollingDialog);

wxBEGIN_EVENT_TABLE(ebGenerateAudioDialog, wxScrollingDialog)
    EVT_BUTTON(ID_GENERATEAUDIO_SETTINGS, ebGenerateAudioDialog::OnGenerateAudioSettingsClick)
    EVT_BUTTON(wxID_OK, ebGenerateAudioDialog::OnOkClick)
    EVT_BUTTON(wxID_HELP, ebGenerateAudioDialog::OnHelpClick)
wxEND_EVENT_TABLE()

ebGenerateAudioDialog::ebGenerateAudioDialog(ebPreferencesHost& preferences, ebPreferencesPageProvider* pages,
                                             const wxArrayString& titles, wxWindow* parent, wxWindowID id,
                                             const wxString& caption, const wxPoint& pos, const wxSize& size,
                                             long style)
    : m_preferences(preferences), m_pages(pages)
{
    // Must run before Create, which sets the list pointer that Init nulls.
    Init();
    Create(titles, parent, id, caption, pos, size, style);
}

void ebGenerateAudioDialog::Init()
{
    m_fileList = nullptr;
}

bool ebGenerateAudioDialog::Create(const wxArrayString& titles, wxWindow* parent, wxWindowID id,
                                   const wxString& caption, const wxPoint& pos, const wxSize& size, long style)
{
    // Copied before CreateControls, which fills the list from the member.
    m_titles = titles;
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    wxScrollingDialog::Create(parent, id, caption, pos, size, style);
    CreateControls();
    // SetSizeHints fits the window to its controls and makes that its smallest size, so the size
    // passed in gives way to the layout.
    if (GetSizer())
        GetSizer()->SetSizeHints(this);
    Centre();
    return true;
}

void ebGenerateAudioDialog::CreateControls()
{
    pnApplyWindowVariant(this);
    const bool tips = ShowToolTips();
    auto* outer = new wxBoxSizer(wxVERTICAL);
    SetSizer(outer);
    auto* box = new wxBoxSizer(wxVERTICAL);
    outer->Add(box, 1, wxEXPAND | wxALL, 5);

    auto* intro = new wxStaticText(
        this, wxID_STATIC,
        _("Generate WAV or MP3 audio files for your book using eSpeak. When you press OK, the files will be "
          "generated in the background and will eventually appear in the 'audiofiles' folder under your project "
          "folder."));
    // Breaks the paragraph into lines of at most 350 pixels. Unwrapped, it would ask for one very
    // long line and the sizer would make the window that wide.
    intro->Wrap(350);
    box->Add(intro, 0, wxALL, 5);
    box->Add(5, 5, 0, wxALIGN_CENTER_HORIZONTAL);
    box->Add(new wxStaticText(this, wxID_STATIC, _("&Files to include:")), 0, wxLEFT | wxRIGHT | wxTOP, 5);
    // The rows are not sorted, because the ticks are matched with the titles by position alone.
    m_fileList = new wxCheckListBox(this, ID_GENERATEAUDIO_FILES, wxDefaultPosition, wxSize(-1, 180), 0, nullptr,
                                    wxLB_SINGLE);
    ebSetHelpAndToolTip(m_fileList, _("Clear files you don't want to be converted."), tips);
    box->Add(m_fileList, 1, wxEXPAND | wxALL, 5);

    auto* settingsRow = new wxBoxSizer(wxHORIZONTAL);
    box->Add(settingsRow, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    auto* settings = new wxButton(this, ID_GENERATEAUDIO_SETTINGS, _("Speech and MP3 Settings..."));
    ebSetHelpAndToolTip(settings, _("Click to edit the relevant settings."), tips);
    settingsRow->Add(settings, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    auto* buttons = new wxStdDialogButtonSizer;
    box->Add(buttons, 0, wxEXPAND | wxALL, 5);
    auto* ok = new wxButton(this, wxID_OK, _("OK"));
    ok->SetDefault();
    ebSetHelpAndToolTip(ok, _("Click to start generating audio files."), tips);
    buttons->AddButton(ok);
    // Cancel has no entry in the event table, so the base dialog closes the window and
    // m_selections stays empty.
    auto* cancel = new wxButton(this, wxID_CANCEL, _("Cancel"));
    ebSetHelpAndToolTip(cancel, _("Click to cancel this operation."), tips);
    buttons->AddButton(cancel);
    auto* help = new wxButton(this, wxID_HELP, _("&Help"));
    ebSetHelpAndToolTip(help, _("Get help on this dialog."), tips);
    buttons->AddButton(help);
    buttons->Realize();

    // Only the row text is shortened; m_titles keeps the full titles. Two long titles that look
    // alike in the list are still told apart by their row. Append gives back the new row's index,
    // which is then ticked.
    for (const wxString& title : m_titles) {
        // A line shows no more of a chapter's title than the list is wide.
        const int item = m_fileList->Append(pnExcerpt(title, pnSHOWN_LINE_LENGTH));
        m_fileList->Check(unsigned(item), true);
    }
}

void ebGenerateAudioDialog::OnOkClick(wxCommandEvent&)
{
    TransferDataFromWindow();
    // Starts from empty so that the array has exactly one entry for each row: three rows with the
    // middle one cleared give 1, 0, 1.
    m_selections.Clear();
    for (unsigned int i = 0; i < m_fileList->GetCount(); ++i)
        m_selections.Add(m_fileList->IsChecked(i) ? 1 : 0);
    // The event is not skipped, so the base dialog's own OK handling does not run and the dialog
    // has to be ended here. EndModal requires that it was shown with ShowModal.
    EndModal(wxID_OK);
}

void ebGenerateAudioDialog::OnGenerateAudioSettingsClick(wxCommandEvent&)
{
    // The preferences open as a second modal dialog over this one, which stays open with its ticks
    // unchanged.
    ebApplicationPreferencesDialog dialog(m_preferences, m_pages, this, ID_APPLICATIONPREFERENCESDIALOG,
                                          _("Preferences"), wxDefaultPosition, wxSize(400, 300),
                                          ebPREFERENCES_DIALOG_STYLE);
    // Chosen before ShowModal, which returns only when the preferences close. The page is named by
    // its translated title, not by a number.
    dialog.SetSelection(_("Speech"));
    dialog.ShowModal();
}

void ebGenerateAudioDialog::OnHelpClick(wxCommandEvent&)
{
    wxUICustomization::ShowHelpTopic(ebHELP_GENERATE_AUDIO, this);
}

bool ebGenerateAudioDialog::ShowToolTips()
{
    return gvToolTipsShown();
}
