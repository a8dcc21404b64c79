/*
 * Translates a font's family, style and weight between the toolkit's enums and the stored numbers.
 * Family codes equal the toolkit's values and pass by a range-checked cast, while styles and
 * weights are chosen case by case. Input that matches no case falls back to a default instead of
 * failing, so callers get no error signal.
 */
#include "widgets/pnfontcodes.h"

static_assert(int(wxFONTFAMILY_DEFAULT) == int(pnFONT_FAMILY_DEFAULT)
                  && int(wxFONTFAMILY_TELETYPE) == int(pnFONT_FAMILY_TELETYPE),
              "the toolkit's family numbers are the stored ones");
static_assert(int(wxFONTSTYLE_NORMAL) == int(pnFONT_STYLE_NORMAL) && int(wxFONTSTYLE_ITALIC) == int(pnFONT_STYLE_ITALIC)
                  && int(wxFONTSTYLE_SLANT) == int(pnFONT_STYLE_SLANT),
              "the toolkit's style numbers are the stored ones");

int pnFontFamilyToCode(wxFontFamily family)
{
    if (family >= wxFONTFAMILY_DEFAULT && family <= wxFONTFAMILY_TELETYPE)
        return static_cast<int>(family);
    return pnFONT_FAMILY_DEFAULT;
}

int pnFontStyleToCode(wxFontStyle style)
{
    switch (style) {
    case wxFONTSTYLE_ITALIC: return pnFONT_STYLE_ITALIC;
    case wxFONTSTYLE_SLANT: return pnFONT_STYLE_SLANT;
    default: return pnFONT_STYLE_NORMAL;
    }
}

int pnFontWeightToCode(int numericWeight)
{
    // Weights are sorted into bands, not matched exactly: 300 gives 91, 400 and 500 give 90, 600
    // and above give 92. A round trip therefore turns 500 into 400.
    if (numericWeight < wxFONTWEIGHT_NORMAL)
        return pnFONT_WEIGHT_LIGHT;
    if (numericWeight >= wxFONTWEIGHT_SEMIBOLD)
        return pnFONT_WEIGHT_BOLD;
    return pnFONT_WEIGHT_NORMAL;
}

wxFontFamily pnCodeToFontFamily(int code)
{
    if (code >= pnFONT_FAMILY_DEFAULT && code <= pnFONT_FAMILY_TELETYPE)
        return static_cast<wxFontFamily>(code);
    return wxFONTFAMILY_DEFAULT;
}

wxFontStyle pnCodeToFontStyle(int code)
{
    switch (code) {
    case pnFONT_STYLE_ITALIC: return wxFONTSTYLE_ITALIC;
    case pnFONT_STYLE_SLANT: return wxFONTSTYLE_SLANT;
    default: return wxFONTSTYLE_NORMAL;
    }
}

wxFontWeight pnCodeToFontWeight(int code)
{
    switch (code) {
    case pnFONT_WEIGHT_LIGHT: return wxFONTWEIGHT_LIGHT;
    case pnFONT_WEIGHT_BOLD: return wxFONTWEIGHT_BOLD;
    default: return wxFONTWEIGHT_NORMAL;
    }
}

void pnFontToCodes(const wxFont& font, int& family, int& style, int& weight)
{
    family = pnFontFamilyToCode(font.GetFamily());
    style = pnFontStyleToCode(font.GetStyle());
    weight = pnFontWeightToCode(font.GetNumericWeight());
}

int pnClampFontPointSize(int size)
{
    // Only the upper end is limited: 20000 becomes 10000, while zero and negative sizes pass
    // through unchanged.
    return size > pnFONT_MAX_POINT_SIZE ? int(pnFONT_MAX_POINT_SIZE) : size;
}
