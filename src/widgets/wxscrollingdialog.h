// The base of the application's plain dialogs: a dialog whose content turns
// scrollable, with its row of standard buttons kept below, when it does not fit the
// display it is shown on.
#pragma once

#include "widgets/wxdialoghelper.h"

class wxScrollingDialog : public wxDialog, public wxDialogHelper {
    wxDECLARE_DYNAMIC_CLASS(wxScrollingDialog);

public:
    wxScrollingDialog() { Init(); }
    wxScrollingDialog(wxWindow* parent, wxWindowID id, const wxString& caption,
                      const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                      long style = wxDEFAULT_DIALOG_STYLE)
    {
        Init();
        Create(parent, id, caption, pos, size, style);
    }

    // Binds the mix-in to this dialog.
    void Init();

    // The toolkit's dialog creation with the window name "dialog".
    bool Create(wxWindow* parent, wxWindowID id, const wxString& caption,
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                long style = wxDEFAULT_DIALOG_STYLE);

    // Both adapt the layout first when it is needed (Show only when showing).
    bool Show(bool show = true) override;
    int ShowModal() override;

    bool DoLayoutAdaptation() override { return wxDialogHelper::DoLayoutAdaptation(); }
    bool CanDoLayoutAdaptation() override { return wxDialogHelper::CanDoLayoutAdaptation(); }
    wxWindow* GetContentWindow() const override { return wxDialogHelper::GetContentWindow(); }

    PN_DIALOG_HELPER_MEMBERS;
};
