// Unpacking zip, tar and gzip files, copying file lists and folder trees, and
// writing zip files. Entry names inside zip and tar archives are UTF-8.
#pragma once

#include <wx/arrstr.h>
#include <wx/filefn.h>
#include <wx/string.h>
#include <wx/zipstrm.h>

#include <utility>
#include <vector>

class wxInputStream;
class wxOutputStream;
class wxZipEntry;
class wxZipInputStream;
class pnProgressReporter;

// How much one unpacking may write: far more than any real book or archive of
// the program's own holds, far less than a crafted archive may claim.
struct pnUnpackLimits {
    // Bytes written in all, and declared by any one entry.
    wxFileOffset maxTotalSize = static_cast<wxFileOffset>(2) << 30;
    // Entries read, folders and skipped entries included.
    size_t maxEntries = 100000;
};

// How many parts (its folders and itself) an entry's path may have, and
// the longest name of one part and of the whole path (the destination
// folder included) the system takes, in bytes: an unpacking writes no entry
// beyond them, so a path beyond them names nothing it wrote.
const size_t pnUNPACK_MAX_PARTS = 100;
const size_t pnUNPACK_MAX_PART_BYTES = 255;
const size_t pnUNPACK_MAX_PATH_BYTES = 4095;

// A part of a path where it lies in a text, so that a path of megabytes is
// looked at without a copy.
struct pnPathPart {
    const wxString* text;
    size_t start;
    size_t length;
};

// Whether an unpacking below root would write a path of these parts, and
// if not why: more parts than pnUNPACK_MAX_PARTS, a part longer than
// pnUNPACK_MAX_PART_BYTES, or the whole (root, when not empty, and a "/"
// before each part counted) longer than pnUNPACK_MAX_PATH_BYTES, all in
// UTF-8 bytes.  A part too long is told before a whole too long.  Looks at
// a few KB of the parts at most, however long they are.
enum class pnUnpackPathFault { None, TooManyParts, PartTooLong, PathTooLong };
pnUnpackPathFault pnCheckUnpackPath(const wxString& root, const std::vector<pnPathPart>& parts);

class QuenlarkArchiveUtilities {
public:
    // The counted copies of the file utilities: count bytes in blocks of at most
    // 1024; false when fewer bytes arrived or the file could not be written.
    static bool BufferedCopy(wxInputStream& in, wxOutputStream& out, wxFileOffset count);
    static bool CopyStreamToFile(wxInputStream& in, const wxString& path, wxFileOffset count);
    // Opens the entry in the stream and copies its content to the file. False
    // when the file cannot be written or the entry's data is damaged or short.
    static bool CopyEntryToFile(wxZipInputStream& zip, const wxString& path, wxZipEntry& entry);
    // The first entry whose internal name equals the name (case-sensitive), left
    // open in the stream and owned by the caller; null at the end of the archive.
    static wxZipEntry* FindEntry(wxZipInputStream& zip, const wxString& name);
    // Entries in the zip's central directory; 0 when the file cannot be opened.
    static int GetZipEntryCount(const wxString& path);
    // The entry names of the zip's central directory as stored, in its order:
    // a leading "/" is kept (the toolkit's reader drops it), and a name that is
    // not UTF-8 is taken byte for byte. Zip64 directories and data in front of
    // the archive (a self-extracting stub) are read. False, logging nothing,
    // when the directory cannot be found or read (a damaged or truncated file).
    static bool GetZipRawEntryNames(const wxString& path, wxArrayString& names);

    // Splits an archive entry name (or a relative path) into the components of
    // a path below a folder, resolving "." and ".."; both separators count.
    // False for a name that is empty, absolute, carries a drive letter or
    // climbs above the folder.
    static bool SplitRelativePath(const wxString& name, wxArrayString& parts);
    // The parts of a relative path with "." and ".." resolved, as spans of
    // it (the start and length of each), and how many folders above its own
    // it climbs first (2 for "../../a/b", which gives "a" and "b"), in one
    // pass that copies nothing.  False, as for SplitRelativePath, for a name
    // that is empty, absolute or carries a drive letter.
    static bool ResolveRelativePath(const wxString& name, size_t& climbs,
                                    std::vector<std::pair<size_t, size_t>>& parts);

    // Extract every file of the archive below the folder (created when missing),
    // creating the folders the entries need. Folder entries are skipped; UntarTo
    // extracts regular files only and gives them the entry's permission bits
    // (0777 at most). An entry of any kind whose name is stored absolute (starting
    // with "/" or "\\") is refused, although the toolkit's readers drop that root;
    // so is a file whose name carries a drive letter, climbs above the folder with
    // "..", or would be written through a symbolic link. False when the archive
    // cannot be opened or read, an entry is refused or cannot be written, or the user cancels;
    // the files written before that stay on disk. An archive that holds more
    // entries, or declares or unpacks to more bytes, than the limits allow is
    // stopped there and what this unpacking wrote is removed. Every refusal
    // and failure is logged (wxLogError) with the entry's name and the cause.
    // The progress value is the number of entries read before the current one.
    static bool UnzipTo(const wxString& archive, const wxString& folder,
                        pnProgressReporter* progress = nullptr,
                        const pnUnpackLimits& limits = pnUnpackLimits());
    static bool UntarTo(const wxString& archive, const wxString& folder,
                        pnProgressReporter* progress = nullptr,
                        const pnUnpackLimits& limits = pnUnpackLimits());

    // Decompresses a gzip or zlib file into the destination. The destination is
    // only replaced when the whole source decompressed; false otherwise.
    static bool GUnzipTo(const wxString& source, const wxString& destination);

    // Copies each file into the destination folder at its path relative to the
    // base folder, overwriting existing files. A file that does not lie inside
    // the base folder is refused (false).
    static bool CopyTo(const wxString& baseFolder, const wxArrayString& files,
                       const wxString& destination, pnProgressReporter* progress = nullptr);
};

// One file for pnWriteZip: the file to read, its entry name (stored as UTF-8
// whatever the locale), how it is stored, and its permission bits (-1: the
// file's own, 0644 when they cannot be read).
struct pnZipItem {
    wxString file;
    wxString name;
    wxZipMethod method = wxZIP_METHOD_DEFAULT;
    int mode = -1;
};

// The program's zip writer.  Writes the items in order into a temporary file
// beside the archive, every entry marked as made on Unix, and puts it in the
// archive's place only when every item went in and every byte reached the
// disk: an existing archive stays whole when anything fails, and the
// temporary file never stays behind.  An archive path that is a symbolic link
// stays one: the file it leads to is replaced (ReplaceFile), and links that
// never end fail as a write does.  level is the deflate level (-1 the
// toolkit's default).  Stops at the first item that cannot be read; its index
// goes to *failedItem (else -1).  When the archive itself could not be written
// *failure says "Could not write ARCHIVE: REASON." (else it is emptied).  The
// writer never sees a failed write: a full disk ends the archive cleanly.
// Logs nothing.
bool pnWriteZip(const wxString& archive, const std::vector<pnZipItem>& items, int level,
                int* failedItem = nullptr, wxString* failure = nullptr);

// Writes a new zip (replacing an existing one only once it is complete)
// holding each existing file under the entry name at the same index; files
// that do not exist are left out. False, with any previous archive left as it
// was, when the lists differ in length, a file could not be added (logged as
// "Could not add %s to archive."), or the archive cannot be written (logged as
// "Could not write %s: %s." with the system's reason).
bool pnCreateZipArchive(const wxString& archive, const wxArrayString& files,
                        const wxArrayString& names);

// Copies the source folder's files and subfolders (hidden ones left out) into the
// destination folder, creating it when missing. On failure returns false and,
// when error is given, says what failed. Nothing already copied is removed. A
// subfolder that leads back to one being copied (a link loop, or the destination
// itself) is not entered again.
bool pnRecursiveCopy(const wxString& source, const wxString& destination,
                     wxString* error = nullptr);
