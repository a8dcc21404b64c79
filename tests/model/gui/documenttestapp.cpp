// The document tests run with the program's own application object.
#include "ebtestapp.h"
#include "guitestutil.h"

wxApp* PimbrelCreateTestApp()
{
    return new testutil::EbTestApp;
}
