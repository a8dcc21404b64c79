// The fourth page of the new-project wizard: the options for importing the
// project folder's text and HTML files, and the folder scan that builds the
// content list when the page is left forward.
#pragma once

#include "project/ebnewprojectwizardpage.h"

class wxChoice;

enum {
    ID_IMPORTPAGE_ADDTEXTFILES = 11016,
    ID_IMPORTPAGE_CONVERTTEXTFILES = 11017,
    ID_IMPORTPAGE_ALLOWHTML = 11018,
    ID_IMPORTPAGE_TITLEFROMFIRSTLINE = 11019,
    ID_IMPORTPAGE_ENCODING = 11020,
    ID_IMPORTPAGE_ADDHTMLFILES = 11021,
    ID_IMPORTPAGE_USEEXISTINGCSS = 11022
};

class ebImportWizardPage : public ebNewProjectWizardPage {
    wxDECLARE_DYNAMIC_CLASS(ebImportWizardPage);
    wxDECLARE_EVENT_TABLE();

public:
    ebImportWizardPage() { Init(); }
    explicit ebImportWizardPage(wxWizard* parent)
    {
        Init();
        Create(parent);
    }

    void Init();
    void CreateControls() override;

    // The check boxes and the choice, then the import encoding: the chosen
    // entry's name (an encoding the list cannot show stays while the choice
    // is untouched).  Always true.
    bool TransferDataFromWindow() override;

    static bool ShowToolTips();

    // Forward: scans the project folder (Scan).
    void OnNewprojectwizardImportpagePageChanging(wxWizardEvent& event);
    // Rebuilds the content list, working folder and style sheet of the
    // document and the wizard's found lists from the project folder; a
    // missing folder is created (with its parents) and gives an empty list.
    void Scan();

    wxChoice* m_encodingChoice;
    int m_encodingIndex;
};
