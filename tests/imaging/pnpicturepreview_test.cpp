// Thumbnails and previews of pictures beyond the pixel budget: a photograph
// is decoded at a reduced scale straight into its box, anything else is
// refused with the message.
#include "imaging/pnpicturepreview.h"

#include "foundation/pnimagetype.h"
#include "jpegfixtures.h"
#include "testutil.h"

#include <gtest/gtest.h>
#include <wx/image.h>
#include <wx/mstream.h>

namespace {

const fixtures::Rgb kGreen{30, 200, 40};

// Encodes a solid green picture in memory and returns the file's bytes, or an empty string when
// encoding fails. The handler is added only when none is registered, since wxImage keeps and owns
// the handlers it is given.
std::string Png(int width, int height)
{
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    wxImage picture(width, height);
    picture.SetRGB(wxRect(0, 0, width, height), kGreen.r, kGreen.g, kGreen.b);
    wxMemoryOutputStream out;
    if (!picture.SaveFile(out, wxBITMAP_TYPE_PNG))
        return std::string();
    std::string bytes(size_t(out.GetLength()), '\0');
    out.CopyTo(&bytes[0], bytes.size());
    return bytes;
}

} // namespace

TEST(PicturePreview, APhotographBeyondTheBudgetComesBackFittedAndAnythingElseIsRefused)
{
    fixtures::UseJpegHandler();
    testutil::TempDir dir;
    // The budget counts pixels, width times height: 400 x 300 is 120000 and lies beyond it, 300 x
    // 200 is 60000 and lies within it.
    const unsigned long long budget = 100000;
    const fixtures::Rgb green = kGreen;
    const std::string photo = fixtures::SolidJpeg(2001, 1501, green);
    struct Row {
        const char* what;
        std::string bytes;
        int type;
        wxSize box;
        pnPictureLoad result;
        wxSize size;
    };
    // The height of 59 comes from fitting the reduced picture: 2001 x 1501 at 1/8 rounds up to 251
    // x 188, and 188 * 80 / 251 is 59.9, cut to 59. Fitting the full size would give 60. Filling
    // the 2000 x 2000 box takes about three million pixels, far more than the budget.
    const Row rows[] = {
        {"a photograph beyond the budget, decoded at 1/8", photo, pnIMAGE_TYPE_JPEG, {80, 80}, pnPictureLoad::Loaded,
         {80, 59}},
        {"told from its bytes", photo, pnIMAGE_TYPE_ANY, {80, 80}, pnPictureLoad::Loaded, {80, 59}},
        {"a box it fills at full size", photo, pnIMAGE_TYPE_JPEG, {2000, 2000}, pnPictureLoad::TooLarge, {}},
        {"a progressive photograph",
         fixtures::EncodeJpeg(400, 300, [&](int, int) { return green; }, fixtures::Colour::Rgb, 92, true),
         pnIMAGE_TYPE_JPEG, {80, 80}, pnPictureLoad::TooLarge, {}},
        {"a damaged photograph beyond the budget", photo.substr(0, photo.size() / 2), pnIMAGE_TYPE_JPEG, {80, 80},
         pnPictureLoad::Failed, {}},
        {"a PNG beyond the budget", Png(400, 300), pnIMAGE_TYPE_PNG, {80, 80}, pnPictureLoad::TooLarge, {}},
        // Within the budget the caller gets the whole picture and fits it itself.
        {"a PNG within the budget", Png(200, 100), pnIMAGE_TYPE_PNG, {80, 80}, pnPictureLoad::Loaded, {200, 100}},
        {"a photograph within the budget", fixtures::SolidJpeg(300, 200, green), pnIMAGE_TYPE_JPEG, {80, 80},
         pnPictureLoad::Loaded, {300, 200}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const wxString path = dir.File(wxT("picture.bin"));
        ASSERT_TRUE(testutil::WriteBytes(path, row.bytes));
        // The image starts out valid, so the IsOk check on the refused rows shows that the call
        // cleared it and did not just leave it alone.
        wxImage image(3, 3);
        wxString message;
        EXPECT_EQ(row.result, pnLoadPictureForBox(image, path, row.type, row.box, &message, budget));
        if (row.result == pnPictureLoad::Loaded) {
            ASSERT_TRUE(image.IsOk());
            EXPECT_EQ(row.size, image.GetSize());
            // Pixel (10, 10) lies inside the smallest result, 80 x 59. The comparison is
            // approximate because JPEG is lossy.
            EXPECT_TRUE(fixtures::Near(green, {image.GetRed(10, 10), image.GetGreen(10, 10), image.GetBlue(10, 10)}));
            EXPECT_TRUE(message.empty()) << message;
        } else {
            EXPECT_FALSE(image.IsOk());
            // The path must appear in the message for TooLarge and must be absent from it for
            // Failed.
            EXPECT_EQ(row.result == pnPictureLoad::TooLarge, message.Contains(path)) << message;
        }
    }
}
