// Finding the title of an HTML or XHTML file by scanning its text, without
// parsing it as XML.
#pragma once

#include <wx/string.h>

// The trimmed text of the file's title element, else of its first heading of
// levels 1 to 4; empty when the file cannot be read or has neither.
wxString ebFindTitle(const wxString& path);
// The trimmed content of the first element named tag (case ignored); the text
// is then shortened to what follows that element.  Empty, with the text
// unchanged, when there is none.  Markup and entities inside stay as they are.
wxString ebFindTag(wxString& text, const wxString& tag);
wxString ebFindTag(const wxString& text, const wxString& tag);
// Position of the first occurrence of what in text, case ignored, or -1.
int ebStringFindInsens(const wxString& text, const wxString& what);
