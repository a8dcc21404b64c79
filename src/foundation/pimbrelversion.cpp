/*
 * Supplies the version and build date, and joins them into one line with the year taken from that
 * date.
 */
#include "foundation/pimbrelversion.h"

double pnGetProgramVersionNumber()
{
    return 1.05;
}

wxString pnGetProgramVersion()
{
    // FromCDouble writes a point as decimal separator whatever the locale.
    return wxString::FromCDouble(pnGetProgramVersionNumber(), 2);
}

wxString pnGetBuildDate()
{
    return wxString::FromAscii(__DATE__);
}

wxString pnGetProgramVersionLine(const wxString& buildDate)
{
    // The year is the date's last word.
    long year = 0;
    buildDate.AfterLast(' ').ToLong(&year);
    return wxString::Format(wxT("Pimbrel by Quenlark Software (c) 2002-%ld Version "), year) +
           pnGetProgramVersion() + wxT(", ") + buildDate;
}
