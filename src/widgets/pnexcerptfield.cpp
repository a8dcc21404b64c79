// Fields that show an excerpt of a long text and keep the text whole.
#include "widgets/pnexcerptfield.h"

#include <wx/combobox.h>
#include <wx/textctrl.h>

void pnExcerptedField::Show(wxTextEntry& field, const wxString& text, size_t length)
{
    m_excerpt = text.length() > length;
    m_shown = m_excerpt ? pnExcerpt(text, length) : wxString();
    field.ChangeValue(m_excerpt ? m_shown : text);
}

bool pnExcerptedField::Take(const wxTextEntry& field, wxString& text) const
{
    const wxString value = field.GetValue();
    if (m_excerpt && value == m_shown)
        return false;
    if (value == text)
        return false;
    text = value;
    return true;
}

wxTextEntry* pnExcerptedField::EntryOf(wxWindow* window)
{
    if (auto* text = wxDynamicCast(window, wxTextCtrl))
        return text;
    if (auto* combo = wxDynamicCast(window, wxComboBox))
        return combo;
    return nullptr;
}

pnExcerptValidator::pnExcerptValidator(wxString* text, size_t length) : m_text(text), m_length(length) {}

pnExcerptValidator::pnExcerptValidator(const pnExcerptValidator& other)
    : wxValidator(), m_text(other.m_text), m_length(other.m_length), m_field(other.m_field)
{
    wxValidator::Copy(other);
}

bool pnExcerptValidator::Validate(wxWindow*)
{
    return true;
}

bool pnExcerptValidator::TransferToWindow()
{
    wxTextEntry* entry = pnExcerptedField::EntryOf(GetWindow());
    if (!entry || !m_text)
        return false;
    m_field.Show(*entry, *m_text, m_length);
    return true;
}

bool pnExcerptValidator::TransferFromWindow()
{
    wxTextEntry* entry = pnExcerptedField::EntryOf(GetWindow());
    if (!entry || !m_text)
        return false;
    m_field.Take(*entry, *m_text);
    return true;
}
