// The OPF attribute schemes of the metadata elements: the attributes (with
// their choice lists) that the language, date, identifier, creator and
// contributor elements carry in a package.
#pragma once

#include <wx/string.h>

class ebElement;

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
// where OPF 2.0 has them in the package's namespace ("opf:role").  The name
// OPF 2.0 gives the attribute of that name on the element of that XML name:
// "opf:role" for "role" on "dc:creator"; any other name as it is.
wxString OpfAttributeName(const wxString& xmlName, const wxString& name);
// Renames those attributes of the element's instances to their "opf:" names,
// where they stand; an instance that has the "opf:" one as well keeps that,
// given the unprefixed one's value when its own is empty, and loses the
// unprefixed one.  Any other attribute is left as it is.
void UseOpfAttributeNames(ebElement& element);

} // namespace ebAttributeSchemes
