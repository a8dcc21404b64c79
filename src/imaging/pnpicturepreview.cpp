// Pictures for thumbnails and previews: the budget, with the JPEG decoder's
// reduced scales for photographs beyond it.
#include "imaging/pnpicturepreview.h"

#include "foundation/pnimagetype.h"
#include "imaging/lvjpeg.h"
#include "imaging/lvjpegowners.h"

pnPictureLoad pnLoadPictureForBox(wxImage& image, const wxString& path, int type, const wxSize& box,
                                  wxString* message, unsigned long long budget)
{
    pnPictureHeader header;
    const pnPictureLoad result = pnLoadPicture(image, path, type, message, budget, &header);
    if (result != pnPictureLoad::TooLarge || header.type != pnIMAGE_TYPE_JPEG)
        return result;
    if (lvJpegDecodingPixels(wxSize(header.width, header.height), box, header.progressive) > budget)
        return result;

    // From here on the picture is either shown or fails like a damaged one.
    if (message)
        message->clear();
    lvFile file = lvOpenFile(path, "rb");
    if (!file)
        return pnPictureLoad::Failed;
    try {
        wxSize size;
        lvBuffer pixels(lvLoadJpegImage(file.get(), box, size, budget));
        if (!image.Create(size.x, size.y, pixels.get(), false))
            return pnPictureLoad::Failed;
        pixels.release();
    } catch (const lvJpegError&) {
        return pnPictureLoad::Failed;
    }
    return pnPictureLoad::Loaded;
}
