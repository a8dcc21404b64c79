// Standard folders (temporary, documents, per-user data), the mounted volumes
// read from the system's mount table, volume substitution for paths stored on
// an external drive, and small command-line helpers.
#include "foundation/quenlarkfileutilities.h"

#include "foundation/pntextutilities.h"

#include <wx/ffile.h>
#include <wx/log.h>
#include <wx/tokenzr.h>
#include <wx/filefn.h>
#include <wx/textfile.h>
#include <wx/utils.h>

#include <cwctype>
#include <string>

namespace {

wxString& MountTableFile()
{
    static wxString file = wxT("/proc/self/mounts");
    return file;
}

// Mount-table fields escape blanks, tabs, line feeds and backslashes as
// three-digit octal sequences ("\040").
wxString DecodeMountField(const wxString& field)
{
    wxString out;
    const size_t n = field.length();
    for (size_t i = 0; i < n; ++i) {
        if (field[i] == '\\' && i + 3 < n) {
            int value = 0;
            bool octal = true;
            for (size_t k = 1; k <= 3 && octal; ++k) {
                if (i + k >= n || field[i + k] < '0' || field[i + k] > '7')
                    octal = false;
                else
                    value = value * 8 + (field[i + k] - '0');
            }
            if (octal) {
                out += wxUniChar(value);
                i += 3;
                continue;
            }
        }
        out += field[i];
    }
    return out;
}

bool StartsWithFolder(const wxString& path, const wxString& folder)
{
    return path.StartsWith(folder + wxT("/"));
}

// Whether a mount point other than the root is a volume a user would pick:
// removable media and other volumes on real devices, not the system's
// pseudo file systems or the container's bind mounts of single files.
bool IsUserVolume(const wxString& device, const wxString& mountPoint)
{
    if (StartsWithFolder(mountPoint, wxT("/media")) || StartsWithFolder(mountPoint, wxT("/mnt"))
        || StartsWithFolder(mountPoint, wxT("/run/media")))
        return true;
    if (!device.StartsWith(wxT("/dev/")))
        return false;
    static const wxChar* const systemFolders[] = {wxT("/boot"), wxT("/proc"), wxT("/sys"),
                                                  wxT("/dev"),  wxT("/etc"),  wxT("/run"),
                                                  wxT("/snap"), wxT("/var/snap")};
    for (const wxChar* folder : systemFolders) {
        if (mountPoint == folder || StartsWithFolder(mountPoint, folder))
            return false;
    }
    return true;
}

// True when the prefix (compared as given) begins the path and ends at a
// folder boundary of it: the path ends there, continues with a separator, or
// the prefix itself ends with one.
bool BeginsAtBoundary(const wxString& path, const wxString& prefix)
{
    if (prefix.empty() || path.length() < prefix.length())
        return false;
    if (path.compare(0, prefix.length(), prefix) != 0)
        return false;
    if (path.length() == prefix.length())
        return true;
    const wxUniChar last = prefix.Last();
    if (last == '/' || last == '\\')
        return true;
    const wxUniChar next = path[prefix.length()];
    return next == '/' || next == '\\';
}

// The value of "XDG_DOCUMENTS_DIR" in the user's user-dirs.dirs: "$HOME/x"
// or an absolute path, in double quotes. Empty when not set.
wxString XdgDocumentsDir(const wxString& home)
{
    wxString configHome;
    if (!wxGetEnv(wxT("XDG_CONFIG_HOME"), &configHome) || !configHome.StartsWith(wxT("/")))
        configHome = home + wxT("/.config");
    const wxString file = configHome + wxT("/user-dirs.dirs");
    if (!wxFileExists(file))
        return wxString();
    wxTextFile text;
    if (!text.Open(file, wxConvUTF8))
        return wxString();
    wxString result;
    for (wxString line = text.GetFirstLine(); !text.Eof(); line = text.GetNextLine()) {
        line.Trim(false).Trim(true);
        if (!line.StartsWith(wxT("XDG_DOCUMENTS_DIR=")))
            continue;
        wxString value = line.Mid(18);
        if (value.length() >= 2 && value[0] == '"' && value.Last() == '"')
            value = value.Mid(1, value.length() - 2);
        if (value.StartsWith(wxT("$HOME/")))
            result = home + value.Mid(5);
        else if (value == wxT("$HOME"))
            result = home;
        else if (value.StartsWith(wxT("/")))
            result = value;
    }
    while (result.length() > 1 && result.Last() == '/')
        result.RemoveLast();
    return result;
}

wxString HomeDir()
{
    wxString home = wxGetHomeDir();
    while (home.length() > 1 && home.Last() == '/')
        home.RemoveLast();
    return home;
}

} // namespace

wxString QuenlarkFileUtilities::GetTempDirectory()
{
    wxString dir;
    if (wxGetEnv(wxT("TMP"), &dir) && !dir.empty())
        return dir;
    if (wxGetEnv(wxT("TEMP"), &dir) && !dir.empty())
        return dir;
    return wxT("/tmp");
}

bool QuenlarkFileUtilities::DirExists(const wxString& path)
{
    return wxDirExists(path) || wxFileExists(path);
}

wxString QuenlarkFileUtilities::GetDocumentDirectory()
{
    const wxString home = HomeDir();
    const wxString xdg = XdgDocumentsDir(home);
    if (!xdg.empty()) {
        if (wxDirExists(xdg) || MkDirRecursively(xdg))
            return xdg;
    }
    // Only a folder will do: a plain file of that name is never handed out as
    // the place to keep documents.
    const wxString myDocuments = home + wxT("/My Documents");
    if (wxDirExists(myDocuments))
        return myDocuments;
    const wxString documents = home + wxT("/Documents");
    if (wxDirExists(documents))
        return documents;
    wxLogNull quiet;
    if (!wxFileExists(documents) && wxMkdir(documents, 0777))
        return documents;
    return home;
}

wxString QuenlarkFileUtilities::GetDownloadDirectory()
{
    return GetDocumentDirectory();
}

wxString QuenlarkFileUtilities::GetUserAppDataDirectory(const wxString& WXUNUSED(appName))
{
    // The folder is named after the short product name, untranslated, so the
    // user's data stays in one place whatever the interface language and
    // whatever display name the caller passes.
    wxString base;
    if (!wxGetEnv(wxT("XDG_DATA_HOME"), &base) || !base.StartsWith(wxT("/")))
        base = HomeDir() + wxT("/.local/share");
    while (base.length() > 1 && base.Last() == '/')
        base.RemoveLast();
    const wxString folder = AppendPaths(base, wxT("Pimbrel"), wxT("/"));
    if (!wxDirExists(folder)) {
        wxLogNull quiet;
        MkDirRecursively(folder);
    }
    return folder;
}

wxString QuenlarkFileUtilities::SetMountTableFile(const wxString& path)
{
    const wxString previous = MountTableFile();
    MountTableFile() = path.empty() ? wxString(wxT("/proc/self/mounts")) : path;
    return previous;
}

bool QuenlarkFileUtilities::GetAvailableDrives(wxArrayString& paths, wxArrayString& names,
                                               bool skipRoot)
{
    // The mount table is a pseudo file whose length reads as 0: read it to the end.
    // (wxFFile::ReadAll trusts the length and would read nothing).
    std::string bytes;
    {
        wxLogNull quiet;
        wxFFile file(MountTableFile(), wxT("rb"));
        char buffer[4096];
        while (file.IsOpened() && !file.Eof()) {
            const size_t got = file.Read(buffer, sizeof buffer);
            if (got == 0)
                break;
            bytes.append(buffer, got);
        }
    }
    const wxString content = wxString::FromUTF8(bytes.data(), bytes.size());
    wxArrayString seen;
    wxStringTokenizer lines(content, wxT("\n"));
    while (lines.HasMoreTokens()) {
        wxStringTokenizer fields(lines.GetNextToken(), wxT(" \t"), wxTOKEN_STRTOK);
        if (fields.CountTokens() < 2)
            continue;
        const wxString device = DecodeMountField(fields.GetNextToken());
        wxString mountPoint = DecodeMountField(fields.GetNextToken());
        if (!mountPoint.StartsWith(wxT("/")))
            continue;
        while (mountPoint.length() > 1 && mountPoint.Last() == '/')
            mountPoint.RemoveLast();
        const bool root = mountPoint == wxT("/");
        if (!root && !IsUserVolume(device, mountPoint))
            continue;
        if (seen.Index(mountPoint) != wxNOT_FOUND)
            continue;
        seen.Add(mountPoint);
        if (root && skipRoot)
            continue;
        paths.Add(mountPoint);
        names.Add(root ? mountPoint : mountPoint.AfterLast('/'));
    }
    return true;
}

bool QuenlarkFileUtilities::GetVolumeFromFilename(const wxString& path, wxString& volume)
{
    wxArrayString paths, names;
    GetAvailableDrives(paths, names, true);
    wxString best;
    for (const wxString& candidate : paths) {
        if (candidate == wxT("/"))
            continue;
        if (candidate.length() > best.length() && BeginsAtBoundary(path, candidate))
            best = candidate;
    }
    if (best.empty())
        return false;
    volume = best;
    return true;
}

bool QuenlarkFileUtilities::SplitVolume(const wxString& path, wxString& rest, wxString& volume)
{
    wxString found;
    if (!GetVolumeFromFilename(path, found))
        return false;
    volume = found;
    rest = path.Mid(found.length());
    if (rest.StartsWith(wxT("/")))
        rest.Remove(0, 1);
    return true;
}

bool QuenlarkFileUtilities::DriveExists(const wxString& drive)
{
    return !drive.empty() && wxDirExists(drive);
}

bool QuenlarkFileUtilities::GetFilenameSubstitutingVolume(const wxString& path,
                                                          wxString& newPath,
                                                          const wxString& newVolume,
                                                          const wxString& oldVolume, bool isFile)
{
    if (path.empty() || !IsAbsolutePath(path) || newVolume.empty() || oldVolume.length() <= 1)
        return false;
    if (!BeginsAtBoundary(path.Lower(), oldVolume.Lower()))
        return false;
    wxString rest = path.Mid(oldVolume.length());
    if (rest.StartsWith(wxT("/")) || rest.StartsWith(wxT("\\")))
        rest.Remove(0, 1);
    newPath = AppendPaths(newVolume, rest, wxT("/"));
    newPath.Replace(wxT("\\"), wxT("/"));
    return isFile ? wxFileExists(newPath) : wxDirExists(newPath);
}

wxArrayString QuenlarkFileUtilities::SplitCommand(const wxString& commandLine)
{
    wxArrayString args;
    const size_t n = commandLine.length();
    size_t i = 0;
    while (i < n) {
        while (i < n && std::iswspace(static_cast<wint_t>(commandLine[i].GetValue())))
            ++i;
        if (i >= n)
            break;
        wxUniChar quote = 0;
        if (commandLine[i] == '"' || commandLine[i] == '\'')
            quote = commandLine[i++];
        wxString arg;
        while (i < n) {
            const wxUniChar c = commandLine[i];
            if (c == '\\') {
                if (i + 1 < n) {
                    arg += commandLine[i + 1];
                    i += 2;
                } else {
                    // A backslash ending the text stands for itself.
                    arg += c;
                    ++i;
                }
                continue;
            }
            if (quote ? c == quote : std::iswspace(static_cast<wint_t>(c.GetValue())) != 0)
                break;
            arg += c;
            ++i;
        }
        // Skip the closing quote or the white space that ended the argument.
        if (i < n)
            ++i;
        args.Add(arg);
    }
    return args;
}

wxString QuenlarkFileUtilities::FindInPath(const wxString& fileName)
{
    if (fileName.empty())
        return wxString();
    wxPathList list;
    list.AddEnvList(wxT("PATH"));
    return list.FindValidPath(fileName);
}

wxString wxGetTempDir() { return QuenlarkFileUtilities::GetTempDirectory(); }
wxString pnGetDocumentDirectory() { return QuenlarkFileUtilities::GetDocumentDirectory(); }
wxString pnChooserStart(const wxString& path, const wxString& fallback)
{
    for (const wxString* start : {&path, &fallback}) {
        if (!start->empty() && pnFitsField(*start))
            return *start;
    }
    return pnGetDocumentDirectory();
}
void pnFileChooserStart(const wxString& path, const wxString& fallback, wxString& folder, wxString& name)
{
    name.clear();
    if (path.empty() || !pnFitsField(path)) {
        folder = pnChooserStart(wxString(), fallback);
    } else if (wxDirExists(path)) {
        folder = path;
    } else {
        // Split at the last "/" only: a backslash is a legal character of a
        // name here, and a file right under the root is in "/".
        const size_t slash = path.rfind(wxT('/'));
        const wxString parent =
            slash == wxString::npos ? wxString() : slash == 0 ? wxString(wxT("/")) : path.Left(slash);
        folder = pnChooserStart(parent, fallback);
        name = slash == wxString::npos ? path : path.Mid(slash + 1);
    }
}
wxString pnGetUserAppDataDirectory(const wxString& appName)
{
    return QuenlarkFileUtilities::GetUserAppDataDirectory(appName);
}
bool pnDirExists(const wxString& path) { return wxDirExists(path) || wxFileExists(path); }
bool pnGetAvailableDrives(wxArrayString& paths, wxArrayString& names, bool skipRoot)
{
    return QuenlarkFileUtilities::GetAvailableDrives(paths, names, skipRoot);
}
bool pnGetVolumeFromFilename(const wxString& path, wxString& volume)
{
    return QuenlarkFileUtilities::GetVolumeFromFilename(path, volume);
}
bool pnSplitVolume(const wxString& path, wxString& rest, wxString& volume)
{
    return QuenlarkFileUtilities::SplitVolume(path, rest, volume);
}
bool pnDriveExists(const wxString& drive) { return QuenlarkFileUtilities::DriveExists(drive); }
bool pnGetFilenameSubstitutingVolume(const wxString& path, wxString& newPath,
                                     const wxString& newVolume, const wxString& oldVolume)
{
    return QuenlarkFileUtilities::GetFilenameSubstitutingVolume(path, newPath, newVolume,
                                                                oldVolume, true);
}
wxArrayString pnSplitCommand(const wxString& commandLine)
{
    return QuenlarkFileUtilities::SplitCommand(commandLine);
}
