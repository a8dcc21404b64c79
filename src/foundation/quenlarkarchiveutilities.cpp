// Unpacking zip, tar and gzip files, copying file lists and folder trees, and
// writing zip files.
#include "foundation/quenlarkarchiveutilities.h"

#include "foundation/pnprogressreporter.h"
#include "foundation/pnrecordingfileoutputstream.h"
#include "foundation/pntextutilities.h"
#include "foundation/quenlarkfileutilities.h"

#include <wx/datetime.h>
#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/tarstrm.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>
#include <wx/zstream.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <sys/stat.h>

namespace {

const size_t kBlockSize = 1024;

// How a copy of an entry's content ended.
enum class CopyEnd { Done, ReadFailed, WriteFailed, TooLarge };

// Copies the input to its end, at most limit bytes (wxInvalidOffset: no limit;
// one byte more ends the copy with TooLarge). ReadFailed on a read error (a
// damaged entry, a bad checksum, a truncated compressed stream); WriteFailed
// when the output takes fewer bytes than it was given. *copied receives the
// number of bytes copied.
CopyEnd CopyToEnd(wxInputStream& in, wxOutputStream& out, wxFileOffset* copied,
                  wxFileOffset limit = wxInvalidOffset)
{
    char buffer[kBlockSize];
    wxFileOffset total = 0;
    CopyEnd end = CopyEnd::Done;
    for (;;) {
        in.Read(buffer, sizeof buffer);
        const size_t got = in.LastRead();
        if (got > 0) {
            if (limit != wxInvalidOffset && total + static_cast<wxFileOffset>(got) > limit) {
                end = CopyEnd::TooLarge;
                break;
            }
            out.Write(buffer, got);
            if (out.LastWrite() != got) {
                end = CopyEnd::WriteFailed;
                break;
            }
            total += static_cast<wxFileOffset>(got);
        }
        const wxStreamError state = in.GetLastError();
        if (state != wxSTREAM_NO_ERROR && state != wxSTREAM_EOF) {
            end = CopyEnd::ReadFailed;
            break;
        }
        if (got == 0 || state == wxSTREAM_EOF)
            break;
    }
    if (copied)
        *copied = total;
    return end;
}

// Writes the stream into a new or truncated file; expectedSize (when not
// wxInvalidOffset) must match the number of bytes the stream delivered.
bool WriteStreamToFile(wxInputStream& in, const wxString& path, wxFileOffset expectedSize)
{
    wxFileOutputStream out(path);
    if (!out.IsOk())
        return false;
    wxFileOffset copied = 0;
    bool ok = CopyToEnd(in, out, &copied) == CopyEnd::Done;
    if (expectedSize != wxInvalidOffset && copied != expectedSize)
        ok = false;
    if (!out.Close())
        ok = false;
    return ok;
}

bool LStat(const wxString& path, struct stat& st)
{
    return lstat(path.fn_str(), &st) == 0;
}

// Forms the path of a file below root from its components and creates the
// folders it needs. False, with nothing written, when a component below root is
// a symbolic link (the file would land outside root), when a folder it needs is
// a file, or when a folder cannot be created.
bool PrepareTarget(const wxString& root, const wxArrayString& parts, wxString& target,
                   std::vector<wxString>* created = nullptr)
{
    wxString path = root;
    for (size_t i = 0; i < parts.size(); ++i) {
        path += wxT("/") + parts[i];
        const bool last = i + 1 == parts.size();
        struct stat st;
        if (LStat(path, st)) {
            if (S_ISLNK(st.st_mode)) {
                wxLogError(_("Not writing through the symbolic link %s."), pnPathExcerpt(path));
                return false;
            }
            if (!last && !S_ISDIR(st.st_mode)) {
                wxLogError(_("Could not create folder %s: a file of that name is in the way."), pnPathExcerpt(path));
                return false;
            }
        } else if (!last) {
            if (mkdir(path.fn_str(), 0777) != 0) {
                wxLogSysError(_("Could not create folder %s"), pnPathExcerpt(path));
                return false;
            }
            if (created)
                created->push_back(path);
        }
    }
    target = path;
    return true;
}

// The archive opened for reading; null when it cannot be, the reason logged
// in the program's words with the archive quoted by its excerpt (the
// toolkit's own message would quote it whole).
std::unique_ptr<wxFileInputStream> OpenArchive(const wxString& archive)
{
    int error = 0;
    {
        wxLogNull quiet;
        errno = 0;
        std::unique_ptr<wxFileInputStream> file(new wxFileInputStream(archive));
        if (file->IsOk())
            return file;
        error = errno != 0 ? errno : EIO;
    }
    wxLogError(_("Could not open %s: %s."), pnPathExcerpt(archive), wxSysErrorMsgStr(error));
    return nullptr;
}

// Makes the folder and the folders on its way; a failure is logged as
// OpenArchive logs one.
bool EnsureFolder(const wxString& folder)
{
    if (wxDirExists(folder))
        return true;
    int error = 0;
    {
        wxLogNull quiet;
        errno = 0;
        if (wxFileName::Mkdir(folder, 0777, wxPATH_MKDIR_FULL))
            return true;
        error = errno != 0 ? errno : EIO;
    }
    wxLogError(_("Could not create folder %s: %s."), pnPathExcerpt(folder), wxSysErrorMsgStr(error));
    return false;
}

// Logs the refusal of an entry stored under an absolute name; name is the
// toolkit's form of it, without the root.
void RefuseAbsoluteName(const wxString& name)
{
    wxLogError(_("Not writing %s: the archive gives it an absolute path."), pnExcerpt(wxT("/") + name));
}

// Checks an entry's name and prepares its target, logging a refused name.
// The folders it makes are added to created.
bool TargetForEntry(const wxString& root, const wxString& name, wxString& target,
                    std::vector<wxString>* created = nullptr)
{
    size_t climbs = 0;
    std::vector<std::pair<size_t, size_t>> spans;
    if (!QuenlarkArchiveUtilities::ResolveRelativePath(name, climbs, spans) || climbs > 0 || spans.empty()) {
        wxLogError(_("Not writing %s: the name leads outside the destination folder."), pnExcerpt(name));
        return false;
    }
    std::vector<pnPathPart> pathParts;
    for (const auto& span : spans)
        pathParts.push_back({&name, span.first, span.second});
    switch (pnCheckUnpackPath(root, pathParts)) {
    case pnUnpackPathFault::TooManyParts:
        wxLogError(_("Not writing %s: it lies %zu folders deep, more than the %zu an archive may use."),
                   pnExcerpt(name), spans.size() - 1, pnUNPACK_MAX_PARTS - 1);
        return false;
    case pnUnpackPathFault::PartTooLong:
        wxLogError(_("Not writing %s: a part of its name is longer than %zu bytes."), pnExcerpt(name),
                   pnUNPACK_MAX_PART_BYTES);
        return false;
    case pnUnpackPathFault::PathTooLong:
        wxLogError(_("Not writing %s: its name is too long for a path of this system."), pnExcerpt(name));
        return false;
    case pnUnpackPathFault::None:
        break;
    }
    wxArrayString parts;
    for (const auto& span : spans)
        parts.push_back(name.substr(span.first, span.second));
    return PrepareTarget(root, parts, target, created);
}

// An entry name as stored in the archive that starts at the root ("/etc/x", or
// "\x" as other systems write it). The toolkit's readers drop that root before
// the name reaches us, so absolute names are looked for in the raw headers.
bool IsAbsoluteRawName(const std::string& raw)
{
    return !raw.empty() && (raw[0] == '/' || raw[0] == '\\');
}

// Reads exactly count bytes at the offset; false when the file is shorter.
bool ReadAt(wxInputStream& in, wxFileOffset offset, size_t count, std::string& bytes)
{
    bytes.assign(count, '\0');
    if (offset < 0 || in.SeekI(offset) != offset)
        return false;
    if (count == 0)
        return true;
    in.Read(&bytes[0], count);
    return in.LastRead() == count;
}

unsigned long long LittleEndian(const std::string& bytes, size_t at, size_t width)
{
    unsigned long long value = 0;
    for (size_t i = width; i-- > 0;)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

// The raw names of a zip file's central directory, in the order of its records
// (the order in which the toolkit's reader returns the entries), and the raw
// name of the local header at an offset.
class ZipRawNames {
public:
    explicit ZipRawNames(const wxString& path) : m_file(path) {}

    // False when the end record or a central record cannot be read.
    bool Load()
    {
        if (!m_file.IsOk())
            return false;
        const wxFileOffset length = m_file.GetLength();
        const size_t kEndSize = 22;
        if (length < static_cast<wxFileOffset>(kEndSize))
            return false;
        // The end record sits in the last 64 KiB plus its own size (its comment
        // is at most 65535 bytes).
        const wxFileOffset tailStart = std::max<wxFileOffset>(0, length - static_cast<wxFileOffset>(kEndSize + 0xFFFF));
        std::string tail;
        if (!ReadAt(m_file, tailStart, static_cast<size_t>(length - tailStart), tail))
            return false;
        size_t end = tail.size() - kEndSize + 1;
        bool found = false;
        while (end-- > 0) {
            if (tail.compare(end, 4, "PK\x05\x06", 4) == 0) {
                found = true;
                break;
            }
        }
        if (!found)
            return false;
        unsigned long long count = LittleEndian(tail, end + 10, 2);
        unsigned long long size = LittleEndian(tail, end + 12, 4);
        const unsigned long long offset = LittleEndian(tail, end + 16, 4);
        wxFileOffset endPosition = tailStart + static_cast<wxFileOffset>(end);
        if (count == 0xFFFF || size == 0xFFFFFFFFULL || offset == 0xFFFFFFFFULL) {
            // A zip64 archive: its own end record comes just before the locator.
            const size_t kLocatorSize = 20, kEnd64Size = 56;
            std::string end64;
            const wxFileOffset end64Position =
                endPosition - static_cast<wxFileOffset>(kLocatorSize + kEnd64Size);
            if (end64Position >= 0 && ReadAt(m_file, end64Position, kEnd64Size, end64)
                && end64.compare(0, 4, "PK\x06\x06", 4) == 0) {
                count = LittleEndian(end64, 32, 8);
                size = LittleEndian(end64, 40, 8);
                endPosition = end64Position;
            }
        }
        // The directory ends where the end record begins. Its recorded offset
        // is not used: data in front of the archive (a self-extracting stub)
        // moves every offset.
        if (size > static_cast<unsigned long long>(endPosition))
            return false;
        const wxFileOffset start = endPosition - static_cast<wxFileOffset>(size);
        const size_t kCentralSize = 46;
        wxFileOffset position = start;
        m_names.clear();
        m_links.clear();
        for (unsigned long long i = 0; i < count && position < endPosition; ++i) {
            std::string header, name;
            if (!ReadAt(m_file, position, kCentralSize, header) || header.compare(0, 4, "PK\x01\x02", 4) != 0)
                return false;
            const size_t nameLength = LittleEndian(header, 28, 2);
            const wxFileOffset rest = LittleEndian(header, 30, 2) + LittleEndian(header, 32, 2);
            if (!ReadAt(m_file, position + static_cast<wxFileOffset>(kCentralSize), nameLength, name))
                return false;
            m_names.push_back(name);
            // Made on Unix (the high byte of "version made by" is 3) with a
            // file type of link in the high half of the external attributes.
            const unsigned long madeBy = LittleEndian(header, 4, 2) >> 8;
            const unsigned long type = (LittleEndian(header, 38, 4) >> 16) & S_IFMT;
            m_links.push_back(madeBy == 3 && type == S_IFLNK);
            position += static_cast<wxFileOffset>(kCentralSize + nameLength) + rest;
        }
        return true;
    }

    // The number of records in the central directory.
    size_t Count() const { return m_names.size(); }

    // Whether the index-th central record stores a symbolic link.
    bool IsLink(size_t index) const { return index < m_links.size() && m_links[index]; }

    // The raw name of the index-th central record; false past the last one.
    bool CentralName(size_t index, std::string& name) const
    {
        if (index >= m_names.size())
            return false;
        name = m_names[index];
        return true;
    }

    bool LocalName(wxFileOffset offset, std::string& name)
    {
        const size_t kLocalSize = 30;
        std::string header;
        if (!ReadAt(m_file, offset, kLocalSize, header) || header.compare(0, 4, "PK\x03\x04", 4) != 0)
            return false;
        return ReadAt(m_file, offset + static_cast<wxFileOffset>(kLocalSize), LittleEndian(header, 26, 2), name);
    }

private:
    wxFileInputStream m_file;
    std::vector<std::string> m_names;
    std::vector<bool> m_links;
};

// Walks a tar file's headers as stored and notes, by the offset of each
// entry's data (the toolkit's wxTarEntry::GetOffset), whether any name given
// for the entry is absolute: the header's name field, its ustar prefix, a pax
// "path" record (for the entry or global) or a GNU long name.
class TarRawNames {
public:
    explicit TarRawNames(const wxString& path) : m_file(path) {}

    // False when a header cannot be read or an extended header is too large to
    // be a name.
    bool Load()
    {
        if (!m_file.IsOk())
            return false;
        const size_t kBlock = 512;
        const unsigned long long kMaxExtended = 1 << 20;
        const wxFileOffset length = m_file.GetLength();
        std::string globalPath, entryPath, longName;
        wxFileOffset position = 0;
        m_entries.clear();
        while (position + static_cast<wxFileOffset>(kBlock) <= length) {
            std::string header;
            if (!ReadAt(m_file, position, kBlock, header))
                return false;
            if (header.find_first_not_of('\0') == std::string::npos)
                break;
            unsigned long long size = 0;
            if (!ParseSize(header, size))
                return false;
            const char type = header[156];
            const wxFileOffset data = position + static_cast<wxFileOffset>(kBlock);
            if (type == 'K') {
                // A GNU long link target: no name of its own, but the toolkit
                // hands it on as an entry.
                m_entries[data] = false;
            } else if (type == 'x' || type == 'g' || type == 'L') {
                std::string content;
                if (size > kMaxExtended || !ReadAt(m_file, data, static_cast<size_t>(size), content))
                    return false;
                if (type == 'L') {
                    longName = content.substr(0, content.find('\0'));
                    // The toolkit hands this header on as an entry of its own.
                    m_entries[data] = false;
                } else {
                    ReadPaxPath(content, type == 'g' ? globalPath : entryPath);
                }
            } else {
                const std::string name = Field(header, 0, 100);
                const std::string prefix = header.compare(257, 6, "ustar\0", 6) == 0 ? Field(header, 345, 155)
                                                                                     : std::string();
                m_entries[data] = IsAbsoluteRawName(name) || IsAbsoluteRawName(prefix)
                                  || IsAbsoluteRawName(entryPath) || IsAbsoluteRawName(globalPath)
                                  || IsAbsoluteRawName(longName);
                entryPath.clear();
                longName.clear();
            }
            const unsigned long long blocks = (size + kBlock - 1) / kBlock;
            if (blocks > static_cast<unsigned long long>(length / static_cast<wxFileOffset>(kBlock)))
                break;
            position = data + static_cast<wxFileOffset>(blocks * kBlock);
        }
        return true;
    }

    // Whether the entry whose data starts at the offset was seen with an
    // absolute name; an entry the walk did not find counts as absolute.
    bool IsAbsolute(wxFileOffset dataOffset) const
    {
        const auto found = m_entries.find(dataOffset);
        return found == m_entries.end() || found->second;
    }

    // The number of entries the walk found.
    size_t Count() const { return m_entries.size(); }

private:
    static std::string Field(const std::string& header, size_t at, size_t width)
    {
        const std::string field = header.substr(at, width);
        return field.substr(0, field.find('\0'));
    }

    // The size field: octal digits, or a big-endian binary number after a
    // leading byte with its top bit set.
    static bool ParseSize(const std::string& header, unsigned long long& size)
    {
        size = 0;
        const size_t at = 124, width = 12;
        if (static_cast<unsigned char>(header[at]) & 0x80) {
            for (size_t i = at + 1; i < at + width; ++i) {
                if (size >> 56)
                    return false;
                size = (size << 8) | static_cast<unsigned char>(header[i]);
            }
            return true;
        }
        for (size_t i = at; i < at + width; ++i) {
            const char c = header[i];
            if (c == ' ' && size == 0)
                continue;
            if (c < '0' || c > '7')
                break;
            size = size * 8 + static_cast<unsigned>(c - '0');
        }
        return true;
    }

    // Pax records are "<length> <key>=<value>\n".
    static void ReadPaxPath(const std::string& content, std::string& path)
    {
        size_t at = 0;
        while (at < content.size()) {
            const size_t space = content.find(' ', at);
            if (space == std::string::npos)
                return;
            unsigned long long length = 0;
            for (size_t i = at; i < space; ++i) {
                if (content[i] < '0' || content[i] > '9' || length > content.size())
                    return;
                length = length * 10 + static_cast<unsigned>(content[i] - '0');
            }
            if (length <= space - at || at + length > content.size())
                return;
            const std::string record = content.substr(space + 1, at + length - space - 1);
            const size_t equals = record.find('=');
            if (equals != std::string::npos && record.compare(0, equals, "path") == 0) {
                path = record.substr(equals + 1);
                if (!path.empty() && path.back() == '\n')
                    path.pop_back();
            }
            at += length;
        }
    }

    wxFileInputStream m_file;
    std::map<wxFileOffset, bool> m_entries;
};

bool ReportProgress(pnProgressReporter* progress, int value, const wxString& name)
{
    return !progress || progress->Update(value, wxString::Format(_("Writing %s"), pnExcerpt(name)));
}

// Whether an archive stream ended at its normal end rather than on damage.
bool EndedCleanly(const wxArchiveInputStream& archive)
{
    const wxStreamError state = archive.GetLastError();
    return state == wxSTREAM_EOF || state == wxSTREAM_NO_ERROR;
}

// What an unpacker makes of an entry before anything is written for it.
enum class EntryVerdict { Refuse, Skip, Write };

// What one unpacking has written so far, held against its limits.
struct UnpackBudget {
    pnUnpackLimits limits;
    wxFileOffset written = 0;
    // Set when a limit stopped the unpacking: what it wrote is then removed.
    bool overLimit = false;
    std::vector<wxString> files;     // in the order written
    std::vector<wxString> folders;   // in the order made
};

wxString ByteCount(wxFileOffset bytes)
{
    return wxString::Format(wxT("%lld"), static_cast<long long>(bytes));
}

// Copies an entry's content (the stream, opened on it) into its target and
// logs why it failed: the target cannot be written (the system's reason),
// the content is damaged or differs from its declared size, or the archive
// would unpack to more than the budget allows.
bool WriteEntry(wxInputStream& in, const wxString& name, const wxString& target,
                wxFileOffset declared, UnpackBudget& budget)
{
    pnRecordingFileOutputStream out(target);
    if (!out.IsOk()) {
        wxLogError(_("Could not write %s: %s."), pnExcerpt(name), out.GetFailureReason());
        return false;
    }
    budget.files.push_back(target);
    wxFileOffset copied = 0;
    const CopyEnd end = CopyToEnd(in, out, &copied, budget.limits.maxTotalSize - budget.written);
    out.Close();
    budget.written += copied;
    if (end == CopyEnd::TooLarge) {
        wxLogError(_("Not writing %s: the archive unpacks to more than %s bytes."), pnExcerpt(name),
                   ByteCount(budget.limits.maxTotalSize));
        budget.overLimit = true;
        return false;
    }
    if (out.Failed()) {
        wxLogError(_("Could not write %s: %s."), pnExcerpt(name), out.GetFailureReason());
        return false;
    }
    if (end != CopyEnd::Done || (declared != wxInvalidOffset && copied != declared)) {
        wxLogError(_("Could not write %s: its data in the archive is damaged."), pnExcerpt(name));
        return false;
    }
    return true;
}

// Removes what an unpacking wrote: its files, then the folders it made.
void RemoveWritten(const UnpackBudget& budget)
{
    wxLogNull quiet;
    for (const wxString& file : budget.files)
        wxRemoveFile(file);
    for (auto folder = budget.folders.rbegin(); folder != budget.folders.rend(); ++folder)
        wxRmdir(*folder);
}

// The unpacking shared by the zip and tar readers: Stream is the toolkit's
// reader, RawNames the reader of the names as stored. judge(rawNames, index,
// entry) refuses an entry (the unpacking fails there, with its reason
// logged), skips it or lets it be written; write(stream, entry, target,
// budget) copies the entry's content to its checked target. The folder is
// created only for an archive that opens. An archive that holds more entries
// than the limits allow, or declares or turns out to hold more bytes, stops
// the unpacking and what it wrote is removed.
template <class Stream, class RawNames, class Judge, class Write>
bool Unpack(const wxString& archive, const wxString& folder, pnProgressReporter* progress,
            const pnUnpackLimits& limits, Judge judge, Write write)
{
    const std::unique_ptr<wxFileInputStream> opened = OpenArchive(archive);
    if (!opened)
        return false;
    wxFileInputStream& file = *opened;
    Stream stream(file, wxConvUTF8);
    RawNames rawNames(archive);
    if (!stream.IsOk() || !rawNames.Load()) {
        wxLogError(_("%s is damaged or is not an archive of this kind."), pnPathExcerpt(archive));
        return false;
    }
    if (rawNames.Count() > limits.maxEntries) {
        wxLogError(_("The archive holds %zu entries, more than the %zu it may hold."), rawNames.Count(),
                   limits.maxEntries);
        return false;
    }
    if (!EnsureFolder(folder))
        return false;

    UnpackBudget budget;
    budget.limits = limits;
    bool ok = true;
    for (int index = 0; ok; ++index) {
        auto* next = stream.GetNextEntry();
        if (!next)
            break;
        std::unique_ptr<std::remove_pointer_t<decltype(next)>> entry(next);
        const wxString name = entry->GetInternalName();
        if (static_cast<size_t>(index) >= limits.maxEntries) {
            wxLogError(_("Not writing %s: the archive holds more than the %zu entries it may hold."), pnExcerpt(name),
                       limits.maxEntries);
            budget.overLimit = true;
            ok = false;
            break;
        }
        const EntryVerdict verdict = judge(rawNames, index, *entry);
        if (verdict == EntryVerdict::Refuse) {
            ok = false;
            break;
        }
        if (verdict == EntryVerdict::Skip)
            continue;
        const wxFileOffset declared = entry->GetSize();
        if (declared != wxInvalidOffset && declared > limits.maxTotalSize - budget.written) {
            // Past the first entry, what is left of the budget is what counts.
            if (budget.written == 0)
                wxLogError(_("Not writing %s: the archive declares it %s bytes long; it may unpack to %s bytes at most."),
                           pnExcerpt(name), ByteCount(declared), ByteCount(limits.maxTotalSize));
            else
                wxLogError(_("Not writing %s: the archive declares it %s bytes long, and of the %s bytes it may unpack "
                             "to, the entries before it left %s."),
                           pnExcerpt(name), ByteCount(declared), ByteCount(limits.maxTotalSize),
                           ByteCount(limits.maxTotalSize - budget.written));
            budget.overLimit = true;
            ok = false;
            break;
        }
        if (!ReportProgress(progress, index, name)) {
            ok = false;
            break;
        }
        wxString target;
        if (!TargetForEntry(folder, name, target, &budget.folders) || !write(stream, *entry, target, budget))
            ok = false;
    }
    if (ok && !EndedCleanly(stream)) {
        wxLogError(_("%s is damaged after its last readable entry."), pnPathExcerpt(archive));
        ok = false;
    }
    if (budget.overLimit)
        RemoveWritten(budget);
    return ok;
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
    wxLogNull quiet;
    wxFileInputStream file(path);
    if (!file.IsOk())
        return 0;
    wxZipInputStream zip(file, wxConvUTF8);
    return zip.GetTotalEntries();
}

bool QuenlarkArchiveUtilities::GetZipRawEntryNames(const wxString& path, wxArrayString& names)
{
    names.clear();
    wxLogNull quiet;
    ZipRawNames rawNames(path);
    if (!rawNames.Load())
        return false;
    std::string raw;
    for (size_t i = 0; rawNames.CentralName(i, raw); ++i) {
        wxString name = wxString::FromUTF8(raw.data(), raw.size());
        if (name.empty() && !raw.empty())
            name = wxString::From8BitData(raw.data(), raw.size());
        names.push_back(name);
    }
    return true;
}

bool QuenlarkArchiveUtilities::UnzipTo(const wxString& archive, const wxString& folder,
                                       pnProgressReporter* progress, const pnUnpackLimits& limits)
{
    const auto judge = [](ZipRawNames& rawNames, int index, wxZipEntry& entry) {
        // The raw central name must be this entry's: the toolkit, reading the
        // same record, makes the same name of it.
        std::string centralName, localName;
        if (!rawNames.CentralName(static_cast<size_t>(index), centralName)
            || !rawNames.LocalName(entry.GetOffset(), localName)
            || wxZipEntry::GetInternalName(wxString(centralName.data(), wxConvUTF8, centralName.size()), wxPATH_UNIX)
                   != entry.GetInternalName()) {
            wxLogError(_("Not writing %s: the archive's directory does not match its entries."),
                       pnExcerpt(entry.GetInternalName()));
            return EntryVerdict::Refuse;
        }
        if (IsAbsoluteRawName(centralName) || IsAbsoluteRawName(localName)) {
            RefuseAbsoluteName(entry.GetInternalName());
            return EntryVerdict::Refuse;
        }
        // A link made on a Unix system: its target could lie anywhere. (The
        // toolkit's reader reports every Unix entry as a plain file.)
        if (rawNames.IsLink(static_cast<size_t>(index))) {
            wxLogError(_("Not writing %s: the archive stores it as a symbolic link."),
                       pnExcerpt(entry.GetInternalName()));
            return EntryVerdict::Refuse;
        }
        // A name that is not UTF-8 reaches us empty: say what is wrong with it,
        // showing its bytes as Latin-1.
        if (!centralName.empty() && wxString::FromUTF8(centralName.data(), centralName.size()).empty()) {
            wxLogError(_("Not writing %s: the name is not valid UTF-8."),
                       pnExcerpt(wxString::From8BitData(centralName.data(), centralName.size())));
            return EntryVerdict::Refuse;
        }
        return entry.IsDir() ? EntryVerdict::Skip : EntryVerdict::Write;
    };
    const auto write = [](wxZipInputStream& zip, wxZipEntry& entry, const wxString& target,
                          UnpackBudget& budget) {
        if (!zip.OpenEntry(entry)) {
            wxLogError(_("Could not write %s: its data in the archive is damaged."),
                       pnExcerpt(entry.GetInternalName()));
            return false;
        }
        return WriteEntry(zip, entry.GetInternalName(), target, entry.GetSize(), budget);
    };
    return Unpack<wxZipInputStream, ZipRawNames>(archive, folder, progress, limits, judge, write);
}

bool QuenlarkArchiveUtilities::UntarTo(const wxString& archive, const wxString& folder,
                                       pnProgressReporter* progress, const pnUnpackLimits& limits)
{
    const auto judge = [](TarRawNames& rawNames, int, wxTarEntry& entry) {
        if (rawNames.IsAbsolute(entry.GetOffset())) {
            RefuseAbsoluteName(entry.GetInternalName());
            return EntryVerdict::Refuse;
        }
        // Only regular files: folders come from the file names, and links could
        // point anywhere.
        const int type = entry.GetTypeFlag();
        return type == wxTAR_REGTYPE || type == 0 ? EntryVerdict::Write : EntryVerdict::Skip;
    };
    const auto write = [](wxTarInputStream& tar, wxTarEntry& entry, const wxString& target,
                          UnpackBudget& budget) {
        if (!tar.OpenEntry(entry)) {
            wxLogError(_("Could not write %s: its data in the archive is damaged."),
                       pnExcerpt(entry.GetInternalName()));
            return false;
        }
        if (!WriteEntry(tar, entry.GetInternalName(), target, entry.GetSize(), budget))
            return false;
        // Permission bits only: set-user-id, set-group-id and sticky bits from an
        // archive are never applied.
        QuenlarkFileUtilities::Chmod(target, entry.GetMode() & 0777);
        return true;
    };
    return Unpack<wxTarInputStream, TarRawNames>(archive, folder, progress, limits, judge, write);
}

bool QuenlarkArchiveUtilities::GUnzipTo(const wxString& source, const wxString& destination)
{
    wxLogNull quiet;
    wxFileInputStream file(source);
    if (!file.IsOk())
        return false;
    wxZlibInputStream zlib(file, wxZLIB_AUTO);
    if (!zlib.IsOk())
        return false;
    // Through the safe save, so that a damaged or truncated source never
    // destroys a good destination file. Failures are reported by the result
    // alone: no question is put to the user.
    return QuenlarkFileUtilities::SafeSaveWithoutBackup(
        destination, [&zlib](wxOutputStream& out) { return QuenlarkFileUtilities::BufferedCopy(zlib, out); },
        nullptr, pnASK_NOTHING);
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
        bool copied;
        {
            wxLogNull quiet;
            copied = wxCopyFile(files[i], target, true);
        }
        if (!copied) {
            wxLogError(_("Could not copy %s to %s."), pnPathExcerpt(files[i]), pnPathExcerpt(target));
            return false;
        }
    }
    return true;
}

namespace {

// Appends a file's bytes to the stream; false when it cannot be read or the
// stream refuses them.
bool AppendFile(wxOutputStream& out, const wxString& path)
{
    wxFFile in;
    if (!in.Open(path, wxT("rb")))
        return false;
    char buffer[65536];
    for (;;) {
        const size_t got = in.Read(buffer, sizeof buffer);
        if (got > 0) {
            out.Write(buffer, got);
            if (out.LastWrite() != got || !out.IsOk())
                return false;
        }
        if (got < sizeof buffer)
            return !in.Error() && in.Eof();
    }
}

} // namespace

bool pnWriteZip(const wxString& archive, const std::vector<pnZipItem>& items, int level, int* failedItem,
                wxString* failure)
{
    wxLogNull quiet;
    int failed = -1;
    wxString reason;
    const auto finish = [&](bool ok) {
        if (failedItem)
            *failedItem = failed;
        if (failure)
            *failure = reason;
        return ok;
    };

    const wxString temp = QuenlarkFileUtilities::CreateTemporaryBeside(archive);
    if (temp.empty()) {
        reason = QuenlarkFileUtilities::DescribeWriteFailure(archive, errno);
        return finish(false);
    }
    bool ok = true;
    {
        // The zip writer and the deflater below it never see a failed write
        // (the toolkit's deflater crashes flushing into a failed stream): the
        // file stream records the failure and it is checked at the end.
        pnRecordingFileOutputStream file(temp, false);
        if (!file.IsOk()) {
            reason = QuenlarkFileUtilities::DescribeWriteFailure(archive, errno);
            wxRemoveFile(temp);
            return finish(false);
        }
        wxZipOutputStream zip(file, level, wxConvUTF8);
        for (size_t i = 0; i < items.size() && !file.Failed(); ++i) {
            const pnZipItem& item = items[i];
            std::unique_ptr<wxZipEntry> entry(new wxZipEntry(item.name, wxDateTime::Now()));
            if (item.method != wxZIP_METHOD_DEFAULT)
                entry->SetMethod(item.method);
            // Made on Unix: readers then trust the UTF-8 flag of the names
            // (for entries from FAT systems some convert the names from an old
            // code page) and take the permission bits.
            entry->SetSystemMadeBy(wxZIP_SYSTEM_UNIX);
            struct stat st;
            entry->SetMode(item.mode >= 0                             ? item.mode
                           : stat(item.file.fn_str(), &st) == 0 ? int(st.st_mode & 0777)
                                                                 : 0644);
            if (!wxFileExists(item.file) || !zip.PutNextEntry(entry.release()) || !AppendFile(zip, item.file)) {
                failed = static_cast<int>(i);
                ok = false;
                break;
            }
        }
        if (!zip.Close())
            ok = false;
        if (!file.Close() || file.Failed()) {
            reason = wxString::Format(_("Could not write %s: %s."), pnPathExcerpt(archive), file.GetFailureReason());
            ok = false;
        }
    }
    if (!ok) {
        wxRemoveFile(temp);
        return finish(false);
    }
    if (!QuenlarkFileUtilities::ReplaceFile(temp, archive)) {
        reason = QuenlarkFileUtilities::DescribeWriteFailure(archive, errno);
        return finish(false);
    }
    return finish(true);
}

bool pnCreateZipArchive(const wxString& archive, const wxArrayString& files, const wxArrayString& names)
{
    if (files.size() != names.size())
        return false;
    std::vector<pnZipItem> items;
    for (size_t i = 0; i < files.size(); ++i) {
        if (!wxFileExists(files[i]))
            continue;
        pnZipItem item;
        item.file = files[i];
        item.name = names[i];
        items.push_back(item);
    }
    int failed = -1;
    wxString failure;
    if (pnWriteZip(archive, items, -1, &failed, &failure))
        return true;
    if (failed >= 0)
        wxLogError(wxT("%s"), wxString::Format(_("Could not add %s to archive."), pnPathExcerpt(items[failed].file)));
    if (!failure.empty())
        wxLogError(wxT("%s"), failure);
    return false;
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
            *error = wxString::Format(_("Could not create folder %s"), pnPathExcerpt(destination));
        return false;
    }
    wxArrayString files;
    if (!ListFolder(source, wxDIR_FILES, files)) {
        if (error)
            *error = wxString::Format(_("Could not open folder %s"), pnPathExcerpt(source));
        return false;
    }
    for (const wxString& name : files) {
        const wxString from = source + wxT("/") + name;
        if (!wxCopyFile(from, destination + wxT("/") + name, true)) {
            if (error)
                *error = wxString::Format(_("Could not copy %s"), pnPathExcerpt(from));
            return false;
        }
    }
    wxArrayString folders;
    if (!ListFolder(source, wxDIR_DIRS, folders)) {
        if (error)
            *error = wxString::Format(_("Could not open folder %s"), pnPathExcerpt(source));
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
    // The error says what failed: the toolkit's own messages would quote
    // whole paths.
    wxLogNull quiet;
    std::set<FolderId> visited;
    FolderId id;
    if (GetFolderId(source, id))
        visited.insert(id);
    if (!wxDirExists(destination) && !wxMkdir(destination, 0777)) {
        if (error)
            *error = wxString::Format(_("Could not create folder %s"), pnPathExcerpt(destination));
        return false;
    }
    if (GetFolderId(destination, id))
        visited.insert(id);
    return RecursiveCopy(source, destination, error, visited);
}

pnUnpackPathFault pnCheckUnpackPath(const wxString& root, const std::vector<pnPathPart>& parts)
{
    if (parts.size() > pnUNPACK_MAX_PARTS)
        return pnUnpackPathFault::TooManyParts;
    size_t pathBytes = root.empty() ? 0 : strlen(root.utf8_str());
    for (size_t n = 0; n < parts.size(); ++n) {
        const wxChar* const text = parts[n].text->wx_str() + parts[n].start;
        size_t partBytes = 0;
        // Its length in UTF-8, counted no further than the limit.
        for (size_t i = 0; i < parts[n].length && partBytes <= pnUNPACK_MAX_PART_BYTES; ++i) {
            const wxUint32 c = static_cast<wxUint32>(text[i]);
            partBytes += c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
        }
        if (partBytes > pnUNPACK_MAX_PART_BYTES)
            return pnUnpackPathFault::PartTooLong;
        pathBytes += (n > 0 || !root.empty() ? 1 : 0) + partBytes;
    }
    return pathBytes > pnUNPACK_MAX_PATH_BYTES ? pnUnpackPathFault::PathTooLong : pnUnpackPathFault::None;
}

bool QuenlarkArchiveUtilities::SplitRelativePath(const wxString& name, wxArrayString& parts)
{
    parts.clear();
    size_t climbs = 0;
    std::vector<std::pair<size_t, size_t>> spans;
    if (!ResolveRelativePath(name, climbs, spans) || climbs > 0 || spans.empty())
        return false;
    for (const auto& span : spans)
        parts.push_back(name.substr(span.first, span.second));
    return true;
}

bool QuenlarkArchiveUtilities::ResolveRelativePath(const wxString& name, size_t& climbs,
                                                   std::vector<std::pair<size_t, size_t>>& parts)
{
    climbs = 0;
    parts.clear();
    if (name.empty() || name[0] == wxT('/') || name[0] == wxT('\\'))
        return false;
    if (name.length() >= 2 && name[1] == wxT(':'))
        return false;
    const wxChar* const text = name.wx_str();
    const size_t length = name.length();
    for (size_t at = 0; at < length;) {
        size_t end = at;
        while (end < length && text[end] != wxT('/') && text[end] != wxT('\\'))
            ++end;
        const size_t size = end - at;
        if (size == 2 && text[at] == wxT('.') && text[at + 1] == wxT('.')) {
            if (parts.empty())
                ++climbs;
            else
                parts.pop_back();
        } else if (size > 0 && !(size == 1 && text[at] == wxT('.'))) {
            parts.emplace_back(at, size);
        }
        at = end + 1;
    }
    return true;
}
