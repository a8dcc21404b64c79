// The welcome dialog shown at start-up: a page from the resource archive, a
// New Project button and the check box that switches the dialog off for
// later starts.
#pragma once

#include <wx/dialog.h>
#include <wx/html/htmlwin.h>

class wxBoxSizer;
class wxButton;

enum {
    ID_WELCOMEDIALOG = 22500,
    ID_WELCOMEDIALOG_PAGE = 22501,
    ID_WELCOMEDIALOG_SHOW_ON_STARTUP = 22502,
    // The button, and the code the dialog ends with for a new project.
    ID_WELCOMEDIALOG_NEW_PROJECT = 22503
};

#define SYMBOL_EBWELCOMEDIALOG_STYLE (wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxTAB_TRAVERSAL)
#define SYMBOL_EBWELCOMEDIALOG_SIZE wxSize(400, 300)

// The page of the welcome dialog: a clicked link opens in the web browser
// (without its anchor); the window itself never follows a link.
class ebWelcomeHtmlWindow : public wxHtmlWindow {
public:
    ebWelcomeHtmlWindow(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style);

    void OnLinkClicked(const wxHtmlLinkInfo& link) override;
};

class ebWelcomeDialog : public wxDialog {
public:
    ebWelcomeDialog();
    ebWelcomeDialog(wxWindow* parent, wxWindowID id = ID_WELCOMEDIALOG,
                    const wxString& caption = _("Welcome to Pimbrel"), const wxPoint& pos = wxDefaultPosition,
                    const wxSize& size = SYMBOL_EBWELCOMEDIALOG_SIZE, long style = SYMBOL_EBWELCOMEDIALOG_STYLE);

    // Always true.
    bool Create(wxWindow* parent, wxWindowID id = ID_WELCOMEDIALOG, const wxString& caption = _("Welcome to Pimbrel"),
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = SYMBOL_EBWELCOMEDIALOG_SIZE,
                long style = SYMBOL_EBWELCOMEDIALOG_STYLE);
    void Init();
    void CreateControls();

    // Ends the dialog with ID_WELCOMEDIALOG_NEW_PROJECT; the check box's state
    // is not stored.
    void OnWelcomedialogNewprojectClick(wxCommandEvent& event);
    // Stores the check box into "Misc/ShowWelcomeDialog", then ends the
    // dialog with the cancel code (also for Escape and the close box).
    void OnCancelClick(wxCommandEvent& event);

    static bool ShowToolTips() { return true; }

    // The page text with the placeholders "$DATE$", "$VERSION$" and
    // "$COPYRIGHTYEAR$" filled in and the pictures that name the resource
    // archive by its bare name pointed at the archive's file URL.
    static wxString PreparePage(const wxString& page, const wxString& buildDate, const wxString& version,
                                const wxString& archiveUrl);
    // The page shown when the resource archive has no welcome page.
    static const wxChar* WarningPage();

    wxBoxSizer* m_itemSizer;
    ebWelcomeHtmlWindow* m_pageWindow;
    wxButton* m_closeButton;

private:
    wxDECLARE_DYNAMIC_CLASS(ebWelcomeDialog);
    wxDECLARE_EVENT_TABLE();
};
