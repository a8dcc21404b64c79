// Main of the GUI test executables: a real wxApp under Xvfb.  Listing tests
// (build-time discovery) happens before the toolkit is started, so it needs no display.
#include "displaywait.h"
#include "modalanswerer.h"
#include "testutil.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/image.h>
#include <wx/log.h>

#include <dlfcn.h>


wxApp* PimbrelCreateTestApp();

namespace {

class TestApp : public wxApp {
public:
    bool OnInit() override
    {
        // wxApp::OnInit would parse gtest's arguments; skip it.
        wxInitAllImageHandlers();
        return true;
    }
};


wxAppConsole* CreateApp()
{
    wxAppConsole::CheckBuildOptions(WX_BUILD_OPTIONS_SIGNATURE, "test program");
    return PimbrelCreateTestApp();
}

wxAppInitializer g_appInitializer(CreateApp);

} // namespace

// A test executable that needs the program's own application object (for
// wxGetApp()) defines this function; the others get the plain test app.
__attribute__((weak)) wxApp* PimbrelCreateTestApp()
{
    return new TestApp;
}

// GLib keeps the first home, configuration, data and cache folders it is
// asked for, for the rest of the process, and GTK writes its own files there
// (the recently used files after a file chooser, the chooser's bookmarks
// folder), sometimes long after. Asked here, before any test points HOME and
// the XDG folders at a temporary home of its own, they are the run's private
// test home, which outlives every test; otherwise the first test to make GTK
// ask would have them, and GTK would write into that test's home after the
// test had removed it. Looked up at run time: the toolkit brings GLib along,
// but this program does not link it itself.
void SettleTheToolkitsUserFolders()
{
    using Getter = const char* (*)();
    for (const char* name : {"g_get_home_dir", "g_get_user_config_dir", "g_get_user_data_dir", "g_get_user_cache_dir"}) {
        if (auto get = reinterpret_cast<Getter>(dlsym(RTLD_DEFAULT, name)))
            get();
    }
}

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();
    testutil::EndBeforeTheTimeLimit();

    SettleTheToolkitsUserFolders();
    {
        const testutil::DisplayHold display;
        if (!display.Ok()) {
            fprintf(stderr, "cannot start the toolkit: %s\n", display.Problem());
            return 1;
        }
        if (!wxEntryStart(argc, argv)) {
            fprintf(stderr, "cannot start the toolkit (is DISPLAY set? run under xvfb-run)\n");
            return 1;
        }
    }
    testutil::InstallAssertHandler();
    // A modal dialog that no test answers fails that test at once.
    testutil::InstallDialogGuard();
    wxLog::SetActiveTarget(new wxLogStderr);
    int rc = 1;
    if (wxTheApp->CallOnInit())
        rc = RUN_ALL_TESTS();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return rc;
}
