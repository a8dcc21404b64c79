// The file stream under the zip writer: the file must hold exactly what the
// writer wrote where it wrote it, however the buffer in between is filled,
// and every failed write, the last one at Close too, must be recorded.
#include "foundation/pnrecordingfileoutputstream.h"

#include "testutil.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// One step of a writer: move to an offset (whence as for SeekO), or write
// count bytes of the letter.
struct Step {
    bool seek;
    wxFileOffset offset;
    wxSeekMode whence;
    size_t count;
    char letter;
};

Step Write(size_t count, char letter) { return Step{false, 0, wxFromStart, count, letter}; }
Step Seek(wxFileOffset offset, wxSeekMode whence = wxFromStart) { return Step{true, offset, whence, 0, 0}; }

// What a file holds after the steps: the model the stream must agree with.
std::string Expected(const std::vector<Step>& steps)
{
    std::string file;
    size_t at = 0;
    for (const Step& s : steps) {
        if (s.seek) {
            const wxFileOffset base = s.whence == wxFromStart ? 0
                                      : s.whence == wxFromCurrent ? static_cast<wxFileOffset>(at)
                                                                  : static_cast<wxFileOffset>(file.size());
            at = static_cast<size_t>(base + s.offset);
            continue;
        }
        if (file.size() < at + s.count)
            file.resize(at + s.count, '\0');
        file.replace(at, s.count, std::string(s.count, s.letter));
        at += s.count;
    }
    return file;
}

} // namespace

TEST(RecordingFileOutputStream, FileHoldsWhatWasWrittenWhereItWasWritten)
{
    const size_t big = 256 * 1024;
    struct Row {
        const char* what;
        std::vector<Step> steps;
    };
    const Row rows[] = {
        {"small writes", {Write(4, 'a'), Write(2, 'b'), Write(30, 'c')}},
        {"back over bytes still held, then on at the end",
         {Write(30, 'a'), Seek(10), Write(4, 'b'), Seek(0, wxFromEnd), Write(5, 'c')}},
        {"back over bytes written long ago",
         {Write(10, 'a'), Write(big, 'b'), Write(100, 'c'), Seek(2), Write(4, 'd'), Seek(0, wxFromEnd), Write(3, 'e')}},
        {"back over bytes held after others went out",
         {Write(big, 'a'), Write(50, 'b'), Seek(big + 10), Write(5, 'c'), Seek(0, wxFromEnd), Write(2, 'd')}},
        {"back across the start of the bytes held",
         {Write(big - 10, 'a'), Write(100, 'b'), Seek(big - 20), Write(40, 'c'), Seek(0, wxFromEnd), Write(1, 'd')}},
        {"writes larger than the buffer",
         {Write(3, 'a'), Write(big + 7, 'b'), Write(2 * big, 'c'), Write(1, 'd')}},
        {"a hole past the end", {Write(5, 'a'), Seek(1000), Write(5, 'b'), Seek(-2, wxFromCurrent), Write(4, 'c')}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        testutil::TempDir dir;
        const wxString path = dir.File(wxT("out.zip"));
        pnRecordingFileOutputStream out(path);
        ASSERT_TRUE(out.IsOk());
        for (const Step& s : r.steps) {
            if (s.seek) {
                ASSERT_NE(wxInvalidOffset, out.SeekO(s.offset, s.whence));
            } else {
                const std::string bytes(s.count, s.letter);
                out.Write(bytes.data(), bytes.size());
                ASSERT_EQ(bytes.size(), out.LastWrite());
            }
        }
        EXPECT_TRUE(out.Close());
        EXPECT_FALSE(out.Failed());
        EXPECT_TRUE(Expected(r.steps) == testutil::ReadBytes(path));
    }

    // A writer that never calls Close loses nothing either.
    testutil::TempDir dir;
    const wxString path = dir.File(wxT("unclosed.zip"));
    {
        pnRecordingFileOutputStream out(path);
        out.Write("held", 4);
    }
    EXPECT_EQ("held", testutil::ReadBytes(path));
}

TEST(RecordingFileOutputStream, AFailureIsRecordedAlsoWhenTheLastBytesGoAtClose)
{
    // A disk that fills up: the file may not grow past 4 KiB.  The writes fail
    // part way through a large write, or only when the bytes held are written
    // at Close; either way the stream says so, with the system's reason.
    struct Row {
        const char* what;
        std::vector<size_t> writes;
    };
    const Row rows[] = {
        {"many small writes, all held until Close", std::vector<size_t>(300, 30)},
        {"one write larger than the buffer", {512 * 1024}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        testutil::TempDir dir;
        const wxString path = dir.File(wxT("out.zip"));
        const testutil::ChildResult child = testutil::RunInChild(
            [&]() {
                pnRecordingFileOutputStream out(path);
                for (size_t count : r.writes) {
                    const std::string bytes(count, 'x');
                    out.Write(bytes.data(), bytes.size());
                    if (out.LastWrite() != bytes.size())
                        return std::string("short write");
                }
                const bool closed = out.Close();
                return std::string(closed ? "closed" : "failed") + (out.Failed() ? " failed: " : " ok: ") +
                       std::string(out.GetFailureReason().utf8_str());
            },
            4096);
        ASSERT_TRUE(child.exited) << "ended by signal " << child.signal;
        EXPECT_EQ("failed failed: File too large", child.report);
    }
}

// A writer of a private file it just made opens only that file: a symbolic
// link, a second name of another file or a named pipe put at its name is
// refused, and the file or pipe keeps what it held (the pipe is held open by
// the test, so an open that waited for it would not wait, but fill it).
// Other writers write where a link leads.
TEST(RecordingFileOutputStream, OpensALinkOnlyWhenToldTo)
{
    const struct {
        const char* what;
        bool follow;
        std::function<bool(const wxString& path, const wxString& other)> put;
    } rows[] = {
        {"a link, followed", true,
         [](const wxString& path, const wxString&) { return symlink("elsewhere", path.fn_str()) == 0; }},
        {"a link", false,
         [](const wxString& path, const wxString&) { return symlink("elsewhere", path.fn_str()) == 0; }},
        {"a second name of another file", false,
         [](const wxString& path, const wxString& other) { return link(other.fn_str(), path.fn_str()) == 0; }},
        {"a named pipe", false, [](const wxString& path, const wxString&) { return mkfifo(path.fn_str(), 0600) == 0; }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        testutil::TempDir dir;
        const wxString path = dir.File(wxT("out.zip"));
        const wxString other = dir.File(wxT("elsewhere"));
        ASSERT_TRUE(testutil::WriteBytes(other, "theirs"));
        ASSERT_TRUE(row.put(path, other));
        const testutil::HeldPipe held(path);
        {
            pnRecordingFileOutputStream out(path, row.follow);
            EXPECT_EQ(row.follow, out.IsOk());
            if (out.IsOk()) {
                EXPECT_TRUE(out.Write("mine", 4).IsOk());
                EXPECT_TRUE(out.Close());
            }
        }
        EXPECT_EQ(row.follow ? "mine" : "theirs", testutil::ReadBytes(other));
        EXPECT_EQ("", held.Pending());
    }
}
