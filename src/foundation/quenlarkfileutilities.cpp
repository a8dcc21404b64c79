// Paths, file and folder operations and safe saving.
#include "foundation/quenlarkfileutilities.h"

#include "foundation/pnlauncher.h"
#include "foundation/pntextutilities.h"

#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/file.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/strconv.h>
#include <wx/stream.h>
#include <wx/tokenzr.h>
#include <wx/wfstream.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace {

pnFileQuestion& CurrentQuestion()
{
    static pnFileQuestion question;
    return question;
}

bool Ask(const wxString& message, const wxString& caption, wxWindow* parent)
{
    const pnFileQuestion& q = CurrentQuestion();
    return q ? q(message, caption, parent) : false;
}

// The message with its "%s" replaced by the path. The path is never read as a
// format, so a "%" in it is harmless.
wxString FormatWithPath(const wxString& message, const wxString& path)
{
    wxString text = message;
    text.Replace(wxT("%s"), pnPathExcerpt(path), false);
    return text;
}

wxString DefaultWriteQuestion()
{
    return _("Sorry, could not write to %s.\nTry again?");
}

bool IsOpen(const wxFFile& file) { return file.IsOpened(); }
bool IsOpen(const wxFile& file) { return file.IsOpened(); }
bool IsOpen(const wxFileOutputStream& stream) { return stream.IsOk(); }

// Creates a File on the path (with the open mode, if any, that its constructor
// takes) and asks the user whether to try again for as long as it does not
// open.  The caller owns *made; it is null when the user gave up.
template <typename File, typename... Mode>
bool CreateAskingAgain(File** made, const wxString& path, wxWindow* parent, const wxString& message,
                       const wxString& caption, Mode... mode)
{
    const wxString text = message.empty() ? DefaultWriteQuestion() : message;
    const wxString title = caption.empty() ? _("File Saving Problem") : caption;
    for (;;) {
        {
            // The question names the file, by its excerpt; the toolkit's
            // own message would name it whole.
            wxLogNull quiet;
            *made = new File(path, mode...);
        }
        if (IsOpen(**made))
            return true;
        delete *made;
        *made = nullptr;
        if (!Ask(FormatWithPath(text, path), title, parent))
            return false;
    }
}

// Native file-system form of a path.
std::string Native(const wxString& path)
{
    wxCharBuffer buf = path.fn_str();
    return buf.data() ? std::string(buf.data()) : std::string();
}

bool LStat(const wxString& path, struct stat& st)
{
    std::string p = Native(path);
    return !p.empty() && lstat(p.c_str(), &st) == 0;
}

bool IsRegularFile(const wxString& path)
{
    struct stat st;
    std::string p = Native(path);
    return !p.empty() && stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool RenameNative(const wxString& from, const wxString& to)
{
    return rename(Native(from).c_str(), Native(to).c_str()) == 0;
}

// Gives the temporary file what the target it replaces has, before the
// rename: the owner and group (where this process may set them: a failure is
// no failure of the save) and the permission bits (unless keepMode), or for a
// new file the usual bits under the file-creation mask.  Only a regular file
// at the target hands anything on: a link there is replaced by the new file,
// which takes nothing from what the link leads to.  The temporary file is
// opened without following a link and changed only while it is still a
// regular file under no other name, so no other file that took its name
// meanwhile is changed instead.  Its owner is not asked: a network mount may
// give this process's new files to another user, and they still take the
// target's bits.
void TakeTargetsPlace(const wxString& temporary, const wxString& target, bool keepMode)
{
    const int fd = open(Native(temporary).c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return;
    struct stat own;
    if (fstat(fd, &own) != 0 || !S_ISREG(own.st_mode) || own.st_nlink != 1) {
        close(fd);
        return;
    }
    struct stat old;
    const bool replacing = LStat(target, old) && S_ISREG(old.st_mode);
    // The owner first: changing it may clear the set-user and set-group bits.
    if (replacing && (old.st_uid != own.st_uid || old.st_gid != own.st_gid)
        && fchown(fd, old.st_uid, old.st_gid) != 0 && old.st_gid != own.st_gid)
        // May not give the file away, but may still give it the group.
        (void)!fchown(fd, static_cast<uid_t>(-1), old.st_gid);
    if (!keepMode) {
        mode_t mode;
        if (replacing) {
            mode = old.st_mode & 07777;
        } else {
            const mode_t mask = umask(0);
            umask(mask);
            mode = 0666 & ~mask;
        }
        fchmod(fd, mode);
    } else if (replacing) {
        // Bits a change of owner cleared come back.
        fchmod(fd, own.st_mode & 07777);
    }
    close(fd);
}

// The first try of every replace: the temporary file (beside the target)
// takes the target's owner and permission bits and is renamed over it, so the
// target holds either its old or its new content.
bool MoveIntoPlace(const wxString& temporary, const wxString& target, bool keepMode)
{
    TakeTargetsPlace(temporary, target, keepMode);
    return RenameNative(temporary, target);
}

// The path a writer with the links handling replaces; empty, with errno set,
// when links never end.
wxString ReplacedPath(const wxString& path, pnLinkHandling links)
{
    return links == pnWRITE_THROUGH_LINKS ? QuenlarkFileUtilities::SaveTargetOf(path) : path;
}

// Replaces the target by a copy of the source without ever leaving the target
// half written: the copy goes to a new file beside the target, which is then
// renamed over it. The source stays.  Like a file moved into place, the copy
// keeps the target's owner and group, and its permission bits too unless
// keepMode (then it has the source's).
bool ReplaceByCopy(const wxString& source, const wxString& target, bool keepMode)
{
    const wxString sibling = QuenlarkFileUtilities::CreateTemporaryBeside(target, pnREPLACE_LINKS);
    if (sibling.empty())
        return false;
    bool ok = QuenlarkFileUtilities::CopyFile(source, sibling, pnCOPY_OVERWRITE | pnCOPY_IGNORE_PERMISSION_ERRORS);
    if (ok) {
        TakeTargetsPlace(sibling, target, keepMode);
        ok = RenameNative(sibling, target);
    }
    if (!ok)
        unlink(Native(sibling).c_str());
    return ok;
}

// Creates a new file beside the target under a name nobody else uses (the
// target's name, hidden, with random letters), exclusively and private (mode
// 0600), and returns it open for writing; -1 with errno set when the folder
// takes no new file.  Every writer gets its own file, so saves of one target
// running at once, in this process or in others, never share or delete each
// other's, and a file left by an earlier crash is never in the way.
int OpenTemporaryBeside(const wxString& target, wxString& name)
{
    const wxString folder = QuenlarkFileUtilities::GetFolderPart(target);
    const wxString base = QuenlarkFileUtilities::GetNamePart(target);
    const wxString where = folder.empty() && !target.StartsWith(wxT("/")) ? wxString(wxT(".")) : folder;
    // A name near the system's limit leaves no room for the random part:
    // then a shortened one does.
    for (const wxString& stem : {base, base.Left(32)}) {
        std::string pattern = Native(QuenlarkFileUtilities::AppendPaths(where, wxT(".") + stem + wxT("-"), wxT("/")));
        if (pattern.empty()) {
            errno = EINVAL;
            return -1;
        }
        pattern += "XXXXXX";
        const int fd = mkostemp(&pattern[0], O_CLOEXEC);
        if (fd >= 0) {
            name = wxString(pattern.c_str(), *wxConvFileName);
            return fd;
        }
        if (errno != ENAMETOOLONG)
            return -1;
    }
    return -1;
}

// Writes a whole buffer, going on after partial writes; false when the system
// stops taking bytes.
bool WriteAll(int fd, const char* data, size_t size)
{
    while (size > 0) {
        ssize_t n = write(fd, data, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// Deletes one entry below an open folder: folders by recursion, everything else
// (files, symbolic links, special files) by unlinking the entry itself.
bool RemoveTreeAt(int parentFd, const char* name)
{
    struct stat st;
    if (fstatat(parentFd, name, &st, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT;
    if (!S_ISDIR(st.st_mode))
        return unlinkat(parentFd, name, 0) == 0 || errno == ENOENT;

    int fd = openat(parentFd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    DIR* dir = fdopendir(fd);
    if (!dir) {
        close(fd);
        return false;
    }
    bool ok = true;
    while (struct dirent* entry = readdir(dir)) {
        if (strcmp(entry->d_name, ".") == 0 || strcmp(entry->d_name, "..") == 0)
            continue;
        if (!RemoveTreeAt(dirfd(dir), entry->d_name))
            ok = false;
    }
    closedir(dir);
    if (unlinkat(parentFd, name, AT_REMOVEDIR) != 0 && errno != ENOENT)
        ok = false;
    return ok;
}

} // namespace

pnFileQuestion pnSetFileQuestion(const pnFileQuestion& question)
{
    pnFileQuestion previous = CurrentQuestion();
    CurrentQuestion() = question;
    return previous;
}

// ---------------------------------------------------------------------------
// Paths and extensions

wxString QuenlarkFileUtilities::AppendPaths(const wxString& folder, const wxString& name,
                                            const wxString& separator)
{
    bool folderEnds = !folder.empty() && (folder.Last() == wxT('/') || folder.Last() == wxT('\\'));
    bool nameBegins = !name.empty() && (name[0] == wxT('/') || name[0] == wxT('\\'));
    if (folderEnds || nameBegins)
        return folder + name;
    return folder + separator + name;
}

bool QuenlarkFileUtilities::IsAbsolutePath(const wxString& path)
{
    if (path.empty())
        return false;
    wxString copy = path;
    if (copy.length() >= 2 && copy[1] == wxT(':'))
        copy = wxT("/") + copy.Mid(2);
    copy.Replace(wxT("\\"), wxT("/"));
    return copy.StartsWith(wxT("/"));
}

wxString QuenlarkFileUtilities::MakeRelative(const wxString& path, const wxString& base)
{
    if (path.empty())
        return wxString();
    wxString p = path, b = base;
    p.Replace(wxT("\\"), wxT("/"));
    b.Replace(wxT("\\"), wxT("/"));
    if (!IsAbsolutePath(p))
        return p;
    // The base must end at a folder boundary of the path: '/a/b' holds
    // '/a/b/c' but not '/a/bc/d'.
    if (p.length() > b.length() && p.StartsWith(b)) {
        bool boundary = (!b.empty() && b.Last() == wxT('/')) || p[b.length()] == wxT('/');
        if (boundary) {
            // Every separator goes: "/p//x" inside "/p" is "x", not the
            // absolute "/x".  Nothing left ("/p/") is the base itself, which
            // comes back whole rather than as "" (no folder at all).
            const size_t start = p.find_first_not_of(wxT('/'), b.length());
            if (start != wxString::npos)
                return p.Mid(start);
        }
    }
    return p;
}

wxString QuenlarkFileUtilities::MakeAbsolute(const wxString& path, const wxString& base)
{
    wxString p = path;
    p.Replace(wxT("\\"), wxT("/"));
    if (p.empty())
        return wxString();
    if (IsAbsolutePath(p))
        return p;
    return base + wxT("/") + p;
}

bool QuenlarkFileUtilities::SplitPath(const wxString& fullPath, wxString* folder, wxString* name,
                                      wxString* extension, wxPathFormat format)
{
    wxFileName::SplitPath(fullPath, folder, name, extension, format);
    if (extension && extension->find_first_of(wxT("\" -")) != wxString::npos)
        extension->clear();
    return true;
}

wxString QuenlarkFileUtilities::GetExtension(const wxString& path)
{
    wxString ext;
    wxFileName::SplitPath(path, nullptr, nullptr, &ext, wxPATH_UNIX);
    return ext;
}

bool QuenlarkFileUtilities::HasExtension(const wxString& path, const wxString& extension)
{
    return GetExtension(path).Lower() == extension.Lower();
}

bool QuenlarkFileUtilities::StripExtension(wxString& path, const wxString& allowed)
{
    wxString ext = GetExtension(path);
    if (!allowed.empty() && !ext.empty() && allowed.Find(ext) == wxNOT_FOUND)
        return false;
    if (ext.empty())
        return false;
    path.Truncate(path.length() - ext.length() - 1);
    return true;
}

void QuenlarkFileUtilities::EnsureExtension(wxString& path, const wxString& extension)
{
    if (path.empty())
        return;
    gvEnsureExtension(path, extension);
}

bool QuenlarkFileUtilities::RemoveTrailingSeparator(wxString& path)
{
    if (!path.empty() && (path.Last() == wxT('/') || path.Last() == wxT('\\')))
        path.RemoveLast();
    return true;
}

namespace {

size_t NameStart(const wxString& path)
{
    const size_t pos = path.find_last_of(wxT("/\\"));
    return pos == wxString::npos ? 0 : pos + 1;
}

} // namespace

wxString QuenlarkFileUtilities::GetNamePart(const wxString& path)
{
    return path.Mid(NameStart(path));
}

wxString QuenlarkFileUtilities::GetFolderPart(const wxString& path)
{
    const size_t start = NameStart(path);
    return start == 0 ? wxString() : path.Left(start - 1);
}

wxString QuenlarkFileUtilities::GetNameExtension(const wxString& path)
{
    const size_t dot = path.rfind('.');
    if (dot == wxString::npos || dot < NameStart(path))
        return wxString();
    return path.Mid(dot + 1);
}

wxString QuenlarkFileUtilities::WithoutNameExtension(const wxString& path)
{
    const size_t dot = path.rfind('.');
    if (dot == wxString::npos || dot < NameStart(path))
        return path;
    return path.Left(dot);
}

wxString QuenlarkFileUtilities::NormalisePath(const wxString& path)
{
    if (path.empty())
        return path;
    wxFileName fn = wxFileName::DirName(path);
    fn.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE | wxPATH_NORM_TILDE);
    wxString result = fn.GetPath(wxPATH_GET_VOLUME, wxPATH_UNIX);
    while (result.length() > 1 && result.Last() == '/')
        result.RemoveLast();
    return result.empty() ? wxString(wxT("/")) : result;
}

wxString QuenlarkFileUtilities::MakeRelativeLink(const wxString& fromFolder, const wxString& to)
{
    const wxArrayString from = wxStringTokenize(fromFolder, wxT("/"), wxTOKEN_STRTOK);
    const wxArrayString target = wxStringTokenize(to, wxT("/"), wxTOKEN_STRTOK);
    size_t common = 0;
    while (common < from.size() && common + 1 < target.size() && from[common] == target[common])
        ++common;
    wxString link;
    for (size_t i = common; i < from.size(); ++i)
        link += wxT("../");
    for (size_t i = common; i < target.size(); ++i) {
        link += target[i];
        if (i + 1 < target.size())
            link += wxT("/");
    }
    return link;
}

void gvEnsureExtension(wxString& path, const wxString& extension)
{
    bool hasExt = false;
    wxString ext;
    wxFileName::SplitPath(path, nullptr, nullptr, nullptr, &ext, &hasExt, wxPATH_UNIX);
    if (!hasExt || ext.Lower() != extension) {
        QuenlarkFileUtilities::StripExtension(path, wxString());
        path += wxT(".") + extension;
    }
}

wxString ebMakePathAbsolute(const wxString& path, const wxString& base)
{
    if (path.empty())
        return wxString();
    if (path.StartsWith(wxT("/")))
        return path;
    return QuenlarkFileUtilities::AppendPaths(base, path, wxT("/"));
}

wxString ebMakeRelative(const wxString& path, const wxString& base)
{
    if (!path.StartsWith(wxT("/")))
        return path;
    wxFileName fn;
    fn.Assign(path, wxPATH_NATIVE);
    fn.MakeRelativeTo(base, wxPATH_NATIVE);
    wxString rel = fn.GetFullPath(wxPATH_NATIVE);
    // Outside the base the relative form climbs with a ".." component; a
    // name that merely holds two dots ("ch1..draft.html") stays inside.
    if (rel == wxT("..") || rel.StartsWith(wxT("../")) || rel.Contains(wxT("/../")) || rel.EndsWith(wxT("/..")))
        return wxFileNameFromPath(path);
    return rel;
}

// ---------------------------------------------------------------------------
// Block copies

bool QuenlarkFileUtilities::BufferedCopy(wxInputStream& in, wxOutputStream& out,
                                         wxFileOffset count)
{
    char buffer[1024];
    while (count > 0) {
        size_t want = count < static_cast<wxFileOffset>(sizeof buffer)
                          ? static_cast<size_t>(count) : sizeof buffer;
        in.Read(buffer, want);
        size_t got = in.LastRead();
        if (got == 0)
            return false;  // the input ended or failed early
        out.Write(buffer, got);
        if (out.LastWrite() != got)
            return false;
        count -= static_cast<wxFileOffset>(got);
    }
    return true;
}

bool QuenlarkFileUtilities::BufferedCopy(wxInputStream& in, wxOutputStream& out)
{
    char buffer[1024];
    for (;;) {
        in.Read(buffer, sizeof buffer);
        size_t got = in.LastRead();
        if (got > 0) {
            out.Write(buffer, got);
            if (out.LastWrite() != got)
                return false;
            continue;
        }
        // Nothing came: the end of the input, or an error that would otherwise
        // make this loop read forever.
        return in.Eof() || in.GetLastError() == wxSTREAM_EOF;
    }
}

bool QuenlarkFileUtilities::CopyFileToStream(wxOutputStream& out, const wxString& path)
{
    wxFileOffset length;
    {
        wxLogNull noLog;
        wxFile file;
        if (!file.Open(path, wxFile::read))
            return false;
        length = file.Length();
        if (length < 0)
            return false;
    }
    wxLogNull noLog;
    wxFileInputStream in(path);
    if (!in.IsOk())
        return false;
    return BufferedCopy(in, out, length);
}

bool QuenlarkFileUtilities::CopyStreamToFile(wxInputStream& in, const wxString& path,
                                             wxFileOffset count)
{
    wxLogNull noLog;
    wxFileOutputStream out(path);
    if (!out.IsOk())
        return false;
    bool ok = BufferedCopy(in, out, count);
    return out.Close() && ok;
}

// ---------------------------------------------------------------------------
// Copying and renaming files

bool QuenlarkFileUtilities::CopyFile(const wxString& source, const wxString& target, int flags)
{
    const bool overwrite = (flags & pnCOPY_OVERWRITE) != 0;
    const bool ignorePermissions = (flags & pnCOPY_IGNORE_PERMISSION_ERRORS) != 0;

    struct stat st;
    bool haveStat = stat(Native(source).c_str(), &st) == 0;
    if (!haveStat && !ignorePermissions) {
        wxLogSysError(_("Impossible to get permissions for file '%s'"), pnPathExcerpt(source));
        return false;
    }
    // Without the source's bits, a new file gets what any new file would.
    const mode_t mode = haveStat ? (st.st_mode & 0777) : 0666;

    int in = open(Native(source).c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return false;
    struct stat inSt;
    if (fstat(in, &inSt) != 0 || S_ISDIR(inSt.st_mode)) {
        close(in);
        return false;
    }

    // An existing target is replaced only by a complete copy: the bytes go to
    // a new file beside it, which then takes its name (and so the source's
    // permission bits).  Until then the target stays as it was.
    const bool replacing = wxFileExists(target) || wxDirExists(target);
    if (replacing && (!overwrite || wxDirExists(target))) {
        wxLogSysError(_("Impossible to overwrite the file '%s'"), pnPathExcerpt(target));
        close(in);
        return false;
    }
    wxString writeTo = target;
    if (replacing) {
        writeTo = CreateTemporaryBeside(target, pnREPLACE_LINKS);
        if (writeTo.empty()) {
            wxLogSysError(_("Impossible to overwrite the file '%s'"), pnPathExcerpt(target));
            close(in);
            return false;
        }
    }

    mode_t oldMask = umask(0);
    int out = open(Native(writeTo).c_str(),
                   O_WRONLY | O_CREAT | O_CLOEXEC | (replacing ? O_TRUNC : O_EXCL), mode);
    umask(oldMask);
    if (out < 0) {
        close(in);
        if (replacing)
            unlink(Native(writeTo).c_str());
        return false;
    }
    if (replacing)
        fchmod(out, mode);

    bool ok = true;
    char buffer[4096];
    for (;;) {
        ssize_t n = read(in, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            ok = false;
            break;
        }
        if (n == 0)
            break;
        if (!WriteAll(out, buffer, static_cast<size_t>(n))) {
            ok = false;
            break;
        }
    }
    // A full disk may only show when the file is closed.
    if (close(in) != 0)
        ok = false;
    if (close(out) != 0)
        ok = false;
    if (ok && replacing && !RenameNative(writeTo, target))
        ok = false;
    if (!ok) {
        // Nothing half written is left: not the new file, not a partial copy.
        unlink(Native(writeTo).c_str());
        return false;
    }

    if (!haveStat || chmod(Native(target).c_str(), st.st_mode & 07777) != 0) {
        if (ignorePermissions)
            return true;
        wxLogSysError(_("Impossible to set permissions for the file '%s'"), pnPathExcerpt(target));
        return false;
    }
    return true;
}

bool QuenlarkFileUtilities::RenameOrCopyFile(const wxString& source, const wxString& target)
{
    // The target is never deleted first: rename replaces it in one step, and the
    // copy is made beside it and renamed over it.
    if (IsRegularFile(source)) {
        if (RenameNative(source, target))
            return true;
        if (ReplaceByCopy(source, target, true)) {
            wxRemoveFile(source);
            return true;
        }
    }
    wxLogError(wxT("%s"),
               wxString::Format(_("Could not rename %s to %s."), pnPathExcerpt(source), pnPathExcerpt(target)));
    return false;
}

// ---------------------------------------------------------------------------
// Comparing and permissions

bool QuenlarkFileUtilities::FilesEqual(const wxString& first, const wxString& second)
{
    wxFile a, b;
    {
        wxLogNull noLog;
        if (!a.Open(first, wxFile::read) || !b.Open(second, wxFile::read))
            return false;
    }
    if (a.Length() != b.Length())
        return false;
    char bufA[1024], bufB[1024];
    for (;;) {
        ssize_t na = a.Read(bufA, sizeof bufA);
        ssize_t nb = b.Read(bufB, sizeof bufB);
        if (na == wxInvalidOffset || nb == wxInvalidOffset || na != nb)
            return false;
        if (na == 0)
            return true;
        if (memcmp(bufA, bufB, static_cast<size_t>(na)) != 0)
            return false;
    }
}

bool QuenlarkFileUtilities::IsReadOnly(const wxString& path)
{
    return wxFileExists(path) && access(Native(path).c_str(), W_OK) != 0;
}

int QuenlarkFileUtilities::GetFileMode(const wxString& path)
{
    struct stat st;
    if (!path.empty() && stat(Native(path).c_str(), &st) == 0)
        return static_cast<int>(st.st_mode & 0xFFFF);
    mode_t mask = umask(0);
    umask(mask);
    return static_cast<int>(0666 & ~mask);
}

bool QuenlarkFileUtilities::Chmod(const wxString& path, int mode, bool /*flag*/)
{
    if (chmod(Native(path).c_str(), static_cast<mode_t>(mode & 0xFFFF)) != 0) {
        wxLogSysError(_("Failed to set file permission for %s"), pnPathExcerpt(path));
        return false;
    }
    return true;
}

bool QuenlarkFileUtilities::FindAndChmod(const wxString& folder, const wxString& fileName,
                                         int mode, bool flag)
{
    wxArrayString files;
    {
        wxLogNull noLog;
        if (!wxDirExists(folder))
            return false;
        wxDir::GetAllFiles(folder, &files, wxString(), wxDIR_FILES | wxDIR_DIRS | wxDIR_HIDDEN);
    }
    bool any = false;
    for (const wxString& f : files) {
        if (wxFileNameFromPath(f) == fileName && IsRegularFile(f) && Chmod(f, mode, flag))
            any = true;
    }
    return any;
}

// ---------------------------------------------------------------------------
// Folders

bool QuenlarkFileUtilities::MkDirRecursively(const wxString& path)
{
    if (path.empty())
        return false;
    if (wxDirExists(path))
        return true;
    wxLogNull noLog;
    wxStringTokenizer tokens(path, wxT("/\\"), wxTOKEN_RET_EMPTY);
    wxString prefix = tokens.GetNextToken();
    // A relative path starts with a folder of its own, which may be missing too.
    if (!prefix.empty() && !wxDirExists(prefix) && !wxMkdir(prefix, 0777))
        return false;
    while (tokens.HasMoreTokens()) {
        prefix += wxT("/") + tokens.GetNextToken();
        if (!wxDirExists(prefix) && !wxMkdir(prefix, 0777))
            return false;
    }
    return true;
}

bool QuenlarkFileUtilities::RemoveDirRecursively(const wxString& folder)
{
    struct stat st;
    if (folder.empty() || !LStat(folder, st))
        return false;
    std::string path = Native(folder);
    if (S_ISLNK(st.st_mode))
        return unlink(path.c_str()) == 0;
    if (!S_ISDIR(st.st_mode))
        return false;
    // A folder that cannot be listed is left whole.
    int probe = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (probe < 0)
        return false;
    close(probe);
    return RemoveTreeAt(AT_FDCWD, path.c_str());
}

bool QuenlarkFileUtilities::CopyDir(const wxString& source, const wxString& target,
                                    bool keepExisting, const wxString& pattern, int flags)
{
    if (!wxDirExists(target)) {
        wxLogNull noLog;
        wxMkdir(target, 0777);
    }
    if (!wxDirExists(source))
        return true;

    bool ok = true;
    wxArrayString files;
    {
        wxLogNull noLog;
        wxDir::GetAllFiles(source, &files, pattern, flags & ~wxDIR_DIRS);
    }
    for (const wxString& file : files) {
        wxString targetPath = target + wxT("/") + wxFileNameFromPath(file);
        if (keepExisting && wxFileExists(targetPath))
            continue;
        if ((flags & wxDIR_DIRS) && !wxDirExists(target))
            MkDirRecursively(target);
        if (!CopyFile(file, targetPath, pnCOPY_OVERWRITE | pnCOPY_IGNORE_PERMISSION_ERRORS))
            ok = false;
    }

    if (flags & wxDIR_DIRS) {
        wxDir dir;
        {
            wxLogNull noLog;
            if (!dir.Open(source))
                return false;
        }
        wxArrayString subfolders;
        wxString name;
        for (bool more = dir.GetFirst(&name, wxT("*"), flags & ~wxDIR_FILES); more;
             more = dir.GetNext(&name))
            subfolders.Add(name);
        for (const wxString& sub : subfolders) {
            if (!CopyDir(source + wxT("/") + sub, target + wxT("/") + sub, keepExisting,
                         pattern, flags))
                ok = false;
        }
    }
    return ok;
}

bool QuenlarkFileUtilities::ExploreFolder(const wxString& folder)
{
    pnOpenWithSystem(folder);
    return true;
}

wxString QuenlarkFileUtilities::FindHtmlEncoding(const wxString& path)
{
    wxFFile file;
    {
        wxLogNull noLog;
        if (!file.Open(path, wxT("r")))
            return wxString();
    }
    char buffer[400];
    size_t n = file.Read(buffer, sizeof buffer);
    // One character per byte.
    wxString text(buffer, wxConvISO8859_1, n);
    int at = text.Find(wxT("charset="));
    if (at == wxNOT_FOUND)
        return wxString();
    wxString rest = text.Mid(static_cast<size_t>(at) + 8);
    size_t stop = rest.find_first_of(wxT("\" ;"));
    return stop == wxString::npos ? rest : rest.Left(stop);
}

// ---------------------------------------------------------------------------
// Safe save

bool QuenlarkFileUtilities::SafelyCreateFileOutputStream(wxFileOutputStream** stream,
                                                         const wxString& path, wxWindow* parent,
                                                         const wxString& message,
                                                         const wxString& caption)
{
    return pnSafelyCreateFileOutputStream(stream, path, parent, message, caption);
}

bool QuenlarkFileUtilities::SafelyCreateFile(wxFFile** file, const wxString& path,
                                             wxWindow* parent, const wxString& message,
                                             const wxString& caption)
{
    return CreateAskingAgain(file, path, parent, message, caption, wxT("w"));
}

bool QuenlarkFileUtilities::SafelyCreateFile(wxFile** file, const wxString& path,
                                             wxWindow* parent, const wxString& message,
                                             const wxString& caption)
{
    return CreateAskingAgain(file, path, parent, message, caption, wxFile::write);
}

bool QuenlarkFileUtilities::SafelyCopyFile(const wxString& temporary, const wxString& target,
                                           const wxString& backup, bool keepBackup,
                                           wxWindow* parent, pnFileQuestionPolicy questions)
{
    // Without the new content there is nothing to put in place: leave the
    // target and its backup alone.
    if (!IsRegularFile(temporary))
        return false;

    struct stat targetSt;
    const bool targetExists = stat(Native(target).c_str(), &targetSt) == 0 &&
                              S_ISREG(targetSt.st_mode);
    const bool makeBackup = keepBackup && targetExists && !backup.empty();

    // The previous version gets a second name (or a copy) that replaces the old
    // backup in one step; the target itself stays until the new content
    // replaces it, so a failure here loses nothing.
    if (makeBackup) {
        bool backedUp = false;
        const wxString linkName = CreateTemporaryBeside(backup, pnREPLACE_LINKS);
        if (!linkName.empty()) {
            const std::string linkPath = Native(linkName);
            unlink(linkPath.c_str());
            struct stat linked;
            if (link(Native(target).c_str(), linkPath.c_str()) == 0 && lstat(linkPath.c_str(), &linked) == 0) {
                backedUp = RenameNative(linkName, backup);
                // When the backup already is this very file (another save
                // of it backed it up a moment ago) the rename leaves both
                // names: the second one goes.
                struct stat left;
                if (lstat(linkPath.c_str(), &left) == 0 && left.st_ino == linked.st_ino
                    && left.st_dev == linked.st_dev)
                    unlink(linkPath.c_str());
            } else {
                unlink(linkPath.c_str());
            }
        }
        if (!backedUp)
            backedUp = ReplaceByCopy(target, backup, true);
        // Only one generation is kept: a backup older than the target goes.
        if (!backedUp && wxFileExists(backup))
            wxRemoveFile(backup);
    }
    // The saved file keeps the permissions the user gave the target, and a
    // new one gets the usual ones, whatever the temporary file was made with.
    bool replaced = MoveIntoPlace(temporary, target, false);
    while (!replaced) {
        if (ReplaceByCopy(temporary, target, false)) {
            wxRemoveFile(temporary);
            replaced = true;
        } else if (questions == pnASK_NOTHING
                   || !Ask(FormatWithPath(DefaultWriteQuestion(), target), _("File Saving"), parent)) {
            return false;
        }
    }
    if (!makeBackup && !backup.empty() && wxFileExists(backup))
        wxRemoveFile(backup);
    return true;
}

wxString QuenlarkFileUtilities::CreateTemporaryBeside(const wxString& target, pnLinkHandling links)
{
    const wxString replaced = ReplacedPath(target, links);
    if (replaced.empty())
        return wxString();
    wxString name;
    const int fd = OpenTemporaryBeside(replaced, name);
    if (fd < 0)
        return wxString();
    close(fd);
    return name;
}

bool QuenlarkFileUtilities::ReplaceFile(const wxString& temporary, const wxString& target, bool keepMode,
                                        pnLinkHandling links)
{
    const wxString replaced = ReplacedPath(target, links);
    if (!replaced.empty() && MoveIntoPlace(temporary, replaced, keepMode))
        return true;
    const int error = errno;
    unlink(Native(temporary).c_str());
    errno = error;
    return false;
}

int QuenlarkFileUtilities::OpenRegularFile(const wxString& path, struct stat& st)
{
    const std::string native = Native(path);
    if (native.empty()) {
        errno = ENOENT;
        return -1;
    }
    if (stat(native.c_str(), &st) != 0)
        return -1;
    if (!S_ISREG(st.st_mode)) {
        errno = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
        return -1;
    }
    // Without waiting: what is opened may no longer be what was looked at.
    const int fd = open(native.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return -1;
    const bool measured = fstat(fd, &st) == 0;
    if (!measured || !S_ISREG(st.st_mode)) {
        const int error = !measured ? errno : S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
        close(fd);
        errno = error;
        return -1;
    }
    return fd;
}

bool QuenlarkFileUtilities::FileHolds(const wxString& path, const void* data, size_t size)
{
    // What is opened is what is measured and compared.
    struct stat st;
    const int fd = OpenRegularFile(path, st);
    if (fd < 0)
        return false;
    if (static_cast<unsigned long long>(st.st_size) != size) {
        close(fd);
        return false;
    }
    const char* expected = static_cast<const char*>(data);
    char buffer[65536];
    size_t compared = 0;
    bool same = true;
    for (;;) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // The file may have changed since it was measured.
            same = n == 0 && compared == size;
            break;
        }
        const size_t got = static_cast<size_t>(n);
        if (got > size - compared || memcmp(buffer, expected + compared, got) != 0) {
            same = false;
            break;
        }
        compared += got;
    }
    close(fd);
    return same;
}

bool QuenlarkFileUtilities::WriteFileIfChanged(const wxString& path, const void* data, size_t size, int mode,
                                               pnLinkHandling links)
{
    errno = 0;
    // Resolved once: the file compared is the file replaced.
    const wxString target = ReplacedPath(path, links);
    if (target.empty())
        return false;
    const std::string native = Native(target);
    struct stat st;
    // Left alone, a link would stay where the path is to be replaced.
    const bool replacesALink = lstat(native.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
    if (!replacesALink && FileHolds(target, data, size)) {
        const mode_t bits = static_cast<mode_t>(mode) & 07777;
        if (mode >= 0 && stat(native.c_str(), &st) == 0 && (st.st_mode & 07777) != bits)
            chmod(native.c_str(), bits);
        return true;
    }
    errno = 0;
    // Written through the descriptor of the private file just made: nothing
    // put in its place by name meanwhile is ever opened.
    wxString temp;
    const int fd = OpenTemporaryBeside(target, temp);
    if (fd < 0)
        return false;
    bool ok = WriteAll(fd, static_cast<const char*>(data), size);
    int error = errno;
    // Permission bits that cannot be set do not fail the write, as with a
    // copy.
    if (ok && mode >= 0)
        fchmod(fd, static_cast<mode_t>(mode) & 07777);
    // A full disk may only show when the file is closed.
    if (close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        unlink(Native(temp).c_str());
        errno = error != 0 ? error : ENOSPC;
        return false;
    }
    return ReplaceFile(temp, target, mode >= 0, pnREPLACE_LINKS);
}

bool QuenlarkFileUtilities::WriteUtf8File(const wxString& path, const wxString& text)
{
    wxLogNull quiet;
    wxFFile file;
    if (!file.Open(path, wxT("wb")))
        return false;
    const wxScopedCharBuffer utf8 = text.utf8_str();
    const bool written = file.Write(utf8.data(), utf8.length()) == utf8.length();
    const bool flushed = file.Flush();
    return file.Close() && written && flushed;
}

wxString QuenlarkFileUtilities::DescribeWriteFailure(const wxString& path, int errorNumber)
{
    return wxString::Format(_("Could not write %s: %s."), pnPathExcerpt(path), DescribeWriteProblem(path, errorNumber));
}

namespace {

// As many links as the system itself follows in one path.
const int kMostLinksFollowed = 40;

// What a file that is not a regular one is, as the end of a sentence about
// its name: "NAME is a named pipe (FIFO), not a regular file" (the name
// given as a "%s"); empty for a regular file.
wxString KindOfNonRegularFile(mode_t mode)
{
    if (S_ISREG(mode))
        return wxString();
    if (S_ISDIR(mode))
        return _("%s is a folder, not a file");
    if (S_ISFIFO(mode))
        return _("%s is a named pipe (FIFO), not a regular file");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return _("%s is a device, not a regular file");
    if (S_ISSOCK(mode))
        return _("%s is a socket, not a regular file");
    return _("%s is not a regular file");
}

} // namespace

wxString QuenlarkFileUtilities::DescribeWriteProblem(const wxString& path, int errorNumber)
{
    // A write through a symbolic link needs the folders on the way to the
    // file it leads to.
    const wxString written = LinkEndOf(path);
    struct stat end;
    if (!written.empty() && stat(Native(written).c_str(), &end) == 0) {
        const wxString kind = KindOfNonRegularFile(end.st_mode);
        if (!kind.empty())
            return wxString::Format(kind, written == path ? wxString(_("it")) : pnPathExcerpt(written));
    }
    wxString missing;
    for (wxString folder = GetFolderPart(written.empty() ? path : written); !folder.empty() && !wxDirExists(folder);
         folder = GetFolderPart(folder)) {
        struct stat st;
        if (lstat(Native(folder).c_str(), &st) == 0)
            return wxString::Format(_("%s is a file, not a folder"), pnPathExcerpt(folder));
        missing = folder;
        if (folder == wxT("/"))
            break;
    }
    if (!missing.empty())
        return wxString::Format(_("the folder %s does not exist"), pnPathExcerpt(missing));
    return wxSysErrorMsgStr(errorNumber != 0 ? errorNumber : EIO);
}

wxString QuenlarkFileUtilities::DescribeSaveFailure(const wxString& path, int errorNumber)
{
    const wxString written = LinkEndOf(path);
    return DescribeWriteFailure(written.empty() ? path : written, errorNumber);
}

wxString QuenlarkFileUtilities::LinkEndOf(const wxString& path)
{
    std::string current = Native(path);
    for (int followed = 0; followed <= kMostLinksFollowed; ++followed) {
        struct stat st;
        if (current.empty() || lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
            if (followed == 0)
                return path;
            const wxString end(current.c_str(), *wxConvFileName);
            if (Native(end) != current) {
                errno = EILSEQ;
                return wxString();
            }
            return end;
        }
        if (followed == kMostLinksFollowed)
            break;
        std::string to(st.st_size > 0 ? size_t(st.st_size) + 1 : size_t(256), '\0');
        ssize_t length;
        while ((length = readlink(current.c_str(), &to[0], to.size())) >= 0 && size_t(length) == to.size())
            to.resize(to.size() * 2);
        // The link went meanwhile: what is there now is written over.
        if (length < 0)
            return followed == 0 ? path : wxString(current.c_str(), *wxConvFileName);
        to.resize(size_t(length));
        const size_t slash = current.rfind('/');
        if (!to.empty() && to[0] != '/' && slash != std::string::npos)
            to.insert(0, current, 0, slash + 1);
        current = to;
    }
    errno = ELOOP;
    return wxString();
}

wxString QuenlarkFileUtilities::SaveTargetOf(const wxString& path)
{
    const wxString end = LinkEndOf(path);
    if (end.empty())
        return end;
    // Only a regular file is replaced: a rename would put a file in the place
    // of a pipe, a device or a socket, which whatever uses it would lose,
    // and opening one to compare or read it could wait for ever.  Told by
    // its status alone, never by opening it.
    struct stat st;
    if (stat(Native(end).c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        errno = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
        return wxString();
    }
    return end;
}

// The whole save, with the backup (when backupBeside) beside the file saved.
// A symbolic link is saved as text editors save it: the file it leads to is
// replaced, with its temporary file and backup beside it, and the link stays
// as it was.  Without backupBeside no backup is kept and no file named like
// one is touched.
static bool SaveSafely(const wxString& path, const pnContentWriter& writer, bool backupBeside, bool keepBackup,
                       wxWindow* parent, pnFileQuestionPolicy questions)
{
    using Q = QuenlarkFileUtilities;
    const wxString target = Q::SaveTargetOf(path);
    if (target.empty())
        return false;
    const wxString backup = backupBeside ? Q::BackupFileFor(target) : wxString();
    if (Q::IsReadOnly(target))
        return false;

    wxString temporary;
    bool ok;
    int error = 0;
    {
        // A failure here is the caller's to report, once, naming the target:
        // the file layer's own messages would name the temporary file.
        wxLogNull quiet;
        const int fd = OpenTemporaryBeside(target, temporary);
        if (fd < 0)
            return false;
        wxFileOutputStream file(fd);
        wxFileOffset written;
        {
            // The buffered stream is gone (and has pushed what it held) before
            // the file is closed and checked.
            wxBufferedOutputStream out(file);
            ok = writer(out);
            out.Sync();
            ok = ok && out.IsOk();
            written = out.TellO();
        }
        // The file stream's Sync also flushes the data to the disk.
        file.Sync();
        ok = ok && file.IsOk() && written >= 0 && file.TellO() == written;
        ok = file.Close() && ok;
        ok = ok && wxFileName::GetSize(temporary) == wxULongLong(static_cast<wxULongLong_t>(written));
        // What the system said of the failed write or close: errno itself no
        // longer tells by now.
        error = file.GetFile()->GetLastError();
    }
    // The temporary file is this save's alone: whatever fails, it goes.
    if (!ok) {
        unlink(Native(temporary).c_str());
        errno = error != 0 ? error : ENOSPC;
        return false;
    }
    if (!Q::SafelyCopyFile(temporary, target, backup, keepBackup, parent, questions)) {
        error = errno;
        unlink(Native(temporary).c_str());
        errno = error;
        return false;
    }
    return true;
}

bool QuenlarkFileUtilities::SafeSave(const wxString& target, const pnContentWriter& writer,
                                     bool keepBackup, wxWindow* parent, pnFileQuestionPolicy questions)
{
    return SaveSafely(target, writer, true, keepBackup, parent, questions);
}

bool QuenlarkFileUtilities::SafeSaveWithoutBackup(const wxString& target, const pnContentWriter& writer,
                                                  wxWindow* parent, pnFileQuestionPolicy questions)
{
    return SaveSafely(target, writer, false, false, parent, questions);
}

bool QuenlarkFileUtilities::SafeSaveBytes(const wxString& target, const void* data, size_t size,
                                          bool keepBackup, wxWindow* parent, pnFileQuestionPolicy questions)
{
    return SafeSave(
        target,
        [data, size](wxOutputStream& out) {
            out.Write(data, size);
            return out.LastWrite() == size;
        },
        keepBackup, parent, questions);
}

// ---------------------------------------------------------------------------
// Forwarding functions

wxString pnAppendPaths(const wxString& folder, const wxString& name, const wxString& separator)
{
    return QuenlarkFileUtilities::AppendPaths(folder, name, separator);
}

bool pnIsAbsolutePath(const wxString& path)
{
    return QuenlarkFileUtilities::IsAbsolutePath(path);
}

wxString pnMakeRelative(const wxString& path, const wxString& base)
{
    return QuenlarkFileUtilities::MakeRelative(path, base);
}

wxString pnMakeAbsolute(const wxString& path, const wxString& base)
{
    return QuenlarkFileUtilities::MakeAbsolute(path, base);
}

wxString pnGetExtension(const wxString& path)
{
    return QuenlarkFileUtilities::GetExtension(path);
}

bool pnHasExtension(const wxString& path, const wxString& extension)
{
    return QuenlarkFileUtilities::HasExtension(path, extension);
}

bool pnStripExtension(wxString& path, const wxString& allowed)
{
    return QuenlarkFileUtilities::StripExtension(path, allowed);
}

void pnEnsureExtension(wxString& path, const wxString& extension)
{
    gvEnsureExtension(path, extension);
}

bool pnRemoveTrailingSeparator(wxString& path)
{
    return QuenlarkFileUtilities::RemoveTrailingSeparator(path);
}

bool pnExploreFolder(const wxString& folder)
{
    return QuenlarkFileUtilities::ExploreFolder(folder);
}

bool pnBufferedCopy(wxInputStream& in, wxOutputStream& out, wxFileOffset count)
{
    return QuenlarkFileUtilities::BufferedCopy(in, out, count);
}

bool pnCopyFileToStream(wxOutputStream& out, const wxString& path)
{
    return QuenlarkFileUtilities::CopyFileToStream(out, path);
}

bool pnCopyStreamToFile(wxInputStream& in, const wxString& path, wxFileOffset count)
{
    return QuenlarkFileUtilities::CopyStreamToFile(in, path, count);
}

bool pnIsReadOnly(const wxString& path)
{
    return QuenlarkFileUtilities::IsReadOnly(path);
}

bool pnMkDirRecursively(const wxString& path)
{
    return QuenlarkFileUtilities::MkDirRecursively(path);
}

bool pnSafelyCreateFileOutputStream(wxFileOutputStream** stream, const wxString& path,
                                    wxWindow* parent, const wxString& message,
                                    const wxString& caption)
{
    // The toolkit's own error about the file stays out of the log until the
    // question has been answered.
    const bool wasLogging = wxLog::EnableLogging(false);
    const bool created = CreateAskingAgain(stream, path, parent, message, caption);
    wxLog::EnableLogging(wasLogging);
    return created;
}

bool pnSafelyCreateFile(wxFFile** file, const wxString& path, wxWindow* parent,
                        const wxString& message, const wxString& caption)
{
    return QuenlarkFileUtilities::SafelyCreateFile(file, path, parent, message, caption);
}

bool pnSafelyCreateFile(wxFile** file, const wxString& path, wxWindow* parent,
                        const wxString& message, const wxString& caption)
{
    return QuenlarkFileUtilities::SafelyCreateFile(file, path, parent, message, caption);
}

bool pnSafelyCopyFile(const wxString& temporary, const wxString& target, const wxString& backup,
                      bool keepBackup, wxWindow* parent)
{
    return QuenlarkFileUtilities::SafelyCopyFile(temporary, target, backup, keepBackup, parent);
}
