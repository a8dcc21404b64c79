// Progress of long file operations (unpacking, copying) reported through a small
// interface, so the base library needs no window; the GUI library adapts a
// progress dialog to it.
#pragma once

#include <wx/string.h>

class pnProgressReporter {
public:
    virtual ~pnProgressReporter() = default;

    // Shows the value and the message. Returns false when the user asked to
    // cancel; the operation then stops.
    virtual bool Update(int value, const wxString& message) = 0;
};
