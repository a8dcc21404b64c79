// Fast JPEG loading and writing over libjpeg, on plain RGB buffers: decoding
// at a reduced DCT scale fitted into a box, the EXIF thumbnail and orientation,
// resizing, rotating, and writing a JPEG that carries an EXIF thumbnail.
// Everything works on files and keeps no state between calls.  Only the bitmap
// overload of lvLoadJpegImage needs a display.
//
// An RGB buffer holds three bytes a pixel (red, green, blue), rows top to
// bottom without gaps.  Buffers are allocated with malloc: whoever receives one
// releases it with free() or hands it to a wxImage, which takes it over.
#pragma once

#include "foundation/pnpictureheader.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>

#include <jpeglib.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

class wxBitmap;
class wxImage;

// What a libjpeg error (or the first libjpeg warning of a picture) turns into
// inside the helpers: the library's message text.
class lvJpegError : public std::runtime_error {
public:
    explicit lvJpegError(const wxString& message);
    wxString GetMessage() const { return wxString::FromUTF8(what()); }
};

// Releases an RGB buffer of these helpers.
struct lvBufferFree {
    void operator()(unsigned char* buffer) const { std::free(buffer); }
};
using lvBuffer = std::unique_ptr<unsigned char, lvBufferFree>;

// A picture as a buffer with its size; owns the buffer.
class lvImage {
public:
    lvImage(unsigned char* data, int width, int height) : m_data(data), m_width(width), m_height(height) {}
    virtual ~lvImage() { std::free(m_data); }
    lvImage(const lvImage&) = delete;
    lvImage& operator=(const lvImage&) = delete;

    unsigned char* m_data;
    int m_width;
    int m_height;
};

// The one fitting rule (integer arithmetic): a size wider than the box is
// narrowed to the box's width keeping its proportions; when the height still
// exceeds the box, the size is fitted to the box's height instead (computed
// from the original size).  Never enlarges.  The result can have a side of 0
// for a very narrow or flat size; the loaders treat that as a failure.
wxSize lvFitSizeInBox(const wxSize& size, const wxSize& box);

// The DCT scale denominator (1, 2, 4 or 8) at which a picture of this size is
// decoded for the box: doubled while a side of the scaled picture is at least
// twice the box's, whatever the sides (the decoder rounds scaled sides up).
int lvJpegScaleDenominator(const wxSize& size, const wxSize& box);
// The size the decoder delivers at 1/denominator: each side rounded up.
wxSize lvJpegScaledSize(const wxSize& size, int denominator);
// The pixels the decoder keeps while it decodes a picture of this size for the
// box: those of the scaled picture, or of the whole picture when it is
// progressive (its decoder keeps every coefficient).
unsigned long long lvJpegDecodingPixels(const wxSize& size, const wxSize& box, bool progressive);

// Fills the image with the file's picture fitted within the box.  For a box of
// at most 200 x 200 an EXIF thumbnail that fills the box in one direction is
// used instead of the photograph.  A file that cannot be opened leaves the
// image untouched; otherwise the image is emptied first and stays empty after
// any failure.  Throws nothing.
void lvLoadJpegThumbnailImage(const wxString& path, const wxSize& box, wxImage& image);

// Decodes the JPEG that starts at the file's current position (the file stays
// open), at 1/2, 1/4 or 1/8 scale where the size allows, then shrinks it
// bilinearly to fit the box.  Returns a new RGB buffer and its size.  Throws
// lvJpegError on any failure, also when the fitted size has a side below 1,
// and, before anything is decoded, when the scaled picture (the whole picture
// for a progressive JPEG) has more pixels than the picture budget of
// pnpictureheader.h (nothing is left allocated).
unsigned char* lvLoadJpegImage(FILE* file, const wxSize& box, wxSize& size,
                               unsigned long long budget = pnPICTURE_PIXEL_BUDGET);

// Decodes the file as above into a bitmap of the default depth.  The bitmap is
// left as it was when the file cannot be opened or decoded.  Needs a display.
void lvLoadJpegImage(const wxString& path, const wxSize& box, wxBitmap& bitmap);

// The EXIF orientation (tag 274) of the file; 1 when there is none or the file
// cannot be read.  1 upright, 3 half turn, 6 quarter turn clockwise needed,
// 8 quarter turn anticlockwise needed; other values are passed on.
void lvReadJpegOrientation(const wxString& path, int& orientation);

// Turns a decoded picture as EXIF orientation asks (the eight values, the
// mirrored ones included); 1 and values outside 1..8 leave it unchanged.
void lvApplyJpegOrientation(wxImage& image, int orientation);
// Turns a picture decoded from the file upright by the file's EXIF
// orientation, the way a photograph taken with the camera on its side is
// meant to be seen.  Pictures of files without an orientation (every file
// that is not a JPEG) are unchanged.  Needs no display.
void lvMakeUpright(wxImage& image, const wxString& path);
// Whether the file's orientation swaps width and height (5 to 8): a box to
// fit the picture into is then swapped before decoding.
bool lvOrientationSwapsSides(int orientation);
// The orientation that turns an upright picture back as its file stores it.
int lvUndoOrientation(int orientation);

// Replaces the buffer by a bilinear resample of the new size (the old buffer
// is released) and updates the size.  Does nothing when either size has a side
// below 1 or the buffer is null.  Throws lvJpegError when memory runs out (the
// buffer is then unchanged).
void lvBilinearResize(unsigned char*& buffer, int& width, int& height, int newWidth, int newHeight);

// Turns the picture clockwise by 90, 180 or 270 degrees in place (the angle is
// taken modulo 360, so -90 is 270); width and height swap for a quarter turn.
// Any other angle, or a null buffer, changes nothing.
void lvRotateImage(unsigned char*& buffer, wxSize& size, int angle);

// Writes the RGB buffer as a JPEG file: a JFIF header (with the density in dots
// per inch when it is above 0), an EXIF APP1 segment holding a thumbnail fitted
// within the thumbnail box, a copy of the first APP13 segment longer than 10
// bytes of the APP13 source file when it has one, then the picture.  The file
// is written beside the target and moved over it when complete, so a failed
// write leaves the target as it was; a target that is a symbolic link stays
// one, and the file it leads to is replaced.  False when the file cannot be
// created; library failures throw lvJpegError.
bool lvWriteJPEG(const wxString& path, const wxString& app13Source, int density, int quality, wxSize size,
                 const void* data, wxSize thumbnailBox, int thumbnailQuality);

// Writes an EXIF APP1 segment with a JPEG thumbnail of the buffer into a
// compressor that has started and written no scan line yet.  The caller's
// buffer is not changed.  Throws lvJpegError, also when the fitted thumbnail
// has a side below 1 or is too large for a marker segment.
void lvWriteAPP1(jpeg_compress_struct& compressor, int quality, const wxSize& size, const void* data,
                 const wxSize& thumbnailBox);

// Writes an upright copy of the source photograph, fitted within the box (as
// stored, before it is turned), at quality 70 and 300 dots per inch, with an
// EXIF thumbnail and the source's APP13 segment.  The fourth argument is not
// used.  True when the copy was written; false on any failure.
bool lvCreateViewingJpeg(const wxString& source, const wxString& destination, const wxSize& box, int,
                         const wxSize& thumbnailBox, int thumbnailQuality);
