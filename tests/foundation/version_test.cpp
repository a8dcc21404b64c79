/*
 * Pins the program's version number and its version line for given build dates.
 */
#include "foundation/pimbrelversion.h"

#include <gtest/gtest.h>

TEST(ProgramVersion, VersionLineOfABuildDate)
{
    EXPECT_EQ(wxString("Pimbrel by Quenlark Software (c) 2002-2009 Version 1.05, Feb 13 2009"),
              pnGetProgramVersionLine(wxT("Feb 13 2009")));
    EXPECT_EQ(wxString("Pimbrel by Quenlark Software (c) 2002-2031 Version 1.05, Mar  2 2031"),
              pnGetProgramVersionLine(wxT("Mar  2 2031")));
    EXPECT_EQ(wxString("1.05"), pnGetProgramVersion());
}
