// A project from elsewhere holding texts of megabytes (a title, an author, a
// description, a chapter title): it opens through the main window as fast as
// any, every window shows an excerpt of the text, and looking at it in Project
// Properties, the element editor or the Files page keeps it whole and leaves
// the project unmodified.
#include "mainwindowfixture.h"

#include "app/ebmainfilespage.h"
#include "foundation/pntextutilities.h"
#include "guiactions.h"
#include "project/ebbasicinfopage.h"
#include "project/ebdocument.h"
#include "project/ebelementeditordialog.h"
#include "project/ebprojecthost.h"
#include "project/ebview.h"
#include "project/projectpreferences.h"
#include "project/wxpropertyeditorctrl.h"

#include <gtest/gtest.h>
#include <wx/listbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/wfstream.h>

#include <functional>

namespace {

using testutil::Utf8;

// 16 Mi characters, of one, two and three UTF-8 bytes, in words.  Under the
// sanitizers, which slow our copies of the text but not the toolkit's
// measuring of it, 2 Mi: the freeze is caught by the release build, and
// there the text of 16 Mi would take minutes to copy.
wxString LongText(const wxString& word)
{
    const size_t length = testutil::kSanitizerSlowdown > 1 ? 2u << 20 : 16u << 20;
    wxString text;
    text.reserve(length + word.length());
    while (text.length() < length)
        text += word;
    return text;
}

// How a window may show a text: whole when it is short, else its start and
// an ellipsis, never more than limit characters and the ellipsis.
void ExpectShownAsExcerpt(const wxString& shown, const wxString& text, size_t limit, const char* where)
{
    SCOPED_TRACE(where);
    ASSERT_LE(shown.length(), limit + 1);
    ASSERT_GT(shown.length(), 1u);
    EXPECT_EQ(wxUniChar(0x2026), shown.Last());
    EXPECT_TRUE(text.StartsWith(shown.Left(shown.length() - 1))) << "not the text's start";
}

struct Kind {
    const char* name;
    // Sets the long text in the project.
    std::function<void(ebDocument&, const wxString&)> set;
    // The text as the project holds it.
    std::function<wxString(const ebDocument&)> get;
    // The summary label that shows it (null: none), the Basics field and its
    // details button (0: none).
    wxStaticText* ebMainPanel::*label;
    int field;
    int details;
};

class LongTexts : public apptest::MainWindowRun {
protected:
    // Writes the sample's project with the kind's text, as another program
    // might have written it.
    void WriteProject(const Kind& kind, const wxString& text)
    {
        ebQuietProjectHost quiet;
        ebDocument doc(quiet.Host());
        const wxString file = ProjectFile();
        if (m_sample.empty())
            m_sample = testutil::ReadBytes(file);
        ASSERT_TRUE(testutil::WriteBytes(file, m_sample));
        doc.SetFilename(file, false);
        ASSERT_TRUE(doc.OnOpenDocument(file));
        kind.set(doc, text);
        wxFileOutputStream out(file);
        ASSERT_TRUE(doc.Write(out));
        ASSERT_TRUE(out.Close());
    }

    wxString ProjectFile() const { return m_book + wxT("/sample.ebkproj"); }

    std::string m_sample;
};

} // namespace

TEST_F(LongTexts, OpenWithinADeadlineAndEveryWindowShowsAnExcerptAndKeepsTheWholeText)
{
    const Kind kinds[] = {
        {"title", [](ebDocument& d, const wxString& t) { d.m_basicInfo.SetTitle(t); },
         [](const ebDocument& d) { return d.m_basicInfo.m_title.GetDefaultValue(); }, &ebMainPanel::m_titleLabel,
         ID_BASICS_TITLE, ID_BASICS_TITLE_DETAILS},
        {"creator", [](ebDocument& d, const wxString& t) { d.m_basicInfo.SetAuthor(t); },
         [](const ebDocument& d) { return d.m_basicInfo.m_author.GetDefaultValue(); }, &ebMainPanel::m_authorLabel,
         ID_BASICS_AUTHOR, ID_BASICS_AUTHOR_DETAILS},
        {"description", [](ebDocument& d, const wxString& t) { d.m_basicInfo.SetDescription(t); },
         [](const ebDocument& d) { return d.m_basicInfo.m_description.GetDefaultValue(); }, nullptr,
         ID_BASICS_DESCRIPTION, ID_BASICS_DESCRIPTION_DETAILS},
        {"chapter title", [](ebDocument& d, const wxString& t) { d.m_fileLocations.m_htmlFiles[0].m_tocTitle = t; },
         [](const ebDocument& d) { return d.m_fileLocations.m_htmlFiles[0].m_tocTitle; }, nullptr, 0, 0},
    };
    // The sample opens in well under a second of processor time; the freeze
    // this guards against took minutes.
    const double limit = 15.0 * testutil::kSanitizerSlowdown;

    ASSERT_TRUE(Start({}));
    const wxString text = LongText(wxT("Longer than any book \u00e9\u4e2d "));
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        WriteProject(kind, text);

        // Opened as File > Open and the list of recent files open it, and
        // drawn.
        ebDocument* doc = nullptr;
        bool drawn = false;
        const double took = testutil::CpuSeconds([&] {
            doc = wxDynamicCast(m_app.m_docManager->CreateDocument(ProjectFile(), wxDOC_SILENT), ebDocument);
            drawn = doc && testutil::PumpUntilDrawn(Frame());
            testutil::Pump();
        });
        ASSERT_NE(nullptr, doc);
        EXPECT_TRUE(drawn);
        EXPECT_LT(took, limit) << "seconds of processor time to open and show";
        ASSERT_EQ(doc, Frame()->GetCurrentDocument());
        ASSERT_TRUE(kind.get(*doc) == text) << "the project holds the whole text";

        // The summary and the Files page's list.
        for (wxStaticText* ebMainPanel::*label :
             {&ebMainPanel::m_titleLabel, &ebMainPanel::m_authorLabel, &ebMainPanel::m_publisherLabel}) {
            const wxString shown = (Panel()->*label)->GetLabelText();
            if (label == kind.label)
                ExpectShownAsExcerpt(shown, text, pnSHOWN_LINE_LENGTH, "summary");
            else
                EXPECT_LE(shown.length(), 100u);
        }
        ASSERT_EQ(4u, Page()->m_fileList->GetCount());
        if (kind.field == 0)
            ExpectShownAsExcerpt(Page()->m_fileList->GetString(0), text, pnSHOWN_LINE_LENGTH, "content list");

        // The Files page's title field of the first chapter; leaving it
        // unedited keeps the title.
        ASSERT_TRUE(Page()->ShowHtmlFile(0, true));
        testutil::Pump();
        const wxString titleField = Page()->m_tocTitleCtrl->GetValue();
        if (kind.field == 0)
            ExpectShownAsExcerpt(titleField, text, pnSHOWN_FIELD_LENGTH, "title field");
        EXPECT_TRUE(Page()->CommitEdits());
        ASSERT_TRUE(Page()->ShowHtmlFile(1, true));
        EXPECT_TRUE(kind.get(*doc) == text) << "the Files page cut the text";
        EXPECT_FALSE(doc->IsModified());

        // Project Properties and the element editor show an excerpt; OK in
        // both without an edit changes nothing.
        testutil::RunNext(m_answerer, [&](wxDialog* shown) {
            auto* dialog = wxDynamicCast(shown, ProjectPreferences);
            if (!dialog) {
                ADD_FAILURE() << "not Project Properties";
                shown->EndModal(wxID_CANCEL);
                return;
            }
            if (kind.field != 0) {
                auto* field = wxDynamicCast(dialog->FindWindow(kind.field), wxTextCtrl);
                if (field)
                    ExpectShownAsExcerpt(field->GetValue(), text, pnSHOWN_FIELD_LENGTH, "Basics");
                testutil::RunNext(m_answerer, [&](wxDialog* editorShown) {
                    auto* editor = wxDynamicCast(editorShown, ebElementEditorDialog);
                    if (editor) {
                        wxPGProperty* row = editor->m_attributeCtrl->GetGrid()->GetPropertyByName(wxT("Value"));
                        EXPECT_TRUE(row);
                        if (row) {
                            // Selecting the row puts its value into the
                            // grid's editor field.
                            editor->m_attributeCtrl->GetGrid()->SelectProperty(row, true);
                            testutil::Pump();
                            ExpectShownAsExcerpt(row->GetValueAsString(), text, pnSHOWN_FIELD_LENGTH,
                                                 "element editor");
                        }
                        const wxString preview = editor->m_previewCtrl->GetValue();
                        EXPECT_LE(preview.length(), pnSHOWN_FIELD_LENGTH + 1) << "preview";
                    } else {
                        ADD_FAILURE() << "not the element editor";
                    }
                    testutil::Click(editorShown, wxID_OK);
                });
                testutil::Click(dialog, kind.details);
                if (field)
                    ExpectShownAsExcerpt(field->GetValue(), text, pnSHOWN_FIELD_LENGTH, "Basics after the editor");
            }
            testutil::Click(dialog, wxID_OK);
        });
        Command(ID_PROJECT_PREFERENCES);
        EXPECT_TRUE(m_answerer.AllAnswered());
        EXPECT_TRUE(kind.get(*doc) == text) << "Project Properties cut the text";
        EXPECT_FALSE(doc->IsModified()) << "OK without an edit marked the project modified";
        if (kind.label)
            ExpectShownAsExcerpt((Panel()->*kind.label)->GetLabelText(), text, pnSHOWN_LINE_LENGTH,
                                 "summary after Project Properties");
        if (kind.field == 0)
            ExpectShownAsExcerpt(Page()->m_fileList->GetString(0), text, pnSHOWN_LINE_LENGTH,
                                 "content list after Project Properties");

        ASSERT_TRUE(m_app.m_docManager->CloseDocuments(false));
        testutil::Pump();
    }
    Quit();
}

// An edit replaces the whole text by what the field holds, excerpt and all.
TEST_F(LongTexts, AnEditedExcerptReplacesTheText)
{
    const Kind title{"title", [](ebDocument& d, const wxString& t) { d.m_basicInfo.SetTitle(t); },
                     [](const ebDocument& d) { return d.m_basicInfo.m_title.GetDefaultValue(); },
                     &ebMainPanel::m_titleLabel, ID_BASICS_TITLE, ID_BASICS_TITLE_DETAILS};
    ASSERT_TRUE(Start({}));
    const wxString text = LongText(wxT("word "));
    WriteProject(title, text);
    auto* doc = wxDynamicCast(m_app.m_docManager->CreateDocument(ProjectFile(), wxDOC_SILENT), ebDocument);
    ASSERT_NE(nullptr, doc);
    testutil::Pump();

    wxString typed;
    testutil::RunNext(m_answerer, [&typed](wxDialog* dialog) {
        auto* field = wxDynamicCast(dialog->FindWindow(ID_BASICS_TITLE), wxTextCtrl);
        if (field) {
            field->AppendText(wxT("!"));
            typed = field->GetValue();
        }
        testutil::Click(dialog, wxID_OK);
    });
    Command(ID_PROJECT_PREFERENCES);
    ASSERT_FALSE(typed.empty());
    EXPECT_EQ(Utf8(typed), Utf8(title.get(*doc)));
    EXPECT_TRUE(doc->IsModified());
    doc->Modify(false);
    Quit();
}

