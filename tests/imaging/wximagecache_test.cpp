// The thumbnail cache: its private storage folder, the index and folder cache
// files byte for byte, purging, and refusing planted, truncated and hostile
// files without touching anything outside the storage folder.
#include "imaging/wximagecache.h"

#include "jpegfixtures.h"
#include "testutil.h"

#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/utils.h>

#include <cstring>
#include <functional>

#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

namespace {

// Emits the low 32 bits, least significant byte first, and drops the rest: 0x0102 gives 02 01 00
// 00 and -1 gives FF FF FF FF.
std::string Le32(long long value)
{
    std::string s(4, '\0');
    for (int i = 0; i < 4; ++i)
        s[size_t(i)] = char((value >> (8 * i)) & 0xFF);
    return s;
}

// The low half goes first, so the whole number is little-endian too. A time of -1 becomes eight FF
// bytes.
std::string Le64(long long value)
{
    return Le32(value & 0xFFFFFFFF) + Le32((value >> 32) & 0xFFFFFFFF);
}

// A string is stored as its byte count and then its bytes, with no terminator: "/good" becomes 05
// 00 00 00 and five characters. The count is in bytes, not characters.
std::string Str(const std::string& text)
{
    return Le32((long long)text.size()) + text;
}

// The wxLongLong constructor counts milliseconds since 1970, hence the factor of 1000. Negative
// seconds give moments before 1970.
wxDateTime Seconds(long long seconds)
{
    return wxDateTime(wxLongLong(seconds * 1000));
}

// An item whose picture record holds the given bytes.
wxImageCacheItem* MakeItem(const wxString& name, const wxSize& size, const wxDateTime& time,
                           const std::string& picture = "JPEG")
{
    // The caller owns the item until AddCacheItem accepts it. When the cache refuses it, the
    // caller still has to delete it.
    auto* item = new wxImageCacheItem;
    item->SetFilename(name);
    item->SetThumbnailSize(size);
    item->SetTimeCached(time);
    wxImageBlock& block = item->GetImageBlock();
    // This number must stay equal to the one ItemRecord writes, because the layout test compares
    // the saved file with ItemRecord byte for byte.
    block.m_imageType = 17;
    block.m_size = picture.size();
    block.m_data = new unsigned char[picture.size()];
    std::memcpy(block.m_data, picture.data(), picture.size());
    return item;
}

// Builds the expected bytes of one item by hand, independently of the cache's own writer. The time
// takes eight bytes and the other numbers four. For "a.jpg" with four picture bytes the record is
// 4 + 9 + 4 + 4 + 8 + 4 + 8 = 41 bytes long.
std::string ItemRecord(const std::string& name, int width, int height, long long time, const std::string& picture)
{
    return Le32(1) + Str(name) + Le32(width) + Le32(height) + Le64(time) + Le32(17) + Str(picture);
}

// Points $TMP at a folder for the test's duration.
class TempVariable {
public:
    explicit TempVariable(const wxString& folder)
    {
        // The old value has to be read before it is overwritten. The flag keeps a variable that
        // was unset apart from one that was set but empty, so that the destructor can restore
        // either state.
        m_had = wxGetEnv(wxT("TMP"), &m_old);
        wxSetEnv(wxT("TMP"), folder);
    }
    ~TempVariable()
    {
        if (m_had)
            wxSetEnv(wxT("TMP"), m_old);
        else
            wxUnsetEnv(wxT("TMP"));
    }

private:
    bool m_had;
    wxString m_old;
};

// A cache over a plain storage folder.
struct CacheInFolder {
    // The folder is declared before the cache because members are destroyed in reverse order: the
    // cache goes first, while its folder still exists.
    testutil::TempDir storage;
    wxImageCache cache;
    CacheInFolder()
    {
        // No index is read here. A test that plants an index file must call LoadCacheIndex itself.
        cache.SetCacheStorageFolder(storage.Path());
        cache.SetIndexFilename(wxT("pimbrel-image-cache-index.idx"));
    }
    wxString Index() const { return cache.GetIndexFilename(); }
};

// Returns the permission bits alone, or -1 when the path cannot be examined. lstat does not follow
// links, so a link is reported as itself and not as its target.
int Mode(const wxString& path)
{
    struct stat st;
    return lstat(path.fn_str(), &st) == 0 ? int(st.st_mode & 0777) : -1;
}

// Sets both times to a whole second. The assertion needs a void function, and when it fails it
// leaves this helper only, not the calling test.
void SetModified(const wxString& path, long long seconds)
{
    struct utimbuf times;
    times.actime = time_t(seconds);
    times.modtime = time_t(seconds);
    ASSERT_EQ(0, utime(path.fn_str(), &times));
}

} // namespace

TEST(ImageCacheStorage, LivesInAPrivateFolderOfTheTemporaryFolder)
{
    testutil::TempDir temp;
    // Declared after the folder, so $TMP is restored before the folder it names is removed.
    TempVariable tmp(temp.Path());
    // The folder name carries the effective user id, so users who share a temporary folder get
    // different names: id 1000 gives pimbrel-thumbnails-1000.
    const wxString expected = temp.File(wxString::Format(wxT("pimbrel-thumbnails-%lu"), (unsigned long)geteuid()));

    wxImageCache cache;
    // The index name is given before the storage folder is known, and GetIndexFilename must still
    // join the two afterwards.
    cache.SetIndexFilename(wxT("pimbrel-image-cache-index.idx"));
    cache.SetCacheStorageFolderFromTemp();
    EXPECT_TRUE(cache.IsEnabled());
    EXPECT_EQ(expected, cache.GetCacheStorageFolder());
    EXPECT_EQ(0700, Mode(expected));
    EXPECT_EQ(expected + wxT("/pimbrel-image-cache-index.idx"), cache.GetIndexFilename());
    cache.SetCurrentCacheFolder(wxT("/home/user/Pictures"));
    EXPECT_EQ(expected + wxT("/images-Pictures-1.cache"), cache.GetCacheFilename());

    // A folder left too open by an earlier run is narrowed again.
    ASSERT_EQ(0, chmod(expected.fn_str(), 0755));
    wxImageCache again;
    again.SetCacheStorageFolderFromTemp();
    EXPECT_TRUE(again.IsEnabled());
    EXPECT_EQ(0700, Mode(expected));
}

TEST(ImageCacheStorage, AFolderNameTakenByAnotherIsRefused)
{
    testutil::TempDir temp;
    testutil::TempDir elsewhere;
    TempVariable tmp(temp.Path());
    const wxString name = temp.File(wxString::Format(wxT("pimbrel-thumbnails-%lu"), (unsigned long)geteuid()));

    struct Row {
        const char* what;
        // Puts an obstacle under the name the cache wants and returns whether that worked.
        std::function<bool()> plant;
    };
    const Row rows[] = {
        {"symbolic link to another folder", [&] { return symlink(elsewhere.Path().fn_str(), name.fn_str()) == 0; }},
        {"a plain file", [&] { return testutil::WriteBytes(name, "x"); }},
        {"another user's folder",
         [&] { return geteuid() == 0 && mkdir(name.fn_str(), 0700) == 0 && chown(name.fn_str(), 12345, 12345) == 0; }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // A failed plant skips the row for an ordinary user, but for root it ends the test, since
        // root is able to create each of these obstacles.
        if (!row.plant()) {
            if (geteuid() != 0)
                continue;  // only root can hand a folder to another user
            FAIL() << "cannot plant the fixture";
        }
        wxImageCache cache;
        cache.SetCacheStorageFolderFromTemp();
        EXPECT_FALSE(cache.IsEnabled());
        EXPECT_FALSE(cache.LoadFolderCache(wxT("/pictures")));
        EXPECT_FALSE(cache.SaveCacheIndex());
        wxArrayString files;
        // The linked folder must still be empty, which shows that neither loading nor saving went
        // through the link.
        EXPECT_EQ(0u, wxDir::GetAllFiles(elsewhere.Path(), &files));
        // The obstacle may be a folder, a link or a plain file, so both ways of removal are tried
        // and their results ignored. The name has to be free again before the next row plants its
        // own obstacle.
        wxFileName::Rmdir(name, wxPATH_RMDIR_RECURSIVE);
        unlink(name.fn_str());
    }
}

TEST(ImageCacheFiles, IndexFileMatchesItsLayout)
{
    CacheInFolder f;
    f.cache.SetCurrentCacheFolder(wxT("/home/u/Pictures"));
    // Same last component: a new number even before the first file exists.
    f.cache.SetCurrentCacheFolder(wxT("/mnt/Pictures"));
    // A trailing slash is another folder, named "top".
    f.cache.SetCurrentCacheFolder(wxT("/mnt/Pictures/"));
    // Returning to a known folder reuses its entry, so the index below holds three pairs and not
    // four.
    f.cache.SetCurrentCacheFolder(wxT("/home/u/Pictures"));
    EXPECT_TRUE(f.cache.IsIndexModified());
    ASSERT_TRUE(f.cache.SaveCacheIndex());
    EXPECT_FALSE(f.cache.IsIndexModified());

    // The file is the number of pairs, then folder and cache file name in turn, in the order the
    // folders were first seen.
    const std::string expected = Le32(3) + Str("/home/u/Pictures") + Str("images-Pictures-1.cache") +
                                 Str("/mnt/Pictures") + Str("images-Pictures-2.cache") + Str("/mnt/Pictures/") +
                                 Str("images-top-1.cache");
    EXPECT_EQ(fixtures::Hex(expected), fixtures::Hex(testutil::ReadBytes(f.Index())));

    // A second cache over the same folder shares nothing with the first in memory, so equal lists
    // can only come from the file.
    wxImageCache reread;
    reread.SetCacheStorageFolder(f.storage.Path());
    reread.SetIndexFilename(wxT("pimbrel-image-cache-index.idx"));
    ASSERT_TRUE(reread.LoadCacheIndex());
    EXPECT_EQ(f.cache.GetIndexFolders(), reread.GetIndexFolders());
    EXPECT_EQ(f.cache.GetIndexCacheFiles(), reread.GetIndexCacheFiles());
    EXPECT_FALSE(reread.IsIndexModified());
}

TEST(ImageCacheFiles, NewNamesSkipNamesInUseAndFilesPresent)
{
    CacheInFolder f;
    // This file is on disk but in no index, so the cache has to look at the folder as well as at
    // its own list to avoid number 1.
    ASSERT_TRUE(testutil::WriteBytes(f.storage.File(wxT("images-Scans-1.cache")), "stale"));
    struct Row {
        wxString folder, name;
    };
    // The rows share one cache and depend on their order: /b/Scans gets number 3 only because
    // /a/Scans has already taken 2. In the last row the two dots become a single underscore.
    const Row rows[] = {
        {wxT("/a/Scans"), wxT("images-Scans-2.cache")},   // file 1 exists
        {wxT("/b/Scans"), wxT("images-Scans-3.cache")},   // 2 belongs to /a/Scans
        {wxT("/"), wxT("images-top-1.cache")},
        {wxT("/c/my..pics"), wxT("images-my_pics-1.cache")},
    };
    for (const Row& row : rows) {
        f.cache.AddToIndex(row.folder);
        // The second argument asks for a case-sensitive match.
        const int at = f.cache.GetIndexFolders().Index(row.folder, true);
        ASSERT_NE(wxNOT_FOUND, at);
        EXPECT_EQ(row.name, f.cache.GetIndexCacheFiles()[size_t(at)]);
        EXPECT_TRUE(wxImageCache::IsValidCacheName(row.name));
    }
}

TEST(ImageCacheFiles, FolderCacheFileMatchesItsLayout)
{
    CacheInFolder f;
    // Loading succeeds although no cache file exists yet. It makes /photos/Trip the current
    // folder, whose file the later update writes.
    ASSERT_TRUE(f.cache.LoadFolderCache(wxT("/photos/Trip")));
    struct Row {
        const char* name;
        wxDateTime time;
        // The seconds expected in the file. The largest time kept is 2147483646; from 2147483647
        // on, and for times before 1970 or never set, the file holds -1.
        long long stored;
    };
    const Row rows[] = {
        {"a.jpg", Seconds(1700000000), 1700000000},
        {"b.jpg", Seconds(2147483646), 2147483646},
        {"c.jpg", Seconds(2147483647), -1},   // beyond a signed 32-bit number
        {"d.jpg", Seconds(-5), -1},           // before 1970
        {"e.jpg", wxDateTime(), -1},          // never set
    };
    // The folder file opens with the number 1 and the item count. The records follow in the order
    // the items were added.
    std::string expected = Le32(1) + Le32(5);
    for (const Row& row : rows) {
        ASSERT_TRUE(f.cache.AddCacheItem(MakeItem(wxString::FromUTF8(row.name), wxSize(80, 60), row.time, "JPEGDATA")));
        expected += ItemRecord(row.name, 80, 60, row.stored, "JPEGDATA");
    }
    // One update writes both the folder file and the index; the second cache below needs both to
    // find the items again.
    ASSERT_TRUE(f.cache.UpdateCache());
    EXPECT_EQ(fixtures::Hex(expected),
              fixtures::Hex(testutil::ReadBytes(f.storage.File(wxT("images-Trip-1.cache")))));
    // The file holds thumbnails of private pictures, so only its owner may read or write it.
    EXPECT_EQ(0600, Mode(f.storage.File(wxT("images-Trip-1.cache"))));

    // Read back: -1 comes back as one second before 1970.
    wxImageCache reread;
    reread.SetCacheStorageFolder(f.storage.Path());
    reread.SetIndexFilename(wxT("pimbrel-image-cache-index.idx"));
    ASSERT_TRUE(reread.LoadCacheIndex());
    ASSERT_TRUE(reread.LoadFolderCache(wxT("/photos/Trip")));
    ASSERT_EQ(5u, reread.GetCount());
    EXPECT_EQ(Seconds(1700000000), reread.FindCacheItem(wxT("a.jpg"))->GetTimeCached());
    EXPECT_EQ(Seconds(-1), reread.FindCacheItem(wxT("e.jpg"))->GetTimeCached());
    EXPECT_EQ(wxSize(80, 60), reread.FindCacheItem(wxT("b.jpg"))->GetThumbnailSize());
    EXPECT_EQ(std::string("JPEGDATA"),
              std::string(reinterpret_cast<const char*>(reread.FindCacheItem(wxT("b.jpg"))->GetImageBlock().m_data), 8));
    EXPECT_TRUE(reread.IsModified());
}

TEST(ImageCacheFiles, ThumbnailsRoundTripAndSwitchingFoldersSavesTheFirst)
{
    fixtures::UseJpegHandler();
    CacheInFolder f;
    wxImage picture(80, 60);
    picture.SetRGB(wxRect(0, 0, 80, 60), 200, 20, 20);
    ASSERT_TRUE(f.cache.LoadFolderCache(wxT("/pictures/one")));
    ASSERT_TRUE(f.cache.AddCacheItem(picture, wxT("red.jpg"), wxSize(80, 80)));
    const wxImageCacheItem* made = f.cache.FindCacheItem(wxT("red.jpg"));
    ASSERT_TRUE(made);
    EXPECT_EQ(17, made->GetImageBlock().GetImageType());
    // The file stores whole seconds, so the time in memory is cut to a whole second as well and
    // compares equal after a round trip.
    EXPECT_EQ(0, made->GetTimeCached().GetMillisecond());

    // Switching writes the first folder's file and the index.
    ASSERT_TRUE(f.cache.LoadFolderCache(wxT("/pictures/two")));
    EXPECT_EQ(0u, f.cache.GetCount());
    EXPECT_TRUE(wxFileExists(f.storage.File(wxT("images-one-1.cache"))));
    EXPECT_TRUE(wxFileExists(f.Index()));

    ASSERT_TRUE(f.cache.LoadFolderCache(wxT("/pictures/one")));
    ASSERT_EQ(1u, f.cache.GetCount());
    wxImage back;
    ASSERT_TRUE(f.cache.FindCacheItem(wxT("red.jpg"))->GetImageBlock().Load(back));
    EXPECT_EQ(wxSize(80, 60), back.GetSize());
    // JPEG is lossy, so the red value may differ by up to 12 from the 200 drawn. The pixel is the
    // middle of the picture.
    EXPECT_NEAR(200, back.GetRed(40, 30), 12);

    // Loaded items count as modified: closing rewrites the file.
    ASSERT_TRUE(wxRemoveFile(f.storage.File(wxT("images-one-1.cache"))));
    ASSERT_TRUE(f.cache.UpdateCache());
    EXPECT_TRUE(wxFileExists(f.storage.File(wxT("images-one-1.cache"))));
}

TEST(ImageCacheFiles, HostileIndexFilesGiveOnlyTheSoundPairs)
{
    struct Row {
        const char* what;
        std::string bytes;
        std::vector<std::string> folders;
    };
    const std::string good = Str("/good") + Str("images-good-1.cache");
    // Two kinds of damage are told apart. A pair with sound lengths but an unacceptable folder or
    // name is skipped, and reading goes on to the next pair. A length or count that runs past the
    // end stops the reading and keeps the pairs before it. Of two folders that claim one cache
    // file, the first keeps it.
    const Row rows[] = {
        {"count larger than the pairs", Le32(0x7FFFFFFF) + good, {"/good"}},
        {"string length beyond the file", Le32(2) + good + Le32(0xFFFFFFF0) + "abc", {"/good"}},
        {"cut inside a pair", Le32(2) + good + Str("/next"), {"/good"}},
        {"negative count", Le32(-3) + good, {}},
        {"empty folder skipped", Le32(2) + Str("") + Str("images-x-1.cache") + good, {"/good"}},
        {"parent folder name", Le32(2) + Str("/a") + Str("../../victim") + good, {"/good"}},
        {"slash in the name", Le32(2) + Str("/a") + Str("images-a/../../x-1.cache") + good, {"/good"}},
        {"absolute name", Le32(2) + Str("/a") + Str("/tmp/images-a-1.cache") + good, {"/good"}},
        {"dots without a slash", Le32(2) + Str("/a") + Str("images-..-1.cache") + good, {"/good"}},
        {"not a cache name", Le32(2) + Str("/a") + Str("pimbrel-image-cache-index.idx") + good, {"/good"}},
        {"shared cache file", Le32(2) + good + Str("/other") + Str("images-good-1.cache"), {"/good"}},
        {"empty file", std::string(), {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        CacheInFolder f;
        ASSERT_TRUE(testutil::WriteBytes(f.Index(), row.bytes));
        // Damage costs pairs, not success: the call returns true even for an empty file.
        ASSERT_TRUE(f.cache.LoadCacheIndex());
        std::vector<std::string> folders;
        for (const wxString& folder : f.cache.GetIndexFolders())
            folders.push_back(std::string(folder.utf8_str()));
        EXPECT_EQ(row.folders, folders);
        for (const wxString& name : f.cache.GetIndexCacheFiles())
            EXPECT_TRUE(wxImageCache::IsValidCacheName(name)) << name;
    }
}

TEST(ImageCacheFiles, HostileCacheFilesGiveAPartialCache)
{
    // Each record is 41 bytes long. Cutting the second one to 30 bytes leaves the name, the size
    // and the time whole and ends inside the type number, one byte past offset 29.
    const std::string first = ItemRecord("a.jpg", 80, 60, 1700000000, "AAAA");
    const std::string second = ItemRecord("b.jpg", 80, 60, 1700000000, "BBBB");
    struct Row {
        const char* what;
        std::string bytes;
        std::vector<std::string> names;
    };
    // As with the index, a record that runs past the end of the file stops the reading and leaves
    // the earlier items. A whole record without picture bytes is dropped alone, so b.jpg after it
    // is still read.
    const Row rows[] = {
        {"count larger than the items", Le32(1) + Le32(0x7FFFFFFF) + first, {"a.jpg"}},
        {"cut inside the second item", Le32(1) + Le32(2) + first + second.substr(0, 30), {"a.jpg"}},
        {"picture count beyond the file",
         Le32(1) + Le32(2) + first + Le32(1) + Str("b.jpg") + Le32(80) + Le32(60) + Le64(0) + Le32(17) +
             Le32(0x7FFFFFF0) + "BB",
         {"a.jpg"}},
        {"name length beyond the file", Le32(1) + Le32(2) + first + Le32(1) + Le32(0x40000000) + "b", {"a.jpg"}},
        {"record without picture bytes", Le32(1) + Le32(2) + ItemRecord("e.jpg", 80, 60, 0, "") + second, {"b.jpg"}},
        {"only the header", Le32(1), {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        CacheInFolder f;
        // The folder gets its cache name before the file is planted. In the other order the name
        // images-Holiday-1.cache would count as taken and the cache would pick number 2, never
        // reading the planted bytes.
        f.cache.SetCurrentCacheFolder(wxT("/p/Holiday"));
        ASSERT_TRUE(testutil::WriteBytes(f.storage.File(wxT("images-Holiday-1.cache")), row.bytes));
        ASSERT_TRUE(f.cache.LoadFolderCache(wxT("/p/Holiday")));
        std::vector<std::string> names;
        for (size_t i = 0; i < f.cache.GetCount(); ++i)
            names.push_back(std::string(f.cache.GetItem(i)->GetFilename().utf8_str()));
        EXPECT_EQ(row.names, names);
    }
}

TEST(ImageCacheFiles, PlantedLinksAreNeitherReadNorWrittenThrough)
{
    testutil::TempDir outside;
    const wxString victim = outside.File(wxT("victim"));
    const std::string cacheBytes = Le32(1) + Le32(1) + ItemRecord("a.jpg", 80, 60, 1700000000, "AAAA");
    ASSERT_TRUE(testutil::WriteBytes(victim, cacheBytes));

    CacheInFolder f;
    // The index is a link to a valid index elsewhere: not read.
    const wxString planted = outside.File(wxT("index"));
    // The linked index is well formed, so an empty folder list can only mean that the link was
    // refused.
    ASSERT_TRUE(testutil::WriteBytes(planted, Le32(1) + Str("/p/Holiday") + Str("images-Holiday-1.cache")));
    ASSERT_EQ(0, symlink(planted.fn_str(), f.Index().fn_str()));
    ASSERT_TRUE(f.cache.LoadCacheIndex());
    EXPECT_TRUE(f.cache.GetIndexFolders().empty());

    // The index names a cache file that is a link to a valid cache file
    // elsewhere: not read, and saving neither follows the link nor changes its
    // target.
    ASSERT_EQ(0, unlink(f.Index().fn_str()));
    ASSERT_TRUE(testutil::WriteBytes(f.Index(), Le32(1) + Str("/q/Other") + Str("images-Other-1.cache")));
    ASSERT_EQ(0, symlink(victim.fn_str(), f.storage.File(wxT("images-Other-1.cache")).fn_str()));
    ASSERT_TRUE(f.cache.LoadCacheIndex());
    ASSERT_TRUE(f.cache.LoadFolderCache(wxT("/q/Other")));
    EXPECT_EQ(0u, f.cache.GetCount());
    // The new item gives the cache something to save under the linked name, so the update really
    // meets the link.
    ASSERT_TRUE(f.cache.AddCacheItem(MakeItem(wxT("z.jpg"), wxSize(80, 80), Seconds(1))));
    EXPECT_TRUE(f.cache.UpdateCache());
    EXPECT_EQ(cacheBytes, testutil::ReadBytes(victim));

    // Deleting every cache file removes the link, never what it points to, and
    // a name from a planted index is never used.
    ASSERT_TRUE(f.cache.ClearAllCacheFiles());
    // The symlink flag looks for the link itself without following it, so a leftover link would be
    // noticed.
    EXPECT_FALSE(wxFileName::Exists(f.storage.File(wxT("images-Other-1.cache")), wxFILE_EXISTS_SYMLINK));
    EXPECT_EQ(cacheBytes, testutil::ReadBytes(victim));
    // The index file stays but is rewritten as a bare count of zero.
    EXPECT_EQ(Le32(0), testutil::ReadBytes(f.Index()));
}

TEST(ImageCacheFiles, OnlyTheUsersOwnFilesAreRead)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "only root can hand a file to another user";
    CacheInFolder f;
    // The contents are valid and the file is not a link, so its owner is the only reason to ignore
    // it.
    ASSERT_TRUE(testutil::WriteBytes(f.Index(), Le32(1) + Str("/p/Holiday") + Str("images-Holiday-1.cache")));
    ASSERT_EQ(0, chown(f.Index().fn_str(), 12345, 12345));
    ASSERT_TRUE(f.cache.LoadCacheIndex());
    EXPECT_TRUE(f.cache.GetIndexFolders().empty());
}

TEST(ImageCachePurge, DropsStaleThumbnails)
{
    CacheInFolder f;
    testutil::TempDir pictures;
    const long long cachedAt = 1700000000;
    struct Row {
        const char* name;
        bool present;
        long long modified;
        wxSize size;
        wxDateTime cached;
        bool keptForThumbnailSize;  // purging with 80 x 80
        bool keptForAnySize;        // purging with wxDefaultSize
    };
    // An item stays when its picture exists, was not modified after the cached time and, if a size
    // is given, has that thumbnail size. A picture changed in the very second of caching counts as
    // fresh, one second later as stale. An unknown time of -1 is older than the picture, so that
    // item goes.
    const Row rows[] = {
        {"fresh.jpg", true, cachedAt - 10, {80, 80}, Seconds(cachedAt), true, true},
        {"same-second.jpg", true, cachedAt, {80, 80}, Seconds(cachedAt), true, true},
        {"changed.jpg", true, cachedAt + 1, {80, 80}, Seconds(cachedAt), false, false},
        {"gone.jpg", false, 0, {80, 80}, Seconds(cachedAt), false, false},
        {"other-size.jpg", true, cachedAt - 10, {100, 100}, Seconds(cachedAt), false, true},
        {"unknown-time.jpg", true, cachedAt - 10, {80, 80}, Seconds(-1), false, false},
    };
    for (const wxSize& purgeSize : {wxSize(80, 80), wxDefaultSize}) {
        SCOPED_TRACE(purgeSize.x);
        ASSERT_TRUE(f.cache.LoadFolderCache(pictures.Path()));
        // The second pass uses the same cache and folder. Items left from the first pass would
        // stand before the new ones of the same name and be found in their place.
        f.cache.ClearCache();
        for (const Row& row : rows) {
            const wxString path = pictures.File(wxString::FromUTF8(row.name));
            if (row.present) {
                ASSERT_TRUE(testutil::WriteBytes(path, "picture"));
                // The time is set after writing, because writing stamps the file with the current
                // time.
                SetModified(path, row.modified);
            }
            ASSERT_TRUE(f.cache.AddCacheItem(MakeItem(wxString::FromUTF8(row.name), row.size, row.cached)));
        }
        // Adding items marks the cache as modified. Clearing the flag here makes the check after
        // the purge show that the purge itself set it.
        f.cache.SetModified(false);
        ASSERT_TRUE(f.cache.PurgeCache(purgeSize));
        EXPECT_TRUE(f.cache.IsModified());
        for (const Row& row : rows) {
            const bool kept = purgeSize == wxDefaultSize ? row.keptForAnySize : row.keptForThumbnailSize;
            EXPECT_EQ(kept, f.cache.FindCacheItem(wxString::FromUTF8(row.name)) != nullptr) << row.name;
        }
    }
}

TEST(ImageCacheItems, LookupFindsTheFirstOfEachNameAfterDeletion)
{
    CacheInFolder f;
    ASSERT_TRUE(f.cache.LoadFolderCache(wxT("/p/x")));
    // Two items may share a name. Lookup returns the one added first, and the distinct pointers
    // tell which of them was found.
    wxImageCacheItem* first = MakeItem(wxT("same.jpg"), wxSize(80, 80), Seconds(1), "1");
    wxImageCacheItem* second = MakeItem(wxT("same.jpg"), wxSize(80, 80), Seconds(2), "2");
    ASSERT_TRUE(f.cache.AddCacheItem(first));
    ASSERT_TRUE(f.cache.AddCacheItem(second));
    EXPECT_EQ(first, f.cache.FindCacheItem(wxT("same.jpg")));
    // Lookup by name is case-sensitive.
    EXPECT_EQ(nullptr, f.cache.FindCacheItem(wxT("Same.jpg")));
    // Deleting the first item must uncover the second and not make the name vanish from lookup.
    // The deleted pointer is not used again.
    f.cache.DeleteCacheItem(first);
    EXPECT_EQ(second, f.cache.FindCacheItem(wxT("same.jpg")));
    f.cache.DeleteCacheItem(second);
    EXPECT_EQ(nullptr, f.cache.FindCacheItem(wxT("same.jpg")));
    EXPECT_EQ(0u, f.cache.GetCount());
}

TEST(ImageCacheItems, ADisabledCacheDoesNothing)
{
    CacheInFolder f;
    // The storage folder and index name are already set, so the refusals below come from the
    // disabled state alone.
    f.cache.Enable(false);
    auto* item = MakeItem(wxT("a.jpg"), wxSize(80, 80), Seconds(1));
    EXPECT_FALSE(f.cache.AddCacheItem(item));
    // A refused item still belongs to the caller, who has to free it.
    delete item;
    EXPECT_FALSE(f.cache.LoadFolderCache(wxT("/p")));
    EXPECT_FALSE(f.cache.LoadCacheIndex());
    EXPECT_FALSE(f.cache.SaveCacheIndex());
    EXPECT_FALSE(f.cache.SaveFolderCache());
    EXPECT_FALSE(f.cache.UpdateCache());
    EXPECT_FALSE(f.cache.ClearAllCacheFiles());
    EXPECT_EQ(0u, f.cache.GetCount());
    wxArrayString files;
    EXPECT_EQ(0u, wxDir::GetAllFiles(f.storage.Path(), &files));
}

TEST(ImageCacheItems, WithoutAStorageFolderNothingIsWritten)
{
    wxImageCache cache;
    cache.SetIndexFilename(wxT("pimbrel-test-index.idx"));
    // Without a storage folder, loading, adding and updating all report success. The cache then
    // works in memory only.
    ASSERT_TRUE(cache.LoadCacheIndex());
    ASSERT_TRUE(cache.LoadFolderCache(wxT("/p/Nowhere")));
    ASSERT_TRUE(cache.AddCacheItem(MakeItem(wxT("a.jpg"), wxSize(80, 80), Seconds(1))));
    EXPECT_TRUE(cache.UpdateCache());
    // These are the paths that joining an empty folder, a slash and the file name would give, so a
    // missing check would show up as files in the root folder.
    EXPECT_FALSE(wxFileExists(wxT("/pimbrel-test-index.idx")));
    EXPECT_FALSE(wxFileExists(wxT("/images-Nowhere-1.cache")));
}
