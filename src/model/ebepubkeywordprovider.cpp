// The book's keyword provider: cover keywords answered from the metadata.
#include "model/ebepubkeywordprovider.h"

#include "model/ebbasicinfo.h"

namespace {

// Answers cover keywords from a table that ties each keyword to a getter and an element of the
// metadata. Enumeration, lookup and substitution all walk this table, so a new row takes effect in
// each of them and its position sets the order. Values come from m_basicInfo, while KeywordOf
// works without it.
typedef wxString (ebBasicInfo::*Getter)() const;

struct KeywordRow {
    const wxChar* keyword;
    Getter getter;
    // The element whose text the getter gives.
    ebElement ebBasicInfo::*element;
};

// Enumeration and substitution order.
const KeywordRow kKeywords[] = {
    { wxT("%TITLE%"), &ebBasicInfo::GetTitle, &ebBasicInfo::m_title },
    { wxT("%ID%"), &ebBasicInfo::GetId, &ebBasicInfo::m_identifier },
    { wxT("%LANGUAGE%"), &ebBasicInfo::GetLanguage, &ebBasicInfo::m_language },
    { wxT("%AUTHOR%"), &ebBasicInfo::GetAuthor, &ebBasicInfo::m_author },
    { wxT("%CONTRIBUTORS%"), &ebBasicInfo::GetContributors, &ebBasicInfo::m_contributors },
    { wxT("%PUBLISHER%"), &ebBasicInfo::GetPublisher, &ebBasicInfo::m_publisher },
    { wxT("%URL%"), &ebBasicInfo::GetUrl, &ebBasicInfo::m_url },
    { wxT("%SUBJECT%"), &ebBasicInfo::GetSubject, &ebBasicInfo::m_subject },
    { wxT("%DESCRIPTION%"), &ebBasicInfo::GetDescription, &ebBasicInfo::m_description },
    { wxT("%DATE%"), &ebBasicInfo::GetDate, &ebBasicInfo::m_date },
    { wxT("%RIGHTS%"), &ebBasicInfo::GetRights, &ebBasicInfo::m_rights },
    { wxT("%COVERAGE%"), &ebBasicInfo::GetCoverage, &ebBasicInfo::m_coverage },
    { wxT("%TYPE%"), &ebBasicInfo::GetType, &ebBasicInfo::m_type },
    { wxT("%FORMAT%"), &ebBasicInfo::GetFormat, &ebBasicInfo::m_format },
    { wxT("%SOURCE%"), &ebBasicInfo::GetSource, &ebBasicInfo::m_source },
    { wxT("%RELATION%"), &ebBasicInfo::GetRelation, &ebBasicInfo::m_relation },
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
    // Without metadata every value is empty, so PerformSubstitutions then deletes the known
    // keywords from the text instead of leaving them.
    if (!m_basicInfo)
        return wxString();
    for (const KeywordRow& row : kKeywords)
        if (keyword == row.keyword)
            return (m_basicInfo->*row.getter)();
    return wxString();
}

wxString ebEpubKeywordProvider::KeywordOf(const ebElement& element)
{
    // A new record supplies the names to compare with, so the element may belong to any book or be
    // a copy. Both names are compared because the web site element has no XML name to tell it by.
    const ebBasicInfo named;
    for (const KeywordRow& row : kKeywords) {
        const ebElement& kind = named.*row.element;
        if (kind.m_xmlName == element.m_xmlName && kind.m_displayName == element.m_displayName)
            return row.keyword;
    }
    return wxString();
}

bool ebEpubKeywordProvider::PerformSubstitutions(wxString& text) const
{
    const wxArrayString keywords = EnumerateKeywords();
    for (size_t i = 0; i < keywords.GetCount(); ++i) {
        if (keywords[i].empty())
            continue;
        // Replacements run one after the other on the same text. A title containing "%AUTHOR%"
        // therefore has it replaced in a later round, whereas "%TITLE%" inside an author's name
        // stays, its round being over.
        text.Replace(keywords[i], GetKeywordValue(keywords[i]), true);
    }
    return true;
}
