/*
 * Checks wxImageBlock, a holder of encoded picture bytes with their size and a type number, along
 * its routes in and out: stream records, hex text, encoding from an image, taking a file, decoding
 * and raw files. A test fills the three public fields by hand or lets MakeImageBlock do it, sends
 * the block through a writer and a reader, and compares the contents with Bytes(). Expected
 * results cover the fields left behind as well as the return value, since a failed call must leave
 * a defined state. The tests that encode images move TMPDIR to a private folder, so that leftover
 * temporary files can be counted.
 */
#include "widgets/wximageblock.h"

#include "picturefixtures.h"
#include "testutil.h"

#include <gtest/gtest.h>
#include <wx/datstrm.h>
#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/mstream.h>
#include <wx/utils.h>
#include <wx/wfstream.h>

#include <cstring>

namespace {

// The length comes from m_size, so zero bytes inside the picture survive. A block without data
// gives an empty string, whatever its m_size says, which is why tests of empty blocks check the
// fields themselves too.
std::string Bytes(const wxImageBlock& block)
{
    return block.m_data ? std::string(reinterpret_cast<const char*>(block.m_data), block.m_size) : std::string();
}

// Drops the result of Write, so a caller judges the record by its bytes alone. The data stream
// wraps the same memory stream that is passed beside it, so header and picture bytes land in one
// sequence.
std::string WriteRecord(wxImageBlock& block)
{
    wxMemoryOutputStream out;
    wxDataOutputStream data(out);
    block.Write(out, data);
    std::string bytes(out.GetLength(), '\0');
    out.CopyTo(&bytes[0], bytes.size());
    return bytes;
}

// A stream that cannot tell its length, as a pipe or a decompressing stream.
class UnsizedInputStream : public wxInputStream {
public:
    explicit UnsizedInputStream(std::string bytes) : m_bytes(std::move(bytes)) {}

protected:
    // Hands out what is left, up to size, and reports the end only when a call yields nothing.
    // With 6 bytes, two requests for 4 give 4 and then 2 without an error; the next gives 0 and
    // sets wxSTREAM_EOF. m_pos never passes the end, so the subtraction cannot wrap.
    size_t OnSysRead(void* buffer, size_t size) override
    {
        const size_t n = std::min(size, m_bytes.size() - m_pos);
        std::memcpy(buffer, m_bytes.data() + m_pos, n);
        m_pos += n;
        if (n == 0)
            m_lasterror = wxSTREAM_EOF;
        return n;
    }

private:
    std::string m_bytes;
    size_t m_pos = 0;
};

// Points the toolkit's temporary folder at a private one for the test.
class PrivateTempFolder {
public:
    // The environment belongs to the whole process, so the old value has to come back for later
    // tests. m_hadOld keeps an unset variable apart from an empty one. m_dir is built before this
    // body runs and removed after the destructor's body, so TMPDIR does not name a deleted folder
    // in between.
    PrivateTempFolder()
    {
        m_hadOld = wxGetEnv(wxT("TMPDIR"), &m_old);
        wxSetEnv(wxT("TMPDIR"), m_dir.Path());
    }
    ~PrivateTempFolder()
    {
        if (m_hadOld)
            wxSetEnv(wxT("TMPDIR"), m_old);
        else
            wxUnsetEnv(wxT("TMPDIR"));
    }
    // GetAllFiles returns the number of files found and by default also looks into subfolders and
    // at hidden files.
    size_t FileCount() const
    {
        wxArrayString files;
        return wxDir::GetAllFiles(m_dir.Path(), &files);
    }

private:
    testutil::TempDir m_dir;
    wxString m_old;
    bool m_hadOld = false;
};

// Red grows by 40 a column up to 200 and green by 60 a row up to 180, so no two pixels are alike
// and no value overflows a byte. Pixel (5, 3) is 200, 180, 200.
wxImage SampleImage()
{
    wxImage image(6, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x)
            image.SetRGB(x, y, static_cast<unsigned char>(40 * x), static_cast<unsigned char>(60 * y), 200);
    return image;
}

TEST(ImageBlockRecord, LayoutOfAPngBlock)
{
    wxImageBlock block;
    std::string png(1024, '\x11');
    // Only the signature is real and the rest is filler. Reading a record does not decode the
    // picture, so Read still succeeds below.
    std::memcpy(&png[0], "\x89PNG", 4);
    block.m_data = new unsigned char[png.size()];
    std::memcpy(block.m_data, png.data(), png.size());
    block.m_size = png.size();
    block.m_imageType = 15;

    const std::string bytes = WriteRecord(block);
    ASSERT_EQ(1032u, bytes.size());
    // Type and size are four bytes each, lowest byte first: 15 is 0F 00 00 00 and 1024, or 0x400,
    // is 00 04 00 00. With the picture that makes 8 + 1024 = 1032 bytes. The explicit length 12 is
    // needed because the literal contains zeros.
    EXPECT_EQ(std::string("\x0F\x00\x00\x00\x00\x04\x00\x00\x89PNG", 12), bytes.substr(0, 12));

    wxMemoryInputStream in(bytes.data(), bytes.size());
    wxDataInputStream data(in);
    wxImageBlock back;
    EXPECT_TRUE(back.Read(in, data));
    EXPECT_EQ(15, back.m_imageType);
    EXPECT_EQ(png, Bytes(back));
}

TEST(ImageBlockRecord, EmptyBlockIsEightBytes)
{
    wxImageBlock empty;
    empty.m_imageType = 17;
    wxMemoryOutputStream out;
    wxDataOutputStream data(out);
    // False means here that there was no picture to write, yet the full header goes out, so that a
    // reader still gets the type and stays in step with the stream. Read answers false for the
    // same record and keeps type 17.
    EXPECT_FALSE(empty.Write(out, data));
    std::string bytes(out.GetLength(), '\0');
    out.CopyTo(&bytes[0], bytes.size());
    EXPECT_EQ(std::string("\x11\x00\x00\x00\x00\x00\x00\x00", 8), bytes);

    wxImageBlock back;
    back.MakeImageBlock(SampleImage(), 15, 80); // old data that the read must drop
    wxMemoryInputStream in(bytes.data(), bytes.size());
    EXPECT_FALSE(back.Read(in));
    EXPECT_EQ(nullptr, back.m_data);
    EXPECT_EQ(0u, back.m_size);
    EXPECT_EQ(17, back.m_imageType);
}

TEST(ImageBlockRecord, RecordsFollowEachOtherInOneStream)
{
    wxImageBlock first, second;
    ASSERT_TRUE(first.MakeImageBlock(SampleImage(), 15, 80));
    ASSERT_TRUE(second.MakeImageBlock(SampleImage(), 17, 80));
    wxMemoryOutputStream out;
    EXPECT_TRUE(first.Write(out));
    EXPECT_TRUE(second.Write(out));
    std::string bytes(out.GetLength(), '\0');
    out.CopyTo(&bytes[0], bytes.size());

    // Without a length to consult, the first Read must take exactly its 8 header bytes plus the
    // stated size. One byte more or less and the second record would start in the wrong place.
    UnsizedInputStream in(bytes);
    wxImageBlock a, b;
    EXPECT_TRUE(a.Read(in));
    EXPECT_TRUE(b.Read(in));
    EXPECT_EQ(Bytes(first), Bytes(a));
    EXPECT_EQ(Bytes(second), Bytes(b));
    EXPECT_EQ(17, b.m_imageType);
    // Type 17 is JPEG, which loses detail, so the decoded picture is checked by its width and not
    // by its pixels.
    wxImage image;
    ASSERT_TRUE(b.Load(image));
    EXPECT_EQ(6, image.GetWidth());
}

// The type is kept only once both header fields are complete: six bytes hold a whole type 15 but
// still give -1. When the header is whole and the data are short, as with 16 bytes promised and 10
// present, the type stays 15 and the data are dropped.
TEST(ImageBlockRecord, DamagedRecordsReadAsEmptyBlocks)
{
    // The size field reads 4294967295 with three bytes behind it. The text is added as a separate
    // string because letters such as a, b and c directly after \xFF would be read as part of the
    // hex escape.
    const std::string huge = std::string("\x0F\x00\x00\x00\xFF\xFF\xFF\xFF", 8) + "abc";
    const struct { const char* what; std::string bytes; int type; } cases[] = {
        {"nothing", std::string(), -1},
        {"half a type", std::string("\x0F\x00", 2), -1},
        {"type without size", std::string("\x0F\x00\x00\x00\x10\x00", 6), -1},
        {"data cut short", std::string("\x0F\x00\x00\x00\x10\x00\x00\x00", 8) + "0123456789", 15},
        {"four gigabytes promised", huge, 15},
    };
    for (const auto& c : cases) {
        // A memory stream can tell how much it holds, while the other kind shows a shortage only
        // when read, so both must end in the same state.
        for (bool sized : {true, false}) {
            wxImageBlock block;
            // Filled beforehand, so that the empty fields checked below prove that a failed Read
            // drops the old picture.
            ASSERT_TRUE(block.MakeImageBlock(SampleImage(), 15, 80));
            bool ok;
            if (sized) {
                wxMemoryInputStream in(c.bytes.data(), c.bytes.size());
                ok = block.Read(in);
            } else {
                UnsizedInputStream in(c.bytes);
                ok = block.Read(in);
            }
            EXPECT_FALSE(ok) << c.what << (sized ? " (sized)" : " (unsized)");
            EXPECT_EQ(nullptr, block.m_data) << c.what;
            EXPECT_EQ(0u, block.m_size) << c.what;
            EXPECT_EQ(c.type, block.m_imageType) << c.what;
        }
    }
}

TEST(ImageBlockRecord, CopiesAreIndependent)
{
    wxImageBlock source;
    ASSERT_TRUE(source.MakeImageBlock(SampleImage(), 15, 80));
    wxImageBlock copy(source);
    EXPECT_EQ(Bytes(source), Bytes(copy));
    EXPECT_NE(source.m_data, copy.m_data);
    // Changing a byte through the copy would show in the source if the two shared an array.
    copy.m_data[0] ^= 0xFF;
    EXPECT_NE(Bytes(source), Bytes(copy));

    // Copying from an empty block empties the target and takes the type.
    wxImageBlock empty;
    empty.m_imageType = 13;
    copy = empty;
    EXPECT_EQ(nullptr, copy.m_data);
    EXPECT_EQ(0u, copy.m_size);
    EXPECT_EQ(13, copy.m_imageType);

    // Assigning a block to itself keeps its bytes.
    const std::string before = Bytes(source);
    wxImageBlock& alias = source;
    source = alias;
    EXPECT_EQ(before, Bytes(source));

    // Clear also resets the type to -1, unlike copying an empty block, which takes over that
    // block's type.
    source.Clear();
    EXPECT_EQ(nullptr, source.m_data);
    EXPECT_EQ(-1, source.m_imageType);
}

// The extension is compared without regard to case and must belong to the last part of the path,
// so the dot in "dir.png/x" does not count.
TEST(ImageBlockRecord, TypesAndExtensions)
{
    const struct { const char* file; int type; } types[] = {
        {"Cover.JPEG", 17}, {"cover.ico", -1}, {"noextension", -1}, {"dir.png/x", -1}, {"a/b.TIFF", 11},
    };
    for (const auto& c : types)
        EXPECT_EQ(c.type, wxImageBlock::DetermineImageType(wxString::FromUTF8(c.file))) << c.file;
    // This is not the inverse of the table above: 3 gives "ico" although "cover.ico" has no type.
    // Numbers without an extension of their own, here 99 and -1, fall back to "png".
    const struct { int type; const char* ext; } exts[] = {
        {3, "ico"}, {99, "png"}, {17, "jpg"}, {11, "tif"}, {1, "bmp"}, {-1, "png"}, {21, "pcx"},
    };
    for (const auto& c : exts)
        EXPECT_EQ(wxString::FromUTF8(c.ext), wxImageBlock::DetermineExtension(c.type)) << c.type;
}

TEST(ImageBlockRecord, HexTextForm)
{
    wxImageBlock block;
    block.m_data = new unsigned char[3]{0x00, 0xAB, 0xFF};
    block.m_size = 3;
    wxMemoryOutputStream out;
    EXPECT_TRUE(block.WriteHex(out));
    std::string text(out.GetLength(), '\0');
    out.CopyTo(&text[0], text.size());
    EXPECT_EQ("00ABFF", text);

    // The length counts characters, not bytes, and an odd one loses its last character: 7 gives
    // three pairs and so three bytes. Lower case is accepted. After a failure the block is empty
    // but still carries the type that was asked for.
    const struct { const char* what; std::string text; int length; bool ok; std::string bytes; } cases[] = {
        {"three bytes", "00ABFF", 6, true, std::string("\x00\xAB\xFF", 3)},
        {"odd length", "00abffEE", 7, true, std::string("\x00\xAB\xFF", 3)},
        {"nothing asked", "00AB", 0, true, std::string()},
        {"text cut short", "00AB", 6, false, std::string()},
        {"not hexadecimal", "00GG11", 6, false, std::string()},
    };
    for (const auto& c : cases) {
        wxImageBlock back;
        wxMemoryInputStream in(c.text.data(), c.text.size());
        EXPECT_EQ(c.ok, back.ReadHex(in, c.length, 15)) << c.what;
        EXPECT_EQ(c.bytes, Bytes(back)) << c.what;
        EXPECT_EQ(15, back.m_imageType) << c.what;
    }

    wxImageBlock empty;
    wxMemoryOutputStream none;
    // An empty block counts as success here and writes nothing, whereas Write to a stream returns
    // false for one.
    EXPECT_TRUE(empty.WriteHex(none));
    EXPECT_EQ(0, none.GetLength());
}

TEST(ImageBlockMaking, EncodesImagesAndCleansUp)
{
    PrivateTempFolder temp;
    wxImage image = SampleImage();
    wxImageBlock block;

    EXPECT_FALSE(block.MakeImageBlock(image, -1, 80));
    EXPECT_EQ(-1, block.m_imageType);
    EXPECT_EQ(0u, temp.FileCount());

    ASSERT_TRUE(block.MakeImageBlock(image, 15, 80));
    EXPECT_EQ(15, block.m_imageType);
    EXPECT_EQ(0, std::memcmp(block.m_data, "\x89PNG", 4));
    wxImage decoded;
    ASSERT_TRUE(block.Load(decoded));
    EXPECT_EQ(6, decoded.GetWidth());
    EXPECT_EQ(4, decoded.GetHeight());
    // PNG is lossless, so the last pixel must come back with its exact red value, 5 * 40 = 200.
    EXPECT_EQ(image.GetRed(5, 3), decoded.GetRed(5, 3));

    // The quality option reaches the JPEG encoder.
    wxImage noisy(64, 64);
    // A busy pattern, because a flat picture could compress to much the same size at both
    // qualities.
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            noisy.SetRGB(x, y, (x * 37 + y * 11) & 0xFF, (x * y) & 0xFF, (x ^ y) * 4 & 0xFF);
    wxImageBlock low, high;
    ASSERT_TRUE(low.MakeImageBlock(noisy, 17, 10));
    ASSERT_TRUE(high.MakeImageBlock(noisy, 17, 95));
    EXPECT_LT(low.m_size, high.m_size);

    // No encoder for the type, or no image: false, and the temporary file is gone.
    EXPECT_FALSE(block.MakeImageBlock(image, 99, 80));
    wxImage nothing;
    EXPECT_FALSE(block.MakeImageBlock(nothing, 15, 80));
    EXPECT_EQ(0u, temp.FileCount());
}

TEST(ImageBlockMaking, TakesFiles)
{
    // The source pictures live in a folder of their own, so that FileCount sees only what the
    // block itself leaves behind.
    testutil::TempDir dir;
    PrivateTempFolder temp;
    const wxString jpeg = dir.File(wxT("photo.jpg"));
    const wxString png = dir.File(wxT("picture.png"));
    wxImage image = SampleImage();
    ASSERT_TRUE(image.SaveFile(jpeg, wxBITMAP_TYPE_JPEG));
    ASSERT_TRUE(image.SaveFile(png, wxBITMAP_TYPE_PNG));

    // A JPEG is taken byte for byte even when conversion is asked.
    wxImageBlock block;
    ASSERT_TRUE(block.MakeImageBlock(jpeg, 17, image, true));
    EXPECT_EQ(testutil::ReadBytes(jpeg), Bytes(block));

    ASSERT_TRUE(block.MakeImageBlock(png, 15, image, false));
    EXPECT_EQ(testutil::ReadBytes(png), Bytes(block));
    EXPECT_EQ(15, block.m_imageType);

    // Conversion saves the image as JPEG and takes those bytes instead.
    ASSERT_TRUE(block.MakeImageBlock(png, 15, image, true));
    // The type passed in was 15; it has to change with the bytes, or Load would pick the wrong
    // decoder.
    EXPECT_EQ(17, block.m_imageType);
    EXPECT_EQ(0, std::memcmp(block.m_data, "\xFF\xD8", 2));
    EXPECT_EQ(0u, temp.FileCount());

    EXPECT_FALSE(block.MakeImageBlock(png, -1, image, false));
    // The block held the converted JPEG before these failing calls. A failure must not leave that
    // older picture in place.
    EXPECT_FALSE(block.MakeImageBlock(dir.File(wxT("missing.png")), 15, image, false));
    EXPECT_EQ(nullptr, block.m_data);
    const wxString emptyFile = dir.File(wxT("empty.png"));
    ASSERT_TRUE(testutil::WriteBytes(emptyFile, ""));
    EXPECT_FALSE(block.MakeImageBlock(emptyFile, 15, image, false));

    // Loading the file, then encoding it.
    wxImage loaded;
    ASSERT_TRUE(block.MakeImageBlock(png, loaded, 15, 80));
    EXPECT_EQ(6, loaded.GetWidth());
    EXPECT_EQ(15, block.m_imageType);
    EXPECT_FALSE(block.MakeImageBlock(dir.File(wxT("missing.png")), loaded, 15, 80));
    EXPECT_EQ(0u, temp.FileCount());
}

// Three separate reasons to fail: no data at all, a known type whose sixteen zero bytes are no
// PNG, and a type number without a decoder.
TEST(ImageBlockMaking, LoadNeedsDecodableBytes)
{
    wxImageBlock block;
    wxImage image;
    EXPECT_FALSE(block.Load(image));
    block.m_data = new unsigned char[16]();
    block.m_size = 16;
    block.m_imageType = 15;
    EXPECT_FALSE(block.Load(image));
    block.m_imageType = 99;
    EXPECT_FALSE(block.Load(image));
}

// Templates, projects and the thumbnail cache hold pictures as bytes: one
// that claims more pixels than the budget is not decoded.
TEST(ImageBlockMaking, LoadRefusesAPictureBeyondTheBudget)
{
    const std::string claiming = testutil::ClaimingJpeg();
    // An empty fixture would make Load fail for the wrong reason, and the test would pass without
    // testing the budget.
    ASSERT_FALSE(claiming.empty());
    wxImageBlock block;
    block.m_data = new unsigned char[claiming.size()];
    std::memcpy(block.m_data, claiming.data(), claiming.size());
    block.m_size = claiming.size();
    block.m_imageType = 17;
    wxImage image;
    EXPECT_FALSE(block.Load(image));
    EXPECT_FALSE(image.IsOk());

    testutil::TempDir dir;
    const wxString path = dir.File(wxT("claims.jpg"));
    ASSERT_TRUE(testutil::WriteBytes(path, claiming));
    // The route that loads a file and then encodes it must refuse the same bytes, and leave the
    // block empty.
    wxImageBlock made;
    EXPECT_FALSE(made.MakeImageBlock(path, image, 17, 80));
    EXPECT_EQ(0u, made.m_size);
}

TEST(ImageBlockFiles, WritesAndReadsRawBytes)
{
    testutil::TempDir dir;
    wxImageBlock block;
    ASSERT_TRUE(block.MakeImageBlock(SampleImage(), 15, 80));
    const wxString file = dir.File(wxT("raw.png"));
    // A file gets the picture bytes alone, without the 8-byte header of a stream record, so
    // whoever reads it back must know the size.
    ASSERT_TRUE(block.Write(file));
    EXPECT_EQ(Bytes(block), testutil::ReadBytes(file));

    // The returned array belongs to the caller, who frees it with delete[].
    unsigned char* bytes = wxImageBlock::ReadBlock(file, block.m_size);
    ASSERT_NE(nullptr, bytes);
    EXPECT_EQ(0, std::memcmp(bytes, block.m_data, block.m_size));
    delete[] bytes;
    // Fewer bytes than asked for, or no file: nothing.
    EXPECT_EQ(nullptr, wxImageBlock::ReadBlock(file, block.m_size + 1));
    EXPECT_EQ(nullptr, wxImageBlock::ReadBlock(dir.File(wxT("missing")), 4));
}

} // namespace
