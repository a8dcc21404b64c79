// The element editor: items numbered, added and deleted; attribute names
// checked against XML and the package; what the book leaves out named; the
// package preview; the wait for a large grid; the Basics page that opens it;
// and an edited element on its way into a built book.
#include "documenttestutil.h"
#include "guiactions.h"
#include "guitestutil.h"
#include "layoutchecks.h"
#include "modalanswerer.h"
#include "propertiestestsupport.h"
#include "testutil.h"

#include "project/ebbasicinfopage.h"
#include "project/ebdocument.h"
#include "project/ebelementeditordialog.h"
#include "project/projectpreferences.h"
#include "project/wxpropertyeditorctrl.h"
#include "widgets/pnexcerptfield.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/eventfilter.h>
#include <wx/listbox.h>
#include <wx/odcombo.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/textdlg.h>

#include <memory>
#include <regex>
#include <set>
#include <string>

using proptest::OpenProject;

namespace {

using testutil::Utf8;

// Reads the whole list box back in order, so that one comparison checks the labels, their order
// and their number together. An empty list box gives an empty vector.
std::vector<wxString> Items(wxListBox* list)
{
    std::vector<wxString> items;
    for (unsigned i = 0; i < list->GetCount(); ++i)
        items.push_back(list->GetString(i));
    return items;
}

// The names come in the order the item stores its attributes, so a comparison with an expected
// list fails on a wrong order as well as on a missing or extra name.
std::vector<wxString> AttributeNames(const ebElementInstance& instance)
{
    std::vector<wxString> names;
    for (size_t i = 0; i < instance.m_attributes.GetCount(); ++i)
        names.push_back(instance.m_attributes.GetNth(int(i))->GetName());
    return names;
}

// (name, value) pairs of one instance.
typedef std::vector<std::pair<wxString, wxString>> Attributes;

// Builds an item with "Value" first and "opf:role" second, the role carrying the choices aut and
// edt. The role passed in need not be one of the choices: tests also pass an empty one and
// "writer".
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
    // The element is copied out of a fresh ebBasicInfo so that it has the display name and the
    // rest of what sets an author apart. Its items are cleared first, because a fresh author
    // already has one and the given items would otherwise start at index 1.
    ebBasicInfo info;
    ebElement author = info.m_author;
    author.m_instances.Clear();
    for (const ebElementInstance& instance : instances)
        author.AddInstance(instance);
    return author;
}

// wxWidgets normally works out the enabled state of controls in idle time. The update is forced
// here, children included, so that the answer reflects the selection as it is now and not as it
// was at the last idle moment. The id must be that of a control in the dialog.
bool Enabled(wxDialog& dialog, int id)
{
    dialog.UpdateWindowUI(wxUPDATE_UI_RECURSE);
    return dialog.FindWindow(id)->IsEnabled();
}

// Selects the attribute's row and types into its editor, as a user would;
// the value is committed by the grid or by OK.
void TypeInto(ebElementEditorDialog& dialog, const wxString& attribute, const wxString& text)
{
    // A failed ASSERT in this helper returns from the helper only. The calling test goes on, so
    // its later checks may fail as well, and the first failure reported is the one to read.
    wxPropertyGrid* grid = dialog.m_attributeCtrl->GetGrid();
    wxPGProperty* row = grid->GetPropertyByName(attribute);
    ASSERT_TRUE(row) << "no row " << Utf8(attribute);
    ASSERT_TRUE(grid->SelectProperty(row, true));
    testutil::Pump();
    wxWindow* editor = grid->GetEditorControl();
    // Which control edits a row depends on the row: a plain text control, or a combo box where
    // there are choices to pick from. wxDynamicCast gives null for another class and for a null
    // pointer, so a row without any editor ends in the FAIL too. SetValue on the text control
    // sends a text event, as typing does, where ChangeValue would not.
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
    // The text is captured by value because the lambda runs later, when the box opens and this
    // function has long returned. Should some other dialog come up instead, it is cancelled, so
    // that the test fails with a message and does not wait for ever.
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
    // The actions are copied into this lambda and again into the one below, since both run after
    // WhenEditorOpens has returned. What the actions themselves hold by reference must still exist
    // when the editor opens.
    answers.Then([actions](wxDialog* dialog) {
        auto* editor = wxDynamicCast(dialog, ebElementEditorDialog);
        if (!editor) {
            ADD_FAILURE() << "expected the element editor";
            return int(wxID_CANCEL);
        }
        // The editor's event loop is not running yet at this point. CallAfter puts the actions in
        // its event queue, so they start once the loop does, and the wxID_NONE returned below lets
        // the dialog run instead of ending it with an answer.
        editor->CallAfter([editor, actions] { actions(*editor); });
        return int(wxID_NONE);
    });
}

} // namespace

// Follows the items through adding, editing and deleting in one session. The dialog works on its
// own m_element, which is why the outcome can be read from it after the modal loop has ended.
TEST(ElementEditor, ItemsAreNumberedAddedAndDeleted)
{
    ebElementEditorDialog dialog(Author({Instance(wxT("X"), wxT("aut"))}), nullptr);
    ModalAnswerer answers;
    // The lambda runs inside the dialog's modal loop and has to end it with a click on OK or
    // Cancel. The answerer is passed along so that the questions the dialog asks meanwhile get
    // their queued answers.
    const int result = testutil::RunModal(
        dialog,
        [&] {
            EXPECT_EQ(wxT("Editing Author"), dialog.GetTitle());
            EXPECT_EQ((std::vector<wxString>{wxT("Author 1")}), Items(dialog.m_elementList));
            EXPECT_FALSE(Enabled(dialog, ID_ELEMENT_EDITOR_DELETE_ELEMENT)) << "the last item cannot go";

            // A new item copies the selected one, choices included.
            testutil::Click(&dialog, ID_ELEMENT_EDITOR_ADD_ELEMENT);
            EXPECT_EQ((std::vector<wxString>{wxT("Author 1"), wxT("Author 2")}), Items(dialog.m_elementList));
            // The list box's selection and the dialog's m_currentInstance are separate state and
            // must agree after every change of item; otherwise the grid would show one item while
            // the list marks another.
            EXPECT_EQ(1, dialog.m_elementList->GetSelection());
            EXPECT_EQ(1, dialog.m_currentInstance);
            const rkProperty* role = dialog.m_element.m_instances[1].m_attributes.FindProperty(wxT("opf:role"));
            ASSERT_TRUE(role);
            EXPECT_EQ(wxT("aut"), role->m_value.MakeString());
            // The two choices are the aut and edt that Instance() gave the first item. They show
            // that the copy took the whole property and not just its text.
            EXPECT_EQ(2u, role->m_choices.GetCount());

            // From here there are three items, all copies of X. The third becomes "Third" and the
            // second "Second", so that each can be told apart after the deletion: X, Second, Third
            // turns into X, Third.
            testutil::Click(&dialog, ID_ELEMENT_EDITOR_ADD_ELEMENT);
            TypeInto(dialog, wxT("Value"), wxT("Third"));
            // "Third" is still uncommitted text in the grid's editor when the selection moves. The
            // dialog has to store it in the third item before it shows the second; the last check
            // of this test finds it there.
            testutil::Choose(dialog.m_elementList, 1);
            TypeInto(dialog, wxT("Value"), wxT("Second"));

            // Deleting the second of three renumbers them and shows the first.
            answers.AnswerMessage(wxID_YES);
            // The answer is queued before the click because the question box opens, and has to be
            // answered, while the click is being handled.
            testutil::Click(&dialog, ID_ELEMENT_EDITOR_DELETE_ELEMENT);
            ASSERT_EQ(1u, answers.Messages().size());
            EXPECT_EQ(wxT("Delete Author 2?"), answers.Messages()[0]);
            EXPECT_EQ((std::vector<wxString>{wxT("Author 1"), wxT("Author 2")}), Items(dialog.m_elementList));
            EXPECT_EQ(0, dialog.m_elementList->GetSelection());
            // No keeps the item.
            answers.AnswerMessage(wxID_NO);
            testutil::Click(&dialog, ID_ELEMENT_EDITOR_DELETE_ELEMENT);
            // Still two items: the count is read from the element itself, so a refused deletion
            // that only left the list box alone would be noticed.
            EXPECT_EQ(2u, dialog.m_element.m_instances.GetCount());
            testutil::Click(&dialog, wxID_OK);
        },
        &answers);
    EXPECT_EQ(wxID_OK, result);
    ASSERT_EQ(2u, dialog.m_element.m_instances.GetCount());
    EXPECT_EQ(wxT("X"), dialog.m_element.m_instances[0].GetAttributeValue(wxT("Value")).MakeString());
    // "Third" has moved from index 2 to index 1. "Second" was uncommitted when its item was
    // deleted, and these two checks also show that it did not spill over into the item shown next
    // or into the one that took its place.
    EXPECT_EQ(wxT("Third"), dialog.m_element.m_instances[1].GetAttributeValue(wxT("Value")).MakeString());
}

// A new attribute must have a name not yet used and must be an XML name, or
// the package the book is built from would not be well-formed; and it must be
// one the package allows on the element, or the book would leave it out.
TEST(ElementEditor, NewAttributeNamesMustBeUnusedXmlNamesTheBookHolds)
{
    // One name typed at the prompt and what should come of it. An added name has no refusal; the
    // empty name is neither added nor refused with a message.
    struct Row {
        wxString name;
        bool added;
        const char* refusal;  // the start of the message, or null for none
    };
    // The rows run in order in one dialog, and an accepted name stays in the item for the rows
    // after it. Names in use are compared with their case: "Value" is taken, while "value" passes
    // that check and is refused because the package does not allow it. "_n.1-2" is likewise a
    // proper XML name and fails only on the package's rule, whereas "1st" or "a:b:c" is no usable
    // name at all.
    const Row rows[] = {
        {wxT("opf:role"), false, "Sorry, this attribute name has already been used."},
        {wxT("Value"), false, "Sorry, this attribute name has already been used."},
        {wxT("value"), false, "Sorry, the book could not hold \"value\": an EPUB 2 package does not allow it"},
        {wxT("opf:file-as"), true, nullptr},
        {wxT("xml:lang"), true, nullptr},
        {wxT("id"), true, nullptr},
        {wxT("_n.1-2"), false, "Sorry, the book could not hold \"_n.1-2\": an EPUB 2 package does not allow it"},
        {wxT("\u00e9t\u00e9"), false, "Sorry, the book could not hold \"\u00e9t\u00e9\""},
        {wxT("role"), false, "Sorry, the book could not hold \"role\" beside this item's \"opf:role\""},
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
                // Both counts are taken anew for each row, because the accepted rows add
                // attributes and the answerer keeps the messages of all rows before.
                const size_t before = dialog.m_attributeData.m_properties.GetCount();
                const size_t messages = answers.Messages().size();
                AnswerText(answers, row.name);
                // The answer to a message box is queued only where a refusal is expected. A spare
                // one would remain in the queue and be given to a dialog of a later row.
                if (row.refusal)
                    answers.AnswerMessage(wxID_OK);
                testutil::Click(&dialog, ID_ELEMENT_EDITOR_ADD_ATTRIBUTE);
                EXPECT_EQ(before + (row.added ? 1 : 0), dialog.m_attributeData.m_properties.GetCount());
                if (row.refusal) {
                    ASSERT_EQ(messages + 1, answers.Messages().size());
                    // rfind with position 0 can match at the very start only, so this is a test
                    // for a prefix: it gives 0 when the message begins with the expected words and
                    // npos otherwise. The rest of a message, such as the list of allowed names, is
                    // left to the next test.
                    EXPECT_EQ(0u, Utf8(answers.Messages().back()).rfind(row.refusal, 0))
                        << Utf8(answers.Messages().back());
                } else {
                    EXPECT_EQ(messages, answers.Messages().size());
                }
            }
            {
                // A name pasted past the most the prompt's field holds is
                // refused whole, not cut and then judged.
                SCOPED_TRACE("a name of 70,000 characters");
                // Neither the whole name nor a shortened one may end up in the item, so the number
                // of attributes must stay exactly what it is here.
                const size_t before = dialog.m_attributeData.m_properties.GetCount();
                const size_t messages = answers.Messages().size();
                testutil::AnswerPromptAsPasted(answers, wxString(wxT('n'), 70000));
                answers.AnswerMessage(wxID_OK);
                testutil::Click(&dialog, ID_ELEMENT_EDITOR_ADD_ATTRIBUTE);
                // The refusal may come up only after the click has returned, so events are run
                // until one more message has been recorded.
                testutil::PumpUntil([&] { return answers.Messages().size() > messages; });
                EXPECT_EQ(before, dialog.m_attributeData.m_properties.GetCount());
                ASSERT_EQ(messages + 1, answers.Messages().size());
                // Only the words that say nothing was taken over are looked for. The failure text
                // is cut to 200 characters to keep a long message from flooding the test's output.
                EXPECT_NE(std::string::npos, Utf8(answers.Messages().back()).find("None of them was put in"))
                    << Utf8(answers.Messages().back()).substr(0, 200);
            }
            // "Value" cannot be deleted; another attribute can.
            wxPropertyGrid* grid = dialog.m_attributeCtrl->GetGrid();
            // Deleting acts on the selected row, so the button's state has to follow the
            // selection: off for "Value", which holds the item's text, and on for an attribute
            // such as "xml:lang".
            grid->SelectProperty(grid->GetPropertyByName(wxT("Value")));
            EXPECT_FALSE(Enabled(dialog, ID_ELEMENT_EDITOR_DELETE_ATTRIBUTE));
            grid->SelectProperty(grid->GetPropertyByName(wxT("xml:lang")));
            EXPECT_TRUE(Enabled(dialog, ID_ELEMENT_EDITOR_DELETE_ATTRIBUTE));
            answers.AnswerMessage(wxID_YES);
            testutil::Click(&dialog, ID_ELEMENT_EDITOR_DELETE_ATTRIBUTE);
            EXPECT_EQ(wxT("Delete attribute xml:lang?"), answers.Messages().back());
            testutil::Click(&dialog, wxID_OK);
        },
        &answers);
    // The item began with two attributes, three rows of the table were accepted and one of those
    // was deleted: 2 + 3 - 1 = 4. The order is that of adding, with "xml:lang" gone from between
    // "opf:file-as" and "id".
    EXPECT_EQ((std::vector<wxString>{wxT("Value"), wxT("opf:role"), wxT("opf:file-as"), wxT("id")}),
              AttributeNames(dialog.m_element.m_instances[0]));
}

namespace {

// Makes an element of the kind the member pointer names, holding one item per list of pairs. The
// attributes are set in the order given, which matters to the tests: where two names stand for the
// same attribute, the one above can decide which is written. An empty list gives an element with
// no items at all, a case one of the rows below relies on.
ebElement ElementOf(ebElement ebBasicInfo::*member, const std::vector<Attributes>& instances)
{
    ebBasicInfo info;
    ebElement element = info.*member;
    element.m_instances.Clear();
    for (const Attributes& attributes : instances) {
        ebElementInstance instance;
        for (const auto& attribute : attributes)
            instance.SetAttributeValue(attribute.first, attribute.second);
        element.AddInstance(instance);
    }
    return element;
}

} // namespace

// What the book could not hold is refused when it is added, with the names
// the element allows.
TEST(ElementEditor, ANewAttributeTheBookCouldNotHoldIsRefusedWithTheAllowedNames)
{
    // The namespace of the package's own attributes. One row binds the prefix "o" to it, which
    // makes "o:file-as" another spelling of "opf:file-as" and therefore allowed.
    const wxString opf = wxT("http://www.idpf.org/2007/opf");
    // One attempt to add a name to an item that already holds the given attributes. The refusal is
    // compared whole here, so any change of the wording has to be made in this table too.
    struct Row {
        ebElement ebBasicInfo::*element;
        Attributes attributes;
        const wxChar* name;
        const char* refusal;   // empty: added
    };
    // An unprefixed role counts as the package's "opf:role" whatever its case: "Role" is accepted
    // while the item has no role, but "ROLE" is refused beside an "opf:role", even an empty one,
    // and "opf:role" is refused beside "role". Declaring a prefix is refused, yet a prefix the
    // item already declares is honoured, as "o:file-as" shows.
    const Row rows[] = {
        {&ebBasicInfo::m_title, {{wxT("Value"), wxT("Emma")}}, wxT("opf:role"),
         "Sorry, the book could not hold \"opf:role\": an EPUB 2 package does not allow it on the Title.\n"
         "The Title allows id and xml:lang."},
        {&ebBasicInfo::m_date, {{wxT("Value"), wxT("2001")}}, wxT("xml:lang"),
         "Sorry, the book could not hold \"xml:lang\": an EPUB 2 package does not allow it on the Date.\n"
         "The Date allows id, opf:event and xsi:type."},
        {&ebBasicInfo::m_author, {{wxT("Value"), wxT("A")}}, wxT("xmlns:o"),
         "Sorry, the book could not hold \"xmlns:o\": an EPUB 2 package does not allow it on the Author.\n"
         "The Author allows id, opf:role, opf:file-as and xml:lang."},
        {&ebBasicInfo::m_author, {{wxT("Value"), wxT("A")}}, wxT("opf:role"), ""},
        {&ebBasicInfo::m_author, {{wxT("Value"), wxT("A")}}, wxT("Role"), ""},
        {&ebBasicInfo::m_author, {{wxT("Value"), wxT("A")}, {wxT("xmlns:o"), opf}}, wxT("o:file-as"), ""},
        {&ebBasicInfo::m_author, {{wxT("Value"), wxT("A")}, {wxT("opf:role"), wxT("")}}, wxT("ROLE"),
         "Sorry, the book could not hold \"ROLE\" beside this item's \"opf:role\": both go into the book as "
         "\"opf:role\"."},
        {&ebBasicInfo::m_author, {{wxT("Value"), wxT("A")}, {wxT("role"), wxT("aut")}}, wxT("opf:role"),
         "Sorry, the book could not hold \"opf:role\" beside this item's \"role\": both go into the book as "
         "\"opf:role\"."},
        {&ebBasicInfo::m_identifier, {{wxT("Value"), wxT("x")}}, wxT("opf:scheme"), ""},
        {&ebBasicInfo::m_url, {{wxT("Value"), wxT("https://example.org/")}}, wxT("id"),
         "Sorry, the book could not hold an attribute of the URL: the URL is no element of the book's package, so "
         "none of its attributes is written.\nThe project keeps the URL for the cover design's keyword %URL%."},
        // The package allows these attributes on the elements, but the book
        // does not hold the elements themselves.
        {&ebBasicInfo::m_coverage, {{wxT("Value"), wxT("Europe")}}, wxT("xml:lang"),
         "Sorry, the book could not hold an attribute of the Coverage: the Coverage is no element of the book's "
         "package, so none of its attributes is written.\nThe project keeps the Coverage for the cover design's "
         "keyword %COVERAGE%."},
        {&ebBasicInfo::m_type, {{wxT("Value"), wxT("Text")}}, wxT("xsi:type"),
         "Sorry, the book could not hold an attribute of the Type: the Type is no element of the book's package, "
         "so none of its attributes is written.\nThe project keeps the Type for the cover design's keyword "
         "%TYPE%."},
        {&ebBasicInfo::m_format, {{wxT("Value"), wxT("")}}, wxT("id"),
         "Sorry, the book could not hold an attribute of the Format: the Format is no element of the book's "
         "package, so none of its attributes is written.\nThe project keeps the Format for the cover design's "
         "keyword %FORMAT%."},
        {&ebBasicInfo::m_source, {{wxT("Value"), wxT("urn:isbn:0140439870")}}, wxT("id"),
         "Sorry, the book could not hold an attribute of the Source: the Source is no element of the book's "
         "package, so none of its attributes is written.\nThe project keeps the Source for the cover design's "
         "keyword %SOURCE%."},
        {&ebBasicInfo::m_rights, {{wxT("Value"), wxT("Public domain")}}, wxT("xml:lang"), ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(Utf8(row.name));
        const ebElement element = ElementOf(row.element, {row.attributes});
        // The rule is a static function of the dialog class that takes the element, the index of
        // the item and the new name, so the whole table runs without opening a window. An empty
        // result means that the name may be added.
        EXPECT_EQ(row.refusal, Utf8(ebElementEditorDialog::RefusalOfNewAttribute(element, 0, row.name)));
    }
}

// The words under the grid name each attribute of the item that the book
// leaves out, and why; the selected one first, a few, then a count.
TEST(ElementEditor, TheAttributesTheBookLeavesOutAreNamedWithTheirReason)
{
    const wxString opf = wxT("http://www.idpf.org/2007/opf");
    // One x and seventy n make 71 characters, more than the 60 the note quotes. The row that uses
    // it expects the first 60 followed by an ellipsis.
    const wxString longName = wxT("x") + wxString(wxT('n'), 70);
    struct Row {
        const char* what;
        ebElement ebBasicInfo::*element;
        std::vector<Attributes> instances;
        // The item the words are about. The items above it count as well: of two items with the id
        // "BookId", the first keeps it and the second, index 1, is told that its id is not
        // written.
        size_t index;
        // The name of the row selected in the grid, empty for none. Its reason comes first, so it
        // is named even where it would otherwise only be counted, as "d" is in the row with five
        // attributes.
        const wxChar* selected;
        std::string words;
    };
    // A single reason stands as a plain sentence; two or more become a bulleted list. At most
    // three are named and the rest counted: five left out with "d" selected give d, a and b and
    // then "2 more attributes", four without a selection give a, b and c and then "1 more
    // attribute". An allowed attribute that is merely empty is not mentioned, whereas one the
    // package does not allow is named even when empty.
    const Row rows[] = {
        {"none left out", &ebBasicInfo::m_author,
         {{{wxT("Value"), wxT("A")}, {wxT("opf:role"), wxT("aut")}, {wxT("opf:file-as"), wxT("")}}}, 0, wxT(""), ""},
        {"not allowed on the element", &ebBasicInfo::m_title,
         {{{wxT("Value"), wxT("Emma")}, {wxT("opf:role"), wxT("aut")}}}, 0, wxT(""),
         "\"opf:role\" is not written to the book: an EPUB 2 package does not allow it on the Title, which allows "
         "id and xml:lang."},
        {"not allowed, even empty", &ebBasicInfo::m_title, {{{wxT("Value"), wxT("")}, {wxT("opf:role"), wxT("")}}}, 0,
         wxT(""),
         "\"opf:role\" is not written to the book: an EPUB 2 package does not allow it on the Title, which allows "
         "id and xml:lang."},
        {"a role that is no relator code", &ebBasicInfo::m_author,
         {{{wxT("Value"), wxT("A")}, {wxT("opf:role"), wxT("writer")}}}, 0, wxT(""),
         "\"opf:role\" is not written to the book: \"writer\" is no role an EPUB 2 package allows (a MARC relator "
         "code such as aut, edt or ill, or \"oth.\" followed by a role of your own)."},
        {"an id that is no name", &ebBasicInfo::m_author, {{{wxT("Value"), wxT("A")}, {wxT("id"), wxT("1st")}}}, 0,
         wxT(""),
         "\"id\" is not written to the book: \"1st\" cannot be an id (a letter or \"_\" first, then letters, "
         "digits, \"-\", \"_\" and \".\")."},
        {"an id an item above has", &ebBasicInfo::m_identifier,
         {{{wxT("Value"), wxT("a")}, {wxT("id"), wxT("BookId")}}, {{wxT("Value"), wxT("b")}, {wxT("id"), wxT("BookId")}}},
         1, wxT(""), "\"id\" is not written to the book: an item above this one has the id \"BookId\" already."},
        {"Open eBook's name beside the package's", &ebBasicInfo::m_author,
         {{{wxT("Value"), wxT("A")}, {wxT("role"), wxT("ill")}, {wxT("opf:role"), wxT("aut")}}}, 0, wxT(""),
         "\"role\" is not written to the book: this item's \"opf:role\" is written instead."},
        {"two names for one", &ebBasicInfo::m_author,
         {{{wxT("Value"), wxT("A")}, {wxT("role"), wxT("aut")}, {wxT("Role"), wxT("ill")}}}, 0, wxT(""),
         "\"Role\" is not written to the book: an attribute above it is written as \"opf:role\" already."},
        {"a namespace declaration", &ebBasicInfo::m_author,
         {{{wxT("Value"), wxT("A")}, {wxT("xmlns:o"), opf}, {wxT("o:role"), wxT("aut")}}}, 0, wxT(""),
         "\"xmlns:o\" is not written to the book: it declares a namespace prefix, and the book's package declares "
         "its own."},
        {"an element the package leaves out, with nothing but its text", &ebBasicInfo::m_coverage,
         {{{wxT("Value"), wxT("Europe")}}}, 0, wxT(""),
         "The Coverage is not written to the book: it is kept in the project, where the cover design's keyword "
         "%COVERAGE% gives its text."},
        {"an element the package leaves out, with attributes it would allow", &ebBasicInfo::m_source,
         {{{wxT("Value"), wxT("urn:isbn:0140439870")}, {wxT("xml:lang"), wxT("en")}, {wxT("id"), wxT("src")}}}, 0,
         wxT("id"),
         "The Source is not written to the book: it is kept in the project, where the cover design's keyword "
         "%SOURCE% gives its text.\nNone of its attributes is written to the book either."},
        {"an element the package leaves out, its second item", &ebBasicInfo::m_type,
         {{{wxT("Value"), wxT("Text")}}, {{wxT("Value"), wxT("")}, {wxT("xsi:type"), wxT("dcterms:DCMIType")}}}, 1,
         wxT(""),
         "The Type is not written to the book: it is kept in the project, where the cover design's keyword %TYPE% "
         "gives its text.\nNone of its attributes is written to the book either."},
        {"an element the package leaves out, past its items", &ebBasicInfo::m_format, {}, 0, wxT(""),
         "The Format is not written to the book: it is kept in the project, where the cover design's keyword "
         "%FORMAT% gives its text."},
        {"an element the package does not hold", &ebBasicInfo::m_url,
         {{{wxT("Value"), wxT("https://example.org/")}, {wxT("id"), wxT("site")}}}, 0, wxT(""),
         "\"id\" is not written to the book: the URL is no element of the book's package."},
        {"a long name quoted in part", &ebBasicInfo::m_title, {{{wxT("Value"), wxT("E")}, {longName, wxT("1")}}}, 0,
         wxT(""),
         "\"" + Utf8(longName.Left(60)) + "\u2026\" is not written to the book: an EPUB 2 package does not allow "
         "it on the Title, which allows id and xml:lang."},
        {"a few named, the selected first, the rest counted", &ebBasicInfo::m_title,
         {{{wxT("Value"), wxT("E")}, {wxT("a"), wxT("1")}, {wxT("b"), wxT("2")}, {wxT("c"), wxT("3")},
           {wxT("d"), wxT("4")}, {wxT("e"), wxT("5")}}}, 0, wxT("d"),
         "\u2022 \"d\" is not written to the book: an EPUB 2 package does not allow it on the Title, which allows "
         "id and xml:lang.\n"
         "\u2022 \"a\" is not written to the book: an EPUB 2 package does not allow it on the Title, which allows "
         "id and xml:lang.\n"
         "\u2022 \"b\" is not written to the book: an EPUB 2 package does not allow it on the Title, which allows "
         "id and xml:lang.\n"
         "2 more attributes are not written to the book either."},
        {"one more", &ebBasicInfo::m_title,
         {{{wxT("Value"), wxT("E")}, {wxT("a"), wxT("1")}, {wxT("b"), wxT("2")}, {wxT("c"), wxT("3")},
           {wxT("d"), wxT("4")}}}, 0, wxT(""),
         "\u2022 \"a\" is not written to the book: an EPUB 2 package does not allow it on the Title, which allows "
         "id and xml:lang.\n"
         "\u2022 \"b\" is not written to the book: an EPUB 2 package does not allow it on the Title, which allows "
         "id and xml:lang.\n"
         "\u2022 \"c\" is not written to the book: an EPUB 2 package does not allow it on the Title, which allows "
         "id and xml:lang.\n"
         "1 more attribute is not written to the book either."},
        {"two, of different kinds", &ebBasicInfo::m_author,
         {{{wxT("Value"), wxT("A")}, {wxT("opf:event"), wxT("birth")}, {wxT("id"), wxT("1st")}}}, 0, wxT("id"),
         "\u2022 \"id\" is not written to the book: \"1st\" cannot be an id (a letter or \"_\" first, then "
         "letters, digits, \"-\", \"_\" and \".\").\n"
         "\u2022 \"opf:event\" is not written to the book: an EPUB 2 package does not allow it on the Author, "
         "which allows id, opf:role, opf:file-as and xml:lang."},
    };
    // For the coverage, type, format and source one statement about the element stands in place of
    // reasons for each attribute, and it appears even when there are no attributes or no items.
    // The URL differs: its attributes are named one by one.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const ebElement element = ElementOf(row.element, row.instances);
        EXPECT_EQ(row.words, Utf8(ebElementEditorDialog::LeftOutWords(element, row.index, row.selected)));
    }
}

// Checks the preview against the exact package lines, first for the items as given, then after an
// edit. Comparing the whole text also catches a stray line or a missing line end.
TEST(ElementEditor, PreviewShowsThePackageLinesOfEveryItem)
{
    // The host is not handed to the dialog, yet the help request has to reach it, as the checks
    // after the Help click show. Declared before the dialog, it is destroyed after it and so is
    // there for as long as the dialog runs.
    RecordingProjectHost host;
    ebElementEditorDialog dialog(
        Author({Instance(wxT("X"), wxT("aut")), Instance(wxT(""), wxT("edt")), Instance(wxT("Y"), wxT(""))}),
        nullptr);
    ModalAnswerer answers;
    // Of the three items only X and Y give a line. The second has a role but no text and is
    // skipped; the third has text but an empty role and is written without that attribute.
    testutil::RunModal(
        dialog,
        [&] {
            // An item without a value writes no line, an empty attribute no attribute.
            EXPECT_EQ("<dc:creator opf:role=\"aut\">X</dc:creator>\n<dc:creator>Y</dc:creator>\n",
                      Utf8(dialog.m_previewCtrl->GetValue()));
            // An edit in the grid shows at once.
            TypeInto(dialog, wxT("Value"), wxT("X & Z"));
            // Commits the text while the row stays selected, which a user would do with Enter. It
            // returns false if the grid refuses the value, and in that case the preview would have
            // nothing new to show.
            ASSERT_TRUE(dialog.m_attributeCtrl->GetGrid()->CommitChangesFromEditor());
            testutil::Pump();
            // The ampersand typed as "&" must appear as "&amp;", because the preview shows the XML
            // of the package and not the bare text.
            EXPECT_EQ("<dc:creator opf:role=\"aut\">X &amp; Z</dc:creator>\n<dc:creator>Y</dc:creator>\n",
                      Utf8(dialog.m_previewCtrl->GetValue()));
            // Help shows the editor's topic over the editor.
            testutil::Click(&dialog, wxID_HELP);
            // Comparing whole vectors also proves that the one click asked for help exactly once.
            EXPECT_EQ(std::vector<int>{1006}, host.m_helpTopics);
            EXPECT_EQ(std::vector<bool>{true}, host.m_helpHadParent);
            testutil::Click(&dialog, wxID_CANCEL);
        },
        &answers);

    // The publisher's web site is not written into the package.
    ebBasicInfo info;
    // The URL is given a text on purpose. An item without text writes no line on any element, so
    // an empty preview would otherwise prove nothing about the URL.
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
    // Two items with different texts and roles, so that the test can tell the first, whose text
    // the page's field shows, from one that can be reached only through the editor.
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
            // This text is only in the page's field so far and not yet in the project. The editor
            // has to start from it all the same, which the preview's first line shows.
            field->SetValue(wxT("Typed"));
            WhenEditorOpens(answers, [](ebElementEditorDialog& editor) {
                EXPECT_EQ(wxT("Editing Author"), editor.GetTitle());
                EXPECT_EQ((std::vector<wxString>{wxT("Author 1"), wxT("Author 2")}), Items(editor.m_elementList));
                // Finding the text at position 0 means that the preview begins with it, and the
                // closing "<" makes sure that the value is exactly "Typed".
                EXPECT_EQ(0u, Utf8(editor.m_previewCtrl->GetValue()).find("<dc:creator opf:role=\"aut\">Typed<"));
                // Left uncommitted in the grid when Cancel is clicked: neither the text typed here
                // nor anything else from this session may reach the page.
                TypeInto(editor, wxT("Value"), wxT("Dropped"));
                testutil::Click(&editor, wxID_CANCEL);
            });
            // The click opens the editor and returns only when it has closed. The actions
            // therefore have to be queued beforehand, and the field can be checked on the very
            // next line.
            testutil::Click(&dialog, ID_BASICS_AUTHOR_DETAILS);
            EXPECT_EQ(wxT("Typed"), field->GetValue());

            // An edit of another item is kept when the selection moves on; an
            // added item copies the selected one.
            WhenEditorOpens(answers, [](ebElementEditorDialog& editor) {
                // Moving from the second item to the first and back makes the edit survive being
                // put away and loaded again. The item added afterwards copies the second as
                // edited, so both end up with the text "Second, edited".
                testutil::Choose(editor.m_elementList, 1);
                TypeInto(editor, wxT("Value"), wxT("Second, edited"));
                testutil::Choose(editor.m_elementList, 0);
                testutil::Choose(editor.m_elementList, 1);
                testutil::Click(&editor, ID_ELEMENT_EDITOR_ADD_ELEMENT);
                testutil::Choose(editor.m_elementList, 0);
                testutil::Click(&editor, wxID_OK);
            });
            testutil::Click(&dialog, ID_BASICS_AUTHOR_DETAILS);
            // The editor was closed with OK, but its first item was left as it was, so the field
            // keeps its text although the other items have changed.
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
    // The project's own document is looked at only after OK on Project Properties. By then it
    // should hold the outcome of the last two editor sessions and nothing of the cancelled one.
    const ebElement& author = project.Doc().m_basicInfo.m_author;
    // The two items the project began with and the one added in the second session.
    ASSERT_EQ(3u, author.m_instances.GetCount());
    EXPECT_EQ(wxT("From the editor"), author.m_instances[0].GetAttributeValue(wxT("Value")).MakeString());
    EXPECT_EQ(wxT("Second, edited"), author.m_instances[1].GetAttributeValue(wxT("Value")).MakeString());
    // The role was not touched, so it shows that editing one attribute leaves the others of the
    // item alone.
    EXPECT_EQ(wxT("edt"), author.m_instances[1].GetAttributeValue(wxT("opf:role")).MakeString());
    EXPECT_EQ(wxT("Second, edited"), author.m_instances[2].GetAttributeValue(wxT("Value")).MakeString());
}

// From the main window's Project Properties: an attribute a project holds
// (an older project's, an import's, a hand-made file's) that the book leaves
// out is named under the grid, and kept in the project; one the book could not
// hold is refused at Add.  The preview shows what the book holds.
TEST(ElementEditor, SaysWhatTheBookLeavesOutAndRefusesWhatItCouldNotHold)
{
    // The attributes are put straight into the document, past the editor's Add, which would refuse
    // them. That is how a project can come to hold what the book leaves out.
    OpenProject project([](ebDocument& doc, const wxString&) {
        doc.m_basicInfo.SetTitle(wxT("Emma"));
        doc.m_basicInfo.m_title.SetAttributeValue(wxT("opf:file-as"), wxT("Emma"));
        doc.m_basicInfo.m_title.SetAttributeValue(wxT("xml:space"), wxT("preserve"));
        doc.m_basicInfo.m_author.m_instances.Clear();
        doc.m_basicInfo.m_author.AddInstance(Instance(wxT("Jane Austen"), wxT("writer")));
    });
    // The note's words, unwrapped.
    const auto noteOf = [](ebElementEditorDialog& editor) {
        // A hidden note counts as no words. The line breaks that come from wrapping depend on the
        // width of the dialog, so every break is turned into a space; the breaks between bullets
        // go too, which is why the expected texts below are joined with spaces.
        wxString words = editor.m_leftOutNote->IsShown() ? editor.m_leftOutNote->GetWords()->GetLabelText() : "";
        words.Replace(wxT("\n"), wxT(" "));
        return Utf8(words);
    };
    // Run after each change of the note, because a longer or reordered text may wrap differently
    // and push the controls below it out of place.
    const auto expectSeenWhole = [](ebElementEditorDialog& editor) {
        testutil::PumpUntilDrawn(&editor);
        testutil::Pump();
        // Comparing with an empty vector, and not just asking whether the result is empty, makes a
        // failure print what was found out of reach.
        EXPECT_EQ(std::vector<std::string>(),
                  testutil::OutOfReach({editor.m_attributeCtrl, editor.m_leftOutNote, editor.m_previewCtrl,
                                        editor.FindWindow(wxID_OK), editor.FindWindow(wxID_CANCEL)}));
        // The note adds to the grid's place instead of taking its rows.
        const wxPropertyGrid* grid = editor.m_attributeCtrl->GetGrid();
        // The grid has to keep the height of at least four rows while the note is shown.
        EXPECT_GE(grid->GetSize().y, 4 * grid->GetRowHeight());
    };
    ModalAnswerer answers;
    project.RunProperties(
        [&](ProjectPreferences& dialog) {
            WhenEditorOpens(answers, [&](ebElementEditorDialog& editor) {
                const std::string fileAs = "\u2022 \"opf:file-as\" is not written to the book: an EPUB 2 package "
                                           "does not allow it on the Title, which allows id and xml:lang.";
                const std::string space = "\u2022 \"xml:space\" is not written to the book: an EPUB 2 package does "
                                          "not allow it on the Title, which allows id and xml:lang.";
                // Both reasons are in the order in which the attributes were set, as no row that
                // is left out is selected yet.
                EXPECT_EQ(fileAs + " " + space, noteOf(editor));
                EXPECT_EQ("<dc:title>Emma</dc:title>\n", Utf8(editor.m_previewCtrl->GetValue()));
                expectSeenWhole(editor);
                // A click on a row puts its reason first.
                wxPropertyGrid* grid = editor.m_attributeCtrl->GetGrid();
                ASSERT_TRUE(grid->SelectProperty(grid->GetPropertyByName(wxT("xml:space"))));
                // SelectProperty called from code does not send the selection event that a user's
                // click does. The test builds the event and has it processed at once, so that the
                // dialog reacts before the next check.
                wxPropertyGridEvent selected(wxEVT_PG_SELECTED, grid->GetId());
                selected.SetPropertyGrid(grid);
                selected.SetProperty(grid->GetSelection());
                grid->GetEventHandler()->ProcessEvent(selected);
                // The same two reasons in the opposite order: the selected attribute moves to the
                // front and nothing is dropped.
                EXPECT_EQ(space + " " + fileAs, noteOf(editor));
                expectSeenWhole(editor);

                // The answers are used in the order they are queued: first the name for the
                // prompt, then OK for the box that refuses it.
                AnswerText(answers, wxT("opf:role"));
                answers.AnswerMessage(wxID_OK);
                testutil::Click(&editor, ID_ELEMENT_EDITOR_ADD_ATTRIBUTE);
                EXPECT_EQ("Sorry, the book could not hold \"opf:role\": an EPUB 2 package does not allow it on the "
                          "Title.\nThe Title allows id and xml:lang.",
                          Utf8(answers.Messages().back()));
                // The message alone would not prove the refusal; the name must also be absent from
                // the properties behind the grid.
                EXPECT_FALSE(editor.m_attributeData.m_properties.FindProperty(wxT("opf:role")));

                AnswerText(answers, wxT("xml:lang"));
                testutil::Click(&editor, ID_ELEMENT_EDITOR_ADD_ATTRIBUTE);
                TypeInto(editor, wxT("xml:lang"), wxT("en"));
                // Stores the text still in the grid's editor before the preview is compared. The
                // new language appears in the line, while the two attributes named in the note
                // remain out of it.
                editor.m_attributeCtrl->SaveCurrentValue();
                EXPECT_EQ("<dc:title xml:lang=\"en\">Emma</dc:title>\n", Utf8(editor.m_previewCtrl->GetValue()));
                testutil::Click(&editor, wxID_OK);
            });
            testutil::Click(&dialog, ID_BASICS_TITLE_DETAILS);

            // Opens the author's editor within the same run of Project Properties, so what the
            // title's editor changed has to survive until the final OK.
            WhenEditorOpens(answers, [&](ebElementEditorDialog& editor) {
                EXPECT_EQ("\"opf:role\" is not written to the book: \"writer\" is no role an EPUB 2 package allows "
                          "(a MARC relator code such as aut, edt or ill, or \"oth.\" followed by a role of your "
                          "own).",
                          noteOf(editor));
                EXPECT_EQ("<dc:creator>Jane Austen</dc:creator>\n", Utf8(editor.m_previewCtrl->GetValue()));
                expectSeenWhole(editor);
                // A role the package allows is written, and the note goes.
                TypeInto(editor, wxT("opf:role"), wxT("aut"));
                // Once the role is "aut" instead of "writer" there is nothing left to report, so
                // the note has to empty and the attribute has to turn up in the preview.
                editor.m_attributeCtrl->SaveCurrentValue();
                testutil::Pump();
                EXPECT_EQ("", noteOf(editor));
                EXPECT_EQ("<dc:creator opf:role=\"aut\">Jane Austen</dc:creator>\n",
                          Utf8(editor.m_previewCtrl->GetValue()));
                // The Open eBook name beside it would be left out: refused.
                AnswerText(answers, wxT("role"));
                answers.AnswerMessage(wxID_OK);
                testutil::Click(&editor, ID_ELEMENT_EDITOR_ADD_ATTRIBUTE);
                // "role" would be allowed on an author by itself. It is refused here because the
                // item already has an "opf:role" and the book can hold just one of them.
                EXPECT_EQ("Sorry, the book could not hold \"role\" beside this item's \"opf:role\": both go into "
                          "the book as \"opf:role\".",
                          Utf8(answers.Messages().back()));
                testutil::Click(&editor, wxID_OK);
            });
            testutil::Click(&dialog, ID_BASICS_AUTHOR_DETAILS);
            testutil::Click(&dialog, wxID_OK);
        },
        answers);
    // The project keeps what it had; the book holds what the previews showed.
    const ebBasicInfo& info = project.Doc().m_basicInfo;
    // Saying that an attribute is left out must not remove it: the title still has the
    // "opf:file-as" that the note complained of, beside the language that was added.
    EXPECT_EQ(wxT("Emma"), info.m_title.m_instances[0].GetAttributeValue(wxT("opf:file-as")).MakeString());
    EXPECT_EQ(wxT("en"), info.m_title.m_instances[0].GetAttributeValue(wxT("xml:lang")).MakeString());
    EXPECT_EQ(wxT("aut"), info.m_author.m_instances[0].GetAttributeValue(wxT("opf:role")).MakeString());
    // A name refused at Add must leave no trace in the project, not even an attribute with an
    // empty value.
    EXPECT_EQ(nullptr, info.m_author.m_instances[0].FindAttribute(wxT("role")));
}

// From the main window's Project Properties: the coverage, type, format and
// source are kept in the project for the cover design's keywords, and the
// book does not hold them.  Their editor previews no line, says so under the
// grid, and refuses every new attribute; the project keeps what they hold.
// The rights, which the book holds, are the control.
TEST(ElementEditor, SaysTheBookDoesNotHoldAnElementTheProjectKeeps)
{
    // One element of the Basics page, the button that opens its editor and what the editor should
    // say. An empty refusal marks the control, the element whose attributes the book does take.
    struct Row {
        int button;
        ebElement ebBasicInfo::*element;
        Attributes attributes;  // besides the text, as an import brings them
        std::string preview;
        std::string note;       // the words under the grid, unwrapped
        std::string refusal;    // empty: Add asks for a name and adds "id"
    };
    // Puts together the expected note. The sentence about attributes belongs there only if the
    // item has some besides its text. It follows after a space because noteOf turns the note's
    // line breaks into spaces.
    const auto keptWords = [](const std::string& element, const std::string& keyword, bool attributes) {
        return "The " + element + " is not written to the book: it is kept in the project, where the cover design's "
               "keyword " + keyword + " gives its text."
               + (attributes ? " None of its attributes is written to the book either." : "");
    };
    // The message box's words are compared as they are, so the line break between the two
    // sentences is a real one here, unlike in keptWords.
    const auto refusalOf = [](const std::string& element, const std::string& keyword) {
        return "Sorry, the book could not hold an attribute of the " + element + ": the " + element
               + " is no element of the book's package, so none of its attributes is written.\nThe project keeps "
                 "the " + element + " for the cover design's keyword " + keyword + ".";
    };
    // The type has no attribute besides its text and so expects the shorter note. The coverage,
    // format and source bring one each, and the rights bring one that shows in the preview line.
    const Row rows[] = {
        {ID_BASICS_COVERAGE_DETAILS, &ebBasicInfo::m_coverage, {{wxT("xml:lang"), wxT("en")}}, "",
         keptWords("Coverage", "%COVERAGE%", true), refusalOf("Coverage", "%COVERAGE%")},
        {ID_BASICS_TYPE_DETAILS, &ebBasicInfo::m_type, {}, "", keptWords("Type", "%TYPE%", false),
         refusalOf("Type", "%TYPE%")},
        {ID_BASICS_FORMAT_DETAILS, &ebBasicInfo::m_format, {{wxT("xsi:type"), wxT("dcterms:IMT")}}, "",
         keptWords("Format", "%FORMAT%", true), refusalOf("Format", "%FORMAT%")},
        {ID_BASICS_SOURCE_DETAILS, &ebBasicInfo::m_source, {{wxT("id"), wxT("src")}}, "",
         keptWords("Source", "%SOURCE%", true), refusalOf("Source", "%SOURCE%")},
        {ID_BASICS_RIGHTS_DETAILS, &ebBasicInfo::m_rights, {{wxT("xml:lang"), wxT("en")}},
         "<dc:rights xml:lang=\"en\">Text of the Rights</dc:rights>\n", "", ""},
    };
    OpenProject project([&rows](ebDocument& doc, const wxString&) {
        for (const Row& row : rows) {
            ebElement& element = doc.m_basicInfo.*row.element;
            // The text is made from the element's display name, so each one differs and a value
            // that ended up in a neighbouring element would be noticed. For the rights it gives
            // "Text of the Rights", as the expected preview has it.
            element.SetDefaultValue(wxT("Text of the ") + element.m_displayName);
            for (const auto& attribute : row.attributes)
                element.SetAttributeValue(attribute.first, attribute.second);
        }
    });
    const auto noteOf = [](ebElementEditorDialog& editor) {
        wxString words = editor.m_leftOutNote->IsShown() ? editor.m_leftOutNote->GetWords()->GetLabelText() : "";
        words.Replace(wxT("\n"), wxT(" "));
        return Utf8(words);
    };
    ModalAnswerer answers;
    project.RunProperties(
        [&](ProjectPreferences& dialog) {
            for (const Row& row : rows) {
                // The row is captured by reference. That holds because the click on the row's
                // button further down returns only once this editor has closed, within the same
                // turn of the loop.
                WhenEditorOpens(answers, [&](ebElementEditorDialog& editor) {
                    SCOPED_TRACE(Utf8(editor.GetTitle()));
                    EXPECT_EQ(row.preview, Utf8(editor.m_previewCtrl->GetValue()));
                    EXPECT_EQ(row.note, noteOf(editor));
                    if (!row.note.empty()) {
                        testutil::PumpUntilDrawn(&editor);
                        testutil::Pump();
                        EXPECT_EQ(std::vector<std::string>(),
                                  testutil::OutOfReach({editor.m_attributeCtrl, editor.m_leftOutNote,
                                                        editor.m_previewCtrl, editor.FindWindow(wxID_OK)}));
                    }
                    const size_t rowsBefore = editor.m_attributeData.m_properties.GetCount();
                    // On an element the book leaves out the refusal comes without a prompt for a
                    // name, so only the OK for the message is queued. A text answer queued there
                    // would be left over and go to a later dialog.
                    if (row.refusal.empty()) {
                        AnswerText(answers, wxT("id"));
                    } else {
                        answers.AnswerMessage(wxID_OK);
                    }
                    const size_t messages = answers.Messages().size();
                    testutil::Click(&editor, ID_ELEMENT_EDITOR_ADD_ATTRIBUTE);
                    if (row.refusal.empty()) {
                        EXPECT_EQ(messages, answers.Messages().size());
                        EXPECT_EQ(rowsBefore + 1, editor.m_attributeData.m_properties.GetCount());
                    } else {
                        // This is an EXPECT and not an ASSERT because an ASSERT would leave the
                        // lambda before its click on OK, and the editor would stay open. The size
                        // is asked again below so that back() is not read when no message has
                        // come.
                        EXPECT_EQ(messages + 1, answers.Messages().size());
                        if (answers.Messages().size() > messages) {
                            EXPECT_EQ(row.refusal, Utf8(answers.Messages().back()));
                        }
                        EXPECT_EQ(rowsBefore, editor.m_attributeData.m_properties.GetCount());
                    }
                    // An edit of the text is kept as on any element, and the
                    // preview still holds nothing the book leaves out.
                    TypeInto(editor, wxT("Value"), wxT("Edited ") + editor.m_element.m_displayName);
                    editor.m_attributeCtrl->SaveCurrentValue();
                    testutil::Pump();
                    // Only emptiness is compared, because the edit has changed the text of the
                    // rights and with it their preview line. The other four must go on showing
                    // nothing.
                    EXPECT_EQ(row.preview.empty(), editor.m_previewCtrl->GetValue().empty());
                    testutil::Click(&editor, wxID_OK);
                });
                testutil::Click(&dialog, row.button);
            }
            testutil::Click(&dialog, wxID_OK);
        },
        answers);
    // The project keeps every element's text and attributes.
    const ebBasicInfo& info = project.Doc().m_basicInfo;
    for (const Row& row : rows) {
        const ebElement& element = info.*row.element;
        SCOPED_TRACE(Utf8(element.m_displayName));
        ASSERT_EQ(1u, element.m_instances.GetCount());
        // The text typed in the editor has come all the way back through both OK clicks, for the
        // elements the book leaves out as well as for the control.
        EXPECT_EQ(wxT("Edited ") + element.m_displayName, element.GetDefaultValue());
        for (const auto& attribute : row.attributes)
            EXPECT_EQ(attribute.second, element.m_instances[0].GetAttributeValue(attribute.first).MakeString());
        // The control's new attribute besides.
        EXPECT_EQ(1 + row.attributes.size() + (row.refusal.empty() ? 1 : 0),
                  element.m_instances[0].m_attributes.GetCount());
    }
}

// Filling the grid with a hundred thousand attributes takes a while: the
// wait is shown by the busy cursor and a line saying what is being done,
// which go once the grid is filled.  A small grid shows no wait.
TEST(ElementEditor, AWaitForManyAttributesIsShown)
{
    // Both sizes go through the same steps, each with a fresh author, so the number of attributes
    // is all that differs between the run with a wait and the one without.
    for (const size_t count : {size_t(100), size_t(100000)}) {
        SCOPED_TRACE(count);
        ebElement author = Author({Instance(wxT("X"), wxT("aut"))});
        for (size_t i = 0; i < count; ++i)
            author.m_instances[0].SetAttributeValue(wxString::Format(wxT("a%zu"), i), wxT("v"));
        // Declared outside the block below because the labels are needed after the dialog and the
        // watch are gone.
        std::set<std::string> labels;
        {
            // The watch has to exist before the dialog does, since the grid is filled while the
            // dialog is being constructed and the line is gone again by the time the constructor
            // returns.
            testutil::BusyLabelWatch watch;
            ebElementEditorDialog dialog(author, nullptr);
            testutil::Pump();
            // The busy state must have ended by itself once the dialog is up; a busy cursor left
            // on would make the program look stuck.
            EXPECT_FALSE(wxIsBusy());
            labels = watch.Labels();
        }
        // The count grouped: the attributes and the author's two.
        const std::string wait = "Please wait, showing 100,002 attributes...";
        EXPECT_EQ(count >= 100000, labels.count(wait) == 1) << testing::PrintToString(labels);
    }
}

// Follows one edit the whole way: from the editor to the page, from the page to the project, and
// from the project through a real build into the package file inside the book.
TEST(ElementEditor, AnEditedAuthorReachesTheBuiltBook)
{
    // Writes a minimal content file to disk and fills in the title, author, language and
    // identifier, so that the build has a complete small book to work on.
    OpenProject project([](ebDocument& doc, const wxString& folder) {
        ASSERT_TRUE(testutil::WriteBytes(folder + wxT("/one.html"),
                                         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                         "<html xmlns=\"http://www.w3.org/1999/xhtml\"><head><title>One</title>"
                                         "</head>\n<body><h1>One</h1><p>Text.</p></body></html>\n"));
        doc.m_fileLocations.m_workingFolder = wxT("work");
        doc.m_fileLocations.m_htmlFiles.Add(ebHtmlFile(wxT("one.html")));
        doc.m_basicInfo.SetTitle(wxT("Small Book"));
        // Sets the author's text only and no role, so the test has to add "opf:role" itself before
        // it can fill it in.
        doc.m_basicInfo.SetAuthor(wxT("Somebody"));
        doc.m_basicInfo.SetLanguage(wxT("en"));
        doc.m_basicInfo.SetId(wxT("urn:uuid:0b6c5d2e-1111-4a4a-8b8b-123456789abc"));
    });
    ModalAnswerer answers;
    project.RunProperties(
        [&answers](ProjectPreferences& dialog) {
            // The answerer is captured by reference because the actions queue another answer, the
            // name of the attribute, while the editor is already open.
            WhenEditorOpens(answers, [&answers](ebElementEditorDialog& editor) {
                AnswerText(answers, wxT("opf:role"));
                testutil::Click(&editor, ID_ELEMENT_EDITOR_ADD_ATTRIBUTE);
                TypeInto(editor, wxT("opf:role"), wxT("aut"));
                // Selecting the "Value" row takes the grid away from the role typed just before
                // and commits it. The text of "Value" itself is still pending, and the
                // SaveCurrentValue that follows stores it.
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
    // The build's log is printed if the build fails, as it is the place to find out why.
    ASSERT_TRUE(project.Doc().Build(log)) << Utf8(log);
    // The finished book is a zip archive. The package file is read out of it, so the check
    // concerns what a reader of the book gets and not what the preview promised.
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
    // Only the dialog's direct children are looked through. The editor has an Add and a Delete for
    // items and another pair for attributes; the set keeps each label once.
    std::set<std::string> buttons;
    for (wxWindow* child : dialog.GetChildren()) {
        // The cast gives null for children that are no buttons. The mnemonic ampersands are
        // stripped from the labels, since the help page has the plain words.
        if (auto* button = wxDynamicCast(child, wxButton))
            buttons.insert(Utf8(wxStripMenuCodes(button->GetLabel())));
    }
    buttons.erase("Help");  // the button that opens the page
    // Spelling the labels out makes a new or renamed button fail here, as a reminder to bring the
    // page up to date. It also rules out an empty set, with which the loop over the buttons below
    // would check nothing.
    ASSERT_EQ((std::set<std::string>{"Add", "Cancel", "Delete", "OK"}), buttons);

    const std::string page = testutil::ReadBytes(wxT(PIMBREL_SOURCE_DIR "/resources/help/elements.htm"));
    // A page that could not be read has no bold words and no sentence about reordering, so the
    // last two checks would pass without having looked at anything.
    ASSERT_FALSE(page.empty());
    std::set<std::string> bold;
    // Matches a plain <b> element with nothing but text inside; the part in brackets is that text.
    // Bold text with a further tag inside it, or a <b> with attributes, is not picked up.
    const std::regex boldText("<b>([^<]*)</b>");
    // The iterator refers to the page and the expression without copying them, so both are named
    // variables that outlive the loop. A default-constructed iterator marks the end.
    for (auto it = std::sregex_iterator(page.begin(), page.end(), boldText); it != std::sregex_iterator(); ++it)
        bold.insert((*it)[1].str());
    // The comparison goes both ways: each button has to be named in bold, and each bold word has
    // to be a button or "Value", the one attribute name the page may set in bold.
    for (const std::string& button : buttons)
        EXPECT_EQ(1u, bold.count(button)) << button << " is not named";
    for (const std::string& named : bold)
        EXPECT_TRUE(buttons.count(named) || named == "Value") << named << " is no control of the editor";
    // Finds wordings such as "move them up", "moves items down" or "up and down" anywhere on the
    // page, in capitals or not.
    const std::regex reorder("move[sd]? (them|it|items?) (up|down)|(up|down) and (up|down)", std::regex::icase);
    EXPECT_FALSE(std::regex_search(page, reorder));
}
