// The program's own application object for a GUI test executable that needs
// wxGetApp() to be real.  Its start-up does nothing beyond the image handlers;
// a test that needs the whole start-up calls ebApp::StartUp itself.  Only an
// executable that links the app library may include this.
#pragma once

#include "app/ebapp.h"

#include <wx/image.h>

namespace testutil {

class EbTestApp : public ebApp {
public:
    bool OnInit() override
    {
        wxInitAllImageHandlers();
        return true;
    }
};

} // namespace testutil
