// Whether a project read from a file still holds the file's values: the
// file's records are read here on their own (with the record stream, not
// with the project's reader), as are those the project writes back, and each
// value of a record the program knows must come back.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

#include <string>

namespace fuzz {

// The first value of a known record of input (a project file the program
// accepted) that written (what the project read from it writes back) lacks,
// described for a failure message; empty when every value came back.  A
// value comes back as the program keeps it: a text as a text (other values
// as their text form), a path made relative to folder (the file's folder,
// the project folder once the file is open) where it lies inside it, a
// number or a flag read from a number, a flag's words or a number's text, a
// colour in either case, a font in the form the program writes the font it
// names, the style's number from its colour form.  excused names the
// records the reader passed over or whose value it could not take, as it
// tells the user, by name alone: of those, only a record holding a value of
// a type or form it cannot hold is passed by, not one of the same name
// elsewhere (another object's) that holds a good value.  Not looked at: the
// writing program's version, the project folder (the folder of the file
// opened replaces it) or a design's thumbnail (a project file keeps none).  When either file cannot
// be followed record by record as the file's grammar lays it out, says so.
std::string LostValue(const std::string& input, const std::string& written, const wxArrayString& excused,
                      const wxString& folder);

} // namespace fuzz
