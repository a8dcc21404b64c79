// A metadata element and the package metadata lines it writes.
#include "model/ebelement.h"

#include "foundation/pnxmltext.h"
#include "foundation/wxvarianthandler.h"
#include "model/ebattributeschemes.h"

#include <functional>
#include <map>
#include <set>
#include <vector>

namespace {

// Holds a metadata element's instances and turns them into package lines. VisitUses sorts the
// attributes of one instance into kinds; GenerateXML acts on those kinds to write or report
// attributes, and AttributeUses collects them, so both follow one set of rules. The set of ids
// handed to VisitUses grows from one instance to the next, so instances have to be visited in
// order. The setters work on the first instance and create it when there is none.
const wxString kValue = wxT("Value");

// The text of the instance's attribute of that name ("Value": its own text).
wxString TextOf(const ebElementInstance& instance, const wxString& name = kValue)
{
    const wxVariant* value = instance.FindAttribute(name);
    return value ? gvVariantText(*value) : wxString();
}

bool IsNameStartChar(wxUint32 c)
{
    // These are the XML NameStartChar ranges. The gaps matter: 0xD7 and 0xF7, the multiplication
    // and division signs, are left out, and so are the surrogates between 0xD7FF and 0xF900.
    return c == ':' || (c >= 'A' && c <= 'Z') || c == '_' || (c >= 'a' && c <= 'z')
        || (c >= 0xC0 && c <= 0xD6) || (c >= 0xD8 && c <= 0xF6) || (c >= 0xF8 && c <= 0x2FF)
        || (c >= 0x370 && c <= 0x37D) || (c >= 0x37F && c <= 0x1FFF) || (c >= 0x200C && c <= 0x200D)
        || (c >= 0x2070 && c <= 0x218F) || (c >= 0x2C00 && c <= 0x2FEF) || (c >= 0x3001 && c <= 0xD7FF)
        || (c >= 0xF900 && c <= 0xFDCF) || (c >= 0xFDF0 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0xEFFFF);
}

bool IsNameChar(wxUint32 c)
{
    return IsNameStartChar(c) || c == '-' || c == '.' || (c >= '0' && c <= '9') || c == 0xB7
        || (c >= 0x300 && c <= 0x36F) || (c >= 0x203F && c <= 0x2040);
}

// The first character has to pass the stricter test, so "a-1" is a name while "1a" and "-a" are
// not. A colon counts as a name character, which lets prefixed names such as "dc:title" through.
bool IsXmlName(const wxString& name)
{
    if (name.empty())
        return false;
    bool first = true;
    for (wxString::const_iterator it = name.begin(); it != name.end(); ++it) {
        const wxUint32 c = static_cast<wxUint32>((*it).GetValue());
        if (first ? !IsNameStartChar(c) : !IsNameChar(c))
            return false;
        first = false;
    }
    return true;
}

} // namespace

ebElement::ebElement(const wxString& xmlName)
{
    Init();
    m_xmlName = xmlName;
}

void ebElement::Init()
{
    // This adds an instance even when others exist; InitializeInstances is the variant that leaves
    // a filled element alone.
    ebElementInstance instance;
    instance.SetAttributeValue(kValue, wxEmptyString);
    m_instances.Add(instance);
}

void ebElement::InitializeInstances()
{
    if (m_instances.IsEmpty())
        Init();
}

void ebElement::Copy(const ebElement& other)
{
    if (&other == this)
        return;
    m_instances = other.m_instances;
    m_xmlName = other.m_xmlName;
    m_displayName = other.m_displayName;
}

bool ebElement::operator==(const ebElement& other) const
{
    if (m_xmlName != other.m_xmlName || m_displayName != other.m_displayName
        || m_instances.GetCount() != other.m_instances.GetCount())
        return false;
    // Order counts: the same instances in another order make the elements unequal. Instances
    // compare by attribute values, not names, so "role" and "opf:role" with one value at the same
    // position count as equal.
    for (size_t i = 0; i < m_instances.GetCount(); ++i)
        if (!(m_instances[i] == other.m_instances[i]))
            return false;
    return true;
}

void ebElement::AddInstance(const ebElementInstance& instance)
{
    m_instances.Add(instance);
}

bool ebElement::RemoveInstance(unsigned long index)
{
    // Removing the last instance leaves the element with none, which is why the setters call
    // InitializeInstances before they index position 0.
    if (index < m_instances.GetCount())
        m_instances.RemoveAt(static_cast<size_t>(index));
    return true;
}

wxArrayString ebElement::GetValues() const
{
    wxArrayString values;
    for (size_t i = 0; i < m_instances.GetCount(); ++i) {
        const wxString text = TextOf(m_instances[i]);
        // Only a text of length zero is dropped. A text of blanks is kept here, although
        // GenerateXML treats it as no text.
        if (!text.empty())
            values.Add(text);
    }
    return values;
}

wxString ebElement::GetCombinedValue(const wxString& separator, bool useAnd) const
{
    // Each text is taken once and swapped from then on (the toolkit's string
    // has no move): a value may run to megabytes.
    std::vector<wxString> values;
    values.reserve(m_instances.GetCount());
    for (size_t i = 0; i < m_instances.GetCount(); ++i) {
        wxString text = TextOf(m_instances[i]);
        if (!text.empty()) {
            values.emplace_back();
            values.back().swap(text);
        }
    }
    wxString result;
    if (values.empty())
        return result;
    result.swap(values[0]);
    for (size_t i = 1; i < values.size(); ++i) {
        // The " and " takes the place of the separator, so no comma precedes it: A, B and C with
        // separator "," give "A, B and C", and two values give just "A and B". It is tested first
        // and thus also wins over a line feed separator.
        if (useAnd && i + 1 == values.size())
            result += wxT(" and ");
        else if (separator == wxT("\n"))
            result += separator;
        else
            result += separator + wxT(" ");
        result += values[i];
    }
    return result;
}

wxString ebElement::GetDefaultValue() const
{
    if (m_instances.IsEmpty())
        return wxString();
    return TextOf(m_instances[0]);
}

wxVariant* ebElement::GetDefaultValueVariant()
{
    // Without an instance, index 0 below would not exist.
    InitializeInstances();
    return m_instances[0].FindOrCreateAttribute(kValue);
}

void ebElement::SetDefaultValue(const wxString& value)
{
    InitializeInstances();
    m_instances[0].SetAttributeValue(kValue, value);
}

wxString ebElement::GetAttributeValue(const wxString& name) const
{
    for (size_t i = 0; i < m_instances.GetCount(); ++i) {
        const wxVariant* value = m_instances[i].FindAttribute(name);
        if (value) {
            const wxString text = value->MakeString();
            // An empty value does not end the search; a later instance may still supply the text.
            // So after SetAttributeValue stores an empty text in the first instance, this can
            // return a later instance's value.
            if (!text.empty())
                return text;
        }
    }
    return wxString();
}

void ebElement::SetAttributeValue(const wxString& name, const wxString& value)
{
    InitializeInstances();
    m_instances[0].SetAttributeValue(name, value);
}

void ebElement::VisitUses(const ebElementInstance& instance, std::set<wxString>& ids,
                          const std::function<void(const ebAttributeUse&)>& visit) const
{
    // First the one attribute each package name is written from: of those
    // whose value the package takes, the package's own spelling ("opf:role")
    // before another that gives the same name (Open eBook's "role"),
    // wherever it stands; of two alike, the first.  A valid "role" thus
    // stands in for an "opf:role" whose value the package refuses.
    std::map<wxString, const rkProperty*> writer;
    // Choosing the writers takes a pass of its own because the preferred spelling may stand after
    // the one it displaces, while the second pass has to report each attribute in its place,
    // exactly once.
    for (const rkProperty* attribute : instance.m_attributes) {
        const wxString& own = attribute->GetName();
        if (own == kValue || ebAttributeSchemes::IsNamespaceDeclaration(own))
            continue;
        const wxString value = attribute->m_value.MakeString();
        if (value.empty())
            continue;
        const wxString name = ebAttributeSchemes::PackageAttributeName(m_xmlName, own, instance);
        if (name.empty() || !ebAttributeSchemes::IsPackageAttributeValue(name, value))
            continue;
        const auto found = writer.find(name);
        if (found == writer.end())
            writer.emplace(name, attribute);
        else if (found->second->GetName() != name && own == name)
            found->second = attribute;
    }

    for (const rkProperty* attribute : instance.m_attributes) {
        const auto use = [&visit, attribute](ebAttributeUse::Kind kind, const wxString& packageName,
                                             const rkProperty* instead = nullptr) {
            visit(ebAttributeUse{attribute, kind, packageName, instead});
        };
        if (attribute->GetName() == kValue) {
            use(ebAttributeUse::kText, wxString());
            continue;
        }
        if (ebAttributeSchemes::IsNamespaceDeclaration(attribute->GetName())) {
            use(ebAttributeUse::kDeclaration, wxString());
            continue;
        }
        // The checks from here on mirror those of the first pass. Keep the two in step: an
        // attribute that passes here must have had its package name entered in the map.
        const wxString name = ebAttributeSchemes::PackageAttributeName(m_xmlName, attribute->GetName(), instance);
        if (name.empty()) {
            use(ebAttributeUse::kNotAllowedThere, name);
            continue;
        }
        const wxString value = attribute->m_value.MakeString();
        if (value.empty()) {
            use(ebAttributeUse::kEmpty, name);
            continue;
        }
        if (!ebAttributeSchemes::IsPackageAttributeValue(name, value)) {
            use(ebAttributeUse::kValueNotAllowed, name);
            continue;
        }
        // The entry exists, because this attribute itself passed the first pass under that name.
        // Were the checks to differ, operator[] would insert a null pointer, which is dereferenced
        // below.
        const rkProperty* chosen = writer[name];
        if (chosen != attribute) {
            // Another spelling of the name is written in its place, or an
            // attribute alike above it.
            const bool givesWay = chosen->GetName() == name && attribute->GetName() != name;
            use(givesWay ? ebAttributeUse::kGivesWay : ebAttributeUse::kRepeated, name, chosen);
            continue;
        }
        // The insert both tests and records the id. It is reached only by the attribute chosen for
        // the name, so an id that was passed over does not block later instances.
        if (name == wxT("id") && !ids.insert(value).second) {
            use(ebAttributeUse::kIdTaken, name);
            continue;
        }
        use(ebAttributeUse::kWritten, name);
    }
}

wxString ebElement::GenerateXML(const wxString& indent, const wxString& defaultText, ebPackageWriting* package) const
{
    wxString result;
    // A name read from a damaged or hostile project file must not break the
    // package's markup: such an element is not written.
    if (m_xmlName.empty() || !IsXmlName(m_xmlName))
        return result;
    std::set<wxString> ownIds;
    // With a package, ids carry over from the elements written before; without one, they are
    // compared only among this element's instances.
    std::set<wxString>& ids = package ? package->ids : ownIds;
    const auto omit = [this, package](const rkProperty& attribute, ebOmittedAttribute::Reason reason,
                                      const wxString& instead) {
        if (package)
            package->omitted.push_back(
                {m_displayName, attribute.GetName(), attribute.m_value.MakeString(), reason, instead});
    };
    for (size_t i = 0; i < m_instances.GetCount(); ++i) {
        const ebElementInstance& instance = m_instances[i];
        wxString text = TextOf(instance);
        if (pnIsBlankXmlText(text))
            text = defaultText;
        // Reached when the default text is blank too. Skipping before VisitUses means the instance
        // claims no id and lists no omitted attributes.
        if (pnIsBlankXmlText(text))
            continue;

        wxString line = indent + wxT("<") + m_xmlName;
        VisitUses(instance, ids, [&line, &omit](const ebAttributeUse& use) {
            const rkProperty& attribute = *use.attribute;
            switch (use.kind) {
            case ebAttributeUse::kWritten:
                // The value is escaped, but the name goes in as it is, since it is the package
                // name and not the spelling the instance holds.
                line += wxT(" ") + use.packageName + wxT("=\"") + pnEscapeXmlAttribute(attribute.m_value.MakeString())
                    + wxT("\"");
                break;
            case ebAttributeUse::kNotAllowedThere:
                // An empty one would not be written anywhere.
                if (!attribute.m_value.MakeString().empty())
                    omit(attribute, ebOmittedAttribute::kNotAllowedThere, wxString());
                break;
            case ebAttributeUse::kValueNotAllowed:
                omit(attribute, ebOmittedAttribute::kValueNotAllowed, wxString());
                break;
            case ebAttributeUse::kIdTaken:
                omit(attribute, ebOmittedAttribute::kIdTaken, wxString());
                break;
            case ebAttributeUse::kGivesWay:
            case ebAttributeUse::kRepeated:
                // Both kinds become one reason. VisitUses sets writtenInstead for exactly these
                // two, so the pointer may be followed here but not in the other cases.
                omit(attribute, ebOmittedAttribute::kNameTaken, use.writtenInstead->GetName());
                break;
            case ebAttributeUse::kText:
            case ebAttributeUse::kEmpty:
            case ebAttributeUse::kDeclaration:
                break;
            }
        });
        line += wxT(">") + pnEscapeXmlAttribute(text) + wxT("</") + m_xmlName + wxT(">\n");
        result += line;
    }
    return result;
}

// The results point at the properties of the instance itself, so they may be used only while those
// attributes stay in place.
std::vector<ebAttributeUse> ebElement::AttributeUses(size_t index) const
{
    if (index >= m_instances.GetCount())
        return {};
    // An element GenerateXML does not write writes none of its attributes.
    if (m_xmlName.empty() || !IsXmlName(m_xmlName)) {
        std::vector<ebAttributeUse> uses;
        // Everything but "Value" is reported as not allowed, even empty attributes and namespace
        // declarations, which VisitUses would give kinds of their own.
        for (const rkProperty* attribute : m_instances[index].m_attributes)
            uses.push_back({attribute, attribute->GetName() == kValue ? ebAttributeUse::kText
                                                                      : ebAttributeUse::kNotAllowedThere,
                            wxString()});
        return uses;
    }
    // The ids of the instances before it that GenerateXML writes.
    std::set<wxString> ids;
    for (size_t i = 0; i < index; ++i) {
        // The visitor does nothing; the call is made for the ids it adds. If instances 0 and 1
        // both have the id "a", index 1 reports kIdTaken, but kWritten when the text of instance 0
        // is blank, as that line would not claim the id.
        if (!pnIsBlankXmlText(TextOf(m_instances[i])))
            VisitUses(m_instances[i], ids, [](const ebAttributeUse&) {});
    }
    std::vector<ebAttributeUse> uses;
    uses.reserve(m_instances[index].m_attributes.GetCount());
    // The instance asked about is visited without a test of its text, so its attributes are
    // reported even while it is blank.
    VisitUses(m_instances[index], ids, [&uses](const ebAttributeUse& use) { uses.push_back(use); });
    return uses;
}
