// The program driven as a user drives it: started on the sample book, a
// chapter chosen and edited with the keyboard and saved, the book compiled
// and checked with the real EPUB checker, the window closed answering the
// question about the changed project; the edit is then inside the book.
#include "apprunfixture.h"

#include "app/ebmainpanel.h"
#include "guiactions.h"
#include "project/ebdocument.h"
#include "project/ebview.h"
#include "shelltestsupport.h"

#include <gtest/gtest.h>
#include <wx/listbox.h>
#include <wx/notebook.h>
#include <wx/sstream.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <memory>

namespace {

using testutil::Utf8;

class EndToEnd : public apptest::AppRun {
protected:
    EndToEnd()
    {
        UseBuiltAppFolder();
        SkipWelcomeDialog();
    }
};

// The text of an entry of a zip archive; empty when it is not there.
std::string ZipEntry(const wxString& archive, const wxString& name)
{
    wxFileInputStream file(archive);
    wxZipInputStream zip(file);
    for (std::unique_ptr<wxZipEntry> entry(zip.GetNextEntry()); entry; entry.reset(zip.GetNextEntry())) {
        if (entry->GetName(wxPATH_UNIX) != name)
            continue;
        wxStringOutputStream out(nullptr, wxConvUTF8);
        zip.Read(out);
        return Utf8(out.GetString());
    }
    return std::string();
}

} // namespace

TEST_F(EndToEnd, EditCompileCheckAndCloseAsAUserWould)
{
    const wxString book = m_home.File(wxT("The Lamp"));
    ASSERT_TRUE(shelltest::CopySample(book));
    const wxString project = book + wxT("/sample.ebkproj");
    ASSERT_TRUE(Start({project}));
    ebMainFrame* frame = GetMainFrame();
    ASSERT_NE(nullptr, frame);
    ebMainPanel* panel = frame->m_mainPanel;
    ASSERT_NE(nullptr, frame->GetCurrentDocument());

    // The second chapter, chosen on the Files page.
    panel->m_notebook->SetSelection(ebFILES_PAGE);
    testutil::Choose(panel->m_filesPage->m_fileList, 1);
    testutil::Pump();
    wxTextCtrl* editor = panel->m_filesPage->m_chapterEditor->m_editorCtrl;
    const long at = editor->GetValue().Find(wxT("It was the gulls"));
    ASSERT_NE(wxNOT_FOUND, at);

    // Typed with the keyboard, then saved with the Save button.
    // Keys go to the window the X server has focused: the window must have
    // the keyboard before they are sent.
    frame->Raise();
    ASSERT_TRUE(testutil::PumpUntil([frame] { return frame->IsActive(); })) << "the window never had the keyboard";
    editor->SetFocus();
    editor->SetInsertionPoint(at);
    ASSERT_TRUE(testutil::PumpUntil([editor] { return wxWindow::FindFocus() == editor; }));
    const wxString typed = wxT("lanterns burned on the quay all night ");
    wxUIActionSimulator keyboard;
    ASSERT_TRUE(keyboard.Text(typed.mb_str()));
    ASSERT_TRUE(testutil::PumpUntil([&] { return editor->GetValue().Find(typed) != wxNOT_FOUND; }))
        << Utf8(editor->GetValue().Mid(at, 80));
    EXPECT_TRUE(editor->IsModified());
    testutil::Click(panel, ID_FILES_SAVE_FILE);
    EXPECT_FALSE(editor->IsModified());
    EXPECT_NE(std::string::npos, testutil::ReadBytes(book + wxT("/chapter2.html")).find(Utf8(typed)));

    // Compile, then Check with the checker the program found installed.
    wxCommandEvent compile(wxEVT_MENU, ID_COMPILE);
    frame->ProcessWindowEvent(compile);
    const wxString epub = book + wxT("/build/sample.epub");
    ASSERT_TRUE(wxFileExists(epub)) << Utf8(panel->m_logCtrl->GetValue());
    panel->m_logCtrl->Clear();
    ASSERT_EQ("java -jar /usr/share/java/epubcheck.jar", Utf8(m_app.m_settings.m_epubCheckCommand));
    wxCommandEvent check(wxEVT_MENU, ID_CHECK_BOOK);
    frame->ProcessWindowEvent(check);
    // The checker runs beside the window; Java takes its time to start.
    ASSERT_TRUE(testutil::PumpUntil([frame] { return !frame->IsChecking(); }, 120000));
    const std::string log = Utf8(panel->m_logCtrl->GetValue());
    EXPECT_EQ(0u, log.find("Starting Epub checker...\n")) << log;
    EXPECT_NE(std::string::npos, log.find("No errors or warnings detected.")) << log;
    EXPECT_NE(std::string::npos, log.find("\nFinished epub checking.\n")) << log;

    // A changed title makes the project changed: closing asks, Yes saves.
    testutil::Choose(panel->m_filesPage->m_fileList, 1);
    panel->m_filesPage->m_tocTitleCtrl->SetValue(wxT("A Light Off Carrick Head"));
    ASSERT_TRUE(frame->GetCurrentDocument()->IsModified());
    m_answerer.AnswerMessage(wxID_YES);
    Quit();
    ASSERT_EQ(1u, m_answerer.Messages().size());
    EXPECT_NE(std::string::npos, Utf8(m_answerer.Messages()[0]).find("sample")) << Utf8(m_answerer.Messages()[0]);

    // The edit is in the book, and the new title in the saved project.
    EXPECT_NE(std::string::npos, ZipEntry(epub, wxT("OPS/chapter2.html")).find(Utf8(typed)));
    ebDocument reread;
    wxFileInputStream in(project);
    reread.Read(in);
    ASSERT_EQ(4u, reread.m_fileLocations.m_htmlFiles.GetCount());
    EXPECT_EQ("A Light Off Carrick Head", Utf8(reread.m_fileLocations.m_htmlFiles[1].m_tocTitle));
}
