// Names of XML trees read without namespace processing, matched as XML
// namespaces say.
#include "foundation/pnxmlnames.h"

#include "foundation/wxxmlparser.h"
#include "testutil.h"

#include <gtest/gtest.h>
#include <wx/mstream.h>
#include <wx/xml/xml.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// These strings are built at run time in the order they are defined, so kOpf and kDc have to stand
// above the two vocabularies that copy them.
const wxString kOpf = wxT("http://www.idpf.org/2007/opf");
const wxString kDc = wxT("http://purl.org/dc/elements/1.1/");
// A vocabulary lists each namespace URI that counts as the same one: the manifest row, bound to
// the older package URI, matches through this list just as the root does through kOpf.
const pnXmlNamespaces kPackage = {kOpf, wxT("http://openebook.org/namespaces/oeb-package/1.0/")};
const pnXmlNamespaces kDublinCore = {kDc, wxT("http://purl.org/dc/elements/1.0/")};

bool Load(wxXmlDocument& doc, const std::string& xml)
{
    // The stream reads the string's own buffer in place, so xml has to stay alive and unchanged
    // until the load returns.
    wxMemoryInputStream in(xml.data(), xml.size());
    return wxXMLParser::LoadDocument(doc, in);
}

// Every element of the tree in document order.
void Elements(const wxXmlNode* node, std::vector<const wxXmlNode*>& list)
{
    // The loop walks the siblings and the recursion goes one level down, so a parent lands in the
    // list before its children, and a null child pointer ends a branch. The recursion is as deep
    // as the tree.
    for (; node; node = node->GetNext()) {
        if (node->GetType() != wxXML_ELEMENT_NODE)
            continue;
        list.push_back(node);
        Elements(node->GetChildren(), list);
    }
}

} // namespace

TEST(XmlNames, ElementsAndAttributesResolveTheirPrefixesInScope)
{
    // Each element's id attribute names the row that describes it.
    const std::string xml =
        "<opf:package xmlns:opf=\"http://www.idpf.org/2007/opf\" id=\"package\">"
        "<opf:metadata xmlns:d=\"http://purl.org/dc/elements/1.1/\" xmlns:o=\"http://www.idpf.org/2007/opf\" "
        "id=\"metadata\">"
        "<d:title id=\"title under another prefix\" o:role=\"aut\" opf:file-as=\"x\" role=\"r\"/>"
        "<dc:creator id=\"undeclared prefix\" opf:role=\"aut\" zz:file-as=\"y\"/>"
        "<d:creator xmlns:d=\"http://example.org/other\" id=\"prefix bound elsewhere inside\"/>"
        "<d:subject id=\"prefix bound again after the element\"/>"
        "<meta id=\"no prefix, no default namespace\"/>"
        "</opf:metadata>"
        "<manifest xmlns=\"http://openebook.org/namespaces/oeb-package/1.0/\" id=\"older package namespace\">"
        "<item id=\"default namespace\" href=\"a\"/>"
        "<item xmlns=\"\" id=\"default namespace taken back\"/>"
        "<dc:title xmlns:dc=\"http://purl.org/dc/elements/1.0/\" id=\"older Dublin Core\" xml:lang=\"en\"/>"
        "</manifest>"
        "<spine xmlns=\"http://example.org/other\" id=\"default namespace elsewhere\"/>"
        "</opf:package>";
    wxXmlDocument doc;
    ASSERT_TRUE(Load(doc, xml));
    const pnXmlNames names(doc.GetRoot());
    // The rows stand in document order, because row i is compared with element i of the list; an
    // element added to the XML needs its row at the same place.
    const struct {
        const char* id;
        const char* ns;   // null: stands as written
        const char* is;   // what it matches, with its vocabulary
        bool dublinCore;
    } rows[] = {
        {"package", "http://www.idpf.org/2007/opf", "package", false},
        {"metadata", "http://www.idpf.org/2007/opf", "metadata", false},
        {"title under another prefix", "http://purl.org/dc/elements/1.1/", "dc:title", true},
        {"undeclared prefix", nullptr, "dc:creator", true},
        {"prefix bound elsewhere inside", "http://example.org/other", nullptr, false},
        {"prefix bound again after the element", "http://purl.org/dc/elements/1.1/", "dc:subject", true},
        {"no prefix, no default namespace", nullptr, "meta", false},
        {"older package namespace", "http://openebook.org/namespaces/oeb-package/1.0/", "manifest", false},
        {"default namespace", "http://openebook.org/namespaces/oeb-package/1.0/", "item", false},
        {"default namespace taken back", nullptr, "item", false},
        {"older Dublin Core", "http://purl.org/dc/elements/1.0/", "dc:title", true},
        {"default namespace elsewhere", "http://example.org/other", nullptr, false},
    };
    std::vector<const wxXmlNode*> elements;
    Elements(doc.GetRoot(), elements);
    // A fatal check, since the loop indexes rows by element and the checks after it use fixed
    // positions up to elements[10].
    ASSERT_EQ(sizeof rows / sizeof rows[0], elements.size());
    for (size_t i = 0; i < elements.size(); ++i) {
        const auto& row = rows[i];
        const wxXmlNode* element = elements[i];
        SCOPED_TRACE(row.id);
        // Stops at the first row that has slipped out of step, which would otherwise make each
        // later comparison misleading.
        ASSERT_EQ(wxString(row.id), element->GetAttribute(wxT("id")));
        const wxString* ns = names.NamespaceOf(element);
        EXPECT_EQ(row.ns != nullptr, ns != nullptr);
        // The check above does not end the test, so both pointers are tested before either is
        // dereferenced.
        if (ns && row.ns) {
            EXPECT_EQ(wxString(row.ns), *ns);
        }
        const pnXmlNamespaces& vocabulary = row.dublinCore ? kDublinCore : kPackage;
        if (row.is) {
            EXPECT_TRUE(names.Is(element, vocabulary, row.is));
        }
        // Another local name, or the other vocabulary, never matches.
        EXPECT_FALSE(names.Is(element, vocabulary, wxT("dc:other")));
        EXPECT_FALSE(names.Is(element, vocabulary, wxT("other")));
        // Unresolved elements are left out because their names are compared as written, whatever
        // the vocabulary: zz:file-as below matches kPackage under its own full name. A resolved
        // d:title must not match kPackage even when asked for as "d:title".
        if (row.ns) {
            EXPECT_FALSE(names.Is(element, row.dublinCore ? kPackage : kDublinCore, element->GetName()));
        }
    }

    // Children are found by the same matching.
    EXPECT_EQ(std::vector<wxXmlNode*>{const_cast<wxXmlNode*>(elements[3])},
              names.Children(elements[1], kDublinCore, wxT("dc:creator")));
    EXPECT_EQ(elements[8], names.FirstChild(elements[7], kPackage, wxT("item")));
    // Both items count: the first through the manifest's default namespace, the second, with
    // xmlns="", because its bare name stands as written.
    EXPECT_EQ(2u, names.Children(elements[7], kPackage, wxT("item")).size());
    // The spine is the manifest's sibling, and only direct children are searched here.
    EXPECT_EQ(nullptr, names.FirstChild(elements[7], kPackage, wxT("spine")));

    // Attributes take no default namespace; their prefixes resolve as the
    // element's do, the predeclared "xml" included.
    const wxXmlNode* title = elements[2];
    const wxXmlAttribute* attr = title->GetAttributes();
    ASSERT_EQ(wxString("id"), attr->GetName());
    EXPECT_EQ(nullptr, names.NamespaceOf(attr));
    attr = attr->GetNext();
    ASSERT_EQ(wxString("o:role"), attr->GetName());
    EXPECT_TRUE(names.IsIn(attr, kPackage));
    // The prefixes differ, yet it matches: "o" is bound to the package URI on the metadata
    // element, and the local name is "role" on both sides.
    EXPECT_TRUE(names.Is(attr, kPackage, wxT("opf:role")));
    EXPECT_EQ(wxString("role"), pnXmlNames::LocalName(attr->GetName()));
    attr = attr->GetNext();
    ASSERT_EQ(wxString("opf:file-as"), attr->GetName());
    EXPECT_TRUE(names.IsIn(attr, kPackage));
    attr = attr->GetNext();
    ASSERT_EQ(wxString("role"), attr->GetName());
    EXPECT_FALSE(names.IsIn(attr, kPackage));
    // Without a prefix the attribute has no namespace, so it answers to plain "role" and not to
    // "opf:role".
    EXPECT_FALSE(names.Is(attr, kPackage, wxT("opf:role")));
    EXPECT_TRUE(names.Is(attr, kPackage, wxT("role")));

    // What is undeclared here is the element's own prefix, "dc"; the first attribute, id, is
    // stepped over.
    const wxXmlAttribute* undeclared = elements[3]->GetAttributes()->GetNext();
    ASSERT_EQ(wxString("opf:role"), undeclared->GetName());
    // "opf" is declared on the root: this one is in the package namespace.
    EXPECT_TRUE(names.IsIn(undeclared, kPackage));
    const wxXmlAttribute* unknown = undeclared->GetNext();
    ASSERT_EQ(wxString("zz:file-as"), unknown->GetName());
    EXPECT_EQ(nullptr, names.NamespaceOf(unknown));
    EXPECT_TRUE(names.Is(unknown, kPackage, wxT("zz:file-as")));
    EXPECT_FALSE(names.Is(unknown, kPackage, wxT("opf:file-as")));

    // The parser keeps namespace declarations in the attribute list, so the order is xmlns:dc, id,
    // xml:lang, and two steps reach the last.
    const wxXmlAttribute* lang = elements[10]->GetAttributes()->GetNext()->GetNext();
    ASSERT_EQ(wxString("xml:lang"), lang->GetName());
    ASSERT_NE(nullptr, names.NamespaceOf(lang));
    EXPECT_EQ(wxString("http://www.w3.org/XML/1998/namespace"), *names.NamespaceOf(lang));

    // Nothing to resolve: nothing is bound.
    const pnXmlNames none(nullptr);
    EXPECT_EQ(nullptr, none.NamespaceOf(doc.GetRoot()));
    EXPECT_TRUE(none.Is(doc.GetRoot(), kPackage, wxT("opf:package")));
}

TEST(XmlNames, ResolvingTakesTimeLinearInTheDocument)
{
    // Elements nested 250 deep, each declaring 1,500 prefixes, around
    // 200,000 elements whose prefix the outermost declares: looking through
    // the ancestors' declarations for each element would take 10^11 steps.
    std::string xml;
    // This makes 250 x 1,500 = 375,000 declarations; times 200,000 elements that is 7.5 x 10^10,
    // the 10^11 steps named above.
    for (int depth = 0; depth < 250; ++depth) {
        // Only the outermost element binds p0, so a search outwards from the innermost level would
        // pass every other declaration first.
        xml += depth == 0 ? "<e xmlns:p0=\"urn:outer\"" : "<e";
        // Depth and index make each prefix unique, from q0_0 to q249_1499; a repeated attribute
        // within one element would not be well-formed.
        for (int i = 0; i < 1500; ++i)
            xml += " xmlns:q" + std::to_string(depth) + "_" + std::to_string(i) + "=\"urn:x\"";
        xml += ">";
    }
    for (int i = 0; i < 200000; ++i)
        xml += "<p0:x/>";
    for (int depth = 0; depth < 250; ++depth)
        xml += "</e>";
    // Resolving costs less than loading the document; the walk through the
    // ancestors took minutes, thousands of times as much.
    wxXmlDocument doc;
    // These two live outside the lambda because the checks below use what the last try left in
    // them.
    bool loaded = false;
    std::unique_ptr<pnXmlNames> resolved;
    // A bound on resolving relative to loading, not a number of seconds, so a slower machine slows
    // both sides.
    const double most = 5.0;
    const testutil::Costs costs = testutil::BestOfTries(
        [&] {
            // The names of an earlier try came from the tree that Load is about to replace.
            // Dropping them here also keeps their destruction out of both timings.
            resolved.reset();
            testutil::Costs tried;
            tried.reference = testutil::CpuSeconds([&] { loaded = Load(doc, xml); });
            if (loaded)
                tried.work = testutil::CpuSeconds([&] { resolved = std::make_unique<pnXmlNames>(doc.GetRoot()); });
            return tried;
        },
        most);
    // Has to come before the dereference below: after a failed load, resolved is still null.
    ASSERT_TRUE(loaded);
    EXPECT_LT(costs.Ratio(), most) << costs.Text();
    const pnXmlNames& names = *resolved;
    const wxXmlNode* inner = doc.GetRoot();
    // Goes down the first children and stops at the innermost "e", whose first child is a p0:x.
    while (inner->GetChildren() && inner->GetChildren()->GetName() == wxT("e"))
        inner = inner->GetChildren();
    const wxXmlNode* x = inner->GetChildren();
    ASSERT_NE(nullptr, x);
    ASSERT_NE(nullptr, names.NamespaceOf(x));
    EXPECT_EQ(wxString("urn:outer"), *names.NamespaceOf(x));
    // The prefix asked for need not be the one written: p0 resolves to a URI in the given
    // vocabulary, so only the local name "x" has to agree.
    EXPECT_TRUE(names.Is(x, pnXmlNamespaces{wxT("urn:outer")}, wxT("q:x")));
}
