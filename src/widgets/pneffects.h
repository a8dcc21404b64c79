// Two drawing effects the library's controls share: a sunken frame in the
// system's colours and a bitmap tiled over a rectangle.
#pragma once

#include <wx/bitmap.h>
#include <wx/dc.h>
#include <wx/gdicmn.h>

// A one-pixel sunken edge along the inside of the rectangle: the shadow colour
// on the top and left, the highlight on the right and bottom.  Nothing for an
// empty rectangle.
void pnDrawSunkenFrame(wxDC& dc, const wxRect& rect);

// Copies of the bitmap side by side from the rectangle's top-left corner,
// clipped to it.  False (nothing drawn) for an invalid bitmap or an empty
// rectangle.
bool pnTileBitmap(wxDC& dc, const wxRect& rect, const wxBitmap& bitmap);
