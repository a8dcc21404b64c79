// Paths and extensions: tables of inputs and expected results.
#include "foundation/quenlarkfileutilities.h"

#include <gtest/gtest.h>

using Q = QuenlarkFileUtilities;

namespace {
// Lets the tables hold plain literals; non-ASCII text in them would be read as UTF-8.
wxString W(const char* s) { return wxString::FromUTF8(s); }
}

TEST(Paths, AppendPaths)
{
    struct Row { const char *folder, *name, *expected; };
    // The separator goes in only when the folder does not end with one and the name does not begin
    // with one; either slash counts. Two that meet are both kept, so "dir/" and "/a" give
    // "dir//a". An empty part is treated like any other, so two empty ones give "/".
    const Row rows[] = {
        {"", "a", "/a"},          {"dir", "", "dir/"},     {"dir\\", "a", "dir\\a"},
        {"dir/", "/a", "dir//a"}, {"dir", "a", "dir/a"},   {"dir", "\\a", "dir\\a"},
        {"dir/", "a", "dir/a"},   {"", "", "/"},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(W(r.expected), Q::AppendPaths(W(r.folder), W(r.name), wxT("/")))
            << r.folder << " + " << r.name;
        EXPECT_EQ(W(r.expected), pnAppendPaths(W(r.folder), W(r.name), wxT("/")));
    }
    // The separator is a text of any length and is inserted as it stands.
    EXPECT_EQ(wxT("a::b"), Q::AppendPaths(wxT("a"), wxT("b"), wxT("::")));
}

TEST(Paths, IsAbsolutePath)
{
    struct Row { const char* path; bool absolute; };
    // A letter and a colon are enough, with or without a separator after them, so "C:x" counts as
    // absolute on every platform. "~/x" does not: the tilde has no special meaning here.
    const Row rows[] = {
        {"", false},    {"C:", true},  {"C:x", true},   {"C:\\x", true}, {"\\x", true},
        {"/x", true},   {"x", false},  {"./x", false},  {"~/x", false},  {"x:", true},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(r.absolute, Q::IsAbsolutePath(W(r.path))) << r.path;
        EXPECT_EQ(r.absolute, pnIsAbsolutePath(W(r.path))) << r.path;
    }
}

TEST(Paths, MakeRelative)
{
    struct Row { const char *path, *base, *expected; };
    // Backslashes become slashes even when the path is outside the base and otherwise returned
    // whole, as in "C:/pq/r.txt". Case matters, so "/A/b/c" is not inside "/a/b". "\p\/x" first
    // reads as "/p//x"; taking off "/p" and every separator after it leaves "x". An empty base
    // only strips leading separators.
    const Row rows[] = {
        {"/a/b/c.txt", "/a/b", "c.txt"},
        {"/a/b/c.txt", "/a/b/", "c.txt"},
        {"\\a\\b\\c.txt", "\\a\\b", "c.txt"},
        {"/a/b", "/a/b", "/a/b"},
        {"/A/b/c", "/a/b", "/A/b/c"},
        {"x\\y", "/a", "x/y"},
        {"/a/b", "", "a/b"},
        {"", "/a", ""},
        {"/a/b/c/d.txt", "/a/b", "c/d.txt"},
        {"/a", "/", "a"},
        // The base must end at a folder boundary of the path.
        {"/a/bc/d", "/a/b", "/a/bc/d"},
        {"/a/b.bak/x", "/a/b", "/a/b.bak/x"},
        {"C:\\p\\q.txt", "C:\\p", "q.txt"},
        {"C:\\pq\\r.txt", "C:\\p", "C:/pq/r.txt"},
        // However many separators follow the base, the rest is inside it;
        // nothing but separators after it is the base itself.
        {"/p//x", "/p", "x"},
        {"/p///x/y", "/p", "x/y"},
        {"/p//x", "/p/", "x"},
        {"\\p\\/x", "/p", "x"},
        {"/p/", "/p", "/p/"},
        {"/p//", "/p", "/p//"},
        {"/p//", "/p/", "/p//"},
        {"//a", "", "a"},
        {"//", "/", "//"},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(W(r.expected), Q::MakeRelative(W(r.path), W(r.base))) << r.path << " in " << r.base;
        EXPECT_EQ(W(r.expected), pnMakeRelative(W(r.path), W(r.base)));
    }
}

TEST(Paths, MakeAbsoluteAndProjectPaths)
{
    struct Row { const char *path, *base, *expected; };
    // An empty path stays empty and does not become the base. Joining adds a slash without looking
    // at the base's end, so "x" in "/a/" gives "/a//x".
    const Row absolute[] = {
        {"x", "", "/x"},        {"", "/a", ""},          {"C:\\x", "/a", "C:/x"},
        {"x", "/a/", "/a//x"},  {"x\\y", "/a", "/a/x/y"}, {"/q", "/a", "/q"},
    };
    for (const Row& r : absolute) {
        EXPECT_EQ(W(r.expected), Q::MakeAbsolute(W(r.path), W(r.base))) << r.path;
        EXPECT_EQ(W(r.expected), pnMakeAbsolute(W(r.path), W(r.base))) << r.path;
    }

    // These rules differ from the table above: a slash already at the end of the base is not
    // doubled, and a drive letter does not make a path absolute, so "C:\x" is joined to the base
    // with its backslash intact.
    const Row project[] = {
        {"", "/p", ""},  {"/q/x", "/p", "/q/x"},  {"x", "/p", "/p/x"},
        {"x", "/p/", "/p/x"},  {"C:\\x", "/p", "/p/C:\\x"},
    };
    for (const Row& r : project)
        EXPECT_EQ(W(r.expected), ebMakePathAbsolute(W(r.path), W(r.base))) << r.path;

    // An absolute path outside the base is cut down to its file name, so the folder is lost.
    // Parent steps are resolved before comparing: "/p/a/../b/c.html" becomes "/p/b/c.html" and
    // then "b/c.html". A path that is already relative stays.
    const Row relative[] = {
        {"/p/q/ch1.html", "/p", "q/ch1.html"},
        {"/other/ch1.html", "/p", "ch1.html"},
        {"q/ch1.html", "/p", "q/ch1.html"},
        {"/p/ch1.html", "/p/", "ch1.html"},
        {"/pq/ch1.html", "/p", "ch1.html"},
        {"/p/a/../b/c.html", "/p", "b/c.html"},
        // ".." counts as a path component only, never inside a name.
        {"/p/q/ch1..draft.html", "/p", "q/ch1..draft.html"},
        {"/p/r/ch1..draft.html", "/p", "r/ch1..draft.html"},
        {"/p/..q/a.html", "/p", "..q/a.html"},
        {"/other/..x.html", "/p", "..x.html"},
    };
    for (const Row& r : relative)
        EXPECT_EQ(W(r.expected), ebMakeRelative(W(r.path), W(r.base))) << r.path;
}

TEST(Paths, Extensions)
{
    struct Row { const char *path, *extension; };
    // Only the last dot of the last component counts, so the dot in "dir.d/file" is ignored. A dot
    // that begins the name starts no extension, and the case of the letters is kept.
    const Row rows[] = {
        {"a.tar.gz", "gz"},  {".profile", ""},   {"dir.d/file", ""},  {"name.", ""},
        {"a.JPG", "JPG"},    {"a", ""},          {"/x/y.html", "html"}, {"dir\\f.txt", "txt"},
        {"", ""},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(W(r.extension), Q::GetExtension(W(r.path))) << r.path;
        EXPECT_EQ(W(r.extension), pnGetExtension(W(r.path))) << r.path;
    }

    struct Has { const char *path, *extension; bool expected; };
    // An empty extension asks whether the path has none, so it holds for "a" and "name." but not
    // for "a.jpg". Otherwise case is ignored.
    const Has has[] = {
        {"a.JPG", "jpg", true}, {"a", "", true}, {"a.jpg", "png", false}, {"a.jpg", "", false},
        {"name.", "", true},
    };
    for (const Has& h : has) {
        EXPECT_EQ(h.expected, Q::HasExtension(W(h.path), W(h.extension))) << h.path;
        EXPECT_EQ(h.expected, pnHasExtension(W(h.path), W(h.extension))) << h.path;
    }
}

TEST(Paths, StripAndEnsureExtension)
{
    struct Strip { const char *path, *allowed, *expected; bool result; };
    // An empty second column allows any extension. "tm" is removed although the allowed text is
    // "html", as it occurs inside that text; "txt" does not and stays. A final dot alone is no
    // extension, so "name." is left whole and the result is false.
    const Strip strips[] = {
        {"a.txt", "", "a", true},       {"a", "", "a", false},      {"a.tm", "html", "a", true},
        {"a.txt", "html", "a.txt", false}, {"name.", "", "name.", false}, {"a.b.c", "", "a.b", true},
    };
    for (const Strip& s : strips) {
        // The call edits its argument in place, so the forwarding form below starts from a fresh
        // copy of the row's path.
        wxString path = W(s.path);
        EXPECT_EQ(s.result, Q::StripExtension(path, W(s.allowed))) << s.path;
        EXPECT_EQ(W(s.expected), path) << s.path;
        wxString forwarded = W(s.path);
        EXPECT_EQ(s.result, pnStripExtension(forwarded, W(s.allowed)));
        EXPECT_EQ(path, forwarded);
    }

    // Expected results of EnsureExtension, then of gvEnsureExtension/pnEnsureExtension.
    struct Ensure { const char *path, *extension, *ensured, *ensuredAlways; };
    // Only the empty path separates the two columns: EnsureExtension leaves it empty, the other
    // two make it ".mobi". A different extension is replaced, not added to, and one that differs
    // only in case is kept as written.
    const Ensure ensures[] = {
        {"", "mobi", "", ".mobi"},
        {"book.epub", "mobi", "book.mobi", "book.mobi"},
        {"a.HTML", "html", "a.HTML", "a.HTML"},
        {"a.htm", "html", "a.html", "a.html"},
        {"a", "html", "a.html", "a.html"},
    };
    for (const Ensure& e : ensures) {
        wxString a = W(e.path), b = W(e.path), c = W(e.path);
        Q::EnsureExtension(a, W(e.extension));
        gvEnsureExtension(b, W(e.extension));
        pnEnsureExtension(c, W(e.extension));
        EXPECT_EQ(W(e.ensured), a) << e.path;
        EXPECT_EQ(W(e.ensuredAlways), b) << e.path;
        EXPECT_EQ(W(e.ensuredAlways), c) << e.path;
    }
}

TEST(Paths, TrailingSeparatorAndSplit)
{
    struct Row { const char *path, *expected; };
    // One separator at most is removed, so "a//" keeps its first slash and "/" becomes empty.
    const Row rows[] = {{"/", ""}, {"a//", "a/"}, {"a\\", "a"}, {"a", "a"}, {"", ""}};
    for (const Row& r : rows) {
        wxString p = W(r.path), f = W(r.path);
        // The result is true even for "a" and "", where there was nothing to remove, so it does
        // not tell whether the path changed.
        EXPECT_TRUE(Q::RemoveTrailingSeparator(p));
        EXPECT_TRUE(pnRemoveTrailingSeparator(f));
        EXPECT_EQ(W(r.expected), p) << r.path;
        EXPECT_EQ(W(r.expected), f) << r.path;
    }

    struct Split { const char *path, *folder, *name, *extension; };
    // The name ends at the last dot even when what follows is not accepted as an extension. For
    // "setup.sh --help" the text "sh --help" holds a space and is given in neither output, and
    // "2-final" and "a b" are dropped in the same way.
    const Split splits[] = {
        {"setup.sh --help", "", "setup", ""},
        {"notes.txt", "", "notes", "txt"},
        {"/x/y/report-v1.2-final", "/x/y", "report-v1", ""},
        {"/x/say \"hi\".a b", "/x", "say \"hi\"", ""},
    };
    for (const Split& s : splits) {
        // Question marks show that each output is written, also where the expected value is empty.
        wxString folder = wxT("?"), name = wxT("?"), ext = wxT("?");
        EXPECT_TRUE(Q::SplitPath(W(s.path), &folder, &name, &ext, wxPATH_UNIX));
        EXPECT_EQ(W(s.folder), folder) << s.path;
        EXPECT_EQ(W(s.name), name) << s.path;
        EXPECT_EQ(W(s.extension), ext) << s.path;
    }
    // Outputs are optional.
    EXPECT_TRUE(Q::SplitPath(wxT("a.b"), nullptr, nullptr, nullptr));
}

// The plain path text of book and project paths: both separators count and a
// name that begins with a dot has an extension, unlike the toolkit's split.
TEST(Paths, NamePartsOfBookPaths)
{
    struct Row {
        const char* path;
        const char* folder;
        const char* name;
        const char* extension;
        const char* withoutExtension;
    };
    // A dot in a folder name is no extension, as in "old.d/README". Removing one from
    // "/home/ann/.hidden" takes the whole name and leaves "/home/ann/". A file directly under the
    // root has an empty folder part, and backslashes are kept as they were.
    const Row rows[] = {
        {"OPS/images/cover.jpg", "OPS/images", "cover.jpg", "jpg", "OPS/images/cover"},
        {"text\\chapter.one.txt", "text", "chapter.one.txt", "txt", "text\\chapter.one"},
        {"old.d/README", "old.d", "README", "", "old.d/README"},
        {"/home/ann/.hidden", "/home/ann", ".hidden", "hidden", "/home/ann/"},
        {"bare.css", "", "bare.css", "css", "bare"},
        {"/top", "", "top", "", "/top"},
        {"", "", "", "", ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.path);
        const wxString path = wxString::FromUTF8(r.path);
        EXPECT_EQ(wxString::FromUTF8(r.folder), Q::GetFolderPart(path));
        EXPECT_EQ(wxString::FromUTF8(r.name), Q::GetNamePart(path));
        EXPECT_EQ(wxString::FromUTF8(r.extension), Q::GetNameExtension(path));
        EXPECT_EQ(wxString::FromUTF8(r.withoutExtension), Q::WithoutNameExtension(path));
    }
}

TEST(Paths, NormalisedPathsAndRelativeLinks)
{
    EXPECT_EQ(wxT("/a/c"), Q::NormalisePath(wxT("/a/b/../c/./")));
    // Going up from the only folder stops at the root, which keeps its slash.
    EXPECT_EQ(wxT("/"), Q::NormalisePath(wxT("/a/..")));
    EXPECT_EQ(wxT(""), Q::NormalisePath(wxT("")));

    // The first text is the folder that holds the linking file, not the file itself. Each of its
    // levels costs one step up, so "a/b" needs two.
    const std::pair<const char*, const char*> from[] = {{"", "style.css"}, {"text", "../style.css"},
                                                        {"a/b", "../../style.css"}};
    for (const auto& f : from)
        EXPECT_EQ(wxString::FromUTF8(f.second), Q::MakeRelativeLink(wxString::FromUTF8(f.first), wxT("style.css")))
            << f.first;
    EXPECT_EQ(wxT("css/main.css"), Q::MakeRelativeLink(wxT(""), wxT("css/main.css")));
    // Folders shared by both sides are dropped, so from "css" the link is just the name, while
    // from "text" it has to go up first.
    EXPECT_EQ(wxT("main.css"), Q::MakeRelativeLink(wxT("css"), wxT("css/main.css")));
    EXPECT_EQ(wxT("../css/main.css"), Q::MakeRelativeLink(wxT("text"), wxT("css/main.css")));
}
