// Small helpers shared by the readers and writers of the cover design record:
// taking typed values out of record variants without trusting their types,
// and the colour and font entries.
#pragma once

#include <wx/colour.h>
#include <wx/font.h>
#include <wx/string.h>
#include <wx/variant.h>

#include "model/ebprojectrecords.h"

#include <functional>

class wxDataStreamHelper;
class wxDataInputStream;
class wxInputStream;

namespace cdRecord {

// Each takes the value only when the record holds it as a text ("string")
// and returns whether it did; a record of another type leaves the field
// alone.  Numbers and flags are taken by the file's own rule (ebTakeNumber,
// ebTakeFlag).
bool GetString(const wxVariant& v, wxString& out);
// A colour entry: exactly six hexadecimal digits.
bool GetColour(const wxVariant& v, wxColour& out);
// A font entry that gives a usable font.
bool GetFont(const wxVariant& v, wxFont& out);

// Reads the entries of one list of the design record (of the design, an
// object, its style or a border) up to its end record, each judged by the
// project file's grammar (ebRecordList, counted in the tally when one is
// given), handing each entry of the list to take, which says what it made of
// the value (a value not taken is named in the tally).  False when the list
// is cut short or out of step, or take finds the record damaged (a picture
// that cannot be read, a count that is none).
bool ReadList(wxInputStream& stream, wxDataInputStream& data, ebRecordPlace place, ebRecordTally* tally,
              const std::function<ebValueRead(ebRecord, const wxVariant&)>& take);

// Writes a colour entry; an unset colour has no text form and is left out.
void WriteColour(wxDataStreamHelper& helper, const wxColour& colour, const wxString& name);
// Writes a font entry; an unset font is left out.
void WriteFont(wxDataStreamHelper& helper, const wxFont& font, const wxString& name);

} // namespace cdRecord
