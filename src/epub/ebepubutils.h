// Small text helpers of the EPUB compiler: XML escaping and hrefs.  Paths and
// file writes go through QuenlarkFileUtilities.
#pragma once

#include <wx/string.h>

// "&", "<" and ">" as entities (element text).
wxString ebEscapeXmlText(const wxString& text);
// Also the double quote: for a value between double quotes.
wxString ebEscapeXmlAttribute(const wxString& text);
// A relative path inside the book as a URI reference for an href or src
// attribute: characters a URI may not hold (blanks, "%", "#", "?", quotes,
// controls) percent-encoded as UTF-8, non-ASCII letters kept, then escaped for
// an attribute value.
wxString ebMakeHref(const wxString& path);
