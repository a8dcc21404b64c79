// The thumbnail grid: a scrolled window showing items as equal cells with a
// picture, optional file name and extension labels, selection, tags and a
// focus frame; keyboard and mouse selection; events; sorting.
#pragma once

#include <wx/arrstr.h>
#include <wx/bitmap.h>
#include <wx/dc.h>
#include <wx/dynarray.h>
#include <wx/event.h>
#include <wx/scrolwin.h>

class wxThumbnailCtrl;

// Window styles of the control.
enum {
    // Control and Shift modify the selection.
    wxTHUMBNAIL_MULTIPLE_SELECTION = 0x0010,
    // The file name is drawn at the bottom of each cell.
    wxTHUMBNAIL_FILENAME_LABEL = 0x0020,
    // The upper-cased extension is drawn at the top of each cell, which is one
    // text line and one margin taller.
    wxTHUMBNAIL_EXTENSION_LABEL = 0x0080
};

// Paint flags passed to the drawing operations.
enum {
    wxTHUMBNAIL_SELECTED = 0x01,
    wxTHUMBNAIL_TAGGED = 0x02,
    // The control has the keyboard focus.
    wxTHUMBNAIL_FOCUSSED = 0x04,
    // The item is the focus item (only together with wxTHUMBNAIL_FOCUSSED).
    wxTHUMBNAIL_IS_FOCUS = 0x08
};

// Modifier flags of mouse and key events, carried in wxThumbnailEvent.
enum {
    wxTHUMBNAIL_SHIFT_DOWN = 0x01,
    wxTHUMBNAIL_CTRL_DOWN = 0x02,
    wxTHUMBNAIL_ALT_DOWN = 0x04
};

// Sort modes: each pair is ascending, then the same order reversed.
enum {
    wxTHUMBNAIL_SORT_NAME_DOWN = 1,
    wxTHUMBNAIL_SORT_NAME_UP = 2,
    wxTHUMBNAIL_SORT_TIMESTAMP_DOWN = 3,
    wxTHUMBNAIL_SORT_TIMESTAMP_UP = 4,
    wxTHUMBNAIL_SORT_NUMERICALLY_DOWN = 5,
    wxTHUMBNAIL_SORT_NUMERICALLY_UP = 6,
    wxTHUMBNAIL_SORT_TYPE_DOWN = 7,
    wxTHUMBNAIL_SORT_TYPE_UP = 8
};

// One entry of the control: the full path of the file it stands for, and a
// state word that only Sort uses (bit 1 selected, bit 2 tagged).
class wxThumbnailItem : public wxObject {
    wxDECLARE_CLASS(wxThumbnailItem);

public:
    explicit wxThumbnailItem(const wxString& filename = wxEmptyString) : m_filename(filename) {}
    // Copies the file name and the state only.
    wxThumbnailItem(const wxThumbnailItem& item) : wxObject(), m_filename(item.m_filename), m_state(item.m_state) {}
    wxThumbnailItem& operator=(const wxThumbnailItem& item)
    {
        m_filename = item.m_filename;
        m_state = item.m_state;
        return *this;
    }
    ~wxThumbnailItem() override = default;

    const wxString& GetFilename() const { return m_filename; }
    void SetFilename(const wxString& filename) { m_filename = filename; }
    int GetState() const { return m_state; }
    void SetState(int state) { m_state = state; }

    // Draws the picture into the image rectangle.  The base draws nothing.
    virtual bool Draw(wxDC& dc, wxThumbnailCtrl* ctrl, const wxRect& imageRect, int paintFlags);
    // Draws the cell: fill, border, labels, tag mark and focus frame.
    virtual bool DrawBackground(wxDC& dc, wxThumbnailCtrl* ctrl, const wxRect& itemRect, const wxRect& imageRect,
                                int paintFlags, int index);
    // Brings the picture into memory.  The base does nothing.
    virtual bool Load(wxThumbnailCtrl* ctrl, bool reload);

    // The file name label as drawn in a cell whose label box is that wide:
    // the name itself when it fits with 2 pixels to spare on each side,
    // otherwise its start followed by an ellipsis.
    static wxString FitLabel(const wxString& name, const wxDC& dc, int boxWidth);
    // The label on at most maxLines lines of that box: the name broken after a
    // blank, a hyphen or an underscore or before a dot where it can be, else
    // between letters; what does not fit on the last line ends in an ellipsis.
    // whole tells whether every letter of the name is shown.
    static wxArrayString WrapLabel(const wxString& name, const wxDC& dc, int boxWidth, int maxLines,
                                   bool* whole = nullptr);

private:
    wxString m_filename;
    int m_state = 0;
};

// An entry that shows an image file, scaled down to the control's image size.
class wxImageThumbnailItem : public wxThumbnailItem {
    wxDECLARE_CLASS(wxImageThumbnailItem);

public:
    explicit wxImageThumbnailItem(const wxString& filename = wxEmptyString) : wxThumbnailItem(filename) {}

    // Draws the bitmap centred in the image rectangle, when there is one.
    bool Draw(wxDC& dc, wxThumbnailCtrl* ctrl, const wxRect& imageRect, int paintFlags) override;
    // Loads the file (any type the toolkit reads), scales it down to fit the
    // control's image size (never up) and keeps it as the bitmap.  Without
    // reload an item that has a bitmap keeps it.  False for a missing or
    // unreadable file, or one so narrow or flat that it would scale to nothing.
    bool Load(wxThumbnailCtrl* ctrl, bool reload) override;

    // The picture; users may also fill it themselves.
    const wxBitmap& GetCachedBitmap() const { return m_cachedBitmap; }
    void SetCachedBitmap(const wxBitmap& bitmap) { m_cachedBitmap = bitmap; }

private:
    wxBitmap m_cachedBitmap;
};

// An owning array of items: removing deletes, adding by reference stores
// plain wxThumbnailItem copies, Index finds an item by identity.
WX_DECLARE_OBJARRAY(wxThumbnailItem, wxThumbnailItemArray);

// The event the control sends: the item concerned (-1 for none) and flags
// (the modifier flags for clicks and keys, 0 for selection changes).
class wxThumbnailEvent : public wxNotifyEvent {
public:
    wxThumbnailEvent(wxEventType commandType = wxEVT_NULL, int id = 0) : wxNotifyEvent(commandType, id) {}
    wxThumbnailEvent(const wxThumbnailEvent& event)
        : wxNotifyEvent(event), m_itemIndex(event.m_itemIndex), m_flags(event.m_flags)
    {
    }

    int GetIndex() const { return m_itemIndex; }
    void SetIndex(int index) { m_itemIndex = index; }
    int GetFlags() const { return m_flags; }
    void SetFlags(int flags) { m_flags = flags; }

    wxEvent* Clone() const override { return new wxThumbnailEvent(*this); }

private:
    int m_itemIndex = -1;
    int m_flags = 0;

    wxDECLARE_DYNAMIC_CLASS_NO_ASSIGN(wxThumbnailEvent);
};

wxDECLARE_EVENT(wxEVT_COMMAND_THUMBNAIL_ITEM_SELECTED, wxThumbnailEvent);
wxDECLARE_EVENT(wxEVT_COMMAND_THUMBNAIL_ITEM_DESELECTED, wxThumbnailEvent);
wxDECLARE_EVENT(wxEVT_COMMAND_THUMBNAIL_LEFT_CLICK, wxThumbnailEvent);
wxDECLARE_EVENT(wxEVT_COMMAND_THUMBNAIL_LEFT_DCLICK, wxThumbnailEvent);
wxDECLARE_EVENT(wxEVT_COMMAND_THUMBNAIL_MIDDLE_CLICK, wxThumbnailEvent);
wxDECLARE_EVENT(wxEVT_COMMAND_THUMBNAIL_RIGHT_CLICK, wxThumbnailEvent);
wxDECLARE_EVENT(wxEVT_COMMAND_THUMBNAIL_RETURN, wxThumbnailEvent);

typedef void (wxEvtHandler::*wxThumbnailEventFunction)(wxThumbnailEvent&);
#define wxThumbnailEventHandler(func) wxEVENT_HANDLER_CAST(wxThumbnailEventFunction, func)

#define EVT_THUMBNAIL_ITEM_SELECTED(id, fn) \
    wx__DECLARE_EVT1(wxEVT_COMMAND_THUMBNAIL_ITEM_SELECTED, id, wxThumbnailEventHandler(fn))
#define EVT_THUMBNAIL_ITEM_DESELECTED(id, fn) \
    wx__DECLARE_EVT1(wxEVT_COMMAND_THUMBNAIL_ITEM_DESELECTED, id, wxThumbnailEventHandler(fn))
#define EVT_THUMBNAIL_LEFT_CLICK(id, fn) \
    wx__DECLARE_EVT1(wxEVT_COMMAND_THUMBNAIL_LEFT_CLICK, id, wxThumbnailEventHandler(fn))
#define EVT_THUMBNAIL_LEFT_DCLICK(id, fn) \
    wx__DECLARE_EVT1(wxEVT_COMMAND_THUMBNAIL_LEFT_DCLICK, id, wxThumbnailEventHandler(fn))
#define EVT_THUMBNAIL_MIDDLE_CLICK(id, fn) \
    wx__DECLARE_EVT1(wxEVT_COMMAND_THUMBNAIL_MIDDLE_CLICK, id, wxThumbnailEventHandler(fn))
#define EVT_THUMBNAIL_RIGHT_CLICK(id, fn) \
    wx__DECLARE_EVT1(wxEVT_COMMAND_THUMBNAIL_RIGHT_CLICK, id, wxThumbnailEventHandler(fn))
#define EVT_THUMBNAIL_RETURN(id, fn) \
    wx__DECLARE_EVT1(wxEVT_COMMAND_THUMBNAIL_RETURN, id, wxThumbnailEventHandler(fn))

class wxThumbnailCtrl : public wxScrolledWindow {
    wxDECLARE_CLASS(wxThumbnailCtrl);
    wxDECLARE_EVENT_TABLE();

public:
    wxThumbnailCtrl() { Init(); }
    wxThumbnailCtrl(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                    const wxSize& size = wxDefaultSize, long style = wxVSCROLL | wxTHUMBNAIL_FILENAME_LABEL)
    {
        Init();
        Create(parent, id, pos, size, style);
    }
    ~wxThumbnailCtrl() override;

    // Creates the window; a style without a border bit gets the sunken border.
    bool Create(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxVSCROLL | wxTHUMBNAIL_FILENAME_LABEL);
    void Init();

    // --- Items (the control owns every item handed to it) ------------------
    // Adds at the end; forgets the anchor, last-selected and focus items.
    // Returns the new index.
    virtual int Append(wxThumbnailItem* item, bool loadImage = false);
    // Inserts at pos (clamped to 0..count); selection and tag entries at or
    // after pos move up by one.  Returns the index used.
    virtual int Insert(wxThumbnailItem* item, int pos = 0, bool loadImage = false);
    virtual void Clear();
    virtual void Delete(int index);
    virtual int GetCount() const { return int(m_items.GetCount()); }
    bool IsEmpty() const { return m_items.IsEmpty(); }
    // Null for an index outside the items.
    wxThumbnailItem* GetItem(int index);
    // The first item whose full path equals the name exactly, or -1.
    int FindItemForFilename(const wxString& filename);
    bool Reload(int index);

    // --- Selection, tags and focus -----------------------------------------
    void Select(int index, bool select = true);
    void SelectRange(int from, int to, bool select = true);
    void SelectAll();
    void SelectNone();
    // The first selected item, or -1.
    int GetSelection() const { return m_selections.IsEmpty() ? -1 : m_selections[0]; }
    // The selected items in the order they were selected.
    const wxArrayInt& GetSelections() const { return m_selections; }
    // The full path of the first selected item; empty when nothing is selected.
    wxString GetSelectedFilename() const;
    // The full paths of the selected items, in the order they were selected.
    wxArrayString GetSelectedFilenames() const;
    bool IsSelected(int index) const { return m_selections.Index(index) != wxNOT_FOUND; }
    void ClearSelections();
    void Tag(int index, bool tag = true);
    const wxArrayInt& GetTags() const { return m_tags; }
    bool IsTagged(int index) const { return m_tags.Index(index) != wxNOT_FOUND; }
    void ClearTags();
    void SetFocusItem(int index);
    int GetFocusItem() const { return m_focusItem; }
    int GetAnchorItem() const { return m_anchorItem; }
    int GetLastSelected() const { return m_lastSelected; }

    // Changes the selection as a click or navigation key with these modifier
    // flags does, and sends the item-selected and item-deselected events.
    void DoSelection(int index, int flags);
    // Moves the selection for a navigation key; false only without items.
    virtual bool Navigate(int keyCode, int flags);
    using wxScrolledWindow::Navigate;

    // --- Sorting -----------------------------------------------------------
    // Sorts by a wxTHUMBNAIL_SORT_ mode, keeping each item's selection and tag.
    void Sort(int mode);
    int GetSortMode() const { return m_sortMode; }
    // The control being sorted, for the comparator; null outside a sort.
    static wxThumbnailCtrl* sm_currentThumbnailCtrl;

    // --- Geometry and look -------------------------------------------------
    void SetThumbnailImageSize(const wxSize& size);
    const wxSize& GetThumbnailImageSize() const { return m_thumbnailImageSize; }
    // The size of one cell without the spacing.
    const wxSize& GetThumbnailOverallSize() const { return m_thumbnailOverallSize; }
    void SetSpacing(int spacing) { m_spacing = spacing; }
    int GetSpacing() const { return m_spacing; }
    void SetThumbnailMargin(int margin) { m_thumbnailMargin = margin; }
    int GetThumbnailMargin() const { return m_thumbnailMargin; }
    int GetThumbnailTextHeight() const { return m_thumbnailTextHeight; }
    // 1: flat white frame around each cell; anything else: bevelled border.
    void SetItemFrameStyle(int style) { m_itemFrameStyle = style; }
    int GetItemFrameStyle() const { return m_itemFrameStyle; }
    // How many lines a file name label may take (1, the default: a name too
    // long for its cell ends in an ellipsis). With more, long names wrap and
    // every cell grows by the lines the longest label of the items needs.
    void SetMaxLabelLines(int lines);
    int GetMaxLabelLines() const { return m_maxLabelLines; }
    // The lines the cells make room for.
    int GetLabelLines() const { return m_labelLines; }
    // The item's file name label as its cell shows it, line by line; empty
    // when no label is shown or there is no such item.
    wxArrayString GetItemLabelLines(int index);

    void SetSelectedThumbnailFocussedColour(const wxColour& colour) { m_focussedSelectionColour = colour; }
    const wxColour& GetSelectedThumbnailFocussedColour() const { return m_focussedSelectionColour; }
    void SetSelectedThumbnailUnfocussedColour(const wxColour& colour) { m_unfocussedSelectionColour = colour; }
    const wxColour& GetSelectedThumbnailUnfocussedColour() const { return m_unfocussedSelectionColour; }
    void SetUnselectedThumbnailBackgroundColour(const wxColour& colour) { m_itemBackgroundColour = colour; }
    const wxColour& GetUnselectedThumbnailBackgroundColour() const { return m_itemBackgroundColour; }
    void SetFocusRectColour(const wxColour& colour) { m_focusRectColour = colour; }
    const wxColour& GetFocusRectColour() const { return m_focusRectColour; }
    void SetTypeColour(const wxColour& colour) { m_typeColour = colour; }
    const wxColour& GetTypeColour() const { return m_typeColour; }
    void SetTagColour(const wxColour& colour) { m_tagColour = colour; }
    const wxColour& GetTagColour() const { return m_tagColour; }
    void SetTagBitmap(const wxBitmap& bitmap) { m_tagBitmap = bitmap; }
    const wxBitmap& GetTagBitmap() const { return m_tagBitmap; }

    void CalculateOverallThumbnailSize();
    // Row and column of the item for a client area of this size; false when
    // the index is not below the count.
    bool GetRowCol(int index, const wxSize& clientSize, int& row, int& col);
    // The cell, in window coordinates with transform, else in the coordinates
    // of the whole (scrolled) grid.  False for an index outside the items.
    bool GetItemRect(int index, wxRect& rect, bool transform = true);
    // The image box inside the cell, in the same coordinates.
    bool GetItemRectImage(int index, wxRect& rect, bool transform = true);
    // The item under a point in window coordinates; false between cells.
    bool HitTest(const wxPoint& point, int& index);
    using wxScrolledWindow::HitTest;
    void SetupScrollbars();
    void EnsureVisible(int index);
    // Scrolls the item into view as a navigation key moved to it.
    void ScrollIntoView(int index, int keyCode);
    // Makes the paint buffer at least this large (the client size by
    // default); false when there is nothing to make or it cannot be made.
    bool RecreateBuffer(const wxSize& size = wxDefaultSize);
    // Repaints one cell (nothing while frozen or for an index without a cell).
    void RefreshItem(int index);
    // The item's whole file name when its label is shortened in the cell, for
    // the tooltip; empty when the label fits, is not shown or there is no item.
    wxString GetFullLabelToolTip(int index);

    // Painting and scroll-bar set-up wait while frozen; the last Thaw catches
    // up.  Only the control's own counter: the native window is not frozen.
    void Freeze();
    void Thaw();
    int GetFreezeCount() const { return m_freezeCount; }

    // --- Painting hooks ------------------------------------------------------
    virtual bool DrawItem(int index, wxDC& dc, const wxRect& imageRect, int paintFlags);
    virtual bool DrawItemBackground(int index, wxDC& dc, const wxRect& itemRect, const wxRect& imageRect,
                                    int paintFlags);
    void PaintBackground(wxDC& dc);

    // --- Handlers ------------------------------------------------------------
    void OnPaint(wxPaintEvent& event);
    void OnEraseBackground(wxEraseEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnLeftClick(wxMouseEvent& event);
    void OnRightClick(wxMouseEvent& event);
    void OnMiddleClick(wxMouseEvent& event);
    void OnLeftDClick(wxMouseEvent& event);
    // Shows the whole file name of a shortened label under the pointer.
    void OnMotion(wxMouseEvent& event);
    void OnChar(wxKeyEvent& event);
    void OnSetFocus(wxFocusEvent& event);
    void OnKillFocus(wxFocusEvent& event);
    void OnSelectAll(wxCommandEvent& event);
    void OnUpdateSelectAll(wxUpdateUIEvent& event);

protected:
    wxSize DoGetBestSize() const override;

private:
    void SendThumbnailEvent(wxEventType type, int index, int flags);
    // Scrolls so that the view starts at this unit, keeping the unit size.
    void ScrollToUnit(int unit);
    bool ScrollBottomIntoView(const wxRect& rect, int viewTop, int clientHeight, int pixelsPerUnit);
    bool ScrollTopIntoView(const wxRect& rect, int viewTop, int pixelsPerUnit);
    int ItemsPerRow() const;
    // The item's file name as its label shows it; empty when no label is
    // shown or there is no such item.
    wxString GetLabelName(int index);
    // The label of a file name in this control's cells.
    wxArrayString WrapLabel(const wxString& name, const wxDC& dc, bool* whole = nullptr) const;
    // Makes the cells as tall as the items' labels need, within the most lines
    // allowed.
    void UpdateLabelLines();

    wxThumbnailItemArray m_items;
    wxArrayInt m_selections;
    wxArrayInt m_tags;
    wxSize m_thumbnailOverallSize;
    wxSize m_thumbnailImageSize;
    int m_spacing;
    int m_thumbnailMargin;
    int m_thumbnailTextHeight;
    int m_maxLabelLines;
    int m_labelLines;
    int m_freezeCount;
    int m_anchorItem;
    int m_lastSelected;
    int m_focusItem;
    wxBitmap m_tagBitmap;
    int m_sortMode;
    int m_itemFrameStyle;
    wxColour m_focussedSelectionColour;
    wxColour m_unfocussedSelectionColour;
    wxColour m_itemBackgroundColour;
    wxColour m_focusRectColour;
    wxColour m_typeColour;
    wxColour m_tagColour;
    wxBitmap m_bufferBitmap;
};

// Compares two items by the sort mode of the control being sorted.
int wxThumbnailCtrlCmpFunc(wxThumbnailItem** a, wxThumbnailItem** b);

// Whether the file name (without its folder and extension) carries a number:
// the last run of digits in it, e.g. 12 for "scan 12.png" and 7 for "img7b.jpg".
bool wxGetIntegerFromFilename(const wxString& filename, int& number);
