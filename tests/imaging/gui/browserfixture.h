// The folder the browser tests look at: pictures whose extensions are in
// upper or mixed case beside files that are not pictures, and a picture in a
// subfolder.
#pragma once

#include <string>

#include "testutil.h"

#include <wx/colour.h>
#include <wx/image.h>
#include <wx/string.h>
#include <wx/window.h>

namespace fixtures {

// Writes a picture of one colour; fails the test when it cannot.
void WritePicture(const wxString& path, wxBitmapType type, const wxSize& size = wxSize(120, 90),
                  const wxColour& colour = wxColour(30, 120, 200));

// photo.JPG (120 x 90, JPEG), scan.Tiff (90 x 120, TIFF), notes.txt, README
// (no extension) and sub/inner.png.
class PictureFolder {
public:
    PictureFolder();

    const wxString& Path() const { return m_dir.Path(); }
    wxString File(const wxString& name) const { return m_dir.File(name); }
    wxString Photo() const { return File(wxT("photo.JPG")); }
    wxString Scan() const { return File(wxT("scan.Tiff")); }
    wxString Notes() const { return File(wxT("notes.txt")); }
    wxString Readme() const { return File(wxT("README")); }
    wxString Sub() const { return File(wxT("sub")); }
    wxString Inner() const { return File(wxT("sub/inner.png")); }

private:
    testutil::TempDir m_dir;
};

// The colour of a pixel of a window as it is on the screen now.
wxColour ScreenPixel(wxWindow* window, const wxPoint& point);

// While it lives, the PNG decoder counts the pictures it decodes, and Loads()
// tells how many: a test writes Picture() (an 8 x 8 PNG) under any picture
// name and can then tell how often a folder was listed or a thumbnail decoded.
class CountingHandlerInstalled {
public:
    CountingHandlerInstalled();
    ~CountingHandlerInstalled();
    CountingHandlerInstalled(const CountingHandlerInstalled&) = delete;
    CountingHandlerInstalled& operator=(const CountingHandlerInstalled&) = delete;

    int Loads() const;
    std::string Picture() const;
};

} // namespace fixtures
