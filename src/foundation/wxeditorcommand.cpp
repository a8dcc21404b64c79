// One viewer or editor command and its records in "commands.dat".
#include "foundation/wxeditorcommand.h"

#include "foundation/attributestream.h"
#include "foundation/editorcommandrecords.h"

void wxEditorCommand::Init()
{
    m_enabled = true;
    m_type = wxEDITOR_COMMAND_CUSTOM;
}

void wxEditorCommand::Copy(const wxEditorCommand& other)
{
    // The copy constructor and the assignment both rely on this list, so a new field must be added
    // here or copies would miss it.
    m_title = other.m_title;
    m_command = other.m_command;
    m_enabled = other.m_enabled;
    m_type = other.m_type;
}

bool wxEditorCommand::Load(wxInputStream& WXUNUSED(stream), wxDataInputStreamEx& data)
{
    // The result is dropped; a caller that must notice data cut short uses ReadRecords instead.
    ReadRecords(data);
    return true;
}

bool wxEditorCommand::ReadRecords(wxDataInputStreamEx& data)
{
    return pnReadCommandRecordList(data, [this](const wxVariant& record) {
        const wxString name = record.GetName();
        if (name == pnREC_COMMAND_TITLE) {
            m_title = record.GetString();
            // This title stands for opening with the system. A type record that follows still
            // wins: "<default>" and then type 2 ends as a custom command titled "Default".
            if (m_title == wxT("<default>")) {
                m_title = wxT("Default");
                m_type = wxEDITOR_COMMAND_SYSTEM_OPEN;
            }
        } else if (name == pnREC_COMMAND_COMMAND) {
            m_command = record.GetString();
        } else if (name == pnREC_COMMAND_ENABLED) {
            m_enabled = pnRecordBool(record);
        } else if (name == pnREC_COMMAND_TYPE) {
            m_type = static_cast<int>(pnRecordLong(record));
        } else if (name == pnREC_COMMAND_IS_DEFAULT) {
            // Only a true value changes the type; false leaves what earlier records set. Save
            // writes no such record, as the type already carries the choice.
            if (pnRecordBool(record))
                m_type = wxEDITOR_COMMAND_SYSTEM_OPEN;
        }
        return true;
    });
}

bool wxEditorCommand::Save(wxOutputStream& WXUNUSED(stream), wxDataOutputStream& data)
{
    pnWriteAttributeValue(m_title, pnREC_COMMAND_TITLE, data);
    pnWriteAttributeValue(m_command, pnREC_COMMAND_COMMAND, data);
    pnWriteAttributeValue(m_enabled, pnREC_COMMAND_ENABLED, data);
    pnWriteAttributeValue(static_cast<long>(m_type), pnREC_COMMAND_TYPE, data);
    pnWriteAttributeEnd(data);
    return true;
}
