// The second page of the new-project wizard: the e-book's file name, the
// project folder and the output formats.
#pragma once

#include "project/ebnewprojectwizardpage.h"

class wxTextCtrl;

enum {
    ID_LOCATIONSPAGE_FILENAME = 11012,
    ID_LOCATIONSPAGE_PROJECTFOLDER = 11013,
    ID_LOCATIONSPAGE_PROJECTFOLDER_CHOOSE = 11014,
    ID_LOCATIONSPAGE_EPUB = 11034,
    ID_LOCATIONSPAGE_MOBIPOCKET = 11035
};

class ebLocationsWizardPage : public ebNewProjectWizardPage {
    wxDECLARE_DYNAMIC_CLASS(ebLocationsWizardPage);
    wxDECLARE_EVENT_TABLE();

public:
    ebLocationsWizardPage() { Init(); }
    explicit ebLocationsWizardPage(wxWizard* parent)
    {
        Init();
        Create(parent);
    }

    void Init();
    void CreateControls() override;

    // Lets the user pick a folder for the field, starting at its text; a
    // cancelled choice leaves the field as it was.
    void ChooseFolder(wxTextCtrl* field);

    static bool ShowToolTips();

    void OnFilesPageProjectFolderChooseClick(wxCommandEvent& event);
    // Forward: a file name, a folder and at least one format are needed.
    void OnNewprojectwizardLocationpagePageChanging(wxWizardEvent& event);

    wxTextCtrl* m_fileNameCtrl;
    wxTextCtrl* m_projectFolderCtrl;
};
