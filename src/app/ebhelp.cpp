// Modal help: the dialog-style help controller and its geometry.
#include "app/ebhelp.h"

#include "app/ebapp.h"
#include "app/ebmainframe.h"

#include <wx/config.h>
#include <wx/dialog.h>
#include <wx/display.h>
#include <wx/html/helpdlg.h>
#include <wx/html/helpfrm.h>
#include <wx/html/helpwnd.h>
#include <wx/html/htmlfilt.h>
#include <wx/html/htmlpars.h>
#include <wx/html/htmlwin.h>
#include <wx/listbox.h>
#include <wx/log.h>
#include <wx/modalhook.h>
#include <wx/notebook.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/splitter.h>
#include <wx/stream.h>
#include <wx/treectrl.h>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#ifdef __WXGTK__
#include <gtk/gtk.h>
#endif

const wxChar ebHELP_DIALOG_X_KEY[] = wxT("Windows/HelpDialogX");
const wxChar ebHELP_DIALOG_Y_KEY[] = wxT("Windows/HelpDialogY");
const wxChar ebHELP_DIALOG_WIDTH_KEY[] = wxT("Windows/HelpDialogWidth");
const wxChar ebHELP_DIALOG_HEIGHT_KEY[] = wxT("Windows/HelpDialogHeight");

namespace {

class XhtmlFilter : public wxHtmlFilter {
public:
    bool CanRead(const wxFSFile& file) const override
    {
        return file.GetMimeType().Lower().StartsWith(wxT("application/xhtml+xml"));
    }

    // The page in the character set it declares, else UTF-8, else Latin-1.
    wxString ReadFile(const wxFSFile& file) const override
    {
        wxInputStream* stream = file.GetStream();
        if (!stream)
            return wxString();
        std::string bytes;
        char buffer[4096];
        while (stream->Read(buffer, sizeof buffer).LastRead() > 0)
            bytes.append(buffer, stream->LastRead());
        const wxString latin1(bytes.data(), wxConvISO8859_1, bytes.size());
        const wxString charset = wxHtmlParser::ExtractCharsetInformation(latin1);
        if (!charset.empty() && charset.CmpNoCase(wxT("utf-8")) != 0) {
            wxCSConv conv(charset);
            const wxString declared(bytes.data(), conv, bytes.size());
            if (!declared.empty() || bytes.empty())
                return declared;
        }
        const wxString utf8 = wxString::FromUTF8(bytes.data(), bytes.size());
        return utf8.empty() && !bytes.empty() ? latin1 : utf8;
    }
};

// The width of the page beside the navigation, and its least width and the
// least height of the whole help (toolbar, navigation and page): a few
// words a line, and a few entries of the navigation's lists.
const int kPageWidth = 400;
const int kLeastPageWidth = 300;
const int kLeastHeight = 320;

wxNotebook* NavigationTabs(wxHtmlHelpWindow& window)
{
    wxSplitterWindow* splitter = window.GetSplitterWindow();
    if (!splitter || !splitter->GetWindow1())
        return nullptr;
    for (wxWindow* child : splitter->GetWindow1()->GetChildren()) {
        if (auto* tabs = wxDynamicCast(child, wxNotebook))
            return tabs;
    }
    return nullptr;
}

// The width the navigation's tabs take side by side: each label with its
// padding, and a margin at either end of the row.
int NavigationWidth(wxHtmlHelpWindow& window)
{
    wxNotebook* tabs = NavigationTabs(window);
    if (!tabs)
        return 0;
    const int padding = 2 * tabs->GetCharHeight();
    int width = padding;
    for (size_t i = 0; i < tabs->GetPageCount(); ++i)
        width += tabs->GetTextExtent(tabs->GetPageText(i)).x + padding;
    return width;
}

// The width the navigation needs for the contents to show each entry of
// the books whole, as they show once every chapter is opened:
// the contents' own width, the notebook's edges round its page, and room for
// a scroll bar.
int ContentsWidth(wxHtmlHelpWindow& window)
{
    wxTreeCtrl* contents = window.GetTreeCtrl();
    wxNotebook* tabs = NavigationTabs(window);
    if (!contents || !tabs || contents->IsEmpty())
        return 0;
    // Every entry opened for the measure, and closed again.
    std::vector<wxTreeItemId> opened;
    std::function<void(const wxTreeItemId&)> open = [contents, &opened, &open](const wxTreeItemId& parent) {
        wxTreeItemIdValue cookie;
        for (wxTreeItemId item = contents->GetFirstChild(parent, cookie); item.IsOk();
             item = contents->GetNextChild(parent, cookie)) {
            if (contents->ItemHasChildren(item) && !contents->IsExpanded(item)) {
                contents->Expand(item);
                opened.push_back(item);
            }
            open(item);
        }
    };
    const wxTreeItemId root = contents->GetRootItem();
    if (!contents->HasFlag(wxTR_HIDE_ROOT) && !contents->IsExpanded(root)) {
        contents->Expand(root);
        opened.push_back(root);
    }
    open(root);
    // Its best size lays the entries out, but measures those in sight only.
    contents->InvalidateBestSize();
    int width = contents->GetBestSize().x;
    std::function<void(const wxTreeItemId&)> measure = [contents, &width, &measure](const wxTreeItemId& parent) {
        wxTreeItemIdValue cookie;
        for (wxTreeItemId item = contents->GetFirstChild(parent, cookie); item.IsOk();
             item = contents->GetNextChild(parent, cookie)) {
            wxRect text;
            if (contents->GetBoundingRect(item, text, true))
                width = std::max(width, text.GetRight() + contents->GetCharWidth());
            measure(item);
        }
    };
    measure(root);
    for (auto item = opened.rbegin(); item != opened.rend(); ++item)
        contents->Collapse(*item);
    contents->InvalidateBestSize();
    return tabs->CalcSizeFromPage(wxSize(width, 0)).x + wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, contents);
}

// The width of the navigation beside the page at the help's first size:
// every tab, and every entry of the contents whole.
int OpeningNavigationWidth(wxHtmlHelpWindow& window)
{
    return std::max(NavigationWidth(window), ContentsWidth(window));
}

#ifdef __WXGTK__
// The window with its ring, and where it had scrolled when last ringed.
struct KeyboardRing {
    wxWindow* page;
    wxScrollHelperBase* scrolled;
    wxPoint ringedAt;
};

// Called as GTK draws the page, once the toolkit has drawn it.
gboolean DrawKeyboardRing(GtkWidget* widget, cairo_t* cr, gpointer data)
{
    KeyboardRing& ring = *static_cast<KeyboardRing*>(data);
    GdkWindow* window = ring.page->GTKGetDrawingWindow();
    if (wxWindow::FindFocus() != ring.page || !window || !gtk_cairo_should_draw_window(cr, window))
        return FALSE;
    // Scrolling moves the page's pixels, the ring's among them, and draws
    // only what comes into sight: the whole page is drawn again.
    if (ring.scrolled->GetViewStart() != ring.ringedAt) {
        ring.ringedAt = ring.scrolled->GetViewStart();
        ring.page->Refresh();
    }
    // In the colour and about the width with which a text field shows that
    // it has the keyboard.
    const wxColour colour = wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT);
    const wxSize size = ring.page->GetClientSize();
    cairo_save(cr);
    gtk_cairo_transform_to_window(cr, widget, window);
    cairo_set_source_rgb(cr, colour.Red() / 255.0, colour.Green() / 255.0, colour.Blue() / 255.0);
    cairo_set_line_width(cr, 2);
    cairo_rectangle(cr, 1, 1, size.x - 2, size.y - 2);
    cairo_stroke(cr);
    cairo_restore(cr);
    return FALSE;
}
#endif

// Draws a ring inside the window while it has the keyboard.  The page takes
// the keyboard (its arrow keys scroll it), but the toolkit shows no sign of
// it: a Tab to the page would seem to lead nowhere.  Nor do the contents:
// the chosen entry looks the same with the keyboard and without.
void RingWithTheKeyboard(wxWindow& page, wxScrollHelperBase& scrolled)
{
#ifdef __WXGTK__
    if (!page.m_wxwindow)
        return;
    wxWindow* ringed = &page;
    const auto redraw = [ringed](wxFocusEvent& event) {
        event.Skip();
        ringed->Refresh();
    };
    page.Bind(wxEVT_SET_FOCUS, redraw);
    page.Bind(wxEVT_KILL_FOCUS, redraw);
    g_signal_connect_data(page.m_wxwindow, "draw", G_CALLBACK(DrawKeyboardRing),
                          new KeyboardRing{ringed, &scrolled, wxDefaultPosition},
                          [](gpointer data, GClosure*) { delete static_cast<KeyboardRing*>(data); }, G_CONNECT_AFTER);
#else
    wxUnusedVar(page);
    wxUnusedVar(scrolled);
#endif
}

#ifdef __WXGTK__
// The control that has the keyboard within each window of the program, as
// GTK keeps it, taken before the help gets busy.  While the toolkit searches
// it disables every other window, and GTK takes the keyboard from a control
// it disables: once they are enabled again no control of the help, nor of the
// window that asked for it, had the keyboard, and keys went nowhere.
class KeyboardPlaces {
public:
    KeyboardPlaces()
    {
        for (wxWindow* each : wxTopLevelWindows) {
            auto* window = wxDynamicCast(each, wxTopLevelWindow);
            GtkWidget* top = window ? window->GetHandle() : nullptr;
            GtkWidget* focus = top && GTK_IS_WINDOW(top) ? gtk_window_get_focus(GTK_WINDOW(top)) : nullptr;
            if (focus && !window->IsBeingDeleted())
                m_places.push_back(Place{window, GTK_WIDGET(g_object_ref(focus)), window->IsActive()});
        }
    }
    ~KeyboardPlaces()
    {
        for (const Place& place : m_places)
            g_object_unref(place.control);
    }
    KeyboardPlaces(const KeyboardPlaces&) = delete;
    KeyboardPlaces& operator=(const KeyboardPlaces&) = delete;

    // Gives the keyboard back to each control that lost it, in a window that
    // no control has it in now; and the window that had the keyboard takes
    // it again when it lost it.
    void GiveBack() const
    {
        for (const Place& place : m_places) {
            wxTopLevelWindow* window = place.window;
            if (!window || window->IsBeingDeleted() || !window->IsShown())
                continue;
            GtkWidget* top = window->GetHandle();
            if (!top || !GTK_IS_WINDOW(top))
                continue;
            if (!gtk_window_get_focus(GTK_WINDOW(top)) && gtk_widget_get_toplevel(place.control) == top
                && gtk_widget_is_sensitive(place.control) && gtk_widget_get_mapped(place.control))
                gtk_widget_grab_focus(place.control);
            if (place.active && !window->IsActive())
                window->Raise();
        }
    }

private:
    struct Place {
        wxWeakRef<wxTopLevelWindow> window;
        GtkWidget* control;  // a reference of its own
        bool active;
    };
    std::vector<Place> m_places;
};
#endif

#ifdef __WXGTK__
// Called before GTK gives the list the keyboard, and after.  A list that
// has no current entry yet makes its first entry current as it takes the
// keyboard, and chooses it: the help then opened that entry in place of the
// page being read.  The entry becomes current but is not chosen, so the list
// shows where the keyboard is; Down goes on to the next entry
// (MoveOnFromTheCurrent), and Up, Home or Space chooses the current one.
void ComeWithoutChoosing(GtkWidget* view, gpointer data)
{
    auto* list = static_cast<wxListBox*>(data);
    GtkTreePath* current = nullptr;
    gtk_tree_view_get_cursor(GTK_TREE_VIEW(view), &current, nullptr);
    if (current) {
        gtk_tree_path_free(current);
        return;
    }
    GtkTreeSelection* chosen = gtk_tree_view_get_selection(GTK_TREE_VIEW(view));
    if (gtk_tree_selection_count_selected_rows(chosen) > 0)
        return;
    list->GTKDisableEvents();
    g_object_set_data(G_OBJECT(view), "eb-coming", list);
}

void CameWithoutChoosing(GtkWidget* view, gpointer)
{
    auto* list = static_cast<wxListBox*>(g_object_get_data(G_OBJECT(view), "eb-coming"));
    if (!list)
        return;
    g_object_set_data(G_OBJECT(view), "eb-coming", nullptr);
    gtk_tree_selection_unselect_all(gtk_tree_view_get_selection(GTK_TREE_VIEW(view)));
    list->GTKEnableEvents();
}

// Called before the list moves its cursor.  While no entry is chosen, GTK
// takes the first Down to choose the current entry in place of moving: once
// the keyboard had come onto the list, the first Down opened its first entry
// instead of the second.  The current entry is chosen quietly first, so that
// Down moves on to the next one and chooses that, as in any list.  With no
// entry after the current one, Down still chooses the current.
gboolean MoveOnFromTheCurrent(GtkTreeView* view, GtkMovementStep step, gint count, gpointer data)
{
    if (step != GTK_MOVEMENT_DISPLAY_LINES || count <= 0)
        return FALSE;
    GtkTreeSelection* chosen = gtk_tree_view_get_selection(view);
    if (gtk_tree_selection_count_selected_rows(chosen) > 0)
        return FALSE;
    GtkTreePath* current = nullptr;
    gtk_tree_view_get_cursor(view, &current, nullptr);
    if (!current)
        return FALSE;
    GtkTreeModel* model = gtk_tree_view_get_model(view);
    GtkTreeIter entry;
    if (model && gtk_tree_model_get_iter(model, &entry, current) && gtk_tree_model_iter_next(model, &entry)) {
        auto* list = static_cast<wxListBox*>(data);
        list->GTKDisableEvents();
        gtk_tree_selection_select_path(chosen, current);
        list->GTKEnableEvents();
    }
    gtk_tree_path_free(current);
    return FALSE;
}
#endif

// Lets the keyboard come onto the list without opening its first entry, and
// the first Down then go on to the second.
void ComeOntoWithoutOpening(wxListBox* list)
{
#ifdef __WXGTK__
    if (!list || !list->m_treeview)
        return;
    g_signal_connect(list->m_treeview, "grab-focus", G_CALLBACK(ComeWithoutChoosing), list);
    g_signal_connect_after(list->m_treeview, "grab-focus", G_CALLBACK(CameWithoutChoosing), list);
    g_signal_connect(list->m_treeview, "move-cursor", G_CALLBACK(MoveOnFromTheCurrent), list);
#else
    wxUnusedVar(list);
#endif
}

// Gives the keyboard back once the help has done what a button, Return in a
// field or a tool of its toolbar asked: the search, the index's Find and
// Show all, or anything else that disables the program's windows a while.
void KeepTheKeyboardThroughBusyActions(wxHtmlHelpWindow& window)
{
#ifdef __WXGTK__
    // Bound on the help window itself, this runs before the toolkit's own
    // handlers, which its event table holds.
    const auto around = [](wxCommandEvent& event) {
        event.Skip();
        auto places = std::make_shared<KeyboardPlaces>();
        wxTheApp->CallAfter([places] { places->GiveBack(); });
    };
    window.Bind(wxEVT_BUTTON, around);
    window.Bind(wxEVT_TEXT_ENTER, around);
    window.Bind(wxEVT_TOOL, around);
#else
    wxUnusedVar(window);
#endif
}

// Lets Tab and Shift+Tab move through the help's controls (the navigation's
// tabs and the controls of its page, the page, a dialog's buttons).  The
// toolkit's help window is a plain window, which GTK lets take the keyboard
// itself: it takes no keys and never hands the keyboard on to the controls
// it holds, so one Tab left the user stranded.  And the toolkit makes the
// page before the navigation, which put the page after a dialog's buttons.
void OpenToTheKeyboard(wxHtmlHelpWindow& window)
{
    window.SetCanFocus(false);
    wxNotebook* tabs = NavigationTabs(window);
    wxWindow* navigation = tabs ? tabs->GetParent() : nullptr;
    wxHtmlWindow* page = window.GetHtmlWindow();
    if (navigation && page && navigation->GetParent() == page->GetParent())
        page->MoveAfterInTabOrder(navigation);
    if (page)
        RingWithTheKeyboard(*page, *page);
#ifdef wxHAS_GENERIC_TREECTRL
    if (wxTreeCtrl* contents = window.GetTreeCtrl())
        RingWithTheKeyboard(*contents, *contents);
#endif
    KeepTheKeyboardThroughBusyActions(window);
    for (int id : {wxID_HTML_INDEXLIST, wxID_HTML_SEARCHLIST})
        ComeOntoWithoutOpening(wxDynamicCast(window.FindWindow(id), wxListBox));
}

// Gives the window its place now, once more when it shows, and once more
// when it is first drawn.  A window manager may choose its own place (it does
// for a window that appears while a menu closes, or for a dialog over
// another).  The toolkit skips a move to where it believes the window is, so
// the second request goes by way of a neighbouring point.  And the toolkit
// sizes the frame around a new window as it found the frame of the last one;
// when the manager frames this one otherwise (a resizable dialog after a
// fixed one), the toolkit keeps the inside and the whole grows or shrinks, a
// little more each time its size is stored and given back: by the first
// drawing the manager has framed the window, and the size asked for holds.
void PlaceKeptOnceShown(wxTopLevelWindow& window, const wxRect& placed)
{
    window.SetSize(placed.GetSize());
    window.Move(placed.GetPosition());
    auto asked = std::make_shared<bool>(false);
    auto drawn = std::make_shared<bool>(false);
    wxTopLevelWindow* shown = &window;
    window.Bind(wxEVT_SHOW, [shown, placed, asked](wxShowEvent& event) {
        event.Skip();
        if (!event.IsShown() || *asked)
            return;
        *asked = true;
        shown->Move(placed.GetPosition() + wxPoint(1, 0));
        shown->Move(placed.GetPosition());
    });
    window.Bind(wxEVT_PAINT, [shown, placed, drawn](wxPaintEvent& event) {
        event.Skip();
        if (*drawn)
            return;
        *drawn = true;
        if (shown->GetRect() != placed && !shown->IsMaximized() && !shown->IsFullScreen())
            shown->SetSize(placed);
    });
}

// The client area of the display that shows the window (else the first).
wxRect DisplayAreaOf(const wxWindow* window)
{
    int display = window ? wxDisplay::GetFromWindow(window) : wxNOT_FOUND;
    if (display == wxNOT_FOUND)
        display = 0;
    return wxDisplay(static_cast<unsigned>(display)).GetClientArea();
}

// Makes the help window a child of the window that asked for it, for the
// window manager (transient for it): kept above that window and above
// whatever that window stays above, the main window among them.  The toolkit
// gives this hint only to a dialog made with a parent, and the help frame has
// none: it outlives the windows that ask for it.  Asked for from a modal
// dialog, the help window holds the program's input until it closes (the
// toolkit's help controller sees to that, so that help can be read while the
// dialog waits), so it is made modal, which tells the window manager too;
// asked for from the main window it is not.  The toolkit offers neither call
// for a frame: they are GTK's own.
void HandToAsker(wxTopLevelWindow& help, wxTopLevelWindow* asker)
{
#ifdef __WXGTK__
    GtkWidget* widget = help.GetHandle();
    if (!widget)
        return;
    GtkWidget* owner = asker ? asker->GetHandle() : nullptr;
    gtk_window_set_transient_for(GTK_WINDOW(widget), owner ? GTK_WINDOW(owner) : nullptr);
    gtk_window_set_modal(GTK_WINDOW(widget), wxDynamicCast(asker, wxDialog) != nullptr);
#else
    wxUnusedVar(help);
    wxUnusedVar(asker);
#endif
}

// Closes the help window on Escape, pressed wherever its keyboard is (the
// search field, the index list, the page); a window of its own, such as a
// print preview, keeps its Escape.
void CloseOnEscape(wxTopLevelWindow& help)
{
    wxTopLevelWindow* window = &help;
    window->Bind(wxEVT_CHAR_HOOK, [window](wxKeyEvent& event) {
        auto* from = wxDynamicCast(event.GetEventObject(), wxWindow);
        if (event.GetKeyCode() == WXK_ESCAPE && event.GetModifiers() == wxMOD_NONE && from
            && wxGetTopLevelParent(from) == window) {
            window->Close();
            return;
        }
        event.Skip();
    });
}

// Called as a help window closes: the window that asked for it takes the
// keyboard again once the help window is gone.  A window manager would give
// it to whichever window it picks, and without one it would go to the window
// under the mouse pointer.
void GiveKeyboardBack(const wxWeakRef<wxTopLevelWindow>& asker)
{
    if (!asker || !wxTheApp)
        return;
    // The toolkit hides a window it closes at once and destroys it later.
    const wxWeakRef<wxTopLevelWindow> back = asker;
    wxTheApp->CallAfter([back] {
        if (back && back->IsShown() && !back->IsBeingDeleted())
            back->Raise();
    });
}

} // namespace

// The dialogs that run modally, outermost first, as the toolkit reports that
// each starts and ends.  A dialog that a hook called after this one answered
// without showing it started but never ends: it does not run modally, and its
// entry goes when a dialog that started before it ends, or once the dialog
// is gone.
class ebHelpController::ModalDialogs : public wxModalDialogHook {
public:
    ModalDialogs() { Register(); }

    // The innermost dialog that runs modally (only that one takes the user's
    // input), or null.
    wxDialog* Innermost() const
    {
        for (auto entry = m_running.rbegin(); entry != m_running.rend(); ++entry) {
            wxDialog* dialog = entry->get();
            if (dialog && dialog->IsModal())
                return dialog;
        }
        return nullptr;
    }

    size_t Count() const { return m_running.size(); }

protected:
    int Enter(wxDialog* dialog) override
    {
        // Entries whose dialog is gone go first: a message box answered
        // outside any dialog would otherwise stay listed for the session.
        m_running.erase(std::remove_if(m_running.begin(), m_running.end(),
                                       [](const wxWeakRef<wxDialog>& entry) { return !entry; }),
                        m_running.end());
        m_running.emplace_back(dialog);
        return wxID_NONE;
    }

    // A dialog's modal loop ends only after the loops of the dialogs shown
    // from it: whatever started after it and is still listed never ran.
    void Exit(wxDialog* dialog) override
    {
        for (size_t i = m_running.size(); i-- > 0;) {
            if (m_running[i].get() == dialog) {
                m_running.erase(m_running.begin() + static_cast<std::ptrdiff_t>(i), m_running.end());
                return;
            }
        }
    }

private:
    // Weak: a dialog may be destroyed while it runs.
    std::vector<wxWeakRef<wxDialog>> m_running;
};

void ebRegisterXhtmlFilter()
{
    static bool registered = false;
    if (!registered) {
        wxHtmlWindow::AddFilter(new XhtmlFilter);
        registered = true;
    }
}

void ebGiveHelpItsLeastSize(wxTopLevelWindow& window, wxHtmlHelpWindow& help)
{
    help.SetMinSize(wxSize(NavigationWidth(help) + kLeastPageWidth, kLeastHeight));
    window.SetMinSize(wxDefaultSize);
    wxSizer* sizer = window.GetSizer();
    window.SetMinClientSize(sizer ? sizer->GetMinSize() : help.GetMinSize());
}

wxRect ebPlaceHelpDialog(const wxSize& stored, int leastWidth, const wxRect& over, const wxRect& displayArea)
{
    wxSize size = stored;
    if (size.x < 100)
        size.x = 700;
    if (size.y < 100)
        size.y = 440;
    size.x = std::max(size.x, leastWidth);
    return ebCentreOver(size, over, displayArea);
}

wxRect ebCentreOver(const wxSize& size, const wxRect& over, const wxRect& displayArea)
{
    const wxRect centred(over.x + (over.width - size.x) / 2, over.y + (over.height - size.y) / 2, size.x, size.y);
    // A size stored on a larger display, or a window near its edge.
    return ebKeepOnDisplay(centred, displayArea);
}

wxRect ebKeepOnDisplay(const wxRect& rect, const wxRect& displayArea)
{
    wxRect kept = rect;
    kept.width = std::min(kept.width, displayArea.width);
    kept.height = std::min(kept.height, displayArea.height);
    kept.x = std::max(displayArea.x, std::min(kept.x, displayArea.x + displayArea.width - kept.width));
    kept.y = std::max(displayArea.y, std::min(kept.y, displayArea.y + displayArea.height - kept.height));
    return kept;
}

int ebHelpWindowWidth(wxHtmlHelpWindow& window)
{
    return OpeningNavigationWidth(window) + kPageWidth;
}

void ebShowAllHelpTabs(wxHtmlHelpWindow& window)
{
    wxSplitterWindow* splitter = window.GetSplitterWindow();
    const int needed = OpeningNavigationWidth(window);
    if (splitter && splitter->IsSplit() && splitter->GetSashPosition() < needed)
        splitter->SetSashPosition(needed);
}

ebHelpController::ebHelpController(int style, wxWindow* parent)
    : wxHtmlHelpController(style, parent), m_modalDialogs(new ModalDialogs),
      m_asker(std::make_shared<wxWeakRef<wxTopLevelWindow>>())
{
}

ebHelpController::~ebHelpController() = default;

size_t ebHelpController::FollowedDialogCount() const
{
    return m_modalDialogs->Count();
}

wxWindow* ebHelpController::CreateHelpWindow()
{
    // The window that asks for help now: the innermost dialog that runs
    // modally, else the main window.
    wxTopLevelWindow* asker = m_modalDialogs->Innermost();
    *m_asker = asker ? asker : GetMainFrame();
    wxWindow* window = wxHtmlHelpController::CreateHelpWindow();
    // A help window that was open already goes to the window that asks now
    // (a new one went to it as it was made).  Left beside a modal dialog, one
    // click on that dialog or on the main window would bury it while it holds
    // the program's input.
    if (auto* frame = wxDynamicCast(FindTopLevelWindow(), wxTopLevelWindow)) {
        HandToAsker(*frame, *m_asker);
        // It takes the keyboard, as a window manager gives it a new window:
        // without one the keyboard would stay with the window under the
        // mouse pointer.
        frame->Raise();
    }
    return window;
}

wxHtmlHelpFrame* ebHelpController::CreateHelpFrame(wxHtmlHelpData* data)
{
    wxHtmlHelpFrame* frame = wxHtmlHelpController::CreateHelpFrame(data);
    if (!frame)
        return frame;
    // Before it is shown, so that the window manager places it as the
    // asker's child from the start.
    HandToAsker(*frame, *m_asker);
    CloseOnEscape(*frame);
    // The keyboard goes back to whichever window asked last.
    const std::shared_ptr<const wxWeakRef<wxTopLevelWindow>> asking = m_asker;
    frame->Bind(wxEVT_CLOSE_WINDOW, [asking](wxCloseEvent& event) {
        event.Skip();
        GiveKeyboardBack(*asking);
    });
    wxHtmlHelpWindow* help = frame->GetHelpWindow();
    if (!help)
        return frame;
    // Over the window that asked, else in the middle of the display; left to
    // the window manager it may land partly off the screen.
    const wxWindow* asker = *m_asker;
    const wxRect area = DisplayAreaOf(asker);
    wxSize size = frame->GetSize();
    size.x = std::max(size.x, ebHelpWindowWidth(*help));
    const wxRect over = asker && asker->IsShown() ? asker->GetRect() : area;
    ebGiveHelpItsLeastSize(*frame, *help);
    OpenToTheKeyboard(*help);
    PlaceKeptOnceShown(*frame, ebCentreOver(size, over, area));
    ebShowAllHelpTabs(*help);
    return frame;
}

gvDialogHtmlHelpController::gvDialogHtmlHelpController(int style, wxWindow* parent)
    : wxHtmlHelpController(style, parent)
{
}

gvDialogHtmlHelpController::~gvDialogHtmlHelpController()
{
    if (m_dialog)
        m_dialog->Unbind(wxEVT_CLOSE_WINDOW, &gvDialogHtmlHelpController::OnCloseDialog, this);
    if (wxDialog* dialog = wxDynamicCast(FindTopLevelWindow(), wxDialog))
        StoreGeometry(*dialog);
    else if (m_dialog && !m_dialog->IsBeingDeleted())
        m_dialog->Destroy();
}

void gvDialogHtmlHelpController::StoreGeometry(const wxDialog& dialog)
{
    wxConfigBase* config = Config();
    if (!config)
        return;
    const wxRect rect = dialog.GetRect();
    config->Write(ebHELP_DIALOG_WIDTH_KEY, rect.width);
    config->Write(ebHELP_DIALOG_HEIGHT_KEY, rect.height);
    config->Write(ebHELP_DIALOG_X_KEY, rect.x);
    config->Write(ebHELP_DIALOG_Y_KEY, rect.y);
}

void gvDialogHtmlHelpController::OnCloseDialog(wxCloseEvent& event)
{
    if (m_dialog)
        StoreGeometry(*m_dialog);
    event.Skip();
}

wxConfigBase* gvDialogHtmlHelpController::Config()
{
    return wxTheApp ? wxGetApp().m_config : nullptr;
}

wxWindow* gvDialogHtmlHelpController::CreateHelpWindow()
{
    wxWindow* window = wxHtmlHelpController::CreateHelpWindow();
    wxDialog* dialog = wxDynamicCast(FindTopLevelWindow(), wxDialog);
    if (!dialog)
        return window;

    // The size is the one the user last gave it; the place is over the
    // window that asked for help (its stored place would put it anywhere,
    // away from that window).
    wxSize stored;
    if (wxConfigBase* config = Config()) {
        stored.x = int(config->ReadLong(ebHELP_DIALOG_WIDTH_KEY, 0));
        stored.y = int(config->ReadLong(ebHELP_DIALOG_HEIGHT_KEY, 0));
    }
    wxWindow* opener = GetParentWindow();
    const wxRect area = DisplayAreaOf(opener ? opener : dialog);
    const wxRect over = opener ? wxGetTopLevelParent(opener)->GetRect() : area;
    wxHtmlHelpWindow* help = GetHelpWindow();
    const wxRect placed = ebPlaceHelpDialog(stored, help ? ebHelpWindowWidth(*help) : 0, over, area);
    if (help) {
        ebGiveHelpItsLeastSize(*dialog, *help);
        OpenToTheKeyboard(*help);
        // Its place is settled here: the scrolling adaptation for dialogs
        // too big for the display would shrink it to its least size.
        dialog->SetLayoutAdaptationMode(wxDIALOG_ADAPTATION_MODE_DISABLED);
    }
    PlaceKeptOnceShown(*dialog, placed);
    if (help)
        ebShowAllHelpTabs(*help);
    if (ebMainFrame* frame = GetMainFrame())
        dialog->SetIcon(frame->GetIcon());
    m_dialog = dialog;
    dialog->Bind(wxEVT_CLOSE_WINDOW, &gvDialogHtmlHelpController::OnCloseDialog, this);
    // Once shown it takes the keyboard, as a window manager gives it a new
    // window: without one the keyboard would stay with the window under the
    // mouse pointer, and Escape would not reach the dialog.
    dialog->Bind(wxEVT_SHOW, [dialog](wxShowEvent& event) {
        event.Skip();
        if (event.IsShown())
            dialog->CallAfter([dialog] { dialog->Raise(); });
    });
    return window;
}

namespace {

// Shows the help book in a modal dialog over parent, as display asks of the
// controller; the window of parent then takes the keyboard again.
void ShowModalHelp(wxWindow* parent, const wxString& helpFile, int style,
                   const std::function<void(wxHtmlHelpController&)>& display)
{
    // Taken before the help runs: the window may be gone when it closes.
    const wxWeakRef<wxTopLevelWindow> asker =
        wxDynamicCast(parent ? wxGetTopLevelParent(parent) : nullptr, wxTopLevelWindow);
    {
        gvDialogHtmlHelpController controller(style | wxHF_DIALOG | wxHF_MODAL, nullptr);
        controller.Initialize(helpFile);
        controller.SetParentWindow(parent);
        display(controller);
    }
    GiveKeyboardBack(asker);
}

} // namespace

wxModalHelp::wxModalHelp(wxWindow* parent, const wxString& helpFile, int sectionNumber, int style)
{
    ShowModalHelp(parent, helpFile, style,
                  [sectionNumber](wxHtmlHelpController& controller) { controller.DisplaySection(sectionNumber); });
}

wxModalHelp::wxModalHelp(wxWindow* parent, const wxString& helpFile, const wxString& topic, int style)
{
    ShowModalHelp(parent, helpFile, style, [&topic](wxHtmlHelpController& controller) {
        if (topic.empty())
            controller.DisplayContents();
        else
            controller.Display(topic);
    });
}
