// Sunken frame and bitmap tiling.
#include "widgets/pneffects.h"

#include <wx/dcmemory.h>
#include <wx/settings.h>

// Draws a sunken edge as four lines, and fills a rectangle by copying a bitmap row by row from a
// memory DC.
void pnDrawSunkenFrame(wxDC& dc, const wxRect& rect)
{
    if (rect.width <= 0 || rect.height <= 0)
        return;
    // The last pixel inside: x 10 and width 5 give 14.
    const int right = rect.x + rect.width - 1;
    const int bottom = rect.y + rect.height - 1;
    dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW)));
    dc.DrawLine(rect.x, rect.y, right, rect.y);
    dc.DrawLine(rect.x, rect.y, rect.x, bottom);
    dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNHIGHLIGHT)));
    dc.DrawLine(right, rect.y, right, bottom);
    // DrawLine leaves out its end point, so this line runs one further to cover the bottom-right
    // corner.
    dc.DrawLine(rect.x, bottom, right + 1, bottom);
    dc.SetPen(wxNullPen);
}

bool pnTileBitmap(wxDC& dc, const wxRect& rect, const wxBitmap& bitmap)
{
    if (!bitmap.IsOk() || rect.width <= 0 || rect.height <= 0)
        return false;
    const int width = bitmap.GetWidth();
    const int height = bitmap.GetHeight();
    if (width <= 0 || height <= 0)
        return false;
    wxMemoryDC memory;
    memory.SelectObjectAsSource(bitmap);
    // Copies are drawn whole and the clip cuts the overhang: a width of 100 with a 40-pixel bitmap
    // starts copies at 0, 40 and 80, the last reaching 120.
    dc.SetClippingRegion(rect);
    for (int y = rect.y; y < rect.y + rect.height; y += height) {
        for (int x = rect.x; x < rect.x + rect.width; x += width)
            dc.Blit(x, y, width, height, &memory, 0, 0, wxCOPY, bitmap.GetMask() != nullptr);
    }
    dc.DestroyClippingRegion();
    memory.SelectObject(wxNullBitmap);
    return true;
}
