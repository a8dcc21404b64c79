// When automatic saves are due, autosave names, and the recovery list kept in
// the configuration; removing duplicates from a list.
#include "foundation/quenlarkautosave.h"
#include "foundation/quenlarkdatautilities.h"

#include <gtest/gtest.h>
#include <wx/fileconf.h>
#include <wx/sstream.h>
#include <wx/time.h>

#include <climits>
#include <memory>

namespace {

// The leading slash makes this an absolute group, so it names the same place wherever the
// configuration currently stands. The relative name Sub used further down depends on that place.
const wxString kGroup = wxT("/Recovery");

// A configuration held in memory, filled from INI text.
std::unique_ptr<wxFileConfig> Config(const wxString& text = wxString())
{
    // wxFileConfig parses the whole stream in its constructor, so the stream may go out of scope
    // when this function returns.
    wxStringInputStream in(text);
    return std::unique_ptr<wxFileConfig>(new wxFileConfig(in));
}

wxString Value(wxConfigBase& config, const wxString& key)
{
    // The default text tells a missing key from one that holds an empty value.
    return config.Read(key, wxT("<none>"));
}

TEST(AutoSave, DueOnlyAfterTheWholeInterval)
{
    struct Case {
        long minutes;
        long secondsAgo;
        bool due;
    };
    // Five minutes are 300 seconds: exactly 300 is not yet due, 301 is. Zero and negative
    // intervals are not due even after 100000 seconds. LONG_MAX minutes would overflow when turned
    // into seconds. LONG_MAX / 60 still fits after multiplying, but adding a present time to that
    // product would overflow.
    const Case cases[] = {
        {5, 300, false}, {5, 301, true}, {0, 100000, false}, {-1, 100000, false},
        {LONG_MAX, 100000, false}, {LONG_MAX / 60, 100000, false},
    };
    QuenlarkAutoSave autoSave;
    for (const Case& c : cases) {
        // Repeat should the clock tick between setting and asking.
        bool due;
        long before;
        do {
            before = wxGetLocalTime();
            // A tick between this line and the question would turn 300 seconds into 301 and give a
            // wrong true, so a result counts only when the clock reads the same before and after.
            autoSave.SetLastSaved(before - c.secondsAgo);
            due = autoSave.ShouldAutoSave(c.minutes);
        } while (wxGetLocalTime() != before);
        EXPECT_EQ(due, c.due) << c.minutes << " minutes, saved " << c.secondsAgo << " s ago";
    }
    autoSave.RecordLastSaved();
    EXPECT_FALSE(autoSave.ShouldAutoSave(1));
    EXPECT_FALSE(QuenlarkAutoSave().ShouldAutoSave(1)) << "nothing is due right after start";
}

TEST(AutoSave, AutoSaveFileNames)
{
    // The suffix goes before the last dot of the file name. A name without an extension ends in a
    // bare dot, tar.gz is split only before gz, the dot in the folder a.d is not taken for an
    // extension, and a bare file name gains a leading slash.
    const std::pair<const char*, const char*> cases[] = {
        {"/Books/a/chapter1.html", "/Books/a/chapter1-autosave.html"},
        {"/Books/a/README", "/Books/a/README-autosave."},
        {"/Books/a.d/notes.tar.gz", "/Books/a.d/notes.tar-autosave.gz"},
        {"chapter.txt", "/chapter-autosave.txt"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QuenlarkAutoSave::GetAutoSaveFileName(c.first), c.second) << c.first;
}

TEST(AutoSave, RecordingUpdatesOneEntryAndFillsTheLowestFreeKey)
{
    // The subgroup takes the name AutoSave1 without being an entry. With 0 and 2 held by entries,
    // the first free number is 3.
    auto config = Config(wxT("[Recovery]\nAutoSave0=/a.txt|/a-autosave.txt\nAutoSave2=/c.txt|/c2.txt\n"
                             "[Recovery/AutoSave1]\nx=1\n"));
    // This group is neither the root nor kGroup, so a call that stayed in its own group or went
    // back to the root would be noticed.
    config->SetPath(wxT("/Misc"));
    ASSERT_TRUE(QuenlarkAutoSave::RecordAutoSaveInfo(kGroup, *config, wxT("/d/b.html")));
    // The path /a.txt is already listed under AutoSave0, so its value is replaced and no key is
    // added.
    ASSERT_TRUE(QuenlarkAutoSave::RecordAutoSaveInfo(kGroup, *config, wxT("/a.txt"), wxT("/elsewhere/a.txt")));
    EXPECT_EQ(config->GetPath(), wxT("/Misc")) << "the caller's group is left as it was";

    // A relative group lies in the caller's group.
    ASSERT_TRUE(QuenlarkAutoSave::RecordAutoSaveInfo(wxT("Sub"), *config, wxT("/d/x.txt")));
    EXPECT_EQ(config->GetPath(), wxT("/Misc"));
    EXPECT_EQ(Value(*config, wxT("Sub/AutoSave0")), wxT("/d/x.txt|/d/x-autosave.txt"));

    config->SetPath(wxT("/Recovery"));
    EXPECT_EQ(Value(*config, wxT("AutoSave0")), wxT("/a.txt|/elsewhere/a.txt"));
    EXPECT_EQ(Value(*config, wxT("AutoSave3")), wxT("/d/b.html|/d/b-autosave.html"))
        << "AutoSave1 names a subgroup, AutoSave2 an entry";
    // Subgroups are not counted: the three entries are AutoSave0, AutoSave2 and AutoSave3.
    EXPECT_EQ(config->GetNumberOfEntries(), 3u);
    // FindEntry is given no group, so the configuration has to stand in /Recovery before the call.
    EXPECT_EQ(QuenlarkAutoSave::FindEntry(*config, wxT("/d/b.html")), wxT("AutoSave3"));
    // Paths are compared with regard to case, and an empty key means that nothing was found.
    EXPECT_EQ(QuenlarkAutoSave::FindEntry(*config, wxT("/d/B.html")), wxT(""));

    // Nothing holds the number 1 here, so the gap is filled before 3 is tried.
    auto gap = Config(wxT("[Recovery]\nAutoSave0=/a.txt|/a2.txt\nAutoSave2=/c.txt|/c2.txt\n"));
    QuenlarkAutoSave::RecordAutoSaveInfo(kGroup, *gap, wxT("/d/b.html"));
    EXPECT_EQ(Value(*gap, wxT("/Recovery/AutoSave1")), wxT("/d/b.html|/d/b-autosave.html"));
}

TEST(AutoSave, RecoveryListAndClearing)
{
    auto config = Config();
    QuenlarkAutoSave::RecordAutoSaveInfo(kGroup, *config, wxT("/d/one.txt"));
    QuenlarkAutoSave::RecordAutoSaveInfo(kGroup, *config, wxT("/d/odd|name.txt"), wxT("/d/copy.txt"));
    QuenlarkAutoSave::RecordAutoSaveInfo(kGroup, *config, wxT("/d/two.txt"));

    wxArrayString paths, copies;
    // The two lists run in parallel: the copy at an index belongs to the path at the same index.
    ASSERT_TRUE(QuenlarkAutoSave::GetAutoSaveFilesToRecover(kGroup, *config, paths, copies));
    ASSERT_EQ(paths.size(), 3u);
    EXPECT_EQ(paths[0], wxT("/d/one.txt"));
    EXPECT_EQ(copies[0], wxT("/d/one-autosave.txt"));
    // The value is stored whole; reading splits at the first and last bar.
    EXPECT_EQ(paths[1], wxT("/d/odd"));
    // The stored value has two bars, so the piece name.txt between them ends up in neither list.
    EXPECT_EQ(copies[1], wxT("/d/copy.txt"));
    config->SetPath(wxT("/Recovery"));
    EXPECT_EQ(Value(*config, wxT("AutoSave1")), wxT("/d/odd|name.txt|/d/copy.txt"));
    config->SetPath(wxT("/"));

    ASSERT_TRUE(QuenlarkAutoSave::ClearAutoSaveInfo(kGroup, *config, wxT("/d/one.txt")));
    // Clearing a path that was never recorded counts as success and removes nothing.
    ASSERT_TRUE(QuenlarkAutoSave::ClearAutoSaveInfo(kGroup, *config, wxT("/d/not-recorded.txt")));
    ASSERT_TRUE(QuenlarkAutoSave::GetAutoSaveFilesToRecover(kGroup, *config, paths, copies));
    // The arrays still held three items from the first call, so a size of 2 also shows that the
    // call replaces their content.
    ASSERT_EQ(paths.size(), 2u);
    EXPECT_EQ(paths[1], wxT("/d/two.txt"));

    // The freed key is used again.
    QuenlarkAutoSave::RecordAutoSaveInfo(kGroup, *config, wxT("/d/three.txt"));
    config->SetPath(wxT("/Recovery"));
    EXPECT_EQ(Value(*config, wxT("AutoSave0")), wxT("/d/three.txt|/d/three-autosave.txt"));
    config->SetPath(wxT("/"));

    EXPECT_TRUE(QuenlarkAutoSave::ClearAllAutoSaveInfo(kGroup, *config));
    // With nothing to recover the result is false, and the two names left from the earlier call
    // are gone from both arrays.
    EXPECT_FALSE(QuenlarkAutoSave::GetAutoSaveFilesToRecover(kGroup, *config, paths, copies));
    EXPECT_TRUE(paths.empty());
    EXPECT_TRUE(copies.empty());
}

TEST(DataUtilities, DedupeSortsAndKeepsOneOfEach)
{
    struct Case {
        std::vector<const char*> in;
        std::vector<const char*> out;
        bool removed;
    };
    // Sorting goes by character code, so B comes before a, and B and b count as different. The
    // result tells only whether something was removed: c, a, b gets reordered and still gives
    // false.
    const Case cases[] = {
        {{"b", "a", "b", "B"}, {"B", "a", "b"}, true},
        {{"c", "a", "b"}, {"a", "b", "c"}, false},
        {{"x", "x", "x"}, {"x"}, true},
        {{}, {}, false},
    };
    for (const Case& c : cases) {
        wxArrayString list;
        for (const char* s : c.in)
            list.push_back(s);
        EXPECT_EQ(QuenlarkDataUtilities::Dedupe(list), c.removed);
        ASSERT_EQ(list.size(), c.out.size());
        for (size_t i = 0; i < list.size(); ++i)
            EXPECT_EQ(list[i], wxString(c.out[i]));
    }
}

} // namespace
