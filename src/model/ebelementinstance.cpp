// One occurrence of a metadata element with its attributes.
#include "model/ebelementinstance.h"

// Keeps one instance's attributes as an ordered list of named properties. Reading and writing both
// look a name up with FindProperty, and the writing methods append a property when none is found.
// The pointers handed out lead into the stored properties, so they must not be kept across Copy or
// RemoveAttribute.
void ebElementInstance::Copy(const ebElementInstance& other)
{
    // Without this test, Clear would empty the source before it is copied.
    if (&other == this)
        return;
    m_attributes.Clear();
    m_attributes.Copy(other.m_attributes);
}

wxVariant* ebElementInstance::FindAttribute(const wxString& name) const
{
    // The method is const, yet the pointer allows the stored value to be changed.
    rkProperty* property = m_attributes.FindProperty(name);
    return property ? &property->m_value : nullptr;
}

wxVariant ebElementInstance::GetAttributeValue(const wxString& name) const
{
    const wxVariant* value = FindAttribute(name);
    return value ? *value : wxVariant();
}

void ebElementInstance::SetAttributeValue(const wxString& name, const wxString& value,
                                          const wxArrayString& choices)
{
    rkProperty* property = m_attributes.FindProperty(name);
    // The whole variant is replaced, so a value of another type becomes text.
    if (property)
        property->m_value = wxVariant(value, name);
    else
        property = m_attributes.AddProperty(new rkProperty(name, value), wxEmptyString);
    // An empty list leaves existing choices as they are.
    if (!choices.IsEmpty())
        property->m_choices = choices;
}

wxVariant* ebElementInstance::FindOrCreateAttribute(const wxString& name)
{
    rkProperty* property = m_attributes.FindProperty(name);
    if (!property)
        property = m_attributes.AddProperty(new rkProperty(name, wxEmptyString), wxEmptyString);
    return &property->m_value;
}

bool ebElementInstance::RemoveAttribute(unsigned long index)
{
    m_attributes.DeleteProperty(index);
    return true;
}

bool ebElementInstance::operator==(const ebElementInstance& other) const
{
    const size_t count = m_attributes.GetCount();
    if (count != other.m_attributes.GetCount())
        return false;
    for (size_t i = 0; i < count; ++i) {
        const rkProperty* a = m_attributes.GetNth(static_cast<int>(i));
        const rkProperty* b = other.m_attributes.GetNth(static_cast<int>(i));
        if (!(a->m_value == b->m_value))
            return false;
    }
    return true;
}
