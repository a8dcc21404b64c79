// The tool strip: layout offsets, painting, hit testing and the commands of clicks.
#include "widgets/wxtoolstrip.h"

#include "guitestutil.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/image.h>

#include <vector>

namespace {

// The background brush has to be set before Clear, because Clear fills the bitmap with that brush.
// The uniform colour lets the paint test recognise a tool from a single pixel.
wxBitmap Solid(int width, int height, const wxColour& colour = *wxRED)
{
    wxBitmap bitmap(width, height, 24);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(wxBrush(colour));
    dc.Clear();
    return bitmap;
}

// A frame that receives the strip's unhandled commands.
struct StripFrame {
    // The handler does not call Skip, so a command that reaches the frame is recorded and goes no
    // further.
    StripFrame()
    {
        frame = new wxFrame(nullptr, wxID_ANY, wxT("Strip"));
        frame->Bind(wxEVT_MENU, [this](wxCommandEvent& e) { commands.push_back(e.GetId()); });
    }
    // wxWidgets top-level windows are disposed of with Destroy rather than delete, which is why
    // the frame lives on the heap.
    ~StripFrame() { frame->Destroy(); }
    wxFrame* frame;
    std::vector<int> commands;
};

// Builds the event by hand, so no real pointer or shown window is needed. The coordinates are
// those of the strip's parent, not of the strip.
wxMouseEvent LeftDownAt(int x, int y)
{
    wxMouseEvent event(wxEVT_LEFT_DOWN);
    event.m_x = x;
    event.m_y = y;
    event.m_leftDown = true;
    return event;
}

// A tool that reports its destruction.
class WatchedTool : public wxToolStripTool {
public:
    // The flag must outlive the tool, since the destructor writes through the pointer.
    WatchedTool(int id, const wxBitmap& bitmap, bool* destroyed)
        : wxToolStripTool(nullptr, id, wxEmptyString, bitmap), m_destroyed(destroyed)
    {
    }
    ~WatchedTool() override { *m_destroyed = true; }

private:
    bool* m_destroyed;
};

} // namespace

TEST(ToolStrip, RealizeLaysToolsOutWithPackingAndSeparators)
{
    struct Row {
        const char* what;
        long style;
        std::vector<wxSize> tools;  // 0 x 0 stands for a separator
        std::vector<int> offsets;   // along the strip
        wxSize size;
    };
    // Each tool advances the position by its own length plus 2, and the last one does so too: 16 +
    // 2 = 18, the separator adds 5 to give 23, and 23 + 16 + 2 = 41. Vertically, 18 + 24 + 2 = 44.
    // An empty strip has no length but is still 16 thick.
    const Row rows[] = {
        {"horizontal", wxTB_HORIZONTAL, {wxSize(16, 16), wxSize(0, 0), wxSize(16, 16)}, {0, 18, 23},
         wxSize(41, 16)},
        {"vertical", wxTB_VERTICAL, {wxSize(16, 16), wxSize(16, 24)}, {0, 18}, wxSize(16, 44)},
        {"empty", wxTB_HORIZONTAL, {}, {}, wxSize(0, 16)},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        wxToolStrip strip(nullptr, wxPoint(10, 20), wxDefaultSize, r.style);
        for (const wxSize& tool : r.tools) {
            if (tool == wxSize(0, 0))
                strip.AddSeparator();
            else
                strip.AddTool(wxID_ANY, Solid(tool.x, tool.y), wxT("Tool"));
        }
        strip.Realize();
        // A separator counts as an entry in GetTools. The assertion stops the test here on a
        // mismatch, so the loop below cannot index past the end.
        ASSERT_EQ(r.offsets.size(), strip.GetTools().size());
        for (size_t i = 0; i < r.offsets.size(); ++i) {
            const wxToolStripTool* tool = strip.GetTools()[i];
            const bool horizontal = r.style == wxTB_HORIZONTAL;
            EXPECT_EQ(r.offsets[i], horizontal ? tool->GetXOffset() : tool->GetYOffset()) << i;
            EXPECT_EQ(0, horizontal ? tool->GetYOffset() : tool->GetXOffset()) << i;
        }
        EXPECT_EQ(r.size, strip.GetSize());
        // Tool offsets are relative to the strip, and only the rectangle carries its position.
        EXPECT_EQ(wxRect(wxPoint(10, 20), r.size), strip.GetRect());
    }
}

TEST(ToolStrip, LeftClickOnAToolSendsItsCommand)
{
    StripFrame f;
    wxToolStrip strip(f.frame, wxPoint(10, 20));
    strip.AddTool(101, Solid(16, 16), wxT("First"));
    strip.AddSeparator();
    strip.AddTool(wxID_ANY, Solid(16, 16), wxT("Fresh id"));
    strip.AddTool(103, wxNullBitmap, wxT("No picture"));
    strip.Realize();
    // Index 2, because the separator occupies index 1.
    const int freshId = strip.GetTools()[2]->GetId();
    EXPECT_NE(wxID_ANY, freshId);

    // With the strip at x = 10, the first tool covers strip positions 0 to 15, the separator
    // starts at 18, the second tool covers 23 to 38 and the tool without a picture starts at 41.
    const struct {
        const char* what;
        wxPoint at;  // in the frame's client coordinates
        int command;  // 0: no command, result false
    } rows[] = {
        {"first tool", wxPoint(10, 20), 101},
        {"packing gap", wxPoint(10 + 17, 25), 0},
        {"separator", wxPoint(10 + 20, 25), 0},
        {"tool with a fresh id", wxPoint(10 + 23 + 5, 25), freshId},
        {"tool without picture", wxPoint(10 + 41 + 1, 25), 0},
        {"outside the strip", wxPoint(5, 5), 0},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        // Without this, a command from an earlier row would be compared again.
        f.commands.clear();
        wxMouseEvent click = LeftDownAt(r.at.x, r.at.y);
        EXPECT_EQ(r.command != 0, strip.ProcessMouseEvent(click));
        EXPECT_EQ(r.command ? std::vector<int>{r.command} : std::vector<int>{}, f.commands);
    }

    wxMouseEvent right(wxEVT_RIGHT_DOWN);
    right.m_x = 12;
    right.m_y = 22;
    EXPECT_FALSE(strip.ProcessMouseEvent(right)) << "only the left button counts";

    // A handler on the strip itself takes the command before the parent.
    std::vector<int> own;
    // This handler does not skip the event either, so the command stops at the strip and the
    // frame's list stays empty.
    strip.Bind(wxEVT_MENU, [&own](wxCommandEvent& e) { own.push_back(e.GetId()); });
    f.commands.clear();
    strip.OnLeftClick(101);
    EXPECT_EQ(std::vector<int>{101}, own);
    EXPECT_TRUE(f.commands.empty());
}

TEST(ToolStrip, PaintDrawsToolsAtTheirOffsets)
{
    wxToolStrip strip(nullptr, wxPoint(4, 6));
    strip.AddTool(1, Solid(10, 10, *wxRED), wxEmptyString);
    strip.AddSeparator();
    strip.AddTool(2, Solid(10, 10, *wxBLUE), wxEmptyString);
    strip.Realize();
    wxBitmap canvas = Solid(60, 30, *wxWHITE);
    {
        // The inner block destroys the device context, which releases the canvas before it is
        // converted to an image.
        wxMemoryDC dc(canvas);
        strip.Paint(dc);
    }
    const wxImage image = canvas.ConvertToImage();
    auto at = [&image](int x, int y) { return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)); };
    EXPECT_EQ(*wxRED, at(4, 6));
    EXPECT_EQ(*wxWHITE, at(4 + 11, 6)) << "packing and separator stay blank";
    // 17 is 10 + 2 for the first tool plus 5 for the separator.
    EXPECT_EQ(*wxBLUE, at(4 + 17, 6));
    EXPECT_EQ(*wxWHITE, at(3, 5));
}

TEST(ToolStrip, RemovedToolsSurviveClearedToolsDoNot)
{
    bool removedGone = false, clearedGone = false;
    auto* removed = new WatchedTool(1, Solid(16, 16), &removedGone);
    {
        wxToolStrip strip(nullptr);
        strip.AddTool(removed);
        strip.AddTool(new WatchedTool(2, Solid(16, 16), &clearedGone));
        // Removing detaches the tool without deleting it, so the pointer stays valid and the
        // caller holds it. A second removal finds nothing and returns false.
        EXPECT_TRUE(strip.RemoveTool(removed));
        EXPECT_FALSE(strip.RemoveTool(removed));
        EXPECT_FALSE(removedGone);
        strip.ClearTools();
        EXPECT_TRUE(clearedGone);
        EXPECT_TRUE(strip.GetTools().empty());
        strip.AddTool(removed);  // can be added again; the strip owns it once more
    }
    EXPECT_TRUE(removedGone);
}
