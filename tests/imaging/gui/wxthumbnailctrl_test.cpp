// The thumbnail grid: geometry, the selection scenarios of clicks, Shift and
// Control clicks and keys (sent as event sequences), item bookkeeping,
// sorting, cell painting and image items.
#include "gridtestsupport.h"

#include "picturefixtures.h"
#include "testutil.h"

#include <gtest/gtest.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/settings.h>

#include <functional>
#include <set>

#include <utime.h>

namespace {

// The two styles differ in multiple selection alone, so a scenario run with kSingle shows what
// Control and Shift do without it.
const long kMulti = wxTHUMBNAIL_MULTIPLE_SELECTION | wxTHUMBNAIL_FILENAME_LABEL | wxVSCROLL;
const long kSingle = wxTHUMBNAIL_FILENAME_LABEL | wxVSCROLL;
const int kShift = wxTHUMBNAIL_SHIFT_DOWN;
const int kCtrl = wxTHUMBNAIL_CTRL_DOWN;
const int kAlt = wxTHUMBNAIL_ALT_DOWN;

// One input of a scenario: a mouse event on an item or a key.
struct Input {
    wxEventType mouse;  // wxEVT_NULL for a key
    // An item index if mouse names an event type, a key code if mouse is wxEVT_NULL.
    int indexOrKey;
    int flags;
};
Input Click(int index, int flags = 0)
{
    return {wxEVT_LEFT_DOWN, index, flags};
}
// wxEVT_NULL in the mouse field is what makes Play treat the input as a key.
Input Press(int key, int flags = 0)
{
    return {wxEVT_NULL, key, flags};
}

// One row of a scenario table: the state to start from, the inputs, and what must hold afterwards.
// The events and the selection are compared in order, so {3, 2, 1} and {1, 2, 3} are different
// results. The value -2 switches a check off because -1 is a real answer, meaning no anchor or no
// focus item.
struct Scenario {
    const char* what;
    long style;
    std::function<void(wxThumbnailCtrl&)> setup;
    std::vector<Input> inputs;
    std::vector<SentEvent> events;
    std::vector<int> selection;
    int anchor;  // -2: not checked
    int focus;   // -2: not checked
};

// Runs one scenario on a fresh grid of twelve items, so no state passes from one row to the next.
// The trace puts the row's text into each failure message, which is needed because the rows of a
// table share these lines.
void Play(const Scenario& s)
{
    SCOPED_TRACE(s.what);
    GridWindow grid(s.style, 12);
    s.setup(*grid.Ctrl());
    // Events caused by the setup are dropped, so the expected list holds just what the inputs
    // send.
    grid.events.clear();
    for (const Input& input : s.inputs) {
        if (input.mouse == wxEVT_NULL)
            grid.Key(input.indexOrKey, input.flags);
        else
            grid.Mouse(input.mouse, input.indexOrKey, input.flags);
    }
    // Both lists are turned into descriptions first, which makes a mismatch readable in the test
    // output.
    EXPECT_EQ(Describe(s.events), Describe(grid.events));
    EXPECT_EQ(s.selection, grid.Selection());
    if (s.anchor != -2) {
        EXPECT_EQ(s.anchor, grid.Ctrl()->GetAnchorItem());
    }
    if (s.focus != -2) {
        EXPECT_EQ(s.focus, grid.Ctrl()->GetFocusItem());
    }
}

// Builds a setup step that selects the items one after the other. The order matters: it becomes
// the order of the selection, and the last item becomes anchor and focus. Selecting({2, 7})
// therefore starts with 7 as the anchor. The vector is captured by value because the step runs
// after this function has returned.
std::function<void(wxThumbnailCtrl&)> Selecting(std::vector<int> items)
{
    return [items](wxThumbnailCtrl& ctrl) {
        for (int i : items)
            ctrl.Select(i, true);
    };
}

} // namespace

// Checks the layout arithmetic with either kind of label. The expected numbers are worked out from
// the text height, since that depends on the font of the machine.
TEST(ThumbnailGrid, CellsLieInAGridOfEqualCells)
{
    for (long labels : {long(wxTHUMBNAIL_FILENAME_LABEL), long(wxTHUMBNAIL_EXTENSION_LABEL)}) {
        SCOPED_TRACE(labels);
        GridWindow grid(labels | wxVSCROLL, 12, wxSize(400, 300));
        wxThumbnailCtrl* ctrl = grid.Ctrl();
        const int th = ctrl->GetThumbnailTextHeight();
        ASSERT_GT(th, 0);
        const bool extension = labels == wxTHUMBNAIL_EXTENSION_LABEL;
        // The width is the 80 pixel picture with 3 on either side. A file name label adds one text
        // line and three gaps of 3, an extension label two lines and four gaps. With a text height
        // of 16 the cells are 105 and 124 high.
        const wxSize cell(86, extension ? 80 + 2 * th + 12 : 80 + th + 9);
        EXPECT_EQ(cell, ctrl->GetThumbnailOverallSize());

        // A column takes 86 + 3 = 89 pixels, so four need 356 and a fifth would need 445, more
        // than the 400 asked for the window. The item positions below rely on four columns, hence
        // the ASSERT.
        const int columns = ctrl->GetClientSize().x / (cell.x + 3);
        ASSERT_EQ(4, columns);
        wxRect rect;
        ASSERT_TRUE(ctrl->GetItemRect(5, rect, false));
        // Item 5 is in the second row and second column: 5 / 4 = 1 and 5 % 4 = 1. Its left edge is
        // 3 + 89 = 92.
        EXPECT_EQ(wxRect(3 + 89, 3 + (cell.y + 3), cell.x, cell.y), rect);
        wxRect image;
        ASSERT_TRUE(ctrl->GetItemRectImage(5, image, false));
        // A file name label pushes the picture up by half a text line from the middle of the cell.
        // With a text height of 16 it starts (105 - 80) / 2 - 8 = 4 pixels below the top of the
        // cell; with an extension label it stays centred, at (124 - 80) / 2 = 22.
        const int raised = extension ? 0 : th / 2;
        EXPECT_EQ(wxRect(rect.x + 3, rect.y + (cell.y - 80) / 2 - raised, 80, 80), image);

        // Vertical scrolling only, in steps of 10 pixels, over the rows plus spacing.
        int unitX = -1, unitY = -1;
        ctrl->GetScrollPixelsPerUnit(&unitX, &unitY);
        EXPECT_EQ(0, unitX);
        EXPECT_EQ(10, unitY);
        // Twelve items in four columns make three rows. For a cell height of 105 that is 3 + 3 *
        // 108 = 327 pixels, and the integer division gives 32 scroll units.
        EXPECT_EQ((3 + 3 * (cell.y + 3)) / 10, ctrl->GetScrollLines(wxVERTICAL));

        struct Hit {
            const char* where;
            wxPoint point;
            int index;  // -1: nothing
        };
        // The points are worked out from the grid's arithmetic. The first column covers x from 3
        // to 88 and the second starts at 92, so 3 + 86 + 1 = 90 is the middle of the gap. The
        // fourth column's spacing ends before 3 + 4 * 89 = 359, so 364 lies to the right of it.
        const Hit hits[] = {
            {"inside a cell", rect.GetPosition() + wxPoint(10, 10), 5},
            {"spacing between cells", wxPoint(3 + 86 + 1, rect.y + 10), -1},
            {"spacing above the first row", wxPoint(10, 1), -1},
            {"right of the last column", wxPoint(3 + 4 * 89 + 5, rect.y + 10), -1},
            {"below the last row", wxPoint(10, 3 + 3 * (cell.y + 3) + 1), -1},
        };
        for (const Hit& hit : hits) {
            int index = -1;
            // The return value tells whether a cell was hit; the index is compared for hits alone,
            // so nothing is asked of it after a miss.
            EXPECT_EQ(hit.index != -1, ctrl->HitTest(hit.point, index)) << hit.where;
            if (hit.index != -1) {
                EXPECT_EQ(hit.index, index) << hit.where;
            }
        }
        // Twelve items have the indices 0 to 11, so 12 is the first one past the end.
        EXPECT_FALSE(ctrl->GetItemRect(12, rect));
        EXPECT_FALSE(ctrl->GetItemRect(-1, rect));
    }
}

TEST(ThumbnailGrid, NarrowGridHasOneColumnAndEmptyGridNoScrolling)
{
    // A window 50 pixels wide is narrower than one 86 pixel cell, so dividing the widths would
    // give no column at all. The grid must still use one, which puts item 3 in the fourth row.
    GridWindow narrow(kSingle, 4, wxSize(50, 300));
    wxRect rect;
    ASSERT_TRUE(narrow.Ctrl()->GetItemRect(3, rect, false));
    EXPECT_EQ(wxPoint(3, 3 + 3 * (narrow.Ctrl()->GetThumbnailOverallSize().y + 3)), rect.GetPosition());

    narrow.Ctrl()->Clear();
    int unitX = -1, unitY = -1;
    narrow.Ctrl()->GetScrollPixelsPerUnit(&unitX, &unitY);
    // A vertical unit of 0 means that the emptied grid does not scroll.
    EXPECT_EQ(0, unitY);

    // Frozen: no scroll bars until the last Thaw.
    narrow.Ctrl()->Freeze();
    narrow.Ctrl()->Freeze();
    narrow.Ctrl()->Append(new wxThumbnailItem(wxT("/a.png")));
    // Freeze was called twice, so this Thaw leaves the grid frozen and the layout must not change
    // yet.
    narrow.Ctrl()->Thaw();
    narrow.Ctrl()->GetScrollPixelsPerUnit(&unitX, &unitY);
    EXPECT_EQ(0, unitY);
    narrow.Ctrl()->Thaw();
    narrow.Ctrl()->GetScrollPixelsPerUnit(&unitX, &unitY);
    EXPECT_EQ(10, unitY);
}

TEST(ThumbnailGrid, ItemsScrollIntoViewBothWays)
{
    GridWindow grid(kMulti, 40, wxSize(400, 250));
    wxThumbnailCtrl* ctrl = grid.Ctrl();
    // Takes the rectangle in window coordinates, that is after scrolling. The bottom edge may
    // overshoot by up to 10 pixels, one scroll step, because the view moves in whole steps and
    // cannot always line up exactly with a row.
    const auto visible = [ctrl](int index) {
        wxRect rect;
        ctrl->GetItemRect(index, rect, true);
        return rect.y >= 0 && rect.GetBottom() < ctrl->GetClientSize().y + 10;
    };
    // The last item has to start out of view, or the checks after End would prove nothing.
    ASSERT_FALSE(visible(39));
    grid.Key(WXK_END);
    EXPECT_EQ(std::vector<int>{0}, grid.Selection());  // nothing selected yet: the first key selects 0
    grid.Key(WXK_END);
    EXPECT_EQ(std::vector<int>{39}, grid.Selection());
    EXPECT_TRUE(visible(39));
    grid.Key(WXK_HOME);
    EXPECT_TRUE(visible(0));
    int x = -1, y = -1;
    ctrl->GetViewStart(&x, &y);
    // Home goes back to the very top, not just far enough to show part of the first row.
    EXPECT_EQ(0, y);
    ctrl->EnsureVisible(30);
    EXPECT_TRUE(visible(30));
    ctrl->EnsureVisible(0);
    EXPECT_TRUE(visible(0));
}

// Each row gives a starting selection, some clicks, and the exact events and state they must lead
// to. In these rows the selection events come before the event for the click itself, so a handler
// of the click finds the new selection in place.
TEST(ThumbnailSelection, MouseScenarios)
{
    // The two Shift clicks trace as follows. From anchor 3, a click on 7 reports 3 to 7 as
    // selected, with 3 reported again. The click on 1 then goes the other way from the same anchor
    // and reports 3, 2, 1. Items 4 to 7 leave the selection without Deselected events. The anchor
    // stays at 3 while the focus moves to 1.
    const Scenario scenarios[] = {
        {"a plain click replaces the selection in its order", kMulti, Selecting({2, 7}), {Click(5)},
         {Deselected(2), Deselected(7), Selected(5), Clicked(5)}, {5}, 5, 5},
        {"a plain click on the only selected item", kMulti, Selecting({5}), {Click(5)}, {Selected(5), Clicked(5)},
         {5}, 5, 5},
        {"control click deselects", kMulti, Selecting({3, 5}), {Click(5, kCtrl)}, {Deselected(5), Clicked(5, kCtrl)},
         {3}, 5, 5},
        {"control click adds", kMulti, Selecting({3}), {Click(8, kCtrl)}, {Selected(8), Clicked(8, kCtrl)}, {3, 8},
         8, 8},
        {"control click without multiple selection replaces", kSingle, Selecting({3, 5}), {Click(5, kCtrl)},
         {Deselected(3), Selected(5), Clicked(5, kCtrl)}, {5}, 5, 5},
        {"control wins over shift", kMulti, Selecting({3}), {Click(6, kCtrl | kShift)},
         {Selected(6), Clicked(6, kCtrl | kShift)}, {3, 6}, 6, 6},
        {"shift click extends from the anchor, twice", kMulti, Selecting({3}), {Click(7, kShift), Click(1, kShift)},
         {Selected(3), Selected(4), Selected(5), Selected(6), Selected(7), Clicked(7, kShift), Selected(3),
          Selected(2), Selected(1), Clicked(1, kShift)},
         {3, 2, 1}, 3, 1},
        {"shift click without an anchor selects only the item", kMulti,
         [](wxThumbnailCtrl& ctrl) {
             // Append forgets the anchor, so the Shift click on 6 has nothing to extend from and
             // selects 6 alone. Items 2 and 4 leave the selection without events.
             ctrl.Select(2, true);
             ctrl.Select(4, true);
             ctrl.Append(new wxThumbnailItem(wxT("/pictures/new.jpg")));
         },
         {Click(6, kShift)}, {Selected(6), Clicked(6, kShift)}, {6}, 6, 6},
        {"shift click without multiple selection is a plain click", kSingle, Selecting({3}), {Click(7, kShift)},
         {Deselected(3), Selected(7), Clicked(7, kShift)}, {7}, 7, 7},
        {"alt click reports its flag", kMulti, Selecting({}), {Click(4, kAlt)}, {Selected(4), Clicked(4, kAlt)}, {4},
         4, 4},
        {"right click moves the focus frame only", kMulti, Selecting({2}), {{wxEVT_RIGHT_DOWN, 5, 0}},
         {{wxEVT_COMMAND_THUMBNAIL_RIGHT_CLICK, 5, 0}}, {2}, 2, 5},
        {"middle and double clicks only report", kMulti, Selecting({2}),
         {{wxEVT_MIDDLE_DOWN, 4, kShift}, {wxEVT_LEFT_DCLICK, 4, 0}},
         {{wxEVT_COMMAND_THUMBNAIL_MIDDLE_CLICK, 4, kShift}, {wxEVT_COMMAND_THUMBNAIL_LEFT_DCLICK, 4, 0}}, {2}, 2, 2},
    };
    for (const Scenario& s : scenarios)
        Play(s);
}

// The gap between cells belongs to no item, so clicks there neither send events nor clear the
// selection. An empty grid ignores clicks and arrow keys as well.
TEST(ThumbnailSelection, ClicksOutsideEveryCellDoNothing)
{
    GridWindow grid(kMulti, 12);
    grid.Ctrl()->Select(2, true);
    grid.events.clear();
    wxRect rect;
    grid.Ctrl()->GetItemRect(0, rect, true);
    // GetRight is the last pixel inside the cell and the gap is 3 pixels wide, so adding 2 lands
    // in its middle.
    for (wxEventType type : {wxEVT_LEFT_DOWN, wxEVT_RIGHT_DOWN, wxEVT_MIDDLE_DOWN, wxEVT_LEFT_DCLICK})
        grid.MouseAt(type, wxPoint(rect.GetRight() + 2, rect.y + 5));
    EXPECT_TRUE(grid.events.empty()) << Describe(grid.events);
    EXPECT_EQ(std::vector<int>{2}, grid.Selection());

    GridWindow empty(kMulti, 0);
    empty.MouseAt(wxEVT_LEFT_DOWN, wxPoint(20, 20));
    empty.Key(WXK_RIGHT);
    empty.Key(WXK_RETURN);
    // Return is reported even without items; its index is -1 with a filled grid too, so a handler
    // has to ask the grid for the selection.
    EXPECT_EQ(Describe({{wxEVT_COMMAND_THUMBNAIL_RETURN, -1, 0}}), Describe(empty.events));
    EXPECT_FALSE(empty.Ctrl()->Navigate(WXK_RIGHT, 0));
}

// Arrow keys that would leave the grid do nothing, while page keys stop at the ends: Down from 9
// would need item 13 and is ignored, but Page Down from 6 aims at 6 + 2 * 4 = 14 and lands on 11.
// With Shift held, Right and Down from anchor 4 reach 5 and then 9, and each step reports the
// whole range from the anchor again.
TEST(ThumbnailSelection, KeyboardScenarios)
{
    // Twelve items in four columns and three rows; two rows fit a page.
    const Scenario scenarios[] = {
        {"any navigation key before a selection selects item 0", kMulti, Selecting({}), {Press(WXK_END)},
         {Selected(0)}, {0}, 0, 0},
        {"right", kMulti, Selecting({4}), {Press(WXK_RIGHT)}, {Deselected(4), Selected(5)}, {5}, 5, 5},
        {"left from the first does nothing", kMulti, Selecting({0}), {Press(WXK_LEFT)}, {}, {0}, 0, 0},
        {"down moves a row", kMulti, Selecting({1}), {Press(WXK_DOWN)}, {Deselected(1), Selected(5)}, {5}, 5, 5},
        {"down on the last row does nothing", kMulti, Selecting({9}), {Press(WXK_DOWN)}, {}, {9}, 9, 9},
        {"up on the first row does nothing", kMulti, Selecting({2}), {Press(WXK_UP)}, {}, {2}, 2, 2},
        {"page down near the end goes to the last item", kMulti, Selecting({6}), {Press(WXK_PAGEDOWN)},
         {Deselected(6), Selected(11)}, {11}, 11, 11},
        {"page up near the start goes to the first item", kMulti, Selecting({6}), {Press(WXK_PAGEUP)},
         {Deselected(6), Selected(0)}, {0}, 0, 0},
        {"home", kMulti, Selecting({6}), {Press(WXK_HOME)}, {Deselected(6), Selected(0)}, {0}, 0, 0},
        {"shift extends like a shift click", kMulti, Selecting({4}), {Press(WXK_RIGHT, kShift), Press(WXK_DOWN, kShift)},
         {Selected(4), Selected(5), Selected(4), Selected(5), Selected(6), Selected(7), Selected(8), Selected(9)},
         {4, 5, 6, 7, 8, 9}, 4, 9},
        {"the focus item leads over the last selected", kMulti,
         [](wxThumbnailCtrl& ctrl) {
             // The focus item is set apart from the selected one, so the result shows which of
             // them leads: Right goes from 7 to 8, not from 2 to 3. Item 2 is still the one
             // deselected.
             ctrl.Select(2, true);
             ctrl.SetFocusItem(7);
         },
         {Press(WXK_RIGHT)}, {Deselected(2), Selected(8)}, {8}, 8, 8},
        {"return reports no item", kMulti, Selecting({3}), {Press(WXK_RETURN, kCtrl)},
         {{wxEVT_COMMAND_THUMBNAIL_RETURN, -1, kCtrl}}, {3}, 3, 3},
        {"other keys pass", kMulti, Selecting({3}), {Press('a'), Press(WXK_F2)}, {}, {3}, 3, 3},
    };
    for (const Scenario& s : scenarios)
        Play(s);
}

TEST(ThumbnailSelection, RangesAllAndNone)
{
    GridWindow grid(kMulti, 8);
    wxThumbnailCtrl* ctrl = grid.Ctrl();
    // With the larger index first, the range runs from 2 up to but not including 5. The focus ends
    // on 2, the end of the range given last.
    ctrl->SelectRange(5, 2, true);
    EXPECT_EQ((std::vector<int>{2, 3, 4}), grid.Selection());
    EXPECT_EQ(2, ctrl->GetFocusItem());
    EXPECT_EQ(2, ctrl->GetSelection());
    EXPECT_EQ(wxT("/pictures/img02.jpg"), ctrl->GetSelectedFilename());
    const wxArrayString selected = ctrl->GetSelectedFilenames();
    EXPECT_EQ((std::vector<wxString>{wxT("/pictures/img02.jpg"), wxT("/pictures/img03.jpg"), wxT("/pictures/img04.jpg")}),
              (std::vector<wxString>(selected.begin(), selected.end())));

    // Select All is a menu command the grid handles and enables itself.
    wxUpdateUIEvent update(wxID_SELECTALL);
    ctrl->GetEventHandler()->ProcessEvent(update);
    EXPECT_TRUE(update.GetEnabled());
    wxCommandEvent selectAll(wxEVT_MENU, wxID_SELECTALL);
    ctrl->GetEventHandler()->ProcessEvent(selectAll);
    EXPECT_EQ(8u, ctrl->GetSelections().GetCount());
    EXPECT_EQ(7, ctrl->GetFocusItem());
    // Neither SelectRange nor Select All sends selection events; the list has been empty since the
    // grid was made.
    EXPECT_TRUE(grid.events.empty()) << Describe(grid.events);

    // SelectNone empties the selection but keeps the anchor, so a later Shift click can still
    // extend from item 7. ClearSelections drops the anchor and the focus item as well.
    ctrl->SelectNone();
    EXPECT_EQ(-1, ctrl->GetSelection());
    EXPECT_EQ(wxString(), ctrl->GetSelectedFilename());
    EXPECT_TRUE(ctrl->GetSelectedFilenames().IsEmpty());
    EXPECT_EQ(7, ctrl->GetAnchorItem());
    ctrl->ClearSelections();
    EXPECT_EQ(-1, ctrl->GetAnchorItem());
    EXPECT_EQ(-1, ctrl->GetFocusItem());

    GridWindow empty(kMulti, 0);
    wxUpdateUIEvent emptyUpdate(wxID_SELECTALL);
    empty.Ctrl()->GetEventHandler()->ProcessEvent(emptyUpdate);
    // With nothing to select, the menu command is greyed out.
    EXPECT_FALSE(emptyUpdate.GetEnabled());
}

// Selection and tags are kept as item numbers, so they must be renumbered whenever items move. The
// test follows the same items through an insertion, two deletions and an append.
TEST(ThumbnailItems, InsertingAndDeletingKeepSelectionAndTagsOnTheirItems)
{
    GridWindow grid(kMulti, 6);
    wxThumbnailCtrl* ctrl = grid.Ctrl();
    ctrl->Select(1, true);
    ctrl->Select(3, true);
    ctrl->Tag(2, true);
    ctrl->Tag(4, true);
    // Numbers from 2 upwards move by one: the selection {1, 3} becomes {1, 4} and the tags {2, 4}
    // become {3, 5}. The new item takes number 2 and must not inherit the tag that was there.
    ASSERT_EQ(2, ctrl->Insert(new wxThumbnailItem(wxT("/pictures/inserted.jpg")), 2));
    EXPECT_EQ((std::vector<int>{1, 4}), grid.Selection());
    EXPECT_TRUE(ctrl->IsTagged(3) && ctrl->IsTagged(5) && !ctrl->IsTagged(2));
    // Unlike the selection, the anchor and the focus item are not renumbered but forgotten.
    EXPECT_EQ(-1, ctrl->GetAnchorItem());
    EXPECT_EQ(-1, ctrl->GetFocusItem());
    EXPECT_EQ(2, ctrl->FindItemForFilename(wxT("/pictures/inserted.jpg")));
    // The search compares the whole path and minds upper and lower case, so neither a differently
    // cased path nor the bare file name is found.
    EXPECT_EQ(-1, ctrl->FindItemForFilename(wxT("/pictures/INSERTED.jpg")));
    EXPECT_EQ(-1, ctrl->FindItemForFilename(wxT("inserted.jpg")));

    // Deleting an item before the focus item leaves the focus number alone.
    ctrl->SetFocusItem(5);
    // Item 1 was selected and drops out of the selection; the other selected item moves from 4 to
    // 3 and the tags move from {3, 5} to {2, 4}. The focus stays at number 5, which now stands for
    // the item that was number 6.
    ctrl->Delete(1);
    EXPECT_EQ(5, ctrl->GetFocusItem());
    EXPECT_EQ(std::vector<int>{3}, grid.Selection());
    EXPECT_TRUE(ctrl->IsTagged(2) && ctrl->IsTagged(4));
    EXPECT_EQ(wxT("/pictures/img03.jpg"), ctrl->GetItem(3)->GetFilename());
    // Deleting the focus item itself does reset the focus.
    ctrl->Delete(5);
    EXPECT_EQ(-1, ctrl->GetFocusItem());
    // A number out of range is ignored: seven items less the two deleted leave five.
    ctrl->Delete(99);
    EXPECT_EQ(5, ctrl->GetCount());

    // Append keeps the lists but forgets the anchor and focus.
    ctrl->Select(0, true);
    ctrl->Append(new wxThumbnailItem(wxT("/pictures/z.jpg")));
    // Item 0 was selected after item 3, and the list keeps that order instead of sorting by
    // number.
    EXPECT_EQ((std::vector<int>{3, 0}), grid.Selection());
    EXPECT_EQ(-1, ctrl->GetAnchorItem());
    EXPECT_EQ(-1, ctrl->GetLastSelected());

    EXPECT_EQ(nullptr, ctrl->GetItem(-1));
    // There are six items again after the append, so 6 is the first number past the end for
    // GetItem, Reload and SetFocusItem alike.
    EXPECT_EQ(nullptr, ctrl->GetItem(6));
    EXPECT_FALSE(ctrl->Reload(6));
    ctrl->SetFocusItem(6);
    EXPECT_EQ(-1, ctrl->GetFocusItem());

    ctrl->Clear();
    EXPECT_EQ(0, ctrl->GetCount());
    EXPECT_TRUE(grid.Selection().empty());
    EXPECT_TRUE(ctrl->GetTags().IsEmpty());
}

// The array takes over an item added by pointer and copies one added by reference. The copies are
// made as the base class, so they carry the file name and state but are no longer image items.
TEST(ThumbnailItems, ArrayCopiesArePlainItemsWithNameAndState)
{
    wxThumbnailItemArray items;
    // The array owns this object once it is added, so the test must not delete it.
    auto* owned = new wxImageThumbnailItem(wxT("/a.png"));
    owned->SetState(3);
    items.Add(owned);
    items.Add(*owned, 2);
    ASSERT_EQ(3u, items.GetCount());
    EXPECT_EQ(owned, &items[0]);
    EXPECT_FALSE(wxDynamicCast(&items[1], wxImageThumbnailItem));
    EXPECT_EQ(wxT("/a.png"), items[2].GetFilename());
    EXPECT_EQ(3, items[2].GetState());
    // Index looks for the object itself, not for an equal one. That is why the stranger further
    // down is not found although its name is the same.
    EXPECT_EQ(0, items.Index(*owned));
    // The second argument makes the search run from the end of the array.
    EXPECT_EQ(2, items.Index(items[2], true));
    wxThumbnailItem stranger(wxT("/a.png"));
    EXPECT_EQ(wxNOT_FOUND, items.Index(stranger));
}

TEST(ThumbnailSorting, SortsByModeKeepingSelectionAndTags)
{
    testutil::TempDir dir;
    const char* names[] = {"b10.png", "A2.jpg", "c.gif", "a1.JPG"};
    // The time stamps are set by hand, as files written in quick succession could share one. They
    // give an order different from both the names and the order of appending, so a sort by the
    // wrong key shows up.
    const long long times[] = {300, 100, 400, 200};
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(testutil::WriteBytes(dir.File(wxString::FromUTF8(names[i])), "x"));
        struct utimbuf t{time_t(times[i]), time_t(times[i])};
        ASSERT_EQ(0, utime(dir.File(wxString::FromUTF8(names[i])).fn_str(), &t));
    }
    struct Row {
        int mode;
        std::vector<std::string> order;
    };
    // Names and types are compared without regard to case. The two jpg files tie when sorted by
    // type and stay in the order they were appended, A2.jpg before a1.JPG. Sorting by number gives
    // 1, 2, 10 and puts c.gif, which has no number, last; the upward mode is the exact reverse.
    // The unknown mode 99 leaves the order as it was.
    const Row rows[] = {
        {wxTHUMBNAIL_SORT_NAME_DOWN, {"a1.JPG", "A2.jpg", "b10.png", "c.gif"}},
        {wxTHUMBNAIL_SORT_NAME_UP, {"c.gif", "b10.png", "A2.jpg", "a1.JPG"}},
        {wxTHUMBNAIL_SORT_TIMESTAMP_DOWN, {"A2.jpg", "a1.JPG", "b10.png", "c.gif"}},
        {wxTHUMBNAIL_SORT_TIMESTAMP_UP, {"c.gif", "b10.png", "a1.JPG", "A2.jpg"}},
        {wxTHUMBNAIL_SORT_NUMERICALLY_DOWN, {"a1.JPG", "A2.jpg", "b10.png", "c.gif"}},
        {wxTHUMBNAIL_SORT_NUMERICALLY_UP, {"c.gif", "b10.png", "A2.jpg", "a1.JPG"}},
        {wxTHUMBNAIL_SORT_TYPE_DOWN, {"c.gif", "A2.jpg", "a1.JPG", "b10.png"}},
        {99, {"b10.png", "A2.jpg", "c.gif", "a1.JPG"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.mode);
        // A new grid for every mode, so that no row starts from an order left by the one before.
        GridWindow grid(kMulti, 0);
        wxThumbnailCtrl* ctrl = grid.Ctrl();
        for (const char* name : names)
            ctrl->Append(new wxThumbnailItem(dir.File(wxString::FromUTF8(name))));
        // The selection is made in the order 2, 0 on purpose: the check for ascending order after
        // sorting then cannot pass merely because the old list was kept.
        ctrl->Select(2, true);  // c.gif
        ctrl->Select(0, true);  // b10.png
        ctrl->Tag(3, true);     // a1.JPG
        ctrl->Sort(row.mode);
        EXPECT_EQ(row.mode, ctrl->GetSortMode());
        // The static pointer to the current control must be null again once Sort has returned.
        EXPECT_EQ(nullptr, wxThumbnailCtrl::sm_currentThumbnailCtrl);
        std::vector<std::string> order;
        std::set<std::string> selected, tagged;
        for (int i = 0; i < ctrl->GetCount(); ++i) {
            // Items are identified by name because their numbers change in the sort; comparing
            // numbers would not show whether a tag stayed with its file.
            const std::string name(wxFileNameFromPath(ctrl->GetItem(i)->GetFilename()).utf8_str());
            order.push_back(name);
            if (ctrl->IsSelected(i))
                selected.insert(name);
            if (ctrl->IsTagged(i))
                tagged.insert(name);
        }
        EXPECT_EQ(row.order, order);
        EXPECT_EQ((std::set<std::string>{"b10.png", "c.gif"}), selected);
        EXPECT_EQ(std::set<std::string>{"a1.JPG"}, tagged);
        // The selection list is rebuilt in the new index order.
        const std::vector<int> selection = grid.Selection();
        EXPECT_TRUE(std::is_sorted(selection.begin(), selection.end()));
        EXPECT_TRUE(grid.events.empty());
    }
}

TEST(ThumbnailSorting, NumbersAreTakenFromTheNameOnly)
{
    struct Row {
        const char* path;
        bool found;
        int number;
    };
    // The last group of digits in the name counts, so 2020.01.05.jpg gives 5, and digits in a
    // folder name such as dir9 do not count. A number too large for an int is capped at 2147483647
    // instead of wrapping round. A name without an extension works too.
    const Row rows[] = {
        {"/p/scan 12.png", true, 12},   {"img7b.jpg", true, 7},       {"photo.jpg", false, 0},
        {"/dir9/photo.jpg", false, 0},  {"2020.01.05.jpg", true, 5},  {"x99999999999.png", true, 2147483647},
        {"noextension42", true, 42},
    };
    for (const Row& row : rows) {
        int number = -1;
        EXPECT_EQ(row.found, wxGetIntegerFromFilename(wxString::FromUTF8(row.path), number)) << row.path;
        // The number is compared only when one was found, so its value after a failed search is
        // left open.
        if (row.found) {
            EXPECT_EQ(row.number, number) << row.path;
        }
    }
}

namespace {

// Drops any transparency, so pixels can be compared with plain opaque colours.
wxColour PixelAt(const wxImage& image, int x, int y)
{
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

} // namespace

// Cells drawn into a memory bitmap: fill, border, tag frame and mark, focus frame.
TEST(ThumbnailPainting, CellsShowSelectionTagsAndFocus)
{
    GridWindow grid(wxTHUMBNAIL_FILENAME_LABEL | wxVSCROLL, 1);
    wxThumbnailCtrl* ctrl = grid.Ctrl();
    const wxSize cellSize = ctrl->GetThumbnailOverallSize();
    // The cell is drawn 10 pixels in from the corner of the bitmap. The rectangles are passed to
    // the drawing code directly, so neither scrolling nor the window's contents can affect the
    // result.
    const wxRect cell(10, 10, cellSize.x, cellSize.y);
    const wxRect image(cell.x + 3, cell.y + 4, 80, 80);
    const wxColour face = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
    const wxColour blue(0, 0, 255);
    struct Row {
        const char* what;
        int frameStyle, flags;
        wxColour fill, left, right;
        bool tick, focusFrame;
    };
    // A normal cell looks raised, light on the left and dark on the right, and a selected one
    // swaps the two. The fill of a selected cell is darker while the grid has the focus, 140
    // against 175. A tag replaces both edges with blue, and frame style 1 draws the same colour on
    // both sides.
    const Row rows[] = {
        {"raised", 0, 0, face, *wxWHITE, *wxBLACK, false, false},
        {"sunken when selected and focussed", 0, wxTHUMBNAIL_SELECTED | wxTHUMBNAIL_FOCUSSED, wxColour(140, 140, 140),
         *wxBLACK, *wxWHITE, false, false},
        {"selected without focus", 0, wxTHUMBNAIL_SELECTED, wxColour(175, 175, 175), *wxBLACK, *wxWHITE, false,
         false},
        {"tagged", 0, wxTHUMBNAIL_TAGGED, face, blue, blue, true, false},
        {"flat frame", 1, 0, face, *wxWHITE, *wxWHITE, false, false},
        {"focus item", 0, wxTHUMBNAIL_FOCUSSED | wxTHUMBNAIL_IS_FOCUS, face, *wxWHITE, *wxBLACK, false, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // The frame style belongs to the control and outlasts a row, so it is set every time, also
        // when it is 0.
        ctrl->SetItemFrameStyle(row.frameStyle);
        wxBitmap bitmap(cell.GetRight() + 10, cell.GetBottom() + 10);
        {
            wxMemoryDC dc(bitmap);
            // Green is not among the expected colours, so a pixel that was never painted cannot
            // pass for a painted one.
            dc.SetBackground(*wxGREEN_BRUSH);
            dc.Clear();
            ASSERT_TRUE(ctrl->DrawItemBackground(0, dc, cell, image, row.flags));
        }
        // The memory DC had to go out of scope first, as a bitmap should not be read while it is
        // still selected into a DC.
        const wxImage drawn = bitmap.ConvertToImage();
        const int middle = cell.y + 40;
        // Two pixels in from the left edge is inside the border and still outside the picture,
        // which starts at 3. Only the fill shows there.
        EXPECT_EQ(row.fill, PixelAt(drawn, cell.x + 2, middle));
        EXPECT_EQ(row.left, PixelAt(drawn, cell.x, middle));
        EXPECT_EQ(row.right, PixelAt(drawn, cell.GetRight(), middle));
        // The mark's first blue pixels: columns 8 and 9 of its second row.
        const wxPoint tick(cell.GetRight() + 1 - 11 - 3 + 8, cell.y + 3 + 1);
        EXPECT_EQ(row.tick, PixelAt(drawn, tick.x, tick.y) == blue);
        // The dotted frame in (100, 80, 80), smoothed into the fill at its edges.
        bool frame = false;
        // The frame is dotted, so a single pixel might fall between two dots; eleven in a row
        // along the line just above the picture are searched.
        for (int x = image.x - 1; x < image.x + 10; ++x) {
            const wxColour c = PixelAt(drawn, x, image.y - 1);
            // Greys have equal red and green and so never count as the frame. The frame's own
            // colour has 100 against 80, a difference of 20, and the limit of 10 still accepts
            // dots blended with the fill.
            frame = frame || (c != row.fill && c.Red() < 140 && c.Red() > c.Green() + 10);
        }
        EXPECT_EQ(row.focusFrame, frame);
    }
    wxBitmap bitmap(10, 10);
    wxMemoryDC dc(bitmap);
    // The grid has one item, so number 5 is out of range and both drawing calls must report that
    // through their return value.
    EXPECT_FALSE(ctrl->DrawItemBackground(5, dc, cell, image, 0));
    EXPECT_FALSE(ctrl->DrawItem(5, dc, image, 0));
}

TEST(ThumbnailPainting, LongNamesEndInAnEllipsisAndShowWholeInATooltip)
{
    GridWindow grid(kSingle, 0);
    wxThumbnailCtrl* ctrl = grid.Ctrl();
    ctrl->Append(new wxThumbnailItem(wxT("/designs/title-and-author.dtempl")));
    ctrl->Append(new wxThumbnailItem(wxT("/designs/a.dtempl")));
    ctrl->Append(new wxThumbnailItem(wxT("/designs/Tom & Jerry's very long name.dtempl")));
    testutil::Pump();

    wxClientDC dc(ctrl);
    // The text must be measured in the grid's own font, or the widths compared below would not be
    // those the labels were fitted to.
    dc.SetFont(ctrl->GetFont());
    // The label may use the cell's width less the margins, 86 - 6 = 80 pixels. The check below
    // asks for 4 pixels less, so a shortened label may be at most 76 wide.
    const int box = ctrl->GetThumbnailOverallSize().x - 2 * ctrl->GetThumbnailMargin();
    struct Row {
        int index;
        const char* name;
        bool shortened;
    };
    // The third name also holds an ampersand and an apostrophe, which must reach the tooltip
    // unchanged.
    const Row rows[] = {
        {0, "title-and-author.dtempl", true},
        {1, "a.dtempl", false},
        {2, "Tom & Jerry's very long name.dtempl", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const wxString name = wxString::FromUTF8(row.name);
        const wxString label = wxThumbnailItem::FitLabel(name, dc, box);
        if (row.shortened) {
            // The start of the name itself, then the ellipsis, within the box
            // with room to spare on both sides.
            ASSERT_TRUE(label.EndsWith(wxString::FromUTF8("\u2026")) || label.EndsWith(wxT("...")))
                << testutil::Utf8(label);
            // Comparing the first three characters shows that the start of the name is kept,
            // without fixing where the font makes the cut.
            EXPECT_TRUE(name.StartsWith(label.Left(3)));
            EXPECT_LE(dc.GetTextExtent(label).x, box - 4);
            EXPECT_EQ(row.name, testutil::Utf8(ctrl->GetFullLabelToolTip(row.index)));
        } else {
            EXPECT_EQ(row.name, testutil::Utf8(label));
            EXPECT_EQ("", testutil::Utf8(ctrl->GetFullLabelToolTip(row.index)));
        }

        // Pointing at the cell shows the whole name only where it is shortened.
        wxRect cell;
        ASSERT_TRUE(ctrl->GetItemRect(row.index, cell));
        // Ten pixels in from the corner is inside the cell, so the motion event finds this item
        // and updates the grid's tooltip.
        grid.MouseAt(wxEVT_MOTION, cell.GetPosition() + wxPoint(10, 10));
        EXPECT_EQ(row.shortened ? row.name : "", testutil::Utf8(ctrl->GetToolTipText()));
    }
    // Three items leave the bottom right corner of the window empty. The last row set a tooltip,
    // so this also shows that moving off the cells removes it.
    grid.MouseAt(wxEVT_MOTION, wxPoint(ctrl->GetClientSize().x - 2, ctrl->GetClientSize().y - 2));
    EXPECT_EQ("", testutil::Utf8(ctrl->GetToolTipText())) << "nothing under the pointer";

    // Without name labels no cell is shortened.
    GridWindow bare(wxVSCROLL, 0);
    bare.Ctrl()->Append(new wxThumbnailItem(wxT("/designs/title-and-author.dtempl")));
    EXPECT_EQ("", testutil::Utf8(bare.Ctrl()->GetFullLabelToolTip(0)));
}

// With more than one line allowed, a long name wraps where it can break
// (after a blank, a hyphen or an underscore, or before a dot), else between
// letters; only what still does not fit ends in an ellipsis.  The cells grow
// by the lines the longest label needs and shrink back when it goes.
TEST(ThumbnailPainting, LongNamesWrapOnTheLinesAllowed)
{
    GridWindow grid(kSingle, 0);
    wxThumbnailCtrl* ctrl = grid.Ctrl();
    const wxSize oneLine = ctrl->GetThumbnailOverallSize();
    // Four is an upper limit, not a fixed height: the single short name added next must leave the
    // cells as they were.
    ctrl->SetMaxLabelLines(4);
    ctrl->Append(new wxThumbnailItem(wxT("/designs/a.dtempl")));
    testutil::Pump();
    EXPECT_EQ(1, ctrl->GetLabelLines());
    EXPECT_EQ(oneLine, ctrl->GetThumbnailOverallSize()) << "short names need no more room";

    struct Row {
        const char* name;
        bool whole;
    };
    // The first three names fit once they are wrapped. The last has 78 letters before its dot and
    // no place to break, so it is split between letters and still does not fit on four lines of
    // about 76 pixels.
    const Row rows[] = {
        {"evening-landscape.dtempl", true},
        {"title_and_author.dtempl", true},
        {"Tom & Jerry go.dtempl", true},
        {"abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyz.dtempl", false},
    };
    for (const Row& row : rows)
        ctrl->Append(new wxThumbnailItem(wxT("/designs/") + wxString::FromUTF8(row.name)));
    testutil::Pump();
    // Broken after the hyphen, not inside a word.
    EXPECT_EQ("evening-", testutil::Utf8(ctrl->GetItemLabelLines(1)[0]));
    // The longest label sets the number of lines for the whole grid, so every cell grows by three
    // text heights. The width does not change.
    EXPECT_EQ(4, ctrl->GetLabelLines());
    EXPECT_EQ(oneLine.y + 3 * ctrl->GetThumbnailTextHeight(), ctrl->GetThumbnailOverallSize().y);
    EXPECT_EQ(oneLine.x, ctrl->GetThumbnailOverallSize().x);

    wxBitmap bitmap(1, 1);
    wxMemoryDC dc(bitmap);
    dc.SetFont(ctrl->GetFont());
    const int box = ctrl->GetThumbnailOverallSize().x - 2 * ctrl->GetThumbnailMargin();
    // Item 0 is the short name added earlier, so row i belongs to item i + 1.
    for (int i = 0; i < int(std::size(rows)); ++i) {
        const Row& row = rows[i];
        SCOPED_TRACE(row.name);
        const wxString name = wxString::FromUTF8(row.name);
        const wxArrayString lines = ctrl->GetItemLabelLines(i + 1);
        ASSERT_FALSE(lines.IsEmpty());
        EXPECT_LE(lines.GetCount(), 4u);
        wxString shown;
        for (const wxString& line : lines) {
            EXPECT_LE(dc.GetTextExtent(line).x, box - 4) << testutil::Utf8(line);
            shown += line;
        }
        // A blank at a break is not drawn.
        shown.Replace(wxT(" "), wxEmptyString);
        // Blanks are taken out of both texts, since one that falls on a line break is missing from
        // the lines while others are still there.
        wxString letters = name;
        letters.Replace(wxT(" "), wxEmptyString);
        if (row.whole) {
            // Joined together, the lines must give back every letter, so nothing may be lost or
            // doubled at a break.
            EXPECT_EQ(testutil::Utf8(letters), testutil::Utf8(shown));
            EXPECT_EQ("", testutil::Utf8(ctrl->GetFullLabelToolTip(i + 1)));
        } else {
            EXPECT_EQ(4u, lines.GetCount());
            EXPECT_TRUE(lines.Last().EndsWith(wxString::FromUTF8("\u2026")) || lines.Last().EndsWith(wxT("...")));
            EXPECT_EQ(row.name, testutil::Utf8(ctrl->GetFullLabelToolTip(i + 1)));
        }
    }

    // The lines lie below the picture, inside the cell.
    wxRect cell, image;
    ASSERT_TRUE(ctrl->GetItemRect(1, cell, false));
    ASSERT_TRUE(ctrl->GetItemRectImage(1, image, false));
    // Four text lines must fit between the picture and the lower margin. With a text height of 16
    // the cell is 105 + 3 * 16 = 153 high, its last pixel is 152 and the limit is 150, so the
    // picture may reach down to 86 at most.
    EXPECT_LE(image.GetBottom() + 4 * ctrl->GetThumbnailTextHeight(),
              cell.GetBottom() - ctrl->GetThumbnailMargin() + 1);

    // Without the long names the cells take one line again.
    ctrl->Freeze();
    // Later items move down after each deletion, so number 1 is deleted again and again until only
    // the short name is left. The surrounding Freeze and Thaw hold the new layout back until all
    // of them are gone.
    while (ctrl->GetCount() > 1)
        ctrl->Delete(1);
    ctrl->Thaw();
    EXPECT_EQ(1, ctrl->GetLabelLines());
    EXPECT_EQ(oneLine, ctrl->GetThumbnailOverallSize());
}

TEST(ThumbnailImages, PicturesAreScaledDownOnlyAndDrawnCentred)
{
    testutil::TempDir dir;
    GridWindow grid(kSingle, 0);
    struct Row {
        const char* name;
        wxSize picture;
        bool loads;
        wxSize bitmap;
    };
    // The longer side is brought down to 80 and the other follows: 160 x 40 is halved to 80 x 20,
    // and 100 x 400 shrinks to a fifth, 20 x 80. A picture of 40 x 30 already fits and is not
    // enlarged. At 1000 x 1 the height would come to 0.08 pixels, so there is no bitmap to make
    // and the load fails.
    const Row rows[] = {
        {"wide.png", {160, 40}, true, {80, 20}},
        {"small.png", {40, 30}, true, {40, 30}},
        {"tall.png", {100, 400}, true, {20, 80}},
        {"sliver.png", {1000, 1}, false, {0, 0}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        wxImage picture(row.picture.x, row.picture.y);
        picture.SetRGB(wxRect(wxPoint(0, 0), row.picture), 250, 0, 0);
        const wxString path = dir.File(wxString::FromUTF8(row.name));
        ASSERT_TRUE(picture.SaveFile(path, wxBITMAP_TYPE_PNG));
        auto* item = new wxImageThumbnailItem(path);
        // The grid keeps this very object, so the pointer stays usable for the checks below while
        // the item is in the grid.
        grid.Ctrl()->Append(item, true);
        EXPECT_EQ(row.loads, item->GetCachedBitmap().IsOk());
        if (!row.loads)
            continue;
        EXPECT_EQ(row.bitmap, item->GetCachedBitmap().GetSize());

        wxBitmap bitmap(100, 100);
        {
            wxMemoryDC dc(bitmap);
            dc.SetBackground(*wxWHITE_BRUSH);
            dc.Clear();
            EXPECT_TRUE(item->Draw(dc, grid.Ctrl(), wxRect(10, 10, 80, 80), 0));
        }
        const wxImage drawn = bitmap.ConvertToImage();
        EXPECT_EQ(wxColour(250, 0, 0), PixelAt(drawn, 50, 50));
        // The bitmap is centred in an 80 pixel box that starts at 10. For the tall picture that
        // gives 10 + (80 - 20) / 2 = 40, so pixel 40 is red and pixel 39 still white.
        const int left = 10 + (80 - row.bitmap.x) / 2;
        EXPECT_EQ(wxColour(250, 0, 0), PixelAt(drawn, left, 50));
        EXPECT_EQ(*wxWHITE, PixelAt(drawn, left - 1, 50));
    }

    // This item and those below are never added to the grid. They live on the stack and the grid
    // serves only as the argument for loading.
    wxImageThumbnailItem missing(dir.File(wxT("missing.png")));
    EXPECT_FALSE(missing.Load(grid.Ctrl(), false));
    ASSERT_TRUE(testutil::WriteBytes(dir.File(wxT("text.png")), "not a picture"));
    wxImageThumbnailItem text(dir.File(wxT("text.png")));
    EXPECT_FALSE(text.Load(grid.Ctrl(), false));
    // A picture whose header claims more than the picture budget is not
    // decoded (the toolkit would fill it out with grey).
    ASSERT_TRUE(testutil::WriteBytes(dir.File(wxT("claims.jpg")), testutil::ClaimingJpeg()));
    wxImageThumbnailItem claims(dir.File(wxT("claims.jpg")));
    EXPECT_FALSE(claims.Load(grid.Ctrl(), false));
    // A refused picture must leave no bitmap behind, not even a partly filled one.
    EXPECT_FALSE(claims.GetCachedBitmap().IsOk());

    // A bitmap put in by a user is kept unless reloading is asked for.
    wxImageThumbnailItem given(dir.File(wxT("wide.png")));
    given.SetCachedBitmap(wxBitmap(5, 5));
    EXPECT_TRUE(given.Load(grid.Ctrl(), false));
    EXPECT_EQ(wxSize(5, 5), given.GetCachedBitmap().GetSize());
    // Asking for a reload replaces the 5 x 5 bitmap with the picture from the file, scaled from
    // 160 x 40 to 80 x 20.
    EXPECT_TRUE(given.Load(grid.Ctrl(), true));
    EXPECT_EQ(wxSize(80, 20), given.GetCachedBitmap().GetSize());
}
