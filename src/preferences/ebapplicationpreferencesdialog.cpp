// The Preferences dialog: its pages, OK, Help and the page selection by label.
#include "preferences/ebapplicationpreferencesdialog.h"

#include "preferences/ebapplicationsettingsgeneralpage.h"
#include "preferences/ebapplicationsettingshelperspage.h"
#include "preferences/ebapplicationsettingsstringpage.h"
#include "preferences/ebapplicationsettingsviewerspage.h"
#include "preferences/ebpreferenceshost.h"
#include "widgets/gvhelpers.h"
#include "widgets/pnwindowvariant.h"
#include "widgets/wxuicustomization.h"

#include <wx/bookctrl.h>

// Builds a tabbed settings dialog, has the pages' values stored on OK and selects a tab by its
// label. The constructor does the whole set-up: it creates the window, then the buttons, then the
// pages, and lays the result out last. The pages work on the host passed in, so the dialog holds
// no settings of its own. OK transfers the pages first and has the host apply the editor
// properties only when that succeeded.
wxIMPLEMENT_CLASS(ebApplicationPreferencesDialog, wxScrollingPropertySheetDialog);

// Neither handler skips its event, so OnOK replaces the toolkit's own handling of OK. Cancel has
// no entry and is left to the base dialog.
wxBEGIN_EVENT_TABLE(ebApplicationPreferencesDialog, wxScrollingPropertySheetDialog)
    EVT_BUTTON(wxID_OK, ebApplicationPreferencesDialog::OnOK)
    EVT_BUTTON(wxID_HELP, ebApplicationPreferencesDialog::OnHelp)
wxEND_EVENT_TABLE()

ebApplicationPreferencesDialog::ebApplicationPreferencesDialog(ebPreferencesHost& host,
                                                               ebPreferencesPageProvider* pages, wxWindow* parent,
                                                               wxWindowID id, const wxString& caption,
                                                               const wxPoint& pos, const wxSize& size, long style)
    : m_host(host), m_pages(pages)
{
    // Must come before Create, which fills the page pointers through CreateControls; run
    // afterwards it would reset them to null.
    Init();
    Create(parent, id, caption, pos, size, style);
}

void ebApplicationPreferencesDialog::Init()
{
    m_generalPage = nullptr;
    m_helpersPage = nullptr;
}

bool ebApplicationPreferencesDialog::Create(wxWindow* parent, wxWindowID id, const wxString& caption,
                                            const wxPoint& pos, const wxSize& size, long style)
{
    pnApplyWindowVariant(this);
    // Set before the window exists, so that every window created under the
    // dialog inherits the recursive validation and one transfer reaches every
    // control of every page.
    SetExtraStyle(wxWS_EX_VALIDATE_RECURSIVELY | wxWS_EX_BLOCK_EVENTS);
    // The sheet style has to be known before the next call, which makes the book control from it;
    // CreateControls then needs that book as the pages' parent.
    SetSheetStyle(wxPROPSHEET_NOTEBOOK);
    wxScrollingPropertySheetDialog::Create(parent, id, caption, pos, size, style, wxT("dialog"));
    CreateButtons(wxOK | wxCANCEL | wxHELP);
    CreateControls();
    MeasureControlsAgain();
    LayoutDialog(wxBOTH);
    return true;
}

void ebApplicationPreferencesDialog::CreateControls()
{
    wxBookCtrlBase* book = GetBookCtrl();
    book->SetExtraStyle(book->GetExtraStyle() | wxWS_EX_VALIDATE_RECURSIVELY);
    const long pageStyle = wxNO_BORDER | wxTAB_TRAVERSAL;

    // The book, as parent, destroys its pages; the pointers kept in the dialog do not own them.
    m_generalPage = new ebApplicationSettingsGeneralPage(m_host, book, ID_APPLICATIONSETTINGSGENERALPAGE,
                                                         wxDefaultPosition, wxDefaultSize, pageStyle);
    m_generalPage->SetExtraStyle(m_generalPage->GetExtraStyle() | wxWS_EX_VALIDATE_RECURSIVELY);
    book->AddPage(m_generalPage, _("General"), false);

    auto* viewers = new ebApplicationSettingsViewersPage(m_host, book, ID_APPLICATIONSETTINGSVIEWERSPAGE,
                                                         wxDefaultPosition, wxDefaultSize, pageStyle);
    viewers->SetExtraStyle(viewers->GetExtraStyle() | wxWS_EX_VALIDATE_RECURSIVELY);
    book->AddPage(viewers, _("Viewers"), false);

    m_helpersPage = new ebApplicationSettingsHelpersPage(m_host, book, ID_APPLICATIONSETTINGSHELPERSPAGE,
                                                         wxDefaultPosition, wxDefaultSize, pageStyle);
    book->AddPage(m_helpersPage, _("Helpers"), false);

    auto* strings = new ebApplicationSettingsStringPage(m_host, book, ID_APPLICATIONSETTINGSSTRINGPAGE,
                                                        wxDefaultPosition, wxDefaultSize, pageStyle);
    book->AddPage(strings, _("Strings"), false);

    if (m_pages)
        m_pages->AddPages(book, m_host);
    // Opens on General, whatever the provider did to the selection while adding its pages.
    book->SetSelection(0);
}

void ebApplicationPreferencesDialog::SetSelection(const wxString& label)
{
    wxBookCtrlBase* book = GetBookCtrl();
    // Stops at the first match: with untranslated labels "Helpers" is found at index 2. The
    // comparison is case-sensitive, so "helpers" does not match that tab.
    for (size_t i = 0; i < book->GetPageCount(); ++i) {
        if (book->GetPageText(i) == label) {
            book->SetSelection(i);
            return;
        }
    }
}

void ebApplicationPreferencesDialog::OnOK(wxCommandEvent&)
{
    // The pages in tab order; the first failure keeps the dialog open.
    if (!TransferDataFromWindow())
        return;
    // Has to follow the transfer, which writes the chosen font into the settings.
    m_host.ApplyEditorProperties();
    // EndModal requires that the dialog was opened with ShowModal.
    EndModal(wxID_OK);
}

void ebApplicationPreferencesDialog::OnHelp(wxCommandEvent&)
{
    wxUICustomization::ShowHelpTopic(ebHELP_PREFERENCES, nullptr);
}

bool ebApplicationPreferencesDialog::ShowToolTips()
{
    return gvToolTipsShown();
}
