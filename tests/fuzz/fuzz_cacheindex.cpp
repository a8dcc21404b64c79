// The thumbnail cache index file on arbitrary bytes: read, then used as the
// image chooser uses it (a folder looked up, a new one added) and written back.
#include "fuzzsupport.h"

#include "imaging/wximagecache.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::StartToolkit(false);
    const wxString storage = fuzz::ScratchPath(wxT("cache"));
    wxMkdir(storage, 0700);
    const wxString index = wxT("pimbrel-image-cache-index.idx");
    if (!fuzz::WriteFile(storage + wxT("/") + index, data, size))
        return 0;
    wxImageCache cache;
    cache.SetCacheStorageFolder(storage);
    cache.SetIndexFilename(index);
    cache.LoadCacheIndex();
    const wxArrayString folders = cache.GetIndexFolders();
    if (!folders.empty()) {
        cache.SetCurrentCacheFolder(folders[0]);
        cache.GetCacheFilename();
    }
    cache.SetCurrentCacheFolder(wxT("/pictures/new"));
    cache.SaveCacheIndex();
    return 0;
}
