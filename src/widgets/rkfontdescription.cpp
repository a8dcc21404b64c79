/*
 * Converts fonts to and from a textual font spec, and turns a spec into the text of a C++
 * expression that builds the font. A spec is a system font name, a size, or comma-separated fields
 * in the order size, family, style, weight, underline, face, optionally after a system font name
 * and a colon. SplitFontSpec decides the form for both field parsers: one yields numeric codes,
 * from which the wxFont overload builds its font, and the other keeps the words for
 * rkFontSpecToCode. The toolkit's stock fonts and font list must exist before a spec is turned
 * into a font.
 */
#include "widgets/rkfontdescription.h"

#include "foundation/pnnumbertext.h"
#include "widgets/pnfontcodes.h"

#include <wx/gdicmn.h>
#include <wx/settings.h>
#include <wx/tokenzr.h>

#include <cmath>
#include <climits>

namespace {

struct SystemFontName {
    const wxChar* name;
    wxSystemFont value;
};

// Names are spelled exactly as the toolkit's identifiers because rkFontSpecToCode copies them into
// the code it writes.
const SystemFontName kSystemFonts[] = {
    {wxT("wxSYS_OEM_FIXED_FONT"), wxSYS_OEM_FIXED_FONT},
    {wxT("wxSYS_ANSI_FIXED_FONT"), wxSYS_ANSI_FIXED_FONT},
    {wxT("wxSYS_SYSTEM_FONT"), wxSYS_SYSTEM_FONT},
    {wxT("wxSYS_DEVICE_DEFAULT_FONT"), wxSYS_DEVICE_DEFAULT_FONT},
    {wxT("wxSYS_DEFAULT_GUI_FONT"), wxSYS_DEFAULT_GUI_FONT},
};

// rkCheckSystemFontName hands these values out as plain ints, so the build stops if the toolkit
// ever numbers them differently.
static_assert(wxSYS_OEM_FIXED_FONT == 10 && wxSYS_ANSI_FIXED_FONT == 11 && wxSYS_SYSTEM_FONT == 13
                  && wxSYS_DEVICE_DEFAULT_FONT == 14 && wxSYS_DEFAULT_GUI_FONT == 17,
              "system font numbers");

// A code without a case becomes wxDEFAULT, which the numeric parser reads back as
// pnFONT_FAMILY_DEFAULT.
wxString FamilyName(int code)
{
    switch (code) {
    case pnFONT_FAMILY_DECORATIVE: return wxT("wxDECORATIVE");
    case pnFONT_FAMILY_ROMAN: return wxT("wxROMAN");
    case pnFONT_FAMILY_SCRIPT: return wxT("wxSCRIPT");
    case pnFONT_FAMILY_SWISS: return wxT("wxSWISS");
    case pnFONT_FAMILY_MODERN: return wxT("wxMODERN");
    case pnFONT_FAMILY_TELETYPE: return wxT("wxTELETYPE");
    default: return wxT("wxDEFAULT");
    }
}

wxString StyleName(int code)
{
    switch (code) {
    case pnFONT_STYLE_ITALIC: return wxT("wxITALIC");
    case pnFONT_STYLE_SLANT: return wxT("wxSLANT");
    default: return wxT("wxNORMAL");
    }
}

// Only light and bold have words of their own; every other code is written as wxNORMAL.
wxString WeightName(int code)
{
    switch (code) {
    case pnFONT_WEIGHT_LIGHT: return wxT("wxLIGHT");
    case pnFONT_WEIGHT_BOLD: return wxT("wxBOLD");
    default: return wxT("wxNORMAL");
    }
}

// The leading decimal number of a factor such as "1.5" (read the same whatever
// the locale; "," counts as a decimal mark too); 0 when there is none.
double ReadFactor(const wxString& text)
{
    wxString number;
    size_t i = 0;
    while (i < text.length() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    if (i < text.length() && (text[i] == '+' || text[i] == '-'))
        number += text[i++];
    bool seenPoint = false;
    for (; i < text.length(); ++i) {
        const wxUniChar c = text[i];
        if (c >= '0' && c <= '9')
            number += c;
        else if ((c == '.' || c == ',') && !seenPoint) {
            // ToCDouble accepts only a point and fails unless the whole string is a number. So a
            // comma is rewritten and the scan stops at the first character that does not fit:
            // "1,5x" gives 1.5, and so does "1.5.2".
            number += wxT('.');
            seenPoint = true;
        } else
            break;
    }
    double value = 0.0;
    if (!number.ToCDouble(&value))
        return 0.0;
    return value;
}

// Drops the fraction towards zero, so 13.5 gives 13. The limits are checked first because
// converting a double outside the range of int is undefined behaviour; infinities and NaN give 0.
int TruncateSize(double size)
{
    if (!std::isfinite(size))
        return 0;
    if (size >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (size <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(size);
}

// The single-word form: true when the word is a size of -1 or at least 1.
bool IsSizeWord(const wxString& word)
{
    // Zero and numbers below -1 are refused, which makes a spec consisting of such a word Invalid.
    const int n = pnAtoi(word);
    return n == -1 || n >= 1;
}

// How a font spec is written: a system font name alone, a size alone, or the
// comma-separated fields (after an optional "name:" prefix).
enum class SpecForm { Invalid, SystemFont, Size, Fields };

// Invalid for an empty spec or a single word that is neither a system font
// name nor a size.  systemName is written only
// for a system font name alone or a "name:" prefix (cleared when the prefix
// names no system font); fields receives the text after any prefix, and
// fromSystemFont whether that prefix names a system font.
SpecForm SplitFontSpec(const wxString& spec, wxString& systemName, wxString& fields, bool& fromSystemFont)
{
    fromSystemFont = false;
    fields = spec;
    if (spec.empty())
        return SpecForm::Invalid;
    if (spec.Find(wxT(',')) == wxNOT_FOUND && spec.Find(wxT(':')) == wxNOT_FOUND) {
        if (rkCheckSystemFontName(spec)) {
            systemName = spec;
            return SpecForm::SystemFont;
        }
        return IsSizeWord(spec) ? SpecForm::Size : SpecForm::Invalid;
    }
    if (spec.Find(wxT(':')) != wxNOT_FOUND) {
        // BeforeFirst returns the text before the first colon and puts the rest in fields:
        // "wxSYS_SYSTEM_FONT:*1.5,wxROMAN" leaves "*1.5,wxROMAN". The prefix is compared as it
        // stands, so a blank around it prevents a match.
        const wxString prefix = spec.BeforeFirst(wxT(':'), &fields);
        fromSystemFont = rkCheckSystemFontName(prefix);
        if (fromSystemFont)
            systemName = prefix;
        else
            systemName.clear();
    }
    return SpecForm::Fields;
}

} // namespace

// The comparison is exact, including case. value may be null; otherwise it receives the font's
// number, or -1 for an unknown name.
bool rkCheckSystemFontName(const wxString& name, int* value)
{
    for (const SystemFontName& entry : kSystemFonts) {
        if (name == entry.name) {
            if (value)
                *value = entry.value;
            return true;
        }
    }
    if (value)
        *value = -1;
    return false;
}

// An unknown name gives an invalid font, so callers test IsOk() before using the result.
wxFont rkSystemFontNameToFont(const wxString& name)
{
    int value = -1;
    if (!rkCheckSystemFontName(name, &value))
        return wxFont();
    return wxSystemSettings::GetFont(static_cast<wxSystemFont>(value));
}

// The order of the fields must match the field numbers in both parsers below, which strip the
// blank after each comma. A bold 12-point font may give "12, wxSWISS, wxNORMAL, wxBOLD, false,
// Sans". The spec is cleared first, so it is empty on failure.
bool rkFontToFontSpec(const wxFont& font, wxString& spec)
{
    spec.clear();
    if (!font.IsOk())
        return false;
    int family = 0, style = 0, weight = 0;
    pnFontToCodes(font, family, style, weight);
    spec = wxString::Format(wxT("%d, %s, %s, %s, %s, %s"), font.GetPointSize(), FamilyName(family), StyleName(style),
                            WeightName(weight), font.GetUnderlined() ? wxT("true") : wxT("false"),
                            font.GetFaceName());
    return true;
}

bool rkFontSpecToFont(const wxString& spec, int& size, int& family, int& style, int& weight, bool& underline,
                      wxString& faceName, wxString& systemName)
{
    // Defaults are set before anything is parsed, so they remain for fields the spec leaves out
    // and when false is returned: "14,wxROMAN" gives 14 points, roman, normal style and weight, no
    // underline and an empty face.
    size = 10;
    family = pnFONT_FAMILY_SWISS;
    style = pnFONT_STYLE_NORMAL;
    weight = pnFONT_WEIGHT_NORMAL;
    underline = false;
    faceName.clear();

    wxString fields;
    // The "*factor" size needs a system font named in this font spec.
    bool fromSystemFont = false;
    switch (SplitFontSpec(spec, systemName, fields, fromSystemFont)) {
    case SpecForm::Invalid:
        return false;
    case SpecForm::SystemFont: {
        const wxFont font = rkSystemFontNameToFont(spec);
        // If the system font cannot be obtained the defaults stay, yet the result is still true
        // because the spec itself was valid.
        if (font.IsOk()) {
            size = font.GetPointSize();
            pnFontToCodes(font, family, style, weight);
            underline = font.GetUnderlined();
            faceName = font.GetFaceName();
        }
        return true;
    }
    case SpecForm::Size:
        size = pnAtoi(spec);
        return true;
    case SpecForm::Fields:
        break;
    }

    // The font that "default" and "*factor" refer to: the normal font, unless the prefix names a
    // system font that can be obtained.
    wxFont base = *wxNORMAL_FONT;
    if (fromSystemFont) {
        const wxFont systemFont = rkSystemFontNameToFont(systemName);
        if (systemFont.IsOk())
            base = systemFont;
    }

    // With a comma as delimiter the tokenizer also returns empty tokens between two commas, so
    // later fields keep their places: "12,,wxITALIC" still sets the style, while the empty family
    // becomes pnFONT_FAMILY_DEFAULT. Anything after the sixth field is ignored.
    wxStringTokenizer tokens(fields, wxT(","));
    for (int field = 0; field < 6 && tokens.HasMoreTokens(); ++field) {
        const wxString token = tokens.GetNextToken().Strip(wxString::both);
        switch (field) {
        case 0:
            if (token == wxT("default"))
                size = base.GetPointSize();
            else if (fromSystemFont && token.StartsWith(wxT("*")))
                size = TruncateSize(base.GetPointSize() * ReadFactor(token.Mid(1)));
            else
                size = pnAtoi(token);
            break;
        case 1:
            if (token == wxT("wxSWISS"))
                family = pnFONT_FAMILY_SWISS;
            else if (token == wxT("wxDECORATIVE"))
                family = pnFONT_FAMILY_DECORATIVE;
            else if (token == wxT("wxROMAN"))
                family = pnFONT_FAMILY_ROMAN;
            else if (token == wxT("wxSCRIPT"))
                family = pnFONT_FAMILY_SCRIPT;
            else if (token == wxT("wxMODERN"))
                family = pnFONT_FAMILY_MODERN;
            else if (token == wxT("default"))
                family = pnFontFamilyToCode(base.GetFamily());
            else
                family = pnFONT_FAMILY_DEFAULT;
            break;
        case 2:
            if (token == wxT("wxSLANT"))
                style = pnFONT_STYLE_SLANT;
            else if (token == wxT("wxITALIC"))
                style = pnFONT_STYLE_ITALIC;
            else
                style = pnFONT_STYLE_NORMAL;
            break;
        case 3:
            if (token == wxT("wxLIGHT"))
                weight = pnFONT_WEIGHT_LIGHT;
            else if (token == wxT("wxBOLD"))
                weight = pnFONT_WEIGHT_BOLD;
            else if (token == wxT("default"))
                weight = pnFontWeightToCode(base.GetNumericWeight());
            else
                weight = pnFONT_WEIGHT_NORMAL;
            break;
        case 4: {
            // Case does not matter here, and any word other than "default", "true" or "yes" means
            // no underline.
            const wxString word = token.Lower();
            if (word == wxT("default"))
                underline = base.GetUnderlined();
            else
                underline = (word == wxT("true") || word == wxT("yes"));
            break;
        }
        case 5:
            faceName = (token == wxT("default")) ? base.GetFaceName() : token;
            break;
        }
    }
    return true;
}

bool rkFontSpecToFont(const wxString& spec, wxFont& font)
{
    if (spec.empty())
        return false;
    int size, family, style, weight;
    bool underline;
    wxString faceName, systemName;
    // The result is not checked: for an Invalid spec the outputs hold the parser's defaults, so a
    // normal 10-point swiss font is looked up.
    rkFontSpecToFont(spec, size, family, style, weight, underline, faceName, systemName);
    // A size of -1 passes the parser, so it and any other size below 1 become 10 here.
    if (size <= 0)
        size = 10;
    // The font list keeps ownership of what it returns, so the pointer must not be deleted; the
    // caller gets a copy. When nothing is found, font is left as it was.
    wxFont* found = wxTheFontList->FindOrCreateFont(pnClampFontPointSize(size), pnCodeToFontFamily(family), pnCodeToFontStyle(style),
                                                    pnCodeToFontWeight(weight), underline, faceName,
                                                    wxFONTENCODING_DEFAULT);
    if (!found)
        return false;
    font = *found;
    return font.IsOk();
}

// Keeps each field as text, so "default" and "*factor" survive for rkFontSpecToCode. Here size and
// underline get no default and are written only when the spec supplies them, so pass them in
// empty.
bool rkFontSpecToFont(const wxString& spec, wxString& size, wxString& family, wxString& style, wxString& weight,
                      wxString& underline, wxString& faceName, wxString& systemName)
{
    family = wxT("wxSWISS");
    style = wxT("wxNORMAL");
    weight = wxT("wxNORMAL");
    faceName.clear();

    wxString fields;
    bool fromSystemFont = false;
    switch (SplitFontSpec(spec, systemName, fields, fromSystemFont)) {
    case SpecForm::Invalid:
        return false;
    case SpecForm::SystemFont:
        // Marking every field "default" makes rkFontSpecToCode ask the named system font for each
        // of them.
        size = family = style = weight = underline = faceName = wxT("default");
        return true;
    case SpecForm::Size:
        size = spec;
        return true;
    case SpecForm::Fields:
        break;
    }

    wxStringTokenizer tokens(fields, wxT(","));
    for (int field = 0; field < 6 && tokens.HasMoreTokens(); ++field) {
        const wxString token = tokens.GetNextToken();
        switch (field) {
        // The size is the one field not stripped here; rkFontSpecToCode trims it before comparing
        // it.
        case 0: size = token; break;
        case 1: family = token.Strip(wxString::both); break;
        case 2: style = token.Strip(wxString::both); break;
        case 3: weight = token.Strip(wxString::both); break;
        case 4: underline = token.Strip(wxString::both).Lower(); break;
        case 5: faceName = token.Strip(wxString::both); break;
        }
    }
    return true;
}

// Writes "12, wxROMAN, wxITALIC, wxBOLD, true, Sans" as wxFont(12, wxROMAN, wxITALIC, wxBOLD,
// true, wxT("Sans")). The parser's result is not checked, so a non-empty Invalid spec yields an
// expression with size -1 and the parser's default words.
wxString rkFontSpecToCode(const wxString& spec)
{
    if (spec.empty())
        return wxT("wxFont()");

    wxString size, family, style, weight, underline, faceName, systemName;
    rkFontSpecToFont(spec, size, family, style, weight, underline, faceName, systemName);

    // The prefix ends in the operator its object needs: wxNORMAL_FONT is a pointer, while
    // GetFont() returns a font object. Each "default" below is replaced by this prefix and a
    // getter.
    const wxString prefix = systemName.empty() ? wxString(wxT("wxNORMAL_FONT->"))
                                               : wxT("wxSystemSettings::GetFont(") + systemName + wxT(").");
    if (family == wxT("default"))
        family = prefix + wxT("GetFamily()");
    if (style == wxT("default"))
        style = prefix + wxT("GetStyle()");
    if (weight == wxT("default"))
        weight = prefix + wxT("GetWeight()");

    wxString face;
    if (faceName == wxT("default"))
        face = prefix + wxT("GetFaceName()");
    else
        face = wxT("wxT(\"") + faceName + wxT("\")");

    // Must come before the comparisons, or " default" would not be recognised. A size of 0 counts
    // as "default" here.
    size.Trim(true).Trim(false);
    if (size == wxT("default") || size == wxT("0"))
        size = prefix + wxT("GetPointSize()");
    else if (!systemName.empty() && size.StartsWith(wxT("*")))
        size = wxT("int(") + prefix + wxT("GetPointSize()*") + size.Mid(1) + wxT(")");
    if (size.empty())
        size = wxT("-1");

    // Each variant of this part brings its own trailing comma, so the final concatenation adds
    // none before the face.
    wxString underlinePart;
    if (underline == wxT("default"))
        underlinePart = prefix + wxT("GetUnderlined(), ");
    else {
        const wxString word = underline.Lower();
        underlinePart = (word == wxT("yes") || word == wxT("true") || word == wxT("1")) ? wxT("true, ") : wxT("false, ");
    }

    return wxT("wxFont(") + size + wxT(", ") + family + wxT(", ") + style + wxT(", ") + weight + wxT(", ")
        + underlinePart + face + wxT(")");
}
