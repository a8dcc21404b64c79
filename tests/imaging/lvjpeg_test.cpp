// JPEG helpers: fitting and scale choice, decoding (with the EXIF thumbnail
// where it fills the box), orientation, resizing, rotation, and writing a JPEG
// with an EXIF thumbnail, checked with djpeg and exiftool.
#include "imaging/lvjpeg.h"

#include "jpegfixtures.h"
#include "testutil.h"

#include <gtest/gtest.h>
#include <wx/image.h>

#include <cstdio>
#include <cstring>

using fixtures::Rgb;

namespace {

// The colours lie much further apart than the default tolerance of fixtures::Near: red and blue
// differ by 200 in the red channel alone. A small coding loss therefore passes, while the wrong
// picture does not.
const Rgb kRed{220, 30, 30};
const Rgb kBlue{20, 40, 210};
const Rgb kGreen{30, 200, 40};

// What one call of the decoder gave: either ok with size and pixels, or an error text. When the
// file could not be opened ok is false and the error stays empty, so a non-empty error also proves
// that the decoder was reached.
struct DecodeResult {
    bool ok = false;
    wxSize size;
    std::vector<unsigned char> rgb;
    wxString error;
    Rgb Centre() const
    {
        // For 80 x 60 this is (30 * 80 + 40) * 3 = 7320. It needs a successful decode, since rgb
        // is empty otherwise.
        const size_t i = (size_t(size.y / 2) * size.x + size.x / 2) * 3;
        return {rgb[i], rgb[i + 1], rgb[i + 2]};
    }
};

// The stream overload of the decoder on a whole file.
DecodeResult Decode(const wxString& path, const wxSize& box, unsigned long long budget = pnPICTURE_PIXEL_BUDGET)
{
    DecodeResult result;
    FILE* file = std::fopen(path.utf8_str(), "rb");
    if (!file)
        return result;
    try {
        // The call fills result.size, so the number of bytes to copy is known only after it
        // returns.
        lvBuffer buffer(lvLoadJpegImage(file, box, result.size, budget));
        result.rgb.assign(buffer.get(), buffer.get() + size_t(result.size.x) * result.size.y * 3);
        // Set last, so that an exception on the way leaves it false. The exception is caught here,
        // which lets the file be closed on both paths.
        result.ok = true;
    } catch (const lvJpegError& error) {
        result.error = error.GetMessage();
    }
    std::fclose(file);
    return result;
}

// Picks the same pixel as DecodeResult::Centre, so both ways of loading can be held against one
// expected colour. The image must be valid.
Rgb ImageCentre(const wxImage& image)
{
    const int x = image.GetWidth() / 2, y = image.GetHeight() / 2;
    return {image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)};
}

std::string PrintRgb(Rgb c)
{
    return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + ")";
}

} // namespace

TEST(JpegFitting, WorkedSizesFitTheBox)
{
    struct Row {
        wxSize size, box, fitted;
    };
    // The fitted side is cut down, not rounded: 1001 x 750 in a box of 80 gives 80 * 750 / 1001 =
    // 59.9, hence 59. By the same rule 1000 x 2 gives 0.16, hence a height of 0.
    const Row rows[] = {
        {{500, 375}, {80, 80}, {80, 60}},       // 4000 x 3000 decoded at 1/8
        {{1000, 750}, {1000, 1000}, {1000, 750}},
        {{1001, 750}, {80, 80}, {80, 59}},
        {{3000, 4000}, {80, 80}, {60, 80}},     // the height decides
        {{160, 120}, {200, 150}, {160, 120}},   // never enlarged
        {{40, 30}, {80, 80}, {40, 30}},
        {{1000, 2}, {80, 80}, {80, 0}},         // a side of 0: the loaders fail on it
    };
    for (const Row& row : rows) {
        EXPECT_EQ(row.fitted, lvFitSizeInBox(row.size, row.box)) << row.size.x << "x" << row.size.y;
    }
}

// Odd sides scale as well: the decoder rounds each scaled side up.
TEST(JpegFitting, ScaleIsChosenWithTheDecodersRoundingForAnySize)
{
    struct Row {
        wxSize size, box;
        int denominator;
        wxSize scaled;
    };
    // The rows agree with taking the largest of 1, 2, 4 and 8 that leaves the picture no smaller
    // than its fitted size. For 161 x 3 a half is 81 x 2, still 80 wide or more, while a quarter
    // would be 41. For 1001 x 750 an eighth is 125.1 x 93.75, rounded up to 126 x 94.
    const Row rows[] = {
        {{4000, 3000}, {80, 80}, 8, {500, 375}},
        {{4000, 3000}, {1000, 1000}, 4, {1000, 750}},  // no resize needed
        {{1001, 750}, {80, 80}, 8, {126, 94}},         // odd width
        {{1000, 750}, {80, 80}, 8, {125, 94}},         // 500 x 375 is odd, and halves on
        {{30001, 30001}, {80, 80}, 8, {3751, 3751}},   // not 900 million pixels at full size
        {{161, 3}, {80, 80}, 2, {81, 2}},              // 81 is below twice the box
        {{160, 120}, {80, 80}, 2, {80, 60}},
        {{160, 120}, {200, 150}, 1, {160, 120}},
        {{8000, 6000}, {80, 80}, 8, {1000, 750}},      // never beyond 1/8
    };
    for (const Row& row : rows) {
        const int denominator = lvJpegScaleDenominator(row.size, row.box);
        EXPECT_EQ(row.denominator, denominator) << row.size.x << "x" << row.size.y;
        // Uses the denominator that was computed, not the expected one, so a wrong choice shows in
        // both checks.
        EXPECT_EQ(row.scaled, lvJpegScaledSize(row.size, denominator)) << row.size.x << "x" << row.size.y;
    }
}

TEST(JpegDecoding, PhotographsComeBackFittedWithTheirColour)
{
    testutil::TempDir dir;
    struct Row {
        wxSize picture, box, expected;
        fixtures::Colour space;
    };
    // The box is fitted to the scaled picture, not to the stored one. 1001 x 751 is decoded at 126
    // x 94, and 80 * 94 / 126 = 59.7 gives 59; fitting the stored size would give 80 * 751 / 1001
    // = 60.02, hence 60.
    const Row rows[] = {
        {{4000, 3000}, {80, 80}, {80, 60}, fixtures::Colour::Rgb},
        {{4000, 3000}, {1000, 1000}, {1000, 750}, fixtures::Colour::Rgb},
        {{1001, 750}, {80, 80}, {80, 59}, fixtures::Colour::Rgb},
        {{1001, 751}, {80, 80}, {80, 59}, fixtures::Colour::Rgb},   // decoded at 126 x 94
        {{40, 30}, {80, 80}, {40, 30}, fixtures::Colour::Rgb},
        {{64, 48}, {80, 80}, {64, 48}, fixtures::Colour::Grey},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.picture.x << "x" << row.picture.y << " into " << row.box.x);
        // A grey fixture takes only the red value, so kGreen would be encoded as grey 30 and could
        // not match in the other channels.
        const Rgb colour = row.space == fixtures::Colour::Grey ? Rgb{100, 100, 100} : kGreen;
        const wxString path = dir.File(wxT("photo.jpg"));
        ASSERT_TRUE(testutil::WriteBytes(path, fixtures::SolidJpeg(row.picture.x, row.picture.y, colour, row.space)));

        const DecodeResult decoded = Decode(path, row.box);
        ASSERT_TRUE(decoded.ok) << decoded.error;
        EXPECT_EQ(row.expected, decoded.size);
        EXPECT_TRUE(fixtures::Near(colour, decoded.Centre())) << PrintRgb(decoded.Centre());

        // Starts without a picture, so IsOk proves that the loader by path filled it. The same
        // file went through the stream overload above, and both must agree on size and colour.
        wxImage image;
        lvLoadJpegThumbnailImage(path, row.box, image);
        ASSERT_TRUE(image.IsOk());
        EXPECT_EQ(row.expected, image.GetSize());
        const Rgb centre = ImageCentre(image);
        EXPECT_TRUE(fixtures::Near(colour, centre)) << PrintRgb(centre);
        if (row.space == fixtures::Colour::Grey) {
            // No tolerance here: a grey sample has to be spread over three equal channels, and a
            // tint within the tolerance would slip past Near.
            EXPECT_TRUE(centre.r == centre.g && centre.g == centre.b) << PrintRgb(centre);
        }
    }
}

// A red 320 x 240 photograph carrying a blue 160 x 120 EXIF thumbnail: the
// colour that comes back shows which picture the loader used.
TEST(JpegDecoding, ExifThumbnailIsUsedOnlyWhenItFillsASmallBox)
{
    testutil::TempDir dir;
    const std::string photo = fixtures::SolidJpeg(320, 240, kRed);
    const std::string thumbnail = fixtures::SolidJpeg(160, 120, kBlue);
    struct Row {
        const char* what;
        fixtures::ExifSpec exif;
        wxSize box, expected;
        Rgb colour;
    };
    // Orientation 6 in the first two rows must not turn the result: 80 x 60 is expected, not 60 x
    // 80. In the box of 201 x 100 the height decides, and 320 * 100 / 240 = 133.3 gives 133. The
    // looping directory must come to an end, and thumbnail bytes that cannot be decoded must lead
    // back to the photograph.
    const Row rows[] = {
        {"little-endian, thumbnail halved", {true, 6, thumbnail, false}, {80, 80}, {80, 60}, kBlue},
        {"big-endian, thumbnail halved", {false, 6, thumbnail, false}, {80, 80}, {80, 60}, kBlue},
        {"thumbnail exactly as wide as the box", {true, {}, thumbnail, false}, {160, 160}, {160, 120}, kBlue},
        {"thumbnail fills neither side", {true, {}, thumbnail, false}, {200, 150}, {200, 150}, kRed},
        {"box over 200 never looks at EXIF", {true, {}, thumbnail, false}, {201, 100}, {133, 100}, kRed},
        {"directory loop without thumbnail", {true, 3, std::string(), true}, {80, 80}, {80, 60}, kRed},
        {"thumbnail bytes that are no JPEG", {true, {}, std::string(600, 'x'), false}, {80, 80}, {80, 60}, kRed},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const wxString path = dir.File(wxT("camera.jpg"));
        // Thumbnail and photograph have the same 4 : 3 shape, so the size cannot tell them apart
        // in the small boxes; the colour checked below does.
        ASSERT_TRUE(testutil::WriteBytes(path, fixtures::WithSegments(photo, {fixtures::ExifSegment(row.exif)})));
        wxImage image;
        lvLoadJpegThumbnailImage(path, row.box, image);
        ASSERT_TRUE(image.IsOk());
        EXPECT_EQ(row.expected, image.GetSize());
        EXPECT_TRUE(fixtures::Near(row.colour, ImageCentre(image))) << PrintRgb(ImageCentre(image));
    }
}

TEST(JpegDecoding, FailuresLeaveNoPictureAndKeepTheFirstMessage)
{
    testutil::TempDir dir;
    const std::string photo = fixtures::SolidJpeg(320, 240, kRed);
    struct Row {
        const char* what;
        std::string bytes;
        wxSize box;
        const char* message;  // start of the exception's text
    };
    // An empty message matches any text, so for those rows only the presence of an error is
    // checked. The cut file must fail as a whole, although libjpeg by itself treats a premature
    // end as a warning and fills in the rest. The 1000 x 2 picture is decoded at 125 x 1, and 80 *
    // 1 / 125 = 0.64 leaves a height of 0.
    const Row rows[] = {
        {"truncated", photo.substr(0, photo.size() / 2), {80, 80}, "Premature end of JPEG file"},
        {"not a JPEG", std::string("GIF89a") + std::string(100, '\0'), {80, 80}, "Not a JPEG file"},
        {"empty file", std::string(), {80, 80}, "Empty input file"},
        {"fits with a side of 0", fixtures::SolidJpeg(1000, 2, kRed), {80, 80}, ""},
        {"empty box", photo, {0, 0}, ""},
        {"CMYK", fixtures::SolidJpeg(32, 32, kRed, fixtures::Colour::Cmyk), {80, 80}, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const wxString path = dir.File(wxT("bad.jpg"));
        ASSERT_TRUE(testutil::WriteBytes(path, row.bytes));
        const DecodeResult decoded = Decode(path, row.box);
        EXPECT_FALSE(decoded.ok);
        EXPECT_FALSE(decoded.error.empty());
        EXPECT_TRUE(decoded.error.StartsWith(wxString::FromUTF8(row.message))) << decoded.error;

        // Holds a valid picture beforehand, so IsOk turning false shows that the loader cleared it
        // on failure.
        wxImage image(5, 5);
        lvLoadJpegThumbnailImage(path, row.box, image);
        EXPECT_FALSE(image.IsOk());
    }

    // A file that cannot be opened is a different case from one that cannot be decoded: the
    // caller's picture stays as it was. The odd size of 7 x 3 would give away a replacement.
    wxImage untouched(7, 3);
    lvLoadJpegThumbnailImage(dir.File(wxT("missing.jpg")), wxSize(80, 80), untouched);
    EXPECT_TRUE(untouched.IsOk());
    EXPECT_EQ(wxSize(7, 3), untouched.GetSize());
}

// What the decoder keeps is counted from the header: the scaled picture, or
// for a progressive JPEG the whole one, whose coefficients it holds at any scale.
TEST(JpegDecoding, ThePictureBudgetIsKeptBeforeAnythingIsDecoded)
{
    testutil::TempDir dir;
    const unsigned long long budget = 100000;
    const auto solid = [](int, int) { return kGreen; };
    // 2001 x 1501 is 3003501 pixels, far over the budget, but an eighth is 251 x 188 = 47188 and
    // fits it. For the box of 2000 a half would be only 1001 wide, so the full size is needed and
    // refused.
    const std::string photo = fixtures::SolidJpeg(2001, 1501, kGreen);
    struct Row {
        const char* what;
        std::string bytes;
        wxSize box;
        bool decoded;
        wxSize expected;
    };
    // The progressive pictures are counted whole: 400 x 300 = 120000 is refused, although a
    // quarter of it, 100 x 75, would do for the box. 300 x 200 = 60000 passes, is decoded at 150 x
    // 100 and fitted to 80 x 53. For refused rows the expected size is not looked at.
    const Row rows[] = {
        {"3 million pixels decoded at 1/8 for a thumbnail", photo, {80, 80}, true, {80, 59}},
        {"the same picture for a box it fills at full size", photo, {2000, 2000}, false, {}},
        {"a progressive picture beyond the budget", fixtures::EncodeJpeg(400, 300, solid, fixtures::Colour::Rgb, 92, true),
         {80, 80}, false, {}},
        {"a progressive picture within it", fixtures::EncodeJpeg(300, 200, solid, fixtures::Colour::Rgb, 92, true),
         {80, 80}, true, {80, 53}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const wxString path = dir.File(wxT("photo.jpg"));
        ASSERT_TRUE(testutil::WriteBytes(path, row.bytes));
        const DecodeResult decoded = Decode(path, row.box, budget);
        EXPECT_EQ(row.decoded, decoded.ok) << decoded.error;
        if (row.decoded)
            EXPECT_EQ(row.expected, decoded.size);
        else
            EXPECT_TRUE(decoded.error.StartsWith(wxT("The picture is too large to decode"))) << decoded.error;
    }
}

TEST(JpegOrientation, ReadsTheLastOrientationEntryInEitherByteOrder)
{
    testutil::TempDir dir;
    const std::string photo = fixtures::SolidJpeg(16, 16, kRed);
    const std::string thumbnail = fixtures::SolidJpeg(8, 8, kBlue);
    // The length is given because the text has a NUL inside: 28 characters, the NUL and 4 more
    // make 33. Built from the literal alone, the string would stop at the NUL.
    const std::string xmp = fixtures::Segment(0xE1, std::string("http://ns.adobe.com/xap/1.0/\0<x/>", 33));
    struct Row {
        const char* what;
        std::vector<std::string> segments;
        int expected;
    };
    // A big-endian 6 lies in the value field as 00 06 00 00, so reading all four bytes as one
    // number would give 393216. The two-segment row mixes byte orders, so the order must be taken
    // anew from each segment.
    const Row rows[] = {
        {"little-endian", {fixtures::ExifSegment({true, 6, std::string(), false})}, 6},
        {"big-endian SHORT in the first half", {fixtures::ExifSegment({false, 6, std::string(), false})}, 6},
        {"big-endian 8", {fixtures::ExifSegment({false, 8, thumbnail, false})}, 8},
        {"directory loop", {fixtures::ExifSegment({true, 3, thumbnail, true})}, 3},
        {"after a non-EXIF APP1", {xmp, fixtures::ExifSegment({true, 6, std::string(), false})}, 6},
        {"two EXIF segments: the last wins",
         {fixtures::ExifSegment({true, 6, std::string(), false}), fixtures::ExifSegment({false, 8, std::string(), false})},
         8},
        {"no EXIF", {}, 1},
        {"EXIF without orientation", {fixtures::ExifSegment({true, {}, thumbnail, false})}, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const wxString path = dir.File(wxT("o.jpg"));
        ASSERT_TRUE(testutil::WriteBytes(path, fixtures::WithSegments(photo, row.segments)));
        // Neither a valid orientation nor the default of 1, so a row that expects 1 also proves
        // that the function wrote its result.
        int orientation = -5;
        lvReadJpegOrientation(path, orientation);
        EXPECT_EQ(row.expected, orientation);
    }
    // A missing file is reported like one without EXIF, as orientation 1, and not by leaving the
    // variable alone.
    int orientation = -5;
    lvReadJpegOrientation(dir.File(wxT("missing.jpg")), orientation);
    EXPECT_EQ(1, orientation);
}

TEST(JpegPixels, RotationMapsPixelsClockwise)
{
    // Source 3 x 2, pixels named a..f by their red value:
    //   a b c
    //   d e f
    const std::vector<int> source = {'a', 'b', 'c', 'd', 'e', 'f'};
    struct Row {
        int angle;
        wxSize size;
        const char* pixels;
    };
    // A quarter turn clockwise makes the left column, read from the bottom up, the top row:
    // "daebfc" is d a, e b, f c. Negative angles turn the other way, so -270 equals 90. Angles of
    // 45 and 360 leave both pixels and size as they are.
    const Row rows[] = {
        {90, {2, 3}, "daebfc"},
        {-270, {2, 3}, "daebfc"},
        {180, {3, 2}, "fedcba"},
        {270, {2, 3}, "cfbead"},
        {-90, {2, 3}, "cfbead"},
        {45, {3, 2}, "abcdef"},
        {360, {3, 2}, "abcdef"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.angle);
        // 18 bytes are 6 pixels of 3. Green and blue get 1 and 2, which are no letters, so a turn
        // that moved single bytes instead of whole pixels would show up in the red values read
        // below.
        lvBuffer owner(static_cast<unsigned char*>(std::malloc(18)));
        for (size_t i = 0; i < 6; ++i) {
            owner.get()[i * 3] = (unsigned char)source[i];
            owner.get()[i * 3 + 1] = 1;
            owner.get()[i * 3 + 2] = 2;
        }
        unsigned char* buffer = owner.get();
        wxSize size(3, 2);
        lvRotateImage(buffer, size, row.angle);
        // The turn has to stay in the block that owner holds; size is changed by the call, since a
        // quarter turn swaps the sides without changing the byte count.
        EXPECT_EQ(owner.get(), buffer);
        EXPECT_EQ(row.size, size);
        std::string got;
        for (size_t i = 0; i < 6; ++i)
            got += char(buffer[i * 3]);
        EXPECT_EQ(row.pixels, got);
    }
}

TEST(JpegOrientation, EachValueTurnsOrMirrorsThePictureUpright)
{
    // Source 3 x 2, pixels named a..f by their red value:
    //   a b c
    //   d e f
    struct Row {
        int orientation;
        wxSize size;
        const char* pixels;
    };
    // 2 mirrors left to right and 4 top to bottom; 5 makes rows into columns, so a b c becomes the
    // left column. 6 and 8 give the same letters as 90 and 270 degrees in the rotation test. 0 and
    // 9 lie outside the range 1 to 8 and must change nothing.
    const Row rows[] = {
        {1, {3, 2}, "abcdef"}, {2, {3, 2}, "cbafed"}, {3, {3, 2}, "fedcba"}, {4, {3, 2}, "defabc"},
        {5, {2, 3}, "adbecf"}, {6, {2, 3}, "daebfc"}, {7, {2, 3}, "fcebda"}, {8, {2, 3}, "cfbead"},
        {0, {3, 2}, "abcdef"}, {9, {3, 2}, "abcdef"},
    };
    // Makes a fresh picture for each row, because applying an orientation changes the image in
    // place. Index 4 lands at x = 1, y = 1 and is named e.
    const auto source = [] {
        wxImage image(3, 2);
        const char* names = "abcdef";
        for (int i = 0; i < 6; ++i)
            image.SetRGB(i % 3, i / 3, (unsigned char)names[i], 1, 2);
        return image;
    };
    const auto pixels = [](const wxImage& image) {
        std::string names;
        for (int y = 0; y < image.GetHeight(); ++y)
            for (int x = 0; x < image.GetWidth(); ++x)
                names += char(image.GetRed(x, y));
        return names;
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.orientation);
        wxImage image = source();
        lvApplyJpegOrientation(image, row.orientation);
        EXPECT_EQ(row.size, image.GetSize());
        EXPECT_EQ(row.pixels, pixels(image));
        // The sides swap for 5 to 8 alone; the expectation is derived from the size column, so it
        // cannot drift from it.
        EXPECT_EQ(row.size != wxSize(3, 2), lvOrientationSwapsSides(row.orientation));
        // Undoing gives the picture back as stored.
        lvApplyJpegOrientation(image, lvUndoOrientation(row.orientation));
        // Only the quarter turns need another value to undo them, 6 and 8 each undoing the other.
        // The mirrored values and the half turn are their own inverse.
        EXPECT_EQ("abcdef", pixels(image));
    }
}

TEST(JpegOrientation, PhotographsFromTheirFilesAreTurnedUpright)
{
    // LoadFile below asks for wxBITMAP_TYPE_JPEG and finds no reader unless the handler is
    // registered first.
    fixtures::UseJpegHandler();
    testutil::TempDir dir;
    struct Row {
        int orientation;
        wxSize size;
        fixtures::Rgb top;
    };
    // Red is the stored left half. Turned clockwise for 6 it comes out on top; turned
    // anticlockwise for 8 it goes to the bottom and blue is on top. For 1 the sampled corner is
    // simply in the red half.
    const Row rows[] = {
        {1, {40, 20}, fixtures::kPhotoRed},
        {6, {20, 40}, fixtures::kPhotoRed},
        {8, {20, 40}, fixtures::kPhotoBlue},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.orientation);
        const wxString path = dir.File(wxString::Format(wxT("photo%d.jpg"), row.orientation));
        ASSERT_TRUE(testutil::WriteBytes(path, fixtures::SidewaysPhoto(row.orientation)));
        // The orientation as an independent reader sees it.
        const std::string seen = std::string(dir.File(wxT("seen.txt")).utf8_str());
        ASSERT_EQ(0, fixtures::Run({"exiftool", "-s3", "-n", "-Orientation", std::string(path.utf8_str())}, seen));
        // SidewaysPhoto writes no EXIF segment for orientation 1, so exiftool finds nothing to
        // print; otherwise it prints the bare number and a newline, as in "6\n".
        EXPECT_EQ(row.orientation == 1 ? "" : std::to_string(row.orientation) + "\n",
                  testutil::ReadBytes(wxString::FromUTF8(seen)));
        wxImage image;
        ASSERT_TRUE(image.LoadFile(path, wxBITMAP_TYPE_JPEG));
        lvMakeUpright(image, path);
        EXPECT_EQ(row.size, image.GetSize());
        // Two pixels in from the corner is well away from the edge between the halves, where JPEG
        // coding blends the colours.
        EXPECT_TRUE(fixtures::Near(row.top, {image.GetRed(2, 2), image.GetGreen(2, 2), image.GetBlue(2, 2)}));
    }
    // A picture of another type is left as it is.
    const wxString png = dir.File(wxT("side.png"));
    // The eight signature bytes are enough, since the picture itself is handed over separately as
    // an image in memory.
    ASSERT_TRUE(testutil::WriteBytes(png, std::string("\x89PNG\r\n\x1a\n", 8)));
    // The sides differ, so a quarter turn would show in the size.
    wxImage wide(40, 20);
    lvMakeUpright(wide, png);
    EXPECT_EQ(wxSize(40, 20), wide.GetSize());
}

TEST(JpegPixels, BilinearResizeSamplesAtCellCentres)
{
    struct Row {
        const char* what;
        int width, height;
        std::vector<int> values;  // one grey value a pixel
        int newWidth, newHeight;
        std::vector<int> expected;
    };
    // The results agree with sampling new column i at x = (i + 0.5) * old width / new width, and
    // rows likewise, with the fraction dropped: 67.5 gives 67 and 112.5 gives 112. The one-pixel
    // column is sampled at y = 1.5, halfway between 20 and 30. At the same size x is 0.5 and 1.5;
    // the last column is again paired with its left neighbour, so both give 50.
    const Row rows[] = {
        // x = 1 and 3: whole columns, the last one taken with its left neighbour.
        {"halving a row", 4, 1, {0, 100, 200, 250}, 2, 1, {100, 200}},
        // x = 0.75: 0.25 * 0 + 0.75 * 90; x = 2.25 on the last column: 0.75 * 90 + 0.25 * 180.
        {"two thirds of a row", 3, 1, {0, 90, 180}, 2, 1, {67, 112}},
        // Rows differ from columns: on the last row the row itself is taken twice.
        {"halving a column", 1, 4, {0, 100, 200, 250}, 1, 2, {100, 250}},
        {"one pixel wide", 1, 3, {10, 20, 30}, 1, 1, {25}},
        {"same size still samples between pixels", 2, 1, {0, 100}, 2, 1, {50, 50}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        unsigned char* buffer = static_cast<unsigned char*>(std::malloc(row.values.size() * 3));
        for (size_t i = 0; i < row.values.size(); ++i)
            std::memset(buffer + i * 3, row.values[i], 3);
        int width = row.width, height = row.height;
        lvBilinearResize(buffer, width, height, row.newWidth, row.newHeight);
        // Takes the pointer only after the resize, because the call may hand back a different
        // block through it. An owner made earlier could be left with the old one.
        lvBuffer owner(buffer);
        EXPECT_EQ(row.newWidth, width);
        EXPECT_EQ(row.newHeight, height);
        std::vector<int> got;
        for (int i = 0; i < width * height; ++i)
            got.push_back(buffer[i * 3]);
        EXPECT_EQ(row.expected, got);
    }

    // A target without pixels leaves the buffer alone.
    unsigned char* buffer = static_cast<unsigned char*>(std::malloc(12));
    unsigned char* before = buffer;
    int width = 2, height = 2;
    // One side of 0 is enough to make the target empty, even with a height of 5. The 12 bytes are
    // a 2 x 2 picture whose contents are not read here, so they need no values.
    lvBilinearResize(buffer, width, height, 0, 5);
    lvBuffer owner(buffer);
    EXPECT_EQ(before, buffer);
    EXPECT_EQ(2, width);
}

namespace {

// Packed RGB rows without padding, the layout that the tests pass to lvWriteJPEG: 64 x 48 takes
// 9216 bytes.
std::vector<unsigned char> SolidBuffer(int width, int height, Rgb colour)
{
    std::vector<unsigned char> pixels(size_t(width) * height * 3);
    for (size_t i = 0; i < pixels.size(); i += 3) {
        pixels[i] = (unsigned char)colour.r;
        pixels[i + 1] = (unsigned char)colour.g;
        pixels[i + 2] = (unsigned char)colour.b;
    }
    return pixels;
}

// The casts keep bytes from 0x80 up from turning negative. There is no bounds check, so the caller
// must know that the two bytes exist. The bytes 2C 01 give 300.
unsigned Le16(const std::string& s, size_t at)
{
    return (unsigned char)s[at] | ((unsigned char)s[at + 1] << 8);
}

unsigned long Le32(const std::string& s, size_t at)
{
    return Le16(s, at) | ((unsigned long)Le16(s, at + 2) << 16);
}

// JFIF fields are big-endian even where the EXIF block of the same file is little-endian, so both
// readers are needed. Here 01 2C gives 300.
unsigned Be16(const std::string& s, size_t at)
{
    return ((unsigned char)s[at] << 8) | (unsigned char)s[at + 1];
}

// Gives the first match, or null when there is none. The pointer leads into the caller's vector,
// which must stay alive and unchanged while it is used.
const fixtures::JpegSegment* FindSegment(const std::vector<fixtures::JpegSegment>& segments, int marker)
{
    for (const auto& s : segments) {
        if (s.marker == marker)
            return &s;
    }
    return nullptr;
}

} // namespace

TEST(JpegWriting, WritesJfifDensityThenTheExifThumbnailSegment)
{
    testutil::TempDir dir;
    const std::vector<unsigned char> pixels = SolidBuffer(64, 48, kRed);
    struct Row {
        int density;
        int unit, x, y;  // JFIF density fields expected
    };
    // A density of 0 stands for none: unit 0 with 1 by 1, which in JFIF is only a pixel shape. 300
    // is written with unit 1, dots per inch.
    const Row rows[] = {{300, 1, 300, 300}, {0, 0, 1, 1}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.density);
        const wxString path = dir.File(wxT("out.jpg"));
        ASSERT_TRUE(lvWriteJPEG(path, wxString(), row.density, 90, wxSize(64, 48), pixels.data(), wxSize(16, 16), 75));

        const fixtures::Decoded decoded = fixtures::Djpeg(path);
        ASSERT_TRUE(decoded.ok);
        EXPECT_EQ(64, decoded.width);
        EXPECT_EQ(48, decoded.height);
        EXPECT_TRUE(fixtures::Near(kRed, decoded.At(32, 24)));

        const std::string bytes = testutil::ReadBytes(path);
        const auto segments = fixtures::ReadSegments(bytes);
        // Stops the test before the fixed indexes 0 and 1 below could reach outside the vector.
        ASSERT_GE(segments.size(), 2u);
        ASSERT_EQ(0xE0, segments[0].marker);
        // The contents start after the marker and length: 5 bytes of name, 2 of version, then the
        // unit at 7 and the densities at 8 and 10.
        const std::string& jfif = segments[0].contents;
        EXPECT_EQ(std::string("JFIF\0", 5), jfif.substr(0, 5));
        EXPECT_EQ(row.unit, (unsigned char)jfif[7]);
        EXPECT_EQ(unsigned(row.x), Be16(jfif, 8));
        EXPECT_EQ(unsigned(row.y), Be16(jfif, 10));

        ASSERT_EQ(0xE1, segments[1].marker);
        // Offsets here include the 6-byte "Exif" prefix: the TIFF header is at 6, the entry count
        // at 14, the three entries at 16, 28 and 40, the link to a next directory at 52 and the
        // thumbnail at 56.
        const std::string& app1 = segments[1].contents;
        EXPECT_EQ(std::string("Exif\0\0II", 8), app1.substr(0, 8));
        EXPECT_EQ(42u, Le16(app1, 8));
        EXPECT_EQ(8ul, Le32(app1, 10));
        EXPECT_EQ(3u, Le16(app1, 14));
        // Compression: SHORT, count 1, 6 (JPEG thumbnail).
        EXPECT_EQ("03010300 01000000 06000000", fixtures::Hex(app1.substr(16, 12)));
        // Tag 513 holds the thumbnail's position. 32 hexadecimal is 50, counted from the TIFF
        // header, which is 56 - 6 in the segment's contents.
        EXPECT_EQ("01020400 01000000 32000000", fixtures::Hex(app1.substr(28, 12)));
        EXPECT_EQ(514u, Le16(app1, 40));
        EXPECT_EQ(4u, Le16(app1, 42));
        EXPECT_EQ(1ul, Le32(app1, 44));
        const size_t n = Le32(app1, 48);
        EXPECT_EQ(0ul, Le32(app1, 52));
        // A thumbnail of odd length is followed by one filler byte that its stored length leaves
        // out: 701 bytes would make 56 + 701 + 1 = 758.
        EXPECT_EQ(56 + n + n % 2, app1.size());
        const fixtures::Decoded thumbnail = fixtures::DjpegBytes(app1.substr(56, n));
        ASSERT_TRUE(thumbnail.ok);
        // 64 x 48 fitted into the 16 x 16 box gives 16 x 12.
        EXPECT_EQ(16, thumbnail.width);
        EXPECT_EQ(12, thumbnail.height);
        EXPECT_TRUE(fixtures::Near(kRed, thumbnail.At(8, 6)));
    }
}

TEST(JpegWriting, ExifThumbnailIsReadByExiftoolAndByTheLoader)
{
    if (!fixtures::HaveProgram("exiftool"))
        GTEST_SKIP() << "exiftool is not installed";
    testutil::TempDir dir;
    const std::vector<unsigned char> pixels = SolidBuffer(320, 240, kBlue);
    const wxString path = dir.File(wxT("out.jpg"));
    ASSERT_TRUE(lvWriteJPEG(path, wxString(), 300, 85, wxSize(320, 240), pixels.data(), wxSize(160, 160), 80));

    // The picture's one directory holds the thumbnail, which exiftool calls
    // the other image of the first directory.
    const std::string extracted = std::string(dir.File(wxT("thumb.jpg")).utf8_str());
    // With -b exiftool writes the raw bytes of the tag, so the output file is itself a JPEG that
    // djpeg can open.
    ASSERT_EQ(0, fixtures::Run({"exiftool", "-b", "-IFD0:OtherImage", std::string(path.utf8_str())}, extracted));
    const fixtures::Decoded thumbnail = fixtures::Djpeg(wxString::FromUTF8(extracted));
    ASSERT_TRUE(thumbnail.ok);
    EXPECT_EQ(160, thumbnail.width);
    EXPECT_EQ(120, thumbnail.height);

    const std::string compression = std::string(dir.File(wxT("compression.txt")).utf8_str());
    ASSERT_EQ(0, fixtures::Run({"exiftool", "-s3", "-n", "-IFD0:Compression", std::string(path.utf8_str())},
                               compression));
    EXPECT_EQ("6\n", testutil::ReadBytes(wxString::FromUTF8(compression)));

    wxImage image;
    lvLoadJpegThumbnailImage(path, wxSize(80, 80), image);
    ASSERT_TRUE(image.IsOk());
    EXPECT_EQ(wxSize(80, 60), image.GetSize());
}

TEST(JpegWriting, CopiesOnlyTheFirstApp13SegmentLongerThanTen)
{
    testutil::TempDir dir;
    const std::string shortOne = fixtures::Segment(0xED, std::string("Photosho", 8));  // length 10
    // 14 bytes up to and including the NUL and 10 after it make 24. The given length keeps the
    // text behind the NUL, which the comparison with the copy depends on.
    const std::string first = fixtures::Segment(0xED, std::string("Photoshop 3.0\0" "8BIM-first", 24));
    const std::string second = fixtures::Segment(0xED, std::string("Photoshop 3.0\0" "8BIM-second", 25));
    const wxString source = dir.File(wxT("source.jpg"));
    ASSERT_TRUE(testutil::WriteBytes(source, fixtures::WithSegments(fixtures::SolidJpeg(8, 8, kRed),
                                                                     {shortOne, first, second})));
    const std::vector<unsigned char> pixels = SolidBuffer(8, 8, kRed);
    struct Row {
        const char* what;
        wxString app13Source;
        std::vector<std::string> expected;
    };
    // A source that cannot be opened is no error: the JPEG is still written, just without the
    // segment, as when no source is named.
    const Row rows[] = {
        {"with the source", source, {std::string("Photoshop 3.0\0" "8BIM-first", 24)}},
        {"missing source", dir.File(wxT("none.jpg")), {}},
        {"no source", wxString(), {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const wxString path = dir.File(wxT("out.jpg"));
        ASSERT_TRUE(lvWriteJPEG(path, row.app13Source, 0, 90, wxSize(8, 8), pixels.data(), wxSize(4, 4), 80));
        std::vector<std::string> copied;
        // ReadSegments leaves out marker and length, so the copies compare directly with the bare
        // contents in the table. Collecting them all also catches a second copy.
        for (const auto& segment : fixtures::ReadSegments(testutil::ReadBytes(path))) {
            if (segment.marker == 0xED)
                copied.push_back(segment.contents);
        }
        EXPECT_EQ(row.expected, copied);
        EXPECT_TRUE(fixtures::Djpeg(path).ok);
    }
}

TEST(JpegWriting, AFailedWriteLeavesTheTargetAsItWas)
{
    testutil::TempDir dir;
    const wxString path = dir.File(wxT("keep.jpg"));
    ASSERT_TRUE(testutil::WriteBytes(path, "previous"));

    // Noise compresses badly: its thumbnail at full size cannot fit a marker
    // segment, nor the memory area it is collected in.
    std::vector<unsigned char> noise(size_t(400) * 400 * 3);
    // A fixed start value gives the same noise on each run. Unsigned arithmetic wraps by
    // definition, and the byte is taken from bits 16 to 23 because the low bits of such a
    // generator repeat after a short cycle.
    unsigned state = 12345;
    for (unsigned char& byte : noise) {
        state = state * 1103515245u + 12345u;
        byte = (unsigned char)(state >> 16);
    }
    struct Row {
        const char* what;
        wxSize size, thumbnailBox;
        const std::vector<unsigned char>* data;
    };
    // 1000 x 2 in a box of 80 leaves a thumbnail height of 0. The table keeps only pointers to the
    // pixel vectors, so these must outlive it.
    const std::vector<unsigned char> flat = SolidBuffer(1000, 2, kRed);
    const Row rows[] = {
        {"thumbnail too large", {400, 400}, {400, 400}, &noise},
        {"thumbnail without pixels", {1000, 2}, {80, 80}, &flat},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_THROW(lvWriteJPEG(path, wxString(), 0, 100, row.size, row.data->data(), row.thumbnailBox, 100),
                     lvJpegError);
        EXPECT_EQ("previous", testutil::ReadBytes(path));
        // The folder must hold the old file and nothing else, so a partly written file under
        // another name would fail the test too.
        EXPECT_EQ(std::vector<std::string>{"keep.jpg"}, testutil::FolderEntries(dir.Path()));
    }
    // A target that cannot be opened is reported by false, not by an exception as above. Only the
    // first 12 bytes of flat are needed for 2 x 2 pixels.
    EXPECT_FALSE(lvWriteJPEG(dir.File(wxT("no/such/folder.jpg")), wxString(), 0, 90, wxSize(2, 2), flat.data(),
                             wxSize(2, 2), 80));
}

// A 64 x 32 source, left half red and right half blue, with an orientation:
// the viewing copy is turned upright, so where red ends up shows the turn.
TEST(JpegViewingCopy, TurnsThePictureUprightAndKeepsApp13)
{
    testutil::TempDir dir;
    const std::string picture =
        fixtures::EncodeJpeg(64, 32, [](int x, int) { return x < 32 ? kRed : kBlue; }, fixtures::Colour::Rgb, 95);
    const std::string app13 = fixtures::Segment(0xED, std::string("Photoshop 3.0\0" "8BIM-keep", 23));
    struct Row {
        int orientation;
        wxSize box, size;
        Rgb topLeft, bottomRight;
    };
    const Row rows[] = {
        {1, {100, 100}, {64, 32}, kRed, kBlue},
        {6, {100, 100}, {32, 64}, kRed, kBlue},   // quarter turn clockwise: left half on top
        {8, {100, 100}, {32, 64}, kBlue, kRed},   // quarter turn anticlockwise: left half below
        {3, {100, 100}, {64, 32}, kBlue, kRed},   // half turn
        {6, {32, 32}, {16, 32}, kRed, kBlue},     // fitted as stored (32 x 16), then turned
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.orientation);
        const wxString source = dir.File(wxT("camera.jpg"));
        // The EXIF block is big-endian and, unlike in SidewaysPhoto, carries an entry for
        // orientation 1 as well.
        ASSERT_TRUE(testutil::WriteBytes(
            source, fixtures::WithSegments(picture, {fixtures::ExifSegment({false, row.orientation, std::string(),
                                                                           false}),
                                                     app13})));
        const wxString copy = dir.File(wxT("view.jpg"));
        ASSERT_TRUE(lvCreateViewingJpeg(source, copy, row.box, 0, wxSize(16, 16), 80));
        const fixtures::Decoded decoded = fixtures::Djpeg(copy);
        ASSERT_TRUE(decoded.ok);
        EXPECT_EQ(row.size.x, decoded.width);
        EXPECT_EQ(row.size.y, decoded.height);
        // The wide tolerance of 40 allows for two lossy encodings and, in the last row, a
        // reduction to half size. The samples lie 2 pixels in from opposite corners, in the 16 x
        // 32 copy at (2, 2) and (13, 29), clear of the edge between the colours.
        EXPECT_TRUE(fixtures::Near(row.topLeft, decoded.At(2, 2), 40)) << PrintRgb(decoded.At(2, 2));
        EXPECT_TRUE(fixtures::Near(row.bottomRight, decoded.At(decoded.width - 3, decoded.height - 3), 40));

        const auto segments = fixtures::ReadSegments(testutil::ReadBytes(copy));
        const fixtures::JpegSegment* jfif = FindSegment(segments, 0xE0);
        ASSERT_TRUE(jfif);
        // The fixture keeps libjpeg's default density of 1 by 1, so 300 is set while the copy is
        // made and not carried over from the source.
        EXPECT_EQ(300u, Be16(jfif->contents, 8));
        const fixtures::JpegSegment* kept = FindSegment(segments, 0xED);
        ASSERT_TRUE(kept);
        EXPECT_EQ(std::string("Photoshop 3.0\0" "8BIM-keep", 23), kept->contents);
    }
    EXPECT_FALSE(lvCreateViewingJpeg(dir.File(wxT("missing.jpg")), dir.File(wxT("v.jpg")), wxSize(10, 10), 0,
                                     wxSize(4, 4), 80));
    // The first 200 bytes still begin like a JPEG but hold no complete picture, so the source
    // opens and then fails in decoding. That too must come back as false and not as an exception.
    ASSERT_TRUE(testutil::WriteBytes(dir.File(wxT("broken.jpg")), picture.substr(0, 200)));
    EXPECT_FALSE(lvCreateViewingJpeg(dir.File(wxT("broken.jpg")), dir.File(wxT("v.jpg")), wxSize(10, 10), 0,
                                     wxSize(4, 4), 80));
    // Both failing calls name the same target, so this one check covers the missing and the broken
    // source.
    EXPECT_FALSE(wxFileExists(dir.File(wxT("v.jpg"))));
}
