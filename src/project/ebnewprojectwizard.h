// The new-project wizard: six pages that write the book details, the project
// folder and output formats, the import method, the content files and the
// cover straight into the document it was made for.  The wizard holds the
// page objects and the choices that several pages share.
#pragma once

#include "widgets/wxscrollingwizard.h"

#include <wx/arrstr.h>
#include <wx/bitmap.h>

class ebDocument;
class ebLocationsWizardPage;
class ebImportChoiceWizardPage;
class ebImportWizardPage;
class ebContentWizardPage;
class ebCoverWizardPage;

// Window id the document gives the wizard; its help handler is bound to it.
enum { ID_NEWPROJECTWIZARD = 11000 };
// Help topic of the wizard.
enum { ebHELP_NEW_PROJECT_WIZARD = 1003 };

class ebNewProjectWizard : public wxScrollingWizard {
    wxDECLARE_DYNAMIC_CLASS(ebNewProjectWizard);
    wxDECLARE_EVENT_TABLE();

public:
    // Leaves the window uncreated.
    ebNewProjectWizard();
    // Creates the whole wizard with its six pages (sm_wizard points to it
    // from here on).
    ebNewProjectWizard(ebDocument* document, wxWindow* parent, int id = ID_NEWPROJECTWIZARD,
                       const wxPoint& pos = wxDefaultPosition);
    ~ebNewProjectWizard() override;

    bool Create(ebDocument* document, wxWindow* parent, int id = ID_NEWPROJECTWIZARD,
                const wxPoint& pos = wxDefaultPosition);
    void Init();
    // Creates the pages in order, adds them to the page area and chains them.
    void CreateControls();

    // Runs the wizard from its first page: true when the user finishes,
    // false on cancel or when there is no page.  The wizard and its pages
    // stay whole afterwards until it is destroyed.
    bool Run();
    // Empties the style sheets and images found.
    void ClearArrays();
    // Removes what the wizard's e-book import wrote into the project folder
    // (files and the folders it made, when empty), so that another pass or a
    // cancelled wizard leaves the folder as the wizard found it.
    void RemoveImportedFiles();

    // Whether the Cover page's new-design choice is on.
    bool IsNewCoverDesignChosen() const;

    static bool ShowToolTips();
    wxBitmap GetBitmapResource(const wxString& name);

    void OnNewprojectwizardHelp(wxWizardEvent& event);
    // Cancel (the button, the close box or Escape) discards the import, with
    // what it had to say.
    void OnNewprojectwizardCancel(wxWizardEvent& event);
    // Finish writes what the import had to say to the main window's Log page.
    void OnNewprojectwizardFinished(wxWizardEvent& event);

    // The wizard a window belongs to: the window itself or its first ancestor
    // of this class; null when there is none.
    static ebNewProjectWizard* FindWizardOf(const wxWindow* window);
    // The document of that wizard; null without a wizard.
    static ebDocument* FindDocumentOf(const wxWindow* window);

    ebLocationsWizardPage* m_locationsPage;
    ebImportChoiceWizardPage* m_importChoicePage;
    ebImportWizardPage* m_importPage;
    ebContentWizardPage* m_contentPage;
    ebCoverWizardPage* m_coverPage;
    // The new project, not owned.
    ebDocument* m_document;
    // Found by the folder scan or after an e-book import (full paths).
    wxArrayString m_cssFilesFound;
    wxArrayString m_imageFilesFound;
    // Import page options.
    bool m_addTextFiles;
    bool m_convertTextFiles;
    bool m_addHtmlFiles;
    bool m_useExistingCss;
    // The import method: exactly one is on once the import choice was left.
    bool m_fromScratch;
    bool m_importTextAndHtml;
    bool m_importExistingEbook;
    wxString m_existingEbookFile;
    // Full paths of the files and folders the e-book import made, in the
    // order made (ebEbookImporter::ConvertFromExistingEbook).
    wxArrayString m_importedFiles;
    // What the e-book import had to say about the book, headed by the book's
    // name: replaced by another pass and handed to the Log page at Finish
    // only (the wizard goes after one run), so that it reaches the page once
    // and only for the project made.
    wxString m_importMessages;

    // The live wizard (only one exists at a time); null when there is none.
    static ebNewProjectWizard* sm_wizard;
};
