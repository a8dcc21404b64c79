// The Viewers page of the Preferences dialog: the viewer and editor commands
// per file type, edited in the command editor panel on a private copy of the
// host's commands that OK copies back and Cancel discards.
#pragma once

#include "foundation/wxeditorcommandmanager.h"

#include <wx/panel.h>

class ebPreferencesHost;
class wxCommandEditorPanel;

enum { ID_VIEWERSPAGE_COMMAND_EDITOR = 13007 };

class ebApplicationSettingsViewersPage : public wxPanel {
public:
    // The page works with the host, which is not owned and must outlive it.
    ebApplicationSettingsViewersPage(ebPreferencesHost& host, wxWindow* parent, wxWindowID id,
                                     const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                                     long style = wxNO_BORDER | wxTAB_TRAVERSAL);
    void CreateControls();

    // The plain transfer, then the panel shows the copy's file types.  True.
    bool TransferDataToWindow() override;
    // The plain transfer, then the host's commands are replaced by copies of
    // the edited ones.  True.
    bool TransferDataFromWindow() override;

    static bool ShowToolTips();

    wxEditorCommandManager m_commandManager;
    wxCommandEditorPanel* m_commandEditorPanel;

private:
    // Takes the copy of the host's commands.
    void Init();
    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style);

    ebPreferencesHost& m_host;

    wxDECLARE_CLASS(ebApplicationSettingsViewersPage);
};
