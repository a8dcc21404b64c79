// The main window: the only top-level window, parent of the document's dialogs.
#pragma once

#include <wx/docview.h>

class ebMainFrame : public wxDocParentFrame {
public:
    // Loads the recent-file list from the configuration's "FileHistory" group.
    ebMainFrame(wxDocManager* manager, wxFrame* parent, wxWindowID id, const wxString& title,
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                long style = wxDEFAULT_FRAME_STYLE);
    // Clears the application's main-window pointer when it points here.
    ~ebMainFrame() override;

    // Commits the main panel's pending edits into the open document.
    bool SaveEdits();

private:
    // Asks before stopping a running audio batch (No keeps the window open),
    // stops speech, saves the string table, deletes the run's temporary files
    // and records the window's state and geometry in the settings; then the
    // document manager closes the project (asking to save it) and the window
    // goes.
    void OnCloseWindow(wxCloseEvent& event);

    wxDECLARE_CLASS(ebMainFrame);
    wxDECLARE_EVENT_TABLE();
};
