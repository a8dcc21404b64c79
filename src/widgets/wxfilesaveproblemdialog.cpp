// The dialog shown after a file could not be written.
#include "widgets/wxfilesaveproblemdialog.h"

#include "foundation/pntextutilities.h"
#include "foundation/quenlarkfileutilities.h"
#include "widgets/pnentryguard.h"
#include "widgets/pnmessagedialog.h"
#include "widgets/pnwindowvariant.h"

#include <wx/button.h>
#include <wx/filedlg.h>
#include <wx/msgdlg.h>
#include <wx/radiobut.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valgen.h>

// Asks the user what to do after a failed write and keeps the answer in a group of radio buttons,
// which the caller reads once the dialog has closed. Creation stores the texts, builds the
// controls from them and fits the window; a reason for the failure can be added afterwards, which
// lays the dialog out again. Pressing OK copies the typed path from its field into the member
// string and refuses to close while a different location is chosen without one. The close box and
// Escape share one way out, which first selects Cancel, so the selected option and the modal
// result agree.
wxIMPLEMENT_DYNAMIC_CLASS(wxFileSaveProblemDialog, wxScrollingDialog);

wxBEGIN_EVENT_TABLE(wxFileSaveProblemDialog, wxScrollingDialog)
    EVT_UPDATE_UI(ID_SAVEPROBLEM_NEWFILENAME, wxFileSaveProblemDialog::OnSaveproblemNewfilenameUpdate)
    EVT_BUTTON(ID_SAVEPROBLEM_BROWSE, wxFileSaveProblemDialog::OnSaveproblemBrowseClick)
    EVT_UPDATE_UI(ID_SAVEPROBLEM_BROWSE, wxFileSaveProblemDialog::OnSaveproblemBrowseUpdate)
    EVT_BUTTON(wxID_OK, wxFileSaveProblemDialog::OnOkClick)
    EVT_CLOSE(wxFileSaveProblemDialog::OnCloseWindow)
    EVT_CHAR_HOOK(wxFileSaveProblemDialog::OnCharHook)
wxEND_EVENT_TABLE()

wxFileSaveProblemDialog::wxFileSaveProblemDialog()
{
    // Leaves the object without a window: until Create runs, GetOption gives 0 and SetProblem only
    // stores its text.
    Init();
}

wxFileSaveProblemDialog::wxFileSaveProblemDialog(const wxString& title, const wxString& wildcard,
                                                 const wxString& filePath, wxWindow* parent,
                                                 wxWindowID id, const wxString& caption,
                                                 const wxPoint& pos, const wxSize& size, long style)
{
    // Init has to come first, since it would wipe the control pointers and texts that Create sets.
    Init();
    Create(title, wildcard, filePath, parent, id, caption, pos, size, style);
}

bool wxFileSaveProblemDialog::Create(const wxString& title, const wxString& wildcard,
                                     const wxString& filePath, wxWindow* parent, wxWindowID id,
                                     const wxString& caption, const wxPoint& pos,
                                     const wxSize& size, long style)
{
    // Stored before CreateControls, which reads the title and path to fill their controls.
    m_title = title;
    m_wildcard = wildcard;
    m_filePath = filePath;

    // SetExtraStyle replaces the whole set of extra styles, so the flag that stops command events
    // from travelling on to the parent window has to be named here too.
    SetExtraStyle(wxWS_EX_VALIDATE_RECURSIVELY | wxWS_EX_BLOCK_EVENTS);
    wxScrollingDialog::Create(parent, id, caption, pos, size, style);

    CreateControls();
    // Fits the window to its content and makes that the smallest size, so the requested size gives
    // way. Centring comes after it because it depends on the final size.
    if (GetSizer())
        GetSizer()->SetSizeHints(this);
    Centre(wxBOTH);
    return true;
}

void wxFileSaveProblemDialog::Init()
{
    // Null marks a control that does not exist yet; GetOption, SetProblem and
    // DisableAlternateLocation test for it.
    m_titleCtrl = nullptr;
    m_filePathCtrl = nullptr;
    m_tryAgainCtrl = nullptr;
    m_continueCtrl = nullptr;
    m_cancelCtrl = nullptr;
    m_newLocationCtrl = nullptr;
    m_newFileNameCtrl = nullptr;
    m_problemCtrl = nullptr;
    m_title.clear();
    m_wildcard.clear();
    m_filePath.clear();
    m_newFileName.clear();
    m_problem.clear();
}

void wxFileSaveProblemDialog::CreateControls()
{
    pnApplyWindowVariant(this);

    auto* outer = new wxBoxSizer(wxVERTICAL);
    SetSizer(outer);
    auto* inner = new wxBoxSizer(wxVERTICAL);
    outer->Add(inner, 1, wxGROW | wxALL, 5);

    m_titleCtrl = new wxStaticText(this, wxID_STATIC, wxEmptyString);
    const wxFont gui = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    m_titleCtrl->SetFont(wxFont(gui.GetPointSize(), gui.GetFamily(), gui.GetStyle(),
                                wxFONTWEIGHT_BOLD, false, wxEmptyString));
    inner->Add(m_titleCtrl, 0, wxALIGN_LEFT | wxALL, 5);

    inner->Add(new wxStaticText(this, wxID_STATIC,
                                _("Sorry, there was a problem writing to this file:")),
               0, wxALIGN_LEFT | wxALL, 5);

    // The width given here becomes the field's minimum width, which SetProblem reads back as its
    // wrapping width. Read-only text can still be selected and copied.
    m_filePathCtrl = new wxTextCtrl(this, ID_SAVEPROBLEM_FILENAME, wxEmptyString,
                                    wxDefaultPosition, wxSize(350, -1), wxTE_READONLY);
    inner->Add(m_filePathCtrl, 0, wxGROW | wxALL, 5);

    m_problemCtrl = new wxStaticText(this, wxID_STATIC, wxEmptyString);
    inner->Add(m_problemCtrl, 0, wxALIGN_LEFT | wxALL, 5);
    // A hidden item takes no room in the sizer, so without a reason there is no gap here.
    m_problemCtrl->Hide();

    inner->Add(5, 5, 0, wxALIGN_CENTER_HORIZONTAL, 5);

    auto* explanation = new wxStaticText(
        this, wxID_STATIC,
        _("This might be because the file is read-only, the disk is full, or the disk has "
          "been removed. Please select an option from the choices below, and then press OK."));
    explanation->Wrap(350);
    inner->Add(explanation, 0, wxALIGN_LEFT | wxALL, 5);

    inner->Add(5, 5, 0, wxALIGN_CENTER_HORIZONTAL, 5);

    // Two columns; the rows grow with the items (four rows of option and text).
    auto* grid = new wxFlexGridSizer(0, 2, 0, 0);
    inner->Add(grid, 0, wxGROW | wxALL, 5);
    const int itemFlags = wxALIGN_LEFT | wxALIGN_CENTER_VERTICAL | wxALL;

    // wxRB_GROUP starts the group, and the three radio buttons created after it without that style
    // join it. Selecting one therefore clears the others; a further radio button meant to be
    // independent would need its own group.
    m_tryAgainCtrl = new wxRadioButton(this, ID_SAVEPROBLEM_TRYAGAIN, _("Try again"),
                                       wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    m_tryAgainCtrl->SetValue(true);
    grid->Add(m_tryAgainCtrl, 0, itemFlags, 5);
    grid->Add(new wxStaticText(this, wxID_STATIC, _("Try to write to this location again.")),
              0, itemFlags, 5);

    m_continueCtrl = new wxRadioButton(this, ID_SAVEPROBLEM_CONTINUE, _("Continue anyway"));
    m_continueCtrl->SetValue(false);
    grid->Add(m_continueCtrl, 0, itemFlags, 5);
    grid->Add(new wxStaticText(this, wxID_STATIC, _("Continue as if the file had been saved.")),
              0, itemFlags, 5);

    m_cancelCtrl = new wxRadioButton(this, ID_SAVEPROBLEM_CANCEL, _("Cancel"));
    m_cancelCtrl->SetValue(false);
    grid->Add(m_cancelCtrl, 0, itemFlags, 5);
    auto* cancelText = new wxStaticText(
        this, wxID_STATIC, _("Cancel the operation (this may prevent a close operation)."));
    // Wrapped narrower than the explanation above because this text shares its row with the option
    // column.
    cancelText->Wrap(200);
    grid->Add(cancelText, 0, itemFlags, 5);

    m_newLocationCtrl = new wxRadioButton(this, ID_SAVEPROBLEM_NEWLOCATION,
                                          _("Save to a different location"));
    m_newLocationCtrl->SetValue(false);
    grid->Add(m_newLocationCtrl, 0, itemFlags, 5);
    grid->Add(new wxStaticText(this, wxID_STATIC,
                               _("Choose a new location by clicking '...' below.")),
              0, itemFlags, 5);

    auto* row = new wxBoxSizer(wxHORIZONTAL);
    inner->Add(row, 0, wxGROW, 5);
    row->Add(5, 5, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_newFileNameCtrl = new wxTextCtrl(this, ID_SAVEPROBLEM_NEWFILENAME, wxEmptyString);
    row->Add(m_newFileNameCtrl, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    auto* browse = new wxButton(this, ID_SAVEPROBLEM_BROWSE, wxT("..."), wxDefaultPosition,
                                wxDefaultSize, wxBU_EXACTFIT);
    row->Add(browse, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT | wxTOP | wxBOTTOM, 5);

    inner->Add(5, 5, 0, wxALIGN_CENTER_HORIZONTAL, 5);

    auto* buttons = new wxStdDialogButtonSizer;
    inner->Add(buttons, 0, wxGROW | wxALL, 5);
    // OK is the only button, which is why Escape needs its own handling in OnCharHook. Realize
    // must follow the adding, as it arranges the buttons added so far.
    buttons->AddButton(new wxButton(this, wxID_OK, _("OK")));
    buttons->Realize();

    // Binds the field to m_newFileName both ways: a name set before the dialog is shown appears in
    // the field, and OnOkClick copies the field back.
    m_newFileNameCtrl->SetValidator(wxGenericValidator(&m_newFileName));
    m_titleCtrl->SetLabel(m_title);
    // A path too long to write is what may bring this up: it shows by its
    // excerpt, and nothing pasted for the new one is cut.
    m_filePathCtrl->SetValue(pnPathExcerpt(m_filePath));
    pnGuardEntry(m_newFileNameCtrl);
}

int wxFileSaveProblemDialog::GetOption() const
{
    // At most one button of the group is on, so the order of the tests does not affect the answer.
    // With "Continue anyway" selected the first test fails and the second returns 25803.
    if (m_tryAgainCtrl && m_tryAgainCtrl->GetValue())
        return ID_SAVEPROBLEM_TRYAGAIN;
    if (m_continueCtrl && m_continueCtrl->GetValue())
        return ID_SAVEPROBLEM_CONTINUE;
    if (m_cancelCtrl && m_cancelCtrl->GetValue())
        return ID_SAVEPROBLEM_CANCEL;
    if (m_newLocationCtrl && m_newLocationCtrl->GetValue())
        return ID_SAVEPROBLEM_NEWLOCATION;
    return 0;
}

void wxFileSaveProblemDialog::SetProblem(const wxString& problem)
{
    m_problem = problem;
    if (!m_problemCtrl)
        return;
    // As wide as the path field: a path in the text (which may run long and
    // has no blanks to break at) is broken after one of its slashes.
    const int width = m_filePathCtrl ? m_filePathCtrl->GetMinSize().x : 350;
    // SetLabelText shows an ampersand as it stands, where SetLabel would take it for a shortcut
    // mark; a folder named "R&D" keeps its "&".
    m_problemCtrl->SetLabelText(pnWrapMessageText(problem, m_problemCtrl->GetFont(), width));
    m_problemCtrl->Show(!problem.empty());
    // The new text changes the height needed, so the layout, the minimum size and the position are
    // all worked out again.
    if (GetSizer()) {
        Layout();
        GetSizer()->SetSizeHints(this);
        Centre(wxBOTH);
    }
}

void wxFileSaveProblemDialog::DisableAlternateLocation()
{
    // The update handlers follow this button's value, so while it is unselected the path field and
    // the browse button stay disabled as well.
    if (m_newLocationCtrl)
        m_newLocationCtrl->Enable(false);
}

void wxFileSaveProblemDialog::GetBrowseStart(const wxString& typed, const wxString& filePath,
                                             wxString* folder, wxString* name)
{
    // Collected in locals so that a caller may pass null for either result.
    wxString start, file;
    pnFileChooserStart(typed.empty() ? filePath : typed, wxString(), start, file);
    if (folder)
        *folder = start;
    if (name)
        *name = file;
}

bool wxFileSaveProblemDialog::ShowToolTips()
{
    return true;
}

wxBitmap wxFileSaveProblemDialog::GetBitmapResource(const wxString& /*name*/)
{
    return wxNullBitmap;
}

void wxFileSaveProblemDialog::OnSaveproblemNewfilenameUpdate(wxUpdateUIEvent& event)
{
    // The toolkit asks this repeatedly while idle, so the field follows the radio buttons without
    // a handler on any of them.
    event.Enable(m_newLocationCtrl && m_newLocationCtrl->GetValue());
}

void wxFileSaveProblemDialog::OnSaveproblemBrowseUpdate(wxUpdateUIEvent& event)
{
    event.Enable(m_newLocationCtrl && m_newLocationCtrl->GetValue());
}

void wxFileSaveProblemDialog::OnSaveproblemBrowseClick(wxCommandEvent& /*event*/)
{
    wxString folder, name;
    GetBrowseStart(m_newFileNameCtrl->GetValue(), m_filePath, &folder, &name);
    wxFileDialog dialog(this, _("New Location"), folder, name, m_wildcard,
                        wxFD_SAVE | wxFD_OVERWRITE_PROMPT, wxDefaultPosition, wxDefaultSize,
                        wxT("filedlg"));
    // Only the field changes here; m_newFileName follows when OK is pressed. Cancelling the file
    // dialog keeps what was typed.
    if (dialog.ShowModal() == wxID_OK)
        m_newFileNameCtrl->SetValue(dialog.GetPath());
}

void wxFileSaveProblemDialog::OnOkClick(wxCommandEvent& /*event*/)
{
    // Must precede the test below, which would otherwise see the name from before the user's
    // typing. The copy is made for every option, so a name can be present although another option
    // was chosen; GetOption decides whether it counts.
    TransferDataFromWindow();
    if (GetOption() == ID_SAVEPROBLEM_NEWLOCATION && m_newFileName.empty()) {
        wxMessageBox(_("Please specify an alternative location."), _("File Saving Problem"),
                     wxOK | wxICON_EXCLAMATION, this);
        // Leaves the dialog open with the selection kept, so the user can enter a path or choose
        // another option.
        return;
    }
    EndModal(wxID_OK);
}

void wxFileSaveProblemDialog::OnCharHook(wxKeyEvent& event)
{
    // Without a Cancel button the toolkit would take Escape as OK (and so as
    // the selected option); here it closes the window like the close box.
    if (event.GetKeyCode() == WXK_ESCAPE) {
        // Sends a close event, so Escape ends in OnCloseWindow and selects Cancel there.
        Close();
        return;
    }
    // Passes other keys on; without it typing would never reach the path field.
    event.Skip();
}

void wxFileSaveProblemDialog::OnCloseWindow(wxCloseEvent& /*event*/)
{
    // Closing the window is a refusal to go on, whatever option was selected:
    // the caller must not take it as a reason to retry or to carry on as if saved.
    m_cancelCtrl->SetValue(true);
    // Even if "Try again" was selected, GetOption now gives 25804. A dialog shown without a modal
    // loop is hidden, not destroyed, so its owner can still read the option.
    if (IsModal())
        EndModal(wxID_CANCEL);
    else
        Hide();
}
