// The program's document manager: recent files that are no regular file.
#include "project/ebdocmanager.h"

#include <wx/filehistory.h>
#include <wx/filename.h>

wxBEGIN_EVENT_TABLE(ebDocManager, wxDocManager)
    EVT_MENU_RANGE(wxID_FILE1, wxID_FILE9, ebDocManager::OnRecentFile)
wxEND_EVENT_TABLE()

ebDocManager::ebDocManager()
    : wxDocManager(0, true)
{
}

void ebDocManager::OnRecentFile(wxCommandEvent& event)
{
    wxFileHistory* history = GetFileHistory();
    const int n = event.GetId() - wxID_FILE1;
    if (history && n >= 0 && size_t(n) < history->GetCount()) {
        const wxString path = history->GetHistoryFile(size_t(n));
        // The entry stays: the path is still there, and the message says
        // what is wrong with it.
        if (wxFileName::Exists(path) && !wxFileName::FileExists(path)) {
            CreateDocument(path, wxDOC_SILENT);
            return;
        }
    }
    // A file that is there or gone: the toolkit's own way.
    event.Skip();
}
