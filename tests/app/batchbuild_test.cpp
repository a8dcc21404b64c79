// The program run as a child process: the version and usage switches and the
// batch build, with their output streams and exit status.
#include "shelltestsupport.h"

#include "projectfilebytes.h"
#include "recordbytes.h"

#include "foundation/pnlauncher.h"
#include "foundation/pntextutilities.h"
#include "testutil.h"

#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/regex.h>

#include <algorithm>
#include <cerrno>
#include <map>
#include <string>
#include <vector>

#include <linux/capability.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <unistd.h>

using shelltest::RunProgram;
using shelltest::RunResult;
using testutil::UserFolders;

namespace {

using testutil::Utf8;

// Every file below the folder, by its path relative to the folder, with its
// bytes.
std::map<std::string, std::string> FilesBelow(const wxString& folder)
{
    wxArrayString paths;
    wxDir::GetAllFiles(folder, &paths, wxEmptyString, wxDIR_FILES | wxDIR_DIRS | wxDIR_HIDDEN);
    std::map<std::string, std::string> files;
    for (const wxString& path : paths)
        files[Utf8(path.Mid(folder.length() + 1))] = testutil::ReadBytes(path);
    return files;
}

// RunProgram, with the program bound by permission bits even when the tests
// run as root: it starts from a child of this process that has given up the
// superuser's rights to pass over them (CAP_DAC_OVERRIDE,
// CAP_DAC_READ_SEARCH) for good, so the program cannot take them up again.
RunResult RunBoundByPermissions(const std::vector<wxString>& args, const wxString& folder, const UserFolders& user)
{
    if (geteuid() != 0)
        return RunProgram(args, folder, user);
    const testutil::ChildResult child = testutil::RunInChild([&] {
        if (prctl(PR_CAPBSET_DROP, CAP_DAC_OVERRIDE, 0, 0, 0) != 0
            || prctl(PR_CAPBSET_DROP, CAP_DAC_READ_SEARCH, 0, 0, 0) != 0)
            return std::string("cannot give up the rights to pass over permission bits");
        const RunResult run = RunProgram(args, folder, user);
        return std::to_string(run.status) + " " + std::to_string(run.timedOut) + "\n" + run.out + '\0' + run.err;
    });
    RunResult run;
    const size_t line = child.report.find('\n');
    const size_t split = child.report.find('\0');
    if (line == std::string::npos || split == std::string::npos || split < line) {
        ADD_FAILURE() << child.report;
        return run;
    }
    run.status = std::stoi(child.report.substr(0, line));
    run.timedOut = child.report.compare(line - 1, 1, "1") == 0;
    run.out = child.report.substr(line + 1, split - line - 1);
    run.err = child.report.substr(split + 1);
    return run;
}

class ShellBatch : public ::testing::Test {
protected:
    testutil::TempDir m_home;
    testutil::TempDir m_work;
    UserFolders m_user{m_home.Path()};
};

} // namespace

TEST_F(ShellBatch, SwitchesPrintAndEndWithoutWritingAnything)
{
    struct Row {
        const char* argument;
        int status;
        std::string expectedOut; // substring of standard output
        std::string expectedErr; // substring of standard error
    };
    const Row rows[] = {
        {"-v", 0, "Pimbrel by Quenlark Software (c) 2002-", ""},
        {"--version", 0, "Pimbrel by Quenlark Software (c) 2002-", ""},
        {"-h", 0, "build ePub file and exit", ""},
        {"--help", 0, "print version", ""},
        {"-q", 1, "", "Unknown option"},
        // A batch build without its project: the reason and the usage text.
        {"-b", 1, "", "The switch -b needs a project file to build.\n"},
        {"--build", 1, "", "build ePub file and exit"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.argument);
        const RunResult run = RunProgram({wxString::FromUTF8(row.argument)}, m_work.Path(), m_user);
        EXPECT_EQ(row.status, run.status) << run.err;
        EXPECT_NE(std::string::npos, run.out.find(row.expectedOut)) << run.out;
        EXPECT_NE(std::string::npos, run.err.find(row.expectedErr)) << run.err;
    }
    // The whole version line: the years run to that of the build date, which
    // ends the line.
    const std::string line = RunProgram({wxT("-v")}, m_work.Path(), m_user).out;
    const wxRegEx form(wxT("^Pimbrel by Quenlark Software \\(c\\) 2002-([0-9]{4}) Version 1\\.05, "
                           "[A-Z][a-z][a-z] [ 1-3][0-9] ([0-9]{4})\n$"),
                       wxRE_ADVANCED);
    ASSERT_TRUE(form.Matches(wxString::FromUTF8(line.c_str()))) << line;
    EXPECT_EQ(form.GetMatch(wxString::FromUTF8(line.c_str()), 1), form.GetMatch(wxString::FromUTF8(line.c_str()), 2));
    // No configuration, no user data folder.
    EXPECT_FALSE(wxFileExists(m_user.ConfigFile()));
    EXPECT_FALSE(wxDirExists(m_user.UserDataDir()));
}

// On a machine without a display the toolkit cannot start: the program says
// in its own words what is missing and how to build there (under
// xvfb-run), and ends with status 1; what needs no display still works.
TEST_F(ShellBatch, WithoutADisplayTheProgramSaysHowToBuild)
{
    const wxString book = m_work.File(wxT("sample"));
    ASSERT_TRUE(shelltest::CopySample(book));
    const std::string command = "under a virtual one (from the package xvfb):\n"
                                "    xvfb-run -a pimbrel -b book.ebkproj\n";
    struct Row {
        const char* name;
        std::vector<wxString> args;
        int status;
        std::string expectedOut;  // substring of standard output
        std::string expectedErr;  // substring of standard error
    };
    const Row rows[] = {
        {"batch build", {wxT("-b"), wxT("sample.ebkproj")}, 1, "",
         "Pimbrel could not open a display. The batch build (-b) needs one too"},
        {"batch build, its advice", {wxT("-b"), wxT("sample.ebkproj")}, 1, "",
         "On a machine without a display, run the build " + command},
        {"window", {}, 1, "", "Pimbrel could not open a display to show its window on"},
        {"window with a project, its advice", {wxT("sample.ebkproj")}, 1, "",
         "To build a book on a machine without a display, run the batch build " + command},
        {"version", {wxT("-v")}, 0, "Pimbrel by Quenlark Software (c) 2002-", ""},
        {"usage", {wxT("-h")}, 0, "build ePub file and exit", ""},
        {"unknown switch", {wxT("-q")}, 1, "", "Unknown option"},
        {"batch switch alone", {wxT("-b")}, 1, "", "The switch -b needs a project file to build.\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const RunResult run = shelltest::RunProgramWithoutDisplay(row.args, book, m_user);
        EXPECT_EQ(row.status, run.status) << run.out << run.err;
        EXPECT_NE(std::string::npos, run.out.find(row.expectedOut)) << run.out;
        EXPECT_NE(std::string::npos, run.err.find(row.expectedErr)) << run.err;
        // Not the toolkit's words, and nothing said twice.
        EXPECT_EQ(std::string::npos, run.err.find("GTK")) << run.err;
        EXPECT_EQ(std::string::npos, run.err.find("DISPLAY set properly")) << run.err;
        if (row.status == 0) {
            EXPECT_EQ("", run.err);
        }
    }
    EXPECT_FALSE(wxFileExists(book + wxT("/build/sample.epub")));
    EXPECT_FALSE(wxFileExists(m_user.ConfigFile()));
    EXPECT_FALSE(wxDirExists(m_user.UserDataDir()));
}

TEST_F(ShellBatch, SampleBookBuildsIntoAValidEpub)
{
    const wxString book = m_work.File(wxT("sample"));
    ASSERT_TRUE(shelltest::CopySample(book));

    // A relative project path is taken against the working folder.
    const RunResult run = RunProgram({wxT("-b"), wxT("sample.ebkproj")}, book, m_user);
    ASSERT_EQ(0, run.status) << run.out << run.err;
    EXPECT_EQ("", run.err);
    const wxString epub = book + wxT("/build/sample.epub");
    EXPECT_NE(std::string::npos, run.out.find(Utf8(epub))) << run.out;
    ASSERT_TRUE(wxFileExists(epub));
    // The cover is rendered from the design before the build.
    EXPECT_TRUE(wxFileExists(book + wxT("/images/cover.jpg")));

    std::string report;
    EXPECT_TRUE(shelltest::EpubCheck(epub, report)) << report;

    // A batch build saves nothing: no configuration, "commands.dat" or
    // "strings.dat" (the user data folder itself is made at start-up).
    EXPECT_FALSE(wxFileExists(m_user.ConfigFile()));
    EXPECT_FALSE(wxFileExists(m_user.UserDataDir() + wxT("/commands.dat")));
    EXPECT_FALSE(wxFileExists(m_user.UserDataDir() + wxT("/strings.dat")));
}

TEST_F(ShellBatch, FailuresGoToStandardErrorWithStatusOne)
{
    const wxString book = m_work.File(wxT("sample"));
    ASSERT_TRUE(shelltest::CopySample(book));
    // A chapter that has gone missing breaks the build.
    ASSERT_TRUE(wxRemoveFile(book + wxT("/chapter2.html")));
    ASSERT_TRUE(testutil::WriteBytes(m_work.File(wxT("junk.ebkproj")), "this is no project file"));
    // A file of a newer version, which a build run does not take the risk of.
    const std::string intact = projectbytes::IntactFile();
    ASSERT_TRUE(testutil::WriteBytes(m_work.File(wxT("newer.ebkproj")),
                                     recordbytes::Counted("ebookproject-utf8") + recordbytes::Extended(9.0)
                                         + intact.substr(projectbytes::Header().size())));

    struct Row {
        const char* name;
        wxString project;
        std::string expectedErr;
    };
    const Row rows[] = {
        // The reason, then the failure line.
        {"broken project", book + wxT("/sample.ebkproj"),
         "Could not copy " + Utf8(book + wxT("/chapter2.html")) + " to " +
             Utf8(book + wxT("/build/OPS/chapter2.html")) + ". The file does not exist.\n*** Compilation failed.\n"},
        {"missing file", m_work.File(wxT("nowhere.ebkproj")),
         "Could not find " + Utf8(m_work.File(wxT("nowhere.ebkproj"))) + "."},
        // Its refusal names the file, and nothing repeats it.
        {"not a project", m_work.File(wxT("junk.ebkproj")),
         "Sorry, this is not a valid Pimbrel project file.\n\n" + Utf8(m_work.File(wxT("junk.ebkproj"))) + "\n"},
        // The question is answered no: what follows says the project was not opened.
        {"newer version", m_work.File(wxT("newer.ebkproj")),
         "Continue anyway?\nCould not open " + Utf8(m_work.File(wxT("newer.ebkproj"))) + "."},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const RunResult run = RunProgram({wxT("-b"), row.project}, m_work.Path(), m_user);
        EXPECT_EQ(1, run.status) << run.out << run.err;
        EXPECT_NE(std::string::npos, run.err.find(row.expectedErr)) << run.err;
        EXPECT_EQ(std::string::npos, run.out.find("*** Compilation failed.")) << run.out;
        EXPECT_EQ(std::string::npos, run.err.find("Could not open " + Utf8(m_work.File(wxT("junk.ebkproj")))))
            << run.err;
    }
    EXPECT_FALSE(wxFileExists(book + wxT("/build/sample.epub")));
    // A failed batch run saves nothing either.
    EXPECT_FALSE(wxFileExists(m_user.ConfigFile()));
    EXPECT_FALSE(wxFileExists(m_user.UserDataDir() + wxT("/commands.dat")));
    EXPECT_FALSE(wxFileExists(m_user.UserDataDir() + wxT("/strings.dat")));
}

// The reason a build fails goes to standard error, once: not to the log on
// standard output as well.
TEST_F(ShellBatch, TheReasonOfAFailureIsPrintedOnce)
{
    const wxString book = m_work.File(wxT("sample"));
    ASSERT_TRUE(shelltest::CopySample(book));
    const wxString project = book + wxT("/sample.ebkproj");
    std::string bytes = testutil::ReadBytes(project);
    const std::string title = recordbytes::StringRecord("Value", "The Lamp on Carrick Head");
    const size_t at = bytes.find(title);
    ASSERT_NE(std::string::npos, at);
    bytes.replace(at, title.size(), recordbytes::StringRecord("Value", ""));
    ASSERT_TRUE(testutil::WriteBytes(project, bytes));

    const RunResult run = RunProgram({wxT("-b"), project}, m_work.Path(), m_user);
    EXPECT_EQ(1, run.status) << run.out << run.err;
    const std::string reason = "The book has no title: give it one in the project's properties.";
    EXPECT_EQ(reason + "\n*** Compilation failed.\n", run.err);
    EXPECT_EQ(std::string::npos, run.out.find(reason)) << run.out;
    EXPECT_FALSE(wxFileExists(book + wxT("/build/sample.epub")));
}

// A copy of the sample damaged as a file can be (a count that falls short or
// below zero, an end record too many, a record out of its place) is refused:
// the message once, naming the file, no book and the status 1; the file
// stays as it was.
TEST_F(ShellBatch, ADamagedProjectIsRefusedOnceAndNothingIsBuilt)
{
    const wxString book = m_work.File(wxT("sample"));
    ASSERT_TRUE(shelltest::CopySample(book));
    const wxString project = book + wxT("/sample.ebkproj");
    const std::string intact = testutil::ReadBytes(project);
    std::vector<projectbytes::DamagedFile> damaged = projectbytes::CountsChanged(intact);
    const std::vector<projectbytes::DamagedFile> outOfStep = projectbytes::OutOfStep(intact);
    damaged.insert(damaged.end(), outOfStep.begin(), outOfStep.end());
    // The first change of each kind the rows name.
    const struct {
        const char* start;
        const char* end;
    } picks[] = {
        {"element-instance-count", "set to 2^32-1"},
        {"element-instance-count", "set to 0"},
        {"instance-attribute-count", "set to 0"},
        {"html-content-file-count", "set to 0"},
        {"design-count", "set to 2^32-1"},
        {"design-count", "set to 0"},
        {"the body's end record", "doubled"},
        {"the last attribute \"Value\"", "swapped with the record after it"},
    };
    for (const auto& pick : picks) {
        const auto row = std::find_if(damaged.begin(), damaged.end(), [&pick](const projectbytes::DamagedFile& file) {
            const std::string end = pick.end;
            return file.what.rfind(pick.start, 0) == 0 && file.what.size() >= end.size()
                   && file.what.compare(file.what.size() - end.size(), end.size(), end) == 0;
        });
        ASSERT_NE(damaged.end(), row) << pick.start << " ... " << pick.end;
        SCOPED_TRACE(row->what);
        ASSERT_TRUE(testutil::WriteBytes(project, row->bytes));
        const RunResult run = RunProgram({wxT("-b"), project}, m_work.Path(), m_user);
        EXPECT_EQ(1, run.status) << run.out << run.err;
        EXPECT_EQ("Sorry, cannot open this project file.\n\n" + Utf8(project)
                      + "\n\nThe file is damaged: part of it is missing or cannot be read.\n",
                  run.err);
        EXPECT_EQ(std::string::npos, run.out.find("successful")) << run.out;
        EXPECT_FALSE(wxFileExists(book + wxT("/build/sample.epub")));
        EXPECT_TRUE(testutil::ReadBytes(project) == row->bytes);
    }
}

TEST_F(ShellBatch, AProjectPathThatIsNoReadableFileSaysWhy)
{
    // Each row puts something other than a readable project file at the
    // path; the message names the cause and the status stays 1.
    const wxString locked = m_work.File(wxT("locked.ebkproj"));
    const wxString closedFolder = m_work.File(wxT("closed"));
    const wxString pipe = m_work.File(wxT("pipe.ebkproj"));
    ASSERT_TRUE(wxMkdir(m_work.File(wxT("folder.ebkproj"))));
    ASSERT_TRUE(testutil::WriteBytes(locked, "not for you"));
    ASSERT_EQ(0, chmod(locked.fn_str(), 0));
    ASSERT_TRUE(wxMkdir(closedFolder));
    ASSERT_TRUE(testutil::WriteBytes(closedFolder + wxT("/inside.ebkproj"), "not for you"));
    ASSERT_EQ(0, chmod(closedFolder.fn_str(), 0));
    ASSERT_EQ(0, mkfifo(pipe.fn_str(), 0644));
    const wxString longPath = m_work.File(wxString(wxT('p'), 100000) + wxT(".ebkproj"));
    struct Row {
        wxString project;
        std::string expectedErr;  // the whole of standard error
    };
    const Row rows[] = {
        {m_work.File(wxT("nowhere/a.ebkproj")), "Could not find " + Utf8(m_work.File(wxT("nowhere/a.ebkproj"))) + "."},
        {m_work.File(wxT("folder.ebkproj")),
         "Could not open " + Utf8(m_work.File(wxT("folder.ebkproj"))) + ". It is a folder, not a file."},
        {wxT("/dev/null"), "Could not open /dev/null. It is not a regular file."},
        // Opening a pipe would wait for a writer that never comes.
        {pipe, "Could not open " + Utf8(pipe) + ". It is not a regular file."},
        {locked, "Could not open " + Utf8(locked) + ". You do not have permission to read it."},
        // A path no file can have, as long as an argument may be, is quoted
        // by its excerpt.
        {longPath, "Could not open " + Utf8(pnPathExcerpt(longPath)) + ". " + Utf8(wxSysErrorMsgStr(ENAMETOOLONG)) +
                       "."},
        {closedFolder + wxT("/inside.ebkproj"),
         "Could not open " + Utf8(closedFolder) + "/inside.ebkproj. You do not have permission to read it."},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(Utf8(row.project));
        const RunResult run = RunBoundByPermissions({wxT("-b"), row.project}, m_work.Path(), m_user);
        EXPECT_FALSE(run.timedOut);
        EXPECT_EQ(1, run.status) << run.err;
        EXPECT_EQ(row.expectedErr + "\n", run.err);
        EXPECT_EQ("", run.out);
    }
}

TEST_F(ShellBatch, ABuildThatWouldWriteOverTheBooksOwnFilesFailsNamingThem)
{
    // The book's destination is a link to a file the book is made from, or
    // to a named pipe: "-b" ends with status 1 and says why on standard
    // error.  Over the book's own files nothing at all is written, not even
    // the cover image the project renders before it builds; a pipe stays a
    // pipe, and the build does not wait on it.
    const struct Row {
        const char* what;
        const char* linkTo;  // the destination's link text, from "build"
        bool pipe;           // the link leads to a named pipe made first
        const char* err;     // the end of standard error; "$" stands for the book's folder
    } rows[] = {
        {"the project file", "../sample.ebkproj", false,
         "Could not build the book: the EPUB file $/build/sample.epub is the same file as the project file "
         "$/sample.ebkproj, which the build must not replace. Nothing was written.\n*** Compilation failed.\n"},
        {"a chapter", "../chapter2.html", false,
         "Could not build the book: the EPUB file $/build/sample.epub is the same file as the content file "
         "$/chapter2.html, which the build must not replace. Nothing was written.\n*** Compilation failed.\n"},
        {"a named pipe", "../out.fifo", true,
         "Could not create epub zip file. Could not write $/build/sample.epub: $/build/../out.fifo is a named pipe "
         "(FIFO), not a regular file.\n*** Compilation failed.\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        testutil::TempDir work;
        const wxString book = work.File(wxT("sample"));
        ASSERT_TRUE(shelltest::CopySample(book));
        ASSERT_TRUE(wxMkdir(book + wxT("/build")));
        ASSERT_EQ(0, symlink(row.linkTo, (book + wxT("/build/sample.epub")).fn_str()));
        if (row.pipe) {
            ASSERT_EQ(0, mkfifo((book + wxT("/out.fifo")).fn_str(), 0644));
        }
        const std::map<std::string, std::string> before = testutil::TreeBelow(book);

        const RunResult run = RunProgram({wxT("-b"), book + wxT("/sample.ebkproj")}, m_work.Path(), m_user);
        EXPECT_FALSE(run.timedOut);
        EXPECT_EQ(1, run.status) << run.out << run.err;
        wxString err = wxString::FromUTF8(row.err);
        err.Replace(wxT("$"), book);
        const std::string expected = Utf8(err);
        ASSERT_GE(run.err.size(), expected.size()) << run.err;
        EXPECT_EQ(expected, run.err.substr(run.err.size() - expected.size())) << run.err;
        EXPECT_EQ(std::string::npos, run.out.find("successful")) << run.out;
        const std::map<std::string, std::string> after = testutil::TreeBelow(book);
        if (!row.pipe) {
            EXPECT_EQ("", run.err.substr(0, run.err.size() - expected.size()));
            EXPECT_EQ("", testutil::TreeChanges(before, after));
        } else {
            // The build got as far as the book: only the pipe and the link
            // are as they were.
            EXPECT_EQ(before.at("out.fifo"), after.at("out.fifo"));
            EXPECT_EQ(before.at("build/sample.epub"), after.at("build/sample.epub"));
        }
    }
}

TEST_F(ShellBatch, ACoverThatCannotBeMadeFailsTheBuild)
{
    const wxString book = m_work.File(wxT("sample"));
    ASSERT_TRUE(shelltest::CopySample(book));
    // The cover image cannot be written: a folder stands in its place.
    wxRemoveFile(book + wxT("/images/cover.jpg"));
    ASSERT_TRUE(wxMkdir(book + wxT("/images/cover.jpg")));
    const RunResult run = RunProgram({wxT("-b"), book + wxT("/sample.ebkproj")}, m_work.Path(), m_user);
    EXPECT_EQ(1, run.status) << run.out << run.err;
    // Why, then that the cover failed the build.
    EXPECT_NE(std::string::npos, run.err.find("Sorry, cannot save the cover image to " +
                                              Utf8(book + wxT("/images/cover.jpg")) +
                                              ": it is a folder, not a file.\n"))
        << run.err;
    EXPECT_NE(std::string::npos,
              run.err.find("The cover image could not be made from the cover design.\n*** Compilation failed.\n"))
        << run.err;
    EXPECT_FALSE(wxFileExists(book + wxT("/build/sample.epub")));
}

TEST_F(ShellBatch, TheCoverGoesIntoAFolderItsLocationNames)
{
    // The project renders its cover to "covers/front.jpg", in a folder that
    // does not exist yet: the batch build makes it and packs the cover.
    const wxString book = m_work.File(wxT("sample"));
    ASSERT_TRUE(shelltest::CopySample(book));
    const wxString project = book + wxT("/sample.ebkproj");
    std::string bytes = testutil::ReadBytes(project);
    const size_t at = bytes.find("images/cover.jpg");
    ASSERT_NE(std::string::npos, at);
    // A name of the same length keeps the stored length in front of it right.
    bytes.replace(at, 16, "covers/front.jpg");
    ASSERT_TRUE(testutil::WriteBytes(project, bytes));
    ASSERT_FALSE(wxDirExists(book + wxT("/covers")));

    const RunResult run = RunProgram({wxT("-b"), project}, m_work.Path(), m_user);
    ASSERT_EQ(0, run.status) << run.out << run.err;
    EXPECT_EQ("", run.err);
    wxImage cover;
    ASSERT_TRUE(cover.LoadFile(book + wxT("/covers/front.jpg")));
    EXPECT_EQ(wxSize(600, 800), cover.GetSize());
    std::string packed;
    EXPECT_TRUE(shelltest::ReadZipEntry(book + wxT("/build/sample.epub"), wxT("OPS/covers/front.jpg"), packed));
    EXPECT_EQ(testutil::ReadBytes(book + wxT("/covers/front.jpg")), packed);
}

TEST_F(ShellBatch, DamagedSettingsFilesNeverStopABatchRun)
{
    // Each of these once brought up a dialog that nobody answers in a batch
    // run: a toolkit assertion on a line without a key, and the question for
    // the data drive of a portable installation; or failed the build: a
    // compression level that the zip library refuses.
    const wxString drive = m_work.File(wxT("drive"));
    ASSERT_TRUE(wxMkdir(drive));
    struct Row {
        const char* what;
        std::string strings;   // "strings.dat", empty for none
        std::string startup;   // "startup.cnf" in the application folder, empty for none
        std::string expectedErr;
        std::string settings = std::string();  // the configuration file, empty for none
    };
    const Row rows[] = {
        {"a line without a key in strings.dat", "=x\n[Strings]\nString0_Name=Cover Page\n=y\n", "",
         "assertion \"!strName.empty()\" failed"},
        {"a line without a key in startup.cnf", "", "[Settings]\n=x\nRunningFromExternalDrive=0\n",
         "assertion \"!strName.empty()\" failed"},
        {"the recorded data drive", "",
         "[Settings]\nConfigLocation=settings.cnf\nRunningFromExternalDrive=0\nExternalDrive=" + Utf8(drive) + "\n",
         "Batch mode: using the recorded data drive " + Utf8(drive) + " without asking.\n"},
        {"a data drive that is not there", "",
         "[Settings]\nRunningFromExternalDrive=0\nExternalDrive=" + Utf8(m_work.File(wxT("unplugged"))) + "\n",
         "Batch mode: no data drive is available; using the ordinary settings without asking.\n"},
        {"a compression level out of range", "", "", "", "[Misc]\nCompressionLevel=12\nVerbosity=7\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        testutil::TempDir home, appFolder;
        UserFolders user{home.Path()};
        if (!row.strings.empty()) {
            ASSERT_TRUE(wxFileName::Mkdir(user.UserDataDir(), 0777, wxPATH_MKDIR_FULL));
            ASSERT_TRUE(testutil::WriteBytes(user.UserDataDir() + wxT("/strings.dat"), row.strings));
        }
        if (!row.startup.empty()) {
            ASSERT_TRUE(testutil::WriteBytes(appFolder.File(wxT("startup.cnf")), row.startup));
        }
        if (!row.settings.empty()) {
            ASSERT_TRUE(wxFileName::Mkdir(user.config, 0777, wxPATH_MKDIR_FULL));
            ASSERT_TRUE(testutil::WriteBytes(user.ConfigFile(), row.settings));
        }
        const wxString book = m_work.File(wxT("sample"));
        wxFileName::Rmdir(book, wxPATH_RMDIR_RECURSIVE);
        ASSERT_TRUE(shelltest::CopySample(book));
        const RunResult run = RunProgram({wxT("-b"), book + wxT("/sample.ebkproj")}, m_work.Path(), user,
                                         {wxT("PIMBRELDIR=") + appFolder.Path()});
        EXPECT_FALSE(run.timedOut);
        EXPECT_EQ(0, run.status) << run.err;
        EXPECT_NE(std::string::npos, run.err.find(row.expectedErr)) << run.err;
        EXPECT_TRUE(wxFileExists(book + wxT("/build/sample.epub")));
        // The start-up file is left for the next run.
        if (!row.startup.empty()) {
            EXPECT_EQ(row.startup, testutil::ReadBytes(appFolder.File(wxT("startup.cnf"))));
        }
    }
}

TEST_F(ShellBatch, LogWithPercentSignsPrintsUnchanged)
{
    // The log names the project's paths; a folder name full of format
    // directives must come out as it is.
    const wxString book = m_work.File(wxT("100%s %d %% done"));
    ASSERT_TRUE(shelltest::CopySample(book));
    const RunResult run = RunProgram({wxT("--build"), book + wxT("/sample.ebkproj")}, m_work.Path(), m_user);
    ASSERT_EQ(0, run.status) << run.out << run.err;
    EXPECT_NE(std::string::npos, run.out.find(Utf8(book + wxT("/build/sample.epub")))) << run.out;
}

TEST_F(ShellBatch, SampleBuildChangesNoBookFileAndWritesOnlyIgnoredOnes)
{
    // Building the bundled sample in place must leave a checkout clean: the
    // book's own files stay as they are and everything the build writes is
    // covered by the source tree's ignore rules (asked of git itself).
    const wxString git = pnFindProgram(wxT("git"));
    auto gitInSource = [&git](std::initializer_list<const char*> args, const wxString& last = wxString()) {
        wxArrayString argv;
        argv.Add(git);
        argv.Add(wxT("-C"));
        argv.Add(wxString::FromUTF8(PIMBREL_SOURCE_DIR));
        for (const char* arg : args)
            argv.Add(wxString::FromUTF8(arg));
        if (!last.empty())
            argv.Add(last);
        wxArrayString output;
        return pnRunProgram(argv, true, &output);
    };
    if (git.empty() || gitInSource({"rev-parse", "--is-inside-work-tree"}) != 0)
        GTEST_SKIP() << "the source tree is not a git checkout";

    const wxString book = m_work.File(wxT("sample"));
    ASSERT_TRUE(shelltest::CopySample(book));
    const std::map<std::string, std::string> before = FilesBelow(book);
    const RunResult run = RunProgram({wxT("-b"), wxT("sample.ebkproj")}, book, m_user);
    ASSERT_EQ(0, run.status) << run.out << run.err;
    const std::map<std::string, std::string> after = FilesBelow(book);
    EXPECT_EQ(1u, after.count("build/sample.epub"));

    for (const auto& file : before) {
        SCOPED_TRACE(file.first);
        ASSERT_EQ(1u, after.count(file.first));
        EXPECT_TRUE(file.second == after.at(file.first)) << "changed by the build";
    }
    for (const auto& file : after) {
        if (before.count(file.first) == 0) {
            EXPECT_EQ(0, gitInSource({"check-ignore", "--no-index", "-q", "--"},
                                     wxT("examples/sample/") + wxString::FromUTF8(file.first)))
                << file.first << " is not ignored by the source tree";
        }
    }
}
