/*
 * Builds JPEG files in memory as byte strings and reads JPEG files back through a separate
 * program. EncodeJpeg gives the picture; ExifSegment lays out a TIFF block with Put16, Put32 and
 * PutEntry and has Segment wrap it, and WithSegments splices such segments in behind the first
 * marker. In the other direction ReadSegments splits the header, and Djpeg decodes a file by
 * having Run start djpeg with a nameless file as its output. Nameless files are reached through
 * their descriptor, so it must stay open until the reading is over.
 */
#include "jpegfixtures.h"

#include "testutil.h"

#include <gtest/gtest.h>
#include <wx/image.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include <fcntl.h>
#include <jpeglib.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace fixtures {

std::string EncodeJpeg(int width, int height, const std::function<Rgb(int x, int y)>& pixel, Colour colour,
                       int quality, bool progressive)
{
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    // Given a null pointer and size 0, libjpeg allocates the output itself and may move it as it
    // grows. Both variables are settled only by jpeg_finish_compress, and the block is then the
    // caller's to free.
    jpeg_mem_dest(&info, &out, &size);
    const int components = colour == Colour::Rgb ? 3 : colour == Colour::Grey ? 1 : 4;
    info.image_width = JDIMENSION(width);
    info.image_height = JDIMENSION(height);
    info.input_components = components;
    info.in_color_space = colour == Colour::Rgb ? JCS_RGB : colour == Colour::Grey ? JCS_GRAYSCALE : JCS_CMYK;
    // The defaults follow from in_color_space and overwrite the quality and scan settings, so the
    // colour space has to be set before this call, the quality and progression after it.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    if (progressive)
        jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    std::vector<unsigned char> row(size_t(width) * components);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Rgb c = pixel(x, y);
            unsigned char* p = &row[size_t(x) * components];
            if (components == 1) {
                p[0] = (unsigned char)c.r;
            } else if (components == 3) {
                p[0] = (unsigned char)c.r;
                p[1] = (unsigned char)c.g;
                p[2] = (unsigned char)c.b;
            } else {
                // Ink is the complement of light: 220, 30, 30 becomes 35, 225, 225 with no black.
                p[0] = (unsigned char)(255 - c.r);
                p[1] = (unsigned char)(255 - c.g);
                p[2] = (unsigned char)(255 - c.b);
                p[3] = 0;
            }
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    std::string bytes(reinterpret_cast<char*>(out), size);
    jpeg_destroy_compress(&info);
    std::free(out);
    return bytes;
}

std::string SolidJpeg(int width, int height, Rgb colour, Colour space)
{
    return EncodeJpeg(width, height, [colour](int, int) { return colour; }, space);
}

namespace {

void Put16(std::string& s, size_t at, unsigned v, bool le)
{
    // Writing past the end fills the gap with zero bytes, which lets ExifSegment place its fields
    // by offset alone.
    if (s.size() < at + 2)
        s.resize(at + 2);
    s[at] = char(le ? v & 0xFF : (v >> 8) & 0xFF);
    s[at + 1] = char(le ? (v >> 8) & 0xFF : v & 0xFF);
}

void Put32(std::string& s, size_t at, unsigned long v, bool le)
{
    if (le) {
        Put16(s, at, v & 0xFFFF, true);
        Put16(s, at + 2, (v >> 16) & 0xFFFF, true);
    } else {
        Put16(s, at, (v >> 16) & 0xFFFF, false);
        Put16(s, at + 2, v & 0xFFFF, false);
    }
}

// One directory entry at the position.
void PutEntry(std::string& s, size_t at, unsigned tag, unsigned type, unsigned long count, unsigned long value,
              bool le)
{
    Put16(s, at, tag, le);
    Put16(s, at + 2, type, le);
    Put32(s, at + 4, count, le);
    if (type == 3 && count == 1) {
        // A SHORT sits in the first two bytes of the value field.
        Put16(s, at + 8, unsigned(value), le);
        // In big-endian order a value of 6 is stored as 00 06 00 00; Put32 would store 00 00 00
        // 06, and a reader of the SHORT would get 0.
        Put16(s, at + 10, 0, le);
    } else {
        Put32(s, at + 8, value, le);
    }
}

} // namespace

std::string ExifSegment(const ExifSpec& spec)
{
    const bool le = spec.littleEndian;
    std::string tiff(le ? "II" : "MM");
    Put16(tiff, 2, 42, le);
    Put32(tiff, 4, 8, le);
    // First directory: a camera make (so it is never empty) and the orientation.
    const unsigned entries0 = spec.orientation ? 2 : 1;
    const size_t first = 8;
    // The header's 8 bytes, a 2-byte count, 12 bytes an entry and a 4-byte link: 38 with an
    // orientation, 26 without.
    const size_t second = first + 2 + 12 * entries0 + 4;
    Put16(tiff, first, entries0, le);
    PutEntry(tiff, first + 2, 0x010F, 2, 4, 0, le);
    // "Cam" and its NUL are four bytes, which fit the value field and so stand there in place of
    // an offset.
    std::memcpy(&tiff[first + 2 + 8], "Cam", 4);
    if (spec.orientation)
        PutEntry(tiff, first + 2 + 12, 274, 3, 1, unsigned(*spec.orientation), le);
    const size_t next0 = first + 2 + 12 * entries0;
    if (spec.thumbnail.empty()) {
        Put32(tiff, next0, spec.loop ? first : 0, le);
    } else {
        Put32(tiff, next0, second, le);
        // With an orientation this is 38 + 2 + 24 + 4 = 68. Offsets count from the TIFF header, so
        // the "Exif" prefix may be added only after the layout is done.
        const size_t thumbnailAt = second + 2 + 12 * 2 + 4;
        Put16(tiff, second, 2, le);
        PutEntry(tiff, second + 2, 513, 4, 1, thumbnailAt, le);
        PutEntry(tiff, second + 14, 514, 4, 1, spec.thumbnail.size(), le);
        Put32(tiff, second + 26, spec.loop ? first : 0, le);
        tiff.resize(thumbnailAt);
        tiff += spec.thumbnail;
    }
    return Segment(0xE1, std::string("Exif\0\0", 6) + tiff);
}

std::string Segment(int marker, const std::string& contents)
{
    std::string s;
    s += char(0xFF);
    s += char(marker);
    // The length counts its own two bytes but not the marker, and is big-endian whatever the
    // contents use. It has 16 bits, so the contents can be at most 65533 bytes.
    Put16(s, 2, unsigned(contents.size() + 2), false);
    return s + contents;
}

std::string WithSegments(const std::string& jpeg, const std::vector<std::string>& segments)
{
    std::string out = jpeg.substr(0, 2);
    for (const std::string& s : segments)
        out += s;
    return out + jpeg.substr(2);
}

std::string SidewaysPhoto(int orientation)
{
    const std::string photo = EncodeJpeg(40, 20, [](int x, int) { return x < 20 ? kPhotoRed : kPhotoBlue; });
    if (orientation == 1)
        return photo;
    return WithSegments(photo, {ExifSegment({true, orientation, std::string(), false})});
}

std::vector<JpegSegment> ReadSegments(const std::string& jpeg)
{
    std::vector<JpegSegment> segments;
    size_t at = 2;
    while (at + 4 <= jpeg.size() && (unsigned char)jpeg[at] == 0xFF) {
        const int marker = (unsigned char)jpeg[at + 1];
        const size_t length = ((unsigned char)jpeg[at + 2] << 8) | (unsigned char)jpeg[at + 3];
        // A length below 2 would wrap around in length - 2 below; one that runs past the end marks
        // a cut file. The segments read so far are still returned.
        if (length < 2 || at + 2 + length > jpeg.size())
            break;
        segments.push_back({marker, jpeg.substr(at + 4, length - 2)});
        // The scan header is kept as the last segment; the compressed data after it carries no
        // length to step over.
        if (marker == 0xDA)
            break;
        at += 2 + length;
    }
    return segments;
}

Rgb Decoded::At(int x, int y) const
{
    // Rows follow each other without padding. The position is not checked, so ok must be true and
    // x and y inside the picture.
    const size_t i = (size_t(y) * width + x) * 3;
    return {rgb[i], rgb[i + 1], rgb[i + 2]};
}

namespace {

// A file with no name (testutil::NamelessFile), and the path under which this
// process and its children reach it; -1 when none could be made.
int NamelessFile(std::string& path)
{
    const int fd = testutil::NamelessFile();
    path = "/dev/fd/" + std::to_string(fd);
    return fd;
}

} // namespace

Decoded Djpeg(const wxString& path)
{
    Decoded result;
    std::string outName;
    const int fd = NamelessFile(outName);
    if (fd < 0)
        return result;
    const int status = Run({"djpeg", "-pnm", "-outfile", outName, std::string(path.utf8_str())});
    std::ifstream in(outName, std::ios::binary);
    std::string magic;
    int maxValue = 0;
    in >> magic >> result.width >> result.height >> maxValue;
    // Takes exactly the one whitespace byte that ends the header; skipping more could swallow
    // pixel bytes that look like spaces.
    in.get();
    // A maximum of 255 means one byte a sample. Width and height may be set even when this fails,
    // so callers must go by ok.
    if (status == 0 && in && (magic == "P6" || magic == "P5") && maxValue == 255) {
        const size_t pixels = size_t(result.width) * result.height;
        std::vector<unsigned char> raw(pixels * (magic == "P6" ? 3 : 1));
        in.read(reinterpret_cast<char*>(raw.data()), std::streamsize(raw.size()));
        if (in) {
            if (magic == "P6") {
                result.rgb = raw;
            } else {
                for (unsigned char v : raw)
                    result.rgb.insert(result.rgb.end(), {v, v, v});
            }
            result.ok = true;
        }
    }
    close(fd);
    return result;
}

Decoded DjpegBytes(const std::string& jpeg)
{
    std::string name;
    const int fd = NamelessFile(name);
    if (fd < 0)
        return Decoded();
    // A short write counts as a failure, so that a cut file is not mistaken for a bad JPEG.
    const bool written = write(fd, jpeg.data(), jpeg.size()) == ssize_t(jpeg.size());
    Decoded decoded = written ? Djpeg(wxString::FromUTF8(name)) : Decoded();
    close(fd);
    return decoded;
}

int Run(const std::vector<std::string>& argv, const std::string& stdoutFile)
{
    // The pointers borrow from argv, which outlives the call, and the list must end with a null.
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, stdoutFile.empty() ? "/dev/null" : stdoutFile.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    int status = -1;
    // A program that cannot be started, or that a signal ends, leaves -1; only a normal exit can
    // give 0.
    if (posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ) == 0) {
        int waited = 0;
        if (waitpid(pid, &waited, 0) == pid && WIFEXITED(waited))
            status = WEXITSTATUS(waited);
    }
    posix_spawn_file_actions_destroy(&actions);
    return status;
}

bool HaveProgram(const char* name)
{
    // The name is passed as $0 instead of being pasted into the script, so the shell does not
    // parse it.
    return Run({"sh", "-c", "command -v \"$0\"", name}) == 0;
}

void UseJpegHandler()
{
    // The check makes repeated calls harmless; wxImage owns the handler once it is added.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_JPEG))
        wxImage::AddHandler(new wxJPEGHandler);
}

bool Near(Rgb a, Rgb b, int tolerance)
{
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

std::string Hex(const std::string& bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (size_t i = 0; i < bytes.size(); ++i) {
        // Groups of four bytes, as in "01020400 01000000", match the fields of a TIFF entry.
        if (i && i % 4 == 0)
            out += ' ';
        out += digits[(unsigned char)bytes[i] >> 4];
        out += digits[(unsigned char)bytes[i] & 15];
    }
    return out;
}

} // namespace fixtures
