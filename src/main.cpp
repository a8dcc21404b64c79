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
    return ebRunProgram(argc, argv);
}
