// A lightweight row (or column) of bitmap tools that is not a window of its own: it
// occupies a rectangle of a parent window, which forwards its painting and mouse
// events to the strip; a left click on a tool becomes a menu command with the tool's
// id.
#pragma once

#include <wx/bitmap.h>
#include <wx/event.h>
#include <wx/gdicmn.h>
#include <wx/toolbar.h>

#include <vector>

class wxDC;
class wxMouseEvent;
class wxWindow;

// A tool of a strip: the toolkit's toolbar tool record with its top-left corner
// relative to the strip, set by wxToolStrip::Realize.
class wxToolStripTool : public wxToolBarToolBase {
public:
    using wxToolBarToolBase::wxToolBarToolBase;

    int GetXOffset() const { return m_xOffset; }
    int GetYOffset() const { return m_yOffset; }
    void SetOffsets(int x, int y)
    {
        m_xOffset = x;
        m_yOffset = y;
    }

private:
    int m_xOffset = 0;
    int m_yOffset = 0;
};

// Call order: construct, add tools, Realize, then have the parent call Paint from its
// paint handler and ProcessMouseEvent from its mouse handler (skipping the event when
// it returns false). Realize again after changing the tools and repaint the parent.
class wxToolStrip : public wxEvtHandler {
    wxDECLARE_CLASS(wxToolStrip);

public:
    // With wxTB_HORIZONTAL in style the tools run left to right, otherwise top to
    // bottom. The strip does not connect itself to the parent.
    wxToolStrip(wxWindow* parent, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxTB_HORIZONTAL);
    ~wxToolStrip() override;

    // Draws every tool that is not a separator and has a valid bitmap, with its mask.
    virtual void Paint(wxDC& dc);
    // A left-button press on a tool sends its command; true then, false otherwise.
    virtual bool ProcessMouseEvent(wxMouseEvent& event);

    virtual void SetToolBitmapSize(const wxSize& size) { m_toolBitmapSize = size; }
    virtual wxSize GetToolBitmapSize() const { return m_toolBitmapSize; }

    // The strip owns the tool from now on.
    virtual void AddTool(wxToolStripTool* tool);
    // A new tool (a separator for wxID_SEPARATOR); wxID_ANY gets a fresh id.
    virtual void AddTool(int id, const wxBitmap& bitmap, const wxString& shortHelp);
    virtual void AddSeparator();
    // Takes the tool out without deleting it (the caller owns it again); false when
    // it was not in the strip.
    virtual bool RemoveTool(wxToolStripTool* tool);
    // Deletes every tool.
    virtual void ClearTools();

    // Lays the tools out: each after the previous one, 2 pixels of packing after a
    // tool, 5 pixels for a separator; the strip then takes the length of the row and
    // the tool bitmap size across.
    virtual void Realize();

    virtual void SetSize(int x, int y, int width, int height);
    virtual void SetPosition(const wxPoint& pos) { m_position = pos; }
    virtual void SetSize(const wxSize& size) { m_size = size; }
    virtual wxPoint GetPosition() const { return m_position; }
    virtual wxSize GetSize() const { return m_size; }
    virtual wxRect GetRect() const { return wxRect(m_position, m_size); }

    // The first tool (not a separator, with a valid bitmap) whose rectangle holds the
    // point, in the parent's client coordinates; null when there is none.
    virtual wxToolStripTool* HitTest(const wxPoint& pt);
    // Sends a menu command with the id through the strip's handlers, then the
    // parent's when none of them handled it.
    virtual void OnLeftClick(int id);
    virtual wxWindow* GetParent() { return m_parent; }

    const std::vector<wxToolStripTool*>& GetTools() const { return m_tools; }

private:
    long m_style;
    wxPoint m_position;
    wxSize m_size;
    wxWindow* m_parent;
    std::vector<wxToolStripTool*> m_tools;
    wxSize m_toolBitmapSize{16, 16};
    int m_separatorSize = 5;
    int m_toolPacking = 2;
};
