// Pictures made in code for the imaging tests: JPEG files of one colour made
// with libjpeg directly, hand-made EXIF segments, and the independent readers
// (djpeg, exiftool) that check what the helpers write.
#pragma once

#include <wx/string.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace fixtures {

struct Rgb {
    int r, g, b;
};

enum class Colour { Rgb, Grey, Cmyk };

// A baseline (or progressive) JPEG of the given size; pixel gives each
// pixel's colour (for a grey picture the red value is used).
std::string EncodeJpeg(int width, int height, const std::function<Rgb(int x, int y)>& pixel,
                       Colour colour = Colour::Rgb, int quality = 92, bool progressive = false);
std::string SolidJpeg(int width, int height, Rgb colour, Colour space = Colour::Rgb);

struct ExifSpec {
    bool littleEndian = true;
    std::optional<int> orientation;  // an Orientation entry (SHORT) in the first directory
    std::string thumbnail;           // a second directory with the JPEG thumbnail when not empty
    bool loop = false;               // the last directory points back to the first
};
// A whole APP1 segment (marker, length, "Exif\0\0", TIFF header, directories).
std::string ExifSegment(const ExifSpec& spec);
// Any segment with the given marker and contents.
std::string Segment(int marker, const std::string& contents);
// The JPEG with the segments inserted right after its start-of-image marker.
std::string WithSegments(const std::string& jpeg, const std::vector<std::string>& segments);

// A photograph taken with the camera on its side, as the camera stores it:
// 40 x 20, red on its left half and blue on its right, with an EXIF
// orientation entry (none for 1).  Upright it is 20 x 40 with red on top for
// orientation 6 and blue on top for 8.
std::string SidewaysPhoto(int orientation);
const Rgb kPhotoRed = {220, 20, 20};
const Rgb kPhotoBlue = {20, 20, 220};

// The segments of a JPEG file up to the start of scan: marker and contents.
struct JpegSegment {
    int marker;
    std::string contents;
};
std::vector<JpegSegment> ReadSegments(const std::string& jpeg);

// A picture decoded by djpeg: width, height, and RGB bytes (grey expanded).
struct Decoded {
    bool ok = false;
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
    Rgb At(int x, int y) const;
};
Decoded Djpeg(const wxString& path);
Decoded DjpegBytes(const std::string& jpeg);

// Runs a program with an argument array (no shell); its standard output goes
// to the file when one is named.  The exit status, or -1.
int Run(const std::vector<std::string>& argv, const std::string& stdoutFile = std::string());
bool HaveProgram(const char* name);

// Registers the toolkit's JPEG handler (console tests have no application).
void UseJpegHandler();

// Whether two colours differ by at most the tolerance in every channel.
bool Near(Rgb a, Rgb b, int tolerance = 12);

std::string Hex(const std::string& bytes);

} // namespace fixtures
