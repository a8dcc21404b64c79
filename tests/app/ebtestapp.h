// The program's own application object for the application tests, which need
// wxGetApp() to be real.  Its start-up does nothing beyond the image handlers;
// a test that needs the whole start-up calls ebApp::StartUp itself.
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
