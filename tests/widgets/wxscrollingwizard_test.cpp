// The scrolling wizard: page size, buttons, the fitted side picture, finishing and
// cancelling, and whole page chains made scrollable when it does not fit.
#include "widgets/wxscrollingwizard.h"

#include "guiactions.h"
#include "guitestutil.h"
#include "modalanswerer.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/dcmemory.h>
#include <wx/display.h>
#include <wx/image.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include <memory>

namespace {

// A wizard page with a sizer of the given minimum size.
wxWizardPageSimple* SizedPage(wxWizard* wizard, const wxSize& size, const wxString& text = wxT("Page"))
{
    // The spacer sits under the label in a vertical sizer, so the page needs at least the given
    // width and the given height plus the label's own. Tests therefore compare page sizes with "at
    // least" and not with exact numbers.
    auto* page = new wxWizardPageSimple(wizard);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(new wxStaticText(page, wxID_ANY, text), 0, 0, 0);
    sizer->Add(size.x, size.y, 0, 0, 0);
    page->SetSizer(sizer);
    return page;
}

// A wizard on the heap (it may destroy itself when modeless): a new one, or
// the one given, not yet created.
struct Wizard {
    explicit Wizard(long extraStyle = 0, const wxBitmap& bitmap = wxNullBitmap, int placement = 0,
                    wxScrollingWizard* made = nullptr)
    {
        // A wizard passed in as `made` belongs to this struct from here on: the destructor
        // destroys it like one made here.
        w = made ? made : new wxScrollingWizard;
        // The extra style and the bitmap placement go in before Create, which builds the button
        // row and the side picture from them. Set afterwards, the Help button would be missing.
        w->SetExtraStyle(extraStyle);
        w->SetBitmapPlacement(placement);
        w->Create(nullptr, wxID_ANY, wxT("Wizard"), bitmap);
    }
    ~Wizard()
    {
        // Destroy on a top-level window only queues the deletion, so events are pumped afterwards
        // to let it happen before the next wizard is made. The pages are children of the wizard
        // and go with it.
        if (w)
            w->Destroy();
        testutil::Pump(1);
    }
    wxScrollingWizard* operator->() const { return w; }
    wxScrollingWizard* w;
};

// Keeps its size as its layout adaptation left it, before a window manager
// frames it (the toolkit may learn the frame's size only then, and the
// shown size grow by it).
class SizeRecordingWizard : public wxScrollingWizard {
public:
    bool DoLayoutAdaptation() override
    {
        const bool done = wxScrollingWizard::DoLayoutAdaptation();
        // Read straight after the base class has resized the window. If the adaptation never runs,
        // the size stays 0 by 0 and a comparison with the display's height fails.
        m_adaptedSize = GetSize();
        return done;
    }
    wxSize m_adaptedSize;
};

wxString Label(wxWindow* parent, int id)
{
    // The id must belong to an existing child, since the found window is used without a check. For
    // a button that may be absent, such as Help, test FindWindow itself.
    return parent->FindWindow(id)->GetLabel();
}

// A solid picture with a one-pixel marker of another colour at its top-left corner.
wxBitmap MarkedPicture(int width, int height)
{
    wxBitmap bitmap(width, height, 24);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxRED_BRUSH);
    dc.Clear();
    dc.SetPen(*wxBLUE_PEN);
    // The marker shows where the picture's corner lands once it is drawn into a larger bitmap, and
    // how often it was drawn when tiled.
    dc.DrawPoint(0, 0);
    return bitmap;
}

wxColour Pixel(const wxImage& image, int x, int y)
{
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

} // namespace

TEST(ScrollingWizard, PageSizeStartsAt270AndGrowsToPagesAndRequests)
{
    Wizard wizard;
    EXPECT_EQ(wxSize(270, 270), wizard->GetPageSize());
    // Width and height are raised separately against the 270 floor: 300 by 100 becomes 300 by 270.
    wizard->SetPageSize(wxSize(300, 100));
    EXPECT_EQ(wxSize(300, 270), wizard->GetPageSize());
    // The width goes down from 300 to 280 on purpose. If requests accumulated, the result would
    // still be 300 wide.
    wizard->SetPageSize(wxSize(280, 290));
    EXPECT_EQ(wxSize(280, 290), wizard->GetPageSize()) << "a new request replaces the old one";

    // The page area holds only the first page of a chain; the later pages count too.
    wxWizardPageSimple* first = SizedPage(wizard.w, wxSize(400, 100));
    // Each page is the larger in one direction: 400 can come only from the first page and 350 only
    // from the second, which is reached through the chain and not through the sizer.
    wxWizardPageSimple* second = SizedPage(wizard.w, wxSize(100, 350));
    wxWizardPageSimple::Chain(first, second);
    wizard->GetPageAreaSizer()->Add(first);
    const wxSize pages = wizard->GetPageSize();
    EXPECT_GE(pages.x, 400);
    EXPECT_GE(pages.y, 350);

    // Showing a page starts the wizard without a modal loop, so the size can be read before and
    // after the start in one test.
    ASSERT_TRUE(wizard->ShowPage(first));
    EXPECT_TRUE(wizard->HasStarted());
    // Started, each page keeps its size in a scrolled window that has room
    // for a scrollbar besides.
    const wxSize started = wizard->GetPageSize();
    EXPECT_GE(started.x, pages.x);
    EXPECT_EQ(pages.y, started.y);
    // 900 is well above both current dimensions, so a request that still counted would show in the
    // size compared below.
    wizard->SetPageSize(wxSize(900, 900));
    wizard->SetBorder(30);
    wizard->FitToPage(first);
    EXPECT_EQ(started, wizard->GetPageSize()) << "ignored once started";
}

TEST(ScrollingWizard, ButtonsAndTheirLabelsFollowThePages)
{
    Wizard withHelp(wxWIZARD_EX_HELPBUTTON);
    // Keyboard order is creation order: Help, Next, Cancel, Back.
    std::vector<int> order;
    // The child list keeps the order in which windows were created, so picking out the buttons
    // gives the order in which Tab reaches them.
    for (wxWindow* child : withHelp->GetChildren()) {
        if (wxDynamicCast(child, wxButton))
            order.push_back(child->GetId());
    }
    EXPECT_EQ((std::vector<int>{wxID_HELP, wxID_FORWARD, wxID_CANCEL, wxID_BACKWARD}), order);
    EXPECT_EQ(wxT("&Help"), Label(withHelp.w, wxID_HELP));
    EXPECT_EQ(wxT("&Cancel"), Label(withHelp.w, wxID_CANCEL));
    EXPECT_EQ(wxT("< &Back"), Label(withHelp.w, wxID_BACKWARD));
    // Help alone on the left: the row spans the wizard with a stretching gap after Help.
    wxSizer* helpRow = withHelp->FindWindow(wxID_HELP)->GetContainingSizer();
    ASSERT_TRUE(helpRow);
    EXPECT_TRUE(helpRow->GetItem(size_t(1))->IsSpacer());
    EXPECT_EQ(1, helpRow->GetItem(size_t(1))->GetProportion());
    EXPECT_TRUE(withHelp->GetSizer()->GetItem(helpRow, true)->GetFlag() & wxEXPAND);
    Wizard plain;
    EXPECT_FALSE(plain->FindWindow(wxID_HELP));
    wxSizer* plainRow = plain->FindWindow(wxID_CANCEL)->GetContainingSizer();
    // Without Help there is no stretching gap to push the buttons over, so the whole row is
    // aligned to the right instead of expanded.
    EXPECT_TRUE(plain->GetSizer()->GetItem(plainRow, true)->GetFlag() & wxALIGN_RIGHT);

    wxWizardPageSimple* one = SizedPage(plain.w, wxSize(50, 50));
    wxWizardPageSimple* two = SizedPage(plain.w, wxSize(50, 50));
    wxWizardPageSimple::Chain(one, two);
    plain->GetPageAreaSizer()->Add(one);
    struct Step {
        int click;  // the button pressed before looking; 0 for the first page
        wxWizardPage* page;
        const wchar_t* next;
        bool backEnabled;
    };
    // Walks forward and back over two pages. The last page turns Next into Finish, going back
    // restores it, and Back is disabled on the first page because nothing precedes it.
    const Step steps[] = {
        {0, one, L"&Next >", false},
        {wxID_FORWARD, two, L"&Finish", true},
        {wxID_BACKWARD, one, L"&Next >", false},
    };
    wxScrollingWizard* w = plain.w;
    ModalAnswerer answers;
    answers.PassThrough();
    // Queued before RunWizard because that call blocks in its modal loop, which is what runs this
    // function. Capturing by reference is fine: the locals outlive the blocking call.
    wxTheApp->CallAfter([&] {
        for (const Step& s : steps) {
            if (s.click)
                testutil::Click(w, s.click);
            EXPECT_EQ(s.page, w->GetCurrentPage());
            EXPECT_EQ(wxString(s.next), Label(w, wxID_FORWARD));
            EXPECT_EQ(s.backEnabled, w->FindWindow(wxID_BACKWARD)->IsEnabled());
        }
        // Ends the modal loop. Without this click RunWizard would not return and the test would
        // hang.
        testutil::Click(w, wxID_CANCEL);
    });
    EXPECT_FALSE(plain->RunWizard(one));

    Wizard single;
    // A page that was never chained has no next page, so it is first and last at once and shows
    // Finish straight away.
    wxWizardPageSimple* only = SizedPage(single.w, wxSize(50, 50));
    single->GetPageAreaSizer()->Add(only);
    single->ShowPage(only);
    EXPECT_EQ(wxT("&Finish"), Label(single.w, wxID_FORWARD));
}

TEST(ScrollingWizard, SidePictureIsRedrawnToThePageAreaHeight)
{
    const wxBitmap picture100x60 = MarkedPicture(100, 60);
    struct Row {
        const char* what;
        int placement;
        wxSize picture;
        wxSize expected;
        wxPoint at;  // where the picture's marker pixel lands
    };
    // The expected width is the picture's, but at least 115, and the height is the page's 400.
    // Centred at the bottom, a 100 by 60 picture starts at x = (115 - 100) / 2 = 7 and y = 400 -
    // 60 = 340. On the right it starts at x = 115 - 100 = 15, and with no vertical flag at y =
    // (400 - 60) / 2 = 170.
    const Row rows[] = {
        {"bottom, centred", wxWIZARD_VALIGN_BOTTOM | wxWIZARD_HALIGN_CENTRE, wxSize(100, 60),
         wxSize(115, 400), wxPoint(7, 340)},
        {"wider than the minimum", wxWIZARD_VALIGN_BOTTOM | wxWIZARD_HALIGN_CENTRE, wxSize(150, 60),
         wxSize(150, 400), wxPoint(0, 340)},
        {"top wins over bottom, left over right",
         wxWIZARD_VALIGN_TOP | wxWIZARD_VALIGN_BOTTOM | wxWIZARD_HALIGN_LEFT | wxWIZARD_HALIGN_RIGHT,
         wxSize(100, 60), wxSize(115, 400), wxPoint(0, 0)},
        {"right, centred vertically", wxWIZARD_HALIGN_RIGHT, wxSize(100, 60), wxSize(115, 400),
         wxPoint(15, 170)},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        Wizard wizard(0, picture100x60, r.placement);
        wizard->SetBitmapBackgroundColour(*wxGREEN);
        // Gives the wizard a page height of 400 without adding a page, which becomes the height of
        // the fitted picture.
        wizard->SetPageSize(wxSize(300, 400));
        wxBitmap bmp = MarkedPicture(r.picture.x, r.picture.y);
        ASSERT_TRUE(wizard->ResizeBitmap(bmp));
        ASSERT_EQ(r.expected, bmp.GetSize());
        const wxImage image = bmp.ConvertToImage();
        EXPECT_EQ(*wxBLUE, Pixel(image, r.at.x, r.at.y));
        // The pixel diagonally next to the marker must already be the picture's red, which shows
        // that the picture was placed and not enlarged.
        EXPECT_EQ(*wxRED, Pixel(image, r.at.x + 1, r.at.y + 1));
        // The background shows beside or above the picture.
        const wxPoint outside = r.at.y > 0 ? wxPoint(r.at.x + 1, r.at.y - 1) : wxPoint(r.at.x + 1, 61);
        // For a picture in the middle or at the bottom the point is one row above it. For the one
        // at the top it is row 61, below the picture's rows 0 to 59.
        EXPECT_EQ(*wxGREEN, Pixel(image, outside.x, outside.y));
    }

    // Tiling takes precedence over the bottom flag: the tiles start at the top-left corner.
    Wizard tiled(0, picture100x60, wxWIZARD_TILE | wxWIZARD_VALIGN_BOTTOM);
    tiled->SetPageSize(wxSize(300, 400));
    wxBitmap tile = MarkedPicture(50, 50);
    ASSERT_TRUE(tiled->ResizeBitmap(tile));
    ASSERT_EQ(wxSize(115, 400), tile.GetSize());
    const wxImage image = tile.ConvertToImage();
    // Tiles of 50 pixels start at x = 0, 50 and 100 and at y = 0, 50 up to 350, which makes 24
    // markers. The third column is cut off at 115.
    for (int x = 0; x < 115; x += 50) {
        for (int y = 0; y < 400; y += 50)
            EXPECT_EQ(*wxBLUE, Pixel(image, x, y)) << x << "," << y;
    }
    // The far corner is column 14, row 49 of the last tile, so a tile that is cut off is still
    // drawn up to the edge.
    EXPECT_EQ(*wxRED, Pixel(image, 114, 399));

    // With no placement flags there is nothing to fit: the call returns false and leaves the
    // bitmap as it was.
    Wizard unplaced(0, picture100x60, 0);
    wxBitmap untouched = MarkedPicture(100, 60);
    EXPECT_FALSE(unplaced->ResizeBitmap(untouched));
    EXPECT_EQ(wxSize(100, 60), untouched.GetSize());
}

TEST(ScrollingWizard, PageAreaWithoutHeightNeverGivesAPictureWithoutHeight)
{
    Wizard wizard(0, MarkedPicture(100, 60), wxWIZARD_VALIGN_BOTTOM | wxWIZARD_HALIGN_CENTRE);
    // 380 differs from the 270 default, so the height found below can only come from this request.
    wizard->SetPageSize(wxSize(300, 380));
    for (int height : {0, -4}) {
        // Forces the height on the sizer directly, to stand for an area that has not been laid out
        // or was squeezed below nothing.
        wizard->GetPageAreaSizer()->SetDimension(wxPoint(0, 0), wxSize(300, height));
        wxBitmap bmp = MarkedPicture(100, 60);
        EXPECT_TRUE(wizard->ResizeBitmap(bmp));
        EXPECT_EQ(wxSize(115, 380), bmp.GetSize()) << "the page size stands in";
    }
}

TEST(ScrollingWizard, FinishAndCancelEndTheRun)
{
    {
        Wizard wizard;
        // No click is queued here, so the call has to return by itself without entering a modal
        // loop.
        EXPECT_FALSE(wizard->RunWizard(nullptr));
        EXPECT_FALSE(wizard->IsShown());
    }
    struct Row {
        const char* what;
        int button;
        bool vetoCancel;
        bool result;
    };
    // In the last row the first click is refused by the page and the wizard stays open. A second
    // click then finishes it, so the result is true although Cancel was pressed.
    const Row rows[] = {
        {"Finish on the only page", wxID_FORWARD, false, true},
        {"Cancel", wxID_CANCEL, false, false},
        {"Cancel vetoed, then Finish", wxID_CANCEL, true, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        Wizard wizard;
        wxWizardPageSimple* page = SizedPage(wizard.w, wxSize(50, 50));
        wizard->GetPageAreaSizer()->Add(page);
        std::vector<wxEventType> events;
        page->Bind(wxEVT_WIZARD_CANCEL, [&](wxWizardEvent& e) {
            events.push_back(e.GetEventType());
            if (r.vetoCancel)
                e.Veto();
        });
        wizard->Bind(wxEVT_WIZARD_FINISHED, [&](wxWizardEvent& e) {
            events.push_back(e.GetEventType());
            // Lets the event go on to other handlers, so that recording it does not swallow it.
            e.Skip();
        });
        ModalAnswerer answers;
        answers.PassThrough();
        wxScrollingWizard* w = wizard.w;
        wxTheApp->CallAfter([w, &r] {
            testutil::Click(w, r.button);
            // Still modal only if the cancel was vetoed. In the other rows the first click has
            // ended the run, and no second click may follow.
            if (w->IsModal())
                testutil::Click(w, wxID_FORWARD);
        });
        EXPECT_EQ(r.result, wizard->RunWizard(page));
        // Compares two truths: a cancel event comes first exactly when Cancel was pressed. In the
        // vetoed row the list holds cancel and then finished, so this check and the next both
        // hold.
        EXPECT_EQ(r.button == wxID_CANCEL, !events.empty() && events.front() == wxEVT_WIZARD_CANCEL);
        EXPECT_EQ(r.result, !events.empty() && events.back() == wxEVT_WIZARD_FINISHED);
    }
}

TEST(ScrollingWizard, HelpGoesToTheCurrentPage)
{
    Wizard wizard(wxWIZARD_EX_HELPBUTTON);
    wxWizardPageSimple* page = SizedPage(wizard.w, wxSize(50, 50));
    wizard->GetPageAreaSizer()->Add(page);
    wizard->ShowPage(page);
    wxWizardPage* helped = nullptr;
    // The handler sits on the page, so it runs only if the button's event is sent there. The page
    // is read from the event to check that it names the current one too.
    page->Bind(wxEVT_WIZARD_HELP, [&helped](wxWizardEvent& e) { helped = e.GetPage(); });
    testutil::Click(wizard.w, wxID_HELP);
    EXPECT_EQ(page, helped);
}

TEST(ScrollingWizard, TooTallWizardMakesEveryPageOfEveryChainScroll)
{
    const int screenHeight = wxDisplay(0u).GetClientArea().GetHeight();
    // Kept under its own type to reach the recorded size at the end. The Wizard below owns it and
    // is still alive then.
    auto* recording = new SizeRecordingWizard;
    Wizard wizard(0, wxNullBitmap, 0, recording);
    // 100 pixels more than the display can show, so the wizard cannot fit whatever its buttons and
    // borders take. The other pages are short and would fit by themselves.
    wxWizardPageSimple* a1 = SizedPage(wizard.w, wxSize(200, screenHeight + 100), wxT("a1"));
    wxWizardPageSimple* a2 = SizedPage(wizard.w, wxSize(200, 100), wxT("a2"));
    wxWizardPageSimple* b1 = SizedPage(wizard.w, wxSize(200, 100), wxT("b1"));
    wxWizardPageSimple::Chain(a1, a2);
    // The second call makes b1 the previous page of a2, while a1 still has a2 as its next. So a2
    // can be reached from both chains.
    wxWizardPageSimple::Chain(b1, a2);  // a shared page is wrapped once
    wizard->GetPageAreaSizer()->Add(a1);
    // Both chain heads are in the page area, though the run starts at a1 and never visits b1.
    wizard->GetPageAreaSizer()->Add(b1);

    ModalAnswerer answers;
    answers.PassThrough();
    wxScrollingWizard* w = wizard.w;
    wxTheApp->CallAfter([w] {
        // Cancelled once a window manager (if any) has placed it: a window
        // the height of the display can first be reported as a sliver.
        testutil::PumpUntil([w] { return w->GetSize() == w->GetMinSize(); });
        testutil::Click(w, wxID_CANCEL);
    });
    EXPECT_FALSE(wizard->RunWizard(a1));

    EXPECT_TRUE(wizard->GetLayoutAdaptationDone());
    for (wxWizardPage* page : {static_cast<wxWizardPage*>(a1), static_cast<wxWizardPage*>(a2),
                               static_cast<wxWizardPage*>(b1)}) {
        // After wrapping, the page's one direct child is the scrolled window, and the former
        // contents are inside it. The spacer is no window, so the label is the single child
        // expected there.
        ASSERT_EQ(1u, page->GetChildren().size()) << page->GetChildren().size();
        auto* scrolled = wxDynamicCast(page->GetChildren().front(), wxScrolledWindow);
        ASSERT_TRUE(scrolled);
        EXPECT_EQ(1u, scrolled->GetChildren().size()) << "the page's label moved in";
    }
    // Uses the size recorded during the adaptation, because the current size may include a frame
    // added since.
    EXPECT_EQ(screenHeight, recording->m_adaptedSize.y) << "fitted to the display";
}
