// The on-disk thumbnail cache: one cache file of JPEG thumbnails per image
// folder, and an index file naming each folder's cache file, both kept in a
// private per-user folder under the temporary folder.  One folder's thumbnails
// are in memory at a time.  Needs no display.
//
// Index file: signed 32-bit pair count, then (folder, cache file name) string
// pairs.  Folder cache file: signed 32-bit 1, signed 32-bit item count, then per
// item: signed 32-bit 1, file name, thumbnail width and height (signed 32-bit),
// time cached (64-bit seconds since 1970, -1 when unknown), image block record.
// Integers little-endian; strings a 32-bit byte count and UTF-8.
//
// Nothing read from the storage folder is trusted: only regular files owned by
// the user are read (no symbolic link is followed), only bare cache file names
// of the form "images-<name>-<n>.cache" are taken from the index, and every
// count and length is checked against the bytes the file holds.
#pragma once

#include "widgets/wximageblock.h"

#include <wx/arrstr.h>
#include <wx/datetime.h>
#include <wx/gdicmn.h>
#include <wx/hashmap.h>
#include <wx/image.h>
#include <wx/object.h>
#include <wx/string.h>

#include <memory>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

// One cached thumbnail: the picture as a JPEG image record, the image file's
// name without its folder, when it was made and the box it was made for.
class wxImageCacheItem : public wxObject {
public:
    wxImageCacheItem() = default;

    // Stores the name and box, the current time to the whole second, and the
    // image encoded as JPEG of quality 80.  False when the image cannot be
    // encoded (the record is then empty).
    bool MakeFromImage(const wxImage& image, const wxString& name, const wxSize& size);

    wxImageBlock& GetImageBlock() { return m_imageBlock; }
    const wxImageBlock& GetImageBlock() const { return m_imageBlock; }
    const wxString& GetFilename() const { return m_filename; }
    void SetFilename(const wxString& name) { m_filename = name; }
    const wxDateTime& GetTimeCached() const { return m_timeCached; }
    void SetTimeCached(const wxDateTime& time) { m_timeCached = time; }
    const wxSize& GetThumbnailSize() const { return m_thumbnailSize; }
    void SetThumbnailSize(const wxSize& size) { m_thumbnailSize = size; }

private:
    wxImageBlock m_imageBlock;
    wxString m_filename;
    wxDateTime m_timeCached;
    wxSize m_thumbnailSize{0, 0};
};

class wxImageCache : public wxObject {
    wxDECLARE_CLASS(wxImageCache);

public:
    wxImageCache() { Init(); }
    // Forgets everything; nothing is saved.
    ~wxImageCache() override;
    wxImageCache(const wxImageCache&) = delete;
    wxImageCache& operator=(const wxImageCache&) = delete;

    void Init();

    // --- Storage ----------------------------------------------------------
    // The storage folder becomes the private folder "pimbrel-thumbnails-<uid>"
    // in the temporary folder ($TMP, else $TEMP, else /tmp), created with mode
    // 0700.  When that name is taken by anything but a folder of the user's
    // own (a symbolic link, another user's folder) the cache is disabled.
    void SetCacheStorageFolderFromTemp();
    // Uses the folder as it is (it is neither created nor checked).
    void SetCacheStorageFolder(const wxString& folder) { m_storageFolder = folder; m_privateFolder = false; }
    const wxString& GetCacheStorageFolder() const { return m_storageFolder; }
    // The bare name of the index file.
    void SetIndexFilename(const wxString& name) { m_indexName = name; }
    const wxString& GetIndexName() const { return m_indexName; }
    // Storage folder, "/" and the index file's name.
    wxString GetIndexFilename() const;
    // The name in the storage folder; in the current image folder.
    wxString GetFullCachePath(const wxString& name) const;
    wxString GetFullPath(const wxString& name) const;
    // Full path of the current folder's cache file; empty when the folder is
    // not in the index.
    wxString GetCacheFilename() const;
    // A bare name "images-<last folder component>-<n>.cache" for a new cache
    // file, with the smallest n whose name neither the index uses nor the
    // storage folder holds.
    wxString MakeNewCacheFilename(const wxString& folder) const;
    // Whether the name is one this cache makes: a bare "images-<name>-<n>.cache"
    // without "/" or "..".
    static bool IsValidCacheName(const wxString& name);

    void Enable(bool enable) { m_enabled = enable; }
    bool IsEnabled() const { return m_enabled; }

    // --- Index ------------------------------------------------------------
    // Adds the folder (exact, case-sensitive) with a new cache file name.
    void AddToIndex(const wxString& folder);
    void SetCurrentCacheFolder(const wxString& folder);
    const wxString& GetCurrentCacheFolder() const { return m_currentFolder; }
    // Reads the index file anew.  Pairs with an empty folder, a cache name that
    // is not a valid bare name, or a folder or name already taken are skipped;
    // a file cut short gives the pairs before the cut.  True unless disabled.
    bool LoadCacheIndex();
    // Writes the index file.  True unless disabled (a failed write is not
    // reported: the next change tries again).
    bool SaveCacheIndex();
    void ClearIndex();
    const wxArrayString& GetIndexFolders() const { return m_indexFolders; }
    const wxArrayString& GetIndexCacheFiles() const { return m_indexCacheFiles; }

    // --- Items of the current folder --------------------------------------
    // Saves pending changes, makes the folder current (adding it to the index)
    // and reads its cache file when it has one.  Items that cannot be read in
    // full end the reading.  The items read count as modified.  True unless
    // disabled.
    bool LoadFolderCache(const wxString& folder);
    // Writes the current folder's cache file when the items changed.  True
    // unless disabled.
    bool SaveFolderCache();
    // The first item with the bare file name (exact, case-sensitive), or null.
    wxImageCacheItem* FindCacheItem(const wxString& name) const;
    // Takes the item over.  False (the item is then not taken) when disabled.
    bool AddCacheItem(wxImageCacheItem* item);
    // Makes an item from the image and adds it; false when disabled or the
    // image cannot be encoded.
    bool AddCacheItem(const wxImage& image, const wxString& name, const wxSize& size);
    // Removes and deletes the item.
    void DeleteCacheItem(wxImageCacheItem* item);
    // Drops items made for another size (unless the size is wxDefaultSize),
    // items whose file is gone, and items whose file changed after they were
    // made.  True.
    bool PurgeCache(const wxSize& size);
    void ClearCache();
    void Clear();
    // Saves the folder cache and the index where they changed.
    bool UpdateCache();
    bool NewCache();
    // Deletes every item, every cache file the index names, and empties the
    // index file.
    bool ClearAllCacheFiles();

    size_t GetCount() const { return m_items.size(); }
    wxImageCacheItem* GetItem(size_t index) const { return index < m_items.size() ? m_items[index].get() : nullptr; }

    bool IsModified() const { return m_itemsModified; }
    void SetModified(bool modified) { m_itemsModified = modified; }
    bool IsIndexModified() const { return m_indexModified; }
    void SetIndexModified(bool modified) { m_indexModified = modified; }

    // The file's modification time; invalid when it cannot be read.
    static wxDateTime GetModificationTime(const wxString& path);
    static bool ModifiedMoreRecently(const wxDateTime& time, const wxString& path);

private:
    void RebuildNameLookup();
    // Re-creates the private storage folder when it was removed while running.
    bool EnsureStorageFolder();

    wxString m_storageFolder;
    wxString m_currentFolder;
    std::vector<std::unique_ptr<wxImageCacheItem>> m_items;
    // The first item of each name, so a lookup does not walk the list.
    std::unordered_map<wxString, wxImageCacheItem*, wxStringHash, wxStringEqual> m_byName;
    // Appends a pair to the index and to its two lookups.
    void AppendToIndex(const wxString& folder, const wxString& name);

    wxArrayString m_indexFolders;
    wxArrayString m_indexCacheFiles;
    // The position of each index folder, and the cache file names in use: an
    // index that only grows is looked up without walking it.
    struct TextHash {
        size_t operator()(const wxString& text) const
        {
            return std::hash<std::wstring_view>()(std::wstring_view(text.wc_str(), text.length()));
        }
    };
    std::unordered_map<wxString, size_t, TextHash> m_folderPositions;
    std::unordered_set<wxString, TextHash> m_cacheNames;
    bool m_itemsModified = false;
    bool m_indexModified = false;
    bool m_enabled = true;
    bool m_privateFolder = false;
    wxString m_indexName;
};
