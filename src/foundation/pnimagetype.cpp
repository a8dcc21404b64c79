/*
 * Maps extensions to bitmap type numbers and back through two fixed lists that have to be kept in
 * step; several spellings lead to one number, which returns a single spelling, so "photo.JPEG"
 * gives 17 and 17 gives "jpg".
 */
#include "foundation/pnimagetype.h"

#include <wx/filename.h>

int pnDetermineImageType(const wxString& path)
{
    wxString ext;
    wxFileName::SplitPath(path, nullptr, nullptr, &ext);
    // Lowered once, so the comparisons below need only lower-case spellings.
    ext.MakeLower();
    if (ext == wxT("jpg") || ext == wxT("jpeg"))
        return pnIMAGE_TYPE_JPEG;
    if (ext == wxT("gif"))
        return pnIMAGE_TYPE_GIF;
    if (ext == wxT("bmp"))
        return pnIMAGE_TYPE_BMP;
    if (ext == wxT("png"))
        return pnIMAGE_TYPE_PNG;
    if (ext == wxT("pcx"))
        return pnIMAGE_TYPE_PCX;
    if (ext == wxT("xpm"))
        return pnIMAGE_TYPE_XPM;
    if (ext == wxT("tif") || ext == wxT("tiff"))
        return pnIMAGE_TYPE_TIF;
    return pnIMAGE_TYPE_NONE;
}

wxString pnDetermineImageExtension(int type)
{
    switch (type) {
    case pnIMAGE_TYPE_BMP: return wxT("bmp");
    case pnIMAGE_TYPE_XPM: return wxT("xpm");
    case pnIMAGE_TYPE_TIF: return wxT("tif");
    case pnIMAGE_TYPE_GIF: return wxT("gif");
    case pnIMAGE_TYPE_PNG: return wxT("png");
    case pnIMAGE_TYPE_JPEG: return wxT("jpg");
    case pnIMAGE_TYPE_PCX: return wxT("pcx");
    // Types that the header lists but no case names, such as 3 or 50, end here too.
    default: return wxString();
    }
}
