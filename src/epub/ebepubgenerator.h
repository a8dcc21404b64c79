// The EPUB build engine: turns a project's metadata, locations and options
// into an EPUB 2 container (and a Mobipocket book on request).
#pragma once

#include <wx/object.h>

class ebElement;

class ebEpubGenerator : public wxObject {
public:
    // Attribute schemes of the OPF metadata elements (they use no other member
    // of the generator).  refresh=false installs fresh instances; refresh=true
    // only re-attaches the choice lists.
    static void AddLanguageAttributes(ebElement& element, bool refresh);
    static void AddDateAttributes(ebElement& element, bool refresh);
    static void AddIdentifierAttributes(ebElement& element, bool refresh);
    static void AddContributorAttributes(ebElement& element, bool refresh);
    static void AddCreatorAttributes(ebElement& element, bool refresh);
    static void AddPublisherAttributes(ebElement& element, bool refresh);
};
