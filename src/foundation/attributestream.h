// The typed attribute stream: records of a name, a numeric type code and a
// value (long, floating-point, string or bool), a list closed by the record
// named "END".  The list of outside viewer and editor commands is kept in it.
#pragma once

#include "foundation/wxdatainputstreamex.h"

#include <wx/datstrm.h>
#include <wx/variant.h>

// Type codes of the records.
enum pnAttributeType {
    pnATTRIBUTE_LONG = 1,
    pnATTRIBUTE_DOUBLE = 2,
    pnATTRIBUTE_STRING = 3,
    pnATTRIBUTE_BOOL = 4
};

// Name (and string value) of the record that closes a list.
extern const wxChar* const pnATTRIBUTE_END;

// Writes one record; false, with nothing written, for a variant that is not a
// "string", "long", "bool" or "double".
bool pnWriteAttributeValue(const wxVariant& variant, wxDataOutputStream& data);
bool pnWriteAttributeValue(bool value, const wxString& name, wxDataOutputStream& data);
bool pnWriteAttributeValue(double value, const wxString& name, wxDataOutputStream& data);
bool pnWriteAttributeValue(int value, const wxString& name, wxDataOutputStream& data);
bool pnWriteAttributeValue(long value, const wxString& name, wxDataOutputStream& data);
bool pnWriteAttributeValue(const wxString& value, const wxString& name, wxDataOutputStream& data);
// Text literals would otherwise pick the bool overload.
inline bool pnWriteAttributeValue(const char* value, const wxString& name, wxDataOutputStream& data)
{
    return pnWriteAttributeValue(wxString(value), name, data);
}
inline bool pnWriteAttributeValue(const wchar_t* value, const wxString& name, wxDataOutputStream& data)
{
    return pnWriteAttributeValue(wxString(value), name, data);
}

// Reads one record into the variant (value and name).  String values are
// decoded through the stream's converter when utf8 is true, as ISO-8859-1
// otherwise.  False at a record named "END", at an unknown type code (only the
// name and code are consumed), and when the input ends inside the record (the
// variant is then left as it was).
bool pnReadAttributeValue(wxVariant& variant, wxDataInputStreamEx& data, bool utf8);

// Writes the end record: name "END", string value "END".
bool pnWriteAttributeEnd(wxDataOutputStream& data);
