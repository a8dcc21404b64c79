// The OPF attribute schemes of the metadata elements: the attributes (with
// their choice lists) that the language, date, identifier, creator and
// contributor elements carry in a package.
#pragma once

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

} // namespace ebAttributeSchemes
