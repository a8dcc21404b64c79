// Bookkeeping for automatic saving: when a save is due, the name of a file's
// autosave copy, and the list of files with an autosave copy kept in the
// application configuration for recovery after a crash.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

class wxConfigBase;

class QuenlarkAutoSave {
public:
    // The first automatic save is due one interval after the object is made.
    QuenlarkAutoSave();

    // Sets the last-save time to now (local clock, seconds).
    void RecordLastSaved();
    long GetLastSaved() const { return m_lastSaved; }
    void SetLastSaved(long seconds) { m_lastSaved = seconds; }

    // True when minutes is positive and more than that many minutes have
    // passed since the last save.
    bool ShouldAutoSave(long minutes) const;

    // folder + "/" + name + "-autosave." + extension.
    static wxString GetAutoSaveFileName(const wxString& path);

    // The key ("AutoSave%d") of the entry for the path in the configuration's
    // current group, or empty. Only the text before the first "|" of each value
    // is compared (exactly).
    static wxString FindEntry(wxConfigBase& config, const wxString& path);

    // The following work in the named group and leave the configuration's
    // current path as it was.

    // Records or updates the entry "path|autosave path" (an empty autosave path
    // means GetAutoSaveFileName(path)) under the lowest free key. Always true.
    static bool RecordAutoSaveInfo(const wxString& group, wxConfigBase& config,
                                   const wxString& path, const wxString& autoSavePath = wxString());
    // Removes the path's entry if there is one. Always true.
    static bool ClearAutoSaveInfo(const wxString& group, wxConfigBase& config,
                                  const wxString& path);
    // Deletes the whole group; the configuration's result.
    static bool ClearAllAutoSaveInfo(const wxString& group, wxConfigBase& config);
    // Fills the lists with the recorded paths (text before the first "|") and
    // autosave paths (text after the last "|"); true when there was at least one.
    static bool GetAutoSaveFilesToRecover(const wxString& group, wxConfigBase& config,
                                          wxArrayString& paths, wxArrayString& autoSavePaths);

private:
    long m_lastSaved;
};
