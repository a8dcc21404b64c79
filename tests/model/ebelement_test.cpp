// Metadata elements, their instances and the package metadata lines.
#include "model/ebattributeschemes.h"
#include "model/ebbasicinfo.h"

#include <gtest/gtest.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/xml/xml.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// (name, value) pairs of one instance, "Value" included where wanted.
typedef std::vector<std::pair<wxString, wxString>> Attributes;

// The pairs become attributes in the order given, and "Value" may stand anywhere among them. A
// name given twice would keep its first position and take the later value, because setting an
// existing attribute replaces its value in place.
ebElementInstance MakeInstance(const Attributes& attributes)
{
    ebElementInstance instance;
    for (const auto& attribute : attributes)
        instance.SetAttributeValue(attribute.first, attribute.second);
    return instance;
}

// The instance that the constructor adds is removed first, so the element has exactly the
// instances listed. An empty list gives an element with none, which the tests use as a case of its
// own.
ebElement MakeElement(const wxString& xmlName, const std::vector<Attributes>& instances)
{
    ebElement element(xmlName);
    element.m_instances.Clear();
    for (const Attributes& attributes : instances)
        element.AddInstance(MakeInstance(attributes));
    return element;
}

// Builds one instance for each text, with nothing but "Value" set. Empty texts still produce an
// instance, which is what the tests on skipping empty values need. The XML name is always
// dc:subject, so callers that care about the name put their own back.
ebElement WithTexts(const std::vector<wxString>& texts)
{
    std::vector<Attributes> instances;
    for (const wxString& text : texts)
        instances.push_back({ { wxT("Value"), text } });
    return MakeElement(wxT("dc:subject"), instances);
}

// Parses package lines the way a package reader would: wrapped in a metadata
// element that declares the OPF namespaces.  Null when not well-formed.
std::unique_ptr<wxXmlDocument> ParseLines(const wxString& lines)
{
    // A document needs a single root, while the lines may be several elements or none at all. With
    // this wrapper an empty text parses too and gives a root without element children.
    const wxString xml = wxT("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n")
        wxT("<metadata xmlns:dc=\"http://purl.org/dc/elements/1.1/\" ")
        wxT("xmlns:opf=\"http://www.idpf.org/2007/opf\" ")
        wxT("xmlns:dcterms=\"http://purl.org/dc/terms/\" ")
        wxT("xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n")
        + lines + wxT("</metadata>\n");
    // The memory stream reads straight from this buffer and does not copy it, so the buffer has to
    // live until Load is done. The length is counted in bytes, which differs from the number of
    // characters for non-ASCII text.
    const wxScopedCharBuffer utf8 = xml.utf8_str();
    wxMemoryInputStream in(utf8.data(), utf8.length());
    std::unique_ptr<wxXmlDocument> doc(new wxXmlDocument);
    {
        // Parse errors are reported to the caller as a null pointer, so the toolkit's own log
        // messages are held back. The inner block ends that silence as soon as loading is over.
        wxLogNull quiet;
        if (!doc->Load(in, wxT("UTF-8")) || !doc->IsOk())
            return nullptr;
    }
    return doc;
}

const char* KindName(ebAttributeUse::Kind kind)
{
    // There is no default label, so a compiler that checks switches over enumerations can point
    // out a kind added later. Until it is named here it shows as "?", which matches none of the
    // expected texts.
    switch (kind) {
    case ebAttributeUse::kText: return "text";
    case ebAttributeUse::kWritten: return "written";
    case ebAttributeUse::kEmpty: return "empty";
    case ebAttributeUse::kDeclaration: return "declaration";
    case ebAttributeUse::kNotAllowedThere: return "there";
    case ebAttributeUse::kValueNotAllowed: return "value";
    case ebAttributeUse::kGivesWay: return "gives-way";
    case ebAttributeUse::kRepeated: return "repeated";
    case ebAttributeUse::kIdTaken: return "id-taken";
    }
    return "?";
}

// The kinds of AttributeUses of the instance at the index, "Value" left out.
std::string Kinds(const ebElement& element, size_t index)
{
    // The words follow the order of the instance's attributes and are joined by blanks. An
    // instance with id and opf:role might give "written value": the id is written and the role has
    // a value that is refused.
    std::string kinds;
    for (const ebAttributeUse& use : element.AttributeUses(index)) {
        if (use.kind != ebAttributeUse::kText)
            kinds += (kinds.empty() ? "" : " ") + std::string(KindName(use.kind));
    }
    return kinds;
}

// Text nodes are skipped, so an index into the result counts the written lines. The nodes still
// belong to the document, which must outlive the returned pointers.
std::vector<wxXmlNode*> ElementChildren(const wxXmlDocument& doc)
{
    std::vector<wxXmlNode*> nodes;
    for (wxXmlNode* node = doc.GetRoot()->GetChildren(); node; node = node->GetNext())
        if (node->GetType() == wxXML_ELEMENT_NODE)
            nodes.push_back(node);
    return nodes;
}

} // namespace

TEST(BasicInfo, NewMetadataHasSixteenEmptyNamedElements)
{
    ebBasicInfo info;
    struct Row {
        const wxChar* display;
        const wxChar* xml;
    };
    // The rows are in the order of GetElement's index, which is also the order in which a caller
    // walking the indexes writes the package lines. The URL has a display name but no XML name,
    // and that keeps it out of the package.
    const Row rows[ebBasicInfo::ElementCount] = {
        { wxT("Title"), wxT("dc:title") },         { wxT("Identifier"), wxT("dc:identifier") },
        { wxT("Language"), wxT("dc:language") },   { wxT("Author"), wxT("dc:creator") },
        { wxT("Contributors"), wxT("dc:contributor") }, { wxT("Publisher"), wxT("dc:publisher") },
        { wxT("URL"), wxT("") },                   { wxT("Subject"), wxT("dc:subject") },
        { wxT("Description"), wxT("dc:description") }, { wxT("Date"), wxT("dc:date") },
        { wxT("Rights"), wxT("dc:rights") },       { wxT("Coverage"), wxT("dc:coverage") },
        { wxT("Type"), wxT("dc:type") },           { wxT("Format"), wxT("dc:format") },
        { wxT("Source"), wxT("dc:source") },       { wxT("Relation"), wxT("dc:relation") },
    };
    for (size_t i = 0; i < ebBasicInfo::ElementCount; ++i) {
        const ebElement* element = info.GetElement(i);
        ASSERT_NE(element, nullptr);
        EXPECT_EQ(element->m_displayName, rows[i].display);
        EXPECT_EQ(element->m_xmlName, rows[i].xml);
        // Each element starts with an instance, so the tests below can use m_instances[0]
        // directly. The check is fatal because later steps index into the list.
        ASSERT_EQ(element->m_instances.GetCount(), 1u) << rows[i].display;
        // An attribute alone does not make a line: the new identifier already has its id "BookId",
        // yet it writes nothing until it has a text or a default text is passed.
        EXPECT_EQ(element->GenerateXML(wxT("  "), wxT("")), wxT("")) << rows[i].display;
        EXPECT_EQ(element->GetDefaultValue(), wxT(""));
    }
    // Sixteen elements have the indexes 0 to 15, and the first index past them gives null instead
    // of an element.
    EXPECT_EQ(info.GetElement(ebBasicInfo::ElementCount), nullptr);
    // The pointers lead to the members themselves and not to copies, so a change made through
    // GetElement is seen by the named getters and setters.
    EXPECT_EQ(info.GetElement(0), &info.m_title);
    EXPECT_EQ(info.GetElement(6), &info.m_url);
    EXPECT_EQ(info.GetElement(15), &info.m_relation);

    // The identifier is set up with an id besides its text, "Value" first and "id" second. The
    // title, by contrast, starts with "Value" alone.
    const rkProperties& id = info.m_identifier.m_instances[0].m_attributes;
    ASSERT_EQ(id.GetCount(), 2u);
    EXPECT_EQ(id.GetNth(0)->GetName(), wxT("Value"));
    EXPECT_EQ(id.GetNth(0)->m_value.GetString(), wxT(""));
    EXPECT_EQ(id.GetNth(1)->GetName(), wxT("id"));
    EXPECT_EQ(id.GetNth(1)->m_value.GetString(), wxT("BookId"));
    EXPECT_EQ(info.m_title.m_instances[0].m_attributes.GetCount(), 1u);
    EXPECT_TRUE(id.GetNth(0)->m_shown);

    // The getters share one signature, so a list of member pointers can run through them. On new
    // metadata each one must give an empty text, with no stray separator.
    for (wxString (ebBasicInfo::*getter)() const :
         { &ebBasicInfo::GetTitle, &ebBasicInfo::GetId, &ebBasicInfo::GetLanguage,
           &ebBasicInfo::GetAuthor, &ebBasicInfo::GetContributors, &ebBasicInfo::GetPublisher,
           &ebBasicInfo::GetUrl, &ebBasicInfo::GetSubject, &ebBasicInfo::GetDescription,
           &ebBasicInfo::GetDate, &ebBasicInfo::GetRights, &ebBasicInfo::GetCoverage,
           &ebBasicInfo::GetType, &ebBasicInfo::GetFormat, &ebBasicInfo::GetSource,
           &ebBasicInfo::GetRelation })
        EXPECT_EQ((info.*getter)(), wxT(""));
}

TEST(Element, CombinedValues)
{
    struct Row {
        std::vector<wxString> texts;
        const wxChar* separator;
        bool useAnd;
        const wxChar* expected;
    };
    // A separator is followed by a blank, so " or" gives "A or B", but a line feed is used as it
    // is. With useAnd the last separator becomes " and ". Empty texts are dropped before joining:
    // A, an empty text and B count as two values and give "A and B" without a comma.
    const Row rows[] = {
        { { wxT("A"), wxT("B"), wxT("C") }, wxT(" or"), false, wxT("A or B or C") },
        { { wxT("A"), wxT("B"), wxT("C") }, wxT(","), true, wxT("A, B and C") },
        { { wxT("A"), wxT("B"), wxT("C") }, wxT(","), false, wxT("A, B, C") },
        { { wxT("A"), wxT("B"), wxT("C") }, wxT("\n"), false, wxT("A\nB\nC") },
        { { wxT("A"), wxT(""), wxT("B") }, wxT(","), true, wxT("A and B") },
        { { wxT("A") }, wxT(","), true, wxT("A") },
        { { wxT(""), wxT("") }, wxT(","), true, wxT("") },
        { {}, wxT(","), true, wxT("") },
    };
    for (const Row& row : rows) {
        const ebElement element = WithTexts(row.texts);
        EXPECT_EQ(element.GetCombinedValue(row.separator, row.useAnd), row.expected);
    }
    // GetValues leaves out empty texts as well, so two of the three instances remain. This is the
    // same rule that the combined text follows.
    EXPECT_EQ(WithTexts({ wxT("A"), wxT(""), wxT("B") }).GetValues().GetCount(), 2u);
}

TEST(BasicInfo, GettersJoinTheirElementsValues)
{
    ebBasicInfo info;
    // Assigning the whole element also replaces its XML name with the dc:subject of WithTexts. The
    // name is therefore saved first and put back afterwards.
    auto fill = [](ebElement& element, const std::vector<wxString>& texts) {
        const wxString name = element.m_xmlName;
        element = WithTexts(texts);
        element.m_xmlName = name;
    };
    // Three texts are needed to tell the forms apart: with two, an element joined with commas and
    // a final "and" shows only the "and", as the publisher does with "P and Q".
    fill(info.m_title, { wxT("A"), wxT("B"), wxT("C") });
    fill(info.m_subject, { wxT("A"), wxT("B"), wxT("C") });
    fill(info.m_relation, { wxT("A"), wxT("B"), wxT("C") });
    fill(info.m_description, { wxT("one"), wxT("two") });
    fill(info.m_publisher, { wxT("P"), wxT("Q") });
    fill(info.m_contributors, { wxT("X"), wxT("Y"), wxT("Z") });
    fill(info.m_rights, { wxT("R"), wxT("S") });
    fill(info.m_coverage, { wxT("C1"), wxT("C2") });
    fill(info.m_source, { wxT("S1"), wxT("S2") });
    fill(info.m_author, { wxT(""), wxT("X") });
    fill(info.m_date, { wxT("2020"), wxT("2021") });

    EXPECT_EQ(info.GetTitle(), wxT("A or B or C"));
    EXPECT_EQ(info.GetSubject(), wxT("A, B and C"));
    EXPECT_EQ(info.GetRelation(), wxT("A, B, C"));
    EXPECT_EQ(info.GetDescription(), wxT("one\ntwo"));
    EXPECT_EQ(info.GetPublisher(), wxT("P and Q"));
    EXPECT_EQ(info.GetContributors(), wxT("X, Y and Z"));
    EXPECT_EQ(info.GetRights(), wxT("R and S"));
    EXPECT_EQ(info.GetCoverage(), wxT("C1 and C2"));
    EXPECT_EQ(info.GetSource(), wxT("S1 and S2"));
    // The first instance only, even when it is empty and a later one is not.
    EXPECT_EQ(info.GetAuthor(), wxT(""));
    // The same element seen through the combined form skips the empty first instance and gives
    // "X". GetAuthor and GetDate instead read the first instance and do not look further.
    EXPECT_EQ(info.m_author.GetCombinedValue(wxT(","), true), wxT("X"));
    EXPECT_EQ(info.GetDate(), wxT("2020"));

    // The setters write into the first instance and leave the others alone, so the author still
    // has two instances and the "X" of the second is kept.
    info.SetAuthor(wxT("Jane"));
    info.SetUrl(wxT("http://example.com"));
    info.SetId(wxT("urn:x"));
    EXPECT_EQ(info.GetAuthor(), wxT("Jane"));
    EXPECT_EQ(info.m_author.m_instances.GetCount(), 2u);
    EXPECT_EQ(info.GetUrl(), wxT("http://example.com"));
    EXPECT_EQ(info.GetId(), wxT("urn:x"));
    // Setting the identifier's text changes "Value" only. The id is a separate attribute and must
    // survive.
    EXPECT_EQ(info.m_identifier.GetAttributeValue(wxT("id")), wxT("BookId"));
}

TEST(BasicInfo, CopiesAreIndependent)
{
    ebBasicInfo source;
    source.SetTitle(wxT("Original"));
    // One copy is made by the constructor and one by assignment, since both have to copy down to
    // the individual attributes. One is then changed in its text and the other in its attribute
    // list.
    ebBasicInfo copy(source);
    ebBasicInfo assigned;
    assigned = source;
    copy.SetTitle(wxT("Changed"));
    assigned.m_title.m_instances[0].SetAttributeValue(wxT("xml:lang"), wxT("en"));
    EXPECT_EQ(source.GetTitle(), wxT("Original"));
    EXPECT_EQ(assigned.GetTitle(), wxT("Original"));
    // The xml:lang attribute was added to the assigned copy only. If the two shared one attribute
    // list, the source would have two attributes here instead of one.
    EXPECT_EQ(source.m_title.m_instances[0].m_attributes.GetCount(), 1u);
    // Comparing with a newly made copy gives a case that must be equal; the changed copy then
    // gives one that must not be.
    EXPECT_TRUE(source.m_title == ebBasicInfo(source).m_title);
    EXPECT_FALSE(source.m_title == copy.m_title);
    // Copying onto itself loses nothing.
    assigned = assigned;
    EXPECT_EQ(assigned.GetTitle(), wxT("Original"));
    // The same self-copy is repeated on the element, the instance and the attribute list. A Copy
    // that cleared its target before reading the source would lose everything here, while the
    // title and both attributes, "Value" and xml:lang, have to remain.
    assigned.m_title.Copy(assigned.m_title);
    assigned.m_title.m_instances[0].Copy(assigned.m_title.m_instances[0]);
    assigned.m_title.m_instances[0].m_attributes.Copy(assigned.m_title.m_instances[0].m_attributes);
    EXPECT_EQ(assigned.GetTitle(), wxT("Original"));
    EXPECT_EQ(assigned.m_title.m_instances[0].m_attributes.GetCount(), 2u);
}

TEST(ElementInstance, AttributesAreFoundAndSetByExactName)
{
    ebElementInstance instance;
    instance.SetAttributeValue(wxT("Value"), wxT("text"));
    wxArrayString roles;
    roles.Add(wxT("aut"));
    roles.Add(wxT("ill"));
    instance.SetAttributeValue(wxT("opf:role"), wxT("ill"), roles);
    instance.SetAttributeValue(wxT("opf:file-as"), wxT("Doe"));

    // The lookup depends on case, so "value" does not find "Value". Looser matching happens only
    // when the package name of an attribute is worked out.
    EXPECT_EQ(instance.FindAttribute(wxT("value")), nullptr);
    ASSERT_NE(instance.FindAttribute(wxT("Value")), nullptr);
    // A missing attribute gives a null variant and not an empty string, so a caller can tell an
    // absent attribute from an empty one.
    EXPECT_TRUE(instance.GetAttributeValue(wxT("missing")).IsNull());
    EXPECT_EQ(instance.GetAttributeValue(wxT("opf:role")).GetString(), wxT("ill"));

    // An empty choice list keeps the choices; a new value keeps the position.
    instance.SetAttributeValue(wxT("opf:role"), wxT("aut"));
    // The attributes were added in the order Value, opf:role, opf:file-as, so the role is at
    // position 1. Setting it again must neither move it nor add a second entry.
    const rkProperty* role = instance.m_attributes.GetNth(1);
    EXPECT_EQ(role->GetName(), wxT("opf:role"));
    EXPECT_EQ(role->m_value.GetString(), wxT("aut"));
    EXPECT_EQ(role->m_choices, roles);
    wxArrayString other;
    other.Add(wxT("edt"));
    // A list that is not empty replaces the old choices entirely; it is not merged with them.
    instance.SetAttributeValue(wxT("opf:role"), wxT("edt"), other);
    EXPECT_EQ(instance.m_attributes.GetNth(1)->m_choices, other);

    // The result points at the variant stored in the instance, named after the attribute. The
    // second call below must give the same pointer, because a second entry of that name would make
    // lookups ambiguous.
    wxVariant* created = instance.FindOrCreateAttribute(wxT("new"));
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->GetName(), wxT("new"));
    EXPECT_EQ(instance.m_attributes.GetCount(), 4u);
    EXPECT_EQ(instance.FindOrCreateAttribute(wxT("new")), created);

    // An index past the end removes nothing and still returns true, so the return value does not
    // tell whether an attribute was removed.
    EXPECT_TRUE(instance.RemoveAttribute(99));
    EXPECT_EQ(instance.m_attributes.GetCount(), 4u);
    EXPECT_TRUE(instance.RemoveAttribute(3));
    EXPECT_EQ(instance.FindAttribute(wxT("new")), nullptr);

    // Equality looks at the values in order, not at the names.
    ebElementInstance renamed;
    // At this point the instance holds the values text, edt and Doe. The other one gets the same
    // three values under different names and without choices, and still counts as equal until one
    // value differs.
    renamed.SetAttributeValue(wxT("V"), wxT("text"));
    renamed.SetAttributeValue(wxT("r"), wxT("edt"));
    renamed.SetAttributeValue(wxT("f"), wxT("Doe"));
    EXPECT_TRUE(instance == renamed);
    renamed.SetAttributeValue(wxT("f"), wxT("Roe"));
    EXPECT_FALSE(instance == renamed);
}

TEST(Element, InstancesCreatedOnDemandAndRemovedSafely)
{
    ebElement element(wxT("dc:title"));
    EXPECT_EQ(element.m_instances.GetCount(), 1u);
    element.m_instances.Clear();
    // Reading from an element without instances gives empty texts, so callers need not check for
    // an instance first.
    EXPECT_EQ(element.GetDefaultValue(), wxT(""));
    EXPECT_EQ(element.GetAttributeValue(wxT("id")), wxT(""));

    // Asking for the variant creates the missing instance, because the caller expects something it
    // can write to. The pointer leads to the stored value, as the next assignment shows.
    wxVariant* value = element.GetDefaultValueVariant();
    ASSERT_EQ(element.m_instances.GetCount(), 1u);
    ASSERT_NE(value, nullptr);
    *value = wxVariant(wxT("X"), wxT("Value"));
    // Assigning a wxVariant takes over the name as well as the value. The new variant is therefore
    // named "Value", or the lookup by name would no longer find the text.
    EXPECT_EQ(element.GetDefaultValue(), wxT("X"));

    element.m_instances.Clear();
    // Setting an attribute creates the instance on demand too, and so does setting the default
    // value further down.
    element.SetAttributeValue(wxT("id"), wxT("BookId"));
    EXPECT_EQ(element.m_instances.GetCount(), 1u);
    EXPECT_EQ(element.GetAttributeValue(wxT("id")), wxT("BookId"));

    element.m_instances.Clear();
    element.SetDefaultValue(wxT("Y"));
    EXPECT_EQ(element.GetDefaultValue(), wxT("Y"));

    element.Init();   // adds, never replaces
    EXPECT_EQ(element.m_instances.GetCount(), 2u);
    // The count tells the two calls apart: Init adds an instance to the one holding "Y" and makes
    // two, while InitializeInstances adds none when the element already has some.
    element.InitializeInstances();
    EXPECT_EQ(element.m_instances.GetCount(), 2u);

    // As with attributes, an index past the end is accepted, returns true and changes nothing.
    EXPECT_TRUE(element.RemoveInstance(5));
    EXPECT_EQ(element.m_instances.GetCount(), 2u);
    EXPECT_TRUE(element.RemoveInstance(0));
    EXPECT_EQ(element.m_instances.GetCount(), 1u);
    // The instance with "Y" was the one removed. The one left was added by Init and has no text.
    EXPECT_EQ(element.GetDefaultValue(), wxT(""));

    // The first non-empty attribute text over the instances.
    ebElement ids = MakeElement(wxT("dc:identifier"),
                                { { { wxT("Value"), wxT("a") }, { wxT("id"), wxT("") } },
                                  { { wxT("Value"), wxT("b") }, { wxT("id"), wxT("Second") } } });
    // The first identifier has an id attribute but its text is empty, so the search goes on to the
    // second instance instead of stopping at the first match by name.
    EXPECT_EQ(ids.GetAttributeValue(wxT("id")), wxT("Second"));
}

TEST(ElementXml, LinesMatchTheWrittenForm)
{
    struct Row {
        const char* what;
        ebElement element;
        const wxChar* indent;
        const wxChar* defaultText;
        wxString expected;
    };
    // In the row on characters XML cannot carry, \x01, \x0B and \x1F vanish, U+FFFE becomes U+FFFD
    // and the tab stays. Its literal is split as "a\x01" "b" because a hexadecimal escape takes
    // every hexadecimal digit that follows, so an unsplit "\x01b" would be read as one character.
    // The default text fills in for each empty instance and is escaped like any other text.
    const Row rows[] = {
        { "author with role, empty file-as left out",
          MakeElement(wxT("dc:creator"), { { { wxT("Value"), wxT("A & B") }, { wxT("opf:role"), wxT("aut") },
                                             { wxT("opf:file-as"), wxT("") } } }),
          wxT("  "), wxT(""), wxT("  <dc:creator opf:role=\"aut\">A &amp; B</dc:creator>\n") },
        { "default text for every empty instance",
          MakeElement(wxT("dc:title"), { { { wxT("Value"), wxT("") }, { wxT("xml:lang"), wxT("en") } },
                                         { { wxT("Value"), wxT("") } } }),
          wxT(""), wxT("T"), wxT("<dc:title xml:lang=\"en\">T</dc:title>\n<dc:title>T</dc:title>\n") },
        { "empty instance left out without a default",
          MakeElement(wxT("dc:subject"), { { { wxT("Value"), wxT("") } }, { { wxT("Value"), wxT("S") } } }),
          wxT("    "), wxT(""), wxT("    <dc:subject>S</dc:subject>\n") },
        { "attributes in list order, Value anywhere",
          MakeElement(wxT("dc:identifier"), { { { wxT("opf:scheme"), wxT("ISBN") }, { wxT("Value"), wxT("123") },
                                                { wxT("id"), wxT("BookId") } } }),
          wxT(""), wxT(""), wxT("<dc:identifier opf:scheme=\"ISBN\" id=\"BookId\">123</dc:identifier>\n") },
        { "no XML name: nothing",
          MakeElement(wxT(""), { { { wxT("Value"), wxT("http://example.com") } } }),
          wxT(""), wxT("d"), wxT("") },
        { "no instance: nothing", MakeElement(wxT("dc:title"), {}), wxT(""), wxT("d"), wxT("") },
        { "markup and quotes escaped in text and attribute",
          MakeElement(wxT("dc:description"), { { { wxT("Value"), wxT("<b>\"x\" & y</b>") },
                                                 { wxT("xml:lang"), wxT("a\"b<c>&d") } } }),
          wxT(""), wxT(""),
          wxT("<dc:description xml:lang=\"a&quot;b&lt;c&gt;&amp;d\">&lt;b&gt;&quot;x&quot; &amp; y&lt;/b&gt;</dc:description>\n") },
        { "escaped default text",
          MakeElement(wxT("dc:title"), { { { wxT("Value"), wxT("") } } }),
          wxT(""), wxT("Q&A"), wxT("<dc:title>Q&amp;A</dc:title>\n") },
        { "invalid attribute names left out",
          MakeElement(wxT("dc:creator"), { { { wxT("Value"), wxT("N") }, { wxT("bad name"), wxT("1") },
                                             { wxT("1st"), wxT("2") }, { wxT("a\"b"), wxT("3") },
                                             { wxT("x><y"), wxT("4") }, { wxT("opf:role"), wxT("aut") } } }),
          wxT(""), wxT(""), wxT("<dc:creator opf:role=\"aut\">N</dc:creator>\n") },
        { "characters XML cannot carry: a control character dropped, any other replaced",
          MakeElement(wxT("dc:creator"), { { { wxT("Value"), wxString(wxT("a\x01" "b\x0B" "c")) + wxUniChar(0xFFFE) + wxT("\td") },
                                             { wxT("opf:file-as"), wxString(wxT("x\x1Fy")) } } }),
          wxT(""), wxT(""), wxString(wxT("<dc:creator opf:file-as=\"xy\">abc")) + wxUniChar(0xFFFD) + wxT("\td</dc:creator>\n") },
        { "non-ASCII text kept",
          MakeElement(wxT("dc:creator"), { { { wxT("Value"), wxString::FromUTF8("J\xC3\xB6rg \xE6\x9D\xB1") } } }),
          wxT(""), wxT(""),
          wxString::FromUTF8("<dc:creator>J\xC3\xB6rg \xE6\x9D\xB1</dc:creator>\n") },
        { "an element name that is not an XML name writes nothing",
          MakeElement(wxT("dc:title><script"), { { { wxT("Value"), wxT("x") } } }),
          wxT(""), wxT(""), wxT("") },
    };
    for (const Row& row : rows) {
        const wxString lines = row.element.GenerateXML(row.indent, row.defaultText);
        EXPECT_EQ(lines, row.expected) << row.what;
        // The expected text alone could repeat a mistake of the writer, so a parser has to accept
        // the lines too. Rows that write nothing pass as well, since the wrapper is a complete
        // document without them.
        EXPECT_NE(ParseLines(lines), nullptr) << row.what << ": " << lines.utf8_str().data();
    }
}

// What a package's element may carry is what OPF 2.0 allows there, as
// epubcheck 4 checks it: a project may hold any attribute (the element
// editor takes any name, an older import kept what the book had), and
// every other one is left out of the lines and reported, so that no book
// is built that the checker refuses.
TEST(ElementXml, OnlyAttributesAPackageAllowsAreWritten)
{
    // A prefix is judged by the namespace it is bound to. Rows use these addresses to bind another
    // prefix, so "o:Role" with xmlns:o bound to the first one is written as opf:role, whatever its
    // case.
    const wxString opf = wxT("http://www.idpf.org/2007/opf");
    const wxString xsi = wxT("http://www.w3.org/2001/XMLSchema-instance");
    // The three expectations differ in what they mention. A declaration or an empty attribute
    // appears in the uses but is not reported as omitted. An empty attribute that is not allowed
    // on the element is "there" in the uses and is still not reported, as there is no value to
    // lose.
    const struct Row {
        const char* what;
        const wxChar* element;
        Attributes attributes;   // after "Value" = "V"
        const char* written;     // the attributes of the line
        const char* omitted;     // "name=value reason" each, then "; "; "taken by" names the one written
        const char* uses;        // AttributeUses' kind of each attribute after "Value"
    } rows[] = {
        { "the package's own, and XML's language", wxT("dc:creator"),
          { { wxT("opf:role"), wxT("aut") }, { wxT("opf:file-as"), wxT("V, A") }, { wxT("id"), wxT("c1") },
            { wxT("xml:lang"), wxT("en") } },
          " opf:role=\"aut\" opf:file-as=\"V, A\" id=\"c1\" xml:lang=\"en\"", "", "written written written written" },
        { "Open eBook's names in capitals, and in another case", wxT("dc:contributor"),
          { { wxT("ROLE"), wxT("edt") }, { wxT("File-As"), wxT("E") } }, " opf:role=\"edt\" opf:file-as=\"E\"", "",
          "written written" },
        { "the package's namespace under another prefix, declared on the instance", wxT("dc:creator"),
          { { wxT("xmlns:o"), opf }, { wxT("o:Role"), wxT("aut") } }, " opf:role=\"aut\"", "", "declaration written" },
        { "XML Schema's under another prefix", wxT("dc:language"),
          { { wxT("xmlns:s"), xsi }, { wxT("s:type"), wxT("dcterms:RFC3066") } },
          " xsi:type=\"dcterms:RFC3066\"", "", "declaration written" },
        { "the package's prefix bound to another namespace", wxT("dc:creator"),
          { { wxT("xmlns:opf"), wxT("urn:other") }, { wxT("opf:role"), wxT("aut") } }, "",
          "opf:role=aut there; ", "declaration there" },
        { "the package's attributes on the wrong elements", wxT("dc:creator"),
          { { wxT("opf:event"), wxT("birth") }, { wxT("opf:scheme"), wxT("x") }, { wxT("xsi:type"), wxT("t") } },
          "", "opf:event=birth there; opf:scheme=x there; xsi:type=t there; ", "there there there" },
        { "the date's", wxT("dc:date"),
          { { wxT("opf:event"), wxT("publication") }, { wxT("xsi:type"), wxT("dcterms:W3CDTF") },
            { wxT("xml:lang"), wxT("en") }, { wxT("opf:role"), wxT("aut") } },
          " opf:event=\"publication\" xsi:type=\"dcterms:W3CDTF\"", "xml:lang=en there; opf:role=aut there; ",
          "written written there there" },
        { "the identifier's", wxT("dc:identifier"),
          { { wxT("scheme"), wxT("ISBN") }, { wxT("id"), wxT("BookId") }, { wxT("opf:file-as"), wxT("x") } },
          " opf:scheme=\"ISBN\" id=\"BookId\"", "opf:file-as=x there; ", "written written there" },
        { "names of no namespace the package knows, or of its own that it does not define", wxT("dc:title"),
          { { wxT("foo"), wxT("1") }, { wxT("xmlns:x"), wxT("urn:x") }, { wxT("x:foo"), wxT("2") },
            { wxT("calibre:foo"), wxT("3") }, { wxT("dc:foo"), wxT("4") }, { wxT("opf:foo"), wxT("5") },
            { wxT("xml:space"), wxT("preserve") }, { wxT("ID"), wxT("x") } },
          "", "foo=1 there; x:foo=2 there; calibre:foo=3 there; dc:foo=4 there; opf:foo=5 there; "
              "xml:space=preserve there; ID=x there; ", "there declaration there there there there there there" },
        { "values a package refuses", wxT("dc:creator"),
          { { wxT("opf:role"), wxT("author") }, { wxT("id"), wxT("1st") } }, "",
          "opf:role=author value; id=1st value; ", "value value" },
        { "values it takes", wxT("dc:creator"),
          { { wxT("opf:role"), wxT("oth.narrator") }, { wxT("id"), wxString::FromUTF8("\xE6\x97\xA5\xE6\x9C\xAC") } },
          " opf:role=\"oth.narrator\" id=\"\xE6\x97\xA5\xE6\x9C\xAC\"", "", "written written" },
        { "empty ones left out silently", wxT("dc:creator"),
          { { wxT("opf:file-as"), wxT("") }, { wxT("role"), wxT("") }, { wxT("opf:role"), wxT("aut") } },
          " opf:role=\"aut\"", "", "empty empty written" },
        { "an empty one the package does not allow there", wxT("dc:title"), { { wxT("opf:role"), wxT("") } }, "",
          "", "there" },
        // Attributes that give one package name: the package's own spelling
        // is written wherever it stands, else the first; every other is
        // said to be left out.
        { "Open eBook's name before the package's own", wxT("dc:creator"),
          { { wxT("role"), wxT("ill") }, { wxT("opf:role"), wxT("aut") } }, " opf:role=\"aut\"",
          "role=ill taken by opf:role; ", "gives-way written" },
        { "Open eBook's name after the package's own, with the same value", wxT("dc:contributor"),
          { { wxT("opf:file-as"), wxT("F") }, { wxT("FILE-AS"), wxT("F") } }, " opf:file-as=\"F\"",
          "FILE-AS=F taken by opf:file-as; ", "written gives-way" },
        { "two spellings of Open eBook's: the first", wxT("dc:creator"),
          { { wxT("ROLE"), wxT("aut") }, { wxT("Role"), wxT("ill") } }, " opf:role=\"aut\"",
          "Role=ill taken by ROLE; ", "written repeated" },
        { "the package's namespace under two prefixes", wxT("dc:creator"),
          { { wxT("xmlns:o"), opf }, { wxT("o:role"), wxT("ill") }, { wxT("opf:role"), wxT("aut") } },
          " opf:role=\"aut\"", "o:role=ill taken by opf:role; ", "declaration gives-way written" },
        { "XML Schema's under two prefixes", wxT("dc:date"),
          { { wxT("xmlns:s"), xsi }, { wxT("s:type"), wxT("dcterms:W3CDTF") }, { wxT("xsi:type"), wxT("other") } },
          " xsi:type=\"other\"", "s:type=dcterms:W3CDTF taken by xsi:type; ", "declaration gives-way written" },
        { "the package's own with a value it refuses gives way", wxT("dc:creator"),
          { { wxT("opf:role"), wxT("author") }, { wxT("role"), wxT("aut") } }, " opf:role=\"aut\"",
          "opf:role=author value; ", "value written" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // "Value" goes first, so an index into these pairs is also the index into the uses, and
        // position 0 is the text.
        Attributes attributes = { { wxT("Value"), wxT("V") } };
        attributes.insert(attributes.end(), row.attributes.begin(), row.attributes.end());
        ebElement element = MakeElement(row.element, { attributes });
        // Omissions name the element by its display name. A name different from the XML name shows
        // which of the two was taken.
        element.m_displayName = wxT("Shown");
        // This object gathers the omissions and the ids already given across calls. A new one for
        // each row keeps an id such as "c1" from counting as taken in a later row.
        ebPackageWriting package;
        const wxString lines = element.GenerateXML(wxT(""), wxT(""), &package);
        // The written attributes are stored as UTF-8 bytes because one row has an id in Japanese
        // characters. The text is always "V", so only the attribute part varies.
        EXPECT_EQ(wxString::Format(wxT("<%s%s>V</%s>\n"), row.element, wxString::FromUTF8(row.written), row.element),
                  lines);
        wxString omitted;
        for (const ebOmittedAttribute& attribute : package.omitted) {
            EXPECT_EQ(wxT("Shown"), attribute.element);
            omitted << attribute.name << wxT("=") << attribute.value;
            // The omissions are turned into the notation of the rows. No row expects an id that is
            // taken, so that case would show up as a mismatch. For a name that is taken,
            // writtenInstead gives the winner as the instance spells it, such as "ROLE", and not
            // its package name.
            switch (attribute.reason) {
            case ebOmittedAttribute::kNotAllowedThere:
                omitted << wxT(" there; ");
                break;
            case ebOmittedAttribute::kValueNotAllowed:
                omitted << wxT(" value; ");
                break;
            case ebOmittedAttribute::kIdTaken:
                omitted << wxT(" id; ");
                break;
            case ebOmittedAttribute::kNameTaken:
                omitted << wxT(" taken by ") << attribute.writtenInstead << wxT("; ");
                break;
            }
        }
        EXPECT_EQ(wxString::FromUTF8(row.omitted), omitted);
        // The preview writes the same, reporting nothing.
        EXPECT_EQ(lines, element.GenerateXML(wxT(""), wxT("")));

        // What the element editor says of each attribute is what the line
        // holds: the written ones, in order, under their package names.
        const std::vector<ebAttributeUse> uses = element.AttributeUses(0);
        // The list has one entry for each attribute, including those that are not written. The
        // check is fatal because the loop below uses the same index for both lists.
        ASSERT_EQ(attributes.size(), uses.size());
        EXPECT_EQ(ebAttributeUse::kText, uses[0].kind);
        wxString written;
        for (size_t i = 1; i < uses.size(); ++i) {
            // The entry refers to the attribute under its own name, such as "ROLE", while
            // packageName holds the one that is written, opf:role.
            EXPECT_EQ(attributes[i].first, uses[i].attribute->GetName());
            if (uses[i].kind == ebAttributeUse::kWritten)
                written << wxT(" ") << uses[i].packageName << wxT("=\"") << uses[i].attribute->m_value.GetString()
                        << wxT("\"");
        }
        EXPECT_EQ(row.uses, Kinds(element, 0));
        // Joining the uses marked as written has to give the same attributes as the line itself,
        // in the same order. The values are joined unescaped, which works because no written value
        // in the table contains markup characters.
        EXPECT_EQ(wxString::FromUTF8(row.written), written);
    }
}

TEST(ElementXml, AnIdNamesOneElementOfThePackage)
{
    // The element editor's Add copies an item with its id: the second
    // identifier with the id is written without it, as is another element
    // that takes an id given before.
    const ebElement identifiers = MakeElement(wxT("dc:identifier"), { { { wxT("Value"), wxT("a") }, { wxT("id"), wxT("BookId") } },
                                                                    { { wxT("Value"), wxT("b") }, { wxT("id"), wxT("BookId") } } });
    // Only the repeated id is dropped. The second identifier itself is still written with its
    // text.
    const wxString twice = wxT("<dc:identifier id=\"BookId\">a</dc:identifier>\n<dc:identifier>b</dc:identifier>\n");
    // Without a package object the ids are still tracked within one call, so the second instance
    // loses its id here too.
    EXPECT_EQ(twice, identifiers.GenerateXML(wxT(""), wxT("")));
    ebPackageWriting package;
    // With the object, "BookId" is remembered beyond this call. That makes the order of the calls
    // matter: the element written first keeps the id.
    EXPECT_EQ(twice, identifiers.GenerateXML(wxT(""), wxT(""), &package));
    // A different element, written with the same object, now asks for an id that the identifier
    // has taken. It is written without the id although nothing else in the subject repeats it.
    ebElement subject = MakeElement(wxT("dc:subject"), { { { wxT("Value"), wxT("s") }, { wxT("id"), wxT("BookId") } } });
    subject.m_displayName = wxT("Subject");
    EXPECT_EQ(wxT("<dc:subject>s</dc:subject>\n"), subject.GenerateXML(wxT(""), wxT(""), &package));
    // One omission comes from the second identifier and the other from the subject, in the order
    // of the calls. The count must be right before the second entry is read below.
    ASSERT_EQ(2u, package.omitted.size());
    for (const ebOmittedAttribute& omitted : package.omitted) {
        EXPECT_EQ(ebOmittedAttribute::kIdTaken, omitted.reason);
        EXPECT_EQ(wxT("BookId"), omitted.value);
    }
    EXPECT_EQ(wxT("Subject"), package.omitted[1].element);
    // The set holds the id once, for the one element that was written with it.
    EXPECT_EQ(std::set<wxString>{wxT("BookId")}, package.ids);
    // The editor says so of the second identifier's id.
    EXPECT_EQ("written", Kinds(identifiers, 0));
    EXPECT_EQ("id-taken", Kinds(identifiers, 1));
}

// The uses of an instance's attributes do not depend on its own text; only
// instances with a text, which write a line, give their ids away.  An
// element without an XML name is not written, nor are its attributes.
TEST(ElementXml, AttributeUsesOfAnyInstance)
{
    // The first creator has no text, so it does not claim the id "a", though its own use is still
    // shown as written. The second has a text and takes the id; its role "x" is refused as a
    // value. The third then finds the id taken.
    const ebElement creators = MakeElement(
        wxT("dc:creator"), { { { wxT("Value"), wxT("") }, { wxT("id"), wxT("a") }, { wxT("opf:role"), wxT("aut") } },
                             { { wxT("Value"), wxT("B") }, { wxT("id"), wxT("a") }, { wxT("opf:role"), wxT("x") } },
                             { { wxT("Value"), wxT("C") }, { wxT("id"), wxT("a") } } });
    EXPECT_EQ("written written", Kinds(creators, 0));
    EXPECT_EQ("written value", Kinds(creators, 1));
    EXPECT_EQ("id-taken", Kinds(creators, 2));
    // An index past the last instance gives an empty list, so the editor can ask without checking
    // the range.
    EXPECT_TRUE(creators.AttributeUses(3).empty());

    // The URL has no XML name. Even id and xml:lang, which most elements may carry, are therefore
    // reported as not allowed there.
    ebBasicInfo info;
    info.m_url.SetDefaultValue(wxT("https://example.org/"));
    info.m_url.SetAttributeValue(wxT("id"), wxT("site"));
    info.m_url.SetAttributeValue(wxT("xml:lang"), wxT("en"));
    EXPECT_EQ("there there", Kinds(info.m_url, 0));
}

TEST(ElementXml, HostileTextsRoundTripThroughAnXmlParser)
{
    // The texts hold what could break out of an element or an attribute: closing tags, quotes,
    // CDATA marks and text that is escaped already. "&amp;" has to come back as these five
    // characters, so the writer must escape its ampersand again.
    const wxString texts[] = {
        wxT("plain"),
        wxT("Tom & Jerry <\"Live\"> 'quoted'"),
        wxT("</dc:title><dc:rights>injected</dc:rights><dc:title>"),
        wxT("&amp; already escaped"),
        wxT("]]> <![CDATA[ x ]]>"),
        wxT("line one\nline two"),
        wxString::FromUTF8("Caf\xC3\xA9 \xF0\x9F\x93\x96"),
    };
    for (const wxString& text : texts) {
        // The same text is used as content and as an attribute value, since the two places are
        // ended by different characters. The role after them shows that the attribute before it
        // was closed in the right place.
        ebElement element = MakeElement(wxT("dc:creator"),
                                        { { { wxT("Value"), text }, { wxT("opf:file-as"), text },
                                            { wxT("opf:role"), wxT("aut") } } });
        const wxString lines = element.GenerateXML(wxT("    "), wxT(""));
        std::unique_ptr<wxXmlDocument> doc = ParseLines(lines);
        ASSERT_NE(doc, nullptr) << lines.utf8_str().data();
        const std::vector<wxXmlNode*> nodes = ElementChildren(*doc);
        // Exactly one element must come back. Had the text with the closing title tag been written
        // unescaped, the parser would have seen other elements or refused the lines.
        ASSERT_EQ(nodes.size(), 1u) << lines.utf8_str().data();
        EXPECT_EQ(nodes[0]->GetName(), wxT("dc:creator"));
        EXPECT_EQ(nodes[0]->GetNodeContent(), text);
        // A parser reads a line feed in an attribute value as a blank.
        wxString attribute = text;
        attribute.Replace(wxT("\n"), wxT(" "));
        EXPECT_EQ(nodes[0]->GetAttribute(wxT("opf:file-as")), attribute);
        EXPECT_EQ(nodes[0]->GetAttribute(wxT("opf:role")), wxT("aut"));
    }
}

TEST(ElementXml, EveryElementOfAFilledBookParses)
{
    ebBasicInfo info;
    // The schemes have to be installed before the texts are filled in, because an install replaces
    // the instances and their texts with new ones.
    ebAttributeSchemes::AddIdentifierAttributes(info.m_identifier, false);
    ebAttributeSchemes::AddLanguageAttributes(info.m_language, false);
    ebAttributeSchemes::AddCreatorAttributes(info.m_author, false);
    ebAttributeSchemes::AddContributorAttributes(info.m_contributors, false);
    ebAttributeSchemes::AddDateAttributes(info.m_date, false);
    // The text goes into the first instance of each element and contains markup characters, so all
    // of them have to be escaped. The display name in front makes it possible to tell where a text
    // came from.
    for (size_t i = 0; i < ebBasicInfo::ElementCount; ++i) {
        ebElement* element = info.GetElement(i);
        element->SetDefaultValue(element->m_displayName + wxT(" <&> \"text\""));
    }
    // The creator scheme supplies a second instance with the role "ill". The loop filled only the
    // first, so this one needs a text of its own to be written.
    info.m_author.m_instances[1].SetAttributeValue(wxT("Value"), wxT("Illustrator & Co"));
    info.m_author.m_instances[1].SetAttributeValue(wxT("opf:file-as"), wxT("Co, Illustrator"));

    wxString lines;
    for (size_t i = 0; i < ebBasicInfo::ElementCount; ++i)
        lines += info.GetElement(i)->GenerateXML(wxT("    "), wxT(""));
    std::unique_ptr<wxXmlDocument> doc = ParseLines(lines);
    ASSERT_NE(doc, nullptr) << lines.utf8_str().data();
    const std::vector<wxXmlNode*> nodes = ElementChildren(*doc);
    // Fifteen named elements, the author twice; the URL is never written.
    ASSERT_EQ(nodes.size(), 16u);
    // The nodes follow the order of the elements: title 0, identifier 1, language 2, then the
    // author at 3 and 4 for its two instances. The contributors come after that.
    EXPECT_EQ(nodes[0]->GetName(), wxT("dc:title"));
    EXPECT_EQ(nodes[0]->GetNodeContent(), wxT("Title <&> \"text\""));
    EXPECT_EQ(nodes[1]->GetAttribute(wxT("opf:scheme")), wxT("URI"));
    EXPECT_EQ(nodes[1]->GetAttribute(wxT("id")), wxT("BookId"));
    EXPECT_EQ(nodes[2]->GetAttribute(wxT("xsi:type")), wxT("dcterms:RFC3066"));
    EXPECT_EQ(nodes[3]->GetAttribute(wxT("opf:role")), wxT("aut"));
    // The author's first instance has an empty opf:file-as from the scheme, which is left out. The
    // second was given a value and keeps the attribute.
    EXPECT_FALSE(nodes[3]->HasAttribute(wxT("opf:file-as")));
    EXPECT_EQ(nodes[4]->GetAttribute(wxT("opf:role")), wxT("ill"));
    EXPECT_EQ(nodes[4]->GetAttribute(wxT("opf:file-as")), wxT("Co, Illustrator"));
    EXPECT_EQ(nodes[4]->GetNodeContent(), wxT("Illustrator & Co"));
    // The URL was filled like the others, so its text would be found here if the element had been
    // written under some other name.
    for (const wxXmlNode* node : nodes)
        EXPECT_NE(node->GetNodeContent(), wxT("URL <&> \"text\""));
}
