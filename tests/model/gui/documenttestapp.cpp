// The program's own application object for this test executable, so that
// wxGetApp() is real; start-up does nothing beyond the image handlers.
#include "app/ebapp.h"
#include "guitestutil.h"

#include <wx/image.h>

namespace {

class DocumentTestApp : public ebApp {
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
    return new DocumentTestApp;
}

// The program defines this with its application macro; a test executable has
// no such main.  Weak, so that a library definition takes precedence.
__attribute__((weak)) ebApp& wxGetApp()
{
    return *static_cast<ebApp*>(wxApp::GetInstance());
}
