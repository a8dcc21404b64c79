// The Files page of Project Properties: the system's choosers (driven for
// real) and the stored form of what they pick, and the Show, Launch and Edit
// buttons with the programs they start.
#include "guiactions.h"
#include "guitestutil.h"
#include "modalanswerer.h"
#include "propertiestestsupport.h"
#include "recordingprogram.h"
#include "testutil.h"

#include "foundation/wxeditorcommandmanager.h"
#include "project/ebdocument.h"
#include "project/ebfilespage.h"
#include "project/projectpreferences.h"

#include <gtest/gtest.h>
#include <wx/dialog.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <memory>
#include <string>

#include <sys/stat.h>

using proptest::OpenProject;

namespace {

using testutil::Utf8;

wxTextCtrl* Box(wxWindow& dialog, int id)
{
    auto* box = wxDynamicCast(dialog.FindWindow(id), wxTextCtrl);
    EXPECT_TRUE(box) << "no text box " << id;
    return box;
}

void MakeFile(const wxString& path)
{
    wxFileName::Mkdir(wxFileName(path).GetPath(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    ASSERT_TRUE(testutil::WriteBytes(path, "x"));
}

// A folder beside another whose name begins with the other's name.
class SiblingFolder {
public:
    explicit SiblingFolder(const wxString& path) : m_path(path) { wxMkdir(path); }
    ~SiblingFolder() { wxFileName::Rmdir(m_path, wxPATH_RMDIR_RECURSIVE); }
    const wxString& Path() const { return m_path; }

private:
    wxString m_path;
};

std::vector<wxString> Args(const wxArrayString& call)
{
    return std::vector<wxString>(call.begin(), call.end());
}

wxEditorCommand Command(const wxString& title, const wxString& line)
{
    wxEditorCommand command;
    command.m_title = title;
    command.m_command = line;
    command.m_enabled = true;
    command.m_type = 2;
    return command;
}

} // namespace

// What a chooser picks is stored relative to the project folder only when it
// lies inside it; the folder itself, a folder beside it whose name merely
// begins the same way, and anything outside are stored absolute.
TEST(FilesPage, ChoosersStorePathsInsideTheProjectRelativeAndOthersAbsolute)
{
    OpenProject project([](ebDocument&, const wxString&) {});
    const wxString p = project.Folder();
    SiblingFolder beside(p + wxT("2"));
    testutil::TempDir outside;
    struct Row {
        int button;
        int box;
        wxString picked;
        wxString stored;
    };
    const Row rows[] = {
        {ID_FILES_WORKING_FOLDER_CHOOSE, ID_FILES_WORKING_FOLDER, p + wxT("/build"), wxT("build")},
        {ID_FILES_WORKING_FOLDER_CHOOSE, ID_FILES_WORKING_FOLDER, p, p},
        {ID_FILES_WORKING_FOLDER_CHOOSE, ID_FILES_WORKING_FOLDER, beside.Path(), beside.Path()},
        {ID_FILES_WORKING_FOLDER_CHOOSE, ID_FILES_WORKING_FOLDER, outside.Path(), outside.Path()},
        {ID_FILES_EPUB_LOCATION_CHOOSE, ID_FILES_EPUB_LOCATION, p + wxT("/out/novel.epub"), wxT("out/novel.epub")},
        // The EPUB chooser gives the file the extension it lacks...
        {ID_FILES_EPUB_LOCATION_CHOOSE, ID_FILES_EPUB_LOCATION, p + wxT("/out/novel.txt"), wxT("out/novel.epub")},
        // ...and keeps one that differs only in case.
        {ID_FILES_EPUB_LOCATION_CHOOSE, ID_FILES_EPUB_LOCATION, outside.File(wxT("novel.EPUB")),
         outside.File(wxT("novel.EPUB"))},
        {ID_FILES_CSS_LOCATION_CHOOSE, ID_FILES_CSS_LOCATION, p + wxT("/styles/Main.CSS"), wxT("styles/Main.CSS")},
        {ID_FILES_CSS_LOCATION_CHOOSE, ID_FILES_CSS_LOCATION, beside.Path() + wxT("/c.css"),
         beside.Path() + wxT("/c.css")},
        // No extension is forced on images.
        {ID_FILES_COVER_IMAGE_LOCATION_CHOOSE, ID_FILES_COVER_IMAGE_LOCATION, p + wxT("/images/cover.jpeg"),
         wxT("images/cover.jpeg")},
        {ID_FILES_COVER_IMAGE_LOCATION_CHOOSE, ID_FILES_COVER_IMAGE_LOCATION, beside.Path() + wxT("/c.jpg"),
         beside.Path() + wxT("/c.jpg")},
    };
    for (const Row& row : rows) {
        if (row.box == ID_FILES_WORKING_FOLDER)
            wxFileName::Mkdir(row.picked, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        else
            MakeFile(row.picked);
    }

    ModalAnswerer answers;
    project.RunProperties(
        [&](ProjectPreferences& dialog) {
            for (const Row& row : rows) {
                SCOPED_TRACE(Utf8(row.picked));
                testutil::ChooseInChooser(answers, row.picked);
                testutil::Click(&dialog, row.button);
                EXPECT_EQ(Utf8(row.stored), Utf8(Box(dialog, row.box)->GetValue()));
            }
            // A cancelled chooser changes nothing.
            answers.CancelChooser();
            testutil::Click(&dialog, ID_FILES_CSS_LOCATION_CHOOSE);
            EXPECT_EQ(Utf8(beside.Path() + wxT("/c.css")), Utf8(Box(dialog, ID_FILES_CSS_LOCATION)->GetValue()));
            testutil::Click(&dialog, wxID_OK);
        },
        answers);
    const ebFileLocations& loc = project.Doc().m_fileLocations;
    EXPECT_EQ(Utf8(outside.Path()), Utf8(loc.m_workingFolder));
    EXPECT_EQ(Utf8(outside.File(wxT("novel.EPUB"))), Utf8(loc.m_destinationFile));
    EXPECT_EQ(Utf8(beside.Path() + wxT("/c.jpg")), Utf8(loc.m_coverImageFile));
}

// GTK matches patterns by case and "*.*" hides names without a dot: the
// choosers offer both cases of each extension and "*" for all files.
TEST(FilesPage, ChooserFiltersTakeBothCasesAndAllFiles)
{
    OpenProject project([](ebDocument&, const wxString&) {});
    const wxString p = project.Folder();
    MakeFile(p + wxT("/main.css"));
    MakeFile(p + wxT("/cover.png"));
    struct Row {
        int button;
        wxString picked;
        std::vector<wxString> shown;     // by the first filter
        std::vector<wxString> notShown;  // by the first filter
    };
    const Row rows[] = {
        {ID_FILES_CSS_LOCATION_CHOOSE, p + wxT("/main.css"), {wxT("main.css"), wxT("MAIN.CSS")}, {wxT("main.txt")}},
        {ID_FILES_COVER_IMAGE_LOCATION_CHOOSE,
         p + wxT("/cover.png"),
         {wxT("a.png"), wxT("A.PNG"), wxT("b.JPG"), wxT("c.jpeg"), wxT("d.GIF")},
         {wxT("e.bmp"), wxT("README")}},
        {ID_FILES_EPUB_LOCATION_CHOOSE, p + wxT("/main.css"), {wxT("b.epub"), wxT("B.EPUB")}, {wxT("b.mobi")}},
    };
    ModalAnswerer answers;
    project.RunProperties(
        [&](ProjectPreferences& dialog) {
            for (const Row& row : rows) {
                testutil::ChooseInChooser(answers, row.picked, [&row](wxDialog* chooser) {
                    for (const wxString& name : row.shown)
                        EXPECT_TRUE(testutil::ChooserFilterShows(chooser, 0, name)) << Utf8(name);
                    for (const wxString& name : row.notShown)
                        EXPECT_FALSE(testutil::ChooserFilterShows(chooser, 0, name)) << Utf8(name);
                    // The last filter shows everything, names without a dot too.
                    EXPECT_TRUE(testutil::ChooserFilterShows(chooser, 1, wxT("README")));
                    EXPECT_TRUE(testutil::ChooserFilterShows(chooser, 1, wxT("notes.txt")));
                });
                testutil::Click(&dialog, row.button);
            }
            testutil::Click(&dialog, wxID_CANCEL);
        },
        answers);
}

TEST(FilesPage, ShowLaunchAndEditStartTheirPrograms)
{
    testutil::RecordingProgram fileManager(wxT("xdg-open"));
    testutil::RecordingProgram viewer(wxT("epubviewer"));
    testutil::RecordingProgram editor(wxT("cssedit"));
    testutil::RecordingProgram imageEditor(wxT("imgedit"));
    OpenProject project([](ebDocument& doc, const wxString& folder) {
        doc.m_fileLocations.m_workingFolder = wxT("build");
        doc.m_fileLocations.m_styleSheetFile = wxT("styles/main.css");
        wxMkdir(folder + wxT("/build"));
        MakeFile(folder + wxT("/book.epub"));
        MakeFile(folder + wxT("/styles/main.css"));
    });
    const wxString p = project.Folder();
    // An absolute working folder outside the project: the folder above it.
    const wxString above = wxFileName(p).GetPath();
    wxEditorCommandManager commands;
    commands.m_firstMenuId = ID_FILES_COMMAND_MENU_FIRST;
    commands.m_lastMenuId = ID_FILES_COMMAND_MENU_LAST;
    wxEditorCommands epub(wxT("Epub files"), wxT(""), wxT("epub"), 1);
    epub.m_viewerCommands.Add(Command(wxT("Reader"), wxT("epubviewer --read")));
    commands.AddFileType(epub);
    wxEditorCommands css(wxT("CSS files"), wxT(""), wxT("css"), 5);
    css.m_editorCommands.Add(Command(wxT("One"), wxT("cssedit --one")));
    css.m_editorCommands.Add(Command(wxT("Two"), wxT("cssedit --two")));
    commands.AddFileType(css);
    wxEditorCommands images(wxT("Image files"), wxT(""), wxT("png;jpg"), 4);
    images.m_editorCommands.Add(Command(wxT("Paint"), wxT("imgedit")));
    commands.AddFileType(images);
    project.m_host.m_commands = &commands;

    ModalAnswerer answers;
    project.RunProperties(
        [&](ProjectPreferences& dialog) {
            // Each opener runs on its own: one is let finish before the next
            // is started, so that they are recorded in order.
            testutil::Click(&dialog, ID_FILES_PROJECT_FOLDER_SHOW);
            EXPECT_TRUE(fileManager.WaitForCalls(1));
            testutil::Click(&dialog, ID_FILES_WORKING_FOLDER_SHOW);
            EXPECT_TRUE(fileManager.WaitForCalls(2));
            // A folder that does not exist is not shown.
            Box(dialog, ID_FILES_WORKING_FOLDER)->SetValue(wxT("missing"));
            testutil::Click(&dialog, ID_FILES_WORKING_FOLDER_SHOW);
            Box(dialog, ID_FILES_WORKING_FOLDER)->SetValue(above);
            testutil::Click(&dialog, ID_FILES_WORKING_FOLDER_SHOW);

            // Launch opens the stored EPUB, not a path typed since.
            Box(dialog, ID_FILES_EPUB_LOCATION)->SetValue(wxT("other.epub"));
            testutil::Click(&dialog, ID_FILES_EPUB_LOCATION_LAUNCH);
            // Two editors: the choice comes back to the page as a menu command.
            testutil::Click(&dialog, ID_FILES_CSS_LOCATION_EDIT);
            wxCommandEvent chosen(wxEVT_MENU, ID_FILES_COMMAND_MENU_FIRST + 1);
            dialog.m_filesPage->GetEventHandler()->ProcessEvent(chosen);
            // No cover image: nothing to edit.
            testutil::Click(&dialog, ID_FILES_COVER_IMAGE_LOCATION_EDIT);
            testutil::Click(&dialog, wxID_CANCEL);
        },
        answers);

    ASSERT_TRUE(fileManager.WaitForCalls(3));
    const auto shown = fileManager.Calls();
    ASSERT_EQ(3u, shown.size());
    EXPECT_EQ(Utf8(p), Utf8(shown[0][0]));
    EXPECT_EQ(Utf8(p + wxT("/build")), Utf8(shown[1][0]));
    EXPECT_EQ(Utf8(above), Utf8(shown[2][0]));
    ASSERT_TRUE(viewer.WaitForCalls(1));
    EXPECT_EQ((std::vector<wxString>{wxT("--read"), p + wxT("/book.epub")}), Args(viewer.Calls()[0]));
    ASSERT_TRUE(editor.WaitForCalls(1));
    EXPECT_EQ((std::vector<wxString>{wxT("--two"), p + wxT("/styles/main.css")}), Args(editor.Calls()[0]));
    EXPECT_TRUE(imageEditor.Calls().empty());
}

namespace {

// A stand-in for the desktop's opener that notes its argument, then waits
// until it is let go (or its folder is gone, after a failed test) and ends
// with the given status: a failure that comes while the file manager would
// still be starting.
class WaitingOpener {
public:
    explicit WaitingOpener(int status)
    {
        const wxString script = m_dir.File(wxT("bin/xdg-open"));
        wxMkdir(m_dir.File(wxT("bin")));
        const std::string dir(m_dir.Path().utf8_str());
        testutil::WriteBytes(script, "#!/bin/sh\n"
                                     "printf '%s\\n' \"$1\" > '" + dir + "/called.part'\n"
                                     "mv '" + dir + "/called.part' '" + dir + "/called'\n"
                                     "while [ ! -e '" + dir + "/go' ] && [ -d '" + dir + "' ]; do sleep 0.01; done\n"
                                     "exit " + std::to_string(status) + "\n");
        chmod(script.fn_str(), 0755);
        wxString path;
        wxGetEnv(wxT("PATH"), &path);
        m_env.Set(wxT("PATH"), m_dir.File(wxT("bin")) + wxT(":") + path);
    }
    ~WaitingOpener() { LetGo(); }

    bool Called() const { return wxFileExists(m_dir.File(wxT("called"))); }
    std::string Argument() const { return testutil::ReadBytes(m_dir.File(wxT("called"))); }
    void LetGo() { testutil::WriteBytes(m_dir.File(wxT("go")), ""); }

private:
    testutil::TempDir m_dir;
    testutil::EnvOverride m_env;
};

} // namespace

// When no program can show a folder, Show says so: which folder and why,
// once the opener has ended, while the dialog goes on working meanwhile.
TEST(FilesPage, ShowSaysWhichFolderCouldNotBeOpenedAndWhy)
{
    OpenProject project([](ebDocument& doc, const wxString& folder) {
        doc.m_fileLocations.m_workingFolder = wxT("build");
        wxMkdir(folder + wxT("/build"));
    });
    const wxString p = project.Folder();
    struct Row {
        const char* name;
        int button;
        wxString folder;
        int status;  // -1: there is no opener on the search path
        const char* reason;
    };
    const Row rows[] = {
        {"no program for folders", ID_FILES_PROJECT_FOLDER_SHOW, p, 3,
         "no program on this system can open it (xdg-open ended with status 3)"},
        {"the file manager failed", ID_FILES_WORKING_FOLDER_SHOW, p + wxT("/build"), 4,
         "the program that should open it failed (xdg-open ended with status 4)"},
        {"no opener", ID_FILES_PROJECT_FOLDER_SHOW, p, -1, "the desktop's opener, xdg-open, could not be started"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::unique_ptr<WaitingOpener> opener;
        testutil::TempDir empty;
        testutil::EnvOverride env;
        if (row.status >= 0)
            opener = std::make_unique<WaitingOpener>(row.status);
        else
            env.Set(wxT("PATH"), empty.Path());
        const size_t before = project.m_host.Messages().size();
        project.m_host.AnswerMessage(wxID_OK);
        ModalAnswerer answers;
        project.RunProperties(
            [&](ProjectPreferences& dialog) {
                testutil::Click(&dialog, row.button);
                if (opener) {
                    // The click came back while the opener still runs.
                    ASSERT_TRUE(testutil::PumpUntil([&] { return opener->Called(); }));
                    EXPECT_EQ(Utf8(row.folder) + "\n", opener->Argument());
                    EXPECT_EQ(before, project.m_host.Messages().size());
                    opener->LetGo();
                }
                EXPECT_TRUE(testutil::PumpUntil([&] { return project.m_host.Messages().size() > before; }));
                testutil::Click(&dialog, wxID_CANCEL);
            },
            answers);
        ASSERT_EQ(before + 1, project.m_host.Messages().size());
        EXPECT_EQ("Sorry, the folder " + Utf8(row.folder) + " could not be opened:\n" + row.reason + ".",
                  Utf8(project.m_host.Messages().back()));
    }
}
