// The new-project wizard: its pages write the metadata, project folder,
// destination, import method, content files and cover straight into the
// document it was made for.
#pragma once

#include <wx/wizard.h>

class ebDocument;
class wxRadioButton;

// Window id the document gives the wizard.
enum { ID_NEWPROJECTWIZARD = 11000 };

class ebNewProjectWizard : public wxWizard {
public:
    ebNewProjectWizard(ebDocument* document, wxWindow* parent, int id = ID_NEWPROJECTWIZARD,
                       const wxPoint& pos = wxDefaultPosition);
    ~ebNewProjectWizard() override;

    // Runs the wizard from its first page: true when the user finishes, false
    // on cancel or when there is no page.
    bool Run();

    // Whether the Cover page's new-design choice is on (off while that page
    // does not exist).
    bool IsNewCoverDesignChosen() const;

    ebDocument* m_document;
    // The first page; null while the wizard has no pages.
    wxWizardPage* m_firstPage;
    // The Cover page's new-design radio button: on = the project gets a new
    // cover design rendered to the default cover image.
    wxRadioButton* m_newCoverDesignCtrl;
    // On when the content was imported from an existing e-book.
    bool m_importFromEbook;
};
