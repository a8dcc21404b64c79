// Portable-mode aware folders and paths; they read the application object's
// portable-mode state.
#include "app/gvportablefolders.h"

#include "app/ebapp.h"
#include "foundation/quenlarkfileutilities.h"

#include <wx/config.h>
#include <wx/filefn.h>
#include <wx/filehistory.h>
#include <wx/mimetype.h>

#include <memory>

namespace {

// The comparison here is exact, so the caller lower-cases both strings first. A root "e:/work"
// accepts "e:/work/a.txt" and "e:/work" itself, but not "e:/workshop", whose next character is no
// separator.
bool BeginsAtBoundary(const wxString& path, const wxString& root)
{
    if (path.length() < root.length() || path.compare(0, root.length(), root) != 0)
        return false;
    if (path.length() == root.length())
        return true;
    // The path is longer than the root here, so the index is valid. A root ending in a separator,
    // such as "e:/", already marks a boundary, and any character may follow it.
    const wxUniChar last = root.Last();
    const wxUniChar next = path[root.length()];
    return last == '/' || last == '\\' || next == '/' || next == '\\';
}

} // namespace

wxString gvGetUserAppDataDirectory(const wxString& appName)
{
    const wxPortability& portability = wxGetApp().m_portability;
    if (portability.m_dataDriveInUse && !portability.m_settingsFile.empty())
        return wxPathOnly(portability.m_settingsFile);
    return pnGetUserAppDataDirectory(appName);
}

wxString gvGetDocumentDirectory()
{
    const ebApp& app = wxGetApp();
    if (app.m_portability.m_dataDriveInUse) {
        const wxString& drive = app.m_portability.m_dataDrive;
        return QuenlarkFileUtilities::AppendPaths(drive.empty() ? app.m_appDir : drive,
                                                  wxT("Documents"), wxT("/"));
    }
    return pnGetDocumentDirectory();
}

wxString gvMakeFilenameRelative(const wxString& path, const wxString& root)
{
    // A root of "/" would turn "/home/a" into "home/a", so roots of one character or none leave
    // the path alone.
    if (path.empty() || !QuenlarkFileUtilities::IsAbsolutePath(path) || root.length() <= 1)
        return path;
    if (!BeginsAtBoundary(path.Lower(), root.Lower()))
        return path;
    // The lower-case copies serve only the comparison; the result is cut from the original and
    // keeps its case. With root "e:/work", "E:/Work/A.txt" gives "/A.txt" and then "A.txt"; a path
    // equal to the root gives an empty string.
    wxString rest = path.Mid(root.length());
    if (rest.StartsWith(wxT("/")) || rest.StartsWith(wxT("\\")))
        rest.Remove(0, 1);
    return rest;
}

bool gvMakeFilenameAbsolute(wxString& path, const wxString& firstBase, const wxString& secondBase)
{
    if (!path.empty() && !QuenlarkFileUtilities::IsAbsolutePath(path)) {
        // The documents folder is looked up only when both bases are empty.
        const wxString base = !firstBase.empty()    ? firstBase
                              : !secondBase.empty() ? secondBase
                                                    : gvGetDocumentDirectory();
        path = QuenlarkFileUtilities::AppendPaths(base, path, wxT("/"));
    }
    path.Replace(wxT("\\"), wxT("/"));
    return true;
}

void gvLoadFileHistory(wxFileHistory& history, wxConfigBase& config)
{
    const ebApp& app = wxGetApp();
    if (!app.m_portability.m_dataDrive.empty()) {
        pnFileHistoryLoadWithVolumeSubstitution(history, config, app.m_portability.m_dataDrive,
                                                app.m_settings.m_lastExternalDrive);
        return;
    }
    // AddFileToHistory puts each file at the top, so the list is collected in reverse: file1=a,
    // file2=b gives "b, a", and adding them in that order leaves a on top. Files that no longer
    // exist are skipped without using up a place; the first missing or empty key ends the list.
    wxArrayString taken;
    for (int i = 1; taken.GetCount() < static_cast<size_t>(history.GetMaxFiles()); ++i) {
        wxString entry;
        if (!config.Read(wxString::Format(wxT("file%d"), i), &entry) || entry.empty())
            break;
        if (wxFileExists(entry))
            taken.Insert(entry, 0);
    }
    for (const wxString& file : taken)
        history.AddFileToHistory(file);
}

bool gvFindCommandForExt(const wxString& extension, wxString& command,
                         const wxString& defaultCommand)
{
    std::unique_ptr<wxFileType> type(wxTheMimeTypesManager->GetFileTypeFromExtension(extension));
    if (!type) {
        command = defaultCommand;
        return true;
    }
    wxString found;
    if (!type->GetOpenCommand(&found, wxFileType::MessageParameters(wxString(), wxString()))) {
        command = defaultCommand;
        return false;
    }
    // The empty file name leaves an empty pair of quotes behind: viewer "%s" expands to viewer "",
    // and this cuts it down to viewer.
    found.Replace(wxT(" \"\""), wxString());
    command = found;
    return true;
}
