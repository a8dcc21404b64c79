// Small helpers for GUI tests: pumping events instead of sleeping.
#pragma once

#include "testutil.h"

#include <wx/app.h>
#include <wx/event.h>
#include <wx/stattext.h>
#include <wx/utils.h>
#include <wx/window.h>

#include <chrono>
#include <functional>
#include <set>
#include <string>

namespace testutil {

// Process pending events a few times so sizes and shown state settle.
inline void Pump(int rounds = 10)
{
    for (int i = 0; i < rounds; ++i) {
        wxYield();
        wxMilliSleep(1);
    }
}

// Pump until the condition holds or the time limit passes; returns the
// condition.  The limit is wall-clock time, not a number of rounds: on a loaded
// machine each round can take far longer than its millisecond of sleep, and a
// slow X server can take seconds to deliver an event.
inline bool PumpUntil(const std::function<bool()>& cond, int timeoutMs = kWaitLimitMs)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!cond() && std::chrono::steady_clock::now() < deadline) {
        wxYield();
        wxMilliSleep(1);
    }
    return cond();
}

// Pump until the window has been drawn after this call: the X server has
// mapped it, so a window manager has framed and placed it, and its place and
// size have reached the toolkit.  A top-level window counts as shown
// (IsShown, IsShownOnScreen) as soon as Show() returns, before the manager
// has even seen it; what is read of its place before then can change under
// the test.  Returns whether it was drawn within the time limit.
inline bool PumpUntilDrawn(wxWindow* window, int timeoutMs = kWaitLimitMs)
{
    bool drawn = false;
    auto onPaint = [&drawn](wxPaintEvent& event) {
        drawn = true;
        event.Skip();
    };
    window->Bind(wxEVT_PAINT, onPaint);
    // Drawn already, it is drawn again only when something asks for it.
    window->Refresh();
    PumpUntil([&drawn] { return drawn; }, timeoutMs);
    window->Unbind(wxEVT_PAINT, onPaint);
    return drawn;
}

// While it lives, gathers the texts of the labels that are drawn or handle
// any event while the program shows itself busy (wxIsBusy): the line of a
// wait window (wxBusyInfo) among them.
class BusyLabelWatch : public wxEventFilter {
public:
    BusyLabelWatch() { wxEvtHandler::AddFilter(this); }
    ~BusyLabelWatch() override { wxEvtHandler::RemoveFilter(this); }
    BusyLabelWatch(const BusyLabelWatch&) = delete;
    BusyLabelWatch& operator=(const BusyLabelWatch&) = delete;
    int FilterEvent(wxEvent& event) override
    {
        if (wxIsBusy()) {
            if (auto* label = wxDynamicCast(event.GetEventObject(), wxStaticText))
                m_labels.insert(std::string(label->GetLabelText().utf8_str()));
        }
        return Event_Skip;
    }
    const std::set<std::string>& Labels() const { return m_labels; }

private:
    std::set<std::string> m_labels;
};

} // namespace testutil

class wxApp;
// Defined by a GUI test executable that needs the program's own application
// object (so that wxGetApp() is real); see testmain_gui.cpp.
wxApp* PimbrelCreateTestApp();
