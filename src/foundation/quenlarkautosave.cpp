// Bookkeeping for automatic saving and the recovery list in the configuration.
#include "foundation/quenlarkautosave.h"

#include <wx/config.h>
#include <wx/filename.h>
#include <wx/time.h>

#include <climits>

namespace {

// Compares a remembered save time with the local clock to tell when a save is due, and keeps
// entries in a configuration group whose values join a path and its autosave path with "|".
// Recording and clearing first enter the group through GroupScope, then look the path up with
// FindEntry, which searches whichever group is current. The static methods share no state except
// the configuration passed in.
const wxString kKeyFormat = wxT("AutoSave%d");

// Enters the group for the lifetime of the object and then returns to the path
// the configuration had before.
class GroupScope {
public:
    GroupScope(wxConfigBase& config, const wxString& group)
        : m_config(config), m_oldPath(config.GetPath())
    {
        m_config.SetPath(group);
    }
    // An empty saved path is restored as "/", which names the root explicitly.
    ~GroupScope() { m_config.SetPath(m_oldPath.empty() ? wxString(wxT("/")) : m_oldPath); }
    GroupScope(const GroupScope&) = delete;
    GroupScope& operator=(const GroupScope&) = delete;

private:
    wxConfigBase& m_config;
    wxString m_oldPath;
};

} // namespace

QuenlarkAutoSave::QuenlarkAutoSave() : m_lastSaved(wxGetLocalTime()) {}

void QuenlarkAutoSave::RecordLastSaved()
{
    m_lastSaved = wxGetLocalTime();
}

bool QuenlarkAutoSave::ShouldAutoSave(long minutes) const
{
    if (minutes <= 0)
        return false;
    // An interval too long to be reached is never due (and must not overflow).
    if (minutes > LONG_MAX / 60)
        return false;
    const long now = wxGetLocalTime();
    const long interval = minutes * 60;
    if (m_lastSaved > 0 && m_lastSaved > LONG_MAX - interval)
        return false;
    // Strictly later: saved at 1000 with 5 minutes, a save is due from 1301, not at 1300.
    return now > m_lastSaved + interval;
}

wxString QuenlarkAutoSave::GetAutoSaveFileName(const wxString& path)
{
    wxString folder, name, extension;
    wxFileName::SplitPath(path, &folder, &name, &extension, wxPATH_UNIX);
    // "/a/b.txt" gives "/a/b-autosave.txt".
    return folder + wxT("/") + name + wxT("-autosave.") + extension;
}

wxString QuenlarkAutoSave::FindEntry(wxConfigBase& config, const wxString& path)
{
    wxString key;
    long cookie = 0;
    for (bool more = config.GetFirstEntry(key, cookie); more;
         more = config.GetNextEntry(key, cookie)) {
        const wxString value = config.Read(key, wxString());
        if (value.BeforeFirst(wxT('|')) == path)
            return key;
    }
    return wxString();
}

bool QuenlarkAutoSave::RecordAutoSaveInfo(const wxString& group, wxConfigBase& config,
                                          const wxString& path, const wxString& autoSavePath)
{
    GroupScope scope(config, group);
    // Reusing the key found updates the path's entry instead of adding a second one.
    wxString key = FindEntry(config, path);
    for (int i = 0; key.empty(); ++i) {
        const wxString candidate = wxString::Format(kKeyFormat, i);
        // A subgroup's name counts as taken too. With AutoSave0 and AutoSave2 in use, the new
        // entry becomes AutoSave1.
        if (!config.HasEntry(candidate) && !config.HasGroup(candidate))
            key = candidate;
    }
    const wxString copy = autoSavePath.empty() ? GetAutoSaveFileName(path) : autoSavePath;
    config.Write(key, path + wxT("|") + copy);
    return true;
}

bool QuenlarkAutoSave::ClearAutoSaveInfo(const wxString& group, wxConfigBase& config,
                                         const wxString& path)
{
    GroupScope scope(config, group);
    const wxString key = FindEntry(config, path);
    // The false keeps the group even when its last entry goes, so the current path still exists
    // until the scope ends.
    if (!key.empty() && (config.HasEntry(key) || config.HasGroup(key)))
        config.DeleteEntry(key, false);
    return true;
}

bool QuenlarkAutoSave::ClearAllAutoSaveInfo(const wxString& group, wxConfigBase& config)
{
    // No GroupScope here: the group is deleted by name from outside, not while it is the current
    // path.
    return config.DeleteGroup(group);
}

bool QuenlarkAutoSave::GetAutoSaveFilesToRecover(const wxString& group, wxConfigBase& config,
                                                 wxArrayString& paths,
                                                 wxArrayString& autoSavePaths)
{
    GroupScope scope(config, group);
    paths.clear();
    autoSavePaths.clear();
    wxString key;
    long cookie = 0;
    for (bool more = config.GetFirstEntry(key, cookie); more;
         more = config.GetNextEntry(key, cookie)) {
        const wxString value = config.Read(key, wxString());
        // Both lists grow together, so equal indexes belong to one entry. A value without "|" goes
        // whole into both.
        paths.push_back(value.BeforeFirst(wxT('|')));
        autoSavePaths.push_back(value.AfterLast(wxT('|')));
    }
    return !paths.empty();
}
