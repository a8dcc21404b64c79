// The built-in pictures: Tango icons and the program's logo compiled in at
// build time, and the tick and the blank cover drawn here.
#include "app/ebpictures.h"

#include "app/ebpicturedata.h"
#include "foundation/pnimagetype.h"
#include "imaging/pnpicturepreview.h"
#include "widgets/pnwidgetpictures.h"
#include "widgets/pnwindowhelpers.h"

#include <wx/brush.h>
#include <wx/graphics.h>
#include <wx/pen.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/mstream.h>

#include <cstring>

namespace {

// Walks the table in order and takes the first exact, case-sensitive match. An unknown name and a
// PNG that fails to decode both give a null image, so callers test IsOk before using the result.
wxImage LoadEmbedded(const char* name)
{
    for (int i = 0; i < ebEmbeddedPictureCount; ++i) {
        const ebEmbeddedPicture& picture = ebEmbeddedPictures[i];
        if (std::strcmp(picture.name, name) == 0) {
            // The stream reads the table's bytes in place without copying them; they are static
            // data and outlive it.
            wxMemoryInputStream stream(picture.data, picture.size);
            wxImage image;
            // Silences wxWidgets' log messages until the function returns, so a failed decode
            // shows only as a null image. LoadFile also needs the PNG handler to be registered
            // beforehand.
            wxLogNull quiet;
            image.LoadFile(stream, wxBITMAP_TYPE_PNG);
            return image;
        }
    }
    return wxImage();
}

// A green tick on a round light badge: the Check command.
wxBitmap DrawTick()
{
    return pnDrawPicture(24, 24, [](wxGraphicsContext& gc) {
        gc.SetPen(wxPen(wxColour(78, 154, 6), 1));
        gc.SetBrush(gc.CreateRadialGradientBrush(9, 8, 12, 12, 12, wxColour(250, 255, 240),
                                                 wxColour(205, 235, 170)));
        // The one-pixel outline is centred on the edge, so it covers 1 to 23 in both directions
        // and leaves a free pixel all round.
        gc.DrawEllipse(1.5, 1.5, 21, 21);
        wxGraphicsPath tick = gc.CreatePath();
        tick.MoveToPoint(6.5, 12.5);
        tick.AddLineToPoint(10.5, 16.5);
        tick.AddLineToPoint(17.5, 7.5);
        wxPen pen(wxColour(60, 130, 0), 3);
        pen.SetCap(wxCAP_ROUND);
        pen.SetJoin(wxJOIN_ROUND);
        gc.SetPen(pen);
        gc.StrokePath(tick);
    });
}

// A plain book cover: the thumbnail of a project without a cover image.
wxBitmap DrawBlankCover()
{
    return pnDrawPicture(70, 100, [](wxGraphicsContext& gc) {
        gc.SetPen(wxPen(wxColour(150, 150, 150), 1));
        gc.SetBrush(gc.CreateLinearGradientBrush(0, 0, 70, 100, wxColour(250, 250, 248),
                                                 wxColour(225, 225, 220)));
        // The half-pixel offset puts the one-pixel outline exactly on the outermost pixels, 0 to
        // 70 across and 0 to 100 down.
        gc.DrawRectangle(0.5, 0.5, 69, 99);
        // The spine's fold, a title block and two lines for the author.
        gc.SetPen(wxPen(wxColour(205, 205, 200), 1));
        gc.StrokeLine(6.5, 1, 6.5, 99);
        gc.SetPen(*wxTRANSPARENT_PEN);
        gc.SetBrush(wxBrush(wxColour(200, 200, 196)));
        // The three bars share the centre line x = 37: 15 + 44/2, 20 + 34/2 and 24 + 26/2.
        gc.DrawRectangle(15, 22, 44, 7);
        gc.DrawRectangle(20, 34, 34, 5);
        gc.DrawRectangle(24, 78, 26, 4);
    });
}

// The help window's navigation pictures are 16 x 15: the bottom row goes.
wxBitmap HelpPicture(const char* name)
{
    wxImage image = LoadEmbedded(name);
    if (!image.IsOk())
        return wxBitmap();
    // Size crops at the top left corner and does not scale, so a 16 x 16 picture loses its last
    // row and keeps its other pixels unchanged.
    return wxBitmap(image.Size(wxSize(16, 15), wxPoint(0, 0)));
}

// The special names are tested first, so they never reach the plain table lookup at the end. That
// lookup passes the name on unchanged, which means a new table entry needs no code here unless it
// has to be drawn, scaled or cropped.
wxBitmap MakePicture(const wxString& name)
{
    if (name == wxT("tick24x24"))
        return DrawTick();
    if (name == wxT("blankcover"))
        return DrawBlankCover();
    if (name == wxT("pimbrel32x32")) {
        wxImage logo = LoadEmbedded("pimbrel_logo");
        if (!logo.IsOk())
            return wxBitmap();
        return wxBitmap(logo.Rescale(32, 32, wxIMAGE_QUALITY_HIGH));
    }
    static const char* const kSixteenByFifteen[] = {"helpsidepanel", "helpback", "helpforward",
                                                    "helpup", "helpdown", "helpuplevel"};
    for (const char* shortName : kSixteenByFifteen) {
        if (name == shortName)
            return HelpPicture(shortName);
    }
    // The temporary UTF-8 buffer lives until the end of this statement, long enough for the
    // lookup.
    wxImage image = LoadEmbedded(name.utf8_str());
    return image.IsOk() ? wxBitmap(image) : wxBitmap();
}

} // namespace

// Nothing is cached: each call draws or decodes the picture again.
wxBitmap ebGetPicture(const wxString& name)
{
    return MakePicture(name);
}

wxIcon ebGetAppIcon()
{
    wxIcon icon;
    icon.CopyFromBitmap(ebGetPicture(wxT("pimbrel32x32")));
    return icon;
}

wxSize ebFitThumbnailSize(const wxSize& size, int box)
{
    if (size.x <= 0 || size.y <= 0 || box <= 0)
        return wxSize();
    // For example, 300 x 800 in a box of 100 has the factors 1/3 and 1/8; the smaller gives 37.5 x
    // 100, truncated to 37 x 100.
    return pnFitWithin(size, wxSize(box, box));
}

wxBitmap ebMakeThumbnail(const wxString& path, int box)
{
    if (path.empty() || !wxFileExists(path))
        return wxBitmap();
    const int type = pnDetermineImageType(path);
    if (type == pnIMAGE_TYPE_NONE)
        return wxBitmap();
    wxImage image;
    if (pnLoadPictureForBox(image, path, type, wxSize(box, box)) != pnPictureLoad::Loaded)
        return wxBitmap();
    // The fit is worked out from the size of the image as loaded, which is what Rescale below
    // starts from.
    const wxSize fitted = ebFitThumbnailSize(image.GetSize(), box);
    if (fitted == wxSize())
        return wxBitmap();
    // An image that already fits is not resampled and keeps its exact pixels.
    if (fitted != image.GetSize())
        image.Rescale(fitted.x, fitted.y, wxIMAGE_QUALITY_HIGH);
    return wxBitmap(image);
}
