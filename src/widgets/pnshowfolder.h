// Showing a folder in the desktop's file manager, and telling the user when no
// program could open it.
#pragma once

#include <wx/string.h>

class pnDialogueHost;
class wxWindow;

// Hands the folder to the desktop's opener without waiting for it. When the
// opener cannot be started, or ends with a failure, the dialogue reports that
// the folder could not be opened, naming it and the reason: at once, or later
// from the event loop, and then only while the window that asked still exists
// (the dialogue must live as long as that window).
void pnShowFolder(const wxString& folder, wxWindow* asking, pnDialogueHost& dialogue);
