// Files reached through symbolic links in the running program: a project
// opened through a link, its generated style sheet and a chapter saved from
// the Files page's editor are saved into the files the links lead to, with
// their backups beside those files; the book Compile writes, the pages it
// makes from text chapters and the cover image it or the cover designer
// renders are written where their links lead; every link stays as it was.
// A project reached through links lives in the folder of the file they lead
// to: built in batch, opened, saved and saved as there.
#include "mainwindowfixture.h"
#include "recordbytes.h"

#include "app/ebchaptereditor.h"
#include "cover/ebcoverdesigndialog.h"
#include "foundation/pntextutilities.h"
#include "foundation/quenlarkfileutilities.h"
#include "guiactions.h"
#include "project/ebview.h"
#include "widgets/wxfilesaveproblemdialog.h"

#include <gtest/gtest.h>
#include <wx/filename.h>
#include <wx/listbox.h>
#include <wx/log.h>
#include <wx/notebook.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using testutil::LinkText;
using testutil::Utf8;
using Q = QuenlarkFileUtilities;

class LinkedFiles : public apptest::MainWindowRun {
protected:
    // Moves the file into the synced folder under the name and leaves in its
    // place a link with the text; the text "@" stands for the synced folder.
    void MoveBehindLink(const wxString& file, const wxString& name, const wxString& text, int mode)
    {
        const wxString moved = Synced() + wxT("/") + name;
        ASSERT_EQ(0, rename(file.fn_str(), moved.fn_str()));
        ASSERT_EQ(0, chmod(moved.fn_str(), mode));
        wxString to = text;
        to.Replace(wxT("@"), Synced());
        ASSERT_EQ(0, symlink(to.fn_str(), file.fn_str()));
        m_links[file] = Utf8(to);
    }
    wxString Synced() const { return m_home.File(wxT("synced")); }

    // The links made stay links with their own texts.
    void ExpectLinksKept()
    {
        for (const auto& link : m_links)
            EXPECT_EQ(link.second, LinkText(link.first)) << Utf8(link.first);
    }
    // The file saved, behind its link, holds new text and keeps its mode;
    // the previous text is its backup, beside it and nowhere else.
    void ExpectSavedBehind(const wxString& link, const wxString& file, const std::string& before, int mode)
    {
        // Compared without printing: a project file is binary.
        EXPECT_TRUE(testutil::ReadBytes(file) != before) << "not saved: " << Utf8(file);
        EXPECT_TRUE(testutil::ReadBytes(file + wxT(".bak")) == before) << "no backup beside " << Utf8(file);
        EXPECT_EQ(mode, Q::GetFileMode(file) & 07777) << Utf8(file);
        EXPECT_FALSE(wxFileExists(link + wxT(".bak"))) << Utf8(link);
    }

    std::map<wxString, std::string> m_links;
};

} // namespace

TEST_F(LinkedFiles, ProjectStyleSheetAndChapterAreSavedWhereTheirLinksLead)
{
    ASSERT_TRUE(wxMkdir(Synced()));
    // The project opened through a relative link in another folder (it is
    // the book's project, in the book's folder), the style sheet through an
    // absolute one.
    const wxString project = Synced() + wxT("/book.ebkproj");
    const wxString projectFile = m_book + wxT("/sample.ebkproj");
    ASSERT_EQ(0, chmod(projectFile.fn_str(), 0640));
    ASSERT_EQ(0, symlink("../book/sample.ebkproj", project.fn_str()));
    m_links[project] = "../book/sample.ebkproj";
    const wxString sheet = m_book + wxT("/style.css");
    const wxString sheetFile = Synced() + wxT("/style.css");
    MoveBehindLink(sheet, wxT("style.css"), wxT("@/style.css"), 0600);
    const std::string projectBefore = testutil::ReadBytes(projectFile);
    const std::string sheetBefore = testutil::ReadBytes(sheetFile);

    ASSERT_TRUE(Start({}));
    auto* doc = wxDynamicCast(m_app.m_docManager->CreateDocument(project, wxDOC_SILENT), ebDocument);
    testutil::Pump();
    ASSERT_NE(nullptr, doc);
    EXPECT_EQ(Utf8(project), Utf8(doc->GetFilename()));
    ASSERT_EQ(Utf8(sheet), Utf8(doc->m_fileLocations.GetAbsoluteLocation(doc->m_fileLocations.m_styleSheetFile)));

    // The first chapter through a chain of two relative links.
    const wxString chapter = doc->m_fileLocations.GetAbsoluteLocation(doc->m_fileLocations.m_htmlFiles[0].m_location);
    const wxString chapterFile = Synced() + wxT("/chapter.html");
    MoveBehindLink(chapter, wxT("chapter.html"), wxT("../synced/hop.html"), 0604);
    ASSERT_EQ(0, symlink("chapter.html", (Synced() + wxT("/hop.html")).fn_str()));
    m_links[Synced() + wxT("/hop.html")] = "chapter.html";
    const std::string chapterBefore = testutil::ReadBytes(chapterFile);

    // File > Save, after a change that the style sheet follows.
    doc->m_epubOptions.m_generateStyleSheet = true;
    doc->m_epubOptions.m_firstLineIndent = 7;
    doc->Modify(true);
    Command(wxID_SAVE);
    EXPECT_FALSE(doc->IsModified());
    ExpectSavedBehind(project, projectFile, projectBefore, 0640);

    // Compile writes the style sheet.
    Command(ID_COMPILE);
    EXPECT_EQ(wxNOT_FOUND, Panel()->m_logCtrl->GetValue().Find(wxT("*** Compilation failed.")))
        << Utf8(Panel()->m_logCtrl->GetValue());
    ExpectSavedBehind(sheet, sheetFile, sheetBefore, 0600);

    // The Files page's editor saves the chapter.
    testutil::Choose(Page()->m_fileList, 0);
    testutil::Pump(2);
    wxTextCtrl* editor = Page()->m_chapterEditor->m_editorCtrl;
    EXPECT_EQ(chapterBefore, std::string(editor->GetValue().utf8_str()));
    editor->SetInsertionPointEnd();
    editor->WriteText(wxT("<!-- edited -->"));
    editor->MarkDirty();
    testutil::Click(Panel(), ID_FILES_SAVE_FILE);
    EXPECT_FALSE(editor->IsModified());
    ExpectSavedBehind(chapter, chapterFile, chapterBefore, 0604);
    EXPECT_EQ(chapterBefore + "<!-- edited -->", testutil::ReadBytes(chapterFile));

    ExpectLinksKept();
    EXPECT_TRUE(m_answerer.AllAnswered());
    EXPECT_TRUE(m_answerer.Messages().empty());
}

// A project whose link has become one of a ring of links is not saved over
// any of them: the save fails through the file-saving problem dialog, and
// Cancel keeps the project unsaved.
TEST_F(LinkedFiles, ARingOfLinksFailsThroughTheSaveProblemDialog)
{
    ASSERT_TRUE(wxMkdir(Synced()));
    const wxString project = m_book + wxT("/sample.ebkproj");
    const wxString projectFile = Synced() + wxT("/sample.ebkproj");
    MoveBehindLink(project, wxT("sample.ebkproj"), wxT("../synced/sample.ebkproj"), 0644);
    const std::string projectBefore = testutil::ReadBytes(projectFile);
    ASSERT_TRUE(Start({}));
    ebDocument* doc = OpenSample();
    ASSERT_NE(nullptr, doc);

    // Meanwhile the link is made to lead round in a ring.
    ASSERT_EQ(0, unlink(project.fn_str()));
    ASSERT_EQ(0, symlink("../synced/ring", project.fn_str()));
    ASSERT_EQ(0, symlink("../book/sample.ebkproj", (Synced() + wxT("/ring")).fn_str()));
    m_links = {{project, "../synced/ring"}, {Synced() + wxT("/ring"), "../book/sample.ebkproj"}};

    bool asked = false;
    m_answerer.Then([&](wxDialog* dialog) {
        auto* problem = wxDynamicCast(dialog, wxFileSaveProblemDialog);
        if (!problem) {
            ADD_FAILURE() << "expected the file-saving problem dialog";
            return int(wxID_CANCEL);
        }
        asked = true;
        EXPECT_EQ(Utf8(project), Utf8(problem->GetFilePath()));
        wxDynamicCast(problem->FindWindow(ID_SAVEPROBLEM_CANCEL), wxRadioButton)->SetValue(true);
        return int(wxID_OK);
    });
    doc->Modify(true);
    Command(wxID_SAVE);
    EXPECT_TRUE(asked);
    EXPECT_TRUE(doc->IsModified());
    ExpectLinksKept();
    EXPECT_TRUE(testutil::ReadBytes(projectFile) == projectBefore);
    EXPECT_EQ((std::vector<std::string>{"ring", "sample.ebkproj"}), testutil::FolderEntries(Synced()));
    doc->Modify(false);
}

// Each file the program writes in its place, the way the program writes it,
// as a plain file or behind links: the file at the end of the links is
// written (made when there is none yet), keeping its permission bits, every
// link stays, and nothing is left beside any of them.  Links that lead round
// in a ring fail the write with a message naming the file and why, and
// nothing is written.
TEST_F(LinkedFiles, CompileAndTheCoverDesignerWriteWhereTheirLinksLead)
{
    ASSERT_TRUE(wxMkdir(Synced()));
    ASSERT_TRUE(Start({}));
    ebDocument* doc = OpenSample();
    ASSERT_NE(nullptr, doc);
    ASSERT_TRUE(doc->m_autoGenerateCover);
    const mode_t mask = umask(0);
    umask(mask);
    // Each road queues the answer to the message box that tells its failure
    // when one is expected.
    const auto compile = [this](bool told) {
        if (told)
            m_answerer.AnswerMessage(wxID_OK);
        Command(ID_COMPILE);
    };
    const auto designCover = [this](bool told) {
        testutil::RunNext(m_answerer, [](wxDialog* dialog) {
            EXPECT_TRUE(wxDynamicCast(dialog, ebCoverDesignDialog));
            testutil::Click(dialog, wxID_OK);
        });
        if (told)
            m_answerer.AnswerMessage(wxID_OK);
        Command(ID_DESIGN_COVER);
    };
    const auto coverImage = [doc](const wxString& file) {
        wxImage image;
        return image.LoadFile(file, wxBITMAP_TYPE_JPEG) && image.GetSize() == doc->m_coverDesign.GetBackgroundSize();
    };
    const struct Road {
        const char* what;
        const char* path;    // in the book's folder, one folder down
        // What a file there holds first; null: the road writes only a file
        // that is not there yet, and none is made first.
        const char* before;
        bool reports;        // a failure is told in a message box, else in the log
        std::function<void(bool told)> write;
        std::function<bool(const wxString& file)> written;
    } roads[] = {
        {"the book Compile writes", "build/sample.epub", "old", false, compile,
         [](const wxString& file) {
             std::string mimetype;
             return shelltest::ReadZipEntry(file, wxT("mimetype"), mimetype) && mimetype == "application/epub+zip";
         }},
        // An empty page is one a conversion may replace.
        {"the page Compile makes from a text chapter", "text/chapter3.html", "", false, compile,
         [](const wxString& file) {
             return testutil::ReadBytes(file).find("<h3 class=\"chapter_heading\">") != std::string::npos;
         }},
        {"the cover image Compile renders", "images/cover.jpg", nullptr, true, compile, coverImage},
        {"the cover image OK in the cover designer renders", "images/cover.jpg", "old", true, designCover,
         coverImage},
    };
    // In the link texts "@" stands for the synced folder, "#" for the name
    // of the road's file, "$" for the road's path itself.
    const struct Kind {
        const char* what;
        const char* link;    // at the road's path; null: a plain file is there
        const char* hop;     // a link "hop" in the synced folder; null: none
        bool endExists;      // the file at the end is there first
        bool ends;           // the links end (else they lead round in a ring)
    } kinds[] = {
        {"a plain file", nullptr, nullptr, true, true},
        {"a relative link to a file", "../../synced/#", nullptr, true, true},
        {"an absolute link to a relative link to a file", "@/hop", "#", true, true},
        {"a link to no file yet", "../../synced/#", nullptr, false, true},
        {"a ring of links", "@/hop", "$", false, false},
    };
    // A first build makes the working folder (which holds the book) and
    // what a build makes beside the chapters: each case then changes its own
    // file alone.
    compile(false);
    for (const Road& road : roads) {
        for (const Kind& kind : kinds) {
            SCOPED_TRACE(std::string(road.what) + ", " + kind.what);
            const wxString path = m_book + wxT("/") + road.path;
            const wxString name = Q::GetNamePart(path);
            const wxString hop = Synced() + wxT("/hop");
            const wxString end = kind.link ? Synced() + wxT("/") + name : path;
            const wxString folder = Q::GetFolderPart(path);
            const bool endExists = kind.endExists && road.before;
            const auto text = [&](const char* pattern) {
                wxString to = wxString::FromUTF8(pattern);
                to.Replace(wxT("@"), Synced());
                to.Replace(wxT("#"), name);
                to.Replace(wxT("$"), path);
                return to;
            };
            // The road's file and links go before and after the case: a
            // later compile then makes a plain file there again.
            const auto clear = [&] {
                for (const wxString& made : {path, end, hop}) {
                    struct stat st;
                    if (lstat(made.fn_str(), &st) == 0) {
                        ASSERT_EQ(0, unlink(made.fn_str()));
                    }
                }
            };
            clear();
            ASSERT_TRUE(wxDirExists(folder) || wxMkdir(folder));
            if (endExists) {
                ASSERT_TRUE(testutil::WriteBytes(end, road.before));
                ASSERT_EQ(0, chmod(end.fn_str(), 0640));
            }
            m_links.clear();
            if (kind.link) {
                ASSERT_EQ(0, symlink(text(kind.link).fn_str(), path.fn_str()));
                m_links[path] = Utf8(text(kind.link));
            }
            if (kind.hop) {
                ASSERT_EQ(0, symlink(text(kind.hop).fn_str(), hop.fn_str()));
                m_links[hop] = Utf8(text(kind.hop));
            }
            std::vector<std::string> besideLink = testutil::FolderEntries(folder);
            std::vector<std::string> besideEnd = testutil::FolderEntries(Q::GetFolderPart(end));
            if (!endExists && kind.ends) {
                besideEnd.push_back(Utf8(name));
                std::sort(besideEnd.begin(), besideEnd.end());
            }
            if (!kind.link)
                besideLink = besideEnd;
            Panel()->m_logCtrl->Clear();
            const size_t told = m_answerer.Messages().size();

            road.write(!kind.ends && road.reports);
            EXPECT_TRUE(m_answerer.AllAnswered());
            const wxString log = Panel()->m_logCtrl->GetValue();
            if (kind.ends) {
                EXPECT_EQ(wxNOT_FOUND, log.Find(wxT("*** Compilation failed."))) << Utf8(log);
                EXPECT_EQ(told, m_answerer.Messages().size()) << Utf8(m_answerer.Messages().back());
                EXPECT_TRUE(road.written(end)) << "not written where the links lead: " << Utf8(end);
                EXPECT_EQ(endExists ? 0640 : 0666 & ~int(mask), Q::GetFileMode(end) & 07777);
            } else {
                // Told where the road tells its failures.
                const wxString message = road.reports && m_answerer.Messages().size() > told
                                             ? m_answerer.Messages().back()
                                             : log;
                EXPECT_NE(wxNOT_FOUND, message.Find(pnPathExcerpt(path))) << Utf8(message);
                EXPECT_NE(wxNOT_FOUND, message.Find(wxSysErrorMsgStr(ELOOP))) << Utf8(message);
                // A compile (the road that logs) ends failed.
                EXPECT_EQ(log.empty(), log.Find(wxT("*** Compilation failed.")) == wxNOT_FOUND) << Utf8(log);
            }
            ExpectLinksKept();
            EXPECT_EQ(besideLink, testutil::FolderEntries(folder));
            EXPECT_EQ(besideEnd, testutil::FolderEntries(Q::GetFolderPart(end)));
            clear();
        }
    }
    doc->Modify(false);
}

// ---------------------------------------------------------------------------
// A project reached through links lives where the links lead

namespace {

// The ways to the book's project file, "book/sample.ebkproj" on a shelf
// folder: the path opened and the links laid first, in their order, each
// path relative to the shelf; in a link's text "@" stands for the shelf's
// absolute path.  The first way is the file itself, the one the others are
// compared with.
struct Way {
    const char* what;
    const char* open;
    std::vector<std::pair<const char*, const char*>> links;
};

const std::vector<Way> kWays = {
    {"the file itself", "book/sample.ebkproj", {}},
    {"an absolute link", "Desktop/book.ebkproj", {{"Desktop/book.ebkproj", "@/book/sample.ebkproj"}}},
    {"a relative link", "Desktop/book.ebkproj", {{"Desktop/book.ebkproj", "../book/sample.ebkproj"}}},
    {"an absolute link to a relative link",
     "Desktop/book.ebkproj",
     {{"links/hop.ebkproj", "../book/sample.ebkproj"}, {"Desktop/book.ebkproj", "@/links/hop.ebkproj"}}},
    {"a relative link to an absolute link in another folder",
     "Desktop/book.ebkproj",
     {{"links/hop.ebkproj", "@/book/sample.ebkproj"}, {"Desktop/book.ebkproj", "../links/hop.ebkproj"}}},
    {"a relative link two folders deeper than the book",
     "Desktop/a/b/book.ebkproj",
     {{"Desktop/a/b/book.ebkproj", "../../../book/sample.ebkproj"}}},
    // "..", read in the folder the folder link stands for, leads elsewhere
    // than the folder link's own parent.
    {"a relative link in a folder reached through a folder link",
     "Shortcut/book.ebkproj",
     {{"Desktop/a/book.ebkproj", "../../book/sample.ebkproj"}, {"Shortcut", "Desktop/a"}}},
};

// The sample's content files, in the order of its list.
const char* const kSampleChapters[] = {"chapter1.html", "chapter2.html", "text/chapter3.txt", "chapter4.html"};

// The entries of a zip in their order, each with its bytes.
std::vector<std::pair<std::string, std::string>> ZipEntries(const wxString& zip)
{
    std::vector<std::pair<std::string, std::string>> entries;
    wxLogNull quiet;   // no book: no entries
    wxFFileInputStream file(zip);
    if (!file.IsOk())
        return entries;
    wxZipInputStream in(file, wxConvUTF8);
    for (std::unique_ptr<wxZipEntry> entry(in.GetNextEntry()); entry; entry.reset(in.GetNextEntry())) {
        std::string bytes;
        char buffer[8192];
        while (in.Read(buffer, sizeof buffer).LastRead() > 0)
            bytes.append(buffer, in.LastRead());
        entries.emplace_back(Utf8(entry->GetName(wxPATH_UNIX)), bytes);
    }
    return entries;
}

// Every path below the folder, relative to it, hidden ones and folders
// included.
std::vector<std::string> PathsBelow(const wxString& folder)
{
    std::vector<std::string> paths;
    for (const std::string& name : testutil::FolderEntries(folder)) {
        paths.push_back(name);
        const wxString path = folder + wxT("/") + wxString::FromUTF8(name);
        if (wxDirExists(path)) {
            for (const std::string& below : PathsBelow(path))
                paths.push_back(name + "/" + below);
        }
    }
    return paths;
}

class ProjectThroughLinks : public apptest::MainWindowRun {
protected:
    ProjectThroughLinks()
    {
        EXPECT_TRUE(wxMkdir(Shelf()));
        Restock();
        m_pristine = testutil::ReadBytes(Book() + wxT("/sample.ebkproj"));
    }

    wxString Shelf() const { return m_home.File(wxT("shelf")); }
    wxString Book() const { return Shelf() + wxT("/book"); }
    wxString OnShelf(const char* path) const { return Shelf() + wxT("/") + wxString::FromUTF8(path); }

    // The book as the sample is, with nothing a build or a save made.
    void Restock()
    {
        if (wxDirExists(Book())) {
            ASSERT_TRUE(Q::RemoveDirRecursively(Book()));
        }
        ASSERT_TRUE(shelltest::CopySample(Book()));
    }

    // Lays the way's links, making the folders they need; gives the path to
    // open, absolute.
    wxString Lay(const Way& way)
    {
        for (const auto& link : way.links) {
            const wxString path = OnShelf(link.first);
            const wxString folder = Q::GetFolderPart(path);
            EXPECT_TRUE(wxDirExists(folder) || wxFileName::Mkdir(folder, 0777, wxPATH_MKDIR_FULL)) << Utf8(folder);
            wxString text = wxString::FromUTF8(link.second);
            text.Replace(wxT("@"), Shelf());
            EXPECT_EQ(0, symlink(text.fn_str(), path.fn_str())) << Utf8(path);
        }
        return OnShelf(way.open);
    }

    // Removes the way's links (last laid first) and the folders made for
    // them: the shelf's folders other than the book.
    void Unlay(const Way& way)
    {
        for (auto link = way.links.rbegin(); link != way.links.rend(); ++link)
            EXPECT_EQ(0, unlink(OnShelf(link->first).fn_str())) << link->first;
        for (const std::string& name : testutil::FolderEntries(Shelf())) {
            const wxString path = Shelf() + wxT("/") + wxString::FromUTF8(name);
            if (name != "book" && wxDirExists(path)) {
                EXPECT_TRUE(Q::RemoveDirRecursively(path)) << name;
            }
        }
    }

    // The links stay links with the texts they were laid with.
    void ExpectLinksKept(const Way& way)
    {
        for (const auto& link : way.links) {
            wxString text = wxString::FromUTF8(link.second);
            text.Replace(wxT("@"), Shelf());
            EXPECT_EQ(Utf8(text), LinkText(OnShelf(link.first))) << link.first;
        }
    }

    // What lies beside each of the way's links: each folder holding one,
    // listed.
    std::map<std::string, std::vector<std::string>> BesideLinks(const Way& way)
    {
        std::map<std::string, std::vector<std::string>> beside;
        for (const auto& link : way.links) {
            const wxString folder = Q::GetFolderPart(OnShelf(link.first));
            beside[Utf8(folder)] = testutil::FolderEntries(folder);
        }
        return beside;
    }

    ebDocument* Open(const wxString& path)
    {
        wxDocument* doc = m_app.m_docManager->CreateDocument(path, wxDOC_SILENT);
        testutil::Pump();
        return wxDynamicCast(doc, ebDocument);
    }

    void Close(ebDocument* doc)
    {
        doc->Modify(false);
        Command(wxID_CLOSE);
        EXPECT_EQ(nullptr, Frame()->GetCurrentDocument());
    }

    // The project file as "File > Save" writes it after opening the file
    // itself; the book is restocked afterwards.
    std::string SavedDirectly()
    {
        ebDocument* doc = Open(Book() + wxT("/sample.ebkproj"));
        EXPECT_NE(nullptr, doc);
        if (!doc)
            return std::string();
        doc->Modify(true);
        Command(wxID_SAVE);
        EXPECT_FALSE(doc->IsModified());
        Close(doc);
        const std::string saved = testutil::ReadBytes(Book() + wxT("/sample.ebkproj"));
        // It names the book's folder, whole, as its project folder.
        EXPECT_NE(std::string::npos, saved.find(recordbytes::StringRecord("project-folder", Utf8(Book()))));
        Restock();
        return saved;
    }

    std::string m_pristine;
};

} // namespace

// "-b" through each way builds the book the file itself builds (the same
// entries, in the same order, with the same bytes), makes in the book's
// folder what the direct build makes, and nothing beside any link.
TEST_F(ProjectThroughLinks, TheBatchBuildMakesTheBookOfTheFileItself)
{
    ASSERT_TRUE(kWays.front().links.empty());
    std::vector<std::pair<std::string, std::string>> book;
    std::vector<std::string> made;
    for (const Way& way : kWays) {
        SCOPED_TRACE(way.what);
        Restock();
        Lay(way);
        const auto beside = BesideLinks(way);
        // The path as typed in the shelf folder, relative.
        const shelltest::RunResult run =
            shelltest::RunProgram({wxT("-b"), wxString::FromUTF8(way.open)}, Shelf(), m_user);
        EXPECT_EQ(0, run.status) << run.out << run.err;
        EXPECT_EQ("", run.err);
        const auto entries = ZipEntries(Book() + wxT("/build/sample.epub"));
        if (&way == &kWays.front()) {
            book = entries;
            made = PathsBelow(Book());
            ASSERT_FALSE(book.empty());
        } else {
            const auto names = [](const std::vector<std::pair<std::string, std::string>>& zip) {
                std::vector<std::string> list;
                for (const auto& entry : zip)
                    list.push_back(entry.first);
                return list;
            };
            EXPECT_EQ(names(book), names(entries));
            for (size_t i = 0; i < std::min(book.size(), entries.size()); ++i) {
                EXPECT_TRUE(book[i].second == entries[i].second) << "other bytes in " << entries[i].first;
            }
            EXPECT_EQ(made, PathsBelow(Book()));
        }
        EXPECT_EQ(beside, BesideLinks(way));
        ExpectLinksKept(way);
        Unlay(way);
    }
}

// Opened through each way, the project's folder is the book's, and the
// Files page shows every chapter's own text: none "could not be found".
TEST_F(ProjectThroughLinks, TheFilesPageFindsEveryChapter)
{
    ASSERT_TRUE(Start({}));
    for (const Way& way : kWays) {
        SCOPED_TRACE(way.what);
        const wxString opened = Lay(way);
        const auto beside = BesideLinks(way);
        ebDocument* doc = Open(opened);
        ASSERT_NE(nullptr, doc);
        // The document goes by the name it was opened by.
        EXPECT_EQ(Utf8(opened), Utf8(doc->GetFilename()));
        EXPECT_EQ(Utf8(Book()), Utf8(doc->m_fileLocations.m_projectFolder));
        ASSERT_EQ(WXSIZEOF(kSampleChapters), Page()->m_fileList->GetCount());
        for (size_t i = 0; i < WXSIZEOF(kSampleChapters); ++i) {
            SCOPED_TRACE(kSampleChapters[i]);
            testutil::Choose(Page()->m_fileList, int(i));
            testutil::Pump(2);
            const wxTextCtrl* editor = Page()->m_chapterEditor->m_editorCtrl;
            EXPECT_EQ(testutil::ReadBytes(Book() + wxT("/") + kSampleChapters[i]), Utf8(editor->GetValue()));
            EXPECT_TRUE(editor->IsEditable());
        }
        EXPECT_FALSE(doc->IsModified());
        Close(doc);
        EXPECT_EQ(beside, BesideLinks(way));
        ExpectLinksKept(way);
        Unlay(way);
    }
    EXPECT_TRUE(m_answerer.AllAnswered());
    EXPECT_TRUE(m_answerer.Messages().empty());
}

// Opened through each way and saved, the project file holds the bytes that
// opening the file itself and saving writes; its backup lies beside it, and
// nothing beside any link.
TEST_F(ProjectThroughLinks, SavedAfterOpeningThroughLinksTheFileIsAsIfOpenedItself)
{
    ASSERT_TRUE(Start({}));
    const std::string saved = SavedDirectly();
    ASSERT_FALSE(saved.empty());
    ASSERT_TRUE(saved != m_pristine);
    for (const Way& way : kWays) {
        SCOPED_TRACE(way.what);
        const wxString opened = Lay(way);
        const auto beside = BesideLinks(way);
        ebDocument* doc = Open(opened);
        ASSERT_NE(nullptr, doc);
        doc->Modify(true);
        Command(wxID_SAVE);
        EXPECT_FALSE(doc->IsModified());
        EXPECT_EQ(Utf8(opened), Utf8(doc->GetFilename()));
        EXPECT_EQ(Utf8(Book()), Utf8(doc->m_fileLocations.m_projectFolder));
        Close(doc);
        EXPECT_TRUE(testutil::ReadBytes(Book() + wxT("/sample.ebkproj")) == saved) << "saved otherwise";
        EXPECT_TRUE(testutil::ReadBytes(Book() + wxT("/sample.ebkproj.bak")) == m_pristine) << "no backup";
        EXPECT_EQ(beside, BesideLinks(way));
        ExpectLinksKept(way);
        Unlay(way);
        Restock();
    }
    EXPECT_TRUE(m_answerer.AllAnswered());
    EXPECT_TRUE(m_answerer.Messages().empty());
}

// Save As onto each way (a project open from the shelf folder, the book's
// parent, is saved as the book's project) writes the file at the end of the
// links with the records of the book's own folder: the bytes that opening
// the book's file itself and saving writes.  The links stay, and the
// document goes by the name chosen.
TEST_F(ProjectThroughLinks, SaveAsOntoLinksWritesTheRecordsOfTheFolderTheyLeadTo)
{
    ASSERT_TRUE(Start({}));
    const std::string saved = SavedDirectly();
    ASSERT_FALSE(saved.empty());
    const wxString elsewhere = Shelf() + wxT("/sample.ebkproj");
    // The chooser's own question whether to replace the file there, which
    // the user answers Replace, is not asked.
    const auto replace = [](wxDialog* chooser) {
        testutil::Gtk<void (*)(void*, int)>("gtk_file_chooser_set_do_overwrite_confirmation")(chooser->m_widget,
                                                                                             0);
    };
    for (const Way& way : kWays) {
        SCOPED_TRACE(way.what);
        ASSERT_TRUE(testutil::WriteBytes(elsewhere, m_pristine));
        const wxString chosen = Lay(way);
        const auto beside = BesideLinks(way);
        ebDocument* doc = Open(elsewhere);
        ASSERT_NE(nullptr, doc);
        ASSERT_EQ(Utf8(Shelf()), Utf8(doc->m_fileLocations.m_projectFolder));

        testutil::ChooseInChooser(m_answerer, chosen, replace);
        Command(wxID_SAVEAS);
        EXPECT_TRUE(m_answerer.AllAnswered());
        EXPECT_FALSE(doc->IsModified());
        EXPECT_EQ(Utf8(chosen), Utf8(doc->GetFilename()));
        EXPECT_EQ(Utf8(Book()), Utf8(doc->m_fileLocations.m_projectFolder));
        Close(doc);
        EXPECT_TRUE(testutil::ReadBytes(Book() + wxT("/sample.ebkproj")) == saved) << "saved otherwise";
        EXPECT_TRUE(testutil::ReadBytes(elsewhere) == m_pristine);
        EXPECT_EQ(beside, BesideLinks(way));
        ExpectLinksKept(way);
        Unlay(way);
        Restock();
    }
    ASSERT_TRUE(wxRemoveFile(elsewhere));
    EXPECT_TRUE(m_answerer.Messages().empty());
}

// Links that lead round in a ring are named as such when the project is
// opened, in the window and in a batch build, and nothing is written.
TEST_F(ProjectThroughLinks, ARingOfLinksIsToldOnOpening)
{
    const Way ring = {"a ring",
                      "Desktop/book.ebkproj",
                      {{"links/hop.ebkproj", "@/Desktop/book.ebkproj"},
                       {"Desktop/book.ebkproj", "../links/hop.ebkproj"}}};
    const wxString opened = Lay(ring);
    const auto beside = BesideLinks(ring);
    const std::string loop = Utf8(wxSysErrorMsgStr(ELOOP));

    const shelltest::RunResult run = shelltest::RunProgram({wxT("-b"), opened}, Shelf(), m_user);
    EXPECT_EQ(1, run.status);
    EXPECT_EQ("Could not open " + Utf8(opened) + ". " + loop + ".\n", run.err);
    EXPECT_EQ("", run.out);

    ASSERT_TRUE(Start({}));
    m_answerer.AnswerMessage(wxID_OK);
    EXPECT_EQ(nullptr, Open(opened));
    EXPECT_TRUE(m_answerer.AllAnswered());
    ASSERT_EQ(1u, m_answerer.Messages().size());
    EXPECT_EQ("Sorry, cannot open this project file.\n\n" + Utf8(opened) + "\n\n" + loop + ".",
              Utf8(m_answerer.Messages()[0]));
    EXPECT_EQ(beside, BesideLinks(ring));
    ExpectLinksKept(ring);
    Unlay(ring);
}

// Compile never writes over a file the book is made from: with the book's
// destination a link to a chapter it stops before anything is written (the
// cover image the design makes included), names both files in the log with
// the failure line, and brings the Log page to the front.
TEST_F(LinkedFiles, CompileStopsBeforeWritingOverTheBooksOwnFiles)
{
    ASSERT_TRUE(Start({}));
    ebDocument* doc = OpenSample();
    ASSERT_NE(nullptr, doc);
    ASSERT_TRUE(doc->m_autoGenerateCover);
    ASSERT_FALSE(wxFileExists(m_book + wxT("/images/cover.jpg")));
    ASSERT_TRUE(wxMkdir(m_book + wxT("/build")));
    ASSERT_EQ(0, symlink("../chapter2.html", (m_book + wxT("/build/sample.epub")).fn_str()));
    const std::map<std::string, std::string> before = testutil::TreeBelow(m_book);
    Panel()->ShowPage(ebFILES_PAGE);

    Command(ID_COMPILE);
    EXPECT_EQ("Could not build the book: the EPUB file " + Utf8(m_book) +
                  "/build/sample.epub is the same file as the content file " + Utf8(m_book) +
                  "/chapter2.html, which the build must not replace. Nothing was written.\n\n"
                  "*** Compilation failed.\n",
              Utf8(Panel()->m_logCtrl->GetValue()));
    EXPECT_EQ(ebLOG_PAGE, Panel()->m_notebook->GetSelection());
    EXPECT_EQ("", testutil::TreeChanges(before, testutil::TreeBelow(m_book)));
    EXPECT_TRUE(m_answerer.Messages().empty());
    doc->Modify(false);
}

// OK in the cover designer renders the cover image; when that image is, by
// a symbolic or a hard link, a chapter or the project file, nothing is
// written and a message names both files.
TEST_F(LinkedFiles, TheCoverDesignerNeverRendersOverTheBooksOwnFiles)
{
    ASSERT_TRUE(Start({}));
    ebDocument* doc = OpenSample();
    ASSERT_NE(nullptr, doc);
    const wxString cover = m_book + wxT("/images/cover.jpg");
    ASSERT_EQ("images/cover.jpg", Utf8(doc->m_fileLocations.m_coverImageFile));
    ASSERT_TRUE(wxDirExists(m_book + wxT("/images")) || wxMkdir(m_book + wxT("/images")));
    const struct {
        const char* what;
        const char* target;     // in the book's folder
        bool hard;              // a hard link, else a symbolic one
        const char* described;  // the file named; "$" stands for the book's folder
    } links[] = {
        {"a chapter by a symbolic link", "chapter2.html", false, "the content file $/chapter2.html"},
        {"a chapter by a hard link", "chapter2.html", true, "the content file $/chapter2.html"},
        {"the project file by a symbolic link", "sample.ebkproj", false, "the project file $/sample.ebkproj"},
    };
    for (const auto& link : links) {
        SCOPED_TRACE(link.what);
        const wxString target = m_book + wxT("/") + link.target;
        wxRemoveFile(cover);
        ASSERT_EQ(0, link.hard ? ::link(target.fn_str(), cover.fn_str())
                               : symlink((wxT("../") + wxString(link.target)).fn_str(), cover.fn_str()));
        const std::map<std::string, std::string> before = testutil::TreeBelow(m_book);
        const size_t told = m_answerer.Messages().size();
        testutil::RunNext(m_answerer, [](wxDialog* dialog) {
            EXPECT_TRUE(wxDynamicCast(dialog, ebCoverDesignDialog));
            testutil::Click(dialog, wxID_OK);
        });
        m_answerer.AnswerMessage(wxID_OK);
        Command(ID_DESIGN_COVER);
        EXPECT_TRUE(m_answerer.AllAnswered());
        EXPECT_EQ("", testutil::TreeChanges(before, testutil::TreeBelow(m_book)));
        wxString message = wxString::FromUTF8(std::string("Sorry, cannot save the cover image to $/images/cover.jpg: "
                                                          "it is the same file as ") +
                                              link.described + ", which must not be replaced. Nothing was written.");
        message.Replace(wxT("$"), m_book);
        ASSERT_EQ(told + 1, m_answerer.Messages().size());
        EXPECT_EQ(Utf8(message), Utf8(m_answerer.Messages().back()));
    }
    ASSERT_TRUE(wxRemoveFile(cover));
    doc->Modify(false);
}

// A save that fails behind a link says, under the file-saving problem
// dialog's own words, which file it wrote (the one at the end of the links)
// and why, for the project (File > Save) and for the chapter in the Files
// page's editor.  The path shown above stays the link's own.  Each cause is
// one that stops root too: the folder the link leads into became a file, the
// links now lead round in a ring, a named pipe took the file's place.
TEST_F(LinkedFiles, AFailedSaveNamesTheFileWrittenAndWhy)
{
    const struct Road {
        const char* what;
        const char* file;  // in the book's folder
        bool chapter;      // saved from the editor, else the project with File > Save
    } roads[] = {
        {"the project", "sample.ebkproj", false},
        {"a chapter", "chapter1.html", true},
    };
    // What the end of the links becomes once the file is open; "@" stands for
    // the synced folder, "#" for the file's name, "$" for the link itself,
    // "%" for the system's words for a ring of links.
    const struct Cause {
        const char* what;
        std::function<bool(const wxString& link, const wxString& end)> spoil;
        const char* problem;  // the line the dialog shows
        bool nothingThere;    // the editor first offers to make the file
    } causes[] = {
        {"its folder became a file",
         [](const wxString&, const wxString& end) {
             const wxString folder = Q::GetFolderPart(end);
             return rename(folder.fn_str(), (folder + wxT("-moved")).fn_str()) == 0 &&
                    testutil::WriteBytes(folder, "a file now");
         },
         "Could not write @/sub/#: @/sub is a file, not a folder.", true},
        {"a ring of links",
         [](const wxString& link, const wxString&) {
             return unlink(link.fn_str()) == 0 && symlink(link.fn_str(), link.fn_str()) == 0;
         },
         "Could not write $: %.", false},
        {"a named pipe in its place",
         [](const wxString&, const wxString& end) {
             return unlink(end.fn_str()) == 0 && mkfifo(end.fn_str(), 0644) == 0;
         },
         "Could not write @/sub/#: it is a named pipe (FIFO), not a regular file.", false},
    };
    const wxString fixedText =
        wxT("This might be because the file is read-only, the disk is full, or the disk has been removed. Please "
            "select an option from the choices below, and then press OK.");
    // Texts compared as shown, whatever the lines are wrapped at.
    const auto unwrapped = [](wxString text) {
        for (const wxChar* blank : {wxT("\n"), wxT(" ")})
            text.Replace(blank, wxEmptyString);
        return Utf8(text);
    };
    ASSERT_TRUE(Start({}));
    for (const Road& road : roads) {
        for (const Cause& cause : causes) {
            SCOPED_TRACE(std::string(road.what) + ", " + cause.what);
            // A fresh copy of the book for each case, the file behind an
            // absolute link into "synced/sub".
            if (wxDirExists(m_book)) {
                ASSERT_TRUE(Q::RemoveDirRecursively(m_book));
            }
            if (wxDirExists(Synced())) {
                ASSERT_TRUE(Q::RemoveDirRecursively(Synced()));
            }
            ASSERT_TRUE(shelltest::CopySample(m_book));
            ASSERT_TRUE(wxMkdir(Synced()) && wxMkdir(Synced() + wxT("/sub")));
            const wxString link = m_book + wxT("/") + road.file;
            const wxString end = Synced() + wxT("/sub/") + road.file;
            ASSERT_EQ(0, rename(link.fn_str(), end.fn_str()));
            ASSERT_EQ(0, symlink(end.fn_str(), link.fn_str()));
            ebDocument* doc = OpenSample();
            ASSERT_NE(nullptr, doc);
            wxTextCtrl* editor = Page()->m_chapterEditor->m_editorCtrl;
            if (road.chapter) {
                testutil::Choose(Page()->m_fileList, 0);
                testutil::Pump(2);
                editor->SetInsertionPointEnd();
                editor->WriteText(wxT("<!-- edited -->"));
                editor->MarkDirty();
            }
            ASSERT_TRUE(cause.spoil(link, end));
            // A pipe in the file's place is held open: a save that opened it
            // would leave its bytes there rather than wait for ever.
            const testutil::HeldPipe held(end);
            wxString problem = wxString::FromUTF8(cause.problem);
            problem.Replace(wxT("@"), Synced());
            problem.Replace(wxT("#"), road.file);
            problem.Replace(wxT("$"), link);
            problem.Replace(wxT("%"), wxSysErrorMsgStr(ELOOP));
            const std::map<std::string, std::string> before = testutil::TreeBelow(m_home.Path());

            // The editor offers to make a file it finds nothing of; where
            // something is, though no file that takes the text, it says at
            // once why it cannot save.
            const size_t told = m_answerer.Messages().size();
            const bool offered = road.chapter && cause.nothingThere;
            if (offered)
                m_answerer.AnswerMessage(wxID_YES);
            bool asked = false;
            m_answerer.Then([&](wxDialog* dialog) {
                auto* shown = wxDynamicCast(dialog, wxFileSaveProblemDialog);
                if (!shown) {
                    ADD_FAILURE() << "expected the file-saving problem dialog";
                    return int(wxID_CANCEL);
                }
                asked = true;
                EXPECT_EQ(Utf8(link), Utf8(shown->m_filePathCtrl->GetValue()));
                std::vector<std::string> texts;
                for (wxWindow* child : shown->GetChildren()) {
                    if (auto* text = wxDynamicCast(child, wxStaticText)) {
                        if (text->IsShown())
                            texts.push_back(unwrapped(text->GetLabel()));
                    }
                }
                EXPECT_NE(texts.end(), std::find(texts.begin(), texts.end(), unwrapped(fixedText)));
                EXPECT_NE(texts.end(), std::find(texts.begin(), texts.end(), unwrapped(problem)))
                    << Utf8(problem) << "\n" << testing::PrintToString(texts);
                wxDynamicCast(shown->FindWindow(ID_SAVEPROBLEM_CANCEL), wxRadioButton)->SetValue(true);
                return int(wxID_OK);
            });
            if (road.chapter) {
                testutil::Click(Panel(), ID_FILES_SAVE_FILE);
                EXPECT_TRUE(editor->IsModified());
            } else {
                doc->Modify(true);
                Command(wxID_SAVE);
                EXPECT_TRUE(doc->IsModified());
            }
            EXPECT_TRUE(asked);
            EXPECT_TRUE(m_answerer.AllAnswered());
            EXPECT_EQ(told + (offered ? 1 : 0), m_answerer.Messages().size());
            EXPECT_EQ("", testutil::TreeChanges(before, testutil::TreeBelow(m_home.Path())));
            EXPECT_TRUE(held.Pending().empty()) << "bytes went into the pipe";
            editor->DiscardEdits();
            doc->Modify(false);
            ASSERT_TRUE(m_app.m_docManager->CloseDocuments(true));
            testutil::Pump();
        }
    }
}
