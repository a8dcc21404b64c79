// The library's HTML display window: web links open in the user's browser instead
// of inside the window; also scrolling to an anchor with a line of margin, an empty
// page that looks disabled, and five presets of font sizes.
#pragma once

#include <wx/html/htmlwin.h>

class pnHtmlWindow : public wxHtmlWindow {
public:
    pnHtmlWindow(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                 const wxSize& size = wxDefaultSize, long style = wxHW_DEFAULT_STYLE);
    ~pnHtmlWindow() override = default;

    // A link whose scheme is "http" or "https" goes to the browser whole (port, path
    // and query included); "externalhttp" goes there as "http". The scheme is
    // compared as written. Any other link loads inside the window; an empty one does
    // nothing.
    void OnLinkClicked(const wxHtmlLinkInfo& link) override;

    // Scrolls to a named anchor of the page, one scroll unit above it when the page
    // is scrolled at all. False, and nothing logged, when the page has no such anchor.
    bool ScrollToAnchor(const wxString& anchor);

    // Replaces the page by an empty one in the button-face colour.
    void ShowDisabled();

    // Point sizes of the HTML font sizes 1 to 7, by preset 0 to 4.
    static const int f_sizes[5][7];
    // Sets the default faces with the sizes of the preset; another preset number is
    // ignored.
    void SetFontSize(int preset);

    // The page text that ShowDisabled shows for a background colour.
    static wxString DisabledPage(const wxColour& background);
    // The address that a link target opens in the browser, or empty when it is not a
    // web link and loads inside the window.
    static wxString WebAddress(const wxString& href);
};
