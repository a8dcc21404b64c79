// The application's viewer and editor commands: the display-free manager with
// the two things it leaves to the user interface, the pop-up menu of several
// candidate commands and the message about internal commands.
#pragma once

#include "foundation/wxeditorcommandmanager.h"

class wxMenu;

class ebEditorCommandManager : public wxEditorCommandManager {
public:
    ebEditorCommandManager();
    ~ebEditorCommandManager() override;

    // The menu of the last pop-up, owned; null before the first.
    wxMenu* m_popupMenu;

protected:
    // Builds the pop-up menu (replacing the previous one) and shows it over
    // the window; without a window the menu is only built.
    void ShowPopupMenu(wxWindow* window, const wxArrayString& labels) override;
    // A message box: "Internal commands currently unimplemented."
    void ReportInternalCommand() override;
    // A message box saying the command ran nothing.
    void ReportEmptyCommand(const wxEditorCommand& command) override;
};
