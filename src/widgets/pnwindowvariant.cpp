// The size of text and controls in the program's windows on this platform.
#include "widgets/pnwindowvariant.h"

#include <wx/window.h>

wxWindowVariant pnGetWindowVariant()
{
#ifdef __WXOSX__
    return wxWINDOW_VARIANT_SMALL;
#else
    return wxWINDOW_VARIANT_NORMAL;
#endif
}

void pnApplyWindowVariant(wxWindow* window)
{
    if (window)
        window->SetWindowVariant(pnGetWindowVariant());
}

wxFont pnGetDenseFont(const wxFont& font)
{
    wxFont dense(font);
    if (pnGetWindowVariant() == wxWINDOW_VARIANT_SMALL && dense.IsOk() && dense.GetPointSize() > 1)
        dense.SetPointSize(dense.GetPointSize() - 1);
    return dense;
}
