// A new project made through File > New in the running program: the wizard
// from scratch and from an existing e-book, the project that opens in the
// main window, and a batch build of it that epubcheck accepts.
#include "apprunfixture.h"
#include "app/ebmainpanel.h"
#include "foundation/pnlauncher.h"
#include "guiactions.h"
#include "guitestutil.h"
#include "modalanswerer.h"
#include "project/ebcoverwizardpage.h"
#include "project/ebdocument.h"
#include "project/ebimportchoicewizardpage.h"
#include "project/ebinitialwizardpage.h"
#include "project/eblocationswizardpage.h"
#include "project/ebnewprojectwizard.h"
#include "shelltestsupport.h"
#include "testutil.h"
#include "widgets/wxfilesaveproblemdialog.h"
#include "filefaults.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/docview.h>
#include <wx/filefn.h>
#include <wx/listbox.h>
#include <wx/msgdlg.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using testutil::Utf8;

// One entry of a zip file as bytes; empty when it is missing.
std::string ZipEntry(const wxString& zip, const wxString& name)
{
    wxFFileInputStream file(zip);
    wxZipInputStream in(file, wxConvUTF8);
    for (std::unique_ptr<wxZipEntry> entry(in.GetNextEntry()); entry; entry.reset(in.GetNextEntry())) {
        if (entry->GetName(wxPATH_UNIX) != name)
            continue;
        std::string bytes;
        char buffer[4096];
        while (in.Read(buffer, sizeof buffer).LastRead() > 0)
            bytes.append(buffer, in.LastRead());
        return bytes;
    }
    return std::string();
}

class NewProjectRoad : public apptest::AppRun {
protected:
    NewProjectRoad() { SkipWelcomeDialog(); }

    void StartProgram()
    {
        ASSERT_TRUE(Start({}));
        ASSERT_NE(nullptr, GetMainFrame());
    }

    // File > New with the wizard run by the script (inside its modal loop);
    // the given number of message boxes on the way are answered with OK.
    ebDocument* FileNew(const std::function<void(ebNewProjectWizard*)>& script, int messages = 0)
    {
        m_answerer.Then([script](wxDialog* dialog) {
            auto* wizard = wxDynamicCast(dialog, ebNewProjectWizard);
            EXPECT_TRUE(wizard) << "not the wizard";
            if (wizard)
                testutil::WhenModal(wizard, [wizard, script] { script(wizard); });
            return wizard ? wxID_NONE : wxID_CANCEL;
        });
        for (int i = 0; i < messages; ++i)
            m_answerer.AnswerMessage(wxID_OK);
        // File > New, as the menu item sends it.
        wxCommandEvent command(wxEVT_MENU, wxID_NEW);
        command.SetEventObject(GetMainFrame());
        GetMainFrame()->ProcessWindowEvent(command);
        testutil::Pump();
        return wxDynamicCast(m_app.m_docManager->GetCurrentDocument(), ebDocument);
    }

    static void Type(wxWindow* wizard, int id, const wxString& text)
    {
        auto* field = wxDynamicCast(wizard->FindWindow(id), wxTextCtrl);
        ASSERT_TRUE(field) << "no field " << id;
        field->SetValue(text);
    }
    // The book details and locations, then on to the import choice.
    static void Details(ebNewProjectWizard* w, const wxString& name, const wxString& folder)
    {
        Type(w, ID_INITIALPAGE_TITLE, wxT("Tom & Jerry <1>"));
        Type(w, ID_INITIALPAGE_IDENTIFIER, wxT("urn:uuid:4e6f2a10-3c3c-4d4d-9e9e-0123456789ab"));
        Type(w, ID_INITIALPAGE_AUTHOR, wxT("O'Brien \"Bo\""));
        Type(w, ID_INITIALPAGE_PUBLISHER, wxT("Smith & Sons"));
        Type(w, ID_INITIALPAGE_DESCRIPTION, wxT("A <b>bold</b> tale,\nin two lines."));
        testutil::Click(w, wxID_FORWARD);
        Type(w, ID_LOCATIONSPAGE_FILENAME, name);
        Type(w, ID_LOCATIONSPAGE_PROJECTFOLDER, folder);
        testutil::Click(w, wxID_FORWARD);
    }

    // Builds the project with the program in batch mode and, unless told
    // otherwise, has epubcheck check the book; the EPUB's path.
    wxString BatchBuild(const wxString& project, const wxString& epub, bool check = true)
    {
        const shelltest::RunResult run = shelltest::RunProgram({wxT("-b"), project}, m_work.Path(), m_user);
        EXPECT_EQ(0, run.status) << run.out << run.err;
        EXPECT_TRUE(wxFileExists(epub)) << run.out << run.err;
        std::string report;
        if (check) {
            EXPECT_TRUE(shelltest::EpubCheck(epub, report)) << report;
        }
        return epub;
    }

    // Answers the next file-saving problem dialog with the option (and the
    // different location, when given) and OK.  Each dialog on the way is
    // noted in m_asked, as "problem: " and the file it names, or as
    // "message: " and its text; a message box before the problem dialog is
    // answered No and the problem dialog still awaited.
    void AnswerSaveProblem(int option, const wxString& location = wxString())
    {
        m_answerer.Then([this, option, location](wxDialog* dialog) {
            if (auto* problem = wxDynamicCast(dialog, wxFileSaveProblemDialog)) {
                m_asked.push_back("problem: " + Utf8(problem->GetFilePath()));
                if (auto* choice = wxDynamicCast(problem->FindWindow(option), wxRadioButton))
                    choice->SetValue(true);
                problem->SetNewFileName(location);
                return static_cast<int>(wxID_OK);
            }
            auto* box = wxDynamicCast(dialog, wxMessageDialogBase);
            m_asked.push_back(box ? "message: " + Utf8(box->GetMessage())
                                  : "other: " + Utf8(dialog->GetClassInfo()->GetClassName()));
            AnswerSaveProblem(option, location);
            return static_cast<int>(box ? wxID_NO : wxID_CANCEL);
        });
    }

    testutil::TempDir m_work;
    std::vector<std::string> m_asked;
};

} // namespace

TEST_F(NewProjectRoad, FromScratchTheProjectOpensAndBuildsIntoAValidBook)
{
    StartProgram();
    const wxString folder = m_work.File(wxT("books/My Book"));
    ebDocument* doc = FileNew([&folder](ebNewProjectWizard* w) {
        Details(w, wxT("My Book"), folder);
        testutil::Click(w, ID_IMPORTCHOICE_FROMSCRATCH);
        testutil::Click(w, wxID_FORWARD);
        testutil::Click(w, ID_COVERPAGE_NEWDESIGN);
        testutil::Click(w, wxID_FORWARD);
    });
    ASSERT_TRUE(doc);
    const wxString project = folder + wxT("/My Book.ebkproj");
    EXPECT_EQ(Utf8(project), Utf8(doc->GetFilename()));
    EXPECT_TRUE(wxFileExists(project));
    EXPECT_TRUE(wxFileExists(folder + wxT("/CoverDesign.jpg")));
    EXPECT_EQ("My Book.epub", Utf8(doc->m_fileLocations.m_destinationFile));
    EXPECT_EQ("style.css", Utf8(doc->m_fileLocations.m_styleSheetFile));
    EXPECT_NE(std::string::npos, Utf8(GetMainFrame()->GetTitle()).find("My Book")) << Utf8(GetMainFrame()->GetTitle());

    // An empty project has nothing to build: the author adds a chapter first.
    ASSERT_TRUE(testutil::WriteBytes(folder + wxT("/chapter.txt"), "Chapter One\n\nIt begins.\n"));
    ebHtmlFile chapter(wxT("chapter.txt"));
    chapter.m_tocTitle = wxT("Chapter One");
    doc->m_fileLocations.m_htmlFiles.Add(chapter);
    ASSERT_TRUE(doc->OnSaveDocument(project));

    const wxString epub = BatchBuild(project, folder + wxT("/My Book.epub"));
    EXPECT_TRUE(wxFileExists(folder + wxT("/style.css")));
    // The texts typed into the wizard reach the package escaped.
    const std::string opf = ZipEntry(epub, wxT("OPS/content.opf"));
    for (const char* expected : {"Tom &amp; Jerry &lt;1&gt;</dc:title>", ">O'Brien &quot;Bo&quot;</dc:creator>",
                                 ">Smith &amp; Sons</dc:publisher>", ">A &lt;b&gt;bold&lt;/b&gt; tale,"}) {
        EXPECT_NE(std::string::npos, opf.find(expected)) << expected << "\n" << opf;
    }
}

TEST_F(NewProjectRoad, AnEbookBecomesAProjectUnlessCalibreIsMissing)
{
    StartProgram();
    // A small EPUB: the sample book, built by the program (its own check is
    // the batch build's test).
    const wxString sample = m_work.File(wxT("sample"));
    ASSERT_TRUE(shelltest::CopySample(sample));
    const wxString book = BatchBuild(sample + wxT("/sample.ebkproj"), sample + wxT("/build/sample.epub"), false);
    ASSERT_TRUE(testutil::WriteBytes(m_work.File(wxT("old.lit")), "a Microsoft Reader book"));
    m_app.m_settings.m_calibreDir = wxString::FromUTF8(PIMBREL_SOURCE_DIR) + wxT("/tools");

    // Without Calibre a Microsoft Reader book cannot come in: the page says
    // so, and Cancel leaves no project.
    const wxString litFolder = m_work.File(wxT("from-lit"));
    {
        testutil::EnvOverride noCalibre;
        noCalibre.Set(wxT("PATH"), m_work.Path());
        std::vector<std::string> pages;
        ebDocument* doc = FileNew([&](ebNewProjectWizard* w) {
            Details(w, wxT("lit"), litFolder);
            testutil::Click(w, ID_IMPORTCHOICE_EXISTINGEBOOK);
            Type(w, ID_IMPORTCHOICE_EBOOKLOCATION, m_work.File(wxT("old.lit")));
            testutil::Click(w, wxID_FORWARD);
            pages.push_back(Utf8(w->GetCurrentPage()->GetClassInfo()->GetClassName()));
            testutil::Click(w, wxID_CANCEL);
        }, 1);
        EXPECT_EQ(nullptr, doc);
        EXPECT_EQ(std::vector<std::string>{"ebImportChoiceWizardPage"}, pages);
        ASSERT_EQ(1u, m_answerer.Messages().size());
        EXPECT_EQ("Please install Calibre first.", Utf8(m_answerer.Messages()[0]));
        EXPECT_FALSE(wxFileExists(litFolder + wxT("/lit.ebkproj")));
    }

    const wxString folder = m_work.File(wxT("imported"));
    ebDocument* doc = FileNew([&](ebNewProjectWizard* w) {
        Details(w, wxT("again"), folder);
        testutil::Click(w, ID_IMPORTCHOICE_EXISTINGEBOOK);
        Type(w, ID_IMPORTCHOICE_EBOOKLOCATION, book);
        testutil::Click(w, wxID_FORWARD);   // imports; on to Content
        testutil::Click(w, wxID_FORWARD);   // Cover
        testutil::Click(w, wxID_FORWARD);   // Finish
    });
    ASSERT_TRUE(doc);
    const wxString project = folder + wxT("/again.ebkproj");
    EXPECT_EQ(Utf8(project), Utf8(doc->GetFilename()));
    EXPECT_FALSE(doc->m_fileLocations.m_htmlFiles.IsEmpty());
    EXPECT_FALSE(wxDirExists(folder + wxT("/tempoeb")));
    BatchBuild(project, folder + wxT("/again.epub"));
}

// An EPUB 3 book: its notice goes to the Log page when the wizard finishes,
// once, naming the book, and never for a wizard that was cancelled.
TEST_F(NewProjectRoad, TheEpub3NoticeReachesTheLogPageOnceAndOnlyForTheProjectMade)
{
    StartProgram();
    const wxString book = m_work.File(wxT("three.epub"));
    ASSERT_TRUE(shelltest::WriteZip(
        book,
        {{wxT("mimetype"), "application/epub+zip"},
         {wxT("EPUB/content.opf"),
          "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
          "<package version=\"3.0\" xmlns=\"http://www.idpf.org/2007/opf\" unique-identifier=\"id\">\n"
          "<metadata xmlns:dc=\"http://purl.org/dc/elements/1.1/\"><dc:identifier id=\"id\">urn:uuid:3</dc:identifier>"
          "<dc:title>Three</dc:title><dc:language>en</dc:language></metadata>\n<manifest>\n"
          "<item id=\"ch1\" href=\"ch1.xhtml\" media-type=\"application/xhtml+xml\"/>\n"
          "</manifest>\n<spine><itemref idref=\"ch1\"/></spine>\n</package>\n"},
         {wxT("EPUB/ch1.xhtml"), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE html>\n"
                                 "<html xmlns=\"http://www.w3.org/1999/xhtml\"><head><title>One</title></head>"
                                 "<body><p>One.</p></body></html>\n"}}));
    const auto logPage = [this] { return Utf8(GetMainFrame()->m_mainPanel->m_logCtrl->GetValue()); };
    const auto count = [](const std::string& text, const std::string& part) {
        size_t n = 0;
        for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
            ++n;
        return n;
    };
    const std::string notice = "This book is EPUB 3";

    // Imported twice (Next, Back, Next), then cancelled.
    std::vector<std::string> pages;
    ebDocument* doc = FileNew([&](ebNewProjectWizard* w) {
        Details(w, wxT("three"), m_work.File(wxT("cancelled")));
        testutil::Click(w, ID_IMPORTCHOICE_EXISTINGEBOOK);
        Type(w, ID_IMPORTCHOICE_EBOOKLOCATION, book);
        testutil::Click(w, wxID_FORWARD);
        testutil::Click(w, wxID_BACKWARD);
        testutil::Click(w, wxID_FORWARD);
        pages.push_back(Utf8(w->GetCurrentPage()->GetClassInfo()->GetClassName()));
        testutil::Click(w, wxID_CANCEL);
    });
    EXPECT_EQ(nullptr, doc);
    EXPECT_EQ(std::vector<std::string>{"ebContentWizardPage"}, pages);
    EXPECT_EQ(0u, count(logPage(), notice)) << logPage();

    // The same, finished.
    doc = FileNew([&](ebNewProjectWizard* w) {
        Details(w, wxT("three"), m_work.File(wxT("finished")));
        testutil::Click(w, ID_IMPORTCHOICE_EXISTINGEBOOK);
        Type(w, ID_IMPORTCHOICE_EBOOKLOCATION, book);
        testutil::Click(w, wxID_FORWARD);   // imports; on to Content
        testutil::Click(w, wxID_BACKWARD);
        testutil::Click(w, wxID_FORWARD);   // imports again
        testutil::Click(w, wxID_FORWARD);   // Cover
        testutil::Click(w, wxID_FORWARD);   // Finish
    });
    ASSERT_TRUE(doc);
    EXPECT_EQ(1u, count(logPage(), notice)) << logPage();
    EXPECT_EQ(1u, count(logPage(), "Imported " + Utf8(book) + ":\n" + notice)) << logPage();
}

// Calibre's converter, when it is installed, brings in a book the EPUB
// reader cannot: an HTML page.
TEST_F(NewProjectRoad, WithCalibreAnHtmlBookIsConverted)
{
    if (pnFindProgram(wxT("ebook-convert")).empty())
        GTEST_SKIP() << "calibre's ebook-convert is not installed";
    StartProgram();
    ASSERT_TRUE(testutil::WriteBytes(m_work.File(wxT("page.html")),
                                     "<html><head><title>A Page</title></head><body><h1>A Page</h1>"
                                     "<p>Some text.</p></body></html>\n"));
    m_app.m_settings.m_calibreDir = wxString::FromUTF8(PIMBREL_SOURCE_DIR) + wxT("/tools");
    const wxString folder = m_work.File(wxT("converted"));
    ebDocument* doc = FileNew([&](ebNewProjectWizard* w) {
        Details(w, wxT("page"), folder);
        testutil::Click(w, ID_IMPORTCHOICE_EXISTINGEBOOK);
        Type(w, ID_IMPORTCHOICE_EBOOKLOCATION, m_work.File(wxT("page.html")));
        testutil::Click(w, wxID_FORWARD);
        testutil::Click(w, wxID_FORWARD);
        testutil::Click(w, wxID_FORWARD);
    });
    ASSERT_TRUE(doc);
    EXPECT_FALSE(doc->m_fileLocations.m_htmlFiles.IsEmpty());
    BatchBuild(folder + wxT("/page.ebkproj"), folder + wxT("/page.epub"));
}

// A project right after the wizard names its files and itself as it does
// once reopened: the Files page's "File:" gives the path relative to the
// project folder, the title and the question at closing the project file's
// name.
TEST_F(NewProjectRoad, TheNewProjectIsNamedAsWhenReopened)
{
    StartProgram();
    const wxString folder = m_work.File(wxT("saltsugar"));
    ASSERT_TRUE(wxMkdir(folder));
    ASSERT_TRUE(wxMkdir(folder + wxT("/part two")));
    ASSERT_TRUE(testutil::WriteBytes(folder + wxT("/ch1.txt"), "Salt\n\nThe sea.\n"));
    ASSERT_TRUE(testutil::WriteBytes(folder + wxT("/part two/ch2.html"),
                                     "<html><head><title>Sugar</title></head><body><p>Cane.</p></body></html>\n"));

    struct Shown {
        std::vector<std::string> files;
        std::string title, question;
    };
    // What the main window shows of the open project; then File > Close of
    // the project, changed, answered No.
    const auto look = [this]() {
        Shown shown;
        ebMainFilesPage* page = GetMainFrame()->m_mainPanel->m_filesPage;
        for (unsigned line = 0; line < page->m_fileList->GetCount(); ++line) {
            testutil::Choose(page->m_fileList, static_cast<int>(line));
            testutil::Pump(2);
            shown.files.push_back(Utf8(page->m_fileNameCtrl->GetValue()));
        }
        shown.title = Utf8(GetMainFrame()->GetTitle());
        m_app.m_docManager->GetCurrentDocument()->Modify(true);
        const size_t asked = m_answerer.Messages().size();
        m_answerer.AnswerMessage(wxID_NO);
        wxCommandEvent close(wxEVT_MENU, wxID_CLOSE);
        close.SetEventObject(GetMainFrame());
        GetMainFrame()->ProcessWindowEvent(close);
        testutil::Pump();
        EXPECT_EQ(nullptr, m_app.m_docManager->GetCurrentDocument());
        if (m_answerer.Messages().size() == asked + 1)
            shown.question = Utf8(m_answerer.Messages().back());
        return shown;
    };

    ASSERT_TRUE(FileNew([&folder](ebNewProjectWizard* w) {
        Details(w, wxT("saltsugar"), folder);
        testutil::Click(w, ID_IMPORTCHOICE_EXISTINGFILES);
        while (wxDynamicCast(w->FindWindow(wxID_FORWARD), wxButton)->GetLabel() != wxT("&Finish"))
            testutil::Click(w, wxID_FORWARD);
        testutil::Click(w, wxID_FORWARD);
    }));
    const wxString project = folder + wxT("/saltsugar.ebkproj");
    ASSERT_TRUE(wxFileExists(project));
    const Shown made = look();

    ASSERT_TRUE(m_app.m_docManager->CreateDocument(project, wxDOC_SILENT));
    testutil::Pump();
    const Shown reopened = look();

    EXPECT_EQ((std::vector<std::string>{"ch1.txt", "part two/ch2.html"}), reopened.files);
    EXPECT_EQ(0u, reopened.title.find("saltsugar - ")) << reopened.title;
    EXPECT_NE(std::string::npos, reopened.question.find("saltsugar.ebkproj")) << reopened.question;
    EXPECT_EQ(reopened.files, made.files);
    EXPECT_EQ(reopened.title, made.title);
    EXPECT_EQ(reopened.question, made.question);
}

// A new project whose first save fails exists only in the program: the one
// dialog of the failure names the project file, and after Cancel the project
// stays changed, so that closing the window asks to save it rather than
// throwing it away (with the content list and choices of an import).
TEST_F(NewProjectRoad, AProjectWhoseFirstSaveFailsIsAskedForAtClose)
{
    StartProgram();
    ASSERT_TRUE(testutil::WriteBytes(m_work.File(wxT("plain")), "a file, not a folder"));
    const wxString texts = m_work.File(wxT("texts"));
    ASSERT_TRUE(wxMkdir(texts));
    ASSERT_TRUE(testutil::WriteBytes(texts + wxT("/chapter.txt"), "Chapter One\n\nIt begins.\n"));
    ASSERT_TRUE(testutil::WriteBytes(texts + wxT("/intro.html"),
                                     "<html><head><title>Intro</title></head><body><p>Hi.</p></body></html>\n"));
    struct Row {
        const char* name;
        wxString folder;
        int method;
        bool fullDisk;       // else the folder cannot be made
        size_t contentFiles;
    };
    const Row rows[] = {
        {"from scratch, below a plain file", m_work.File(wxT("plain/My Book")), ID_IMPORTCHOICE_FROMSCRATCH, false, 0},
        {"from text and HTML files, on a full disk", texts, ID_IMPORTCHOICE_EXISTINGFILES, true, 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        m_asked.clear();
        std::unique_ptr<filefaults::FileSizeLimit> full;
        ebDocument* doc = FileNew([&](ebNewProjectWizard* w) {
            Details(w, wxT("My Book"), row.folder);
            testutil::Click(w, row.method);
            while (wxDynamicCast(w->FindWindow(wxID_FORWARD), wxButton)->GetLabel() != wxT("&Finish"))
                testutil::Click(w, wxID_FORWARD);
            if (row.fullDisk)
                full = std::make_unique<filefaults::FileSizeLimit>(0);
            AnswerSaveProblem(ID_SAVEPROBLEM_CANCEL);
            testutil::Click(w, wxID_FORWARD);
        });
        full.reset();
        ASSERT_TRUE(doc);
        const wxString project = row.folder + wxT("/My Book.ebkproj");
        EXPECT_EQ(Utf8(project), Utf8(doc->GetFilename()));
        EXPECT_FALSE(wxFileExists(project));
        EXPECT_EQ(std::vector<std::string>{"problem: " + Utf8(project)}, m_asked);
        EXPECT_TRUE(doc->IsModified());
        EXPECT_EQ(row.contentFiles, doc->m_fileLocations.m_htmlFiles.GetCount());

        // Closing asks to save the project; Cancel keeps window and project.
        ebMainFrame* frame = GetMainFrame();
        const size_t messages = m_answerer.Messages().size();
        m_answerer.AnswerMessage(wxID_CANCEL);
        frame->Close();
        testutil::Pump();
        ASSERT_EQ(frame, GetMainFrame());
        EXPECT_EQ(doc, m_app.m_docManager->GetCurrentDocument());
        ASSERT_EQ(messages + 1, m_answerer.Messages().size());
        EXPECT_NE(std::string::npos, Utf8(m_answerer.Messages().back()).find("My Book"))
            << Utf8(m_answerer.Messages().back());
        EXPECT_TRUE(doc->IsModified());
        doc->Modify(false);
    }
}

// A project made by the wizard joins the recent files as Save As would, also
// when it was written to a different location after its first save failed,
// so the next start reopens it.
TEST_F(NewProjectRoad, TheNewProjectIsReopenedAtTheNextStart)
{
    ASSERT_TRUE(testutil::WriteBytes(m_work.File(wxT("plain")), "a file, not a folder"));
    struct Row {
        const char* name;
        wxString folder;
        wxString elsewhere;   // chosen in the problem dialog; empty: no failure
    };
    const Row rows[] = {
        {"saved where the wizard names it", m_work.File(wxT("books/My Book")), wxString()},
        {"saved elsewhere after a failure", m_work.File(wxT("plain/My Book")), m_work.File(wxT("elsewhere.ebkproj"))},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        StartProgram();
        m_asked.clear();
        ebDocument* doc = FileNew([&](ebNewProjectWizard* w) {
            Details(w, wxT("My Book"), row.folder);
            testutil::Click(w, ID_IMPORTCHOICE_FROMSCRATCH);
            testutil::Click(w, wxID_FORWARD);
            if (!row.elsewhere.empty())
                AnswerSaveProblem(ID_SAVEPROBLEM_NEWLOCATION, row.elsewhere);
            testutil::Click(w, wxID_FORWARD);
        });
        ASSERT_TRUE(doc);
        const wxString project = row.elsewhere.empty() ? row.folder + wxT("/My Book.ebkproj") : row.elsewhere;
        EXPECT_EQ(Utf8(project), Utf8(doc->GetFilename()));
        EXPECT_TRUE(wxFileExists(project));
        EXPECT_FALSE(doc->IsModified());
        EXPECT_EQ(row.elsewhere.empty() ? 0u : 1u, m_asked.size());
        Quit();

        ASSERT_TRUE(Start({}));
        EXPECT_EQ(Utf8(project), Utf8(OpenProject()));
        Quit();
    }
}
