// One outside command with which a kind of file is viewed or edited, and the
// owning array of them.
#pragma once

#include "foundation/pnowningarray.h"

#include <wx/object.h>
#include <wx/string.h>

class wxDataInputStreamEx;
class wxDataOutputStream;
class wxInputStream;
class wxOutputStream;

// How a command opens a file.  Any other stored value is run as a custom line.
enum {
    wxEDITOR_COMMAND_SYSTEM_OPEN = 0,
    wxEDITOR_COMMAND_INTERNAL = 1,
    wxEDITOR_COMMAND_CUSTOM = 2
};

class wxEditorCommand : public wxObject {
public:
    wxEditorCommand() { Init(); }
    wxEditorCommand(const wxEditorCommand& other) : wxObject() { Copy(other); }
    wxEditorCommand& operator=(const wxEditorCommand& other)
    {
        Copy(other);
        return *this;
    }

    // Enabled, custom command line; title and line empty.
    void Init();
    void Copy(const wxEditorCommand& other);

    // Reads this command's records up to and including its end record.
    // Returns true.
    bool Load(wxInputStream& stream, wxDataInputStreamEx& data);
    // As Load, but false when the data ended or lost its alignment (an unknown
    // type code) before the end record; what was read is kept.
    bool ReadRecords(wxDataInputStreamEx& data);
    bool Save(wxOutputStream& stream, wxDataOutputStream& data);

    wxString m_title;
    // For a custom command: the program and any leading arguments.
    wxString m_command;
    bool m_enabled;
    int m_type;
};

class wxEditorCommandArray : public pnOwningArray<wxEditorCommand> {};
