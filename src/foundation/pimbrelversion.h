// The program's own name and version, as built.
#pragma once

#include <wx/string.h>

// Version of this build, such as "0.1.0".
wxString pnGetProgramVersion();
// The line printed by "pimbrel -v".
wxString pnGetProgramVersionLine();
