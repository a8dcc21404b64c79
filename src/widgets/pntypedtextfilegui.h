// The parts of the typed text files that need the GUI toolkit: reading the
// toolkit's rich-text XML as plain text, and writing with a retry question.
#pragma once

#include "foundation/pntypedtextfile.h"

#include <wx/string.h>

class wxWindow;

// The plain text of a rich-text XML document (as pnIsRichTextXML recognises
// it); empty when the document cannot be loaded. Any other text comes back
// unchanged.
wxString pnRichTextXMLToPlainText(const wxString& text);

// pnWriteText1, asking "Try again?" over the parent (or the application's top
// window when it is null) after each failure. False when the user answers No.
bool pnWriteText(const wxString& path, const wxString& text, wxWindow* parent,
                 const wxString& encoding, pnTextFileType type, int flags);
