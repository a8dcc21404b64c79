/*
 * Passes named values as variant records through one stream pair that it does not own. The typed
 * Write overloads wrap their value in a named wxVariant and meet in the variant overload, which
 * needs the writing pair. A writer closes its list with WriteEnd; a reader calls Read until it
 * gives false, then asks EndReached whether the list was complete.
 */
#include "foundation/wxdatastreamhelper.h"

wxDataStreamHelper::wxDataStreamHelper(wxOutputStream& stream, wxDataOutputStream& data)
{
    Init();
    m_outputStream = &stream;
    m_dataOutputStream = &data;
}

wxDataStreamHelper::wxDataStreamHelper(wxInputStream& stream, wxDataInputStream& data)
{
    Init();
    m_inputStream = &stream;
    m_dataInputStream = &data;
}

void wxDataStreamHelper::Init()
{
    m_outputStream = nullptr;
    m_dataOutputStream = nullptr;
    m_inputStream = nullptr;
    m_dataInputStream = nullptr;
    m_endReached = false;
}

bool wxDataStreamHelper::Write(const wxVariant& variant)
{
    if (!m_outputStream || !m_dataOutputStream)
        return false;
    return wxWriteVariant(variant, *m_outputStream, *m_dataOutputStream);
}

bool wxDataStreamHelper::Write(const wxString& value, const wxString& name)
{
    return Write(wxVariant(value, name));
}

bool wxDataStreamHelper::Write(int value, const wxString& name)
{
    // wxVariant has no int constructor, and a plain int would be ambiguous between long, double
    // and bool, so it is stored as a long.
    return Write(wxVariant(static_cast<long>(value), name));
}

bool wxDataStreamHelper::Write(long value, const wxString& name)
{
    return Write(wxVariant(value, name));
}

bool wxDataStreamHelper::Write(double value, const wxString& name)
{
    return Write(wxVariant(value, name));
}

bool wxDataStreamHelper::Write(bool value, const wxString& name)
{
    return Write(wxVariant(value, name));
}

bool wxDataStreamHelper::WriteIfNotEmpty(const wxString& value, const wxString& name)
{
    if (value.empty())
        return true;
    return Write(value, name);
}

bool wxDataStreamHelper::WriteEnd()
{
    if (!m_outputStream || !m_dataOutputStream)
        return false;
    return gvWriteAttributeEnd(*m_outputStream, *m_dataOutputStream);
}

bool wxDataStreamHelper::Read(wxVariant& variant)
{
    // Cleared before anything can fail, so a failed Read never reports the end record found by an
    // earlier one.
    m_endReached = false;
    if (!m_inputStream || !m_dataInputStream)
        return false;
    if (!wxReadVariant(variant, *m_inputStream, *m_dataInputStream))
        return false;
    m_endReached = gvIsEndRecord(variant);
    return !m_endReached;
}
