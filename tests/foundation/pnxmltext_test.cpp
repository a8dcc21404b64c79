// The one rule for characters XML cannot hold, and the escaper every writer
// of XML uses.
#include "foundation/pnxmltext.h"

#include <gtest/gtest.h>

namespace {

wxString Of(std::initializer_list<wxUint32> characters)
{
    wxString text;
    for (const wxUint32 c : characters)
        text += wxUniChar(c);
    return text;
}

} // namespace

TEST(XmlText, CharactersXmlCannotHoldAreDroppedOrReplaced)
{
    // Each character at the edges of XML's Char ranges, between "a" and "b":
    // what every XML file the program writes holds in its place.
    const wxUint32 kDrop = pnXML_DROPPED, kReplace = 0xFFFD;
    const struct {
        wxUint32 character;
        wxUint32 becomes;   // kDrop: nothing
    } rows[] = {
        {0x0, kDrop},     {0x1, kDrop},        {0x8, kDrop},        {0x9, 0x9},          {0xA, 0xA},
        {0xB, kDrop},     {0xC, kDrop},        {0xD, 0xD},          {0x1F, kDrop},       {0x20, 0x20},
        {0x7F, 0x7F},     {0x85, 0x85},        {0xD7FF, 0xD7FF},    {0xD800, kReplace},  {0xDBFF, kReplace},
        {0xDC00, kReplace}, {0xDFFF, kReplace}, {0xE000, 0xE000},   {0xFFFD, 0xFFFD},    {0xFFFE, kReplace},
        {0xFFFF, kReplace}, {0x10000, 0x10000}, {0x1F600, 0x1F600}, {0x10FFFF, 0x10FFFF}, {0x110000, kReplace},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(wxString::Format("U+%04X", row.character).ToStdString());
        const wxString text = Of({'a', row.character, 'b'});
        const wxString safe = row.becomes == kDrop ? Of({'a', 'b'}) : Of({'a', row.becomes, 'b'});
        EXPECT_EQ(row.becomes == row.character, pnIsXmlChar(row.character));
        EXPECT_EQ(row.becomes, pnXmlSafeCharacter(row.character));
        EXPECT_EQ(safe, pnEscapeXmlText(text));
        EXPECT_EQ(safe, pnEscapeXmlAttribute(text));
        wxString inPlace = text;
        EXPECT_EQ(safe != text, pnMakeXmlSafe(inPlace));
        EXPECT_EQ(safe, inPlace);
    }
}

TEST(XmlText, MarkupIsEscapedForTextAndAttributes)
{
    const wxString text = Of({'<', 'a', ' ', 'b', '=', '"', '&', 'c', ';', '"', '>', 0x1, '\'', 0xFFFF});
    EXPECT_EQ(wxString::FromUTF8("&lt;a b=\"&amp;c;\"&gt;'\xEF\xBF\xBD"), pnEscapeXmlText(text));
    EXPECT_EQ(wxString::FromUTF8("&lt;a b=&quot;&amp;c;&quot;&gt;'\xEF\xBF\xBD"), pnEscapeXmlAttribute(text));
    // The markup characters alone are no concern of the rule.
    wxString markup = wxT("<b>&amp;</b>");
    EXPECT_FALSE(pnMakeXmlSafe(markup));
    EXPECT_EQ(wxString(wxT("<b>&amp;</b>")), markup);
}

TEST(XmlText, BlankTextsLeaveNothingOnceWritten)
{
    const struct {
        const char* what;
        wxString text;
        bool blank;
    } rows[] = {
        {"empty", wxString(), true},
        {"blanks, tabs and line ends", Of({' ', '\t', '\n', '\r'}), true},
        {"control characters the rule drops", Of({0x1, ' ', 0xB, 0x1F}), true},
        {"a no-break space", Of({0xA0}), false},
        {"a character the rule replaces", Of({' ', 0xFFFE}), false},
        {"a letter among blanks", Of({' ', 'x', ' '}), false},
    };
    for (const auto& row : rows)
        EXPECT_EQ(row.blank, pnIsBlankXmlText(row.text)) << row.what;
}
