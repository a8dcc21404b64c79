// How long a text of the book may be where a project takes it from outside
// (the e-book import), by kind: far beyond what any real book holds, and far
// below what would slow a window that shows it or a build that writes it.
// Counted in characters.
#pragma once

#include <wx/string.h>

class ebElement;

// A title (of the book or of a chapter), a name (an author, a publisher) or
// another short value: an identifier, a language, a date, a subject, a type,
// a format, an attribute of an element, a guide type.
const size_t ebTEXT_LIMIT_NAME = 500;
// A reference to another resource (a source, a relation, a coverage), often a
// web address or a citation.
const size_t ebTEXT_LIMIT_REFERENCE = 2000;
// Prose: a description or a rights statement.
const size_t ebTEXT_LIMIT_PROSE = 8000;

// The limit of an element's values, by its XML name: prose for
// "dc:description" and "dc:rights", a reference for "dc:source",
// "dc:relation" and "dc:coverage", a name for every other.
size_t ebTextLimitOf(const ebElement& element);
