// A holder of one stream pair through which cover designs write and read
// records of the variant record stream.  It owns none of the streams.
#pragma once

#include "foundation/wxvarianthandler.h"

class wxDataStreamHelper {
public:
    wxDataStreamHelper() { Init(); }
    // For writing.
    wxDataStreamHelper(wxOutputStream& stream, wxDataOutputStream& data);
    // For reading.
    wxDataStreamHelper(wxInputStream& stream, wxDataInputStream& data);

    void Init();

    // Each gives false when the helper was not set up for writing.
    bool Write(const wxVariant& variant);
    bool Write(const wxString& value, const wxString& name);
    bool Write(int value, const wxString& name);
    bool Write(long value, const wxString& name);
    bool Write(double value, const wxString& name);
    bool Write(bool value, const wxString& name);
    // Text literals would otherwise pick the bool overload.
    bool Write(const char* value, const wxString& name) { return Write(wxString(value), name); }
    bool Write(const wchar_t* value, const wxString& name) { return Write(wxString(value), name); }
    // Writes nothing, and gives true, for an empty value.
    bool WriteIfNotEmpty(const wxString& value, const wxString& name);
    bool WriteEnd();

    // Reads one record; false at the end record, when the read fails, or when
    // the helper was not set up for reading.
    bool Read(wxVariant& variant);
    // True when the last Read stopped at the end record rather than at data
    // that ended or could not be read: the list of records was complete.
    bool EndReached() const { return m_endReached; }

    wxOutputStream* GetOutputStream() const { return m_outputStream; }
    wxDataOutputStream* GetDataOutputStream() const { return m_dataOutputStream; }
    wxInputStream* GetInputStream() const { return m_inputStream; }
    wxDataInputStream* GetDataInputStream() const { return m_dataInputStream; }

private:
    wxOutputStream* m_outputStream;
    wxDataOutputStream* m_dataOutputStream;
    wxInputStream* m_inputStream;
    wxDataInputStream* m_dataInputStream;
    bool m_endReached;
};
