// Static helpers over the toolkit's windows and menus.
#include "widgets/quenlarkui.h"

#include <wx/intl.h>
#include <wx/mdi.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/toplevel.h>
#include <wx/window.h>

namespace {

// A shown window counts; an MDI child only while it is the active one.
bool IsAcceptable(wxWindow* win)
{
    // This looks at the window's own flag, not at its ancestors. ChildWindowFromPoint tests a
    // window before going down to its children, so in a search from the top a hidden parent has
    // already cut off everything below it.
    if (!win->IsShown())
        return false;
    if (auto* child = wxDynamicCast(win, wxMDIChildFrame)) {
        for (wxWindow* p = child->GetParent(); p; p = p->GetParent()) {
            if (auto* parent = wxDynamicCast(p, wxMDIParentFrame))
                return parent->GetActiveChild() == child;
        }
        // An MDI child with no MDI parent frame above it cannot be the active one, so it is
        // rejected.
        return false;
    }
    return true;
}

wxAcceleratorTable TableFrom(const std::vector<wxAcceleratorEntry>& entries)
{
    // An empty vector may hand out a null data pointer, so the default table is returned instead
    // of building one from zero entries.
    if (entries.empty())
        return wxAcceleratorTable();
    return wxAcceleratorTable(int(entries.size()), entries.data());
}

const char* const kCharacterSets[] = {
    "utf-8", "iso-8859-1", "iso-8859-2", "iso-8859-3", "iso-8859-4", "iso-8859-5",
    "iso-8859-6", "iso-8859-7", "iso-8859-8", "iso-8859-9", "iso-8859-10", "iso-8859-11",
    "iso-8859-13", "iso-8859-14", "iso-8859-15", "windows-437", "windows-850",
    "windows-852", "windows-855", "windows-856", "windows-874", "windows-932",
    "windows-936", "windows-949", "windows-950", "windows-1250", "windows-1251",
    "windows-1252", "windows-1253", "windows-1254", "windows-1255", "windows-1256",
    "windows-1257", "windows-1258", "us-ascii", "koi8-r", "koi8-r-u",
};

} // namespace

long QuenlarkUI::GetControlBorderStyle() { return wxBORDER_SUNKEN; }

// Searches depth first: children are asked before the window's own rectangle is tested, so the
// innermost hit wins. Children are searched even when the point lies outside this window's
// rectangle.
wxWindow* QuenlarkUI::ChildWindowFromPoint(wxWindow* win, const wxPoint& pt, bool hiddenToo, int depth)
{
    if (!win)
        return nullptr;
    if (!hiddenToo && !IsAcceptable(win))
        return nullptr;

    if (depth != 0) {
        // A positive depth counts down to 0, where the descent stops (2, 1, 0). A negative one is
        // passed on unchanged, so it never reaches 0.
        int childDepth = depth > 0 ? depth - 1 : depth;
        wxWindow* selectedPage = nullptr;
        if (auto* book = wxDynamicCast(win, wxNotebook)) {
            // Pages of a notebook share the same area, so the current page goes first; otherwise,
            // with hiddenToo set, a page behind it could be hit instead. The loop below skips it
            // to avoid searching it twice.
            selectedPage = book->GetCurrentPage();
            if (selectedPage) {
                if (wxWindow* hit = ChildWindowFromPoint(selectedPage, pt, hiddenToo, childDepth))
                    return hit;
            }
        }
        for (wxWindow* child : win->GetChildren()) {
            if (child == selectedPage)
                continue;
            if (wxWindow* hit = ChildWindowFromPoint(child, pt, hiddenToo, childDepth))
                return hit;
        }
    }

    // A child's position is relative to its parent's client area, while a top-level window's is
    // already in screen coordinates. A child at (10, 20) in a client area starting at (100, 200)
    // is tested at (110, 220).
    wxPoint pos = win->GetPosition();
    if (!win->IsTopLevel() && win->GetParent())
        pos = win->GetParent()->ClientToScreen(pos);
    wxRect rect(pos, win->GetSize());
    return rect.Contains(pt) ? win : nullptr;
}

wxWindow* QuenlarkUI::ChildWindowFromPoint(const wxPoint& pt, bool hiddenToo, int depth)
{
    // The first hit in list order wins, whatever the stacking of overlapping windows on the
    // screen.
    for (wxWindow* top : wxTopLevelWindows) {
        if (wxWindow* hit = ChildWindowFromPoint(top, pt, hiddenToo, depth))
            return hit;
    }
    return nullptr;
}

wxString QuenlarkUI::MakeAccelerator(const wxString& label, const wxString&, const wxString& accel)
{
    if (accel.empty())
        return label;
    return label + wxT("\t") + accel;
}

// The count returned takes in separators, submenus and items without an accelerator, so it is not
// the number of entries appended.
int QuenlarkUI::AddAccelerators(std::vector<wxAcceleratorEntry>& entries, wxMenu* menu)
{
    if (!menu)
        return 0;
    const wxMenuItemList& items = menu->GetMenuItems();
    for (wxMenuItem* item : items) {
        if (item->GetSubMenu()) {
            AddAccelerators(entries, item->GetSubMenu());
            continue;
        }
        wxString label = item->GetItemLabel();
        if (label.empty())
            continue;
        // Parse the text after the tab ourselves: Create() complains through
        // the log about labels it cannot read, and a label without a tab has
        // no accelerator at all.
        if (label.Find(wxT('\t')) == wxNOT_FOUND)
            continue;
        wxAcceleratorEntry entry;
        if (!entry.FromString(label))
            continue;
        // Only the Ctrl bit is exchanged; Shift and Alt stay as parsed. The new entry carries the
        // item's id, so the key sends the same command as the menu item.
        int flags = entry.GetFlags();
        if (flags & wxACCEL_CTRL)
            flags = (flags & ~wxACCEL_CTRL) | wxACCEL_CMD;
        entries.emplace_back(flags, entry.GetKeyCode(), item->GetId());
    }
    return int(items.GetCount());
}

wxAcceleratorTable QuenlarkUI::CreateAcceleratorTableForMenu(wxMenu* menu)
{
    std::vector<wxAcceleratorEntry> entries;
    AddAccelerators(entries, menu);
    return TableFrom(entries);
}

wxAcceleratorTable QuenlarkUI::CreateAcceleratorTableForMenuBar(wxMenuBar* menuBar, const wxArrayString& titles)
{
    std::vector<wxAcceleratorEntry> entries;
    if (menuBar) {
        for (const wxString& title : titles) {
            // Titles may be given untranslated while the menu bar shows translated ones, hence the
            // second search. A title found neither way is skipped.
            int index = menuBar->FindMenu(title);
            if (index == wxNOT_FOUND)
                index = menuBar->FindMenu(wxGetTranslation(title));
            if (index != wxNOT_FOUND)
                AddAccelerators(entries, menuBar->GetMenu(size_t(index)));
        }
    }
    return TableFrom(entries);
}

// The array is not cleared first, so a second call on the same array adds every name again.
bool QuenlarkUI::GetCharacterSetNames(wxArrayString& names)
{
    for (const char* name : kCharacterSets)
        names.Add(wxString::FromAscii(name));
    return true;
}
