// A kind of file with its viewer and editor commands, and its records in
// "commands.dat".
#include "foundation/wxeditorcommands.h"

#include "foundation/attributestream.h"
#include "foundation/editorcommandrecords.h"

namespace {

// Reads count commands into the list; stops early when the data runs out or
// loses its alignment, keeping the commands read completely.  False then.
bool ReadCommands(wxEditorCommandArray& list, long count, wxDataInputStreamEx& data)
{
    // A count of zero or below runs no pass and still returns true. Each pass uses up one whole
    // command, so after a full run the data stands at the record behind the last command.
    for (long i = 0; i < count; ++i) {
        wxEditorCommand command;
        // A fresh command is read each time and added only once it is complete. If the third of
        // five fails, the list holds two and the caller gets false.
        if (!command.ReadRecords(data))
            return false;
        list.Add(command);
    }
    return true;
}

void SaveCommands(const wxEditorCommandArray& list, wxOutputStream& stream, wxDataOutputStream& data)
{
    // Writes no count and no end mark of its own for the list. The caller must write the count
    // record just before, since ReadCommands relies on it to know when to stop.
    for (size_t i = 0; i < list.GetCount(); ++i)
        list[i].Save(stream, data);
}

// With enabledOnly the positions in the result may differ from those in the list. Given A enabled,
// B disabled and C enabled, the result is A, C: C is at 1 here but at index 2 in the list. Look
// such a name up by title, not by its position.
wxArrayString CommandNames(const wxEditorCommandArray& list, bool enabledOnly)
{
    wxArrayString names;
    for (size_t i = 0; i < list.GetCount(); ++i) {
        if (!enabledOnly || list[i].m_enabled)
            names.Add(list[i].m_title);
    }
    return names;
}

// Searches from the front, so of two commands with the same title only the first can be reached
// this way. The pointer is to the list's own element: a change made through it alters the list,
// and the caller must not delete it.
wxEditorCommand* FindCommand(const wxEditorCommandArray& list, const wxString& title)
{
    for (size_t i = 0; i < list.GetCount(); ++i) {
        if (list[i].m_title == title)
            return &list[i];
    }
    return nullptr;
}

} // namespace

wxEditorCommands::wxEditorCommands()
{
    Init();
}

wxEditorCommands::wxEditorCommands(const wxString& name, const wxString& description,
                                   const wxString& extensions, int mediaType)
{
    // Sets the two default names, which this constructor has no arguments for; the media type from
    // Init is then replaced.
    Init();
    m_name = name;
    m_description = description;
    m_extensions = extensions;
    m_mediaType = mediaType;
}

wxEditorCommands::wxEditorCommands(const wxEditorCommands& other) : wxObject()
{
    Init();
    Copy(other);
}

wxEditorCommands& wxEditorCommands::operator=(const wxEditorCommands& other)
{
    if (this != &other)
        Copy(other);
    return *this;
}

// Leaves the name, extensions and command lists alone, so on an object already in use it is not a
// full reset. The constructors need it because m_mediaType has no initial value of its own.
void wxEditorCommands::Init()
{
    m_defaultViewerName = wxT("Default");
    m_defaultEditorName = wxT("Default");
    m_mediaType = wxEDITOR_MEDIA_UNKNOWN;
}

// The copy constructor and the assignment both go through here, so a field added to the class must
// be added here too, or copies lose it.
void wxEditorCommands::Copy(const wxEditorCommands& other)
{
    m_name = other.m_name;
    m_description = other.m_description;
    m_extensions = other.m_extensions;
    m_viewerCommands = other.m_viewerCommands;
    m_editorCommands = other.m_editorCommands;
    m_defaultViewerName = other.m_defaultViewerName;
    m_defaultEditorName = other.m_defaultEditorName;
    m_defaultViewingExtension = other.m_defaultViewingExtension;
    m_defaultEditingExtension = other.m_defaultEditingExtension;
    m_mediaType = other.m_mediaType;
}

// The name, description, extensions and media type stay as they are.
void wxEditorCommands::InitializeDefaults(const wxString& viewExtension,
                                          const wxString& editExtension)
{
    m_viewerCommands.Clear();
    m_editorCommands.Clear();
    // These must equal the title given to the system open command below, because
    // GetDefaultViewerCommand and GetDefaultEditorCommand look the command up by this name.
    m_defaultViewerName = wxT("Default");
    m_defaultEditorName = wxT("Default");
    m_defaultViewingExtension = viewExtension;
    m_defaultEditingExtension = editExtension;

    wxEditorCommand systemOpen;
    systemOpen.m_title = wxT("Default");
    systemOpen.m_enabled = true;
    systemOpen.m_type = wxEDITOR_COMMAND_SYSTEM_OPEN;
    wxEditorCommand internal;
    internal.m_title = wxT("Internal");
    internal.m_enabled = false;
    internal.m_type = wxEDITOR_COMMAND_INTERNAL;
    // The order sets the indexes: in both lists "Default" is at 0 and "Internal" at 1.
    m_viewerCommands.Add(systemOpen);
    m_editorCommands.Add(systemOpen);
    m_viewerCommands.Add(internal);
    m_editorCommands.Add(internal);
}

wxArrayString wxEditorCommands::GetViewerCommandNames(bool enabledOnly) const
{
    return CommandNames(m_viewerCommands, enabledOnly);
}

wxArrayString wxEditorCommands::GetEditorCommandNames(bool enabledOnly) const
{
    return CommandNames(m_editorCommands, enabledOnly);
}

wxEditorCommand* wxEditorCommands::FindViewerCommand(const wxString& title) const
{
    return FindCommand(m_viewerCommands, title);
}

wxEditorCommand* wxEditorCommands::FindEditorCommand(const wxString& title) const
{
    return FindCommand(m_editorCommands, title);
}

// Drops the result of ReadRecords. A caller that must know whether the end record was reached has
// to call ReadRecords itself.
bool wxEditorCommands::Load(wxInputStream& WXUNUSED(stream), wxDataInputStreamEx& data)
{
    ReadRecords(data);
    return true;
}

bool wxEditorCommands::ReadRecords(wxDataInputStreamEx& data)
{
    // Only the lists are emptied, because ReadCommands appends. A text field or media type with no
    // record in the data keeps the value it had before the call.
    m_viewerCommands.Clear();
    m_editorCommands.Clear();
    // Handles one record per call, chosen by its name. A count record also reads the commands that
    // follow it from the same data, so the next record seen is the one behind the last command.
    // The false of an incomplete command list is passed on.
    return pnReadCommandRecordList(data, [this, &data](const wxVariant& record) {
        const wxString name = record.GetName();
        if (name == pnREC_FILE_TYPE_NAME)
            m_name = record.GetString();
        else if (name == pnREC_FILE_TYPE_DESCRIPTION)
            m_description = record.GetString();
        else if (name == pnREC_FILE_TYPE_EXTENSIONS)
            m_extensions = record.GetString();
        else if (name == pnREC_FILE_TYPE_DEFAULT_VIEWER_NAME)
            m_defaultViewerName = record.GetString();
        else if (name == pnREC_FILE_TYPE_DEFAULT_EDITOR_NAME)
            m_defaultEditorName = record.GetString();
        else if (name == pnREC_FILE_TYPE_VIEWING_EXTENSION)
            m_defaultViewingExtension = record.GetString();
        else if (name == pnREC_FILE_TYPE_EDITING_EXTENSION)
            m_defaultEditingExtension = record.GetString();
        else if (name == pnREC_FILE_TYPE_MEDIA_TYPE)
            m_mediaType = static_cast<int>(pnRecordLong(record));
        else if (name == pnREC_FILE_TYPE_VIEWERS_COUNT)
            return ReadCommands(m_viewerCommands, pnRecordLong(record), data);
        else if (name == pnREC_FILE_TYPE_EDITORS_COUNT)
            return ReadCommands(m_editorCommands, pnRecordLong(record), data);
        // A record with a name not listed above is skipped without an error.
        return true;
    });
}

bool wxEditorCommands::Save(wxOutputStream& stream, wxDataOutputStream& data)
{
    pnWriteAttributeValue(m_name, pnREC_FILE_TYPE_NAME, data);
    pnWriteAttributeValue(m_description, pnREC_FILE_TYPE_DESCRIPTION, data);
    pnWriteAttributeValue(m_extensions, pnREC_FILE_TYPE_EXTENSIONS, data);
    pnWriteAttributeValue(m_defaultViewerName, pnREC_FILE_TYPE_DEFAULT_VIEWER_NAME, data);
    pnWriteAttributeValue(m_defaultEditorName, pnREC_FILE_TYPE_DEFAULT_EDITOR_NAME, data);
    pnWriteAttributeValue(m_defaultViewingExtension, pnREC_FILE_TYPE_VIEWING_EXTENSION, data);
    pnWriteAttributeValue(m_defaultEditingExtension, pnREC_FILE_TYPE_EDITING_EXTENSION, data);
    pnWriteAttributeValue(static_cast<long>(m_mediaType), pnREC_FILE_TYPE_MEDIA_TYPE, data);
    // The count must come directly before its commands, as ReadRecords starts reading commands as
    // soon as it meets this record. With two viewers the order is: count 2, first viewer, second
    // viewer, then the editors' count.
    pnWriteAttributeValue(static_cast<long>(m_viewerCommands.GetCount()),
                          pnREC_FILE_TYPE_VIEWERS_COUNT, data);
    SaveCommands(m_viewerCommands, stream, data);
    pnWriteAttributeValue(static_cast<long>(m_editorCommands.GetCount()),
                          pnREC_FILE_TYPE_EDITORS_COUNT, data);
    SaveCommands(m_editorCommands, stream, data);
    // Closes the file type's records. Without it ReadRecords would run on into whatever is stored
    // next.
    pnWriteAttributeEnd(data);
    return true;
}
