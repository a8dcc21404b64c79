// Paths and extensions, file and folder operations, and safe saving: static
// helpers used by every part of the program, with "pn" free functions that
// forward to them.
#pragma once

#include <wx/arrstr.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/string.h>

#include <functional>

class wxFFile;
class wxFile;
class wxFileOutputStream;
class wxInputStream;
class wxOutputStream;
class wxWindow;
struct stat;

// Flags of QuenlarkFileUtilities::CopyFile.
enum {
    // An existing target is replaced.
    pnCOPY_OVERWRITE = 1,
    // Failing to read the source's permission bits, or to set them on the target,
    // neither fails the copy nor is reported.
    pnCOPY_IGNORE_PERMISSION_ERRORS = 2
};

// The Yes/No question the file helpers put to the user when a file cannot be
// written ("Try again?"). Returns true for Yes. The parent may be null: the
// application's top window is then meant. The base library cannot show windows,
// so the application installs the real question at start-up
// (pnInstallFileQuestions in the widgets library); until then every question is
// answered No, so nothing ever loops without a user.
using pnFileQuestion =
    std::function<bool(const wxString& message, const wxString& caption, wxWindow* parent)>;
// Installs the question and returns the one it replaces. An empty function
// restores the default answer No.
pnFileQuestion pnSetFileQuestion(const pnFileQuestion& question);

// Whether a save that cannot put its new file in place puts the file question
// to the user, or gives up at once as if the answer were No: for a caller
// whose own dialog (the file-saving problem dialog) is the one question a
// failed save asks, or that has no user to ask.
enum pnFileQuestionPolicy { pnASK_USER, pnASK_NOTHING };

// What a writer that replaces a file does with a symbolic link at the path it
// is given.
enum pnLinkHandling {
    // As text editors save: the file at the end of the links
    // (QuenlarkFileUtilities::SaveTargetOf, a missing one created) is
    // replaced, with its temporary file beside it, and every link stays.  For
    // the files the user or the project names: outputs, pages made from text
    // chapters, the cover image, settings.
    pnWRITE_THROUGH_LINKS,
    // The path itself is replaced, a link there included, and nothing is
    // written anywhere else: for the e-book import, which never writes
    // through a link, and for the build's own files in its working folder.
    pnREPLACE_LINKS
};

// Writes the content of a file being saved. Returns false when it could not
// produce the content; the stream's own error state is checked as well.
using pnContentWriter = std::function<bool(wxOutputStream& out)>;

class QuenlarkFileUtilities {
public:
    // --- Paths and extensions -------------------------------------------------

    // Folder, separator and name; the separator is left out when the folder ends
    // in "/" or "\" or the name begins with one.
    static wxString AppendPaths(const wxString& folder, const wxString& name,
                                const wxString& separator);
    // True for "/x", "\x" and paths with a drive letter ("C:", "C:x", "C:\x").
    static bool IsAbsolutePath(const wxString& path);
    // The part of the path inside the base folder (backslashes become "/"),
    // without the separators that lead to it. A path that is not inside the
    // base (the base must end at a folder boundary of the path), that equals
    // the base (separators after it too: "/p/" in "/p") or that is relative
    // comes back whole, with "/" for every backslash.
    static wxString MakeRelative(const wxString& path, const wxString& base);
    // A relative path joined to the base with "/"; an absolute one unchanged.
    // Backslashes of the path become "/".
    static wxString MakeAbsolute(const wxString& path, const wxString& base);
    // Splits with the toolkit in the given format. The extension output is
    // cleared when it holds a double quote, a blank or a hyphen. Always true.
    static bool SplitPath(const wxString& fullPath, wxString* folder, wxString* name,
                          wxString* extension, wxPathFormat format = wxPATH_NATIVE);
    // Text after the last "." of the last component; empty when there is none.
    static wxString GetExtension(const wxString& path);
    // Case-insensitive comparison of the path's extension with the given one.
    static bool HasExtension(const wxString& path, const wxString& extension);
    // Removes the extension and its dot. With a non-empty allowed text, only an
    // extension that occurs inside that text is removed.
    static bool StripExtension(wxString& path, const wxString& allowed = wxString());
    // Gives the path the (lower-case) extension unless it already has it in any
    // case. An empty path stays empty.
    static void EnsureExtension(wxString& path, const wxString& extension);
    // Removes one trailing "/" or "\". Always true.
    static bool RemoveTrailingSeparator(wxString& path);

    // Plain path text, for paths inside books and projects: "/" and "\" both
    // separate, nothing is looked up on disk, and a name that begins with a
    // dot is no exception (unlike GetExtension, which follows the toolkit).
    // The part after the last separator.
    static wxString GetNamePart(const wxString& path);
    // The part before the last separator ("" for a bare name).
    static wxString GetFolderPart(const wxString& path);
    // Text after the last dot of the name part; empty without one.
    static wxString GetNameExtension(const wxString& path);
    // The path without the last dot of its name part and what follows.
    static wxString WithoutNameExtension(const wxString& path);
    // Absolute, with "." and ".." segments and "~" resolved and no trailing "/".
    static wxString NormalisePath(const wxString& path);
    // The relative path that leads from the folder to the path, both
    // "/"-separated below the same root.
    static wxString MakeRelativeLink(const wxString& fromFolder, const wxString& to);

    // --- File and folder operations -------------------------------------------

    // Copies count bytes in blocks of at most 1024. False when the input ended
    // or failed before count bytes, or the output did not take them all.
    static bool BufferedCopy(wxInputStream& in, wxOutputStream& out, wxFileOffset count);
    // Copies until the input's end. False on a read error (anything but the end
    // of the input) or when the output did not take every byte.
    static bool BufferedCopy(wxInputStream& in, wxOutputStream& out);
    // Copies the whole file into the stream; false when the file cannot be
    // opened or fewer bytes than its length arrived.
    static bool CopyFileToStream(wxOutputStream& out, const wxString& path);
    // Creates or truncates the file and copies count bytes into it. False when
    // the file cannot be created, fewer bytes were copied, or closing failed.
    static bool CopyStreamToFile(wxInputStream& in, const wxString& path, wxFileOffset count);
    // Copies the file with its permission bits (pnCOPY_* flags). An existing
    // target (overwrite) is replaced only by a complete copy, made beside it
    // and renamed over it. False on any read, write or close failure; a failed
    // copy leaves the target as it was and no partial file.
    static bool CopyFile(const wxString& source, const wxString& target, int flags);
    // Moves the file, copying when the system cannot rename. An existing target
    // is only replaced once the new content is complete.
    static bool RenameOrCopyFile(const wxString& source, const wxString& target);
    // True when both files can be read and hold the same bytes.
    static bool FilesEqual(const wxString& first, const wxString& second);
    // True when the path names an existing regular file this process may not write.
    static bool IsReadOnly(const wxString& path);
    // The whole mode word of the path; for an empty or unreadable path the
    // permissions a new file would get under the current file-creation mask.
    static int GetFileMode(const wxString& path);
    // Sets the permissions (logged as a system error on failure). The flag is
    // accepted for compatibility and changes nothing.
    static bool Chmod(const wxString& path, int mode, bool flag = false);
    // Chmod on every regular file of that exact name under the folder, hidden
    // ones included. True when at least one succeeded.
    static bool FindAndChmod(const wxString& folder, const wxString& fileName, int mode,
                             bool flag = false);
    // Creates the folder and its missing parents ("/" and "\" separate). True
    // when it exists as a folder afterwards.
    static bool MkDirRecursively(const wxString& path);
    // Deletes the folder tree, hidden entries included. Symbolic links are
    // deleted, never followed, so nothing outside the tree is touched (a path
    // that is itself a link loses only the link). False when the folder cannot
    // be opened or anything remains.
    static bool RemoveDirRecursively(const wxString& folder);
    // Copies the files matching the pattern (toolkit folder-listing flags: 1
    // files, 2 descend into subfolders, 4 hidden) into the target folder,
    // created when missing. Existing target files are kept when keepExisting.
    static bool CopyDir(const wxString& source, const wxString& target, bool keepExisting,
                        const wxString& pattern, int flags);
    // Shows the folder in the desktop's file manager without waiting. Always true.
    static bool ExploreFolder(const wxString& folder);
    // The character set after the first "charset=" in the first 400 bytes of
    // the file, up to a double quote, blank or semicolon; empty when none.
    static wxString FindHtmlEncoding(const wxString& path);

    // --- Safe save ------------------------------------------------------------

    // Opens the path for writing (created or truncated), asking the Yes/No
    // question while it cannot be opened; the toolkit's own error is kept out
    // of the log meanwhile. An empty message or caption gives the default; a
    // message holds one "%s" for the path. The caller owns *stream; it is null
    // when the user gave up (result false).
    static bool SafelyCreateFileOutputStream(wxFileOutputStream** stream, const wxString& path,
                                             wxWindow* parent = nullptr,
                                             const wxString& message = wxString(),
                                             const wxString& caption = wxString());
    static bool SafelyCreateFile(wxFFile** file, const wxString& path, wxWindow* parent = nullptr,
                                 const wxString& message = wxString(),
                                 const wxString& caption = wxString());
    static bool SafelyCreateFile(wxFile** file, const wxString& path, wxWindow* parent = nullptr,
                                 const wxString& message = wxString(),
                                 const wxString& caption = wxString());

    // Puts the written temporary file in the target's place. With keepBackup
    // the previous target is first linked or copied to the backup name
    // (replacing the older backup in one step); then the temporary file is
    // renamed over the target, so the target always holds either its old or
    // its new content. The result has the old target's owner and group
    // (where this process may give them) and permission bits, or for a new
    // target the usual bits under the file-creation mask. When the
    // rename is impossible the content is copied beside the target and
    // renamed from there; while that fails the Yes/No question is asked
    // (unless pnASK_NOTHING). Without keepBackup an older backup is deleted
    // once the target is replaced. False when the temporary file is missing
    // (nothing is touched) or the user gave up (target untouched, temporary
    // file kept).
    static bool SafelyCopyFile(const wxString& temporary, const wxString& target,
                               const wxString& backup, bool keepBackup,
                               wxWindow* parent = nullptr,
                               pnFileQuestionPolicy questions = pnASK_USER);

    // The whole save: refuses a read-only target, writes the content to a
    // temporary file of its own beside the target (CreateTemporaryBeside),
    // flushes it to disk and checks every byte arrived, then SafelyCopyFile
    // with target + ".bak" and the questions policy. No questions are asked
    // and nothing is logged while writing: a failed write returns false at
    // once and leaves the target and its backup as they were. The temporary
    // file never outlives the call, so saves of one file running at once (in
    // other processes too) each put a whole file in place or fail alone.
    // After a failed write errno says why (the system's reason, ENOSPC for a
    // write that fell short without one).  A target that is a symbolic link
    // stays one: the file at the end of its links (a relative link read
    // against its own folder; a missing one created) is saved, with the
    // temporary file and the backup beside that file.  Links that never end
    // (errno ELOOP) and a target that is no regular file (SaveTargetOf) fail
    // with nothing touched.
    static bool SafeSave(const wxString& target, const pnContentWriter& writer,
                         bool keepBackup = true, wxWindow* parent = nullptr,
                         pnFileQuestionPolicy questions = pnASK_USER);
    // SafeSave that keeps no backup and never touches a file named like the
    // backup (target + ".bak" may be a file of the user's own).
    static bool SafeSaveWithoutBackup(const wxString& target, const pnContentWriter& writer,
                                      wxWindow* parent = nullptr,
                                      pnFileQuestionPolicy questions = pnASK_USER);
    // SafeSave of bytes held in memory.
    static bool SafeSaveBytes(const wxString& target, const void* data, size_t size,
                              bool keepBackup = true, wxWindow* parent = nullptr,
                              pnFileQuestionPolicy questions = pnASK_USER);

    // The file a write of the path replaces when it writes through links: the
    // path itself, or for a symbolic link the file at the end of its chain of
    // links (a relative link read against the folder that holds it), which
    // need not exist yet.  Empty, with errno set, for links that never end
    // (ELOOP), that lead to a name this program cannot spell (EILSEQ), or
    // when what is there is no regular file: a folder (EISDIR), a named pipe,
    // a device or a socket (EINVAL), which a write would put a file in the
    // place of (told from its status: nothing there is ever opened).
    // Every writer that follows links (SafeSave, ReplaceFile, ...) asks here.
    static wxString SaveTargetOf(const wxString& path);
    // The end of the path's chain of symbolic links (the path itself when it
    // is none), whatever is there; empty, with errno set, as SaveTargetOf.
    static wxString LinkEndOf(const wxString& path);

    // Replacing a file without asking: the way the build writes what it makes.
    // A fresh, unused, private temporary file beside the file a write of the
    // target replaces (with links, beside the file they lead to), created
    // exclusively under a name of its own (that file's name, hidden, with
    // random letters); empty when none can be made (errno says why, ELOOP
    // for links that never end). Every writer that replaces a file starts
    // here, with the same links handling as its ReplaceFile.
    static wxString CreateTemporaryBeside(const wxString& target,
                                          pnLinkHandling links = pnWRITE_THROUGH_LINKS);
    // Renames a finished temporary file (made by CreateTemporaryBeside with
    // the same links handling) over the target, the step every
    // replace-on-save ends with; through links, over the file they lead to,
    // the links staying.  The result gets the old file's owner and group
    // (where this process may give them) and its permission bits (a new file
    // the usual ones under the file-creation mask) unless keepMode: then the
    // temporary file's own bits stay.  False, with errno set, leaves the
    // target as it was and removes the temporary file.
    static bool ReplaceFile(const wxString& temporary, const wxString& target, bool keepMode = false,
                            pnLinkHandling links = pnWRITE_THROUGH_LINKS);
    // Opens the path for reading when it ends at a regular file, st the
    // status of the file opened; the caller closes the descriptor.  -1
    // otherwise, with errno set: EISDIR for a folder, EINVAL for anything
    // else that is no regular file.  A pipe or a device is never opened (an
    // open would wake a writer waiting at a pipe), and a pipe put at the path
    // meanwhile neither blocks the open nor passes for the file.
    static int OpenRegularFile(const wxString& path, struct stat& st);
    // True when the path is a regular file holding exactly these bytes.  The
    // sizes are compared first: the file is read only when they agree.
    static bool FileHolds(const wxString& path, const void* data, size_t size);
    // Puts the bytes at the path, unless it holds them already: then the file
    // is left as it is (same inode, same modification time), only its
    // permission bits set to mode when they differ.  Otherwise a fresh
    // temporary file beside it takes the bytes and then its place
    // (ReplaceFile), with the permission bits mode (-1: the old file's, a new
    // file the usual ones).  Through links, the file they lead to is the one
    // compared and written; with pnREPLACE_LINKS a link at the path is always
    // replaced.  False, with errno set, leaves the path as it was.
    static bool WriteFileIfChanged(const wxString& path, const void* data, size_t size, int mode = -1,
                                   pnLinkHandling links = pnWRITE_THROUGH_LINKS);
    // Writes the text as UTF-8 without a byte-order mark, replacing the file
    // in place.  False when it could not be created or written completely.
    static bool WriteUtf8File(const wxString& path, const wxString& text);
    // "Could not write PATH: REASON." for a file that could not be created or
    // written (REASON: DescribeWriteProblem).
    static wxString DescribeWriteFailure(const wxString& path, int errorNumber);
    // Why a file could not be created or written, as the end of a sentence:
    // something other than a regular file where it goes ("it is a named pipe
    // (FIFO), not a regular file"; through links, named by the file they
    // lead to), a file that stands where the way to it needs a folder ("X is
    // a file, not a folder"), else the first missing folder on the way ("the
    // folder X does not exist"), else the system's words for the error
    // number.  The way to a symbolic link is the way to the file it leads to.
    static wxString DescribeWriteProblem(const wxString& path, int errorNumber);
    // DescribeWriteFailure naming the file a save of the path writes: the end
    // of its links (the path itself when they never end).  For a message
    // that names the path itself apart, as the file-saving problem dialog does.
    static wxString DescribeSaveFailure(const wxString& path, int errorNumber);

    // Name of the protocol's backup file.
    static wxString BackupFileFor(const wxString& target) { return target + wxT(".bak"); }

    // --- Standard folders, volumes and commands (quenlarkfolders.cpp) ---------

    // $TMP, else $TEMP, else "/tmp"; no separator added.
    static wxString GetTempDirectory();
    // The user's documents folder: XDG_DOCUMENTS_DIR of the user's
    // user-dirs.dirs when it names one, else "~/My Documents" when it exists,
    // else "~/Documents", created (0777) when missing; the home folder when it
    // cannot be created. No trailing separator.
    static wxString GetDocumentDirectory();
    static wxString GetDownloadDirectory();
    // The per-user data folder: $XDG_DATA_HOME (else ~/.local/share) followed
    // by "Pimbrel", created (0777) when missing. The argument is not used. No
    // trailing separator.
    static wxString GetUserAppDataDirectory(const wxString& appName = wxString());
    // True for an existing folder or an existing regular file.
    static bool DirExists(const wxString& path);

    // The mounted volumes, appended in the mount table's order: the root "/"
    // (display name "/") and every volume on a device or under /media, /mnt
    // or /run/media (display name: the mount folder's last name). The arrays
    // are not cleared. Always true.
    static bool GetAvailableDrives(wxArrayString& paths, wxArrayString& names, bool skipRoot);
    // The mount table read by GetAvailableDrives; empty restores
    // "/proc/self/mounts". Returns the previous one.
    static wxString SetMountTableFile(const wxString& path);
    // The longest volume other than "/" that begins the path at a folder
    // boundary. On failure the volume argument is left as it was.
    static bool GetVolumeFromFilename(const wxString& path, wxString& volume);
    // As GetVolumeFromFilename; rest = the path after the volume, without one
    // leading "/".
    static bool SplitVolume(const wxString& path, wxString& rest, wxString& volume);
    static bool DriveExists(const wxString& drive);
    // Rewrites an absolute path on the old volume (compared ignoring case, at a
    // folder boundary) to the new volume; backslashes become "/". True when the
    // new path exists (as a file when isFile, else as a folder).
    static bool GetFilenameSubstitutingVolume(const wxString& path, wxString& newPath,
                                              const wxString& newVolume,
                                              const wxString& oldVolume, bool isFile);

    // Splits a command line at white space; single or double quotes group,
    // a backslash takes the next character literally. An empty quoted
    // argument gives an empty argument; a trailing backslash is kept.
    static wxArrayString SplitCommand(const wxString& commandLine);
    // The file itself when it exists, else the first PATH folder holding it;
    // empty when none.
    static wxString FindInPath(const wxString& fileName);
};

// Project paths: an absolute path (beginning with "/") unchanged, else joined to
// the base folder. Empty stays empty.
wxString ebMakePathAbsolute(const wxString& path, const wxString& base);
// A path relative to the project folder; a path outside it comes back as its
// bare file name, a relative path unchanged.
wxString ebMakeRelative(const wxString& path, const wxString& base);
// EnsureExtension that also turns an empty path into "." and the extension.
void gvEnsureExtension(wxString& path, const wxString& extension);

// Forwarding functions.
wxString pnAppendPaths(const wxString& folder, const wxString& name, const wxString& separator);
bool pnIsAbsolutePath(const wxString& path);
wxString pnMakeRelative(const wxString& path, const wxString& base);
wxString pnMakeAbsolute(const wxString& path, const wxString& base);
wxString pnGetExtension(const wxString& path);
bool pnHasExtension(const wxString& path, const wxString& extension);
bool pnStripExtension(wxString& path, const wxString& allowed = wxString());
void pnEnsureExtension(wxString& path, const wxString& extension);
bool pnRemoveTrailingSeparator(wxString& path);

bool pnExploreFolder(const wxString& folder);
bool pnBufferedCopy(wxInputStream& in, wxOutputStream& out, wxFileOffset count);
bool pnCopyFileToStream(wxOutputStream& out, const wxString& path);
bool pnCopyStreamToFile(wxInputStream& in, const wxString& path, wxFileOffset count);
bool pnIsReadOnly(const wxString& path);
bool pnMkDirRecursively(const wxString& path);

bool pnSafelyCreateFileOutputStream(wxFileOutputStream** stream, const wxString& path,
                                    wxWindow* parent = nullptr,
                                    const wxString& message = wxString(),
                                    const wxString& caption = wxString());
bool pnSafelyCreateFile(wxFFile** file, const wxString& path, wxWindow* parent = nullptr,
                        const wxString& message = wxString(), const wxString& caption = wxString());
bool pnSafelyCreateFile(wxFile** file, const wxString& path, wxWindow* parent = nullptr,
                        const wxString& message = wxString(), const wxString& caption = wxString());
bool pnSafelyCopyFile(const wxString& temporary, const wxString& target, const wxString& backup,
                      bool keepBackup, wxWindow* parent = nullptr);

// Forwarding functions of the standard folders, volumes and commands.
wxString wxGetTempDir();
wxString pnGetDocumentDirectory();
// The path a file or folder chooser starts from: path when the toolkit can be
// handed it whole (pnFitsField: a path of megabytes would take it minutes to
// lay out, and one with a character UTF-8 cannot hold it turns into nothing),
// else fallback when it can, else the user's documents folder; never empty,
// which the chooser would take for the program's working folder.
wxString pnChooserStart(const wxString& path, const wxString& fallback);
// The folder and the file name a file chooser starts from for the file at
// path (a path of this system: "/" alone separates): its folder and name
// when the toolkit can hold the path whole, the folder itself when path
// names one; else pnChooserStart's fallback and no name.
void pnFileChooserStart(const wxString& path, const wxString& fallback, wxString& folder, wxString& name);
wxString pnGetUserAppDataDirectory(const wxString& appName = wxString());
bool pnDirExists(const wxString& path);
bool pnGetAvailableDrives(wxArrayString& paths, wxArrayString& names, bool skipRoot);
bool pnGetVolumeFromFilename(const wxString& path, wxString& volume);
bool pnSplitVolume(const wxString& path, wxString& rest, wxString& volume);
bool pnDriveExists(const wxString& drive);
// Always tests for a file.
bool pnGetFilenameSubstitutingVolume(const wxString& path, wxString& newPath,
                                     const wxString& newVolume, const wxString& oldVolume);
wxArrayString pnSplitCommand(const wxString& commandLine);
