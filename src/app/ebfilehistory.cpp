// Reading the recent-file list: the application's portable-mode state decides
// whether its entries move from the previous data drive to the current one.
#include "app/ebfilehistory.h"

#include "app/ebapp.h"
#include "widgets/quenlarkfilehistory.h"

#include <wx/config.h>
#include <wx/filefn.h>
#include <wx/filehistory.h>

void gvLoadFileHistory(wxFileHistory& history, wxConfigBase& config)
{
    const ebApp& app = wxGetApp();
    if (!app.m_portability.m_dataDrive.empty()) {
        pnFileHistoryLoadWithVolumeSubstitution(history, config, app.m_portability.m_dataDrive,
                                                app.m_settings.m_lastExternalDrive);
        return;
    }
    wxArrayString taken;
    for (int i = 1; taken.GetCount() < static_cast<size_t>(history.GetMaxFiles()); ++i) {
        wxString entry;
        if (!config.Read(wxString::Format(wxT("file%d"), i), &entry) || entry.empty())
            break;
        if (wxFileExists(entry))
            taken.Insert(entry, 0);
    }
    for (const wxString& file : taken)
        history.AddFileToHistory(file);
}
