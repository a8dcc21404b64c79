// The third page of the new-project wizard: where the book's content comes
// from (the text and HTML files in the project folder, nothing, or an
// existing e-book, which is imported when the page is left).
#pragma once

#include "project/ebnewprojectwizardpage.h"

class wxRadioButton;
class wxTextCtrl;
class wxUpdateUIEvent;

enum {
    ID_IMPORTCHOICE_FROMSCRATCH = 11036,
    ID_IMPORTCHOICE_EXISTINGEBOOK = 11037,
    ID_IMPORTCHOICE_EXISTINGFILES = 11038,
    ID_IMPORTCHOICE_CALIBRELINK = 11039,
    ID_IMPORTCHOICE_EBOOKLOCATION = 11040,
    ID_IMPORTCHOICE_EBOOKLOCATION_BROWSE = 11041
};

// Address shown by the page's link to the Calibre download page.
extern const wxChar ebCALIBRE_DOWNLOAD_URL[];
// The program of the Calibre suite that the e-book converters run.
extern const wxChar ebCALIBRE_CONVERTER[];

class ebImportChoiceWizardPage : public ebNewProjectWizardPage {
    wxDECLARE_DYNAMIC_CLASS(ebImportChoiceWizardPage);
    wxDECLARE_EVENT_TABLE();

public:
    ebImportChoiceWizardPage() { Init(); }
    explicit ebImportChoiceWizardPage(wxWizard* parent)
    {
        Init();
        Create(parent);
    }

    void Init();
    void CreateControls() override;

    // Content for an e-book, else Cover from scratch, else Import; read from
    // the radio buttons themselves.
    wxWizardPage* GetNext() const override;

    static bool ShowToolTips();

    void OnImportChoiceEbookLocationUpdate(wxUpdateUIEvent& event);
    void OnImportChoiceEbookLocationBrowseUpdate(wxUpdateUIEvent& event);
    void OnImportChoiceEbookLocationBrowseClick(wxCommandEvent& event);
    // Forward: resets the document's content, and imports an e-book (vetoed
    // when the import cannot run or fails).
    void OnNewprojectwizardImportchoicepagePageChanging(wxWizardEvent& event);

    // Whether the Calibre converter can be run: the wrappers in the Calibre
    // folder hand the book to it.
    static bool IsCalibreInstalled();

    wxRadioButton* m_existingFilesRadio;
    wxRadioButton* m_fromScratchRadio;
    wxRadioButton* m_existingEbookRadio;
    wxTextCtrl* m_ebookFileCtrl;

private:
    // The import of step "existing e-book"; false (after its message) vetoes.
    bool ImportEbook();
};
