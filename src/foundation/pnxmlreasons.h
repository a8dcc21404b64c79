// The words with which the XML check and the XML loader (wxxmlparser.h) give
// up on a document: one function a fault, with the check's and the loader's
// own words where the two count differently.  For the loader's files only.
#pragma once

#include "foundation/wxxmlparser.h"

#include <wx/string.h>

// The reason for a fault whose words name nothing but its limit: TooDeep,
// TooManyEntities, TooManyDeclaredAttributes, TooMuchExpansion, and
// NotWellFormed when expat gave no words for it.
wxString pnXmlLimitReason(pnXmlFault fault);

// Expat's words for XML that is not well-formed, with the line and the column
// (from 1) where it breaks.
wxString pnXmlMalformationReason(const char* words, unsigned long long line, unsigned long long column);

// TooLongDeclaration: the names are UTF-8, quoted by their first characters.
wxString pnXmlUnknownEncodingReason(const char* name);
wxString pnXmlUnknownVersionReason(const char* version);
wxString pnXmlLongDoctypeReason(const char* part);

// TooManyParts and TooMuchText as the check counts them.
wxString pnXmlCheckedPartsReason();
wxString pnXmlCheckedTextReason();

// TooManyParts and TooMuchText as the loader counts them, naming the elements
// that hold the most of them (quoted as pnExcerpt quotes; empty: the most lie
// outside the root element).
wxString pnXmlLoadedPartsReason(const wxString& busiest);
wxString pnXmlLoadedTextReason(const wxString& busiest);
