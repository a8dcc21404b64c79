// Line endings, encodings and the safe replacement of typed text files.
#include "foundation/pntypedtextfile.h"

#include "testutil.h"

#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/log.h>

#include <csignal>
#include <string>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using testutil::LogCapture;

TEST(TypedTextFile, LineEndingConventions)
{
    EXPECT_EQ(pnResolveTextFileType(pnTextFileType_None), pnTextFileType_None);
    // Native resolves to Unix here, so the Native row in the cases below expects bare LF endings.
    // These tests already need a POSIX system for chmod and setrlimit.
    EXPECT_EQ(pnResolveTextFileType(pnTextFileType_Native), pnTextFileType_Unix);
    EXPECT_EQ(pnResolveTextFileType(pnTextFileType_Unix), pnTextFileType_Unix);
    EXPECT_EQ(pnResolveTextFileType(pnTextFileType_Dos), pnTextFileType_Dos);

    struct Case {
        const char* in;
        pnTextFileType type;
        const char* out;
    };
    // In the Unix, Dos and Native rows a CR never survives on its own: "a\rb" becomes "ab",
    // joining the letters instead of breaking the line. For Dos each LF then ends up as exactly
    // one CRLF, so "a\r\nb" comes back unchanged rather than as "a\r\r\nb", and the mixed
    // "a\r\nb\nc\rd" gives "a\r\nb\r\ncd". None leaves even a lone CR alone.
    const Case cases[] = {
        {"a\nb", pnTextFileType_Dos, "a\r\nb"},
        {"a\r\nb", pnTextFileType_Dos, "a\r\nb"},
        {"a\r\nb", pnTextFileType_Unix, "a\nb"},
        {"a\rb", pnTextFileType_Unix, "ab"},
        {"a\r\nb\nc\rd\n", pnTextFileType_Native, "a\nb\ncd\n"},
        {"a\r\nb\nc\rd", pnTextFileType_Dos, "a\r\nb\r\ncd"},
        {"a\r\nb\rc", pnTextFileType_None, "a\r\nb\rc"},
        {"", pnTextFileType_Dos, ""},
    };
    for (const Case& c : cases) {
        wxString text = wxString::FromUTF8(c.in);
        pnApplyTextFileType(text, c.type);
        // PrintToString escapes CR and LF, so a failing row shows its endings instead of breaking
        // the output.
        EXPECT_EQ(text, wxString::FromUTF8(c.out)) << "input " << testing::PrintToString(std::string(c.in))
                                                  << " type " << c.type;
    }
}

TEST(TypedTextFile, RecognisesRichTextXmlByItsExactStart)
{
    // Five characters are enough to match, but they must be the very first and in lower case: a
    // leading space, "<?XML" or the shorter "<?xm" all fail.
    const std::pair<const char*, bool> cases[] = {
        {"<?xml version=\"1.0\"?><richtext/>", true},
        {"<?xml", true},
        {" <?xml version=\"1.0\"?>", false},
        {"<?XML version=\"1.0\"?>", false},
        {"<?xm", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(pnIsRichTextXML(wxString::FromUTF8(c.first)), c.second) << c.first;
}

// GoogleTest builds a new fixture for each test, so each has its own m_dir and the tests that
// count the files left in it see only their own. The target does not exist until a test writes it.
class TypedTextWriteTest : public ::testing::Test {
protected:
    wxString Target() const { return m_dir.File(wxT("out.txt")); }
    testutil::TempDir m_dir;
};

TEST_F(TypedTextWriteTest, EncodingsAndByteOrderMark)
{
    const wxString text = wxString::FromUTF8("caf\xC3\xA9\n");
    struct Case {
        const char* encoding;
        int flags;
        std::string bytes;
    };
    // The flag adds the mark EF BB BF only when the output is UTF-8, which here includes the empty
    // name and "<System>", and the name's case does not matter; iso-8859-1 ignores it. The
    // literals are split after \xBF because the letters c, a and f are hex digits and would be
    // read as part of the escape. The UTF-16LE row passes its length, 5 characters of 2 bytes,
    // since a plain literal would end at the first zero.
    const Case cases[] = {
        {"", 0, "caf\xC3\xA9\n"},
        {"", pnTEXT_FILE_UTF8_BOM, "\xEF\xBB\xBF" "caf\xC3\xA9\n"},
        {"<System>", pnTEXT_FILE_UTF8_BOM, "\xEF\xBB\xBF" "caf\xC3\xA9\n"},
        {"UTF-8", pnTEXT_FILE_UTF8_BOM, "\xEF\xBB\xBF" "caf\xC3\xA9\n"},
        {"utf-8", pnTEXT_FILE_UTF8_BOM, "\xEF\xBB\xBF" "caf\xC3\xA9\n"},
        {"Utf-8", 0, "caf\xC3\xA9\n"},
        {"iso-8859-1", pnTEXT_FILE_UTF8_BOM, "caf\xE9\n"},
        {"iso-8859-1", 0, "caf\xE9\n"},
        // Encodings whose bytes hold zeros are written in full.
        {"UTF-16LE", 0, std::string("c\0a\0f\0\xE9\0\n\0", 10)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.encoding);
        ASSERT_TRUE(pnWriteText1(Target(), text, wxString::FromUTF8(c.encoding), pnTextFileType_None, c.flags));
        EXPECT_EQ(testutil::ReadBytes(Target()), c.bytes);
    }
}

TEST_F(TypedTextWriteTest, UnrepresentableTextFallsBackToUtf8)
{
    LogCapture log;
    // Latin-1 has no omega, so the whole text goes out as UTF-8, with success returned and the
    // change of encoding only logged.
    const wxString text = wxString::FromUTF8("\xCE\xA9 ohm");
    ASSERT_TRUE(pnWriteText1(Target(), text, wxT("iso-8859-1"), pnTextFileType_None, 0));
    EXPECT_EQ(testutil::ReadBytes(Target()), "\xCE\xA9 ohm");
    EXPECT_EQ(log.Text(), wxT("There was a problem converting to encoding iso-8859-1 while writing to ") +
                            Target() + wxT(". Using UTF-8 instead.\n"));
}

// Half a surrogate pair has no UTF-8 form.
TEST_F(TypedTextWriteTest, TextThatCannotBeUtf8LeavesTheFileAlone)
{
    ASSERT_TRUE(testutil::WriteBytes(Target(), "old"));
    wxString text = wxT("half a pair: ");
    // Added as a single character because a UTF-8 literal cannot carry a surrogate. As UTF-8 is
    // already the encoding asked for, there is nothing to fall back to, and the message below ends
    // without naming a substitute.
    text += wxUniChar(0xD800);
    LogCapture log;
    EXPECT_FALSE(pnWriteText1(Target(), text, wxT("UTF-8"), pnTextFileType_None, 0));
    EXPECT_EQ(testutil::ReadBytes(Target()), "old");
    EXPECT_EQ(log.Text(), wxT("There was a problem converting to encoding UTF-8 while writing to ") + Target() +
                            wxT(".\n"));
}

TEST_F(TypedTextWriteTest, ReplacesTheFileKeepingItsPermissionsAndNoBackup)
{
    ASSERT_TRUE(testutil::WriteBytes(Target(), "old"));
    ASSERT_TRUE(testutil::WriteBytes(Target() + wxT(".bak"), "older backup"));
    // 0640 differs from the 0600 and 0644 that new files commonly get, so a replacement that did
    // not copy the old mode would show.
    ASSERT_EQ(chmod(Target().utf8_str(), 0640), 0);
    ASSERT_TRUE(pnWriteText1(Target(), wxT("one\ntwo\n"), wxT(""), pnTextFileType_Dos, 0));
    EXPECT_EQ(testutil::ReadBytes(Target()), "one\r\ntwo\r\n");
    struct stat st;
    ASSERT_EQ(stat(Target().utf8_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    wxArrayString left;
    wxDir::GetAllFiles(m_dir.Path(), &left);
    // A count of one means that the ".bak" made above is gone too, as well as any temporary file.
    ASSERT_EQ(left.size(), 1u) << "only the target remains";

    EXPECT_FALSE(pnWriteText1(wxEmptyString, wxT("x"), wxT(""), pnTextFileType_None, 0));
}

// A write that the disk does not take in full (here a file-size limit) leaves
// the previous file in place and is reported.
TEST_F(TypedTextWriteTest, ShortWriteKeepsThePreviousFile)
{
    ASSERT_TRUE(testutil::WriteBytes(Target(), "previous content"));
    const wxString text(wxT('x'), 100000);
    LogCapture log;
    bool written;
    {
        // The limit and the signal setting hold for the whole process, so both are put back before
        // any check runs or reads files. Only the soft limit is lowered, because an ordinary
        // process may raise that again up to the hard one.
        struct rlimit old;
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
        // By default SIGXFSZ ends the process; ignored, it lets the write past 4096 bytes fail
        // with an error that the code can report.
        void (*oldHandler)(int) = signal(SIGXFSZ, SIG_IGN);
        struct rlimit small = old;
        small.rlim_cur = 4096;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
        written = pnWriteText1(Target(), text, wxT("UTF-8"), pnTextFileType_None, 0);
        setrlimit(RLIMIT_FSIZE, &old);
        signal(SIGXFSZ, oldHandler);
    }
    EXPECT_FALSE(written);
    EXPECT_EQ(testutil::ReadBytes(Target()), "previous content");
    // Searched for rather than compared whole, so that other logged text, such as the system's
    // reason, does not matter.
    EXPECT_NE(log.Text().Find(wxT("Could not write to ") + Target() + wxT(".")), wxNOT_FOUND) << log.Text();
    wxArrayString left;
    wxDir::GetAllFiles(m_dir.Path(), &left);
    EXPECT_EQ(left.size(), 1u) << "no temporary or backup file is left behind";
}

TEST_F(TypedTextWriteTest, ReadOnlyTargetIsNotTouched)
{
    // Permission bits do not stop the superuser: as root the test runs again
    // as an ordinary user.
    if (testutil::RanAgainUnprivileged())
        return;
    ASSERT_TRUE(testutil::WriteBytes(Target(), "keep"));
    // The directory stays writable, so a rename over the target would succeed despite its 0444
    // mode; the refusal has to come from looking at the file's own permissions.
    ASSERT_EQ(chmod(Target().utf8_str(), 0444), 0);
    LogCapture log;
    EXPECT_FALSE(pnWriteText1(Target(), wxT("new"), wxT(""), pnTextFileType_None, 0));
    EXPECT_EQ(testutil::ReadBytes(Target()), "keep");
    EXPECT_EQ(log.Text(), Target() + wxT(" is not writeable; not writing to this file.\n"));
}

TEST_F(TypedTextWriteTest, TemporaryFileTakesTheModelsPermissions)
{
    const wxString model = m_dir.File(wxT("model.html"));
    ASSERT_TRUE(testutil::WriteBytes(model, "m"));
    ASSERT_EQ(chmod(model.utf8_str(), 0604), 0);
    // The first argument is a path whose last part begins the new name, so the file lands in that
    // directory. It is created at once, empty, and stat below relies on that.
    const wxString temp = pnCreateTempFileName(m_dir.File(wxT("html")), model);
    ASSERT_FALSE(temp.empty());
    EXPECT_EQ(wxFileName(temp).GetPath(), m_dir.Path());
    EXPECT_TRUE(wxFileName(temp).GetFullName().StartsWith(wxT("html")));
    EXPECT_EQ(testutil::ReadBytes(temp), "");
    struct stat st;
    ASSERT_EQ(stat(temp.utf8_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0604u);
    // The first file still exists, so the same arguments must yield another name.
    EXPECT_NE(pnCreateTempFileName(m_dir.File(wxT("html")), model), temp);
}

} // namespace
