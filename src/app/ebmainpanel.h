// The main window's only client window: the book summary (title, author,
// publisher and a cover thumbnail from which the compiled book can be dragged
// out) above a notebook with the "Log" page and the "Files" page (the content
// files with their contents fields, the built-in text editor and read-aloud).
// The panel keeps no pointer to the project: it asks the main window for the
// current document every time.
#pragma once

#include <wx/panel.h>
#include <wx/statbmp.h>

class ebDocument;
class wxCheckBox;
class wxComboBox;
class wxListBox;
class wxNotebook;
class wxScrolledWindow;
class wxSpinCtrl;
class wxSpinEvent;
class wxStaticText;
class wxTextCtrl;

enum {
    ID_MAINPANEL_LOG_TEXT = 12001,
    ID_MAINPANEL_NOTEBOOK = 12002,
    ID_MAINPANEL_LOG_PAGE = 12003,
    ID_MAINPANEL_FILES_PAGE = 12004,
    ID_MAINPANEL_EDITOR = 12005,
    ID_MAINPANEL_SUMMARY = 12006,
    ID_FILES_RELOAD_FROM_LIST = 12007,
    ID_FILES_SAVE_FILE = 12008,
    ID_FILES_RELOAD_FILE = 12009,
    ID_FILES_READ = 12010,
    ID_FILES_LIST = 10037,
    ID_FILES_MOVE_UP = 10038,
    ID_FILES_MOVE_DOWN = 10039,
    ID_FILES_ADD = 10040,
    ID_FILES_VIEW = 10041,
    ID_FILES_EDIT = 10042,
    ID_FILES_DELETE = 10043,
    ID_FILES_IMPORT = 10044,
    ID_FILES_TOC_TITLE = 10045,
    ID_FILES_GUIDE_TYPE = 10046,
    ID_FILES_SHOW_IN_CONTENTS = 10047,
    ID_FILES_LEVEL = 10053,
    ID_FILES_FILE_NAME = 10054
};

// The notebook's pages.
enum { ebLOG_PAGE = 0, ebFILES_PAGE = 1 };
// The side of the box the cover thumbnail is fitted into.
const int ebTHUMBNAIL_BOX = 100;

// The file a drag out of the summary hands over: the project's compiled EPUB
// (made absolute against the project folder), or the Mobipocket file beside
// it when the project makes only Mobipocket output and that file exists;
// empty when the file is not on disk.
wxString ebGetBookToDrag(const ebDocument& doc);

// The cover thumbnail: a press on it drags the compiled book out of the window.
class ebStaticBitmap : public wxStaticBitmap {
public:
    ebStaticBitmap(wxWindow* parent, wxWindowID id, const wxBitmap& bitmap,
                   const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize, long style = 0);

    void OnLeftDown(wxMouseEvent& event);

    wxDECLARE_CLASS(ebStaticBitmap);
    wxDECLARE_EVENT_TABLE();
};

class ebMainPanel : public wxPanel {
public:
    ebMainPanel();
    ebMainPanel(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);
    ~ebMainPanel() override;

    bool Create(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);
    void Init();
    void CreateControls();

    // "Misc/ShowToolTips", asked once per control while the controls are made.
    static bool ShowToolTips();
    // The 16 x 16 button pictures "up16x16.png", "down16x16.png",
    // "addnote.png", "deletenote.png" and "reload16x16.png"; empty otherwise.
    wxBitmap GetBitmapResource(const wxString& name);
    wxIcon GetIconResource(const wxString& name);

    // The main window's current project, or null.
    ebDocument* GetDocument() const;
    // Brings the notebook page to the front (ebLOG_PAGE, ebFILES_PAGE).
    void ShowPage(int page);
    // Appends the text and a line end at the end of the Log page, whatever
    // is selected in it, and scrolls to the end.
    void AppendToLog(const wxString& text);
    // Opens the file in the viewer or editor of its type (several commands:
    // the pop-up menu over this panel).
    bool LaunchFile(const wxString& file, const wxString& typeName, bool edit, int mode);

    // The book summary's texts and thumbnail (null bitmap: none); the summary
    // area is laid out again.
    void SetSummary(const wxString& title, const wxString& author, const wxString& publisher,
                    const wxBitmap& thumbnail);

    // ---- the Files page: content-file list (ebmainpanelfiles.cpp)
    // Refills the list from the project's content files, selecting nothing.
    void PopulateHtmlFiles();
    // Moves the page's fields and editor to the entry (-1: none).
    void ShowHtmlFile(int index, bool select);
    // ---- the built-in editor
    // Saves the editor's text to its file when it was changed; true when
    // there was nothing to save or it was saved.
    bool SaveCurrentTextFile();

    // The drag of the compiled book (EPUB, or the Mobipocket file of a
    // Mobipocket-only project) out of the window; nothing without a book.
    void DragBook(wxWindow* source);
    void OnLeftDown(wxMouseEvent& event);
    void OnCommandMenu(wxCommandEvent& event);

    // Files page handlers.
    void OnFilesPageHtmlFilesSelected(wxCommandEvent& event);
    void OnFilesPageHtmlFilesMoveUpClick(wxCommandEvent& event);
    void OnFilesPageHtmlFilesMoveUpUpdate(wxUpdateUIEvent& event);
    void OnFilesPageHtmlFilesMoveDownClick(wxCommandEvent& event);
    void OnFilesPageHtmlFilesMoveDownUpdate(wxUpdateUIEvent& event);
    void OnFilesPageHtmlFilesAddClick(wxCommandEvent& event);
    void OnFilesPageHtmlFilesAddUpdate(wxUpdateUIEvent& event);
    void OnFilesPageHtmlFilesDeleteClick(wxCommandEvent& event);
    void OnFilesPageHtmlFilesDeleteUpdate(wxUpdateUIEvent& event);
    void OnFilesPageHtmlFilesReloadClick(wxCommandEvent& event);
    void OnFilesPageHtmlFilesReloadUpdate(wxUpdateUIEvent& event);
    void OnFilesPageHtmlFilesViewClick(wxCommandEvent& event);
    void OnFilesPageHtmlFilesViewUpdate(wxUpdateUIEvent& event);
    void OnFilesPageHtmlFilesEditClick(wxCommandEvent& event);
    void OnFilesPageHtmlFilesEditUpdate(wxUpdateUIEvent& event);
    void OnFilesPageHtmlFilesImportClick(wxCommandEvent& event);
    void OnFilesPageHtmlFilesImportUpdate(wxUpdateUIEvent& event);
    void OnFilesPageTocTitleTextUpdated(wxCommandEvent& event);
    void OnFilesPageTocTitleUpdate(wxUpdateUIEvent& event);
    void OnFilesPageTocFilenameUpdate(wxUpdateUIEvent& event);
    void OnFilesPageGuideTypeSelected(wxCommandEvent& event);
    void OnFilesPageGuideTypeUpdate(wxUpdateUIEvent& event);
    void OnFilesPageLevelUpdated(wxSpinEvent& event);
    void OnFilesPageLevelTextUpdated(wxCommandEvent& event);
    void OnFilesPageLevelUpdate(wxUpdateUIEvent& event);
    void OnFilesPageShowInTitlePageClick(wxCommandEvent& event);
    void OnFilesPageShowInTitlePageUpdate(wxUpdateUIEvent& event);
    // Built-in editor handlers.
    void OnFilesTextctrlUpdate(wxUpdateUIEvent& event);
    void OnFilesSaveFileClick(wxCommandEvent& event);
    void OnFilesSaveFileUpdate(wxUpdateUIEvent& event);
    void OnFilesReloadClick(wxCommandEvent& event);
    void OnFilesReloadUpdate(wxUpdateUIEvent& event);
    void OnFilesReadClick(wxCommandEvent& event);
    void OnFilesReadUpdate(wxUpdateUIEvent& event);

    wxPanel* m_summaryPanel;
    wxStaticText* m_titleLabel;
    wxStaticText* m_authorLabel;
    wxStaticText* m_publisherLabel;
    ebStaticBitmap* m_coverBitmap;
    wxNotebook* m_notebook;
    wxTextCtrl* m_logCtrl;
    wxScrolledWindow* m_filesPage;
    wxListBox* m_fileList;
    wxTextCtrl* m_tocTitleCtrl;
    wxTextCtrl* m_fileNameCtrl;
    wxComboBox* m_guideTypeCtrl;
    wxSpinCtrl* m_levelCtrl;
    wxCheckBox* m_showInContentsCtrl;
    wxTextCtrl* m_editorCtrl;
    // The content entry the fields and the editor show; -1 for none.
    int m_currentFile;
    // On while the panel itself refills the list or rebinds the fields.
    bool m_updating;

private:
    // A project is open and a line of the content list is selected.
    bool HasSelectedEntry() const;

    wxDECLARE_DYNAMIC_CLASS(ebMainPanel);
    wxDECLARE_EVENT_TABLE();
};
