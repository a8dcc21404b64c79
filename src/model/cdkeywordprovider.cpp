// The keyword provider base: keywords bound to value strings owned elsewhere.
#include "model/cdkeywordprovider.h"

// Replaces bound keywords in a text with the current contents of strings held by pointer, so a
// change to such a string shows at the next call without binding it again. The public calls for
// substituting and listing forward to virtual Do methods, where a derived class can change the
// result. Single lookups read m_keywords directly instead and do not pass through those methods.
cdKeywordEntry::~cdKeywordEntry() = default;

cdKeywordProvider::~cdKeywordProvider() = default;

bool cdKeywordProvider::PerformSubstitutions(wxString& text) const
{
    return DoKeywordSubstitutions(text);
}

wxArrayString cdKeywordProvider::EnumerateKeywords() const
{
    return DoKeywordEnumeration();
}

wxString cdKeywordProvider::GetKeywordValue(const wxString& keyword) const
{
    for (size_t i = 0; i < m_keywords.GetCount(); ++i) {
        const cdKeywordEntry& entry = m_keywords[i];
        // With duplicate bindings the one added first wins.
        if (entry.m_keyword == keyword)
            return entry.m_value ? *entry.m_value : wxString();
    }
    return wxString();
}

void cdKeywordProvider::AddKeyword(const wxString& keyword, wxString* value)
{
    if (value)
        m_keywords.Add(cdKeywordEntry(keyword, value));
}

bool cdKeywordProvider::DoKeywordSubstitutions(wxString& text) const
{
    // Bindings apply in the order added, so text inserted by an earlier one is searched for later
    // keywords.
    for (size_t i = 0; i < m_keywords.GetCount(); ++i) {
        const cdKeywordEntry& entry = m_keywords[i];
        if (entry.m_keyword.empty() || !entry.m_value)
            continue;
        // wxString::Replace resumes after each inserted value, so a value
        // holding its own keyword is not expanded again.
        text.Replace(entry.m_keyword, *entry.m_value, true);
    }
    return true;
}

wxArrayString cdKeywordProvider::DoKeywordEnumeration() const
{
    wxArrayString keywords;
    for (size_t i = 0; i < m_keywords.GetCount(); ++i)
        keywords.Add(m_keywords[i].m_keyword);
    keywords.Sort();
    return keywords;
}
