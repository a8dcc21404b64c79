// The main window's commands in the running program: Check with stand-in
// checkers, Launch Book, View and Edit of a chapter, Show Project Folder
// through a stand-in desktop opener, About, the character code, the project
// commands of the File menu, and the close sequence with the portable-mode
// start-up file.
#include "mainwindowfixture.h"

#include "app/ebmainpanel.h"
#include "project/ebview.h"
#include "foundation/pntextutilities.h"
#include "foundation/quenlarkfileutilities.h"
#include "filefaults.h"
#include "guiactions.h"
#include "recordingprogram.h"
#include "widgets/wxfilesaveproblemdialog.h"
#include "widgets/wxhtmlaboutdialog.h"

#include <gtest/gtest.h>
#include <wx/filehistory.h>
#include <wx/filename.h>
#include <wx/listbox.h>
#include <wx/notebook.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>
#include <wx/textdlg.h>

#include <memory>

#include <sys/stat.h>

namespace {

using testutil::Utf8;

// Turns wx strings into UTF-8 std::strings in the same order, duplicates included, so that a whole
// list can be compared with a braced list and a mismatch prints both sides.
std::vector<std::string> Strings(const wxArrayString& array)
{
    std::vector<std::string> strings;
    for (const wxString& s : array)
        strings.push_back(Utf8(s));
    return strings;
}

// Writes an executable shell script.
void WriteScript(const wxString& path, const std::string& body)
{
    // A failed ASSERT leaves only this function, not the test that called it: the test is marked
    // as failed but runs on without the script.
    ASSERT_TRUE(testutil::WriteBytes(path, "#!/bin/sh\n" + body));
    // The scripts are started as programs, so they need the execute bit besides the "#!" line.
    chmod(path.utf8_str(), 0755);
}

class MainCommands : public apptest::SampleOpenRun {
protected:
    // The Log page's lines.
    std::vector<std::string> LogLines()
    {
        // The 0 switches off wxSplit's escape character, so a backslash in a line stays as it is.
        // A log of "a\nb\n" can split into "a", "b" and an empty item for the final newline; only
        // that last item is dropped, so a blank line further up still counts as a line.
        wxArrayString lines = wxSplit(Panel()->m_logCtrl->GetValue(), '\n', 0);
        if (!lines.IsEmpty() && lines.Last().empty())
            lines.RemoveAt(lines.GetCount() - 1);
        return Strings(lines);
    }
};

using Lines = std::vector<std::string>;

} // namespace

// Compile with a chapter whose path is a megabyte long (a project from
// elsewhere): the Log page quotes the path by its excerpt.  The whole went
// into the page twice, and the page took seconds to lay it out.
TEST_F(MainCommands, CompileQuotesALongChapterPathByItsExcerptOnTheLog)
{
    const wxString mb(wxT('p'), 1u << 20);
    // Only the entry in the open document changes, to a name of 1,048,576 characters plus ".html".
    // No such file exists, so the compile has to fail on copying it.
    m_doc->m_fileLocations.m_htmlFiles[1].m_location = mb + wxT(".html");
    Command(ID_COMPILE);
    const wxString log = Panel()->m_logCtrl->GetValue();
    const wxString path = m_doc->m_fileLocations.GetAbsoluteLocation(mb + wxT(".html"));
    EXPECT_NE(wxNOT_FOUND, log.Find(wxT("Could not copy ") + pnPathExcerpt(path))) << Utf8(log.Left(300));
    EXPECT_NE(wxNOT_FOUND, log.Find(wxT("*** Compilation failed.")));
    // The bound covers the whole log, not just the message found above, so it also catches a long
    // path quoted by another line.
    EXPECT_LT(log.length(), 4 * pnPATH_EXCERPT_LENGTH) << Utf8(log.Left(300));
}

TEST_F(MainCommands, CheckRunsTheCheckersWithTheBookAsOneArgument)
{
    // Checkers in a folder with a blank in its name (quoted in a command,
    // or named alone); the book's name holds quotes, a blank, "$" and a
    // leading "-".
    testutil::TempDir tools;
    const wxString folder = tools.File(wxT("my tools"));
    ASSERT_TRUE(wxMkdir(folder));
    // One output line for each argument: a book path broken at its blank would give two "arg:"
    // lines, and an expanded "$c" would be missing from the text.
    WriteScript(folder + wxT("/quiet"), "for a in \"$@\"; do echo \"arg:$a\"; done\n");
    // Two lines go to the error stream, one to the output, and the exit status is 3. The expected
    // log has the error lines first and still ends with "Finished epub checking.", so a failing
    // status does not stop the report or the preflight checker after it.
    WriteScript(folder + wxT("/noisy"), "echo 'error line' >&2; echo 'second error' >&2; echo 'out line'; exit 3\n");
    // "$#" is the number of arguments, so "preflight saw 1:" shows that the book arrived whole.
    WriteScript(folder + wxT("/preflight"), "echo \"preflight saw $#: $1\"\n");
    // The destination is relative to the project folder; the next line spells out the absolute
    // path that the checkers must receive.
    m_doc->m_fileLocations.m_destinationFile = wxT("build/-a \"b\" $c.epub");
    const wxString book = m_book + wxT("/build/-a \"b\" $c.epub");
    ASSERT_TRUE(wxMkdir(m_book + wxT("/build")));
    ASSERT_TRUE(testutil::WriteBytes(book, "not really a book"));

    const std::string checkerFailure =
        "Sorry, the checker command could not be launched. You may need to configure the checker in Preferences.";
    // The command has arguments of its own. They are passed on first, with the quotes around "two
    // words" taken off, and the book comes last.
    const std::string quoted = "'" + Utf8(folder) + "/quiet' --level \"two words\"";
    // In the third row the Epub checker cannot start, yet the preflight checker still runs: the
    // two are independent. With no checker configured there is not even a "Starting" line, only
    // the failure and the hint.
    const struct {
        const char* name;
        std::string checker;
        std::string preflight;  // empty: off
        Lines log;
    } rows[] = {
        {"output only", quoted, "",
         {"Starting Epub checker...", "arg:--level", "arg:two words", "arg:" + Utf8(book), "Finished epub checking."}},
        {"errors, output, then the preflight checker", "\"" + Utf8(folder) + "/noisy\"", Utf8(folder) + "/preflight",
         {"Starting Epub checker...", "error line", "second error", "out line", "Finished epub checking.",
          "Starting preflight checker...", "preflight saw 1: " + Utf8(book), "Finished preflight checking."}},
        {"a checker that cannot start", "'" + Utf8(folder) + "/missing'", Utf8(folder) + "/preflight",
         {"Starting Epub checker...", checkerFailure,
          "You can get the EpubCheck checker from https://github.com/w3c/epubcheck and Java must also be installed.",
          "Starting preflight checker...", "preflight saw 1: " + Utf8(book), "Finished preflight checking."}},
        {"no checker configured", "", "",
         {checkerFailure,
          "You can get the EpubCheck checker from https://github.com/w3c/epubcheck and Java must also be installed."}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Command(ID_CLEAR_LOG);
        // The Files page is put in front first, so that the later check for the Log page proves a
        // switch.
        Panel()->ShowPage(ebFILES_PAGE);
        m_app.m_settings.m_epubCheckCommand = wxString::FromUTF8(row.checker.c_str());
        m_app.m_settings.m_epubPreflightCheckCommand = wxString::FromUTF8(row.preflight.c_str());
        m_app.m_settings.m_useEpubPreflightCheck = !row.preflight.empty();
        Command(ID_CHECK_BOOK);
        // The Log page comes to the front at once, whatever the checker says.
        EXPECT_EQ(ebLOG_PAGE, Panel()->m_notebook->GetSelection());
        // Check returns while the checker is still working, and its output arrives through events,
        // so the log is complete only when IsChecking() has turned false.
        ASSERT_TRUE(testutil::PumpUntil([this] { return !Frame()->IsChecking(); }));
        EXPECT_EQ(row.log, LogLines());
    }

    // The preflight checker runs only when switched on.
    Command(ID_CLEAR_LOG);
    // The path contains a blank and is not quoted here, yet it is taken as one program name: the
    // only argument the script reports is the book.
    m_app.m_settings.m_epubCheckCommand = folder + wxT("/quiet");
    m_app.m_settings.m_epubPreflightCheckCommand = folder + wxT("/preflight");
    // The preflight command stays filled in, so it is this switch alone, not an empty command,
    // that keeps the second checker from running.
    m_app.m_settings.m_useEpubPreflightCheck = false;
    Command(ID_CHECK_BOOK);
    ASSERT_TRUE(testutil::PumpUntil([this] { return !Frame()->IsChecking(); }));
    EXPECT_EQ((Lines{"Starting Epub checker...", "arg:" + Utf8(book), "Finished epub checking."}), LogLines());

    // Without the compiled book nothing runs, and the Log page says so.
    Command(ID_CLEAR_LOG);
    Panel()->ShowPage(ebFILES_PAGE);
    ASSERT_TRUE(wxRemoveFile(book));
    Command(ID_CHECK_BOOK);
    // No events are pumped before this check: the refusal is complete when the command returns.
    EXPECT_FALSE(Frame()->IsChecking());
    EXPECT_EQ((Lines{"Please compile the .epub file first."}), LogLines());
    EXPECT_EQ(ebLOG_PAGE, Panel()->m_notebook->GetSelection());
}

namespace {

// A checker that says it is checking, then waits for the test's word (a
// file) before it says it is done; it leaves its process id in a file.
class SlowChecker {
public:
    SlowChecker()
    {
        // The process id is written before the "checking" line, so once that line is in the log
        // the id file can be read. The wait loop gives up after 600 sleeps of 0.05 seconds, about
        // 30 seconds, so the script ends by itself even if a failed test never calls Finish().
        WriteScript(m_folder.File(wxT("checker")),
                    "echo $$ > '" + Utf8(PidFile()) + "'\n"
                    "echo \"checking $1\"\n"
                    "i=0; while [ ! -e '" + Utf8(m_folder.File(wxT("go"))) + "' ] && [ $i -lt 600 ]; do\n"
                    "  sleep 0.05; i=$((i+1))\n"
                    "done\n"
                    "echo 'no errors found'\n");
    }

    wxString Command() const { return m_folder.File(wxT("checker")); }
    // The script tests only whether this file exists, so it can be empty.
    bool Finish() const { return testutil::WriteBytes(m_folder.File(wxT("go")), ""); }
    // Whether the checker's process still exists (a zombie still counts).
    bool Exists() const
    {
        // A missing or unreadable id file leaves no valid number and counts as not existing.
        // Trim() takes off the newline that echo wrote, since ToLong() accepts only a string that
        // is a number throughout. A zombie keeps its folder under /proc until its parent collects
        // it, so false means that the process was both ended and collected.
        long pid = 0;
        return wxString::FromUTF8(testutil::ReadBytes(PidFile())).Trim().ToLong(&pid) && pid > 0
            && wxDirExists(wxString::Format(wxT("/proc/%ld"), pid));
    }

private:
    wxString PidFile() const { return m_folder.File(wxT("pid")); }

    testutil::TempDir m_folder;
};

} // namespace

// The test holds the checker at a known point: it waits for the first line, looks at the program
// while the process is still running, then lets it finish and looks again.
TEST_F(MainCommands, CheckShowsTheCheckersLinesWhileItRuns)
{
    const wxString book = m_doc->m_fileLocations.GetAbsoluteLocation(m_doc->m_fileLocations.m_destinationFile);
    // The full flag makes missing parent folders too and does not fail when the folder is already
    // there.
    ASSERT_TRUE(wxFileName::Mkdir(wxPathOnly(book), 0777, wxPATH_MKDIR_FULL));
    ASSERT_TRUE(testutil::WriteBytes(book, "not really a book"));
    SlowChecker checker;
    m_app.m_settings.m_epubCheckCommand = checker.Command();
    m_app.m_settings.m_useEpubPreflightCheck = false;
    Command(ID_CLEAR_LOG);
    Panel()->ShowPage(ebFILES_PAGE);
    // Both commands are enabled beforehand, so finding them disabled further down can only come
    // from the running check.
    ASSERT_TRUE(Enabled(ID_COMPILE));
    ASSERT_TRUE(Enabled(ID_CHECK_BOOK));

    Command(ID_CHECK_BOOK);
    EXPECT_EQ(ebLOG_PAGE, Panel()->m_notebook->GetSelection());
    // The checker's first line shows while it still works, and meanwhile
    // neither Compile nor a second Check can start.
    ASSERT_TRUE(testutil::PumpUntil([this] { return LogLines().size() >= 2; }));
    EXPECT_EQ((Lines{"Starting Epub checker...", "checking " + Utf8(book)}), LogLines());
    EXPECT_TRUE(Frame()->IsChecking());
    EXPECT_TRUE(checker.Exists());
    EXPECT_FALSE(Enabled(ID_COMPILE));
    EXPECT_FALSE(Enabled(ID_CHECK_BOOK));
    // The commands are sent although they are disabled, so the handlers themselves must refuse as
    // well. A second check or a compile would add lines, and the log must stay at two.
    Command(ID_CHECK_BOOK);
    Command(ID_COMPILE);
    EXPECT_EQ(2u, LogLines().size());

    ASSERT_TRUE(checker.Finish());
    ASSERT_TRUE(testutil::PumpUntil([this] { return !Frame()->IsChecking(); }));
    EXPECT_EQ((Lines{"Starting Epub checker...", "checking " + Utf8(book), "no errors found", "Finished epub checking."}),
              LogLines());
    EXPECT_TRUE(Enabled(ID_COMPILE));
    EXPECT_TRUE(Enabled(ID_CHECK_BOOK));
}

// The window is closed in the second round because nothing can be opened after that; the first
// round closes only the project and then opens the sample again.
TEST_F(MainCommands, ClosingTheProjectOrTheWindowEndsARunningCheck)
{
    const wxString book = m_doc->m_fileLocations.GetAbsoluteLocation(m_doc->m_fileLocations.m_destinationFile);
    ASSERT_TRUE(wxFileName::Mkdir(wxPathOnly(book), 0777, wxPATH_MKDIR_FULL));
    ASSERT_TRUE(testutil::WriteBytes(book, "not really a book"));
    m_app.m_settings.m_useEpubPreflightCheck = false;

    for (const bool closeWindow : {false, true}) {
        SCOPED_TRACE(closeWindow ? "closing the window" : "closing the project");
        SlowChecker checker;
        m_app.m_settings.m_epubCheckCommand = checker.Command();
        Command(ID_CLEAR_LOG);
        Command(ID_CHECK_BOOK);
        ASSERT_TRUE(testutil::PumpUntil([this] { return LogLines().size() >= 2; }));
        ASSERT_TRUE(checker.Exists());
        // An unmodified project closes without a question, for which no answer is prepared here.
        m_doc->Modify(false);
        if (closeWindow) {
            // The frame is destroyed later, from the event loop, so the test pumps until the main
            // frame is gone.
            Frame()->Close(true);
            ASSERT_TRUE(testutil::PumpUntil([] { return GetMainFrame() == nullptr; }));
        } else {
            Command(wxID_CLOSE);
            EXPECT_EQ(nullptr, Frame()->GetCurrentDocument());
            EXPECT_FALSE(Frame()->IsChecking());
            // There is no "Finished epub checking." line: an abandoned check stops without a
            // report. The log can be read only in this branch, since the other one has destroyed
            // the panel.
            EXPECT_EQ((Lines{"Starting Epub checker...", "checking " + Utf8(book)}), LogLines());
        }
        // After closing the project nothing has been pumped, so the checker must be ended and
        // collected by the time the command returns.
        EXPECT_FALSE(checker.Exists());
        if (!closeWindow) {
            // Closing has ended the old document, so m_doc must be replaced before the next round
            // uses it.
            m_doc = OpenSample();
            ASSERT_NE(nullptr, m_doc);
        }
    }
}

// A book is opened only if the project makes that format and its file is on disk; when both
// qualify or only one does, the rows fix which. With both outputs on and only the .mobi present,
// the .mobi is opened. A .mobi that the project does not make is ignored, and the message appears
// instead.
TEST_F(MainCommands, LaunchBookOpensTheBooksThatExist)
{
    testutil::RecordingProgram opener(wxT("xdg-open"));
    const wxString epub = m_book + wxT("/build/sample.epub");
    const wxString mobi = m_book + wxT("/build/sample.mobi");
    ASSERT_TRUE(wxMkdir(m_book + wxT("/build")));
    const struct {
        bool epubOutput, mobiOutput, epubOnDisk, mobiOnDisk;
        const char* opened;  // nullptr: the message
    } rows[] = {
        {true, false, true, false, "sample.epub"},
        {true, false, false, true, nullptr},
        {false, true, true, true, "sample.mobi"},
        {true, true, false, true, "sample.mobi"},
        {true, true, true, false, "sample.epub"},
        {false, false, true, true, nullptr},
    };
    // Counts only the rows that open a book, four of the six, so it tells WaitForCalls() how many
    // calls to expect in total.
    size_t calls = 0;
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.epubOutput << row.mobiOutput << row.epubOnDisk << row.mobiOnDisk);
        // Both files are removed first, because the previous row may have left one that this row
        // says is absent.
        wxRemoveFile(epub);
        wxRemoveFile(mobi);
        if (row.epubOnDisk)
            testutil::WriteBytes(epub, "e");
        if (row.mobiOnDisk)
            testutil::WriteBytes(mobi, "m");
        m_doc->m_epubOptions.m_generateEpub = row.epubOutput;
        m_doc->m_epubOptions.m_generateMobipocket = row.mobiOutput;
        if (!row.opened) {
            // The answer is queued before the command, because the message box is modal and
            // Command() returns only after it is closed.
            m_answerer.AnswerMessage(wxID_OK);
            Command(ID_LAUNCH_BOOK);
            ASSERT_FALSE(m_answerer.Messages().empty());
            EXPECT_EQ("Please generate the ebook first.", Utf8(m_answerer.Messages().back()));
            continue;
        }
        Command(ID_LAUNCH_BOOK);
        ASSERT_TRUE(opener.WaitForCalls(++calls));
        EXPECT_EQ((Lines{Utf8(m_book) + "/build/" + row.opened}), Strings(opener.Calls().back()));
    }
    // The rows that showed the message must not have started the opener as well.
    EXPECT_EQ(calls, opener.Calls().size());
}

TEST_F(MainCommands, ViewAndEditHandTheChapterToItsProgramAsOneArgument)
{
    testutil::RecordingProgram opener(wxT("xdg-open"));
    testutil::RecordingProgram viewer(wxT("myviewer"));
    // A file without an extension that says so if it is ever run.
    const wxString ran = m_home.File(wxT("ran"));
    // The script leaves a trace file when it is run, so the check on that file after the loop
    // shows whether Edit executed the document instead of opening it.
    WriteScript(m_book + wxT("/notes"), "touch '" + Utf8(ran) + "'\n");
    wxArrayString added;
    for (const wxChar* name : {wxT("a \"b\" $c.html"), wxT("-x.html")}) {
        ASSERT_TRUE(testutil::WriteBytes(m_book + wxT("/") + name, "<html><body><h1>Page</h1></body></html>"));
        added.Add(m_book + wxT("/") + name);
    }
    added.Add(m_book + wxT("/notes"));
    ASSERT_TRUE(Page()->AddFiles(added));

    wxEditorCommands* html = m_app.m_editorCommandManager.GetFileType(wxT("HTML files"));
    ASSERT_NE(nullptr, html);
    // Replaces both lists with a single command, so View and Edit have just this one to use. An
    // empty line selects the system's opener; any other text is stored as a custom command line.
    auto useCommand = [&](const wxString& line) {
        html->m_viewerCommands.Clear();
        html->m_editorCommands.Clear();
        wxEditorCommand command;
        command.m_title = wxT("Mine");
        command.m_command = line;
        command.m_type = line.empty() ? wxEDITOR_COMMAND_SYSTEM_OPEN : 2;
        html->m_viewerCommands.Add(command);
        html->m_editorCommands.Add(command);
    };
    // The opener gets a page as "file:" plus the path with blanks, quotes and "$" unescaped, while
    // a custom program gets the bare path.
    auto url = [&](const char* name) { return "file:" + Utf8(m_book) + "/" + name; };
    const struct {
        int line;
        int button;
        const char* command;  // empty: the system's opener
        bool custom;
        Lines arguments;
    } rows[] = {
        {4, ID_FILES_VIEW, "", false, {url("a \"b\" $c.html")}},
        {5, ID_FILES_EDIT, "", false, {url("-x.html")}},
        {4, ID_FILES_VIEW, "myviewer --new-window", true, {"--new-window", Utf8(m_book) + "/a \"b\" $c.html"}},
        {5, ID_FILES_EDIT, "'myviewer'", true, {Utf8(m_book) + "/-x.html"}},
        // Not a page: the desktop opens it as a document, never runs it.
        {6, ID_FILES_EDIT, "", false, {Utf8(m_book) + "/notes"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.line << " " << row.command);
        useCommand(wxString::FromUTF8(row.command));
        testutil::Choose(Page()->m_fileList, row.line);
        const testutil::RecordingProgram& program = row.custom ? viewer : opener;
        // The two recorders keep their calls across the rows, so the wait is for one more than
        // there were before the click.
        const size_t before = program.Calls().size();
        testutil::Click(Panel(), row.button);
        ASSERT_TRUE(program.WaitForCalls(before + 1));
        EXPECT_EQ(row.arguments, Strings(program.Calls().back()));
    }
    EXPECT_FALSE(wxFileExists(ran));

    // A custom command with no command line runs nothing and says so.
    html->m_viewerCommands[0].m_type = 2;
    html->m_viewerCommands[0].m_command = wxT("  ");
    testutil::Choose(Page()->m_fileList, 4);
    m_answerer.AnswerMessage(wxID_OK);
    testutil::Click(Panel(), ID_FILES_VIEW);
    ASSERT_EQ(1u, m_answerer.Messages().size());
    EXPECT_EQ("The command \"Mine\" has no command line, so nothing was run.", Utf8(m_answerer.Messages()[0]));
    // Five rows, five started programs: three by the opener and two by the viewer. The blank
    // command added none.
    EXPECT_EQ(std::size(rows), opener.Calls().size() + viewer.Calls().size());
}

TEST_F(MainCommands, ShowProjectFolderHandsAnExistingFolderToTheDesktop)
{
    testutil::RecordingProgram opener(wxT("xdg-open"));
    Command(ID_SHOW_PROJECT_FOLDER);
    ASSERT_TRUE(opener.WaitForCalls(1));
    EXPECT_EQ((Lines{Utf8(m_book)}), Strings(opener.Calls()[0]));
    // Kept so that the valid folder can be put back after the missing and the empty one have been
    // tried.
    const wxString folder = m_doc->m_fileLocations.m_projectFolder;
    m_doc->m_fileLocations.m_projectFolder = m_book + wxT("/gone");
    Command(ID_SHOW_PROJECT_FOLDER);
    m_doc->m_fileLocations.m_projectFolder.clear();
    Command(ID_SHOW_PROJECT_FOLDER);
    // Neither started the opener: the next call it records is the one made
    // after them for the existing folder.
    m_doc->m_fileLocations.m_projectFolder = folder;
    Command(ID_SHOW_PROJECT_FOLDER);
    ASSERT_TRUE(opener.WaitForCalls(2));
    const std::vector<wxArrayString> calls = opener.Calls();
    ASSERT_EQ(2u, calls.size());
    EXPECT_EQ((Lines{Utf8(m_book)}), Strings(calls[1]));
}

// When no program can show a folder, the command says which folder could
// not be opened and why, once the opener has ended.
TEST_F(MainCommands, ShowProjectFolderSaysWhenNoProgramCanOpenIt)
{
    testutil::RecordingProgram opener(wxT("xdg-open"), 3);
    m_answerer.AnswerMessage(wxID_OK);
    Command(ID_SHOW_PROJECT_FOLDER);
    // The reason is known only once the opener has ended, so the message comes some time after the
    // command returned.
    ASSERT_TRUE(testutil::PumpUntil([this] { return !m_answerer.Messages().empty(); }));
    EXPECT_EQ("Sorry, the folder " + Utf8(m_book)
                  + " could not be opened:\nno program on this system can open it (xdg-open ended with status 3).",
              Utf8(m_answerer.Messages()[0]));
}

TEST_F(MainCommands, AboutShowsThePageWithItsPlaceholdersFilledIn)
{
    m_answerer.Then([](wxDialog* dialog) {
        auto* about = wxDynamicCast(dialog, wxHtmlAboutDialog);
        EXPECT_TRUE(about) << dialog->GetClassInfo()->GetClassName();
        if (about) {
            EXPECT_EQ("About Pimbrel", Utf8(about->GetTitle()));
            const std::string page = Utf8(about->GetHtmlWindow()->ToText());
            EXPECT_NE(std::string::npos, page.find("Version 1.05 (Unicode), built ")) << page;
            // Any "$" left in the page would be a placeholder that was not replaced.
            EXPECT_EQ(std::string::npos, page.find('$')) << page;
        }
        return static_cast<int>(wxID_CANCEL);
    });
    Command(wxID_ABOUT);
    EXPECT_TRUE(m_answerer.AllAnswered());

    const struct {
        const char* page;
        const char* shown;
    } rows[] = {
        {"<p>No placeholders.</p>", "<p>No placeholders.</p>"},
        {"$VERSION$ and $VERSION$", "1.05 (Unicode) and 1.05 (Unicode)"},
        {"built $DATE$, (c) $COPYRIGHTYEAR$", "built Feb 13 2009, (c) 2009"},
        {"<img src=\"pimbrel.bin#zip:Resources/logo.png\">",
         "<img src=\"file:///opt/pimbrel/pimbrel.bin#zip:Resources/logo.png\">"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(row.shown, Utf8(ebMainFrame::PrepareAboutPage(row.page, wxT("Feb 13 2009"),
                                                                wxT("file:///opt/pimbrel/pimbrel.bin"))));
}

TEST_F(MainCommands, CharacterCodeIsOfferedInHex)
{
    // Two prompts follow each other: the first takes the text, the second offers its code. Both
    // handlers are queued before the command because the prompts are modal.
    m_answerer.Then([](wxDialog* dialog) {
        auto* entry = wxDynamicCast(dialog, wxTextEntryDialog);
        EXPECT_TRUE(entry);
        // Without this return a wrong dialog would be used through a null pointer. The casts give
        // both returns the type int, which a lambda without a declared return type needs.
        if (!entry)
            return static_cast<int>(wxID_CANCEL);
        entry->SetValue(wxT("\u00e9t\u00e9"));
        return static_cast<int>(wxID_OK);
    });
    wxString offered;
    m_answerer.Then([&offered](wxDialog* dialog) {
        auto* entry = wxDynamicCast(dialog, wxTextEntryDialog);
        EXPECT_TRUE(entry);
        if (entry)
            offered = entry->GetValue();
        return static_cast<int>(wxID_OK);
    });
    Command(ID_SHOW_SYMBOL);
    // Only the first character counts: "été" begins with U+00E9, which gives "0xE9". If no second
    // prompt appeared, the string would still be empty and the check would fail.
    EXPECT_EQ("0xE9", Utf8(offered));
}

// A symbol pasted past what the prompt's field holds is refused whole, and
// the empty answer asks nothing more.
TEST_F(MainCommands, ASymbolPastedPastTheFieldIsRefusedWhole)
{
    testutil::AnswerPromptAsPasted(m_answerer, wxString(wxT('\u00e9'), 70000));
    m_answerer.AnswerMessage(wxID_OK);
    Command(ID_SHOW_SYMBOL);
    // A field that took the paste cut brings another prompt instead, and
    // the test fails there.
    testutil::PumpUntil([this] { return !m_answerer.Messages().empty() || HasFailure(); });
    ASSERT_EQ(1u, m_answerer.Messages().size());
    EXPECT_NE(std::string::npos, Utf8(m_answerer.Messages()[0]).find("None of them was put in"));
    EXPECT_TRUE(m_answerer.AllAnswered());
}

TEST_F(MainCommands, ProjectCommandsOfTheFileMenu)
{
    const wxString project = m_book + wxT("/sample.ebkproj");
    // The file's bytes before any command, compared again after the project is closed with No.
    const std::string saved = testutil::ReadBytes(project);

    // Choosers cancelled: Open and Save As change nothing.
    m_answerer.CancelChooser();
    Command(wxID_OPEN);
    m_answerer.CancelChooser();
    Command(wxID_SAVEAS);
    // The same pointer means that the project was not closed and opened again behind the cancelled
    // chooser.
    EXPECT_EQ(m_doc, Frame()->GetCurrentDocument());
    EXPECT_EQ(Utf8(project), Utf8(m_doc->GetFilename()));

    // New and Close ask about a modified project first; Cancel keeps it.
    m_doc->Modify(true);
    m_answerer.AnswerMessage(wxID_CANCEL);
    Command(wxID_NEW);
    m_answerer.AnswerMessage(wxID_CANCEL);
    Command(wxID_CLOSE);
    EXPECT_EQ(m_doc, Frame()->GetCurrentDocument());
    ASSERT_EQ(2u, m_answerer.Messages().size());
    EXPECT_NE(std::string::npos, Utf8(m_answerer.Messages()[0]).find("sample")) << Utf8(m_answerer.Messages()[0]);

    // No closes it unsaved.
    m_answerer.AnswerMessage(wxID_NO);
    // From here on m_doc refers to a closed document, so the rest of the test asks the frame for
    // the current one.
    Command(wxID_CLOSE);
    EXPECT_EQ(nullptr, Frame()->GetCurrentDocument());
    EXPECT_EQ(saved, testutil::ReadBytes(project));
    EXPECT_EQ(0u, Page()->m_fileList->GetCount());

    // The recent-file entry opens it again.
    wxFileHistory* history = m_app.m_docManager->GetFileHistory();
    ASSERT_GT(history->GetCount(), 0u);
    // Entry 0 is the most recent file, and wxID_FILE1 is the menu command that belongs to it.
    EXPECT_EQ(Utf8(project), Utf8(history->GetHistoryFile(0)));
    Command(wxID_FILE1);
    ASSERT_NE(nullptr, Frame()->GetCurrentDocument());
    EXPECT_EQ(4u, Page()->m_fileList->GetCount());

    // Exit closes the window.
    Command(wxID_EXIT);
    EXPECT_TRUE(testutil::PumpUntil([] { return GetMainFrame() == nullptr; }));
}

// ---------------------------------------------------------------------------
// The close sequence

class Closing : public apptest::AppRun {
protected:
    // The setting is made in the constructor because each test calls Start() itself, and the
    // welcome dialog has to be ruled out before that.
    Closing() { SkipWelcomeDialog(); }
};

// The start-up file is touched only when the requested mode differs from the running one:
// switching on writes it, switching off removes it if it is there. If writing fails, the close is
// refused and the window stays.
TEST_F(Closing, PortableModeSwitchWritesOrRemovesTheStartupFile)
{
    const struct {
        const char* name;
        bool requested, running;
        bool folderExists, fileExists;
        const char* message;  // the start of the last message shown, or nullptr
        bool closes;
        bool fileAfter;
    } rows[] = {
        {"switched on", true, false, true, false, "Wrote startup file", true, true},
        {"switched off", false, true, true, true, "Removed startup file", true, false},
        {"switched off without a file", false, true, true, false, nullptr, true, false},
        {"unchanged", true, true, true, true, nullptr, true, true},
        {"cannot be written", true, false, false, false, "Could not write startup file", false, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(Start({}));
        testutil::TempDir scratch;
        // In the last row the folder does not exist, which makes writing the file fail.
        const wxString appDir = row.folderExists ? scratch.Path() : scratch.File(wxT("missing"));
        const wxString startup = appDir + wxT("/startup.cnf");
        if (row.fileExists) {
            ASSERT_TRUE(testutil::WriteBytes(startup, "[Settings]\n"));
        }
        // These values are set after Start(), so that they are what the close sequence finds.
        m_app.m_appDir = appDir;
        m_app.m_portableModeRequested = row.requested;
        m_app.m_portability.m_runningFromExternalDrive = row.running;
        // Read before closing, since afterwards there may be no frame to ask.
        const wxRect placed = GetMainFrame()->GetRect();

        if (row.message)
            m_answerer.AnswerMessage(wxID_OK);
        // Close() without force lets the window refuse, which the last row depends on.
        GetMainFrame()->Close();
        if (row.closes)
            testutil::PumpUntil([] { return GetMainFrame() == nullptr; });
        else
            testutil::Pump();
        EXPECT_EQ(row.closes, GetMainFrame() == nullptr);
        EXPECT_EQ(row.fileAfter, wxFileExists(startup));
        if (row.message) {
            ASSERT_FALSE(m_answerer.Messages().empty());
            // A position of 0 means that the message begins with the expected words; what follows
            // them is not compared.
            EXPECT_EQ(0u, Utf8(m_answerer.Messages().back()).find(row.message)) << Utf8(m_answerer.Messages().back());
        }
        // Only a file written by this close is examined. In the "unchanged" row the file is the
        // one the test put there, which has no such entry.
        if (row.fileAfter && !row.fileExists) {
            const std::string written = testutil::ReadBytes(startup);
            // The placeholder is stored as text, not replaced by the folder of the moment.
            EXPECT_NE(std::string::npos, written.find("%APPDIR%/settings.cnf")) << written;
        }
        if (row.closes) {
            // A normal window keeps its state and place for the next start.
            EXPECT_EQ(1, m_app.m_settings.m_frameStatus);
            EXPECT_EQ(placed.width, m_app.m_settings.m_windowWidth);
            EXPECT_EQ(placed.height, m_app.m_settings.m_windowHeight);
        } else {
            // Nothing changed: the window goes the next time.
            m_app.m_portableModeRequested = false;
            Quit();
        }
        m_app.ShutDown();
        // The row overwrote the running mode by hand, so this is initialised again before the next
        // row starts the program.
        m_app.m_portability.Init();
    }
}

// The window is closed three times: the first is cancelled at the project question, the second at
// the save problem, and the third goes through. After each refusal the frame, the document and the
// text must be the same as before.
TEST_F(Closing, CancelKeepsTheWindowWithTheProjectAndItsUnsavedText)
{
    UseBuiltAppFolder();
    const wxString book = m_home.File(wxT("book"));
    ASSERT_TRUE(shelltest::CopySample(book));
    ASSERT_TRUE(Start({book + wxT("/sample.ebkproj")}));
    ebMainFrame* frame = GetMainFrame();
    ebDocument* doc = frame->GetCurrentDocument();
    ASSERT_NE(nullptr, doc);

    // Cancel in the question about the modified project.
    doc->Modify(true);
    m_answerer.AnswerMessage(wxID_CANCEL);
    frame->Close();
    testutil::Pump();
    ASSERT_EQ(frame, GetMainFrame());
    EXPECT_EQ(doc, frame->GetCurrentDocument());
    // With the flag cleared the next close does not ask about the project, so the only obstacle
    // left is the editor's text.
    doc->Modify(false);

    // Editor text that cannot be saved, kept by the user: the window stays.
    ebMainPanel* panel = frame->m_mainPanel;
    testutil::Choose(panel->m_filesPage->m_fileList, 0);
    const wxString chapter = book + wxT("/chapter1.html");
    // A size limit of 0 makes writing any content fail. It is held by a pointer so that it can be
    // lifted in the middle of the test rather than at its end.
    auto full = std::make_unique<filefaults::FileSizeLimit>(0);
    panel->m_filesPage->m_chapterEditor->m_editorCtrl->AppendText(wxT("<!-- kept -->"));
    // The flag is set explicitly, because text appended by the program need not count as a user's
    // change.
    panel->m_filesPage->m_chapterEditor->m_editorCtrl->MarkDirty();
    m_answerer.Then([](wxDialog* dialog) {
        EXPECT_TRUE(wxDynamicCast(dialog, wxFileSaveProblemDialog));
        // The choice lies in the radio button, not in the button that ends the dialog: OK confirms
        // whatever is selected, here keeping the window open.
        if (auto* cancel = wxDynamicCast(dialog->FindWindow(ID_SAVEPROBLEM_CANCEL), wxRadioButton))
            cancel->SetValue(true);
        return static_cast<int>(wxID_OK);
    });
    frame->Close();
    testutil::Pump();
    ASSERT_EQ(frame, GetMainFrame());
    EXPECT_EQ(doc, frame->GetCurrentDocument());
    // The text must still count as unsaved after the failure; otherwise the last close would drop
    // it without writing.
    EXPECT_TRUE(panel->m_filesPage->m_chapterEditor->m_editorCtrl->IsModified());
    EXPECT_NE(wxNOT_FOUND, panel->m_filesPage->m_chapterEditor->m_editorCtrl->GetValue().Find(wxT("<!-- kept -->")));

    // Once it can be saved, closing saves it.
    full.reset();
    Quit();
    // Read from the disk, which shows that the third close saved the chapter without being asked
    // to.
    EXPECT_NE(std::string::npos, testutil::ReadBytes(chapter).find("<!-- kept -->"));
}
