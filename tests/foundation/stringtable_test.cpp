// The string table and its "strings.dat" file.
#include "foundation/wxstringtable.h"
#include "filefaults.h"
#include "testutil.h"

#include <gtest/gtest.h>
#include <wx/filename.h>

namespace {

// Exercises a table of named replacement texts, first in memory and then through its "strings.dat"
// file: lookup with a fallback, the exact text written, loading over existing entries, round trips
// and failed saves. Defaults() supplies a table of three entries whose values equal their names,
// and Entries() flattens a table into pairs in index order, so one comparison covers names, values
// and order together. The tests that touch a file each work in a TempDir of their own, and several
// also list that folder to show that a save leaves one file in it.
wxStringTable Defaults()
{
    wxStringTable t;
    for (const wxChar* name : {wxT("Table of Contents"), wxT("Cover Page"), wxT("Contributions by")})
        t.AddString(name, name);
    return t;
}

std::vector<std::pair<wxString, wxString>> Entries(const wxStringTable& t)
{
    // Raw values are collected because GetString() would turn an empty value into the entry's
    // name, and an emptied entry could not be told from one whose value equals its name.
    std::vector<std::pair<wxString, wxString>> out;
    for (size_t i = 0; i < t.GetCount(); ++i)
        out.emplace_back(t.GetName(i), t.GetStringRaw(i));
    return out;
}

using Entry = std::pair<wxString, wxString>;

} // namespace

TEST(StringTable, LooksUpReplacementsWithTheNameAsFallback)
{
    wxStringTable t;
    t.AddString(wxT("Cover Page"), wxT("Couverture"));
    // An entry with an empty value is present but has no replacement, so a lookup gives its name
    // back, just as it does for a name that is absent.
    t.AddString(wxT("Table of Contents"), wxString());
    const struct {
        const wxChar* name;
        const wxChar* expected;
    } rows[] = {{wxT("Cover Page"), wxT("Couverture")},
                {wxT("Table of Contents"), wxT("Table of Contents")},
                {wxT("Not There"), wxT("Not There")},
                {wxT("cover page"), wxT("cover page")},
                {wxT(""), wxT("")}};
    for (const auto& row : rows)
        EXPECT_EQ(row.expected, t.GetString(row.name)) << row.name;

    EXPECT_EQ(wxT("Couverture"), t.GetString(size_t(0)));
    EXPECT_EQ(wxT("Table of Contents"), t.GetString(size_t(1)));
    EXPECT_EQ(wxString(), t.GetStringRaw(1));

    // Case matters: a name differing only in case is a second entry.
    t.AddString(wxT("cover page"), wxT("x"));
    EXPECT_EQ(3u, t.GetCount());
    // Setting a value by an existing name changes that entry in place: the count stays 3 and
    // "cover page" is still found at index 2.
    t.SetString(wxT("Cover Page"), wxT("Titelseite"));
    EXPECT_EQ(3u, t.GetCount());
    EXPECT_EQ(wxT("Titelseite"), t.GetString(wxT("Cover Page")));
    EXPECT_EQ(2, t.FindString(wxT("cover page")));
    EXPECT_EQ(-1, t.FindString(wxT("COVER PAGE")));

    *t.GetStringPtr(1) = wxT("Inhalt");
    // The assignment through the pointer went into the table's own entry, so a lookup by name sees
    // it at once.
    EXPECT_EQ(wxT("Inhalt"), t.GetString(wxT("Table of Contents")));
    t.RemoveString(wxT("Cover Page"));
    // Indexes close up after a removal: with "Cover Page" gone, "Table of Contents" has moved from
    // index 1 to 0 and is the entry removed here.
    t.RemoveString(0);
    EXPECT_EQ((std::vector<Entry>{{wxT("cover page"), wxT("x")}}), Entries(t));
    t.ClearValues();
    EXPECT_EQ((std::vector<Entry>{{wxT("cover page"), wxString()}}), Entries(t));
}

TEST(StringTable, SavesTheDocumentedFile)
{
    testutil::TempDir dir;
    const wxString path = dir.File(wxT("strings.dat"));
    ASSERT_TRUE(Defaults().SaveFile(path));
    std::string text = testutil::ReadBytes(path);
    // Blank lines between groups are the configuration writer's own layout.
    std::string lines;
    size_t start = 0;
    // Joins the non-empty lines with a bar after each, so "a\n\nb" becomes "a|b|". A last line
    // without a newline is taken up to the end of the text, and start then passes the size and
    // ends the loop.
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        if (end > start)
            lines += text.substr(start, end - start) + "|";
        start = end + 1;
    }
    // An empty table name still gets its key, and a value is written even where it equals its
    // name.
    EXPECT_EQ("[Table]|TableName=|[Strings]|String0_Name=Table of Contents|String0_Value=Table of Contents|"
              "String1_Name=Cover Page|String1_Value=Cover Page|String2_Name=Contributions by|"
              "String2_Value=Contributions by|",
              lines);
    EXPECT_EQ(std::vector<std::string>{"strings.dat"}, testutil::FolderEntries(dir.Path()));
}

TEST(StringTable, LoadsReplacementsOverTheDefaults)
{
    testutil::TempDir dir;
    // Known names keep their places, and those the file does not mention end with an empty value;
    // new names follow in file order. In the first row String2 is absent, so String3 is not read
    // although it is there.
    const struct {
        const char* what;
        std::string file;
        std::vector<Entry> expected;
    } rows[] = {
        {"numbering stops at the first gap",
         "[Strings]\nString0_Name=Cover Page\nString0_Value=Couverture\nString1_Name=Extra\nString1_Value=E\n"
         "String3_Name=Lost\nString3_Value=L\n",
         {{wxT("Table of Contents"), wxT("")},
          {wxT("Cover Page"), wxT("Couverture")},
          {wxT("Contributions by"), wxT("")},
          {wxT("Extra"), wxT("E")}}},
        {"a missing value is empty; UTF-8 text",
         "[Table]\nTableName=fr\n[Strings]\nString0_Name=Table of Contents\nString0_Value=Table des mati\xC3\xA8res\n"
         "String1_Name=Contributions by\n",
         {{wxT("Table of Contents"), wxT("Table des mati\u00E8res")},
          {wxT("Cover Page"), wxT("")},
          {wxT("Contributions by"), wxT("")}}},
        {"a name given twice, known or new, is one entry with the later value",
         "[Strings]\nString0_Name=Cover Page\nString0_Value=A\nString1_Name=New\nString1_Value=N1\n"
         "String2_Name=Cover Page\nString2_Value=B\nString3_Name=New\nString3_Value=N2\n",
         {{wxT("Table of Contents"), wxT("")},
          {wxT("Cover Page"), wxT("B")},
          {wxT("Contributions by"), wxT("")},
          {wxT("New"), wxT("N2")}}},
        {"an empty file empties every value",
         "",
         {{wxT("Table of Contents"), wxT("")}, {wxT("Cover Page"), wxT("")}, {wxT("Contributions by"), wxT("")}}},
    };
    for (const auto& row : rows) {
        const wxString path = dir.File(wxT("strings.dat"));
        ASSERT_TRUE(testutil::WriteBytes(path, row.file));
        // A fresh table for each row keeps names added by one file, such as "Extra", out of the
        // next row's result.
        wxStringTable t = Defaults();
        EXPECT_TRUE(t.LoadFile(path)) << row.what;
        EXPECT_EQ(row.expected, Entries(t)) << row.what;
    }
}

TEST(StringTable, MissingFileLeavesTheTableAlone)
{
    testutil::TempDir dir;
    wxStringTable t = Defaults();
    t.SetTableName(wxT("mine"));
    // A failed load must change neither the entries nor the table name, so both are compared
    // afterwards.
    EXPECT_FALSE(t.LoadFile(dir.File(wxT("strings.dat"))));
    EXPECT_EQ(Entries(Defaults()), Entries(t));
    EXPECT_EQ(wxT("mine"), t.GetTableName());
}

TEST(StringTable, SaveAndLoadKeepNamesValuesAndOrder)
{
    testutil::TempDir dir;
    const wxString path = dir.File(wxT("strings.dat"));
    wxStringTable saved;
    saved.SetTableName(wxT("Deutsch"));
    // These names and values hold what a configuration file could trim or take as syntax: outer
    // blanks, quotes, a backslash, a tab, a newline, an equals sign, brackets and a leading hash.
    saved.AddString(wxT("Table of Contents"), wxT("  Inhalt  "));
    saved.AddString(wxT("Cover Page"), wxString());
    saved.AddString(wxT("Contributions by"), wxT("Mit \"Beitr\u00E4gen\" von\\\tund\nmehr"));
    saved.AddString(wxT("Zeta = end; [x]"), wxT("#not a comment"));
    ASSERT_TRUE(saved.SaveFile(path));

    // Loading into an empty table means that names and order can come only from the file.
    wxStringTable loaded;
    ASSERT_TRUE(loaded.LoadFile(path));
    EXPECT_EQ(Entries(saved), Entries(loaded));
    EXPECT_EQ(wxT("Deutsch"), loaded.GetTableName());

    // Saving again replaces the previous file rather than adding to it.
    saved.RemoveString(wxT("Zeta = end; [x]"));
    ASSERT_TRUE(saved.SaveFile(path));
    wxStringTable again;
    ASSERT_TRUE(again.LoadFile(path));
    EXPECT_EQ(Entries(saved), Entries(again));
    EXPECT_EQ(std::vector<std::string>{"strings.dat"}, testutil::FolderEntries(dir.Path()));
}

TEST(StringTable, FailedSaveKeepsThePreviousFile)
{
    testutil::TempDir dir;
    const wxString path = dir.File(wxT("strings.dat"));
    const std::string previous = "[Strings]\nString0_Name=Cover Page\nString0_Value=Couverture\n";
    ASSERT_TRUE(testutil::WriteBytes(path, previous));

    // The disk fills up part way through the new file.
    {
        // The previous file has 59 bytes, so the limit is 29, less than the new text needs. The
        // inner block ends the limit's lifetime before the file is read back.
        filefaults::FileSizeLimit full(previous.size() / 2);
        EXPECT_FALSE(Defaults().SaveFile(path));
    }
    // The old bytes must be intact, and the folder listing that follows shows that no partly
    // written file stays beside them.
    EXPECT_EQ(previous, testutil::ReadBytes(path));
    EXPECT_EQ(std::vector<std::string>{"strings.dat"}, testutil::FolderEntries(dir.Path()));

    // A folder that does not exist cannot receive the file.
    EXPECT_FALSE(Defaults().SaveFile(dir.File(wxT("missing/strings.dat"))));
}
