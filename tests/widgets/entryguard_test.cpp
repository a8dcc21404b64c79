// One-line fields never keep part of what is put into them: a paste, a
// middle-click paste, an input method's text, a key or a drop that would take
// the entry past what it holds is refused whole, the field is left as it was
// and the user is told why; whatever fits goes in whole.  Multi-line fields
// take any length.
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

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gdk/gdkx.h>
#include <gtk/gtk.h>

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

// Where a field is taken by bytes past its limit (a byte under it: -1).
std::string PastLimit(int past)
{
    if (past == 0)
        return "to its limit";
    const int bytes = past < 0 ? -past : past;
    return (bytes == 1 ? std::string("a byte") : std::to_string(bytes) + " bytes")
           + (past < 0 ? " under its limit" : " past its limit");
}

// A text of exactly the bytes given, mostly of three-byte characters: a third
// as many for the toolkit to lay out as the bytes.
wxString TextOfBytes(size_t bytes)
{
    return wxString(wxUniChar(0x4e2d), bytes / 3) + wxString(wxT('a'), bytes % 3);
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
    const wxScopedCharBuffer bytes = text.utf8_str();
    gtk_clipboard_set_text(gtk_clipboard_get(GDK_SELECTION_PRIMARY), bytes.data(), gint(bytes.length()));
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

// The field's GTK entry.
GtkEntry* EntryOf(FieldFrame& f)
{
    GtkWidget* widget = f.Typed()->GetHandle();
    if (GTK_IS_COMBO_BOX(widget))
        widget = gtk_bin_get_child(GTK_BIN(widget));
    return GTK_ENTRY(widget);
}

// The point across the entry (as a drop's signal gives it) at which GTK's
// entry puts a dropped text before the character at the place, found on the
// entry's own layout: its drop handler reads the layout at the point plus
// the scroll offset.  Inside the first half of the character there, or past
// the middle of the last one for the end of the text.
int DropPoint(GtkEntry* entry, long place)
{
    PangoLayout* layout = gtk_entry_get_layout(entry);
    const char* shown = pango_layout_get_text(layout);
    const long length = long(g_utf8_strlen(shown, -1));
    int x = 0;
    if (length > 0) {
        const long character = std::min(place, length - 1);
        PangoRectangle rect;
        pango_layout_index_to_pos(layout, int(g_utf8_offset_to_pointer(shown, character) - shown), &rect);
        x = (rect.x + rect.width * (place < length ? 1 : 3) / 4) / PANGO_SCALE;
    }
    gint scroll = 0;
    g_object_get(entry, "scroll-offset", &scroll, nullptr);
    return x - scroll;
}

// The first of the places whose drop point lies on the entry, where a user
// could drop; fails the test when none does.
long ShownPlace(GtkEntry* entry, const std::vector<long>& places)
{
    for (const long place : places) {
        const int x = DropPoint(entry, place);
        if (x >= 0 && x < gtk_widget_get_allocated_width(GTK_WIDGET(entry)))
            return place;
    }
    ADD_FAILURE() << "no place to drop on lies on the field";
    return places.empty() ? 0 : places.front();
}

// Drops the text on the field through the entry's own drop signal, as GTK
// hands a drop's data to it: with a drag's selection data (a real one, as GTK
// gives a selection's contents, holding the text) and a drop context of the
// display's kind, at the point GTK's entry reads as the first of the places
// that lies on the field.  Returns that place.
long Drop(FieldFrame& f, const wxString& text, const std::vector<long>& places)
{
    // A selection of this test's own, which this process holds: GTK hands
    // its contents over without a round through another program.
    GtkClipboard* clipboard = gtk_clipboard_get(gdk_atom_intern("PIMBREL_DROP_TEST", FALSE));
    gtk_clipboard_set_text(clipboard, "drag", -1);
    GtkSelectionData* selection = gtk_clipboard_wait_for_contents(clipboard, gdk_atom_intern("UTF8_STRING", FALSE));
    EXPECT_TRUE(selection) << "no selection data";
    if (!selection)
        return -1;
    const wxScopedCharBuffer bytes = text.utf8_str();
    EXPECT_TRUE(gtk_selection_data_set_text(selection, bytes.data(), gint(bytes.length())));
    auto* context = static_cast<GdkDragContext*>(g_object_new(gdk_x11_drag_context_get_type(), nullptr));
    GtkEntry* entry = EntryOf(f);
    const long place = ShownPlace(entry, places);
    g_signal_emit_by_name(entry, "drag-data-received", context, DropPoint(entry, place), 1, selection, 0u, 0u);
    gtk_selection_data_free(selection);
    g_object_unref(context);
    return place;
}

// A part of a field's text, from one character to another: its selection, or
// none when they meet.
struct Span {
    long from = 0;
    long to = 0;
    bool Empty() const { return from >= to; }
    wxString Of(const wxString& text) const { return text.Mid(size_t(from), size_t(to - from)); }
};

// Puts the text into the field by the road, with the part selected (over it,
// or at the end of the text when none is; a middle click: where it clicks; a
// drop: at the first of the places the field shows); returns once the field
// changed or told why it did not (or the waiting limit passed), with the
// place a drop landed.
long Put(FieldFrame& f, Road road, const wxString& text, Span selected, const std::vector<long>& places,
         ModalAnswerer& answers)
{
    wxTextEntry& entry = *f.m_entry;
    const wxString before = entry.GetValue();
    const size_t told = answers.Messages().size();
    if (road != Road::inserted && road != Road::dropped)
        Reach(f);
    entry.SetInsertionPointEnd();
    if (!selected.Empty())
        entry.SetSelection(selected.from, selected.to);
    long place = -1;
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
        EXPECT_EQ(1u, text.length());
        input.Char(int(text[0].GetValue()));
        break;
    case Road::dropped:
        // A drop comes as an event of its own.
        testutil::Pump();
        place = Drop(f, text, places);
        break;
    }
    // A test that failed already waits no more.
    testutil::PumpUntil([&] {
        return entry.GetValue() != before || answers.Messages().size() > told || ::testing::Test::HasFailure();
    });
    // A message comes once the toolkit is done with the insertion.
    testutil::Pump();
    return place;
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

// After a text was put into the field, which held the text before with the
// part selected: refused, the field holds what it held with its selection
// back, and the user was told once of the text's characters and the bytes
// the field would have held; taken, nobody was told anything.
void ExpectToldOfRefusal(FieldFrame& f, bool refused, const wxString& before, Span selected, const wxString& put,
                         size_t counted, const ModalAnswerer& answers)
{
    const wxString value = f.m_entry->GetValue();
    if (refused) {
        EXPECT_TRUE(value == before) << value.length() << " characters: the field changed";
    }
    EXPECT_EQ(refused ? 1u : 0u, answers.Messages().size());
    if (refused && answers.Messages().size() == 1) {
        EXPECT_EQ(Utf8(pnFieldRefusal(put.length(), counted)), Utf8(answers.Messages()[0]));
        if (!selected.Empty()) {
            long from = 0, to = 0;
            f.m_entry->GetSelection(&from, &to);
            EXPECT_EQ(selected.from, from) << "the selection is not back";
            EXPECT_EQ(selected.to, to) << "the selection is not back";
        }
    }
    EXPECT_TRUE(answers.AllAnswered());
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

// Where a drop lands: within the selection (its ends included), whose place
// the text takes, or beside it (with no selection: where the text ends),
// where the text goes in and the selection stays.
enum class Place { onSelection, beside };

const char* NameOf(Place place)
{
    return place == Place::onSelection ? "on the selection" : "beside the selection";
}

// Every road a text takes into a one-line field, into an empty field and one
// holding text, over a selection or beside it: a text the field can hold goes
// in whole; one that would take it past 65,534 bytes is refused whole, with
// the message, and the field is as it was, selection and all.  What the field
// holds is counted beside what comes in, less a selection the text takes the
// place of: the selection a paste, a key or an input method's text replaces,
// and the one a drop lands within; a drop beside a selection keeps it.  A
// multi-line field takes the same texts whole.
TEST(EntryGuard, AFieldTakesWhatComesInWholeOrRefusesItWhole)
{
    const wxString title = wxT("Title \u00e9\u4e2d");
    const wxString titled = title + wxT(" and its subtitle");
    const Span theTitle{0, long(title.length())};
    const wxString pasted = TextOf(70000);
    // A text of exactly the entry's bytes, and one a byte short of them.
    const wxString atLimit = TextOfBytes(pnFIELD_TEXT_BYTES);
    const wxString room = title + TextOfBytes(pnFIELD_TEXT_BYTES - Bytes(title) - 1);
    const auto all = [](const wxString& text) { return Span{0, long(text.length())}; };
    struct Row {
        const char* what;
        wxString before;
        Span selected;
        wxString put;
    };
    const Row rows[] = {
        {"70,000 characters into an empty field", wxString(), {}, pasted},
        {"70,000 characters beside a title", title, {}, pasted},
        {"70,000 characters over a selected title", title, all(title), pasted},
        {"a few words beside a title", title, {}, wxT(" and more \u00e9")},
        {"a few words over a selected title", title, all(title), wxT("New \u00e9")},
        {"a few words over a title selected before its subtitle", titled, theTitle, wxT("New \u00e9")},
        {"a text that fills the field to its last byte", title, {}, TextOfBytes(pnFIELD_TEXT_BYTES - Bytes(title))},
        {"a text one byte past it", title, {}, TextOfBytes(pnFIELD_TEXT_BYTES - Bytes(title) + 1)},
        {"a text that fits in place of a selected title only", title, all(title),
         TextOfBytes(pnFIELD_TEXT_BYTES - Bytes(title) + 1)},
        {"a text that fills the field in place of a title selected before its subtitle only", titled, theTitle,
         TextOfBytes(pnFIELD_TEXT_BYTES - Bytes(titled) + Bytes(title))},
        {"a text that does not fit even in place of a title selected before its subtitle", titled, theTitle,
         TextOfBytes(pnFIELD_TEXT_BYTES - Bytes(titled) + Bytes(title) + 1)},
        {"a character into a full field", atLimit, {}, wxT("x")},
        {"a character into the last byte", room, {}, wxT("x")},
        {"a character of three bytes into the last byte", room, {}, wxT("\u4e2d")},
        {"a character over a selected full field", atLimit, all(atLimit), wxT("x")},
        {"a character over one selected character near the end of a full field", atLimit,
         {long(atLimit.length()) - 3, long(atLimit.length()) - 2}, wxT("x")},
    };
    // Whether the text takes the selection's place, and the bytes the field
    // counts against what it holds.
    const auto replaces = [](const Row& row, Road road, Place place) {
        return !row.selected.Empty() && (road != Road::dropped || place == Place::onSelection);
    };
    const auto counted = [&replaces](const Row& row, Road road, Place place) {
        return Bytes(row.before) - (replaces(row, road, place) ? Bytes(row.selected.Of(row.before)) : 0)
               + Bytes(row.put);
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
                if ((road == Road::middleClick && !row.selected.Empty())
                    || (road == Road::typed && (row.put.length() != 1 || row.put[0] > 0x7F)))
                    continue;
                const long length = long(row.before.length());
                for (const Place place : {Place::onSelection, Place::beside}) {
                    // Only a drop lands somewhere, and only beside a selection
                    // that leaves room beside it; with none, it lands at the end.
                    if (place == Place::onSelection
                            ? road == Road::dropped && row.selected.Empty()
                            : road != Road::dropped
                                  || (!row.selected.Empty() && row.selected.to - row.selected.from == length))
                        continue;
                    const bool tooLong = counted(row, road, place) > pnFIELD_TEXT_BYTES;
                    // A multi-line field, which has no entry to drop on, is
                    // shown the long texts only, which a one-line field refuses.
                    if (kind == Kind::multiLine && (road == Road::dropped || !tooLong || row.put.length() == 1))
                        continue;
                    SCOPED_TRACE(std::string(row.what)
                                 + (road == Road::dropped ? std::string(", dropped ") + NameOf(place) : ""));
                    // A drop on the selection lands on one of its ends, one
                    // beside it next to one, where the field shows it.
                    const Span& selected = row.selected;
                    std::vector<long> places;
                    if (selected.Empty())
                        places = {length};
                    else if (place == Place::onSelection)
                        places = {selected.from, selected.to};
                    else if (selected.from > 0)
                        places = {selected.from - 1};
                    if (place == Place::beside && !selected.Empty() && selected.to < length)
                        places.push_back(selected.to + 1);
                    f.m_entry->ChangeValue(row.before);
                    ASSERT_TRUE(f.m_entry->GetValue() == row.before);
                    const bool refused = tooLong && kind != Kind::multiLine;
                    ModalAnswerer answers;
                    if (refused)
                        answers.AnswerMessage(wxID_OK);
                    const long at = Put(f, road, row.put, selected, places, answers);
                    ExpectToldOfRefusal(f, refused, row.before, selected, row.put, counted(row, road, place), answers);
                    // Taken whole where it was put: over the selection, where
                    // a drop landed, at the end, or where a middle click put it.
                    const wxString value = f.m_entry->GetValue();
                    if (refused) {
                        // As it was: checked above.
                    } else if (replaces(row, road, place)) {
                        EXPECT_TRUE(value == row.before.Left(selected.from) + row.put + row.before.Mid(selected.to))
                            << value.length() << " characters";
                    } else if (road == Road::dropped) {
                        EXPECT_TRUE(value == row.before.Left(at) + row.put + row.before.Mid(at))
                            << value.length() << " characters, the text not where it was dropped";
                    } else {
                        EXPECT_TRUE(InsertedWhole(value, row.before, row.put))
                            << value.length() << " characters, " << length + row.put.length() << " expected";
                    }
                    // The first row that fails ends the test: the rows after
                    // it would each wait out their limit.
                    if (HasFailure())
                        return;
                }
            }
        }
    }
}

// A drop is counted as GTK's entry applies it: the text dropped beside the
// field's text, less the selection only where the drop lands within it (its
// ends included), whose place the text takes; dropped beside the selection,
// or where none is, the text goes in and every byte stays.  In each place,
// a drop that leaves the field a byte under its limit or at it goes in whole
// as GTK puts it; one that would take it a byte or two past is refused whole
// with the message, and the field keeps its text and its selection.  A drop
// refused never reaches the entry's own handler, which tells the drag's
// source the text was taken (a source that moves its text then deletes it).
TEST(EntryGuard, ADropIsCountedAsTheFieldTakesIt)
{
    const wxString head = wxT("Title \u00e9\u4e2d ");
    const wxString word = wxT("selected");
    const wxString before = head + word + wxT(" and its subtitle");
    const Span selection{long(head.length()), long(head.length() + word.length())};
    const struct {
        const char* what;
        Span selected;
        long place;   // where the drop lands
        bool within;  // whether the text takes the selection's place
    } places[] = {
        {"at the start of the selection", selection, selection.from, true},
        {"inside the selection", selection, selection.from + 3, true},
        {"at the end of the selection", selection, selection.to, true},
        {"just before the selection", selection, selection.from - 1, false},
        {"just after the selection", selection, selection.to + 1, false},
        {"on a field with nothing selected", {}, selection.from + 3, false},
    };
    for (const Kind kind : {Kind::text, Kind::combo, Kind::comboControl}) {
        SCOPED_TRACE(NameOf(kind));
        FieldFrame f(kind);
        for (const auto& where : places) {
            SCOPED_TRACE(std::string("dropped ") + where.what);
            const Span& selected = where.selected;
            const size_t kept = Bytes(before) - (where.within ? Bytes(selected.Of(before)) : 0);
            for (const int past : {-1, 0, 1, 2}) {
                SCOPED_TRACE("taking the field " + PastLimit(past));
                const size_t counted = pnFIELD_TEXT_BYTES + past;
                const wxString put = TextOfBytes(counted - kept);
                const bool refused = counted > pnFIELD_TEXT_BYTES;
                f.m_entry->ChangeValue(before);
                ModalAnswerer answers;
                if (refused)
                    answers.AnswerMessage(wxID_OK);
                bool reached = false;
                const gulong handler = g_signal_connect_after(
                    EntryOf(f), "drag-data-received",
                    G_CALLBACK(+[](GtkWidget*, GdkDragContext*, gint, gint, GtkSelectionData*, guint, guint,
                                  bool* r) { *r = true; }),
                    &reached);
                EXPECT_EQ(where.place, Put(f, Road::dropped, put, selected, {where.place}, answers));
                g_signal_handler_disconnect(EntryOf(f), handler);
                EXPECT_EQ(!refused, reached) << "the entry's own handler took the drop";
                ExpectToldOfRefusal(f, refused, before, selected, put, counted, answers);
                // Taken, as GTK puts it: in the selection's place, or where
                // it was dropped.
                const wxString taken = where.within
                                           ? before.Left(selected.from) + put + before.Mid(selected.to)
                                           : before.Left(where.place) + put + before.Mid(where.place);
                const wxString value = f.m_entry->GetValue();
                EXPECT_TRUE(refused || value == taken) << value.length() << " characters, " << taken.length()
                                                       << " expected";
                // The first row that fails ends the test.
                if (HasFailure())
                    return;
            }
        }
    }
}

// The point on the screen of a point across the entry.
wxPoint OnScreen(GtkEntry* entry, int x, int y)
{
    GtkWidget* top = gtk_widget_get_toplevel(GTK_WIDGET(entry));
    int across = 0;
    int down = 0;
    EXPECT_TRUE(gtk_widget_translate_coordinates(GTK_WIDGET(entry), top, x, y, &across, &down));
    int left = 0;
    int topEdge = 0;
    gdk_window_get_origin(gtk_widget_get_window(top), &left, &topEdge);
    return wxPoint(left + across, topEdge + down);
}

// Drags the field's selection with the pointer, as a user does, and lets go
// where the field's entry reads a drop as the place; returns once the drag
// has ended.
void DragSelection(FieldFrame& f, long place)
{
    GtkEntry* entry = EntryOf(f);
    gint from = 0;
    gint to = 0;
    ASSERT_TRUE(gtk_editable_get_selection_bounds(GTK_EDITABLE(entry), &from, &to));
    struct Seen {
        bool began = false;
        bool ended = false;
        int motion = -1;  // across the entry, where the drag last passed over it
    } seen;
    const gulong began = g_signal_connect(
        entry, "drag-begin", G_CALLBACK(+[](GtkWidget*, GdkDragContext*, Seen* s) { s->began = true; }), &seen);
    const gulong ended = g_signal_connect(
        entry, "drag-end", G_CALLBACK(+[](GtkWidget*, GdkDragContext*, Seen* s) { s->ended = true; }), &seen);
    const gulong moved = g_signal_connect(entry, "drag-motion",
                                          G_CALLBACK(+[](GtkWidget*, GdkDragContext*, gint x, gint, guint, Seen* s) {
                                              s->motion = x;
                                              return gboolean(FALSE);
                                          }),
                                          &seen);
    // Pressed on the middle of the selection, where the field shows it.
    PangoLayout* layout = gtk_entry_get_layout(entry);
    const char* shown = pango_layout_get_text(layout);
    PangoRectangle rect;
    pango_layout_index_to_pos(layout, int(g_utf8_offset_to_pointer(shown, (from + to) / 2) - shown), &rect);
    int left = 0;
    gtk_entry_get_layout_offsets(entry, &left, nullptr);
    const int down = gtk_widget_get_allocated_height(GTK_WIDGET(entry)) / 2;
    const wxPoint press = OnScreen(entry, left + PANGO_PIXELS(rect.x + rect.width / 2), down);
    wxUIActionSimulator mouse;
    mouse.MouseMove(press);
    testutil::Pump();
    mouse.MouseDown();
    testutil::Pump();
    // Past the distance that starts a drag.
    gint threshold = 8;
    g_object_get(gtk_widget_get_settings(GTK_WIDGET(entry)), "gtk-dnd-drag-threshold", &threshold, nullptr);
    mouse.MouseMove(press.x + threshold + 2, press.y);
    EXPECT_TRUE(testutil::PumpUntil([&seen] { return seen.began; })) << "no drag began";
    if (!seen.began)
        mouse.MouseUp();
    const int x = DropPoint(entry, ShownPlace(entry, {place}));
    const wxPoint target = OnScreen(entry, x, down);
    mouse.MouseMove(target.x + 3, target.y);
    testutil::Pump();
    mouse.MouseMove(target);
    EXPECT_TRUE(testutil::PumpUntil([&] { return seen.motion == x || ::testing::Test::HasFailure(); }))
        << "the drag never came to " << x << ", last at " << seen.motion;
    mouse.MouseUp();
    EXPECT_TRUE(testutil::PumpUntil([&seen] { return seen.ended || ::testing::Test::HasFailure(); }))
        << "the drag never ended";
    testutil::Pump();
    g_signal_handler_disconnect(entry, began);
    g_signal_handler_disconnect(entry, ended);
    g_signal_handler_disconnect(entry, moved);
}

// A text moved within a field with the pointer, back or on, goes whole where
// it is dropped and leaves its place: the field ends as long as it began.
// GTK's entry puts the text in before it takes it out, so for a moment the
// field holds it twice: so in a short field, in fields where that comes to a
// byte under the limit or to it, and in fields it would take a byte or two
// past it, which the move never does.
TEST(EntryGuard, AFieldMovesATextWithinItWhole)
{
    const wxString moved = wxT("Moved words");
    const wxString head = wxT("Title \u00e9\u4e2d ");
    const wxString shortText = head + moved + wxT(" and the end.");
    const long from = long(head.length());
    const long to = from + long(moved.length());
    // Back before the three-byte character, or on before "the".
    const struct {
        const char* what;
        long place;
    } directions[] = {{"moved back", from - 2}, {"moved on", to + 5}};
    struct Row {
        std::string what;
        wxString before;
    };
    std::vector<Row> rows{{"in a short field", shortText}};
    for (const int past : {-1, 0, 1, 2}) {
        const size_t twice = pnFIELD_TEXT_BYTES + past;  // what the field holds with the text in twice
        rows.push_back({"in a field the text held twice takes " + PastLimit(past),
                        TextOfBytes(twice - Bytes(moved) - Bytes(shortText)) + shortText});
    }
    for (const Kind kind : {Kind::text, Kind::combo, Kind::comboControl}) {
        SCOPED_TRACE(NameOf(kind));
        FieldFrame f(kind);
        for (const auto& direction : directions) {
            SCOPED_TRACE(direction.what);
            for (const Row& row : rows) {
                SCOPED_TRACE(row.what);
                const wxString& before = row.before;
                const long start = long(before.length() - shortText.length());
                const long at = start + direction.place;
                const Span text{start + from, start + to};
                f.m_entry->ChangeValue(before);
                Reach(f);
                // The field shows its end, the text moved and where it goes.
                f.m_entry->SetInsertionPointEnd();
                f.m_entry->SetSelection(text.from, text.to);
                testutil::Pump();
                ModalAnswerer answers;  // a message here is unexpected and fails
                DragSelection(f, at);
                const wxString expected = at < text.from
                                              ? before.Left(at) + moved + before.Mid(at, text.from - at)
                                                    + before.Mid(text.to)
                                              : before.Left(text.from) + before.Mid(text.to, at - text.to) + moved
                                                    + before.Mid(at);
                EXPECT_TRUE(f.m_entry->GetValue() == expected) << f.m_entry->GetValue().length() << " characters";
                // The first row that fails ends the test.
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
