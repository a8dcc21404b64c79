// The check tree: pictures for the four states, toggling by a click on the
// icon or by Space, what disabled items and items without check data do, and
// checking whole branches.
#include "imaging/wxchecktreectrl.h"

#include "guitestutil.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/imaglist.h>

#include <string>
#include <vector>

namespace {

// A window with a small tree for each test: Book, unchecked, holds Chapter, checked, which holds
// Section, unchecked; Plain, under Book, has no check data. Clicks and keys go straight to the
// tree's handler, and each toggle it reports is recorded in order.
struct TreeFrame {
    TreeFrame()
    {
        frame = new wxFrame(nullptr, wxID_ANY, wxT("tree"), wxDefaultPosition, wxSize(300, 300));
        tree = new wxCheckTreeCtrl(frame, 7100, wxDefaultPosition, wxSize(300, 300), wxTR_HAS_BUTTONS);
        tree->Bind(wxEVT_COMMAND_CHECKTREECTRL_TOGGLED, [this](wxCheckTreeEvent& event) {
            // An entry is the label and the new state: unchecking Chapter adds "Chapter off".
            toggles.push_back(std::string(event.GetData()->GetLabel().utf8_str()) + (event.GetChecked() ? " on" : " off"));
            EXPECT_EQ(7100, event.GetId());
            EXPECT_EQ(tree, event.GetEventObject());
            EXPECT_EQ(tree->GetData(event.GetItem()), event.GetData());
        });
        // The tree itself turns a Space it gets into an activation.
        tree->Bind(wxEVT_TREE_ITEM_ACTIVATED, [this](wxTreeEvent&) { ++spacesReachingTree; });
        root = tree->AddCheckedRoot(wxT("Book"), wxT("book"), false, nullptr);
        chapter = tree->AddCheckedItem(root, wxT("Chapter"), true, nullptr);
        section = tree->AddCheckedItem(chapter, wxT("Section"), false, nullptr);
        plain = tree->AppendItem(root, wxT("Plain"));
        // Items in a closed branch have no rectangle on the screen, and the click helpers need one
        // for Section, two levels down.
        tree->ExpandAll();
        frame->Show();
        testutil::PumpUntil([this] { return tree->IsShownOnScreen(); });
    }
    ~TreeFrame()
    {
        // Destroy may put off the deletion, so events are pumped to let it happen before the next
        // test. The frame owns the tree and deletes it.
        frame->Destroy();
        testutil::Pump(2);
    }

    // A left press on the item's check box, found by hit testing left of its text.
    void ClickIcon(const wxTreeItemId& item)
    {
        wxRect text;
        ASSERT_TRUE(tree->GetBoundingRect(item, text, true));
        const int y = text.y + text.height / 2;
        // Walks left from the text one pixel at a time until the tree itself reports the item's
        // icon, so the test need not know the indent or the icon's width. If no point matches, the
        // press goes 8 pixels left of the text.
        for (int x = text.x - 1; x >= 0; --x) {
            int flags = 0;
            if (tree->HitTest(wxPoint(x, y), flags) == item && (flags & wxTREE_HITTEST_ONITEMICON)) {
                Mouse(wxPoint(x, y));
                return;
            }
        }
        Mouse(wxPoint(text.x - 8, y));
    }
    void ClickLabel(const wxTreeItemId& item)
    {
        wxRect text;
        ASSERT_TRUE(tree->GetBoundingRect(item, text, true));
        Mouse(text.GetPosition() + wxPoint(text.width / 2, text.height / 2));
    }
    void Mouse(const wxPoint& point)
    {
        // Press and release are both sent, so the tree is not left waiting for the button to come
        // up.
        wxMouseEvent event(wxEVT_LEFT_DOWN);
        event.SetPosition(point);
        event.SetEventObject(tree);
        tree->GetEventHandler()->ProcessEvent(event);
        wxMouseEvent up(wxEVT_LEFT_UP);
        up.SetPosition(point);
        up.SetEventObject(tree);
        tree->GetEventHandler()->ProcessEvent(up);
    }
    void Key(int code)
    {
        // A character event is handed over directly, so the tree needs no keyboard focus.
        wxKeyEvent event(wxEVT_CHAR);
        event.m_keyCode = code;
        event.SetEventObject(tree);
        tree->GetEventHandler()->ProcessEvent(event);
    }
    int Picture(const wxTreeItemId& item) const { return tree->GetItemImage(item); }

    wxFrame* frame;
    wxCheckTreeCtrl* tree;
    wxTreeItemId root, chapter, section, plain;
    std::vector<std::string> toggles;
    int spacesReachingTree = 0;
};

} // namespace

TEST(CheckTree, ItemsShowThePictureOfTheirState)
{
    TreeFrame t;
    ASSERT_TRUE(t.tree->GetImageList());
    // One picture for each pairing of checked and enabled.
    EXPECT_EQ(4, t.tree->GetImageList()->GetImageCount());
    int width = 0, height = 0;
    t.tree->GetImageList()->GetSize(0, width, height);
    EXPECT_EQ(16, width);
    EXPECT_EQ(16, height);
    EXPECT_EQ(wxT("sunken"), wxString(t.tree->GetBorder() == wxBORDER_SUNKEN ? wxT("sunken") : wxT("other")));

    EXPECT_EQ(wxCHECKTREE_UNCHECKED, t.Picture(t.root));
    EXPECT_EQ(wxCHECKTREE_CHECKED, t.Picture(t.chapter));
    EXPECT_EQ(wxT("Chapter"), t.tree->GetData(t.chapter)->GetValue()) << "the label stands for the value";
    EXPECT_EQ(wxT("book"), t.tree->GetData(t.root)->GetValue());
    EXPECT_EQ(wxT("Book"), t.tree->GetData(t.root)->GetLabel());

    const struct {
        bool checked;
        bool enabled;
        int picture;
    } rows[] = {
        {true, true, wxCHECKTREE_CHECKED},
        {true, false, wxCHECKTREE_CHECKED_DISABLED},
        {false, true, wxCHECKTREE_UNCHECKED},
        {false, false, wxCHECKTREE_UNCHECKED_DISABLED},
    };
    // The rows run on the same item one after another, so each starts from the state the last one
    // left. Both calls are made before the picture is compared, as it depends on both values.
    for (const auto& row : rows) {
        EXPECT_TRUE(t.tree->CheckItem(t.section, row.checked));
        EXPECT_TRUE(t.tree->EnableItem(t.section, row.enabled));
        EXPECT_EQ(row.picture, t.Picture(t.section));
    }
    EXPECT_TRUE(t.toggles.empty()) << "changes made by code send nothing";

    // A data object handed in keeps its enabled state.
    auto* data = new wxCheckTreeItemData;
    // The item is then added as checked, so the picture has to join the state from the argument
    // with the disabled state from the object.
    data->SetEnabled(false);
    const wxTreeItemId given = t.tree->AddCheckedItem(t.root, wxT("Given"), true, data);
    EXPECT_EQ(data, t.tree->GetData(given));
    EXPECT_EQ(wxCHECKTREE_CHECKED_DISABLED, t.Picture(given));
}

TEST(CheckTree, AClickOnTheIconOrSpaceTogglesAnEnabledItem)
{
    TreeFrame t;
    // Chapter starts out checked, so the first click turns it off.
    t.ClickIcon(t.chapter);
    EXPECT_FALSE(t.tree->GetData(t.chapter)->GetChecked());
    EXPECT_EQ(wxCHECKTREE_UNCHECKED, t.Picture(t.chapter));
    // This click also makes Section the selected item, which is the one the Space below toggles.
    t.ClickLabel(t.section);
    EXPECT_FALSE(t.tree->GetData(t.section)->GetChecked()) << "the label only selects";
    EXPECT_EQ(t.section, t.tree->GetSelection());
    t.Key(WXK_SPACE);
    EXPECT_TRUE(t.tree->GetData(t.section)->GetChecked());
    EXPECT_EQ((std::vector<std::string>{"Chapter off", "Section on"}), t.toggles);
    // Toggling one item leaves its parent and children alone.
    EXPECT_FALSE(t.tree->GetData(t.chapter)->GetChecked());
    EXPECT_FALSE(t.tree->GetData(t.root)->GetChecked());
    EXPECT_EQ(0, t.spacesReachingTree) << "Space is consumed";
    // Other keys go on: typing a letter finds the item that starts with it.
    t.Key('p');
    EXPECT_EQ(t.plain, t.tree->GetSelection());
}

TEST(CheckTree, DisabledAndPlainItemsIgnoreTheUser)
{
    TreeFrame t;
    t.tree->EnableItem(t.chapter, false);
    t.ClickIcon(t.chapter);
    // Selected by code so that Space has Chapter as its target whatever the click on the disabled
    // icon did.
    t.tree->SelectItem(t.chapter);
    t.Key(WXK_SPACE);
    EXPECT_TRUE(t.tree->GetData(t.chapter)->GetChecked());
    EXPECT_EQ(wxCHECKTREE_CHECKED_DISABLED, t.Picture(t.chapter));

    // Without check data there is no picture to set, so this gives false, while the two calls
    // after it give true and change nothing.
    EXPECT_FALSE(t.tree->SetIcon(t.plain));
    EXPECT_TRUE(t.tree->CheckItem(t.plain, true));
    EXPECT_TRUE(t.tree->EnableItem(t.plain, false));
    EXPECT_EQ(nullptr, t.tree->GetData(t.plain));
    // The toolkit's -1 means that the item has no picture.
    EXPECT_EQ(-1, t.Picture(t.plain));
    t.tree->SelectItem(t.plain);
    t.Key(WXK_SPACE);
    EXPECT_TRUE(t.toggles.empty());

    // Space with nothing selected does nothing, and the tree does not see it.
    t.tree->Unselect();
    ASSERT_FALSE(t.tree->GetSelection().IsOk());
    t.Key(WXK_SPACE);
    EXPECT_TRUE(t.toggles.empty());
    EXPECT_EQ(0, t.spacesReachingTree);
}

TEST(CheckTree, BranchesTakeTheStateAtEveryDepth)
{
    TreeFrame t;
    // Disabled first, so that the branch call has to change an item the user could not.
    t.tree->EnableItem(t.section, false);
    t.tree->CheckChildren(t.root, true);
    EXPECT_FALSE(t.tree->GetData(t.root)->GetChecked()) << "the item itself stays";
    EXPECT_TRUE(t.tree->GetData(t.chapter)->GetChecked());
    EXPECT_TRUE(t.tree->GetData(t.section)->GetChecked()) << "disabled items change too";
    EXPECT_EQ(wxCHECKTREE_CHECKED_DISABLED, t.Picture(t.section));

    // Starts above the item given: Chapter and Book lose their checks while Section keeps the one
    // it got from CheckChildren.
    t.tree->CheckParents(t.section, false);
    EXPECT_TRUE(t.tree->GetData(t.section)->GetChecked());
    EXPECT_FALSE(t.tree->GetData(t.chapter)->GetChecked());
    EXPECT_FALSE(t.tree->GetData(t.root)->GetChecked());

    // A leaf has no children and the root no parents.
    t.tree->CheckChildren(t.section, false);
    // Still checked although false was passed, since the call reaches the children and Section has
    // none.
    EXPECT_TRUE(t.tree->GetData(t.section)->GetChecked());
    t.tree->CheckParents(t.root, true);
    // The same holds upwards: Book has no parent, so true changes nothing.
    EXPECT_FALSE(t.tree->GetData(t.root)->GetChecked());
    EXPECT_TRUE(t.toggles.empty());
}
