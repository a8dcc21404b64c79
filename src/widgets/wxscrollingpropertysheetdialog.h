// The base of the application's tabbed settings dialogs: a property sheet whose
// pages each turn scrollable when the sheet does not fit the display.
#pragma once

#include "widgets/wxdialoghelper.h"

#include <wx/bookctrl.h>
#include <wx/propdlg.h>

class wxScrollingPropertySheetDialog : public wxPropertySheetDialog, public wxDialogHelper {
    wxDECLARE_DYNAMIC_CLASS(wxScrollingPropertySheetDialog);

public:
    wxScrollingPropertySheetDialog() { Init(); }
    wxScrollingPropertySheetDialog(wxWindow* parent, wxWindowID id, const wxString& title,
                                   const wxPoint& pos = wxDefaultPosition,
                                   const wxSize& size = wxDefaultSize,
                                   long style = wxDEFAULT_DIALOG_STYLE,
                                   const wxString& name = wxASCII_STR(wxDialogNameStr))
    {
        Init();
        Create(parent, id, title, pos, size, style, name);
    }

    // Binds the mix-in to this dialog.
    void Init();

    // Both adapt the layout first when it is needed (Show only when showing).
    bool Show(bool show = true) override;
    int ShowModal() override;

    // The sheet's book control: adaptation wraps each of its pages on its own.
    wxWindow* GetContentWindow() const override { return GetBookCtrl(); }

    bool DoLayoutAdaptation() override { return wxDialogHelper::DoLayoutAdaptation(); }
    bool CanDoLayoutAdaptation() override { return wxDialogHelper::CanDoLayoutAdaptation(); }

    PN_DIALOG_HELPER_MEMBERS;

protected:
    // Measures every control of the sheet again, once its pages are built and
    // before the sheet is laid out.  GTK gives a control the font set on it
    // (a bold heading) only after it was first measured, so that measurement
    // is too narrow for its text.  Done once: measured again after being
    // shown, text fields come out taller each time.
    void MeasureControlsAgain();
};
