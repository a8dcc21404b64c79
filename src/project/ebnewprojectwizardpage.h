// What every page of the new-project wizard shares: its creation, the column
// that opens with the page's bold heading and introduction, help texts with
// optional tool tips, the message boxes of the page checks, and the wizard
// and document the page works on.
#pragma once

#include <wx/string.h>
#include <wx/wizard.h>

class ebDocument;
class ebNewProjectWizard;
class wxBoxSizer;
class wxSizer;
class wxWindow;

class ebNewProjectWizardPage : public wxWizardPageSimple {
    wxDECLARE_ABSTRACT_CLASS(ebNewProjectWizardPage);

public:
    // Creates the page window on the wizard with no page bitmap, its controls
    // (CreateControls) and fits the page to its sizer.  Always true.
    bool Create(wxWizard* parent);
    virtual void CreateControls() = 0;

    // The wizard the page belongs to, found among its parent windows, and
    // that wizard's document; null when there is none.
    ebNewProjectWizard* GetWizard() const;
    ebDocument* GetDocument() const;

protected:
    // Gives the control its context help text (unless helpText is false) and,
    // while tool tips are switched on, the same text as its tool tip.
    static void SetHelp(wxWindow* control, const wxString& text, bool helpText = true);
    // Makes a vertical box sizer the page's sizer and opens it with the
    // heading and the introduction below it (AddHeading).
    wxBoxSizer* CreatePageColumn(const wxString& heading, const wxString& introduction);
    // A heading in the bold form of the system's default GUI font and a text
    // wrapped to the page's width below it.
    void AddHeading(wxSizer* column, const wxString& heading, const wxString& text);
    // The small gap the pages leave between groups of controls.
    static void AddGap(wxSizer* column);
    // A message box with an OK button over the wizard.
    void ShowMessage(const wxString& message, const wxString& caption, long icon);
};
