// Portable mode: reading and writing "startup.cnf" and finding the data drive.
#include "app/wxportability.h"

#include "app/wxdriveselectiondialog.h"
#include "foundation/pntextutilities.h"
#include "foundation/quenlarkfileutilities.h"

#include <wx/convauto.h>
#include <wx/fileconf.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/sstream.h>
#include <wx/stream.h>

#include <cstdio>

const wxChar* const pnSTARTUP_FILE_NAME = wxT("startup.cnf");

namespace {

// Expands "~", "." and "..", makes the path absolute and uses long names,
// keeping the letters' case.  Environment variables are expanded once, as
// "startup.cnf" is read, before "%APPDIR%" is replaced: a second expansion
// here would take a "$" in the application folder's own name (or one the
// file wrote escaped) for a reference.
wxString NormalisePath(const wxString& path)
{
    wxFileName name(path);
    name.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_TILDE | wxPATH_NORM_ABSOLUTE | wxPATH_NORM_LONG);
    return name.GetFullPath();
}

// The value as written for the start-up's reading to give it back whole.
// That reading expands "$NAME", "${NAME}" and "$(NAME)" references, and takes
// a backslash before "$" or "%" as saying the character is meant as itself:
// such a backslash goes before every "$", and before every "%" that follows a
// backslash ("%APPDIR%" stays as it is).
wxString EscapeReferences(const wxString& value)
{
    wxString escaped;
    escaped.reserve(value.length());
    wxUniChar previous;
    for (const wxUniChar c : value) {
        if (c == wxT('$') || (c == wxT('%') && previous == wxT('\\')))
            escaped += wxT('\\');
        escaped += c;
        previous = c;
    }
    return escaped;
}

// Shows the drive question; the dialog's end code, with the drive on OK.
int AskForDrive(wxString& drive, bool notRequiredAllowed)
{
    wxDriveSelectionDialog dialog(drive, nullptr, ID_DRIVESELECTIONDIALOG, _("Drive Selection"),
                                  wxDefaultPosition, wxSize(400, 300),
                                  wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);
    dialog.m_notRequired = notRequiredAllowed;
    const int result = dialog.ShowModal();
    if (result == wxID_OK)
        drive = dialog.m_drive;
    return result;
}

} // namespace

void wxPortability::Init()
{
    m_runningFromExternalDrive = false;
    m_dataDriveInUse = false;
    m_settingsFile.clear();
    m_dataDrive.clear();
}

void wxPortability::Copy(const wxPortability& other)
{
    m_runningFromExternalDrive = other.m_runningFromExternalDrive;
    m_dataDriveInUse = other.m_dataDriveInUse;
    m_settingsFile = other.m_settingsFile;
    m_dataDrive = other.m_dataDrive;
}

namespace {

void TellStandardError(const wxString& text)
{
    std::fputs((text + wxT("\n")).utf8_str().data(), stderr);
    std::fflush(stderr);
}

// The drive a batch run uses without asking: the recorded one when it is
// there, else (when fallBackToProgram) the volume holding the program.
wxString DriveWithoutAsking(const wxString& recorded, const wxString& appDir, bool fallBackToProgram)
{
    if (!recorded.empty() && wxDirExists(recorded)) {
        TellStandardError(wxString::Format(_("Batch mode: using the recorded data drive %s without asking."),
                                           pnPathExcerpt(recorded)));
        return recorded;
    }
    if (!fallBackToProgram) {
        TellStandardError(_("Batch mode: no data drive is available; using the ordinary settings without asking."));
        return wxString();
    }
    wxString drive;
    if (!QuenlarkFileUtilities::GetVolumeFromFilename(appDir, drive))
        drive = appDir;
    TellStandardError(
        wxString::Format(_("Batch mode: using the program's own drive %s without asking."), pnPathExcerpt(drive)));
    return drive;
}

} // namespace

bool wxPortability::DetectPortableMode(wxString& appDir, bool mayAsk)
{
    const wxString startupFile =
        QuenlarkFileUtilities::AppendPaths(appDir, pnSTARTUP_FILE_NAME, wxT("/"));
    if (!wxFileExists(startupFile))
        return true;

    wxString configLocation, supportDir;
    {
        // Values pass through the configuration class's expansion of
        // environment variables ("$HOME"), which a file written by hand may
        // use; WriteStartupSettingsFile escapes a "$" it writes.
        wxLogNull quiet;
        wxFileConfig config(wxEmptyString, wxEmptyString, startupFile, wxEmptyString,
                            wxCONFIG_USE_LOCAL_FILE, wxConvAuto());
        config.Read(wxT("Settings/ConfigLocation"), &configLocation);
        config.Read(wxT("Settings/AppSupportFilesDir"), &supportDir);
        config.Read(wxT("Settings/RunningFromExternalDrive"), &m_runningFromExternalDrive);
        m_dataDrive.clear();
        config.Read(wxT("Settings/ExternalDrive"), &m_dataDrive);
    }

    configLocation.Replace(wxT("%APPDIR%"), appDir);
    supportDir.Replace(wxT("%APPDIR%"), appDir);
    if (wxIsAbsolutePath(configLocation))
        configLocation = NormalisePath(configLocation);
    if (wxIsAbsolutePath(supportDir)) {
        appDir = NormalisePath(supportDir);
        m_settingsFile = QuenlarkFileUtilities::AppendPaths(appDir, wxT("settings.cnf"), wxT("/"));
    }

    if (m_runningFromExternalDrive) {
        wxString volume;
        const int applications = appDir.Find(wxT("/Applications/"));
        if (QuenlarkFileUtilities::GetVolumeFromFilename(startupFile, volume)) {
            m_dataDrive = volume;
        } else if (applications != wxNOT_FOUND) {
            m_dataDrive = appDir.Left(applications);
        } else if (!mayAsk) {
            m_dataDrive = DriveWithoutAsking(m_dataDrive, appDir, true);
        } else {
            wxString drive = m_dataDrive;
            if (AskForDrive(drive, false) != wxID_OK)
                return false;
            m_dataDrive = drive;
        }
        m_dataDriveInUse = true;
    }

    if (!m_dataDriveInUse && !mayAsk) {
        // No question, and "startup.cnf" stays as it is for the next run.
        m_dataDrive = DriveWithoutAsking(m_dataDrive, appDir, false);
        m_dataDriveInUse = !m_dataDrive.empty();
        if (!m_dataDriveInUse)
            configLocation.clear();
    } else if (!m_dataDriveInUse) {
        // Installed on the computer with the data on an external drive: ask
        // at every start.
        wxString drive = m_dataDrive;
        const int answer = AskForDrive(drive, true);
        if (answer == ID_DRIVESELECTIONDIALOG_NOTREQUIRED) {
            wxRemoveFile(startupFile);
            m_dataDriveInUse = false;
            m_dataDrive.clear();
            configLocation.clear();
        } else if (answer == wxID_OK) {
            m_dataDrive = drive;
            m_dataDriveInUse = true;
        } else {
            return false;
        }
    }

    if (!configLocation.empty()) {
        if (!wxIsAbsolutePath(configLocation) && !m_dataDrive.empty())
            configLocation = QuenlarkFileUtilities::AppendPaths(m_dataDrive, configLocation, wxT("/"));
        const wxString folder = wxPathOnly(configLocation);
        if (!folder.empty() && !wxDirExists(folder)) {
            wxLogNull quiet;
            QuenlarkFileUtilities::MkDirRecursively(folder);
        }
        m_settingsFile = configLocation;
    }
    return true;
}

bool wxPortability::WriteStartupSettingsFile(const wxString& path, const wxString& configLocation,
                                             const wxString& appSupportFilesDir,
                                             bool runningFromExternalDrive,
                                             const wxString& externalDrive)
{
    wxLogNull quiet;
    // Written by the configuration class that reads it back, so that every
    // value holds one line whatever it holds (a line break, a backslash,
    // blanks at its ends, a "$"), as DetectPortableMode reads it.
    wxMemoryInputStream empty("", 0);
    wxFileConfig config(empty, wxConvUTF8);
    config.Write(wxT("/Settings/ConfigLocation"), EscapeReferences(configLocation));
    if (!appSupportFilesDir.empty())
        config.Write(wxT("/Settings/AppSupportFilesDir"), EscapeReferences(appSupportFilesDir));
    config.Write(wxT("/Settings/RunningFromExternalDrive"), runningFromExternalDrive ? wxT("1") : wxT("0"));
    if (!externalDrive.empty())
        config.Write(wxT("/Settings/ExternalDrive"), EscapeReferences(externalDrive));
    wxStringOutputStream text(nullptr, wxConvUTF8);
    config.Save(text, wxConvUTF8);
    const wxScopedCharBuffer bytes = text.GetString().utf8_str();
    return QuenlarkFileUtilities::SafeSaveBytes(path, bytes.data(), bytes.length(), false);
}
