// Viewer and editor commands: the model, look-up, "commands.dat" and launching.
#include "foundation/attributestream.h"
#include "foundation/wxeditorcommandmanager.h"
#include "filefaults.h"
#include "recordbytes.h"
#include "testutil.h"

#include <gtest/gtest.h>
#include <wx/filefn.h>
#include <wx/mstream.h>
#include <wx/utils.h>
#include <wx/wfstream.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// An independent encoder of the record format.
using Records = recordbytes::AttributeRecords;

// Runs the stream form of Save into memory, with texts written as UTF-8, so tests can compare
// exact bytes without a file. A failed Save is recorded but does not stop the helper, which still
// returns whatever was written.
std::string SaveToBytes(wxEditorCommandManager& manager)
{
    wxMemoryOutputStream out;
    wxDataOutputStream data(out, wxConvUTF8);
    EXPECT_TRUE(manager.Save(out, data));
    std::string bytes(out.GetLength(), '\0');
    out.CopyTo(&bytes[0], bytes.size());
    return bytes;
}

// The counterpart of SaveToBytes. It expects Load to return true for the data it is given, and the
// damage tests below rely on that: data cut short, even to nothing, still counts as a successful
// load, and only the number of file types tells how much was read.
void LoadFromBytes(wxEditorCommandManager& manager, const std::string& bytes)
{
    // The memory stream reads straight from the string's buffer rather than from a copy, so
    // `bytes` has to stay alive and unchanged until Load returns.
    wxMemoryInputStream in(bytes.data(), bytes.size());
    wxDataInputStreamEx data(in, wxConvUTF8);
    EXPECT_TRUE(manager.Load(in, data));
}

// Sets the four fields the tests care about and leaves the rest as the constructor made them. In
// the launch tests below, type 2 runs the command line, type 1 leads to the internal-command
// report, and the unlisted 7 runs like 2.
wxEditorCommand MakeCommand(const wxString& title, const wxString& line, bool enabled, int type)
{
    wxEditorCommand command;
    command.m_title = title;
    command.m_command = line;
    command.m_enabled = enabled;
    command.m_type = type;
    return command;
}

// Turns the wx array into a standard vector, so that one EXPECT_EQ compares length, order and
// contents together.
std::vector<wxString> ToVector(const wxArrayString& array)
{
    return std::vector<wxString>(array.begin(), array.end());
}

// A manager whose pop-up menu and internal-command message are recorded.
class RecordingManager : public wxEditorCommandManager {
public:
    // Gives the menu a fixed id range, so the tests can name exact ids: the first label is 2100,
    // the second 2101. A plain manager has -1 as its first id until someone sets it.
    RecordingManager()
    {
        m_firstMenuId = 2100;
        m_lastMenuId = 2150;
    }
    // Id and label of each entry in the menu shown last. It stays empty as long as no menu was
    // asked for, which is how a test tells a direct launch from a choice.
    std::vector<std::pair<int, wxString>> m_shown;
    int m_internalReports = 0;

protected:
    // Records the labels instead of opening a window, and returns with nothing chosen. A test
    // plays the user's choice afterwards by calling RunCandidate with one of the recorded ids, so
    // the numbering here, first id plus index, must match the one RunCandidate resolves.
    void ShowPopupMenu(wxWindow*, const wxArrayString& labels) override
    {
        m_shown.clear();
        for (size_t i = 0; i < labels.GetCount(); ++i)
            m_shown.emplace_back(m_firstMenuId + static_cast<int>(i), labels[i]);
    }
    void ReportInternalCommand() override { ++m_internalReports; }
    void ReportEmptyCommand(const wxEditorCommand& command) override { m_emptyReports += command.m_title.utf8_str(); }

public:
    // Titles are appended without a separator, so a comparison with "Mine" also fails when the
    // same command is reported twice and the text becomes "MineMine".
    std::string m_emptyReports;
};

// A script that appends each of its arguments, one per line, to a log file.
class ArgumentRecorder {
public:
    // Writes the script with the log's path fixed inside it. Quoting "$@" keeps each argument
    // whole, spaces included, and printf with %s prints it without interpreting its characters.
    // The log is opened for appending, so it gathers the arguments of all launches made with one
    // recorder.
    ArgumentRecorder()
    {
        m_script = m_dir.File(wxT("record-args"));
        testutil::WriteBytes(m_script, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> \""
                                           + std::string(Log().utf8_str()) + "\"; done\n");
        // The command lines name the script itself as the program, so it must be executable or no
        // launch would start.
        chmod(m_script.utf8_str(), 0755);
    }
    wxString Script() const { return m_script; }
    wxString Log() const { return m_dir.File(wxT("args.log")); }
    // The programs run on their own: wait (within the time limit of a wait)
    // for the lines.
    std::string WaitForLog(size_t lines)
    {
        // Polls every 10 ms until the log holds at least `lines` line ends. The number is a total
        // since the recorder was made, not per launch: a test that waited for 3 lines and then
        // starts a program with one argument waits for 4.
        for (int waited = 0; waited < testutil::kWaitLimitMs; waited += 10) {
            const std::string text = testutil::ReadBytes(Log());
            if (static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) >= lines)
                break;
            wxMilliSleep(10);
        }
        // Also reached when the time runs out. The caller then gets the incomplete text, and its
        // comparison shows what is missing.
        return testutil::ReadBytes(Log());
    }

private:
    testutil::TempDir m_dir;
    wxString m_script;
};

} // namespace

TEST(EditorCommandFile, EmptyManagerBytes)
{
    wxEditorCommandManager manager;
    EXPECT_EQ(Records().Long("file-type-count", 0).End().bytes, SaveToBytes(manager));
    // Put in first to show that loading replaces the contents: a file with a count of zero must
    // leave the list empty, not keep this entry.
    manager.AddFileType(wxEditorCommands(wxT("x"), wxT(""), wxT("x"), 0));
    LoadFromBytes(manager, Records().Long("file-type-count", 0).End().bytes);
    EXPECT_EQ(0u, manager.m_fileTypes.GetCount());
}

TEST(EditorCommandFile, FileTypeBytesAndRoundTrip)
{
    wxEditorCommandManager manager;
    wxEditorCommands type(wxT("Bücher"), wxT("E-books"), wxT("epub;mobi"), wxEDITOR_MEDIA_EBOOK);
    type.m_defaultViewingExtension = wxT("epub");
    type.m_defaultEditingExtension = wxT("txt");
    type.m_defaultViewerName = wxT("Läser");
    type.m_viewerCommands.Add(MakeCommand(wxT("Läser"), wxT("/opt/Fünf Bücher/reader --x"), true, 2));
    type.m_viewerCommands.Add(MakeCommand(wxT("Off"), wxT(""), false, 0));
    manager.AddFileType(type);
    // A file type with nothing filled in shows that empty texts and zero counts still get their
    // records, and that both default command names start out as "Default".
    manager.AddFileType(wxEditorCommands(wxT("Empty"), wxT(""), wxT(""), 0));

    // The order of the records is part of what is checked. Each command, each file type and the
    // file as a whole closes with its own end record, and a count comes directly before the
    // commands it counts. The literal is split before "cher" because c is a hexadecimal digit and
    // would otherwise be taken into the \xBC escape.
    Records expected;
    expected.Long("file-type-count", 2)
        .Text("file-type-name", "B\xC3\xBC" "cher")
        .Text("file-type-description", "E-books")
        .Text("file-type-extensions", "epub;mobi")
        .Text("file-type-default-viewer-name", "L\xC3\xA4ser")
        .Text("file-type-default-editor-name", "Default")
        .Text("file-type-extension-for-default-viewing", "epub")
        .Text("file-type-extension-for-default-editing", "txt")
        .Long("file-type-media-type", 1)
        .Long("file-type-viewers-count", 2)
        .Text("command-title", "L\xC3\xA4ser")
        .Text("command-command", "/opt/F\xC3\xBCnf B\xC3\xBC" "cher/reader --x")
        .Bool("command-enabled", true)
        .Long("command-type", 2)
        .End()
        .Text("command-title", "Off")
        .Text("command-command", "")
        .Bool("command-enabled", false)
        .Long("command-type", 0)
        .End()
        .Long("file-type-editors-count", 0)
        .End()
        .Text("file-type-name", "Empty")
        .Text("file-type-description", "")
        .Text("file-type-extensions", "")
        .Text("file-type-default-viewer-name", "Default")
        .Text("file-type-default-editor-name", "Default")
        .Text("file-type-extension-for-default-viewing", "")
        .Text("file-type-extension-for-default-editing", "")
        .Long("file-type-media-type", 0)
        .Long("file-type-viewers-count", 0)
        .Long("file-type-editors-count", 0)
        .End()
        .End();
    const std::string bytes = SaveToBytes(manager);
    EXPECT_EQ(expected.bytes, bytes);

    // Several save and load cycles through real files change nothing.
    testutil::TempDir dir;
    const wxString path = dir.File(wxT("commands.dat"));
    std::string previous = bytes;
    // Each cycle saves the manager, loads the file into a fresh one and copies that back, so the
    // next cycle saves what was read, not the original. After the loop `manager` holds loaded
    // data, which the checks below depend on.
    for (int cycle = 0; cycle < 3; ++cycle) {
        ASSERT_TRUE(manager.Save(path));
        EXPECT_EQ(previous, testutil::ReadBytes(path));
        wxEditorCommandManager loaded;
        ASSERT_TRUE(loaded.Load(path));
        previous = SaveToBytes(loaded);
        EXPECT_EQ(bytes, previous);
        manager.Copy(loaded);
    }
    ASSERT_EQ(2u, manager.m_fileTypes.GetCount());
    const wxEditorCommands& back = manager.m_fileTypes[0];
    EXPECT_EQ(wxT("Bücher"), back.m_name);
    EXPECT_EQ(wxEDITOR_MEDIA_EBOOK, back.m_mediaType);
    ASSERT_EQ(2u, back.m_viewerCommands.GetCount());
    EXPECT_EQ(wxT("/opt/Fünf Bücher/reader --x"), back.m_viewerCommands[0].m_command);
    EXPECT_FALSE(back.m_viewerCommands[1].m_enabled);
    // Loading never adds the standard commands to empty lists.
    EXPECT_EQ(0u, manager.m_fileTypes[1].m_viewerCommands.GetCount());
    EXPECT_EQ(0u, manager.m_fileTypes[1].m_editorCommands.GetCount());
    // The folder must hold the saved file alone, so repeated saves may not leave a working or
    // backup file beside it.
    EXPECT_EQ(std::vector<std::string>{"commands.dat"}, testutil::FolderEntries(dir.Path()));
}

TEST(EditorCommandFile, RecordsTakeEffectInTheOrderRead)
{
    struct Row {
        const char* name;
        Records commandRecords; // without the end record
        wxString title;
        int type;
        bool enabled;
    };
    // A title of "<default>" turns into "Default" and sets the type to 0, just as a true
    // is-default does. Whichever record comes last wins: "<default>" followed by type 2 ends as 2,
    // while type 2 followed by "<default>" ends as 0. Rows without an enabled record show that a
    // command starts out enabled. The last row has values converted: the number 12 becomes the
    // title "12", the text "1" becomes type 1, and the number 0 becomes false.
    const Row rows[] = {
        {"<default> then type", Records().Text("command-title", "<default>").Long("command-type", 2),
         wxT("Default"), 2, true},
        {"type then <default>", Records().Long("command-type", 2).Text("command-title", "<default>"),
         wxT("Default"), 0, true},
        {"is-default true", Records().Text("command-title", "V").Bool("command-is-default", true),
         wxT("V"), 0, true},
        {"is-default false", Records().Text("command-title", "V").Bool("command-is-default", false),
         wxT("V"), 2, true},
        {"unknown names skipped, repeats override",
         Records().Text("command-colour", "red").Text("command-title", "A").Long("command-extra", 5)
             .Text("command-title", "B").Bool("command-enabled", false).Long("command-type", 7),
         wxT("B"), 7, false},
        {"values stored with another type",
         Records().Long("command-title", 12).Text("command-type", "1").Long("command-enabled", 0),
         wxT("12"), 1, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Records file;
        // The unknown record here checks that the file type level skips names it does not know, as
        // the command level does in the rows.
        file.Long("file-type-count", 1).Text("file-type-name", "T").Text("file-type-unknown", "?")
            .Long("file-type-viewers-count", 1);
        // The row's records are spliced in as raw bytes, without an end of their own. The three
        // ends that follow close the command, the file type and the file, in that order.
        file.bytes += row.commandRecords.bytes;
        file.End().End().End();
        wxEditorCommandManager manager;
        LoadFromBytes(manager, file.bytes);
        ASSERT_EQ(1u, manager.m_fileTypes.GetCount());
        ASSERT_EQ(1u, manager.m_fileTypes[0].m_viewerCommands.GetCount());
        const wxEditorCommand& command = manager.m_fileTypes[0].m_viewerCommands[0];
        EXPECT_EQ(row.title, command.m_title);
        EXPECT_EQ(row.type, command.m_type);
        EXPECT_EQ(row.enabled, command.m_enabled);
    }
}

TEST(EditorCommandFile, CountsReadOnlyWhatIsThere)
{
    // A zero or negative count reads nothing nested; the next record is the
    // file type's own.
    for (int count : {0, -3}) {
        Records file;
        file.Long("file-type-count", 1).Long("file-type-viewers-count", count)
            .Text("file-type-name", "After").End().End();
        wxEditorCommandManager manager;
        LoadFromBytes(manager, file.bytes);
        ASSERT_EQ(1u, manager.m_fileTypes.GetCount()) << count;
        EXPECT_EQ(wxT("After"), manager.m_fileTypes[0].m_name);
        EXPECT_EQ(0u, manager.m_fileTypes[0].m_viewerCommands.GetCount());
    }
    // Huge counts end with the data: the complete file types are kept.
    Records file;
    // The data stops inside the second file type. Its one command is complete, but the file type
    // never reaches its own end record, so it is dropped together with that command and only
    // "Whole" remains. Reading must stop with the data and not go by the count.
    file.Long("file-type-count", 0x7fffffff).Text("file-type-name", "Whole").End()
        .Text("file-type-name", "Partial").Long("file-type-viewers-count", 0x7fffffff)
        .Text("command-title", "Whole command").End();
    wxEditorCommandManager manager;
    LoadFromBytes(manager, file.bytes);
    ASSERT_EQ(1u, manager.m_fileTypes.GetCount());
    EXPECT_EQ(wxT("Whole"), manager.m_fileTypes[0].m_name);
}

TEST(EditorCommandFile, DamagedDataKeepsWhatWasReadCompletely)
{
    wxEditorCommandManager source;
    for (const wxChar* name : {wxT("One"), wxT("Two")}) {
        wxEditorCommands type(name, wxT("d"), wxT("x"), 0);
        // Fills in the standard commands, two of them viewers, so the cuts below also fall inside
        // nested command records.
        type.InitializeDefaults(wxT("x"), wxT("y"));
        source.AddFileType(type);
    }
    const std::string bytes = SaveToBytes(source);
    // Where the first file type's end record finishes.
    size_t firstEnd = 0;
    {
        wxEditorCommandManager one;
        one.AddFileType(source.m_fileTypes[0]);
        // A manager with only the first file type saves a count, that type and the closing end
        // record. Taking off the closing end leaves the offset at which the type finishes. This
        // holds for the two-type file as well because the count record is as long for 1 as for 2.
        firstEnd = SaveToBytes(one).size() - Records().End().bytes.size();
    }
    // Cut at every length: never a crash, and the file types read whole stay.
    for (size_t cut = 0; cut < bytes.size(); ++cut) {
        wxEditorCommandManager manager;
        LoadFromBytes(manager, bytes.substr(0, cut));
        // Losing part or all of the file's closing end record costs nothing, so both types are
        // expected from there on. Between firstEnd and that point the second type is incomplete
        // and only the first counts. Before firstEnd there is none, and a cut at 0 loads no data
        // at all.
        const size_t expected = cut >= bytes.size() - Records().End().bytes.size() ? 2
                                : cut >= firstEnd                                   ? 1
                                                                                    : 0;
        ASSERT_EQ(expected, manager.m_fileTypes.GetCount()) << "cut at " << cut;
        if (expected > 0) {
            EXPECT_EQ(2u, manager.m_fileTypes[0].m_viewerCommands.GetCount());
        }
    }
    // An unknown type code ends the reading where it stands.
    Records broken;
    // Built by hand: after one good file type comes a record name followed by the type code 9 and
    // no value. The well-formed "Lost" records after it show that the reader does not try to find
    // its place again, and the file type begun at the broken record is not kept either.
    broken.Long("file-type-count", 3).Text("file-type-name", "Good").End();
    broken.Str("file-type-name");
    broken.U32(9);
    broken.bytes += Records().Text("file-type-name", "Lost").End().End().bytes;
    wxEditorCommandManager manager;
    LoadFromBytes(manager, broken.bytes);
    ASSERT_EQ(1u, manager.m_fileTypes.GetCount());
    EXPECT_EQ(wxT("Good"), manager.m_fileTypes[0].m_name);
}

TEST(EditorCommandFile, PathsSaveSafelyAndLoadFailsCleanly)
{
    testutil::TempDir dir;
    wxEditorCommandManager manager;
    manager.AddFileType(wxEditorCommands(wxT("Kept"), wxT(""), wxT("k"), 0));
    // A load that cannot open its file returns false and leaves the manager's contents as they
    // were.
    EXPECT_FALSE(manager.Load(dir.File(wxT("missing.dat"))));
    ASSERT_EQ(1u, manager.m_fileTypes.GetCount());

    // A failed save leaves the good file in place.
    const wxString path = dir.File(wxT("commands.dat"));
    ASSERT_TRUE(manager.Save(path));
    const std::string good = testutil::ReadBytes(path);
    EXPECT_FALSE(manager.Save(dir.File(wxT("no-folder/commands.dat"))));
    // Makes the next save differ from the good file and need more room, so that a partial or
    // completed overwrite would show in the byte comparison.
    manager.AddFileType(wxEditorCommands(wxT("New"), wxT(""), wxT("n"), 0));
    {
        // The limit is half the size of the good file, so the larger save is sure to hit it. It
        // applies only within this block and is gone before the file is read back.
        filefaults::FileSizeLimit full(good.size() / 2);   // the disk fills up part way
        EXPECT_FALSE(manager.Save(path));
    }
    EXPECT_EQ(good, testutil::ReadBytes(path));
    EXPECT_EQ(std::vector<std::string>{"commands.dat"}, testutil::FolderEntries(dir.Path()));
}

TEST(EditorCommandModel, FileTypeLookUp)
{
    wxEditorCommandManager manager;
    manager.AddFileType(wxEditorCommands(wxT("HTML files"), wxT(""), wxT("html;htm;xhtml"), 5));
    manager.AddFileType(wxEditorCommands(wxT("Pictures"), wxT(""), wxT("JPG;png"), 4));
    manager.AddFileType(wxEditorCommands(wxT("Web pages"), wxT(""), wxT("htm"), 5));
    struct Row {
        const wxChar* key;
        int mode;
        const wxChar* found; // nullptr = none
    };
    // Modes 0 and 1 compare the whole name and ignore case, so "Pic" finds nothing. Mode 2 looks
    // for the key inside the extension list: "ht" matches part of "html", and an empty key matches
    // the first type. There the key's case is ignored but the list's is not, so neither "jpg" nor
    // "JPG" finds the type listing "JPG;png". With several matches the type added first wins, as
    // with "HTM", which "Web pages" lists too.
    const Row rows[] = {
        {wxT("html FILES"), 1, wxT("HTML files")},
        {wxT("pictures"), 0, wxT("Pictures")},
        {wxT("Pic"), 1, nullptr},
        {wxT("HTM"), 2, wxT("HTML files")},
        {wxT("ht"), 2, wxT("HTML files")},
        {wxT("xhtml"), 2, wxT("HTML files")},
        {wxT(""), 2, wxT("HTML files")},
        {wxT("png"), 2, wxT("Pictures")},
        {wxT("jpg"), 2, nullptr},
        {wxT("JPG"), 2, nullptr},
        {wxT("gif"), 2, nullptr},
    };
    for (const Row& row : rows) {
        wxEditorCommands* type = manager.GetFileType(row.key, row.mode);
        if (!row.found) {
            EXPECT_EQ(nullptr, type) << row.key;
        } else {
            ASSERT_NE(nullptr, type) << row.key;
            EXPECT_EQ(wxString(row.found), type->m_name) << row.key;
        }
    }
}

TEST(EditorCommandModel, DefaultsCopiesAndRemoval)
{
    wxEditorCommands type(wxT("Text files"), wxT("d"), wxT("txt"), 5);
    // The second argument adds the command three times. None of the copies may survive
    // InitializeDefaults, which replaces the list instead of adding to it.
    type.m_viewerCommands.Add(MakeCommand(wxT("Old"), wxT("x"), true, 2), 3);
    type.InitializeDefaults(wxT("txt"), wxT("txt"));
    // A second call must not double the standard commands, and its first argument replaces the
    // viewing extension, which is checked as "html" below.
    type.InitializeDefaults(wxT("html"), wxT("txt"));
    EXPECT_EQ((std::vector<wxString>{wxT("Default"), wxT("Internal")}),
              ToVector(type.GetViewerCommandNames(false)));
    // Passing true leaves "Internal" out of the names, while false, as for the viewers above,
    // lists it.
    EXPECT_EQ((std::vector<wxString>{wxT("Default")}), ToVector(type.GetEditorCommandNames(true)));
    ASSERT_NE(nullptr, type.GetDefaultViewerCommand());
    EXPECT_EQ(wxEDITOR_COMMAND_SYSTEM_OPEN, type.GetDefaultViewerCommand()->m_type);
    EXPECT_EQ(wxEDITOR_COMMAND_INTERNAL, type.FindEditorCommand(wxT("Internal"))->m_type);
    // Command titles are matched with case, unlike the file type names that GetFileType looks up.
    EXPECT_EQ(nullptr, type.FindEditorCommand(wxT("internal")));
    EXPECT_EQ(wxT("html"), type.m_defaultViewingExtension);

    wxEditorCommandManager manager;
    manager.AddFileType(type);
    wxEditorCommandManager copy;
    copy.Copy(manager);
    // Changing the copy at both levels, file type and command, shows that Copy duplicates the
    // nested commands too and shares none of them with the source.
    copy.m_fileTypes[0].m_name = wxT("Changed");
    copy.m_fileTypes[0].m_viewerCommands[0].m_title = wxT("Changed");
    EXPECT_EQ(wxT("Text files"), manager.m_fileTypes[0].m_name);
    EXPECT_EQ(wxT("Default"), manager.m_fileTypes[0].m_viewerCommands[0].m_title);
    EXPECT_NE(&manager.m_fileTypes[0].m_viewerCommands[0], &copy.m_fileTypes[0].m_viewerCommands[0]);
    EXPECT_EQ(-1, copy.m_firstMenuId);

    // An index outside the list, too high or negative, removes nothing and still returns true, so
    // the result does not tell whether a file type was deleted.
    EXPECT_TRUE(manager.DeleteFileType(5));
    EXPECT_TRUE(manager.DeleteFileType(-1));
    EXPECT_EQ(1u, manager.m_fileTypes.GetCount());
    // With one element left, index 1 is just past the end. The array must ignore the call and keep
    // its element.
    manager.m_fileTypes.RemoveAt(1, 1);
    EXPECT_EQ(1u, manager.m_fileTypes.GetCount());
    EXPECT_TRUE(manager.DeleteFileType(0));
    EXPECT_EQ(0u, manager.m_fileTypes.GetCount());
}

TEST(EditorCommandLaunch, CustomCommandGetsThePathAsOneArgument)
{
    ArgumentRecorder recorder;
    RecordingManager manager;
    wxEditorCommands type(wxT("HTML files"), wxT(""), wxT("html"), 5);
    // The quotes in the command line group "two words" into one argument, and the file's path is
    // added after the arguments given here.
    type.m_viewerCommands.Add(MakeCommand(wxT("Viewer"), recorder.Script() + wxT(" --view 'two words'"), true, 2));
    type.m_editorCommands.Add(MakeCommand(wxT("Odd type"), recorder.Script(), true, 7));
    manager.AddFileType(type);

    // Quotes, a variable, a semicolon and spaces would all change meaning if a shell read this
    // name. The log must show it as a single unchanged line.
    const wxString file = wxT("/tmp/My Book \"draft\" $HOME; rm -rf x.html");
    // Only one viewer is enabled for this type, so it starts at once and no menu is recorded. The
    // last argument picks the list: false for viewers, true for editors. The key differs in case
    // from the type's name and still finds it.
    EXPECT_TRUE(manager.LaunchFile(nullptr, file, wxT("html files"), false));
    EXPECT_TRUE(manager.m_shown.empty());
    EXPECT_EQ("--view\ntwo words\n/tmp/My Book \"draft\" $HOME; rm -rf x.html\n", recorder.WaitForLog(3));

    // A type read as 7 runs as a custom command line.
    EXPECT_TRUE(manager.LaunchEditor(wxT("/tmp/b.html"), wxT("HTML files"), wxT("Odd type")));
    EXPECT_EQ("--view\ntwo words\n/tmp/My Book \"draft\" $HOME; rm -rf x.html\n/tmp/b.html\n",
              recorder.WaitForLog(4));

    EXPECT_FALSE(manager.LaunchViewer(file, wxT("HTML files"), wxT("No such title")));
    EXPECT_FALSE(manager.LaunchViewer(file, wxT("No such type"), wxString()));
    // The default name names no command of this type.
    EXPECT_FALSE(manager.LaunchViewer(file, wxT("HTML files"), wxString()));
    // A program that cannot be started.
    EXPECT_FALSE(manager.LaunchFile(file, MakeCommand(wxT("x"), wxT("/nonexistent/prog"), true, 2), wxString()));
}

TEST(EditorCommandLaunch, CommandsThatRunNothingSaySo)
{
    // Commands that run nothing, and say so through the manager's reports.
    const struct {
        // Type 1 goes to the internal-command report even though its line is empty too. For type
        // 2, a line of nothing but spaces counts as empty, and the report carries the command's
        // title.
        int type;
        const wxChar* line;
        int internalReports;
        const char* emptyReport;
    } rows[] = {
        {1, wxT(""), 1, ""},
        {2, wxT(""), 0, "Mine"},
        {2, wxT("   "), 0, "Mine"},
    };
    for (const auto& row : rows) {
        // A new manager for each row starts both reports from nothing, so the expected values are
        // not running totals.
        RecordingManager manager;
        wxEditorCommands type(wxT("Text files"), wxT(""), wxT("txt"), 5);
        type.m_editorCommands.Add(MakeCommand(wxT("Mine"), row.line, true, row.type));
        manager.AddFileType(type);
        EXPECT_FALSE(manager.LaunchFile(nullptr, wxT("/tmp/a.txt"), wxT("Text files"), true)) << row.line;
        EXPECT_EQ(row.internalReports, manager.m_internalReports);
        EXPECT_EQ(std::string(row.emptyReport), manager.m_emptyReports) << row.line;
    }
}

TEST(EditorCommandLaunch, SeveralCandidatesMakeAMenu)
{
    ArgumentRecorder recorder;
    RecordingManager manager;
    wxEditorCommands html(wxT("HTML files"), wxT(""), wxT("html"), 5);
    html.m_viewerCommands.Add(MakeCommand(wxT("First"), recorder.Script() + wxT(" first"), true, 2));
    // A disabled command is left out of the menu and takes up no id, so "Second" gets 2101 and not
    // 2102.
    html.m_viewerCommands.Add(MakeCommand(wxT("Hidden"), wxT("x"), false, 2));
    html.m_viewerCommands.Add(MakeCommand(wxT("Second"), recorder.Script() + wxT(" second"), true, 2));
    manager.AddFileType(html);
    wxEditorCommands text(wxT("Text files"), wxT(""), wxT("txt"), 5);
    text.m_viewerCommands.Add(MakeCommand(wxT("Reader"), recorder.Script() + wxT(" reader"), true, 2));
    manager.AddFileType(text);

    // One file: the labels are the titles alone.
    EXPECT_TRUE(manager.LaunchFile(nullptr, wxT("/b/c.html"), wxT("HTML files"), false));
    EXPECT_EQ((std::vector<std::pair<int, wxString>>{{2100, wxT("First")}, {2101, wxT("Second")}}),
              manager.m_shown);
    EXPECT_TRUE(manager.RunCandidate(2101));
    EXPECT_EQ("second\n/b/c.html\n", recorder.WaitForLog(2));
    // An id that no candidate has runs nothing.
    EXPECT_FALSE(manager.RunCandidate(2102));

    // Several files: the labels carry the file names.
    wxArrayString files, keys;
    // The two arrays go together by index: each file is looked up under the key at the same
    // position. The third key names no type, so that file adds no entry, and the call still
    // succeeds for the others.
    files.Add(wxT("/b/c.html"));
    files.Add(wxT("/b/notes.txt"));
    files.Add(wxT("/b/unknown.xyz"));
    keys.Add(wxT("HTML files"));
    keys.Add(wxT("Text files"));
    keys.Add(wxT("No such type"));
    EXPECT_TRUE(manager.LaunchFile(nullptr, files, keys, false));
    // Ids run on across the files instead of starting again for each, and the labels show the file
    // name without its folder.
    EXPECT_EQ((std::vector<std::pair<int, wxString>>{{2100, wxT("c.html: First")},
                                                      {2101, wxT("c.html: Second")},
                                                      {2102, wxT("notes.txt: Reader")}}),
              manager.m_shown);
    // This id had no candidate after the first launch. It now starts the reader with the text
    // file, because the second launch replaced the list of candidates. Each candidate keeps its
    // own file, and the log still begins with the two lines from the earlier run.
    EXPECT_TRUE(manager.RunCandidate(2102));
    EXPECT_EQ("second\n/b/c.html\nreader\n/b/notes.txt\n", recorder.WaitForLog(4));
}
