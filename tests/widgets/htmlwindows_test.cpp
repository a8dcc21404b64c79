// The about box and the library's HTML window: layout, links that leave the program
// (checked with a stand-in "xdg-open"), anchors, the disabled page and font presets.
#include "widgets/pnhtmlwindow.h"
#include "widgets/wxhtmlaboutdialog.h"

#include "guiactions.h"
#include "guitestutil.h"
#include "modalanswerer.h"
#include "recordingprogram.h"
#include "testutil.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/frame.h>
#include <wx/html/htmlcell.h>
#include <wx/log.h>
#include <wx/settings.h>

#include <memory>

namespace {

const wxString kShortPage = wxT("<html><body><p>Pimbrel, version 1.0</p></body></html>");

// Sixty paragraphs make the page higher than the 340 pixels that the layout test compares with.
wxString LongPage()
{
    wxString page = wxT("<html><body>");
    for (int i = 0; i < 60; ++i)
        page += wxString::Format(wxT("<p>Line %d of a long about page.</p>"), i);
    return page + wxT("</body></html>");
}

// An about box that records the locations it is asked to open.
class RecordingAboutDialog : public wxHtmlAboutDialog {
public:
    explicit RecordingAboutDialog(const wxString& page)
        : wxHtmlAboutDialog(page, wxT("About Pimbrel"), nullptr)
    {
    }
    // Takes the place of the real opening, so no program starts and no message box comes up.
    // Locations are kept in the order of the clicks, which lets a test match them to its rows by
    // index.
    bool ViewHTMLFile(const wxString& url) override
    {
        m_opened.push_back(url);
        return true;
    }
    std::vector<wxString> m_opened;
};

// A frame holding a library HTML window for one test.
struct HtmlFrame {
    // Shows the frame and handles its events first, so that the window has its real size before a
    // test lays out a page in it.
    HtmlFrame()
    {
        frame = new wxFrame(nullptr, wxID_ANY, wxT("HTML"), wxDefaultPosition, wxSize(400, 300));
        html = new pnHtmlWindow(frame, wxID_ANY, wxDefaultPosition, wxSize(400, 300));
        frame->Show();
        testutil::Pump(2);
    }
    // The HTML window is a child and goes with the frame, so it is not deleted here. The pump
    // carries out the deletion, which Destroy only schedules, before the next test begins.
    ~HtmlFrame()
    {
        frame->Destroy();
        testutil::Pump(1);
    }
    wxFrame* frame;
    pnHtmlWindow* html;
};

// Searches depth first in page order: a cell itself, then its children, then its next sibling. The
// words of a page lie inside nested containers, beside cells that only set a font or colour, so
// looking at the top level alone would miss them. Null, or a tree without words, gives null.
wxHtmlWordCell* FirstWord(wxHtmlCell* cell)
{
    for (; cell; cell = cell->GetNext()) {
        if (auto* word = dynamic_cast<wxHtmlWordCell*>(cell))
            return word;
        if (wxHtmlWordCell* inner = FirstWord(cell->GetFirstChild()))
            return inner;
    }
    return nullptr;
}

} // namespace

TEST(HtmlAboutDialog, ShowsThePageSizedToItsTextWithACloseButton)
{
    // Neither box has been shown when it is measured, so the sizes compared below are those the
    // constructor gave.
    RecordingAboutDialog shortBox(kShortPage);
    RecordingAboutDialog longBox(LongPage());
    EXPECT_EQ(wxT("About Pimbrel"), shortBox.GetTitle());
    EXPECT_EQ(wxT("dialog"), shortBox.GetName());
    EXPECT_TRUE(shortBox.HasFlag(wxCAPTION) && shortBox.HasFlag(wxSYSTEM_MENU) && shortBox.HasFlag(wxCLOSE_BOX));

    wxHtmlWindow* html = shortBox.GetHtmlWindow();
    ASSERT_TRUE(html);
    EXPECT_EQ(wxT("htmlWindow"), html->GetName());
    EXPECT_TRUE(html->HasFlag(wxHW_SCROLLBAR_NEVER));
    EXPECT_TRUE(html->HasFlag(wxSUNKEN_BORDER));
    const wxSize shortSize = html->GetSize();
    const wxSize longSize = longBox.GetHtmlWindow()->GetSize();
    EXPECT_LT(shortSize.y, 340) << "a short page makes a low window";
    EXPECT_GT(longSize.y, 340) << "a long page makes the window taller than asked";
    // Equal widths show that only the height follows the text; the longer page does not widen its
    // window.
    EXPECT_EQ(shortSize.x, longSize.x) << "both are laid out at the width asked for";
    EXPECT_GT(longBox.GetSize().y, longSize.y) << "the box follows its window";

    // The button carries the cancel id, so the modal loop ends with wxID_CANCEL when it is
    // clicked.
    auto* close = wxDynamicCast(shortBox.FindWindow(wxID_CANCEL), wxButton);
    ASSERT_TRUE(close);
    EXPECT_EQ(wxT("&Close"), close->GetLabel());
    EXPECT_EQ(close, shortBox.GetDefaultItem());
    EXPECT_EQ(wxID_CANCEL, testutil::RunModal(shortBox, [close] { testutil::Click(close); }));
}

TEST(HtmlAboutDialog, SideOfNoLengthTakesTheStandardSize)
{
    // Neither zero nor a negative number is taken as a length. The check is on the width, where
    // the 0 must give way to a standard size above 300.
    wxHtmlAboutDialog box(kShortPage, wxT("About"), nullptr, wxSize(0, -5));
    EXPECT_GT(box.GetHtmlWindow()->GetSize().x, 300);
}

TEST(HtmlAboutDialog, LinksLeaveWithoutTheirFragment)
{
    RecordingAboutDialog box(kShortPage);
    // The location is cut at the "#", while port and query stay. A link to a place in the page
    // itself, "#top", leaves an empty location, which is still handed on.
    const struct {
        const char* href;
        const char* opened;
    } rows[] = {
        {"http://example.org/news.htm#today", "http://example.org/news.htm"},
        {"https://example.org:8443/a?b=c", "https://example.org:8443/a?b=c"},
        {"credits.htm#people", "credits.htm"},
        {"#top", ""},
    };
    auto* html = static_cast<wxAboutDialogHtmlWindow*>(box.GetHtmlWindow());
    const wxString page = html->ToText();
    for (const auto& r : rows)
        html->OnLinkClicked(wxHtmlLinkInfo(wxString::FromUTF8(r.href)));
    // Stops the test when a call is missing, since the loop below indexes the recorded locations
    // by row.
    ASSERT_EQ(std::size(rows), box.m_opened.size());
    for (size_t i = 0; i < std::size(rows); ++i)
        EXPECT_EQ(wxString::FromUTF8(rows[i].opened), box.m_opened[i]);
    EXPECT_EQ(page, html->ToText()) << "the page itself never changes";
}

TEST(HtmlAboutDialog, BrowserGetsTheLocationWholeThroughTheDesktopOpener)
{
    // The plain class and not the recording one, as its own way of opening a location is what is
    // tested here.
    wxHtmlAboutDialog box(kShortPage, wxT("About"), nullptr);
    {
        ModalAnswerer answers;  // no message box is expected here
        testutil::RecordingProgram opener(wxT("xdg-open"));
        EXPECT_FALSE(box.ViewHTMLFile(wxEmptyString)) << "nothing to open";
        EXPECT_TRUE(box.ViewHTMLFile(wxT("http://example.org:8080/about?lang=en")));
        // The opener runs as a program of its own, so its call may be recorded only after
        // ViewHTMLFile has returned.
        ASSERT_TRUE(opener.WaitForCalls(1));
        const auto calls = opener.Calls();
        ASSERT_EQ(1u, calls.size());
        EXPECT_EQ(wxArrayString(1, wxT("http://example.org:8080/about?lang=en")), calls[0]);
    }
    {
        // No opener at all: the user is told.
        testutil::TempDir empty;
        wxString path;
        wxGetEnv(wxT("PATH"), &path);
        // With an empty folder as the whole search path no opener can be found, whatever the
        // machine has installed.
        wxSetEnv(wxT("PATH"), empty.Path());
        ModalAnswerer answers;
        answers.AnswerMessage(wxID_OK);
        EXPECT_FALSE(box.ViewHTMLFile(wxT("http://example.org/")));
        // Put back before the checks, because a failed ASSERT leaves the function at once and
        // later tests would run without their programs.
        wxSetEnv(wxT("PATH"), path);
        ASSERT_EQ(1u, answers.Messages().size());
        EXPECT_EQ(wxT("Could not determine the command for running the browser."), answers.Messages()[0]);
    }
}

TEST(HtmlWindow, WebLinksGoToTheBrowserWholeOthersLoadInside)
{
    // The pages are real files, so that the relative link "second.htm" can be resolved against the
    // folder of the page shown.
    testutil::TempDir dir;
    ASSERT_TRUE(testutil::WriteBytes(dir.File(wxT("first.htm")),
                                     "<html><body><a name=\"top\">First</a></body></html>"));
    ASSERT_TRUE(testutil::WriteBytes(dir.File(wxT("second.htm")), "<html><body>Second</body></html>"));
    testutil::RecordingProgram opener(wxT("xdg-open"));
    HtmlFrame f;
    ASSERT_TRUE(f.html->LoadPage(dir.File(wxT("first.htm"))));

    // The rows build on each other, as one window follows them in turn: once "second.htm" is
    // loaded, the empty link must leave it there. Unlike the about box, this window keeps the
    // fragment "#z" for the browser, and it strips the prefix "external" from a location.
    const struct {
        const char* href;
        const char* browser;  // what the browser gets; null when the link loads inside
        const char* page;     // the page shown afterwards, by file name
    } rows[] = {
        {"http://example.org/book.htm", "http://example.org/book.htm", "first.htm"},
        {"http://example.org:8080/x?y=1#z", "http://example.org:8080/x?y=1#z", "first.htm"},
        {"https://secure.example.org/pay", "https://secure.example.org/pay", "first.htm"},
        {"externalhttp://example.org:81/q", "http://example.org:81/q", "first.htm"},
        {"#top", nullptr, "first.htm"},
        {"second.htm", nullptr, "second.htm"},
        {"", nullptr, "second.htm"},
        {"HTTP://EXAMPLE.ORG/", nullptr, "second.htm"},  // the scheme is compared as written
    };
    // Counts up over the rows because the opener's record does too: the fourth web link is checked
    // by waiting for four calls and reading the last.
    size_t expectedCalls = 0;
    for (const auto& r : rows) {
        SCOPED_TRACE(r.href);
        {
            wxLogNull quiet;  // the page of the last row cannot be fetched inside
            f.html->OnLinkClicked(wxHtmlLinkInfo(wxString::FromUTF8(r.href)));
        }
        if (r.browser) {
            ++expectedCalls;
            ASSERT_TRUE(opener.WaitForCalls(expectedCalls));
            EXPECT_EQ(wxArrayString(1, wxString::FromUTF8(r.browser)), opener.Calls().back());
        }
        // Only the end is compared, as the opened page is given with its temporary folder in
        // front.
        EXPECT_TRUE(f.html->GetOpenedPage().EndsWith(wxString::FromUTF8(r.page))) << f.html->GetOpenedPage();
    }
    EXPECT_EQ(expectedCalls, opener.Calls().size()) << "a link that loads inside reached the browser";
}

TEST(HtmlWindow, ScrollToAnchorKeepsALineAboveAndStaysQuietWhenMissing)
{
    HtmlFrame f;
    wxString page = wxT("<html><body>");
    for (int i = 0; i < 80; ++i)
        page += wxString::Format(wxT("<p>Paragraph %d</p>"), i);
    page += wxT("<a name=\"end\">End</a>");
    // The text after the anchor leaves room to scroll it to the top. Near the end of the page both
    // ways of scrolling could stop at the same lowest position, and the margin would not show.
    for (int i = 0; i < 80; ++i)
        page += wxT("<p>More</p>");
    f.html->SetPage(page + wxT("</body></html>"));

    f.html->LoadPage(wxT("#end"));  // the toolkit's own scrolling, no margin
    int x, toolkitY;
    f.html->GetViewStart(&x, &toolkitY);
    // At position 0 there would be no line above to keep.
    ASSERT_GT(toolkitY, 0);
    // Goes back to the top, so that the next position comes from ScrollToAnchor and not from the
    // scrolling before.
    f.html->Scroll(0, 0);
    EXPECT_TRUE(f.html->ScrollToAnchor(wxT("end")));
    int y;
    f.html->GetViewStart(&x, &y);
    // Positions are counted in scroll steps: if the toolkit stops at 120, the window's own
    // scrolling must stop at 119.
    EXPECT_EQ(toolkitY - 1, y);

    testutil::LogCapture log;
    EXPECT_FALSE(f.html->ScrollToAnchor(wxT("nowhere")));
    EXPECT_TRUE(log.Messages().empty());
}

TEST(HtmlWindow, DisabledPageHasTheButtonFaceBackground)
{
    // Each channel becomes two hexadecimal digits in capitals, red first: 0x12, 0xAB and 0xEF give
    // 12ABEF.
    EXPECT_EQ(wxT("<HTML><HEAD></HEAD><BODY BGCOLOR=\"#12ABEF\"></BODY></HTML>"),
              pnHtmlWindow::DisabledPage(wxColour(0x12, 0xAB, 0xEF)));
    HtmlFrame f;
    f.html->ShowDisabled();
    const wxColour face = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
    EXPECT_EQ(face.GetRGB(), f.html->GetBackgroundColour().GetRGB());
}

TEST(HtmlWindow, FontPresetsGiveTheSizesOfTheirRow)
{
    HtmlFrame f;
    // One word without spaces stays in a single cell, and ten wide letters turn a small difference
    // in font size into a clear one in width.
    const wxString text = wxT("MMMMMMMMMM");
    auto widthAt = [&](int preset) {
        // The size is set before the page, since the cells are measured with the fonts in force
        // while the page is parsed.
        f.html->SetFontSize(preset);
        f.html->SetPage(wxT("<html><body><font size=3>") + text + wxT("</font></body></html>"));
        wxHtmlWordCell* word = FirstWord(f.html->GetInternalRepresentation());
        // No text measures -1, so a page without a word fails the comparison.
        return word ? word->GetWidth() : -1;
    };
    // Measures the same letters directly in a sans-serif font of the given size, which gives the
    // width to expect on this machine's fonts.
    auto measured = [&](int points) {
        wxClientDC dc(f.html);
        dc.SetFont(wxFont(points, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL));
        return dc.GetTextExtent(text).x;
    };
    EXPECT_EQ(measured(14), widthAt(2)) << "HTML size 3 is 14 points in preset 2";
    EXPECT_EQ(measured(24), widthAt(4));
    // Depends on the line before: preset 4 has just set 24 points, and preset 7 must leave them
    // standing.
    EXPECT_EQ(measured(24), widthAt(7)) << "an unknown preset changes nothing";
}
