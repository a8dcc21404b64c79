// The resource archive: entries before loose files, the text decoding, the
// picture loaders, and the archive the build makes from resources/.
#include "app/wxappresources.h"
#include "shelltestsupport.h"
#include "testutil.h"

#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/filefn.h>
#include <wx/filesys.h>
#include <wx/fs_mem.h>
#include <wx/icon.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/stdpaths.h>

namespace {

using testutil::Utf8;

// Encodes a plain one-colour picture as PNG bytes, entirely in memory. The tests tell pictures
// apart by size alone, so each call in the fixture uses different dimensions. SaveFile needs
// wxWidgets' PNG handler to be registered beforehand.
std::string PngBytes(int width, int height)
{
    wxImage image(width, height);
    image.SetRGB(wxRect(0, 0, width, height), 10, 120, 200);
    wxMemoryOutputStream out;
    image.SaveFile(out, wxBITMAP_TYPE_PNG);
    // CopyTo fills at most the length it is given and cannot grow the string, so the string gets
    // its full size first.
    std::string bytes(out.GetSize(), '\0');
    out.CopyTo(&bytes[0], bytes.size());
    return bytes;
}

// Collects error messages logged while it lives.
class LogRecorder : public wxLog {
public:
    // SetActiveTarget returns the target it replaces. The destructor puts that one back, so
    // wxWidgets is not left pointing at a recorder that has gone out of scope.
    LogRecorder() : m_previous(wxLog::SetActiveTarget(this)) {}
    ~LogRecorder() override { wxLog::SetActiveTarget(m_previous); }
    std::vector<std::string> errors;

protected:
    // Only messages of exactly wxLOG_Error are kept. Warnings and other levels are dropped, so an
    // empty list does not mean nothing was logged. The base class is not called, so nothing
    // recorded here is displayed.
    void DoLogRecord(wxLogLevel level, const wxString& msg, const wxLogRecordInfo&) override
    {
        if (level == wxLOG_Error)
            errors.push_back(Utf8(msg));
    }

private:
    // Declared after errors, so the vector already exists when this initializer makes the recorder
    // the active target.
    wxLog* m_previous;
};

// An application folder with an archive and loose files.
class ShellResources : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(wxMkdir(m_app.File(wxT("Resources"))));
        // Each entry sets up one case. The explicit length 12 (6 + 1 + 5) keeps the NUL and what
        // follows it, which a plain literal would lose. The byte order mark is a separate literal
        // because the f of "first" would otherwise be read as another hex digit of \xbf.
        ASSERT_TRUE(shelltest::WriteZip(
            m_app.File(wxT("pimbrel.bin")),
            {{wxT("Resources/welcome.htm"), "<p>from the archive \xc3\xa9</p>"},
             {wxT("Resources/nul.htm"), std::string("before\0after", 12)},
             {wxT("Resources/latin1.htm"), "caf\xe9"},
             {wxT("Resources/list.txt"), "\xef\xbb\xbf" "first\n\n  second\r\n\nthird"},
             {wxT("Resources/logo.png"), PngBytes(8, 6)},
             {wxT("Resources/broken.png"), "not a picture"}}));
        // The welcome page exists in both places with different text, so the text read back shows
        // which source won. The loose broken.png is a valid 3 by 4 picture, unlike the archive
        // entry of that name.
        testutil::WriteBytes(m_app.File(wxT("Resources/welcome.htm")), "<p>loose</p>");
        testutil::WriteBytes(m_app.File(wxT("Resources/only-loose.htm")), "<p>only loose</p>");
        testutil::WriteBytes(m_app.File(wxT("Resources/broken.png")), PngBytes(3, 4));
        testutil::WriteBytes(m_app.File(wxT("Resources/wizard.png")), PngBytes(5, 7));
        m_resources.Init(m_app.Path(), wxT("pimbrel.bin"));
    }

    testutil::TempDir m_app;
    wxAppResources m_resources;
};

} // namespace

TEST_F(ShellResources, TextComesFromTheArchiveThenTheLooseFile)
{
    struct Row {
        const char* name;
        bool found;
        std::string text;
    };
    // In latin1.htm a lone 0xe9 is not valid UTF-8: the entry still counts as found, but its text
    // is empty and no loose file is tried. A missing name returns false and leaves the caller's
    // text alone.
    const Row rows[] = {
        {"Resources/welcome.htm", true, "<p>from the archive \xc3\xa9</p>"},
        {"Resources/only-loose.htm", true, "<p>only loose</p>"},
        {"Resources/nul.htm", true, "before"},
        {"Resources/latin1.htm", true, ""},
        {"Resources/missing.htm", false, "kept"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Set afresh for each row, so that an untouched text can be told from one that was
        // emptied.
        wxString text = wxT("kept");
        EXPECT_EQ(row.found, m_resources.LoadTextResource(text, wxString::FromUTF8(row.name)));
        EXPECT_EQ(row.text, Utf8(text));
    }

    // Without an archive, the loose file.
    wxAppResources looseOnly;
    looseOnly.Init(m_app.Path(), m_app.File(wxT("absent.bin")));
    wxString text;
    EXPECT_TRUE(looseOnly.LoadTextResource(text, wxT("Resources/welcome.htm")));
    EXPECT_EQ("<p>loose</p>", Utf8(text));
}

TEST_F(ShellResources, TextCanBeRegisteredInMemory)
{
    wxString text;
    ASSERT_TRUE(m_resources.LoadTextResource(text, wxT("Resources/only-loose.htm"), true));
    // Registering a name that is already in memory must succeed as well.
    ASSERT_TRUE(m_resources.LoadTextResource(text, wxT("Resources/only-loose.htm"), true));
    // The handler list is shared by the whole process, so a handler is added only if none takes
    // memory: paths yet. wxFileSystem then owns it.
    if (!wxFileSystem::HasHandlerForPath(wxT("memory:x")))
        wxFileSystem::AddHandler(new wxMemoryFSHandler);
    wxFileSystem fs;
    std::unique_ptr<wxFSFile> file(fs.OpenFile(wxT("memory:Resources/only-loose.htm")));
    ASSERT_TRUE(file);
    char buffer[64] = {};
    // Reading one byte less than the zeroed buffer holds keeps the text null-ended for the
    // comparison.
    file->GetStream()->Read(buffer, sizeof buffer - 1);
    EXPECT_STREQ("<p>only loose</p>", buffer);
}

TEST_F(ShellResources, NamesAndLocations)
{
    EXPECT_EQ(Utf8(m_app.File(wxT("pimbrel.bin"))), Utf8(m_resources.GetAppResourcesFilename()));
    const wxString url = m_resources.GetAppResourcesURL();
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(0u, Utf8(url).rfind("file:", 0));
    EXPECT_EQ(Utf8(url + wxT("#zip:Resources/a.htm")), Utf8(m_resources.GetFullResourceName(wxT("Resources/a.htm"))));
    EXPECT_EQ(Utf8(url + wxT("#zip:/Resources/a.htm")), Utf8(m_resources.GetFullResourceName(wxT("/Resources/a.htm"))));

    struct Row {
        const char* folder;
        const char* name;
        const char* expected;
    };
    // Folder and name are joined by exactly one slash, whichever side brings it. An empty folder
    // still gives a leading slash.
    const Row rows[] = {{"/app", "Resources/a.htm", "/app/Resources/a.htm"},
                        {"/app/", "Resources/a.htm", "/app/Resources/a.htm"},
                        {"/app", "/Resources/a.htm", "/app/Resources/a.htm"},
                        {"", "a.htm", "/a.htm"}};
    for (const Row& row : rows) {
        wxAppResources r;
        // An absolute archive name is kept as it is, while the bare name in the fixture is placed
        // in the application folder.
        r.Init(wxString::FromUTF8(row.folder), wxT("/x/pimbrel.bin"));
        EXPECT_EQ(row.expected, Utf8(r.GetFullAppPath(wxString::FromUTF8(row.name)))) << row.folder << row.name;
        EXPECT_EQ("/x/pimbrel.bin", Utf8(r.GetAppResourcesFilename()));
    }
}

TEST_F(ShellResources, PicturesFallBackToTheLooseFile)
{
    LogRecorder log;
    wxBitmap bitmap;
    EXPECT_TRUE(m_resources.LoadBitmapResource(bitmap, wxT("Resources/logo.png"), wxBITMAP_TYPE_PNG));
    EXPECT_EQ(wxSize(8, 6), bitmap.GetSize());
    EXPECT_TRUE(log.errors.empty());

    // Missing from the archive, present as a loose file: the error is logged
    // and the loose picture still comes back.
    EXPECT_TRUE(m_resources.LoadBitmapResource(bitmap, wxT("Resources/wizard.png"), wxBITMAP_TYPE_PNG));
    EXPECT_EQ(wxSize(5, 7), bitmap.GetSize());
    // Stops the test unless there is exactly one error, since log.errors[0] is read next. The
    // successful logo load before it must have added none.
    ASSERT_EQ(1u, log.errors.size());
    EXPECT_EQ("Failed to load bitmap from resources: "
                  + Utf8(m_resources.GetFullResourceName(wxT("Resources/wizard.png"))),
              log.errors[0]);

    // An entry the toolkit cannot decode counts as missing.
    wxImage image;
    EXPECT_TRUE(m_resources.LoadImageResource(image, wxT("Resources/broken.png"), wxBITMAP_TYPE_PNG));
    // The size 3 by 4 can only come from the loose file.
    EXPECT_EQ(wxSize(3, 4), image.GetSize());
    wxIcon icon;
    EXPECT_TRUE(m_resources.LoadIconResource(icon, wxT("Resources/logo.png"), wxBITMAP_TYPE_PNG));
    EXPECT_EQ(8, icon.GetWidth());

    // Both image and bitmap still hold pictures from the loads above, so these checks also show
    // that a failed load leaves them invalid.
    EXPECT_FALSE(m_resources.LoadImageResource(image, wxT("Resources/none.png"), wxBITMAP_TYPE_PNG));
    EXPECT_FALSE(image.IsOk());
    EXPECT_FALSE(m_resources.LoadBitmapResource(bitmap, wxT("Resources/none.png"), wxBITMAP_TYPE_PNG));
    EXPECT_FALSE(bitmap.IsOk());
}

TEST_F(ShellResources, ArraysCopiesAndMemoryTexts)
{
    wxArrayString lines;
    lines.Add(wxT("stale"));
    ASSERT_TRUE(m_resources.GetArray(wxT("Resources/list.txt"), lines));
    // The stale line is gone, the byte order mark and the carriage return are stripped and empty
    // lines are skipped, but leading spaces stay. The last line counts without a line end.
    ASSERT_EQ(3u, lines.GetCount());
    EXPECT_EQ("first", Utf8(lines[0]));
    EXPECT_EQ("  second", Utf8(lines[1]));
    EXPECT_EQ("third", Utf8(lines[2]));
    lines.Add(wxT("stale"));
    // Arrays come from the archive alone, with no loose fallback, and a failure still empties the
    // array.
    EXPECT_FALSE(m_resources.GetArray(wxT("Resources/only-loose.htm"), lines));
    EXPECT_TRUE(lines.IsEmpty());

    const wxString copy = m_app.File(wxT("copy.htm"));
    // Longer than the four bytes copied over it, so any leftover tail would show in the
    // comparison.
    testutil::WriteBytes(copy, "old and longer content");
    EXPECT_TRUE(m_resources.CopyTextResourceToFile(wxT("Resources/latin1.htm"), copy));
    // The copy is byte for byte: the entry that decodes to an empty text above arrives here
    // intact.
    EXPECT_EQ("caf\xe9", testutil::ReadBytes(copy));
    EXPECT_FALSE(m_resources.CopyTextResourceToFile(wxT("Resources/only-loose.htm"), m_app.File(wxT("x.htm"))));
    EXPECT_FALSE(wxFileExists(m_app.File(wxT("x.htm"))));
    {
        // Silences the error that opening a file in a missing folder may log, for this block only.
        wxLogNull quiet;
        EXPECT_FALSE(m_resources.CopyTextResourceToFile(wxT("Resources/latin1.htm"), m_app.File(wxT("no/such/dir/x"))));
    }

    wxString text = wxT("unchanged");
    // An entry in the archive is not enough for this lookup, and a failed one leaves the text
    // unchanged.
    EXPECT_FALSE(m_resources.GetMemoryTextResource(wxT("Resources/welcome.htm"), text));
    EXPECT_EQ("unchanged", Utf8(text));
}

TEST(ShellResourceArchive, BuiltArchiveHoldsTheProgramsPages)
{
    // The build puts pimbrel.bin beside the program.
    wxString program = shelltest::ProgramPath();
    wxAppResources resources;
    resources.Init(wxPathOnly(program), wxT("pimbrel.bin"));
    // Checked first because the loads below fall back to loose files and could succeed with no
    // archive at all.
    ASSERT_TRUE(wxFileExists(resources.GetAppResourcesFilename()));
    for (const wxChar* page : {wxT("Resources/about.htm"), wxT("Resources/welcome.htm"), wxT("Resources/phoneme.htm")}) {
        wxString text;
        EXPECT_TRUE(resources.LoadTextResource(text, page)) << Utf8(page);
        EXPECT_NE(std::string::npos, Utf8(text).find("<html>")) << Utf8(page);
    }
    wxString about;
    resources.LoadTextResource(about, wxT("Resources/about.htm"));
    // Loading must hand these markers over unreplaced, so the page has to contain them literally.
    for (const char* placeholder : {"$VERSION$", "$DATE$", "$COPYRIGHTYEAR$", "pimbrel.bin#zip:Resources/"})
        EXPECT_NE(std::string::npos, Utf8(about).find(placeholder)) << placeholder;
    wxBitmap wizard;
    EXPECT_TRUE(resources.LoadBitmapResource(wizard, wxT("Resources/wizard.png"), wxBITMAP_TYPE_PNG));
}
