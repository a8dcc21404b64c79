// An owning array of variants: stores copies, deletes what it removes, and
// copies every element when copied.
#pragma once

#include <wx/dynarray.h>
#include <wx/variant.h>

WX_DECLARE_OBJARRAY(wxVariant, gvVariantArray);
