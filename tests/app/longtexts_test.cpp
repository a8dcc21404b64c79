// A project from elsewhere holding texts of megabytes (a title, an author, a
// description, a chapter title): it opens through the main window as fast as
// any, every window shows an excerpt of the text, and looking at it in Project
// Properties, the element editor or the Files page keeps it whole and leaves
// the project unmodified.  Every field that edits such a text keeps it whole
// or takes the edit whole.
#include "mainwindowfixture.h"

#include "app/ebmainfilespage.h"
#include "cover/cdcoverdesigncommands.h"
#include "cover/cdcoverdesignerpanel.h"
#include "cover/ebcoverdesigndialog.h"
#include "foundation/pntextutilities.h"
#include "foundation/quenlarkfileutilities.h"
#include "guiactions.h"
#include "project/ebbasicinfopage.h"
#include "project/ebdocument.h"
#include "project/ebelementeditordialog.h"
#include "project/ebfilespage.h"
#include "project/ebprojecthost.h"
#include "project/ebview.h"
#include "project/projectpreferences.h"
#include "project/wxpropertyeditorctrl.h"
#include "widgets/pnexcerptfield.h"

#include <gtest/gtest.h>
#include <wx/bookctrl.h>
#include <wx/clipbrd.h>
#include <wx/combobox.h>
#include <wx/dirdlg.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/listbox.h>
#include <wx/propgrid/propgrid.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>
#include <wx/wfstream.h>

#include <cctype>
#include <functional>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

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

TEST_F(LongTexts, OpenAboutAsCheaplyAsWrittenAndEveryWindowShowsAnExcerptAndKeepsTheWholeText)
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
    ASSERT_TRUE(Start({}));
    const wxString text = LongText(wxT("Longer than any book \u00e9\u4e2d "));
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        // Writing the project (opening the sample, putting the text in and
        // saving) is the reference: opening and showing it costs about as
        // much; the freeze this guards against took minutes, hundreds of
        // times as much.
        // Opened as File > Open and the list of recent files open it, and
        // drawn.
        ebDocument* doc = nullptr;
        bool drawn = false;
        const double most = 10.0;
        const testutil::Costs costs = testutil::BestOfTries(
            [&] {
                testutil::Costs tried;
                tried.reference = testutil::CpuSeconds([&] { WriteProject(kind, text); });
                if (HasFatalFailure())
                    return tried;
                tried.work = testutil::CpuSeconds([&] {
                    doc = wxDynamicCast(m_app.m_docManager->CreateDocument(ProjectFile(), wxDOC_SILENT),
                                        ebDocument);
                    drawn = doc && testutil::PumpUntilDrawn(Frame());
                    testutil::Pump();
                });
                return tried;
            },
            most);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_NE(nullptr, doc);
        EXPECT_TRUE(drawn);
        EXPECT_LT(costs.Ratio(), most) << costs.Text();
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

namespace {

// A text of exactly the length given, in bytes of UTF-8 (bytes true) or in
// characters, of the word repeated and padded with "a".
wxString TextOf(const wxString& word, size_t length, bool bytes)
{
    const auto size = [bytes](const wxString& t) { return bytes ? t.utf8_str().length() : t.length(); };
    const size_t unit = size(word);
    wxString text;
    text.reserve(length);
    for (size_t have = 0; have + unit <= length; have += unit)
        text += word;
    while (size(text) < length)
        text += wxT('a');
    return text;
}

// Every text up to the single-line entry's own limit, in bytes of UTF-8, is
// shown and edited whole in every field; only longer ones are shown in part.
const size_t kEntryLimit = 65534;

// A text an entry takes whole: within its bytes, and all of it UTF-8 (the
// toolkit's conversion writes a surrogate alone as bytes no entry takes).
bool FitsEveryField(const wxString& text)
{
    for (const wxUniChar c : text) {
        if (c.GetValue() >= 0xD800 && c.GetValue() <= 0xDFFF)
            return false;
    }
    return text.utf8_str().length() <= kEntryLimit;
}

// What the user does in a field.  An edit goes through the control's own
// edit calls, which send the toolkit's text events as a key does.
enum class Act { none, keyAtStart, keyAtEnd, keyTypedAndDeleted, replaceAndType };

// Whether a one-line field refuses the key: it would take the field past
// the entry's 65,534 bytes.  The field then says why (a message to answer).
bool Refuses(const wxString& text, const wxString& key, bool singleLine)
{
    return singleLine && FitsEveryField(text) && text.utf8_str().length() + key.utf8_str().length() > kEntryLimit;
}

void Do(Act act, wxWindow* window)
{
    wxTextEntry* found = pnExcerptedField::EntryOf(window);
    if (!found) {
        ADD_FAILURE() << "not a text field";
        return;
    }
    wxTextEntry& field = *found;
    switch (act) {
    case Act::none:
        break;
    case Act::keyAtStart:
        field.SetInsertionPoint(0);
        field.WriteText(wxT("The "));
        break;
    case Act::keyAtEnd:
        field.SetInsertionPointEnd();
        field.WriteText(wxT("!"));
        break;
    case Act::keyTypedAndDeleted: {
        field.SetInsertionPointEnd();
        const long before = field.GetLastPosition();
        field.WriteText(wxT("!"));
        // A full single-line entry takes no key: there is then none to delete.
        if (field.GetLastPosition() > before)
            field.Remove(before, field.GetLastPosition());
        break;
    }
    case Act::replaceAndType:
        if (pnLongTextNote* note = pnExcerptedField::NoteOf(window); note && note->IsShown()) {
            testutil::Click(note->GetReplaceButton());
            field.WriteText(wxT("New"));
        } else {
            ADD_FAILURE() << "no note with Replace under the field";
        }
        break;
    }
    // A refused key's message comes once the toolkit is done with the key.
    testutil::Pump();
}

// What the field should give back: the edit applied to the whole text, or
// the text unchanged.  A single-line entry holds at most 65,534 bytes: a key
// that would take it further is refused (Refuses).  A key that reaches the
// part of a longer text shown (through the program's own edit calls: the
// field is read-only) is dropped.
wxString Expected(Act act, const wxString& text, bool singleLine)
{
    if (act != Act::replaceAndType && !FitsEveryField(text))
        return text;
    switch (act) {
    case Act::keyAtStart:
        return Refuses(text, wxT("The "), singleLine) ? text : wxT("The ") + text;
    case Act::keyAtEnd:
        return Refuses(text, wxT("!"), singleLine) ? text : text + wxT("!");
    case Act::replaceAndType:
        return wxT("New");
    case Act::none:
    case Act::keyTypedAndDeleted:
        break;
    }
    return text;
}

// The messages the act brings: one for each key a one-line field refuses.
int MessagesOf(Act act, const wxString& text, bool singleLine)
{
    switch (act) {
    case Act::keyAtStart:
        return Refuses(text, wxT("The "), singleLine) ? 1 : 0;
    case Act::keyAtEnd:
    case Act::keyTypedAndDeleted:
        return Refuses(text, wxT("!"), singleLine) ? 1 : 0;
    case Act::none:
    case Act::replaceAndType:
        break;
    }
    return 0;
}

// Pastes the text at the end of the field's own text, through the clipboard
// as the user's paste does, and waits until the field took it or told why
// it did not.
void Paste(wxWindow* window, const wxString& text, const ModalAnswerer& answers)
{
    wxTextEntry* field = pnExcerptedField::EntryOf(window);
    if (!field) {
        ADD_FAILURE() << "not a text field";
        return;
    }
    if (!wxTheClipboard->Open()) {
        ADD_FAILURE() << "no clipboard";
        return;
    }
    wxTheClipboard->SetData(new wxTextDataObject(text));
    wxTheClipboard->Close();
    const wxString before = field->GetValue();
    const size_t told = answers.Messages().size();
    field->SetInsertionPointEnd();
    field->Paste();
    // A test that failed already waits no more.
    EXPECT_TRUE(testutil::PumpUntil([&] {
        return field->GetValue() != before || answers.Messages().size() > told || ::testing::Test::HasFailure();
    })) << "the paste did nothing";
    testutil::Pump();
}

const char* NameOf(Act act)
{
    const char* const names[] = {"none", "key at the start", "key at the end", "key typed and deleted",
                                 "replaced and typed"};
    return names[static_cast<int>(act)];
}

// The element editor's "Value" row edited as the user does: the row selected
// and keys typed into the grid's editor field; a value shown in part is
// first emptied by the Replace under the grid.  The editor's OK commits it.
void EditValueInGrid(wxPropertyEditorCtrl& control, Act act)
{
    wxPropertyGrid* grid = control.GetGrid();
    if (act == Act::replaceAndType) {
        pnLongTextNote* note = control.GetLongTextNote();
        if (!note || !note->IsShown() || !note->GetReplaceButton()->IsShown()) {
            ADD_FAILURE() << "no note with Replace under the grid";
            return;
        }
        testutil::Click(note->GetReplaceButton());
        testutil::Pump();
    }
    wxPGProperty* row = grid->GetPropertyByName(wxT("Value"));
    if (!row) {
        ADD_FAILURE() << "no Value row";
        return;
    }
    grid->SelectProperty(row, true);
    testutil::Pump();
    if (act == Act::none)
        return;
    auto* editor = wxDynamicCast(grid->GetEditorControl(), wxTextCtrl);
    if (!editor) {
        ADD_FAILURE() << "no editor field in the row";
        return;
    }
    if (act == Act::replaceAndType)
        editor->WriteText(wxT("New"));
    else
        Do(act, editor);
}

// What a field over the text shows before it is touched: the text whole
// when the field holds it, else its start, read-only, with the note.  A
// field left editable over a part would drop what is typed into it.
void ExpectShownByTheRule(wxWindow* window, const wxString& text)
{
    wxTextEntry* field = pnExcerptedField::EntryOf(window);
    ASSERT_NE(nullptr, field);
    const wxString shown = field->GetValue();
    if (FitsEveryField(text)) {
        EXPECT_TRUE(shown == text) << shown.length() << " characters shown";
        return;
    }
    EXPECT_TRUE(shown == pnFieldExcerpt(text)) << shown.length() << " characters shown";
    EXPECT_FALSE(field->IsEditable()) << "a field showing part of a text takes keys";
    pnLongTextNote* note = pnExcerptedField::NoteOf(window);
    EXPECT_TRUE(note && note->IsShown()) << "no note under the field";
}

// The same of the element editor's "Value" row: its cell and the note under
// the grid.
void ExpectRowShownByTheRule(wxPropertyEditorCtrl& control, const wxString& text)
{
    wxPGProperty* row = control.GetGrid()->GetPropertyByName(wxT("Value"));
    ASSERT_NE(nullptr, row);
    const wxString shown = row->GetValueAsString();
    const bool part = !FitsEveryField(text);
    EXPECT_TRUE(shown == (part ? pnFieldExcerpt(text) : text)) << shown.length() << " characters in the cell";
    EXPECT_EQ(part, row->HasFlag(wxPG_PROP_READONLY) != 0) << "read-only";
    pnLongTextNote* note = control.GetLongTextNote();
    EXPECT_EQ(part, note && note->IsShown()) << "the note under the grid";
}

// The grid's editor field of the element editor's "Value" row, selected.
wxTextCtrl* ValueEditor(wxPropertyEditorCtrl& control)
{
    wxPropertyGrid* grid = control.GetGrid();
    wxPGProperty* row = grid->GetPropertyByName(wxT("Value"));
    if (!row) {
        ADD_FAILURE() << "no Value row";
        return nullptr;
    }
    grid->SelectProperty(row, true);
    testutil::Pump();
    auto* editor = wxDynamicCast(grid->GetEditorControl(), wxTextCtrl);
    if (!editor)
        ADD_FAILURE() << "no editor field in the row";
    return editor;
}

} // namespace

namespace {

// The index of the design's first text object, one added when it has none.
int TextObject(cdCoverDesign& design)
{
    for (size_t i = 0; i < design.m_objects.GetCount(); ++i) {
        if (design.m_objects[i].m_type == 1)
            return int(i);
    }
    cdCoverDesignCommands commands(design);
    return commands.AddText(wxT("Blurb"));
}

enum class Road { properties, elementEditor, filesPage, coverDesigner };
struct Field {
    const char* name;
    Road road;
    int id;  // on the Basics or Files page of Project Properties, or the main window's Files page
    bool singleLine;
    std::function<void(ebDocument&, const wxString&)> set;
    std::function<wxString(const ebDocument&)> get;
};
const Field kFields[] = {
    {"Basics title", Road::properties, ID_BASICS_TITLE, true,
     [](ebDocument& d, const wxString& t) { d.m_basicInfo.SetTitle(t); },
     [](const ebDocument& d) { return d.m_basicInfo.m_title.GetDefaultValue(); }},
    {"Basics publisher", Road::properties, ID_BASICS_PUBLISHER, true,
     [](ebDocument& d, const wxString& t) { d.m_basicInfo.SetPublisher(t); },
     [](const ebDocument& d) { return d.m_basicInfo.m_publisher.GetDefaultValue(); }},
    {"Basics description", Road::properties, ID_BASICS_DESCRIPTION, false,
     [](ebDocument& d, const wxString& t) { d.m_basicInfo.SetDescription(t); },
     [](const ebDocument& d) { return d.m_basicInfo.m_description.GetDefaultValue(); }},
    {"Files page cover image", Road::properties, ID_FILES_COVER_IMAGE_LOCATION, true,
     [](ebDocument& d, const wxString& t) { d.m_fileLocations.m_coverImageFile = t; },
     [](const ebDocument& d) { return d.m_fileLocations.m_coverImageFile; }},
    {"element editor value", Road::elementEditor, ID_BASICS_PUBLISHER_DETAILS, true,
     [](ebDocument& d, const wxString& t) { d.m_basicInfo.SetPublisher(t); },
     [](const ebDocument& d) { return d.m_basicInfo.m_publisher.GetDefaultValue(); }},
    {"main Files page title", Road::filesPage, ID_FILES_TOC_TITLE, true,
     [](ebDocument& d, const wxString& t) { d.m_fileLocations.m_htmlFiles[0].m_tocTitle = t; },
     [](const ebDocument& d) { return d.m_fileLocations.m_htmlFiles[0].m_tocTitle; }},
    {"main Files page guide type", Road::filesPage, ID_FILES_GUIDE_TYPE, true,
     [](ebDocument& d, const wxString& t) { d.m_fileLocations.m_htmlFiles[0].m_guideType = t; },
     [](const ebDocument& d) { return d.m_fileLocations.m_htmlFiles[0].m_guideType; }},
    {"cover designer text", Road::coverDesigner, ID_COVERDESIGNERPANEL_TEXT, false,
     [](ebDocument& d, const wxString& t) {
         d.m_coverDesign.m_objects[size_t(TextObject(d.m_coverDesign))].m_text = t;
     },
     [](const ebDocument& d) {
         cdCoverDesign design;
         design.Copy(d.m_coverDesign);
         return design.m_objects[size_t(TextObject(design))].m_text;
     }},
};

// One test per field: each runs its rows on a project of its own.
class LongTextFields : public LongTexts, public ::testing::WithParamInterface<size_t> {
protected:
    // Opens the field's window by its road, as the user does (Project
    // Properties, the element editor from the Basics page, the main window's
    // Files page, Edit > Design Cover), hands the field to onField (for the
    // element editor, the grid to onGrid) and ends with OK, or Cancel when ok
    // is false (the Files page, which commits every key, has none: moving to
    // another chapter commits there).
    void RunRoad(const Field& field, const std::function<void(wxWindow*)>& onField,
                 const std::function<void(wxPropertyEditorCtrl&)>& onGrid, bool ok)
    {
        ebDocument* doc = wxDynamicCast(Frame()->GetCurrentDocument(), ebDocument);
        ASSERT_NE(nullptr, doc);
        if (field.road == Road::coverDesigner) {
            testutil::RunNext(m_answerer, [&](wxDialog* shown) {
                auto* designer = wxDynamicCast(shown, ebCoverDesignDialog);
                if (!designer) {
                    ADD_FAILURE() << "not the cover designer";
                    shown->EndModal(wxID_CANCEL);
                    return;
                }
                cdCoverDesignerPanel* panel = designer->GetDesignerPanel();
                testutil::Choose(panel->GetObjectList(), TextObject(doc->m_coverDesign));
                auto* text = wxDynamicCast(panel->FindWindow(field.id), wxTextCtrl);
                if (text) {
                    auto* pages = wxDynamicCast(text->GetParent()->GetParent(), wxBookCtrlBase);
                    if (pages)
                        pages->SetSelection(size_t(pages->FindPage(text->GetParent())));
                    testutil::Pump();
                    onField(text);
                } else {
                    ADD_FAILURE() << "no object text field";
                }
                testutil::Click(shown, ok ? wxID_OK : wxID_CANCEL);
            });
            Command(ID_DESIGN_COVER);
        } else if (field.road == Road::filesPage) {
            Page()->RefreshProject();
            ASSERT_TRUE(Page()->ShowHtmlFile(0, true));
            testutil::Pump();
            onField(Page()->FindWindow(field.id));
            EXPECT_TRUE(Page()->CommitEdits());
            ASSERT_TRUE(Page()->ShowHtmlFile(1, true));
        } else {
            testutil::RunNext(m_answerer, [&](wxDialog* shown) {
                if (field.road == Road::properties) {
                    if (wxWindow* window = shown->FindWindow(field.id))
                        onField(window);
                    else
                        ADD_FAILURE() << "no field " << field.id;
                } else {
                    testutil::RunNext(m_answerer, [&](wxDialog* editorShown) {
                        auto* editor = wxDynamicCast(editorShown, ebElementEditorDialog);
                        if (!editor) {
                            ADD_FAILURE() << "not the element editor";
                            editorShown->EndModal(wxID_CANCEL);
                            return;
                        }
                        onGrid(*editor->m_attributeCtrl);
                        testutil::Click(editorShown, wxID_OK);
                    });
                    testutil::Click(shown, field.id);
                }
                testutil::Click(shown, ok ? wxID_OK : wxID_CANCEL);
            });
            Command(ID_PROJECT_PREFERENCES);
        }
        EXPECT_TRUE(m_answerer.AllAnswered());
    }

    // The field's text as File > Save writes it (the project marked
    // modified, so that it is written whatever the field did).
    wxString Saved(const Field& field)
    {
        if (wxDocument* doc = Frame()->GetCurrentDocument())
            doc->Modify(true);
        Command(wxID_SAVE);
        ebQuietProjectHost quiet;
        ebDocument saved(quiet.Host());
        saved.SetFilename(ProjectFile(), false);
        EXPECT_TRUE(saved.OnOpenDocument(ProjectFile()));
        return field.get(saved);
    }
};

std::string FieldName(const ::testing::TestParamInfo<size_t>& info)
{
    std::string name;
    for (const char* c = kFields[info.param].name; *c; ++c) {
        if (std::isalnum(static_cast<unsigned char>(*c)))
            name += *c;
    }
    return name;
}

} // namespace

// Every road by which a field edits a project text keeps the whole text or
// takes the edit whole: Project Properties' Basics and Files pages, the
// element editor's grid, the main window's Files page, which commits every
// key, and the cover designer.  A text the field can hold (up to 65,534
// bytes) is shown and edited whole; a longer one is shown in part,
// read-only, and only Replace puts a new text in its place.  Nothing shown
// for display (the part, its ellipsis) reaches the project, and Cancel takes
// back every edit.  A one-line field refuses a key or a paste that would take
// it past what it holds, whole and with a message; a multi-line one takes it.
TEST_P(LongTextFields, KeepTheWholeTextOrTakeTheEditWhole)
{
    const Field& field = kFields[GetParam()];
    const wxString word = wxT("Longer than any book \u00e9\u4e2d ");
    struct Text {
        const char* name;
        wxString text;
    };
    const Text texts[] = {
        {"10,001 characters", TextOf(word, 10001, false)},
        {"12,627 characters", TextOf(word, 12627, false)},
        {"65,534 bytes", TextOf(word, kEntryLimit, true)},
        {"2 Mi characters", TextOf(word, 2u << 20, false)},
        // The part shown ends in an ellipsis, as this text does there.
        {"an ellipsis between two parts",
         TextOf(word, pnSHOWN_FIELD_LENGTH, false) + wxUniChar(0x2026) + TextOf(word, 2u << 20, false)},
        // Short, but with a character no UTF-8 holds (a template or a file
        // from elsewhere may bring one): the entry would show nothing.
        {"a surrogate alone", word + wxUniChar(0xD800) + word},
    };
    ASSERT_TRUE(Start({}));
    auto* doc = wxDynamicCast(m_app.m_docManager->CreateDocument(m_book + wxT("/sample.ebkproj"), wxDOC_SILENT),
                              ebDocument);
    ASSERT_NE(nullptr, doc);
    // The texts are no picture's name: the cover is not rendered after OK.
    doc->m_autoGenerateCover = false;
    testutil::Pump();

    // The first run that fails ends the test: the runs after it would each
    // wait out their limit for a message or a dialog the failure took away.
    const auto stop = [&] {
        if (!HasFailure())
            return false;
        doc->Modify(false);
        return true;
    };
    for (const Text& t : texts) {
        SCOPED_TRACE(t.name);
        const bool fits = FitsEveryField(t.text);
        std::vector<std::pair<Act, bool>> runs;  // what is done, and whether OK ends it
        if (fits)
            runs = {{Act::none, true},
                    {Act::keyAtStart, true},
                    {Act::keyAtEnd, true},
                    {Act::keyTypedAndDeleted, true},
                    {Act::keyAtStart, false}};
        else
            runs = {{Act::none, true}, {Act::keyAtEnd, true}, {Act::replaceAndType, true}, {Act::replaceAndType, false}};
        for (const auto& [act, ok] : runs) {
            if (field.road == Road::filesPage && !ok)
                continue;  // the page has no Cancel: every key is committed
            SCOPED_TRACE(NameOf(act));
            SCOPED_TRACE(ok ? "OK" : "Cancel");
            field.set(*doc, t.text);
            doc->Modify(false);
            const wxString expected = ok ? Expected(act, t.text, field.singleLine) : t.text;
            // A key the field refuses brings the message why.
            const int messages = MessagesOf(act, t.text, field.singleLine);
            const size_t told = m_answerer.Messages().size();
            const auto queueAnswers = [&] {
                for (int i = 0; i < messages; ++i)
                    m_answerer.AnswerMessage(wxID_OK);
            };
            RunRoad(
                field,
                [&](wxWindow* window) {
                    if (act == Act::none)
                        ExpectShownByTheRule(window, t.text);
                    queueAnswers();
                    Do(act, window);
                },
                [&](wxPropertyEditorCtrl& grid) {
                    if (act == Act::none)
                        ExpectRowShownByTheRule(grid, t.text);
                    queueAnswers();
                    EditValueInGrid(grid, act);
                },
                ok);
            EXPECT_EQ(size_t(messages), m_answerer.Messages().size() - told);
            const wxString result = field.get(*doc);
            EXPECT_TRUE(result == expected) << result.length() << " characters, " << expected.length()
                                            << " expected; ends " << Utf8(result.Right(20));
            if (expected == t.text && (field.road != Road::filesPage || act == Act::none || messages > 0)) {
                EXPECT_FALSE(doc->IsModified()) << "nothing changed, yet the project is modified";
            }
            if (stop())
                return;
        }
    }

    // A paste of 70,000 characters, into an empty field and into one holding
    // text, then OK and File > Save: a one-line field refuses it whole, says
    // why and keeps its text; a multi-line one takes it whole.  The saved
    // project holds what the field gave.
    const wxString pasted = TextOf(word, 70000, false);
    for (const wxString& start : {wxString(), wxString(wxT("A text of the book \u00e9\u4e2d"))}) {
        SCOPED_TRACE(start.empty() ? "70,000 characters pasted into an empty field"
                                   : "70,000 characters pasted into a field holding text");
        field.set(*doc, start);
        doc->Modify(false);
        // A chapter the page shows without a guide type gets "<none>".
        const wxString shown = start.empty() && field.id == ID_FILES_GUIDE_TYPE ? wxString(wxT("<none>")) : start;
        const wxString expected = field.singleLine ? shown : shown + pasted;
        const size_t told = m_answerer.Messages().size();
        const auto paste = [&](wxWindow* window) {
            if (field.singleLine)
                m_answerer.AnswerMessage(wxID_OK);
            Paste(window, pasted, m_answerer);
        };
        RunRoad(field, paste, [&](wxPropertyEditorCtrl& grid) { paste(ValueEditor(grid)); }, true);
        const wxString result = field.get(*doc);
        EXPECT_TRUE(result == expected) << result.length() << " characters, " << expected.length() << " expected";
        if (field.singleLine) {
            ASSERT_EQ(told + 1, m_answerer.Messages().size());
            EXPECT_EQ(Utf8(pnFieldRefusal(pasted.length(), shown.utf8_str().length() + pasted.utf8_str().length())),
                      Utf8(m_answerer.Messages().back()));
            EXPECT_FALSE(doc->IsModified()) << "nothing changed, yet the project is modified";
        } else {
            EXPECT_EQ(told, m_answerer.Messages().size());
        }
        const wxString saved = Saved(field);
        EXPECT_TRUE(saved == expected) << saved.length() << " characters saved";
        if (stop())
            return;
    }
    doc->Modify(false);
    Quit();
}

INSTANTIATE_TEST_SUITE_P(Roads, LongTextFields, ::testing::Range<size_t>(0, std::size(kFields)), FieldName);

// A chooser opened beside a field of Project Properties' Files page starts
// from the field's path only when the toolkit can hold the path whole: it is
// handed no megabyte to lay out and no character it would turn the whole
// path into nothing for.  Otherwise it starts in the project's folder, never
// in the program's working folder.  Cancel leaves the project's text as it
// was.
TEST_F(LongTexts, AChooserStartsFromAPathOnlyWhenTheToolkitHoldsItWhole)
{
    const wxString folder = m_book + wxT("/pictures");
    ASSERT_TRUE(wxFileName::Mkdir(folder));
    const struct {
        const char* name;
        int button;
        bool files;  // a file chooser, else a folder chooser
        wxString ebFileLocations::*text;
    } choosers[] = {
        {"cover image", ID_FILES_COVER_IMAGE_LOCATION_CHOOSE, true, &ebFileLocations::m_coverImageFile},
        {"compiled EPUB", ID_FILES_EPUB_LOCATION_CHOOSE, true, &ebFileLocations::m_destinationFile},
        {"style sheet", ID_FILES_CSS_LOCATION_CHOOSE, true, &ebFileLocations::m_styleSheetFile},
        {"working folder", ID_FILES_WORKING_FOLDER_CHOOSE, false, &ebFileLocations::m_workingFolder},
    };
    const struct {
        const char* what;
        wxString filePath;    // in a file's field
        wxString folderPath;  // in a folder's field
        wxString start;       // the folder the chooser starts in
    } rows[] = {
        {"a short path", wxT("pictures/cover.png"), wxT("pictures"), folder},
        {"2 Mi characters", wxT("pictures/") + wxString(wxT('p'), 2u << 20),
         wxT("pictures/") + wxString(wxT('p'), 2u << 20), m_book},
        {"a surrogate alone", wxT("pictures/") + wxString(wxUniChar(0xD800)),
         wxT("pictures/") + wxString(wxUniChar(0xD800)), m_book},
    };
    ASSERT_TRUE(Start({}));
    auto* doc = wxDynamicCast(m_app.m_docManager->CreateDocument(ProjectFile(), wxDOC_SILENT), ebDocument);
    ASSERT_NE(nullptr, doc);
    doc->m_autoGenerateCover = false;
    for (const auto& chooser : choosers) {
        SCOPED_TRACE(chooser.name);
        for (const auto& row : rows) {
            SCOPED_TRACE(row.what);
            const wxString before = doc->m_fileLocations.*chooser.text;
            const wxString& path = chooser.files ? row.filePath : row.folderPath;
            doc->m_fileLocations.*chooser.text = path;
            doc->Modify(false);
            wxString start = wxT("no chooser");
            testutil::RunNext(m_answerer, [&](wxDialog* shown) {
                testutil::RunNext(m_answerer, [&](wxDialog* dialog) {
                    if (auto* files = wxDynamicCast(dialog, wxFileDialog); files && chooser.files)
                        start = files->GetDirectory();
                    else if (wxDynamicCast(dialog, wxDirDialog) && !chooser.files)
                        start = testutil::ChooserFolder(dialog);
                    else
                        ADD_FAILURE() << "not the chooser expected";
                    dialog->EndModal(wxID_CANCEL);
                });
                testutil::Click(shown, chooser.button);
                testutil::Click(shown, wxID_OK);
            });
            Command(ID_PROJECT_PREFERENCES);
            EXPECT_TRUE(m_answerer.AllAnswered());
            EXPECT_EQ(Utf8(row.start), Utf8(pnExcerpt(start)));
            EXPECT_TRUE(doc->m_fileLocations.*chooser.text == path) << "the path was not kept";
            EXPECT_FALSE(doc->IsModified());
            doc->m_fileLocations.*chooser.text = before;
        }
    }

    // The main Files page's Add and Import start in the project's folder,
    // or in the documents folder when the toolkit cannot hold it.
    const wxString projectFolder = doc->m_fileLocations.m_projectFolder;
    for (const int button : {ID_FILES_ADD, ID_FILES_IMPORT}) {
        SCOPED_TRACE(button == ID_FILES_ADD ? "add" : "import");
        for (const auto& row : rows) {
            SCOPED_TRACE(row.what);
            doc->m_fileLocations.m_projectFolder = m_book + wxT("/") + row.folderPath;
            wxString start = wxT("no chooser");
            testutil::RunNext(m_answerer, [&start](wxDialog* dialog) {
                if (auto* files = wxDynamicCast(dialog, wxFileDialog))
                    start = files->GetDirectory();
                else
                    ADD_FAILURE() << "not a file chooser";
                dialog->EndModal(wxID_CANCEL);
            });
            testutil::Click(Page(), button);
            EXPECT_TRUE(m_answerer.AllAnswered());
            EXPECT_EQ(Utf8(row.start == folder ? folder : pnGetDocumentDirectory()), Utf8(pnExcerpt(start)));
        }
    }
    doc->m_fileLocations.m_projectFolder = projectFolder;
    doc->Modify(false);
    Quit();
}

// On the main window's Files page, which commits every key, Replace empties
// a title shown in part for a new one, yet the project keeps the whole title
// until a new one is typed: moving to another chapter, saving, or coming
// back to the chapter finds it whole.  The first key typed replaces it.
TEST_F(LongTexts, AReplaceOnTheFilesPageLosesNothingUntilANewTitleIsTyped)
{
    ASSERT_TRUE(Start({}));
    auto* doc = wxDynamicCast(m_app.m_docManager->CreateDocument(ProjectFile(), wxDOC_SILENT), ebDocument);
    ASSERT_NE(nullptr, doc);
    const wxString title = LongText(wxT("A chapter title \u00e9\u4e2d "));
    doc->m_fileLocations.m_htmlFiles[0].m_tocTitle = title;
    doc->Modify(false);
    Page()->RefreshProject();
    const auto show = [this](int index) {
        ASSERT_TRUE(Page()->ShowHtmlFile(index, true));
        testutil::Pump();
    };
    show(0);
    wxTextCtrl* field = Page()->m_tocTitleCtrl;
    ASSERT_TRUE(pnExcerptedField::IsExcerpt(field));
    const wxString line = Page()->m_fileList->GetString(0);

    pnLongTextNote* note = pnExcerptedField::NoteOf(field);
    ASSERT_TRUE(note && note->IsShown());
    testutil::Click(note->GetReplaceButton());
    EXPECT_TRUE(field->IsEmpty());
    EXPECT_TRUE(field->IsEditable());
    EXPECT_TRUE(pnExcerptedField::IsReplacing(field));
    // The note stays, saying that the whole title is kept.
    EXPECT_TRUE(note->IsShown());
    wxString words = note->GetWords()->GetLabel();
    words.Replace(wxT("\n"), wxT(" "));
    EXPECT_EQ(Utf8(pnFieldReplacingNote(title.length())), Utf8(words));
    EXPECT_FALSE(note->GetReplaceButton()->IsShown());
    EXPECT_TRUE(doc->m_fileLocations.m_htmlFiles[0].m_tocTitle == title);
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(line, Page()->m_fileList->GetString(0));

    // Every road that commits the field leaves the title whole.
    EXPECT_TRUE(Page()->CommitEdits());
    EXPECT_TRUE(doc->m_fileLocations.m_htmlFiles[0].m_tocTitle == title);
    show(1);
    EXPECT_TRUE(doc->m_fileLocations.m_htmlFiles[0].m_tocTitle == title);
    show(0);
    EXPECT_TRUE(pnExcerptedField::IsExcerpt(field)) << "the chapter shows its whole title again";
    EXPECT_FALSE(doc->IsModified());

    // Replaced again, the first key is the new title, committed at once.
    testutil::Click(note->GetReplaceButton());
    field->WriteText(wxT("N"));
    EXPECT_EQ(wxT("N"), doc->m_fileLocations.m_htmlFiles[0].m_tocTitle);
    EXPECT_TRUE(doc->IsModified());
    EXPECT_FALSE(pnExcerptedField::IsReplacing(field));
    EXPECT_FALSE(note->IsShown());
    EXPECT_EQ(wxT("N"), Page()->m_fileList->GetString(0).Strip(wxString::both));
    // Once a new text came, emptying the field empties the title.
    field->Remove(0, 1);
    EXPECT_EQ(wxString(), doc->m_fileLocations.m_htmlFiles[0].m_tocTitle);
    doc->Modify(false);
    Quit();
}

// A pick from the guide types of a chapter whose guide type is shown in part
// ends the part: the field takes the pick, editable again, and the chapter
// keeps it; left alone, the guide type stays whole.
TEST_F(LongTexts, APickOfAGuideTypeEndsAGuideTypeShownInPart)
{
    ASSERT_TRUE(Start({}));
    auto* doc = wxDynamicCast(m_app.m_docManager->CreateDocument(ProjectFile(), wxDOC_SILENT), ebDocument);
    ASSERT_NE(nullptr, doc);
    const wxString guide = LongText(wxT("guide "));
    for (const bool pick : {true, false}) {
        SCOPED_TRACE(pick ? "picked" : "left alone");
        doc->m_fileLocations.m_htmlFiles[0].m_guideType = guide;
        doc->Modify(false);
        Page()->RefreshProject();
        ASSERT_TRUE(Page()->ShowHtmlFile(0, true));
        testutil::Pump();
        wxComboBox* box = Page()->m_guideTypeCtrl;
        ASSERT_TRUE(pnExcerptedField::IsExcerpt(box));
        EXPECT_FALSE(box->IsEditable());
        const int toc = box->FindString(wxT("toc"));
        ASSERT_NE(wxNOT_FOUND, toc);
        if (pick) {
            testutil::Choose(box, toc);
            EXPECT_FALSE(pnExcerptedField::IsExcerpt(box));
            EXPECT_TRUE(box->IsEditable());
            EXPECT_EQ(wxT("toc"), doc->m_fileLocations.m_htmlFiles[0].m_guideType);
            EXPECT_TRUE(doc->IsModified());
        }
        ASSERT_TRUE(Page()->ShowHtmlFile(1, true));
        const wxString result = doc->m_fileLocations.m_htmlFiles[0].m_guideType;
        EXPECT_TRUE(result == (pick ? wxString(wxT("toc")) : guide)) << result.length() << " characters";
        EXPECT_EQ(pick, doc->IsModified());
    }
    doc->Modify(false);
    Quit();
}

// A field's Replace follows the field in Tab order: a Tab from a field that
// shows part of a long text goes to its Replace, not to the page's last
// control.
TEST_F(LongTexts, ATabFromAFieldShownInPartReachesItsReplace)
{
    ASSERT_TRUE(Start({}));
    auto* doc = wxDynamicCast(m_app.m_docManager->CreateDocument(ProjectFile(), wxDOC_SILENT), ebDocument);
    ASSERT_NE(nullptr, doc);
    doc->m_basicInfo.SetTitle(LongText(wxT("A title ")));
    doc->Modify(false);
    // Read inside the dialog: its windows go with it.
    bool reached = false;
    std::string focused = "nothing";
    testutil::RunNext(m_answerer, [&](wxDialog* shown) {
        wxWindow* field = shown->FindWindow(ID_BASICS_TITLE);
        pnLongTextNote* note = pnExcerptedField::NoteOf(field);
        if (!field || !note) {
            ADD_FAILURE() << "no title field with a note";
            testutil::Click(shown, wxID_CANCEL);
            return;
        }
        wxWindow* replace = note->GetReplaceButton();
        shown->Raise();
        testutil::PumpUntil([shown] { return shown->IsActive(); });
        field->SetFocus();
        EXPECT_TRUE(testutil::PumpUntil([field] { return wxWindow::FindFocus() == field; })) << "no keyboard";
        wxUIActionSimulator keys;
        keys.Char(WXK_TAB);
        testutil::PumpUntil([field] { return wxWindow::FindFocus() != field; });
        wxWindow* focus = wxWindow::FindFocus();
        reached = focus == replace;
        if (focus)
            focused = Utf8(focus->GetLabel());
        testutil::Click(shown, wxID_CANCEL);
    });
    Command(ID_PROJECT_PREFERENCES);
    EXPECT_TRUE(m_answerer.AllAnswered());
    EXPECT_TRUE(reached) << focused << " has the keyboard";
    doc->Modify(false);
    Quit();
}
