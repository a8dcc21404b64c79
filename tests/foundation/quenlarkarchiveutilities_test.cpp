// Unpacking, copying and writing archives, with hostile entry names checked to
// land nowhere outside the destination folder.
#include "foundation/pnprogressreporter.h"
#include "foundation/pntextutilities.h"
#include "foundation/quenlarkarchiveutilities.h"

#include "testutil.h"

#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/tarstrm.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>
#include <wx/utils.h>
#include <wx/zstream.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <langinfo.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using Entries = std::vector<std::pair<std::string, std::string>>; // name, content

unsigned long Crc32(const std::string& data)
{
    unsigned long crc = 0xFFFFFFFFUL;
    for (unsigned char byte : data) {
        crc ^= byte;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320UL & (0UL - (crc & 1)));
    }
    return crc ^ 0xFFFFFFFFUL;
}

// A minimal zip writer of stored entries that puts each name into the archive
// byte for byte, as a hostile archive would: the toolkit's writer tidies names.
// A non-empty localNames[i] replaces the name in entry i's local header only.
std::string RawZip(const Entries& entries, const std::vector<std::string>& localNames = {},
                   unsigned long mode = 0100644)
{
    std::string out, central;
    auto u16 = [](std::string& s, unsigned v) { s += char(v & 0xFF); s += char((v >> 8) & 0xFF); };
    auto u32 = [&](std::string& s, unsigned long v) { u16(s, v & 0xFFFF); u16(s, (v >> 16) & 0xFFFF); };
    for (size_t i = 0; i < entries.size(); ++i) {
        const auto& e = entries[i];
        const std::string& localName = i < localNames.size() && !localNames[i].empty() ? localNames[i] : e.first;
        const unsigned long crc = Crc32(e.second);
        const unsigned long offset = out.size();
        u32(out, 0x04034b50); u16(out, 20); u16(out, 0x0800); u16(out, 0); u16(out, 0); u16(out, 0x21);
        u32(out, crc); u32(out, e.second.size()); u32(out, e.second.size());
        u16(out, localName.size()); u16(out, 0);
        out += localName;
        out += e.second;
        u32(central, 0x02014b50); u16(central, 0x031E); u16(central, 20); u16(central, 0x0800);
        u16(central, 0); u16(central, 0); u16(central, 0x21);
        u32(central, crc); u32(central, e.second.size()); u32(central, e.second.size());
        u16(central, e.first.size()); u16(central, 0); u16(central, 0); u16(central, 0); u16(central, 0);
        u32(central, mode << 16); u32(central, offset);
        central += e.first;
    }
    const unsigned long centralOffset = out.size();
    out += central;
    u32(out, 0x06054b50); u16(out, 0); u16(out, 0); u16(out, entries.size()); u16(out, entries.size());
    u32(out, central.size()); u32(out, centralOffset); u16(out, 0);
    return out;
}

// A zip made by the toolkit's writer; names ending in "/" become folder entries.
void ToolkitZip(const wxString& path, const Entries& entries)
{
    wxFileOutputStream file(path);
    wxZipOutputStream zip(file, -1, wxConvUTF8);
    for (const auto& e : entries) {
        const wxString name = wxString::FromUTF8(e.first.c_str());
        if (name.EndsWith(wxT("/"))) {
            zip.PutNextDirEntry(name);
        } else {
            zip.PutNextEntry(name);
            zip.Write(e.second.data(), e.second.size());
        }
    }
    ASSERT_TRUE(zip.Close());
}

// One member of a tar file written header by header, names as given: the
// toolkit's writer tidies them. The optional pax "path" record and GNU long
// name come in headers of their own before the member's.
struct RawTarItem {
    std::string name;
    std::string prefix;   // the ustar prefix field
    std::string paxPath;  // empty: no pax header
    std::string longName; // empty: no GNU long-name header
    std::string content;
};

std::string RawTarHeader(const std::string& name, const std::string& prefix, char type, size_t size)
{
    std::string header(512, '\0');
    header.replace(0, std::min<size_t>(name.size(), 100), name.substr(0, 100));
    auto octal = [&header](size_t at, size_t width, unsigned long value) {
        char digits[32];
        snprintf(digits, sizeof digits, "%0*lo", int(width - 1), value);
        header.replace(at, width - 1, digits);
    };
    octal(100, 8, 0644);
    octal(108, 8, 0);
    octal(116, 8, 0);
    octal(124, 12, size);
    octal(136, 12, 0);
    header[156] = type;
    header.replace(257, 8, std::string("ustar\0" "00", 8));
    header.replace(345, std::min<size_t>(prefix.size(), 155), prefix.substr(0, 155));
    header.replace(148, 8, 8, ' ');
    unsigned long sum = 0;
    for (unsigned char c : header)
        sum += c;
    char check[8];
    snprintf(check, sizeof check, "%06lo", sum);
    header.replace(148, 7, std::string(check, 6) + '\0');
    return header;
}

std::string RawTar(const std::vector<RawTarItem>& items)
{
    auto padded = [](std::string data) { return data.append((512 - data.size() % 512) % 512, '\0'); };
    std::string out;
    for (const RawTarItem& item : items) {
        if (!item.paxPath.empty()) {
            std::string record = " path=" + item.paxPath + "\n";
            size_t length = record.size() + 1;
            while (std::to_string(length).size() + record.size() != length)
                ++length;
            record = std::to_string(length) + record;
            out += RawTarHeader("PaxHeader/x", "", 'x', record.size()) + padded(record);
        }
        if (!item.longName.empty()) {
            const std::string name = item.longName + '\0';
            out += RawTarHeader("././@LongLink", "", 'L', name.size()) + padded(name);
        }
        out += RawTarHeader(item.name, item.prefix, '0', item.content.size()) + padded(item.content);
    }
    return out + std::string(1024, '\0');
}

struct TarItem {
    std::string name;
    int type; // wxTAR_REGTYPE, wxTAR_DIRTYPE, wxTAR_SYMTYPE
    int mode;
    std::string content; // the link target for a link
};

void ToolkitTar(const wxString& path, const std::vector<TarItem>& items)
{
    wxFileOutputStream file(path);
    wxTarOutputStream tar(file, wxTAR_PAX, wxConvUTF8);
    for (const auto& item : items) {
        auto* entry = new wxTarEntry(wxString::FromUTF8(item.name.c_str()));
        entry->SetTypeFlag(item.type);
        entry->SetMode(item.mode);
        if (item.type == wxTAR_SYMTYPE)
            entry->SetLinkName(wxString::FromUTF8(item.content.c_str()));
        entry->SetSize(item.type == wxTAR_REGTYPE ? item.content.size() : 0);
        ASSERT_TRUE(tar.PutNextEntry(entry));
        if (item.type == wxTAR_REGTYPE)
            tar.Write(item.content.data(), item.content.size());
    }
    ASSERT_TRUE(tar.Close());
}

// Every path below the folder, relative to it, folders ending in "/"; links are
// listed, never followed.
std::set<std::string> Tree(const wxString& folder)
{
    std::set<std::string> result;
    std::vector<std::string> pending{""};
    const std::string root(folder.utf8_str());
    while (!pending.empty()) {
        const std::string rel = pending.back();
        pending.pop_back();
        wxDir dir(wxString::FromUTF8((root + "/" + rel).c_str()));
        if (!dir.IsOpened())
            continue;
        wxString name;
        for (bool more = dir.GetFirst(&name, wxEmptyString, wxDIR_DEFAULT); more; more = dir.GetNext(&name)) {
            const std::string child = rel + std::string(name.utf8_str());
            struct stat st;
            lstat((root + "/" + child).c_str(), &st);
            if (S_ISDIR(st.st_mode)) {
                result.insert(child + "/");
                pending.push_back(child + "/");
            } else {
                result.insert(child);
            }
        }
    }
    return result;
}

// Records what an operation reports and cancels at a chosen call.
class RecordingProgress : public pnProgressReporter {
public:
    explicit RecordingProgress(int cancelAtCall = -1) : m_cancelAt(cancelAtCall) {}
    bool Update(int value, const wxString& message) override
    {
        calls.emplace_back(value, message);
        return static_cast<int>(calls.size()) != m_cancelAt;
    }
    std::vector<std::pair<int, wxString>> calls;

private:
    int m_cancelAt;
};

std::string RunCommand(const std::string& command)
{
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return output;
    char buffer[512];
    size_t got;
    while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0)
        output.append(buffer, got);
    pclose(pipe);
    return output;
}

std::string Quote(const wxString& path)
{
    return "'" + std::string(path.utf8_str()) + "'";
}

// The errors and warnings logged, one per line, as UTF-8.
std::string Logged(const testutil::LogCapture& log)
{
    return std::string(log.Text(wxLOG_Warning).utf8_str());
}

class ArchiveTest : public ::testing::Test {
protected:
    wxString Archive() const { return m_dir.File(wxT("in.zip")); }
    wxString Dest() const { return m_dir.File(wxT("dest")); }
    testutil::TempDir m_dir;
};

TEST_F(ArchiveTest, UnzipCreatesFoldersSkipsFolderEntriesAndReportsEntriesReadBefore)
{
    ToolkitZip(Archive(), {{"empty/", ""}, {"a/b/c.txt", "abc"}, {"d.txt", "dd"}});
    RecordingProgress progress;
    ASSERT_TRUE(QuenlarkArchiveUtilities::UnzipTo(Archive(), Dest(), &progress));
    EXPECT_EQ(Tree(Dest()), (std::set<std::string>{"a/", "a/b/", "a/b/c.txt", "d.txt"}));
    EXPECT_EQ(testutil::ReadBytes(Dest() + wxT("/a/b/c.txt")), "abc");
    ASSERT_EQ(progress.calls.size(), 2u);
    EXPECT_EQ(progress.calls[0].first, 1);
    EXPECT_EQ(progress.calls[0].second, wxT("Writing a/b/c.txt"));
    EXPECT_EQ(progress.calls[1].first, 2);
}

TEST_F(ArchiveTest, UnzipStopsAtCancelKeepingWhatWasWritten)
{
    ToolkitZip(Archive(), {{"one.txt", "1"}, {"two.txt", "2"}});
    RecordingProgress progress(2);
    EXPECT_FALSE(QuenlarkArchiveUtilities::UnzipTo(Archive(), Dest(), &progress));
    EXPECT_EQ(Tree(Dest()), std::set<std::string>{"one.txt"});
}

// Names that would put a file outside the destination are refused; a harmless
// ".." that stays inside is resolved.
TEST_F(ArchiveTest, UnzipWritesNothingOutsideTheDestination)
{
    struct Case {
        const char* name;
        bool accepted;
        const char* lands;     // inside the destination, when accepted
        const char* localName; // the local header's name when it differs
    };
    const Case cases[] = {
        {"../evil.txt", false, nullptr, nullptr},
        {"a/../../evil.txt", false, nullptr, nullptr},
        {"..\\evil.txt", false, nullptr, nullptr},
        // Absolute names are refused, though the toolkit's reader would drop
        // their root and hand on "tmp/pimbrel-evil.txt".
        {"/tmp/pimbrel-evil.txt", false, nullptr, nullptr},
        {"//tmp/pimbrel-evil.txt", false, nullptr, nullptr},
        {"/./tmp/pimbrel-evil.txt", false, nullptr, nullptr},
        {"\\evil.txt", false, nullptr, nullptr},
        {"/tmp/", false, nullptr, nullptr},
        // Only one of the two headers absolute.
        {"/tmp/pimbrel-evil.txt", false, nullptr, "tmp/pimbrel-evil.txt"},
        {"tmp/pimbrel-evil.txt", false, nullptr, "/tmp/pimbrel-evil.txt"},
        {"C:\\evil.txt", false, nullptr, nullptr},
        {"C:evil.txt", false, nullptr, nullptr},
        {"a/../inside.txt", true, "inside.txt", nullptr},
        {"./b/./c.txt", true, "b/c.txt", nullptr},
        {"tmp/pimbrel-evil.txt", true, "tmp/pimbrel-evil.txt", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " local " + (c.localName ? c.localName : "same"));
        testutil::TempDir dir;
        const wxString dest = dir.File(wxT("deep/dest"));
        const wxString archive = dir.File(wxT("hostile.zip"));
        ASSERT_TRUE(testutil::WriteBytes(
            archive, RawZip({{"first.txt", "1"}, {c.name, "evil"}}, {"", c.localName ? c.localName : ""})));
        {
            wxLogNull quiet;
            EXPECT_EQ(QuenlarkArchiveUtilities::UnzipTo(archive, dest), c.accepted);
        }
        std::set<std::string> expected{"deep/", "deep/dest/", "deep/dest/first.txt", "hostile.zip"};
        if (c.accepted) {
            const std::string lands = std::string("deep/dest/") + c.lands;
            expected.insert(lands);
            for (size_t slash = lands.find('/', 10); slash != std::string::npos; slash = lands.find('/', slash + 1))
                expected.insert(lands.substr(0, slash + 1));
        }
        EXPECT_EQ(Tree(dir.Path()), expected);
        EXPECT_FALSE(wxFileExists(wxT("/tmp/pimbrel-evil.txt")));
    }
}

// A name in another character set is refused with a message that says so.
TEST_F(ArchiveTest, UnzipNamesANameThatIsNotUtf8)
{
    ASSERT_TRUE(testutil::WriteBytes(Archive(), RawZip({{"first.txt", "1"}, {"caf\xE9.txt", "2"}})));
    testutil::LogCapture log;
    EXPECT_FALSE(QuenlarkArchiveUtilities::UnzipTo(Archive(), Dest()));
    EXPECT_EQ(wxString::FromUTF8("Not writing caf\xC3\xA9.txt: the name is not valid UTF-8.\n"), log.Text());
    EXPECT_EQ(Tree(Dest()), (std::set<std::string>{"first.txt"}));
}

// Data in front of the archive (a self-extracting stub) moves every offset; the
// stored names are still found and checked.
TEST_F(ArchiveTest, UnzipReadsNamesBehindAStub)
{
    const std::string stub(300, 'x');
    ASSERT_TRUE(testutil::WriteBytes(Archive(), stub + RawZip({{"a.txt", "a"}, {"sub/b.txt", "b"}})));
    ASSERT_TRUE(QuenlarkArchiveUtilities::UnzipTo(Archive(), Dest()));
    EXPECT_EQ(Tree(Dest()), (std::set<std::string>{"a.txt", "sub/", "sub/b.txt"}));

    const wxString other = m_dir.File(wxT("dest2"));
    ASSERT_TRUE(testutil::WriteBytes(Archive(), stub + RawZip({{"a.txt", "a"}, {"/sub/b.txt", "b"}})));
    wxLogNull quiet;
    EXPECT_FALSE(QuenlarkArchiveUtilities::UnzipTo(Archive(), other));
    EXPECT_EQ(Tree(other), std::set<std::string>{"a.txt"});
}

// Unpacking never writes through a symbolic link planted in the destination
// (the entry would land outside it), whatever the link leads to: it refuses
// the entry, naming the link, and leaves the link and what it leads to as
// they were.  A plain file there is written over as ever.
TEST_F(ArchiveTest, UnzipDoesNotWriteThroughASymbolicLink)
{
    const wxString outside = m_dir.File(wxT("outside"));
    const struct {
        const char* what;
        const char* entry;  // and the name in the destination
        // The text of a link at the entry's first part in the destination,
        // "@" standing for the outside folder; null: a plain file is there.
        const char* link;
        const char* hop;    // the text of a link "outside/hop"; null: none
        bool fileOutside;   // "outside/file.txt" is there, holding "mine"
    } rows[] = {
        {"a link to a folder outside", "link/file.txt", "@", nullptr, true},
        {"a link to a file outside", "file.txt", "@/file.txt", nullptr, true},
        {"a link to a link to a file outside", "file.txt", "@/hop", "file.txt", true},
        {"a link to no file yet", "file.txt", "@/file.txt", nullptr, false},
        {"a link to itself", "file.txt", "file.txt", nullptr, false},
        {"a plain file", "file.txt", nullptr, nullptr, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        wxFileName::Rmdir(Dest(), wxPATH_RMDIR_RECURSIVE);
        wxFileName::Rmdir(outside, wxPATH_RMDIR_RECURSIVE);
        ASSERT_TRUE(wxMkdir(outside));
        ASSERT_TRUE(wxMkdir(Dest()));
        const wxString planted = Dest() + wxT("/") + wxString::FromUTF8(row.entry).BeforeFirst('/');
        struct stat before = {};
        if (row.link) {
            wxString text = wxString::FromUTF8(row.link);
            text.Replace(wxT("@"), outside);
            ASSERT_EQ(0, symlink(text.fn_str(), planted.fn_str()));
            ASSERT_EQ(0, lstat(planted.fn_str(), &before));
        } else {
            ASSERT_TRUE(testutil::WriteBytes(planted, "old"));
        }
        if (row.hop) {
            ASSERT_EQ(0, symlink(row.hop, (outside + wxT("/hop")).fn_str()));
        }
        if (row.fileOutside) {
            ASSERT_TRUE(testutil::WriteBytes(outside + wxT("/file.txt"), "mine"));
        }
        const std::set<std::string> outsideBefore = Tree(outside);
        ASSERT_TRUE(testutil::WriteBytes(Archive(), RawZip({{row.entry, "evil"}})));

        testutil::LogCapture log;
        const bool unpacked = QuenlarkArchiveUtilities::UnzipTo(Archive(), Dest());

        EXPECT_EQ(outsideBefore, Tree(outside));
        if (row.fileOutside) {
            EXPECT_EQ("mine", testutil::ReadBytes(outside + wxT("/file.txt")));
        }
        if (row.link) {
            EXPECT_FALSE(unpacked);
            EXPECT_EQ("Not writing through the symbolic link " + testutil::Utf8(pnPathExcerpt(planted)) + ".\n",
                      Logged(log));
            struct stat after = {};
            EXPECT_EQ(0, lstat(planted.fn_str(), &after));
            EXPECT_TRUE(S_ISLNK(after.st_mode) && after.st_ino == before.st_ino) << "the link was replaced";
        } else {
            EXPECT_TRUE(unpacked) << Logged(log);
            EXPECT_EQ("evil", testutil::ReadBytes(planted));
        }
    }
}

TEST_F(ArchiveTest, UnzipFailsOnMissingOrDamagedArchives)
{
    ToolkitZip(Archive(), {{"a.txt", std::string(5000, 'a')}});
    const std::string good = testutil::ReadBytes(Archive());
    std::string badCrc = RawZip({{"a.txt", "hello"}});
    badCrc[badCrc.find("hello")] = 'j';
    const std::pair<const char*, std::string> cases[] = {
        {"not a zip", "this is plain text, not an archive"},
        {"empty file", ""},
        {"truncated", good.substr(0, good.size() / 2)},
        {"bad checksum", badCrc},
    };
    wxLogNull quiet;
    EXPECT_FALSE(QuenlarkArchiveUtilities::UnzipTo(m_dir.File(wxT("missing.zip")), Dest()));
    EXPECT_EQ(QuenlarkArchiveUtilities::GetZipEntryCount(m_dir.File(wxT("missing.zip"))), 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        ASSERT_TRUE(testutil::WriteBytes(Archive(), c.second));
        EXPECT_FALSE(QuenlarkArchiveUtilities::UnzipTo(Archive(), Dest()));
    }
}

// Every refusal says which entry and why, so that the import can tell the
// user; a long name by its first characters, which do not flood a message.
TEST_F(ArchiveTest, UnzipFailuresNameTheEntryAndTheCause)
{
    const auto Quoted = [](const std::string& name) {
        return std::string(pnExcerpt(wxString::FromUTF8(name.c_str())).utf8_str());
    };
    std::string badCrc = RawZip({{"ok.txt", "1"}, {"OPS/page.html", "hello"}});
    badCrc[badCrc.find("hello")] = 'j';
    const std::string longPart(300, 'n');
    std::string deep;
    for (int i = 0; i < 120; ++i)
        deep += "d/";
    std::string longWhole;
    for (int i = 0; i < 20; ++i)
        longWhole += std::string(250, 'w') + "/";
    longWhole += "x.html";
    const struct {
        const char* what;
        std::string archive;
        std::string message;
    } rows[] = {
        {"damaged data", badCrc, "Could not write OPS/page.html: its data in the archive is damaged."},
        {"part of the name too long", RawZip({{"OPS/" + longPart + ".html", "x"}}),
         "Not writing " + Quoted("OPS/" + longPart + ".html") + ": a part of its name is longer than 255 bytes."},
        {"whole name too long", RawZip({{longWhole, "x"}}),
         "Not writing " + Quoted(longWhole) + ": its name is too long for a path of this system."},
        {"too deep", RawZip({{deep + "x.html", "x"}}),
         "Not writing " + Quoted(deep + "x.html") + ": it lies 120 folders deep, more than the 99 an archive may use."},
        {"link entry", RawZip({{"OPS/link.html", "/etc/passwd"}}, {}, 0120777),
         "Not writing OPS/link.html: the archive stores it as a symbolic link."},
        {"climbing name", RawZip({{"../x.html", "x"}}),
         "Not writing ../x.html: the name leads outside the destination folder."},
        {"a file where a folder must go", RawZip({{"OPS", "x"}, {"OPS/a.html", "y"}}),
         "Could not create folder " + std::string(Dest().utf8_str()) + "/OPS: a file of that name is in the way."},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        wxFileName::Rmdir(Dest(), wxPATH_RMDIR_RECURSIVE);
        ASSERT_TRUE(testutil::WriteBytes(Archive(), row.archive));
        testutil::LogCapture log;
        EXPECT_FALSE(QuenlarkArchiveUtilities::UnzipTo(Archive(), Dest()));
        EXPECT_NE(std::string::npos, Logged(log).find(row.message + "\n")) << Logged(log);
        EXPECT_FALSE(wxFileExists(Dest() + wxT("/OPS/link.html")));
    }
}

// Which paths an unpacking writes, in UTF-8 bytes below the root: the one
// rule the unpacking and the e-book import's path check share.
TEST(ArchivePaths, TheUnpackingWritesPathsWithinItsLimits)
{
    const std::string e(255, 'e');
    std::string accents128;
    for (int i = 0; i < 128; ++i)
        accents128 += "\xC3\xA9";
    const auto parts = [](size_t count, const std::string& part) { return std::vector<std::string>(count, part); };
    const std::string root40(40, 'r');
    const struct {
        const char* what;
        std::string root;
        std::vector<std::string> parts;
        pnUnpackPathFault fault;
    } rows[] = {
        {"a short path", "/tmp", {"OPS", "a.html"}, pnUnpackPathFault::None},
        {"as many parts as may be", "", parts(pnUNPACK_MAX_PARTS, "d"), pnUnpackPathFault::None},
        {"one part more", "", parts(pnUNPACK_MAX_PARTS + 1, "d"), pnUnpackPathFault::TooManyParts},
        {"a part of 255 bytes", "", {e}, pnUnpackPathFault::None},
        {"a part of 256 bytes", "", {e + "e"}, pnUnpackPathFault::PartTooLong},
        {"128 two-byte characters", "", {accents128}, pnUnpackPathFault::PartTooLong},
        // 16 parts of 255 and their separators: 4095 bytes, with a root 4136.
        {"a whole of 4095 bytes", "", parts(16, e), pnUnpackPathFault::None},
        {"the root counts", root40, parts(16, e), pnUnpackPathFault::PathTooLong},
        {"a part too long is told first", root40, [&] { auto p = parts(16, e); p.back() += "e"; return p; }(),
         pnUnpackPathFault::PartTooLong},
        // The "/" after the root counts: a root of 4093 bytes, "/" and a
        // name of one byte make 4095 bytes, the most a path may hold.
        {"a root of 4093 bytes", std::string(4093, 'r'), {"a"}, pnUnpackPathFault::None},
        {"a root of 4094 bytes", std::string(4094, 'r'), {"a"}, pnUnpackPathFault::PathTooLong},
        {"a root of exactly 4095 bytes", std::string(4095, 'r'), {"a"}, pnUnpackPathFault::PathTooLong},
        {"a root of exactly 4096 bytes", std::string(4096, 'r'), {"a"}, pnUnpackPathFault::PathTooLong},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        std::vector<wxString> texts;
        for (const std::string& part : row.parts)
            texts.push_back(wxString::FromUTF8(part.c_str()));
        std::vector<pnPathPart> pathParts;
        for (const wxString& text : texts)
            pathParts.push_back({&text, 0, text.length()});
        EXPECT_EQ(static_cast<int>(row.fault), static_cast<int>(pnCheckUnpackPath(row.root, pathParts)));
    }
    // A part may lie anywhere in a longer text.
    const wxString text = wxT("xxOPSyy");
    EXPECT_EQ(static_cast<int>(pnUnpackPathFault::None), static_cast<int>(pnCheckUnpackPath("/", {{&text, 2, 3}})));
}

// The rule holds the system's own limit: an entry whose path (the
// destination, "/" and its name) is 4095 bytes long is written, one of 4096
// is refused, with nothing written.
TEST_F(ArchiveTest, UnzipWritesPathsUpToTheSystemsLimit)
{
    ASSERT_TRUE(testutil::WriteBytes(Archive(), RawZip({{"a", "x"}})));
    for (const size_t rootBytes : {size_t(4093), size_t(4094)}) {
        SCOPED_TRACE(rootBytes);
        // A destination of exactly that length, in parts a folder name may have.
        wxString root = m_dir.File(wxString::Format(wxT("d%zu"), rootBytes));
        ASSERT_TRUE(wxMkdir(root));
        while (root.length() < rootBytes) {
            // No step may leave a single byte, which no "/" and name fill.
            const size_t left = rootBytes - root.length();
            root += wxT("/") + wxString(wxT('r'), left <= 201 ? left - 1 : left == 202 ? 199 : 200);
            ASSERT_TRUE(wxMkdir(root)) << root.length();
        }
        ASSERT_EQ(rootBytes, strlen(root.utf8_str()));
        testutil::LogCapture log;
        const bool written = QuenlarkArchiveUtilities::UnzipTo(Archive(), root);
        if (rootBytes + 2 <= pnUNPACK_MAX_PATH_BYTES) {
            EXPECT_TRUE(written) << Logged(log);
            EXPECT_EQ("x", testutil::ReadBytes(root + wxT("/a")));
        } else {
            EXPECT_FALSE(written);
            EXPECT_EQ("Not writing a: its name is too long for a path of this system.\n", Logged(log));
            EXPECT_EQ(std::vector<std::string>(), testutil::FolderEntries(root));
        }
    }
}

// A crafted archive may claim, or unpack to, far more than any book: the
// unpacking stops at its limits and takes back what it wrote.
TEST_F(ArchiveTest, UnpackingStopsAtItsLimitsAndRemovesWhatItWrote)
{
    const std::string hundred(100, 'h');
    // The toolkit's writer deflates: 5000 zeros take a few bytes. Its sizes
    // are then made to claim 10 bytes, or 3 GiB.
    ToolkitZip(Archive(), {{"zeros.txt", std::string(5000, '\0')}});
    const std::string zeros = testutil::ReadBytes(Archive());
    auto claiming = [&zeros](unsigned long size) {
        std::string bytes = zeros;
        auto put = [&bytes, size](size_t at) {
            for (int i = 0; i < 4; ++i)
                bytes[at + i] = char((size >> (8 * i)) & 0xFF);
        };
        put(22);   // local header
        const size_t central = bytes.find("PK\x01\x02");
        put(central + 24);
        return bytes;
    };
    pnUnpackLimits small;
    small.maxTotalSize = 250;
    small.maxEntries = 3;
    const struct {
        const char* what;
        std::string archive;
        pnUnpackLimits limits;
        std::string message;
    } rows[] = {
        {"too many entries", RawZip({{"a", "1"}, {"b/c", "2"}, {"d", "3"}, {"e", "4"}}), small,
         "The archive holds 4 entries, more than the 3 it may hold."},
        {"declared size over what is left", RawZip({{"a", hundred}, {"sub/b", hundred}, {"c", hundred}}), small,
         "Not writing c: the archive declares it 100 bytes long, and of the 250 bytes it may unpack to, the entries "
         "before it left 50."},
        {"more data than declared", claiming(10), small, "zeros.txt"},
        {"declared size of 3 GiB", claiming(3UL << 30), pnUnpackLimits(),
         "Not writing zeros.txt: the archive declares it 3221225472 bytes long; it may unpack to 2147483648 bytes "
         "at most."},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        wxFileName::Rmdir(Dest(), wxPATH_RMDIR_RECURSIVE);
        ASSERT_TRUE(testutil::WriteBytes(Archive(), row.archive));
        testutil::LogCapture log;
        EXPECT_FALSE(QuenlarkArchiveUtilities::UnzipTo(Archive(), Dest(), nullptr, row.limits));
        EXPECT_NE(std::string::npos, Logged(log).find(row.message)) << Logged(log);
        EXPECT_TRUE(Tree(Dest()).empty()) << *Tree(Dest()).begin();
    }
    // Within the limits everything is written; the tar reader keeps them too.
    ASSERT_TRUE(testutil::WriteBytes(Archive(), RawZip({{"a", hundred}, {"sub/b", hundred}})));
    EXPECT_TRUE(QuenlarkArchiveUtilities::UnzipTo(Archive(), Dest(), nullptr, small));
    const wxString tar = m_dir.File(wxT("in.tar"));
    ASSERT_TRUE(testutil::WriteBytes(tar, RawTar({{"a", "", "", "", hundred}, {"b", "", "", "", hundred},
                                                  {"c", "", "", "", hundred}})));
    wxFileName::Rmdir(Dest(), wxPATH_RMDIR_RECURSIVE);
    testutil::LogCapture log;
    EXPECT_FALSE(QuenlarkArchiveUtilities::UntarTo(tar, Dest(), nullptr, small));
    EXPECT_NE(std::string::npos, Logged(log).find("Not writing c: the archive declares it 100 bytes long, and of the 250 "
                                                  "bytes it may unpack to, the entries before it left 50.")) << Logged(log);
    EXPECT_TRUE(Tree(Dest()).empty());
}

// The names as the archive stores them: the leading "/" the toolkit's reader
// drops is kept, and so is a "..".
TEST_F(ArchiveTest, RawEntryNamesAreTheStoredOnes)
{
    const Entries entries = {{"mimetype", "x"}, {"/abs", "y"}, {"../up", "z"}, {"gr\xC3\xBC\xC3\x9F" "e", ""}};
    ASSERT_TRUE(testutil::WriteBytes(Archive(), RawZip(entries)));
    wxArrayString names;
    ASSERT_TRUE(QuenlarkArchiveUtilities::GetZipRawEntryNames(Archive(), names));
    ASSERT_EQ(4u, names.size());
    EXPECT_EQ(wxString("/abs"), names[1]);
    EXPECT_EQ(wxString("../up"), names[2]);
    EXPECT_EQ(wxString::FromUTF8("gr\xC3\xBC\xC3\x9F" "e"), names[3]);

    // Behind a self-extracting stub, and a name that is not UTF-8 (taken byte
    // for byte, as Latin-1).
    const std::pair<std::string, std::vector<wxString>> found[] = {
        {std::string(300, 'x') + RawZip({{"a.txt", "a"}, {"/b.txt", "b"}}), {"a.txt", "/b.txt"}},
        {RawZip({{"caf\xE9.txt", "c"}}), {wxString::FromUTF8("caf\xC3\xA9.txt")}},
    };
    for (const auto& row : found) {
        ASSERT_TRUE(testutil::WriteBytes(Archive(), row.first));
        ASSERT_TRUE(QuenlarkArchiveUtilities::GetZipRawEntryNames(Archive(), names));
        EXPECT_EQ(std::vector<wxString>(names.begin(), names.end()), row.second);
    }

    // Truncated, foreign or missing files give false, never a crash.
    const std::string whole = RawZip(entries);
    for (size_t cut : {size_t(0), size_t(10), whole.size() / 2, whole.size() - 30, whole.size() - 1}) {
        ASSERT_TRUE(testutil::WriteBytes(Archive(), whole.substr(0, cut)));
        EXPECT_FALSE(QuenlarkArchiveUtilities::GetZipRawEntryNames(Archive(), names)) << cut;
        EXPECT_TRUE(names.empty()) << cut;
    }
    EXPECT_FALSE(QuenlarkArchiveUtilities::GetZipRawEntryNames(m_dir.File(wxT("missing.zip")), names));
}

// Names must not depend on the process locale: the test runs once here and
// once more in a copy of this program started under the plain C locale (the
// toolkit settles its local conversion at start-up, so switching the locale
// inside a running test would prove nothing).
const char kCLocaleChild[] = "PIMBREL_TEST_C_LOCALE_CHILD";

TEST_F(ArchiveTest, NonAsciiNamesRoundTripAsUtf8UnderTheCLocale)
{
    if (wxGetEnv(kCLocaleChild, nullptr)) {
        ASSERT_STREQ(nl_langinfo(CODESET), "ANSI_X3.4-1968") << "the copy must run under the C locale";
    } else {
        const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
        char self[4096];
        const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
        ASSERT_GT(length, 0);
        self[length] = '\0';
        const std::string output =
            RunCommand(std::string("env LANG=C LC_ALL=C ") + kCLocaleChild + "=1 '" + self +
                       "' --gtest_filter=" + info->test_suite_name() + "." + info->name() +
                       " 2>&1; echo exit=$?");
        EXPECT_NE(output.find("[  PASSED  ] 1 test"), std::string::npos) << output;
    }
    const wxString names[] = {wxString::FromUTF8("Kapitel/\xC3\x9C" "ber.txt"),
                              wxString::FromUTF8("\xE6\x97\xA5\xE6\x9C\xAC.txt"),
                              wxT("plain.txt")};
    wxArrayString files, entryNames;
    for (size_t i = 0; i < 3; ++i) {
        const wxString source = m_dir.File(wxString::Format(wxT("src%zu.txt"), i));
        ASSERT_TRUE(testutil::WriteBytes(source, "content " + std::to_string(i)));
        files.push_back(source);
        entryNames.push_back(names[i]);
    }
    ASSERT_TRUE(pnCreateZipArchive(Archive(), files, entryNames));

    // An independent reader sees the names as UTF-8.
    EXPECT_EQ(RunCommand("unzip -Z1 " + Quote(Archive())),
              "Kapitel/\xC3\x9C" "ber.txt\n\xE6\x97\xA5\xE6\x9C\xAC.txt\nplain.txt\n");

    // And they come back the same way through our reader.
    EXPECT_EQ(QuenlarkArchiveUtilities::GetZipEntryCount(Archive()), 3);
    {
        wxFileInputStream file(Archive());
        wxZipInputStream zip(file, wxConvUTF8);
        std::unique_ptr<wxZipEntry> found(QuenlarkArchiveUtilities::FindEntry(zip, names[1]));
        ASSERT_TRUE(found);
        EXPECT_EQ(found->GetInternalName(), names[1]);
    }
    ASSERT_TRUE(QuenlarkArchiveUtilities::UnzipTo(Archive(), Dest()));
    EXPECT_EQ(Tree(Dest()), (std::set<std::string>{"Kapitel/", "Kapitel/\xC3\x9C" "ber.txt",
                                                   "\xE6\x97\xA5\xE6\x9C\xAC.txt", "plain.txt"}));
    EXPECT_EQ(testutil::ReadBytes(Dest() + wxT("/") + names[1]), "content 1");

    // An archive from an independent writer unpacks to the same names.
    const wxString made = m_dir.File(wxT("made"));
    ASSERT_TRUE(wxMkdir(made));
    ASSERT_TRUE(testutil::WriteBytes(made + wxT("/") + names[1], "from zip"));
    RunCommand("cd " + Quote(made) + " && LC_ALL=C.UTF-8 zip -q -r ../made.zip .");
    ASSERT_TRUE(QuenlarkArchiveUtilities::UnzipTo(m_dir.File(wxT("made.zip")), m_dir.File(wxT("made-out"))));
    EXPECT_EQ(testutil::ReadBytes(m_dir.File(wxT("made-out/")) + names[1]), "from zip");
}

TEST_F(ArchiveTest, CreateZipReplacesTheArchiveAndLeavesOutMissingFiles)
{
    ASSERT_TRUE(testutil::WriteBytes(Archive(), "old archive"));
    const wxString present = m_dir.File(wxT("present.txt"));
    ASSERT_TRUE(testutil::WriteBytes(present, std::string(3000, 'x')));
    wxArrayString files, names;
    files.push_back(m_dir.File(wxT("missing.txt")));
    names.push_back(wxT("missing.txt"));
    files.push_back(present);
    names.push_back(wxT("OPS/present.txt"));
    ASSERT_TRUE(pnCreateZipArchive(Archive(), files, names));
    EXPECT_EQ(RunCommand("unzip -Z1 " + Quote(Archive())), "OPS/present.txt\n");
    EXPECT_EQ(RunCommand("unzip -p " + Quote(Archive()) + " OPS/present.txt"), std::string(3000, 'x'));

    names.pop_back();
    EXPECT_FALSE(pnCreateZipArchive(Archive(), files, names)) << "lists of different lengths";
}

TEST_F(ArchiveTest, CreateZipOnAFullDiskFailsWithItsReasonAndLeavesNoArchive)
{
    // The disk fills up while the archive is written, or only when the last
    // bytes held back by the writer go out as it closes.
    const struct Row {
        const char* what;
        size_t size;
        unsigned long limit;
    } rows[] = {
        {"part way through", 300000, 64 * 1024},
        {"at the end", 30000, 16 * 1024},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        std::string noise(r.size, '\0');
        unsigned long seed = 7;
        for (char& c : noise) {
            seed = seed * 1103515245UL + 12345UL;
            c = static_cast<char>(seed >> 16);
        }
        const wxString source = m_dir.File(wxT("noise.bin"));
        ASSERT_TRUE(testutil::WriteBytes(source, noise));
        wxArrayString files, names;
        files.push_back(source);
        names.push_back(wxT("noise.bin"));
        const wxString archive = Archive();
        const testutil::ChildResult child = testutil::RunInChild(
            [&]() {
                wxLogBuffer* buffer = new wxLogBuffer;
                delete wxLog::SetActiveTarget(buffer);
                const bool made = pnCreateZipArchive(archive, files, names);
                return std::string(made ? "made\n" : "failed\n") + std::string(buffer->GetBuffer().utf8_str());
            },
            r.limit);
        ASSERT_TRUE(child.exited) << "ended by signal " << child.signal;
        EXPECT_EQ(0u, child.report.find("failed\n")) << child.report;
        EXPECT_NE(std::string::npos,
                  child.report.find("Could not write " + std::string(archive.utf8_str()) + ": File too large."))
            << child.report;
        EXPECT_FALSE(wxFileExists(archive));
    }
}

TEST_F(ArchiveTest, FindEntryMatchesCaseSensitively)
{
    ToolkitZip(Archive(), {{"OPS/Content.opf", "x"}, {"OPS/content.opf", "y"}});
    const std::pair<const char*, const char*> cases[] = {
        {"OPS/content.opf", "y"}, {"OPS/Content.opf", "x"}, {"OPS/CONTENT.OPF", nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        wxFileInputStream file(Archive());
        wxZipInputStream zip(file, wxConvUTF8);
        std::unique_ptr<wxZipEntry> entry(QuenlarkArchiveUtilities::FindEntry(zip, c.first));
        if (!c.second) {
            EXPECT_FALSE(entry);
            continue;
        }
        ASSERT_TRUE(entry);
        const wxString target = m_dir.File(wxT("found.txt"));
        ASSERT_TRUE(QuenlarkArchiveUtilities::CopyEntryToFile(zip, target, *entry));
        EXPECT_EQ(testutil::ReadBytes(target), c.second);
    }
}

TEST_F(ArchiveTest, UntarExtractsRegularFilesWithPermissionBitsOnly)
{
    const wxString archive = m_dir.File(wxT("in.tar"));
    ToolkitTar(archive, {{"dir", wxTAR_DIRTYPE, 0755, ""},
                         {"link", wxTAR_SYMTYPE, 0777, "/etc"},
                         {"bin/run.sh", wxTAR_REGTYPE, 0755, "#!/bin/sh\n"},
                         {"setuid", wxTAR_REGTYPE, 04755, "s"},
                         {"notes.txt", wxTAR_REGTYPE, 0600, "n"}});
    RecordingProgress progress;
    ASSERT_TRUE(QuenlarkArchiveUtilities::UntarTo(archive, Dest(), &progress));
    EXPECT_EQ(Tree(Dest()), (std::set<std::string>{"bin/", "bin/run.sh", "setuid", "notes.txt"}));
    const std::pair<const char*, int> modes[] = {{"bin/run.sh", 0755}, {"setuid", 0755}, {"notes.txt", 0600}};
    for (const auto& m : modes) {
        struct stat st;
        ASSERT_EQ(stat((Dest() + wxT("/") + m.first).utf8_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, static_cast<mode_t>(m.second)) << m.first;
    }
    ASSERT_EQ(progress.calls.size(), 3u);
    EXPECT_EQ(progress.calls[0].first, 2);
}

TEST_F(ArchiveTest, UntarRefusesClimbingNamesAndBrokenArchives)
{
    const wxString archive = m_dir.File(wxT("in.tar"));
    ToolkitTar(archive, {{"ok.txt", wxTAR_REGTYPE, 0644, "ok"}, {"../evil.txt", wxTAR_REGTYPE, 0644, "evil"}});
    wxLogNull quiet;
    EXPECT_FALSE(QuenlarkArchiveUtilities::UntarTo(archive, Dest()));
    EXPECT_EQ(Tree(m_dir.Path()), (std::set<std::string>{"in.tar", "dest/", "dest/ok.txt"}));

    EXPECT_FALSE(QuenlarkArchiveUtilities::UntarTo(m_dir.File(wxT("missing.tar")), Dest()));
    const std::string whole = testutil::ReadBytes(archive);
    ASSERT_TRUE(testutil::WriteBytes(archive, whole.substr(0, 1024 + 100)));
    EXPECT_FALSE(QuenlarkArchiveUtilities::UntarTo(archive, m_dir.File(wxT("dest2"))));
}

// A name is absolute when any header gives it so: the name field, the ustar
// prefix, a pax "path" record or a GNU long name.
TEST_F(ArchiveTest, UntarRefusesAbsoluteNamesInAnyHeader)
{
    struct Case {
        RawTarItem item;
        const char* lands; // inside the destination; null when refused
    };
    const Case cases[] = {
        {{"/tmp/pimbrel-evil.txt", "", "", "", "evil"}, nullptr},
        {{"//tmp/pimbrel-evil.txt", "", "", "", "evil"}, nullptr},
        {{"pimbrel-evil.txt", "/tmp", "", "", "evil"}, nullptr},
        {{"evil.txt", "", "/tmp/pimbrel-evil.txt", "", "evil"}, nullptr},
        {{"tmp/pimbrel-evil.txt", "", "", "/tmp/pimbrel-evil.txt", "evil"}, nullptr},
        {{"b.txt", "a", "", "", "fine"}, "a/b.txt"},
        {{"ignored.txt", "", "p/q.txt", "", "fine"}, "p/q.txt"},
        // The toolkit's reader skips a GNU long name and keeps the short one.
        {{"short.txt", "", "", "long/name.txt", "fine"}, "short.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item.name + " prefix " + c.item.prefix + " pax " + c.item.paxPath + " long " + c.item.longName);
        testutil::TempDir dir;
        const wxString archive = dir.File(wxT("in.tar"));
        ASSERT_TRUE(testutil::WriteBytes(archive, RawTar({{"first.txt", "", "", "", "1"}, c.item})));
        {
            wxLogNull quiet;
            EXPECT_EQ(QuenlarkArchiveUtilities::UntarTo(archive, dir.File(wxT("dest"))), c.lands != nullptr);
        }
        std::set<std::string> expected{"in.tar", "dest/", "dest/first.txt"};
        if (c.lands) {
            const std::string lands = std::string("dest/") + c.lands;
            expected.insert(lands);
            if (lands.find('/', 5) != std::string::npos)
                expected.insert(lands.substr(0, lands.find('/', 5) + 1));
        }
        EXPECT_EQ(Tree(dir.Path()), expected);
        EXPECT_FALSE(wxFileExists(wxT("/tmp/pimbrel-evil.txt")));
    }
}

std::string Compress(const std::string& data, int flags)
{
    wxMemoryOutputStream memory;
    {
        wxZlibOutputStream zlib(memory, -1, flags);
        zlib.Write(data.data(), data.size());
        zlib.Close();
    }
    std::string out(memory.GetSize(), '\0');
    memory.CopyTo(&out[0], out.size());
    return out;
}

TEST_F(ArchiveTest, GUnzipDecompressesGzipAndZlibAndKeepsTheDestinationOnFailure)
{
    std::string data;
    for (int i = 0; i < 2000; ++i)
        data += "line " + std::to_string(i) + "\n";
    const wxString source = m_dir.File(wxT("in.gz"));
    const wxString dest = m_dir.File(wxT("out.txt"));
    // A file named like a backup of the destination is the user's: it stays.
    ASSERT_TRUE(testutil::WriteBytes(dest + wxT(".bak"), "mine"));
    for (int flags : {wxZLIB_GZIP, wxZLIB_ZLIB}) {
        SCOPED_TRACE(flags);
        ASSERT_TRUE(testutil::WriteBytes(source, Compress(data, flags)));
        ASSERT_TRUE(QuenlarkArchiveUtilities::GUnzipTo(source, dest));
        EXPECT_EQ(testutil::ReadBytes(dest), data);
    }

    ASSERT_TRUE(testutil::WriteBytes(dest, "good"));
    const std::string packed = Compress(data, wxZLIB_GZIP);
    wxLogNull quiet;
    ASSERT_TRUE(testutil::WriteBytes(source, packed.substr(0, packed.size() / 2)));
    EXPECT_FALSE(QuenlarkArchiveUtilities::GUnzipTo(source, dest));
    EXPECT_FALSE(QuenlarkArchiveUtilities::GUnzipTo(m_dir.File(wxT("missing.gz")), dest));
    EXPECT_EQ(testutil::ReadBytes(dest), "good");
    EXPECT_EQ("mine", testutil::ReadBytes(dest + wxT(".bak")));
    EXPECT_EQ(Tree(m_dir.Path()), (std::set<std::string>{"in.gz", "out.txt", "out.txt.bak"}));
}

TEST_F(ArchiveTest, CopyToKeepsPathsRelativeToTheBase)
{
    const wxString base = m_dir.File(wxT("b"));
    ASSERT_TRUE(wxFileName::Mkdir(base + wxT("/x"), 0777, wxPATH_MKDIR_FULL));
    ASSERT_TRUE(testutil::WriteBytes(base + wxT("/x/y.txt"), "y"));
    ASSERT_TRUE(testutil::WriteBytes(base + wxT("/top.txt"), "t"));
    wxArrayString files;
    files.push_back(base + wxT("/x/y.txt"));
    files.push_back(base + wxT("/top.txt"));
    RecordingProgress progress;
    ASSERT_TRUE(QuenlarkArchiveUtilities::CopyTo(base, files, Dest(), &progress));
    EXPECT_EQ(Tree(Dest()), (std::set<std::string>{"x/", "x/y.txt", "top.txt"}));
    ASSERT_EQ(progress.calls.size(), 2u);
    EXPECT_EQ(progress.calls[1], std::make_pair(1, wxString(wxT("Writing top.txt"))));

    // A file outside the base would land outside the destination.
    ASSERT_TRUE(testutil::WriteBytes(m_dir.File(wxT("outside.txt")), "o"));
    wxArrayString outside;
    outside.push_back(m_dir.File(wxT("outside.txt")));
    wxLogNull quiet;
    EXPECT_FALSE(QuenlarkArchiveUtilities::CopyTo(base, outside, Dest()));
    EXPECT_FALSE(wxFileExists(m_dir.File(wxT("outside.txt")) + wxT("x")));
    EXPECT_EQ(Tree(Dest()), (std::set<std::string>{"x/", "x/y.txt", "top.txt"}));
}

TEST_F(ArchiveTest, RecursiveCopyLeavesOutHiddenFilesAndEndsOnLoops)
{
    const wxString source = m_dir.File(wxT("src"));
    ASSERT_TRUE(wxFileName::Mkdir(source + wxT("/sub"), 0777, wxPATH_MKDIR_FULL));
    ASSERT_TRUE(testutil::WriteBytes(source + wxT("/.hidden"), "h"));
    ASSERT_TRUE(testutil::WriteBytes(source + wxT("/top"), "t"));
    ASSERT_TRUE(testutil::WriteBytes(source + wxT("/sub/f"), "f"));
    wxString error;
    ASSERT_TRUE(pnRecursiveCopy(source, Dest(), &error)) << error;
    EXPECT_EQ(Tree(Dest()), (std::set<std::string>{"sub/", "sub/f", "top"}));

    // A link back up the tree, and a destination inside the source, are not
    // copied into themselves without end.
    ASSERT_EQ(symlink("..", (source + wxT("/sub/up")).utf8_str()), 0);
    ASSERT_TRUE(pnRecursiveCopy(source, source + wxT("/sub/copy"), &error)) << error;
    EXPECT_EQ(Tree(source + wxT("/sub/copy")), (std::set<std::string>{"sub/", "sub/f", "top"}));

    EXPECT_FALSE(pnRecursiveCopy(m_dir.File(wxT("missing")), m_dir.File(wxT("d2")), &error));
    EXPECT_EQ(error, wxT("Could not open folder ") + m_dir.File(wxT("missing")));
}

} // namespace

// The one zip writer: entries as asked (stored or deflated, permission bits),
// and an archive that is only replaced once the new one is complete.
TEST_F(ArchiveTest, WriteZipStoresAsAskedAndKeepsTheOldArchiveOnFailure)
{
    const wxString text = m_dir.File(wxT("text.txt"));
    ASSERT_TRUE(testutil::WriteBytes(text, std::string(2000, 'a')));
    std::vector<pnZipItem> items(2);
    items[0].file = text;
    items[0].name = wxT("mimetype");
    items[0].method = wxZIP_METHOD_STORE;
    items[0].mode = 0644;
    items[1].file = text;
    items[1].name = wxT("OPS/text.txt");
    items[1].method = wxZIP_METHOD_DEFLATE;
    items[1].mode = 0600;
    int failed = 7;
    wxString failure = wxT("stale");
    ASSERT_TRUE(pnWriteZip(Archive(), items, 9, &failed, &failure));
    EXPECT_EQ(-1, failed);
    EXPECT_TRUE(failure.empty());
    {
        wxFileInputStream file(Archive());
        wxZipInputStream zip(file, wxConvUTF8);
        const std::pair<int, int> expected[] = {{wxZIP_METHOD_STORE, 0644}, {wxZIP_METHOD_DEFLATE, 0600}};
        for (const auto& e : expected) {
            std::unique_ptr<wxZipEntry> entry(zip.GetNextEntry());
            ASSERT_TRUE(entry);
            EXPECT_EQ(e.first, entry->GetMethod()) << entry->GetInternalName();
            EXPECT_EQ(e.second, entry->GetMode() & 0777) << entry->GetInternalName();
        }
    }

    // An item that cannot be read: the previous archive stays as it was and
    // nothing is left beside it.
    const std::string before = testutil::ReadBytes(Archive());
    items[1].file = m_dir.File(wxT("gone.txt"));
    EXPECT_FALSE(pnWriteZip(Archive(), items, 9, &failed, &failure));
    EXPECT_EQ(1, failed);
    EXPECT_TRUE(failure.empty());
    EXPECT_EQ(before, testutil::ReadBytes(Archive()));
    wxArrayString left;
    wxDir::GetAllFiles(m_dir.Path(), &left, wxT("*zip*"), wxDIR_FILES | wxDIR_HIDDEN);
    EXPECT_EQ(1u, left.size()) << "files beside the archive";

    // An archive in a folder that does not exist names the folder.
    const wxString nowhere = m_dir.File(wxT("no/book.zip"));
    EXPECT_FALSE(pnWriteZip(nowhere, items, 9, &failed, &failure));
    EXPECT_EQ(wxString::Format(wxT("Could not write %s: the folder %s does not exist."), nowhere,
                               m_dir.File(wxT("no"))),
              failure);
}
