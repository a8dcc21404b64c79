// The encoding list: positions and names agree both ways, name lookups,
// the name an import-encoding choice stores, and the Windows tables.
#include "project/wxencodingenumerator.h"
#include "testutil.h"

#include <gtest/gtest.h>
#include <wx/strconv.h>

namespace {

using testutil::Utf8;

// Scans for an exact, case-sensitive match and returns the first. A missing name records a failure
// but does not stop the calling test, which goes on with -1.
int PositionNamed(const wxString& name)
{
    for (unsigned i = 0; i < wxEncodingEnumerator::GetEncodingNamesCount(); ++i) {
        if (wxEncodingEnumerator::GetEncodingName(i) == name)
            return static_cast<int>(i);
    }
    ADD_FAILURE() << "the list has no entry named " << Utf8(name);
    return -1;
}

} // namespace

TEST(EncodingList, EveryEntryRoundTripsThroughItsNameAndDescription)
{
    const unsigned count = wxEncodingEnumerator::GetEncodingNamesCount();
    // Stops on an empty or one-entry list, over which the loop below would prove next to nothing.
    ASSERT_GT(count, 1u);
    const wxArrayString names = wxEncodingEnumerator::GetEncodingNames();
    const wxArrayString descriptions = wxEncodingEnumerator::GetEncodingDescriptions();
    // The choices list the descriptions and store by position: both lists
    // must line up with the positions.
    ASSERT_EQ(count, names.GetCount());
    // These size checks are fatal because the loop indexes both arrays up to count.
    ASSERT_EQ(count, descriptions.GetCount());
    for (unsigned i = 0; i < count; ++i) {
        const wxString name = wxEncodingEnumerator::GetEncodingName(i);
        SCOPED_TRACE(Utf8(name));
        EXPECT_EQ(name, names[i]);
        EXPECT_EQ(wxEncodingEnumerator::GetEncodingDescription(i), descriptions[i]);
        // This also proves the names distinct: if two positions shared a name, the lookup could
        // give only one of them and the other would fail here.
        EXPECT_EQ(static_cast<int>(i), wxEncodingEnumerator::FindEncodingForName(name));
        EXPECT_TRUE(wxEncodingEnumerator::HasEncodingForName(name));
        EXPECT_EQ(name, wxEncodingEnumerator::GetEncodingNameForDescription(descriptions[i]));
        EXPECT_EQ(descriptions[i], wxEncodingEnumerator::GetEncodingDescriptionForName(name));
        // An untouched choice stores the name it started from.
        EXPECT_EQ(name, wxEncodingEnumerator::GetEncodingNameForChoice(name, i));
    }
}

TEST(EncodingList, NamesAreLookedUpInEverySpellingTheToolkitKnows)
{
    struct Row {
        const char* name;
        const char* entry;   // the list entry it selects; null: none (position 0)
    };
    // Letter case is ignored for the encoding names ("koi8-r" selects "KOI8-R") but not for
    // "default": "Default" is a miss.
    const Row rows[] = {
        {"UTF-8", "UTF-8"},
        {"utf8", "UTF-8"},
        {"windows-1252", "WINDOWS-1252"},
        {"cp1252", "WINDOWS-1252"},
        {"iso-8859-1", "ISO-8859-1"},
        {"koi8-r", "KOI8-R"},
        {"default", "default"},
        {"Default", nullptr},
        {"x-no-such-encoding", nullptr},
        {"", "default"},   // the toolkit's own reading of no name
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const wxString name = wxString::FromUTF8(r.name);
        const int expected = r.entry ? PositionNamed(wxString::FromUTF8(r.entry)) : 0;
        EXPECT_EQ(expected, wxEncodingEnumerator::FindEncodingForName(name));
        // A miss gives position 0, the same as a hit on the first entry, so the position alone
        // cannot tell them apart. HasEncodingForName and the empty description do.
        EXPECT_EQ(r.entry != nullptr, wxEncodingEnumerator::HasEncodingForName(name));
        EXPECT_EQ(r.entry == nullptr, wxEncodingEnumerator::GetEncodingDescriptionForName(name).empty());
    }
    // This all-lower-case text matches no description, and the miss shows as an empty name.
    EXPECT_EQ("", Utf8(wxEncodingEnumerator::GetEncodingNameForDescription(wxT("windows western european (cp 1252)"))));
}

TEST(EncodingList, AChoiceKeepsAStoredNameItCannotShowUntilItIsMoved)
{
    // Positions are looked up rather than written as numbers, so the rows below do not depend on
    // where these entries stand in the list.
    const int utf8 = PositionNamed(wxT("UTF-8"));
    const int latin1 = PositionNamed(wxT("ISO-8859-1"));
    struct Row {
        const char* stored;
        int position;
        const char* expected;
    };
    // A stored name the list lacks is shown at position 0, so 0 means untouched and
    // "x-mac-unknown" survives; any other position replaces it. A known name is returned in the
    // list's spelling even when untouched: "utf-8" at its own position becomes "UTF-8".
    const Row rows[] = {
        {"x-mac-unknown", 0, "x-mac-unknown"},                              // untouched: kept
        {"x-mac-unknown", utf8, "UTF-8"},                                   // moved: the entry's name
        {"utf-8", utf8, "UTF-8"},                                           // known: the mapper's own name
        {"utf-8", latin1, "ISO-8859-1"},
        {"Default", 0, "Default"},                                          // not the default entry's name
    };
    for (const Row& r : rows) {
        // Stored names repeat between rows, so the trace needs the position as well to identify a
        // failing row.
        SCOPED_TRACE(std::string(r.stored) + " at " + std::to_string(r.position));
        EXPECT_EQ(r.expected, Utf8(wxEncodingEnumerator::GetEncodingNameForChoice(wxString::FromUTF8(r.stored),
                                                                                   static_cast<unsigned>(r.position))));
    }
}

TEST(EncodingList, WindowsTablesAreFilledAtStartUp)
{
    // The module filled them when the toolkit started; filling again changes nothing.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        ASSERT_EQ(16u, wxEncodingEnumerator::GetWindowsCharsetCount());
        ASSERT_EQ(211u, wxEncodingEnumerator::GetWindowsLanguageCount());
        EXPECT_EQ(16u, wxEncodingEnumerator::GetWindowsCharsetCodes().GetCount());
        EXPECT_EQ(211u, wxEncodingEnumerator::GetWindowsLanguageCodes().GetCount());
        // The first pass checks the tables before this call and the second checks them after it.
        // If Init() appended rows instead of leaving a filled table alone, the second pass would
        // find 32 character sets, not 16.
        wxEncodingEnumerator::Init();
    }

    // The first row with a code wins: code 0 is "UTF-8", not "ANSI".
    EXPECT_EQ(0, wxEncodingEnumerator::FindWindowsCharsetForCode(0));
    EXPECT_EQ("utf-8", Utf8(wxEncodingEnumerator::GetEncodingForWindowsCharsetCode(0)));
    // Lookup by name still reaches the row that lookup by code passes over: "ANSI" is at position
    // 4, though code 0 leads to position 0.
    EXPECT_EQ(4, wxEncodingEnumerator::FindWindowsCharsetForName(wxT("ANSI")));
    EXPECT_EQ("windows-1251", Utf8(wxEncodingEnumerator::GetEncodingForWindowsCharsetCode(204)));
    EXPECT_EQ("BIG5", Utf8(wxEncodingEnumerator::GetEncodingForWindowsCharsetCode(136)));
    // Position 15 is the last of the 16 rows, so a table cut short or reordered at its end shows
    // here.
    EXPECT_EQ("Chinese Big 5", Utf8(wxEncodingEnumerator::GetWindowsCharsetName(15)));
    EXPECT_EQ(-1, wxEncodingEnumerator::FindWindowsCharsetForCode(77));
    // A code with no row gives -1 as a position and an empty string as an encoding.
    EXPECT_EQ("", Utf8(wxEncodingEnumerator::GetEncodingForWindowsCharsetCode(77)));
    // Character set names are matched with their case: "ANSI" was found above, "ansi" is not.
    EXPECT_EQ(-1, wxEncodingEnumerator::FindWindowsCharsetForName(wxT("ansi")));

    EXPECT_EQ("System Default Language", Utf8(wxEncodingEnumerator::GetWindowsLanguageName(0)));
    EXPECT_EQ(2048, wxEncodingEnumerator::GetWindowsLanguageCode(0));
    EXPECT_EQ("Afrikaans (South Africa)", Utf8(wxEncodingEnumerator::GetWindowsLanguageName(1)));
    EXPECT_EQ("Yoruba (Nigeria)", Utf8(wxEncodingEnumerator::GetWindowsLanguageName(210)));
    const int english = wxEncodingEnumerator::FindWindowsLanguageForName(wxT("English (United Kingdom)"));
    // Fatal, because the position is used as an index next and a miss would pass -1.
    ASSERT_GE(english, 0);
    EXPECT_EQ(2057, wxEncodingEnumerator::GetWindowsLanguageCode(english));
    // The default language code must lead back to the same row, which ties the default to code
    // 2057.
    EXPECT_EQ(english, wxEncodingEnumerator::FindWindowsLanguageForCode(
                           wxEncodingEnumerator::GetDefaultWindowsLanguageCode()));
    EXPECT_EQ(-1, wxEncodingEnumerator::FindWindowsLanguageForCode(1));
    // By the first-row rule above, this default code 0 resolves to "UTF-8" and not to "ANSI".
    EXPECT_EQ(0, wxEncodingEnumerator::GetDefaultWindowsCharsetCode());
}

TEST(EncodingList, ConvertersReadTextInTheChosenEncoding)
{
    struct Row {
        const char* name;
        // A std::string with its own length, because UTF-16LE text contains zero bytes: four
        // characters of two bytes make 8, and a plain char pointer would end after the "C".
        std::string bytes;   // "Café" in that encoding
    };
    // The empty name is expected to read UTF-8, with the same bytes as the row that names it.
    const Row rows[] = {
        {"", "Caf\xC3\xA9"},
        {"UTF-8", "Caf\xC3\xA9"},
        {"WINDOWS-1252", "Caf\xE9"},
        {"ISO-8859-15", "Caf\xE9"},
        {"UTF-16LE", std::string("C\0a\0f\0\xE9\0", 8)},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        std::unique_ptr<wxMBConv> conv = wxEncodingEnumerator::CreateConverter(wxString::FromUTF8(r.name));
        // Fatal, because the converter is dereferenced on the next line.
        ASSERT_TRUE(conv);
        // The byte count is passed so that zero bytes do not end the text. A converter that cannot
        // read the bytes leaves the string empty, which fails the comparison.
        EXPECT_EQ("Caf\xC3\xA9", Utf8(wxString(r.bytes.data(), *conv, r.bytes.size())));
    }
    // The list's "Default encoding" entry reads text in the system's
    // encoding; the toolkit knows no converter by that name.
    const std::string text = "Caf\xC3\xA9";
    std::unique_ptr<wxMBConv> system = wxEncodingEnumerator::CreateConverter(wxT("default"));
    // The expected text is computed rather than written out, because the system's encoding differs
    // between machines and may not read these bytes as "Café".
    EXPECT_EQ(Utf8(wxString(text.data(), wxCSConv(wxFONTENCODING_SYSTEM), text.size())),
              Utf8(wxString(text.data(), *system, text.size())));
}
