// The tool strip: layout, painting, hit testing and commands.
#include "widgets/wxtoolstrip.h"

#include <wx/dc.h>
#include <wx/window.h>

#include <algorithm>

// Keeps a list of owned tools and turns it into a painted, clickable row or column. Realize gives
// each tool its offset; Paint and HitTest both add that offset to the strip's position, so moving
// the strip needs no new layout. A press goes from ProcessMouseEvent through HitTest to
// OnLeftClick, which sends the command.
wxIMPLEMENT_CLASS(wxToolStrip, wxEvtHandler);

wxToolStrip::wxToolStrip(wxWindow* parent, const wxPoint& pos, const wxSize& size, long style)
    : m_style(style), m_position(pos), m_size(size), m_parent(parent)
{
}

wxToolStrip::~wxToolStrip()
{
    ClearTools();
}

void wxToolStrip::AddTool(wxToolStripTool* tool)
{
    m_tools.push_back(tool);
}

void wxToolStrip::AddTool(int id, const wxBitmap& bitmap, const wxString& shortHelp)
{
    AddTool(new wxToolStripTool(nullptr, id, wxEmptyString, bitmap, wxNullBitmap, wxITEM_NORMAL,
                                nullptr, shortHelp, wxEmptyString));
}

void wxToolStrip::AddSeparator()
{
    AddTool(wxID_SEPARATOR, wxNullBitmap, wxEmptyString);
}

bool wxToolStrip::RemoveTool(wxToolStripTool* tool)
{
    auto found = std::find(m_tools.begin(), m_tools.end(), tool);
    if (found == m_tools.end())
        return false;
    // The remaining tools keep their offsets, leaving a gap until the next Realize.
    m_tools.erase(found);
    return true;
}

void wxToolStrip::ClearTools()
{
    for (wxToolStripTool* tool : m_tools)
        delete tool;
    m_tools.clear();
}

void wxToolStrip::SetSize(int x, int y, int width, int height)
{
    m_position = wxPoint(x, y);
    m_size = wxSize(width, height);
}

void wxToolStrip::Realize()
{
    // Two tools 16 wide with a separator between them get the offsets 0, 18 and 23, and the strip
    // becomes 41 long, the last tool's packing included. This replaces any size set before.
    const bool horizontal = (m_style & wxTB_HORIZONTAL) != 0;
    int offset = 0;
    for (wxToolStripTool* tool : m_tools) {
        if (horizontal)
            tool->SetOffsets(offset, 0);
        else
            tool->SetOffsets(0, offset);
        if (tool->IsSeparator()) {
            offset += m_separatorSize;
        } else {
            const wxBitmap bitmap = tool->GetNormalBitmap();
            // A tool without a valid bitmap still takes up its packing.
            const int length = bitmap.IsOk() ? (horizontal ? bitmap.GetWidth() : bitmap.GetHeight()) : 0;
            offset += m_toolPacking + length;
        }
    }
    m_size = horizontal ? wxSize(offset, m_toolBitmapSize.GetHeight())
                        : wxSize(m_toolBitmapSize.GetWidth(), offset);
}

void wxToolStrip::Paint(wxDC& dc)
{
    for (wxToolStripTool* tool : m_tools) {
        if (tool->IsSeparator())
            continue;
        const wxBitmap bitmap = tool->GetNormalBitmap();
        if (bitmap.IsOk())
            dc.DrawBitmap(bitmap, m_position.x + tool->GetXOffset(), m_position.y + tool->GetYOffset(),
                          true);
    }
}

wxToolStripTool* wxToolStrip::HitTest(const wxPoint& pt)
{
    for (wxToolStripTool* tool : m_tools) {
        if (tool->IsSeparator())
            continue;
        const wxBitmap bitmap = tool->GetNormalBitmap();
        if (!bitmap.IsOk())
            continue;
        // The packing belongs to no tool: with a bitmap 16 wide at offset 0, x = 15 hits it, while
        // 16 and 17 miss.
        const wxRect rect(m_position.x + tool->GetXOffset(), m_position.y + tool->GetYOffset(),
                          bitmap.GetWidth(), bitmap.GetHeight());
        if (rect.Contains(pt))
            return tool;
    }
    return nullptr;
}

bool wxToolStrip::ProcessMouseEvent(wxMouseEvent& event)
{
    if (!event.LeftDown())
        return false;
    const wxPoint pt = event.GetPosition();
    // Checked before the tools, so a SetSize after Realize also limits what can be clicked.
    if (!GetRect().Contains(pt))
        return false;
    wxToolStripTool* tool = HitTest(pt);
    if (!tool)
        return false;
    OnLeftClick(tool->GetId());
    return true;
}

void wxToolStrip::OnLeftClick(int id)
{
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetEventObject(this);
    // A handler of the strip that skips the event counts as not having handled it, so the parent
    // gets it as well.
    if (!ProcessEvent(event) && m_parent)
        m_parent->GetEventHandler()->ProcessEvent(event);
}
