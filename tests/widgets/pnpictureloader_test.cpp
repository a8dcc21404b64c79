// Pictures from outside go through the pixel budget: the header readers agree
// with what the toolkit's own encoders write, pictures beyond the budget are
// refused before anything is decoded, with a message naming file and size,
// and the decoder used is always the one of the type whose header was read.
#include "widgets/pnpictureloader.h"

#include "foundation/pnimagetype.h"
#include "picturefixtures.h"
#include "testutil.h"

#include <gtest/gtest.h>
#include <wx/image.h>
#include <wx/mstream.h>
#include <wx/quantize.h>

namespace {

// A 37 x 23 picture of a few colours in the type, as the toolkit writes it.
std::string Encoded(wxBitmapType type)
{
    wxImage picture(37, 23);
    picture.SetRGB(wxRect(0, 0, 37, 23), 200, 30, 30);
    picture.SetRGB(wxRect(5, 5, 10, 10), 20, 200, 30);
    // The GIF encoder wants a picture with a palette.
    if (type == wxBITMAP_TYPE_GIF) {
        wxImage reduced;
        if (!wxQuantize::Quantize(picture, reduced, 256, nullptr, wxQUANTIZE_FILL_DESTINATION_IMAGE))
            return std::string();
        picture = reduced;
    }
    wxMemoryOutputStream out;
    if (!picture.SaveFile(out, type))
        return std::string();
    std::string bytes(size_t(out.GetLength()), '\0');
    out.CopyTo(&bytes[0], bytes.size());
    return bytes;
}

pnPictureLoad LoadBytes(wxImage& image, const std::string& bytes, int type, unsigned long long budget,
                        wxString* message = nullptr)
{
    wxMemoryInputStream stream(bytes.data(), bytes.size());
    return pnLoadPicture(image, stream, type, wxT("picture.bin"), message, budget);
}

} // namespace

TEST(PictureLoading, HeadersAgreeWithTheToolkitsOwnEncoders)
{
    const struct {
        wxBitmapType type;
        const char* name;
    } types[] = {
        {wxBITMAP_TYPE_BMP, "BMP"}, {wxBITMAP_TYPE_PNG, "PNG"}, {wxBITMAP_TYPE_JPEG, "JPEG"},
        {wxBITMAP_TYPE_GIF, "GIF"}, {wxBITMAP_TYPE_TIFF, "TIFF"}, {wxBITMAP_TYPE_PCX, "PCX"},
        {wxBITMAP_TYPE_XPM, "XPM"}, {wxBITMAP_TYPE_PNM, "PNM"}, {wxBITMAP_TYPE_TGA, "TGA"},
        {wxBITMAP_TYPE_ICO, "ICO"}, {wxBITMAP_TYPE_CUR, "CUR"},
    };
    const unsigned long long pixels = 37 * 23;
    for (const auto& t : types) {
        SCOPED_TRACE(t.name);
        const std::string bytes = Encoded(t.type);
        ASSERT_FALSE(bytes.empty());

        wxMemoryInputStream stream(bytes.data(), bytes.size());
        pnPictureHeader header;
        ASSERT_TRUE(pnReadPictureHeader(stream, pnIMAGE_TYPE_ANY, header));
        EXPECT_EQ(int(t.type), header.type);
        EXPECT_EQ(37, header.width);
        EXPECT_EQ(23, header.height);
        EXPECT_EQ(pixels, header.pixels);

        // Told from its bytes, as the thumbnail grid asks, and as asked for.
        for (const int asked : {int(pnIMAGE_TYPE_ANY), int(t.type)}) {
            wxImage image;
            ASSERT_EQ(pnPictureLoad::Loaded, LoadBytes(image, bytes, asked, pixels));
            EXPECT_EQ(wxSize(37, 23), image.GetSize());
        }
        wxImage image(3, 3);
        wxString message;
        EXPECT_EQ(pnPictureLoad::TooLarge, LoadBytes(image, bytes, t.type, pixels - 1, &message));
        EXPECT_FALSE(image.IsOk());
        EXPECT_NE(wxNOT_FOUND, message.Find(wxT("picture.bin"))) << message;
        EXPECT_NE(wxNOT_FOUND, message.Find(wxT("37 x 23"))) << message;
    }
}

// The toolkit's decoder would take the claiming JPEG for a 12000 x 9000
// picture and fill it with grey: the budget refuses it from its header.
TEST(PictureLoading, APictureBeyondTheBudgetIsRefusedWithItsNameAndSize)
{
    testutil::TempDir dir;
    const wxString path = dir.File(wxT("claims.jpg"));
    ASSERT_TRUE(testutil::WriteBytes(path, testutil::ClaimingJpeg()));

    wxImage image(4, 4);
    wxString message;
    pnPictureHeader header;
    EXPECT_EQ(pnPictureLoad::TooLarge, pnLoadPicture(image, path, pnIMAGE_TYPE_JPEG, &message,
                                                     pnPICTURE_PIXEL_BUDGET, &header));
    EXPECT_FALSE(image.IsOk());
    EXPECT_EQ(12000, header.width);
    EXPECT_NE(wxNOT_FOUND, message.Find(path)) << message;
    EXPECT_NE(wxNOT_FOUND, message.Find(wxT("12000 x 9000"))) << message;

    // Up to the budget such a file is an ordinary, if damaged, picture.
    ASSERT_TRUE(testutil::WriteBytes(path, testutil::ClaimingJpeg(300, 200)));
    EXPECT_EQ(pnPictureLoad::TooLarge, pnLoadPicture(image, path, pnIMAGE_TYPE_ANY, nullptr, 300 * 200 - 1));
    EXPECT_EQ(pnPictureLoad::Loaded, pnLoadPicture(image, path, pnIMAGE_TYPE_ANY, nullptr, 300 * 200));
    EXPECT_EQ(wxSize(300, 200), image.GetSize());
}

TEST(PictureLoading, OnlyTheDecoderOfTheHeadersTypeRuns)
{
    testutil::TempDir dir;
    const std::string png = Encoded(wxBITMAP_TYPE_PNG);
    struct Row {
        const char* what;
        wxString path;
        std::string bytes;
        int type;
    };
    const Row rows[] = {
        {"PNG bytes named a JPEG", dir.File(wxT("a.jpg")), png, pnIMAGE_TYPE_JPEG},
        {"no known picture", dir.File(wxT("b.png")), "not a picture", pnIMAGE_TYPE_ANY},
        {"a type without a header reader", dir.File(wxT("c.ani")), png, 27},
        {"a missing file", dir.File(wxT("missing.png")), std::string(), pnIMAGE_TYPE_PNG},
        {"a PNG cut short", dir.File(wxT("d.png")), png.substr(0, png.size() / 2), pnIMAGE_TYPE_PNG},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        if (!row.bytes.empty()) {
            ASSERT_TRUE(testutil::WriteBytes(row.path, row.bytes));
        }
        wxImage image(2, 2);
        wxString message = wxT("untouched");
        EXPECT_EQ(pnPictureLoad::Failed, pnLoadPicture(image, row.path, row.type, &message));
        EXPECT_FALSE(image.IsOk());
        EXPECT_EQ(wxT("untouched"), message);
    }
}
