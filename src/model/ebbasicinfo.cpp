// The book's sixteen metadata elements and their text getters.
#include "model/ebbasicinfo.h"

#include <wx/intl.h>

#include <iterator>

namespace {

// Each element's names, in member order: the display name the program shows
// (plural where the element lists several, "Contributors"), the XML name of
// the package, and what a line calls one item of it, in the singular.  The
// words are shown through wxGetTranslation.
const struct ElementNames {
    // A pointer to member names the field without an object, so one shared table serves every
    // ebBasicInfo. The constructor and GetElement apply it to their own object with ->*.
    ebElement ebBasicInfo::*member;
    const wxChar* displayName;
    const wxChar* xmlName;   // empty: the publisher's web site, never written
    const char* itemName;
} kElementNames[] = {
    {&ebBasicInfo::m_title, wxT("Title"), wxT("dc:title"), wxTRANSLATE("title")},
    {&ebBasicInfo::m_identifier, wxT("Identifier"), wxT("dc:identifier"), wxTRANSLATE("identifier")},
    {&ebBasicInfo::m_language, wxT("Language"), wxT("dc:language"), wxTRANSLATE("language")},
    {&ebBasicInfo::m_author, wxT("Author"), wxT("dc:creator"), wxTRANSLATE("author")},
    {&ebBasicInfo::m_contributors, wxT("Contributors"), wxT("dc:contributor"), wxTRANSLATE("contributor")},
    {&ebBasicInfo::m_publisher, wxT("Publisher"), wxT("dc:publisher"), wxTRANSLATE("publisher")},
    {&ebBasicInfo::m_url, wxT("URL"), wxT(""), wxTRANSLATE("URL")},
    {&ebBasicInfo::m_subject, wxT("Subject"), wxT("dc:subject"), wxTRANSLATE("subject")},
    {&ebBasicInfo::m_description, wxT("Description"), wxT("dc:description"), wxTRANSLATE("description")},
    {&ebBasicInfo::m_date, wxT("Date"), wxT("dc:date"), wxTRANSLATE("date")},
    {&ebBasicInfo::m_rights, wxT("Rights"), wxT("dc:rights"), wxTRANSLATE("rights statement")},
    {&ebBasicInfo::m_coverage, wxT("Coverage"), wxT("dc:coverage"), wxTRANSLATE("coverage")},
    {&ebBasicInfo::m_type, wxT("Type"), wxT("dc:type"), wxTRANSLATE("type")},
    {&ebBasicInfo::m_format, wxT("Format"), wxT("dc:format"), wxTRANSLATE("format")},
    {&ebBasicInfo::m_source, wxT("Source"), wxT("dc:source"), wxTRANSLATE("source")},
    {&ebBasicInfo::m_relation, wxT("Relation"), wxT("dc:relation"), wxTRANSLATE("relation")},
};
// GetElement checks its index against ElementCount but reads this table, so the two sizes must
// agree. Only the count is compared here; that each row names a different member is up to whoever
// edits the table.
static_assert(std::size(kElementNames) == ebBasicInfo::ElementCount, "every element is named once");

} // namespace

// Names come from the table, so a new element needs a row there and no code here. The id is set on
// the identifier's instance 0, which requires a newly built ebElement to hold at least one
// instance already.
ebBasicInfo::ebBasicInfo()
{
    for (const ElementNames& names : kElementNames) {
        ebElement& element = this->*names.member;
        element.m_displayName = names.displayName;
        element.m_xmlName = names.xmlName;
    }
    // The package's unique-identifier reference.
    m_identifier.m_instances[0].SetAttributeValue(wxT("id"), wxT("BookId"));
}

// Delegating to the default constructor gives each element its names, and the identifier its id,
// before Copy works on them.
ebBasicInfo::ebBasicInfo(const ebBasicInfo& other) : ebBasicInfo()
{
    Copy(other);
}

// Assigning an object to itself changes nothing, because Copy returns at once in that case.
ebBasicInfo& ebBasicInfo::operator=(const ebBasicInfo& other)
{
    Copy(other);
    return *this;
}

ebBasicInfo::~ebBasicInfo() = default;

void ebBasicInfo::Copy(const ebBasicInfo& other)
{
    if (&other == this)
        return;
    // Elements are paired by table index, so the title goes to the title and so on. Neither
    // pointer can be null, since i stays below ElementCount.
    for (size_t i = 0; i < ElementCount; ++i)
        GetElement(i)->Copy(*other.GetElement(i));
}

ebElement* ebBasicInfo::GetElement(size_t index)
{
    // Reuses the const lookup so that the bounds check exists once. Casting const away is valid
    // because this overload runs only on a non-const object.
    return const_cast<ebElement*>(static_cast<const ebBasicInfo*>(this)->GetElement(index));
}

// The index is the row number in kElementNames, so reordering rows changes what callers get: 0 is
// the title, 15 the relation. From 16 on the result is null, which callers must check.
const ebElement* ebBasicInfo::GetElement(size_t index) const
{
    return index < ElementCount ? &(this->*kElementNames[index].member) : nullptr;
}

wxString ebBasicInfo::GetItemName(const wxString& xmlName)
{
    // Without this test an empty name would match the URL row, whose XML name is empty, and return
    // its item name.
    if (xmlName.empty())
        return wxString();
    // "dc:creator", for example, gives the translation of "author". The translation is looked up
    // at each call, so it follows the locale in force then. An unknown name gives an empty string.
    for (const ElementNames& names : kElementNames) {
        if (xmlName == names.xmlName)
            return wxGetTranslation(names.itemName);
    }
    return wxString();
}

// The getters come in two kinds: some return the element's default value, others join its values
// with a separator, which is " or" for titles, a line break for descriptions and a comma for the
// rest.
wxString ebBasicInfo::GetTitle() const { return m_title.GetCombinedValue(wxT(" or"), false); }
wxString ebBasicInfo::GetId() const { return m_identifier.GetDefaultValue(); }
wxString ebBasicInfo::GetLanguage() const { return m_language.GetDefaultValue(); }
wxString ebBasicInfo::GetAuthor() const { return m_author.GetDefaultValue(); }
wxString ebBasicInfo::GetContributors() const { return m_contributors.GetCombinedValue(wxT(","), true); }
wxString ebBasicInfo::GetPublisher() const { return m_publisher.GetCombinedValue(wxT(","), true); }
wxString ebBasicInfo::GetUrl() const { return m_url.GetDefaultValue(); }
wxString ebBasicInfo::GetSubject() const { return m_subject.GetCombinedValue(wxT(","), true); }
wxString ebBasicInfo::GetDescription() const { return m_description.GetCombinedValue(wxT("\n"), false); }
wxString ebBasicInfo::GetDate() const { return m_date.GetDefaultValue(); }
wxString ebBasicInfo::GetRights() const { return m_rights.GetCombinedValue(wxT(","), true); }
wxString ebBasicInfo::GetCoverage() const { return m_coverage.GetCombinedValue(wxT(","), true); }
wxString ebBasicInfo::GetType() const { return m_type.GetDefaultValue(); }
wxString ebBasicInfo::GetFormat() const { return m_format.GetDefaultValue(); }
wxString ebBasicInfo::GetSource() const { return m_source.GetCombinedValue(wxT(","), true); }
// Passes false where the other comma-separated getters pass true, so its call is not
// interchangeable with theirs.
wxString ebBasicInfo::GetRelation() const { return m_relation.GetCombinedValue(wxT(","), false); }

// Every setter writes through SetDefaultValue, also where the getter combines values. Get and set
// are therefore no matching pair for those elements: handing the result of GetContributors to
// SetContributors passes the joined text as one value.
void ebBasicInfo::SetTitle(const wxString& value) { m_title.SetDefaultValue(value); }
void ebBasicInfo::SetId(const wxString& value) { m_identifier.SetDefaultValue(value); }
void ebBasicInfo::SetLanguage(const wxString& value) { m_language.SetDefaultValue(value); }
void ebBasicInfo::SetAuthor(const wxString& value) { m_author.SetDefaultValue(value); }
void ebBasicInfo::SetContributors(const wxString& value) { m_contributors.SetDefaultValue(value); }
void ebBasicInfo::SetPublisher(const wxString& value) { m_publisher.SetDefaultValue(value); }
void ebBasicInfo::SetUrl(const wxString& value) { m_url.SetDefaultValue(value); }
void ebBasicInfo::SetSubject(const wxString& value) { m_subject.SetDefaultValue(value); }
void ebBasicInfo::SetDescription(const wxString& value) { m_description.SetDefaultValue(value); }
void ebBasicInfo::SetDate(const wxString& value) { m_date.SetDefaultValue(value); }
void ebBasicInfo::SetRights(const wxString& value) { m_rights.SetDefaultValue(value); }
void ebBasicInfo::SetCoverage(const wxString& value) { m_coverage.SetDefaultValue(value); }
void ebBasicInfo::SetType(const wxString& value) { m_type.SetDefaultValue(value); }
void ebBasicInfo::SetFormat(const wxString& value) { m_format.SetDefaultValue(value); }
void ebBasicInfo::SetSource(const wxString& value) { m_source.SetDefaultValue(value); }
void ebBasicInfo::SetRelation(const wxString& value) { m_relation.SetDefaultValue(value); }
