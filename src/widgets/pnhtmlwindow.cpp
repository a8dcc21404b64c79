// The library's HTML window.
#include "widgets/pnhtmlwindow.h"

#include "foundation/pnlaunchfiles.h"

#include <wx/log.h>
#include <wx/settings.h>

const int pnHtmlWindow::f_sizes[5][7] = {
    {6, 7, 9, 12, 14, 16, 19},
    {8, 9, 12, 14, 16, 19, 22},
    {9, 12, 14, 18, 24, 30, 36},
    {14, 16, 18, 24, 32, 38, 45},
    {16, 20, 24, 32, 38, 45, 50},
};

pnHtmlWindow::pnHtmlWindow(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                           long style)
    : wxHtmlWindow(parent, id, pos, size, style, wxT("htmlWindow"))
{
    SetBorders(10);
}

wxString pnHtmlWindow::WebAddress(const wxString& href)
{
    // The first colon ends the scheme; a target without one, such as a page name or a bare anchor,
    // is not a web link.
    const int colon = href.Find(wxT(':'));
    if (colon == wxNOT_FOUND)
        return wxString();
    const wxString scheme = href.Left(colon);
    if (scheme == wxT("http") || scheme == wxT("https"))
        return href;
    // Mid keeps the colon, so only the scheme word is exchanged and the rest of the target follows
    // unchanged.
    if (scheme == wxT("externalhttp"))
        return wxT("http") + href.Mid(colon);
    return wxString();
}

void pnHtmlWindow::OnLinkClicked(const wxHtmlLinkInfo& link)
{
    const wxString href = link.GetHref();
    if (href.empty())
        return;
    const wxString address = WebAddress(href);
    if (!address.empty())
        pnViewHTMLFile(address);
    else
        wxHtmlWindow::OnLinkClicked(link);
}

bool pnHtmlWindow::ScrollToAnchor(const wxString& anchor)
{
    bool found;
    {
        // The inner block limits the silence to the base class's search, which logs a missing
        // anchor; later messages appear as usual.
        wxLogNull quiet;
        found = wxHtmlWindow::ScrollToAnchor(anchor);
    }
    if (found) {
        int x, y;
        // The view start is counted in scroll units, not pixels, so y - 1 is one unit higher; at 0
        // there is nothing above to show.
        GetViewStart(&x, &y);
        if (y > 0)
            Scroll(x, y - 1);
    }
    return found;
}

wxString pnHtmlWindow::DisabledPage(const wxColour& background)
{
    // Two hexadecimal digits per channel: 240, 240, 240 becomes F0F0F0.
    return wxString::Format(wxT("<HTML><HEAD></HEAD><BODY BGCOLOR=\"#%02X%02X%02X\"></BODY></HTML>"),
                            background.Red(), background.Green(), background.Blue());
}

void pnHtmlWindow::ShowDisabled()
{
    SetPage(DisabledPage(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE)));
}

void pnHtmlWindow::SetFontSize(int preset)
{
    // The bound must match the number of rows in f_sizes, which the preset indexes directly below.
    if (preset < 0 || preset >= 5)
        return;
    SetFonts(wxEmptyString, wxEmptyString, f_sizes[preset]);
}
