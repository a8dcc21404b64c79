// Help topic pages, help texts with tool tips, small-screen and descendant
// searches, and the scrambled-page HTML filter.
#include "widgets/gvhelpers.h"
#include "widgets/gvhelptopic.h"
#include "widgets/wxhtmlfilterencrypted.h"
#include "widgets/wxuicustomization.h"

#include "foundation/pnscopedinstall.h"

#include "guitestutil.h"
#include "modalanswerer.h"
#include "testutil.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/cshelp.h>
#include <wx/filesys.h>
#include <wx/frame.h>
#include <wx/mstream.h>
#include <wx/panel.h>
#include <wx/textctrl.h>
#include <wx/tooltip.h>

#include <memory>
#include <string>

namespace {

using testutil::Utf8;

// Builds help topics and compares their HTML with pages written out here, then sets help texts on
// a live field, searches a window tree and sends a scrambled page back through its filter. Most
// tests walk a table of rows, with a trace naming the row that failed. The two constants wrap the
// expected topic pages: the head breaks off inside the font tag, so an expected page goes on with
// the size and the closing bracket, as in "-1>".
const wxChar* const kHead = wxT("<html><body bgcolor=\"#FFFFE1\"><font size=");
const wxChar* const kTail = wxT("</font></body></html>");

// The program's interface customisation as far as tool tips go: installed
// for its lifetime, answering with the switch.
class ToolTipSwitch : public wxUICustomization {
public:
    // The switch gets its value before the object is installed, as members are initialised in the
    // order they are declared.
    explicit ToolTipSwitch(bool shown) : m_shown(shown), m_install(wxUICustomization::Set, this) {}
    bool UseToolTips() const override { return m_shown; }

private:
    bool m_shown;
    // Declared last and so destroyed first: the customisation is withdrawn while the switch it
    // answers with still exists.
    pnScopedInstall<wxUICustomization*> m_install;
};

} // namespace

TEST(HelpTopic, PageIsBuiltPieceByPiece)
{
    // A row holds its topic by value, so the topics built in the inner blocks may end with their
    // block.
    struct Row {
        const char* what;
        gvHelpTopic topic;
        wxString expected;
    };
    std::vector<Row> rows;
    // With no title there is no bold heading either. Of the two newlines one follows the font tag
    // and the other the empty body.
    rows.push_back({"empty topic", gvHelpTopic(wxEmptyString), wxString(kHead) + wxT("-1>\n\n") + kTail});
    {
        gvHelpTopic t(wxT("A & B <c>"));
        // Only the title is escaped, "A & B" becoming "A &amp; B"; the body counts as ready
        // markup, and its bare ampersand stays.
        t.m_body = wxT("<p>Body & <i>markup</i></p>");
        t.TextSize(0);
        rows.push_back({"title escaped, body as is, size +0", t,
                        wxString(kHead) + wxT("+0>\n<b>A &amp; B &lt;c&gt;</b><p><p>Body & <i>markup</i></p>\n")
                            + kTail});
    }
    {
        gvHelpTopic t(wxT("Saving"), gvHelpTopic::CloseLink);
        // A size of 2 is written without a sign, while the 0 of the row before comes out as "+0".
        t.TextSize(2);
        rows.push_back({"close link", t,
                        wxString(kHead)
                            + wxT("2>\n<table border=0 cellpadding=0 cellspacing=0 width=100%><tr><td><b>Saving</b>"
                                  "</td><td align=right><a href=\"cancel\"><b>X</b></a></td></tr></table><p>\n\n")
                            + kTail});
    }
    {
        gvHelpTopic t(wxT("Saving"));
        // A named target becomes "help:" and a number "helpid:". Without a label the link reads
        // "More on" with the target's name, or for a number with this topic's own title, as a
        // number tells the reader nothing. Neither "x&y" nor "X & Y" is escaped, and a break parts
        // each link from the one before.
        t.HelpLink(wxT("printing"), wxEmptyString).HelpLink(12, wxEmptyString).HelpLink(wxT("x&y"), wxT("X & Y"));
        rows.push_back({"three see-also links", t,
                        wxString(kHead)
                            + wxT("-1>\n<b>Saving</b><p>\n<p><b>See also:</b><p>"
                                  "<a href=\"help:printing\">More on printing</a>\n<br>"
                                  "<a href=\"helpid:12\">More on Saving</a>\n<br>"
                                  "<a href=\"help:x&y\">X & Y</a>\n")
                            + kTail});
    }
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(Utf8(row.expected), Utf8(row.topic.GetHtml()));
    }
    gvHelpTopic chained(wxT("t"));
    // Comparing addresses shows that each setter returns the topic itself and no copy, so a chain
    // keeps working on one object.
    EXPECT_EQ(&chained, &chained.TextSize(3).HelpLink(1, wxT("one")));
    EXPECT_EQ(wxT("helpid:1"), chained.m_seeAlsoTargets[0]);
}

TEST(HelpText, SetsHelpAndToolTipWhenSwitchedOn)
{
    // Help texts are kept by the provider, so one must be installed before any is set. Set hands
    // back the previous provider, which the test keeps to put back at its end.
    wxHelpProvider* old = wxHelpProvider::Set(new wxSimpleHelpProvider);
    auto* frame = new wxFrame(nullptr, wxID_ANY, wxT("help"));
    auto* panel = new wxPanel(frame);
    auto* field = new wxTextCtrl(panel, 501, wxEmptyString);
    frame->Show();
    testutil::Pump();

    struct Row {
        bool toolTips;
        const wxChar* tip;
        const wxChar* expectedTip;  // null: no tool tip
    };
    // An empty tip falls back to the help text; with the switch off no tip is set, whatever the
    // row gives.
    const Row rows[] = {
        {true, wxT(""), wxT("Type the title")},
        {true, wxT("Title"), wxT("Title")},
        {false, wxT("Other"), nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(Utf8(row.tip));
        // The second row leaves the tip "Title" on the field, which would fail the third row,
        // where none is expected.
        field->UnsetToolTip();
        // Lives for one pass of the loop, so no customisation is left installed when the default
        // is checked further down.
        ToolTipSwitch toolTips(row.toolTips);
        EXPECT_EQ(row.toolTips, gvToolTipsShown());
        gvSetHelpText(panel, 501, wxT("Type the title"), row.tip);
        // Holds for the last row too: the switch governs the tip only, not the help text.
        EXPECT_EQ(wxT("Type the title"), field->GetHelpText());
        if (row.expectedTip) {
            ASSERT_NE(nullptr, field->GetToolTip());
            EXPECT_EQ(row.expectedTip, field->GetToolTip()->GetTip());
        } else {
            EXPECT_EQ(nullptr, field->GetToolTip());
        }
    }
    // An id no window has changes nothing.
    {
        // Tool tips are on here, so a missing tip can only come from the unknown id.
        ToolTipSwitch toolTips(true);
        field->UnsetToolTip();
        gvSetHelpText(panel, 999, wxT("nobody"), wxT("nobody"));
        EXPECT_EQ(nullptr, field->GetToolTip());
        EXPECT_EQ(wxT("Type the title"), field->GetHelpText());
    }
    // Without a customisation the configuration's key answers, on unless
    // it says otherwise.
    ASSERT_EQ(nullptr, wxUICustomization::Get());
    EXPECT_TRUE(gvToolTipsShown());

    // Destroying a frame is put off until events are handled. The pump lets its windows go while
    // the provider that holds their help texts is still there.
    frame->Destroy();
    testutil::Pump();
    // Set returns the provider made by this test, which nothing else owns any more.
    delete wxHelpProvider::Set(old);
}

TEST(ScreenHelpers, SmallScreenDescendantsAndBorder)
{
    // The limit counts as small: on a display 1080 high, 1080 gives true and 1079 false.
    int height = wxGetDisplaySize().GetHeight();
    EXPECT_TRUE(gvHasSmallScreen(height));
    EXPECT_FALSE(gvHasSmallScreen(height - 1));
    EXPECT_EQ(0x08000000L, gvGetControlBorderStyle());
    {
        ModalAnswerer answers;
        answers.AnswerMessage(wxID_NO);
        // The dialog ends with wxID_NO, but the caller gets wxNO, the value of the other family of
        // constants.
        EXPECT_EQ(wxNO, gvMessageBox(wxT("Replace it?"), wxT("Pimbrel"), wxYES_NO, nullptr, -1, -1));
        ASSERT_EQ(1u, answers.Messages().size());
        EXPECT_EQ(wxT("Replace it?"), answers.Messages()[0]);
    }

    auto* frame = new wxFrame(nullptr, wxID_ANY, wxT("find"));
    auto* panel = new wxPanel(frame);
    // Made before the shown button, so a search that took hidden windows would return this one
    // first.
    auto* hidden = new wxButton(panel, wxID_ANY, wxT("hidden"), wxPoint(0, 0));
    auto* shown = new wxButton(panel, wxID_ANY, wxT("shown"), wxPoint(0, 40));
    hidden->Hide();
    frame->Show();
    testutil::PumpUntil([&] { return shown->IsShownOnScreen(); });
    EXPECT_EQ(shown, gvFindDescendantOfClass(frame, wxCLASSINFO(wxButton)));
    EXPECT_EQ(panel, gvFindDescendantOfClass(frame, wxCLASSINFO(wxPanel)));
    // The search begins with the window it is given and accepts derived classes: a frame is a
    // wxWindow, so it is its own answer.
    EXPECT_EQ(frame, gvFindDescendantOfClass(frame, wxCLASSINFO(wxWindow)));
    EXPECT_EQ(nullptr, gvFindDescendantOfClass(frame, wxCLASSINFO(wxTextCtrl)));
    frame->Destroy();
    testutil::Pump();
}

TEST(ScrambledPages, FilterReadsOnlyHteFilesAndUndoesTheScrambling)
{
    // The accented letter takes two bytes in UTF-8, so the round trip also shows that the page is
    // decoded as UTF-8.
    const std::string page = "<html><body>caf\xc3\xa9 & more</body></html>";
    const std::string scrambled = wxHtmlFilterEncrypted::Scramble(page);
    EXPECT_NE(page, scrambled);
    wxHtmlFilterEncrypted filter;
    struct Row {
        const wxChar* location;
        bool readable;
    };
    // The last extension decides, in either case, and inside an archive that of the inner file. A
    // bare "hte" without a dot has no extension.
    for (const Row& row : {Row{wxT("help/page.hte"), true}, Row{wxT("PAGE.HTE"), true},
                           Row{wxT("page.htm"), false},
                           Row{wxT("book.zip#zip:pages/a.hte"), true}, Row{wxT("page.hte.txt"), false},
                           Row{wxT("hte"), false}}) {
        SCOPED_TRACE(Utf8(row.location));
        // The file owns the stream, but the stream reads the scrambled bytes in place, so that
        // string must outlive it. The type is text/html in every row, which leaves the location to
        // decide.
        wxFSFile file(new wxMemoryInputStream(scrambled.data(), scrambled.size()), row.location, wxT("text/html"),
                      wxEmptyString, wxDateTime());
        EXPECT_EQ(row.readable, filter.CanRead(file));
        if (row.readable) {
            EXPECT_EQ(wxString::FromUTF8(page.c_str()), filter.ReadFile(file));
        }
    }
    // Making the filter by its class name needs its entry in the toolkit's class table. An unknown
    // name gives null, which the cast passes on, so the check fails without a crash.
    std::unique_ptr<wxObject> made(wxCreateDynamicObject(wxT("wxHtmlFilterEncrypted")));
    EXPECT_NE(nullptr, dynamic_cast<wxHtmlFilterEncrypted*>(made.get()));
}
