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

TEST(XmlText, NamesWithoutAColonAreThoseEpubcheckTakes)
{
    // Each row as epubcheck 4.2 judged it as a package's id: its names are
    // those of XML 1.0's fourth edition, not the fifth's.
    const struct {
        wxString name;
        bool taken;
    } rows[] = {
        {"BookId", true},
        {"_x-1.2", true},
        {Of({0x3A9, 'm', 'e', 'g', 'a'}), true},     // Greek
        {Of({0x65E5, 0x672C}), true},                // CJK
        {Of({'x', 0xB7, 'y'}), true},                // an extender
        {Of({0x2170, 'x'}), false},                  // a letter-like number of the fifth edition
        {Of({'x', 0x203F, 'y'}), false},
        {Of({0x1C5, 'x'}), false},                   // a title-case letter
        {Of({0xA4D0, 'x'}), false},                  // a later script
        {Of({'x', 0x10000}), false},                 // past U+FFFF
        {"1st", false},
        {"", false},
        {"a:b", false},
        {"a b", false},
        {"a x=\"1\"", false},
        {"a/", false},
        {"a>", false},
        {Of({'a', 0xD800}), false},
    };
    for (const auto& row : rows)
        EXPECT_EQ(row.taken, pnIsXmlNcName(row.name)) << row.name.utf8_str().data();
}
