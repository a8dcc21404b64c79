/*
 * Writes the files the browser tests look at, reads a pixel back from a window, and swaps the PNG
 * decoder for one that counts. The count is one static number that installing sets back to zero,
 * so two installations alive together would share it. Saving a PNG goes through the counting
 * decoder too but adds nothing, because the count grows in LoadFile alone.
 */
#include "browserfixture.h"

#include <gtest/gtest.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/filefn.h>
#include <wx/mstream.h>

#include <cstring>

namespace fixtures {

void WritePicture(const wxString& path, wxBitmapType type, const wxSize& size, const wxColour& colour)
{
    wxImage picture(size);
    picture.SetRGB(wxRect(size), colour.Red(), colour.Green(), colour.Blue());
    ASSERT_TRUE(picture.SaveFile(path, type)) << path;
}

PictureFolder::PictureFolder()
{
    WritePicture(Photo(), wxBITMAP_TYPE_JPEG);
    WritePicture(Scan(), wxBITMAP_TYPE_TIFF, wxSize(90, 120));
    EXPECT_TRUE(testutil::WriteBytes(Notes(), "notes\n"));
    EXPECT_TRUE(testutil::WriteBytes(Readme(), "read me\n"));
    // The subfolder has to exist before the last picture is written into it.
    EXPECT_TRUE(wxMkdir(Sub()));
    WritePicture(Inner(), wxBITMAP_TYPE_PNG);
}

wxColour ScreenPixel(wxWindow* window, const wxPoint& point)
{
    wxBitmap shot(1, 1);
    {
        // The inner scope ends the memory DC before the bitmap is converted: while a DC holds the
        // bitmap, its pixels may not be read reliably.
        wxMemoryDC memory(shot);
        wxClientDC source(window);
        memory.Blit(0, 0, 1, 1, &source, point.x, point.y);
    }
    const wxImage image = shot.ConvertToImage();
    return wxColour(image.GetRed(0, 0), image.GetGreen(0, 0), image.GetBlue(0, 0));
}

namespace {

// The PNG decoder, counting: it stands in for the toolkit's own while it is
// installed (the toolkit keeps one handler a type).
class CountingHandler : public wxPNGHandler {
public:
    CountingHandler() { SetName(wxT("counting")); }
    static int loads;

    bool LoadFile(wxImage* image, wxInputStream& stream, bool verbose, int index) override
    {
        ++loads;
        return wxPNGHandler::LoadFile(image, stream, verbose, index);
    }
};
int CountingHandler::loads = 0;

} // namespace

CountingHandlerInstalled::CountingHandlerInstalled()
{
    CountingHandler::loads = 0;
    if (wxImageHandler* png = wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::RemoveHandler(png->GetName());
    wxImage::InsertHandler(new CountingHandler);
}

CountingHandlerInstalled::~CountingHandlerInstalled()
{
    // The name set in the handler's constructor is what finds it here; removing it deletes it, and
    // a plain PNG decoder takes its place.
    wxImage::RemoveHandler(wxT("counting"));
    wxImage::AddHandler(new wxPNGHandler);
}

int CountingHandlerInstalled::Loads() const
{
    return CountingHandler::loads;
}

std::string CountingHandlerInstalled::Picture() const
{
    wxImage image(8, 8);
    wxMemoryOutputStream out;
    image.SaveFile(out, wxBITMAP_TYPE_PNG);
    std::string bytes(size_t(out.GetLength()), '\0');
    out.CopyTo(&bytes[0], bytes.size());
    return bytes;
}

} // namespace fixtures
