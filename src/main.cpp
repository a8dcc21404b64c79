// Starts the program.
#ifdef PIMBREL_HAVE_APP
#include "app/ebapp.h"
wxIMPLEMENT_APP(ebApp);
#else
#include "foundation/pimbrelversion.h"
#include <cstdio>
int main()
{
    std::printf("%s\n", static_cast<const char*>(pnGetProgramVersionLine().utf8_str()));
    return 0;
}
#endif
