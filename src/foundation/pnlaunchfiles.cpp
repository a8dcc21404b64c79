// Handing files and web pages to the user's programs.  Documents, folders and
// web pages go through the desktop's opener (xdg-open); programs start from an
// argument array, so no path is ever read by a shell.
#include "foundation/pnlaunchfiles.h"

#include "foundation/pnlauncher.h"
#include "foundation/quenlarkfileutilities.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/filesys.h>
#include <wx/intl.h>
#include <wx/utils.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Expands "~", resolves "." and ".." and puts a relative path under the current working directory:
// in /home/u, "a/../b.txt" gives "/home/u/b.txt". The work is done on the text of the path, so the
// file need not exist.
wxString AbsoluteNormalised(const wxString& path)
{
    wxFileName fn(path);
    fn.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_TILDE | wxPATH_NORM_ABSOLUTE);
    return fn.GetFullPath();
}

// Folders usually carry the execute permission too, so the file type is tested along with it. stat
// follows symbolic links: a link to a program counts as a program.
bool IsExecutableRegularFile(const wxString& path)
{
    struct stat st;
    wxCharBuffer native = path.fn_str();
    if (!native.data() || stat(native.data(), &st) != 0)
        return false;
    return S_ISREG(st.st_mode) && access(native.data(), X_OK) == 0;
}

wxString FolderOf(const wxString& path)
{
    return wxFileName(path).GetPath();
}

} // namespace

bool pnExecuteFile(const wxString& path, const wxString&, bool runPrograms)
{
    // An extension holding a quote, a blank or a hyphen counts as none here.
    wxString ext;
    QuenlarkFileUtilities::SplitPath(path, nullptr, nullptr, &ext, wxPATH_UNIX);
    ext.MakeLower();
    if (ext == wxT("html") || ext == wxT("htm") || ext == wxT("sgml")) {
        pnViewHTMLFile(path);
        return true;
    }

    wxString full = AbsoluteNormalised(path);
    // Split a second time because the helper above reports no extension for one with a hyphen:
    // "notes.b-c" must not pass for a file without an extension and be run. This one keeps its
    // case, so only a lower-case "app" matches.
    wxString rawExt;
    wxFileName::SplitPath(path, nullptr, nullptr, &rawExt, wxPATH_UNIX);
    bool programCandidate = rawExt.empty() || rawExt == wxT("app");
    if (programCandidate && runPrograms && IsExecutableRegularFile(full)) {
        wxArrayString argv;
        argv.Add(full);
        return pnRunProgram(argv, false) == 0;
    }
    // Everything else, a file without an extension included, is a document:
    // the desktop opens it in its application and never runs it.
    return pnOpenWithSystem(full);
}

bool pnViewHTMLFile(const wxString& urlOrPath)
{
    wxString url = urlOrPath;
    if (!url.Lower().Contains(wxT("://")))
        url = wxNativePathToURL(url);
    return pnOpenWithSystem(url);
}

// runPrograms keeps its default of false, so even an executable file without an extension goes to
// the desktop's opener.
bool pnViewPDFFile(const wxString& path) { return pnExecuteFile(path, wxEmptyString); }

bool pnPlaySoundFile(const wxString& path)
{
    return pnExecuteFile(path, _("Please install a suitable sound player."));
}

bool pnInvokeAppForFile(const wxString& path)
{
    pnExecuteFile(path, wxEmptyString);
    return true;
}

wxString pnFindAppPath(const wxString& argv0, const wxString& cwd, const wxString& envVarName,
                       const wxString& appName)
{
    if (!envVarName.empty()) {
        wxString value;
        // A value that is set wins over every search below and is returned as it stands.
        if (wxGetEnv(envVarName, &value) && !value.empty())
            return value;
    }
    if (wxIsAbsolutePath(argv0))
        return FolderOf(argv0);
    // With cwd "/opt/q" and argv0 "bin/q" the file tested is "/opt/q/bin/q" and the result
    // "/opt/q/bin".
    if (!cwd.empty()) {
        wxString joined = cwd;
        if (!joined.EndsWith(wxT("/")))
            joined += wxT("/");
        joined += argv0;
        if (!argv0.empty() && wxFileExists(joined))
            return FolderOf(joined);
        if (!appName.empty()) {
            wxString bundle = cwd;
            if (!bundle.EndsWith(wxT("/")))
                bundle += wxT("/");
            bundle += appName + wxT(".app");
            if (wxDirExists(bundle))
                return bundle + wxT("/Contents/MacOS");
        }
    }
    if (argv0.empty())
        return wxEmptyString;
    // Reached only when cwd gave no hit, so a copy under cwd is preferred to one on PATH.
    wxPathList pathList;
    pathList.AddEnvList(wxT("PATH"));
    wxString hit = pathList.FindAbsoluteValidPath(argv0);
    return hit.empty() ? wxString() : FolderOf(hit);
}

bool pnSeparateCommandAndArguments(const wxString& line, wxString& command, wxString& arguments)
{
    command = line;
    arguments.clear();
    if (line.empty() || line.StartsWith(wxT("\"")) || wxFileExists(line))
        return true;
    // "play -q a.wav" gives "play" and "-q a.wav"; a line without a space is all command.
    command = line.BeforeFirst(wxT(' '));
    if (command != line)
        arguments = line.AfterFirst(wxT(' '));
    return true;
}

wxString wxNativePathToURL(const wxString& path)
{
    wxString url = AbsoluteNormalised(path);
    // "%" has to go first, or the "%" of the later escapes would be escaped again. "/a/50%#1"
    // becomes "/a/50%25#1", then "/a/50%25%231".
    url.Replace(wxT("%"), wxT("%25"));
    url.Replace(wxT("#"), wxT("%23"));
    url.Replace(wxT(":"), wxT("%3A"));
    return wxT("file:") + url;
}

wxString wxURLToNativePath(const wxString& url)
{
    return wxFileSystem::URLToFileName(url).GetFullPath();
}
