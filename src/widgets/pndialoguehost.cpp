// The dialogue with the user through message boxes and the installed help.
#include "widgets/pndialoguehost.h"

#include "widgets/wxuicustomization.h"

#include <wx/msgdlg.h>
#include <wx/window.h>

// Supplies a dialogue host's default help and report behaviour, and a host that turns each
// question or message into a modal wxMessageBox. The parent window is looked up through the stored
// function at each call, not remembered.
void pnDialogueHost::ShowHelp(int topic, wxWindow* parent)
{
    wxUICustomization::ShowHelpTopic(topic, parent);
}

void pnDialogueHost::ReportOver(wxWindow*, const wxString& message, const wxString& caption, long style)
{
    Report(message, caption, style);
}

pnMessageBoxDialogue::pnMessageBoxDialogue(std::function<wxWindow*()> parent) : m_parent(std::move(parent)) {}

wxWindow* pnMessageBoxDialogue::GetParentWindow()
{
    return m_parent ? m_parent() : nullptr;
}

// Only a wxYES result counts as true: No, Cancel or the OK of a style without Yes and No buttons
// gives false.
bool pnMessageBoxDialogue::Ask(const wxString& message, const wxString& caption, long style)
{
    return wxMessageBox(message, caption, style, GetParentWindow()) == wxYES;
}

void pnMessageBoxDialogue::Report(const wxString& message, const wxString& caption, long style)
{
    wxMessageBox(message, caption, style, GetParentWindow());
}

void pnMessageBoxDialogue::ReportOver(wxWindow* window, const wxString& message, const wxString& caption, long style)
{
    wxMessageBox(message, caption, style, window ? wxGetTopLevelParent(window) : GetParentWindow());
}
