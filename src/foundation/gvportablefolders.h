// Folders and stored paths that follow the application's portable mode: in
// portable mode the user data and documents live on the data drive, and paths
// are stored relative to it.
#pragma once

#include <wx/string.h>

#include <functional>

// The portable-mode facts the folder helpers follow.  The application keeps
// them (in its portable-mode record and application folder) and reports them
// through the query installed with gvSetPortableStateQuery.
struct gvPortableState {
    // True while portable mode runs with its settings and data on the data drive.
    bool m_dataDriveInUse = false;
    // The portable configuration file; its folder is the user data folder.
    wxString m_settingsFile;
    // The external volume's path; may be empty.
    wxString m_dataDrive;
    // The application folder.
    wxString m_appDir;
};

// The state of this run as the installed query reports it; outside portable
// mode while no query is installed.  An empty query removes it; the setter
// returns the query it replaced (for pnScopedInstall).
using gvPortableStateQuery = std::function<gvPortableState()>;
gvPortableStateQuery gvSetPortableStateQuery(gvPortableStateQuery query);
gvPortableState gvGetPortableState();

// The user data folder: in portable mode the folder of the portable settings
// file (the ordinary per-user folder when no settings file is named), else the
// per-user data folder. The name is not used.  Without a state: this run's.
wxString gvGetUserAppDataDirectory(const gvPortableState& state, const wxString& appName = wxString());
wxString gvGetUserAppDataDirectory(const wxString& appName = wxString());
// In portable mode "Documents" on the data drive (on the application folder
// when the data drive is empty), else the user's documents folder.
wxString gvGetDocumentDirectory(const gvPortableState& state);
wxString gvGetDocumentDirectory();

// The path inside the root folder when an absolute path begins with it
// (ignoring case, at a folder boundary) and the root is longer than "/";
// otherwise the path unchanged.
wxString gvMakeFilenameRelative(const wxString& path, const wxString& root);
// A relative path joined to the first non-empty base (else the documents
// folder of the state); then every backslash becomes "/". Always true.
bool gvMakeFilenameAbsolute(wxString& path, const wxString& firstBase, const wxString& secondBase,
                            const gvPortableState& state);
bool gvMakeFilenameAbsolute(wxString& path, const wxString& firstBase, const wxString& secondBase);

// The system's open command for files of the extension (without the file
// placeholder); the default when the system knows no such type (true) or
// gives no command for it (false).
bool gvFindCommandForExt(const wxString& extension, wxString& command,
                         const wxString& defaultCommand);
