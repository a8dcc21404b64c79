// The main panel's "Files" page: the project's content files in reading
// order with the selected entry's contents fields, and beneath them the
// built-in chapter editor (ebChapterEditor) for the entry's file.  Like the
// panel, the page keeps no pointer to the project: it asks the main window
// for the current document every time.
#pragma once

#include "app/ebchaptereditor.h"

#include <wx/scrolwin.h>

#include <memory>
#include <vector>

class ebDocument;
class ebHtmlFile;
class wxCheckBox;
class wxComboBox;
class wxListBox;
class wxSpinCtrl;
class wxSpinEvent;
class wxTextCtrl;

enum {
    ID_FILES_RELOAD_FROM_LIST = 12007,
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

// The page hands its chapter editor the file of the entry it shows.
class ebMainFilesPage : public wxScrolledWindow, public ebChapterSource {
public:
    ebMainFilesPage();
    ebMainFilesPage(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                    const wxSize& size = wxDefaultSize, long style = wxNO_BORDER | wxTAB_TRAVERSAL);

    bool Create(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxNO_BORDER | wxTAB_TRAVERSAL);
    void Init();
    void CreateControls();

    // "Misc/ShowToolTips", asked once per control while the controls are made.
    static bool ShowToolTips();
    // The 16 x 16 button pictures "up16x16.png", "down16x16.png",
    // "addnote.png", "deletenote.png" and "reload16x16.png"; empty otherwise.
    static wxBitmap GetBitmapResource(const wxString& name);

    // The main window's current project, or null.
    ebDocument* GetDocument() const;

    // ---- what the main window asks through the main panel
    // The bound entry takes the fields' values and the editor's changes are
    // saved.  False when the user chose to keep the changes unsaved.
    bool CommitEdits();
    // The project is going: the editor's changes are saved (whatever that
    // gives), then the entries are let go and the list emptied.
    void ClearProject();
    // The project may have replaced its content entries: the fields follow
    // them and the list is filled again.
    void RefreshProject();
    // Gives the editor the font without marking its text changed or moving
    // the caret.
    void SetEditorFont(const wxFont& font);

    // ---- what the chapter editor asks (ebChapterSource)
    // The file of the entry the fields are bound to.
    bool GetEditedChapter(wxString& file) const override;
    // The file of the entry of the list's selected line.
    bool GetChosenChapter(wxString& file) const override;

    // ---- the content-file list
    // Refills the list from the project's content files, selecting the line
    // of the entry the fields stay bound to (none when they show none).
    void PopulateHtmlFiles();
    // Moves the page's fields and editor to the entry (-1: none, which
    // empties them): the bound entry takes the fields' values, the editor's
    // changes are saved, then the entry's fields and file are shown (a file
    // that cannot be loaded leaves the editor empty).  False, with nothing
    // moved and the list's selection put back, when the editor's changes
    // could not be saved and the user chose to keep them.
    bool ShowHtmlFile(int index, bool select);
    // Lets go of the bound entry without saving anything: no validator, the
    // fields at their defaults, the editor empty and unmodified.
    void UnbindHtmlFile();
    // Binds the fields again to the entry at their place, whose object the
    // project may have replaced, and shows its values and file (an entry that
    // no longer exists unbinds).  Changes not yet committed are dropped: the
    // project's entries are the ones to show.  Unsaved editor text stays when
    // the entry still names the same file.
    void RebindHtmlFile();
    // What Add does with the files chosen in its dialog: new entries at the
    // end (a missing file created on Yes), titled from the file, the last
    // one shown.  A file already listed is listed again only when the user
    // says so.  When every file is skipped, nothing changes: the project
    // stays unmodified and the page shows the entry it showed.  False when
    // nothing could be done (no project, or the editor's changes kept
    // unsaved).
    bool AddFiles(const wxArrayString& paths);
    // What Import does with the chosen text files: each written as an HTML
    // page beside it, and the pages appended.  A text file whose page is
    // already listed is imported again only when the user says so; with
    // every file skipped nothing changes, as for Add.  False when the
    // conversion failed (the list is unchanged).
    bool ImportFiles(const wxArrayString& paths);
    // Asks whether a file already in the content list is listed again; No,
    // the default, skips it.
    bool AskToListAgain(const wxString& location, const wxString& caption);
    // The title of a new entry for a file: an HTML page's title element or
    // first heading, a text file's first line when the project takes titles
    // from it, any other file's name; empty when none is found.
    static wxString FindEntryTitle(const wxString& path, const ebDocument& doc, bool& showInContents);

    // ---- the entries' files in the chapter editor
    // Loads the entry's file into the editor (ebChapterEditor::LoadFile).
    // False without a project or an entry, and when the file is missing or
    // unreadable.
    bool LoadTextFile(int index);
    bool LoadCurrentTextFile();
    // Saves the editor's text to the entry's file when it was changed
    // (ebChapterEditor::SaveFile).  False without a project or an entry, and
    // when the user cancelled (the text stays in the editor, still modified).
    bool SaveTextFile(int index);
    bool SaveCurrentTextFile();
    // The editor holds changes to the file of an entry of the open project.
    bool HasUnsavedText() const;

    // The list's and the fields' handlers.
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
    void OnFilesPageGuideTypeTextUpdated(wxCommandEvent& event);
    void OnFilesPageGuideTypeUpdate(wxUpdateUIEvent& event);
    void OnFilesPageLevelUpdated(wxSpinEvent& event);
    void OnFilesPageLevelTextUpdated(wxCommandEvent& event);
    void OnFilesPageLevelUpdate(wxUpdateUIEvent& event);
    void OnFilesPageShowInTitlePageClick(wxCommandEvent& event);
    void OnFilesPageShowInTitlePageUpdate(wxUpdateUIEvent& event);

    wxListBox* m_fileList;
    wxTextCtrl* m_tocTitleCtrl;
    wxTextCtrl* m_fileNameCtrl;
    wxComboBox* m_guideTypeCtrl;
    wxSpinCtrl* m_levelCtrl;
    wxCheckBox* m_showInContentsCtrl;
    // The chapter editor beneath the fields, whose controls are this page's.
    std::unique_ptr<ebChapterEditor> m_chapterEditor;
    // The content entry the fields and the editor show; -1 for none.
    int m_currentFile;
    // On while the page itself refills the list or rebinds the fields.
    bool m_updating;

private:
    // A project is open and a line of the content list is selected.
    bool HasSelectedEntry() const;
    // The content entry at the index of the open project, or null.
    ebHtmlFile* GetEntry(int index) const;
    // The fields' controls, in the order their values are committed.
    std::vector<wxWindow*> FieldControls() const;
    // The bound entry takes the fields' values.
    void CommitFields();
    // Points the fields' validators at the entry and shows its values.
    void BindFields(ebHtmlFile* entry);
    // The list line of an entry: its title indented for its level.
    static wxString MakeLine(const wxString& title, int level);
    // The line a refilled list shows for the entry: the part of its title
    // after the last "/", without a final dot, indented for its level.
    static wxString MakeEntryLine(const ebHtmlFile& entry);
    // Swaps the selected entry with the one step places away and selects it
    // there; nothing when either is missing or the editor's text is kept.
    void MoveSelectedEntry(int step);
    // Opens the selected entry's file, when it exists, in the configured
    // viewer or editor of its type.
    void LaunchSelectedEntry(bool edit);

    wxDECLARE_DYNAMIC_CLASS(ebMainFilesPage);
    wxDECLARE_EVENT_TABLE();
};
