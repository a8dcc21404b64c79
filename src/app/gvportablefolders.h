// Folders and stored paths that follow the application's portable mode: in
// portable mode the user data and documents live on the data drive, and paths
// are stored relative to it.
#pragma once

#include <wx/string.h>

class wxConfigBase;
class wxFileHistory;

// The user data folder: in portable mode the folder of the portable settings
// file (the ordinary per-user folder when no settings file is named), else the
// per-user data folder. The argument is not used.
wxString gvGetUserAppDataDirectory(const wxString& appName = wxString());
// In portable mode "Documents" on the data drive (on the application folder
// when the data drive is empty), else the user's documents folder.
wxString gvGetDocumentDirectory();

// The path inside the root folder when an absolute path begins with it
// (ignoring case, at a folder boundary) and the root is longer than "/";
// otherwise the path unchanged.
wxString gvMakeFilenameRelative(const wxString& path, const wxString& root);
// A relative path joined to the first non-empty base (else the documents
// folder); then every backslash becomes "/". Always true.
bool gvMakeFilenameAbsolute(wxString& path, const wxString& firstBase,
                            const wxString& secondBase);

// The recent-file list from the configuration's current group, moved from the
// previous run's data drive to the current one in portable mode.
void gvLoadFileHistory(wxFileHistory& history, wxConfigBase& config);

// The system's open command for files of the extension (without the file
// placeholder); the default when the system knows no such type (true) or
// gives no command for it (false).
bool gvFindCommandForExt(const wxString& extension, wxString& command,
                         const wxString& defaultCommand);
