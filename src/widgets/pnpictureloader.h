// Decoding pictures from outside the program (image files, the pictures inside
// cover designs and the thumbnail cache) through the pixel budget: the header
// is read first, and a picture that would decode to more pixels than the
// budget is refused before any pixel is allocated.
#pragma once

#include "foundation/pnpictureheader.h"

#include <wx/image.h>
#include <wx/stream.h>
#include <wx/string.h>

// How a load ended.
enum class pnPictureLoad {
    Loaded,   // the image holds the picture
    TooLarge, // the header claims more pixels than the budget; nothing decoded
    Failed    // no readable picture of that type: missing file, damaged data
};

// Loads the first picture of the file, of the given bitmap type
// (pnIMAGE_TYPE_ANY: whichever type the bytes are in), into the image.  On
// any result but Loaded the image is empty, and for TooLarge the message (when
// asked for) names the file and the picture's size.  The header, when asked
// for, is what was read before decoding.  Logs nothing.
pnPictureLoad pnLoadPicture(wxImage& image, const wxString& path, int type, wxString* message = nullptr,
                            unsigned long long budget = pnPICTURE_PIXEL_BUDGET,
                            pnPictureHeader* header = nullptr);
// The same for the picture that starts at the stream's position; the name
// only goes into the message.
pnPictureLoad pnLoadPicture(wxImage& image, wxInputStream& stream, int type, const wxString& name = wxString(),
                            wxString* message = nullptr, unsigned long long budget = pnPICTURE_PIXEL_BUDGET,
                            pnPictureHeader* header = nullptr);
