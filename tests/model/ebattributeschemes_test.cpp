// The OPF attribute sets installed on, or refreshed in, metadata elements.
#include "model/ebattributeschemes.h"
#include "model/ebelement.h"

#include <gtest/gtest.h>
#include <wx/intl.h>

#include <set>
#include <vector>

namespace {

// One attribute as "name=value[choice|choice]".
wxString Describe(const rkProperty& attribute)
{
    wxString text = attribute.GetName() + wxT("=") + attribute.m_value.MakeString();
    // The brackets appear only when choices exist, so a row can tell "opf:file-as=" without a list
    // from "opf:role=edt[...]" with one. The last argument 0 turns off wxJoin's escaping, which
    // would otherwise put a backslash before special characters.
    if (!attribute.m_choices.IsEmpty())
        text += wxT("[") + wxJoin(attribute.m_choices, '|', 0) + wxT("]");
    return text;
}

// Every instance's attributes, instances separated by " / ".  The language
// list is shown as "<languages>" so the rows stay readable.
wxString Describe(const ebElement& element)
{
    // An element without instances and one whose only instance has no attributes both give an
    // empty text. Tests that care about the difference check GetCount as well.
    wxString text;
    for (size_t i = 0; i < element.m_instances.GetCount(); ++i) {
        if (i)
            text += wxT(" / ");
        const rkProperties& attributes = element.m_instances[i].m_attributes;
        for (size_t a = 0; a < attributes.GetCount(); ++a) {
            const rkProperty& attribute = *attributes.GetNth(static_cast<int>(a));
            if (a)
                text += wxT(" ");
            // The longest fixed list in the rows below has four choices, so a limit of ten catches
            // only the language tags. The value is still written in front, which lets the refresh
            // row check "Value=en[<languages>]".
            if (attribute.m_choices.GetCount() > 10) {
                text += attribute.GetName() + wxT("=") + attribute.m_value.MakeString() + wxT("[<languages>]");
            } else {
                text += Describe(attribute);
            }
        }
    }
    return text;
}

// All the schemes share this signature, so the tables can hold them as plain function pointers.
// The flag false installs the attributes, true refreshes the choices of those already there.
typedef void (*Scheme)(ebElement&, bool);

// Three instances with texts and some attributes, no choices.
ebElement Busy()
{
    ebElement element(wxT("dc:x"));
    element.SetDefaultValue(wxT("one"));
    element.m_instances[0].SetAttributeValue(wxT("opf:role"), wxT("trl"));
    // The added instances are independent copies: changing the value of instance 1 afterwards
    // leaves "one" in instances 0 and 2. The publisher row below relies on this pattern of one,
    // two, one.
    element.AddInstance(element.m_instances[0]);
    element.AddInstance(element.m_instances[0]);
    element.m_instances[1].SetAttributeValue(wxT("Value"), wxT("two"));
    return element;
}

} // namespace

// Installing replaces whatever instances there were: the three of Busy become one, or two for the
// creator, and the texts and the "trl" role are gone. The publisher scheme is the exception and
// leaves the element as it was.
TEST(AttributeSchemes, InstallGivesFreshInstances)
{
    struct Row {
        const char* name;
        Scheme scheme;
        const wxChar* expected;
    };
    // The expected texts also fix the attribute order, with "Value" first, since Describe follows
    // the list by position.
    const Row rows[] = {
        { "language", &ebAttributeSchemes::AddLanguageAttributes,
          wxT("Value=[<languages>] xsi:type=dcterms:RFC3066[dcterms:RFC3066]") },
        { "date", &ebAttributeSchemes::AddDateAttributes,
          wxT("Value= xsi:type=dcterms:W3CDTF[dcterms:W3CDTF]") },
        { "identifier", &ebAttributeSchemes::AddIdentifierAttributes,
          wxT("Value= opf:scheme=URI[ISBN|URN|URI] id=BookId") },
        { "contributor", &ebAttributeSchemes::AddContributorAttributes,
          wxT("Value= opf:role=edt[edt|mdc|trc|bkp] opf:file-as=") },
        { "creator", &ebAttributeSchemes::AddCreatorAttributes,
          wxT("Value= opf:role=aut[aut|ill] opf:file-as= / Value= opf:role=ill[aut|ill] opf:file-as=") },
        { "publisher", &ebAttributeSchemes::AddPublisherAttributes,
          wxT("Value=one opf:role=trl / Value=two opf:role=trl / Value=one opf:role=trl") },
    };
    for (const Row& row : rows) {
        // Each row starts from a new Busy element, because the scheme changes the one it is given.
        ebElement element = Busy();
        row.scheme(element, false);
        EXPECT_EQ(Describe(element), row.expected) << row.name;
        EXPECT_EQ(element.m_xmlName, wxT("dc:x")) << row.name;
    }
}

TEST(AttributeSchemes, OldTextLandsInTheFirstFreshInstance)
{
    ebElement author = Busy();
    // The install must come before the text is set, as it drops the old instances. The text then
    // goes to the first new instance, the "aut" one, and the "ill" one stays empty.
    ebAttributeSchemes::AddCreatorAttributes(author, false);
    author.SetDefaultValue(wxT("Jane Doe"));
    ASSERT_EQ(author.m_instances.GetCount(), 2u);
    EXPECT_EQ(author.m_instances[0].GetAttributeValue(wxT("Value")).GetString(), wxT("Jane Doe"));
    EXPECT_EQ(author.m_instances[1].GetAttributeValue(wxT("Value")).GetString(), wxT(""));
    // The element name decides which attributes are written, and dc:creator is one that may carry
    // opf:role. The second instance has no text and the default text is empty, so it adds no line;
    // the empty opf:file-as is left out too.
    author.m_xmlName = wxT("dc:creator");
    EXPECT_EQ(author.GenerateXML(wxT(""), wxT("")), wxT("<dc:creator opf:role=\"aut\">Jane Doe</dc:creator>\n"));
}

// A refresh keeps the number of instances, the attribute order and the values, even a value such
// as "trl" that is not among the choices. Attributes that are missing are not added.
TEST(AttributeSchemes, RefreshOnlyReattachesChoices)
{
    struct Row {
        const char* name;
        Scheme scheme;
        std::vector<std::pair<const wxChar*, const wxChar*>> attributes;  // of each instance
        const wxChar* expected;
    };
    // The contributor row with opf:role in front of "Value" shows that attributes are found by
    // name and not by position. The "OPF:role" row shows that the name must match in case.
    const Row rows[] = {
        { "identifier keeps ISBN", &ebAttributeSchemes::AddIdentifierAttributes,
          { { wxT("Value"), wxT("978") }, { wxT("opf:scheme"), wxT("ISBN") }, { wxT("id"), wxT("BookId") } },
          wxT("Value=978 opf:scheme=ISBN[ISBN|URN|URI] id=BookId / Value=978 opf:scheme=ISBN[ISBN|URN|URI] id=BookId") },
        { "date without xsi:type unchanged", &ebAttributeSchemes::AddDateAttributes,
          { { wxT("Value"), wxT("2020") } },
          wxT("Value=2020 / Value=2020") },
        { "date", &ebAttributeSchemes::AddDateAttributes,
          { { wxT("Value"), wxT("2020") }, { wxT("xsi:type"), wxT("custom") } },
          wxT("Value=2020 xsi:type=custom[dcterms:W3CDTF] / Value=2020 xsi:type=custom[dcterms:W3CDTF]") },
        { "creator", &ebAttributeSchemes::AddCreatorAttributes,
          { { wxT("Value"), wxT("X") }, { wxT("opf:role"), wxT("trl") } },
          wxT("Value=X opf:role=trl[aut|ill] / Value=X opf:role=trl[aut|ill]") },
        { "contributor", &ebAttributeSchemes::AddContributorAttributes,
          { { wxT("opf:role"), wxT("bkp") }, { wxT("Value"), wxT("Y") } },
          wxT("opf:role=bkp[edt|mdc|trc|bkp] Value=Y / opf:role=bkp[edt|mdc|trc|bkp] Value=Y") },
        { "contributor's case-different name untouched", &ebAttributeSchemes::AddContributorAttributes,
          { { wxT("Value"), wxT("Y") }, { wxT("OPF:role"), wxT("edt") } },
          wxT("Value=Y OPF:role=edt / Value=Y OPF:role=edt") },
        { "language", &ebAttributeSchemes::AddLanguageAttributes,
          { { wxT("Value"), wxT("en") }, { wxT("xsi:type"), wxT("dcterms:RFC3066") } },
          wxT("Value=en[<languages>] xsi:type=dcterms:RFC3066[dcterms:RFC3066] / Value=en[<languages>] xsi:type=dcterms:RFC3066[dcterms:RFC3066]") },
        { "publisher", &ebAttributeSchemes::AddPublisherAttributes,
          { { wxT("Value"), wxT("P") }, { wxT("opf:role"), wxT("aut") } },
          wxT("Value=P opf:role=aut / Value=P opf:role=aut") },
    };
    for (const Row& row : rows) {
        ebElement element(wxT("dc:x"));
        // The constructor supplies one instance of its own. Without this call it would stand in
        // front of the two of the row and show up in the description.
        element.m_instances.Clear();
        ebElementInstance instance;
        for (const auto& attribute : row.attributes)
            instance.SetAttributeValue(attribute.first, attribute.second);
        element.AddInstance(instance);
        element.AddInstance(instance);
        row.scheme(element, true);
        EXPECT_EQ(Describe(element), row.expected) << row.name;
    }

    // An element without instances stays without them on a refresh, where an install would create
    // two for the creator.
    ebElement empty(wxT("dc:x"));
    empty.m_instances.Clear();
    ebAttributeSchemes::AddCreatorAttributes(empty, true);
    EXPECT_EQ(empty.m_instances.GetCount(), 0u);
}

TEST(AttributeSchemes, LanguageListFollowsTheToolkitDatabase)
{
    ebElement language(wxT("dc:language"));
    ebAttributeSchemes::AddLanguageAttributes(language, false);
    // The install puts "Value" first, so position 0 holds the language list. This is a reference
    // into the element, which therefore has to stay alive and unchanged while the tags are used.
    const wxArrayString& tags = language.m_instances[0].m_attributes.GetNth(0)->m_choices;
    ASSERT_GT(tags.GetCount(), 200u);

    // The toolkit's names join language and region with an underscore, as in en_GB, while the tags
    // need a hyphen. The set's insert reports false for a tag it already holds, which exposes
    // duplicates.
    std::set<wxString> seen;
    for (const wxString& tag : tags) {
        EXPECT_FALSE(tag.empty());
        EXPECT_EQ(tag.find('_'), wxString::npos) << tag;
        EXPECT_TRUE(seen.insert(tag).second) << "twice: " << tag;
    }
    // The toolkit's first and last languages, and some in between.
    const wxLanguageInfo* first = wxLocale::GetLanguageInfo(wxLANGUAGE_ABKHAZIAN);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(tags[0], first->CanonicalName);
    // These checks also give the order comparisons below their meaning: Index returns wxNOT_FOUND,
    // which is -1, so a missing en-GB would still count as standing before fr-FR.
    for (const wxChar* tag : { wxT("en-GB"), wxT("en-US"), wxT("fr-FR"), wxT("de"), wxT("zu") })
        EXPECT_NE(tags.Index(tag), wxNOT_FOUND) << tag;
    // Database order: English (Britain) before French before Zulu.
    EXPECT_LT(tags.Index(wxT("en-GB")), tags.Index(wxT("fr-FR")));
    EXPECT_LT(tags.Index(wxT("fr-FR")), tags.Index(wxT("zu")));

    // The refresh form builds the same list.
    ebElement refreshed(wxT("dc:language"));
    // The refresh works here on the instance the constructor made, whose first attribute receives
    // the choices.
    ebAttributeSchemes::AddLanguageAttributes(refreshed, true);
    EXPECT_EQ(refreshed.m_instances[0].m_attributes.GetNth(0)->m_choices, tags);
}

// The names the element editor offers as allowed are the ones the package
// writer writes, element by element.
TEST(AttributeSchemes, AllowedNamesAreTheOnesThePackageWrites)
{
    struct Row {
        const wxChar* element;
        const wxChar* allowed;   // joined with " "
    };
    // The names are compared in the order they are returned. The last row stands for an element
    // the schemes do not know, which may carry only an id.
    const Row rows[] = {
        { wxT("dc:title"), wxT("id xml:lang") },
        { wxT("dc:creator"), wxT("id opf:role opf:file-as xml:lang") },
        { wxT("dc:contributor"), wxT("id opf:role opf:file-as xml:lang") },
        { wxT("dc:publisher"), wxT("id xml:lang") },
        { wxT("dc:subject"), wxT("id xml:lang") },
        { wxT("dc:description"), wxT("id xml:lang") },
        { wxT("dc:date"), wxT("id opf:event xsi:type") },
        { wxT("dc:type"), wxT("id xsi:type") },
        { wxT("dc:format"), wxT("id xsi:type") },
        { wxT("dc:identifier"), wxT("id opf:scheme xsi:type") },
        { wxT("dc:source"), wxT("id xml:lang") },
        { wxT("dc:language"), wxT("id xsi:type") },
        { wxT("dc:relation"), wxT("id xml:lang") },
        { wxT("dc:coverage"), wxT("id xml:lang") },
        { wxT("dc:rights"), wxT("id xml:lang") },
        { wxT("x:other"), wxT("id") },
    };
    // The first seven names are each allowed on at least one element of the table; the last four
    // are allowed on none, so they must be refused throughout.
    const wxChar* const candidates[] = {
        wxT("id"), wxT("opf:role"), wxT("opf:file-as"), wxT("opf:event"), wxT("opf:scheme"), wxT("xml:lang"),
        wxT("xsi:type"), wxT("xml:space"), wxT("opf:foo"), wxT("dc:title"), wxT("foo"),
    };
    // An instance without attributes declares no namespaces, so prefixes such as opf and xsi are
    // taken in their usual meaning.
    const ebElementInstance instance;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.element);
        const wxArrayString allowed = ebAttributeSchemes::AllowedAttributeNames(row.element);
        EXPECT_EQ(row.allowed, wxJoin(allowed, wxT(' ')));
        for (const wxChar* name : candidates) {
            // The function returns the name to write in the package. Getting the same name back
            // means it is written as it stands, and this must hold exactly for the names in the
            // allowed list.
            const bool written = ebAttributeSchemes::PackageAttributeName(row.element, name, instance) == name;
            EXPECT_EQ(written, allowed.Index(name) != wxNOT_FOUND) << name;
        }
    }
}
