// Portable-mode state: whether the program runs from an external drive with
// its settings and data on that drive.  Held by the application object and
// filled at start-up from "startup.cnf" in the application folder.
#pragma once

#include <wx/string.h>

class wxPortability {
public:
    wxPortability() { Init(); }

    // Clears both flags and both paths.
    void Init();
    void Copy(const wxPortability& other);

    // Reads "startup.cnf" from the application folder and sets the four
    // fields, asking for the data drive when the file says the data lives on
    // an external drive that cannot be found from the program's own location.
    // The folder may be replaced by the support folder that the file names.
    // False only when the user cancelled the drive question: start-up then
    // ends.  True (and nothing changed) when there is no "startup.cnf".
    // With mayAsk false (a batch run, where nobody can answer) no question is
    // shown: the drive the file records is used when it exists, else the
    // volume that holds the program (or, when the data only lives on an
    // external drive, no data drive at all), and a line on standard error
    // says which.
    bool DetectPortableMode(wxString& appDir, bool mayAsk = true);

    // Writes a start-up file through a temporary file, so a failed write
    // leaves any previous file whole.  False when it could not be written;
    // nothing is logged.
    static bool WriteStartupSettingsFile(const wxString& path, const wxString& configLocation,
                                         const wxString& appSupportFilesDir,
                                         bool runningFromExternalDrive,
                                         const wxString& externalDrive);

    bool m_runningFromExternalDrive = false;
    // True while portable mode runs with its settings and data on the data drive.
    bool m_dataDriveInUse = false;
    // The portable configuration file; its folder is the user data folder in portable mode.
    wxString m_settingsFile;
    // The external volume's path; may be empty.
    wxString m_dataDrive;
};

// Name of the start-up file in the application folder.
extern const wxChar* const pnSTARTUP_FILE_NAME;
