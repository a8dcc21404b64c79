// The viewer and editor commands of every kind of file the program handles,
// stored in "commands.dat", and the launching of files with them.  Nothing
// here needs a display: the menu of several candidates and the message about
// internal commands are hooks that the application's manager fills in.
#pragma once

#include "foundation/wxeditorcommands.h"

#include <wx/event.h>

class wxWindow;

// Look-up modes of GetFileType.
enum {
    wxEDITOR_LOOKUP_BY_NAME = 1,
    wxEDITOR_LOOKUP_BY_EXTENSION = 2
};

// Name of the commands file in the user data folder.
extern const wxChar* const pnCOMMANDS_FILE_NAME;

class wxEditorCommandManager : public wxObject {
public:
    wxEditorCommandManager();
    ~wxEditorCommandManager() override;
    wxEditorCommandManager(const wxEditorCommandManager&) = delete;
    wxEditorCommandManager& operator=(const wxEditorCommandManager&) = delete;

    // Clears the edit flag and both menu ids (-1); the file types stay.
    void Init();
    // Replaces the file types by copies of the other manager's.
    void Copy(const wxEditorCommandManager& other);

    // The first file type whose name equals the key ignoring case, or with
    // mode 2 whose extensions text contains the lower-cased key.  Owned by
    // the manager; null when none.
    virtual wxEditorCommands* GetFileType(const wxString& key, int mode = wxEDITOR_LOOKUP_BY_NAME);
    virtual wxEditorCommand* GetDefaultViewer(const wxString& typeKey, int mode = wxEDITOR_LOOKUP_BY_NAME);
    virtual wxEditorCommand* GetDefaultEditor(const wxString& typeKey, int mode = wxEDITOR_LOOKUP_BY_NAME);

    // Runs one viewer (editor) command of the file type on the file; an empty
    // title means the type's default.  False when the type or the command is
    // not found, or the command did not start.
    virtual bool LaunchViewer(const wxString& file, const wxString& typeKey,
                              const wxString& commandTitle, int mode = wxEDITOR_LOOKUP_BY_NAME);
    virtual bool LaunchEditor(const wxString& file, const wxString& typeKey,
                              const wxString& commandTitle, int mode = wxEDITOR_LOOKUP_BY_NAME);
    // Runs one command on one file.  A custom command is split into its
    // arguments and the file is passed as one more argument, never through a
    // shell.  The extension is not used.
    virtual bool LaunchFile(const wxString& file, const wxEditorCommand& command,
                            const wxString& extension);
    // Gathers the enabled commands of the files' types: none opens the first
    // file with the system, one runs at once, several are offered in a pop-up
    // menu over the window (ids from the first menu id on; ShowPopupMenu).
    virtual bool LaunchFile(wxWindow* window, const wxArrayString& files,
                            const wxArrayString& typeKeys, bool edit,
                            int mode = wxEDITOR_LOOKUP_BY_NAME);
    virtual bool LaunchFile(wxWindow* window, const wxString& file, const wxString& typeKey,
                            bool edit, int mode = wxEDITOR_LOOKUP_BY_NAME);
    // Runs the candidate of the chosen pop-up menu item (RunCandidate with
    // the event's id).
    virtual bool DoMenuCommand(wxCommandEvent& event);
    // Runs the candidate that the pop-up menu item with the id stands for;
    // false for an id that names no candidate of the last pop-up.
    bool RunCandidate(int menuId);

    virtual void AddFileType(const wxEditorCommands& fileType);
    // An index at or past the end does nothing.  Always true.
    virtual bool DeleteFileType(int index);

    // The records of every file type, then the end record.  True.
    virtual bool Save(wxOutputStream& stream, wxDataOutputStream& data);
    // Writes "commands.dat" through a temporary file, so a failed write
    // leaves the previous file whole.  False when it could not be written.
    virtual bool Save(const wxString& path);
    // Replaces the file types by those read.  Data that ends early or loses
    // its alignment ends the reading; the file types read completely are
    // kept.  True.
    virtual bool Load(wxInputStream& stream, wxDataInputStreamEx& data);
    // False, with nothing changed, when the file cannot be opened.
    virtual bool Load(const wxString& path);

    wxEditorCommandsArray m_fileTypes;
    bool m_edit;
    wxArrayString m_candidateTypeNames;
    wxArrayString m_candidateFiles;
    wxArrayString m_candidateCommandTitles;
    int m_firstMenuId;
    int m_lastMenuId;

protected:
    // Offers the candidates' labels in a pop-up menu over the window, label i
    // with the id first menu id + i (DoMenuCommand runs the chosen one).  This
    // manager has no menu to show and does nothing.
    virtual void ShowPopupMenu(wxWindow* window, const wxArrayString& labels);
    // Tells the user that internal commands do not exist; written to the log
    // here.
    virtual void ReportInternalCommand();
    // Tells the user that a custom command has an empty command line and so
    // ran nothing (GetEmptyCommandMessage); written to the log here.
    virtual void ReportEmptyCommand(const wxEditorCommand& command);
    static wxString GetEmptyCommandMessage(const wxEditorCommand& command);
};
