// Standard folders, mounted volumes, volume substitution and command splitting.
#include "foundation/quenlarkfileutilities.h"

#include "testutil.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/filefn.h>
#include <wx/utils.h>

#include <string>
#include <vector>

namespace {

// Sets (or with a null value unsets) an environment variable for one scope.
class ScopedEnv {
public:
    // An empty value and a null one differ: empty leaves the variable defined with no text, null
    // removes it. The temporary folder test needs both.
    ScopedEnv(const wxString& name, const wxChar* value) : m_name(name)
    {
        // Must come before the change, or the destructor would put back the test's own value. The
        // result tells an unset variable from one set to an empty string, which m_old alone could
        // not.
        m_had = wxGetEnv(name, &m_old);
        if (value)
            wxSetEnv(name, value);
        else
            wxUnsetEnv(name);
    }
    // Scopes end in reverse order of construction, so two objects on the same variable would
    // unwind to the value found by the first.
    ~ScopedEnv()
    {
        if (m_had)
            wxSetEnv(m_name, m_old);
        else
            wxUnsetEnv(m_name);
    }

private:
    wxString m_name;
    wxString m_old;
    // Whether the variable existed before; when false, m_old is not used and the variable is
    // removed again.
    bool m_had;
};

// Points the volume list at a mount table written for the test.
class FakeMountTable {
public:
    // The table is written before its path is handed over, so a reader never meets a path without
    // a file. m_dir is a member, so it is already built when the body runs.
    explicit FakeMountTable(const std::string& lines)
    {
        testutil::WriteBytes(m_dir.File(wxT("mounts")), lines);
        // The setter returns the path it replaces, which is kept for the destructor. The setting
        // is shared by the whole test program.
        m_previous = QuenlarkFileUtilities::SetMountTableFile(m_dir.File(wxT("mounts")));
    }
    // A destructor's body runs before its members are destroyed, so the setting stops naming the
    // mount file while m_dir still exists.
    ~FakeMountTable() { QuenlarkFileUtilities::SetMountTableFile(m_previous); }

private:
    testutil::TempDir m_dir;
    wxString m_previous;
};

// Vectors let EXPECT_EQ compare contents and order in one step and print the elements when they
// differ.
std::vector<wxString> ToVector(const wxArrayString& array)
{
    return std::vector<wxString>(array.begin(), array.end());
}

} // namespace

TEST(QuenlarkFolders, TempDirectoryFollowsTmpThenTemp)
{
    struct Row {
        const wxChar* tmp;
        const wxChar* temp;
        const wxChar* expected;
    };
    // An empty variable counts as unset: with TMP empty and TEMP "/t/two" the answer is "/t/two",
    // and with neither usable it is "/tmp". Nothing here creates the "/t" folders, so the text is
    // expected back as given.
    const Row rows[] = {
        {wxT("/t/one"), wxT("/t/two"), wxT("/t/one")},
        {wxT(""), wxT("/t/two"), wxT("/t/two")},
        {nullptr, wxT("/t/two"), wxT("/t/two")},
        {nullptr, wxT(""), wxT("/tmp")},
        {nullptr, nullptr, wxT("/tmp")},
    };
    for (const Row& row : rows) {
        // Both variables are set anew for each row and restored at the end of it, so a row never
        // sees the values of the one before.
        ScopedEnv tmp(wxT("TMP"), row.tmp);
        ScopedEnv temp(wxT("TEMP"), row.temp);
        EXPECT_EQ(wxString(row.expected), QuenlarkFileUtilities::GetTempDirectory());
        EXPECT_EQ(wxString(row.expected), wxGetTempDir());
    }
}

TEST(QuenlarkFolders, DirExistsAcceptsFoldersAndFiles)
{
    testutil::TempDir dir;
    testutil::WriteBytes(dir.File(wxT("f.txt")), "x");
    EXPECT_TRUE(QuenlarkFileUtilities::DirExists(dir.Path()));
    // Despite its name, the call answers whether anything is at the path. DriveExists below is
    // stricter: the same plain file is refused there.
    EXPECT_TRUE(QuenlarkFileUtilities::DirExists(dir.File(wxT("f.txt"))));
    EXPECT_FALSE(QuenlarkFileUtilities::DirExists(dir.File(wxT("missing"))));
    EXPECT_TRUE(pnDirExists(dir.File(wxT("f.txt"))));
    EXPECT_TRUE(QuenlarkFileUtilities::DriveExists(dir.Path()));
    EXPECT_FALSE(QuenlarkFileUtilities::DriveExists(dir.File(wxT("f.txt"))));
    EXPECT_FALSE(QuenlarkFileUtilities::DriveExists(wxString()));
}

TEST(QuenlarkFolders, DocumentDirectory)
{
    // Each case gets a fresh home folder with its own configuration folder.
    enum Setup { Nothing, MyDocuments, DocumentsFile, XdgEntry, XdgHome };
    struct Row {
        Setup setup;
        const wxChar* expected; // relative to home; empty = home itself
        // True where the call itself must make the folder. A false row makes no check, as its
        // folder is there already or is the home folder.
        bool created;
    };
    // The XdgEntry row also needs the missing parent "Papers" to be made. An entry of "$HOME/"
    // gives the home folder without the trailing slash.
    const Row rows[] = {
        {Nothing, wxT("/Documents"), true},
        {MyDocuments, wxT("/My Documents"), false},
        // A plain file named "Documents" is never the documents folder, and
        // blocks creating one: the home folder is used.
        {DocumentsFile, wxT(""), false},
        {XdgEntry, wxT("/Papers/Books"), true},
        {XdgHome, wxT(""), false},
    };
    for (const Row& row : rows) {
        // The setup prints as its number in the enum, from 0 for Nothing to 4 for XdgHome.
        SCOPED_TRACE(static_cast<int>(row.setup));
        testutil::TempDir home;
        ScopedEnv homeEnv(wxT("HOME"), home.Path().wc_str());
        // Set as well as HOME, since a value inherited from whoever runs the tests would lead to
        // that user's real configuration.
        ScopedEnv configEnv(wxT("XDG_CONFIG_HOME"), home.File(wxT(".config")).wc_str());
        wxMkdir(home.File(wxT(".config")));
        switch (row.setup) {
        case MyDocuments:
            wxMkdir(home.File(wxT("My Documents")));
            // Both folders exist in this row, so it shows that "My Documents" is preferred to
            // "Documents" and not merely found.
            wxMkdir(home.File(wxT("Documents")));
            break;
        case DocumentsFile:
            testutil::WriteBytes(home.File(wxT("Documents")), "not a folder");
            break;
        case XdgEntry:
            // "$HOME" goes into the file literally; the code under test has to expand it. The
            // comment and the desktop entry come first, so a reader that took the first line or
            // the first folder would fail.
            testutil::WriteBytes(home.File(wxT(".config/user-dirs.dirs")),
                                 "# comment\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
                                 "XDG_DOCUMENTS_DIR=\"$HOME/Papers/Books\"\n");
            break;
        case XdgHome:
            testutil::WriteBytes(home.File(wxT(".config/user-dirs.dirs")),
                                 "XDG_DOCUMENTS_DIR=\"$HOME/\"\n");
            break;
        case Nothing:
            break;
        }
        const wxString expected = home.Path() + row.expected;
        // The first of these three calls may create the folder; the other two must then give the
        // same path with it in place. Downloads share the documents folder.
        EXPECT_EQ(expected, QuenlarkFileUtilities::GetDocumentDirectory());
        EXPECT_EQ(expected, QuenlarkFileUtilities::GetDownloadDirectory());
        EXPECT_EQ(expected, pnGetDocumentDirectory());
        if (row.created) {
            EXPECT_TRUE(wxDirExists(expected));
        }
    }
}

// A chooser starts from a path only when the toolkit can be handed it whole,
// else from the fallback when that fits, else from the documents folder:
// never from an empty path, which the chooser takes for the program's working
// folder.
TEST(QuenlarkFolders, AChooserStartsFromThePathTheFallbackOrTheDocumentsFolder)
{
    testutil::TempDir home;
    // The documents folder, last resort of the table below, is worked out from HOME, so it has to
    // lie inside the temporary folder.
    ScopedEnv homeEnv(wxT("HOME"), home.Path().wc_str());
    ScopedEnv configEnv(wxT("XDG_CONFIG_HOME"), home.File(wxT(".config")).wc_str());
    const wxString documents = home.File(wxT("Documents"));
    const wxString project = wxT("/home/reader/My Book");
    // The project path has 20 characters, so 65534 - 20 - 1 = 65513 letters follow the slash and
    // the whole is 65534 long. All of it is ASCII, so characters and UTF-8 bytes are equal in
    // number.
    const wxString fitting = project + wxT("/") + wxString(wxT('p'), 65534 - project.length() - 1);
    const wxString tooLong = fitting + wxT("p");
    // Half of a surrogate pair has no valid UTF-8 form, so this path is short enough and still
    // cannot be passed on whole.
    const wxString surrogate = project + wxT("/") + wxString(wxUniChar(0xD800));
    const struct {
        const char* what;
        wxString path;
        wxString fallback;
        wxString start;
    } rows[] = {
        {"a short path", project + wxT("/pictures"), project, project + wxT("/pictures")},
        {"a path of the entry's 65,534 bytes", fitting, project, fitting},
        {"a byte more", tooLong, project, project},
        {"2 Mi characters", wxString(wxT('p'), 2u << 20), project, project},
        {"a surrogate alone", surrogate, project, project},
        {"no path", wxString(), project, project},
        {"neither path nor fallback fits", tooLong, surrogate, documents},
        {"neither is given", wxString(), wxString(), documents},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // The values are compared inside EXPECT_TRUE, because EXPECT_EQ would print both strings
        // on failure, up to two million characters each. The length is enough to tell the rows
        // apart.
        EXPECT_TRUE(pnChooserStart(row.path, row.fallback) == row.start)
            << pnChooserStart(row.path, row.fallback).length() << " characters";
    }

    // A file chooser starts in the file's folder, with its name; in a folder
    // the path names; else as above, with no name.
    const struct {
        const char* what;
        wxString path;
        // The root keeps its slash: "/cover.png" gives the folder "/" and not an empty text. A
        // name without any folder gets the project folder.
        wxString folder;
        // Empty when the path is a folder or cannot be used. The home folder row relies on that
        // folder really existing, as the text alone does not tell a folder from a file.
        wxString name;
    } files[] = {
        {"a file", project + wxT("/pictures/cover.png"), project + wxT("/pictures"), wxT("cover.png")},
        {"a folder", home.Path(), home.Path(), wxT("")},
        {"a file right under the root", wxT("/cover.png"), wxT("/"), wxT("cover.png")},
        {"a backslash in a name", project + wxT("/a\\b.png"), project, wxT("a\\b.png")},
        {"a name alone", wxT("cover.png"), project, wxT("cover.png")},
        {"a file too long for the chooser", tooLong + wxT("/cover.png"), project, wxT("")},
        {"a surrogate alone", surrogate + wxT("/cover.png"), project, wxT("")},
        {"no path", wxString(), project, wxT("")},
    };
    for (const auto& row : files) {
        SCOPED_TRACE(row.what);
        // Values no row expects, so an output the function failed to set shows up even where an
        // empty name is right.
        wxString folder = wxT("(unset)"), name = wxT("(unset)");
        pnFileChooserStart(row.path, project, folder, name);
        EXPECT_TRUE(folder == row.folder) << folder.length() << " characters";
        EXPECT_EQ(row.name, name);
    }
}

TEST(QuenlarkFolders, UserAppDataDirectoryIsCreatedUnderXdgDataHome)
{
    testutil::TempDir home;
    ScopedEnv homeEnv(wxT("HOME"), home.Path().wc_str());
    // Neither the argument nor the (possibly translated) application name
    // moves the folder.
    // The console application object: this program has no GUI one.
    wxAppConsole* app = wxAppConsole::GetInstance();
    // The application object is shared by the whole test program, so its name is put back at the
    // end. Only EXPECT checks stand in between: a failed ASSERT would return early and leave the
    // changed name for later tests.
    const wxString savedName = app->GetAppName();
    app->SetAppName(wxT("Pimbrel traduit"));
    {
        // The trailing slash is deliberate: the result must hold a single separator before
        // "Pimbrel".
        ScopedEnv data(wxT("XDG_DATA_HOME"), home.File(wxT("data/")).wc_str());
        // The argument (the long display name) does not name the folder.
        const wxString folder = QuenlarkFileUtilities::GetUserAppDataDirectory(wxT("Quenlark Pimbrel"));
        EXPECT_EQ(home.File(wxT("data/Pimbrel")), folder);
        EXPECT_TRUE(wxDirExists(folder));
    }
    {
        // Unset, or relative (not allowed by XDG): the default under the home folder.
        for (const wxChar* value : {static_cast<const wxChar*>(nullptr), wxT("relative/data")}) {
            // The null value removes the variable, the other sets a relative path. Both rounds
            // expect the same folder, so only the first one proves that it gets created.
            ScopedEnv data(wxT("XDG_DATA_HOME"), value);
            EXPECT_EQ(home.File(wxT(".local/share/Pimbrel")), pnGetUserAppDataDirectory());
            EXPECT_TRUE(wxDirExists(home.File(wxT(".local/share/Pimbrel"))));
        }
    }
    app->SetAppName(savedName);
}

TEST(QuenlarkFolders, AvailableDrivesComeFromTheMountTable)
{
    // The entries for /proc, /run, /etc/hosts and /boot/efi are expected to be left out, as are
    // the malformed and empty lines. The overlay on "/" stays. Mount tables write a space as the
    // octal escape \040, so that path must come back as "USB Stick".
    FakeMountTable table("overlay / overlay rw,relatime 0 0\n"
                         "proc /proc proc rw 0 0\n"
                         "tmpfs /run tmpfs rw 0 0\n"
                         "/dev/sda1 /etc/hosts ext4 rw 0 0\n"
                         "/dev/sda2 /boot/efi vfat rw 0 0\n"
                         "/dev/sdb1 /media/ann/USB\\040Stick vfat rw 0 0\n"
                         "server:/x /mnt/share/ nfs rw 0 0\n"
                         "/dev/sdc1 /srv/books ext4 rw 0 0\n"
                         "/dev/sdb1 /media/ann/USB\\040Stick vfat rw 0 0\n"
                         "garbage\n"
                         "\n");
    wxArrayString paths, names;
    // An entry put in beforehand shows that the call appends to the arrays and does not clear
    // them.
    paths.Add(wxT("kept"));
    names.Add(wxT("kept"));
    EXPECT_TRUE(QuenlarkFileUtilities::GetAvailableDrives(paths, names, false));
    // Order follows the table. The stick is mounted twice but listed once, and "/mnt/share/" loses
    // its trailing slash.
    const std::vector<wxString> expectedPaths = {wxT("kept"), wxT("/"), wxT("/media/ann/USB Stick"),
                                                 wxT("/mnt/share"), wxT("/srv/books")};
    // The name shown is the last part of the path; the root has none and is shown as "/".
    const std::vector<wxString> expectedNames = {wxT("kept"), wxT("/"), wxT("USB Stick"),
                                                 wxT("share"), wxT("books")};
    EXPECT_EQ(expectedPaths, ToVector(paths));
    EXPECT_EQ(expectedNames, ToVector(names));

    // Needed because the call appends: without it the first list would still be in front.
    paths.Clear();
    names.Clear();
    EXPECT_TRUE(pnGetAvailableDrives(paths, names, true));
    // Skipping two elements drops "kept" and "/", so with the last argument true the only volume
    // missing is the root.
    EXPECT_EQ(std::vector<wxString>(expectedPaths.begin() + 2, expectedPaths.end()), ToVector(paths));
}

TEST(QuenlarkFolders, MissingMountTableGivesNoVolumes)
{
    testutil::TempDir dir;
    // Set directly rather than through FakeMountTable, which would write the file. The old path is
    // restored by hand on the last line, which is reached because the checks between are not
    // ASSERTs.
    const wxString previous = QuenlarkFileUtilities::SetMountTableFile(dir.File(wxT("none")));
    wxArrayString paths, names;
    // An unreadable table still counts as success, with nothing added; callers have to look at the
    // arrays.
    EXPECT_TRUE(QuenlarkFileUtilities::GetAvailableDrives(paths, names, false));
    EXPECT_TRUE(paths.IsEmpty());
    wxString volume = wxT("before");
    EXPECT_FALSE(QuenlarkFileUtilities::GetVolumeFromFilename(wxT("/media/x/y"), volume));
    // On failure the output keeps what the caller had in it.
    EXPECT_EQ(wxT("before"), volume);
    QuenlarkFileUtilities::SetMountTableFile(previous);
}

TEST(QuenlarkFolders, VolumeFromFilename)
{
    // One volume is mounted inside another, so "/Volumes/Data/Inner/a/b" matches two of them and
    // the longer mount path must win.
    FakeMountTable table("/dev/sda1 / ext4 rw 0 0\n"
                         "/dev/sdb1 /Volumes/Data ext4 rw 0 0\n"
                         "/dev/sdc1 /Volumes/Data/Inner ext4 rw 0 0\n"
                         "/dev/sdd1 /Volumes/Disk ext4 rw 0 0\n");
    struct Row {
        const wxChar* path;
        bool found;
        const wxChar* volume;
        const wxChar* rest;
    };
    // "/Users/x" lies on the root file system, yet the root is not reported as its volume.
    // "/Volumes/DataX" begins with the text of "/Volumes/Data" but no separator follows it, so it
    // does not match.
    const Row rows[] = {
        {wxT("/Volumes/Data/x"), true, wxT("/Volumes/Data"), wxT("x")},
        {wxT("/Volumes/Data"), true, wxT("/Volumes/Data"), wxT("")},
        {wxT("/Volumes/Data/Inner/a/b"), true, wxT("/Volumes/Data/Inner"), wxT("a/b")},
        {wxT("/Users/x"), false, wxT("unchanged"), wxT("unchanged")},
        // The comparison is exact and ends at a folder boundary.
        {wxT("/volumes/data/x"), false, wxT("unchanged"), wxT("unchanged")},
        {wxT("/Volumes/Disk 2/x"), false, wxT("unchanged"), wxT("unchanged")},
        {wxT("/Volumes/DataX"), false, wxT("unchanged"), wxT("unchanged")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.path);
        wxString volume = wxT("unchanged");
        EXPECT_EQ(row.found, QuenlarkFileUtilities::GetVolumeFromFilename(row.path, volume));
        EXPECT_EQ(wxString(row.volume), volume);
        wxString rest = wxT("unchanged");
        // Reset because the call above has already written to it; otherwise a forwarder that set
        // nothing would pass on the earlier result.
        volume = wxT("unchanged");
        EXPECT_EQ(row.found, pnSplitVolume(row.path, rest, volume));
        EXPECT_EQ(wxString(row.volume), volume);
        EXPECT_EQ(wxString(row.rest), rest);
    }
}

TEST(QuenlarkFolders, FilenameSubstitutingVolume)
{
    testutil::TempDir newVolume;
    wxMkdir(newVolume.File(wxT("p")));
    testutil::WriteBytes(newVolume.File(wxT("p/f.txt")), "x");
    const wxString nv = newVolume.Path();
    struct Row {
        wxString path;
        wxString oldVolume;
        // Chooses what must be at the new path for success: a file when true, a folder when false.
        bool isFile;
        // Says whether the wanted thing exists at the new path, not whether the volume was
        // replaced; newPath may be set when this is false.
        bool result;
        wxString newPath; // "-" = left untouched
    };
    // "/Volumes/OLD/p" appears twice: "p" is a folder on the new volume, so asking for a folder
    // succeeds and asking for a file fails, with the same new path both times. Backslashes come
    // out as slashes, and "/" is not accepted as an old volume.
    const Row rows[] = {
        // The old volume is compared without regard to case.
        {wxT("/Volumes/OLD/p/f.txt"), wxT("/volumes/old"), true, true, nv + wxT("/p/f.txt")},
        {wxT("/Volumes/OLD\\p\\f.txt"), wxT("/Volumes/OLD"), true, true, nv + wxT("/p/f.txt")},
        {wxT("/Volumes/OLD/p"), wxT("/Volumes/OLD"), false, true, nv + wxT("/p")},
        {wxT("/Volumes/OLD/p"), wxT("/Volumes/OLD"), true, false, nv + wxT("/p")},
        // The new path is set even when nothing is there.
        {wxT("/Volumes/OLD/q/g.txt"), wxT("/Volumes/OLD"), true, false, nv + wxT("/q/g.txt")},
        {wxT("/Volumes/OLDER/p/f.txt"), wxT("/Volumes/OLD"), true, false, wxT("-")},
        {wxT("/Elsewhere/p/f.txt"), wxT("/Volumes/OLD"), true, false, wxT("-")},
        {wxT("/p/f.txt"), wxT("/"), true, false, wxT("-")},
        {wxT("p/f.txt"), wxT("/Volumes/OLD"), true, false, wxT("-")},
        {wxT(""), wxT("/Volumes/OLD"), true, false, wxT("-")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.path + wxT(" from ") + row.oldVolume);
        wxString newPath = wxT("-");
        EXPECT_EQ(row.result, QuenlarkFileUtilities::GetFilenameSubstitutingVolume(
                                  row.path, newPath, nv, row.oldVolume, row.isFile));
        EXPECT_EQ(row.newPath, newPath);
    }
    wxString newPath;
    EXPECT_FALSE(QuenlarkFileUtilities::GetFilenameSubstitutingVolume(
        wxT("/Volumes/OLD/p"), newPath, wxString(), wxT("/Volumes/OLD"), false));
    // The forwarding form always looks for a file.
    EXPECT_FALSE(pnGetFilenameSubstitutingVolume(wxT("/Volumes/OLD/p"), newPath, nv, wxT("/Volumes/OLD")));
    // The same forwarder succeeds for a path that does name a file, so the refusal above comes
    // from the kind of thing found there.
    EXPECT_TRUE(pnGetFilenameSubstitutingVolume(wxT("/Volumes/OLD/p/f.txt"), newPath, nv, wxT("/Volumes/OLD")));
}

TEST(QuenlarkFolders, SplitCommand)
{
    struct Row {
        const wxChar* line;
        std::vector<wxString> args;
    };
    const Row rows[] = {
        {wxT(""), {}},
        {wxT("   "), {}},
        {wxT("a \"b c\" d\\ e"), {wxT("a"), wxT("b c"), wxT("d e")}},
        {wxT("  one\ttwo  "), {wxT("one"), wxT("two")}},
        {wxT("'it''s' \"x'y\""), {wxT("it"), wxT("s"), wxT("x'y")}},
        {wxT("a\\\\b \"q\\\"q\""), {wxT("a\\b"), wxT("q\"q")}},
        {wxT("/usr/bin/prog --flag \"/home/ann/My Books/x.epub\""),
         {wxT("/usr/bin/prog"), wxT("--flag"), wxT("/home/ann/My Books/x.epub")}},
        {wxT("\"unterminated arg"), {wxT("unterminated arg")}},
        // An empty quoted argument is an empty argument; a trailing backslash stays.
        {wxT("prog \"\" last"), {wxT("prog"), wxT(""), wxT("last")}},
        {wxT("prog end\\"), {wxT("prog"), wxT("end\\")}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.line);
        EXPECT_EQ(row.args, ToVector(QuenlarkFileUtilities::SplitCommand(row.line)));
        EXPECT_EQ(row.args, ToVector(pnSplitCommand(row.line)));
    }
}

TEST(QuenlarkFolders, FindInPath)
{
    testutil::TempDir dir;
    testutil::WriteBytes(dir.File(wxT("tool")), "#!/bin/sh\n");
    // The first folder does not exist, so the tool is found only if the search goes on past a bad
    // entry.
    ScopedEnv path(wxT("PATH"), (wxT("/nonexistent:") + dir.Path()).wc_str());
    EXPECT_EQ(dir.File(wxT("tool")), QuenlarkFileUtilities::FindInPath(wxT("tool")));
    // A full path to an existing file comes back unchanged.
    EXPECT_EQ(dir.File(wxT("tool")), QuenlarkFileUtilities::FindInPath(dir.File(wxT("tool"))));
    EXPECT_EQ(wxString(), QuenlarkFileUtilities::FindInPath(wxT("no-such-tool")));
    EXPECT_EQ(wxString(), QuenlarkFileUtilities::FindInPath(wxString()));
}

TEST(QuenlarkFolders, SystemMountTableListsTheRootAndNoPathTwice)
{
    wxArrayString paths, names;
    // This reads the table of the machine running the tests, so only facts true of any such system
    // are checked. Later checks need entries, hence the ASSERTs.
    ASSERT_TRUE(QuenlarkFileUtilities::GetAvailableDrives(paths, names, false));
    ASSERT_FALSE(paths.IsEmpty());
    EXPECT_NE(wxNOT_FOUND, paths.Index(wxT("/")));
    EXPECT_EQ(paths.GetCount(), names.GetCount());
    for (size_t i = 0; i < paths.GetCount(); ++i) {
        EXPECT_TRUE(paths[i].StartsWith(wxT("/"))) << paths[i];
        // Index gives the first position of a text, so a path listed at 2 and again at 5 would
        // give 2 for the second one and fail.
        EXPECT_EQ(static_cast<int>(i), paths.Index(paths[i])) << "listed twice: " << paths[i];
    }
    paths.Clear();
    names.Clear();
    QuenlarkFileUtilities::GetAvailableDrives(paths, names, true);
    EXPECT_EQ(wxNOT_FOUND, paths.Index(wxT("/")));
}
