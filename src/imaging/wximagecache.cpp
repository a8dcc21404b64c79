// The on-disk thumbnail cache: index and folder cache files, read with every
// count checked against the bytes there are, written without following links.
#include "imaging/wximagecache.h"

#include "foundation/pnimagetype.h"
#include "foundation/quenlarkfileutilities.h"

#include <wx/datstrm.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/mstream.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

// Holds one image folder's thumbnails in memory and moves them to and from disk, with an index
// that maps folders to cache files. LoadFolderCache saves pending changes, makes the folder
// current, which gives it an index entry, and parses its file through ByteReader; the save methods
// build the bytes in memory and pass them to WriteOwnedFile. Set the storage folder and load the
// index before the first folder, because LoadCacheIndex discards entries added earlier. m_items
// owns the items and m_byName points into them, so the two must change together. The two modified
// flags decide what UpdateCache writes.
wxIMPLEMENT_CLASS(wxImageCache, wxObject);

namespace {

const wxChar* const kDefaultIndexName = wxT("imagecacheindex.idx");

// Reads the whole file when it is a regular file owned by the user; a
// symbolic link is not followed.  False when it is missing or not such a file.
bool ReadOwnedFile(const wxString& path, std::string& bytes)
{
    bytes.clear();
    // Without O_NONBLOCK, opening a named pipe would wait for a writer before the type check below
    // could refuse it. O_NOFOLLOW concerns the last part of the path.
    const int fd = open(path.fn_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st;
    // The checks use the open descriptor, not the path, so they apply to the very file that is
    // read even if the name is replaced meanwhile.
    bool ok = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == geteuid();
    if (ok) {
        // Only the bytes the file held when opened: everything after relies on
        // the buffer's length, never on counts read from it.
        bytes.resize(size_t(st.st_size));
        size_t got = 0;
        while (got < bytes.size()) {
            const ssize_t n = read(fd, &bytes[got], bytes.size() - got);
            if (n < 0 && errno == EINTR)
                continue;
            // A file that shrank or a read error ends the loop; the bytes read so far are kept and
            // the result is still true. The parsers cope with such a cut.
            if (n <= 0)
                break;
            got += size_t(n);
        }
        bytes.resize(got);
    }
    close(fd);
    return ok;
}

// Replaces the file's contents.  Refuses a symbolic link and anything that is
// not a regular file of the user's own; a new file is private (0600).
bool WriteOwnedFile(const wxString& path, const void* data, size_t size)
{
    // O_TRUNC is left out on purpose of order: the file is emptied by ftruncate below, after the
    // type and owner tests, so a refused file keeps its contents.
    const int fd = open(path.fn_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    struct stat st;
    bool ok = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == geteuid() && ftruncate(fd, 0) == 0;
    const char* p = static_cast<const char*>(data);
    // After a failed check nothing is left to write, so the loop is skipped and control goes
    // straight to close.
    size_t left = ok ? size : 0;
    while (left > 0) {
        const ssize_t n = write(fd, p, left);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            ok = false;
            break;
        }
        p += n;
        left -= size_t(n);
    }
    // close stands first so that it runs whatever ok holds; an error it reports also makes the
    // write fail.
    return close(fd) == 0 && ok;
}

// Whether anything (a dangling symbolic link included) has this name.
bool NameTaken(const wxString& path)
{
    struct stat st;
    return lstat(path.fn_str(), &st) == 0;
}

// Creates the folder (0700) or checks an existing one: it must be a real
// folder of the user's own; its permissions are narrowed to 0700.
bool MakePrivateFolder(const wxString& path)
{
    // An existing name is not an error yet: it goes through the same tests as a new folder. lstat
    // looks at the name itself, so a link to a folder fails S_ISDIR.
    if (mkdir(path.fn_str(), 0700) != 0 && errno != EEXIST)
        return false;
    struct stat st;
    if (lstat(path.fn_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != geteuid())
        return false;
    // This also covers a folder just made under a umask that took away some of the owner's bits.
    if ((st.st_mode & 0777) != 0700 && chmod(path.fn_str(), 0700) != 0)
        return false;
    return true;
}

// A cursor over bytes read from a file: every read checks what is left.
class ByteReader {
public:
    // The reader keeps a reference, not a copy: the string must outlive it and stay unchanged.
    explicit ByteReader(const std::string& bytes) : m_bytes(bytes) {}

    size_t Left() const { return m_bytes.size() - m_pos; }

    bool Read32(wxInt32& value)
    {
        if (Left() < 4)
            return false;
        const auto* p = reinterpret_cast<const unsigned char*>(m_bytes.data() + m_pos);
        // Built byte by byte, so the result does not depend on the machine's byte order: 02 01 00
        // 00 gives 2 + 256 = 258. The unsigned pointer keeps bytes above 127 from being
        // sign-extended.
        value = wxInt32(wxUint32(p[0]) | (wxUint32(p[1]) << 8) | (wxUint32(p[2]) << 16) | (wxUint32(p[3]) << 24));
        m_pos += 4;
        return true;
    }

    bool Read64(wxUint64& value)
    {
        wxInt32 low, high;
        // Testing for all 8 bytes first means that a failure leaves the position where it was.
        if (Left() < 8 || !Read32(low) || !Read32(high))
            return false;
        value = wxUint64(wxUint32(low)) | (wxUint64(wxUint32(high)) << 32);
        return true;
    }

    bool ReadString(wxString& text)
    {
        wxInt32 length;
        if (!Read32(length))
            return false;
        // As an unsigned number a negative length becomes huge, -1 being 4294967295, so the one
        // comparison below refuses it too. By then the four length bytes are used up, so a caller
        // must stop after a failure and not read on.
        const wxUint32 count = wxUint32(length);
        if (count > Left())
            return false;
        text = wxString::FromUTF8(m_bytes.data() + m_pos, count);
        m_pos += count;
        return true;
    }

    // An image block record, read by the record's own reader from the bytes
    // it really occupies.
    bool ReadImageBlock(wxImageBlock& block)
    {
        if (Left() < 8)
            return false;
        // The count is in bytes 4 to 7 of the record and that many bytes follow: a count of 100
        // makes a record of 108 bytes.
        const auto* p = reinterpret_cast<const unsigned char*>(m_bytes.data() + m_pos + 4);
        const wxUint32 count = wxUint32(p[0]) | (wxUint32(p[1]) << 8) | (wxUint32(p[2]) << 16) | (wxUint32(p[3]) << 24);
        // The 8 is taken from what is left rather than added to the count, where a 32-bit sum
        // could wrap: 4294967290 + 8 would give 2 and pass.
        if (count > Left() - 8)
            return false;
        // The stream ends where the record ends, so the block cannot read into the next one. The
        // position then moves by the record's full length, however much of it the block used.
        wxMemoryInputStream stream(m_bytes.data() + m_pos, 8 + size_t(count));
        block.Read(stream);
        m_pos += 8 + size_t(count);
        return true;
    }

private:
    const std::string& m_bytes;
    size_t m_pos = 0;
};

std::string StreamBytes(wxMemoryOutputStream& stream)
{
    std::string bytes(size_t(stream.GetLength()), '\0');
    if (!bytes.empty())
        stream.CopyTo(&bytes[0], bytes.size());
    return bytes;
}

// The stored form of a cache time: whole seconds since 1970, or -1 when the
// time is unknown, before 1970 or beyond what a signed 32-bit number holds.
wxUint64 StoredTime(const wxDateTime& time)
{
    if (!time.IsValid())
        return ~wxUint64(0);
    const wxLongLong ms = time.GetValue();
    if (ms < 0)
        return ~wxUint64(0);
    // Division drops the milliseconds: 1999 ms is stored as 1.
    const wxLongLong seconds = ms / 1000;
    if (seconds > 2147483646)
        return ~wxUint64(0);
    return wxUint64(seconds.GetValue());
}

wxDateTime TimeFromStored(wxUint64 stored)
{
    // Just the low 32 bits count. A stored -1 becomes one second before 1970, a valid date of
    // -1000 ms, which is below the -1 that Milliseconds gives for an unknown time; PurgeCache
    // therefore treats such an item as older than its file.
    const wxInt32 seconds = wxInt32(wxUint32(stored & 0xFFFFFFFFu));
    return wxDateTime(wxLongLong(static_cast<wxLongLong_t>(seconds) * 1000));
}

wxLongLong_t Milliseconds(const wxDateTime& time)
{
    return time.IsValid() ? time.GetValue().GetValue() : -1;
}

} // namespace

// --- wxImageCacheItem -----------------------------------------------------------

bool wxImageCacheItem::MakeFromImage(const wxImage& image, const wxString& name, const wxSize& size)
{
    m_thumbnailSize = size;
    m_filename = name;
    // GetTicks has no milliseconds, so the time is the same after being saved and loaded. Name,
    // box and time are set even when the encoding below fails.
    m_timeCached = wxDateTime(wxDateTime::Now().GetTicks());
    return m_imageBlock.MakeImageBlock(image, pnIMAGE_TYPE_JPEG, 80);
}

// --- wxImageCache ---------------------------------------------------------------

wxImageCache::~wxImageCache()
{
    Clear();
}

void wxImageCache::Init()
{
    m_storageFolder.clear();
    m_currentFolder.clear();
    m_items.clear();
    m_byName.clear();
    ClearIndex();
    m_itemsModified = false;
    // Init also switches the cache on again after it was disabled, and leaves the storage folder
    // empty, so a folder must be set before anything reaches the disk.
    m_enabled = true;
    m_privateFolder = false;
    m_indexName = kDefaultIndexName;
}

void wxImageCache::SetCacheStorageFolderFromTemp()
{
    wxString temp = wxGetTempDir();
    // Trailing slashes go but a lone "/" stays, and the join below adds a slash where none is
    // left: "/tmp//" becomes "/tmp" and then "/tmp/pimbrel-thumbnails-1000" for user 1000.
    while (temp.length() > 1 && temp.EndsWith(wxT("/")))
        temp.RemoveLast();
    m_storageFolder = temp + (temp.EndsWith(wxT("/")) ? wxT("") : wxT("/")) +
                      wxString::Format(wxT("pimbrel-thumbnails-%lu"), static_cast<unsigned long>(geteuid()));
    m_privateFolder = true;
    if (!MakePrivateFolder(m_storageFolder))
        m_enabled = false;
}

bool wxImageCache::EnsureStorageFolder()
{
    // Without a storage folder the names would land in the root folder.
    if (m_storageFolder.empty())
        return false;
    // A folder given by the caller is accepted as it is; if it does not exist, the later open
    // fails instead.
    if (!m_privateFolder || wxDirExists(m_storageFolder))
        return true;
    return MakePrivateFolder(m_storageFolder);
}

wxString wxImageCache::GetIndexFilename() const
{
    return m_storageFolder + wxT("/") + m_indexName;
}

wxString wxImageCache::GetFullCachePath(const wxString& name) const
{
    if (m_storageFolder.EndsWith(wxT("/")))
        return m_storageFolder + name;
    return m_storageFolder + wxT("/") + name;
}

wxString wxImageCache::GetFullPath(const wxString& name) const
{
    if (m_currentFolder.EndsWith(wxT("/")))
        return m_currentFolder + name;
    return m_currentFolder + wxT("/") + name;
}

wxString wxImageCache::GetCacheFilename() const
{
    const auto found = m_folderPositions.find(m_currentFolder);
    if (found == m_folderPositions.end())
        return wxString();
    return GetFullCachePath(m_indexCacheFiles[found->second]);
}

bool wxImageCache::IsValidCacheName(const wxString& name)
{
    static const wxString prefix = wxT("images-"), suffix = wxT(".cache");
    // These names are joined to the storage folder for reading, writing and deleting, so one with
    // a slash or ".." could lead out of it.
    if (name.Find(wxT('/')) != wxNOT_FOUND || name.Find(wxT("..")) != wxNOT_FOUND ||
        name.Find(wxT('\0')) != wxNOT_FOUND)
        return false;
    if (!name.StartsWith(prefix) || !name.EndsWith(suffix) || name.length() <= prefix.length() + suffix.length())
        return false;
    const wxString middle = name.Mid(prefix.length(), name.length() - prefix.length() - suffix.length());
    // Searches from the end, since the folder part may hold dashes itself:
    // "images-my-cat-12.cache" has the middle "my-cat-12" and the number "12". In
    // "images--1.cache" the dash is at 0, so the name part is empty and the name is refused.
    const int dash = middle.Find(wxT('-'), true);
    if (dash == wxNOT_FOUND || dash == 0)
        return false;
    const wxString number = middle.Mid(size_t(dash) + 1);
    if (number.empty())
        return false;
    for (wxUniChar c : number) {
        if (c < wxT('0') || c > wxT('9'))
            return false;
    }
    return true;
}

wxString wxImageCache::MakeNewCacheFilename(const wxString& folder) const
{
    // "/photos/cats" gives "cats"; the root folder or a path ending in "/" gives an empty part and
    // becomes "top".
    wxString component = folder.AfterLast(wxT('/'));
    if (component.empty())
        component = wxT("top");
    // A name holding ".." is refused when the index is read back.
    component.Replace(wxT(".."), wxT("_"));
    // Folders that share a last component are told apart by the number: "/a/cats" gets
    // images-cats-1.cache and "/b/cats" then images-cats-2.cache.
    for (int n = 1;; ++n) {
        const wxString name = wxString::Format(wxT("images-%s-%d.cache"), component, n);
        // A name in the index belongs to its folder even before its file is
        // written: two folders must never share one cache file.
        if (m_cacheNames.count(name) == 0 && !NameTaken(GetFullCachePath(name)))
            return name;
    }
}

void wxImageCache::AddToIndex(const wxString& folder)
{
    // A known folder keeps its cache file, and the index is not marked as changed.
    if (m_folderPositions.count(folder) != 0)
        return;
    AppendToIndex(folder, MakeNewCacheFilename(folder));
    m_indexModified = true;
}

void wxImageCache::AppendToIndex(const wxString& folder, const wxString& name)
{
    // The size is taken before the two Add calls, so it is the position the new pair will get.
    // Both arrays must grow together, as one position serves both.
    m_folderPositions.emplace(folder, m_indexFolders.size());
    m_cacheNames.insert(name);
    m_indexFolders.Add(folder);
    m_indexCacheFiles.Add(name);
}

void wxImageCache::SetCurrentCacheFolder(const wxString& folder)
{
    m_currentFolder = folder;
    AddToIndex(folder);
}

bool wxImageCache::LoadCacheIndex()
{
    if (!m_enabled)
        return false;
    // Entries not yet saved are lost here, the current folder's among them; GetCacheFilename stays
    // empty until that folder is indexed again.
    ClearIndex();
    std::string bytes;
    if (m_storageFolder.empty() || !ReadOwnedFile(GetIndexFilename(), bytes))
        return true;
    ByteReader reader(bytes);
    wxInt32 count = 0;
    // A zero or negative count leaves the index empty, which counts as success like a missing
    // file.
    if (!reader.Read32(count) || count <= 0)
        return true;
    // Room for the pairs the file can hold (each takes at least 8 bytes), so
    // that the lists grow once rather than in steps that copy them again.
    const size_t room = std::min(size_t(count), reader.Left() / 8);
    m_indexFolders.reserve(room);
    m_indexCacheFiles.reserve(room);
    m_folderPositions.reserve(room);
    m_cacheNames.reserve(room);
    // The count alone does not bound the work: the first pair that runs past the end of the bytes
    // stops the loop.
    for (wxInt32 i = 0; i < count; ++i) {
        wxString folder, name;
        if (!reader.ReadString(folder) || !reader.ReadString(name))
            break;
        // The pair was read in full, so the reader already stands at the next one and skipping is
        // possible. After a failed read it would not, hence the break above.
        if (folder.empty() || !IsValidCacheName(name) || m_cacheNames.count(name) != 0)
            continue;
        // The first pair of a folder wins. The name is recorded after this test, so a skipped pair
        // does not block its cache name for a later one.
        if (!m_folderPositions.emplace(folder, m_indexFolders.size()).second)
            continue;
        m_cacheNames.insert(name);
        m_indexFolders.Add(folder);
        m_indexCacheFiles.Add(name);
    }
    return true;
}

bool wxImageCache::SaveCacheIndex()
{
    if (!m_enabled)
        return false;
    wxMemoryOutputStream stream;
    {
        // wxDataOutputStream writes little-endian by default and puts a 32-bit byte count before a
        // string, which is the layout ByteReader expects.
        wxDataOutputStream data(stream, wxConvUTF8);
        data.Write32(wxUint32(wxInt32(m_indexFolders.size())));
        for (size_t i = 0; i < m_indexFolders.size(); ++i) {
            data.WriteString(m_indexFolders[i]);
            data.WriteString(m_indexCacheFiles[i]);
        }
    }
    const std::string bytes = StreamBytes(stream);
    if (EnsureStorageFolder())
        WriteOwnedFile(GetIndexFilename(), bytes.data(), bytes.size());
    m_indexModified = false;
    return true;
}

void wxImageCache::ClearIndex()
{
    m_indexFolders.clear();
    m_indexCacheFiles.clear();
    m_folderPositions.clear();
    m_cacheNames.clear();
    m_indexModified = false;
}

bool wxImageCache::LoadFolderCache(const wxString& folder)
{
    if (!m_enabled)
        return false;
    // Must come before the items are cleared and the folder changes, because SaveFolderCache finds
    // its file through m_currentFolder.
    if (m_itemsModified)
        UpdateCache();
    ClearCache();
    SetCurrentCacheFolder(folder);

    const wxString path = GetCacheFilename();
    std::string bytes;
    // A folder new to the index has a name but no file yet, so it ends here with no items and
    // still succeeds.
    if (path.empty() || m_storageFolder.empty() || !ReadOwnedFile(path, bytes))
        return true;
    ByteReader reader(bytes);
    wxInt32 marker = 0, count = 0;
    if (!reader.Read32(marker) || !reader.Read32(count))
        return true;
    // A negative count skips the loop, and one that is too large ends at the first record that
    // cannot be read.
    for (wxInt32 i = 0; i < count; ++i) {
        auto item = std::make_unique<wxImageCacheItem>();
        wxString name;
        wxInt32 width = 0, height = 0;
        wxUint64 time = 0;
        // The reads follow the order in which SaveFolderCache writes the fields, so a change on
        // one side needs the same change on the other. On a failure the half-filled item is freed
        // and the earlier ones stay.
        if (!reader.Read32(marker) || !reader.ReadString(name) || !reader.Read32(width) || !reader.Read32(height) ||
            !reader.Read64(time) || !reader.ReadImageBlock(item->GetImageBlock()))
            break;
        // A record without picture bytes would show an empty cell for good.
        if (!item->GetImageBlock().IsOk())
            continue;
        item->SetFilename(name);
        item->SetThumbnailSize(wxSize(width, height));
        item->SetTimeCached(TimeFromStored(time));
        // The name has to be set by now, since AddCacheItem files the item under it. The item
        // cannot be refused here, as the cache was found enabled above.
        AddCacheItem(item.release());
    }
    return true;
}

bool wxImageCache::SaveFolderCache()
{
    if (!m_enabled)
        return false;
    if (!m_itemsModified)
        return true;
    const wxString path = GetCacheFilename();
    if (!path.empty()) {
        wxMemoryOutputStream stream;
        {
            wxDataOutputStream data(stream, wxConvUTF8);
            data.Write32(1);
            data.Write32(wxUint32(wxInt32(m_items.size())));
            for (const auto& item : m_items) {
                data.Write32(1);
                data.WriteString(item->GetFilename());
                data.Write32(wxUint32(wxInt32(item->GetThumbnailSize().x)));
                data.Write32(wxUint32(wxInt32(item->GetThumbnailSize().y)));
                data.Write64(StoredTime(item->GetTimeCached()));
                // The image record comes last in an item and goes to the same stream as the fields
                // before it.
                item->GetImageBlock().Write(stream, data);
            }
        }
        const std::string bytes = StreamBytes(stream);
        if (EnsureStorageFolder())
            WriteOwnedFile(path, bytes.data(), bytes.size());
    }
    m_itemsModified = false;
    return true;
}

wxImageCacheItem* wxImageCache::FindCacheItem(const wxString& name) const
{
    const auto found = m_byName.find(name);
    return found == m_byName.end() ? nullptr : found->second;
}

bool wxImageCache::AddCacheItem(wxImageCacheItem* item)
{
    if (!m_enabled || !item)
        return false;
    m_items.emplace_back(item);
    // emplace leaves an existing entry alone, so among items of one name the first added is the
    // one found. Renaming an item after this would leave it filed under its old name.
    m_byName.emplace(item->GetFilename(), item);
    m_itemsModified = true;
    return true;
}

bool wxImageCache::AddCacheItem(const wxImage& image, const wxString& name, const wxSize& size)
{
    if (!m_enabled)
        return false;
    auto item = std::make_unique<wxImageCacheItem>();
    // When encoding fails the unique_ptr frees the item and the cache is unchanged.
    if (!item->MakeFromImage(image, name, size))
        return false;
    return AddCacheItem(item.release());
}

void wxImageCache::DeleteCacheItem(wxImageCacheItem* item)
{
    // The search compares pointers and does not look inside the item, so null or a pointer the
    // cache does not own is ignored.
    const auto found = std::find_if(m_items.begin(), m_items.end(),
                                    [item](const std::unique_ptr<wxImageCacheItem>& p) { return p.get() == item; });
    if (found == m_items.end())
        return;
    // A copy is needed, not a reference: erasing destroys the item that holds the name.
    const wxString name = item->GetFilename();
    m_items.erase(found);
    const auto entry = m_byName.find(name);
    // If the lookup points to another item of this name, it is still right. Otherwise the next
    // item of the same name in list order takes the place, as if it had been added first.
    if (entry != m_byName.end() && entry->second == item) {
        m_byName.erase(entry);
        for (const auto& other : m_items) {
            if (other->GetFilename() == name) {
                m_byName.emplace(name, other.get());
                break;
            }
        }
    }
}

bool wxImageCache::PurgeCache(const wxSize& size)
{
    const auto stale = [this, &size](const std::unique_ptr<wxImageCacheItem>& item) {
        // The size test comes first because it needs no file access.
        if (size != wxDefaultSize && size != item->GetThumbnailSize())
            return true;
        const wxString path = GetFullPath(item->GetFilename());
        if (!wxFileExists(path))
            return true;
        // Equal times keep the item; the file must be strictly newer, so 5001 against 5000 drops
        // it. The path is built from the current folder, which must still be the one the items
        // belong to.
        return Milliseconds(GetModificationTime(path)) > Milliseconds(item->GetTimeCached());
    };
    // Stale items are destroyed in this step and the erase, which leaves m_byName with dangling
    // pointers until RebuildNameLookup has run.
    const auto end = std::remove_if(m_items.begin(), m_items.end(), stale);
    if (end != m_items.end()) {
        m_items.erase(end, m_items.end());
        m_itemsModified = true;
        RebuildNameLookup();
    }
    return true;
}

void wxImageCache::RebuildNameLookup()
{
    m_byName.clear();
    // Going through the list in order with emplace keeps the first item of a name, the same choice
    // AddCacheItem makes.
    for (const auto& item : m_items)
        m_byName.emplace(item->GetFilename(), item.get());
}

void wxImageCache::ClearCache()
{
    // Changes not saved before are lost, and clearing the flag keeps a later UpdateCache from
    // writing the empty list over the folder's file.
    m_items.clear();
    m_byName.clear();
    m_itemsModified = false;
}

void wxImageCache::Clear()
{
    ClearCache();
    ClearIndex();
}

bool wxImageCache::UpdateCache()
{
    if (!m_enabled)
        return false;
    if (m_itemsModified && !SaveFolderCache())
        return false;
    if (m_indexModified && !SaveCacheIndex())
        return false;
    m_itemsModified = false;
    m_indexModified = false;
    return true;
}

bool wxImageCache::NewCache()
{
    // Saves first because ClearCache drops the items. The index and the current folder stay,
    // unlike in Clear.
    if (m_itemsModified || m_indexModified)
        UpdateCache();
    ClearCache();
    return true;
}

bool wxImageCache::ClearAllCacheFiles()
{
    if (!m_enabled)
        return false;
    ClearCache();
    // The names come from the index, so this has to run before ClearIndex. Files that cannot be
    // removed are passed over.
    for (const wxString& name : m_indexCacheFiles) {
        // unlink removes a symbolic link itself, never what it points to.
        if (IsValidCacheName(name) && !m_storageFolder.empty())
            unlink(GetFullCachePath(name).fn_str());
    }
    // SaveCacheIndex then writes a count of 0. The current folder has no entry any more, so it
    // must be set again before its items can be saved.
    ClearIndex();
    m_indexModified = true;
    return SaveCacheIndex();
}

wxDateTime wxImageCache::GetModificationTime(const wxString& path)
{
    // Keeps a missing file from raising a log message; the invalid date returned is the whole
    // report.
    wxLogNull noLog;
    wxDateTime time;
    if (!wxFileName(path).GetTimes(nullptr, &time, nullptr))
        return wxDateTime();
    return time;
}

bool wxImageCache::ModifiedMoreRecently(const wxDateTime& time, const wxString& path)
{
    // An unreadable file counts as -1 and so is not newer than a time from 1970 on. An invalid
    // time is -1 too, so a file dated 1970 or later is newer than that.
    return Milliseconds(GetModificationTime(path)) > Milliseconds(time);
}
