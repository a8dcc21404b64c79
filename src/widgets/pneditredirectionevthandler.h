// An event handler that hands the standard edit commands (cut, copy, paste,
// clear, select all, undo, redo) and their update events to a target window.
#pragma once

#include <wx/event.h>

class wxWindow;

class pnEditRedirectionEvtHandler : public wxEvtHandler {
public:
    // The target is not owned; it may be null, in which case every event is
    // skipped so normal processing goes on.
    explicit pnEditRedirectionEvtHandler(wxWindow* target = nullptr) : m_target(target) {}
    ~pnEditRedirectionEvtHandler() override = default;

    void SetTarget(wxWindow* target) { m_target = target; }
    wxWindow* GetTarget() const { return m_target; }

    void OnCommand(wxCommandEvent& event);
    void OnUpdate(wxUpdateUIEvent& event);

private:
    void Redirect(wxEvent& event);

    wxWindow* m_target;

    wxDECLARE_EVENT_TABLE();
};
