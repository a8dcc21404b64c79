// Picture headers read before decoding: the size each format's decoder would
// allocate, pictures that claim billions of pixels in a few bytes, damaged
// headers, and the pixel budget with its message.
#include "foundation/pnpictureheader.h"

#include "foundation/pnimagetype.h"
#include "testutil.h"

#include <gtest/gtest.h>
#include <wx/mstream.h>

#include <string>
#include <vector>

namespace {

// --- Headers written by hand: only the fields the readers look at -------------

std::string Le16(unsigned v)
{
    // Masking keeps the low 16 bits, so a larger value wraps instead of failing; callers must pass
    // sizes up to 65535. The braces build the string from two chars, so a zero byte is kept rather
    // than ending it.
    return std::string{char(v & 0xFF), char((v >> 8) & 0xFF)};
}
std::string Be16(unsigned v)
{
    return std::string{char((v >> 8) & 0xFF), char(v & 0xFF)};
}
// Low half first, each half low byte first: 54 becomes 36 00 00 00 in hex. Bits above 32 are
// dropped where unsigned long is wider.
std::string Le32(unsigned long v)
{
    return Le16(v & 0xFFFF) + Le16((v >> 16) & 0xFFFF);
}
std::string Be32(unsigned long v)
{
    return Be16((v >> 16) & 0xFFFF) + Be16(v & 0xFFFF);
}

// The length field counts its own two bytes but not the marker, hence the + 2: the 12 characters
// of "made by hand" give a length of 14.
std::string JpegSegment(int marker, const std::string& contents)
{
    return std::string{char(0xFF), char(marker)} + Be16(unsigned(contents.size() + 2)) + contents;
}

// Start of image, a comment, then a frame header (SOF0 unless told) and a scan.
std::string Jpeg(unsigned width, unsigned height, int frameMarker = 0xC0, const std::string& between = {})
{
    // Height goes before width in a frame header. Literals holding zero bytes are given with an
    // explicit length, since a plain conversion would stop at the first zero. The text in between
    // lands just ahead of the frame header, which lets a row put stray bytes where the reader
    // looks for its next marker.
    return std::string("\xFF\xD8", 2) + JpegSegment(0xFE, "made by hand") + between +
           JpegSegment(frameMarker, std::string("\x08", 1) + Be16(height) + Be16(width) + std::string("\x01\x01\x11\x00", 4)) +
           JpegSegment(0xDA, std::string("\x01\x01\x00\x00\x3F\x00", 6)) + std::string(20, '\x55');
}

// The 13 is the length of the IHDR contents: two 4-byte sizes and 5 more bytes. The checksum is
// written as 0, so these rows pass only while the reader does not verify it. The whole string is
// 33 bytes, with the width starting at byte 16.
std::string Png(unsigned long width, unsigned long height)
{
    return std::string("\x89PNG\r\n\x1A\n", 8) + Be32(13) + "IHDR" + Be32(width) + Be32(height) +
           std::string("\x08\x02\x00\x00\x00", 5) + Be32(0);
}

struct Frame {
    unsigned width, height;
    // Rows that give only width and height get 2; the damaged GIF rows set it to 0, 12 or 255.
    // Icon ignores it.
    int codeSize = 2;
};
// A GIF with a global colour table and the frames, each with one data block.
std::string Gif(unsigned screenWidth, unsigned screenHeight, const std::vector<Frame>& frames)
{
    // This part is 19 bytes: 6 of signature, 7 of screen description and a 6-byte colour table.
    // Rows that cut a GIF by offset rely on that.
    std::string gif = "GIF89a" + Le16(screenWidth) + Le16(screenHeight) + std::string("\x80\x00\x00", 3) +
                      std::string(6, '\x10');
    // Each frame adds 23 bytes: 8 of extension, 10 of descriptor, 1 code size and 4 of data. With
    // two frames the first spans bytes 19 to 41 and the second 42 to 64, so changing any of these
    // lengths moves the cuts made with substr.
    for (const Frame& frame : frames) {
        gif += std::string("\x21\xF9\x04\x00\x00\x00\x00\x00", 8); // a graphic control extension
        gif += "," + Le16(0) + Le16(0) + Le16(frame.width) + Le16(frame.height) + std::string("\x00", 1);
        gif += std::string(1, char(frame.codeSize)) + std::string("\x02\x44\x01\x00", 4);
    }
    return gif + ";";
}

// The 54 is where pixels would begin: a 14-byte file header plus a 40-byte info header. A negative
// height marks a picture stored top down; cast to unsigned and cut to 32 bits, -7 is written as
// 0xFFFFFFF9, whatever the width of long.
std::string Bmp(long width, long height)
{
    return "BM" + Le32(0) + Le32(0) + Le32(54) + Le32(40) + Le32((unsigned long)width) +
           Le32((unsigned long)height) + Le16(1) + Le16(24) + std::string(24, '\0');
}

std::string Tiff(bool little, unsigned long width, unsigned long height, bool shortWidth = false)
{
    auto u16 = little ? Le16 : Be16;
    auto u32 = little ? Le32 : Be32;
    // An entry is 12 bytes. A SHORT (type 3) fills the first two bytes of the 4-byte value field,
    // with padding after it; in a big-endian file, writing it as a 32-bit number would put it in
    // the wrong half.
    auto entry = [&](unsigned tag, unsigned type, unsigned long value) {
        return u16(tag) + u16(type) + u32(1) + (type == 3 ? u16(unsigned(value)) + u16(0) : u32(value));
    };
    // The directory starts at byte 8, right after the header. Tag 254 comes before width (256) and
    // length (257), so the reader has to look entries up by tag and not by position.
    return std::string(little ? "II" : "MM") + u16(42) + u32(8) + u16(3) + entry(254, 4, 0) +
           entry(256, shortWidth ? 3 : 4, width) + entry(257, 4, height) + u32(0);
}

std::string BigTiff(unsigned long width, unsigned long height)
{
    // BigTIFF widens the count and the value to 8 bytes, making an entry 20 bytes. Each 8-byte
    // number is written as two Le32 halves, low half first, with the high half 0.
    auto entry = [](unsigned tag, unsigned long value) {
        return Le16(tag) + Le16(16) + Le32(1) + Le32(0) + Le32(value) + Le32(0);
    };
    return "II" + Le16(43) + Le16(8) + Le16(0) + Le32(16) + Le32(0) + Le32(2) + Le32(0) + entry(256, width) +
           entry(257, height) + std::string(8, '\0');
}

// An icon whose entries each point at a picture: a PNG when png, else a DIB.
std::string Icon(int kind, const std::vector<std::pair<bool, Frame>>& entries)
{
    std::string directory = Le16(0) + Le16(unsigned(kind)) + Le16(unsigned(entries.size()));
    std::string pictures;
    // Picture offsets count from the start of the file, so the first picture follows the 6-byte
    // header and 16 bytes per entry. For three entries that is 54; with a DIB of 40 bytes and a
    // PNG of 33 after it, the next offsets are 94 and 127.
    const size_t start = 6 + 16 * entries.size();
    for (const auto& entry : entries) {
        // The first 8 bytes, where an entry states its own width and height, stay zero, so a right
        // answer can only come from the picture pointed at.
        directory += std::string(8, '\0') + Le32(40) + Le32((unsigned long)(start + pictures.size()));
        const Frame& f = entry.second;
        // A DIB inside an icon states twice its height, because it counts the mask below the
        // colours. The reader has to halve it: the 32 x 32 cursor stores 64 and is expected as 32.
        pictures += entry.first ? Png(f.width, f.height)
                                : Le32(40) + Le32(f.width) + Le32(2 * f.height) + Le16(1) + Le16(32) + std::string(24, '\0');
    }
    return directory + pictures;
}

// The edges are inclusive, so the size is max - min + 1: 10 to 4009 is 4000 wide. An edge pair of
// 100 and 99 gives 0, which must be refused.
std::string Pcx(unsigned xMin, unsigned yMin, unsigned xMax, unsigned yMax)
{
    return std::string("\x0A\x05\x01\x08", 4) + Le16(xMin) + Le16(yMin) + Le16(xMax) + Le16(yMax) +
           std::string(116, '\0');
}

// True colour: it begins like a cursor file of no entries.
std::string Tga(unsigned width, unsigned height)
{
    return std::string("\x00\x00\x02", 3) + std::string(9, '\0') + Le16(width) + Le16(height) + std::string("\x18\x00", 2);
}

std::string Iff(unsigned width, unsigned height)
{
    // The ANNO chunk has an odd length of 3, so a pad byte follows it. A reader that skips chunks
    // without rounding up to an even length would miss BMHD.
    return "FORM" + Be32(40) + "ILBM" + "ANNO" + Be32(3) + "abc" + std::string(1, '\0') + "BMHD" + Be32(20) +
           Be16(width) + Be16(height) + std::string(16, '\0');
}

struct Read {
    bool ok = false;
    pnPictureHeader header;
};

Read ReadHeader(const std::string& bytes, int type)
{
    // The stream reads straight from the caller's bytes without copying them, so they must outlive
    // it; here both last until the return.
    wxMemoryInputStream stream(bytes.data(), bytes.size());
    Read read;
    read.ok = pnReadPictureHeader(stream, type, read.header);
    return read;
}

} // namespace

// Every format the toolkit decodes, as asked for and as told from its bytes;
// the sizes that make a small file a huge picture are read like any other.
TEST(PictureHeader, ReadsTheSizeTheDecoderWouldAllocate)
{
    struct Row {
        const char* what;
        std::string bytes;
        int type;
        int width, height;
        // Wider than 32 bits because the claimed sizes need it: the BigTIFF row expects
        // 10000000000.
        unsigned long long pixels;
        bool progressive;
    };
    // Pixels are not always width times height. A GIF reports its first frame's size but the sum
    // over its frames: 20000 x 20000 plus 100 x 50 is 400005000. An icon counts just its largest
    // picture. Cutting the two-frame GIF at 65 removes only the trailer, so both frames still
    // count: 60000 + 25000000.
    const Row rows[] = {
        {"JPEG", Jpeg(640, 480), pnIMAGE_TYPE_JPEG, 640, 480, 307200, false},
        {"JPEG claiming 30001 x 30001", Jpeg(30001, 30001), pnIMAGE_TYPE_JPEG, 30001, 30001, 900060001, false},
        {"progressive JPEG", Jpeg(200, 100, 0xC2), pnIMAGE_TYPE_JPEG, 200, 100, 20000, true},
        {"JPEG with stray bytes and fill before a marker",
         Jpeg(33, 17, 0xC1, std::string("\x00\x12\xFF\xFF\xFF", 5)), pnIMAGE_TYPE_JPEG, 33, 17, 561, false},
        {"PNG", Png(1, 70000), pnIMAGE_TYPE_PNG, 1, 70000, 70000, false},
        {"PNG claiming 2^31 - 1 wide", Png(0x7FFFFFFF, 2), pnIMAGE_TYPE_PNG, 0x7FFFFFFF, 2, 0xFFFFFFFEULL, false},
        {"GIF: the first frame, every frame's pixels",
         Gif(10, 10, {{20000, 20000}, {100, 50}}), pnIMAGE_TYPE_GIF, 20000, 20000, 400005000ULL, false},
        {"GIF: a huge screen does not count", Gif(65535, 65535, {{4, 3}}), pnIMAGE_TYPE_GIF, 4, 3, 12, false},
        {"GIF without its trailer", Gif(1, 1, {{300, 200}, {5000, 5000}}).substr(0, 65), pnIMAGE_TYPE_GIF, 300,
         200, 25060000ULL, false},
        {"BMP", Bmp(31, 7), pnIMAGE_TYPE_BMP, 31, 7, 217, false},
        {"BMP stored top down", Bmp(31, -7), pnIMAGE_TYPE_BMP, 31, 7, 217, false},
        {"OS/2 BMP", "BM" + std::string(12, '\0') + Le32(12) + Le16(65535) + Le16(2), pnIMAGE_TYPE_BMP, 65535, 2,
         131070, false},
        {"TIFF, little-endian", Tiff(true, 500, 40000), pnIMAGE_TYPE_TIF, 500, 40000, 20000000, false},
        {"TIFF, big-endian, width a SHORT", Tiff(false, 60000, 3, true), pnIMAGE_TYPE_TIF, 60000, 3, 180000, false},
        {"BigTIFF", BigTiff(100000, 100000), pnIMAGE_TYPE_TIF, 100000, 100000, 10000000000ULL, false},
        {"ICO: the largest picture an entry points at",
         Icon(1, {{false, {16, 16}}, {true, {40000, 40000}}, {false, {256, 256}}}), pnIMAGE_TYPE_ICO, 40000, 40000,
         1600000000ULL, false},
        {"CUR", Icon(2, {{false, {32, 32}}}), pnIMAGE_TYPE_CUR, 32, 32, 1024, false},
        {"PCX", Pcx(10, 20, 4009, 3019), pnIMAGE_TYPE_PCX, 4000, 3000, 12000000, false},
        {"XPM, a comment with quotes first", "/* XPM */\nstatic char* p[] = {\n/* \"9 9\" */\n\"12 34 2 1\",\n",
         pnIMAGE_TYPE_XPM, 12, 34, 408, false},
        {"PNM with a comment", "P6\n# made by hand 1 1\n 70000\t70000\n255\n", pnIMAGE_TYPE_PNM, 70000, 70000,
         4900000000ULL, false},
        {"TGA", Tga(65535, 65535), pnIMAGE_TYPE_TGA, 65535, 65535, 4294836225ULL, false},
        {"IFF", Iff(320, 200), pnIMAGE_TYPE_IFF, 320, 200, 64000, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Each row is read twice, once with its type named and once with the type left to
        // detection, and both must agree. The cast gives the list a single element type.
        for (const int asked : {row.type, int(pnIMAGE_TYPE_ANY)}) {
            const Read read = ReadHeader(row.bytes, asked);
            ASSERT_TRUE(read.ok) << "asked for type " << asked;
            EXPECT_EQ(row.type, read.header.type);
            EXPECT_EQ(row.width, read.header.width);
            EXPECT_EQ(row.height, read.header.height);
            EXPECT_EQ(row.pixels, read.header.pixels);
            EXPECT_EQ(row.progressive, read.header.progressive);
        }
    }
}

// What no decoder could make a picture of gives no header, and the stream is
// put back where the picture started either way.
TEST(PictureHeader, DamagedOrForeignBytesGiveNoHeader)
{
    struct Row {
        const char* what;
        std::string bytes;
        int type;
    };
    const std::string png = Png(10, 10);
    // The GIF cuts follow from the 19-byte start and 23 bytes per frame: 42 ends the first frame,
    // 60 stops just before the second frame's code size, and 63 leaves one of its two data bytes.
    // The TIFF cut at 34 keeps the 8-byte header, the entry count and two entries, so the length
    // entry turns into zeros. The PNG cut at 18 leaves two bytes of the width.
    const Row rows[] = {
        {"PNG bytes asked for as JPEG", png, pnIMAGE_TYPE_JPEG},
        {"JPEG bytes asked for as PNG", Jpeg(10, 10), pnIMAGE_TYPE_PNG},
        {"a type without a reader", png, pnIMAGE_TYPE_NONE},
        {"no known signature", "plain text, not a picture", pnIMAGE_TYPE_ANY},
        {"empty", std::string(), pnIMAGE_TYPE_ANY},
        {"PNG cut inside its size", png.substr(0, 18), pnIMAGE_TYPE_PNG},
        {"PNG of no pixels", Png(0, 10), pnIMAGE_TYPE_PNG},
        {"JPEG: the scan before any frame header",
         std::string("\xFF\xD8", 2) + JpegSegment(0xDA, "xx") + JpegSegment(0xC0, std::string(6, '\x01')),
         pnIMAGE_TYPE_JPEG},
        {"JPEG: the end of the picture first", std::string("\xFF\xD8\xFF\xD9", 4), pnIMAGE_TYPE_JPEG},
        {"JPEG with a segment length below 2", std::string("\xFF\xD8\xFF\xE0\x00\x01", 6), pnIMAGE_TYPE_JPEG},
        {"JPEG of height 0", Jpeg(100, 0), pnIMAGE_TYPE_JPEG},
        {"GIF without a frame", Gif(100, 100, {}), pnIMAGE_TYPE_GIF},
        // Beyond 8 bits a code indexes outside the toolkit decoder's tables.
        {"GIF whose second frame's LZW code size is 12", Gif(4, 4, {{4, 4}, {4, 4, 12}}), pnIMAGE_TYPE_GIF},
        {"GIF whose LZW code size is 255", Gif(4, 4, {{4, 4, 255}}), pnIMAGE_TYPE_GIF},
        {"GIF whose LZW code size is 0", Gif(4, 4, {{4, 4, 0}}), pnIMAGE_TYPE_GIF},
        {"GIF cut before a frame's picture data", Gif(1, 1, {{300, 200}, {5000, 5000}}).substr(0, 60),
         pnIMAGE_TYPE_GIF},
        {"GIF cut inside a frame's picture data", Gif(1, 1, {{300, 200}, {5000, 5000}}).substr(0, 63),
         pnIMAGE_TYPE_GIF},
        {"GIF with an unknown block after its frame", Gif(4, 4, {{4, 4}}).substr(0, 42) + std::string(1, '\0'),
         pnIMAGE_TYPE_GIF},
        // A code naming a dictionary entry not made yet: 4 (clear), 0, then 7
        // where 6 is the highest code that can come.
        {"GIF whose LZW data names an entry not made yet",
         Gif(4, 4, {}).substr(0, 19) + "," + Le16(0) + Le16(0) + Le16(4) + Le16(4) + std::string(1, '\0') +
             std::string("\x02\x02\xC4\x01\x00;", 6),
         pnIMAGE_TYPE_GIF},
        {"BMP of width 0", Bmp(0, 5), pnIMAGE_TYPE_BMP},
        {"TIFF without a length", Tiff(true, 10, 10).substr(0, 34) + std::string(14, '\0'), pnIMAGE_TYPE_TIF},
        {"PCX whose right edge is left of its left edge", Pcx(100, 0, 99, 10), pnIMAGE_TYPE_PCX},
        {"ICO of no entries", Icon(1, {}), pnIMAGE_TYPE_ICO},
        {"XPM without a string", "/* XPM */ static char* p[] = {};", pnIMAGE_TYPE_XPM},
        {"PNM with an eleven-digit width", "P5 12345678901 2 255\n", pnIMAGE_TYPE_PNM},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Four bytes in front make the picture start at 4, so a reader that rewinds to 0 instead
        // of to where it began fails the position check.
        const std::string bytes = "lead" + row.bytes;
        wxMemoryInputStream stream(bytes.data(), bytes.size());
        stream.SeekI(4);
        pnPictureHeader header;
        EXPECT_FALSE(pnReadPictureHeader(stream, row.type, header));
        // A refused picture must not leave a partial pixel count behind, even when earlier frames
        // or fields were read well.
        EXPECT_EQ(0u, header.pixels);
        EXPECT_EQ(4, stream.TellI());
    }

    // A good header leaves the stream where it found it too, so the decoder
    // reads the picture from its start.
    const std::string bytes = "lead" + png;
    wxMemoryInputStream stream(bytes.data(), bytes.size());
    stream.SeekI(4);
    pnPictureHeader header;
    EXPECT_TRUE(pnReadPictureHeader(stream, pnIMAGE_TYPE_ANY, header));
    EXPECT_EQ(4, stream.TellI());
    // Position alone is not enough: an end-of-file state left by reading ahead would stop a
    // decoder that uses the stream next.
    EXPECT_TRUE(stream.IsOk());
}

TEST(PictureHeader, FilesAreReadTheSameWay)
{
    testutil::TempDir dir;
    const wxString path = dir.File(wxT("photo.jpg"));
    ASSERT_TRUE(testutil::WriteBytes(path, Jpeg(30001, 30001)));
    pnPictureHeader header;
    // The same oversized JPEG goes through a real file, with the type detected from its bytes. A
    // missing file must give false.
    ASSERT_TRUE(pnReadPictureHeaderFromFile(path, pnIMAGE_TYPE_ANY, header));
    EXPECT_EQ(30001, header.width);
    EXPECT_FALSE(pnReadPictureHeaderFromFile(dir.File(wxT("missing.jpg")), pnIMAGE_TYPE_ANY, header));
}

TEST(PictureHeader, TheBudgetCountsPixelsAndTheMessageNamesTheFileAndItsSize)
{
    // The fields are plain values that do not follow one another, so the test has to change pixels
    // together with height.
    pnPictureHeader header;
    header.width = 10000;
    header.height = 10000;
    header.pixels = 100000000ULL;
    // The default budget is inclusive: exactly 100000000 pixels fit, and one more row of 10000
    // does not. A caller can pass a larger budget as the second argument.
    EXPECT_TRUE(pnPictureFitsBudget(header));
    header.height = 10001;
    header.pixels = 100010000ULL;
    EXPECT_FALSE(pnPictureFitsBudget(header));
    EXPECT_TRUE(pnPictureFitsBudget(header, 200000000ULL));

    const wxString message = pnPictureTooLargeMessage(wxT("/photos/huge.png"), header);
    EXPECT_NE(wxNOT_FOUND, message.Find(wxT("/photos/huge.png"))) << message;
    EXPECT_NE(wxNOT_FOUND, message.Find(wxT("10000 x 10001"))) << message;
    EXPECT_NE(wxNOT_FOUND, message.Find(wxT("100 megapixels"))) << message;
    // With no file name the message must still state the size.
    EXPECT_NE(wxNOT_FOUND, pnPictureTooLargeMessage(wxString(), header).Find(wxT("10000 x 10001")));
}
