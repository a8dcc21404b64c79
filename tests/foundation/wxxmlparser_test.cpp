#include "foundation/wxxmlparser.h"

#include "foundation/pnlauncher.h"
#include "foundation/pntextutilities.h"
#include "testutil.h"

#include <expat.h>
#include <gtest/gtest.h>
#include <wx/mstream.h>
#include <wx/wfstream.h>
#include <wx/xml/xml.h>
#include <wx/zipstrm.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

// A fault by its name where a test fails.
static void PrintTo(pnXmlFault fault, std::ostream* out)
{
    static const char* const names[] = {"None",
                                        "NotWellFormed",
                                        "TooDeep",
                                        "TooManyParts",
                                        "TooMuchText",
                                        "TooManyEntities",
                                        "TooManyDeclaredAttributes",
                                        "TooLongDeclaration",
                                        "TooMuchExpansion"};
    *out << names[static_cast<int>(fault)];
}

namespace {

// Parses an XML text with the toolkit's document loader, as package readers do.
bool Parse(wxXmlDocument& doc, const std::string& xml)
{
    wxMemoryInputStream in(xml.data(), xml.size());
    return doc.Load(in);
}

// Loads an XML text with our loader.
bool Load(wxXmlDocument& doc, const std::string& xml, wxString* error = nullptr, pnXmlFault* fault = nullptr)
{
    wxMemoryInputStream in(xml.data(), xml.size());
    return wxXMLParser::LoadDocument(doc, in, error, fault);
}

// The least any reader of a document does, the reference of the guards of
// the readers' cost: expat's own pass over it, handed whole and building
// nothing.  Expat reads every document below in time that grows with its
// length (those it would take longer over are guarded otherwise).
void ExpatPass(const std::string& xml)
{
    const std::unique_ptr<XML_ParserStruct, void (*)(XML_Parser)> parser(XML_ParserCreate(nullptr), XML_ParserFree);
    ASSERT_TRUE(parser);
    XML_Parse(parser.get(), xml.data(), static_cast<int>(xml.size()), 1);
}

// What a road of the loader or the check cost against expat's pass over the
// same document.  A road builds more (the loader a tree of the toolkit's,
// its texts converted, both their counts): the cheapest costs less than
// expat's pass, the dearest (a comment of 16 MB kept whole, a million parts)
// some 30 times as much, idle or on a machine loaded twice over its cores.
// A fault these guards are for (a quadratic loop, a name copied again and
// again) costs thousands of times as much; the bound lies between, where
// the readers' old bound of 10 s of processor time lay for documents of
// 16 MB.  Expat is the system's and runs at full speed under the
// sanitizers, which slow the readers.  The road runs again for each try
// (testutil::CompareCosts): it reads from a stream of its own.
const double kMostOverExpat = 300.0 * testutil::kSanitizerSlowdown;
testutil::Costs AgainstExpat(const std::string& xml, const std::function<void()>& road)
{
    return testutil::CompareCosts(road, [&xml] { ExpatPass(xml); }, kMostOverExpat);
}

const char* const kPackage =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<package xmlns=\"http://www.idpf.org/2007/opf\" version=\"2.0\">\n"
    "  <metadata>\n"
    "    <title>Tea &amp; Cake</title>\n"
    "    <creator>Ann<b>ignored</b>Lee</creator>\n"
    "    <note><!-- only a comment --></note>\n"
    "    <data><![CDATA[raw <text>]]></data>\n"
    "    <escaped>a\\tb\\\\n\\x</escaped>\n"
    "    <subject>one</subject><subject></subject><subject>three</subject>\n"
    "  </metadata>\n"
    "  <manifest/>\n"
    "</package>\n";

class XmlLookup : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Parse(m_doc, kPackage));
        m_metadata = wxXMLParser::GetParamNode(m_doc.GetRoot(), wxT("metadata"));
        ASSERT_NE(nullptr, m_metadata);
    }
    wxXmlDocument m_doc;
    wxXmlNode* m_metadata = nullptr;
};

TEST_F(XmlLookup, FindsChildElementsByExactName)
{
    wxXmlNode* creator = wxXMLParser::GetParamNode(m_metadata, wxT("creator"));
    ASSERT_NE(nullptr, creator);
    EXPECT_EQ(wxT("creator"), creator->GetName());
    EXPECT_EQ(nullptr, wxXMLParser::GetParamNode(m_metadata, wxT("Creator")));
    EXPECT_TRUE(wxXMLParser::HasParam(m_doc.GetRoot(), wxT("manifest")));
    EXPECT_FALSE(wxXMLParser::HasParam(m_doc.GetRoot(), wxT("guide")));
    EXPECT_EQ(nullptr, wxXMLParser::GetParamNode(nullptr, wxT("creator")));
    // Only direct children count.
    EXPECT_EQ(nullptr, wxXMLParser::GetParamNode(m_doc.GetRoot(), wxT("title")));
}

TEST_F(XmlLookup, TakesFirstTextOrCdataChild)
{
    const struct { const char* name; const char* value; } cases[] = {
        {"title", "Tea & Cake"},
        {"creator", "Ann"},       // text interrupted by an element: first piece only
        {"note", ""},             // only a comment
        {"data", "raw <text>"},
        {"missing", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(wxString::FromUTF8(c.value), wxXMLParser::GetParamValue(m_metadata, wxString::FromUTF8(c.name)))
            << c.name;
    wxXmlNode* title = wxXMLParser::GetParamNode(m_metadata, wxT("title"));
    EXPECT_EQ(wxT("Tea & Cake"), wxXMLParser::GetParamValue(title, wxString()));
    EXPECT_EQ(wxT(""), wxXMLParser::GetNodeContent(nullptr));
}

TEST_F(XmlLookup, GetTextTurnsEscapesIntoControlCharacters)
{
    // A backslash before a backslash is kept with it, so the "n" after the
    // pair stays a letter: escapes never combine.
    EXPECT_EQ(wxT("a\tb\\\\n\\x"), wxXMLParser::GetText(m_metadata, wxT("escaped")));

    const struct { const wxString in; const wxString out; } cases[] = {
        {wxT("a\\tb"), wxT("a\tb")},
        {wxT("a\\xb"), wxT("a\\xb")},
        {wxT("end\\"), wxT("end\\")},
        {wxT("\\r\\n"), wxT("\r\n")},
        {wxT("\\\\n"), wxT("\\\\n")},
        {wxT(""), wxT("")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.out, wxXMLParser::UnescapeText(c.in)) << c.in.utf8_str().data();
}

TEST_F(XmlLookup, FindValuesSkipsEmptyTexts)
{
    const wxArrayString values = wxXMLParser::FindValues(m_metadata, wxT("subject"));
    ASSERT_EQ(2u, values.size());
    EXPECT_EQ(wxT("one"), values[0]);
    EXPECT_EQ(wxT("three"), values[1]);
    EXPECT_TRUE(wxXMLParser::FindValues(nullptr, wxT("subject")).empty());
}

// Elements nested depth deep inside a package element; the declaration and
// the start of the package's content as given.
std::string Nested(int depth, const std::string& declaration = "<?xml version=\"1.0\"?>\n",
                   const std::string& lead = std::string())
{
    std::string xml = declaration + "<package>" + lead;
    for (int i = 1; i < depth; ++i)
        xml += "<a>";
    for (int i = 1; i < depth; ++i)
        xml += "</a>";
    return xml + "</package>";
}

// A deep tree would overflow the stack when the toolkit builds or destroys
// it: loading stops at a fixed depth, with a message, before a tree exists.
TEST(XmlLoading, NestingDeeperThanTheLimitIsRefused)
{
    const struct {
        int depth;
        bool loads;
    } rows[] = {{1, true}, {pnXML_MAX_NESTING, true}, {pnXML_MAX_NESTING + 1, false}, {200000, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.depth);
        const std::string xml = Nested(row.depth);
        EXPECT_EQ(row.loads, wxXMLParser::CheckLimits(xml.data(), xml.size()));
        wxXmlDocument doc;
        wxMemoryInputStream in(xml.data(), xml.size());
        wxString error;
        EXPECT_EQ(row.loads, wxXMLParser::LoadDocument(doc, in, &error));
        EXPECT_EQ(row.loads, doc.GetRoot() != nullptr);
        EXPECT_EQ(row.loads ? wxString()
                            : wxString::Format(wxT("The XML nests its elements more than %d levels deep."),
                                               pnXML_MAX_NESTING),
                  error);
    }
    // The check reads a document as the toolkit's loader does, or it could
    // stop before the depth that would crash the loader: in an encoding
    // expat does not know itself, and past entities that expand far in text
    // (which the loader leaves unexpanded).
    std::string laughs = "<?xml version=\"1.0\"?>\n<!DOCTYPE package [<!ENTITY l0 \"lol\">";
    for (int i = 1; i < 10; ++i) {
        laughs += "<!ENTITY l" + std::to_string(i) + " \"";
        for (int k = 0; k < 10; ++k)
            laughs += "&l" + std::to_string(i - 1) + ";";
        laughs += "\">";
    }
    laughs += "]>\n";
    const std::string readAsTheLoaderDoes[] = {
        Nested(200000, "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\n"),
        Nested(200000, laughs, "&l9;"),
    };
    for (const std::string& xml : readAsTheLoaderDoes) {
        wxString error;
        EXPECT_FALSE(wxXMLParser::CheckLimits(xml.data(), xml.size(), &error)) << xml.substr(0, 60);
        EXPECT_EQ(wxString::Format(wxT("The XML nests its elements more than %d levels deep."), pnXML_MAX_NESTING),
                  error);
    }
    // Only limits are judged by the check; the loader reports the rest.
    const std::string broken = "<package><a></package>";
    wxString error = wxT("unchanged");
    pnXmlFault fault = pnXmlFault::NotWellFormed;
    EXPECT_TRUE(wxXMLParser::CheckLimits(broken.data(), broken.size(), &error, &fault));
    EXPECT_EQ(pnXmlFault::None, fault);
    EXPECT_EQ(wxString(), error);
    wxXmlDocument doc;
    wxMemoryInputStream in(broken.data(), broken.size());
    EXPECT_FALSE(wxXMLParser::LoadDocument(doc, in, &error));
    EXPECT_EQ(wxT("The XML is not well-formed: mismatched tag (line 1, column 15)."), error);
}

// Where the XML is not well-formed, the reason gives expat's words and the
// line and column (from 1, a character a column, as an editor counts).
TEST(XmlLoading, XmlThatIsNotWellFormedIsRefusedWhereItBreaks)
{
    const struct {
        const char* what;
        std::string xml;
        const char* error;
    } rows[] = {
        {"an end tag that does not match", "<?xml version=\"1.0\"?>\n<package>\n<metadata>\n</manifest>\n</package>",
         "mismatched tag (line 4, column 3)"},
        {"characters of several bytes and CR LF before it",
         "<a>\r\n<b>caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x93\x96</c></a>", "mismatched tag (line 2, column 14)"},
        {"a document that ends inside its root", "<a>\n<b/>\n", "no element found (line 3, column 1)"},
        {"an empty document", "", "no element found (line 1, column 1)"},
        {"an undeclared entity", "<a>\n  &nbsp;</a>", "undefined entity (line 2, column 3)"},
        {"two roots", "<a/><b/>", "junk after document element (line 1, column 5)"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        wxXmlDocument doc;
        wxString error;
        pnXmlFault fault = pnXmlFault::None;
        EXPECT_FALSE(Load(doc, row.xml, &error, &fault));
        EXPECT_EQ(pnXmlFault::NotWellFormed, fault);
        EXPECT_EQ("The XML is not well-formed: " + std::string(row.error) + ".", std::string(error.utf8_str()));
    }
}

// Expat expands a reference to an entity whose text refers to the next one
// recursively: a long enough chain overflows the stack, in an attribute value
// wherever it is read and in text where the references are expanded (the
// loader's parser; the check's leaves them out, as the toolkit's loader does).  A document that declares
// more entities than the limit is refused at the first declaration past it,
// before any of them is used, by the loader and by the check alike.
TEST(XmlLoading, LongChainsOfEntitiesAreRefusedBeforeTheyAreExpanded)
{
    // A document type declaring the entities <prefix>0 (its text referring
    // to the next) to <prefix><declared - 1> (its text "end").
    const auto chain = [](size_t declared, const std::string& prefix = "e") {
        std::string xml = "<?xml version=\"1.0\"?>\n<!DOCTYPE a [\n";
        for (size_t i = 0; i + 1 < declared; ++i)
            xml += "<!ENTITY " + prefix + std::to_string(i) + " \"&e" + std::to_string(i + 1) + ";\">\n";
        return xml + "<!ENTITY " + prefix + std::to_string(declared - 1) + " \"end\">\n]>\n";
    };
    const std::string inAttribute = "<a v=\"&e0;\"/>";
    const std::string inText = "<a>&e0;</a>";
    const size_t most = pnXML_MAX_ENTITIES;
    const struct {
        const char* what;
        std::string xml;
        bool loads;
        const char* attribute;   // the root's attribute "v" where it loads
    } rows[] = {
        {"as many as the limit, in an attribute", chain(most) + inAttribute, true, "end"},
        {"as many as the limit, in text", chain(most) + inText, true, ""},
        {"one more, in an attribute", chain(most + 1) + inAttribute, false, nullptr},
        {"100,001, in an attribute", chain(100001) + inAttribute, false, nullptr},
        {"100,001, in text", chain(100001) + inText, false, nullptr},
        {"parameter entities count too", chain(most + 1, "% p") + "<a/>", false, nullptr},
    };
    const wxString refusal = wxString::Format(wxT("The XML declares more than %zu entities."), most);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        wxString error;
        EXPECT_EQ(row.loads, wxXMLParser::CheckLimits(row.xml.data(), row.xml.size(), &error));
        EXPECT_EQ(row.loads ? wxString() : refusal, error);

        wxXmlDocument doc;
        pnXmlFault fault = pnXmlFault::None;
        error.clear();
        EXPECT_EQ(row.loads, Load(doc, row.xml, &error, &fault));
        EXPECT_EQ(row.loads ? pnXmlFault::None : pnXmlFault::TooManyEntities, fault);
        EXPECT_EQ(row.loads ? wxString() : refusal, error);
        if (row.loads) {
            ASSERT_NE(nullptr, doc.GetRoot());
            EXPECT_EQ(wxString(row.attribute), doc.GetRoot()->GetAttribute(wxT("v")));
        }
    }
}

// Packages come from other programs: loading one must never pull in a local
// file or a remote DTD through an entity.
TEST(XmlLoading, ExternalEntitiesAreNotFetched)
{
    testutil::TempDir dir;
    const wxString secret = dir.File(wxT("secret.txt"));
    ASSERT_TRUE(testutil::WriteBytes(secret, "TOPSECRET"));
    const wxString dtd = dir.File(wxT("evil.dtd"));
    ASSERT_TRUE(testutil::WriteBytes(dtd, "<!ENTITY fromdtd \"DTDVALUE\">"));
    const std::string secretUrl = "file://" + std::string(secret.utf8_str());
    const std::string dtdUrl = "file://" + std::string(dtd.utf8_str());

    const std::string docs[] = {
        "<?xml version=\"1.0\"?>\n<!DOCTYPE package [<!ENTITY x SYSTEM \"" + secretUrl + "\">]>\n"
        "<package><metadata><title>A&x;B</title></metadata></package>",
        "<?xml version=\"1.0\"?>\n<!DOCTYPE package [<!ENTITY % p SYSTEM \"" + dtdUrl + "\"> %p;]>\n"
        "<package><metadata><title>A&fromdtd;B</title></metadata></package>",
        "<?xml version=\"1.0\"?>\n<!DOCTYPE package SYSTEM \"" + dtdUrl + "\">\n"
        "<package><metadata><title>A&fromdtd;B</title></metadata></package>",
    };
    for (const std::string& xml : docs) {
        wxXmlDocument doc;
        // Packages with a document type declaration still load...
        ASSERT_TRUE(Parse(doc, xml)) << xml;
        wxXmlNode* metadata = wxXMLParser::GetParamNode(doc.GetRoot(), wxT("metadata"));
        const wxString title = wxXMLParser::GetText(metadata, wxT("title"));
        // ...but what the declaration points at is never read.
        EXPECT_TRUE(title.StartsWith(wxT("A")) && title.EndsWith(wxT("B"))) << xml;
        EXPECT_EQ(wxNOT_FOUND, title.Find(wxT("TOPSECRET"))) << xml;
        EXPECT_EQ(wxNOT_FOUND, title.Find(wxT("DTDVALUE"))) << xml;
    }
}

// The whole tree as text, one node a line (its depth, kind, name, line,
// content and attributes), with the document's declaration and type.
std::string Describe(const wxXmlDocument& doc)
{
    std::string text = "version " + std::string(doc.GetVersion().utf8_str()) + ", encoding " +
                       std::string(doc.GetFileEncoding().utf8_str()) + ", doctype " +
                       std::string(doc.GetDoctype().GetFullString().utf8_str()) + "\n";
    struct Walk {
        static void Node(const wxXmlNode* node, int depth, std::string& text)
        {
            text += std::string(2 * depth, ' ') + std::to_string(node->GetType()) + " <" +
                    std::string(node->GetName().utf8_str()) + "> line " + std::to_string(node->GetLineNumber()) +
                    " [" + std::string(node->GetContent().utf8_str()) + "]";
            for (const wxXmlAttribute* attr = node->GetAttributes(); attr; attr = attr->GetNext())
                text += " " + std::string(attr->GetName().utf8_str()) + "=[" + std::string(attr->GetValue().utf8_str()) +
                        "]";
            text += "\n";
            for (const wxXmlNode* child = node->GetChildren(); child; child = child->GetNext())
                Node(child, depth + 1, text);
        }
    };
    if (doc.GetDocumentNode())
        Walk::Node(doc.GetDocumentNode(), 0, text);
    return text;
}

// Loads the bytes with our loader and with the toolkit's, and expects the
// same outcome and the same tree.
void ExpectTheToolkitsTree(const std::string& xml)
{
    wxXmlDocument ours, toolkits;
    wxMemoryInputStream in(xml.data(), xml.size());
    const bool loaded = wxXMLParser::LoadDocument(ours, in);
    wxLogNull quiet;
    wxMemoryInputStream again(xml.data(), xml.size());
    EXPECT_EQ(toolkits.Load(again), loaded);
    EXPECT_EQ(Describe(toolkits), Describe(ours));
}

// Every XML entry of the EPUB: its package, contents and pages.
std::vector<std::string> XmlEntries(const wxString& book)
{
    std::vector<std::string> entries;
    wxFileInputStream file(book);
    wxZipInputStream zip(file);
    std::unique_ptr<wxZipEntry> entry;
    while (entry.reset(zip.GetNextEntry()), entry) {
        const wxString name = entry->GetName();
        if (!name.EndsWith(wxT(".opf")) && !name.EndsWith(wxT(".ncx")) && !name.EndsWith(wxT("html")))
            continue;
        std::string bytes;
        char buffer[4096];
        while (zip.Read(buffer, sizeof buffer).LastRead() > 0)
            bytes.append(buffer, zip.LastRead());
        entries.push_back(bytes);
    }
    return entries;
}

// The loader builds, node for node, the tree the toolkit's loader builds:
// the package readers' lookups depend on its shape.
TEST(XmlLoading, TreesAreTheToolkits)
{
    const std::string rows[] = {
        kPackage,
        // White space: a text that is only white space is dropped, and so is
        // white space before a text up to its first line end or reference.
        "<a>\n  x  \n</a>",
        "<a>  <b/>\n\t<c>\r\n</c>  </a>",
        "<a>\n &amp; b</a>",
        "<a> x <b>y</b> z </a>",
        // CDATA sections, empty or white, beside texts.
        "<a>x<![CDATA[ y <z> ]]>w<![CDATA[]]><![CDATA[  ]]>\n</a>",
        // Comments and instructions, before, inside and after the root.
        "<?xml version=\"1.0\"?>\n<!-- before --><?first data here?>\n<a>t<!--in-->u<?pi?></a>\n<!--after-->",
        // A document type with entities, a reference to one in an attribute
        // (expanded by both; one in text the toolkit leaves out, see
        // ReferencesInTextGiveTheirCharacters), character references.
        "<!DOCTYPE a PUBLIC \"-//X//DTD A//EN\" \"a.dtd\" [<!ENTITY e \"EE\">]>\n"
        "<a t=\"1&e;2\" u='&lt;&#x41;'>12&#169;3</a>",
        "<!DOCTYPE html SYSTEM \"about:legacy-compat\"><html/>",
        // Declared encodings, two of them unknown to expat (one unknown to
        // the system too), and byte order marks.
        "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a n=\"caf\xE9\">\xE9t\xE9</a>",
        "<?xml version='1.0' encoding='windows-1252'?><a>\x80 \x93q\x94</a>",
        "<?xml version=\"1.0\" encoding=\"no-such\"?><a/>",
        "\xEF\xBB\xBF<a>b\xC3\xBC</a>",
        std::string("\xFF\xFE<\0a\0>\0\xE9\0<\0/\0a\0>\0", 16),
        // Line numbers across CR LF, attributes in order.
        "<a>\r\n<b z=\"1\" y=\"2\" x=\"3\"/>\r\n\r\n<c>text\r\non two lines</c></a>",
        // Not well-formed: both refuse.
        "", "<a>", "<a></b>", "<a>&undefined;</a>", "<a/><b/>",
    };
    for (const std::string& xml : rows) {
        SCOPED_TRACE(xml);
        ExpectTheToolkitsTree(xml);
    }

    // The packages, tables of contents and pages of real books: pandoc's
    // EPUB 2 and EPUB 3 and, where installed, calibre's.
    testutil::TempDir dir;
    ASSERT_TRUE(testutil::WriteBytes(dir.File(wxT("story.md")),
                                     "---\ntitle: A Story & More\nauthor: Jo Writer\nlang: en\n---\n\n"
                                     "# Chapter 1: Intro\n\nOnce upon a *time*.\n\n## Later\n\nThen.\n\n"
                                     "# Chapter 2: The End\n\nThey lived.\n"));
    const wxString pandoc = pnFindProgram(wxT("pandoc"));
    ASSERT_FALSE(pandoc.empty()) << "pandoc is one of the packages scripts/setup.sh installs";
    std::vector<wxArrayString> makers;
    for (const char* format : {"epub2", "epub3"}) {
        wxArrayString argv;
        for (const wxString& word : {pandoc, dir.File(wxT("story.md")), wxString(wxT("-t")), wxString(format),
                                     wxString(wxT("-o")), dir.File(wxString(format) + wxT(".epub"))})
            argv.Add(word);
        makers.push_back(argv);
    }
    const wxString calibre = pnFindProgram(wxT("ebook-convert"));
    if (!calibre.empty()) {
        wxArrayString argv;
        for (const wxString& word : {calibre, dir.File(wxT("story.md")), dir.File(wxT("calibre.epub"))})
            argv.Add(word);
        makers.push_back(argv);
    }
    for (const wxArrayString& argv : makers) {
        SCOPED_TRACE(argv.Last().utf8_str().data());
        wxArrayString output;
        ASSERT_EQ(0, pnRunProgram(argv, true, &output)) << wxJoin(output, '\n');
        const std::vector<std::string> entries = XmlEntries(argv.Last());
        EXPECT_GE(entries.size(), 3u);
        for (const std::string& xml : entries)
            ExpectTheToolkitsTree(xml);
    }
}

// Single-byte encodings expat does not know itself are read through the
// system's converter; a byte the encoding leaves undefined reads as the
// replacement character, so that one stray byte in a text does not refuse
// the whole document.
TEST(XmlLoading, EncodingsExpatLacksAreReadByteForByte)
{
    const struct {
        const char* what;
        std::string xml;
        const char* text;   // of the root, UTF-8
    } rows[] = {
        {"windows-1252", "<?xml version=\"1.0\" encoding=\"windows-1252\"?><a>\x80 \x93q\x94 \xE9</a>",
         "\u20AC \u201Cq\u201D \u00E9"},
        {"windows-1252's undefined bytes",
         "<?xml version=\"1.0\" encoding=\"windows-1252\"?><a>\x80\x81|\x8D\x8F\x90\x9D</a>",
         "\u20AC\uFFFD|\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"ISO-8859-15", "<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?><a>\xA4\xBD</a>", "\u20AC\u0153"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        wxXmlDocument doc;
        wxString error;
        ASSERT_TRUE(Load(doc, row.xml, &error)) << error.utf8_str().data();
        EXPECT_EQ(row.text, std::string(wxXMLParser::GetNodeContent(doc.GetRoot()).utf8_str()));
    }
}

// A long text, CDATA section, comment or attribute value takes time in
// proportion to its length: the toolkit's loader joins every piece of a text
// to what came before, and expat reads an unfinished token again with every
// piece it is handed, each growing with the square of the length.
TEST(XmlLoading, LongTextsLoadInTimeLinearInTheirLength)
{
    const std::string run = [] {
        const std::string line = "A line that goes on and on and on, one of many.\n";
        std::string text;
        while (text.size() < (8u << 20))
            text += line;
        return text;
    }();
    const struct {
        const char* what;
        std::string xml;
        wxXmlNodeType type;   // of the root's first child
    } rows[] = {
        {"a text", "<a>" + run + "</a>", wxXML_TEXT_NODE},
        {"a CDATA section", "<a><![CDATA[" + run + "]]></a>", wxXML_CDATA_SECTION_NODE},
        {"a comment", "<a><!--" + run + "--></a>", wxXML_COMMENT_NODE},
        {"an attribute value", "<a v=\"" + run + "\"><b/></a>", wxXML_ELEMENT_NODE},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        wxXmlDocument doc;
        bool loaded = false;
        const testutil::Costs costs = AgainstExpat(row.xml, [&] {
            wxMemoryInputStream in(row.xml.data(), row.xml.size());
            loaded = wxXMLParser::LoadDocument(doc, in);
        });
        ASSERT_TRUE(loaded);
        // Tens of times expat's pass at most; minutes the old way.
        EXPECT_LT(costs.Ratio(), kMostOverExpat) << costs.Text();
        const wxXmlNode* first = doc.GetRoot()->GetChildren();
        ASSERT_NE(nullptr, first);
        EXPECT_EQ(row.type, first->GetType());
        // Line ends in an attribute value read as blanks.
        const wxString value = row.type == wxXML_ELEMENT_NODE ? doc.GetRoot()->GetAttribute(wxT("v"))
                                                              : first->GetContent();
        EXPECT_EQ(run.size(), value.length());
    }
}

// Each tiny part takes a few hundred bytes of the toolkit's tree, and each
// character of text four: a document of millions of parts, or of too much
// text, is refused as soon as it passes the limit, the loader naming the
// elements that hold the most of what there is too much of.  The check
// counts only elements and attributes, their names and values (the toolkit's
// loader, which it guards, holds the rest as the document writes it), and
// stops where expat stops expanding entities for the loader.  Each row has
// the outcome of both roads, so that each count is seen at its limit and
// one past it.
TEST(XmlLoading, DocumentsOfTooManyPartsOrTooMuchTextAreRefused)
{
    const size_t parts = pnXML_MAX_PARTS;
    const size_t text = pnXML_MAX_TEXT;
    const auto repeat = [](const std::string& unit, size_t times) {
        std::string out;
        out.reserve(unit.size() * times);
        for (size_t i = 0; i < times; ++i)
            out += unit;
        return out;
    };
    const std::string tooMany = "The XML holds more than " + std::to_string(parts) + " elements, attributes and texts; ";
    const std::string tooMuch = "The XML holds more than 16.0 MB of text; ";
    const std::string checkedParts = "The XML holds more than " + std::to_string(parts) + " elements and attributes.";
    const std::string checkedText =
        "The XML's element names, attribute names and attribute values hold more than 16.0 MB.";
    const std::string expands = "The XML's entities would expand it to more than twice its size.";
    // A name of megabytes is quoted by its first characters.
    const auto quoted = [](char letter) { return "\"" + std::string(pnEXCERPT_LENGTH, letter) + "\u2026\""; };
    const std::string longName(text - 100, 'n');
    // The root and (parts - 2) / 2 elements, each with an attribute: the
    // limit exactly, in elements and attributes only.
    const std::string attributed = repeat("<e a=\"\"/>", (parts - 2) / 2);
    const std::string thousand(1000, 'e');
    const pnXmlFault none = pnXmlFault::None;
    const struct {
        const char* what;
        std::string xml;
        pnXmlFault fault;
        std::string error;   // the loader's
        pnXmlFault checkFault;
        std::string check;   // the check's
    } rows[] = {
        // The root, then elements of two parts each (themselves and a text).
        {"parts up to the limit", "<m>" + repeat("<s>x</s>", (parts - 1) / 2) + ((parts - 1) % 2 ? "<e/>" : "") + "</m>",
         none, "", none, ""},
        {"one part more", "<m>" + repeat("<s>x</s>", (parts - 1) / 2) + "<e/><e/></m>", pnXmlFault::TooManyParts,
         tooMany + "\"s\" elements hold the most of them.", none, ""},
        {"elements and attributes up to the limit", "<m a=\"\">" + attributed + "</m>", none, "", none, ""},
        {"one element more", "<m a=\"\">" + attributed + "<e/></m>", pnXmlFault::TooManyParts,
         tooMany + "\"e\" elements hold the most of them.", pnXmlFault::TooManyParts, checkedParts},
        {"one attribute more", "<m a=\"\" b=\"\">" + attributed + "</m>", pnXmlFault::TooManyParts,
         tooMany + "\"e\" elements hold the most of them.", pnXmlFault::TooManyParts, checkedParts},
        {"attributes", "<m>" + repeat("<meta a=\"1\" b=\"2\" c=\"3\"/>", parts / 4 + 1) + "</m>",
         pnXmlFault::TooManyParts, tooMany + "\"meta\" elements hold the most of them.", pnXmlFault::TooManyParts,
         checkedParts},
        {"texts between comments", "<m>" + repeat("t<!---->", parts / 2 + 1) + "</m>", pnXmlFault::TooManyParts,
         tooMany + "\"m\" elements hold the most of them.", none, ""},
        {"comments before the root", repeat("<!---->", parts + 1) + "<m/>", pnXmlFault::TooManyParts,
         tooMany + "the most of them lie outside its root element.", none, ""},
        // Text counts with the names and values (a one-letter name here).
        {"text up to the limit", "<m>" + std::string(text - 1, 'x') + "</m>", none, "", none, ""},
        {"one byte of text more", "<m>" + std::string(text, 'x') + "</m>", pnXmlFault::TooMuchText,
         tooMuch + "\"m\" elements hold the most of it.", none, ""},
        {"text in pieces", "<m><a>1</a><t>" + repeat("line\n", text / 5 + 1) + "</t></m>", pnXmlFault::TooMuchText,
         tooMuch + "\"t\" elements hold the most of it.", none, ""},
        {"attribute values", "<m>" + repeat("<a v=\"" + std::string(1000, 'v') + "\"/>", text / 1000 + 1) + "</m>",
         pnXmlFault::TooMuchText, tooMuch + "\"a\" elements hold the most of it.", pnXmlFault::TooMuchText,
         checkedText},
        {"a comment before the root", "<!--" + std::string(text, 'c') + "--><m/>", pnXmlFault::TooMuchText,
         tooMuch + "the most of it lies outside its root element.", none, ""},
        // Names count as text: the names of the root and of one element up
        // to the limit, and one byte past it; and one name just under it
        // whose element's text then passes it.
        {"names up to the limit", "<m><" + std::string(text - 1, 'e') + "/></m>", none, "", none, ""},
        {"a name of 16 MB", "<m><" + std::string(text, 'e') + "/></m>", pnXmlFault::TooMuchText,
         tooMuch + quoted('e') + " elements hold the most of it.", pnXmlFault::TooMuchText, checkedText},
        {"a long name, then text", "<m><" + longName + ">" + std::string(200, 't') + "</" + longName + "></m>",
         pnXmlFault::TooMuchText, tooMuch + quoted('n') + " elements hold the most of it.", none, ""},
        // Entities that expand an attribute value far beyond the document:
        // expat refuses them once they pass twice its size, on both roads.
        {"expanding entities",
         "<!DOCTYPE m [<!ENTITY e \"" + thousand + "\">" + std::string(9 << 20, ' ') + "]><m v=\"" +
             repeat("&e;", 20000) + "\"/>",
         pnXmlFault::TooMuchExpansion, expands, pnXmlFault::TooMuchExpansion, expands},
        // 300 MiB from a document of under 1 MB: the check once read it all
        // and passed it, as expat's own bound is a hundred times the document.
        {"an attribute expanding to 300 MiB",
         "<!DOCTYPE m [<!ENTITY e \"" + thousand + "\">]><m v=\"" + repeat("&e;", (300 << 20) / 1000) + "\"/>",
         pnXmlFault::TooMuchExpansion, expands, pnXmlFault::TooMuchExpansion, expands},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        wxXmlDocument doc;
        wxString error;
        pnXmlFault fault = pnXmlFault::NotWellFormed;
        const bool loads = row.fault == none;
        bool loaded = !loads;
        testutil::Costs costs = AgainstExpat(row.xml, [&] {
            wxMemoryInputStream in(row.xml.data(), row.xml.size());
            loaded = wxXMLParser::LoadDocument(doc, in, &error, &fault);
        });
        EXPECT_EQ(loads, loaded);
        // Tens of times expat's pass at most; the name of 16 MB took
        // several seconds.
        EXPECT_LT(costs.Ratio(), kMostOverExpat) << costs.Text();
        EXPECT_EQ(loads, doc.GetRoot() != nullptr);
        EXPECT_EQ(row.fault, fault);
        EXPECT_EQ(wxString::FromUTF8(row.error.c_str()), error);
        doc.SetDocumentNode(nullptr);

        bool checked = row.checkFault != none;
        costs = AgainstExpat(
            row.xml, [&] { checked = wxXMLParser::CheckLimits(row.xml.data(), row.xml.size(), &error, &fault); });
        EXPECT_EQ(row.checkFault == none, checked);
        EXPECT_LT(costs.Ratio(), kMostOverExpat) << costs.Text();
        EXPECT_EQ(row.checkFault, fault);
        EXPECT_EQ(row.check, std::string(error.utf8_str()));
    }
}

// All the text below the node, in document order.
std::string TextBelow(const wxXmlNode* node)
{
    std::string text;
    for (const wxXmlNode* child = node ? node->GetChildren() : nullptr; child; child = child->GetNext()) {
        if (child->GetType() == wxXML_ELEMENT_NODE)
            text += TextBelow(child);
        else if (child->GetType() == wxXML_TEXT_NODE || child->GetType() == wxXML_CDATA_SECTION_NODE)
            text += child->GetContent().utf8_str().data();
    }
    return text;
}

// References in text give their characters, as XML has it (the toolkit's
// loader drops references to the document's own entities from text): those
// the document declares, and, where the declaration was not read (XHTML's
// DTD is never fetched), HTML's characters of those names.
TEST(XmlLoading, ReferencesInTextGiveTheirCharacters)
{
    const std::string xhtml11 =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.1//EN\" "
        "\"http://www.w3.org/TR/xhtml11/DTD/xhtml11.dtd\"";
    const struct {
        const char* what;
        std::string xml;
        const char* text;   // all the text of the document, UTF-8
    } rows[] = {
        {"an entity the document declares", "<!DOCTYPE a [<!ENTITY t \"Entity\">]><a>An &t; Title</a>",
         "An Entity Title"},
        {"HTML 4's entities declared in the document",
         "<!DOCTYPE a [\n" + testutil::Html4EntityDeclarations() + "]><a>Caf&eacute; &mdash; One</a>",
         "Caf\u00E9 \u2014 One"},
        {"an entity whose text refers to another, and one holding markup",
         "<!DOCTYPE a [<!ENTITY in \"inner\"><!ENTITY out \"[&in;]\"><!ENTITY b \"<b>bold</b>\">]>"
         "<a>&out; &b;!</a>",
         "[inner] bold!"},
        {"XHTML's entities, its DTD not read",
         xhtml11 + "><html>One &mdash; Caf&eacute;&nbsp;Noir: &alpha;&rArr;&euro;&apos;</html>",
         "One \u2014 Caf\u00E9\u00A0Noir: \u03B1\u21D2\u20AC'"},
        {"a name HTML does not have stays as written", xhtml11 + "><html>A &NewLine; and &x;.</html>",
         "A &NewLine; and &x;."},
        {"the document's own declaration comes first", xhtml11 + " [<!ENTITY mdash \"--\">]><html>a&mdash;b</html>",
         "a--b"},
        {"predefined entities and character references", "<a>&amp;&lt;&#233;&#xE9;&quot;</a>",
         "&<\u00E9\u00E9\""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        wxXmlDocument doc;
        wxString error;
        ASSERT_TRUE(Load(doc, row.xml, &error)) << error.utf8_str().data();
        EXPECT_EQ(row.text, TextBelow(doc.GetDocumentNode())) << Describe(doc);
    }
    // Expanded in text, entities stay within the bounds: expat's on how far
    // they may expand a document, and the loader's on its text.
    std::string laughs = "<!DOCTYPE a [<!ENTITY l0 \"lol\">";
    for (int i = 1; i < 10; ++i) {
        laughs += "<!ENTITY l" + std::to_string(i) + " \"";
        for (int k = 0; k < 10; ++k)
            laughs += "&l" + std::to_string(i - 1) + ";";
        laughs += "\">";
    }
    // Within expat's bound (the references add less than the document
    // holds), beyond the loader's.
    const std::string big(5 << 20, 'b');
    const std::string direct(8 << 20, 'd');
    // Markup that an entity holds makes elements, which nest as the
    // document's own do.
    std::string nesting;
    for (int i = 0; i < pnXML_MAX_NESTING; ++i)
        nesting = "<a>" + nesting + "</a>";
    const struct {
        const char* what;
        std::string xml;
        pnXmlFault fault;
        const char* error;
    } refused[] = {
        {"a billion laughs", laughs + "]><a>&l9;</a>", pnXmlFault::TooMuchExpansion,
         "The XML's entities would expand it to more than twice its size."},
        {"an entity used until the text passes its limit",
         "<!DOCTYPE a [<!ENTITY b \"" + big + "\">]><a>&b;" + direct + "&b;</a>", pnXmlFault::TooMuchText,
         "The XML holds more than 16.0 MB of text; \"a\" elements hold the most of it."},
        // The reference that passes the limit is the one the reason counts.
        {"a reference to an entity not declared, named until the text passes its limit",
         "<!DOCTYPE r SYSTEM \"r.dtd\"><r><b>" + std::string(6 << 20, 'b') + "</b><a>&" +
             std::string(11 << 20, 'n') + ";</a></r>",
         pnXmlFault::TooMuchText, "The XML holds more than 16.0 MB of text; \"a\" elements hold the most of it."},
        {"an entity's elements nested past the limit", "<!DOCTYPE r [<!ENTITY n \"" + nesting + "\">]><r>&n;</r>",
         pnXmlFault::TooDeep, "The XML nests its elements more than 256 levels deep."},
    };
    for (const auto& row : refused) {
        SCOPED_TRACE(row.what);
        wxXmlDocument doc;
        wxString error;
        pnXmlFault fault = pnXmlFault::None;
        EXPECT_FALSE(Load(doc, row.xml, &error, &fault));
        EXPECT_EQ(row.fault, fault);
        EXPECT_EQ(row.error, std::string(error.utf8_str()));
    }
}

// Expat compares each attribute a document type declares (with a default
// value) with every one declared before it for its element, and gives each
// element every default: declarations and the attributes they give are
// counted on both roads, and the document is refused at once past the
// limits (320,000 declarations took half a minute, 640,000 nearly two; the
// check took 9 s over 2,000 defaults on 2,000,000 elements, and let through
// a megabyte's default given to 2,000 elements).  The defaults pass the
// limit of parts by the last element of a row, so that what an uncounted
// default would let through shows in the outcome, not only in the time.
TEST(XmlLoading, DeclaredAttributesAreCountedOnBothRoads)
{
    const auto declaring = [](size_t attributes, bool oneList, size_t elements = 1) {
        std::string xml = "<!DOCTYPE a [\n";
        if (oneList)
            xml += "<!ATTLIST a";
        for (size_t i = 0; i < attributes; ++i)
            xml += (oneList ? " x" : "<!ATTLIST a x") + std::to_string(i) + " CDATA \"\"" + (oneList ? "" : ">\n");
        xml += oneList ? ">\n]>" : "]>";
        if (elements == 1)
            return xml + "<a/>";
        xml += "<r>";
        for (size_t i = 0; i < elements; ++i)
            xml += "<a/>";
        return xml + "</r>";
    };
    const auto defaulting = [](size_t bytes, size_t elements) {
        std::string xml = "<!DOCTYPE r [\n<!ATTLIST a x CDATA \"" + std::string(bytes, 'v') + "\">\n]><r>";
        for (size_t i = 0; i < elements; ++i)
            xml += "<a/>";
        return xml + "</r>";
    };
    const std::string declared = "The XML's document type declares more than " +
                                 std::to_string(pnXML_MAX_DECLARED_ATTRIBUTES) + " attributes.";
    const std::string parts = "The XML holds more than " + std::to_string(pnXML_MAX_PARTS);
    const struct {
        const char* what;
        std::string xml;
        pnXmlFault fault;
        std::string error;   // the loader's
        std::string check;   // the check's, whose fault is the loader's
    } rows[] = {
        {"as many declarations as the limit", declaring(pnXML_MAX_DECLARED_ATTRIBUTES, false), pnXmlFault::None, "",
         ""},
        {"one more", declaring(pnXML_MAX_DECLARED_ATTRIBUTES + 1, false), pnXmlFault::TooManyDeclaredAttributes,
         declared, declared},
        {"640,000 declarations", declaring(640000, false), pnXmlFault::TooManyDeclaredAttributes, declared, declared},
        {"200,000 in one declaration", declaring(200000, true), pnXmlFault::TooManyDeclaredAttributes, declared,
         declared},
        // The root and 499 elements with their defaults are within the
        // limit, the 500th passes it.
        {"2,000 defaults on 500 elements", declaring(2000, true, 500), pnXmlFault::TooManyParts,
         parts + " elements, attributes and texts; \"a\" elements hold the most of them.",
         parts + " elements and attributes."},
        // 2 GB of values from a document of 1 MB, which the toolkit's loader
        // would build whole after the check.
        {"a default of 1 MB on 2,000 elements", defaulting(1 << 20, 2000), pnXmlFault::TooMuchText,
         "The XML holds more than 16.0 MB of text; \"a\" elements hold the most of it.",
         "The XML's element names, attribute names and attribute values hold more than 16.0 MB."},
        {"a default of 1 KB on 2,000 elements", defaulting(1 << 10, 2000), pnXmlFault::None, "", ""},
    };
    // Expat alone takes minutes over most of these, comparing declarations:
    // each road is weighed against its pass over as many as the limit
    // allows, which is all either road should let it read.
    const std::string& atTheLimit = rows[0].xml;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        wxXmlDocument doc;
        wxString error;
        pnXmlFault fault = pnXmlFault::NotWellFormed;
        bool loaded = row.fault != pnXmlFault::None;
        testutil::Costs costs = AgainstExpat(atTheLimit, [&] { loaded = Load(doc, row.xml, &error, &fault); });
        EXPECT_EQ(row.fault == pnXmlFault::None, loaded);
        EXPECT_EQ(row.fault, fault);
        EXPECT_EQ(row.error, std::string(error.utf8_str()));
        // A few times expat's pass; the quadratic comparison took minutes.
        EXPECT_LT(costs.Ratio(), kMostOverExpat) << costs.Text();
        doc.SetDocumentNode(nullptr);

        bool checked = !row.check.empty();
        costs = AgainstExpat(
            atTheLimit, [&] { checked = wxXMLParser::CheckLimits(row.xml.data(), row.xml.size(), &error, &fault); });
        EXPECT_EQ(row.check.empty(), checked);
        EXPECT_EQ(row.check.empty() ? pnXmlFault::None : row.fault, fault);
        EXPECT_EQ(row.check, std::string(error.utf8_str()));
        EXPECT_LT(costs.Ratio(), kMostOverExpat) << costs.Text();
    }
}

// Every name and value at the head of a document (its XML declaration and
// its document type declaration with everything in it) is read or refused
// at once, however long it is, by the loader and by the check alike.
// A name of an encoding, a version or a document type passes no bound and is
// refused quoting its first characters, before a converter is made for it;
// what is read counts as text where the tree keeps it.  Each name here is of
// 16 MB, the text limit.  Either road costs at most a few times expat's own
// pass over the document, which is slow over names this long (handing expat
// the document in small pieces, which it parses a long name again with,
// cost up to 145 times), and its memory grows with the document: an encoding
// name of 60 MB took 73 s and 1.45 GB, a document type name 12 s and 1 GB,
// which at 16 MB would pass the bound of memory three and two times over.
const double kMostOverExpatAtTheHead = 25.0 * testutil::kSanitizerSlowdown;

TEST(XmlLoading, DeclarationsOfMegabytesAreReadOrRefusedAtOnce)
{
    const std::string head = "<?xml version=\"1.0\"?>\n";
    const auto subset = [&head](const std::string& declarations, const std::string& root = "<a/>") {
        return head + "<!DOCTYPE a [\n" + declarations + "\n]>\n" + root;
    };
    const auto unknown = [](const char* what) {
        return "The XML declares the unknown " + std::string(what) + " \"" + std::string(pnEXCERPT_LENGTH, 'n') +
               "\u2026\".";
    };
    const std::string doctype = "The XML's document type declaration holds a name or identifier of more than " +
                                std::to_string(pnXML_MAX_DOCTYPE_PART) + " bytes, \"" +
                                std::string(pnEXCERPT_LENGTH, 'n') + "\u2026\".";
    const std::string outside =
        "The XML holds more than 16.0 MB of text; the most of it lies outside its root element.";
    const std::string inRoot = "The XML holds more than 16.0 MB of text; \"a\" elements hold the most of it.";
    const struct {
        const char* what;
        std::function<std::string(const std::string&)> xml;   // with the long name
        pnXmlFault fault;
        std::string error;   // the loader's
        std::string check;   // the check's; empty when it passes
    } rows[] = {
        {"an encoding name", [](const std::string& n) { return "<?xml version=\"1.0\" encoding=\"" + n + "\"?><a/>"; },
         pnXmlFault::TooLongDeclaration, unknown("encoding"), unknown("encoding")},
        {"a version", [](const std::string& n) { return "<?xml version=\"" + n + "\"?><a/>"; },
         pnXmlFault::TooLongDeclaration, unknown("version"), unknown("version")},
        {"a document type's name", [&head](const std::string& n) { return head + "<!DOCTYPE " + n + "><a/>"; },
         pnXmlFault::TooLongDeclaration, doctype, doctype},
        {"a document type's public identifier",
         [&head](const std::string& n) { return head + "<!DOCTYPE a PUBLIC \"" + n + "\" \"a.dtd\"><a/>"; },
         pnXmlFault::TooLongDeclaration, doctype, doctype},
        {"a document type's system identifier",
         [&head](const std::string& n) { return head + "<!DOCTYPE a SYSTEM \"" + n + "\"><a/>"; },
         pnXmlFault::TooLongDeclaration, doctype, doctype},
        {"an entity's name", [&](const std::string& n) { return subset("<!ENTITY " + n + " \"v\">"); },
         pnXmlFault::None, "", ""},
        {"an entity's value", [&](const std::string& n) { return subset("<!ENTITY e \"" + n + "\">"); },
         pnXmlFault::None, "", ""},
        {"an entity's value used in text",
         [&](const std::string& n) { return subset("<!ENTITY e \"" + n + "\">", "<a>&e;</a>"); },
         pnXmlFault::TooMuchText, inRoot, ""},
        {"a parameter entity's name and value",
         [&](const std::string& n) { return subset("<!ENTITY % " + n + " \"" + n + "\">"); }, pnXmlFault::None, "",
         ""},
        {"an external entity's identifiers",
         [&](const std::string& n) { return subset("<!ENTITY x PUBLIC \"" + n + "\" \"" + n + "\">"); },
         pnXmlFault::None, "", ""},
        {"an unparsed entity's notation",
         [&](const std::string& n) { return subset("<!ENTITY x SYSTEM \"x.png\" NDATA " + n + ">"); },
         pnXmlFault::None, "", ""},
        {"a notation's name and identifier",
         [&](const std::string& n) { return subset("<!NOTATION " + n + " SYSTEM \"" + n + "\">"); },
         pnXmlFault::None, "", ""},
        {"an attribute list's names and values",
         [&](const std::string& n) { return subset("<!ATTLIST " + n + " " + n + " (" + n + ") \"" + n + "\">"); },
         pnXmlFault::None, "", ""},
        {"an attribute's default value, given to the root",
         [&](const std::string& n) { return subset("<!ATTLIST a v CDATA \"" + n + "\">"); }, pnXmlFault::TooMuchText,
         inRoot, "The XML's element names, attribute names and attribute values hold more than 16.0 MB."},
        {"an element declaration", [&](const std::string& n) { return subset("<!ELEMENT " + n + " (" + n + ")*>"); },
         pnXmlFault::None, "", ""},
        {"a comment", [&](const std::string& n) { return subset("<!--" + n + "-->"); }, pnXmlFault::TooMuchText,
         outside, ""},
        {"a processing instruction",
         [&](const std::string& n) { return subset("<?" + n + " " + n + "?>"); }, pnXmlFault::TooMuchText, outside,
         ""},
        {"a reference in text to an entity not declared",
         [&head](const std::string& n) { return head + "<!DOCTYPE a SYSTEM \"a.dtd\"><a>&" + n + ";</a>"; },
         pnXmlFault::TooMuchText, inRoot, ""},
    };
    const unsigned long long mb = 1 << 20;
    const std::string name(16 * mb, 'n');
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        const std::string xml = row.xml(name);
        const bool loads = row.fault == pnXmlFault::None;
        wxXmlDocument doc;
        wxString error;
        pnXmlFault fault = pnXmlFault::NotWellFormed;
        // Each road with the growth of the peak it makes, against expat's
        // pass over the document made from where the road started: what the
        // road built given back, so that expat pays for fresh memory as the
        // road did.
        unsigned long long growth = 0;
        const auto againstExpat = [&](const std::function<void()>& road) {
            return testutil::BestOfTries(
                [&] {
                    testutil::Costs costs;
                    error.clear();
                    fault = pnXmlFault::NotWellFormed;
                    growth = testutil::PeakGrowth([&] { costs.work = testutil::CpuSeconds(road); });
                    doc.SetDocumentNode(nullptr);
                    testutil::PeakGrowth([&] { costs.reference = testutil::CpuSeconds([&] { ExpatPass(xml); }); });
                    return costs;
                },
                kMostOverExpatAtTheHead);
        };
        bool loaded = false;
        const testutil::Costs load = againstExpat([&] { loaded = Load(doc, xml, &error, &fault); });
        EXPECT_EQ(loads, loaded);
        EXPECT_EQ(row.fault, fault);
        EXPECT_EQ(row.error, std::string(error.utf8_str()));
        // The document's bytes, read whole by the loader, expat's copies of
        // what it keeps (its pools grow by doubling), and the conversions of
        // what the tree keeps: 3.4 times the document at most; an encoding
        // name of 60 MB took 1.45 GB.
        EXPECT_LT(growth, 4 * xml.size() + 64 * mb + testutil::kSanitizerHeld)
            << "the peak grew by " << growth / mb << " MB";
        EXPECT_LT(load.Ratio(), kMostOverExpatAtTheHead) << load.Text();

        bool checked = false;
        const testutil::Costs check =
            againstExpat([&] { checked = wxXMLParser::CheckLimits(xml.data(), xml.size(), &error, &fault); });
        EXPECT_EQ(row.check.empty(), checked);
        EXPECT_EQ(row.check.empty() ? pnXmlFault::None : row.fault, fault);
        EXPECT_EQ(row.check, std::string(error.utf8_str()));
        EXPECT_LT(check.Ratio(), kMostOverExpatAtTheHead) << check.Text();
        EXPECT_LT(growth, 3 * xml.size() + 64 * mb + testutil::kSanitizerHeld)
            << "the peak grew by " << growth / mb << " MB";
    }
}

// The names of the XML and document type declarations are read up to their
// bound, and refused one byte past it, on both roads.
TEST(XmlLoading, DeclarationNamesAreBoundedWhereTheirLimitsSay)
{
    const std::string head = "<?xml version=\"1.0\"?>\n";
    const struct {
        const char* what;
        size_t limit;
        std::function<std::string(const std::string&)> xml;
    } rows[] = {
        {"an encoding name", pnXML_MAX_DECLARED_NAME,
         [](const std::string& n) { return "<?xml version=\"1.0\" encoding=\"" + n + "\"?><a/>"; }},
        {"a version", pnXML_MAX_DECLARED_NAME, [](const std::string& n) { return "<?xml version=\"" + n + "\"?><a/>"; }},
        {"a document type's name", pnXML_MAX_DOCTYPE_PART,
         [&head](const std::string& n) { return head + "<!DOCTYPE " + n + "><" + n + "/>"; }},
        {"a document type's public identifier", pnXML_MAX_DOCTYPE_PART,
         [&head](const std::string& n) { return head + "<!DOCTYPE a PUBLIC \"" + n + "\" \"a.dtd\"><a/>"; }},
        {"a document type's system identifier", pnXML_MAX_DOCTYPE_PART,
         [&head](const std::string& n) { return head + "<!DOCTYPE a SYSTEM \"" + n + "\"><a/>"; }},
    };
    for (const auto& row : rows) {
        for (const size_t length : {row.limit, row.limit + 1}) {
            SCOPED_TRACE(std::string(row.what) + " of " + std::to_string(length) + " bytes");
            const bool past = length > row.limit;
            const std::string xml = row.xml(std::string(length, 'n'));
            wxXmlDocument doc;
            pnXmlFault fault = pnXmlFault::None;
            Load(doc, xml, nullptr, &fault);
            EXPECT_EQ(past, fault == pnXmlFault::TooLongDeclaration);
            EXPECT_EQ(past, !wxXMLParser::CheckLimits(xml.data(), xml.size()));
        }
    }
}

} // namespace
