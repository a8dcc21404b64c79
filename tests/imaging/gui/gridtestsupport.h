// A thumbnail grid in a frame of known size for the GUI tests, with helpers
// that send it mouse and key events and a recorder of the events it sends.
#pragma once

#include "imaging/wxthumbnailctrl.h"

#include "guitestutil.h"

#include <wx/frame.h>

#include <string>
#include <vector>

struct SentEvent {
    wxEventType type;
    int index;
    int flags;
    bool operator==(const SentEvent& other) const
    {
        return type == other.type && index == other.index && flags == other.flags;
    }
};

std::string Describe(const std::vector<SentEvent>& events);

// Short names for the expected event lists.
SentEvent Selected(int index);
SentEvent Deselected(int index);
SentEvent Clicked(int index, int flags = 0);

class GridWindow {
public:
    // count items named "/pictures/imgNN.jpg" in a grid of the given client size.
    GridWindow(long style, int count, const wxSize& client = wxSize(400, 300));
    ~GridWindow();
    GridWindow(const GridWindow&) = delete;
    GridWindow& operator=(const GridWindow&) = delete;

    wxThumbnailCtrl* Ctrl() const { return m_ctrl; }
    wxFrame* Frame() const { return m_frame; }

    // Sends a mouse event at a point inside the item's cell (window coordinates).
    void Mouse(wxEventType type, int index, int flags = 0);
    void MouseAt(wxEventType type, const wxPoint& point, int flags = 0);
    void Key(int keyCode, int flags = 0);

    // Events the grid sent, as seen by its parent (they propagate upwards).
    std::vector<SentEvent> events;
    std::vector<int> Selection() const;

private:
    wxFrame* m_frame;
    wxThumbnailCtrl* m_ctrl;
};
