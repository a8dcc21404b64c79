// The drive selection dialog of portable mode.
#include "app/wxdriveselectiondialog.h"

#include "foundation/quenlarkfileutilities.h"
#include "widgets/pnexcerptfield.h"
#include "widgets/pnwindowvariant.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/dirdlg.h>
#include <wx/msgdlg.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

wxIMPLEMENT_DYNAMIC_CLASS(wxDriveSelectionDialog, wxDialog);

// Cancel has no entry here, so wxDialog's own handling ends the dialog with wxID_CANCEL. The OK
// entry replaces the default handling, which is why OnOkClick transfers the data itself.
wxBEGIN_EVENT_TABLE(wxDriveSelectionDialog, wxDialog)
    EVT_BUTTON(ID_DRIVESELECTIONDIALOG_BROWSE, wxDriveSelectionDialog::OnDriveselectiondialogBrowseClick)
    EVT_BUTTON(ID_DRIVESELECTIONDIALOG_NOTREQUIRED, wxDriveSelectionDialog::OnDriveselectiondialogNotrequiredClick)
    EVT_UPDATE_UI(ID_DRIVESELECTIONDIALOG_NOTREQUIRED, wxDriveSelectionDialog::OnDriveselectiondialogNotrequiredUpdate)
    EVT_BUTTON(wxID_OK, wxDriveSelectionDialog::OnOkClick)
wxEND_EVENT_TABLE()

wxDriveSelectionDialog::wxDriveSelectionDialog()
{
    Init();
}

wxDriveSelectionDialog::wxDriveSelectionDialog(const wxString& drive, wxWindow* parent,
                                               wxWindowID id, const wxString& caption,
                                               const wxPoint& pos, const wxSize& size, long style)
{
    // Init must come before Create: it sets m_driveCtrl to null, and running it later would lose
    // the control that CreateControls stored.
    Init();
    Create(drive, parent, id, caption, pos, size, style);
}

// Returns false, with no controls built, when the toolkit cannot create the window. The drive
// passed in becomes the starting value of m_drive, which holds the user's choice after OK.
bool wxDriveSelectionDialog::Create(const wxString& drive, wxWindow* parent, wxWindowID id,
                                    const wxString& caption, const wxPoint& pos,
                                    const wxSize& size, long style)
{
    m_drive = drive;
    pnApplyWindowVariant(this);
    // The context-help style has an effect only if set before the window is created. SetExtraStyle
    // replaces the earlier flags, so event blocking, which dialogs have by default, is named
    // again.
    SetExtraStyle(wxWS_EX_VALIDATE_RECURSIVELY | wxWS_EX_BLOCK_EVENTS | wxDIALOG_EX_CONTEXTHELP);
    if (!wxDialog::Create(parent, id, caption, pos, size, style, wxT("dialog")))
        return false;
    CreateControls();
    // Needs the finished controls: it fits the dialog to its contents and makes that the minimum
    // size. Centring follows because it depends on the final size.
    if (GetSizer())
        GetSizer()->SetSizeHints(this);
    Centre(wxBOTH);
    return true;
}

void wxDriveSelectionDialog::Init()
{
    // OnDriveselectiondialogNotrequiredUpdate reads this flag to enable or disable the Not
    // Required button.
    m_notRequired = true;
    m_driveCtrl = nullptr;
}

void wxDriveSelectionDialog::CreateControls()
{
    wxBoxSizer* outer = new wxBoxSizer(wxVERTICAL);
    // The dialog owns the outer sizer, which in turn owns the sizers nested in it, so none is
    // deleted by hand.
    SetSizer(outer);
    wxBoxSizer* body = new wxBoxSizer(wxVERTICAL);
    outer->Add(body, 1, wxEXPAND | wxALL, 5);

    wxStaticText* heading = new wxStaticText(this, wxID_STATIC, _("Drive Selection"));
    const wxFont base = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    // Built from the parts of the system's GUI font, so that only the weight differs from the
    // other labels.
    heading->SetFont(wxFont(base.GetPointSize(), base.GetFamily(), base.GetStyle(),
                            wxFONTWEIGHT_BOLD, false, base.GetFaceName()));
    body->Add(heading, 0, wxALL, 5);

    wxStaticText* explanation = new wxStaticText(
        this, wxID_STATIC,
        _("This program needs to know what drive to use for your work and settings.") + wxT("\n\n")
            + _("If you no longer wish to use an external drive for these, press Not Required and "
                "you won't be prompted again."));
    // Without a wrap width the long sentences would stretch the dialog when it is fitted to its
    // contents.
    explanation->Wrap(400);
    body->Add(explanation, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    body->Add(5, 5, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    wxBoxSizer* driveRow = new wxBoxSizer(wxHORIZONTAL);
    body->Add(driveRow, 0, wxEXPAND, 0);
    driveRow->Add(new wxStaticText(this, wxID_STATIC, _("&Drive:")), 0,
                  wxALIGN_CENTER_VERTICAL | wxALL, 5);
    // Starts with no choices, since TransferDataToWindow fills in the drives. Without the
    // read-only style the user can also type a path that is not in the list.
    m_driveCtrl = new wxComboBox(this, ID_DRIVESELECTIONDIALOG_DRIVE, wxEmptyString,
                                 wxDefaultPosition, wxSize(140, -1), 0, nullptr, wxCB_DROPDOWN);
    m_driveCtrl->SetHelpText(_("The drive to use for settings and work."));
    if (ShowToolTips())
        m_driveCtrl->SetToolTip(_("The drive to use for settings and work."));
    driveRow->Add(m_driveCtrl, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    wxButton* browse = new wxButton(this, ID_DRIVESELECTIONDIALOG_BROWSE, _("&Browse..."));
    browse->SetHelpText(_("Click to browse for a drive."));
    if (ShowToolTips())
        browse->SetToolTip(_("Click to browse for a drive."));
    driveRow->Add(browse, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    body->Add(5, 5, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    wxBoxSizer* buttons = new wxBoxSizer(wxHORIZONTAL);
    body->Add(buttons, 0, wxALIGN_RIGHT, 0);
    wxButton* notRequired = new wxButton(this, ID_DRIVESELECTIONDIALOG_NOTREQUIRED, _("Not Required"));
    notRequired->SetHelpText(_("Click to restore normal working without an external drive."));
    if (ShowToolTips())
        notRequired->SetToolTip(_("Click to restore normal working without an external drive."));
    buttons->Add(notRequired, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    wxButton* cancel = new wxButton(this, wxID_CANCEL, _("Cancel"));
    cancel->SetHelpText(_("Click to quit the program."));
    if (ShowToolTips())
        cancel->SetToolTip(_("Click to quit the program."));
    buttons->Add(cancel, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    wxButton* ok = new wxButton(this, wxID_OK, _("OK"));
    // Makes Enter act as OK, and so run the drive check in OnOkClick.
    ok->SetDefault();
    ok->SetHelpText(_("Click to confirm your selection."));
    if (ShowToolTips())
        ok->SetToolTip(_("Click to confirm your selection."));
    buttons->Add(ok, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    // SetValidator keeps a clone, so the temporary may go. The validator is given the address of
    // m_drive, a member that lives as long as the dialog.
    m_driveCtrl->SetValidator(pnExcerptValidator(&m_drive));
}

// The toolkit calls this when the dialog is initialised, and OnOkClick calls it again after a
// rejected drive, so the list is read afresh each time.
bool wxDriveSelectionDialog::TransferDataToWindow()
{
    m_driveCtrl->Clear();
    wxArrayString paths, names;
    QuenlarkFileUtilities::GetAvailableDrives(paths, names, true);
    // An empty list has no item 0 to select, so the selection is made only when drives were found.
    if (!paths.empty()) {
        m_driveCtrl->Append(paths);
        m_driveCtrl->SetSelection(0);
    }
    // The base class runs the validators, so it comes after the list is filled; refilling
    // afterwards would disturb what they put into the field.
    return wxDialog::TransferDataToWindow();
}

void wxDriveSelectionDialog::OnDriveselectiondialogBrowseClick(wxCommandEvent& WXUNUSED(event))
{
    // The chooser is given the field's present text to work out where it starts. The chosen folder
    // goes only into the field; m_drive follows when OK is pressed.
    wxDirDialog dialog(this, _("Drive Path"), pnChooserStart(pnExcerptedField::WholeText(m_driveCtrl), wxString()),
                       wxDD_DEFAULT_STYLE | wxDD_DIR_MUST_EXIST);
    if (dialog.ShowModal() == wxID_OK)
        pnExcerptedField::Replace(m_driveCtrl, dialog.GetPath());
}

void wxDriveSelectionDialog::OnDriveselectiondialogNotrequiredClick(wxCommandEvent& WXUNUSED(event))
{
    // Ending with the button's own identifier lets the caller tell this answer from OK and Cancel.
    // The field is not read, so m_drive keeps its value.
    EndModal(ID_DRIVESELECTIONDIALOG_NOTREQUIRED);
}

void wxDriveSelectionDialog::OnDriveselectiondialogNotrequiredUpdate(wxUpdateUIEvent& event)
{
    event.Enable(m_notRequired);
}

void wxDriveSelectionDialog::OnOkClick(wxCommandEvent& WXUNUSED(event))
{
    // Brings the field's text into m_drive, which the test below relies on.
    TransferDataFromWindow();
    // An empty entry is refused without asking the file utilities. Only a drive that exists ends
    // the dialog with OK.
    if (!m_drive.empty() && QuenlarkFileUtilities::DriveExists(m_drive)) {
        EndModal(wxID_OK);
        return;
    }
    wxMessageBox(_("Sorry, this drive does not exist. Perhaps you forgot to plug it in."),
                 _("Drive Selection"), wxOK | wxICON_INFORMATION, this);
    // The dialog stays open, and reading the drives again lets one that was plugged in while the
    // message was showing appear in the list.
    TransferDataToWindow();
}
