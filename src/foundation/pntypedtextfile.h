// Writing text files with a chosen line-ending convention and character
// encoding, optionally with a UTF-8 byte-order mark, through the safe save.
#pragma once

#include <wx/string.h>

// The line-ending convention of a text file.
enum pnTextFileType {
    pnTextFileType_None = 0,  // line endings written as they are
    pnTextFileType_Native = 1, // the platform's convention (line feed here)
    pnTextFileType_Unix = 2,  // line feed only
    pnTextFileType_Dos = 3    // carriage return and line feed
};

// Writer flag: start the file with the UTF-8 byte-order mark (EF BB BF) when the
// encoding is UTF-8 (or the automatic one).
enum { pnTEXT_FILE_UTF8_BOM = 1 };

// Native becomes the platform's convention; every other value is unchanged.
pnTextFileType pnResolveTextFileType(pnTextFileType type);

// Gives the text the convention: every carriage return is dropped, and for the
// DOS convention one is put before every line feed. None leaves the text alone.
void pnApplyTextFileType(wxString& text, pnTextFileType type);

// True when the text begins exactly with "<?xml".
bool pnIsRichTextXML(const wxString& text);

// Makes a new, empty file named after the prefix with unique characters added
// (in the prefix's folder, else the system's temporary folder) and gives it the
// model file's permissions (or those of a new file when there is no model).
// The path, or empty when no file could be made.
wxString pnCreateTempFileName(const wxString& prefix, const wxString& model = wxString());

// Writes the text to the file in the encoding (a character-set name; empty or
// "<System>" mean UTF-8) with the line-ending convention. The file is replaced
// only once the whole new content has been written, so on any failure (logged)
// the previous file stays as it was and the result is false. A successful write
// leaves no backup file behind.
bool pnWriteText1(const wxString& path, const wxString& text, const wxString& encoding,
                  pnTextFileType type, int flags);
