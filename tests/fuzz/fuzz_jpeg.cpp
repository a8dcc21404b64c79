// The JPEG helpers on an arbitrary file: the EXIF walker (orientation, and the
// thumbnail it finds for a small box), the scaled decoder for a larger box,
// and the viewing copy, which also copies the file's APP13 segment.
#include "fuzzsupport.h"

#include "imaging/lvjpeg.h"

#include <wx/image.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::StartToolkit(false);
    const wxString path = fuzz::ScratchPath(wxT("photo.jpg"));
    if (!fuzz::WriteFile(path, data, size))
        return 0;
    int orientation = 1;
    lvReadJpegOrientation(path, orientation);
    wxImage thumbnail;
    lvLoadJpegThumbnailImage(path, wxSize(80, 80), thumbnail);
    wxImage larger;
    lvLoadJpegThumbnailImage(path, wxSize(320, 240), larger);
    lvCreateViewingJpeg(path, fuzz::ScratchPath(wxT("viewing.jpg")), wxSize(64, 64), 0, wxSize(16, 16), 70);
    return 0;
}
