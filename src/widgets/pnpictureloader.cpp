// The one road by which pictures from outside are decoded: header, budget,
// then the toolkit's decoder of exactly the type the header was read in.
#include "widgets/pnpictureloader.h"

#include <wx/log.h>
#include <wx/wfstream.h>

pnPictureLoad pnLoadPicture(wxImage& image, wxInputStream& stream, int type, const wxString& name,
                            wxString* message, unsigned long long budget, pnPictureHeader* header)
{
    wxLogNull quiet;
    image.Destroy();
    pnPictureHeader read;
    const bool known = pnReadPictureHeader(stream, type, read);
    if (header)
        *header = read;
    if (!known)
        return pnPictureLoad::Failed;
    if (!pnPictureFitsBudget(read, budget)) {
        if (message)
            *message = pnPictureTooLargeMessage(name, read, budget);
        return pnPictureLoad::TooLarge;
    }
    // The decoder of the type whose header was read, never another one that
    // the toolkit might pick from the bytes.
    if (!image.LoadFile(stream, static_cast<wxBitmapType>(read.type), -1) || !image.IsOk()) {
        image.Destroy();
        return pnPictureLoad::Failed;
    }
    return pnPictureLoad::Loaded;
}

pnPictureLoad pnLoadPicture(wxImage& image, const wxString& path, int type, wxString* message,
                            unsigned long long budget, pnPictureHeader* header)
{
    wxLogNull quiet;
    image.Destroy();
    if (header)
        *header = pnPictureHeader();
    if (path.empty() || !wxFileExists(path))
        return pnPictureLoad::Failed;
    wxFileInputStream file(path);
    if (!file.IsOk())
        return pnPictureLoad::Failed;
    wxBufferedInputStream buffered(file);
    return pnLoadPicture(image, buffered, type, path, message, budget, header);
}
