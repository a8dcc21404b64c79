// The dialog that asks, at start-up in portable mode, which drive holds the
// user's settings and work.  Ends with OK, Cancel or Not Required.
#pragma once

#include <wx/dialog.h>

class wxComboBox;

enum {
    ID_DRIVESELECTIONDIALOG = 20500,
    ID_DRIVESELECTIONDIALOG_DRIVE = 20501,
    ID_DRIVESELECTIONDIALOG_BROWSE = 20502,
    // Also the dialog's end code for "Not Required".
    ID_DRIVESELECTIONDIALOG_NOTREQUIRED = 20503
};

class wxDriveSelectionDialog : public wxDialog {
public:
    wxDriveSelectionDialog();
    wxDriveSelectionDialog(const wxString& drive, wxWindow* parent,
                           wxWindowID id = ID_DRIVESELECTIONDIALOG,
                           const wxString& caption = _("Drive Selection"),
                           const wxPoint& pos = wxDefaultPosition,
                           const wxSize& size = wxSize(400, 300),
                           long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);

    bool Create(const wxString& drive, wxWindow* parent, wxWindowID id = ID_DRIVESELECTIONDIALOG,
                const wxString& caption = _("Drive Selection"),
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);

    void Init();
    void CreateControls();

    // Refills the drive list with the mounted volumes and shows the drive text.
    bool TransferDataToWindow() override;

    void OnDriveselectiondialogBrowseClick(wxCommandEvent& event);
    void OnDriveselectiondialogNotrequiredClick(wxCommandEvent& event);
    void OnDriveselectiondialogNotrequiredUpdate(wxUpdateUIEvent& event);
    void OnOkClick(wxCommandEvent& event);

    static bool ShowToolTips() { return true; }

    // The drive: given at construction, read back on OK.
    wxString m_drive;
    // Enables the "Not Required" button.
    bool m_notRequired;
    wxComboBox* m_driveCtrl;

private:
    wxDECLARE_DYNAMIC_CLASS(wxDriveSelectionDialog);
    wxDECLARE_EVENT_TABLE();
};
