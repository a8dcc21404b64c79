// Pictures that claim more than they hold.
#include "picturefixtures.h"

#include <wx/image.h>
#include <wx/mstream.h>

namespace testutil {

std::string ClaimingJpeg(int width, int height)
{
    wxImage picture(16, 16);
    picture.SetRGB(wxRect(0, 0, 16, 16), 40, 90, 200);
    wxMemoryOutputStream out;
    if (!picture.SaveFile(out, wxBITMAP_TYPE_JPEG))
        return std::string();
    std::string bytes(size_t(out.GetLength()), '\0');
    out.CopyTo(&bytes[0], bytes.size());
    // The baseline frame header: marker, length, precision, height, width.
    const size_t frame = bytes.find("\xFF\xC0", 2);
    if (frame == std::string::npos || frame + 9 > bytes.size())
        return std::string();
    bytes[frame + 5] = char((height >> 8) & 0xFF);
    bytes[frame + 6] = char(height & 0xFF);
    bytes[frame + 7] = char((width >> 8) & 0xFF);
    bytes[frame + 8] = char(width & 0xFF);
    return bytes;
}

} // namespace testutil
