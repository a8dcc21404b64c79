// The application's data files in the user data folder: the string table,
// the default viewer and editor commands, the copied templates, localised
// files and the temporary files of a run.
#include "app/ebapp.h"
#include "foundation/gvportablefolders.h"
#include "foundation/quenlarkfileutilities.h"
#include "shelltestsupport.h"
#include "testutil.h"
#include "filefaults.h"

#include <gtest/gtest.h>
#include <wx/filefn.h>

namespace {

using testutil::Utf8;

// The application object's data-file members on a temporary home and
// application folder; everything is put back afterwards.
class ShellDataFiles : public ::testing::Test {
protected:
    // The application object is shared by the tests of the program, so each member replaced here
    // is saved first and restored in the destructor. A test that needs to change a further member
    // must add it in both places.
    ShellDataFiles() : m_user(m_home.Path()), m_app(wxGetApp())
    {
        m_env.Set(wxT("HOME"), m_user.home);
        m_env.Set(wxT("XDG_CONFIG_HOME"), m_user.config);
        m_env.Set(wxT("XDG_DATA_HOME"), m_user.data);
        m_previousAppName = m_app.GetAppName();
        m_app.SetAppName(wxT("Pimbrel"));
        m_previousAppDir = m_app.m_appDir;
        m_app.m_appDir = m_appFolder.Path();
        m_previousTable = m_app.m_stringTable;
        m_app.m_stringTable = wxStringTable();
        // The command manager is saved and restored through Copy, unlike the other members, which
        // are assigned.
        m_previousCommands.Copy(m_app.m_editorCommandManager);
        m_app.m_editorCommandManager.Copy(wxEditorCommandManager());
        m_previousTempFiles = m_app.m_tempFiles;
        // Emptied so that DeleteTemporaryFiles in a test touches only the files that the test
        // listed itself.
        m_app.m_tempFiles.Clear();
    }
    ~ShellDataFiles() override
    {
        m_app.SetAppName(m_previousAppName);
        m_app.m_appDir = m_previousAppDir;
        m_app.m_stringTable = m_previousTable;
        m_app.m_editorCommandManager.Copy(m_previousCommands);
        m_app.m_tempFiles = m_previousTempFiles;
    }

    // Must be declared before m_user, which is built from its path: members are initialised in the
    // order of declaration.
    testutil::TempDir m_home;
    testutil::TempDir m_appFolder;
    testutil::UserFolders m_user;
    ebApp& m_app;

private:
    // The destructor's body does not mention the environment; restoring it is left to this member.
    testutil::EnvOverride m_env;
    wxString m_previousAppName;
    wxString m_previousAppDir;
    wxStringTable m_previousTable;
    wxEditorCommandManager m_previousCommands;
    wxArrayString m_previousTempFiles;
};

} // namespace

TEST_F(ShellDataFiles, StringTableHoldsTheDefaultsUnderTheFile)
{
    // The temporary home holds no strings.dat yet, so whatever the table contains now comes from
    // the defaults.
    m_app.InitializeStringTable();
    // An assertion rather than an expectation, because the next lines index the table.
    ASSERT_EQ(3u, m_app.m_stringTable.GetCount());
    EXPECT_EQ("Table of Contents", Utf8(m_app.m_stringTable.GetName(0)));
    EXPECT_EQ("Cover Page", Utf8(m_app.m_stringTable.GetName(1)));
    EXPECT_EQ("Contributions by", Utf8(m_app.m_stringTable.GetName(2)));
    EXPECT_EQ("Cover Page", Utf8(m_app.m_stringTable.GetString(wxT("Cover Page"))));

    // What the user changed is saved, through a temporary file, and read back
    // over the defaults at the next start.
    m_app.m_stringTable.SetString(wxT("Cover Page"), wxT("Couverture"));
    // The dollar signs, braces and percent sign must come back literally, neither expanded as
    // variables nor taken as a format.
    m_app.m_stringTable.SetString(wxT("Contributions by"), wxT("With $HOME and ${USER}: 100%"));
    ASSERT_TRUE(m_app.SaveStringTable());
    const wxString file = m_user.UserDataDir() + wxT("/strings.dat");
    ASSERT_TRUE(wxFileExists(file));
    // With strings.dat as the only entry, the temporary file of the save is known to be gone.
    EXPECT_EQ(std::vector<std::string>{"strings.dat"}, testutil::FolderEntries(m_user.UserDataDir()));

    // Emptying the table in memory makes sure that the changed texts can only come from the file.
    m_app.m_stringTable = wxStringTable();
    m_app.InitializeStringTable();
    // Still three: a name read from the file replaces the default of that name instead of adding a
    // second entry.
    EXPECT_EQ(3u, m_app.m_stringTable.GetCount());
    EXPECT_EQ("Couverture", Utf8(m_app.m_stringTable.GetString(wxT("Cover Page"))));
    EXPECT_EQ("Table of Contents", Utf8(m_app.m_stringTable.GetString(wxT("Table of Contents"))));
    EXPECT_EQ("With $HOME and ${USER}: 100%", Utf8(m_app.m_stringTable.GetString(wxT("Contributions by"))));

    // A save that cannot be written (the disk is full) keeps the previous file.
    const std::string before = testutil::ReadBytes(file);
    m_app.m_stringTable.SetString(wxT("Cover Page"), wxT("Umschlag"));
    {
        // The limit applies only within this block, so the checks after it run under normal
        // conditions.
        filefaults::FileSizeLimit full(0);
        EXPECT_FALSE(m_app.SaveStringTable());
    }
    // Umschlag exists only in memory; the file must still hold Couverture, byte for byte, and no
    // partly written file may lie beside it.
    EXPECT_EQ(before, testutil::ReadBytes(file));
    EXPECT_EQ(std::vector<std::string>{"strings.dat"}, testutil::FolderEntries(m_user.UserDataDir()));
}

TEST_F(ShellDataFiles, DefaultFileTypesAreAddedOnlyWhenMissing)
{
    // The user's own HTML type, named in another letter case, stays.
    wxEditorCommands own(wxT("html FILES"), wxT("mine"), wxT("html"), wxEDITOR_MEDIA_DOCUMENT);
    // Added before InitializeCommands, so it takes index 0 and the defaults follow it.
    m_app.m_editorCommandManager.AddFileType(own);
    m_app.InitializeCommands();

    struct Row {
        const char* name;
        const char* extensions;
        int media;
    };
    // The user's type and five defaults make six; a comparison that minded letter case would add a
    // second HTML type and give seven. The order matters too, as the rows are compared by index.
    const Row rows[] = {
        {"html FILES", "html", wxEDITOR_MEDIA_DOCUMENT},
        {"Text files", "txt", wxEDITOR_MEDIA_EBOOK},
        {"Image files", "jpg;jpeg;png;bmp;gif;tif;tiff", wxEDITOR_MEDIA_IMAGE},
        {"CSS files", "css", wxEDITOR_MEDIA_DOCUMENT},
        {"Epub files", "epub", wxEDITOR_MEDIA_EBOOK},
        {"MobiPocket files", "mobi", wxEDITOR_MEDIA_EBOOK},
    };
    // A reference, so the count after the second InitializeCommands below is that of the live
    // list.
    const wxEditorCommandsArray& types = m_app.m_editorCommandManager.m_fileTypes;
    ASSERT_EQ(6u, types.GetCount());
    for (size_t i = 0; i < 6; ++i) {
        SCOPED_TRACE(rows[i].name);
        EXPECT_EQ(rows[i].name, Utf8(types[i].m_name));
        EXPECT_EQ(rows[i].extensions, Utf8(types[i].m_extensions));
        EXPECT_EQ(rows[i].media, types[i].m_mediaType);
    }
    // The description tells the user's own entry from a default that had merely taken over its
    // name.
    EXPECT_EQ("mine", Utf8(types[0].m_description));
    // The new types come with their standard commands.
    EXPECT_NE(nullptr, types[1].FindViewerCommand(wxT("Default")));
    EXPECT_NE(nullptr, types[1].FindEditorCommand(wxT("Internal")));

    // Running it again adds nothing.
    m_app.InitializeCommands();
    EXPECT_EQ(6u, types.GetCount());
}

TEST_F(ShellDataFiles, TemplatesAreCopiedWithoutOverwritingTheUsersEdits)
{
    // The source mixes two plain templates with a hidden file and a subfolder, to show that only
    // the visible files at the top level are copied.
    const wxString source = m_appFolder.File(wxT("Templates"));
    ASSERT_TRUE(wxMkdir(source));
    ASSERT_TRUE(wxMkdir(source + wxT("/sub")));
    testutil::WriteBytes(source + wxT("/plain.dtempl"), "plain");
    testutil::WriteBytes(source + wxT("/framed.dtempl"), "framed");
    testutil::WriteBytes(source + wxT("/.hidden"), "hidden");
    testutil::WriteBytes(source + wxT("/sub/deep.dtempl"), "deep");

    // A first start: the data folder and its Templates folder are made.
    EXPECT_FALSE(wxDirExists(m_user.data));
    EXPECT_TRUE(m_app.CopyApplicationData());
    const wxString target = m_user.UserDataDir() + wxT("/Templates");
    EXPECT_EQ("plain", testutil::ReadBytes(target + wxT("/plain.dtempl")));
    EXPECT_EQ("framed", testutil::ReadBytes(target + wxT("/framed.dtempl")));
    EXPECT_FALSE(wxFileExists(target + wxT("/.hidden")));
    EXPECT_FALSE(wxDirExists(target + wxT("/sub")));

    // The user's edit survives; a template new in the application arrives.
    testutil::WriteBytes(target + wxT("/plain.dtempl"), "edited by the user");
    // Now plain.dtempl exists on both sides with different contents and new.dtempl only in the
    // source, so one call tests both keeping and adding.
    testutil::WriteBytes(source + wxT("/new.dtempl"), "new");
    EXPECT_TRUE(m_app.CopyApplicationData());
    EXPECT_EQ("edited by the user", testutil::ReadBytes(target + wxT("/plain.dtempl")));
    EXPECT_EQ("new", testutil::ReadBytes(target + wxT("/new.dtempl")));

    // No application templates at all: the user's folder is still made.
    m_app.m_appDir = m_appFolder.File(wxT("elsewhere"));
    // Removed first, since the folder left by the earlier calls would satisfy the last check by
    // itself. The call must also return true: a missing source is no failure.
    QuenlarkFileUtilities::RemoveDirRecursively(target);
    EXPECT_TRUE(m_app.CopyApplicationData());
    EXPECT_TRUE(wxDirExists(target));
}

TEST_F(ShellDataFiles, LocalisedFilesAndAppPaths)
{
    const wxString dir = m_appFolder.Path();
    // With no en_GB folder yet, the plain path in the given folder is returned, although no such
    // file was created there.
    EXPECT_EQ(Utf8(dir + wxT("/pimbrel.htb")), Utf8(m_app.GetLocalisedLocalFile(dir, wxT("pimbrel.htb"))));
    ASSERT_TRUE(wxMkdir(dir + wxT("/en_GB")));
    // The same call now prefers the file in the language folder. The fixture sets no language
    // itself, so this relies on en_GB being one that the application looks in.
    testutil::WriteBytes(dir + wxT("/en_GB/pimbrel.htb"), "book");
    EXPECT_EQ(Utf8(dir + wxT("/en_GB/pimbrel.htb")), Utf8(m_app.GetLocalisedLocalFile(dir, wxT("pimbrel.htb"))));

    // Exactly one slash must join the two parts, whether neither side brings one, the name starts
    // with one or the folder ends with one. The fixture's destructor restores m_appDir.
    m_app.m_appDir = wxT("/opt/pimbrel");
    EXPECT_EQ("/opt/pimbrel/Templates", Utf8(m_app.GetFullAppPath(wxT("Templates"))));
    EXPECT_EQ("/opt/pimbrel/Templates", Utf8(m_app.GetFullAppPath(wxT("/Templates"))));
    m_app.m_appDir = wxT("/opt/pimbrel/");
    EXPECT_EQ("/opt/pimbrel/Templates", Utf8(m_app.GetFullAppPath(wxT("Templates"))));
}

TEST_F(ShellDataFiles, TemporaryFilesAreRemovedQuietly)
{
    const wxString present = m_home.File(wxT("speech-1.txt"));
    testutil::WriteBytes(present, "words");
    m_app.m_tempFiles.Add(present);
    // This file was never created; its absence must not disturb the removal.
    m_app.m_tempFiles.Add(m_home.File(wxT("gone-already.txt")));
    m_app.DeleteTemporaryFiles();
    EXPECT_FALSE(wxFileExists(present));
    // Only the files are deleted: both names stay in the list, so a further call would meet names
    // whose files are gone.
    EXPECT_EQ(2u, m_app.m_tempFiles.GetCount());
}

// Needs no fixture, as the function gets the program's path as an argument and the application
// object is not involved. The program files themselves are never created, only the folders around
// them.
TEST(ShellAppFolder, FoundFromTheEnvironmentOrTheProgramsPlace)
{
    testutil::TempDir root;
    const wxString prefix = root.Path();
    ASSERT_TRUE(wxMkdir(prefix + wxT("/bin")));
    ASSERT_TRUE(wxMkdir(prefix + wxT("/build")));
    ASSERT_TRUE(QuenlarkFileUtilities::MkDirRecursively(prefix + wxT("/share/pimbrel")));
    // Only the build folder gets a pimbrel.bin beside the program's place; the installed layout
    // has share/pimbrel instead.
    testutil::WriteBytes(prefix + wxT("/build/pimbrel.bin"), "zip");

    testutil::EnvOverride env;
    // A value inherited from the developer's own environment would win over both layouts, as the
    // last check shows.
    env.Unset(wxT("PIMBRELDIR"));
    // Installed: share/pimbrel beside bin; uninstalled: the program's folder.
    EXPECT_EQ(Utf8(prefix + wxT("/share/pimbrel")),
              Utf8(ebFindApplicationFolder(prefix + wxT("/bin/pimbrel"), wxT("/"))));
    EXPECT_EQ(Utf8(prefix + wxT("/build")), Utf8(ebFindApplicationFolder(prefix + wxT("/build/pimbrel"), wxT("/"))));
    // The variable takes precedence although share/pimbrel is still there, and its value comes
    // back unchanged even though the test made no such folder.
    env.Set(wxT("PIMBRELDIR"), wxT("/somewhere/else"));
    EXPECT_EQ("/somewhere/else", Utf8(ebFindApplicationFolder(prefix + wxT("/bin/pimbrel"), wxT("/"))));
}
