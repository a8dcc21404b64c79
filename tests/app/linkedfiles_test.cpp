// Files reached through symbolic links in the running program: a project
// opened through a link, its generated style sheet and a chapter saved from
// the Files page's editor are saved into the files the links lead to, with
// their backups beside those files, and every link stays as it was.
#include "mainwindowfixture.h"

#include "app/ebchaptereditor.h"
#include "foundation/quenlarkfileutilities.h"
#include "guiactions.h"
#include "project/ebview.h"
#include "widgets/wxfilesaveproblemdialog.h"

#include <gtest/gtest.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

#include <map>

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
    // The project file through a relative link, the style sheet through an
    // absolute one.
    const wxString project = m_book + wxT("/sample.ebkproj");
    const wxString projectFile = Synced() + wxT("/sample.ebkproj");
    MoveBehindLink(project, wxT("sample.ebkproj"), wxT("../synced/sample.ebkproj"), 0640);
    const wxString sheet = m_book + wxT("/style.css");
    const wxString sheetFile = Synced() + wxT("/style.css");
    MoveBehindLink(sheet, wxT("style.css"), wxT("@/style.css"), 0600);
    const std::string projectBefore = testutil::ReadBytes(projectFile);
    const std::string sheetBefore = testutil::ReadBytes(sheetFile);

    ASSERT_TRUE(Start({}));
    ebDocument* doc = OpenSample();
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
