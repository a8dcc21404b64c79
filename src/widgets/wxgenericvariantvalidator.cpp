// The variant validator over the toolkit's generic validator.
#include "widgets/wxgenericvariantvalidator.h"

// Registered without dynamic creation, because the class has no default constructor: a validator
// makes sense only with a variant to bind.
wxIMPLEMENT_CLASS(wxGenericVariantValidator, wxGenericValidator);

wxGenericVariantValidator::wxGenericVariantValidator(wxVariant* variant)
    : wxGenericValidator(static_cast<bool*>(nullptr))
{
    // The null bool pointer handed to the base only selects one of its constructors; the real
    // binding is made by InitializeFromVariant, which needs m_variant set first.
    Init();
    m_variant = variant;
    InitializeFromVariant();
}

wxGenericVariantValidator::wxGenericVariantValidator(const wxGenericVariantValidator& other)
    : wxGenericValidator(other)
{
    Init();
    Copy(other);
    // This has to come last: Copy takes over the base's pointers, which lead into the other
    // validator's holders, and this call rebinds them to the holders of this object.
    InitializeFromVariant();
}

void wxGenericVariantValidator::Init()
{
    m_variant = nullptr;
    m_longValue = 0;
    m_boolValue = false;
    m_stringValue.clear();
}

// Holder values are not copied, since TransferToWindow refills them from the variant. Bindings
// still point into the other validator afterwards, so a caller must follow with
// InitializeFromVariant, as the copy constructor does.
bool wxGenericVariantValidator::Copy(const wxGenericVariantValidator& other)
{
    wxGenericValidator::Copy(other);
    m_variant = other.m_variant;
    return true;
}

bool wxGenericVariantValidator::Validate(wxWindow*)
{
    return true;
}

bool wxGenericVariantValidator::InitializeFromVariant()
{
    // The generic validator's bindings are dropped first: a copy would otherwise
    // keep pointing into the holders of the validator it was copied from.
    Initialize();
    if (!m_variant || m_variant->IsNull())
        return false;
    const wxString type = m_variant->GetType();
    if (type == wxT("string"))
        m_pString = &m_stringValue;
    else if (type == wxT("long"))
        m_pInt = &m_longValue;
    else if (type == wxT("bool"))
        m_pBool = &m_boolValue;
    else
        return false;
    return true;
}

bool wxGenericVariantValidator::TransferToWindow()
{
    // An excerpted string skips the holder and goes straight from the variant to the field.
    if (pnExcerptedField::EntryOf(GetWindow()) && m_variant && m_variant->GetType() == wxT("string")) {
        pnExcerptedField::Show(GetWindow(), m_variant->GetString());
        return true;
    }
    if (m_variant) {
        // The holder is refilled at each transfer, so a value changed since construction is shown.
        // The binding is not renewed here: if the variant changes type, InitializeFromVariant must
        // run again first.
        const wxString type = m_variant->GetType();
        if (type == wxT("string"))
            m_stringValue = m_variant->GetString();
        else if (type == wxT("long"))
            m_longValue = static_cast<int>(m_variant->GetLong());
        else if (type == wxT("bool"))
            m_boolValue = m_variant->GetBool();
        else
            return false;
    }
    return wxGenericValidator::TransferToWindow();
}

bool wxGenericVariantValidator::TransferFromWindow()
{
    if (pnExcerptedField::EntryOf(GetWindow()) && m_variant && m_variant->GetType() == wxT("string")) {
        // The variant keeps its name and type; only its text is replaced.
        wxString text = m_variant->GetString();
        // When Take returns false the variant stays untouched, and the transfer still counts as a
        // success.
        if (pnExcerptedField::Take(GetWindow(), text))
            *m_variant = text;
        return true;
    }
    // The base call fills the bound holder from the control, so it must precede the copy from the
    // holder into the variant.
    if (!wxGenericValidator::TransferFromWindow())
        return false;
    if (!m_variant)
        return false;
    const wxString type = m_variant->GetType();
    if (type == wxT("string"))
        *m_variant = m_stringValue;
    else if (type == wxT("long"))
        *m_variant = static_cast<long>(m_longValue);
    else if (type == wxT("bool"))
        *m_variant = m_boolValue;
    else
        return false;
    return true;
}
