// Keyword providers: bound values and the book's metadata keywords.
#include "model/ebbasicinfo.h"
#include "model/ebepubkeywordprovider.h"

#include <gtest/gtest.h>

// Checks how keyword providers list, look up and replace keywords, first with strings bound
// through AddKeyword, then with the metadata of a book. Both kinds read their values when asked,
// so a test may change a bound string or the ebBasicInfo after the provider was made and expect
// the new text. PerformSubstitutions rewrites the given text in place, one keyword after another,
// so the order of the keywords decides whether a keyword that arrives inside a value is itself
// replaced.
TEST(KeywordProvider, EmptyProviderChangesNothing)
{
    cdKeywordProvider provider;
    wxString text = wxT("%TITLE% stays");
    EXPECT_TRUE(provider.PerformSubstitutions(text));
    EXPECT_EQ(text, wxT("%TITLE% stays"));
    EXPECT_TRUE(provider.EnumerateKeywords().IsEmpty());
    EXPECT_EQ(provider.GetKeywordValue(wxT("%TITLE%")), wxT(""));
}

TEST(KeywordProvider, BoundValuesAreReadAtEachSubstitution)
{
    struct Row {
        const wxChar* value;
        const wxChar* text;
        const wxChar* expected;
    };
    // The second row binds a value that holds its own keyword: each of the two occurrences is
    // replaced once and the inserted %TITLE% is not searched again, or the replacement would never
    // end. The third row shows that the case and the closing percent sign both count.
    const Row rows[] = {
        { wxT("x"), wxT("%TITLE%%TITLE%"), wxT("xx") },
        { wxT("%TITLE%!"), wxT("%TITLE% %TITLE%"), wxT("%TITLE%! %TITLE%!") },
        { wxT("x"), wxT("%title% %TITLE"), wxT("%title% %TITLE") },
        { wxT(""), wxT("a%TITLE%b"), wxT("ab") },
    };
    for (const Row& row : rows) {
        // The provider is given the address of this string, so it has to live until the
        // substitution is done.
        wxString value = row.value;
        cdKeywordProvider provider;
        provider.AddKeyword(wxT("%TITLE%"), &value);
        wxString text = row.text;
        EXPECT_TRUE(provider.PerformSubstitutions(text));
        EXPECT_EQ(text, row.expected) << row.text;
    }

    wxString title = wxT("Old");
    cdKeywordProvider provider;
    provider.AddKeyword(wxT("%TITLE%"), &title);
    // Changed after the binding: the result "New" shows that the provider reads the variable and
    // keeps no copy of the old text.
    title = wxT("New");
    wxString text = wxT("%TITLE%");
    provider.PerformSubstitutions(text);
    EXPECT_EQ(text, wxT("New"));
    EXPECT_EQ(provider.GetKeywordValue(wxT("%TITLE%")), wxT("New"));
    EXPECT_EQ(provider.GetKeywordValue(wxT("%TITLE")), wxT(""));
}

TEST(KeywordProvider, OrderOfBindings)
{
    // The author's value holds %TITLE%, so the result depends on %AUTHOR% being bound before
    // %TITLE%.
    wxString first = wxT("1"), second = wxT("2"), author = wxT("%TITLE% by A"), empty;
    cdKeywordProvider provider;
    provider.AddKeyword(wxT("%AUTHOR%"), &author);
    provider.AddKeyword(wxT("%TITLE%"), &first);
    provider.AddKeyword(wxT("%TITLE%"), &second);
    provider.AddKeyword(wxT("%DATE%"), &empty);
    provider.AddKeyword(wxT(""), &second);   // replaces nothing
    provider.AddKeyword(wxT("%NULL%"), nullptr);

    // A later binding replaces a keyword brought in by an earlier value;
    // the second %TITLE% binding finds nothing left.
    wxString text = wxT("%AUTHOR% / %TITLE%");
    // The text goes from "%AUTHOR% / %TITLE%" to "%TITLE% by A / %TITLE%" and then to "1 by A /
    // 1".
    provider.PerformSubstitutions(text);
    EXPECT_EQ(text, wxT("1 by A / 1"));
    // With two bindings of one keyword the lookup answers with the earlier one, in agreement with
    // the substitution.
    EXPECT_EQ(provider.GetKeywordValue(wxT("%TITLE%")), wxT("1"));

    const wxArrayString keywords = provider.EnumerateKeywords();
    // Six bindings give five keywords: the one bound to a null pointer is left out, while the
    // empty keyword and both %TITLE% bindings are listed.
    ASSERT_EQ(keywords.GetCount(), 5u);
    // The list comes sorted, not in binding order; the empty keyword sorts first and causes the
    // leading comma.
    EXPECT_EQ(wxJoin(keywords, ','), wxT(",%AUTHOR%,%DATE%,%TITLE%,%TITLE%"));
}

TEST(BookKeywordProvider, KeywordsInTableOrder)
{
    const ebEpubKeywordProvider provider;
    // The names need no metadata. Their order matters beyond display, as the values are put in
    // following it.
    EXPECT_EQ(wxJoin(provider.EnumerateKeywords(), ','),
              wxT("%TITLE%,%ID%,%LANGUAGE%,%AUTHOR%,%CONTRIBUTORS%,%PUBLISHER%,%URL%,%SUBJECT%,")
              wxT("%DESCRIPTION%,%DATE%,%RIGHTS%,%COVERAGE%,%TYPE%,%FORMAT%,%SOURCE%,%RELATION%"));
}

TEST(BookKeywordProvider, ValuesComeFromTheMetadataAtEachCall)
{
    ebBasicInfo info;
    ebEpubKeywordProvider provider(&info);
    info.SetTitle(wxT("A"));
    // The second instance starts as a copy of the first and then gets its own value, so the title
    // holds A and B.
    info.m_title.AddInstance(info.m_title.m_instances[0]);
    info.m_title.m_instances[1].SetAttributeValue(wxT("Value"), wxT("B"));
    info.SetAuthor(wxT("C"));
    // The second author is there to be left out: %AUTHOR% is expected to give C alone.
    info.m_author.AddInstance(info.m_author.m_instances[0]);
    info.m_author.m_instances[1].SetAttributeValue(wxT("Value"), wxT("D"));
    info.SetSubject(wxT("S1"));
    info.m_subject.AddInstance(info.m_subject.m_instances[0]);
    info.m_subject.m_instances[1].SetAttributeValue(wxT("Value"), wxT("S2"));

    struct Row {
        const wxChar* text;
        const wxChar* expected;
    };
    // Several titles are joined with "or" and several subjects with "and"; the URL was never set
    // and gives an empty text.
    const Row rows[] = {
        { wxT("%TITLE% by %AUTHOR%"), wxT("A or B by C") },
        { wxT("%title%"), wxT("%title%") },
        { wxT("%TITLE%%TITLE%"), wxT("A or BA or B") },
        { wxT("[%SUBJECT%] [%URL%]"), wxT("[S1 and S2] []") },
    };
    for (const Row& row : rows) {
        wxString text = row.text;
        EXPECT_TRUE(provider.PerformSubstitutions(text));
        EXPECT_EQ(text, row.expected) << row.text;
    }
    EXPECT_EQ(provider.GetKeywordValue(wxT("%AUTHOR%")), wxT("C"));
    EXPECT_EQ(provider.GetKeywordValue(wxT("%author%")), wxT(""));
    // A keyword is looked up with its percent signs; the bare name is unknown and gives an empty
    // text.
    EXPECT_EQ(provider.GetKeywordValue(wxT("AUTHOR")), wxT(""));

    // SetTitle replaces the first instance and leaves the second, hence "Z or B".
    info.SetTitle(wxT("Z"));
    wxString text = wxT("%TITLE%");
    provider.PerformSubstitutions(text);
    EXPECT_EQ(text, wxT("Z or B"));
}

TEST(BookKeywordProvider, KeywordsInsideValues)
{
    ebBasicInfo info;
    const ebEpubKeywordProvider provider(&info);
    // A title of %ID% is replaced later by the identifier; an identifier of
    // %TITLE% comes in after the title was replaced and stays.
    info.SetTitle(wxT("%ID%"));
    info.SetId(wxT("urn:1"));
    wxString text = wxT("%TITLE%");
    provider.PerformSubstitutions(text);
    EXPECT_EQ(text, wxT("urn:1"));

    info.SetTitle(wxT("T"));
    info.SetId(wxT("%TITLE%"));
    text = wxT("%ID%");
    provider.PerformSubstitutions(text);
    EXPECT_EQ(text, wxT("%TITLE%"));
}

TEST(BookKeywordProvider, NullMetadataEmptiesEveryKeyword)
{
    ebEpubKeywordProvider provider;
    EXPECT_EQ(provider.EnumerateKeywords().GetCount(), 16u);
    wxString text = wxJoin(provider.EnumerateKeywords(), '|');
    provider.PerformSubstitutions(text);
    // Sixteen keywords joined by bars leave just the fifteen bars once each keyword has become
    // empty.
    EXPECT_EQ(text, wxString(wxT('|'), 15));
    EXPECT_EQ(provider.GetKeywordValue(wxT("%TITLE%")), wxT(""));

    // Bindings of the base are neither listed nor replaced by the book provider.
    wxString extra = wxT("E");
    provider.AddKeyword(wxT("%EXTRA%"), &extra);
    EXPECT_EQ(provider.EnumerateKeywords().Index(wxT("%EXTRA%")), wxNOT_FOUND);
    text = wxT("%EXTRA%");
    provider.PerformSubstitutions(text);
    EXPECT_EQ(text, wxT("%EXTRA%"));

    // Through the base interface, the overrides answer.
    const cdKeywordProvider& base = provider;
    EXPECT_EQ(base.EnumerateKeywords().GetCount(), 16u);
}

// Each element of the book has the one keyword whose text it gives; an
// element of another kind has none.
TEST(BookKeywordProvider, EachElementNamesTheKeywordOfItsText)
{
    for (size_t i = 0; i < ebBasicInfo::ElementCount; ++i) {
        // A fresh book for each round keeps the marker in one element at a time.
        ebBasicInfo info;
        ebElement& element = *info.GetElement(i);
        SCOPED_TRACE(element.m_displayName.ToStdString());
        // Asked before the marker is set, so the answer cannot depend on the element's value.
        const wxString keyword = ebEpubKeywordProvider::KeywordOf(element);
        element.SetDefaultValue(wxT("marked"));
        const ebEpubKeywordProvider provider(&info);
        size_t giving = 0;
        for (const wxString& each : provider.EnumerateKeywords()) {
            // Contains allows for other text around the marker in the keyword's value.
            if (provider.GetKeywordValue(each).Contains(wxT("marked"))) {
                ++giving;
                EXPECT_EQ(each, keyword);
            }
        }
        EXPECT_EQ(1u, giving);
    }
    ebBasicInfo info;
    // Works on a copy, so the book's own coverage element still has its keyword below; the changed
    // display name alone is enough to lose it.
    ebElement renamed = info.m_coverage;
    renamed.m_displayName = wxT("Spatial");
    EXPECT_EQ(wxT(""), ebEpubKeywordProvider::KeywordOf(renamed));
    EXPECT_EQ(wxT(""), ebEpubKeywordProvider::KeywordOf(ebElement(wxT("dc:unknown"))));
    EXPECT_EQ(wxT("%COVERAGE%"), ebEpubKeywordProvider::KeywordOf(info.m_coverage));
    EXPECT_EQ(wxT("%URL%"), ebEpubKeywordProvider::KeywordOf(info.m_url));
}
