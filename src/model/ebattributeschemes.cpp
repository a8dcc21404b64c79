// The OPF attribute sets of the language, date, identifier, creator and
// contributor elements: installed fresh, or only their choice lists
// re-attached (choice lists are not stored in project files).
#include "model/ebattributeschemes.h"

#include "model/ebelement.h"

#include <wx/intl.h>

#include <initializer_list>
#include <set>
#include <vector>

namespace {

const wxString kValue = wxT("Value");

wxArrayString Choices(std::initializer_list<const wxChar*> items)
{
    wxArrayString choices;
    for (const wxChar* item : items)
        choices.Add(item);
    return choices;
}

// Every language tag the toolkit knows, in its own order: canonical names
// with "-" for "_", each once.
wxArrayString BuildLanguageChoices()
{
    wxArrayString languages;
    std::set<wxString> seen;
    for (int id = wxLANGUAGE_UNKNOWN; id < wxLANGUAGE_USER_DEFINED; ++id) {
        const wxLanguageInfo* info = wxLocale::GetLanguageInfo(id);
        if (!info || info->CanonicalName.empty())
            continue;
        wxString tag = info->CanonicalName;
        tag.Replace(wxT("_"), wxT("-"));
        if (seen.insert(tag).second)
            languages.Add(tag);
    }
    return languages;
}

// The toolkit's language lookup is linear, so the list is built once: every
// language element read from a project file or package asks for it.
const wxArrayString& LanguageChoices()
{
    static const wxArrayString languages = BuildLanguageChoices();
    return languages;
}

// Gives every attribute of that name, in every instance, the choice list.
void RefreshChoices(ebElement& element, const wxString& name, const wxArrayString& choices)
{
    for (size_t i = 0; i < element.m_instances.GetCount(); ++i) {
        rkProperties& attributes = element.m_instances[i].m_attributes;
        for (size_t a = 0; a < attributes.GetCount(); ++a) {
            rkProperty* attribute = attributes.GetNth(static_cast<int>(a));
            if (attribute->GetName() == name)
                attribute->m_choices = choices;
        }
    }
}

struct AttributeSpec {
    wxString name;
    wxString value;
    wxArrayString choices;
};

ebElementInstance MakeInstance(const std::vector<AttributeSpec>& attributes)
{
    ebElementInstance instance;
    instance.Init();
    for (const AttributeSpec& spec : attributes)
        instance.SetAttributeValue(spec.name, spec.value, spec.choices);
    return instance;
}

} // namespace

namespace ebAttributeSchemes {

void AddLanguageAttributes(ebElement& element, bool refresh)
{
    const wxArrayString& languages = LanguageChoices();
    const wxArrayString types = Choices({ wxT("dcterms:RFC3066") });
    if (refresh) {
        RefreshChoices(element, kValue, languages);
        RefreshChoices(element, wxT("xsi:type"), types);
        return;
    }
    element.m_instances.Clear();
    element.AddInstance(MakeInstance({ { kValue, wxString(), languages },
                                       { wxT("xsi:type"), wxT("dcterms:RFC3066"), types } }));
}

void AddDateAttributes(ebElement& element, bool refresh)
{
    const wxArrayString types = Choices({ wxT("dcterms:W3CDTF") });
    if (refresh) {
        RefreshChoices(element, wxT("xsi:type"), types);
        return;
    }
    element.m_instances.Clear();
    element.AddInstance(MakeInstance({ { kValue, wxString(), wxArrayString() },
                                       { wxT("xsi:type"), wxT("dcterms:W3CDTF"), types } }));
}

void AddIdentifierAttributes(ebElement& element, bool refresh)
{
    const wxArrayString schemes = Choices({ wxT("ISBN"), wxT("URN"), wxT("URI") });
    if (refresh) {
        RefreshChoices(element, wxT("opf:scheme"), schemes);
        return;
    }
    element.m_instances.Clear();
    element.AddInstance(MakeInstance({ { kValue, wxString(), wxArrayString() },
                                       { wxT("opf:scheme"), wxT("URI"), schemes },
                                       { wxT("id"), wxT("BookId"), wxArrayString() } }));
}

void AddContributorAttributes(ebElement& element, bool refresh)
{
    const wxArrayString roles = Choices({ wxT("edt"), wxT("mdc"), wxT("trc"), wxT("bkp") });
    if (refresh) {
        RefreshChoices(element, wxT("opf:role"), roles);
        return;
    }
    element.m_instances.Clear();
    element.AddInstance(MakeInstance({ { kValue, wxString(), wxArrayString() },
                                       { wxT("opf:role"), wxT("edt"), roles },
                                       { wxT("opf:file-as"), wxString(), wxArrayString() } }));
}

void AddCreatorAttributes(ebElement& element, bool refresh)
{
    const wxArrayString roles = Choices({ wxT("aut"), wxT("ill") });
    if (refresh) {
        RefreshChoices(element, wxT("opf:role"), roles);
        return;
    }
    element.m_instances.Clear();
    for (const wxChar* role : { wxT("aut"), wxT("ill") })
        element.AddInstance(MakeInstance({ { kValue, wxString(), wxArrayString() },
                                           { wxT("opf:role"), role, roles },
                                           { wxT("opf:file-as"), wxString(), wxArrayString() } }));
}

void AddPublisherAttributes(ebElement& /*element*/, bool /*refresh*/)
{
    // The publisher carries no OPF attributes.
}

wxString OpfAttributeName(const wxString& xmlName, const wxString& name)
{
    const bool person = xmlName == wxT("dc:creator") || xmlName == wxT("dc:contributor");
    if ((person && (name == wxT("role") || name == wxT("file-as"))) ||
        (xmlName == wxT("dc:date") && name == wxT("event")) ||
        (xmlName == wxT("dc:identifier") && name == wxT("scheme")))
        return wxT("opf:") + name;
    return name;
}

void UseOpfAttributeNames(ebElement& element)
{
    for (size_t i = 0; i < element.m_instances.GetCount(); ++i) {
        rkProperties& attributes = element.m_instances[i].m_attributes;
        std::vector<rkProperty*> unprefixed;
        for (size_t a = 0; a < attributes.GetCount(); ++a) {
            rkProperty* attribute = attributes.GetNth(static_cast<int>(a));
            if (OpfAttributeName(element.m_xmlName, attribute->GetName()) != attribute->GetName())
                unprefixed.push_back(attribute);
        }
        for (rkProperty* attribute : unprefixed) {
            const wxString opfName = OpfAttributeName(element.m_xmlName, attribute->GetName());
            rkProperty* prefixed = attributes.FindProperty(opfName);
            if (!prefixed) {
                attributes.RenameProperty(attribute, opfName);
                continue;
            }
            if (prefixed->m_value.MakeString().empty())
                prefixed->m_value = wxVariant(attribute->m_value.MakeString(), opfName);
            attributes.DeleteProperty(attribute);
        }
    }
}

} // namespace ebAttributeSchemes
