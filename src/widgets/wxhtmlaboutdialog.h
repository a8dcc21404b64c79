// The application's about box: a piece of HTML (the caller has filled in the version
// and the like) in an HTML window sized to the page, with a Close button below.
// Links clicked in the page open in the user's web browser.
#pragma once

#include <wx/dialog.h>
#include <wx/html/htmlwin.h>

class wxHtmlAboutDialog : public wxDialog {
public:
    // The HTML window is created htmlWindowSize large, then fitted to the laid-out
    // page: the width is the one the text is laid out at, the height follows the
    // page. A side that is not positive takes the standard 420 x 340 instead.
    wxHtmlAboutDialog(const wxString& htmlText, const wxString& caption, wxWindow* parent,
                      const wxSize& htmlWindowSize = wxSize(420, 340), int id = wxID_ANY,
                      const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                      long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX);

    // Builds the HTML window and the Close button (wxID_CANCEL, so ShowModal ends
    // with wxID_CANCEL) into parent; always true.
    bool AddControls(wxWindow* parent);

    // Opens url in the web browser through the desktop's opener. True when it was
    // started. An empty location starts nothing and gives false; when the opener
    // cannot be started the user is told so.
    virtual bool ViewHTMLFile(const wxString& url);

    wxHtmlWindow* GetHtmlWindow() const { return m_htmlWindow; }

    // The part of a link target that leaves the program: the text before the first
    // "#" (the whole target when it has none).
    static wxString LinkLocation(const wxString& href);

private:
    wxString m_htmlText;
    wxSize m_htmlWindowSize;
    wxHtmlWindow* m_htmlWindow = nullptr;
};

// The HTML window of the about box: hands every clicked link to the box and never
// follows it itself.
class wxAboutDialogHtmlWindow : public wxHtmlWindow {
public:
    wxAboutDialogHtmlWindow(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size,
                            long style);

    void OnLinkClicked(const wxHtmlLinkInfo& link) override;
};
