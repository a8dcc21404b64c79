// The application's wizard frame: the toolkit's generic wizard (side picture, page
// area sized to the largest page of its page chains, Help, Back, Next/Finish and
// Cancel) whose pages all turn scrollable when the wizard does not fit the display.
#pragma once

#include "widgets/wxdialoghelper.h"

#include <wx/wizard.h>

class wxScrollingWizard : public wxWizard, public wxDialogHelper {
    wxDECLARE_DYNAMIC_CLASS(wxScrollingWizard);

public:
    // Placement flags of the side picture (SetBitmapPlacement): the toolkit's
    // wxWIZARD_VALIGN_TOP 0x01, wxWIZARD_VALIGN_BOTTOM 0x04, wxWIZARD_HALIGN_LEFT 0x08,
    // wxWIZARD_HALIGN_CENTRE 0x10, wxWIZARD_HALIGN_RIGHT 0x20, wxWIZARD_TILE 0x40.
    // With no flag the picture is shown as it is and never redrawn.

    // A derived wizard sets the picture background colour, the placement, the minimum
    // picture width and the help-button extra style before Create.
    wxScrollingWizard() { Init(); }
    wxScrollingWizard(wxWindow* parent, int id = wxID_ANY, const wxString& title = wxEmptyString,
                      const wxBitmap& bitmap = wxNullBitmap, const wxPoint& pos = wxDefaultPosition,
                      long style = wxDEFAULT_DIALOG_STYLE)
    {
        Init();
        Create(parent, id, title, bitmap, pos, style);
    }

    // The toolkit's wizard defaults (page border 5, white picture background, no
    // placement, minimum picture width 115); binds the mix-in.
    void Init();

    // Creates the window (name "dialog") with its controls; the controls are built
    // even when the window creation failed.
    bool Create(wxWindow* parent, int id, const wxString& title, const wxBitmap& bitmap,
                const wxPoint& pos = wxDefaultPosition, long style = wxDEFAULT_DIALOG_STYLE);

    // False at once, showing nothing, without a first page; otherwise true when the
    // user finished the wizard and false when it was cancelled.
    bool RunWizard(wxWizardPage* firstPage) override;

    // Ignored once the first page was shown.
    void SetPageSize(const wxSize& size) override;
    void FitToPage(const wxWizardPage* firstPage) override;
    void SetBorder(int border) override;

    // Bitmap row, separating line (not on a small screen) and the button row: Help
    // on the left when asked for, Back and Next, then Cancel.
    void DoCreateControls() override;

    // Every page of every page chain in the page area gets its own scrolled window.
    bool DoLayoutAdaptation() override;
    bool CanDoLayoutAdaptation() override { return wxDialogHelper::CanDoLayoutAdaptation(); }
    wxWindow* GetContentWindow() const override { return wxDialogHelper::GetContentWindow(); }

    // Redraws bmp to the page area's height (at least the minimum width wide) on the
    // background colour at the placement. False, bmp unchanged, without placement
    // flags; true otherwise. A page area without height counts as the page size, so
    // no picture without height is ever made.
    bool ResizeBitmap(wxBitmap& bmp) override;

    // Runs once, from the first page shown: fits the wizard to its pages, every page
    // in a scrolled window of its own (sized to the display when the wizard does not
    // fit it; otherwise each page scrolls once it outgrows the page area), and
    // centres it on the screen when no position was given. The toolkit leaves a
    // wizard on a screen under 640 pixels wide unfitted, for handhelds that show
    // every dialog full-screen; a desktop shows it at its own size, which would
    // clip it, so it is fitted there too.
    void DoWizardLayout() override;

    // Whether the first page has been shown.
    bool HasStarted() const { return m_started; }

    PN_DIALOG_HELPER_MEMBERS;

protected:
    void AddButtonRow(wxBoxSizer* mainColumn);

private:
    // Wraps every page of every page chain in the page area, once, in a scrolled
    // window of its own (pnDialogLayoutAdapter::WrapPage), and returns them.
    wxWindowList WrapPages();
};
