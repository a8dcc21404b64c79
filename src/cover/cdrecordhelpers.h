// Small helpers shared by the readers and writers of the cover design record:
// taking typed values out of record variants without trusting their types,
// and the colour and font entries.
#pragma once

#include <wx/colour.h>
#include <wx/font.h>
#include <wx/string.h>
#include <wx/variant.h>

class wxDataStreamHelper;

namespace cdRecord {

// Each takes the value only when the record's type can hold it ("long" or
// "bool" for numbers and flags, "string" for texts) and returns whether it did;
// a record of another type leaves the field alone.
bool GetInt(const wxVariant& v, int& out);
bool GetBool(const wxVariant& v, bool& out);
bool GetString(const wxVariant& v, wxString& out);
// A colour entry: exactly six hexadecimal digits.
bool GetColour(const wxVariant& v, wxColour& out);
// A font entry that gives a usable font.
bool GetFont(const wxVariant& v, wxFont& out);

// Writes a colour entry; an unset colour has no text form and is left out.
void WriteColour(wxDataStreamHelper& helper, const wxColour& colour, const wxString& name);
// Writes a font entry; an unset font is left out.
void WriteFont(wxDataStreamHelper& helper, const wxFont& font, const wxString& name);

} // namespace cdRecord
