// The element editor: items numbered, added and deleted; attribute names
// checked; the package preview; the Basics page that opens it; and an edited
// element on its way into a built book.
#include "documenttestutil.h"
#include "guiactions.h"
#include "guitestutil.h"
#include "modalanswerer.h"
#include "propertiestestsupport.h"
#include "testutil.h"

#include "project/ebbasicinfopage.h"
#include "project/ebdocument.h"
#include "project/ebelementeditordialog.h"
#include "project/projectpreferences.h"
#include "project/wxpropertyeditorctrl.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/odcombo.h>
#include <wx/textctrl.h>
#include <wx/textdlg.h>

#include <memory>
#include <regex>
#include <set>
#include <string>

using proptest::OpenProject;

namespace {

using testutil::Utf8;

std::vector<wxString> Items(wxListBox* list)
{
    std::vector<wxString> items;
    for (unsigned i = 0; i < list->GetCount(); ++i)
        items.push_back(list->GetString(i));
    return items;
}

std::vector<wxString> AttributeNames(const ebElementInstance& instance)
{
    std::vector<wxString> names;
    for (size_t i = 0; i < instance.m_attributes.GetCount(); ++i)
        names.push_back(instance.m_attributes.GetNth(int(i))->GetName());
    return names;
}

ebElementInstance Instance(const wxString& value, const wxString& role)
{
    ebElementInstance instance;
    instance.SetAttributeValue(wxT("Value"), value);
    wxArrayString roles;
    roles.Add(wxT("aut"));
    roles.Add(wxT("edt"));
    instance.SetAttributeValue(wxT("opf:role"), role, roles);
    return instance;
}

// The author element as a new project has it, with the given instances.
ebElement Author(std::initializer_list<ebElementInstance> instances)
{
    ebBasicInfo info;
    ebElement author = info.m_author;
    author.m_instances.Clear();
    for (const ebElementInstance& instance : instances)
        author.AddInstance(instance);
    return author;
}

bool Enabled(wxDialog& dialog, int id)
{
    dialog.UpdateWindowUI(wxUPDATE_UI_RECURSE);
    return dialog.FindWindow(id)->IsEnabled();
}

// Selects the attribute's row and types into its editor, as a user would;
// the value is committed by the grid or by OK.
void TypeInto(ebElementEditorDialog& dialog, const wxString& attribute, const wxString& text)
{
    wxPropertyGrid* grid = dialog.m_attributeCtrl->GetGrid();
    wxPGProperty* row = grid->GetPropertyByName(attribute);
    ASSERT_TRUE(row) << "no row " << Utf8(attribute);
    ASSERT_TRUE(grid->SelectProperty(row, true));
    testutil::Pump();
    wxWindow* editor = grid->GetEditorControl();
    if (auto* box = wxDynamicCast(editor, wxTextCtrl))
        box->SetValue(text);
    else if (auto* combo = wxDynamicCast(editor, wxOwnerDrawnComboBox))
        combo->SetValue(text);
    else
        FAIL() << "no text editor on " << Utf8(attribute);
}

// Queues the answer of the next text entry box.
void AnswerText(ModalAnswerer& answers, const wxString& text)
{
    answers.Then([text](wxDialog* dialog) {
        auto* entry = wxDynamicCast(dialog, wxTextEntryDialog);
        if (!entry) {
            ADD_FAILURE() << "expected a text entry box";
            return int(wxID_CANCEL);
        }
        entry->SetValue(text);
        return int(wxID_OK);
    });
}

// Queues the element editor opened from the Basics page: it runs for real
// and actions (which must end it) runs inside it.
void WhenEditorOpens(ModalAnswerer& answers, const std::function<void(ebElementEditorDialog&)>& actions)
{
    answers.Then([actions](wxDialog* dialog) {
        auto* editor = wxDynamicCast(dialog, ebElementEditorDialog);
        if (!editor) {
            ADD_FAILURE() << "expected the element editor";
            return int(wxID_CANCEL);
        }
        editor->CallAfter([editor, actions] { actions(*editor); });
        return int(wxID_NONE);
    });
}

} // namespace

TEST(ElementEditor, ItemsAreNumberedAddedAndDeleted)
{
    ebElementEditorDialog dialog(Author({Instance(wxT("X"), wxT("aut"))}), nullptr);
    ModalAnswerer answers;
    const int result = testutil::RunModal(
        dialog,
        [&] {
            EXPECT_EQ(wxT("Editing Author"), dialog.GetTitle());
            EXPECT_EQ((std::vector<wxString>{wxT("Author 1")}), Items(dialog.m_elementList));
            EXPECT_FALSE(Enabled(dialog, ID_ELEMENT_EDITOR_DELETE_ELEMENT)) << "the last item cannot go";

            // A new item copies the selected one, choices included.
            testutil::Click(&dialog, ID_ELEMENT_EDITOR_ADD_ELEMENT);
            EXPECT_EQ((std::vector<wxString>{wxT("Author 1"), wxT("Author 2")}), Items(dialog.m_elementList));
            EXPECT_EQ(1, dialog.m_elementList->GetSelection());
            EXPECT_EQ(1, dialog.m_currentInstance);
            const rkProperty* role = dialog.m_element.m_instances[1].m_attributes.FindProperty(wxT("opf:role"));
            ASSERT_TRUE(role);
            EXPECT_EQ(wxT("aut"), role->m_value.MakeString());
            EXPECT_EQ(2u, role->m_choices.GetCount());

            testutil::Click(&dialog, ID_ELEMENT_EDITOR_ADD_ELEMENT);
            TypeInto(dialog, wxT("Value"), wxT("Third"));
            testutil::Choose(dialog.m_elementList, 1);
            TypeInto(dialog, wxT("Value"), wxT("Second"));

            // Deleting the second of three renumbers them and shows the first.
            answers.AnswerMessage(wxID_YES);
            testutil::Click(&dialog, ID_ELEMENT_EDITOR_DELETE_ELEMENT);
            ASSERT_EQ(1u, answers.Messages().size());
            EXPECT_EQ(wxT("Delete Author 2?"), answers.Messages()[0]);
            EXPECT_EQ((std::vector<wxString>{wxT("Author 1"), wxT("Author 2")}), Items(dialog.m_elementList));
            EXPECT_EQ(0, dialog.m_elementList->GetSelection());
            // No keeps the item.
            answers.AnswerMessage(wxID_NO);
            testutil::Click(&dialog, ID_ELEMENT_EDITOR_DELETE_ELEMENT);
            EXPECT_EQ(2u, dialog.m_element.m_instances.GetCount());
            testutil::Click(&dialog, wxID_OK);
        },
        &answers);
    EXPECT_EQ(wxID_OK, result);
    ASSERT_EQ(2u, dialog.m_element.m_instances.GetCount());
    EXPECT_EQ(wxT("X"), dialog.m_element.m_instances[0].GetAttributeValue(wxT("Value")).MakeString());
    EXPECT_EQ(wxT("Third"), dialog.m_element.m_instances[1].GetAttributeValue(wxT("Value")).MakeString());
}

// A new attribute must have a name not yet used and must be an XML name, or
// the package the book is built from would not be well-formed.
TEST(ElementEditor, NewAttributeNamesMustBeUnusedXmlNames)
{
    struct Row {
        wxString name;
        bool added;
        const char* refusal;  // the start of the message, or null for none
    };
    const Row rows[] = {
        {wxT("opf:role"), false, "Sorry, this attribute name has already been used."},
        {wxT("Value"), false, "Sorry, this attribute name has already been used."},
        {wxT("value"), true, nullptr},
        {wxT("opf:file-as"), true, nullptr},
        {wxT("xml:lang"), true, nullptr},
        {wxT("_n.1-2"), true, nullptr},
        {wxT("\u00e9t\u00e9"), true, nullptr},
        {wxT(""), false, nullptr},
        {wxT("file as"), false, "Sorry, \"file as\" cannot be an attribute name."},
        {wxT("1st"), false, "Sorry, \"1st\" cannot be an attribute name."},
        {wxT("-x"), false, "Sorry, \"-x\" cannot be an attribute name."},
        {wxT(".x"), false, "Sorry, \".x\" cannot be an attribute name."},
        {wxT("a:b:c"), false, "Sorry, \"a:b:c\" cannot be an attribute name."},
        {wxT(":x"), false, "Sorry, \":x\" cannot be an attribute name."},
        {wxT("x:"), false, "Sorry, \"x:\" cannot be an attribute name."},
        {wxT("a\"b"), false, "Sorry, \"a\"b\" cannot be an attribute name."},
        {wxT("<x>"), false, "Sorry, \"<x>\" cannot be an attribute name."},
        {wxT("a=b"), false, "Sorry, \"a=b\" cannot be an attribute name."},
    };
    ebElementEditorDialog dialog(Author({Instance(wxT("X"), wxT("aut"))}), nullptr);
    ModalAnswerer answers;
    testutil::RunModal(
        dialog,
        [&] {
            for (const Row& row : rows) {
                SCOPED_TRACE(Utf8(row.name));
                const size_t before = dialog.m_attributeData.m_properties.GetCount();
                const size_t messages = answers.Messages().size();
                AnswerText(answers, row.name);
                if (row.refusal)
                    answers.AnswerMessage(wxID_OK);
                testutil::Click(&dialog, ID_ELEMENT_EDITOR_ADD_ATTRIBUTE);
                EXPECT_EQ(before + (row.added ? 1 : 0), dialog.m_attributeData.m_properties.GetCount());
                if (row.refusal) {
                    ASSERT_EQ(messages + 1, answers.Messages().size());
                    EXPECT_EQ(0u, Utf8(answers.Messages().back()).rfind(row.refusal, 0))
                        << Utf8(answers.Messages().back());
                } else {
                    EXPECT_EQ(messages, answers.Messages().size());
                }
            }
            // "Value" cannot be deleted; another attribute can.
            wxPropertyGrid* grid = dialog.m_attributeCtrl->GetGrid();
            grid->SelectProperty(grid->GetPropertyByName(wxT("Value")));
            EXPECT_FALSE(Enabled(dialog, ID_ELEMENT_EDITOR_DELETE_ATTRIBUTE));
            grid->SelectProperty(grid->GetPropertyByName(wxT("value")));
            EXPECT_TRUE(Enabled(dialog, ID_ELEMENT_EDITOR_DELETE_ATTRIBUTE));
            answers.AnswerMessage(wxID_YES);
            testutil::Click(&dialog, ID_ELEMENT_EDITOR_DELETE_ATTRIBUTE);
            EXPECT_EQ(wxT("Delete attribute value?"), answers.Messages().back());
            testutil::Click(&dialog, wxID_OK);
        },
        &answers);
    EXPECT_EQ((std::vector<wxString>{wxT("Value"), wxT("opf:role"), wxT("opf:file-as"), wxT("xml:lang"),
                                     wxT("_n.1-2"), wxT("\u00e9t\u00e9")}),
              AttributeNames(dialog.m_element.m_instances[0]));
}

TEST(ElementEditor, PreviewShowsThePackageLinesOfEveryItem)
{
    RecordingProjectHost host;
    ebElementEditorDialog dialog(
        Author({Instance(wxT("X"), wxT("aut")), Instance(wxT(""), wxT("edt")), Instance(wxT("Y"), wxT(""))}),
        nullptr);
    ModalAnswerer answers;
    testutil::RunModal(
        dialog,
        [&] {
            // An item without a value writes no line, an empty attribute no attribute.
            EXPECT_EQ("<dc:creator opf:role=\"aut\">X</dc:creator>\n<dc:creator>Y</dc:creator>\n",
                      Utf8(dialog.m_previewCtrl->GetValue()));
            // An edit in the grid shows at once.
            TypeInto(dialog, wxT("Value"), wxT("X & Z"));
            ASSERT_TRUE(dialog.m_attributeCtrl->GetGrid()->CommitChangesFromEditor());
            testutil::Pump();
            EXPECT_EQ("<dc:creator opf:role=\"aut\">X &amp; Z</dc:creator>\n<dc:creator>Y</dc:creator>\n",
                      Utf8(dialog.m_previewCtrl->GetValue()));
            // Help shows the editor's topic over the editor.
            testutil::Click(&dialog, wxID_HELP);
            EXPECT_EQ(std::vector<int>{1006}, host.m_helpTopics);
            EXPECT_EQ(std::vector<bool>{true}, host.m_helpHadParent);
            testutil::Click(&dialog, wxID_CANCEL);
        },
        &answers);

    // The publisher's web site is not written into the package.
    ebBasicInfo info;
    info.m_url.SetDefaultValue(wxT("https://example.org/"));
    ebElementEditorDialog site(info.m_url, nullptr);
    testutil::RunModal(site, [&] {
        EXPECT_EQ("", Utf8(site.m_previewCtrl->GetValue()));
        testutil::Click(&site, wxID_CANCEL);
    });
}

// The Basics page opens the editor with the text typed so far; Cancel keeps
// the element, OK replaces it and the field shows its new first value.
TEST(ElementEditor, BasicsPageOpensItOnTheTypedValueAndTakesTheResultOnOk)
{
    OpenProject project([](ebDocument& doc, const wxString&) {
        doc.m_basicInfo.m_author.m_instances.Clear();
        doc.m_basicInfo.m_author.AddInstance(Instance(wxT("First"), wxT("aut")));
        doc.m_basicInfo.m_author.AddInstance(Instance(wxT("Second"), wxT("edt")));
    });
    ModalAnswerer answers;
    project.RunProperties(
        [&answers](ProjectPreferences& dialog) {
            auto* field = wxDynamicCast(dialog.FindWindow(ID_BASICS_AUTHOR), wxTextCtrl);
            ASSERT_TRUE(field);
            EXPECT_EQ(wxT("First"), field->GetValue());
            field->SetValue(wxT("Typed"));
            WhenEditorOpens(answers, [](ebElementEditorDialog& editor) {
                EXPECT_EQ(wxT("Editing Author"), editor.GetTitle());
                EXPECT_EQ((std::vector<wxString>{wxT("Author 1"), wxT("Author 2")}), Items(editor.m_elementList));
                EXPECT_EQ(0u, Utf8(editor.m_previewCtrl->GetValue()).find("<dc:creator opf:role=\"aut\">Typed<"));
                TypeInto(editor, wxT("Value"), wxT("Dropped"));
                testutil::Click(&editor, wxID_CANCEL);
            });
            testutil::Click(&dialog, ID_BASICS_AUTHOR_DETAILS);
            EXPECT_EQ(wxT("Typed"), field->GetValue());

            // An edit of another item is kept when the selection moves on; an
            // added item copies the selected one.
            WhenEditorOpens(answers, [](ebElementEditorDialog& editor) {
                testutil::Choose(editor.m_elementList, 1);
                TypeInto(editor, wxT("Value"), wxT("Second, edited"));
                testutil::Choose(editor.m_elementList, 0);
                testutil::Choose(editor.m_elementList, 1);
                testutil::Click(&editor, ID_ELEMENT_EDITOR_ADD_ELEMENT);
                testutil::Choose(editor.m_elementList, 0);
                testutil::Click(&editor, wxID_OK);
            });
            testutil::Click(&dialog, ID_BASICS_AUTHOR_DETAILS);
            EXPECT_EQ(wxT("Typed"), field->GetValue());
            // Editing the first value in the editor shows in the field at once.
            WhenEditorOpens(answers, [](ebElementEditorDialog& editor) {
                TypeInto(editor, wxT("Value"), wxT("From the editor"));
                testutil::Click(&editor, wxID_OK);
            });
            testutil::Click(&dialog, ID_BASICS_AUTHOR_DETAILS);
            EXPECT_EQ(wxT("From the editor"), field->GetValue());
            testutil::Click(&dialog, wxID_OK);
        },
        answers);
    const ebElement& author = project.Doc().m_basicInfo.m_author;
    ASSERT_EQ(3u, author.m_instances.GetCount());
    EXPECT_EQ(wxT("From the editor"), author.m_instances[0].GetAttributeValue(wxT("Value")).MakeString());
    EXPECT_EQ(wxT("Second, edited"), author.m_instances[1].GetAttributeValue(wxT("Value")).MakeString());
    EXPECT_EQ(wxT("edt"), author.m_instances[1].GetAttributeValue(wxT("opf:role")).MakeString());
    EXPECT_EQ(wxT("Second, edited"), author.m_instances[2].GetAttributeValue(wxT("Value")).MakeString());
}

TEST(ElementEditor, AnEditedAuthorReachesTheBuiltBook)
{
    OpenProject project([](ebDocument& doc, const wxString& folder) {
        ASSERT_TRUE(testutil::WriteBytes(folder + wxT("/one.html"),
                                         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                         "<html xmlns=\"http://www.w3.org/1999/xhtml\"><head><title>One</title>"
                                         "</head>\n<body><h1>One</h1><p>Text.</p></body></html>\n"));
        doc.m_fileLocations.m_workingFolder = wxT("work");
        doc.m_fileLocations.m_htmlFiles.Add(ebHtmlFile(wxT("one.html")));
        doc.m_basicInfo.SetTitle(wxT("Small Book"));
        doc.m_basicInfo.SetAuthor(wxT("Somebody"));
        doc.m_basicInfo.SetLanguage(wxT("en"));
        doc.m_basicInfo.SetId(wxT("urn:uuid:0b6c5d2e-1111-4a4a-8b8b-123456789abc"));
    });
    ModalAnswerer answers;
    project.RunProperties(
        [&answers](ProjectPreferences& dialog) {
            WhenEditorOpens(answers, [&answers](ebElementEditorDialog& editor) {
                AnswerText(answers, wxT("opf:role"));
                testutil::Click(&editor, ID_ELEMENT_EDITOR_ADD_ATTRIBUTE);
                TypeInto(editor, wxT("opf:role"), wxT("aut"));
                TypeInto(editor, wxT("Value"), wxT("X"));
                editor.m_attributeCtrl->SaveCurrentValue();
                EXPECT_EQ("<dc:creator opf:role=\"aut\">X</dc:creator>\n", Utf8(editor.m_previewCtrl->GetValue()));
                testutil::Click(&editor, wxID_OK);
            });
            testutil::Click(&dialog, ID_BASICS_AUTHOR_DETAILS);
            testutil::Click(&dialog, wxID_OK);
        },
        answers);
    wxString log;
    ASSERT_TRUE(project.Doc().Build(log)) << Utf8(log);
    const std::string opf = doctest::ReadZipEntry(project.Folder() + wxT("/book.epub"), wxT("OPS/content.opf"));
    EXPECT_NE(std::string::npos, opf.find("<dc:creator opf:role=\"aut\">X</dc:creator>")) << opf;
}

TEST(ElementEditor, ItsHelpPageNamesItsButtonsAndNoOthers)
{
    // The user guide's page on the editor: every button the editor has is
    // named in bold, nothing in bold that is neither a button nor an
    // attribute of the grid, and no way of reordering items, which the
    // editor does not offer.
    ebElementEditorDialog dialog(Author({Instance(wxT("Jane Austen"), wxT("aut"))}), nullptr);
    std::set<std::string> buttons;
    for (wxWindow* child : dialog.GetChildren()) {
        if (auto* button = wxDynamicCast(child, wxButton))
            buttons.insert(Utf8(wxStripMenuCodes(button->GetLabel())));
    }
    buttons.erase("Help");  // the button that opens the page
    ASSERT_EQ((std::set<std::string>{"Add", "Cancel", "Delete", "OK"}), buttons);

    const std::string page = testutil::ReadBytes(wxT(PIMBREL_SOURCE_DIR "/resources/help/elements.htm"));
    ASSERT_FALSE(page.empty());
    std::set<std::string> bold;
    const std::regex boldText("<b>([^<]*)</b>");
    for (auto it = std::sregex_iterator(page.begin(), page.end(), boldText); it != std::sregex_iterator(); ++it)
        bold.insert((*it)[1].str());
    for (const std::string& button : buttons)
        EXPECT_EQ(1u, bold.count(button)) << button << " is not named";
    for (const std::string& named : bold)
        EXPECT_TRUE(buttons.count(named) || named == "Value") << named << " is no control of the editor";
    const std::regex reorder("move[sd]? (them|it|items?) (up|down)|(up|down) and (up|down)", std::regex::icase);
    EXPECT_FALSE(std::regex_search(page, reorder));
}
