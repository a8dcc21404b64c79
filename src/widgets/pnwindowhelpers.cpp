// Small free helpers over the toolkit's menus, notebooks, list controls,
// splitters, rectangles and shown pictures, and parallel association lists.
#include "widgets/pnwindowhelpers.h"

#include "widgets/quenlarkui.h"

#include <wx/aui/auibook.h>
#include <wx/bookctrl.h>
#include <wx/filehistory.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/sizer.h>
#include <wx/splitter.h>
#include <wx/statbmp.h>
#include <wx/textctrl.h>

#include <algorithm>

#ifdef __WXGTK3__
#include <gtk/gtk.h>
#endif

wxString pnMakeAccelerator(const wxString& label, const wxString& unused, const wxString& accel)
{
    return QuenlarkUI::MakeAccelerator(label, unused, accel);
}

wxAcceleratorTable pnCreateAcceleratorTableForMenuBar(wxMenuBar* menuBar, const wxArrayString& titles)
{
    return QuenlarkUI::CreateAcceleratorTableForMenuBar(menuBar, titles);
}

void pnMenuAppend(wxMenu* menu, int id, const wxString& label, const wxString& help, bool checkable)
{
    menu->Append(wxMenuItemBase::New(menu, id, label, help, checkable ? wxITEM_CHECK : wxITEM_NORMAL));
}

// Returns a new menu that the caller owns, or null for a null menu. Submenus are copied
// recursively with the same leaveOut list. Labels, kinds and the help of plain items are carried
// over, but not whether an item is checked or enabled.
wxMenu* pnMenuCopy(wxMenu* menu, const wxArrayInt& leaveOut)
{
    if (!menu)
        return nullptr;
    auto* copy = new wxMenu;
    for (wxMenuItem* item : menu->GetMenuItems()) {
        // Submenus are handled before leaveOut is looked at, so an id listed there removes plain
        // items only; a submenu stays even when all its items are left out.
        if (wxMenu* sub = item->GetSubMenu()) {
            copy->Append(wxMenuItemBase::New(copy, item->GetId(), item->GetItemLabel(), wxEmptyString,
                                             wxITEM_NORMAL, pnMenuCopy(sub, leaveOut)));
            continue;
        }
        if (leaveOut.Index(item->GetId()) != wxNOT_FOUND)
            continue;
        copy->Append(wxMenuItemBase::New(copy, item->GetId(), item->GetItemLabel(), item->GetHelp(),
                                         item->GetKind()));
    }
    return copy;
}

void pnSetMenuLabelOptimally(wxUpdateUIEvent& event, int, const wxString& label)
{
    event.SetText(label);
}

bool pnFileHistoryClear(wxFileHistory& history)
{
    // Removing an entry moves the later ones down, so the first is removed until the count reaches
    // zero.
    while (history.GetCount() > 0)
        history.RemoveFileFromHistory(0);
    return true;
}

int pnFindNotebookPage(wxBookCtrlBase* book, wxWindow* page)
{
    if (!book || !page)
        return -1;
    for (size_t i = 0; i < book->GetPageCount(); ++i) {
        if (book->GetPage(i) == page)
            return int(i);
    }
    return -1;
}

int pnFindNotebookPage(wxAuiNotebook* book, wxWindow* page)
{
    // The cast selects the overload for the base class; without it this function would call itself
    // forever.
    return pnFindNotebookPage(static_cast<wxBookCtrlBase*>(book), page);
}

// Finds the page whose tab text equals text exactly, case included. When several pages share the
// text, the lowest index is returned; -1 means no match or a null book.
int pnFindNotebookPage(wxBookCtrlBase* book, const wxString& text)
{
    if (!book)
        return -1;
    for (size_t i = 0; i < book->GetPageCount(); ++i) {
        if (book->GetPageText(i) == text)
            return int(i);
    }
    return -1;
}

int pnFindNotebookPage(wxAuiNotebook* book, const wxString& text)
{
    return pnFindNotebookPage(static_cast<wxBookCtrlBase*>(book), text);
}

wxWindow* pnNotebookGetSelectedPage(wxBookCtrlBase* book)
{
    if (!book)
        return nullptr;
    int sel = book->GetSelection();
    if (sel == wxNOT_FOUND || sel < 0 || size_t(sel) >= book->GetPageCount())
        return nullptr;
    return book->GetPage(size_t(sel));
}

// The search starts at win itself, so a notebook passed in is returned as its own ancestor.
wxWindow* pnFindNotebookAncestor(wxWindow* win)
{
    for (; win; win = win->GetParent()) {
        if (wxDynamicCast(win, wxNotebook))
            return win;
    }
    return nullptr;
}

wxWindow* pnFindAuiNotebookAncestor(wxWindow* win)
{
    for (; win; win = win->GetParent()) {
        if (wxDynamicCast(win, wxAuiNotebook))
            return win;
    }
    return nullptr;
}

// Walks from win up to its top-level window. Wherever the parent is a wxAuiNotebook, win is at
// that moment one of its direct children, so its page can be looked up and selected. The walk goes
// on after a match, so with nested notebooks the outer tabs are brought forward as well.
void pnEnsureParentAuiTabSelected(wxWindow* win)
{
    for (; win && !win->IsTopLevel(); win = win->GetParent()) {
        auto* book = wxDynamicCast(win->GetParent(), wxAuiNotebook);
        if (!book)
            continue;
        int index = pnFindNotebookPage(book, win);
        // Selecting only when the page differs avoids needless page-change events.
        if (index != -1 && index != book->GetSelection())
            book->SetSelection(size_t(index));
    }
}

bool wxListCtrlSelectItem(wxListCtrl* list, long item, bool deselectOthers)
{
    if (deselectOthers) {
        // Each search resumes after the item just cleared. The wanted item may be cleared here
        // too; it is selected again below.
        long i = -1;
        while ((i = list->GetNextItem(i, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED)) != -1)
            list->SetItemState(i, 0, wxLIST_STATE_SELECTED);
    }
    return list->SetItemState(item, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
}

long wxListCtrlGetSelection(wxListCtrl* list)
{
    return list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
}

// Adds up the column widths until the right edge reaches x. With widths 50 and 80, x = 50 gives
// column 0 and x = 60 gives column 1, as 50 < 60 <= 130. Past the last column the result is 0, the
// same as for the first. No scroll offset is added here.
int wxListCtrlFindColumn(wxListCtrl* list, int columnCount, int x)
{
    int right = 0;
    for (int col = 0; col < columnCount; ++col) {
        right += list->GetColumnWidth(col);
        if (right >= x)
            return col;
    }
    return 0;
}

wxString wxListCtrlGetItemTextColumn(wxListCtrl* list, long item, int column)
{
    wxListItem info;
    info.SetId(item);
    info.SetColumn(column);
    info.SetMask(wxLIST_MASK_TEXT);
    if (item < 0 || item >= list->GetItemCount() || column < 0 || column >= list->GetColumnCount())
        return wxEmptyString;
    if (!list->GetItem(info))
        return wxEmptyString;
    return info.GetText();
}

bool pnSplitUnsplitWindow(wxSplitterWindow* splitter, bool vertical, wxWindow* first, wxWindow* second,
                          bool showFirst, bool showSecond, int& sashPos)
{
    if (showFirst && showSecond) {
        first->Show(true);
        second->Show(true);
        // The splitter refuses to split while it is already split, so the old split is undone
        // first; a new orientation or sash position then takes effect too.
        if (splitter->IsSplit())
            splitter->Unsplit();
        return vertical ? splitter->SplitVertically(first, second, sashPos)
                        : splitter->SplitHorizontally(first, second, sashPos);
    }
    // sashPos refers to the caller's variable, which code run by the unsplitting could change; it
    // is put back below so that the next split opens at the same place.
    int saved = sashPos;
    // Unsplit takes the window to remove. With neither shown it removes the first, and the Show
    // calls then hide both. The result is false when the splitter was not split.
    bool result = splitter->Unsplit(showFirst ? second : first);
    first->Show(showFirst);
    second->Show(showSecond);
    sashPos = saved;
    return result;
}

// A window counts as its own descendant. Null on either side gives false.
bool pnHasDescendant(wxWindow* ancestor, wxWindow* win)
{
    for (; win; win = win->GetParent()) {
        if (win == ancestor)
            return true;
    }
    return false;
}

wxWindow* pnGetParentWindow(wxWindow* win)
{
    for (wxWindow* w = win; w; w = w->GetParent()) {
        if (w->IsTopLevel())
            return w;
    }
    // Reached when no window in the chain is top-level: win itself comes back, so the result is
    // null only for a null win.
    return win;
}

wxRect pnCombineRectangles(const wxRect& a, const wxRect& b)
{
    int left = wxMin(a.x, b.x);
    int top = wxMin(a.y, b.y);
    // Right and bottom are the last pixels inside, hence the -1 here and the +1 in the result. (0,
    // 0, 10, 10) and (20, 5, 10, 10) give right 29 and bottom 14, so (0, 0, 30, 15). An empty
    // rectangle is not ignored: its position still counts.
    int right = wxMax(a.x + a.width - 1, b.x + b.width - 1);
    int bottom = wxMax(a.y + a.height - 1, b.y + b.height - 1);
    return wxRect(left, top, right - left + 1, bottom - top + 1);
}

// The right and bottom edges are exclusive: x = 10 with width 5 holds 10 to 14. A rectangle
// without width or height holds no point.
bool pnPtInRect(const wxRect& rect, const wxPoint& pt)
{
    return pt.x >= rect.x && pt.x <= rect.x + rect.width - 1 && pt.y >= rect.y
        && pt.y <= rect.y + rect.height - 1;
}

void pnKeepScrollbarsVisible(wxWindow* window)
{
#ifdef __WXGTK3__
    // Only a window made with scroll styles is a GtkScrolledWindow.
    if (!window || !(window->HasFlag(wxHSCROLL) || window->HasFlag(wxVSCROLL)))
        return;
    // The toolkit offers no switch for it (GTK 3.16 and later have one).
    GtkWidget* widget = window->GetHandle();
    if (widget && GTK_IS_SCROLLED_WINDOW(widget))
        gtk_scrolled_window_set_overlay_scrolling(GTK_SCROLLED_WINDOW(widget), FALSE);
#else
    wxUnusedVar(window);
#endif
}

// Testing the four corner pixels is enough for upright rectangles. They are the last pixels
// inside, so an inner rectangle equal to the outer one counts as contained.
bool pnWhollyContains(const wxRect& outer, const wxRect& inner)
{
    int right = inner.x + inner.width - 1;
    int bottom = inner.y + inner.height - 1;
    return pnPtInRect(outer, wxPoint(inner.x, inner.y)) && pnPtInRect(outer, wxPoint(right, inner.y))
        && pnPtInRect(outer, wxPoint(inner.x, bottom)) && pnPtInRect(outer, wxPoint(right, bottom));
}

// Shrinks size to fit area with its proportions kept, and never enlarges it. 400 x 200 in 100 x
// 100 takes the smaller factor, 0.25, and gives 100 x 50. Each side is at least 1, so 1000 x 3 in
// the same area gives 100 x 1, not a height of 0.
wxSize pnFitWithin(const wxSize& size, const wxSize& area)
{
    if (size.x <= area.x && size.y <= area.y)
        return wxSize(std::max(size.x, 1), std::max(size.y, 1));
    const double factor = std::min(static_cast<double>(std::max(area.x, 0)) / size.x,
                                   static_cast<double>(std::max(area.y, 0)) / size.y);
    return wxSize(std::max(static_cast<int>(size.x * factor), 1), std::max(static_cast<int>(size.y * factor), 1));
}

void pnShowBitmapAtItsSize(wxStaticBitmap* control, wxWindow* host, wxWindow* window, const wxBitmap& bitmap)
{
    control->SetBitmap(bitmap);
    control->SetSize(bitmap.GetWidth(), bitmap.GetHeight());
    // The best size cached for the old picture is dropped and the sizer's minimum updated before
    // the layouts, which would otherwise size the control for the old picture.
    control->InvalidateBestSize();
    if (wxSizer* sizer = host->GetSizer())
        sizer->SetItemMinSize(control, bitmap.GetWidth(), bitmap.GetHeight());
    host->Layout();
    window->Layout();
    window->Refresh(true);
}

// The two lists are paired by position alone, so any other insertion or removal must be made in
// both at the same place.
void pnAddAssociation(wxList& first, wxList& second, wxObject* object, wxObject* associated)
{
    first.Append(object);
    second.Append(associated);
}

namespace {

// Walks both lists in step and stops at the end of the shorter one. Objects are compared by
// address, and the first match wins when a key occurs twice.
wxObject* FindParallel(wxList& keys, wxList& values, wxObject* key)
{
    wxList::compatibility_iterator k = keys.GetFirst();
    wxList::compatibility_iterator v = values.GetFirst();
    for (; k && v; k = k->GetNext(), v = v->GetNext()) {
        if (k->GetData() == key)
            return v->GetData();
    }
    return nullptr;
}

} // namespace

wxObject* pnFindAssociation(wxList& first, wxList& second, wxObject* object)
{
    return FindParallel(first, second, object);
}

wxObject* pnFindReverseAssociation(wxList& first, wxList& second, wxObject* associated)
{
    // Swapping the lists makes the associated objects the keys.
    return FindParallel(second, first, associated);
}

// Appends the same object pointers after whatever destination already holds; the objects are not
// duplicated. The lists must be different ones, since appending to the list being walked would
// never end.
void pnCopyList(const wxList& source, wxList& destination)
{
    for (wxList::compatibility_iterator n = source.GetFirst(); n; n = n->GetNext())
        destination.Append(n->GetData());
}

wxTextCtrlBase* wxDynamicCastTextCtrlBase(wxObject* object)
{
    // The toolkit's class information of the GTK text control names wxControl
    // as its base, so its own type check misses wxTextCtrlBase.
    return dynamic_cast<wxTextCtrlBase*>(object);
}

bool wxTextCtrlSuppressUndo(wxTextCtrlBase*, bool) { return false; }

bool wxHeapCheck() { return true; }
