// The about box and its HTML window.
#include "widgets/wxhtmlaboutdialog.h"

#include "foundation/pnlaunchfiles.h"
#include "widgets/pnwindowvariant.h"

#include <wx/button.h>
#include <wx/html/htmlcell.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>

wxHtmlAboutDialog::wxHtmlAboutDialog(const wxString& htmlText, const wxString& caption,
                                     wxWindow* parent, const wxSize& htmlWindowSize, int id,
                                     const wxPoint& pos, const wxSize& size, long style)
    : wxDialog(parent, id, caption, pos, size, style, wxASCII_STR(wxDialogNameStr)),
      m_htmlText(htmlText),
      m_htmlWindowSize(htmlWindowSize.GetWidth() > 0 ? htmlWindowSize.GetWidth() : 420,
                       htmlWindowSize.GetHeight() > 0 ? htmlWindowSize.GetHeight() : 340)
{
    // AddControls reads m_htmlText and m_htmlWindowSize, so it runs only after the initialisers;
    // centring follows because the box gets its final size in there.
    AddControls(this);
    Centre(wxBOTH);
}

bool wxHtmlAboutDialog::AddControls(wxWindow* parent)
{
    pnApplyWindowVariant(this);
    auto* sizer = new wxBoxSizer(wxVERTICAL);

    // The HTML window is a child of the box itself, not of the parent argument, because
    // OnLinkClicked finds the box through GetParent().
    m_htmlWindow = new wxAboutDialogHtmlWindow(this, wxID_ANY, wxDefaultPosition, m_htmlWindowSize,
                                               wxSUNKEN_BORDER | wxHW_SCROLLBAR_NEVER);
    // Replaces the border of 5 set by the window's own constructor, before SetPage lays out the
    // text.
    m_htmlWindow->SetBorders(0);
    m_htmlWindow->SetPage(m_htmlText);
    // The window takes the size of the laid-out page, so the box follows the length
    // of the text.
    if (wxHtmlContainerCell* root = m_htmlWindow->GetInternalRepresentation()) {
        // The window never shows scroll bars, so it is made 10 pixels larger than the page each
        // way: a page of 420 x 200 gives 430 x 210.
        const wxSize fitted(root->GetWidth() + 10, root->GetHeight() + 10);
        m_htmlWindow->SetSize(fitted);
        // Also records the size as the window's minimum, which the sizer uses when the box is
        // fitted below.
        m_htmlWindow->SetInitialSize(fitted);
    }
    sizer->Add(m_htmlWindow, 0, wxALL | wxALIGN_CENTRE, 5);

    auto* close = new wxButton(parent, wxID_CANCEL, _("&Close"), wxDefaultPosition, wxDefaultSize,
                               0, wxDefaultValidator, wxASCII_STR(wxButtonNameStr));
    close->SetDefault();
    close->SetFocus();
    sizer->Add(close, 0, wxALL | wxALIGN_RIGHT, 5);

    parent->SetAutoLayout(true);
    parent->SetSizer(sizer);
    parent->Layout();
    sizer->Fit(parent);
    sizer->SetSizeHints(parent);
    return true;
}

bool wxHtmlAboutDialog::ViewHTMLFile(const wxString& url)
{
    // A link within the page, such as "#credits", is cut to an empty string by LinkLocation and
    // ends here without a message.
    if (url.empty())
        return false;
    if (pnViewHTMLFile(url))
        return true;
    wxMessageBox(_("Could not determine the command for running the browser."),
                 _("Browsing problem"), wxOK | wxICON_EXCLAMATION, nullptr);
    return false;
}

wxString wxHtmlAboutDialog::LinkLocation(const wxString& href)
{
    // BeforeFirst returns the whole string when there is no "#"; "guide.html#top" gives
    // "guide.html".
    return href.BeforeFirst(wxT('#'));
}

wxAboutDialogHtmlWindow::wxAboutDialogHtmlWindow(wxWindow* parent, int id, const wxPoint& pos,
                                                 const wxSize& size, long style)
    : wxHtmlWindow(parent, id, pos, size, style, wxT("htmlWindow"))
{
    SetBorders(5);
}

void wxAboutDialogHtmlWindow::OnLinkClicked(const wxHtmlLinkInfo& link)
{
    // With a parent of another kind the cast gives null and the click does nothing.
    if (auto* box = dynamic_cast<wxHtmlAboutDialog*>(GetParent()))
        box->ViewHTMLFile(wxHtmlAboutDialog::LinkLocation(link.GetHref()));
}
