/*
 * Follows a text through splitting into words, wrapping into lines, placing the lines in a
 * rectangle and drawing them. Splitting needs no device; the later steps share a fixture whose
 * memory context measures and draws with one font. Expected positions are computed from widths and
 * heights measured in that same context, so they do not depend on the font's exact pixel size. The
 * last test reads the bitmap back and counts dark pixels.
 */
#include "widgets/pnformattext.h"

#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include <memory>

namespace {

std::string Join(const std::vector<pnFormattedLine>& lines)
{
    std::string out;
    for (size_t i = 0; i < lines.size(); ++i)
        out += (i ? "|" : "") + std::string(lines[i].text.utf8_str());
    return "[" + out + "]";
}

// A bar goes before each word but the first, so empty words stay visible: "[a||b]" is three words,
// the middle one empty.
std::string Join(const wxArrayString& words)
{
    std::string out;
    for (size_t i = 0; i < words.size(); ++i)
        out += (i ? "|" : "") + std::string(words[i].utf8_str());
    return "[" + out + "]";
}

// A memory context with a fixed font, on a white bitmap.
class FormatText : public testing::Test {
protected:
    void SetUp() override
    {
        m_bitmap = wxBitmap(400, 300, 24);
        m_dc.SelectObject(m_bitmap);
        m_dc.SetBackground(*wxWHITE_BRUSH);
        m_dc.Clear();
        m_dc.SetFont(wxFont(wxFontInfo(12).FaceName(wxT("DejaVu Sans Mono"))));
        m_dc.SetTextForeground(*wxBLACK);
        // Measured after SetFont, since the extent depends on the current font.
        m_lineHeight = m_dc.GetTextExtent(wxT("X")).GetHeight();
    }
    // Releases the bitmap while both it and the context still exist.
    void TearDown() override { m_dc.SelectObject(wxNullBitmap); }

    int Width(const wxString& text) { return m_dc.GetTextExtent(text).GetWidth(); }
    std::vector<pnFormattedLine> Layout(const wxString& text, const wxRect& rect, int flags = 0)
    {
        return pnLayoutFormattedText(m_dc, text, rect, flags);
    }

    wxBitmap m_bitmap;
    wxMemoryDC m_dc;
    int m_lineHeight = 0;
};

TEST(FormatTextWords, SeparatorsAndLineBreaks)
{
    // A line break, written as %n or as a carriage return pair, shows up as an empty word, and so
    // does a doubled blank. A carriage return swallows the character after it, whatever it is: the
    // x in the seventh row, the b in the eighth. A percent sign not followed by n stays as text.
    const struct { wxString text; const char* words; } cases[] = {
        {wxT("one two"), "[one|two]"},
        {wxT("one  two"), "[one||two]"},
        {wxT("a%nb"), "[a||b]"},
        {wxT("50%"), "[50%]"},
        {wxT("5%%x 1%d"), "[5%%x|1%d]"},
        {wxT("a\r\nb"), "[a||b]"},
        {wxT("a\rxb"), "[a||b]"},
        {wxT("a\rb"), "[a||]"},
        {wxT(""), "[]"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.words, Join(pnSplitFormatWords(c.text))) << c.text.utf8_str().data();
}

TEST_F(FormatText, WrapsWordsIntoLines)
{
    const wxRect oneWide(10, 10, Width(wxT("one")), 200);
    const wxRect wide(10, 10, 380, 200);
    // An empty word ends the line, which is why a doubled blank wraps and two breaks in a row
    // leave no blank line. A line exactly as wide as the rectangle still fits, and a word that is
    // too wide gets a line to itself instead of being cut.
    const struct { wxString text; wxRect rect; const char* lines; } cases[] = {
        {wxT("one two"), oneWide, "[one|two]"},
        {wxT("one two"), wide, "[one two]"},
        {wxT("one  two"), wide, "[one|two]"},
        {wxT("a\n\nb"), wide, "[a|b]"},
        {wxT("a%nb"), wide, "[a|b]"},
        {wxT("50%"), wide, "[50%]"},
        {wxT("a\r\nb"), wide, "[a|b]"},
        {wxT("a\rxb"), wide, "[a|b]"},
        {wxT("a\rb"), wide, "[a]"},
        {wxT(""), wide, "[]"},
        {wxT("   "), wide, "[]"},
        {wxT("one two three"), wxRect(0, 0, Width(wxT("one two")), 100), "[one two|three]"},
        {wxT("enormousword x"), wxRect(0, 0, Width(wxT("x")), 100), "[enormousword|x]"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.lines, Join(Layout(c.text, c.rect))) << c.text.utf8_str().data();
}

TEST_F(FormatText, AlignsLinesInTheRectangle)
{
    const wxRect rect(20, 30, 200, 3 * m_lineHeight);
    const int w = Width(wxT("ab"));
    // When both flags are given, right alignment wins over centring.
    const struct { int flags; int x; } horizontal[] = {
        {0, 20},
        {pnFORMAT_TEXT_RIGHT, 20 + 200 - w},
        {pnFORMAT_TEXT_CENTRE_HORIZONTAL, 20 + (200 - w) / 2},
        {pnFORMAT_TEXT_RIGHT | pnFORMAT_TEXT_CENTRE_HORIZONTAL, 20 + 200 - w},
    };
    for (const auto& c : horizontal) {
        const auto lines = Layout(wxT("ab"), rect, c.flags);
        ASSERT_EQ(1u, lines.size());
        EXPECT_EQ(c.x, lines[0].position.x) << c.flags;
        EXPECT_EQ(30, lines[0].position.y) << c.flags;
    }

    // One line vertically: top, centred (truncated), bottom.
    EXPECT_EQ(30 + (3 * m_lineHeight - m_lineHeight) / 2,
              Layout(wxT("ab"), rect, pnFORMAT_TEXT_CENTRE_VERTICAL)[0].position.y);
    EXPECT_EQ(30 + 2 * m_lineHeight, Layout(wxT("ab"), rect, pnFORMAT_TEXT_BOTTOM)[0].position.y);
    // Likewise bottom wins over vertical centring.
    EXPECT_EQ(30 + 2 * m_lineHeight,
              Layout(wxT("ab"), rect, pnFORMAT_TEXT_BOTTOM | pnFORMAT_TEXT_CENTRE_VERTICAL)[0].position.y);

    // Five lines in a rectangle tall enough for three.
    const wxString five = wxT("1\n2\n3\n4\n5");
    // Plain centring would start one line above the rectangle, as (3 - 5) / 2 = -1. The start is
    // held at the top edge instead, so the first lines stay visible.
    const auto centred = Layout(five, rect, pnFORMAT_TEXT_CENTRE_VERTICAL);
    ASSERT_EQ(5u, centred.size());
    EXPECT_EQ(30, centred[0].position.y);
    EXPECT_EQ(30 + 4 * m_lineHeight, centred[4].position.y);
    // Bottom alignment is not held back: the text starts 3 - 5 = -2 lines from the top, and its
    // last line ends at the lower edge.
    const auto bottom = Layout(five, rect, pnFORMAT_TEXT_BOTTOM);
    ASSERT_EQ(5u, bottom.size());
    EXPECT_EQ(30 - 2 * m_lineHeight, bottom[0].position.y);
    EXPECT_EQ(30 + 2 * m_lineHeight, bottom[4].position.y);

    // A word wider than the rectangle starts at its left edge whatever the alignment.
    const wxRect narrow(20, 30, Width(wxT("wi")), 100);
    for (int flags : {0, int(pnFORMAT_TEXT_RIGHT), int(pnFORMAT_TEXT_CENTRE_HORIZONTAL)})
        EXPECT_EQ(20, Layout(wxT("widest"), narrow, flags)[0].position.x) << flags;
}

// Counts dark pixels inside and outside a rectangle of the bitmap.
void CountInk(const wxBitmap& bitmap, const wxRect& rect, int& inside, int& outside)
{
    const wxImage image = bitmap.ConvertToImage();
    inside = outside = 0;
    // The drawing is black on white, so the red channel alone tells ink from background.
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            if (image.GetRed(x, y) < 128)
                (rect.Contains(x, y) ? inside : outside) += 1;
}

TEST_F(FormatText, DrawsOnlyInsideTheRectangleAndLiftsTheClipping)
{
    // The text wraps into five lines, "widest" being too wide and the rest one character each. Two
    // fit, so bottom alignment puts three above the rectangle, where only clipping keeps them off
    // the bitmap.
    const wxRect rect(50, 40, Width(wxT("wi")), 2 * m_lineHeight);
    EXPECT_TRUE(pnFormatText(m_dc, wxT("widest 1\n2\n3\n4"), rect, pnFORMAT_TEXT_BOTTOM));
    EXPECT_TRUE(pnFormatText(m_dc, wxString(), rect, 0));
    // Afterwards the whole bitmap can be drawn on again.
    m_dc.SetPen(*wxBLACK_PEN);
    // Runs along the last row, outside the rectangle; with the clipping still set it would leave
    // no ink.
    m_dc.DrawLine(0, 299, 400, 299);
    // The bitmap is taken out of the context before its pixels are read.
    m_dc.SelectObject(wxNullBitmap);

    int inside = 0, outside = 0;
    CountInk(m_bitmap, rect, inside, outside);
    EXPECT_GT(inside, 0);
    EXPECT_GE(outside, 390); // the line at the bottom, and nothing else
    EXPECT_LE(outside, 400);
    m_dc.SelectObject(m_bitmap);
}

} // namespace
