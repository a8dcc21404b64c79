// Finding the title of an HTML or XHTML file, and where its comments end, by
// scanning its text, without parsing it as XML.
#pragma once

#include <wx/strconv.h>
#include <wx/string.h>

// The trimmed text of the file's title element, else of its first heading of
// levels 1 to 4; empty when the file cannot be read or has neither.  The file
// is read as a text file: a byte-order mark names its encoding, else it is
// UTF-8.
wxString ebFindTitle(const wxString& path);
// The same search in a page already read: decoded text, or bytes in a
// character set in which every ASCII byte stands for its own character (as in
// UTF-8 and the ISO-8859 sets), the pieces found decoded with conv.  Line ends
// in the title become "\n", as in a file's joined lines.
wxString ebFindTitleInText(const wxString& text);
wxString ebFindTitleInBytes(const char* data, size_t size, const wxMBConv& conv);
// The trimmed content of the first element named tag (case ignored); the text
// is then shortened to what follows that element.  Empty, with the text
// unchanged, when there is none.  Markup and entities inside stay as they are.
wxString ebFindTag(wxString& text, const wxString& tag);
wxString ebFindTag(const wxString& text, const wxString& tag);
// Position of the first occurrence of what in text, case ignored, or -1.
int ebStringFindInsens(const wxString& text, const wxString& what);
// The same search in bytes as ebFindTitleInBytes takes them (ASCII letters
// compared without regard to case, other bytes as they are), starting at
// from; what is ASCII.  The position, or std::string::npos when it is not
// there.
size_t ebBytesFindInsens(const char* data, size_t size, size_t from, const wxString& what);
// Where the comment that opens at start ("<!--") ends: past its "-->", or
// the length of the text for one left open.  "<!-->" and "<!--->" are whole
// comments, empty ones, as HTML reads them.
size_t ebHtmlCommentEnd(const wxString& text, size_t start);
