// A folder's thumbnail cache file on arbitrary bytes: read for its folder,
// every thumbnail decoded as the image chooser shows it (through the picture
// budget), stale ones purged, and the file written back.
#include "fuzzpictures.h"
#include "fuzzsupport.h"

#include "imaging/wximagecache.h"

#include <wx/image.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::StartToolkit(false);
    fuzz::UseProgramImageHandlers();
    const wxString storage = fuzz::ScratchPath(wxT("cache"));
    wxMkdir(storage, 0700);
    const wxString folder = fuzz::ScratchPath(wxT("pictures"));
    wxMkdir(folder, 0700);
    // The index names the folder's cache file, whose bytes are the input.
    const wxString file = storage + wxT("/images-pictures-1.cache");
    wxRemoveFile(file);
    wxImageCache cache;
    cache.SetCacheStorageFolder(storage);
    cache.AddToIndex(folder);
    if (cache.GetFullCachePath(cache.GetIndexCacheFiles()[0]) != file || !fuzz::WriteFile(file, data, size))
        return 0;
    cache.LoadFolderCache(folder);
    for (size_t i = 0; i < cache.GetCount(); ++i) {
        wxImage thumbnail;
        cache.GetItem(i)->GetImageBlock().Load(thumbnail);
        cache.FindCacheItem(cache.GetItem(i)->GetFilename());
    }
    cache.SaveFolderCache();
    cache.PurgeCache(wxSize(80, 80));
    return 0;
}
