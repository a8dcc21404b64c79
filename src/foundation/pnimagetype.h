// The one rule by which the program decides how to load an image file: the
// toolkit's bitmap type number for the file name's extension.
#pragma once

#include <wx/string.h>

// Bitmap type numbers as the toolkit defines them (and as records store them).
enum {
    pnIMAGE_TYPE_NONE = -1,
    pnIMAGE_TYPE_BMP = 1,
    pnIMAGE_TYPE_ICO = 3,
    pnIMAGE_TYPE_CUR = 5,
    pnIMAGE_TYPE_XPM = 9,
    pnIMAGE_TYPE_TIF = 11,
    pnIMAGE_TYPE_GIF = 13,
    pnIMAGE_TYPE_PNG = 15,
    pnIMAGE_TYPE_JPEG = 17,
    pnIMAGE_TYPE_PNM = 19,
    pnIMAGE_TYPE_PCX = 21,
    pnIMAGE_TYPE_IFF = 28,
    pnIMAGE_TYPE_TGA = 29,
    // Whichever type the bytes show.
    pnIMAGE_TYPE_ANY = 50
};

// The type for the (case-insensitive) extension of the path: jpg/jpeg, gif,
// bmp, png, pcx, xpm, tif/tiff; -1 for any other extension or none.  Looks at
// the name only, never at the file.
int pnDetermineImageType(const wxString& path);

// "bmp", "xpm", "tif", "gif", "png", "jpg" or "pcx"; empty for any other number.
wxString pnDetermineImageExtension(int type);
