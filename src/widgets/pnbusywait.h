// The wait a window shows while it fills its controls with many items.
#pragma once

#include <wx/string.h>

#include <cstddef>
#include <memory>

class wxBusyCursor;
class wxBusyInfo;
class wxWindow;

// From how many items a work shows each sign of the wait: the busy cursor
// from where it takes a noticeable moment, and a line saying what is being
// done from where it takes about a second.
struct pnBusyWaitFrom {
    size_t cursor;
    size_t message;
};

// Shows, while it lives, that a work over count items keeps the program
// busy: nothing below from.cursor items; the busy cursor from there; from
// from.message items also the line of the format (which takes the count,
// grouped as pnGroupedCount writes it, as its one %s), over the window given
// (centred on the screen without one).  The window it goes over (when
// shown) and then the line are drawn before the constructor returns (as far
// as the display draws both within two seconds): the work that follows holds
// the event loop, and a window left undrawn would stay blank until it ends.
// A request to close a window that comes meanwhile is made again once the
// event loop runs again, after the work.
class pnBusyWait {
public:
    pnBusyWait(size_t count, const pnBusyWaitFrom& from, const wxString& format, wxWindow* over);
    ~pnBusyWait();
    pnBusyWait(const pnBusyWait&) = delete;
    pnBusyWait& operator=(const pnBusyWait&) = delete;

private:
    std::unique_ptr<wxBusyCursor> m_cursor;
    std::unique_ptr<wxBusyInfo> m_info;
};
