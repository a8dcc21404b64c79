// The short text forms in which colours ("RRGGBB") and fonts
// ("size,family,style,weight,underline,face") are stored, and a few answers
// about the platform's look.
#pragma once

#include <wx/arrstr.h>
#include <wx/colour.h>
#include <wx/font.h>
#include <wx/fontenum.h>
#include <wx/string.h>

// Six upper-case hexadecimal digits, red first; alpha is not written.
wxString pnColourToHexString(const wxColour& colour);
// Reads the form above (letters in either case); alpha becomes 255.  Missing
// digits of a short text count as 0; anything after the sixth is ignored.
wxColour pnHexStringToColour(const wxString& text);

// "%d,%d,%d,%d,%d,%s" with the stored family, style and weight codes (70-76,
// 90/93/94, 90/91/92).  An invalid font gives the empty text.
wxString pnFontToString(const wxFont& font);
// Builds a font from a font text; missing trailing fields keep the defaults of
// a 12-point Swiss normal font, a size of 8 or less becomes 9 and one above
// pnFONT_MAX_POINT_SIZE (widgets/pnfontcodes.h) becomes that size.
wxFont pnStringToFont(const wxString& text);

// The two halves of the font text alone, without a font.
wxString pnFormatFontString(int size, int family, int style, int weight, bool underline, const wxString& face);
void pnParseFontString(const wxString& text, int& size, int& family, int& style, int& weight, bool& underline,
                       wxString& face);

// System colours in HTML notation ("#RRGGBB").
wxString pnGetHtmlSystemTextColour();
wxString pnGetHtmlSystemBackgroundColour();
// bgcolor="..." text="..." for a body tag.
wxString pnGetHtmlSystemBodyColours();

long pnGetSuitableThemedBorderStyle();
wxColour pnGetSuitableThemedBorderColour();
bool wxWinXPThemesEnabled();

struct pnColourTableEntry {
    const wxChar* name;
    int red, green, blue;
};
// The toolkit's named colours in its own order, except that PINK is (188, 143, 234).
extern const pnColourTableEntry pnColourTable[];
int pnGetColourTableSize();

// Collects the face names the system reports.
class pnFontEnumerator : public wxFontEnumerator {
public:
    bool OnFacename(const wxString& facename) override;

    wxArrayString m_facenames;
};
