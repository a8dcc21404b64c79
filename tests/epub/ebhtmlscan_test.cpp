// Title and element scanning in HTML text.
#include "epub/ebhtmlscan.h"

#include "testutil.h"

#include <gtest/gtest.h>

#include <string>

TEST(HtmlScan, FindInsensitive)
{
    struct Row { const char* text; const char* what; int expected; };
    const Row rows[] = {
        {"", "a", -1},
        {"", "", -1},
        {"abc", "", 0},
        {"Hello <TITLE>", "<title", 6},
        {"abcabc", "CA", 2},
        {"abc", "abcd", -1},
        {"xyz", "q", -1},
    };
    for (const Row& r : rows)
        EXPECT_EQ(r.expected, ebStringFindInsens(wxString::FromUTF8(r.text), wxString::FromUTF8(r.what)))
            << r.text << " / " << r.what;
}

TEST(HtmlScan, FindTagTable)
{
    struct Row { const char* text; const char* tag; const char* content; const char* rest; };
    const Row rows[] = {
        // Plain element; the text moves past it.
        {"<h1>One</h1><h2>Two</h2>", "h1", "One", "<h2>Two</h2>"},
        // Capitals, blanks and line breaks around the text.
        {"<TITLE>\n   The Book  \r\n</TITLE>tail", "title", "The Book", "tail"},
        // Markup and entities stay as written.
        {"<h2>A <b>bold</b> &amp; more</h2>", "h2", "A <b>bold</b> &amp; more", ""},
        // A start tag with attributes still gives the element's text.
        {"<h1 class=\"x\">Styled</h1>", "h1", "Styled", ""},
        // A start tag broken across lines.
        {"<h1\n  id=\"a\">Broken</h1>", "h1", "Broken", ""},
        // A longer name that begins with the searched one is passed over.
        {"<h10>no</h10><h1>yes</h1>", "h1", "yes", ""},
        {"<titles>no</titles><title>T</title>", "title", "T", ""},
        // No end tag: nothing, text unchanged.
        {"<h1>open", "h1", "", "<h1>open"},
        // Not there at all.
        {"<p>x</p>", "h1", "", "<p>x</p>"},
    };
    for (const Row& r : rows) {
        wxString text = wxString::FromUTF8(r.text);
        EXPECT_EQ(wxString::FromUTF8(r.content), ebFindTag(text, wxString::FromUTF8(r.tag))) << r.text;
        EXPECT_EQ(wxString::FromUTF8(r.rest), text) << r.text;
    }
}

TEST(HtmlScan, FindTitleFromFiles)
{
    testutil::TempDir dir;
    struct Row { const char* name; const char* content; const char* title; };
    const Row rows[] = {
        {"caps.html", "<HTML><HEAD><TITLE>\n  Capital Title \n</TITLE></HEAD></HTML>", "Capital Title"},
        {"emptytitle.html", "<title></title><body><h1>Heading One</h1></body>", "Heading One"},
        {"h1wins.html", "<h3>Three</h3><h1>One</h1><h2>Two</h2>", "One"},
        // The level-2 search starts after the empty level-1 heading.
        {"hidden.html", "<h2>Early</h2><h1></h1><p/>", ""},
        {"after.html", "<h2>Early</h2><h1></h1><h2>Late</h2>", "Late"},
        {"entity.html", "<title>Fish &amp; Chips</title>", "Fish &amp; Chips"},
        {"utf8.html", "<title>Gr\xC3\xBC\xC3\x9F" "e</title>", "Gr\xC3\xBC\xC3\x9F" "e"},
        {"bom.html", "\xEF\xBB\xBF<h1>Marked</h1>", "Marked"},
        // The file's lines are joined with "\n", whatever ends them.
        {"lineends.html", "<title>One\r\nTwo\rThree</title>", "One\nTwo\nThree"},
        // A page that is not UTF-8 (and has no byte-order mark) gives nothing.
        {"latin1.html", "<title>Caf\xE9</title>", ""},
        {"nonascii-name.html", "<h1\xC3\xA9>no</h1\xC3\xA9><h1>yes</h1>", "yes"},
        {"none.html", "<p>no headings</p>", ""},
        {"empty.html", "", ""},
    };
    for (const Row& r : rows) {
        const wxString path = dir.File(r.name);
        ASSERT_TRUE(testutil::WriteBytes(path, r.content));
        EXPECT_EQ(wxString::FromUTF8(r.title), ebFindTitle(path)) << r.name;
    }
    // A byte-order mark names UTF-16.
    std::string utf16("\xFF\xFE", 2);
    for (const char c : std::string("<title>UTF-16 \xE9</title>")) {
        utf16 += c;
        utf16 += '\0';
    }
    ASSERT_TRUE(testutil::WriteBytes(dir.File("utf16.html"), utf16));
    EXPECT_EQ(wxString::FromUTF8("UTF-16 \xC3\xA9"), ebFindTitle(dir.File("utf16.html")));
    EXPECT_EQ(wxString(), ebFindTitle(dir.File("missing.html")));
}
