// Portable-mode aware folders and paths, following the portable-mode state
// that the application reports.
#include "foundation/gvportablefolders.h"

#include "foundation/quenlarkfileutilities.h"

#include <wx/filefn.h>
#include <wx/mimetype.h>

#include <memory>

namespace {

std::function<gvPortableState()>& PortableStateQuery()
{
    // Built on first use, so a query can be installed even while other files' static objects are
    // being set up.
    static std::function<gvPortableState()> query;
    return query;
}

// Compares case-sensitively, so the caller lowers both strings first. With root "/data",
// "/data/books" matches and "/database" does not. The root must not be empty, as its last
// character is read.
bool BeginsAtBoundary(const wxString& path, const wxString& root)
{
    if (path.length() < root.length() || path.compare(0, root.length(), root) != 0)
        return false;
    // Besides accepting the root itself, this return keeps the index of the next character below
    // within the path.
    if (path.length() == root.length())
        return true;
    const wxUniChar last = root.Last();
    const wxUniChar next = path[root.length()];
    return last == '/' || last == '\\' || next == '/' || next == '\\';
}

} // namespace

gvPortableStateQuery gvSetPortableStateQuery(gvPortableStateQuery query)
{
    gvPortableStateQuery previous = std::move(PortableStateQuery());
    PortableStateQuery() = std::move(query);
    return previous;
}

gvPortableState gvGetPortableState()
{
    const std::function<gvPortableState()>& query = PortableStateQuery();
    // Without a query the default state has m_dataDriveInUse false, which sends the folder
    // functions to the per-user folders.
    return query ? query() : gvPortableState();
}

wxString gvGetUserAppDataDirectory(const gvPortableState& state, const wxString& appName)
{
    if (state.m_dataDriveInUse && !state.m_settingsFile.empty())
        return wxPathOnly(state.m_settingsFile);
    return pnGetUserAppDataDirectory(appName);
}

wxString gvGetUserAppDataDirectory(const wxString& appName)
{
    return gvGetUserAppDataDirectory(gvGetPortableState(), appName);
}

wxString gvGetDocumentDirectory(const gvPortableState& state)
{
    if (state.m_dataDriveInUse) {
        const wxString& drive = state.m_dataDrive;
        return QuenlarkFileUtilities::AppendPaths(drive.empty() ? state.m_appDir : drive, wxT("Documents"),
                                                  wxT("/"));
    }
    return pnGetDocumentDirectory();
}

wxString gvGetDocumentDirectory()
{
    return gvGetDocumentDirectory(gvGetPortableState());
}

wxString gvMakeFilenameRelative(const wxString& path, const wxString& root)
{
    if (path.empty() || !QuenlarkFileUtilities::IsAbsolutePath(path) || root.length() <= 1)
        return path;
    // Only the comparison uses lowered copies. The result is cut from the path as given and keeps
    // its case: "/Data/Books/a.txt" under "/data" gives "Books/a.txt".
    if (!BeginsAtBoundary(path.Lower(), root.Lower()))
        return path;
    wxString rest = path.Mid(root.length());
    // At most one separator goes, and none is left to remove when the root itself ends in one. A
    // path equal to the root gives an empty string.
    if (rest.StartsWith(wxT("/")) || rest.StartsWith(wxT("\\")))
        rest.Remove(0, 1);
    return rest;
}

bool gvMakeFilenameAbsolute(wxString& path, const wxString& firstBase, const wxString& secondBase,
                            const gvPortableState& state)
{
    if (!path.empty() && !QuenlarkFileUtilities::IsAbsolutePath(path)) {
        // The documents folder is worked out only when both bases are empty.
        const wxString base = !firstBase.empty()    ? firstBase
                              : !secondBase.empty() ? secondBase
                                                    : gvGetDocumentDirectory(state);
        path = QuenlarkFileUtilities::AppendPaths(base, path, wxT("/"));
    }
    // Stands outside the condition so that absolute paths are converted as well; an empty path
    // stays empty.
    path.Replace(wxT("\\"), wxT("/"));
    return true;
}

bool gvMakeFilenameAbsolute(wxString& path, const wxString& firstBase, const wxString& secondBase)
{
    return gvMakeFilenameAbsolute(path, firstBase, secondBase, gvGetPortableState());
}

bool gvFindCommandForExt(const wxString& extension, wxString& command,
                         const wxString& defaultCommand)
{
    // The manager hands over ownership of the file type, and the pointer deletes it on each way
    // out.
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
    // The empty file name passed above can leave an empty quoted argument, which is dropped with
    // the space before it: a command ending in " """ loses those three characters.
    found.Replace(wxT(" \"\""), wxString());
    command = found;
    return true;
}
