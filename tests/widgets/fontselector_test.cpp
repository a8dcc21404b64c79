// The font selector: where the sample text goes, the click with the font
// dialog answered by the test, and the validator on a selector and on a spin
// control, with its two messages.
#include "widgets/pnfontselectorcontrol.h"

#include "guitestutil.h"
#include "modalanswerer.h"
#include "testutil.h"

#include <gtest/gtest.h>
#include <wx/dialog.h>
#include <wx/msgdlg.h>
#include <wx/panel.h>
#include <wx/settings.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>

#include <optional>
#include <string>
#include <vector>

using testutil::Utf8;

namespace {

// A selector whose font dialog is answered by the test.
class TestSelector : public pnFontSelectorControl {
public:
    using pnFontSelectorControl::pnFontSelectorControl;

    // Stands in for the modal dialog. With no answer it returns wxID_CANCEL and leaves data
    // untouched; otherwise it writes the chosen font and colour into data, as an accepted dialog
    // would, and returns wxID_OK.
    int RunFontDialog(wxWindow* parent, wxFontData& data) override
    {
        // Recorded before the answer is looked at, so cancelled calls are counted as well.
        parents.push_back(parent);
        opened.push_back(data.GetInitialFont());
        if (!answer)
            return wxID_CANCEL;
        data.SetChosenFont(*answer);
        data.SetColour(answerColour);
        return wxID_OK;
    }

    // Empty means Cancel. The colour below is handed over only together with a font.
    std::optional<wxFont> answer;
    wxColour answerColour = *wxRED;
    std::vector<wxWindow*> parents;
    std::vector<wxFont> opened;
};

// The selector sits on a panel inside the dialog, not directly on the dialog. The handler is bound
// on the dialog, so a notification is recorded only if it propagates up through the panel.
struct SelectorDialog {
    SelectorDialog()
    {
        dialog = new wxDialog(nullptr, wxID_ANY, wxT("Fonts"), wxDefaultPosition, wxSize(260, 160));
        auto* panel = new wxPanel(dialog);
        selector = new TestSelector(panel, 7002, wxPoint(10, 10), wxSize(100, 35));
        dialog->Bind(wxEVT_COMMAND_FONT_SELECTION_CHANGED,
                     [this](pnFontSelectorControlEvent& event) { changed.push_back(event.GetId()); });
    }
    ~SelectorDialog()
    {
        // Destroying a dialog queues it for deletion at idle time, hence the pump that follows.
        // The handler captures this, and the members outlive the destructor body, so a late event
        // still finds the vector.
        dialog->Destroy();
        testutil::Pump(1);
    }
    // Hands the event straight to the handler without a real pointer. ProcessEvent is synchronous,
    // so on return the dialog has been answered and the font data can be checked at once.
    void Click()
    {
        wxMouseEvent event(wxEVT_LEFT_DOWN);
        event.SetEventObject(selector);
        selector->GetEventHandler()->ProcessEvent(event);
    }

    wxDialog* dialog;
    TestSelector* selector;
    std::vector<int> changed;
};

// Answers the next message box and keeps its text, caption and style.
struct SeenBox {
    wxString message, caption;
    long style = 0;
};

// Must be called before the code that opens the box. The lambda keeps a reference, so seen has to
// live until the box is answered. If another kind of dialog appears, the cast gives null, the test
// records a failure, and OK is still returned.
void ExpectBox(ModalAnswerer& answers, SeenBox& seen)
{
    answers.Then([&seen](wxDialog* dialog) {
        auto* box = wxDynamicCast(dialog, wxMessageDialog);
        EXPECT_TRUE(box);
        if (box) {
            seen.message = box->GetMessage();
            seen.caption = box->GetTitle();
            seen.style = box->GetMessageDialogStyle();
        }
        return int(wxID_OK);
    });
}

} // namespace

TEST(FontSelector, TheSampleIsCentredButNeverCloserThanTwoPixels)
{
    // Half the spare room, in integer division: (101 - 60) / 2 = 20 and (36 - 15) / 2 = 10. Each
    // axis has its own minimum of 2: in the last row the width gives (61 - 60) / 2 = 0, raised to
    // 2, while the height keeps (35 - 14) / 2 = 10.
    const struct {
        wxSize client;
        wxSize text;
        wxPoint origin;
    } rows[] = {
        {{100, 35}, {60, 15}, {20, 10}},
        {{101, 36}, {60, 15}, {20, 10}},
        {{64, 19}, {60, 15}, {2, 2}},
        {{40, 10}, {60, 15}, {2, 2}},
        {{61, 35}, {60, 14}, {2, 10}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.client.x << " x " << row.client.y);
        EXPECT_EQ(row.origin, pnFontSelectorControl::SampleOrigin(row.client, row.text));
    }
}

TEST(FontSelector, AnyFontIsSampledWholeWithItsNameAndSizeWhereThereIsRoom)
{
    // The sample shrinks to fit; the name and size go beside it in a wide
    // control, below it in a tall one, and are left out where neither fits.
    struct Row {
        int points;
        wxSize size;
        const char* where;  // "beside", "below" or "none"
    };
    // The 28 pt font ends up in all three placements depending on the control's size, so the
    // placement follows the room and not the point size alone.
    const Row rows[] = {
        {10, {300, 35}, "beside"}, {28, {300, 35}, "beside"}, {72, {300, 35}, "beside"},
        {28, {160, 60}, "below"},  {28, {100, 35}, "none"},   {72, {40, 12}, "none"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.points << " pt in " << row.size.x << " x " << row.size.y);
        wxDialog dialog(nullptr, wxID_ANY, wxT("Fonts"), wxDefaultPosition, wxSize(400, 200));
        auto* selector = new pnFontSelectorControl(&dialog, wxID_ANY, wxPoint(10, 10), row.size);
        const wxFont font(wxFontInfo(row.points).FaceName(wxT("DejaVu Serif")));
        // GetFontData gives access to the control's own record, so the font can be set here
        // without a click or a validator.
        selector->GetFontData().SetChosenFont(font);

        const pnFontSelectorControl::SampleLayout layout = selector->ComputeSampleLayout();
        const wxRect client(selector->GetClientSize());
        EXPECT_TRUE(client.Contains(layout.sampleRect)) << "the sample is cut";
        EXPECT_GT(layout.sampleRect.height, 0);
        // With a description present, "beside" means its left edge lies past the sample's last
        // column, and the rest counts as "below". The checks further down add that the two
        // rectangles stay inside the client area and do not overlap.
        std::string where = "below";
        if (layout.description.empty())
            where = "none";
        else if (layout.descriptionRect.x > layout.sampleRect.GetRight())
            where = "beside";
        EXPECT_EQ(row.where, where);
        if (!layout.description.empty()) {
            EXPECT_EQ(Utf8(pnFontSelectorControl::DescribeFont(font)), Utf8(layout.description));
            EXPECT_TRUE(client.Contains(layout.descriptionRect));
            EXPECT_FALSE(layout.sampleRect.Intersects(layout.descriptionRect));
        }
        // A font that fits is drawn at its own size.
        if (row.points == 10) {
            EXPECT_EQ(font, layout.sampleFont);
        }
    }
    // A null font yields an empty text, not a name with a size of zero.
    EXPECT_EQ("", Utf8(pnFontSelectorControl::DescribeFont(wxNullFont)));
}

TEST(FontSelector, TheNameShowsTheFaceWithItsWeightAndSlant)
{
    // Fonts as the system font dialog hands them back (a font description
    // the toolkit reads), and as a design or the settings keep them.
    const struct {
        wxFont chosen;
        // The order is face, weight, slant, then a comma and the size. Normal weight and upright
        // slant add no word.
        const char* shown;
    } rows[] = {
        {wxFont(wxT("DejaVu Sans 30")), "DejaVu Sans, 30 pt"},
        {wxFont(wxT("DejaVu Sans Oblique 30")), "DejaVu Sans Oblique, 30 pt"},
        {wxFont(wxT("DejaVu Sans Bold 30")), "DejaVu Sans Bold, 30 pt"},
        {wxFont(wxT("DejaVu Sans Bold Oblique 30")), "DejaVu Sans Bold Oblique, 30 pt"},
        {wxFont(wxT("DejaVu Serif Italic 12")), "DejaVu Serif Italic, 12 pt"},
        {wxFont(wxT("DejaVu Sans Light 9")), "DejaVu Sans Light, 9 pt"},
        {wxFont(wxFontInfo(28).FaceName(wxT("DejaVu Serif")).Bold()), "DejaVu Serif Bold, 28 pt"},
        {wxFont(wxFontInfo(14).FaceName(wxT("DejaVu Sans Mono")).Italic().Light()), "DejaVu Sans Mono Light Italic, 14 pt"},
    };
    SelectorDialog d;
    // The fixture's 100 x 35 leaves no room for the description with larger fonts, and the layout
    // would then return it empty.
    d.selector->SetSize(wxSize(440, 40));
    for (const auto& row : rows) {
        SCOPED_TRACE(row.shown);
        ASSERT_TRUE(row.chosen.IsOk());
        d.selector->answer = row.chosen;
        d.Click();
        EXPECT_EQ(row.shown, Utf8(d.selector->ComputeSampleLayout().description));
    }
}

TEST(FontSelector, StartsWithItsOwnFontAndColour)
{
    SelectorDialog d;
    EXPECT_EQ(wxT("abcdeABCDE"), d.selector->GetSampleText());
    // Chosen and initial font both start as the control's own, so the sample and the dialog have a
    // font before anything is picked or bound.
    EXPECT_EQ(d.selector->GetFont(), d.selector->GetFontData().GetChosenFont());
    EXPECT_EQ(d.selector->GetFont(), d.selector->GetFontData().GetInitialFont());
    EXPECT_EQ(d.selector->GetForegroundColour(), d.selector->GetFontData().GetColour());
    EXPECT_EQ(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW), d.selector->GetBackgroundColour());
    EXPECT_EQ(wxBORDER_SUNKEN, d.selector->GetBorder());
    EXPECT_EQ(wxSize(100, 35), d.selector->GetBestSize());
}

TEST(FontSelector, TheDialogOpensWithTheFontLastChosen)
{
    SelectorDialog d;
    const wxFont chosen(wxFontInfo(15).Family(wxFONTFAMILY_ROMAN).Bold());
    d.selector->answer = chosen;
    d.Click();
    EXPECT_EQ(chosen, d.selector->GetFontData().GetChosenFont());
    EXPECT_EQ(*wxRED, d.selector->GetFontData().GetColour());
    // The parent handed to the dialog is the top-level window, although the selector's direct
    // parent is the panel.
    EXPECT_EQ(d.dialog, d.selector->parents[0]);

    // Without an answer the second click is a Cancel. The font it opened with shows that the first
    // choice also became the initial font.
    d.selector->answer.reset();
    d.Click();
    ASSERT_EQ(2u, d.selector->opened.size());
    EXPECT_EQ(chosen, d.selector->opened[1]);
    EXPECT_EQ(chosen, d.selector->GetFontData().GetChosenFont()) << "Cancel keeps the font";
    EXPECT_EQ((std::vector<int>{7002, 7002}), d.changed) << "both clicks notify";

    d.selector->SetValidator(pnFontSelectorValidator(nullptr, nullptr));
    // Release, right press and motion must not notify, so the count stays at the two clicks above.
    wxEventType others[] = {wxEVT_LEFT_UP, wxEVT_RIGHT_DOWN, wxEVT_MOTION};
    for (wxEventType type : others) {
        wxMouseEvent event(type);
        d.selector->GetEventHandler()->ProcessEvent(event);
    }
    EXPECT_EQ(2u, d.changed.size());
}

TEST(FontSelectorValidator, MovesAFontAndItsColour)
{
    SelectorDialog d;
    wxFont font(wxFontInfo(12).Family(wxFONTFAMILY_SWISS));
    wxColour colour(10, 20, 30);
    // The validator keeps the addresses, so font and colour must outlive the transfers.
    d.selector->SetValidator(pnFontSelectorValidator(&font, &colour));
    // SetValidator stores a clone and the temporary is gone, so the working validator has to be
    // fetched back from the control.
    wxValidator* validator = d.selector->GetValidator();
    ASSERT_TRUE(validator->TransferToWindow());
    EXPECT_EQ(font, d.selector->GetFontData().GetChosenFont());
    EXPECT_EQ(font, d.selector->GetFontData().GetInitialFont());
    EXPECT_EQ(colour, d.selector->GetFontData().GetColour());

    d.selector->answer = wxFont(wxFontInfo(20).Family(wxFONTFAMILY_TELETYPE));
    d.selector->answerColour = wxColour(1, 2, 3);
    d.Click();
    // Carries the dialog's answer from the control's record into the bound variables, where 20 pt
    // replaces 12.
    ASSERT_TRUE(validator->TransferFromWindow());
    EXPECT_EQ(20, font.GetPointSize());
    EXPECT_EQ(wxColour(1, 2, 3), colour);

    // Without a colour the control keeps its text colour.
    SelectorDialog e;
    // Read before the transfer, so that a colour overwritten by it would show up in the
    // comparison.
    const wxColour foreground = e.selector->GetFontData().GetColour();
    e.selector->SetValidator(pnFontSelectorValidator(&font));
    ASSERT_TRUE(e.selector->GetValidator()->TransferToWindow());
    EXPECT_EQ(foreground, e.selector->GetFontData().GetColour());
    // An unbound colour is not an invalid one: validation passes without it.
    EXPECT_TRUE(e.selector->GetValidator()->Validate(e.dialog));

    // A whole record, with a bound font and colour overriding its parts.
    wxFontData data;
    data.SetChosenFont(wxFont(wxFontInfo(9)));
    data.SetColour(*wxBLUE);
    // Used as the dialog's answer; the validator below is bound to the record alone.
    wxFont override(wxFontInfo(30));
    SelectorDialog f;
    f.selector->SetValidator(pnFontSelectorValidator(&data));
    ASSERT_TRUE(f.selector->GetValidator()->TransferToWindow());
    EXPECT_EQ(9, f.selector->GetFontData().GetChosenFont().GetPointSize());
    EXPECT_EQ(*wxBLUE, f.selector->GetFontData().GetColour());
    f.selector->answer = override;
    f.Click();
    ASSERT_TRUE(f.selector->GetValidator()->TransferFromWindow());
    // The record itself is written back, its font going from 9 to 30 pt.
    EXPECT_EQ(30, data.GetChosenFont().GetPointSize());
}

TEST(FontSelectorValidator, InvalidFontsAndColoursAreReported)
{
    SelectorDialog d;
    wxFont font;
    wxColour colour;
    d.selector->SetValidator(pnFontSelectorValidator(&font, &colour));
    wxValidator* validator = d.selector->GetValidator();
    // The second row has both parts invalid and expects the font message: the font is checked
    // first, and one message is shown.
    const struct {
        const char* what;
        wxFont font;
        wxColour colour;
        const wxChar* message;
    } rows[] = {
        {"invalid font", wxFont(), *wxBLACK, wxT("The font is invalid.")},
        {"invalid font and colour", wxFont(), wxColour(), wxT("The font is invalid.")},
        {"invalid colour", *wxNORMAL_FONT, wxColour(), wxT("The colour is invalid.")},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // Validate looks at the bound variables, so assigning them is enough and no transfer is
        // needed between rows.
        font = row.font;
        colour = row.colour;
        ModalAnswerer answers;
        SeenBox seen;
        // The box is modal and blocks inside Validate, so its answer has to be queued beforehand.
        ExpectBox(answers, seen);
        EXPECT_FALSE(validator->Validate(d.dialog));
        EXPECT_EQ(row.message, seen.message);
        EXPECT_EQ(wxT("Validation conflict"), seen.caption);
        // The style is a set of flags, so the icon is tested as a bit and not by equality.
        EXPECT_TRUE(seen.style & wxICON_EXCLAMATION);
    }
    font = *wxNORMAL_FONT;
    colour = *wxBLACK;
    // No answer is queued here because a valid pair opens no box.
    EXPECT_TRUE(validator->Validate(d.dialog));

    // A disabled selector is not checked; an invalid font still paints.
    font = wxFont();
    // The transfer itself does not reject an invalid font. Showing the dialog and calling Update
    // then makes the control paint with it straight away.
    EXPECT_TRUE(validator->TransferToWindow());
    d.dialog->Show();
    d.selector->Update();
    d.selector->Disable();
    // The bound font is still invalid, so this pass comes from the disabled state alone.
    EXPECT_TRUE(validator->Validate(d.dialog));
    d.dialog->Hide();
}

TEST(FontSelectorValidator, ASpinControlShowsThePointSize)
{
    SelectorDialog d;
    // Starts at 1, so reading 12 afterwards proves the transfer. The sizes used lie within the
    // range of 1 to 100.
    auto* spin = new wxSpinCtrl(d.dialog, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS,
                                1, 100, 1);
    wxFont font(wxFontInfo(12));
    spin->SetValidator(pnFontSelectorValidator(&font));
    ASSERT_TRUE(spin->GetValidator()->TransferToWindow());
    EXPECT_EQ(12, spin->GetValue());
    spin->SetValue(14);
    EXPECT_TRUE(spin->GetValidator()->Validate(d.dialog));
    // The edited value returns as the point size of the bound font, 14 in place of 12.
    ASSERT_TRUE(spin->GetValidator()->TransferFromWindow());
    EXPECT_EQ(14, font.GetPointSize());

    // Another kind of window, or nothing bound: false without a message.
    auto* text = new wxTextCtrl(d.dialog, wxID_ANY);
    // The font bound here is valid, so the refusal comes from the kind of window. The selector
    // below is the opposite case: a supported window with nothing bound.
    text->SetValidator(pnFontSelectorValidator(&font));
    d.selector->SetValidator(pnFontSelectorValidator(nullptr, nullptr));
    for (wxWindow* window : {static_cast<wxWindow*>(text), static_cast<wxWindow*>(d.selector)}) {
        // No answer is queued, since these failures must stay silent. Validation and both transfer
        // directions each have to return false.
        EXPECT_FALSE(window->GetValidator()->Validate(d.dialog));
        EXPECT_FALSE(window->GetValidator()->TransferToWindow());
        EXPECT_FALSE(window->GetValidator()->TransferFromWindow());
    }
}
