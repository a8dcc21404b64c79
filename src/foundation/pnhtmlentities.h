// The characters HTML 4 (and XHTML 1) names: the 252 named entities of its
// Latin-1, symbol and special sets and XHTML's "apos", 253 in all, which
// pages write as "&eacute;" or "&mdash;" and which an XML reader without
// their DTD does not know.
#pragma once

#include <wx/string.h>

#include <cstddef>

// The longest of those names ("thetasym").
const size_t pnHTML_ENTITY_MAX_NAME = 8;

// The character the name stands for (case-sensitive, without "&" and ";"),
// or 0 when it is none of them.  Length bytes of name are read, so a name of
// megabytes costs no more than a short one.
wxUint32 pnHtmlEntityCharacter(const char* name, size_t length);
wxUint32 pnHtmlEntityCharacter(const wxString& name);
