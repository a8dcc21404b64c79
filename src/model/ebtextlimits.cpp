// The limits of texts a project takes from outside, by kind.
#include "model/ebtextlimits.h"

#include "model/ebelement.h"

size_t ebTextLimitOf(const ebElement& element)
{
    const wxString& name = element.m_xmlName;
    if (name == wxT("dc:description") || name == wxT("dc:rights"))
        return ebTEXT_LIMIT_PROSE;
    if (name == wxT("dc:source") || name == wxT("dc:relation") || name == wxT("dc:coverage"))
        return ebTEXT_LIMIT_REFERENCE;
    return ebTEXT_LIMIT_NAME;
}
