// The book's keyword provider: cover keywords answered from the metadata.
#include "model/ebepubkeywordprovider.h"

#include "model/ebbasicinfo.h"

namespace {

typedef wxString (ebBasicInfo::*Getter)() const;

struct KeywordRow {
    const wxChar* keyword;
    Getter getter;
};

// Enumeration and substitution order.
const KeywordRow kKeywords[] = {
    { wxT("%TITLE%"), &ebBasicInfo::GetTitle },
    { wxT("%ID%"), &ebBasicInfo::GetId },
    { wxT("%LANGUAGE%"), &ebBasicInfo::GetLanguage },
    { wxT("%AUTHOR%"), &ebBasicInfo::GetAuthor },
    { wxT("%CONTRIBUTORS%"), &ebBasicInfo::GetContributors },
    { wxT("%PUBLISHER%"), &ebBasicInfo::GetPublisher },
    { wxT("%URL%"), &ebBasicInfo::GetUrl },
    { wxT("%SUBJECT%"), &ebBasicInfo::GetSubject },
    { wxT("%DESCRIPTION%"), &ebBasicInfo::GetDescription },
    { wxT("%DATE%"), &ebBasicInfo::GetDate },
    { wxT("%RIGHTS%"), &ebBasicInfo::GetRights },
    { wxT("%COVERAGE%"), &ebBasicInfo::GetCoverage },
    { wxT("%TYPE%"), &ebBasicInfo::GetType },
    { wxT("%FORMAT%"), &ebBasicInfo::GetFormat },
    { wxT("%SOURCE%"), &ebBasicInfo::GetSource },
    { wxT("%RELATION%"), &ebBasicInfo::GetRelation },
};

} // namespace

wxArrayString ebEpubKeywordProvider::EnumerateKeywords() const
{
    wxArrayString keywords;
    for (const KeywordRow& row : kKeywords)
        keywords.Add(row.keyword);
    return keywords;
}

wxString ebEpubKeywordProvider::GetKeywordValue(const wxString& keyword) const
{
    if (!m_basicInfo)
        return wxString();
    for (const KeywordRow& row : kKeywords)
        if (keyword == row.keyword)
            return (m_basicInfo->*row.getter)();
    return wxString();
}

bool ebEpubKeywordProvider::PerformSubstitutions(wxString& text) const
{
    const wxArrayString keywords = EnumerateKeywords();
    for (size_t i = 0; i < keywords.GetCount(); ++i) {
        if (keywords[i].empty())
            continue;
        text.Replace(keywords[i], GetKeywordValue(keywords[i]), true);
    }
    return true;
}
