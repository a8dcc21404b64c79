// Helpers of the start-up, settings, locale and resource tests: environment
// overrides, running the built program as a child process, and small zips.
#pragma once

#include <wx/string.h>

#include <map>
#include <string>
#include <vector>

namespace shelltest {

// Sets environment variables for the life of the object and then puts the
// previous values (or their absence) back.
class EnvOverride {
public:
    EnvOverride() = default;
    ~EnvOverride();
    EnvOverride(const EnvOverride&) = delete;
    EnvOverride& operator=(const EnvOverride&) = delete;

    void Set(const wxString& name, const wxString& value);
    void Unset(const wxString& name);

private:
    void Remember(const wxString& name);
    struct Previous {
        bool had;
        wxString value;
    };
    std::map<wxString, Previous> m_previous;
};

// The per-user folders of a run, all inside one folder: HOME, XDG_CONFIG_HOME,
// XDG_DATA_HOME and XDG_CACHE_HOME.
struct UserFolders {
    explicit UserFolders(const wxString& home);
    wxString home, config, data, cache;
    // "Pimbrel" in the data folder, and the configuration file.
    wxString UserDataDir() const { return data + wxT("/Pimbrel"); }
    wxString ConfigFile() const { return config + wxT("/Pimbrel.conf"); }
};

struct RunResult {
    int status = -1;        // the exit status; -1 when it did not exit
    int signal = 0;         // the signal that ended it
    bool timedOut = false;  // still running after two minutes, and killed
    std::string out;
    std::string err;
};

// The built program (beside the build tree's src folder).
wxString ProgramPath();
// Runs the program with the arguments in the folder, with a clean
// environment: the user folders, this process's DISPLAY, LANG=C.UTF-8 and
// PATH.  Output and errors are captured separately.
RunResult RunProgram(const std::vector<wxString>& args, const wxString& folder,
                     const UserFolders& user, const std::vector<wxString>& extraEnv = {});

// Writes a zip with the given entries (name, bytes).
bool WriteZip(const wxString& path, const std::vector<std::pair<wxString, std::string>>& entries);

// Copies the source tree's sample book into the folder; its project file
// is folder + "/sample.ebkproj".
bool CopySample(const wxString& folder);

// Checks an EPUB with epubcheck; true when it reports no error.  The report
// is returned in report.
bool EpubCheck(const wxString& epub, std::string& report);

} // namespace shelltest
