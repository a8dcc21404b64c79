// The launcher with a recording stand-in program: arguments must arrive one for one.
#include "foundation/pnlauncher.h"
#include "foundation/quenlarkfileutilities.h"

#include "testutil.h"

#include <gtest/gtest.h>
#include <wx/utils.h>

#include <sys/stat.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// A temporary folder holding a stand-in program "recorder" that writes its arguments,
// one per line, to a file named by the environment variable RECORD_FILE and to its
// standard output, then exits with the code held in EXIT_CODE (0 when unset).
class LauncherTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_record = m_dir.File(wxT("record.txt"));
        m_script = m_dir.File(wxT("recorder"));
        ASSERT_TRUE(testutil::WriteBytes(m_script,
            "#!/bin/sh\n"
            "for a in \"$@\"; do printf '%s\\n' \"$a\" >> \"$RECORD_FILE\"; printf '%s\\n' \"$a\"; done\n"
            "echo to-stderr >&2\n"
            "touch \"$RECORD_FILE.done\"\n"
            "exit ${EXIT_CODE:-0}\n"));
        chmod(m_script.utf8_str(), 0755);
        wxGetEnv(wxT("PATH"), &m_oldPath);
        wxSetEnv(wxT("PATH"), m_dir.Path() + wxT(":") + m_oldPath);
        wxSetEnv(wxT("RECORD_FILE"), m_record);
        wxUnsetEnv(wxT("EXIT_CODE"));
    }
    void TearDown() override
    {
        wxSetEnv(wxT("PATH"), m_oldPath);
        wxUnsetEnv(wxT("RECORD_FILE"));
        wxUnsetEnv(wxT("EXIT_CODE"));
    }

    // Forgets what the recorder wrote, before another run.
    void ClearRecord()
    {
        for (const wxString& file : {m_record, m_record + wxT(".done")}) {
            if (wxFileExists(file))
                wxRemoveFile(file);
        }
    }
    // A program started without waiting runs on its own: waits for the
    // recorder's last act.
    bool WaitUntilDone(int limitMs = testutil::kWaitLimitMs) const
    {
        for (int waited = 0; waited < limitMs && !wxFileExists(m_record + wxT(".done")); waited += 10)
            wxMilliSleep(10);
        return wxFileExists(m_record + wxT(".done"));
    }

    testutil::TempDir m_dir;
    wxString m_record, m_script, m_oldPath;
};

wxArrayString Args(std::initializer_list<const char*> items)
{
    wxArrayString a;
    for (const char* s : items)
        a.Add(wxString::FromUTF8(s));
    return a;
}

const std::initializer_list<const char*> kAwkward = {
    "plain", "with blank", "it's quoted \"twice\"", "$HOME and $(echo no)", "`echo no`",
    "semi; rm -rf x", "", "back\\slash", "caf\xc3\xa9 \xe2\x80\x94 dash", "-n"};

// The recorder followed by every awkward argument.
wxArrayString RecorderWithAwkwardArgs()
{
    wxArrayString argv = Args({"recorder"});
    for (const char* a : kAwkward)
        argv.Add(wxString::FromUTF8(a));
    return argv;
}

std::string Expected()
{
    std::string s;
    for (const char* a : kAwkward)
        s += std::string(a) + "\n";
    return s;
}

} // namespace

TEST_F(LauncherTest, WaitingRunPassesEveryArgumentUnchangedAndCollectsOutput)
{
    const wxArrayString argv = RecorderWithAwkwardArgs();
    wxArrayString output;
    EXPECT_EQ(0, pnRunProgram(argv, true, &output));
    EXPECT_EQ(Expected(), testutil::ReadBytes(m_record));

    ASSERT_EQ(std::size(kAwkward) + 1, output.size());
    size_t i = 0;
    for (const char* a : kAwkward)
        EXPECT_EQ(wxString::FromUTF8(a), output[i++]);
    EXPECT_EQ(wxT("to-stderr"), output.Last());
}

TEST_F(LauncherTest, WaitingRunReturnsExitCodeAndTakesFullPaths)
{
    wxSetEnv(wxT("EXIT_CODE"), wxT("3"));
    EXPECT_EQ(3, pnRunProgram(Args({"recorder", "a"}), true));
    // A path with "/" is used as it is, not looked up.
    wxSetEnv(wxT("EXIT_CODE"), wxT("0"));
    EXPECT_EQ(0, pnRunProgram(wxArrayString(1, &m_script), true));
    EXPECT_EQ(m_script, pnFindProgram(wxT("recorder")));
}

TEST_F(LauncherTest, ProgramsThatCannotStartGiveMinusOne)
{
    testutil::WriteBytes(m_dir.File(wxT("notexec")), "#!/bin/sh\nexit 0\n");
    chmod(m_dir.File(wxT("notexec")).utf8_str(), 0644);
    wxMkdir(m_dir.File(wxT("adir")));
    // A script whose interpreter is missing: the file is executable but exec fails.
    testutil::WriteBytes(m_dir.File(wxT("badinterp")), "#!/no/such/interpreter\n");
    chmod(m_dir.File(wxT("badinterp")).utf8_str(), 0755);

    const wxString cases[] = {wxT("no-such-program-here"), wxT("notexec"), wxT("adir"),
                              m_dir.File(wxT("adir")), m_dir.File(wxT("missing")),
                              wxT("badinterp"), wxString()};
    for (const wxString& program : cases) {
        for (bool wait : {true, false}) {
            wxArrayString output;
            EXPECT_EQ(-1, pnRunProgram(wxArrayString(1, &program), wait, &output))
                << program << " wait=" << wait;
        }
        wxArrayString out, err;
        EXPECT_EQ(-1, pnRunProgramCapturing(wxArrayString(1, &program), out, err)) << program;
        EXPECT_TRUE(out.empty() && err.empty()) << program;
    }
    EXPECT_EQ(-1, pnRunProgram(wxArrayString(), true));
}

TEST_F(LauncherTest, CapturingRunKeepsOutputAndErrorsApart)
{
    const wxArrayString argv = RecorderWithAwkwardArgs();
    wxArrayString out, err;
    wxSetEnv(wxT("EXIT_CODE"), wxT("5"));
    EXPECT_EQ(5, pnRunProgramCapturing(argv, out, err));
    EXPECT_EQ(Expected(), testutil::ReadBytes(m_record));
    ASSERT_EQ(std::size(kAwkward), out.size());
    size_t i = 0;
    for (const char* a : kAwkward)
        EXPECT_EQ(wxString::FromUTF8(a), out[i++]);
    EXPECT_EQ(wxArrayString(1, wxT("to-stderr")), err);

    // A program that fills the error pipe long before it writes its output,
    // and one that reads its input: neither hangs.
    testutil::WriteBytes(m_dir.File(wxT("chatty")),
                         "#!/bin/sh\n"
                         "i=0; while [ $i -lt 4000 ]; do echo \"warning line $i with some length to it\" >&2; "
                         "i=$((i+1)); done\n"
                         "cat\n"
                         "echo done\n");
    chmod(m_dir.File(wxT("chatty")).utf8_str(), 0755);
    out.clear();
    err.clear();
    EXPECT_EQ(0, pnRunProgramCapturing(Args({"chatty"}), out, err));
    EXPECT_EQ(wxArrayString(1, wxT("done")), out);
    ASSERT_EQ(4000u, err.size());
    EXPECT_EQ(wxT("warning line 3999 with some length to it"), err.Last());
}

// Polls the program until the condition on what it wrote so far holds or it
// has ended; the condition's result.
bool PollUntil(pnRunningProgram& program, std::vector<pnRunningProgram::Line>& lines,
               const std::function<bool()>& condition, int limitMs = testutil::kWaitLimitMs)
{
    for (int waited = 0; !condition() && waited < limitMs; waited += 5) {
        if (!program.Poll(lines))
            break;
        wxMilliSleep(5);
    }
    return condition();
}

std::vector<std::string> Texts(const std::vector<pnRunningProgram::Line>& lines, bool errors)
{
    std::vector<std::string> texts;
    for (const pnRunningProgram::Line& line : lines) {
        if (line.error == errors)
            texts.push_back(std::string(line.text.utf8_str()));
    }
    return texts;
}

TEST_F(LauncherTest, RunningProgramGivesItsLinesAsTheyArrive)
{
    // It writes a line, then waits for the test's word (a file) before it
    // writes the rest, the last line unfinished.
    testutil::WriteBytes(m_dir.File(wxT("slow")),
                         "#!/bin/sh\n"
                         "echo \"first $1\"\n"
                         "i=0; while [ ! -e \"$2\" ] && [ $i -lt 600 ]; do sleep 0.05; i=$((i+1)); done\n"
                         "echo 'an error' >&2\n"
                         "printf 'second\\r\\nunfinished'\n"
                         "exit 4\n");
    chmod(m_dir.File(wxT("slow")).utf8_str(), 0755);
    const wxString go = m_dir.File(wxT("go"));
    pnRunningProgram program;
    ASSERT_TRUE(program.Start(Args({"slow", "it's \"$HOME\"", std::string(go.utf8_str()).c_str()})));
    EXPECT_FALSE(program.Start(Args({"slow"}))) << "one program at a time";

    std::vector<pnRunningProgram::Line> lines;
    ASSERT_TRUE(PollUntil(program, lines, [&] { return !lines.empty(); }));
    EXPECT_TRUE(program.IsRunning());
    EXPECT_EQ((std::vector<std::string>{"first it's \"$HOME\""}), Texts(lines, false));

    ASSERT_TRUE(testutil::WriteBytes(go, ""));
    ASSERT_TRUE(PollUntil(program, lines, [&] { return !program.IsRunning(); }));
    EXPECT_EQ((std::vector<std::string>{"first it's \"$HOME\"", "second", "unfinished"}), Texts(lines, false));
    EXPECT_EQ((std::vector<std::string>{"an error"}), Texts(lines, true));
    EXPECT_EQ(4, program.GetExitCode());
    EXPECT_FALSE(program.Poll(lines));

    // Programs that cannot start leave nothing running.
    for (const char* missing : {"no-such-program-here", ""}) {
        pnRunningProgram never;
        EXPECT_FALSE(never.Start(Args({missing})));
        EXPECT_FALSE(never.IsRunning());
    }
}

TEST_F(LauncherTest, KillingARunningProgramEndsWhatItStartedToo)
{
    // A program that leaves a child of its own running and waits for it.
    const wxString childPid = m_dir.File(wxT("child.pid"));
    testutil::WriteBytes(m_dir.File(wxT("parent")),
                         "#!/bin/sh\n"
                         "sleep 600 &\n"
                         "echo $! > \"$1\"\n"
                         "echo started\n"
                         "wait\n");
    chmod(m_dir.File(wxT("parent")).utf8_str(), 0755);
    long child = 0;
    {
        pnRunningProgram program;
        ASSERT_TRUE(program.Start(Args({"parent", std::string(childPid.utf8_str()).c_str()})));
        std::vector<pnRunningProgram::Line> lines;
        ASSERT_TRUE(PollUntil(program, lines, [&] { return !lines.empty(); }));
        ASSERT_TRUE(wxString::FromUTF8(testutil::ReadBytes(childPid)).Trim().ToLong(&child));
        // Going out of scope kills it.
    }
    // The child is gone, or an unreaped corpse that init collects.
    const auto gone = [child] {
        const std::string state = testutil::ReadBytes(wxString::Format(wxT("/proc/%ld/stat"), child));
        const size_t close = state.rfind(')');
        return state.empty() || (close != std::string::npos && state.compare(close, 3, ") Z") == 0);
    };
    for (int waited = 0; !gone() && waited < testutil::kWaitLimitMs; waited += 5)
        wxMilliSleep(5);
    EXPECT_TRUE(gone()) << "the program's own child still runs";
}

TEST_F(LauncherTest, ConfiguredCommandLinesBecomeArguments)
{
    // A program chosen in a file dialog may hold blanks and no quotes.
    const wxString spaced = m_dir.File(wxT("my tools"));
    wxMkdir(spaced);
    testutil::WriteBytes(spaced + wxT("/check"), "#!/bin/sh\n");
    const struct {
        wxString line;
        std::vector<wxString> arguments;
    } rows[] = {
        {wxT(""), {}},
        {wxT("   "), {}},
        {wxT("java -jar /usr/share/java/epubcheck.jar"), {wxT("java"), wxT("-jar"), wxT("/usr/share/java/epubcheck.jar")}},
        {wxT("viewer --title 'two words' \"it's\""), {wxT("viewer"), wxT("--title"), wxT("two words"), wxT("it's")}},
        {spaced + wxT("/check"), {spaced + wxT("/check")}},
        {wxT("\"") + spaced + wxT("/check\" -v"), {spaced + wxT("/check"), wxT("-v")}},
        {spaced + wxT("/check -v"), {spaced.BeforeLast(wxT(' ')), wxT("tools/check"), wxT("-v")}},
    };
    for (const auto& row : rows) {
        const wxArrayString got = pnCommandArguments(row.line);
        EXPECT_EQ(row.arguments, std::vector<wxString>(got.begin(), got.end())) << row.line;
    }
}

TEST_F(LauncherTest, StartWithoutWaitingPassesArguments)
{
    const wxArrayString argv = RecorderWithAwkwardArgs();
    EXPECT_EQ(0, pnRunProgram(argv, false));
    ASSERT_TRUE(WaitUntilDone());
    EXPECT_EQ(Expected(), testutil::ReadBytes(m_record));
}

TEST_F(LauncherTest, OpenWithSystemRunsXdgOpenWithOneArgument)
{
    // A stand-in "xdg-open" on PATH records what it was given.
    wxString fake = m_dir.File(wxT("xdg-open"));
    ASSERT_TRUE(wxCopyFile(m_script, fake));
    chmod(fake.utf8_str(), 0755);

    struct Row {
        const char* given;
        const char* received;
    };
    const Row rows[] = {
        {"/tmp/My Books/it's \"here\" $HOME", "/tmp/My Books/it's \"here\" $HOME"},
        {"https://example.org/a?b=c&d=$e", "https://example.org/a?b=c&d=$e"},
        {"/tmp/a \"b\" $c -x.html", "/tmp/a \"b\" $c -x.html"},
        {"--help", "./--help"},
    };
    for (const Row& row : rows) {
        ClearRecord();
        EXPECT_TRUE(pnOpenWithSystem(wxString::FromUTF8(row.given)));
        WaitUntilDone();
        EXPECT_EQ(std::string(row.received) + "\n", testutil::ReadBytes(m_record)) << row.given;
    }
    EXPECT_FALSE(pnOpenWithSystem(wxString()));

    // Showing a folder goes the same way.
    const wxString folder = m_dir.File(wxT("a \"quoted\" folder; $(x)"));
    wxMkdir(folder);
    ClearRecord();
    EXPECT_TRUE(pnExploreFolder(folder));
    WaitUntilDone();
    EXPECT_EQ(std::string(folder.utf8_str()) + "\n", testutil::ReadBytes(m_record));
}

TEST_F(LauncherTest, TheDesktopOpenerHandsAnAwkwardPageToTheBrowserWhole)
{
    // The real xdg-open, in a desktop of the test's own: its data and
    // configuration folders hold one application, the stand-in browser, and
    // a default-application list that names it for web pages, so what else
    // is installed (an e-book viewer registered for HTML, a mailcap entry)
    // never takes the page. The browser must get one argument naming the
    // page whole.
    if (!wxFileExists(wxT("/usr/bin/xdg-open")))
        GTEST_SKIP() << "xdg-open is not installed (package xdg-utils)";
    if (pnFindProgram(wxT("file")).empty() && pnFindProgram(wxT("mimetype")).empty())
        GTEST_SKIP() << "xdg-open cannot tell a file's type without file or mimetype";
    const std::string content = "<html><body>a page of its own</body></html>\n";
    const wxString page = m_dir.File(wxT("a \"b\" $c -x.html"));
    ASSERT_TRUE(testutil::WriteBytes(page, content));
    const wxString browser = m_dir.File(wxT("browser"));
    ASSERT_TRUE(testutil::WriteBytes(browser,
        "#!/bin/sh\n"
        "{ echo \"$#\"; cat -- \"$1\"; } > \"$RECORD_FILE\"\n"
        "touch \"$RECORD_FILE.done\"\n"));
    chmod(browser.utf8_str(), 0755);

    const wxString desktop = m_dir.File(wxT("desktop"));
    const wxString config = desktop + wxT("/config"), data = desktop + wxT("/data");
    for (const wxString& folder : {desktop, config, data, data + wxT("/applications")})
        ASSERT_TRUE(wxMkdir(folder)) << folder;
    ASSERT_TRUE(testutil::WriteBytes(data + wxT("/applications/pimbrel-test-browser.desktop"),
        "[Desktop Entry]\n"
        "Type=Application\n"
        "Name=Test browser\n"
        "Exec=" + std::string(browser.utf8_str()) + " %f\n"
        "MimeType=text/html;text/plain;\n"));
    // The type as file(1) names it, and as mimetype names a text file when
    // it finds no type database in these folders.
    ASSERT_TRUE(testutil::WriteBytes(config + wxT("/mimeapps.list"),
        "[Default Applications]\n"
        "text/html=pimbrel-test-browser.desktop\n"
        "text/plain=pimbrel-test-browser.desktop\n"));
    testutil::EnvOverride env;
    env.Set(wxT("XDG_CONFIG_HOME"), config);
    env.Set(wxT("XDG_CONFIG_DIRS"), config);
    env.Set(wxT("XDG_DATA_HOME"), data);
    env.Set(wxT("XDG_DATA_DIRS"), data);
    // A plain desktop with a display: xdg-open reads the lists above instead
    // of asking a desktop's own opener, or mailcap when there is no display.
    // Nothing here connects to the display.
    env.Set(wxT("XDG_CURRENT_DESKTOP"), wxT("X-Generic"));
    wxString display;
    if (!wxGetEnv(wxT("DISPLAY"), &display) || display.empty())
        env.Set(wxT("DISPLAY"), wxT(":0"));
    env.Unset(wxT("BROWSER"));

    EXPECT_TRUE(pnOpenWithSystem(page));
    ASSERT_TRUE(WaitUntilDone());
    EXPECT_EQ("1\n" + content, testutil::ReadBytes(m_record));
}
