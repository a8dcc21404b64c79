// The property editor control under a real window: rows made from a property
// source, edits through the grid written back into the properties, choices,
// exclusive switches, details editors and the editor buttons.
#include "project/rkpropertygridextras.h"
#include "project/wxmultilinetexteditor.h"
#include "project/wxpropertyeditorctrl.h"

#include "foundation/pntextutilities.h"
#include "foundation/quenlarkfileutilities.h"
#include "widgets/pnexcerptfield.h"
#include "widgets/rkfontdescription.h"
#include "guiactions.h"
#include "guitestutil.h"
#include "modalanswerer.h"
#include "testutil.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/clipbrd.h>
#include <wx/colordlg.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/dirdlg.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/fontdlg.h>
#include <wx/frame.h>
#include <wx/odcombo.h>
#include <wx/propgrid/props.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <dlfcn.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace {

using testutil::Utf8;

// Each modal dialog goes to the next scripted step (ModalAnswerer::Then): the
// step gets the dialog and returns the id to end it with, or wxID_NONE to let
// it run for real (the step then ends it itself, e.g. through CallAfter).
using DialogScript = ModalAnswerer;

// Sets the colour shown in the toolkit's native colour chooser (a GTK colour
// selection dialog), which is what the dialog reads back when it ends with OK.
bool SetNativeChooserColour(wxColourDialog* dialog, double r, double g, double b)
{
    // The struct is handed to a C function by address, so its layout must stay that of GdkRGBA:
    // four doubles in the order red, green, blue, alpha.
    struct Rgba {
        double red, green, blue, alpha;
    };
    using GetSelection = void* (*)(void*);
    using SetRgba = void (*)(void*, const Rgba*);
    // The two functions are looked up by name in the libraries already loaded into the process, so
    // the test needs no GTK headers. A name that is not found gives null, and the helper then
    // reports false instead of calling through it.
    auto getSelection =
        reinterpret_cast<GetSelection>(dlsym(RTLD_DEFAULT, "gtk_color_selection_dialog_get_color_selection"));
    auto set = reinterpret_cast<SetRgba>(dlsym(RTLD_DEFAULT, "gtk_color_selection_set_current_rgba"));
    if (!getSelection || !set || !dialog->m_widget)
        return false;
    void* selection = getSelection(dialog->m_widget);
    if (!selection)
        return false;
    // The channels run from 0.0 to 1.0, so 1.0, 0.0, 0.0 is the pure red that a colour row stores
    // as FF0000. The alpha of 1.0 makes the colour opaque.
    Rgba colour{r, g, b, 1.0};
    set(selection, &colour);
    return true;
}

// A source that records what the control tells it.
class RecordingSource : public wxPropertyEditorData {
public:
    // When this is called the property already holds its new value, and the previous one comes in
    // as oldValue; the log line needs both. A switch turned off by its group is written as "apply
    // Left old=1 new=0 partner", while the row that was changed ends in "edited". Returning true
    // accepts the change.
    bool ApplyProperty(rkProperty* property, const wxVariant& oldValue, bool edited) override
    {
        log.push_back("apply " + Utf8(property->GetName()) + " old=" + Utf8(oldValue.MakeString()) + " new="
                      + Utf8(property->m_value.MakeString()) + (edited ? " edited" : " partner"));
        return true;
    }
    void Modify() override { log.push_back("modify"); }
    // Refuses the property by its name, not by its display name. The row is still shown, but
    // disabled.
    bool CanEditProperty(rkProperty* property) override { return property->GetName() != wxT("Locked"); }
    // These names become the choices of an "image" row, so a test that counts the choices of such
    // a row depends on there being two here.
    bool EnumerateAllImages(wxArrayString& names) override
    {
        names.Add(wxT("cover.jpg"));
        names.Add(wxT("back.png"));
        return true;
    }
    wxString GetDefaultProperty() override { return defaultProperty; }
    wxString GetFolder() override { return folder; }
    wxColour GetPropertyColour(const wxString& name) override
    {
        // Names other than "Tinted" keep the colour that the base class gives them.
        return name == wxT("Tinted") ? wxColour(200, 220, 255) : wxPropertyEditorData::GetPropertyColour(name);
    }

    // Makes a property and adds it to the source. The returned pointer lets a test go on with
    // settings that have no parameter here, such as choices, the exclusive group, the display name
    // or the shown flag; these must be set before ShowData builds the rows.
    rkProperty* Add(const wxString& name, const wxVariant& value, const wxString& editor,
                    const wxString& category = wxEmptyString)
    {
        auto* p = new rkProperty(name);
        p->m_value = value;
        // Assigning a wxVariant copies its name as well, so the name has to be set after the value
        // or it would be lost.
        p->m_value.SetName(name);
        p->m_editorType = editor;
        p->m_category = category;
        return m_properties.AddProperty(p);
    }

    // Entries stand in the order of the calls, which lets a test check that a partner was applied
    // before the edited switch and that Modify came last.
    std::vector<std::string> log;
    // Empty until a test names a property, which is the case in which EditDefaultProperty has
    // nothing to open.
    wxString defaultProperty;
    wxString folder;
};

// Gives each test a shown frame with one editor control and a source to fill. TearDown destroys
// the window before the fixture's members go, so m_source outlives the control that shows it. A
// source declared inside a test body does not, and must be taken off the control with
// ShowData(nullptr) before it ends.
class PropertyEditor : public testing::Test {
protected:
    void SetUp() override { Build(0); }
    void TearDown() override
    {
        // Destroy on a top-level window puts the deletion off until the event loop is idle, so the
        // pump is what removes the frame before the next test starts.
        m_frame->Destroy();
        testutil::Pump();
    }

    // Replaces the window with one whose control has the extra style, because the style is given
    // when the control is created. Call it before ShowData: the new control shows no source, and
    // pointers to the grid, rows or control from an earlier window are no longer valid.
    void Build(long extraStyle)
    {
        if (m_frame) {
            m_frame->Destroy();
            testutil::Pump();
        }
        m_frame = new wxFrame(nullptr, wxID_ANY, wxT("Properties"), wxDefaultPosition, wxSize(520, 420));
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        m_ctrl = new wxPropertyEditorCtrl(m_frame, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                          wxTAB_TRAVERSAL | extraStyle);
        sizer->Add(m_ctrl, 1, wxEXPAND);
        m_frame->SetSizer(sizer);
        m_frame->Show();
        m_frame->Layout();
        // Showing a window takes effect through events. Waiting here lets the tests that use
        // screen positions or editor controls start from a window that is really displayed.
        testutil::PumpUntil([&] { return m_frame->IsShownOnScreen(); });
    }

    // Goes through m_ctrl each time, so it follows the control that the last Build made.
    wxPropertyGrid* Grid() { return m_ctrl->GetGrid(); }
    // Finds a row by the label it shows and gives null when there is none. A property with a
    // display name must be asked for by that name: the one named "dc:title" and displayed as
    // "Title" is Row("Title").
    wxPGProperty* Row(const wxString& label) { return Grid()->GetPropertyByName(label); }

    // Selects the row and types into its text editor as a user would (the
    // value is not committed yet).
    void TypeInto(const wxString& label, const wxString& text)
    {
        // A failed ASSERT in this helper leaves just the helper, not the test that called it; the
        // test goes on and its own checks then run against an unchanged row.
        ASSERT_TRUE(Grid()->SelectProperty(Row(label), true));
        testutil::Pump();
        // The editor control exists while its row is selected, so it has to be fetched after the
        // selection and the pump.
        wxWindow* editor = Grid()->GetEditorControl();
        ASSERT_NE(nullptr, editor);
        // "string" rows are edited in a plain text control and "editablechoice" rows in an
        // owner-drawn combo box. Setting the text of either leaves the property as it is until the
        // grid commits.
        if (auto* textCtrl = wxDynamicCast(editor, wxTextCtrl))
            textCtrl->SetValue(text);
        else if (auto* combo = wxDynamicCast(editor, wxOwnerDrawnComboBox))
            combo->SetValue(text);
        else
            FAIL() << "no text editor on " << Utf8(label);
    }

    // Clicks the button beside the selected row's editor.
    void ClickEditorButton()
    {
        // The grid keeps the button of a row as the secondary editor control, next to the primary
        // one that holds the text. Rows without a button have null here.
        auto* button = wxDynamicCast(Grid()->GetEditorControlSecondary(), wxButton);
        ASSERT_NE(nullptr, button) << "the selected row has no button";
        wxCommandEvent click(wxEVT_BUTTON, button->GetId());
        click.SetEventObject(button);
        // Command runs the click's handlers before it returns, so a modal dialog opened by a
        // handler has ended by the next line. The pump then handles events that were queued
        // meanwhile.
        button->Command(click);
        testutil::Pump();
    }

    wxFrame* m_frame = nullptr;
    wxPropertyEditorCtrl* m_ctrl = nullptr;
    RecordingSource m_source;
};

} // namespace

// Follows one edit along both ways a value can be stored: an explicit commit by the grid, and
// SaveCurrentValue for text that is still in the editor.
TEST_F(PropertyEditor, ElementAttributesAreShownEditedThroughTheGridAndStored)
{
    // The element editor's use: flat mode, "editablechoice" rows for
    // attributes with choices, "string" rows for the others.
    Build(wxPROPERTY_EDITOR_FLAT);
    m_source.Add(wxT("Value"), wxT("Moby Dick"), wxT("string"));
    rkProperty* role = m_source.Add(wxT("opf:role"), wxT("aut"), wxT("editablechoice"));
    role->m_choices.Add(wxT("aut"));
    role->m_choices.Add(wxT("edt"));
    role->m_choices.Add(wxT("ill"));
    m_source.Add(wxT("opf:file-as"), wxT(""), wxT("string"));
    m_ctrl->ShowData(&m_source);
    testutil::Pump();

    // Without categories the rows hang directly under the grid's root, so the root's children can
    // be counted and indexed as rows, in the order the properties were added.
    ASSERT_EQ(3u, Grid()->GetRoot()->GetChildCount()) << "flat mode has no category row";
    EXPECT_EQ(wxT("Value"), Grid()->GetRoot()->Item(0)->GetLabel());
    EXPECT_EQ(wxT("opf:role"), Grid()->GetRoot()->Item(1)->GetLabel());
    EXPECT_EQ(wxT("Moby Dick"), Grid()->GetPropertyValueAsString(Row(wxT("Value"))));
    EXPECT_EQ(wxT("aut"), Grid()->GetPropertyValueAsString(Row(wxT("opf:role"))));

    // A value typed into the grid reaches the property when committed.
    TypeInto(wxT("Value"), wxT("Moby-Dick; or, The Whale"));
    // The commit sends the grid's change event, and the control's handling of it writes to the
    // source.
    EXPECT_TRUE(Grid()->CommitChangesFromEditor());
    testutil::Pump();
    EXPECT_EQ(wxT("Moby-Dick; or, The Whale"), m_source.m_properties.FindPropertyValueString(wxT("Value")));
    // The stored variant must keep its name along with the new value, since replacing a wxVariant
    // as a whole would also replace the name.
    EXPECT_EQ(wxT("Value"), m_source.m_properties.FindProperty(wxT("Value"))->m_value.GetName());
    // One commit gives exactly one apply followed by one modify; a second pair would mean that the
    // edit had been stored twice.
    EXPECT_EQ((std::vector<std::string>{"apply Value old=Moby Dick new=Moby-Dick; or, The Whale edited",
                                        "modify"}),
              m_source.log);

    // A value still being typed is committed by SaveCurrentValue.
    TypeInto(wxT("opf:file-as"), wxT("Melville, Herman"));
    // The editor already holds the new text here while the property is still empty, which shows
    // that typing alone does not write through.
    EXPECT_EQ(wxT(""), m_source.m_properties.FindPropertyValueString(wxT("opf:file-as")));
    m_ctrl->SaveCurrentValue();
    EXPECT_EQ(wxT("Melville, Herman"), m_source.m_properties.FindPropertyValueString(wxT("opf:file-as")));
    // SaveCurrentValue also drops the selection. A test that wants to go on editing has to select
    // a row again.
    EXPECT_EQ(nullptr, Grid()->GetSelection());
}

// Covers the two ways into an editable choice: an offered entry, and free text that the list does
// not contain.
TEST_F(PropertyEditor, EditableChoiceOffersTheChoicesAndTakesAnyText)
{
    Build(wxPROPERTY_EDITOR_FLAT);
    rkProperty* scheme = m_source.Add(wxT("opf:scheme"), wxT("ISBN"), wxT("editablechoice"));
    for (const wxChar* c : {wxT("ISBN"), wxT("UUID"), wxT("URI")})
        scheme->m_choices.Add(c);
    m_ctrl->ShowData(&m_source);
    ASSERT_TRUE(Grid()->SelectProperty(Row(wxT("opf:scheme")), true));
    testutil::Pump();

    auto* combo = wxDynamicCast(Grid()->GetEditorControl(), wxOwnerDrawnComboBox);
    ASSERT_NE(nullptr, combo) << "an editable choice is edited in a combo box";
    ASSERT_EQ(3u, combo->GetCount());
    EXPECT_EQ(wxT("UUID"), combo->GetString(1));

    // Picking an offered choice, as the drop-down list does.
    testutil::Choose(combo, 2);
    Grid()->CommitChangesFromEditor();
    testutil::Pump();
    EXPECT_EQ(wxT("URI"), m_source.m_properties.FindPropertyValueString(wxT("opf:scheme")));

    // A text that is not among the choices is kept as typed.
    TypeInto(wxT("opf:scheme"), wxT("DOI"));
    m_ctrl->SaveCurrentValue();
    EXPECT_EQ(wxT("DOI"), m_source.m_properties.FindPropertyValueString(wxT("opf:scheme")));
}

// Shows one property per table entry and compares the class of the row and its grid editor with
// the expected ones. The properties are named p0, p1 and so on by position in the table, so
// inserting an entry moves the names that the checks after the loop use.
TEST_F(PropertyEditor, RowKindFollowsEditorTypeThenValueType)
{
    struct Kind {
        const char* editor;
        wxVariant value;
        wxClassInfo* rowClass;
        const char* editorName;  // the row's grid editor
    };
    // The editor type decides when it names a kind: "integer" over the text "7" still gives a
    // number row. "string" gives way to the type of the value, so 7L makes an integer row and 1.5
    // a float row. An empty editor type follows the value too, and for text it gives a row without
    // a button.
    const Kind kinds[] = {
        {"choice", wxVariant(wxT("b")), wxCLASSINFO(wxEnumProperty), "Choice"},
        {"choice", wxVariant(12L), wxCLASSINFO(wxEnumProperty), "Choice"},
        {"editablechoice", wxVariant(wxT("b")), wxCLASSINFO(wxEditEnumProperty), "ComboBox"},
        {"image", wxVariant(wxT("cover.jpg")), wxCLASSINFO(wxEditEnumProperty), "ComboBoxAndButton"},
        {"integer", wxVariant(wxT("7")), wxCLASSINFO(wxIntProperty), "TextCtrl"},
        {"string", wxVariant(7L), wxCLASSINFO(wxIntProperty), "TextCtrl"},
        {"string", wxVariant(1.5), wxCLASSINFO(wxFloatProperty), "TextCtrl"},
        {"float", wxVariant(wxT("1.5")), wxCLASSINFO(wxFloatProperty), "TextCtrl"},
        {"bool", wxVariant(wxT("x")), wxCLASSINFO(wxBoolProperty), "CheckBox"},
        {"", wxVariant(true), wxCLASSINFO(wxBoolProperty), "CheckBox"},
        {"string", wxVariant(wxT("t")), wxCLASSINFO(wxStringProperty), "TextCtrlAndButton"},
        {"multiline", wxVariant(wxT("t")), wxCLASSINFO(wxStringProperty), "TextCtrlAndButton"},
        {"colour", wxVariant(wxT("FF0000")), wxCLASSINFO(wxStringProperty), "TextCtrlAndButton"},
        {"", wxVariant(wxT("t")), wxCLASSINFO(wxStringProperty), "TextCtrl"},
    };
    int i = 0;
    for (const Kind& row : kinds) {
        rkProperty* p = m_source.Add(wxString::Format(wxT("p%d"), i++), row.value, row.editor);
        // All the properties get the same two choices, though just the choice kinds need them. The
        // value 12L is not among them and must still give a choice row.
        p->m_choices.Add(wxT("a"));
        p->m_choices.Add(wxT("b"));
    }
    // Rows whose value cannot be what the editor type asks for still show.
    m_source.Add(wxT("No choices"), wxT("x"), wxT("choice"));
    m_source.Add(wxT("Not a number"), wxT("many"), wxT("integer"));
    m_source.Add(wxT("Not a flag"), wxT("maybe"), wxT("bool"));
    m_ctrl->ShowData(&m_source);
    // Text that cannot be read as the asked type falls back to that type's zero: "many" shows as 0
    // and "maybe" as false.
    EXPECT_EQ(wxT("0"), Grid()->GetPropertyValueAsString(Row(wxT("Not a number"))));
    EXPECT_EQ(wxT("false"), Grid()->GetPropertyValueAsString(Row(wxT("Not a flag"))));
    EXPECT_NE(nullptr, Row(wxT("No choices")));
    // Counting starts again from 0 so that the labels match those made in the first loop.
    i = 0;
    for (const Kind& row : kinds) {
        wxString label = wxString::Format(wxT("p%d"), i++);
        // The trace names the row, its editor type and its value type, because a failure inside
        // the loop would otherwise not tell which table entry it belongs to.
        SCOPED_TRACE(Utf8(label) + " editor type \"" + row.editor + "\" value type " + Utf8(row.value.GetType()));
        wxPGProperty* p = Row(label);
        ASSERT_NE(nullptr, p);
        EXPECT_EQ(row.rowClass, p->GetClassInfo()) << Utf8(p->GetClassInfo()->GetClassName());
        EXPECT_EQ(wxString(row.editorName), p->GetEditorClass()->GetName());
    }
    EXPECT_EQ(wxT("b"), Grid()->GetPropertyValueAsString(Row(wxT("p0"))));
    // The image row offers the source's image names.
    EXPECT_EQ(2u, Row(wxT("p3"))->GetChoices().GetCount());
    EXPECT_EQ(wxT("cover.jpg"), Grid()->GetPropertyValueAsString(Row(wxT("p3"))));
    // Index 9 is the entry with an empty editor type and a bool value; it is drawn as a check box
    // even though no editor type asked for it.
    EXPECT_EQ(1L, Row(wxT("p9"))->GetAttribute(wxPG_BOOL_USE_CHECKBOX).GetLong());

    // The index is checked at both ends: -1 and the count itself lie just outside the range from 0
    // to count - 1, and both give null.
    EXPECT_EQ(nullptr, m_ctrl->FindProperty(-1));
    EXPECT_EQ(nullptr, m_ctrl->FindProperty(m_source.GetCount()));
    EXPECT_EQ(m_source.m_properties.GetNth(0), m_ctrl->FindProperty(0));
}

// Changes rows of several kinds and checks that the stored variant keeps the type it had before,
// whatever type the row itself works with.
TEST_F(PropertyEditor, ValuesAreReadBackInTheirOwnType)
{
    m_source.Add(wxT("Count"), wxVariant(3L), wxT("integer"));
    m_source.Add(wxT("Scale"), wxVariant(1.0), wxT("float"));
    m_source.Add(wxT("Bold"), wxVariant(false), wxT("bool"));
    // The value is a bool but the row is a choice list, so the way back has to turn the chosen
    // text into a bool again.
    rkProperty* mode = m_source.Add(wxT("Mode"), wxVariant(false), wxT("choice"));
    for (const wxChar* c : {wxT("1"), wxT("true"), wxT("True"), wxT("yes")})
        mode->m_choices.Add(c);
    rkProperty* items = m_source.Add(wxT("Items"), wxVariant(5L), wxT("choice"));
    for (const wxChar* c : {wxT("12 items"), wxT("none"), wxT("-3")})
        items->m_choices.Add(c);
    m_ctrl->ShowData(&m_source);

    // ChangePropertyValue acts like an edit by the user: it runs validation and sends the change
    // event. SetPropertyValue would change the row without the event, and the property would not
    // follow.
    EXPECT_TRUE(Grid()->ChangePropertyValue(Row(wxT("Count")), wxVariant(42L)));
    EXPECT_TRUE(Grid()->ChangePropertyValue(Row(wxT("Scale")), wxVariant(2.5)));
    EXPECT_TRUE(Grid()->ChangePropertyValue(Row(wxT("Bold")), wxVariant(true)));
    testutil::Pump();
    const rkProperties& props = m_source.m_properties;
    // The type is checked next to the value, since a number stored as text could still be read
    // back as 42 by a converting accessor.
    EXPECT_EQ(wxT("long"), props.FindPropertyValue(wxT("Count")).GetType());
    EXPECT_EQ(42L, props.FindPropertyValueLong(wxT("Count")));
    EXPECT_EQ(wxT("double"), props.FindPropertyValue(wxT("Scale")).GetType());
    EXPECT_DOUBLE_EQ(2.5, props.FindPropertyValueDouble(wxT("Scale")));
    EXPECT_EQ(wxT("bool"), props.FindPropertyValue(wxT("Bold")).GetType());
    EXPECT_TRUE(props.FindPropertyValueBool(wxT("Bold")));

    // The row's text decides: "1" and "true" are true, anything else false.
    struct BoolRow {
        int choice;
        bool expected;
    };
    // The order alternates between true and false. Starting from false, the choices 0, 2, 1, 3
    // give true, false, true, false, so each step has to change the stored value and none can pass
    // on what an earlier step left.
    for (const BoolRow& row : {BoolRow{0, true}, BoolRow{2, false}, BoolRow{1, true}, BoolRow{3, false}}) {
        SCOPED_TRACE(Utf8(mode->m_choices[row.choice]));
        // The value of a choice row is the index of the entry, not its text, so the index is
        // passed as a long and the control looks up the text.
        EXPECT_TRUE(Grid()->ChangePropertyValue(Row(wxT("Mode")), wxVariant(long(row.choice))));
        EXPECT_EQ(row.expected, props.FindPropertyValueBool(wxT("Mode")));
        EXPECT_EQ(wxT("bool"), props.FindPropertyValue(wxT("Mode")).GetType());
    }
    // A number's text: its leading number, or 0 without one.
    struct LongRow {
        int choice;
        long expected;
    };
    // The property starts at 5 and then goes to 12, 0 and -3. "none" has no leading number and so
    // must overwrite the 12 with 0 instead of leaving it.
    for (const LongRow& row : {LongRow{0, 12}, LongRow{1, 0}, LongRow{2, -3}}) {
        SCOPED_TRACE(Utf8(items->m_choices[row.choice]));
        EXPECT_TRUE(Grid()->ChangePropertyValue(Row(wxT("Items")), wxVariant(long(row.choice))));
        EXPECT_EQ(row.expected, props.FindPropertyValueLong(wxT("Items")));
    }
}

// A grid row has one line, so line breaks are shown as a backslash and an n. Whether those two
// characters turn back into a line break on the way in depends on the editor type.
TEST_F(PropertyEditor, LineBreaksShowAsBackslashNAndComeBackOnlyInMultilineRows)
{
    m_source.Add(wxT("Plain"), wxT("one\ntwo"), wxT("string"));
    m_source.Add(wxT("Notes"), wxT("a\r\nb"), wxT("multiline"));
    m_source.Add(wxT("Names"), wxT("x"), wxT("stringlist"));
    m_ctrl->ShowData(&m_source);
    EXPECT_EQ(wxT("one\\ntwo"), Grid()->GetPropertyValueAsString(Row(wxT("Plain"))));
    // The carriage return and the line feed are each replaced, so one Windows line end shows as
    // two marks.
    EXPECT_EQ(wxT("a\\n\\nb"), Grid()->GetPropertyValueAsString(Row(wxT("Notes"))));

    struct Edit {
        const wxChar* label;
        const wxChar* typed;
        const wxChar* stored;
    };
    // The same two typed characters are stored as they are by the "string" row, and as one line
    // feed by the "multiline" and "stringlist" rows. The Notes value therefore comes back as two
    // line feeds where it began as "\r\n".
    const Edit edits[] = {
        {wxT("Plain"), wxT("one\\ntwo!"), wxT("one\\ntwo!")},
        {wxT("Notes"), wxT("a\\n\\nbc"), wxT("a\n\nbc")},
        {wxT("Names"), wxT("x\\ny\\nz"), wxT("x\ny\nz")},
    };
    for (const Edit& edit : edits) {
        SCOPED_TRACE(Utf8(edit.label));
        TypeInto(edit.label, edit.typed);
        m_ctrl->SaveCurrentValue();
        EXPECT_EQ(edit.stored, m_source.m_properties.FindPropertyValueString(edit.label));
    }
}

// The grid is not rewritten while it sends its own change event (rewriting
// the row being committed from inside that event can bring the grid down);
// the rows show the source's values once the event is over.
TEST_F(PropertyEditor, RowsAreRewrittenAfterTheGridsChangeEventNotDuringIt)
{
    // A source that copies every edit into a second property, as a source
    // that derives one value from another does.
    class EchoSource : public RecordingSource {
    public:
        // The copy goes straight into the other property, without the grid knowing. The Echo row
        // can therefore change only when the control rewrites the rows from the source.
        bool ApplyProperty(rkProperty* property, const wxVariant& oldValue, bool edited) override
        {
            RecordingSource::ApplyProperty(property, oldValue, edited);
            if (property->GetName() == wxT("Text"))
                m_properties.FindProperty(wxT("Echo"))->m_value = property->m_value.MakeString().Upper();
            return true;
        }
    } source;
    Build(wxPROPERTY_EDITOR_FLAT);
    source.Add(wxT("Text"), wxT("old"), wxT("string"));
    source.Add(wxT("Echo"), wxT("OLD"), wxT("string"));
    m_ctrl->ShowData(&source);
    testutil::Pump();

    // Committing sends the change event and returns when it has been handled.
    TypeInto(wxT("Text"), wxT("new"));
    // No pump may come between this commit and the next two checks. They depend on the state right
    // after the event: the property is already NEW while its row still shows OLD.
    ASSERT_TRUE(Grid()->CommitChangesFromEditor());
    EXPECT_EQ(wxT("NEW"), source.m_properties.FindPropertyValueString(wxT("Echo")));
    EXPECT_EQ(wxT("OLD"), Grid()->GetPropertyValueAsString(Row(wxT("Echo"))))
        << "the rows were rewritten inside the change event";
    // Handling the queued events lets the postponed rewrite run, after which the row agrees with
    // the property.
    EXPECT_TRUE(testutil::PumpUntil([&] { return Grid()->GetPropertyValueAsString(Row(wxT("Echo"))) == wxT("NEW"); }));
    // The source is a local of this test and ends before TearDown destroys the control, so the
    // control has to let go of it here.
    m_ctrl->ShowData(nullptr);
}

// Left, Centre and Right share one group, with Left on at the start; Other is a switch outside the
// group. The log shows which switches were applied and in what order.
TEST_F(PropertyEditor, TurningOnAnExclusiveSwitchTurnsOffItsPartnerFirst)
{
    for (const wxChar* name : {wxT("Left"), wxT("Centre"), wxT("Right"), wxT("Other")}) {
        rkProperty* p = m_source.Add(name, wxVariant(wxString(name) == wxT("Left")), wxT("bool"));
        if (wxString(name) != wxT("Other"))
            p->m_exclusiveGroup = wxT("align");
    }
    // Other is also on, so it would visibly change if the control turned off switches without
    // looking at the group.
    m_source.m_properties.FindProperty(wxT("Other"))->m_value = true;
    m_ctrl->ShowData(&m_source);

    EXPECT_TRUE(Grid()->ChangePropertyValue(Row(wxT("Right")), wxVariant(true)));
    // The partner's row is rewritten after the change event, so the events have to be handled
    // before its text is checked further down.
    testutil::Pump();
    // Left goes off before Right comes on, so the source does not see two switches of the group on
    // at once. Centre was already off and is not applied, and a single modify covers both changes.
    EXPECT_EQ((std::vector<std::string>{"apply Left old=1 new=0 partner", "apply Right old=0 new=1 edited",
                                        "modify"}),
              m_source.log);
    const rkProperties& props = m_source.m_properties;
    EXPECT_FALSE(props.FindPropertyValueBool(wxT("Left")));
    EXPECT_TRUE(props.FindPropertyValueBool(wxT("Right")));
    EXPECT_TRUE(props.FindPropertyValueBool(wxT("Other"))) << "not in the group";
    EXPECT_EQ(wxT("Left"), props.FindProperty(wxT("Left"))->m_value.GetName());
    // The partner's row shows its new value.
    EXPECT_EQ(wxT("false"), Grid()->GetPropertyValueAsString(Row(wxT("Left"))));

    // Turning a switch off finds no partner.
    m_source.log.clear();
    // Nothing else is switched on in exchange, so a group may end up with all its switches off.
    EXPECT_TRUE(Grid()->ChangePropertyValue(Row(wxT("Right")), wxVariant(false)));
    EXPECT_EQ((std::vector<std::string>{"apply Right old=1 new=0 edited", "modify"}), m_source.log);
}

// Builds a window and a source for each case, then walks the grid and writes down categories and
// rows as they come, to compare grouping and order in one go.
TEST_F(PropertyEditor, CategoriesGroupRowsUnlessFlat)
{
    struct Case {
        const char* title;
        std::vector<const char*> categories;  // one per property p0, p1, ...
        long style;
        std::vector<std::string> rows;  // "[Category]" or property label, in display order
    };
    // Categories appear in the order of their first property, and later members join them: with
    // Look, Text, Look, p2 moves up behind p0. Without any category the rows stand under
    // "Properties". As soon as one property has a category, those without one get no row, so the
    // third case shows p1 alone.
    const Case cases[] = {
        {"all categorised", {"Look", "Text", "Look"}, 0, {"[Look]", "p0", "p2", "[Text]", "p1"}},
        {"none categorised", {"", "", ""}, 0, {"[Properties]", "p0", "p1", "p2"}},
        {"some categorised", {"", "Text", ""}, 0, {"[Text]", "p1"}},
        {"flat", {"Look", "Text", "Look"}, wxPROPERTY_EDITOR_FLAT, {"p0", "p1", "p2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        Build(c.style);
        // The source lives for one round of the loop, which is why the control is given a null
        // source at the end of the round.
        RecordingSource source;
        for (size_t i = 0; i < c.categories.size(); ++i)
            source.Add(wxString::Format(wxT("p%d"), int(i)), wxT("v"), wxT("string"), c.categories[i]);
        m_ctrl->ShowData(&source);
        std::vector<std::string> shown;
        // This iterator also stops at category rows, which the walk needs to record the headings
        // between the properties.
        for (wxPropertyGridIterator it = Grid()->GetIterator(wxPG_ITERATE_ALL); !it.AtEnd(); ++it) {
            wxPGProperty* p = *it;
            shown.push_back(p->IsCategory() ? "[" + Utf8(p->GetLabel()) + "]" : Utf8(p->GetLabel()));
        }
        EXPECT_EQ(c.rows, shown);
        m_ctrl->ShowData(nullptr);
    }
}

TEST_F(PropertyEditor, ShowingASourceDropsItsHiddenPropertiesAndSetsRowStates)
{
    m_source.Add(wxT("Shown"), wxT("a"), wxT("string"));
    // The flag has to be cleared before ShowData, which is where properties that are not to be
    // shown are sorted out.
    m_source.Add(wxT("Hidden"), wxT("b"), wxT("string"))->m_shown = false;
    m_source.Add(wxT("Locked"), wxT("c"), wxT("string"));
    m_source.Add(wxT("Tinted"), wxT("d"), wxT("string"));
    rkProperty* labelled = m_source.Add(wxT("dc:title"), wxT("e"), wxT("string"));
    labelled->m_displayName = wxT("Title");
    m_ctrl->ShowData(&m_source);

    // Five properties were added and four are left: the hidden one is removed from the source
    // itself, not just left out of the grid. A caller that still needs it must keep it elsewhere.
    EXPECT_EQ(4, m_source.GetCount());
    EXPECT_EQ(nullptr, m_source.m_properties.FindProperty(wxT("Hidden")));
    EXPECT_EQ(nullptr, Row(wxT("Hidden")));
    EXPECT_FALSE(Row(wxT("Locked"))->IsEnabled());
    EXPECT_TRUE(Row(wxT("Shown"))->IsEnabled());
    // Cell 0 is the label column, so this is where the colour from GetPropertyColour is seen.
    EXPECT_EQ(wxColour(200, 220, 255), Row(wxT("Tinted"))->GetCell(0).GetBgCol());

    // A row labelled with a display name still maps back to its property.
    ASSERT_NE(nullptr, Row(wxT("Title")));
    TypeInto(wxT("Title"), wxT("Emma"));
    m_ctrl->SaveCurrentValue();
    // The row was found and edited as "Title", yet the value is stored under the property's own
    // name.
    EXPECT_EQ(wxT("Emma"), m_source.m_properties.FindPropertyValueString(wxT("dc:title")));

    // After this the control has no source, no rows and no selected row whose details could be
    // edited.
    m_ctrl->ClearEditor();
    EXPECT_EQ(nullptr, m_ctrl->GetSource());
    EXPECT_EQ(0u, Grid()->GetRoot()->GetChildCount());
    EXPECT_FALSE(m_ctrl->CanEditDetails());
}

// Opens the multi-line editor by its button and then by a double click, with a check in between
// that the buttons of two other rows open nothing.
TEST_F(PropertyEditor, EditorButtonsOpenTheDetailsEditorOfTheSelectedRow)
{
    m_source.Add(wxT("Notes"), wxT("first\nsecond"), wxT("multiline"));
    m_source.Add(wxT("Plain"), wxT("p"), wxT("string"));
    m_source.Add(wxT("Cover"), wxT("cover.jpg"), wxT("image"));
    m_ctrl->ShowData(&m_source);

    // The multi-line editor runs for real; the user changes the text and
    // presses OK.
    DialogScript script;
    wxString prompt, initial;
    // The step has to be queued before the click, because the click does not return until the
    // dialog has ended.
    script.Then([&](wxDialog* dialog) {
        auto* editor = dynamic_cast<wxMultiLineTextEditor*>(dialog);
        EXPECT_NE(nullptr, editor);
        // The return values are converted to int so that all returns of the lambda have one type,
        // which its deduced return type requires.
        if (!editor)
            return int(wxID_CANCEL);
        EXPECT_EQ(wxT("Edit Text Property"), editor->GetTitle());
        initial = editor->m_value;
        // The step runs before the dialog handles events. CallAfter queues this part for the
        // dialog's own modal loop, where the controls can be filled in and OK can end it.
        editor->CallAfter([editor, &prompt] {
            if (auto* label = wxDynamicCast(editor->FindWindow(wxID_STATIC), wxStaticText))
                prompt = label->GetLabel();
            // The text field has no name to look it up by here, so the direct children are
            // searched for a text control.
            for (wxWindow* child : editor->GetChildren()) {
                if (auto* text = wxDynamicCast(child, wxTextCtrl))
                    text->SetValue(wxT("one\ntwo\nthree"));
            }
            testutil::Click(editor, wxID_OK);
        });
        return int(wxID_NONE);
    });
    ASSERT_TRUE(Grid()->SelectProperty(Row(wxT("Notes")), true));
    testutil::Pump();
    ClickEditorButton();
    // Two entries mean that the edit went all the way through: one apply and one modify.
    ASSERT_TRUE(testutil::PumpUntil([&] { return m_source.log.size() >= 2; }));
    EXPECT_EQ(wxT("first\nsecond"), initial);
    EXPECT_EQ(wxT("Edit Notes:"), prompt);
    EXPECT_EQ(wxT("one\ntwo\nthree"), m_source.m_properties.FindPropertyValueString(wxT("Notes")));
    // The property holds real line breaks while the row shows the one-line form of the same text.
    EXPECT_EQ(wxT("one\\ntwo\\nthree"), Grid()->GetPropertyValueAsString(Row(wxT("Notes"))));

    // A "string" row has a button, but no details editor opens from it; the
    // image row's combo box has one too.  Neither may open a dialog: the
    // click is handled as it is sent, as the Notes row's was, and the events
    // it queued are handled before the click helper returns.
    for (const wxChar* label : {wxT("Plain"), wxT("Cover")}) {
        SCOPED_TRACE(Utf8(label));
        // The log still holds the edit of the row before, and has to be empty for the check below
        // to mean that this click stored nothing.
        m_source.log.clear();
        ASSERT_TRUE(Grid()->SelectProperty(Row(label), true));
        testutil::Pump();
        ClickEditorButton();
        EXPECT_TRUE(m_source.log.empty());
    }
    // The one dialog counted here is the editor of the Notes row, so the two clicks in the loop
    // added none.
    EXPECT_EQ(1u, script.Seen().size());

    // A double click on a row opens its details editor too.
    script.Then([](wxDialog* dialog) {
        EXPECT_NE(nullptr, dynamic_cast<wxMultiLineTextEditor*>(dialog));
        return int(wxID_CANCEL);
    });
    ASSERT_TRUE(Grid()->SelectProperty(Row(wxT("Notes")), false));
    // The event is made by hand and sent to the grid's handler, so no pointer position is
    // involved. It needs the row and the grid filled in, as the grid itself would do.
    wxPropertyGridEvent dclick(wxEVT_PG_DOUBLE_CLICK, Grid()->GetId());
    dclick.SetProperty(Row(wxT("Notes")));
    dclick.SetEventObject(Grid());
    Grid()->GetEventHandler()->ProcessEvent(dclick);
    // ProcessEvent returns after the dialog has ended, so the count can be checked at once.
    EXPECT_EQ(2u, script.Seen().size());
}

// Uses simulated pointer input instead of a command event, so the click has to find the button on
// the screen and pass through the grid's own mouse handling.
TEST_F(PropertyEditor, ARealMouseClickOnTheRowButtonOpensTheEditor)
{
    m_source.Add(wxT("Notes"), wxT("text"), wxT("multiline"));
    m_ctrl->ShowData(&m_source);
    ASSERT_TRUE(Grid()->SelectProperty(Row(wxT("Notes")), true));
    wxWindow* button = nullptr;
    // The button is created with the row's editor, and its screen position can be used only once
    // it is displayed.
    ASSERT_TRUE(testutil::PumpUntil([&] {
        button = Grid()->GetEditorControlSecondary();
        return button && button->IsShownOnScreen();
    }));

    DialogScript script;
    bool opened = false;
    script.Then([&](wxDialog* dialog) {
        opened = dynamic_cast<wxMultiLineTextEditor*>(dialog) != nullptr;
        return int(wxID_CANCEL);
    });
    // Without a window manager nothing raises or focuses the frame, and the
    // pointer may already rest where the button appeared (no motion event
    // then): raise it, start the pointer outside the button, and click only
    // once the button itself has seen the pointer arrive.
    m_frame->Raise();
    m_frame->SetFocus();
    bool pointerInside = false;
    const auto arrived = [&](wxMouseEvent& event) {
        pointerInside = true;
        // Skipping passes the event on, so the button still handles the pointer's arrival itself.
        event.Skip();
    };
    button->Bind(wxEVT_MOTION, arrived);
    button->Bind(wxEVT_ENTER_WINDOW, arrived);
    wxUIActionSimulator mouse;
    const wxRect grid = Grid()->GetScreenRect();
    // The parking place is 2 pixels inside the lower left corner of the grid.
    mouse.MouseMove(grid.GetLeft() + 2, grid.GetBottom() - 2);
    testutil::Pump();
    // Cleared after the pump, because the pointer may have crossed the button before it was
    // parked. From here on the flag can be set only by the move below.
    pointerInside = false;
    const wxRect rect = button->GetScreenRect();
    // If the button covered the parking place, the next move would not enter it and the wait would
    // fail for a reason that has nothing to do with the control.
    ASSERT_FALSE(rect.Contains(grid.GetLeft() + 2, grid.GetBottom() - 2));
    // Aims at the middle of the button: with a left edge at 480 and a width of 20, x is 490.
    mouse.MouseMove(rect.GetLeft() + rect.GetWidth() / 2, rect.GetTop() + rect.GetHeight() / 2);
    ASSERT_TRUE(testutil::PumpUntil([&] { return pointerInside; })) << "the pointer never reached the button";
    mouse.MouseClick();
    EXPECT_TRUE(testutil::PumpUntil([&] { return opened; }));
    // The step cancelled the editor, so the click must leave the value as it was.
    EXPECT_EQ(wxT("text"), m_source.m_properties.FindPropertyValueString(wxT("Notes")));
}

// Calls EditDetails directly on one row after another. It gives true when a value was chosen, and
// false when the dialog was cancelled or the row has no details editor.
TEST_F(PropertyEditor, DetailsEditorsPerEditorType)
{
    m_source.Add(wxT("Colour"), wxT("00FF00"), wxT("colour"));
    m_source.Add(wxT("Odd colour"), wxT("12345"), wxT("colour"));
    m_source.Add(wxT("Font"), wxT("12, wxSWISS, wxNORMAL, wxNORMAL, false, Sans"), wxT("font"));
    m_source.Add(wxT("File"), wxT("/tmp/a/b.txt"), wxT("filename"));
    m_source.Add(wxT("Folder"), wxT("/tmp"), wxT("path"));
    rkProperty* pick = m_source.Add(wxT("Pick"), wxT("a"), wxT("choice"));
    pick->m_choices.Add(wxT("a"));
    m_source.Add(wxT("Untyped"), wxT("u"), wxT(""));
    m_ctrl->ShowData(&m_source);

    // Selects without giving the row the focus, which is enough for EditDetails, as it works on
    // the selected row.
    auto select = [&](const wxChar* label) {
        EXPECT_TRUE(Grid()->SelectProperty(Row(label), false));
        testutil::Pump();
    };
    DialogScript script;
    wxColour preset;
    // Records the colour the chooser opened with and then picks red. Several steps share it, so
    // preset holds the colour of the most recent chooser.
    auto chooseRed = [&](wxDialog* dialog) {
        auto* chooser = wxDynamicCast(dialog, wxColourDialog);
        EXPECT_NE(nullptr, chooser);
        if (!chooser)
            return int(wxID_CANCEL);
        EXPECT_EQ(wxT("Please choose a colour"), chooser->GetTitle());
        preset = chooser->GetColourData().GetColour();
        // The dialog fetches its result from the native widget on OK, so a colour set in its data
        // alone would be overwritten.
        EXPECT_TRUE(SetNativeChooserColour(chooser, 1.0, 0.0, 0.0));
        return int(wxID_OK);
    };

    // Colour: the chooser starts from the row's colour; pure red gives FF0000.
    script.Then(chooseRed);
    select(wxT("Colour"));
    EXPECT_TRUE(m_ctrl->EditDetails(m_frame));
    // 00FF00 is read as the pairs 00, FF, 00, which gives red 0, green 255, blue 0.
    EXPECT_EQ(wxColour(0, 255, 0), preset);
    EXPECT_EQ(wxT("FF0000"), m_source.m_properties.FindPropertyValueString(wxT("Colour")));

    // A text that is not six hexadecimal digits presets nothing (the
    // chooser keeps its own default).
    for (const wxChar* odd : {wxT("12345"), wxT("1234567"), wxT("GGGGGG")}) {
        SCOPED_TRACE(Utf8(odd));
        // The three texts are too short, too long, and of the right length with wrong digits. The
        // value is set anew in each round because the round before stored FF0000 in it.
        m_source.m_properties.FindProperty(wxT("Odd colour"))->m_value = odd;
        // The property was changed behind the grid's back, so the rows have to be brought up to
        // date before the editor is opened.
        m_ctrl->UpdateData();
        script.Then(chooseRed);
        select(wxT("Odd colour"));
        EXPECT_TRUE(m_ctrl->EditDetails(m_frame));
        // A fresh wxColourData supplies the colour to compare with, so the check does not depend
        // on which colour the toolkit starts from.
        EXPECT_EQ(wxColourData().GetColour(), preset);
    }

    // Cancelled choosers leave the property alone.
    m_source.log.clear();
    for (const wxChar* label : {wxT("Colour"), wxT("File"), wxT("Folder"), wxT("Font")}) {
        SCOPED_TRACE(Utf8(label));
        // One answer is queued per row, since a step is used up by the dialog it answers.
        script.Then([](wxDialog*) { return int(wxID_CANCEL); });
        select(label);
        EXPECT_FALSE(m_ctrl->EditDetails(m_frame));
    }
    EXPECT_TRUE(m_source.log.empty());
    EXPECT_EQ(wxT("FF0000"), m_source.m_properties.FindPropertyValueString(wxT("Colour")));

    // Font: the chosen font is stored as its font spec.
    wxFont chosen(wxFontInfo(14).Family(wxFONTFAMILY_ROMAN).Bold());
    wxString expectedSpec;
    // The expected text is made with the same function from the same font, so the check holds
    // whatever face name the system chooses for the family.
    ASSERT_TRUE(rkFontToFontSpec(chosen, expectedSpec));
    script.Then([&](wxDialog* dialog) {
        auto* chooser = wxDynamicCast(dialog, wxFontDialog);
        EXPECT_NE(nullptr, chooser);
        if (!chooser)
            return int(wxID_CANCEL);
        // The size comes from the first field of the stored text, "12, wxSWISS, ...", which shows
        // that the chooser was opened with the row's font.
        EXPECT_EQ(12, chooser->GetFontData().GetInitialFont().GetPointSize());
        // Here the result is put into the dialog's data, which is where the chosen font is read
        // from after OK.
        chooser->GetFontData().SetChosenFont(chosen);
        return int(wxID_OK);
    });
    select(wxT("Font"));
    EXPECT_TRUE(m_ctrl->EditDetails(m_frame));
    EXPECT_EQ(expectedSpec, m_source.m_properties.FindPropertyValueString(wxT("Font")));

    // No details editor: a "choice" row (no button, double click does
    // nothing) and a row without an editor type.
    for (const wxChar* label : {wxT("Pick"), wxT("Untyped")}) {
        SCOPED_TRACE(Utf8(label));
        select(label);
        EXPECT_FALSE(m_ctrl->CanEditDetails());
        EXPECT_EQ(nullptr, Grid()->GetEditorControlSecondary());
        // No step is queued for these rows, so the event must pass without a dialog.
        wxPropertyGridEvent dclick(wxEVT_PG_DOUBLE_CLICK, Grid()->GetId());
        dclick.SetProperty(Row(label));
        dclick.SetEventObject(Grid());
        Grid()->GetEventHandler()->ProcessEvent(dclick);
        EXPECT_FALSE(m_ctrl->EditDetails(m_frame));
    }
}

// A row follows the rule of every field over a project text: a value the
// field can hold (up to 65,534 bytes of UTF-8) is shown whole and edited, and
// an edit always reaches the property; a longer one (or one with a character
// UTF-8 cannot hold) is shown by its start, read-only, with the note under
// the grid, and its value stays whole.  Replace empties the row for a new
// text; until one is committed the property keeps its value.
TEST_F(PropertyEditor, ALongRowIsReadOnlyShowsItsStartAndKeepsItsValueUntilANewTextComes)
{
    Build(wxPROPERTY_EDITOR_FLAT);
    // The word has 24 characters but takes 27 bytes in UTF-8, because é needs two and 中 three. A
    // limit counted in characters instead of bytes would therefore give different results.
    const wxString word = wxT("Longer than any book \u00e9\u4e2d ");
    // Makes a text of exactly the given number of UTF-8 bytes from whole words, filled up with
    // one-byte letters so that no character is cut. For 65,534 bytes that is 2,427 words, or
    // 65,529 bytes, and 5 times the letter a.
    const auto textOf = [&word](size_t bytes) {
        const size_t wordBytes = word.utf8_str().length();
        wxString text;
        size_t have = 0;
        for (; have + wordBytes <= bytes; have += wordBytes)
            text += word;
        return text + wxString(wxT('a'), bytes - have);
    };
    // The entries lie on both sides of the limit, one byte apart. "part" tells that the row can
    // show just the start of its value; the last entry is short, and is such a case because of its
    // character and not its length.
    const struct {
        const char* what;
        wxString text;
        bool part;
    } rows[] = {
        {"a short value", wxT("Moby Dick"), false},
        {"65,534 bytes", textOf(pnFIELD_TEXT_BYTES), false},
        {"65,535 bytes", textOf(pnFIELD_TEXT_BYTES + 1), true},
        {"2 Mi characters", textOf(2u << 20), true},
        {"a surrogate alone", word + wxUniChar(0xD800) + word, true},
    };
    for (const wxChar* editor : {wxT("string"), wxT("editablechoice")}) {
        SCOPED_TRACE(Utf8(editor));
        for (const auto& row : rows) {
            SCOPED_TRACE(row.what);
            // Whole rows run once, as there is nothing to replace in them; the others run with and
            // without Replace. With two whole and three partial values that makes eight rounds per
            // editor type.
            for (const bool replace : {false, true}) {
                if (replace && !row.part)
                    continue;
                SCOPED_TRACE(replace ? "replaced" : "edited");
                // The control lets go of its rows before the properties behind them are removed.
                m_ctrl->ClearEditor();
                m_source.m_properties.Clear();
                rkProperty* value = m_source.Add(wxT("Value"), row.text, editor);
                value->m_choices.Add(wxT("aut"));
                m_ctrl->ShowData(&m_source);
                testutil::Pump();
                wxPGProperty* shown = Row(wxT("Value"));
                ASSERT_NE(nullptr, shown);
                // HasFlag gives the flag bits and not a bool, so the comparison with 0 is needed
                // before it can be set against part.
                EXPECT_EQ(row.part, shown->HasFlag(wxPG_PROP_READONLY) != 0) << "read-only";
                const wxString cell = shown->GetValueAsString();
                // The texts are compared inside EXPECT_TRUE so that a failure prints a length;
                // EXPECT_EQ would print both values, up to two mebibytes each.
                EXPECT_TRUE(cell == (row.part ? pnFieldExcerpt(row.text) : row.text))
                    << cell.length() << " characters in the cell";
                pnLongTextNote* note = m_ctrl->GetLongTextNote();
                EXPECT_EQ(row.part, note->IsShown());
                if (row.part) {
                    wxString words = note->GetWords()->GetLabel();
                    // The note wraps its words to the width it has, so line breaks are turned back
                    // into spaces before the wording is compared.
                    words.Replace(wxT("\n"), wxT(" "));
                    EXPECT_EQ(Utf8(wxT("Value: ") + pnFieldNote(row.text)), Utf8(words));
                    EXPECT_TRUE(note->GetReplaceButton()->IsShown());
                }

                if (replace) {
                    testutil::Click(note->GetReplaceButton());
                    testutil::Pump();
                    // The row is looked up again, so the checks do not rest on a pointer taken
                    // before Replace.
                    shown = Row(wxT("Value"));
                    EXPECT_EQ(0, shown->HasFlag(wxPG_PROP_READONLY));
                    EXPECT_EQ(wxString(), shown->GetValueAsString());
                    EXPECT_TRUE(note->IsShown());
                    wxString words = note->GetWords()->GetLabel();
                    words.Replace(wxT("\n"), wxT(" "));
                    // This note is made from the number of characters, while the limit that
                    // brought the row here counts bytes.
                    EXPECT_EQ(Utf8(wxT("Value: ") + pnFieldReplacingNote(row.text.length())), Utf8(words));
                    EXPECT_FALSE(note->GetReplaceButton()->IsShown());
                    // Left without a new text (a Replace pressed by mistake),
                    // the row keeps the whole value.
                    m_ctrl->SaveCurrentValue();
                    testutil::Pump();
                    EXPECT_TRUE(m_source.m_properties.FindPropertyValueString(wxT("Value")) == row.text);
                    // The empty cell is not an edit: nothing may be applied, or a mistaken Replace
                    // would wipe the value.
                    EXPECT_TRUE(m_source.log.empty());
                }

                // An edit (a key deleting the first character, or a new text
                // after Replace) goes into the property whole, unless the row
                // shows part of its value: its editor then takes no key.
                ASSERT_TRUE(Grid()->SelectProperty(Row(wxT("Value")), true));
                testutil::Pump();
                wxWindow* control = Grid()->GetEditorControl();
                auto* combo = wxDynamicCast(control, wxOwnerDrawnComboBox);
                // The combo box wraps its own text control, and that inner control is what takes
                // the keys.
                wxTextCtrl* field = combo ? combo->GetTextCtrl() : wxDynamicCast(control, wxTextCtrl);
                // Keys are taken when the whole value is in the row, or when Replace has emptied
                // it. In the remaining case an edit would replace the long value by its shortened
                // start.
                const bool takesKeys = !row.part || replace;
                // A read-only choice row may have no editor field at all.
                if (takesKeys || field) {
                    ASSERT_NE(nullptr, field);
                    EXPECT_EQ(takesKeys, field->IsEditable());
                }
                // After Replace the field is empty, so "!" becomes the whole text. Otherwise the
                // first character goes, as in "Moby Dick" to "oby Dick". A partial row without
                // Replace gets no edit, and saving must leave it alone.
                if (replace)
                    field->WriteText(wxT("!"));
                else if (takesKeys)
                    field->Remove(0, 1);
                m_ctrl->SaveCurrentValue();
                testutil::Pump();
                // Three outcomes: the new text after Replace, the untouched value of a partial
                // row, or the value without its first character.
                const wxString expected = replace ? wxString(wxT("!")) : row.part ? row.text : row.text.Mid(1);
                const wxString result = m_source.m_properties.FindPropertyValueString(wxT("Value"));
                EXPECT_TRUE(result == expected) << result.length() << " characters, " << expected.length()
                                                << " expected";
                // A short new text makes the row an ordinary one again, editable and without the
                // note; a partial row that was not replaced stays as it was.
                EXPECT_EQ(row.part && !replace, Row(wxT("Value"))->HasFlag(wxPG_PROP_READONLY) != 0);
                EXPECT_EQ(row.part && !replace, note->IsShown());
                // The next round checks that the log is empty before it makes its own edit.
                m_source.log.clear();
            }
        }
    }
}

// The editor field of a row refuses a text it cannot hold whole, as every
// one-line field does: the row and the property are as they were, and the
// user is told why.
TEST_F(PropertyEditor, ARowsEditorRefusesAPasteItCannotHoldWhole)
{
    Build(wxPROPERTY_EDITOR_FLAT);
    rkProperty* role = m_source.Add(wxT("opf:role"), wxT("aut"), wxT("editablechoice"));
    role->m_choices.Add(wxT("aut"));
    m_source.Add(wxT("Value"), wxT("Moby Dick"), wxT("string"));
    m_ctrl->ShowData(&m_source);
    wxString pasted;
    // Each piece has 10 characters and 13 bytes, so the loop stops after 7,000 pieces with 70,000
    // characters, or 91,000 bytes in UTF-8, well over what a field can hold.
    while (pasted.length() < 70000)
        pasted += wxT("Pasted \u00e9\u4e2d ");
    for (const wxChar* label : {wxT("Value"), wxT("opf:role")}) {
        SCOPED_TRACE(Utf8(label));
        const wxString before = m_source.m_properties.FindPropertyValueString(label);
        ASSERT_TRUE(Grid()->SelectProperty(Row(label), true));
        testutil::Pump();
        wxWindow* control = Grid()->GetEditorControl();
        auto* combo = wxDynamicCast(control, wxOwnerDrawnComboBox);
        wxTextCtrl* field = combo ? combo->GetTextCtrl() : wxDynamicCast(control, wxTextCtrl);
        ASSERT_NE(nullptr, field);
        ASSERT_TRUE(wxTheClipboard->Open());
        // The clipboard takes ownership of the data object, so it must not be deleted here.
        wxTheClipboard->SetData(new wxTextDataObject(pasted));
        wxTheClipboard->Close();
        DialogScript script;
        // The answer is queued before the paste, so that it is ready whenever the message box
        // comes.
        script.AnswerMessage(wxID_OK);
        // At the end of the field the paste would add to the text there and replace none of it, so
        // any accepted part would show as a longer value.
        field->SetInsertionPointEnd();
        field->Paste();
        EXPECT_TRUE(testutil::PumpUntil([&script] { return !script.Messages().empty(); })) << "no message";
        // The paste is refused as a whole, not cut down to what would fit.
        EXPECT_EQ(before, field->GetValue());
        m_ctrl->SaveCurrentValue();
        testutil::Pump();
        EXPECT_EQ(before, m_source.m_properties.FindPropertyValueString(label));
        // Committing the unchanged text afterwards must not count as an edit.
        EXPECT_TRUE(m_source.log.empty());
    }
}

// A file or folder row's chooser starts from the row's path (read against the
// source's folder) only when the toolkit can hold the path whole; else it
// starts in the source's folder, the project's, and without one in the
// user's documents folder: never in the program's working folder.  Cancel
// leaves the value as it was.
TEST_F(PropertyEditor, ARowsChooserStartsFromItsPathOnlyWhenTheToolkitHoldsIt)
{
    testutil::TempDir project;
    // The folder is really created, so that a chooser can start in it.
    ASSERT_TRUE(wxFileName::Mkdir(project.File(wxT("pictures"))));
    // The path begins with a folder that exists, so a chooser that used just the usable part would
    // start in "pictures" and fail the check for the project folder.
    const wxString tooLong = wxT("pictures/") + wxString(wxT('p'), 2u << 20);
    const wxString surrogate = wxT("pictures/") + wxString(wxUniChar(0xD800));
    // The absolute path comes with an empty source folder, which shows that it needs none. In the
    // last entry neither the path nor the folder is usable, so the start falls back to the
    // documents folder.
    const struct {
        const char* what;
        wxString value;       // of the file row
        wxString pathValue;   // of the folder row
        wxString folder;      // the source's
        wxString start;       // where the file chooser starts
        wxString name;        // the name it offers
        wxString pathStart;   // where the folder chooser starts
    } rows[] = {
        {"a short relative path", wxT("pictures/cover.png"), wxT("pictures"), project.Path(),
         project.File(wxT("pictures")), wxT("cover.png"), project.File(wxT("pictures"))},
        {"a short absolute path", project.File(wxT("pictures/cover.png")), project.File(wxT("pictures")), wxString(),
         project.File(wxT("pictures")), wxT("cover.png"), project.File(wxT("pictures"))},
        {"2 Mi characters", tooLong, tooLong, project.Path(), project.Path(), wxString(), project.Path()},
        {"a surrogate alone", surrogate, surrogate, project.Path(), project.Path(), wxString(), project.Path()},
        {"2 Mi characters and no folder", tooLong, tooLong, wxString(), pnGetDocumentDirectory(), wxString(),
         pnGetDocumentDirectory()},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // Rows go before the properties they show, and the source is then filled anew for this
        // entry.
        m_ctrl->ClearEditor();
        m_source.m_properties.Clear();
        m_source.folder = row.folder;
        m_source.Add(wxT("File"), row.value, wxT("filename"));
        m_source.Add(wxT("Folder"), row.pathValue, wxT("path"));
        m_ctrl->ShowData(&m_source);
        DialogScript script;
        wxString start, name, pathStart;
        // The two steps are used in order, so the first belongs to the File row and the second to
        // the Folder row. The loop below has to keep that order.
        script.Then([&](wxDialog* dialog) {
            if (auto* files = wxDynamicCast(dialog, wxFileDialog)) {
                start = files->GetDirectory();
                name = files->GetFilename();
            } else {
                ADD_FAILURE() << "not a file chooser";
            }
            return int(wxID_CANCEL);
        });
        script.Then([&](wxDialog* dialog) {
            // The starting folder is read from the chooser itself while it is open, before the
            // step cancels it.
            if (wxDynamicCast(dialog, wxDirDialog))
                pathStart = testutil::ChooserFolder(dialog);
            else
                ADD_FAILURE() << "not a folder chooser";
            return int(wxID_CANCEL);
        });
        for (const wxChar* label : {wxT("File"), wxT("Folder")}) {
            ASSERT_TRUE(Grid()->SelectProperty(Row(label), false));
            testutil::Pump();
            EXPECT_FALSE(m_ctrl->EditDetails(m_frame));
        }
        // A chooser that did not open would leave its step unused, and the empty strings compared
        // below would then say nothing about where it starts.
        EXPECT_TRUE(script.AllAnswered());
        EXPECT_EQ(Utf8(row.start), Utf8(pnExcerpt(start)));
        EXPECT_EQ(Utf8(row.name), Utf8(pnExcerpt(name)));
        EXPECT_EQ(Utf8(row.pathStart), Utf8(pnExcerpt(pathStart)));
        EXPECT_TRUE(m_source.m_properties.FindPropertyValueString(wxT("File")) == row.value) << "not kept";
        EXPECT_TRUE(m_source.m_properties.FindPropertyValueString(wxT("Folder")) == row.pathValue) << "not kept";
    }
}

TEST_F(PropertyEditor, EditDefaultPropertyOpensTheNamedRow)
{
    m_source.Add(wxT("Body"), wxT("b"), wxT("multiline"));
    m_source.Add(wxT("Other"), wxT("o"), wxT("string"));
    m_ctrl->ShowData(&m_source);
    // Two refusals come first: no name at all, and a name that belongs to no property. No dialog
    // is scripted yet, as neither may open one.
    EXPECT_FALSE(m_ctrl->EditDefaultProperty(&m_source)) << "no default named";
    m_source.defaultProperty = wxT("Missing");
    EXPECT_FALSE(m_ctrl->EditDefaultProperty(&m_source));

    m_source.defaultProperty = wxT("Body");
    DialogScript script;
    script.Then([](wxDialog* dialog) {
        EXPECT_NE(nullptr, dynamic_cast<wxMultiLineTextEditor*>(dialog));
        return int(wxID_CANCEL);
    });
    // True means that the row was found and its editor opened. It stays true although the step
    // cancels, unlike EditDetails, which gives false for a cancelled dialog.
    EXPECT_TRUE(m_ctrl->EditDefaultProperty(&m_source));
    // The named row stays selected after its editor has closed.
    EXPECT_EQ(Row(wxT("Body")), Grid()->GetSelection());
    EXPECT_EQ(m_frame, m_ctrl->FindTopLevelWindow());
}

// Fills two categories with different kinds of row and checks the whole list at once: headings,
// order, texts, and that it fits the window.
TEST_F(PropertyEditor, AShownListDisplaysEveryRowAndItsValue)
{
    Build(0);
    m_frame->SetTitle(wxT("Attributes"));
    m_source.Add(wxT("Value"), wxT("Moby Dick"), wxT("string"), wxT("Text"));
    rkProperty* role = m_source.Add(wxT("opf:role"), wxT("aut"), wxT("editablechoice"), wxT("Text"));
    role->m_choices.Add(wxT("aut"));
    role->m_choices.Add(wxT("edt"));
    m_source.Add(wxT("Notes"), wxT("line one\nline two"), wxT("multiline"), wxT("Text"));
    m_source.Add(wxT("Size"), wxVariant(12L), wxT("integer"), wxT("Look"));
    m_source.Add(wxT("Bold"), wxVariant(true), wxT("bool"), wxT("Look"));
    m_source.Add(wxT("Colour"), wxT("FF0000"), wxT("colour"), wxT("Look"));
    m_source.Add(wxT("Locked"), wxT("read only"), wxT("string"), wxT("Look"));
    m_ctrl->ShowData(&m_source);
    Grid()->SelectProperty(Row(wxT("Notes")), true);
    testutil::Pump(30);

    // Every row in its category, in order, with the text it shows; all of
    // them inside the window at its size, the chosen row selected.
    std::vector<std::string> shown;
    // Row rectangles are measured within the grid, so the client height is the lowest place where
    // a row's bottom edge can still be seen.
    const int height = Grid()->GetClientSize().y;
    for (wxPropertyGridIterator it = Grid()->GetIterator(wxPG_ITERATE_VISIBLE); !it.AtEnd(); ++it) {
        wxPGProperty* p = *it;
        // This gives the display text of the cell, so a switch reads "True" with a capital and the
        // line break in Notes appears as a backslash and an n.
        shown.push_back(p->IsCategory() ? "[" + Utf8(p->GetLabel()) + "]"
                                        : Utf8(p->GetLabel()) + "=" + Utf8(p->GetValueAsString()));
        EXPECT_LE(Grid()->GetPropertyRect(p, p).GetBottom(), height) << Utf8(p->GetLabel());
    }
    const std::vector<std::string> expected = {
        "[Text]", "Value=Moby Dick", "opf:role=aut", "Notes=line one\\nline two",
        "[Look]", "Size=12", "Bold=True", "Colour=FF0000", "Locked=read only",
    };
    EXPECT_EQ(expected, shown);
    EXPECT_EQ(Row(wxT("Notes")), Grid()->GetSelection());
    EXPECT_FALSE(Row(wxT("Locked"))->IsEnabled());
}

TEST(PropertyTextForms, SingleAndMultiLineForms)
{
    struct Row {
        const wxChar* text;
        const wxChar* single;
        const wxChar* back;
    };
    // The way back is not an exact inverse. "\r\n" turns into two marks and returns as two line
    // feeds, and a lone "\r" returns as "\n". "C:\new" is unchanged by the first step because it
    // has no line break, but its backslash and n are then read as one, which leaves "C:", a line
    // feed and "ew".
    const Row rows[] = {
        {wxT("plain text"), wxT("plain text"), wxT("plain text")},
        {wxT("a\nb"), wxT("a\\nb"), wxT("a\nb")},
        {wxT("a\r\nb"), wxT("a\\n\\nb"), wxT("a\n\nb")},
        {wxT("a\rb"), wxT("a\\nb"), wxT("a\nb")},
        {wxT("C:\\new"), wxT("C:\\new"), wxT("C:\new")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(Utf8(row.text));
        EXPECT_EQ(row.single, wxConvertToSingleText(row.text));
        EXPECT_EQ(row.back, wxConvertToMultilineText(wxConvertToSingleText(row.text)));
    }
}

TEST(PropertyGridExtras, ComboBoxAndButtonEditorIsRegisteredOnce)
{
    // Calling the setup twice has to leave the same editor object in place, since rows refer to
    // the editor by that pointer and the grid finds it by name.
    rkPropertyGridExtrasInit();
    wxPGEditor* first = wxPGEditor_ComboBoxAndButton;
    ASSERT_NE(nullptr, first);
    rkPropertyGridExtrasInit();
    EXPECT_EQ(first, wxPGEditor_ComboBoxAndButton);
    EXPECT_EQ(first, wxPropertyGrid::GetEditorByName(wxT("ComboBoxAndButton")));
    EXPECT_EQ(wxT("ComboBoxAndButton"), first->GetName());
}

TEST(PropertyGridExtras, ColourChooserGivesTheChoiceOrAnInvalidColour)
{
    DialogScript script;
    // Starts as a colour that neither call uses, so the last check can pass only if the second
    // step has really run.
    wxColour preset(1, 2, 3);
    script.Then([&](wxDialog* dialog) {
        auto* chooser = wxDynamicCast(dialog, wxColourDialog);
        EXPECT_TRUE(chooser && chooser->GetColourData().GetChooseFull());
        EXPECT_EQ(wxT("Pick"), dialog->GetTitle());
        return int(wxID_CANCEL);
    });
    // The caller learns of a cancel from an invalid colour, so IsOk has to be asked before the
    // result is used.
    EXPECT_FALSE(wxGetColourFromUserEx(nullptr, wxColour(10, 20, 30), wxT("Pick")).IsOk());
    script.Then([&](wxDialog* dialog) {
        preset = wxDynamicCast(dialog, wxColourDialog)->GetColourData().GetColour();
        return int(wxID_OK);
    });
    wxColourData blank;
    // An invalid starting colour is not passed on: the chooser keeps its default, and OK without a
    // choice returns that same colour.
    EXPECT_EQ(blank.GetColour(), wxGetColourFromUserEx(nullptr, wxColour(), wxEmptyString));
    EXPECT_EQ(blank.GetColour(), preset);
}

TEST(MultiLineTextEditor, OkTransfersTheTextCancelKeepsIt)
{
    struct Case {
        int button;
        const wxChar* expected;
    };
    // The field gets the same new text in both cases, so the button alone accounts for the
    // different results.
    for (const Case& c : {Case{wxID_OK, wxT("new\ntext")}, Case{wxID_CANCEL, wxT("old")}}) {
        wxMultiLineTextEditor dialog(nullptr, -1, wxT("Edit Text Property"), wxT("Edit Notes:"), wxT("old"));
        DialogScript script;
        script.Then([&](wxDialog*) {
            // Queued to run inside the modal loop. The references it captures stay valid, because
            // ShowModal does not return until this code has pressed a button.
            dialog.CallAfter([&] {
                for (wxWindow* child : dialog.GetChildren()) {
                    if (auto* text = wxDynamicCast(child, wxTextCtrl)) {
                        // The field was filled from the value given to the constructor.
                        EXPECT_EQ(wxT("old"), text->GetValue());
                        text->SetValue(wxT("new\ntext"));
                    }
                }
                testutil::Click(&dialog, c.button);
            });
            return int(wxID_NONE);
        });
        EXPECT_EQ(c.button, dialog.ShowModal());
        // Cancel leaves m_value at "old" although the field already showed the new text: the text
        // is copied out on OK and not while typing.
        EXPECT_EQ(c.expected, dialog.m_value);
    }
}
