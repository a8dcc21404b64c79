// Helpers of the start-up, settings, locale and resource tests: environment
// overrides, running the built program as a child process, and small zips.
#pragma once

#include "testutil.h"

#include <wx/string.h>

#include <map>
#include <string>
#include <vector>

namespace shelltest {

// The environment and user-folder helpers live in the shared test support.
using testutil::EnvOverride;
using testutil::UserFolders;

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
// environment: the user folders, this process's DISPLAY, LANG=C.UTF-8,
// PATH and sanitizer options.  Output and errors are captured separately.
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
