// Dialogs whose content turns scrollable when it does not fit the display. A thin
// layer over the toolkit's own layout adaptation (wxDialog::DoLayoutAdaptation with
// the standard adapter), which the application switches on at start-up.
#pragma once

#include <wx/dialog.h>

// Switches layout adaptation on (or off) for every dialog that follows the global
// setting, and makes sure the toolkit's standard adapter is installed. The
// application calls it once at start-up; the toolkit's default is off.
void pnEnableDialogLayoutAdaptation(bool enable = true);

// Mix-in that holds a dialog's adaptation settings and applies them to the dialog
// it is given.
class wxDialogHelper {
public:
    wxDialogHelper() { Init(); }
    virtual ~wxDialogHelper() = default;

    // Adaptation level 3 (loose buttons too), mode 0 (follow the global
    // setting), not yet adapted.
    void Init();

    // The dialog that is adapted; the held settings are applied to it.
    void SetDialog(wxDialog* dialog);
    wxDialog* GetDialog() const { return m_dialog; }

    void SetLayoutAdaptationLevel(int level);
    int GetLayoutAdaptationLevel() const { return m_level; }
    void SetLayoutAdaptationMode(wxDialogLayoutAdaptationMode mode);
    wxDialogLayoutAdaptationMode GetLayoutAdaptationMode() const { return m_mode; }
    void SetLayoutAdaptationDone(bool done);
    bool GetLayoutAdaptationDone() const;

    // Moves the dialog's content into a scrolled window (the button sizer stays
    // outside) when adaptation is possible: the dialog has a sizer, adaptation
    // is enabled, it was not done yet, and the minimum size does not fit the
    // display's client area. True when it was done now.
    bool AdaptLayoutIfNeeded();

private:
    wxDialog* m_dialog = nullptr;
    int m_level = wxDIALOG_ADAPTATION_LOOSE_BUTTONS;
    wxDialogLayoutAdaptationMode m_mode = wxDIALOG_ADAPTATION_MODE_DEFAULT;
    bool m_done = false;
};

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

    // Makes this dialog the one its helper part adapts.
    void Init();

    // The helper's settings (which pass them on to the dialog) are the ones meant.
    using wxDialogHelper::GetLayoutAdaptationDone;
    using wxDialogHelper::GetLayoutAdaptationLevel;
    using wxDialogHelper::GetLayoutAdaptationMode;
    using wxDialogHelper::SetLayoutAdaptationDone;
    using wxDialogHelper::SetLayoutAdaptationLevel;
    using wxDialogHelper::SetLayoutAdaptationMode;

    // The toolkit's dialog creation with the window name "dialog".
    bool Create(wxWindow* parent, wxWindowID id, const wxString& caption,
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                long style = wxDEFAULT_DIALOG_STYLE);

    // Adapts the layout when needed, then runs the toolkit's modal loop.
    int ShowModal() override;
};
