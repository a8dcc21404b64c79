// The table of contents of a book being imported (its NCX, or its EPUB 3
// navigation document), read as the label and depth each file is given.
#pragma once

#include <wx/string.h>

#include <map>

// How a book's contents name one of its files.
struct ebContentsEntry {
    wxString m_label;
    // 1 for an entry at the top of the contents.
    int m_depth = 1;
};

// Entries keyed by the path inside the book of the file they point at.
typedef std::map<wxString, ebContentsEntry> ebContentsEntries;

// Adds the entries of an NCX (at path; tableInBook is its own path inside the
// book, since its targets are relative to its folder).  A file takes the
// first navPoint, in document order, that has a label and points at it,
// whatever fragment follows; targets that lead out of the book, or that no
// unpacking could have made, are passed over.  Elements (and the EPUB 3
// document's epub:type) are matched as XML namespaces say, by their names as
// written where the table declares no namespace for them.  False, adding
// nothing, when the file is not well-formed XML (read with no external
// entities) or passes one of the XML reader's limits (the table of
// pnXML_MAX_NESTING and the others in foundation/wxxmlparser.h); in that
// case only, refusal (if given) says what it holds too much of; otherwise a
// warning naming the table and the fault is logged.  A table whose root
// element is in a namespace other than the NCX's (for a navigation document,
// XHTML's) adds nothing, and a warning naming the table and the namespace is
// logged.
bool ebReadNcxContents(const wxString& path, const wxString& tableInBook, ebContentsEntries& entries,
                       wxString* refusal = nullptr);

// The same for an EPUB 3 navigation document: the links of its "toc" nav
// element, each at the depth of the list that holds it.
bool ebReadNavContents(const wxString& path, const wxString& tableInBook, ebContentsEntries& entries,
                       wxString* refusal = nullptr);
