// How long a text of the book may be where a project takes it from outside
// (the e-book import), by kind: well above what the tools and stores that
// make books write or allow, and no more than the program's text fields show
// and edit whole.  Counted in characters.
#pragma once

#include <wx/string.h>

class ebElement;

// A title (of the book or of a chapter), a name (an author, a publisher) or
// another short value: an identifier, a language, a date, a subject, a type,
// a format, an attribute's value, a guide type.  calibre writes contents
// labels of up to 1,000 characters (a calibre 6.13 book that passes
// epubcheck holds four of 947 to 1,000): four times that.
const size_t ebTEXT_LIMIT_NAME = 4000;
// A reference to another resource (a source, a relation, a coverage), often a
// web address or a citation: HTTP asks every sender and recipient to take
// addresses of at least 8,000 octets (RFC 9110, 4.1).
const size_t ebTEXT_LIMIT_REFERENCE = 8000;
// Prose: a description or a rights statement.  Amazon's Kindle Direct
// Publishing takes descriptions of up to 4,000 characters; this is as much
// as the fields edit whole (below).
const size_t ebTEXT_LIMIT_PROSE = 16000;

// The program's text fields show and edit whole a text of up to
// pnFIELD_TEXT_BYTES bytes of UTF-8: a text of the longest kind, every
// character four bytes long, must still fit (checked in ebtextlimits.cpp).

// The limit of an element's values, by its XML name: prose for
// "dc:description" and "dc:rights", a reference for "dc:source",
// "dc:relation" and "dc:coverage", a name for every other.
size_t ebTextLimitOf(const ebElement& element);
