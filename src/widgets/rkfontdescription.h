// Readable font descriptions such as "12, wxSWISS, wxNORMAL, wxBOLD, false, Helvetica"
// or "wxSYS_DEFAULT_GUI_FONT:*1.5, default, wxNORMAL, default, default, default":
// an optional system font to start from, then size, family, style, weight,
// underline and face name, each of which may be "default" (taken from that font).
// Family, style and weight numbers are the stored codes of widgets/pnfontcodes.h.
#pragma once

#include <wx/font.h>
#include <wx/string.h>

// True when the name is one of the five system font names; the value (or -1)
// is stored through value when given.
bool rkCheckSystemFontName(const wxString& name, int* value = nullptr);

// The system font of that name, or an invalid font for any other name.
wxFont rkSystemFontNameToFont(const wxString& name);

// Writes "size, family, style, weight, underline, face"; false (and an empty
// font spec) for an invalid font.
bool rkFontToFontSpec(const wxFont& font, wxString& spec);

// Reads a font spec into its fields.  The outputs start as a 10-point
// Swiss normal font (systemName is only written when the text names a system
// font, or names something else before ":").  False for an empty font spec
// or a single word that is neither a system font name nor a size of -1 or more than 0.
bool rkFontSpecToFont(const wxString& spec, int& size, int& family, int& style, int& weight, bool& underline,
                      wxString& faceName, wxString& systemName);

// Makes the font of a font spec from the toolkit's font list; a size of 0
// or less becomes 10, one above pnFONT_MAX_POINT_SIZE becomes that size.  False for an empty font spec (font unchanged).
bool rkFontSpecToFont(const wxString& spec, wxFont& font);

// Reads the fields as texts without interpreting them.
bool rkFontSpecToFont(const wxString& spec, wxString& size, wxString& family, wxString& style, wxString& weight,
                      wxString& underline, wxString& faceName, wxString& systemName);

// The text of a C++ expression that creates the font of the font spec.
wxString rkFontSpecToCode(const wxString& spec);
