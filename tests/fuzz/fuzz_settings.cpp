// The configuration file on arbitrary bytes, read as start-up reads it: the
// display language, the settings with their defaults, the toolbar the user
// customised and the recent files (as portable mode reads them, moved from the
// previous data drive to the current one).  Reading the settings creates the folders
// they name; here only folders inside the scratch folder can be made, so a
// fuzzed path never reaches the rest of the machine.
#include "fuzzsupport.h"

#include "app/ebmainframe.h"
#include "foundation/gvportablefolders.h"
#include "preferences/ebsafefileconfig.h"
#include "preferences/ebsettings.h"
#include "widgets/quenlarkfilehistory.h"
#include "widgets/wxcustomisabletoolbar.h"

#include <wx/docview.h>
#include <wx/utils.h>

#include <cerrno>
#include <cstring>
#include <string>

#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

std::string g_sandbox;

} // namespace

// Every folder the settings would create goes through here.
extern "C" int mkdir(const char* path, mode_t mode)
{
    const std::string folder = path;
    if (g_sandbox.empty() || folder.compare(0, g_sandbox.size() + 1, g_sandbox + "/") != 0 ||
        folder.find("..") != std::string::npos) {
        errno = EACCES;
        return -1;
    }
    return int(syscall(SYS_mkdir, path, mode));
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::StartToolkit(true);
    if (g_sandbox.empty()) {
        g_sandbox = std::string(fuzz::ScratchFolder().utf8_str());
        // The defaults' folders (documents, templates) land in the scratch folder too.
        wxSetEnv(wxT("HOME"), fuzz::ScratchPath(wxT("home")));
        wxSetEnv(wxT("XDG_CONFIG_HOME"), fuzz::ScratchPath(wxT("config")));
        wxSetEnv(wxT("XDG_DATA_HOME"), fuzz::ScratchPath(wxT("data")));
        wxSetEnv(wxT("XDG_DOCUMENTS_DIR"), fuzz::ScratchPath(wxT("home/Documents")));
    }
    const wxString path = fuzz::ScratchPath(wxT("Pimbrel.conf"));
    if (!fuzz::WriteFile(path, data, size))
        return 0;
    ebSafeFileConfig config(wxEmptyString, wxEmptyString, path, wxEmptyString, wxCONFIG_USE_LOCAL_FILE);
    config.DiscardChanges();

    wxString language;
    config.Read(wxT("Misc/DisplayLanguage"), &language);
    gvPortableState portable;
    ebSettings settings;
    settings.Init(portable);
    settings.LoadConfig(config, portable);

    wxToolBarCustomisationManager toolbars;
    auto* info = new wxToolBarCustomisationInfo(ebMAIN_TOOLBAR_NAME);
    ebMainFrame::CreateCustomisation(info);
    toolbars.Add(info);
    toolbars.Load(wxT("/Toolbars"), config);

    wxFileHistory history;
    config.SetPath(wxT("/FileHistory"));
    pnFileHistoryLoadWithVolumeSubstitution(history, config, fuzz::ScratchPath(wxT("stick")),
                                            settings.m_lastExternalDrive);
    config.SetPath(wxT("/"));
    return 0;
}
