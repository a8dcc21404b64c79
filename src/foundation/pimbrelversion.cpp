#include "foundation/pimbrelversion.h"

wxString pnGetProgramVersion()
{
    return wxString::FromUTF8(PIMBREL_VERSION_STRING);
}

wxString pnGetProgramVersionLine()
{
    return wxT("Pimbrel ") + pnGetProgramVersion();
}
