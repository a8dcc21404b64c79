// The compiler's writers in memory: style sheet, ids, hrefs, NCX, OPF, and
// the plain-text chapter pages.
#include "epub/ebepubgenerator.h"
#include "epub/ebepubutils.h"
#include "epubtestsupport.h"
#include "foundation/quenlarkfileutilities.h"
#include "foundation/wxstringtable.h"

#include <gtest/gtest.h>

#include <wx/datetime.h>
#include <wx/log.h>

#include <cerrno>
#include <cstdio>
#include <functional>
#include <map>
#include <utility>
#include <memory>
#include <wx/sstream.h>
#include <wx/strconv.h>
#include <wx/tokenzr.h>
#include <wx/xml/xml.h>

#include <sys/stat.h>
#include <unistd.h>

using epubtest::Content;

namespace {

// Splits generated text at its line ends so that a test can check one line by index. Text whose
// last line is terminated gives one more, empty entry at the end, so "a\nb\n" gives "a", "b" and
// "".
wxArrayString Lines(const wxString& text)
{
    // The mode matters: for a delimiter that is white space, wxWidgets' default mode joins
    // neighbouring delimiters and returns no empty tokens. Blank lines would vanish and the later
    // indexes would shift.
    return wxStringTokenize(text, wxT("\n"), wxTOKEN_RET_EMPTY_ALL);
}

// Reads the text as XML and returns null when it is not well formed, so a test can use this both
// as a check and as a way to the nodes. The document owns its nodes: keep the returned pointer for
// as long as a node taken from it is in use.
std::unique_ptr<wxXmlDocument> Parse(const wxString& text)
{
    wxStringInputStream in(text);
    std::unique_ptr<wxXmlDocument> doc(new wxXmlDocument);
    // Keeps the parser's own messages out of the test output until the function returns. The null
    // result reports the failure, and the caller adds the text that would not parse.
    wxLogNull quiet;
    if (!doc->Load(in))
        doc.reset();
    return doc;
}

// Finds the first direct child element of that name, skipping text and comment nodes. A null node
// gives null, so calls can be nested, as in Child(Child(root, "spine"), "itemref"), and a missing
// outer element shows as a null result at the end. The name includes its prefix, as in "dc:date".
wxXmlNode* Child(wxXmlNode* node, const wxString& name)
{
    for (wxXmlNode* c = node ? node->GetChildren() : nullptr; c; c = c->GetNext())
        if (c->GetType() == wxXML_ELEMENT_NODE && c->GetName() == name)
            return c;
    return nullptr;
}

// Collects the direct children of that name in document order, which the manifest and spine checks
// rely on when they compare by index. It doesn't look deeper, so nested nav points need a walk of
// their own. A null node or no match gives an empty list, and the pointers belong to the document.
std::vector<wxXmlNode*> Children(wxXmlNode* node, const wxString& name)
{
    std::vector<wxXmlNode*> list;
    for (wxXmlNode* c = node ? node->GetChildren() : nullptr; c; c = c->GetNext())
        if (c->GetType() == wxXML_ELEMENT_NODE && c->GetName() == name)
            list.push_back(c);
    return list;
}

// A generator over a project folder that exists, with the usual options.
struct Generator {
    // Declared before the generator, so that it is destroyed after it: the project folder outlasts
    // the object whose paths point into it.
    testutil::TempDir dir;
    ebEpubGenerator gen;
    Generator()
    {
        // Init comes first, so that the folders and options set below it have the last word over
        // whatever it sets.
        gen.Init();
        gen.m_locations.m_projectFolder = dir.Path();
        gen.m_locations.m_workingFolder = dir.File("work");
        // With the cover and contents pages off, a test gets no nav point or entry for them unless
        // it turns them on itself. NcxLevels counts on this when it expects exactly as many nav
        // points as it added files.
        gen.m_options.m_generateCoverPage = false;
        gen.m_options.m_generateContentsPage = false;
    }
};

} // namespace

// MakeCSSText takes the paragraph indent in millimetres and the spacing between paragraphs in
// points. Only the p_normal line depends on them, and the spacing is shared between the margin
// above and the margin below.
TEST(EpubWriters, StyleSheetLines)
{
    // The line11 field is the eleventh line counted from one, which is lines[10] below.
    struct Row { int indent, spacing; const char* line11; };
    // The halving is integer division towards zero: 10 gives 5 and 5, 15 gives 7 and 7, and -5
    // gives -2 and not -3. Negative values are written as they are, not clamped to zero.
    const Row rows[] = {
        {10, 10, ".p_normal {text-indent: 10mm; margin-top: 5pt; margin-bottom: 5pt;}"},
        {10, 15, ".p_normal {text-indent: 10mm; margin-top: 7pt; margin-bottom: 7pt;}"},
        {0, 0, ".p_normal {text-indent: 0mm; margin-top: 0pt; margin-bottom: 0pt;}"},
        {-3, -5, ".p_normal {text-indent: -3mm; margin-top: -2pt; margin-bottom: -2pt;}"},
    };
    for (const Row& r : rows) {
        const wxString css = ebEpubGenerator::MakeCSSText(r.indent, r.spacing);
        const wxArrayString lines = Lines(css);
        // An assertion that ends the test, because the checks below index up to lines[12] and
        // would run past the end of a shorter sheet.
        ASSERT_EQ(13u, lines.size());   // twelve lines, each with its line end
        EXPECT_EQ(wxString(), lines[12]);
        EXPECT_EQ(wxString(".center { text-align: center;  text-indent: 0em; }"), lines[0]);
        EXPECT_EQ(wxString(r.line11), lines[10]);
        // The contents entry style has fixed numbers: it is the same for every row, whatever
        // indent and spacing were passed.
        EXPECT_EQ(wxString(".p_toc { text-indent: 10mm; margin-top: 10pt; margin-bottom: 10pt;}"), lines[11]);
    }
}

// The arguments are the text, a level and the blanks per level. Levels 0 and 1 add nothing, while
// from level 2 on the whole product is used: level 2 by 4 gives 8 blanks, level 3 gives 12. The
// first step is therefore twice as wide as the next one.
TEST(EpubWriters, IndentString)
{
    EXPECT_EQ(wxString("x"), ebEpubGenerator::IndentString("x", 1, 4));
    EXPECT_EQ(wxString("x"), ebEpubGenerator::IndentString("x", 0, 4));
    EXPECT_EQ(wxString(8, ' ') + "x", ebEpubGenerator::IndentString("x", 2, 4));
    EXPECT_EQ(wxString(12, ' ') + "x", ebEpubGenerator::IndentString("x", 3, 4));
    // The Heading helper further down searches for this tag literally, so another heading size
    // needs a change there as well.
    EXPECT_EQ(wxString("h3"), ebEpubGenerator::GetHeadingString(ebEpubGenerator::GetTitleHeadingSize()));
}

// A manifest id is made in two steps. MakeIdFromFilename drops the extension and turns path
// separators of both kinds into underscores. MakeValidXmlId then makes the result a legal XML
// name, replacing characters a name can't hold and adding "id_" where the first character can't
// start one.
TEST(EpubWriters, ManifestIds)
{
    struct Row { const char* path; const char* id; const char* valid; };
    // The rows with equal columns need no second step. In "dir.x/file" the dot belongs to the
    // folder, so nothing is cut off as an extension. "01-intro" and "-dash" hold only permitted
    // characters, but a name may not begin with a digit or a hyphen, hence the prefix. Letters
    // outside ASCII are legal and stay.
    const Row rows[] = {
        {"toc.ncx", "toc", "toc"},
        {"CoverPage.html", "CoverPage", "CoverPage"},
        {"images/cover.jpg", "images_cover", "images_cover"},
        {"chapters/one.html", "chapters_one", "chapters_one"},
        {"a\\b.png", "a_b", "a_b"},
        {"noext", "noext", "noext"},
        {"dir.x/file", "dir.x_file", "dir.x_file"},
        {"01-intro.xhtml", "01-intro", "id_01-intro"},
        {"my file.html", "my file", "my_file"},
        {"gr\xC3\xBC\xC3\x9F" "e&co.png", "gr\xC3\xBC\xC3\x9F" "e&co", "gr\xC3\xBC\xC3\x9F" "e_co"},
        {"-dash.css", "-dash", "id_-dash"},
    };
    for (const Row& r : rows) {
        // The second step is fed the result of the first, as a pair, so a row with a wrong id
        // usually fails in both columns.
        const wxString id = ebEpubGenerator::MakeIdFromFilename(wxString::FromUTF8(r.path));
        EXPECT_EQ(wxString::FromUTF8(r.id), id) << r.path;
        EXPECT_EQ(wxString::FromUTF8(r.valid), ebEpubGenerator::MakeValidXmlId(id)) << r.path;
    }
}

// ebMakeHref turns a file's path into text that can stand in an XML attribute at once. Characters
// with a meaning in a URI are percent-encoded, then what XML reserves is escaped: a blank becomes
// "%20", while "&", legal in a URI path, becomes "&amp;". Slashes and letters outside ASCII stay.
TEST(EpubWriters, Hrefs)
{
    struct Row { const char* path; const char* href; };
    // The path is taken as a plain file name, so a percent sign in it is a character like any
    // other and is encoded: "50%.html" gives "50%25.html". ebMakeLinkUri, tested below, differs
    // here, because an address typed by a person may already hold escapes.
    const Row rows[] = {
        {"images/cover.jpg", "images/cover.jpg"},
        {"my chapter.html", "my%20chapter.html"},
        {"x&y.png", "x&amp;y.png"},
        {"gr\xC3\xBC\xC3\x9F" "e.png", "gr\xC3\xBC\xC3\x9F" "e.png"},
        {"50%.html", "50%25.html"},
        {"a#b?.html", "a%23b%3F.html"},
        {"q\"<.html", "q%22%3C.html"},
        // A ":" before the first "/" would be read as ending a URI scheme.
        {"Chapter 1: Intro.html", "./Chapter%201:%20Intro.html"},
        {"a:b/c:d.html", "./a:b/c:d.html"},
        {"a/b:c.html", "a/b:c.html"},
        // Characters XML cannot hold: encoded, so that the link still
        // names the file.
        {"a\xEF\xBF\xBE\x01.html", "a%EF%BF%BE%01.html"},
    };
    for (const Row& r : rows)
        EXPECT_EQ(wxString::FromUTF8(r.href), ebMakeHref(wxString::FromUTF8(r.path))) << r.path;
}

// ebPlainTitle reduces a title that may hold markup to bare text: tags go, references are decoded,
// and runs of white space become one blank with none at either end. A decoded "<" is text and
// isn't taken for the start of a tag, so "&lt;tag&gt;" comes out as "<tag>".
TEST(EpubWriters, PlainTitles)
{
    // Some limits the rows fix: a reference may have eight digits, leading zeros included, so
    // "&#00000065;" is "A" while nine digits stay as written. U+10FFFF is the last code point
    // accepted and "&#x110000;" is left alone. Names are matched with their case: "&Eacute;" is
    // known, "&EACUTE;" is not. Tab, line feed and carriage return references count as blanks.
    const struct {
        const char* title;
        const char* plain;
    } rows[] = {
        {"Fish &amp; Chips", "Fish & Chips"},
        {"Chapter <b>One</b>", "Chapter One"},
        {"  Two\n   lines  ", "Two lines"},
        {"&lt;tag&gt; &quot;q&quot; &apos;a&apos;", "<tag> \"q\" 'a'"},
        {"Caf&#233; &#x263A;", "Caf\xC3\xA9 \xE2\x98\xBA"},
        // As many digits as a reference may have, and one more.
        {"&#x0001F600; &#00000065; &#x00000041A;", "\xF0\x9F\x98\x80 A &#x00000041A;"},
        // Every name of HTML 4, from its Latin-1, symbol and special sets;
        // a no-break space is a blank in a title.
        {"One &mdash; Caf&eacute;&nbsp;Noir", "One \xE2\x80\x94 Caf\xC3\xA9 Noir"},
        {"&alpha;&rArr;&thetasym; &euro;&OElig;&zwj;", "\xCE\xB1\xE2\x87\x92\xCF\x91 \xE2\x82\xAC\xC5\x92\xE2\x80\x8D"},
        {"AT&T &unknown; &#0; & more", "AT&T &unknown; &#0; & more"},
        // A reference is "#" and digits alone, to a character XML can hold:
        // any other stays as written.
        {"&#+65; &# 65; &#x0x41; &#-65; &#6 5; &#x;", "&#+65; &# 65; &#x0x41; &#-65; &#6 5; &#x;"},
        {"&#1;&#11;&#x1F;&#xFFFE;&#xFFFF;&#x110000;", "&#1;&#11;&#x1F;&#xFFFE;&#xFFFF;&#x110000;"},
        {"&#xD800; &#xDFFF; &#55296;", "&#xD800; &#xDFFF; &#55296;"},
        {"a&#9;b&#10;c&#xD;d &#xFFFD;&#xE000;&#x10FFFF;", "a b c d \xEF\xBF\xBD\xEE\x80\x80\xF4\x8F\xBF\xBF"},
        // Characters XML cannot hold, written as they are: a control
        // character goes, any other becomes U+FFFD.
        {"A\x01" "B\x0B" "C\x1F" "D \xEF\xBF\xBE\xEF\xBF\xBF", "ABCD \xEF\xBF\xBD\xEF\xBF\xBD"},
        {"&NewLine;&Eacute;&EACUTE;", "&NewLine;\xC3\x89&EACUTE;"},
        {"", ""},
    };
    for (const auto& row : rows)
        EXPECT_EQ(wxString::FromUTF8(row.plain), ebPlainTitle(wxString::FromUTF8(row.title))) << row.title;
    // A lone surrogate is added as a character of its own, because valid UTF-8 can't express one
    // and the table above is written in UTF-8. It becomes U+FFFD like other characters XML can't
    // hold.
    EXPECT_EQ(wxString(wxT("A\uFFFDB")), ebPlainTitle(wxString(wxT("A")) + wxUniChar(0xD800) + wxT("B")));

    // A reference is looked for no further than the longest one reaches: a
    // title of 400,000 bare "&" took 3 s, its time growing with its square.
    // It costs a few times as much as a title of as many references, each
    // read whole, where 4 Mi bare "&" took minutes.
    const wxString ampersands(wxT('&'), 1 << 22);
    // Grows in steps of 11 characters until it is at least as long as the other title. That takes
    // 381,301 steps and ends at 4,194,311 characters against 4,194,304, so the two runs work on
    // texts of practically the same length.
    wxString references;
    while (references.length() < ampersands.length())
        references += wxT("&amp;&#233;");
    wxString plain;
    const double most = 20.0;
    // Comparing the two costs, and not seconds with a limit, keeps the result independent of the
    // speed of the machine. The first run keeps its output for the check below; the second is only
    // there as the measure.
    const testutil::Costs costs = testutil::CompareCosts([&] { plain = ebPlainTitle(ampersands); },
                                                         [&] { ebPlainTitle(references); }, most);
    // A bare "&" is no reference and stays as written, so the output must equal the input. This
    // also shows that the time measured was spent on the complete title.
    EXPECT_EQ(ampersands, plain);
    EXPECT_LT(costs.Ratio(), most) << costs.Text();
}

TEST(EpubWriters, WebAddressesAsLinks)
{
    // Addresses as people type them, and the URI the cover page links.
    struct Row { const char* typed; const char* uri; };
    const Row rows[] = {
        {"www.example.org", "http://www.example.org"},
        {"  www.example.org/  ", "http://www.example.org/"},
        {"example.org:8080/shop", "http://example.org:8080/shop"},
        {"localhost:8080", "http://localhost:8080"},
        {"//example.org/x", "http://example.org/x"},
        {"https://example.org/a b?q=1&r=2", "https://example.org/a%20b?q=1&r=2"},
        {"http://example.org/<b>\"x\"{}|\\^`", "http://example.org/%3Cb%3E%22x%22%7B%7D%7C%5C%5E%60"},
        {"example.org/50%/%41", "http://example.org/50%25/%41"},
        {"example.org/a#b#c", "http://example.org/a#b%23c"},
        {"http://[2001:db8::1]/a[1]", "http://[2001:db8::1]/a%5B1%5D"},
        {"b\xC3\xBC" "cher.example/stra\xC3\x9F" "e", "http://b\xC3\xBC" "cher.example/stra\xC3\x9F" "e"},
        {"example.org/a\tb\xC2\x85", "http://example.org/a%09b%C2%85"},
        {"example.org/a\xEF\xBF\xBF" "b", "http://example.org/a%EF%BF%BFb"},
        {"mailto:verlag@example.org", "mailto:verlag@example.org"},
        {"urn:isbn:9780000000000", "urn:isbn:9780000000000"},
        {"ftp.example.org", "http://ftp.example.org"},
        {"", ""},
        {"   ", ""},
    };
    for (const Row& r : rows)
        EXPECT_EQ(wxString::FromUTF8(r.uri), ebMakeLinkUri(wxString::FromUTF8(r.typed))) << r.typed;
}

// ebFindLinks collects the targets a text refers to. In a page these are the href, src and
// xlink:href attributes of tags and each url() in a style; in a style sheet they are url() and
// @import. XML references in a page are decoded, so "i&amp;j.png" is given back as "i&j.png",
// ready to compare with a file name.
TEST(EpubWriters, LinksInPagesAndStyleSheets)
{
    struct Row {
        const char* name;
        const char* text;
        bool styleSheet;
        std::vector<const char*> links;   // sorted
    };
    // The first row mixes single and double quotes, a line break inside a tag and blanks around
    // "=", all of which must be read. It also holds two decoys: "data-href" merely ends in a known
    // name, and the last href stands in running text. The final row has a url() without its
    // bracket, which gives no link and must not run past the end.
    const Row rows[] = {
        {"page", "<link rel=\"stylesheet\" href='a.css' /><img\nsrc = \"i&amp;j.png\"/><a href=\"#x\">x</a>"
                 "<image xlink:href=\"c.jpg\"/><p data-href=\"no.css\">href=\"text.css\"</p>",
         false, {"#x", "a.css", "c.jpg", "i&j.png"}},
        {"page styles", "<p style=\"background: url(&quot;bg.png&quot;)\">x</p>", false, {"bg.png"}},
        // What a comment holds is no link, on one line or across lines.
        {"page comments", "<!-- <a href=\"old.html\">x</a> --><a href=\"new.html\">n</a><!--\n<img src=\"a.png\"/>\n"
                          "<p style=\"background: url(b.png)\"/>\n--><img src=\"c.png\"/>",
         false, {"c.png", "new.html"}},
        {"unclosed comment", "<a href=\"new.html\">n</a><!-- <a href=\"old.html\">x</a>", false, {"new.html"}},
        // "<!-->" and "<!--->" are whole comments, as HTML reads them, and
        // hide nothing after them; "<!---->" is one too.
        {"empty comments", "<!--><a href=\"a.html\">a</a><!---><p style=\"background: url(b.png)\">b</p>-->"
                           "<!----><img src=\"c.png\"/>",
         false, {"a.html", "b.png", "c.png"}},
        // In a style sheet "<!--" hides nothing.
        {"style sheet markers", "<!-- @import \"a.css\"; p { background: url(b.png); } -->", true, {"a.css", "b.png"}},
        {"style sheet", "@import \"print.css\";\n@import url(more.css);\n"
                        "@font-face { src: url( 'fonts/a b.otf' ) format(\"opentype\"), url(b.woff); }\n"
                        "p { background: url(\"../img/x.png\"); }",
         true, {"../img/x.png", "b.woff", "fonts/a b.otf", "more.css", "print.css"}},
        {"unclosed", "url(never", true, {}},
    };
    for (const Row& r : rows) {
        wxArrayString links = ebFindLinks(wxString::FromUTF8(r.text), r.styleSheet);
        // The order in which links are found is left open, so they are sorted before the
        // comparison. An expected list has to be written in the same character order, with "#" and
        // "." ahead of the letters.
        links.Sort();
        std::vector<wxString> expected(r.links.begin(), r.links.end());
        EXPECT_EQ(expected, std::vector<wxString>(links.begin(), links.end())) << r.name;
    }
}

// A nav point stays open until a file of the same or a lower level follows, which is how the tree
// grows out of a flat list of files. One counter supplies both the ids and the play order: title
// page 1, contents 2, then One 3, Two 4, Three 5 and Four 6.
TEST(EpubWriters, NcxNestingAndNumbers)
{
    Generator g;
    // The generated pages come before the content files and sit at the top level. The title page
    // is labelled with the book's title, not with a fixed word.
    g.gen.m_options.m_generateTitlePage = true;
    g.gen.m_options.m_generateContentsPage = true;
    g.gen.m_basicInfo.SetTitle("Fish & Chips");
    g.gen.m_basicInfo.SetId("urn:x");
    ebHtmlFileArray& files = g.gen.m_locations.m_htmlFiles;
    files.Add(Content("one.html", "One", 1));
    // A text chapter is named in the NCX by the page made from it, "two.html", because the text
    // file itself is not what a reader opens.
    files.Add(Content("two.txt", "Two & more", 2));
    files.Add(Content("pic.png", "Picture", 2));   // no nav point, and no number
    files.Add(Content("three.xhtml", "Three", 2));
    files.Add(Content("four.htm", "Four", 1));

    wxString ncx;
    ASSERT_TRUE(g.gen.MakeNCXText(ncx));
    // The whole map is compared as text, indentation included. The two level-2 points stand inside
    // navPoint-3, eight columns further in, and its closing tag is held back until Four arrives at
    // level 1.
    const wxString expectedMap =
        "    <navMap>\n"
        "        <navPoint id=\"navPoint-1\" playOrder=\"1\">\n"
        "            <navLabel>\n"
        "                <text>Fish &amp; Chips</text>\n"
        "            </navLabel>\n"
        "            <content src=\"TitlePage.html\" />\n"
        "        </navPoint>\n"
        "        <navPoint id=\"navPoint-2\" playOrder=\"2\">\n"
        "            <navLabel>\n"
        "                <text>Table of Contents</text>\n"
        "            </navLabel>\n"
        "            <content src=\"TableOfContents.html\" />\n"
        "        </navPoint>\n"
        "        <navPoint id=\"navPoint-3\" playOrder=\"3\">\n"
        "            <navLabel>\n"
        "                <text>One</text>\n"
        "            </navLabel>\n"
        "            <content src=\"one.html\" />\n"
        "                <navPoint id=\"navPoint-4\" playOrder=\"4\">\n"
        "                    <navLabel>\n"
        "                        <text>Two &amp; more</text>\n"
        "                    </navLabel>\n"
        "                    <content src=\"two.html\" />\n"
        "                </navPoint>\n"
        "                <navPoint id=\"navPoint-5\" playOrder=\"5\">\n"
        "                    <navLabel>\n"
        "                        <text>Three</text>\n"
        "                    </navLabel>\n"
        "                    <content src=\"three.xhtml\" />\n"
        "                </navPoint>\n"
        "        </navPoint>\n"
        "        <navPoint id=\"navPoint-6\" playOrder=\"6\">\n"
        "            <navLabel>\n"
        "                <text>Four</text>\n"
        "            </navLabel>\n"
        "            <content src=\"four.htm\" />\n"
        "        </navPoint>\n"
        "    </navMap>\n"
        "</ncx>\n";
    EXPECT_TRUE(ncx.EndsWith(expectedMap)) << ncx;
    // The head repeats the book's id as dtb:uid, and its depth is 2 because that is the deepest
    // level among the files. The title is escaped here as it is in the labels.
    EXPECT_TRUE(ncx.StartsWith(
        "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n"
        "<!DOCTYPE ncx PUBLIC \"-//NISO//DTD ncx 2005-1//EN\" \"http://www.daisy.org/z3986/2005/ncx-2005-1.dtd\">\n"
        "<ncx xmlns=\"http://www.daisy.org/z3986/2005/ncx/\" xml:lang=\"en\" version=\"2005-1\">\n"
        "    <head>\n"
        "        <meta name=\"dtb:uid\" content=\"urn:x\" />\n"
        "        <meta name=\"dtb:depth\" content=\"2\" />\n"
        "        <meta name=\"dtb:totalPageCount\" content=\"0\" />\n"
        "        <meta name=\"dtb:maxPageNumber\" content=\"0\" />\n"
        "    </head>\n\n"
        "    <docTitle>\n"
        "        <text>Fish &amp; Chips</text>\n"
        "    </docTitle>\n\n")) << ncx;
    // The comparisons above look at text alone; this makes sure that the result as a whole is well
    // formed, with each nav point closed.
    EXPECT_TRUE(Parse(ncx) != nullptr);
}

// The package and the NCX each pick an identifier, and reading systems expect them to name the
// same one. Each row is therefore checked twice: once in the NCX text and once by following the
// package's own reference to the element it names.
TEST(EpubWriters, NcxUidIsTheIdentifierThePackageNames)
{
    // Identifier instances as (text, id); the NCX's dtb:uid must be the text
    // of the dc:identifier whose id the package names as unique-identifier.
    struct Row {
        const char* name;
        std::vector<std::pair<const char*, const char*>> identifiers;
        const char* uid;
    };
    // The rule the rows spell out: the first identifier that has both a text and an id wins, even
    // when another is listed before it. Without such a one the first that has a text is taken. An
    // empty id counts as no id, and an identifier without text can't be chosen, even if it carries
    // the id.
    const Row rows[] = {
        {"ISBN listed first", {{"978-3-16-148410-0", ""}, {"urn:uuid:1", "uid"}}, "urn:uuid:1"},
        {"no id at all", {{"first", ""}, {"second", ""}}, "first"},
        {"first of two ids", {{"x", "BookId"}, {"y", "other"}}, "x"},
        {"carrier without text", {{"isbn", ""}, {"", "uid"}}, "isbn"},
    };
    for (const Row& r : rows) {
        Generator g;
        g.gen.m_basicInfo.SetTitle("T");
        ebElement& element = g.gen.m_basicInfo.m_identifier;
        // Removes whatever instances the element already has, so that the row's list is the
        // complete set and its first entry really is the first.
        element.m_instances.Clear();
        for (const auto& identifier : r.identifiers) {
            ebElementInstance instance;
            // "Value" holds the text of the element; the other names become attributes of the
            // element written.
            instance.SetAttributeValue("Value", identifier.first);
            instance.SetAttributeValue("id", identifier.second);
            element.AddInstance(instance);
        }
        g.gen.m_locations.m_htmlFiles.Add(Content("a.html", "A"));
        wxString ncx;
        ASSERT_TRUE(g.gen.MakeNCXText(ncx)) << r.name;
        EXPECT_NE(wxNOT_FOUND, ncx.Find(wxString::Format("<meta name=\"dtb:uid\" content=\"%s\" />", r.uid)))
            << r.name << "\n" << ncx;
        // The package agrees: its unique identifier holds the same text.
        std::unique_ptr<wxXmlDocument> opf = Parse(g.gen.MakeContentText());
        ASSERT_TRUE(opf != nullptr) << r.name;
        // Looks the identifier up as a reading system would, through the id the package gives. In
        // the row without ids this passes only if the package puts an id of its own on the
        // identifier it chose.
        const wxString unique = opf->GetRoot()->GetAttribute("unique-identifier");
        wxString text;
        for (wxXmlNode* id : Children(Child(opf->GetRoot(), "metadata"), "dc:identifier"))
            if (id->GetAttribute("id") == unique)
                text = id->GetNodeContent();
        EXPECT_EQ(wxString(r.uid), text) << r.name;
    }
}

// MakeNCXText refuses a file that lies more than one level below the one before it, since there
// would be no nav point to hold it. The start counts as level 0, so a book whose first file is at
// level 2 is refused too. The log names the section by its title.
TEST(EpubWriters, NcxLevels)
{
    struct Row { std::vector<int> levels; bool ok; const char* logged; int depth; };
    // The row 1, 0, -4, 2, 0 is read as 1, 1, 1, 2, 1: five nav points, with S3 inside S2 and the
    // others at the top. The row 1, 2, 3, 1, 2 closes two points at once on its way from level 3
    // back to level 1.
    const Row rows[] = {
        {{1, 3}, false, "Section S1 has a level greater than the previous level plus one.\n", 3},
        {{2}, false, "Section S0 has a level greater than the previous level plus one.\n", 2},
        // Levels below 1 count as 1: every nav point is closed.
        {{1, 0, -4, 2, 0}, true, "", 2},
        {{1, 2, 3, 1, 2}, true, "", 3},
    };
    for (const Row& r : rows) {
        Generator g;
        // Titles are numbered from zero like the rows' entries, so "Section S1" in an expected
        // message means the second level of that row.
        for (size_t i = 0; i < r.levels.size(); ++i)
            g.gen.m_locations.m_htmlFiles.Add(
                Content(wxString::Format("s%zu.html", i), wxString::Format("S%zu", i), r.levels[i]));
        wxString ncx;
        EXPECT_EQ(r.ok, g.gen.MakeNCXText(ncx));
        // Compared in full, so an accepted row must leave the log empty and a refused one must log
        // its single message and nothing else.
        EXPECT_EQ(wxString(r.logged), g.gen.m_log);
        if (r.ok) {
            std::unique_ptr<wxXmlDocument> doc = Parse(ncx);
            ASSERT_TRUE(doc != nullptr) << ncx;
            // Count every nav point in the tree: one per section.
            size_t count = 0;
            // A std::function, because the walk has to call itself by name for the points inside
            // each point. Children gives direct children alone, so without the recursion only the
            // top level would be counted.
            std::function<void(wxXmlNode*)> walk = [&](wxXmlNode* n) {
                for (wxXmlNode* p : Children(n, "navPoint")) {
                    ++count;
                    walk(p);
                }
            };
            walk(Child(doc->GetRoot(), "navMap"));
            EXPECT_EQ(r.levels.size(), count);
        }
        // Checked for the refused rows as well: the depth is the greatest level among all the
        // files and is already in the text when the call returns false.
        EXPECT_NE(wxNOT_FOUND, ncx.Find(wxString::Format("\"dtb:depth\" content=\"%d\"", r.depth)));
    }
    // A level-3 file that gets no nav point still sets the depth.
    Generator g;
    g.gen.m_locations.m_htmlFiles.Add(Content("a.html", "A", 1));
    g.gen.m_locations.m_htmlFiles.Add(Content("b.png", "B", 3));
    wxString ncx;
    EXPECT_TRUE(g.gen.MakeNCXText(ncx));
    EXPECT_NE(wxNOT_FOUND, ncx.Find("\"dtb:depth\" content=\"3\""));
}

// The package fills in what the project leaves empty. The identifier is the id if there is one,
// then the web site with "/" and the title, then the publisher with a blank and the title, then
// the title alone. When all are empty no dc:identifier is written.
TEST(EpubWriters, PackageDefaultsAndIdentifier)
{
    struct Row { const char* id; const char* url; const char* publisher; const char* title; const char* identifier; };
    const Row rows[] = {
        {"urn:isbn:1", "http://u", "P", "T", "urn:isbn:1"},
        {"", "http://u", "P", "T", "http://u/T"},
        {"", "", "P", "T", "P T"},
        {"", "", "", "T", "T"},
        {"", "", "", "", ""},
    };
    for (const Row& r : rows) {
        Generator g;
        ebBasicInfo& info = g.gen.m_basicInfo;
        info.SetId(r.id);
        info.SetUrl(r.url);
        info.SetPublisher(r.publisher);
        info.SetTitle(r.title);
        const wxString opf = g.gen.MakeContentText();
        std::unique_ptr<wxXmlDocument> doc = Parse(opf);
        ASSERT_TRUE(doc != nullptr) << opf;
        // The attribute names "BookId" in each row, including the last one, where there is no
        // identifier element to carry it.
        EXPECT_EQ(wxString("BookId"), doc->GetRoot()->GetAttribute("unique-identifier"));
        wxXmlNode* metadata = Child(doc->GetRoot(), "metadata");
        wxXmlNode* identifier = Child(metadata, "dc:identifier");
        // Tests the first character: an empty string in the row stands for an element that must be
        // absent, not for one with empty content.
        if (*r.identifier) {
            ASSERT_TRUE(identifier != nullptr);
            EXPECT_EQ(wxString(r.identifier), identifier->GetNodeContent());
            EXPECT_EQ(wxString("BookId"), identifier->GetAttribute("id"));
        } else {
            EXPECT_TRUE(identifier == nullptr);
        }
        // None of the rows sets a subject, a language or a date, so these are the values the
        // package supplies by itself, the date being the current day.
        EXPECT_EQ(wxString("General Fiction"), Child(metadata, "dc:subject")->GetNodeContent());
        EXPECT_EQ(wxString("en"), Child(metadata, "dc:language")->GetNodeContent());
        EXPECT_EQ(wxDateTime::Now().Format("%Y-%m-%d"), Child(metadata, "dc:date")->GetNodeContent());
        // The relation falls back to the web site.
        wxXmlNode* relation = Child(metadata, "dc:relation");
        // Both sides are truth values: a relation is expected exactly when the row has a web site,
        // since no row sets a relation directly.
        EXPECT_EQ(*r.url != 0, relation != nullptr);
    }
}

// The package holds its eleven elements in a fixed order and none of the
// others, and says which it holds to whoever asks (the element editor): an
// element's text is in the package exactly when the package says it holds
// the element.
TEST(EpubWriters, PackageHoldsTheElementsItSaysItHoldsInItsOrder)
{
    Generator g;
    ebBasicInfo& info = g.gen.m_basicInfo;
    // Gives each element a text made from its own display name. The package then shows not only
    // which elements were written but also that each went under the right XML name, for example
    // Author under dc:creator and Contributors under dc:contributor.
    for (size_t i = 0; i < ebBasicInfo::ElementCount; ++i) {
        ebElement& element = *info.GetElement(i);
        element.SetDefaultValue(wxT("text of ") + element.m_displayName);
    }
    const wxString opf = g.gen.MakeContentText();
    std::unique_ptr<wxXmlDocument> doc = Parse(opf);
    ASSERT_TRUE(doc != nullptr) << opf;
    wxArrayString written;
    for (wxXmlNode* c = Child(doc->GetRoot(), "metadata")->GetChildren(); c; c = c->GetNext()) {
        // The prefix test leaves out the meta elements, which share the metadata block but aren't
        // among the elements counted here.
        if (c->GetType() == wxXML_ELEMENT_NODE && c->GetName().StartsWith("dc:"))
            written.Add(c->GetName() + "=" + c->GetNodeContent());
    }
    EXPECT_EQ(wxString("dc:title=text of Title,dc:creator=text of Author,dc:contributor=text of Contributors,"
                       "dc:language=text of Language,dc:identifier=text of Identifier,dc:subject=text of Subject,"
                       "dc:description=text of Description,dc:relation=text of Relation,"
                       "dc:publisher=text of Publisher,dc:date=text of Date,dc:rights=text of Rights"),
              wxJoin(written, ','));

    // Nothing needs to be filled in: the XML names belong to the elements from construction, and
    // the names are what the list below is about.
    const ebBasicInfo fresh;
    wxArrayString held;
    // PackageElements lists pointers to members, not elements, so the one list can be applied to
    // whichever book is at hand, here to the fresh one.
    for (ebElement ebBasicInfo::*member : ebEpubGenerator::PackageElements())
        held.Add((fresh.*member).m_xmlName);
    EXPECT_EQ(wxString("dc:title,dc:creator,dc:contributor,dc:language,dc:identifier,dc:subject,"
                       "dc:description,dc:relation,dc:publisher,dc:date,dc:rights"),
              wxJoin(held, ','));
    for (size_t i = 0; i < ebBasicInfo::ElementCount; ++i) {
        const ebElement& element = *fresh.GetElement(i);
        SCOPED_TRACE(element.m_displayName.ToStdString());
        // The angle brackets on both sides make the match cover the complete content of an
        // element. A display name that happens to begin another one can't pass for it.
        EXPECT_EQ(opf.Contains(">text of " + element.m_displayName + "<"), ebEpubGenerator::IsPackageElement(element));
    }
    // An element is known by its XML name, whatever else a project file
    // gave it.
    ebElement renamed = fresh.m_rights;
    renamed.m_displayName = wxT("Licence");
    EXPECT_TRUE(ebEpubGenerator::IsPackageElement(renamed));
    // An element that knows only its XML name, and one the package has no place for, so the answer
    // must come from that name.
    EXPECT_FALSE(ebEpubGenerator::IsPackageElement(ebElement(wxT("dc:unknown"))));
}

// The attributes of creators, contributors, dates and identifiers are defined with the "opf:"
// prefix in OPF 2.0. The id of an identifier is a plain XML id and has to stay without it, because
// unique-identifier refers to it.
TEST(EpubWriters, PackageGivesOpenEbookAttributesTheirOpfNames)
{
    // A project may hold the unprefixed attributes of an Open eBook package
    // (imported before the import renamed them): the package written has
    // them under their OPF 2.0 names.
    struct Row {
        const char* name;
        ebElement ebBasicInfo::*element;
        std::vector<std::pair<const char*, const char*>> attributes;
        const char* line;
    };
    // In the last row both spellings of one attribute are present: the prefixed "ill" is kept and
    // the plain "aut" is dropped. Writing both under one name would repeat an attribute within a
    // tag, which is not well-formed XML.
    const Row rows[] = {
        {"creator", &ebBasicInfo::m_author, {{"Value", "Olga"}, {"role", "aut"}, {"file-as", "Older, Olga"}},
         "<dc:creator opf:role=\"aut\" opf:file-as=\"Older, Olga\">Olga</dc:creator>"},
        {"contributor", &ebBasicInfo::m_contributors, {{"Value", "Eddie"}, {"role", "edt"}},
         "<dc:contributor opf:role=\"edt\">Eddie</dc:contributor>"},
        {"date", &ebBasicInfo::m_date, {{"Value", "2001-04-01"}, {"event", "publication"}},
         "<dc:date opf:event=\"publication\">2001-04-01</dc:date>"},
        {"identifier", &ebBasicInfo::m_identifier, {{"Value", "0-9673008-1-9"}, {"id", "BookId"}, {"scheme", "ISBN"}},
         "<dc:identifier id=\"BookId\" opf:scheme=\"ISBN\">0-9673008-1-9</dc:identifier>"},
        {"both names", &ebBasicInfo::m_author, {{"Value", "Olga"}, {"opf:role", "ill"}, {"role", "aut"}},
         "<dc:creator opf:role=\"ill\">Olga</dc:creator>"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Generator g;
        g.gen.m_basicInfo.SetTitle("T");
        // The row holds a pointer to a member, which picks the element to test from this row's own
        // book.
        ebElement& element = g.gen.m_basicInfo.*row.element;
        element.m_instances.Clear();
        ebElementInstance instance;
        for (const auto& attribute : row.attributes)
            instance.SetAttributeValue(attribute.first, attribute.second);
        element.AddInstance(instance);
        const wxString opf = g.gen.MakeContentText();
        // Matches the complete line with its indentation and line end. A leftover unprefixed
        // attribute, or attributes in another order, would therefore fail the check.
        EXPECT_NE(wxNOT_FOUND, opf.Find(wxString("      ") + row.line + "\n")) << opf;
        EXPECT_TRUE(Parse(opf) != nullptr) << opf;
    }
}

// The manifest is built from the names of the archive's entries, and no file is put on disk for
// it. The leading "OPS/" is taken off once, because the hrefs are relative to the package file in
// that folder: "OPS/OPS/a.html" becomes "OPS/a.html".
TEST(EpubWriters, PackageManifestFromEntries)
{
    Generator g;
    g.gen.m_basicInfo.SetTitle("A & B");
    g.gen.m_options.m_generateCoverPage = true;
    g.gen.m_locations.m_coverImageFile = g.dir.File("images/cover.jpg");
    // Four of these fifteen entries must not be listed: the mimetype and the container, which lie
    // outside the package's folder, the package file itself, and the ".ico" image.
    const char* entries[] = {
        "mimetype", "META-INF/container.xml", "OPS/toc.ncx", "OPS/images/cover.jpg",
        "OPS/CoverPage.html", "OPS/cover.html", "OPS/cover.png", "OPS/pics/a.svg", "OPS/pics/x.ico",
        "OPS/my file & more.html", "OPS/OPS/a.html", "OPS/1st.xhtml", "OPS/style.css",
        "OPS/layout.xpgt", "OPS/content.opf",
    };
    // Entry names and source paths are two lists that belong together by index, so each entry has
    // to be added to both.
    for (const char* e : entries) {
        g.gen.m_entryNames.Add(e);
        g.gen.m_sourcePaths.Add(g.dir.File(e));
    }
    const wxString opf = g.gen.MakeContentText();
    std::unique_ptr<wxXmlDocument> doc = Parse(opf);
    ASSERT_TRUE(doc != nullptr) << opf;
    wxXmlNode* root = doc->GetRoot();

    EXPECT_NE(wxNOT_FOUND, opf.Find("      <dc:title>A &amp; B</dc:title>\n"));

    struct Item { const char* id; const char* href; const char* type; };
    // "cover.html" and "cover.png" both reduce to the id "cover"; ids must be unique in a
    // document, so the later one becomes "cover_2". In "my file & more" two blanks and the "&"
    // each turn into an underscore, which makes three in a row. The href is compared after
    // parsing, so "&amp;" is already "&" again.
    const Item expected[] = {
        {"toc", "toc.ncx", "application/x-dtbncx+xml"},
        {"images_cover", "images/cover.jpg", "image/jpeg"},
        {"CoverPage", "CoverPage.html", "application/xhtml+xml"},
        {"cover", "cover.html", "application/xhtml+xml"},
        {"cover_2", "cover.png", "image/png"},
        {"pics_a", "pics/a.svg", "image/svg+xml"},
        {"my_file___more", "my%20file%20&%20more.html", "application/xhtml+xml"},
        {"OPS_a", "OPS/a.html", "application/xhtml+xml"},
        {"id_1st", "1st.xhtml", "application/xhtml+xml"},
        {"style", "style.css", "text/css"},
        {"layout", "layout.xpgt", "application/vnd.adobe-page-template+xml"},
    };
    const std::vector<wxXmlNode*> items = Children(Child(root, "manifest"), "item");
    // The sizes have to agree before the loop, which indexes the expected table by the number of
    // items found.
    ASSERT_EQ(sizeof expected / sizeof expected[0], items.size()) << opf;
    for (size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(wxString(expected[i].id), items[i]->GetAttribute("id"));
        EXPECT_EQ(wxString(expected[i].href), items[i]->GetAttribute("href"));
        EXPECT_EQ(wxString(expected[i].type), items[i]->GetAttribute("media-type"));
    }
    // The spine: XHTML pages only (no image, not even an SVG), the cover page
    // out of the linear reading order.
    const std::vector<wxXmlNode*> refs = Children(Child(root, "spine"), "itemref");
    // The pages are named by their manifest ids and follow the order of the entries, so the
    // reading order of the book is the order in which files were added.
    const char* spine[] = {"CoverPage", "cover", "my_file___more", "OPS_a", "id_1st"};
    ASSERT_EQ(5u, refs.size());
    for (size_t i = 0; i < refs.size(); ++i)
        EXPECT_EQ(wxString(spine[i]), refs[i]->GetAttribute("idref"));
    EXPECT_EQ(wxString("no"), refs[0]->GetAttribute("linear"));
    // The spine's toc attribute has to repeat the manifest id of the NCX, which is how a reading
    // system finds the table of contents.
    EXPECT_EQ(wxString("toc"), Child(root, "spine")->GetAttribute("toc"));

    // The cover meta names the manifest id of the cover image.
    bool coverMeta = false;
    // Walks through all meta elements and remembers a match, so other metadata may stand before or
    // after the cover's entry.
    for (wxXmlNode* meta : Children(Child(root, "metadata"), "meta"))
        coverMeta = coverMeta || (meta->GetAttribute("name") == "cover" &&
                                  meta->GetAttribute("content") == "images_cover");
    EXPECT_TRUE(coverMeta) << opf;
}

// A cover image is set, but it isn't among the entries and so gets no manifest item. A cover meta
// would then name an id that doesn't exist, so it has to be left out.
TEST(EpubWriters, PackageCoverMetaOnlyForDeclaredImage)
{
    Generator g;
    g.gen.m_basicInfo.SetTitle("T");
    g.gen.m_locations.m_coverImageFile = g.dir.File("missing.jpg");
    g.gen.m_entryNames.Add("OPS/a.html");
    const wxString opf = g.gen.MakeContentText();
    EXPECT_EQ(wxNOT_FOUND, opf.Find("name=\"cover\"")) << opf;
    ASSERT_TRUE(Parse(opf) != nullptr);
}

TEST(EpubWriters, PackageGuide)
{
    Generator g;
    g.gen.m_basicInfo.SetTitle("T");
    ebHtmlFileArray& files = g.gen.m_locations.m_htmlFiles;
    files.Add(Content("front.txt", "Front & Back", 1, "cover"));
    files.Add(Content("a.html", "A", 1, "<none>"));
    files.Add(Content("b.html", "B", 1, ""));
    files.Add(Content("c.html", "C \"quoted\"", 1, "text"));
    g.gen.m_options.m_generateGuide = true;
    std::unique_ptr<wxXmlDocument> doc = Parse(g.gen.MakeContentText());
    ASSERT_TRUE(doc != nullptr);
    const std::vector<wxXmlNode*> refs = Children(Child(doc->GetRoot(), "guide"), "reference");
    ASSERT_EQ(2u, refs.size());
    // No cover page is made, so the content file's own cover reference stays.
    EXPECT_EQ(wxString("cover"), refs[0]->GetAttribute("type"));
    EXPECT_EQ(wxString("front.html"), refs[0]->GetAttribute("href"));
    EXPECT_EQ(wxString("Front & Back"), refs[0]->GetAttribute("title"));
    EXPECT_EQ(wxString("C \"quoted\""), refs[1]->GetAttribute("title"));

    g.gen.m_options.m_generateGuide = false;
    EXPECT_EQ(wxNOT_FOUND, g.gen.MakeContentText().Find("<guide"));
    // A guide with nothing to refer to is left out (an empty one is invalid).
    g.gen.m_options.m_generateGuide = true;
    // files is a reference to the generator's own list, so these changes take effect in the next
    // call. The package text is built anew each time it is asked for.
    files[0].m_guideType = "<none>";
    files[3].m_guideType = "";
    EXPECT_EQ(wxNOT_FOUND, g.gen.MakeContentText().Find("<guide"));
}

namespace {

// One text with the flags it is converted under and what the page must hold. The title is passed
// in and handed back through one variable, hence two fields for it. pageTitle comes last and is
// null by default, so rows whose title element equals the heading can leave it out.
struct TextRow {
    const char* name;
    std::string text;
    int flags;
    const char* passedTitle;   // as the caller passes it (escaped)
    const char* title;         // heading written
    std::vector<const char*> paragraphs;
    const char* pageTitle = nullptr;   // the title element, when not the heading
};

// Gives what stands between the heading's tags, markup included. A page without a heading gives a
// text that no row expects, so the comparison fails and says why.
wxString Heading(const wxString& page)
{
    const int start = page.Find("<h3 class=\"chapter_heading\">");
    const int end = page.Find("</h3>");
    if (start == wxNOT_FOUND || end == wxNOT_FOUND)
        return "<no heading>";
    // 28 is the length of the opening tag searched for above and has to change with it.
    return page.Mid(start + 28, end - start - 28);
}

// Collects the content of the body paragraphs in their order, still escaped, so a test sees
// exactly what was written to the page.
std::vector<wxString> Paragraphs(const wxString& page)
{
    std::vector<wxString> list;
    wxString rest = page;
    for (int at = rest.Find("<p class=\"p_normal\">"); at != wxNOT_FOUND; at = rest.Find("<p class=\"p_normal\">")) {
        // Cuts off everything up to and including the opening tag, which is 20 characters long.
        // The rest gets shorter on each turn, which is what ends the loop.
        rest = rest.Mid(at + 20);
        list.push_back(rest.Left(rest.Find("</p>\n")));
    }
    return list;
}

} // namespace

// The title passed in wins, and the first line then stays in the body. When none is passed, the
// first line that isn't blank becomes the title if the flag asks for it; otherwise the file's name
// without its extension is used. Blank lines give no paragraphs, and lines are trimmed at both
// ends.
TEST(TextChapters, ConversionTable)
{
    const int T = ebTEXT_TITLE_FROM_FIRST_LINE, H = ebTEXT_ALLOW_HTML;
    // A lone line is kept as body text and the file name serves as title, unless blank lines
    // follow it, as in "titleonly". "leadingT" mixes all three kinds of line end. Without the HTML
    // flag text is escaped: "a < b" gives "a &lt; b". With it, lines go into the page as they are,
    // while the title element still gets plain, escaped text. A passed title is already escaped
    // and isn't escaped again.
    const TextRow rows[] = {
        {"single", "Only line\n", T, "", "single", {"Only line"}},
        {"singlepassed", "Only line", T, "Given", "Given", {"Only line"}},
        {"titleonly", "The Title\n\n\n", T, "", "The Title", {}},
        {"leading", "\n\n  First  \nSecond\n\n", 0, "", "leading", {"First", "Second"}},
        {"leadingT", "\n\n  First  \r\nSecond\rThird\n", T, "", "First", {"Second", "Third"}},
        {"escape", "Head\na < b > c & d\n", T, "", "Head", {"a &lt; b &gt; c &amp; d"}},
        {"markup", "Head\n<i>it</i> & <b>b</b>\n", T | H, "", "Head", {"<i>it</i> & <b>b</b>"}},
        {"ampfirst", "Fish & Chips\nbody\n", T, "", "Fish &amp; Chips", {"body"}},
        {"ampfirstH", "Fish & Chips\nbody\n", T | H, "", "Fish & Chips", {"body"}, "Fish &amp; Chips"},
        // Markup stays in the heading; the title element holds text only.
        {"markupfirstH", "Chapter <i>One</i> &amp; more\nbody\n", T | H, "", "Chapter <i>One</i> &amp; more",
         {"body"}, "Chapter One &amp; more"},
        {"passedamp", "x", T, "A &amp; B", "A &amp; B", {"x"}},
        {"passedampH", "x", T | H, "A &amp; B", "A &amp; B", {"x"}},
        {"bom", "\xEF\xBB\xBFTitle\nText\n", T, "", "Title", {"Text"}},
        {"a&b", "only", 0, "", "a&amp;b", {"only"}},
    };
    testutil::TempDir dir;
    wxCSConv utf8("UTF-8");
    for (const TextRow& r : rows) {
        const wxString text = dir.File(wxString::FromUTF8(r.name) + ".txt");
        const wxString html = dir.File(wxString::FromUTF8(r.name) + ".html");
        ASSERT_TRUE(testutil::WriteBytes(text, r.text));
        // Goes in as the caller's title and comes back as the heading that was written, which is
        // why it is compared again after the call.
        wxString title = wxString::FromUTF8(r.passedTitle);
        ASSERT_TRUE(ebEpubGenerator::ConvertFromTextToHTML(text, html, title, "style.css", r.flags, utf8))
            << r.name;
        const wxString page = wxString::FromUTF8(testutil::ReadBytes(html).c_str());
        EXPECT_EQ(wxString::FromUTF8(r.title), title) << r.name;
        EXPECT_EQ(wxString::FromUTF8(r.title), Heading(page)) << r.name;
        const std::vector<wxString> paragraphs = Paragraphs(page);
        ASSERT_EQ(r.paragraphs.size(), paragraphs.size()) << r.name << "\n" << page;
        for (size_t i = 0; i < paragraphs.size(); ++i)
            EXPECT_EQ(wxString::FromUTF8(r.paragraphs[i]), paragraphs[i]) << r.name;
        const char* pageTitle = r.pageTitle ? r.pageTitle : r.title;
        // Compares from the very first character, so nothing, not even a byte-order mark, may come
        // before the head, and the body has to follow it directly.
        EXPECT_TRUE(page.StartsWith(ebEpubGenerator::MakeHTMLHead(wxString::FromUTF8(pageTitle), "style.css") +
                                    "<body>\n"))
            << page;
        EXPECT_TRUE(page.EndsWith("</body>\n</html>\n"));
    }
}

// The converter passed in decides how the bytes of a text are read, while the page is written in
// UTF-8 whatever the source was. When the conversion fails, the call returns false and leaves the
// place of the page as it found it.
TEST(TextChapters, EncodingsAndFailures)
{
    testutil::TempDir dir;
    // ISO-8859-1 in, UTF-8 out.
    ASSERT_TRUE(testutil::WriteBytes(dir.File("latin.txt"), "Gr\xFC\xDF" "e\nStra\xDF" "e\n"));
    wxCSConv latin1("ISO-8859-1");
    wxString title;
    ASSERT_TRUE(ebEpubGenerator::ConvertFromTextToHTML(dir.File("latin.txt"), dir.File("latin.html"), title,
                                                       "", ebTEXT_TITLE_FROM_FIRST_LINE, latin1));
    const std::string page = testutil::ReadBytes(dir.File("latin.html"));
    EXPECT_NE(std::string::npos, page.find("<title>Gr\xC3\xBC\xC3\x9F" "e</title>"));
    EXPECT_NE(std::string::npos, page.find("<p class=\"p_normal\">Stra\xC3\x9F" "e</p>"));
    // An empty style sheet name was passed, and the page then has no link element at all, not one
    // with an empty href.
    EXPECT_EQ(std::string::npos, page.find("<link"));

    // UTF-16 with a byte-order mark in either order, each read through a
    // fresh converter (as a build makes one): the mark picks the order.
    const struct {
        const char* name;
        const char* encoding;
        std::string bytes;
    } unicodeRows[] = {
        {"le", "UTF-16", std::string("\xFF\xFEH\0i\0\n\0\xFC\0\n\0", 12)},
        {"be", "UTF-16", std::string("\xFE\xFF\0H\0i\0\n\0\xFC\0\n", 12)},
        {"be2", "utf-16", std::string("\xFE\xFF\0H\0i\0\n\0\xFC\0\n", 12)},
        {"32le", "UTF-32", std::string("\xFF\xFE\0\0H\0\0\0i\0\0\0\n\0\0\0\xFC\0\0\0\n\0\0\0", 24)},
    };
    for (const auto& row : unicodeRows) {
        const wxString text = dir.File(wxString("u16") + row.name + ".txt");
        const wxString html = dir.File(wxString("u16") + row.name + ".html");
        ASSERT_TRUE(testutil::WriteBytes(text, row.bytes));
        wxCSConv conv(row.encoding);
        wxString unicodeTitle;
        ASSERT_TRUE(ebEpubGenerator::ConvertFromTextToHTML(text, html, unicodeTitle, "", ebTEXT_TITLE_FROM_FIRST_LINE,
                                                           conv))
            << row.name;
        // Also shows that the mark itself is not taken into the title, where it would stand
        // invisibly before the "H".
        EXPECT_EQ(wxString("Hi"), unicodeTitle) << row.name;
        EXPECT_NE(std::string::npos, testutil::ReadBytes(html).find("<p class=\"p_normal\">\xC3\xBC</p>")) << row.name;
    }

    // Text the encoding cannot decode, and a missing text: the old page stays.
    ASSERT_TRUE(testutil::WriteBytes(dir.File("bad.txt"), "Title\nbad \xFF\xFE bytes\n"));
    ASSERT_TRUE(testutil::WriteBytes(dir.File("bad.html"), "OLD PAGE"));
    wxCSConv utf8("UTF-8");
    EXPECT_FALSE(ebEpubGenerator::ConvertFromTextToHTML(dir.File("bad.txt"), dir.File("bad.html"), title, "",
                                                        ebTEXT_TITLE_FROM_FIRST_LINE, utf8));
    EXPECT_EQ("OLD PAGE", testutil::ReadBytes(dir.File("bad.html")));
    EXPECT_FALSE(ebEpubGenerator::ConvertFromTextToHTML(dir.File("none.txt"), dir.File("none.html"), title, "",
                                                        0, utf8));
    EXPECT_FALSE(wxFileExists(dir.File("none.html")));

    // The title a text file would get.
    wxString found = "unchanged";
    // Answers true only when the title comes from the text's first line. For a text with a single
    // line, which the conversion keeps as body, it answers false and leaves the caller's string
    // untouched, so a title already there survives.
    EXPECT_TRUE(ebEpubGenerator::GetTextFileTitle(dir.File("latin.txt"), found, latin1));
    EXPECT_EQ(wxString::FromUTF8("Gr\xC3\xBC\xC3\x9F" "e"), found);
    ASSERT_TRUE(testutil::WriteBytes(dir.File("one.txt"), "\n  lonely  \n"));
    found = "unchanged";
    EXPECT_FALSE(ebEpubGenerator::GetTextFileTitle(dir.File("one.txt"), found, utf8));
    EXPECT_EQ(wxString("unchanged"), found);
}

// Converts the text chapters of a project in one call, in two stages. First the planned pages are
// compared with the listed content files, and one clash stops everything. Then each chapter stands
// for itself: a failure is logged and makes the result false, but the others are still converted.
TEST(TextChapters, ProjectConversion)
{
    Generator g;
    ebHtmlFileArray& files = g.gen.m_locations.m_htmlFiles;
    g.gen.m_locations.m_styleSheetFile = "css/book.css";
    // A page an earlier conversion made, which a later one may replace.
    const std::string oldTwo = std::string(ebEpubGenerator::MakeHTMLHead("Two", "").utf8_str()) +
                               "<body>\n<h3 class=\"chapter_heading\">Two</h3>\n\n</body>\n</html>\n";
    ASSERT_TRUE(epubtest::Put(g.dir.File("text/one.txt"), "Chapter One\nText.\n"));
    ASSERT_TRUE(epubtest::Put(g.dir.File("two.txt"), "Chapter Two\nbad \xFF bytes\n"));
    ASSERT_TRUE(epubtest::Put(g.dir.File("two.html"), oldTwo));
    ASSERT_TRUE(epubtest::Put(g.dir.File("twin.txt"), "Twin\nText\n"));
    ASSERT_TRUE(epubtest::Put(g.dir.File("twin.html"), "AUTHOR'S OWN PAGE"));
    // A hand-made page beside a text chapter, not listed itself.
    const std::string handMade = std::string(ebEpubGenerator::MakeHTMLHead("Mine", "").utf8_str()) +
                                 "<body>\n<h1>Mine</h1>\n</body>\n</html>\n";
    ASSERT_TRUE(epubtest::Put(g.dir.File("alone.txt"), "Alone\nText\n"));
    ASSERT_TRUE(epubtest::Put(g.dir.File("alone.html"), handMade));
    // The titles are left empty, so each chapter takes its title from its text.
    files.Add(Content("text/one.txt", ""));
    files.Add(Content("two.txt", ""));
    files.Add(Content("alone.txt", ""));
    wxCSConv utf8("UTF-8");
    // A text chapter whose page is itself a listed chapter (the twin) stops
    // the conversion before any page is written, naming both files.
    files.Add(Content("twin.txt", ""));
    files.Add(Content("twin.html", "Twin page"));
    EXPECT_FALSE(g.gen.ConvertTextFilesToHTML(ebTEXT_TITLE_FROM_FIRST_LINE, utf8));
    // The full log is compared, so the clash is the only thing reported, although the bad byte in
    // "two.txt" would fail as well: no chapter was converted yet.
    EXPECT_EQ(wxString::Format("Could not build the book: the page %s that the build makes from %s is the same file "
                               "as the content file %s, which the build must not replace. Nothing was written.\n",
                               g.dir.File("twin.html"), g.dir.File("twin.txt"), g.dir.File("twin.html")),
              g.gen.m_log);
    EXPECT_FALSE(wxFileExists(g.dir.File("text/one.html")));
    EXPECT_EQ(oldTwo, testutil::ReadBytes(g.dir.File("two.html")));
    EXPECT_EQ("AUTHOR'S OWN PAGE", testutil::ReadBytes(g.dir.File("twin.html")));
    // Takes out "twin.txt" and "twin.html" at indexes 3 and 4, leaving the good chapter, the
    // undecodable one and the one beside the hand-made page. The log is emptied so that the
    // searches below see the second run alone.
    files.RemoveAt(3, 2);
    g.gen.m_log.clear();
    // Without it, each chapter is converted or refused on its own.
    EXPECT_FALSE(g.gen.ConvertTextFilesToHTML(ebTEXT_TITLE_FROM_FIRST_LINE, utf8));
    // The good one is converted, with the style sheet linked from its folder.
    const std::string one = testutil::ReadBytes(g.dir.File("text/one.html"));
    // The style sheet is given relative to the project, but a link counts from the page's own
    // folder. "text/one.html" lies one folder down, hence the leading "../".
    EXPECT_NE(std::string::npos, one.find("href=\"../css/book.css\"")) << one;
    EXPECT_NE(std::string::npos, one.find("<h3 class=\"chapter_heading\">Chapter One</h3>"));
    // The undecodable one and the hand-made page keep their pages.
    EXPECT_EQ(oldTwo, testutil::ReadBytes(g.dir.File("two.html")));
    EXPECT_EQ(handMade, testutil::ReadBytes(g.dir.File("alone.html")));
    // Each refusal has its own message: the undecodable text is reported as a likely encoding
    // problem, the other one names the page that stands in the way.
    EXPECT_NE(wxNOT_FOUND, g.gen.m_log.Find(wxString::Format(
        "Could not convert %s to HTML. This is probably an encoding problem.\n", g.dir.File("two.txt"))));
    EXPECT_NE(wxNOT_FOUND, g.gen.m_log.Find(wxString::Format("Could not convert %s to HTML: %s ", g.dir.File("alone.txt"),
                                                             g.dir.File("alone.html"))))
        << g.gen.m_log;

    // Mended, the text chapters convert over the pages conversions made.
    files.RemoveAt(2, 1);
    ASSERT_TRUE(epubtest::Put(g.dir.File("two.txt"), "Chapter Two\nMended.\n"));
    ASSERT_TRUE(epubtest::Put(g.dir.File("text/one.txt"), "Chapter One\nChanged.\n"));
    g.gen.m_log.clear();
    EXPECT_TRUE(g.gen.ConvertTextFilesToHTML(ebTEXT_TITLE_FROM_FIRST_LINE, utf8)) << g.gen.m_log;
    EXPECT_NE(std::string::npos, testutil::ReadBytes(g.dir.File("two.html")).find(">Mended.</p>"));
    EXPECT_NE(std::string::npos, testutil::ReadBytes(g.dir.File("text/one.html")).find(">Changed.</p>"));
    // The static conversion refuses the author's page as well.
    wxString title;
    EXPECT_FALSE(ebEpubGenerator::ConvertFromTextToHTML(g.dir.File("alone.txt"), g.dir.File("alone.html"), title, "",
                                                        0, utf8));
    EXPECT_EQ(handMade, testutil::ReadBytes(g.dir.File("alone.html")));
}

namespace {

// Text in UTF-16 with its byte-order mark; each byte of latin1 is one letter.
std::string Utf16(const std::string& latin1, bool bigEndian)
{
    // The mark is what tells a converter for plain "UTF-16" which byte comes first in each unit.
    // It holds no zero byte, so a string can be made from the literal directly.
    std::string bytes = bigEndian ? std::string("\xFE\xFF") : std::string("\xFF\xFE");
    for (const char c : latin1) {
        // The letters lie below 256, so the high byte of each unit is zero and only its place
        // differs: "B" is 00 42 in big-endian order and 42 00 in little-endian. The zero is added
        // as a counted character, since a literal "\0" would count as an empty string.
        const std::string unit = bigEndian ? std::string(1, '\0') + c : std::string(1, c) + '\0';
        bytes += unit;
    }
    return bytes;
}

} // namespace

// Each chapter is converted twice: once along with the others of its row, in one call with one
// converter, and once in a project of its own with a fresh converter. The bytes of the two pages
// are then compared.
TEST(TextChapters, EachOfManyIsConvertedAsIfAlone)
{
    // A build converts its text chapters in one call, which keeps the decoded
    // text, its lines and the page's bytes from one chapter for the next:
    // every page must be, byte for byte, what its chapter alone gives.
    std::string longText = "The Long Chapter\n\n";
    // Many lines with CR LF ends and with "&" and "<", which grow when escaped. The buffers become
    // large, and anything left in them would show in a short chapter that follows.
    for (int i = 0; i < 300; ++i)
        longText += "Line " + std::to_string(i) + " of the long chapter, with more words & <signs>.\r\n";
    std::string latinLong = "Gr\xFC\xDF" "e aus der Stra\xDF" "e\n";
    for (int i = 0; i < 200; ++i)
        latinLong += "Zeile " + std::to_string(i) + " mit \xE4\xF6\xFC.\n";
    const int T = ebTEXT_TITLE_FROM_FIRST_LINE, H = ebTEXT_ALLOW_HTML;
    struct Chapter {
        const char* name;
        std::string bytes;
    };
    const struct Row {
        const char* what;
        const char* encoding;
        int flags;
        std::vector<Chapter> chapters;
    } rows[] = {
        {"long then short", "UTF-8", T, {{"long", longText}, {"short", "Short\nOne line.\n"}, {"shorter", "x"}}},
        {"long then empty", "UTF-8", T, {{"long", longText}, {"empty", ""}, {"blank", "\n \n\t\n"}}},
        {"without titles", "UTF-8", 0, {{"long", longText}, {"short", "Short\nOne line.\n"}}},
        {"byte-order marks", "UTF-8", T,
         {{"marked", "\xEF\xBB\xBF" + longText}, {"plain", "Plain\nText\n"}, {"mark only", "\xEF\xBB\xBF"}}},
        {"UTF-16 in both byte orders", "UTF-16", T,
         {{"little", Utf16(longText, false)}, {"big", Utf16("Big\nEnd\n", true)}, {"mark only", "\xFF\xFE"},
          {"little again", Utf16("Little\nEnd\n", false)}}},
        {"ISO-8859-1", "ISO-8859-1", T, {{"latin long", latinLong}, {"latin short", "\xC4rger\n\xDF\n"}}},
        {"markup", "UTF-8", T | H,
         {{"long", longText},
          {"markup", "Chapter <i>Two</i> &amp; more\n<b>Bold</b> and <a href=\"long.html\">back</a>.\n"},
          {"short", "Short\nOne line.\n"}}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        Generator all;
        for (const Chapter& c : r.chapters) {
            ASSERT_TRUE(epubtest::Put(all.dir.File(wxString(c.name) + ".txt"), c.bytes));
            // The file names are the same in both projects, because a text without a title of its
            // own takes the name as its title and the pages would otherwise differ.
            all.gen.m_locations.m_htmlFiles.Add(Content(wxString(c.name) + ".txt", ""));
        }
        wxCSConv conv(r.encoding);
        ASSERT_TRUE(all.gen.ConvertTextFilesToHTML(r.flags, conv)) << all.gen.m_log;
        for (const Chapter& c : r.chapters) {
            SCOPED_TRACE(c.name);
            // Has a temporary folder of its own, so neither pages nor state can come from the
            // joint run.
            Generator alone;
            ASSERT_TRUE(epubtest::Put(alone.dir.File(wxString(c.name) + ".txt"), c.bytes));
            alone.gen.m_locations.m_htmlFiles.Add(Content(wxString(c.name) + ".txt", ""));
            wxCSConv fresh(r.encoding);
            ASSERT_TRUE(alone.gen.ConvertTextFilesToHTML(r.flags, fresh)) << alone.gen.m_log;
            const std::string expected = testutil::ReadBytes(alone.dir.File(wxString(c.name) + ".html"));
            // Guards the comparison below, which would also hold for two empty results and then
            // prove nothing.
            ASSERT_FALSE(expected.empty());
            EXPECT_EQ(expected, testutil::ReadBytes(all.dir.File(wxString(c.name) + ".html")));
        }
    }
}

// Checks the text of the three generated pages with translated words in place. The steps build on
// each other: options, titles and files set early are still in force later, so their order
// matters.
TEST(GeneratedPages, CoverTitleAndContents)
{
    Generator g;
    ASSERT_TRUE(epubtest::Put(g.dir.File("art/cover.jpg"), epubtest::Data("cover.jpg")));
    g.gen.m_locations.m_coverImageFile = g.dir.File("art/cover.jpg");
    g.gen.m_locations.m_styleSheetFile = g.dir.File("css/book.css");
    g.gen.m_options.m_generateCoverPage = true;
    // Maps the English words the generator uses to those of the book's language. The translations
    // go through the usual escaping: "Inhalt & mehr" has to appear with "&amp;" in the pages. The
    // generator is given the address of this local table, which has to exist as long as pages are
    // made.
    wxStringTable words;
    words.AddString("Cover Page", "Umschlag");
    words.AddString("Table of Contents", "Inhalt & mehr");
    words.AddString("Contributions by", wxString::FromUTF8("Mit Beitr\xC3\xA4gen von"));
    g.gen.m_stringTable = &words;

    // Cover page: wrapped in a link to the web site, no line end at its end.
    g.gen.m_basicInfo.SetUrl("http://example.com/?a=1&b=2");
    wxString cover = g.gen.MakeCoverPageText();
    EXPECT_TRUE(cover.EndsWith(
        "<body>\n<p class=\"center\">\n<a href=\"http://example.com/?a=1&amp;b=2\">"
        "<img src=\"art/cover.jpg\" width=\"100%\" alt=\"Cover\" /></a>\n</p>\n</body>\n</html>"))
        << cover;
    EXPECT_NE(wxNOT_FOUND, cover.Find("<title>Umschlag</title>"));
    // The style sheet is linked where it lies in the book.
    EXPECT_NE(wxNOT_FOUND, cover.Find("href=\"css/book.css\""));
    // Without a web site the image stands alone, with no link around it. Turning off the expansion
    // removes the width attribute and changes nothing else in the tag.
    g.gen.m_basicInfo.SetUrl("");
    g.gen.m_options.m_expandCoverImage = false;
    cover = g.gen.MakeCoverPageText();
    EXPECT_TRUE(cover.EndsWith("<p class=\"center\">\n<img src=\"art/cover.jpg\" alt=\"Cover\" />\n</p>\n</body>\n</html>"))
        << cover;

    // Title page: one h1 for a book with only a title; the rest when present.
    g.gen.m_basicInfo.SetTitle("A < B");
    wxString title = g.gen.MakeTitlePageText();
    EXPECT_TRUE(title.EndsWith("<body>\n<h1 class=\"center\">A &lt; B</h1>\n\n</body>\n</html>\n")) << title;
    g.gen.m_basicInfo.SetAuthor("Au");
    g.gen.m_basicInfo.SetContributors("Co");
    g.gen.m_basicInfo.SetPublisher("Pu");
    g.gen.m_basicInfo.SetDate("2020");
    title = g.gen.MakeTitlePageText();
    // The order is fixed: title, author, contributors, publisher, date. The translated words
    // "Contributions by" come before the names, and parts that are empty, as in the check above,
    // leave no heading behind.
    EXPECT_TRUE(title.EndsWith(wxString::FromUTF8(
        "<h1 class=\"center\">A &lt; B</h1>\n\n<h2 class=\"center\">Au</h2>\n\n"
        "<h3 class=\"center\">Mit Beitr\xC3\xA4gen von Co</h3>\n\n<h3 class=\"center\">Pu</h3>\n\n"
        "<h3 class=\"center\">2020</h3>\n\n</body>\n</html>\n")))
        << title;

    // Contents page: shown files only, indented by level, text pages by their
    // ".html" names, titles escaped, targets as hrefs.
    ebHtmlFileArray& files = g.gen.m_locations.m_htmlFiles;
    files.Add(Content("one.txt", "One & Only", 1));
    files.Add(Content("sub/two.html", "Two", 2));
    files.Add(Content("hidden.html", "Hidden", 2));
    files[2].m_showInToc = false;
    files.Add(Content("three.xhtml", "Three", 3));
    const wxString toc = g.gen.MakeHTMLTOCText();
    // Each level below the first adds four no-break spaces: none for level 1, four for level 2 and
    // eight for level 3. Plain blanks wouldn't do, since a browser collapses them at the start of
    // a paragraph.
    EXPECT_TRUE(toc.EndsWith(
        "<body>\n<h3 class=\"toc_heading\">Inhalt &amp; mehr</h3>\n\n"
        "<p class=\"p_toc\"><a href=\"one.html\">One &amp; Only</a></p>\n"
        "<p class=\"p_toc\">&nbsp;&nbsp;&nbsp;&nbsp;<a href=\"sub/two.html\">Two</a></p>\n"
        "<p class=\"p_toc\">&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;<a href=\"three.xhtml\">Three</a></p>\n"
        "</body>\n</html>\n"))
        << toc;

    // The words reach the NCX labels too.
    wxString ncx;
    ASSERT_TRUE(g.gen.MakeNCXText(ncx));
    // The cover page option is still on from the start of the test, so its nav point is there with
    // the translated label. The contents page gets its own once it is turned on below.
    EXPECT_NE(wxNOT_FOUND, ncx.Find("<text>Umschlag</text>"));
    g.gen.m_options.m_generateContentsPage = true;
    ASSERT_TRUE(g.gen.MakeNCXText(ncx));
    EXPECT_NE(wxNOT_FOUND, ncx.Find("<text>Inhalt &amp; mehr</text>"));
}

// The readers of pages and texts look at what they opened: a named pipe put
// at the path between a look and an open never holds them up nor passes for
// the page, and one there from the start is not opened at all.
TEST(TextChapters, ReadersNeverWaitForAPipeSwappedIn)
{
    // Made in the form the conversion writes, because one of the readers, IsReplaceableTextPage,
    // accepts no other page.
    const std::string page = std::string(ebEpubGenerator::MakeHTMLHead("One", "").utf8_str()) +
                             "<body>\n<h3 class=\"chapter_heading\">One</h3>\n</body>\n</html>\n";
    // Each reader's answer: "the page", "refused", or what else it took.
    const struct {
        const char* name;
        std::function<std::string(const wxString&)> read;
    } readers[] = {
        {"ebReadWholeFile",
         [&page](const wxString& path) {
             // A plain success isn't enough here: the bytes are compared, so an empty or partial
             // read from the pipe gives a third answer and is caught.
             std::string bytes;
             if (!ebReadWholeFile(path, bytes))
                 return std::string("refused");
             return bytes == page ? std::string("the page") : std::to_string(bytes.size()) + " other bytes";
         }},
        {"IsReplaceableTextPage",
         [](const wxString& path) {
             return std::string(ebEpubGenerator::IsReplaceableTextPage(path) ? "the page" : "refused");
         }},
        {"ebDescribeReadProblem",
         [](const wxString& path) {
             // An empty description means that the reader found nothing wrong with the file.
             return std::string(ebDescribeReadProblem(path).empty() ? "the page" : "refused");
         }},
    };
    for (const auto& reader : readers) {
        SCOPED_TRACE(reader.name);
        testutil::TempDir dir;
        const wxString path = dir.File(wxT("one.html"));
        ASSERT_TRUE(testutil::WriteBytes(path, page));
        const testutil::ChildResult child = testutil::RunWhileAPipeComesAndGoes(
            path,
            [&reader, &path] {
                wxLogNull quiet;
                // Both answers are right while the path changes: which one comes depends on what
                // stood there at that moment. Anything else means that the pipe's data was taken
                // for the page.
                const std::string answer = reader.read(path);
                // Ends the rounds early: the report is then not "done".
                if (answer != "the page" && answer != "refused") {
                    fprintf(stderr, "the reader took the pipe for the page: %s\n", answer.c_str());
                    // Leaves the child process at once, without running the exit handlers and
                    // destructors it shares with the test program it came from.
                    _exit(3);
                }
            },
            30000);
        EXPECT_FALSE(child.timedOut) << "the reader was still waiting after " << testutil::kWaitLimitMs << " ms";
        EXPECT_TRUE(child.exited) << "ended by signal " << child.signal;
        EXPECT_EQ("done", child.report) << "the reader took the pipe for the page";
        // Refusing everything would also have passed the rounds above. Here, with the page back in
        // place, the reader has to accept it.
        EXPECT_EQ("the page", reader.read(path));

        // A pipe standing at the path is refused unopened: an open would
        // wake a writer waiting there, only to leave it at a closed pipe.
        const wxString pipe = dir.File(wxT("two.html"));
        ASSERT_EQ(0, mkfifo(pipe.fn_str(), 0600));
        EXPECT_EQ(0, testutil::OpensWhile(pipe, [&reader, &pipe] { (void)reader.read(pipe); }));
    }
}

// A reader takes a regular file, named directly or at the end of links, and
// nothing else: what else stands there is refused without being opened, and
// why is told by what it is, a folder, or something that is no regular file
// at all (a named pipe, a device, a socket), or nothing there.
TEST(TextChapters, ReadersTakeOnlyARegularFile)
{
    // The kinds of answer, fewer than the things tried: a pipe, a device and a socket share one.
    // The values are the keys of each reader's expected results below, and a reader needs an entry
    // for each, as the lookup throws for a missing key.
    enum Found { A_FILE, A_FOLDER, NO_REGULAR_FILE, NOTHING };
    const struct Kind {
        const char* what;
        // Makes it at the path; null: it is the system's "/dev/null".
        std::function<bool(const wxString&)> make;
        Found found;
    } kinds[] = {
        {"a regular file", [](const wxString& path) { return testutil::WriteBytes(path, "page"); }, A_FILE},
        {"a folder", [](const wxString& path) { return wxMkdir(path); }, A_FOLDER},
        {"a named pipe", [](const wxString& path) { return mkfifo(path.fn_str(), 0644) == 0; }, NO_REGULAR_FILE},
        {"a device", nullptr, NO_REGULAR_FILE},
        {"a socket", testutil::MakeSocketFile, NO_REGULAR_FILE},
        {"nothing", [](const wxString&) { return true; }, NOTHING},
    };
    // What a reader gives for each thing found (the bytes are "page").
    const auto errnoName = [](int error) {
        // Names the three codes expected and gives others as numbers, so a failed comparison shows
        // which error came instead.
        switch (error) {
        case EISDIR:
            return std::string("EISDIR");
        case EINVAL:
            return std::string("EINVAL");
        case ENOENT:
            return std::string("ENOENT");
        default:
            return "error " + std::to_string(error);
        }
    };
    const struct Reader {
        const char* name;
        std::function<std::string(const wxString&)> read;
        std::map<Found, std::string> gives;
    } readers[] = {
        {"OpenRegularFile",
         [&errnoName](const wxString& path) {
             struct stat st;
             // Cleared first, so that a reader that fails without setting errno shows up as "error
             // 0" and not with the code of some earlier call.
             errno = 0;
             const int fd = QuenlarkFileUtilities::OpenRegularFile(path, st);
             if (fd < 0)
                 return errnoName(errno);
             // The descriptor belongs to the caller after a success. Its stat data was filled in
             // by the call, so the size of 4 for "page" needs no second look at the path.
             close(fd);
             return std::string("opened, ") + std::to_string(st.st_size) + " bytes";
         },
         {{A_FILE, "opened, 4 bytes"}, {A_FOLDER, "EISDIR"}, {NO_REGULAR_FILE, "EINVAL"}, {NOTHING, "ENOENT"}}},
        {"ebReadWholeFile",
         [&errnoName](const wxString& path) {
             // Starts with a text that is no expected answer: a reader that reports success
             // without filling the string would give "left" back.
             std::string bytes = "left";
             errno = 0;
             return ebReadWholeFile(path, bytes) ? bytes : errnoName(errno);
         },
         {{A_FILE, "page"}, {A_FOLDER, "EISDIR"}, {NO_REGULAR_FILE, "EINVAL"}, {NOTHING, "ENOENT"}}},
        {"FileHolds",
         [](const wxString& path) {
             return std::string(QuenlarkFileUtilities::FileHolds(path, "page", 4) ? "holds" : "does not");
         },
         {{A_FILE, "holds"}, {A_FOLDER, "does not"}, {NO_REGULAR_FILE, "does not"}, {NOTHING, "does not"}}},
        {"ebDescribeReadProblem",
         [](const wxString& path) { return std::string(ebDescribeReadProblem(path).utf8_str()); },
         {{A_FILE, ""},
          {A_FOLDER, "It is a folder, not a file."},
          {NO_REGULAR_FILE, "It is not a regular file."},
          {NOTHING, "The file does not exist."}}},
    };
    for (const Kind& kind : kinds) {
        for (const testutil::Naming& naming : testutil::kNamings) {
            for (const Reader& reader : readers) {
                SCOPED_TRACE(std::string(kind.what) + " " + naming.what + ", " + reader.name);
                // A new folder for each combination, since the same names "thing", "hop" and
                // "page.html" are made every time.
                testutil::TempDir dir;
                const wxString thing = kind.make ? dir.File(wxT("thing")) : wxString(wxT("/dev/null"));
                if (kind.make) {
                    ASSERT_TRUE(kind.make(thing));
                }
                wxString path = thing;
                // With two links the chain is page.html, then hop, then the thing; with one,
                // page.html points at the thing directly; with none the thing's own path is read.
                // A link can be made to a path where nothing stands, so the "nothing" case also
                // covers links that lead nowhere.
                if (naming.links == 2) {
                    ASSERT_EQ(0, symlink(thing.fn_str(), dir.File(wxT("hop")).fn_str()));
                    path = dir.File(wxT("hop"));
                }
                if (naming.links >= 1) {
                    ASSERT_EQ(0, symlink(path.fn_str(), dir.File(wxT("page.html")).fn_str()));
                    path = dir.File(wxT("page.html"));
                }
                // In a child with a deadline: a reader that opened the pipe
                // would wait for a writer for ever.  The opens of what the
                // test made are counted (the system's device is anyone's).
                const bool watched = kind.make && kind.found != A_FILE && kind.found != NOTHING;
                const testutil::ChildResult child = testutil::RunInChild(
                    [&reader, &path, &thing, watched] {
                        wxLogNull quiet;
                        // Reports zero opens for what isn't watched, so both cases have the same
                        // form and the checks below need no distinction.
                        if (!watched)
                            return reader.read(path) + '\0' + "0";
                        std::string gave;
                        // Watches the thing itself and not the link, so an open that came through
                        // one or two links is counted as well.
                        const int opens = testutil::OpensWhile(thing, [&] { gave = reader.read(path); });
                        return gave + '\0' + std::to_string(opens);
                    },
                    0, testutil::kWaitLimitMs);
                ASSERT_FALSE(child.timedOut) << "the reader was still waiting after " << testutil::kWaitLimitMs
                                             << " ms";
                ASSERT_TRUE(child.exited) << "ended by signal " << child.signal;
                // The child can hand back one string, so the answer and the number of opens travel
                // in it with a zero byte between them, which none of the expected answers
                // contains. A report without it isn't a complete one and ends the test.
                const size_t split = child.report.find('\0');
                ASSERT_NE(std::string::npos, split) << child.report;
                EXPECT_EQ(reader.gives.at(kind.found), child.report.substr(0, split));
                EXPECT_EQ("0", child.report.substr(split + 1)) << "times it was opened";
            }
        }
    }
}
