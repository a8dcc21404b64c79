// The first page of the new-project wizard: the book's title, identifier,
// author, date, publisher, contributors, subject, publisher's site and
// description, written straight into the new document's metadata.
#pragma once

#include "project/ebnewprojectwizardpage.h"

class wxTextCtrl;

enum {
    ID_INITIALPAGE_TITLE = 11002,
    ID_INITIALPAGE_IDENTIFIER = 11003,
    ID_INITIALPAGE_AUTHOR = 11004,
    ID_INITIALPAGE_DATE = 11005,
    ID_INITIALPAGE_PUBLISHER = 11006,
    ID_INITIALPAGE_CONTRIBUTORS = 11007,
    ID_INITIALPAGE_SUBJECT = 11008,
    ID_INITIALPAGE_SITE = 11009,
    ID_INITIALPAGE_DESCRIPTION = 11010
};

class ebInitialWizardPage : public ebNewProjectWizardPage {
    wxDECLARE_DYNAMIC_CLASS(ebInitialWizardPage);
    wxDECLARE_EVENT_TABLE();

public:
    ebInitialWizardPage() { Init(); }
    explicit ebInitialWizardPage(wxWizard* parent)
    {
        Init();
        Create(parent);
    }

    void Init();
    void CreateControls() override;

    // Binds every field to the first instance's text of its element anew,
    // then shows the values: the metadata may have been replaced (by an
    // e-book import) since the page was last shown.
    bool TransferDataToWindow() override;

    static bool ShowToolTips();

    // Title, identifier and author must not be empty.
    void OnNewprojectwizardInitialpagePageChanging(wxWizardEvent& event);

    wxTextCtrl* m_titleCtrl;
    wxTextCtrl* m_identifierCtrl;
    wxTextCtrl* m_authorCtrl;
    wxTextCtrl* m_publisherCtrl;

private:
    void BindValidators();
};
