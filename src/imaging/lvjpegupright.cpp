// Showing photographs upright: the EXIF orientation applied to a decoded
// picture.
#include "imaging/lvjpeg.h"

#include <wx/image.h>

bool lvOrientationSwapsSides(int orientation)
{
    return orientation >= 5 && orientation <= 8;
}

int lvUndoOrientation(int orientation)
{
    // The quarter turns undo each other; every other value undoes itself.
    if (orientation == 6)
        return 8;
    if (orientation == 8)
        return 6;
    return orientation;
}

void lvApplyJpegOrientation(wxImage& image, int orientation)
{
    // For each value, whether the picture is first mirrored left to right and
    // how far it is then turned clockwise.
    struct Turn {
        bool mirror;
        int degrees;
    };
    static const Turn turns[] = {{false, 0},  {false, 0},  {true, 0},  {false, 180}, {true, 180},
                                 {true, 270}, {false, 90}, {true, 90}, {false, 270}};
    if (!image.IsOk() || orientation < 2 || orientation > 8)
        return;
    const Turn& turn = turns[orientation];
    if (turn.mirror)
        image = image.Mirror(true);
    if (turn.degrees == 90)
        image = image.Rotate90(true);
    else if (turn.degrees == 180)
        image = image.Rotate180();
    else if (turn.degrees == 270)
        image = image.Rotate90(false);
}

void lvMakeUpright(wxImage& image, const wxString& path)
{
    if (!image.IsOk())
        return;
    int orientation = 1;
    lvReadJpegOrientation(path, orientation);
    lvApplyJpegOrientation(image, orientation);
}
