// The whole start-up and exit of the application object in this process,
// with a temporary home and application folder: what a first start creates,
// what exit writes, and the project reopened from the command line and from
// the file history.
#include "apprunfixture.h"

#include "app/ebapp.h"
#include "app/ebmainframe.h"
#include "cover/cdcoverdesignerpanel.h"
#include "cover/cddesignerservices.h"
#include "cover/ebcoverdesigndialog.h"
#include "foundation/pnscopedinstall.h"
#include "foundation/quenlarkfileutilities.h"
#include "guiactions.h"
#include "guitestutil.h"
#include "imaging/wxcachedimagebrowserdialog.h"
#include "imaging/wximagecache.h"
#include "modalanswerer.h"
#include "portabletestsupport.h"
#include "shelltestsupport.h"
#include "testutil.h"
#include "widgets/pncolourswatch.h"
#include "widgets/pnmessagedialog.h"
#include "widgets/wxuicustomization.h"

#include <gtest/gtest.h>
#include <wx/config.h>
#include <wx/docview.h>
#include <wx/filefn.h>
#include <wx/filename.h>

#include <functional>
#include <map>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using testutil::Utf8;

// The whole run of the program in this process (apprunfixture.h).
class ShellStartUp : public apptest::AppRun {};

// The process-wide hooks the start-up installs, as they stand.  The file
// question and the message-box hook are read by installing them again.
struct InstalledHooks {
    InstalledHooks()
        : customization(wxUICustomization::Get()),
          chooser(pnColourSwatch::GetBitmapChooser()),
          adaptation(wxDialog::IsLayoutAdaptationEnabled())
    {
        pnScopedInstall<pnFileQuestion> probe(pnSetFileQuestion, pnFileQuestion());
        fileQuestion = bool(probe.GetPrevious());
        pnScopedInstall<bool> boxes(pnSetProgramMessageBoxes, false);
        messageBoxes = boxes.GetPrevious();
    }

    wxUICustomization* customization;
    pnBitmapChooser* chooser;
    bool adaptation;
    bool fileQuestion = false;
    bool messageBoxes = false;
};

void ExpectSameHooks(const InstalledHooks& expected, const InstalledHooks& actual)
{
    EXPECT_EQ(expected.customization, actual.customization);
    EXPECT_EQ(expected.chooser, actual.chooser);
    EXPECT_EQ(expected.adaptation, actual.adaptation);
    EXPECT_EQ(expected.fileQuestion, actual.fileQuestion);
    EXPECT_EQ(expected.messageBoxes, actual.messageBoxes);
}

} // namespace

TEST_F(ShellStartUp, FirstStartCreatesTheDataFolderAndExitWritesTheFiles)
{
    ASSERT_TRUE(Start({}));

    // The services are in place and the main window shows.
    ASSERT_NE(nullptr, GetMainFrame());
    EXPECT_TRUE(GetMainFrame()->IsShown());
    EXPECT_EQ(GetMainFrame(), m_app.GetTopWindow());
    EXPECT_EQ("Quenlark Pimbrel", Utf8(GetMainFrame()->GetTitle()));
    EXPECT_EQ("Pimbrel", Utf8(m_app.GetAppName()));
    EXPECT_EQ(Utf8(m_appFolder.Path()), Utf8(m_app.m_appDir));
    ASSERT_NE(nullptr, m_app.m_config);
    ASSERT_NE(nullptr, m_app.m_docManager);
    ASSERT_EQ(1u, m_app.m_docManager->GetTemplates().GetCount());
    wxDocTemplate* docTemplate = static_cast<wxDocTemplate*>(m_app.m_docManager->GetTemplates()[0]);
    EXPECT_EQ("*.ebkproj", Utf8(docTemplate->GetFileFilter()));
    EXPECT_EQ("ebkproj", Utf8(docTemplate->GetDefaultExtension()));
    EXPECT_EQ(1, m_app.m_docManager->GetMaxDocsOpen());
    EXPECT_EQ(Utf8(m_appFolder.File(wxT("pimbrel.bin"))), Utf8(m_app.m_appResources.GetAppResourcesFilename()));
    EXPECT_EQ(3u, m_app.m_stringTable.GetCount());
    EXPECT_EQ(6u, m_app.m_editorCommandManager.m_fileTypes.GetCount());
    EXPECT_EQ("English (U.K.)", Utf8(m_app.m_config->Read(wxT("Misc/DisplayLanguage"))));
    EXPECT_EQ(1L, m_app.m_config->ReadLong(wxT("Misc/RunningProgram"), 0));

    // The user data folder with the application's templates, the documents
    // folder; nothing written to the configuration file yet.
    EXPECT_EQ("template", testutil::ReadBytes(m_user.UserDataDir() + wxT("/Templates/plain.dtempl")));
    EXPECT_TRUE(wxDirExists(m_app.m_settings.m_documentDir));
    EXPECT_TRUE(wxDirExists(m_app.m_settings.m_templateDir));
    EXPECT_FALSE(wxFileExists(m_user.ConfigFile()));

    m_app.m_settings.m_epubCheckCommand = wxT("java -jar $HOME/epubcheck.jar");
    m_app.m_settings.m_verbosity = 2;
    Quit();

    // Exit wrote the configuration, the commands and the string table.
    ASSERT_TRUE(wxFileExists(m_user.ConfigFile()));
    EXPECT_EQ(std::vector<std::string>{"Pimbrel.conf"}, testutil::FolderEntries(m_user.config));
    const std::string config = testutil::ReadBytes(m_user.ConfigFile());
    for (const char* line : {"EpubCheckCommand=java -jar $HOME/epubcheck.jar\n", "Verbosity=2\n",
                             "RunningProgram=0\n", "DisplayLanguage=English (U.K.)\n", "WindowWidth="}) {
        EXPECT_NE(std::string::npos, config.find(line)) << line << "\n" << config;
    }
    EXPECT_TRUE(wxFileExists(m_user.UserDataDir() + wxT("/commands.dat")));
    EXPECT_TRUE(wxFileExists(m_user.UserDataDir() + wxT("/strings.dat")));
    EXPECT_EQ(nullptr, m_app.m_config);

    // The next start reads the settings back.
    ASSERT_TRUE(Start({}));
    EXPECT_EQ("java -jar $HOME/epubcheck.jar", Utf8(m_app.m_settings.m_epubCheckCommand));
    EXPECT_EQ(2, m_app.m_settings.m_verbosity);
    Quit();
}

// A file closing the program writes (the settings, the editor commands) is
// a link to a named pipe (or another file that is no regular one): closing
// puts no file in its place, and says on standard error that it was not
// saved and why.
TEST_F(ShellStartUp, SettingsThatCannotBeSavedAtExitAreNamedOnStandardError)
{
    const struct {
        const char* what;
        std::function<bool(const wxString&)> make;
        const char* words;
    } kinds[] = {
        {"a named pipe", [](const wxString& path) { return mkfifo(path.fn_str(), 0600) == 0; },
         "is a named pipe (FIFO), not a regular file"},
        {"a folder", [](const wxString& path) { return wxMkdir(path); }, "is a folder, not a file"},
    };
    using Folders = testutil::UserFolders;
    const struct {
        const char* what;
        std::function<wxString(const Folders&)> path;
        const char* lead;  // the line's first words
    } files[] = {
        {"the settings", [](const Folders& user) { return user.ConfigFile(); }, "The settings were not saved."},
        {"the editor commands", [](const Folders& user) { return user.UserDataDir() + wxT("/commands.dat"); },
         "The editor commands were not saved."},
    };
    for (const auto& file : files) {
        for (const auto& kind : kinds) {
            SCOPED_TRACE(std::string(file.what) + ", " + kind.what);
            testutil::TempDir elsewhere;
            const wxString thing = elsewhere.File(wxT("settings"));
            ASSERT_TRUE(kind.make(thing));
            const wxString path = file.path(m_user);
            const wxString folder = wxPathOnly(path);
            ASSERT_TRUE(wxDirExists(folder) || wxFileName::Mkdir(folder, 0777, wxPATH_MKDIR_FULL));
            wxRemoveFile(path);
            ASSERT_EQ(0, symlink(thing.fn_str(), path.fn_str()));
            const std::map<std::string, std::string> before = testutil::TreeBelow(elsewhere.Path());
            // Held open, a pipe cannot make an exit that opened it wait for ever.
            const testutil::HeldPipe held(thing);

            ASSERT_TRUE(Start({}));
            m_app.m_settings.m_verbosity = 2;
            std::string told;
            {
                testutil::StandardErrorCapture err;
                Quit();
                told = err.Text();
            }
            EXPECT_EQ("", held.Pending());
            EXPECT_NE(std::string::npos, told.find(std::string(file.lead) + " Could not write " + Utf8(path) + ": " +
                                                   Utf8(thing) + " " + kind.words + ".\n"))
                << told;
            EXPECT_EQ(Utf8(thing), testutil::LinkText(path));
            EXPECT_EQ("", testutil::TreeChanges(before, testutil::TreeBelow(elsewhere.Path())));
            ASSERT_TRUE(wxRemoveFile(path));
        }
    }
}

TEST_F(ShellStartUp, ProjectFromTheCommandLineThenFromTheFileHistory)
{
    const wxString book = m_home.File(wxT("book"));
    ASSERT_TRUE(shelltest::CopySample(book));
    const wxString project = book + wxT("/sample.ebkproj");

    // A relative path is taken against the working folder at launch.
    ASSERT_TRUE(wxSetWorkingDirectory(book));
    ASSERT_TRUE(Start({wxT("./sample.ebkproj")}));
    EXPECT_EQ(Utf8(project), Utf8(OpenProject()));
    // The document's view reaches the main window through the application.
    ASSERT_NE(nullptr, GetMainFrame());
    EXPECT_EQ("sample - Quenlark Pimbrel", Utf8(GetMainFrame()->GetTitle()));
    Quit();
    EXPECT_NE(std::string::npos, testutil::ReadBytes(m_user.ConfigFile()).find("[FileHistory]"));

    // Without a file on the command line the most recent file is reopened...
    ASSERT_TRUE(Start({}));
    EXPECT_EQ(Utf8(project), Utf8(OpenProject()));
    Quit();

    // A file named on the command line that does not exist is named (see
    // AProjectPathThatIsNoFileIsNamedWithTheReason), and the history is then
    // not consulted.
    m_answerer.AnswerMessage(wxID_OK);
    ASSERT_TRUE(Start({m_home.File(wxT("missing.ebkproj"))}));
    EXPECT_TRUE(testutil::PumpUntil([&] { return m_answerer.AllAnswered(); }));
    EXPECT_EQ("", Utf8(OpenProject()));
    EXPECT_EQ(1u, m_answerer.Messages().size());
    m_app.m_settings.m_loadLastDocument = false;
    Quit();

    // With reopening switched off nothing is opened.
    ASSERT_TRUE(Start({}));
    EXPECT_FALSE(m_app.m_settings.m_loadLastDocument);
    EXPECT_EQ("", Utf8(OpenProject()));
    Quit();
}

// A path on the command line with no project file to read at it (nothing,
// a folder, a pipe, a device) is named with the reason, as the batch build
// names it; no project opens and the history is not consulted.
TEST_F(ShellStartUp, AProjectPathThatIsNoFileIsNamedWithTheReason)
{
    const wxString book = m_home.File(wxT("book"));
    ASSERT_TRUE(shelltest::CopySample(book));
    ASSERT_TRUE(Start({book + wxT("/sample.ebkproj")}));
    Quit();

    const wxString folder = m_home.File(wxT("folder.ebkproj"));
    const wxString pipe = m_home.File(wxT("pipe.ebkproj"));
    ASSERT_TRUE(wxMkdir(folder));
    ASSERT_EQ(0, mkfifo(pipe.fn_str(), 0644));
    const struct {
        wxString path;
        std::string message;
    } rows[] = {
        {m_home.File(wxT("missing.ebkproj")), "Could not find " + Utf8(m_home.File(wxT("missing.ebkproj"))) + "."},
        {folder, "Could not open " + Utf8(folder) + ". It is a folder, not a file."},
        {pipe, "Could not open " + Utf8(pipe) + ". It is not a regular file."},
        {wxT("/dev/null"), "Could not open /dev/null. It is not a regular file."},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(Utf8(row.path));
        const size_t before = m_answerer.Messages().size();
        m_answerer.AnswerMessage(wxID_OK);
        ASSERT_TRUE(Start({row.path}));
        EXPECT_TRUE(testutil::PumpUntil([&] { return m_answerer.AllAnswered(); }));
        ASSERT_EQ(before + 1, m_answerer.Messages().size());
        EXPECT_EQ(row.message, Utf8(m_answerer.Messages().back()));
        EXPECT_EQ("", Utf8(OpenProject()));
        Quit();
    }
}

TEST_F(ShellStartUp, WelcomeDialogComesFromTheEventLoopOverTheShownWindow)
{
    // Start-up opens the project and shows the main window, and returns;
    // only then, from the event loop, comes the welcome dialog over it.
    const wxString book = m_home.File(wxT("book"));
    ASSERT_TRUE(shelltest::CopySample(book));
    m_answerWelcome = false;
    bool startUpReturned = false;
    m_afterStartUp = [&startUpReturned] { startUpReturned = true; };
    struct {
        bool seen = false;
        bool afterStartUp = false;
        bool mainWindowShown = false;
        wxWindow* parent = nullptr;
        wxString project;
    } atDialog;
    m_answerer.Then([&](wxDialog* dialog) {
        EXPECT_TRUE(wxDynamicCast(dialog, ebWelcomeDialog)) << dialog->GetClassInfo()->GetClassName();
        atDialog.seen = true;
        atDialog.afterStartUp = startUpReturned;
        atDialog.mainWindowShown = GetMainFrame() && GetMainFrame()->IsShown();
        atDialog.parent = dialog->GetParent();
        atDialog.project = OpenProject();
        return static_cast<int>(wxID_CANCEL);
    });
    ASSERT_TRUE(Start({book + wxT("/sample.ebkproj")}));
    ASSERT_TRUE(atDialog.seen);
    EXPECT_TRUE(atDialog.afterStartUp);
    EXPECT_TRUE(atDialog.mainWindowShown);
    EXPECT_EQ(GetMainFrame(), atDialog.parent);
    EXPECT_EQ(Utf8(book + wxT("/sample.ebkproj")), Utf8(atDialog.project));
    Quit();
}

TEST_F(ShellStartUp, StartUpInstallsItsHooksAndTheExitPutsBackWhatWasThere)
{
    const InstalledHooks before;
    ASSERT_TRUE(Start({}));
    {
        const InstalledHooks running;
        EXPECT_EQ(&m_app.m_uiCustomization, running.customization);
        EXPECT_NE(nullptr, running.chooser);
        EXPECT_TRUE(running.adaptation);
        EXPECT_TRUE(running.fileQuestion);
        EXPECT_TRUE(running.messageBoxes);
    }
    Quit();
    ExpectSameHooks(before, InstalledHooks());

    // A batch run installs no question and no message box (nobody answers
    // them), and leaves nothing behind either.
    const wxString book = m_home.File(wxT("sample"));
    ASSERT_TRUE(shelltest::CopySample(book));
    EXPECT_FALSE(Start({wxT("-b"), book + wxT("/sample.ebkproj")}));
    EXPECT_EQ(0, ebGetRequestedExitStatus());
    ExpectSameHooks(before, InstalledHooks());
}

TEST_F(ShellStartUp, SwitchBWithoutAFileIsAnError)
{
    EXPECT_FALSE(Start({wxT("-b")}));
    EXPECT_EQ(nullptr, GetMainFrame());
    EXPECT_EQ(1, ebGetRequestedExitStatus());
}

TEST_F(ShellStartUp, BatchRunGivesBackWhatStartUpMadeAndSavesNothing)
{
    // The toolkit runs no exit work after a start-up that returns false: the
    // batch run gives back what it made (it makes no window and no help)
    // itself.
    const wxString book = m_home.File(wxT("sample"));
    ASSERT_TRUE(shelltest::CopySample(book));
    EXPECT_FALSE(Start({wxT("-b"), book + wxT("/sample.ebkproj")}));
    EXPECT_EQ(0, ebGetRequestedExitStatus());
    EXPECT_TRUE(wxFileExists(book + wxT("/build/sample.epub")));
    EXPECT_EQ(nullptr, GetMainFrame());
    EXPECT_EQ(nullptr, m_app.m_docManager);
    EXPECT_EQ(nullptr, m_app.m_helpController);
    EXPECT_EQ(nullptr, m_app.m_config);
    EXPECT_FALSE(wxFileExists(m_user.ConfigFile()));
}

TEST_F(ShellStartUp, PortableRunKeepsSettingsAndDataOnTheDrive)
{
    // The program lies on a mounted volume and "startup.cnf" says it runs
    // from there with its settings in PimbrelData on that volume.
    testutil::TempDir volume;
    portabletest::FakeMountTable table("/dev/vda / ext4 rw 0 0\n" + portabletest::MountLine(volume.Path()));
    const wxString appDir = volume.Path() + wxT("/apps/Pimbrel");
    ASSERT_TRUE(QuenlarkFileUtilities::MkDirRecursively(appDir + wxT("/Templates")));
    testutil::WriteBytes(appDir + wxT("/Templates/plain.dtempl"), "template");
    testutil::WriteBytes(appDir + wxT("/startup.cnf"),
                         "[Settings]\nConfigLocation=PimbrelData/settings.cnf\nRunningFromExternalDrive=1\n");
    m_env.Set(wxT("PIMBRELDIR"), appDir);

    ASSERT_TRUE(Start({}));
    EXPECT_TRUE(m_app.m_portableModeRequested);
    EXPECT_EQ(Utf8(volume.Path()), Utf8(m_app.m_portability.m_dataDrive));
    m_app.m_settings.m_lastFile = volume.File(wxT("Books/a.ebkproj"));
    m_app.m_settings.m_calibreDir = wxT("/usr/bin");
    Quit();

    const wxString data = volume.File(wxT("PimbrelData"));
    const std::string settings = testutil::ReadBytes(data + wxT("/settings.cnf"));
    for (const std::string& line : {"LastExternalDrive=" + Utf8(volume.Path()) + "\n",
                                   std::string("LastFile=Books/a.ebkproj\n"), std::string("CalibreDir=/usr/bin\n"),
                                   std::string("TemplateDir=PimbrelData/Templates\n")}) {
        EXPECT_NE(std::string::npos, settings.find(line)) << line << "\n" << settings;
    }
    EXPECT_TRUE(wxFileExists(data + wxT("/strings.dat")));
    EXPECT_TRUE(wxFileExists(data + wxT("/commands.dat")));
    EXPECT_EQ("template", testutil::ReadBytes(data + wxT("/Templates/plain.dtempl")));
    EXPECT_TRUE(wxDirExists(volume.File(wxT("Documents/Dovenwick Documents"))));
    // Nothing of this run in the computer's own per-user folders.
    EXPECT_FALSE(wxFileExists(m_user.ConfigFile()));
    EXPECT_FALSE(wxDirExists(m_user.UserDataDir() + wxT("/Templates")));
}

TEST_F(ShellStartUp, PronunciationsAreLoadedAndClosingStopsTheAudio)
{
    wxFileName::Mkdir(m_user.UserDataDir(), 0777, wxPATH_MKDIR_FULL);
    const wxString pronunciations = m_user.UserDataDir() + wxT("/pronunciation.txt");
    ASSERT_TRUE(testutil::WriteBytes(pronunciations, "NASA,nassa\r\n"));
    ASSERT_TRUE(Start({}));
    EXPECT_EQ(&m_app.m_pronunciationTable, m_app.m_espeak.m_pronunciationTable);
    EXPECT_EQ("nassa", Utf8(m_app.m_pronunciationTable.GetString(wxT("Nasa"))));
    EXPECT_FALSE(m_app.m_pronunciationTable.m_modified);
    m_app.m_pronunciationTable.AddString(wxT("Tom"), wxT("tomm"));
    m_app.SavePronunciationTable();
    EXPECT_EQ("nasa,nassa\ntom,tomm\n", testutil::ReadBytes(pronunciations));

    // A stand-in for eSpeak that runs until it is killed.
    const wxString program = m_home.File(wxT("espeak"));
    ASSERT_TRUE(testutil::WriteBytes(program, "#!/bin/sh\nexec sleep 60\n"));
    wxFileName(program).SetPermissions(wxPOSIX_USER_READ | wxPOSIX_USER_WRITE | wxPOSIX_USER_EXECUTE);
    const wxString chapter = m_home.File(wxT("chapter.html"));
    ASSERT_TRUE(testutil::WriteBytes(chapter, "<p>Hi</p>"));
    m_app.m_espeak.m_program = program;
    ASSERT_TRUE(m_app.m_espeak.SpeakFile(chapter));
    wxBatchTextToMP3Encoder& batch = m_app.m_batchEncoder;
    batch.m_espeak.m_program = program;
    wxArrayString jobs;
    jobs.Add(chapter);
    wxID3InfoArray tags;
    tags.Add(wxID3Info());
    batch.SetData(jobs, jobs, tags);
    ASSERT_TRUE(batch.Start(0));

    // No keeps the window and the batch; Yes stops the batch and the speech.
    m_answerer.AnswerMessage(wxID_NO);
    GetMainFrame()->Close(false);
    testutil::Pump();
    ASSERT_NE(nullptr, GetMainFrame());
    EXPECT_TRUE(batch.IsBusy());
    m_answerer.AnswerMessage(wxID_YES);
    GetMainFrame()->Close(false);
    EXPECT_TRUE(testutil::PumpUntil([&] {
        return GetMainFrame() == nullptr && !batch.IsBusy() && !m_app.m_espeak.IsSpeaking();
    }));
    ASSERT_EQ(2u, m_answerer.Messages().size());
    EXPECT_EQ("Still encoding - really quit?", Utf8(m_answerer.Messages()[0]));
    m_app.ShutDown();
}

TEST_F(ShellStartUp, TheThumbnailCacheAndTheImageChoosersSettingsAreReady)
{
    const wxString temporary = m_home.File(wxT("tmp"));
    ASSERT_TRUE(wxMkdir(temporary));
    m_env.Set(wxT("TMP"), temporary);
    const wxString pictures = m_home.File(wxT("pictures"));
    ASSERT_TRUE(wxMkdir(pictures));
    wxImage picture(30, 20);
    ASSERT_TRUE(picture.SaveFile(pictures + wxT("/cover.png"), wxBITMAP_TYPE_PNG));
    ASSERT_TRUE(Start({}));

    wxImageCache* cache = m_app.m_imageCache;
    ASSERT_NE(nullptr, cache);
    EXPECT_TRUE(cache->IsEnabled());
    EXPECT_EQ(Utf8(temporary), Utf8(wxPathOnly(cache->GetCacheStorageFolder())));
    EXPECT_TRUE(wxDirExists(cache->GetCacheStorageFolder()));
    EXPECT_EQ("pimbrel-image-cache-index.idx", Utf8(cache->GetIndexName()));

    wxImageBrowserSettings& settings = m_app.m_imageBrowserSettings;
    EXPECT_EQ(cache, static_cast<const wxImageBrowserSettings&>(settings).GetImageCache());
    EXPECT_EQ(Utf8(m_app.m_settings.m_templateDir), Utf8(settings.GetHomeFolder()));
    EXPECT_EQ(Utf8(m_app.m_settings.m_templateDir), Utf8(settings.GetImageDir()));
    EXPECT_EQ(wxRect(100, 100, 600, 450), settings.GetImageBrowserRect());
    EXPECT_EQ(180, settings.GetImageBrowserSashSize());
    EXPECT_NE(nullptr, pnColourSwatch::GetBitmapChooser()) << "swatches offer the file browser";
    {
        // The cover designer's choosers remember their place in these settings.
        ebCoverDesignDialog designer(m_app.GetDesignerServices(), GetMainFrame());
        EXPECT_EQ(&settings, designer.GetDesignerPanel()->GetImageBrowserSettings());
        EXPECT_EQ(&settings, m_app.GetDesignerServices().GetImageBrowserSettings());
    }

    // A chooser opened on the application's settings fills the cache and
    // leaves its folder in the settings.
    const auto runningChooser = []() -> wxCachedImageBrowserDialog* {
        for (wxWindow* window : wxTopLevelWindows) {
            auto* chooser = wxDynamicCast(window, wxCachedImageBrowserDialog);
            if (chooser && chooser->IsModal())
                return chooser;
        }
        return nullptr;
    };
    const auto cancel = [runningChooser] {
        wxCachedImageBrowserDialog* chooser = runningChooser();
        ASSERT_NE(nullptr, chooser);
        EXPECT_NE(nullptr, chooser->FindWindow(wxCachedImageBrowserDialog::ID_IMAGE_BROWSER_HOME));
        testutil::PumpUntil([chooser] { return !chooser->IsPopulating(); });
        testutil::Click(chooser, wxID_CANCEL);
    };
    const testutil::WhenReady chooserShown([runningChooser] { return runningChooser() != nullptr; }, cancel);
    m_answerer.PassThrough();
    EXPECT_EQ("", Utf8(wxCachedImageBrowserDialog::ChooseImage(GetMainFrame(), settings, pictures)));
    EXPECT_EQ(Utf8(pictures), Utf8(m_app.m_settings.m_imageBrowserPath));
    EXPECT_TRUE(wxFileExists(cache->GetIndexFilename()));

    Quit();
    EXPECT_EQ(nullptr, m_app.m_imageCache);
    const std::string config = testutil::ReadBytes(m_user.ConfigFile());
    EXPECT_NE(std::string::npos, config.find("ImageBrowserPath=" + Utf8(pictures) + "\n")) << config;
    EXPECT_NE(std::string::npos, config.find("ImageBrowserWidth=600\n")) << config;
}

TEST_F(ShellStartUp, MessageBoxesAreTheProgramsOwn)
{
    ASSERT_TRUE(Start({}));
    // The program's box (icon of its kind, room for its caption, Escape)
    // stands in for the toolkit's native one.
    m_answerer.Then([](wxDialog* dialog) {
        EXPECT_NE(nullptr, dynamic_cast<pnMessageDialog*>(dialog)) << dialog->GetClassInfo()->GetClassName();
        return int(wxID_OK);
    });
    EXPECT_EQ(wxOK, wxMessageBox(wxT("Saved."), wxT("Save Project"), wxOK | wxICON_INFORMATION, GetMainFrame()));
    Quit();
}
