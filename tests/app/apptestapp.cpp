// The program's own application object for the application tests, so that
// wxGetApp() is real.  Start-up does nothing beyond the image handlers; a test
// that needs the whole start-up calls ebApp::StartUp itself.
#include "app/ebapp.h"
#include "guitestutil.h"

#include <wx/image.h>

namespace {

class AppTestApp : public ebApp {
public:
    bool OnInit() override
    {
        wxInitAllImageHandlers();
        return true;
    }
};

} // namespace

wxApp* PimbrelCreateTestApp()
{
    return new AppTestApp;
}
