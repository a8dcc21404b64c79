// Small text and file helpers of the EPUB compiler: XML escaping, hrefs,
// paths inside a project and whole-file writes.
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

// folder + "/" + name, without doubling a separator ("/" or "\").
wxString ebJoinPath(const wxString& folder, const wxString& name);
// An absolute path below base as a relative path ("/"-separated); a path
// outside base gives its bare file name; a relative path comes back unchanged.
wxString ebRelativeToFolder(const wxString& path, const wxString& base);
// Text after the last dot of the file-name part, empty without one.
wxString ebPathExtension(const wxString& path);
// The path without the last dot of its file-name part and what follows.
wxString ebPathWithoutExtension(const wxString& path);
// Bare file name of a path.
wxString ebPathFileName(const wxString& path);
// Folder part of a path ("" for a bare name).
wxString ebPathFolder(const wxString& path);
// Absolute, with "." and ".." segments resolved and no trailing "/".
wxString ebNormalisePath(const wxString& path);
// The relative path that leads from folder "fromFolder" to "to" (both
// relative to the same root, "/"-separated).
wxString ebRelativeLink(const wxString& fromFolder, const wxString& to);

// Writes the text as UTF-8 (no byte-order mark) to the path, replacing it.
// False when the file could not be created or written completely.
bool ebWriteUtf8File(const wxString& path, const wxString& text);
// Moves a finished temporary file over the target (same folder).  The result
// gets the old target's permission bits (or a new file's usual ones), unless
// keepMode is set: then the temporary file's own are kept.  False leaves the
// target as it was and removes the temporary file.
bool ebReplaceFile(const wxString& temp, const wxString& target, bool keepMode = false);
// "Could not write PATH: REASON." for a file that could not be created or
// written: the reason names the first missing folder on the way to it, else
// the system's words for errorNumber.
wxString ebWriteFailure(const wxString& path, int errorNumber);
// A fresh, unused temporary file name beside the target.
wxString ebTempFileBeside(const wxString& target);
