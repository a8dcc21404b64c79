// The pronunciation table: its file, lookups and the rewriting of texts and
// files.
#include "speech/wxttspronunciationtable.h"
#include "speechtestsupport.h"
#include "testutil.h"

#include <gtest/gtest.h>
#include <wx/filefn.h>

#include <functional>
#include <utility>
#include <vector>

using testutil::Utf8;

namespace {

// A list of pairs rather than a map: it keeps order and duplicates, and the tests check both.
typedef std::vector<std::pair<std::string, std::string>> Entries;

// Word and replacement belong together by their index in two parallel lists.
Entries EntriesOf(const wxTTSPronunciationTable& table)
{
    Entries entries;
    for (size_t i = 0; i < table.GetCount(); ++i)
        entries.emplace_back(Utf8(table.m_words[i]), Utf8(table.m_replacements[i]));
    return entries;
}

// Starts with the byte order mark FF FE and writes each character low byte first: "N" becomes 4E
// 00. The zero high byte is right for ASCII input alone.
std::string Utf16LE(const std::string& ascii)
{
    std::string out = "\xFF\xFE";
    for (char c : ascii) {
        out += c;
        out += '\0';
    }
    return out;
}

// Indexes at the end because adding a word makes an earlier index stale.
wxTTSPronunciationTable MakeTable(const Entries& entries)
{
    wxTTSPronunciationTable table;
    for (const auto& entry : entries)
        table.AddString(wxString::FromUTF8(entry.first), wxString::FromUTF8(entry.second));
    table.Index();
    return table;
}

} // namespace

TEST(PronunciationTable, LoadsEveryEncodingAndLineEndAndSkipsIncompleteLines)
{
    struct Row {
        const char* what;
        // Must be a std::string: the UTF-16 row holds zero bytes, at which a C string would end.
        std::string bytes;
        Entries expected;
    };
    // In the row about blanks, "x,y,z" splits at its first comma into "x" and "y,z", while
    // ",nothing", "nothing,", "no comma" and the empty line lack a word or a replacement and are
    // skipped. Words come back in lower case.
    const std::vector<Row> rows = {
        {"UTF-8 with BOM and CRLF", "\xEF\xBB\xBFNASA,nassa\r\ncaf\xC3\xA9,ka fay\r\n",
         {{"nasa", "nassa"}, {"caf\xC3\xA9", "ka fay"}}},
        {"UTF-16 with BOM and CRLF", Utf16LE("NASA,nassa\r\nTom,tomm\r\n"), {{"nasa", "nassa"}, {"tom", "tomm"}}},
        {"CR only, no final line end", "one,won\rtwo,too", {{"one", "won"}, {"two", "too"}}},
        {"blanks kept, first comma splits",
         "word, lead\n a,b\nx,y,z\n,nothing\nnothing,\nno comma\n\n",
         {{"word", " lead"}, {" a", "b"}, {"x", "y,z"}}},
        // Not UTF-8: read as Latin-1 instead of losing the file.
        {"Latin-1", "caf\xE9,kafay\n", {{"caf\xC3\xA9", "kafay"}}},
    };
    testutil::TempDir dir;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const wxString path = dir.File(wxT("pronunciation.txt"));
        ASSERT_TRUE(testutil::WriteBytes(path, row.bytes));
        wxTTSPronunciationTable table;
        // Loading has to replace what the table held, so this entry must be gone afterwards.
        table.AddString(wxT("stale"), wxT("entry"));
        ASSERT_TRUE(table.LoadFile(path));
        EXPECT_EQ(row.expected, EntriesOf(table));
        // AddString marked the table as modified; a successful load clears the mark.
        EXPECT_FALSE(table.m_modified);
    }
}

TEST(PronunciationTable, SavesLowerCasedUtf8LinesWithoutBomAndReadsThemBack)
{
    testutil::TempDir dir;
    wxTTSPronunciationTable table;
    table.AddString(wxT("NASA"), wxT("nassa"));
    table.AddString(wxString::FromUTF8("Caf\xC3\xA9"), wxT(" Ka, Fay"));
    const wxString path = dir.File(wxT("pronunciation.txt"));
    ASSERT_TRUE(table.SaveFile(path));
    // Only the word is lower-cased; the replacement keeps its capitals, leading blank and comma.
    // The comma needs no quoting, since loading splits at the first one in the line.
    EXPECT_EQ("nasa,nassa\ncaf\xC3\xA9, Ka, Fay\n", testutil::ReadBytes(path));
    // Saving must leave no helper file next to the table.
    EXPECT_EQ(std::vector<std::string>{"pronunciation.txt"}, testutil::FolderEntries(dir.Path()));

    wxTTSPronunciationTable loaded;
    ASSERT_TRUE(loaded.LoadFile(path));
    EXPECT_EQ(EntriesOf(table), EntriesOf(loaded));

    // A file that cannot be written leaves the previous one alone.
    EXPECT_FALSE(table.SaveFile(dir.File(wxT("missing/pronunciation.txt"))));
    EXPECT_FALSE(loaded.LoadFile(dir.File(wxT("missing/pronunciation.txt"))));
    // A failed load doesn't keep the old content: the two entries read above are gone.
    EXPECT_EQ(0u, loaded.GetCount());
}

TEST(PronunciationTable, LooksWordsUpIgnoringCaseBeforeAndAfterIndexing)
{
    wxTTSPronunciationTable table;
    table.AddString(wxT("Tom"), wxT("first"));
    table.AddString(wxT("TOM"), wxT("second"));
    // Until Index, the first entry of a duplicated word answers.
    EXPECT_TRUE(table.HasString(wxT("tOm")));
    EXPECT_EQ("first", Utf8(table.GetString(wxT("tom"))));
    table.Index();
    // Once indexed, the last entry of a duplicated word answers instead of the first, although
    // both stay in the lists.
    EXPECT_EQ("second", Utf8(table.GetString(wxT("TOM"))));
    EXPECT_FALSE(table.HasString(wxT("tim")));
    // An unknown word gives an empty text, not an error.
    EXPECT_EQ("", Utf8(table.GetString(wxT("tim"))));

    // A change makes the index stale again.
    table.AddString(wxT("Tim"), wxT("timm"));
    EXPECT_TRUE(table.m_modified);
    EXPECT_EQ("timm", Utf8(table.GetString(wxT("TIM"))));

    // Removes one entry, not every duplicate. The index is stale after adding "Tim", so the first
    // "tom" is the one found and "second" stays.
    table.RemoveString(wxT("TOM"));
    EXPECT_EQ((Entries{{"tom", "second"}, {"tim", "timm"}}), EntriesOf(table));
    table.InsertString(wxT("Ann"), wxT("an"), 1);
    // A position past the end appends: the list has three entries here, so 99 puts "zed" fourth.
    table.InsertString(wxT("Zed"), wxT("zee"), 99);
    EXPECT_EQ((Entries{{"tom", "second"}, {"ann", "an"}, {"tim", "timm"}, {"zed", "zee"}}), EntriesOf(table));

    wxTTSPronunciationTable five = MakeTable({{"a", "1"}, {"b", "2"}, {"c", "3"}, {"d", "4"}, {"e", "5"}});
    // The cast selects removal by position over removal by word. Position 2 holds "c", and the
    // others keep their order.
    five.RemoveString(size_t(2));
    EXPECT_EQ((Entries{{"a", "1"}, {"b", "2"}, {"d", "4"}, {"e", "5"}}), EntriesOf(five));
    // A position past the end is ignored.
    five.RemoveString(size_t(9));
    EXPECT_EQ(4u, five.GetCount());
}

// Words are matched in the text as it came in. Inserted text isn't searched again, or "cat",
// replaced by "cat cat", would never come to an end.
TEST(PronunciationTable, ReplacesWholeWordsOnce)
{
    // Several entries are traps: "don" also occurs inside "don't", "it's" has an apostrophe, and
    // "p", "amp" and "class" also occur in HTML markup.
    const wxTTSPronunciationTable table = MakeTable({{"nasa", "nassa"},
                                                     {"don", "doughn"},
                                                     {"it's", "never"},
                                                     {"cat", "cat cat"},
                                                     {"1984", "nineteen eighty-four"},
                                                     {"caf\xC3\xA9", "kafay"},
                                                     {"p", "pea"},
                                                     {"amp", "ampere"},
                                                     {"class", "klass"}});
    struct Row {
        const char* text;
        bool markup;
        const char* expected;
        bool replaced;
    };
    // An apostrophe ends a word, so "don't" becomes "doughn't" and the entry "it's" never matches.
    // Digits count as part of a word: "19840" isn't "1984" followed by a 0. The accented letter
    // belongs to its word as well.
    const std::vector<Row> rows = {
        {"NASA, Nasa and nasa.", false, "nassa, nassa and nassa.", true},
        {"don't; it's", false, "doughn't; it's", true},
        {"a cat", false, "a cat cat", true},
        {"In 1984 or 19840", false, "In nineteen eighty-four or 19840", true},
        {"caf\xC3\xA9 au lait", false, "kafay au lait", true},
        {"<p class=\"p\">p &amp; amp</p>", false, "<pea klass=\"pea\">pea &ampere; ampere</pea>", true},
        // Markup mode leaves tags and character references alone.
        {"<p class=\"p\">p &amp; amp &#233;</p>", true, "<p class=\"p\">pea &amp; ampere &#233;</p>", true},
        {"Nothing here", true, "Nothing here", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        // Filled beforehand to show that the result is overwritten even when no word matches and
        // the call returns false.
        wxString result = wxT("old");
        EXPECT_EQ(row.replaced, table.ReplaceStrings(wxString::FromUTF8(row.text), result, row.markup));
        EXPECT_EQ(row.expected, Utf8(result));
    }
}

// If a word is replaced or a title emptied, the file is rewritten with LF line ends; otherwise it
// is copied byte for byte.
TEST(PronunciationTable, RewritesFilesEmptyingOnlyTheTitle)
{
    const wxTTSPronunciationTable table = MakeTable({{"nasa", "nassa"}, {"title", "tittle"}});
    struct Row {
        const char* what;
        std::string input;
        // Passed on as the third argument: 1 empties the title, 0 leaves it.
        int blank;
        bool markup;
        std::string expected;
    };
    // Title and body share a line, so emptying must stop at the closing tag and the NASA in the
    // body must still be replaced. There is no final line end; the rewritten file gains one.
    const std::string onePage =
        "<html><head><title>NASA</title></head><body><p>NASA flies</p></body></html>";
    // Line breaks within a title go with its text, so three lines become "<TITLE></TITLE>".
    // Without a closing tag only "Open" is lost and "next" stays. "title" is in the table on
    // purpose: markup mode must not turn the tag into "tittle".
    const std::vector<Row> rows = {
        {"one-line page keeps its body", onePage, 1, true,
         "<html><head><title></title></head><body><p>nassa flies</p></body></html>\n"},
        {"title over several lines, CRLF", "<TITLE>\r\nBook\r\n</TITLE>\r\n<p>x</p>\r\n", 1, true,
         "<TITLE></TITLE>\n<p>x</p>\n"},
        {"no table word: still rewritten with blanking", "<title>T</title>\r\nplain\r\n", 1, true,
         "<title></title>\nplain\n"},
        {"mixed-case tag is not a title tag", "<Title>T</Title>\n", 1, true, "<Title>T</Title>\n"},
        {"unclosed title empties the rest of its line", "<title>Open\nnext\n", 1, true, "<title>\nnext\n"},
        {"without markup mode tag names are words too", "<title>a</title>\n", 0, false,
         "<tittle>a</tittle>\n"},
        {"nothing changed: byte copy", "\xEF\xBB\xBFplain\r\ntext", 0, true, "\xEF\xBB\xBFplain\r\ntext"},
        {"empty file: byte copy", "", 1, true, ""},
    };
    testutil::TempDir dir;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const wxString in = dir.File(wxT("in.html"));
        const wxString out = dir.File(wxT("out.html"));
        ASSERT_TRUE(testutil::WriteBytes(in, row.input));
        // Old content in the output file shows up a run that wrote nothing, above all in the row
        // for the empty file.
        ASSERT_TRUE(testutil::WriteBytes(out, "stale"));
        ASSERT_TRUE(table.ReplaceStringsInFile(in, out, row.blank, row.markup));
        EXPECT_EQ(row.expected, testutil::ReadBytes(out));
    }

    const wxString out = dir.File(wxT("never.html"));
    EXPECT_FALSE(table.ReplaceStringsInFile(dir.File(wxT("missing.html")), out, 1, true));
    // A missing input must not leave an empty output file behind.
    EXPECT_FALSE(wxFileExists(out));
}

namespace {

// Calls the check with each line-break case of a word, then of a replacement.
void ForEveryBreak(const std::function<void(bool inWord, const testutil::LineBreakCase& c)>& check)
{
    for (const bool inWord : {true, false}) {
        for (const testutil::LineBreakCase& c : testutil::LineBreakCases(inWord ? "lieu" : "left", "tenant")) {
            // The trace lives while the check runs, so a failure inside it names the case.
            SCOPED_TRACE((inWord ? "word, " : "replacement, ") + c.what);
            check(inWord, c);
        }
    }
}

} // namespace

// A word or a replacement given with a line break never spills into another
// line of the file: the table's own save and load keep the entry (without
// the breaks at its ends; one inside becomes a blank) and its neighbours.
TEST(PronunciationTable, LineBreaksInAnEntryNeverSpillIntoOtherLines)
{
    testutil::TempDir dir;
    const wxString path = dir.File(wxT("pronunciation.txt"));
    // A failed ASSERT in here leaves just this call of the lambda; the remaining cases still run.
    ForEveryBreak([&](bool inWord, const testutil::LineBreakCase& c) {
        const std::string word = inWord ? c.text : "lieutenant";
        const std::string replacement = inWord ? "leftenant" : c.text;
        const Entries expected = {{"alpha", "al-fa"},
                                  {inWord ? c.kept : word, inWord ? replacement : c.kept},
                                  {"omega", "oh-mega"}};
        // Added and inserted alike.
        wxTTSPronunciationTable added = MakeTable({{"alpha", "al-fa"}, {word, replacement}, {"omega", "oh-mega"}});
        // Compared before any saving: the breaks are already dealt with when the entry is added.
        EXPECT_EQ(expected, EntriesOf(added));
        wxTTSPronunciationTable inserted = MakeTable({{"alpha", "al-fa"}, {"omega", "oh-mega"}});
        inserted.InsertString(wxString::FromUTF8(word), wxString::FromUTF8(replacement), 1);
        EXPECT_EQ(expected, EntriesOf(inserted));
        // Written into the lists directly, as the editor writes a
        // replacement.
        wxTTSPronunciationTable direct = MakeTable({{"alpha", "al-fa"}, {"x", "y"}, {"omega", "oh-mega"}});
        // This goes past the cleaning done by AddString and InsertString, so the table holds the
        // raw break until it is saved. That is why this table is compared only after the trip
        // through the file.
        direct.m_words[1] = wxString::FromUTF8(word);
        direct.m_replacements[1] = wxString::FromUTF8(replacement);
        for (const wxTTSPronunciationTable* table : {&added, &direct}) {
            ASSERT_TRUE(table->SaveFile(path));
            // A new table, so the entries can only have come from the file.
            wxTTSPronunciationTable loaded;
            ASSERT_TRUE(loaded.LoadFile(path));
            EXPECT_EQ(expected, EntriesOf(loaded));
        }
    });
}

// A file another program wrote with a line break inside an entry loads
// every other entry; the pieces of the broken one load as the lines they are.
TEST(PronunciationTable, ABrokenLineOfAnotherProgramLosesNoNeighbour)
{
    testutil::TempDir dir;
    const wxString path = dir.File(wxT("pronunciation.txt"));
    ForEveryBreak([&](bool inWord, const testutil::LineBreakCase& c) {
        // Written as raw bytes, because SaveFile would not let the break through. The first line
        // ends in CRLF and the others in LF, so mixed line ends are covered as well.
        const std::string line = inWord ? c.text + ",leftenant" : "lieutenant," + c.text;
        ASSERT_TRUE(testutil::WriteBytes(path, "alpha,al-fa\r\n" + line + "\nomega,oh-mega\n"));
        wxTTSPronunciationTable loaded;
        ASSERT_TRUE(loaded.LoadFile(path));
        const Entries entries = EntriesOf(loaded);
        // How many pieces load depends on the case: with a line feed in the word, "lieu" has no
        // comma and is skipped while "tenant,leftenant" loads. So only the first and last entries
        // are compared, and front and back need a list that isn't empty.
        ASSERT_LE(2u, entries.size());
        EXPECT_EQ((std::pair<std::string, std::string>("alpha", "al-fa")), entries.front());
        EXPECT_EQ((std::pair<std::string, std::string>("omega", "oh-mega")), entries.back());
    });
}
