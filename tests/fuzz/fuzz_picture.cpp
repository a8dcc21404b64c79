// Picture decoding through the pixel budget on arbitrary bytes: the first
// byte picks the type asked for (or the type the bytes show), the rest is the
// picture, decoded as a picture from a design or the cache is, and as a file
// for a thumbnail.  A small budget keeps each run quick; the rules are the same.
#include "fuzzpictures.h"
#include "fuzzsupport.h"

#include "foundation/pnimagetype.h"
#include "imaging/pnpicturepreview.h"
#include "widgets/pnpictureloader.h"

#include <wx/image.h>
#include <wx/mstream.h>

namespace {

const unsigned long long kBudget = 1000000ULL;

const int kTypes[] = {pnIMAGE_TYPE_ANY, pnIMAGE_TYPE_BMP, pnIMAGE_TYPE_ICO, pnIMAGE_TYPE_CUR, pnIMAGE_TYPE_XPM,
                      pnIMAGE_TYPE_TIF, pnIMAGE_TYPE_GIF, pnIMAGE_TYPE_PNG, pnIMAGE_TYPE_JPEG, pnIMAGE_TYPE_PNM,
                      pnIMAGE_TYPE_PCX, pnIMAGE_TYPE_IFF, pnIMAGE_TYPE_TGA};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::StartToolkit(false);
    fuzz::UseProgramImageHandlers();
    if (size == 0)
        return 0;
    const int type = kTypes[data[0] % (sizeof kTypes / sizeof kTypes[0])];
    wxImage image;
    wxString message;
    wxMemoryInputStream stream(data + 1, size - 1);
    pnLoadPicture(image, stream, type, wxT("picture"), &message, kBudget);

    const wxString path = fuzz::ScratchPath(wxT("picture.bin"));
    if (fuzz::WriteFile(path, data + 1, size - 1))
        pnLoadPictureForBox(image, path, type, wxSize(80, 80), &message, kBudget);
    return 0;
}
