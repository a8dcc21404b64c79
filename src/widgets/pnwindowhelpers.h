// Small free helpers over the toolkit's menus, notebooks, list controls,
// splitters, rectangles and shown pictures, and parallel association lists.
#pragma once

#include <wx/accel.h>
#include <wx/arrstr.h>
#include <wx/bitmap.h>
#include <wx/defs.h>
#include <wx/dynarray.h>
#include <wx/gdicmn.h>
#include <wx/list.h>
#include <wx/string.h>

class wxAuiNotebook;
class wxBookCtrlBase;
class wxFileHistory;
class wxListCtrl;
class wxMenu;
class wxMenuBar;
class wxSplitterWindow;
class wxStaticBitmap;
class wxTextCtrlBase;
class wxUpdateUIEvent;
class wxWindow;

// Menus.
wxString pnMakeAccelerator(const wxString& label, const wxString& unused, const wxString& accel);
wxAcceleratorTable pnCreateAcceleratorTableForMenuBar(wxMenuBar* menuBar, const wxArrayString& titles);
void pnMenuAppend(wxMenu* menu, int id, const wxString& label, const wxString& help, bool checkable);
// A new menu owned by the caller, copying items (and submenus, recursively)
// except those whose id is in leaveOut; check marks and enabled states are not
// copied.  Null for a null menu.
wxMenu* pnMenuCopy(wxMenu* menu, const wxArrayInt& leaveOut);
void pnSetMenuLabelOptimally(wxUpdateUIEvent& event, int id, const wxString& label);
bool pnFileHistoryClear(wxFileHistory& history);

// Notebooks.  Page searches return -1 when nothing matches.
int pnFindNotebookPage(wxBookCtrlBase* book, wxWindow* page);
int pnFindNotebookPage(wxAuiNotebook* book, wxWindow* page);
int pnFindNotebookPage(wxBookCtrlBase* book, const wxString& text);
int pnFindNotebookPage(wxAuiNotebook* book, const wxString& text);
wxWindow* pnNotebookGetSelectedPage(wxBookCtrlBase* book);
wxWindow* pnFindNotebookAncestor(wxWindow* win);
wxWindow* pnFindAuiNotebookAncestor(wxWindow* win);
// Brings to the front every advanced-notebook tab that holds the window.
void pnEnsureParentAuiTabSelected(wxWindow* win);

// List controls.
bool wxListCtrlSelectItem(wxListCtrl* list, long item, bool deselectOthers);
long wxListCtrlGetSelection(wxListCtrl* list);
// The first of the first columnCount columns whose right edge reaches x; 0 when
// x lies beyond them all.
int wxListCtrlFindColumn(wxListCtrl* list, int columnCount, int x);
wxString wxListCtrlGetItemTextColumn(wxListCtrl* list, long item, int column);

// Windows and rectangles.  Rectangles include their last row and column.
// Splits when both windows are to be shown (the toolkit's split result);
// otherwise unsplits, shows or hides each window by its flag, gives sashPos
// back the value it had before and returns the toolkit's unsplit result.
bool pnSplitUnsplitWindow(wxSplitterWindow* splitter, bool vertical, wxWindow* first, wxWindow* second,
                          bool showFirst, bool showSecond, int& sashPos);
bool pnHasDescendant(wxWindow* ancestor, wxWindow* win);
wxWindow* pnGetParentWindow(wxWindow* win);
wxRect pnCombineRectangles(const wxRect& a, const wxRect& b);
bool pnPtInRect(const wxRect& rect, const wxPoint& pt);
bool pnWhollyContains(const wxRect& outer, const wxRect& inner);
// Gives a window that scrolls (made with wxHSCROLL or wxVSCROLL) scrollbars
// that show whenever its contents overflow.  GTK otherwise overlays them on
// the contents and shows them only while the pointer moves there, so a page
// cut at the bottom does not look as if it scrolled.  Elsewhere it does
// nothing.
void pnKeepScrollbarsVisible(wxWindow* window);

// Pictures shown in a preview.  The size scaled down by one factor (the
// smaller of the two ratios, truncated) to fit within the area; never
// enlarged and never below one pixel a side, so an area with no room gives
// 1 x 1.
wxSize pnFitWithin(const wxSize& size, const wxSize& area);
// Shows the bitmap in the control at the bitmap's own size: the control and
// its place in the host's sizer (when the host has one) take that size, then
// the host and the window around it are laid out again and repainted.
void pnShowBitmapAtItsSize(wxStaticBitmap* control, wxWindow* host, wxWindow* window, const wxBitmap& bitmap);

// Association lists: two lists of equal length, element i of the first
// associated with element i of the second.  They hold pointers and own nothing.
void pnAddAssociation(wxList& first, wxList& second, wxObject* object, wxObject* associated);
wxObject* pnFindAssociation(wxList& first, wxList& second, wxObject* object);
wxObject* pnFindReverseAssociation(wxList& first, wxList& second, wxObject* associated);
void pnCopyList(const wxList& source, wxList& destination);

// The object when it is a text control, else null.
wxTextCtrlBase* wxDynamicCastTextCtrlBase(wxObject* object);
bool wxTextCtrlSuppressUndo(wxTextCtrlBase* ctrl, bool suppress);
bool wxHeapCheck();
