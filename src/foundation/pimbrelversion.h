// The program's own name, version and build date, and the version line.
#pragma once

#include <wx/string.h>

// The program's version, 1.05.
double pnGetProgramVersionNumber();
// The version with two decimals ("1.05").
wxString pnGetProgramVersion();
// The date this build was compiled, as the compiler gives it ("Feb 13 2009").
wxString pnGetBuildDate();
// The line printed by "pimbrel -v": the product and its maker with the years
// "2002-" and the year of the build date, " Version " and the version, ", "
// and the build date.
wxString pnGetProgramVersionLine(const wxString& buildDate = pnGetBuildDate());
