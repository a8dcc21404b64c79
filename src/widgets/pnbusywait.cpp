// The wait a window shows while it fills its controls with many items.
#include "widgets/pnbusywait.h"

#include "foundation/pntextutilities.h"

#include <wx/busyinfo.h>
#include <wx/eventfilter.h>
#include <wx/evtloop.h>
#include <wx/stopwatch.h>
#include <wx/toplevel.h>
#include <wx/utils.h>
#include <wx/weakref.h>

#include <vector>

namespace {

// How long the display is given to draw the window and then the line before
// the work starts, both together.
const long kDrawLimitMs = 2000;

// Notes when anything inside one top-level window is painted.
class PaintWatch : public wxEventFilter {
public:
    explicit PaintWatch(wxWindow* topLevel) : m_topLevel(topLevel) { wxEvtHandler::AddFilter(this); }
    ~PaintWatch() override { wxEvtHandler::RemoveFilter(this); }
    PaintWatch(const PaintWatch&) = delete;
    PaintWatch& operator=(const PaintWatch&) = delete;

    int FilterEvent(wxEvent& event) override
    {
        if (event.GetEventType() == wxEVT_PAINT) {
            auto* window = wxDynamicCast(event.GetEventObject(), wxWindow);
            if (window && wxGetTopLevelParent(window) == m_topLevel)
                m_painted = true;
        }
        return Event_Skip;
    }
    bool Painted() const { return m_painted; }

private:
    wxWindow* m_topLevel;
    bool m_painted = false;
};

// Holds back, while it lives, the requests to close a top-level window (the
// window manager's, through the close box, among them), and makes each again
// from the event loop once it runs again.  A dialog whose controls are filled
// while it is being shown (from ShowModal, before its modal loop) and that
// took a close request then would end as a window not yet modal, by hiding:
// ShowModal would then run its loop for a hidden dialog that nothing ends.
// Made again later, the request finds the dialog modal and ends it as the
// user asked; a window gone by then is not asked.
class CloseHold {
public:
    CloseHold() = default;
    ~CloseHold()
    {
        for (Held& held : m_held) {
            if (held.window)
                held.window->RemoveEventHandler(held.handler.get());
        }
        for (const Request& request : m_requests) {
            if (!request.window)
                continue;
            const wxWeakRef<wxWindow> window = request.window;
            const bool force = request.force;
            request.window->CallAfter([window, force] {
                if (window)
                    window->Close(force);
            });
        }
    }
    CloseHold(const CloseHold&) = delete;
    CloseHold& operator=(const CloseHold&) = delete;

    // Holds the requests of every top-level window there is now (not held
    // yet): a window made meanwhile (the line's own) is held from here on.
    void HoldEveryWindow()
    {
        for (wxWindow* window : wxTopLevelWindows) {
            bool held = false;
            for (const Held& one : m_held)
                held = held || one.window == window;
            if (held)
                continue;
            auto handler = std::make_unique<wxEvtHandler>();
            handler->Bind(wxEVT_CLOSE_WINDOW, [this, window](wxCloseEvent& event) { Note(window, event); });
            window->PushEventHandler(handler.get());
            m_held.push_back({window, std::move(handler)});
        }
    }

private:
    struct Held {
        wxWeakRef<wxWindow> window;
        std::unique_ptr<wxEvtHandler> handler;
    };
    struct Request {
        wxWeakRef<wxWindow> window;
        bool force;
    };

    void Note(wxWindow* window, wxCloseEvent& event)
    {
        // The window stays open for now: a caller that may hear so does.
        if (event.CanVeto())
            event.Veto();
        for (Request& request : m_requests) {
            if (request.window == window) {
                request.force = request.force || !event.CanVeto();
                return;
            }
        }
        m_requests.push_back({window, !event.CanVeto()});
    }

    std::vector<Held> m_held;
    std::vector<Request> m_requests;
};

// Lets the display draw the top-level window of the window given (all of
// it) before a work that holds the event loop, as far as the display does so
// before the clock reaches kDrawLimitMs (a window it does not draw by then is
// not waited for longer).  Nothing for a window not shown.
//
// Only the toolkit's events of the user interface's own are handled
// meanwhile: the user's clicks and keys, idle time and the events the program
// queued (CallAfter among them) wait until the event loop runs again.  Those
// handled are the drawing, but also the window manager's moves, resizes and
// focus changes, its close requests (which the caller holds back) and, as
// GTK runs them from its own loop whatever is asked, every timer.  That is
// safe for today's windows: the work has not started, so a resize or focus
// change finds the controls as they were, and their timers only wake idle
// processing (which waits), or belong to the picture browser, which is not
// open while a window fills.
void DrawBeforeWork(wxWindow* window, const wxStopWatch& clock)
{
    wxWindow* topLevel = window ? wxGetTopLevelParent(window) : nullptr;
    if (!topLevel || !topLevel->IsShown())
        return;
    // Outside any event loop (before the main loop runs), one of its own.
    std::unique_ptr<wxGUIEventLoop> own;
    wxEventLoopBase* loop = wxEventLoopBase::GetActive();
    if (!loop) {
        own = std::make_unique<wxGUIEventLoop>();
        loop = own.get();
    }
    const PaintWatch watch(topLevel);
    // A window drawn already is drawn again, which takes a moment: its paint
    // tells that the display has all of it.
    topLevel->Refresh();
    while (!watch.Painted() && clock.Time() < kDrawLimitMs) {
        loop->YieldFor(wxEVT_CATEGORY_UI);
        if (!watch.Painted())
            wxMilliSleep(1);
    }
}

} // namespace

pnBusyWait::pnBusyWait(size_t count, const pnBusyWaitFrom& from, const wxString& format, wxWindow* over)
{
    if (count >= from.cursor)
        m_cursor = std::make_unique<wxBusyCursor>();
    if (count < from.message)
        return;
    CloseHold hold;
    const wxStopWatch clock;
    hold.HoldEveryWindow();
    DrawBeforeWork(over, clock);
    m_info = std::make_unique<wxBusyInfo>(wxString::Format(format, pnGroupedCount(count)), over);
    // The line's own window, which the toolkit made last.
    hold.HoldEveryWindow();
    if (!wxTopLevelWindows.IsEmpty())
        DrawBeforeWork(wxTopLevelWindows.GetLast()->GetData(), clock);
}

pnBusyWait::~pnBusyWait() = default;
