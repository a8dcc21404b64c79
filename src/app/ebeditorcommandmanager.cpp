// The pop-up menu and message of the application's viewer and editor commands.
#include "app/ebeditorcommandmanager.h"

#include <wx/control.h>
#include <wx/intl.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/window.h>

ebEditorCommandManager::ebEditorCommandManager() : m_popupMenu(nullptr) {}

ebEditorCommandManager::~ebEditorCommandManager()
{
    delete m_popupMenu;
}

void ebEditorCommandManager::ShowPopupMenu(wxWindow* window, const wxArrayString& labels)
{
    delete m_popupMenu;
    m_popupMenu = new wxMenu;
    // The commands' titles are the user's: "&" marks no mnemonic in them.
    for (size_t i = 0; i < labels.GetCount(); ++i)
        m_popupMenu->Append(m_firstMenuId + static_cast<int>(i), wxControl::EscapeMnemonics(labels[i]),
                            wxEmptyString);
    if (window)
        window->PopupMenu(m_popupMenu);
}

void ebEditorCommandManager::ReportInternalCommand()
{
    wxMessageBox(_("Internal commands currently unimplemented."), wxMessageBoxCaptionStr, wxOK | wxCENTRE,
                 nullptr);
}

void ebEditorCommandManager::ReportEmptyCommand(const wxEditorCommand& command)
{
    wxMessageBox(GetEmptyCommandMessage(command), wxMessageBoxCaptionStr, wxOK | wxCENTRE, nullptr);
}
