// The size of a picture read from its header, before anything is decoded, and
// the pixel budget that every picture from outside the program must keep:
// a small file can claim a picture of billions of pixels, and the toolkit's
// decoders allocate whatever the header claims.  Needs no display.
#pragma once

#include <wx/stream.h>
#include <wx/string.h>

// The most pixels a picture from outside may decode to (RGB, so about three
// bytes each).  Thumbnails of larger JPEG pictures are decoded at a reduced
// scale instead; everything else larger is refused.
const unsigned long long pnPICTURE_PIXEL_BUDGET = 100000000ULL;

// What the header of a picture file says.
struct pnPictureHeader {
    // The bitmap type the bytes are in (pnIMAGE_TYPE_*), whatever was asked for.
    int type = -1;
    // The picture the toolkit's decoder delivers (for a GIF its first frame).
    int width = 0;
    int height = 0;
    // The pixels the decoder holds while it works: width x height, except
    // for a GIF, whose decoder keeps every frame.
    unsigned long long pixels = 0;
    // A progressive JPEG: its decoder keeps the whole picture's coefficients,
    // so a reduced scale saves no memory.
    bool progressive = false;
};

// Reads the header of the picture that starts at the stream's current
// position, in the given bitmap type (pnIMAGE_TYPE_ANY: whichever the bytes
// show).  Formats read: JPEG, PNG, GIF, BMP, TIFF, PCX, XPM, ICO, CUR, PNM,
// TGA and IFF.  False when the bytes are not of that type, the type is one of
// no other format, or the header is damaged or claims an empty picture: the
// toolkit could not decode such a picture either (nor safely, for a GIF whose
// LZW code size is beyond 8 bits); the header is then empty.  The stream is
// put back where it was.
bool pnReadPictureHeader(wxInputStream& stream, int type, pnPictureHeader& header);
// The same for a file; false when it cannot be opened.
bool pnReadPictureHeaderFromFile(const wxString& path, int type, pnPictureHeader& header);

// Whether a picture with this header may be decoded whole.
bool pnPictureFitsBudget(const pnPictureHeader& header, unsigned long long budget = pnPICTURE_PIXEL_BUDGET);

// The message that refuses a picture too large to open: it names the file
// (when there is a name) and the picture's size.
wxString pnPictureTooLargeMessage(const wxString& name, const pnPictureHeader& header,
                                  unsigned long long budget = pnPICTURE_PIXEL_BUDGET);
