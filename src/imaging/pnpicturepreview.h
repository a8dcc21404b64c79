// Loading a picture from outside to be shown fitted within a box (thumbnails
// and previews): a JPEG picture beyond the picture budget is decoded at a
// reduced scale straight into the box instead of being refused, so that its
// thumbnail costs what its box costs.
#pragma once

#include "widgets/pnpictureloader.h"

#include <wx/gdicmn.h>

// Like pnLoadPicture (the whole picture when it is within the budget), except
// that a baseline JPEG beyond the budget comes back already fitted within the
// box, decoded at 1/2 to 1/8 scale.  TooLarge, with the message, for any other
// picture beyond the budget and for a JPEG that even its reduced scale or its
// progressive coding keeps beyond it.
pnPictureLoad pnLoadPictureForBox(wxImage& image, const wxString& path, int type, const wxSize& box,
                                  wxString* message = nullptr,
                                  unsigned long long budget = pnPICTURE_PIXEL_BUDGET);
