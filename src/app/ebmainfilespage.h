// The main panel's "Files" page: the project's content files in reading
// order with the selected entry's contents fields, and the built-in text
// editor for the entry's file with read-aloud.  Like the panel, the page
// keeps no pointer to the project: it asks the main window for the current
// document every time.
#pragma once

#include <wx/scrolwin.h>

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
    ID_MAINPANEL_EDITOR = 12005,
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

class ebMainFilesPage : public wxScrolledWindow {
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

    // ---- the built-in editor
    // Loads the entry's file into the editor (a byte-order mark decides
    // UTF-8, UTF-16 or UTF-32, else UTF-8) and clears its modified state.
    // False without a project or an entry, and when the file is missing or
    // unreadable.  An unreadable file leaves the editor empty; a missing one
    // shows, read-only, the notice "<file> could not be found." until the
    // user goes into the editor to write the file anew.  Either way another
    // entry's text is never left where a save would write it to this file.
    bool LoadTextFile(int index);
    bool LoadCurrentTextFile();
    // Saves the editor's text to the entry's file when it was changed,
    // offering the file-saving problem dialog while that fails.  A file that
    // does not exist is created only when the user says so.  True when
    // saved, when there was nothing to save, or when the user continued
    // without saving; false without a project or an entry, and when the
    // user cancelled (the text stays in the editor, still modified).
    bool SaveTextFile(int index);
    bool SaveCurrentTextFile();
    // The editor holds changes to the file of an entry of the open project.
    bool HasUnsavedText() const;
    // One safe save of the editor's text as UTF-8: a temporary file of its
    // own beside the file written and checked, then put in the file's place
    // (the old file kept as path + ".bak" with keepBackup).  False, with the
    // file untouched, on failure.
    bool DoSaveTextFile(const wxString& path, bool keepBackup);
    // The file to read aloud: the editor's selection, else its text from the
    // caret on (caret after the first character), written to a new
    // temporary "speech" file (deleted at exit); else the file itself.
    wxString GetFilenameForFileOrFragment(const wxString& file, wxTextCtrl* editor);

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
    void OnFilesPageGuideTypeUpdate(wxUpdateUIEvent& event);
    void OnFilesPageLevelUpdated(wxSpinEvent& event);
    void OnFilesPageLevelTextUpdated(wxCommandEvent& event);
    void OnFilesPageLevelUpdate(wxUpdateUIEvent& event);
    void OnFilesPageShowInTitlePageClick(wxCommandEvent& event);
    void OnFilesPageShowInTitlePageUpdate(wxUpdateUIEvent& event);
    // Built-in editor handlers.  Going into the editor while it shows the
    // notice of a missing file gives an empty page to write the file anew;
    // leaving it with nothing written shows the notice again.
    void OnEditorSetFocus(wxFocusEvent& event);
    void OnEditorKillFocus(wxFocusEvent& event);
    void OnFilesTextctrlUpdate(wxUpdateUIEvent& event);
    void OnFilesSaveFileClick(wxCommandEvent& event);
    void OnFilesSaveFileUpdate(wxUpdateUIEvent& event);
    void OnFilesReloadClick(wxCommandEvent& event);
    void OnFilesReloadUpdate(wxUpdateUIEvent& event);
    void OnFilesReadClick(wxCommandEvent& event);
    void OnFilesReadUpdate(wxUpdateUIEvent& event);

    wxListBox* m_fileList;
    wxTextCtrl* m_tocTitleCtrl;
    wxTextCtrl* m_fileNameCtrl;
    wxComboBox* m_guideTypeCtrl;
    wxSpinCtrl* m_levelCtrl;
    wxCheckBox* m_showInContentsCtrl;
    wxTextCtrl* m_editorCtrl;
    // The content entry the fields and the editor show; -1 for none.
    int m_currentFile;
    // On while the page itself refills the list or rebinds the fields.
    bool m_updating;

private:
    // Shows, read-only and unmodified, the notice that the file could not
    // be found in place of its text.
    void ShowMissingFileNotice(const wxString& path);
    // Makes the editor an ordinary, editable one again.
    void ClearMissingFileNotice();
    // The absolute path of the current entry's file; empty without one.
    wxString CurrentFilePath() const;

    // The editor shows the notice of a missing file, not a file's text.
    bool m_missingFileNotice;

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
    // Swaps the selected entry with the one step places away and selects it
    // there; nothing when either is missing or the editor's text is kept.
    void MoveSelectedEntry(int step);
    // Opens the selected entry's file, when it exists, in the configured
    // viewer or editor of its type.
    void LaunchSelectedEntry(bool edit);

    wxDECLARE_DYNAMIC_CLASS(ebMainFilesPage);
    wxDECLARE_EVENT_TABLE();
};
