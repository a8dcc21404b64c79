// The Viewers page of the Preferences dialog: the viewer and editor commands
// per file type, edited in the command editor panel on a private copy of the
// host's commands that OK copies back and Cancel discards.
#pragma once

#include "foundation/wxeditorcommandmanager.h"

#include <wx/panel.h>

class wxCommandEditorPanel;

enum { ID_VIEWERSPAGE_COMMAND_EDITOR = 13007 };

class ebApplicationSettingsViewersPage : public wxPanel {
public:
    ebApplicationSettingsViewersPage() { Init(); }
    ebApplicationSettingsViewersPage(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                                     const wxSize& size = wxDefaultSize, long style = wxNO_BORDER | wxTAB_TRAVERSAL);

    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxNO_BORDER | wxTAB_TRAVERSAL);
    // Takes the copy of the host's commands.
    void Init();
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
    wxDECLARE_DYNAMIC_CLASS(ebApplicationSettingsViewersPage);
};
