// The Files page of the Project Properties dialog: the five locations of the
// dialog's working copy, with choosers, Show, Launch and Edit buttons, and the
// cover designer.
#pragma once

#include <wx/panel.h>

class cdCoverDesign;
class cdDesignerServices;
class cdKeywordProvider;
class ebDocument;
class wxTextCtrl;

enum {
    ID_FILES_PROJECT_FOLDER = 10020,
    ID_FILES_PROJECT_FOLDER_SHOW = 10022,
    ID_FILES_WORKING_FOLDER = 10023,
    ID_FILES_WORKING_FOLDER_CHOOSE = 10026,
    ID_FILES_WORKING_FOLDER_SHOW = 10027,
    ID_FILES_EPUB_LOCATION = 10028,
    ID_FILES_EPUB_LOCATION_CHOOSE = 10029,
    ID_FILES_EPUB_LOCATION_LAUNCH = 10030,
    ID_FILES_CSS_LOCATION = 10031,
    ID_FILES_CSS_LOCATION_CHOOSE = 10032,
    ID_FILES_CSS_LOCATION_EDIT = 10033,
    ID_FILES_COVER_IMAGE_LOCATION = 10034,
    ID_FILES_COVER_IMAGE_LOCATION_CHOOSE = 10035,
    ID_FILES_COVER_IMAGE_LOCATION_EDIT = 10036,
    ID_FILES_COVER_IMAGE_DESIGN = 10057,
    // The pop-up menu of viewer and editor commands.
    ID_FILES_COMMAND_MENU_FIRST = 2100,
    ID_FILES_COMMAND_MENU_LAST = 2150
};

class ebFilesPage : public wxPanel {
    wxDECLARE_DYNAMIC_CLASS(ebFilesPage);
    wxDECLARE_EVENT_TABLE();

public:
    ebFilesPage() { Init(); }
    ebFilesPage(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL | wxNO_BORDER);

    bool Create(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL | wxNO_BORDER);
    void Init();
    void CreateControls();

    // The working copy of the enclosing Project Properties dialog, or null.
    ebDocument* GetDocument() const;

    // The system's folder (file) chooser, started at the box's path; the
    // chosen path goes into the box, relative to the project folder when it
    // lies inside it.  Cancel leaves the box unchanged.  A non-empty
    // extension is given to the chosen file when it has another one.
    void ChooseFolder(wxTextCtrl* box);
    void ChooseFile(wxTextCtrl* box, const wxString& wildcard, const wxString& extension);
    // Opens the file with the viewer (edit false) or editor commands of the
    // named file type.
    void LaunchFile(const wxString& file, const wxString& typeName, bool edit);

    // The chooser's wildcard for one kind of file: the given extensions in
    // both cases, then all files ("*", which also shows names without a dot).
    static wxString MakeWildcard(const wxString& description, const wxArrayString& extensions);

    // Opens the cover designer on the design over the parent, working with
    // the services and starting its template browser in templateFolder.
    // True when it was closed with OK: design then holds the edited design
    // and templateFolder the folder the designer ended in.
    static bool RunCoverDesigner(cdDesignerServices& services, wxWindow* parent, cdCoverDesign& design,
                                 wxString& templateFolder, cdKeywordProvider* keywords);

    void OnFilesPageProjectFolderShowClick(wxCommandEvent& event);
    void OnFilesPageWorkingFolderChooseClick(wxCommandEvent& event);
    void OnFilesPageWorkingFolderShowClick(wxCommandEvent& event);
    void OnFilesPageEpubLocationChooseClick(wxCommandEvent& event);
    void OnFilesPageEpubLocationLaunchClick(wxCommandEvent& event);
    void OnFilesPageCssLocationChooseClick(wxCommandEvent& event);
    void OnFilesPageCssLocationEditClick(wxCommandEvent& event);
    void OnFilesPageCoverImageLocationChooseClick(wxCommandEvent& event);
    void OnFilesPageCoverImageDesignClick(wxCommandEvent& event);
    void OnFilesPageCoverImageLocationEditClick(wxCommandEvent& event);
    void OnCommandMenu(wxCommandEvent& event);

    static bool ShowToolTips();

    wxTextCtrl* m_projectFolderCtrl;
    wxTextCtrl* m_workingFolderCtrl;
    wxTextCtrl* m_epubLocationCtrl;
    wxTextCtrl* m_cssLocationCtrl;
    wxTextCtrl* m_coverImageLocationCtrl;
    // Set when the cover designer was closed with OK and its design went
    // into the working copy; never cleared.
    bool m_coverDesignChanged;

private:
    // The working copy's location made absolute, when that file exists, to
    // the viewer or editor commands of the type.
    void LaunchStoredFile(const wxString& location, const wxString& typeName, bool edit);
    // An existing folder to the file manager; the project's dialogue says so
    // when it could not be opened.
    void ShowFolder(const wxString& folder);
};
