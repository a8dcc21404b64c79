// Portable mode: "startup.cnf", finding the data drive, and the folders and
// stored paths that follow it.
#include "app/ebapp.h"
#include "app/ebfilehistory.h"
#include "app/wxportability.h"
#include "foundation/gvportablefolders.h"
#include "modalanswerer.h"
#include "portabletestsupport.h"

#include <gtest/gtest.h>
#include <wx/filefn.h>
#include <wx/filehistory.h>
#include <wx/fileconf.h>
#include <wx/sstream.h>

using portabletest::Click;
using portabletest::FakeMountTable;
using portabletest::MountLine;
using portabletest::WhenDriveDialogShown;

namespace {

// Puts a startup.cnf with the given text into a folder, making the folder and its parents first.
// The ASSERT leaves only this helper, so after a failed write the calling test is marked failed
// but still runs on.
void WriteStartup(const wxString& folder, const std::string& text)
{
    // One level only, with the result ignored: in an empty volume the parent of "apps/Pimbrel"
    // does not exist yet, and the recursive call after it makes the whole chain.
    wxMkDir(folder, 0777);
    QuenlarkFileUtilities::MkDirRecursively(folder);
    ASSERT_TRUE(testutil::WriteBytes(folder + wxT("/startup.cnf"), text));
}

// Restores the application's portable state after a test changed it.
class SavedAppState {
public:
    // Takes copies, so the object must be created before the test touches the application's state;
    // what was changed earlier would be put back as if it were the original.
    SavedAppState() : m_portability(wxGetApp().m_portability), m_appDir(wxGetApp().m_appDir),
                      m_lastDrive(wxGetApp().m_settings.m_lastExternalDrive) {}
    // Runs also when an ASSERT returns early from the test, so a failure there does not leak a
    // made-up drive or program folder into the tests that follow.
    ~SavedAppState()
    {
        wxGetApp().m_portability.Copy(m_portability);
        wxGetApp().m_appDir = m_appDir;
        wxGetApp().m_settings.m_lastExternalDrive = m_lastDrive;
    }

private:
    wxPortability m_portability;
    wxString m_appDir;
    wxString m_lastDrive;
};

} // namespace

// The data drive starts out as "stale" to show that Init() clears what an earlier detection left,
// and that a folder without startup.cnf sets nothing again.
TEST(PortableMode, NoStartupFileLeavesOrdinaryMode)
{
    testutil::TempDir app;
    ModalAnswerer answers;
    wxPortability portability;
    portability.m_dataDrive = wxT("stale");
    portability.Init();
    // Goes in as the program's folder and comes back as the folder of the support files, hence a
    // variable of its own; without startup.cnf it must come back unchanged.
    wxString folder = app.Path();
    // True means that the start may go on, not that portable mode was found; the flags below tell
    // that. False comes back when the user cancels the drive dialog.
    EXPECT_TRUE(portability.DetectPortableMode(folder));
    EXPECT_EQ(app.Path(), folder);
    EXPECT_FALSE(portability.m_runningFromExternalDrive);
    EXPECT_FALSE(portability.m_dataDriveInUse);
    EXPECT_EQ(wxString(), portability.m_settingsFile);
    EXPECT_EQ(wxString(), portability.m_dataDrive);
}

// Runs the seven settings in each of four program folders. The drive follows from the mount table
// alone, so every run must end in portable mode without asking.
TEST(PortableMode, RunningFromAMountedVolumeNeedsNoQuestion)
{
    // The program lies on a volume; "startup.cnf" says it runs from there.
    struct Row {
        const char* name;
        std::string settings;     // lines after "[Settings]"
        wxString appDirAfter;     // relative to the volume
        wxString settingsFile;    // relative to the volume; "" = empty
        bool folderCreated;       // the settings file's folder exists afterwards
    };
    // %APPDIR% stands for the program's folder, and "." and ".." are resolved:
    // "%APPDIR%/../Pimbrel/./settings.cnf" ends as "/apps/Pimbrel/settings.cnf". A relative
    // ConfigLocation is joined to the drive instead, and without any location the settings file
    // goes into the support folder.
    const Row rows[] = {
        {"absolute location", "ConfigLocation=%APPDIR%/conf/settings.cnf\nRunningFromExternalDrive=1\n",
         wxT("/apps/Pimbrel"), wxT("/apps/Pimbrel/conf/settings.cnf"), true},
        {"location with dots", "ConfigLocation=%APPDIR%/../Pimbrel/./settings.cnf\nRunningFromExternalDrive=1\n",
         wxT("/apps/Pimbrel"), wxT("/apps/Pimbrel/settings.cnf"), true},
        {"support folder only",
         "ConfigLocation=\nAppSupportFilesDir=%APPDIR%/support\nRunningFromExternalDrive=1\n",
         wxT("/apps/Pimbrel/support"), wxT("/apps/Pimbrel/support/settings.cnf"), false},
        {"relative location joined to the drive",
         "ConfigLocation=PimbrelData/settings.cnf\nRunningFromExternalDrive=1\n",
         wxT("/apps/Pimbrel"), wxT("/PimbrelData/settings.cnf"), true},
        {"relative support folder ignored", "AppSupportFilesDir=support\nRunningFromExternalDrive=1\n",
         wxT("/apps/Pimbrel"), wxT(""), false},
        {"written by the main window", "ConfigLocation=%APPDIR%/settings.cnf\nAppSupportFilesDir=%APPDIR%\n"
                                       "RunningFromExternalDrive=1\n",
         wxT("/apps/Pimbrel"), wxT("/apps/Pimbrel/settings.cnf"), true},
        // A file written by hand may name a folder by an environment variable.
        {"location through an environment variable",
         "ConfigLocation=$PIMBREL_DATA_FOLDER/settings.cnf\nRunningFromExternalDrive=1\n", wxT("/apps/Pimbrel"),
         wxT("/PimbrelData/settings.cnf"), true},
    };
    testutil::EnvOverride environment;
    // Has to be set for the folder names below to prove anything: if "/$PIMBREL_DATA_FOLDER" were
    // expanded it would become "/PimbrelData", and the comparisons would fail.
    environment.Set(wxT("PIMBREL_DATA_FOLDER"), wxT("PimbrelData"));
    // The folder the program lies in is a name, never a reference: one that
    // reads like a variable is kept as it is.
    const wxString appsFolders[] = {wxT("/apps"), wxT("/$PIMBREL_DATA_FOLDER"), wxT("/a${PIMBREL_DATA_FOLDER}"),
                                    wxT("/$(PIMBREL_DATA_FOLDER)$")};
    for (const wxString& apps : appsFolders) {
        for (const Row& row : rows) {
            SCOPED_TRACE(std::string(row.name) + " in " + std::string(apps.utf8_str()));
            // Moves an expected path from "/apps" to the folder of this run. Mid(5) drops "/apps"
            // but keeps the next slash, so "/apps/Pimbrel" in "/$PIMBREL_DATA_FOLDER" gives
            // "/$PIMBREL_DATA_FOLDER/Pimbrel"; "/PimbrelData/settings.cnf" lies outside and stays.
            const auto inApps = [&apps](wxString path) {
                if (path.StartsWith(wxT("/apps/")))
                    path = apps + path.Mid(5);
                return path;
            };
            testutil::TempDir volume;
            // Both mounts contain the program's folder, "/" as well as the volume; the deeper one
            // has to win as the data drive.
            FakeMountTable table("/dev/vda / ext4 rw 0 0\n" + MountLine(volume.Path()));
            const wxString appDir = volume.Path() + apps + wxT("/Pimbrel");
            WriteStartup(appDir, "[Settings]\n" + row.settings);
            ModalAnswerer answers; // no dialog may appear
            wxPortability portability;
            wxString folder = appDir;
            EXPECT_TRUE(portability.DetectPortableMode(folder));
            EXPECT_EQ(volume.Path() + inApps(row.appDirAfter), folder);
            EXPECT_TRUE(portability.m_runningFromExternalDrive);
            EXPECT_TRUE(portability.m_dataDriveInUse);
            EXPECT_EQ(volume.Path(), portability.m_dataDrive);
            // An empty entry has to stay empty; with the volume put in front, the row without a
            // settings file would expect the volume's path.
            const wxString expected =
                row.settingsFile.empty() ? wxString() : volume.Path() + inApps(row.settingsFile);
            EXPECT_EQ(expected, portability.m_settingsFile);
            // Rows with false make no claim about the folder, and for an empty settings file there
            // is none to look for.
            if (row.folderCreated) {
                EXPECT_TRUE(wxDirExists(wxPathOnly(expected)));
            }
            EXPECT_TRUE(wxFileExists(appDir + wxT("/startup.cnf")));
        }
    }
}

// The volume is missing from the mount table here, so the drive can only come from the path: what
// stands before "/Applications" is taken, and the relative "Data/settings.cnf" is joined to it.
TEST(PortableMode, ApplicationsFolderNamesTheDrive)
{
    testutil::TempDir root;
    FakeMountTable table("/dev/vda / ext4 rw 0 0\n");
    const wxString appDir = root.Path() + wxT("/Applications/Pimbrel");
    WriteStartup(appDir, "[Settings]\nConfigLocation=Data/settings.cnf\nRunningFromExternalDrive=1\n");
    ModalAnswerer answers;
    wxPortability portability;
    wxString folder = appDir;
    EXPECT_TRUE(portability.DetectPortableMode(folder));
    EXPECT_EQ(root.Path(), portability.m_dataDrive);
    EXPECT_TRUE(portability.m_dataDriveInUse);
    EXPECT_EQ(root.Path() + wxT("/Data/settings.cnf"), portability.m_settingsFile);
}

TEST(PortableMode, ExternalDataAsksAtEveryStart)
{
    // "RunningFromExternalDrive=0": the program is installed on the computer
    // and its data lives on a drive that the user names at each start.
    enum Answer { Ok, NotRequired, Cancel, CloseBox };
    // The return value and the state are separate: "not required" lets the start go on without a
    // data drive, while Cancel and the close box stop it but leave startup.cnf for the next start.
    struct Row {
        Answer answer;
        bool result;
        bool inUse;
        bool startupKept;
    };
    const Row rows[] = {
        {Ok, true, true, true},
        {NotRequired, true, false, false},
        {Cancel, false, false, true},
        {CloseBox, false, false, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.answer));
        testutil::TempDir app, drive;
        // The program lies on a mounted volume, yet the question must still come: with
        // RunningFromExternalDrive=0 that volume is not taken for the data drive.
        FakeMountTable table("/dev/vda / ext4 rw 0 0\n" + MountLine(app.Path()));
        WriteStartup(app.Path(), "[Settings]\nConfigLocation=Work/settings.cnf\n"
                                 "RunningFromExternalDrive=0\nExternalDrive=/media/old\n");
        ModalAnswerer answers;
        answers.PassThrough();
        wxString offered;
        // Starts with the value the test does not expect, so a dialog that never appears fails the
        // check below.
        bool notRequiredEnabled = false;
        const wxString chosen = drive.Path();
        // Set up before the detection, which shows the dialog and returns only once it is
        // answered. The locals filled in here are therefore ready to check afterwards.
        const auto dialogWatch = WhenDriveDialogShown([&, answer = row.answer](wxDriveSelectionDialog* dialog) {
            offered = dialog->m_driveCtrl->GetValue();
            // wxWidgets normally updates the enabled state of controls in idle time; forcing it
            // now makes the IsEnabled() below read the current state.
            dialog->UpdateWindowUI(wxUPDATE_UI_RECURSE);
            notRequiredEnabled = dialog->FindWindow(ID_DRIVESELECTIONDIALOG_NOTREQUIRED)->IsEnabled();
            switch (answer) {
            case Ok:
                dialog->m_driveCtrl->SetValue(chosen);
                Click(dialog, wxID_OK);
                break;
            case NotRequired:
                Click(dialog, ID_DRIVESELECTIONDIALOG_NOTREQUIRED);
                break;
            case Cancel:
                Click(dialog, wxID_CANCEL);
                break;
            case CloseBox:
                dialog->Close();
                break;
            }
        });
        wxPortability portability;
        wxString folder = app.Path();
        EXPECT_EQ(row.result, portability.DetectPortableMode(folder));
        EXPECT_EQ(wxT("/media/old"), offered);
        EXPECT_TRUE(notRequiredEnabled);
        EXPECT_FALSE(portability.m_runningFromExternalDrive);
        EXPECT_EQ(row.inUse, portability.m_dataDriveInUse);
        // "Not required" removes the file, so the next start finds no startup.cnf and runs in
        // ordinary mode without a question.
        EXPECT_EQ(row.startupKept, wxFileExists(app.File(wxT("startup.cnf"))));
        if (row.answer == Ok) {
            EXPECT_EQ(chosen, portability.m_dataDrive);
            // The relative location from startup.cnf is joined to the drive just chosen, not to
            // the offered "/media/old", and its folder is made there.
            EXPECT_EQ(chosen + wxT("/Work/settings.cnf"), portability.m_settingsFile);
            EXPECT_TRUE(wxDirExists(chosen + wxT("/Work")));
        }
        if (row.answer == NotRequired) {
            EXPECT_EQ(wxString(), portability.m_dataDrive);
            EXPECT_EQ(wxString(), portability.m_settingsFile);
        }
    }
}

// startup.cnf says the program runs from the drive, but only "/" is mounted and the path has no
// Applications folder. The drive must then be asked for, and "not required" is no possible answer.
TEST(PortableMode, DriveNotFoundAsksWithoutNotRequired)
{
    testutil::TempDir app, drive;
    FakeMountTable table("/dev/vda / ext4 rw 0 0\n");
    WriteStartup(app.Path(), "[Settings]\nConfigLocation=%APPDIR%/settings.cnf\nRunningFromExternalDrive=1\n");
    ModalAnswerer answers;
    answers.PassThrough();
    // Starts as true, the opposite of what is expected, so that a dialog that never appears is
    // noticed.
    bool notRequiredEnabled = true;
    const wxString chosen = drive.Path();
    const auto dialogWatch = WhenDriveDialogShown([&](wxDriveSelectionDialog* dialog) {
        dialog->UpdateWindowUI(wxUPDATE_UI_RECURSE);
        notRequiredEnabled = dialog->FindWindow(ID_DRIVESELECTIONDIALOG_NOTREQUIRED)->IsEnabled();
        dialog->m_driveCtrl->SetValue(chosen);
        Click(dialog, wxID_OK);
    });
    wxPortability portability;
    wxString folder = app.Path();
    EXPECT_TRUE(portability.DetectPortableMode(folder));
    EXPECT_FALSE(notRequiredEnabled);
    EXPECT_TRUE(portability.m_dataDriveInUse);
    EXPECT_EQ(chosen, portability.m_dataDrive);
    // %APPDIR% still means the program's folder; the chosen drive becomes the data drive but does
    // not move an absolute location.
    EXPECT_EQ(app.File(wxT("settings.cnf")), portability.m_settingsFile);
}

TEST(PortableMode, WriteStartupSettingsFile)
{
    struct Row {
        wxString location, support;
        bool external;
        wxString drive;
        std::string bytes;
    };
    // ConfigLocation is written even when empty, while an empty support folder or drive leaves its
    // line out. The literal is split after \xB6 because the "c" of "cker" would otherwise be read
    // as another hex digit.
    const Row rows[] = {
        {wxT(""), wxT(""), false, wxT(""), "[Settings]\nConfigLocation=\nRunningFromExternalDrive=0\n"},
        {wxT("%APPDIR%/settings.cnf"), wxT("%APPDIR%"), true, wxT(""),
         "[Settings]\nConfigLocation=%APPDIR%/settings.cnf\nAppSupportFilesDir=%APPDIR%\n"
         "RunningFromExternalDrive=1\n"},
        {wxT("/Böcker/s.cnf"), wxT(""), true, wxT("/media/Stick"),
         "[Settings]\nConfigLocation=/B\xC3\xB6" "cker/s.cnf\nRunningFromExternalDrive=1\n"
         "ExternalDrive=/media/Stick\n"},
    };
    for (const Row& row : rows) {
        testutil::TempDir dir;
        const wxString path = dir.File(wxT("startup.cnf"));
        // Slightly longer than the result of the first row, so writing over it without cutting the
        // file would leave a tail behind.
        testutil::WriteBytes(path, "old content that is longer than the new one............\n");
        EXPECT_TRUE(wxPortability::WriteStartupSettingsFile(path, row.location, row.support,
                                                            row.external, row.drive));
        EXPECT_EQ(row.bytes, testutil::ReadBytes(path));
        // Nothing else may remain in the folder, such as a temporary or backup file from the
        // saving.
        EXPECT_EQ(std::vector<std::string>{"startup.cnf"}, testutil::FolderEntries(dir.Path()));
    }
    // A file that cannot be written: false, and what stood there stays.
    testutil::TempDir dir;
    EXPECT_FALSE(wxPortability::WriteStartupSettingsFile(dir.File(wxT("missing/startup.cnf")),
                                                         wxT("x"), wxT(""), true, wxT("")));
    // A folder with the file's name blocks the write; it must neither be replaced nor removed.
    wxMkdir(dir.File(wxT("startup.cnf")));
    EXPECT_FALSE(wxPortability::WriteStartupSettingsFile(dir.File(wxT("startup.cnf")), wxT("x"),
                                                         wxT(""), true, wxT("")));
    EXPECT_TRUE(wxDirExists(dir.File(wxT("startup.cnf"))));
}

// Feeds the writer's own output to the detection, so that a change of key names or of the %APPDIR%
// form on one side only is caught.
TEST(PortableMode, WrittenFileIsReadBack)
{
    testutil::TempDir volume;
    FakeMountTable table("/dev/vda / ext4 rw 0 0\n" + MountLine(volume.Path()));
    const wxString appDir = volume.File(wxT("Pimbrel"));
    wxMkdir(appDir);
    ASSERT_TRUE(wxPortability::WriteStartupSettingsFile(appDir + wxT("/startup.cnf"),
                                                        wxT("%APPDIR%/settings.cnf"), wxT("%APPDIR%"),
                                                        true, wxString()));
    ModalAnswerer answers;
    wxPortability portability;
    wxString folder = appDir;
    EXPECT_TRUE(portability.DetectPortableMode(folder));
    EXPECT_EQ(appDir, folder);
    EXPECT_TRUE(portability.m_dataDriveInUse);
    EXPECT_EQ(volume.Path(), portability.m_dataDrive);
    EXPECT_EQ(appDir + wxT("/settings.cnf"), portability.m_settingsFile);
}

// Sets the application's state by hand instead of detecting it, because the folder functions take
// no portability argument and read the global object.
TEST(PortableFolders, UserDataAndDocumentsFollowPortableMode)
{
    SavedAppState saved;
    ebApp& app = wxGetApp();
    app.m_portability.Init();
    EXPECT_EQ(pnGetUserAppDataDirectory(), gvGetUserAppDataDirectory(wxT("Quenlark Pimbrel")));
    EXPECT_EQ(pnGetDocumentDirectory(), gvGetDocumentDirectory());

    app.m_portability.m_dataDriveInUse = true;
    app.m_portability.m_settingsFile = wxT("/media/Stick/Pimbrel/settings.cnf");
    app.m_portability.m_dataDrive = wxT("/media/Stick");
    app.m_appDir = wxT("/opt/pimbrel");
    // The data folder is the settings file's path without its last part; the documents folder
    // hangs on the drive instead.
    EXPECT_EQ(wxT("/media/Stick/Pimbrel"), gvGetUserAppDataDirectory());
    EXPECT_EQ(wxT("/media/Stick/Documents"), gvGetDocumentDirectory());
    // A drive given with a slash at its end must not produce "/media/Stick//Documents".
    app.m_portability.m_dataDrive = wxT("/media/Stick/");
    EXPECT_EQ(wxT("/media/Stick/Documents"), gvGetDocumentDirectory());
    // With portable mode on but no drive known, the documents folder falls back to the one beside
    // the program.
    app.m_portability.m_dataDrive.clear();
    EXPECT_EQ(wxT("/opt/pimbrel/Documents"), gvGetDocumentDirectory());
    // No settings file named: the ordinary data folder rather than none.
    app.m_portability.m_settingsFile.clear();
    EXPECT_EQ(pnGetUserAppDataDirectory(), gvGetUserAppDataDirectory());
}

TEST(PortableFolders, FileHistoryStopsAtItsCapacity)
{
    testutil::TempDir dir;
    wxStringInputStream empty(wxString{});
    // Built from an empty stream, the configuration lives in memory and neither reads nor changes
    // the user's own.
    wxFileConfig config(empty);
    for (int i = 1; i <= 5; ++i) {
        const wxString file = dir.File(wxString::Format(wxT("f%d.ebkproj"), i));
        testutil::WriteBytes(file, "x");
        config.Write(wxString::Format(wxT("file%d"), i), file);
    }
    wxFileHistory history(3);
    SavedAppState saved;
    // Ordinary mode, so that the stored paths are expected back exactly as they were written.
    wxGetApp().m_portability.Init();
    gvLoadFileHistory(history, config);
    // An ASSERT, since the entries read below exist only if the count is right.
    ASSERT_EQ(3u, history.GetCount());
    // The stored order is kept: of file1 to file5 the first three fill the history, with file1 on
    // top, and the last two are left out rather than pushing out earlier ones.
    EXPECT_EQ(dir.File(wxT("f1.ebkproj")), history.GetHistoryFile(0));
    EXPECT_EQ(dir.File(wxT("f3.ebkproj")), history.GetHistoryFile(2));
}
