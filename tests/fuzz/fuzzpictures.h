// The picture decoders the program registers at start-up (the toolkit's BMP
// decoder is always there), for the drivers that decode pictures: decoders
// the program never uses are not its inputs' concern.
#pragma once

#include <wx/image.h>

namespace fuzz {

inline void UseProgramImageHandlers()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    wxImage::AddHandler(new wxPNGHandler);
    wxImage::AddHandler(new wxJPEGHandler);
    wxImage::AddHandler(new wxGIFHandler);
    wxImage::AddHandler(new wxTIFFHandler);
    wxImage::AddHandler(new wxPCXHandler);
    wxImage::AddHandler(new wxXPMHandler);
    wxImage::AddHandler(new wxICOHandler);
}

} // namespace fuzz
