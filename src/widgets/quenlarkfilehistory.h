// Loading the recent-file list, moving entries stored on a previous data
// drive to the current one.  Here rather than with the other volume helpers
// of foundation because the history is a GUI class.
#pragma once

#include <wx/string.h>

class wxConfigBase;
class wxFileHistory;

// Loads "file1", "file2", ... of the configuration's current group into the
// history, keeping their order, up to the history's capacity; the first
// missing or empty entry ends the list.  A missing file is taken (and its
// entry rewritten) only when moving it from the old volume to the new one
// finds it; otherwise it is dropped and its entry left as it was.
void pnFileHistoryLoadWithVolumeSubstitution(wxFileHistory& history, wxConfigBase& config,
                                             const wxString& newVolume,
                                             const wxString& oldVolume);
