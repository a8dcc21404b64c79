#include "browserfixture.h"

#include <gtest/gtest.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/filefn.h>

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
    EXPECT_TRUE(wxMkdir(Sub()));
    WritePicture(Inner(), wxBITMAP_TYPE_PNG);
}

wxColour ScreenPixel(wxWindow* window, const wxPoint& point)
{
    wxBitmap shot(1, 1);
    {
        wxMemoryDC memory(shot);
        wxClientDC source(window);
        memory.Blit(0, 0, 1, 1, &source, point.x, point.y);
    }
    const wxImage image = shot.ConvertToImage();
    return wxColour(image.GetRed(0, 0), image.GetGreen(0, 0), image.GetBlue(0, 0));
}

namespace {

class CountingHandler : public wxImageHandler {
public:
    CountingHandler()
    {
        SetName(wxT("counting"));
        SetExtension(wxT("cnt"));
        SetType(wxBitmapType(2000));
    }
    static int loads;

    bool LoadFile(wxImage* image, wxInputStream&, bool, int) override
    {
        ++loads;
        image->Create(8, 8);
        return true;
    }

protected:
    bool DoCanRead(wxInputStream& stream) override
    {
        char head[7] = {0};
        return stream.Read(head, 7).LastRead() == 7 && std::memcmp(head, "COUNTME", 7) == 0;
    }
};
int CountingHandler::loads = 0;

} // namespace

CountingHandlerInstalled::CountingHandlerInstalled()
{
    CountingHandler::loads = 0;
    wxImage::InsertHandler(new CountingHandler);
}

CountingHandlerInstalled::~CountingHandlerInstalled()
{
    wxImage::RemoveHandler(wxT("counting"));
}

int CountingHandlerInstalled::Loads() const
{
    return CountingHandler::loads;
}

} // namespace fixtures
