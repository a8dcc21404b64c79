// The translated validator, the variant and excerpt validators and the
// drop-target notebook, on real controls.
#include "widgets/pndroptargetnotebook.h"
#include "widgets/pnexcerptfield.h"
#include "widgets/wxgenerictranslatedvalidator.h"
#include "widgets/wxgenericvariantvalidator.h"

#include "guiactions.h"
#include "guitestutil.h"
#include "modalanswerer.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/checklst.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/frame.h>
#include <wx/gauge.h>
#include <wx/listbox.h>
#include <wx/panel.h>
#include <wx/radiobox.h>
#include <wx/scrolbar.h>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/spinbutt.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <functional>
#include <memory>

namespace {

// A frame for the controls of one test, destroyed with them.
struct ControlFrame {
    ControlFrame() { frame = new wxFrame(nullptr, wxID_ANY, wxT("Controls")); }
    ~ControlFrame()
    {
        // Destroying the frame takes its controls and their validators along. The deletion is put
        // off until events are handled, so one round is pumped to have it done before the next
        // test.
        frame->Destroy();
        testutil::Pump(1);
    }
    wxFrame* frame;
};

// Builds a toolkit array from UTF-8 literals and keeps their order, so positions in the array can
// be compared with selections.
wxArrayString Strings(std::initializer_list<const char*> items)
{
    wxArrayString a;
    for (const char* s : items)
        a.Add(wxString::FromUTF8(s));
    return a;
}

// Sets the validator on the control (which keeps a clone) and returns that clone.
wxValidator* Attach(wxWindow* control, const wxValidator& validator)
{
    // The clone belongs to the control: the returned pointer is good only as long as the control
    // lives and gets no other validator.
    control->SetValidator(validator);
    return control->GetValidator();
}

} // namespace

TEST(TranslatedValidator, MovesValuesBetweenVariablesAndControls)
{
    ControlFrame f;
    wxWindow* p = f.frame;
    // Labels shown in another language; the variable holds the untranslated values.
    const wxArrayString values = Strings({"Left", "Right"});
    // The two lists are matched by position: "Right" is at index 1 in the values, so index 1,
    // "Droite", is what gets selected. The transfer back goes the same way, from the selected
    // index to the untranslated word.
    const wxArrayString shown = Strings({"Gauche", "Droite"});

    // A row holds functions and not finished controls, so each control is made when its turn comes
    // and the variable is set just before it is bound.
    struct Row {
        const char* what;
        std::function<wxWindow*()> make;
        std::function<wxGenericTranslatedValidator()> validator;
        std::function<void(wxWindow*)> check;  // after the transfer to the window
        std::function<void(wxWindow*)> edit;   // the user's change
        std::function<void()> read;            // the variable after the transfer back
    };
    // All rows share these variables. Each row's validator function sets the one it needs first,
    // so no row depends on what the row before it left behind.
    bool flag = true;
    int number = 0;
    wxString text;
    wxArrayInt indices;
    // Some controls are lenient on the way back: a text field bound to an int reads leading
    // digits, so "7x" gives 7, and "none" gives 0. A combo box finds "beta" as "Beta", and takes a
    // string it doesn't list as its typed value. A list box with nothing selected leaves the
    // variable alone, so "Elsewhere" stays.
    const Row rows[] = {
        {"check box, bool", [&] { return new wxCheckBox(p, wxID_ANY, wxT("x")); },
         [&] { flag = true; return wxGenericTranslatedValidator(&flag); },
         [](wxWindow* w) { EXPECT_TRUE(static_cast<wxCheckBox*>(w)->GetValue()); },
         [](wxWindow* w) { static_cast<wxCheckBox*>(w)->SetValue(false); },
         [&] { EXPECT_FALSE(flag); }},
        {"gauge, int", [&] { return new wxGauge(p, wxID_ANY, 100); },
         [&] { number = 40; return wxGenericTranslatedValidator(&number); },
         [](wxWindow* w) { EXPECT_EQ(40, static_cast<wxGauge*>(w)->GetValue()); },
         [](wxWindow* w) { static_cast<wxGauge*>(w)->SetValue(70); },
         [&] { EXPECT_EQ(70, number); }},
        {"radio box, int", [&] { return new wxRadioBox(p, wxID_ANY, wxT("r"), wxDefaultPosition, wxDefaultSize, shown); },
         [&] { number = 1; return wxGenericTranslatedValidator(&number); },
         [](wxWindow* w) { EXPECT_EQ(1, static_cast<wxRadioBox*>(w)->GetSelection()); },
         [](wxWindow* w) { static_cast<wxRadioBox*>(w)->SetSelection(0); },
         [&] { EXPECT_EQ(0, number); }},
        {"slider, int", [&] { return new wxSlider(p, wxID_ANY, 0, 0, 100); },
         [&] { number = 25; return wxGenericTranslatedValidator(&number); },
         [](wxWindow* w) { EXPECT_EQ(25, static_cast<wxSlider*>(w)->GetValue()); },
         [](wxWindow* w) { static_cast<wxSlider*>(w)->SetValue(75); },
         [&] { EXPECT_EQ(75, number); }},
        {"scroll bar, int",
         [&] {
             // The arguments are position, thumb size, range and page size. The range has to be
             // set before the transfer, or the positions 30 and 60 would have no room.
             auto* s = new wxScrollBar(p, wxID_ANY);
             s->SetScrollbar(0, 1, 100, 10);
             return s;
         },
         [&] { number = 30; return wxGenericTranslatedValidator(&number); },
         [](wxWindow* w) { EXPECT_EQ(30, static_cast<wxScrollBar*>(w)->GetThumbPosition()); },
         [](wxWindow* w) { static_cast<wxScrollBar*>(w)->SetThumbPosition(60); },
         [&] { EXPECT_EQ(60, number); }},
        {"spin button, int",
         [&] {
             // The range is set first so that 12 and 3 are both values the button can hold.
             auto* s = new wxSpinButton(p, wxID_ANY);
             s->SetRange(0, 100);
             return s;
         },
         [&] { number = 12; return wxGenericTranslatedValidator(&number); },
         [](wxWindow* w) { EXPECT_EQ(12, static_cast<wxSpinButton*>(w)->GetValue()); },
         [](wxWindow* w) { static_cast<wxSpinButton*>(w)->SetValue(3); },
         [&] { EXPECT_EQ(3, number); }},
        {"spin control, int", [&] { return new wxSpinCtrl(p, wxID_ANY); },
         [&] { number = 42; return wxGenericTranslatedValidator(&number); },
         [](wxWindow* w) { EXPECT_EQ(42, static_cast<wxSpinCtrl*>(w)->GetValue()); },
         [](wxWindow* w) { static_cast<wxSpinCtrl*>(w)->SetValue(7); },
         [&] { EXPECT_EQ(7, number); }},
        {"button, string", [&] { return new wxButton(p, wxID_ANY, wxT("old")); },
         [&] { text = wxT("Press"); return wxGenericTranslatedValidator(&text, values); },
         [](wxWindow* w) { EXPECT_EQ(wxT("Press"), w->GetLabel()); },
         [](wxWindow* w) { w->SetLabel(wxT("Pressed")); },
         [&] { EXPECT_EQ(wxT("Pressed"), text); }},
        {"combo box, string found regardless of case",
         [&] { return new wxComboBox(p, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, Strings({"Alpha", "Beta"})); },
         [&] { text = wxT("beta"); return wxGenericTranslatedValidator(&text, values); },
         [](wxWindow* w) { EXPECT_EQ(1, static_cast<wxComboBox*>(w)->GetSelection()); },
         [](wxWindow* w) { static_cast<wxComboBox*>(w)->SetValue(wxT("Gamma")); },
         [&] { EXPECT_EQ(wxT("Gamma"), text); }},
        {"combo box, unknown string becomes the value",
         [&] { return new wxComboBox(p, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, Strings({"Alpha"})); },
         [&] { text = wxT("Delta"); return wxGenericTranslatedValidator(&text, values); },
         [](wxWindow* w) { EXPECT_EQ(wxT("Delta"), static_cast<wxComboBox*>(w)->GetValue()); },
         [](wxWindow*) {}, [&] { EXPECT_EQ(wxT("Delta"), text); }},
        {"choice, translated string",
         [&] { return new wxChoice(p, wxID_ANY, wxDefaultPosition, wxDefaultSize, shown); },
         [&] { text = wxT("Right"); return wxGenericTranslatedValidator(&text, values); },
         [](wxWindow* w) { EXPECT_EQ(1, static_cast<wxChoice*>(w)->GetSelection()); },
         [](wxWindow* w) { static_cast<wxChoice*>(w)->SetSelection(0); },
         [&] { EXPECT_EQ(wxT("Left"), text); }},
        {"choice, value not in the list leaves the selection",
         [&] {
             // "Centre" is not among the values, so the transfer succeeds but leaves selection 1
             // in place. The transfer back then reads that selection, and the variable ends up as
             // "Right" and not as "Centre".
             auto* c = new wxChoice(p, wxID_ANY, wxDefaultPosition, wxDefaultSize, shown);
             c->SetSelection(1);
             return c;
         },
         [&] { text = wxT("Centre"); return wxGenericTranslatedValidator(&text, values); },
         [](wxWindow* w) { EXPECT_EQ(1, static_cast<wxChoice*>(w)->GetSelection()); },
         [](wxWindow*) {}, [&] { EXPECT_EQ(wxT("Right"), text); }},
        {"choice, int", [&] { return new wxChoice(p, wxID_ANY, wxDefaultPosition, wxDefaultSize, shown); },
         [&] { number = 1; return wxGenericTranslatedValidator(&number); },
         [](wxWindow* w) { EXPECT_EQ(1, static_cast<wxChoice*>(w)->GetSelection()); },
         [](wxWindow* w) { static_cast<wxChoice*>(w)->SetSelection(0); },
         [&] { EXPECT_EQ(0, number); }},
        {"static text, string", [&] { return new wxStaticText(p, wxID_ANY, wxT("old")); },
         [&] { text = wxT("Label"); return wxGenericTranslatedValidator(&text, values); },
         [](wxWindow* w) { EXPECT_EQ(wxT("Label"), w->GetLabel()); },
         [](wxWindow*) {}, [&] { EXPECT_EQ(wxT("Label"), text); }},
        {"text control, int", [&] { return new wxTextCtrl(p, wxID_ANY); },
         [&] { number = 42; return wxGenericTranslatedValidator(&number); },
         [](wxWindow* w) { EXPECT_EQ(wxT("42"), static_cast<wxTextCtrl*>(w)->GetValue()); },
         [](wxWindow* w) { static_cast<wxTextCtrl*>(w)->SetValue(wxT("7x")); },
         [&] { EXPECT_EQ(7, number); }},
        {"text control, int without digits", [&] { return new wxTextCtrl(p, wxID_ANY); },
         [&] { number = 5; return wxGenericTranslatedValidator(&number); },
         [](wxWindow*) {}, [](wxWindow* w) { static_cast<wxTextCtrl*>(w)->SetValue(wxT("none")); },
         [&] { EXPECT_EQ(0, number); }},
        {"text control, string", [&] { return new wxTextCtrl(p, wxID_ANY); },
         [&] { text = wxT("Title"); return wxGenericTranslatedValidator(&text, values); },
         [](wxWindow* w) { EXPECT_EQ(wxT("Title"), static_cast<wxTextCtrl*>(w)->GetValue()); },
         [](wxWindow* w) { static_cast<wxTextCtrl*>(w)->SetValue(wxT("New title")); },
         [&] { EXPECT_EQ(wxT("New title"), text); }},
        {"check list box, int array",
         [&] { return new wxCheckListBox(p, wxID_ANY, wxDefaultPosition, wxDefaultSize, Strings({"a", "b", "c"})); },
         [&] { indices = wxArrayInt(); indices.Add(2); return wxGenericTranslatedValidator(&indices); },
         [](wxWindow* w) {
             // Only the listed index may be ticked, so the other two are checked as well. Ticking
             // item 0 afterwards gives the indices 0 and 2, in list order and not in the order of
             // ticking.
             auto* l = static_cast<wxCheckListBox*>(w);
             EXPECT_TRUE(!l->IsChecked(0) && !l->IsChecked(1) && l->IsChecked(2));
         },
         [](wxWindow* w) { static_cast<wxCheckListBox*>(w)->Check(0); },
         [&] { ASSERT_EQ(2u, indices.size()); EXPECT_EQ(0, indices[0]); EXPECT_EQ(2, indices[1]); }},
        {"list box, int array",
         [&] { return new wxListBox(p, wxID_ANY, wxDefaultPosition, wxDefaultSize, Strings({"a", "b", "c"}), wxLB_MULTIPLE); },
         [&] { indices = wxArrayInt(); indices.Add(1); return wxGenericTranslatedValidator(&indices); },
         [](wxWindow* w) { EXPECT_TRUE(static_cast<wxListBox*>(w)->IsSelected(1)); },
         [](wxWindow* w) { static_cast<wxListBox*>(w)->SetSelection(2); },
         [&] { ASSERT_EQ(2u, indices.size()); EXPECT_EQ(1, indices[0]); EXPECT_EQ(2, indices[1]); }},
        {"list box, translated string without selection",
         [&] { return new wxListBox(p, wxID_ANY, wxDefaultPosition, wxDefaultSize, shown); },
         [&] { text = wxT("Elsewhere"); return wxGenericTranslatedValidator(&text, values); },
         [](wxWindow* w) { EXPECT_EQ(wxNOT_FOUND, static_cast<wxListBox*>(w)->GetSelection()); },
         [](wxWindow*) {}, [&] { EXPECT_EQ(wxT("Elsewhere"), text); }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        wxWindow* control = r.make();
        // The validator returned by the row is a temporary that is gone after this line. Only the
        // clone in the control goes on, and it writes through the same pointer to the variable.
        wxValidator* v = Attach(control, r.validator());
        // The order matters: the edit comes after the first transfer, which would overwrite it,
        // and the second transfer must then carry the edit and not the old value.
        ASSERT_TRUE(v->TransferToWindow());
        r.check(control);
        r.edit(control);
        ASSERT_TRUE(v->TransferFromWindow());
        r.read();
        // Validate accepts every row, even the int field that holds "none". Bad input is turned
        // into a value by the transfer and is not refused here.
        EXPECT_TRUE(v->Validate(p));
    }
}

TEST(TranslatedValidator, RefusesWhatItCannotBind)
{
    ControlFrame f;
    int number = 3;
    bool flag = true;
    struct Row {
        const char* what;
        wxWindow* control;
        wxGenericTranslatedValidator validator;
    };
    // The check box works with a bool and the text field with an int or a string in the test
    // above, so it is the pairing that is refused. A panel has no value to bind at all.
    const Row rows[] = {
        {"check box with an int", new wxCheckBox(f.frame, wxID_ANY, wxT("x")), wxGenericTranslatedValidator(&number)},
        {"text control with a bool", new wxTextCtrl(f.frame, wxID_ANY), wxGenericTranslatedValidator(&flag)},
        {"panel", new wxPanel(f.frame), wxGenericTranslatedValidator(&number)},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        wxValidator* v = Attach(r.control, r.validator);
        // Both directions have to report failure, so a wrong binding can't look like a transfer
        // that had nothing to do.
        EXPECT_FALSE(v->TransferToWindow());
        EXPECT_FALSE(v->TransferFromWindow());
    }
    // This validator was never set on a control, so it has no window to write to.
    wxGenericTranslatedValidator loose(&number);
    EXPECT_FALSE(loose.TransferToWindow()) << "no window";
    // None of the failed transfers may have touched the variable.
    EXPECT_EQ(3, number);
}

TEST(VariantValidator, TransfersByVariantTypeAndControl)
{
    ControlFrame f;
    // The expected variant carries no name, since the name is checked apart against the initial
    // one. The flag stands for both directions: a type that can't be bound fails to the window and
    // from it.
    struct Row {
        const char* what;
        wxVariant initial;
        std::function<wxWindow*()> make;
        std::function<wxString(wxWindow*)> shown;  // what the control shows
        std::function<void(wxWindow*)> edit;
        wxVariant expected;  // the variant after the transfer back
        bool transfers;
    };
    const Row rows[] = {
        {"string on a text field", wxVariant(wxT("A Book Title"), wxT("Value")),
         [&] { return new wxTextCtrl(f.frame, wxID_ANY); },
         [](wxWindow* w) { return static_cast<wxTextCtrl*>(w)->GetValue(); },
         [](wxWindow* w) { static_cast<wxTextCtrl*>(w)->SetValue(wxT("Edited Title")); },
         wxVariant(wxT("Edited Title")), true},
        {"empty string on a text field", wxVariant(wxString(), wxT("Value")),
         [&] { return new wxTextCtrl(f.frame, wxID_ANY); },
         [](wxWindow* w) { return static_cast<wxTextCtrl*>(w)->GetValue(); },
         [](wxWindow*) {}, wxVariant(wxString()), true},
        {"long on a spin control", wxVariant(42L, wxT("Value")),
         [&] { return new wxSpinCtrl(f.frame, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS, 0, 100); },
         [](wxWindow* w) { return wxString::Format(wxT("%d"), static_cast<wxSpinCtrl*>(w)->GetValue()); },
         [](wxWindow* w) { static_cast<wxSpinCtrl*>(w)->SetValue(7); }, wxVariant(7L), true},
        {"bool on a check box", wxVariant(true, wxT("Value")),
         [&] { return new wxCheckBox(f.frame, wxID_ANY, wxT("x")); },
         [](wxWindow* w) { return static_cast<wxCheckBox*>(w)->GetValue() ? wxString(wxT("ticked")) : wxString(wxT("clear")); },
         [](wxWindow* w) { static_cast<wxCheckBox*>(w)->SetValue(false); }, wxVariant(false), true},
        {"double binds nothing", wxVariant(1.5, wxT("Value")),
         [&] { auto* t = new wxTextCtrl(f.frame, wxID_ANY); t->SetValue(wxT("untouched")); return t; },
         [](wxWindow* w) { return static_cast<wxTextCtrl*>(w)->GetValue(); },
         [](wxWindow*) {}, wxVariant(1.5), false},
        {"null variant binds nothing", wxVariant(),
         [&] { auto* t = new wxTextCtrl(f.frame, wxID_ANY); t->SetValue(wxT("untouched")); return t; },
         [](wxWindow* w) { return static_cast<wxTextCtrl*>(w)->GetValue(); },
         [](wxWindow*) {}, wxVariant(), false},
    };
    // These texts go with the rows by position, so a new row needs its text at the same place
    // here.
    const wxString shownBefore[] = {wxT("A Book Title"), wxT(""), wxT("42"), wxT("ticked"),
                                    wxT("untouched"), wxT("untouched")};
    for (size_t i = 0; i < std::size(rows); ++i) {
        const Row& r = rows[i];
        SCOPED_TRACE(r.what);
        // The validator writes into this copy, so the row keeps the initial value for the check of
        // the name at the end.
        wxVariant variant = r.initial;
        wxWindow* control = r.make();
        {
            // The window keeps its own clone; the one made here is gone before the
            // transfers.
            wxGenericVariantValidator onStack(&variant);
            control->SetValidator(onStack);
        }
        wxValidator* v = control->GetValidator();
        EXPECT_TRUE(v->Validate(f.frame));
        // For the double and the null variant the transfer reports false, and the field must still
        // show "untouched".
        EXPECT_EQ(r.transfers, v->TransferToWindow());
        EXPECT_EQ(shownBefore[i], r.shown(control));
        r.edit(control);
        EXPECT_EQ(r.transfers, v->TransferFromWindow());
        // The type must survive as well as the value: the 7 from the spin control has to come back
        // as a long, not as a text.
        EXPECT_EQ(r.expected.GetType(), variant.GetType());
        EXPECT_TRUE(r.expected == variant) << variant.MakeString();
        EXPECT_EQ(r.initial.GetName(), variant.GetName()) << "the variant keeps its name";
    }
}

namespace {

// A source notebook with the given page ids.
wxAuiNotebook* SourceWith(wxWindow* parent, std::initializer_list<int> ids)
{
    // The ids become the window ids of the pages, in the order given. With 7001 and 7002, page
    // index 0 has id 7001.
    auto* source = new wxAuiNotebook(parent);
    for (int id : ids)
        source->AddPage(new wxPanel(source, id), wxString::Format(wxT("Page %d"), id));
    return source;
}

} // namespace

TEST(DropTargetNotebook, AcceptsOnlyListedPagesAndNeverTheLastOne)
{
    ControlFrame f;
    auto* target = new pnDropTargetNotebook(f.frame);
    // The list is changed in place through the notebook, so only id 7001 is accepted for all the
    // rows below.
    target->GetAcceptedPageIds().Add(7001);
    struct Row {
        const char* what;
        std::initializer_list<int> sourcePages;
        int dragged;  // index in the source
        bool allowed;
    };
    // The first two rows drag from the same pair of pages and differ only in the id. The third
    // drags the listed page 7001, but it is the only page, and taking it would leave the source
    // notebook empty.
    const Row rows[] = {
        {"listed page", {7001, 7002}, 0, true},
        {"unlisted page", {7001, 7002}, 1, false},
        {"only page, even when listed", {7001}, 0, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        wxAuiNotebook* source = SourceWith(f.frame, r.sourcePages);
        // The question is asked with an event made by hand, so no mouse drag is needed. The
        // selection is an index in the source notebook, and the target has to look up the page's
        // id from there.
        wxAuiNotebookEvent event(wxEVT_AUINOTEBOOK_ALLOW_DND, source->GetId());
        event.SetSelection(r.dragged);
        event.SetEventObject(source);
        event.SetDragSource(source);
        event.Veto();  // the toolkit asks with a refusal the owner must lift
        // The event is handled before this call returns, so the answer can be read from the event
        // itself on the next line.
        target->GetEventHandler()->ProcessEvent(event);
        EXPECT_EQ(r.allowed, event.IsAllowed());
        // The source goes before the next row, which makes a new one with its own pages.
        source->Destroy();
    }
}

// A text field shows a text whole and editable up to the entry's own limit of
// 65,534 bytes of UTF-8; a longer text it shows in part, read-only, with a note
// saying so, and gives back whole whatever happens to the part shown.  Only
// the note's Replace button lets a new text take its place.  Both bindings of
// a text to a field (a string and a metadata variant) behave alike.
TEST(ExcerptValidator, ShowsWholeOrInPartAndNeverWritesThePartBack)
{
    // Four-byte characters up to the limit: the bound counts bytes, not
    // characters.
    const wxString emoji(wxUniChar(0x1F600), pnFIELD_TEXT_BYTES / 4);
    // The limit divided by 4 is 16,383, and so many four-byte characters make 65,532 bytes. Two
    // ASCII letters fill the remaining two bytes, and a third goes one byte over.
    const wxString atLimit = emoji + wxT("ab");          // 65,534 bytes
    const wxString overLimit = emoji + wxT("abc");       // 65,535 bytes
    // Leaving out one four-byte character gives 65,530 bytes. "The " takes four more, so that edit
    // ends exactly at the limit and has to be accepted whole.
    const wxString underLimit = emoji.Mid(1) + wxT("ab"); // room for a word
    // An ellipsis in the text where the part shown ends: the part ends in one
    // too, and must still not pass for the text.
    const wxString ellipsisInside = wxString(wxT('y'), pnSHOWN_FIELD_LENGTH) + wxUniChar(0x2026)
                                    + wxString(wxT('z'), pnFIELD_TEXT_BYTES);
    // Mixes characters of one, two, three and four bytes in UTF-8, so a text shown whole is
    // compared beyond ASCII too.
    const wxString shortText = wxT("Title \u00e9\u4e2d\U0001F600");
    // A row says how the text is shown, what is done to the field, and what the bound value must
    // be after the transfer back. Rows that leave out the last member expect no message.
    struct Row {
        const char* what;
        wxString text;
        bool part;  // shown in part
        std::function<void(wxTextCtrl&)> act;  // what the user does; null: nothing
        wxString expected;
        bool refused = false;  // the field refuses the key, and says why
    };
    // Inserts at the front through the control's own call. In a field with room the rest of the
    // text must follow unharmed; in a full one nothing may change.
    const auto keyAtStart = [](wxTextCtrl& field) {
        field.SetInsertionPoint(0);
        field.WriteText(wxT("The "));
    };
    // The field is edited but ends with the text it began with, so the transfer back must give
    // exactly the original. The removed range is the one character just added at the end.
    const auto keyTypedAndDeleted = [](wxTextCtrl& field) {
        field.SetInsertionPointEnd();
        field.WriteText(wxT("!"));
        field.Remove(field.GetLastPosition() - 1, field.GetLastPosition());
    };
    // Edits the program's own calls could still make inside a read-only part.
    const auto appendToPart = [](wxTextCtrl& field) { field.AppendText(wxT("!")); };
    // Pressing Replace must leave the field empty and editable, so what is typed next is the whole
    // new text and not an addition to the part shown before.
    const auto replaceAndType = [](wxTextCtrl& field) {
        pnLongTextNote* note = pnExcerptedField::NoteOf(&field);
        ASSERT_TRUE(note && note->IsShown());
        testutil::Click(note->GetReplaceButton());
        EXPECT_TRUE(field.IsEditable());
        EXPECT_TRUE(field.IsEmpty());
        field.WriteText(wxT("New"));
    };
    // Nothing is typed after the button, so the field still counts as replacing. That state is
    // what keeps the empty field from being written back over the long text.
    const auto replaceOnly = [](wxTextCtrl& field) {
        testutil::Click(pnExcerptedField::NoteOf(&field)->GetReplaceButton());
        EXPECT_TRUE(pnExcerptedField::IsReplacing(&field));
        EXPECT_TRUE(field.IsEmpty());
    };
    // The first typed letter ends the replacing state. Deleting it again leaves a field as empty
    // as the one above, but now the emptiness is the user's own text and the result is an empty
    // string.
    const auto replaceTypeAndEmpty = [](wxTextCtrl& field) {
        testutil::Click(pnExcerptedField::NoteOf(&field)->GetReplaceButton());
        field.WriteText(wxT("N"));
        EXPECT_FALSE(pnExcerptedField::IsReplacing(&field));
        field.Remove(0, 1);
    };
    const Row rows[] = {
        {"short, left alone", shortText, false, nullptr, shortText},
        {"short, key at the start", shortText, false, keyAtStart, wxT("The ") + shortText},
        {"at the limit, left alone", atLimit, false, nullptr, atLimit},
        {"under the limit, key at the start", underLimit, false, keyAtStart, wxT("The ") + underLimit},
        {"under the limit, key typed and deleted", underLimit, false, keyTypedAndDeleted, underLimit},
        // The entry is full: it refuses more keys, and says why.
        {"at the limit, key at the start", atLimit, false, keyAtStart, atLimit, true},
        {"a byte over, left alone", overLimit, true, nullptr, overLimit},
        {"a byte over, part changed by the program", overLimit, true, appendToPart, overLimit},
        {"a byte over, replaced and typed", overLimit, true, replaceAndType, wxT("New")},
        // A Replace pressed by mistake loses nothing: the field stands for
        // the whole text until a new one is typed.
        {"a byte over, replaced and left empty", overLimit, true, replaceOnly, overLimit},
        {"a byte over, replaced, typed and emptied", overLimit, true, replaceTypeAndEmpty, wxString()},
        {"ellipsis where the part ends, left alone", ellipsisInside, true, nullptr, ellipsisInside},
    };
    ControlFrame controls;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Each row runs once bound to a string and once to a variant, with the same expectations
        // for both.
        for (const bool variant : {false, true}) {
            SCOPED_TRACE(variant ? "variant" : "string");
            auto* panel = new wxPanel(controls.frame);
            auto* sizer = new wxBoxSizer(wxHORIZONTAL);
            auto* field = new wxTextCtrl(panel, wxID_ANY);
            sizer->Add(field, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
            panel->SetSizer(sizer);
            // Both targets are made anew for each run, but only one of them is bound. The result
            // is read from that one further down.
            wxString text = row.text;
            wxVariant value(row.text, wxT("Value"));
            // Both validators are temporaries; the field keeps a clone that points to the variable
            // above.
            if (variant)
                field->SetValidator(wxGenericVariantValidator(&value));
            else
                field->SetValidator(pnExcerptValidator(&text));
            ASSERT_TRUE(field->GetValidator()->TransferToWindow());
            // A text shown in part and a read-only field go together: the part can't be edited,
            // and a whole text can.
            EXPECT_EQ(row.part, pnExcerptedField::IsExcerpt(field));
            EXPECT_EQ(!row.part, field->IsEditable());
            if (row.part) {
                // The long texts are compared inside EXPECT_TRUE because EXPECT_EQ would print
                // both of them, thousands of characters each, when they differ.
                EXPECT_TRUE(field->GetValue() == pnExcerpt(row.text, pnSHOWN_FIELD_LENGTH));
                pnLongTextNote* note = pnExcerptedField::NoteOf(field);
                ASSERT_NE(nullptr, note);
                EXPECT_TRUE(note->IsShown());
                // The label holds line breaks where the words were wrapped, so these are turned
                // back into spaces before the comparison. The note is made from two lengths
                // counted in characters, although the limit itself counts bytes.
                wxString words = note->GetWords()->GetLabel();
                words.Replace(wxT("\n"), wxT(" "));  // wrapped to the field
                EXPECT_EQ(pnFieldExcerptNote(pnSHOWN_FIELD_LENGTH, row.text.length()), words);
                EXPECT_TRUE(note->GetReplaceButton()->IsShown());
                // The whole text has to be at hand while only a part is shown, since the transfer
                // back depends on it.
                EXPECT_TRUE(pnExcerptedField::WholeText(field) == row.text);
            } else {
                EXPECT_TRUE(field->GetValue() == row.text) << field->GetValue().length() << " characters shown";
            }
            {
                // An answer is prepared only for the row that expects a message, so a message in
                // any other row fails the test. The answerer lives just for the user's action and
                // the events that follow it.
                ModalAnswerer answers;
                if (row.refused)
                    answers.AnswerMessage(wxID_OK);
                if (row.act)
                    row.act(*field);
                // The events are handled before the messages are counted, so a message that comes
                // only after the key is counted too.
                testutil::Pump();
                EXPECT_EQ(row.refused ? 1u : 0u, answers.Messages().size());
            }
            // The transfer is asserted for every row, also where the key was refused or the part
            // was changed: the field must always have something valid to give back.
            ASSERT_TRUE(field->GetValidator()->TransferFromWindow());
            const wxString result = variant ? value.GetString() : text;
            EXPECT_TRUE(result == row.expected) << result.length() << " characters";
            if (variant) {
                // The new value goes into the variant without taking away its name.
                EXPECT_EQ(wxT("Value"), value.GetName());
            }
            // The panel goes while the two variables still exist, so the validator in the field
            // never outlives what it points to.
            panel->Destroy();
        }
    }
}

// A field the user cannot edit (a location shown for reference) says what it
// shows of a long text but offers no Replace; shown a short text again, it is
// whole, without the note, and as read-only as it was made.
TEST(ExcerptValidator, ReadOnlyFieldHasNoReplaceAndShortTextsHideTheNote)
{
    ControlFrame controls;
    auto* panel = new wxPanel(controls.frame);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    auto* field = new wxTextCtrl(panel, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, wxTE_READONLY);
    sizer->Add(field, 0, wxGROW | wxALL, 5);
    panel->SetSizer(sizer);
    // One byte per letter makes this 65,535 bytes, the shortest text that is shown in part.
    wxString text(wxT('p'), pnFIELD_TEXT_BYTES + 1);
    field->SetValidator(pnExcerptValidator(&text));
    field->GetValidator()->TransferToWindow();
    pnLongTextNote* note = pnExcerptedField::NoteOf(field);
    ASSERT_NE(nullptr, note);
    EXPECT_TRUE(note->IsShown());
    // The field was made read-only, so the note may say what is shown but must not offer a way to
    // change it.
    EXPECT_FALSE(note->GetReplaceButton()->IsShown());

    // The validator holds a pointer to the variable, so a new value and another transfer are
    // enough to show the new text. No new validator is needed.
    text = wxT("/home/reader/book");
    field->GetValidator()->TransferToWindow();
    EXPECT_FALSE(pnExcerptedField::IsExcerpt(field));
    // The note is hidden and not destroyed, so the pointer fetched before the second transfer can
    // still be asked.
    EXPECT_FALSE(note->IsShown());
    // In the test above a whole text makes the field editable. Here the field has to go back to
    // the state it was made in, so that state must be remembered while a part is shown.
    EXPECT_FALSE(field->IsEditable());
    EXPECT_EQ(wxT("/home/reader/book"), field->GetValue());
    panel->Destroy();
}
