// The owning variant array's out-of-line members.
#include "foundation/gvvariantarray.h"

#include <wx/arrimpl.cpp>

WX_DEFINE_OBJARRAY(gvVariantArray);
