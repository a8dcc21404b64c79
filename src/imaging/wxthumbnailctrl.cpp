// The thumbnail grid control with its items, events and sorting.
#include "imaging/wxthumbnailctrl.h"

#include "foundation/pnimagetype.h"
#include "imaging/lvjpeg.h"
#include "imaging/pnpicturepreview.h"
#include "widgets/pncolourfonttext.h"

#include <wx/arrimpl.cpp>
#include <wx/control.h>
#include <wx/dcbuffer.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/settings.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <vector>

// Shows image files as a scrolling grid of equal cells with labels, selection, tags and sorting.
// m_items owns the items, while selection, tags, anchor and focus refer to them by index, so code
// that reorders items must carry that state along. Input handlers find an index, DoSelection
// changes the selection and sends events, and RefreshItem invalidates cells that OnPaint later
// draws through DrawBackground and Draw. Cell size follows from picture size, margin, font and
// label line count, and the rectangles, hit tests and scroll range are computed from it. Freeze
// and Thaw nest and put off layout and repainting until the last Thaw.
WX_DEFINE_OBJARRAY(wxThumbnailItemArray);

wxIMPLEMENT_CLASS(wxThumbnailItem, wxObject);
wxIMPLEMENT_CLASS(wxImageThumbnailItem, wxThumbnailItem);
wxIMPLEMENT_CLASS(wxThumbnailCtrl, wxScrolledWindow);
wxIMPLEMENT_DYNAMIC_CLASS(wxThumbnailEvent, wxNotifyEvent);

wxDEFINE_EVENT(wxEVT_COMMAND_THUMBNAIL_ITEM_SELECTED, wxThumbnailEvent);
wxDEFINE_EVENT(wxEVT_COMMAND_THUMBNAIL_ITEM_DESELECTED, wxThumbnailEvent);
wxDEFINE_EVENT(wxEVT_COMMAND_THUMBNAIL_LEFT_CLICK, wxThumbnailEvent);
wxDEFINE_EVENT(wxEVT_COMMAND_THUMBNAIL_LEFT_DCLICK, wxThumbnailEvent);
wxDEFINE_EVENT(wxEVT_COMMAND_THUMBNAIL_MIDDLE_CLICK, wxThumbnailEvent);
wxDEFINE_EVENT(wxEVT_COMMAND_THUMBNAIL_RIGHT_CLICK, wxThumbnailEvent);
wxDEFINE_EVENT(wxEVT_COMMAND_THUMBNAIL_RETURN, wxThumbnailEvent);

wxBEGIN_EVENT_TABLE(wxThumbnailCtrl, wxScrolledWindow)
    EVT_PAINT(wxThumbnailCtrl::OnPaint)
    EVT_ERASE_BACKGROUND(wxThumbnailCtrl::OnEraseBackground)
    EVT_SIZE(wxThumbnailCtrl::OnSize)
    EVT_LEFT_DOWN(wxThumbnailCtrl::OnLeftClick)
    EVT_RIGHT_DOWN(wxThumbnailCtrl::OnRightClick)
    EVT_MIDDLE_DOWN(wxThumbnailCtrl::OnMiddleClick)
    EVT_LEFT_DCLICK(wxThumbnailCtrl::OnLeftDClick)
    EVT_MOTION(wxThumbnailCtrl::OnMotion)
    EVT_CHAR(wxThumbnailCtrl::OnChar)
    EVT_SET_FOCUS(wxThumbnailCtrl::OnSetFocus)
    EVT_KILL_FOCUS(wxThumbnailCtrl::OnKillFocus)
    EVT_MENU(wxID_SELECTALL, wxThumbnailCtrl::OnSelectAll)
    EVT_UPDATE_UI(wxID_SELECTALL, wxThumbnailCtrl::OnUpdateSelectAll)
wxEND_EVENT_TABLE()

wxThumbnailCtrl* wxThumbnailCtrl::sm_currentThumbnailCtrl = nullptr;

namespace {

// The tag mark: a blue check mark on a transparent background.
const char* const tick_xpm[] = {
    "11 9 2 1",
    "  c None",
    "b c #0000FF",
    "           ",
    "        bb ",
    "       bbb ",
    "      bbb  ",
    " bb  bbb   ",
    " bbbbbb    ",
    "  bbbb     ",
    "   bb      ",
    "           ",
};

// Bits that can be combined, 3 meaning both. Sort parks them on the items while the indexes are
// invalid.
enum { kStateSelected = 1, kStateTagged = 2 };

int ModifierFlags(bool shift, bool control, bool alt)
{
    return (shift ? wxTHUMBNAIL_SHIFT_DOWN : 0) | (control ? wxTHUMBNAIL_CTRL_DOWN : 0) |
           (alt ? wxTHUMBNAIL_ALT_DOWN : 0);
}

wxString ExtensionOf(const wxString& name)
{
    // Searches from the right: "a.tar.gz" gives "gz", while "name" and "name." both give an empty
    // string.
    const int dot = name.Find(wxT('.'), true);
    return dot == wxNOT_FOUND ? wxString() : name.Mid(size_t(dot) + 1);
}

} // namespace

// --- Items ---------------------------------------------------------------------

bool wxThumbnailItem::Draw(wxDC&, wxThumbnailCtrl*, const wxRect&, int)
{
    // The base item has no picture to draw. Its cell still gets the fill, frame and labels from
    // DrawBackground.
    return false;
}

bool wxThumbnailItem::Load(wxThumbnailCtrl*, bool)
{
    return false;
}

bool wxThumbnailItem::DrawBackground(wxDC& dc, wxThumbnailCtrl* ctrl, const wxRect& rect, const wxRect& imageRect,
                                     int paintFlags, int)
{
    // Draws in layers: fill, frame, file name, extension, tag mark, focus frame. The picture is
    // drawn afterwards by Draw, so it covers whatever lies inside imageRect. The rectangles are in
    // unscrolled coordinates, matching the prepared DC.
    const int x = rect.x, y = rect.y, w = rect.width, h = rect.height;
    const int margin = ctrl->GetThumbnailMargin();
    const bool selected = (paintFlags & wxTHUMBNAIL_SELECTED) != 0;
    const bool tagged = (paintFlags & wxTHUMBNAIL_TAGGED) != 0;

    wxColour fill;
    if (selected)
        fill = (paintFlags & wxTHUMBNAIL_FOCUSSED) ? ctrl->GetSelectedThumbnailFocussedColour()
                                                   : ctrl->GetSelectedThumbnailUnfocussedColour();
    else
        fill = ctrl->GetUnselectedThumbnailBackgroundColour();
    dc.SetBrush(wxBrush(fill));
    dc.SetPen(wxPen(fill, 1, wxPENSTYLE_SOLID));
    dc.DrawRectangle(rect);

    const auto rightAndBottom = [&](const wxPen& pen) {
        dc.SetPen(pen);
        // DrawLine leaves out its end point, so the two lines share the corners without gaps. With
        // x = 0 and w = 86 the bottom line covers 0 to 85 and includes the corner, while the top
        // line stops at 84 and leaves column 85 to the right edge.
        dc.DrawLine(x + w - 1, y, x + w - 1, y + h - 1);
        dc.DrawLine(x, y + h - 1, x + w, y + h - 1);
    };
    const auto topAndLeft = [&](const wxPen& pen) {
        dc.SetPen(pen);
        dc.DrawLine(x, y, x + w - 1, y);
        dc.DrawLine(x, y, x, y + h - 1);
    };
    // A tag outranks the other frames, and frame style 1 outranks the selection. The last two
    // cases swap black and white, so a selected cell looks pressed in and an unselected one
    // raised.
    if (tagged) {
        const wxPen tagPen(ctrl->GetTagColour(), 1, wxPENSTYLE_SOLID);
        rightAndBottom(tagPen);
        topAndLeft(tagPen);
    } else if (ctrl->GetItemFrameStyle() == 1) {
        dc.SetPen(*wxWHITE_PEN);
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        dc.DrawRectangle(rect);
    } else if (selected) {
        rightAndBottom(*wxWHITE_PEN);
        topAndLeft(*wxBLACK_PEN);
    } else {
        rightAndBottom(*wxBLACK_PEN);
        topAndLeft(*wxWHITE_PEN);
    }

    const wxString name = wxFileNameFromPath(GetFilename());
    dc.SetFont(ctrl->GetFont());
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    if (!name.empty() && ctrl->HasFlag(wxTHUMBNAIL_FILENAME_LABEL)) {
        dc.SetTextForeground(selected ? *wxWHITE : *wxBLACK);
        const int boxWidth = w - 2 * margin;
        const int lineCount = ctrl->GetLabelLines();
        const wxArrayString lines = WrapLabel(name, dc, boxWidth, lineCount);
        wxCoord lineHeight = 0;
        // WrapLabel returns at least one line, so lines[0] exists.
        dc.GetTextExtent(lines[0], nullptr, &lineHeight);
        // Room for as many lines as the longest label of the control needs;
        // a shorter one starts at the top, under the picture.
        const wxRect box(x + margin, y + h - margin - lineCount * lineHeight, boxWidth, lineCount * lineHeight + 2);
        dc.SetClippingRegion(box);
        for (size_t i = 0; i < lines.GetCount(); ++i) {
            const int slack = box.width - dc.GetTextExtent(lines[i]).x;
            // Centres the line, or starts it 2 pixels in when hardly any room is left. In a box 80
            // wide, a line of 50 starts at 15. WrapLabel keeps 4 pixels free, which leaves those 2
            // on each side.
            const int tx = box.x + (slack > 3 ? slack / 2 : 2);
            dc.DrawText(lines[i], tx, box.y + int(i) * lineHeight);
        }
        // The clip has to go before the next drawing step, or the extension and the mark would be
        // cut to the name's box.
        dc.DestroyClippingRegion();
    }

    const wxString extension = ExtensionOf(name).Upper();
    if (!extension.empty() && ctrl->HasFlag(wxTHUMBNAIL_EXTENSION_LABEL)) {
        dc.SetTextForeground(selected ? *wxWHITE : ctrl->GetTypeColour());
        // The strip above the picture. For an 80 pixel picture, margin 3, text height 13 and one
        // name line, the cell is 118 high, so the strip is 19 - 6 = 13 pixels, exactly one line of
        // text.
        const wxRect box(x + margin, y + margin, w - 2 * margin, (h - imageRect.height) / 2 - 2 * margin);
        if (box.width > 0 && box.height > 0) {
            dc.SetClippingRegion(box);
            dc.DrawText(extension, box.x, box.y);
            dc.DestroyClippingRegion();
        }
    }

    const wxBitmap& mark = ctrl->GetTagBitmap();
    if (tagged && mark.IsOk())
        dc.DrawBitmap(mark, x + w - mark.GetWidth() - margin, y + margin, true);

    if (paintFlags & wxTHUMBNAIL_IS_FOCUS) {
        // The dotted frame lies one pixel outside the picture's area, so a picture filling that
        // area does not cover it.
        dc.SetPen(wxPen(ctrl->GetFocusRectColour(), 1, wxPENSTYLE_DOT));
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        dc.DrawRectangle(imageRect.x - 1, imageRect.y - 1, imageRect.width + 2, imageRect.height + 2);
    }
    return true;
}

wxString wxThumbnailItem::FitLabel(const wxString& name, const wxDC& dc, int boxWidth)
{
    return WrapLabel(name, dc, boxWidth, 1)[0];
}

wxArrayString wxThumbnailItem::WrapLabel(const wxString& name, const wxDC& dc, int boxWidth, int maxLines,
                                         bool* whole)
{
    // A name cut at the box's edge reads as another name ("title-and-autho"),
    // so a name too long for its lines ends in an ellipsis instead.
    const int room = boxWidth - 4;
    // Breaks the name greedily: each pass takes as many characters as fit, backs up to a natural
    // break and goes on with the rest, until the rest fits or the last allowed line is reached.
    // The optional whole tells the caller whether nothing was left out.
    wxArrayString lines;
    bool complete = true;
    wxString rest = name;
    // Without usable width nothing can be measured against it, so the name goes out uncut on a
    // single line and counts as complete.
    if (room <= 0) {
        lines.Add(rest);
        rest.clear();
    }
    while (!rest.empty()) {
        if (dc.GetTextExtent(rest).x <= room) {
            lines.Add(rest);
            break;
        }
        // This is the last line allowed, so all that remains is squeezed into it. With maxLines 1
        // this happens on the first pass.
        if (int(lines.GetCount()) + 1 >= maxLines) {
            lines.Add(wxControl::Ellipsize(rest, dc, wxELLIPSIZE_END, room, wxELLIPSIZE_FLAGS_NONE));
            complete = false;
            break;
        }
        wxArrayInt widths;
        // widths[i] is the width of the first i + 1 characters together, so the loop counts how
        // many leading characters fit.
        dc.GetPartialTextExtents(rest, widths);
        size_t fit = 0;
        while (fit < rest.length() && fit < widths.GetCount() && widths[fit] <= room)
            ++fit;
        // A letter wider than the box still takes a line of its own.
        fit = std::max<size_t>(fit, 1);
        size_t cut = fit;
        // Looks backwards for a place after a space, hyphen or underscore, or before a dot. If ten
        // characters of "holiday-photo.jpeg" fit, the cut moves back to 8, giving "holiday-" and
        // "photo.jpeg". Without such a place the cut stays at fit, inside the word. Stopping
        // before 0 means a leading dot cannot produce an empty line and an endless loop.
        for (size_t i = fit; i > 0; --i) {
            const wxUniChar before = rest[i - 1];
            const bool dotNext = i < rest.length() && rest[i] == wxT('.');
            if (before == wxT(' ') || before == wxT('-') || before == wxT('_') || dotNext) {
                cut = i;
                break;
            }
        }
        // Spaces around the break are dropped, so the next line does not start indented.
        lines.Add(rest.Left(cut).Trim(true));
        rest = rest.Mid(cut).Trim(false);
    }
    // An empty name yields one empty line, which lets callers such as FitLabel read the first
    // element without a check.
    if (lines.IsEmpty())
        lines.Add(wxString());
    if (whole)
        *whole = complete;
    return lines;
}

bool wxImageThumbnailItem::Draw(wxDC& dc, wxThumbnailCtrl*, const wxRect& rect, int)
{
    // An item whose picture was not loaded draws nothing here and still reports success. A picture
    // smaller than the area is centred in it.
    if (m_cachedBitmap.IsOk()) {
        const int x = rect.x + (rect.width - m_cachedBitmap.GetWidth()) / 2;
        const int y = rect.y + (rect.height - m_cachedBitmap.GetHeight()) / 2;
        dc.DrawBitmap(m_cachedBitmap, x, y, false);
    }
    return true;
}

bool wxImageThumbnailItem::Load(wxThumbnailCtrl* ctrl, bool reload)
{
    // The bitmap is kept between calls, so only a reload decodes the file again. When a reload
    // fails, the earlier bitmap stays in place.
    if (m_cachedBitmap.IsOk() && !reload)
        return true;
    if (!wxFileExists(GetFilename()))
        return false;
    // Without a control the box falls back to 80 by 80, the size Init sets.
    const wxSize box = ctrl ? ctrl->GetThumbnailImageSize() : wxSize(80, 80);
    wxImage image;
    if (pnLoadPictureForBox(image, GetFilename(), pnIMAGE_TYPE_ANY, box) != pnPictureLoad::Loaded)
        return false;
    // Must come before the factors, because they are worked out from the width and height the
    // image has after this call.
    lvMakeUpright(image, GetFilename());
    const double widthFactor = double(box.x) / image.GetWidth();
    const double heightFactor = double(box.y) / image.GetHeight();
    // Pictures are only ever shrunk here. 800 by 400 in an 80 by 80 box gives factors 0.1 and 0.2;
    // the smaller one is used, and the result is 80 by 40.
    if (widthFactor < 1.0 || heightFactor < 1.0) {
        const double factor = std::min(widthFactor, heightFactor);
        const int width = int(image.GetWidth() * factor);
        const int height = int(image.GetHeight() * factor);
        // A very long, thin picture can round down to nothing: 4000 by 10 with factor 0.02 gives
        // 80 by 0, which Rescale cannot produce.
        if (width < 1 || height < 1)
            return false;
        image.Rescale(width, height, wxIMAGE_QUALITY_HIGH);
    }
    m_cachedBitmap = wxBitmap(image);
    return m_cachedBitmap.IsOk();
}

// --- Construction --------------------------------------------------------------

wxThumbnailCtrl::~wxThumbnailCtrl()
{
    // The comparison function reads this static pointer, so it must not outlive the control it
    // points to.
    if (sm_currentThumbnailCtrl == this)
        sm_currentThumbnailCtrl = nullptr;
}

void wxThumbnailCtrl::Init()
{
    // An index of -1 means "none" for anchor, last selected and focus. m_maxLabelLines is the
    // limit the caller sets, while m_labelLines is the number currently in use, as found by
    // UpdateLabelLines.
    m_items.Clear();
    m_selections.Clear();
    m_tags.Clear();
    m_thumbnailOverallSize = wxSize(0, 0);
    m_thumbnailImageSize = wxSize(80, 80);
    m_spacing = 3;
    m_thumbnailMargin = 3;
    m_thumbnailTextHeight = 0;
    m_maxLabelLines = 1;
    m_labelLines = 1;
    m_freezeCount = 0;
    m_anchorItem = -1;
    m_lastSelected = -1;
    m_focusItem = -1;
    m_sortMode = wxTHUMBNAIL_SORT_NAME_DOWN;
    m_itemFrameStyle = 0;
    m_focussedSelectionColour = wxColour(140, 140, 140);
    m_unfocussedSelectionColour = wxColour(175, 175, 175);
    m_itemBackgroundColour = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
    m_focusRectColour = wxColour(100, 80, 80);
    m_typeColour = wxColour(0, 0, 200);
    m_tagColour = wxColour(0, 0, 255);
}

bool wxThumbnailCtrl::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    // The themed border is added only when the caller chose no border style.
    if (!(style & wxBORDER_MASK))
        style |= pnGetSuitableThemedBorderStyle();
    // The number of columns depends on the width, so a resize can move any cell and the whole
    // window has to be repainted.
    if (!wxScrolledWindow::Create(parent, id, pos, size, style | wxFULL_REPAINT_ON_RESIZE, wxT("panel")))
        return false;
    // The cell size below is measured with this font, so the font must be valid first.
    if (!GetFont().IsOk())
        SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
    CalculateOverallThumbnailSize();
    SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE));
    m_tagBitmap = wxBitmap(tick_xpm);
    // The system no longer clears the window; OnPaint fills the whole visible area itself, which
    // avoids flicker.
    SetBackgroundStyle(wxBG_STYLE_CUSTOM);
    // Arrow keys move the selection here; the scrolled window must not also
    // scroll on them.
    DisableKeyboardScrolling();
    SetInitialSize(size);
    // If the default size was passed, RecreateBuffer takes the client size instead.
    RecreateBuffer(size);
    return true;
}

wxSize wxThumbnailCtrl::DoGetBestSize() const
{
    return wxWindow::DoGetBestSize();
}

// --- Items ---------------------------------------------------------------------

int wxThumbnailCtrl::Append(wxThumbnailItem* item, bool loadImage)
{
    // The array takes ownership of the item. The new index is the old count, so selections and
    // tags stay valid, though anchor and focus are reset. A failed load is not reported: the item
    // stays in the grid without a picture.
    const int index = GetCount();
    m_items.Add(item);
    m_anchorItem = m_lastSelected = m_focusItem = -1;
    if (loadImage)
        item->Load(this, false);
    if (m_freezeCount == 0) {
        SetupScrollbars();
        Refresh(false);
    }
    return index;
}

int wxThumbnailCtrl::Insert(wxThumbnailItem* item, int pos, bool loadImage)
{
    // Positions outside the list are clamped: with four items, 9 becomes 4 and a negative value
    // becomes 0.
    pos = std::max(0, std::min(pos, GetCount()));
    m_items.Insert(item, size_t(pos));
    m_anchorItem = m_lastSelected = m_focusItem = -1;
    // Indexes at or behind the new item move up by one. Inserting at 2 turns the selection 1, 2, 5
    // into 1, 3, 6; tags are treated the same way.
    for (size_t i = 0; i < m_selections.GetCount(); ++i) {
        if (m_selections[i] >= pos)
            m_selections[i] += 1;
    }
    for (size_t i = 0; i < m_tags.GetCount(); ++i) {
        if (m_tags[i] >= pos)
            m_tags[i] += 1;
    }
    if (loadImage)
        item->Load(this, false);
    if (m_freezeCount == 0) {
        SetupScrollbars();
        Refresh(false);
    }
    return pos;
}

void wxThumbnailCtrl::Delete(int index)
{
    if (index < 0 || index >= GetCount())
        return;
    if (m_anchorItem == index)
        m_anchorItem = -1;
    if (m_lastSelected == index)
        m_lastSelected = -1;
    if (m_focusItem == index)
        m_focusItem = -1;
    // The deleted index leaves both lists before the others are renumbered; otherwise it would go
    // on to name the item that moves into its place.
    const int selected = m_selections.Index(index);
    if (selected != wxNOT_FOUND)
        m_selections.RemoveAt(size_t(selected));
    const int tagged = m_tags.Index(index);
    if (tagged != wxNOT_FOUND)
        m_tags.RemoveAt(size_t(tagged));
    // RemoveAt destroys the item, so pointers obtained from GetItem for it are no longer valid.
    m_items.RemoveAt(size_t(index));
    // Closes the gap: after deleting item 2, the selection 1, 5 becomes 1, 4.
    for (size_t i = 0; i < m_selections.GetCount(); ++i) {
        if (m_selections[i] > index)
            m_selections[i] -= 1;
    }
    for (size_t i = 0; i < m_tags.GetCount(); ++i) {
        if (m_tags[i] > index)
            m_tags[i] -= 1;
    }
    if (m_freezeCount == 0) {
        SetupScrollbars();
        Refresh(false);
    }
}

void wxThumbnailCtrl::Clear()
{
    m_anchorItem = m_lastSelected = m_focusItem = -1;
    // Destroys the items as well, since the array owns them.
    m_items.Clear();
    m_selections.Clear();
    m_tags.Clear();
    if (m_freezeCount == 0) {
        SetupScrollbars();
        Refresh(false);
    }
}

wxThumbnailItem* wxThumbnailCtrl::GetItem(int index)
{
    if (index < 0 || index >= GetCount())
        return nullptr;
    // The array keeps ownership. The pointer is valid until the item is deleted or the grid is
    // cleared.
    return &m_items[size_t(index)];
}

wxString wxThumbnailCtrl::GetSelectedFilename() const
{
    const int index = GetSelection();
    return index >= 0 && index < GetCount() ? m_items[size_t(index)].GetFilename() : wxString();
}

wxArrayString wxThumbnailCtrl::GetSelectedFilenames() const
{
    wxArrayString paths;
    // Select appends to m_selections, so the paths come out in the order of selection, not in grid
    // order.
    for (int index : m_selections) {
        if (index >= 0 && index < GetCount())
            paths.Add(m_items[size_t(index)].GetFilename());
    }
    return paths;
}

int wxThumbnailCtrl::FindItemForFilename(const wxString& filename)
{
    for (size_t i = 0; i < m_items.GetCount(); ++i) {
        // An exact comparison of the whole path, including case. The first match wins if a file
        // was added twice.
        if (m_items[i].GetFilename() == filename)
            return int(i);
    }
    return -1;
}

bool wxThumbnailCtrl::Reload(int index)
{
    wxThumbnailItem* item = GetItem(index);
    // Decodes the file again past the cached bitmap. The cell is not invalidated here.
    return item && item->Load(this, true);
}

// --- Selection -----------------------------------------------------------------

void wxThumbnailCtrl::Select(int index, bool select)
{
    // Changes state without sending events; DoSelection does that for user input. Adding an index
    // twice is prevented, since one removal would then leave it selected. Anchor and focus move to
    // the item even when it is being deselected. The index is not range checked.
    const int at = m_selections.Index(index);
    if (select && at == wxNOT_FOUND)
        m_selections.Add(index);
    else if (!select && at != wxNOT_FOUND)
        m_selections.RemoveAt(size_t(at));
    const int oldFocus = m_focusItem;
    m_anchorItem = m_lastSelected = m_focusItem = index;
    RefreshItem(index);
    // The item that loses the focus frame must be repainted as well. RefreshItem ignores an old
    // focus of -1.
    if (oldFocus != index)
        RefreshItem(oldFocus);
}

void wxThumbnailCtrl::SelectRange(int from, int to, bool select)
{
    // Freezing turns the repaints of the single Select calls into one at Thaw.
    Freeze();
    for (int i = std::min(from, to); i < std::max(from, to); ++i)
        Select(i, select);
    m_focusItem = to;
    Thaw();
}

void wxThumbnailCtrl::SelectAll()
{
    Freeze();
    for (int i = 0; i < GetCount(); ++i)
        Select(i, true);
    // For an empty grid this gives -1, the value for no focus.
    m_focusItem = GetCount() - 1;
    Thaw();
}

void wxThumbnailCtrl::SelectNone()
{
    Freeze();
    // Deselecting item by item leaves anchor and focus on the last item, whereas ClearSelections
    // resets them to none.
    for (int i = 0; i < GetCount(); ++i)
        Select(i, false);
    Thaw();
}

void wxThumbnailCtrl::ClearSelections()
{
    m_selections.Clear();
    m_anchorItem = m_lastSelected = m_focusItem = -1;
    if (GetCount() > 0 && m_freezeCount == 0)
        Refresh(false);
}

void wxThumbnailCtrl::Tag(int index, bool tag)
{
    // Tags are a second set of indexes, independent of the selection. Tagging moves neither focus
    // nor anchor.
    const int at = m_tags.Index(index);
    if (tag && at == wxNOT_FOUND)
        m_tags.Add(index);
    else if (!tag && at != wxNOT_FOUND)
        m_tags.RemoveAt(size_t(at));
    RefreshItem(index);
}

void wxThumbnailCtrl::ClearTags()
{
    m_tags.Clear();
    if (GetCount() > 0 && m_freezeCount == 0)
        Refresh(false);
}

void wxThumbnailCtrl::SetFocusItem(int index)
{
    // An index beyond the end is refused, while -1 passes and removes the focus. The selection and
    // the anchor stay as they are.
    if (index >= GetCount())
        return;
    const int oldFocus = m_focusItem;
    m_focusItem = index;
    RefreshItem(oldFocus);
    RefreshItem(index);
}

void wxThumbnailCtrl::DoSelection(int index, int flags)
{
    // Applies a click or key press. Without the multiple selection style the modifiers are ignored
    // and the last branch leaves just this item selected. With it, Ctrl toggles the item and Shift
    // selects from the anchor to it. Events are held back until the state is final.
    const bool wasSelected = IsSelected(index);
    const bool multiple = HasFlag(wxTHUMBNAIL_MULTIPLE_SELECTION);
    std::vector<int> affected;
    // Lists each index once, so a plain click on an item already selected yields one event for it,
    // not two.
    const auto markAffected = [&affected](int i) {
        if (std::find(affected.begin(), affected.end(), i) == affected.end())
            affected.push_back(i);
    };

    if (multiple && (flags & wxTHUMBNAIL_CTRL_DOWN)) {
        Select(index, !wasSelected);
        markAffected(index);
    } else if (multiple && (flags & wxTHUMBNAIL_SHIFT_DOWN)) {
        // Copied because the list is emptied next, while the old indexes are still needed for
        // repainting.
        const wxArrayInt previous = m_selections;
        m_selections.Clear();
        const int anchor = m_anchorItem;
        const bool walk = anchor != -1 && anchor < GetCount() && anchor != index;
        if (walk) {
            const int step = index > anchor ? 1 : -1;
            // Walks from the anchor towards the clicked item and stops just before it; Select adds
            // that one. With anchor 2 and index 5 the order is 2, 3, 4, 5, and with anchor 5 and
            // index 2 it is 5, 4, 3, 2.
            for (int i = anchor; i != index; i += step) {
                m_selections.Add(i);
                markAffected(i);
                RefreshItem(i);
            }
        }
        // Items the new range leaves out must be redrawn to lose their highlight.
        for (int old : previous) {
            if (!IsSelected(old))
                RefreshItem(old);
        }
        Select(index, true);
        markAffected(index);
        // The next Shift click extends from the same item.
        if (walk)
            m_anchorItem = anchor;
    } else {
        for (int old : m_selections) {
            // Refreshing before the list is cleared works because it only invalidates the cell.
            // Painting happens later, with the new state.
            RefreshItem(old);
            markAffected(old);
        }
        m_selections.Clear();
        Select(index, true);
        markAffected(index);
    }

    // The event type comes from the final state. With 1 and 4 selected, a plain click on 4 reports
    // 1 as deselected and 4 as selected.
    for (int i : affected)
        SendThumbnailEvent(IsSelected(i) ? wxEVT_COMMAND_THUMBNAIL_ITEM_SELECTED
                                         : wxEVT_COMMAND_THUMBNAIL_ITEM_DESELECTED,
                           i, 0);
}

int wxThumbnailCtrl::ItemsPerRow() const
{
    // A client width of 500 with cells of 86 and spacing 3 gives 500 / 89 = 5 columns, and a
    // narrow window still has one. GetRowCol uses the same formula on the client size, and the two
    // must agree or HitTest would find the wrong items.
    const int step = m_thumbnailOverallSize.x + m_spacing;
    return step > 0 ? std::max(1, GetClientSize().x / step) : 1;
}

bool wxThumbnailCtrl::Navigate(int keyCode, int flags)
{
    // Returns false only for an empty grid. A move that leads nowhere still counts as handled.
    const int count = GetCount();
    if (count == 0)
        return false;
    const int perRow = ItemsPerRow();
    const int rowStep = m_thumbnailOverallSize.y + m_spacing;
    const int perPage = rowStep > 0 ? std::max(1, GetClientSize().y / rowStep) : 1;

    const int current = m_focusItem != -1 ? m_focusItem : m_lastSelected;
    // With no current item, whichever key is pressed selects the first one.
    if (current == -1 || current >= count) {
        m_lastSelected = 0;
        DoSelection(0, flags);
        ScrollIntoView(0, keyCode);
        return true;
    }

    int target;
    switch (keyCode) {
    case WXK_RIGHT:
        target = current + 1;
        break;
    case WXK_LEFT:
        target = current - 1;
        break;
    case WXK_DOWN:
        target = current + perRow;
        break;
    case WXK_UP:
        target = current - perRow;
        break;
    case WXK_PAGEDOWN:
        // Page moves are clamped to the ends of the list, unlike the arrow keys, which do nothing
        // when their target lies outside. With five columns and three full rows visible, Page Down
        // goes from 2 to 17, or to the last item if there are fewer.
        target = std::min(current + perPage * perRow, count - 1);
        break;
    case WXK_PAGEUP:
        target = std::max(current - perPage * perRow, 0);
        break;
    case WXK_HOME:
        target = 0;
        break;
    case WXK_END:
        target = count - 1;
        break;
    default:
        return true;
    }
    if (target < 0 || target >= count)
        return true;
    DoSelection(target, flags);
    // Scrolling follows the selection and gets the key, because the direction decides which edge
    // of the cell is tested first.
    ScrollIntoView(target, keyCode);
    return true;
}

void wxThumbnailCtrl::SendThumbnailEvent(wxEventType type, int index, int flags)
{
    wxThumbnailEvent event(type, GetId());
    event.SetEventObject(this);
    event.SetIndex(index);
    event.SetFlags(flags);
    event.Allow();
    // Handlers run before this call returns, so they see the control as it is at this moment and
    // may change it. Going through GetEventHandler also reaches handlers pushed onto the window.
    GetEventHandler()->ProcessEvent(event);
}

// --- Sorting -------------------------------------------------------------------

void wxThumbnailCtrl::Sort(int mode)
{
    m_sortMode = mode;
    const int count = GetCount();
    // Selection and tags are indexes, which sorting makes meaningless, so they are first stored on
    // the items and turned back into indexes afterwards.
    for (int i = 0; i < count; ++i) {
        int state = 0;
        if (IsSelected(i))
            state |= kStateSelected;
        if (IsTagged(i))
            state |= kStateTagged;
        m_items[size_t(i)].SetState(state);
    }
    m_selections.Clear();
    m_tags.Clear();
    m_anchorItem = m_lastSelected = m_focusItem = -1;

    // A stable sort over the pointers: equal items keep their order.
    std::vector<wxThumbnailItem*> items;
    items.reserve(size_t(count));
    for (int i = 0; i < count; ++i)
        items.push_back(&m_items[size_t(i)]);
    // Detach hands the items over without destroying them. Removing or clearing would delete the
    // objects the vector points to.
    while (!m_items.IsEmpty())
        m_items.Detach(m_items.GetCount() - 1);
    // The comparison function has no control parameter and reads the sort mode through this
    // pointer, so it must be set for the duration of the sort.
    sm_currentThumbnailCtrl = this;
    std::stable_sort(items.begin(), items.end(), [](wxThumbnailItem* a, wxThumbnailItem* b) {
        return wxThumbnailCtrlCmpFunc(&a, &b) < 0;
    });
    sm_currentThumbnailCtrl = nullptr;
    for (wxThumbnailItem* item : items)
        m_items.Add(item);

    // Selections and tags are rebuilt in the new grid order. Select also moves anchor and focus,
    // so they end on the last selected item, or stay at none if nothing was selected.
    Freeze();
    for (int i = 0; i < count; ++i) {
        const int state = m_items[size_t(i)].GetState();
        if (state & kStateSelected)
            Select(i, true);
        if (state & kStateTagged)
            Tag(i, true);
    }
    Thaw();
}

bool wxGetIntegerFromFilename(const wxString& filename, int& number)
{
    // Takes the last run of digits in the name without folder and extension: "scan2_page10b.png"
    // gives 10. Digits in an extension such as "mp4" do not count. Without any digits it returns
    // false and leaves number untouched.
    wxString name = wxFileNameFromPath(filename);
    const int dot = name.Find(wxT('.'), true);
    if (dot != wxNOT_FOUND)
        name.Truncate(size_t(dot));
    int end = int(name.length());
    while (end > 0 && !wxIsdigit(name[size_t(end - 1)]))
        --end;
    if (end == 0)
        return false;
    int start = end;
    while (start > 0 && wxIsdigit(name[size_t(start - 1)]))
        --start;
    long long value = 0;
    for (int i = start; i < end; ++i) {
        value = value * 10 + (name[size_t(i)].GetValue() - wxT('0'));
        // Capping after each digit keeps even a very long run from overflowing. "20230101123456"
        // becomes 2147483647, so two such large numbers compare as equal.
        if (value > INT_MAX)
            value = INT_MAX;
    }
    number = int(value);
    return true;
}

int wxThumbnailCtrlCmpFunc(wxThumbnailItem** a, wxThumbnailItem** b)
{
    // Called outside Sort, when no control is set, it compares by name.
    const int mode = wxThumbnailCtrl::sm_currentThumbnailCtrl ? wxThumbnailCtrl::sm_currentThumbnailCtrl->GetSortMode()
                                                              : wxTHUMBNAIL_SORT_NAME_DOWN;
    const wxString& pathA = (*a)->GetFilename();
    const wxString& pathB = (*b)->GetFilename();
    int result = 0;
    switch (mode) {
    case wxTHUMBNAIL_SORT_NAME_DOWN:
    case wxTHUMBNAIL_SORT_NAME_UP:
        result = wxFileNameFromPath(pathA).CmpNoCase(wxFileNameFromPath(pathB));
        break;
    case wxTHUMBNAIL_SORT_TIMESTAMP_DOWN:
    case wxTHUMBNAIL_SORT_TIMESTAMP_UP: {
        wxLogNull noLog;
        wxDateTime timeA, timeB;
        // Compares modification times. If either cannot be read, the result stays 0 and the two
        // count as equal.
        if (wxFileName(pathA).GetTimes(nullptr, &timeA, nullptr) &&
            wxFileName(pathB).GetTimes(nullptr, &timeB, nullptr))
            result = timeA.IsEarlierThan(timeB) ? -1 : (timeB.IsEarlierThan(timeA) ? 1 : 0);
        break;
    }
    case wxTHUMBNAIL_SORT_NUMERICALLY_DOWN:
    case wxTHUMBNAIL_SORT_NUMERICALLY_UP: {
        int numberA = 0, numberB = 0;
        const bool hasA = wxGetIntegerFromFilename(pathA, numberA);
        const bool hasB = wxGetIntegerFromFilename(pathB, numberB);
        // Names with a number come before names without one, and two names without a number are
        // equal. The sign change at the end reverses this too.
        if (hasA && hasB)
            result = numberA < numberB ? -1 : (numberA > numberB ? 1 : 0);
        else if (hasA != hasB)
            result = hasA ? -1 : 1;
        break;
    }
    case wxTHUMBNAIL_SORT_TYPE_DOWN:
    case wxTHUMBNAIL_SORT_TYPE_UP:
        result = ExtensionOf(wxFileNameFromPath(pathA)).CmpNoCase(ExtensionOf(wxFileNameFromPath(pathB)));
        break;
    default:
        // An unknown mode makes all items equal, and the stable sort then keeps the present order.
        return 0;
    }
    // Modes with an even value run in reverse, so the two directions of a sort key must have
    // constants that differ between odd and even.
    return mode % 2 == 0 ? -result : result;
}

// --- Geometry ------------------------------------------------------------------

void wxThumbnailCtrl::SetThumbnailImageSize(const wxSize& size)
{
    m_thumbnailImageSize = size;
    // Only the layout changes here. Pictures already loaded keep their bitmap until they are
    // reloaded.
    CalculateOverallThumbnailSize();
    if (GetCount() > 0 && m_freezeCount == 0) {
        SetupScrollbars();
        Refresh(false);
    }
}

void wxThumbnailCtrl::CalculateOverallThumbnailSize()
{
    wxCoord width = 0, height = 0;
    // Only the height matters, as the line height of the labels. This has to run again whenever
    // the font, the picture size, the margin or the number of label lines changes.
    GetTextExtent(wxT("X"), &width, &height);
    m_thumbnailTextHeight = height;
    const int margin = m_thumbnailMargin;
    m_thumbnailOverallSize.x = m_thumbnailImageSize.x + 2 * margin;
    // The extension adds one line and one margin. With an 80 by 80 picture, margin 3, text height
    // 13 and one name line, the cell is 86 by 118 with the extension and 86 by 102 without.
    if (HasFlag(wxTHUMBNAIL_EXTENSION_LABEL))
        m_thumbnailOverallSize.y = m_thumbnailImageSize.y + (1 + m_labelLines) * height + 4 * margin;
    else
        m_thumbnailOverallSize.y = m_thumbnailImageSize.y + m_labelLines * height + 3 * margin;
}

void wxThumbnailCtrl::SetMaxLabelLines(int lines)
{
    // At least one line is always allowed. SetupScrollbars then finds the number actually needed
    // through UpdateLabelLines.
    m_maxLabelLines = std::max(1, lines);
    if (m_freezeCount == 0) {
        SetupScrollbars();
        Refresh(false);
    }
}

wxArrayString wxThumbnailCtrl::WrapLabel(const wxString& name, const wxDC& dc, bool* whole) const
{
    // Uses the width and line count of the painted label, so the result shows the same line breaks
    // as the cell.
    return wxThumbnailItem::WrapLabel(name, dc, m_thumbnailOverallSize.x - 2 * m_thumbnailMargin, m_labelLines,
                                      whole);
}

namespace {

// Measures text in the control's font as its paint buffer draws it, also
// before the control is on the screen.
class LabelDC : public wxMemoryDC {
public:
    explicit LabelDC(const wxWindow* ctrl) : m_bitmap(1, 1)
    {
        // A memory DC can only measure once a bitmap is selected into it; one pixel is enough
        // because nothing is drawn.
        SelectObject(m_bitmap);
        SetFont(ctrl->GetFont());
    }

private:
    wxBitmap m_bitmap;
};

} // namespace

void wxThumbnailCtrl::UpdateLabelLines()
{
    int needed = 1;
    // Finds how many lines the longest label needs, up to the limit. With a limit of 3 and names
    // needing 1, 2 and 1 lines, every cell gets 2. A limit of 1 needs no measuring, and the loop
    // stops as soon as the limit is reached.
    if (m_maxLabelLines > 1 && HasFlag(wxTHUMBNAIL_FILENAME_LABEL) && !m_items.IsEmpty()) {
        LabelDC dc(this);
        const int boxWidth = m_thumbnailOverallSize.x - 2 * m_thumbnailMargin;
        for (size_t i = 0; i < m_items.GetCount() && needed < m_maxLabelLines; ++i) {
            const wxString name = wxFileNameFromPath(m_items[i].GetFilename());
            if (name.empty())
                continue;
            const wxArrayString lines = wxThumbnailItem::WrapLabel(name, dc, boxWidth, m_maxLabelLines);
            needed = std::max(needed, int(lines.GetCount()));
        }
    }
    if (needed != m_labelLines) {
        // The line count is part of the cell height, so the two must change together.
        m_labelLines = needed;
        CalculateOverallThumbnailSize();
    }
}

wxString wxThumbnailCtrl::GetLabelName(int index)
{
    wxThumbnailItem* item = GetItem(index);
    // Empty for an index out of range and when the control shows no file names, so callers need a
    // single test.
    if (!item || !HasFlag(wxTHUMBNAIL_FILENAME_LABEL))
        return wxString();
    return wxFileNameFromPath(item->GetFilename());
}

wxArrayString wxThumbnailCtrl::GetItemLabelLines(int index)
{
    const wxString name = GetLabelName(index);
    if (name.empty())
        return wxArrayString();
    LabelDC dc(this);
    return WrapLabel(name, dc);
}

bool wxThumbnailCtrl::GetRowCol(int index, const wxSize& clientSize, int& row, int& col)
{
    if (index < 0 || index >= GetCount())
        return false;
    const int step = m_thumbnailOverallSize.x + m_spacing;
    // Items fill the grid row by row: with five columns, index 7 is in row 1, column 2.
    const int perRow = step > 0 ? std::max(1, clientSize.x / step) : 1;
    row = index / perRow;
    col = index % perRow;
    return true;
}

bool wxThumbnailCtrl::GetItemRect(int index, wxRect& rect, bool transform)
{
    // With transform the result is in window coordinates, as needed for mouse positions and
    // RefreshRect. Without it the scroll offset is left in, as a prepared DC expects.
    int row = 0, col = 0;
    if (!GetRowCol(index, GetClientSize(), row, col))
        return false;
    // For cells of 86 by 118, spacing 3 and five columns, item 7 is at x = 3 + 2 * 89 = 181 and y
    // = 3 + 121 = 124. Scrolled down by 5 units of 10 pixels, it is at y = 74 in the window.
    int x = m_spacing + col * (m_thumbnailOverallSize.x + m_spacing);
    int y = m_spacing + row * (m_thumbnailOverallSize.y + m_spacing);
    if (transform) {
        int startX = 0, startY = 0, unitX = 0, unitY = 0;
        GetViewStart(&startX, &startY);
        GetScrollPixelsPerUnit(&unitX, &unitY);
        x -= startX * unitX;
        y -= startY * unitY;
    }
    rect = wxRect(x, y, m_thumbnailOverallSize.x, m_thumbnailOverallSize.y);
    return true;
}

bool wxThumbnailCtrl::GetItemRectImage(int index, wxRect& rect, bool transform)
{
    wxRect cell;
    if (!GetItemRect(index, cell, transform))
        return false;
    int x = cell.x + (cell.width - m_thumbnailImageSize.x) / 2;
    int y = cell.y + (cell.height - m_thumbnailImageSize.y) / 2;
    // The file name's lines below the picture, the extension's one above.
    const int linesBelow = HasFlag(wxTHUMBNAIL_EXTENSION_LABEL) ? m_labelLines - 1 : m_labelLines;
    // Moves the picture up from the centre by half the height of the surplus lines below it. With
    // the extension and one name line there is no surplus and it stays centred. Without the
    // extension, a 102 pixel cell and text height 13 give 11 - 6 = 5 pixels from the top.
    y -= linesBelow * m_thumbnailTextHeight / 2;
    rect = wxRect(x, y, m_thumbnailImageSize.x, m_thumbnailImageSize.y);
    return true;
}

bool wxThumbnailCtrl::HitTest(const wxPoint& point, int& index)
{
    const int stepX = m_thumbnailOverallSize.x + m_spacing;
    const int stepY = m_thumbnailOverallSize.y + m_spacing;
    if (stepX <= 0 || stepY <= 0)
        return false;
    int startX = 0, startY = 0, unitX = 0, unitY = 0;
    GetViewStart(&startX, &startY);
    GetScrollPixelsPerUnit(&unitX, &unitY);
    // Only the vertical scroll offset is added, because SetupScrollbars never sets up horizontal
    // scrolling.
    const int col = point.x / stepX;
    const int row = (startY * unitY + point.y) / stepY;
    const int n = col + ItemsPerRow() * row;
    wxRect rect;
    // The division alone is not enough. A point in the spacing belongs to no item, and with five
    // columns a point right of the last one gives column 5, which in row 0 would name item 5 in
    // the next row. index is left alone when nothing is hit.
    if (n >= 0 && n < GetCount() && GetItemRect(n, rect, true) && rect.Contains(point)) {
        index = n;
        return true;
    }
    return false;
}

void wxThumbnailCtrl::SetupScrollbars()
{
    if (m_freezeCount > 0)
        return;
    // Comes first because it may change the cell height, on which the total height below depends.
    UpdateLabelLines();
    if (GetCount() == 0) {
        SetScrollbars(0, 0, 0, 0, 0, 0);
        return;
    }
    int row = 0, col = 0;
    const wxSize clientSize = GetClientSize();
    // The last item's row gives the number of rows.
    GetRowCol(GetCount() - 1, clientSize, row, col);
    const int totalHeight = m_spacing + (row + 1) * (m_thumbnailOverallSize.y + m_spacing);
    const int units = totalHeight / 10;
    const int largest = std::max(0, totalHeight - clientSize.y) / 10;
    int startX = 0, startY = 0;
    GetViewStart(&startX, &startY);
    // Keeps the scroll position across relayouts, limited to the new end. With a total of 366
    // pixels and a window of 300, the largest start is 6, so an earlier start of 20 becomes 6.
    SetScrollbars(0, 10, 0, units, 0, std::min(largest, startY));
}

void wxThumbnailCtrl::ScrollToUnit(int unit)
{
    int unitX = 0, unitY = 0;
    GetScrollPixelsPerUnit(&unitX, &unitY);
    // No vertical scrolling is set up, so there is nothing to move, and the division below would
    // fail.
    if (unitY <= 0)
        return;
    SetScrollbars(unitX, unitY, 0, GetVirtualSize().y / unitY, 0, unit);
}

bool wxThumbnailCtrl::ScrollBottomIntoView(const wxRect& rect, int viewTop, int clientHeight, int pixelsPerUnit)
{
    // Returns whether it scrolled, so the caller tries the other edge only if this one was already
    // in view. The caller also makes sure that pixelsPerUnit is not zero.
    if (rect.y + rect.height <= viewTop + clientHeight)
        return false;
    ScrollToUnit((rect.y + m_thumbnailOverallSize.y + m_spacing - clientHeight) / pixelsPerUnit);
    return true;
}

bool wxThumbnailCtrl::ScrollTopIntoView(const wxRect& rect, int viewTop, int pixelsPerUnit)
{
    if (rect.y >= viewTop)
        return false;
    // Rounding down keeps the top edge visible: an item at 124 with 10 pixel units scrolls to unit
    // 12, which puts the view at 120.
    ScrollToUnit(rect.y / pixelsPerUnit);
    return true;
}

void wxThumbnailCtrl::EnsureVisible(int index)
{
    // The bottom test first, as after a move downwards.
    ScrollIntoView(index, WXK_DOWN);
}

void wxThumbnailCtrl::ScrollIntoView(int index, int keyCode)
{
    wxRect rect;
    // Unscrolled coordinates, because they are compared with viewTop, which is measured from the
    // top of the whole grid.
    if (!GetItemRect(index, rect, false))
        return;
    int unitX = 0, unitY = 0;
    GetScrollPixelsPerUnit(&unitX, &unitY);
    if (unitY == 0)
        return;
    int startX = 0, startY = 0;
    GetViewStart(&startX, &startY);
    const int viewTop = startY * unitY;
    const int clientHeight = GetClientSize().y;
    // The edge in the direction of movement is tested first, and at most one scroll is made. This
    // matters for a cell taller than the window, where both edges cannot be in view. Other keys do
    // not scroll.
    switch (keyCode) {
    case WXK_RIGHT:
    case WXK_DOWN:
    case WXK_END:
    case WXK_PAGEDOWN:
        if (!ScrollBottomIntoView(rect, viewTop, clientHeight, unitY))
            ScrollTopIntoView(rect, viewTop, unitY);
        break;
    case WXK_HOME:
    case WXK_LEFT:
    case WXK_UP:
    case WXK_PAGEUP:
        if (!ScrollTopIntoView(rect, viewTop, unitY))
            ScrollBottomIntoView(rect, viewTop, clientHeight, unitY);
        break;
    default:
        break;
    }
}

bool wxThumbnailCtrl::RecreateBuffer(const wxSize& size)
{
    const wxSize wanted = size == wxDefaultSize ? GetClientSize() : size;
    if (wanted.x < 1 || wanted.y < 1)
        return false;
    // The buffer only needs to be large enough, so shrinking the window keeps it and saves
    // allocating a new one during a resize.
    if (m_bufferBitmap.IsOk() && m_bufferBitmap.GetWidth() >= wanted.x && m_bufferBitmap.GetHeight() >= wanted.y)
        return true;
    m_bufferBitmap = wxBitmap(wanted.x, wanted.y);
    return m_bufferBitmap.IsOk();
}

void wxThumbnailCtrl::RefreshItem(int index)
{
    // Nothing is lost by skipping this while frozen, since the last Thaw repaints everything.
    if (m_freezeCount > 0)
        return;
    wxRect rect;
    if (GetItemRect(index, rect, true))
        RefreshRect(rect, false);
}

wxString wxThumbnailCtrl::GetFullLabelToolTip(int index)
{
    const wxString name = GetLabelName(index);
    if (name.empty())
        return wxString();
    LabelDC dc(this);
    bool whole = true;
    WrapLabel(name, dc, &whole);
    // The tip appears only when the label had to be shortened; a name shown in full needs none.
    return whole ? wxString() : name;
}

void wxThumbnailCtrl::Freeze()
{
    // A counter rather than a flag, so methods such as SelectAll can freeze inside a caller's own
    // Freeze without ending it early.
    ++m_freezeCount;
}

void wxThumbnailCtrl::Thaw()
{
    // A Thaw without a matching Freeze is ignored, so the count cannot go negative.
    if (m_freezeCount == 0)
        return;
    if (--m_freezeCount == 0) {
        // Layout changes skipped while frozen are made up here in one go.
        SetupScrollbars();
        Refresh(false);
    }
}

// --- Painting ------------------------------------------------------------------

bool wxThumbnailCtrl::DrawItem(int index, wxDC& dc, const wxRect& imageRect, int paintFlags)
{
    wxThumbnailItem* item = GetItem(index);
    return item && item->Draw(dc, this, imageRect, paintFlags);
}

bool wxThumbnailCtrl::DrawItemBackground(int index, wxDC& dc, const wxRect& itemRect, const wxRect& imageRect,
                                         int paintFlags)
{
    wxThumbnailItem* item = GetItem(index);
    return item && item->DrawBackground(dc, this, itemRect, imageRect, paintFlags, index);
}

void wxThumbnailCtrl::PaintBackground(wxDC& dc)
{
    wxColour colour = GetBackgroundColour();
    if (!colour.IsOk())
        colour = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
    dc.SetBrush(wxBrush(colour));
    dc.SetPen(*wxTRANSPARENT_PEN);
    const wxSize client = GetClientSize();
    // The DC is already shifted by the scroll position, so the visible area starts at the
    // unscrolled position of the window's corner. The 2 extra pixels on each side cover the edges.
    const wxPoint topLeft = CalcUnscrolledPosition(wxPoint(0, 0));
    dc.DrawRectangle(topLeft.x - 2, topLeft.y - 2, client.x + 4, client.y + 4);
}

void wxThumbnailCtrl::OnPaint(wxPaintEvent&)
{
    std::unique_ptr<wxBufferedPaintDC> dcOwner;
    // The stored bitmap is used only if it covers the whole client area; otherwise the DC provides
    // a buffer of its own.
    if (m_bufferBitmap.IsOk() && m_bufferBitmap.GetWidth() >= GetClientSize().x &&
        m_bufferBitmap.GetHeight() >= GetClientSize().y)
        dcOwner = std::make_unique<wxBufferedPaintDC>(this, m_bufferBitmap);
    else
        dcOwner = std::make_unique<wxBufferedPaintDC>(this);
    wxBufferedPaintDC& dc = *dcOwner;
    PrepareDC(dc);
    // Checked only after the paint DC exists, because a paint handler must create one even if it
    // draws nothing.
    if (m_freezeCount > 0)
        return;

    PaintBackground(dc);
    const int count = GetCount();
    if (count == 0)
        return;
    const bool focussed = wxWindow::FindFocus() == this;
    const wxRegion& update = GetUpdateRegion();
    for (int i = 0; i < count; ++i) {
        wxRect windowRect;
        // The update region is in window coordinates, so this test uses the transformed rectangle.
        // Cells outside the region are skipped, which keeps repainting a single item cheap.
        if (!GetItemRect(i, windowRect, true) || update.Contains(windowRect) == wxOutRegion)
            continue;
        int flags = 0;
        if (IsSelected(i))
            flags |= wxTHUMBNAIL_SELECTED;
        if (IsTagged(i))
            flags |= wxTHUMBNAIL_TAGGED;
        if (focussed) {
            flags |= wxTHUMBNAIL_FOCUSSED;
            if (i == m_focusItem)
                flags |= wxTHUMBNAIL_IS_FOCUS;
        }
        wxRect itemRect, imageRect;
        GetItemRect(i, itemRect, false);
        GetItemRectImage(i, imageRect, false);
        // The background must come first because it fills the whole cell and would wipe out the
        // picture.
        DrawItemBackground(i, dc, itemRect, imageRect, flags);
        DrawItem(i, dc, imageRect, flags);
    }
}

// Deliberately empty: PaintBackground fills the area as part of the buffered painting, and erasing
// here would make the window flicker.
void wxThumbnailCtrl::OnEraseBackground(wxEraseEvent&) {}

void wxThumbnailCtrl::OnSize(wxSizeEvent& event)
{
    // A new width can change the number of columns and with it the rows and the scroll range.
    SetupScrollbars();
    RecreateBuffer();
    event.Skip();
}

// --- Input ---------------------------------------------------------------------

void wxThumbnailCtrl::OnLeftClick(wxMouseEvent& event)
{
    // Takes the focus even when the click hits no item, so the arrow keys work afterwards.
    SetFocus();
    int index = -1;
    if (!HitTest(event.GetPosition(), index))
        return;
    const int flags = ModifierFlags(event.ShiftDown(), event.ControlDown(), event.AltDown());
    // The index is found before this call, since scrolling moves the cells away from under the
    // mouse.
    EnsureVisible(index);
    DoSelection(index, flags);
    // Sent after the selection events, so a click handler already sees the new selection.
    SendThumbnailEvent(wxEVT_COMMAND_THUMBNAIL_LEFT_CLICK, index, flags);
}

void wxThumbnailCtrl::OnRightClick(wxMouseEvent& event)
{
    SetFocus();
    int index = -1;
    if (!HitTest(event.GetPosition(), index))
        return;
    const int flags = ModifierFlags(event.ShiftDown(), event.ControlDown(), event.AltDown());
    // A right click moves the focus frame but leaves the selection alone, so a handler can act on
    // several selected items.
    if (index != m_focusItem)
        SetFocusItem(index);
    SendThumbnailEvent(wxEVT_COMMAND_THUMBNAIL_RIGHT_CLICK, index, flags);
}

void wxThumbnailCtrl::OnMiddleClick(wxMouseEvent& event)
{
    int index = -1;
    if (!HitTest(event.GetPosition(), index))
        return;
    // A middle click changes neither focus nor selection; it is only reported.
    SendThumbnailEvent(wxEVT_COMMAND_THUMBNAIL_MIDDLE_CLICK, index,
                       ModifierFlags(event.ShiftDown(), event.ControlDown(), event.AltDown()));
}

void wxThumbnailCtrl::OnLeftDClick(wxMouseEvent& event)
{
    int index = -1;
    if (!HitTest(event.GetPosition(), index))
        return;
    // Does not select anything: the first press of the double click has already done so through
    // OnLeftClick.
    SendThumbnailEvent(wxEVT_COMMAND_THUMBNAIL_LEFT_DCLICK, index,
                       ModifierFlags(event.ShiftDown(), event.ControlDown(), event.AltDown()));
}

void wxThumbnailCtrl::OnMotion(wxMouseEvent& event)
{
    event.Skip();
    int index = -1;
    const wxString tip = HitTest(event.GetPosition(), index) ? GetFullLabelToolTip(index) : wxString();
    // Motion events come in quick succession, and setting the same tip again each time is avoided.
    if (tip == GetToolTipText())
        return;
    if (tip.empty())
        UnsetToolTip();
    else
        SetToolTip(tip);
}

void wxThumbnailCtrl::OnChar(wxKeyEvent& event)
{
    const int flags = ModifierFlags(event.ShiftDown(), event.ControlDown(), event.AltDown());
    const int key = event.GetKeyCode();
    switch (key) {
    case WXK_LEFT:
    case WXK_UP:
    case WXK_RIGHT:
    case WXK_DOWN:
    case WXK_HOME:
    case WXK_END:
    case WXK_PAGEUP:
    case WXK_PAGEDOWN:
        Navigate(key, flags);
        break;
    case WXK_RETURN:
        // Return belongs to no particular item, so the index is -1 and handlers look at the
        // selection instead.
        SendThumbnailEvent(wxEVT_COMMAND_THUMBNAIL_RETURN, -1, flags);
        break;
    default:
        // Keys not used here are passed on, so other handlers still get them.
        event.Skip();
        break;
    }
}

void wxThumbnailCtrl::OnSetFocus(wxFocusEvent&)
{
    // The highlight colour and the focus frame depend on having the focus, so the cells must be
    // redrawn when it arrives, and in OnKillFocus when it leaves.
    if (GetCount() > 0 && m_freezeCount == 0)
        Refresh(false);
}

void wxThumbnailCtrl::OnKillFocus(wxFocusEvent&)
{
    if (GetCount() > 0 && m_freezeCount == 0)
        Refresh(false);
}

void wxThumbnailCtrl::OnSelectAll(wxCommandEvent&)
{
    SelectAll();
}

void wxThumbnailCtrl::OnUpdateSelectAll(wxUpdateUIEvent& event)
{
    // The Select All command is available only while there is something to select.
    event.Enable(GetCount() > 0);
}
