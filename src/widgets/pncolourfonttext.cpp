/*
 * Converts colours and fonts to short stored texts and back, and answers a few questions about the
 * look of the platform from system settings or fixed values. A font is split into numeric codes
 * and a face name and then formatted; on the way back the text is parsed into the same parts,
 * which are then limited and turned into a font. The formatting and parsing steps can be used
 * without a font object. Reading is lenient and reports no errors: bad hexadecimal digits count as
 * 0 and missing font fields keep their defaults.
 */
#include "widgets/pncolourfonttext.h"

#include "foundation/pnnumbertext.h"
#include "widgets/pnfontcodes.h"

#include <wx/settings.h>
#include <wx/tokenzr.h>

namespace {

const char kHexDigits[] = "0123456789ABCDEF";

// A character that is no hexadecimal digit counts as 0, the same as a real "0", so malformed text
// still yields a colour.
int HexValue(wxUniChar c)
{
    if (c >= '0' && c <= '9')
        return int(c.GetValue() - '0');
    if (c >= 'A' && c <= 'F')
        return int(c.GetValue() - 'A') + 10;
    if (c >= 'a' && c <= 'f')
        return int(c.GetValue() - 'a') + 10;
    return 0;
}

// Writes the high four bits first: 225 gives 14 and 1, so "E1". The masks keep both indexes inside
// kHexDigits whatever the value.
void AppendHexByte(wxString& out, int value)
{
    out += wxUniChar(kHexDigits[(value >> 4) & 0xF]);
    out += wxUniChar(kHexDigits[value & 0xF]);
}

// Each position is checked by itself, so a text that ends in the middle of a pair still works: "F"
// read at 0 gives 15 and 0, so 240.
int HexPair(const wxString& text, size_t at)
{
    const int high = at < text.length() ? HexValue(text[at]) : 0;
    const int low = at + 1 < text.length() ? HexValue(text[at + 1]) : 0;
    return (high * 16 + low) & 0xFF;
}

} // namespace

wxString pnColourToHexString(const wxColour& colour)
{
    wxString out;
    // An invalid colour is stored as black and cannot be told from real black when it is read
    // back.
    if (!colour.IsOk())
        return wxT("000000");
    AppendHexByte(out, colour.Red());
    AppendHexByte(out, colour.Green());
    AppendHexByte(out, colour.Blue());
    return out;
}

// The pairs start at fixed offsets 0, 2 and 4, so the text must come without a leading "#":
// "#FF0000" would be read as 0F, F0, 00, which is (15, 240, 0).
wxColour pnHexStringToColour(const wxString& text)
{
    return wxColour(static_cast<unsigned char>(HexPair(text, 0)), static_cast<unsigned char>(HexPair(text, 2)),
                    static_cast<unsigned char>(HexPair(text, 4)), wxALPHA_OPAQUE);
}

// The face goes last and unquoted, so it must not contain a comma: pnParseFontString takes it only
// up to the next one. An empty face leaves a trailing comma, as in "10,74,90,90,0,".
wxString pnFormatFontString(int size, int family, int style, int weight, bool underline, const wxString& face)
{
    return wxString::Format(wxT("%d,%d,%d,%d,%d,%s"), size, family, style, weight, underline ? 1 : 0, face);
}

wxString pnFontToString(const wxFont& font)
{
    if (!font.IsOk())
        return wxString();
    int family = 0, style = 0, weight = 0;
    pnFontToCodes(font, family, style, weight);
    // A font made without a face name gets the toolkit's generic name for its
    // family ("Sans", "Serif", "Monospace"); that is no face of its own, and
    // the family alone brings it back.
    wxString face = font.GetFaceName();
    if (face.IsSameAs(wxT("Sans"), false) || face.IsSameAs(wxT("Serif"), false) ||
        face.IsSameAs(wxT("Monospace"), false))
        face.clear();
    return pnFormatFontString(font.GetPointSize(), family, style, weight, font.GetUnderlined(), face);
}

void pnParseFontString(const wxString& text, int& size, int& family, int& style, int& weight, bool& underline,
                       wxString& face)
{
    // All outputs are set first because the loop may stop after any field: "10,70" replaces size
    // and family and leaves the other four at these values.
    size = 12;
    family = pnFONT_FAMILY_SWISS;
    style = pnFONT_STYLE_NORMAL;
    weight = pnFONT_WEIGHT_NORMAL;
    underline = false;
    face.clear();

    wxStringTokenizer tokens(text, wxT(","));
    // An empty field between two commas still comes back as a token, so the later fields keep
    // their places. Whatever follows the sixth field is ignored.
    for (int field = 0; field < 6 && tokens.HasMoreTokens(); ++field) {
        const wxString token = tokens.GetNextToken();
        switch (field) {
        case 0: size = pnAtoi(token); break;
        case 1: family = pnAtoi(token); break;
        case 2: style = pnAtoi(token); break;
        case 3: weight = pnAtoi(token); break;
        // Any number other than 0 means underlined.
        case 4: underline = pnAtoi(token) != 0; break;
        case 5: face = token; break;
        }
    }
    // The lower limit applies to every caller, also when the text held 0 or a negative size: 8
    // becomes 9, while 9 stays.
    if (size <= 8)
        size = 9;
}

wxFont pnStringToFont(const wxString& text)
{
    // Left without values because pnParseFontString assigns every one, even for an empty text.
    int size, family, style, weight;
    bool underline;
    wxString face;
    pnParseFontString(text, size, family, style, weight, underline, face);
    wxFont font;
    // The upper size limit is applied here and not in the parser, so whoever calls
    // pnParseFontString directly has to limit large sizes itself.
    font.Create(pnClampFontPointSize(size), pnCodeToFontFamily(family), pnCodeToFontStyle(style), pnCodeToFontWeight(weight), underline,
                face, wxFONTENCODING_DEFAULT);
    return font;
}

wxString pnGetHtmlSystemTextColour()
{
    // This notation includes the "#", unlike pnColourToHexString; the result can go straight into
    // an HTML attribute but not into pnHexStringToColour.
    return wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT).GetAsString(wxC2S_HTML_SYNTAX);
}

wxString pnGetHtmlSystemBackgroundColour()
{
    return wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW).GetAsString(wxC2S_HTML_SYNTAX);
}

wxString pnGetHtmlSystemBodyColours()
{
    // Background and text colour are set together, so a page does not mix one system colour with
    // the HTML viewer's default for the other.
    return wxT("bgcolor=\"") + pnGetHtmlSystemBackgroundColour() + wxT("\" text=\"") + pnGetHtmlSystemTextColour()
        + wxT("\"");
}

long pnGetSuitableThemedBorderStyle()
{
    // A fixed answer; pnColourSwatch adds it when its style names no border.
    return wxSUNKEN_BORDER;
}

wxColour pnGetSuitableThemedBorderColour()
{
    return wxColour(170, 156, 143);
}

bool wxWinXPThemesEnabled()
{
    return false;
}

// Each row is the name, then red, green and blue. The values differ from the web colours of the
// same names: "ORANGE" is (204, 50, 50) here, not (255, 165, 0). The table has no end marker, so
// loops must take their limit from pnGetColourTableSize.
const pnColourTableEntry pnColourTable[] = {
    {wxT("AQUAMARINE"), 112, 219, 147},
    {wxT("BLACK"), 0, 0, 0},
    {wxT("BLUE"), 0, 0, 255},
    {wxT("BLUE VIOLET"), 159, 95, 159},
    {wxT("BROWN"), 165, 42, 42},
    {wxT("CADET BLUE"), 95, 159, 159},
    {wxT("CORAL"), 255, 127, 0},
    {wxT("CORNFLOWER BLUE"), 66, 66, 111},
    {wxT("CYAN"), 0, 255, 255},
    {wxT("DARK GREY"), 47, 47, 47},
    {wxT("DARK GREEN"), 47, 79, 47},
    {wxT("DARK OLIVE GREEN"), 79, 79, 47},
    {wxT("DARK ORCHID"), 153, 50, 204},
    {wxT("DARK SLATE BLUE"), 107, 35, 142},
    {wxT("DARK SLATE GREY"), 47, 79, 79},
    {wxT("DARK TURQUOISE"), 112, 147, 219},
    {wxT("DIM GREY"), 84, 84, 84},
    {wxT("FIREBRICK"), 142, 35, 35},
    {wxT("FOREST GREEN"), 35, 142, 35},
    {wxT("GOLD"), 204, 127, 50},
    {wxT("GOLDENROD"), 219, 219, 112},
    {wxT("GREY"), 128, 128, 128},
    {wxT("GREEN"), 0, 255, 0},
    {wxT("GREEN YELLOW"), 147, 219, 112},
    {wxT("INDIAN RED"), 79, 47, 47},
    {wxT("KHAKI"), 159, 159, 95},
    {wxT("LIGHT BLUE"), 191, 216, 216},
    {wxT("LIGHT GREY"), 192, 192, 192},
    {wxT("LIGHT STEEL BLUE"), 143, 143, 188},
    {wxT("LIME GREEN"), 50, 204, 50},
    {wxT("LIGHT MAGENTA"), 255, 119, 255},
    {wxT("MAGENTA"), 255, 0, 255},
    {wxT("MAROON"), 142, 35, 107},
    {wxT("MEDIUM AQUAMARINE"), 50, 204, 153},
    {wxT("MEDIUM GREY"), 100, 100, 100},
    {wxT("MEDIUM BLUE"), 50, 50, 204},
    {wxT("MEDIUM FOREST GREEN"), 107, 142, 35},
    {wxT("MEDIUM GOLDENROD"), 234, 234, 173},
    {wxT("MEDIUM ORCHID"), 147, 112, 219},
    {wxT("MEDIUM SEA GREEN"), 66, 111, 66},
    {wxT("MEDIUM SLATE BLUE"), 127, 0, 255},
    {wxT("MEDIUM SPRING GREEN"), 127, 255, 0},
    {wxT("MEDIUM TURQUOISE"), 112, 219, 219},
    {wxT("MEDIUM VIOLET RED"), 219, 112, 147},
    {wxT("MIDNIGHT BLUE"), 47, 47, 79},
    {wxT("NAVY"), 35, 35, 142},
    {wxT("ORANGE"), 204, 50, 50},
    {wxT("ORANGE RED"), 255, 0, 127},
    {wxT("ORCHID"), 219, 112, 219},
    {wxT("PALE GREEN"), 143, 188, 143},
    {wxT("PINK"), 188, 143, 234},
    {wxT("PLUM"), 234, 173, 234},
    {wxT("PURPLE"), 176, 0, 255},
    {wxT("RED"), 255, 0, 0},
    {wxT("SALMON"), 111, 66, 66},
    {wxT("SEA GREEN"), 35, 142, 107},
    {wxT("SIENNA"), 142, 107, 35},
    {wxT("SKY BLUE"), 50, 153, 204},
    {wxT("SLATE BLUE"), 0, 127, 255},
    {wxT("SPRING GREEN"), 0, 255, 127},
    {wxT("STEEL BLUE"), 35, 107, 142},
    {wxT("TAN"), 219, 147, 112},
    {wxT("THISTLE"), 216, 191, 216},
    {wxT("TURQUOISE"), 173, 234, 234},
    {wxT("VIOLET"), 79, 47, 79},
    {wxT("VIOLET RED"), 204, 50, 153},
    {wxT("WHEAT"), 216, 216, 191},
    {wxT("WHITE"), 255, 255, 255},
    {wxT("YELLOW"), 255, 255, 0},
    {wxT("YELLOW GREEN"), 153, 204, 50},
};

int pnGetColourTableSize()
{
    // The header declares the array without a length, so sizeof works only here, where the rows
    // are visible.
    return static_cast<int>(sizeof(pnColourTable) / sizeof(pnColourTable[0]));
}

// Returning true keeps the enumeration going; false would stop it after this face. Names are added
// to what m_facenames already holds, so a second run on the same object appends to the first.
bool pnFontEnumerator::OnFacename(const wxString& facename)
{
    m_facenames.Add(facename);
    return true;
}
