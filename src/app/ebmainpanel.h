// The main window's only client window: the book summary (title, author,
// publisher and a cover thumbnail from which the compiled book can be dragged
// out) above a notebook with the "Log" page and the "Files" page
// (ebMainFilesPage: the content files with their contents fields, the
// built-in text editor and read-aloud).  The panel keeps no pointer to the
// project: it asks the main window for the current document every time.
#pragma once

#include "app/ebmainfilespage.h"

#include <wx/panel.h>
#include <wx/statbmp.h>

class ebDocument;
class wxNotebook;
class wxStaticText;
class wxTextCtrl;

enum {
    ID_MAINPANEL_LOG_TEXT = 12001,
    ID_MAINPANEL_NOTEBOOK = 12002,
    ID_MAINPANEL_LOG_PAGE = 12003,
    ID_MAINPANEL_FILES_PAGE = 12004,
    ID_MAINPANEL_SUMMARY = 12006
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

    // The least size at which the Files page shows whole, without scrolling.
    wxSize GetUnscrolledSize();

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

    // ---- the Files page, for the main window
    // The selected entry takes the fields' values and the editor's changes
    // are saved.  False when the user chose to keep the changes unsaved.
    bool SaveEdits();
    // The project is going: the editor's changes are saved (whatever that
    // gives), then the page lets go of the entries and empties its list.
    void ClearFiles();
    // The project may have replaced its content entries: the page's fields
    // follow them and its list is filled again.
    void RefreshFiles();
    // The built-in editor's font; its text stays unchanged where it was.
    void SetEditorFont(const wxFont& font);

    // The drag of the compiled book (EPUB, or the Mobipocket file of a
    // Mobipocket-only project) out of the window; nothing without a book.
    void DragBook(wxWindow* source);
    void OnLeftDown(wxMouseEvent& event);
    void OnCommandMenu(wxCommandEvent& event);

    wxPanel* m_summaryPanel;
    wxStaticText* m_titleLabel;
    wxStaticText* m_authorLabel;
    wxStaticText* m_publisherLabel;
    ebStaticBitmap* m_coverBitmap;
    wxNotebook* m_notebook;
    wxTextCtrl* m_logCtrl;
    ebMainFilesPage* m_filesPage;

    wxDECLARE_DYNAMIC_CLASS(ebMainPanel);
    wxDECLARE_EVENT_TABLE();
};
