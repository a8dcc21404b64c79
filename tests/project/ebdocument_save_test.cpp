// Opening and saving projects: the header checks and their messages, the
// safe save with its backup, write failures that must leave the previous
// project alone, and the choices of the file-saving problem dialog.
#include "documenttestutil.h"

#include "project/ebdoctemplate.h"
#include "project/ebview.h"
#include "widgets/wxfilesaveproblemdialog.h"
#include "guiactions.h"
#include "guitestutil.h"
#include "modalanswerer.h"
#include "recordingprojecthost.h"
#include "testutil.h"
#include "filefaults.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/filefn.h>
#include <wx/frame.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

using namespace doctest;

namespace {

using testutil::Utf8;

// A saved project in a fresh folder.
struct SavedProject {
    testutil::TempDir dir;
    wxString path;
    std::string bytes;

    SavedProject()
    {
        path = dir.File(wxT("book.ebkproj"));
        ebDocument doc;
        doc.SetFilename(path, false);
        doc.m_basicInfo.SetTitle(wxT("Old title"));
        bytes = WriteBytes(doc);
        EXPECT_TRUE(testutil::WriteBytes(path, bytes));
    }
};

// Runs OnSaveDocument; when the file-saving problem dialog comes up, `act`
// picks the option (and may type a new location) and presses OK.
bool SaveWithProblemDialog(ebDocument& doc, const wxString& path, int option, const wxString& newPath = wxString(),
                           const std::function<void()>& beforeOk = {})
{
    ModalAnswerer answers;
    answers.PassThrough();
    int shown = 0;
    wxTheApp->CallAfter([&] {
        auto* dialog = wxDynamicCast(wxWindow::FindWindowById(ID_FILESAVEPROBLEMDIALOG), wxFileSaveProblemDialog);
        ASSERT_TRUE(dialog);
        ++shown;
        EXPECT_EQ(Utf8(path), Utf8(dialog->GetFilePath()));
        testutil::Click(dialog, option);
        if (!newPath.empty())
            dialog->m_newFileNameCtrl->SetValue(newPath);
        if (beforeOk)
            beforeOk();
        testutil::Click(dialog, wxID_OK);
    });
    const bool result = doc.OnSaveDocument(path);
    testutil::Pump();
    EXPECT_EQ(1, shown);
    return result;
}

} // namespace

TEST(ProjectSave, KeepsBackupAndLeavesNoTemporaryFile)
{
    SavedProject old;
    RecordingProjectHost host;
    ebDocument doc(host.Host());
    doc.SetFilename(old.path, false);
    doc.m_basicInfo.SetTitle(wxT("New title"));
    doc.Modify(true);
    ASSERT_TRUE(doc.OnSaveDocument(old.path));

    EXPECT_EQ((std::vector<std::string>{"book.ebkproj", "book.ebkproj.bak"}), testutil::FolderEntries(old.dir.Path()));
    EXPECT_EQ(old.bytes, testutil::ReadBytes(old.path + wxT(".bak")));
    EXPECT_EQ(WriteBytes(doc), testutil::ReadBytes(old.path));
    EXPECT_FALSE(doc.IsModified());
    EXPECT_TRUE(doc.GetDocumentSaved());
    EXPECT_EQ(Utf8(old.dir.Path()), Utf8(doc.m_fileLocations.m_projectFolder));

    ebDocument back(host.Host());
    back.SetFilename(old.path, false);
    ASSERT_TRUE(back.OnOpenDocument(old.path));
    EXPECT_EQ("New title", Utf8(back.m_basicInfo.GetTitle()));
}

// Tests run as root, to whom no file is read-only: a full disk (a limit on
// the size of the files this process writes) makes the write fail, at once
// or part way.
TEST(ProjectSave, FailedWriteKeepsThePreviousFile)
{
    for (const rlim_t room : {rlim_t(0), rlim_t(100)}) {
        SCOPED_TRACE(room);
        SavedProject old;
        RecordingProjectHost host;
        ebDocument doc(host.Host());
        doc.SetFilename(old.path, false);
        doc.m_basicInfo.SetTitle(wxT("Never written"));
        {
            filefaults::FileSizeLimit full(room);
            EXPECT_FALSE(doc.DoSaveDocument(old.path, true));
        }
        EXPECT_EQ(old.bytes, testutil::ReadBytes(old.path));
        EXPECT_EQ(std::vector<std::string>{"book.ebkproj"}, testutil::FolderEntries(old.dir.Path()));
    }
}

TEST(ProjectSave, ProblemDialogChoices)
{
    RecordingProjectHost host;
    // Cancel: false, the document keeps its modified flag.
    {
        SavedProject old;
        filefaults::FileSizeLimit full(0);
        ebDocument doc(host.Host());
        doc.SetFilename(old.path, false);
        doc.Modify(true);
        EXPECT_FALSE(SaveWithProblemDialog(doc, old.path, ID_SAVEPROBLEM_CANCEL));
        EXPECT_TRUE(doc.IsModified());
        EXPECT_FALSE(doc.GetDocumentSaved());
        EXPECT_EQ(old.bytes, testutil::ReadBytes(old.path));
    }
    // Try again, once the obstacle is gone: saved on the second attempt.
    {
        SavedProject old;
        auto full = std::make_unique<filefaults::FileSizeLimit>(0);
        ebDocument doc(host.Host());
        doc.SetFilename(old.path, false);
        doc.m_basicInfo.SetTitle(wxT("Second attempt"));
        doc.Modify(true);
        EXPECT_TRUE(SaveWithProblemDialog(doc, old.path, ID_SAVEPROBLEM_TRYAGAIN, wxString(),
                                          [&] { full.reset(); }));
        EXPECT_FALSE(doc.IsModified());
        EXPECT_EQ(WriteBytes(doc), testutil::ReadBytes(old.path));
        EXPECT_EQ(old.bytes, testutil::ReadBytes(old.path + wxT(".bak")));
    }
    // Continue anyway: reported as saved although nothing was written.
    {
        SavedProject old;
        filefaults::FileSizeLimit full(0);
        ebDocument doc(host.Host());
        doc.SetFilename(old.path, false);
        doc.Modify(true);
        EXPECT_TRUE(SaveWithProblemDialog(doc, old.path, ID_SAVEPROBLEM_CONTINUE));
        EXPECT_FALSE(doc.IsModified());
        EXPECT_EQ(old.bytes, testutil::ReadBytes(old.path));
    }
    // A different location: written there, named after it, while the project
    // folder stays the folder first given.
    {
        SavedProject old;
        testutil::TempDir other;
        auto full = std::make_unique<filefaults::FileSizeLimit>(0);
        const wxString newPath = other.File(wxT("moved.ebkproj"));
        ebDocument doc(host.Host());
        doc.SetFilename(old.path, false);
        doc.m_basicInfo.SetTitle(wxT("Moved"));
        EXPECT_TRUE(SaveWithProblemDialog(doc, old.path, ID_SAVEPROBLEM_NEWLOCATION, newPath,
                                          [&] { full.reset(); }));
        EXPECT_EQ(Utf8(newPath), Utf8(doc.GetFilename()));
        EXPECT_EQ(Utf8(old.dir.Path()), Utf8(doc.m_fileLocations.m_projectFolder));
        EXPECT_EQ(old.bytes, testutil::ReadBytes(old.path));
        ebDocument back(host.Host());
        back.SetFilename(newPath, false);
        ASSERT_TRUE(back.OnOpenDocument(newPath));
        EXPECT_EQ("Moved", Utf8(back.m_basicInfo.GetTitle()));
        EXPECT_EQ(Utf8(other.Path()), Utf8(back.m_fileLocations.m_projectFolder));
    }
}

TEST(ProjectOpen, HeaderChecks)
{
    // What the path names: a file of the row's bytes, or something else.
    enum Made { kFile, kNothing, kFolder, kPipe };
    struct Row {
        const char* name;
        std::string bytes;
        Made made;
        int answer;                  // button for the message box; 0 = no message expected
        const char* messageStart;
        bool opened;
        const char* reason = "";     // said after the file's name, when not empty
    };
    // The body, closed, and a design record without entries or objects.
    const std::string body = StringRecord("book-title", "Loaded") + EndRecord() + EndRecord();
    const Row rows[] = {
        {"missing file", "", kNothing, wxID_OK, "Sorry, cannot open this project file.", false,
         "The file does not exist."},
        {"a folder", "", kFolder, wxID_OK, "Sorry, cannot open this project file.", false,
         "It is a folder, not a file."},
        // Read, it would keep the program waiting for a writer.
        {"a pipe", "", kPipe, wxID_OK, "Sorry, cannot open this project file.", false,
         "It is not a regular file."},
        {"wrong signature", recordbytes::Counted("ebookproject-utf16") + Extended(1.0) + body, kFile, wxID_OK,
         "Sorry, this is not a valid Pimbrel project file.", false},
        {"signature in other case", recordbytes::Counted("EBOOKPROJECT-UTF8") + Extended(1.0) + body, kFile, wxID_OK,
         "Sorry, this is not a valid Pimbrel project file.", false},
        // Too short for the signature's byte count.
        {"empty file", "", kFile, wxID_OK, "Sorry, this is not a valid Pimbrel project file.", false},
        {"one byte", "\x11", kFile, wxID_OK, "Sorry, this is not a valid Pimbrel project file.", false},
        {"three bytes", std::string("\x11\0\0", 3), kFile, wxID_OK, "Sorry, this is not a valid Pimbrel project file.",
         false},
        {"signature without its version", recordbytes::Counted("ebookproject-utf8"), kFile, wxID_OK,
         "Sorry, this is not a valid Pimbrel project file.", false},
        {"version 1.0", Header(Extended(1.0)) + body, kFile, 0, "", true},
        {"older version", Header(Extended(0.5)) + body, kFile, 0, "", true},
        {"newer version refused", Header(Extended(1.0000001)) + body, kFile, wxID_NO,
         "The project file ", false},
        {"newer version accepted", Header(Extended(2.0)) + body, kFile, wxID_YES, "The project file ", true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        testutil::TempDir dir;
        const wxString path = dir.File(wxT("p.ebkproj"));
        switch (r.made) {
            case kFile: ASSERT_TRUE(testutil::WriteBytes(path, r.bytes)); break;
            case kNothing: break;
            case kFolder: ASSERT_TRUE(wxMkdir(path)); break;
            case kPipe: ASSERT_EQ(0, mkfifo(path.fn_str(), 0600)); break;
        }
        // Opened in a child with a deadline: an open that waits (for a
        // writer to the pipe, say) fails the row at once instead of holding
        // the test program until its time limit.  The child reports what
        // the test looks at, each text ended by a zero byte: whether it
        // opened, the title, whether saved and modified, the messages.
        const testutil::ChildResult child = testutil::RunInChild(
            [&r, &path] {
                RecordingProjectHost answers;
                if (r.answer)
                    answers.AnswerMessage(r.answer);
                ebDocument doc(answers.Host());
                doc.SetFilename(path, false);
                std::string report;
                const auto add = [&report](const std::string& text) { report += text + '\0'; };
                add(doc.OnOpenDocument(path) ? "opened" : "refused");
                add(Utf8(doc.m_basicInfo.GetTitle()));
                add(doc.GetDocumentSaved() ? "saved" : "not saved");
                add(doc.IsModified() ? "modified" : "unmodified");
                for (const wxString& message : answers.Messages())
                    add(Utf8(message));
                return report;
            },
            0, testutil::kWaitLimitMs);
        ASSERT_FALSE(child.timedOut) << "the open was still waiting after " << testutil::kWaitLimitMs << " ms";
        ASSERT_TRUE(child.exited) << "ended by signal " << child.signal;
        std::vector<std::string> outcome;
        for (size_t start = 0, end; (end = child.report.find('\0', start)) != std::string::npos; start = end + 1)
            outcome.push_back(child.report.substr(start, end - start));
        ASSERT_LE(4u, outcome.size()) << child.report;
        const std::vector<std::string> messages(outcome.begin() + 4, outcome.end());
        EXPECT_EQ(r.opened ? "opened" : "refused", outcome[0]);
        ASSERT_EQ(r.answer ? 1u : 0u, messages.size()) << testing::PrintToString(messages);
        if (r.answer) {
            const std::string& message = messages[0];
            EXPECT_EQ(0u, message.rfind(r.messageStart, 0)) << message;
            // Each names the file.
            EXPECT_NE(std::string::npos, message.find(Utf8(path))) << message;
            EXPECT_NE(std::string::npos, message.find(r.reason)) << message;
        }
        if (r.opened) {
            EXPECT_EQ("Loaded", outcome[1]);
            EXPECT_EQ("saved", outcome[2]);
            EXPECT_EQ("unmodified", outcome[3]);
        }
    }
}

TEST(ProjectOpen, ProjectFolderIsTheFolderItWasOpenedFrom)
{
    testutil::TempDir first, second;
    RecordingProjectHost host;
    ebDocument doc(host.Host());
    FillFullProject(doc, first.Path());
    ASSERT_TRUE(doc.OnSaveDocument(doc.GetFilename()));
    // The file records its own folder as an absolute path ...
    EXPECT_NE(std::string::npos,
              testutil::ReadBytes(doc.GetFilename()).find(StringRecord("project-folder", Utf8(first.Path()))));

    // ... which a copy opened elsewhere does not use.
    const wxString moved = second.File(wxT("copy.ebkproj"));
    ASSERT_TRUE(wxCopyFile(doc.GetFilename(), moved));
    ebDocument back(host.Host());
    back.SetFilename(moved, false);
    ASSERT_TRUE(back.OnOpenDocument(moved));
    EXPECT_EQ(Utf8(second.Path()), Utf8(back.m_fileLocations.m_projectFolder));
    EXPECT_EQ(3u, back.m_fileLocations.m_htmlFiles.GetCount());
}

// A project folder, content file and destination spelt with separators
// doubled after the folder, or the folder with one at its end, are written
// as the same files: inside the folder relative, the folder itself whole.
// Read back they lead to the files first named.
TEST(ProjectSave, PathsSpeltWithDoubledSeparatorsNameTheSameFiles)
{
    const struct Row {
        const char* folder;       // after the project's folder
        const char* content;      // the content file, after the folder
        const char* destination;  // after the folder
        const char* contentRecord;
        const char* destinationRecord;
    } rows[] = {
        {"", "//ch1.html", "//out.epub", "ch1.html", "out.epub"},
        {"", "///text//ch1.html", "/out.epub", "text//ch1.html", "out.epub"},
        {"/", "/ch1.html", "//out.epub", "ch1.html", "out.epub"},
        {"//", "//ch1.html", "///book/out.epub", "ch1.html", "book/out.epub"},
    };
    // The same file however its separators are doubled.
    const auto plain = [](wxString path) {
        while (path.Replace(wxT("//"), wxT("/")) > 0) {
        }
        if (path.length() > 1 && path.EndsWith(wxT("/")))
            path.RemoveLast();
        return Utf8(path);
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string("folder +\"") + row.folder + "\", " + row.content + ", " + row.destination);
        testutil::TempDir dir;
        const wxString folder = dir.Path() + wxString::FromUTF8(row.folder);
        const wxString content = dir.Path() + wxString::FromUTF8(row.content);
        const wxString destination = dir.Path() + wxString::FromUTF8(row.destination);
        const wxString file = dir.File(wxT("book.ebkproj"));
        RecordingProjectHost host;
        ebDocument doc(host.Host());
        doc.SetFilename(file, false);
        doc.m_fileLocations.m_projectFolder = folder;
        doc.m_fileLocations.m_destinationFile = destination;
        doc.m_fileLocations.m_htmlFiles.Add(ebHtmlFile(content));
        ASSERT_TRUE(doc.DoSaveDocument(file, false));

        const std::string bytes = testutil::ReadBytes(file);
        EXPECT_NE(std::string::npos, bytes.find(StringRecord("project-folder", Utf8(folder)))) << "the folder whole";
        EXPECT_NE(std::string::npos, bytes.find(StringRecord("html-content-file-location", row.contentRecord)));
        EXPECT_NE(std::string::npos, bytes.find(StringRecord("destination-file", row.destinationRecord)));

        ebDocument back(host.Host());
        back.SetFilename(file, false);
        ASSERT_TRUE(back.OnOpenDocument(file));
        const ebFileLocations& loc = back.m_fileLocations;
        EXPECT_EQ(plain(folder), plain(loc.m_projectFolder));
        ASSERT_EQ(1u, loc.m_htmlFiles.GetCount());
        EXPECT_EQ(plain(content), plain(loc.GetAbsoluteLocation(loc.m_htmlFiles[0].m_location)));
        EXPECT_EQ(plain(destination), plain(loc.GetAbsoluteLocation(loc.m_destinationFile)));
    }
}

// The document/view framework creates, opens and discards projects through
// the template the application registers.
TEST(ProjectFramework, OpensThroughTheTemplateAndDiscardsACancelledNewProject)
{
    SavedProject old;
    RecordingProjectHost host;
    wxDocManager manager;
    new ebDocTemplate(&manager, host.Host(), wxT("Pimbrel project"), wxT("*.ebkproj"), wxEmptyString,
                      wxT("ebkproj"), wxT("ebDocument"), wxT("ebView"), CLASSINFO(ebDocument), CLASSINFO(ebView));
    manager.SetMaxDocsOpen(1);

    wxDocument* opened = manager.CreateDocument(old.path, wxDOC_SILENT);
    ASSERT_TRUE(opened);
    auto* doc = wxDynamicCast(opened, ebDocument);
    ASSERT_TRUE(doc);
    EXPECT_EQ("Old title", Utf8(doc->m_basicInfo.GetTitle()));
    EXPECT_TRUE(wxDynamicCast(doc->GetFirstView(), ebView));
    EXPECT_EQ(Utf8(old.dir.Path()), Utf8(doc->m_fileLocations.m_projectFolder));
    ASSERT_TRUE(manager.CloseDocuments(false));
    testutil::Pump();

    // A new project whose wizard is cancelled leaves no document.
    ModalAnswerer answers;
    answers.Then([](wxDialog* wizard) {
        wxTheApp->CallAfter([wizard] { testutil::Click(wizard, wxID_CANCEL); });
        return wxID_NONE;
    });
    EXPECT_FALSE(manager.CreateDocument(wxEmptyString, wxDOC_NEW));
    EXPECT_TRUE(manager.GetDocuments().empty());
}

// A main window that takes the view's updates, recording the log.
class RecordingMainWindow : public wxFrame, public ebProjectWindow {
public:
    RecordingMainWindow() : wxFrame(nullptr, wxID_ANY, wxT("Pimbrel")) {}
    void AppendToLog(const wxString& text) override { m_log += text + wxT("\n"); }
    void UpdateTitle(ebTitleFor titleFor) override { m_titleUpdates.push_back(titleFor); }

    wxString m_log;
    std::vector<ebTitleFor> m_titleUpdates;
};

TEST(ProjectFramework, TheTemplateHandsItsHostToItsDocumentsAndTheViewWorksInItsMainWindow)
{
    SavedProject old;
    RecordingProjectHost given;
    auto* frame = new RecordingMainWindow;
    given.m_parent = frame;
    wxDocManager manager;
    new ebDocTemplate(&manager, given.Host(), wxT("Pimbrel project"), wxT("*.ebkproj"), wxEmptyString,
                      wxT("ebkproj"), wxT("ebDocument"), wxT("ebView"), CLASSINFO(ebDocument), CLASSINFO(ebView));

    auto* doc = wxDynamicCast(manager.CreateDocument(old.path, wxDOC_SILENT), ebDocument);
    ASSERT_TRUE(doc);
    EXPECT_EQ(&given.Host(), &doc->GetHost());
    auto* view = wxDynamicCast(doc->GetFirstView(), ebView);
    ASSERT_TRUE(view);
    EXPECT_EQ(frame, view->GetFrame());
    // The view's updates go to the main window it works in.
    ASSERT_FALSE(frame->m_titleUpdates.empty());
    EXPECT_EQ(ebTitleFor::Project, frame->m_titleUpdates.back());
    view->Log(wxT("a line"));
    EXPECT_EQ("a line\n", Utf8(frame->m_log));
    // The document's questions go to its template's host.
    given.AnswerMessage(wxID_NO);
    EXPECT_FALSE(doc->OnOpenDocument(old.dir.File(wxT("missing.ebkproj"))));
    EXPECT_EQ(1u, given.Messages().size());

    // Once that window is no longer the host's, the view writes to the
    // host's own window and never asks the old one.
    given.m_parent = nullptr;
    frame->Destroy();
    testutil::Pump();
    view->Log(wxT("after"));
    EXPECT_EQ("after\n", Utf8(given.m_log));
    EXPECT_TRUE(given.m_titleUpdates.empty());

    doc->Modify(false);
    EXPECT_TRUE(manager.CloseDocuments(false));
    EXPECT_EQ(std::vector<ebTitleFor>{ebTitleFor::NoProject}, given.m_titleUpdates);
}

// The failures an action reports, caught instead of failing the test.
std::vector<std::string> FailuresOf(const std::function<void()>& action)
{
    testing::TestPartResultArray results;
    {
        testing::ScopedFakeTestPartResultReporter catcher(
            testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
        action();
    }
    std::vector<std::string> failures;
    for (int i = 0; i < results.size(); ++i)
        failures.push_back(results.GetTestPartResult(i).message());
    return failures;
}

// A document made outside a document manager works with the host it was
// made with.  One made with none, and a view of no document, fail a check as
// soon as they need a host, instead of reaching some other one.
TEST(ProjectFramework, ADocumentWorksWithTheHostItWasMadeWithAndFailsWithoutOne)
{
    struct Row {
        const char* what;
        std::function<void(ebDocument&, const testutil::TempDir&)> act;
    };
    const Row rows[] = {
        {"open a missing file",
         [](ebDocument& doc, const testutil::TempDir& dir) { doc.OnOpenDocument(dir.File(wxT("missing.ebkproj"))); }},
        {"render the cover to an unknown type",
         [](ebDocument& doc, const testutil::TempDir& dir) {
             doc.m_fileLocations.m_projectFolder = dir.Path();
             doc.m_fileLocations.m_coverImageFile = wxT("cover.svg");
             doc.RegenerateCoverDesign();
         }},
        {"list the texts of a missing folder",
         [](ebDocument& doc, const testutil::TempDir& dir) {
             wxArrayString files;
             doc.ConvertTextFilesToHTML(dir.File(wxT("nowhere")), files, true);
         }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        testutil::TempDir dir;
        RecordingProjectHost host;
        host.AnswerMessage(wxID_OK);
        {
            ebDocument doc(host.Host());
            r.act(doc, dir);
        }
        EXPECT_EQ(1u, host.Messages().size());

        ebDocument orphan;
        const std::vector<std::string> failures = FailuresOf([&] { r.act(orphan, dir); });
        ASSERT_FALSE(failures.empty()) << "a document without a host did its work";
        for (const std::string& failure : failures)
            EXPECT_NE(std::string::npos, failure.find("handed no project host")) << failure;
        EXPECT_EQ(1u, host.Messages().size());
    }

    ebView view;
    const std::vector<std::string> failures = FailuresOf([&] { view.GetWindow(); });
    ASSERT_EQ(1u, failures.size());
    EXPECT_NE(std::string::npos, failures[0].find("handed no project host")) << failures[0];
}

TEST(ProjectFramework, ViewKeepsTheMainWindowInStep)
{
    SavedProject old;
    RecordingProjectHost host;
    wxDocManager manager;
    new ebDocTemplate(&manager, host.Host(), wxT("Pimbrel project"), wxT("*.ebkproj"), wxEmptyString,
                      wxT("ebkproj"), wxT("ebDocument"), wxT("ebView"), CLASSINFO(ebDocument), CLASSINFO(ebView));

    wxDocument* doc = manager.CreateDocument(old.path, wxDOC_SILENT);
    ASSERT_TRUE(doc);
    auto* view = wxDynamicCast(doc->GetFirstView(), ebView);
    ASSERT_TRUE(view);
    EXPECT_TRUE(view->IsBound());
    EXPECT_EQ(view, manager.GetCurrentView());
    // Opening shows the project: title, summary and content list.
    ASSERT_FALSE(host.m_titleUpdates.empty());
    EXPECT_EQ(ebTitleFor::Project, host.m_titleUpdates.back());
    // A change of the modified mark or of the file name touches only the
    // title, so that the content list keeps its selection while editing.
    const size_t updates = host.m_titleUpdates.size();
    doc->Modify(true);
    doc->SetFilename(old.dir.File(wxT("renamed.ebkproj")), true);
    EXPECT_EQ(updates, host.m_titleUpdates.size());
    EXPECT_LE(2, host.m_titleRefreshes);
    // Saving commits the main window's edits.
    ASSERT_TRUE(doc->Save());
    EXPECT_EQ(1, host.m_commits);

    view->Log(wxT("a line"));
    EXPECT_EQ("a line\n", Utf8(host.m_log));

    // Edits that could not be stored and that the user kept stop the close
    // before anything is asked or closed.
    host.m_keepEdits = 1;
    EXPECT_FALSE(manager.CloseDocuments(false));
    EXPECT_EQ(doc, manager.GetCurrentDocument());
    EXPECT_TRUE(view->IsBound());
    EXPECT_EQ(1, host.m_closeCommits);
    EXPECT_TRUE(host.Messages().empty());

    // Closing commits the edits again and empties the main window; after
    // that the view writes nothing.
    EXPECT_TRUE(manager.CloseDocuments(false));
    EXPECT_EQ(2, host.m_commits);
    EXPECT_LE(2, host.m_closeCommits);
    EXPECT_EQ(ebTitleFor::NoProject, host.m_titleUpdates.back());
    testutil::Pump();
    EXPECT_TRUE(manager.GetDocuments().empty());
}
