// Scrolling dialogs and property sheets: content that does not fit the display moves
// into scrolled windows, the standard buttons stay outside and the dialog is fitted
// to the display.
#include "widgets/wxscrollingdialog.h"
#include "widgets/wxscrollingpropertysheetdialog.h"
#include "widgets/wxscrollingwizard.h"

#include "guiactions.h"
#include "guitestutil.h"
#include "modalanswerer.h"

#include <gtest/gtest.h>
#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/display.h>
#include <wx/panel.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace {

wxSize ClientArea()
{
    return wxDisplay(0u).GetClientArea().GetSize();
}

// Where the standard buttons of a test dialog sit.
enum class Buttons {
    StdSizer,           // a wxStdDialogButtonSizer in an item with border 5
    StdSizerNested,     // ... inside an item with border 10
    StdSizerNoBorder,   // a wxStdDialogButtonSizer in an item without border
    OrdinaryRow,        // a horizontal box sizer holding OK and Cancel
    Split               // OK and Cancel in two different sizers
};

// A dialog whose content (a label above a spacer) is `content` large, with OK and
// Cancel placed as `buttons` says.
class TestDialog : public wxScrollingDialog {
public:
    TestDialog(const wxSize& content, Buttons buttons)
        : wxScrollingDialog(nullptr, wxID_ANY, wxT("Test"), wxDefaultPosition, wxDefaultSize,
                            wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER)
    {
        auto* top = new wxBoxSizer(wxVERTICAL);
        m_label = new wxStaticText(this, wxID_ANY, wxT("Content"));
        top->Add(m_label, 0, 0, 0);
        top->Add(content.x, content.y, 0, 0, 0);
        m_ok = new wxButton(this, wxID_OK, wxT("OK"));
        m_cancel = new wxButton(this, wxID_CANCEL, wxT("Cancel"));
        switch (buttons) {
        case Buttons::StdSizer:
        case Buttons::StdSizerNested:
        case Buttons::StdSizerNoBorder: {
            auto* std = new wxStdDialogButtonSizer;
            std->AddButton(m_ok);
            std->AddButton(m_cancel);
            std->Realize();
            if (buttons == Buttons::StdSizerNoBorder) {
                top->Add(std, 0, wxEXPAND, 0);
            } else if (buttons == Buttons::StdSizer) {
                top->Add(std, 0, wxEXPAND | wxALL, 5);
            } else {
                auto* outer = new wxBoxSizer(wxVERTICAL);
                outer->Add(std, 0, wxEXPAND | wxALL, 5);
                top->Add(outer, 0, wxEXPAND | wxALL, 10);
            }
            break;
        }
        case Buttons::OrdinaryRow: {
            auto* row = new wxBoxSizer(wxHORIZONTAL);
            row->Add(m_ok, 0, wxALL, 5);
            row->Add(m_cancel, 0, wxALL, 5);
            top->Add(row, 0, wxALL, 5);
            break;
        }
        case Buttons::Split: {
            auto* first = new wxBoxSizer(wxVERTICAL);
            first->Add(m_ok, 0, wxALL, 5);
            auto* second = new wxBoxSizer(wxVERTICAL);
            second->Add(m_cancel, 0, wxALL, 5);
            top->Add(first, 0, 0, 0);
            top->Add(second, 0, 0, 0);
            break;
        }
        }
        SetSizerAndFit(top);
    }

    wxScrolledWindow* Scrolled() const { return wxDynamicCast(m_label->GetParent(), wxScrolledWindow); }

    wxStaticText* m_label;
    wxButton* m_ok;
    wxButton* m_cancel;
};

// The global switch for one test, restored afterwards.
class GlobalAdaptation {
public:
    explicit GlobalAdaptation(bool on) : m_old(wxDialogHelper::IsLayoutAdaptationEnabled())
    {
        wxDialogHelper::EnableLayoutAdaptation(on);
    }
    ~GlobalAdaptation() { wxDialogHelper::EnableLayoutAdaptation(m_old); }

private:
    bool m_old;
};

// Shows the dialog (which adapts it when needed), lets the layout settle and hides it.
void ShowOnce(wxDialog& dialog)
{
    dialog.Show();
    testutil::Pump(3);
    dialog.Hide();
}

// The width a scrolled window's vertical scrollbar takes from its contents: 0
// while the bar is hidden, or overlaid on the contents and invisible until the
// pointer moves there.
int ScrollbarRoom(wxScrolledWindow* window)
{
    return window ? window->GetSize().x - window->GetClientSize().x : 0;
}

wxSize ScrollRate(wxScrolledWindow* window)
{
    int x = -1, y = -1;
    window->GetScrollPixelsPerUnit(&x, &y);
    return wxSize(x, y);
}

} // namespace

TEST(ScrollingDialog, StartsWithTheHelperDefaultsAndAdaptationSwitchedOn)
{
    EXPECT_TRUE(wxDialogHelper::IsLayoutAdaptationEnabled()) << "switched on when the toolkit starts";
    EXPECT_TRUE(dynamic_cast<pnDialogLayoutAdapter*>(wxDialogHelper::GetLayoutAdapter()));

    wxScrollingDialog dialog(nullptr, wxID_ANY, wxT("Plain"));
    EXPECT_EQ(&dialog, dialog.GetDialog());
    EXPECT_EQ(3, dialog.GetLayoutAdaptationLevel());
    EXPECT_EQ(wxDIALOG_ADAPTATION_MODE_DEFAULT, dialog.GetLayoutAdaptationMode());
    EXPECT_FALSE(dialog.GetLayoutAdaptationDone());
    EXPECT_EQ(wxT("dialog"), dialog.GetName());
    EXPECT_FALSE(dialog.GetContentWindow());

    wxScrollingPropertySheetDialog sheet(nullptr, wxID_ANY, wxT("Sheet"));
    EXPECT_EQ(&sheet, sheet.GetDialog());
    EXPECT_EQ(sheet.GetBookCtrl(), sheet.GetContentWindow());

    for (const char* name : {"wxScrollingPropertySheetDialog", "wxScrollingWizard"}) {
        wxObject* made = wxCreateDynamicObject(name);
        EXPECT_TRUE(wxDynamicCast(made, wxDialog)) << name;
        delete made;  // never created as a window
    }
}

TEST(ScrollingDialog, OversizedDialogScrollsInTheDirectionsThatDoNotFit)
{
    const wxSize area = ClientArea();
    struct Row {
        const char* what;
        wxSize content;
        wxSize rate;     // scroll rate of the new scrolled window; -1 x -1: not adapted
        wxSize size;     // the dialog's size after adaptation; -1 keeps the fitted size,
                         // -2 the fitted size plus 20 for the one scrollbar
    };
    const Row rows[] = {
        {"10 pixels too tall", wxSize(200, area.y + 10), wxSize(0, 10), wxSize(-2, area.y)},
        {"exactly as wide", wxSize(area.x, 100), wxSize(10, 0), wxSize(area.x, -2)},
        {"too wide and too tall", wxSize(area.x + 50, area.y + 50), wxSize(10, 10), area},
        {"fits", wxSize(200, 100), wxSize(-1, -1), wxSize(-1, -1)},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        TestDialog dialog(r.content, Buttons::StdSizer);
        // Sizes as the adaptation measures them: the dialog's outer size, as
        // the toolkit knows it, before and right after the adaptation. (A
        // window manager then frames the dialog: its frame's size may be
        // unknown to the toolkit until the first dialog has shown, and the
        // shown size may grow by it.)
        const wxSize fitted = dialog.GetSize();
        dialog.Show();
        const wxSize adapted = dialog.GetSize(), adaptedMin = dialog.GetMinSize();
        testutil::Pump(3);
        dialog.Hide();
        if (r.rate.x < 0) {
            EXPECT_FALSE(dialog.GetLayoutAdaptationDone());
            EXPECT_EQ(&dialog, dialog.m_label->GetParent());
            continue;
        }
        EXPECT_TRUE(dialog.GetLayoutAdaptationDone());
        wxScrolledWindow* scrolled = dialog.Scrolled();
        ASSERT_TRUE(scrolled) << "the content was not moved into a scrolled window";
        EXPECT_EQ(r.rate, ScrollRate(scrolled));
        EXPECT_EQ(&dialog, dialog.m_ok->GetParent()) << "the buttons stay below the scrolled area";
        const int width = r.size.x == -2 ? fitted.x + 20 : r.size.x;
        const int height = r.size.y == -2 ? fitted.y + 20 : r.size.y;
        EXPECT_EQ(wxSize(width, height), adapted);
        EXPECT_EQ(wxSize(width, height), adaptedMin);
    }
}

TEST(ScrollingDialog, ButtonRowKeptBelowWithTheBordersOfItsPath)
{
    const wxSize tall(200, ClientArea().y + 50);
    struct Row {
        const char* what;
        Buttons buttons;
        int level;
        bool buttonsStay;
        int border;  // border of the kept row in the new top sizer
    };
    const Row rows[] = {
        {"standard sizer, border 5", Buttons::StdSizer, 3, true, 5},
        {"standard sizer inside border 10", Buttons::StdSizerNested, 3, true, 15},
        {"standard sizer without border", Buttons::StdSizerNoBorder, 3, true, 5},
        {"ordinary row, level 3", Buttons::OrdinaryRow, 3, true, 5},
        {"ordinary row, level 2", Buttons::OrdinaryRow, 2, true, 5},
        {"ordinary row, level 1", Buttons::OrdinaryRow, 1, false, 0},
        {"buttons in two sizers, level 3", Buttons::Split, 3, true, 5},
        {"buttons in two sizers, level 2", Buttons::Split, 2, false, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        TestDialog dialog(tall, r.buttons);
        dialog.SetLayoutAdaptationLevel(r.level);
        ShowOnce(dialog);
        ASSERT_TRUE(dialog.GetLayoutAdaptationDone());
        ASSERT_TRUE(dialog.Scrolled());
        wxSizer* top = dialog.GetSizer();
        if (!r.buttonsStay) {
            EXPECT_EQ(dialog.Scrolled(), dialog.m_ok->GetParent());
            EXPECT_EQ(dialog.Scrolled(), dialog.m_cancel->GetParent());
            EXPECT_EQ(1u, top->GetItemCount());
            continue;
        }
        EXPECT_EQ(&dialog, dialog.m_ok->GetParent());
        EXPECT_EQ(&dialog, dialog.m_cancel->GetParent());
        ASSERT_EQ(2u, top->GetItemCount());
        wxSizerItem* row = top->GetItem(1);
        ASSERT_TRUE(row->IsSizer());
        EXPECT_EQ(r.border, row->GetBorder());
        EXPECT_TRUE(row->GetSizer()->GetItem(dialog.m_ok, true));
        EXPECT_TRUE(row->GetSizer()->GetItem(dialog.m_cancel, true));
        if (r.buttons == Buttons::Split) {
            EXPECT_TRUE(wxDynamicCast(row->GetSizer(), wxStdDialogButtonSizer)) << "gathered into one row";
        }
    }
}

TEST(ScrollingDialog, LevelModeAndSwitchDecideWhetherItAdapts)
{
    const wxSize tall(200, ClientArea().y + 50);
    struct Row {
        const char* what;
        bool globalSwitch;
        int level;
        wxDialogLayoutAdaptationMode mode;
        bool adapted;
    };
    const Row rows[] = {
        {"defaults", true, 3, wxDIALOG_ADAPTATION_MODE_DEFAULT, true},
        {"level 0", true, 0, wxDIALOG_ADAPTATION_MODE_DEFAULT, false},
        {"mode 2", true, 3, wxDIALOG_ADAPTATION_MODE_DISABLED, false},
        {"switch off, mode 0", false, 3, wxDIALOG_ADAPTATION_MODE_DEFAULT, false},
        {"switch off, mode 1", false, 3, wxDIALOG_ADAPTATION_MODE_ENABLED, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        GlobalAdaptation adaptation(r.globalSwitch);
        TestDialog dialog(tall, Buttons::StdSizer);
        dialog.SetLayoutAdaptationLevel(r.level);
        dialog.SetLayoutAdaptationMode(r.mode);
        EXPECT_EQ(r.adapted, dialog.CanDoLayoutAdaptation());
        ShowOnce(dialog);
        EXPECT_EQ(r.adapted, dialog.GetLayoutAdaptationDone());
        EXPECT_EQ(r.adapted, dialog.Scrolled() != nullptr);
    }
}

TEST(ScrollingDialog, ShowModalAdaptsOnceAndLeavesAFittingDialogAlone)
{
    {
        TestDialog dialog(wxSize(200, ClientArea().y + 50), Buttons::StdSizer);
        // The room inside it: a window manager's frame, which the toolkit
        // may learn of only once the dialog shows, changes the outer size.
        // Read once the dialog is drawn, when the manager has given it its
        // size: before, it can read as a sliver.
        const auto closeWith = [&dialog](wxButton* button, wxSize& size) {
            return testutil::RunModal(dialog, [&dialog, button, &size] {
                EXPECT_TRUE(testutil::PumpUntilDrawn(&dialog));
                size = dialog.GetClientSize();
                testutil::Click(button);
            });
        };
        wxSize first, second;
        EXPECT_EQ(wxID_OK, closeWith(dialog.m_ok, first));
        wxScrolledWindow* scrolled = dialog.Scrolled();
        ASSERT_TRUE(scrolled);
        EXPECT_EQ(wxID_CANCEL, closeWith(dialog.m_cancel, second));
        EXPECT_EQ(scrolled, dialog.Scrolled()) << "wrapped a second time";
        EXPECT_EQ(first, second);
    }
    {
        TestDialog dialog(wxSize(200, 100), Buttons::StdSizer);
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(wxID_OK, testutil::RunModal(dialog, [&dialog] { testutil::Click(dialog.m_ok); }));
            EXPECT_FALSE(dialog.GetLayoutAdaptationDone());
            EXPECT_EQ(&dialog, dialog.m_label->GetParent());
        }
    }
}

TEST(ScrollingDialog, DialogWithoutSizerIsNeverAdapted)
{
    wxScrollingDialog dialog(nullptr, wxID_ANY, wxT("No sizer"), wxDefaultPosition,
                             wxSize(200, ClientArea().y + 50));
    auto* label = new wxStaticText(&dialog, wxID_ANY, wxT("Loose"));
    EXPECT_FALSE(dialog.CanDoLayoutAdaptation());
    ShowOnce(dialog);
    EXPECT_FALSE(dialog.GetLayoutAdaptationDone());
    EXPECT_EQ(&dialog, label->GetParent());
}

namespace {

// A property sheet with a page that has a sizer (`height` tall), a page that is a
// scrolled window already and a page without a sizer.
class TestSheet : public wxScrollingPropertySheetDialog {
public:
    explicit TestSheet(int height)
        : wxScrollingPropertySheetDialog(nullptr, wxID_ANY, wxT("Sheet"), wxDefaultPosition,
                                         wxDefaultSize, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER)
    {
        CreateButtons(wxOK | wxCANCEL);
        wxBookCtrlBase* book = GetBookCtrl();

        m_sized = new wxPanel(book);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        m_label = new wxStaticText(m_sized, wxID_ANY, wxT("Sized page"));
        sizer->Add(m_label, 0, wxALL, 5);
        sizer->Add(200, height, 0, 0, 0);
        m_sized->SetSizer(sizer);
        book->AddPage(m_sized, wxT("Sized"));

        m_scrolledPage = new wxScrolledWindow(book);
        auto* inner = new wxBoxSizer(wxVERTICAL);
        inner->Add(100, 100, 0, 0, 0);
        m_scrolledPage->SetSizer(inner);
        book->AddPage(m_scrolledPage, wxT("Scrolled"));

        m_bare = new wxPanel(book);
        m_bareLabel = new wxStaticText(m_bare, wxID_ANY, wxT("No sizer"));
        book->AddPage(m_bare, wxT("Bare"));

        LayoutDialog();
    }

    wxPanel* m_sized;
    wxStaticText* m_label;
    wxScrolledWindow* m_scrolledPage;
    wxPanel* m_bare;
    wxStaticText* m_bareLabel;
};

} // namespace

TEST(ScrollingPropertySheet, EachPageScrollsByItselfAndTheSheetButtonsStay)
{
    TestSheet sheet(ClientArea().y + 50);
    wxWindow* ok = sheet.FindWindow(wxID_OK);
    ASSERT_TRUE(ok);
    wxWindow* okParent = ok->GetParent();
    // Shrunk to the display.  Measured inside the frame: the outer size adds
    // the toolkit's guess of a window manager's frame until the manager has
    // told it.  And measured once the manager has framed the sheet and given
    // it its size: until then its client area can read as a sliver (1 pixel
    // high), which on a busy machine lasts until after the sheet has closed.
    const auto fitsTheDisplay = [&sheet] {
        const int height = sheet.GetClientSize().y;
        return height <= ClientArea().y && height > ClientArea().y - 100;
    };
    bool drawn = false, fits = false;
    int height = 0;
    EXPECT_EQ(wxID_OK, testutil::RunModal(sheet, [&] {
        drawn = testutil::PumpUntilDrawn(&sheet);
        fits = testutil::PumpUntil(fitsTheDisplay);
        height = sheet.GetClientSize().y;
        testutil::Click(ok);
    }));
    EXPECT_TRUE(drawn);
    EXPECT_TRUE(fits) << "inside the frame " << height << " pixels high, on a display " << ClientArea().y << " high";
    ASSERT_TRUE(sheet.GetLayoutAdaptationDone());

    auto* wrapper = wxDynamicCast(sheet.m_label->GetParent(), wxScrolledWindow);
    ASSERT_TRUE(wrapper) << "the sized page's controls were not moved";
    EXPECT_EQ(sheet.m_sized, wrapper->GetParent());
    EXPECT_EQ(wxSize(0, 10), ScrollRate(wrapper));
    EXPECT_EQ(1u, sheet.m_sized->GetSizer()->GetItemCount());
    EXPECT_EQ(wrapper, sheet.m_sized->GetSizer()->GetItem(size_t(0))->GetWindow());

    EXPECT_TRUE(sheet.m_scrolledPage->GetChildren().empty()) << "a scrolled page is not wrapped";
    EXPECT_EQ(wxSize(0, 10), ScrollRate(sheet.m_scrolledPage)) << "but it is fitted";
    EXPECT_EQ(sheet.m_bare, sheet.m_bareLabel->GetParent()) << "a page without sizer is left alone";
    EXPECT_EQ(okParent, ok->GetParent());
}

// On a screen of 600 x 400 (run again under its own X server when the display is
// larger): an ordinary dialog and an ordinary property sheet that are taller than the
// screen fit it, their content scrolls with a scrollbar in sight and their
// buttons are on screen; the wizard takes its small-screen form and still fits
// its pages.
TEST(SmallScreen, OversizedDialogsScrollWithButtonsFixed)
{
    if (!testutil::DisplayNarrowerThan(640)) {
        EXPECT_EQ(0, testutil::RerunOnScreen(wxT("600x400x24"), wxT("SmallScreen.*")));
        return;
    }
    const wxRect screen = wxDisplay(0u).GetClientArea();
    ASSERT_EQ(wxSize(600, 400), screen.GetSize());

    auto onScreen = [&screen](wxWindow* window) {
        return screen.Contains(window->GetScreenRect());
    };
    {
        SCOPED_TRACE("plain dialog");
        TestDialog dialog(wxSize(300, 520), Buttons::StdSizer);
        bool visible = false;
        int scrollbar = 0, height = 0;
        EXPECT_EQ(wxID_OK, testutil::RunModal(dialog, [&] {
            // Where the window manager places it, once it has: until then
            // the buttons can read as off the screen.
            EXPECT_TRUE(testutil::PumpUntilDrawn(&dialog));
            visible = testutil::PumpUntil([&] { return onScreen(dialog.m_ok) && onScreen(dialog.m_cancel); });
            scrollbar = ScrollbarRoom(dialog.Scrolled());
            height = dialog.GetSize().y;
            testutil::Click(dialog.m_ok);
        }));
        EXPECT_TRUE(visible) << "the buttons must be on screen";
        EXPECT_GT(scrollbar, 0) << "the content scrolls with no scrollbar in sight";
        ASSERT_TRUE(dialog.Scrolled());
        EXPECT_LE(height, screen.height);
        EXPECT_GE(dialog.Scrolled()->GetVirtualSize().y, 520);
        EXPECT_EQ(&dialog, dialog.m_ok->GetParent());
    }
    {
        SCOPED_TRACE("property sheet");
        TestSheet sheet(520);
        wxWindow* ok = sheet.FindWindow(wxID_OK);
        bool visible = false;
        int scrollbar = 0, height = 0;
        EXPECT_EQ(wxID_OK, testutil::RunModal(sheet, [&] {
            EXPECT_TRUE(testutil::PumpUntilDrawn(&sheet));
            visible = testutil::PumpUntil([&] { return onScreen(ok); });
            scrollbar = ScrollbarRoom(wxDynamicCast(sheet.m_label->GetParent(), wxScrolledWindow));
            height = sheet.GetSize().y;
            testutil::Click(ok);
        }));
        EXPECT_TRUE(visible);
        EXPECT_GT(scrollbar, 0) << "the page scrolls with no scrollbar in sight";
        EXPECT_TRUE(wxDynamicCast(sheet.m_label->GetParent(), wxScrolledWindow));
        EXPECT_LE(height, screen.height);
    }
    {
        SCOPED_TRACE("wizard");
        wxScrollingWizard wizard;
        wizard.SetExtraStyle(wxWIZARD_EX_HELPBUTTON);
        wizard.Create(nullptr, wxID_ANY, wxT("Small"), wxNullBitmap);
        EXPECT_EQ(wxSize(300, 200), wizard.GetPageSize()) << "half the screen";
        for (int id : {wxID_HELP, wxID_CANCEL, wxID_BACKWARD})
            EXPECT_TRUE(wizard.FindWindow(id)->HasFlag(wxBU_EXACTFIT)) << id;
        EXPECT_FALSE(wizard.FindWindow(wxID_FORWARD)->HasFlag(wxBU_EXACTFIT));
        bool line = false;
        for (wxWindow* child : wizard.GetChildren())
            line = line || child->GetName() == wxT("staticLine");
        EXPECT_FALSE(line);
        wxSizerItem* column = wizard.GetSizer()->GetItem(size_t(0));
        EXPECT_EQ(0, column->GetFlag() & wxALL) << "no border around the main column";

        // Fitted all the same: a desktop does not show it full-screen.
        auto* page = new wxWizardPageSimple(&wizard);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(new wxStaticText(page, wxID_ANY, wxT("A page of the new project wizard")));
        page->SetSizer(sizer);
        wizard.GetPageAreaSizer()->Add(page);
        wizard.ShowPage(page);
        wizard.Show();
        EXPECT_TRUE(testutil::PumpUntilDrawn(&wizard));
        wxWindow* cancel = wizard.FindWindow(wxID_CANCEL);
        EXPECT_TRUE(testutil::PumpUntil([&] { return onScreen(cancel); }));
        EXPECT_TRUE(wizard.GetScreenRect().Contains(cancel->GetScreenRect())) << "the buttons are clipped";
        EXPECT_GE(wizard.GetSize().x, wizard.GetSizer()->GetMinSize().x);
        wizard.Destroy();
    }
}
