// Unpacking zip, tar and gzip files, copying file lists and folder trees, and
// writing zip files.
#include "foundation/quenlarkarchiveutilities.h"

#include "foundation/pnprogressreporter.h"
#include "foundation/quenlarkfileutilities.h"

#include <wx/datetime.h>
#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/tarstrm.h>
#include <wx/tokenzr.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>
#include <wx/zstream.h>

#include <memory>
#include <set>
#include <utility>

#include <sys/stat.h>

namespace {

const size_t kBlockSize = 1024;

// Copies the input to its end. False on a read error (a damaged entry, a bad
// checksum, a truncated compressed stream) or when the output takes fewer bytes
// than it was given. *copied receives the number of bytes copied.
bool CopyToEnd(wxInputStream& in, wxOutputStream& out, wxFileOffset* copied)
{
    char buffer[kBlockSize];
    wxFileOffset total = 0;
    for (;;) {
        in.Read(buffer, sizeof buffer);
        const size_t got = in.LastRead();
        if (got > 0) {
            out.Write(buffer, got);
            if (out.LastWrite() != got)
                return false;
            total += static_cast<wxFileOffset>(got);
        }
        const wxStreamError state = in.GetLastError();
        if (state != wxSTREAM_NO_ERROR && state != wxSTREAM_EOF)
            return false;
        if (got == 0 || state == wxSTREAM_EOF)
            break;
    }
    if (copied)
        *copied = total;
    return true;
}

// Writes the stream into a new or truncated file; expectedSize (when not
// wxInvalidOffset) must match the number of bytes the stream delivered.
bool WriteStreamToFile(wxInputStream& in, const wxString& path, wxFileOffset expectedSize)
{
    wxFileOutputStream out(path);
    if (!out.IsOk())
        return false;
    wxFileOffset copied = 0;
    bool ok = CopyToEnd(in, out, &copied);
    if (expectedSize != wxInvalidOffset && copied != expectedSize)
        ok = false;
    if (!out.Close())
        ok = false;
    return ok;
}

bool IsPathSeparator(wxUniChar c) { return c == wxT('/') || c == wxT('\\'); }

// Splits an archive entry name (or a relative path) into the components of a
// path below the destination folder, resolving "." and "..". False for a name
// that is empty, absolute, carries a drive letter or climbs above the folder.
bool SplitEntryName(const wxString& name, wxArrayString& parts)
{
    parts.clear();
    if (name.empty() || IsPathSeparator(name[0]))
        return false;
    if (name.length() >= 2 && name[1] == wxT(':'))
        return false;
    wxStringTokenizer tokens(name, wxT("/\\"), wxTOKEN_STRTOK);
    while (tokens.HasMoreTokens()) {
        const wxString part = tokens.GetNextToken();
        if (part == wxT("."))
            continue;
        if (part == wxT("..")) {
            if (parts.empty())
                return false;
            parts.pop_back();
            continue;
        }
        parts.push_back(part);
    }
    return !parts.empty();
}

bool LStat(const wxString& path, struct stat& st)
{
    return lstat(path.fn_str(), &st) == 0;
}

// Forms the path of a file below root from its components and creates the
// folders it needs. False, with nothing written, when a component below root is
// a symbolic link (the file would land outside root), when a folder it needs is
// a file, or when a folder cannot be created.
bool PrepareTarget(const wxString& root, const wxArrayString& parts, wxString& target)
{
    wxString path = root;
    for (size_t i = 0; i < parts.size(); ++i) {
        path += wxT("/") + parts[i];
        const bool last = i + 1 == parts.size();
        struct stat st;
        if (LStat(path, st)) {
            if (S_ISLNK(st.st_mode)) {
                wxLogError(_("Not writing through the symbolic link %s."), path);
                return false;
            }
            if (!last && !S_ISDIR(st.st_mode))
                return false;
        } else if (!last) {
            if (mkdir(path.fn_str(), 0777) != 0) {
                wxLogSysError(_("Could not create folder %s"), path);
                return false;
            }
        }
    }
    target = path;
    return true;
}

bool EnsureFolder(const wxString& folder)
{
    if (wxDirExists(folder))
        return true;
    return wxFileName::Mkdir(folder, 0777, wxPATH_MKDIR_FULL);
}

// Checks an entry's name and prepares its target, logging a refused name.
bool TargetForEntry(const wxString& root, const wxString& name, wxString& target)
{
    wxArrayString parts;
    if (!SplitEntryName(name, parts)) {
        wxLogError(_("Not writing %s: the name leads outside the destination folder."), name);
        return false;
    }
    return PrepareTarget(root, parts, target);
}

bool ReportProgress(pnProgressReporter* progress, int value, const wxString& name)
{
    return !progress || progress->Update(value, wxString::Format(_("Writing %s"), name));
}

// Whether an archive stream ended at its normal end rather than on damage.
bool EndedCleanly(const wxArchiveInputStream& archive)
{
    const wxStreamError state = archive.GetLastError();
    return state == wxSTREAM_EOF || state == wxSTREAM_NO_ERROR;
}

} // namespace

bool QuenlarkArchiveUtilities::BufferedCopy(wxInputStream& in, wxOutputStream& out,
                                            wxFileOffset count)
{
    return QuenlarkFileUtilities::BufferedCopy(in, out, count);
}

bool QuenlarkArchiveUtilities::CopyStreamToFile(wxInputStream& in, const wxString& path,
                                                wxFileOffset count)
{
    return QuenlarkFileUtilities::CopyStreamToFile(in, path, count);
}

bool QuenlarkArchiveUtilities::CopyEntryToFile(wxZipInputStream& zip, const wxString& path,
                                               wxZipEntry& entry)
{
    if (!zip.OpenEntry(entry))
        return false;
    return WriteStreamToFile(zip, path, entry.GetSize());
}

wxZipEntry* QuenlarkArchiveUtilities::FindEntry(wxZipInputStream& zip, const wxString& name)
{
    for (;;) {
        std::unique_ptr<wxZipEntry> entry(zip.GetNextEntry());
        if (!entry)
            return nullptr;
        if (entry->GetInternalName() == name)
            return entry.release();
    }
}

int QuenlarkArchiveUtilities::GetZipEntryCount(const wxString& path)
{
    wxFileInputStream file(path);
    if (!file.IsOk())
        return 0;
    wxZipInputStream zip(file, wxConvUTF8);
    return zip.GetTotalEntries();
}

bool QuenlarkArchiveUtilities::UnzipTo(const wxString& archive, const wxString& folder,
                                       pnProgressReporter* progress)
{
    wxFileInputStream file(archive);
    if (!file.IsOk())
        return false;
    wxZipInputStream zip(file, wxConvUTF8);
    if (!zip.IsOk() || !EnsureFolder(folder))
        return false;

    int counter = 0;
    for (;;) {
        std::unique_ptr<wxZipEntry> entry(zip.GetNextEntry());
        if (!entry)
            break;
        const int index = counter++;
        if (entry->IsDir())
            continue;
        const wxString name = entry->GetInternalName();
        if (!ReportProgress(progress, index, name))
            return false;
        wxString target;
        if (!TargetForEntry(folder, name, target))
            return false;
        if (!CopyEntryToFile(zip, target, *entry))
            return false;
    }
    return EndedCleanly(zip);
}

bool QuenlarkArchiveUtilities::UntarTo(const wxString& archive, const wxString& folder,
                                       pnProgressReporter* progress)
{
    wxFileInputStream file(archive);
    if (!file.IsOk())
        return false;
    wxTarInputStream tar(file, wxConvUTF8);
    if (!tar.IsOk() || !EnsureFolder(folder))
        return false;

    int counter = 0;
    for (;;) {
        std::unique_ptr<wxTarEntry> entry(tar.GetNextEntry());
        if (!entry)
            break;
        const int index = counter++;
        // Only regular files: folders come from the file names, and links could
        // point anywhere.
        const int type = entry->GetTypeFlag();
        if (type != wxTAR_REGTYPE && type != 0)
            continue;
        const wxString name = entry->GetInternalName();
        if (!ReportProgress(progress, index, name))
            return false;
        wxString target;
        if (!TargetForEntry(folder, name, target))
            return false;
        if (!tar.OpenEntry(*entry) || !WriteStreamToFile(tar, target, entry->GetSize()))
            return false;
        // Permission bits only: set-user-id, set-group-id and sticky bits from an
        // archive are never applied.
        QuenlarkFileUtilities::Chmod(target, entry->GetMode() & 0777);
    }
    return EndedCleanly(tar);
}

bool QuenlarkArchiveUtilities::GUnzipTo(const wxString& source, const wxString& destination)
{
    wxFileInputStream file(source);
    if (!file.IsOk())
        return false;
    wxZlibInputStream zlib(file, wxZLIB_AUTO);
    if (!zlib.IsOk())
        return false;
    // Through the safe save, so that a damaged or truncated source never
    // destroys a good destination file. Failures are reported by the result
    // alone: no question is put to the user.
    const pnFileQuestion question = pnSetFileQuestion(pnFileQuestion());
    const bool ok = QuenlarkFileUtilities::SafeSave(
        destination,
        [&zlib](wxOutputStream& out) { return QuenlarkFileUtilities::BufferedCopy(zlib, out); },
        false);
    pnSetFileQuestion(question);
    return ok;
}

bool QuenlarkArchiveUtilities::CopyTo(const wxString& baseFolder, const wxArrayString& files,
                                      const wxString& destination, pnProgressReporter* progress)
{
    if (!files.empty() && !EnsureFolder(destination))
        return false;
    for (size_t i = 0; i < files.size(); ++i) {
        wxFileName name(files[i]);
        name.MakeRelativeTo(baseFolder);
        const wxString relative = name.GetFullPath();
        if (!ReportProgress(progress, static_cast<int>(i), relative))
            return false;
        wxString target;
        if (name.IsAbsolute() || !TargetForEntry(destination, relative, target))
            return false;
        if (!wxCopyFile(files[i], target, true))
            return false;
    }
    return true;
}

bool pnCreateZipArchive(const wxString& archive, const wxArrayString& files,
                        const wxArrayString& names)
{
    if (files.size() != names.size())
        return false;
    if (wxFileExists(archive))
        wxRemoveFile(archive);

    wxFileOutputStream file(archive);
    if (!file.IsOk())
        return false;
    bool ok = true;
    {
        wxZipOutputStream zip(file, -1, wxConvUTF8);
        for (size_t i = 0; i < files.size(); ++i) {
            if (!wxFileExists(files[i]))
                continue;
            // Entries are marked as made on Unix with the file's permission bits:
            // readers then trust the UTF-8 flag of the names (for entries from
            // FAT systems some convert the names from an old code page).
            auto* entry = new wxZipEntry(names[i], wxDateTime::Now());
            entry->SetSystemMadeBy(wxZIP_SYSTEM_UNIX);
            struct stat st;
            entry->SetMode(stat(files[i].fn_str(), &st) == 0 ? int(st.st_mode & 0777) : 0644);
            bool added = zip.PutNextEntry(entry);
            if (added)
                added = QuenlarkFileUtilities::CopyFileToStream(zip, files[i]) && zip.CloseEntry();
            if (!added) {
                wxLogError(wxT("%s"), wxString::Format(_("Could not add %s to archive."), files[i]));
                ok = false;
                // A failed entry leaves the zip stream in error: nothing more can go in.
                if (!zip.IsOk())
                    break;
            }
        }
        if (!zip.Close())
            ok = false;
    }
    if (!file.Close())
        ok = false;
    return ok;
}

namespace {

typedef std::pair<dev_t, ino_t> FolderId;

bool GetFolderId(const wxString& path, FolderId& id)
{
    struct stat st;
    if (stat(path.fn_str(), &st) != 0)
        return false;
    id = FolderId(st.st_dev, st.st_ino);
    return true;
}

bool ListFolder(const wxString& folder, int flags, wxArrayString& names)
{
    wxLogNull noLog;
    wxDir dir(folder);
    if (!dir.IsOpened())
        return false;
    wxString name;
    for (bool more = dir.GetFirst(&name, wxT("*"), flags); more; more = dir.GetNext(&name))
        names.push_back(name);
    return true;
}

// visited holds the folders being copied on the way down (and the top
// destination), so that a link back to one of them is not followed again.
bool RecursiveCopy(const wxString& source, const wxString& destination, wxString* error,
                   std::set<FolderId>& visited)
{
    if (!wxDirExists(destination) && !wxMkdir(destination, 0777)) {
        if (error)
            *error = wxString::Format(_("Could not create folder %s"), destination);
        return false;
    }
    wxArrayString files;
    if (!ListFolder(source, wxDIR_FILES, files)) {
        if (error)
            *error = wxString::Format(_("Could not open folder %s"), source);
        return false;
    }
    for (const wxString& name : files) {
        const wxString from = source + wxT("/") + name;
        if (!wxCopyFile(from, destination + wxT("/") + name, true)) {
            if (error)
                *error = wxString::Format(_("Could not copy %s"), from);
            return false;
        }
    }
    wxArrayString folders;
    if (!ListFolder(source, wxDIR_DIRS, folders)) {
        if (error)
            *error = wxString::Format(_("Could not open folder %s"), source);
        return false;
    }
    for (const wxString& name : folders) {
        const wxString from = source + wxT("/") + name;
        FolderId id;
        const bool known = GetFolderId(from, id);
        if (known && !visited.insert(id).second)
            continue;
        const bool ok = RecursiveCopy(from, destination + wxT("/") + name, error, visited);
        if (known)
            visited.erase(id);
        if (!ok)
            return false;
    }
    return true;
}

} // namespace

bool pnRecursiveCopy(const wxString& source, const wxString& destination, wxString* error)
{
    std::set<FolderId> visited;
    FolderId id;
    if (GetFolderId(source, id))
        visited.insert(id);
    if (!wxDirExists(destination) && !wxMkdir(destination, 0777)) {
        if (error)
            *error = wxString::Format(_("Could not create folder %s"), destination);
        return false;
    }
    if (GetFolderId(destination, id))
        visited.insert(id);
    return RecursiveCopy(source, destination, error, visited);
}
