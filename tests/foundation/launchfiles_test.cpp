// Launching files, pages and programs: what reaches the desktop opener
// (a recording stand-in for xdg-open on PATH) and what is run as a program.
#include "foundation/pnlaunchfiles.h"

#include "testutil.h"

#include <gtest/gtest.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/utils.h>

#include <sys/stat.h>

#include <vector>

namespace {

// Writes its arguments one per line to "$PNTEST_RECORD" (all at once, so a
// reader never sees half a record).
const char* const kRecorder =
    "#!/bin/sh\n"
    "out=\"$PNTEST_RECORD\"\n"
    ": > \"$out.part\"\n"
    "for a in \"$@\"; do printf '%s\\n' \"$a\" >> \"$out.part\"; done\n"
    "mv \"$out.part\" \"$out\"\n";

// Sets the execute bits for everyone. On a folder the same bits mean it may be searched, which one
// test uses to offer an "executable" that is not a regular file.
void MakeExecutable(const wxString& path)
{
    chmod(path.fn_str(), 0755);
}

// Splits at newlines without adding an empty entry for the final one, and keeps empty lines
// between. An unfinished last line counts too: for "a\nb" the second search finds nothing, end
// becomes 3, "b" is stored, and start becomes 4, which ends the loop.
std::vector<std::string> Lines(const std::string& bytes)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find('\n', start);
        if (end == std::string::npos)
            end = bytes.size();
        lines.push_back(bytes.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

class Launching : public testing::Test {
protected:
    void SetUp() override
    {
        // The old values are saved before anything changes, since TearDown() puts them back.
        wxGetEnv(wxT("PATH"), &m_oldPath);
        m_oldCwd = wxGetCwd();
        wxMkdir(m_tmp.File(wxT("bin")));
        wxMkdir(m_tmp.File(wxT("work")));
        ASSERT_TRUE(testutil::WriteBytes(m_tmp.File(wxT("bin/xdg-open")), kRecorder));
        MakeExecutable(m_tmp.File(wxT("bin/xdg-open")));
        wxSetEnv(wxT("PATH"), m_tmp.File(wxT("bin")) + wxT(":") + m_oldPath);
        wxSetEnv(wxT("PNTEST_RECORD"), Record());
        wxSetWorkingDirectory(Work());
    }

    void TearDown() override
    {
        // Environment and current folder belong to the whole process, so later tests would inherit
        // whatever is left here. This also leaves the work folder before m_tmp is destroyed.
        wxSetWorkingDirectory(m_oldCwd);
        wxSetEnv(wxT("PATH"), m_oldPath);
        wxUnsetEnv(wxT("PNTEST_RECORD"));
    }

    wxString Work() const { return m_tmp.File(wxT("work")); }
    wxString Record() const { return m_tmp.File(wxT("record.txt")); }

    // The argument vector the stand-in received, waiting for the detached
    // launch to finish; empty when nothing arrived.
    std::vector<std::string> Received(const wxString& record)
    {
        // Looks about once a millisecond. The file's existence is enough to go on, because the
        // script moves it into place only when it is complete.
        for (int waited = 0; waited < testutil::kWaitLimitMs && !wxFileExists(record); ++waited)
            wxMilliSleep(1);
        if (!wxFileExists(record))
            return {};
        std::vector<std::string> argv = Lines(testutil::ReadBytes(record));
        // Without this, the next wait would find the old record at once and return the previous
        // launch's arguments.
        wxRemoveFile(record);
        return argv;
    }

    testutil::TempDir m_tmp;
    wxString m_oldPath;
    wxString m_oldCwd;
};

using testutil::Utf8;

} // namespace

TEST_F(Launching, HandsDocumentsAndPagesToTheDesktopOpenerWithTheExactArgument)
{
    // Names with blanks, quotes and "$" must arrive as one argument, unchanged.
    const wxString odd = wxT("it's \"my\" $HOME `x` file");
    wxMkdir(Work() + wxT("/a folder"));
    testutil::WriteBytes(Work() + wxT("/") + odd, "not a program");
    testutil::WriteBytes(Work() + wxT("/notes.txt"), "notes");

    struct Row {
        wxString path;
        std::string expected;
    };
    // Several of these names, such as "Index.HTM" and "setup.sh --help", are not created: a
    // document need not exist to be handed over.
    const Row rows[] = {
        // HTML pages become file URLs ("#" escaped, blanks kept).
        {wxT("Index.HTM"), "file:" + Utf8(Work()) + "/Index.HTM"},
        {wxT("My Book/a#1.html"), "file:" + Utf8(Work()) + "/My Book/a%231.html"},
        // Other documents go by their absolute path.
        {wxT("notes.txt"), Utf8(Work()) + "/notes.txt"},
        {wxT("./sub/../notes.txt"), Utf8(Work()) + "/notes.txt"},
        // An extension with a blank is not HTML, yet still an extension.
        {wxT("page.html x"), Utf8(Work()) + "/page.html x"},
        {wxT("setup.sh --help"), Utf8(Work()) + "/setup.sh --help"},
        // Files and folders without an extension are documents too.
        {odd, Utf8(Work() + wxT("/") + odd)},
        {wxT("a folder"), Utf8(Work()) + "/a folder"},
        {Work() + wxT("/-leading"), Utf8(Work()) + "/-leading"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(Utf8(row.path));
        EXPECT_TRUE(pnExecuteFile(row.path, wxEmptyString));
        // Comparing whole vectors also checks the number of arguments. A name split at its blanks
        // would arrive as several lines and fail.
        EXPECT_EQ(std::vector<std::string>{row.expected}, Received(Record()));
    }
}

TEST_F(Launching, ShowsUrlsUnchangedAndLocalPagesAsFileUrls)
{
    struct Row {
        wxString input;
        std::string expected;
    };
    // A URL is recognised whatever the case of its scheme, and passes with its "$", quotes and
    // accents untouched. In a local path "#", "%" and ":" become %23, %25 and %3A, while blanks
    // stay.
    const Row rows[] = {
        {wxT("HTTP://Example.com/A?b=1&c=$d"), "HTTP://Example.com/A?b=1&c=$d"},
        {wxT("https://example.com/caf\u00e9 \"x\""), "https://example.com/caf\xc3\xa9 \"x\""},
        {wxT("/Users/a/My Book/a#1.html"), "file:/Users/a/My Book/a%231.html"},
        {wxT("/srv/100%/x:y.htm"), "file:/srv/100%25/x%3Ay.htm"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(Utf8(row.input));
        EXPECT_TRUE(pnViewHTMLFile(row.input));
        EXPECT_EQ(std::vector<std::string>{row.expected}, Received(Record()));
    }
    // The small forms open documents the same way.
    EXPECT_TRUE(pnViewPDFFile(wxT("book.pdf")));
    // The relative name was made absolute against the current folder, which SetUp() set to the
    // work folder.
    EXPECT_EQ(std::vector<std::string>{Utf8(Work()) + "/book.pdf"}, Received(Record()));
    EXPECT_TRUE(pnPlaySoundFile(wxT("ding.wav")));
    EXPECT_EQ(std::vector<std::string>{Utf8(Work()) + "/ding.wav"}, Received(Record()));
    EXPECT_TRUE(pnInvokeAppForFile(wxT("cover.jpg")));
    EXPECT_EQ(std::vector<std::string>{Utf8(Work()) + "/cover.jpg"}, Received(Record()));
}

TEST_F(Launching, RunsAProgramOnlyWhenAskedAndOnlyAnExecutableRegularFile)
{
    // The program records how it was started into a file of its own.
    const wxString tool = Work() + wxT("/my \"odd\" $tool");
    // Kept apart from the opener's record, so the file that appears tells which way the launch
    // went.
    const wxString ran = m_tmp.File(wxT("ran.txt"));
    // Writes $0 as well as the arguments, so a single line in the file means the program got its
    // path and nothing more. Like the recorder, it moves the finished file into place.
    const std::string script = "#!/bin/sh\n"
                               "printf '%s\\n' \"$0\" \"$@\" > \"$PNTEST_RAN.part\"\n"
                               "mv \"$PNTEST_RAN.part\" \"$PNTEST_RAN\"\n";
    testutil::WriteBytes(tool, script);
    MakeExecutable(tool);
    wxSetEnv(wxT("PNTEST_RAN"), ran);

    // Not asked: the program is opened as a document, never run.
    EXPECT_TRUE(pnExecuteFile(tool, wxEmptyString));
    EXPECT_EQ(std::vector<std::string>{Utf8(tool)}, Received(Record()));
    // Checked only after the opener's record has arrived, when the launch has had its effect.
    EXPECT_FALSE(wxFileExists(ran));

    // Asked: it runs, with its absolute path as the one argument vector entry.
    EXPECT_TRUE(pnExecuteFile(wxT("my \"odd\" $tool"), wxEmptyString, true));
    // The relative name given above must show up as the absolute path in $0.
    EXPECT_EQ(std::vector<std::string>{Utf8(tool)}, Received(ran));
    EXPECT_FALSE(wxFileExists(Record()));

    // Asked, but not an executable regular file: opened as a document.
    testutil::WriteBytes(Work() + wxT("/plain"), "#!/bin/sh\n");
    wxMkdir(Work() + wxT("/folder"));
    MakeExecutable(Work() + wxT("/folder"));
    // "plain" is a regular file that was not made executable, and "folder" has the execute bits
    // but is not a regular file. Each fails one half of the condition.
    for (const wxString& name : {wxString(wxT("plain")), wxString(wxT("folder"))}) {
        SCOPED_TRACE(Utf8(name));
        EXPECT_TRUE(pnExecuteFile(name, wxEmptyString, true));
        EXPECT_EQ(std::vector<std::string>{Utf8(Work() + wxT("/") + name)}, Received(Record()));
    }
    // A program with an extension is a document even when asked.
    testutil::WriteBytes(Work() + wxT("/tool.sh"), script);
    // The execute bits are set here so that the extension alone decides the outcome.
    MakeExecutable(Work() + wxT("/tool.sh"));
    EXPECT_TRUE(pnExecuteFile(wxT("tool.sh"), wxEmptyString, true));
    EXPECT_EQ(std::vector<std::string>{Utf8(Work()) + "/tool.sh"}, Received(Record()));
    EXPECT_FALSE(wxFileExists(ran));
    wxUnsetEnv(wxT("PNTEST_RAN"));
}

TEST_F(Launching, ReportsFailureWhenTheOpenerCannotStart)
{
    // PATH is replaced, not extended, so an installed xdg-open can't be found either. TearDown()
    // restores it.
    wxSetEnv(wxT("PATH"), m_tmp.File(wxT("nowhere")));
    EXPECT_FALSE(pnExecuteFile(wxT("notes.txt"), wxEmptyString));
    EXPECT_FALSE(pnViewHTMLFile(wxT("http://example.com/")));
    // HTML handed to the browser counts as handed over whatever happened.
    EXPECT_TRUE(pnExecuteFile(wxT("index.html"), wxEmptyString));
    // This form also reports success although no opener can start, unlike pnExecuteFile() with the
    // same name above.
    EXPECT_TRUE(pnInvokeAppForFile(wxT("notes.txt")));
}

TEST(FileUrls, ConvertBetweenPathsAndUrls)
{
    struct Row {
        wxString path;
        wxString url;
    };
    // Dot segments are resolved on the way, so "/a/./b/../c" becomes "file:/a/c" and would not
    // convert back to the path it came from.
    const Row toUrl[] = {
        {wxT("/Users/a/My Book/a#1.html"), wxT("file:/Users/a/My Book/a%231.html")},
        {wxT("/x/100%/b:c"), wxT("file:/x/100%25/b%3Ac")},
        {wxT("/x/caf\u00e9"), wxT("file:/x/caf\u00e9")},
        {wxT("/a/./b/../c"), wxT("file:/a/c")},
    };
    for (const Row& row : toUrl) {
        SCOPED_TRACE(Utf8(row.path));
        EXPECT_EQ(row.url, wxNativePathToURL(row.path));
    }
    const Row toPath[] = {
        {wxT("/Users/a/My Book/a#1.html"), wxT("file:/Users/a/My Book/a%231.html")},
        {wxT("/x/100%/b:c"), wxT("file:/x/100%25/b%3Ac")},
        {wxT("/tmp/x y"), wxT("file:///tmp/x%20y")},
    };
    for (const Row& row : toPath) {
        SCOPED_TRACE(Utf8(row.url));
        EXPECT_EQ(row.path, wxURLToNativePath(row.url));
    }
}

// The rows show the order: a variable that is set and not empty, the folder of an absolute argv0,
// a file of that name in the current folder, an application bundle there, and a program on PATH.
// When nothing applies the result is empty.
TEST(FindAppPath, TakesTheFirstRuleThatApplies)
{
    testutil::TempDir tmp;
    wxMkdir(tmp.File(wxT("cwd")));
    // Only the bundle's outer folder is made. The expected "Contents/MacOS" below it does not
    // exist, so the result is not proof of a real folder.
    wxMkdir(tmp.File(wxT("cwd/Pimbrel.app")));
    wxMkdir(tmp.File(wxT("onpath")));
    testutil::WriteBytes(tmp.File(wxT("cwd/here")), "");
    testutil::WriteBytes(tmp.File(wxT("onpath/pathtool")), "#!/bin/sh\n");
    MakeExecutable(tmp.File(wxT("onpath/pathtool")));
    wxString oldPath;
    wxGetEnv(wxT("PATH"), &oldPath);
    // PATH holds just this folder, so that "missing" and "here" can't be found among the system's
    // programs.
    wxSetEnv(wxT("PATH"), tmp.File(wxT("onpath")));
    wxSetEnv(wxT("PNTEST_APPDIR"), wxT("/opt/from env"));
    // Set but empty must act like a variable that is not set, and fall through to argv0.
    wxSetEnv(wxT("PNTEST_EMPTY"), wxEmptyString);

    struct Row {
        wxString argv0, cwd, var, app, expected;
    };
    const wxString cwd = tmp.File(wxT("cwd"));
    const Row rows[] = {
        {wxT("/usr/bin/pimbrel"), cwd, wxT("PNTEST_APPDIR"), wxT("Pimbrel"), wxT("/opt/from env")},
        {wxT("/usr/bin/pimbrel"), cwd, wxT("PNTEST_EMPTY"), wxT("Pimbrel"), wxT("/usr/bin")},
        {wxT("/usr/bin/pimbrel"), cwd, wxT("PNTEST_UNSET_VARIABLE"), wxT("Pimbrel"), wxT("/usr/bin")},
        {wxT("here"), cwd, wxEmptyString, wxT("Pimbrel"), cwd},
        {wxT("here"), cwd + wxT("/"), wxEmptyString, wxT("Pimbrel"), cwd},
        {wxT("missing"), cwd, wxEmptyString, wxT("Pimbrel"), cwd + wxT("/Pimbrel.app/Contents/MacOS")},
        {wxT("pathtool"), cwd, wxEmptyString, wxT("Other"), tmp.File(wxT("onpath"))},
        {wxT("pathtool"), wxEmptyString, wxEmptyString, wxEmptyString, tmp.File(wxT("onpath"))},
        {wxT("missing"), cwd, wxEmptyString, wxT("Other"), wxEmptyString},
        {wxT("missing"), wxEmptyString, wxEmptyString, wxEmptyString, wxEmptyString},
    };
    // The checks are of the EXPECT kind, which go on after a failure, so the lines below still
    // restore the environment. This test has no fixture to do it.
    for (const Row& row : rows) {
        SCOPED_TRACE(Utf8(row.argv0 + wxT(" in ") + row.cwd + wxT(" var ") + row.var));
        EXPECT_EQ(row.expected, pnFindAppPath(row.argv0, row.cwd, row.var, row.app));
    }
    wxSetEnv(wxT("PATH"), oldPath);
    wxUnsetEnv(wxT("PNTEST_APPDIR"));
    wxUnsetEnv(wxT("PNTEST_EMPTY"));
}

TEST(SeparateCommandAndArguments, SplitsAtTheFirstBlankUnlessQuotedOrAFile)
{
    testutil::TempDir tmp;
    // The file must exist: that is what keeps its path whole despite the blank.
    const wxString spaced = tmp.File(wxT("my tool"));
    testutil::WriteBytes(spaced, "");
    struct Row {
        wxString line, command, arguments;
    };
    // Only the first blank is taken out, so "a  b" gives "a" and " b". A line that starts with a
    // quote is not split at all: its quotes and the "-x" stay in the command.
    const Row rows[] = {
        {wxT("mytool -x file"), wxT("mytool"), wxT("-x file")},
        {wxT("mytool"), wxT("mytool"), wxEmptyString},
        {wxT("\"/opt/my tool\" -x"), wxT("\"/opt/my tool\" -x"), wxEmptyString},
        {spaced, spaced, wxEmptyString},
        {wxEmptyString, wxEmptyString, wxEmptyString},
        {wxT("a  b"), wxT("a"), wxT(" b")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(Utf8(row.line));
        // Filled beforehand to show that both outputs are overwritten, even where the result is
        // empty.
        wxString command = wxT("junk"), arguments = wxT("junk");
        EXPECT_TRUE(pnSeparateCommandAndArguments(row.line, command, arguments));
        EXPECT_EQ(row.command, command);
        EXPECT_EQ(row.arguments, arguments);
    }
}
