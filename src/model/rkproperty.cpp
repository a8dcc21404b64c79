// A named, typed value with its editor metadata.
#include "model/rkproperty.h"

#include "foundation/rkversion.h"

// Builds text properties and decides whether a property applies to a given version.
wxIMPLEMENT_CLASS(rkProperty, wxObject);

rkProperty::rkProperty(const wxString& name, const wxString& value)
    : m_value(value, name), m_styleValue(0), m_shown(true)
{
}

bool rkProperty::IsApplicableToVersion(const wxString& version) const
{
    if (version.empty() || version == wxT("<Any>"))
        return true;
    if (!m_minVersion.empty() && !rkVersionGe(version, m_minVersion))
        return false;
    // The arguments swap places here so that both bounds are inclusive: with maximum 3.0, version
    // 3.0 passes and 3.1 fails.
    if (!m_maxVersion.empty() && !rkVersionGe(m_maxVersion, version))
        return false;
    return true;
}
