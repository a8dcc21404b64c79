// Forwards the standard edit commands to a target window.
#include "widgets/pneditredirectionevthandler.h"

#include <wx/window.h>

// Routes menu commands and update events for the listed edit ids through Redirect to the target
// window. What the target handles ends here; what it leaves is skipped and goes on to the next
// handler.
wxBEGIN_EVENT_TABLE(pnEditRedirectionEvtHandler, wxEvtHandler)
    EVT_MENU(wxID_CUT, pnEditRedirectionEvtHandler::OnCommand)
    EVT_MENU(wxID_COPY, pnEditRedirectionEvtHandler::OnCommand)
    EVT_MENU(wxID_PASTE, pnEditRedirectionEvtHandler::OnCommand)
    EVT_MENU(wxID_CLEAR, pnEditRedirectionEvtHandler::OnCommand)
    EVT_MENU(wxID_SELECTALL, pnEditRedirectionEvtHandler::OnCommand)
    EVT_MENU(wxID_UNDO, pnEditRedirectionEvtHandler::OnCommand)
    EVT_MENU(wxID_REDO, pnEditRedirectionEvtHandler::OnCommand)
    EVT_UPDATE_UI(wxID_CUT, pnEditRedirectionEvtHandler::OnUpdate)
    EVT_UPDATE_UI(wxID_COPY, pnEditRedirectionEvtHandler::OnUpdate)
    EVT_UPDATE_UI(wxID_PASTE, pnEditRedirectionEvtHandler::OnUpdate)
    EVT_UPDATE_UI(wxID_CLEAR, pnEditRedirectionEvtHandler::OnUpdate)
    EVT_UPDATE_UI(wxID_SELECTALL, pnEditRedirectionEvtHandler::OnUpdate)
    EVT_UPDATE_UI(wxID_UNDO, pnEditRedirectionEvtHandler::OnUpdate)
    EVT_UPDATE_UI(wxID_REDO, pnEditRedirectionEvtHandler::OnUpdate)
wxEND_EVENT_TABLE()

void pnEditRedirectionEvtHandler::OnCommand(wxCommandEvent& event) { Redirect(event); }

void pnEditRedirectionEvtHandler::OnUpdate(wxUpdateUIEvent& event) { Redirect(event); }

// The target gets the same event object, so an enabled state it sets on an update event reaches
// the sender. GetEventHandler starts at the handler last pushed on the target. With ProcessEvent
// instead, an unhandled command would climb to the target's parents and could come back here
// without end.
void pnEditRedirectionEvtHandler::Redirect(wxEvent& event)
{
    // The target must not pass the event back up to us, so only its own
    // handler chain sees it.
    if (!m_target || !m_target->GetEventHandler()->ProcessEventLocally(event))
        event.Skip();
}
