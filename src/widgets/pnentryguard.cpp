// The guard on one-line entries: GTK's own signals, which every road a text
// takes into an entry goes through, connected ahead of the entry's handlers.
// The toolkit's paste event sees neither drops nor middle-click pastes.
#include "widgets/pnentryguard.h"

#include "foundation/pntextutilities.h"

#include <wx/app.h>
#include <wx/combo.h>
#include <wx/combobox.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/textctrl.h>
#include <wx/textdlg.h>
#include <wx/weakref.h>

#ifdef __WXGTK3__
#include <gtk/gtk.h>
#endif

#include <algorithm>
#include <cstring>
#include <string>

#ifdef __WXGTK3__

namespace {

const char kGuardKey[] = "pimbrel-entry-guard";

// One guarded entry: the control it belongs to, and what its last deletion
// took.  A paste, a drop or a key over a selection deletes the selection
// before it inserts; when the insertion is refused, in that same step of the
// main loop, the selection is put back.  Two things a user does are never
// one step: each comes as an event of its own.
struct Guard {
    // Lives as long as the entry, whose signals stop before the control goes.
    wxWindow* window = nullptr;
    std::string deleted;
    gint deletedAt = -1;
    unsigned step = 0;
    // The bytes of an input method's unfinished text, which the entry shows
    // at the cursor without holding it.
    gint preeditBytes = 0;
};

// The steps of the main loop, counted only while a deletion waits: the count
// moves on before the next event is handled.
unsigned g_step = 0;
bool g_stepPending = false;

// A selection to put back once the toolkit is done with the insertion it
// refused, which moves the caret last.
struct Reselect {
    GtkEditable* editable;  // a reference of its own
    gint from;
    gint to;
};

gboolean OnReselect(gpointer data)
{
    auto* reselect = static_cast<Reselect*>(data);
    GtkEntryBuffer* buffer = gtk_entry_get_buffer(GTK_ENTRY(reselect->editable));
    if (gint(gtk_entry_buffer_get_length(buffer)) >= reselect->to)
        gtk_editable_select_region(reselect->editable, reselect->from, reselect->to);
    g_object_unref(reselect->editable);
    delete reselect;
    return G_SOURCE_REMOVE;
}

gboolean OnStep(gpointer)
{
    ++g_step;
    g_stepPending = false;
    return G_SOURCE_REMOVE;
}

void CountStep()
{
    if (g_stepPending)
        return;
    g_stepPending = true;
    g_idle_add_full(G_PRIORITY_HIGH, OnStep, nullptr, nullptr);
}

// One message at a time: keys that come while it waits change nothing more.
bool g_telling = false;

void Tell(wxWindow* window, size_t characters, size_t bytes)
{
    if (g_telling || !wxTheApp)
        return;
    g_telling = true;
    wxWeakRef<wxWindow> top(window ? wxGetTopLevelParent(window) : nullptr);
    const wxString message = pnFieldRefusal(characters, bytes);
    // Not from inside the toolkit's own handling of the key, paste or drop.
    wxTheApp->CallAfter([top, message] {
        wxMessageBox(message, _("Text Too Long"), wxOK | wxICON_INFORMATION, top.get());
        g_telling = false;
    });
}

size_t BytesOf(GtkEditable* editable)
{
    return gtk_entry_buffer_get_bytes(gtk_entry_get_buffer(GTK_ENTRY(editable)));
}

void OnDeleteText(GtkEditable* editable, gint start, gint end, gpointer data)
{
    auto* guard = static_cast<Guard*>(data);
    const gint length = gint(gtk_entry_buffer_get_length(gtk_entry_get_buffer(GTK_ENTRY(editable))));
    if (end < 0 || end > length)
        end = length;
    start = std::max(0, std::min(start, end));
    guard->deleted.clear();
    guard->deletedAt = -1;
    if (start == end)
        return;
    gchar* chars = gtk_editable_get_chars(editable, start, end);
    guard->deleted = chars ? chars : "";
    g_free(chars);
    guard->deletedAt = start;
    guard->step = g_step;
    CountStep();
}

void OnInsertText(GtkEditable* editable, const gchar* text, gint length, gint* position, gpointer data)
{
    auto* guard = static_cast<Guard*>(data);
    const size_t added = length < 0 ? std::strlen(text) : size_t(length);
    const size_t bytes = BytesOf(editable) + added;
    const bool putBack = guard->deletedAt == *position && guard->step == g_step && !guard->deleted.empty();
    std::string deleted;
    deleted.swap(guard->deleted);
    guard->deletedAt = -1;
    if (bytes <= pnFIELD_TEXT_BYTES)
        return;
    g_signal_stop_emission_by_name(editable, "insert-text");
    if (putBack) {
        // Into the buffer itself, past this guard and the entry's handlers:
        // the text was there a moment ago.
        gtk_entry_buffer_insert_text(gtk_entry_get_buffer(GTK_ENTRY(editable)), guint(*position), deleted.c_str(),
                                     -1);
        const gint to = *position + gint(g_utf8_strlen(deleted.c_str(), -1));
        g_object_ref(editable);
        g_idle_add_full(G_PRIORITY_HIGH, OnReselect, new Reselect{editable, *position, to}, nullptr);
    }
    Tell(guard->window, size_t(g_utf8_strlen(text, gssize(added))), bytes);
}

void OnPreeditChanged(GtkEntry*, const gchar* preedit, gpointer data)
{
    static_cast<Guard*>(data)->preeditBytes = preedit ? gint(std::strlen(preedit)) : 0;
}

// The bytes of the entry's text from one character to another.
size_t BytesBetween(GtkEditable* editable, gint from, gint to)
{
    const char* text = gtk_entry_buffer_get_text(gtk_entry_get_buffer(GTK_ENTRY(editable)));
    return size_t(g_utf8_offset_to_pointer(text, to) - g_utf8_offset_to_pointer(text, from));
}

// The character before which GTK's entry puts a text dropped at x (across the
// entry, as the drop signal gives it), found as the entry's drop handler finds
// it: x plus the scroll offset on the layout's line (the handler leaves the
// margin before the text uncounted, and so does this), where an input
// method's unfinished text is skipped, and a place within it is the cursor.
gint DropPlace(GtkEntry* entry, gint preeditBytes, gint x)
{
    gint scroll = 0;
    g_object_get(entry, "scroll-offset", &scroll, nullptr);
    PangoLayout* layout = gtk_entry_get_layout(entry);
    const gchar* shown = pango_layout_get_text(layout);
    int index = 0;
    int trailing = 0;
    pango_layout_line_x_to_index(pango_layout_get_line_readonly(layout, 0), (x + scroll) * PANGO_SCALE, &index,
                                 &trailing);
    const gint cursor =
        gint(g_utf8_offset_to_pointer(shown, gtk_editable_get_position(GTK_EDITABLE(entry))) - shown);
    if (preeditBytes > 0 && index >= cursor) {
        if (index >= cursor + preeditBytes) {
            index -= preeditBytes;
        } else {
            index = cursor;
            trailing = 0;
        }
    }
    return gint(g_utf8_pointer_to_offset(shown, shown + index)) + trailing;
}

// A drop as GTK's entry applies it.  Dropped within a selection (its ends
// included), the text takes the selection's place; dropped beside it, it goes
// in there and the selection stays.  A text moved within the field goes in
// beside the selection it comes from, which leaves only once the field has
// told the drag it took the text: for that moment the field holds the text
// twice.  (No entry here cuts a drop at its first line break.)
struct Drop {
    size_t held = 0;   // the bytes the field holds at its fullest on GTK's road
    size_t moved = 0;  // the same with a selection moved within the field taken out first
    gint from = 0;     // the selection
    gint to = 0;
    gint at = 0;  // where the text goes in, before the selection leaves
};

Drop CountDrop(GtkWidget* widget, GdkDragContext* context, gint preeditBytes, gint x, size_t added)
{
    GtkEditable* editable = GTK_EDITABLE(widget);
    Drop drop;
    drop.held = BytesOf(editable) + added;
    drop.moved = drop.held;
    if (!gtk_editable_get_selection_bounds(editable, &drop.from, &drop.to))
        return drop;
    drop.at = DropPlace(GTK_ENTRY(widget), preeditBytes, x);
    const size_t selected = BytesBetween(editable, drop.from, drop.to);
    if (drop.from <= drop.at && drop.at <= drop.to) {
        drop.held -= selected;
        drop.moved = drop.held;
    } else if (gtk_drag_get_source_widget(context) == widget
               && gdk_drag_context_get_selected_action(context) == GDK_ACTION_MOVE) {
        drop.moved -= selected;
    }
    return drop;
}

// A drop is refused before the entry takes it, so that the entry tells the
// drag's source the drop failed: a source that moves its text would delete it
// after a drop the entry then refused.  A move within the field that GTK's
// order would take past what the field holds is made here in the other
// order, the selection taken out first and put in whole where it was
// dropped: the field ends as long as it began, as a move leaves it.
void OnDragDataReceived(GtkWidget* widget, GdkDragContext* context, gint x, gint, GtkSelectionData* selection,
                        guint, guint time, gpointer data)
{
    auto* guard = static_cast<Guard*>(data);
    GtkEditable* editable = GTK_EDITABLE(widget);
    if (!gtk_editable_get_editable(editable))
        return;
    guchar* text = gtk_selection_data_get_text(selection);
    if (!text)
        return;
    const auto* chars = reinterpret_cast<const char*>(text);
    const size_t added = std::strlen(chars);
    const Drop drop = CountDrop(widget, context, guard->preeditBytes, x, added);
    if (drop.held <= pnFIELD_TEXT_BYTES) {
        // The entry's own handler takes it.
    } else if (drop.moved <= pnFIELD_TEXT_BYTES) {
        g_signal_stop_emission_by_name(widget, "drag-data-received");
        gtk_editable_delete_text(editable, drop.from, drop.to);
        gint at = drop.at > drop.to ? drop.at - (drop.to - drop.from) : drop.at;
        gtk_editable_insert_text(editable, chars, gint(added), &at);
        // Taken, and nothing left for the source to delete.
        gtk_drag_finish(context, TRUE, FALSE, time);
    } else {
        g_signal_stop_emission_by_name(widget, "drag-data-received");
        gtk_drag_finish(context, FALSE, FALSE, time);
        Tell(guard->window, size_t(g_utf8_strlen(chars, gssize(added))), drop.held);
    }
    g_free(text);
}

GtkEntry* EntryWidget(wxWindow* window)
{
    if (!window)
        return nullptr;
    if (auto* combo = wxDynamicCast(window, wxComboCtrl))
        return EntryWidget(combo->GetTextCtrl());
    if (auto* text = wxDynamicCast(window, wxTextCtrl)) {
        if (text->IsMultiLine())
            return nullptr;
    } else if (!wxDynamicCast(window, wxComboBox)) {
        return nullptr;
    }
    GtkWidget* widget = window->GetHandle();
    if (widget && GTK_IS_ENTRY(widget))
        return GTK_ENTRY(widget);
    if (widget && GTK_IS_COMBO_BOX(widget)) {
        GtkWidget* child = gtk_bin_get_child(GTK_BIN(widget));
        if (child && GTK_IS_ENTRY(child))
            return GTK_ENTRY(child);
    }
    return nullptr;
}

} // namespace

bool pnGuardEntry(wxWindow* window)
{
    GtkEntry* entry = EntryWidget(window);
    if (!entry)
        return false;
    if (g_object_get_data(G_OBJECT(entry), kGuardKey))
        return true;
    auto* guard = new Guard;
    guard->window = window;
    // Freed with the entry, after its signals are gone.
    g_object_set_data_full(G_OBJECT(entry), kGuardKey, guard, [](gpointer p) { delete static_cast<Guard*>(p); });
    g_signal_connect(entry, "delete-text", G_CALLBACK(OnDeleteText), guard);
    g_signal_connect(entry, "insert-text", G_CALLBACK(OnInsertText), guard);
    g_signal_connect(entry, "drag-data-received", G_CALLBACK(OnDragDataReceived), guard);
    g_signal_connect(entry, "preedit-changed", G_CALLBACK(OnPreeditChanged), guard);
    return true;
}

bool pnIsEntryGuarded(wxWindow* window)
{
    GtkEntry* entry = EntryWidget(window);
    return entry && g_object_get_data(G_OBJECT(entry), kGuardKey);
}

#else

bool pnGuardEntry(wxWindow*)
{
    return false;
}

bool pnIsEntryGuarded(wxWindow*)
{
    return false;
}

#endif

wxString pnGetTextFromUser(const wxString& message, const wxString& caption, const wxString& value,
                           wxWindow* parent)
{
    wxTextEntryDialog dialog(parent, message, caption, pnFitsField(value) ? value : wxString());
    for (wxWindow* child : dialog.GetChildren())
        pnGuardEntry(child);
    return dialog.ShowModal() == wxID_OK ? dialog.GetValue() : wxString();
}
