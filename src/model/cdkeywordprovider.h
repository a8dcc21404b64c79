// Keyword providers for cover designs: cdKeywordProvider (the interface and a
// small provider of bound values), cdKeywordEntry (one binding) and
// cdKeywordEntryArray.
#pragma once

#include "foundation/pnowningarray.h"

#include <wx/arrstr.h>
#include <wx/object.h>
#include <wx/string.h>

// One keyword bound to a value string that somebody else owns.
class cdKeywordEntry : public wxObject {
public:
    cdKeywordEntry(const wxString& keyword = wxEmptyString, wxString* value = nullptr)
        : m_keyword(keyword), m_value(value) {}
    cdKeywordEntry(const cdKeywordEntry& other)
        : wxObject(), m_keyword(other.m_keyword), m_value(other.m_value) {}
    cdKeywordEntry& operator=(const cdKeywordEntry& other)
    {
        m_keyword = other.m_keyword;
        m_value = other.m_value;
        return *this;
    }
    // Releases the keyword only; the value string is not ours.
    virtual ~cdKeywordEntry();

    wxString m_keyword;  // exact text to replace, percent signs included
    wxString* m_value;   // not owned; read at each substitution
};

typedef pnOwningArray<cdKeywordEntry> cdKeywordEntryArray;

class cdKeywordProvider : public wxObject {
public:
    cdKeywordProvider() = default;
    virtual ~cdKeywordProvider();

    // Replaces the keywords in the text in place; true.
    virtual bool PerformSubstitutions(wxString& text) const;
    // The keywords PerformSubstitutions replaces, for showing to the user.
    virtual wxArrayString EnumerateKeywords() const;
    // The current value of one keyword; empty when unknown.
    virtual wxString GetKeywordValue(const wxString& keyword) const;
    // Binds the keyword to the value string (which must outlive its use);
    // duplicates are not checked.  A null value binds nothing.
    virtual void AddKeyword(const wxString& keyword, wxString* value);
    virtual bool DoKeywordSubstitutions(wxString& text) const;
    virtual wxArrayString DoKeywordEnumeration() const;

    cdKeywordEntryArray m_keywords;
};
