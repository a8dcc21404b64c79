#include "app/ebmainframe.h"

#include "app/ebapp.h"
#include "app/ebfilehistory.h"

#include <wx/config.h>
#include <wx/filehistory.h>
#include <wx/msgdlg.h>

wxIMPLEMENT_CLASS(ebMainFrame, wxDocParentFrame);

wxBEGIN_EVENT_TABLE(ebMainFrame, wxDocParentFrame)
    EVT_CLOSE(ebMainFrame::OnCloseWindow)
wxEND_EVENT_TABLE()

ebMainFrame::ebMainFrame(wxDocManager* manager, wxFrame* parent, wxWindowID id, const wxString& title,
                         const wxPoint& pos, const wxSize& size, long style)
    : wxDocParentFrame(manager, parent, id, title, pos, size, style)
{
    wxConfigBase* config = wxTheApp ? wxGetApp().m_config : nullptr;
    if (manager && manager->GetFileHistory() && config) {
        const wxString previousPath = config->GetPath();
        config->SetPath(wxT("/FileHistory"));
        gvLoadFileHistory(*manager->GetFileHistory(), *config);
        config->SetPath(previousPath);
    }
}

ebMainFrame::~ebMainFrame()
{
    if (GetMainFrame() == this)
        SetMainFrame(nullptr);
}

bool ebMainFrame::SaveEdits()
{
    // The main panel with its editable fields arrives with the main window.
    return true;
}

void ebMainFrame::OnCloseWindow(wxCloseEvent& event)
{
    ebApp& app = wxGetApp();
    // The audio batch works in the background: ask before cutting it short.
    if (app.m_batchEncoder.IsBusy()) {
        if (event.CanVeto()
            && wxMessageBox(_("Still encoding - really quit?"), app.m_settings.m_longAppName,
                            wxYES_NO | wxICON_QUESTION, this) != wxYES) {
            event.Veto();
            return;
        }
        app.m_batchEncoder.Stop();
    }
    if (app.m_espeak.IsSpeaking())
        app.m_espeak.Stop();

    app.SaveStringTable();
    app.DeleteTemporaryFiles();

    ebSettings& settings = app.m_settings;
    if (IsIconized()) {
        settings.m_frameStatus = 2;
    } else if (IsMaximized()) {
        settings.m_frameStatus = 3;
    } else {
        settings.m_frameStatus = 1;
        const wxRect rect = GetRect();
        settings.m_windowX = rect.x;
        settings.m_windowY = rect.y;
        settings.m_windowWidth = rect.width;
        settings.m_windowHeight = rect.height;
    }
    // The document manager closes the project, asking to save it.
    event.Skip();
}
