// The Project Properties dialog: three pages (metadata, files, options) bound
// to a working copy of the project, copied back on OK.
#pragma once

#include "widgets/wxscrollingpropertysheetdialog.h"


#include <memory>

class ebDocument;
class ebFilesPage;

enum {
    ID_PROJECTPREFERENCES = 10000,
    ID_BASICINFOPAGE = 10001,
    ID_FILESPAGE = 10019,
    ID_OPTIONSPAGE = 10048
};

// Help topic of the dialog.
const int ebHELP_PROJECT_PROPERTIES = 1001;

class ProjectPreferences : public wxScrollingPropertySheetDialog {
    wxDECLARE_DYNAMIC_CLASS(ProjectPreferences);
    wxDECLARE_EVENT_TABLE();

public:
    ProjectPreferences() { Init(); }
    ProjectPreferences(ebDocument* document, wxWindow* parent, wxWindowID id = ID_PROJECTPREFERENCES,
                       const wxString& caption = wxEmptyString, const wxPoint& pos = wxDefaultPosition,
                       const wxSize& size = wxSize(400, 300),
                       long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    // The pages go first: their validators point into the working copy.
    ~ProjectPreferences() override;

    // Makes the working copy of the document (content files included), the
    // window, its buttons and pages.  An empty caption gives "Project Properties".
    bool Create(ebDocument* document, wxWindow* parent, wxWindowID id = ID_PROJECTPREFERENCES,
                const wxString& caption = wxEmptyString, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxSize(400, 300), long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    void Init();
    void CreateControls();

    // Transfers every page into the working copy; with at least one output
    // format chosen the copy (but its content-file list) replaces the
    // project's data and the dialog ends with OK, otherwise the user is told
    // and the dialog stays open.  m_projectChanged tells whether the project
    // file would now differ from what it was.
    void OnOK(wxCommandEvent& event);
    void OnHelp(wxCommandEvent& event);

    static bool ShowToolTips();

    // The working copy of the dialog at or above the window; null when the
    // window is not inside a Project Properties dialog.
    static ebDocument* FindWorkingDocument(const wxWindow* window);

    ebFilesPage* m_filesPage;
    std::unique_ptr<ebDocument> m_workingDocument;
    ebDocument* m_document;
    // Set by OK: false when the copy brought back nothing new, so that the
    // project is not marked modified by a look at its properties.
    bool m_projectChanged;
};
