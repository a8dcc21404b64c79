// File and folder operations on real files in a temporary folder.
#include "foundation/quenlarkfileutilities.h"

#include "filefaults.h"
#include "foundation/pnpictureheader.h"
#include "foundation/pntextutilities.h"
#include "foundation/pntypedtextfile.h"
#include "foundation/quenlarkarchiveutilities.h"
#include "testutil.h"

#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/stream.h>

#include <cerrno>
#include <functional>

#include <sys/stat.h>
#include <unistd.h>

using Q = QuenlarkFileUtilities;

namespace {

// Makes test bytes that differ from block to block. With i * 7 alone, byte 1024 would equal byte
// 0, since 7168 is a multiple of 256, and every block of 1024 would look alike. Adding i / 251
// makes byte 1024 a 4, so a block that is repeated or swapped shows up.
std::string Pattern(size_t size)
{
    std::string s(size, '\0');
    for (size_t i = 0; i < size; ++i)
        s[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
    return s;
}

// An output stream that records every write and takes at most `limit` bytes in
// total, like a disk that fills up.
class LimitedOutputStream : public wxOutputStream {
public:
    explicit LimitedOutputStream(size_t limit) : m_limit(limit) {}
    std::string data;
    std::vector<size_t> writes;

protected:
    size_t OnSysWrite(const void* buffer, size_t size) override
    {
        // The size asked for is recorded before the limit is applied, so the list shows how the
        // caller cut its blocks even when a write is refused in part.
        writes.push_back(size);
        // The data never grows past the limit, so the subtraction cannot wrap. With a limit of
        // 2000 and blocks of 1024, the second write takes 976 bytes and sets the error.
        size_t take = std::min(size, m_limit - data.size());
        data.append(static_cast<const char*>(buffer), take);
        if (take < size)
            m_lasterror = wxSTREAM_WRITE_ERROR;
        return take;
    }

private:
    size_t m_limit;
};

// An input stream that fails after delivering some bytes, without ever
// reporting its end.
class FailingInputStream : public wxInputStream {
public:
    explicit FailingInputStream(size_t good) : m_good(good) {}

protected:
    size_t OnSysRead(void* buffer, size_t size) override
    {
        // With 1500 good bytes, reads of 1024 give 1024, then 476, then nothing.
        size_t give = std::min(size, m_good);
        memset(buffer, 'x', give);
        m_good -= give;
        // The error is set only by a read that gives nothing, and it is a read error and not the
        // end-of-file state. A loop that waits for Eof() would therefore never finish.
        if (give == 0)
            m_lasterror = wxSTREAM_READ_ERROR;
        return give;
    }

private:
    size_t m_good;
};

// Gives the permission bits without the file type, following links as stat does. A path that
// cannot be examined gives 0, which cannot be told from a file with no permissions at all.
mode_t ModeOf(const wxString& path)
{
    struct stat st;
    return stat(path.utf8_str(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

} // namespace

TEST(BlockCopy, CountedCopyMovesExactlyTheCountInBlocks)
{
    const std::string source = Pattern(2500);
    struct Row { size_t count; std::vector<size_t> blocks; };
    // The blocks are at most 1024 bytes: 2500 is 1024 + 1024 + 452, and a count of zero writes
    // nothing. In the rows below 2500 the source holds more than the count, so a copy that ran on
    // to the end would fail.
    const Row rows[] = {{2500, {1024, 1024, 452}}, {1024, {1024}}, {0, {}}, {10, {10}}};
    for (const Row& r : rows) {
        wxMemoryInputStream in(source.data(), source.size());
        // A limit of one megabyte is far above the 2500 bytes of the source, so it plays no part
        // here.
        LimitedOutputStream out(1 << 20);
        EXPECT_TRUE(Q::BufferedCopy(in, out, static_cast<wxFileOffset>(r.count)));
        EXPECT_EQ(source.substr(0, r.count), out.data);
        EXPECT_EQ(r.blocks, out.writes) << r.count;
    }
}

TEST(BlockCopy, TruncatedCopiesAreFailures)
{
    const std::string source = Pattern(3000);
    {   // The input holds fewer bytes than asked for.
        wxMemoryInputStream in(source.data(), 1500);
        LimitedOutputStream out(1 << 20);
        EXPECT_FALSE(Q::BufferedCopy(in, out, 3000));
        wxMemoryInputStream tiny(source.data(), 10);
        // The output still has plenty of room after the 1500 bytes it took, so the failure comes
        // from the ten-byte input alone.
        EXPECT_FALSE(pnBufferedCopy(tiny, out, 20));
    }
    {   // The output fills up.
        wxMemoryInputStream in(source.data(), source.size());
        LimitedOutputStream out(2000);
        EXPECT_FALSE(Q::BufferedCopy(in, out, 3000));
        wxMemoryInputStream in2(source.data(), source.size());
        LimitedOutputStream out2(2000);
        // Without a count there is no total to compare with, so the copy has to notice the failed
        // write itself.
        EXPECT_FALSE(Q::BufferedCopy(in2, out2));
    }
    {   // Copy to the end: an input that fails without reporting its end stops
        // the copy (it must not read forever) and is reported.
        FailingInputStream in(1500);
        LimitedOutputStream out(1 << 20);
        EXPECT_FALSE(Q::BufferedCopy(in, out));
        // The bytes that did arrive, 1024 and then 476, are still passed on. The false result only
        // says that the copy is not whole.
        EXPECT_EQ(1500u, out.data.size());
    }
    {   // A whole copy to the end succeeds.
        wxMemoryInputStream in(source.data(), source.size());
        LimitedOutputStream out(1 << 20);
        EXPECT_TRUE(Q::BufferedCopy(in, out));
        EXPECT_EQ(source, out.data);
    }
}

TEST(BlockCopy, FileToStreamAndStreamToFile)
{
    testutil::TempDir dir;
    const std::string source = Pattern(2500);
    ASSERT_TRUE(testutil::WriteBytes(dir.File(wxT("in.bin")), source));

    LimitedOutputStream out(1 << 20);
    EXPECT_TRUE(pnCopyFileToStream(out, dir.File(wxT("in.bin"))));
    EXPECT_EQ(source, out.data);
    EXPECT_EQ((std::vector<size_t>{1024, 1024, 452}), out.writes);

    // The limit is below one block, so even the first write comes up short.
    LimitedOutputStream small(1000);
    EXPECT_FALSE(Q::CopyFileToStream(small, dir.File(wxT("in.bin"))));
    EXPECT_FALSE(Q::CopyFileToStream(out, dir.File(wxT("missing"))));

    wxMemoryInputStream in(source.data(), source.size());
    // The count ends the copy 500 bytes before the end of the stream.
    EXPECT_TRUE(pnCopyStreamToFile(in, dir.File(wxT("out.bin")), 2000));
    EXPECT_EQ(source.substr(0, 2000), testutil::ReadBytes(dir.File(wxT("out.bin"))));

    wxMemoryInputStream shortIn(source.data(), 100);
    EXPECT_FALSE(Q::CopyStreamToFile(shortIn, dir.File(wxT("short.bin")), 2000));
    wxMemoryInputStream again(source.data(), source.size());
    // Silences the wxWidgets log until the end of the test, since opening a file in a missing
    // folder is expected to report an error.
    wxLogNull quiet;
    EXPECT_FALSE(Q::CopyStreamToFile(again, dir.File(wxT("no/such/folder.bin")), 10));
}

TEST(CopyFile, CopiesBytesAndPermissions)
{
    testutil::TempDir dir;
    const wxString src = dir.File(wxT("src")), dst = dir.File(wxT("dst"));
    const std::string content = Pattern(10000);
    ASSERT_TRUE(testutil::WriteBytes(src, content));
    // This mode is unlike what a newly created file usually gets, so finding it on the copy shows
    // that it was carried over.
    chmod(src.utf8_str(), 0751);
    ASSERT_TRUE(testutil::WriteBytes(dst, "old"));

    {
        wxLogNull quiet;
        EXPECT_FALSE(Q::CopyFile(src, dst, 0));  // no overwrite
    }
    EXPECT_EQ("old", testutil::ReadBytes(dst));

    // Under this mask a plainly created file would lose the group and other bits: 0751 would
    // become 0700. Finding 0751 on the target shows that the mode was set apart from creation. The
    // mask belongs to the whole process, so it is put back at once.
    mode_t oldMask = umask(077);
    EXPECT_TRUE(Q::CopyFile(src, dst, pnCOPY_OVERWRITE));
    umask(oldMask);
    EXPECT_EQ(content, testutil::ReadBytes(dst));
    EXPECT_EQ(0751u, ModeOf(dst));

    ASSERT_TRUE(testutil::WriteBytes(dir.File(wxT("empty")), ""));
    EXPECT_TRUE(Q::CopyFile(dir.File(wxT("empty")), dir.File(wxT("empty2")), 0));
    EXPECT_TRUE(wxFileExists(dir.File(wxT("empty2"))));
    EXPECT_TRUE(Q::FilesEqual(src, dst));

    {
        wxLogNull quiet;
        // The numbers 0 to 3 cover the combinations of the two lowest flag bits, and a missing
        // source fails under each of them.
        for (int flags : {0, 1, 2, 3})
            EXPECT_FALSE(Q::CopyFile(dir.File(wxT("missing")), dir.File(wxT("x")), flags)) << flags;
        EXPECT_FALSE(Q::CopyFile(dir.Path(), dir.File(wxT("x")), pnCOPY_OVERWRITE));
    }
    // None of the five failed calls above may have created the target before finding out that the
    // source was no good.
    EXPECT_FALSE(wxFileExists(dir.File(wxT("x"))));
}

TEST(CopyFile, ATruncatedCopyIsAFailureAndKeepsTheTarget)
{
    // The disk fills up part way: an existing target keeps its content, a new
    // one is not left half written, and nothing else is left beside them.
    for (const bool targetExists : {true, false}) {
        // Each pass gets its own folder, so the count of files at the end is not disturbed by the
        // pass before.
        testutil::TempDir dir;
        const wxString src = dir.File(wxT("src")), dst = dir.File(wxT("dst"));
        ASSERT_TRUE(testutil::WriteBytes(src, Pattern(20000)));
        if (targetExists) {
            ASSERT_TRUE(testutil::WriteBytes(dst, "old"));
        }
        bool copied;
        {
            // The source has 20000 bytes and the limit is 6000, so the copy must break off. The
            // inner block ends the limit before the checks run.
            filefaults::FileSizeLimit limit(6000);
            copied = Q::CopyFile(src, dst, pnCOPY_OVERWRITE | pnCOPY_IGNORE_PERMISSION_ERRORS);
        }
        EXPECT_FALSE(copied) << targetExists;
        EXPECT_EQ(targetExists, wxFileExists(dst)) << targetExists;
        if (targetExists) {
            EXPECT_EQ("old", testutil::ReadBytes(dst));
        }
        wxArrayString files;
        // Hidden files are listed too, so a leftover working file with a leading dot would be
        // counted. Expected are source and target, or the source alone.
        wxDir::GetAllFiles(dir.Path(), &files, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN);
        EXPECT_EQ(targetExists ? 2u : 1u, files.size()) << wxJoin(files, '\n');
    }
}

TEST(CopyFile, RenameOrCopyKeepsTheTargetUntilReplaced)
{
    testutil::TempDir dir;
    const wxString a = dir.File(wxT("a")), b = dir.File(wxT("b"));
    ASSERT_TRUE(testutil::WriteBytes(a, "new"));
    ASSERT_TRUE(testutil::WriteBytes(b, "old"));
    EXPECT_TRUE(Q::RenameOrCopyFile(a, b));
    EXPECT_FALSE(wxFileExists(a));
    EXPECT_EQ("new", testutil::ReadBytes(b));

    // A missing source leaves the target as it was.
    {
        wxLogNull quiet;
        // The first call moved the source away, so the same call now has no source.
        EXPECT_FALSE(Q::RenameOrCopyFile(a, b));
    }
    EXPECT_EQ("new", testutil::ReadBytes(b));
}

TEST(FileQueries, EqualityReadOnlyAndModes)
{
    testutil::TempDir dir;
    std::string base = Pattern(3000);
    std::string zeroTail = base;
    zeroTail[100] = '\0';
    std::string zeroTail2 = zeroTail;
    // Byte 200 of the pattern is 120, the letter x, so writing Q really changes it. Both strings
    // have a zero at index 100, and a comparison that stopped there, as one of C strings does,
    // would call the files equal.
    zeroTail2[200] = 'Q';  // differs only after a shared zero byte
    struct Row { std::string a, b; bool equal; };
    const Row rows[] = {{"", "", true}, {base, base, true}, {base, base + "x", false},
                        {zeroTail, zeroTail2, false}, {"abc", "abd", false}};
    // Both files are rewritten for each row. After the loop, a still exists and is used by the
    // checks below.
    for (const Row& r : rows) {
        testutil::WriteBytes(dir.File(wxT("a")), r.a);
        testutil::WriteBytes(dir.File(wxT("b")), r.b);
        EXPECT_EQ(r.equal, Q::FilesEqual(dir.File(wxT("a")), dir.File(wxT("b"))));
    }
    EXPECT_FALSE(Q::FilesEqual(dir.File(wxT("a")), dir.File(wxT("missing"))));

    EXPECT_FALSE(pnIsReadOnly(dir.File(wxT("missing"))));
    EXPECT_FALSE(Q::IsReadOnly(dir.File(wxT("a"))));
    EXPECT_FALSE(Q::IsReadOnly(dir.Path()));  // a folder is not a read-only file

    mode_t oldMask = umask(022);
    // An empty name asks for the mode a new file would get: 0666 without the bits of the mask 022
    // is 0644.
    EXPECT_EQ(0644, Q::GetFileMode(wxString()));
    umask(oldMask);
    EXPECT_TRUE(Q::Chmod(dir.File(wxT("a")), 0640));
    // For an existing file the type bits are included: 0100000 marks a regular file, and 0640 is
    // what Chmod set.
    EXPECT_EQ(0100640, Q::GetFileMode(dir.File(wxT("a"))));
    {
        wxLogNull quiet;
        EXPECT_FALSE(Q::Chmod(dir.File(wxT("missing")), 0640));
    }

    // FindAndChmod reaches files in subfolders and hidden folders.
    wxMkdir(dir.File(wxT(".hid")));
    testutil::WriteBytes(dir.File(wxT(".hid/target.sh")), "x");
    testutil::WriteBytes(dir.File(wxT("target.sh")), "x");
    // This name begins with the name searched for, so it catches a search that matches only the
    // start.
    testutil::WriteBytes(dir.File(wxT("target.sh2")), "x");
    EXPECT_TRUE(Q::FindAndChmod(dir.Path(), wxT("target.sh"), 0700));
    EXPECT_EQ(0700u, ModeOf(dir.File(wxT(".hid/target.sh"))));
    EXPECT_EQ(0700u, ModeOf(dir.File(wxT("target.sh"))));
    EXPECT_NE(0700u, ModeOf(dir.File(wxT("target.sh2"))));
    // Finding no file of that name is a failure, not an empty success.
    EXPECT_FALSE(Q::FindAndChmod(dir.Path(), wxT("nothing"), 0700));
}

TEST(Folders, MkDirRecursively)
{
    testutil::TempDir dir;
    EXPECT_TRUE(pnMkDirRecursively(dir.File(wxT("a/b/c"))));
    EXPECT_TRUE(wxDirExists(dir.File(wxT("a/b/c"))));
    EXPECT_TRUE(Q::MkDirRecursively(dir.File(wxT("a/b/c"))));  // already there

    // A backslash separates folders just as a slash does, so x and y become two levels and not one
    // folder with an odd name.
    EXPECT_TRUE(Q::MkDirRecursively(dir.Path() + wxT("/x\\y")));
    EXPECT_TRUE(wxDirExists(dir.File(wxT("x/y"))));
    // Doubled slashes and one at the end add no empty levels.
    EXPECT_TRUE(Q::MkDirRecursively(dir.Path() + wxT("//d//e/")));
    EXPECT_TRUE(wxDirExists(dir.File(wxT("d/e"))));

    testutil::WriteBytes(dir.File(wxT("file")), "x");
    {
        wxLogNull quiet;
        // A plain file stands where a folder is needed, so nothing can be made below it.
        EXPECT_FALSE(Q::MkDirRecursively(dir.File(wxT("file/sub"))));
    }

    // A relative path creates its first folder too.
    wxString cwd = wxGetCwd();
    // The working folder belongs to the whole process. The call below is checked with EXPECT and
    // not ASSERT, so a failure still reaches the line that restores it.
    wxSetWorkingDirectory(dir.Path());
    EXPECT_TRUE(Q::MkDirRecursively(wxT("rel/sub")));
    wxSetWorkingDirectory(cwd);
    EXPECT_TRUE(wxDirExists(dir.File(wxT("rel/sub"))));
}

TEST(Folders, RemoveDirRecursivelyStaysInsideTheTree)
{
    testutil::TempDir dir;
    // Outside the tree: a folder and a file the tree links to.
    wxMkdir(dir.File(wxT("outside")));
    testutil::WriteBytes(dir.File(wxT("outside/keep.txt")), "keep");
    testutil::WriteBytes(dir.File(wxT("keep2.txt")), "keep");

    const wxString tree = dir.File(wxT("tree"));
    ASSERT_TRUE(Q::MkDirRecursively(tree + wxT("/sub/deeper")));
    testutil::WriteBytes(tree + wxT("/a.txt"), "a");
    testutil::WriteBytes(tree + wxT("/.hidden"), "h");
    wxMkdir(tree + wxT("/.hiddendir"));
    testutil::WriteBytes(tree + wxT("/.hiddendir/x"), "x");
    testutil::WriteBytes(tree + wxT("/sub/deeper/b.txt"), "b");
    // A removal that went through this link would empty the outside folder. Only the link itself
    // may be deleted.
    ASSERT_EQ(0, symlink(dir.File(wxT("outside")).utf8_str(), (tree + wxT("/sub/linkdir")).utf8_str()));
    ASSERT_EQ(0, symlink(dir.File(wxT("keep2.txt")).utf8_str(), (tree + wxT("/linkfile")).utf8_str()));
    // The link leads nowhere, so a test for existence that follows links says no. The entry is
    // there all the same, and the folder cannot be removed until it is deleted.
    ASSERT_EQ(0, symlink("/nowhere", (tree + wxT("/dangling")).utf8_str()));

    EXPECT_TRUE(Q::RemoveDirRecursively(tree));
    EXPECT_FALSE(wxDirExists(tree));
    EXPECT_EQ("keep", testutil::ReadBytes(dir.File(wxT("outside/keep.txt"))));
    EXPECT_EQ("keep", testutil::ReadBytes(dir.File(wxT("keep2.txt"))));

    // A link to a folder given as the folder loses only the link.
    const wxString link = dir.File(wxT("link"));
    ASSERT_EQ(0, symlink(dir.File(wxT("outside")).utf8_str(), link.utf8_str()));
    EXPECT_TRUE(Q::RemoveDirRecursively(link));
    EXPECT_EQ("keep", testutil::ReadBytes(dir.File(wxT("outside/keep.txt"))));

    EXPECT_FALSE(Q::RemoveDirRecursively(dir.File(wxT("missing"))));
    // A plain file is refused and stays in place, although its path exists.
    EXPECT_FALSE(Q::RemoveDirRecursively(dir.File(wxT("keep2.txt"))));
    EXPECT_TRUE(wxFileExists(dir.File(wxT("keep2.txt"))));
}

TEST(Folders, RemoveDirRecursivelyReportsWhatRemains)
{
    testutil::TempDir dir;
    const wxString tree = dir.File(wxT("tree"));
    const wxString stuck = tree + wxT("/locked/f");
    ASSERT_TRUE(Q::MkDirRecursively(tree + wxT("/locked")));
    testutil::WriteBytes(stuck, "f");
    testutil::WriteBytes(tree + wxT("/other"), "o");

    // An entry that cannot be deleted: permission bits stop an ordinary user;
    // root is only stopped by the immutable attribute, where the file system has it.
    bool removed, stuckRemains, otherRemains;
    // The outcome is stored in variables in both branches, because the obstacle is lifted at the
    // end of each branch, before the checks.
    if (geteuid() == 0) {
        filefaults::ImmutableFile immutable(stuck);
        if (!immutable.Ok())
            GTEST_SKIP() << "no way to make an undeletable file here";
        removed = Q::RemoveDirRecursively(tree);
        stuckRemains = wxFileExists(stuck);
        otherRemains = wxFileExists(tree + wxT("/other"));
    } else {
        // Deleting a file needs write permission on its folder, not on the file. Mode 0500 still
        // lets the folder be listed and entered, so f is found but cannot be removed.
        chmod((tree + wxT("/locked")).utf8_str(), 0500);
        removed = Q::RemoveDirRecursively(tree);
        stuckRemains = wxFileExists(stuck);
        otherRemains = wxFileExists(tree + wxT("/other"));
        // Without this the temporary folder could not be emptied afterwards.
        chmod((tree + wxT("/locked")).utf8_str(), 0700);
    }
    EXPECT_FALSE(removed);
    EXPECT_TRUE(stuckRemains);
    EXPECT_FALSE(otherRemains);  // everything else is still deleted
}

TEST(Folders, CopyDir)
{
    testutil::TempDir dir;
    const wxString src = dir.File(wxT("src")), dst = dir.File(wxT("dst"));
    ASSERT_TRUE(Q::MkDirRecursively(src + wxT("/sub")));
    testutil::WriteBytes(src + wxT("/a.dtempl"), "A");
    testutil::WriteBytes(src + wxT("/b.txt"), "B");
    testutil::WriteBytes(src + wxT("/.hidden.dtempl"), "H");
    testutil::WriteBytes(src + wxT("/sub/c.dtempl"), "C");
    wxMkdir(dst);
    testutil::WriteBytes(dst + wxT("/a.dtempl"), "mine");

    // Files only, keep existing: the user's own copy survives.
    EXPECT_TRUE(Q::CopyDir(src, dst, true, wxT("*"), wxDIR_FILES));
    EXPECT_EQ("mine", testutil::ReadBytes(dst + wxT("/a.dtempl")));
    EXPECT_EQ("B", testutil::ReadBytes(dst + wxT("/b.txt")));
    EXPECT_FALSE(wxFileExists(dst + wxT("/.hidden.dtempl")));
    EXPECT_FALSE(wxDirExists(dst + wxT("/sub")));

    // Overwrite, descend, with a pattern and hidden files.
    EXPECT_TRUE(Q::CopyDir(src, dst, false, wxT("*.dtempl"), wxDIR_FILES | wxDIR_DIRS | wxDIR_HIDDEN));
    EXPECT_EQ("A", testutil::ReadBytes(dst + wxT("/a.dtempl")));
    EXPECT_EQ("H", testutil::ReadBytes(dst + wxT("/.hidden.dtempl")));
    EXPECT_EQ("C", testutil::ReadBytes(dst + wxT("/sub/c.dtempl")));

    // A missing source still creates the target folder.
    EXPECT_TRUE(Q::CopyDir(dir.File(wxT("nosrc")), dir.File(wxT("newdst")), false, wxT("*"), 1));
    EXPECT_TRUE(wxDirExists(dir.File(wxT("newdst"))));
}

TEST(FileQueries, FindHtmlEncoding)
{
    testutil::TempDir dir;
    struct Row { std::string content; const char* expected; };
    // The value ends at a quote, a semicolon or a space, and it is found outside a meta tag and
    // among bytes that are not valid UTF-8. Only the first 400 bytes are searched. After 392
    // spaces the eight characters of charset= fill them exactly and leave no value. After 390
    // spaces two bytes remain, which gives ut.
    const Row rows[] = {
        {"<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\"/>", "utf-8"},
        {"<meta content='x; charset=ISO-8859-1;'>", "ISO-8859-1"},
        {"<meta Charset=\"utf-8\">", ""},
        {"<html>charset=windows-1252", "windows-1252"},
        {"<meta charset=koi8-r data>", "koi8-r"},
        {"\xff\xfe<html>caf\xe9 charset=latin1\"", "latin1"},
        {std::string(400, ' ') + "charset=utf-8", ""},
        {std::string(392, ' ') + "charset=utf-8", ""},   // only the name fits in 400 bytes
        {std::string(390, ' ') + "charset=utf-8", "ut"},
    };
    for (const Row& r : rows) {
        testutil::WriteBytes(dir.File(wxT("f.html")), r.content);
        EXPECT_EQ(wxString::FromUTF8(r.expected), Q::FindHtmlEncoding(dir.File(wxT("f.html"))))
            << r.content;
    }
    // A missing file gives the same empty result as a file that names no encoding.
    EXPECT_EQ(wxString(), Q::FindHtmlEncoding(dir.File(wxT("missing.html"))));
}

// A file operation that fails on a path of a megabyte (a name from a project
// or a book) quotes the path by its excerpt: a message box or the Log page
// lays out all it is given, and the whole path went into the message once
// or twice.
TEST(FileMessages, QuoteALongPathByItsExcerpt)
{
    testutil::TempDir dir;
    // A name of a megabyte is far longer than file systems accept, so every operation on it fails
    // without further preparation.
    const wxString mb(wxT('p'), 1u << 20);
    const wxString longPath = dir.File(mb);
    ASSERT_TRUE(testutil::WriteBytes(dir.File("file.txt"), "x"));
    ASSERT_TRUE(wxMkdir(dir.File("folder")));
    wxArrayString files, names;
    files.Add(dir.File("file.txt"));
    names.Add(wxT("a/file.txt"));
    // A real archive is needed so that the unpacking row fails on its target folder and not on the
    // archive.
    ASSERT_TRUE(pnCreateZipArchive(dir.File("book.zip"), files, names));
    // Each road gives its message: the reason it returns, or what it logs.
    const auto logged = [](const std::function<void()>& road) {
        // The capture lasts for one call only, so the messages of one row do not run into the
        // next.
        testutil::LogCapture log;
        road();
        return log.Text();
    };
    const struct {
        const char* what;
        // A function and not a finished text, so each operation runs inside the loop below, under
        // the trace that names its row. The captures are references to locals that outlive the
        // table.
        std::function<wxString()> message;
        const char* phrase;   // the message holds it, "@" standing for the quoted path
        // The full path, which the loop shortens before comparing. The first two rows make the
        // same call, because its one message quotes two paths: the file and the missing folder.
        wxString quoted;
    } rows[] = {
        {"a file written where no folder is", [&] { return Q::DescribeWriteFailure(longPath + "/a.txt", ENOENT); },
         "Could not write @: ", longPath + "/a.txt"},
        {"the missing folder on its way", [&] { return Q::DescribeWriteFailure(longPath + "/a.txt", ENOENT); },
         ": the folder @ does not exist.", longPath},
        {"a file copied from nowhere", [&] { return logged([&] { Q::CopyFile(longPath, dir.File("copy"), 0); }); },
         "Impossible to get permissions for file '@'", longPath},
        {"a file renamed from nowhere",
         [&] { return logged([&] { Q::RenameOrCopyFile(longPath, dir.File("renamed")); }); }, "Could not rename @ to ",
         longPath},
        {"permissions of nothing", [&] { return logged([&] { Q::Chmod(longPath, 0644); }); },
         "Failed to set file permission for @", longPath},
        {"a file that cannot be created, and the question whether to try again",
         [&] {
             wxString asked;
             // Replaces the question put to the user, so that the text is collected and no window
             // waits for an answer. Returning false declines another try, which ends the call. The
             // previous handler is put back afterwards because the setting outlives this row.
             const pnFileQuestion previous = pnSetFileQuestion([&asked](const wxString& message, const wxString&,
                                                                        wxWindow*) {
                 asked += message;
                 return false;
             });
             wxFFile* file = nullptr;
             const wxString log = logged([&] { Q::SafelyCreateFile(&file, longPath); });
             pnSetFileQuestion(previous);
             // Joining both texts puts the log and the question under the same length checks.
             return log + asked;
         },
         "Sorry, could not write to @.\nTry again?", longPath},
        {"a text file that cannot be written",
         [&] { return logged([&] { pnWriteText1(longPath, wxT("x"), wxString(), pnTextFileType_Unix, 0); }); },
         "@", longPath},
        {"an archive that cannot be opened",
         [&] { return logged([&] { QuenlarkArchiveUtilities::UnzipTo(longPath, dir.File("out")); }); },
         "Could not open @: ", longPath},
        {"an archive unpacked where no folder can be made",
         [&] { return logged([&] { QuenlarkArchiveUtilities::UnzipTo(dir.File("book.zip"), longPath); }); },
         "Could not create folder @: ", longPath},
        {"an archive that cannot be written",
         [&] {
             wxString failure;
             // The reason comes back through the last argument here, so nothing has to be captured
             // from the log.
             pnWriteZip(longPath, {pnZipItem{dir.File("file.txt"), wxT("file.txt")}}, -1, nullptr, &failure);
             return failure;
         },
         "Could not write @: ", longPath},
        {"a folder copied where none can be made",
         [&] {
             wxString error;
             // The sum takes error by reference and reads it only after logged has returned, so it
             // includes what the copy stored there.
             return logged([&] { pnRecursiveCopy(dir.File("folder"), longPath, &error); }) + error;
         },
         "Could not create folder @", longPath},
        {"a file copied into a folder that cannot be made",
         [&] {
             return logged([&] {
                 QuenlarkArchiveUtilities::CopyTo(dir.Path(), wxArrayString(1, &files[0]), longPath);
             });
         },
         "Could not create folder @: ", longPath},
        {"a picture too large to open",
         [&] {
             pnPictureHeader header;
             header.width = header.height = 100000;
             // 100000 times 100000 is ten thousand million, too large for 32 bits. The header is
             // filled by hand, so no picture is needed.
             header.pixels = 10000000000ULL;
             return pnPictureTooLargeMessage(longPath, header, 1000000);
         },
         "Sorry, the picture @ is too large to open", longPath},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        const wxString message = row.message();
        wxString expected = wxString::FromUTF8(row.phrase);
        // The excerpt comes from the same function the messages are expected to use, so the test
        // does not fix its exact form.
        expected.Replace(wxT("@"), pnPathExcerpt(row.quoted));
        EXPECT_NE(wxNOT_FOUND, message.Find(expected)) << testutil::Utf8(message.Left(300));
        // A run of p one longer than an excerpt must not occur anywhere, which also catches a path
        // that was cut, but not short enough.
        EXPECT_EQ(wxNOT_FOUND, message.Find(mb.Left(pnPATH_EXCERPT_LENGTH + 1)));
        // Three excerpt lengths leave room for two quoted paths and the wording around them. On
        // failure only the first 300 characters are printed, since the message could be megabytes
        // long.
        EXPECT_LT(message.length(), 3 * pnPATH_EXCERPT_LENGTH) << testutil::Utf8(message.Left(300));
    }
}
