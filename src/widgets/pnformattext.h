// Word-wrapped, aligned text drawn into a rectangle (the texts of cover designs).
#pragma once

#include <wx/arrstr.h>
#include <wx/dc.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

#include <vector>

enum {
    pnFORMAT_TEXT_RIGHT = 0x02,
    pnFORMAT_TEXT_CENTRE_HORIZONTAL = 0x04,
    pnFORMAT_TEXT_BOTTOM = 0x10,
    pnFORMAT_TEXT_CENTRE_VERTICAL = 0x20
};

// Draws the text word-wrapped into the rectangle with the context's current
// font, clipped to the rectangle.  Spaces separate words; a line feed, "%n" or
// a carriage return (which also swallows the character after it) breaks the
// line.  Any clipping region set on the context before is gone afterwards.
// Always true.
bool pnFormatText(wxDC& dc, const wxString& text, const wxRect& rect, int flags);

// The word list of the text: words, with an empty entry for each line break
// (and for the empty word between two adjacent separators).
wxArrayString pnSplitFormatWords(const wxString& text);

struct pnFormattedLine {
    wxString text;
    wxPoint position;
};

// Where pnFormatText draws each line, measured with the context's current font.
std::vector<pnFormattedLine> pnLayoutFormattedText(wxDC& dc, const wxString& text, const wxRect& rect, int flags);
