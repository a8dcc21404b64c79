// The program's document manager.  The toolkit's takes a recent file that is
// there but is no regular file (a folder, a pipe) for one that is gone,
// says so and drops it from the list; this one lets the project say why it
// cannot be opened, as it does on every other road.
#pragma once

#include <wx/docview.h>

class ebDocManager : public wxDocManager {
public:
    ebDocManager();

private:
    void OnRecentFile(wxCommandEvent& event);

    wxDECLARE_EVENT_TABLE();
};
