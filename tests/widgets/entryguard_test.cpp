// One-line fields never keep part of what is put into them: a paste, a
// middle-click paste, an input method's text or a key that would take the
// entry past what it holds is refused whole, the field is left as it was and
// the user is told why; whatever fits goes in whole.  Multi-line fields take
// any length.
#include "foundation/pntextutilities.h"
#include "widgets/pnentryguard.h"
#include "widgets/pnexcerptfield.h"

#include "guiactions.h"
#include "guitestutil.h"
#include "modalanswerer.h"

#include <gtest/gtest.h>
#include <wx/clipbrd.h>
#include <wx/combobox.h>
#include <wx/frame.h>
#include <wx/odcombo.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/textdlg.h>
#include <wx/uiaction.h>

#include <functional>
#include <string>

namespace {

using testutil::Utf8;

// A text of the characters given, words of one, two and three bytes.
wxString TextOf(size_t characters)
{
    const wxString word = wxT("Pasted \u00e9\u4e2d ");
    wxString text;
    text.reserve(characters + word.length());
    while (text.length() < characters)
        text += word;
    return text.Left(characters);
}

size_t Bytes(const wxString& text)
{
    return text.utf8_str().length();
}

// The kinds of one-line field over a project text: a text control, a combo
// box (a guide type, a cover picture) and a combo control (a property grid's
// editable choice); and the multi-line text control, which holds any length.
enum class Kind { text, combo, comboControl, multiLine };

const char* NameOf(Kind kind)
{
    const char* const names[] = {"text control", "combo box", "combo control", "multi-line text control"};
    return names[static_cast<int>(kind)];
}

// A shown frame holding one field of the kind, guarded as every field over a
// project text is.
class FieldFrame {
public:
    explicit FieldFrame(Kind kind)
    {
        m_frame = new wxFrame(nullptr, wxID_ANY, wxT("Field"), wxDefaultPosition, wxSize(500, 200));
        auto* panel = new wxPanel(m_frame);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        switch (kind) {
        case Kind::text:
            m_window = new wxTextCtrl(panel, wxID_ANY);
            break;
        case Kind::combo:
            m_window = new wxComboBox(panel, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
                                      wxArrayString(1, wxT("cover")));
            break;
        case Kind::comboControl:
            m_window = new wxOwnerDrawnComboBox(panel, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
                                                wxArrayString(1, wxT("cover")));
            break;
        case Kind::multiLine:
            m_window = new wxTextCtrl(panel, wxID_ANY, wxString(), wxDefaultPosition, wxSize(-1, 80),
                                      wxTE_MULTILINE);
            break;
        }
        sizer->Add(m_window, 0, wxGROW | wxALL, 10);
        panel->SetSizer(sizer);
        m_frame->Show();
        m_frame->Layout();
        testutil::PumpUntilDrawn(m_frame);
        m_guarded = pnGuardEntry(m_window);
        if (auto* control = wxDynamicCast(m_window, wxComboCtrl))
            m_entry = control->GetTextCtrl();
        else
            m_entry = dynamic_cast<wxTextEntry*>(m_window);
    }
    ~FieldFrame()
    {
        m_frame->Destroy();
        testutil::Pump();
    }

    // The window a user types into: the combo control's own text control.
    wxWindow* Typed() const
    {
        auto* control = wxDynamicCast(m_window, wxComboCtrl);
        return control ? control->GetTextCtrl() : m_window;
    }

    wxFrame* m_frame;
    wxWindow* m_window = nullptr;
    wxTextEntry* m_entry = nullptr;
    bool m_guarded = false;
};

// How the text reaches the field.
enum class Road { inserted, pasted, middleClick, typed, dropped };

const char* NameOf(Road road)
{
    const char* const names[] = {"inserted as an input method does", "pasted", "middle-click pasted", "typed",
                                 "dropped"};
    return names[static_cast<int>(road)];
}

// Puts the text on the clipboard.
void Offer(const wxString& text)
{
    ASSERT_TRUE(wxTheClipboard->Open());
    wxTheClipboard->SetData(new wxTextDataObject(text));
    wxTheClipboard->Close();
}

// Puts the text into the selection a middle click pastes, as a selection in
// another program would.  Through GTK itself: it takes the selection with
// the X server's time, while a field that selected text a moment ago holds
// it with a time the toolkit's clipboard could not pass.
void OfferPrimary(const wxString& text)
{
    using GetClipboard = void* (*)(void*);
    using SetText = void (*)(void*, const char*, int);
    auto get = testutil::Gtk<GetClipboard>("gtk_clipboard_get");
    auto set = testutil::Gtk<SetText>("gtk_clipboard_set_text");
    ASSERT_TRUE(get && set);
    void* primary = get(reinterpret_cast<void*>(1));  // GDK_SELECTION_PRIMARY
    ASSERT_TRUE(primary);
    const wxScopedCharBuffer bytes = text.utf8_str();
    set(primary, bytes.data(), int(bytes.length()));
}

// Brings the frame up with the keyboard in the field and the pointer over
// it.
void Reach(FieldFrame& f)
{
    f.m_frame->Raise();
    testutil::PumpUntil([&f] { return f.m_frame->IsActive(); });
    f.Typed()->SetFocus();
    // A combo control's own window may stand for its text control.
    EXPECT_TRUE(testutil::PumpUntil([&f] {
        wxWindow* focus = wxWindow::FindFocus();
        return focus && (focus == f.Typed() || focus == f.m_window);
    })) << "no keyboard";
    // The pointer starts outside the field and the click comes once the
    // field has seen it arrive: a pointer already resting there sends no
    // motion, and a click sent too soon lands where the pointer was.
    const wxRect rect = f.Typed()->GetScreenRect();
    wxUIActionSimulator pointer;
    pointer.MouseMove(rect.GetLeft() + 2, rect.GetBottom() + 30);
    testutil::Pump();
    bool arrived = false;
    const auto onArrival = [&arrived](wxMouseEvent& event) {
        arrived = true;
        event.Skip();
    };
    f.Typed()->Bind(wxEVT_MOTION, onArrival);
    f.Typed()->Bind(wxEVT_ENTER_WINDOW, onArrival);
    // Inside the text's own area (a click on the entry's padding is no
    // paste), and never where the last click was: two clicks there in quick
    // succession are a double click, which pastes nothing.
    static int reached = 0;
    const int across = rect.GetWidth() / 4 + (reached++ % 2) * 20;
    pointer.MouseMove(rect.GetLeft() + across, rect.GetTop() + rect.GetHeight() / 2);
    EXPECT_TRUE(testutil::PumpUntil([&arrived] { return arrived; })) << "the pointer never reached the field";
    f.Typed()->Unbind(wxEVT_MOTION, onArrival);
    f.Typed()->Unbind(wxEVT_ENTER_WINDOW, onArrival);
}

// Drops the text on the field through the entry's own drop signal, as GTK
// hands a drop's data to it: with a drag's selection data (a real one, as
// GTK gives a selection's contents, holding the text) and a drop context of
// the display's kind, over the start of the field's text (inside a selection
// of the whole text).
void Drop(FieldFrame& f, const wxString& text)
{
    using AtomIntern = void* (*)(const char*, int);
    using GetClipboard = void* (*)(void*);
    using SetText = void (*)(void*, const char*, int);
    using WaitForContents = void* (*)(void*, void*);
    using SetSelectionText = int (*)(void*, const char*, int);
    using FreeSelection = void (*)(void*);
    using TypeGetter = unsigned long (*)();
    using NewObject = void* (*)(unsigned long, const char*, ...);
    using Unref = void (*)(void*);
    using BinChild = void* (*)(void*);
    using Emit = void (*)(void*, const char*, ...);
    auto intern = testutil::Gtk<AtomIntern>("gdk_atom_intern");
    auto clipboardGet = testutil::Gtk<GetClipboard>("gtk_clipboard_get");
    auto clipboardSet = testutil::Gtk<SetText>("gtk_clipboard_set_text");
    auto contents = testutil::Gtk<WaitForContents>("gtk_clipboard_wait_for_contents");
    auto setSelectionText = testutil::Gtk<SetSelectionText>("gtk_selection_data_set_text");
    auto freeSelection = testutil::Gtk<FreeSelection>("gtk_selection_data_free");
    auto contextType = testutil::Gtk<TypeGetter>("gdk_x11_drag_context_get_type");
    auto newObject = testutil::Gtk<NewObject>("g_object_new");
    auto unref = testutil::Gtk<Unref>("g_object_unref");
    auto binChild = testutil::Gtk<BinChild>("gtk_bin_get_child");
    auto emit = testutil::Gtk<Emit>("g_signal_emit_by_name");
    ASSERT_TRUE(intern && clipboardGet && clipboardSet && contents && setSelectionText && freeSelection
                && contextType && newObject && unref && binChild && emit);

    // A selection of this test's own, which this process holds: GTK hands
    // its contents over without a round through another program.
    void* clipboard = clipboardGet(intern("PIMBREL_DROP_TEST", 0));
    clipboardSet(clipboard, "drag", -1);
    void* selection = contents(clipboard, intern("UTF8_STRING", 0));
    ASSERT_TRUE(selection) << "no selection data";
    const wxScopedCharBuffer bytes = text.utf8_str();
    ASSERT_TRUE(setSelectionText(selection, bytes.data(), int(bytes.length())));
    void* context = newObject(contextType(), nullptr);
    ASSERT_TRUE(context);

    void* entry = f.Typed()->GetHandle();
    if (wxDynamicCast(f.m_window, wxComboBox))
        entry = binChild(entry);
    emit(entry, "drag-data-received", context, 2, 1, selection, 0u, 0u);
    freeSelection(selection);
    unref(context);
}

// Puts the text into the field by the road, at the end of its text (a middle
// click: where it clicks; a drop: at its start), or over its whole text when
// selected; returns once the field changed or told why it did not (or the
// waiting limit passed).
void Put(FieldFrame& f, Road road, const wxString& text, bool selected, ModalAnswerer& answers)
{
    wxTextEntry& entry = *f.m_entry;
    const wxString before = entry.GetValue();
    const size_t told = answers.Messages().size();
    if (road != Road::inserted && road != Road::dropped)
        Reach(f);
    if (selected)
        entry.SelectAll();
    else
        entry.SetInsertionPointEnd();
    wxUIActionSimulator input;
    switch (road) {
    case Road::inserted:
        entry.WriteText(text);
        break;
    case Road::pasted:
        Offer(text);
        entry.Paste();
        break;
    case Road::middleClick:
        // After the field's own claim on the selection, which its focus and
        // selecting make.
        testutil::Pump();
        OfferPrimary(text);
        testutil::Pump();
        input.MouseClick(wxMOUSE_BTN_MIDDLE);
        break;
    case Road::typed:
        ASSERT_EQ(1u, text.length());
        input.Char(int(text[0].GetValue()));
        break;
    case Road::dropped:
        // A drop comes as an event of its own.
        testutil::Pump();
        Drop(f, text);
        break;
    }
    // A test that failed already waits no more.
    testutil::PumpUntil([&] {
        return entry.GetValue() != before || answers.Messages().size() > told || ::testing::Test::HasFailure();
    });
    // A message comes once the toolkit is done with the insertion.
    testutil::Pump();
}

// Whether value is before with put inserted whole somewhere in it: where
// value first differs from before, or where their common ends meet.
bool InsertedWhole(const wxString& value, const wxString& before, const wxString& put)
{
    if (value.length() != before.length() + put.length())
        return false;
    size_t head = 0;
    while (head < before.length() && value[head] == before[head])
        ++head;
    size_t tail = 0;
    while (tail < before.length() && value[value.length() - 1 - tail] == before[before.length() - 1 - tail])
        ++tail;
    for (const size_t at : {head, before.length() - tail}) {
        if (value.compare(0, at, before, 0, at) == 0 && value.compare(at, put.length(), put) == 0
            && value.compare(at + put.length(), wxString::npos, before, at, wxString::npos) == 0)
            return true;
    }
    return false;
}

} // namespace

// A guard goes on one-line entries only: a multi-line field takes any length.
TEST(EntryGuard, GuardsEveryOneLineEntryAndNoOtherWindow)
{
    for (const Kind kind : {Kind::text, Kind::combo, Kind::comboControl, Kind::multiLine}) {
        SCOPED_TRACE(NameOf(kind));
        FieldFrame f(kind);
        EXPECT_EQ(kind != Kind::multiLine, f.m_guarded);
        EXPECT_EQ(f.m_guarded, pnGuardEntry(f.m_window)) << "guarded again";
    }
    FieldFrame f(Kind::text);
    EXPECT_FALSE(pnGuardEntry(f.m_frame));
    EXPECT_FALSE(pnGuardEntry(nullptr));
}

// Every road a text takes into a one-line field, into an empty field and one
// holding text, over a selection or beside it: a text the field can hold goes
// in whole; one that would take it past 65,534 bytes is refused whole, with
// the message, and the field is as it was, selection and all.  What the field
// holds is counted beside what comes in, less a selection a paste, a key or
// an input method's text replaces; a drop is counted beside the whole text,
// selection included, for where in the text it lands is the entry's affair.
// A multi-line field takes the same texts whole.
TEST(EntryGuard, AFieldTakesWhatComesInWholeOrRefusesItWhole)
{
    const wxString title = wxT("Title \u00e9\u4e2d");
    const wxString pasted = TextOf(70000);
    // A text of exactly the entry's bytes, and one a byte short of them.
    // Mostly of three-byte characters: a third as many for the toolkit to
    // lay out as the bytes.
    const auto bytesOf = [](size_t bytes) {
        return wxString(wxUniChar(0x4e2d), bytes / 3) + wxString(wxT('a'), bytes % 3);
    };
    const wxString atLimit = bytesOf(pnFIELD_TEXT_BYTES);
    const wxString room = title + bytesOf(pnFIELD_TEXT_BYTES - Bytes(title) - 1);
    struct Row {
        const char* what;
        wxString before;
        bool selected;
        wxString put;
    };
    const Row rows[] = {
        {"70,000 characters into an empty field", wxString(), false, pasted},
        {"70,000 characters beside a title", title, false, pasted},
        {"70,000 characters over a selected title", title, true, pasted},
        {"a few words beside a title", title, false, wxT(" and more \u00e9")},
        {"a few words over a selected title", title, true, wxT("New \u00e9")},
        {"a text that fills the field to its last byte", title, false, bytesOf(pnFIELD_TEXT_BYTES - Bytes(title))},
        {"a text one byte past it", title, false, bytesOf(pnFIELD_TEXT_BYTES - Bytes(title) + 1)},
        {"a text that fits in place of a selected title only", title, true,
         bytesOf(pnFIELD_TEXT_BYTES - Bytes(title) + 1)},
        {"a character into a full field", atLimit, false, wxT("x")},
        {"a character into the last byte", room, false, wxT("x")},
        {"a character of three bytes into the last byte", room, false, wxT("\u4e2d")},
        {"a character over a selected full field", atLimit, true, wxT("x")},
    };
    // The bytes the field counts against what it holds.
    const auto counted = [](const Row& row, Road road) {
        return (row.selected && road != Road::dropped ? 0 : Bytes(row.before)) + Bytes(row.put);
    };
    for (const Kind kind : {Kind::text, Kind::combo, Kind::comboControl, Kind::multiLine}) {
        SCOPED_TRACE(NameOf(kind));
        FieldFrame f(kind);
        ASSERT_NE(nullptr, f.m_entry);
        for (const Road road : {Road::inserted, Road::pasted, Road::middleClick, Road::typed, Road::dropped}) {
            SCOPED_TRACE(NameOf(road));
            for (const Row& row : rows) {
                // A middle click pastes where it clicks, which selects nothing;
                // a key is one character, of those the keyboard has.
                if ((road == Road::middleClick && row.selected)
                    || (road == Road::typed && (row.put.length() != 1 || row.put[0] > 0x7F)))
                    continue;
                const bool tooLong = counted(row, road) > pnFIELD_TEXT_BYTES;
                // A multi-line field, which has no entry to drop on, is shown
                // the long texts only, which a one-line field refuses.
                if (kind == Kind::multiLine && (road == Road::dropped || !tooLong || row.put.length() == 1))
                    continue;
                SCOPED_TRACE(row.what);
                f.m_entry->ChangeValue(row.before);
                ASSERT_TRUE(f.m_entry->GetValue() == row.before);
                const bool refused = tooLong && kind != Kind::multiLine;
                ModalAnswerer answers;
                if (refused)
                    answers.AnswerMessage(wxID_OK);
                Put(f, road, row.put, row.selected, answers);
                // Taken whole where it was put: at the end, or where a middle
                // click or a drop put it.
                const wxString value = f.m_entry->GetValue();
                if (refused)
                    EXPECT_TRUE(value == row.before) << value.length() << " characters: the field changed";
                else if (row.selected)
                    EXPECT_TRUE(value == row.put) << value.length() << " characters";
                else
                    EXPECT_TRUE(InsertedWhole(value, row.before, row.put))
                        << value.length() << " characters, " << row.before.length() + row.put.length() << " expected";
                EXPECT_EQ(refused ? 1u : 0u, answers.Messages().size());
                if (refused && answers.Messages().size() == 1) {
                    EXPECT_EQ(Utf8(pnFieldRefusal(row.put.length(), counted(row, road))),
                              Utf8(answers.Messages()[0]));
                    if (row.selected) {
                        long from = 0, to = 0;
                        f.m_entry->GetSelection(&from, &to);
                        EXPECT_EQ(0, from);
                        EXPECT_EQ(long(row.before.length()), to) << "the selection is not back";
                    }
                }
                EXPECT_TRUE(answers.AllAnswered());
                // The first row that fails ends the test: the rows after it
                // would each wait out their limit.
                if (HasFailure())
                    return;
            }
        }
    }
}

// A field shown a text through the excerpt mechanism is guarded.
TEST(EntryGuard, AnExcerptedFieldIsGuarded)
{
    FieldFrame f(Kind::text);
    auto* field = new wxTextCtrl(f.m_window->GetParent(), wxID_ANY);
    pnExcerptedField::Show(field, wxT("Title"));
    {
        ModalAnswerer answers;
        answers.AnswerMessage(wxID_OK);
        field->SetInsertionPointEnd();
        field->WriteText(TextOf(70000));
        testutil::PumpUntil([&] { return !answers.Messages().empty() || field->GetValue() != wxT("Title"); });
        EXPECT_EQ(wxT("Title"), field->GetValue());
        EXPECT_TRUE(answers.AllAnswered());
    }
}

// The entry of the text entry dialog a name is asked in is guarded, and is
// offered a starting name only where it holds it whole: it would cut a
// longer one, and OK would give the cut back as the answer.
TEST(EntryGuard, TheNamePromptIsGuardedAndOffersOnlyANameItHoldsWhole)
{
    FieldFrame f(Kind::text);
    const wxString tooLong = TextOf(70000);
    const struct {
        const char* what;
        wxString start;
        wxString offered;  // and the answer OK gives
    } rows[] = {
        {"a name that fits", wxT("Blurb"), wxT("Blurb")},
        {"a name as long as the field holds", wxString(wxT('n'), 65534), wxString(wxT('n'), 65534)},
        {"a name one byte past the field", wxString(wxT('n'), 65535), wxT("")},
        {"a name of 70,000 characters", tooLong, wxT("")},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        ModalAnswerer answers;  // a message here is unexpected and fails
        wxString offered = wxT("(not asked)");
        answers.Then([&offered](wxDialog* dialog) {
            auto* prompt = wxDynamicCast(dialog, wxTextEntryDialog);
            EXPECT_TRUE(prompt);
            if (!prompt)
                return int(wxID_CANCEL);
            offered = prompt->GetValue();
            return int(wxID_OK);
        });
        EXPECT_EQ(row.offered, pnGetTextFromUser(wxT("Name:"), wxT("Rename"), row.start, f.m_frame));
        EXPECT_EQ(row.offered, offered);
        testutil::Pump();
        EXPECT_TRUE(answers.AllAnswered());
    }

    // A paste past the field is refused whole, and the name offered stays.
    ModalAnswerer answers;
    testutil::AnswerPromptAsPasted(answers, tooLong);
    answers.AnswerMessage(wxID_OK);
    EXPECT_EQ(wxT("Blurb"), pnGetTextFromUser(wxT("Name:"), wxT("Rename"), wxT("Blurb"), f.m_frame));
    testutil::PumpUntil([&answers] { return !answers.Messages().empty() || ::testing::Test::HasFailure(); });
    ASSERT_EQ(1u, answers.Messages().size());
    EXPECT_NE(std::string::npos, Utf8(answers.Messages()[0]).find("None of them was put in"));
}
