/*
 * Keeps a wxFileConfig whose local file is written only when its contents have changed, and then
 * through the program's own saving routine instead of the toolkit's. The constructor loads the
 * file and remembers its text; Flush compares the present text with that and saves any difference,
 * and the destructor flushes once more unless the changes are to be discarded. The remembered text
 * moves forward only after a successful save, so a failed one is tried again at the next Flush.
 */
#include "preferences/ebsafefileconfig.h"

#include "foundation/quenlarkfileutilities.h"

#include <wx/app.h>
#include <wx/convauto.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/sstream.h>

#include <cerrno>

wxString ebSafeFileConfig::DefaultLocalPath(const wxString& appName, long style)
{
    wxString name = appName;
    if (name.empty() && wxTheApp)
        name = wxTheApp->GetAppName();
    return wxFileConfig::GetLocalFileName(name, style);
}

namespace {

wxString ResolveLocalPath(const wxString& appName, const wxString& localFile, long style)
{
    // Without the local-file style the path is empty, and Flush then succeeds without writing.
    if (!(style & wxCONFIG_USE_LOCAL_FILE))
        return wxString();
    if (localFile.empty())
        return ebSafeFileConfig::DefaultLocalPath(appName, style);
    return localFile;
}

} // namespace

// The path is worked out twice because the base class is constructed before m_localPath exists.
ebSafeFileConfig::ebSafeFileConfig(const wxString& appName, const wxString& vendorName,
                                   const wxString& localFile, const wxString& globalFile, long style)
    : wxFileConfig(appName, vendorName, ResolveLocalPath(appName, localFile, style), globalFile,
                   style, wxConvAuto()),
      m_localPath(ResolveLocalPath(appName, localFile, style))
{
    // Values with text such as $HOME or %PATH% are read back literally, not expanded.
    SetExpandEnvVars(false);
    // The toolkit's destructor would flush through its own path.
    DisableAutoSave();
    // Taken after loading, as the baseline for Flush; with no changes the file is left untouched.
    m_savedText = CurrentText();
}

ebSafeFileConfig::~ebSafeFileConfig()
{
    if (!m_discard)
        Flush();
}

wxString ebSafeFileConfig::CurrentText()
{
    // The stream and Save use the same UTF-8 conversion, so non-ASCII text survives the round
    // trip.
    wxStringOutputStream text(nullptr, wxConvUTF8);
    Save(text, wxConvUTF8);
    return text.GetString();
}

bool ebSafeFileConfig::Flush(bool)
{
    m_flushFailure.clear();
    if (m_localPath.empty() || m_discard)
        return true;
    const wxString text = CurrentText();
    if (text == m_savedText)
        return true;
    const wxString folder = wxPathOnly(m_localPath);
    // A bare file name has an empty folder part, so there is nothing to create. Logging is
    // silenced because a folder that cannot be made shows up as a failed save below.
    if (!folder.empty() && !wxDirExists(folder)) {
        wxLogNull quiet;
        QuenlarkFileUtilities::MkDirRecursively(folder);
    }
    const wxScopedCharBuffer bytes = text.utf8_str();
    // Cleared so that an error left by an earlier call is not reported as the cause of this
    // failure.
    errno = 0;
    if (!QuenlarkFileUtilities::SafeSaveBytes(m_localPath, bytes.data(), bytes.length(), false)) {
        m_flushFailure = QuenlarkFileUtilities::DescribeWriteFailure(m_localPath, errno);
        return false;
    }
    m_savedText = text;
    return true;
}
