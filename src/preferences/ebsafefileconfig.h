// The application configuration file, written through the program's safe save
// (a checked temporary file renamed over the old one) instead of the toolkit's
// own flush, and read without expanding "$NAME" references.
#pragma once

#include <wx/fileconf.h>

class ebSafeFileConfig : public wxFileConfig {
public:
    // An empty local file name means the per-user file that the toolkit names
    // after the application (the running application's name when appName is
    // empty too).  Environment-variable expansion starts off.
    ebSafeFileConfig(const wxString& appName, const wxString& vendorName, const wxString& localFile,
                     const wxString& globalFile, long style);
    // Flushes; a file that cannot be written keeps its previous content.
    ~ebSafeFileConfig() override;

    // Writes the local file when anything changed, creating its folder when
    // missing.  False, with the previous file left whole, the changes kept
    // for another try and why in GetFlushFailure, when it could not be
    // written (a file that is no regular one is never replaced).
    bool Flush(bool currentOnly = false) override;
    // Why the last Flush failed, as a sentence naming the file; empty after
    // one that succeeded.
    const wxString& GetFlushFailure() const { return m_flushFailure; }

    // Nothing more is written: not by Flush, not when the object goes.
    void DiscardChanges()
    {
        m_discard = true;
        DisableAutoSave();
    }

    // The local file that Flush writes.
    const wxString& GetLocalPath() const { return m_localPath; }

    // The path the toolkit gives the per-user file of an application.
    static wxString DefaultLocalPath(const wxString& appName, long style);

private:
    // The local file's text as the configuration would write it now.
    wxString CurrentText();

    wxString m_localPath;
    // The text last read or written: Flush writes only when it changed.
    wxString m_savedText;
    bool m_discard = false;
    wxString m_flushFailure;
};
