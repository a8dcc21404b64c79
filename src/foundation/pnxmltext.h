// Text as the XML files the program writes hold it: one rule for the
// characters XML 1.0 cannot carry, and the one escaper every writer of XML or
// XHTML uses.
#pragma once

#include <wx/string.h>

// Whether XML 1.0 allows the character in a document (its Char production:
// tab, line feed, carriage return, U+0020 to U+D7FF, U+E000 to U+FFFD and
// U+10000 to U+10FFFF).
bool pnIsXmlChar(wxUint32 c);

// The rule for a character XML 1.0 excludes: a control character (U+0000 to
// U+001F but tab, line feed and carriage return) carries nothing a reader
// sees and is dropped; any other (a surrogate code point, U+FFFE, U+FFFF, a
// value past U+10FFFF) stands for a character that was lost and becomes
// U+FFFD, the replacement character.  What the rule makes of one character:
// the character itself, U+FFFD, or pnXML_DROPPED.
const wxUint32 pnXML_DROPPED = 0xFFFFFFFF;
wxUint32 pnXmlSafeCharacter(wxUint32 c);
// Applies the rule to a text in place; false, and the text untouched, when
// it holds no such character (found in one pass, with no copy).
bool pnMakeXmlSafe(wxString& text);
// Whether a text written into XML leaves nothing a reader sees: it holds
// only white space (blanks, tabs, line ends) and characters the rule drops.
bool pnIsBlankXmlText(const wxString& text);

// Whether the text is a name without a colon (an XML id, the local part of
// a name) as expat and epubcheck read it: their name characters are those
// of XML 1.0's fourth edition, which the fifth widened (to them a name may
// not start with U+2170 or hold a character past U+FFFF).
bool pnIsXmlNcName(const wxString& name);

// The text for an element's content: the rule above, then "&", "<" and ">"
// as entities.  An entity already in the text is escaped again.
wxString pnEscapeXmlText(const wxString& text);
// The same for an attribute value between double quotes: also '"' as an
// entity.
wxString pnEscapeXmlAttribute(const wxString& text);
