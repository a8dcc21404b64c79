// The OPF attribute schemes of the metadata elements: the attributes (with
// their choice lists) that the language, date, identifier, creator and
// contributor elements carry in a package, and which attributes a package
// lets each element carry at all.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

class ebElement;
class ebElementInstance;

// A namespace prefix and the namespace it is bound to.
struct ebXmlPrefix {
    const wxChar* prefix;
    const wxChar* uri;
};
// The namespaces of the package's own attributes ("opf:role") and of XML
// Schema's instance ("xsi:type").
extern const wxChar ebOPF_NAMESPACE[];
extern const wxChar ebXSI_NAMESPACE[];
// The prefixes the package's metadata element declares: the package writer
// writes them there, and an element's attribute names are read with them.
extern const ebXmlPrefix ebMETADATA_PREFIXES[4];

namespace ebAttributeSchemes {

// refresh=false replaces the element's instances with fresh ones carrying the
// scheme's attributes; refresh=true only gives the attributes of those names
// that the element already has their choice lists (which project files do not
// store), adding and removing nothing.
void AddLanguageAttributes(ebElement& element, bool refresh);
void AddDateAttributes(ebElement& element, bool refresh);
void AddIdentifierAttributes(ebElement& element, bool refresh);
void AddContributorAttributes(ebElement& element, bool refresh);
void AddCreatorAttributes(ebElement& element, bool refresh);
// The publisher carries no attributes: the element is left as it is.
void AddPublisherAttributes(ebElement& element, bool refresh);

// Open eBook 1.x packages give the creator and the contributor "role" and
// "file-as", the date "event" and the identifier "scheme" without a prefix,
// where OPF 2.0 has them in the package's namespace ("opf:role"); books
// write them in capitals too ("FILE-AS").  The name OPF 2.0 gives the
// attribute of that name, in any case, on the element of that XML name:
// "opf:role" for "role" or "Role" on "dc:creator"; any other name as it is.
wxString OpfAttributeName(const wxString& xmlName, const wxString& name);

// The name under which an OPF 2.0 package carries the attribute of that
// name of an instance of the Dublin Core element of that XML name, or empty
// where OPF 2.0 (as epubcheck 4 checks it) allows no such attribute:
// - "id" on every element;
// - the package's "opf:role" and "opf:file-as" on the creator and the
//   contributor, "opf:event" on the date, "opf:scheme" on the identifier,
//   their local names in any case, or without a prefix (OpfAttributeName);
// - XML's "xml:lang" on the title, creator, contributor, publisher,
//   subject, description, source, relation, coverage and rights;
// - XML Schema's "xsi:type" on the date, type, format, language and
//   identifier.
// A prefix means the namespace the instance's own declaration ("xmlns:o")
// binds it to, else the one the metadata element binds it to
// (ebMETADATA_PREFIXES); the name returned is under the metadata element's
// prefix ("opf:role" for "o:Role"), so that the package needs no
// declaration of the instance's.  A namespace declaration is no attribute
// of the element: its name gives the empty name too.
wxString PackageAttributeName(const wxString& xmlName, const wxString& name, const ebElementInstance& instance);
// The package names of the attributes OPF 2.0 allows on the Dublin Core
// element of that XML name, as PackageAttributeName gives them: "id" first.
wxArrayString AllowedAttributeNames(const wxString& xmlName);
// Whether the name declares a namespace ("xmlns", "xmlns:o").
bool IsNamespaceDeclaration(const wxString& name);
// Whether OPF 2.0 allows the value for the attribute of that package name
// (as PackageAttributeName gives it): an "id" must be a name without a
// colon (pnIsXmlNcName), an "opf:role" a MARC relator code ("aut") or a role
// of one's own after "oth."; any value of any other attribute.
bool IsPackageAttributeValue(const wxString& packageName, const wxString& value);

} // namespace ebAttributeSchemes
