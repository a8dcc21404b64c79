// The file browser's picture preview: draws an image file scaled down to fit
// the picture area, centred in a sunken frame, keeps the scaled picture in
// the browser's preview cache, and turns a double click into OK.
#pragma once

#include "imaging/wxfilebrowser.h"

#include <wx/image.h>

class wxPalette;

// The toolkit bitmap type for the (lower-cased) extension: jpg/jpeg, tif/tiff,
// gif, bmp, png, pnm, pcx; -1 for anything else or no extension.
int wxDetermineImageType(const wxString& path);

// A cached preview: the scaled picture of one file.
class wxFileBrowserCacheItemImage : public wxFileBrowserCacheItem {
    wxDECLARE_CLASS(wxFileBrowserCacheItemImage);

public:
    explicit wxFileBrowserCacheItemImage(const wxString& path = wxString()) : wxFileBrowserCacheItem(path) {}

    const wxImage& GetImage() const { return m_image; }
    void SetImage(const wxImage& image) { m_image = image; }

private:
    wxImage m_image;
};

class wxFileBrowserPluginImage : public wxFileBrowserPlugin {
    wxDECLARE_DYNAMIC_CLASS(wxFileBrowserPluginImage);

public:
    wxFileBrowserPluginImage() = default;
    ~wxFileBrowserPluginImage() override;
    wxFileBrowserPluginImage(const wxFileBrowserPluginImage&) = delete;
    wxFileBrowserPluginImage& operator=(const wxFileBrowserPluginImage&) = delete;

    bool RecogniseFileType(wxFileBrowserWindow* window, const wxString& path) const override;
    bool RenderPreview(wxFileBrowserWindow* window, const wxString& path, wxDC& dc, const wxRect& area,
                       wxFileBrowserCacheItem** entry) override;
    // Ends the browser's parent dialog with OK when it is shown modally.
    bool OnDLeftClickPreview(wxFileBrowserWindow* window, const wxString& path, const wxPoint& pt) override;
    // Gives the preview window the palette of the last picture drawn (8-bit
    // displays only).
    bool OnActivate(wxFileBrowserWindow* window, const wxString& path) override;

    // Draws the picture of filePath, or of the cache entry (named entryPath)
    // while it is up to date.  False, drawing nothing, when the file's type is
    // not known, it does not load, or the area leaves no room inside its
    // frame.
    virtual bool DoRenderPreview(wxFileBrowserWindow* window, const wxString& entryPath, const wxString& filePath,
                                 wxDC& dc, const wxRect& area, wxFileBrowserCacheItem** entry);

    // The size a picture is drawn at inside an area (the area less 2 pixels
    // on every side): pictures that fit keep their size, larger ones are
    // scaled by the ratio of their longer side; no side drops below 1.
    // wxDefaultSize when the area has no room inside its frame.
    static wxSize PreviewSize(const wxSize& picture, const wxSize& area);

    wxPalette* GetPalette() const { return m_palette; }
    // Whether the display has 8 bits a pixel, asked once per run; tests may
    // set the answer.
    static bool IsEightBitDisplay();
    static void SetEightBitDisplay(bool eightBit);

private:
    wxPalette* m_palette = nullptr;
};
