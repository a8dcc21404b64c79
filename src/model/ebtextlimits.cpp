// The limits of texts a project takes from outside, by kind.
#include "model/ebtextlimits.h"

#include "foundation/pntextutilities.h"
#include "model/ebelement.h"

// Every text the import keeps is shown and edited whole in a field: the
// longest kind, at four bytes of UTF-8 a character, within a field's bound.
static_assert(ebTEXT_LIMIT_NAME <= ebTEXT_LIMIT_PROSE && ebTEXT_LIMIT_REFERENCE <= ebTEXT_LIMIT_PROSE
                  && ebTEXT_LIMIT_PROSE * 4 <= pnFIELD_TEXT_BYTES,
              "an imported text must fit a field whole");

size_t ebTextLimitOf(const ebElement& element)
{
    const wxString& name = element.m_xmlName;
    if (name == wxT("dc:description") || name == wxT("dc:rights"))
        return ebTEXT_LIMIT_PROSE;
    if (name == wxT("dc:source") || name == wxT("dc:relation") || name == wxT("dc:coverage"))
        return ebTEXT_LIMIT_REFERENCE;
    return ebTEXT_LIMIT_NAME;
}
