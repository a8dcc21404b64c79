// Scrolling dialogs: content that does not fit the display moves into a scrolled
// window, the buttons stay outside it.
#include "widgets/wxscrollingdialog.h"

#include "guitestutil.h"
#include "modalanswerer.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/display.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace {

// A dialog whose content is `height` pixels tall, with an OK button below it.
class TallDialog : public wxScrollingDialog {
public:
    explicit TallDialog(int height)
        : wxScrollingDialog(nullptr, wxID_ANY, wxT("Tall"), wxDefaultPosition, wxDefaultSize,
                            wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER)
    {
        auto* outer = new wxBoxSizer(wxVERTICAL);
        m_label = new wxStaticText(this, wxID_ANY, wxT("Content"));
        outer->Add(m_label, 0, wxALL, 5);
        outer->Add(10, height, 0, wxALL, 5);
        auto* buttons = new wxStdDialogButtonSizer;
        m_ok = new wxButton(this, wxID_OK, wxT("OK"));
        buttons->AddButton(m_ok);
        buttons->Realize();
        outer->Add(buttons, 0, wxGROW | wxALL, 5);
        SetSizerAndFit(outer);
    }
    wxStaticText* m_label;
    wxButton* m_ok;
};

// Shows the dialog modally and ends it as soon as it runs.
int RunAndEnd(wxDialog& dialog)
{
    ModalAnswerer answers;
    answers.PassThrough();
    wxTheApp->CallAfter([&dialog] { dialog.EndModal(wxID_OK); });
    return dialog.ShowModal();
}

class GlobalAdaptation {
public:
    explicit GlobalAdaptation(bool on) : m_old(wxDialog::IsLayoutAdaptationEnabled())
    {
        pnEnableDialogLayoutAdaptation(on);
    }
    ~GlobalAdaptation() { wxDialog::EnableLayoutAdaptation(m_old); }

private:
    bool m_old;
};

} // namespace

TEST(ScrollingDialog, StartsWithTheHelperDefaults)
{
    wxScrollingDialog dialog(nullptr, wxID_ANY, wxT("Plain"));
    EXPECT_EQ(&dialog, dialog.GetDialog());
    EXPECT_EQ(3, dialog.GetLayoutAdaptationLevel());
    EXPECT_EQ(wxDIALOG_ADAPTATION_MODE_DEFAULT, dialog.GetLayoutAdaptationMode());
    EXPECT_FALSE(dialog.GetLayoutAdaptationDone());
    EXPECT_EQ(3, static_cast<wxDialog&>(dialog).GetLayoutAdaptationLevel());
    EXPECT_EQ(wxT("dialog"), dialog.GetName());
    wxObject* made = wxCreateDynamicObject(wxT("wxScrollingDialog"));
    EXPECT_TRUE(wxDynamicCast(made, wxScrollingDialog));
    delete made;  // never created as a window
}

TEST(ScrollingDialog, TallContentScrollsWhenAdaptationIsOn)
{
    const int screenHeight = wxDisplay(0u).GetClientArea().GetHeight();
    struct Row {
        bool globalOn;
        int height;
        bool adapted;
    };
    const Row rows[] = {
        {true, screenHeight * 2, true},
        {false, screenHeight * 2, false},  // the toolkit's default: off
        {true, 50, false},                 // fits: nothing to do
    };
    for (const Row& r : rows) {
        GlobalAdaptation adaptation(r.globalOn);
        TallDialog dialog(r.height);
        EXPECT_EQ(wxID_OK, RunAndEnd(dialog));
        EXPECT_EQ(r.adapted, dialog.GetLayoutAdaptationDone()) << r.height;
        wxWindow* labelParent = dialog.m_label->GetParent();
        if (r.adapted) {
            EXPECT_TRUE(wxDynamicCast(labelParent, wxScrolledWindow)) << "content not scrolled";
            EXPECT_EQ(&dialog, dialog.m_ok->GetParent()) << "the button must stay outside";
            EXPECT_LE(dialog.GetSize().GetHeight(), screenHeight);
        } else {
            EXPECT_EQ(&dialog, labelParent);
        }
    }
}

TEST(ScrollingDialog, PerDialogModeOverridesTheGlobalSetting)
{
    const int screenHeight = wxDisplay(0u).GetClientArea().GetHeight();
    GlobalAdaptation adaptation(false);
    TallDialog dialog(screenHeight * 2);
    dialog.SetLayoutAdaptationMode(wxDIALOG_ADAPTATION_MODE_ENABLED);
    RunAndEnd(dialog);
    EXPECT_TRUE(dialog.GetLayoutAdaptationDone());
    // Showing again does not wrap the content a second time.
    wxWindow* scrolled = dialog.m_label->GetParent();
    RunAndEnd(dialog);
    EXPECT_EQ(scrolled, dialog.m_label->GetParent());
}
