// Header readers of the picture formats the toolkit decodes, each reading the
// size the way the toolkit's decoder finds it, and the pixel budget.
#include "foundation/pnpictureheader.h"

#include "foundation/pnimagetype.h"
#include "foundation/pntextutilities.h"

#include <wx/intl.h>
#include <wx/log.h>
#include <wx/wfstream.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// Random access to the bytes of a seekable stream, offsets counted from where
// the picture starts, through a window so that walking a file byte by byte
// (GIF blocks, XPM text) does not cost a system call a byte.
class ByteSource {
public:
    explicit ByteSource(wxInputStream& stream) : m_stream(stream), m_start(stream.TellI()) {}
    ~ByteSource()
    {
        m_stream.Reset();
        m_stream.SeekI(m_start);
        m_stream.Reset();
    }
    ByteSource(const ByteSource&) = delete;
    ByteSource& operator=(const ByteSource&) = delete;

    bool IsUsable() const { return m_start != wxInvalidOffset && m_stream.IsSeekable(); }

    // Exactly n bytes at the offset; false when the data ends before them.
    bool Read(uint64_t offset, void* out, size_t n)
    {
        auto* to = static_cast<unsigned char*>(out);
        while (n > 0) {
            if (!Fill(offset))
                return false;
            const size_t at = size_t(offset - m_windowStart);
            const size_t piece = std::min(n, m_window.size() - at);
            std::memcpy(to, m_window.data() + at, piece);
            to += piece;
            offset += piece;
            n -= piece;
        }
        return true;
    }

    // The byte at the offset, or -1 past the end.
    int Byte(uint64_t offset)
    {
        if (!Fill(offset))
            return -1;
        return m_window[size_t(offset - m_windowStart)];
    }

    unsigned Le16(uint64_t offset, bool& ok)
    {
        unsigned char b[2];
        if (!Read(offset, b, 2)) {
            ok = false;
            return 0;
        }
        return unsigned(b[0]) | (unsigned(b[1]) << 8);
    }
    unsigned Be16(uint64_t offset, bool& ok)
    {
        unsigned char b[2];
        if (!Read(offset, b, 2)) {
            ok = false;
            return 0;
        }
        return (unsigned(b[0]) << 8) | unsigned(b[1]);
    }
    uint32_t Le32(uint64_t offset, bool& ok)
    {
        unsigned char b[4];
        if (!Read(offset, b, 4)) {
            ok = false;
            return 0;
        }
        return uint32_t(b[0]) | (uint32_t(b[1]) << 8) | (uint32_t(b[2]) << 16) | (uint32_t(b[3]) << 24);
    }
    uint32_t Be32(uint64_t offset, bool& ok)
    {
        unsigned char b[4];
        if (!Read(offset, b, 4)) {
            ok = false;
            return 0;
        }
        return (uint32_t(b[0]) << 24) | (uint32_t(b[1]) << 16) | (uint32_t(b[2]) << 8) | uint32_t(b[3]);
    }

    // Whether the bytes at the offset are the given ones.
    bool Matches(uint64_t offset, const char* text, size_t n)
    {
        std::vector<unsigned char> b(n);
        return Read(offset, b.data(), n) && std::memcmp(b.data(), text, n) == 0;
    }

private:
    static const size_t kWindow = 64 * 1024;

    // Makes the window hold the byte at the offset.
    bool Fill(uint64_t offset)
    {
        if (!m_window.empty() && offset >= m_windowStart && offset - m_windowStart < m_window.size())
            return true;
        if (offset > uint64_t(INT64_MAX) - uint64_t(m_start))
            return false;
        m_stream.Reset();
        if (m_stream.SeekI(m_start + wxFileOffset(offset)) == wxInvalidOffset)
            return false;
        m_window.resize(kWindow);
        m_stream.Read(m_window.data(), kWindow);
        m_window.resize(m_stream.LastRead());
        m_windowStart = offset;
        return !m_window.empty();
    }

    wxInputStream& m_stream;
    const wxFileOffset m_start;
    std::vector<unsigned char> m_window;
    uint64_t m_windowStart = 0;
};

bool SetSize(pnPictureHeader& header, uint64_t width, uint64_t height)
{
    if (width == 0 || height == 0 || width > uint64_t(INT32_MAX) || height > uint64_t(INT32_MAX))
        return false;
    header.width = int(width);
    header.height = int(height);
    header.pixels = width * height;
    return true;
}

// --- JPEG: the first start-of-frame marker, found as libjpeg finds it ---------

bool IsStartOfFrame(int marker)
{
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

bool ReadJpeg(ByteSource& in, pnPictureHeader& header)
{
    if (in.Byte(0) != 0xFF || in.Byte(1) != 0xD8)
        return false;
    uint64_t pos = 2;
    for (;;) {
        // Bytes before a marker are skipped, as the decoder does after warning.
        int c = in.Byte(pos++);
        while (c != 0xFF) {
            if (c < 0)
                return false;
            c = in.Byte(pos++);
        }
        int marker;
        do
            marker = in.Byte(pos++);
        while (marker == 0xFF);
        if (marker < 0)
            return false;
        if (marker == 0x00 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7))
            continue;
        // Another start of image, the end of the picture or its first scan
        // before any frame header: the decoder stops with an error.
        if (marker == 0xD8 || marker == 0xD9 || marker == 0xDA)
            return false;
        bool ok = true;
        const unsigned length = in.Be16(pos, ok);
        if (!ok || length < 2)
            return false;
        if (IsStartOfFrame(marker)) {
            const unsigned height = in.Be16(pos + 3, ok);
            const unsigned width = in.Be16(pos + 5, ok);
            if (!ok)
                return false;
            header.type = pnIMAGE_TYPE_JPEG;
            header.progressive = marker == 0xC2 || marker == 0xC6 || marker == 0xCA || marker == 0xCE;
            return SetSize(header, width, height);
        }
        pos += length;
    }
}

// --- PNG: the IHDR chunk, which must come first --------------------------------

const char kPngSignature[] = "\x89PNG\r\n\x1A\n";

bool ReadPng(ByteSource& in, pnPictureHeader& header)
{
    if (!in.Matches(0, kPngSignature, 8) || !in.Matches(12, "IHDR", 4))
        return false;
    bool ok = true;
    const uint32_t width = in.Be32(16, ok);
    const uint32_t height = in.Be32(20, ok);
    if (!ok)
        return false;
    header.type = pnIMAGE_TYPE_PNG;
    return SetSize(header, width, height);
}

// --- GIF: every frame, since the decoder keeps them all --------------------------

// Steps over a run of data sub-blocks; false when the data ends inside it.
bool SkipSubBlocks(ByteSource& in, uint64_t& pos)
{
    for (;;) {
        const int length = in.Byte(pos++);
        if (length < 0)
            return false;
        if (length == 0)
            return true;
        pos += unsigned(length);
    }
}

// Reads a frame's LZW codes (without making pixels) from the data sub-blocks
// at pos, up to the end code, and leaves pos after the sub-blocks; complete
// tells whether their closing empty sub-block was there.  False for a code
// that names no dictionary entry yet: the toolkit's decoder follows such a
// code into entries it never filled and writes outside its buffers.  A valid
// encoder never writes one.
bool CheckLzwCodes(ByteSource& in, uint64_t& pos, int codeSize, bool& complete)
{
    const unsigned clear = 1u << codeSize, end = clear + 1;
    int size = codeSize + 1;
    unsigned next = clear + 2;
    bool havePrevious = false;
    bool ended = false;
    uint32_t bits = 0;
    int count = 0;
    complete = false;
    for (;;) {
        const int length = in.Byte(pos++);
        if (length < 0)
            return true; // cut short: the decoder stops there
        if (length == 0) {
            complete = true;
            return true;
        }
        for (int i = 0; i < length; ++i) {
            const int byte = in.Byte(pos + uint64_t(i));
            if (byte < 0)
                return true;
            if (ended)
                continue;
            bits |= uint32_t(byte) << count;
            count += 8;
            while (!ended && count >= size) {
                const unsigned code = bits & ((1u << size) - 1);
                bits >>= size;
                count -= size;
                if (code == clear) {
                    size = codeSize + 1;
                    next = clear + 2;
                    havePrevious = false;
                } else if (code == end) {
                    ended = true;
                } else if (!havePrevious) {
                    if (code > clear)
                        return false;
                    havePrevious = true;
                } else {
                    if (code > next)
                        return false;
                    if (next < 4096) {
                        ++next;
                        if (next == (1u << size) && size < 12)
                            ++size;
                    }
                }
            }
        }
        pos += unsigned(length);
    }
}

bool ReadGif(ByteSource& in, pnPictureHeader& header)
{
    if (!in.Matches(0, "GIF8", 4))
        return false;
    const int flags = in.Byte(10);
    if (flags < 0)
        return false;
    uint64_t pos = 13;
    if (flags & 0x80)
        pos += 3u << ((flags & 7) + 1);

    uint64_t pixels = 0;
    bool first = true;
    for (;;) {
        const int block = in.Byte(pos++);
        if (block == 0x2C) {
            bool ok = true;
            const unsigned width = in.Le16(pos + 4, ok);
            const unsigned height = in.Le16(pos + 6, ok);
            // A frame cut short before its picture data fails in the
            // toolkit's decoder too (which then loses the frame's memory).
            const int frameFlags = in.Byte(pos + 8);
            if (!ok || frameFlags < 0)
                return false;
            if (first) {
                if (!SetSize(header, width, height))
                    return false;
                first = false;
            }
            // The decoder holds the frame from the moment it has read its
            // descriptor, whatever follows.
            pixels += uint64_t(width) * height;
            pos += 9;
            if (frameFlags & 0x80)
                pos += 3u << ((frameFlags & 7) + 1);
            // The LZW code size is at most 8 (256 colours); the toolkit's
            // decoder trusts it and indexes outside its tables on a larger one.
            const int codeSize = in.Byte(pos++);
            if (codeSize < 1 || codeSize > 8)
                return false;
            // Picture data that ends without its closing sub-block (the file
            // cut short) sends the toolkit's decoder reading past its buffer.
            bool complete = false;
            if (!CheckLzwCodes(in, pos, codeSize, complete) || !complete)
                return false;
        } else if (block == 0x21) {
            pos += 1; // the extension's label
            if (!SkipSubBlocks(in, pos))
                break;
        } else if (block == 0x3B || block < 0) {
            break; // the trailer, or the end of the data, ends the picture
        } else {
            // The toolkit's decoder fails on any other block, losing the
            // memory of the frames it has read.
            return false;
        }
    }
    if (first)
        return false;
    header.type = pnIMAGE_TYPE_GIF;
    header.pixels = pixels;
    return true;
}

// --- BMP and the device-independent bitmaps inside icons ------------------------

// The size in a BITMAPCOREHEADER or BITMAPINFOHEADER (or a later one) at the
// offset.  A negative height means a picture stored top down.
bool ReadDibSize(ByteSource& in, uint64_t offset, uint64_t& width, uint64_t& height)
{
    bool ok = true;
    const uint32_t size = in.Le32(offset, ok);
    if (!ok)
        return false;
    if (size == 12) {
        width = in.Le16(offset + 4, ok);
        height = in.Le16(offset + 6, ok);
        return ok;
    }
    if (size < 16)
        return false;
    const int32_t w = int32_t(in.Le32(offset + 4, ok));
    const int32_t h = int32_t(in.Le32(offset + 8, ok));
    if (!ok || w <= 0 || h == 0 || h == INT32_MIN)
        return false;
    width = uint64_t(w);
    height = uint64_t(h < 0 ? -h : h);
    return true;
}

bool ReadBmp(ByteSource& in, pnPictureHeader& header)
{
    uint64_t width = 0, height = 0;
    if (!in.Matches(0, "BM", 2) || !ReadDibSize(in, 14, width, height))
        return false;
    header.type = pnIMAGE_TYPE_BMP;
    return SetSize(header, width, height);
}

// ICO and CUR: the directory's sizes stop at 256, so the picture each entry
// points at is read, and the largest one counts (the decoder picks one of
// them).
bool ReadIcon(ByteSource& in, pnPictureHeader& header, int type)
{
    bool ok = true;
    const unsigned reserved = in.Le16(0, ok);
    const unsigned kind = in.Le16(2, ok);
    const unsigned count = in.Le16(4, ok);
    if (!ok || reserved != 0 || kind != (type == pnIMAGE_TYPE_CUR ? 2u : 1u) || count == 0)
        return false;
    uint64_t bestWidth = 0, bestHeight = 0;
    for (unsigned i = 0; i < count; ++i) {
        const uint32_t offset = in.Le32(6 + 16 * uint64_t(i) + 12, ok);
        if (!ok)
            return false;
        uint64_t width = 0, height = 0;
        if (in.Matches(offset, kPngSignature, 8)) {
            width = in.Be32(offset + 16, ok);
            height = in.Be32(offset + 20, ok);
        } else if (ReadDibSize(in, offset, width, height)) {
            height /= 2; // the picture above its transparency mask
        } else {
            continue; // the decoder refuses this entry
        }
        if (ok && width * height > bestWidth * bestHeight) {
            bestWidth = width;
            bestHeight = height;
        }
        ok = true;
    }
    header.type = type;
    return SetSize(header, bestWidth, bestHeight);
}

// --- TIFF: the first directory's width and length -------------------------------

bool ReadTiff(ByteSource& in, pnPictureHeader& header)
{
    const int a = in.Byte(0), b = in.Byte(1);
    if (!((a == 'I' && b == 'I') || (a == 'M' && b == 'M')))
        return false;
    const bool little = a == 'I';
    bool ok = true;
    auto u16 = [&](uint64_t at) { return little ? in.Le16(at, ok) : in.Be16(at, ok); };
    auto u32 = [&](uint64_t at) { return little ? in.Le32(at, ok) : in.Be32(at, ok); };
    auto u64 = [&](uint64_t at) {
        const uint64_t first = u32(at), second = u32(at + 4);
        return little ? first | (second << 32) : (first << 32) | second;
    };
    const unsigned magic = u16(2);
    if (!ok || (magic != 42 && magic != 43))
        return false;
    const bool big = magic == 43;
    const uint64_t directory = big ? u64(8) : u32(4);
    const uint64_t count = big ? u64(directory) : u16(directory);
    if (!ok || count == 0 || count > 65535)
        return false;
    const uint64_t entrySize = big ? 20 : 12;
    const uint64_t first = directory + (big ? 8 : 2);
    uint64_t width = 0, height = 0;
    for (uint64_t i = 0; i < count && ok; ++i) {
        const uint64_t entry = first + i * entrySize;
        const unsigned tag = u16(entry);
        if (tag != 256 && tag != 257)
            continue;
        const unsigned fieldType = u16(entry + 2);
        const uint64_t value = entry + (big ? 12 : 8);
        uint64_t number = 0;
        if (fieldType == 3)
            number = u16(value);
        else if (fieldType == 4)
            number = u32(value);
        else if (fieldType == 16 && big)
            number = u64(value);
        else
            return false;
        (tag == 256 ? width : height) = number;
    }
    if (!ok)
        return false;
    header.type = pnIMAGE_TYPE_TIF;
    return SetSize(header, width, height);
}

// --- PCX ------------------------------------------------------------------------

bool IsPcxStart(ByteSource& in)
{
    const int version = in.Byte(1);
    return in.Byte(0) == 0x0A && (version == 0 || version == 2 || version == 3 || version == 5);
}

bool ReadPcx(ByteSource& in, pnPictureHeader& header)
{
    if (!IsPcxStart(in))
        return false;
    bool ok = true;
    const unsigned xMin = in.Le16(4, ok), yMin = in.Le16(6, ok);
    const unsigned xMax = in.Le16(8, ok), yMax = in.Le16(10, ok);
    if (!ok || xMax < xMin || yMax < yMin)
        return false;
    header.type = pnIMAGE_TYPE_PCX;
    return SetSize(header, xMax - xMin + 1, yMax - yMin + 1);
}

// --- Text formats: XPM and PNM --------------------------------------------------

// A decimal number of at most ten digits at pos; false when there is none.
bool ReadDecimal(ByteSource& in, uint64_t& pos, uint64_t& number)
{
    number = 0;
    int digits = 0;
    for (int c = in.Byte(pos); c >= '0' && c <= '9'; c = in.Byte(++pos)) {
        if (++digits > 10)
            return false;
        number = number * 10 + unsigned(c - '0');
    }
    return digits > 0;
}

// XPM: the first string of the C source (comments are not looked into) starts
// with the width and the height.
bool ReadXpm(ByteSource& in, pnPictureHeader& header)
{
    if (!in.Matches(0, "/* XPM */", 9))
        return false;
    uint64_t pos = 9;
    for (;;) {
        const int c = in.Byte(pos);
        if (c < 0)
            return false;
        if (c == '/' && in.Byte(pos + 1) == '*') {
            pos += 2;
            while (!(in.Byte(pos) == '*' && in.Byte(pos + 1) == '/')) {
                if (in.Byte(pos) < 0)
                    return false;
                ++pos;
            }
            pos += 2;
        } else if (c == '"') {
            break;
        } else {
            ++pos;
        }
    }
    ++pos;
    uint64_t size[2];
    for (uint64_t& value : size) {
        while (in.Byte(pos) == ' ' || in.Byte(pos) == '\t')
            ++pos;
        if (!ReadDecimal(in, pos, value))
            return false;
    }
    header.type = pnIMAGE_TYPE_XPM;
    return SetSize(header, size[0], size[1]);
}

bool IsPnmStart(ByteSource& in)
{
    const int kind = in.Byte(1);
    return in.Byte(0) == 'P' && kind >= '1' && kind <= '6';
}

bool ReadPnm(ByteSource& in, pnPictureHeader& header)
{
    if (!IsPnmStart(in))
        return false;
    uint64_t pos = 2;
    uint64_t size[2];
    for (uint64_t& value : size) {
        for (;;) {
            const int c = in.Byte(pos);
            if (c == '#') {
                while (in.Byte(pos) >= 0 && in.Byte(pos) != '\n' && in.Byte(pos) != '\r')
                    ++pos;
            } else if (c >= 0 && std::isspace(c)) {
                ++pos;
            } else {
                break;
            }
        }
        if (!ReadDecimal(in, pos, value))
            return false;
    }
    header.type = pnIMAGE_TYPE_PNM;
    return SetSize(header, size[0], size[1]);
}

// --- TGA (no signature: the fields the toolkit's decoder accepts) and IFF --------

bool ReadTga(ByteSource& in, pnPictureHeader& header)
{
    unsigned char h[18];
    if (!in.Read(0, h, sizeof h))
        return false;
    const int colourMap = h[1], kind = h[2], depth = h[16];
    const bool knownKind = kind == 1 || kind == 2 || kind == 3 || kind == 9 || kind == 10 || kind == 11;
    const bool knownDepth = depth == 8 || depth == 15 || depth == 16 || depth == 24 || depth == 32;
    if (colourMap > 1 || !knownKind || !knownDepth)
        return false;
    header.type = pnIMAGE_TYPE_TGA;
    return SetSize(header, unsigned(h[12]) | (unsigned(h[13]) << 8), unsigned(h[14]) | (unsigned(h[15]) << 8));
}

bool ReadIff(ByteSource& in, pnPictureHeader& header)
{
    if (!in.Matches(0, "FORM", 4) || !(in.Matches(8, "ILBM", 4) || in.Matches(8, "PBM ", 4)))
        return false;
    uint64_t pos = 12;
    for (;;) {
        bool ok = true;
        const uint32_t length = in.Be32(pos + 4, ok);
        if (!ok)
            return false;
        if (in.Matches(pos, "BMHD", 4)) {
            const unsigned width = in.Be16(pos + 8, ok);
            const unsigned height = in.Be16(pos + 10, ok);
            if (!ok)
                return false;
            header.type = pnIMAGE_TYPE_IFF;
            return SetSize(header, width, height);
        }
        pos += 8 + uint64_t(length) + (length & 1);
    }
}

// The type the first bytes show, or none.
int DetectType(ByteSource& in)
{
    if (in.Matches(0, "BM", 2))
        return pnIMAGE_TYPE_BMP;
    if (in.Matches(0, kPngSignature, 8))
        return pnIMAGE_TYPE_PNG;
    if (in.Byte(0) == 0xFF && in.Byte(1) == 0xD8)
        return pnIMAGE_TYPE_JPEG;
    if (in.Matches(0, "GIF8", 4))
        return pnIMAGE_TYPE_GIF;
    if (IsPnmStart(in))
        return pnIMAGE_TYPE_PNM;
    if (IsPcxStart(in))
        return pnIMAGE_TYPE_PCX;
    if (in.Matches(0, "FORM", 4))
        return pnIMAGE_TYPE_IFF;
    if (in.Matches(0, "II*\0", 4) || in.Matches(0, "MM\0*", 4) || in.Matches(0, "II+\0", 4) ||
        in.Matches(0, "MM\0+", 4))
        return pnIMAGE_TYPE_TIF;
    if (in.Matches(0, "/* XPM */", 9))
        return pnIMAGE_TYPE_XPM;
    // An icon directory of no entries is how a true-colour TGA file begins.
    const bool entries = in.Byte(4) > 0 || in.Byte(5) > 0;
    if (in.Matches(0, "\0\0\1\0", 4) && entries)
        return pnIMAGE_TYPE_ICO;
    if (in.Matches(0, "\0\0\2\0", 4) && entries)
        return pnIMAGE_TYPE_CUR;
    pnPictureHeader tga;
    if (ReadTga(in, tga))
        return pnIMAGE_TYPE_TGA;
    return pnIMAGE_TYPE_NONE;
}

} // namespace

namespace {

bool ReadHeader(ByteSource& in, int type, pnPictureHeader& header)
{
    if (type == pnIMAGE_TYPE_ANY)
        type = DetectType(in);
    switch (type) {
    case pnIMAGE_TYPE_JPEG: return ReadJpeg(in, header);
    case pnIMAGE_TYPE_PNG: return ReadPng(in, header);
    case pnIMAGE_TYPE_GIF: return ReadGif(in, header);
    case pnIMAGE_TYPE_BMP: return ReadBmp(in, header);
    case pnIMAGE_TYPE_TIF: return ReadTiff(in, header);
    case pnIMAGE_TYPE_PCX: return ReadPcx(in, header);
    case pnIMAGE_TYPE_XPM: return ReadXpm(in, header);
    case pnIMAGE_TYPE_ICO:
    case pnIMAGE_TYPE_CUR: return ReadIcon(in, header, type);
    case pnIMAGE_TYPE_PNM: return ReadPnm(in, header);
    case pnIMAGE_TYPE_TGA: return ReadTga(in, header);
    case pnIMAGE_TYPE_IFF: return ReadIff(in, header);
    default: return false;
    }
}

} // namespace

bool pnReadPictureHeader(wxInputStream& stream, int type, pnPictureHeader& header)
{
    header = pnPictureHeader();
    ByteSource in(stream);
    pnPictureHeader read;
    if (!in.IsUsable() || !ReadHeader(in, type, read))
        return false;
    header = read;
    return true;
}

bool pnReadPictureHeaderFromFile(const wxString& path, int type, pnPictureHeader& header)
{
    header = pnPictureHeader();
    wxLogNull quiet;
    wxFileInputStream stream(path);
    return stream.IsOk() && pnReadPictureHeader(stream, type, header);
}

bool pnPictureFitsBudget(const pnPictureHeader& header, unsigned long long budget)
{
    return header.pixels <= budget;
}

wxString pnPictureTooLargeMessage(const wxString& name, const pnPictureHeader& header, unsigned long long budget)
{
    const wxString megapixels = wxString::Format(wxT("%g"), double(budget) / 1e6);
    const wxString size = wxString::Format(wxT("%d x %d"), header.width, header.height);
    if (name.empty())
        return wxString::Format(_("Sorry, this picture is too large to open: it is %s pixels, and at most %s megapixels can be opened."),
                                size, megapixels);
    return wxString::Format(_("Sorry, the picture %s is too large to open: it is %s pixels, and at most %s megapixels can be opened."),
                            pnPathExcerpt(name), size, megapixels);
}
