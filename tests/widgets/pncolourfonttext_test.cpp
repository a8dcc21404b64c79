/*
 * Exercises colours and fonts kept as plain text, then the colours, colour table and font names
 * taken from the toolkit. A colour travels as six hexadecimal digits; a font travels as six
 * comma-separated fields: size, family, style, weight, underline and face. The font parser is
 * first tried alone on incomplete or damaged texts, then through pnStringToFont, and last in round
 * trips that start from real fonts. The expected numbers are the stored codes, which for weights
 * differ from the toolkit's own values.
 */
#include "widgets/pncolourfonttext.h"

#include <gtest/gtest.h>
#include <wx/colour.h>
#include <wx/gdicmn.h>
#include <wx/regex.h>
#include <wx/settings.h>

namespace {

TEST(ColourText, HexDigitsRedGreenBlue)
{
    // Small values keep their leading zero: 10 is written 0A, and 171 is 10 * 16 + 11, hence AB.
    // In the last row the channels all differ, so a swapped order would show.
    const struct { unsigned char r, g, b; const char* text; } cases[] = {
        {255, 255, 255, "FFFFFF"}, {10, 0, 171, "0A00AB"}, {0, 0, 0, "000000"}, {255, 128, 0, "FF8000"},
        {1, 35, 69, "012345"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(wxString::FromUTF8(c.text), pnColourToHexString(wxColour(c.r, c.g, c.b))) << c.text;
        const wxColour back = pnHexStringToColour(wxString::FromUTF8(c.text));
        EXPECT_EQ(wxColour(c.r, c.g, c.b), back) << c.text;
    }
    // Alpha is neither written nor read back.
    EXPECT_EQ(wxT("102030"), pnColourToHexString(wxColour(16, 32, 48, 7)));
    EXPECT_EQ(255, pnHexStringToColour(wxT("102030")).Alpha());
    // Lower-case digits read the same; extra characters are ignored.
    EXPECT_EQ(pnHexStringToColour(wxT("FF8000")), pnHexStringToColour(wxT("ff8000")));
    // The two digits after the sixth are not taken as alpha: the colour must equal an opaque one.
    EXPECT_EQ(wxColour(0xAB, 0xCD, 0xEF), pnHexStringToColour(wxT("abcdef99")));
    // A short text never reads past its end.
    EXPECT_EQ(wxColour(0xFF, 0, 0), pnHexStringToColour(wxT("FF")));
    EXPECT_EQ(wxColour(0, 0, 0), pnHexStringToColour(wxT("")));
}

TEST(ColourText, EveryChannelValueRoundTrips)
{
    for (int v = 0; v < 256; ++v) {
        // Red climbs while green falls, and blue steps by 7 modulo 256. As 7 is odd, blue also
        // takes every value once. For v = 100 the colour is 100, 155, 188, since 700 - 512 = 188.
        const wxColour colour(v, 255 - v, (v * 7) & 0xFF);
        EXPECT_EQ(colour, pnHexStringToColour(pnColourToHexString(colour))) << v;
    }
}

// One input text with the six values the parser must hand back for it.
struct FontTextCase {
    const char* text;
    int size, family, style, weight;
    bool underline;
    const char* face;
};

TEST(FontText, ParsesFieldsWithDefaults)
{
    // A missing size gives 12, but one that is too small or unreadable ends at 9. An empty family
    // followed by a filled field reads as 0, whereas nothing but commas after the size leaves the
    // defaults 74, 90, 90. An underline field of 2 counts as true, the face keeps its blanks but
    // stops at the next comma, and a size too big for an int stops at 2147483647.
    const FontTextCase cases[] = {
        {"10,70,90,92,1,Times", 10, 70, 90, 92, true, "Times"},
        {"", 12, 74, 90, 90, false, ""},
        {"7", 9, 74, 90, 90, false, ""},
        {"8,72", 9, 72, 90, 90, false, ""},
        {"12,,90", 12, 0, 90, 90, false, ""},
        {"12,,,,", 12, 74, 90, 90, false, ""},
        {"abc,75,93,91,2,Face", 9, 75, 93, 91, true, "Face"},
        {" 14 ,72,94,90,0, Spaced Face ", 14, 72, 94, 90, false, " Spaced Face "},
        {"12,74,90,90,0,Face, With Comma", 12, 74, 90, 90, false, "Face"},
        {"99999999999,74", 2147483647, 74, 90, 90, false, ""},
    };
    for (const FontTextCase& c : cases) {
        int size = 0, family = 0, style = 0, weight = 0;
        bool underline = false;
        // The parser must overwrite the face even when the text has none; a leftover "junk" fails
        // the row.
        wxString face = wxT("junk");
        pnParseFontString(wxString::FromUTF8(c.text), size, family, style, weight, underline, face);
        EXPECT_EQ(c.size, size) << c.text;
        EXPECT_EQ(c.family, family) << c.text;
        EXPECT_EQ(c.style, style) << c.text;
        EXPECT_EQ(c.weight, weight) << c.text;
        EXPECT_EQ(c.underline, underline) << c.text;
        EXPECT_EQ(wxString::FromUTF8(c.face), face) << c.text;
    }
    // Without a face the last comma is still written, so the text keeps its six fields.
    EXPECT_EQ(wxT("12,74,90,90,0,"), pnFormatFontString(12, 74, 90, 90, false, wxString()));
    EXPECT_EQ(wxT("10,70,90,92,1,Times"), pnFormatFontString(10, 70, 90, 92, true, wxT("Times")));
}

TEST(FontText, MakesTheFontTheTextDescribes)
{
    const wxFont font = pnStringToFont(wxT("10,70,93,92,1,DejaVu Serif"));
    // Stops the test on an invalid font, because the getters below need a valid one.
    ASSERT_TRUE(font.IsOk());
    EXPECT_EQ(10, font.GetPointSize());
    EXPECT_EQ(wxFONTSTYLE_ITALIC, font.GetStyle());
    EXPECT_EQ(wxFONTWEIGHT_BOLD, font.GetWeight());
    EXPECT_TRUE(font.GetUnderlined());
    EXPECT_EQ(wxT("DejaVu Serif"), font.GetFaceName());

    // Weight 91 has to be translated to the toolkit's light weight, and the empty face after the
    // last comma must not spoil the font.
    const wxFont light = pnStringToFont(wxT("12,74,90,91,0,"));
    ASSERT_TRUE(light.IsOk());
    EXPECT_EQ(wxFONTWEIGHT_LIGHT, light.GetWeight());

    // Values outside the stored codes (an empty family field reads as 0) still make a font.
    EXPECT_TRUE(pnStringToFont(wxT("12,,90")).IsOk());
    EXPECT_EQ(9, pnStringToFont(wxT("7")).GetPointSize());
    EXPECT_EQ(12, pnStringToFont(wxT("")).GetPointSize());
    // A damaged size makes a very large font, not a toolkit failure.
    const wxFont huge = pnStringToFont(wxT("99999999999,74"));
    ASSERT_TRUE(huge.IsOk());
    // The parser alone returns 2147483647 for this text, as tested above, so the limit of 10000 is
    // applied by pnStringToFont after parsing.
    EXPECT_EQ(10000, huge.GetPointSize());
}

TEST(FontText, WritesStoredCodesAndRoundTrips)
{
    const wxFont bold(wxFontInfo(14).Family(wxFONTFAMILY_ROMAN).Bold().Italic().Underlined());
    // Roman is stored as 72, italic as 93, bold as 92. Only the start is compared here; the face
    // field is left to the rows further down.
    const wxString text = pnFontToString(bold);
    // Weights are stored as the old 90/91/92 codes, never as 400/300/700.
    EXPECT_TRUE(text.StartsWith(wxT("14,72,93,92,1,"))) << text;

    // Sizes stay at 9 or above, since a smaller one is raised on reading and would not survive the
    // round trip.
    const struct { int size; wxFontFamily family; wxFontStyle style; wxFontWeight weight; bool underline; const char* face; } fonts[] = {
        {12, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false, ""},
        {9, wxFONTFAMILY_ROMAN, wxFONTSTYLE_ITALIC, wxFONTWEIGHT_BOLD, true, ""},
        {20, wxFONTFAMILY_TELETYPE, wxFONTSTYLE_SLANT, wxFONTWEIGHT_LIGHT, false, ""},
        {11, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD, false, "DejaVu Sans"},
        {16, wxFONTFAMILY_SWISS, wxFONTSTYLE_ITALIC, wxFONTWEIGHT_NORMAL, true, "DejaVu Sans Mono"},
    };
    for (const auto& f : fonts) {
        wxFont font(f.size, f.family, f.style, f.weight, f.underline, wxString::FromUTF8(f.face));
        ASSERT_TRUE(font.IsOk());
        const wxString once = pnFontToString(font);
        const wxFont back = pnStringToFont(once);
        // Comparing the two texts also covers the family, which the getters below do not check.
        EXPECT_EQ(once, pnFontToString(back));
        EXPECT_EQ(font.GetPointSize(), back.GetPointSize()) << once;
        EXPECT_EQ(font.GetStyle(), back.GetStyle()) << once;
        EXPECT_EQ(font.GetWeight(), back.GetWeight()) << once;
        EXPECT_EQ(font.GetUnderlined(), back.GetUnderlined()) << once;
        EXPECT_EQ(font.GetFaceName(), back.GetFaceName()) << once;
    }
    // A font made without a face name is stored without one, not with the
    // name the toolkit fills in for its family.
    const struct { int size; wxFontFamily family; wxFontStyle style; wxFontWeight weight; bool underline; const char* text; } faceless[] = {
        {12, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false, "12,74,90,90,0,"},
        {9, wxFONTFAMILY_ROMAN, wxFONTSTYLE_ITALIC, wxFONTWEIGHT_BOLD, true, "9,72,93,92,1,"},
        {20, wxFONTFAMILY_TELETYPE, wxFONTSTYLE_SLANT, wxFONTWEIGHT_LIGHT, false, "20,76,94,91,0,"},
    };
    // In the last row teletype becomes 76, slant 94 and light 91, and nothing follows the final
    // comma.
    for (const auto& f : faceless)
        EXPECT_EQ(wxString(f.text), pnFontToString(wxFont(f.size, f.family, f.style, f.weight, f.underline)));
    // Having no face must also survive reading: the font made from this text may not pick up a
    // name on its way back.
    EXPECT_EQ(wxString("12,74,90,90,0,"), pnFontToString(pnStringToFont(wxT("12,74,90,90,0,"))));
    // A stored size of 8 comes back as 9.
    EXPECT_EQ(9, pnStringToFont(pnFontToString(wxFont(wxFontInfo(8)))).GetPointSize());
    EXPECT_EQ(wxT(""), pnFontToString(wxFont()));
}

TEST(SystemLook, HtmlColourTexts)
{
    // The actual colours depend on the desktop theme, so only the form is fixed: a hash sign and
    // exactly six upper-case digits.
    const wxRegEx colour(wxT("^#[0-9A-F]{6}$"));
    EXPECT_TRUE(colour.Matches(pnGetHtmlSystemTextColour())) << pnGetHtmlSystemTextColour();
    EXPECT_TRUE(colour.Matches(pnGetHtmlSystemBackgroundColour())) << pnGetHtmlSystemBackgroundColour();
    // Built from the two single-colour functions, so this holds under any theme; the background
    // comes first.
    EXPECT_EQ(wxT("bgcolor=\"") + pnGetHtmlSystemBackgroundColour() + wxT("\" text=\"") + pnGetHtmlSystemTextColour()
                  + wxT("\""),
              pnGetHtmlSystemBodyColours());
    // The usual light theme: a white window with black text.
    if (wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW) == *wxWHITE
        && wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT) == *wxBLACK) {
        EXPECT_EQ(wxT("bgcolor=\"#FFFFFF\" text=\"#000000\""), pnGetHtmlSystemBodyColours());
    }
}

TEST(SystemLook, ColourTableFollowsTheToolkitExceptPink)
{
    // Ends the test on another count, before the fixed index 69 is used.
    ASSERT_EQ(70, pnGetColourTableSize());
    EXPECT_STREQ(wxT("AQUAMARINE"), pnColourTable[0].name);
    EXPECT_STREQ(wxT("YELLOW GREEN"), pnColourTable[69].name);
    for (int i = 0; i < pnGetColourTableSize(); ++i) {
        const pnColourTableEntry& entry = pnColourTable[i];
        const wxColour own(entry.red, entry.green, entry.blue);
        // Pink has its own value in the table, so it is pinned here and left out of the comparison
        // with the toolkit.
        if (wxString(entry.name) == wxT("PINK")) {
            EXPECT_EQ(wxColour(188, 143, 234), own);
            continue;
        }
        // Find returns an invalid colour for a name it does not know, so the first check tells a
        // missing name from a differing value.
        const wxColour toolkit = wxTheColourDatabase->Find(entry.name);
        EXPECT_TRUE(toolkit.IsOk()) << wxString(entry.name).utf8_str().data();
        EXPECT_EQ(toolkit, own) << wxString(entry.name).utf8_str().data();
    }
}

TEST(SystemLook, FontEnumeratorCollectsFaceNames)
{
    pnFontEnumerator enumerator;
    enumerator.EnumerateFacenames();
    EXPECT_FALSE(enumerator.m_facenames.empty());
    // Needs the DejaVu Sans font installed on the machine that runs the test.
    EXPECT_NE(wxNOT_FOUND, enumerator.m_facenames.Index(wxT("DejaVu Sans")));
}

} // namespace
