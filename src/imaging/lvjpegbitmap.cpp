// The bitmap overload of the JPEG loader: the only JPEG helper that needs a
// display, kept apart so that the others link and run without one.
#include "imaging/lvjpeg.h"
#include "imaging/lvjpegowners.h"

#include <wx/bitmap.h>
#include <wx/image.h>

void lvLoadJpegImage(const wxString& path, const wxSize& box, wxBitmap& bitmap)
{
    lvFile file = lvOpenFile(path, "rb");
    if (!file)
        return;
    try {
        wxSize size;
        lvBuffer pixels(lvLoadJpegImage(file.get(), box, size));
        wxImage image(size.x, size.y, pixels.release(), false);
        bitmap = wxBitmap(image);
    } catch (...) {
    }
}
