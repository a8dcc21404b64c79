// The one rule for characters XML cannot hold, and the escaper every writer
// of XML uses.
#include "foundation/pnxmltext.h"
#include "testutil.h"

#include <gtest/gtest.h>

#include <vector>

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

TEST(XmlText, CharactersThatChangeAreFoundAtEveryPlaceInARun)
{
    // Each character as every text, attribute value and safe text shows it.
    // Every string of up to four of them is the string of what each one
    // becomes: first, last, alone, beside each other and between runs.
    const wxString kFFFD = Of({0xFFFD});
    const struct {
        wxUint32 character;
        wxString text, attribute, safe;
    } shown[] = {
        {'a', wxT("a"), wxT("a"), wxT("a")},
        {0xE9, Of({0xE9}), Of({0xE9}), Of({0xE9})},
        {' ', wxT(" "), wxT(" "), wxT(" ")},
        {'\t', wxT("\t"), wxT("\t"), wxT("\t")},
        {'?', wxT("?"), wxT("?"), wxT("?")},
        {'&', wxT("&amp;"), wxT("&amp;"), wxT("&")},
        {'<', wxT("&lt;"), wxT("&lt;"), wxT("<")},
        {'>', wxT("&gt;"), wxT("&gt;"), wxT(">")},
        {'"', wxT("\""), wxT("&quot;"), wxT("\"")},
        {0x1, wxT(""), wxT(""), wxT("")},
        {0x1F, wxT(""), wxT(""), wxT("")},
        {0xD7FF, Of({0xD7FF}), Of({0xD7FF}), Of({0xD7FF})},
        {0xD83D, kFFFD, kFFFD, kFFFD},   // the halves of a pair, each alone
        {0xDE00, kFFFD, kFFFD, kFFFD},
        {0xE000, Of({0xE000}), Of({0xE000}), Of({0xE000})},
        {0xFFFE, kFFFD, kFFFD, kFFFD},
        {0xFFFF, kFFFD, kFFFD, kFFFD},
        {0x1F600, Of({0x1F600}), Of({0x1F600}), Of({0x1F600})},
        {0x110000, kFFFD, kFFFD, kFFFD},
    };
    const size_t count = sizeof shown / sizeof shown[0];
    for (size_t length = 1; length <= 4; ++length) {
        std::vector<size_t> pick(length, 0);
        for (;;) {
            wxString text, asText, asAttribute, asSafe;
            for (const size_t i : pick) {
                text += wxUniChar(shown[i].character);
                asText += shown[i].text;
                asAttribute += shown[i].attribute;
                asSafe += shown[i].safe;
            }
            wxString inPlace = text;
            const bool changed = pnMakeXmlSafe(inPlace);
            const bool right = asText == pnEscapeXmlText(text) && asAttribute == pnEscapeXmlAttribute(text) &&
                               asSafe == inPlace && changed == (asSafe != text);
            if (!right) {
                wxString codes;
                for (const size_t i : pick)
                    codes += wxString::Format(" U+%04X", shown[i].character);
                ADD_FAILURE() << "wrong for" << codes << ": text \"" << testutil::Utf8(pnEscapeXmlText(text))
                              << "\", attribute \"" << testutil::Utf8(pnEscapeXmlAttribute(text))
                              << "\", safe \"" << testutil::Utf8(inPlace) << "\" (" << changed << ")";
                return;
            }
            // The next string of this length, the last character turning fastest.
            size_t at = length;
            while (at > 0 && ++pick[at - 1] == count)
                pick[--at] = 0;
            if (at == 0)
                break;
        }
    }
}

TEST(XmlText, LongRunsAreCopiedWholeBetweenTheCharactersThatChange)
{
    const wxString run(wxT('x'), 70000);
    const struct {
        wxString text, escaped;
    } rows[] = {
        {run, run},
        {wxT("<") + run + wxT(">"), wxT("&lt;") + run + wxT("&gt;")},
        {run + Of({0x1}) + run, run + run},
        {Of({0xFFFF}) + run + wxT("&") + run + Of({0xD800}),
         Of({0xFFFD}) + run + wxT("&amp;") + run + Of({0xFFFD})},
    };
    for (const auto& row : rows) {
        EXPECT_TRUE(row.escaped == pnEscapeXmlText(row.text)) << row.text.length();
        EXPECT_TRUE(row.escaped == pnEscapeXmlAttribute(row.text)) << row.text.length();
    }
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
