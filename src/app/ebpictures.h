// The program's built-in pictures: the toolbar's 24 x 24 pictures, the main
// panel's 16 x 16 button pictures, the help window's pictures, the 32 x 32
// application icon and the 70 x 100 blank cover; and the fitting of a cover
// image into the main window's thumbnail.
#pragma once

#include <wx/bitmap.h>
#include <wx/gdicmn.h>
#include <wx/icon.h>
#include <wx/string.h>

// The picture of that name ("new_large", "tick24x24", "pimbrel32x32",
// "blankcover", "helpback", ...); a null bitmap for an unknown name.
wxBitmap ebGetPicture(const wxString& name);
// The application icon (the 32 x 32 picture "pimbrel32x32").
wxIcon ebGetAppIcon();

// The size an image of the given size takes in a box x box thumbnail: an image
// larger than the box in either direction shrinks by the smaller of the two
// factors (sides truncated to whole pixels, but never below one pixel); a
// smaller image keeps its size.  A side that is not positive gives a null size.
wxSize ebFitThumbnailSize(const wxSize& size, int box);
// The image file shrunk into a box x box thumbnail (high quality); a null
// bitmap when the path is empty, names no file, or does not load as an image
// of the type its extension names.
wxBitmap ebMakeThumbnail(const wxString& path, int box);
