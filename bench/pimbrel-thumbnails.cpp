// Benchmark driver for the thumbnail cache: "fill" makes the thumbnail of
// every JPEG file of a folder (as the image chooser does) and writes the cache;
// "open" shows the folder again from the cache, decoding every cached
// thumbnail.  Prints the seconds taken, the number of thumbnails and the peak
// resident memory.
//   pimbrel-thumbnails fill|open FOLDER STORAGE_FOLDER
#include "imaging/lvjpeg.h"
#include "imaging/wximagecache.h"

#include <wx/dir.h>
#include <wx/image.h>
#include <wx/init.h>

#include <chrono>
#include <cstdio>
#include <cstring>

#include <sys/resource.h>

int main(int argc, char** argv)
{
    if (argc != 4 || (std::strcmp(argv[1], "fill") != 0 && std::strcmp(argv[1], "open") != 0)) {
        std::fprintf(stderr, "usage: %s fill|open FOLDER STORAGE_FOLDER\n", argv[0]);
        return 2;
    }
    wxInitializer init;
    if (!init.IsOk())
        return 1;
    wxImage::AddHandler(new wxJPEGHandler);
    const bool fill = std::strcmp(argv[1], "fill") == 0;
    const wxString folder = wxString::FromUTF8(argv[2]);
    const wxSize box(80, 80);

    const auto start = std::chrono::steady_clock::now();
    wxImageCache cache;
    cache.SetCacheStorageFolder(wxString::FromUTF8(argv[3]));
    cache.SetIndexFilename(wxT("pimbrel-image-cache-index.idx"));
    cache.LoadCacheIndex();
    cache.LoadFolderCache(folder);
    cache.PurgeCache(box);

    wxArrayString names;
    wxDir dir(folder);
    wxString name;
    for (bool more = dir.GetFirst(&name, wxT("*.jpg"), wxDIR_FILES); more; more = dir.GetNext(&name))
        names.Add(name);
    names.Sort();

    int made = 0, shown = 0;
    for (const wxString& file : names) {
        wxImage image;
        if (wxImageCacheItem* item = cache.FindCacheItem(file)) {
            if (item->GetImageBlock().Load(image))
                ++shown;
            continue;
        }
        if (!fill)
            continue;
        lvLoadJpegThumbnailImage(folder + wxT("/") + file, box, image);
        if (image.IsOk() && cache.AddCacheItem(image, file, box))
            ++made;
    }
    cache.UpdateCache();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    struct rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    std::printf("%s %.3f s, %d made, %d from the cache, peak %ld KB\n", argv[1], seconds, made, shown,
                usage.ru_maxrss);
    return 0;
}
