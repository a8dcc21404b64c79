// The wait a window shows while it fills its controls with many items.
#include "widgets/pnbusywait.h"

#include <wx/busyinfo.h>
#include <wx/utils.h>

pnBusyWait::pnBusyWait(size_t count, const pnBusyWaitFrom& from, const wxString& format, wxWindow* over)
{
    if (count >= from.cursor)
        m_cursor = std::make_unique<wxBusyCursor>();
    if (count >= from.message)
        m_info = std::make_unique<wxBusyInfo>(wxString::Format(format, count), over);
}

pnBusyWait::~pnBusyWait() = default;
