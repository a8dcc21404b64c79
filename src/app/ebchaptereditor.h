// The Files page's built-in chapter editor: the text of one chapter file
// (HTML source or plain text) with "Save", "Reload" and "Read", saved safely
// with a backup, standing in for a missing file with a notice, and read
// aloud through the program's speech engine.
#pragma once

#include <wx/event.h>

class wxFont;
class wxSizer;
class wxTextCtrl;
class wxWindow;

enum {
    ID_MAINPANEL_EDITOR = 12005,
    ID_FILES_SAVE_FILE = 12008,
    ID_FILES_RELOAD_FILE = 12009,
    ID_FILES_READ = 12010
};

// What the editor asks of the page that holds it, each time it needs it (a
// project saved elsewhere has moved its files meanwhile).
class ebChapterSource {
public:
    virtual ~ebChapterSource() = default;
    // The chapter whose file the editor holds: false without one, else its
    // file as an absolute path.
    virtual bool GetEditedChapter(wxString& file) const = 0;
    // The chapter chosen in the content list: false without one (the editor
    // and its buttons are then out of use), else its file as an absolute
    // path, the one read aloud.
    virtual bool GetChosenChapter(wxString& file) const = 0;
};

// The editor's controls are the page's own children, laid out in the page's
// sizer as the rest of the page is; the editor handles their events (and,
// as an event handler, is let go by them when it goes first).
class ebChapterEditor : public wxEvtHandler {
public:
    // Makes the text control and, beneath it, the row of buttons on the
    // parent and adds them to its sizer, the text growing with the page.
    // The source (not owned) outlives the editor.
    ebChapterEditor(wxWindow* parent, wxSizer* sizer, ebChapterSource& source);

    // Loads the file into the editor (a byte-order mark decides UTF-8,
    // UTF-16 or UTF-32, else UTF-8, and text that is not UTF-8 is read as
    // Latin-1) and clears its modified state.  False when the file is
    // missing or unreadable.  An unreadable file leaves the editor empty; a
    // missing one shows, read-only, the notice "<file> could not be found."
    // until the user goes into the editor to write the file anew.  Either
    // way another file's text is never left where a save would write it to
    // this file.
    bool LoadFile(const wxString& path);
    // Saves the editor's text to the file when it was changed, offering the
    // file-saving problem dialog while that fails.  A file that does not
    // exist is created only when the user says so.  True when saved, when
    // there was nothing to save, or when the user continued without saving
    // or dropped the changes; false when the user cancelled (the text stays
    // in the editor, still modified).
    bool SaveFile(const wxString& path);
    // One safe save of the editor's text as UTF-8: a temporary file of its
    // own beside the file written and checked, then put in the file's place
    // (the old file kept as path + ".bak" with keepBackup).  False, with the
    // file untouched, on failure.
    bool DoSaveTextFile(const wxString& path, bool keepBackup);
    // Holds no file: empty, editable and unmodified.
    void Clear();
    // The text was changed since it was loaded or saved.
    bool IsModified() const;
    // Forgets that the text was changed.
    void DiscardEdits();
    // Gives the text the font without marking it changed or moving the caret.
    void SetEditorFont(const wxFont& font);

    // The file to read aloud: the editor's selection, else its text from the
    // caret on (caret after the first character), written to a new
    // temporary "speech" file (deleted at exit); else the file itself.
    static wxString GetFilenameForFileOrFragment(const wxString& file, wxTextCtrl* editor);

    // Going into the editor while it shows the notice of a missing file
    // gives an empty page to write the file anew; leaving it with nothing
    // written shows the notice again.
    void OnEditorSetFocus(wxFocusEvent& event);
    void OnEditorKillFocus(wxFocusEvent& event);
    void OnFilesTextctrlUpdate(wxUpdateUIEvent& event);
    void OnFilesSaveFileClick(wxCommandEvent& event);
    void OnFilesSaveFileUpdate(wxUpdateUIEvent& event);
    // Asks before dropping changes, then loads the file again.
    void OnFilesReloadClick(wxCommandEvent& event);
    void OnFilesReloadUpdate(wxUpdateUIEvent& event);
    // Reads the chosen chapter aloud, or stops the speech that runs.
    void OnFilesReadClick(wxCommandEvent& event);
    void OnFilesReadUpdate(wxUpdateUIEvent& event);

    wxTextCtrl* m_editorCtrl = nullptr;

private:
    // The window of the question boxes.
    wxWindow* TopWindow() const;
    // A chapter is chosen in the content list: the editor is in use.
    bool HasChosenChapter() const;
    // Shows, read-only and unmodified, the notice that the file could not
    // be found in place of its text.
    void ShowMissingFileNotice(const wxString& path);
    // Makes the editor an ordinary, editable one again.
    void ClearMissingFileNotice();

    ebChapterSource& m_source;
    // The editor shows the notice of a missing file, not a file's text.
    bool m_missingFileNotice = false;
};
