// Photographs taken with the camera on its side (EXIF orientation 6 or 8)
// are shown upright by every picture chooser: the thumbnail grid, the image
// chooser with its thumbnail cache, the picture browser and the file browser's
// preview.
#include "imaging/wxcachedimagebrowserdialog.h"
#include "imaging/wxfilebrowserpluginimage.h"
#include "imaging/wximagecache.h"
#include "imaging/wxpicturebrowser.h"
#include "imaging/wxthumbnailctrl.h"

#include "guitestutil.h"
#include "jpegfixtures.h"
#include "testutil.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include <memory>

namespace {

// How each orientation of fixtures::SidewaysPhoto looks upright, down its
// left quarter.
struct Row {
    int orientation;
    bool portrait;
    fixtures::Rgb top, bottom;
};
const Row kRows[] = {
    {1, false, fixtures::kPhotoRed, fixtures::kPhotoRed},
    {6, true, fixtures::kPhotoRed, fixtures::kPhotoBlue},
    {8, true, fixtures::kPhotoBlue, fixtures::kPhotoRed},
};

fixtures::Rgb At(const wxImage& image, int x, int y)
{
    return {image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)};
}

// Checks a picture shown in the rectangle of the image: its shape and the
// colours of its top and bottom.
void ExpectUpright(const Row& row, const wxImage& image, const wxRect& picture, const char* where)
{
    SCOPED_TRACE(where);
    ASSERT_TRUE(image.IsOk());
    EXPECT_EQ(row.portrait, picture.height > picture.width) << picture.width << " x " << picture.height;
    const int x = picture.x + picture.width / 4;
    EXPECT_TRUE(fixtures::Near(row.top, At(image, x, picture.y + 2)));
    EXPECT_TRUE(fixtures::Near(row.bottom, At(image, x, picture.GetBottom() - 2)));
}

void ExpectUpright(const Row& row, const wxImage& image, const char* where)
{
    ExpectUpright(row, image, wxRect(image.GetSize()), where);
}

class OnePhotoBrowser : public wxPictureBrowser {
public:
    explicit OnePhotoBrowser(const wxString& path)
        : wxPictureBrowser(nullptr, wxID_ANY, wxT("Pictures"), wxDefaultPosition, wxSize(500, 400),
                           wxDEFAULT_FRAME_STYLE, 0),
          m_path(path)
    {
    }
    void GetImageFilenames(wxArrayString& files) override { files.Add(m_path); }

private:
    wxString m_path;
};

} // namespace

TEST(UprightPhotos, TheGridThePictureBrowserAndTheFilePreviewTurnThem)
{
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.orientation);
        testutil::TempDir dir;
        const wxString path = dir.File(wxT("photo.jpg"));
        ASSERT_TRUE(testutil::WriteBytes(path, fixtures::SidewaysPhoto(row.orientation)));

        wxImageThumbnailItem item(path);
        ASSERT_TRUE(item.Load(nullptr, false));
        ExpectUpright(row, item.GetCachedBitmap().ConvertToImage(), "thumbnail grid");

        auto* browser = new OnePhotoBrowser(path);
        browser->Initialise();
        // Showing lays the frame out, which drops the picture until idle time
        // loads it again at the window's size.
        ASSERT_TRUE(testutil::PumpUntil([browser] {
            return browser->GetCurrentItem() && browser->GetCurrentItem()->m_image->IsOk();
        }));
        ExpectUpright(row, *browser->GetCurrentItem()->m_image, "picture browser");
        browser->Destroy();
        testutil::Pump(2);

        // The preview area is 200 x 200; the picture is centred inside its frame.
        wxBitmap bitmap(200, 200);
        {
            wxMemoryDC dc(bitmap);
            dc.SetBackground(*wxWHITE_BRUSH);
            dc.Clear();
            wxFileBrowserPluginImage plugin;
            EXPECT_TRUE(plugin.RenderPreview(nullptr, path, dc, wxRect(0, 0, 200, 200), nullptr));
        }
        const wxSize shown = row.portrait ? wxSize(20, 40) : wxSize(40, 20);
        ExpectUpright(row, bitmap.ConvertToImage(), wxRect(wxPoint(100 - shown.x / 2, 100 - shown.y / 2), shown),
                      "file browser preview");
    }
}

TEST(UprightPhotos, TheImageChooserTurnsThemWhetherDecodedOrCachedOldOrNew)
{
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.orientation);
        testutil::TempDir dir, storage;
        const wxString path = dir.File(wxT("photo.jpg"));
        ASSERT_TRUE(testutil::WriteBytes(path, fixtures::SidewaysPhoto(row.orientation)));
        const auto chooserShows = [&](const char* where) {
            auto cache = std::make_unique<wxImageCache>();
            cache->SetCacheStorageFolder(storage.Path());
            cache->SetIndexFilename(wxT("pimbrel-image-cache-index.idx"));
            cache->LoadCacheIndex();
            wxCachedImageBrowserDialog dialog(cache.get(), nullptr);
            dialog.SetSelection(dir.Path());
            ASSERT_TRUE(testutil::PumpUntil([&dialog] { return !dialog.IsPopulating(); }));
            auto* item = wxDynamicCast(dialog.GetThumbnailCtrl()->GetItem(0), wxImageThumbnailItem);
            ASSERT_TRUE(item && item->GetCachedBitmap().IsOk());
            ExpectUpright(row, item->GetCachedBitmap().ConvertToImage(), where);
        };

        chooserShows("decoded");
        chooserShows("from the thumbnail it cached");

        // A cache written before photographs were turned holds the picture as
        // the file stores it.
        {
            wxImageCache old;
            old.SetCacheStorageFolder(storage.Path());
            old.SetIndexFilename(wxT("pimbrel-image-cache-index.idx"));
            old.LoadCacheIndex();
            old.LoadFolderCache(dir.Path());
            old.ClearCache();
            wxImage asStored;
            ASSERT_TRUE(asStored.LoadFile(path, wxBITMAP_TYPE_JPEG));
            ASSERT_TRUE(old.AddCacheItem(asStored, wxT("photo.jpg"), wxSize(80, 80)));
            ASSERT_TRUE(old.UpdateCache());
        }
        chooserShows("from an older cache");
    }
}
