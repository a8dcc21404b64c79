// The wait a window shows while it fills its controls with many items.
#include "widgets/pnbusywait.h"

#include "foundation/pntextutilities.h"

#include <wx/busyinfo.h>
#include <wx/eventfilter.h>
#include <wx/evtloop.h>
#include <wx/stopwatch.h>
#include <wx/toplevel.h>
#include <wx/utils.h>

namespace {

// How long the display is given to draw a window before the work starts.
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

// Lets the display draw the top-level window of the window given (all of
// it) before a work that holds the event loop, as far as the display does so
// within kDrawLimitMs (a window it does not draw by then is not waited for
// longer).  Only the events that draw the screen are handled meanwhile: the
// user's input, idle time and the events the program queued wait until the
// event loop runs again.  Nothing for a window not shown.
void DrawBeforeWork(wxWindow* window)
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
    const wxStopWatch clock;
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
    DrawBeforeWork(over);
    m_info = std::make_unique<wxBusyInfo>(wxString::Format(format, pnGroupedCount(count)), over);
    // The line's own window, which the toolkit made last.
    if (!wxTopLevelWindows.IsEmpty())
        DrawBeforeWork(wxTopLevelWindows.GetLast()->GetData());
}

pnBusyWait::~pnBusyWait() = default;
