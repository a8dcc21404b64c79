// A kind of file (its name, extensions and media type) with its viewer and
// editor commands, and the owning array of them.
#pragma once

#include "foundation/wxeditorcommand.h"

#include <wx/arrstr.h>

// Kinds of media, in the order the command editor offers them.
enum {
    wxEDITOR_MEDIA_UNKNOWN = 0,
    wxEDITOR_MEDIA_EBOOK = 1,
    wxEDITOR_MEDIA_AUDIO = 2,
    wxEDITOR_MEDIA_VIDEO = 3,
    wxEDITOR_MEDIA_IMAGE = 4,
    wxEDITOR_MEDIA_DOCUMENT = 5
};

class wxEditorCommands : public wxObject {
public:
    wxEditorCommands();
    wxEditorCommands(const wxString& name, const wxString& description,
                     const wxString& extensions, int mediaType);
    wxEditorCommands(const wxEditorCommands& other);
    wxEditorCommands& operator=(const wxEditorCommands& other);

    // Default viewer and editor names "Default", media type unknown.
    void Init();
    void Copy(const wxEditorCommands& other);

    // Replaces both lists by an enabled "Default" (system open) and a
    // disabled "Internal" command.
    void InitializeDefaults(const wxString& viewExtension, const wxString& editExtension);

    wxArrayString GetViewerCommandNames(bool enabledOnly) const;
    wxArrayString GetEditorCommandNames(bool enabledOnly) const;
    // First command of exactly that title, enabled or not; null when none.
    wxEditorCommand* FindViewerCommand(const wxString& title) const;
    wxEditorCommand* FindEditorCommand(const wxString& title) const;
    wxEditorCommand* FindViewerCommand(int index) const { return &m_viewerCommands[index]; }
    wxEditorCommand* FindEditorCommand(int index) const { return &m_editorCommands[index]; }
    wxEditorCommand* GetDefaultViewerCommand() const { return FindViewerCommand(m_defaultViewerName); }
    wxEditorCommand* GetDefaultEditorCommand() const { return FindEditorCommand(m_defaultEditorName); }

    // Reads this file type's records and commands up to and including its end
    // record.  Returns true.
    bool Load(wxInputStream& stream, wxDataInputStreamEx& data);
    // As Load, but false when the data ended or lost its alignment before the
    // end record; the commands read completely are kept.
    bool ReadRecords(wxDataInputStreamEx& data);
    bool Save(wxOutputStream& stream, wxDataOutputStream& data);

    wxString m_name;
    wxString m_description;
    // Semicolon-separated, without dots.
    wxString m_extensions;
    wxString m_defaultViewingExtension;
    wxString m_defaultEditingExtension;
    wxEditorCommandArray m_viewerCommands;
    wxEditorCommandArray m_editorCommands;
    wxString m_defaultViewerName;
    wxString m_defaultEditorName;
    int m_mediaType;
};

class wxEditorCommandsArray : public pnOwningArray<wxEditorCommands> {};
