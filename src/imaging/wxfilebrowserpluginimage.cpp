// The picture preview plug-in of the file browser and its cache entry.
#include "imaging/wxfilebrowserpluginimage.h"

#include "imaging/lvjpeg.h"
#include "imaging/pnpicturepreview.h"
#include "widgets/pneffects.h"

#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/dialog.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/palette.h>
#include <wx/quantize.h>

// Turns an image path into a bitmap drawn on the browser's device context. RenderPreview passes
// one path as both entry name and file to DoRenderPreview, which takes the picture from the
// caller's cache entry or loads it by extension, sizes it with PreviewSize, draws it and stores
// the result in the entry. On 8-bit displays the picture is also reduced to a palette, kept in
// m_palette, which OnActivate later sets on the preview window.
wxIMPLEMENT_CLASS(wxFileBrowserCacheItemImage, wxFileBrowserCacheItem);
wxIMPLEMENT_DYNAMIC_CLASS(wxFileBrowserPluginImage, wxFileBrowserPlugin);

namespace {

// -1 until the display was asked.
int g_eightBitDisplay = -1;

} // namespace

int wxDetermineImageType(const wxString& path)
{
    // The folder part is dropped first, so a dot in a folder name is not taken for the start of an
    // extension.
    const wxString name = wxFileNameFromPath(path);
    const int dot = name.Find(wxT('.'), true);
    if (dot == wxNOT_FOUND)
        return -1;
    // "a.b.JPG" gives "jpg"; a name ending in a dot gives an empty extension, which matches
    // nothing below and ends in -1.
    const wxString extension = name.Mid(size_t(dot) + 1).Lower();
    if (extension == wxT("jpg") || extension == wxT("jpeg"))
        return wxBITMAP_TYPE_JPEG;
    if (extension == wxT("tif") || extension == wxT("tiff"))
        return wxBITMAP_TYPE_TIFF;
    if (extension == wxT("gif"))
        return wxBITMAP_TYPE_GIF;
    if (extension == wxT("bmp"))
        return wxBITMAP_TYPE_BMP;
    if (extension == wxT("png"))
        return wxBITMAP_TYPE_PNG;
    if (extension == wxT("pnm"))
        return wxBITMAP_TYPE_PNM;
    if (extension == wxT("pcx"))
        return wxBITMAP_TYPE_PCX;
    return -1;
}

wxFileBrowserPluginImage::~wxFileBrowserPluginImage()
{
    delete m_palette;
}

bool wxFileBrowserPluginImage::IsEightBitDisplay()
{
    // An answer given through SetEightBitDisplay is 0 or 1 as well, so the display is then not
    // asked.
    if (g_eightBitDisplay < 0)
        g_eightBitDisplay = wxDisplayDepth() == 8 ? 1 : 0;
    return g_eightBitDisplay == 1;
}

void wxFileBrowserPluginImage::SetEightBitDisplay(bool eightBit)
{
    g_eightBitDisplay = eightBit ? 1 : 0;
}

bool wxFileBrowserPluginImage::RecogniseFileType(wxFileBrowserWindow*, const wxString& path) const
{
    return wxDetermineImageType(path) != -1;
}

bool wxFileBrowserPluginImage::RenderPreview(wxFileBrowserWindow* window, const wxString& path, wxDC& dc,
                                             const wxRect& area, wxFileBrowserCacheItem** entry)
{
    return DoRenderPreview(window, path, path, dc, area, entry);
}

wxSize wxFileBrowserPluginImage::PreviewSize(const wxSize& picture, const wxSize& area)
{
    const int innerWidth = area.x - 4;
    const int innerHeight = area.y - 4;
    if (innerWidth <= 0 || innerHeight <= 0 || picture.x <= 0 || picture.y <= 0)
        return wxDefaultSize;
    if (picture.x <= innerWidth && picture.y <= innerHeight)
        return picture;
    // A 400x200 picture in a 104x104 area has 100x100 inside the frame: the factor is 100/400 =
    // 0.25 and the result 100x50.
    const double factor =
        picture.x > picture.y ? double(innerWidth) / picture.x : double(innerHeight) / picture.y;
    if (factor == 1.0)
        return picture;
    // The conversion to int cuts fractions off: 1000x2 at factor 0.1 gives 100 and 0, and the 0 is
    // raised to 1.
    return wxSize(std::max(1, int(picture.x * factor)), std::max(1, int(picture.y * factor)));
}

bool wxFileBrowserPluginImage::DoRenderPreview(wxFileBrowserWindow*, const wxString& entryPath,
                                               const wxString& filePath, wxDC& dc, const wxRect& area,
                                               wxFileBrowserCacheItem** entry)
{
    const wxRect inner(area.x + 2, area.y + 2, area.width - 4, area.height - 4);
    if (inner.width <= 0 || inner.height <= 0)
        return false;

    wxImage picture;
    bool fromCache = false;
    // An entry of another class gives null here and is treated like a missing one.
    auto* cached = entry ? dynamic_cast<wxFileBrowserCacheItemImage*>(*entry) : nullptr;
    if (cached && cached->IsCacheUpToDate() && cached->GetImage().IsOk()) {
        picture = cached->GetImage();
        fromCache = true;
    } else {
        const int type = wxDetermineImageType(filePath);
        if (type == -1)
            return false;
        if (pnLoadPictureForBox(picture, filePath, type, wxSize(inner.width, inner.height)) != pnPictureLoad::Loaded)
            return false;
        // Done before the size is worked out, so that PreviewSize sees the final width and height.
        // A picture from the cache went through this when it was loaded.
        lvMakeUpright(picture, filePath);
    }

    dc.SetLogicalFunction(wxCOPY);
    const wxSize size = PreviewSize(picture.GetSize(), area.GetSize());
    if (size == wxDefaultSize)
        return false;
    if (size != picture.GetSize())
        picture = picture.Scale(size.x, size.y, wxIMAGE_QUALITY_NORMAL);

    const bool eightBit = IsEightBitDisplay();
    if (eightBit) {
        // The old palette goes first, so when quantizing fails m_palette stays null and OnActivate
        // has nothing to set.
        delete m_palette;
        m_palette = nullptr;
        if (wxQuantize::Quantize(picture, picture, 236, nullptr,
                                 wxQUANTIZE_INCLUDE_WINDOWS_COLOURS | wxQUANTIZE_RETURN_8BIT_DATA |
                                     wxQUANTIZE_FILL_DESTINATION_IMAGE) &&
            picture.HasPalette())
            m_palette = new wxPalette(picture.GetPalette());
    }
    wxBitmap bitmap(picture, -1);
    if (!bitmap.IsOk())
        return false;

    // Centres the picture: with inner.x 2, a room 100 wide and a picture 50 wide, x is 2 + 50 / 2
    // = 27.
    const int x = inner.width - picture.GetWidth() > 0 ? inner.x + (inner.width - picture.GetWidth()) / 2 : inner.x;
    const int y =
        inner.height - picture.GetHeight() > 0 ? inner.y + (inner.height - picture.GetHeight()) / 2 : inner.y;
    {
        wxMemoryDC memory;
        memory.SelectObject(bitmap);
        if (eightBit && picture.HasPalette()) {
            dc.SetPalette(picture.GetPalette());
            memory.SetPalette(picture.GetPalette());
        }
        dc.Blit(x, y, bitmap.GetWidth(), bitmap.GetHeight(), &memory, 0, 0, wxCOPY, false);
        // The bitmap is taken out of the memory context before either is destroyed.
        memory.SelectObject(wxNullBitmap);
    }
    pnDrawSunkenFrame(dc, wxRect(x - 2, y - 2, picture.GetWidth() + 4, picture.GetHeight() + 4));

    if (entry) {
        if (!cached) {
            // Reached after a successful draw, so the failing returns above leave the caller's
            // entry as it was. The new item is handed over through the pointer and not deleted
            // here.
            cached = new wxFileBrowserCacheItemImage(entryPath);
            cached->SetModifiedTime();
            *entry = cached;
        }
        // What is stored is the picture as drawn, after scaling and quantizing. A stale entry is
        // refilled in place, while a cache hit leaves image and time alone.
        if (!fromCache) {
            cached->SetImage(picture);
            cached->SetModifiedTime();
        }
    }
    return true;
}

bool wxFileBrowserPluginImage::OnDLeftClickPreview(wxFileBrowserWindow* window, const wxString&, const wxPoint&)
{
    // A null window, or a parent that is not a dialog, gives null; the click then counts as
    // handled without closing anything.
    auto* dialog = window ? wxDynamicCast(window->GetParent(), wxDialog) : nullptr;
    if (dialog && dialog->IsModal())
        dialog->EndModal(wxID_OK);
    return true;
}

bool wxFileBrowserPluginImage::OnActivate(wxFileBrowserWindow* window, const wxString&)
{
    if (m_palette && window && window->GetPreviewWindow()) {
        wxClientDC dc(window->GetPreviewWindow());
        dc.SetPalette(*m_palette);
    }
    return true;
}
