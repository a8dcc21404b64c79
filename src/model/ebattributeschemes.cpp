// The OPF attribute sets of the language, date, identifier, creator and
// contributor elements: installed fresh, or only their choice lists
// re-attached (choice lists are not stored in project files).
#include "model/ebattributeschemes.h"

#include "foundation/pnxmltext.h"
#include "model/ebelement.h"

#include <wx/intl.h>

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <set>
#include <vector>

// Builds the attribute sets of metadata elements and decides which attributes, under which names
// and values, may go into a package. The scheme functions either clear an element and add
// instances made by MakeInstance, or pass their choice lists to RefreshChoices, which leaves
// values alone. For the package, a name is split at its colon, its prefix is resolved to a
// namespace, and the local part is checked against the flags of the element's table row.
// IsPackageAttributeValue expects the name that comes out of this, not the one the instance
// carries.
const wxChar ebOPF_NAMESPACE[] = wxT("http://www.idpf.org/2007/opf");
const wxChar ebXSI_NAMESPACE[] = wxT("http://www.w3.org/2001/XMLSchema-instance");

// Other sources can link to this table and the two constants above only because the header
// declares them extern; a const at namespace scope is otherwise local to its source file. The
// prefix "xml" has no row, since NamespaceOfPrefix answers for it separately.
const ebXmlPrefix ebMETADATA_PREFIXES[4] = {
    {wxT("dc"), wxT("http://purl.org/dc/elements/1.1/")},
    {wxT("dcterms"), wxT("http://purl.org/dc/terms/")},
    {wxT("xsi"), ebXSI_NAMESPACE},
    {wxT("opf"), ebOPF_NAMESPACE},
};

namespace {

// This name never reaches a package as an attribute: PackageAttributeName gives the empty name for
// it on every element.
const wxString kValue = wxT("Value");

const wxChar kXmlNamespace[] = wxT("http://www.w3.org/XML/1998/namespace");
// PackageAttributeName treats this namespace like the OPF one, so a prefixed "role" from an older
// package also becomes "opf:role".
const wxChar kOpenEbookNamespace[] = wxT("http://openebook.org/namespaces/oeb-package/1.0/");

// What an OPF 2.0 package lets each Dublin Core element carry besides an
// "id", as epubcheck 4 reads the package's schema.
enum {
    // Each value is a separate bit, so a row can combine them: the creator has 1 | 4 = 5 and the
    // date 2 | 8 = 10. A further flag needs the next free power of two. "id" has no flag because
    // it is allowed everywhere.
    kXmlLang = 1,      // "xml:lang"
    kXsiType = 2,      // "xsi:type"
    kPerson = 4,       // "opf:role", "opf:file-as"
    kEvent = 8,        // "opf:event"
    kScheme = 16,      // "opf:scheme"
};

struct ElementAttributes {
    const wxChar* xmlName;
    unsigned allowed;
};

// Both the name mapping and AllowedAttributeNames read these rows through AllowedOn, so a change
// here alters what is accepted and what is listed together.
const ElementAttributes kElementAttributes[] = {
    {wxT("dc:title"), kXmlLang},
    {wxT("dc:creator"), kXmlLang | kPerson},
    {wxT("dc:contributor"), kXmlLang | kPerson},
    {wxT("dc:publisher"), kXmlLang},
    {wxT("dc:subject"), kXmlLang},
    {wxT("dc:description"), kXmlLang},
    {wxT("dc:date"), kXsiType | kEvent},
    {wxT("dc:type"), kXsiType},
    {wxT("dc:format"), kXsiType},
    {wxT("dc:identifier"), kXsiType | kScheme},
    {wxT("dc:source"), kXmlLang},
    {wxT("dc:language"), kXsiType},
    {wxT("dc:relation"), kXmlLang},
    {wxT("dc:coverage"), kXmlLang},
    {wxT("dc:rights"), kXmlLang},
};

// The comparison is exact, prefix and case included. An unknown element gets 0, which leaves it
// nothing but "id".
unsigned AllowedOn(const wxString& xmlName)
{
    for (const ElementAttributes& element : kElementAttributes) {
        if (xmlName == element.xmlName)
            return element.allowed;
    }
    return 0;
}

// The MARC relator codes epubcheck 4 takes as a role, in order.
const char* const kRelatorCodes[] = {
    "acp", "act", "adp", "aft", "anl", "anm", "ann", "ant", "app", "aqt", "arc", "ard", "arr", "art", "asg",
    "asn", "att", "auc", "aud", "aui", "aus", "aut", "bdd", "bjd", "bkd", "bkp", "bnd", "bpd", "bsl", "ccp",
    "chr", "clb", "cli", "cll", "clr", "clt", "cmm", "cmp", "cmt", "cnd", "cng", "cns", "coe", "col", "com",
    "cos", "cot", "cov", "cpc", "cpe", "cph", "cpl", "cpt", "cre", "crp", "crr", "csl", "csp", "cst", "ctb",
    "cte", "ctg", "ctr", "cts", "ctt", "cur", "cwt", "dfd", "dfe", "dft", "dgg", "dis", "dln", "dnc", "dnr",
    "dpc", "dpt", "drm", "drt", "dsr", "dst", "dtc", "dte", "dtm", "dto", "dub", "edt", "egr", "elg", "elt",
    "eng", "etr", "exp", "fac", "fld", "flm", "fmo", "fnd", "fpy", "frg", "gis", "grt", "hnr", "hst", "ill",
    "ilu", "ins", "inv", "itr", "ive", "ivr", "lbr", "lbt", "ldr", "led", "lee", "lel", "len", "let", "lgd",
    "lie", "lil", "lit", "lsa", "lse", "lso", "ltg", "lyr", "mcp", "mdc", "mfr", "mod", "mon", "mrk", "msd",
    "mte", "mus", "nrt", "opn", "org", "orm", "oth", "own", "pat", "pbd", "pbl", "pdr", "pfr", "pht", "plt",
    "pma", "pmn", "pop", "ppm", "ppt", "prc", "prd", "prf", "prg", "prm", "pro", "prt", "pta", "pte", "ptf",
    "pth", "ptt", "rbr", "rce", "rcp", "red", "ren", "res", "rev", "rps", "rpt", "rpy", "rse", "rsg", "rsp",
    "rst", "rth", "rtm", "sad", "sce", "scl", "scr", "sds", "sec", "sgn", "sht", "sng", "spk", "spn", "spy",
    "srv", "std", "stl", "stm", "stn", "str", "tcd", "tch", "ths", "trc", "trl", "tyd", "tyg", "vdg", "voc",
    "wam", "wdc", "wde", "wit",
};

// The namespace the prefix stands for on the instance: XML's for "xml", that
// of the instance's own declaration, else that of the metadata element's;
// null for a prefix nothing binds.
const wxString* NamespaceOfPrefix(const wxString& prefix, const ebElementInstance& instance, wxString& uri)
{
    // Tested first, so that no declaration on the instance can rebind "xml".
    if (prefix == wxT("xml")) {
        uri = kXmlNamespace;
        return &uri;
    }
    // The instance's own declaration hides the metadata element's binding of the same prefix. An
    // empty one unbinds the prefix: the result is null and the table below is not tried. A
    // non-null result points to the caller's uri, so it lives only as long as that string.
    if (const wxVariant* declared = instance.FindAttribute(wxT("xmlns:") + prefix)) {
        uri = declared->MakeString();
        return uri.empty() ? nullptr : &uri;
    }
    for (const ebXmlPrefix& bound : ebMETADATA_PREFIXES) {
        if (prefix == bound.prefix) {
            uri = bound.uri;
            return &uri;
        }
    }
    return nullptr;
}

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
    // The range starts after wxLANGUAGE_DEFAULT, which stands for the user's system language and
    // not for one of its own. Identifiers without an entry give null and are passed over.
    for (int id = wxLANGUAGE_UNKNOWN; id < wxLANGUAGE_USER_DEFINED; ++id) {
        const wxLanguageInfo* info = wxLocale::GetLanguageInfo(id);
        if (!info || info->CanonicalName.empty())
            continue;
        wxString tag = info->CanonicalName;
        tag.Replace(wxT("_"), wxT("-"));
        // The set only detects repeats, while the array keeps the order of the identifiers. The
        // test comes after the replacement, so it compares finished tags such as "en-US".
        if (seen.insert(tag).second)
            languages.Add(tag);
    }
    return languages;
}

// The toolkit's language lookup is linear, so the list is built once: every
// language element read from a project file or package asks for it.
const wxArrayString& LanguageChoices()
{
    // Built at the first call and kept until the program ends, so the returned reference stays
    // valid for callers.
    static const wxArrayString languages = BuildLanguageChoices();
    return languages;
}

// Gives every attribute of that name, in every instance, the choice list.
void RefreshChoices(ebElement& element, const wxString& name, const wxArrayString& choices)
{
    // Names are compared exactly, so an attribute stored as "role" gets no list when "opf:role" is
    // asked for. Values are left as they are, even one that is not among the choices.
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

// Init runs before the attributes are set, so the scheme's values are applied to an initialised
// instance and not the other way round.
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

// The language is the one scheme whose value itself has a choice list, so a refresh has two
// attributes to serve here.
void AddLanguageAttributes(ebElement& element, bool refresh)
{
    const wxArrayString& languages = LanguageChoices();
    const wxArrayString types = Choices({ wxT("dcterms:RFC3066") });
    if (refresh) {
        RefreshChoices(element, kValue, languages);
        RefreshChoices(element, wxT("xsi:type"), types);
        return;
    }
    // Fresh installation discards every instance the element had, including values already
    // entered; callers that want to keep them must pass refresh as true.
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

// A fresh identifier starts with the scheme "URI" and the same "BookId" id that the ebBasicInfo
// constructor sets, so reinstalling the scheme keeps that id in place. A refresh touches only
// "opf:scheme", as the other two attributes have no choices.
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
    // Two instances result, first "aut", then "ill". Both get the full list, so either role can be
    // changed to the other.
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
    const unsigned allowed = AllowedOn(xmlName);
    const wxString lower = name.Lower();
    // The flag and the name must both fit: "ROLE" on "dc:creator" gives "opf:role", but on
    // "dc:title" it comes back as "ROLE". A name that already has a prefix matches none of these
    // words, so callers strip the prefix first.
    if (((allowed & kPerson) && (lower == wxT("role") || lower == wxT("file-as"))) ||
        ((allowed & kEvent) && lower == wxT("event")) || ((allowed & kScheme) && lower == wxT("scheme")))
        return wxT("opf:") + lower;
    return name;
}

// The order is fixed: "dc:creator" gives "id", "opf:role", "opf:file-as", "xml:lang". An element
// without a table row gives "id" alone.
wxArrayString AllowedAttributeNames(const wxString& xmlName)
{
    const unsigned allowed = AllowedOn(xmlName);
    wxArrayString names;
    names.Add(wxT("id"));
    if (allowed & kPerson) {
        names.Add(wxT("opf:role"));
        names.Add(wxT("opf:file-as"));
    }
    if (allowed & kEvent)
        names.Add(wxT("opf:event"));
    if (allowed & kScheme)
        names.Add(wxT("opf:scheme"));
    if (allowed & kXmlLang)
        names.Add(wxT("xml:lang"));
    if (allowed & kXsiType)
        names.Add(wxT("xsi:type"));
    return names;
}

bool IsNamespaceDeclaration(const wxString& name)
{
    return name == wxT("xmlns") || name.StartsWith(wxT("xmlns:"));
}

wxString PackageAttributeName(const wxString& xmlName, const wxString& name, const ebElementInstance& instance)
{
    if (IsNamespaceDeclaration(name))
        return wxString();
    const size_t colon = name.find(wxT(':'));
    if (colon == wxString::npos) {
        // Only the lower-case form counts, and the element's name is not looked at.
        if (name == wxT("id"))
            return name;
        const wxString opf = OpfAttributeName(xmlName, name);
        // A match always gains the "opf:" prefix, so an unchanged name means no match: "event" on
        // "dc:date" becomes "opf:event", while a bare "lang" gives the empty name.
        return opf != name ? opf : wxString();
    }
    const wxString local = name.Mid(colon + 1);
    wxString uri;
    // The split is at the first colon, so "a:b:c" leaves "b:c" as the local part and is refused,
    // as are a name ending in its colon and an unbound prefix.
    if (local.empty() || local.find(wxT(':')) != wxString::npos ||
        !NamespaceOfPrefix(name.Left(colon), instance, uri))
        return wxString();
    // Namespaces are compared, not prefixes: "o:Role" with "xmlns:o" bound to the OPF namespace
    // gives "opf:role" on the creator.
    if (uri == ebOPF_NAMESPACE || uri == kOpenEbookNamespace) {
        const wxString opf = OpfAttributeName(xmlName, local);
        return opf != local ? opf : wxString();
    }
    const unsigned allowed = AllowedOn(xmlName);
    // Unlike the OPF names, the local names here and in the next test must match in case, so
    // "xml:LANG" gives the empty name.
    if (uri == kXmlNamespace && local == wxT("lang") && (allowed & kXmlLang))
        return wxT("xml:lang");
    if (uri == ebXSI_NAMESPACE && local == wxT("type") && (allowed & kXsiType))
        return wxT("xsi:type");
    return wxString();
}

bool IsPackageAttributeValue(const wxString& packageName, const wxString& value)
{
    if (packageName == wxT("id"))
        return pnIsXmlNcName(value);
    // Other attributes leave here as allowed, and so does a role that begins with "oth.". A plain
    // "oth" goes on to the table, which lists it.
    if (packageName != wxT("opf:role") || value.StartsWith(wxT("oth.")))
        return true;
    // The buffer is kept in a variable because the search reads its characters through a bare
    // pointer.
    const wxScopedCharBuffer code = value.utf8_str();
    // The binary search needs kRelatorCodes in ascending strcmp order; a code added out of order
    // may not be found. Case counts: "aut" is found, "AUT" is not.
    return std::binary_search(std::begin(kRelatorCodes), std::end(kRelatorCodes), code.data(),
                              [](const char* a, const char* b) { return std::strcmp(a, b) < 0; });
}

} // namespace ebAttributeSchemes
