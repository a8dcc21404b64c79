// Handing files and web pages to the user's programs, and finding the
// application's own folder.  Nothing here waits for a launched program, and
// nothing shows a message: callers decide what to report.
#pragma once

#include <wx/string.h>

// Opens a file the way the desktop would: HTML pages ("html", "htm", "sgml")
// in the web browser, anything else as a document in its associated
// application (files and folders without an extension included).  A file is
// run as a program only when runPrograms is set, it has no extension (or the
// extension "app") and it is an executable regular file.  The message text has
// no effect.  True when the launch was handed over.
bool pnExecuteFile(const wxString& path, const wxString& message = wxEmptyString, bool runPrograms = false);

// Shows a URL (any text holding "://", in any case) or a local file, turned
// into a file URL, in the user's browser.  False only when the browser
// launcher could not be started.
bool pnViewHTMLFile(const wxString& urlOrPath);

bool pnViewPDFFile(const wxString& path);
bool pnPlaySoundFile(const wxString& path);
// Opens the file as pnExecuteFile does and ignores the result; always true.
bool pnInvokeAppForFile(const wxString& path);

// The application's folder: the environment variable's value when it is named
// and set; else the folder of an absolute argv0; else of cwd/argv0 when that
// exists; else cwd/<appName>.app/Contents/MacOS when that bundle exists; else
// the folder of the first hit for argv0 on PATH.  Empty when nothing is found.
wxString pnFindAppPath(const wxString& argv0, const wxString& cwd, const wxString& envVarName,
                       const wxString& appName);

// Splits "command arguments" at the first space, unless the line starts with a
// double quote or names an existing file: then the whole line is the command.
// Always true.
bool pnSeparateCommandAndArguments(const wxString& line, wxString& command, wxString& arguments);

// "file:" followed by the absolute, normalised path with "%", "#" and ":"
// escaped (in that order); other characters stay as they are.
wxString wxNativePathToURL(const wxString& path);
// The path of a file URL ("file:" or "file://" removed, escapes undone).
wxString wxURLToNativePath(const wxString& url);
