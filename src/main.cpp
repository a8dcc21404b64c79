// Starts the program: the toolkit's entry point with the application object.
#include "app/ebapp.h"

namespace {

wxAppConsole* CreateApplication()
{
    wxAppConsole::CheckBuildOptions(WX_BUILD_OPTIONS_SIGNATURE, "Pimbrel");
    return new ebApp;
}

wxAppInitializer g_appInitializer(CreateApplication);

} // namespace

int main(int argc, char** argv)
{
    const auto environment = ebPrepareEnvironment();
    const int result = wxEntry(argc, argv);
    // Start-up ends the program itself after "-v", "-h" and a batch build,
    // with a status of its own choosing.
    const int requested = ebGetRequestedExitStatus();
    return requested >= 0 ? requested : result;
}
