// JPEG helpers: scaled decoding, EXIF thumbnail and orientation, bilinear
// resize, rotation and writing with an EXIF thumbnail.  libjpeg errors travel
// as lvJpegError; the owners of lvjpegowners.h release every handle.
#include "imaging/lvjpeg.h"
#include "imaging/lvjpegowners.h"

#include "foundation/quenlarkfileutilities.h"

#include <wx/filefn.h>
#include <wx/image.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <vector>

#include <sys/types.h>

// The message is kept as UTF-8, because std::runtime_error holds only narrow characters.
lvJpegError::lvJpegError(const wxString& message) : std::runtime_error(std::string(message.utf8_str())) {}

namespace {

// The size of the memory destination's result area and of its working buffer.
const size_t kMemoryArea = 81920;
// Real EXIF data chains two directories (the picture's and the thumbnail's); a
// longer chain in one segment is taken as damage and ends that segment's walk.
const int kMaxDirectoriesPerSegment = 256;
// The value of this entry is an offset counted from the byte order mark of the EXIF data, not from
// the start of the file.
const unsigned kExifThumbnailOffsetTag = 513;
const unsigned kExifOrientationTag = 274;

// Formats the pending libjpeg message into text and throws it, so the caller gets the library's
// own wording.
[[noreturn]] void throw_jpeg_message(j_common_ptr info)
{
    char buffer[JMSG_LENGTH_MAX];
    (*info->err->format_message)(info, buffer);
    throw lvJpegError(wxString::FromAscii(buffer));
}

// libjpeg requires that error_exit does not return. With the hooks set by setup_jpeg_error,
// output_message already throws the detailed message, so the general text below serves only if
// that hook returns.
[[noreturn]] void throw_jpeg_error_exit(j_common_ptr info)
{
    (*info->err->output_message)(info);
    throw lvJpegError(wxT("Error in the JPEG library"));
}

// --- Memory destination: collects a compressed picture in memory ---------------

struct MemoryDestination {
    // Must stay the first member: libjpeg knows only the jpeg_destination_mgr pointer, and the
    // callbacks cast it back to the whole structure.
    jpeg_destination_mgr pub;
    JOCTET result[kMemoryArea];
    JOCTET buffer[kMemoryArea];
    size_t count;
};

// Appends the used part of the working buffer to the result area; a picture
// that would overrun the area fails instead.
void AppendToResult(MemoryDestination* dest, size_t used)
{
    // The count never exceeds kMemoryArea, so the subtraction cannot wrap. With 80000 bytes
    // collected, 1920 more still fit and 1921 throw.
    if (used > kMemoryArea - dest->count)
        throw lvJpegError(wxT("The thumbnail is too large for an EXIF segment"));
    std::memcpy(dest->result + dest->count, dest->buffer, used);
    dest->count += used;
}

// libjpeg calls this from jpeg_start_compress. Resetting the count here makes each compression
// begin with an empty result.
void init_destination(j_compress_ptr info)
{
    auto* dest = reinterpret_cast<MemoryDestination*>(info->dest);
    dest->pub.next_output_byte = dest->buffer;
    dest->pub.free_in_buffer = kMemoryArea;
    dest->count = 0;
}

boolean empty_output_buffer(j_compress_ptr info)
{
    auto* dest = reinterpret_cast<MemoryDestination*>(info->dest);
    AppendToResult(dest, kMemoryArea - dest->pub.free_in_buffer);
    dest->pub.next_output_byte = dest->buffer;
    dest->pub.free_in_buffer = kMemoryArea;
    return TRUE;
}

// Runs from jpeg_finish_compress and saves the partly filled last buffer. With 80000 bytes still
// free, 81920 - 80000 = 1920 bytes are appended; the result is complete only after this.
void term_destination(j_compress_ptr info)
{
    auto* dest = reinterpret_cast<MemoryDestination*>(info->dest);
    AppendToResult(dest, kMemoryArea - dest->pub.free_in_buffer);
    dest->pub.next_output_byte = dest->buffer;
    dest->pub.free_in_buffer = kMemoryArea;
}

// Makes a memory destination (from the compressor's permanent pool, freed with
// the compressor) the compressor's destination.
void jpeg_memory_dest(j_compress_ptr info, unsigned long)
{
    // A destination already present is taken to be a MemoryDestination and is used again. The
    // buffer pointers stay unset here, since init_destination fills them when compression starts.
    if (!info->dest) {
        info->dest = static_cast<jpeg_destination_mgr*>((*info->mem->alloc_small)(
            reinterpret_cast<j_common_ptr>(info), JPOOL_PERMANENT, sizeof(MemoryDestination)));
        reinterpret_cast<MemoryDestination*>(info->dest)->count = 0;
    }
    info->dest->init_destination = init_destination;
    info->dest->empty_output_buffer = empty_output_buffer;
    info->dest->term_destination = term_destination;
}

// --- Byte order ---------------------------------------------------------------

void writeShort(unsigned char* p, unsigned value, bool littleEndian)
{
    if (littleEndian) {
        p[0] = value & 0xFF;
        p[1] = (value >> 8) & 0xFF;
    } else {
        p[0] = (value >> 8) & 0xFF;
        p[1] = value & 0xFF;
    }
}

void writeLong(unsigned char* p, wxUint32 value, bool littleEndian)
{
    if (littleEndian) {
        writeShort(p, value & 0xFFFF, true);
        writeShort(p + 2, value >> 16, true);
    } else {
        writeShort(p, value >> 16, false);
        writeShort(p + 2, value & 0xFFFF, false);
    }
}

// Two bytes as a signed 16-bit number.  ok becomes false when the file ends
// inside the number.
int readShort(FILE* file, bool littleEndian, bool& ok)
{
    unsigned char b[2];
    if (std::fread(b, 1, 2, file) != 2) {
        ok = false;
        return 0;
    }
    const unsigned v = littleEndian ? (b[0] | (b[1] << 8)) : ((b[0] << 8) | b[1]);
    // Going through a signed type makes bytes 80 00 in big-endian order -32768 instead of 32768.
    // Callers that need tags, types or lengths therefore mask the result with 0xFFFF.
    return static_cast<int>(static_cast<wxInt16>(v));
}

// Shares the ok flag with readShort. Neither sets it back to true, so a caller can read several
// numbers and test once at the end.
wxUint32 readLong(FILE* file, bool littleEndian, bool& ok)
{
    unsigned char b[4];
    if (std::fread(b, 1, 4, file) != 4) {
        ok = false;
        return 0;
    }
    if (littleEndian)
        return wxUint32(b[0]) | (wxUint32(b[1]) << 8) | (wxUint32(b[2]) << 16) | (wxUint32(b[3]) << 24);
    return (wxUint32(b[0]) << 24) | (wxUint32(b[1]) << 16) | (wxUint32(b[2]) << 8) | wxUint32(b[3]);
}

// --- Walking the segments and EXIF directories of a file -----------------------

enum class Walk { Continue, Stop };

// How one EXIF segment's walk ended.
enum class SegmentEnd { Next, Stop, EndSearch };

// Reads the directory chain of an EXIF APP1 segment whose six-byte "Exif"
// header has just been read.  Each entry goes to onEntry(tag, value, base)
// with a SHORT value of count 1 taken from the first half of the value field.
template <class OnEntry>
SegmentEnd WalkExifDirectories(FILE* file, OnEntry& onEntry)
{
    // This position, just behind the six header bytes, is the origin of the directory offsets and
    // of the thumbnail offset.
    const off_t base = ftello(file);
    if (base < 0)
        return SegmentEnd::EndSearch;
    unsigned char order[2];
    if (std::fread(order, 1, 2, file) != 2)
        return SegmentEnd::EndSearch;
    bool littleEndian;
    if (order[0] == 'I' && order[1] == 'I')
        littleEndian = true;
    else if (order[0] == 'M' && order[1] == 'M')
        littleEndian = false;
    else
        return SegmentEnd::EndSearch;
    bool ok = true;
    // A wrong byte order mark or check number ends the whole search, whereas damage further down
    // in a directory only gives up this segment.
    if (readShort(file, littleEndian, ok) != 42 || !ok)
        return SegmentEnd::EndSearch;
    wxUint32 offset = readLong(file, littleEndian, ok);
    if (!ok)
        return SegmentEnd::EndSearch;

    std::set<wxUint32> visited;
    while (offset != 0) {
        // A chain that returns to a directory already read would loop for ever.
        if (!visited.insert(offset).second || int(visited.size()) > kMaxDirectoriesPerSegment)
            return SegmentEnd::Next;
        // Offsets come from the file and may point anywhere, even past its end. In that case the
        // seek can succeed, and the read of the entry count then fails and ends the walk of this
        // segment.
        if (fseeko(file, base + off_t(offset), SEEK_SET) != 0)
            return SegmentEnd::Next;
        const int count = readShort(file, littleEndian, ok);
        // The count is signed, so 0x8000 and above arrive as negative numbers and are refused
        // along with zero and anything over 60.
        if (!ok || count < 1 || count > 60)
            return SegmentEnd::Next;
        for (int i = 0; i < count; ++i) {
            const unsigned tag = unsigned(readShort(file, littleEndian, ok)) & 0xFFFF;
            const unsigned type = unsigned(readShort(file, littleEndian, ok)) & 0xFFFF;
            const wxUint32 items = readLong(file, littleEndian, ok);
            wxUint32 value = readLong(file, littleEndian, ok);
            // Entries before the break have already been handed to the handler, so a handler must
            // expect an incomplete directory.
            if (!ok)
                return SegmentEnd::Next;
            // A short fills only the first two bytes of the four-byte field. The value 6 is stored
            // as 06 00 00 00 in little-endian order, where the low half is 6, and as 00 06 00 00
            // in big-endian order, which reads as 0x00060000 and needs the shift.
            if (type == 3 && items == 1)
                value = littleEndian ? (value & 0xFFFF) : (value >> 16);
            // Remembered before the handler runs, because the thumbnail handler moves the file
            // position.
            const off_t next = ftello(file);
            if (onEntry(tag, value, base) == Walk::Stop)
                return SegmentEnd::Stop;
            // The handler may have read elsewhere in the file.
            if (next < 0 || fseeko(file, next, SEEK_SET) != 0)
                return SegmentEnd::EndSearch;
        }
        // The four bytes after the last entry give the offset of the next directory; zero ends the
        // chain.
        offset = readLong(file, littleEndian, ok);
        if (!ok)
            return SegmentEnd::Next;
    }
    return SegmentEnd::Next;
}

// Walks the file's segments from its start and the directories of every EXIF
// APP1 segment, until the handler stops it or the data ends.
template <class OnEntry>
void WalkExifEntries(FILE* file, OnEntry onEntry)
{
    if (fseeko(file, 0, SEEK_SET) != 0)
        return;
    for (;;) {
        // Each segment must begin with 0xFF. The walk usually ends here once it has stepped over
        // the scan header and meets compressed data.
        if (std::getc(file) != 0xFF)
            return;
        const int marker = std::getc(file);
        if (marker == EOF)
            return;
        // The start and end markers of a picture stand alone, with no length after them.
        if (marker == 0xD8 || marker == 0xD9)
            continue;
        const off_t afterMarker = ftello(file);
        if (afterMarker < 0)
            return;
        bool ok = true;
        const unsigned length = unsigned(readShort(file, false, ok)) & 0xFFFF;
        if (!ok)
            return;
        // The length counts its own two bytes, so it is added to the position before them. Keeping
        // an absolute position lets the directory walk read wherever it likes in between.
        const off_t nextSegment = afterMarker + off_t(length);
        if (marker == 0xE1) {
            unsigned char header[6];
            if (std::fread(header, 1, 6, file) != 6)
                return;
            if (std::memcmp(header, "Exif", 4) == 0) {
                const SegmentEnd end = WalkExifDirectories(file, onEntry);
                if (end != SegmentEnd::Next)
                    return;
            }
        }
        if (fseeko(file, nextSegment, SEEK_SET) != 0)
            return;
    }
}

// --- Decoding -----------------------------------------------------------------

lvBuffer DecodeFitted(FILE* file, const wxSize& box, wxSize& size, unsigned long long budget)
{
    lvDecompressor decompressor;
    jpeg_stdio_src(decompressor.get(), file);
    jpeg_read_header(decompressor.get(), TRUE);

    // Only what the decoder delivers as grey or RGB makes an RGB buffer; CMYK
    // pictures are left to the toolkit's loader.
    if (decompressor->out_color_space != JCS_RGB && decompressor->out_color_space != JCS_GRAYSCALE)
        throw lvJpegError(wxT("Unsupported JPEG colour space"));

    const wxSize picture(int(decompressor->image_width), int(decompressor->image_height));
    const int scale = lvJpegScaleDenominator(picture, box);
    const wxSize scaled = lvJpegScaledSize(picture, scale);
    // Checked before jpeg_start_decompress, which allocates the working memory, so an oversized
    // picture is refused on the strength of its header alone.
    if (lvJpegDecodingPixels(picture, box, decompressor->progressive_mode) > budget)
        throw lvJpegError(wxString::Format(wxT("The picture is too large to decode: %d x %d pixels"), picture.x,
                                           picture.y));
    int width = scaled.x;
    int height = scaled.y;
    const wxSize fitted = lvFitSizeInBox(wxSize(width, height), box);
    if (fitted.x < 1 || fitted.y < 1)
        throw lvJpegError(wxT("The picture does not fit the box with at least one pixel each way"));
    decompressor->scale_num = 1;
    decompressor->scale_denom = scale;

    jpeg_start_decompress(decompressor.get());
    // The rows below are laid out from the computed size, so a different size from libjpeg would
    // break the buffer arithmetic.
    if (int(decompressor->output_width) != width || int(decompressor->output_height) != height)
        throw lvJpegError(wxT("Unexpected JPEG output size"));
    const int components = decompressor->output_components;
    const size_t rowBytes = size_t(width) * size_t(components);
    lvBuffer buffer = lvAllocateBuffer(rowBytes * size_t(height));
    while (decompressor->output_scanline < decompressor->output_height) {
        JSAMPROW row = buffer.get() + size_t(decompressor->output_scanline) * rowBytes;
        if (jpeg_read_scanlines(decompressor.get(), &row, 1) != 1)
            throw lvJpegError(wxT("Error reading JPEG image"));
    }

    // Grey pictures arrive with one byte per pixel. Each byte is repeated three times, because the
    // resize, the rotation and the callers work on RGB.
    if (components == 1) {
        const size_t pixels = size_t(width) * size_t(height);
        lvBuffer rgb = lvAllocateBuffer(pixels * 3);
        const unsigned char* grey = buffer.get();
        unsigned char* out = rgb.get();
        for (size_t i = 0; i < pixels; ++i, out += 3)
            out[0] = out[1] = out[2] = grey[i];
        buffer = std::move(rgb);
    }

    if (fitted.x <= width && fitted.y <= height && (fitted.x != width || fitted.y != height)) {
        // lvBilinearResize frees the buffer it is given and puts a new one in its place, so the
        // owner must let go first. It can throw only before that exchange, which is why the
        // handler still frees the old pointer.
        unsigned char* pixels = buffer.release();
        try {
            lvBilinearResize(pixels, width, height, fitted.x, fitted.y);
        } catch (...) {
            std::free(pixels);
            throw;
        }
        buffer.reset(pixels);
    }

    jpeg_finish_decompress(decompressor.get());
    // The resize has updated width and height, so this is the size of the returned pixels and not
    // that of the libjpeg output.
    size = wxSize(width, height);
    return buffer;
}

// --- Writing ------------------------------------------------------------------

void WriteRows(jpeg_compress_struct* info, const unsigned char* data, int width)
{
    // Rows are packed RGB without padding. libjpeg advances next_scanline itself, which is what
    // ends the loop; the const_cast only satisfies its non-const row type.
    const size_t rowBytes = size_t(width) * 3;
    while (info->next_scanline < info->image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(data + size_t(info->next_scanline) * rowBytes);
        jpeg_write_scanlines(info, &row, 1);
    }
}

// Copies the source file's first APP13 segment longer than 10 bytes into the
// compressor.  Shorter APP13 segments are passed over; the walk ends quietly
// at anything that is not a marker or a segment cut short.
void CopyApp13Segment(const wxString& source, jpeg_compress_struct* info)
{
    if (source.empty() || !wxFileExists(source))
        return;
    lvFile file = lvOpenFile(source, "rb");
    if (!file)
        return;
    std::vector<unsigned char> contents;
    for (;;) {
        if (std::getc(file.get()) != 0xFF)
            return;
        const int marker = std::getc(file.get());
        if (marker == EOF)
            return;
        if (marker == 0xD8 || marker == 0xD9)
            continue;
        bool ok = true;
        const unsigned length = unsigned(readShort(file.get(), false, ok)) & 0xFFFF;
        // The length includes its own two bytes. A smaller value would make length - 2 wrap to a
        // huge size in the resize below.
        if (!ok || length < 2)
            return;
        contents.resize(length - 2);
        if (std::fread(contents.data(), 1, contents.size(), file.get()) != contents.size())
            return;
        if (marker == 0xED && length > 10) {
            // libjpeg accepts extra markers only between jpeg_start_compress and the first row, so
            // this function has to run in that gap.
            jpeg_write_marker(info, 0xED, contents.data(), unsigned(contents.size()));
            return;
        }
    }
}

// Removes a file being written unless it was kept.
class PartialFile {
public:
    explicit PartialFile(const wxString& path) : m_path(path) {}
    ~PartialFile()
    {
        if (!m_kept)
            wxRemoveFile(m_path);
    }
    void Keep() { m_kept = true; }

private:
    wxString m_path;
    bool m_kept = false;
};

} // namespace

// Both hooks throw, so a fatal error leaves the libjpeg call as an lvJpegError. libjpeg also sends
// its first corrupt-data warning through output_message, so a damaged picture fails instead of
// being filled up with substitute data.
jpeg_error_mgr* setup_jpeg_error(jpeg_error_mgr* manager)
{
    jpeg_std_error(manager);
    manager->error_exit = throw_jpeg_error_exit;
    manager->output_message = throw_jpeg_message;
    return manager;
}

// Uses malloc because wxImage takes over such buffers and releases them with free. At least one
// byte is requested, since malloc(0) may return null and would look like a lack of memory.
lvBuffer lvAllocateBuffer(size_t bytes)
{
    lvBuffer buffer(static_cast<unsigned char*>(std::malloc(bytes ? bytes : 1)));
    if (!buffer)
        throw lvJpegError(wxT("Not enough memory for the picture"));
    return buffer;
}

int lvJpegScaleDenominator(const wxSize& size, const wxSize& box)
{
    int scale = 1;
    while (scale < 8) {
        const wxSize scaled = lvJpegScaledSize(size, scale);
        // Stops at the first scale where both sides are under twice the box, or at 8. For 4000 x
        // 3000 and a 600 x 600 box, scales 1 and 2 leave a width of 4000 and 2000, not under 1200;
        // scale 4 gives 1000 x 750 and is taken. A side that was at least twice the box is still
        // no smaller than the box after halving.
        if (scaled.x < 2LL * box.x && scaled.y < 2LL * box.y)
            break;
        scale *= 2;
    }
    return scale;
}

// Rounds up as libjpeg does: 1001 at 1/4 becomes (1001 + 3) / 4 = 251. DecodeFitted compares this
// with the real output size, so the two must agree.
wxSize lvJpegScaledSize(const wxSize& size, int denominator)
{
    const long long d = denominator;
    return wxSize(int((size.x + d - 1) / d), int((size.y + d - 1) / d));
}

// The number that DecodeFitted holds against its budget. A progressive picture counts at full size
// because libjpeg keeps the coefficients of the whole picture: 4000 x 3000 in a 600 x 600 box
// counts 12000000 pixels, but 1000 x 750 = 750000 when not progressive.
unsigned long long lvJpegDecodingPixels(const wxSize& size, const wxSize& box, bool progressive)
{
    const wxSize kept = progressive ? size : lvJpegScaledSize(size, lvJpegScaleDenominator(size, box));
    return (unsigned long long)(std::max(kept.x, 0)) * (unsigned long long)(std::max(kept.y, 0));
}

// Shrinks to the box with the proportions kept and never enlarges. 1000 x 3000 in 600 x 600 first
// becomes 600 x 1800; that is too high, so the width is worked out again from the original as 1000
// * 600 / 3000 = 200. A very thin picture can end with a zero side, 5000 x 2 in 100 x 100 giving
// 100 x 0, so callers must test for it.
wxSize lvFitSizeInBox(const wxSize& size, const wxSize& box)
{
    const long long w = size.x, h = size.y, bw = box.x, bh = box.y;
    long long fw = w, fh = h;
    if (w > bw) {
        fw = bw;
        fh = w != 0 ? h * bw / w : 0;
    }
    if (fh > bh) {
        fw = h != 0 ? w * bh / h : 0;
        fh = bh;
    }
    return wxSize(int(fw), int(fh));
}

// Decodes from the current file position, which lets it read a thumbnail embedded in another file
// as well as a whole picture. The caller owns the returned malloc buffer, and failures of other
// types, such as std::bad_alloc, also leave as lvJpegError.
unsigned char* lvLoadJpegImage(FILE* file, const wxSize& box, wxSize& size, unsigned long long budget)
{
    try {
        return DecodeFitted(file, box, size, budget).release();
    } catch (const lvJpegError& error) {
        throw lvJpegError(error.GetMessage());
    } catch (...) {
        throw lvJpegError(wxT("Error reading JPEG image"));
    }
}

void lvLoadJpegThumbnailImage(const wxString& path, const wxSize& box, wxImage& image)
{
    lvFile file = lvOpenFile(path, "rb");
    if (!file)
        return;
    // Done only after the file has opened, so a file that cannot be opened leaves the caller's
    // image as it was.
    if (image.IsOk())
        image.Destroy();

    if (box.x <= 200 && box.y <= 200) {
        WalkExifEntries(file.get(), [&](unsigned tag, wxUint32 value, off_t base) {
            if (tag != kExifThumbnailOffsetTag)
                return Walk::Continue;
            if (fseeko(file.get(), base + off_t(value), SEEK_SET) != 0)
                return Walk::Continue;
            try {
                wxSize size;
                lvBuffer thumbnail(lvLoadJpegImage(file.get(), box, size));
                // Decoding never enlarges, so a thumbnail that touches neither side of the box is
                // too small. An embedded 160 x 120 serves a 160 x 160 box, but for 200 x 200 it is
                // dropped and the full picture is decoded. wxImage takes ownership of the released
                // buffer.
                if (size.x == box.x || size.y == box.y)
                    image.Create(size.x, size.y, thumbnail.release(), false);
            } catch (...) {
            }
            // The search ends at the first thumbnail that can be reached, usable or not; the image
            // then stays empty and the full picture is tried.
            return Walk::Stop;
        });
    }

    if (!image.IsOk() && fseeko(file.get(), 0, SEEK_SET) == 0) {
        try {
            wxSize size;
            lvBuffer picture(lvLoadJpegImage(file.get(), box, size));
            image.Create(size.x, size.y, picture.release(), false);
        } catch (...) {
        }
    }
}

void lvReadJpegOrientation(const wxString& path, int& orientation)
{
    // 1 means upright and remains the answer when the file cannot be opened or holds no
    // orientation entry.
    orientation = 1;
    lvFile file = lvOpenFile(path, "rb");
    if (!file)
        return;
    try {
        WalkExifEntries(file.get(), [&](unsigned tag, wxUint32 value, off_t) {
            if (tag == kExifOrientationTag)
                orientation = int(value);
            // The walk goes on after a match, so with several orientation entries the last one
            // read counts.
            return Walk::Continue;
        });
    } catch (...) {
    }
}

// Replaces a malloc buffer of packed RGB and updates the size with it. Unusable sizes or a null
// buffer change nothing, and a failed allocation throws before the old buffer is touched.
void lvBilinearResize(unsigned char*& buffer, int& width, int& height, int newWidth, int newHeight)
{
    if (!buffer || width < 1 || height < 1 || newWidth < 1 || newHeight < 1)
        return;
    const int W = width, H = height;
    lvBuffer resized = lvAllocateBuffer(size_t(newWidth) * size_t(newHeight) * 3);
    const unsigned char* source = buffer;
    unsigned char* out = resized.get();
    const double sx = double(W) / newWidth;
    const double sy = double(H) / newHeight;
    // Sampling starts half a step in. From 6 columns to 4 the step is 1.5 and the first position
    // 0.75, so the first pixel takes a quarter of column 0 and three quarters of column 1.
    double y = sy / 2;
    for (int r = 0; r < newHeight; ++r, y += sy) {
        int yi = int(y);
        // Taken before the clamp below, so the fraction stays under 1 even if the summed position
        // drifts past the last row.
        const double fy = y - yi;
        if (yi > H - 1)
            yi = H - 1;
        // The last row has no neighbour below and is blended with itself.
        const int below = yi == H - 1 ? yi : yi + 1;
        const unsigned char* rowP = source + size_t(yi) * W * 3;
        const unsigned char* rowR = source + size_t(below) * W * 3;
        double x = sx / 2;
        for (int c = 0; c < newWidth; ++c, x += sx) {
            int xi = int(x);
            const double fx = x - xi;
            int p = xi, q = xi + 1;
            if (xi >= W - 1) {
                // At the last column the last two columns are sampled instead.
                q = W - 1;
                p = W > 1 ? W - 2 : 0;
            }
            // The four weights add up to 1, so the blend stays within the range of a byte apart
            // from rounding, which the test against 255 catches.
            const double wp = (1 - fx) * (1 - fy), wq = fx * (1 - fy), wr = fy * (1 - fx), ws = fx * fy;
            for (int k = 0; k < 3; ++k) {
                const double v = wp * rowP[p * 3 + k] + wq * rowP[q * 3 + k] + wr * rowR[p * 3 + k] +
                                 ws * rowR[q * 3 + k];
                *out++ = static_cast<unsigned char>(v >= 255.0 ? 255 : int(v));
            }
        }
    }
    std::free(buffer);
    buffer = resized.release();
    width = newWidth;
    height = newHeight;
}

// Turns clockwise by quarter turns and writes back into the same buffer, so the pointer stays
// valid; other angles change nothing. Negative angles are brought into range first: -90 becomes
// 270.
void lvRotateImage(unsigned char*& buffer, wxSize& size, int angle)
{
    const int turn = ((angle % 360) + 360) % 360;
    if (!buffer || (turn != 90 && turn != 180 && turn != 270))
        return;
    const int W = size.x, H = size.y;
    if (W < 1 || H < 1)
        return;
    const size_t pixels = size_t(W) * size_t(H);
    // Source and target positions overlap, so pixels are read from a copy.
    lvBuffer copy = lvAllocateBuffer(pixels * 3);
    std::memcpy(copy.get(), buffer, pixels * 3);
    const unsigned char* src = copy.get();
    auto put = [&](size_t to, size_t from) { std::memcpy(buffer + to * 3, src + from * 3, 3); };
    if (turn == 180) {
        for (size_t k = 0; k < pixels; ++k)
            put(k, pixels - 1 - k);
        return;
    }
    // The output is H wide and W high.
    for (int r = 0; r < W; ++r) {
        // With W = 3 and H = 2, a turn of 90 fills the top left output pixel from index (2 - 1) *
        // 3 + 0 = 3, the bottom left of the source; a turn of 270 fills it from index 2, the top
        // right.
        for (int c = 0; c < H; ++c) {
            const size_t to = size_t(r) * H + c;
            if (turn == 90)
                put(to, size_t(H - 1 - c) * W + r);
            else
                put(to, size_t(c) * W + (W - 1 - r));
        }
    }
    size = wxSize(H, W);
}

// Builds an EXIF segment around a small JPEG of the picture and writes it into the compressor. The
// compressor must be started and must not have received any rows yet.
void lvWriteAPP1(jpeg_compress_struct& compressor, int quality, const wxSize& size, const void* data,
                 const wxSize& thumbnailBox)
{
    const wxSize fitted = lvFitSizeInBox(size, thumbnailBox);
    if (fitted.x < 1 || fitted.y < 1 || size.x < 1 || size.y < 1 || !data)
        throw lvJpegError(wxT("The thumbnail would have no pixels"));

    const size_t bytes = size_t(size.x) * size_t(size.y) * 3;
    // The resize frees and replaces its input, and the caller still needs the full-size pixels for
    // the main picture.
    lvBuffer copy = lvAllocateBuffer(bytes);
    std::memcpy(copy.get(), data, bytes);
    int width = size.x, height = size.y;
    unsigned char* pixels = copy.release();
    try {
        lvBilinearResize(pixels, width, height, fitted.x, fitted.y);
    } catch (...) {
        std::free(pixels);
        throw;
    }
    copy.reset(pixels);

    lvCompressor thumbnail;
    jpeg_memory_dest(thumbnail.get(), 0);
    thumbnail->image_width = JDIMENSION(width);
    thumbnail->image_height = JDIMENSION(height);
    thumbnail->input_components = 3;
    thumbnail->in_color_space = JCS_RGB;
    jpeg_set_defaults(thumbnail.get());
    jpeg_set_quality(thumbnail.get(), quality, TRUE);
    jpeg_start_compress(thumbnail.get(), TRUE);
    WriteRows(thumbnail.get(), copy.get(), width);
    jpeg_finish_compress(thumbnail.get());

    const auto* dest = reinterpret_cast<const MemoryDestination*>(thumbnail->dest);
    const size_t n = dest->count;
    // 56 bytes of header and directory, then the thumbnail, padded with a zero to an even length.
    // libjpeg refuses marker data above 65533 bytes, so a thumbnail that fits the result area can
    // still fail at the write below.
    std::vector<unsigned char> contents(56 + n + (n % 2), 0);
    unsigned char* p = contents.data();
    std::memcpy(p, "Exif\0\0II", 8);
    writeShort(p + 8, 42, true);
    // Offsets count from p + 6, where the byte order mark stands. The directory offset 8 therefore
    // means p + 14, where the entry count 3 is written.
    writeLong(p + 10, 8, true);
    writeShort(p + 14, 3, true);
    // Compression: a SHORT of count 1 whose value 6 stands for a JPEG thumbnail.
    writeShort(p + 16, 259, true);
    writeShort(p + 18, 3, true);
    writeLong(p + 20, 1, true);
    writeLong(p + 24, 6, true);
    writeShort(p + 28, 513, true);
    writeShort(p + 30, 4, true);
    writeLong(p + 32, 1, true);
    // The thumbnail offset 50 counts from p + 6 and so leads to p + 56, where the JPEG data is
    // copied. Any change to the number of entries moves this value, the vector size and the copy
    // target together.
    writeLong(p + 36, 50, true);
    writeShort(p + 40, 514, true);
    writeShort(p + 42, 4, true);
    writeLong(p + 44, 1, true);
    // The stored length is that of the thumbnail alone, without the padding byte.
    writeLong(p + 48, wxUint32(n), true);
    writeLong(p + 52, 0, true);
    std::memcpy(p + 56, dest->result, n);
    jpeg_write_marker(&compressor, JPEG_APP0 + 1, contents.data(), unsigned(contents.size()));
}

// Returns false when there is no data or no file to write to; later failures throw. The
// app13Source may be the same file as path, because path is not touched until the finished file
// replaces it.
bool lvWriteJPEG(const wxString& path, const wxString& app13Source, int density, int quality, wxSize size,
                 const void* data, wxSize thumbnailBox, int thumbnailQuality)
{
    if (!data)
        return false;
    lvCompressor compressor;
    // The picture is written beside the file under a name of its own and
    // takes the file's place only when whole.
    const wxString partialPath = QuenlarkFileUtilities::CreateTemporaryBeside(path);
    if (partialPath.empty())
        return false;
    // Declared before the file handle so that, when an exception unwinds, the handle is closed
    // first and the file removed after that.
    PartialFile partial(partialPath);
    lvFile file = lvOpenFile(partialPath, "wb");
    if (!file)
        return false;

    jpeg_stdio_dest(compressor.get(), file.get());
    // Negative sizes become zero, which libjpeg rejects as an empty picture when compression
    // starts.
    compressor->image_width = JDIMENSION(size.x > 0 ? size.x : 0);
    compressor->image_height = JDIMENSION(size.y > 0 ? size.y : 0);
    compressor->input_components = 3;
    compressor->in_color_space = JCS_RGB;
    jpeg_set_defaults(compressor.get());
    if (density > 0) {
        compressor->write_JFIF_header = TRUE;
        // Unit 1 means dots per inch.
        compressor->density_unit = 1;
        compressor->X_density = UINT16(density);
        compressor->Y_density = UINT16(density);
    }
    jpeg_set_quality(compressor.get(), quality, TRUE);
    jpeg_start_compress(compressor.get(), TRUE);
    // The markers must follow jpeg_start_compress and come before the first row, so these two
    // calls cannot move below WriteRows.
    lvWriteAPP1(*compressor.get(), thumbnailQuality, size, data, thumbnailBox);
    CopyApp13Segment(app13Source, compressor.get());
    WriteRows(compressor.get(), static_cast<const unsigned char*>(data), size.x);
    jpeg_finish_compress(compressor.get());

    const bool written = std::fflush(file.get()) == 0 && !std::ferror(file.get());
    // Closed by hand because the last buffered bytes may fail to reach the disk only now, and the
    // owner's destructor could not report that. It also means the file is no longer open when it
    // is moved into place.
    if (std::fclose(file.release()) != 0 || !written)
        throw lvJpegError(wxT("Cannot write the JPEG file"));
    partial.Keep();
    if (!QuenlarkFileUtilities::ReplaceFile(partialPath, path))
        throw lvJpegError(wxT("Cannot replace the JPEG file"));
    return true;
}

// Makes an upright copy that fits the box, with the source's APP13 segment carried over. Any
// exception on the way becomes a return value of false.
bool lvCreateViewingJpeg(const wxString& source, const wxString& destination, const wxSize& box, int,
                         const wxSize& thumbnailBox, int thumbnailQuality)
{
    try {
        int orientation = 1;
        lvReadJpegOrientation(source, orientation);
        lvFile file = lvOpenFile(source, "rb");
        if (!file)
            return false;
        wxSize size;
        lvBuffer picture(lvLoadJpegImage(file.get(), box, size));
        // A plain alias: lvRotateImage works in place, so the owner stays valid. It swaps the
        // sides in size for quarter turns, and the writer needs that new size.
        unsigned char* pixels = picture.get();
        // Values 6, 8 and 3 are the pure rotations; others, the mirrored ones included, are
        // written as decoded. The new EXIF segment has no orientation entry, so the turned picture
        // is not turned again when it is read.
        if (orientation == 6)
            lvRotateImage(pixels, size, 90);
        else if (orientation == 8)
            lvRotateImage(pixels, size, 270);
        else if (orientation == 3)
            lvRotateImage(pixels, size, 180);
        return lvWriteJPEG(destination, source, 300, 70, size, picture.get(), thumbnailBox, thumbnailQuality);
    } catch (...) {
        return false;
    }
}
