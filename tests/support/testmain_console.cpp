// Main of the console test executables: the toolkit's base library only, no display.
#include "testutil.h"

#include <gtest/gtest.h>
#include <wx/init.h>
#include <wx/log.h>

#include <cstring>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (!GTEST_FLAG_GET(list_tests))
        testutil::EndBeforeTheTimeLimit();
    wxInitializer init;
    if (!init.IsOk()) {
        fprintf(stderr, "toolkit initialisation failed\n");
        return 1;
    }
    testutil::InstallAssertHandler();
    // Keep log messages on stderr instead of queuing them for a GUI target.
    wxLog::SetActiveTarget(new wxLogStderr);
    return RUN_ALL_TESTS();
}
