// The numeric font codes stored in font texts (families 70-76, styles 90/93/94,
// weights 90/91/92) and their mapping to and from the toolkit's font enums,
// whose weights are now 300/400/700.
#pragma once

#include <wx/font.h>

enum {
    pnFONT_FAMILY_DEFAULT = 70,
    pnFONT_FAMILY_DECORATIVE = 71,
    pnFONT_FAMILY_ROMAN = 72,
    pnFONT_FAMILY_SCRIPT = 73,
    pnFONT_FAMILY_SWISS = 74,
    pnFONT_FAMILY_MODERN = 75,
    pnFONT_FAMILY_TELETYPE = 76,

    pnFONT_STYLE_NORMAL = 90,
    pnFONT_STYLE_ITALIC = 93,
    pnFONT_STYLE_SLANT = 94,

    pnFONT_WEIGHT_NORMAL = 90,
    pnFONT_WEIGHT_LIGHT = 91,
    pnFONT_WEIGHT_BOLD = 92
};

// Largest point size a font is made with: stored texts may hold any number,
// and the toolkit cannot make fonts near the limits of int.
enum { pnFONT_MAX_POINT_SIZE = 10000 };
int pnClampFontPointSize(int size);

// Font to stored codes.  A family the toolkit cannot name gives 70; weights
// lighter than normal give 91, from semi-bold up 92.
int pnFontFamilyToCode(wxFontFamily family);
int pnFontStyleToCode(wxFontStyle style);
int pnFontWeightToCode(int numericWeight);

// Stored codes to the toolkit's enums; an unknown code gives the default
// family, the normal style or the normal weight.
wxFontFamily pnCodeToFontFamily(int code);
wxFontStyle pnCodeToFontStyle(int code);
wxFontWeight pnCodeToFontWeight(int code);

// The three codes of a valid font.
void pnFontToCodes(const wxFont& font, int& family, int& style, int& weight);
