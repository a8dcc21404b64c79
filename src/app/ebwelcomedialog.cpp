// The welcome dialog and its page window.
#include "app/ebwelcomedialog.h"

#include "app/ebapp.h"
#include "foundation/pimbrelversion.h"
#include "foundation/pnlaunchfiles.h"
#include "widgets/gvhelpers.h"
#include "widgets/pnwindowhelpers.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/filesys.h>
#include <wx/html/htmlcell.h>
#include <wx/sizer.h>
#include <wx/valgen.h>

namespace {

const wxChar kWelcomePage[] = wxT("Resources/welcome.htm");

} // namespace

// ---------------------------------------------------------------------------
// The page window

ebWelcomeHtmlWindow::ebWelcomeHtmlWindow(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                         long style)
    : wxHtmlWindow(parent, id, pos, size, style, wxT("htmlWindow"))
{
    SetBorders(5);
}

void ebWelcomeHtmlWindow::OnLinkClicked(const wxHtmlLinkInfo& link)
{
    // The anchor is cut off, so "guide.htm#start" opens "guide.htm". The base class handler is not
    // called, so the window does not load the link in place of the welcome page.
    pnViewHTMLFile(link.GetHref().BeforeFirst(wxT('#')));
}

// ---------------------------------------------------------------------------
// The dialog

wxIMPLEMENT_DYNAMIC_CLASS(ebWelcomeDialog, wxDialog);

// wxDialog turns Escape and the title bar's close box into a click on the wxID_CANCEL button, so
// those ways out run OnCancelClick too.
wxBEGIN_EVENT_TABLE(ebWelcomeDialog, wxDialog)
    EVT_BUTTON(ID_WELCOMEDIALOG_NEW_PROJECT, ebWelcomeDialog::OnWelcomedialogNewprojectClick)
    EVT_BUTTON(wxID_CANCEL, ebWelcomeDialog::OnCancelClick)
wxEND_EVENT_TABLE()

ebWelcomeDialog::ebWelcomeDialog()
{
    Init();
}

ebWelcomeDialog::ebWelcomeDialog(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                                 const wxSize& size, long style)
{
    Init();
    Create(parent, id, caption, pos, size, style);
}

// Both constructors call this first, so the pointers are null until CreateControls fills them in.
void ebWelcomeDialog::Init()
{
    m_itemSizer = nullptr;
    m_pageWindow = nullptr;
    m_closeButton = nullptr;
}

bool ebWelcomeDialog::Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                             const wxSize& size, long style)
{
    // Keeps command events from the controls from travelling on to the parent window.
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    wxDialog::Create(parent, id, caption, pos, size, style, wxT("dialog"));
    // The order matters from here on: the controls need an existing dialog as their parent, Fit
    // needs the finished controls with the page window's final size, and Centre needs the dialog's
    // final size.
    CreateControls();
    if (GetSizer()) {
        GetSizer()->Fit(this);
        // Makes the fitted size the smallest the user can give the dialog.
        GetSizer()->SetSizeHints(this);
    }
    Centre();
    return true;
}

void ebWelcomeDialog::CreateControls()
{
    wxBoxSizer* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    m_itemSizer = new wxBoxSizer(wxVERTICAL);
    top->Add(m_itemSizer, 1, wxGROW | wxALL, 5);

    m_pageWindow = new ebWelcomeHtmlWindow(this, ID_WELCOMEDIALOG_PAGE, wxDefaultPosition, wxSize(550, 250),
                                           wxSUNKEN_BORDER | wxHW_SCROLLBAR_AUTO);
    // On a small screen the page scrolls, and the instructions at its end
    // must not look as if there were none.
    pnKeepScrollbarsVisible(m_pageWindow);
    m_itemSizer->Add(m_pageWindow, 1, wxGROW | wxALL, 5);

    wxBoxSizer* row = new wxBoxSizer(wxHORIZONTAL);
    m_itemSizer->Add(row, 0, wxGROW, 0);
    wxCheckBox* showOnStartup = new wxCheckBox(this, ID_WELCOMEDIALOG_SHOW_ON_STARTUP, _("&Show on startup"));
    showOnStartup->SetValue(false);
    row->Add(showOnStartup, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    // This spacer is the only stretching item in the row: it keeps the check box at the left and
    // pushes both buttons to the right.
    row->Add(5, 5, 1, wxALIGN_CENTER_VERTICAL, 0);
    row->Add(new wxButton(this, ID_WELCOMEDIALOG_NEW_PROJECT, _("&New Project")), 0,
             wxALIGN_CENTER_VERTICAL | wxLEFT | wxTOP | wxBOTTOM, 5);
    m_closeButton = new wxButton(this, wxID_CANCEL, _("Close"));
    row->Add(m_closeButton, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_closeButton->SetDefault();

    // The validator holds a pointer to the setting itself. wxDialog copies the setting into the
    // check box when the dialog is initialised for showing, replacing the false set above; the way
    // back is the TransferDataFromWindow call in OnCancelClick.
    showOnStartup->SetValidator(wxGenericValidator(&wxGetApp().m_settings.m_showWelcomeDialog));
    m_closeButton->SetFocus();

    ebApp& app = wxGetApp();
    wxString page;
    app.m_appResources.LoadTextResource(page, kWelcomePage, false);
    // A page that could not be loaded leaves the string empty, and the built-in warning takes its
    // place so that the window is never blank.
    if (page.empty())
        page = WarningPage();
    page = PreparePage(page, pnGetBuildDate(), pnGetProgramVersion(),
                       wxFileSystem::FileNameToURL(app.m_appResources.GetAppResourcesFilename()));
    m_pageWindow->SetBorders(5);
    m_pageWindow->SetPage(page);

    // On a display large enough the whole page shows without scrolling.
    if (!gvHasSmallScreen(600)) {
        const wxHtmlContainerCell* laidOut = m_pageWindow->GetInternalRepresentation();
        // The cells exist only once SetPage has parsed and laid out the page, so this has to come
        // after it.
        if (laidOut) {
            // The extra 10 and 20 pixels leave room around the text: a page laid out at 530 x 400
            // gives a window of 540 x 420.
            const wxSize fitted(laidOut->GetWidth() + 10, laidOut->GetHeight() + 20);
            m_pageWindow->SetSize(fitted);
            // SetSize alone would be undone by the next sizer layout. SetInitialSize also makes
            // this the window's minimum size, which the Fit in Create then builds the dialog
            // around.
            m_pageWindow->SetInitialSize(fitted);
        }
    }
}

// Works on a copy and replaces every occurrence of each placeholder; a page without placeholders,
// such as the warning page, comes back unchanged.
wxString ebWelcomeDialog::PreparePage(const wxString& page, const wxString& buildDate, const wxString& version,
                                      const wxString& archiveUrl)
{
    wxString text = page;
    text.Replace(wxT("$DATE$"), buildDate);
    text.Replace(wxT("$VERSION$"), version);
    // The year is whatever follows the last space, so the build date has to end with it. A date
    // without spaces would be inserted whole.
    text.Replace(wxT("$COPYRIGHTYEAR$"), buildDate.AfterLast(wxT(' ')));
    // The match stops inside the attribute, so the rest of the reference survives: with the
    // archive URL "U", src="pimbrel.bin#zip:a.png" becomes src="U#zip:a.png". Only img tags
    // written exactly this way are changed.
    text.Replace(wxT("<img src=\"pimbrel.bin"), wxT("<img src=\"") + archiveUrl);
    return text;
}

const wxChar* ebWelcomeDialog::WarningPage()
{
    return wxT("<html><head><title>Warning</title></head><body><P>Sorry, could not find resource for Welcome "
               "dialog<P></body></html>");
}

void ebWelcomeDialog::OnWelcomedialogNewprojectClick(wxCommandEvent&)
{
    // The button's id becomes the result of ShowModal, which lets the caller tell this choice from
    // a plain close.
    EndModal(ID_WELCOMEDIALOG_NEW_PROJECT);
}

void ebWelcomeDialog::OnCancelClick(wxCommandEvent& event)
{
    // wxDialog's own cancel handling does not transfer data, so the check box is written to the
    // setting here.
    TransferDataFromWindow();
    // Lets wxDialog's default handler run and end the dialog; without it the button would not
    // close the window.
    event.Skip();
}
