#include "foundation/pntextutilities.h"

#include <gtest/gtest.h>
#include <wx/translation.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace {

wxString U(const char* s) { return wxString::FromUTF8(s); }

wxArrayString Arr(std::initializer_list<const char*> items)
{
    wxArrayString a;
    for (const char* s : items)
        a.Add(U(s));
    return a;
}

std::string Join(const wxArrayString& a)
{
    std::string out;
    for (size_t i = 0; i < a.size(); ++i)
        out += (i ? "|" : "") + std::string(a[i].utf8_str());
    return "[" + out + "]";
}

TEST(TextUtilities, HtmlEscapingDoublesExistingEntities)
{
    const struct { const char* in; const char* out; } cases[] = {
        {"AT&T <b>", "AT&amp;T &lt;b&gt;"},
        {"&lt;", "&amp;lt;"},
        {"say \"hi\" & 'bye'", "say \"hi\" &amp; 'bye'"},
        {"", ""},
        {"caf\xc3\xa9 > tea", "caf\xc3\xa9 &gt; tea"},
    };
    for (const auto& c : cases) {
        wxString text = U(c.in);
        pnConvertTextToHTML(text);
        EXPECT_EQ(U(c.out), text) << c.in;
    }
}

TEST(TextUtilities, StripWhitespaceAtChosenEnds)
{
    const wxString sample = wxT("\t a \r\n");
    const struct { int ends; bool newlinesOnly; const wxString expected; } cases[] = {
        {pnSTRIP_BOTH, false, wxT("a")},
        {pnSTRIP_BOTH, true, wxT("\t a ")},
        {pnSTRIP_LEADING, false, wxT("a \r\n")},
        {pnSTRIP_TRAILING, false, wxT("\t a")},
        {0, false, sample},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, pnStripWhitespace(sample, c.ends, c.newlinesOnly)) << c.ends << c.newlinesOnly;
    EXPECT_EQ(wxT(""), pnStripWhitespace(wxT(" \t\r\n "), pnSTRIP_BOTH, false));
}

TEST(TextUtilities, MatchStringSubstringAndWholeWord)
{
    const struct { const char* text; const char* pattern; bool whole; bool found; int pos; } cases[] = {
        {"concat cat", "cat", true, true, 7},
        {"concat cat", "cat", false, true, 3},
        {"aaa", "aa", true, false, 42},       // position untouched
        {"abc", "x", false, false, -1},       // substring mode always stores
        {"the cat.", "cat", true, true, 4},
        {"cat9 cat_x", "cat", true, true, 5}, // "_" is neither letter nor digit
        {"", "cat", true, false, 0},
    };
    for (const auto& c : cases) {
        int pos = 42;
        EXPECT_EQ(c.found, pnMatchString(U(c.text), U(c.pattern), c.whole, &pos)) << c.text;
        EXPECT_EQ(c.pos, pos) << c.text << " / " << c.pattern;
    }
    int pos = 42;
    EXPECT_TRUE(pnMatchString(wxT("Cat"), wxT("cat"), false, false, &pos));
    EXPECT_EQ(0, pos);
    EXPECT_FALSE(pnMatchString(wxT("Cat"), wxT("cat"), false, true, &pos));
    EXPECT_TRUE(pnMatchString(wxT("A CAT"), wxT("cat"), true, false));
}

TEST(TextUtilities, FindFromPosition)
{
    const struct { const char* text; int start; const char* pattern; int expected; } cases[] = {
        {"abc", 0, "c", 2},
        {"abc", 3, "", -1},
        {"abc", 1, "", 1},
        {"abcabc", 1, "abc", 3},
        {"abc", 2, "bc", -1},
        {"abc", -1, "a", -1},
        {"", 0, "", -1},
        {"abcab", 3, "ab", 3},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, pnFindFrom(U(c.text), c.start, U(c.pattern))) << c.text << " @" << c.start;
}

TEST(TextUtilities, SplittingAndJoining)
{
    EXPECT_EQ("[a||b]", Join(pnStringToLines(wxT("a\n\nb"))));
    EXPECT_EQ("[a|b]", Join(pnStringToLines(wxT("a\nb\n"))));
    EXPECT_EQ("[abc]", Join(pnStringToLines(wxT("abc"))));
    EXPECT_EQ("[]", Join(pnStringToLines(wxT(""))));
    EXPECT_EQ("[a\r|b]", Join(pnStringToLines(wxT("a\r\nb"))));

    EXPECT_EQ("[|a||b]", Join(pnStringToArray(wxT(",a,,b,"), wxT(","))));
    EXPECT_EQ("[a|b|c]", Join(pnStringToArray(wxT("  a \tb  c "), wxT(" \t"))));
    EXPECT_EQ("[a|b|c]", Join(pnStringToArray(wxT("a;b,c"), wxT(";,"))));

    EXPECT_EQ(wxT("a,,b"), pnArrayToString(Arr({"", "a", "", "b"}), wxT(",")));
    EXPECT_EQ(wxT(""), pnArrayToString(wxArrayString(), wxT(",")));

    EXPECT_EQ(1, pnArrayElementsInString(wxT("Hello World"), Arr({"xyz", "World", "Hello"}), false));
    EXPECT_EQ(-1, pnArrayElementsInString(wxT("Hello World"), Arr({"world"}), false));
    EXPECT_EQ(0, pnArrayElementsInString(wxT("Hello World"), Arr({"world"}), true));
}

TEST(TextUtilities, SmallTextFunctions)
{
    EXPECT_TRUE(pnIsWild(wxT("*.txt")));
    EXPECT_TRUE(pnIsWild(wxT("a?c")));
    EXPECT_FALSE(pnIsWild(wxT("plain.txt")));

    wxString path = wxT("a\\b\\c");
    pnReplace(path, wxT('\\'), wxT('/'));
    EXPECT_EQ(wxT("a/b/c"), path);

    const struct { const char* in; const char* out; } title[] = {
        {"o'neil", "O'neil"},
        {"jean-paul", "Jean-Paul"},
        {"THE war/peace", "The War/Peace"},
        {"1st place", "1st Place"},
        {"", ""},
    };
    for (const auto& c : title)
        EXPECT_EQ(U(c.out), pnMakeTitleCase(U(c.in))) << c.in;
}

// A message catalogue in the format of a compiled ".mo" file, made from
// pairs of source and translation (sources in ascending order).
std::string MessageCatalogue(const std::vector<std::pair<std::string, std::string>>& pairs)
{
    std::vector<std::pair<std::string, std::string>> all = {
        {"", "Content-Type: text/plain; charset=UTF-8\n"}};
    all.insert(all.end(), pairs.begin(), pairs.end());
    const uint32_t count = static_cast<uint32_t>(all.size());
    const uint32_t sources = 28, translations = sources + 8 * count;
    std::string out, strings;
    auto word = [&out](uint32_t value) { out.append(reinterpret_cast<const char*>(&value), 4); };
    for (uint32_t value : {0x950412deU, 0U, count, sources, translations, 0U, translations + 8 * count})
        word(value);
    const uint32_t stringsAt = translations + 8 * count;
    for (bool translated : {false, true}) {
        for (const auto& pair : all) {
            const std::string& text = translated ? pair.second : pair.first;
            word(static_cast<uint32_t>(text.size()));
            word(stringsAt + static_cast<uint32_t>(strings.size()));
            strings += text;
            strings += '\0';
        }
    }
    return out + strings;
}

// Hands the translations one catalogue in one language.
class OneCatalogueLoader : public wxTranslationsLoader {
public:
    OneCatalogueLoader(const wxString& domain, const wxString& language, const std::string& data)
        : m_domain(domain), m_language(language), m_data(data) {}

    wxMsgCatalog* LoadCatalog(const wxString& domain, const wxString& language) override
    {
        if (domain != m_domain || language != m_language)
            return nullptr;
        return wxMsgCatalog::CreateFromData(wxScopedCharBuffer::CreateNonOwned(m_data.data(), m_data.size()), domain);
    }
    wxArrayString GetAvailableTranslations(const wxString& domain) const override
    {
        return domain == m_domain ? wxArrayString(1, &m_language) : wxArrayString();
    }

private:
    wxString m_domain, m_language;
    std::string m_data;
};

TEST(TextUtilities, ReverseTranslationFindsTheSourceThroughTheCatalogues)
{
    // With no catalogue loaded every text translates to itself.
    ASSERT_EQ(nullptr, wxTranslations::Get()) << "this test sets up the translations itself";
    EXPECT_EQ(wxT("Cover"), pnGetReverseTranslation(wxT("Cover"), Arr({"Title", "Cover"})));
    EXPECT_EQ(wxT("Couverture"), pnGetReverseTranslation(wxT("Couverture"), Arr({"Title", "Cover"})));
    EXPECT_EQ(wxT("x"), pnGetReverseTranslation(wxT("x"), wxArrayString()));

    // With a French catalogue, a text shown in French leads back to its source.
    auto* translations = new wxTranslations;
    translations->SetLoader(new OneCatalogueLoader(wxT("pimbrel-test"), wxT("fr"),
        MessageCatalogue({{"Cover", "Couverture"}, {"Table of Contents", "Table des mati\xc3\xa8res"},
                          {"Title", "Titre"}})));
    translations->SetLanguage(wxT("fr"));
    wxTranslations::Set(translations);
    struct Forget {
        ~Forget() { wxTranslations::Set(nullptr); }
    } forget;
    ASSERT_TRUE(translations->AddCatalog(wxT("pimbrel-test")));
    ASSERT_EQ(wxT("Couverture"), wxGetTranslation(wxT("Cover")));

    const wxArrayString sources = Arr({"Title", "Table of Contents", "Cover"});
    const struct {
        const char* shown;
        const char* source;
    } rows[] = {
        {"Couverture", "Cover"},
        {"Titre", "Title"},
        {"Table des mati\xc3\xa8res", "Table of Contents"},
        // A source is itself, even where it is also some other text's translation.
        {"Cover", "Cover"},
        // Only an exact match counts.
        {"couverture", "couverture"},
        {"Couverture ", "Couverture "},
        {"Chapitre", "Chapitre"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(U(row.source), pnGetReverseTranslation(U(row.shown), sources)) << row.shown;
    EXPECT_EQ(wxT("Couverture"), pnGetReverseTranslation(wxT("Couverture"), wxArrayString()));
    EXPECT_EQ(wxT("Couverture"), pnGetReverseTranslation(wxT("Couverture"), Arr({"Title"})));
}

TEST(TextUtilities, NumbersAsText)
{
    const struct { int n; const char* roman; } romans[] = {
        {944, "CMXLIV"}, {14, "XIV"}, {0, "0"}, {-5, "0"}, {4000, "MMMM"},
        {1, "I"}, {3999, "MMMCMXCIX"}, {1994, "MCMXCIV"},
    };
    for (const auto& c : romans)
        EXPECT_EQ(U(c.roman), pnConvertNumberToRomanNumeral(c.n)) << c.n;
    // -1 releases the tables; the next conversion builds them again.
    EXPECT_EQ(wxT(""), pnConvertNumberToRomanNumeral(-1));
    EXPECT_EQ(wxT("XL"), pnConvertNumberToRomanNumeral(40));

    const struct { int n; const char* letter; } letters[] = {{1, "a"}, {26, "z"}, {27, ""}, {0, ""}, {-3, ""}};
    for (const auto& c : letters)
        EXPECT_EQ(U(c.letter), pnConvertNumberToLetter(c.n)) << c.n;

    // Ordinals: words up to nine, then figures whose suffix follows the last
    // digit, except in the teens of every hundred.
    const struct { size_t n; const char* ordinal; } ordinals[] = {
        {1, "first"},    {2, "second"},  {3, "third"},    {4, "fourth"},   {5, "fifth"},
        {6, "sixth"},    {7, "seventh"}, {8, "eighth"},   {9, "ninth"},    {10, "10th"},
        {11, "11th"},    {12, "12th"},   {13, "13th"},    {14, "14th"},    {20, "20th"},
        {21, "21st"},    {22, "22nd"},   {23, "23rd"},    {24, "24th"},    {100, "100th"},
        {101, "101st"},  {102, "102nd"}, {103, "103rd"},  {111, "111th"},  {112, "112th"},
        {113, "113th"},  {1011, "1011th"}, {1021, "1021st"}, {10000, "10000th"}, {0, "0th"},
    };
    for (const auto& c : ordinals)
        EXPECT_EQ(U(c.ordinal), pnOrdinal(c.n)) << c.n;

    const struct { long ms, h, m, s; } hms[] = {
        {3723456, 1, 2, 3}, {7200000, 2, 0, 0}, {999, 0, 0, 0}, {0, 0, 0, 0}, {86399999, 23, 59, 59},
    };
    for (const auto& c : hms) {
        long h = -1, m = -1, s = -1;
        EXPECT_TRUE(pnCalculateHMS(c.ms, h, m, s));
        EXPECT_EQ(c.h, h) << c.ms;
        EXPECT_EQ(c.m, m) << c.ms;
        EXPECT_EQ(c.s, s) << c.ms;
    }
}

} // namespace

// A message quotes a name or value from an outside file by its first
// characters only, however long it is, and reads no more of it than that.
TEST(TextUtilities, ExcerptsQuoteTheStartOfALongText)
{
    const std::string sixty(60, 'a');
    const std::string ellipsis = "\xE2\x80\xA6";
    // Three bytes a character: the bytes read for 60 characters end inside one.
    std::string sun100, sun60;
    for (int i = 0; i < 100; ++i)
        (i < 60 ? sun60 : sun100) += "\xE6\x97\xA5";
    sun100 = sun60 + sun100;
    const struct {
        std::string in;
        size_t limit;
        std::string out;
    } rows[] = {
        {"", 60, ""},
        {"short", 60, "short"},
        {sixty, 60, sixty},                                    // exactly the limit: whole
        {sixty + "b", 60, sixty + ellipsis},
        {"\xC3\xA9t\xC3\xA9 d\xE2\x80\x99" "abc", 5, "\xC3\xA9t\xC3\xA9 d" + ellipsis},  // characters, not bytes
        {"\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80", 2, "\xF0\x9F\x98\x80\xF0\x9F\x98\x80" + ellipsis},
        {"caf\xE9 latin", 4, "caf\xC3\xA9" + ellipsis},           // not UTF-8: read as Latin-1
        {sun100, 60, sun60 + ellipsis},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(U(row.out.c_str()), pnExcerptUtf8(row.in.c_str(), wxString::npos, row.limit)) << row.in;
        EXPECT_EQ(U(row.out.c_str()), pnExcerptUtf8(row.in.data(), row.in.size(), row.limit)) << row.in;
        if (row.in.find('\xE9') == std::string::npos) {
            EXPECT_EQ(U(row.out.c_str()), pnExcerpt(U(row.in.c_str()), row.limit)) << row.in;
        }
    }
    // Only the start of the bytes is read (at most four a character): the
    // rest need not even be there (the sanitized build checks it).
    const char unterminated[12] = {'x', 'y', 'z', 'x', 'y', 'z', 'x', 'y', 'z', 'x', 'y', 'z'};
    EXPECT_EQ(wxString(wxT("xy")) + wxUniChar(0x2026), pnExcerptUtf8(unterminated, 1000000, 2));
    EXPECT_EQ(wxString(), pnExcerptUtf8(nullptr));
}

// A field takes a text whole up to the single-line entry's 65,534 bytes of
// UTF-8, whatever the width of its characters; the note beside a longer one
// groups its counts.
TEST(TextUtilities, AFieldTakesTextsUpToTheEntrysBytes)
{
    const auto repeat = [](const char* unit, size_t count, const char* tail) {
        std::string text;
        for (size_t i = 0; i < count; ++i)
            text += unit;
        return text + tail;
    };
    const struct {
        std::string text;
        bool fits;
    } rows[] = {
        {"", true},
        {std::string(65534, 'a'), true},
        {std::string(65535, 'a'), false},
        {repeat("\xC3\xA9", 32767, ""), true},                 // two bytes a character
        {repeat("\xC3\xA9", 32767, "a"), false},
        {repeat("\xE4\xB8\xAD", 21844, "ab"), true},           // three
        {repeat("\xE4\xB8\xAD", 21844, "abc"), false},
        {repeat("\xF0\x9F\x98\x80", 16383, "ab"), true},       // four: far fewer characters
        {repeat("\xF0\x9F\x98\x80", 16383, "abc"), false},
        {std::string(2u << 20, 'a'), false},
    };
    for (const auto& row : rows)
        EXPECT_EQ(row.fits, pnFitsField(wxString::FromUTF8(row.text))) << row.text.size() << " bytes";

    EXPECT_EQ(U("The first 10,000 of 2,097,152 characters; the whole text is kept."),
              pnFieldExcerptNote(10000, 2097152));
    EXPECT_EQ(U("The first 999 of 1,000 characters; the whole text is kept."), pnFieldExcerptNote(999, 1000));
    EXPECT_EQ(U("Type the new text; until you do, the whole text of 2,097,152 characters is kept."),
              pnFieldReplacingNote(2097152));
}

// A field that refuses what was put in says how much it holds and how much it
// would have held, with the counts grouped, for one character as for many.
TEST(TextUtilities, AFieldsRefusalSaysWhatItHoldsAndWhatCameIn)
{
    const struct {
        size_t characters;
        size_t bytes;
        const char* message;
    } rows[] = {
        {1, 65535,
         "The character put in would take this field to 65,535 bytes of text, past the 65,534 it holds (one byte "
         "for each plain Latin letter, two to four for other characters). It was not put in: the field is as it "
         "was."},
        {70000, 70004,
         "The 70,000 characters put in would take this field to 70,004 bytes of text, past the 65,534 it holds "
         "(one byte for each plain Latin letter, two to four for other characters). None of them was put in: the "
         "field is as it was."},
    };
    for (const auto& row : rows)
        EXPECT_EQ(U(row.message), pnFieldRefusal(row.characters, row.bytes));
}

// A character UTF-8 cannot hold (a surrogate alone, a code past U+10FFFF),
// which the toolkit's entry would show as an empty field and give back
// empty, keeps the text out of the field however short: the field shows it
// with U+FFFD in that place and says so.
TEST(TextUtilities, AFieldShowsATextWithACharacterUtf8CannotHoldAndSaysSo)
{
    const wxString fffd(wxUniChar(0xFFFD)), ab(wxT("ab"));
    const struct {
        const char* what;
        wxString text;
        wxString shown;
        bool whole;  // shown whole, only mended (else its start)
    } rows[] = {
        {"a high surrogate alone", ab + wxUniChar(0xD800) + ab, ab + fffd + ab, true},
        {"a low surrogate alone", wxString(wxUniChar(0xDFFF)), fffd, true},
        {"a pair of surrogates, which UTF-32 does not use", wxString(wxUniChar(0xD83D)) + wxUniChar(0xDE00),
         fffd + fffd, true},
        {"a code past U+10FFFF", wxString(wxUniChar(0x110000)) + ab, fffd + ab, true},
        {"a surrogate past the part shown", wxString(pnSHOWN_FIELD_LENGTH, 'a') + wxUniChar(0xD800),
         wxString(pnSHOWN_FIELD_LENGTH, 'a') + wxUniChar(0x2026), false},
        {"a surrogate at the start of a long text", wxString(wxUniChar(0xD800)) + wxString(70000, 'a'),
         fffd + wxString(pnSHOWN_FIELD_LENGTH - 1, 'a') + wxUniChar(0x2026), false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_FALSE(pnFitsField(row.text));
        EXPECT_TRUE(pnFieldExcerpt(row.text) == row.shown);
        EXPECT_TRUE(pnFieldExcerpt(row.text).utf8_str().length() > 0);
        // A message, a label or a line quoting the text shows the same
        // characters where a field would (the toolkit would show none).
        for (const size_t limit : {pnEXCERPT_LENGTH, pnSHOWN_LINE_LENGTH, pnPATH_EXCERPT_LENGTH}) {
            const wxString quoted = pnExcerpt(row.text, limit);
            const bool cut = row.text.length() > limit;
            const wxString expected = cut ? pnFieldExcerpt(row.text).Left(limit) + wxUniChar(0x2026) : row.shown;
            EXPECT_TRUE(quoted == expected) << limit;
            EXPECT_TRUE(quoted.utf8_str().length() > 0) << limit;
        }
        if (row.whole)
            EXPECT_EQ(U("Characters no text can hold are shown as \xEF\xBF\xBD; the whole text is kept."),
                      pnFieldNote(row.text));
        else
            EXPECT_EQ(pnFieldExcerptNote(pnSHOWN_FIELD_LENGTH, row.text.length()), pnFieldNote(row.text));
    }
    // Characters UTF-8 holds are shown as they are.
    const wxString valid = wxString(wxUniChar(0xD7FF)) + wxUniChar(0xE000) + wxUniChar(0xFFFD) + wxUniChar(0x10FFFF);
    EXPECT_TRUE(pnFitsField(valid));
}

TEST(TextUtilities, ASizeIsToldApartFromTheLimitItPasses)
{
    // However close to the limit, the refusal's two figures differ: more
    // decimals where they tell them apart, else bytes.
    const unsigned long long mb = 1ULL << 20, limit = 64 * mb;
    const struct {
        unsigned long long size, limit;
        const char* sizeText;
        const char* limitText;
    } rows[] = {
        {65 * mb, limit, "65.0 MB", "64.0 MB"},
        {limit + 100 * 1024, limit, "64.1 MB", "64.0 MB"},
        {limit + 10 * 1024, limit, "64.01 MB", "64.00 MB"},
        {limit + 1024, limit, "64.001 MB", "64.000 MB"},
        {limit + 1, limit, "67108865 bytes", "67108864 bytes"},
        {limit, limit, "64.0 MB", "64.0 MB"},                   // equal: as they are
        {2049, 2048, "2.001 KB", "2.000 KB"},
        {3 * 1024, 2 * 1024, "3.0 KB", "2.0 KB"},
    };
    for (const auto& row : rows) {
        wxString sizeText, limitText;
        pnSizeAndLimitTexts(row.size, row.limit, sizeText, limitText);
        EXPECT_EQ(row.sizeText, sizeText.ToStdString()) << row.size;
        EXPECT_EQ(row.limitText, limitText.ToStdString()) << row.size;
    }
}
