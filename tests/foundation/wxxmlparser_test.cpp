#include "foundation/wxxmlparser.h"

#include "testutil.h"

#include <gtest/gtest.h>
#include <wx/mstream.h>
#include <wx/xml/xml.h>

namespace {

// Parses an XML text with the toolkit's document loader, as package readers do.
bool Parse(wxXmlDocument& doc, const std::string& xml)
{
    wxMemoryInputStream in(xml.data(), xml.size());
    return doc.Load(in);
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

// Elements nested depth deep inside a package element.
std::string Nested(int depth)
{
    std::string xml = "<?xml version=\"1.0\"?>\n<package>";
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
        EXPECT_EQ(row.loads, wxXMLParser::CheckNesting(xml.data(), xml.size()));
        wxXmlDocument doc;
        wxMemoryInputStream in(xml.data(), xml.size());
        wxString error;
        EXPECT_EQ(row.loads, wxXMLParser::LoadDocument(doc, in, wxT("UTF-8"), &error));
        EXPECT_EQ(row.loads, doc.GetRoot() != nullptr);
        EXPECT_EQ(row.loads ? wxString()
                            : wxString::Format(wxT("The XML nests its elements more than %d levels deep."),
                                               pnXML_MAX_NESTING),
                  error);
    }
    // Only nesting is judged by the check; the loader reports the rest.
    const std::string broken = "<package><a></package>";
    EXPECT_TRUE(wxXMLParser::CheckNesting(broken.data(), broken.size()));
    wxXmlDocument doc;
    wxMemoryInputStream in(broken.data(), broken.size());
    wxString error;
    EXPECT_FALSE(wxXMLParser::LoadDocument(doc, in, wxT("UTF-8"), &error));
    EXPECT_EQ(wxT("The XML is not well-formed."), error);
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

} // namespace
