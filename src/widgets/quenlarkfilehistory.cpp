// Loading the recent-file list, moving entries stored on a previous data
// drive to the current one.
#include "widgets/quenlarkfilehistory.h"

#include "foundation/quenlarkfileutilities.h"

#include <wx/config.h>
#include <wx/filefn.h>
#include <wx/filehistory.h>

void pnFileHistoryLoadWithVolumeSubstitution(wxFileHistory& history, wxConfigBase& config,
                                             const wxString& newVolume,
                                             const wxString& oldVolume)
{
    wxArrayString taken;
    for (int i = 1; taken.GetCount() < static_cast<size_t>(history.GetMaxFiles()); ++i) {
        const wxString key = wxString::Format(wxT("file%d"), i);
        wxString entry;
        if (!config.Read(key, &entry) || entry.empty())
            break;
        if (wxFileExists(entry)) {
            taken.Insert(entry, 0);
            continue;
        }
        wxString moved;
        if (QuenlarkFileUtilities::GetFilenameSubstitutingVolume(entry, moved, newVolume, oldVolume,
                                                                 true)) {
            taken.Insert(moved, 0);
            config.Write(key, moved);
        }
    }
    // Each addition goes to the top, so adding the newest last keeps "file1" first.
    for (const wxString& file : taken)
        history.AddFileToHistory(file);
}
