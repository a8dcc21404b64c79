// Safe save: the target and its backup must survive every failure.
#include "foundation/quenlarkfileutilities.h"

#include "foundation/pntextutilities.h"
#include "foundation/pntypedtextfile.h"
#include "foundation/quenlarkarchiveutilities.h"
#include "foundation/wxeditorcommandmanager.h"
#include "foundation/wxstringtable.h"

#include "filefaults.h"
#include "testutil.h"

#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/file.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>
#include <wx/zstream.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <deque>
#include <grp.h>
#include <map>
#include <functional>
#include <memory>
#include <signal.h>
#include <sys/fsuid.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/wait.h>
#include <unistd.h>

using Q = QuenlarkFileUtilities;
using testutil::Utf8;

namespace {

// Answers the file questions from a queue (No when it runs dry) and records them.
class QuestionRecorder {
public:
    explicit QuestionRecorder(std::deque<bool> answers = {}) : m_answers(std::move(answers))
    {
        m_previous = pnSetFileQuestion(
            [this](const wxString& message, const wxString& caption, wxWindow*) {
                asked.push_back({message, caption});
                if (m_answers.empty())
                    return false;
                bool a = m_answers.front();
                m_answers.pop_front();
                return a;
            });
    }
    ~QuestionRecorder() { pnSetFileQuestion(m_previous); }

    std::vector<std::pair<wxString, wxString>> asked;

private:
    std::deque<bool> m_answers;
    pnFileQuestion m_previous;
};

bool Save(const wxString& target, const std::string& content, bool keepBackup)
{
    return Q::SafeSaveBytes(target, content.data(), content.size(), keepBackup);
}

class SafeSaveTest : public ::testing::Test {
protected:
    wxString Target() const { return m_dir.File(wxT("book.ebkproj")); }
    // A temporary file named by a caller of SafelyCopyFile; the safe save
    // itself picks a name of its own.
    wxString Tmp() const { return Target() + wxT(".tmp"); }
    wxString Bak() const { return Target() + wxT(".bak"); }
    // Everything in the folder, hidden files included.
    std::vector<std::string> Left() const { return testutil::FolderEntries(m_dir.Path()); }

    testutil::TempDir m_dir;
};

using Names = std::vector<std::string>;

// The two writers that replace a link at the path rather than write through
// it, each putting "new" at the path.
struct LinkReplacingWriter {
    const char* name;
    std::function<bool(const wxString&)> write;
};

std::vector<LinkReplacingWriter> LinkReplacingWriters()
{
    return {
        {"WriteFileIfChanged",
         [](const wxString& path) { return Q::WriteFileIfChanged(path, "new", 3, -1, pnREPLACE_LINKS); }},
        {"ReplaceFile",
         [](const wxString& path) {
             const wxString temporary = Q::CreateTemporaryBeside(path, pnREPLACE_LINKS);
             return !temporary.empty() && testutil::WriteBytes(temporary, "new") &&
                    Q::ReplaceFile(temporary, path, false, pnREPLACE_LINKS);
         }},
    };
}

} // namespace

TEST_F(SafeSaveTest, SavesKeepOnePreviousGeneration)
{
    // A first save has nothing to back up.
    EXPECT_TRUE(Save(Target(), "one", true));
    EXPECT_EQ("one", testutil::ReadBytes(Target()));
    EXPECT_EQ(Names{"book.ebkproj"}, Left());

    EXPECT_TRUE(Save(Target(), "two", true));
    EXPECT_EQ("two", testutil::ReadBytes(Target()));
    EXPECT_EQ("one", testutil::ReadBytes(Bak()));

    EXPECT_TRUE(Save(Target(), "three", true));
    EXPECT_EQ("three", testutil::ReadBytes(Target()));
    EXPECT_EQ("two", testutil::ReadBytes(Bak()));

    // Without backups the older backup goes too.
    EXPECT_TRUE(Save(Target(), "four", false));
    EXPECT_EQ("four", testutil::ReadBytes(Target()));
    EXPECT_EQ(Names{"book.ebkproj"}, Left());
}

// What an earlier crash or another program left beside the file never stops
// a save, and is left alone; the saved file keeps the target's permission
// bits, and a new one gets the usual ones, although the save's own
// temporary file is private.
TEST_F(SafeSaveTest, LeftoversNeverBlockASaveAndModesAreKept)
{
    const mode_t mask = umask(022);
    struct Row {
        const char* name;
        const char* target;         // file name in the folder
        int mode;                   // of an existing target; 0: no target yet
        std::function<bool(const wxString& target)> leave;
        int expectedMode;
    };
    const std::string longName = std::string(250, 'n') + ".txt";
    const Row rows[] = {
        {"a crashed save's file at target + .tmp", "a.ebkproj", 0600,
         [](const wxString& t) { return testutil::WriteBytes(t + wxT(".tmp"), "stale, and longer than the new"); },
         0600},
        {"a folder at target + .tmp", "b.ebkproj", 0640,
         [](const wxString& t) {
             return wxMkdir(t + wxT(".tmp")) && testutil::WriteBytes(t + wxT(".tmp/inside"), "x");
         },
         0640},
        {"a new file", "c.ebkproj", 0, [](const wxString&) { return true; }, 0644},
        {"a name with no room for a suffix", longName.c_str(), 0644, [](const wxString&) { return true; }, 0644},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        testutil::TempDir dir;
        const wxString target = dir.File(wxString::FromUTF8(row.target));
        if (row.mode) {
            ASSERT_TRUE(testutil::WriteBytes(target, "old"));
            ASSERT_EQ(0, chmod(target.fn_str(), row.mode));
        }
        ASSERT_TRUE(row.leave(target));
        const Names before = testutil::FolderEntries(dir.Path());

        EXPECT_TRUE(Save(target, "new", false));
        EXPECT_EQ("new", testutil::ReadBytes(target));
        EXPECT_EQ(row.expectedMode, Q::GetFileMode(target) & 07777);
        Names after = before;
        if (!row.mode)
            after.push_back(row.target);
        std::sort(after.begin(), after.end());
        EXPECT_EQ(after, testutil::FolderEntries(dir.Path()));
    }
    umask(mask);
}

// Every save has a temporary file of its own, made beside the target under a
// fresh name, exclusively and private.
TEST_F(SafeSaveTest, EachTemporaryFileIsNewAndPrivate)
{
    const wxString first = Q::CreateTemporaryBeside(Target());
    const wxString second = Q::CreateTemporaryBeside(Target());
    ASSERT_FALSE(first.empty());
    ASSERT_FALSE(second.empty());
    EXPECT_NE(first, second);
    for (const wxString& made : {first, second}) {
        EXPECT_EQ(m_dir.Path(), Q::GetFolderPart(made));
        EXPECT_EQ("", testutil::ReadBytes(made));
        EXPECT_EQ(0600, Q::GetFileMode(made) & 07777);
    }
    errno = 0;
    EXPECT_EQ("", Q::CreateTemporaryBeside(m_dir.File(wxT("missing/file.txt"))));
    EXPECT_EQ(ENOENT, errno);
}

TEST_F(SafeSaveTest, FailedWritesKeepTargetAndBackup)
{
    ASSERT_TRUE(testutil::WriteBytes(Target(), "good"));
    ASSERT_TRUE(testutil::WriteBytes(Bak(), "older"));
    QuestionRecorder noQuestions;

    // The writer reports a failure part way through.
    EXPECT_FALSE(Q::SafeSave(Target(), [](wxOutputStream& out) {
        out.Write("partial", 7);
        return false;
    }));
    // The stream itself fails: the disk fills up after 4 KB.
    std::string big(50000, 'x');
    bool saved;
    {
        filefaults::FileSizeLimit full(4096);
        saved = Save(Target(), big, true);
    }
    EXPECT_FALSE(saved);
    // errno then gives the system's reason.
    int error;
    {
        filefaults::FileSizeLimit full(0);
        saved = Save(Target(), big, true);
        error = errno;
    }
    EXPECT_FALSE(saved);
    EXPECT_EQ(EFBIG, error);
    // Writing into a stream that is already broken.
    EXPECT_FALSE(Q::SafeSave(Target(), [](wxOutputStream& out) {
        out.Reset(wxSTREAM_WRITE_ERROR);
        return true;
    }));

    EXPECT_EQ("good", testutil::ReadBytes(Target()));
    EXPECT_EQ("older", testutil::ReadBytes(Bak()));
    EXPECT_EQ((Names{"book.ebkproj", "book.ebkproj.bak"}), Left());
    EXPECT_TRUE(noQuestions.asked.empty());
}

TEST_F(SafeSaveTest, TargetThatCannotBeReplacedKeepsEverything)
{
    // Tests run as root, where permission bits stop nothing: a folder that
    // takes the target's place while the new content is written (another
    // program made it) can be neither renamed over nor copied onto.
    ASSERT_TRUE(testutil::WriteBytes(Bak(), "older"));
    const pnContentWriter folderMeanwhile = [this](wxOutputStream& out) {
        return wxMkdir(Target()) && testutil::WriteBytes(Target() + wxT("/inside.txt"), "precious") &&
               out.Write("new", 3).IsOk();
    };

    QuestionRecorder recorder({true, false});  // Yes once, then No
    bool saved;
    {
        wxLogNull quiet;
        saved = Q::SafeSave(Target(), folderMeanwhile, true);
    }
    EXPECT_FALSE(saved);
    ASSERT_EQ(2u, recorder.asked.size());
    EXPECT_EQ(wxT("Sorry, could not write to ") + Target() + wxT(".\nTry again?"),
              recorder.asked[0].first);
    EXPECT_EQ(wxT("File Saving"), recorder.asked[0].second);

    EXPECT_EQ("precious", testutil::ReadBytes(Target() + wxT("/inside.txt")));
    EXPECT_EQ("older", testutil::ReadBytes(Bak()));
    // No side files are left beside the target: the new content stays with
    // the caller, who still holds it.
    EXPECT_EQ((Names{"book.ebkproj", "book.ebkproj.bak"}), Left());
}

// Saves told to ask nothing give up where the question would come, as if the
// answer were No, and leave the same files as a declined question does; the
// savers whose failure is their caller's to put to the user ask nothing.
TEST_F(SafeSaveTest, SavesThatAskNothingGiveUpWithoutAQuestion)
{
    const wxString source = m_dir.File(wxT("in.gz"));
    {
        wxFileOutputStream file(source);
        wxZlibOutputStream zlib(file, -1, wxZLIB_GZIP);
        zlib.Write("new", 3);
    }
    // Tests run as root, where permission bits stop nothing: a folder in the
    // target's place can be neither renamed over nor copied onto.  The savers
    // that take the new content from a writer meet it where the question
    // comes: it takes the target's place while they write (another program
    // made it).  The others find it there (and refuse it as no regular file
    // before anything is written, SafelyCopyFile only where it would ask).
    const auto makeFolder = [this] {
        return wxMkdir(Target()) && testutil::WriteBytes(Target() + wxT("/inside.txt"), "precious");
    };
    const pnContentWriter folderMeanwhile = [&](wxOutputStream& out) {
        return makeFolder() && out.Write("new", 3).IsOk();
    };
    const struct {
        const char* name;
        bool asks;
        bool folderFirst;  // else the saver's writer makes it
        std::function<bool()> save;
    } rows[] = {
        {"SafeSave asking", true, false, [&] { return Q::SafeSave(Target(), folderMeanwhile, true); }},
        {"SafeSaveBytes", false, true,
         [&] { return Q::SafeSaveBytes(Target(), "new", 3, true, nullptr, pnASK_NOTHING); }},
        {"SafeSave", false, false,
         [&] { return Q::SafeSave(Target(), folderMeanwhile, false, nullptr, pnASK_NOTHING); }},
        {"SafeSaveWithoutBackup", false, false,
         [&] { return Q::SafeSaveWithoutBackup(Target(), folderMeanwhile, nullptr, pnASK_NOTHING); }},
        {"SafelyCopyFile", false, true,
         [&] {
             return testutil::WriteBytes(Tmp(), "new")
                    && Q::SafelyCopyFile(Tmp(), Target(), Bak(), true, nullptr, pnASK_NOTHING);
         }},
        {"pnWriteText1", false, true,
         [&] { return pnWriteText1(Target(), wxT("new"), wxT(""), pnTextFileType_None, 0); }},
        {"GUnzipTo", false, true, [&] { return QuenlarkArchiveUtilities::GUnzipTo(source, Target()); }},
    };
    ASSERT_TRUE(testutil::WriteBytes(Bak(), "older"));
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        if (wxDirExists(Target())) {
            ASSERT_TRUE(wxRemoveFile(Target() + wxT("/inside.txt")) && wxRmdir(Target()));
        }
        if (row.folderFirst) {
            ASSERT_TRUE(makeFolder());
        }
        QuestionRecorder recorder;  // No to every question
        bool saved;
        {
            wxLogNull quiet;
            saved = row.save();
        }
        EXPECT_FALSE(saved);
        EXPECT_EQ(row.asks ? 1u : 0u, recorder.asked.size());
        EXPECT_EQ("precious", testutil::ReadBytes(Target() + wxT("/inside.txt")));
        EXPECT_EQ("older", testutil::ReadBytes(Bak()));
        if (wxFileExists(Tmp()))
            wxRemoveFile(Tmp());
        EXPECT_EQ((Names{"book.ebkproj", "book.ebkproj.bak", "in.gz"}), Left());
    }
}

TEST_F(SafeSaveTest, ReadOnlyTargetIsRefused)
{
    ASSERT_TRUE(testutil::WriteBytes(Target(), "keep"));
    ASSERT_TRUE(testutil::WriteBytes(Bak(), "older"));
    // Permission bits stop an ordinary user; root only the immutable attribute.
    chmod(Target().utf8_str(), 0444);
    std::unique_ptr<filefaults::ImmutableFile> immutable;
    if (geteuid() == 0) {
        immutable = std::make_unique<filefaults::ImmutableFile>(Target());
        if (!immutable->Ok())
            GTEST_SKIP() << "no way to make a read-only file for root here";
    }
    EXPECT_TRUE(Q::IsReadOnly(Target()));
    EXPECT_FALSE(Save(Target(), "new", true));
    immutable.reset();
    EXPECT_EQ("keep", testutil::ReadBytes(Target()));
    EXPECT_EQ("older", testutil::ReadBytes(Bak()));
    EXPECT_EQ((Names{"book.ebkproj", "book.ebkproj.bak"}), Left());
}

TEST_F(SafeSaveTest, SafelyCopyFileCases)
{
    // A missing temporary file changes nothing.
    ASSERT_TRUE(testutil::WriteBytes(Target(), "good"));
    ASSERT_TRUE(testutil::WriteBytes(Bak(), "older"));
    EXPECT_FALSE(pnSafelyCopyFile(Tmp(), Target(), Bak(), true));
    EXPECT_EQ("good", testutil::ReadBytes(Target()));
    EXPECT_EQ("older", testutil::ReadBytes(Bak()));

    // Keep backup with an empty backup name: a save without backup.
    ASSERT_TRUE(testutil::WriteBytes(Tmp(), "new"));
    EXPECT_TRUE(Q::SafelyCopyFile(Tmp(), Target(), wxString(), true));
    EXPECT_EQ("new", testutil::ReadBytes(Target()));
    EXPECT_FALSE(wxFileExists(Tmp()));
    EXPECT_EQ("older", testutil::ReadBytes(Bak()));

    // The backup is a separate file: a later save does not change it.
    ASSERT_TRUE(testutil::WriteBytes(Tmp(), "newer"));
    EXPECT_TRUE(Q::SafelyCopyFile(Tmp(), Target(), Bak(), true));
    EXPECT_EQ("new", testutil::ReadBytes(Bak()));
    ASSERT_TRUE(testutil::WriteBytes(Target(), "edited in place"));
    EXPECT_EQ("new", testutil::ReadBytes(Bak()));
}

// Two programs saving one file at the same moment, again and again (two
// instances of the program, or a save racing another): every save succeeds,
// and whoever looks at the file sees one of the two contents whole, never a
// missing, short or mixed file.
TEST_F(SafeSaveTest, TwoProcessesSavingOneFileAtOnceNeverSpoilIt)
{
    const std::string contents[2] = {std::string(300000, 'a'), std::string(200000, 'b')};
    ASSERT_TRUE(Save(Target(), contents[0], true));
    const int saves = 60;

    // Both children wait on a pipe that the parent closes to start them together.
    int start[2];
    ASSERT_EQ(0, pipe(start));
    std::vector<pid_t> children;
    for (const std::string& content : contents) {
        fflush(nullptr);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(start[1]);
            char c;
            while (read(start[0], &c, 1) > 0) {
            }
            int failed = 0;
            for (int i = 0; i < saves; ++i) {
                if (!Save(Target(), content, true))
                    ++failed;
            }
            _exit(failed);
        }
        children.push_back(pid);
    }
    close(start[0]);
    close(start[1]);

    int spoiled = 0, looks = 0;
    size_t spoiledSize = 0;
    std::vector<int> statuses(children.size(), -1);
    for (size_t running = children.size(); running > 0;) {
        const std::string now = testutil::ReadBytes(Target());
        ++looks;
        if (now != contents[0] && now != contents[1]) {
            ++spoiled;
            spoiledSize = now.size();
        }
        running = 0;
        for (size_t i = 0; i < children.size(); ++i) {
            if (statuses[i] != -1)
                continue;
            int status = 0;
            if (waitpid(children[i], &status, WNOHANG) == children[i])
                statuses[i] = WIFEXITED(status) ? WEXITSTATUS(status) : 1000;
            else
                ++running;
        }
    }
    EXPECT_EQ(0, spoiled) << "of " << looks << " looks; e.g. " << spoiledSize << " bytes";
    EXPECT_EQ((std::vector<int>{0, 0}), statuses) << "saves that failed in each child";
    const std::string last = testutil::ReadBytes(Target());
    EXPECT_TRUE(last == contents[0] || last == contents[1]) << last.size();
    const std::string backup = testutil::ReadBytes(Bak());
    EXPECT_TRUE(backup == contents[0] || backup == contents[1]) << backup.size();
    EXPECT_EQ((Names{"book.ebkproj", "book.ebkproj.bak"}), Left());
}

TEST_F(SafeSaveTest, TemporaryFileOnAnotherVolumeIsCopied)
{
    // /dev/shm is a memory file system: renaming from it to the test folder
    // fails, so the content has to be copied.
    struct statfs shm, here;
    if (statfs("/dev/shm", &shm) != 0 || statfs(m_dir.Path().utf8_str(), &here) != 0 ||
        shm.f_type == here.f_type || access("/dev/shm", W_OK) != 0)
        GTEST_SKIP() << "no second file system available";
    wxString tmp = wxString::Format(wxT("/dev/shm/pimbrel-safesave-%d.tmp"), int(getpid()));
    ASSERT_TRUE(testutil::WriteBytes(tmp, "moved across"));
    ASSERT_TRUE(testutil::WriteBytes(Target(), "old"));
    EXPECT_TRUE(Q::SafelyCopyFile(tmp, Target(), Bak(), true));
    EXPECT_EQ("moved across", testutil::ReadBytes(Target()));
    EXPECT_EQ("old", testutil::ReadBytes(Bak()));
    EXPECT_FALSE(wxFileExists(tmp));
}

TEST_F(SafeSaveTest, OpeningAsksUntilTheUserGivesUp)
{
    const wxString missing = m_dir.File(wxT("no-folder/file.txt"));
    struct Row {
        const char* message;
        const char* caption;
        wxString expectedMessage;
        const char* expectedCaption;
    };
    const Row rows[] = {
        {"", "", wxT("Sorry, could not write to ") + missing + wxT(".\nTry again?"), "File Saving Problem"},
        {"Cannot save %s (100%)", "Trouble", wxT("Cannot save ") + missing + wxT(" (100%)"), "Trouble"},
    };
    for (const Row& r : rows) {
        QuestionRecorder recorder({true, false});
        wxFileOutputStream* stream = reinterpret_cast<wxFileOutputStream*>(1);
        EXPECT_FALSE(pnSafelyCreateFileOutputStream(&stream, missing, nullptr,
                                                    wxString::FromUTF8(r.message),
                                                    wxString::FromUTF8(r.caption)));
        EXPECT_EQ(nullptr, stream);
        ASSERT_EQ(2u, recorder.asked.size());
        EXPECT_EQ(r.expectedMessage, recorder.asked[0].first);
        EXPECT_EQ(wxString::FromUTF8(r.expectedCaption), recorder.asked[0].second);
        EXPECT_TRUE(wxLog::IsEnabled());
    }
    {
        QuestionRecorder recorder;
        wxFFile* ffile = nullptr;
        wxFile* file = nullptr;
        wxLogNull quiet;
        EXPECT_FALSE(pnSafelyCreateFile(&ffile, missing));
        EXPECT_FALSE(Q::SafelyCreateFile(&file, missing));
        EXPECT_EQ(nullptr, ffile);
        EXPECT_EQ(nullptr, file);
        EXPECT_EQ(2u, recorder.asked.size());
        wxFileOutputStream* stream = nullptr;
        EXPECT_FALSE(Q::SafelyCreateFileOutputStream(&stream, missing));
    }
    EXPECT_FALSE(wxDirExists(m_dir.File(wxT("no-folder"))));

    // A path that can be written opens at once, truncating what was there.
    QuestionRecorder recorder;
    ASSERT_TRUE(testutil::WriteBytes(Target(), "previous content"));
    wxFileOutputStream* stream = nullptr;
    ASSERT_TRUE(Q::SafelyCreateFileOutputStream(&stream, Target()));
    ASSERT_NE(nullptr, stream);
    stream->Write("x", 1);
    delete stream;
    EXPECT_EQ("x", testutil::ReadBytes(Target()));
    wxFFile* ffile = nullptr;
    ASSERT_TRUE(Q::SafelyCreateFile(&ffile, Target()));
    delete ffile;
    wxFile* file = nullptr;
    ASSERT_TRUE(pnSafelyCreateFile(&file, Target()));
    delete file;
    EXPECT_EQ("", testutil::ReadBytes(Target()));
    EXPECT_TRUE(recorder.asked.empty());
}

// The replace that ends every write of the build: a private temporary file
// beside the target takes the target's place with the target's permission
// bits; a failed rename leaves the target whole and the temporary file gone.
TEST_F(SafeSaveTest, ReplaceFileKeepsTheTargetsModeOrLeavesItWhole)
{
    ASSERT_TRUE(testutil::WriteBytes(Target(), "old"));
    ASSERT_EQ(0, chmod(Target().fn_str(), 0640));
    const wxString temp = Q::CreateTemporaryBeside(Target());
    ASSERT_FALSE(temp.empty());
    EXPECT_EQ(Q::GetFolderPart(Target()), Q::GetFolderPart(temp));
    ASSERT_TRUE(Q::WriteUtf8File(temp, wxString::FromUTF8("new \xC3\xA9")));
    ASSERT_TRUE(Q::ReplaceFile(temp, Target()));
    EXPECT_EQ("new \xC3\xA9", testutil::ReadBytes(Target()));
    EXPECT_EQ(0640, Q::GetFileMode(Target()) & 07777);
    EXPECT_FALSE(wxFileExists(temp));

    // keepMode: the temporary file's own bits stay.
    const wxString second = Q::CreateTemporaryBeside(Target());
    ASSERT_TRUE(testutil::WriteBytes(second, "kept"));
    ASSERT_EQ(0, chmod(second.fn_str(), 0700));
    ASSERT_TRUE(Q::ReplaceFile(second, Target(), true));
    EXPECT_EQ(0700, Q::GetFileMode(Target()) & 07777);

    // A folder in the target's place is not replaced by a file: no temporary
    // file is made beside it, and one made there all the same goes.
    const wxString folder = m_dir.File(wxT("taken"));
    ASSERT_TRUE(wxMkdir(folder));
    errno = 0;
    EXPECT_TRUE(Q::CreateTemporaryBeside(folder).empty());
    EXPECT_EQ(EISDIR, errno);
    const wxString third = Q::CreateTemporaryBeside(folder, pnREPLACE_LINKS);
    ASSERT_TRUE(testutil::WriteBytes(third, "x"));
    EXPECT_FALSE(Q::ReplaceFile(third, folder));
    EXPECT_TRUE(wxDirExists(folder));
    EXPECT_FALSE(wxFileExists(third));
    EXPECT_EQ(wxString::Format(wxT("Could not write %s: it is a folder, not a file."), folder),
              Q::DescribeWriteFailure(folder, EISDIR));
    EXPECT_EQ(wxString::Format(wxT("Could not write %s: the folder %s does not exist."),
                               m_dir.File(wxT("no/such/f.txt")), m_dir.File(wxT("no"))),
              Q::DescribeWriteFailure(m_dir.File(wxT("no/such/f.txt")), ENOENT));
    // A failure that left no error number (errno cleared before the save
    // and never set) is no success: it gets the words of an input/output
    // error.
    EXPECT_EQ(wxString::Format(wxT("Could not write %s: %s."), m_dir.File(wxT("f.txt")), wxSysErrorMsgStr(EIO)),
              Q::DescribeWriteFailure(m_dir.File(wxT("f.txt")), 0));
    // A file where the way needs a folder is named as that, not as a
    // missing folder, wherever on the way it stands.
    ASSERT_TRUE(testutil::WriteBytes(m_dir.File(wxT("plain")), "a file"));
    for (const wxString& path : {m_dir.File(wxT("plain/f.txt")), m_dir.File(wxT("plain/sub/f.txt"))}) {
        EXPECT_EQ(wxString::Format(wxT("%s is a file, not a folder"), m_dir.File(wxT("plain"))),
                  Q::DescribeWriteProblem(path, ENOTDIR))
            << path;
    }
}

// How the build puts every file it makes: a file that holds the bytes already
// is not touched at all (a rebuild must not rewrite the unchanged book);
// anything else is replaced whole, or not at all.
TEST_F(SafeSaveTest, WriteFileIfChangedReplacesOnlyWhatDiffers)
{
    struct Row {
        const char* what;
        const char* before;   // nullptr: no file there yet
        mode_t beforeMode;
        const char* bytes;
        int mode;             // asked for; -1 the old file's
        bool replaced;        // another file takes the path
        mode_t modeAfter;
    };
    const Row rows[] = {
        {"no file yet", nullptr, 0, "page", -1, true, 0644},
        {"no file yet, bits given", nullptr, 0, "page", 0600, true, 0600},
        {"the same bytes", "page", 0640, "page", -1, false, 0640},
        {"the same bytes, other bits asked", "page", 0640, "page", 0604, false, 0604},
        {"the same length, other bytes", "page", 0640, "pagE", -1, true, 0640},
        {"longer", "page", 0640, "pages", 0600, true, 0600},
        {"a file that begins with the bytes", "pages", 0644, "page", -1, true, 0644},
        {"empty and empty", "", 0644, "", -1, false, 0644},
    };
    const mode_t mask = umask(022);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        testutil::TempDir dir;
        const wxString path = dir.File(wxT("OPS/page.html"));
        ASSERT_TRUE(wxMkdir(dir.File(wxT("OPS"))));
        struct stat before = {};
        if (r.before) {
            ASSERT_TRUE(testutil::WriteBytes(path, r.before));
            ASSERT_EQ(0, chmod(path.fn_str(), r.beforeMode));
            ASSERT_EQ(0, stat(path.fn_str(), &before));
        }
        ASSERT_TRUE(Q::WriteFileIfChanged(path, r.bytes, strlen(r.bytes), r.mode));
        EXPECT_EQ(r.bytes, testutil::ReadBytes(path));
        struct stat after;
        ASSERT_EQ(0, stat(path.fn_str(), &after));
        EXPECT_EQ(r.modeAfter, after.st_mode & 07777);
        if (r.before) {
            EXPECT_EQ(r.replaced, after.st_ino != before.st_ino);
            if (!r.replaced) {
                EXPECT_EQ(before.st_mtim.tv_sec, after.st_mtim.tv_sec);
                EXPECT_EQ(before.st_mtim.tv_nsec, after.st_mtim.tv_nsec);
            }
        }
        wxArrayString files;
        wxDir::GetAllFiles(dir.File(wxT("OPS")), &files, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN);
        EXPECT_EQ(1u, files.size()) << "files beside the page";
    }
    umask(mask);

    // Failures leave the path as it was, with errno saying why, and nothing
    // beside it.
    ASSERT_TRUE(testutil::WriteBytes(Target(), "old"));
    const std::string big(50000, 'x');
    bool written;
    int error;
    {
        filefaults::FileSizeLimit full(4096);
        written = Q::WriteFileIfChanged(Target(), big.data(), big.size());
        error = errno;
    }
    EXPECT_FALSE(written);
    EXPECT_EQ(EFBIG, error);
    EXPECT_EQ("old", testutil::ReadBytes(Target()));
    const wxString folder = m_dir.File(wxT("taken"));
    ASSERT_TRUE(wxMkdir(folder));
    EXPECT_FALSE(Q::WriteFileIfChanged(folder, "x", 1));
    EXPECT_TRUE(wxDirExists(folder));
    EXPECT_FALSE(Q::WriteFileIfChanged(m_dir.File(wxT("no/such/page.html")), "x", 1));
    EXPECT_EQ(ENOENT, errno);
    wxArrayString left;
    wxDir::GetAllFiles(m_dir.Path(), &left, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN);
    EXPECT_EQ(1u, left.size()) << "files beside the target";
}

// A save through a symbolic link writes the file the link leads to, as text
// editors do, and so does every writer of a file the user or the project
// names: the links stay as they were, the temporary file (and the backup,
// where the writer keeps one) go beside the file at the end, whose
// permission bits stay; a link that leads nowhere yet makes its file.  Links
// that never end fail the write, with the reason, and are left alone.
TEST_F(SafeSaveTest, SavesThroughALinkWriteTheFileItLeadsToAndKeepTheLink)
{
    const mode_t mask = umask(022);
    struct Link {
        const char* path;  // below the row's folder
        const char* to;    // the link's text; "@" stands for the row's folder
    };
    struct Row {
        const char* name;
        std::vector<Link> links;  // none: the end is saved, a plain file
        const char* end;  // the file saved, below the row's folder; null: none (the save fails)
        bool endExists;   // with the content "old" and mode 0640
        // Why a failed save failed, as the writer tells it; "@" as above.
        // Null: the system's words for ELOOP.
        const char* problem;
    };
    const Row rows[] = {
        {"plain file", {}, "here/plain.ebkproj", true, nullptr},
        {"absolute link", {{"here/book.ebkproj", "@/there/real.ebkproj"}}, "there/real.ebkproj", true, nullptr},
        {"relative link, read against its own folder", {{"here/book.ebkproj", "../there/real.ebkproj"}},
         "there/real.ebkproj", true, nullptr},
        {"chain of links, each read against its own folder",
         {{"here/book.ebkproj", "../there/hop"}, {"there/hop", "deeper/hop"}, {"there/deeper/hop", "@/far/real.ebkproj"}},
         "far/real.ebkproj", true, nullptr},
        {"dangling link: the file is made", {{"here/book.ebkproj", "../there/new.ebkproj"}}, "there/new.ebkproj",
         false, nullptr},
        {"link to itself", {{"here/book.ebkproj", "book.ebkproj"}}, nullptr, false, nullptr},
        {"two links in a ring", {{"here/book.ebkproj", "../there/hop"}, {"there/hop", "../here/book.ebkproj"}},
         nullptr, false, nullptr},
        {"dangling link into a folder that does not exist", {{"here/book.ebkproj", "../gone/new.ebkproj"}}, nullptr,
         false, "the folder @/here/../gone does not exist"},
    };
    // Every way to write a file in its place, with and without a backup.
    // Each gives why it failed as its caller words it: the writers that set
    // errno through DescribeWriteProblem, the zip writer by its own text.
    enum Backup { kKeep, kDrop, kNone };  // keep one; delete an older one; touch none
    using Write = std::function<bool(const wxString& path)>;
    const auto byErrno = [](Write write) {
        return [write](const wxString& path, wxString& problem) {
            errno = 0;
            const bool written = write(path);
            if (!written)
                problem = Q::DescribeWriteProblem(path, errno);
            return written;
        };
    };
    const struct {
        const char* name;
        std::function<bool(const wxString& path, wxString& problem)> save;
        Backup backup;
        // What the file written holds (the save wrote "new"); null: its bytes.
        std::function<std::string(const wxString&)> read;
    } saves[] = {
        {"SafeSave keeping a backup", byErrno([](const wxString& path) { return Save(path, "new", true); }), kKeep,
         nullptr},
        {"SafeSave without a backup", byErrno([](const wxString& path) { return Save(path, "new", false); }), kDrop,
         nullptr},
        {"SafeSaveWithoutBackup", byErrno([](const wxString& path) {
             return Q::SafeSaveWithoutBackup(path, [](wxOutputStream& out) { return out.Write("new", 3).IsOk(); });
         }),
         kNone, nullptr},
        {"WriteFileIfChanged", byErrno([](const wxString& path) { return Q::WriteFileIfChanged(path, "new", 3); }),
         kNone, nullptr},
        {"ReplaceFile of a temporary file from CreateTemporaryBeside", byErrno([](const wxString& path) {
             const wxString temporary = Q::CreateTemporaryBeside(path);
             return !temporary.empty() && testutil::WriteBytes(temporary, "new") && Q::ReplaceFile(temporary, path);
         }),
         kNone, nullptr},
        // ReplaceFile follows the links itself, wherever the temporary file
        // lies on the same volume; links that never end it refuses too.
        {"ReplaceFile of a temporary file beside the link", byErrno([](const wxString& path) {
             const wxString temporary = Q::CreateTemporaryBeside(path, pnREPLACE_LINKS);
             return !temporary.empty() && testutil::WriteBytes(temporary, "new") && Q::ReplaceFile(temporary, path);
         }),
         kNone, nullptr},
        {"pnWriteZip",
         [](const wxString& path, wxString& problem) {
             // The item lies beside the row's folders, which are watched.
             pnZipItem item;
             item.file = Q::GetFolderPart(Q::GetFolderPart(path)) + wxT("/item.txt");
             item.name = wxT("item.txt");
             wxString failure;
             const bool written =
                 testutil::WriteBytes(item.file, "new") && pnWriteZip(path, {item}, -1, nullptr, &failure);
             // "Could not write ARCHIVE: REASON."
             if (!failure.StartsWith(wxT("Could not write ") + pnPathExcerpt(path) + wxT(": "), &problem) ||
                 !problem.EndsWith(wxT("."), &problem))
                 problem = failure;
             return written;
         },
         kNone,
         [](const wxString& path) {
             wxFileInputStream file(path);
             wxZipInputStream zip(file);
             std::unique_ptr<wxZipEntry> entry(zip.GetNextEntry());
             std::string bytes(entry ? size_t(entry->GetSize()) : 0, '\0');
             if (!entry || !zip.ReadAll(&bytes[0], bytes.size()))
                 return std::string("no entry");
             return bytes;
         }},
    };
    const std::vector<std::string> folders = {"here", "there", "there/deeper", "far"};
    for (const Row& row : rows) {
        for (const auto& save : saves) {
            SCOPED_TRACE(std::string(row.name) + ", " + save.name);
            testutil::TempDir dir;
            for (const std::string& folder : folders)
                ASSERT_TRUE(wxMkdir(dir.File(wxString::FromUTF8(folder))));
            std::map<std::string, std::string> links;
            for (const Link& link : row.links) {
                wxString to = wxString::FromUTF8(link.to);
                to.Replace(wxT("@"), dir.Path());
                ASSERT_EQ(0, symlink(to.fn_str(), dir.File(wxString::FromUTF8(link.path)).fn_str()));
                links[link.path] = Utf8(to);
            }
            const wxString end = row.end ? dir.File(wxString::FromUTF8(row.end)) : wxString();
            if (row.endExists) {
                ASSERT_TRUE(testutil::WriteBytes(end, "old"));
                ASSERT_EQ(0, chmod(end.fn_str(), 0640));
            }
            // An older backup of the file saved, and a file of the user's own
            // named like a backup of the link.
            if (row.end) {
                ASSERT_TRUE(testutil::WriteBytes(end + wxT(".bak"), "older"));
            }
            ASSERT_TRUE(testutil::WriteBytes(dir.File(wxT("here/book.ebkproj.bak")), "the user's"));
            std::map<std::string, Names> expected;
            for (const std::string& folder : folders)
                expected[folder] = testutil::FolderEntries(dir.File(wxString::FromUTF8(folder)));

            const wxString path = row.links.empty() ? end : dir.File(wxT("here/book.ebkproj"));
            // Saved in a child with a deadline: a writer that followed links
            // without end would hold the test program until its time limit;
            // here it fails its row at once.  The child reports whether it
            // saved, and why not.
            const testutil::ChildResult child = testutil::RunInChild(
                [&save, &path] {
                    wxString why;
                    const bool written = save.save(path, why);
                    return std::string(written ? "saved" : "failed") + '\0' + Utf8(why);
                },
                0, testutil::kWaitLimitMs);
            ASSERT_FALSE(child.timedOut) << "the save was still running after " << testutil::kWaitLimitMs << " ms";
            ASSERT_TRUE(child.exited) << "ended by signal " << child.signal;
            const size_t split = child.report.find('\0');
            ASSERT_NE(std::string::npos, split) << child.report;
            const bool saved = child.report.compare(0, split, "saved") == 0;
            const wxString problem = wxString::FromUTF8(child.report.substr(split + 1));

            for (const auto& link : links)
                EXPECT_EQ(link.second, testutil::LinkText(dir.File(wxString::FromUTF8(link.first)))) << link.first;
            EXPECT_EQ("the user's", testutil::ReadBytes(dir.File(wxT("here/book.ebkproj.bak"))));
            if (row.end) {
                EXPECT_TRUE(saved) << Utf8(problem);
                EXPECT_EQ("new", save.read ? save.read(end) : testutil::ReadBytes(end));
                EXPECT_EQ(row.endExists ? 0640 : 0644, Q::GetFileMode(end) & 07777);
                // The one generation kept is the file's own.
                const std::string name = Utf8(Q::GetNamePart(end));
                Names& beside = expected[std::string(row.end).substr(0, std::string(row.end).find('/'))];
                if (!row.endExists)
                    beside.push_back(name);
                if (save.backup == kKeep && row.endExists)
                    EXPECT_EQ("old", testutil::ReadBytes(end + wxT(".bak")));
                else if (save.backup == kNone)
                    EXPECT_EQ("older", testutil::ReadBytes(end + wxT(".bak")));
                else
                    beside.erase(std::find(beside.begin(), beside.end(), name + ".bak"));
                std::sort(beside.begin(), beside.end());
            } else {
                EXPECT_FALSE(saved);
                wxString expectedProblem = row.problem ? wxString::FromUTF8(row.problem) : wxSysErrorMsgStr(ELOOP);
                expectedProblem.Replace(wxT("@"), dir.Path());
                EXPECT_EQ(Utf8(expectedProblem), Utf8(problem));
            }
            // Nothing else is made or left in any folder.
            for (const std::string& folder : folders)
                EXPECT_EQ(expected[folder], testutil::FolderEntries(dir.File(wxString::FromUTF8(folder)))) << folder;
        }
    }
    umask(mask);
}

// The writers that never write through a symbolic link (the e-book import
// and the build's working folder use them) replace a link at the path with
// the file, whatever the link leads to, and touch nothing else: not the file
// it leads to, even one that holds the bytes already, nor the links beyond.
// A plain file there they replace as every writer does.
TEST_F(SafeSaveTest, ReplacingALinkNeverWritesWhereItLeads)
{
    const struct {
        const char* name;
        const char* to;     // the link's text, from the folder; null: a plain file
        const char* hop;    // the text of a link "elsewhere/hop"; null: none
        const char* end;    // the file it leads to; null: none
        const char* holds;  // what the end (or the plain file) holds
    } rows[] = {
        {"plain file", nullptr, nullptr, nullptr, "old"},
        {"link to a file", "elsewhere/real", nullptr, "elsewhere/real", "old"},
        {"link to a file that holds the bytes already", "elsewhere/real", nullptr, "elsewhere/real", "new"},
        {"link to a link to a file", "elsewhere/hop", "real", "elsewhere/real", "old"},
        {"dangling link", "elsewhere/new", nullptr, nullptr, nullptr},
        {"link to itself", "page.html", nullptr, nullptr, nullptr},
    };
    const std::vector<LinkReplacingWriter> writers = LinkReplacingWriters();
    const auto isLink = [](const wxString& path) {
        struct stat st;
        return lstat(path.fn_str(), &st) == 0 && S_ISLNK(st.st_mode);
    };
    for (const auto& row : rows) {
        for (const auto& writer : writers) {
            SCOPED_TRACE(std::string(row.name) + ", " + writer.name);
            testutil::TempDir dir;
            ASSERT_TRUE(wxMkdir(dir.File(wxT("elsewhere"))));
            const wxString path = dir.File(wxT("page.html"));
            if (row.to) {
                ASSERT_EQ(0, symlink(row.to, path.fn_str()));
            } else {
                ASSERT_TRUE(testutil::WriteBytes(path, row.holds));
            }
            if (row.hop) {
                ASSERT_EQ(0, symlink(row.hop, dir.File(wxT("elsewhere/hop")).fn_str()));
            }
            if (row.end) {
                ASSERT_TRUE(testutil::WriteBytes(dir.File(wxString::FromUTF8(row.end)), row.holds));
            }
            const Names elsewhere = testutil::FolderEntries(dir.File(wxT("elsewhere")));

            EXPECT_TRUE(writer.write(path));
            EXPECT_FALSE(isLink(path));
            EXPECT_EQ("new", testutil::ReadBytes(path));
            if (row.end) {
                EXPECT_EQ(row.holds, testutil::ReadBytes(dir.File(wxString::FromUTF8(row.end))));
            }
            if (row.hop) {
                EXPECT_TRUE(isLink(dir.File(wxT("elsewhere/hop"))));
            }
            EXPECT_EQ(elsewhere, testutil::FolderEntries(dir.File(wxT("elsewhere"))));
            EXPECT_EQ((Names{"elsewhere", "page.html"}), testutil::FolderEntries(dir.Path()));
        }
    }
}

namespace {

// The hidden entries of a folder: the temporary files a writer makes.
std::vector<std::string> HiddenEntries(const wxString& folder)
{
    std::vector<std::string> hidden;
    for (const std::string& name : testutil::FolderEntries(folder)) {
        if (!name.empty() && name[0] == '.')
            hidden.push_back(name);
    }
    return hidden;
}

} // namespace

// Every writer that replaces a file in its place (through links, the file
// they lead to) refuses what is no regular file there: a folder, a named
// pipe, a device, a socket, named directly or at the end of links.  It says
// what the file is, writes nothing beside it, and leaves it (and the links)
// as they were.  Each row runs in a child with a deadline: a writer that
// opened the pipe would wait for a reader for ever.
TEST_F(SafeSaveTest, WritersRefuseATargetThatIsNoRegularFile)
{
    const struct Kind {
        const char* what;
        // Makes it at the path; null: it is the system's "/dev/null".
        std::function<bool(const wxString&)> make;
        const char* words;  // what the writers say of it after its name
    } kinds[] = {
        {"a named pipe", [](const wxString& path) { return mkfifo(path.fn_str(), 0644) == 0; },
         "is a named pipe (FIFO), not a regular file"},
        {"a device", nullptr, "is a device, not a regular file"},
        {"a socket", testutil::MakeSocketFile, "is a socket, not a regular file"},
        {"a folder",
         [](const wxString& path) { return wxMkdir(path) && testutil::WriteBytes(path + wxT("/in"), "x"); },
         "is a folder, not a file"},
    };
    // A writer writes the path; what it writes from goes in the spare
    // folder, away from the folders watched.
    using Write = std::function<bool(const wxString& path, const wxString& spare)>;
    const auto byErrno = [](Write write) {
        return [write](const wxString& path, const wxString& spare, wxString& problem) {
            errno = 0;
            const bool written = write(path, spare);
            if (!written)
                problem = Q::DescribeWriteProblem(path, errno);
            return written;
        };
    };
    // Writers whose reason is their callers' to give say only whether they
    // wrote.
    const auto bare = [](Write write) {
        return [write](const wxString& path, const wxString& spare, wxString&) { return write(path, spare); };
    };
    const struct {
        const char* name;
        std::function<bool(const wxString& path, const wxString& spare, wxString& problem)> save;
        bool tells;  // gives the reason
    } writers[] = {
        {"SafeSave keeping a backup",
         byErrno([](const wxString& path, const wxString&) { return Save(path, "new", true); }), true},
        {"SafeSaveWithoutBackup", byErrno([](const wxString& path, const wxString&) {
             return Q::SafeSaveWithoutBackup(path, [](wxOutputStream& out) { return out.Write("new", 3).IsOk(); });
         }),
         true},
        {"WriteFileIfChanged",
         byErrno([](const wxString& path, const wxString&) { return Q::WriteFileIfChanged(path, "new", 3); }), true},
        {"CreateTemporaryBeside and ReplaceFile", byErrno([](const wxString& path, const wxString&) {
             const wxString temporary = Q::CreateTemporaryBeside(path);
             return !temporary.empty() && testutil::WriteBytes(temporary, "new") && Q::ReplaceFile(temporary, path);
         }),
         true},
        {"ReplaceFile of a temporary file made elsewhere", byErrno([](const wxString& path, const wxString& spare) {
             const wxString temporary = spare + wxT("/made-elsewhere");
             return testutil::WriteBytes(temporary, "new") && Q::ReplaceFile(temporary, path);
         }),
         true},
        {"pnWriteZip",
         [](const wxString& path, const wxString& spare, wxString& problem) {
             pnZipItem item;
             item.file = spare + wxT("/item.txt");
             item.name = wxT("item.txt");
             wxString failure;
             const bool written =
                 testutil::WriteBytes(item.file, "new") && pnWriteZip(path, {item}, -1, nullptr, &failure);
             // "Could not write ARCHIVE: REASON."
             if (!failure.StartsWith(wxT("Could not write ") + pnPathExcerpt(path) + wxT(": "), &problem) ||
                 !problem.EndsWith(wxT("."), &problem))
                 problem = failure;
             return written;
         },
         true},
        {"the string table",
         bare([](const wxString& path, const wxString&) { return wxStringTable().SaveFile(path); }), false},
        {"the viewer and editor commands",
         bare([](const wxString& path, const wxString&) { return wxEditorCommandManager().Save(path); }), false},
        {"a typed text file", bare([](const wxString& path, const wxString&) {
             return pnWriteText1(path, wxT("new"), wxT(""), pnTextFileType_None, 0);
         }),
         false},
    };
    // The system's own device is written at only while the one place that
    // decides for every writer refuses it: a writer that took it, run as
    // root, would put a file in its place for the whole machine.
    ASSERT_TRUE(Q::SaveTargetOf(wxT("/dev/null")).empty()) << "the writers are not run against /dev/null";
    for (const Kind& kind : kinds) {
        for (const testutil::Naming& naming : testutil::kNamings) {
            for (const auto& writer : writers) {
                SCOPED_TRACE(std::string(kind.what) + " " + naming.what + ", " + writer.name);
                testutil::TempDir dir;
                ASSERT_TRUE(wxMkdir(dir.File(wxT("here"))) && wxMkdir(dir.File(wxT("there"))));
                const wxString thing = kind.make ? dir.File(wxT("there/thing")) : wxString(wxT("/dev/null"));
                if (kind.make) {
                    ASSERT_TRUE(kind.make(thing));
                }
                // The path named, and the links on the way from it.
                std::map<wxString, std::string> links;
                wxString path = thing;
                if (naming.links >= 1) {
                    path = dir.File(wxT("here/book"));
                    const wxString first = naming.links == 2 ? wxString(wxT("../there/hop")) : thing;
                    ASSERT_EQ(0, symlink(first.fn_str(), path.fn_str()));
                    links[path] = Utf8(first);
                }
                if (naming.links == 2) {
                    ASSERT_EQ(0, symlink(thing.fn_str(), dir.File(wxT("there/hop")).fn_str()));
                    links[dir.File(wxT("there/hop"))] = Utf8(thing);
                }
                const std::string before = testutil::KindAndIdentity(thing);
                const Names here = testutil::FolderEntries(dir.File(wxT("here")));
                const Names there = testutil::FolderEntries(dir.File(wxT("there")));
                const Names hiddenBeside = HiddenEntries(Q::GetFolderPart(thing));

                const testutil::ChildResult child = testutil::RunInChild(
                    [&writer, &path, &dir] {
                        wxLogNull quiet;
                        wxString why;
                        const bool written = writer.save(path, dir.Path(), why);
                        return std::string(written ? "written" : "refused") + '\0' + Utf8(why);
                    },
                    0, testutil::kWaitLimitMs);
                ASSERT_FALSE(child.timedOut) << "the writer was still waiting after " << testutil::kWaitLimitMs
                                             << " ms";
                ASSERT_TRUE(child.exited) << "ended by signal " << child.signal;
                const size_t split = child.report.find('\0');
                ASSERT_NE(std::string::npos, split) << child.report;
                EXPECT_EQ("refused", child.report.substr(0, split));
                if (writer.tells) {
                    const std::string named = naming.links == 0 ? "it" : Utf8(thing);
                    EXPECT_EQ(named + " " + kind.words, child.report.substr(split + 1));
                }
                EXPECT_EQ(before, testutil::KindAndIdentity(thing));
                for (const auto& link : links)
                    EXPECT_EQ(link.second, testutil::LinkText(link.first)) << Utf8(link.first);
                EXPECT_EQ(hiddenBeside, HiddenEntries(Q::GetFolderPart(thing)));
                // Nothing beside the path or the links but what the writer
                // was given to write from.
                Names hereAfter = testutil::FolderEntries(dir.File(wxT("here")));
                Names thereAfter = testutil::FolderEntries(dir.File(wxT("there")));
                EXPECT_EQ(here, hereAfter);
                EXPECT_EQ(there, thereAfter);
            }
        }
    }
}

namespace {

// Who saves in a row of the owner tests: the superuser, or a user (with a
// primary and a supplementary group) the child drops to.
struct Saver {
    const char* what;
    bool root;
    uid_t fileOwner;  // of the file replaced
    gid_t fileGroup;
    mode_t fileMode;  // such that the saver may write it
    uid_t owner;  // of the file afterwards
    gid_t group;
    // The superuser whose new files the file system gives to the user (as a
    // network mount that maps the superuser to another user does).
    bool mapped = false;
};

const uid_t kUser = 23001;
const gid_t kPrimaryGroup = 23002;
const gid_t kSupplementaryGroup = 23003;

// In a child: becomes the user of the row (dropping the superuser's rights
// for good), then saves.
std::string SaveAs(const Saver& saver, const std::function<bool()>& save)
{
    if (saver.mapped) {
        setfsgid(kPrimaryGroup);
        setfsuid(kUser);
        if (static_cast<uid_t>(setfsuid(static_cast<uid_t>(-1))) != kUser)
            return "could not act as the user";
    } else if (!saver.root) {
        const gid_t groups[] = {kSupplementaryGroup};
        if (setgroups(1, groups) != 0 || setgid(kPrimaryGroup) != 0 || setuid(kUser) != 0)
            return "could not become the user";
    }
    wxLogNull quiet;
    return save() ? "written" : "refused";
}

} // namespace

// A file replaced by a save keeps its owner and group, plain or behind a
// link, with its permission bits (the set-user-ID and set-group-ID bits
// included, which a change of owner or group clears) or those the writer is
// given.  A user keeps the file's group where it is one of the user's
// groups, cannot give the file away, and the save goes on all the same.
TEST_F(SafeSaveTest, ReplacingAFileKeepsItsOwnerAndGroup)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "only the superuser may give a file to another user";
    const uid_t someoneElse = 23004;
    const gid_t otherGroup = 23005;
    const Saver savers[] = {
        {"the superuser", true, 12345, 23456, 06755, 12345, 23456},
        {"a user, the file its own in its other group", false, kUser, kSupplementaryGroup, 06755, kUser,
         kSupplementaryGroup},
        {"a user, the file someone else's in its other group", false, someoneElse, kSupplementaryGroup, 06775, kUser,
         kSupplementaryGroup},
        {"a user, the file someone else's in a group not its own", false, someoneElse, otherGroup, 06777, kUser,
         kPrimaryGroup},
        {"the superuser, its new files the user's", true, kUser, kPrimaryGroup, 0754, kUser, kPrimaryGroup, true},
    };
    const struct {
        const char* name;
        std::function<bool(const wxString& path)> save;
        int mode;  // the mode afterwards; -1: the file's
    } writers[] = {
        {"SafeSave keeping a backup", [](const wxString& path) { return Save(path, "new", true); }, -1},
        {"SafeSaveWithoutBackup",
         [](const wxString& path) {
             return Q::SafeSaveWithoutBackup(path, [](wxOutputStream& out) { return out.Write("new", 3).IsOk(); });
         },
         -1},
        {"WriteFileIfChanged", [](const wxString& path) { return Q::WriteFileIfChanged(path, "new", 3); }, -1},
        {"WriteFileIfChanged with a mode of its own",
         [](const wxString& path) { return Q::WriteFileIfChanged(path, "new", 3, 04755); }, 04755},
        {"CreateTemporaryBeside and ReplaceFile",
         [](const wxString& path) {
             const wxString temporary = Q::CreateTemporaryBeside(path);
             return !temporary.empty() && testutil::WriteBytes(temporary, "new") && Q::ReplaceFile(temporary, path);
         },
         -1},
    };
    for (const Saver& saver : savers) {
        for (const bool throughLink : {false, true}) {
            for (const auto& writer : writers) {
                SCOPED_TRACE(std::string(saver.what) + ", " + writer.name + (throughLink ? ", through a link" : ""));
                // In the system's shared temporary folder: the user must
                // reach the folder, and the test run's own is private.
                testutil::TempDir dir(wxT("/tmp"));
                ASSERT_EQ(0, chown(dir.Path().fn_str(), kUser, kPrimaryGroup));
                const wxString file = dir.File(wxT("book.ebkproj"));
                ASSERT_TRUE(testutil::WriteBytes(file, "old"));
                ASSERT_EQ(0, chown(file.fn_str(), saver.fileOwner, saver.fileGroup));
                ASSERT_EQ(0, chmod(file.fn_str(), saver.fileMode));
                wxString path = file;
                if (throughLink) {
                    path = dir.File(wxT("link.ebkproj"));
                    ASSERT_EQ(0, symlink("book.ebkproj", path.fn_str()));
                }
                const testutil::ChildResult child = testutil::RunInChild(
                    [&saver, &writer, &path] { return SaveAs(saver, [&writer, &path] { return writer.save(path); }); },
                    0, testutil::kWaitLimitMs);
                ASSERT_TRUE(child.exited) << "ended by signal " << child.signal;
                EXPECT_EQ("written", child.report);
                EXPECT_EQ("new", testutil::ReadBytes(file));
                struct stat st;
                ASSERT_EQ(0, lstat(file.fn_str(), &st));
                EXPECT_EQ(saver.owner, st.st_uid);
                EXPECT_EQ(saver.group, st.st_gid);
                EXPECT_EQ(writer.mode >= 0 ? writer.mode : int(saver.fileMode), int(st.st_mode & 07777));
            }
        }
    }
}

namespace {

// Owner, group and permission bits, as "owner:group mode".
std::string AttributesOf(uid_t owner, gid_t group, mode_t mode)
{
    char text[64];
    snprintf(text, sizeof text, "%lu:%lu %04o", static_cast<unsigned long>(owner),
             static_cast<unsigned long>(group), static_cast<unsigned>(mode & 07777));
    return text;
}

// Those of what is at the path, without following a link.
std::string Attributes(const wxString& path)
{
    struct stat st;
    if (lstat(path.fn_str(), &st) != 0)
        return "nothing";
    return AttributesOf(st.st_uid, st.st_gid, st.st_mode);
}

// The bits a new file gets under this process's file-creation mask.
mode_t NewFileMode()
{
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

} // namespace

// Writers that replace a link at the path with the file make a new file: it
// takes no owner, group or permission bits from what the link leads to (a
// file of someone else's, a pipe), and what it leads to keeps its own.  Rows
// run in a child with a deadline: a writer that opened the pipe would wait.
TEST_F(SafeSaveTest, ReplacingALinkTakesNothingFromWhereItLeads)
{
    const bool root = geteuid() == 0;
    const struct {
        const char* name;
        std::function<bool(const wxString&)> make;
    } ends[] = {
        {"a file of another user's",
         [root](const wxString& path) {
             return testutil::WriteBytes(path, "old") && (!root || chown(path.fn_str(), 12345, 23456) == 0) &&
                    chmod(path.fn_str(), root ? 06755 : 0751) == 0;
         }},
        {"a private file", [](const wxString& path) {
             return testutil::WriteBytes(path, "old") && chmod(path.fn_str(), 0600) == 0;
         }},
        {"a named pipe", [](const wxString& path) { return mkfifo(path.fn_str(), 0604) == 0; }},
    };
    const std::vector<LinkReplacingWriter> writers = LinkReplacingWriters();
    for (const auto& end : ends) {
        for (const auto& writer : writers) {
            SCOPED_TRACE(std::string("a link to ") + end.name + ", " + writer.name);
            testutil::TempDir dir;
            const wxString path = dir.File(wxT("page.html"));
            const wxString where = dir.File(wxT("elsewhere"));
            ASSERT_TRUE(end.make(where));
            ASSERT_EQ(0, symlink("elsewhere", path.fn_str()));
            const std::string endBefore = testutil::KindAndIdentity(where) + " " + Attributes(where);

            const testutil::ChildResult child = testutil::RunInChild(
                [&writer, &path] {
                    wxLogNull quiet;
                    return std::string(writer.write(path) ? "written" : "refused");
                },
                0, testutil::kWaitLimitMs);
            ASSERT_FALSE(child.timedOut);
            ASSERT_TRUE(child.exited) << "ended by signal " << child.signal;
            EXPECT_EQ("written", child.report);
            struct stat st;
            ASSERT_EQ(0, lstat(path.fn_str(), &st));
            EXPECT_TRUE(S_ISREG(st.st_mode));
            EXPECT_EQ("new", testutil::ReadBytes(path));
            EXPECT_EQ(AttributesOf(geteuid(), getegid(), NewFileMode()), Attributes(path));
            EXPECT_EQ(endBefore, testutil::KindAndIdentity(where) + " " + Attributes(where));
        }
    }
}

// When the new content cannot be renamed into place (it is on another file
// system) it is copied beside the target and that copy renamed: the copy
// keeps the target's owner, group and permission bits as a rename would.
TEST_F(SafeSaveTest, ACopiedSaveKeepsTheTargetsOwnerGroupAndMode)
{
    struct statfs shm, here;
    if (statfs("/dev/shm", &shm) != 0 || statfs(m_dir.Path().utf8_str(), &here) != 0 ||
        shm.f_type == here.f_type || access("/dev/shm", W_OK) != 0)
        GTEST_SKIP() << "no second file system available";
    const bool root = geteuid() == 0;
    const uid_t owner = root ? 12345 : geteuid();
    const gid_t group = root ? 23456 : getegid();
    const mode_t mode = root ? 06755 : 0751;
    const wxString tmp = wxString::Format(wxT("/dev/shm/pimbrel-copied-save-%d.tmp"), int(getpid()));
    ASSERT_TRUE(testutil::WriteBytes(tmp, "copied"));
    ASSERT_EQ(0, chmod(tmp.fn_str(), 0600));
    ASSERT_TRUE(testutil::WriteBytes(Target(), "old"));
    ASSERT_EQ(0, chown(Target().fn_str(), owner, group));
    ASSERT_EQ(0, chmod(Target().fn_str(), mode));

    EXPECT_TRUE(Q::SafelyCopyFile(tmp, Target(), wxString(), false));
    EXPECT_EQ("copied", testutil::ReadBytes(Target()));
    EXPECT_EQ(AttributesOf(owner, group, mode), Attributes(Target()));
    EXPECT_FALSE(wxFileExists(tmp));
    unlink(tmp.fn_str());
}

// Comparing with a file looks at what it opened: a named pipe put at the
// path between a look and an open never holds the comparison up, nor passes
// for the file, and one there from the start is not opened at all.
TEST_F(SafeSaveTest, FileHoldsNeverWaitsForAPipeSwappedIn)
{
    const wxString path = m_dir.File(wxT("page.html"));
    ASSERT_TRUE(testutil::WriteBytes(path, "same"));
    const testutil::ChildResult child = testutil::RunWhileAPipeComesAndGoes(
        path, [&path] { (void)Q::FileHolds(path, "same", 4); }, 30000);
    ASSERT_FALSE(child.timedOut) << "the comparison was still waiting after " << testutil::kWaitLimitMs << " ms";
    ASSERT_TRUE(child.exited) << "ended by signal " << child.signal;
    EXPECT_EQ("done", child.report);
    EXPECT_TRUE(Q::FileHolds(path, "same", 4));

    // A pipe standing at the path is refused unopened: an open would wake a
    // writer waiting there, only to leave it at a closed pipe.
    const wxString pipe = m_dir.File(wxT("two.html"));
    ASSERT_EQ(0, mkfifo(pipe.fn_str(), 0600));
    bool holds = true;
    EXPECT_EQ(0, testutil::OpensWhile(pipe, [&pipe, &holds] { holds = Q::FileHolds(pipe, "", 0); }));
    EXPECT_FALSE(holds);
}
