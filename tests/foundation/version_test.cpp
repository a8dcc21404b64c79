#include "foundation/pimbrelversion.h"

#include <gtest/gtest.h>

TEST(ProgramVersion, LineNamesTheProgram)
{
    EXPECT_TRUE(pnGetProgramVersionLine().StartsWith(wxT("Pimbrel ")));
    EXPECT_FALSE(pnGetProgramVersion().empty());
}
