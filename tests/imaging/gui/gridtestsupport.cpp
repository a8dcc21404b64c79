/*
 * Puts a thumbnail grid in a shown frame, drives it with synthetic input and records what it sends
 * back. The constructor waits for the layout, fills the grid and then binds the recorder on the
 * frame. Mouse and Key hand their events straight to the control's handler, so the reactions are
 * in events once the call returns. Selected, Deselected and Clicked build the entries to compare
 * with that list, and Describe turns a list into text.
 */
#include "gridtestsupport.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

const char* TypeName(wxEventType type)
{
    if (type == wxEVT_COMMAND_THUMBNAIL_ITEM_SELECTED)
        return "selected";
    if (type == wxEVT_COMMAND_THUMBNAIL_ITEM_DESELECTED)
        return "deselected";
    if (type == wxEVT_COMMAND_THUMBNAIL_LEFT_CLICK)
        return "left-click";
    if (type == wxEVT_COMMAND_THUMBNAIL_LEFT_DCLICK)
        return "double-click";
    if (type == wxEVT_COMMAND_THUMBNAIL_MIDDLE_CLICK)
        return "middle-click";
    if (type == wxEVT_COMMAND_THUMBNAIL_RIGHT_CLICK)
        return "right-click";
    if (type == wxEVT_COMMAND_THUMBNAIL_RETURN)
        return "return";
    return "?";
}

// Works for mouse and key events alike, since both derive from wxKeyboardState.
void SetModifiers(wxKeyboardState& state, int flags)
{
    state.SetShiftDown((flags & wxTHUMBNAIL_SHIFT_DOWN) != 0);
    state.SetControlDown((flags & wxTHUMBNAIL_CTRL_DOWN) != 0);
    state.SetAltDown((flags & wxTHUMBNAIL_ALT_DOWN) != 0);
}

} // namespace

std::string Describe(const std::vector<SentEvent>& events)
{
    std::ostringstream out;
    // Zero flags are left out: Selected(3) followed by Deselected(4) gives "selected(3)
    // deselected(4) ".
    for (const SentEvent& e : events)
        out << TypeName(e.type) << "(" << e.index << (e.flags ? "," + std::to_string(e.flags) : "") << ") ";
    return out.str();
}

SentEvent Selected(int index)
{
    return {wxEVT_COMMAND_THUMBNAIL_ITEM_SELECTED, index, 0};
}

SentEvent Deselected(int index)
{
    return {wxEVT_COMMAND_THUMBNAIL_ITEM_DESELECTED, index, 0};
}

SentEvent Clicked(int index, int flags)
{
    return {wxEVT_COMMAND_THUMBNAIL_LEFT_CLICK, index, flags};
}

GridWindow::GridWindow(long style, int count, const wxSize& client)
{
    m_frame = new wxFrame(nullptr, wxID_ANY, wxT("grid"));
    m_ctrl = new wxThumbnailCtrl(m_frame, wxID_ANY, wxDefaultPosition, client, style | wxBORDER_NONE);
    m_frame->SetClientSize(client);
    m_frame->Show();
    // Item rectangles depend on the control's size, so the grid is filled only after this wait.
    testutil::PumpUntil([this, client] { return m_ctrl->GetSize() == client; });
    m_ctrl->Freeze();
    for (int i = 0; i < count; ++i)
        m_ctrl->Append(new wxThumbnailItem(wxString::Format(wxT("/pictures/img%02d.jpg"), i)));
    m_ctrl->Thaw();
    const wxEventType types[] = {wxEVT_COMMAND_THUMBNAIL_ITEM_SELECTED, wxEVT_COMMAND_THUMBNAIL_ITEM_DESELECTED,
                                 wxEVT_COMMAND_THUMBNAIL_LEFT_CLICK,    wxEVT_COMMAND_THUMBNAIL_LEFT_DCLICK,
                                 wxEVT_COMMAND_THUMBNAIL_MIDDLE_CLICK,  wxEVT_COMMAND_THUMBNAIL_RIGHT_CLICK,
                                 wxEVT_COMMAND_THUMBNAIL_RETURN};
    // Bound after the items are appended, so nothing sent while filling is recorded.
    for (wxEventType type : types) {
        m_frame->Bind(wxEventTypeTag<wxThumbnailEvent>(type), [this](wxThumbnailEvent& event) {
            EXPECT_EQ(m_ctrl, event.GetEventObject());
            EXPECT_EQ(m_ctrl->GetId(), event.GetId());
            events.push_back({event.GetEventType(), event.GetIndex(), event.GetFlags()});
        });
    }
}

GridWindow::~GridWindow()
{
    // Destroying the frame also deletes the grid, its child. Deletion of a top-level window is
    // deferred, so the pumping lets it happen while this object, which the handlers capture, still
    // exists.
    m_frame->Destroy();
    testutil::Pump(2);
}

void GridWindow::Mouse(wxEventType type, int index, int flags)
{
    wxRect rect;
    // A failed assertion returns here, so a bad index sends no event.
    ASSERT_TRUE(m_ctrl->GetItemRect(index, rect, true));
    // Aims at the middle: a cell at (10, 20) of 80 x 60 is hit at (50, 50).
    MouseAt(type, rect.GetPosition() + wxPoint(rect.width / 2, rect.height / 2), flags);
}

void GridWindow::MouseAt(wxEventType type, const wxPoint& point, int flags)
{
    wxMouseEvent event(type);
    event.SetPosition(point);
    SetModifiers(event, flags);
    event.SetEventObject(m_ctrl);
    event.SetId(m_ctrl->GetId());
    m_ctrl->GetEventHandler()->ProcessEvent(event);
}

void GridWindow::Key(int keyCode, int flags)
{
    wxKeyEvent event(wxEVT_CHAR);
    event.m_keyCode = keyCode;
    SetModifiers(event, flags);
    event.SetEventObject(m_ctrl);
    event.SetId(m_ctrl->GetId());
    m_ctrl->GetEventHandler()->ProcessEvent(event);
}

std::vector<int> GridWindow::Selection() const
{
    const wxArrayInt& selection = m_ctrl->GetSelections();
    return std::vector<int>(selection.begin(), selection.end());
}
