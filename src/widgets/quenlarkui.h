// Static helpers over the toolkit's windows and menus: hit-testing under a
// screen point, accelerator tables built from menu labels, character set names.
#pragma once

#include <wx/accel.h>
#include <wx/arrstr.h>
#include <wx/gdicmn.h>
#include <wx/list.h>
#include <wx/string.h>

#include <vector>

class wxMenu;
class wxMenuBar;
class wxWindow;

class QuenlarkUI {
public:
    // The sunken border style used for framed controls.
    static long GetControlBorderStyle();

    // The deepest window under a point given in screen coordinates.  Hidden
    // windows (and MDI children that are not active) are skipped with their
    // children unless hiddenToo is set.  depth limits how many levels of
    // children are searched; a negative depth means no limit, 0 tests only the
    // window itself.  Null when nothing is hit.
    static wxWindow* ChildWindowFromPoint(wxWindow* win, const wxPoint& pt, bool hiddenToo, int depth);
    // The same over every top-level window of the application, in order.
    static wxWindow* ChildWindowFromPoint(const wxPoint& pt, bool hiddenToo, int depth);

    // "label<TAB>accel", or the label alone when accel is empty.
    static wxString MakeAccelerator(const wxString& label, const wxString& unused, const wxString& accel);

    // Appends an entry for every item of the menu (submenus walked) whose
    // label carries an accelerator; Ctrl becomes the command key.  Returns the
    // menu's own item count.
    static int AddAccelerators(std::vector<wxAcceleratorEntry>& entries, wxMenu* menu);
    static wxAcceleratorTable CreateAcceleratorTableForMenu(wxMenu* menu);
    // Collects the accelerators of the menus named in titles (each found by its
    // title, else by its translated title), in the array's order.
    static wxAcceleratorTable CreateAcceleratorTableForMenuBar(wxMenuBar* menuBar, const wxArrayString& titles);

    // Appends the character set names offered to users; always true.
    static bool GetCharacterSetNames(wxArrayString& names);
};
