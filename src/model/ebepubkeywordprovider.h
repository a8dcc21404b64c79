// The book's keyword provider: %TITLE%, %AUTHOR% and the other metadata
// keywords, read from an ebBasicInfo at each call.
#pragma once

#include "model/cdkeywordprovider.h"

class ebBasicInfo;
class ebElement;

class ebEpubKeywordProvider : public cdKeywordProvider {
public:
    // The metadata is not owned and may be null (every keyword is then empty).
    explicit ebEpubKeywordProvider(ebBasicInfo* basicInfo = nullptr) : m_basicInfo(basicInfo) {}

    // The sixteen keywords in a fixed order (not sorted).
    wxArrayString EnumerateKeywords() const override;
    wxString GetKeywordValue(const wxString& keyword) const override;
    bool PerformSubstitutions(wxString& text) const override;

    // The keyword that gives the text of an element of that kind (told by
    // its XML and display names as a new project names the elements), or
    // empty.
    static wxString KeywordOf(const ebElement& element);

    ebBasicInfo* m_basicInfo;
};
