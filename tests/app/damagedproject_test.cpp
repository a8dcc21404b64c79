// A damaged project file opened from the File menu (its entry in the recent
// files: the file chooser keeps the chosen path out of a test's reach), the
// sample's among them, is refused with the message for a project that cannot
// be read, naming the file; no project opens, and the file stays as it was,
// with nothing written beside it; while the message is up the window shows
// no project.  A project whose texts are not all UTF-8 opens, and the Log
// page says what was mended.
#include "mainwindowfixture.h"

#include "projectfilebytes.h"
#include "recordbytes.h"

#include "project/ebview.h"

#include <gtest/gtest.h>
#include <wx/filehistory.h>
#include <wx/filename.h>
#include <wx/textctrl.h>

#include <sys/stat.h>

namespace {

using testutil::Utf8;

class DamagedProject : public apptest::MainWindowRun {
protected:
    // Opens the file through the first entry of the recent files.
    void OpenFromTheFileMenu(const wxString& path)
    {
        m_app.m_docManager->AddFileToHistory(path);
        Command(wxID_FILE1);
    }
};

} // namespace

TEST_F(DamagedProject, IsRefusedFromTheFileMenuAndLeftAsItWas)
{
    ASSERT_TRUE(Start({}));
    const wxString path = m_book + wxT("/damaged.ebkproj");
    const std::vector<std::string> before = testutil::FolderEntries(m_book);
    // The fixture's damage, and the sample's counts changed and records put
    // out of step.
    std::vector<projectbytes::DamagedFile> files = projectbytes::DamagedFiles();
    const std::string sample = testutil::ReadBytes(m_book + wxT("/sample.ebkproj"));
    for (const auto& more : {projectbytes::CountsChanged(sample), projectbytes::OutOfStep(sample)}) {
        for (const projectbytes::DamagedFile& file : more)
            files.push_back({"the sample: " + file.what, file.bytes});
    }
    for (const projectbytes::DamagedFile& damaged : files) {
        SCOPED_TRACE(damaged.what);
        ASSERT_TRUE(testutil::WriteBytes(path, damaged.bytes));
        const size_t messages = m_answerer.Messages().size();
        m_answerer.AnswerMessage(wxID_OK);
        OpenFromTheFileMenu(path);
        EXPECT_TRUE(m_answerer.AllAnswered());
        EXPECT_EQ(nullptr, Frame()->GetCurrentDocument());
        ASSERT_EQ(messages + 1, m_answerer.Messages().size());
        const std::string message = Utf8(m_answerer.Messages().back());
        EXPECT_NE(std::string::npos, message.find("Sorry, cannot open this project file.")) << message;
        EXPECT_NE(std::string::npos, message.find(Utf8(path))) << message;
        EXPECT_TRUE(testutil::ReadBytes(path) == damaged.bytes);
        std::vector<std::string> now = testutil::FolderEntries(m_book);
        now.erase(std::remove(now.begin(), now.end(), "damaged.ebkproj"), now.end());
        EXPECT_EQ(before, now) << "written beside the file";
        if (::testing::Test::HasFailure())
            break;
    }

    // The intact file they were made from opens.
    ASSERT_TRUE(testutil::WriteBytes(path, projectbytes::IntactFile()));
    OpenFromTheFileMenu(path);
    auto* doc = wxDynamicCast(Frame()->GetCurrentDocument(), ebDocument);
    ASSERT_NE(nullptr, doc);
    EXPECT_EQ(projectbytes::kIntactTitle, Utf8(doc->m_basicInfo.GetTitle()));
    Quit();
}

// A recent file that is still there but is no file is refused with the
// reason, not called gone, and keeps its entry.
TEST_F(DamagedProject, ARecentFileThatIsNoFileIsRefusedWithTheReason)
{
    ASSERT_TRUE(Start({}));
    const wxString folder = m_book + wxT("/folder.ebkproj");
    ASSERT_TRUE(wxFileName::Mkdir(folder));
    const wxString pipe = m_book + wxT("/pipe.ebkproj");
    ASSERT_EQ(0, mkfifo(pipe.fn_str(), 0600));
    const struct {
        const char* what;
        wxString path;
        const char* reason;
    } rows[] = {
        {"a folder", folder, "It is a folder, not a file."},
        {"a pipe", pipe, "It is not a regular file."},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        const size_t messages = m_answerer.Messages().size();
        m_answerer.AnswerMessage(wxID_OK);
        OpenFromTheFileMenu(row.path);
        testutil::Pump();
        EXPECT_TRUE(m_answerer.AllAnswered());
        EXPECT_EQ(nullptr, Frame()->GetCurrentDocument());
        ASSERT_EQ(messages + 1, m_answerer.Messages().size());
        const std::string message = Utf8(m_answerer.Messages().back());
        EXPECT_NE(std::string::npos, message.find("Sorry, cannot open this project file.")) << message;
        EXPECT_NE(std::string::npos, message.find(Utf8(row.path))) << message;
        EXPECT_NE(std::string::npos, message.find(row.reason)) << message;
        EXPECT_EQ(Utf8(row.path), Utf8(m_app.m_docManager->GetFileHistory()->GetHistoryFile(0)));
    }
    Quit();
}

// While the refusal of a damaged file, or the question about a file from a
// newer version, is up, the main window shows no project: no file name in
// the title, and nothing to save, close or compile.  An open that then
// succeeds shows it.
TEST_F(DamagedProject, WhileTheMessageIsUpTheWindowShowsNoProject)
{
    ASSERT_TRUE(Start({}));
    const std::string intact = projectbytes::IntactFile();
    const std::string header = projectbytes::Header();
    const std::string newer = recordbytes::Counted("ebookproject-utf8") + recordbytes::Extended(9.0)
                              + intact.substr(header.size());
    const struct {
        const char* what;
        std::string bytes;
        int answer;
        bool opens;
    } rows[] = {
        {"cut short", intact.substr(0, intact.size() / 2), wxID_OK, false},
        {"a count that falls short", projectbytes::CountsChanged(intact).at(0).bytes, wxID_OK, false},
        {"from a newer version, not opened", newer, wxID_NO, false},
        {"from a newer version, opened", newer, wxID_YES, true},
    };
    const wxString path = m_book + wxT("/shown.ebkproj");
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        ASSERT_TRUE(testutil::WriteBytes(path, row.bytes));
        struct {
            bool seen = false;
            std::string title;
            bool project = true;
            bool save = true, saveAs = true, close = true, compile = true, properties = true;
        } during;
        m_answerer.Then([&](wxDialog*) {
            during.seen = true;
            during.title = Utf8(Frame()->GetTitle());
            during.project = Frame()->GetCurrentDocument() != nullptr;
            during.save = Enabled(wxID_SAVE);
            during.saveAs = Enabled(wxID_SAVEAS);
            during.close = Enabled(wxID_CLOSE);
            during.compile = Enabled(ID_COMPILE);
            during.properties = Enabled(ID_PROJECT_PREFERENCES);
            return row.answer;
        });
        OpenFromTheFileMenu(path);
        ASSERT_TRUE(during.seen);
        EXPECT_EQ("Quenlark Pimbrel", during.title);
        EXPECT_FALSE(during.project);
        EXPECT_FALSE(during.save);
        EXPECT_FALSE(during.saveAs);
        EXPECT_FALSE(during.close);
        EXPECT_FALSE(during.compile);
        EXPECT_FALSE(during.properties);
        if (row.opens) {
            ASSERT_NE(nullptr, Frame()->GetCurrentDocument());
            EXPECT_EQ("shown - Quenlark Pimbrel", Utf8(Frame()->GetTitle()));
            EXPECT_TRUE(Enabled(ID_COMPILE));
            EXPECT_TRUE(Enabled(wxID_SAVEAS));
            Command(wxID_CLOSE);
        }
        EXPECT_EQ(nullptr, Frame()->GetCurrentDocument());
        EXPECT_EQ("Quenlark Pimbrel", Utf8(Frame()->GetTitle()));
    }
    Quit();
}

TEST_F(DamagedProject, TextsThatAreNotUtf8AreMendedAndTheLogSaysWhere)
{
    ASSERT_TRUE(Start({}));
    // The intact file, its title's "é" (C3 A9) turned into Latin-1 (E9) and
    // its length kept with a byte of padding.
    std::string bytes = projectbytes::IntactFile();
    const size_t at = bytes.find(projectbytes::kIntactTitle);
    ASSERT_NE(std::string::npos, at);
    bytes.replace(at, std::string(projectbytes::kIntactTitle).size(), "Intact caf\xE9.");
    const wxString path = m_book + wxT("/mended.ebkproj");
    ASSERT_TRUE(testutil::WriteBytes(path, bytes));

    OpenFromTheFileMenu(path);
    auto* doc = wxDynamicCast(Frame()->GetCurrentDocument(), ebDocument);
    ASSERT_NE(nullptr, doc);
    EXPECT_EQ("Intact caf\xEF\xBF\xBD.", Utf8(doc->m_basicInfo.GetTitle()));
    const std::string log = Utf8(Panel()->m_logCtrl->GetValue());
    EXPECT_NE(std::string::npos, log.find("Mended the Title element in the project file " + Utf8(path))) << log;
    EXPECT_FALSE(doc->IsModified());
    EXPECT_TRUE(testutil::ReadBytes(path) == bytes);
    Quit();
}
